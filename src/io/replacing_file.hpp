#pragma once

#include <string>
#include <string_view>

#include "io/file.hpp"

namespace selva {

// A file written beside its target and renamed over it once whole and on the disk, so that
// readers, and the next start after a crash, find the old file or the new one and never a
// part. Gone without a trace unless committed; every error names the target. A target that is
// there as no regular file (a link, a FIFO, a device) is refused before anything is written, so
// that no rename puts a file in its place.
//
// The temporary is the target's name, ".tmp-", this machine's name, the process id and a
// random part, created afresh (never through a link planted there) with the usual mode.
// Opening one clears the temporaries of the same target that processes of this machine left
// when they were killed; those of a live process, such as a shard beside this one, stay.
class ReplacingFile {
  public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Gathered into large writes: a merge gives it one line at a time.
    void write(std::string_view text);
    // Gives the temporary the target's mode when there is one, syncs it, puts it in the
    // target's place and syncs the directory; on a failure before the rename the target stays.
    void commit();

  private:
    std::string target_;
    std::string temporary_;
    File file_;
    std::string pending_;
    bool committed_ = false;
};

// text as the whole of path, through a ReplacingFile.
void replaceFile(const std::string& path, std::string_view text);

}  // namespace selva
