/*
 * Takes the file locks that keep two sweeps or merges out of one directory, and turns a lock held
 * elsewhere into a SweepError that names the holder. A sweep takes the directory's lock first and
 * then, for a shard, the shard's own. The set-up lock is separate and is the one that waits, up to
 * ten seconds.
 */
#include "experiment/sweep_lock.hpp"

#include <filesystem>
#include <regex>

#include "experiment/sweep_error.hpp"
#include "experiment/sweep_file_names.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

std::string join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

// Shards hold the directory's lock shared and write no id in it: the holder to name is one
// of theirs, found by its own lock.
std::pair<long, std::string> shardHolder(const std::string& dir) {
    static const std::regex name(R"(sweep\.[0-9]+-of-[0-9]+\.lock)");
    for (const std::string& file : namesIn(dir)) {
        if (std::regex_match(file, name)) {
            // A holder of 0 ends nothing: the search goes on to the next shard's lock, and 0 is
            // returned only when none names a process.
            if (const long holder = exclusiveHolder(join(dir, file))) {
                return {holder, file};
            }
        }
    }
    return {0, lockFileName(std::nullopt)};
}

[[noreturn]] void refuse(const std::string& dir, long holder, const std::string& file) {
    throw SweepError(dir + " is in use by another sweep or merge (" +
                     (holder != 0 ? "process " + std::to_string(holder) : "a process") + " holds " +
                     file + "); wait for it to end");
}

FileLock take(const std::string& dir, const std::optional<Shard>& shard, FileLock::Kind kind) {
    const std::string name = lockFileName(shard);
    try {
        return FileLock(join(dir, name), kind);
    } catch (const LockHeld& held) {
        // A known holder, or a clash on a shard's own lock, is reported under the file just tried.
        // Only the directory's lock with holder 0 leads to the search through the shards' locks.
        const auto [holder, file] =
            held.holder() != 0 || shard ? std::pair{held.holder(), name} : shardHolder(dir);
        refuse(dir, holder, file);
    }
}

}  // namespace

SweepLock lockSweepDirectory(const std::string& dir, const std::optional<Shard>& shard) {
    SweepLock lock;
    lock.directory =
        take(dir, std::nullopt, shard ? FileLock::Kind::shared : FileLock::Kind::exclusive);
    // When the directory's lock is not held, the shard's is not tried either, and the caller sees
    // held() return false.
    if (shard && lock.directory.held()) {
        lock.shard = take(dir, shard, FileLock::Kind::exclusive);
    }
    return lock;
}

FileLock lockSweepSetUp(const std::string& dir) {
    const std::string name = "sweep.setup.lock";
    try {
        return FileLock(join(dir, name), FileLock::Kind::exclusive, std::chrono::seconds(10));
    } catch (const LockHeld& held) {
        refuse(dir, held.holder(), name);
    }
}

std::string unlockedNote(const std::string& dir) {
    return dir +
           " cannot be locked on this file system; nothing keeps a second sweep or merge of it "
           "out, so start only one";
}

}  // namespace selva
