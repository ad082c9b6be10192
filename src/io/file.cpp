/*
 * Wraps a file descriptor in an owning, movable File and reports failed system calls as FileError
 * with the path and errno. openRegular turns a path into a File and admits regular files only;
 * readWholeFile builds on it. write, read and cutAt work with the descriptor's file position,
 * while writeAt and readAt take an offset and leave that position alone.
 */
#include "io/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "io/file_error.hpp"
#include "io/retried.hpp"
#include "io/system_calls.hpp"

namespace selva {

namespace {

// The symbolic link text needs info from lstat, since stat reports the link's target instead.
[[noreturn]] void refuse(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        throw FileError(path, EISDIR);
    }
    throw FileError(path, EINVAL,
                    S_ISLNK(info.st_mode) ? "a symbolic link, which is not followed here"
                                          : "not a regular file");
}

}  // namespace

// Takes ownership of fd: the destructor closes it, so the caller must not.
File::File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

// The source is left with -1, which its destructor takes as nothing to close.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
    // Without this test, a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            systemCalls().close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

// An error from this close is lost, as a destructor should not throw; call close() where it
// matters.
File::~File() {
    if (fd_ >= 0) {
        systemCalls().close(fd_);
    }
}

void File::write(std::string_view text) const {
    off_t done = 0;
    while (!text.empty()) {
        const ssize_t put =
            retried([&] { return systemCalls().write(fd_, text.data(), text.size()); });
        if (put <= 0) {
            // errno is saved before the clean-up, whose own calls may change it. A write that
            // takes nothing counts as EIO, or the loop could go on for ever.
            const int error = put < 0 ? errno : EIO;
            dropPartialWrite(done);
            throw FileError(path_, error);
        }
        done += put;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

// A write is a whole number of lines: the part of one that a full disk or a file-size limit
// cut short is taken back, so that the file ends where the last whole write did. At best:
// where that fails too (a pipe), the first error is the one told.
void File::dropPartialWrite(off_t done) const {
    if (done == 0) {
        return;
    }
    // With 30 bytes put and the position now 130, the file is cut back to 100. A failed lseek
    // gives -1, which is below done, so nothing is cut.
    const off_t end = systemCalls().lseek(fd_, 0, SEEK_CUR);
    if (end >= done && systemCalls().ftruncate(fd_, end - done) == 0) {
        // ftruncate does not move the position; left at 130, the next write could leave a gap of
        // zero bytes.
        systemCalls().lseek(fd_, end - done, SEEK_SET);
    }
}

// Unlike write, a failure here leaves the bytes already put in place.
void File::writeAt(std::string_view text, off_t offset) const {
    while (!text.empty()) {
        const ssize_t put =
            retried([&] { return systemCalls().pwrite(fd_, text.data(), text.size(), offset); });
        if (put <= 0) {
            throw FileError(path_, put < 0 ? errno : EIO);
        }
        text.remove_prefix(static_cast<std::size_t>(put));
        offset += static_cast<off_t>(put);
    }
}

// May return fewer bytes than asked for; 0 for a non-zero size means the end of the file.
std::size_t File::read(char* buffer, std::size_t size) const {
    const ssize_t got = retried([&] { return systemCalls().read(fd_, buffer, size); });
    if (got < 0) {
        throw FileError(path_, errno);
    }
    return static_cast<std::size_t>(got);
}

std::size_t File::readAt(char* buffer, std::size_t size, off_t offset) const {
    const ssize_t got = retried([&] { return systemCalls().pread(fd_, buffer, size, offset); });
    if (got < 0) {
        throw FileError(path_, errno);
    }
    return static_cast<std::size_t>(got);
}

// Length and position change together, so that the next write goes on right at the cut. A length
// beyond the end extends the file with zero bytes.
void File::cutAt(off_t length) const {
    if (retried([&] { return systemCalls().ftruncate(fd_, length); }) != 0 ||
        systemCalls().lseek(fd_, length, SEEK_SET) < 0) {
        throw FileError(path_, errno);
    }
}

off_t File::size() const {
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        throw FileError(path_, errno);
    }
    return info.st_size;
}

// fchmod sets the mode as given, whereas the mode passed to open is reduced by the umask.
void File::setMode(mode_t mode) const {
    if (fchmod(fd_, mode) != 0) {
        throw FileError(path_, errno);
    }
}

void File::sync() const {
    if (retried([&] { return systemCalls().fsync(fd_); }) != 0) {
        throw FileError(path_, errno);
    }
}

void File::close() {
    // fd_ is given up before the result is known, so that the destructor cannot close the same
    // number again, which might by then belong to another file.
    if (systemCalls().close(std::exchange(fd_, -1)) != 0) {
        throw FileError(path_, errno);
    }
}

File openRegular(const std::string& path, int flags) {
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    struct stat info {};
    // A writer looks at the path itself, so a link is refused; a reader follows links. A failed
    // look-up is passed over, leaving open to create the file if flags say so, or to report the
    // error.
    const int found = writes ? lstat(path.c_str(), &info) : stat(path.c_str(), &info);
    if (found == 0 && !S_ISREG(info.st_mode)) {
        refuse(path, info);
    }
    // Non-blocking, so that a FIFO put there since cannot hold the open.
    const int fd = retried([&] {
        return systemCalls().open(path.c_str(),
                                  flags | O_CLOEXEC | O_NONBLOCK | (writes ? O_NOFOLLOW : 0), 0666);
    });
    if (fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW, a link that appeared after the first check fails with ELOOP; looking
        // again lets the message name it. The saved error serves if this look-up fails or finds a
        // regular file.
        if (error == ELOOP && lstat(path.c_str(), &info) == 0) {
            refuse(path, info);
        }
        throw FileError(path, error);
    }
    // Owned from here on, so that the throws below close the descriptor. The second check looks at
    // what was really opened, as the path may have changed in between.
    File file(fd, path);
    if (systemCalls().fstat(fd, &info) != 0) {
        throw FileError(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        refuse(path, info);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

// A path that cannot be looked up, such as one that does not exist yet, passes without an error.
void refuseIrregular(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        refuse(path, info);
    }
}

// An existing target is replaced in one step. Both paths must be on the same file system.
void renameFile(const std::string& from, const std::string& to) {
    if (systemCalls().rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(to, errno);
    }
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    // An error also ends the loop, so it is checked here and a partial list is never returned. The
    // order of the names is unspecified.
    if (error) {
        throw FileError(dir, error.value());
    }
    return names;
}

std::string readWholeFile(const std::string& path, std::size_t longest) {
    const File file = openRegular(path, O_RDONLY);
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= longest) {
        // One byte beyond longest is allowed, so that the caller can tell a file that is too long:
        // with longest 10, a 25-byte file returns 11 bytes.
        const std::size_t wanted = std::min(sizeof chunk, longest + 1 - text.size());
        const std::size_t got = file.read(chunk, wanted);
        if (got == 0) {
            break;
        }
        text.append(chunk, got);
    }
    return text;
}

}  // namespace selva
