// The Java colour well: its object, whose colour the applet sets, and its
// view, the colour view stored under the Java colour well's names.
#include <KelJavaColorWell.hpp>
#include <KelJavaColorWellView.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

#include <cmath>
#include <limits>

namespace {

const KelAtom kPrettyName("Java Color Well");
const KelAtom kRunTimeClass("KelColorWell");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaAccelerator,         &kelJavaTabOrder,
    &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaMarginInternal,
    &kelJavaCaptionIsVisible,    &kelJavaToolTipText,         &kelJavaCaption,
};

// The stored limits, 16-bit integers, with the defaults they are left out at.
struct SizeKey {
    const KelAtom* key;
    long KelColorView::* member;
    short fallback;
};

const SizeKey kSizeKeys[] = {
    { &kelJavaMinWidth, &KelColorView::fColorWidth, 40 },
    { &kelJavaMaxWidth, &KelColorView::fMaxColorWidth, 1600 },
    { &kelJavaMinHeight, &KelColorView::fColorHeight, 40 },
    { &kelJavaMaxHeight, &KelColorView::fMaxColorHeight, 1600 },
};

// A stored limit as a short: a value beyond the range of a short is held at
// its end instead of wrapping round to a size of the other sign.
short shortLimit(const KelData& value, short fallback)
{
    const double number = static_cast<double>(value);
    if (std::isnan(number))
        return fallback;
    if (number <= std::numeric_limits<short>::min())
        return std::numeric_limits<short>::min();
    if (number >= std::numeric_limits<short>::max())
        return std::numeric_limits<short>::max();
    return static_cast<short>(number);
}

} // namespace

// --- KelJavaColorWell

KelJavaColorWell::~KelJavaColorWell()
{
    disconnect(true, true);
}

KelJavaColorWell& KelJavaColorWell::operator=(const KelJavaColorWell& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaObject::operator=(other);
    return *this;
}

void KelJavaColorWell::setColor(int, int, int) { }

KEL_FNOFT_H(KelJavaColorWell)
KEL_FNOFT_V(KelJavaColorWell, void, (int, int, int), 0)
KEL_FNOFT_T(KelJavaColorWell)
KEL_FNOFT_E(KelJavaColorWell, setColor, kelAdapter)
KEL_FNOFT_ET(KelJavaColorWell)
KEL_FNOPT_H(KelJavaColorWell, KelJavaObject, 1)
KEL_FNOPT_E(KelJavaColorWell, 0)
KEL_FNOPT_T(KelJavaColorWell)
KEL_FIOFT_H(KelJavaColorWell)
KEL_FIOFT_T(KelJavaColorWell)
KEL_FIOFT_ET(KelJavaColorWell)
KEL_FIOPT_H(KelJavaColorWell, KelJavaObject, 0)
KEL_FIOPT_T(KelJavaColorWell)
KEL_CTC(KelJavaColorWell, 0, JAVABLD)
KEL_CREATE(KelJavaColorWell)
KEL_GET_MO(KelJavaColorWell)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaColorWell)

// --- KelJavaColorWellView

KelJavaColorWellView::KelJavaColorWellView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaColorWellView::KelJavaColorWellView(const KelJavaColorWellView& other)
    : KelColorView(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaColorWellView& KelJavaColorWellView::operator=(const KelJavaColorWellView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelColorView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaColorWellView::~KelJavaColorWellView()
{
    disconnect(true, true);
}

// The colour view lists its bridge and, for the sheet, its size property
// object over these same limits itself.
KelTable& KelJavaColorWellView::getProperties(bool full)
{
    KelTable& table = KelColorView::getProperties(full);
    kelJavaRemoveKeys(table, kRemovedKeys);
    if (full)
        return table;
    table.set(kelJavaInteractorName, KelData(kPrettyName));
    table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    for (const SizeKey& k : kSizeKeys)
        table.setOrDefault(*k.key, KelData(shortLimit(KelData(this->*k.member), k.fallback)), KelData(k.fallback),
                           false);
    return table;
}

void KelJavaColorWellView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelColorView::setProperties(local, parent, full);
    if (!full) {
        setInteractorName(kPrettyName);
        fConfiguredName = getInteractorName();
        for (const SizeKey& k : kSizeKeys)
            this->*k.member = shortLimit(local.getOrDefault(*k.key, KelData(k.fallback)), k.fallback);
    }
    requestNewBounds(this, false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaColorWellView, KelColorView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaColorWellView)
