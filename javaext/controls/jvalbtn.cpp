// The Java radio button: its object, which carries the connected value, and
// its view, the value button stored under the Java radio's names. The kind
// of button is not stored: the connection that offers the control fixes it.
#include <jvalbtn.hpp>
#include <jvalbtnv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Radio");
const KelAtom kRunTimeClass("KelRadioButton");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaMarginInternal,
    &kelJavaToolTipText,         &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
    &kelJavaButtonType,          &kelJavaBorder,              &kelJavaCaptionPosition,     &kelJavaClientEdge,
    &kelJavaWindowEdge,
};

} // namespace

// --- KelJavaRadio

KelJavaRadio::KelJavaRadio(const KelJavaRadio& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaRadio::~KelJavaRadio()
{
    disconnect(true, true);
}

KelJavaRadio& KelJavaRadio::operator=(const KelJavaRadio& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaRadio)
KEL_FNOFT_T(KelJavaRadio)
KEL_FNOFT_ET(KelJavaRadio)
KEL_FNOPT_H(KelJavaRadio, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaRadio)
KEL_FIOFT_H(KelJavaRadio)
KEL_FIOFT_V(KelJavaRadio, KelNum<int>, 0)
KEL_FIOFT_T(KelJavaRadio)
KEL_FIOFT_E(KelJavaRadio, fValue)
KEL_FIOFT_ET(KelJavaRadio)
KEL_FIOPT_H(KelJavaRadio, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaRadio, 0, 0)
KEL_FIOPT_T(KelJavaRadio)
KEL_CTC(KelJavaRadio, 0, JAVABLD)
KEL_CREATE(KelJavaRadio)
KEL_GET_MO(KelJavaRadio)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaRadio)

// --- KelJavaRadioView

KelJavaRadioView::KelJavaRadioView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
    fButtonValue = KelData(0L);
}

KelJavaRadioView::KelJavaRadioView(const KelJavaRadioView& other)
    : KelValueButton(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaRadioView& KelJavaRadioView::operator=(const KelJavaRadioView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelValueButton::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaRadioView::~KelJavaRadioView()
{
    disconnect(true, true);
}

KelString KelJavaRadioView::getPrettyName()
{
    return KelValueButton::getPrettyName();
}

KelTable& KelJavaRadioView::getProperties(bool full)
{
    KelTable& table = KelValueButton::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaRadioView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelValueButton::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaRadioView, KelValueButton, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaRadioView)
