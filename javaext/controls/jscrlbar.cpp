// The Java scroll bar: its object, whose position and range in both forms
// the generated applet reads and sets, and its view, the scroll bar view
// stored under the Java scroll bar's names.
#include <jscrlbar.hpp>
#include <jscrlvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Scroll Bar");
const KelAtom kRunTimeClass("KelScrollbar");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,    &kelJavaHelpContextString,  &kelJavaHelpPrompt,   &kelJavaMarginInternal,
    &kelJavaResizeHorizontal, &kelJavaResizeVertical,   &kelJavaSelectionIsVisible, &kelJavaToolTipText,
    &kelJavaBorder,         &kelJavaTabOrder,           &kelJavaCaption,
};

} // namespace

// --- KelJavaScrollBar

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

// --- KelJavaScrollView

KelJavaScrollView::KelJavaScrollView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaScrollView::KelJavaScrollView(const KelJavaScrollView& other)
    : KelScrollView(other), fJavaClassName(other.fJavaClassName)
{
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
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaScrollView, KelScrollView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaScrollView)
