// The input records that the window procedures fill from window messages
// and hand to views and to the mouse command tracking the mouse: a mouse
// event with its kind, and a key. Plain records; the view they name is not
// held.
#pragma once

#include <color.hpp>

class KelView;

enum KelMouseEventKind : long {
    kelMouseMove = 0,
    kelMouseDown = 1,
    kelMouseUp = 2,
    kelMouseDoubleClick = 3,
};

struct KelMouseInfo {
    // In the coordinates of the view that receives the event.
    KelPoint fPoint;
    KelView* fView { nullptr };
    KelMouseEventKind fKind { kelMouseMove };
    // The MK_ bits of the message.
    unsigned long fState { 0 };
};

struct KelKeyInfo {
    // WM_KEYDOWN or WM_CHAR.
    unsigned long fMessage { 0 };
    // The virtual key or the character.
    unsigned short fKey { 0 };
    unsigned short fRepeat { 0 };
    unsigned long fFlags { 0 };
};
