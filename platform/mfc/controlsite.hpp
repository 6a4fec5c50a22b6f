// What the window object needs of the control containment (olectl.cpp).
#pragma once

class CWnd;

// A window object goes: the control it stands for is closed, and the
// controls of its container go with the container.
void twLetGoOfControls(CWnd& wnd);
