#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/colony.hpp"

namespace selva {

// One cell of the bug-world: what the run drew there, and the text colour it drew it in.
struct WorldCell {
    Occupant occupant = Occupant::none;
    std::uint8_t colour = 0;
    friend bool operator==(const WorldCell&, const WorldCell&) = default;
};

// The bug-world's cells as the run last drew them; rows and columns are 1-based, and a cell
// outside the world is dropped.
class WorldCells {
  public:
    const WorldCell& at(int row, int column) const { return cells_[index(row, column)]; }
    void set(int row, int column, WorldCell cell) {
        if (row >= 1 && row <= worldRows && column >= 1 && column <= worldColumns) {
            cells_[index(row, column)] = cell;
        }
    }
    void clear() { cells_.fill({}); }

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * worldColumns + column - 1);
    }

    static constexpr std::size_t count = std::size_t{worldRows} * worldColumns;
    std::array<WorldCell, count> cells_{};
};

}  // namespace selva
