/*
 * Shows the forms through the shared curses output and turns keyboard reads into events. present
 * stores the screen and its cursor, so that show can redraw them after a resize without the
 * caller. Both event calls go through awaitEvent, which alternates between readEvent and sleeping.
 * The crop that show settles on also tells readEvent where a mouse report falls on the full
 * screen.
 */
#include "term/forms_terminal.hpp"

#include <curses.h>

#include <chrono>

#include "process/termination.hpp"
#include "term/mouse_click.hpp"
#include "term/session.hpp"
#include "term/signals.hpp"

namespace selva {

namespace {

// Terminals give Alt+Down a code of their own, which curses numbers when it reads the terminfo.
std::optional<std::uint32_t> altDownCode() {
    const char* sequence = terminfoString("kDN3");
    if (sequence == nullptr) {
        return std::nullopt;
    }
    // key_defined gives 0 for a string bound to no key and -1 for one that conflicts with longer
    // bound strings; neither is a usable code.
    const int code = key_defined(sequence);
    if (code <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(code);
}

}  // namespace

FormsTerminal::FormsTerminal(Tty& tty)
    : tty_(tty), decoder_(altDownCode()), shown_(formsSize.rows) {}

void FormsTerminal::present(const Canvas& screen, std::optional<CursorAt> cursor) {
    tty_.keyboard().setMouse(true);
    shown_ = screen;
    cursor_ = cursor;
    show();
}

void FormsTerminal::show() {
    CursesOutput& output = tty_.output();
    const TerminalSize have = output.size();
    // A new height puts the window back at its usual start; at the same height it stays where the
    // last call left it.
    if (have.rows != cropFor_) {
        cropFor_ = have.rows;
        cropFirst_ = usualCropFirst(formsSize.rows, have.rows);
    }
    const std::optional<RowSpan> used = rowsInUse(shown_);
    crop_ = cropRows(used, formsSize.rows, have.rows, cropFirst_);
    if (!crop_ || have.columns < formsSize.columns) {
        crop_.reset();
        output.presentTooSmall({formsSize.columns, formsRowsNeeded(used)});
        return;
    }
    cropFirst_ = crop_->first;
    if (crop_->count() == formsSize.rows) {
        output.present(shown_, cursor_);
        return;
    }
    std::optional<CursorAt> cursor = cursor_;
    if (cursor) {
        // With rows from 3 on shown, a cursor at row 10 moves to row 8. One above the window turns
        // negative, and the output hides it.
        cursor->row -= crop_->first - 1;
    }
    output.present(canvasRows(shown_, *crop_), cursor);
}

Event FormsTerminal::nextEvent() {
    // Dereferencing is sound because awaitEvent returns nothing only for a time limit of 0 or
    // more.
    return *awaitEvent(-1);
}

std::optional<Event> FormsTerminal::pollEvent(int milliseconds) {
    return awaitEvent(milliseconds);
}

std::optional<Event> FormsTerminal::awaitEvent(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    tty_.keyboard().setMouse(true);
    while (!ended_) {
        // Taken before the termination check, with its mask passed to the wait, so that a signal
        // arriving between the two still ends the sleep.
        const signals::Hold hold;
        if (termination::pending() != 0) {
            ended_ = true;
            break;
        }
        // Reading comes before the deadline check, so a poll of 0 milliseconds still returns an
        // event already waiting.
        if (const std::optional<Event> event = readEvent()) {
            return event;
        }
        int wait = -1;
        if (milliseconds >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) {
                return std::nullopt;
            }
            wait = static_cast<int>(left);
        }
        if (tty_.keyboard().wait(wait, &hold.waitMask()) == Wait::ended) {
            ended_ = true;
        }
    }
    return Event{Event::Kind::quit, {}, {}};
}

std::optional<Event> FormsTerminal::readEvent() {
    const FormsKeyDecoder::Read read = [this] { return tty_.keyboard().read(); };
    while (const std::optional<FormsInput> input =
               decoder_.next(read, FormsKeyDecoder::Clock::now())) {
        switch (input->kind) {
            case FormsInput::Kind::key:
                return Event{Event::Kind::key, input->key, {}};
            case FormsInput::Kind::resize:
                // Invalidating must come before show, which would otherwise compare against cells
                // the resize may have disturbed.
                tty_.output().invalidate();
                show();
                return Event{Event::Kind::resize, {}, {}};
            case FormsInput::Kind::mouse:
                // With no screen on display a click has nothing to land on and is dropped.
                if (!crop_) {
                    break;
                }
                if (const std::optional<MouseClick> click =
                        clickOn({formsSize.columns, crop_->count()}, tty_.output().size(),
                                input->mouse, crop_->first - 1)) {
                    return Event{Event::Kind::mouse, {}, *click};
                }
                break;
            case FormsInput::Kind::undecoded:
                beep();
                // This leaves only the switch; the loop reads on until an event comes or no input
                // is waiting.
                break;
            case FormsInput::Kind::ignored:
                break;
        }
    }
    return std::nullopt;
}

void FormsTerminal::beep() {
    ::beep();
}

}  // namespace selva
