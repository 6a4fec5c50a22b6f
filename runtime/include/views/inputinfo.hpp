// The input records that the window procedures fill from window messages
// and hand to views and to the mouse command that tracks the mouse: a mouse
// event, a key, the mouse entering or leaving a view, and the kinds they
// carry. Plain records; the view they name is not held.
#pragma once

#include <color.hpp>

class KelView;

enum KelMouseEventKind : long {
    kelMouseMove = 0,
    kelMouseDown = 1,
    kelMouseUp = 2,
    kelMouseDoubleClick = 3,
};

// The button of a mouse message: 0 for a move, 1 left, 2 middle, 3 right.
enum KelMouseButton : long {
    kelNoButton = 0,
    kelLeftButton = 1,
    kelMiddleButton = 2,
    kelRightButton = 3,
};

// The button and key bits of a mouse message's wParam, as fIsDownState
// keeps them.
enum KelMouseDownState : unsigned long {
    kelLeftDown = 0x0001,
    kelRightDown = 0x0002,
    kelShiftDown = 0x0004,
    kelControlDown = 0x0008,
    kelMiddleDown = 0x0010,
};

struct KelMouseInfo {
    KelPoint fPoint;
    KelView* fView { nullptr };
    KelMouseEventKind fKind { kelMouseMove };
    unsigned long fState { 0 };
    KelMouseButton fButton { kelNoButton };
    // The point on the screen, for a button press.
    KelPoint fScreenPoint;
};

struct KelKeyInfo {
    // WM_KEYDOWN, WM_KEYUP or WM_CHAR.
    unsigned long fMessage { 0 };
    // The virtual key or the character.
    unsigned short fKey { 0 };
    unsigned short fRepeat { 0 };
    unsigned long fFlags { 0 };
};

enum KelNotifyKind : long {
    kelMouseEntered = 0,
    kelMouseLeft = 1,
    // The window lost the mouse capture.
    kelCaptureLost = 2,
    // From the shell: the button is now its default button, or no longer.
    kelBecameDefaultButton = 4,
    kelLostDefaultButton = 5,
};

struct KelNotifyInfo {
    KelNotifyKind fKind { kelMouseEntered };
    KelPoint fPoint;
};

enum KelFocusType : int {
    kelFocusGained = 0,
    kelFocusLost = 1,
};

