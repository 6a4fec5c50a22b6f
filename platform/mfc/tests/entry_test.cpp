// The program entry and its signals, seen from outside: a program that
// takes its `main` from the entry's archive (fixtures/entryprogram.cpp) is
// started, signalled and waited for; its snapshots are read back. The
// snapshot writer's folder checks run in this process.
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/progsignals.hpp>
#include <platform/window.hpp>

#include "childprogram.hpp"
#include "tempfolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override { fDir = testing_support::makeTempFolder(::testing::TempDir() + "program-entry-XXXXXX"); }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(fDir, ignored);
    }

    // Headless whatever the test's environment says, with a runtime folder
    // of its own.
    std::map<std::string, std::string> environment(const std::string& snapshots) const
    {
        return { { "DISPLAY", "" }, { "TW_RUNTIME_DIR", fDir }, { "TW_SNAPSHOT_DIR", snapshots } };
    }

    std::string fDir;
};

// The size and the one colour of a picture; colour 1 when it holds more
// than one.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::uint32_t colour { 0 };
    bool operator<(const Picture& o) const { return std::tie(width, height, colour) < std::tie(o.width, o.height, o.colour); }
    bool operator==(const Picture& o) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Picture& p)
    {
        return out << p.width << "x" << p.height << " colour " << std::hex << p.colour << std::dec;
    }
};

Picture readPicture(const std::string& path)
{
    Picture picture;
    std::vector<std::uint32_t> pixels;
    if (!twReadPng(path.c_str(), &picture.width, &picture.height, &pixels) || pixels.empty())
        return picture;
    picture.colour = pixels.front();
    for (std::uint32_t pixel : pixels)
        if (pixel != picture.colour)
            picture.colour = 1;
    return picture;
}

std::set<std::string> namesIn(const std::string& directory)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(ProgramEntry, ShownWindowsAreWrittenOnceIdleAndOnSIGUSR1AndSIGTERMEndsThroughTheExit)
{
    const std::string snapshots = fDir + "/snapshots";
    testing_support::ChildProgram program;
    ASSERT_TRUE(program.start(TW_MFC_ENTRY_PROGRAM, {}, environment(snapshots)));
    ASSERT_TRUE(testing_support::waitForFile(snapshots + "/window-2.png", 20000)) << program.said();

    // Both shown windows as painted (a picture taken before the first
    // painting would not be one colour), the hidden one not at all.
    const std::set<Picture> painted { { 120, 80, 0xC81E28 }, { 60, 40, 0x1428DC } };
    EXPECT_EQ((std::set<Picture> { readPicture(snapshots + "/window-1.png"), readPicture(snapshots + "/window-2.png") }),
              painted);
    struct stat status {};
    ASSERT_EQ(stat(snapshots.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "a folder the program made is its own";

    ASSERT_TRUE(program.signal(SIGUSR1));
    ASSERT_TRUE(testing_support::waitForFile(snapshots + "/window-4.png", 20000)) << program.said();
    EXPECT_EQ((std::set<Picture> { readPicture(snapshots + "/window-3.png"), readPicture(snapshots + "/window-4.png") }),
              painted);
    // Names of the facility's own, whatever the windows' titles, and no
    // temporary left.
    EXPECT_EQ(namesIn(snapshots), (std::set<std::string> { "window-1.png", "window-2.png", "window-3.png", "window-4.png" }));

    ASSERT_TRUE(program.signal(SIGTERM));
    const int ended = program.finish(20000);
    ASSERT_TRUE(WIFEXITED(ended)) << "ended by the signal itself: " << ended;
    EXPECT_EQ(WEXITSTATUS(ended), 0);
    EXPECT_EQ(program.said(), "ready\nexit 0\n") << "the exit ran";
}

TEST_F(ProgramEntry, EntryAnswersTheExitsCode)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool terminate;
        int code;
        const char* said;
    };
    // Without a snapshot folder SIGTERM still ends the loop; a start-up that
    // fails runs the exit and no loop.
    for (const Case& c : { Case { "SIGTERM without snapshots", {}, true, 0, "ready\nexit 0\n" },
                           Case { "failed start-up", { "fail" }, false, 7, "ready\nexit 7\n" } }) {
        SCOPED_TRACE(c.name);
        testing_support::ChildProgram program;
        ASSERT_TRUE(program.start(TW_MFC_ENTRY_PROGRAM, c.arguments, environment("")));
        ASSERT_TRUE(program.waitForLine("ready", 20000)) << program.said();
        if (c.terminate) {
            ASSERT_TRUE(program.signal(SIGTERM));
        }
        const int ended = program.finish(20000);
        ASSERT_TRUE(WIFEXITED(ended)) << ended;
        EXPECT_EQ(WEXITSTATUS(ended), c.code);
        EXPECT_EQ(program.said(), c.said);
    }
}

TEST_F(ProgramEntry, SnapshotsGoIntoTheirOwnFolderOnly)
{
    HWND window = CreateWindowEx(0, "STATIC", "x", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    const std::string target = fDir + "/target";
    fs::create_directory(target);
    fs::create_directory_symlink(target, fDir + "/link");
    std::ofstream(fDir + "/file") << "not a folder";
    // Another user's folder, where the test may give one away.
    fs::create_directory(fDir + "/foreign");
    const bool foreign = chown((fDir + "/foreign").c_str(), 65534, 65534) == 0;
    struct Case {
        const char* name;
        bool used;
    };
    for (const Case& c : { Case { "link", false }, Case { "file", false }, Case { "", false },
                           Case { "foreign", false }, Case { "made", true }, Case { "target", true } }) {
        SCOPED_TRACE(c.name);
        if (!foreign && std::string(c.name) == "foreign")
            continue;
        const std::string folder = *c.name ? fDir + "/" + c.name : "";
        const int written = twWriteSnapshots(folder.c_str());
        if (!c.used) {
            EXPECT_EQ(written, -1);
            continue;
        }
        EXPECT_GE(written, 1) << "this process shows a window";
        EXPECT_EQ(namesIn(folder).size(), static_cast<std::size_t>(written));
    }
    EXPECT_EQ(namesIn(target).size(), namesIn(fDir + "/made").size()) << "nothing went through the link";
    EXPECT_TRUE(namesIn(fDir + "/foreign").empty());
    DestroyWindow(window);
}

} // namespace
