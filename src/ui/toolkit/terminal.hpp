#pragma once

#include <optional>

#include "screen/canvas.hpp"
#include "ui/toolkit/event.hpp"

namespace selva {

// A cell of the 80 x 25 screen, 0-based.
struct CursorAt {
    int row = 0;
    int column = 0;
    friend bool operator==(const CursorAt&, const CursorAt&) = default;
};

// What the forms need of a terminal: the real one over curses, or one in memory for tests.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Shows the 80 x 25 screen with the text cursor where given (hidden otherwise): one refresh.
    virtual void present(const Canvas& screen, std::optional<CursorAt> cursor) = 0;
    // Blocks until the next event; never busy-waits.
    virtual Event nextEvent() = 0;
    // Waits at most that many milliseconds (0: not at all) for the next event; none if none came.
    virtual std::optional<Event> pollEvent(int milliseconds) = 0;
    // The tone of a rejected key or field.
    virtual void beep() = 0;
};

}  // namespace selva
