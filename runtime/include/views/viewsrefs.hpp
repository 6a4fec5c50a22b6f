// The views library's reference handles: one complete KelRef<T> instance for
// each of its classes, compiled once in the library (refinstances.cpp) and
// exported from it, so that the libraries above it and the generated
// programs share the library's handles. The lists are in class-name order;
// a class joins its list when it joins the library.
#pragma once

#include <atomed.hpp>
#include <bbbox.hpp>
#include <box.hpp>
#include <collview.hpp>
#include <conted.hpp>
#include <decorati.hpp>
#include <empty.hpp>
#include <frameview.hpp>
#include <glue.hpp>
#include <grid.hpp>
#include <kelref.hpp>
#include <numedtxt.hpp>
#include <numeried.hpp>
#include <numrange.hpp>
#include <objed.hpp>
#include <oneshot.hpp>
#include <propbox.hpp>
#include <rrpopup.hpp>
#include <scrollvw.hpp>
#include <shell.hpp>
#include <statusbar.hpp>
#include <strtype.hpp>
#include <style.hpp>
#include <tempbar.hpp>
#include <textview.hpp>
#include <usrview.hpp>
#include <view.hpp>
#include <viewobj.hpp>
#include <viewsenums.hpp>

// The enumerated values, whose handles count nothing.
#define KEL_VIEWS_ENUM_REF_CLASSES(X)                                                             \
    X(KelEnumT<KelHTMLFileExtensionType>)                                                         \
    X(KelEnumT<KelHTMLHelpCurNavType>)                                                            \
    X(KelEnumT<KelHTMLHelpTabPos>)                                                                \
    X(KelEnumT<KelWrapperCondition>)

// The classes of the views library, whose handles keep their targets alive;
// the view classes join with their subsystems.
#define KEL_VIEWS_CLASS_REF_CLASSES(X)                                                         \
    X(KelAtomEditor) X(KelBBBox) X(KelBox) X(KelCombobox) X(KelContainer)                      \
    X(KelContainerEditor) X(KelCWndShellView) X(KelDecoration) X(KelEmptyView) X(KelFrameView) \
    X(KelGlueView) X(KelGrid) X(KelNumericEditor) X(KelNumericEditorTypeIn)                    \
    X(KelNumericRangeView) X(KelObjectEditor) X(KelOneShot) X(KelProportionalBox)              \
    X(KelRearrangePopup) X(KelScrollView) X(KelShell) X(KelStatusBar) X(KelStringType)         \
    X(KelStyle) X(KelTempBar) X(KelTextEditorView) X(KelTextView) X(KelUserView) X(KelView)    \
    X(KelViewObj)

#define KEL_VIEWS_REF_CLASSES(X)                                                                  \
    KEL_VIEWS_ENUM_REF_CLASSES(X)                                                                 \
    KEL_VIEWS_CLASS_REF_CLASSES(X)

KEL_VIEWS_REF_CLASSES(KEL_DECLARE_REF_INSTANCE)
