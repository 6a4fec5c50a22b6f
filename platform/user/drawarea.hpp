// What the window manager tells the drawing layer: where a window draws and
// what of it can be seen, and what a top-level window shows on a display.
// Everything is in the pixels of the top-level window's surface, whose (0, 0)
// is the top-left corner of that window's rectangle. The window manager's lock
// is taken inside; the GDI may call these with its own lock held (the window
// manager never takes the GDI's lock while it holds its own).
#pragma once

#include "../gdi/region.hpp"

#include <platform/gdi.hpp>

#include <string>

namespace tw::user {

// Beside the DCX_xxx flags of GetDCEx: the window's styles and class decide
// (WS_CLIPCHILDREN, WS_CLIPSIBLINGS, CS_PARENTDC), as for GetDC.
inline constexpr DWORD kDcxUseStyle = 0x00010000;

struct DrawArea {
    HWND top { nullptr };   // the top-level window whose surface it draws on
    SIZE topSize {};        // that window's size, the surface's
    POINT origin {};        // where the context's (0, 0) lies
    RECT bounds {};         // the window (DCX_WINDOW) or its client area
    tw::gdi::Region visible;
};

// False (ERROR_INVALID_WINDOW_HANDLE) unless the window is a live window of
// this process. A window that cannot be seen has an empty visible region.
bool drawAreaOf(HWND window, DWORD flags, DrawArea& area);

// Counts the changes that move windows on their surfaces or change what of
// them can be seen (placements, showing and hiding, styles, parents,
// redrawing switched off or on, destruction), so that a context made before
// one of them follows it.
unsigned layoutGeneration();

// What a display shows of a top-level window.
struct ShownWindow {
    RECT rect {};  // on the screen
    bool visible { false };
    std::string title;
    // A pop-up above the others that a window manager must not frame or
    // move: a menu, a drop-down list (WS_POPUP, topmost, a tool window).
    bool transient { false };
};
// False when the window is no live top-level window of this process.
bool shownWindowOf(HWND window, ShownWindow& shown);

} // namespace tw::user
