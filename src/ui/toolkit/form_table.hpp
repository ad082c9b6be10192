#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace selva {

enum class ControlKind : std::uint8_t {
    label,
    frame,
    textBox,
    button,
    checkBox,
    comboBox,
    listBox,  // a combo box whose list is always open, as tall as its row says
    menuItem,
    chart,
};

// Flags of a control row, or-ed together.
enum ControlFlag : unsigned {
    bordered = 1u << 0,       // a label drawn inside a single-line box
    defaultButton = 1u << 1,  // Enter presses it wherever the focus is
    cancelButton = 1u << 2,   // Esc presses it
    sorted = 1u << 3,         // a combo box keeps its items in alphabetical order
};

// One row of a form's layout. The container is the form ("") or a frame; for a menu item, the
// menu bar ("") or the item whose menu holds it. Rows and columns count from 0 inside the
// container's border. Tab order 0 means the control takes no focus.
struct ControlRow {
    ControlKind kind = ControlKind::label;
    std::string name;
    int index = 0;
    std::string container;
    int row = 0;
    int column = 0;
    int height = 1;
    int width = 1;
    int tabOrder = 0;
    std::uint8_t bg = 7;
    std::uint8_t fg = 0;
    std::string caption;  // code page 437; a menu item's "&Text\tCtrl+X"
    unsigned flags = 0;
};

struct FormTable {
    std::string name;
    std::string caption;
    int top = 0;  // outer corner on the 80 x 25 screen, from 0
    int left = 0;
    int height = 3;
    int width = 3;
    int borderStyle = 1;  // 1 single line, 2 double line
    std::uint8_t bg = 7;
    std::uint8_t fg = 0;
    bool controlBox = true;
    std::vector<ControlRow> controls;
};

class Ui;

enum class Trigger : std::uint8_t { load, click };

using Procedure = std::function<void(Ui&)>;

// An event procedure bound to a control (or to the form, by the form's name) and an event. A
// combo box's Click comes when its choice changes.
struct Binding {
    std::string control;
    Trigger trigger = Trigger::click;
    Procedure run;
};

struct FormDefinition {
    FormTable table;
    std::vector<Binding> bindings;
};

}  // namespace selva
