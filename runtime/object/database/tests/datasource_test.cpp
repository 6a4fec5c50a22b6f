// The data source's property table keeps a password only sealed, takes a
// clear one of an older table once and rewrites it; its statements bind
// names as parameters; a text field never writes past its buffer; the
// logon dialog comes back until a connection is made or it is cancelled;
// a schema update runs its steps in order; and date-only and time-only
// columns carry their half of a time.
#include "database/tests/memorysource.hpp"

#include <dialog.hpp>
#include <kelapp.hpp>
#include <keltime.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "tempfolder.hpp"

using namespace memorysource;

namespace {

// Converts through KelString, so any value with a text form can be compared; null characters
// become an empty text.
std::string text(const KelData& value)
{
    const KelString string(value);
    const char* characters = static_cast<const char*>(string);
    return characters ? characters : "";
}

// Points TW_CONFIG_DIR at a fresh folder while it lives, so keys made in one scope are unknown in
// another. The variable belongs to the whole process and is unset at the end, not put back: after
// a nested scope ends, the outer folder is no longer in force.
class ConfigScope {
public:
    ConfigScope()
    {
        fDir = testing_support::makeTempFolder("/tmp/twdbconfigXXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
    }
    ~ConfigScope()
    {
        ::unsetenv("TW_CONFIG_DIR");
        std::filesystem::remove_all(fDir);
    }
    // A copy would unset the variable and delete the folder while the first object still relied on
    // them.
    ConfigScope(const ConfigScope&) = delete;
    ConfigScope& operator=(const ConfigScope&) = delete;

private:
    std::string fDir;
};

const KelAtom kPassword("Password");

} // namespace

TEST(DataSourcePassword, IsSavedOnlySealedAndOnlyWhenAsked)
{
    ConfigScope config;
    MemorySource source;
    source.fUserName = KelString("ann");
    source.fPassword = KelString("s3cret");
    {
        // getProperties() returns a table made for the call, which the caller has to delete.
        KelTable& table = source.getProperties();
        // With saving off, the user name is left out along with the password.
        EXPECT_EQ(table.getLength(), 2) << "Class Name and Save Password only";
        EXPECT_FALSE(table.entryExists(kPassword));
        delete &table;
    }
    source.fSavePassword = true;
    KelTable& table = source.getProperties();
    const std::string stored = text(table.get(kPassword));
    // Checks both that the clear text appears nowhere in the stored value and that the value
    // starts with the mark of the sealed form.
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(stored.rfind("tw-sealed:1:", 0), 0u);
    // A second source under the same configuration folder can open the sealed password, so the
    // seal does not depend on the source that made it.
    MemorySource reader;
    reader.setProperties(table);
    EXPECT_EQ(text(KelData(reader.fPassword)), "s3cret");
    EXPECT_EQ(text(KelData(reader.fUserName)), "ann");
    EXPECT_TRUE(static_cast<bool>(reader.fSavePassword));
    {
        // The new scope brings an empty folder and so another key. The password then comes back
        // empty: neither the sealed text nor an error reaches the caller.
        ConfigScope anotherUser;
        MemorySource stranger;
        stranger.setProperties(table);
        EXPECT_EQ(text(KelData(stranger.fPassword)), "") << "another user's key does not open it";
    }
    delete &table;
}

TEST(DataSourcePassword, AClearPasswordOfAnOlderTableIsTakenOnceAndRewritten)
{
    ConfigScope config;
    struct Case {
        bool save;
        bool keptSealed;
    };
    // The table passed in is itself changed. With saving on, its clear entry is replaced by a
    // sealed one; with saving off, the entry is removed, although the source still takes the
    // password for this session.
    for (const Case c : { Case { true, true }, Case { false, false } }) {
        SCOPED_TRACE(c.save);
        KelTable table;
        table.set(KelAtom("User Name"), KelData(KelString("ann")));
        table.set(kPassword, KelData(KelString("plain")));
        table.set(KelAtom("Save Password"), KelData(c.save));
        MemorySource source;
        source.setProperties(table);
        EXPECT_EQ(text(KelData(source.fPassword)), "plain");
        EXPECT_EQ(table.entryExists(kPassword), c.keptSealed);
        if (c.keptSealed) {
            EXPECT_EQ(text(table.get(kPassword)).rfind("tw-sealed:1:", 0), 0u);
            // Reads the rewritten table, proving that the sealed entry holds the same password as
            // the clear one.
            MemorySource again;
            again.setProperties(table);
            EXPECT_EQ(text(KelData(again.fPassword)), "plain");
        }
    }
    KelTable empty;
    MemorySource cleared;
    cleared.fUserName = KelString("x");
    cleared.fPassword = KelString("y");
    cleared.fSavePassword = true;
    // An absent entry resets its member, so nothing of an earlier logon survives a change of
    // tables.
    cleared.setProperties(empty);
    EXPECT_EQ(text(KelData(cleared.fUserName)), "");
    EXPECT_EQ(text(KelData(cleared.fPassword)), "");
    EXPECT_FALSE(static_cast<bool>(cleared.fSavePassword));
}

TEST(DataSourceStatements, ARootsNameIsBoundNeverPasted)
{
    MemorySource source;
    source.setRoot(KelString("x'; drop table KELClass; --"), nullptr);
    // The quote and the comment dashes show up only in the brackets, as the bound value, while the
    // statement keeps its question mark. The old root of that name is deleted before the new one
    // is added.
    EXPECT_EQ(source.fLog, (std::vector<std::string> { "sql: delete from KELRoot where root_name = ? [x'; drop table "
                                                       "KELClass; --]",
                                                       "add root x'; drop table KELClass; --" }));
}

TEST(DataSourceRegistry, TakesTheFirstFreeSlotAndNoneBeyondTen)
{
    std::vector<std::unique_ptr<MemorySource>> sources;
    for (int i = 0; i < KelDataSource::kRegistrySize; ++i)
        sources.push_back(std::make_unique<MemorySource>());
    MemorySource eleventh;
    EXPECT_EQ(eleventh.getIndex(), -1);
    EXPECT_EQ(sources[1]->getIndex(), 1);
    // Frees a slot in the middle, so the next source must fill the gap at 1.
    sources[1].reset();
    MemorySource refill;
    EXPECT_EQ(refill.getIndex(), 1);
    KelObject never;
    // An object that was never attached has info 0 and still gets the first source, so a non-null
    // answer here does not prove that the object is stored.
    EXPECT_EQ(KelDataSource::getDataSource(never), sources[0].get()) << "info 0 names the first slot";
    KelDataSource copy(refill);
    // The copy does not take over index 1 from the source it was made from; two sources under one
    // index would make the objects' infos ambiguous.
    EXPECT_EQ(copy.getIndex(), -1);
}

// The text write keeps within getTextLength() + 1 bytes, whatever the text
// and the member's length, and reports a cut.
TEST(DatabaseTextField, NeverWritesPastItsColumnAndReportsACut)
{
    struct Case {
        long maxLength;
        std::size_t textLength;
        std::size_t kept;
    };
    // The columns are member length, text length and characters kept. 10 letters into 4 keep 4,
    // and a length of 0 keeps none. With -1, 300 letters are cut to 255, while with -7 a text of
    // 10 passes whole.
    const Case cases[] = { { 4, 10, 4 }, { 4, 2, 2 }, { 4, 4, 4 }, { 0, 3, 0 }, { -1, 300, 255 }, { -7, 10, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxLength) + " / " + std::to_string(c.textLength));
        KelDBStringField field;
        field.fMaxLength = c.maxLength;
        const std::size_t room = static_cast<std::size_t>(field.getTextLength()) + 1;
        // Eight extra bytes follow the column's room, and all start as 0x7F. The rest of the room
        // must therefore have been zeroed by the write, and the extra bytes must still be 0x7F.
        std::vector<char> buffer(room + 8, '\x7F');
        field.fBoundValue.vt = VT_BYREF | VT_UI1;
        field.fBoundValue.byref = buffer.data();
        KelString member(std::string(c.textLength, 'a').c_str());
        COleVariant unused;
        field.transformToData(member, unused);
        EXPECT_EQ(std::strlen(buffer.data()), c.kept);
        for (std::size_t at = c.kept; at < room; ++at)
            EXPECT_EQ(buffer[at], '\0') << at;
        for (std::size_t at = room; at < buffer.size(); ++at)
            EXPECT_EQ(buffer[at], '\x7F') << "written past the column at " << at;
        // The buffer belongs to the vector, so the field must let go of it before the field is
        // destroyed.
        field.fBoundValue.vt = VT_EMPTY;
    }
}

namespace {

// Answers the logon dialog from a script: each entry is the dialog's
// answer and the user name and password typed into it; the connection
// succeeds only with "pw".
class LogonSource : public MemorySource {
public:
    struct Answer {
        KelDialogReason reason;
        const char* password;
    };

    // Notes whether both entries were empty on arrival, then types the next scripted answer into
    // the source. Once the script has run out it answers with a cancel, so that logon() cannot ask
    // for ever.
    KelDialogReason createDialogWait(KelDialogArg& arg) override
    {
        fDialogName = arg.fDialogName;
        fClearedBeforeDialog.push_back(!fPassword && !fUserName);
        if (fAsked >= fAnswers.size())
            return kelCancelCallback;
        const Answer& answer = fAnswers[fAsked++];
        fUserName = KelString("user");
        fPassword = KelString(answer.password);
        return answer.reason;
    }
    // Counts the attempts. A null password is compared as an empty text, since strcmp must not be
    // given null.
    bool logonConnect() override
    {
        ++fConnects;
        return std::strcmp(static_cast<const char*>(fPassword) ? static_cast<const char*>(fPassword) : "", "pw") == 0;
    }

    std::vector<Answer> fAnswers;
    std::size_t fAsked { 0 };
    int fConnects { 0 };
    std::vector<bool> fClearedBeforeDialog;
    KelAtom fDialogName;
};

} // namespace

TEST(DataSourceLogon, AsksAgainUntilItConnectsOrIsCancelled)
{
    {
        LogonSource source;
        // Traced: OK with "wrong" connects and fails, the answer 1 asks again without connecting,
        // and OK with "pw" succeeds. That makes three dialogs and two attempts.
        source.fAnswers = { { kelOKCallback, "wrong" }, { static_cast<KelDialogReason>(1), "" }, { kelOKCallback, "pw" } };
        EXPECT_TRUE(source.logon());
        EXPECT_EQ(source.fAsked, 3u) << "a failed connection and any other answer ask again";
        EXPECT_EQ(source.fConnects, 2) << "only an OK connects";
        EXPECT_EQ(source.fClearedBeforeDialog, (std::vector<bool> { true, true, true }))
            << "nothing typed before is shown again";
        EXPECT_TRUE(source.fDialogName == KelAtom("Logon"));
    }
    // Both a cancel and a dialog that could not be created end the loop after the second question.
    for (KelDialogReason ending : { kelCancelCallback, kelCreateFailed }) {
        LogonSource source;
        source.fAnswers = { { kelOKCallback, "wrong" }, { ending, "" } };
        EXPECT_FALSE(source.logon());
        EXPECT_EQ(source.fAsked, 2u);
    }
    {
        LogonSource saved;
        saved.fSavePassword = true;
        saved.fPassword = KelString("pw");
        EXPECT_TRUE(saved.logon());
        // The script is empty here, so a dialog would have answered with a cancel and the logon
        // would have failed.
        EXPECT_EQ(saved.fAsked, 0u) << "a saved password connects without the dialog";
        LogonSource stale;
        stale.fSavePassword = true;
        stale.fPassword = KelString("old");
        stale.fAnswers = { { kelOKCallback, "pw" } };
        EXPECT_TRUE(stale.logon());
        EXPECT_EQ(stale.fAsked, 1u) << "a saved password that fails falls back to the dialog";
    }
}

namespace {

// The schema manager's five steps of an update, logged.
class StepSchema : public KelDBSchemaMgr {
public:
    // Hands out a new, non-null description, which lets the next step log whether that object was
    // passed on to it.
    KelDBSchemaInfo* getDBInformation() override
    {
        fSteps.push_back("read");
        return new KelDBSchemaInfo;
    }
    void removeAllRelations(KelDBSchemaInfo* info) override { fSteps.push_back(info ? "unlink" : "unlink null"); }
    void updateRemoveSchema(KelDBSchemaInfo*) override { fSteps.push_back("remove"); }
    void updateClassSchema(KelDBSchemaInfo*, KelMetaObject* meta) override
    {
        fSteps.push_back(std::string("class ") + meta->className().str());
    }
    void addAllRelations() override { fSteps.push_back("link"); }
    std::vector<std::string> fSteps;
};

// The member bears the same name as the list inside it, hence fSteps.fSteps in the test.
class StepSource : public MemorySource {
public:
    KelDBSchemaMgr* getSchemaMgr() override { return &fSteps; }
    StepSchema fSteps;
};

// The progress function is a plain function without a context argument, so it finds the running
// test's lines through this pointer.
std::vector<std::string>* gProgressLines = nullptr;

void progressLine(const KelString& line)
{
    if (gProgressLines)
        gProgressLines->push_back(static_cast<const char*>(line));
}

} // namespace

TEST(DataSourceSchemaUpdate, RunsItsStepsInOrderOverThePersistentClassesAndRestoresProgress)
{
    StepSource source;
    std::vector<std::string> lines;
    gProgressLines = &lines;
    const KelDataSource::ProgressFunction before = KelDataSource::fProgress;
    source.updateSchema(progressLine);
    std::vector<std::string>& steps = source.fSteps.fSteps;
    // Read, unlink, remove, at least one class and link make five; stopping here also protects the
    // indexing below.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[0], "read");
    EXPECT_EQ(steps[1], "unlink");
    EXPECT_EQ(steps[2], "remove");
    EXPECT_EQ(steps.back(), "link");
    // The classes are searched for by name, because their number and order depend on what the
    // program registers.
    EXPECT_NE(std::find(steps.begin(), steps.end(), "class SampleStockItem"), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "class SampleLegacyPart"), steps.end())
        << "only persistent classes";
    EXPECT_EQ(KelDataSource::fProgress, before) << "the progress function is the update's only";
    // A line sent after the update must not arrive in the list, which shows the function is truly
    // out of use and not merely equal by address.
    KelDataSource::progress(KelString("after"));
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "after") == lines.end());
    // Cleared before the vector that it points to goes out of scope.
    gProgressLines = nullptr;
}

// Date-only and time-only columns carry their half of the value through the
// ODBC structure of exactly their size.
TEST(DatabaseDateTimeField, DateAndTimeColumnsCarryTheirHalf)
{
    KelDateTime written;
    written.setDateTime(2024, 2, 29, 13, 14, 15);
    struct Case {
        KelDBType column;
        std::size_t size;
    };
    // The buffer for a column has the exact size of its ODBC structure, so a date column treated
    // as a full timestamp would write beyond its end.
    for (const Case& c : { Case { kelDBDate, sizeof(DATE_STRUCT) }, Case { kelDBTime, sizeof(TIME_STRUCT) },
                           Case { kelDBDateTime, sizeof(TIMESTAMP_STRUCT) } }) {
        SCOPED_TRACE(c.column);
        KelDBDateTimeField field;
        field.fColumnType = c.column;
        field.fBoundValue.vt = VT_BYREF | VT_UI1;
        field.fBoundValue.byref = ::operator new(c.size);
        std::memset(field.fBoundValue.byref, 0, c.size);
        field.transformToData(written, field.fBoundValue);
        KelDateTime back;
        // Differs from the written value in all six parts, so a part that the read leaves alone
        // fails its check. The half that a column does not carry is not compared.
        back.setDateTime(1999, 1, 2, 3, 4, 5);
        field.transformToField(field.fBoundValue, back);
        if (c.column != kelDBTime) {
            EXPECT_EQ(back.getYear(), 2024);
            EXPECT_EQ(back.getMonth(), 2);
            EXPECT_EQ(back.getDay(), 29);
        }
        if (c.column != kelDBDate) {
            EXPECT_EQ(back.getHour(), 13);
            EXPECT_EQ(back.getMinute(), 14);
            EXPECT_EQ(back.getSecond(), 15);
        }
    }
}

// A program whose project descriptor says nothing of a legacy database
// keeps the flag it was given, before and after its resource table is read.
TEST(DataSourceLegacy, TheFlagSetIsTheFlagAnswered)
{
    // Goes through both values twice, so a flag that sticks after its first setting would be
    // noticed.
    for (bool legacy : { true, false, true, false }) {
        KelDataSource::setIsLegacy(legacy);
        EXPECT_EQ(KelDataSource::getIsLegacy(), legacy);
    }
}

namespace {

// A program whose project descriptor asks for a legacy database answers
// the descriptor's flag, unless a flag was set before the first question:
// exits with 1 for a legacy answer. The first question is only first in a
// fresh run.
[[noreturn]] void askUnderALegacyDescriptor(int setFirst)
{
    auto* project = new KelTable(4);
    project->set(KelAtom("Using Legacy Database"), KelData(true));
    auto* resources = new KelTable(4);
    resources->set(KelAtom("Project"), KelData(project));
    KEL::fResourceTable = resources;
    if (setFirst >= 0)
        KelDataSource::setIsLegacy(setFirst == 1);
    std::exit(KelDataSource::getIsLegacy() ? 1 : 0);
}

} // namespace

TEST(DataSourceLegacy, AFlagSetBeforeTheFirstQuestionOutweighsTheDescriptor)
{
    struct Case {
        const char* label;
        int setFirst;
        int answer;
    };
    // The middle case decides between the two sources of the answer: the descriptor says legacy,
    // the flag says not, and the exit code must be 0.
    const Case cases[] = {
        { "nothing set", -1, 1 },
        { "not legacy set", 0, 0 },
        { "legacy set", 1, 1 },
    };
    // In this style the child starts the program afresh instead of continuing from a fork, so it
    // does not inherit a flag that an earlier test has set or asked for.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EXIT(askUnderALegacyDescriptor(c.setFirst), ::testing::ExitedWithCode(c.answer), "");
    }
}
