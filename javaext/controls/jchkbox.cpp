// The Java check box: its object, which carries the box's value, and its
// view, the check box stored under the Java check box's names.
#include <jchkbox.hpp>
#include <jchkboxv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Check Box");
const KelAtom kRunTimeClass("KelCheckbox");

// The keys of the check box that a Java check box does not have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,     &kelJavaHelpContextString, &kelJavaHelpPrompt,     &kelJavaMarginInternal,
    &kelJavaToolTipText,     &kelJavaResizeHorizontal,  &kelJavaResizeVertical, &kelJavaSelectionIsVisible,
    &kelJavaBorder,          &kelJavaCaptionPosition,   &kelJavaClientEdge,     &kelJavaWindowEdge,
};

} // namespace

// --- KelJavaCheckBox

KelJavaCheckBox::KelJavaCheckBox(const KelJavaCheckBox& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaCheckBox::~KelJavaCheckBox()
{
    disconnect(true, true);
}

KelJavaCheckBox& KelJavaCheckBox::operator=(const KelJavaCheckBox& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaCheckBox)
KEL_FNOFT_T(KelJavaCheckBox)
KEL_FNOFT_ET(KelJavaCheckBox)
KEL_FNOPT_H(KelJavaCheckBox, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaCheckBox)
KEL_FIOFT_H(KelJavaCheckBox)
KEL_FIOFT_V(KelJavaCheckBox, KelNum<bool>, 0)
KEL_FIOFT_T(KelJavaCheckBox)
KEL_FIOFT_E(KelJavaCheckBox, fValue)
KEL_FIOFT_ET(KelJavaCheckBox)
KEL_FIOPT_H(KelJavaCheckBox, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaCheckBox, 0, 0)
KEL_FIOPT_T(KelJavaCheckBox)
KEL_CTC(KelJavaCheckBox, 0, JAVABLD)
KEL_CREATE(KelJavaCheckBox)
KEL_GET_MO(KelJavaCheckBox)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaCheckBox)

// --- KelJavaCheckBoxView

KelJavaCheckBoxView::KelJavaCheckBoxView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaCheckBoxView::KelJavaCheckBoxView(const KelJavaCheckBoxView& other)
    : KelCheckboxView(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaCheckBoxView& KelJavaCheckBoxView::operator=(const KelJavaCheckBoxView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelCheckboxView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaCheckBoxView::~KelJavaCheckBoxView()
{
    disconnect(true, true);
}

KelString KelJavaCheckBoxView::getPrettyName()
{
    return KelCheckboxView::getPrettyName();
}

KelTable& KelJavaCheckBoxView::getProperties(bool full)
{
    KelTable& table = KelCheckboxView::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaCheckBoxView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelCheckboxView::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaCheckBoxView, KelCheckboxView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaCheckBoxView)
