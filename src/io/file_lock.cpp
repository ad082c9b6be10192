#include "io/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <thread>

#include "io/file_error.hpp"
#include "io/retried.hpp"
#include "io/system_calls.hpp"

namespace selva {

namespace {

long writtenHolder(const File& file) {
    char text[24] = {};
    const std::size_t got = file.readAt(text, sizeof text - 1, 0);
    long holder = 0;
    const auto [end, error] = std::from_chars(text, text + got, holder);
    return error == std::errc() && end != text && holder > 0 ? holder : 0;
}

// The lock taken without waiting; the error of the last try, or 0.
int tryLock(const File& file, int operation) {
    return retried([&] { return systemCalls().flock(file.fd(), operation | LOCK_NB); }) == 0
               ? 0
               : errno;
}

bool noLocksHere(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

std::string holderText(const std::string& path, long holder) {
    return path + ": locked by " +
           (holder > 0 ? "process " + std::to_string(holder) : std::string("another process"));
}

}  // namespace

LockHeld::LockHeld(const std::string& path, long holder)
    : Error(holderText(path, holder)), holder_(holder) {}

FileLock::FileLock(const std::string& path, Kind kind)
    : FileLock(path, kind, std::chrono::milliseconds(0)) {}

FileLock::FileLock(const std::string& path, Kind kind, std::chrono::milliseconds patience)
    : file_(openRegular(path, O_RDWR | O_CREAT)) {
    const int operation = kind == Kind::exclusive ? LOCK_EX : LOCK_SH;
    const auto until = std::chrono::steady_clock::now() + patience;
    int error = tryLock(file_, operation);
    // Polled rather than waited for, so that a holder that never lets go is named in the end.
    while (error == EWOULDBLOCK && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        error = tryLock(file_, operation);
    }
    if (error == EWOULDBLOCK) {
        // Only an exclusive holder wrote the id in the file; shared holders are not named.
        const bool exclusiveHeld = kind == Kind::shared || tryLock(file_, LOCK_SH) != 0;
        throw LockHeld(path, exclusiveHeld ? writtenHolder(file_) : 0);
    }
    if (noLocksHere(error)) {
        return;
    }
    if (error != 0) {
        throw FileError(path, error);
    }
    held_ = true;
    if (kind == Kind::exclusive) {
        // Written before the cut, so that a reader never finds the file empty.
        const std::string holder = std::to_string(getpid()) + "\n";
        file_.writeAt(holder, 0);
        file_.cutAt(static_cast<off_t>(holder.size()));
    }
}

long exclusiveHolder(const std::string& path) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        return 0;
    }
    const File file = openRegular(path, O_RDONLY);
    return tryLock(file, LOCK_SH) == EWOULDBLOCK ? writtenHolder(file) : 0;
}

}  // namespace selva
