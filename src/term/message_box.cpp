/*
 * Draws a six-row box over the middle of a canvas, from its title bar down to its bottom line. The
 * text is neither wrapped nor cut: on 80 columns it may have at most 72 characters.
 */
#include "term/message_box.hpp"

#include <string>

namespace selva {

namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t blue = 1;
constexpr std::uint8_t white = 7;
constexpr std::uint8_t brightWhite = 15;

constexpr char vertical = '\xB3';
constexpr char horizontal = '\xC4';
constexpr char bottomLeft = '\xC0';
constexpr char bottomRight = '\xD9';

constexpr std::string_view button = " OK ";
constexpr int margin = 3;

}  // namespace

void drawMessageBox(Canvas& canvas, std::string_view text) {
    const int inner = static_cast<int>(text.size()) + 2 * margin;
    const int width = inner + 2;
    const int height = 6;
    // Canvas places count from 1. On 80 x 25, a text of 20 gives inner 26, width 28, left 27 and
    // top 10, so the box covers rows 10 to 15, with the text on 12 and the button on 14.
    const int left = (Canvas::columns - width) / 2 + 1;
    const int top = (canvas.rows() - height) / 2 + 1;

    canvas.put(top, left, std::string(static_cast<std::size_t>(width), ' '), brightWhite, blue);
    const std::string blankRow =
        vertical + std::string(static_cast<std::size_t>(inner), ' ') + vertical;
    for (int row = top + 1; row < top + height - 1; ++row) {
        canvas.put(row, left, blankRow, black, white);
    }
    canvas.put(top + 2, left + 1 + margin, text, black, white);
    const int buttonColumn = left + 1 + (inner - static_cast<int>(button.size())) / 2;
    canvas.put(top + 4, buttonColumn, button, brightWhite, blue);
    canvas.put(top + height - 1, left,
               bottomLeft + std::string(static_cast<std::size_t>(inner), horizontal) + bottomRight,
               black, white);
}

}  // namespace selva
