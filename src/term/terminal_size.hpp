#pragma once

#include <string>

namespace selva {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

inline bool fits(TerminalSize have, TerminalSize need) {
    return have.columns >= need.columns && have.rows >= need.rows;
}

// Where a screen of size need starts in a terminal that fits it: centred, 0-based.
struct Origin {
    int top = 0;
    int left = 0;
};

inline Origin centred(TerminalSize have, TerminalSize need) {
    return {(have.rows - need.rows) / 2, (have.columns - need.columns) / 2};
}

// Names both sizes, so the user knows how far to enlarge the window.
std::string sizeMessage(TerminalSize need, TerminalSize have);

}  // namespace selva
