// The Java bitmap value button: its object, which carries the value, and
// its view, the bitmap value stored with its image addresses and size
// under the Java control's names.
#include <jbitval.hpp>
#include <jbitvalv.hpp>

#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Bitmap Value Button");
const KelString kValueButtonType("Value");

} // namespace

// --- KelJavaBitmapValue

KelJavaBitmapValue::KelJavaBitmapValue(const KelJavaBitmapValue& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaBitmapValue::~KelJavaBitmapValue()
{
    disconnect(true, true);
}

KelJavaBitmapValue& KelJavaBitmapValue::operator=(const KelJavaBitmapValue& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaBitmapValue)
KEL_FNOFT_T(KelJavaBitmapValue)
KEL_FNOFT_ET(KelJavaBitmapValue)
KEL_FNOPT_H(KelJavaBitmapValue, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaBitmapValue)
KEL_FIOFT_H(KelJavaBitmapValue)
KEL_FIOFT_V(KelJavaBitmapValue, KelNum<int>, 0)
KEL_FIOFT_T(KelJavaBitmapValue)
KEL_FIOFT_E(KelJavaBitmapValue, fValue)
KEL_FIOFT_ET(KelJavaBitmapValue)
KEL_FIOPT_H(KelJavaBitmapValue, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaBitmapValue, 0, 0)
KEL_FIOPT_T(KelJavaBitmapValue)
KEL_CTC(KelJavaBitmapValue, 0, JAVABLD)
KEL_CREATE(KelJavaBitmapValue)
KEL_GET_MO(KelJavaBitmapValue)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapValue)

// --- KelJavaBitmapValueView

KelJavaBitmapValueView::KelJavaBitmapValueView()
{
    fJavaClassName = kelJavaKelBitmapButton;
    setInteractorName(kPrettyName);
}

KelJavaBitmapValueView& KelJavaBitmapValueView::operator=(const KelJavaBitmapValueView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaStateImageView<KelBitmapValue>::operator=(other);
    return *this;
}

KelJavaBitmapValueView::~KelJavaBitmapValueView()
{
    disconnect(true, true);
}

KelTable& KelJavaBitmapValueView::getProperties(bool full)
{
    return writeStateView(KelBitmapValue::getProperties(full), full, kPrettyName, kValueButtonType);
}

void KelJavaBitmapValueView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBitmapValue::setProperties(local, parent, full);
    readStateView(local, full, kPrettyName);
}

KelString KelJavaBitmapValueView::getPrettyName()
{
    return KelBitmapValue::getPrettyName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBitmapValueView, KelBitmapValue, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapValueView)
