#pragma once

#include <sys/types.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace selva {

// An open file, closed when its owner goes; every failure is a FileError naming the file.
class File {
  public:
    File() = default;
    File(int fd, std::string path);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    explicit operator bool() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int fd() const { return fd_; }

    // Every byte of text, at the file's offset, however many calls that takes; on a failure,
    // none of it.
    void write(std::string_view text) const;
    void writeAt(std::string_view text, off_t offset) const;
    // Up to size bytes from the file's offset, or from offset; 0 at the end.
    std::size_t read(char* buffer, std::size_t size) const;
    std::size_t readAt(char* buffer, std::size_t size, off_t offset) const;
    // Cuts the file to length and goes on writing there.
    void cutAt(off_t length) const;
    off_t size() const;
    void setMode(mode_t mode) const;
    // Returns once what was written is on the disk.
    void sync() const;
    // Closes now, so that an error the system kept for the close is not lost.
    void close();

  private:
    void dropPartialWrite(off_t done) const;

    int fd_ = -1;
    std::string path_;
};

// Opens a file that must be a regular one, with open(2) flags. A symbolic link is refused
// where the program writes (O_WRONLY or O_RDWR), so that a planted link cannot aim a write
// elsewhere; a device, a FIFO or a directory is refused always, without blocking on a FIFO.
// New files get mode 0666 less the umask.
File openRegular(const std::string& path, int flags);

// Refuses, as openRegular does where it writes, a name that is there as anything but a regular
// file: a symbolic link (dangling or not), a FIFO, a device, a directory. A missing name passes.
void refuseIrregular(const std::string& path);

// Gives the file at from the name to, in place of any file there; the error names to.
void renameFile(const std::string& from, const std::string& to);

// The names in a directory, in no order; FileError naming it when it cannot be read.
std::vector<std::string> namesIn(const std::string& dir);

// A regular file's whole content when it holds no more than longest bytes. A longer one comes
// as its first longest + 1 bytes, so that the caller can tell it from every file it takes;
// nothing is read past them.
std::string readWholeFile(const std::string& path, std::size_t longest);

}  // namespace selva
