// The database listener on a small project of classes: what it passes to a
// recording schema manager for persistent and other classes and fields, and
// on the SQLite ODBC source a persistent class renamed with its rows, read
// back under the new name.
#include "database/dblisten.hpp"
#include "database/tests/sqlitesource.hpp"

#include "classes/projmo.hpp"
#include "tests/fixtures/classproject.hpp"

#include <datasource.hpp>
#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <dialog.hpp>
#include <typedarray.hpp>
#include <schemamr.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A null character pointer comes out as an empty std::string, because building one from null is
// undefined behaviour.
std::string str(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// As for KelString, an atom without text gives an empty string.
std::string str(const KelAtom& value)
{
    return value.str() ? value.str() : "";
}

// The class a project meta-object stands for.
std::string nameOf(KelMetaObject* meta)
{
    // A null meta-object, one of another kind or one without a class element gives "?", so a wrong
    // argument shows up as a mismatch in the recorded text instead of a crash.
    auto* project = dynamic_cast<KelProjectMetaObject*>(meta);
    return project && project->getClassEl() ? str(project->getClassEl()->elementName()) : "?";
}

// Writes each call it is given, with what the caller named.
class RecordingSchemaMgr : public KelDBSchemaMgr {
public:
    // Like the other overrides here, it reports success after recording, so the listener never
    // meets a failing manager in these tests.
    bool addClass(KelMetaObject* meta) override
    {
        fCalls.push_back("addClass " + nameOf(meta));
        return true;
    }
    bool renameClass(KelMetaObject* meta, KelString& oldName) override
    {
        // The old name can only come from the argument, since the meta-object already carries the
        // new one: "renameClass Shelf->Carton".
        fCalls.push_back("renameClass " + str(oldName) + "->" + nameOf(meta));
        return true;
    }
    bool addField(KelMetaObject* meta, KelFieldDescriptor*, const KelAtom& name) override
    {
        // The descriptor is left out of the record; the field is known by the name passed beside
        // it, as in "addField Shelf.fLabel".
        fCalls.push_back("addField " + nameOf(meta) + "." + str(name));
        return true;
    }
    bool renameField(KelMetaObject* meta, KelFieldDescriptor*, const KelAtom& newName) override
    {
        // Only the class and the new field name are recorded, so an entry such as "renameField
        // Note->fBody" does not tell what the field was called before.
        fCalls.push_back("renameField " + nameOf(meta) + "->" + str(newName));
        return true;
    }
    // Entries stand in call order and are compared as a whole list, so an extra, missing or
    // swapped call fails the test.
    std::vector<std::string> fCalls;
};

KelDialogReason acceptDependencies(KelProjectElement&)
{
    return kelOKCallback;
}

class DBListener : public ClassProject {
protected:
    // Shelf is defined with "Persistent" and Note without it, which gives the tests one class of
    // each kind.
    DBListener() : ClassProject(&acceptDependencies)
    {
        define("Shelf", "KelObject", { { "KelString", "fLabel" } }, false, "Persistent");
        define("Note", "KelObject", { { "KelString", "fText" } });
        openTypes();
        for (const char* name : { "Shelf", "Note" }) {
            KelClassEl* c = cls(name);
            // The two classes get different ids: 71 for Shelf, whose name starts with 'S', and 72
            // for Note.
            c->setClassId(name[0] == 'S' ? 71 : 72);
            // The fields of both classes are made persistent, so fText differs from fLabel only in
            // the class that owns it. That lets the cases show that the class decides whether an
            // added field is passed on.
            for (long i = 0; i < c->fFields.length(); ++i)
                dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(c->fFields[i]))->setPersistent(true);
        }
    }
    ~DBListener() override
    {
        // A recorder is a local of the test body and dies before the fixture does. Detaching here
        // keeps the listener from holding a dead manager when an assertion ends the test early.
        if (KelDBListener* own = listener())
            own->attachSchemaMgr(nullptr);
    }

    // The project's own, as every project makes it.
    KelDBListener* listener() { return dynamic_cast<KelDBListener*>(static_cast<KelProjectListener*>(project().fDBListener)); }

    // Gives the class's first field, looked up by the class's current name: once Shelf is renamed,
    // the caller has to ask for "Carton".
    KelFieldEl* field(const char* className)
    {
        return dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(cls(className)->fFields[0]));
    }
};

} // namespace

TEST_F(DBListener, EveryProjectListensAndPassesOnlyPersistentChanges)
{
    KelDBListener* own = listener();
    ASSERT_NE(own, nullptr) << "the project made its database listener";
    // The listener is looked for by pointer in the project's list, so another listener of the same
    // type would not do.
    bool listed = false;
    for (long i = 0; i < project().fListeners.length(); ++i)
        listed = listed || project().fListeners[i] == static_cast<KelProjectListener*>(own);
    EXPECT_TRUE(listed);

    RecordingSchemaMgr recorder;
    // Detached, nothing is passed.
    project().addClass(cls("Shelf"));
    own->attachSchemaMgr(&recorder);

    // These values are named locals because the cases capture them by reference and run later, in
    // the loop below.
    KelData on(true);
    KelData off(false);
    KelData type(KelAtom("KelNum<int>"));
    // An empty list of calls means that the manager must hear nothing at all.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    // The cases share one project and run in this order.
    const Case cases[] = {
        { "a persistent class added", [&] { project().addClass(cls("Shelf")); }, { "addClass Shelf" } },
        { "another class added", [&] { project().addClass(cls("Note")); }, {} },
        { "a persistent field added", [&] { project().addMember(field("Shelf")); }, { "addField Shelf.fLabel" } },
        { "a field of another class added", [&] { project().addMember(field("Note")); }, {} },
        { "a field of another class renamed",
          [&] {
              // Note is not persistent, yet the rename of its field is passed on, unlike the
              // adding of the same field in the case before.
              KelString to("fBody");
              project().renameMember(field("Note"), to);
          },
          { "renameField Note->fBody" } },
        { "a class removed", [&] { project().removeClass(cls("Shelf")); }, {} },
        { "a class made persistent",
          [&] { project().classSetPropertyEnd(cls("Note"), KelAtom("Persistent"), on); },
          { "addClass Note" } },
        { "a class made transient", [&] { project().classSetPropertyEnd(cls("Shelf"), KelAtom("Persistent"), off); }, {} },
        { "a field's type changed",
          [&] {
              // A type change is reported to the listener as a begin and an end, and the pair
              // yields a single addField; there is no separate call for a changed type.
              project().memberSetPropertyBegin(field("Shelf"), KelAtom("Data Type"), type);
              project().memberSetPropertyEnd(field("Shelf"), KelAtom("Data Type"), type);
          },
          { "addField Shelf.fLabel" } },
        { "another field property changed",
          [&] { project().memberSetPropertyEnd(field("Shelf"), KelAtom("Description"), type); }, {} },
        { "a field made persistent",
          [&] { project().memberSetPropertyEnd(field("Shelf"), KelAtom("Persistent"), on); },
          { "addField Shelf.fLabel" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the action, so the comparison sees this case's calls only.
        recorder.fCalls.clear();
        c.act();
        EXPECT_EQ(recorder.fCalls, c.calls);
    }

    // Renamed through its properties, the class's meta-object carries the
    // new name and the manager is given the old one.
    recorder.fCalls.clear();
    KelData carton(KelAtom("Carton"));
    ASSERT_TRUE(cls("Shelf")->setProperty(KelAtom("Name"), carton));
    KelData title(KelAtom("fTitle"));
    // The field is found through "Carton", so this step works only after the class has been
    // renamed.
    ASSERT_TRUE(field("Carton")->setProperty(KelAtom("Name"), title));
    EXPECT_EQ(recorder.fCalls, (std::vector<std::string> { "renameClass Shelf->Carton", "renameField Carton->fTitle" }));

    // A close lets go of the manager.
    project().closeProjectBegin();
    EXPECT_EQ(own->schemaMgr(), nullptr);
}

// The listener attached at an open to the SQLite source's schema manager: a
// persistent class gets its table, and renamed with rows keeps them.
TEST_F(DBListener, ARenamedPersistentClassKeepsItsRowsOnSQLite)
{
    KelRef<KelDataSource> source = dbtesting::sqliteSource(fScope.path("shop.db"));
    if (!source)
        GTEST_SKIP() << "the SQLite ODBC source cannot be had";
    // The source must be in the project before openProjectEnd is called below, which attaches the
    // listener to that source's schema manager.
    project().fCurrentDataSource = static_cast<KelDataSource*>(source);
    KelDBListener* own = listener();
    ASSERT_NE(own, nullptr);
    own->openProjectEnd();
    KelDBSchemaMgr* schema = source->getSchemaMgr();
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(own->schemaMgr(), schema);

    project().addClass(cls("Shelf"));
    ASSERT_TRUE(schema->tableExists(KelString("Shelf"))) << "the table appears";
    // Two rows go in before the rename; the count at the end of the test relies on them.
    for (const char* label : { "top", "bottom" })
        ASSERT_TRUE(source->executeSQL(KelString("insert into \"Shelf\" (\"fLabel\") values (?)"), { KelString(label) },
                                       true));

    KelData carton(KelAtom("Carton"));
    ASSERT_TRUE(cls("Shelf")->setProperty(KelAtom("Name"), carton));
    // Both names are checked: a new table beside the old one would pass the first check and fail
    // the second.
    EXPECT_TRUE(schema->tableExists(KelString("Carton")));
    EXPECT_FALSE(schema->tableExists(KelString("Shelf")));
    // Started again, the source reads the class's rows from its table.
    source->shutdownDataSrc();
    ASSERT_TRUE(source->initDataSrc(2));
    // The manager is asked for again after the restart instead of trusting the pointer taken
    // before the shutdown.
    schema = source->getSchemaMgr();
    EXPECT_FALSE(schema->tableExists(KelString("Shelf"))) << "the start found nothing left to mend";
    KelPrimitiveArray<long> ids;
    ASSERT_TRUE(source->getResults(ids, KelAtom("Carton"), KelString("")));
    // Both rows were written under "Shelf", so finding 2 here means the table was renamed with its
    // content and not created empty.
    EXPECT_EQ(ids.length(), 2) << "the rows under the new name";

    // The source is a local and goes before the fixture, so the listener and the project let go of
    // it first, and only then is it shut down.
    own->attachSchemaMgr(nullptr);
    project().fCurrentDataSource = nullptr;
    source->shutdownDataSrc();
}
