#pragma once
// The main window's actions in one table: name, menu, text, key, toolbar place, when it can be
// used and the work it does. The window builds its menus, toolbar, keys and handlers from it, so
// an action's name is written once.

#include "app/HoofdRegels.h"

#include <QStyle>

#include <span>

namespace vaxito {

class TBTWHoofdForm;

struct HoofdActie {
    const char* naam;
    const char* menu;  // the menu's caption; nullptr: outside the menus (a key only)
    const char* tekst; // UTF-8; nullptr: the framework's own action
    const char* toets; // portable text, keys separated by "; " ("Ctrl+P; Ctrl+Shift+F12")
    bool zichtbaar;
    ActieRegel regel;
    // The work; nullptr: not part of this program, present and disabled.
    void (TBTWHoofdForm::*werk)();
    bool scheiding = false; // a separator before it in its menu
    int werkbalk = 0;       // its place on the toolbar: group * 10 + place; 0: not there
    QStyle::StandardPixmap icoon = QStyle::SP_CustomBase; // SP_CustomBase: no icon
    bool veld = false; // acts on the focused text field, which keeps its own keys
};

std::span<const HoofdActie> HoofdActies();

} // namespace vaxito
