// The column property object and the field tree: committing and dropping
// the working column list, the editing form's functions, the "Columns"
// entry of a mapper's table, and the nodes of the element class's fields.
#include <colprop.hpp>

#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

const KelAtom& columnsKey()
{
    static const KelAtom key("Columns");
    return key;
}

// A path is legal when every name is a field of the class reached so far,
// and every field, the last included, has a class of its own.
bool isLegalPath(KelMetaObject* meta, const KelString& path)
{
    if (!meta)
        return false;
    // With address.city, the first pass finds address in the element class and moves meta on to
    // that field's class; the second pass looks for city there.
    for (const KelAtom& name : kelSplitMemberPath(path)) {
        const long index = meta->getFieldIndex(name);
        if (index < 0)
            return false;
        meta = meta->getFieldTypeMetaObject(index);
        if (!meta)
            return false;
    }
    return true;
}

KelData objectValue(KelColumnInfo* column)
{
    return KelData(static_cast<const KelProbeObject*>(column));
}

} // namespace

// ==== KelColumnInfoList

KelColumnInfoList::KelColumnInfoList(const KelAtom& className, KelColumnPropObj* owner)
    : fClassName(className), fPropObj(owner)
{
    watchChildren();
}

KelColumnInfoList::KelColumnInfoList(const KelAtom& className) : fClassName(className)
{
    watchChildren();
}

KelColumnInfoList::KelColumnInfoList()
{
    watchChildren();
}

KelColumnInfoList::KelColumnInfoList(const KelColumnInfoList& other)
    : KelColumnInfo(other), fChildren(other.fChildren)
{
    watchChildren();
}

KelColumnInfoList::~KelColumnInfoList()
{
    disconnect(true, true);
}

KelColumnInfoList& KelColumnInfoList::operator=(const KelColumnInfoList& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelColumnInfo::operator=(other);
        fChildren = other.fChildren;
    }
    return *this;
}

// A tree view asks for a node's children through the array's signal, which
// the class's stored connection turns into computeChildren.
void KelColumnInfoList::watchChildren()
{
    static const KelAtom group("Connection Group");
    connect(group);
}

// Builds one level of the tree: the fields of fClassName become children, and a child that is
// itself an object gets its own children only when computeChildren runs on it. A class may
// therefore hold a field of its own type without endless recursion.
void KelColumnInfoList::computeChildren()
{
    if (fChildrenComputed)
        return;
    // Set before the lookup, so a class that has no meta object, or is an enumeration, is not
    // tried again on the next request.
    fChildrenComputed = true;
    KelMetaObject* meta = KelMetaObject::getMetaObject(fClassName, false);
    if (!meta || meta->isEnumeration())
        return;
    // Field 0 is the object itself, not one of its members.
    KelFieldDescriptor field(meta, 1L);
    for (; field.isLegal(); ++field) {
        const KelAtom name = field.getName();
        const KelAtom typeName = field.getFieldTypeName();
        KelMetaObject* typeMeta = field.getFieldTypeMetaObject();
        // Primitive types, object types and enumerations pass; fields of other types are left out
        // of the tree. The primitive test comes first, so a type it accepts becomes a leaf even if
        // its class is also a KelObject.
        const bool primitive = kelIsColumnPrimitiveType(typeName);
        const bool object = !primitive && typeMeta && typeMeta->isA(kelNameKelObject);
        if (!primitive && !object && !(typeMeta && typeMeta->isEnumeration()))
            continue;
        // Object fields become list nodes, the rest plain leaves. setSelectedField, superSelected
        // and addAllFields tell the two apart by this dynamic type.
        KelColumnInfo* child = object ? new KelColumnInfoList(typeName) : new KelColumnInfo;
        KelString path;
        // Under the root, whose path is empty, a field city gets the path city; under a node with
        // the path address it gets address.city.
        if (!fMemberPath.isEmpty()) {
            path = fMemberPath;
            path.concat(".");
        }
        path.concat(name.str());
        child->fMemberPath = path;
        child->fCaption = KelString(name);
        child->setName(field, KelString(name));
        fChildren.add(child);
    }
}

void KelColumnInfoList::selected(KelObject* selectedObject, KelObject*, KelNum<long>)
{
    if (fPropObj)
        fPropObj->setSelectedField(dynamic_cast<KelColumnInfo*>(selectedObject));
}

// The argument only decides which function runs. Both add functions work on fSelectedField, so
// selected must have been called for the same node first.
void KelColumnInfoList::superSelected(KelObject* selectedObject, KelObject*, KelNum<long>)
{
    if (!fPropObj)
        return;
    if (dynamic_cast<KelColumnInfoList*>(selectedObject))
        fPropObj->addAllFields();
    else
        fPropObj->addField();
}

// ==== KelColumnPropObj

KelColumnPropObj::KelColumnPropObj()
    : fColumnList(new KelArray<KelColumnInfo>), fColumnInfoArray(new KelArray<KelColumnInfo>)
{
    watchColumnList();
}

// The fields are counted references, so the copy shares the tree and both column arrays with the
// other object: a column added to the working list through one is seen through the other.
KelColumnPropObj::KelColumnPropObj(const KelColumnPropObj& other)
    : KelPropertyObject(other), fRoot(other.fRoot), fColumnList(other.fColumnList), fCurrentInfo(other.fCurrentInfo),
      fCanMoveUp(false), fCanMoveDown(false), fColumnInfoArray(other.fColumnInfoArray)
{
    watchColumnList();
}

KelColumnPropObj::~KelColumnPropObj()
{
    fColumnList = nullptr;
    fCurrentInfo = nullptr;
    fColumnInfoArray = nullptr;
    disconnect(true, true);
}

KelColumnPropObj& KelColumnPropObj::operator=(const KelColumnPropObj& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fRoot = other.fRoot;
    fColumnList = other.fColumnList;
    fCurrentInfo = other.fCurrentInfo;
    fColumnInfoArray = other.fColumnInfoArray;
    return *this;
}

// The class's stored connection follows the working list's selection (its
// selected column becomes fCurrentInfo, a selection runs columnSelected) and
// the chosen default format; its member paths follow a re-pointed list.
void KelColumnPropObj::watchColumnList()
{
    static const KelAtom group("Connection Group");
    connect(group);
}

// Commits the edit: the stored array is refilled from the working list, which is then emptied.
// Stored A, B with working A, C becomes stored A, C with nothing in the working list. reset has to
// fill that list again before the next commit, since a second call straight after would store no
// columns. The argument is not read.
void KelColumnPropObj::setData(KelData&)
{
    if (!fColumnInfoArray || !fColumnList)
        return;
    fColumnInfoArray->removeAll(false);
    for (long i = 0; i < fColumnList->length(); ++i)
        fColumnInfoArray->add((*fColumnList)[i]);
    fColumnList->removeAll(false);
}

// Joins the captions of the committed columns, not the working ones. A caption taken from the tree
// is the plain field name, so address.city shows as city. The result refers to a member that the
// next call overwrites.
KelString& KelColumnPropObj::getDataString()
{
    fDataString = "";
    if (!fColumnInfoArray)
        return fDataString;
    for (long i = 0; i < fColumnInfoArray->length(); ++i) {
        if (i > 0)
            fDataString.concat(",");
        if (KelColumnInfo* column = (*fColumnInfoArray)[i])
            fDataString.concat(column->fCaption);
    }
    return fDataString;
}

// The stored array already is the old data, since the add, remove and move functions change only
// the working list. Saving therefore just fills the working list from it.
void KelColumnPropObj::saveOldData()
{
    reset();
}

// Dropping the working list is enough to cancel; the stored array keeps its columns until setData.
void KelColumnPropObj::restoreOldData()
{
    if (fColumnList)
        fColumnList->removeAll(false);
}

KelRef<KelColumnInfo> KelColumnPropObj::newColumnInfo()
{
    return KelRef<KelColumnInfo>(new KelColumnInfo);
}

// Drops null columns and those whose path does not resolve in elementClass. If no meta object is
// found for the class, no path is legal and the array ends up empty.
void KelColumnPropObj::cleanUpColumnList(const KelAtom& elementClass)
{
    if (!fColumnInfoArray)
        return;
    KelMetaObject* meta = KelMetaObject::getMetaObject(elementClass, false);
    // Runs from the end, so that removeAt shifts only entries already checked.
    for (long i = fColumnInfoArray->length() - 1; i >= 0; --i) {
        KelColumnInfo* column = (*fColumnInfoArray)[i];
        if (!column || !isLegalPath(meta, column->fMemberPath))
            fColumnInfoArray->removeAt(i, 1, false);
    }
}

// Writes one table per column, in list order. The cleaning changes the stored array itself, so
// illegal columns leave the object as well as the output.
void KelColumnPropObj::getProperties(KelTable& table, const KelAtom& elementClass)
{
    if (!fColumnInfoArray)
        return;
    cleanUpColumnList(elementClass);
    auto* columns = new KelTypedSeq(kelTableType, 8, true);
    for (long i = 0; i < fColumnInfoArray->length(); ++i) {
        auto* stored = new KelTable;
        if (KelColumnInfo* column = (*fColumnInfoArray)[i])
            column->getProperties(*stored);
        columns->pushValue(KelData(stored));
    }
    table.set(columnsKey(), KelData(columns));
}

// Reads back what getProperties wrote. A missing entry, a value that is not a sequence, or a
// sequence of something other than tables leaves the array as it is.
void KelColumnPropObj::setProperties(KelTable& table, const KelAtom& elementClass)
{
    KelData& stored = table.getIfExists(columnsKey());
    if (stored.getType() != kelSeqType || !fColumnInfoArray)
        return;
    const KelTypedSeq* columns = stored;
    if (!columns || columns->getType() != kelTableType)
        return;
    // Columns are added after those already in the array: with two present and three read, five go
    // into the cleaning below.
    for (long i = 0; i < columns->getLength(); ++i) {
        KelTable* entry = columns->get(i);
        if (!entry)
            continue;
        KelRef<KelColumnInfo> column = newColumnInfo();
        column->setProperties(*entry);
        fColumnInfoArray->add(column);
    }
    cleanUpColumnList(elementClass);
}

// Cleaning comes before reset, so that only legal columns reach the working list.
void KelColumnPropObj::init(const KelString&, const KelAtom& elementClass)
{
    cleanUpColumnList(elementClass);
    reset();
    // The root gets this object as its owner, which is how selections in the tree come back to
    // setSelectedField. Its children are computed at once; deeper nodes wait for a request.
    fRoot = new KelColumnInfoList(elementClass, this);
    fRoot->computeChildren();
    fRoot->fName = KelString(elementClass);
}

// Refills the working list from the stored array, discarding uncommitted edits. columnSelected
// comes last because the flags depend on the new length and selection.
void KelColumnPropObj::reset()
{
    if (!fColumnList)
        return;
    fColumnList->removeAll(false);
    if (fColumnInfoArray) {
        for (long i = 0; i < fColumnInfoArray->length(); ++i)
            fColumnList->add((*fColumnInfoArray)[i]);
    }
    columnSelected();
}

void KelColumnPropObj::setSelectedField(KelColumnInfo* node)
{
    fSelectedField = node;
    const bool objectNode = dynamic_cast<KelColumnInfoList*>(node) != nullptr;
    fCanAddField = !objectNode;
    fCanAddAllFields = objectNode;
}

void KelColumnPropObj::addField()
{
    if (fSelectedField && fColumnList)
        fColumnList->add(fSelectedField);
}

// Adds the leaves directly under the selected object node and skips child object nodes without
// searching them: of name, address (an object) and age, it adds name and age. The children are
// taken as they stand, so computeChildren must have run for the node.
void KelColumnPropObj::addAllFields()
{
    auto* node = dynamic_cast<KelColumnInfoList*>(fSelectedField);
    if (!node || !fColumnList)
        return;
    for (long i = 0; i < node->fChildren.length(); ++i) {
        KelColumnInfo* child = node->fChildren[i];
        if (child && !dynamic_cast<KelColumnInfoList*>(child))
            fColumnList->add(child);
    }
}

void KelColumnPropObj::removeColumn()
{
    if (!fColumnList)
        return;
    const long s = fColumnList->fSelectedAt.getValue(nullptr);
    if (s < 0)
        return;
    // After the removal, index s holds the next column, which is selected. Removing B from A, B, C
    // selects C at 1; removing C at 2 leaves two entries, so index 1 is selected.
    fColumnList->removeAt(s, 1, false);
    if (s < fColumnList->length())
        fColumnList->singleSelectAt(s);
    else if (fColumnList->length() > 0)
        fColumnList->singleSelectAt(s - 1);
    columnSelected();
}

void KelColumnPropObj::removeAllColumns()
{
    if (!fColumnList)
        return;
    fColumnList->removeAll(false);
    fCanMoveUp = true;
    fCanMoveDown = true;
}

// Swaps the selected column with the one above, and the selection follows it. With A, B, C and s
// == 2 the list becomes A, C, B with index 1 selected.
void KelColumnPropObj::moveUp()
{
    if (!fColumnList)
        return;
    const long s = fColumnList->fSelectedAt.getValue(nullptr);
    if (s <= 0 || s >= fColumnList->length())
        return;
    // Held: each is out of the list for a moment.
    KelRef<KelColumnInfo> moving((*fColumnList)[s]);
    KelRef<KelColumnInfo> other((*fColumnList)[s - 1]);
    // From here until the next call the moving column is in two slots and the other one in none,
    // kept alive by its reference.
    fColumnList->setDataAt(s - 1, objectValue(moving));
    fColumnList->setDataAt(s, objectValue(other));
    fColumnList->singleSelectAt(s - 1);
    columnSelected();
    if (s == 1)
        fCanMoveUp = true;
}

// Mirror of moveUp. The limit is length() - 1 because the last column has nothing below it to swap
// with.
void KelColumnPropObj::moveDown()
{
    if (!fColumnList)
        return;
    const long s = fColumnList->fSelectedAt.getValue(nullptr);
    if (s < 0 || s >= fColumnList->length() - 1)
        return;
    KelRef<KelColumnInfo> moving((*fColumnList)[s]);
    KelRef<KelColumnInfo> other((*fColumnList)[s + 1]);
    fColumnList->setDataAt(s + 1, objectValue(moving));
    fColumnList->setDataAt(s, objectValue(other));
    fColumnList->singleSelectAt(s + 1);
    columnSelected();
    if (s + 1 == fColumnList->length() - 1)
        fCanMoveDown = true;
}

// A flag is true where its move has nowhere to go. Among three columns, index 0 gives up true and
// down false, index 1 gives both false, and index 2 gives up false and down true. A negative index
// in a list of two or more leaves both true.
void KelColumnPropObj::columnSelected()
{
    if (!fColumnList)
        return;
    const long s = fColumnList->fSelectedAt.getValue(nullptr);
    const long n = fColumnList->length();
    bool up = true;
    bool down = true;
    // Tested before s == 0, since a sole column is first and last at once and must keep both flags
    // true.
    if (n == 1) {
    } else if (s == 0) {
        down = false;
    } else if (s == n - 1) {
        up = false;
    } else if (s > 0) {
        up = false;
        down = false;
    }
    fCanMoveUp = up;
    fCanMoveDown = down;
}

void KelColumnPropObj::columnSuperSelected()
{
}

void KelColumnPropObj::fieldSuperSelected()
{
}

// Tests for primitive types only; the enumerations that computeChildren also accepts as leaves are
// not looked for here.
bool KelColumnPropObj::isLegalType(const KelAtom& typeName)
{
    return kelIsColumnPrimitiveType(typeName);
}

// Searches the working list, not the committed one, by whole path, so city does not match
// address.city. A missing list counts as not found.
bool KelColumnPropObj::inColumnList(const KelString& path)
{
    if (!fColumnList)
        return false;
    for (long i = 0; i < fColumnList->length(); ++i) {
        KelColumnInfo* column = (*fColumnList)[i];
        if (column && column->fMemberPath.compare(path) == 0)
            return true;
    }
    return false;
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelColumnInfoList)
KEL_FNOFT_V(KelColumnInfoList, void, (), 0)
KEL_FNOFT_V(KelColumnInfoList, void, (KelObject*, KelObject*, KelNum<long>), 1)
KEL_FNOFT_V(KelColumnInfoList, void, (KelObject*, KelObject*, KelNum<long>), 2)
KEL_FNOFT_T(KelColumnInfoList)
KEL_FNOFT_E(KelColumnInfoList, computeChildren, kelAdapter)
KEL_FNOFT_E(KelColumnInfoList, superSelected, kelAdapter)
KEL_FNOFT_E(KelColumnInfoList, selected, kelAdapter)
KEL_FNOFT_ET(KelColumnInfoList)
KEL_FNOPT_H(KelColumnInfoList, KelColumnInfo, 3)
KEL_FNOPT_E(KelColumnInfoList, 0)
KEL_FNOPT_E(KelColumnInfoList, 1)
KEL_FNOPT_E(KelColumnInfoList, 2)
KEL_FNOPT_T(KelColumnInfoList)
KEL_FIOFT_H(KelColumnInfoList)
KEL_FIOFT_V(KelColumnInfoList, KelArray<KelColumnInfo>, 0)
KEL_FIOFT_T(KelColumnInfoList)
KEL_FIOFT_E(KelColumnInfoList, fChildren)
KEL_FIOFT_ET(KelColumnInfoList)
KEL_FIOPT_H(KelColumnInfoList, KelColumnInfo, 1)
KEL_FIOPT_E(KelColumnInfoList, 0, 0)
KEL_FIOPT_T(KelColumnInfoList)

KEL_CTC(KelColumnInfoList, 0, KEL_OBJECT)
KEL_CREATE(KelColumnInfoList)
KEL_GET_MO(KelColumnInfoList)

KEL_FNOFT_H(KelColumnPropObj)
KEL_FNOFT_V(KelColumnPropObj, void, (), 0)
KEL_FNOFT_V(KelColumnPropObj, void, (), 1)
KEL_FNOFT_V(KelColumnPropObj, void, (), 2)
KEL_FNOFT_V(KelColumnPropObj, void, (), 3)
KEL_FNOFT_V(KelColumnPropObj, void, (), 4)
KEL_FNOFT_V(KelColumnPropObj, void, (), 5)
KEL_FNOFT_V(KelColumnPropObj, void, (), 6)
KEL_FNOFT_V(KelColumnPropObj, void, (), 7)
KEL_FNOFT_V(KelColumnPropObj, void, (), 8)
KEL_FNOFT_V(KelColumnPropObj, void, (), 9)
KEL_FNOFT_T(KelColumnPropObj)
KEL_FNOFT_E(KelColumnPropObj, moveUp, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, moveDown, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, addAllFields, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, addField, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, removeColumn, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, removeAllColumns, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, columnSuperSelected, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, fieldSuperSelected, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, columnSelected, kelAdapter)
KEL_FNOFT_E(KelColumnPropObj, reset, kelAdapter)
KEL_FNOFT_ET(KelColumnPropObj)
KEL_FNOPT_H(KelColumnPropObj, KelPropertyObject, 10)
KEL_FNOPT_E(KelColumnPropObj, 0)
KEL_FNOPT_E(KelColumnPropObj, 1)
KEL_FNOPT_E(KelColumnPropObj, 2)
KEL_FNOPT_E(KelColumnPropObj, 3)
KEL_FNOPT_E(KelColumnPropObj, 4)
KEL_FNOPT_E(KelColumnPropObj, 5)
KEL_FNOPT_E(KelColumnPropObj, 6)
KEL_FNOPT_E(KelColumnPropObj, 7)
KEL_FNOPT_E(KelColumnPropObj, 8)
KEL_FNOPT_E(KelColumnPropObj, 9)
KEL_FNOPT_T(KelColumnPropObj)
KEL_FIOFT_H(KelColumnPropObj)
KEL_FIOFT_V(KelColumnPropObj, KelRef<KelColumnInfoList>, 0)
KEL_FIOFT_V(KelColumnPropObj, KelRef<KelArray<KelColumnInfo>>, 1)
KEL_FIOFT_V(KelColumnPropObj, KelRef<KelColumnInfo>, 2)
KEL_FIOFT_V(KelColumnPropObj, KelNum<bool>, 3)
KEL_FIOFT_V(KelColumnPropObj, KelNum<bool>, 4)
KEL_FIOFT_V(KelColumnPropObj, KelNum<bool>, 5)
KEL_FIOFT_V(KelColumnPropObj, KelNum<bool>, 6)
KEL_FIOFT_V(KelColumnPropObj, KelRef<KelArray<KelColumnInfo>>, 7)
KEL_FIOFT_T(KelColumnPropObj)
KEL_FIOFT_E(KelColumnPropObj, fRoot)
KEL_FIOFT_E(KelColumnPropObj, fColumnList)
KEL_FIOFT_E(KelColumnPropObj, fCurrentInfo)
KEL_FIOFT_E(KelColumnPropObj, fCanAddField)
KEL_FIOFT_E(KelColumnPropObj, fCanAddAllFields)
KEL_FIOFT_E(KelColumnPropObj, fCanMoveUp)
KEL_FIOFT_E(KelColumnPropObj, fCanMoveDown)
KEL_FIOFT_E(KelColumnPropObj, fColumnInfoArray)
KEL_FIOFT_ET(KelColumnPropObj)
KEL_FIOPT_H(KelColumnPropObj, KelPropertyObject, 8)
KEL_FIOPT_E(KelColumnPropObj, 0, 0)
KEL_FIOPT_E(KelColumnPropObj, 1, 0)
KEL_FIOPT_E(KelColumnPropObj, 2, 0)
KEL_FIOPT_E(KelColumnPropObj, 3, 0)
KEL_FIOPT_E(KelColumnPropObj, 4, 0)
KEL_FIOPT_E(KelColumnPropObj, 5, 0)
KEL_FIOPT_E(KelColumnPropObj, 6, 0)
KEL_FIOPT_E(KelColumnPropObj, 7, 0)
KEL_FIOPT_T(KelColumnPropObj)

KEL_CTC(KelColumnPropObj, 0, KEL_OBJECT)
KEL_CREATE(KelColumnPropObj)
KEL_GET_MO(KelColumnPropObj)
