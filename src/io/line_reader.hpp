#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "io/file.hpp"

namespace selva {

// One line as read, without its LF.
struct Line {
    std::string_view text;
    bool ended = true;  // false for a last line cut off before its LF, or one over the limit
};

// The lines of a file from its offset, or of a text, one at a time. A line longer than
// longest comes as its first longest + 1 characters, not ended, so that the caller can tell
// it from every line it takes; nothing is read past it.
class LineReader {
  public:
    static constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max() - 1;

    explicit LineReader(const File& file, std::size_t longest = unbounded);
    explicit LineReader(std::string text, std::size_t longest = unbounded);

    // The next line, valid until the next call; nothing at the end.
    std::optional<Line> next();

  private:
    bool fill();

    const File* file_ = nullptr;
    std::size_t longest_;
    std::string buffer_;
    std::size_t start_ = 0;
    std::size_t scanned_ = 0;
};

}  // namespace selva
