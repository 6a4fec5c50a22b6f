// Registry tables: the path as keys are entered and left, values by kind,
// key trees to and from tables, and what a table whose key is gone or never
// opened answers.
#include "registryscope.hpp"

#include <regtab.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

class RegistryTables : public ::testing::Test {
protected:
    testing_support::RegistryScope fStore;
};

// What the registry itself holds under HKEY_CURRENT_USER\path.
struct RawValue {
    LONG result { ERROR_SUCCESS };
    DWORD type { REG_NONE };
    std::string bytes;
};

RawValue rawValue(const char* path, const char* name)
{
    RawValue raw;
    HKEY key = nullptr;
    raw.result = RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    if (raw.result != ERROR_SUCCESS)
        return raw;
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    raw.result = RegQueryValueEx(key, name, nullptr, &raw.type, reinterpret_cast<BYTE*>(buffer), &size);
    raw.bytes.assign(buffer, raw.result == ERROR_SUCCESS ? size : 0);
    RegCloseKey(key);
    return raw;
}

bool rawKeyExists(const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace

TEST_F(RegistryTables, PushAndPopMoveThePathAndReopen)
{
    KelRegistryTable table(KelString("Acme"), KelString("Editor"), KelString("1.0"), HKEY_CURRENT_USER);
    EXPECT_EQ(text(table.getKey()), "Acme\\Editor\\1.0");
    ASSERT_NE(table.getSystemKey(), nullptr);
    EXPECT_EQ(table.getLastErrorValue(), ERROR_SUCCESS);

    table.popKey();
    EXPECT_EQ(text(table.getKey()), "Acme\\Editor") << "three parts leave the first two";
    table.pushKey(KelString("Window Position"));
    EXPECT_EQ(text(table.getKey()), "Acme\\Editor\\Window Position");
    table.setRegLong(KelString("Left"), 7);
    EXPECT_EQ(rawValue("Acme\\Editor\\Window Position", "Left").type, REG_DWORD) << "the table sits on the new key";

    KelRegistryTable single(KelString("Acme"), HKEY_CURRENT_USER);
    KelRef<KelRegistryTable> same = single.popKey();
    EXPECT_EQ(static_cast<KelRegistryTable*>(same), &single);
    EXPECT_TRUE(single.isRoot()) << "one part leaves the empty path";
    single.pushKey(KelString("Acme"));
    EXPECT_EQ(text(single.getKey()), "Acme") << "no separator before the first part";
    EXPECT_TRUE(single.localKeyExists(KelString("Editor\\1.0")));
    EXPECT_FALSE(single.localKeyExists(KelString("Other")));
}

TEST_F(RegistryTables, ValuesAreReadByKind)
{
    KelRegistryTable table(KelString("Kinds"), HKEY_CURRENT_USER);
    table.setRegString(KelString("Text"), KelString("hello"));
    table.setRegLong(KelString("Number"), 0xFFFFFFF0ul);
    const BYTE blob[] = { 1, 2, 3 };
    ASSERT_EQ(RegSetValueEx(table.getSystemKey(), "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);

    const RawValue stored = rawValue("Kinds", "Text");
    EXPECT_EQ(stored.type, REG_SZ);
    EXPECT_EQ(stored.bytes, std::string("hello", 6)) << "with its terminator";

    struct Case {
        const char* name;
        bool asString;
        bool exists;
    };
    const Case cases[] = {
        { "Text", true, true },   { "Text", false, false }, { "Number", false, true },
        { "Number", true, false }, { "Blob", true, false },  { "Missing", true, false },
        { "Missing", false, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.valueExists(KelString(c.name), c.asString), c.exists) << c.name << " as string " << c.asString;

    EXPECT_EQ(text(table.getRegString(KelString("Text"))), "hello");
    EXPECT_EQ(table.getRegLong(KelString("Number")), 0xFFFFFFF0ul);
    EXPECT_EQ(text(table.getRegString(KelString("Number"))), "") << "a number is no text";
    EXPECT_EQ(table.getRegLong(KelString("Text")), 0ul);
    EXPECT_EQ(table.getNumValues(), 3);

    // The walk names the value of another kind and leaves its value as the
    // previous one was; a name too long for the walk is passed over.
    table.setRegString(KelString(std::string(300, 'n').c_str()), KelString("long"));
    std::vector<std::string> names;
    for (KelRegistryValueIterator values(&table, true); !values.isDone(); values.next())
        names.push_back(text(values.getCurrentName()));
    EXPECT_EQ(names, (std::vector<std::string> { "Text", "Number", "Blob" }));
    EXPECT_EQ(KelRegistryValueIterator(&table, false).countItems(), 4);

    table.removeValue(KelString("Text"));
    EXPECT_FALSE(table.valueExists(KelString("Text"), true));
}

TEST_F(RegistryTables, AKeyTreeBecomesATableAndBack)
{
    KelTable written;
    written.set(KelAtom("Name"), KelData(KelString("Acme")));
    written.set(KelAtom("Count"), KelData(42l));
    written.set(KelAtom("Ratio"), KelData(2.75));
    written.set(KelAtom("Kind"), KelData(KelAtom("wide")));
    KelTable* nested = written.getOrCreate(KelAtom("Window"));
    nested->set(KelAtom("Left"), KelData(10));
    nested->getOrCreate(KelAtom("Deeper"))->set(KelAtom("Flag"), KelData(true));

    KelRef<KelRegistryTable> settings(new KelRegistryTable(KelString("Settings"), HKEY_CURRENT_USER));
    KelRegistryTable tree(KelString("Tree"), settings, written);
    EXPECT_EQ(rawValue("Settings\\Tree", "Name").type, REG_SZ);
    EXPECT_EQ(rawValue("Settings\\Tree", "Count").type, REG_DWORD);
    EXPECT_EQ(rawValue("Settings\\Tree", "Ratio").bytes, std::string("\x02\0\0\0", 4)) << "numbers as whole ones";
    EXPECT_EQ(rawValue("Settings\\Tree", "Kind").bytes, std::string("wide", 5)) << "an atom by its text";
    EXPECT_EQ(rawValue("Settings\\Tree\\Window\\Deeper", "Flag").type, REG_DWORD);

    KelTable read;
    settings->getRegTableEntry(KelString("Tree"), read);
    EXPECT_EQ(text(settings->getKey()), "Settings\\Tree") << "the table stays on the sub-key";
    EXPECT_EQ(read.getType(KelAtom("Name")), kelStringType);
    EXPECT_EQ(text(KelString(read.get(KelAtom("Name")))), "Acme");
    EXPECT_EQ(read.getType(KelAtom("Count")), kelULongType);
    EXPECT_EQ(static_cast<unsigned long>(read.get(KelAtom("Count"))), 42ul);
    ASSERT_EQ(read.getType(KelAtom("Window")), kelTableType);
    KelTable* window = read.get(KelAtom("Window"));
    EXPECT_EQ(static_cast<long>(window->get(KelAtom("Left"))), 10);
    ASSERT_EQ(window->getType(KelAtom("Deeper")), kelTableType);
    EXPECT_EQ(static_cast<long>(static_cast<KelTable*>(window->get(KelAtom("Deeper")))->get(KelAtom("Flag"))), 1);
}

TEST_F(RegistryTables, WritingATableEntryRemovesWhatTheSubKeyHeld)
{
    KelRegistryTable setup(KelString("App\\Lists\\Old\\Older"), HKEY_CURRENT_USER);
    setup.setRegString(KelString("Stale"), KelString("x"));
    setup.popKey();
    setup.setRegString(KelString("Stale"), KelString("y"));

    KelTable fresh;
    fresh.set(KelAtom("New"), KelData(KelString("z")));
    KelRegistryTable app(KelString("App"), HKEY_CURRENT_USER);
    app.setRegTableEntry(KelString("Lists"), fresh);
    EXPECT_EQ(text(app.getKey()), "App\\Lists");
    EXPECT_FALSE(rawKeyExists("App\\Lists\\Old"));
    EXPECT_EQ(rawValue("App\\Lists", "New").type, REG_SZ);
    EXPECT_EQ(app.getNumKeys(), 0);

    app.popKey();
    app.removeAllKey();
    EXPECT_FALSE(rawKeyExists("App\\Lists"));
    EXPECT_TRUE(rawKeyExists("App"));
    app.removeAllKey(KelString(""));
}

TEST_F(RegistryTables, AKeyThatIsNotThereReadsAsNothing)
{
    KelRegistryTable unopened(KelString("Any"), reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777)));
    EXPECT_EQ(unopened.getSystemKey(), nullptr);
    EXPECT_NE(unopened.getLastErrorValue(), ERROR_SUCCESS);
    KelRegistryValueIterator values(&unopened, true);
    EXPECT_TRUE(values.isDone());
    EXPECT_EQ(values.countItems(), -1);
    EXPECT_TRUE(KelRegistryKeyIterator(&unopened).isDone());
    EXPECT_EQ(text(unopened.getRegString(KelString("x"))), "");
    EXPECT_EQ(unopened.getRegLong(KelString("x")), 0ul);
    EXPECT_EQ(unopened.getNumKeys(), -1);

    // A key deleted under an open table ends a walk at once rather than
    // failing at every index.
    KelRegistryTable doomed(KelString("Doomed"), HKEY_CURRENT_USER);
    doomed.setRegLong(KelString("a"), 1);
    doomed.setRegLong(KelString("b"), 2);
    KelRegistryTable(KelString(""), HKEY_CURRENT_USER).removeKey(KelString("Doomed"));
    KelRegistryValueIterator walk(&doomed, true);
    EXPECT_TRUE(walk.isDone());
    EXPECT_EQ(walk.countItems(), -1);
    EXPECT_EQ(doomed.getLastErrorValue(), ERROR_KEY_DELETED);
}

TEST_F(RegistryTables, ACopyHoldsAHandleOfItsOwn)
{
    auto* original = new KelRegistryTable(KelString("Shared"), HKEY_CURRENT_USER);
    KelRegistryTable copy(*original);
    EXPECT_NE(copy.getSystemKey(), original->getSystemKey());
    EXPECT_EQ(copy.getLastErrorValue(), ERROR_SUCCESS);
    delete original;
    copy.setRegString(KelString("Still"), KelString("open"));
    EXPECT_EQ(rawValue("Shared", "Still").type, REG_SZ);

    KelRegistryTable other(KelString("Elsewhere"), HKEY_CURRENT_USER);
    other = copy;
    EXPECT_EQ(text(other.getKey()), "Shared");
    EXPECT_EQ(text(other.getRegString(KelString("Still"))), "open");
}
