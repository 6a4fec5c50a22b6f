// The Java temperature bar: its object, which holds the position and range
// the application gives it, and its view, the temperature bar stored under
// the Java temperature bar's names.
#include <jtempbar.hpp>
#include <jtempbrv.hpp>

#include "glue/javakeys.hpp"
#include "controls/jnumbers.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Temperature Bar");
const KelAtom kRunTimeClass("KelTempbar");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaToolTipText,
    &kelJavaMarginInternal,      &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
    &kelJavaHideWithNoRange,     &kelJavaTabOrder,            &kelJavaShowPercentage,      &kelJavaBackground,
};

} // namespace

// --- KelJavaTempbar

KelJavaTempbar::KelJavaTempbar(const KelJavaTempbar& other) : KelJavaObject(other)
{
    kelJavaCopyNumbers(*this, other);
}

KelJavaTempbar::~KelJavaTempbar()
{
    disconnect(true, true);
}

KelJavaTempbar& KelJavaTempbar::operator=(const KelJavaTempbar& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    kelJavaCopyNumbers(*this, other);
    return *this;
}

KEL_JAVA_NUMBER_TABLES(KelJavaTempbar)
KEL_CTC(KelJavaTempbar, 0, JAVABLD)
KEL_CREATE(KelJavaTempbar)
KEL_GET_MO(KelJavaTempbar)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTempbar)

// --- KelJavaTempbarView

KelJavaTempbarView::KelJavaTempbarView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaTempbarView::KelJavaTempbarView(const KelJavaTempbarView& other)
    : KelTempBar(other), fJavaClassName(other.fJavaClassName)
{
    setInteractorName(kPrettyName);
}

KelJavaTempbarView& KelJavaTempbarView::operator=(const KelJavaTempbarView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTempBar::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaTempbarView::~KelJavaTempbarView()
{
    disconnect(true, true);
}

KelString KelJavaTempbarView::getPrettyName()
{
    return KelTempBar::getPrettyName();
}

KelTable& KelJavaTempbarView::getProperties(bool full)
{
    KelTable& table = KelTempBar::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaTempbarView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelTempBar::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaTempbarView, KelTempBar, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTempbarView)
