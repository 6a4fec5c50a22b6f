// The presentation of top-level windows on a display: what the GDI's window
// contexts and cursors tell it. With no display every call returns at once.
#pragma once

#include "object.hpp"

#include <memory>
#include <string>

namespace tw::gdi {

// What was drawn in `area` of the top-level window's surface is shown.
void presentPixels(HWND top, const RECT& area);
// The window's presentation goes; every one goes.
void presentGone(HWND top);
void presentAllGone();
// The cursor shown over the program's windows.
void presentCursor(HCURSOR cursor);

// A cursor in the two colours a display shows it in: rows of bits, the
// leftmost pixel in the lowest bit of each byte, each row whole bytes.
// `shown` where the cursor covers the screen, `dark` where it is black (it is
// white elsewhere): an inverting pixel shows black. No cursor is one pixel
// that shows nothing.
struct CursorMasks {
    int width { 1 };
    int height { 1 };
    int hotX { 0 };
    int hotY { 0 };
    std::string shown;
    std::string dark;
};
CursorMasks cursorMasks(HCURSOR cursor);

// The top-level window's surface when it has one (windowdc.cpp).
std::shared_ptr<Surface> existingSurface(HWND top);

} // namespace tw::gdi
