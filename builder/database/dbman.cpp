/*
 * Looks after the project's data source and the mapping from database types to builder types.
 * selectDBSource lets the user pick or clear the source, stores its properties in the project's
 * info table and points the project's database listener at the new schema manager. initTypeList
 * builds one row per database type with a preselected builder type, and getTypeListTable turns the
 * rows into a table that initTypeList accepts again as its saved argument. The dialogs are opened
 * through replaceable function slots.
 */
#include "database/dbman.hpp"

#include "codegen/gentool.hpp"
#include "database/dblisten.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/projview.hpp"
#include "wizards/projwiz.hpp"

#include <datasource.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <schemamr.hpp>
#include <table.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The builder's own messages of the database desk.
constexpr unsigned int kNotADataSource = 11601;
constexpr unsigned int kNotADataSourceTitle = 11602;

// The types tab's pictures for a project with and without a database.
constexpr int kWithDatabaseImage = 11;
constexpr int kWithoutDatabaseImage = 61;

// The builder type a database type gets when neither the saved table nor the schema manager names
// one.
const char* const kDefaultType = "KelNum<long>";

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// Modal over the framework's dialog when there is a main frame, otherwise without a parent.
// selectDBSource goes on only with a result of 0.
int openSourceDialog(KelProjectWizard& wizard)
{
    KelDialogArg arg(KelAtom("SetDataSource View"));
    KelFramework* frame = KelFramework::fMainFrame;
    arg.fParentDialog = frame ? frame->getFrameworkDialog() : nullptr;
    return static_cast<int>(wizard.createDialogWait(arg));
}

// Does nothing while the types view does not exist.
void setTypesImage(int image)
{
    if (KelProjectView* types = KelProjectData::getTypesView())
        types->fType = image;
}

// A new data source of the class the table names; null, with the reason
// shown, when the name is missing or no data source class.
KelDataSource* makeDataSource(KelTable& props)
{
    // A table without a "Class Name" entry gives the nil atom, which skips the lookup and ends in
    // the message below.
    const KelAtom className = KelAtom(props.getOrDefault(KelAtom("Class Name"), KelData(KelAtom())));
    KelMetaObject* meta = className != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(className, true) : nullptr;
    KelDataSource* source = nullptr;
    // The class is checked by its meta-object before an object is made. The cast then checks the
    // object itself, and one that turns out to be no data source is deleted here, as nobody else
    // holds it.
    if (meta && meta->isA(KelAtom("KelDataSource"))) {
        KelProbeObject* made = KelMetaObject::createFromName(className, nullptr);
        source = dynamic_cast<KelDataSource*>(made);
        if (!source)
            delete made;
    }
    if (!source) {
        KelString message;
        message.formatKpjMessage(kNotADataSource, className != KEL_NIL_ATOM ? className.str() : "");
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, message,
                    messageText(kNotADataSourceTitle), 0);
    }
    return source;
}

// The project's listener follows the project's source.
void reattachListener(KelProject& project)
{
    // The project may have no listener or one of another class; either way there is nothing to
    // attach.
    auto* listener = dynamic_cast<KelDBListener*>(static_cast<KelProjectListener*>(project.fDBListener));
    if (!listener)
        return;
    KelDataSource* source = project.fCurrentDataSource;
    // Reads the project's current source, so callers must change fCurrentDataSource first. With no
    // source the listener is detached.
    listener->attachSchemaMgr(source ? source->getSchemaMgr() : nullptr);
}

int openWizardDialog(KelDBFormWizard& wizard)
{
    KelDialogArg arg(KelAtom("Wizard View"));
    KelFramework* frame = KelFramework::fMainFrame;
    arg.fParentDialog = frame ? frame->getFrameworkDialog() : nullptr;
    return static_cast<int>(wizard.createDialogWait(arg));
}

} // namespace

// Both dialogs are called through slots, so another function can stand in for them. constinit has
// them filled before any dynamic initializer runs.
constinit KelHookSlot<int (*)(KelProjectWizard&)> KelDBManager::fSourceDialogFunc { &openSourceDialog };
constinit KelHookSlot<int (*)(KelDBFormWizard&)> KelDBManager::fWizardDialogFunc { &openWizardDialog };

// ==== one row of the type resolution

KelDBTypeInfo::KelDBTypeInfo(const KelString& type, KelRef<KelBaseArray>& choices) : fDBType(type), fKelTypes(choices)
{
}

KelDBTypeInfo::KelDBTypeInfo(const KelDBTypeInfo& other)
    : KelObject(other), fDBType(other.fDBType), fKelTypes(other.fKelTypes)
{
}

KelDBTypeInfo::~KelDBTypeInfo() = default;

KelDBTypeInfo& KelDBTypeInfo::operator=(const KelDBTypeInfo& other)
{
    KelObject::operator=(other);
    fDBType = other.fDBType;
    fKelTypes = other.fKelTypes;
    return *this;
}

// The builder type selected in this row, or the nil atom when the selection lies outside the
// choices.
KelAtom KelDBTypeInfo::chosenType()
{
    const long index = fKelTypes.fSelectedAt;
    if (index < 0 || index >= fKelTypes.length())
        return KelAtom();
    return KelAtom(KelString(fKelTypes.elementAt(index)));
}

// ==== the manager

KelDBManager::KelDBManager(const KelDBManager& other)
    : KelObject(other), fFormWizard(other.fFormWizard), fEnableDatabase(other.fEnableDatabase)
{
}

KelDBManager::~KelDBManager() = default;

KelDBManager& KelDBManager::operator=(const KelDBManager& other)
{
    KelObject::operator=(other);
    fFormWizard = other.fFormWizard;
    fEnableDatabase = other.fEnableDatabase;
    return *this;
}

void KelDBManager::generateSchema()
{
    KelGenerateTool tool;
    tool.generateDatabaseOnly();
}

// Lets the user choose or clear the project's data source. A cancelled dialog changes nothing;
// clearing removes the stored entry and the source together; a new source is created from the
// chosen one's properties and takes the place of the old.
void KelDBManager::selectDBSource()
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    KelProjectWizard wizard;
    wizard.fDatabase = true;
    wizard.fDBDrivers.fIsLegacy = project->getIsLegacyDB();
    // The dialog starts from the source the project has now, if there is one.
    if (KelDataSource* current = project->fCurrentDataSource)
        wizard.fDBDrivers.fCurrentDataSource = current;
    if (fSourceDialogFunc(wizard) != 0)
        return;
    KelFramework::fFileNeedsSaving = true;
    KelTable* info = project->getProjectInfoTable();

    if (wizard.fClearDatabase) {
        if (info)
            info->del(KelAtom("Database"));
        // The source is emptied before reattachListener runs, since that reads it to decide on
        // detaching. In the other order the listener would keep the old schema manager.
        project->fCurrentDataSource = nullptr;
        project->dataSourceChanged();
        reattachListener(*project);
        setTypesImage(kWithoutDatabaseImage);
        return;
    }
    KelDataSource* chosen = wizard.fDBDrivers.fCurrentDataSource;
    if (!wizard.fDatabase || !chosen || !chosen->validateDataSource())
        return;
    // The class is checked before anything is stored: a name that makes no
    // data source leaves the project with the source it had.
    KelTable* props = &chosen->getProperties();
    // The project gets a fresh object made from the class name in the properties, not the one the
    // dialog worked on.
    KelRef<KelDataSource> made = makeDataSource(*props);
    if (!made) {
        // Each way out from here on settles the table in props: it is deleted when no source could
        // be made or the project has no info table, and otherwise goes into that table under
        // "Database".
        delete props;
        return;
    }
    setTypesImage(kWithDatabaseImage);
    if (info)
        info->set(KelAtom("Database"), KelData(props));
    else
        delete props;
    project->fCurrentDataSource = static_cast<KelDataSource*>(made);
    const bool legacy = wizard.fDBDrivers.fIsLegacy;
    // The legacy setting is kept in two places, for the data source class as a whole and in the
    // project, which hands it back before each later initialisation. Both have to change together.
    KelDataSource::setIsLegacy(legacy);
    project->fIsLegacy = legacy;
    // The new source is configured from the entry as the info table now holds it, before
    // dataSourceChanged tells the project about it.
    if (KelTable* stored = info ? static_cast<KelTable*>(info->get(KelAtom("Database"))) : nullptr)
        made->setProperties(*stored);
    project->dataSourceChanged();
    reattachListener(*project);
}

// Appends a row for each database type of the project's source. A saved table decides the
// preselected builder type; without one the schema manager is asked. With no source, or one that
// fails to initialise, no row is added.
void KelDBManager::initTypeList(KelTable* saved)
{
    KelProject* project = KelProjectData::getProject();
    KelDataSource* source = project ? static_cast<KelDataSource*>(project->fCurrentDataSource) : nullptr;
    if (!source)
        return;
    KelDataSource::setIsLegacy(project->getIsLegacyDB());
    if (!source->initDataSrc(KelDataSource::InitType(0)))
        return;

    std::vector<std::string> names;
    if (KelArray<KelProjectElement>* primitives = KelProjectData::getSysPrimTypes()) {
        for (long i = 0; i < primitives->length(); ++i) {
            if (KelProjectElement* type = KelProjectElement::elementAt(*primitives, i))
                names.push_back(type->elementName().str() ? type->elementName().str() : "");
        }
    }
    // The order matters beyond display: the choices are filled from names in this order, so a
    // position in names is also the position in the choices.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    auto* list = new KelPrimitiveArray<KelString>;
    for (const std::string& name : names)
        list->add(KelString(name.c_str()));
    // One array of choices is built and handed to all the rows.
    KelRef<KelBaseArray> choices(list);

    KelPrimitiveArray<KelString> types;
    source->getAllDBTypes(types);
    KelDBSchemaMgr* schema = source->getSchemaMgr();
    for (long i = 0; i < types.length(); ++i) {
        const KelString type(types[i]);
        KelAtom chosen;
        if (saved)
            chosen = KelAtom(saved->getOrDefault(KelAtom(static_cast<const char*>(type)), KelData(KelAtom(kDefaultType))));
        else if (schema)
            chosen = schema->getSystemTypeFromDBType(KelAtom(static_cast<const char*>(type)));
        // Covers a missing schema manager as well as one that knows no match, so the name compared
        // below is not nil.
        if (chosen == KEL_NIL_ATOM)
            chosen = KelAtom(kDefaultType);
        auto* row = new KelDBTypeInfo(type, choices);
        const std::string wanted = chosen.str();
        const auto found = std::find(names.begin(), names.end(), wanted);
        // With the names KelNum<int>, KelNum<long> and KelString, a wanted KelNum<long> selects
        // row 1. A type not among the names selects row 0, so the row still starts with a choice.
        row->fKelTypes.singleSelectAt(found == names.end() ? 0 : static_cast<long>(found - names.begin()));
        fTypeInfoList.add(row);
    }
}

// Maps each database type to the builder type chosen for it, in a new table passed to the caller.
// No rows gives null rather than an empty table, which initTypeList would take as nothing saved.
KelTable* KelDBManager::getTypeListTable()
{
    if (fTypeInfoList.length() == 0)
        return nullptr;
    auto* table = new KelTable;
    for (long i = 0; i < fTypeInfoList.length(); ++i) {
        KelDBTypeInfo* row = fTypeInfoList[i];
        if (row)
            table->set(row->fDBType.getValue(), KelData(row->chosenType()));
    }
    return table;
}

// Function and field tables of the manager and its rows. The numbers in the V lines follow the
// order of the E lines, and the counts, 3 functions and 4 fields for the manager, have to grow
// with them.
KEL_FNOFT_H(KelDBManager)
KEL_FNOFT_V(KelDBManager, void, (), 0)
KEL_FNOFT_V(KelDBManager, void, (), 1)
KEL_FNOFT_V(KelDBManager, void, (), 2)
KEL_FNOFT_T(KelDBManager)
KEL_FNOFT_E(KelDBManager, generateSchema, kelAdapter)
KEL_FNOFT_E(KelDBManager, invokeFormWizard, kelAdapter)
KEL_FNOFT_E(KelDBManager, selectDBSource, kelAdapter)
KEL_FNOFT_ET(KelDBManager)
KEL_FNOPT_H(KelDBManager, KelObject, 3)
KEL_FNOPT_E(KelDBManager, 0)
KEL_FNOPT_E(KelDBManager, 1)
KEL_FNOPT_E(KelDBManager, 2)
KEL_FNOPT_T(KelDBManager)
KEL_FIOFT_H(KelDBManager)
KEL_FIOFT_V(KelDBManager, KelDBFormWizard, 0)
KEL_FIOFT_V(KelDBManager, KelNum<bool>, 1)
KEL_FIOFT_V(KelDBManager, KelArray<KelDBTypeInfo>, 2)
KEL_FIOFT_V(KelDBManager, KelNum<bool>, 3)
KEL_FIOFT_T(KelDBManager)
KEL_FIOFT_E(KelDBManager, fFormWizard)
KEL_FIOFT_E(KelDBManager, fDataSourceValid)
KEL_FIOFT_E(KelDBManager, fTypeInfoList)
KEL_FIOFT_E(KelDBManager, fEnableDatabase)
KEL_FIOFT_ET(KelDBManager)
KEL_FIOPT_H(KelDBManager, KelObject, 4)
KEL_FIOPT_E(KelDBManager, 0, 0)
KEL_FIOPT_E(KelDBManager, 1, 0)
KEL_FIOPT_E(KelDBManager, 2, 0)
KEL_FIOPT_E(KelDBManager, 3, 0)
KEL_FIOPT_T(KelDBManager)
KEL_CTC(KelDBManager, 0, KEL_BUILDER)
KEL_CREATE(KelDBManager)
KEL_GET_MO(KelDBManager)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBManager)

KEL_FNOFT_H(KelDBTypeInfo)
KEL_FNOFT_T(KelDBTypeInfo)
KEL_FNOFT_ET(KelDBTypeInfo)
KEL_FNOPT_H(KelDBTypeInfo, KelObject, 0)
KEL_FNOPT_T(KelDBTypeInfo)
KEL_FIOFT_H(KelDBTypeInfo)
KEL_FIOFT_V(KelDBTypeInfo, KelAtomString, 0)
KEL_FIOFT_V(KelDBTypeInfo, KelArraySurrogate, 1)
KEL_FIOFT_T(KelDBTypeInfo)
KEL_FIOFT_E(KelDBTypeInfo, fDBType)
KEL_FIOFT_E(KelDBTypeInfo, fKelTypes)
KEL_FIOFT_ET(KelDBTypeInfo)
KEL_FIOPT_H(KelDBTypeInfo, KelObject, 2)
KEL_FIOPT_E(KelDBTypeInfo, 0, 0)
KEL_FIOPT_E(KelDBTypeInfo, 1, 0)
KEL_FIOPT_T(KelDBTypeInfo)
KEL_CTC(KelDBTypeInfo, 0, KEL_BUILDER)
KEL_CREATE(KelDBTypeInfo)
KEL_GET_MO(KelDBTypeInfo)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBTypeInfo)
