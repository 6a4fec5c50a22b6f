// The wrapper: the data value against the comparison value, and what a
// match drives (the enabled state, the shown state or the focus).
#include <wrapper.hpp>

#include <drawcontext.hpp>
#include <valbuttn.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"
#include "glue/viewsatomlist.hpp"

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <table.hpp>

namespace {

const KelAtom kWrapperName("Wrapper");
const KelAtom kRegistryName("Registry Name");
const KelAtom kKelString("KelString");
const KelAtom kKelObject("KelObject");
const KelAtom kEnumTagPrettyName("Enum Tag Pretty Name");
constexpr long kEmptyMaximum = 1000;
constexpr long kOutlineRoom = 8;

// Restores the flag whatever happens in between.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : fFlag(flag), fBefore(flag) { fFlag = true; }
    ~BusyScope() { fFlag = fBefore; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& fFlag;
    bool fBefore;
};

KelWrapperCondition conditionFrom(long number)
{
    if (number > kelFocusWrapper)
        return kelFocusWrapper;
    // No tag has a negative number: the default condition stands for it.
    return number < 0 ? kelEnableWrapper : static_cast<KelWrapperCondition>(number);
}

bool drivesState(KelWrapperCondition condition)
{
    return condition == kelEnableWrapper || condition == kelShowWrapper;
}

// The state kind a condition drives: Enable the enabled state, Show the
// shown state.
KelInteractorState stateOf(KelWrapperCondition condition)
{
    return condition == kelEnableWrapper ? kelEnableState : kelShowState;
}

// The value as the numeric type the data type names, so that it compares
// equal with the data values of that type; a name that is no number keeps
// the value as it is.
KelData ofType(const KelData& value, KelType type)
{
    const long number = static_cast<long>(value);
    switch (type) {
    case kelBooleanType: return KelData(number != 0);
    case kelCharType: return KelData(static_cast<char>(number));
    case kelUCharType: return KelData(static_cast<unsigned char>(number));
    case kelShortType: return KelData(static_cast<short>(number));
    case kelUShortType: return KelData(static_cast<unsigned short>(number));
    case kelIntType: return KelData(static_cast<int>(number));
    case kelUIntType: return KelData(static_cast<unsigned int>(number));
    case kelLongType: return KelData(number);
    case kelULongType: return KelData(static_cast<unsigned long>(number));
    case kelFloatType:
    case kelDoubleType: return KelData(static_cast<double>(value));
    default: return value;
    }
}

} // namespace

KelWrapper::KelWrapper()
{
    borderIsShowing(true);
    setEditorView(true);
}

KelWrapper::KelWrapper(const KelWrapper& other) : KelOneShot(other), KelBridge(other)
{
    copySettings(other);
}

KelWrapper& KelWrapper::operator=(const KelWrapper& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelOneShot::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

KelWrapper::~KelWrapper() = default;

void KelWrapper::copySettings(const KelWrapper& other)
{
    fDataVal = other.fDataVal.getValue();
    fValue = other.fValue;
    fCondition = other.fCondition;
    fBusy = other.fBusy;
    fProcessPrefixChars = other.fProcessPrefixChars;
    fTagName = KelAtom();
    fTagPrettyName = KelAtom();
}

KelString KelWrapper::getPrettyName()
{
    return KelString(kWrapperName);
}

// ==== the data value ===============================================================================

bool KelWrapper::matches() const
{
    return fValue == fDataVal.getValue();
}

bool KelWrapper::getBooleanVal()
{
    return static_cast<bool>(fDataVal.getValue());
}

void KelWrapper::setBooleanVal(bool val)
{
    {
        BusyScope busy(fBusy);
        fDataVal = KelData(val);
    }
    computeNewState(fDataVal.getValue());
}

KelData KelWrapper::getDataVal()
{
    return fDataVal.getValue();
}

void KelWrapper::setDataVal(const KelData& val)
{
    {
        BusyScope busy(fBusy);
        fDataVal = val;
    }
    computeNewState(fDataVal.getValue());
}

void KelWrapper::computeNewState(const KelData& data)
{
    if (numChildren() != 1)
        return;
    const bool match = fValue == data;
    BusyScope busy(fBusy);
    if (drivesState(fCondition)) {
        const KelInteractorState which = stateOf(fCondition);
        KelView::notifyParent(false);
        state(which, match);
        KelView::notifyParent(true);
        if (KelContainer* parent = getParentContainer())
            parent->childStateChanged(which, match, KelRef<KelView>(this), KelRef<KelView>(this));
        return;
    }
    if (match)
        if (KelView* wrapped = childView(0))
            wrapped->setFocus();
}

bool KelWrapper::state(KelInteractorState which, bool value)
{
    const bool driven = !viewIsRearranging() && drivesState(fCondition) && which == stateOf(fCondition);
    if (driven)
        value = matches();
    const bool result = KelContainer::state(which, value);
    if (driven && !fBusy && value)
        fDataVal = fValue;
    return result;
}

void KelWrapper::focus(KelFocusType type)
{
    KelContainer::focus(type);
    if (fCondition == kelFocusWrapper && type == kelFocusGained && !fBusy)
        setDataVal(fValue);
}

bool KelWrapper::childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                                   KelRef<KelView> origin)
{
    KelContainer::childStateChanged(which, value, child, origin);
    return false;
}

// ==== sizes, drawing and rearrangement =============================================================

long KelWrapper::maxDrawableWidth()
{
    return numChildren() > 0 ? KelContainer::maxDrawableWidth() : kEmptyMaximum;
}

long KelWrapper::maxDrawableHeight()
{
    return numChildren() > 0 ? KelContainer::maxDrawableHeight() : kEmptyMaximum;
}

void KelWrapper::drawTitle(KelDC& context, KelRect frame)
{
    drawNonClientTitle(context, frame, fProcessPrefixChars);
}

long KelWrapper::getOutlineWidth()
{
    const bool room = viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false)
                      && kelEmbeddedInShell(*this);
    return KelView::getOutlineWidth() + (room ? kOutlineRoom : 0);
}

long KelWrapper::getOutlineHeight()
{
    const bool room = viewIsRearranging() && getDrawRearrangeHints() && !isEmbeddedView(false)
                      && kelEmbeddedInShell(*this);
    return KelView::getOutlineHeight() + (room ? kOutlineRoom : 0);
}

void KelWrapper::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    KelContainer* parent = getParentContainer();
    if (numChildren() > 0 && parent) {
        parent->rrInsertChild(point, view, rect);
        return;
    }
    insertChild(view, 0L);
}

// ==== properties ===================================================================================

void KelWrapper::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelContainer::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
    fCondition = conditionFrom(static_cast<long>(descriptor.getOrDefault(kelAtomCondition, KelData(0L))));
    fProcessPrefixChars = static_cast<bool>(descriptor.getOrDefault(kelAtomProcessPrefixChars, KelData(true)));
    fValue = descriptor.getOrDefault(kelAtomValue, KelData(0L));
    const KelAtom dataType = getDataType();
    if (KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(dataType)) {
        const KelAtom oldPretty = fTagPrettyName != KEL_NIL_ATOM
                                      ? fTagPrettyName
                                      : KelAtom(descriptor.getOrDefault(kEnumTagPrettyName, KelData(KEL_NIL_ATOM)));
        KelData number = fValue;
        kelReadEnumTagProperties(enumeration, descriptor, fTagName, fTagPrettyName, number, forSheet);
        fValue = KelData(KelEnum(static_cast<_KelAtomRecord*>(dataType), static_cast<long>(number)));
        // A title that named the old tag follows the new one.
        const KelString title = getTitle();
        const KelString pretty(fTagPrettyName);
        if ((oldPretty == KEL_NIL_ATOM || title == KelString(oldPretty)) && title != pretty)
            setTitle(pretty);
    } else if (dataType != KEL_NIL_ATOM) {
        KelMetaObject* type = KelMetaObject::getMetaObject(dataType, false);
        if (dataType == kKelString || (type && type->isA(kKelObject))) {
            fValue = KelData(static_cast<bool>(fValue));
        } else {
            fValue = ofType(fValue, kelNumericKelTypeFromName(dataType));
        }
    }
    requestNewBounds(this, false);
}

KelTable& KelWrapper::getProperties(bool forSheet)
{
    KelTable& table = KelContainer::getProperties(forSheet);
    table.delIfExists(kRegistryName);
    table.delIfExists(kelAtomMarginInternal);
    getBridgeProperties(table, forSheet);
    table.setOrDefault(kelAtomCondition, KelData(KelEnum(kelAtomKelWrapperCondition, fCondition)),
                       KelData(KelEnum(kelAtomKelWrapperCondition, 0)), forSheet);
    if (KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(getDataType())) {
        KelData number(static_cast<long>(fValue));
        kelWriteEnumTagProperties(enumeration, table, fTagName, fTagPrettyName, number, forSheet);
    } else {
        table.setOrDefault(kelAtomValue, fValue, KelData(0L), forSheet);
    }
    table.setOrDefault(kelAtomProcessPrefixChars, KelData(fProcessPrefixChars), KelData(true), forSheet);
    return table;
}

// ==== class glue ===================================================================================

KEL_FNOFT_H(KelWrapper)
KEL_FNOFT_V(KelWrapper, bool, (), 0)
KEL_FNOFT_V(KelWrapper, void, (bool), 1)
KEL_FNOFT_V(KelWrapper, KelData, (), 2)
KEL_FNOFT_V(KelWrapper, void, (const KelData&), 3)
KEL_FNOFT_T(KelWrapper)
KEL_FNOFT_E(KelWrapper, getBooleanVal, kelAdapter)
KEL_FNOFT_E(KelWrapper, setBooleanVal, kelAdapter)
KEL_FNOFT_E(KelWrapper, getDataVal, kelAdapter)
KEL_FNOFT_E(KelWrapper, setDataVal, kelAdapter)
KEL_FNOFT_ET(KelWrapper)
KEL_FNOPT_H(KelWrapper, KelOneShot, 4)
KEL_FNOPT_E(KelWrapper, 0)
KEL_FNOPT_E(KelWrapper, 1)
KEL_FNOPT_E(KelWrapper, 2)
KEL_FNOPT_E(KelWrapper, 3)
KEL_FNOPT_T(KelWrapper)
KEL_FIOFT_H(KelWrapper)
KEL_FIOFT_V(KelWrapper, KelDataObject, 0)
KEL_FIOFT_T(KelWrapper)
KEL_FIOFT_E(KelWrapper, fDataVal)
KEL_FIOFT_ET(KelWrapper)
KEL_FIOPT_H(KelWrapper, KelOneShot, 1)
KEL_FIOPT_E(KelWrapper, 0, 0)
KEL_FIOPT_T(KelWrapper)

KEL_CTC(KelWrapper, 0, KEL_VIEWS)
KEL_CREATE(KelWrapper)
KEL_GET_MO(KelWrapper)
