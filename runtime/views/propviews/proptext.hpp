// What the property list view's units share of the texts of choices: the
// text of an atom or string element, and an enumeration value's tags.
#pragma once

#include <keldata.hpp>
#include <seq.hpp>
#include <string.hpp>

// The text of an atom or string element; false, and `text` untouched, for
// an element of another type.
bool kelPropertyElementText(const KelData& element, KelString& text);

// The pretty tags of an enumeration value's type; null without a type or
// tags.
KelTypedSeq* kelPropertyEnumerationTags(const KelData& value);

// The text shown for an enumeration or sequence whose tags are no texts.
inline constexpr const char* kelPropertyInvalidEnumText = "invalid enum or seq";
