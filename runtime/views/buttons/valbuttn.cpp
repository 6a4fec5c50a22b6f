// The value button: a check box or radio button for one value of a numeric
// or enumeration field, checked while the field holds that value; and the
// reading and writing of an enumeration value as its tag in property
// tables.
#include <valbuttn.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <fielddesc.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

const KelAtom kRadioName("Radio");
const KelAtom kPrettyName("Radio Button");
const KelAtom kEnumTagName("Enum Tag Name");
const KelAtom kEnumTagPrettyName("Enum Tag Pretty Name");

constexpr long kValueButtonClassCode = 36;
constexpr long kRadioButtonType = 1;

// A number as an integer; an enumerated value gives its number, and a
// value that is no number (the sheet's list of tags) 0.
long integerOf(const KelData& value)
{
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return value.isPrimitiveType() ? static_cast<long>(value) : 0;
}

void makeInt(KelData& value)
{
    if (value.getType() != kelIntType)
        value = KelData(static_cast<int>(integerOf(value)));
}

double doubleOf(const KelData& value)
{
    return value.isPrimitiveType() ? static_cast<double>(value) : static_cast<double>(integerOf(value));
}

// The value converted to the numeric type named by code; other codes
// leave it as it is.
KelData asNumber(const KelData& value, KelType code)
{
    const double d = doubleOf(value);
    const long l = static_cast<long>(d);
    switch (code) {
    case kelBooleanType: return KelData(l != 0);
    case kelCharType: return KelData(static_cast<char>(l));
    case kelUCharType: return KelData(static_cast<unsigned char>(l));
    case kelShortType: return KelData(static_cast<short>(l));
    case kelUShortType: return KelData(static_cast<unsigned short>(l));
    case kelIntType: return KelData(static_cast<int>(l));
    case kelUIntType: return KelData(static_cast<unsigned int>(l));
    case kelLongType: return KelData(l);
    case kelULongType: return KelData(static_cast<unsigned long>(l));
    case kelFloatType: return KelData(static_cast<float>(d));
    case kelDoubleType: return KelData(d);
    default: return value;
    }
}

KelAtom atomOf(const KelData& value)
{
    KelAtom atom;
    value.getAtom(atom);
    return atom;
}


struct Tag {
    KelAtom name;
    KelAtom prettyName;
    int value { 0 };
};

std::vector<Tag> tagsOf(KelMetaObject* enumeration)
{
    std::vector<Tag> tags;
    if (!enumeration)
        return tags;
    for (KelFieldDescriptor field(enumeration, enumeration->getFieldBaseIndex()); field; field++)
        tags.push_back(Tag { field.getName(), field.getPrettyName(), static_cast<int>(integerOf(field.getValue())) });
    return tags;
}

void takeTag(const Tag& tag, KelAtom& tagName, KelAtom& prettyName, KelData& value)
{
    tagName = tag.name;
    prettyName = tag.prettyName;
    value = KelData(tag.value);
}

} // namespace

void kelReadEnumTagProperties(KelMetaObject* enumeration, KelTable& table, KelAtom& tagName, KelAtom& prettyName,
                              KelData& value, bool forSheet)
{
    const std::vector<Tag> tags = tagsOf(enumeration);
    // Without tags there is no first tag to fall back on.
    if (tags.empty())
        return;
    prettyName = atomOf(table.getOrDefault(kEnumTagPrettyName, KelData(prettyName)));
    makeInt(value);
    if (forSheet) {
        tagName = KelAtom();
        const KelData& listed = table.getOrDefault(kelAtomValue, KelData());
        if (listed.getType() == kelSeqType) {
            if (KelTypedSeq* names = static_cast<KelTypedSeq*>(listed)) {
                const long selected = names->selected();
                if (selected >= 0 && selected < names->getLength())
                    tagName = atomOf(names->get(selected));
            }
        }
    } else {
        tagName = atomOf(table.getOrDefault(kEnumTagName, KelData(KelAtom())));
    }
    const bool byName = tagName != KelAtom();
    const int number = static_cast<int>(integerOf(value));
    for (const Tag& tag : tags) {
        if (byName ? tag.name == tagName : tag.value == number) {
            takeTag(tag, tagName, prettyName, value);
            return;
        }
    }
    takeTag(tags.front(), tagName, prettyName, value);
}

void kelWriteEnumTagProperties(KelMetaObject* enumeration, KelTable& table, KelAtom& tagName, KelAtom& prettyName,
                               KelData& value, bool forSheet)
{
    const std::vector<Tag> tags = tagsOf(enumeration);
    if (!tags.empty())
        makeInt(value);
    if (!forSheet) {
        table.set(kelAtomValue, KelData(value));
        table.set(kEnumTagName, KelData(tagName));
        table.set(kEnumTagPrettyName, KelData(prettyName));
        return;
    }
    auto* names = new KelTypedSeq(kelAtomType, 8, true);
    long index = -1;
    for (const Tag& tag : tags) {
        if (index < 0 && tag.name == tagName)
            index = names->getLength();
        names->pushValue(KelData(tag.name));
    }
    if (index < 0 && !tags.empty()) {
        takeTag(tags.front(), tagName, prettyName, value);
        index = 0;
    }
    if (index >= 0)
        names->select(index);
    table.set(kelAtomValue, KelData(names));
}

// ==== the value button ==============================================================================

IMPLEMENT_DYNAMIC(KelValueButton, KelCheckboxView)

KelValueButton::KelValueButton()
{
    setInteractorName(kRadioName);
    fCaptionPosition = kelRightText;
    fButtonType = kRadioButtonType;
    fViewClassCode = kValueButtonClassCode;
}

KelValueButton::KelValueButton(const KelValueButton& other) : KelCheckboxView(other), fButtonValue(other.fButtonValue)
{
}

KelValueButton& KelValueButton::operator=(const KelValueButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelCheckboxView::operator=(other);
    fButtonValue = other.fButtonValue;
    return *this;
}

KelValueButton::~KelValueButton() = default;

KelString KelValueButton::getPrettyName()
{
    return KelString(kPrettyName);
}

KelMetaObject* KelValueButton::enumeration() const
{
    return KelEnumeration::getEnumerationMO(getDataType());
}

KelTable& KelValueButton::getProperties(bool sheet)
{
    KelTable& table = KelCheckboxView::getProperties(sheet);
    auto buttonType = [](long type) {
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(kelAtomKelValueBtnType), type));
    };
    table.setOrDefault(kelAtomButtonType, buttonType(fButtonType), buttonType(kRadioButtonType), sheet);
    if (KelMetaObject* meta = enumeration()) {
        kelWriteEnumTagProperties(meta, table, fEnumTagName, fEnumTagPrettyName, fButtonValue, sheet);
        return table;
    }
    if (!fButtonValue.isDataValid())
        fButtonValue = KelData(0L);
    table.setOrDefault(kelAtomValue, fButtonValue, asNumber(KelData(0L), fButtonValue.getType()), sheet);
    return table;
}

void KelValueButton::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // One rebuild of the window, at the end, with the new button type.
    fRecreateOnStyle = false;
    KelCheckboxView::setProperties(instance, local, sheet);
    fRecreateOnStyle = true;
    const long type = integerOf(instance.getOrDefault(kelAtomButtonType, KelData(kRadioButtonType)));
    fButtonType = type == 0 ? 0 : kRadioButtonType;
    fButtonValue = instance.getOrDefault(kelAtomValue, KelData(0L));
    if (KelMetaObject* meta = enumeration()) {
        const KelAtom oldPretty = fEnumTagPrettyName != KelAtom()
                                      ? fEnumTagPrettyName
                                      : atomOf(instance.getOrDefault(kEnumTagPrettyName, KelData(KelAtom())));
        kelReadEnumTagProperties(meta, instance, fEnumTagName, fEnumTagPrettyName, fButtonValue, sheet);
        const KelString title = getTitle();
        const KelString oldText(oldPretty);
        const KelString newText(fEnumTagPrettyName);
        // A caption that showed the tag's pretty name follows it.
        if (title == oldText && title != newText) {
            setTitle(newText);
            requestNewBounds(this, false);
        }
    } else {
        const KelType numeric = kelNumericKelTypeFromName(getDataType());
        if (numeric != kelVoidType && numeric != fButtonValue.getType())
            fButtonValue = asNumber(fButtonValue, numeric);
    }
    fValue = doubleOf(fButtonValue);
    setButtonStyle();
}

bool KelValueButton::handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction)
{
    return KelView::handleAccelerator(symbol, direction);
}

bool KelValueButton::canReceiveFocus()
{
    if (viewIsRearranging())
        return KelView::canReceiveFocus();
    return KelView::canReceiveFocus() && getCheck() != 0;
}

void KelValueButton::setValue(KelNum<double> value)
{
    updateCheck(KelData(doubleOf(fButtonValue) == static_cast<double>(value)));
}

void KelValueButton::buttonPressed()
{
    if (getCheck() != 0)
        return;
    // Every store fires: the bound field hears this button's value, and so
    // does the editor of the bound member.
    fValue = doubleOf(fButtonValue);
    updateCheck(KelData(true));
    sendToEditor(KelData(fButtonValue), false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelValueButton, KelCheckboxView, KEL_VIEWS)
