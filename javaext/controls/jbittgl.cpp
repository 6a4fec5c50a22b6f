// The Java bitmap toggle button: its object, which carries the value, and
// its view, the bitmap toggle stored with its image addresses and size
// under the Java control's names.
#include <jbittgl.hpp>
#include <jbittglv.hpp>

#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Bitmap Toggle");
const KelString kValueButtonType("Toggle");

} // namespace

// --- KelJavaBitmapToggle

KelJavaBitmapToggle::KelJavaBitmapToggle(const KelJavaBitmapToggle& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaBitmapToggle::~KelJavaBitmapToggle()
{
    disconnect(true, true);
}

KelJavaBitmapToggle& KelJavaBitmapToggle::operator=(const KelJavaBitmapToggle& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaBitmapToggle)
KEL_FNOFT_T(KelJavaBitmapToggle)
KEL_FNOFT_ET(KelJavaBitmapToggle)
KEL_FNOPT_H(KelJavaBitmapToggle, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaBitmapToggle)
KEL_FIOFT_H(KelJavaBitmapToggle)
KEL_FIOFT_V(KelJavaBitmapToggle, KelNum<bool>, 0)
KEL_FIOFT_T(KelJavaBitmapToggle)
KEL_FIOFT_E(KelJavaBitmapToggle, fValue)
KEL_FIOFT_ET(KelJavaBitmapToggle)
KEL_FIOPT_H(KelJavaBitmapToggle, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaBitmapToggle, 0, 0)
KEL_FIOPT_T(KelJavaBitmapToggle)
KEL_CTC(KelJavaBitmapToggle, 0, JAVABLD)
KEL_CREATE(KelJavaBitmapToggle)
KEL_GET_MO(KelJavaBitmapToggle)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapToggle)

// --- KelJavaBitmapToggleView

KelJavaBitmapToggleView::KelJavaBitmapToggleView()
{
    fJavaClassName = kelJavaKelBitmapButton;
    setInteractorName(kPrettyName);
}

KelJavaBitmapToggleView& KelJavaBitmapToggleView::operator=(const KelJavaBitmapToggleView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaStateImageView<KelBitmapToggle>::operator=(other);
    return *this;
}

KelJavaBitmapToggleView::~KelJavaBitmapToggleView()
{
    disconnect(true, true);
}

KelTable& KelJavaBitmapToggleView::getProperties(bool full)
{
    return writeStateView(KelBitmapToggle::getProperties(full), full, kPrettyName, kValueButtonType);
}

void KelJavaBitmapToggleView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBitmapToggle::setProperties(local, parent, full);
    readStateView(local, full, kPrettyName);
}

KelString KelJavaBitmapToggleView::getPrettyName()
{
    return KelBitmapToggle::getPrettyName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBitmapToggleView, KelBitmapToggle, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapToggleView)
