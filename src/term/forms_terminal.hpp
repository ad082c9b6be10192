#pragma once

#include <optional>

#include "screen/canvas.hpp"
#include "term/forms_crop.hpp"
#include "term/forms_key_decoder.hpp"
#include "term/terminal_size.hpp"
#include "term/tty.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva {

// The forms on the real terminal: the 80 x 25 screen centred, keys and button 1 of the mouse. A
// terminal of fewer rows shows the rows in use, as long as they fit. Borrows the program's
// curses session, which runs borrow in turn.
class FormsTerminal final : public Terminal {
  public:
    static constexpr TerminalSize formsSize{Canvas::columns, Canvas::formsRows};

    explicit FormsTerminal(Tty& tty);

    void present(const Canvas& screen, std::optional<CursorAt> cursor) override;
    // Quit once input has ended or a termination signal has come, and at every call after.
    Event nextEvent() override;
    std::optional<Event> pollEvent(int milliseconds) override;
    void beep() override;

  private:
    // The next event within the time, or none once it has passed; -1 waits as long as it takes.
    std::optional<Event> awaitEvent(int milliseconds);
    // The next event already waiting, without blocking; resizes redraw on the way.
    std::optional<Event> readEvent();
    // Shows the screen, or the rows of it that the terminal holds, or why it cannot.
    void show();

    Tty& tty_;
    FormsKeyDecoder decoder_;
    Canvas shown_;
    std::optional<CursorAt> cursor_;
    std::optional<RowSpan> crop_;  // the rows shown; none while the terminal is too small
    int cropFirst_ = 1;            // where the window stands, for a terminal of cropFor_ rows
    int cropFor_ = 0;
    bool ended_ = false;
};

}  // namespace selva
