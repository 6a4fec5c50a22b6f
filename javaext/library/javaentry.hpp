// The Java extension's two entries, apart from the constructors that run
// them (dll.cpp), so that what happens to the library's record and classes
// can be shown with any module. The raw entry records the library before
// any of its registrations runs; the ordinary entry, after them, joins the
// class library's chain; each has its counterpart at unload.
#pragma once

#include <platform/afx_module.hpp>

namespace kel::java {

// Records the module as the library "JAVABLD" in the core's list of
// framework libraries, through which the core finds its resource fork. A
// record that cannot be allocated is not made, and the load goes on: the
// classes then register, but no class table is merged.
void recordLibrary(HMODULE module);
// Removes the module's record; a module without one changes nothing.
void forgetLibrary(HMODULE module);
// Takes every class that the module registered under "JAVABLD" out of the
// registry, where the registry still holds that class's registration.
void withdrawClasses(HMODULE module);

using ExtensionInit = BOOL (*)(AFX_EXTENSION_MODULE& extension, HMODULE module);

// The module joins the class library's chain of extension libraries, through
// which its resources are found. When the class library cannot take it, the
// load has failed: the module's record goes again, and so do its classes,
// so that nothing names a library that failed. False then.
bool joinClassLibrary(HMODULE module, AFX_EXTENSION_MODULE& extension, ExtensionInit init = &AfxInitExtensionModule);
void leaveClassLibrary(AFX_EXTENSION_MODULE& extension);

} // namespace kel::java
