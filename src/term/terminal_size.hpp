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

// Names both sizes, so the user knows how far to enlarge the window.
std::string sizeMessage(TerminalSize need, TerminalSize have);

}  // namespace selva
