// The range mapper's property sheet: the pick lists of the sides' members,
// the table the sheet shows, the choices written back into the mapper, and
// the class glue.
#include <mapntonsheet.hpp>

#include <kelenum.hpp>
#include <mapnton.hpp>
#include <objectregister.hpp>
#include <table.hpp>
#include <typeells.hpp>

namespace {

const KelAtom& masterKey()
{
    static const KelAtom key("Master");
    return key;
}
const KelAtom& controllerEnumName()
{
    static const KelAtom name("KelMapNumericController");
    return name;
}

struct ChoiceKey {
    const char* name;
    KelTypedSeq KelNumToNumPropertyObject::*choices;
    short KelMapNumToNum::*index;
    bool left;
};
const ChoiceKey kChoiceKeys[] = {
    { "Left Current", &KelNumToNumPropertyObject::fLeftCurrentChoices, &KelMapNumToNum::fLeftValueIndex, true },
    { "Left Max", &KelNumToNumPropertyObject::fLeftMaxChoices, &KelMapNumToNum::fLeftMaxIndex, true },
    { "Left Min", &KelNumToNumPropertyObject::fLeftMinChoices, &KelMapNumToNum::fLeftMinIndex, true },
    { "Right Current", &KelNumToNumPropertyObject::fRightCurrentChoices, &KelMapNumToNum::fRightValueIndex, false },
    { "Right Max", &KelNumToNumPropertyObject::fRightMaxChoices, &KelMapNumToNum::fRightMaxIndex, false },
    { "Right Min", &KelNumToNumPropertyObject::fRightMinChoices, &KelMapNumToNum::fRightMinIndex, false },
};

struct ConstantKey {
    const char* name;
    double KelMapNumToNum::*value;
};
const ConstantKey kConstantKeys[] = {
    { "Left Max Constant", &KelMapNumToNum::fLeftMax },
    { "Left Min Constant", &KelMapNumToNum::fLeftMin },
    { "Right Max Constant", &KelMapNumToNum::fRightMax },
    { "Right Min Constant", &KelMapNumToNum::fRightMin },
};

// The side's list of members: the side itself when it is a list, else the
// list the mapper kept when it gave way to its value; none for a single
// member.
KelTypeElementList* sideList(KelTypeElement* side, KelTypeElementList* kept)
{
    if (auto* list = dynamic_cast<KelTypeElementList*>(side))
        return list;
    return kept;
}

KelTypeElementList* leftListOf(KelMapNumToNum& mapper)
{
    return sideList(mapper.fLeftSide, mapper.fLeftList);
}

KelTypeElementList* rightListOf(KelMapNumToNum& mapper)
{
    return sideList(mapper.fRightSide, mapper.fRightList);
}

// The selected entry of the pick list the table holds under the key.
KelTypedSeq* pickListIn(KelTable& table, const KelAtom& key)
{
    KelData& entry = table.getIfExists(key);
    return entry.getType() == kelSeqType ? static_cast<KelTypedSeq*>(entry) : nullptr;
}

} // namespace

const KelAtom& KelNumToNumPropertyObject::typeBasedName()
{
    static const KelAtom name("Type Based");
    return name;
}

const KelAtom& KelNumToNumPropertyObject::constantValueName()
{
    static const KelAtom name("Constant Value");
    return name;
}

KelNumToNumPropertyObject::KelNumToNumPropertyObject() = default;

KelNumToNumPropertyObject::KelNumToNumPropertyObject(KelMapNumToNum* mapper, KelTable* table)
    : fMapper(mapper), fTable(table)
{
    init();
    getProperties();
}

KelNumToNumPropertyObject::KelNumToNumPropertyObject(const KelNumToNumPropertyObject& other)
    : KelPropertyObject(other), fMapper(other.fMapper), fTable(other.fTable),
      fLeftCurrentChoices(other.fLeftCurrentChoices), fRightCurrentChoices(other.fRightCurrentChoices),
      fLeftMinChoices(other.fLeftMinChoices), fLeftMaxChoices(other.fLeftMaxChoices),
      fRightMaxChoices(other.fRightMaxChoices), fRightMinChoices(other.fRightMinChoices)
{
}

KelNumToNumPropertyObject::~KelNumToNumPropertyObject()
{
    disconnect(true, true);
}

KelNumToNumPropertyObject& KelNumToNumPropertyObject::operator=(const KelNumToNumPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fMapper = other.fMapper;
    fTable = other.fTable;
    fLeftCurrentChoices = other.fLeftCurrentChoices;
    fRightCurrentChoices = other.fRightCurrentChoices;
    fLeftMinChoices = other.fLeftMinChoices;
    fLeftMaxChoices = other.fLeftMaxChoices;
    fRightMaxChoices = other.fRightMaxChoices;
    fRightMinChoices = other.fRightMinChoices;
    return *this;
}

void KelNumToNumPropertyObject::init()
{
    if (!fMapper)
        return;
    fMaster = fMapper->fController;
    buildLists();
    initConstValues(fMapper->getType(fMapper->fLeftSide), fMapper->getType(fMapper->fRightSide));
}

void KelNumToNumPropertyObject::buildLists()
{
    KelMapNumToNum& mapper = *fMapper;
    KelRef<KelTypeElementList> left(leftListOf(mapper));
    KelRef<KelTypeElementList> right(rightListOf(mapper));
    const bool leftIsSingle = !left;
    const bool rightIsSingle = !right;
    if (leftIsSingle)
        left = new KelTypeElementList();
    if (rightIsSingle)
        right = new KelTypeElementList();
    initList(left, fLeftMinChoices, mapper.fLeftMinIndex, true);
    initList(left, fLeftMaxChoices, mapper.fLeftMaxIndex, true);
    initList(right, fRightMinChoices, mapper.fRightMinIndex, true);
    initList(right, fRightMaxChoices, mapper.fRightMaxIndex, true);
    // A single member is its side's only value choice; an empty list of
    // the mapper's own is never made to hold itself.
    if (rightIsSingle && right->getLength() == 0 && mapper.fRightSide)
        right->pushElement(mapper.fRightSide);
    if (leftIsSingle && left->getLength() == 0 && mapper.fLeftSide)
        left->pushElement(mapper.fLeftSide);
    initList(left, fLeftCurrentChoices, mapper.fLeftValueIndex, false);
    initList(right, fRightCurrentChoices, mapper.fRightValueIndex, false);
}

void KelNumToNumPropertyObject::initList(KelTypeElementList* list, KelTypedSeq& pickList, short index,
                                         bool withFixedChoices)
{
    pickList.setLength(0);
    if (withFixedChoices) {
        pickList.pushValue(KelData(typeBasedName()));
        pickList.pushValue(KelData(constantValueName()));
    }
    const long count = list ? list->getLength() : 0;
    for (long i = 0; i < count; ++i)
        pickList.pushValue(KelData(KelAtom(getFullElementName(list->getElement(i)))));
    if (index >= 0)
        pickList.select(withFixedChoices ? index + 2 : index);
    else if (index == KelMapNumToNum::kelTypeBased)
        pickList.select(0);
    else if (index == KelMapNumToNum::kelConstantValue)
        pickList.select(1);
}

void KelNumToNumPropertyObject::getProperties()
{
    if (!fTable || !fMapper)
        return;
    KelTable& table = *fTable;
    for (const ChoiceKey& entry : kChoiceKeys)
        table.set(KelAtom(entry.name), KelData(static_cast<const KelTypedSeq*>(new KelTypedSeq(this->*entry.choices))));
    table.set(masterKey(), KelData(KelEnum(static_cast<_KelAtomRecord*>(controllerEnumName()),
                                           static_cast<short>(fMaster))));
    for (const ConstantKey& entry : kConstantKeys)
        table.set(KelAtom(entry.name), KelData(fMapper->*entry.value));
}

void KelNumToNumPropertyObject::setProperties(KelTable& properties)
{
    if (!fMapper)
        return;
    KelMapNumToNum& mapper = *fMapper;
    KelTypeElementList* left = leftListOf(mapper);
    KelTypeElementList* right = rightListOf(mapper);
    for (const ChoiceKey& entry : kChoiceKeys) {
        if (KelTypedSeq* chosen = pickListIn(properties, KelAtom(entry.name)))
            setIndexValues(*chosen, entry.left ? left : right, mapper.*entry.index);
    }
    // The sheet edits these in the table this object filled.
    if (!fTable)
        return;
    KelTable& own = *fTable;
    if (own.entryExists(masterKey())) {
        KelData& value = own.get(masterKey());
        long controller = 0;
        if (value.getType() == kelEnumType) {
            KelEnum master;
            own.get(masterKey(), master);
            controller = master.value();
        } else {
            controller = static_cast<long>(value);
        }
        mapper.fController = static_cast<short>(controller);
    }
    for (const ConstantKey& entry : kConstantKeys) {
        if (own.entryExists(KelAtom(entry.name)))
            mapper.*entry.value = static_cast<double>(own.get(KelAtom(entry.name)));
    }
}

long KelNumToNumPropertyObject::getElementIndex(KelTypeElementList* list, KelAtom name)
{
    const long count = list ? list->getLength() : 0;
    for (long i = 0; i < count; ++i) {
        if (KelAtom(getFullElementName(list->getElement(i))) == name)
            return i;
    }
    return -1;
}

void KelNumToNumPropertyObject::getIndexValue(short& index, KelTypeElementList* list, KelAtom name)
{
    index = KelMapNumToNum::kelTypeBased;
    if (name == constantValueName())
        index = KelMapNumToNum::kelConstantValue;
    else if (list)
        index = static_cast<short>(getElementIndex(list, name));
}

void KelNumToNumPropertyObject::setIndexValues(KelTypedSeq& pickList, KelTypeElementList* list, short& index)
{
    const long selected = pickList.selected();
    const KelAtom name = selected >= 0 && selected < pickList.getLength() ? KelAtom(pickList.get(selected))
                                                                          : KEL_NIL_ATOM;
    getIndexValue(index, list, name);
}

void KelNumToNumPropertyObject::initConstValues(KelAtom leftType, KelAtom rightType)
{
    KelMapNumToNum& mapper = *fMapper;
    KelData rightMin;
    KelData rightMax;
    KelData leftMin;
    KelData leftMax;
    kelGetTypeRange(rightType, rightMin, rightMax);
    kelGetTypeRange(leftType, leftMin, leftMax);
    const bool rightEqual = mapper.fRightMin == mapper.fRightMax;
    const bool leftEqual = mapper.fLeftMin == mapper.fLeftMax;
    // A constant of its own (-2) is kept; a member bound shows the type's
    // until a constant was given.
    const auto shown = [](short index, bool equal) {
        return index == KelMapNumToNum::kelTypeBased || (index >= 0 && equal);
    };
    if (shown(mapper.fRightMinIndex, rightEqual))
        mapper.fRightMin = static_cast<double>(rightMin);
    if (shown(mapper.fRightMaxIndex, rightEqual))
        mapper.fRightMax = static_cast<double>(rightMax);
    if (shown(mapper.fLeftMinIndex, leftEqual))
        mapper.fLeftMin = static_cast<double>(leftMin);
    if (shown(mapper.fLeftMaxIndex, leftEqual))
        mapper.fLeftMax = static_cast<double>(leftMax);
}

// --- what the mapper asks of its property object

KelNumToNumPropertyObject* kelNewPropertyObject(KelMapNumToNum* mapper, KelTable* table)
{
    return new KelNumToNumPropertyObject(mapper, table);
}

void kelPropertyObjectSetProperties(KelNumToNumPropertyObject* object, KelTable& table)
{
    object->setProperties(table);
}

void kelDeletePropertyObject(KelNumToNumPropertyObject* object)
{
    delete object;
}

// ==== class glue: no members of its own

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelNumToNumPropertyObject, KelPropertyObject, KEL_OBJECT)
