// The presentation of top-level windows. Headless: nothing is shown.
#include "present.hpp"
#include "surfaces.hpp"

namespace tw::gdi {

void presentPixels(HWND, const RECT&) { }
void presentGone(HWND) { }
void presentAllGone() { }
void presentCursor(HCURSOR) { }
void presentWindow(HWND) { }

} // namespace tw::gdi
