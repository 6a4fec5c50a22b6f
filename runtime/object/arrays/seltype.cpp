// The selection mode as a registered enumeration.
#include <objectregister.hpp>
#include <seltype.hpp>

KEL_IMPLEMENT_ENUM_T(KelSelectionType, "KelSelectionType", KEL_OBJECT)
