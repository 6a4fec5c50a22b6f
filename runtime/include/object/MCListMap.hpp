// The header that class tables name for the selection kinds ("Header File"
// MCListMap), which generated code includes by that name; the enumeration
// is declared in seltype.hpp.
#pragma once

#include <seltype.hpp>
