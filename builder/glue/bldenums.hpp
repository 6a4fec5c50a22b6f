// The builder's seven enumerations: the direction of a dialog conversion, the
// filters and the order of the project view's tree, the category of a plug-in
// and the kind of a value item. Each is held in a KelEnumT<E> and registered
// as an enumeration of "KEL_BUILDER"; its tags and pretty tags are the fields
// of its class table in the builder's fork. The enumerators are numbered by
// position; each is a 32-bit int, so that a value outside them is held as
// given.
#pragma once

#include <enumt.hpp>

enum KelConvertDialogType : int { kelConvertMFCDialog, kelConvertJavaDialog };

enum KelDataFilter : int { fAllFields, fStaticFields, fNonStaticFields, fNoFields };

enum KelDialogFilter : int { fAllDialogs, fConnections, fDialogs, fMFC, fJava, fNoDialogs };

enum KelFunctionFilter : int {
    fAllFuncs,
    fVirtualFuncs,
    fStaticFuncs,
    fNonVirtualFuncs,
    fNonStaticFuncs,
    fNonVirtualStaticFuncs,
    fNoFuncs
};

enum KelPluginType : int { codeGen, vendorCodeGen, projectType, propertyType, dependencyType, makGenType, pseudoObjectType };

enum KelTypeFilter : int { fAlphabetical, fHierarchy };

enum kelValueTypes : int { kelEnumValueType, kelBooleanValueType, kelIntegerNumericValueType, kelFloatNumericValueType };

KEL_DECLARE_ENUM_T(KelConvertDialogType)
KEL_DECLARE_ENUM_T(KelDataFilter)
KEL_DECLARE_ENUM_T(KelDialogFilter)
KEL_DECLARE_ENUM_T(KelFunctionFilter)
KEL_DECLARE_ENUM_T(KelPluginType)
KEL_DECLARE_ENUM_T(KelTypeFilter)
KEL_DECLARE_ENUM_T(kelValueTypes)

// The seven, in the order they register.
#define KEL_BUILDER_ENUMERATIONS(X)                                                               \
    X(KelConvertDialogType)                                                                       \
    X(KelDataFilter)                                                                              \
    X(KelDialogFilter)                                                                            \
    X(KelFunctionFilter)                                                                          \
    X(KelPluginType)                                                                              \
    X(KelTypeFilter)                                                                              \
    X(kelValueTypes)
