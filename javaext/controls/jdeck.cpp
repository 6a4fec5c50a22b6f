// The Java deck: its object, which carries the number of the card shown,
// and its view, the card stack stored under the Java deck's names as the
// layout style of a deck whatever its cards.
#include <jdeck.hpp>
#include <jdeckvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Deck");
const KelAtom kRunTimeClass("KelContainer");
const KelAtom kSizeToFitCapital("Size To Fit");
// The Java side's number for a stack of cards.
constexpr short kDeckLayout = 3;

// Both spellings of the size-to-fit key.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaBackground,          &kelJavaHandleOwnGeometry,   &kelJavaHelpContextString,
    &kelJavaHelpPrompt,          &kelJavaRegistryName,        &kelJavaResizeHorizontal,    &kelJavaResizeVertical,
    &kelJavaSelectionIsVisible,  &kelJavaSizeToFit,           &kSizeToFitCapital,          &kelJavaToolTipText,
};

} // namespace

// --- KelJavaDeck

KelJavaDeck::KelJavaDeck(const KelJavaDeck& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaDeck::~KelJavaDeck()
{
    disconnect(true, true);
}

KelJavaDeck& KelJavaDeck::operator=(const KelJavaDeck& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaDeck)
KEL_FNOFT_T(KelJavaDeck)
KEL_FNOFT_ET(KelJavaDeck)
KEL_FNOPT_H(KelJavaDeck, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaDeck)
KEL_FIOFT_H(KelJavaDeck)
KEL_FIOFT_V(KelJavaDeck, KelNum<int>, 0)
KEL_FIOFT_T(KelJavaDeck)
KEL_FIOFT_E(KelJavaDeck, fValue)
KEL_FIOFT_ET(KelJavaDeck)
KEL_FIOPT_H(KelJavaDeck, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaDeck, 0, 0)
KEL_FIOPT_T(KelJavaDeck)
KEL_CTC(KelJavaDeck, 0, JAVABLD)
KEL_CREATE(KelJavaDeck)
KEL_GET_MO(KelJavaDeck)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaDeck)

// --- KelJavaDeckView

KelJavaDeckView::KelJavaDeckView() : fJavaClassName(kRunTimeClass) { }

KelJavaDeckView::KelJavaDeckView(const KelJavaDeckView& other) : KelDeck(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaDeckView& KelJavaDeckView::operator=(const KelJavaDeckView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelDeck::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaDeckView::~KelJavaDeckView()
{
    disconnect(true, true);
}

KelString KelJavaDeckView::getPrettyName()
{
    return KelDeck::getPrettyName();
}

KelTable& KelJavaDeckView::getProperties(bool full)
{
    KelTable& table = KelDeck::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kPrettyName, fJavaClassName, kDeckLayout);
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaDeckView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelDeck::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaDeckView, KelDeck, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaDeckView)
