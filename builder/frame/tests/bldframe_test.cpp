// The builder frame: made by name when the program's fork names it, the
// hooks it installs, and the order of its end.
#include "tests/fixtures/projfixtures.hpp"

#include "design/layouttl.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"

#include <kelapp.hpp>
#include <kelappbase.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>

#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

using Log = std::vector<std::string>;

// A child view whose end is recorded with whether a frame was still named.
class ChildView : public KelObject {
public:
    ~ChildView() override
    {
        log().push_back(std::string("child view gone, frame ") + (gBuilderFramework ? "named" : "not named"));
    }
};

class NamedListener : public Listener {
public:
    NamedListener() : Listener("listener") { }
    ~NamedListener() override
    {
        log().push_back(std::string("listener sees frame ") + (gBuilderFramework ? "named" : "not named"));
    }
};

class SelectingFrame : public KelBuilderFramework {
public:
    void childSelected(long index) override { fSelected.push_back(index); }
    std::vector<long> fSelected;
};

// The application, started as the launcher starts: its main dialog is not
// shown, for the frame has no windows yet.
class StartApp : public KELAppBase {
public:
    StartApp() { m_lpCmdLine = fLine.data(); }
    bool displayMainDialog() override { return true; }
    // The frame starts in a launch directory of its own: the program's
    // holds every library of the build, which it would load as plug-ins.
    void* createFramework() override
    {
        KEL::setLaunchPath(KelFilePath((fLaunchDirectory + "/").c_str()));
        return KELAppBase::createFramework();
    }
    std::string fLine;
    std::string fLaunchDirectory;
};

} // namespace

TEST(BuilderFrame, TheProgramsForkMakesItTheFramework)
{
    SettingsScope settings;
    KelTable* table = KEL::fResourceTable;
    KEL::fResourceTable = nullptr;
    {
        StartApp app;
        app.fLaunchDirectory = settings.fDirectory;
        std::filesystem::copy(BUILDER_LAUNCH_DATA, settings.fDirectory, std::filesystem::copy_options::recursive);
        twResetMessageBoxes();
        const KelFilePath launch = KEL::getLaunchPath();
        EXPECT_TRUE(app.InitInstance());
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << "a start with the shipped data shows nothing: " << box.text;
        auto* frame = dynamic_cast<KelBuilderFramework*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(gBuilderFramework, frame);
        EXPECT_EQ(KelProjectData::getProject(), &frame->fProject);
        app.ExitInstance();
        EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), nullptr);
        KEL::setLaunchPath(launch);
    }
    EXPECT_EQ(gBuilderFramework, nullptr) << "the frame the application made is gone";
    delete KEL::fResourceTable;
    KEL::fResourceTable = table;
    KelCoreData::setisBuilderRuntime(nullptr);
    KelCoreData::setisSimulating(nullptr);
    KelCoreData::setcreatePseudoObject(nullptr);
    KelCoreData::setgetAllMetaObjectIterator(nullptr);
    KelCoreData::setgetProjectMetaObjectIterator(nullptr);
}

TEST(BuilderFrame, ItsHooksAnswerForTheBuilder)
{
    EXPECT_FALSE(KelCoreData::getisBuilderRuntime()()) << "without the frame the run-time paths hold";
    {
        FrameScope scope;
        EXPECT_EQ(gBuilderFramework, &scope.fFrame);
        EXPECT_EQ(KelProjectData::getBuilderFramework(), &scope.fFrame);
        EXPECT_TRUE(KelCoreData::getisBuilderRuntime()());
        EXPECT_FALSE(KelCoreData::getisSimulating()());
        KelLayoutTool::setSimulating(true);
        EXPECT_TRUE(KelCoreData::getisSimulating()()) << "the layout tool's flag";
        KelLayoutTool::setSimulating(false);
        EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("NoSuchClass")), nullptr);

        std::unique_ptr<KelMetaObjectIterator> all(KelCoreData::getgetAllMetaObjectIterator()());
        std::unique_ptr<KelMetaObjectIterator> again(KelCoreData::getgetAllMetaObjectIterator()());
        ASSERT_NE(all, nullptr);
        EXPECT_NE(all.get(), again.get()) << "each call a new iterator the caller deletes";
        bool sawFrame = false;
        for (KelMetaObject* meta; (meta = all->getCurrentMetaObject()) != nullptr; all->next())
            sawFrame = sawFrame || meta->className() == KelAtom("KelBuilderFramework");
        EXPECT_TRUE(sawFrame);
        std::unique_ptr<KelMetaObjectIterator> project(KelCoreData::getgetProjectMetaObjectIterator()());
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->getCurrentMetaObject(), nullptr) << "a project without classes";

        EXPECT_TRUE(static_cast<bool>(scope.fFrame.fOpenTool.fEnabled));
        EXPECT_TRUE(static_cast<bool>(scope.fFrame.fNewTool.fEnabled));
        EXPECT_TRUE(static_cast<bool>(scope.fFrame.fExitTool.fEnabled));
        EXPECT_NE(dynamic_cast<KelBuilderAbout*>(static_cast<KelAboutBox*>(scope.fFrame.fAbout)), nullptr);
    }
    EXPECT_EQ(gBuilderFramework, nullptr);
}

TEST(BuilderFrame, ASelectedChildViewReachesChildSelected)
{
    SelectingFrame frame;
    frame.fChildViewList.add(new ChildView);
    frame.fChildViewList.add(new ChildView);
    frame.fChildViewList.singleSelectAt(1);
    frame.fChildViewList.singleSelectAt(0);
    // The list announces its own reset of the selection (-4) first.
    EXPECT_EQ(frame.fSelected, (std::vector<long> { -4, 1, 0 }));
    frame.fChildViewList.removeAll();
    KelCoreData::setisBuilderRuntime(nullptr);
}

// The frame stops being named before its members go, and they go in the
// reverse order of their construction: the child views before the project.
TEST(BuilderFrame, ItEndsNamelessThenMembersInReverse)
{
    log().clear();
    {
        FrameScope scope;
        scope.project().attach(new NamedListener);
        scope.fFrame.fChildViewList.add(new ChildView);
    }
    EXPECT_EQ(log(), (Log { "child view gone, frame not named", "listener sees frame not named", "listener gone" }));
}

// A frame made by name, as the class registry makes any class, is never
// started; it goes with a plain delete, and the next one made takes its
// place.
TEST(BuilderFrame, OneMadeByNameGoesWithoutBeingStarted)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        KelProbeObject* made = KelProbeObject::createFromName(KelAtom("KelBuilderFramework"), nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(static_cast<KelProbeObject*>(gBuilderFramework), made);
        EXPECT_EQ(static_cast<KelProbeObject*>(static_cast<KelFramework*>(KelFramework::fMainFrame)), made);
        delete made;
        EXPECT_EQ(gBuilderFramework, nullptr);
        EXPECT_FALSE(KelFramework::fMainFrame);
    }
    KelCoreData::setisBuilderRuntime(nullptr);
    KelCoreData::setisSimulating(nullptr);
    KelCoreData::setcreatePseudoObject(nullptr);
    KelCoreData::setgetAllMetaObjectIterator(nullptr);
    KelCoreData::setgetProjectMetaObjectIterator(nullptr);
}
