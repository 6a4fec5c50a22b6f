// The Java classes of the extension, in the order in which it registers
// them (the order of its units), with one KelRef<T> instance each, compiled
// once in the library (refinstances.cpp) and not exported: nothing outside
// the library names a Java class. A class joins the list when its family
// joins the library.
#pragma once

#include <KelJavaColorWell.hpp>
#include <KelJavaColorWellView.hpp>
#include <KelJavaListController.hpp>
#include <javaURLBitmapButton.hpp>
#include <javaURLBitmapButtonView.hpp>
#include <javaURLButton.hpp>
#include <javaURLButtonView.hpp>
#include <jbboard.hpp>
#include <jbitmapv.hpp>
#include <jbittgl.hpp>
#include <jbittglv.hpp>
#include <jbitval.hpp>
#include <jbitvalv.hpp>
#include <jbmp.hpp>
#include <jbmpvw.hpp>
#include <jbox.hpp>
#include <jbutton.hpp>
#include <jbuttonv.hpp>
#include <jchkbox.hpp>
#include <jchkboxv.hpp>
#include <jcmbbox.hpp>
#include <jcmbboxv.hpp>
#include <jdeck.hpp>
#include <jdeckvw.hpp>
#include <jembdvw.hpp>
#include <jgrid.hpp>
#include <jlabelvw.hpp>
#include <jlistbox.hpp>
#include <jlstboxv.hpp>
#include <jpctbtnv.hpp>
#include <jpicbut.hpp>
#include <jpicbutv.hpp>
#include <jscrlbar.hpp>
#include <jscrlvw.hpp>
#include <jspacevw.hpp>
#include <jspnctrl.hpp>
#include <jspnctrv.hpp>
#include <jstrtype.hpp>
#include <jstrtypv.hpp>
#include <jtabctr.hpp>
#include <jtabctrv.hpp>
#include <jtdispvw.hpp>
#include <jtempbar.hpp>
#include <jtempbrv.hpp>
#include <jtree.hpp>
#include <jtreectrl.hpp>
#include <jtreev.hpp>
#include <jtxtdisp.hpp>
#include <jvalbtn.hpp>
#include <jvalbtnv.hpp>
#include <jvirtvw.hpp>
#include <jwrapper.hpp>
#include <jwrapprv.hpp>

#include <kelref.hpp>

// The one list of classes, expanded three times: below to declare the reference instances, in
// refinstances.cpp to implement them, and in forcer.cpp to create one object of each class.
// Nothing stands between the expansions of X, so the macro passed in must bring its own semicolon
// or other ending, as KEL_FORCE_CLASS does: X(KelJavaBox) becomes `static_cast<void>(new
// KelJavaBox);`. A backslash must end each line but the last; without one the list would stop
// there and the rest would be read as ordinary code. A new entry needs its header included above,
// since the forcer's `new` requires the complete type.
#define KEL_JAVA_CLASSES(X)                                                                       \
    X(KelJavaColorWell)                                                                           \
    X(KelJavaColorWellView)                                                                       \
    X(KelJavaListController)                                                                       \
    X(KelJavaURLBitmapButton)                                                                     \
    X(KelJavaURLBitmapButtonView)                                                                 \
    X(KelJavaURLButton)                                                                           \
    X(KelJavaURLButtonView)                                                                       \
    X(KelJavaBulletinBoard)                                                                       \
    X(KelJavaBitmapView)                                                                          \
    X(KelJavaBitmapToggle)                                                                        \
    X(KelJavaBitmapToggleView)                                                                    \
    X(KelJavaBitmapValue)                                                                         \
    X(KelJavaBitmapValueView)                                                                     \
    X(KelJavaBMP)                                                                                 \
    X(KelJavaBMPView)                                                                             \
    X(KelJavaBox)                                                                                 \
    X(KelJavaButton)                                                                              \
    X(KelJavaButtonView)                                                                          \
    X(KelJavaCheckBox)                                                                            \
    X(KelJavaCheckBoxView)                                                                        \
    X(KelJavaComboBox)                                                                            \
    X(KelJavaComboBoxView)                                                                        \
    X(KelJavaDeck)                                                                                \
    X(KelJavaDeckView)                                                                            \
    X(KelJavaEmbeddedView)                                                                        \
    X(KelJavaGrid)                                                                                \
    X(KelJavaLabelView)                                                                           \
    X(KelJavaListBox)                                                                               \
    X(KelJavaListBoxView)                                                                           \
    X(KelJavaPictureButtonView)                                                                   \
    X(KelJavaBitmapButton)                                                                        \
    X(KelJavaBitmapButtonView)                                                                    \
    X(KelJavaScrollBar)                                                                           \
    X(KelJavaScrollView)                                                                          \
    X(KelJavaSpacingView)                                                                         \
    X(KelJavaSpinCtrl)                                                                            \
    X(KelJavaSpinCtrlView)                                                                        \
    X(KelJavaStringType)                                                                          \
    X(KelJavaStringTypeView)                                                                      \
    X(KelJavaObjectTabControl)                                                                    \
    X(KelJavaTabControl)                                                                          \
    X(KelJavaObjectTabControlView)                                                                \
    X(KelJavaTabControlView)                                                                      \
    X(KelJavaTextDisplayView)                                                                     \
    X(KelJavaTempbar)                                                                             \
    X(KelJavaTempbarView)                                                                         \
    X(KelJavaTree)                                                                                \
    X(KelJavaTreeCtrl)                                                                            \
    X(KelJavaTreeView)                                                                            \
    X(KelJavaTextDisplay)                                                                         \
    X(KelJavaRadio)                                                                               \
    X(KelJavaRadioView)                                                                           \
    X(KelJavaVirtualView)                                                                         \
    X(KelJavaWrapper)                                                                             \
    X(KelJavaWrapperView)

// This runs in each source file that includes the header, so it may only declare; the matching
// KEL_IMPLEMENT_REF_INSTANCE pass sits in refinstances.cpp alone. Both passes walk the same list,
// so a class added to it is declared and implemented together, and neither step can be forgotten
// for a single class. The line has to stay below the list and the class headers, because it names
// every one of those classes.
KEL_JAVA_CLASSES(KEL_DECLARE_REF_INSTANCE)
