// What the GDI and the window manager share. The GDI sits below the window
// manager and includes nothing of it: what it must know of windows it asks
// through the table below, which the window manager defines
// (user/drawarea.cpp). The window manager paints through what the GDI offers
// here: window contexts with a visible region cut to an update region, copies
// of region objects, the surfaces of top-level windows, and the presentation
// on a display. Those take the GDI's lock, which may in turn take the window
// manager's: call them without the window manager's lock.
#pragma once

#include "region.hpp"

#include <platform/gdi.hpp>

#include <string>
#include <vector>

namespace tw::gdi {

// --- What the window manager answers --------------------------------------------------------------

// Beside the DCX_xxx flags of GetDCEx: the window's styles and class decide
// (WS_CLIPCHILDREN, WS_CLIPSIBLINGS, CS_PARENTDC), as for GetDC.
inline constexpr DWORD kDcxUseStyle = 0x00010000;

// Where a window draws and what of it can be seen, in the pixels of its
// top-level window's surface, whose (0, 0) is the top-left corner of that
// window's rectangle.
struct DrawArea {
    HWND top { nullptr };   // the top-level window whose surface it draws on
    SIZE topSize {};        // that window's size, the surface's
    POINT origin {};        // where the context's (0, 0) lies
    RECT bounds {};         // the window (DCX_WINDOW) or its client area
    Region visible;
};

// What a display shows of a top-level window.
struct ShownWindow {
    RECT rect {};  // on the screen
    bool visible { false };
    std::string title;
    // A pop-up above the others that a window manager must not frame or
    // move: a menu, a drop-down list (WS_POPUP, topmost, a tool window).
    bool transient { false };
};

// The window manager's lock is taken inside each; the GDI may call them with
// its own lock held (the window manager never takes the GDI's lock while it
// holds its own). A constant rather than a slot filled at run time: the
// library runs no code at load, and a context may be asked for before the
// window manager has done anything.
struct WindowManager {
    // False (ERROR_INVALID_WINDOW_HANDLE) unless the window is a live window
    // of this process. A window that cannot be seen has an empty visible
    // region.
    bool (*drawAreaOf)(HWND window, DWORD flags, DrawArea& area);
    // Counts the changes that move windows on their surfaces or change what
    // of them can be seen (placements, showing and hiding, styles, parents,
    // redrawing switched off or on, destruction), so that a context made
    // before one of them follows it.
    unsigned (*layoutGeneration)();
    // False when the window is no live top-level window of this process.
    bool (*shownWindowOf)(HWND window, ShownWindow& shown);
    // The process's top-level windows, the topmost first.
    std::vector<HWND> (*topLevelWindows)();
    HWND (*desktopWindow)();
    BOOL (*isWindow)(HWND window);
    // The system colours, for the brushes that stand for them (COLOR_xxx + 1).
    DWORD (*sysColor)(int index);
    // The display's input: read on a connection of its own to the display
    // `name`, from the X windows handed over, each the presentation of a
    // top-level window, and given to the window system as its input.
    bool (*startDisplayInput)(const char* name);
    void (*stopDisplayInput)();
    void (*watchDisplayInput)(unsigned long xWindow, HWND top);
};
extern const WindowManager kWindowManager;

// --- What the GDI offers ------------------------------------------------------------------

// A window's surface keeps at most this many pixels along each side; what
// lies beyond is not drawn, nor shown on a display.
inline constexpr LONG kLargestSurfaceSide = 4096;

// A context as GetDCEx makes it (`flags` as there, or kDcxUseStyle), its
// visible region further cut to `intersect` and `exclude` when given, in the
// context's device units.
HDC makeWindowContext(HWND window, DWORD flags, const Region* intersect, const Region* exclude);

// The pixels of a region object; false for a handle that names no region.
bool regionOfObject(HRGN region, Region& out);
// Sets a region object's pixels; false for a handle that names no region.
bool setRegionObject(HRGN region, const Region& pixels);

// A top-level window went: its surface and what a display showed of it go.
void windowGone(HWND top);
// Every surface goes (the window system starts again).
void forgetAllWindows();

// The display follows a top-level window's place, size, visibility and title.
void presentWindow(HWND top);

} // namespace tw::gdi
