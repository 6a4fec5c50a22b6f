// The check and radio entries' views: their names in both forms of a menu,
// the alternate caption a check keeps for its native entry, and the value
// a radio entry stands for, read in the type of the field it edits.
#include <chkmenu.hpp>

#include <valbuttn.hpp>
#include <viewsregister.hpp>

#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <probeobj.hpp>
#include <table.hpp>

namespace {

const KelAtom kCheckViewName("Menu Check View");
const KelAtom kCheckMenuName("Menu Check");
const KelAtom kRadioViewName("Menu Radio View");
const KelAtom kRadioMenuName("Menu Radio");
const KelAtom kAlternateCaption("Caption (Alternate)");
const KelAtom kAlternateTitle("Alternate Title");
const KelAtom kUseAlternateCaption("Use Alternate Caption");
const KelAtom kUseAlternateTitle("Use Alternate Title");
const KelAtom kValue("Value");
const KelAtom kEnumTagPrettyName("Enum Tag Pretty Name");
constexpr long kCheckViewClassCode = 27;

} // namespace

// ==== KelCheckMenuView ==============================================================================

KelCheckMenuView::KelCheckMenuView()
{
    setInteractorName(kCheckViewName);
    setMenuInteractorName(kCheckMenuName);
    setMarked(true);
    fViewClassCode = kCheckViewClassCode;
}

KelCheckMenuView::KelCheckMenuView(const KelCheckMenuView& other)
    : KelMenuView(other), fAlternateCaption(other.fAlternateCaption), fUsesAlternateCaption(other.fUsesAlternateCaption)
{
}

KelCheckMenuView& KelCheckMenuView::operator=(const KelCheckMenuView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelMenuView::operator=(other);
    fAlternateCaption = other.fAlternateCaption;
    fUsesAlternateCaption = other.fUsesAlternateCaption;
    return *this;
}

KelCheckMenuView::~KelCheckMenuView() = default;

KelTable& KelCheckMenuView::getProperties(bool forSheet)
{
    KelTable& table = KelMenuView::getProperties(forSheet);
    table.setOrDefault(kAlternateCaption, KelData(fAlternateCaption), KelData(KelAtom()), forSheet);
    table.setOrDefault(kUseAlternateCaption, KelData(fUsesAlternateCaption), KelData(false), forSheet);
    return table;
}

void KelCheckMenuView::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelMenuView::setProperties(table, parent, forSheet);
    fAlternateCaption = KelAtom(KelView::propertyNameChanged(kAlternateTitle, kAlternateCaption, table, KelData(KelAtom())));
    fUsesAlternateCaption
        = static_cast<bool>(KelView::propertyNameChanged(kUseAlternateTitle, kUseAlternateCaption, table, KelData(false)));
    if (!forSheet || fConfiguredName == KEL_NIL_ATOM)
        fConfiguredName = KelAtom(getPrettyName());
}

KelString KelCheckMenuView::getPrettyName()
{
    return KelString("Menu CheckBox", 0);
}

// ==== KelMenuRegValue ===============================================================================

KelMenuRegValue::KelMenuRegValue()
{
    setInteractorName(kRadioViewName);
    setMenuInteractorName(kRadioMenuName);
}

KelMenuRegValue::KelMenuRegValue(const KelMenuRegValue& other) : KelCheckMenuView(other), fValue(other.fValue) { }

KelMenuRegValue& KelMenuRegValue::operator=(const KelMenuRegValue& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor hold(*this, kelScopeDeep, true);
    KelCheckMenuView::operator=(other);
    fValue = other.fValue;
    return *this;
}

KelMenuRegValue::~KelMenuRegValue() = default;

KelTable& KelMenuRegValue::getProperties(bool forSheet)
{
    KelTable& table = KelCheckMenuView::getProperties(forSheet);
    if (KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(getDataType())) {
        kelWriteEnumTagProperties(enumeration, table, fEnumTagName, fEnumTagPrettyName, fValue, forSheet);
        return table;
    }
    // An empty default: a value of 0 is written, so it reads back as 0.
    table.setOrDefault(kValue, fValue, KelData(), forSheet);
    return table;
}

void KelMenuRegValue::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelCheckMenuView::setProperties(table, parent, forSheet);
    KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(getDataType());
    fValue = table.getOrDefault(kValue, KelData());
    if (!enumeration) {
        const KelType type = kelNumericKelTypeFromName(getDataType());
        if (type != kelVoidType && fValue.isDataValid() && fValue.getType() != type)
            fValue = fValue.transformToType(type);
        if (!forSheet || fConfiguredName == KEL_NIL_ATOM)
            fConfiguredName = KelAtom(getPrettyName());
        return;
    }
    KelAtom before = fEnumTagPrettyName;
    if (before == KEL_NIL_ATOM)
        before = KelAtom(table.getOrDefault(kEnumTagPrettyName, KelData(KelAtom())));
    kelReadEnumTagProperties(enumeration, table, fEnumTagName, fEnumTagPrettyName, fValue, forSheet);
    // A caption that followed the tag's display name keeps following it;
    // one the user changed stays.
    const KelString title = getTitle();
    const KelString next(fEnumTagPrettyName);
    if ((before == KEL_NIL_ATOM || title == KelString(before)) && !(title == next)) {
        KelInteractor::setTitle(next);
        requestNewBounds(this, false);
    }
}

KelString KelMenuRegValue::getPrettyName()
{
    return KelString("Menu Radio Button", 0);
}

KEL_GLUE_WITHOUT_MEMBERS(KelCheckMenuView, KelMenuView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuRegValue, KelCheckMenuView, KEL_VIEWS)
