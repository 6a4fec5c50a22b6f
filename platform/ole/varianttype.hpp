// What the VARIANT functions of this layer accept as a value's type: scalars,
// strings and interfaces, by value or by reference. Arrays and records are not
// supported.
#pragma once

#include <platform/ole.hpp>

#include <cstddef>

namespace tw::ole {

// Types a VARIANT may hold by value.
constexpr bool isPlainType(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR:
    case VT_BOOL: case VT_UNKNOWN: case VT_DECIMAL: case VT_I1: case VT_UI1:
    case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

constexpr bool isValidType(VARTYPE vt)
{
    if (!(vt & VT_BYREF))
        return isPlainType(vt);
    VARTYPE base = static_cast<VARTYPE>(vt & ~VT_BYREF);
    return base == VT_VARIANT || (isPlainType(base) && base != VT_EMPTY && base != VT_NULL);
}

// Bytes of a by-value payload; 0 for one that does not fit the union.
constexpr std::size_t payloadSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1:
        return 1;
    case VT_I2: case VT_UI2: case VT_BOOL:
        return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR:
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH:
        return 4;
    case VT_R8: case VT_CY: case VT_DATE: case VT_I8: case VT_UI8:
        return 8;
    default:
        return 0;
    }
}

} // namespace tw::ole
