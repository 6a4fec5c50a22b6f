// F1 while the developer arranges a view of the main dialog: only a key-down
// of F1 with a help viewer, the main shell's arranging state and a selected
// view that is being arranged gives a help call; everything else goes on to
// the views library's application unchanged.
#include "launcher.hpp"

#include <framewk.hpp>
#include <helpview.hpp>
#include <kelref.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

class RecordingHelpViewer : public KelHelpViewer {
public:
    void callSystemHelp(const KelString& topic, const KelString& file) override
    {
        fCalls.push_back(text(topic) + " in " + text(file));
    }
    std::vector<std::string> fCalls;
};

class BoxView : public KelView {
public:
    KelString getPrettyName() override { return KelString("Java Box"); }
};

struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    bool viewer;
    bool dialogIsMain;
    bool selected;
    bool arranging;
    bool handled;
};

} // namespace

TEST(LauncherContextHelp, OnlyF1OnAnArrangedViewOfTheMainShellAsksForHelp)
{
    const Case cases[] = {
        { "arranged view of the main shell", WM_KEYDOWN, VK_F1, true, true, true, true, true },
        { "the view is not being arranged", WM_KEYDOWN, VK_F1, true, true, true, false, false },
        { "nothing selected", WM_KEYDOWN, VK_F1, true, true, false, false, false },
        { "another dialog arranged", WM_KEYDOWN, VK_F1, true, false, true, true, false },
        { "key up", WM_KEYUP, VK_F1, true, true, true, true, false },
        { "system key down", WM_SYSKEYDOWN, VK_F1, true, true, true, true, false },
        { "another key", WM_KEYDOWN, VK_F2, true, true, true, true, false },
        { "no help viewer", WM_KEYDOWN, VK_F1, false, true, true, true, false },
    };
    const KelString savedDefault = KelHelpViewer::fDefaultHelpFile;
    KelHelpViewer::fDefaultHelpFile = "Tarnwick.chm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelFramework::fMainFrame = new KelFramework;
        auto* viewer = new RecordingHelpViewer;
        const KelRef<KelHelpViewer> keep(viewer);
        if (c.viewer)
            KelFramework::fMainFrame->setHelpViewer(viewer);
        KelShell mainShell;
        KelShell otherShell;
        BoxView view;
        view.state(kelRearrangeState, c.arranging);
        KelShell::currentMainShellView() = &mainShell;
        KelContainer::fRRInfo.setDialogFrame(c.dialogIsMain ? &mainShell : &otherShell);
        KelContainer::fRRInfo.selectChanged(c.selected ? &view : nullptr, KelRRInfo::kelRRSelectOther);

        MSG msg {};
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(kelLauncherContextHelp(msg), c.handled);
        EXPECT_EQ(viewer->fCalls, c.handled ? std::vector<std::string> { "Controls/Java Box in Tarnwick.chm" }
                                            : std::vector<std::string> {});

        KelContainer::fRRInfo.selectChanged(nullptr, KelRRInfo::kelRRSelectOther);
        KelContainer::fRRInfo.setDialogFrame(nullptr);
        KelShell::currentMainShellView() = nullptr;
        KelFramework::fMainFrame->setHelpViewer(nullptr);
        KelFramework::fMainFrame = nullptr;
    }
    KelHelpViewer::fDefaultHelpFile = savedDefault;
}
