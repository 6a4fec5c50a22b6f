// File New over the gallery's template tabs, the gallery editor's OK and
// Cancel, and opening a template item for editing, on a frame whose
// dialogs a client answers.
#include "frame/bldframe.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/boundviews.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <containe.hpp>
#include <pushbtn.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <kelapp.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using projtesting::FrameScope;

using boundviews::boundTo;

namespace {

// Runs the frame's New, gallery editor and template inspection commands and checks what they leave
// behind. GalleryFrame makes an AnsweringClient the current client, so a command that wants a
// modal dialog lands in createDialogWait, where the test's callback can read or edit the live
// dialog object before a reason goes back. Message boxes are recorded rather than answered by
// hand, and boxes() reads and clears that record between steps. The remaining tests work without
// the fixture: they call the New dialog's tab selection, page copying and the menu manager
// directly, or press real buttons through a local client.
std::string text(const KelString& value)
{
    // The conversion can give a null pointer, which std::string must not be built from. A null
    // string and an empty one therefore compare equal in these tests.
    const char* chars = value;
    return chars ? chars : "";
}

// Answers every modal dialog with the reason, after `fDuring` ran on the
// dialog's object.
class AnsweringClient : public KelClient {
public:
    AnsweringClient() : KelClient(78) { }
    // Opens no window and returns at once. The object is recorded before the callback runs, and
    // fReason is read after it, so a callback could still change the answer.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fAsked.push_back(object);
        if (fDuring)
            fDuring(object);
        return fReason;
    }
    // Plain pointers that own nothing; the tests only ask whether the list is empty and never
    // follow them after the command has returned.
    std::vector<KelObject*> fAsked;
    std::function<void(KelObject*)> fDuring;
    KelDialogReason fReason { kelOKCallback };
};

// The caller gets a bare pointer and has to put it in a list or a KelRef. In the tests below the
// New dialog lists items of types 1 and 2 and leaves out types 3, 4 and 5.
KelTabItem* item(const char* name, int type)
{
    auto* made = new KelTabItem;
    made->fName = name;
    made->fType = type;
    return made;
}

void addItem(KelGalleryTabArray& items, KelTabItem* one)
{
    items.addData(KelData(static_cast<const KelProbeObject*>(one)));
}

// Items keep the order of the braces, so their position there is the index the expectations count
// with.
KelTab* tab(const char* name, std::initializer_list<KelTabItem*> items)
{
    auto* made = new KelTab;
    made->fName = name;
    for (KelTabItem* one : items)
        addItem(made->fItems, one);
    return made;
}

// Flattens the dialog's pages into one string, so that a single comparison covers titles, items
// and their order. Two pages read "Projects: Shop Order | Classes: Customer"; a page without items
// would read "Empty:".
std::string pages(KelNewDialog& dialog)
{
    std::string all;
    for (long i = 0; i < dialog.fTabList.length(); ++i) {
        KelListObject* page = dialog.fTabList[i];
        all += (i ? " | " : "") + text(page->fName) + ":";
        for (long j = 0; j < page->fItemList.length(); ++j)
            all += " " + text(page->fItemList[j]->fName);
    }
    return all;
}

// Joins the recorded boxes as "caption: text", separated by commas, and gives "" when there were
// none. Reading also clears the record, so a second call reports only boxes shown since the first.
std::string boxes()
{
    std::string all;
    for (const auto& box : twLastMessageBoxes())
        all += (all.empty() ? "" : ", ") + box.caption + ": " + box.text;
    twResetMessageBoxes();
    return all;
}

// The gallery's folder lies in the test's own launch directory.
struct GalleryFrame : ::testing::Test {
    // The launch path and current directory are saved in the initialiser list, before the body
    // changes the launch path. The template folder exists and the launch path points into the
    // scope before configure runs, since the gallery is set up against them.
    GalleryFrame()
        : fSwitch(&fClient), fSavedLaunch(KEL::getLaunchPath()), fSavedDirectory(std::filesystem::current_path())
    {
        std::filesystem::create_directories(fScope.path("TEMPLATE/MFC"));
        KEL::setLaunchPath(KelFilePath(fScope.path("Tarnwick").c_str()));
        KelString map("MFCTemplate.map");
        frame().fGalleryTool.configure(map);
        // Drops anything shown during the setup, so that boxes() reports only what the tested
        // command said.
        twResetMessageBoxes();
    }
    // An opened template makes its folder current, and the folder goes
    // with the scope.
    ~GalleryFrame() override
    {
        // A destructor's body runs before the members are destroyed, so the process has left the
        // scope's folder by the time fScope goes.
        std::filesystem::current_path(fSavedDirectory);
        KEL::setLaunchPath(fSavedLaunch);
        twResetMessageBoxes();
    }
    KelBuilderFramework& frame() { return fScope.fFrame; }
    KelArray<KelTab>& tabs() { return frame().fGalleryTool.fTabs; }

    // The order of these members matters: fSwitch takes the address of fClient and must be built
    // after it and destroyed before it. The frame in fScope outlives both.
    FrameScope fScope;
    AnsweringClient fClient;
    KelCurrentClientSwitch fSwitch;
    KelFilePath fSavedLaunch;
    std::filesystem::path fSavedDirectory;
};

} // namespace

TEST_F(GalleryFrame, FileNewWithOnlyTheSystemTabSaysSoAndShowsNoDialog)
{
    ASSERT_EQ(tabs().length(), 1) << "a new gallery holds its system tab";
    frame().newFile();
    EXPECT_EQ(boxes(), "Insufficient Gallery Information: Could not find any project or class level templates from "
                       "the Gallery");
    // No dialog was even asked for, so the check for usable templates comes before the dialog is
    // made.
    EXPECT_TRUE(fClient.fAsked.empty());

    // Tabs of field and function templates only are no better.
    tabs().add(tab("Members", { item("Counter", 3), item("Reset", 4) }));
    frame().newFile();
    // The earlier boxes() call emptied the record, so a box found here comes from the second
    // newFile.
    EXPECT_FALSE(boxes().empty());
    EXPECT_TRUE(fClient.fAsked.empty());
}

// Of the four tabs two become pages. The system tab with its Button (5) and Members with Reset (4)
// hold nothing of type 1 or 2 and give no page, while Projects stays but loses Counter (3), which
// leaves Shop and Order.
TEST_F(GalleryFrame, TheNewDialogHasAPagePerTemplateTabAndOpensOnTheFirstItem)
{
    addItem(tabs()[0]->fItems, item("Button", 5));
    tabs().add(tab("Projects", { item("Shop", 1), item("Counter", 3), item("Order", 2) }));
    tabs().add(tab("Members", { item("Reset", 4) }));
    tabs().add(tab("Classes", { item("Customer", 2) }));
    std::string during;
    fClient.fReason = kelCancelCallback;
    // The pages are read while the command is still inside the dialog call. An ASSERT in here
    // leaves only the lambda, and `during` then stays empty and fails the comparison below.
    fClient.fDuring = [&](KelObject* object) {
        auto* dialog = dynamic_cast<KelNewDialog*>(object);
        ASSERT_NE(dialog, nullptr);
        during = pages(*dialog) + " / current " + text(dialog->fCurrentTab->fName) + " at " +
                 std::to_string(static_cast<long>(dialog->fCurrentTab->fItemList.fSelectedAt));
    };
    frame().newFile();
    EXPECT_EQ(during, "Projects: Shop Order | Classes: Customer / current Projects at 0");
    EXPECT_EQ(boxes(), "");
}

// OK hands the selected item to the gallery as a double-click would, which
// runs its template wizard; Cancel hands nothing.
TEST_F(GalleryFrame, OKInTheNewDialogHandsTheSelectedTemplateToTheGallery)
{
    // The hook below is a lambda without captures, which can reach only static storage. Being
    // static, the list survives a repeated run of the test and has to be cleared first.
    static std::vector<std::string> applied;
    applied.clear();
    // The hook is shared by all gallery tools, so the old one is put back at the end. The checks
    // in between are EXPECTs, which do not return early and skip that.
    const auto saved = KelGalleryTool::fProcessTemplateFunc.get();
    KelGalleryTool::fProcessTemplateFunc = [](KelProbeObject&, KelRef<KelTabItem> item, KelContainer*, KelRect&,
                                              bool) {
        applied.push_back(text(item->fName));
        return true;
    };
    KelTabItem* shop = item("Shop", 1);
    shop->fTemplateTable = std::make_unique<KelTable>();
    shop->fWizardName = KelAtom("KelTemplateWizard");
    // Counter comes first and is not listed by the dialog, so Shop is item 1 of the tab but item 0
    // of the page. Getting "Shop" back shows that the item itself is handed over, not its index on
    // the page.
    tabs().add(tab("Projects", { item("Counter", 3), shop }));

    fClient.fReason = kelCancelCallback;
    frame().newFile();
    EXPECT_TRUE(applied.empty());
    fClient.fReason = kelOKCallback;
    frame().newFile();
    EXPECT_EQ(applied, std::vector<std::string> { "Shop" });
    KelGalleryTool::fProcessTemplateFunc = saved;
}

TEST(NewDialogTabs, SelectingATabSelectsItsFirstItemOnlyWhenNoneIs)
{
    KelNewDialog dialog;
    for (const char* name : { "One", "Two", "Empty" }) {
        auto* page = new KelListObject;
        page->fName = name;
        if (std::string(name) != "Empty") {
            page->fItemList.add(item("a", 1));
            page->fItemList.add(item("b", 2));
        }
        dialog.fTabList.add(page);
    }
    // Page "Two" starts with its second item selected, which tabSelected must not reset to the
    // first.
    dialog.fTabList[1]->fItemList.singleSelectAt(1);
    // "One" has no selection and gets item 0, "Two" keeps item 1, and "Empty" has nothing to
    // select and stays at kelNoIndex. Index -1 means no tab; its fSelected is not looked at.
    const struct {
        long fIndex;
        const char* fCurrent;
        long fSelected;
    } cases[] = {
        { 0, "One", 0 },
        { 1, "Two", 1 },
        { 2, "Empty", kelNoIndex },
        { -1, nullptr, 0 },
    };
    // The rows share one dialog and run in order, so -1 arrives while "Empty" is current and has
    // to clear fCurrentTab.
    for (const auto& c : cases) {
        dialog.tabSelected(c.fIndex);
        if (!c.fCurrent) {
            EXPECT_FALSE(dialog.fCurrentTab) << c.fIndex;
            continue;
        }
        ASSERT_TRUE(dialog.fCurrentTab) << c.fIndex;
        EXPECT_EQ(text(dialog.fCurrentTab->fName), c.fCurrent);
        EXPECT_EQ(static_cast<long>(dialog.fCurrentTab->fItemList.fSelectedAt), c.fSelected) << c.fCurrent;
    }
}

TEST(NewDialogTabs, ACopiedPageHasTheSameTitleAndItems)
{
    KelListObject page;
    page.fName = "Projects";
    page.fItemList.add(item("Shop", 1));
    KelListObject copy(page);
    EXPECT_EQ(text(copy.fName), "Projects");
    ASSERT_EQ(copy.fItemList.length(), 1);
    // Both lists point to the same item: copying a page copies its list, not the items in it. The
    // casts compare the plain pointers.
    EXPECT_EQ(static_cast<KelTabItem*>(copy.fItemList[0]), static_cast<KelTabItem*>(page.fItemList[0]));
    KelListObject assigned;
    assigned = page;
    EXPECT_EQ(text(assigned.fName), "Projects");
    EXPECT_EQ(assigned.fItemList.length(), 1);
}

TEST(MenuManager, AddAndRemoveChangeNothingAndACopySharesTheCurrentBar)
{
    KelMenuMgr manager;
    ASSERT_TRUE(manager.fCurrentMenubar);
    EXPECT_EQ(manager.fMenubars.length(), 0);
    // Kept as a plain pointer so that the later checks compare identity: the same bar, not an
    // equal one.
    KelMenubar* current = manager.fCurrentMenubar;
    manager.addMenu();
    manager.removeMenu();
    EXPECT_EQ(manager.fMenubars.length(), 0);
    EXPECT_EQ(static_cast<KelMenubar*>(manager.fCurrentMenubar), current);
    KelMenuMgr copy(manager);
    EXPECT_EQ(static_cast<KelMenubar*>(copy.fCurrentMenubar), current);
}

// The manager's dialog: pressing its add and remove buttons runs the two
// functions, which leave the list and the current bar as they were.
TEST(MenuManager, TheDialogsAddAndRemoveButtonsChangeNothing)
{
    twResetWindows();
    twResetMessageBoxes();
    {
        // Here the dialog needs real views with buttons to press, so a local client takes the
        // place of the answering one. The inner block destroys dialog, manager and client before
        // the windows are reset.
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelMenuMgr> manager(new KelMenuMgr);
        KelMenubar* bar = manager->fCurrentMenubar;
        KelDialogArg arg(KelAtom("Menubar Manager View"));
        KelRef<KelDialog> dialog(manager->createDialog(arg));
        ASSERT_NE(kelShellOfDialog(dialog), nullptr);
        // A box shown while the dialog was being built fails the test with its text, which tells
        // more than a missing button later.
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
        // The state is checked after each press, so an add that worked could not be hidden by the
        // remove that follows it.
        for (const char* function : { "addMenu", "removeMenu", "addMenu" }) {
            SCOPED_TRACE(function);
            std::vector<KelView*> found;
            boundTo(kelShellOfDialog(dialog), KelAtom(function), found);
            // Exactly one view may be bound to the function, otherwise it would be unclear which
            // button is pressed.
            ASSERT_EQ(found.size(), 1u);
            auto* button = dynamic_cast<KelPushButton*>(found.front());
            ASSERT_NE(button, nullptr);
            ASSERT_NE(button->getEditor(), nullptr) << "the button reaches its function";
            button->pushButtonPressed();
            EXPECT_EQ(manager->fMenubars.length(), 0);
            EXPECT_EQ(static_cast<KelMenubar*>(manager->fCurrentMenubar), bar);
        }
        dialogscript::close(*dialog, kelCloseCancel);
    }
    twResetMessageBoxes();
    twResetWindows();
}

// OK takes the edited tabs back behind the system tab and keeps the
// selected tab selected by its name; Cancel leaves the gallery as it was.
TEST_F(GalleryFrame, TheGalleryEditorsOKTakesTheTabsBackAndCancelLeavesThem)
{
    tabs().add(tab("Projects", { item("Shop", 1) }));
    tabs().add(tab("Classes", { item("Customer", 2) }));
    tabs().singleSelectAt(2);
    KelTab* system = tabs()[0];

    fClient.fReason = kelCancelCallback;
    fClient.fDuring = [](KelObject* object) {
        auto* editor = dynamic_cast<KelGalleryEditor*>(object);
        ASSERT_NE(editor, nullptr);
        // The editor's copy leaves out the system tab, so its index 0 is the gallery's tab 1,
        // Projects. That tab is shown first although Classes is the one selected in the gallery.
        EXPECT_EQ(editor->fCopyTabList.length(), 2);
        EXPECT_EQ(editor->fShownTab, 0);
        // Changes the copy so that Cancel has something to throw away; the gallery must still hold
        // three tabs afterwards.
        editor->fCopyTabList.removeAt(0);
    };
    frame().invokeGalleryEditor();
    ASSERT_EQ(tabs().length(), 3);
    EXPECT_EQ(text(tabs()[1]->fName), "Projects");

    // The shown tab's list gains an item and the tab moves down, past the
    // tab selected in the gallery.
    fClient.fReason = kelOKCallback;
    // The copy goes from Projects, Classes to Classes, Projects. Behind the system tab that puts
    // Classes at 1 and Projects at 2, so the selection has to move from 2 to 1 to stay on Classes.
    fClient.fDuring = [](KelObject* object) {
        auto* editor = dynamic_cast<KelGalleryEditor*>(object);
        addItem(editor->fCurrentTabItems, item("Basket", 1));
        editor->reorderDown();
    };
    frame().invokeGalleryEditor();
    ASSERT_EQ(tabs().length(), 3);
    EXPECT_EQ(static_cast<KelTab*>(tabs()[0]), system);
    EXPECT_EQ(text(tabs()[1]->fName), "Classes");
    EXPECT_EQ(text(tabs()[2]->fName), "Projects");
    EXPECT_EQ(tabs()[2]->fItems.length(), 2) << "the shown tab's list went back into it";
    EXPECT_EQ(static_cast<long>(tabs().fSelectedAt), 1) << "Classes stays selected where it now stands";
    EXPECT_EQ(frame().fGalleryEditor.fCopyTabList.length(), 0) << "the editor is cleared";
}

// A table the project can open.
std::unique_ptr<KelTable> projectTable()
{
    // Holds a version, 2 and 9 as shorts, and an empty types list. That is enough for the open to
    // succeed, whereas the table without entries used for "Broken" below is refused.
    auto root = std::make_unique<KelTable>(4);
    auto* version = new KelTable(4);
    version->set(KelAtom("Major"), KelData(short(2)));
    version->set(KelAtom("Minor"), KelData(short(9)));
    root->set(KelAtom("Version"), KelData(version));
    root->set(KelAtom("Types List"), KelData(new KelTable(4)));
    return root;
}

// The save question cancelled: nothing opens and the item keeps its table.
// A table the project refuses: the item keeps it and the project stays.
// An open that succeeds hands the table to the project.
TEST_F(GalleryFrame, InspectingATemplateKeepsTheProjectOnCancelAndTheTableOnAFailedOpen)
{
    KelRef<KelTabItem> shop(item("Shop", 1));
    shop->fTemplateFile.setFilePath(KelFilePath("Shop.kpj"), 0);
    shop->fTemplateTable = projectTable();
    // Remembers the address, so the checks can tell that the item still holds this very table and
    // not a copy.
    KelTable* table = shop->fTemplateTable.get();
    const KelFilePath before = KelSaveAsTool::fCurrentFilePath;

    // The changed flag is what makes the command ask about saving, and the scripted answer has to
    // be in place before the call. The flag is cleared again below so that the later opens do not
    // ask.
    frame().fFileNeedsSaving = true;
    twScriptMessageBoxAnswers({ IDCANCEL });
    frame().inspectGivenGalleryTabItem(shop);
    EXPECT_EQ(shop->fTemplateTable.get(), table);
    EXPECT_FALSE(static_cast<bool>(frame().fTemplateIsLoaded));
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), text(before));
    EXPECT_EQ(frame().fHistoryList.length(), 0);
    twResetMessageBoxes();
    frame().fFileNeedsSaving = false;

    // An empty table is no project.
    KelRef<KelTabItem> broken(item("Broken", 1));
    broken->fTemplateFile.setFilePath(KelFilePath("Broken.kpj"), 0);
    broken->fTemplateTable = std::make_unique<KelTable>();
    KelTable* brokenTable = broken->fTemplateTable.get();
    frame().inspectGivenGalleryTabItem(broken);
    EXPECT_EQ(broken->fTemplateTable.get(), brokenTable) << "the item still holds its table";
    EXPECT_FALSE(static_cast<bool>(frame().fTemplateIsLoaded));
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), text(before));
    EXPECT_EQ(frame().fHistoryList.length(), 0);
    // The refused open reports itself in exactly one box.
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    twResetMessageBoxes();

    // The same item whose opening was cancelled above now opens, so the cancelled attempt left it
    // usable.
    frame().inspectGivenGalleryTabItem(shop);
    EXPECT_EQ(shop->fTemplateTable, nullptr) << "the project owns the table";
    EXPECT_TRUE(static_cast<bool>(frame().fTemplateIsLoaded));
    // Compares the last eight characters, the length of "Shop.kpj", because the path may have a
    // directory in front.
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath).substr(text(KelSaveAsTool::fCurrentFilePath).size() - 8),
              "Shop.kpj");
    EXPECT_EQ(frame().fHistoryList.length(), 1);
    // A null item has only to be survived; nothing is checked after it.
    frame().inspectGivenGalleryTabItem(nullptr);
}
