#pragma once

#include "ui/toolkit/terminal.hpp"

namespace selva {

// The forms on the page: its canvas, its keys and button 1 of its mouse, and Web Audio's tone.
class WebTerminal final : public Terminal {
  public:
    WebTerminal();

    void present(const Canvas& screen, std::optional<CursorAt> cursor) override;
    // Yields to the browser until the page has an input for the forms.
    Event nextEvent() override;
    // Gives the browser its turn at least once, so that the page paints and takes input.
    std::optional<Event> pollEvent(int milliseconds) override;
    void beep() override;
};

}  // namespace selva
