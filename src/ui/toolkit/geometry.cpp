/*
 * Turns layout positions into screen cells. controlRect and containerInside call each other
 * outwards through the frames until they reach the form, so a chain of containers must end there.
 */
#include "ui/toolkit/geometry.hpp"

namespace selva {

Rect formRect(const FormTable& form) {
    return {form.top, form.left, form.height, form.width};
}

Rect clientRect(const FormTable& form, bool hasMenu) {
    const int menuRows = hasMenu ? 1 : 0;
    // With top 2, height 10 and a menu, the area starts at row 4 and has 7 rows.
    return {form.top + 1 + menuRows, form.left + 1, form.height - 2 - menuRows, form.width - 2};
}

Rect containerInside(const FormState& form, const std::string& container) {
    const int frame = container.empty() ? -1 : form.find(container);
    // A name that no control has counts as the form itself.
    if (frame < 0) {
        return clientRect(form.table(), form.hasMenu());
    }
    const Rect outer = controlRect(form, frame);
    return {outer.row + 1, outer.column + 1, outer.height - 2, outer.width - 2};
}

Rect controlRect(const FormState& form, int control) {
    const ControlRow& row = *form.controls[static_cast<std::size_t>(control)].row;
    const Rect inside = containerInside(form, row.container);
    return {inside.row + row.row, inside.column + row.column, row.height, row.width};
}

}  // namespace selva
