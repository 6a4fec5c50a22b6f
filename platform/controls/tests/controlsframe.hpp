// One frame window with every standard and common control in it, in set
// states: the golden pictures of the controls together, and what the
// display tests show on a real X server.
#pragma once

#include <platform/types.hpp>

// Identifiers of the frame's controls that the display test clicks.
inline constexpr int kFrameButton = 101;
inline constexpr int kFrameEdit = 102;

// A visible top-level frame at (x, y), caption and menu row included, of
// the window class `className` (the caller's, so that it sees the controls'
// notifications).
HWND makeControlsFrame(const char* className, int x, int y);
