// The Java scroll bar: its object, whose position and range in both forms
// the generated applet reads and sets, and its view, the scroll bar view
// stored under the Java scroll bar's names.
#include <jscrlbar.hpp>
#include <jscrlvw.hpp>

#include "glue/javakeys.hpp"
#include "controls/jnumbers.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// Stores a scroll bar under Java names and gives the applet an object with its position and range.
// The object relies on the shared number helpers for copying and for its class tables. The view
// hands each table to the base scroll view first, then puts its own names over the result and
// removes the keys listed below. Those names are fixed: reading resets them and writing stores
// them again.
const KelAtom kPrettyName("Java Scroll Bar");
const KelAtom kRunTimeClass("KelScrollbar");

// Holds addresses of the key atoms. The removal comes last in getProperties, so it also takes out
// what the base has just written.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaMarginInternal,
    &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaToolTipText,
    &kelJavaBorder,              &kelJavaTabOrder,            &kelJavaCaption,
};

} // namespace

// --- KelJavaScrollBar

KelJavaScrollBar::KelJavaScrollBar(const KelJavaScrollBar& other) : KelJavaObject(other)
{
    // The six numbers are assigned here in the body, since the initialiser list covers the
    // KelJavaObject part alone.
    kelJavaCopyNumbers(*this, other);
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
    kelJavaCopyNumbers(*this, other);
    return *this;
}

// Supplies the function and field tables for the six numbers; the lines after it complete the
// class's registration.
KEL_JAVA_NUMBER_TABLES(KelJavaScrollBar)
KEL_CTC(KelJavaScrollBar, 0, JAVABLD)
KEL_CREATE(KelJavaScrollBar)
KEL_GET_MO(KelJavaScrollBar)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaScrollBar)

// --- KelJavaScrollView

KelJavaScrollView::KelJavaScrollView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaScrollView::KelJavaScrollView(const KelJavaScrollView& other)
    : KelScrollView(other), fJavaClassName(other.fJavaClassName)
{
    // The default constructor's body does not run for a copy, so the name is taken over from the
    // other view here.
    setInteractorName(other.getInteractorName());
}

KelJavaScrollView& KelJavaScrollView::operator=(const KelJavaScrollView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelScrollView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    setInteractorName(other.getInteractorName());
    return *this;
}

KelJavaScrollView::~KelJavaScrollView()
{
    disconnect(true, true);
}

KelString KelJavaScrollView::getPrettyName()
{
    return KelScrollView::getPrettyName();
}

KelTable& KelJavaScrollView::getProperties(bool full)
{
    KelTable& table = KelScrollView::getProperties(full);
    if (!full) {
        // The stored name is the constant, whatever the view is called at the moment, while the
        // class comes from the field.
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaScrollView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelScrollView::setProperties(local, parent, full);
    if (full)
        return;
    // Any name read by the base is replaced, and fConfiguredName then records the fixed one. A
    // full call returns before this and changes neither.
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaScrollView, KelScrollView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaScrollView)
