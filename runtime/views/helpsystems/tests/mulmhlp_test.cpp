// The multimedia help viewer through the stand-in library: the jump macros
// a request composes and the viewer they run in, the macros that are not
// sent, the library loaded only around a request, and the requests it does
// not offer.
#include <mmvwrdll.hpp>
#include <mulmhlp.hpp>

#include "helpsystems/helplibraries.hpp"
#include "helpsystems/tests/standinlog.hpp"

#include <keldebug.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

class Viewer : public KelMultiMediaHelpViewer {
public:
    static unsigned short& currentViewer() { return fCurrentViewer; }
};

class MultiMediaHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        Viewer::currentViewer() = 0;
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        // Two tests point the multimedia name at a library that does not exist; putting the saved
        // names back keeps that from reaching later tests.
        kelHelpLibraryNames() = fNames;
        Viewer::currentViewer() = 0;
        twResetMessageBoxes();
    }

    // Leaves out the load and unload lines, so that a test can count and index the open, command
    // and quit calls alone.
    std::vector<StandInEvent> calls() const
    {
        std::vector<StandInEvent> found;
        for (const StandInEvent& event : fLog.events("mmviewer"))
            if (event.what != "loaded" && event.what != "unloaded")
                found.push_back(event);
        return found;
    }

    // Declared before fViewer and so destroyed after it: whatever the viewer's destructor reports
    // still reaches this log's sink.
    StandInLog fLog;
    Viewer fViewer;
    // Copied while the fixture is constructed, before a test body can change the names.
    KelHelpLibraryNames fNames { kelHelpLibraryNames() };
};

} // namespace

TEST_F(MultiMediaHelp, ARequestOpensTheFileAndRunsItsJumpMacro)
{
    struct Case {
        const char* context;
        const char* macro;
        const char* jump;
    };
    const Case cases[] = {
        { "", "JumpContents(\"app.mvb\")", "0" },
        { "Edit Name", "JumpID(\"app.mvb\",\"Edit Name\")", "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        fLog.clear();
        Viewer::currentViewer() = 0;
        // A fresh viewer for each case, so that no file name carries over. The one before is gone
        // by the time fLog.clear() runs again.
        Viewer viewer;
        viewer.callSystemHelp(KelString(c.context), KelString("app.mvb"));
        const std::vector<StandInEvent> sent = calls();
        // An ASSERT, since the lines below index the vector and a shorter one would be read past
        // its end.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].what, "open");
        EXPECT_EQ(sent[0]["file"], "app.mvb");
        EXPECT_EQ(sent[1].what, "command");
        EXPECT_EQ(sent[1]["viewer"], "107") << "the number the library answered";
        EXPECT_EQ(sent[1]["macro"], c.macro);
        EXPECT_EQ(sent[1]["jump"], c.jump);
        EXPECT_EQ(Viewer::currentViewer(), 107);
    }
}

TEST_F(MultiMediaHelp, TheLibraryIsLoadedOnlyAroundARequest)
{
    fViewer.displayHelpContents(KelString("app.mvb"));
    const std::vector<StandInEvent> all = fLog.events("mmviewer");
    // Loaded, open, command and unloaded.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front().what, "loaded");
    EXPECT_EQ(all.back().what, "unloaded");
    EXPECT_EQ(GetModuleHandle(kelHelpLibraryNames().multimedia), nullptr);
}

TEST_F(MultiMediaHelp, TheSameFileReusesItsViewerAndAnotherFileClosesIt)
{
    fViewer.callSystemHelp(KelString("One"), KelString("app.mvb"));
    // Drops the load, open and command of the first request, so the count below belongs to the
    // second.
    fLog.clear();
    fViewer.callSystemHelp(KelString("Two"), KelString("app.mvb"));
    std::vector<StandInEvent> sent = calls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, "command");
    EXPECT_EQ(sent[0]["viewer"], "107");

    fLog.clear();
    fViewer.callSystemHelp(KelString("Three"), KelString("other.mvb"));
    sent = calls();
    // Quit for viewer 107, open for the new file, then its macro in viewer 109, as other.mvb has 9
    // characters.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].what, "quit");
    EXPECT_EQ(sent[0]["viewer"], "107");
    EXPECT_EQ(sent[1].what, "open");
    EXPECT_EQ(sent[2]["viewer"], "109");
    EXPECT_EQ(std::string(fViewer.getCurrentHelpFile()), "other.mvb");

    // A file named with a directory is the same file the next time too.
    fLog.clear();
    fViewer.callSystemHelp(KelString("Four"), KelString("/nowhere/dir/third.mvb"));
    EXPECT_EQ(calls().size(), 3u);
    fLog.clear();
    fViewer.callSystemHelp(KelString("Five"), KelString("/nowhere/dir/third.mvb"));
    sent = calls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, "command");
    EXPECT_EQ(sent[0]["file"], "third.mvb");
}

TEST_F(MultiMediaHelp, AFileThatOpensNoViewerGetsNoMacro)
{
    fViewer.callSystemHelp(KelString("One"), KelString("missing.mvb"));
    const std::vector<StandInEvent> sent = calls();
    // The open is answered with 0, which stands for no viewer, so no command may follow it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, "open");
    EXPECT_EQ(Viewer::currentViewer(), 0);
}

TEST_F(MultiMediaHelp, NoMacroIsComposedFromAQuoteNorBeyondItsBuffer)
{
    // JumpID("a.mvb","...") is 18 characters around the context; the buffer
    // holds 999 and the terminator.
    struct Case {
        const char* name;
        std::string file;
        std::string context;
        bool sent;
    };
    // A quote would end the macro's string argument early: the first context would compose
    // JumpID("a.mvb","x")Exit(""), which is two macros instead of one.
    const Case cases[] = {
        { "quote in the context", "a.mvb", "x\")Exit(\"", false },
        { "quote in the file", "a\".mvb", "x", false },
        { "a quote alone", "a.mvb", "\"", false },
        { "the longest that fits", "a.mvb", std::string(981, 'c'), true },
        { "one more", "a.mvb", std::string(982, 'c'), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fLog.clear();
        Viewer::currentViewer() = 0;
        Viewer viewer;
        viewer.callSystemHelp(KelString(c.context.c_str()), KelString(c.file.c_str()));
        const std::vector<StandInEvent> sent = calls();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 2u);
        // 981 characters of context and the 18 around them fill all 999 places.
        EXPECT_EQ(sent[1]["macro"].size(), 999u);
    }
}

TEST_F(MultiMediaHelp, SearchAndHelpOnHelpShowTheirMessageWithoutLoadingTheLibrary)
{
    fViewer.displaySearchOnHelp(KelString("app.mvb"));
    fViewer.displayHelpOnHelp();
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const TwMessageBoxRecord& box : boxes) {
        EXPECT_EQ(box.caption, "TESK Help Manager");
        EXPECT_EQ(box.text, "MultiMedia Viewer not available yet for NT");
    }
    EXPECT_TRUE(fLog.events("mmviewer").empty());
}

TEST_F(MultiMediaHelp, AMissingLibraryDoesNothing)
{
    kelHelpLibraryNames().multimedia = "libnosuchviewer.so";
    fViewer.callSystemHelp(KelString("One"), KelString("app.mvb"));
    EXPECT_TRUE(fLog.events("mmviewer").empty());
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_TRUE(fViewer.getCurrentHelpFile().isEmpty());

}

// The report hook below captures nothing, so it needs a place at namespace scope to put what it
// receives.
std::vector<std::string> gReports;

TEST_F(MultiMediaHelp, AWrapperWithoutItsLibraryCallsNothing)
{
    kelHelpLibraryNames().multimedia = "libnosuchviewer.so";
    gReports.clear();
    kel::debug::setReportHook([](const char*, int, const char* condition, const char* detail) {
        gReports.push_back(std::string(condition) + ": " + (detail ? detail : ""));
    });
    // The calls below fail assertions on purpose; the flag is put back afterwards so that they
    // leave no trace in it.
    const bool failedBefore = kel::debug::assertionFailed();
    {
        // The inner block destroys the wrapper while the hook is still installed.
        KelMMViewerDll library;
        EXPECT_FALSE(library.dllOpen());
        char file[] = "app.mvb";
        char macro[] = "JumpContents(\"app.mvb\")";
        EXPECT_EQ(library.VwrFromMVB(file), 0);
        EXPECT_EQ(library.VwrCommand(1, file, macro, 0), 0);
        EXPECT_EQ(library.VwrQuit(1), 0);
    }
    kel::debug::setReportHook(nullptr);
    kel::debug::setAssertionFailed(failedBefore);
    EXPECT_TRUE(fLog.events("mmviewer").empty());
#ifdef KEL_DEBUG
    // One report for each of the three entry calls, and dllOpen() itself is expected to add none.
    ASSERT_EQ(gReports.size(), 3u);
    EXPECT_EQ(gReports[0], "dllOpen(): MultiMedia Viewer DLL did not load");
#else
    EXPECT_TRUE(gReports.empty());
#endif
}
