// The database desk: choosing and clearing the project's data source, with
// a class name that makes no data source refused, and the type resolution
// of a legacy database read from a saved table or the schema manager.
#include "database/dbman.hpp"

#include "database/dblisten.hpp"
#include "database/dbresolve.hpp"
#include "database/tests/sqlitesource.hpp"
#include "wizards/projwiz.hpp"
#include "tests/fixtures/classproject.hpp"

#include <arglist.hpp>
#include <datasource.hpp>
#include <filepath.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <schemamr.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;
using dbtesting::sqliteSource;

namespace {

// An atom without text gives an empty string, as std::string cannot be built from a null pointer.
std::string str(const KelAtom& value)
{
    return value.str() ? value.str() : "";
}

// Maps the database's type names as the test says; nil for the others.
class MappingSchemaMgr : public KelDBSchemaMgr {
public:
    KelAtom getSystemTypeFromDBType(const KelAtom& type) override
    {
        // A type missing from the map gives an empty atom, which is how a test says that the
        // database type has no counterpart.
        auto found = fMap.find(str(type));
        return found == fMap.end() ? KelAtom() : KelAtom(found->second.c_str());
    }
    std::map<std::string, std::string> fMap;
};

// A data source that validates and names the class the test gives it.
class StandInSource : public KelDataSource {
public:
    bool validateDataSource() override { return true; }
    // The start succeeds or fails as fStarts says, whatever kind of start is asked for.
    bool initDataSrc(InitType) override { return fStarts; }
    // The manager is a member, so the pointer is good only as long as this source lives.
    KelDBSchemaMgr* getSchemaMgr() override { return &fSchema; }
    void getAllDBTypes(KelPrimitiveArray<KelString>& into) override
    {
        // The order matters: the type resolution test expects its rows as VARCHAR, INTEGER, BLOB.
        for (const char* type : { "VARCHAR", "INTEGER", "BLOB" })
            into.add(KelString(type));
    }
    KelTable& getProperties() override
    {
        auto* table = new KelTable;
        // With a null fClassName the entry is left out altogether, which is the "no class at all"
        // case.
        if (fClassName)
            table->set(KelAtom("Class Name"), KelData(KelAtom(fClassName)));
        return *table;
    }
    const char* fClassName { nullptr };
    bool fStarts { true };
    MappingSchemaMgr fSchema;
};

// The dialog hook is a plain function pointer and cannot carry captures. The tests put a capturing
// lambda here, and scriptedSourceDialog, installed as the hook, forwards to it.
std::function<int(KelProjectWizard&)> gDialog;

int scriptedSourceDialog(KelProjectWizard& wizard)
{
    // The script's return value is the dialog's result: in these tests 0 accepts and 2 cancels.
    // Calling it while gDialog is empty would throw std::bad_function_call.
    return gDialog(wizard);
}

KelDialogReason acceptDependencies(KelProjectElement&)
{
    return kelOKCallback;
}

class DBManager : public ClassProject {
protected:
    DBManager() : ClassProject(&acceptDependencies)
    {
        // Both dialog hooks outlive a test, so their values are kept here and put back by the
        // destructor. Only the source dialog is replaced for the whole fixture; the type dialog is
        // set by the test that needs it.
        fSavedDialog = KelDBManager::fSourceDialogFunc.get();
        fSavedTypeDialog = kelTypeResolutionDialogFunc.get();
        KelDBManager::fSourceDialogFunc = &scriptedSourceDialog;
        project().takeTables(new KelTable, new KelTable, new KelTable);
    }
    ~DBManager() override
    {
        KelDBManager::fSourceDialogFunc = fSavedDialog;
        kelTypeResolutionDialogFunc = fSavedTypeDialog;
        project().fCurrentDataSource = nullptr;
        // The last script captured locals of the test by reference; dropping it keeps a later call
        // from reaching them.
        gDialog = nullptr;
    }

    // Checked here and not in the constructor, where gtest's ASSERT macros cannot be used. A
    // failure keeps the test body from running, which matters because desk() dereferences the same
    // cast unchecked.
    void SetUp() override { ASSERT_TRUE(dynamic_cast<KelDBManager*>(static_cast<KelObject*>(project().fDBManager))); }
    KelTable& info() { return *project().getProjectInfoTable(); }
    // The project's own desk, which the database commands reach.
    KelDBManager& desk() { return *dynamic_cast<KelDBManager*>(static_cast<KelObject*>(project().fDBManager)); }

private:
    int (*fSavedDialog)(KelProjectWizard&) = nullptr;
    int (*fSavedTypeDialog)(KelDBManager&) = nullptr;
};

} // namespace

// Chosen in the dialog, the SQLite source's own table is stored under
// "Database" and the project's source made from its class; cancelled,
// refused or cleared, as each says.
TEST_F(DBManager, TheChosenSourceIsStoredAndMadeFromItsClassOrCleared)
{
    KelRef<KelDataSource> sqlite = sqliteSource(fScope.path("shop.db"));
    if (!sqlite)
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";

    KelDBManager& manager = desk();
    // The script reads this handle by reference, so the cases below change what the dialog offers
    // by assigning to it.
    KelRef<KelDataSource> offered = sqlite;
    // Stands in for a user who picks the source, ticks the legacy option and presses OK.
    gDialog = [&](KelProjectWizard& wizard) {
        wizard.fDBDrivers.fCurrentDataSource = static_cast<KelDataSource*>(offered);
        wizard.fDBDrivers.fIsLegacy = true;
        return 0;
    };
    manager.selectDBSource();
    ASSERT_TRUE(info().entryExists(KelAtom("Database")));
    // The pointer is kept so that the cases below can tell an untouched table from an equal one
    // put in its place.
    auto* stored = static_cast<KelTable*>(info().get(KelAtom("Database")));
    EXPECT_EQ(str(KelAtom(stored->get(KelAtom("Class Name")))), "KelODBCDataSource");
    KelDataSource* made = project().fCurrentDataSource;
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, static_cast<KelDataSource*>(sqlite)) << "a new source of the stored class";
    EXPECT_TRUE(made->isA(KelAtom("KelODBCDataSource")));
    // The new source is a different object but carries the chosen one's name, so the stored
    // settings reached it.
    EXPECT_EQ(std::string(static_cast<const char*>(made->fName)), std::string(static_cast<const char*>(sqlite->fName)));
    EXPECT_TRUE(static_cast<bool>(manager.fDataSourceValid));
    EXPECT_TRUE(project().getIsLegacyDB());
    auto* listener = dynamic_cast<KelDBListener*>(static_cast<KelProjectListener*>(project().fDBListener));
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->schemaMgr(), made->getSchemaMgr()) << "the listener follows the source";

    // Neither a cancel nor a class that is no data source changes it.
    struct Case {
        const char* what;
        int reason;
        const char* className;
        size_t messages;
    };
    // The cancelled case offers KelObject too, the class refused in the next one, and expects no
    // message: after a cancel the offered class is not looked at.
    const Case cases[] = {
        { "cancelled", 2, "KelObject", 0 },
        { "a class that is no data source", 0, "KelObject", 1 },
        { "no class at all", 0, nullptr, 1 },
        { "an unknown class", 0, "NoSuchSource", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes are counted per case, so those of the case before are dropped first.
        twResetMessageBoxes();
        KelRef<StandInSource> standIn = new StandInSource;
        standIn->fClassName = c.className;
        offered = static_cast<KelDataSource*>(static_cast<StandInSource*>(standIn));
        gDialog = [&](KelProjectWizard& wizard) {
            wizard.fDBDrivers.fCurrentDataSource = static_cast<KelDataSource*>(offered);
            return c.reason;
        };
        manager.selectDBSource();
        // Compared by pointer: a refused choice must leave the very same source and table, not
        // rebuild equal ones.
        EXPECT_EQ(static_cast<KelDataSource*>(project().fCurrentDataSource), made);
        EXPECT_EQ(static_cast<KelTable*>(info().get(KelAtom("Database"))), stored);
        EXPECT_EQ(twLastMessageBoxes().size(), c.messages);
    }

    // The clear flag is set with no source chosen; accepted with 0, it must remove the stored
    // table, the source and the listener's manager together.
    gDialog = [&](KelProjectWizard& wizard) {
        wizard.fClearDatabase = true;
        return 0;
    };
    manager.selectDBSource();
    EXPECT_FALSE(info().entryExists(KelAtom("Database")));
    EXPECT_EQ(static_cast<KelDataSource*>(project().fCurrentDataSource), nullptr);
    EXPECT_FALSE(static_cast<bool>(manager.fDataSourceValid));
    EXPECT_EQ(listener->schemaMgr(), nullptr);
    sqlite->shutdownDataSrc();
}

// Saved choices win; every other type defaults to "KelNum<long>"; a choice
// that is no primitive type selects the first of the sorted list.
TEST_F(DBManager, LegacyTypesResolveFromTheSavedTableOrTheSchemaManager)
{
    KelArray<KelProjectElement>* primitives = KelProjectData::getSysPrimTypes();
    // The list of primitive types is shared beyond this test, so its length is noted here and
    // everything added after it is taken out at the end.
    const long before = primitives->length();
    // Added out of order on purpose of the check below, which expects the offered names sorted.
    for (const char* name : { "KelString", "KelNum<long>", "KelDateTime", "KelNum<int>" })
        primitives->add(new KelClassEl(KelAtom(name), false));
    KelRef<StandInSource> source = new StandInSource;
    // INTEGER is left unmapped and BLOB maps to a name that is not among the primitive types, so
    // the two fallbacks are both exercised.
    source->fSchema.fMap = { { "VARCHAR", "KelString" }, { "BLOB", "NotAType" } };
    project().fCurrentDataSource = static_cast<KelDataSource*>(static_cast<StandInSource*>(source));

    KelTable saved;
    saved.set(KelAtom("VARCHAR"), KelData(KelAtom("KelNum<int>")));
    struct Case {
        const char* what;
        KelTable* saved;
        std::map<std::string, std::string> chosen;
    };
    // Without a saved table, VARCHAR maps to KelString, the unmapped INTEGER falls back to
    // KelNum<long>, and BLOB's "NotAType" selects the first sorted entry, KelDateTime. With one,
    // the schema manager's mapping is not used: BLOB is not in the saved table and so becomes
    // KelNum<long>.
    const Case cases[] = {
        { "from the schema manager", nullptr,
          { { "VARCHAR", "KelString" }, { "INTEGER", "KelNum<long>" }, { "BLOB", "KelDateTime" } } },
        { "from the saved table", &saved,
          { { "VARCHAR", "KelNum<int>" }, { "INTEGER", "KelNum<long>" }, { "BLOB", "KelNum<long>" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, so no rows or selections carry over from the one before.
        KelDBManager manager;
        manager.initTypeList(c.saved);
        ASSERT_EQ(manager.fTypeInfoList.length(), 3);
        KelDBTypeInfo* first = manager.fTypeInfoList[0];
        std::vector<std::string> offered;
        for (long i = 0; i < first->fKelTypes.length(); ++i)
            offered.push_back(static_cast<const char*>(KelString(first->fKelTypes.elementAt(i))));
        EXPECT_EQ(offered, (std::vector<std::string> { "KelDateTime", "KelNum<int>", "KelNum<long>", "KelString" }));
        // The caller owns the returned table, hence the unique_ptr.
        std::unique_ptr<KelTable> table(manager.getTypeListTable());
        ASSERT_TRUE(table);
        std::map<std::string, std::string> chosen;
        for (long i = 0; i < table->getLength(); ++i)
            chosen[str(table->getAtomFromIndex(i))] = str(KelAtom(table->get(i)));
        EXPECT_EQ(chosen, c.chosen);
    }

    // A source that does not start lists nothing, and no table is made.
    source->fStarts = false;
    KelDBManager refused;
    refused.initTypeList(nullptr);
    EXPECT_EQ(refused.getTypeListTable(), nullptr);
    // Takes out just the entries added above, from the old length to the end.
    primitives->removeAt(before, primitives->length() - before, false);
}

// The source chosen through the project's own desk goes into the project
// file: saved, closed and opened again, "Database" is back and the source
// made anew from its class, with the desk's commands enabled; cleared, it
// is gone after the same round trip.
TEST_F(DBManager, TheChosenSourceGoesThroughTheProjectFileAndAClearedOneIsGone)
{
    KelRef<KelDataSource> sqlite = sqliteSource(fScope.path("shop.db"));
    if (!sqlite)
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    const std::string file = fScope.path("Shop.kpj");
    // Saved, closed and opened from what the file holds.
    auto roundTrip = [&] {
        project().saveProject(KelFilePath(file.c_str()));
        // An ASSERT inside a lambda leaves only the lambda; the test body goes on after it.
        ASSERT_FALSE(project().saveFailed());
        auto* read = new KelTable;
        read->read(KelFilePath(file.c_str()));
        project().closeProject();
        EXPECT_EQ(static_cast<KelDataSource*>(project().fCurrentDataSource), nullptr);
        EXPECT_FALSE(static_cast<bool>(desk().fDataSourceValid)) << "closed, the commands follow";
        EXPECT_FALSE(static_cast<bool>(desk().fEnableDatabase));
        project().openProject(*read);
        EXPECT_TRUE(static_cast<bool>(desk().fEnableDatabase)) << "opened, a source may be chosen";
    };
    // As the "&Database" menu calls it: through the project's member.
    auto command = [&] {
        // Follows the menu's route: the member is found by name, must refer to this very desk, and
        // the command is then invoked by its name. A renamed member or function would fail here
        // though the direct call still compiled.
        auto* member = dynamic_cast<KelRefBase*>(project().getMemberFromName(KelAtom("fDBManager")));
        ASSERT_NE(member, nullptr);
        ASSERT_EQ(member->getRef(), static_cast<KelProbeObject*>(&desk()));
        KelParameterList none;
        ASSERT_TRUE(desk().functionInvokeByName(KelAtom("selectDBSource"), none));
    };

    gDialog = [&](KelProjectWizard& wizard) {
        wizard.fDBDrivers.fCurrentDataSource = static_cast<KelDataSource*>(sqlite);
        return 0;
    };
    command();
    ASSERT_TRUE(info().entryExists(KelAtom("Database")));
    roundTrip();
    ASSERT_TRUE(info().entryExists(KelAtom("Database"))) << "read back from the file";
    // Looked up again after the round trip, because the table stored before the close belonged to
    // the project's earlier state.
    auto* stored = static_cast<KelTable*>(info().get(KelAtom("Database")));
    EXPECT_EQ(str(KelAtom(stored->get(KelAtom("Class Name")))), "KelODBCDataSource");
    KelDataSource* reopened = project().fCurrentDataSource;
    ASSERT_NE(reopened, nullptr) << "made from the stored class";
    // The project must hold a source of its own making, not the object the dialog handed over.
    EXPECT_NE(reopened, static_cast<KelDataSource*>(sqlite));
    EXPECT_TRUE(reopened->isA(KelAtom("KelODBCDataSource")));
    EXPECT_EQ(std::string(static_cast<const char*>(reopened->fName)), std::string(static_cast<const char*>(sqlite->fName)))
        << "given the stored settings";
    EXPECT_TRUE(static_cast<bool>(desk().fDataSourceValid)) << "the form wizard and the schema are enabled";

    gDialog = [&](KelProjectWizard& wizard) {
        // The wizard is filled before the dialog function runs, so the script can check what a
        // user would see first.
        EXPECT_EQ(static_cast<KelDataSource*>(wizard.fDBDrivers.fCurrentDataSource), reopened)
            << "the dialog starts from the project's source";
        wizard.fClearDatabase = true;
        return 0;
    };
    command();
    // The second round trip shows that the clearing itself was saved: an entry left in the file
    // would bring the source back on opening.
    roundTrip();
    EXPECT_FALSE(info().entryExists(KelAtom("Database")));
    EXPECT_EQ(static_cast<KelDataSource*>(project().fCurrentDataSource), nullptr);
    EXPECT_FALSE(static_cast<bool>(desk().fDataSourceValid));
    project().closeProject();
    sqlite->shutdownDataSrc();
}

// The project's type resolution, from the menu or when its database becomes
// a legacy one: the dialog's choices replace "Legacy Types" on OK; a cancel
// keeps the saved ones, and a project already legacy is not asked again.
TEST_F(DBManager, TheResolvedTypesReplaceTheSavedOnesOnOK)
{
    KelArray<KelProjectElement>* primitives = KelProjectData::getSysPrimTypes();
    const long before = primitives->length();
    for (const char* name : { "KelString", "KelNum<long>", "KelNum<int>" })
        primitives->add(new KelClassEl(KelAtom(name), false));
    KelRef<StandInSource> source = new StandInSource;
    project().fCurrentDataSource = static_cast<KelDataSource*>(static_cast<StandInSource*>(source));
    // Copies the saved choices into a map for comparing; a project without the entry gives an
    // empty map.
    auto stored = [&] {
        std::map<std::string, std::string> types;
        KelTable* table = info().entryExists(KelAtom("Legacy Types"))
                              ? static_cast<KelTable*>(info().get(KelAtom("Legacy Types")))
                              : nullptr;
        for (long i = 0; table && i < table->getLength(); ++i)
            types[str(table->getAtomFromIndex(i))] = str(KelAtom(table->get(i)));
        return types;
    };
    auto* saved = new KelTable;
    saved->set(KelAtom("VARCHAR"), KelData(KelAtom("KelNum<int>")));
    info().set(KelAtom("Legacy Types"), KelData(saved));

    // The dialog picks "KelString" for INTEGER and ends as the case says.
    static int reason;
    static std::vector<std::string> shown;
    kelTypeResolutionDialogFunc = [](KelDBManager& desk) {
        shown.clear();
        for (long i = 0; i < desk.fTypeInfoList.length(); ++i) {
            KelDBTypeInfo* row = desk.fTypeInfoList[i];
            // Recorded before the selection is changed, so it shows what the dialog was opened
            // with.
            shown.push_back(str(row->fDBType.getValue()) + "=" + str(row->chosenType()));
            if (str(row->fDBType.getValue()) == "INTEGER")
                row->fKelTypes.singleSelectAt(2);
        }
        return reason;
    };
    // After a cancel the saved table still has its single entry; after OK it holds a choice for
    // each of the source's three types.
    const std::map<std::string, std::string> kept { { "VARCHAR", "KelNum<int>" } };
    const std::map<std::string, std::string> resolved {
        { "VARCHAR", "KelNum<int>" }, { "INTEGER", "KelString" }, { "BLOB", "KelNum<long>" }
    };
    struct Case {
        const char* what;
        int reason;
        bool fromMenu;
        bool asked;
        std::map<std::string, std::string> stored;
    };
    // The order matters: the cancel leaves the project not yet legacy, the second case makes it
    // so, and the third sets the same property again and must find nothing to ask.
    const Case cases[] = {
        { "cancelled from the menu", 2, true, true, kept },
        { "becoming legacy, OK", 0, false, true, resolved },
        { "legacy already", 0, false, false, resolved },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reason = c.reason;
        // Cleared here as well as in the dialog, so that a case in which the dialog never runs is
        // seen as empty.
        shown.clear();
        if (c.fromMenu) {
            KelParameterList none;
            ASSERT_TRUE(project().functionInvokeByName(KelAtom("resolveTypes"), none));
        } else {
            KelData on(true);
            project().setProperty(KelAtom("Using Legacy Database"), on);
        }
        // Both asked cases expect INTEGER=KelNum<long>, so the KelString picked in the cancelled
        // dialog must not have stuck.
        if (c.asked)
            EXPECT_EQ(shown, (std::vector<std::string> { "VARCHAR=KelNum<int>", "INTEGER=KelNum<long>",
                                                         "BLOB=KelNum<long>" }))
                << "each type of the source, the saved choice where there is one";
        else
            EXPECT_TRUE(shown.empty());
        EXPECT_EQ(stored(), c.stored);
    }
    primitives->removeAt(before, primitives->length() - before, false);
}
