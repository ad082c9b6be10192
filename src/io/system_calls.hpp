#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace selva {

// The system calls under every file the program opens, reached through one seam so that a
// test can make any of them fail. Each answers as the system call does, with errno set.
class SystemCalls {
  public:
    virtual ~SystemCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset);
    virtual ssize_t write(int fd, const void* buffer, std::size_t size);
    virtual ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset);
    virtual int ftruncate(int fd, off_t length);
    virtual int fsync(int fd);
    virtual off_t lseek(int fd, off_t offset, int whence);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int close(int fd);
    virtual int flock(int fd, int operation);
    virtual int fstat(int fd, struct stat* info);
};

// The calls in use: the system's own, unless a test has put others in their place.
SystemCalls& systemCalls();

// Puts calls in place of the system's for its lifetime; for tests, before any thread starts.
class SystemCallsOverride {
  public:
    explicit SystemCallsOverride(SystemCalls& calls);
    ~SystemCallsOverride();
    SystemCallsOverride(const SystemCallsOverride&) = delete;
    SystemCallsOverride& operator=(const SystemCallsOverride&) = delete;

  private:
    SystemCalls* previous_;
};

}  // namespace selva
