// The core's own constant names: the atoms its value, type and meta-object
// code compares with, built with the library-wide constants (kelconst.hpp)
// and hidden from the libraries above, which intern their own.
#pragma once

#include "atom.hpp"

// The core's private atoms, in the order they are built: type and class
// names, resource-table keys, then property names of class descriptions.
#define KEL_CORE_ATOMS(X)                                                                         \
    /* plain type names */                                                                        \
    X(kelNameVoid, "void")                                                                        \
    X(kelNameChar, "char")                                                                        \
    X(kelNameUnsignedChar, "unsigned char")                                                       \
    X(kelNameSignedChar, "signed char")                                                           \
    X(kelNameShort, "short")                                                                      \
    X(kelNameUnsignedShort, "unsigned short")                                                     \
    X(kelNameSignedShort, "signed short")                                                         \
    X(kelNameInt, "int")                                                                          \
    X(kelNameUnsignedInt, "unsigned int")                                                         \
    X(kelNameSignedInt, "signed int")                                                             \
    X(kelNameLong, "long")                                                                        \
    X(kelNameUnsignedLong, "unsigned long")                                                       \
    X(kelNameSignedLong, "signed long")                                                           \
    X(kelNameFloat, "float")                                                                      \
    X(kelNameDouble, "double")                                                                    \
    X(kelNameLongDouble, "long double")                                                           \
    X(kelNameBool, "bool")                                                                        \
    X(kelNameEnum, "enum")                                                                        \
    /* class names */                                                                             \
    X(kelNameKelAtom, "KelAtom")                                                                  \
    X(kelNameKelData, "KelData")                                                                  \
    X(kelNameKelBoolean, "KelBoolean")                                                            \
    X(kelNameKelString, "KelString")                                                              \
    X(kelNameKelNumChar, "KelNum<char>")                                                          \
    X(kelNameKelNumUnsignedChar, "KelNum<unsigned char>")                                         \
    X(kelNameKelNumSignedChar, "KelNum<signed char>")                                             \
    X(kelNameKelNumShort, "KelNum<short>")                                                        \
    X(kelNameKelNumUnsignedShort, "KelNum<unsigned short>")                                       \
    X(kelNameKelNumInt, "KelNum<int>")                                                            \
    X(kelNameKelNumUnsignedInt, "KelNum<unsigned int>")                                           \
    X(kelNameKelNumLong, "KelNum<long>")                                                          \
    X(kelNameKelNumUnsignedLong, "KelNum<unsigned long>")                                         \
    X(kelNameKelNumFloat, "KelNum<float>")                                                        \
    X(kelNameKelNumDouble, "KelNum<double>")                                                      \
    X(kelNameKelNumLongDouble, "KelNum<long double>")                                             \
    X(kelNameKelNumBool, "KelNum<bool>")                                                          \
    X(kelNameKelEnum, "KelEnum")                                                                  \
    X(kelNameKelAtomString, "KelAtomString")                                                      \
    X(kelNameKelDataObject, "KelDataObject")                                                      \
    X(kelNameKelPrimitive, "KelPrimitive")                                                        \
    X(kelNameKelNumeric, "KelNumeric")                                                            \
    X(kelNameKelFilePath, "KelFilePath")                                                          \
    X(kelNameVoidPtr, "void *")                                                                   \
    X(kelNameKelFunction, "KelFunction")                                                          \
    X(kelNameKelProbeObject, "KelProbeObject")                                                    \
    X(kelNameKelIcon, "KelIcon")                                                                  \
    X(kelNameKelBitmap, "KelBitmap")                                                              \
    X(kelNameKelCursor, "KelCursor")                                                              \
    X(kelNameKelFont, "KelFont")                                                                  \
    X(kelNameKelSignal, "KelSignal")                                                              \
    X(kelNameKelObject, "KelObject")                                                              \
    X(kelNameKelEnumeration, "KelEnumeration")                                                    \
    /* short class names of the primitives */                                                     \
    X(kelNameKelBool, "KelBool")                                                                  \
    X(kelNameKelChar, "KelChar")                                                                  \
    X(kelNameKelUChar, "KelUChar")                                                                \
    X(kelNameKelShort, "KelShort")                                                                \
    X(kelNameKelUShort, "KelUShort")                                                              \
    X(kelNameKelInt, "KelInt")                                                                    \
    X(kelNameKelUInt, "KelUInt")                                                                  \
    X(kelNameKelLong, "KelLong")                                                                  \
    X(kelNameKelULong, "KelULong")                                                                \
    X(kelNameKelFloat, "KelFloat")                                                                \
    X(kelNameKelDouble, "KelDouble")                                                              \
    /* row names of the type table */                                                             \
    X(kelNameSeq, "seq")                                                                          \
    X(kelNameStyle, "Style")                                                                      \
    /* alternative spellings and short names */                                                   \
    X(kelNameCharUnsigned, "char unsigned")                                                       \
    X(kelNameCharSigned, "char signed")                                                           \
    X(kelNameShortUnsigned, "short unsigned")                                                     \
    X(kelNameIntUnsigned, "int unsigned")                                                         \
    X(kelNameLongUnsigned, "long unsigned")                                                       \
    X(kelNameAtom, "Atom")                                                                        \
    X(kelNameString, "String")                                                                    \
    X(kelNameSignal, "Signal")                                                                    \
    X(kelNameFilePath, "FilePath")                                                                \
    X(kelNameDateTime, "DateTime")                                                                \
    X(kelNameCurrency, "Currency")                                                                \
    X(kelNameKelDateTime, "KelDateTime")                                                          \
    X(kelNameKelCurrency, "KelCurrency")                                                          \
    /* keys of the application's resource tables */                                               \
    X(kelKeyResourcesList, "Resources List")                                                      \
    X(kelKeyViewList, "View List")                                                                \
    X(kelKeyProject, "Project")                                                                   \
    X(kelKeyTypesList, "Types List")                                                              \
    X(kelKeyStyleTable, "Style Table")                                                            \
    X(kelKeyEnumTable, "Enum Table")                                                              \
    X(kelKeyResourceSeqs, "Resource Seqs")                                                        \
    X(kelKeyModuleList, "Module List")                                                            \
    X(kelKeyComposerList, "Composer List")                                                        \
    X(kelKeyContainerList, "Container List")                                                      \
    X(kelKeyDecorationList, "Decoration List")                                                    \
    /* keys of a project descriptor */                                                            \
    X(kelKeyCompanyName, "Company Name")                                                          \
    X(kelKeyProductName, "Product Name")                                                          \
    X(kelKeyProductVersion, "Product Version")                                                    \
    /* field flags */                                                                             \
    X(kelPropPointer, "pointer")                                                                  \
    X(kelPropStatic, "static")                                                                    \
    /* connection lookup and view creation from tables */                                         \
    X(kelPropConstructor, "Constructor")                                                          \
    X(kelPropLocalDescriptor, "Local Descriptor")                                                 \
    X(kelPropParentDescriptor, "Parent Descriptor")                                               \
    X(kelPropMenuConstructor, "Menu Constructor")                                                 \
    /* class and connection properties */                                                         \
    X(kelPropEditorName, "Editor Name")                                                           \
    X(kelPropUseDefaultEditor, "Use Default Editor")                                              \
    X(kelPropIsImported, "Is Imported")                                                           \
    X(kelPropIsBuilderType, "Is Builder Type")                                                    \
    /* signatures of functions */                                                                 \
    X(kelPropSignature, "signature")                                                              \
    X(kelPropParamNames, "paramNames")                                                            \
    X(kelPropParamInits, "paramInits")                                                            \
    /* class tables of the run-time meta-objects */                                               \
    X(kelPropPropertyList, "Property List")                                                       \
    X(kelPropKelType, "kel_type")                                                                 \
    X(kelPropSuperClass, "Super Class")                                                           \
    X(kelPropHeaderFile, "Header File")                                                           \
    X(kelPropImplementationFile, "Implementation File")                                           \
    X(kelPropMFCSuperClass, "MFC SuperClass")                                                     \
    X(kelPropMFCHeader, "MFC Header")                                                             \
    X(kelPropName, "Name")                                                                        \
    X(kelPropFields, "Fields")                                                                    \
    X(kelPropFunctions, "Functions")                                                              \
    X(kelPropTemplateParameters, "Template Parameters")                                           \
    /* view creation from a parent's property table */                                            \
    X(kelPropEffectiveTypeName, "kelEffectiveTypeName")                                           \
    X(kelPropDataType, "Data Type")                                                               \
    X(kelPropInteractorName, "Interactor Name")                                                   \
    X(kelPropViewType, "KelViewType")                                                             \
    /* the framework class name of an application */                                              \
    X(kelNameKelFramework, "KelFramework")                                                        \
    /* field and function descriptors */                                                          \
    X(kelPropMemberAccessType, "Member Access Type")                                              \
    X(kelPropInitFunc, "init func")                                                               \
    X(kelPropTerminateFunc, "terminate func")                                                     \
    X(kelPropFunctionAssociated, "kelFunctionAssociated")                                         \
    X(kelPropFieldAssociated, "kelFieldAssociated")                                               \
    X(kelPropFieldName, "Field Name")                                                             \
    X(kelPropValidateFunc, "validate func")                                                       \
    X(kelPropVirtual, "virtual")                                                                  \
    /* connection descriptors and embedded views */                                               \
    X(kelPropInteractorType, "KelInteractorType")                                                 \
    X(kelPropShellDescriptor, "Shell Descriptor")                                                 \
    X(kelNameKelJavaEmbeddedView, "KelJavaEmbeddedView")                                          \
    X(kelNameKelEmbeddedView, "KelEmbeddedView")                                                  \
    X(kelPropJavaPackageName, "Java Package Name")

// Turns one row of the list into a declaration: X(kelNameVoid, "void") becomes an extern const
// KelAtom kelNameVoid, and the text is dropped because a declaration has no use for it. The extern
// matters: a const object at namespace scope otherwise has internal linkage, so each source file
// would need its own atom. kelconst.cpp includes this header before it defines the atoms, and its
// definitions take external linkage and hidden visibility from here. Hidden means that the name
// resolves inside the library that defines it; code in another shared library that names one of
// these atoms does not link.
#define KEL_DECLARE_CORE_ATOM(name, text) extern const KelAtom name __attribute__((visibility("hidden")));
// The same list is expanded again in kelconst.cpp with a defining macro, so one new row both
// declares and defines an atom, and the two cannot drift apart. Row order is construction order
// there: the atoms share one init priority, and objects of equal priority in one source file are
// built in the order of their definitions. A name used twice would be a redefinition in that file.
// The helper macro is dropped after use, while KEL_CORE_ATOMS has to stay defined for the second
// expansion.
KEL_CORE_ATOMS(KEL_DECLARE_CORE_ATOM)
#undef KEL_DECLARE_CORE_ATOM
