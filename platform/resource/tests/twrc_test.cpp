// The resource compiler run as the build runs it: bad scripts are reported as
// "file:line: message" with exit status 1 and leave no output behind; a good
// one writes the source and a depfile naming every file it read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TwrcRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        fDirectory = fs::temp_directory_path() / ("twrc_test_" + std::to_string(::getpid()));
        fs::remove_all(fDirectory);
        fs::create_directories(fDirectory);
    }
    void TearDown() override { fs::remove_all(fDirectory); }

    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(fDirectory / name, std::ios::binary) << text;
    }

    std::string read(const std::string& name)
    {
        std::ifstream in(fDirectory / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool exists(const std::string& name) { return fs::exists(fDirectory / name); }

    // Runs twrc on `script` in the test directory; answers its exit status.
    // A run that hangs or fills memory is ended, and fails; `seconds`
    // bounds it.
    int run(const std::string& script, const std::string& options = {}, int seconds = 30,
            const std::string& limits = {})
    {
        const std::string command = "cd '" + fDirectory.string() + "' && ulimit -v 4000000 " + limits
            + " && timeout " + std::to_string(seconds) + " '" TW_TWRC_PATH "' -o out.cpp --depfile out.d " + options
            + " " + script + " 2> errors.txt";
        const int status = std::system(command.c_str());
        fErrors = read("errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path fDirectory;
    std::string fErrors;
};

TEST_F(TwrcRun, BadScriptsNameFileAndLineAndLeaveNoOutput)
{
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        { "A KELTABLE { \"ok\" }\nSTRINGTABEL { 1 \"x\" }\n", 2, "unknown keyword 'STRINGTABEL'" },
        { "A KELTABLE {\n  \"never closed\n}\n", 2, "unterminated string" },
        { "\n\nA KELTABLE \"no-such-file.bin\"\n", 3, "cannot read file" },
        { "A KELTABLE { \"\\q\" }\n", 1, "bad escape" },
        { "A KELTABLE { \"\\x\" }\n", 1, "bad escape" },
        { "/* opened\n\n", 1, "unterminated comment" },
        { "A KELTABLE { \"x\",\n", 2, "missing '}'" },
        { "A KELTABLE { 70000 }\n", 1, "16-bit" },
        { "1 DIALOG 0, 0, 10, 10 {}\n", 1, "not supported" },
        { "#if 1\n", 1, "unsupported directive" },
        { "#include \"missing.h\"\n", 1, "cannot read file" },
        { "P BITMAP \"not-a-bitmap.bin\"\n", 1, "not a bitmap" },
        { "I ICON \"not-a-bitmap.bin\"\n", 1, "not an icon file" },
        { "C CURSOR \"tiny.ico\"\n", 1, "not a cursor file" },
        { "I ICON \"short.ico\"\n", 1, "lies outside the file" },
        { "A KELTABLE { \"x\" }\na keltable { \"y\" }\n", 2, "already defined" },
        { "STRINGTABLE {\n 1 \"a\"\n 1 \"b\"\n}\n", 3, "already defined" },
        { "STRINGTABLE { UNDEFINED_ID \"x\" }\n", 1, "not defined" },
        { "1 VERSIONINFO\n FILEVERSON 1,0\n{}\n", 2, "unknown keyword 'FILEVERSON'" },
        { "1 VERSIONINFO\n{\n BLOCK \"a\" { VALUE \"k\", \"text\", 1 }\n}\n", 3, "either texts or numbers" },
        // Only regular files of a sane size are read: a device or a pipe
        // would never end, a huge file would fill memory.
        { "\nA RCDATA \"/dev/zero\"\n", 2, "not a regular file" },
        { "A RCDATA \"pipe.bin\"\n", 1, "not a regular file" },
        { "A RCDATA \"folder\"\n", 1, "not a regular file" },
        { "P BITMAP \"/dev/zero\"\n", 1, "not a regular file" },
        { "#include \"/dev/zero\"\n", 1, "not a regular file" },
        { "A RCDATA \"huge.bin\"\n", 1, "larger than 16777216 bytes" },
    };
    write("not-a-bitmap.bin", "not a bitmap at all");
    write("tiny.ico", std::string("\0\0\1\0\1\0" "\1\1\0\0\1\0\x20\0\x08\0\0\0\x16\0\0\0" "01234567", 30));
    // One image claimed to be 8 bytes long at offset 22, where only 2 are.
    write("short.ico", std::string("\0\0\1\0\1\0" "\1\1\0\0\1\0\x20\0\x08\0\0\0\x16\0\0\0" "01", 24));
    ASSERT_EQ(::mkfifo((fDirectory / "pipe.bin").c_str(), 0600), 0);
    fs::create_directories(fDirectory / "folder");
    write("huge.bin", "");
    fs::resize_file(fDirectory / "huge.bin", 16 * 1024 * 1024 + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        write("old.cpp", "stale");
        write("bad.rc", c.script);
        // An earlier good output must not survive a failed run.
        fs::copy_file(fDirectory / "old.cpp", fDirectory / "out.cpp", fs::copy_options::overwrite_existing);
        EXPECT_EQ(run("bad.rc"), 1);
        EXPECT_NE(fErrors.find("bad.rc:" + std::to_string(c.line) + ": "), std::string::npos) << fErrors;
        EXPECT_NE(fErrors.find(c.message), std::string::npos) << fErrors;
        EXPECT_FALSE(exists("out.cpp"));
        EXPECT_FALSE(exists("out.d"));
        for (const auto& entry : fs::directory_iterator(fDirectory))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// With a stack of 256 KiB, the smallest a thread is given: parentheses and
// unary operators nest up to 256 levels in a number and in a #define; one
// level more is refused, naming the line, and so are 100,000 levels, at
// once. A #define's parentheses are passed over in time linear in them.
TEST_F(TwrcRun, NestingPastTheLimitIsRefusedWithItsLine)
{
    auto nested = [](const std::string& open, const std::string& close, int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < levels; ++i)
            text += close;
        return text;
    };
    struct Case {
        std::string script;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        { "\nA RCDATA { " + nested("(", ")", 256) + " }\n", true, "" },
        { "\nA RCDATA { " + nested("-", "", 256) + " }\n", true, "" },
        { "\nA RCDATA { " + nested("(", ")", 257) + " }\n", false, "expression nested deeper than 256 levels" },
        { "\nA RCDATA { " + nested("~(", ")", 129) + " }\n", false, "expression nested deeper than 256 levels" },
        { "\nA RCDATA { " + nested("(", ")", 100000) + " }\n", false, "expression nested deeper than 256 levels" },
        { "\n#define DEEP " + nested("(", ")", 256) + "\nSTRINGTABLE { DEEP \"x\" }\n", true, "" },
        { "\n#define DEEP " + nested("(", ")", 257) + "\n", false, "#define DEEP is nested deeper than 256" },
        { "\n#define DEEP " + nested("(", ")", 32000) + "\n", false, "#define DEEP is nested deeper than 256" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 40));
        write("deep.rc", c.script);
        EXPECT_EQ(run("deep.rc", {}, 5, "&& ulimit -s 256"), c.accepted ? 0 : 1) << fErrors;
        if (!c.accepted) {
            EXPECT_NE(fErrors.find("deep.rc:2: "), std::string::npos) << fErrors;
            EXPECT_NE(fErrors.find(c.message), std::string::npos) << fErrors;
        }
    }
}

TEST_F(TwrcRun, DepfileNamesTheScriptAndEveryFileItRead)
{
    fs::create_directories(fDirectory / "sub");
    write("sub/ids.h", "#define ID_DATA 7\n");
    write("sub/data.bin", "abc");
    write("sub/good.rc", "#include \"ids.h\"\nID_DATA KELTABLE \"data.bin\"\nB KELTABLE \"data.bin\"\n");
    ASSERT_EQ(run("sub/good.rc"), 0) << fErrors;
    EXPECT_TRUE(fErrors.empty()) << fErrors;

    const std::string depfile = read("out.d");
    EXPECT_EQ(depfile.rfind("out.cpp:", 0), 0u) << depfile;
    for (const char* input : { "sub/good.rc", "sub/ids.h", "sub/data.bin" }) {
        const std::string path = (fDirectory / input).lexically_normal().string();
        const std::size_t first = depfile.find(path);
        EXPECT_NE(first, std::string::npos) << input << " in\n" << depfile;
        EXPECT_EQ(depfile.find(path, first + 1), std::string::npos) << input << " listed once";
    }
    // Files are found beside the script, whatever the working directory.
    const std::string source = read("out.cpp");
    EXPECT_NE(source.find("nullptr, 7"), std::string::npos) << "a defined id is a number";
    EXPECT_NE(source.find("twRegisterResources"), std::string::npos);
}

// Headers that include one another again and again are read once each: read
// every time, the 4^15 inclusions below would never end. The script still
// gets every definition.
TEST_F(TwrcRun, EachHeaderIsReadOnce)
{
    constexpr int kHeaders = 15;
    for (int i = 0; i < kHeaders; ++i) {
        std::string text = "#define ID_" + std::to_string(i) + " " + std::to_string(100 + i) + "\n";
        for (int j = 0; i + 1 < kHeaders && j < 4; ++j)
            text += "#include \"h" + std::to_string(i + 1) + ".h\"\n";
        write("h" + std::to_string(i) + ".h", text);
    }
    write("many.rc", "#include \"h0.h\"\n#include \"h0.h\"\nID_14 KELTABLE { \"x\" }\n");
    ASSERT_EQ(run("many.rc"), 0) << fErrors;
    EXPECT_NE(read("out.cpp").find("nullptr, 114"), std::string::npos);

    // A header that includes itself is nested no deeper than it is read.
    write("self.h", "#include \"self.h\"\n#define ID_SELF 3\n");
    write("self.rc", "#include \"self.h\"\nID_SELF KELTABLE { \"x\" }\n");
    EXPECT_EQ(run("self.rc"), 0) << fErrors;

    // A chain of distinct headers nests 16 deep at most.
    for (int i = 0; i < 20; ++i)
        write("d" + std::to_string(i) + ".h", "#include \"d" + std::to_string(i + 1) + ".h\"\n");
    write("d20.h", "#define ID_DEEP 4\n");
    write("deep.rc", "#include \"d5.h\"\nID_DEEP KELTABLE { \"x\" }\n");
    EXPECT_EQ(run("deep.rc"), 0) << fErrors;
    write("deeper.rc", "#include \"d4.h\"\nID_DEEP KELTABLE { \"x\" }\n");
    EXPECT_EQ(run("deeper.rc"), 1);
    EXPECT_NE(fErrors.find("#include nested too deeply"), std::string::npos) << fErrors;
}

} // namespace

TEST_F(TwrcRun, OnDemandResourcesAreRegisteredByTheirFunctionNotAtLoad)
{
    write("good.rc", "1 KELTABLE { 1 }\n");
    ASSERT_EQ(run("good.rc", "--on-demand twRegisterTest"), 0) << fErrors;
    const std::string source = read("out.cpp");
    EXPECT_NE(source.find("void twRegisterTest()"), std::string::npos);
    EXPECT_EQ(source.find("constructor"), std::string::npos) << "nothing runs when the module loads";
    EXPECT_EQ(source.find("destructor"), std::string::npos);
    EXPECT_NE(run("good.rc", "--on-demand 'not a name'"), 0) << "the function must be a name";
}
