/*
 * Stands between the code under test and the real system calls, and turns chosen uses of one call
 * into failures. Each overridden call asks fails, which counts the uses of the chosen call and
 * sets errno; on a yes the caller gets -1, otherwise the base class's answer. The last member puts
 * the object in place, so declaring one in a test is enough.
 */
#pragma once

#include <cerrno>

#include "io/system_calls.hpp"

namespace selva::testing {

// The system's calls, but one kind fails with an error: from its first use on, or only the
// nth use, or (an interruption) once. In place for the fixture's lifetime.
class FailingCalls : public SystemCalls {
  public:
    enum class Call {
        open,
        read,
        pread,
        write,
        pwrite,
        ftruncate,
        fsync,
        rename,
        close,
        flock,
        fstat
    };

    // With nth 3, uses 1 and 2 go through and every later one fails; with once as well, use 3
    // fails and use 4 goes through again.
    FailingCalls(Call call, int error, int nth = 1, bool once = false)
        : call_(call), error_(error), nth_(nth), once_(once) {}

    // Counts failed uses too, but of the chosen call alone.
    int uses() const { return uses_; }

    int open(const char* path, int flags, mode_t mode) override {
        return fails(Call::open) ? -1 : SystemCalls::open(path, flags, mode);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return fails(Call::read) ? -1 : SystemCalls::read(fd, buffer, size);
    }
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        return fails(Call::pread) ? -1 : SystemCalls::pread(fd, buffer, size, offset);
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        return fails(Call::write) ? -1 : SystemCalls::write(fd, buffer, size);
    }
    ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) override {
        return fails(Call::pwrite) ? -1 : SystemCalls::pwrite(fd, buffer, size, offset);
    }
    int ftruncate(int fd, off_t length) override {
        return fails(Call::ftruncate) ? -1 : SystemCalls::ftruncate(fd, length);
    }
    int fsync(int fd) override { return fails(Call::fsync) ? -1 : SystemCalls::fsync(fd); }
    int rename(const char* from, const char* to) override {
        return fails(Call::rename) ? -1 : SystemCalls::rename(from, to);
    }
    int close(int fd) override {
        // The descriptor goes whatever the answer, as on Linux.
        const int closed = SystemCalls::close(fd);
        // Asked after the real close, so that nothing overwrites the errno that fails sets.
        return fails(Call::close) ? -1 : closed;
    }

    int flock(int fd, int operation) override {
        return fails(Call::flock) ? -1 : SystemCalls::flock(fd, operation);
    }
    int fstat(int fd, struct stat* info) override {
        return fails(Call::fstat) ? -1 : SystemCalls::fstat(fd, info);
    }

  private:
    bool fails(Call call) {
        if (call != call_) {
            return false;
        }
        ++uses_;
        if (uses_ < nth_ || (once_ && uses_ > nth_)) {
            return false;
        }
        errno = error_;
        return true;
    }

    Call call_;
    int error_;
    int nth_;
    bool once_;
    int uses_ = 0;
    // Stays last: members are initialised in declaration order and destroyed in reverse, so the
    // counters are ready before this one and outlive it.
    SystemCallsOverride override_{*this};
};

}  // namespace selva::testing
