// What the window manager and the standard controls share. The controls sit
// above the window manager and include what they need of it; the window
// manager includes nothing of them. What it takes from them (their classes,
// and the window's own scroll bars, which the frame draws and the default
// procedure tracks) it takes through the table below, which the controls
// define (controls/common.cpp). A constant rather than a slot filled at run
// time: the library runs no code at load, and a window of the class "Button"
// may be made before any code of the controls has run.
#pragma once

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <span>

namespace tw::user {

struct Controls {
    // The system's control classes. At the first look at the class list the
    // window manager registers them over its own stand-ins, which answer
    // with DefWindowProc.
    std::span<const WNDCLASSEX> (*classes)();
    // A window's own bar (WS_HSCROLL, WS_VSCROLL) drawn on a context of the
    // whole window, `rect` in window coordinates; false when no call has set
    // the bar up yet, and the frame draws its empty bar.
    bool (*drawWindowScrollBar)(HWND window, HDC dc, const RECT& rect, bool vertical);
    // The tracking loop of a window's bar, for the default SC_HSCROLL and
    // SC_VSCROLL; the point is where the button went down, on the screen.
    void (*trackWindowScrollBar)(HWND window, bool vertical, POINT screen);
};
extern const Controls kControls;

// The default answer to WM_CTLCOLOR* (DefWindowProc's, and a control's when
// its parent gives none): the text and background colours set on the
// context and the brush of the background's system colour.
HBRUSH defaultControlColour(UINT message, HDC dc);

} // namespace tw::user
