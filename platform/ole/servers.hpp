// Classes and type libraries the registry store names: the modules of
// in-process servers found under HKEY_CLASSES_ROOT, consulted when the
// process's own registries do not know the class or library.
#pragma once

#include <platform/oleobjects.hpp>

#include <string>
#include <string_view>

namespace tw::ole {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", as the store's keys name it.
std::string registryForm(REFGUID guid);

// A program id as the store may name it: 1 to 39 letters, digits, '.' and
// '_', not starting with a digit.
bool isProgramId(std::u16string_view text);

// What the server module the store names for the class answers
// (REGDB_E_CLASSNOTREG, CO_E_DLLNOTFOUND, CO_E_ERRORINDLL as for
// CoGetClassObject).
HRESULT storedClassObject(REFCLSID clsid, REFIID iid, void** object);

// The description that the module the store names for the library gives:
// TYPE_E_LIBNOTREGISTERED or TYPE_E_CANTLOADLIBRARY as for LoadRegTypeLib.
// It is not yet checked for completeness.
HRESULT storedTypeLib(REFGUID libid, WORD major, WORD minor, const TWTYPELIBDESC** description);

} // namespace tw::ole
