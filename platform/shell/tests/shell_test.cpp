// The shell's calls: the folder browser and its item lists, the shell's
// allocator, ShellExecute (documents recorded, programs started from an
// argument vector), WinHelp and HtmlHelp.
#include "../../user/tests/wintest.hpp"

#include <platform/help.hpp>
#include <platform/shell.hpp>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace {

// Gives each test empty scripts and records and a temporary directory of its own, holding an empty
// "Projects" folder and a small page.
class Shell : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        twResetFolderBrowser();
        twResetShellRequests();
        twResetHelp();
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char pattern[] = "/tmp/menus30-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fFiles = pattern;
        std::filesystem::create_directory(fFiles + "/Projects");
        std::ofstream(fFiles + "/page.html") << "<html></html>";
    }
    void TearDown() override
    {
        // Help windows are closed here, while the window fixture is still set up.
        twResetHelp();
        twResetFolderBrowser();
        twResetShellRequests();
        std::filesystem::remove_all(fFiles);
        WindowTest::TearDown();
    }

    std::string fFiles;
};

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits up to five seconds for a file a child writes.
bool waitForFile(const std::string& path)
{
    // 500 rounds of 10 ms make the five seconds.
    for (int i = 0; i < 500; ++i) {
        // Looks for a marker beside the file and not for the file itself, which exists as soon as
        // the child opens it and may still be half written.
        if (std::filesystem::exists(path + ".done"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST_F(Shell, TheFolderBrowserAnswersAnItemListOfTheShellsAllocator)
{
    HWND owner = make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    char name[MAX_PATH];
    BROWSEINFO info {};
    info.hwndOwner = owner;
    info.pszDisplayName = name;
    info.lpszTitle = "Choose the directory";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // Three answers serve two calls: the first call refuses the missing folder and takes
    // "Projects", the second meets the cancel.
    twScriptFolderBrowser({ { true, fFiles + "/missing" }, { true, fFiles + "/Projects" }, { false, "" } });
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    ASSERT_NE(list, nullptr) << "the missing directory is no choice; the next is";
    EXPECT_STREQ(name, "Projects");
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(list, path));
    EXPECT_EQ(std::string(path), fFiles + "/Projects");
    LPMALLOC malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    EXPECT_EQ(malloc->DidAlloc(list), 1);
    // "/Projects" adds 9 characters to the directory; then come the NUL, the item's two-byte size
    // and the two-byte end mark.
    EXPECT_EQ(malloc->GetSize(list), fFiles.size() + 9 + 1 + 2 + 2);
    malloc->Free(list);
    // The freed pointer is only looked up in the table, never followed.
    EXPECT_EQ(malloc->DidAlloc(list), 0);
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr) << "cancelled";
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr) << "nothing scripted";
    std::vector<TwFolderBrowserRecord> records = twLastFolderBrowsers();
    // One record per call and not per answer: chosen, cancelled and nothing scripted.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].owner, owner);
    EXPECT_EQ(records[0].title, "Choose the directory");
    EXPECT_TRUE(records[0].chosen);
    EXPECT_FALSE(records[1].chosen);
    // The owner must be usable again once the browser is done.
    EXPECT_TRUE(IsWindowEnabled(owner));
    malloc->Release();
}

TEST_F(Shell, APathThatDoesNotFitTheCallersBufferIsRefusedUntouched)
{
    // 301 characters fit easily in an item, whose limit is 65535 bytes, but not in a MAX_PATH
    // buffer. The list is therefore made and only reading the path back fails.
    std::string deep = "/" + std::string(300, 'x');
    // Flags, title and name buffer all stay zero, so this also covers a caller who gives none of
    // them.
    BROWSEINFO info {};
    twScriptFolderBrowser({ { true, deep } });
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    ASSERT_NE(list, nullptr) << "any folder without BIF_RETURNONLYFSDIRS";
    char path[MAX_PATH];
    // The filling makes a single written byte visible in the comparison below.
    std::memset(path, '#', sizeof path);
    EXPECT_FALSE(SHGetPathFromIDList(list, path));
    EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '#'));
    // Well formed on a little-endian machine: size 6 for the field, "abc" and its NUL, then a zero
    // end mark. Only its origin can get it refused.
    BYTE foreign[16] = { 6, 0, 'a', 'b', 'c', 0, 0, 0 };
    EXPECT_FALSE(SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(foreign), path))
        << "a list the browser did not make";
    LPMALLOC malloc = nullptr;
    SHGetMalloc(&malloc);
    malloc->Free(list);
    malloc->Release();
}

TEST_F(Shell, TheAllocatorKnowsOnlyItsOwnBlocks)
{
    LPMALLOC malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    void* block = malloc->Alloc(10);
    ASSERT_NE(block, nullptr);
    // The block may move, so only the returned pointer is used from here on.
    block = malloc->Realloc(block, 100);
    EXPECT_EQ(malloc->GetSize(block), 100u);
    int local = 0;
    EXPECT_EQ(malloc->DidAlloc(&local), 0);
    EXPECT_EQ(malloc->DidAlloc(nullptr), -1);
    // Had the address reached realloc, the program would likely have crashed; null shows that it
    // was looked up first.
    EXPECT_EQ(malloc->Realloc(&local, 5), nullptr);
    malloc->Free(&local);  // not its own: left alone
    malloc->Free(block);
    void* same = nullptr;
    // Success adds a second reference through the same pointer. The first Release below pays for
    // it and the last one for SHGetMalloc; the failed query in between adds none.
    EXPECT_EQ(malloc->QueryInterface(IID_IMalloc, &same), S_OK);
    EXPECT_EQ(same, malloc);
    malloc->Release();
    EXPECT_EQ(malloc->QueryInterface(IID_IDispatch, &same), E_NOINTERFACE);
    malloc->Release();
    EXPECT_EQ(SHGetMalloc(nullptr), E_INVALIDARG);
}

TEST_F(Shell, OpeningADocumentIsRecordedAndAnswersAsTheCallerExpects)
{
    // The result is an integer in a handle's clothing: above 32 means success, and smaller values
    // are error codes.
    struct Case {
        const char* verb;
        std::string file;
        const char* directory;
        std::uintptr_t result;
    };
    // The two missing files differ in what is missing: in the first the directory exists, in the
    // second it does not, and each has its own code.
    const std::vector<Case> cases = {
        { "open", fFiles + "/page.html", nullptr, 42 },
        { nullptr, "PAGE.HTML", fFiles.c_str(), 42 },  // in the directory, without regard to case
        { "open", fFiles + "/missing.html", nullptr, ERROR_FILE_NOT_FOUND },
        { "open", fFiles + "/nowhere/page.html", nullptr, ERROR_PATH_NOT_FOUND },
        { "print", fFiles + "/page.html", nullptr, SE_ERR_NOASSOC },
        { "open", "", nullptr, ERROR_FILE_NOT_FOUND },
    };
    for (const Case& c : cases) {
        HINSTANCE result = ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, c.directory, SW_SHOWNORMAL);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), c.result) << c.file;
    }
    std::vector<TwShellRequest> requests = twLastShellRequests();
    // Failed requests are recorded as well, so the count equals the number of cases.
    ASSERT_EQ(requests.size(), cases.size());
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, fFiles + "/page.html");
    EXPECT_EQ(requests[0].show, SW_SHOWNORMAL);
    EXPECT_TRUE(requests[0].arguments.empty()) << "a document starts nothing";
    EXPECT_EQ(requests[0].pid, 0u);
}

TEST_F(Shell, AProgramRunsFromAnArgumentVectorAndNoCommandInterpreterReadsItsParameters)
{
    const std::string program = fFiles + "/tool";
    {
        // The inner block closes the stream before the program is started; a script still open for
        // writing may be refused, and its text might not be on disk.
        std::ofstream script(program);
        // Writes each argument in brackets on its own line, so that the splits are visible, then
        // the working directory. The marker comes last, so once it exists both files are complete.
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$PWD/args\"\npwd > \"$PWD/where\"\n"
                  "touch \"$PWD/args.done\"\n";
    }
    ::chmod(program.c_str(), 0700);
    // The parameters read: one "two three" ; touch pwned $(id) \"q. Quotes join two words, the
    // escaped quote is a plain character, and the rest splits at spaces into seven arguments.
    HINSTANCE result = ShellExecute(nullptr, "open", program.c_str(), "one \"two three\" ; touch pwned $(id) \\\"q",
                                    (fFiles + "/Projects").c_str(), SW_SHOWNORMAL);
    ASSERT_GT(reinterpret_cast<std::uintptr_t>(result), 32u);
    const std::string output = fFiles + "/Projects/args";
    ASSERT_TRUE(waitForFile(output));
    // The semicolon and $(id) arrive as plain text; a command interpreter would have ended the
    // command at the one and replaced the other.
    EXPECT_EQ(readAll(output), "[one]\n[two three]\n[;]\n[touch]\n[pwned]\n[$(id)]\n[\"q]\n");
    EXPECT_EQ(readAll(fFiles + "/Projects/where"), fFiles + "/Projects\n") << "run in the directory given";
    // This file would exist if "; touch pwned" had run as a command of its own.
    EXPECT_FALSE(std::filesystem::exists(fFiles + "/Projects/pwned"));
    std::vector<TwShellRequest> requests = twLastShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].arguments.size(), 7u);
    EXPECT_NE(requests[0].pid, 0u);
}

TEST_F(Shell, WinHelpRecordsEachRequest)
{
    const char* macro = "JI(\"help.hlp\",\"Main_Topic\")";
    struct Case {
        LPCSTR file;
        UINT command;
        ULONG_PTR data;
        BOOL answer;
        const char* text;
    };
    // The refused cases must stay at the end. They leave no request, so only then does requests[i]
    // belong to cases[i], and their null texts are never compared.
    const std::vector<Case> cases = {
        { "help.hlp", HELP_FINDER, 0, TRUE, "" },
        { "help.hlp", HELP_COMMAND, reinterpret_cast<ULONG_PTR>(macro), TRUE, macro },
        { "help.hlp", HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(""), TRUE, "" },
        { nullptr, HELP_HELPONHELP, 0, TRUE, "" },
        { "help.hlp", HELP_QUIT, 0, TRUE, "" },
        { nullptr, HELP_FINDER, 0, FALSE, nullptr },  // needs a file
        { "help.hlp", 0x7777, 0, FALSE, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinHelp(nullptr, c.file, c.command, c.data), c.answer) << c.command;
    std::vector<TwHelpRequest> requests = twLastHelpRequests();
    // Seven calls less the two refused ones.
    ASSERT_EQ(requests.size(), 5u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i].html);
        EXPECT_EQ(requests[i].command, cases[i].command);
        EXPECT_EQ(requests[i].file, cases[i].file ? cases[i].file : "");
        EXPECT_EQ(requests[i].text, cases[i].text);
    }
}

TEST_F(Shell, HtmlHelpKeepsTheWindowTypeAndDisplaysTopicsInItsWindow)
{
    HWND caller = make("caller", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    HH_WINTYPE type;
    // Clears the strings and flags not set below, so they count as absent and not as stray
    // pointers.
    std::memset(&type, 0, sizeof type);
    type.cbStruct = sizeof type;
    type.pszType = "KelHTMLHelpWin";
    // The two named flags add 0x20 and 0x10, which gives the 0x732 expected below.
    type.fsValidMembers = 0x702 | HHWIN_PARAM_NAV_WIDTH | HHWIN_PARAM_RECT;
    type.pszCaption = "Builder Help";
    type.rcWindowPos = { 10, 20, 410, 320 };
    type.hwndCaller = caller;
    type.iNavWidth = 150;
    type.pszToc = "/base/help.chm::/help.hhc";
    type.pszJump1 = "Home";
    // The type is accepted; null only says that no topic has been displayed in it so far.
    EXPECT_EQ(HtmlHelp(caller, nullptr, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type)), nullptr)
        << "no help window yet";
    std::vector<TwHelpWindowType> types = twHelpWindowTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].name, "KelHTMLHelpWin");
    EXPECT_EQ(types[0].caption, "Builder Help");
    EXPECT_EQ(types[0].validMembers, 0x732u);
    EXPECT_EQ(types[0].windowPos.right, 410);
    EXPECT_EQ(types[0].toc, "/base/help.chm::/help.hhc");
    EXPECT_EQ(types[0].jump1, "Home");

    // Splits into the file "/base/help.chm", the topic "intro.html" and the window type set above.
    const char* target = "/base/help.chm::/intro.html>KelHTMLHelpWin";
    HWND window = HtmlHelp(caller, target, HH_DISPLAY_TOPIC, 0);
    ASSERT_TRUE(IsWindow(window));
    char title[32] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, "Builder Help");
    EXPECT_FALSE(IsWindowVisible(window)) << "there is no viewer to show";
    // A second topic of the same type reuses the window, and setting the type again now answers
    // with it.
    EXPECT_EQ(HtmlHelp(caller, "/base/help.chm::/other.html>KelHTMLHelpWin", HH_DISPLAY_TOPIC, 0), window);
    EXPECT_EQ(HtmlHelp(caller, nullptr, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type)), window);
    std::vector<TwHelpRequest> requests = twLastHelpRequests();
    // Set, display, display, set: the request at index 1 is the first display.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(requests[1].html);
    EXPECT_EQ(requests[1].compiledFile, "/base/help.chm");
    EXPECT_EQ(requests[1].topic, "intro.html");
    EXPECT_EQ(requests[1].windowType, "KelHTMLHelpWin");
    EXPECT_EQ(requests[1].answer, window);

    // The window is closed without HtmlHelp, which still remembers the old handle and must notice
    // that it is dead.
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    HWND again = HtmlHelp(caller, target, HH_DISPLAY_TOPIC, 0);
    EXPECT_TRUE(IsWindow(again)) << "a closed help window is made again";
    HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_FALSE(IsWindow(again));

    // Any size other than sizeof(HH_WINTYPE) is refused, even though the rest of the record is
    // still good.
    type.cbStruct = 196;
    // Cleared first, so that the error read below can only come from this call.
    SetLastError(0);
    EXPECT_EQ(HtmlHelp(caller, nullptr, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(HtmlHelp(caller, nullptr, HH_DISPLAY_TOPIC, 0), nullptr) << "no target";
}
