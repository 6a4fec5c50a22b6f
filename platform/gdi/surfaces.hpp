// What the GDI offers the window manager's painting: window contexts with a
// visible region cut to an update region, copies of region objects, the
// surfaces of top-level windows, and the presentation on a display. These
// take the GDI's lock, which may in turn take the window manager's: call them
// without the window manager's lock.
#pragma once

#include "region.hpp"

#include <platform/gdi.hpp>

namespace tw::gdi {

// A window's surface keeps at most this many pixels along each side; what
// lies beyond is not drawn, nor shown on a display.
inline constexpr LONG kLargestSurfaceSide = 4096;

// A context as GetDCEx makes it (`flags` as there, or tw::user::kDcxUseStyle),
// its visible region further cut to `intersect` and `exclude` when given, in
// the context's device units.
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
