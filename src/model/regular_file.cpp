/*
 * Opens files only when they are regular ones, checking the path before the open and the
 * descriptor after it, since the path can come to name something else in between. The stdio opener
 * builds on the descriptor one, and the whole-file reader on both; failures leave as FileError.
 */
#include "model/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "model/file_error.hpp"

namespace selva {

namespace {

[[noreturn]] void refuse(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        throw FileError(path, EISDIR);
    }
    throw FileError(path, EINVAL,
                    S_ISLNK(info.st_mode) ? "a symbolic link, which is not followed here"
                                          : "not a regular file");
}

}  // namespace

int openRegular(const std::string& path, int flags) {
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    struct stat info {};
    // lstat sees a link itself, stat what it leads to. A missing path passes here, so that O_CREAT
    // can make it or open can report the error.
    const int found = writes ? lstat(path.c_str(), &info) : stat(path.c_str(), &info);
    if (found == 0 && !S_ISREG(info.st_mode)) {
        refuse(path, info);
    }
    // Non-blocking, so that a FIFO put there since cannot hold the open.
    const int fd =
        open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (writes ? O_NOFOLLOW : 0), 0666);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW gives ELOOP for a link put there after the first check; info is read again so
        // that the message can say so.
        if (error == ELOOP && lstat(path.c_str(), &info) == 0) {
            refuse(path, info);
        }
        throw FileError(path, error);
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        refuse(path, info);
    }
    // Non-blocking mode was wanted for the open alone; later reads and writes get the ordinary
    // mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

OwnedFile openRegularFile(const std::string& path, const char* mode) {
    const std::string_view m(mode);
    // Truncation has to happen here, because fdopen with "wb" does not empty the file.
    const int flags = m == "wb" ? O_WRONLY | O_CREAT | O_TRUNC : m == "r+b" ? O_RDWR : O_RDONLY;
    const int fd = openRegular(path, flags);
    OwnedFile file(fdopen(fd, mode));
    if (!file) {
        // A failed fdopen leaves the descriptor open and unowned; errno is saved before close can
        // change it.
        const int error = errno;
        close(fd);
        throw FileError(path, error);
    }
    return file;
}

std::string readWholeFile(const std::string& path) {
    const OwnedFile file = openRegularFile(path, "rb");
    std::string text;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        text.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    if (std::ferror(file.get())) {
        throw FileError(path, errno);
    }
    return text;
}

}  // namespace selva
