// Child programs as a table of real children, and documents handed to the
// shell.
#include "frame/textval.hpp"

#include <platform/shell.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

} // namespace

TEST(ChildPrograms, OutputArrivesWholeWithTheExitCode)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int result;
        std::string output;
    };
    const std::string big(200000, 'x');
    const Case cases[] = {
        // More than a pipe holds, written while the child still runs.
        { "much output", { "sh", "-c", "head -c 200000 /dev/zero | tr '\\0' x; sleep 1; echo end" }, 0, big + "end\n" },
        { "no output", { "true" }, 0, "" },
        { "a failure without output", { "sh", "-c", "exit 4" }, 4, "" },
        { "output and error in one text", { "sh", "-c", "echo a; echo b >&2; echo c" }, 0, "a\nb\nc\n" },
        { "nothing is expanded", { "echo", "$HOME;ls", "*" }, 0, "$HOME;ls *\n" },
        { "no input", { "sh", "-c", "cat; echo done" }, 0, "done\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString output;
        EXPECT_EQ(kelExecuteProgram(c.arguments, output, nullptr), c.result);
        EXPECT_EQ(std::string(static_cast<const char*>(output)), c.output);
    }
}

TEST(ChildPrograms, ACommandLineIsSplitNotInterpreted)
{
    CString output;
    EXPECT_EQ(kelExecuteProgram("sh -c \"echo 'one two'; echo $0\" named", output, "/tmp"), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(output)), "one two\nnamed\n");
    CString where;
    EXPECT_EQ(kelExecuteProgram("pwd", where, "/tmp"), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(where)), "/tmp\n");
}

TEST(ChildPrograms, AProgramThatCannotStartSaysWhy)
{
    CString output("before ");
    const int result = kelExecuteProgram("no-such-program-anywhere --version", output, nullptr);
    EXPECT_EQ(result, 2);
    const std::string said = static_cast<const char*>(output);
    EXPECT_EQ(said.rfind("before Error: executing: no-such-program-anywhere --version\n\r", 0), 0u) << said;
    EXPECT_GT(said.size(), std::string("before Error: executing: no-such-program-anywhere --version\n\r").size())
        << "the system's text follows";
}

TEST(ChildPrograms, TheLineFormSplitsAtEveryLineEndAndDropsEmptyLines)
{
    KelPrimitiveArray<KelString> lines;
    lines.add(KelString("stale"));
    EXPECT_EQ(kelExecuteProgram("printf \"one\\rtwo\\nthree\\r\\n\\n\\nfour\"", lines, nullptr), 0);
    std::vector<std::string> got;
    for (long i = 0; i < lines.length(); ++i)
        got.push_back(text(KelString(lines.elementAt(i))));
    EXPECT_EQ(got, (std::vector<std::string> { "one", "two", "three", "four" }));
}

TEST(HTMLDisplay, TheShellOpensTheFileAsOneArgument)
{
    std::string folder = ::testing::TempDir() + "builder-html-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string page = folder + "/my page.html";
    std::ofstream(page) << "<html></html>";
    twResetShellRequests();
    twResetMessageBoxes();
    EXPECT_EQ(kelDisplayHTMLFile(page.c_str()), 0);
    const std::vector<TwShellRequest> requests = twLastShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, page);
    EXPECT_TRUE(requests[0].parameters.empty());
    EXPECT_TRUE(twLastMessageBoxes().empty());

    EXPECT_EQ(kelDisplayHTMLFile((folder + "/missing.html").c_str()), 2);
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "File " + folder + "/missing.html does not exist.");

    // A name that begins with "-" reaches the opener as a name.
    twResetShellRequests();
    kelDisplayHTMLFile("-help.html");
    ASSERT_EQ(twLastShellRequests().size(), 1u);
    EXPECT_EQ(twLastShellRequests()[0].file, "./-help.html");
    twResetShellRequests();
    twResetMessageBoxes();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(HTMLDisplay, EachFailureHasItsMessage)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        { 2, "File page.html does not exist." },
        { 3, "File page.html does not exist." },
        { 27, "The association for 'page.html' is invalid." },
        { 31, "There are no applications associated with 'page.html'\r\nChoose Associate from the File menu of File "
              "Manager to create an association." },
        { 5, "Error: 5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(text(kelDisplayHTMLFileError(c.code, "page.html")), c.text);
    }
}
