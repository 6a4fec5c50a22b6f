// A menu choice as the calls it makes: the frame window's WM_COMMAND reaches
// the bound entry, whose editor runs the bound function with its companion;
// and a bar nested in a menu binds its entries through one container editor
// made by name, leaving out those bound through an environment object.
#include "functions/tests/functionfixture.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <boundmenu.hpp>
#include <conted.hpp>
#include <frameview.hpp>
#include <menubar.hpp>
#include <menuct.hpp>

#include <freeseq.hpp>
#include <objnames.hpp>
#include <seq.hpp>

#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using functiontest::Lines;

// A command entry that adds its choice to the owner's log, so that the log
// shows the whole road in order.
class LoggedEntry : public KelMenuButton {
public:
    explicit LoggedEntry(const char* function)
    {
        KelInteractor::setTitle(KelString(function, 0));
        setDataType(kelNameKelFunction);
        setFieldName(KelAtom(function));
        setEditorName(KelAtom("KelFunctionEditor"));
        fUseWaitCursor = false;
    }
    void menuSelected(unsigned int id) override
    {
        ViewsFunctionOwner::log().push_back("menuSelected " + std::to_string(id));
        KelMenuButton::menuSelected(id);
    }
};

class MenuChoice : public functiontest::Calls {
protected:
    void SetUp() override
    {
        functiontest::Calls::SetUp();
        openHeadless();
        twResetMenus();
    }
    void TearDown() override
    {
        if (fFrame) {
            fFrame->DestroyWindow();
            kelHoldShellMenu(fFrame, nullptr);
            dismantleViewTree(fFrame);
            fFrame = nullptr;
        }
        fEditors.clear();
        twResetMenus();
        closeHeadless();
        functiontest::Calls::TearDown();
    }
    KelRef<KelPopUp> pulldown(KelMenuBar& bar, const char* title)
    {
        KelRef<KelPopUp> popup(new KelPopUp);
        popup->KelInteractor::setTitle(KelString(title, 0));
        bar.insertChild(KelRef<KelMenu>(static_cast<KelPopUp*>(popup)));
        return popup;
    }
    // The frame window with the bar as its menu.
    HWND showInFrame(KelMenuBar& bar)
    {
        fFrame = new KelFrameView;
        fFrame->setBoundsValue(KelRect(0, 0, 200, 100));
        kelHoldShellMenu(fFrame, &bar);
        fFrame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
        return fFrame->m_hWnd;
    }
    KelRef<KelObject> owner() { return KelRef<KelObject>(static_cast<KelObject*>(fOwner)); }

    KelRef<KelFrameView> fFrame;
    std::vector<KelRef<KelEditor>> fEditors;
};

} // namespace

TEST_F(MenuChoice, TheWindowMessageReachesTheBoundEntryWhoseEditorRunsTheFunctionAfterItsInit)
{
    KelRef<KelMenuBar> bar(new KelMenuBar);
    KelRef<KelPopUp> file = pulldown(*bar, "File");
    KelRef<LoggedEntry> fire(new LoggedEntry("fire"));
    file->insertChild(KelRef<KelMenu>(static_cast<LoggedEntry*>(fire)));
    // As the dialog binds the bridges its views registered.
    KelRef<KelObject> object = owner();
    fEditors.emplace_back(fire->makeEditor(nullptr, object, KelAtom("ViewsFunctionOwner"), -1));
    ASSERT_TRUE(fEditors.back());
    HWND window = showInFrame(*bar);
    ASSERT_TRUE(window);
    const unsigned int id = fire->getMenuId();
    EXPECT_EQ(id, 1u) << "the pull-down is 0";

    SendMessage(window, WM_COMMAND, id, 0);
    EXPECT_EQ(log(), (Lines { "menuSelected 1", "mayFire yes", "fire 0" }));

    // Refused by its init function, the function is not called; a disabled
    // entry hears nothing.
    ViewsFunctionOwner::log().clear();
    ViewsFunctionOwner::sAllow = false;
    SendMessage(window, WM_COMMAND, id, 0);
    fire->state(kelEnableState, false);
    SendMessage(window, WM_COMMAND, id, 0);
    EXPECT_EQ(log(), (Lines { "menuSelected 1", "mayFire no" }));
}

TEST_F(MenuChoice, ANestedBarBindsItsEntriesThroughOneContainerEditorMadeByName)
{
    struct Case {
        const char* what;
        const char* editorName;
        bool bound;
    };
    const Case cases[] = {
        { "a container editor", "KelContainerEditor", true },
        { "a name of no class", "No Such Editor", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewsFunctionOwner::log().clear();
        KelRef<KelMenuBar> top(new KelMenuBar);
        KelRef<KelPopUp> file = pulldown(*top, "File");
        KelRef<KelMenuBar> nested(new KelMenuBar);
        nested->setEditorName(KelAtom(c.editorName));
        nested->setDataType(KelAtom("ViewsFunctionOwner"));
        file->insertChild(KelRef<KelMenu>(static_cast<KelMenuBar*>(nested)));
        KelRef<LoggedEntry> fire(new LoggedEntry("fire"));
        KelRef<LoggedEntry> elsewhere(new LoggedEntry("fire"));
        elsewhere->setEnvObjectId(0);
        nested->insertChild(KelRef<KelMenu>(static_cast<LoggedEntry*>(fire)));
        nested->insertChild(KelRef<KelMenu>(static_cast<LoggedEntry*>(elsewhere)));
        HWND window = showInFrame(*top);
        ASSERT_TRUE(window);
        EXPECT_EQ(nested->getOwnAccelerators().getLength(), 2);

        KelRef<KelObject> object = owner();
        KelRef<KelEditor> made(nested->makeEditor(nullptr, object, KelAtom("ViewsFunctionOwner"), -1));
        auto* editor = dynamic_cast<KelContainerEditor*>(static_cast<KelEditor*>(made));
        EXPECT_EQ(editor != nullptr, c.bound);
        EXPECT_EQ(fire->getEditor() != nullptr, c.bound);
        EXPECT_EQ(elsewhere->getEditor(), nullptr) << "bound through its environment object, not the bar";
        if (editor) {
            EXPECT_EQ(nested->getEditor(), editor);
            EXPECT_EQ(editor->numChildren(), 1);
        }

        SendMessage(window, WM_COMMAND, fire->getMenuId(), 0);
        const std::string chosen = "menuSelected " + std::to_string(fire->getMenuId());
        EXPECT_EQ(log(), c.bound ? (Lines { chosen, "mayFire yes", "fire 0" }) : (Lines { chosen }));

        fFrame->DestroyWindow();
        kelHoldShellMenu(fFrame, nullptr);
        dismantleViewTree(fFrame);
        fFrame = nullptr;
    }
}

// A bar can outlive the shell whose editor bound its entries (another
// holder keeps it): once unmapped, an entry keeps no editor it was given,
// since the shell deletes that editor as it closes.
TEST_F(MenuChoice, AnUnmappedEntryLetsGoOfTheEditorItWasGiven)
{
    KelRef<KelMenuBar> top(new KelMenuBar);
    KelRef<KelPopUp> file = pulldown(*top, "File");
    KelRef<KelMenuBar> nested(new KelMenuBar);
    nested->setEditorName(KelAtom("KelContainerEditor"));
    nested->setDataType(KelAtom("ViewsFunctionOwner"));
    file->insertChild(KelRef<KelMenu>(static_cast<KelMenuBar*>(nested)));
    KelRef<LoggedEntry> fire(new LoggedEntry("fire"));
    nested->insertChild(KelRef<KelMenu>(static_cast<LoggedEntry*>(fire)));
    ASSERT_TRUE(showInFrame(*top));
    KelRef<KelObject> object = owner();
    KelRef<KelEditor> made(nested->makeEditor(nullptr, object, KelAtom("ViewsFunctionOwner"), -1));
    ASSERT_TRUE(made);
    ASSERT_NE(fire->getEditor(), nullptr);
    ASSERT_FALSE(fire->ownsEditor());

    top->unmapParent();
    EXPECT_EQ(fire->getEditor(), nullptr);
    made = nullptr;
    // The entry goes after the editor without reaching it.
    fire = nullptr;
}
