#pragma once

#include <string>
#include <string_view>

#include "io/file.hpp"

namespace selva {

// A file written beside its target and renamed over it once whole, so that readers see the
// old file or the new one and never a part. Gone without a trace unless committed.
class ReplacingFile {
  public:
    ReplacingFile(std::string target, std::string temporary);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Gathered into large writes: a merge gives it one line at a time.
    void write(std::string_view text);
    // Closes the temporary and puts it in the target's place; on failure the target stays.
    void commit();

  private:
    std::string target_;
    File file_;
    std::string pending_;
};

// text as the whole of path, through a temporary named after path and this process.
void replaceFile(const std::string& path, std::string_view text);

}  // namespace selva
