#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/console.hpp"

namespace selva::testing {

// The screen as cells, keys typed ahead, F1 presses at chosen ticks and boundaries, and a
// virtual clock whose tick work takes as long as the test says.
class RecordingConsole final : public Console {
  public:
    struct Cell {
        char code = ' ';
        Pen pen{7, 0};
    };

    std::deque<Key> keys;                               // read one per tick
    std::vector<std::pair<std::int32_t, Boundary>> f1;  // presses, serviced where listed
    double workSeconds = 0;                             // clock advance between ticks' waits
    int rows = 25;
    int screenSwitches = 0;
    int presents = 0;
    std::uint64_t seed = 7;
    bool trapArmed = false;
    std::vector<std::string> prompts;  // each word the run said, in order

    void setScreen(int newRows) override {
        rows = newRows;
        ++screenSwitches;
        cells.clear();
    }
    void put(int row, int column, std::string_view text, Pen pen) override {
        for (char c : text) {
            cells[{row, column++}] = {c, pen};
        }
    }
    void present() override { ++presents; }
    Key readKey(std::int32_t) override {
        if (keys.empty()) {
            return Key::none;
        }
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
    bool escNext() override { return !keys.empty() && keys.front() == Key::esc; }
    void setF1Trap(bool armed) override { trapArmed = armed; }
    bool takeF1(std::int32_t tick, Boundary at) override {
        for (auto it = f1.begin(); it != f1.end(); ++it) {
            if (it->first == tick && it->second == at) {
                f1.erase(it);
                return true;
            }
        }
        return false;
    }
    void setPrompt(std::string_view text) override { prompts.emplace_back(text); }
    double clock() override {
        now += workSeconds;
        return now;
    }
    void waitForInput(double deadline) override {
        if (deadline > now) {
            now = deadline;
        }
    }
    std::uint64_t runSeed() override { return seed; }

    Cell at(int row, int column) const {
        const auto it = cells.find({row, column});
        return it == cells.end() ? Cell{} : it->second;
    }
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length; ++c) {
            out += at(row, c).code;
        }
        return out;
    }

    std::map<std::pair<int, int>, Cell> cells;
    double now = 0;
};

}  // namespace selva::testing
