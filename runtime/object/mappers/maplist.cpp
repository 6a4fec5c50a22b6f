// Mapper lists: the children's stored forms and instance properties, and
// every side operation passed to each child in order.
#include <maplist.hpp>

#include <objectregister.hpp>
#include <objnames.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

// getInstanceProperties writes under this key and setInstanceProperties reads under it, so both
// have to go through this function.
const KelAtom& instanceChildrenKey()
{
    static const KelAtom key("Mapper Children");
    return key;
}

// The sequence of tables an entry holds; null for anything else.
const KelTypedSeq* tablesEntry(KelTable& table, const KelAtom& key)
{
    KelData& entry = table.getIfExists(key);
    // The type is tested before the entry is converted to a sequence, because a table may hold
    // anything under this key.
    if (entry.getType() != kelSeqType)
        return nullptr;
    const KelTypedSeq* tables = entry;
    // Checking the element type here is what lets the callers read each element straight into a
    // table pointer.
    return tables && tables->getType() == kelTableType ? tables : nullptr;
}

// Visits the children in index order and skips empty slots, so an operation may take its child as
// present. The length is read again on each round.
template <class Operation>
void forEachChild(KelArray<KelMapElement>& children, Operation operation)
{
    for (long i = 0; i < children.length(); ++i) {
        if (KelMapElement* child = children[i])
            operation(*child);
    }
}

} // namespace

KelMapElementList::KelMapElementList(const KelMapElementList& other) : KelMapElement(other), fMapList(other.fMapList)
{
}

KelMapElementList::~KelMapElementList()
{
    // Runs before the array itself and the base class part are destroyed, so the children leave
    // while the list is still a whole object.
    fMapList.removeAll();
}

KelMapElementList& KelMapElementList::operator=(const KelMapElementList& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Self-assignment ends before the base part or the child array is touched.
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fMapList = other.fMapList;
    return *this;
}

// --- the sides, passed on

void KelMapElementList::insertLeftHandSide(KelProbeObject* object)
{
    // The base class version is not called, here or in the other side operations below, so they
    // leave the list's own sides as they are. With no children they do nothing.
    forEachChild(fMapList, [object](KelMapElement& child) { child.insertLeftHandSide(object); });
}

void KelMapElementList::insertRightHandSide(KelProbeObject* object)
{
    forEachChild(fMapList, [object](KelMapElement& child) { child.insertRightHandSide(object); });
}

void KelMapElementList::removeLeftHandSide(KelProbeObject* object)
{
    forEachChild(fMapList, [object](KelMapElement& child) { child.removeLeftHandSide(object); });
}

void KelMapElementList::removeRightHandSide(KelProbeObject* object)
{
    forEachChild(fMapList, [object](KelMapElement& child) { child.removeRightHandSide(object); });
}

void KelMapElementList::initProbeValues()
{
    forEachChild(fMapList, [](KelMapElement& child) { child.initProbeValues(); });
}

void KelMapElementList::setPropertyTable(KelTable* left, KelTable* right)
{
    forEachChild(fMapList, [left, right](KelMapElement& child) { child.setPropertyTable(left, right); });
}

// --- stored form

KelTable& KelMapElementList::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    forEachChild(fMapList, [children](KelMapElement& child) {
        // The children are asked with false whatever flag the list was given, so what lands in the
        // sequence is their stored form even when the list is asked for a sheet.
        KelTable& stored = child.getProperties(false);
        // The class name is added beside the child's own entries, because restoreChild needs it to
        // create an object of the right class.
        stored.set(kelNameTypeName, KelData(child.kelGetMetaObject()->className()));
        children->pushValue(KelData(&stored));
    });
    // Set even without children, in which case the entry is an empty sequence.
    table.set(kelNameKelMapChildren, KelData(children));
    return table;
}

// Turns one stored table back into a mapper: it creates an object by class name, makes sure that
// it is a mapper and only then hands it the table. The result is a new object that the caller has
// to keep, or null when the table names no usable class.
KelMapElement* KelMapElementList::restoreChild(KelTable& description, KelFunctionDescriptor* descriptor, bool sheet)
{
    // A table without a class name yields the nil atom and so no child.
    const KelAtom className(description.getOrDefault(kelNameTypeName, KelData(KEL_NIL_ATOM)));
    if (className == KEL_NIL_ATOM)
        return nullptr;
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    // If nothing was created, the cast gives null as well, and deleting null below does nothing.
    auto* child = dynamic_cast<KelMapElement*>(made);
    if (!child) {
        // A stored name is outside input: an object of another class is no
        // mapper.
        delete made;
        return nullptr;
    }
    child->setProperties(description, descriptor, sheet);
    return child;
}

// Nothing is taken out of fMapList here, so restored children join those already in it.
void KelMapElementList::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    const KelTypedSeq* children = tablesEntry(table, kelNameKelMapChildren);
    if (!children)
        return;
    // An entry that is null or cannot be restored is passed over and leaves no gap: if the second
    // of three tables is unusable, the third becomes child 1, not child 2. This matters to
    // setInstanceProperties, which goes by position.
    for (long i = 0; i < children->getLength(); ++i) {
        KelTable* description = children->get(i);
        if (!description)
            continue;
        if (KelMapElement* child = restoreChild(*description, descriptor, sheet))
            fMapList.add(child);
    }
}

// --- instance properties

bool KelMapElementList::hasInstanceProperties()
{
    return false;
}

void KelMapElementList::getLocalInstanceProperties(KelTable& table)
{
    forEachChild(fMapList, [&table](KelMapElement& child) { child.getLocalInstanceProperties(table); });
}

// When shared, the children all write into the caller's table. Otherwise each child gets a table
// of its own, and the sequence of these is stored under one key. A list without children leaves
// the table untouched.
void KelMapElementList::getInstanceProperties(KelTable& table, bool shared)
{
    if (fMapList.length() == 0)
        return;
    if (shared) {
        forEachChild(fMapList, [&table](KelMapElement& child) { child.getInstanceProperties(table, true); });
        return;
    }
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    forEachChild(fMapList, [children](KelMapElement& child) {
        auto* childTable = new KelTable(4, false, false);
        child.getInstanceProperties(*childTable, false);
        // Pushed even if the child wrote nothing into it, because the tables are matched to the
        // children by position when they are read back.
        children->pushValue(KelData(childTable));
    });
    table.set(instanceChildrenKey(), KelData(children));
}

// The counterpart of getInstanceProperties, so shared has to have the same value in both: the
// shared form has no sequence to read, and the other form keeps the children's entries one level
// down.
void KelMapElementList::setInstanceProperties(KelTable& table, KelTable& other, bool shared)
{
    if (shared) {
        forEachChild(fMapList, [&table, &other](KelMapElement& child) { child.setInstanceProperties(table, other, true); });
        return;
    }
    const KelTypedSeq* children = tablesEntry(table, instanceChildrenKey());
    if (!children)
        return;
    // Stops at the shorter of the two. With three children and two tables the third child keeps
    // what it has.
    for (long i = 0; i < fMapList.length() && i < children->getLength(); ++i) {
        KelMapElement* child = fMapList[i];
        KelTable* childTable = children->get(i);
        if (child && childTable)
            child->setInstanceProperties(*childTable, other, false);
    }
}

// --- KelObjectMapper

KelObjectMapper::~KelObjectMapper() = default;

KelObjectMapper& KelObjectMapper::operator=(const KelObjectMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElementList::operator=(other);
    return *this;
}

// ==== class glue: the list publishes its children; the object mapper
// nothing of its own

KEL_FNOFT_H(KelMapElementList)
KEL_FNOFT_T(KelMapElementList)
KEL_FNOFT_ET(KelMapElementList)
KEL_FNOPT_H(KelMapElementList, KelMapElement, 0)
KEL_FNOPT_T(KelMapElementList)
KEL_FIOFT_H(KelMapElementList)
KEL_FIOFT_V(KelMapElementList, KelArray<KelMapElement>, 0)
KEL_FIOFT_T(KelMapElementList)
KEL_FIOFT_E(KelMapElementList, fMapList)
KEL_FIOFT_ET(KelMapElementList)
KEL_FIOPT_H(KelMapElementList, KelMapElement, 1)
KEL_FIOPT_E(KelMapElementList, 0, 0)
KEL_FIOPT_T(KelMapElementList)

KEL_CTC(KelMapElementList, 0, KEL_OBJECT)
KEL_CREATE(KelMapElementList)
KEL_GET_MO(KelMapElementList)

KEL_FNOFT_H(KelObjectMapper)
KEL_FNOFT_T(KelObjectMapper)
KEL_FNOFT_ET(KelObjectMapper)
KEL_FNOPT_H(KelObjectMapper, KelMapElementList, 0)
KEL_FNOPT_T(KelObjectMapper)
KEL_FIOFT_H(KelObjectMapper)
KEL_FIOFT_T(KelObjectMapper)
KEL_FIOFT_ET(KelObjectMapper)
KEL_FIOPT_H(KelObjectMapper, KelMapElementList, 0)
KEL_FIOPT_T(KelObjectMapper)

KEL_CTC(KelObjectMapper, 0, KEL_OBJECT)
KEL_CREATE(KelObjectMapper)
KEL_GET_MO(KelObjectMapper)
