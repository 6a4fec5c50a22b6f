// Resources of modules. Every module built by the project carries its resources
// (binary tables, message tables, string tables, bitmaps, icons, version
// information) as data compiled from its resource scripts by twrc; the code that
// twrc generates registers them here under the module's handle when the module
// loads and takes them away when it unloads. Look-ups answer what the module's
// scripts listed, in their order.
#pragma once

#include <platform/types.hpp>

// Standard resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

// Names and types are integers (MAKEINTRESOURCE) or texts; texts compare
// without regard to case, and a text "#123" stands for the integer 123. A null
// module is the program. A module's resources are not found through the handle
// of another module.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
#define FindResource FindResourceA

// The resource's size in bytes; 0 for a handle that names no live resource.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The data lies in the module itself: loading copies nothing, locking answers
// the address of the first byte, and freeing has nothing to do (it answers
// FALSE, as the original does for resources of loaded modules).
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);

// Calls `callback` for every resource of the type, in the order in which the
// module's scripts list them; a text name is passed upper-cased, an integer one
// as MAKEINTRESOURCE. A callback answering FALSE stops the walk. Answers FALSE
// when the module has no resource of the type or the callback stopped it.
typedef BOOL (*ENUMRESNAMEPROCA)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
#define ENUMRESNAMEPROC ENUMRESNAMEPROCA
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param);
#define EnumResourceNames EnumResourceNamesA

// Copies string `id` of the module's string tables (held, as on the original,
// in RT_STRING blocks named id / 16 + 1 of 16 counted wide strings each) into
// `buffer` in the 8-bit code page, cut to size - 1 characters and terminated.
// Answers the number of characters copied; 0 for a missing or empty string and
// when there is no room (size < 1).
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
#define LoadString LoadStringA

// ---------------------------------------------------------------------------
// Registration, used by the sources that twrc generates.

// One resource of a compiled script. A null `typeName` means the integer type
// `typeId`, a null `name` the integer name `nameId`; texts are upper case.
struct TwResourceEntry {
    const char* typeName;
    WORD typeId;
    const char* name;
    WORD nameId;
    const BYTE* data;
    DWORD size;
};

// Initialisation priorities of a module's load: its resources are registered
// first, so that everything after them, the module's entry point included, can
// read them (see afx_module.hpp for the others).
#define TW_PRIORITY_RESOURCES 1000

// Registers a script's resources under the module that holds `entries`. Several
// scripts may be linked into one module: their resources join in registration
// order, and when two name the same resource the first registered is found.
void twRegisterResources(const TwResourceEntry* entries, DWORD count);
// Takes away what the call with the same `entries` registered.
void twUnregisterResources(const TwResourceEntry* entries);
