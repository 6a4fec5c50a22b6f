// The object library's property names: the keys (and the few values) of the
// descriptions it reads and writes, of views, bridges, connections,
// mappers, type elements, dialogs, resources and drag and drop, and the
// type names it compares members with. Each is one library-wide atom, made
// as the library loads, before any of its objects can be made, and gone
// when it unloads; code that runs at unloading must not use them after
// that. Atoms are interned, so the views library and the builder, which
// make atoms of the same texts, meet the same keys.
#pragma once

#include <atom.hpp>

// After the library's entry, before its client list and its hooks.
#define KEL_PRIORITY_OBJECT_NAMES 1202

#define KEL_OBJECT_NAMES(X)                                                                       \
    /* views, bridges and interactors */                                                          \
    X(kelNameToolTipText, "Tool Tip Text")                                                        \
    X(kelNameHelpContextString, "Help Context String")                                            \
    X(kelNameHelpPrompt, "Help Prompt")                                                           \
    X(kelNameKelEffectiveTypeName, "kelEffectiveTypeName")                                        \
    X(kelNameAccelerator, "Accelerator")                                                          \
    X(kelNameTabOrder, "Tab Order")                                                               \
    X(kelNameEnvironmentObjectId, "Environment Object Id")                                        \
    X(kelNameKelStructType, "KelStructType")                                                      \
    X(kelNameEditorName, "Editor Name")                                                           \
    X(kelNameFieldName, "Field Name")                                                             \
    X(kelNameDataType, "Data Type")                                                               \
    X(kelNameCaption, "Caption")                                                                  \
    X(kelNameInteractorName, "Interactor Name")                                                   \
    X(kelNameKelViewType, "KelViewType")                                                          \
    X(kelNameUseDefaultEditor, "Use Default Editor")                                              \
    /* connection descriptions and remote views */                                                \
    X(kelNameViewChildren, "View Children")                                                       \
    X(kelNameLocalDescriptor, "Local Descriptor")                                                 \
    X(kelNameConstructor, "Constructor")                                                          \
    X(kelNamePath, "Path")                                                                        \
    X(kelNameJavaClassName, "Java Class Name")                                                    \
    X(kelNameOKCancelNeither, "OK Cancel Neither")                                                \
    X(kelNameView, "View")                                                                        \
    X(kelNameKelMapChildren, "KelMapChildren")                                                    \
    X(kelNameHideWhen, "Hide When")                                                               \
    X(kelNameDisableWhen, "Disable When")                                                         \
    X(kelNameElementType, "Element Type")                                                         \
    X(kelNamePopupViewName, "Popup View Name")                                                    \
    X(kelNameSuperSelectShowsPopup, "Super Select Shows Popup")                                   \
    /* mapper and type-element descriptions */                                                    \
    X(kelNameTypeName, "Type Name")                                                               \
    X(kelNameLeftSide, "LeftSide")                                                                \
    X(kelNameRightSide, "RightSide")                                                              \
    X(kelNameKelInitType, "kelInitType")                                                          \
    X(kelNameKelMapType, "kelMapType")                                                            \
    X(kelNameKelTypeElementList, "KelTypeElementList")                                            \
    X(kelNameTypeElementName, "TypeElement Name")                                                 \
    X(kelNameTypeElementListChildren, "TypeElementList Children")                                 \
    X(kelNameKelTypeElement, "KelTypeElement")                                                    \
    X(kelNameObjectPath, "Object Path")                                                           \
    X(kelNameTypeElementDeclarator, "TypeElement Declarator")                                     \
    X(kelNameTypeElementType, "TypeElement Type")                                                 \
    /* type names */                                                                              \
    X(kelNameVoid, "void")                                                                        \
    X(kelNameBool, "bool")                                                                        \
    X(kelNameKelNumBool, "KelNum<bool>")                                                          \
    X(kelNameKelBoolean, "KelBoolean")                                                            \
    X(kelNameKelSignal, "KelSignal")                                                              \
    X(kelNameKelString, "KelString")                                                              \
    X(kelNameKelDataObject, "KelDataObject")                                                      \
    X(kelNameKelData, "KelData")                                                                  \
    X(kelNameKelFunction, "KelFunction")                                                          \
    X(kelNameKelObject, "KelObject")                                                              \
    X(kelNameDouble, "double")                                                                    \
    X(kelNameLong, "long")                                                                        \
    X(kelNameChar, "char")                                                                        \
    X(kelNameUnsignedChar, "unsigned char")                                                       \
    X(kelNameUnsignedShort, "unsigned short")                                                     \
    X(kelNameInt, "int")                                                                          \
    X(kelNameUnsignedInt, "unsigned int")                                                         \
    X(kelNameUnsignedLong, "unsigned long")                                                       \
    X(kelNameFloat, "float")                                                                      \
    X(kelNameKelNumChar, "KelNum<char>")                                                          \
    X(kelNameKelNumUnsignedChar, "KelNum<unsigned char>")                                         \
    X(kelNameKelNumUnsignedShort, "KelNum<unsigned short>")                                       \
    X(kelNameKelNumInt, "KelNum<int>")                                                            \
    X(kelNameKelNumUnsignedInt, "KelNum<unsigned int>")                                           \
    X(kelNameKelNumLong, "KelNum<long>")                                                          \
    X(kelNameKelNumUnsignedLong, "KelNum<unsigned long>")                                         \
    X(kelNameKelNumFloat, "KelNum<float>")                                                        \
    X(kelNameKelNumDouble, "KelNum<double>")                                                      \
    X(kelNameKelNumSignedChar, "KelNum<signed char>")                                             \
    X(kelNameKelNumShort, "KelNum<short>")                                                        \
    /* dialog placement */                                                                        \
    X(kelNameDialogModality, "Dialog Modality")                                                   \
    X(kelNameKelZonePositionType, "kelZonePositionType")                                          \
    X(kelNameKelZonePosition, "kelZonePosition")                                                  \
    X(kelNameKelPositionType, "kelPositionType")                                                  \
    X(kelNameX, "X")                                                                              \
    X(kelNameY, "Y")                                                                              \
    X(kelNameZoneType, "Zone Type")                                                               \
    X(kelNameModalityState, "Modality State")                                                     \
    X(kelNameKelEditViewName, "kelEditViewName")                                                  \
    X(kelNameKelUseDefaultModality, "kelUseDefaultModality")                                      \
    X(kelNameKelMousePositionType, "kelMousePositionType")                                        \
    X(kelNameKelUseMousePosition, "kelUseMousePosition")                                          \
    X(kelNameKelUseZonePosition, "kelUseZonePosition")                                            \
    X(kelNameKelRelativeType, "kelRelativeType")                                                  \
    /* window and picture geometry */                                                             \
    X(kelNameLeft, "Left")                                                                        \
    X(kelNameTop, "Top")                                                                          \
    X(kelNameRight, "Right")                                                                      \
    X(kelNameBottom, "Bottom")                                                                    \
    X(kelNameWindowShowCmd, "windowShowCmd")                                                      \
    /* resources and fonts */                                                                     \
    X(kelNameSourceFile, "Source File")                                                           \
    X(kelNameIconList, "Icon List")                                                               \
    X(kelNameBitmapList, "Bitmap List")                                                           \
    X(kelNameCursorList, "Cursor List")                                                           \
    X(kelNameSystemFont, "System Font")                                                           \
    X(kelNameFontTypename, "Font Typename")                                                       \
    X(kelNameFontSize, "Font Size")                                                               \
    X(kelNameFontStrikeout, "Font Strikeout")                                                     \
    X(kelNameFontUnderline, "Font Underline")                                                     \
    X(kelNameFontStyle, "Font Style")                                                             \
    X(kelNameCharacterSet, "Character Set")                                                       \
    X(kelNameFontList, "Font List")                                                               \
    X(kelNameBitmap, "Bitmap")                                                                    \
    X(kelNameKelOwner, "Kel Owner")                                                               \
    X(kelNameCompanyIcon, "companyIcon")                                                          \
    X(kelNameStyleTable, "Style Table")                                                           \
    /* standard dialogs */                                                                        \
    X(kelNameStandardMessageBox, "Standard Message Box")                                          \
    X(kelNameStandardSaveAsFile, "Standard Save As File")                                         \
    X(kelNameStandardOpenFile, "Standard Open File")                                              \
    X(kelNameStandardFontDialog, "Standard Font Dialog")                                          \
    X(kelNameStandardColorDialog, "Standard Color Dialog")                                        \
    /* drag and drop */                                                                           \
    X(kelNameKelDragState, "KelDragState")                                                        \
    X(kelNameIsDropDestinationFunction, "Is Drop Destination Function")                           \
    X(kelNameCanDropFunction, "Can Drop Function")                                                \
    X(kelNameIsDragSourceFunction, "Is Drag Source Function")                                     \
    X(kelNameDragDropProperties, "Drag Drop Properties")

#define KEL_DECLARE_OBJECT_NAME(name, text) extern const KelAtom name;
KEL_OBJECT_NAMES(KEL_DECLARE_OBJECT_NAME)
#undef KEL_DECLARE_OBJECT_NAME

// How many there are.
#define KEL_COUNT_OBJECT_NAME(name, text) +1
inline constexpr int kelObjectNameCount = 0 KEL_OBJECT_NAMES(KEL_COUNT_OBJECT_NAME);
#undef KEL_COUNT_OBJECT_NAME
