// Binds of classes to legacy tables and the record navigator: the SELECT
// built from the class's table and column names, the where clause read as a
// condition whose literals are bound, and the navigator's moves and flags.
#include <dbbind.hpp>

#include <datasource.hpp>
#include <fielddesc.hpp>
#include <framewk.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemamr.hpp>

#include <platform/kernel.hpp>

#include <string>

namespace {

// The source is looked up on every call and never held, so a bind made before the frame or its
// source exists gets null here and can succeed when it is bound again later.
KelDataSource* applicationDataSource()
{
    KelFramework* frame = KelFramework::fMainFrame;
    return frame ? static_cast<KelDataSource*>(frame->getDataSource()) : nullptr;
}

// A string with a null character pointer reads as empty text, so the condition parser is always
// handed real characters.
const char* textOf(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

} // namespace

// --- KelDBBind

KelDBBind::KelDBBind(const KelAtom& className, const KelString& where, KelDBBindStatementType type)
    : fBindType(type)
{
    // The type is already in place from the initialiser list, and it has to be: setBind reads
    // fBindType to decide whether a SELECT is built and run.
    setBind(className, where);
}

KelDBBind::KelDBBind(KelMetaObject& meta, const KelString& where, KelDBBindStatementType type) : fBindType(type)
{
    setBind(meta, where);
}

// An empty reference, or an object without a meta object, leaves the bind with its type set and
// nothing bound. The unnamed bool is not read.
KelDBBind::KelDBBind(KelRef<KelObject>& object, const KelString& where, bool, KelDBBindStatementType type)
    : fBindType(type)
{
    if (KelObject* target = object) {
        if (KelMetaObject* meta = target->kelGetMetaObject())
            setBind(*meta, where);
    }
}

KelDBBind::~KelDBBind()
{
    disconnect(true, true);
}

KelDBBind& KelDBBind::operator=(const KelDBBind& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// A class name that finds no meta object changes nothing: an earlier bind keeps its record, clause
// and statement, because the clearing happens only in the overload called here.
void KelDBBind::setBind(const KelAtom& className, const KelString& where)
{
    if (KelMetaObject* meta = KelMetaObject::getMetaObject(className, true))
        setBind(*meta, where);
}

// Works in stages and may stop after several of them. A class without a table ends with an empty
// clause and no record; a clause that cannot be parsed, or a missing source, keeps the clause but
// has no record; an insert or update bind ends with a record and no statement. Only a select runs
// anything.
void KelDBBind::setBind(KelMetaObject& meta, const KelString& where)
{
    fBoundClass = meta.className();
    // The old record goes first, so that a rebind that stops early cannot leave calls working on
    // the record of the previous class or clause.
    fBindRecord = KelRef<KelDBRecord>();
    fWhereClause = KelString("");
    fStatement = KelString("");
    const KelAtom table(meta.getClassProperty(KelAtom("DB Table Name"), KelData(KEL_NIL_ATOM)));
    if (table == KEL_NIL_ATOM)
        return;
    // Kept before it is parsed, so getWhereClause still gives the text as it was passed even when
    // the parse below refuses it.
    fWhereClause = where;
    // The parse comes before the source is asked for a record, so a refused clause creates none.
    // It applies to insert and update binds as well, although they build no WHERE.
    std::optional<KelDBCondition> condition = kelDBParseCondition(textOf(where));
    if (!condition) {
        std::string line = std::string("KelDBBind: the where clause of ") + fBoundClass.str()
            + " is not a plain condition and binds nothing\n";
        OutputDebugString(line.c_str());
        return;
    }
    KelDataSource* source = applicationDataSource();
    if (!source)
        return;
    fBindRecord = source->newRecord(fBoundClass);
    KelDBRecord* record = fBindRecord;
    if (!record)
        return;
    // Table name, clause and flags are all given to the record before init runs. The record gets
    // the clause as written, while the statement further down uses the parsed text.
    record->setTableName(table);
    record->setIsLegacy(true);
    record->setUpdateClause(fWhereClause);
    record->setIsBind(true);
    record->init();

    const bool select = fBindType == kelBindSelect;
    std::string statement = select ? "SELECT " : "";
    long columns = 0;
    const KelAtom columnKey("DB Column Name");
    const long count = meta.getFieldCount();
    // A negative base index ends the loop at once and gives a statement without columns.
    for (long index = meta.getFieldBaseIndex(); index >= 0 && index < count; ++index) {
        KelFieldDescriptor descriptor(&meta, index);
        const KelAtom column(descriptor.getProperty(columnKey, KelData(KEL_NIL_ATOM)));
        // Fields that name no column are passed over and do not reach the SELECT.
        if (column == KEL_NIL_ATOM)
            continue;
        ++columns;
        if (select)
            statement += kelDBQuoteName(column.str()) + ",";
    }
    // Insert and update binds stop here: their record is ready, and insertObject or setObject
    // later does the writing through it.
    if (!select)
        return;
    // Each column was added with a comma after it, and the last comma becomes the space before
    // FROM. With part_no and label the text goes from SELECT "part_no","label", to SELECT
    // "part_no","label" followed by FROM "PARTS". Without columns there is no comma, and the text
    // is SELECT FROM and the table.
    if (columns > 0)
        statement.back() = ' ';
    statement += "FROM " + kelDBQuoteName(table.str());
    // The condition's text holds placeholders and its values travel apart: part_no > 1 becomes
    // "part_no" > ? with the single parameter 1. An empty clause adds no WHERE.
    if (!condition->text.empty())
        statement += " WHERE " + condition->text;
    fStatement = KelString(statement.c_str());
    record->executeSQL(fStatement, condition->parameters);
    record->reportError();
}

// Changing the type binds the class again from the start: the record is replaced, and a change to
// select runs its statement at once.
void KelDBBind::setBindType(KelDBBindStatementType type)
{
    fBindType = type;
    // The copy is needed because setBind takes the clause by reference and empties fWhereClause
    // before reading it. Passing the field itself would lose the clause.
    const KelString where = fWhereClause;
    setBind(fBoundClass, where);
}

void KelDBBind::setWhereClause(const KelString& where)
{
    // setBind leaves the clause empty for a class without a table, so the field is assigned again
    // afterwards and the clause is kept in that case too.
    setBind(fBoundClass, where);
    fWhereClause = where;
}

KelRef<KelObject> KelDBBind::getObject()
{
    KelDBRecord* record = fBindRecord;
    if (fBindType != kelBindSelect || !record)
        return KelRef<KelObject>();
    return record->getObject();
}

// False, with the array untouched, when the bind is not a select or has no record.
bool KelDBBind::getResults(KelBaseArray& into)
{
    KelDBRecord* record = fBindRecord;
    return fBindType == kelBindSelect && record && record->getResults(into);
}

// Insert and update binds each answer only their own call. With another type or no record the
// result is false and the object is not touched.
bool KelDBBind::insertObject(KelRef<KelObject>& object)
{
    KelDBRecord* record = fBindRecord;
    return fBindType == kelBindInsert && record && record->insertObject(object);
}

bool KelDBBind::setObject(KelRef<KelObject>& object)
{
    KelDBRecord* record = fBindRecord;
    return fBindType == kelBindUpdate && record && record->setObject(object);
}

// --- KelDBNavigator

KelDBNavigator::~KelDBNavigator()
{
    disconnect(true, true);
}

KelDBNavigator& KelDBNavigator::operator=(const KelDBNavigator& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelDBBind::operator=(other);
        fIsBound = other.fIsBound;
    }
    return *this;
}

// Serves a member that was set while there was no data source: setMember stopped before binding
// then, and tries again here. For a navigator already bound this changes nothing.
void KelDBNavigator::init()
{
    if (fMember)
        setMember(fMember);
}

// The first member whose class has a meta object decides the bind and loads the rows. A later
// member only becomes the new target and receives values at the next move, post aside.
void KelDBNavigator::setMember(KelObject* member)
{
    fMember = member;
    if (fIsBound || !member || !applicationDataSource())
        return;
    KelMetaObject* meta = member->kelGetMetaObject();
    if (!meta)
        return;
    // Set before the rows are read, so a class that yields none is not bound again by another
    // setMember; navRefresh is the way to read again.
    fIsBound = true;
    setBind(*meta, KelString(""));
    // Without rows the index and flags stay as they are, unlike navRefresh, which sets the flags
    // in either case.
    if (getResults(fRows) && fRows.length() > 0) {
        fCurrentIndex = 0;
        showRow();
        setFlags();
    }
}

void KelDBNavigator::showRow()
{
    KelObject* row = fCurrentIndex >= 0 && fCurrentIndex < fRows.length() ? fRows[fCurrentIndex] : nullptr;
    if (fMember && row)
        fMember->setEqualTo(*row);
}

// The moves rely on this check and pass their wanted index unguarded. With three rows and index 2,
// navNext asks for 3, which is refused: index, member and flags stay.
void KelDBNavigator::setCurrentIndex(long index)
{
    if (index < 0 || index >= fRows.length())
        return;
    fCurrentIndex = index;
    showRow();
    setFlags();
}

void KelDBNavigator::navFirst()
{
    setCurrentIndex(0);
}

void KelDBNavigator::navPrior()
{
    setCurrentIndex(fCurrentIndex - 1);
}

void KelDBNavigator::navNext()
{
    setCurrentIndex(fCurrentIndex + 1);
}

void KelDBNavigator::navLast()
{
    if (fRows.length() > 0)
        setCurrentIndex(fRows.length() - 1);
}

void KelDBNavigator::navInsert()
{
    setFlags();
}

void KelDBNavigator::navEdit()
{
    setFlags();
}

void KelDBNavigator::navCancel()
{
    setFlags();
}

void KelDBNavigator::navPost()
{
    // The member's values are written to the current row through the record.
    KelDBRecord* record = fBindRecord;
    // Only the upper bound is checked, since the moves, navDelete and navRefresh never set the
    // index below 0.
    KelObject* row = fCurrentIndex < fRows.length() ? fRows[fCurrentIndex] : nullptr;
    // Goes to the record directly because KelDBBind::setObject answers only for an update bind,
    // while getResults needs this one to be a select. The row takes the member's values only after
    // the record reports success.
    if (record && fMember && row && fEnablePost && record->setObject(fMember))
        row->setEqualTo(*fMember);
    setFlags();
}

void KelDBNavigator::navDelete()
{
    KelDBRecord* record = fBindRecord;
    KelObject* row = fCurrentIndex < fRows.length() ? fRows[fCurrentIndex] : nullptr;
    if (record && row && fEnableDelete) {
        // The row is a plain pointer taken from fRows, so the record uses it before it leaves the
        // array.
        record->removeObject(row, record->getIdFromObject(row));
        fRows.removeAt(fCurrentIndex);
        // Deleting at index 1 of two rows leaves one row and moves the index to 0. Deleting
        // further up keeps the index, which then names the following row. Deleting the only row
        // leaves index 0 and the member's values as they were.
        if (fCurrentIndex >= fRows.length() && fCurrentIndex > 0)
            --fCurrentIndex;
        showRow();
    }
    setFlags();
}

void KelDBNavigator::navRefresh()
{
    // The rows are read again; the index stays where it was when that row
    // still exists.
    if (fIsBound && fBoundClass != KEL_NIL_ATOM) {
        setBind(fBoundClass, KelString(""));
        fRows.removeAll();
        if (getResults(fRows) && fRows.length() > 0) {
            // The place is kept by number, not by row: index 4 with three rows left becomes 2, and
            // if an earlier row has gone, the member shows the one that moved up.
            if (fCurrentIndex >= fRows.length())
                fCurrentIndex = fRows.length() - 1;
            showRow();
        } else {
            fCurrentIndex = 0;
        }
    }
    setFlags();
}

void KelDBNavigator::setFlags()
{
    // Writes the flag only when it is off, so a flag already on gets no second assignment.
    auto raise = [](KelNum<bool>& flag) {
        if (!flag)
            flag = true;
    };
    const long count = fRows.length();
    const long i = fCurrentIndex;
    raise(fEnableRefresh);
    if (count == 0) {
        for (KelNum<bool>* flag : { &fEnablePost, &fEnableCancel, &fEnableFirst, &fEnablePrior, &fEnableNext,
                                    &fEnableLast, &fEnableInsert, &fEnableDelete, &fEnableEdit })
            *flag = false;
        return;
    }
    // Post and Delete work through the record: without one they stay off.
    const bool writable = !fBindRecord.isNull();
    for (KelNum<bool>* flag : { &fEnableInsert, &fEnableEdit, &fEnableCancel })
        raise(*flag);
    for (KelNum<bool>* flag : { &fEnablePost, &fEnableDelete }) {
        if (writable)
            raise(*flag);
        else
            *flag = false;
    }
    // The tests for first and last row are not exclusive: with one row both hold, and the count
    // checks keep either from raising what the other lowered, so all four end off. With three
    // rows, index 0 gives Next and Last, index 1 all four, index 2 First and Prior.
    if (i == 0) {
        fEnablePrior = false;
        fEnableFirst = false;
        if (count > 1) {
            raise(fEnableNext);
            raise(fEnableLast);
        }
    }
    if (i == count - 1) {
        fEnableNext = false;
        fEnableLast = false;
        if (count > 1) {
            raise(fEnablePrior);
            raise(fEnableFirst);
        }
    }
    if (0 < i && i < count - 1) {
        for (KelNum<bool>* flag : { &fEnableFirst, &fEnablePrior, &fEnableNext, &fEnableLast })
            raise(*flag);
    }
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBBind)
KEL_FNOFT_T(KelDBBind)
KEL_FNOFT_ET(KelDBBind)
KEL_FNOPT_H(KelDBBind, KelObject, 0)
KEL_FNOPT_T(KelDBBind)
KEL_FIOFT_H(KelDBBind)
KEL_FIOFT_T(KelDBBind)
KEL_FIOFT_ET(KelDBBind)
KEL_FIOPT_H(KelDBBind, KelObject, 0)
KEL_FIOPT_T(KelDBBind)

KEL_CTC(KelDBBind, 0, KEL_OBJECT)
KEL_CREATE(KelDBBind)
KEL_GET_MO(KelDBBind)

KEL_FNOFT_H(KelDBNavigator)
KEL_FNOFT_V(KelDBNavigator, void, (), 0)
KEL_FNOFT_V(KelDBNavigator, void, (), 1)
KEL_FNOFT_V(KelDBNavigator, void, (), 2)
KEL_FNOFT_V(KelDBNavigator, void, (), 3)
KEL_FNOFT_V(KelDBNavigator, void, (), 4)
KEL_FNOFT_V(KelDBNavigator, void, (), 5)
KEL_FNOFT_V(KelDBNavigator, void, (), 6)
KEL_FNOFT_V(KelDBNavigator, void, (), 7)
KEL_FNOFT_V(KelDBNavigator, void, (), 8)
KEL_FNOFT_V(KelDBNavigator, void, (), 9)
KEL_FNOFT_V(KelDBNavigator, void, (KelObject*), 10)
KEL_FNOFT_T(KelDBNavigator)
KEL_FNOFT_E(KelDBNavigator, navFirst, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navPrior, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navNext, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navLast, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navInsert, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navDelete, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navEdit, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navPost, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navCancel, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, navRefresh, kelAdapter)
KEL_FNOFT_E(KelDBNavigator, setMember, kelAdapter)
KEL_FNOFT_ET(KelDBNavigator)
KEL_FNOPT_H(KelDBNavigator, KelDBBind, 11)
KEL_FNOPT_E(KelDBNavigator, 0)
KEL_FNOPT_E(KelDBNavigator, 1)
KEL_FNOPT_E(KelDBNavigator, 2)
KEL_FNOPT_E(KelDBNavigator, 3)
KEL_FNOPT_E(KelDBNavigator, 4)
KEL_FNOPT_E(KelDBNavigator, 5)
KEL_FNOPT_E(KelDBNavigator, 6)
KEL_FNOPT_E(KelDBNavigator, 7)
KEL_FNOPT_E(KelDBNavigator, 8)
KEL_FNOPT_E(KelDBNavigator, 9)
KEL_FNOPT_E(KelDBNavigator, 10)
KEL_FNOPT_T(KelDBNavigator)
KEL_FIOFT_H(KelDBNavigator)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 0)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 1)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 2)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 3)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 4)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 5)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 6)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 7)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 8)
KEL_FIOFT_V(KelDBNavigator, KelNum<bool>, 9)
KEL_FIOFT_T(KelDBNavigator)
KEL_FIOFT_E(KelDBNavigator, fEnablePost)
KEL_FIOFT_E(KelDBNavigator, fEnableCancel)
KEL_FIOFT_E(KelDBNavigator, fEnableRefresh)
KEL_FIOFT_E(KelDBNavigator, fEnableFirst)
KEL_FIOFT_E(KelDBNavigator, fEnablePrior)
KEL_FIOFT_E(KelDBNavigator, fEnableNext)
KEL_FIOFT_E(KelDBNavigator, fEnableLast)
KEL_FIOFT_E(KelDBNavigator, fEnableInsert)
KEL_FIOFT_E(KelDBNavigator, fEnableDelete)
KEL_FIOFT_E(KelDBNavigator, fEnableEdit)
KEL_FIOFT_ET(KelDBNavigator)
KEL_FIOPT_H(KelDBNavigator, KelDBBind, 10)
KEL_FIOPT_E(KelDBNavigator, 0, 0)
KEL_FIOPT_E(KelDBNavigator, 1, 0)
KEL_FIOPT_E(KelDBNavigator, 2, 0)
KEL_FIOPT_E(KelDBNavigator, 3, 0)
KEL_FIOPT_E(KelDBNavigator, 4, 0)
KEL_FIOPT_E(KelDBNavigator, 5, 0)
KEL_FIOPT_E(KelDBNavigator, 6, 0)
KEL_FIOPT_E(KelDBNavigator, 7, 0)
KEL_FIOPT_E(KelDBNavigator, 8, 0)
KEL_FIOPT_E(KelDBNavigator, 9, 0)
KEL_FIOPT_T(KelDBNavigator)

KEL_CTC(KelDBNavigator, 0, KEL_OBJECT)
KEL_CREATE(KelDBNavigator)
KEL_GET_MO(KelDBNavigator)
