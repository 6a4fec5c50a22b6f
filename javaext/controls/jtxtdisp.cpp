// The object of the Java text display: the text the application gives it.
// Its view is made in jtdispvw.cpp.
#include <jtxtdisp.hpp>

#include "glue/javaregister.hpp"

KelJavaTextDisplay::KelJavaTextDisplay(const KelJavaTextDisplay& other) : KelJavaObject(other), fText(other.fText) { }

KelJavaTextDisplay::~KelJavaTextDisplay()
{
    disconnect(true, true);
}

KelJavaTextDisplay& KelJavaTextDisplay::operator=(const KelJavaTextDisplay& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fText = other.fText;
    return *this;
}

KEL_FNOFT_H(KelJavaTextDisplay)
KEL_FNOFT_T(KelJavaTextDisplay)
KEL_FNOFT_ET(KelJavaTextDisplay)
KEL_FNOPT_H(KelJavaTextDisplay, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaTextDisplay)
KEL_FIOFT_H(KelJavaTextDisplay)
KEL_FIOFT_V(KelJavaTextDisplay, KelString, 0)
KEL_FIOFT_T(KelJavaTextDisplay)
KEL_FIOFT_E(KelJavaTextDisplay, fText)
KEL_FIOFT_ET(KelJavaTextDisplay)
KEL_FIOPT_H(KelJavaTextDisplay, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaTextDisplay, 0, 0)
KEL_FIOPT_T(KelJavaTextDisplay)
KEL_CTC(KelJavaTextDisplay, 0, JAVABLD)
KEL_CREATE(KelJavaTextDisplay)
KEL_GET_MO(KelJavaTextDisplay)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTextDisplay)
