// The Java classes of the extension, in the order in which it registers
// them (the order of its units), with one KelRef<T> instance each, compiled
// once in the library (refinstances.cpp) and not exported: nothing outside
// the library names a Java class. A class joins the list when its family
// joins the library.
#pragma once

#include <KelJavaColorWell.hpp>
#include <KelJavaColorWellView.hpp>
#include <javaURLBitmapButton.hpp>
#include <javaURLBitmapButtonView.hpp>
#include <javaURLButton.hpp>
#include <javaURLButtonView.hpp>
#include <jbitmapv.hpp>
#include <jbittgl.hpp>
#include <jbittglv.hpp>
#include <jbitval.hpp>
#include <jbitvalv.hpp>
#include <jbmp.hpp>
#include <jbmpvw.hpp>
#include <jbutton.hpp>
#include <jbuttonv.hpp>
#include <jchkbox.hpp>
#include <jchkboxv.hpp>
#include <jpctbtnv.hpp>
#include <jpicbut.hpp>
#include <jpicbutv.hpp>
#include <jlabelvw.hpp>
#include <jscrlbar.hpp>
#include <jscrlvw.hpp>
#include <jspacevw.hpp>
#include <jspnctrl.hpp>
#include <jspnctrv.hpp>
#include <jstrtype.hpp>
#include <jstrtypv.hpp>
#include <jtdispvw.hpp>
#include <jtempbar.hpp>
#include <jtempbrv.hpp>
#include <jtxtdisp.hpp>
#include <jvalbtn.hpp>
#include <jvalbtnv.hpp>

#include <kelref.hpp>

#define KEL_JAVA_CLASSES(X)                                                                       \
    X(KelJavaColorWell)                                                                           \
    X(KelJavaColorWellView)                                                                       \
    X(KelJavaURLBitmapButton)                                                                     \
    X(KelJavaURLBitmapButtonView)                                                                 \
    X(KelJavaURLButton)                                                                           \
    X(KelJavaURLButtonView)                                                                       \
    X(KelJavaBitmapView)                                                                          \
    X(KelJavaBitmapToggle)                                                                        \
    X(KelJavaBitmapToggleView)                                                                    \
    X(KelJavaBitmapValue)                                                                         \
    X(KelJavaBitmapValueView)                                                                     \
    X(KelJavaBMP)                                                                                 \
    X(KelJavaBMPView)                                                                             \
    X(KelJavaButton)                                                                              \
    X(KelJavaButtonView)                                                                          \
    X(KelJavaCheckBox)                                                                            \
    X(KelJavaCheckBoxView)                                                                        \
    X(KelJavaLabelView)                                                                           \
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
    X(KelJavaTextDisplayView)                                                                     \
    X(KelJavaTempbar)                                                                             \
    X(KelJavaTempbarView)                                                                         \
    X(KelJavaTextDisplay)                                                                         \
    X(KelJavaRadio)                                                                               \
    X(KelJavaRadioView)

KEL_JAVA_CLASSES(KEL_DECLARE_REF_INSTANCE)
