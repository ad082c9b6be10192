#pragma once

#include <vector>

#include "screen/canvas.hpp"
#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"
#include "ui/toolkit/geometry.hpp"
#include "ui/toolkit/menu_text.hpp"
#include "ui/toolkit/paint.hpp"

namespace selva {

// The menu bar while it has the keys: a highlighted title and, when open, its drop-down menu.
struct MenuState {
    int title = 0;  // position among the titles
    bool open = false;
    int entry = 0;  // position in the open menu
};

std::vector<int> menuTitles(const FormState& form);
std::vector<int> menuEntries(const FormState& form, int title);

Rect titleRect(const FormState& form, int title);
Rect dropRect(const FormState& form, int title);

// What a key or a click on an active menu bar did: it may have chosen a menu item.
struct MenuOutcome {
    bool close = false;
    int chosen = -1;  // control index of the chosen item
};

MenuOutcome menuKey(const FormState& form, MenuState& menu, const KeyPress& key);
MenuOutcome menuClick(const FormState& form, MenuState& menu, int row, int column);

// The title whose access letter this is (Alt+letter), -1 for none.
int titleFor(const FormState& form, char letter);
// The item whose Ctrl shortcut this key is, -1 for none.
int shortcutItem(const FormState& form, const KeyPress& key);

// A caption's access letter over the caption, lit as in the menus, when it is one of the first
// width cells.
void markAccess(Canvas& canvas, int row, int column, const MenuText& text, int width,
                Colours colours);

// The bar row of a form with a menu, its title lit while the bar has the keys.
void drawMenuBar(Canvas& canvas, const FormState& form, const MenuState* active);
// The open menu, over every window.
void drawMenuDrop(Canvas& canvas, const FormState& form, const MenuState& menu);

}  // namespace selva
