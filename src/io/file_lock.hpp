#pragma once

#include <chrono>
#include <string>

#include "base/error.hpp"
#include "io/file.hpp"

namespace selva {

// A lock that another process holds; holder is the process id it wrote, 0 when unknown.
class LockHeld : public Error {
  public:
    LockHeld(const std::string& path, long holder);

    long holder() const { return holder_; }

  private:
    long holder_;
};

// An advisory lock (flock) on a file, taken without waiting and held while the object lives.
// An exclusive holder writes its process id into the file, so that a refusal can name it. The
// file stays when the lock goes: removing it would let a process that opened it just before
// lock a file that nobody else sees.
class FileLock {
  public:
    enum class Kind { exclusive, shared };

    FileLock() = default;
    // Throws LockHeld when another process holds the lock in a way that excludes this one,
    // FileError when the file cannot be opened or locked. On a file system without locks
    // (ENOLCK, EOPNOTSUPP) the lock is not held, which held() tells.
    FileLock(const std::string& path, Kind kind);
    // The same, trying again meanwhile while another process holds it for up to patience.
    FileLock(const std::string& path, Kind kind, std::chrono::milliseconds patience);

    bool held() const { return held_; }

  private:
    File file_;
    bool held_ = false;
};

// The process id that the exclusive holder of the lock at path wrote; 0 when no process holds
// it exclusively, or the file is missing.
long exclusiveHolder(const std::string& path);

}  // namespace selva
