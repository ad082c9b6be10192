#pragma once

#include <optional>
#include <string>

#include "experiment/grid.hpp"
#include "io/file_lock.hpp"

namespace selva {

// One writer per sweep directory: a whole sweep, its resume or a merge holds the directory's
// lock alone; a shard holds it together with the other shards, and its own shard's lock alone,
// so that the shards of one sweep run side by side and nothing else runs beside them.
struct SweepLock {
    FileLock directory;
    FileLock shard;

    // False on a file system without locks, where nothing keeps a second writer out.
    bool held() const { return directory.held(); }
};

// Takes the locks at once, or throws SweepError naming the process that holds one.
SweepLock lockSweepDirectory(const std::string& dir, const std::optional<Shard>& shard);

// The lock of a sweep's set-up, so that shards starting side by side write the directory's
// record one at a time: waits while another set-up holds it, which takes moments, and throws
// SweepError naming the holder if it lasts seconds.
FileLock lockSweepSetUp(const std::string& dir);

// What to tell the user when the locks could not be held.
std::string unlockedNote(const std::string& dir);

}  // namespace selva
