// KelEnum, the plain value that a value of kind 14 (a table enumeration)
// carries: the atom of the enumeration's name and the enumerator's number,
// the two value words. Values and tables hold it without knowing the
// enumeration classes of kelenum.hpp.
#pragma once

#include "kelfwd.hpp"

#include <cstdint>

// The form in which the value variant stores an enumeration value.
struct KelEnumData {
    _KelAtomRecord* type;
    std::int32_t value;
};
static_assert(sizeof(KelEnumData) == 8, "an enumeration value is the two value words");

class KelEnum {
public:
    KelEnum() = default;
    KelEnum(const KelEnum&) = default;
    KelEnum(const KelEnumData& data) : fType(data.type), fValue(data.value) { }
    KelEnum(_KelAtomRecord* type, long value) : fType(type), fValue(static_cast<std::int32_t>(value)) { }
    KelEnum& operator=(const KelEnum&) = default;

    operator KelEnumData() const { return { fType, fValue }; }
    _KelAtomRecord* type() const { return fType; }
    long value() const { return fValue; }

private:
    _KelAtomRecord* fType { nullptr };
    std::int32_t fValue { 0 };
};
