// Directory change notifications on real files: what each filter sees, the
// re-arming, the subtree, and the refusals.
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// Holds a directory of its own for one test case, so changes left by one case cannot reach the
// next one's watch. The directory and its contents go when the object does.
class Folder {
public:
    Folder()
    {
        std::string pattern = ::testing::TempDir() + "changenotify-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer, and pattern is the real path only after this call.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary directory");
        fPath = pattern;
    }
    ~Folder()
    {
        // With an error_code remove_all reports a failure instead of throwing it, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
    }
    std::string path(const std::string& name) const { return fPath + "/" + name; }
    std::string fPath;
};

void writeText(const std::string& path, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text has reached the file
    // when the function returns and a wait may follow at once.
    std::ofstream(path, std::ios::binary) << text;
}

// No name flag is among these, so a case with this filter asks about contents and attributes only.
constexpr DWORD kContent = FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

} // namespace

TEST(ChangeNotification, EachChangeTheFilterNamesSignalsUntilRearmed)
{
    struct Case {
        const char* name;
        DWORD filter;
        // A plain function pointer is enough because the lambdas below capture nothing; the folder
        // reaches them as the argument.
        void (*change)(const Folder& folder);
        bool signalled;
    };
    const Case cases[] = {
        { "a rewrite", kContent, [](const Folder& f) { writeText(f.path("project.kpj"), "new text"); }, true },
        { "a chmod", FILE_NOTIFY_CHANGE_ATTRIBUTES,
          [](const Folder& f) { chmod(f.path("project.kpj").c_str(), 0444); }, true },
        { "a save by rename", kContent,
          [](const Folder& f) {
              writeText(f.path("project.kpj.tmp"), "renamed in");
              std::rename(f.path("project.kpj.tmp").c_str(), f.path("project.kpj").c_str());
          },
          true },
        { "a rewrite, names only", FILE_NOTIFY_CHANGE_FILE_NAME,
          [](const Folder& f) {
              // Appending alters the size and the write time but neither adds nor removes a name,
              // so the name filter has to stay quiet.
              std::ofstream(f.path("project.kpj"), std::ios::binary | std::ios::app) << "more";
          },
          false },
        { "nothing", kContent, [](const Folder&) { }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        // The file exists before the watch begins, so its creation must not count; the wait of 0
        // below checks that the handle starts unsignalled.
        writeText(folder.path("project.kpj"), "old text");
        HANDLE notification = FindFirstChangeNotification((folder.fPath + "/").c_str(), FALSE, c.filter);
        ASSERT_NE(notification, INVALID_HANDLE_VALUE) << "a trailing separator is taken";
        EXPECT_EQ(WaitForSingleObject(notification, 0), WAIT_TIMEOUT);
        c.change(folder);
        // A wait for a signal ends as soon as it comes, so 2000 ms is only an upper limit. A wait
        // for silence always lasts its full time and is kept to 200 ms.
        EXPECT_EQ(WaitForSingleObject(notification, c.signalled ? 2000 : 200), c.signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
        if (c.signalled) {
            EXPECT_EQ(WaitForSingleObject(notification, 0), WAIT_OBJECT_0) << "it stays signalled";
            // One change can raise several events, as a rewrite both truncates and writes. The
            // pause lets them arrive before the re-arming; a late one would signal the next wait.
            Sleep(50);
            EXPECT_TRUE(FindNextChangeNotification(notification));
            EXPECT_EQ(WaitForSingleObject(notification, 100), WAIT_TIMEOUT) << "re-armed";
        }
        EXPECT_TRUE(FindCloseChangeNotification(notification));
        EXPECT_FALSE(CloseHandle(notification)) << "closed once";
    }
}

TEST(ChangeNotification, TheSubtreeIsWatchedOnlyWhenAsked)
{
    for (BOOL subtree : { FALSE, TRUE }) {
        SCOPED_TRACE(subtree);
        Folder folder;
        // Directory and file are made before the watch, which leaves the rewrite inside meta as
        // the one change to be seen or missed.
        std::filesystem::create_directory(folder.path("meta"));
        writeText(folder.path("meta/Order.meta"), "old");
        HANDLE notification = FindFirstChangeNotification(folder.fPath.c_str(), subtree, kContent);
        ASSERT_NE(notification, INVALID_HANDLE_VALUE);
        writeText(folder.path("meta/Order.meta"), "new");
        EXPECT_EQ(WaitForSingleObject(notification, subtree ? 2000 : 200), subtree ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
        EXPECT_TRUE(FindCloseChangeNotification(notification));
    }
}

TEST(ChangeNotification, RefusesWhatIsNoDirectoryAndAnEmptyFilter)
{
    Folder folder;
    writeText(folder.path("file"), "x");
    struct Case {
        std::string path;
        DWORD filter;
        DWORD error;
    };
    // Each row has one thing wrong: the path does not exist, it names a plain file, or the
    // directory is good and the filter is 0.
    const Case cases[] = {
        { folder.path("missing"), kContent, ERROR_FILE_NOT_FOUND },
        { folder.path("file"), kContent, ERROR_DIRECTORY },
        { folder.fPath, 0, ERROR_INVALID_PARAMETER },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_EQ(FindFirstChangeNotification(c.path.c_str(), FALSE, c.filter), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(FindCloseChangeNotification(nullptr));
}
