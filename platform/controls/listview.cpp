#include "control.hpp"
namespace tw::controls {
LRESULT CALLBACK listViewProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
}
