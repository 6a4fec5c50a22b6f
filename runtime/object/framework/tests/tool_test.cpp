// The tools over a scripted framework and client: a close, save and open
// sequence with the user's answers scripted, a failed save that keeps the
// file open and unsaved, cancelled dialogs, exit, the edit tools, and the
// toolbar tool's list.
#include "tests/frameworktesting.hpp"
#include "tests/hookslots.hpp"

#include <kelapp.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using objecttesting::DialogAnswer;
using objecttesting::ScriptedClient;
using objecttesting::ScriptedFramework;
using objecttesting::text;

namespace {

class Tools : public ::testing::Test {
protected:
    objecttesting::FrameworkScope fScope;
    ScriptedClient fClient;
    KelCurrentClientSwitch fCurrent { &fClient };
    ScriptedFramework fFramework;

    std::string current() const { return text(KelSaveAsTool::fCurrentFilePath); }
    bool dirty() const { return KelFramework::fFileNeedsSaving; }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> all;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            all.push_back(box.caption);
        return all;
    }
};

} // namespace

TEST_F(Tools, CloseSaveAndOpenFollowTheUsersAnswers)
{
    const std::string first = fScope.file("first.txt");
    const std::string second = fScope.file("second.txt");

    // Open with nothing to save: no question, the file dialog, the file.
    fClient.fAnswers = { { kelOKCallback, first } };
    fFramework.fOpenTool.startAction();
    EXPECT_EQ(fClient.fAsked, (std::vector<std::string> { "Standard Open File" }));
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_EQ(current(), first);
    EXPECT_TRUE(fFramework.fOpenTool.fSucceeded);
    EXPECT_TRUE(static_cast<bool>(fFramework.fCloseTool.fEnabled));
    EXPECT_EQ(fFramework.history(), (std::vector<std::string> { "&1 " + first }));

    // Changed, then closed with "yes": saved under its own name without a
    // dialog, then closed.
    KelFramework::fFileNeedsSaving = true;
    twScriptMessageBoxAnswers({ IDYES });
    fFramework.fCloseTool.startAction();
    EXPECT_EQ(captions(), (std::vector<std::string> { "Save Changes?" }));
    EXPECT_EQ(fClient.fAsked.size(), 1u) << "a current file that exists is saved without asking its name";
    EXPECT_FALSE(dirty());
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(static_cast<bool>(fFramework.fCloseTool.fEnabled));

    // Opening the second with changes answered "no": nothing saved, the
    // first closed only once the second was chosen.
    fClient.fAnswers = { { kelOKCallback, first } };
    fFramework.fOpenTool.startAction();
    KelFramework::fFileNeedsSaving = true;
    fFramework.fLog.clear();
    twResetMessageBoxes();
    twScriptMessageBoxAnswers({ IDNO });
    fClient.fAnswers = { { kelOKCallback, second } };
    fFramework.fOpenTool.startAction();
    EXPECT_EQ(fFramework.fLog, (std::vector<std::string> { "close", "open " + second }));
    EXPECT_EQ(current(), second);
    EXPECT_FALSE(dirty());

    // Save with a current file that exists: no dialog; save as: the dialog.
    fClient.fAsked.clear();
    fFramework.fSaveTool.startAction();
    EXPECT_TRUE(fClient.fAsked.empty());
    const std::string renamed = fScope.missing("renamed.txt");
    fClient.fAnswers = { { kelOKCallback, renamed } };
    fFramework.fSaveAsTool.startAction();
    EXPECT_EQ(fClient.fAsked, (std::vector<std::string> { "Standard Save As File" }));
    EXPECT_EQ(current(), renamed);
    EXPECT_EQ(fFramework.history().front(), "&1 " + renamed);
}

TEST_F(Tools, AFailedSaveKeepsTheFileChangedAndOpen)
{
    const std::string file = fScope.file("kept.txt");
    fClient.fAnswers = { { kelOKCallback, file } };
    fFramework.fOpenTool.startAction();
    KelFramework::fFileNeedsSaving = true;
    fFramework.fSaveWorks = false;

    fFramework.fSaveTool.startAction();
    EXPECT_TRUE(dirty()) << "the save did not happen";
    EXPECT_FALSE(fFramework.fSaveTool.fSucceeded);

    fFramework.fLog.clear();
    twScriptMessageBoxAnswers({ IDYES });
    fFramework.fCloseTool.startAction();
    EXPECT_EQ(fFramework.fLog, (std::vector<std::string> { "save " + file })) << "not closed";
    EXPECT_EQ(fFramework.fCloseTool.messageResponse(), kelResponseCancel);
    EXPECT_EQ(current(), file);
    EXPECT_TRUE(dirty());

    twScriptMessageBoxAnswers({ IDYES });
    fFramework.fExitTool.startAction();
    EXPECT_FALSE(fFramework.fExitTool.isExiting()) << "the exit waits for a save that worked";
    EXPECT_TRUE(dirty());

    fFramework.fSaveWorks = true;
    fFramework.fSaveTool.startAction();
    EXPECT_FALSE(dirty());
}

TEST_F(Tools, CancelledDialogsLeaveTheCurrentFileOpen)
{
    const std::string file = fScope.file("open.txt");
    fClient.fAnswers = { { kelOKCallback, file } };
    fFramework.fOpenTool.startAction();

    // "yes" to saving a file that is gone, then the save dialog cancelled.
    std::filesystem::remove(file);
    KelFramework::fFileNeedsSaving = true;
    twScriptMessageBoxAnswers({ IDYES });
    fClient.fAnswers = { { kelCancelCallback, "" } };
    fFramework.fLog.clear();
    fFramework.fCloseTool.startAction();
    EXPECT_EQ(fClient.fAsked.back(), "Standard Save As File");
    EXPECT_EQ(fFramework.fCloseTool.messageResponse(), kelResponseCancel);
    EXPECT_TRUE(fFramework.fLog.empty());
    EXPECT_EQ(current(), file);

    // Cancel at the question itself.
    twScriptMessageBoxAnswers({ IDCANCEL });
    fFramework.fNewTool.startAction();
    EXPECT_TRUE(fFramework.fLog.empty());

    // The open dialog cancelled: the close step only asked.
    twScriptMessageBoxAnswers({ IDNO });
    fClient.fAnswers = { { kelCancelCallback, "" } };
    fFramework.fOpenTool.startAction();
    EXPECT_TRUE(fFramework.fLog.empty());
    EXPECT_EQ(current(), file);

    // Without any file dialog, nothing opens.
    twScriptMessageBoxAnswers({ IDNO });
    fFramework.fOpenTool.startAction();
    EXPECT_EQ(current(), file);

    twScriptMessageBoxAnswers({ IDNO });
    fFramework.fNewTool.startAction();
    EXPECT_EQ(fFramework.fLog, (std::vector<std::string> { "close", "new" }));
    EXPECT_EQ(current(), "");
}

TEST_F(Tools, ExitQuitsOnceAndTheEditToolsCallTheFramework)
{
    static int cuts = 0;
    objecttesting::SlotScope<decltype(KelFramework::fCutFunc)> cut(KelFramework::fCutFunc, [] { ++cuts; });
    fFramework.fCutTool.startAction();
    KelData result;
    ASSERT_TRUE(fFramework.fCutTool.functionInvokeByNameWithParams(KelAtom("startAction"), result, nullptr));
    EXPECT_EQ(cuts, 2);

    EXPECT_TRUE(static_cast<bool>(fFramework.fExitTool.fEnabled));
    EXPECT_TRUE(static_cast<bool>(fFramework.fNewTool.fEnabled));
    EXPECT_FALSE(static_cast<bool>(fFramework.fSaveTool.fEnabled));
    EXPECT_EQ(text(fFramework.fExitTool.fTitle), "Close");
    EXPECT_EQ(text(fFramework.fOpenTool.fTitle), "Open File");

    EXPECT_EXIT(
        {
            fFramework.fExitTool.startAction();
            const bool first = fFramework.fExitTool.isExiting() && KEL::isQuitting();
            fFramework.fLog.clear();
            fFramework.fExitTool.startAction();
            std::exit(first && fFramework.fLog.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Tools, TheToolbarToolShowsWhatItsListSelects)
{
    KelToolbarTool& tool = fFramework.fToolbarTool;
    KelRef<KelObject> shown(new KelObject);
    KelRef<KelToolbarObject> first(new KelToolbarObject(shown, KelAtom("Bar")));
    KelRef<KelToolbarObject> hidden(new KelToolbarObject(shown, KelAtom("Other")));
    hidden->fShowToolbar = false;
    tool.addToolbar(first);
    tool.addToolbar(hidden);
    tool.addToolbar(first);
    EXPECT_TRUE(tool.fToolbarList.isSelected(2));
    EXPECT_FALSE(static_cast<bool>(hidden->fShowToolbar)) << "adding shows nothing";

    tool.fToolbarList.singleSelectAt(1);
    EXPECT_TRUE(static_cast<bool>(hidden->fShowToolbar));

    KelToolbarObject byName(shown, KelAtom("Bar"));
    EXPECT_TRUE(tool.removeToolbar(&byName, true));
    EXPECT_EQ(tool.fToolbarList.length(), 2) << "only the first match goes";
    EXPECT_EQ(tool.fToolbarList[1], static_cast<KelToolbarObject*>(first));
    KelToolbarObject elsewhere(nullptr, KelAtom("Bar"));
    EXPECT_FALSE(tool.removeToolbar(&elsewhere, true));
    EXPECT_FALSE(tool.removeToolbar(&byName, false)) << "by identity only the object itself";

    KelRef<KelObject> object(new KelObject);
    fFramework.addToolbarObject(object, KelAtomString(KelAtom("Dock")));
    EXPECT_TRUE(fFramework.removeToolbarObject(object, KelAtomString(KelAtom("Dock"))));
    EXPECT_FALSE(fFramework.removeToolbarObject(object, KelAtomString(KelAtom("Dock"))));
    EXPECT_TRUE(fFramework.removeToolbar(hidden));
    fFramework.shutdown();
    EXPECT_EQ(tool.fToolbarList.length(), 0);
}
