// What the window manager takes from the dialogs area above it: the message
// box drawn as a window of its own. The dialogs define the table
// (dialogs/dialogwindow.cpp), as the controls define theirs
// (syscontrols.hpp): a constant, since the library runs no code at load.
#pragma once

#include <platform/types.hpp>

namespace tw::user {

struct DrawnBoxes {
    // Whether boxes are drawn: on a display, or when a test asks.
    bool (*drawn)();
    // The answer the user gives in the box: one of `buttons`, the default
    // one focused at first.
    int (*messageBox)(HWND owner, const char* text, const char* caption, const int* buttons, int count,
                      int defaultAnswer);
};
extern const DrawnBoxes kDrawnBoxes;

} // namespace tw::user
