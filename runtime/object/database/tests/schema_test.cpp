// The schema manager against a recording one: the catalogue primitives it
// runs and the rows it writes, in order, for the system tables, adding,
// changing and removing classes and members; the read-back of the stored
// description; and the schema update, which keeps the rows of a renamed or
// changed class by migrating its table.
#include "database/tests/memorysource.hpp"
#include "tests/fixtures/stock.hpp"

#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace memorysource;

namespace {

// A KelString may convert to a null pointer, and building a std::string from null is undefined, so
// null becomes "" here. The log helpers and comparisons in this test turn their names into
// std::string through this function.
std::string text(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

// Joins column names as they appear in the expected log lines: one name gives "[class_id]", two
// give "[a,b]", and no names give "[]". The elements come back by pointer and are read in place,
// so the array must outlive the call.
std::string list(KelPrimitiveArray<KelString>& names)
{
    std::string out = "[";
    for (long i = 0; i < names.length(); ++i)
        out += (i ? "," : "") + text(*static_cast<KelString*>(names.getElementPtr(i)));
    return out + "]";
}

// Writes each primitive it is asked for, with its arguments, into the log
// the data source writes its statements into. The tables it has answer
// tableExists; a primitive named in fFailing answers false.
class RecordingSchema : public KelDBSchemaMgr {
public:
    // Stores the pointer without using or owning it. That matters because SchemaSource passes its
    // own address here while it is still being constructed.
    explicit RecordingSchema(MemorySource* source) : fSource(source) { }

    KelDataSource* getDataSource() override { return fSource; }

    // Like the other logged primitives, this changes no state: fTables stays as the test set it,
    // so a table "added" during a run is still missing for tableExists, and a "removed" one is
    // still there.
    bool addTable(const KelString& t) override { return note("addTable(" + text(t) + ")"); }
    bool removeTable(const KelString& t) override { return note("removeTable(" + text(t) + ")"); }
    // Answered from fTables and not logged, so expected logs list the changes and not the
    // questions asked before them. columnExists and foreignKeyExists are silent in the same way.
    bool tableExists(const KelString& t) override { return fTables.count(text(t)) > 0; }
    bool removeIndex(const KelString& i, const KelString& t) override
    {
        return note("removeIndex(" + text(i) + "," + text(t) + ")");
    }
    bool createIndex(const KelString& i, const KelString& t, KelPrimitiveArray<KelString>& c, bool unique) override
    {
        return note("createIndex(" + text(i) + "," + text(t) + "," + list(c) + "," + (unique ? "unique" : "plain")
                    + ")");
    }
    bool removeForeignKey(const KelString& t, const KelString& k) override
    {
        return note("removeForeignKey(" + text(t) + "," + text(k) + ")");
    }
    // Every key is reported as present, even one that was never added. This is why the test of an
    // unchanged schema expects a removeForeignKey line for SampleStockItem, although attachParent
    // adds no key for that class.
    bool foreignKeyExists(const KelString&, const KelString&) override { return true; }
    bool addForeignKey(const KelString& k, const KelString& t, const KelString& f, KelPrimitiveArray<KelString>& c,
                       KelPrimitiveArray<KelString>& fc) override
    {
        return note("addForeignKey(" + text(k) + "," + text(t) + "," + text(f) + "," + list(c) + "," + list(fc)
                    + ")");
    }
    bool renameTable(const KelString& o, const KelString& n) override
    {
        return note("renameTable(" + text(o) + "," + text(n) + ")");
    }
    // The line holds table, column, numeric type code, size, array flag and null flag, with the
    // flags as 0 or 1. For example "addColumn(KELRoot,root_name,12,30,0,1)" is code 12, size 30,
    // no array, null flag set. Changing the order or adding an argument breaks the expected
    // strings throughout this file.
    bool addColumn(const KelString& t, const KelString& c, KelDBType type, int size, bool array, bool null) override
    {
        return note("addColumn(" + text(t) + "," + text(c) + "," + std::to_string(type) + "," + std::to_string(size)
                    + "," + std::to_string(array) + "," + std::to_string(null) + ")");
    }
    bool columnExists(const KelString&, const KelString&) override { return fColumnsExist; }
    bool removeColumn(const KelString& t, const KelString& c) override
    {
        return note("removeColumn(" + text(t) + "," + text(c) + ")");
    }
    // Succeeds without logging, so the expected logs contain no line for object queries.
    bool addObjectQuery(KelMetaObject*) override { return true; }

    std::set<std::string> fTables;
    std::set<std::string> fFailing;
    // One switch for all columns of all tables. While it is true, even a column that addClass
    // would not have made, such as fPartner_ClassID, counts as existing.
    bool fColumnsExist { true };

private:
    // Logs before it answers, so a primitive that fails still leaves its line. The name looked up
    // in fFailing is the text before the first parenthesis:
    // "addColumn(KELRoot,root_name,12,30,0,1)" is looked up as "addColumn". An entry therefore
    // fails that primitive for every table, and one with arguments in it would match nothing.
    bool note(const std::string& line)
    {
        fSource->fLog.push_back(line);
        return fFailing.count(line.substr(0, line.find('('))) == 0;
    }

    MemorySource* fSource;
};

// Puts the recording manager in the place of the base's fSchema. The base part, with fLog, is
// constructed before fRecording and destroyed after it, so the log exists for as long as the
// manager can write to it. fRecording keeps the address of this object, so a source must stay
// where it was built and not be copied.
class SchemaSource : public MemorySource {
public:
    KelDBSchemaMgr* getSchemaMgr() override { return &fRecording; }
    RecordingSchema fRecording { this };
};

// The project's persistent classes, as the schema update walks them.
class ListIterator : public KelMetaObjectIterator {
public:
    // Null marks the end of the walk. gClasses is read on each call and must point to a list by
    // then, since it is dereferenced without a test.
    KelMetaObject* getCurrentMetaObject() override
    {
        return fAt < gClasses->size() ? (*gClasses)[fAt] : nullptr;
    }
    void next() override { ++fAt; }

    // Static because listedClasses, which makes the iterators, takes no argument that could carry
    // the fixture's list.
    static std::vector<KelMetaObject*>* gClasses;

private:
    std::size_t fAt { 0 };
};
std::vector<KelMetaObject*>* ListIterator::gClasses = nullptr;

// Each call makes a new iterator standing at the first class, so one walk does not use up the list
// for the next. No pointer to it is kept here.
KelMetaObjectIterator* listedClasses()
{
    return new ListIterator;
}

// The fixture's progress list, reachable from a plain callback that receives nothing but the line.
// It is null outside a running test, and captureProgress then drops the line.
std::vector<std::string>* gProgress = nullptr;

void captureProgress(const KelString& line)
{
    if (gProgress)
        gProgress->push_back(text(line));
}

KelMetaObject* metaOf(const char* name)
{
    return KelMetaObject::getMetaObject(KelAtom(name), true);
}

// Each test gets its own fixture, and with it a new source, log and progress list. The iterator
// hook, gClasses and gProgress are shared by the whole process, so SetUp points them at this
// fixture and TearDown detaches them before its members are destroyed.
class Schema : public testing::Test {
protected:
    void SetUp() override
    {
        fItem = metaOf("SampleStockItem");
        fBatch = metaOf("SampleStockBatch");
        ASSERT_TRUE(fItem && fBatch);
        // The tests write class id 7, and member ids such as 701 and 712, straight into their
        // expected strings, so a fixture class with another id should stop the test here instead
        // of failing in many places.
        ASSERT_EQ(fItem->getClassId(), 7);
        // The order is visible in the logs: in the test of an unchanged schema the lines for
        // SampleStockItem come before those for SampleStockBatch.
        fClasses = { fItem, fBatch };
        ListIterator::gClasses = &fClasses;
        // The previous hook has to be read before the next line replaces it; otherwise TearDown
        // would have nothing to put back.
        fSavedIterator = KelCoreData::getgetProjectMetaObjectIterator();
        KelCoreData::setgetProjectMetaObjectIterator(listedClasses);
        gProgress = &fProgress;
    }
    void TearDown() override
    {
        KelCoreData::setgetProjectMetaObjectIterator(fSavedIterator);
        ListIterator::gClasses = nullptr;
        gProgress = nullptr;
    }

    // The stored description that matches the classes as they are.
    KelDBSchemaInfo* storedAsTheClassesAre()
    {
        auto* info = new KelDBSchemaInfo;
        for (KelMetaObject* meta : fClasses) {
            auto* entry = new KelDBClassInfo;
            entry->fId = meta->getClassId();
            entry->fName = meta->className();
            // Starting at the class's own base index leaves out inherited members, because those
            // belong to the table of the base. SampleStockBatch thus gets fBatch (801) and none of
            // SampleStockItem's members.
            for (long index = meta->getFieldBaseIndex(); index < meta->getFieldCount(); ++index) {
                KelFieldDescriptor descriptor(meta, index);
                // Transient members such as fScratch get no column and no row, so describing one
                // here would make the stored schema differ from the classes.
                if (!descriptor.getPersistent())
                    continue;
                auto* field = new KelDBFieldInfo;
                field->fId = descriptor.getFieldId();
                field->fName = descriptor.getName();
                field->fClassId = meta->getClassId();
                field->fIsRef = descriptor.getIsPointer();
                field->fIsUnique = static_cast<bool>(descriptor.getAttribute(KelAtom("Make Unique"), KelData(false)));
                KelMetaObject* type = descriptor.getFieldTypeMetaObject();
                // An enumeration is described by the way it is stored, not by its own type name:
                // as KelString by tag, which is the default, or as KelNum<int> by number. This has
                // to agree with the rows addClass writes, such as KelNum<int> for fAlignNumber; a
                // different name would make an unchanged member look changed. An array gives the
                // type of its elements.
                field->fType = type && type->isEnumeration()
                    ? KelAtom(static_cast<bool>(descriptor.getProperty(KelAtom("Store as Tag"), KelData(true)))
                                  ? "KelString"
                                  : "KelNum<int>")
                    : descriptor.getElementTypeName();
                entry->fFields.add(field);
            }
            info->fClasses.add(entry);
        }
        return info;
    }

    // Runs the update with the stored description the source's reads give.
    void update(KelDBSchemaInfo* stored)
    {
        // Takes over the object the caller made with new, so callers pass it in and do not use it
        // afterwards.
        KelRef<KelDBSchemaInfo> hold(stored);
        // Both tables must be present, since getDBInformation answers null when KELField is
        // missing. The update would then not compare against the description at all.
        fSource.fRecording.fTables = { "KELClass", "KELField" };
        fSource.fClassRows.clear();
        fSource.fFieldRows.clear();
        for (long i = 0; i < stored->fClasses.length(); ++i) {
            KelDBClassInfo* entry = stored->fClasses[i];
            const char* name = entry->fName;
            fSource.fClassRows.emplace_back(static_cast<long>(entry->fId), name);
            // The fields of all classes go into one flat list, as in a real KELField table. The
            // class id copied with each row is what lets the reader sort them back under their
            // classes.
            for (long k = 0; k < entry->fFields.length(); ++k)
                fSource.fFieldRows.emplace_back(new KelDBFieldInfo(*entry->fFields[k]));
        }
        // From here on the log holds the lines of this update alone. fProgress is not cleared, so
        // checks of its front and back are meant for the first update in a test.
        fSource.fLog.clear();
        fSource.updateSchema(captureProgress);
    }

    // The log without the two reads of the system tables.
    std::vector<std::string> structure() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : fSource.fLog) {
            // rfind with position 0 can match only at the start of the line, which makes it a
            // prefix test. Statements run with bound parameters start with "sql: " and are kept.
            if (line.rfind("select: ", 0) != 0)
                lines.push_back(line);
        }
        return lines;
    }

    // Compares whole lines. When a test expects a line to be absent, its text must follow the
    // exact format note writes, because a line that differs in one flag or size also counts as
    // absent.
    bool logged(const std::string& line) const
    {
        return std::find(fSource.fLog.begin(), fSource.fLog.end(), line) != fSource.fLog.end();
    }
    bool progressed(const std::string& line) const
    {
        return std::find(fProgress.begin(), fProgress.end(), line) != fProgress.end();
    }

    SchemaSource fSource;
    KelMetaObject* fItem { nullptr };
    KelMetaObject* fBatch { nullptr };
    std::vector<KelMetaObject*> fClasses;
    std::vector<std::string> fProgress;
    KelCoreData::getProjectMetaObjectIteratorFunc fSavedIterator { nullptr };
};

// The start of the logged insert into KELField. Tests append the bound values in column order,
// each as a space and brackets: " [801] [fBatch] [KelNum<long>] [0] [8] [0] [0]" is id, name,
// type, is_array, class_id, is_ref and is_unique.
const std::string kFieldRow = "sql: insert into \"KELField\" (\"ID\", \"name\", \"type\", \"is_array\", \"class_id\", "
                              "\"is_ref\", \"is_unique\") values (?, ?, ?, ?, ?, ?, ?)";

} // namespace

TEST(SchemaTypes, TypeNamesAndCodesMapBothWays)
{
    KelDBSchemaMgr schema;
    struct Case {
        const char* typeName;
        KelDBType code;
        const char* back;
    };
    // The mapping is not one to one: several names share a code, so the way back gives one chosen
    // name. "KelAtomString" becomes kelDBString and returns as "KelString". An object's code has
    // no single type name and gives the nil atom, written as "" in this table.
    const Case cases[] = {
        { "KelNum<char>", kelDBChar, "KelNum<char>" },        { "KelNum<signed char>", kelDBChar, "KelNum<char>" },
        { "KelNum<unsigned long>", kelDBULong, "KelNum<unsigned long>" },
        { "KelNum<double>", kelDBDouble, "KelNum<double>" }, { "KelAtomString", kelDBString, "KelString" },
        { "KelDateTime", kelDBDateTime, "KelDateTime" },      { "KelCurrency", kelDBCurrency, "KelCurrency" },
        { "SampleStockItem", kelDBObject, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(schema.getTypeFromTypeName(KelAtom(c.typeName)), c.code);
        const KelAtom back = schema.getTypeNameFromDBType(c.code);
        EXPECT_EQ(std::string(back == KEL_NIL_ATOM ? "" : back.str()), c.back);
    }
    // A code without a type name and a number outside the known codes both give the nil atom, so
    // callers have to check for it.
    EXPECT_TRUE(schema.getTypeNameFromDBType(kelDBDate) == KEL_NIL_ATOM);
    EXPECT_TRUE(schema.getTypeNameFromDBType(static_cast<KelDBType>(99)) == KEL_NIL_ATOM);
    EXPECT_EQ(kelDBQuoteName("a\"b"), "\"a\"\"b\"") << "a quote inside a name is doubled";
}

TEST_F(Schema, InitCreatesTheMissingSystemTablesAlone)
{
    RecordingSchema& schema = fSource.fRecording;
    fSource.fLog.clear();
    EXPECT_TRUE(schema.init());
    // The foreign key comes last because it needs both KELClass and KELField. No addColumn line
    // for an ID column is expected, although the key refers to one.
    EXPECT_EQ(fSource.fLog,
              (std::vector<std::string> {
                  "addTable(KELRoot)", "addColumn(KELRoot,root_name,12,30,0,1)", "addColumn(KELRoot,class_id,7,0,0,1)",
                  "addColumn(KELRoot,object_id,7,0,0,1)", "addTable(KELClass)", "addColumn(KELClass,name,12,30,0,1)",
                  "addTable(KELField)", "addColumn(KELField,name,12,30,0,1)", "addColumn(KELField,type,12,30,0,1)",
                  "addColumn(KELField,is_array,0,0,0,1)", "addColumn(KELField,class_id,7,0,0,1)",
                  "addColumn(KELField,is_unique,0,0,0,1)", "createIndex(class_id_IDX,KELField,[class_id],plain)",
                  "addColumn(KELField,is_ref,0,0,0,1)", "addTable(KELArray)", "addColumn(KELArray,ObjectId,7,0,0,1)",
                  "addColumn(KELArray,ClassId,7,0,0,1)", "addColumn(KELArray,ArrayFieldId,7,0,0,1)",
                  "addForeignKey(KELField_FK,KELField,KELClass,[class_id],[ID])" }));

    schema.fTables = { "KELClass", "KELField", "KELArray" };
    fSource.fLog.clear();
    EXPECT_TRUE(schema.init());
    // With the other three tables present, KELRoot alone is made, and the foreign key is not added
    // a second time.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "addTable(KELRoot)", "addColumn(KELRoot,root_name,12,30,0,1)",
                                                        "addColumn(KELRoot,class_id,7,0,0,1)",
                                                        "addColumn(KELRoot,object_id,7,0,0,1)" }));

    KelDBSchemaMgr base;
    EXPECT_TRUE(base.init()) << "a base manager finds every table";
    schema.fTables.clear();
    schema.fFailing = { "addColumn" };
    EXPECT_FALSE(schema.init()) << "a failed primitive is answered";
}

TEST_F(Schema, AddingAClassMakesItsTableColumnsRowsAndUniqueIndex)
{
    RecordingSchema& schema = fSource.fRecording;
    fSource.fLog.clear();
    EXPECT_TRUE(schema.addClass(fBatch));
    // The row in KELClass is written before the rows in KELField, whose class_id refers to it
    // through KELField_FK; the other order would break that key in a real database.
    EXPECT_EQ(fSource.fLog,
              (std::vector<std::string> { "addTable(SampleStockBatch)",
                                          "sql: insert into \"KELClass\" (\"ID\", \"name\") values (?, ?) [8] "
                                          "[SampleStockBatch]",
                                          "addColumn(SampleStockBatch,fBatch,7,255,0,1)",
                                          kFieldRow + " [801] [fBatch] [KelNum<long>] [0] [8] [0] [0]" }))
        << "only the members the class declares";

    fSource.fLog.clear();
    EXPECT_TRUE(schema.addClass(fItem));
    for (const char* line : {
             "addColumn(SampleStockItem,fName,12,8,0,1)",         // its "String Length"
             "addColumn(SampleStockItem,fNote,12,255,0,1)",       // text without one
             "addColumn(SampleStockItem,fCode,12,255,0,1)",       // an atom's text
             "addColumn(SampleStockItem,fAlign,12,255,0,1)",      // an enumeration by tag
             "addColumn(SampleStockItem,fAlignNumber,5,255,0,1)", // ... by number
             "addColumn(SampleStockItem,fPartner,7,0,0,1)",       // a row id, no class id column
             "createIndex(fName_IDX,SampleStockItem,[fName],unique)",
         }) {
        EXPECT_TRUE(logged(line)) << line;
    }
    EXPECT_TRUE(logged(kFieldRow + " [718] [fAlignNumber] [KelNum<int>] [0] [7] [0] [0]"));
    EXPECT_TRUE(logged(kFieldRow + " [712] [fName] [KelString] [0] [7] [0] [1]"));
    EXPECT_TRUE(logged(kFieldRow + " [719] [fPartner] [SampleStockItem] [0] [7] [1] [0]"));
    EXPECT_FALSE(logged("addColumn(SampleStockItem,fScratch,5,255,0,1)")) << "a transient member has no column";
    // The same declared type can go either way: fPartner gets the row id alone, while fOwner of
    // SampleJournal, also a SampleStockItem, gets a second column for the class id.
    EXPECT_FALSE(logged("addColumn(SampleStockItem,fPartner_ClassID,7,0,0,1)"));

    schema.fFailing = { "addColumn" };
    EXPECT_FALSE(schema.addClass(fBatch));
    KelDBSchemaMgr base;
    EXPECT_FALSE(base.addClass(fBatch)) << "without a data source no row is written";
}

TEST_F(Schema, RemovingAFieldDropsItsColumnsAndTheIndexItsUniquenessMade)
{
    RecordingSchema& schema = fSource.fRecording;
    KelRef<KelDBSchemaInfo> info(storedAsTheClassesAre());
    KelDBClassInfo& item = *info->getClassInfo(7);
    fSource.fLog.clear();
    EXPECT_TRUE(schema.removeField(item, *item.getFieldInfo(712)));
    // The index goes before its column, since many databases refuse to drop a column that an index
    // still uses. Its name is derived from the column: fName gives fName_IDX.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "removeIndex(fName_IDX,SampleStockItem)",
                                                        "removeColumn(SampleStockItem,fName)",
                                                        "sql: delete from \"KELField\" where \"ID\" = ? [712]" }));
    fSource.fLog.clear();
    EXPECT_TRUE(schema.removeField(item, *item.getFieldInfo(719)));
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "removeColumn(SampleStockItem,fPartner)",
                                                        "removeColumn(SampleStockItem,fPartner_ClassID)",
                                                        "sql: delete from \"KELField\" where \"ID\" = ? [719]" }));
    schema.fColumnsExist = false;
    fSource.fLog.clear();
    schema.removeField(item, *item.getFieldInfo(719));
    EXPECT_FALSE(logged("removeColumn(SampleStockItem,fPartner_ClassID)")) << "only a class id column there is";

    fSource.fLog.clear();
    EXPECT_TRUE(schema.removeClass(item));
    // The reverse of adding: the field rows, which refer to the class row through KELField_FK, are
    // deleted before it.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "removeTable(SampleStockItem)",
                                                        "sql: delete from \"KELField\" where \"class_id\" = ? [7]",
                                                        "sql: delete from \"KELClass\" where \"ID\" = ? [7]" }));
}

TEST_F(Schema, AClassIsLinkedToItsNearestPersistentBase)
{
    RecordingSchema& schema = fSource.fRecording;
    fSource.fLog.clear();
    EXPECT_TRUE(schema.attachParent(fItem, fItem->getSuperClassMO()));
    EXPECT_TRUE(fSource.fLog.empty()) << "a class right under KelObject has no base table";
    EXPECT_TRUE(schema.attachParent(fBatch, fBatch->getSuperClassMO()));
    // The key joins ID to ID, so an object of the derived class has a row with the same ID in the
    // base's table.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "addForeignKey(Super_FK_SampleStockBatch,SampleStockBatch,"
                                                        "SampleStockItem,[ID],[ID])" }));
    // The search starts with the class it is given, so a persistent class is its own answer. To
    // find the base above it, the caller has to start from the superclass.
    EXPECT_EQ(schema.getPersistentBase(fBatch), fBatch);
    EXPECT_EQ(schema.findMetaObject(8), fBatch);
    EXPECT_EQ(schema.findMetaObject(99), nullptr);
    EXPECT_TRUE(schema.fieldExists(801, fBatch));
    EXPECT_FALSE(schema.fieldExists(701, fBatch)) << "an inherited member is the base's";
}

TEST_F(Schema, TheStoredDescriptionIsReadBackWithOrphanFieldsDropped)
{
    fSource.fRecording.fTables = { "KELClass", "KELField" };
    fSource.fClassRows = { { 7, "SampleStockItem" }, { 8, "SampleStockBatch" } };
    auto field = [](long id, const char* name, long classId) {
        KelRef<KelDBFieldInfo> row(new KelDBFieldInfo);
        row->fId = id;
        row->fName = KelAtom(name);
        row->fClassId = classId;
        return row;
    };
    // The rows are out of class order on purpose, and 555 names class 42, which has no class row.
    // Of the three rows one ends up under class 8 and one under class 7.
    fSource.fFieldRows = { field(801, "fBatch", 8), field(555, "fLost", 42), field(701, "fGrade", 7) };
    fSource.fLog.clear();
    KelRef<KelDBSchemaInfo> info(fSource.fRecording.getDBInformation());
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> {
                                "select: select ID,name from KELClass",
                                "select: select ID,name,class_id,is_ref,is_array,is_unique,type from KELField" }));
    ASSERT_EQ(info->fClasses.length(), 2);
    EXPECT_EQ(info->getClassInfo(8)->fFields.length(), 1);
    EXPECT_EQ(info->getClassInfo(7)->fFields.length(), 1);
    EXPECT_NE(info->getClassInfo(7)->getFieldInfo(701), nullptr);

    fSource.fRecording.fTables = { "KELClass" };
    EXPECT_TRUE(KelRef<KelDBSchemaInfo>(fSource.fRecording.getDBInformation()).isNull());
}

TEST_F(Schema, AnUnchangedSchemaOnlyRenewsTheRelations)
{
    update(storedAsTheClassesAre());
    EXPECT_EQ(structure(), (std::vector<std::string> {
                               "removeForeignKey(SampleStockItem,Super_FK_SampleStockItem)",
                               "removeForeignKey(SampleStockBatch,Super_FK_SampleStockBatch)",
                               "addForeignKey(Super_FK_SampleStockBatch,SampleStockBatch,SampleStockItem,[ID],[ID])" }));
    EXPECT_EQ(fProgress.front(), "Getting database schema information...");
    EXPECT_TRUE(progressed("Removing schema relations..."));
    EXPECT_EQ(fProgress.back(), "Table: SampleStockBatch Foreign Table: SampleStockItem Foreign Key: "
                                "Super_FK_SampleStockBatch added");
}

TEST_F(Schema, AVanishedClassLosesItsTableAndRows)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    auto* gone = new KelDBClassInfo;
    gone->fId = 99;
    gone->fName = KelAtom("SampleGone");
    stored->fClasses.add(gone);
    update(stored);
    const std::vector<std::string> lines = structure();
    // std::search finds these lines only next to each other and in this order, while still
    // allowing the lines about relations before and after them.
    const std::vector<std::string> removal { "removeTable(SampleGone)",
                                             "sql: delete from \"KELField\" where \"class_id\" = ? [99]",
                                             "sql: delete from \"KELClass\" where \"ID\" = ? [99]" };
    EXPECT_NE(std::search(lines.begin(), lines.end(), removal.begin(), removal.end()), lines.end());
    EXPECT_TRUE(progressed("Table: SampleGone removed"));
    EXPECT_FALSE(logged("removeTable(SampleStockItem)"));
}

TEST_F(Schema, ARenamedClassKeepsItsTableAndRows)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    // The id 7 stays the same and the name alone differs, which is how the update tells a rename
    // from one class vanishing and another appearing.
    stored->getClassInfo(7)->fName = KelAtom("SampleOldItem");
    update(stored);
    EXPECT_TRUE(progressed("Rename Table: SampleOldItem to Table: SampleStockItem"));
    EXPECT_TRUE(logged("renameTable(SampleOldItem,SampleStockItem)"));
    EXPECT_TRUE(logged("sql: update \"KELClass\" set \"name\" = ? where \"ID\" = ? [SampleStockItem] [7]"));
    for (const std::string& line : fSource.fLog) {
        EXPECT_EQ(line.find("removeTable"), std::string::npos) << "a rename drops no table: " << line;
        EXPECT_EQ(line.find("addTable"), std::string::npos) << line;
    }
}

TEST_F(Schema, ANewMemberGetsItsColumnInPlace)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    stored->getClassInfo(8)->fFields.removeAll();
    update(stored);
    EXPECT_TRUE(progressed("Table: SampleStockBatch Column: fBatch added"));
    EXPECT_TRUE(logged("addColumn(SampleStockBatch,fBatch,7,255,0,1)"));
    EXPECT_TRUE(logged(kFieldRow + " [801] [fBatch] [KelNum<long>] [0] [8] [0] [0]"));
    // The text has no closing parenthesis, so it also matches SampleStockBatch_KELMigrate. The
    // check therefore rules out a migration as well as adding, removing or renaming the table
    // itself.
    for (const std::string& line : fSource.fLog)
        EXPECT_EQ(line.find("Table(SampleStockBatch"), std::string::npos) << "the table stays: " << line;
}

// A changed member migrates the table: a table of the new shape, the rows
// of the columns that keep their kind copied into it (a renamed member from
// its old column), then the old table replaced by it. The rows are never
// dropped before they are copied.
TEST_F(Schema, AChangedMemberMigratesTheTableKeepingItsRows)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    KelDBClassInfo* item = stored->getClassInfo(7);
    item->getFieldInfo(701)->fName = KelAtom("fOldGrade"); // renamed
    item->getFieldInfo(707)->fType = KelAtom("KelNum<int>"); // another type: not copied
    item->getFieldInfo(713)->fIsUnique = true;              // "Make Unique" switched off
    update(stored);
    EXPECT_TRUE(progressed("Table: SampleStockItem Column: fOldGrade modified to Column: fGrade"));
    const std::vector<std::string> lines = structure();
    // Gives the index of the first line with this prefix, or the number of lines if there is none.
    // The closing parenthesis in "removeTable(SampleStockItem)" keeps the migration table from
    // matching.
    auto at = [&](const std::string& prefix) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; })
            - lines.begin();
    };
    const auto made = at("addTable(SampleStockItem_KELMigrate)");
    const auto copy = at("sql: insert into \"SampleStockItem_KELMigrate\"");
    const auto drop = at("removeTable(SampleStockItem)");
    const auto rename = at("renameTable(SampleStockItem_KELMigrate,SampleStockItem)");
    const auto n = static_cast<long>(lines.size());
    // A missing step has index n, which would still pass as "later" in the comparisons below, so
    // presence is checked first.
    ASSERT_TRUE(made < n && copy < n && drop < n && rename < n) << "every step runs";
    EXPECT_LT(made, copy);
    EXPECT_LT(copy, drop) << "the rows are copied before the old table goes";
    EXPECT_LT(drop, rename);
    const std::string& statement = lines[static_cast<std::size_t>(copy)];
    // The insert and select lists are paired by position: fOldGrade stands second in the select,
    // where fGrade stands second in the insert, and so the renamed column keeps its values.
    EXPECT_NE(statement.find("(\"ID\", \"fGrade\", \"fBin\""), std::string::npos) << statement;
    EXPECT_NE(statement.find("select \"ID\", \"fOldGrade\", \"fBin\""), std::string::npos) << statement;
    EXPECT_EQ(statement.find("fLot"), std::string::npos) << "a column of another kind starts empty";
    EXPECT_NE(statement.find("from \"SampleStockItem\""), std::string::npos);
    EXPECT_TRUE(logged("addColumn(SampleStockItem_KELMigrate,fLot,7,255,0,1)"));
    // The index is expected on the final table name, not on the migration table.
    EXPECT_TRUE(logged("createIndex(fName_IDX,SampleStockItem,[fName],unique)"));
    EXPECT_TRUE(logged("sql: delete from \"KELClass\" where \"ID\" = ? [7]"));
    EXPECT_TRUE(logged(kFieldRow + " [701] [fGrade] [KelNum<char>] [0] [7] [0] [0]"));
}

TEST_F(Schema, AFailedCopyLeavesTheStoredTableAlone)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    stored->getClassInfo(7)->getFieldInfo(707)->fType = KelAtom("KelNum<int>");
    // The failure comes while the migration table is getting its columns, before there is anything
    // to copy into. The half-made table is dropped and the stored one keeps its rows.
    fSource.fRecording.fFailing = { "addColumn" };
    update(stored);
    EXPECT_TRUE(logged("removeTable(SampleStockItem_KELMigrate)"));
    EXPECT_FALSE(logged("removeTable(SampleStockItem)"));
}

TEST_F(Schema, ADatabaseWithoutItsClassTableGetsEveryClass)
{
    // Calls updateSchema directly, because the update helper would put the system tables back into
    // fTables.
    fSource.fRecording.fTables = {};
    fSource.fLog.clear();
    fSource.updateSchema(captureProgress);
    EXPECT_TRUE(progressed("Table: SampleStockItem added"));
    EXPECT_TRUE(progressed("Table: SampleStockBatch added"));
    EXPECT_TRUE(logged("addTable(SampleStockItem)"));
    EXPECT_TRUE(logged("addTable(SampleStockBatch)"));
}

TEST_F(Schema, ArraysAndSubclassReferencesHaveTheirColumnsAndTheNearestBaseItsKey)
{
    KelMetaObject* journal = metaOf("SampleJournal");
    ASSERT_NE(journal, nullptr);
    RecordingSchema& schema = fSource.fRecording;
    fSource.fLog.clear();
    EXPECT_TRUE(schema.addClass(journal));
    // An array of objects has a column and a row, an array of numbers a row alone, and fOwner two
    // columns but a single row. The rows name the element type and set is_array to 1 for both
    // arrays.
    EXPECT_EQ(fSource.fLog,
              (std::vector<std::string> {
                  "addTable(SampleJournal)",
                  "sql: insert into \"KELClass\" (\"ID\", \"name\") values (?, ?) [30] [SampleJournal]",
                  "addColumn(SampleJournal,fEntries,7,0,1,1)", // an array of objects: its column, flagged
                  kFieldRow + " [3001] [fEntries] [SampleStockItem] [1] [30] [0] [0]",
                  kFieldRow + " [3002] [fAmounts] [KelNum<long>] [1] [30] [0] [0]", // an array of numbers: no column
                  "addColumn(SampleJournal,fOwner,7,0,0,1)", "addColumn(SampleJournal,fOwner_ClassID,7,0,0,1)",
                  kFieldRow + " [3003] [fOwner] [SampleStockItem] [0] [30] [1] [0]" }));

    fSource.fLog.clear();
    EXPECT_TRUE(schema.attachParent(journal, journal->getSuperClassMO()));
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "addForeignKey(Super_FK_SampleJournal,SampleJournal,"
                                                        "SampleStockItem,[ID],[ID])" }))
        << "past the base that is not persistent";

    fSource.fLog.clear();
    KelFieldDescriptor owner(journal, KelAtom("fOwner"));
    EXPECT_TRUE(schema.renameField(journal, &owner, KelAtom("fHolder")));
    // Looks at the first line alone, so what follows the new column is left open apart from the
    // check that nothing is removed.
    EXPECT_EQ(fSource.fLog.front(), "addColumn(SampleJournal,fHolder,7,0,0,1)") << "a column of the new name";
    for (const std::string& line : fSource.fLog)
        EXPECT_EQ(line.find("remove"), std::string::npos) << "the old column stays: " << line;
}

TEST_F(Schema, ATableThatCannotBeRenamedIsMigratedUnderTheNewName)
{
    KelDBSchemaInfo* stored = storedAsTheClassesAre();
    stored->getClassInfo(7)->fName = KelAtom("SampleOldItem");
    // renameTable fails for every pair of names, so the update has to fall back to copying. The
    // test follows the new table, the copy and the removal of the old table.
    fSource.fRecording.fFailing = { "renameTable" };
    update(stored);
    EXPECT_TRUE(logged("addTable(SampleStockItem_KELMigrate)"));
    bool copied = false;
    for (const std::string& line : fSource.fLog)
        copied = copied || (line.rfind("sql: insert into \"SampleStockItem_KELMigrate\"", 0) == 0
                            && line.find("from \"SampleOldItem\"") != std::string::npos);
    EXPECT_TRUE(copied) << "the rows come from the table under its old name";
    EXPECT_TRUE(logged("removeTable(SampleOldItem)"));
}
