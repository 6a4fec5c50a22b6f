// The property sheet tool's window opened from its class's description,
// headless: its property card lists the rows of a class selected in the
// types tab, then those of one of its fields, each drawn and compared with
// its golden picture; closed, the window goes and leaves the tables it
// showed to the selection manager; the window keeps its place.
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "window/psheet.hpp"

#include <client.hpp>
#include <containe.hpp>
#include <ctabvw.hpp>
#include <proplist.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>

#include <platform/gdi.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Opens the property sheet tool's dialog on top of a small project and checks it through its view
// tree, with no person at the screen. The fixture resets the windows and the registry, rebuilds
// the styles and defines one class, PSOrder. Selections are made in the types tab, reach the
// project's selection manager, and are read back as rows of the property list. Both tests count
// the live shells before the first dialog and again after the last is closed and released, then
// disconnect the tool.
void expectViewsGolden(HWND window, const std::string& name);

namespace {

void paint(KelShell& shell)
{
    // UpdateWindow paints at once instead of waiting for a message loop, so the picture is current
    // when the golden comparison follows. Without the invalidation there might be nothing to
    // repaint.
    HWND window = shell.getHWND();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Joins the recorded message boxes into one string, so a window that fails to open reports what it
// said. A caption "A" with text "b" gives "[A: b]", and no boxes give "".
std::string boxes()
{
    std::string all;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        all += "[" + box.caption + ": " + box.text + "]";
    return all;
}

// The first view of the kind in the tree, depth first.
template <class View>
View* findView(KelView* view)
{
    // The view itself is tested before its children, so a container of the wanted kind is returned
    // rather than searched. A null view fails both casts and gives nullptr.
    if (auto* found = dynamic_cast<View*>(view))
        return found;
    if (auto* container = dynamic_cast<KelContainer*>(view)) {
        for (long i = 0; i < container->numChildren(); ++i) {
            if (View* found = findView<View>(container->childView(i)))
                return found;
        }
    }
    return nullptr;
}

std::vector<std::string> rowNames(KelPropertyListView& list)
{
    std::vector<std::string> names;
    for (long i = 0; i < list.getItemCount(); ++i) {
        KelPropertyNode* node = list.nodeAt(i);
        // A row without a node or a name becomes "?" instead of being skipped, so the result has
        // as many entries as the list has rows.
        const char* name = node ? node->getName().str() : nullptr;
        names.push_back(name ? name : "?");
    }
    return names;
}

std::vector<std::string> tableKeys(KelTable* table)
{
    std::vector<std::string> keys;
    // A null table gives an empty list, because the loop tests the pointer before it asks for the
    // length.
    for (long i = 0; table && i < table->getLength(); ++i) {
        const char* key = table->getAtomFromIndex(i).str();
        keys.push_back(key ? key : "?");
    }
    return keys;
}

class SheetWindow : public projtesting::ClassProject {
protected:
    SheetWindow() : ClassProject(nullptr), fCurrent(&fClient)
    {
        twResetWindows();
        twResetRegistry();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        define("PSOrder", "KelObject", { { "KelNum<int>", "count" }, { "KelString", "note" } });
        openTypes();
    }
    ~SheetWindow() override
    {
        KelStyle::deleteStyleList();
        twResetRegistry();
        twResetWindows();
    }

    // Must stay ahead of fCurrent, which is built with its address and has to be destroyed before
    // it.
    KelLocalClient fClient;
    KelCurrentClientSwitch fCurrent;
};

TEST_F(SheetWindow, AClassSelectedInTheTypesTabThenOneOfItsFieldsEachShowTheirOwnRows)
{
    const std::size_t shellsBefore = KelShell::liveShells().size();
    KelRef<KelPropertySheetTool> tool(new KelPropertySheetTool);
    KelDialogArg arg(KelAtom("Layout View"));
    KelRef<KelDialog> dialog(tool->createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr) << boxes();
    EXPECT_EQ(boxes(), "") << "every control of the window is found";
    KelPropertyListView* list = findView<KelPropertyListView>(shell);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTableObject(), static_cast<KelTableObject*>(project().fSelectManager));
    EXPECT_STREQ(list->getHelpContextString().str(), "Properties/dialogs\\Property Sheet");

    KelClassEl* order = cls("PSOrder");
    // The selection goes through the tab and not straight to the manager, so the check after it
    // covers the link between the two before any row is read.
    fTab->setCurrentSelect(order, nullptr, 0);
    ASSERT_EQ(project().fSelectManager->getSelect(), order);
    const std::vector<std::string> classRows = rowNames(*list);
    EXPECT_FALSE(classRows.empty());
    EXPECT_EQ(classRows.size(), tableKeys(project().fSelectManager->getTable()).size());
    paint(*shell);
    expectViewsGolden(shell->getHWND(), "psheet-class");

    fTab->setCurrentSelect(order->fFields[0], order, 0);
    ASSERT_EQ(project().fSelectManager->getSelect(), order->fFields[0]);
    const std::vector<std::string> fieldRows = rowNames(*list);
    EXPECT_FALSE(fieldRows.empty());
    EXPECT_EQ(fieldRows.size(), tableKeys(project().fSelectManager->getTable()).size());
    // Matching counts alone would not show a list that kept the class's rows when both tables have
    // the same length.
    EXPECT_NE(fieldRows, classRows);
    paint(*shell);
    expectViewsGolden(shell->getHWND(), "psheet-field");

    // The tabs choose the card.
    KelTabCtrl* tabs = findView<KelTabCtrl>(shell);
    ASSERT_NE(tabs, nullptr);
    // The link is tried both ways: tab 1 moves the deck to the connection card, then setting the
    // deck brings the tab back to 0.
    tabs->setTabNumber(1);
    EXPECT_EQ(static_cast<unsigned short>(tool->fDeck), KelPropertySheetTool::kelConnectionCard);
    tool->fDeck = static_cast<unsigned short>(KelPropertySheetTool::kelPropertyCard);
    EXPECT_EQ(tabs->getTabNumber(), 0);

    // The list lets go of the manager's tables as it goes: they are the
    // manager's to delete.
    dialogscript::close(*dialog, kelCloseCancel);
    // The test's own reference has to go before the shells are counted.
    dialog = nullptr;
    EXPECT_EQ(KelShell::liveShells().size(), shellsBefore) << "the window goes with its dialog";
    tool->disconnect(true, true);
}

TEST_F(SheetWindow, TheWindowOpensWhereItWasLastClosed)
{
    const std::size_t shellsBefore = KelShell::liveShells().size();
    KelRef<KelPropertySheetTool> tool(new KelPropertySheetTool);
    KelDialogArg arg(KelAtom("Layout View"));
    RECT placed {};
    {
        // The inner block ends this reference before the second dialog is made; placed is declared
        // outside it to outlast the first window.
        KelRef<KelDialog> dialog(tool->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr) << boxes();
        // SWP_NOSIZE makes the two zeros ignored as a size, and SWP_NOZORDER does the same for the
        // null window.
        SetWindowPos(shell->getHWND(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        GetWindowRect(shell->getHWND(), &placed);
        // Closed as its close box closes it.
        KelShell::closeShell(shell, kelCloseOK);
    }
    KelRef<KelDialog> again(tool->createDialog(arg));
    KelShell* shell = kelShellOfDialog(again);
    ASSERT_NE(shell, nullptr) << boxes();
    RECT reopened {};
    GetWindowRect(shell->getHWND(), &reopened);
    // The position is compared with the one read back after the move, not with 40 and 30. The size
    // is not compared.
    EXPECT_EQ(reopened.left, placed.left);
    EXPECT_EQ(reopened.top, placed.top);
    dialogscript::close(*again, kelCloseCancel);
    again = nullptr;
    EXPECT_EQ(KelShell::liveShells().size(), shellsBefore) << "the window goes with its dialog";
    tool->disconnect(true, true);
}

} // namespace
