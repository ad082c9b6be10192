#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_keys/compact_views.hpp"
#include "screen/canvas.hpp"
#include "term/terminal_size.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva {

// The curses output: a canvas centred in the terminal, black around it, or a message naming
// both sizes while the terminal is too small for it.
class CursesOutput {
  public:
    explicit CursesOutput(bool utf8);

    // Draws the cells that differ from what is shown, then one doupdate; the text cursor shows at
    // the given cell of the canvas (0-based), and is hidden without one. The cells of a dot
    // block hold braille patterns, not code page 437 codes.
    void present(const Canvas& canvas, std::optional<CursorAt> cursor = std::nullopt,
                 std::optional<DotBlock> dots = std::nullopt);
    // The message naming both sizes in place of a screen that needs `need`, then what happens.
    void presentTooSmall(TerminalSize need, std::string_view then = "Enlarge the window to go on.");
    // The terminal has a new size: the next present draws everything.
    void invalidate();
    TerminalSize size() const;
    bool utf8() const { return utf8_; }
    int colours() const { return colours_; }

  private:
    void drawCell(int y, int x, const Cell& cell, bool braille);
    void showTooSmall(TerminalSize need, TerminalSize have, std::string_view then);
    void showCursor(bool visible);
    void update(bool cursorOn, CursorAt cursor);

    bool utf8_;
    int colours_;
    std::optional<Canvas> shown_;   // what the terminal shows, at top_ and left_
    std::optional<DotBlock> dots_;  // where shown_ holds braille patterns
    int top_ = 0;
    int left_ = 0;
    // The sizes the too-small message names, the canvas's and the terminal's, and what it says
    // then.
    struct TooSmall {
        TerminalSize need;
        TerminalSize have;
        std::string then;
        friend bool operator==(const TooSmall&, const TooSmall&) = default;
    };
    std::optional<TooSmall> messageFor_;
    bool cursorVisible_ = false;
};

// Whether a text cursor at that cell (0-based) is on the canvas, and so shown.
bool cursorShown(const Canvas& canvas, std::optional<CursorAt> cursor);

}  // namespace selva
