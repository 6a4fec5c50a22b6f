// The presentation of top-level windows on a display: what the GDI's window
// contexts and cursors tell it. With no display every call returns at once.
#pragma once

#include "object.hpp"

#include <memory>

namespace tw::gdi {

// What was drawn in `area` of the top-level window's surface is shown.
void presentPixels(HWND top, const RECT& area);
// The window's presentation goes; every one goes.
void presentGone(HWND top);
void presentAllGone();
// The cursor shown over the program's windows.
void presentCursor(HCURSOR cursor);

// The top-level window's surface when it has one (windowdc.cpp).
std::shared_ptr<Surface> existingSurface(HWND top);

} // namespace tw::gdi
