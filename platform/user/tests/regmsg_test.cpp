// Registered window messages: one number per name for every process of the
// user, names without regard to case, the shared table's damage and
// exhaustion, and the runtime directory it lives in.
#include "probe_runner.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Begins with a slash because it is appended straight to the directory's path.
constexpr const char* kTable = "/tw-registered-messages";

// Points the runtime directory at a fresh private folder for one test. Numbers
// stay cached in the process, so every test registers names of its own.
class RegisteredMessages : public ::testing::Test {
protected:
    // mkdtemp makes the folder with mode 0700, which the runtime directory has to have. It writes
    // the final name into its argument, hence the local array and not a string literal.
    void SetUp() override
    {
        char pattern[] = "/tmp/tw-regmsg-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDirectory = pattern;
        // Copied into a string, since the setenv that follows may make the pointer from getenv
        // invalid.
        if (const char* old = std::getenv("TW_RUNTIME_DIR"))
            fOldDirectory = old;
        setenv("TW_RUNTIME_DIR", fDirectory.c_str(), 1);
    }
    void TearDown() override
    {
        // An empty fOldDirectory stands for a variable that was not set before the test, so it is
        // removed again.
        if (fOldDirectory.empty())
            unsetenv("TW_RUNTIME_DIR");
        else
            setenv("TW_RUNTIME_DIR", fOldDirectory.c_str(), 1);
        std::filesystem::remove_all(fDirectory);
    }

    // A name no other test uses.
    std::string name(const std::string& suffix) const
    {
        // The test's name keeps tests apart, and the process number keeps processes apart. A
        // number cached under a reused name would be answered without a look at the table the test
        // has just written.
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "."
            + std::to_string(getpid()) + "." + suffix;
    }
    void writeTable(const std::string& content) const
    {
        // Opening the stream truncates the file, so the content replaces the whole table and is
        // not added to it. The temporary stream closes at the end of the statement, before the
        // next registration reads the file.
        std::ofstream(fDirectory + kTable, std::ios::binary) << content;
    }
    std::string readTable() const
    {
        std::ostringstream content;
        content << std::ifstream(fDirectory + kTable, std::ios::binary).rdbuf();
        return content.str();
    }

    std::string fDirectory;
    std::string fOldDirectory;
};

// The range holds 16384 numbers, which is the capacity that the test of a full table uses up.
bool inRange(UINT number)
{
    return number >= 0xC000 && number <= 0xFFFF;
}

} // namespace

TEST_F(RegisteredMessages, NamesMatchWithoutRegardToCaseAndDifferentNamesDiffer)
{
    UINT mixed = RegisterWindowMessage(name("Kel_Get_View").c_str());
    EXPECT_TRUE(inRange(mixed));
    EXPECT_EQ(RegisterWindowMessage(name("KEL_GET_VIEW").c_str()), mixed);
    EXPECT_EQ(RegisterWindowMessage(name("kel_get_view").c_str()), mixed);
    UINT other = RegisterWindowMessage(name("KEL_GET_VIEWS").c_str());
    EXPECT_TRUE(inRange(other));
    EXPECT_NE(other, mixed);
}

TEST_F(RegisteredMessages, AnotherProcessGetsTheSameNumbers)
{
    std::string shared = name("KEL_POST_REMOTE_THREAD");
    // A backslash and a line break would upset a table kept line by line unless they are escaped
    // there. The other process must still find the name from what was written.
    std::string odd = name("back\\slash\nnew line");
    UINT mine = RegisterWindowMessage(shared.c_str());
    UINT mineOdd = RegisterWindowMessage(odd.c_str());
    ASSERT_TRUE(inRange(mine));

    // The probe first registers a name this process does not know, which needs a new number. Then
    // come the two known names, one in lower case, which must be found in the shared table.
    ProbeResult probe = finishProbe(startProbe({ "register", name("only-there"), name("kel_post_remote_thread"), odd },
                                               { { "TW_RUNTIME_DIR", fDirectory } }));
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    std::vector<unsigned> theirs = numbersOf(probe.out);
    ASSERT_EQ(theirs.size(), 3u) << probe.out;
    EXPECT_TRUE(inRange(theirs[0]));
    EXPECT_NE(theirs[0], mine);
    EXPECT_NE(theirs[0], mineOdd);
    EXPECT_EQ(theirs[1], mine);
    EXPECT_EQ(theirs[2], mineOdd);
}

TEST_F(RegisteredMessages, ProcessesRegisteringAtOnceAgree)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(name("concurrent-" + std::to_string(i)));
    std::vector<ProbeRun> runs;
    // Four probes register the same 40 names, each starting 10 further on, so that they compete
    // for new numbers with different names. They are started in this loop before the first is
    // waited for in the next, which lets them overlap.
    for (std::size_t start = 0; start < 40; start += 10) {
        std::vector<std::string> arguments { "register" };
        for (std::size_t i = 0; i < names.size(); ++i)
            arguments.push_back(names[(start + i) % names.size()]);
        runs.push_back(startProbe(arguments, { { "TW_RUNTIME_DIR", fDirectory } }));
    }
    std::vector<std::vector<unsigned>> byName;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ProbeResult probe = finishProbe(runs[r]);
        ASSERT_EQ(probe.exitCode, 0) << probe.err;
        std::vector<unsigned> got = numbersOf(probe.out);
        ASSERT_EQ(got.size(), names.size());
        std::vector<unsigned> ordered(names.size());
        // Undoes the rotation, so that place n in each list belongs to names[n]. In run 3 the
        // number at i = 15 goes to (30 + 15) % 40 = 5.
        for (std::size_t i = 0; i < names.size(); ++i)
            ordered[(r * 10 + i) % names.size()] = got[i];
        byName.push_back(ordered);
    }
    for (const auto& numbers : byName)
        EXPECT_EQ(numbers, byName[0]);
    std::set<unsigned> distinct(byName[0].begin(), byName[0].end());
    EXPECT_EQ(distinct.size(), names.size());
    // With 40 distinct numbers, a lowest of 0xC000 and a highest of 0xC027 leave no gap: no number
    // was lost or used up twice in the race.
    EXPECT_EQ(*distinct.begin(), 0xC000u);
    EXPECT_EQ(*distinct.rbegin(), 0xC000u + 39);
}

TEST_F(RegisteredMessages, BadNamesGetNoNumber)
{
    const std::string tooLong(256, 'x');
    // The pointer from tooLong.c_str() stays good during the loop because the string is a named
    // constant outside it.
    for (const char* bad : { static_cast<const char*>(nullptr), "", tooLong.c_str() }) {
        SetLastError(0);
        EXPECT_EQ(RegisterWindowMessage(bad), 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // Padded to exactly 255 characters, the longest name accepted; 256 is refused above.
    std::string longest = name("") + std::string(255 - name("").size(), 'y');
    EXPECT_TRUE(inRange(RegisterWindowMessage(longest.c_str())));
}

TEST_F(RegisteredMessages, DamagedTableIsRebuiltFromWhatStillReads)
{
    std::string keep = name("Keep");
    std::string tab = name("Tab\tName");
    std::string escapedTab = name("Tab\\x09Name");
    // Just two of these lines count: the first C010 and the escaped tab at C012. For a repeated
    // number or a repeated name the earlier line wins, and a last line without its line end is
    // ignored, so C020 does not raise the highest number.
    writeTable("C010 " + keep + "\n"
               "zzzz not an entry\n"
               "C010 " + name("same number") + "\n"
               "C011 " + name("KEEP") + "\n"      // same name again
               "0100 " + name("below range") + "\n"
               "C012 " + escapedTab + "\n"
               "C013 " + name("raw\x01" "control") + "\n"
               "C020 " + name("cut off"));        // no end of line
    EXPECT_EQ(RegisterWindowMessage(keep.c_str()), 0xC010u);
    EXPECT_EQ(RegisterWindowMessage(tab.c_str()), 0xC012u);
    std::string fresh = name("Fresh");
    // The highest entry that reads is C012, so the next number is C013, although a dropped line
    // had claimed it.
    EXPECT_EQ(RegisterWindowMessage(fresh.c_str()), 0xC013u) << "above the highest number that reads";
    // Registering the new name also rewrote the file: the dropped lines are gone and the tab is
    // still stored in its escaped form.
    EXPECT_EQ(readTable(), "C010 " + keep + "\nC012 " + escapedTab + "\nC013 " + fresh + "\n");
}

TEST_F(RegisteredMessages, NewNumbersGoAboveTheHighestThenIntoGaps)
{
    struct Case {
        std::string table;
        UINT expected;
    };
    std::string full;
    // The counter has to be wider than 16 bits, or it would wrap after 0xFFFF and the loop would
    // not end.
    for (UINT number = 0xC000; number <= 0xFFFF; ++number) {
        char line[32];
        std::snprintf(line, sizeof line, "%04X N%u\n", number, number);
        full += line;
    }
    // After C7FF comes C800, with the gap below it left alone. Once FFFF is taken the lowest gap
    // is used, here C001. With no number left the answer is 0. The full table must stay last,
    // because the check after the loop reads it.
    const std::vector<Case> cases = {
        { "", 0xC000 },
        { "C000 A\nC7FF B\n", 0xC800 },
        { "C000 A\nFFFF B\n", 0xC001 },
        { full, 0 },
    };
    int round = 0;
    for (const Case& c : cases) {
        writeTable(c.table);
        SetLastError(0);
        // A new name for each round, since a number cached in an earlier round would hide what the
        // new table leads to.
        EXPECT_EQ(RegisterWindowMessage(name("new" + std::to_string(round++)).c_str()), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    // 49157 is 0xC005, and the table holds the name with a capital N, so this is a lookup without
    // regard to case that needs no new number.
    EXPECT_EQ(RegisterWindowMessage("n49157"), 0xC005u) << "a full table still answers its names";
}

TEST_F(RegisteredMessages, AnUnreadableTableFailsCleanly)
{
    // A directory in the table's place cannot be opened as a file for writing, not even by a user
    // whom file modes do not stop.
    ASSERT_EQ(mkdir((fDirectory + kTable).c_str(), 0700), 0);
    SetLastError(0);
    EXPECT_EQ(RegisterWindowMessage(name("blocked").c_str()), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    rmdir((fDirectory + kTable).c_str());
    // The same name is used again on purpose: if the failure had been remembered for it, this call
    // would still give 0.
    EXPECT_TRUE(inRange(RegisterWindowMessage(name("blocked").c_str()))) << "nothing was cached";
}

TEST_F(RegisteredMessages, RuntimeDirectoryMustBePrivate)
{
    std::string open = fDirectory + "/open";
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    std::string privateOne = fDirectory + "/private";
    ASSERT_EQ(mkdir(privateOne.c_str(), 0700), 0);
    std::string link = fDirectory + "/link";
    // The link leads to a directory that is accepted under its own path, so its refusal is due to
    // the link itself.
    ASSERT_EQ(symlink(privateOne.c_str(), link.c_str()), 0);
    struct Case {
        std::string chosen;
        bool accepted;
    };
    const std::vector<Case> cases = {
        { privateOne, true },
        { fDirectory + "/missing", true },  // made, mode 0700
        { open, false },
        { link, false },
        { "relative/dir", false },
    };
    for (const Case& c : cases) {
        setenv("TW_RUNTIME_DIR", c.chosen.c_str(), 1);
        EXPECT_EQ(twRuntimeDirectory(), c.accepted ? c.chosen : std::string()) << c.chosen;
    }
    struct stat st;
    ASSERT_EQ(stat((fDirectory + "/missing").c_str(), &st), 0);
    // The lookup created the missing directory, and with no rights for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Without an accepted directory there is no table to share, so registration fails and does not
    // fall back to a number known to this process alone.
    setenv("TW_RUNTIME_DIR", open.c_str(), 1);
    SetLastError(0);
    EXPECT_EQ(RegisterWindowMessage(name("nowhere").c_str()), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
