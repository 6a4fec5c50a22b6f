// The Java tab controls: their objects, which carry the selected tab and
// what an array drives, and their views, the tab control stored under the
// Java tabs' names with their two settings, and for an array the field or
// function of the element class that captions a tab.
#include <jtabctr.hpp>
#include <jtabctrv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <memory>

namespace {

const KelAtom kRunTimeClass("KelTabControl");
const KelAtom kTabControlName("Java Tab Control");
const KelAtom kObjectTabControlName("Java Object Tab Control");
const KelAtom kStringArray("KelStringArray");
const KelAtom kAtomString("KelAtomString");
const KelAtom kEnumeration("KelEnumeration");
const KelAtom kNone("(None)");
const KelAtom kAlignment("Alignment");
const KelAtom kFocus("Focus");
const KelAtom kModalFrame("Modal Frame");
const KelAtom kTabs("Tabs");
const KelAtom kCaptionFieldName("Caption Field Name");
// The enumeration of "Tab Position" shares its key's name.
const KelAtom& kTabPositionEnum = kelJavaTabPosition;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,             &kAlignment,                     &kelJavaBackground,
    &kelJavaBackgroundHeight,        &kelJavaShowBorderHeight,        &kelJavaClientEdge,
    &kelJavaClipRealWindowChildren,  &kFocus,                         &kelJavaGridWidth,
    &kelJavaGridHeight,              &kelJavaHandleOwnGeometry,       &kelJavaHelpContextString,
    &kelJavaHelpPrompt,              &kelJavaMultiLine,               &kModalFrame,
    &kelJavaOverlapSharedEdges,      &kelJavaProcessPrefixChars,      &kelJavaRegistryName,
    &kelJavaResizeHorizontal,        &kelJavaResizeVertical,          &kelJavaSelectionIsVisible,
    &kelJavaToolTipText,             &kelJavaUseCurrentSize,          &kelJavaWindowEdge,
};

bool isTextType(const KelAtom& type)
{
    return type == kelJavaKelString || type == kAtomString;
}

// A tab position stored as the enumeration's value, or as a plain number by
// a table written by hand.
int readTabPosition(const KelTable& table)
{
    if (table.getType(kelJavaTabPosition) == kelEnumType) {
        KelEnum value;
        table.get(kelJavaTabPosition, value);
        return static_cast<int>(value.value());
    }
    return static_cast<int>(table.getOrDefault(kelJavaTabPosition, KelData(0)));
}

} // namespace

// --- KelJavaObjectTabControl, registered ahead of its base as its unit
// lists it

KelJavaObjectTabControl::KelJavaObjectTabControl(const KelJavaObjectTabControl& other) : KelJavaTabControl(other) { }

KelJavaObjectTabControl::~KelJavaObjectTabControl()
{
    disconnect(true, true);
}

KelJavaObjectTabControl& KelJavaObjectTabControl::operator=(const KelJavaObjectTabControl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaTabControl::operator=(other);
    return *this;
}

void KelJavaObjectTabControl::select(long, bool, int) { }

KEL_FNOFT_H(KelJavaObjectTabControl)
KEL_FNOFT_V(KelJavaObjectTabControl, void, (long, bool, int), 0)
KEL_FNOFT_T(KelJavaObjectTabControl)
KEL_FNOFT_E(KelJavaObjectTabControl, select, kelAdapter)
KEL_FNOFT_ET(KelJavaObjectTabControl)
KEL_FNOPT_H(KelJavaObjectTabControl, KelJavaTabControl, 1)
KEL_FNOPT_E(KelJavaObjectTabControl, 0)
KEL_FNOPT_T(KelJavaObjectTabControl)
KEL_FIOFT_H(KelJavaObjectTabControl)
KEL_FIOFT_V(KelJavaObjectTabControl, KelRef<KelBaseArray>, 0)
KEL_FIOFT_V(KelJavaObjectTabControl, KelRef<KelBaseArray>, 1)
KEL_FIOFT_V(KelJavaObjectTabControl, KelNum<long>, 2)
KEL_FIOFT_V(KelJavaObjectTabControl, KelNum<long>, 3)
KEL_FIOFT_T(KelJavaObjectTabControl)
KEL_FIOFT_E(KelJavaObjectTabControl, fInvalidate)
KEL_FIOFT_E(KelJavaObjectTabControl, fRemoveAll)
KEL_FIOFT_E(KelJavaObjectTabControl, fRemove)
KEL_FIOFT_E(KelJavaObjectTabControl, fSelection)
KEL_FIOFT_ET(KelJavaObjectTabControl)
KEL_FIOPT_H(KelJavaObjectTabControl, KelJavaTabControl, 4)
KEL_FIOPT_E(KelJavaObjectTabControl, 0, 0)
KEL_FIOPT_E(KelJavaObjectTabControl, 1, 0)
KEL_FIOPT_E(KelJavaObjectTabControl, 2, 0)
KEL_FIOPT_E(KelJavaObjectTabControl, 3, 0)
KEL_FIOPT_T(KelJavaObjectTabControl)
KEL_CTC(KelJavaObjectTabControl, 0, JAVABLD)
KEL_CREATE(KelJavaObjectTabControl)
KEL_GET_MO(KelJavaObjectTabControl)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaObjectTabControl)

// --- KelJavaTabControl

KelJavaTabControl::KelJavaTabControl(const KelJavaTabControl& other) : KelJavaObject(other), fValue(other.fValue) { }

KelJavaTabControl::~KelJavaTabControl()
{
    disconnect(true, true);
}

KelJavaTabControl& KelJavaTabControl::operator=(const KelJavaTabControl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fValue = other.fValue;
    return *this;
}

KEL_FNOFT_H(KelJavaTabControl)
KEL_FNOFT_T(KelJavaTabControl)
KEL_FNOFT_ET(KelJavaTabControl)
KEL_FNOPT_H(KelJavaTabControl, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaTabControl)
KEL_FIOFT_H(KelJavaTabControl)
KEL_FIOFT_V(KelJavaTabControl, KelNum<int>, 0)
KEL_FIOFT_T(KelJavaTabControl)
KEL_FIOFT_E(KelJavaTabControl, fValue)
KEL_FIOFT_ET(KelJavaTabControl)
KEL_FIOPT_H(KelJavaTabControl, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaTabControl, 0, 0)
KEL_FIOPT_T(KelJavaTabControl)
KEL_CTC(KelJavaTabControl, 0, JAVABLD)
KEL_CREATE(KelJavaTabControl)
KEL_GET_MO(KelJavaTabControl)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTabControl)

// --- KelJavaObjectTabControlView

KelJavaObjectTabControlView::KelJavaObjectTabControlView(const KelJavaObjectTabControlView& other)
    : KelJavaTabControlView(other)
{
}

KelJavaObjectTabControlView& KelJavaObjectTabControlView::operator=(const KelJavaObjectTabControlView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaTabControlView::operator=(other);
    return *this;
}

KelJavaObjectTabControlView::~KelJavaObjectTabControlView()
{
    disconnect(true, true);
}

bool KelJavaObjectTabControlView::elementsAreOwnCaptions() const
{
    return isTextType(fElementType) || KelEnumeration::getEnumerationMO(fElementType) != nullptr;
}

// The element class's fields that are no arrays, then its functions, of a
// text or enumeration type, sorted by name with a field and a function of
// one name both kept; "(None)" first, and the caption field selected.
KelTypedSeq* KelJavaObjectTabControlView::buildCaptionChoices() const
{
    const KelAtom* const types[] = { &kelJavaKelString, &kAtomString, &kEnumeration };
    KelTypedSeq* choices = nullptr;
    for (const KelAtom* type : types)
        choices = kelGetFieldListFromType(fElementType, *type, fCaptionFieldName, choices);
    for (const KelAtom* type : types)
        choices = kelGetFunctionListFromReturnType(fElementType, *type, fCaptionFieldName, choices);
    if (!choices)
        choices = new KelTypedSeq(kelAtomType, 4, true);
    choices->sort(true);
    choices->insertValue(0, KelData(kNone));
    // A caption field that is no candidate leaves "(None)" selected.
    choices->findValue(KelData(fCaptionFieldName), nullptr);
    return choices;
}

KelTable& KelJavaObjectTabControlView::getProperties(bool full)
{
    KelTable& table = KelJavaTabControlView::getProperties(full);
    table.delIfExists(kTabs);
    if (full) {
        if (fElementType != KEL_NIL_ATOM && !elementsAreOwnCaptions())
            table.set(kCaptionFieldName, KelData(buildCaptionChoices()));
        return table;
    }
    table.setOrDefault(kelJavaElementType, KelData(fElementType), KelData(KEL_NIL_ATOM), false);
    table.set(kelJavaInteractorName, KelData(kObjectTabControlName));
    table.setOrDefault(kCaptionFieldName, KelData(fCaptionFieldName), KelData(KEL_NIL_ATOM), false);
    return table;
}

void KelJavaObjectTabControlView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelJavaTabControlView::setProperties(local, parent, full);
    if (full) {
        if (fElementType == KEL_NIL_ATOM || isTextType(fElementType))
            return;
        fCaptionFieldName = KEL_NIL_ATOM;
        if (local.getType(kCaptionFieldName) != kelSeqType)
            return;
        auto* choices = static_cast<KelTypedSeq*>(local.get(kCaptionFieldName));
        if (choices && choices->getLength() > 0 && choices->selected() > 0)
            fCaptionFieldName = KelAtom(choices->get(choices->selected()));
        return;
    }
    fElementType = KelAtom(local.getOrDefault(kelJavaElementType, KelData(KEL_NIL_ATOM)));
    if (getDataType() == kStringArray)
        fElementType = kelJavaKelString;
    fCaptionFieldName = KelAtom(local.getOrDefault(kCaptionFieldName, KelData(KEL_NIL_ATOM)));
    if (fElementType != KEL_NIL_ATOM && elementsAreOwnCaptions())
        fCaptionFieldName = KEL_NIL_ATOM;
    // The cached pretty name stays the one the plain tab control gave.
    setInteractorName(kObjectTabControlName);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaObjectTabControlView, KelJavaTabControlView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaObjectTabControlView)

// --- KelJavaTabControlView

KelJavaTabControlView::KelJavaTabControlView() : fJavaClassName(kRunTimeClass) { }

KelJavaTabControlView::KelJavaTabControlView(const KelJavaTabControlView& other)
    : KelTabCtrl(other), fJavaClassName(other.fJavaClassName), fRoundedTabs(other.fRoundedTabs),
      fTabPosition(other.fTabPosition)
{
}

KelJavaTabControlView& KelJavaTabControlView::operator=(const KelJavaTabControlView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTabCtrl::operator=(other);
    fJavaClassName = other.fJavaClassName;
    fRoundedTabs = other.fRoundedTabs;
    fTabPosition = other.fTabPosition;
    return *this;
}

KelJavaTabControlView::~KelJavaTabControlView()
{
    disconnect(true, true);
}

KelString KelJavaTabControlView::getPrettyName()
{
    return KelTabCtrl::getPrettyName();
}

KelTable& KelJavaTabControlView::getProperties(bool full)
{
    KelTable& table = KelTabCtrl::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kTabControlName, fJavaClassName, static_cast<short>(layoutStyle));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    table.setOrDefault(kelJavaRoundedTabs, KelData(fRoundedTabs), KelData(true), full);
    table.setOrDefault(kelJavaTabPosition, KelData(KelEnum(kTabPositionEnum, static_cast<int>(fTabPosition))),
                       KelData(KelEnum(kTabPositionEnum, 0)), full);
    return table;
}

void KelJavaTabControlView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelTabCtrl::setProperties(local, parent, full);
    if (!full) {
        setInteractorName(kTabControlName);
        fConfiguredName = getInteractorName();
    }
    fRoundedTabs = static_cast<bool>(local.getOrDefault(kelJavaRoundedTabs, KelData(true)));
    fTabPosition = readTabPosition(local);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaTabControlView, KelTabCtrl, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTabControlView)
