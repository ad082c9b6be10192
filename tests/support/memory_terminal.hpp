#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva::testing {

// A terminal in memory: scripted keys and clicks, every presented screen kept. When the script
// runs out it reports the end of input, so a test never waits for ever.
class MemoryTerminal final : public Terminal {
  public:
    std::deque<Event> events;
    std::vector<Canvas> screens;
    std::vector<std::optional<CursorAt>> cursors;
    int beeps = 0;

    void present(const Canvas& screen, std::optional<CursorAt> cursor) override {
        screens.push_back(screen);
        cursors.push_back(cursor);
    }
    Event nextEvent() override {
        if (events.empty()) {
            return {Event::Kind::quit};
        }
        const Event event = events.front();
        events.pop_front();
        return event;
    }
    // What each look of a watching procedure finds, in turn, apart from the keys it waits
    // for; nothing once these run out.
    std::deque<std::optional<Event>> watched;
    std::optional<Event> pollEvent(int) override {
        if (watched.empty()) {
            return std::nullopt;
        }
        const std::optional<Event> event = watched.front();
        watched.pop_front();
        return event;
    }
    void beep() override { ++beeps; }

    MemoryTerminal& key(KeyPress::Code code, std::uint8_t ch = 0) {
        events.push_back({Event::Kind::key, {code, ch}});
        return *this;
    }
    MemoryTerminal& type(std::string_view text) {
        for (char c : text) {
            key(KeyPress::Code::character, static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    MemoryTerminal& ctrl(char letter) { return key(KeyPress::Code::ctrl, letter); }
    MemoryTerminal& alt(char letter) { return key(KeyPress::Code::alt, letter); }
    MemoryTerminal& fkey(int n) { return key(KeyPress::Code::function, n); }
    // A press and its release at a 0-based screen cell.
    MemoryTerminal& click(int row, int column) {
        events.push_back({Event::Kind::mouse, {}, {row, column, false}});
        events.push_back({Event::Kind::mouse, {}, {row, column, true}});
        return *this;
    }

    const Canvas& last() const { return screens.back(); }

    // The text of a rectangle of a screen (0-based; the last one unless told), one UTF-8 line a
    // row.
    std::vector<std::string> region(int row, int column, int height, int width,
                                    int screen = -1) const {
        std::vector<std::string> lines;
        const std::vector<std::string> all = textLines(at(screen));
        for (int r = row; r < row + height; ++r) {
            lines.push_back(cut(all[static_cast<std::size_t>(r)], column, width));
        }
        return lines;
    }
    // The colours of a rectangle, two hex digits a cell: text colour, then background.
    std::vector<std::string> colourRegion(int row, int column, int height, int width,
                                          int screen = -1) const {
        std::vector<std::string> lines;
        const std::vector<std::string> all = colourLines(at(screen));
        for (int r = row; r < row + height; ++r) {
            lines.push_back(all[static_cast<std::size_t>(r)].substr(
                static_cast<std::size_t>(2 * column), static_cast<std::size_t>(2 * width)));
        }
        return lines;
    }

  private:
    const Canvas& at(int screen) const {
        return screen < 0 ? last() : screens.at(static_cast<std::size_t>(screen));
    }
    // Cuts by cells, not bytes: a cell may be several bytes of UTF-8.
    static std::string cut(const std::string& line, int column, int width) {
        std::string out;
        int cell = 0;
        for (std::size_t i = 0; i < line.size();) {
            std::size_t length = 1;
            const auto lead = static_cast<unsigned char>(line[i]);
            if (lead >= 0xF0) {
                length = 4;
            } else if (lead >= 0xE0) {
                length = 3;
            } else if (lead >= 0xC0) {
                length = 2;
            }
            if (cell >= column && cell < column + width) {
                out += line.substr(i, length);
            }
            i += length;
            ++cell;
        }
        return out;
    }
};

}  // namespace selva::testing
