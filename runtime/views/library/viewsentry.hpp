// The views library's two entries, apart from the constructors that run
// them (dll.cpp), so that what happens to the library's record can be shown
// with any module. The raw entry records the library before any of its
// registrations runs; the ordinary entry, after them, joins the class
// library's chain; each has its counterpart at unload.
#pragma once

#include <platform/afx_module.hpp>

namespace kel::views {

// Records the module as the library "KEL_VIEWS" in the core's list of
// framework libraries, whose fork it then reads. A record that cannot be
// allocated is not made, and the load goes on.
void recordLibrary(HMODULE module);
// Removes the module's record; a module without one changes nothing.
void forgetLibrary(HMODULE module);

// The module joins the class library's chain of extension libraries, through
// which its resources are found. When the class library cannot take it, the
// load has failed and the module's record goes again: false then.
bool joinClassLibrary(HMODULE module, AFX_EXTENSION_MODULE& extension);
void leaveClassLibrary(AFX_EXTENSION_MODULE& extension);

} // namespace kel::views
