#pragma once

#include <curses.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "model/random.hpp"
#include "term/raw_key.hpp"
#include "term/terminal_size.hpp"

namespace selva::monkey {

// The reads that curses would give a person who hits keys, clicks anywhere and drags the
// window's corner at random, in bursts: the keys of a burst are all waiting when the program
// reads the first, as when typing ahead.
class RandomKeys {
  public:
    explicit RandomKeys(std::uint64_t seed) : random_(seed) {}

    std::uint64_t below(std::uint64_t n) { return random_.next() % n; }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }

    // The next read, or nothing between two bursts.
    std::optional<RawKey> read() {
        if (pending_.empty()) {
            return std::nullopt;
        }
        const RawKey key = pending_.front();
        pending_.pop_front();
        return key;
    }
    bool waiting() const { return !pending_.empty(); }

    // A burst of one key most of the time, a few now and then.
    void burst(bool inRun) {
        const int keys = oneIn(8) ? 2 + static_cast<int>(below(6)) : 1;
        for (int i = 0; i < keys; ++i) {
            inRun ? runKey() : formsKey();
        }
    }

    TerminalSize size() const { return size_; }

  private:
    void character(std::uint32_t code) { pending_.push_back({false, code, std::nullopt}); }
    void function(std::uint32_t code) { pending_.push_back({true, code, std::nullopt}); }

    void formsKey() {
        static constexpr std::array<std::uint32_t, 14> named = {
            KEY_DOWN, KEY_UP,    KEY_LEFT, KEY_RIGHT, KEY_HOME,      KEY_END,   KEY_BTAB,
            KEY_DC,   KEY_ENTER, KEY_F(4), KEY_F(10), KEY_BACKSPACE, KEY_NPAGE, KEY_IC,
        };
        switch (below(20)) {
            case 0:
            case 1:
            case 2:
                character(static_cast<std::uint32_t>(' ' + below(95)));  // printable ASCII
                break;
            case 3:
                character(static_cast<std::uint32_t>('0' + below(10)));
                break;
            case 4:
                character(static_cast<std::uint32_t>(below(32)));  // Ctrl+letter, Tab, Enter, Esc
                break;
            case 5:
                character(below(2) == 0 ? '\t' : '\r');
                break;
            case 6:  // Alt+letter, or Esc on its own
                character(27);
                if (!oneIn(3)) {
                    character(static_cast<std::uint32_t>("pPrRhHgsaodxcbl01"[below(17)]));
                }
                break;
            case 7:
                character(below(3) == 0 ? 0x3B8 : static_cast<std::uint32_t>(0xA0 + below(0x60)));
                break;
            case 8:
                character(static_cast<std::uint32_t>(0x100 + below(0x3000)));  // mostly unmappable
                break;
            case 9:
            case 10:
            case 11:
                function(named[below(named.size())]);
                break;
            case 12:
                function(static_cast<std::uint32_t>(KEY_F(1 + below(12))));
                break;
            case 13:
            case 14:
            case 15:
            case 16:
                click();
                break;
            case 17:
                resize();
                break;
            case 18:
                character(static_cast<std::uint32_t>(below(2) == 0 ? 127 : 8));
                break;
            default:  // an Alt+Down of xterm, or a key code the program has no use for
                function(below(2) == 0 ? 0x20D : static_cast<std::uint32_t>(KEY_MIN + below(300)));
                break;
        }
    }

    void runKey() {
        switch (below(12)) {
            case 0:
                character(27);
                break;
            case 1:
            case 2:
                function(KEY_F(1));
                break;
            case 3:
                character('a');
                break;
            case 4:
                character("pP +-"[below(5)]);
                break;
            case 5:
                resize();
                break;
            case 6:
                click();
                break;
            case 7:  // Alt+key during a run
                character(27);
                character(static_cast<std::uint32_t>(' ' + below(95)));
                break;
            default:
                character(static_cast<std::uint32_t>(' ' + below(95)));
                break;
        }
    }

    // Anywhere on the terminal, sometimes a press without its release or the other way round.
    void click() {
        const int y = static_cast<int>(below(static_cast<std::uint64_t>(size_.rows) + 2));
        const int x = static_cast<int>(below(static_cast<std::uint64_t>(size_.columns) + 2));
        const bool both = !oneIn(6);
        const bool press = both || oneIn(2);
        if (press) {
            pending_.push_back({true, KEY_MOUSE, RawMouse{y, x, true, false}});
        }
        if (both || !press) {
            pending_.push_back({true, KEY_MOUSE, RawMouse{y, x, false, true}});
        }
    }

    // Mostly sizes that show the forms, and the bug-world; now and then too small for either.
    void resize() {
        static constexpr std::array<TerminalSize, 6> sizes = {
            {{80, 25}, {80, 50}, {100, 60}, {132, 43}, {79, 24}, {80, 30}}};
        size_ = sizes[below(sizes.size())];
        function(KEY_RESIZE);
    }

    Xoshiro256 random_;
    std::deque<RawKey> pending_;
    TerminalSize size_{80, 50};
};

}  // namespace selva::monkey
