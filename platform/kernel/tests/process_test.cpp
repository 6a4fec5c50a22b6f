// Child processes and pipes: the splitting of a command line, a child's
// output through a pipe with its exit code, what a child is not given, and
// the refusals.
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults hold only until runCollected fills them, output piece by piece and exitCode after
// the wait.
struct ChildRun {
    DWORD exitCode { 0 };
    std::string output;
};

// Runs the arguments with output and error on one pipe, reading all.
ChildRun runCollected(const std::vector<std::string>& arguments, const char* directory = nullptr)
{
    ChildRun run;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    STARTUPINFO startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process {};
    EXPECT_TRUE(twCreateProcessFromArguments(arguments, directory, &startup, &process));
    // The caller's own write end must go before the read loop. A pipe ends only when its last
    // write end is closed, so with this one open the loop would never finish.
    CloseHandle(writeEnd);
    char buffer[256];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        run.output.append(buffer, n);
    // The wait comes after reading to the end, because a child that fills the pipe blocks until
    // someone reads, and waiting first could run into the 5000 ms limit.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &run.exitCode));
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return run;
}

} // namespace

TEST(ChildProcess, CommandLinesSplitByTheOriginalRules)
{
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // A backslash before a quote makes the quote a plain character, and two before a quote give
    // one backslash and a working quote, so x\\"y z" becomes x\y z. Backslashes not followed by a
    // quote stay as they are, both of them in back\\slash. A closing quote does not end the
    // argument, so "c d"e is c de. Single quotes, $ and ; mean nothing here, since no shell reads
    // the line.
    const Case cases[] = {
        { "javac  A.java\tB.java", { "javac", "A.java", "B.java" } },
        { "\"C:\\Program Files\\javac\" -d out", { "C:\\Program Files\\javac", "-d", "out" } },
        { "a\\\"b \"c d\"e", { "a\"b", "c de" } },
        { "x\\\\\"y z\" w", { "x\\y z", "w" } },
        { "back\\\\slash", { "back\\\\slash" } },
        { "'single' $HOME;rm", { "'single'", "$HOME;rm" } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(twSplitCommandLine(c.line), c.arguments);
    }
}

TEST(ChildProcess, OutputAndErrorArriveInOnePipeWithTheExitCode)
{
    // The shell runs the two echoes in turn, so the order of the lines in the shared pipe is
    // fixed.
    const ChildRun run = runCollected({ "sh", "-c", "echo out; echo err >&2; exit 3" });
    EXPECT_EQ(run.output, "out\nerr\n");
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(runCollected({ "pwd" }, "/tmp").output, "/tmp\n");
}

// The child reads nothing from the caller and holds no pipe end it was not
// given: another pipe ends as soon as the caller closes its write end.
TEST(ChildProcess, AChildHasNoInputAndNoOtherPipeEnd)
{
    HANDLE otherRead = nullptr;
    HANDLE otherWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&otherRead, &otherWrite, nullptr, 0));
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    // No hStdInput is set although the handles are announced; cat must then meet the end of its
    // input at once, or read-done would not be printed.
    STARTUPINFO startup {};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(twCreateProcessFromArguments({ "sh", "-c", "cat; echo read-done; sleep 1" }, nullptr, &startup,
                                             &process));
    CloseHandle(writeEnd);
    CloseHandle(otherWrite);
    char buffer[64];
    // Starts at 99 so that the zero checked below must have been written by ReadFile.
    DWORD n = 99;
    // The end of a pipe is a successful read of zero bytes, which is why the read loops also test
    // n.
    EXPECT_TRUE(ReadFile(otherRead, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(n, 0u) << "the other pipe's write end is in no child";
    std::string output;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        output.append(buffer, n);
    EXPECT_EQ(output, "read-done\n") << "standard input was empty";
    // Starts at 1 for the same reason: the zero must come from the call, which still succeeds on
    // an ended pipe.
    DWORD available = 1;
    EXPECT_TRUE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr));
    EXPECT_EQ(available, 0u);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0);
    for (HANDLE handle : { process.hProcess, readEnd, otherRead })
        CloseHandle(handle);
}

TEST(ChildProcess, AProgramThatCannotStartIsRefused)
{
    PROCESS_INFORMATION process {};
    SetLastError(0);
    // CreateProcess takes the command line as writable text, so it is an array and not a literal.
    char line[] = "no-such-program-here --help";
    EXPECT_FALSE(CreateProcess(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, nullptr, &process));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(twCreateProcessFromArguments({}, nullptr, nullptr, &process));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
