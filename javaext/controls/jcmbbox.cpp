// The Java combo box: its object, which carries what the generated applet
// exchanges with the list, and its view, the combo box stored under the
// Java combo box's names in the base's default style.
#include <jcmbbox.hpp>
#include <jcmbboxv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java ComboBox");
const KelAtom kRunTimeClass("KelComboBox");
// Older spellings that descriptions still hold.
const KelAtom kExactStringToSelectUpper("Use Exact String To Select");
const KelAtom kComboBoxStyleJoined("ComboBox Style");

const KelAtom* const kStyleKeys[] = { &kelJavaComboBoxStyle, &kComboBoxStyleJoined };

// The keys of the combo box that a Java combo box does not have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,
    &kelJavaHelpContextString,
    &kelJavaHelpPrompt,
    &kelJavaMarginInternal,
    &kelJavaResizeHorizontal,
    &kelJavaResizeVertical,
    &kelJavaSelectionIsVisible,
    &kelJavaToolTipText,
    &kelJavaCanInsertElements,
    &kelJavaSizeToVerticalData,
    &kelJavaUseHelpContextString,
    &kelJavaUseExactStringToSelect,
    &kExactStringToSelectUpper,
    &kelJavaSelectCurrentInputString,
    &kelJavaComboBoxStyle,
    &kComboBoxStyleJoined,
};

} // namespace

// --- KelJavaComboBox

KelJavaComboBox::KelJavaComboBox(const KelJavaComboBox& other)
    : KelJavaObject(other), fInvalidate(other.fInvalidate), fRemoveAll(other.fRemoveAll), fRemove(other.fRemove),
      fSelection(other.fSelection)
{
}

KelJavaComboBox::~KelJavaComboBox()
{
    disconnect(true, true);
}

KelJavaComboBox& KelJavaComboBox::operator=(const KelJavaComboBox& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fInvalidate = other.fInvalidate;
    fRemoveAll = other.fRemoveAll;
    fRemove = other.fRemove;
    fSelection = other.fSelection;
    return *this;
}

void KelJavaComboBox::select(long, bool, int) { }

KEL_FNOFT_H(KelJavaComboBox)
KEL_FNOFT_V(KelJavaComboBox, void, (long, bool, int), 0)
KEL_FNOFT_T(KelJavaComboBox)
KEL_FNOFT_E(KelJavaComboBox, select, kelAdapter)
KEL_FNOFT_ET(KelJavaComboBox)
KEL_FNOPT_H(KelJavaComboBox, KelJavaObject, 1)
KEL_FNOPT_E(KelJavaComboBox, 0)
KEL_FNOPT_T(KelJavaComboBox)
KEL_FIOFT_H(KelJavaComboBox)
KEL_FIOFT_V(KelJavaComboBox, KelRef<KelBaseArray>, 0)
KEL_FIOFT_V(KelJavaComboBox, KelRef<KelBaseArray>, 1)
KEL_FIOFT_V(KelJavaComboBox, KelNum<long>, 2)
KEL_FIOFT_V(KelJavaComboBox, KelNum<long>, 3)
KEL_FIOFT_T(KelJavaComboBox)
KEL_FIOFT_E(KelJavaComboBox, fInvalidate)
KEL_FIOFT_E(KelJavaComboBox, fRemoveAll)
KEL_FIOFT_E(KelJavaComboBox, fRemove)
KEL_FIOFT_E(KelJavaComboBox, fSelection)
KEL_FIOFT_ET(KelJavaComboBox)
KEL_FIOPT_H(KelJavaComboBox, KelJavaObject, 4)
KEL_FIOPT_E(KelJavaComboBox, 0, 0)
KEL_FIOPT_E(KelJavaComboBox, 1, 0)
KEL_FIOPT_E(KelJavaComboBox, 2, 0)
KEL_FIOPT_E(KelJavaComboBox, 3, 0)
KEL_FIOPT_T(KelJavaComboBox)
KEL_CTC(KelJavaComboBox, 0, JAVABLD)
KEL_CREATE(KelJavaComboBox)
KEL_GET_MO(KelJavaComboBox)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaComboBox)

// --- KelJavaComboBoxView

KelJavaComboBoxView::KelJavaComboBoxView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaComboBoxView::KelJavaComboBoxView(const KelJavaComboBoxView& other)
    : KelCombobox(other), fJavaClassName(other.fJavaClassName)
{
    setInteractorName(other.getInteractorName());
}

KelJavaComboBoxView& KelJavaComboBoxView::operator=(const KelJavaComboBoxView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelCombobox::operator=(other);
    fJavaClassName = other.fJavaClassName;
    setInteractorName(other.getInteractorName());
    return *this;
}

KelJavaComboBoxView::~KelJavaComboBoxView()
{
    disconnect(true, true);
}

KelString KelJavaComboBoxView::getPrettyName()
{
    return KelCombobox::getPrettyName();
}

KelTable& KelJavaComboBoxView::getProperties(bool full)
{
    KelTable& table = KelCombobox::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaComboBoxView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    kelJavaRemoveKeys(local, kStyleKeys);
    KelCombobox::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaComboBoxView, KelCombobox, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaComboBoxView)
