/*
 * Runs the wizard that turns a database table into a class with one field per chosen column and,
 * when asked, a form for it. KelDBManager::invokeFormWizard resets the wizard, loads the tables
 * through the project's data source and shows the dialog; generate runs if the dialog is accepted
 * on a page that may finish. Selecting a table fills fCurrentColumnList, and the column functions
 * move entries between it and fUsedColumnList, whose order becomes the field order. The page
 * number in fWizardDeck, with fCanIncrement, fCanDecrement and fFinishDeck, decides where the user
 * may go next.
 */
#include "database/dbman.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "database/dbform.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/propobj.hpp"

#include <commandstack.hpp>
#include <datasource.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <schemamr.hpp>

#include <platform/afx_coll.hpp>

namespace {

// Blocks until the dialog closes. generate reads 0 as a new name to test and anything else as a
// refusal to rename.
int openFieldNameDialog(KelDBFormWizard& wizard)
{
    KelDialogArg arg(KelAtom("Change Field Name"));
    return static_cast<int>(wizard.createDialogWait(arg));
}

// Null both when no project is open and when the open one has no data source, so callers have one
// check to make.
KelDataSource* projectSource()
{
    KelProject* project = KelProjectData::getProject();
    return project ? static_cast<KelDataSource*>(project->fCurrentDataSource) : nullptr;
}

// A column whose field name the developer declined to change.
void reportSkipped(const KelString& column)
{
    KelString message;
    message.formatKpjMessage(11603, static_cast<const char*>(column));
    KelString title;
    title.loadKpjString(11604);
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
}

} // namespace

// generate asks for a new field name through this slot, so the dialog can be swapped for another
// function. constinit has the slot filled before any dynamic initializer runs.
constinit KelHookSlot<int (*)(KelDBFormWizard&)> KelDBFormWizard::fFieldNameDialogFunc { &openFieldNameDialog };

// ==== a column and a table

KelDBColumn::KelDBColumn(KelDBColumnInfo& info, const KelAtom& type)
    : fName(info.fName), fType(type.str()), fColumnName(static_cast<const char*>(info.fName)), fLength(info.fSize)
{
}

KelDBColumn::KelDBColumn(const KelDBColumn& other)
    : KelObject(other), fName(other.fName), fType(other.fType), fColumnName(other.fColumnName)
{
}

KelDBColumn::~KelDBColumn() = default;

KelDBColumn& KelDBColumn::operator=(const KelDBColumn& other)
{
    KelObject::operator=(other);
    fName = other.fName;
    fType = other.fType;
    fColumnName = other.fColumnName;
    return *this;
}

KelDBTable::KelDBTable(const KelDBTable& other) : KelObject(other), fColumns(other.fColumns), fName(other.fName) { }

KelDBTable::~KelDBTable() = default;

KelDBTable& KelDBTable::operator=(const KelDBTable& other)
{
    KelObject::operator=(other);
    fColumns = other.fColumns;
    fName = other.fName;
    return *this;
}

// ==== the wizard

// The wizard's connection to itself runs its functions as the table list's
// selection, the lists' double clicks and the form type change.
KelDBFormWizard::KelDBFormWizard()
{
    connect(KelAtom("Wizard Connection"));
}

// The connection is not copied: the copy makes its own, so that its lists and pages drive its own
// functions rather than those of the source.
KelDBFormWizard::KelDBFormWizard(const KelDBFormWizard& other)
    : KelObject(other), fDBTables(other.fDBTables), fCurrentColumnList(other.fCurrentColumnList),
      fUsedColumnList(other.fUsedColumnList), fFinishDeck(other.fFinishDeck), fWizardDeck(other.fWizardDeck),
      fBitmap(other.fBitmap), fFormType(other.fFormType), fLayoutType(other.fLayoutType),
      fLabelOrientation(other.fLabelOrientation), fClassName(other.fClassName), fNumberOfRows(other.fNumberOfRows),
      fRowFirst(other.fRowFirst)
{
    connect(KelAtom("Wizard Connection"));
}

// The connection runs this object's functions, so it has to be gone before the object is.
KelDBFormWizard::~KelDBFormWizard()
{
    disconnect(true, true);
}

KelDBFormWizard& KelDBFormWizard::operator=(const KelDBFormWizard& other)
{
    KelObject::operator=(other);
    fDBTables = other.fDBTables;
    fCurrentColumnList = other.fCurrentColumnList;
    fUsedColumnList = other.fUsedColumnList;
    fFinishDeck = other.fFinishDeck;
    fWizardDeck = other.fWizardDeck;
    fBitmap = other.fBitmap;
    fFormType = other.fFormType;
    fLayoutType = other.fLayoutType;
    fLabelOrientation = other.fLabelOrientation;
    fClassName = other.fClassName;
    fNumberOfRows = other.fNumberOfRows;
    fRowFirst = other.fRowFirst;
    return *this;
}

// Puts the wizard on its first page with no way forward, back or to the finish, and empties the
// table list. It has to run before init, which only appends tables: without it a second run would
// list them twice.
void KelDBFormWizard::reset()
{
    fCanDecrement = false;
    fCanIncrement = false;
    fPixelWidth = 200;
    fFormType = 0;
    fLabelOrientation = 0;
    fLayoutType = 0;
    fWizardDeck = 0;
    fFinishDeck = 0;
    fRowFirst = true;
    fNumberOfRows = 0;
    fDBTables.removeAll(false);
}

// Lists the tables of the project's data source and selects the first. Without a source, a schema
// manager or a table it returns early, and as reset left fCanIncrement false the user cannot go
// forward from the first page.
void KelDBFormWizard::init()
{
    KelDataSource* source = projectSource();
    KelDBSchemaMgr* schema = source ? source->getSchemaMgr() : nullptr;
    if (!schema)
        return;
    KelPrimitiveArray<KelString> names;
    if (schema->getTableList(names)) {
        for (long i = 0; i < names.length(); ++i) {
            auto* table = new KelDBTable;
            table->fName = KelString(names[i]);
            fDBTables.add(table);
        }
    }
    if (fDBTables.length() == 0)
        return;
    // A wizard made before its class table was loaded connects now;
    // without the table it follows the selection itself.
    if (getConnectionId() == -1)
        connect(KelAtom("Wizard Connection"));
    // The selection is made after the attempt to connect, since a live connection runs
    // tableSelected from this very change. The direct call below is for the unconnected case
    // alone, so the columns are not loaded twice.
    fDBTables.singleSelectAt(0);
    if (getConnectionId() == -1)
        tableSelected();
}

// Loads the columns of the selected table and proposes the table's name as the class name. An
// index outside the list, such as -1 for no selection, changes nothing.
void KelDBFormWizard::tableSelected()
{
    const long index = fDBTables.fSelectedAt;
    if (index < 0 || index >= fDBTables.length())
        return;
    fCanIncrement = true;
    // Both lists are emptied before the schema is asked, so a failed query leaves them empty
    // rather than showing the columns of the table selected before.
    fUsedColumnList.removeAll(false);
    fCurrentColumnList.removeAll(false);
    // This assignment has to come before getColumnList, which is given fClassName as the name of
    // the table to read.
    fClassName = fDBTables[index]->fName;
    KelDataSource* source = projectSource();
    KelDBSchemaMgr* schema = source ? source->getSchemaMgr() : nullptr;
    CArray<KelDBColumnInfo, KelDBColumnInfo&> columns;
    if (!schema || !schema->getColumnList(fClassName, columns))
        return;
    for (int i = 0; i < columns.GetSize(); ++i) {
        // A column whose type maps to no builder type is left out.
        const KelAtom type = schema->getTypeNameFromDBType(columns[i].fType);
        if (type != KEL_NIL_ATOM)
            fCurrentColumnList.add(new KelDBColumn(columns[i], type));
    }
}

// Accepts each drag without conditions and marks it as a move, in keeping with the lists, where a
// column leaves one when it enters the other.
bool KelDBFormWizard::isDragSource(KelDragDropData& dragData)
{
    KelCommandStack::dragFlag(dragData, kelDragMoveFlag, true);
    return true;
}

// Goes one page forward and works out which buttons the new page allows. The pages run from 0 to
// 3; on page 3 the number stays as it is.
void KelDBFormWizard::incrementWizard()
{
    // Leaving the first page needs a usable class name. A refused name returns before any state
    // changes, so the page and its buttons stay as they were.
    if (fWizardDeck == 0) {
        KelString message;
        if (!KelTypePropertyObject::isGoodClassName(fClassName, KelProjectElement::kelClassKind, message, true, true))
            return;
    }
    fCanDecrement = true;
    // Tested before the page number goes up, so this happens on leaving page 2 for page 3. With
    // five columns chosen and no row count set, fNumberOfRows becomes 5; a count other than 0 is
    // kept.
    if (fWizardDeck == 2 && fNumberOfRows == 0)
        fNumberOfRows = static_cast<unsigned short>(fUsedColumnList.length());
    if (fWizardDeck < 3)
        fWizardDeck = static_cast<unsigned short>(fWizardDeck + 1);
    // fWizardDeck is the new page from here on. The column page may not be left with no column
    // chosen; addToColumnList and addAllToColumnList open the way again.
    if (fWizardDeck == 1 && fUsedColumnList.length() == 0)
        fCanIncrement = false;
    // Page 3 is the last one. With form type 0 no form is made, so the geometry on page 3 is not
    // needed and page 2 can already finish.
    if (fWizardDeck == 3 || (fWizardDeck == 2 && fFormType == 0))
        fFinishDeck = 1;
}

// Goes one page back. The page returned to has been passed once already, so going forward is
// allowed again, while finishing is not.
void KelDBFormWizard::decrementWizard()
{
    fCanIncrement = true;
    fFinishDeck = 0;
    // The page number is unsigned: taking 1 from 0 would wrap to 65535, so the first page is left
    // alone.
    if (fWizardDeck > 0)
        fWizardDeck = static_cast<unsigned short>(fWizardDeck - 1);
    if (fWizardDeck == 0)
        fCanDecrement = false;
}

// Runs when the form type changes. On page 2, type 0 can finish at once, while another type takes
// finishing away until page 3 has been reached.
void KelDBFormWizard::layoutTypeChanged()
{
    fFinishDeck = (fWizardDeck == 2 && fFormType == 0) ? 1 : 0;
}

void KelDBFormWizard::addToColumnList()
{
    fCanIncrement = true;
    addSelectedToList(fCurrentColumnList, fUsedColumnList);
}

void KelDBFormWizard::addAllToColumnList()
{
    fCanIncrement = true;
    addAllToList(fCurrentColumnList, fUsedColumnList);
}

// Puts the selected column back among those on offer. Once the last chosen column is gone the page
// can no longer be left, the same rule incrementWizard applies on entering it.
void KelDBFormWizard::removeFromColumnList()
{
    addSelectedToList(fUsedColumnList, fCurrentColumnList);
    if (fUsedColumnList.length() == 0)
        fCanIncrement = false;
}

void KelDBFormWizard::removeAllFromColumnList()
{
    fCanIncrement = false;
    addAllToList(fUsedColumnList, fCurrentColumnList);
}

// Moves the selected column of one list to the end of the other. An index out of range moves
// nothing. It serves both directions: the callers swap the arguments and look after fCanIncrement.
void KelDBFormWizard::addSelectedToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to)
{
    const long index = from.fSelectedAt;
    if (index >= 0 && index < from.length()) {
        // The reference keeps hold of the column while it passes from one list to the other.
        KelRef<KelDBColumn> column = from[index];
        to.add(column);
        from.removeAt(index, 1, false);
    }
    // After a move this selects the column just added: a list of three that grew to four has row 3
    // selected. For an empty list the index is -1, which the range checks in these functions take
    // as no selection.
    to.singleSelectAt(to.length() - 1);
}

// The list views follow a list insertion by insertion and removal by
// removal, so the columns are moved one at a time without holding the
// lists' probes back: held back, the views would keep showing the rows
// they had.
void KelDBFormWizard::addAllToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to)
{
    // Going from the last column to the first while inserting at 0 keeps the order: from A, B, C
    // the target grows as C, then B C, then A B C, ahead of what it already held. Taking the last
    // entry each time also leaves the remaining indexes valid.
    for (long i = from.length() - 1; i >= 0; --i) {
        KelRef<KelDBColumn> column = from[i];
        to.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(static_cast<KelDBColumn*>(column))));
        from.removeAt(i, 1, false);
    }
    // These two fields are announced without being assigned, so that whoever watches the source
    // list hears that it has been emptied.
    from.fInsertedAt.fireProbes();
    from.fSelectedAt.fireProbes();
    to.fInsertedAt = -1;
    to.singleSelectAt(0);
}

// Takes a column out and puts it back at another place. The target index counts in the list after
// the removal: in A B C, moving 0 to 1 leaves B C and then gives B A C. Both indexes must be
// valid, which the two callers check first.
void KelDBFormWizard::moveColumn(long from, long to)
{
    // Between the removal and the insertion the list no longer holds the column; this reference
    // keeps it.
    KelRef<KelDBColumn> column = fUsedColumnList[from];
    fUsedColumnList.removeAt(from, 1, false);
    fUsedColumnList.insertDataAt(to, KelData(static_cast<const KelProbeObject*>(static_cast<KelDBColumn*>(column))));
}

// Swaps the selected column with the one above it and lets the selection follow: column 2 goes to
// place 1 and row 1 is selected, so repeated calls carry the same column upwards.
void KelDBFormWizard::moveUpInList()
{
    const long i = fUsedColumnList.fSelectedAt;
    if (i > 0 && i < fUsedColumnList.length())
        moveColumn(i, i - 1);
    fUsedColumnList.singleSelectAt(i - 1);
}

// The counterpart of moveUpInList: in a list of four, column 1 goes to place 2 and row 2 is
// selected. The last column has nothing below it and is not moved.
void KelDBFormWizard::moveDownInList()
{
    const long i = fUsedColumnList.fSelectedAt;
    if (i >= 0 && i < fUsedColumnList.length() - 1)
        moveColumn(i, i + 1);
    fUsedColumnList.singleSelectAt(i + 1);
}

// Builds the class from the wizard's choices and adds it to the project. Returns null when there
// is no project or the class cannot be created; skipped columns and a form that could not be made
// still give a class.
KelClassEl* KelDBFormWizard::generate()
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return nullptr;
    // The name may already belong to a type of the project, for instance when a second class is
    // made from the same table. The project then derives another name from it, and fClassName
    // takes that name before the class is created.
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    if (types && KelProjectElement::nameFound(*types, KelAtom(static_cast<const char*>(fClassName))))
        fClassName = KelString(project->getDefaultClassName(fClassName).str());
    KelClassEl* cls = KelProjectData::createNewClass(KelAtom(static_cast<const char*>(fClassName)), nullptr, false);
    if (!cls)
        return nullptr;
    // Set only once the class exists, so a failed creation does not mark the project as changed.
    KelFramework::fFileNeedsSaving = true;
    // The table name comes from the selected table and not from fClassName, which may have been
    // changed since and need not match the table any more.
    const long selected = fDBTables.fSelectedAt;
    if (selected >= 0 && selected < fDBTables.length())
        cls->setDBTableName(KelAtom(static_cast<const char*>(fDBTables[selected]->fName)));
    KelProjectData::addNewClassToProject(cls, false);

    // The fields are made in the order of fUsedColumnList, the one the user arranged with the move
    // functions.
    for (long i = 0; i < fUsedColumnList.length(); ++i) {
        KelDBColumn* column = fUsedColumnList[i];
        // The name is tried in the wizard's own field, together with fFieldError for the reason of
        // a refusal, since the dialog is given the wizard and nothing else. The column's fName
        // stays untouched and can still be reported if it is skipped.
        fFieldName = column->fName;
        // A cancelled rename skips the column: the name is not asked for
        // again and again.
        bool skipped = false;
        // Tests the name again after each accepted dialog, so a second bad name opens the dialog
        // once more. The loop ends with a good name or a refusal; a name good from the start opens
        // no dialog.
        while (!KelTypePropertyObject::isGoodClassName(fFieldName, KelProjectElement::kelFieldKind, fFieldError, false,
                                                       true)) {
            if (fFieldNameDialogFunc(*this) != 0) {
                skipped = true;
                break;
            }
        }
        if (skipped) {
            reportSkipped(column->fName);
            continue;
        }
        // getDefaultName has the last word on the field's name, so the field may be called
        // something other than what fFieldName holds.
        const KelAtom name = cls->getDefaultName(fFieldName, true);
        const KelAtom type(static_cast<const char*>(column->fType));
        auto* field = new KelFieldEl(type, name, cls, false);
        field->isNew(true);
        // A string's length only (the field is no array): the size a data
        // source gives another column is no count of characters.
        field->fieldLength(type == KelAtom("KelString") ? column->fLength : -1L);
        // Inserting at the current length appends, which keeps the fields in column order.
        cls->addElement(cls->fFields, field, cls->fFields.length());
        // Ties the field to its column by the name the database uses. A rename in the dialog
        // changes the field's name only, so the link to the column holds.
        field->setDBColumnName(column->fColumnName);
    }
    // Done last, when the class has all its fields for the view to show. Form type 0 ends with the
    // class alone.
    if (fFormType == 1)
        kelAddSimpleForm(*this, *cls);
    return cls;
}

// ==== the manager's run of it

void KelDBManager::invokeFormWizard()
{
    // Clears what the previous run left, even if one of the checks below then ends this one.
    fFormWizard.reset();
    KelProject* project = KelProjectData::getProject();
    KelDataSource* source = project ? static_cast<KelDataSource*>(project->fCurrentDataSource) : nullptr;
    if (!source)
        return;
    // The legacy setting belongs to KelDataSource as a whole and not to one source, so the
    // project's value is put in place before its source is initialised.
    KelDataSource::setIsLegacy(project->getIsLegacyDB());
    if (!source->initDataSrc(KelDataSource::InitType(0)))
        return;
    // Comes after the data source has been initialised, because init asks that source's schema
    // manager for the tables.
    fFormWizard.init();
    // Result 0 alone is not enough: fFinishDeck must also be 1, so a dialog accepted on an earlier
    // page generates nothing.
    if (fWizardDialogFunc(fFormWizard) == 0 && fFormWizard.fFinishDeck == 1)
        fFormWizard.generate();
}

// Function and field tables for the three types. The V lines give each entry's type and number,
// the E lines name the entries in the same order, and the H line of the second table holds the
// count, 11 functions and 18 fields for the wizard. A new entry needs its line in each group and a
// higher count.
KEL_FNOFT_H(KelDBColumn)
KEL_FNOFT_T(KelDBColumn)
KEL_FNOFT_ET(KelDBColumn)
KEL_FNOPT_H(KelDBColumn, KelObject, 0)
KEL_FNOPT_T(KelDBColumn)
KEL_FIOFT_H(KelDBColumn)
KEL_FIOFT_V(KelDBColumn, KelString, 0)
KEL_FIOFT_V(KelDBColumn, KelString, 1)
KEL_FIOFT_T(KelDBColumn)
KEL_FIOFT_E(KelDBColumn, fName)
KEL_FIOFT_E(KelDBColumn, fType)
KEL_FIOFT_ET(KelDBColumn)
KEL_FIOPT_H(KelDBColumn, KelObject, 2)
KEL_FIOPT_E(KelDBColumn, 0, 0)
KEL_FIOPT_E(KelDBColumn, 1, 0)
KEL_FIOPT_T(KelDBColumn)
KEL_CTC(KelDBColumn, 0, KEL_BUILDER)
KEL_CREATE(KelDBColumn)
KEL_GET_MO(KelDBColumn)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBColumn)

KEL_FNOFT_H(KelDBTable)
KEL_FNOFT_T(KelDBTable)
KEL_FNOFT_ET(KelDBTable)
KEL_FNOPT_H(KelDBTable, KelObject, 0)
KEL_FNOPT_T(KelDBTable)
KEL_FIOFT_H(KelDBTable)
KEL_FIOFT_V(KelDBTable, KelArray<KelDBColumn>, 0)
KEL_FIOFT_V(KelDBTable, KelString, 1)
KEL_FIOFT_T(KelDBTable)
KEL_FIOFT_E(KelDBTable, fColumns)
KEL_FIOFT_E(KelDBTable, fName)
KEL_FIOFT_ET(KelDBTable)
KEL_FIOPT_H(KelDBTable, KelObject, 2)
KEL_FIOPT_E(KelDBTable, 0, 0)
KEL_FIOPT_E(KelDBTable, 1, 0)
KEL_FIOPT_T(KelDBTable)
KEL_CTC(KelDBTable, 0, KEL_BUILDER)
KEL_CREATE(KelDBTable)
KEL_GET_MO(KelDBTable)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBTable)

KEL_FNOFT_H(KelDBFormWizard)
KEL_FNOFT_V(KelDBFormWizard, void, (), 0)
KEL_FNOFT_V(KelDBFormWizard, void, (), 1)
KEL_FNOFT_V(KelDBFormWizard, void, (), 2)
KEL_FNOFT_V(KelDBFormWizard, void, (), 3)
KEL_FNOFT_V(KelDBFormWizard, void, (), 4)
KEL_FNOFT_V(KelDBFormWizard, void, (), 5)
KEL_FNOFT_V(KelDBFormWizard, void, (), 6)
KEL_FNOFT_V(KelDBFormWizard, void, (), 7)
KEL_FNOFT_V(KelDBFormWizard, void, (), 8)
KEL_FNOFT_V(KelDBFormWizard, bool, (KelDragDropData&), 9)
KEL_FNOFT_V(KelDBFormWizard, void, (), 10)
KEL_FNOFT_T(KelDBFormWizard)
KEL_FNOFT_E(KelDBFormWizard, incrementWizard, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, decrementWizard, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, addToColumnList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, addAllToColumnList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, removeFromColumnList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, removeAllFromColumnList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, moveUpInList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, moveDownInList, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, tableSelected, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, isDragSource, kelAdapter)
KEL_FNOFT_E(KelDBFormWizard, layoutTypeChanged, kelAdapter)
KEL_FNOFT_ET(KelDBFormWizard)
KEL_FNOPT_H(KelDBFormWizard, KelObject, 11)
KEL_FNOPT_E(KelDBFormWizard, 0)
KEL_FNOPT_E(KelDBFormWizard, 1)
KEL_FNOPT_E(KelDBFormWizard, 2)
KEL_FNOPT_E(KelDBFormWizard, 3)
KEL_FNOPT_E(KelDBFormWizard, 4)
KEL_FNOPT_E(KelDBFormWizard, 5)
KEL_FNOPT_E(KelDBFormWizard, 6)
KEL_FNOPT_E(KelDBFormWizard, 7)
KEL_FNOPT_E(KelDBFormWizard, 8)
KEL_FNOPT_E(KelDBFormWizard, 9)
KEL_FNOPT_E(KelDBFormWizard, 10)
KEL_FNOPT_T(KelDBFormWizard)
KEL_FIOFT_H(KelDBFormWizard)
KEL_FIOFT_V(KelDBFormWizard, KelArray<KelDBTable>, 0)
KEL_FIOFT_V(KelDBFormWizard, KelArray<KelDBColumn>, 1)
KEL_FIOFT_V(KelDBFormWizard, KelArray<KelDBColumn>, 2)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 3)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 4)
KEL_FIOFT_V(KelDBFormWizard, KelBitmap, 5)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 6)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 7)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 8)
KEL_FIOFT_V(KelDBFormWizard, KelNum<bool>, 9)
KEL_FIOFT_V(KelDBFormWizard, KelNum<bool>, 10)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 11)
KEL_FIOFT_V(KelDBFormWizard, KelString, 12)
KEL_FIOFT_V(KelDBFormWizard, KelNum<unsigned short>, 13)
KEL_FIOFT_V(KelDBFormWizard, KelNum<bool>, 14)
KEL_FIOFT_V(KelDBFormWizard, KelString, 15)
KEL_FIOFT_V(KelDBFormWizard, KelString, 16)
KEL_FIOFT_V(KelDBFormWizard, KelNum<bool>, 17)
KEL_FIOFT_T(KelDBFormWizard)
KEL_FIOFT_E(KelDBFormWizard, fDBTables)
KEL_FIOFT_E(KelDBFormWizard, fCurrentColumnList)
KEL_FIOFT_E(KelDBFormWizard, fUsedColumnList)
KEL_FIOFT_E(KelDBFormWizard, fFinishDeck)
KEL_FIOFT_E(KelDBFormWizard, fWizardDeck)
KEL_FIOFT_E(KelDBFormWizard, fBitmap)
KEL_FIOFT_E(KelDBFormWizard, fFormType)
KEL_FIOFT_E(KelDBFormWizard, fLayoutType)
KEL_FIOFT_E(KelDBFormWizard, fLabelOrientation)
KEL_FIOFT_E(KelDBFormWizard, fCanDecrement)
KEL_FIOFT_E(KelDBFormWizard, fCanIncrement)
KEL_FIOFT_E(KelDBFormWizard, fPixelWidth)
KEL_FIOFT_E(KelDBFormWizard, fClassName)
KEL_FIOFT_E(KelDBFormWizard, fNumberOfRows)
KEL_FIOFT_E(KelDBFormWizard, fRowFirst)
KEL_FIOFT_E(KelDBFormWizard, fFieldName)
KEL_FIOFT_E(KelDBFormWizard, fFieldError)
KEL_FIOFT_E(KelDBFormWizard, fMasterDisable)
KEL_FIOFT_ET(KelDBFormWizard)
KEL_FIOPT_H(KelDBFormWizard, KelObject, 18)
KEL_FIOPT_E(KelDBFormWizard, 0, 0)
KEL_FIOPT_E(KelDBFormWizard, 1, 0)
KEL_FIOPT_E(KelDBFormWizard, 2, 0)
KEL_FIOPT_E(KelDBFormWizard, 3, 0)
KEL_FIOPT_E(KelDBFormWizard, 4, 0)
KEL_FIOPT_E(KelDBFormWizard, 5, 0)
KEL_FIOPT_E(KelDBFormWizard, 6, 0)
KEL_FIOPT_E(KelDBFormWizard, 7, 0)
KEL_FIOPT_E(KelDBFormWizard, 8, 0)
KEL_FIOPT_E(KelDBFormWizard, 9, 0)
KEL_FIOPT_E(KelDBFormWizard, 10, 0)
KEL_FIOPT_E(KelDBFormWizard, 11, 0)
KEL_FIOPT_E(KelDBFormWizard, 12, 0)
KEL_FIOPT_E(KelDBFormWizard, 13, 0)
KEL_FIOPT_E(KelDBFormWizard, 14, 0)
KEL_FIOPT_E(KelDBFormWizard, 15, 0)
KEL_FIOPT_E(KelDBFormWizard, 16, 0)
KEL_FIOPT_E(KelDBFormWizard, 17, 0)
KEL_FIOPT_T(KelDBFormWizard)
KEL_CTC(KelDBFormWizard, 0, KEL_BUILDER)
KEL_CREATE(KelDBFormWizard)
KEL_GET_MO(KelDBFormWizard)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBFormWizard)
