// The Java extension's library-wide atoms. The property keys are those that
// the Java views read and write, and those they remove from the tables of
// their views-library bases; units compare and remove keys by identity
// through these entries instead of interning the texts again. The texts keep
// the stored spellings: "Owner Draw Classs Name" is the key under which
// older tables stored the owner-draw class name, and "Redraw on Size" and
// "Size to Fit" differ in case from the keys of the same words that single
// units make for themselves. The class names and pretty names are those that
// several units share.
//
// The set is the library's own and is not exported: another library interns
// the same text and meets the same atom. The atoms are made as the library
// loads, right after its entry and before any class is registered, and go
// last when it unloads.
#pragma once

#include <atom.hpp>

// After the library's entry, before its ordinary statics.
#define KEL_PRIORITY_JAVA_ATOMS 1202

// The property keys, in the order they are made.
#define KEL_JAVA_PROPERTY_ATOMS(X)                                                                  \
    X(kelJavaKelViewType, "KelViewType")                                                            \
    X(kelJavaKelValueBtnType, "KelValueBtnType")                                                    \
    X(kelJavaKelBitmapLayout, "KelBitmapLayout")                                                    \
    X(kelJavaCaption, "Caption")                                                                    \
    X(kelJavaMinValue, "Min Value")                                                                 \
    X(kelJavaMaxValue, "Max Value")                                                                 \
    X(kelJavaFieldName, "Field Name")                                                               \
    X(kelJavaDataType, "Data Type")                                                                 \
    X(kelJavaMinContainerWidth, "Min Container Width")                                              \
    X(kelJavaMinContainerHeight, "Min Container Height")                                            \
    X(kelJavaJustification, "Justification")                                                        \
    X(kelJavaInteractorName, "Interactor Name")                                                     \
    X(kelJavaShowEmptyStyle, "Show Empty Style")                                                    \
    X(kelJavaAccelerator, "Accelerator")                                                            \
    X(kelJavaMinWidth, "Min Width")                                                                 \
    X(kelJavaMaxWidth, "Max Width")                                                                 \
    X(kelJavaMinHeight, "Min Height")                                                               \
    X(kelJavaMaxHeight, "Max Height")                                                               \
    X(kelJavaSameAsParent, "Same As Parent")                                                        \
    X(kelJavaTabOrder, "Tab Order")                                                                 \
    X(kelJavaHideWithNoRange, "Hide With No Range")                                                 \
    X(kelJavaElementViewName, "Element View Name")                                                  \
    X(kelJavaOverlapSharedEdges, "Overlap Shared Edges")                                            \
    X(kelJavaBitmap, "Bitmap")                                                                      \
    X(kelJavaShowBorderHeight, "Show Border Height")                                                \
    X(kelJavaElementType, "Element Type")                                                           \
    X(kelJavaBackgroundBitmap, "Background Bitmap")                                                 \
    X(kelJavaSizeToVerticalData, "Size To Vertical Data")                                           \
    X(kelJavaButtonType, "Button Type")                                                             \
    X(kelJavaUsesPasswordStyle, "Uses Password Style")                                              \
    X(kelJavaDoWordWrap, "Do Word Wrap")                                                            \
    X(kelJavaUsesDefaultKey, "Uses Default Key")                                                    \
    X(kelJavaHandleOwnGeometry, "Handle Own Geometry")                                              \
    X(kelJavaBackgroundBitmapLayout, "Background Bitmap Layout")                                    \
    X(kelJavaHelpPrompt, "Help Prompt")                                                             \
    X(kelJavaCanInsertElements, "Can Insert Elements")                                              \
    X(kelJavaProcessPrefixChars, "Process Prefix Chars")                                            \
    X(kelJavaDesiredLines, "Desired Lines")                                                         \
    X(kelJavaToolTipText, "Tool Tip Text")                                                          \
    X(kelJavaHelpContextString, "Help Context String")                                              \
    X(kelJavaScrollingTimerInterval, "Scrolling Timer Interval")                                    \
    X(kelJavaJAVALayoutStyle, "JAVA Layout Style")                                                  \
    X(kelJavaCaptionPosition, "Caption Position")                                                   \
    X(kelJavaBorderHeight, "Border Height")                                                         \
    X(kelJavaBorder, "Border")                                                                      \
    X(kelJavaMargin, "Margin")                                                                      \
    X(kelJavaMarginInternal, "Margin (Internal)")                                                   \
    X(kelJavaCaptionIsVisible, "Caption Is Visible")                                                \
    X(kelJavaWindowEdge, "Window Edge")                                                             \
    X(kelJavaClientEdge, "Client Edge")                                                             \
    X(kelJavaUseCurrentSize, "Use Current Size")                                                    \
    X(kelJavaBitmaps, "Bitmaps")                                                                    \
    X(kelJavaBackground, "Background")                                                              \
    X(kelJavaBackgroundHeight, "Background Height")                                                 \
    X(kelJavaSelectionIsVisible, "Selection Is Visible")                                            \
    X(kelJavaDisabledHint, "Disabled Hint")                                                         \
    X(kelJavaRedrawOnSize, "Redraw on Size")                                                        \
    X(kelJavaSizeToFit, "Size to Fit")                                                              \
    X(kelJavaSizeToText, "Size To Text")                                                            \
    X(kelJavaMultiColumn, "Multi-Column")                                                           \
    X(kelJavaImageHeight, "Image Height")                                                           \
    X(kelJavaImageWidth, "Image Width")                                                             \
    X(kelJavaImageURL, "Image URL")                                                                 \
    X(kelJavaImageURLDown, "Image URL (down)")                                                      \
    X(kelJavaImageURLFocus, "Image URL (focus)")                                                    \
    X(kelJavaImageURLDownFocus, "Image URL (down focus)")                                           \
    X(kelJavaImageURLFlyby, "Image URL (flyby)")                                                    \
    X(kelJavaImageURLDisabled, "Image URL (disabled)")                                              \
    X(kelJavaKelString, "KelString")                                                                \
    X(kelJavaGridWidth, "Grid Width")                                                               \
    X(kelJavaGridHeight, "Grid Height")                                                             \
    X(kelJavaHelpFile, "Help File")                                                                 \
    X(kelJavaResizeHorizontal, "Resize Horizontal")                                                 \
    X(kelJavaResizeVertical, "Resize Vertical")                                                     \
    X(kelJavaRegistryName, "Registry Name")                                                         \
    X(kelJavaRightClickPopupName, "Right-Click Popup Name")                                         \
    X(kelJavaMultiLine, "Multi-Line")                                                               \
    X(kelJavaScrollbars, "Scrollbars")                                                              \
    X(kelJavaKelScrollBarStyle, "KelScrollBarStyle")                                                \
    X(kelJavaUseWaitCursorOnExecution, "Use Wait Cursor On Execution")                              \
    X(kelJavaJavaClassName, "Java Class Name")                                                      \
    X(kelJavaOKCancelNeither, "OK Cancel Neither")                                                  \
    X(kelJavaShowPercentage, "Show Percentage")                                                     \
    X(kelJavaDragDropProperties, "Drag Drop Properties")                                            \
    X(kelJavaUseHelpContextString, "Use Help Context String")                                       \
    X(kelJavaUseExactStringToSelect, "Use Exact String to Select")                                  \
    X(kelJavaSelectCurrentInputString, "Select Current Input String")                               \
    X(kelJavaComboBoxStyle, "Combo Box Style")                                                      \
    X(kelJavaDeleteValidateFunction, "Delete Validate Function")                                    \
    X(kelJavaArrowOverChildren, "Arrow Over Children")                                              \
    X(kelJavaClipRealWindowChildren, "Clip Real Window Children")                                   \
    X(kelJavaImageList, "Image List")                                                               \
    X(kelJavaSingleSelection, "Single Selection")                                                   \
    X(kelJavaLabelFieldName, "Label Field Name")                                                    \
    X(kelJavaIconIDFieldName, "Icon ID Field Name")                                                 \
    X(kelJavaDoLabelWrap, "Do Label Wrap")                                                          \
    X(kelJavaAutoArrange, "Auto Arrange")                                                           \
    X(kelJavaTabPosition, "Tab Position")                                                           \
    X(kelJavaRoundedTabs, "Rounded Tabs")                                                           \
    X(kelJavaUseProportionalFont, "Use Proportional Font")                                          \
    X(kelJavaOwnerDrawClasssName, "Owner Draw Classs Name")                                         \
    X(kelJavaOwnerDrawPackageName, "Owner Draw Package Name")

// The run-time class names and pretty names that several units share, made
// after the keys.
#define KEL_JAVA_SHARED_ATOMS(X)                                                                    \
    X(kelJavaKelComboBox, "KelComboBox")                                                            \
    X(kelJavaJavaComboBox, "Java ComboBox")                                                         \
    X(kelJavaKelBaseArray, "KelBaseArray")                                                          \
    X(kelJavaKelBitmapButton, "KelBitmapButton")                                                    \
    X(kelJavaJavaBitmapButton, "Java Bitmap Button")                                                \
    X(kelJavaJavaGrid, "Java Grid")                                                                 \
    X(kelJavaKelGridContainer, "KelGridContainer")                                                  \
    X(kelJavaKelTextField, "KelTextField")                                                          \
    X(kelJavaJavaTypeIn, "Java Type In")                                                            \
    X(kelJavaKelTextArea, "KelTextArea")                                                            \
    X(kelJavaJavaTypeInArea, "Java Type In Area")                                                   \
    X(kelJavaKelLabel, "KelLabel")                                                                  \
    X(kelJavaJavaLabel, "Java Label")                                                               \
    X(kelJavaKelButton, "KelButton")                                                                \
    X(kelJavaJavaButton, "Java Button")

// The single list from which the atoms are both declared, below, and defined, in javaatoms.cpp, so
// a new atom needs just one new row in one of the two lists. X is applied to each row as X(name,
// text) with nothing between the results, so it must bring its own semicolon. Row order is
// creation order, because objects of equal init priority in one source file are made in the order
// of their definitions. The last row of a list has no trailing backslash; a row added after it
// must first give it one, or the list ends early.
#define KEL_JAVA_ATOMS(X)                                                                           \
    KEL_JAVA_PROPERTY_ATOMS(X)                                                                      \
    KEL_JAVA_SHARED_ATOMS(X)

#define KEL_DECLARE_JAVA_ATOM(name, text) [[gnu::visibility("hidden")]] extern const KelAtom name;
// Expands to one declaration per row: X(kelJavaMarginInternal, "Margin (Internal)") becomes a
// hidden `extern const KelAtom kelJavaMarginInternal;`. A name must occur once across both lists.
// A repeated one would pass here, as an object may be declared twice, but fail in javaatoms.cpp,
// where it would be defined twice. The names are global, with the kelJava prefix in place of a
// namespace. The list macros stay defined after this header because javaatoms.cpp expands them
// again; only the helper macro is dropped.
KEL_JAVA_ATOMS(KEL_DECLARE_JAVA_ATOM)
#undef KEL_DECLARE_JAVA_ATOM
