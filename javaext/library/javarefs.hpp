// The Java classes of the extension, in the order in which it registers
// them (the order of its units), with one KelRef<T> instance each, compiled
// once in the library (refinstances.cpp) and not exported: nothing outside
// the library names a Java class. A class joins the list when its family
// joins the library.
#pragma once

#include <jbutton.hpp>
#include <jbuttonv.hpp>
#include <jchkbox.hpp>
#include <jchkboxv.hpp>
#include <jscrlbar.hpp>

#include <kelref.hpp>

#define KEL_JAVA_CLASSES(X)                                                                       \
    X(KelJavaButton)                                                                              \
    X(KelJavaButtonView)                                                                          \
    X(KelJavaCheckBox)                                                                            \
    X(KelJavaCheckBoxView)                                                                        \
    X(KelJavaScrollBar)

KEL_JAVA_CLASSES(KEL_DECLARE_REF_INSTANCE)
