/*
 * Splits text at its line breaks, then wraps each paragraph by itself. An empty paragraph gives
 * one empty line, so blank lines between breaks survive, while an empty text gives no lines.
 */
#include "screen/wrap.hpp"

namespace selva {

namespace {

void wrapParagraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& out) {
    if (paragraph.empty()) {
        out.emplace_back();
        return;
    }
    while (!paragraph.empty()) {
        if (paragraph.size() <= width) {
            out.emplace_back(paragraph);
            return;
        }
        // The search includes position width, so a word that just fits stays whole: "abcde fgh" at
        // width 5 breaks at 5 into "abcde" and "fgh".
        std::size_t cut = paragraph.rfind(' ', width);
        std::size_t next = cut + 1;
        // A blank at position 0 would give an empty line, so the text is cut at the width instead,
        // with no character dropped.
        if (cut == std::string_view::npos || cut == 0) {
            cut = width;
            next = width;
        }
        std::string_view line = paragraph.substr(0, cut);
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        out.emplace_back(line);
        // Only the blank at the break goes: blanks after it indent the next line on purpose.
        paragraph.remove_prefix(next);
    }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    // At width 0 a cut would remove nothing and the wrapping would never end.
    const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        wrapParagraph(text.substr(0, end), w, lines);
        if (end == std::string_view::npos) {
            break;
        }
        std::size_t skip = 1;
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            skip = 2;
        }
        text.remove_prefix(end + skip);
    }
    return lines;
}

}  // namespace selva
