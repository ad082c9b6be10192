#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selva {

// One character cell of a PC text screen: a code page 437 code in PC colours 0 to 15.
struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A virtual text screen of 80 columns, always complete in memory; rows and columns are 1-based.
class Canvas {
  public:
    static constexpr int columns = 80;
    // The two screens: the forms' and the run's bug-world with its status line.
    static constexpr int formsRows = 25;
    static constexpr int runRows = 50;

    explicit Canvas(int rows = formsRows);

    int rows() const { return rows_; }
    // Blanks every cell, so a new screen size starts clean.
    void resize(int rows);
    void clear();
    // Writes code page 437 text; whatever falls outside the canvas is dropped.
    void put(int row, int column, std::string_view text, std::uint8_t fg, std::uint8_t bg);
    const Cell& at(int row, int column) const;
    // One cell as it stands; a cell outside the canvas is dropped.
    void set(int row, int column, Cell cell);
    // Every cell, row by row.
    std::span<const Cell> cells() const { return cells_; }

    friend bool operator==(const Canvas&, const Canvas&) = default;

  private:
    // Where a cell (1-based) stands in cells_.
    static std::size_t index(int row, int column);

    int rows_;
    std::vector<Cell> cells_;
};

// Each row as UTF-8 text, all 80 cells.
std::vector<std::string> textLines(const Canvas& canvas);
// Each row as two hex digits a cell, text colour then background: "f4" is 15 on 4.
std::vector<std::string> colourLines(const Canvas& canvas);

}  // namespace selva
