// The views library's atom table: the keys of the property tables that views
// read and write, of view, shell and dialog descriptions, the names of style
// attributes and of the system style's cursors, the interactor names that
// view classes give themselves, the standard dialogs' names, and the class,
// shell-kind, enumeration and type names that views compare with. Every unit
// of the library reaches an entry by its identifier instead of interning the
// text again. The texts are kept exactly as stored descriptions spell them,
// misspellings and earlier names included.
//
// The entries are the library's own and are not exported: another library
// or a program that needs one of these names interns the same text, and
// equal texts intern to the same atom. They are made as the library loads,
// right after its entry and before any other static of the library, and go
// last when it unloads, so that no static of the library outlives them.
#pragma once

#include <atom.hpp>

// After the library's entry, before its ordinary statics.
#define KEL_PRIORITY_VIEWS_ATOMS 1202

#define KEL_VIEWS_ATOMS(X)                                                                        \
    /* keys of view descriptions and of view creation */                                          \
    X(kelAtomKelViewType, "KelViewType")                                                          \
    X(kelAtomKelInteractorType, "KelInteractorType")                                              \
    X(kelAtomKelStructType, "KelStructType")                                                      \
    X(kelAtomViewChildren, "View Children")                                                       \
    X(kelAtomRearrangeChildren, "Rearrange Children")                                             \
    X(kelAtomX, "X")                                                                              \
    X(kelAtomY, "Y")                                                                              \
    X(kelAtomWidth, "Width")                                                                      \
    X(kelAtomHeight, "Height")                                                                    \
    X(kelAtomShellDescriptor, "Shell Descriptor")                                                 \
    X(kelAtomParentDescriptor, "Parent Descriptor")                                               \
    X(kelAtomLocalDescriptor, "Local Descriptor")                                                 \
    X(kelAtomKelShellType, "kelShellType")                                                        \
    X(kelAtomConstructor, "Constructor")                                                          \
    X(kelAtomStyleTable, "Style Table")                                                           \
    /* keys that bind a view to object data */                                                    \
    X(kelAtomDataType, "Data Type")                                                               \
    X(kelAtomFieldName, "Field Name")                                                             \
    X(kelAtomElementType, "Element Type")                                                         \
    X(kelAtomEditorName, "Editor Name")                                                           \
    X(kelAtomKelEffectiveTypeName, "kelEffectiveTypeName")                                        \
    /* names and lists of views and menus */                                                      \
    X(kelAtomViewName, "View Name")                                                               \
    X(kelAtomInteractorName, "Interactor Name")                                                   \
    X(kelAtomMenuInteractorName, "Menu Interactor Name")                                          \
    X(kelAtomAlternateView, "Alternate View")                                                     \
    X(kelAtomEnvironmentPathList, "Environment Path List")                                        \
    /* shells and their windows */                                                                \
    X(kelAtomMainView, "Main View")                                                               \
    X(kelAtomMenuBarName, "Menu Bar Name")                                                        \
    X(kelAtomHasMenu, "Has Menu")                                                                 \
    X(kelAtomModalityState, "Modality State")                                                     \
    X(kelAtomMinimizedIcon, "Minimized Icon")                                                     \
    X(kelAtomQuitApplicationWhenClosed, "Quit Application When Closed")                           \
    X(kelAtomSaveWindowPosition, "Save Window Position")                                          \
    X(kelAtomCanDockToolbars, "Can Dock Toolbars")                                                \
    X(kelAtomSystemMenu, "System Menu")                                                           \
    X(kelAtomTitleBar, "Title Bar")                                                               \
    X(kelAtomTopLevelWindow, "Top Level Window")                                                  \
    X(kelAtomCompanyIcon, "companyIcon")                                                          \
    X(kelAtomWindowShowCmd, "windowShowCmd")                                                      \
    X(kelAtomLeft, "Left")                                                                        \
    X(kelAtomTop, "Top")                                                                          \
    X(kelAtomRight, "Right")                                                                      \
    X(kelAtomBottom, "Bottom")                                                                    \
    /* properties common to many views */                                                         \
    X(kelAtomToolTipText, "Tool Tip Text")                                                        \
    X(kelAtomHelpContextString, "Help Context String")                                            \
    X(kelAtomHelpPrompt, "Help Prompt")                                                           \
    X(kelAtomAccelerator, "Accelerator")                                                          \
    X(kelAtomTabOrder, "Tab Order")                                                               \
    X(kelAtomCaption, "Caption")                                                                  \
    X(kelAtomMarginInternal, "Margin (Internal)")                                                 \
    X(kelAtomMargin, "Margin")                                                                    \
    X(kelAtomBackgroundHeight, "Background Height")                                               \
    X(kelAtomBackground, "Background")                                                            \
    X(kelAtomBorderHeight, "Border Height")                                                       \
    X(kelAtomBorder, "Border")                                                                    \
    X(kelAtomWindowEdge, "Window Edge")                                                           \
    X(kelAtomClientEdge, "Client Edge")                                                           \
    X(kelAtomViewStyle, "View Style")                                                             \
    X(kelAtomMaxHeight, "Max Height")                                                             \
    X(kelAtomDesiredHeight, "Desired Height")                                                     \
    X(kelAtomMaxWidth, "Max Width")                                                               \
    X(kelAtomMinHeight, "Min Height")                                                             \
    X(kelAtomDesiredWidth, "Desired Width")                                                       \
    X(kelAtomMinWidth, "Min Width")                                                               \
    X(kelAtomMaxLines, "Max Lines")                                                               \
    X(kelAtomDesiredLines, "Desired Lines")                                                       \
    X(kelAtomMinLines, "Min Lines")                                                               \
    X(kelAtomMaxChars, "Max Chars")                                                               \
    X(kelAtomDesiredChars, "Desired Chars")                                                       \
    X(kelAtomMinChars, "Min Chars")                                                               \
    X(kelAtomValue, "Value")                                                                      \
    X(kelAtomJustification, "Justification")                                                      \
    X(kelAtomProcessPrefixChars, "Process Prefix Chars")                                          \
    /* properties of particular view families */                                                  \
    X(kelAtomHandleOwnGeometry, "Handle Own Geometry")                                            \
    X(kelAtomMinContainerHeight, "Min Container Height")                                          \
    X(kelAtomMinContainerWidth, "Min Container Width")                                            \
    X(kelAtomBBHeight, "BB Height")                                                               \
    X(kelAtomBBWidth, "BB Width")                                                                 \
    X(kelAtomLayoutStyle, "Layout Style")                                                         \
    X(kelAtomOrientation, "Orientation")                                                          \
    X(kelAtomOverlapSharedEdges, "Overlap Shared Edges")                                          \
    X(kelAtomUseCurrentSize, "Use Current Size")                                                  \
    X(kelAtomBackgroundBitmapLayout, "Background Bitmap Layout")                                  \
    X(kelAtomBackgroundBitmap, "Background Bitmap")                                               \
    X(kelAtomScrollWithMouse, "Scroll With Mouse")                                                \
    X(kelAtomScrollingTimerInterval, "Scrolling Timer Interval")                                  \
    X(kelAtomBarColor, "Bar Color")                                                               \
    X(kelAtomForegroundBitmap, "Foreground Bitmap")                                               \
    X(kelAtomTrackThumb, "Track Thumb")                                                           \
    X(kelAtomPageSize, "Page Size")                                                               \
    X(kelAtomStepSize, "Step Size")                                                               \
    X(kelAtomReverseScroll, "Reverse Scroll")                                                     \
    X(kelAtomHideWithNoRange, "Hide With No Range")                                               \
    X(kelAtomMaxBarLength, "Max Bar Length")                                                      \
    X(kelAtomDesiredBarLength, "Desired Bar Length")                                              \
    X(kelAtomMinBarLength, "Min Bar Length")                                                      \
    X(kelAtomNumberOfPageIncrements, "Number of Page Increments")                                 \
    X(kelAtomNumberOfStepIncrements, "Number of Step Increments")                                 \
    X(kelAtomMaxValue, "Max Value")                                                               \
    X(kelAtomMinValue, "Min Value")                                                               \
    X(kelAtomShowPercentage, "Show Percentage")                                                   \
    X(kelAtomBarWidth, "Bar Width")                                                               \
    X(kelAtomUsesDefaultButton, "Uses Default Button")                                            \
    X(kelAtomIsDefaultButton, "Is Default Button")                                                \
    X(kelAtomCaptionPosition, "Caption Position")                                                 \
    X(kelAtomActivateOnMouse, "Activate On Mouse")                                                \
    X(kelAtomBitmaps, "Bitmaps")                                                                  \
    X(kelAtomShowDrawPart, "Show Draw Part")                                                      \
    X(kelAtomFlybyStyle, "Flyby Style")                                                           \
    X(kelAtomFocusHintIsVisible, "Focus Hint Is Visible")                                         \
    X(kelAtomShowButtonMargin, "Show Button Margin")                                              \
    X(kelAtomShowButtonBorder, "Show Button Border")                                              \
    X(kelAtomButtonType, "Button Type")                                                           \
    X(kelAtomStringList, "String List")                                                           \
    X(kelAtomCanDeleteElements, "Can Delete Elements")                                            \
    X(kelAtomCanInsertElements, "Can Insert Elements")                                            \
    X(kelAtomSizeToHorizontalData, "Size To Horizontal Data")                                     \
    X(kelAtomSizeToVerticalData, "Size To Vertical Data")                                         \
    X(kelAtomSuperSelectShowsPopup, "Super Select Shows Popup")                                   \
    X(kelAtomSelectionType, "Selection Type")                                                     \
    X(kelAtomMultiColumn, "Multi-Column")                                                         \
    X(kelAtomDoWordWrap, "Do Word Wrap")                                                          \
    X(kelAtomReadOnly, "Read Only")                                                               \
    X(kelAtomUsesPasswordStyle, "Uses Password Style")                                            \
    X(kelAtomUsesDefaultKey, "Uses Default Key")                                                  \
    X(kelAtomSetOnEveryKey, "Set On Every Key")                                                   \
    X(kelAtomCardNumber, "Card Number")                                                           \
    X(kelAtomMaxSpacerSize, "Max Spacer Size")                                                    \
    X(kelAtomMinSpacerSize, "Min Spacer Size")                                                    \
    X(kelAtomSizeIsInPixels, "Size Is In Pixels")                                                 \
    X(kelAtomShowSeparator, "Show Separator")                                                     \
    X(kelAtomCurrentSize, "Current Size")                                                         \
    X(kelAtomStretchable, "Stretchable")                                                          \
    X(kelAtomGridMarginHeight, "Grid Margin Height")                                              \
    X(kelAtomGridMarginWidth, "Grid Margin Width")                                                \
    X(kelAtomShowEmptyStyle, "Show Empty Style")                                                  \
    X(kelAtomMakeChildPopupsInline, "Make Child Popups Inline")                                   \
    X(kelAtomShowState, "Show State")                                                             \
    X(kelAtomUseAlternateTitle, "Use Alternate Title")                                            \
    X(kelAtomAlternateTitle, "Alternate Title")                                                   \
    X(kelAtomIcon, "Icon")                                                                        \
    X(kelAtomCondition, "Condition")                                                              \
    X(kelAtomOLEGUID, "OLE GUID")                                                                 \
    X(kelAtomEnumName, "Enum Name")                                                               \
    X(kelAtomOLETypeName, "OLE Type Name")                                                        \
    X(kelAtomOLEBindable, "OLE Bindable")                                                         \
    X(kelAtomOLEVARTYPE, "OLE VARTYPE")                                                           \
    X(kelAtomOLEMemid, "OLE memid")                                                               \
    X(kelAtomResizeVertical, "Resize Vertical")                                                   \
    X(kelAtomResizeHorizontal, "Resize Horizontal")                                               \
    X(kelAtomJavaPackageName, "Java Package Name")                                                \
    X(kelAtomJavaClassName, "Java Class Name")                                                    \
    X(kelAtomJavaSurrogateClass, "Java Surrogate Class")                                          \
    X(kelAtomHorizontalHandleCursor, "Horizontal Handle Cursor")                                  \
    /* earlier names of properties and style attributes, still read */                            \
    X(kelAtomCaptionIsVisible, "Caption is Visible")                                              \
    X(kelAtomSelectionIsVisible, "Selection is Visible")                                          \
    X(kelAtomShowCaption, "Show Caption")                                                         \
    X(kelAtomShowBorder, "Show Border")                                                           \
    X(kelAtomShowBorderHeight, "Show Border Height")                                              \
    X(kelAtomShowFilled, "Show Filled")                                                           \
    X(kelAtomShowFilledHeight, "Show Filled Height")                                              \
    X(kelAtomShowMargin, "Show Margin")                                                           \
    X(kelAtomShowInternalMargin, "Show Internal Margin")                                          \
    X(kelAtomAutoSizeVertical, "Auto Size Vertical")                                              \
    X(kelAtomAutoSizeHorizontal, "Auto Size Horizontal")                                          \
    X(kelAtomShowClientBevel, "Show Client Bevel")                                                \
    X(kelAtomShowWindowBevel, "Show Window Bevel")                                                \
    X(kelAtomMaximizeButtonIsVisible, "Maximize Button is Visible")                               \
    X(kelAtomMinimizeButtonIsVisible, "Minimize Button is Visible")                               \
    X(kelAtomCanDockToolBars, "Can Dock ToolBars")                                                \
    X(kelAtomTextLayout, "Text Layout")                                                           \
    X(kelAtomVerticleHandleCursor, "Verticle Handle Cursor")                                      \
    X(kelAtomElementViewName, "Element View Name")                                                \
    X(kelAtomPopupViewName, "Popup View Name")                                                    \
    X(kelAtomView, "View")                                                                        \
    X(kelAtomMulticolumn, "Multicolumn")                                                          \
    X(kelAtomImageIndexMember, "Image Index Member")                                              \
    X(kelAtomRedrawOnSize, "Redraw on Size")                                                      \
    X(kelAtomSelectOnRemove, "Select on Remove")                                                  \
    X(kelAtomSizeToText, "Size to Text")                                                          \
    X(kelAtomSizeToFit, "Size to Fit")                                                            \
    X(kelAtomNumberOfCards, "Number of Cards")                                                    \
    X(kelAtomNumberOfColumns, "Number of Columns")                                                \
    X(kelAtomNumberOfRows, "Number of Rows")                                                      \
    X(kelAtomRowJustification, "Row Justification")                                               \
    X(kelAtomColumnJustification, "Column Justification")                                         \
    X(kelAtomRetainSpaceOnHide, "Retain Space on Hide")                                           \
    X(kelAtomShowCheckOnSelect, "Show Check on Select")                                           \
    X(kelAtomStretchableInX, "Stretchable in X")                                                  \
    X(kelAtomStretchableInY, "Stretchable in Y")                                                  \
    X(kelAtomFilledColor, "Filled Color")                                                         \
    X(kelAtomSelectFillColor, "Select Fill Color")                                                \
    X(kelAtomFilledShadowColor, "Filled Shadow Color")                                            \
    X(kelAtomFilledHeight, "Filled Height")                                                       \
    X(kelAtomControlFilledColor, "Control Filled Color")                                          \
    X(kelAtomTextHilightColor, "Text Hilight Color")                                              \
    X(kelAtomFilledHilightColor, "Filled Hilight Color")                                          \
    X(kelAtomLineHilightColor, "Line Hilight Color")                                              \
    /* style attributes */                                                                        \
    X(kelAtomSystem, "System")                                                                    \
    X(kelAtomParent, "Parent")                                                                    \
    X(kelAtomSelectTextColor, "Select Text Color")                                                \
    X(kelAtomWaitCursor, "Wait Cursor")                                                           \
    X(kelAtomIllegalDropCursor, "Illegal Drop Cursor")                                            \
    X(kelAtomMultiDragMoveCursor, "Multi-Drag Move Cursor")                                       \
    X(kelAtomMultiDragCursor, "Multi-Drag Cursor")                                                \
    X(kelAtomSingleDragMoveCursor, "Single-Drag Move Cursor")                                     \
    X(kelAtomSingleDragCursor, "Single-Drag Cursor")                                              \
    X(kelAtomDragHintCursor, "Drag Hint Cursor")                                                  \
    X(kelAtomViewCursor, "View Cursor")                                                           \
    X(kelAtomMarginHeight, "Margin Height")                                                       \
    X(kelAtomMarginWidth, "Margin Width")                                                         \
    X(kelAtomTitleJustification, "Title Justification")                                           \
    X(kelAtomFont, "Font")                                                                        \
    X(kelAtomTextShadowColor, "Text Shadow Color")                                                \
    X(kelAtomTextColor, "Text Color")                                                             \
    X(kelAtomTextHeight, "Text Height")                                                           \
    X(kelAtomBackgroundColor, "Background Color")                                                 \
    X(kelAtomSelectBackgroundColor, "Select Background Color")                                    \
    X(kelAtomBackgroundShadowColor, "Background Shadow Color")                                    \
    X(kelAtomControlBackgroundColor, "Control Background Color")                                  \
    X(kelAtomTextHighlightColor, "Text Highlight Color")                                          \
    X(kelAtomBackgroundHighlightColor, "Background Highlight Color")                              \
    X(kelAtomLineHighlightColor, "Line Highlight Color")                                          \
    X(kelAtomLineShadowColor, "Line Shadow Color")                                                \
    X(kelAtomLineColor, "Line Color")                                                             \
    X(kelAtomLineHeight, "Line Height")                                                           \
    X(kelAtomLineThickness, "Line Thickness")                                                     \
    X(kelAtomComputeShading, "Compute Shading")                                                   \
    X(kelAtomButtonFaceColor, "Button Face Color")                                                \
    /* the system style's cursor resources */                                                     \
    X(kelAtomSingleIllegal, "singleIllegal")                                                      \
    X(kelAtomMultiItemDrag, "multiItemDrag")                                                      \
    X(kelAtomMultiItemCopy, "multiItemCopy")                                                      \
    X(kelAtomSingleItemDrag, "singleItemDrag")                                                    \
    X(kelAtomSingleItemCopy, "singleItemCopy")                                                    \
    X(kelAtomDragHintArrow, "dragHintArrow")                                                      \
    /* the standard dialogs and the system font */                                                \
    X(kelAtomStandardColorDialog, "Standard Color Dialog")                                        \
    X(kelAtomStandardDirectoryBrowser, "Standard Directory Browser")                              \
    X(kelAtomStandardOpenFile, "Standard Open File")                                              \
    X(kelAtomStandardSaveAsFile, "Standard Save As File")                                         \
    X(kelAtomStandardMessageBox, "Standard Message Box")                                          \
    X(kelAtomStandardFontDialog, "Standard Font Dialog")                                          \
    X(kelAtomSystemFont, "System Font")                                                           \
    /* interactor names that view classes give themselves */                                      \
    X(kelAtomBox, "Box")                                                                          \
    X(kelAtomButton, "Button")                                                                    \
    X(kelAtomCheckBox, "Check Box")                                                               \
    X(kelAtomPopdownBox, "Popdown Box")                                                           \
    X(kelAtomListBox, "List Box")                                                                 \
    X(kelAtomDeck, "Deck")                                                                        \
    X(kelAtomKelEmbeddedView, "KelEmbeddedView")                                                  \
    X(kelAtomEmptyView, "Empty View")                                                             \
    X(kelAtomFunctionButton, "Function Button")                                                   \
    X(kelAtomSpacing, "Spacing")                                                                  \
    X(kelAtomMenuBox, "Menu Box")                                                                 \
    X(kelAtomGrid, "Grid")                                                                        \
    X(kelAtomScrollBar, "Scroll Bar")                                                             \
    X(kelAtomTypeInString, "Type In String")                                                      \
    X(kelAtomText, "Text")                                                                        \
    X(kelAtomPushButton, "Push Button")                                                           \
    X(kelAtomBitmap, "Bitmap")                                                                    \
    /* shell kinds, classes, enumerations and type names */                                       \
    X(kelAtomKelFrameView, "Kel FrameView")                                                       \
    X(kelAtomKelMDIFrameView, "KelMDIFrameView")                                                  \
    X(kelAtomKelMiniFrameView, "KelMiniFrameView")                                                \
    X(kelAtomKelCWndShellView, "KelCWndShellView")                                                \
    X(kelAtomKelJavaEmbeddedView, "KelJavaEmbeddedView")                                          \
    X(kelAtomKelFunction, "KelFunction")                                                          \
    X(kelAtomKelObject, "KelObject")                                                              \
    X(kelAtomKelString, "KelString")                                                              \
    X(kelAtomKelBitmap, "KelBitmap")                                                              \
    X(kelAtomKelOleControl, "KelOleControl")                                                      \
    X(kelAtomKelOleObject, "KelOleObject")                                                        \
    X(kelAtomKelSignal, "KelSignal")                                                              \
    X(kelAtomKelIcon, "KelIcon")                                                                  \
    X(kelAtomKelFont, "KelFont")                                                                  \
    X(kelAtomKelAtomString, "KelAtomString")                                                      \
    X(kelAtomKelColorObject, "KelColorObject")                                                    \
    X(kelAtomEditorNameField, "editorName")                                                       \
    X(kelAtomVoid, "void")                                                                        \
    X(kelAtomKelDialogModality, "KelDialogModality")                                              \
    X(kelAtomKelModality, "KelModality")                                                          \
    X(kelAtomKelWrapperCondition, "KelWrapperCondition")                                          \
    X(kelAtomKelOrientation, "KelOrientation")                                                    \
    X(kelAtomKelBitmapLayout, "KelBitmapLayout")                                                  \
    X(kelAtomKelBulletinBoardSize, "KelBulletinBoardSize")                                        \
    X(kelAtomKelValueBtnType, "KelValueBtnType")                                                  \
    X(kelAtomKelTextPlacement, "KelTextPlacement")                                                \
    X(kelAtomKelPushButtonStyle, "KelPushButtonStyle")                                            \
    X(kelAtomKelNumLongDouble, "KelNum<long double>")                                             \
    X(kelAtomKelNumDouble, "KelNum<double>")                                                      \
    X(kelAtomKelNumFloat, "KelNum<float>")                                                        \
    X(kelAtomKelNumLong, "KelNum<long>")                                                          \
    X(kelAtomKelNumChar, "KelNum<char>")                                                          \
    X(kelAtomKelNumInt, "KelNum<int>")                                                            \
    X(kelAtomKelNumShort, "KelNum<short>")                                                        \
    X(kelAtomKelNumUnsignedChar, "KelNum<unsigned char>")                                         \
    X(kelAtomKelNumUnsignedLong, "KelNum<unsigned long>")                                         \
    X(kelAtomKelNumUnsignedShort, "KelNum<unsigned short>")                                       \
    X(kelAtomKelNumBool, "KelNum<bool>")                                                          \
    X(kelAtomKelNumUnsignedInt, "KelNum<unsigned int>")                                           \
    X(kelAtomShort, "short")                                                                      \
    X(kelAtomUnsignedChar, "unsigned char")                                                       \
    X(kelAtomChar, "char")                                                                        \
    X(kelAtomFloat, "float")                                                                      \
    X(kelAtomDouble, "double")                                                                    \
    X(kelAtomUnsignedLong, "unsigned long")                                                       \
    X(kelAtomLong, "long")                                                                        \
    X(kelAtomUnsignedShort, "unsigned short")                                                     \
    X(kelAtomBool, "bool")                                                                        \
    X(kelAtomKelBoolean, "KelBoolean")                                                            \
    X(kelAtomUnsignedInt, "unsigned int")                                                         \
    X(kelAtomInt, "int")

#define KEL_DECLARE_VIEWS_ATOM(name, text) [[gnu::visibility("hidden")]] extern const KelAtom name;
KEL_VIEWS_ATOMS(KEL_DECLARE_VIEWS_ATOM)
#undef KEL_DECLARE_VIEWS_ATOM
