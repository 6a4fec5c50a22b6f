// The data source's property table keeps a password only sealed, takes a
// clear one of an older table once and rewrites it; its statements bind
// names as parameters; and a text field never writes past its buffer.
#include "database/tests/memorysource.hpp"

#include <table.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace memorysource;

namespace {

std::string text(const KelData& value)
{
    const KelString string(value);
    const char* characters = static_cast<const char*>(string);
    return characters ? characters : "";
}

class ConfigScope {
public:
    ConfigScope()
    {
        char pattern[] = "/tmp/twdbconfigXXXXXX";
        fDir = ::mkdtemp(pattern);
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
    }
    ~ConfigScope()
    {
        ::unsetenv("TW_CONFIG_DIR");
        std::filesystem::remove_all(fDir);
    }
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
        KelTable& table = source.getProperties();
        EXPECT_EQ(table.getLength(), 2) << "Class Name and Save Password only";
        EXPECT_FALSE(table.entryExists(kPassword));
        delete &table;
    }
    source.fSavePassword = true;
    KelTable& table = source.getProperties();
    const std::string stored = text(table.get(kPassword));
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(stored.rfind("tw-sealed:1:", 0), 0u);
    MemorySource reader;
    reader.setProperties(table);
    EXPECT_EQ(text(KelData(reader.fPassword)), "s3cret");
    EXPECT_EQ(text(KelData(reader.fUserName)), "ann");
    EXPECT_TRUE(static_cast<bool>(reader.fSavePassword));
    {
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
    cleared.setProperties(empty);
    EXPECT_EQ(text(KelData(cleared.fUserName)), "");
    EXPECT_EQ(text(KelData(cleared.fPassword)), "");
    EXPECT_FALSE(static_cast<bool>(cleared.fSavePassword));
}

TEST(DataSourceStatements, ARootsNameIsBoundNeverPasted)
{
    MemorySource source;
    source.setRoot(KelString("x'; drop table KELClass; --"), nullptr);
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
    sources[1].reset();
    MemorySource refill;
    EXPECT_EQ(refill.getIndex(), 1);
    KelObject never;
    EXPECT_EQ(KelDataSource::getDataSource(never), sources[0].get()) << "info 0 names the first slot";
    KelDataSource copy(refill);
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
    const Case cases[] = { { 4, 10, 4 }, { 4, 2, 2 }, { 4, 4, 4 }, { 0, 3, 0 }, { -1, 300, 255 }, { -7, 10, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxLength) + " / " + std::to_string(c.textLength));
        KelDBStringField field;
        field.fMaxLength = c.maxLength;
        const std::size_t room = static_cast<std::size_t>(field.getTextLength()) + 1;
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
        field.fBoundValue.vt = VT_EMPTY;
    }
}
