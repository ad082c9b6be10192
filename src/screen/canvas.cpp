/*
 * Keeps the screen as one row-by-row vector of cells, which index() maps from 1-based positions.
 * Writes through put and set are clipped to the canvas and their colours cut to four bits. The two
 * dump functions read the cells back through at(), and colourLines relies on that cut.
 */
#include "screen/canvas.hpp"

#include "model/cp437.hpp"

namespace selva {

Canvas::Canvas(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * columns)) {}

void Canvas::resize(int rows) {
    rows_ = rows;
    // assign overwrites the old cells as well, where a vector's resize would keep them. References
    // from at() and spans from cells() do not outlive this call.
    cells_.assign(static_cast<std::size_t>(rows) * columns, Cell{});
}

std::size_t Canvas::index(int row, int column) {
    // Row 2, column 1 is index 80. The range is the caller's to keep.
    return static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1);
}

void Canvas::clear() {
    cells_.assign(cells_.size(), Cell{});
}

void Canvas::put(int row, int column, std::string_view text, std::uint8_t fg, std::uint8_t bg) {
    if (row < 1 || row > rows_) {
        return;
    }
    // A PC attribute holds each colour in four bits.
    const Cell pen{' ', static_cast<std::uint8_t>(fg & 0x0F), static_cast<std::uint8_t>(bg & 0x0F)};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counted in long long so that a column near the int limit cannot overflow. Text that
        // starts left of the screen keeps its place: "abcd" at column -1 shows "cd" from column 1.
        const long long c = column + static_cast<long long>(i);
        if (c < 1) {
            continue;
        }
        if (c > columns) {
            break;
        }
        Cell& cell = cells_[index(row, static_cast<int>(c))];
        cell = pen;
        cell.code = static_cast<std::uint8_t>(text[i]);
    }
}

const Cell& Canvas::at(int row, int column) const {
    // No clipping here, unlike put and set: row must be 1 to rows() and column 1 to 80.
    return cells_[index(row, column)];
}

void Canvas::set(int row, int column, Cell cell) {
    if (row < 1 || row > rows_ || column < 1 || column > columns) {
        return;
    }
    cell.fg &= 0x0F;
    cell.bg &= 0x0F;
    cells_[index(row, column)] = cell;
}

std::vector<std::string> textLines(const Canvas& canvas) {
    std::vector<std::string> lines;
    for (int row = 1; row <= canvas.rows(); ++row) {
        std::string line;
        for (int column = 1; column <= Canvas::columns; ++column) {
            cp437::appendUtf8(line, cp437::toUnicode(canvas.at(row, column).code));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> colourLines(const Canvas& canvas) {
    constexpr std::string_view hex = "0123456789abcdef";
    std::vector<std::string> lines;
    for (int row = 1; row <= canvas.rows(); ++row) {
        std::string line;
        for (int column = 1; column <= Canvas::columns; ++column) {
            const Cell& cell = canvas.at(row, column);
            // A colour indexes the 16 digits directly, so it must stay within 0 to 15.
            line += hex[cell.fg];
            line += hex[cell.bg];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace selva
