// The classes not answered yet keep the default procedure.
#include "control.hpp"

namespace tw::controls {

LRESULT CALLBACK comboBoxProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

} // namespace tw::controls
