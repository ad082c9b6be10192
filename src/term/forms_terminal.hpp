#pragma once

#include <optional>

#include "term/forms_key_decoder.hpp"
#include "term/terminal_size.hpp"
#include "term/tty.hpp"
#include "ui/toolkit/canvas.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva {

// The forms on the real terminal: the 80 x 25 screen centred, keys and button 1 of the mouse.
// Borrows the program's curses session, which runs borrow in turn.
class FormsTerminal final : public Terminal {
  public:
    static constexpr TerminalSize formsSize{80, 25};

    explicit FormsTerminal(Tty& tty);

    void present(const Canvas& screen, std::optional<CursorAt> cursor) override;
    // Quit once input has ended or a termination signal has come, and at every call after.
    Event nextEvent() override;
    void beep() override;

  private:
    // The next event already waiting, without blocking; resizes redraw on the way.
    std::optional<Event> readEvent();

    Tty& tty_;
    FormsKeyDecoder decoder_;
    Canvas shown_;
    std::optional<CursorAt> cursor_;
    bool ended_ = false;
};

}  // namespace selva
