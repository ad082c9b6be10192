/*
 * Forwards each virtual member to the system function of the same name and keeps the pointer that
 * decides which object answers. Callers fetch that object through systemCalls() for each call, so
 * an override takes effect at the next one, even for files already open.
 */
#include "io/system_calls.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace selva {

namespace {

SystemCalls systemOwn;
// Read and changed without a lock, so it must not change while other threads make calls.
SystemCalls* inUse = &systemOwn;

}  // namespace

int SystemCalls::open(const char* path, int flags, mode_t mode) {
    // The leading :: reaches the system's function; without it the member would call itself
    // without end.
    return ::open(path, flags, mode);
}

ssize_t SystemCalls::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t SystemCalls::pread(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}

ssize_t SystemCalls::write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}

ssize_t SystemCalls::pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    return ::pwrite(fd, buffer, size, offset);
}

int SystemCalls::ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

int SystemCalls::fsync(int fd) {
    return ::fsync(fd);
}

off_t SystemCalls::lseek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}

int SystemCalls::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int SystemCalls::unlink(const char* path) {
    return ::unlink(path);
}

int SystemCalls::close(int fd) {
    return ::close(fd);
}

int SystemCalls::flock(int fd, int operation) {
    return ::flock(fd, operation);
}

int SystemCalls::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

SystemCalls& systemCalls() {
    return *inUse;
}

// Overrides may nest, as each restores the one it found; they must end in the reverse order, or
// inUse could be left on an object already gone.
SystemCallsOverride::SystemCallsOverride(SystemCalls& calls) : previous_(inUse) {
    inUse = &calls;
}

SystemCallsOverride::~SystemCallsOverride() {
    inUse = previous_;
}

}  // namespace selva
