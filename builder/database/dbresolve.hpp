// The legacy type resolution the project runs from the Database menu and
// when its database becomes a legacy one: a desk of its own lists each type
// of the data source with the builder type chosen for it, and on OK the
// choices become the project's "Legacy Types".
#pragma once

#include <hookslot.hpp>

class KelDBManager;
class KelProject;

void kelResolveLegacyTypes(KelProject& project);

// The desk's "Type Resolution" dialog, answering its end reason; tests
// answer for it.
extern KelHookSlot<int (*)(KelDBManager& desk)> kelTypeResolutionDialogFunc;
