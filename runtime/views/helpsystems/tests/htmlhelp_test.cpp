// The HTML Help viewer through the stand-in bridge: the window type and the
// target a request sends, the topics a context string makes, the filter,
// a missing bridge, when the bridge is freed, the settings in the project
// descriptor, and the property object's renaming and restoring.
#include <htmlhelp.hpp>

#include "helpsystems/helplibraries.hpp"
#include "helpsystems/tests/standinlog.hpp"

#include <kelapp.hpp>
#include <table.hpp>

#include <platform/help.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// With the project path "help" that configure sets, the viewer resolves its files below kBase, so
// the launch path and kBase have to be changed together.
constexpr const char* kLaunchPath = "/tmp/helpview-app/";
constexpr const char* kBase = "/tmp/helpview-app/help/";

std::string str(const KelString& text)
{
    // KelString may give a null pointer for its characters, and a std::string must not be built
    // from null, so null reads as empty text.
    const char* chars = text;
    return chars ? chars : "";
}

// The stand-in of the bridge, which reports every call it hands on.
constexpr const char* kStandInBridge = "libtwhtmlhelp_standin.so";

// The target a topic request is expected to send. For "app.chm" and "One.html" it is
// "/tmp/helpview-app/help/app.chm::/One.html>KelHTMLHelpWin": the compiled file, the page inside
// it after "::/", and the window type after ">".
std::string target(const std::string& file, const std::string& page)
{
    return kBase + file + "::/" + page + ">KelHTMLHelpWin";
}

// The launch path is known, nothing is recorded, no filter is set and the
// bridge is not loaded: no viewer of an earlier test is left.
class HtmlHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        kelHelpLibraryNames().bridge = kStandInBridge;
        fLaunchPath = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath(kLaunchPath));
        twResetHelp();
        twResetMessageBoxes();
        KelHelpViewer::fDefaultHelpFile = KelString();
        // A bridge left loaded would be used again without a "loaded" event, and the tests that
        // count those events or name another bridge would measure the wrong library.
        ASSERT_EQ(KelHTMLHelpViewer::fHTMLLibrary, nullptr);
    }
    void TearDown() override
    {
        KelHTMLHelpViewer::fHelpFilterFunc = fFilter;
        kelHelpLibraryNames() = fNames;
        KelHelpViewer::fDefaultHelpFile = KelString();
        // The help windows have to go before the viewer made below does: while a help window still
        // runs, a departing viewer leaves the bridge loaded, and the next SetUp would stop at its
        // assertion.
        twResetHelp();
        // With the help windows gone, the last viewer to go frees the bridge.
        { KelHTMLHelpViewer last; }
        twResetMessageBoxes();
        KEL::setLaunchPath(fLaunchPath);
    }

    static void configure(KelHTMLHelpViewer& viewer)
    {
        viewer.fCompiledFile = "app.chm";
        viewer.fProjectHTMLPath = "help";
    }

    std::vector<StandInEvent> calls() const { return fLog.events("htmlbridge", "call"); }

    StandInLog fLog;
    KelFilePath fLaunchPath;
    KelHTMLHelpViewer::HelpFilterFunction fFilter { KelHTMLHelpViewer::fHelpFilterFunc };
    KelHelpLibraryNames fNames { kelHelpLibraryNames() };
};

} // namespace

TEST_F(HtmlHelp, ARequestDefinesTheWindowTypeThenShowsTheTopicInTheCompiledFile)
{
    KelHTMLHelpViewer viewer;
    configure(viewer);
    viewer.fTableOfContentsPage = "app.hhc";
    viewer.fHomePage = "welcome.htm";
    viewer.fJump1Title = "Site";
    viewer.fJump1URL = "http://example.org/";
    viewer.fHTMLLeft = 1;
    viewer.fHTMLTop = 2;
    viewer.fHTMLRight = 3;
    viewer.fHTMLBottom = 4;
    viewer.callSystemHelp(KelString("Edit Name"), KelString());

    const std::vector<StandInEvent> sent = calls();
    ASSERT_EQ(sent.size(), 2u);
    const StandInEvent& type = sent[0];
    // The first call, command 4, defines the window type and carries no file; the second, command
    // 0, shows the topic in a window of that type. The type has to be known first because the
    // topic's target names it after ">".
    EXPECT_EQ(type["command"], "4");
    EXPECT_EQ(type["file"], "<null>");
    EXPECT_EQ(type["cbStruct"], "192");
    EXPECT_EQ(type["type"], "KelHTMLHelpWin");
    // The same mask as a viewer without a position sends: the rectangle set above is that of the
    // HTML pane. A navigation width would add 0x20 and an extent of the window 0x10.
    EXPECT_EQ(type["valid"], "0x702");
    // The default flags in hexadecimal: 0x3520 is 13600 and, for the buttons, 0x7e is 126, the
    // values a new viewer answers in FlagsAndTheirValuesGoBothWays.
    EXPECT_EQ(type["properties"], "0x3520");
    EXPECT_EQ(type["buttons"], "0x7e");
    EXPECT_EQ(type["caption"], "Help");
    EXPECT_EQ(type["html"], "1,2,3,4");
    // Pages are sent as places inside the compiled file, while a page that is not set, like the
    // index here, stays empty and does not become a bare "app.chm::/".
    EXPECT_EQ(type["toc"], kBase + std::string("app.chm::/app.hhc"));
    EXPECT_EQ(type["home"], kBase + std::string("app.chm::/welcome.htm"));
    EXPECT_EQ(type["index"], "");
    EXPECT_EQ(type["jump1"], "Site");
    EXPECT_EQ(type["url1"], "http://example.org/");
    EXPECT_EQ(type["navType"], "0");
    EXPECT_EQ(type["tabPos"], "0");
    EXPECT_EQ(type["othersZero"], "1");

    EXPECT_EQ(sent[1]["command"], "0");
    // The context string becomes a page name: its space turns into an underscore and ".html" is
    // added.
    EXPECT_EQ(sent[1]["file"], target("app.chm", "Edit_Name.html"));
    EXPECT_EQ(sent[1]["data"], "0");
    EXPECT_NE(viewer.getHelpWindow(), nullptr) << "the window the bridge answered";
    EXPECT_EQ(str(viewer.getCurrentHelpFile()), "app.chm") << "the compiled file when none is asked for";
}

// The bridge itself (htmlhelp/) leaves what the stand-in leaves with the
// platform, and reports nothing of its own.
TEST_F(HtmlHelp, TheBridgeLeavesThePlatformRecordsTheStandInLeaves)
{
    struct Records {
        std::vector<TwHelpRequest> requests;
        std::vector<TwHelpWindowType> types;
        std::size_t reported;
    };
    // Runs the same two requests through the named bridge and returns what they left. The help
    // windows and the bridge are gone when it returns, so the next run loads its own library and
    // does not go on with this one.
    auto run = [&](const char* bridge) {
        kelHelpLibraryNames().bridge = bridge;
        fLog.clear();
        {
            // The viewer lives in a block of its own, so that it is gone before the last viewer
            // below has to free the bridge.
            KelHTMLHelpViewer viewer;
            configure(viewer);
            viewer.fHomePage = "welcome.htm";
            viewer.callSystemHelp(KelString("Edit Name"), KelString());
            // The ">" must be replaced, as it would start a window type, while the "%" must stay:
            // the page expected is "50%_off.html".
            viewer.callSystemHelp(KelString("50%>off"), KelString());
        }
        // Taken before twResetHelp, which clears the platform's records.
        Records records { twLastHelpRequests(), twHelpWindowTypes(), fLog.events("htmlbridge").size() };
        twResetHelp();
        { KelHTMLHelpViewer last; }
        return records;
    };
    const Records standIn = run(kStandInBridge);
    const Records bridge = run("libtwhtmlhelp.so");
    EXPECT_GT(standIn.reported, 0u);
    EXPECT_EQ(bridge.reported, 0u);
    // The minimum comes first because two empty lists would also compare as equal. The assertion
    // on equal sizes then keeps the loop inside both lists.
    ASSERT_GE(bridge.requests.size(), 3u);
    ASSERT_EQ(bridge.requests.size(), standIn.requests.size());
    for (std::size_t i = 0; i < bridge.requests.size(); ++i) {
        SCOPED_TRACE(i);
        const TwHelpRequest& a = bridge.requests[i];
        const TwHelpRequest& b = standIn.requests[i];
        EXPECT_EQ(a.html, b.html);
        EXPECT_EQ(a.file, b.file);
        EXPECT_EQ(a.command, b.command);
        EXPECT_EQ(a.compiledFile, b.compiledFile);
        EXPECT_EQ(a.topic, b.topic);
        EXPECT_EQ(a.windowType, b.windowType);
        EXPECT_EQ(a.caption, b.caption);
        // The windows of two runs are different ones, so what is compared is whether a request was
        // answered with a window, not the handle.
        EXPECT_EQ(a.answer != nullptr, b.answer != nullptr);
    }
    // Equal records would also result if both bridges changed the topic in the same way, so one
    // target is compared with its literal text as well.
    bool topicAsGiven = false;
    for (const TwHelpRequest& request : bridge.requests)
        topicAsGiven = topicAsGiven || request.file == target("app.chm", "50%_off.html");
    EXPECT_TRUE(topicAsGiven) << "a topic with % reaches the platform as the viewer wrote it";
    // Both requests define a window type of the same name, which leaves one record and not two.
    ASSERT_EQ(bridge.types.size(), 1u);
    ASSERT_EQ(standIn.types.size(), 1u);
    const TwHelpWindowType& a = bridge.types[0];
    const TwHelpWindowType& b = standIn.types[0];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.validMembers, b.validMembers);
    EXPECT_EQ(a.properties, b.properties);
    EXPECT_EQ(a.home, b.home);
    EXPECT_EQ(a.toc, b.toc);
}

TEST_F(HtmlHelp, TheRectangleIsValidOnlyWithAnExtentAndBeforeAHelpWindowIsKnown)
{
    struct Case {
        const char* name;
        int navWidth;
        long left, top, right, bottom;
        const char* first;
        const char* second;
    };
    // On top of 0x702, a navigation width adds 0x20 and a window extent adds 0x10. The smallest
    // extent, 10,20 to 11,21, is one by one and gives 0x712. In the second request the extent's
    // bit is gone, so that a window already open is not moved back, while the bit of the width
    // stays.
    const Case cases[] = {
        { "no position", 0, 0, 0, 0, 0, "0x702", "0x702" },
        { "the narrowest navigation pane", 1, 0, 0, 0, 0, "0x722", "0x722" },
        { "the smallest extent", 0, 10, 20, 11, 21, "0x712", "0x702" },
        { "no width", 0, 10, 20, 10, 40, "0x702", "0x702" },
        { "no height", 0, 10, 20, 30, 20, "0x702", "0x702" },
        { "reversed", 0, 30, 40, 10, 20, "0x702", "0x702" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fLog.clear();
        {
            KelHTMLHelpViewer viewer;
            configure(viewer);
            viewer.fNavWidth = c.navWidth;
            viewer.fWindowPosLeft = c.left;
            viewer.fWindowPosTop = c.top;
            viewer.fWindowPosRight = c.right;
            viewer.fWindowPosBottom = c.bottom;
            // Both requests come from one viewer: the first is sent without a known help window,
            // the second with the window the first one got.
            viewer.callSystemHelp(KelString("One"), KelString());
            viewer.callSystemHelp(KelString("Two"), KelString());
        }
        const std::vector<StandInEvent> sent = calls();
        // Two calls for each request: 0 and 2 define the window type, 1 and 3 show the topics.
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[0]["valid"], c.first);
        EXPECT_EQ(sent[2]["valid"], c.second);
        // The coordinates are sent as they were set, even reversed ones. Whether they count is
        // told by the mask alone.
        EXPECT_EQ(sent[0]["rect"], std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                                       std::to_string(c.right) + "," + std::to_string(c.bottom));
        EXPECT_EQ(sent[0]["navWidth"], std::to_string(c.navWidth));
        // Closes this case's help window, so that the next case again begins without one.
        twResetHelp();
    }
}

TEST_F(HtmlHelp, AContextStringStaysOneTopicOfTheCompiledFile)
{
    struct Case {
        const char* context;
        int fileType;
        const char* page;
    };
    // Spaces, ">" and both colons of "::" each become one underscore, and a single colon stays. In
    // "Size > 10 :: a" the three characters after "Size" give three underscores and the four after
    // "10" give four, hence "Size___10____a". A leading space is replaced too, not trimmed.
    const Case cases[] = {
        { "Edit Name", 0, "Edit_Name.html" },
        { " Lead", 0, "_Lead.html" },
        { "Edit Name", 1, "Edit_Name.htm" },
        // neither another window type nor a file inside the compiled one
        { "a>b", 0, "a_b.html" },
        { "x::y", 0, "x__y.html" },
        { "Size > 10 :: a", 0, "Size___10____a.html" },
        { "Note: one", 0, "Note:_one.html" },
    };
    KelHTMLHelpViewer viewer;
    configure(viewer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        fLog.clear();
        // Set for each case because one viewer serves them all: file type 0 gives ".html" and 1
        // gives ".htm".
        viewer.fFileType = c.fileType;
        viewer.callSystemHelp(KelString(c.context), KelString());
        const std::vector<StandInEvent> sent = calls();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1]["file"], target("app.chm", c.page));
    }
}

TEST_F(HtmlHelp, ATopicTheFilterRejectsShowsTheDefaultFilesContents)
{
    // The filter is shared by all viewers and answers true for a topic that may be shown. TearDown
    // puts the earlier one back.
    KelHTMLHelpViewer::fHelpFilterFunc = [](const KelString& topic) { return str(topic) != "Secret"; };
    // The default file differs from the one asked for below, so that the target tells which of the
    // two the viewer turned to.
    KelHelpViewer::fDefaultHelpFile = "default.chm";
    KelHTMLHelpViewer viewer;
    configure(viewer);
    viewer.fFilePage = "start.htm";

    viewer.callSystemHelp(KelString("Secret"), KelString("app.chm"));
    std::vector<StandInEvent> sent = calls();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["file"], target("default.chm", "start.htm"));

    // The log grows over the whole test. Clearing it makes the counts and indexes below those of
    // the next request alone.
    fLog.clear();
    viewer.callSystemHelp(KelString("Open"), KelString("app.chm"));
    sent = calls();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["file"], target("app.chm", "Open.html")) << "an accepted topic is shown";

    // Without a file page the contents are an empty target.
    fLog.clear();
    viewer.fFilePage = KelString();
    viewer.callSystemHelp(KelString("Secret"), KelString("app.chm"));
    sent = calls();
    ASSERT_EQ(sent.size(), 2u);
    // The request still makes both calls, but its target is wholly empty: no file, no page and no
    // window type after ">".
    EXPECT_EQ(sent[1]["file"], "");
}

TEST_F(HtmlHelp, WithoutACompiledFileARelativePageIsTakenFromTheProgramsDirectory)
{
    struct Case {
        const char* page;
        std::string sent;
    };
    // A relative page is joined to the base path, while an absolute path and a URL are sent as
    // they stand. The window type is added in all three cases.
    const Case cases[] = {
        { "start.htm", kBase + std::string("start.htm>KelHTMLHelpWin") },
        { "/docs/start.htm", "/docs/start.htm>KelHTMLHelpWin" },
        { "http://example.org/start.htm", "http://example.org/start.htm>KelHTMLHelpWin" },
    };
    KelHTMLHelpViewer viewer;
    // The compiled file is left unset on purpose, which is why configure is not used: with it the
    // page would be sought inside "app.chm::/".
    viewer.fProjectHTMLPath = "help";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        fLog.clear();
        viewer.fFilePage = c.page;
        viewer.displayHelpContents(KelString());
        const std::vector<StandInEvent> sent = calls();
        ASSERT_EQ(sent.size(), 2u);
        // The window type carries the page without ">KelHTMLHelpWin", so that ending is cut from
        // the expected target before the comparison.
        EXPECT_EQ(sent[0]["page"], c.sent.substr(0, c.sent.size() - std::strlen(">KelHTMLHelpWin")));
        EXPECT_EQ(sent[1]["file"], c.sent);
    }
}

TEST_F(HtmlHelp, AMissingBridgeShowsTheErrorBoxAndTheNextRequestTriesAgain)
{
    KelHTMLHelpViewer viewer;
    configure(viewer);
    // The name is changed after the viewer was made, which works because the bridge is looked up
    // when a request needs it and not when a viewer is constructed.
    kelHelpLibraryNames().bridge = "libtwnosuchbridge.so";
    viewer.callSystemHelp(KelString("Topic"), KelString());
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "HTML Help Error");
    EXPECT_EQ(boxes[0].text, "LoadLibrary failed on libtwnosuchbridge.so");
    // The style also holds the box's buttons; the mask leaves just the icon to compare.
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONHAND);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(viewer.getHelpWindow(), nullptr);

    kelHelpLibraryNames().bridge = kStandInBridge;
    viewer.callSystemHelp(KelString("Topic"), KelString());
    EXPECT_EQ(calls().size(), 2u);
    // Still the one box of the first request: the second found its bridge and showed no error.
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
}

TEST_F(HtmlHelp, TheBridgeIsFreedOnlyWhenNoViewerAndNoHelpWindowIsLeft)
{
    // Allocated by hand, because the test has to end this viewer's life before that of its help
    // window.
    auto* original = new KelHTMLHelpViewer;
    configure(*original);
    original->callSystemHelp(KelString("One"), KelString());
    ASSERT_EQ(fLog.events("htmlbridge", "loaded").size(), 1u);
    {
        // When the copy goes at the end of the block, the viewer it was made from still needs the
        // bridge, so this departure must not free it.
        KelHTMLHelpViewer copy(*original);
        EXPECT_EQ(copy.getHelpWindow(), nullptr) << "a copy starts without a help window";
        EXPECT_EQ(str(copy.fCompiledFile), "app.chm");
    }
    EXPECT_TRUE(fLog.events("htmlbridge", "unloaded").empty()) << "another viewer still uses it";
    original->callSystemHelp(KelString("Two"), KelString());
    EXPECT_EQ(calls().size(), 4u);

    // The handle is kept here because it has to be tested and destroyed after the viewer that held
    // it is deleted.
    const HWND window = original->getHelpWindow();
    ASSERT_TRUE(IsWindow(window));
    delete original;
    EXPECT_TRUE(fLog.events("htmlbridge", "unloaded").empty()) << "its help window still runs";
    EXPECT_NE(KelHTMLHelpViewer::fHTMLLibrary, nullptr);

    // Destroying the window does not free the bridge by itself. That happens when a viewer goes
    // and finds neither another viewer nor a help window, so a short-lived viewer follows to bring
    // it about.
    DestroyWindow(window);
    { KelHTMLHelpViewer last; }
    EXPECT_EQ(fLog.events("htmlbridge", "unloaded").size(), 1u);
    EXPECT_EQ(KelHTMLHelpViewer::fHTMLLibrary, nullptr);
    // The function pointer has to be cleared together with the library: left set, it would point
    // into unloaded code at the next request.
    EXPECT_EQ(KelHTMLHelpViewer::fHelpFunc, nullptr);

    KelHTMLHelpViewer again;
    configure(again);
    again.callSystemHelp(KelString("Three"), KelString());
    EXPECT_EQ(fLog.events("htmlbridge", "loaded").size(), 2u) << "the next request loads it again";
    // Three requests of two calls each, counted over both times the bridge was loaded.
    EXPECT_EQ(calls().size(), 6u);
}

TEST_F(HtmlHelp, TheCurrentDirectoryStaysAndNoBridgeIsTakenFromIt)
{
    // The directory is read before the request for the comparison, and kept to return to after the
    // chdir in the second half.
    char before[4096] = {};
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The base path exists, so that a change into it would succeed.
    const std::filesystem::path launch =
        std::filesystem::path("/tmp") / ("helpview-launch-" + std::to_string(getpid()));
    std::filesystem::create_directories(launch / "help");
    // The trailing slash is part of the launch path, as in kLaunchPath.
    KEL::setLaunchPath(KelFilePath((launch.string() + "/").c_str()));
    {
        KelHTMLHelpViewer viewer;
        configure(viewer);
        viewer.callSystemHelp(KelString("Topic"), KelString());
        ASSERT_EQ(calls().size(), 2u);
        EXPECT_EQ(calls()[1]["file"], launch.string() + "/help/app.chm::/Topic.html>KelHTMLHelpWin");
        char after[4096] = {};
        ASSERT_NE(getcwd(after, sizeof after), nullptr);
        EXPECT_STREQ(after, before);
        // Done inside the block so that the help window goes before the viewer: the viewer's end
        // then frees the bridge, as the assertion below requires.
        twResetHelp();
    }
    std::filesystem::remove_all(launch);
    // The second half needs this: with a bridge still loaded, its request would not search for the
    // new name, and the test would prove nothing.
    ASSERT_EQ(KelHTMLHelpViewer::fHTMLLibrary, nullptr);

    // A bridge that lies only in the current directory is not loaded.
    const std::filesystem::path directory =
        std::filesystem::path("/tmp") / ("helpview-cwd-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    // The copy is a working bridge that reports its loading. An empty log therefore means that it
    // was not taken, not that it could not be loaded.
    std::filesystem::copy_file(str(kelHelpLibraryPath(kStandInBridge)), directory / "libtwcwdonly.so",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    kelHelpLibraryNames().bridge = "libtwcwdonly.so";
    fLog.clear();
    {
        KelHTMLHelpViewer viewer;
        configure(viewer);
        viewer.callSystemHelp(KelString("Topic"), KelString());
    }
    // The process leaves the directory before it is deleted, and before the checks, so that later
    // tests run where this one began.
    EXPECT_EQ(chdir(before), 0);
    std::filesystem::remove_all(directory);
    EXPECT_TRUE(fLog.events("htmlbridge").empty());
    // One error box together with an empty log shows that the request did try to load the bridge
    // and did not find it.
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
}

TEST_F(HtmlHelp, CleanUpClosesTheHelpWindowOnlyWhenAsked)
{
    KelHTMLHelpViewer viewer;
    configure(viewer);
    // The file is passed with the request, so the compiled file from configure is not the one
    // used. This lets the current help file change from call to call.
    viewer.callSystemHelp(KelString("One"), KelString("first.chm"));
    const HWND window = viewer.getHelpWindow();
    ASSERT_TRUE(IsWindow(window));
    // Another file keeps the window for the next topic.
    viewer.callSystemHelp(KelString("Two"), KelString("second.chm"));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(str(viewer.getCurrentHelpFile()), "second.chm");
    // Search on another file closes it first.
    viewer.displaySearchOnHelp(KelString("third.chm"));
    EXPECT_FALSE(IsWindow(window));
    // With true the viewer forgets both its help window and its current file, although the window
    // itself has already been closed by the search.
    viewer.cleanUpHelp(true);
    EXPECT_EQ(viewer.getHelpWindow(), nullptr);
    EXPECT_TRUE(viewer.getCurrentHelpFile().isEmpty());
}

// ==== the project descriptor

namespace {

// Settings away from their defaults, one of each kind.
void editSettings(KelHTMLHelpViewer& edited)
{
    // The values have to differ from the defaults, because getProperties leaves out a setting
    // equal to its default and the tests would then compare nothing for it. The expected masks and
    // the count of 26 keys below depend on this list.
    edited.fCaption = "Manual";
    edited.fWindowPosLeft = 5;
    edited.fWindowPosBottom = 400;
    edited.fNavWidth = 200;
    edited.fHTMLTop = 7;
    edited.fIndexPage = "app.hhk";
    // One button that is on by default goes off and one that is off goes on, so the mask is tested
    // in both directions. The two properties below do the same.
    edited.fExpandButton = false;
    edited.fPrintButton = true;
    edited.fTriPane = false;
    edited.fOnTop = true;
    edited.fNavType = kelHistoryType;
    edited.fTabPosition = kelTabBottom;
    edited.fJump2URL = "http://example.org/";
    edited.fProjectHTMLPath = "help";
    edited.fCompiledFile = "app.chm";
    edited.fNoExpand = true;
    edited.fFileType = kelHTMType;

}

// The descriptor's sub-table of the viewer's settings.
KelTable settingsOf(KelHTMLHelpViewer& viewer)
{
    // The second argument chooses the form: false writes the project descriptor's table, true
    // fills the builder's sheet.
    KelTable descriptor;
    viewer.getProperties(descriptor, false);
    auto* table = static_cast<KelTable*>(descriptor.get(KelAtom("kelHTMLTable")));
    // The table is copied because the descriptor it was read from ends with this function.
    // Settings that are all at their defaults write no table, and the result is then empty.
    return table ? KelTable(*table) : KelTable();
}

bool sameSettings(const KelTable& one, const KelTable& other)
{
    // With equal lengths it is enough to look up the keys of one table in the other: a key found
    // only in the second would need another to be missing there.
    if (one.getLength() != other.getLength())
        return false;
    for (long i = 0; i < one.getLength(); ++i) {
        const KelAtom& key = one.getAtomFromIndex(i);
        // The key is tested before its value, so that a missing entry counts as a difference and
        // is not compared.
        if (!other.entryExists(key) || !(other.get(key) == one.get(key)))
            return false;
    }
    return true;
}

} // namespace

TEST(HtmlHelpSettings, TheTableRoundTripsWithoutTheValuesEqualToTheirDefaults)
{
    KelHTMLHelpViewer edited;
    editSettings(edited);
    KelTable descriptor;
    edited.getProperties(descriptor, false);
    auto* table = static_cast<KelTable*>(descriptor.get(KelAtom("kelHTMLTable")));
    ASSERT_NE(table, nullptr);
    // The default 126 without the expand button's 0x2 and with the print button's 0x2000 makes
    // 8316. In the same way, the properties lose 0x20 for the three panes and gain 0x2 for staying
    // on top.
    EXPECT_EQ(static_cast<unsigned long>(table->get(KelAtom("kelButVal"))), 126ul - 0x2 + 0x2000);
    EXPECT_EQ(static_cast<unsigned long>(table->get(KelAtom("kelPropVal"))), 13600ul - 0x20 + 0x2);
    EXPECT_FALSE(table->entryExists(KelAtom("kelPosTop"))) << "a default is left out";
    EXPECT_FALSE(table->entryExists(KelAtom("kelTOC")));

    KelHTMLHelpViewer read;
    read.fHomePage = "stale.htm"; // a key the table leaves out takes its default
    read.setProperties(descriptor, false);
    KelTable again;
    read.getProperties(again, false);
    auto* reread = static_cast<KelTable*>(again.get(KelAtom("kelHTMLTable")));
    ASSERT_NE(reread, nullptr);
    // Checked before the loop, which walks the first table alone and would not notice a key that
    // the second has in addition.
    ASSERT_EQ(reread->getLength(), table->getLength());
    for (long i = 0; i < table->getLength(); ++i) {
        const KelAtom& key = table->getAtomFromIndex(i);
        SCOPED_TRACE(key.str());
        EXPECT_TRUE(reread->get(key) == table->get(key));
    }
    EXPECT_EQ(str(read.fCaption), "Manual");
    EXPECT_EQ(static_cast<int>(read.fNavType), kelHistoryType);
    EXPECT_EQ(read.getNavType(), 4ul);
    EXPECT_EQ(read.getTabPos(), 2ul);
    EXPECT_TRUE(read.fHomePage.isEmpty());
    EXPECT_TRUE(static_cast<bool>(read.fPrintButton));
    EXPECT_FALSE(static_cast<bool>(read.fExpandButton));

    // The builder's sheet reads nothing.
    KelHTMLHelpViewer sheet;
    sheet.setProperties(descriptor, true);
    // "Help" is the caption a new viewer has, so nothing of the descriptor was taken over.
    EXPECT_EQ(str(sheet.fCaption), "Help");
}

TEST(HtmlHelpSettings, CopiesTakeEverySetting)
{
    KelHTMLHelpViewer edited;
    editSettings(edited);
    // and the rest, so that every key of the table is written
    edited.fWindowPosRight = 300;
    edited.fWindowPosTop = 4;
    edited.fHTMLLeft = 1;
    edited.fHTMLRight = 2;
    edited.fHTMLBottom = 3;
    edited.fTableOfContentsPage = "app.hhc";
    edited.fHomePage = "home.htm";
    edited.fFilePage = "file.htm";
    edited.fJump1Title = "One";
    edited.fJump2Title = "Two";
    edited.fJump1URL = "http://example.org/one";
    const KelTable expected = settingsOf(edited);
    // editSettings changes 17 settings. Its two buttons share one key and its two window
    // properties another, which leaves 15, and the eleven set here make 26. A setting left out
    // would drop a key and go unnoticed in the copies, so the count is checked first.
    ASSERT_EQ(expected.getLength(), 26);
    KelHTMLHelpViewer copy(edited);
    EXPECT_TRUE(sameSettings(settingsOf(copy), expected));
    KelHTMLHelpViewer assigned;
    // Assignment starts from an existing viewer with its defaults, a path of its own beside the
    // copy constructor.
    assigned = edited;
    EXPECT_TRUE(sameSettings(settingsOf(assigned), expected));
}

TEST(HtmlHelpSettings, DefaultsWriteNoTableAndDropAnOlderOne)
{
    struct Case {
        const char* name;
        void (*change)(KelHTMLHelpViewer&);
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        { "all defaults", [](KelHTMLHelpViewer&) {}, {} },
        { "one button", [](KelHTMLHelpViewer& v) { v.fHomeButton = false; }, { "kelButVal" } },
        { "one property", [](KelHTMLHelpViewer& v) { v.fNoToolbar = true; }, { "kelPropVal" } },
        { "the largest button", [](KelHTMLHelpViewer& v) { v.fJump2Button = true; }, { "kelButVal" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable descriptor;
        auto* older = new KelTable;
        // The older table holds a caption that the viewer does not have. Were it merged and not
        // replaced, its key would show up in the counts below.
        older->set(KelAtom("kelCaption"), KelData(KelString("Old")));
        descriptor.set(KelAtom("kelHTMLTable"), KelData(older));
        KelHTMLHelpViewer viewer;
        c.change(viewer);
        viewer.getProperties(descriptor, false);
        if (c.keys.empty()) {
            // The entry has to be removed and not just left alone: reading the descriptor again
            // would otherwise bring back the caption "Old".
            EXPECT_FALSE(descriptor.entryExists(KelAtom("kelHTMLTable")));
            continue;
        }
        auto* table = static_cast<KelTable*>(descriptor.get(KelAtom("kelHTMLTable")));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->getLength(), static_cast<long>(c.keys.size()));
        EXPECT_TRUE(table->entryExists(KelAtom(c.keys[0])));
        KelHTMLHelpViewer read;
        read.setProperties(descriptor, false);
        // The trip through the descriptor must keep the whole mask. The largest button, 0x80000,
        // is 524288 and would be lost in a 16-bit value.
        EXPECT_EQ(read.getButtonValue(), viewer.getButtonValue());
        EXPECT_EQ(read.getPropertyValue(), viewer.getPropertyValue());
    }
}

TEST(HtmlHelpSettings, FlagsAndTheirValuesGoBothWays)
{
    KelHTMLHelpViewer viewer;
    EXPECT_EQ(viewer.getButtonValue(), 126ul);
    EXPECT_EQ(viewer.getPropertyValue(), 13600ul);
    viewer.setButtonValue(0x2 | 0x80000 | 0x1); // a bit no button has is dropped
    EXPECT_EQ(viewer.getButtonValue(), 0x80002ul);
    EXPECT_TRUE(static_cast<bool>(viewer.fJump2Button));
    EXPECT_FALSE(static_cast<bool>(viewer.fBackButton));
    viewer.setPropertyValue(0x2 | 0x8000);
    // Setting a mask replaces all flags, so those that were on by default, such as the three
    // panes, are now off.
    EXPECT_EQ(viewer.getPropertyValue(), 0x8002ul);
    EXPECT_TRUE(static_cast<bool>(viewer.fNoToolbar));
    EXPECT_FALSE(static_cast<bool>(viewer.fTriPane));
    struct Case {
        int value;
        unsigned long navType;
        unsigned long tabPos;
    };
    // In range, a value is answered as it is, up to 4 for the navigation type and 2 for the tab
    // position. Outside it, below as well as above, the answer is the largest: -1 gives 4 and 2,
    // and 3 as a tab position gives 2.
    for (const Case& c : { Case { 0, 0, 0 }, Case { 1, 1, 1 }, Case { 2, 2, 2 }, Case { 3, 3, 2 },
                           Case { 4, 4, 2 }, Case { -1, 4, 2 } }) {
        SCOPED_TRACE(c.value);
        viewer.fNavType = c.value;
        viewer.fTabPosition = c.value;
        EXPECT_EQ(viewer.getNavType(), c.navType);
        EXPECT_EQ(viewer.getTabPos(), c.tabPos);
    }
}

TEST(HtmlHelpSettings, TheSheetGetsAPropertyObjectOfTheViewer)
{
    KelHTMLHelpViewer viewer;
    viewer.fCaption = "Manual";
    KelTable sheet;
    viewer.getProperties(sheet, true);
    // The entry is first read as the base class pointer; the dynamic_cast then yields null for an
    // object of another class, which the assertion reports.
    auto* object = dynamic_cast<KelHTMLPropertyObject*>(static_cast<KelProbeObject*>(sheet.get(KelAtom("HTML Help Viewer"))));
    ASSERT_NE(object, nullptr);
    // The addresses are compared, not the settings: the sheet has to edit this viewer and not a
    // copy of it.
    EXPECT_EQ(static_cast<KelHTMLHelpViewer*>(object->fHelpViewer), &viewer);
    EXPECT_EQ(str(object->getDataString()), "Manual");
    EXPECT_FALSE(sheet.entryExists(KelAtom("kelHTMLTable")));
}

// ==== the property object

TEST(HtmlHelpPropertyObject, RenamingTheCompiledFileRenamesThePagesNamedAfterIt)
{
    struct Case {
        const char* name;
        const char* newFile;
        const char* toc;
        const char* index;
        const char* home;
        const char* file;
    };
    // Before: app.chm with "app.hhc", "sub/app" (no extension), "welcome.htm" and "app.html".
    const Case cases[] = {
        { "renamed", "manual.chm", "manual.hhc", "manual.hhk", "welcome.htm", "manual.html" },
        { "a directory of the new file is not taken", "docs/manual.chm", "manual.hhc", "manual.hhk", "welcome.htm",
          "manual.html" },
        { "no new name: the pages named after it go", "", "", "", "welcome.htm", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelHTMLHelpViewer viewer;
        viewer.fCompiledFile = "app.chm";
        viewer.fTableOfContentsPage = "app.hhc";
        viewer.fIndexPage = "sub/app";
        viewer.fHomePage = "welcome.htm";
        viewer.fFilePage = "app.html";
        // The object takes the previous compiled file from the viewer when it is constructed, so
        // "app.chm" has to be set before this line. Constructed earlier and not told of the
        // change, it would look for pages with an empty base name.
        KelHTMLPropertyObject object(&viewer);
        // For "manual.chm" the base name goes from "app" to "manual". "sub/app" matches by its
        // base name and becomes "manual.hhk": its directory is dropped and the missing extension
        // comes from the page's default. "app.html" keeps its own extension rather than ".htm",
        // and "welcome.htm" does not match.
        object.compiledFileChanged(KelString(c.newFile));
        EXPECT_EQ(str(viewer.fTableOfContentsPage), c.toc);
        EXPECT_EQ(str(viewer.fIndexPage), c.index);
        EXPECT_EQ(str(viewer.fHomePage), c.home);
        EXPECT_EQ(str(viewer.fFilePage), c.file);
    }
}

TEST(HtmlHelpPropertyObject, EachChangeRenamesFromThePreviousName)
{
    KelHTMLHelpViewer viewer;
    // An empty page has an empty base name, which equals that of a compiled file not yet set. That
    // match is what lets the first name fill the pages.
    viewer.fTableOfContentsPage = "";
    KelHTMLPropertyObject object(&viewer);
    // Typing the first name: the empty pages get it with their defaults.
    object.compiledFileChanged(KelString("h"));
    EXPECT_EQ(str(viewer.fTableOfContentsPage), "h.hhc");
    EXPECT_EQ(str(viewer.fFilePage), "h.htm");
    // Each call stores its file as the previous one, so "h.hhc" is found under "h" and becomes
    // "he.hhc", which the next call finds under "he". Were the first name kept, the pages would
    // stop following after one step.
    object.compiledFileChanged(KelString("he.chm"));
    object.compiledFileChanged(KelString("help.chm"));
    EXPECT_EQ(str(viewer.fTableOfContentsPage), "help.hhc");
    EXPECT_EQ(str(viewer.fIndexPage), "help.hhk");
    EXPECT_EQ(str(viewer.fHomePage), "help.htm");
    // The same base name again renames nothing.
    viewer.fIndexPage = "docs/help";
    // The old and the new base name are both "help", so the loop runs over an empty span.
    // Otherwise "docs/help" would match and become "help.hhk".
    object.compiledFileChanged(KelString("help.chm"));
    EXPECT_EQ(str(viewer.fIndexPage), "docs/help");

    KelHTMLPropertyObject unbound;
    unbound.compiledFileChanged(KelString("x.chm")); // no viewer: nothing to rename
}

TEST(HtmlHelpPropertyObject, RestoringPutsBackTheSettingsAsTheyWereSaved)
{
    KelHTMLHelpViewer viewer;
    viewer.fCaption = "Before";
    viewer.fNavWidth = 120;
    viewer.fPrintButton = true;
    viewer.fCompiledFile = "app.chm";
    viewer.fIndexPage = "sub/app";
    // Made after the compiled file is set, so that the first change is taken as one from
    // "app.chm".
    KelHTMLPropertyObject object(&viewer);
    object.saveOldData();
    viewer.fCompiledFile = "manual.chm";
    EXPECT_EQ(str(viewer.fIndexPage), "manual.hhk") << "renamed through the connection";
    viewer.fCaption = "After";
    viewer.fNavWidth = 0;
    viewer.fPrintButton = false;
    viewer.fTabPosition = kelTabLeft;
    // Putting the compiled file back is itself a change, from "manual" to "app". The index page
    // survives it in either order: put back before the rename, "sub/app" no longer matches
    // "manual"; renamed first, it is overwritten with the saved text.
    object.restoreOldData();
    EXPECT_EQ(str(viewer.fCaption), "Before");
    EXPECT_EQ(static_cast<int>(viewer.fNavWidth), 120);
    EXPECT_TRUE(static_cast<bool>(viewer.fPrintButton));
    // The tab position was never set before the save, so it is the default that comes back: saving
    // covers settings left untouched as well.
    EXPECT_EQ(static_cast<int>(viewer.fTabPosition), kelTabTop);
    EXPECT_EQ(str(viewer.fCompiledFile), "app.chm");
    EXPECT_EQ(str(viewer.fIndexPage), "sub/app") << "the page as it was, not renamed again";
}

TEST(HtmlHelpPropertyObject, ItsConnectionRenamesThePagesAsTheCompiledFileChanges)
{
    KelHTMLHelpViewer viewer;
    viewer.fCompiledFile = "app.chm";
    viewer.fTableOfContentsPage = "app.hhc";
    viewer.fHomePage = "welcome.htm";
    KelHTMLPropertyObject object(&viewer);
    // A plain assignment, with no call to compiledFileChanged here: the rename has to arrive
    // through the connection the constructor made.
    viewer.fCompiledFile = "manual.chm";
    EXPECT_EQ(str(viewer.fTableOfContentsPage), "manual.hhc");
    EXPECT_EQ(str(viewer.fHomePage), "welcome.htm");
}
