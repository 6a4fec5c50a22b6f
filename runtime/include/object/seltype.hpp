// How many rows of a multi-column list a user may select, and how: the
// selection mode of the multi-column list mapper, also an observable value.
#pragma once

#include <enumt.hpp>

enum KelSelectionType : int {
    kelSingleSelectType = 0,
    kelMultipleSelectionType = 1,
    // A range with the shift key, single rows added with the control key.
    kelExtendedSelectionType = 2,
};
KEL_DECLARE_ENUM_T(KelSelectionType)
