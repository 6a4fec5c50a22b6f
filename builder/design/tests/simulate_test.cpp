// Testing the dialog being designed natively, headless: the order in which
// the builder hides itself, brackets the pseudo objects, runs the dialog
// and comes back, with a scripted modal loop; the refusals; and that a
// converted Java dialog leaves nothing in the project.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/pseudoadp.hpp"
#include "connections/dialogel.hpp"
#include "design/layouttl.hpp"
#include "frame/bldframe.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>
#include <tool.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

std::vector<std::string> gLog;

// The builder's main window, which only records what is done to it.
class MainWindow : public KelDialog {
public:
    void show() override { gLog.push_back("main shown"); }
    void hide() override
    {
        gLog.push_back(std::string("main hidden, simulating ") + (KelLayoutTool::isSimulating() ? "yes" : "no"));
    }
    void bringToTop(bool) override { }
};

// A configured pseudo-object adapter that records the brackets.
class RecordingAdapter : public KelPseudoAdp {
public:
    bool canCreate(KelMetaObject*) override { return false; }
    void initialize() override { gLog.push_back("beginSimulate"); }
    void cleanup() override { gLog.push_back("endSimulate"); }
};

KelArray<KelAdapter>& adapters()
{
    static KelArray<KelAdapter> list;
    return list;
}

// What the modal loop does with the test dialog.
std::function<void(KelDialog*)> gScript;

// The script presses the test dialog's buttons; the loop then runs until
// the window goes.
void scriptedLoop(KelDialog* dialog)
{
    gLog.push_back(std::string("modal loop, simulating ") + (KelLayoutTool::isSimulating() ? "yes" : "no"));
    if (gScript)
        gScript(dialog);
    kelRunModalLoop(dialog);
    gLog.push_back("loop ended");
}

KelShell* shellOf(KelDialog* dialog)
{
    KelShell* shell = kelShellOfDialog(dialog);
    EXPECT_NE(shell, nullptr);
    return shell;
}

// The dialog finishing for the reason: the callback the shell was given
// hears it (a shell without an editor tells nobody itself), then the shell
// closes.
void finish(KelDialog* dialog, KelDialogReason reason)
{
    KelShell* shell = shellOf(dialog);
    EXPECT_NE(shell->fDoneCallback, nullptr);
    if (shell->fDoneCallback)
        shell->fDoneCallback(shell->fCallbackData, dialog->getObject(), reason);
    if (reason == kelOKCallback)
        shellOf(dialog)->confirm();
    else
        shellOf(dialog)->cancel();
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

std::string connectionNames(KelClassEl& cls)
{
    std::string all;
    for (long i = 0; i < cls.fConnections.length(); ++i)
        if (KelProjectElement* element = cls.fConnections[i])
            all += (all.empty() ? "" : " | ") + std::string(element->elementName().str());
    return all;
}

class Simulation : public ::testing::Test {
protected:
    Simulation()
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        fCurrent = std::make_unique<KelCurrentClientSwitch>(KelClient::localClient());
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("SimOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        fOrder->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("name"), fOrder, false));
        fMenu = add(new KelMenuEl(KelAtom("MFC Sim Bar"), fOrder));
        fDialog = add(new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false));
        fJava = add(new KelJavaDialogEl(KelAtom("Java Order Applet"), fOrder, false));
        fMain = new MainWindow;
        fScope.fFrame.fFrameworkDialog = fMain;
        fSavedAdapters = KelPseudoAdp::fConfiguredFunc.get();
        adapters().removeAll();
        adapters().add(new RecordingAdapter);
        KelPseudoAdp::fConfiguredFunc = []() { return &adapters(); };
        KelLayoutTool::fModalLoopFunc = &scriptedLoop;
        gLog.clear();
        gScript = nullptr;
    }
    ~Simulation() override
    {
        for (KelViewConnection* element : { static_cast<KelViewConnection*>(fDialog),
                                            static_cast<KelViewConnection*>(fMenu),
                                            static_cast<KelViewConnection*>(fJava) })
            element->closeShell();
        tool().fRRContainer = nullptr;
        KelLayoutTool::fModalLoopFunc = nullptr;
        KelPseudoAdp::fConfiguredFunc = fSavedAdapters;
        adapters().removeAll();
        fScope.fFrame.fFrameworkDialog = nullptr;
        gScript = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        fCurrent.reset();
        if (fOwnClient)
            KelClient::exitLocalClient();
    }

    template <class Element>
    KelRef<Element> add(Element* made)
    {
        KelRef<Element> element = made;
        fOrder->fConnections.add(element);
        std::unique_ptr<KelTable> descriptor(&element->getProperties(false));
        fOrder->storeView(element->elementName(), *descriptor);
        element->computeDependencies(false);
        return element;
    }

    KelLayoutTool& tool() { return fScope.fFrame.fLayoutTool; }

    // The element's design shell, as the layout tool hears of it.
    void edit(KelViewConnection& element)
    {
        element.inspect();
        tool().fRRContainer = element.getOpenShell();
        ASSERT_TRUE(tool().fRRContainer);
    }

    bool fOwnClient { false };
    std::unique_ptr<KelCurrentClientSwitch> fCurrent;
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelMenuEl> fMenu;
    KelRef<KelDialogEl> fDialog;
    KelRef<KelJavaDialogEl> fJava;
    KelRef<MainWindow> fMain;
    KelArray<KelAdapter>* (*fSavedAdapters)() { nullptr };
};

} // namespace

TEST_F(Simulation, ADialogRunsBetweenTheBracketsAndTheBuilderComesBackOnOkOrCancel)
{
    struct Case {
        const char* label;
        std::function<void(KelDialog*)> script;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "ok", [](KelDialog* dialog) { finish(dialog, kelOKCallback); },
          { "main hidden, simulating yes", "beginSimulate", "modal loop, simulating yes", "main shown", "loop ended",
            "endSimulate", "main shown" } },
        { "cancel", [](KelDialog* dialog) { finish(dialog, kelCancelCallback); },
          { "main hidden, simulating yes", "beginSimulate", "modal loop, simulating yes", "main shown", "loop ended",
            "endSimulate", "main shown" } },
        { "apply, then cancel",
          [](KelDialog* dialog) {
              KelShell* shell = shellOf(dialog);
              if (shell->fDoneCallback)
                  shell->fDoneCallback(shell->fCallbackData, dialog->getObject(), kelApplyCallback);
              gLog.push_back("applied");
              finish(dialog, kelCancelCallback);
          },
          { "main hidden, simulating yes", "beginSimulate", "modal loop, simulating yes", "applied", "main shown",
            "loop ended", "endSimulate", "main shown" } },
    };
    edit(*fDialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gLog.clear();
        gScript = c.script;
        const KelFilePath path("/tmp/sim/Order.kpj");
        KelSaveAsTool::fCurrentFilePath = path;
        KelFramework::fFileNeedsSaving = true;
        KelFramework::fMainFrame = nullptr;
        tool().simulate();
        EXPECT_EQ(joined(gLog), joined(c.log));
        EXPECT_FALSE(KelLayoutTool::isSimulating());
        EXPECT_EQ(std::string(KelSaveAsTool::fCurrentFilePath.getDrivePath()), std::string(path.getDrivePath()));
        EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving)) << "what the dialog's edits did is undone";
        EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &fScope.fFrame);
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(Simulation, AJavaDialogTestedNativelyIsConvertedForTheTestOnly)
{
    edit(*fJava);
    const std::string before = connectionNames(*fOrder);
    std::string during;
    gScript = [&](KelDialog* dialog) {
        during = connectionNames(*fOrder);
        finish(dialog, kelOKCallback);
    };
    tool().simulate();
    EXPECT_EQ(during, before + " | MFC TarnwickViewSimGen");
    EXPECT_EQ(connectionNames(*fOrder), before) << "no temporary dialog is left to be saved";
    EXPECT_EQ(tool().fSimulateList, nullptr);
    EXPECT_FALSE(static_cast<bool>(tool().fConvertDialog));
}

TEST_F(Simulation, ADialogThatCannotBeMadeStillBringsTheBuilderBack)
{
    // The converted dialog's test: the loop never runs, as if the client
    // made no dialog, and it throws where it would.
    edit(*fJava);
    const std::string before = connectionNames(*fOrder);
    gScript = [](KelDialog* dialog) {
        dialogscript::close(*dialog, kelCloseCancel);
        throw KelString("the dialog failed");
    };
    EXPECT_THROW(tool().simulate(), KelString);
    EXPECT_EQ(joined(gLog), joined({ "main hidden, simulating yes", "beginSimulate", "modal loop, simulating yes",
                                     "endSimulate", "main shown" }));
    EXPECT_FALSE(KelLayoutTool::isSimulating());
    EXPECT_EQ(connectionNames(*fOrder), before);
    EXPECT_EQ(tool().fSimulateList, nullptr);
}

TEST_F(Simulation, WhatCannotBeTestedIsRefusedWithAMessage)
{
    struct Case {
        const char* label;
        std::function<void()> open;
        const char* text;
    };
    const Case cases[] = {
        { "a menu", [this]() { edit(*fMenu); }, "Unable to simulate a menu." },
        { "a dialog its class no longer holds",
          [this]() {
              edit(*fDialog);
              fOrder->removeElement(fOrder->fConnections, fDialog, true);
              if (KelTable* views = fOrder->storedViews())
                  views->deleteTableElement(views->getIndexFromAtom(KelAtom("MFC Order Form")));
          },
          "Unable to find the view index for the tested view: MFC Order Form" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        twResetMessageBoxes();
        gLog.clear();
        c.open();
        tool().simulate();
        std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Simulate");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_TRUE(gLog.empty()) << joined(gLog);
        EXPECT_FALSE(KelLayoutTool::isSimulating());
    }
}

namespace {

// Menus reach the Java test by name through the builder framework, which
// hands it to its layout tool: a menu being edited is refused there.
TEST_F(Simulation, TheJavaTestIsReachedByNameFromTheBuilder)
{
    edit(*fMenu);
    KelParameterList none;
    EXPECT_TRUE(fScope.fFrame.functionInvokeByName(KelAtom("simulateJavaClient"), none));
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Simulate");
    EXPECT_EQ(boxes[0].text, "Unable to simulate a menu.");
    EXPECT_FALSE(KelLayoutTool::isSimulating());
}

} // namespace
