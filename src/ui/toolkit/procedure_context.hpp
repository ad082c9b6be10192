#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/toolkit/desktop.hpp"

namespace selva {

// Names a control; every use finds it again, loading its form if that is not loaded.
class ControlRef {
  public:
    ControlRef(Desktop& desktop, std::string form, std::string name);

    // A caption, a text box's text, or a combo box's selected item.
    std::string text() const;
    // On a combo box, selects the item with that text (or nothing).
    void setText(std::string text);
    int value() const;  // a check box: 0 or 1
    void setValue(int value);
    // Whether the control changed, by the user or a procedure, since its form's Load event.
    bool edited() const;
    void setFocus();

    void setChart(Chart chart);

    void addItem(std::string item);
    int itemCount() const;
    std::string item(int k) const;  // 0 = top
    void select(int k);
    int selectedIndex() const;
    std::string selectedText() const;

  private:
    ControlState& state() const;
    Desktop* desktop_;
    std::string form_;
    std::string name_;
};

// What an event procedure works with: its own form by default, any other by name.
class Ui {
  public:
    Ui(Desktop& desktop, std::string form);

    Desktop& desktop() { return *desktop_; }

    ControlRef control(std::string_view name);
    ControlRef control(std::string_view form, std::string_view name);
    void show(std::string_view form, ShowMode mode = ShowMode::modeless);
    void hide();
    void hide(std::string_view form);
    void unload();
    void unload(std::string_view form);
    void messageBox(std::string_view text, std::string_view title = "");
    void beep();
    // Shows the screen and waits at most that long for a key that no form sees (Desktop::watch).
    std::optional<KeyPress> watch(int milliseconds);
    void quit();
    bool quitting() const;

  private:
    Desktop* desktop_;
    std::string form_;
};

}  // namespace selva
