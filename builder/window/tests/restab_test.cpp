// The resources tab over an open project's resources: its factory list,
// its rows and the page that shows them, the drops it takes from the
// factory list, and the adapter that reads the project's resources and
// walks them, the fonts last.
#include "window/restab.hpp"

#include "project/projdata.hpp"
#include "project/project.hpp"
#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <client.hpp>
#include <commandstack.hpp>
#include <ctreevw.hpp>
#include <ddrop.hpp>
#include <listbox.hpp>
#include <shell.hpp>
#include <tool.hpp>
#include <viewhooks.hpp>

#include <platform/commctrl.hpp>
#include <platform/commdlg.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// A KelString can convert to a null pointer, and building a std::string from null is undefined, so
// null becomes the empty text and the comparisons below can take the result as it is.
std::string label(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::vector<std::string> labels(KelObjectDataArray& list)
{
    std::vector<std::string> out;
    for (long i = 0; i < list.length(); ++i)
        out.push_back(label(KelProjectElement::elementAt(list, i)->fName));
    return out;
}

// The probes on sComputeChildren are fired before the length is read, so the names come from the
// children as computed now and not from what the list held earlier. Calling this on a row is
// therefore also what readies it for childAt in the tests.
std::vector<std::string> rows(KelProjViewEl& row)
{
    row.fChildren.sComputeChildren.fireProbes();
    std::vector<std::string> out;
    for (long i = 0; i < row.fChildren.length(); ++i)
        out.push_back(label(row.childAt(i)->fName));
    return out;
}

// Opens a small project in two halves: the adapter first, which builds the resources root, then
// the tab that shows it. Much of what it touches is static (the open flag, the current factory,
// the project's resources), so the destructor has to undo it for the next test.
class ResourcesTab : public ::testing::Test {
protected:
    ResourcesTab()
    {
        twResetCommonDialogs();
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        fAdapter = new KelResourcesInfoAdp;
        EXPECT_EQ(fAdapter->getResources(), nullptr) << "an adapter only listed makes no root";
        // The stored form nests by name: "Bitmap List" holds "logo", which holds its "Bitmap"
        // entry, and "Resource Seqs" holds "Days" as a sequence of two strings. The rows "logo",
        // "Days", "mon" and "tue" expected below all come from here.
        auto* resources = new KelTable(4);
        resources->getOrCreate(KelAtom("Bitmap List"))
            ->getOrCreate(KelAtom("logo"))
            ->set(KelAtom("Bitmap"), KelData(KelAtom("Kel Owner")));
        auto* days = new KelTypedSeq(kelStringType, 2, true);
        days->pushValue(KelData(KelString("mon")));
        days->pushValue(KelData(KelString("tue")));
        resources->getOrCreate(KelAtom("Resource Seqs"))->set(KelAtom("Days"), KelData(days));
        // This table lives on the stack and is gone when the constructor ends, while the tests go
        // on reading the root the adapter built from it.
        KelTable projectTable(2);
        projectTable.set(KelAtom("Resources List"), KelData(resources));
        fAdapter->openProject(projectTable);
        // Opening the adapter also publishes its root as the project's resources. The walk test
        // checks this same equality again after a second adapter has come and gone.
        EXPECT_EQ(KelProjectData::getProjectResources(), fAdapter->getResources());
        fTab = new KelResourcesView;
        fTab->setProject(&project());
        fTab->openProject();
        project().fProjectViewList.add(fTab);
        project().fCurrentProjectView = static_cast<KelResourcesView*>(fTab);
        KelProject::fProjectOpen = true;
    }
    // Takes things down in the reverse of the order they were set up: the tab stops being current
    // and closes while the adapter's root still exists, and the adapter closes after it. The
    // current factory is cleared because selecting the tab points it at the static prototype list,
    // which outlives the test.
    ~ResourcesTab() override
    {
        KelProject::fProjectOpen = false;
        project().fCurrentProjectView = nullptr;
        fTab->closeProject();
        project().fProjectViewList.removeAll(false);
        KelProjectData::setCurrentFactory(nullptr);
        fAdapter->closeProject();
        twResetCommonDialogs();
    }

    KelProject& project() { return fScope.project(); }
    // Dereferences without a check, which holds because the constructor has opened the adapter;
    // before openProject, getResources returns null.
    KelResources& root() { return *fAdapter->getResources(); }

    // The order of these members matters. The scope comes first because the constructor body uses
    // its project, and fCurrent follows the client whose address it takes. Destruction runs
    // backwards, so the tab and the adapter are released while the client and the project scope
    // still stand.
    FrameScope fScope;
    KelLocalClient fClient;
    KelCurrentClientSwitch fCurrent { &fClient };
    KelRef<KelResourcesInfoAdp> fAdapter;
    KelRef<KelResourcesView> fTab;
};

// In front, the tab offers its six prototypes by name, the first selected,
// made once however often it comes to front.
TEST_F(ResourcesTab, TheFactoryListOffersTheSixPrototypesByName)
{
    // Selecting twice is the point: were the prototypes added on each selection, the list would
    // hold twelve names instead of six.
    fTab->projectViewSelected();
    fTab->projectViewSelected();
    KelArray<KelProjectElement>& list = KelResourcesView::addResourceList();
    EXPECT_EQ(labels(list),
              std::vector<std::string>({ "Bitmap", "Cursor", "Icon", "Image List", "String", "String List" }));
    // The same list must be reachable through the view, the project data and the project's factory
    // lists. The casts bring both sides to one pointer type, so each comparison is of the same
    // object and not of its contents.
    EXPECT_EQ(static_cast<KelArray<KelProjectElement>*>(KelProjectView::fProjElFactory), &list);
    EXPECT_EQ(KelProjectData::getCurrentFactory(), static_cast<KelObjectDataArray*>(&list));
    EXPECT_TRUE(list.isSelected(0));
    EXPECT_EQ(KelProject::fFactoryLists.fProjElFactory, static_cast<KelObjectDataArray*>(&list)) << "the project follows the list";
}

// The root row lists the managers whatever the arrangement; a manager's
// row lists its resources and a string list's row its strings.
TEST_F(ResourcesTab, TheRowsAreTheManagersTheirResourcesAndTheStrings)
{
    // Five managers stand against six prototypes, because "String" has none of its own: strings
    // are rows of a string list, as "mon" and "tue" are of "Days".
    const std::vector<std::string> managers { "Bitmaps", "Cursors", "Icons", "Image Lists", "String Lists" };
    for (int view : { 0, 1, 2 }) {
        SCOPED_TRACE(view);
        fTab->fViewType = view;
        ASSERT_NE(fTab->getView(), nullptr);
        EXPECT_EQ(labels(*fTab->getView()), managers);
    }
    KelProjViewEl* top = fTab->fProjViewRoot;
    ASSERT_NE(top, nullptr);
    // Each call to rows computes the children that the next step reaches with childAt, so these
    // checks must run from the root downwards. Index 4 is "String Lists", by the order of the
    // names above.
    EXPECT_EQ(rows(*top), managers);
    EXPECT_EQ(rows(*top->childAt(0)), std::vector<std::string>({ "logo" }));
    KelProjViewEl* lists = top->childAt(4);
    EXPECT_EQ(rows(*lists), std::vector<std::string>({ "Days" }));
    EXPECT_EQ(rows(*lists->childAt(0)), std::vector<std::string>({ "mon", "tue" }));
}

// A prototype of the factory list dropped on the manager of its kind makes
// a resource of that kind (a bitmap through the Open dialog); any other drop
// is refused and changes nothing.
TEST_F(ResourcesTab, APrototypeDropsOnlyOnItsOwnManager)
{
    // Selecting the tab fills the prototype list, which must be done before the cases look
    // prototypes up by name.
    fTab->projectViewSelected();
    KelArray<KelProjectElement>& list = KelResourcesView::addResourceList();
    KelRef<KelListbox> factoryBox = new KelListbox;
    // Stays empty; only its address is used, as a drag source that is not the factory list.
    KelArray<KelProjectElement> elsewhere;
    enum Source { kFactory, kOtherArray, kNoListBox };
    // dropIndex counts the manager rows: 0 is the bitmaps, 2 the icons, 4 the string lists, and -1
    // is no row. The accepted bitmap case expects one file dialog but still just "logo", because
    // the default answer scripted for the dialog adds no bitmap.
    const struct {
        const char* what;
        const char* prototype;
        long dropIndex;
        Source source;
        bool readOnly;
        bool accepted;
        int fileDialogs;
        std::vector<std::string> bitmaps;
        std::vector<std::string> stringLists;
    } cases[] = {
        { "a bitmap onto the bitmaps", "Bitmap", 0, kFactory, false, true, 1, { "logo" }, { "Days" } },
        { "a bitmap onto the icons", "Bitmap", 2, kFactory, false, false, 0, { "logo" }, { "Days" } },
        { "a string list onto the string lists", "String List", 4, kFactory, false, true, 0, { "logo" },
          { "Days", "String List1" } },
        { "onto no manager", "Bitmap", -1, kFactory, false, false, 0, { "logo" }, { "Days" } },
        { "from another list", "Bitmap", 0, kOtherArray, false, false, 0, { "logo" }, { "Days" } },
        { "not from a list box", "Bitmap", 0, kNoListBox, false, false, 0, { "logo" }, { "Days" } },
        { "onto a read-only tab", "Bitmap", 0, kFactory, true, false, 0, { "logo" }, { "Days" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting in each pass makes the dialog count belong to this case alone; one answer is
        // then scripted for the case that opens a dialog.
        twResetCommonDialogs();
        twScriptFileDialogs({ TwFileDialogAnswer {} });
        // The string lists go back to "Days" alone, or the "String List1" made by the third case
        // would show up in the four after it. The bitmaps need no such reset, since no case
        // changes them.
        root().fStringSeqs.fResources.removeAll(false);
        root().fStringSeqs.fResources.add(new KelStringSeqEl(KelAtom("Days")));
        fTab->isReadOnly(c.readOnly);
        // The position is looked up by name, giving 0 for "Bitmap" and 5 for "String List". It is
        // asserted before use because elementAt is called with it next.
        const long at = KelProjectElement::getElementIndex(list, KelProjectElement::getElement(list, KelAtom(c.prototype)));
        ASSERT_GE(at, 0);
        KelDragDropData drag;
        drag.fItems = new KelDragDropList;
        KelObject* source = c.source == kOtherArray ? static_cast<KelObject*>(&elsewhere) : &list;
        drag.fItems->addItem(KelData(static_cast<KelProbeObject*>(KelProjectElement::elementAt(list, at))), at, source,
                             nullptr);
        drag.fSourceView = c.source == kNoListBox ? nullptr : static_cast<KelView*>(factoryBox);
        drag.fDropIndex = c.dropIndex;
        // The move flag is raised first, so that finding it at 0 afterwards proves that
        // mightAcceptDrop cleared it.
        drag.fStateFlags[kelDragMoveFlag] = 1;
        EXPECT_EQ(fTab->mightAcceptDrop(drag), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(drag.fStateFlags[kelDragMoveFlag], 0) << "a drop is a copy";
        }
        EXPECT_EQ(fTab->acceptDrop(drag), c.accepted);
        EXPECT_EQ(static_cast<int>(twLastFileDialogs().size()), c.fileDialogs);
        EXPECT_EQ(labels(root().fBitmaps.fResources), c.bitmaps);
        EXPECT_EQ(labels(root().fStringSeqs.fResources), c.stringLists);
        // The loop made this list and frees it here; the pointer is cleared so that drag does not
        // end its life pointing at freed memory.
        delete drag.fItems;
        drag.fItems = nullptr;
    }
    fTab->isReadOnly(false);

    KelDragDropData nothing;
    EXPECT_FALSE(fTab->isDragSource(nothing));
    EXPECT_FALSE(fTab->createProjectElement(KelProjectElement::getElement(list, KelAtom("String")), true))
        << "strings are added through their lists";
}

// The adapter walks the root's managers in its order and then the fonts,
// which the tree does not show; saving stores the "Resources List". An
// adapter made and let go meanwhile leaves the open project's root alone.
TEST_F(ResourcesTab, TheAdaptersWalkEndsWithTheFontsAndSavesTheResourcesList)
{
    std::vector<std::string> walked;
    KelProjInfoIterator& walk = fAdapter->getProjInfoIterator();
    // After the loop has run to its end, countItems still gives 6, so the count does not depend on
    // where the walk stands.
    for (walk.reset(); !walk.isDone(); walk.next())
        walked.push_back(label(walk.getCurrentElement()->fName));
    EXPECT_EQ(walked,
              std::vector<std::string>({ "Bitmaps", "Cursors", "Icons", "Image Lists", "String Lists", "Fonts" }));
    EXPECT_EQ(walk.countItems(), 6);
    EXPECT_FALSE(fAdapter->canDoSaveProject());
    EXPECT_EQ(fAdapter->elementName(), KelAtom("Resource Adapter"));
    {
        // The configuration makes adapters by name only to list them.
        KelRef<KelResourcesInfoAdp> listed = new KelResourcesInfoAdp;
        // An adapter that was never opened has no root to walk, hence no items. The braces release
        // it before the check that follows, which is about what its destruction leaves behind.
        EXPECT_EQ(listed->getProjInfoIterator().countItems(), 0);
    }
    EXPECT_EQ(KelProjectData::getProjectResources(), fAdapter->getResources())
        << "a listed adapter took the open project's resources away";

    KelTable saved(4);
    fAdapter->getProperties(saved, false, false);
    // Presence is tested before the entry is read, so a missing table ends in the assertion below
    // as a null pointer and is not dereferenced.
    KelTable* list = saved.entryExists(KelAtom("Resources List")) ? static_cast<KelTable*>(saved.get(KelAtom("Resources List")))
                                                                   : nullptr;
    ASSERT_NE(list, nullptr);
    KelTable* bitmaps = list->entryExists(KelAtom("Bitmap List")) ? static_cast<KelTable*>(list->get(KelAtom("Bitmap List")))
                                                                  : nullptr;
    ASSERT_NE(bitmaps, nullptr);
    EXPECT_TRUE(bitmaps->entryExists(KelAtom("logo")));
}

} // namespace

// The tab's page is a tree of its rows: the root row, the managers under
// it.
TEST_F(ResourcesTab, ThePageShowsTheRowsInATree)
{
    // Windows are reset at both ends, and the inner braces let go of the dialog before the second
    // reset.
    twResetWindows();
    {
        KelDialogArg arg(KelAtom("New Project View"));
        KelRef<KelDialog> dialog(fTab->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "every control of the page is found";
        auto* tree = boundView<KelTreeCtrl>(shell, "fProjViewRoot");
        ASSERT_NE(tree, nullptr);
        HWND window = tree->GetSafeHwnd();
        ASSERT_TRUE(window);
        // The tree is read through window messages on its handle, so the test sees what the
        // control really holds. For TVM_GETNEXTITEM the relation is the first argument and the
        // starting item the second; the root needs no starting item, hence the null.
        auto next = [&](HTREEITEM item, UINT code) {
            return reinterpret_cast<HTREEITEM>(SendMessage(window, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
        };
        auto text = [&](HTREEITEM item) {
            char buffer[TW_TREEVIEW_LABEL_MAX] {};
            TVITEM record {};
            record.mask = TVIF_TEXT | TVIF_HANDLE;
            // The buffer is zeroed, so an item whose text is not delivered reads as empty. Its
            // size in bytes serves as the character count because it is an array of char.
            record.hItem = item;
            record.pszText = buffer;
            record.cchTextMax = sizeof buffer;
            SendMessage(window, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
            return std::string(buffer);
        };
        const HTREEITEM root = next(nullptr, TVGN_ROOT);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(text(root), label(fTab->fProjViewRoot->fName));
        EXPECT_EQ(next(root, TVGN_NEXT), nullptr) << "one root, the root row";
        // The root is expanded before its children are walked, so that rows added on expansion are
        // there to be read.
        SendMessage(window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        std::vector<std::string> shown;
        for (HTREEITEM item = next(root, TVGN_CHILD); item; item = next(item, TVGN_NEXT))
            shown.push_back(text(item));
        // The control's items were collected first; rows then recomputes the children, and the two
        // must agree in names and in order.
        EXPECT_EQ(shown, rows(*fTab->fProjViewRoot));
        dialogscript::close(*dialog, kelCloseCancel);
    }
    twResetWindows();
}
