// The views library's reference handles: one complete KelRef<T> instance for
// each of its classes, compiled once in the library (refinstances.cpp) and
// exported from it, so that the libraries above it and the generated
// programs share the library's handles. The lists are in class-name order;
// a class joins its list when it joins the library.
#pragma once

#include <activexview.hpp>
#include <altobjvw.hpp>
#include <atomed.hpp>
#include <bbbox.hpp>
#include <bmptoggle.hpp>
#include <bmphotspot.hpp>
#include <bmpview.hpp>
#include <boundmenu.hpp>
#include <box.hpp>
#include <button.hpp>
#include <bulletin.hpp>
#include <checkbox.hpp>
#include <chkmenu.hpp>
#include <colored.hpp>
#include <colorvw.hpp>
#include <collview.hpp>
#include <conted.hpp>
#include <control.hpp>
#include <ctabvw.hpp>
#include <deck.hpp>
#include <deckchan.hpp>
#include <doc.hpp>
#include <docframe.hpp>
#include <dockvwmg.hpp>
#include <embedvw.hpp>
#include <embemenu.hpp>
#include <decorati.hpp>
#include <empty.hpp>
#include <extend.hpp>
#include <fncbuttn.hpp>
#include <funced.hpp>
#include <frameview.hpp>
#include <glue.hpp>
#include <grid.hpp>
#include <helpview.hpp>
#include <htmlhelp.hpp>
#include <iconview.hpp>
#include <imglist.hpp>
#include <imglstch.hpp>
#include <imglstvw.hpp>
#include <kelref.hpp>
#include <listbox.hpp>
#include <listctlr.hpp>
#include <listmenu.hpp>
#include <lummap.hpp>
#include <menbuttn.hpp>
#include <menubox.hpp>
#include <messagev.hpp>
#include <menu.hpp>
#include <menubar.hpp>
#include <menuct.hpp>
#include <menuview.hpp>
#include <mli.hpp>
#include <mulmhlp.hpp>
#include <numedtxt.hpp>
#include <numeried.hpp>
#include <numrange.hpp>
#include <objbtn.hpp>
#include <objed.hpp>
#include <objlist.hpp>
#include <objview.hpp>
#include <olectrl.hpp>
#include <oleobj.hpp>
#include <oneshot.hpp>
#include <owdrlsvw.hpp>
#include <owrdrow.hpp>
#include <panehand.hpp>
#include <pictbtn.hpp>
#include <probeedit.hpp>
#include <proplist.hpp>
#include <propbox.hpp>
#include <pushbtn.hpp>
#include <rrpopup.hpp>
#include <scrollvw.hpp>
#include <sizeprop.hpp>
#include <shell.hpp>
#include <KelSignalBitmapButton.hpp>
#include <KelSignalButton.hpp>
#include <KelSignalMenuButton.hpp>
#include <KelSignalMenuButtonView.hpp>
#include <statusbar.hpp>
#include <strtype.hpp>
#include <style.hpp>
#include <tempbar.hpp>
#include <textview.hpp>
#include <ctreevw.hpp>
#include <usrview.hpp>
#include <valbuttn.hpp>
#include <view.hpp>
#include <viewobj.hpp>
#include <viewsenums.hpp>
#include <wrapper.hpp>

// The enumerated values, whose handles count nothing.
#define KEL_VIEWS_ENUM_REF_CLASSES(X)                                                             \
    X(KelEnumT<KelHTMLFileExtensionType>)                                                         \
    X(KelEnumT<KelHTMLHelpCurNavType>)                                                            \
    X(KelEnumT<KelHTMLHelpTabPos>)                                                                \
    X(KelEnumT<KelPushButtonStyle>)                                                               \
    X(KelEnumT<KelWrapperCondition>)

// The classes of the views library, whose handles keep their targets alive;
// the view classes join with their subsystems.
#define KEL_VIEWS_CLASS_REF_CLASSES(X)                                                            \
    X(KelActiveXView) X(KelAltObjectView) X(KelAtomEditor) X(KelBBBox) X(KelBMPView)              \
    X(KelBitmapBar) X(KelBitmapToggle) X(KelBitmapValue) X(KelBitmapView) X(KelBox)               \
    X(KelBulletinBoard) X(KelButtonMenuView) X(KelButtonView) X(KelCWndShellView)                 \
    X(KelCheckMenuView) X(KelCheckboxView) X(KelChooseBitmapButton) X(KelChooseImageList)         \
    X(KelColorEditor) X(KelColorView) X(KelCombobox) X(KelContainer) X(KelContainerEditor)        \
    X(KelController) X(KelControllerView) X(KelDeck) X(KelDeckChanger) X(KelDecoration)           \
    X(KelDoc) X(KelDocCreate) X(KelDocCreateList) X(KelDockViewManager) X(KelEmbeddedView)        \
    X(KelEmbeddedViewMenu) X(KelEmptyView) X(KelFrameView) X(KelFunctionButton)                   \
    X(KelFunctionEditor) X(KelGlueView) X(KelGrid) X(KelHTMLHelpViewer)                           \
    X(KelHTMLPropertyObject) X(KelHelpViewer) X(KelIconDecoration) X(KelIconView)                 \
    X(KelImageList) X(KelImageListView) X(KelImgLstChooser) X(KelImgLstSelector)                  \
    X(KelJavaControllerView) X(KelListController) X(KelListbox) X(KelLumToColorMapper)            \
    X(KelMFCController) X(KelMLI) X(KelMapProbeToEdit) X(KelMenu) X(KelMenuBar) X(KelMenuBox)     \
    X(KelMenuBoxSeq) X(KelMenuButton) X(KelMenuCheck) X(KelMenuContainer) X(KelMenuDecoration)    \
    X(KelMenuItem) X(KelMenuItems) X(KelMenuObjectButton) X(KelMenuRegValue) X(KelMenuSepView)    \
    X(KelMenuSeparator) X(KelMenuValue) X(KelMenuView) X(KelMessageView) X(KelMultiDocFrame)      \
    X(KelMultiMediaHelpViewer) X(KelNumericEditor) X(KelNumericEditorTypeIn)                      \
    X(KelNumericRangeView) X(KelObjectButton) X(KelObjectButtonMenuView) X(KelObjectEditor)       \
    X(KelObjectList) X(KelObjectTabControl) X(KelObjectView) X(KelOcxController)                  \
    X(KelOleControl) X(KelOleObject) X(KelOneShot) X(KelOwnerDrawListbox) X(KelOwnerDrawRow)      \
    X(KelPaneHandle) X(KelPaneHandleState) X(KelPictureButton) X(KelPopUp)                        \
    X(KelProbeToEditPropertyObject) X(KelProgressCtrl) X(KelPropertyListView)                     \
    X(KelPropertyNode) X(KelProportionalBox) X(KelPushButton) X(KelRearrangePopup)                \
    X(KelScrollView) X(KelShell) X(KelSignalBitmapButton) X(KelSignalButton)                      \
    X(KelSignalMenuButton) X(KelSignalMenuButtonView) X(KelSingleDocFrame)                        \
    X(KelSizePropertyObject) X(KelSliderCtrl) X(KelSpinButtonCtrl) X(KelStatusBar)                \
    X(KelStretchDecoration) X(KelStringType) X(KelStyle) X(KelTabCtrl) X(KelTabPropObject)        \
    X(KelTempBar) X(KelTextEditorView) X(KelTextView) X(KelTreeCtrl) X(KelUserView)               \
    X(KelValueButton) X(KelView) X(KelViewObj) X(KelViewStack) X(KelWinHelpViewer)                \
    X(KelWrapper)

// Joins the two lists so that one use of X covers both, the enumerated values first and the
// counted classes after them. X is the name of a macro taking one argument, applied once per
// entry. Nothing is written between the entries, so X has to bring its own semicolon or other
// ending. An entry listed twice, in one list or across both, is expanded twice. Keep each entry
// free of commas outside parentheses: KelEnumT<KelHTMLHelpTabPos> passes as one argument, but a
// template with two arguments would be split at its comma. Each continued line must end in its
// backslash, and a // comment inside would swallow the entries after it.
#define KEL_VIEWS_REF_CLASSES(X)                                                                  \
    KEL_VIEWS_ENUM_REF_CLASSES(X)                                                                 \
    KEL_VIEWS_CLASS_REF_CLASSES(X)

// The lists above are only text until this line expands them, which is why it stands after the
// includes: each name is looked up here, at global scope, so a new entry also needs its header
// included above. The expansion begins with
// KEL_DECLARE_REF_INSTANCE(KelEnumT<KelHTMLFileExtensionType>), runs through the five
// enumerations, goes on with KelActiveXView and ends with KelWrapper. No semicolon follows because
// the applied macro ends each of its own uses. Every source that includes this header gets the
// whole set, so a name that is misspelled or not declared can stop all of them from compiling, not
// just the code that uses that class.
KEL_VIEWS_REF_CLASSES(KEL_DECLARE_REF_INSTANCE)
