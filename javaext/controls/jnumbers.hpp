// The six numbers that the objects of the Java scroll bar, spin button and
// temperature bar share: the position and the range, in whole and in
// floating-point numbers, into which the generated code maps a number or a
// range. Their copy, and the class's tables with the six fields in the
// order of its class table, after KelJavaObject's, and no functions.
#pragma once

#include "glue/javaregister.hpp"

// Gives the numeric Java controls one shared way to copy their six numbers and to describe them in
// their class tables. The copy is a template, not a base class, so a class takes part by having
// fields with exactly these names that a free function can reach. Copy constructors and assignment
// operators call it with *this as the target, after KelJavaObject has copied its own part; the
// macro below then lists the same six fields. A number added to one must be added to the other, or
// it will be copied without being published, or the reverse.
template <class C>
void kelJavaCopyNumbers(C& to, const C& from)
{
    to.fPosition = from.fPosition;
    to.fMinRange = from.fMinRange;
    to.fMaxRange = from.fMaxRange;
    to.fFloatPosition = from.fFloatPosition;
    to.fFloatMin = from.fFloatMin;
    to.fFloatMax = from.fFloatMax;
}

// Slots 0 to 2 are the int numbers and 3 to 5 the double ones, matched by position to the six
// field entries; fFloatPosition, the fourth entry, therefore takes slot 3. Swapping two entries
// without their types would describe a field with the wrong type. The 6 in the property header
// equals the number of property lines. The macro stops at the tables, so the class still has to
// follow it with its KEL_CTC, KEL_CREATE and KEL_GET_MO lines. Every line but the last ends in a
// backslash, so a note inside must use the block form of comment.
#define KEL_JAVA_NUMBER_TABLES(C)                                                                 \
    KEL_FNOFT_H(C)                                                                                \
    KEL_FNOFT_T(C)                                                                                \
    KEL_FNOFT_ET(C)                                                                               \
    KEL_FNOPT_H(C, KelJavaObject, 0)                                                              \
    KEL_FNOPT_T(C)                                                                                \
    KEL_FIOFT_H(C)                                                                                \
    KEL_FIOFT_V(C, KelNum<int>, 0)                                                                \
    KEL_FIOFT_V(C, KelNum<int>, 1)                                                                \
    KEL_FIOFT_V(C, KelNum<int>, 2)                                                                \
    KEL_FIOFT_V(C, KelNum<double>, 3)                                                             \
    KEL_FIOFT_V(C, KelNum<double>, 4)                                                             \
    KEL_FIOFT_V(C, KelNum<double>, 5)                                                             \
    KEL_FIOFT_T(C)                                                                                \
    KEL_FIOFT_E(C, fPosition)                                                                     \
    KEL_FIOFT_E(C, fMinRange)                                                                     \
    KEL_FIOFT_E(C, fMaxRange)                                                                     \
    KEL_FIOFT_E(C, fFloatPosition)                                                                \
    KEL_FIOFT_E(C, fFloatMin)                                                                     \
    KEL_FIOFT_E(C, fFloatMax)                                                                     \
    KEL_FIOFT_ET(C)                                                                               \
    KEL_FIOPT_H(C, KelJavaObject, 6)                                                              \
    KEL_FIOPT_E(C, 0, 0)                                                                          \
    KEL_FIOPT_E(C, 1, 0)                                                                          \
    KEL_FIOPT_E(C, 2, 0)                                                                          \
    KEL_FIOPT_E(C, 3, 0)                                                                          \
    KEL_FIOPT_E(C, 4, 0)                                                                          \
    KEL_FIOPT_E(C, 5, 0)                                                                          \
    KEL_FIOPT_T(C)
