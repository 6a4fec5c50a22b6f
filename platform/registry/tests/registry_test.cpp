// The registry: values and keys as the calls see them, the store's text form
// against its golden file, what survives a fresh read of the files, names
// that look like paths, the atomic write with the file's mode, a store that
// is not ours, one that is a symbolic link or no file at all, the depth keys
// may reach, a change made by another process, and the settings that move
// the store.
#include <platform/registry.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace {

// A file that can't be opened reads as an empty string, the same as an empty one, so a caller that
// needs the file to exist has to check for that itself.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An environment variable set for the scope and put back afterwards.
class EnvironmentScope {
public:
    // Keeps the name as a bare pointer, so the name must outlive the scope; the callers pass
    // literals. A null value unsets the variable, which is not the same as setting it to "".
    EnvironmentScope(const char* name, const char* value) : fName(name)
    {
        // The old value is copied before setenv or unsetenv runs, because either may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            fSaved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope()
    {
        // An empty optional means the variable was not set before, so it is unset again rather
        // than left behind as an empty string.
        if (fSaved)
            setenv(fName, fSaved->c_str(), 1);
        else
            unsetenv(fName);
    }
    // A copy would put the old value back a second time, at a moment nobody expects.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* fName;
    std::optional<std::string> fSaved;
};

// A store of its own in a fresh directory.
class Registry : public ::testing::Test {
protected:
    // The directory comes first, then the variable that points to it, and the reset last, so that
    // the calls of the test start from the new directory and not from state of an earlier test.
    Registry()
    {
        fConfig = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "twregistryXXXXXX").string());
        fEnvironment.emplace("TW_CONFIG_DIR", fConfig.c_str());
        twResetRegistry();
    }
    ~Registry() override
    {
        // The registry is reset while its directory and TW_CONFIG_DIR are still in place; only
        // then is the environment put back and the directory removed.
        twResetRegistry();
        fEnvironment.reset();
        if (!fConfig.empty())
            std::filesystem::remove_all(fConfig);
    }

    // Each root has a file of its own, so the default argument gives
    // <fConfig>/registry/HKEY_CURRENT_USER.reg.
    std::string storeFile(const char* root = "HKEY_CURRENT_USER") const
    {
        return fConfig + "/registry/" + root + ".reg";
    }

    static HKEY create(HKEY parent, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // After a failure the test goes on with whatever the call left in the key.
        EXPECT_EQ(RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 disposition),
                  ERROR_SUCCESS)
            << path;
        return key;
    }
    // The size counts the terminating null, so the text "x" is stored as two bytes. Expected
    // values in the tests therefore end in an explicit '\0'.
    static LONG setString(HKEY key, const char* name, const std::string& text)
    {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }
    // Asks twice: first without a buffer to learn the size, then with a string of just that size.
    // Any error gives nullopt, while a value with no data gives an empty string, so the two can be
    // told apart. The bytes come back as stored, terminator included.
    static std::optional<std::string> query(HKEY key, const char* name, DWORD* type = nullptr)
    {
        DWORD size = 0;
        if (RegQueryValueEx(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string data(size, '\0');
        if (RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }
    static std::vector<std::string> subKeys(HKEY key)
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            // The call overwrites the length with that of the name it found, so it has to be set
            // to the full buffer size again in each round.
            DWORD length = sizeof name;
            // Any error ends the list, not only the one for running out of items.
            if (RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.push_back(name);
        }
    }
    // Works like subKeys, but lists values in the order the store keeps them. The unnamed default
    // value appears as an empty string.
    static std::vector<std::string> valueNames(HKEY key)
    {
        std::vector<std::string> names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.push_back(name);
        }
    }

    std::string fConfig;
    // Optional, so that the variable can be set after the directory exists and put back in the
    // middle of the destructor, before the directory is removed.
    std::optional<EnvironmentScope> fEnvironment;
};

// The tree of the golden file, made through the calls.
void makeGoldenTree()
{
    // A failing ASSERT leaves only this function, not the test that called it; the comparison with
    // the golden file then fails as well. The order of the calls matters, because values are kept
    // in the order they were set.
    HKEY editor = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Acme\\Editor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &editor, nullptr),
              ERROR_SUCCESS);
    const DWORD count = 42;
    ASSERT_EQ(RegSetValueEx(editor, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4), ERROR_SUCCESS);
    // Holds a percent sign, quotes, a backslash and a line break, the characters most likely to
    // clash with a text format of quoted strings, one per line.
    const std::string name = "A % \"quoted\" \\ text\non two lines";
    ASSERT_EQ(RegSetValueEx(editor, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                            static_cast<DWORD>(name.size() + 1)),
              ERROR_SUCCESS);
    const BYTE raw[] = { 0, 1, 0xFF };
    ASSERT_EQ(RegSetValueEx(editor, "Raw", 0, REG_BINARY, raw, 3), ERROR_SUCCESS);
    // A null name sets the key's default value, which is read back under the name "". The size 8
    // is the seven letters of "default" and the terminator.
    ASSERT_EQ(RegSetValueEx(editor, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8), ERROR_SUCCESS);
    HKEY history = nullptr;
    ASSERT_EQ(RegCreateKeyEx(editor, "History List", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &history, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(history, "File0", 0, REG_SZ, reinterpret_cast<const BYTE*>("/home/u/a.txt"), 14),
              ERROR_SUCCESS);
    // A key without values or keys below it, to show that an empty key is written too.
    HKEY zeta = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Zeta", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &zeta,
                             nullptr),
              ERROR_SUCCESS);
    RegCloseKey(zeta);
    RegCloseKey(history);
    RegCloseKey(editor);
}

} // namespace

TEST_F(Registry, TheStoreIsWrittenInItsTextFormAndReadBackFromIt)
{
    makeGoldenTree();
    const std::string golden = readFile(std::string(TW_REGISTRY_TEST_DATA) + "/store.reg");
    // readFile gives "" for a missing file, so without this check a missing golden file would
    // equal a missing store.
    ASSERT_FALSE(golden.empty());
    // Nothing is flushed or reset before the comparison: a change has to be in the file by the
    // time its call returns.
    EXPECT_EQ(readFile(storeFile()), golden);

    // A store read afresh from the golden file gives every value back.
    twResetRegistry();
    // copy_file refuses to overwrite an existing file, so the written store has to go first.
    std::filesystem::remove(storeFile());
    std::filesystem::copy_file(std::string(TW_REGISTRY_TEST_DATA) + "/store.reg", storeFile());
    HKEY editor = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\ACME\\editor", 0, KEY_READ, &editor), ERROR_SUCCESS)
        << "names compare without regard to case";
    DWORD type = 0;
    // The number 42 is 0x2A, stored with its low byte first. The length is given because a string
    // made from the bare literal would end at the first null byte.
    EXPECT_EQ(query(editor, "Count", &type), std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(query(editor, "name"), std::string("A % \"quoted\" \\ text\non two lines") + '\0');
    EXPECT_EQ(query(editor, "Raw", &type), std::string("\0\1\xFF", 3));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(query(editor, ""), std::string("default") + '\0');
    EXPECT_EQ(valueNames(editor), (std::vector<std::string> { "Count", "Name", "Raw", "" }))
        << "values in the order they were set";
    RegCloseKey(editor);
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(subKeys(software), (std::vector<std::string> { "Acme", "Zeta" }));
    RegCloseKey(software);
}

TEST_F(Registry, EveryByteOfNamesAndDataSurvivesAFreshRead)
{
    // Each of the 256 byte values once, including null, line breaks, quotes and the percent sign.
    std::string allBytes;
    for (int c = 0; c < 256; ++c)
        allBytes += static_cast<char>(c);
    struct Case {
        std::string keyName;
        std::string valueName;
        DWORD type;
        std::string data;
    };
    // Each case strains the text form in its own way: a value with no data, a REG_DWORD of three
    // bytes instead of four, a string list with nulls inside, and names with brackets, quotes and
    // bytes that are not valid UTF-8. The name with "%41" would come back with an "A" in its place
    // if the percent sign were written unescaped.
    const std::vector<Case> cases = {
        { "Plain", "Text", REG_SZ, std::string("text") + '\0' },
        { "Bytes", "All", REG_BINARY, allBytes },
        { "Empty", "Nothing", REG_BINARY, "" },
        { "Odd dword", "Three bytes", REG_DWORD, "abc" },
        { "Expand", "Path", REG_EXPAND_SZ, std::string("%HOME%/x") + '\0' },
        { "Multi", "Lines", REG_MULTI_SZ, std::string("a\0b\0\0", 5) },
        { "Spaces  and % \" [x]", "= \"quoted\" %41 [", REG_SZ, std::string("\r\n\t") + '\0' },
        { "\xE9t\xE9", "\x80\xFF", REG_QWORD, std::string("\1\2\3\4\5\6\7\x08", 8) },
    };
    for (const Case& c : cases) {
        // None of the key names holds a backslash, so each makes exactly one key below Cases.
        HKEY key = create(HKEY_CURRENT_USER, ("Cases\\" + c.keyName).c_str());
        ASSERT_EQ(RegSetValueEx(key, c.valueName.c_str(), 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                                static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS)
            << c.keyName;
        RegCloseKey(key);
    }
    // Without the reset the second loop could be answered from memory and would prove nothing
    // about the file.
    twResetRegistry();
    for (const Case& c : cases) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, ("Cases\\" + c.keyName).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
            << c.keyName;
        DWORD type = 0;
        EXPECT_EQ(query(key, c.valueName.c_str(), &type), c.data) << c.keyName;
        EXPECT_EQ(type, c.type) << c.keyName;
        RegCloseKey(key);
    }
}

TEST_F(Registry, KeysAreMadeOpenedCountedAndDeletedByTheirPaths)
{
    DWORD disposition = 0;
    // One call makes all three levels; neither One nor One\Two exists before it.
    HKEY deep = create(HKEY_CURRENT_USER, "One\\Two\\Three", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY again = create(HKEY_CURRENT_USER, "\\one\\\\TWO\\three\\", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "empty names between separators are skipped";
    EXPECT_NE(again, deep) << "every open is a handle of its own";
    RegCloseKey(again);

    // Starts as something other than null, so that the check below shows the failed open itself
    // has cleared it.
    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "One\\Nowhere", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);

    HKEY two = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "One\\Two", 0, KEY_ALL_ACCESS, &two), ERROR_SUCCESS);
    // Made in the order b, C, a but listed as a, b, C, Three: keys are sorted without regard to
    // case. Plain byte order would put C and Three before a and b.
    for (const char* name : { "b", "C", "a" })
        RegCloseKey(create(two, name));
    EXPECT_EQ(subKeys(two), (std::vector<std::string> { "a", "b", "C", "Three" }));
    // Three calls but two values: "SECOND" finds the existing "second", replaces its data and
    // leaves its place and spelling alone.
    ASSERT_EQ(setString(two, "second", "2"), ERROR_SUCCESS);
    ASSERT_EQ(setString(two, "first", "1"), ERROR_SUCCESS);
    ASSERT_EQ(setString(two, "SECOND", "two"), ERROR_SUCCESS);
    EXPECT_EQ(valueNames(two), (std::vector<std::string> { "second", "first" }))
        << "a value set again keeps its place and its name";
    EXPECT_EQ(query(two, "second"), std::string("two") + '\0');
    // The four keys are a, b, C and Three. The longest key name is "Three" with 5 characters and
    // the longest value name "second" with 6, both without terminator. The longest data is "two"
    // with its terminator, 4 bytes.
    DWORD keys = 0, values = 0, longestKey = 0, longestName = 0, longestData = 0;
    ASSERT_EQ(RegQueryInfoKey(two, nullptr, nullptr, nullptr, &keys, &longestKey, nullptr, &values, &longestName,
                              &longestData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(keys, 4u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(longestKey, 5u);
    EXPECT_EQ(longestName, 6u);
    EXPECT_EQ(longestData, 4u);

    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "One\\Two"), ERROR_ACCESS_DENIED) << "it has keys below it";
    // The key can be deleted although the handle deep is still open on it. That handle stays in
    // the table, but using it now reports the deletion.
    EXPECT_EQ(RegDeleteKey(two, "three"), ERROR_SUCCESS);
    EXPECT_EQ(setString(deep, "x", "y"), ERROR_KEY_DELETED) << "the handle of a deleted key";
    EXPECT_EQ(RegDeleteKey(two, "three"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), ERROR_ACCESS_DENIED) << "a root is never deleted";
    EXPECT_EQ(RegDeleteValue(two, "FIRST"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(two, "first"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(valueNames(two), (std::vector<std::string> { "second" }));

    // The handle of a deleted key still has to be closed, and that works once. From then on the
    // error is that of an invalid handle and no longer that of a deleted key.
    EXPECT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(deep), ERROR_INVALID_HANDLE);
    EXPECT_EQ(setString(deep, "x", "y"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "a root needs no closing";
    RegCloseKey(two);
}

TEST_F(Registry, BuffersTooSmallAreToldTheSizeAndGetNothing)
{
    HKEY key = create(HKEY_CURRENT_USER, "Sizes");
    ASSERT_EQ(setString(key, "LongerName", "twelve chars"), ERROR_SUCCESS);

    // Filled with a known letter, to show that a call which fails for lack of room leaves the
    // buffer untouched.
    char data[4] = { 'k', 'k', 'k', 'k' };
    DWORD size = sizeof data;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "LongerName", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_MORE_DATA);
    // The twelve characters and the terminator; the size is set to what a second call would need.
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(std::string(data, 4), "kkkk");

    // "LongerName" needs 11 bytes with its terminator, so 5 are too few.
    char name[5] = {};
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // Exactly enough: the length passed in counts the terminator, while the one handed back does
    // not, hence 11 in and 10 out.
    nameLength = 11;
    char longEnough[11] = {};
    EXPECT_EQ(RegEnumValue(key, 0, longEnough, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(nameLength, 10u) << "the length without the terminator";
    // The key has one value, so index 1 is past the end. That is reported rather than a lack of
    // room, although the length still holds 10 from the call before.
    EXPECT_EQ(RegEnumValue(key, 1, longEnough, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // The limit applies to a single name, not to the whole path; far longer paths are accepted
    // when their names are short.
    const std::string tooLong(256, 'k');
    HKEY unused = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key, tooLong.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &unused, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyEx(key, "v", 0, nullptr, 1, KEY_ALL_ACCESS, nullptr, &unused, nullptr),
              ERROR_INVALID_PARAMETER)
        << "volatile keys are not kept";
    RegCloseKey(key);
}

TEST_F(Registry, AHandleDoesOnlyWhatItWasOpenedFor)
{
    // Made with full access and closed again, so that what follows depends only on the rights each
    // later handle asks for.
    RegCloseKey(create(HKEY_CURRENT_USER, "Rights"));
    HKEY reading = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Rights", 0, KEY_READ, &reading), ERROR_SUCCESS);
    EXPECT_EQ(setString(reading, "v", "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(reading, "v"), ERROR_ACCESS_DENIED);
    // The rights of the parent's handle decide whether a key can be made; asking for
    // KEY_ALL_ACCESS on the child doesn't help.
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyEx(reading, "child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    HKEY writing = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Rights", 0, KEY_WRITE, &writing), ERROR_SUCCESS);
    EXPECT_EQ(setString(writing, "v", "x"), ERROR_SUCCESS);
    // Writing doesn't include reading: the value was just set through this very handle, yet it
    // can't be queried with it.
    EXPECT_FALSE(query(writing, "v").has_value());
    // This handle was opened before the value was set, and still sees it.
    EXPECT_EQ(query(reading, "v"), std::string("x") + '\0');
    RegCloseKey(writing);
    RegCloseKey(reading);
}

TEST_F(Registry, NamesThatLookLikePathsStayInsideTheStore)
{
    // Only the backslash separates keys, so "a/b" or "../../outside" is one name on one level.
    // Each serves as key name, value name and data at once.
    const std::vector<std::string> names = { "..", "../../outside", "a/b", "/etc/passwd", ".", "~" };
    for (const std::string& name : names) {
        HKEY key = create(HKEY_CURRENT_USER, ("Escape\\" + name).c_str());
        ASSERT_EQ(setString(key, name.c_str(), name), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    twResetRegistry();
    HKEY escape = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Escape", 0, KEY_READ, &escape), ERROR_SUCCESS);
    // The order follows the bytes: "." (0x2E) sorts before "/" (0x2F), then the letters, then "~"
    // (0x7E), and a name comes before longer ones that begin with it.
    EXPECT_EQ(subKeys(escape), (std::vector<std::string> { ".", "..", "../../outside", "/etc/passwd", "a/b", "~" }));
    for (const std::string& name : names) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(escape, name.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS) << name;
        EXPECT_EQ(query(key, name.c_str()), name + '\0');
        RegCloseKey(key);
    }
    RegCloseKey(escape);

    // Lists everything below the directory. Had a name been used as a file or directory there, it
    // would show up beside the store and its lock file. The list is sorted because directory
    // iteration has no fixed order.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fConfig))
        entries.push_back(entry.path().lexically_relative(fConfig).string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string> { "registry", "registry/HKEY_CURRENT_USER.lock",
                                                   "registry/HKEY_CURRENT_USER.reg" }));
}

TEST_F(Registry, AWriteReplacesTheFileWholeAndKeepsItsMode)
{
    // Making a key already writes the file, so its mode can be looked at straight away.
    HKEY key = create(HKEY_CURRENT_USER, "Mode");
    struct stat info {};
    ASSERT_EQ(stat(storeFile().c_str(), &info), 0);
    // The mask keeps the permission bits along with setuid, setgid and sticky, and drops the file
    // type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "a new store is the user's alone";
    ASSERT_EQ(stat((fConfig + "/registry").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    // Differs from the 0600 of a new store, so a replacement that didn't carry the mode over would
    // be noticed.
    ASSERT_EQ(chmod(storeFile().c_str(), 0640), 0);
    ASSERT_EQ(stat(storeFile().c_str(), &info), 0);
    // The old file still exists while its replacement is being written, so the two can't share an
    // inode number. A changed number shows a replacement, an equal one a write in place or none at
    // all.
    const ino_t before = info.st_ino;
    ASSERT_EQ(setString(key, "v", "x"), ERROR_SUCCESS);
    ASSERT_EQ(stat(storeFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(info.st_ino, before) << "a new file took the old one's name";
    // A temporary file left over from the write would have some other extension and be found here.
    for (const auto& entry : std::filesystem::directory_iterator(fConfig + "/registry"))
        EXPECT_TRUE(entry.path().extension() == ".reg" || entry.path().extension() == ".lock") << entry.path();

    // Setting a value to what it holds writes nothing.
    ASSERT_EQ(setString(key, "v", "x"), ERROR_SUCCESS);
    struct stat unchanged {};
    ASSERT_EQ(stat(storeFile().c_str(), &unchanged), 0);
    EXPECT_EQ(unchanged.st_ino, info.st_ino);
    RegCloseKey(key);
}

TEST_F(Registry, AFileThatIsNotAStoreIsNeverOverwritten)
{
    // The damaged files below are those of HKEY_CURRENT_USER; this other root serves to show that
    // the damage doesn't spread.
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "Elsewhere"));
    std::filesystem::create_directories(fConfig + "/registry");
    // Each text fails at a different point: a foreign first line, a key line without its closing
    // bracket, an escape cut short after "%4", a dword that isn't a number, a first line with
    // another version number, and an empty first line.
    const std::vector<std::string> damaged = {
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n",
        "TARNWICK REGISTRY 1\n[Software\n",
        "TARNWICK REGISTRY 1\n[Software]\n\"v\"=1:\"%4\"\n",
        "TARNWICK REGISTRY 1\n\"v\"=dword:x\n",
        "TARNWICK REGISTRY 2\n",
        "\n",
    };
    for (const std::string& text : damaged) {
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // in the file before the registry looks at it.
        std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << text;
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_BADDB)
            << text;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_BADDB) << text;
        // Neither the call that would write nor the one that reads has changed a byte.
        EXPECT_EQ(readFile(storeFile()), text);
    }
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Elsewhere", 0, KEY_READ, &other), ERROR_SUCCESS)
        << "the other roots are files of their own";
    RegCloseKey(other);

    // Once the damaged file is gone the root works again without a reset, so the refusal isn't
    // remembered.
    std::filesystem::remove(storeFile());
    RegCloseKey(create(HKEY_CURRENT_USER, "Software"));
}

TEST_F(Registry, AStoreThatIsASymbolicLinkIsWrittenThroughToItsTarget)
{
    // The target lies outside the registry directory, so files left beside it can be told from
    // those beside the link.
    const std::string kept = fConfig + "/kept";
    std::filesystem::create_directories(kept);
    std::filesystem::create_directories(fConfig + "/registry");
    std::ofstream(kept + "/user.reg", std::ios::binary) << "TARNWICK REGISTRY 1\n[Before]\n";
    ASSERT_EQ(chmod((kept + "/user.reg").c_str(), 0640), 0);
    // Nothing has made the store yet, so the link is what the first call of the test finds in its
    // place.
    std::filesystem::create_symlink(kept + "/user.reg", storeFile());

    HKEY key = create(HKEY_CURRENT_USER, "Linked");
    ASSERT_EQ(setString(key, "v", "x"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::is_symlink(storeFile())) << "the link stays";
    // The key from the old content is still there, so the file was read through the link before it
    // was written. The value line gives the type number, 1 for REG_SZ, and then the data with its
    // terminator escaped as %00.
    EXPECT_EQ(readFile(kept + "/user.reg"), "TARNWICK REGISTRY 1\n[Before]\n[Linked]\n\"v\"=1:\"x%00\"\n");
    struct stat info {};
    ASSERT_EQ(stat((kept + "/user.reg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        EXPECT_EQ(entry.path().filename(), "user.reg") << "nothing is left beside the target";

    // A link that leads nowhere gives way to the store.
    std::filesystem::remove(storeFile());
    std::filesystem::create_symlink(kept + "/missing.reg", storeFile());
    RegCloseKey(create(HKEY_CURRENT_USER, "Fresh"));
    // Here the link itself is replaced by a regular file, unlike above, where the target was.
    EXPECT_FALSE(std::filesystem::is_symlink(storeFile()));
    EXPECT_EQ(readFile(storeFile()), "TARNWICK REGISTRY 1\n[Fresh]\n");
}

TEST_F(Registry, AStoreThatIsNoRegularFileIsRefusedUnread)
{
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "Elsewhere"));
    std::filesystem::create_directories(fConfig + "/registry");
    // Lies outside the registry directory and is only reached through the link of the second case.
    const std::string fifo = fConfig + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Reading any of these the plain way goes wrong differently: a FIFO blocks until a writer
    // comes, /dev/zero never ends, /dev/null looks like an empty file, and a directory can't be
    // read as one. The links matter because their own type says nothing about what they lead to.
    const Case cases[] = {
        { "a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); } },
        { "a link to a FIFO", [&](const std::string& path) { std::filesystem::create_symlink(fifo, path); } },
        { "a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); } },
        { "a link to /dev/null", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); } },
        { "a directory", [](const std::string& path) { std::filesystem::create_directory(path); } },
    };
    for (const Case& c : cases) {
        c.make(storeFile());
        // Looks at the entry itself without following a link, so the comparison at the end of the
        // round notices a link that was replaced.
        const auto type = std::filesystem::symlink_status(storeFile()).type();
        // A reader stuck on the FIFO is let go by a writer that comes and goes.
        auto answer = std::async(std::launch::async, [] {
            // Runs on another thread so that a blocked call becomes a reported failure and doesn't
            // hang the whole test.
            HKEY key = nullptr;
            const LONG opened = RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key);
            const LONG made = RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, nullptr);
            return std::pair(opened, made);
        });
        // Goes round until both calls are done, since each may block on its own. Opening for
        // writing without blocking wakes a waiting reader, and closing gives it the end of the
        // file. With no reader the open fails and close gets -1, which does no harm. Leaving early
        // wouldn't help: the destructor of a future from std::async waits for the thread.
        while (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": the call waits";
            for (const std::string& path : { storeFile(), fifo })
                close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(answer.get(), std::pair(ERROR_BADDB, ERROR_BADDB)) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(storeFile()).type(), type) << c.what << " is left as it is";
        // Removes the link and not its target, so the FIFO is still there for the remaining cases.
        std::filesystem::remove(storeFile());
    }
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Elsewhere", 0, KEY_READ, &other), ERROR_SUCCESS);
    RegCloseKey(other);
}

TEST_F(Registry, KeysNestDownTo512LevelsAndNoDeeper)
{
    // Joins the same name as often as asked, without a leading separator: three levels give k\k\k.
    auto pathOf = [](std::size_t levels, const char* name = "k") {
        std::string path;
        for (std::size_t i = 0; i < levels; ++i)
            path += (i ? "\\" : "") + std::string(name);
        return path;
    };
    HKEY deepest = create(HKEY_CURRENT_USER, pathOf(512).c_str());
    ASSERT_EQ(setString(deepest, "v", "x"), ERROR_SUCCESS);
    struct Case {
        HKEY base;
        std::string subKey;
    };
    // One level too many from the root, a path far too long, and a single name below a handle that
    // is already at level 512. The last shows that depth is counted from the root and not from the
    // key the call starts at.
    const Case cases[] = {
        { HKEY_CURRENT_USER, pathOf(513) },
        { HKEY_CURRENT_USER, pathOf(40000) },
        { deepest, "one more" },
    };
    for (const Case& c : cases) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(c.base, c.subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER)
            << c.subKey.size();
        // The depth is checked before the look-up: these keys don't exist, yet the answer isn't
        // ERROR_FILE_NOT_FOUND.
        EXPECT_EQ(RegOpenKeyEx(c.base, c.subKey.c_str(), 0, KEY_READ, &key), ERROR_INVALID_PARAMETER)
            << c.subKey.size();
        EXPECT_EQ(RegDeleteKey(c.base, c.subKey.c_str()), ERROR_INVALID_PARAMETER) << c.subKey.size();
    }
    RegCloseKey(deepest);

    twResetRegistry();
    HKEY again = nullptr;
    // The leading separator adds no level, so this path is still 512 deep; the capital letters
    // match the keys made in lower case.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, ("\\" + pathOf(512, "K")).c_str(), 0, KEY_READ, &again), ERROR_SUCCESS);
    EXPECT_EQ(query(again, "v"), std::string("x") + '\0');
    RegCloseKey(again);

    // A store that holds a deeper key was not written by the registry.
    twResetRegistry();
    // Written by hand, since the calls refuse to make such a key. The file is well formed apart
    // from its depth of 513, and is refused and kept like a damaged one.
    const std::string deeper = "TARNWICK REGISTRY 1\n[" + pathOf(513) + "]\n";
    std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << deeper;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "k", 0, KEY_READ, &again), ERROR_BADDB);
    EXPECT_EQ(readFile(storeFile()), deeper);
}

TEST_F(Registry, ChangesOfAnotherProcessAreReadAndNoneIsLost)
{
    HKEY key = create(HKEY_CURRENT_USER, "Shared");
    ASSERT_EQ(setString(key, "before", "1"), ERROR_SUCCESS);
    // Enough rounds for the writes of both processes to overlap.
    constexpr int kRounds = 40;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child begins with a copy of the parent's registry state. It drops that and opens a
        // handle of its own.
        twResetRegistry();
        HKEY own = nullptr;
        int failures = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Shared", 0, KEY_ALL_ACCESS, &own) != ERROR_SUCCESS)
            _exit(2);
        for (int i = 0; i < kRounds; ++i)
            failures += setString(own, ("child" + std::to_string(i)).c_str(), "c") != ERROR_SUCCESS;
        // _exit skips destructors and exit handlers; otherwise the child would go on as a second
        // test run and remove the directory the parent is still using. The status is the only way
        // to report back: 1 for a failed write, 2 above for a key that didn't open.
        _exit(failures == 0 ? 0 : 1);
    }
    // Runs while the child is writing to the same key. A process that wrote back what it last
    // read, without taking in the other's changes, would lose some of them.
    for (int i = 0; i < kRounds; ++i)
        EXPECT_EQ(setString(key, ("parent" + std::to_string(i)).c_str(), "p"), ERROR_SUCCESS);
    int status = 0;
    // Only after the child has ended are all its values in the store and ready to be counted.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The handle is the one opened before the fork, and it has to show the child's values too: 40
    // from each side and "before" make 81.
    const std::vector<std::string> names = valueNames(key);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * kRounds + 1));
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_TRUE(query(key, ("child" + std::to_string(i)).c_str()).has_value()) << i;
        EXPECT_TRUE(query(key, ("parent" + std::to_string(i)).c_str()).has_value()) << i;
    }
    RegCloseKey(key);
}

// Needs no fixture, because it sets the variables itself and only asks for the directory's name.
TEST(RegistryDirectory, TheSettingsNameTheStore)
{
    // A null pointer stands for a variable that isn't set, as in EnvironmentScope.
    struct Case {
        const char* own;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // TW_CONFIG_DIR wins and gets only "registry" appended, with no doubled slash if it ends in
    // one. Next comes XDG_CONFIG_HOME and last .config below HOME, both with "tarnwick/registry".
    // An empty TW_CONFIG_DIR counts as not set.
    const Case cases[] = {
        { "/tmp/cfg", "/x", "/h", "/tmp/cfg/registry" },
        { "/tmp/cfg/", nullptr, "/h", "/tmp/cfg/registry" },
        { nullptr, "/x", "/h", "/x/tarnwick/registry" },
        { "", "/x", "/h", "/x/tarnwick/registry" },
        { nullptr, nullptr, "/h", "/h/.config/tarnwick/registry" },
    };
    for (const Case& c : cases) {
        // All three are set in every round, so settings of the user running the test have no
        // influence. They are put back at the end of the round.
        EnvironmentScope own("TW_CONFIG_DIR", c.own);
        EnvironmentScope xdg("XDG_CONFIG_HOME", c.xdg);
        EnvironmentScope home("HOME", c.home);
        EXPECT_EQ(twRegistryDirectory(), c.expected) << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}
