// Column descriptions: their fields and widths, their property tables, the
// walk along a member path, writing an edited cell, the display text of a
// cell, the comparison of two rows and the sorter by one column.
#include <colinfo.hpp>

#include <currency.hpp>
#include <fielddesc.hpp>
#include <keltime.hpp>
#include <objectregister.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>

#include <cstring>
#include <typeinfo>
#include <utility>

// Turns each entry of the name list into a global atom. init_priority orders construction across
// translation units, lower numbers first, so these atoms exist before global objects of a later or
// of no stated priority are built from them.
#define KEL_DEFINE_COLUMN_NAME(name, text) [[gnu::init_priority(KEL_PRIORITY_OBJECT_NAMES)]] const KelAtom name(text);
KEL_COLUMN_NAMES(KEL_DEFINE_COLUMN_NAME)
#undef KEL_DEFINE_COLUMN_NAME

namespace {

// The probe value the column's own width listeners use.
constexpr unsigned short kWidthProbe = 1024;

// The character a missing cell value shows as: a list view tells it from an
// empty text.
constexpr char kMissingValueChar = 3;

// Takes both comparisons because a pair may satisfy neither, which gives 0.
int sign(bool greater, bool less)
{
    return greater ? 1 : (less ? -1 : 0);
}

bool hasDot(const KelString& path)
{
    return path.findChar('.') >= 0;
}

// Stores the path as a sequence of atoms: "owner.name" becomes owner, name. readPath is its
// counterpart.
void putPath(KelTable& table, const KelAtom& key, const KelString& path)
{
    auto* names = new KelTypedSeq(kelAtomType, 4, true);
    for (const KelAtom& name : kelSplitMemberPath(path))
        names->pushValue(KelData(name));
    table.set(key, KelData(names));
}

// The path a stored sequence of atoms gives, or false when there is none.
bool readPath(KelTable& table, const KelAtom& key, KelString& path)
{
    // A missing key reads as a void value and fails the type test. The caller's path is written
    // only on success, which lets setProperties use one variable for two keys.
    KelData& stored = table.getIfExists(key);
    if (stored.getType() != kelSeqType)
        return false;
    const KelTypedSeq* names = stored;
    if (!names)
        return false;
    std::vector<KelAtom> atoms;
    for (long i = 0; i < names->getLength(); ++i)
        atoms.emplace_back(names->get(i));
    path = kelJoinMemberPath(atoms);
    return true;
}

} // namespace

// The match is exact, including case; an atom without text is not primitive.
bool kelIsColumnPrimitiveType(const KelAtom& typeName)
{
    const char* text = typeName.str();
    if (!text)
        return false;
    for (const char* name : kelColumnPrimitiveTypeNames) {
        if (std::strcmp(text, name) == 0)
            return true;
    }
    return false;
}

// Empty parts are kept: "a..b" gives three names, the middle one empty, and "a." gives two. An
// empty path gives no names at all, which fieldAlong treats as no field.
std::vector<KelAtom> kelSplitMemberPath(const KelString& path)
{
    std::vector<KelAtom> names;
    const char* text = path;
    if (!text || !*text)
        return names;
    const char* start = text;
    // The loop also visits the terminator, so the last name needs no code of its own. With "ab.c",
    // the dot at 2 yields "ab" and moves start to 3; the terminator at 4 yields "c", of length 1.
    for (const char* p = text;; ++p) {
        if (*p != '.' && *p != '\0')
            continue;
        names.emplace_back(KelString(start, static_cast<int>(p - start)));
        if (*p == '\0')
            break;
        start = p + 1;
    }
    return names;
}

// Undoes kelSplitMemberPath: a list it produced joins to the same text, and an empty list to an
// empty path.
KelString kelJoinMemberPath(const std::vector<KelAtom>& names)
{
    KelString path;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            path.concat(".");
        path.concat(names[i].str());
    }
    return path;
}

// ==== KelColumnInfo

KelRef<KelPrimitiveArray<KelString>> KelColumnInfo::fDefaultFormats;
// Shared by all columns, so neither copyFields nor the property tables deal with it.
KelNum<bool> KelColumnInfo::fFormatIsValid;

KelColumnInfo::KelColumnInfo()
{
    watchWidths();
}

// The fields are copied before the width listeners are attached, so adjustMaxWidth does not run on
// half-copied widths. The listeners have to be set up anew because they sit on this object's own
// members.
KelColumnInfo::KelColumnInfo(const KelColumnInfo& other) : KelObject(other)
{
    copyFields(other);
    watchWidths();
}

KelColumnInfo::~KelColumnInfo()
{
    disconnect(true, true);
}

KelColumnInfo& KelColumnInfo::operator=(const KelColumnInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        copyFields(other);
    }
    return *this;
}

// Used by both the copy constructor and the assignment, so a new per-column field has to be added
// here to survive either.
void KelColumnInfo::copyFields(const KelColumnInfo& other)
{
    fCaption = other.fCaption;
    fMemberPath = other.fMemberPath;
    fIconMemberPath = other.fIconMemberPath;
    fFormat = other.fFormat;
    fName = other.fName;
    fDefaultWidth = other.fDefaultWidth;
    fMaxWidth = other.fMaxWidth;
    fVisible = other.fVisible;
    fEditable = other.fEditable;
    fResizeable = other.fResizeable;
    fSizeToColumnText = other.fSizeToColumnText;
    fSortState = other.fSortState;
    fJustification = other.fJustification;
    fUseStandardColors = other.fUseStandardColors;
    fBGColor = other.fBGColor;
    fFGColor = other.fFGColor;
    fSelBGColor = other.fSelBGColor;
    fSelFGColor = other.fSelFGColor;
    // The replacement functions go along, so that a copied column compares and formats as its
    // source does.
    fCompareFunc = other.fCompareFunc;
    fFormatFunc = other.fFormatFunc;
}

// Called once from each constructor. One callback serves three fields and tells them apart by the
// object it is handed.
void KelColumnInfo::watchWidths()
{
    const auto callback = static_cast<KelProbeCallback>(&KelColumnInfo::adjustMaxWidth);
    fDefaultWidth.addProbe(callback, this, kWidthProbe);
    fMaxWidth.addProbe(callback, this, kWidthProbe);
    fSizeToColumnText.addProbe(callback, this, kWidthProbe);
}

// Keeps the widths consistent. Without fSizeToColumnText the maximum is held at -1. With it, a
// maximum of 0 or more may not be below the default width, and the field just changed wins:
// setting the maximum to 80 under a default of 100 lowers the default to 80, while setting the
// default to 120 over a maximum of 80 raises the maximum to 120. Values below -1 become -1.
void KelColumnInfo::adjustMaxWidth(KelProbeObject* p)
{
    // The writes below would call this method again, so the probes are turned off first. If they
    // were off already, whoever did that also turns them on, and this call neither restores nor
    // fires.
    const bool turnedOff = !fMaxWidth.probesAreOff();
    if (turnedOff) {
        fMaxWidth.turnProbesOff(kelScopeObjectAndMembers);
        fDefaultWidth.turnProbesOff(kelScopeObjectAndMembers);
    }
    // Kept to tell at the end which widths this method itself has changed.
    const int widthBefore = fDefaultWidth;
    const int maxBefore = fMaxWidth;

    if (!fSizeToColumnText) {
        if (fMaxWidth != -1)
            fMaxWidth = -1;
    } else if (p == &fMaxWidth) {
        if (fMaxWidth >= 0 && fMaxWidth < fDefaultWidth)
            fDefaultWidth = static_cast<int>(fMaxWidth);
        if (fMaxWidth < -1)
            fMaxWidth = -1;
    } else if (p == &fDefaultWidth) {
        if (fMaxWidth >= 0 && fMaxWidth < fDefaultWidth)
            fMaxWidth = static_cast<int>(fDefaultWidth);
    }
    // Applies whichever field fired and whether or not fSizeToColumnText is set.
    if (fDefaultWidth < -1)
        fDefaultWidth = -1;

    if (!turnedOff)
        return;
    // Both fields are listening again before either fires, so a listener to one width finds both
    // settled. The firing can reach this method again, but that run finds nothing to adjust and
    // ends the chain.
    fDefaultWidth.turnProbesOn(false, kelScopeObjectAndMembers);
    fMaxWidth.turnProbesOn(false, kelScopeObjectAndMembers);
    if (fDefaultWidth != widthBefore)
        fDefaultWidth.fireProbes();
    if (fMaxWidth != maxBefore)
        fMaxWidth.fireProbes();
}

// Builds the shown name from the element type and the field's name, as in "num<int> count". Types
// outside the primitive list keep their name unaltered.
void KelColumnInfo::setName(KelFieldDescriptor& field, const KelString& name)
{
    const KelAtom typeName = field.getElementTypeName();
    KelString text(typeName);
    if (kelIsColumnPrimitiveType(typeName)) {
        // The framework prefix goes: KelNum<int> shows as num<int>.
        text.del(0, 3);
        text.toLower();
    }
    text.concat(" ");
    text.concat(name);
    fName = text;
}

// The counterpart of setProperties. fName, fSortState and the two replacement functions are not
// written, so a column restored from a table does not get them back.
void KelColumnInfo::getProperties(KelTable& table)
{
    table.set(kelNameCaption, KelData(static_cast<const KelString&>(fCaption)));
    const std::vector<KelAtom> names = kelSplitMemberPath(fMemberPath);
    // Only the last name goes in here: for "owner.name" this is name, and the full path follows
    // under its own key. A path without a dot needs no second entry.
    table.set(kelNameFieldName, KelData(names.empty() ? KEL_NIL_ATOM : names.back()));
    if (hasDot(fMemberPath))
        putPath(table, kelNamePath, fMemberPath);
    table.set(kelNameIconField, KelData(static_cast<const KelString&>(fIconMemberPath)));
    if (hasDot(fIconMemberPath))
        putPath(table, kelNameIconPath, fIconMemberPath);
    table.set(kelNameFormat, KelData(static_cast<const KelString&>(fFormat)));
    table.set(kelNameWidth, KelData(static_cast<int>(fDefaultWidth)));
    table.set(kelNameVisible, KelData(static_cast<bool>(fVisible)));
    table.set(kelNameEditable, KelData(static_cast<bool>(fEditable)));
    table.set(kelNameResizeable, KelData(static_cast<bool>(fResizeable)));
    KelData justification;
    table.set(kelNameJustification, fJustification.getKelData(justification));
    table.set(kelNameUseStandardColors, KelData(static_cast<bool>(fUseStandardColors)));
    table.set(kelNameSizeToColumnText, KelData(static_cast<bool>(fSizeToColumnText)));
    table.set(kelNameMaxWidth, KelData(static_cast<int>(fMaxWidth)));
    // The four colours are left out when the standard ones are in use; setProperties stops at the
    // same point.
    if (fUseStandardColors)
        return;
    table.set(kelNameBGColor, KelData(fBGColor.getColor()));
    table.set(kelNameFGColor, KelData(fFGColor.getColor()));
    table.set(kelNameSelBGColor, KelData(fSelBGColor.getColor()));
    table.set(kelNameSelFGColor, KelData(fSelFGColor.getColor()));
}

void KelColumnInfo::setProperties(KelTable& table)
{
    // Tables that getProperties wrote carry every required key; a missing
    // one reads as a void value, which leaves a default behind.
    fCaption = KelString(table.getIfExists(kelNameCaption));
    // The bare field name is the fallback; a stored path, if there is one, replaces it just below.
    fMemberPath = KelString(KelAtom(table.getIfExists(kelNameFieldName)));
    KelString path;
    if (readPath(table, kelNamePath, path))
        fMemberPath = path;
    fIconMemberPath = KelString(table.getOrDefault(kelNameIconField, KelData(KelString(""))));
    if (readPath(table, kelNameIconPath, path))
        fIconMemberPath = path;
    fFormat = KelString(table.getIfExists(kelNameFormat));
    fDefaultWidth = static_cast<int>(table.getOrDefault(kelNameWidth, KelData(-1)));
    fVisible = static_cast<bool>(table.getOrDefault(kelNameVisible, KelData(true)));
    fEditable = static_cast<bool>(table.getOrDefault(kelNameEditable, KelData(true)));
    fResizeable = static_cast<bool>(table.getOrDefault(kelNameResizeable, KelData(true)));
    // The number is cast without a range check, so the table has to hold a valid justification.
    fJustification = static_cast<KelColJustification>(
        static_cast<int>(table.getOrDefault(kelNameJustification, KelData(0))));
    const bool standard = static_cast<bool>(table.getOrDefault(kelNameUseStandardColors, KelData(true)));
    fUseStandardColors = standard;
    // Set before the maximum width on purpose: while this flag is off, adjustMaxWidth puts
    // fMaxWidth back to -1, so a maximum restored earlier could be lost.
    fSizeToColumnText = static_cast<bool>(table.getOrDefault(kelNameSizeToColumnText, KelData(false)));
    fMaxWidth = static_cast<int>(table.getOrDefault(kelNameMaxWidth, KelData(-1)));
    // With standard colours the column's four colour fields keep the values they had.
    if (standard)
        return;
    // A colour missing from the table reads as 0.
    const auto colour = [&table](const KelAtom& key) {
        return KelColor(static_cast<unsigned long>(table.getOrDefault(key, KelData(0UL))));
    };
    fBGColor = colour(kelNameBGColor);
    fFGColor = colour(kelNameFGColor);
    fSelBGColor = colour(kelNameSelBGColor);
    fSelFGColor = colour(kelNameSelFGColor);
}

// Splits the path on each call; code that reads many objects along one path splits it once and
// calls fieldAlong, as the sorter does.
KelProbeObject* KelColumnInfo::getObjectField(KelObject* object, KelString path)
{
    return fieldAlong(object, kelSplitMemberPath(path));
}

// Follows all names but the last through their objects, then returns the last member as it stands,
// without following it if it is a reference. For "owner.name", owner is dereferenced and name is
// looked up in its target. A null object, no names, an unknown name or an empty reference on the
// way gives null.
KelProbeObject* KelColumnInfo::fieldAlong(KelObject* object, const std::vector<KelAtom>& names)
{
    if (!object || names.empty())
        return nullptr;
    KelObject* holder = object;
    for (std::size_t i = 0; i + 1 < names.size() && holder; ++i) {
        const long index = holder->getIndexFromFieldName(names[i]);
        if (index < 0)
            return nullptr;
        KelProbeObject* member = holder->getMemberFromIndex(index);
        if (member && member->isIndirect())
            member = static_cast<KelRefBase*>(member)->getRef();
        // A member that is null or no KelObject leaves holder null, which ends the loop and is
        // caught right after it.
        holder = dynamic_cast<KelObject*>(member);
    }
    if (!holder)
        return nullptr;
    const long index = holder->getIndexFromFieldName(names.back());
    if (index < 0)
        return nullptr;
    return holder->getMemberFromIndex(index);
}

// Writes an edited cell back. The kind of value the field holds now, not the kind of the new
// value, decides the conversion. A path that leads nowhere is silently ignored.
void KelColumnInfo::setObjectField(KelObject* object, KelData& value)
{
    KelProbeObject* field = getObjectField(object, fMemberPath);
    if (!field)
        return;
    KelData current;
    field->getKelData(current);
    switch (current.getType()) {
    case kelBooleanType:
        // Only the text "True", in any case, sets the field; "yes" or an empty text clears it.
        field->setKelData(KelData(KelString(value).iCompare("True") == 0));
        return;
    case kelEnumType: {
        // The enum type is taken from the current value, since the edited value need not carry it.
        const KelEnum type = current;
        field->setKelData(KelData(value.transformToEnumType(type.type())));
        return;
    }
    case kelObjectType:
    case kelProbeObjectType: {
        // Dates and amounts parse the text themselves. Other objects take the value unchanged.
        KelString text(value);
        if (auto* time = dynamic_cast<KelDateTime*>(field)) {
            time->parseDateTime(text);
            return;
        }
        if (auto* amount = dynamic_cast<KelCurrency*>(field)) {
            amount->parseCurrency(text);
            return;
        }
        field->setKelData(value);
        return;
    }
    default:
        field->setKelData(value);
        return;
    }
}

namespace {

// Members that are objects: dates by their time, amounts by their value,
// any other pair by its addresses.
int compareObjects(KelProbeObject* first, KelProbeObject* second)
{
    const auto* timeA = dynamic_cast<const KelDateTime*>(first);
    const auto* timeB = dynamic_cast<const KelDateTime*>(second);
    if (timeA && timeB)
        return sign(timeA->getValue() > timeB->getValue(), timeA->getValue() < timeB->getValue());
    const auto* amountA = dynamic_cast<const KelCurrency*>(first);
    const auto* amountB = dynamic_cast<const KelCurrency*>(second);
    if (amountA && amountB) {
        // CY holds an amount as a whole number of ten-thousandths, 1.25 as 12500, so amounts
        // compare exactly, without rounding.
        const long long x = static_cast<CY>(amountA->getValue()).int64;
        const long long y = static_cast<CY>(amountB->getValue()).int64;
        return sign(x > y, x < y);
    }
    return sign(first > second, first < second);
}

// The column's order of two members by their values a and b, in the kind
// of the first; textOf(0) and textOf(1) are the values' texts.
template <class Text>
int compareValuesOf(KelProbeObject* first, KelProbeObject* second, const KelData& a, const KelData& b, Text textOf)
{
    // A missing field sorts before a present one, and two missing fields are equal. This must come
    // first, as the values of a missing field have not been read.
    if (!first || !second)
        return sign(first != nullptr, second != nullptr);
    const KelType type = a.getType();
    // A range test: it depends on the numeric types lying together in KelType, from boolean to
    // double.
    if (type >= kelBooleanType && type <= kelDoubleType)
        return sign(a > b, a < b);
    switch (type) {
    case kelAtomType:
    case kelStringType:
        // Case is ignored, so "abc" and "ABC" tie. The texts are requested only in this branch,
        // which spares other kinds the conversion.
        return textOf(0).iCompare(textOf(1));
    case kelEnumType: {
        const long x = static_cast<long>(a);
        const long y = static_cast<long>(b);
        return sign(x > y, x < y);
    }
    case kelObjectType:
    case kelProbeObjectType:
        return compareObjects(first, second);
    // Kinds without an order of their own, a void value among them, tie.
    default:
        return 0;
    }
}

} // namespace

// A replacement function decides alone and also receives null fields. The order is ascending here;
// the sorter turns it round.
int KelColumnInfo::compare(KelProbeObject* first, KelProbeObject* second)
{
    if (fCompareFunc)
        return fCompareFunc(this, first, second);
    KelData a;
    KelData b;
    if (first && second) {
        first->getKelData(a);
        second->getKelData(b);
    }
    return compareValuesOf(first, second, a, b, [&](int i) { return KelString(i ? b : a); });
}

// A replacement function's result is passed on; the standard text reports success in all cases.
// The value may be changed along the way, see kelColumnValueText.
bool KelColumnInfo::format(KelProbeObject* field, KelString& buffer, KelData& value)
{
    if (fFormatFunc)
        return fFormatFunc(this, field, buffer, value);
    kelColumnValueText(buffer, value, field);
    return true;
}

KelString& kelColumnValueText(KelString& text, KelData& value, KelProbeObject* field)
{
    const KelType type = value.getType();
    // Three cases count as missing: a void value, no field, and an object value without an object.
    // The text becomes the marker character and the value an empty string, so that the caller can
    // tell it from a cell whose text is just empty.
    if (type == kelVoidType || !field || (type == kelProbeObjectType && !value.realObjectAddress())) {
        text = KelString(kMissingValueChar, 1);
        value = KelData(KelString(""));
        return text;
    }
    if (type == kelBooleanType) {
        // The same word that setObjectField recognises, so a displayed boolean can be written
        // back.
        text = static_cast<bool>(value) ? "True" : "False";
        return text;
    }
    if (type == kelObjectType || type == kelProbeObjectType) {
        // Dates and amounts are formatted from the field itself, not from the value; other objects
        // fall through to the plain conversion.
        if (const auto* time = dynamic_cast<const KelDateTime*>(field)) {
            text = time->getDateTimeString();
            return text;
        }
        if (const auto* amount = dynamic_cast<const KelCurrency*>(field)) {
            text = amount->getCurrencyString();
            return text;
        }
    }
    text = KelString(value);
    return text;
}

// ==== KelColumnSorter

KelColumnSorter::KelColumnSorter(KelBaseArray& array, KelColumnInfo* column, bool ascending)
    : KelArraySorter(array, nullptr, ascending), fColumn(column)
{
}

// The elements' fields and their values stay as they are while the sorter
// lives (it only exchanges elements, once the order is known), so each
// element's field is found, and its value read, once per sort rather than at
// every comparison. An element held at two places is read at each, which
// costs less than finding it again among those read.
void KelColumnSorter::prepare()
{
    // Only the column's own comparison is known to read nothing but the
    // two values; a replaced or overridden one is handed the fields.
    fComparesValues = typeid(*fColumn) == typeid(KelColumnInfo) && !fColumn->fCompareFunc;
    // Split once for all elements. Cell i belongs to the element at position i at this moment, and
    // the comparisons use these positions.
    const std::vector<KelAtom> names = kelSplitMemberPath(fColumn->fMemberPath);
    const long n = fArray->length();
    fCells.resize(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        Cell& cell = fCells[static_cast<std::size_t>(i)];
        auto* element = static_cast<KelProbeObject*>(fArray->getElementPtr(i));
        cell.field = KelColumnInfo::fieldAlong(dynamic_cast<KelObject*>(element), names);
        if (cell.field && fComparesValues)
            cell.field->getKelData(cell.value);
    }
    if (fComparesValues)
        takeNumbers();
}

// Whole numbers of one type of at most 32 bits, every element with its
// field, compare as their words do (the values' own comparison, by their
// size and sign): the base then sorts by the words.
void KelColumnSorter::takeNumbers()
{
    // Each early return leaves fNumbers as it was, and the comparison then goes by the values.
    if (fCells.empty())
        return;
    const KelType type = fCells.front().value.getType();
    if (type < kelBooleanType || type > kelULongType)
        return;
    const unsigned short size = fCells.front().value.dataSize();
    std::vector<std::int32_t> numbers;
    numbers.reserve(fCells.size());
    for (const Cell& cell : fCells) {
        // One missing field or one value of another type is enough to give up on the words for the
        // whole column.
        if (!cell.field || cell.value.getType() != type)
            return;
        const std::uint32_t word = cell.value.words().fWord0;
        // Narrow values are sign-extended from their own size: a one-byte 0xFF becomes -1 and
        // sorts before 0. Other sizes, such as 8 bytes, do not fit and end the attempt.
        switch (size) {
        case 1:
            numbers.push_back(static_cast<signed char>(word));
            break;
        case 2:
            numbers.push_back(static_cast<short>(word));
            break;
        case 4:
            numbers.push_back(static_cast<std::int32_t>(word));
            break;
        default:
            return;
        }
    }
    // Handed over only after all cells have passed, so the base does not see a partial list.
    fNumbers = std::move(numbers);
}

// Converts an element's value to text at its first use and keeps it, since a sort compares the
// same element many times.
const KelString& KelColumnSorter::textOf(long element)
{
    // Sized in one go for all cells and not grown later: compareValuesOf holds references to two
    // texts at once, and the second request must not move the first.
    if (fTexts.empty())
        fTexts.resize(fCells.size());
    Cell& cell = fCells[static_cast<std::size_t>(element)];
    KelString& text = fTexts[static_cast<std::size_t>(element)];
    // A flag rather than a test for an empty text, which may be a valid result.
    if (!cell.hasText) {
        text = KelString(cell.value);
        cell.hasText = true;
    }
    return text;
}

// The column's own comparison over values already read.
int KelColumnSorter::compareValues(long a, long b)
{
    Cell& first = fCells[static_cast<std::size_t>(a)];
    Cell& second = fCells[static_cast<std::size_t>(b)];
    // The lambda returns references, so comparing texts copies none of them. Its 0 stands for a
    // and its 1 for b.
    return compareValuesOf(first.field, second.field, first.value, second.value,
                           [&](int i) -> const KelString& { return textOf(i ? b : a); });
}

// Both arguments are positions from prepare, which has to run first to fill fCells and choose the
// branch.
int KelColumnSorter::compare(long a, long b)
{
    int order = 0;
    if (fComparesValues) {
        order = compareValues(a, b);
    } else {
        order = fColumn->compare(fCells[static_cast<std::size_t>(a)].field, fCells[static_cast<std::size_t>(b)].field);
    }
    // Negating turns the order round and leaves ties at 0, so equal rows are equal in both
    // directions.
    return fAscending ? order : -order;
}

// ==== class glue

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelColJustification, "KelColJustification", KEL_OBJECT)
KEL_IMPLEMENT_ENUM_T(KelColSortStates, "KelColSortStates", KEL_OBJECT)
KEL_IMPLEMENT_ENUM_T(KelListViewStyle, "KelListViewStyle", KEL_OBJECT)

KEL_FNOFT_H(KelColumnInfo)
KEL_FNOFT_V(KelColumnInfo, int, (KelProbeObject*, KelProbeObject*), 0)
KEL_FNOFT_V(KelColumnInfo, bool, (KelProbeObject*, KelString&, KelData&), 1)
KEL_FNOFT_V(KelColumnInfo, void, (KelProbeObject*), 2)
KEL_FNOFT_T(KelColumnInfo)
KEL_FNOFT_E(KelColumnInfo, compare, kelAdapter)
KEL_FNOFT_E(KelColumnInfo, format, kelAdapter)
KEL_FNOFT_E(KelColumnInfo, adjustMaxWidth, kelAdapter)
KEL_FNOFT_ET(KelColumnInfo)
KEL_FNOPT_H(KelColumnInfo, KelObject, 3)
KEL_FNOPT_E(KelColumnInfo, 0)
KEL_FNOPT_E(KelColumnInfo, 1)
KEL_FNOPT_E(KelColumnInfo, 2)
KEL_FNOPT_T(KelColumnInfo)

KEL_FIOFT_H(KelColumnInfo)
KEL_FIOFT_V(KelColumnInfo, KelString, 0)
KEL_FIOFT_V(KelColumnInfo, KelString, 1)
KEL_FIOFT_V(KelColumnInfo, KelString, 2)
KEL_FIOFT_V(KelColumnInfo, KelString, 3)
KEL_FIOFT_V(KelColumnInfo, KelString, 4)
KEL_FIOFT_V(KelColumnInfo, KelNum<int>, 5)
KEL_FIOFT_V(KelColumnInfo, KelNum<int>, 6)
KEL_FIOFT_V(KelColumnInfo, KelNum<bool>, 7)
KEL_FIOFT_V(KelColumnInfo, KelNum<bool>, 8)
KEL_FIOFT_V(KelColumnInfo, KelNum<bool>, 9)
KEL_FIOFT_V(KelColumnInfo, KelNum<bool>, 10)
KEL_FIOFT_V(KelColumnInfo, KelEnumT<KelColSortStates>, 11)
KEL_FIOFT_V(KelColumnInfo, KelEnumT<KelColJustification>, 12)
KEL_FIOFT_V(KelColumnInfo, KelNum<bool>, 13)
KEL_FIOFT_V(KelColumnInfo, KelColorObject, 14)
KEL_FIOFT_V(KelColumnInfo, KelColorObject, 15)
KEL_FIOFT_V(KelColumnInfo, KelColorObject, 16)
KEL_FIOFT_V(KelColumnInfo, KelColorObject, 17)
KEL_FIOFT_T(KelColumnInfo)
KEL_FIOFT_E(KelColumnInfo, fCaption)
KEL_FIOFT_E(KelColumnInfo, fMemberPath)
KEL_FIOFT_E(KelColumnInfo, fIconMemberPath)
KEL_FIOFT_E(KelColumnInfo, fFormat)
KEL_FIOFT_E(KelColumnInfo, fName)
KEL_FIOFT_E(KelColumnInfo, fDefaultWidth)
KEL_FIOFT_E(KelColumnInfo, fMaxWidth)
KEL_FIOFT_E(KelColumnInfo, fVisible)
KEL_FIOFT_E(KelColumnInfo, fEditable)
KEL_FIOFT_E(KelColumnInfo, fResizeable)
KEL_FIOFT_E(KelColumnInfo, fSizeToColumnText)
KEL_FIOFT_E(KelColumnInfo, fSortState)
KEL_FIOFT_E(KelColumnInfo, fJustification)
KEL_FIOFT_E(KelColumnInfo, fUseStandardColors)
KEL_FIOFT_E(KelColumnInfo, fBGColor)
KEL_FIOFT_E(KelColumnInfo, fFGColor)
KEL_FIOFT_E(KelColumnInfo, fSelBGColor)
KEL_FIOFT_E(KelColumnInfo, fSelFGColor)
KEL_FIOFT_ET(KelColumnInfo)
KEL_FIOPT_H(KelColumnInfo, KelObject, 18)
KEL_FIOPT_E(KelColumnInfo, 0, 0)
KEL_FIOPT_E(KelColumnInfo, 1, 0)
KEL_FIOPT_E(KelColumnInfo, 2, 0)
KEL_FIOPT_E(KelColumnInfo, 3, 0)
KEL_FIOPT_E(KelColumnInfo, 4, 0)
KEL_FIOPT_E(KelColumnInfo, 5, 0)
KEL_FIOPT_E(KelColumnInfo, 6, 0)
KEL_FIOPT_E(KelColumnInfo, 7, 0)
KEL_FIOPT_E(KelColumnInfo, 8, 0)
KEL_FIOPT_E(KelColumnInfo, 9, 0)
KEL_FIOPT_E(KelColumnInfo, 10, 0)
KEL_FIOPT_E(KelColumnInfo, 11, 0)
KEL_FIOPT_E(KelColumnInfo, 12, 0)
KEL_FIOPT_E(KelColumnInfo, 13, 0)
KEL_FIOPT_E(KelColumnInfo, 14, 0)
KEL_FIOPT_E(KelColumnInfo, 15, 0)
KEL_FIOPT_E(KelColumnInfo, 16, 0)
KEL_FIOPT_E(KelColumnInfo, 17, 0)
KEL_FIOPT_T(KelColumnInfo)

KEL_CTC(KelColumnInfo, 0, KEL_OBJECT)
KEL_CREATE(KelColumnInfo)
KEL_GET_MO(KelColumnInfo)
