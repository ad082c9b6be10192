#pragma once

#include <cstdint>
#include <string_view>

#include "model/colony.hpp"

namespace selva {

// A text colour on a background colour, in PC colour numbers 0 to 15.
struct Pen {
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(Pen, Pen) = default;
};

enum class Key { none, esc, other };

// The points of a tick at which a pressed F1 is serviced.
enum class Boundary {
    afterEscCheck,
    afterSeconds,
    afterClock,
    afterDoseStep,
    afterLevelStep,
    afterPartnerDraw,
    betweenUpdates,
    afterUpdates,
    afterStatus,
    afterRunLog,
    duringWait,
};

// Everything a run needs of the world outside: the screen, the keyboard, the clock.
class Console {
  public:
    virtual ~Console() = default;

    static constexpr int formsRows = 25;
    static constexpr int runRows = 50;

    // formsRows or runRows of 80 columns; switching clears the screen.
    virtual void setScreen(int rows) = 0;
    // Code page 437 text at a 1-based row and column.
    virtual void put(int row, int column, std::string_view text, Pen pen) = 0;
    // A glyph in a cell of the bug-world, and what it stands for there.
    virtual void putCell(int row, int column, std::string_view glyph, Pen pen, Occupant) {
        put(row, column, glyph, pen);
    }
    // Shows what was put since the last call: once per tick.
    virtual void present() = 0;

    // One pending key, without waiting. While the F1 trap is armed, F1 never comes here.
    virtual Key readKey(std::int32_t tick) = 0;
    // Whether Esc is the next key in line: the run is about to end, so its wait need not last.
    virtual bool escNext() = 0;
    virtual void setF1Trap(bool armed) = 0;
    // Takes a trapped F1 press, if one is waiting to be serviced at this point.
    virtual bool takeF1(std::int32_t tick, Boundary at) = 0;

    // The run's word in the status line's prompt area, which it has just put there over the
    // keys' prompt (empty: the keys' prompt is back), so that a prompt of the console's own
    // does not hide it.
    virtual void setPrompt(std::string_view text) = 0;

    // Seconds, with sub-second resolution.
    virtual double clock() = 0;
    // Sleeps until the deadline or until new input arrives, whichever is first.
    virtual void waitForInput(double deadline) = 0;

    // The value the generator is reseeded with at the start of a run.
    virtual std::uint64_t runSeed() = 0;
};

// A console that passes every call on to another: the base of one that changes a few.
class ForwardingConsole : public Console {
  public:
    explicit ForwardingConsole(Console& to) : to_(to) {}

    void setScreen(int rows) override { to_.setScreen(rows); }
    void put(int row, int column, std::string_view text, Pen pen) override {
        to_.put(row, column, text, pen);
    }
    void putCell(int row, int column, std::string_view glyph, Pen pen, Occupant what) override {
        to_.putCell(row, column, glyph, pen, what);
    }
    void present() override { to_.present(); }
    Key readKey(std::int32_t tick) override { return to_.readKey(tick); }
    bool escNext() override { return to_.escNext(); }
    void setF1Trap(bool armed) override { to_.setF1Trap(armed); }
    bool takeF1(std::int32_t tick, Boundary at) override { return to_.takeF1(tick, at); }
    void setPrompt(std::string_view text) override { to_.setPrompt(text); }
    double clock() override { return to_.clock(); }
    void waitForInput(double deadline) override { to_.waitForInput(deadline); }
    std::uint64_t runSeed() override { return to_.runSeed(); }

  private:
    Console& to_;
};

}  // namespace selva
