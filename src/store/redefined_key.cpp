#include "store/redefined_key.hpp"

#include <algorithm>

namespace selva {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Past the string that starts at i; a one-line string left open, or a multi-line one, runs to
// the line's end.
std::size_t pastString(std::string_view line, std::size_t i) {
    const char quote = line[i];
    const std::string triple(3, quote);
    const bool multiLine = line.substr(i, 3) == triple;
    i += multiLine ? 3 : 1;
    while (i < line.size() && !(multiLine ? line.substr(i, 3) == triple : line[i] == quote)) {
        i += quote == '"' && line[i] == '\\' ? 2 : 1;
    }
    i += multiLine ? 3 : 1;
    // Up to two quotes more belong to a multi-line string: """a""""" holds a"".
    for (int extra = 0; multiLine && extra < 2 && i < line.size() && line[i] == quote; ++extra) {
        ++i;
    }
    return std::min(i, line.size());
}

std::size_t columnOf(std::string_view line, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count_if(
                   line.begin(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t offsetOf(std::string_view line, std::size_t column) {
    std::size_t offset = 0;
    for (std::size_t seen = 1; offset < line.size(); ++offset) {
        if ((static_cast<unsigned char>(line[offset]) & 0xC0) != 0x80 && seen++ == column) {
            break;
        }
    }
    return offset;
}

// The text from start to end without the blanks around it.
WrittenKey trimmed(std::string_view line, std::size_t start, std::size_t end) {
    while (start < end && blank(line[start])) {
        ++start;
    }
    while (end > start && blank(line[end - 1])) {
        --end;
    }
    return {std::string(line.substr(start, end - start)), columnOf(line, start)};
}

std::optional<WrittenKey> headerOn(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && blank(line[start])) {
        ++start;
    }
    if (start == line.size() || line[start] != '[') {
        return std::nullopt;
    }
    const bool array = line.substr(start, 2) == "[[";
    for (std::size_t i = start + (array ? 2 : 1); i < line.size();) {
        if (line[i] == '"' || line[i] == '\'') {
            i = pastString(line, i);
        } else if (line[i] == ']') {
            return trimmed(line, start, std::min(i + (array ? 2 : 1), line.size()));
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WrittenKey> keyOnLine(std::string_view line, std::size_t column, bool header) {
    if (header) {
        return headerOn(line);
    }
    const std::size_t at = offsetOf(line, column);
    // Where a key may start: the line's start, or after the '{' or ',' of an inline table.
    std::optional<std::size_t> start = 0;
    std::optional<WrittenKey> found;
    for (std::size_t i = 0; i < line.size() && line[i] != '#';) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            i = pastString(line, i);
            continue;
        }
        if (c == '{' || c == ',') {
            start = i + 1;
        } else if (c == '[' || c == ']' || c == '}') {
            start.reset();
        } else if (c == '=' && start) {
            if (*start <= at) {
                found = trimmed(line, *start, i);
            }
            start.reset();
        }
        ++i;
    }
    return found;
}

}  // namespace selva
