// The help-topic filter, the help commands and Online Books as the help
// viewer and the shell receive them, the about box's strings, and the
// plug-in commands without their plug-ins.
#include "frame/bldframe.hpp"
#include "frame/helptopics.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <helpview.hpp>
#include <htmlhelp.hpp>
#include <kelapp.hpp>

#include <platform/shell.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using projtesting::FrameScope;

namespace {

// Checks the builder's help and plug-in commands by what reaches the outside: calls on a recording
// viewer, shell requests, message boxes and a counter inside a test plug-in. FrameScope supplies a
// frame for each command test, and the frame's lifetime also decides which help filter is
// installed. The viewer's default file and the launch path are shared by the whole process, so
// tests that change them save the old value first and put it back at the end.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Turns each call into one line such as "search Tarnwick.chm", so a test can compare whole call
// lists. The using declaration keeps the base's other displaySearchOnHelp overloads visible, which
// the override would otherwise hide.
class RecordingHelpViewer : public KelHelpViewer {
public:
    void displayHelpContents(const KelString& file) override { fCalls.push_back("contents " + text(file)); }
    using KelHelpViewer::displaySearchOnHelp;
    void displaySearchOnHelp(const KelString& file) override { fCalls.push_back("search " + text(file)); }
    void callSystemHelp(const KelString& topic, const KelString& file) override
    {
        fCalls.push_back("topic " + text(topic) + " " + text(file));
    }
    std::vector<std::string> fCalls;
};

} // namespace

TEST(BuilderHelp, TheFilterKnowsTheHelpFilesTopicsOnly)
{
    // Case and the kind of slash do not matter, so "API/atom" finds the same topic as "api\\Atom".
    // The rest must match in full: one letter more or less, a missing folder or an unknown folder
    // is refused.
    const struct {
        const char* fTopic;
        bool fKnown;
    } cases[] = {
        { "api\\Atom", true },
        { "API/atom", true },
        { "properties\\accelerator", true },
        { "transformers/Transformers", true },
        { "dialogs\\New", true },
        { "api\\Atomic", false },
        { "api\\Ato", false },
        { "Atom", false },
        { "widgets\\Atom", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kelBuilderHelpTopicKnown(KelString(c.fTopic)), c.fKnown) << c.fTopic;
}

TEST(BuilderHelp, TheFrameInstallsTheFilterWhileItLives)
{
    // The frame must put back whatever was there before it, which need not be null.
    const KelHTMLHelpViewer::HelpFilterFunction before = KelHTMLHelpViewer::fHelpFilterFunc;
    {
        FrameScope scope;
        EXPECT_EQ(KelHTMLHelpViewer::fHelpFilterFunc, &kelBuilderHelpTopicKnown);
    }
    EXPECT_EQ(KelHTMLHelpViewer::fHelpFilterFunc, before);
}

TEST(BuilderHelp, EachCommandReachesTheViewerWithItsFileAndTopic)
{
    FrameScope scope;
    KelBuilderFramework& frame = scope.fFrame;
    // Without a viewer nothing happens.
    frame.helpContents();
    frame.helpOnHelp();

    // The frame is given the viewer, and the test keeps a plain pointer just to read the calls. It
    // is not used after setHelpViewer(nullptr).
    auto* viewer = new RecordingHelpViewer;
    frame.setHelpViewer(viewer);
    const KelString savedDefault = KelHelpViewer::fDefaultHelpFile;
    // A known name makes the expected calls exact. The first four commands in the table use this
    // default file; the last three name a file of their own.
    KelHelpViewer::fDefaultHelpFile = "Tarnwick.chm";
    const struct {
        void (KelBuilderFramework::*fCommand)();
        const char* fCall;
    } cases[] = {
        { &KelBuilderFramework::helpContents, "contents Tarnwick.chm" },
        { &KelBuilderFramework::searchOnHelp, "search Tarnwick.chm" },
        { &KelBuilderFramework::helpOnHelp, "topic How_to_Use_Help Tarnwick.chm" },
        { &KelBuilderFramework::technicalSupport, "topic Technical_Support Tarnwick.chm" },
        { &KelBuilderFramework::apiReference, "contents api.hlp" },
        { &KelBuilderFramework::getStart, "contents getstart.hlp" },
        { &KelBuilderFramework::tutorial, "contents tutorial.hlp" },
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the comparison also proves that a command makes one call and no
        // more.
        viewer->fCalls.clear();
        (frame.*c.fCommand)();
        EXPECT_EQ(viewer->fCalls, std::vector<std::string> { c.fCall }) << c.fCall;
    }
    KelHelpViewer::fDefaultHelpFile = savedDefault;
    frame.setHelpViewer(nullptr);
}

// The shipped page opens; a launch directory without it says so.
TEST(BuilderHelp, OnlineBooksOpensTheLaunchDirectorysPage)
{
    FrameScope scope;
    const KelFilePath saved = KEL::getLaunchPath();
    const std::string launch = scope.path("launch");
    fs::create_directories(launch);
    // The last part stands for the program, so the launch directory is the folder before it and
    // the page is looked for at launch + "/docs/index.htm".
    KEL::setLaunchPath(KelFilePath((launch + "/Tarnwick").c_str()));
    twResetShellRequests();
    twResetMessageBoxes();

    scope.fFrame.onlineBooks();
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].text, "File " + launch + "/docs/index.htm does not exist.");

    // Fills the same directory with the shipped files, so the second call differs from the first
    // only in what it finds there.
    fs::copy(BUILDER_LAUNCH_DATA, launch, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    twResetMessageBoxes();
    twResetShellRequests();
    scope.fFrame.onlineBooks();
    EXPECT_TRUE(twLastMessageBoxes().empty());
    ASSERT_EQ(twLastShellRequests().size(), 1u);
    EXPECT_EQ(twLastShellRequests()[0].file, launch + "/docs/index.htm");
    // These are the files that apiReference, getStart and tutorial ask the viewer for, so the
    // shipped data must contain them.
    for (const char* file : { "api.hlp", "getstart.hlp", "tutorial.hlp" })
        EXPECT_TRUE(fs::exists(launch + "/" + file)) << file;

    KEL::setLaunchPath(saved);
    twResetShellRequests();
    twResetMessageBoxes();
}

TEST(BuilderAbout, TheBoxHoldsTheCoresProductStrings)
{
    KelBuilderAbout about;
    about.loadProductInformation();
    EXPECT_EQ(text(about.fProgramName), "Tarnwick Internet");
    EXPECT_EQ(text(about.fVersion), "3.2 (Build 1516)");
    KelString copyright;
    copyright.loadString(203);
    // Without this check the comparison below would also pass if both strings were empty.
    EXPECT_FALSE(text(copyright).empty());
    EXPECT_EQ(text(about.fCopyright), text(copyright));
}

// No loaded library registered the plug-ins' classes: each command does
// nothing, and says nothing.
TEST(BuilderPluginCommands, WithoutTheirPluginsDoNothing)
{
    FrameScope scope;
    twResetMessageBoxes();
    // The commands share one signature, so their member pointers fit in a single list and run on
    // the same frame; one check at the end covers them together.
    for (auto command : { &KelBuilderFramework::importIDLFile, &KelBuilderFramework::createCProxy,
                          &KelBuilderFramework::configureKBaseVirarav, &KelBuilderFramework::importObjectVirarav,
                          &KelBuilderFramework::fullSchemaEvolutionVirarav,
                          &KelBuilderFramework::classSchemaEvolutionVirarav })
        (scope.fFrame.*command)();
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// With the plug-in loaded, Import IDL File makes its parser tool once and
// starts it by name each time.
TEST(BuilderPluginCommands, StartTheirPluginsToolByName)
{
    FrameScope scope;
    ASSERT_TRUE(scope.fFrame.loadDLL(KelFilePath(BUILDER_TEST_REGISTERING_PLUGIN_PATH)));
    // RTLD_NOLOAD gives a handle only if the library is already loaded. A handle here proves that
    // loadDLL loaded it and that the counter read below belongs to that same copy.
    void* library = dlopen(BUILDER_TEST_REGISTERING_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto starts = reinterpret_cast<int (*)()>(dlsym(library, "bldPluginIDLStarts"));
    ASSERT_NE(starts, nullptr);
    // The count lives in the library and may not start at zero, so only differences are compared.
    const int before = starts();
    scope.fFrame.importIDLFile();
    scope.fFrame.importIDLFile();
    EXPECT_EQ(starts() - before, 2);
    // The other plug-ins' classes are not there.
    scope.fFrame.createCProxy();
    EXPECT_EQ(starts() - before, 2);
    // The tools' code lies in the plug-in, so they are released while the library is still loaded.
    // The dlclose after it gives back the handle this test took.
    kelReleaseBuilderPluginTools();
    dlclose(library);
}
