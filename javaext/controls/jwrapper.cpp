// The Java wrapper: its object, which carries the condition value, and its
// view, the wrapper stored under the Java wrapper's names, keeping the
// wrapper's condition and comparison value.
#include <jwrapper.hpp>
#include <jwrapprv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// Goes into the stored table and becomes the view's interactor name; getPrettyName doesn't return
// it but asks the base, which answers "Wrapper".
const KelAtom kPrettyName("Java Wrapper");
const KelAtom kRunTimeClass("KelWrapper");
// Vertical, in the Java side's numbering.
constexpr short kVerticalLayout = 1;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaResizeHorizontal,
    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaToolTipText,         &kelJavaBackground,
    &kelJavaHandleOwnGeometry,
};

} // namespace

// --- KelJavaWrapper

KelJavaWrapper::KelJavaWrapper(const KelJavaWrapper& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaWrapper::~KelJavaWrapper()
{
    // The body runs before fValue and the base are destroyed, so the object is still whole while
    // it disconnects.
    disconnect(true, true);
}

KelJavaWrapper& KelJavaWrapper::operator=(const KelJavaWrapper& other)
{
    // Declared ahead of the self-assignment test, so it lives until either return, after fValue
    // has been set.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaWrapper)
KEL_FNOFT_T(KelJavaWrapper)
KEL_FNOFT_ET(KelJavaWrapper)
KEL_FNOPT_H(KelJavaWrapper, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaWrapper)
KEL_FIOFT_H(KelJavaWrapper)
KEL_FIOFT_V(KelJavaWrapper, KelNum<bool>, 0)
KEL_FIOFT_T(KelJavaWrapper)
KEL_FIOFT_E(KelJavaWrapper, fValue)
KEL_FIOFT_ET(KelJavaWrapper)
KEL_FIOPT_H(KelJavaWrapper, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaWrapper, 0, 0)
KEL_FIOPT_T(KelJavaWrapper)
KEL_CTC(KelJavaWrapper, 0, JAVABLD)
KEL_CREATE(KelJavaWrapper)
KEL_GET_MO(KelJavaWrapper)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaWrapper)

// --- KelJavaWrapperView

KelJavaWrapperView::KelJavaWrapperView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

// Doesn't set the name as the default constructor does: a copy of a wrapper renamed "Wrapped
// Field" is also called "Wrapped Field".
KelJavaWrapperView::KelJavaWrapperView(const KelJavaWrapperView& other)
    : KelWrapper(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaWrapperView& KelJavaWrapperView::operator=(const KelJavaWrapperView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelWrapper::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaWrapperView::~KelJavaWrapperView()
{
    disconnect(true, true);
}

KelString KelJavaWrapperView::getPrettyName()
{
    return KelWrapper::getPrettyName();
}

KelTable& KelJavaWrapperView::getProperties(bool full)
{
    // The base hands back a reference, so the edits below change its table in place.
    KelTable& table = KelWrapper::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kPrettyName, fJavaClassName, kVerticalLayout);
    }
    // Runs for both forms, and after the base has written its keys, or they would reappear.
    // Condition and Value aren't listed, so they stay.
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaWrapperView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    // Must come first: a description naming the view "Renamed" is read here, then overridden
    // below, leaving "Java Wrapper".
    KelWrapper::setProperties(local, parent, full);
    // Edits from the sheet stop here and leave the cached name alone.
    if (full)
        return;
    setInteractorName(kPrettyName);
    // Read back after the name is set, so the cache holds the new name.
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaWrapperView, KelWrapper, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaWrapperView)
