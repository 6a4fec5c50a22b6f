// The builder's library-wide atoms: the names of the C++ types, value
// classes, framework classes and enumerations that the builder compares
// member and property types with, and the keys of the view descriptions,
// dialog and control properties, styles, resources and project tables it
// reads and writes. Units reach an entry by its identifier instead of
// interning the text again. The texts are kept as stored tables spell them
// ("Owner Draw Classs Name", "Selection is Visible", "Kel FrameView");
// "KelFunction" stands twice, once as a class and once as a key, and both
// are the one interned atom.
//
// The set is the library's own and is not exported: another library interns
// the same text and meets the same atom. The atoms are made as the library
// loads, right after its entry and before any other static of the library,
// whatever the order of the units, and go last when it unloads.
#pragma once

#include <atom.hpp>

// After the library's entry, before its ordinary statics.
#define KEL_PRIORITY_BUILDER_ATOMS 1202

// In the order they are made.
#define KEL_BUILDER_ATOMS(X)                                                                  \
    /* C++ type names: member and field types, limits and defaults */                         \
    X(kelBldVoid, "void")                                                                     \
    X(kelBldChar, "char")                                                                     \
    X(kelBldUnsignedChar, "unsigned char")                                                    \
    X(kelBldShort, "short")                                                                   \
    X(kelBldUnsignedShort, "unsigned short")                                                  \
    X(kelBldInt, "int")                                                                       \
    X(kelBldUnsignedInt, "unsigned int")                                                      \
    X(kelBldLong, "long")                                                                     \
    X(kelBldUnsignedLong, "unsigned long")                                                    \
    X(kelBldFloat, "float")                                                                   \
    X(kelBldDouble, "double")                                                                 \
    X(kelBldLongDouble, "long double")                                                        \
    X(kelBldBool, "bool")                                                                     \
    /* value classes: types of fields and of arguments */                                     \
    X(kelBldKelBoolean, "KelBoolean")                                                         \
    X(kelBldKelString, "KelString")                                                           \
    X(kelBldKelNumChar, "KelNum<char>")                                                       \
    X(kelBldKelNumUnsignedChar, "KelNum<unsigned char>")                                      \
    X(kelBldKelNumSignedChar, "KelNum<signed char>")                                          \
    X(kelBldKelNumShort, "KelNum<short>")                                                     \
    X(kelBldKelNumUnsignedShort, "KelNum<unsigned short>")                                    \
    X(kelBldKelNumInt, "KelNum<int>")                                                         \
    X(kelBldKelNumUnsignedInt, "KelNum<unsigned int>")                                        \
    X(kelBldKelNumLong, "KelNum<long>")                                                       \
    X(kelBldKelNumUnsignedLong, "KelNum<unsigned long>")                                      \
    X(kelBldKelNumFloat, "KelNum<float>")                                                     \
    X(kelBldKelNumDouble, "KelNum<double>")                                                   \
    X(kelBldKelNumLongDouble, "KelNum<long double>")                                          \
    X(kelBldKelNumBool, "KelNum<bool>")                                                       \
    /* earlier short names of the value classes, which older projects use */                  \
    X(kelBldKelBool, "KelBool")                                                               \
    X(kelBldKelChar, "KelChar")                                                               \
    X(kelBldKelUChar, "KelUChar")                                                             \
    X(kelBldKelShort, "KelShort")                                                             \
    X(kelBldKelUShort, "KelUShort")                                                           \
    X(kelBldKelInt, "KelInt")                                                                 \
    X(kelBldKelUInt, "KelUInt")                                                               \
    X(kelBldKelLong, "KelLong")                                                               \
    X(kelBldKelULong, "KelULong")                                                             \
    X(kelBldKelFloat, "KelFloat")                                                             \
    X(kelBldKelDouble, "KelDouble")                                                           \
    /* framework classes */                                                                   \
    X(kelBldKelAtomString, "KelAtomString")                                                   \
    X(kelBldKelFunction, "KelFunction")                                                       \
    X(kelBldKelProbeObject, "KelProbeObject")                                                 \
    X(kelBldKelIcon, "KelIcon")                                                               \
    X(kelBldKelBitmap, "KelBitmap")                                                           \
    X(kelBldKelCursor, "KelCursor")                                                           \
    X(kelBldKelFont, "KelFont")                                                               \
    X(kelBldKelObject, "KelObject")                                                           \
    /* the composed dialog view */                                                            \
    X(kelBldKelEmbeddedView, "KelEmbeddedView")                                               \
    /* enumerations: types of enumerated properties and keys of their values */               \
    X(kelBldKelViewType, "KelViewType")                                                       \
    X(kelBldKelOrientation, "KelOrientation")                                                 \
    X(kelBldKelStructType, "KelStructType")                                                   \
    X(kelBldKelInteractorType, "KelInteractorType")                                           \
    X(kelBldKelValueBtnType, "KelValueBtnType")                                               \
    /* geometry and layout properties */                                                      \
    X(kelBldX, "X")                                                                           \
    X(kelBldY, "Y")                                                                           \
    X(kelBldWidth, "Width")                                                                   \
    X(kelBldHeight, "Height")                                                                 \
    /* the caption */                                                                         \
    X(kelBldCaption, "Caption")                                                               \
    X(kelBldMarginWidth, "Margin Width")                                                      \
    X(kelBldMarginHeight, "Margin Height")                                                    \
    X(kelBldCurrentSize, "Current Size")                                                      \
    X(kelBldShowSeparator, "Show Separator")                                                  \
    X(kelBldSpacing, "Spacing")                                                               \
    X(kelBldBox, "Box")                                                                       \
    X(kelBldBulletinBoard, "Bulletin Board")                                                  \
    X(kelBldShowInternalMargin, "Show Internal Margin")                                       \
    X(kelBldMinContainerWidth, "Min Container Width")                                         \
    X(kelBldMinContainerHeight, "Min Container Height")                                       \
    X(kelBldJustification, "Justification")                                                   \
    X(kelBldOrientation, "Orientation")                                                       \
    X(kelBldGrid, "Grid")                                                                     \
    X(kelBldGridMarginWidth, "Grid Margin Width")                                             \
    X(kelBldGridMarginHeight, "Grid Margin Height")                                           \
    X(kelBldSameAsParent, "Same As Parent")                                                   \
    X(kelBldLeft, "Left")                                                                     \
    X(kelBldTop, "Top")                                                                       \
    X(kelBldRight, "Right")                                                                   \
    X(kelBldBottom, "Bottom")                                                                 \
    X(kelBldHandleOwnGeometry, "Handle Own Geometry")                                         \
    X(kelBldMinSpacerSize, "Min Spacer Size")                                                 \
    X(kelBldMaxSpacerSize, "Max Spacer Size")                                                 \
    X(kelBldBBWidth, "BB Width")                                                              \
    X(kelBldBBHeight, "BB Height")                                                            \
    X(kelBldLayoutStyle, "Layout Style")                                                      \
    X(kelBldJAVALayoutStyle, "JAVA Layout Style")                                             \
    X(kelBldBorderHeight, "Border Height")                                                    \
    X(kelBldBorder, "Border")                                                                 \
    X(kelBldMargin, "Margin")                                                                 \
    X(kelBldMarginInternal, "Margin (Internal)")                                              \
    X(kelBldResizeHorizontal, "Resize Horizontal")                                            \
    X(kelBldResizeVertical, "Resize Vertical")                                                \
    X(kelBldArrowOverChildren, "Arrow Over Children")                                         \
    /* window and shell properties of dialogs */                                              \
    X(kelBldMenuBarName, "Menu Bar Name")                                                     \
    X(kelBldQuitApplicationWhenClosed, "Quit Application When Closed")                        \
    X(kelBldMinimizedIcon, "Minimized Icon")                                                  \
    X(kelBldSaveWindowPosition, "Save Window Position")                                       \
    X(kelBldWindowEdge, "Window Edge")                                                        \
    X(kelBldClientEdge, "Client Edge")                                                        \
    X(kelBldMaximizeButtonIsVisible, "Maximize Button is Visible")                            \
    X(kelBldMinimizeButtonIsVisible, "Minimize Button is Visible")                            \
    X(kelBldSystemMenu, "System Menu")                                                        \
    X(kelBldBackground, "Background")                                                         \
    X(kelBldSelectionIsVisible, "Selection is Visible")                                       \
    X(kelBldTitleBar, "Title Bar")                                                            \
    X(kelBldCanDockToolbars, "Can Dock Toolbars")                                             \
    /* style, colour and font properties */                                                   \
    X(kelBldSystem, "System")                                                                 \
    X(kelBldTextColor, "Text Color")                                                          \
    X(kelBldViewStyle, "View Style")                                                          \
    X(kelBldTextHeight, "Text Height")                                                        \
    X(kelBldLineThickness, "Line Thickness")                                                  \
    X(kelBldLineColor, "Line Color")                                                          \
    X(kelBldLineHeight, "Line Height")                                                        \
    X(kelBldLineShadowColor, "Line Shadow Color")                                             \
    X(kelBldTextShadowColor, "Text Shadow Color")                                             \
    X(kelBldIsTrueType, "Is TrueType")                                                        \
    X(kelBldFontStyle, "Font Style")                                                          \
    X(kelBldFontSize, "Font Size")                                                            \
    X(kelBldFontStrikeout, "Font Strikeout")                                                  \
    X(kelBldFontUnderline, "Font Underline")                                                  \
    X(kelBldFontName, "Font Name")                                                            \
    X(kelBldFontTypename, "Font Typename")                                                    \
    X(kelBldBackgroundBitmapLayout, "Background Bitmap Layout")                               \
    X(kelBldSystemFont, "System Font")                                                        \
    X(kelBldCharacterSet, "Character Set")                                                    \
    X(kelBldBackgroundHeight, "Background Height")                                            \
    X(kelBldTextHighlightColor, "Text Highlight Color")                                       \
    X(kelBldLineHighlightColor, "Line Highlight Color")                                       \
    X(kelBldBackgroundHighlightColor, "Background Highlight Color")                           \
    X(kelBldControlBackgroundColor, "Control Background Color")                               \
    X(kelBldBackgroundShadowColor, "Background Shadow Color")                                 \
    X(kelBldBackgroundColor, "Background Color")                                              \
    /* resources and pictures */                                                              \
    X(kelBldSourceFile, "Source File")                                                        \
    X(kelBldBitmap, "Bitmap")                                                                 \
    X(kelBldKelOwner, "Kel Owner")                                                            \
    X(kelBldImageIndexMember, "Image Index Member")                                           \
    X(kelBldBitmaps, "Bitmaps")                                                               \
    X(kelBldKELTemplateClassPictures, "KEL Template Class Pictures")                          \
    X(kelBldKELControlClassPictures, "KEL Control Class Pictures")                            \
    /* more enumerations */                                                                   \
    X(kelBldKelPositionType, "kelPositionType")                                               \
    X(kelBldKelZonePosition, "kelZonePosition")                                               \
    X(kelBldKelZonePositionType, "kelZonePositionType")                                       \
    X(kelBldKelMapType, "kelMapType")                                                         \
    X(kelBldKelInitType, "kelInitType")                                                       \
    X(kelBldKelShellType, "kelShellType")                                                     \
    /* view, shell and control classes */                                                     \
    X(kelBldKelEmbeddedViewMenu, "KelEmbeddedViewMenu")                                       \
    X(kelBldKelFrameView, "Kel FrameView")                                               \
    X(kelBldKelMDIFrameView, "KelMDIFrameView")                                               \
    X(kelBldKelMiniFrameView, "KelMiniFrameView")                                             \
    X(kelBldKelCWndShellView, "KelCWndShellView")                                             \
    X(kelBldKelOleControl, "KelOleControl")                                                   \
    X(kelBldKelOleObject, "KelOleObject")                                                     \
    X(kelBldKelJavaEmbeddedView, "KelJavaEmbeddedView")                                       \
    X(kelBldKelJavaEmbeddedViewMenu, "KelJavaEmbeddedViewMenu")                               \
    /* keys of the application and project tables */                                          \
    X(kelBldStyleTable, "Style Table")                                                        \
    X(kelBldVersion, "Version")                                                               \
    X(kelBldMajor, "Major")                                                                   \
    X(kelBldMinor, "Minor")                                                                   \
    X(kelBldProject, "Project")                                                               \
    X(kelBldViewList, "View List")                                                            \
    X(kelBldIconList, "Icon List")                                                            \
    X(kelBldBitmapList, "Bitmap List")                                                        \
    X(kelBldCursorList, "Cursor List")                                                        \
    X(kelBldFontList, "Font List")                                                            \
    X(kelBldSSelect, "sSelect")                                                               \
    X(kelBldSMultipleSelect, "sMultipleSelect")                                               \
    X(kelBldSavedPath, "Saved Path")                                                          \
    X(kelBldOutputPath, "Output Path")                                                        \
    X(kelBldJavaPackageName, "Java Package Name")                                             \
    /* keys of member, type-element and mapper tables */                                      \
    X(kelBldArgumentType, "argumentType")                                                     \
    X(kelBldClass, "class")                                                                   \
    X(kelBldHeaderCode, "Header Code")                                                        \
    X(kelBldIsCompiled, "Is Compiled")                                                        \
    X(kelBldHasInitFunction, "Has Init Function")                                             \
    X(kelBldHasValidateFunction, "Has Validate Function")                                     \
    X(kelBldPreDeclarationCode, "Pre-Declaration Code")                                       \
    X(kelBldNewMember, "New Member")                                                          \
    X(kelBldNewClass, "New Class")                                                            \
    X(kelBldTypeName, "Type Name")                                                            \
    X(kelBldParentObject, "Parent Object")                                                    \
    X(kelBldObjectPath, "Object Path")                                                        \
    X(kelBldTypeElementName, "TypeElement Name")                                              \
    X(kelBldTypeElementDeclarator, "TypeElement Declarator")                                  \
    X(kelBldTypeElementType, "TypeElement Type")                                              \
    X(kelBldZoneType, "Zone Type")                                                            \
    X(kelBldLeftSide, "LeftSide")                                                             \
    X(kelBldRightSide, "RightSide")                                                           \
    X(kelBldTypeElementListChildren, "TypeElementList Children")                              \
    /* keys and names of view descriptions, dialogs and connections */                        \
    X(kelBldMinValue, "Min Value")                                                            \
    X(kelBldViewChildren, "View Children")                                                    \
    X(kelBldText, "Text")                                                                     \
    X(kelBldFieldName, "Field Name")                                                          \
    X(kelBldShellDescriptor, "Shell Descriptor")                                              \
    X(kelBldParentDescriptor, "Parent Descriptor")                                            \
    X(kelBldLocalDescriptor, "Local Descriptor")                                              \
    X(kelBldConstructor, "Constructor")                                                       \
    X(kelBldEditorName, "Editor Name")                                                        \
    X(kelBldDataType, "Data Type")                                                            \
    X(kelBldInteractorName, "Interactor Name")                                                \
    X(kelBldFunctionButton, "Function Button")                                                \
    X(kelBldEmptyView, "Empty View")                                                          \
    X(kelBldAccelerator, "Accelerator")                                                       \
    X(kelBldTabOrder, "Tab Order")                                                            \
    X(kelBldStandardOpenFile, "Standard Open File")                                           \
    X(kelBldStandardSaveAsFile, "Standard Save As File")                                      \
    X(kelBldPopupEditorName, "Popup Editor Name")                                             \
    X(kelBldElementType, "Element Type")                                                      \
    X(kelBldMinChars, "Min Chars")                                                            \
    X(kelBldMaxChars, "Max Chars")                                                            \
    X(kelBldIsDefaultButton, "Is Default Button")                                             \
    X(kelBldValue, "Value")                                                                   \
    X(kelBldEnvironmentObjectId, "Environment Object Id")                                     \
    X(kelBldReadOnly, "Read Only")                                                            \
    X(kelBldModalityState, "Modality State")                                                  \
    X(kelBldView, "View")                                                                     \
    X(kelBldStringList, "String List")                                                        \
    X(kelBldPopupViewName, "Popup View Name")                                                 \
    X(kelBldDesiredChars, "Desired Chars")                                                    \
    X(kelBldEnvironmentIndex, "Environment Index")                                            \
    X(kelBldDialogProperties, "Dialog Properties")                                            \
    X(kelBldKelFunctionKey, "KelFunction")                                                    \
    X(kelBldPopUpDialogName, "PopUp Dialog Name")                                             \
    X(kelBldJavaClassName, "Java Class Name")                                                 \
    X(kelBldOKCancelNeither, "OK Cancel Neither")                                             \
    X(kelBldJavaSurrogateClass, "Java Surrogate Class")                                       \
    X(kelBldDialogModality, "Dialog Modality")                                                \
    X(kelBldOwnerDrawClasssName, "Owner Draw Classs Name")                                    \
    X(kelBldOwnerDrawPackageName, "Owner Draw Package Name")                                  \
    /* the effective type of a type element */                                                \
    X(kelBldKelEffectiveTypeName, "kelEffectiveTypeName")

// Turns one list entry into a declaration and ignores its text: X(kelBldVoid, "void") becomes a
// hidden "extern const KelAtom kelBldVoid;". The text is used where bldatoms.cpp expands the same
// list into definitions. The extern matters because a const object at namespace scope is otherwise
// private to its unit, so each unit including this header would get atoms of its own. With this
// declaration seen first, the definitions in bldatoms.cpp have external linkage and all units
// share one object per identifier.
#define KEL_DECLARE_BUILDER_ATOM(name, text) [[gnu::visibility("hidden")]] extern const KelAtom name;
// Declarations and definitions come from the same list, so a new atom needs one new X line and
// cannot be declared without being defined. Its identifier must be unique, while its text may
// repeat. Each list line but the last must end in a backslash, and comments between them must use
// the block form, since a line comment would swallow the lines joined after it. The definitions
// share one priority in one unit, so they are constructed in list order; a static with a priority
// number below 1202 runs earlier and must not use them.
KEL_BUILDER_ATOMS(KEL_DECLARE_BUILDER_ATOM)
#undef KEL_DECLARE_BUILDER_ATOM
