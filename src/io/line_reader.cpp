/*
 * Splits buffered text at each LF and gives views into the buffer, which fill shifts and extends
 * by one chunk when no LF is left. start_ marks the first character not yet given and scanned_ how
 * far the search for an LF has come, so a long line is not searched again from its beginning. A
 * reader made from a text has no file, so fill ends it at once.
 */
#include "io/line_reader.hpp"

namespace selva {

namespace {

constexpr std::size_t chunkSize = std::size_t{1} << 16;

}  // namespace

LineReader::LineReader(const File& file, std::size_t longest) : file_(&file), longest_(longest) {}

LineReader::LineReader(std::string text, std::size_t longest)
    : longest_(longest), buffer_(std::move(text)) {}

std::optional<Line> LineReader::next() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', scanned_);
        const std::size_t length = (end == std::string::npos ? buffer_.size() : end) - start_;
        if (length > longest_) {
            const std::string_view text(buffer_.data() + start_, longest_ + 1);
            // Everything left is dropped and the file let go, so the next call finds nothing and
            // reports the end.
            start_ = scanned_ = buffer_.size();
            file_ = nullptr;
            return Line{text, false};
        }
        if (end != std::string::npos) {
            const std::string_view text(buffer_.data() + start_, length);
            start_ = scanned_ = end + 1;
            return Line{text, true};
        }
        scanned_ = buffer_.size();
        if (!fill()) {
            if (start_ == buffer_.size()) {
                return std::nullopt;
            }
            // length still holds: fill moved the rest to the front but added nothing.
            const std::string_view text(buffer_.data() + start_, length);
            start_ = scanned_ = buffer_.size();
            return Line{text, false};
        }
    }
}

// Drops the lines already given and reads on; false at the end of the input.
bool LineReader::fill() {
    if (file_ == nullptr) {
        return false;
    }
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
    const std::size_t held = buffer_.size();
    buffer_.resize(held + chunkSize);
    const std::size_t got = file_->read(buffer_.data() + held, chunkSize);
    buffer_.resize(held + got);
    return got > 0;
}

}  // namespace selva
