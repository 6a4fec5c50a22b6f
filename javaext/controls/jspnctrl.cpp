// The Java spin button: its object, whose position and range in both forms
// the generated applet reads and sets, and its view, the spin control stored
// under the Java spin button's names. Over an enumeration the stored range
// is that of the enumeration's values, which the spin control keeps.
#include <jspnctrl.hpp>
#include <jspnctrv.hpp>

#include "glue/javakeys.hpp"
#include "controls/jnumbers.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// Stores a spin control under Java names and gives the applet an object with its position and
// range. The object copies and describes its numbers through the shared helpers. The view corrects
// the base's table after each call: fixed names, the range of an enumeration, the margin setting,
// and the removal of keys that do not apply. The margin is handled for both values of full, the
// names and the enumeration's range just when full is false.
const KelAtom kPrettyName("Java Spin Button");
const KelAtom kRunTimeClass("KelSpinButton");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaMarginInternal,
    &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaToolTipText,
    &kelJavaClientEdge,          &kelJavaWindowEdge,          &kelJavaCaption,
};

} // namespace

// --- KelJavaSpinCtrl

KelJavaSpinCtrl::KelJavaSpinCtrl(const KelJavaSpinCtrl& other) : KelJavaObject(other)
{
    // Follows the KelJavaObject copy; the assignment operator uses the same helper, so both copy
    // the same six numbers.
    kelJavaCopyNumbers(*this, other);
}

KelJavaSpinCtrl::~KelJavaSpinCtrl()
{
    disconnect(true, true);
}

KelJavaSpinCtrl& KelJavaSpinCtrl::operator=(const KelJavaSpinCtrl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    kelJavaCopyNumbers(*this, other);
    return *this;
}

// The tables come from the shared macro, so the order of the six fields matches that of the scroll
// bar's object.
KEL_JAVA_NUMBER_TABLES(KelJavaSpinCtrl)
KEL_CTC(KelJavaSpinCtrl, 0, JAVABLD)
KEL_CREATE(KelJavaSpinCtrl)
KEL_GET_MO(KelJavaSpinCtrl)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaSpinCtrl)

// --- KelJavaSpinCtrlView

KelJavaSpinCtrlView::KelJavaSpinCtrlView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaSpinCtrlView::KelJavaSpinCtrlView(const KelJavaSpinCtrlView& other)
    : KelSpinButtonCtrl(other), fJavaClassName(other.fJavaClassName)
{
    setInteractorName(other.getInteractorName());
}

KelJavaSpinCtrlView& KelJavaSpinCtrlView::operator=(const KelJavaSpinCtrlView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelSpinButtonCtrl::operator=(other);
    fJavaClassName = other.fJavaClassName;
    setInteractorName(other.getInteractorName());
    return *this;
}

KelJavaSpinCtrlView::~KelJavaSpinCtrlView()
{
    disconnect(true, true);
}

KelString KelJavaSpinCtrlView::getPrettyName()
{
    return KelSpinButtonCtrl::getPrettyName();
}

KelTable& KelJavaSpinCtrlView::getProperties(bool full)
{
    KelTable& table = KelSpinButtonCtrl::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
        // Set after the base has written its table, so these values win. An enumeration whose
        // values run from 2 to 7 is stored with a minimum of 2 and a maximum of 7.
        if (fEnumerationData) {
            table.set(kelJavaMinValue, KelData(static_cast<long>(fMinRange)));
            table.set(kelJavaMaxValue, KelData(static_cast<long>(fMaxRange)));
        }
    }
    // A hidden margin is the default, so with full false the key appears just when the margin
    // shows. The removal below takes out the internal margin key, not this one.
    table.setOrDefault(kelJavaMargin, KelData(marginIsShowing()), KelData(false), full);
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaSpinCtrlView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelSpinButtonCtrl::setProperties(local, parent, full);
    if (!full) {
        setInteractorName(kPrettyName);
        fConfiguredName = getInteractorName();
    }
    // Outside the test on full, so it applies to both kinds of call. A description without the key
    // turns the margin off.
    marginIsShowing(static_cast<bool>(local.getOrDefault(kelJavaMargin, KelData(false))));
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaSpinCtrlView, KelSpinButtonCtrl, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaSpinCtrlView)
