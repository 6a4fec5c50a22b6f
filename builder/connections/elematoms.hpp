// The names the class and connection elements compare and write their
// tables, view, mapper and type descriptions with, each one interned once
// as the library loads, with the four strings beside them. A text that
// stands in two roles ("Connection Group" is a template and a key) is one
// atom under one identifier; the texts are kept as stored tables spell
// them ("JavaRadio", "JAVA Layout Style"). Like the library's other atoms
// the set is not exported: another library interns the same text and
// meets the same atom.
#pragma once

#include "glue/bldatoms.hpp"

#include <string.hpp>

// In the order they are made.
#define KEL_ELEMENT_ATOMS(X) \
    /* class and type names: created by name, tested for, named as types */  \
    X(kelElKelBaseArray, "KelBaseArray")                                     \
    X(kelElKelCWndShellView, "KelCWndShellView")                             \
    X(kelElKelClassEl, "KelClassEl")                                         \
    X(kelElKelCombobox, "KelCombobox")                                       \
    X(kelElKelConnectionEl, "KelConnectionEl")                               \
    X(kelElKelContainerEditor, "KelContainerEditor")                         \
    X(kelElKelControlEl, "KelControlEl")                                     \
    X(kelElKelDataElement, "KelDataElement")                                 \
    X(kelElKelEditor, "KelEditor")                                           \
    X(kelElKelEmbeddedView, "KelEmbeddedView")                               \
    X(kelElKelEmbeddedViewMenu, "KelEmbeddedViewMenu")                       \
    X(kelElKelFieldCandidate, "KelFieldCandidate")                           \
    X(kelElKelFieldCandidateList, "KelFieldCandidateList")                   \
    X(kelElKelFieldEl, "KelFieldEl")                                         \
    X(kelElKelFieldElement, "KelFieldElement")                               \
    X(kelElKelFrameView, "KelFrameView")                                     \
    X(kelElKelFunction, "KelFunction")                                       \
    X(kelElKelFunctionCandidate, "KelFunctionCandidate")                     \
    X(kelElKelFunctionEditor, "KelFunctionEditor")                           \
    X(kelElKelFunctionEl, "KelFunctionEl")                                   \
    X(kelElKelFunctionElement, "KelFunctionElement")                         \
    X(kelElKelInvalidMapper, "KelInvalidMapper")                             \
    X(kelElKelJavaDialogEl, "KelJavaDialogEl")                               \
    X(kelElKelJavaEmbeddedView, "KelJavaEmbeddedView")                       \
    X(kelElKelListbox, "KelListbox")                                         \
    X(kelElKelMDIFrameView, "KelMDIFrameView")                               \
    X(kelElKelMapFieldToField, "KelMapFieldToField")                         \
    X(kelElKelMapMultiArgFunction, "KelMapMultiArgFunction")                 \
    X(kelElKelMapperEl, "KelMapperEl")                                       \
    X(kelElKelMemberEl, "KelMemberEl")                                       \
    X(kelElKelMenuEl, "KelMenuEl")                                           \
    X(kelElKelMenuItems, "KelMenuItems")                                     \
    X(kelElKelMiniFrameView, "KelMiniFrameView")                             \
    X(kelElKelOVMapEditor, "KelOVMapEditor")                                 \
    X(kelElKelObject, "KelObject")                                           \
    X(kelElKelObjectConnection, "KelObjectConnection")                       \
    X(kelElKelObjectDataArray, "KelObjectDataArray")                         \
    X(kelElKelObjectList, "KelObjectList")                                   \
    X(kelElKelObjectViewMapper, "KelObjectViewMapper")                       \
    X(kelElKelPathElement, "KelPathElement")                                 \
    X(kelElKelProbeObject, "KelProbeObject")                                 \
    X(kelElKelPropertyElement, "KelPropertyElement")                         \
    X(kelElKelStatusObject, "KelStatusObject")                               \
    X(kelElKelTextArea, "KelTextArea")                                       \
    X(kelElKelTypeElement, "KelTypeElement")                                 \
    X(kelElKelTypeElementList, "KelTypeElementList")                         \
    X(kelElKelTypeElementListEl, "KelTypeElementListEl")                     \
    X(kelElKelView, "KelView")                                               \
    /* enumerations named as keys of descriptions */                         \
    X(kelElKelExtOrientation, "KelExtOrientation")                           \
    X(kelElKelInteractorType, "KelInteractorType")                           \
    /* control kinds of the MFC side */                                      \
    X(kelElEmbeddedView, "Embedded View")                                    \
    X(kelElView, "View")                                                     \
    X(kelElEmptyView, "Empty View")                                          \
    X(kelElBitmapView, "Bitmap View")                                        \
    X(kelElIconView, "Icon View")                                            \
    X(kelElMultiColumnList, "Multi-Column List")                             \
    X(kelElMultiLine, "Multi-Line")                                          \
    X(kelElTypeIn, "Type In")                                                \
    X(kelElTreeControl, "Tree Control")                                      \
    X(kelElProgressBar, "Progress Bar")                                      \
    X(kelElSlider, "Slider")                                                 \
    X(kelElDeck, "Deck")                                                     \
    X(kelElListBox, "ListBox")                                               \
    X(kelElComboBox, "ComboBox")                                             \
    X(kelElTabControl, "Tab Control")                                        \
    X(kelElRadio, "Radio")                                                   \
    X(kelElBitmap, "Bitmap")                                                 \
    X(kelElMenuRadio, "Menu Radio")                                          \
    X(kelElWrapper, "Wrapper")                                               \
    X(kelElFunctionButton, "Function Button")                                \
    X(kelElBitmapFunctionButton, "Bitmap Function Button")                   \
    X(kelElBitmapToggle, "Bitmap Toggle")                                    \
    /* control kinds of the Java side */                                     \
    X(kelElJavaVirtualView, "Java Virtual View")                             \
    X(kelElJavaEmbeddedView, "Java Embedded View")                           \
    X(kelElJavaMultiColumnList, "Java MultiColumn List")                     \
    X(kelElJavaTypeInArea, "Java Type In Area")                              \
    X(kelElJavaTypeIn, "Java Type In")                                       \
    X(kelElJavaText, "Java Text")                                            \
    X(kelElJavaListBox, "Java List Box")                                     \
    X(kelElJavaDeck, "Java Deck")                                            \
    X(kelElJavaComboBox, "Java ComboBox")                                    \
    X(kelElJavaWrapper, "Java Wrapper")                                      \
    X(kelElJavaTabControl, "Java Tab Control")                               \
    X(kelElJavaRadio, "JavaRadio")                                           \
    X(kelElJavaBitmapValueButton, "Java Bitmap Value Button")                \
    X(kelElJavaButton, "Java Button")                                        \
    X(kelElJavaGrid, "Java Grid")                                            \
    X(kelElJavaGroup, "Java Group")                                          \
    X(kelElJavaBox, "Java Box")                                              \
    /* dialog and shell kinds and values */                                  \
    X(kelElMfcdialog, "mfcdialog")                                           \
    X(kelElJavadialog, "javadialog")                                         \
    X(kelElMenu, "Menu")                                                     \
    X(kelElDialogBox, "Dialog Box")                                          \
    X(kelElStretchableDialog, "Stretchable Dialog")                          \
    X(kelElJavaDialog, "Java Dialog")                                        \
    X(kelElJavaProportionalDialog, "Java Proportional Dialog")               \
    X(kelElNothing, "Nothing")                                               \
    X(kelElHasNoMenu, "Has No Menu")                                         \
    X(kelElOKCancelNeither, "OK Cancel Neither")                             \
    X(kelElOkView, "okView")                                                 \
    X(kelElCancelView, "cancelView")                                         \
    X(kelElCompanyIcon, "companyIcon")                                       \
    X(kelElTypesView, "TypesView")                                           \
    /* keys of view, shell and dialog descriptions */                        \
    X(kelElName, "Name")                                                     \
    X(kelElCaption, "Caption")                                               \
    X(kelElInteractorName, "Interactor Name")                                \
    X(kelElConstructor, "Constructor")                                       \
    X(kelElEditorName, "Editor Name")                                        \
    X(kelElFieldName, "Field Name")                                          \
    X(kelElDataType, "Data Type")                                            \
    X(kelElElementType, "Element Type")                                      \
    X(kelElPath, "Path")                                                     \
    X(kelElKelEffectiveTypeName, "kelEffectiveTypeName")                     \
    X(kelElViewChildren, "View Children")                                    \
    X(kelElLocalDescriptor, "Local Descriptor")                              \
    X(kelElParentDescriptor, "Parent Descriptor")                            \
    X(kelElShellDescriptor, "Shell Descriptor")                              \
    X(kelElShellType, "Shell Type")                                          \
    X(kelElKelShellType, "kelShellType")                                     \
    X(kelElDialogType, "Dialog Type")                                        \
    X(kelElDialogName, "Dialog Name")                                        \
    X(kelElDialogProperties, "Dialog Properties")                            \
    X(kelElUseDefaultDialog, "Use Default Dialog")                           \
    X(kelElMenuName, "Menu Name")                                            \
    X(kelElMenuConstructor, "Menu Constructor")                              \
    X(kelElMinimizedIcon, "Minimized Icon")                                  \
    X(kelElAttachStatusBarTo, "Attach Status Bar To")                        \
    X(kelElMaximizeButtonIsVisible, "Maximize Button Is Visible")            \
    X(kelElMinimizeButtonIsVisible, "Minimize Button Is Visible")            \
    X(kelElClipRealWindowChildren, "Clip Real Window Children")              \
    X(kelElShellBorderType, "Shell Border Type")                             \
    X(kelElToolbarLayout, "Toolbar Layout")                                  \
    X(kelElUseLocalBriefHelp, "Use Local Brief Help")                        \
    X(kelElControlPlatform, "Control Platform")                              \
    X(kelElLayoutStyle, "Layout Style")                                      \
    X(kelElJAVALayoutStyle, "JAVA Layout Style")                             \
    X(kelElReverseScroll, "Reverse Scroll")                                  \
    X(kelElSizeToText, "Size To Text")                                       \
    X(kelElEnvironmentObjectId, "Environment Object Id")                     \
    X(kelElLabelMember, "Label Member")                                      \
    X(kelElChildListMember, "Child List Member")                             \
    X(kelElTypeIndexMember, "Type Index Member")                             \
    X(kelElImageListName, "Image List Name")                                 \
    X(kelElSelectedFunction, "Selected Function")                            \
    X(kelElSuperSelectedFunction, "Super Selected Function")                 \
    X(kelElSelectionID, "Selection ID")                                      \
    X(kelElSuperSelectPopupName, "Super Select Popup Name")                  \
    X(kelElRightClickPopupName, "Right-Click Popup Name")                    \
    X(kelElPopupViewName, "Popup View Name")                                 \
    X(kelElPopUpDialogName, "PopUp Dialog Name")                             \
    X(kelElEnumTagName, "Enum Tag Name")                                     \
    X(kelElEnumTagPrettyName, "Enum Tag Pretty Name")                        \
    X(kelElCardNumber, "Card Number")                                        \
    X(kelElNumberOfCards, "Number Of Cards")                                 \
    X(kelElMapperChildren, "Mapper Children")                                \
    X(kelElDisableWhen, "Disable When")                                      \
    X(kelElHideWhen, "Hide When")                                            \
    X(kelElViewPairList, "View Pair List")                                   \
    /* keys of mapper, connection and type element descriptions */           \
    X(kelElKelType, "kel_type")                                              \
    X(kelElSignature, "signature")                                           \
    X(kelElClass, "class")                                                   \
    X(kelElLeftSide, "LeftSide")                                             \
    X(kelElRightSide, "RightSide")                                           \
    X(kelElLeftBased, "Left Based")                                          \
    X(kelElLeftSideTypeName, "Left Side Type Name")                          \
    X(kelElRightSideTypeName, "Right Side Type Name")                        \
    X(kelElObjectTypeName, "Object Type Name")                               \
    X(kelElOtherObjectTypeName, "Other Object Type Name")                    \
    X(kelElClassToConnectTo, "Class To Connect To")                          \
    X(kelElIsPointer, "Is Pointer")                                          \
    X(kelElKelMapType, "kelMapType")                                         \
    X(kelElKelMapChildren, "KelMapChildren")                                 \
    X(kelElConnectionGroup, "Connection Group")                              \
    X(kelElCreateMember, "Create Member")                                    \
    X(kelElMemberProperties, "Member Properties")                            \
    X(kelElAssociatedMembers, "Associated Members")                          \
    /* keys of the records of dialog conversion */                           \
    X(kelElClassName, "ClassName")                                           \
    X(kelElViewName, "ViewName")                                             \
    X(kelElViewTable, "ViewTable")                                           \
    /* member names */                                                       \
    X(kelElThis, "this")                                                     \
    X(kelElFCurrentSelectedObject, "fCurrentSelectedObject")

// Declares one atom from a row of the list and drops the row's text, which only the defining macro
// in elematoms.cpp needs. A namespace-scope const has internal linkage in C++ unless an extern
// declaration comes first, so this line is what lets other source files link to the atoms;
// elematoms.cpp must keep including this header ahead of its definitions. The hidden visibility
// carries over to those definitions too, which state only an init priority. The row for kelElDeck
// gives "extern const KelAtom kelElDeck;" here and "const KelAtom kelElDeck("Deck");" there.
#define KEL_DECLARE_ELEMENT_ATOM(name, text) [[gnu::visibility("hidden")]] extern const KelAtom name;
// Expanding the same list here and in elematoms.cpp keeps declarations and definitions in step, so
// a new atom needs one new row and nothing else. Row order has no effect here, but there it is the
// order of construction, since objects of equal priority in one source file are built as they are
// defined. An identifier used in two rows passes here as a harmless redeclaration and fails there
// as a redefinition. One text under two identifiers compiles in both places, so whoever adds a row
// has to search the texts first. Static objects without an init priority are constructed later and
// may use the atoms in their constructors.
KEL_ELEMENT_ATOMS(KEL_DECLARE_ELEMENT_ATOM)
#undef KEL_DECLARE_ELEMENT_ATOM

// "MFC " and "Java " end in one blank: they prefix the names of the views
// of the two dialog kinds.
[[gnu::visibility("hidden")]] extern const KelString kelElToggleString;
// The strings are KelString objects, not atoms, so the list does not produce them: each has a
// declaration written here and a definition written by hand in elematoms.cpp, and the two must
// agree in name and type. A declaration left without its definition still compiles and fails at
// link time, once something uses it. The definitions share the atoms' init priority and stand
// below them in the same source file, so every atom is already constructed when the first string
// is.
[[gnu::visibility("hidden")]] extern const KelString kelElValueString;
[[gnu::visibility("hidden")]] extern const KelString kelElMFCPrefix;
// Five characters with the blank, which also separates prefixed names from names that merely start
// with the word. The rename in dialognames.cpp, which spells the same prefix in a string of its
// own, looks for the whole text: "Java Options" contains it and stays as it is, while "JavaPanel"
// does not and becomes "Java JavaPanel". In that pass only KelJavaDialogEl elements get this
// prefix.
[[gnu::visibility("hidden")]] extern const KelString kelElJavaPrefix;
