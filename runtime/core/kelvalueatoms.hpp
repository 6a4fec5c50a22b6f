// The constant names that the value-type table and the value-type name
// functions compare against, interned once when the library loads. A stand-in
// until the library's constant names are built; the texts are the same.
#pragma once

#include "kelatom.hpp"

namespace kel::names {

enum Name {
    kVoid, // "void"
    kChar, // "char"
    kUChar, // "unsigned char"
    kSChar, // "signed char"
    kShort, // "short"
    kUShort, // "unsigned short"
    kInt, // "int"
    kUInt, // "unsigned int"
    kLong, // "long"
    kULong, // "unsigned long"
    kFloat, // "float"
    kDouble, // "double"
    kLongDouble, // "long double"
    kBool, // "bool"
    kEnum, // "enum"
    kKelAtom, // "KelAtom"
    kKelData, // "KelData"
    kKelBoolean, // "KelBoolean"
    kKelString, // "KelString"
    kCharUnsigned, // "char unsigned"
    kCharSigned, // "char signed"
    kShortUnsigned, // "short unsigned"
    kIntUnsigned, // "int unsigned"
    kLongUnsigned, // "long unsigned"
    kAtom, // "Atom"
    kString, // "String"
    kSignal, // "Signal"
    kFilePath, // "FilePath"
    kDateTime, // "DateTime"
    kCurrency, // "Currency"
    kNumChar, // "KelNum<char>"
    kNumUChar, // "KelNum<unsigned char>"
    kNumSChar, // "KelNum<signed char>"
    kNumShort, // "KelNum<short>"
    kNumUShort, // "KelNum<unsigned short>"
    kNumInt, // "KelNum<int>"
    kNumUInt, // "KelNum<unsigned int>"
    kNumLong, // "KelNum<long>"
    kNumULong, // "KelNum<unsigned long>"
    kNumFloat, // "KelNum<float>"
    kNumDouble, // "KelNum<double>"
    kNumLongDouble, // "KelNum<long double>"
    kNumBool, // "KelNum<bool>"
    kKelEnum, // "KelEnum"
    kKelAtomString, // "KelAtomString"
    kKelDataObject, // "KelDataObject"
    kKelPrimitive, // "KelPrimitive"
    kKelNumeric, // "KelNumeric"
    kKelFilePath, // "KelFilePath"
    kKelSignal, // "KelSignal"
    kKelEnumeration, // "KelEnumeration"
    kKelProbeObject, // "KelProbeObject"
    kKelDateTime, // "KelDateTime"
    kKelCurrency, // "KelCurrency"
    kKelObject, // "KelObject"
    kKelFont, // "KelFont"
    kKelBitmap, // "KelBitmap"
    kKelIcon, // "KelIcon"
    kKelCursor, // "KelCursor"
    kVoidPointer, // "void *"
    kSeq, // "seq"
    kStyle, // "Style"
    kResourceSeqs, // "Resource Seqs"
    kCount
};

extern const KelAtom atoms[kCount];

inline const KelAtom& atom(Name name) { return atoms[name]; }

} // namespace kel::names
