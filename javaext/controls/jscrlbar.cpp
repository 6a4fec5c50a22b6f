// The object of the Java scroll bar: its position and range in both forms,
// which the generated applet reads and sets.
#include <jscrlbar.hpp>

#include "glue/javaregister.hpp"

KelJavaScrollBar::KelJavaScrollBar(const KelJavaScrollBar& other)
    : KelJavaObject(other), fPosition(other.fPosition), fMinRange(other.fMinRange), fMaxRange(other.fMaxRange),
      fFloatPosition(other.fFloatPosition), fFloatMin(other.fFloatMin), fFloatMax(other.fFloatMax)
{
}

KelJavaScrollBar::~KelJavaScrollBar()
{
    disconnect(true, true);
}

KelJavaScrollBar& KelJavaScrollBar::operator=(const KelJavaScrollBar& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fPosition = other.fPosition;
    fMinRange = other.fMinRange;
    fMaxRange = other.fMaxRange;
    fFloatPosition = other.fFloatPosition;
    fFloatMin = other.fFloatMin;
    fFloatMax = other.fFloatMax;
    return *this;
}

KEL_FNOFT_H(KelJavaScrollBar)
KEL_FNOFT_T(KelJavaScrollBar)
KEL_FNOFT_ET(KelJavaScrollBar)
KEL_FNOPT_H(KelJavaScrollBar, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaScrollBar)
KEL_FIOFT_H(KelJavaScrollBar)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<int>, 0)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<int>, 1)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<int>, 2)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<double>, 3)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<double>, 4)
KEL_FIOFT_V(KelJavaScrollBar, KelNum<double>, 5)
KEL_FIOFT_T(KelJavaScrollBar)
KEL_FIOFT_E(KelJavaScrollBar, fPosition)
KEL_FIOFT_E(KelJavaScrollBar, fMinRange)
KEL_FIOFT_E(KelJavaScrollBar, fMaxRange)
KEL_FIOFT_E(KelJavaScrollBar, fFloatPosition)
KEL_FIOFT_E(KelJavaScrollBar, fFloatMin)
KEL_FIOFT_E(KelJavaScrollBar, fFloatMax)
KEL_FIOFT_ET(KelJavaScrollBar)
KEL_FIOPT_H(KelJavaScrollBar, KelJavaObject, 6)
KEL_FIOPT_E(KelJavaScrollBar, 0, 0)
KEL_FIOPT_E(KelJavaScrollBar, 1, 0)
KEL_FIOPT_E(KelJavaScrollBar, 2, 0)
KEL_FIOPT_E(KelJavaScrollBar, 3, 0)
KEL_FIOPT_E(KelJavaScrollBar, 4, 0)
KEL_FIOPT_E(KelJavaScrollBar, 5, 0)
KEL_FIOPT_T(KelJavaScrollBar)
KEL_CTC(KelJavaScrollBar, 0, JAVABLD)
KEL_CREATE(KelJavaScrollBar)
KEL_GET_MO(KelJavaScrollBar)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaScrollBar)
