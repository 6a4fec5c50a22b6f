#include "database/dbman.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "database/dbform.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/propobj.hpp"

#include <datasource.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <schemamr.hpp>

#include <platform/afx_coll.hpp>

namespace {

int openFieldNameDialog(KelDBFormWizard& wizard)
{
    KelDialogArg arg(KelAtom("Change Field Name"));
    return static_cast<int>(wizard.createDialogWait(arg));
}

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

KelDBFormWizard::KelDBFormWizard() { }

KelDBFormWizard::KelDBFormWizard(const KelDBFormWizard& other)
    : KelObject(other), fDBTables(other.fDBTables), fCurrentColumnList(other.fCurrentColumnList),
      fUsedColumnList(other.fUsedColumnList), fFinishDeck(other.fFinishDeck), fWizardDeck(other.fWizardDeck),
      fFormType(other.fFormType), fLayoutType(other.fLayoutType), fLabelOrientation(other.fLabelOrientation),
      fClassName(other.fClassName), fNumberOfRows(other.fNumberOfRows), fRowFirst(other.fRowFirst)
{
}

KelDBFormWizard::~KelDBFormWizard() = default;

KelDBFormWizard& KelDBFormWizard::operator=(const KelDBFormWizard& other)
{
    KelObject::operator=(other);
    fDBTables = other.fDBTables;
    fCurrentColumnList = other.fCurrentColumnList;
    fUsedColumnList = other.fUsedColumnList;
    fFinishDeck = other.fFinishDeck;
    fWizardDeck = other.fWizardDeck;
    fFormType = other.fFormType;
    fLayoutType = other.fLayoutType;
    fLabelOrientation = other.fLabelOrientation;
    fClassName = other.fClassName;
    fNumberOfRows = other.fNumberOfRows;
    fRowFirst = other.fRowFirst;
    return *this;
}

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
    // The connection group would run tableSelected on the selection.
    if (fDBTables.length() > 0) {
        fDBTables.singleSelectAt(0);
        tableSelected();
    }
}

void KelDBFormWizard::tableSelected()
{
    const long index = fDBTables.fSelectedAt;
    if (index < 0 || index >= fDBTables.length())
        return;
    fCanIncrement = true;
    fUsedColumnList.removeAll(false);
    fCurrentColumnList.removeAll(false);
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

void KelDBFormWizard::incrementWizard()
{
    if (fWizardDeck == 0) {
        KelString message;
        if (!KelTypePropertyObject::isGoodClassName(fClassName, KelProjectElement::kelClassKind, message, true, true))
            return;
    }
    fCanDecrement = true;
    if (fWizardDeck == 2 && fNumberOfRows == 0)
        fNumberOfRows = static_cast<unsigned short>(fUsedColumnList.length());
    if (fWizardDeck < 3)
        fWizardDeck = static_cast<unsigned short>(fWizardDeck + 1);
    if (fWizardDeck == 1 && fUsedColumnList.length() == 0)
        fCanIncrement = false;
    if (fWizardDeck == 3 || (fWizardDeck == 2 && fFormType == 0))
        fFinishDeck = 1;
}

void KelDBFormWizard::decrementWizard()
{
    fCanIncrement = true;
    fFinishDeck = 0;
    if (fWizardDeck > 0)
        fWizardDeck = static_cast<unsigned short>(fWizardDeck - 1);
    if (fWizardDeck == 0)
        fCanDecrement = false;
}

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

void KelDBFormWizard::addSelectedToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to)
{
    const long index = from.fSelectedAt;
    if (index >= 0 && index < from.length()) {
        KelRef<KelDBColumn> column = from[index];
        to.add(column);
        from.removeAt(index, 1, false);
    }
    to.singleSelectAt(to.length() - 1);
}

void KelDBFormWizard::addAllToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to)
{
    {
        KelProbeCompressor fromCompressor(from, kelScopeDeep, true);
        KelProbeCompressor toCompressor(to, kelScopeDeep, true);
        for (long i = from.length() - 1; i >= 0; --i) {
            KelRef<KelDBColumn> column = from[i];
            to.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(static_cast<KelDBColumn*>(column))));
            from.removeAt(i, 1, false);
        }
    }
    from.fInsertedAt.fireProbes();
    from.fSelectedAt.fireProbes();
    to.fInsertedAt = -1;
    to.singleSelectAt(0);
}

void KelDBFormWizard::moveUpInList()
{
    const long i = fUsedColumnList.fSelectedAt;
    {
        KelProbeCompressor compressor(fUsedColumnList, kelScopeDeep, true);
        if (i > 0 && i < fUsedColumnList.length()) {
            KelRef<KelDBColumn> column = fUsedColumnList[i];
            fUsedColumnList.removeAt(i, 1, false);
            fUsedColumnList.insertDataAt(i - 1, KelData(static_cast<const KelProbeObject*>(static_cast<KelDBColumn*>(column))));
        }
    }
    fUsedColumnList.singleSelectAt(i - 1);
}

void KelDBFormWizard::moveDownInList()
{
    const long i = fUsedColumnList.fSelectedAt;
    {
        KelProbeCompressor compressor(fUsedColumnList, kelScopeDeep, true);
        if (i >= 0 && i < fUsedColumnList.length() - 1) {
            KelRef<KelDBColumn> column = fUsedColumnList[i];
            fUsedColumnList.removeAt(i, 1, false);
            fUsedColumnList.insertDataAt(i + 1, KelData(static_cast<const KelProbeObject*>(static_cast<KelDBColumn*>(column))));
        }
    }
    fUsedColumnList.singleSelectAt(i + 1);
}

KelClassEl* KelDBFormWizard::generate()
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return nullptr;
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    if (types && KelProjectElement::nameFound(*types, KelAtom(static_cast<const char*>(fClassName))))
        fClassName = KelString(project->getDefaultClassName(fClassName).str());
    KelClassEl* cls = KelProjectData::createNewClass(KelAtom(static_cast<const char*>(fClassName)), nullptr, false);
    if (!cls)
        return nullptr;
    KelFramework::fFileNeedsSaving = true;
    const long selected = fDBTables.fSelectedAt;
    if (selected >= 0 && selected < fDBTables.length())
        cls->setDBTableName(KelAtom(static_cast<const char*>(fDBTables[selected]->fName)));
    KelProjectData::addNewClassToProject(cls, false);

    for (long i = 0; i < fUsedColumnList.length(); ++i) {
        KelDBColumn* column = fUsedColumnList[i];
        fFieldName = column->fName;
        // A cancelled rename skips the column: the name is not asked for
        // again and again.
        bool skipped = false;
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
        const KelAtom name = cls->getDefaultName(fFieldName, true);
        auto* field = new KelFieldEl(KelAtom(static_cast<const char*>(column->fType)), name, cls, false);
        field->isNew(true);
        field->fieldLength(column->fLength);
        cls->addElement(cls->fFields, field, cls->fFields.length());
        field->setDBColumnName(column->fColumnName);
    }
    if (fFormType == 1)
        kelAddSimpleForm(*this, *cls);
    return cls;
}

// ==== the manager's run of it

void KelDBManager::invokeFormWizard()
{
    fFormWizard.reset();
    KelProject* project = KelProjectData::getProject();
    KelDataSource* source = project ? static_cast<KelDataSource*>(project->fCurrentDataSource) : nullptr;
    if (!source)
        return;
    KelDataSource::setIsLegacy(project->getIsLegacyDB());
    if (!source->initDataSrc(KelDataSource::InitType(0)))
        return;
    fFormWizard.init();
    if (fWizardDialogFunc(fFormWizard) == 0 && fFormWizard.fFinishDeck == 1)
        fFormWizard.generate();
}

KEL_GLUE_WITHOUT_MEMBERS(KelDBColumn, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBColumn)
KEL_GLUE_WITHOUT_MEMBERS(KelDBTable, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBTable)
KEL_GLUE_WITHOUT_MEMBERS(KelDBFormWizard, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBFormWizard)
