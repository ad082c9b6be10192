#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_keys/press.hpp"
#include "ui/toolkit/event.hpp"

namespace selva {

// A key as the browser names it (KeyboardEvent.key) with the modifiers held.
struct BrowserKey {
    std::string key;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// One input of the page, as its script hands it on: "K\tMODS\tKEY" (MODS a sum of 1 for Ctrl,
// 2 for Alt, 4 for Shift), "M\tROW\tCOLUMN\tRELEASED" for button 1 at a 0-based cell, or "R"
// when the page's room calls for another view of the run.
struct BrowserInput {
    enum class Kind { key, mouse, resize };
    Kind kind = Kind::key;
    BrowserKey key;
    MouseClick mouse;
};

// Nothing for a line that is neither.
std::optional<BrowserInput> parseBrowserInput(std::string_view line);

// The key as the terminal's forms would see it; nothing for a key they do not see (a modifier
// alone, a key the terminal has no code for).
std::optional<KeyPress> formsKey(const BrowserKey& key);

// The key as a run on the terminal would see it.
Press runPress(const BrowserKey& key);

}  // namespace selva
