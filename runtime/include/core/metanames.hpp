// The names that the meta-object layer compares with and reads class tables
// by. The layer keeps its own constant for each name it uses, even where the
// library-wide names hold the same text: atoms are interned, so both are the
// same atom. Built once at load, after the library-wide constants and before
// the core's meta-objects register.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"

// After the library-wide constants (1300), before every ordinary static
// initialiser, so that the core's own meta-objects already find them.
#define KEL_PRIORITY_META_NAMES 1310

// The dialog prefixes of composed views: dialog type 0, then 1.
extern const KelString kelMFCPrefix;
extern const KelString kelJavaPrefix;
// Joined to the next token when a type name is encoded.
extern const KelString kelMetaUnsignedText;
extern const KelString kelMetaSignedText;

#define KEL_META_ATOMS(X)                                                                         \
    /* views and dialogs */                                                                       \
    X(kelMetaUseDefaultDialog, "Use Default Dialog")                                              \
    X(kelMetaEmbeddedMenu, "Embedded Menu")                                                       \
    X(kelMetaKelEmbeddedView, "KelEmbeddedView")                                                  \
    X(kelMetaKelEmbeddedViewMenu, "KelEmbeddedViewMenu")                                          \
    X(kelMetaKelJavaEmbeddedView, "KelJavaEmbeddedView")                                          \
    /* connection tables */                                                                       \
    X(kelMetaInteractorName, "Interactor Name")                                                   \
    X(kelMetaConstructor, "Constructor")                                                          \
    X(kelMetaMenuConstructor, "Menu Constructor")                                                 \
    X(kelMetaOtherObjectTypeName, "Other Object Type Name")                                       \
    X(kelMetaKelOVMapEditor, "KelOVMapEditor")                                                    \
    X(kelMetaKelObjectViewMapper, "KelObjectViewMapper")                                          \
    X(kelMetaRightSideTypeName, "Right Side Type Name")                                           \
    /* connection descriptors */                                                                  \
    X(kelMetaControlPlatform, "Control Platform")                                                 \
    /* fields and arrays */                                                                       \
    X(kelMetaThis, "this")                                                                        \
    X(kelMetaIsArray, "Is Array")                                                                 \
    X(kelMetaIsPointer, "Is Pointer")                                                             \
    X(kelMetaCurrentSelectedObject, "fCurrentSelectedObject")                                     \
    X(kelMetaKelArray, "KelArray")                                                                \
    X(kelMetaKelArrayRef, "KelArrayRef")                                                          \
    X(kelMetaKelPrimitiveArray, "KelPrimitiveArray")                                              \
    X(kelMetaKelPrimitiveArrayRef, "KelPrimitiveArrayRef")                                        \
    X(kelMetaKelObjectDataArray, "KelObjectDataArray")                                            \
    X(kelMetaKelBaseArray, "KelBaseArray")                                                        \
    /* template names */                                                                          \
    X(kelMetaKelEnumT, "KelEnumT")                                                                \
    X(kelMetaKelNum, "KelNum")                                                                    \
    /* class tables */                                                                            \
    X(kelMetaViews, "Views")                                                                      \
    X(kelMetaID, "ID")                                                                            \
    X(kelMetaPersistent, "Persistent")                                                            \
    /* member descriptors */                                                                      \
    X(kelMetaPrettyName, "Pretty Name")                                                           \
    X(kelMetaPrimaryKey, "Primary Key")                                                           \
    X(kelMetaValue, "Value")                                                                      \
    X(kelMetaShared, "Shared")                                                                    \
    X(kelMetaArrayElementType, "Array Element Type")                                              \
    X(kelMetaKelDBArray, "KelDBArray")                                                            \
    X(kelMetaFieldID, "ID")                                                                       \
    /* Java package names */                                                                      \
    X(kelMetaKelCore, "kel_core")                                                                 \
    X(kelMetaKelViews, "kel_views")                                                               \
    /* builder rules */                                                                           \
    X(kelMetaKelAccelPropertyObject, "KelAccelPropertyObject")                                    \
    X(kelMetaKelDocumentRegistry, "KelDocumentRegistry")                                          \
    X(kelMetaKelDocumentRegistryElement, "KelDocumentRegistryElement")                            \
    X(kelMetaKelLayout, "KelLayout")                                                              \
    X(kelMetaKelResource, "KelResource")                                                          \
    X(kelMetaKelListBox, "KelListBox")                                                            \
    X(kelMetaKelStringType, "KelStringType")                                                      \
    X(kelMetaKelComboBox, "KelComboBox")                                                          \
    X(kelMetaKelScrollView, "KelScrollView")                                                      \
    X(kelMetaKelShell, "KelShell")                                                                \
    X(kelMetaKelUserView, "KelUserView")                                                          \
    X(kelMetaKelInteractor, "KelInteractor")                                                      \
    X(kelMetaKelMapElement, "KelMapElement")                                                      \
    X(kelMetaKelEditor, "KelEditor")                                                              \
    X(kelMetaKelTypeElement, "KelTypeElement")                                                    \
    /* defined for the libraries above; the core does not read them */                            \
    X(kelMetaKelMDIChildView, "KelMDIChildView")                                                  \
    X(kelMetaKelControlBarView, "KelControlBarView")                                              \
    X(kelMetaKelButtonView, "KelButtonView")                                                      \
    X(kelMetaKelDBArrayRef, "KelDBArrayRef")                                                      \
    X(kelMetaLeftSideTypeName, "Left Side Type Name")

#define KEL_DECLARE_META_ATOM(name, text) extern const KelAtom name;
KEL_META_ATOMS(KEL_DECLARE_META_ATOM)
#undef KEL_DECLARE_META_ATOM

// The array wrappers of a field type, indexed by 2 for a primitive element
// plus 1 for a pointer: "KelArray", "KelArrayRef", "KelPrimitiveArray",
// "KelPrimitiveArrayRef".
extern const KelAtom* const kelArrayWrapperNames[4];

// The names of an earlier generation of primitive classes beside the names
// that replaced them.
struct KelPrimitiveNamePair {
    const KelAtom* oldName;
    const KelAtom* newName;
};
inline constexpr int kelPrimitiveNamePairCount = 12;
extern const KelPrimitiveNamePair kelPrimitiveNamePairs[kelPrimitiveNamePairCount];
