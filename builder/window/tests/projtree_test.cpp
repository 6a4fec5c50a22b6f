// A tab's rows following the project: rows computed once and only when
// opened, relabelled, dropped, rebuilt with their selection, added to the
// root in either arrangement, rebuilt for a list row without expanding or
// selecting; the adapter's flags after a list row's forwarding however it
// ends; no row left listening to an element once the project closes; the
// adapter's tool strip following the open project.
#include "window/projview.hpp"

#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "window/tests/tabfixture.hpp"

#include <client.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using tabtest::joined;
using tabtest::label;
using tabtest::log;
using tabtest::TabTest;

class RowTree : public TabTest {
public:
    RowTree()
    {
        fOrder = addClass("Order", { "qty", "price" });
        fCustomer = addClass("Customer", { "name" });
        fTab = openTab("TypesView");
        fRoot = fTab->fProjViewRoot;
        open(*fRoot);
    }
    KelProjViewEl& orderRow() { return *rowOf(*fRoot, fOrder); }

    KelClassEl* fOrder { nullptr };
    KelClassEl* fCustomer { nullptr };
    KelRef<tabtest::RowTab> fTab;
    KelProjViewEl* fRoot { nullptr };
};

// Each case starts from the root opened (the two classes shown, neither
// opened) and says what the rows show afterwards and which expansions ran.
struct RowCase {
    const char* name;
    std::function<void(RowTree&)> change;
    const char* rootShows;
    const char* orderShows;
    const char* expansions;
};

// A fresh project and tab for each case of a table.
class RowHarness : public RowTree {
public:
    void TestBody() override { }
    void run(const RowCase& c)
    {
        log().clear();
        c.change(*this);
        EXPECT_EQ(children(*fRoot), c.rootShows) << c.name;
        KelProjViewEl* order = rowOf(*fRoot, fOrder);
        EXPECT_EQ(order ? children(*order) : std::string("-"), c.orderShows) << c.name;
        EXPECT_EQ(joined(log()), c.expansions) << c.name;
    }
};

TEST(RowsFollowElements, AsATableOfChanges)
{
    const RowCase cases[] = {
        { "a row opened twice computes once",
          [](RowTree& t) {
              RowTree::open(t.orderRow());
              RowTree::open(t.orderRow());
          },
          "Order Customer", "int qty int price", "expand Order" },
        { "a row never opened is not rebuilt when its element changes",
          [](RowTree& t) { t.fOrder->addElement(t.fOrder->fFields, new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("tax"), t.fOrder, false), -1); },
          "Order Customer", "", "" },
        { "an opened row is rebuilt once when its element gets a child",
          [](RowTree& t) {
              RowTree::open(t.orderRow());
              t.fOrder->addElement(t.fOrder->fFields, new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("tax"), t.fOrder, false), -1);
          },
          "Order Customer", "int qty int price int tax", "expand Order expand Order" },
        { "a rename relabels the row",
          [](RowTree& t) { t.fOrder->fName = KelString("Sale"); },
          "Sale Customer", "", "" },
        { "a removal drops only that row",
          [](RowTree& t) {
              RowTree::open(t.orderRow());
              t.fOrder->removeElement(t.fOrder->fFields, static_cast<KelProjectElement*>(t.fOrder->fFields[0]), true);
          },
          "Order Customer", "int price", "expand Order" },
        { "a removed element that has no row changes nothing",
          [](RowTree& t) {
              t.fOrder->removeElement(t.fOrder->fFields, static_cast<KelProjectElement*>(t.fOrder->fFields[0]), true);
          },
          "Order Customer", "", "" },
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        RowHarness fresh;
        fresh.run(c);
    }
}

// A replaced element rebuilds the children; the selected child stays
// selected while its index is still inside them, else nothing is.
TEST_F(RowTree, AReplacedElementKeepsAnInRangeSelectionAndDropsOnePastTheEnd)
{
    open(orderRow());
    addField(*fOrder, "tax");
    KelProjViewEl& order = orderRow();
    order.childrenChanged(fOrder, fOrder->fFields, KelProjElClient::kelChildChanged);
    ASSERT_EQ(children(order), "int qty int price int tax");

    order.fChildren.singleSelectAt(1);
    fOrder->setElement(fOrder->fFields, fOrder->fFields[1]);
    EXPECT_EQ(children(order), "int qty int price int tax");
    EXPECT_TRUE(order.fChildren.isSelected(1));

    order.fChildren.singleSelectAt(2);
    fOrder->fFields.removeAt(2);
    fOrder->setElement(fOrder->fFields, fOrder->fFields[1]);
    EXPECT_EQ(children(order), "int qty int price");
    for (long i = 0; i < order.fChildren.length(); ++i)
        EXPECT_FALSE(order.fChildren.isSelected(i)) << i;
}

// A class added to the project's types gets a row at the root and is
// selected in the alphabetical arrangement; the hierarchy arrangement adds
// no row there, and the root is expanded in both.
TEST(RowTreeArrangements, ANewClassGetsARootRowOnlyInTheAlphabeticalArrangement)
{
    struct Case {
        KelTypeFilter filter;
        const char* rootShows;
        bool lastSelected;
    };
    for (const Case& c : { Case { fAlphabetical, "Order Customer Line", true },
                           Case { fHierarchy, "Order Customer", false } }) {
        RowHarness t;
        t.fTab->fTreeAdapter->fFilterType = c.filter;
        t.fRoot->fChildren.expand(false);
        auto* line = new KelClassEl(KelAtom("Line"), false);
        t.fTab->addElement(*KelProjectData::getProjectTypes(), line, -1);
        EXPECT_EQ(RowTree::children(*t.fRoot), c.rootShows) << c.filter;
        EXPECT_EQ(t.fRoot->fChildren.isSelected(2), c.lastSelected) << c.filter;
        EXPECT_TRUE(t.fRoot->fChildren.isExpanded()) << c.filter;
    }
}

// A list row that watches another element has its parent row rebuilt when
// that element's children change, without expanding or selecting, and the
// adapter's two flags are what they were afterwards, also when the rebuild
// throws.
TEST_F(RowTree, AListRowRebuildsItsParentWithoutExpandingOrSelecting)
{
    open(orderRow());
    KelProjViewEl& order = orderRow();
    auto* watcher = new KelProjElList(&order);
    order.setAltProjViewEl(watcher);
    watcher->addProjectElement(fCustomer);
    log().clear();

    fCustomer->addElement(fCustomer->fFields, new KelFieldEl(KelAtom("KelString"), KelAtom("mail"), fCustomer, false), -1);
    EXPECT_EQ(joined(log()), "expand Order");
    EXPECT_FALSE(order.fChildren.isExpanded());
    for (long i = 0; i < order.fChildren.length(); ++i)
        EXPECT_FALSE(order.fChildren.isSelected(i)) << i;
    EXPECT_TRUE(KelProjViewTreeAdp::fExpandAddedElements);
    EXPECT_TRUE(KelProjViewTreeAdp::fSelectAddedElements);

    KelClassEl* thrower = addClass("Thrower");
    fTab->fTreeAdapter->pingProjViewEl(fRoot);
    KelProjViewEl& throwing = *rowOf(*fRoot, thrower);
    throwing.childrenComputed(true);
    auto* throwingWatcher = new KelProjElList(&throwing);
    throwing.setAltProjViewEl(throwingWatcher);
    throwingWatcher->addProjectElement(fCustomer);
    KelProjViewTreeAdp::fSelectAddedElements = false;
    EXPECT_THROW(fCustomer->addElement(fCustomer->fFields,
                                       new KelFieldEl(KelAtom("KelString"), KelAtom("fax"), fCustomer, false), -1),
                 KelString);
    EXPECT_TRUE(KelProjViewTreeAdp::fExpandAddedElements);
    EXPECT_FALSE(KelProjViewTreeAdp::fSelectAddedElements);
    throwing.removeAltProjViewEl();
}

// Closing the project lets go of every row, and each row unregisters from
// its element: no element keeps a client.
TEST_F(RowTree, NoRowStaysAClientOnceTheProjectCloses)
{
    open(orderRow());
    open(*rowOf(*fRoot, fCustomer));
    auto* watcher = new KelProjElList(&orderRow());
    orderRow().setAltProjViewEl(watcher);
    watcher->addProjectElement(fCustomer);
    ASSERT_GT(fOrder->getClientList()->getLength(), 0);

    fTab->closeProject();
    EXPECT_EQ(fTab->getClientList()->getLength(), 0);
    for (KelClassEl* cls : { fOrder, fCustomer }) {
        EXPECT_EQ(cls->getClientList()->getLength(), 0) << label(cls->fName);
        for (long i = 0; i < cls->fFields.length(); ++i)
            EXPECT_EQ(cls->fFields[i]->getClientList()->getLength(), 0) << label(cls->fFields[i]->fName);
    }
}

// The project's closing closes every tab it shows, opened rows and list
// rows included: no row of any tab stays a client of an element.
TEST_F(RowTree, ClosingTheProjectClosesEveryTabAndLeavesNoClient)
{
    open(orderRow());
    KelRef<tabtest::RowTab> other = openTab("FileView");
    open(*other->fProjViewRoot);
    open(*rowOf(*other->fProjViewRoot, fCustomer));
    auto* watcher = new KelProjElList(&orderRow());
    orderRow().setAltProjViewEl(watcher);
    watcher->addProjectElement(fCustomer);
    ASSERT_GT(fCustomer->getClientList()->getLength(), 1);
    const KelRef<KelClassEl> kept[] = { fOrder, fCustomer };

    project().closeProject();
    for (tabtest::RowTab* tab : { static_cast<tabtest::RowTab*>(fTab), static_cast<tabtest::RowTab*>(other) }) {
        EXPECT_FALSE(tab->projectIsOpen());
        EXPECT_TRUE(tab->fProjViewRoot.isNull());
        EXPECT_EQ(tab->getClientList()->getLength(), 0);
    }
    for (KelClassEl* cls : kept) {
        EXPECT_EQ(cls->getClientList()->getLength(), 0) << label(cls->fName);
        for (long i = 0; i < cls->fFields.length(); ++i)
            EXPECT_EQ(cls->fFields[i]->getClientList()->getLength(), 0) << label(cls->fFields[i]->fName);
    }
}

// A tab that outlives the project it showed lets go of it as the project
// goes, and the project drops its tabs.
TEST(ProjectTabs, ATabHeldElsewhereForgetsTheProjectThatGoes)
{
    KelRef<tabtest::RowTab> tab = new tabtest::RowTab;
    {
        projtesting::FrameScope scope;
        tab->setProject(&scope.project());
        tab->openProject();
        scope.project().fProjectViewList.add(tab);
        scope.project().fCurrentProjectView = static_cast<tabtest::RowTab*>(tab);
    }
    EXPECT_TRUE(tab->fProject.isNull());
    EXPECT_FALSE(tab->projectIsOpen());
}

// The tab brought to front is told, and selects again what it had.
TEST_F(RowTree, TheFrontTabIsToldItWasSelected)
{
    KelRef<tabtest::RowTab> other = openTab("FileView");
    project().fSelectManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    other->setSelectedSet(fOrder);
    EXPECT_FALSE(other->hasBeenSelected());
    project().currentProjectViewChanged();
    EXPECT_TRUE(other->hasBeenSelected());
    EXPECT_FALSE(fTab->hasBeenSelected());
    EXPECT_EQ(project().fSelectManager->getSelect(), fOrder);
}

// An element class outside the dispatch yields a leaf; a drag onto a row
// is refused unless its first item is an object.
TEST_F(RowTree, PlainElementsAreLeavesAndDragsNeedAnObject)
{
    KelRef<KelProjectElement> plain = new KelProjectElement;
    KelProjViewEl* row = fTab->fTreeAdapter->addChild(fRoot, plain, false, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowOf(*fRoot, plain), fRoot->childAt(0));
    open(*row);
    EXPECT_EQ(row->fChildren.length(), 0);
    EXPECT_TRUE(row->childrenComputed());

    KelDragDropData data;
    EXPECT_FALSE(row->validateDrag(data));
    KelDragDropList items;
    data.fItems = &items;
    EXPECT_FALSE(row->validateDrag(data));
    items.addItem(KelData(7L), 0, nullptr, nullptr);
    EXPECT_FALSE(row->validateDrag(data));
    EXPECT_FALSE(row->mightAcceptDrop(data));
    items.removeAllItems();
    items.addItem(KelData(static_cast<const KelProbeObject*>(fOrder)), 0, nullptr, nullptr);
    EXPECT_TRUE(row->validateDrag(data));
    data.fItems = nullptr;
}

} // namespace

namespace {

// The adapter's tool strip, opened on its own.
struct AdapterStrip {
    explicit AdapterStrip(KelProjViewTreeAdp& adapter)
    {
        KelDialogArg arg(KelAtom("Tree Adapter View"));
        fDialog = adapter.createDialog(arg);
        fShell = kelShellOfDialog(fDialog);
    }
    ~AdapterStrip()
    {
        if (fDialog)
            dialogscript::close(*fDialog, kelCloseCancel);
    }
    KelRef<KelDialog> fDialog;
    KelShell* fShell { nullptr };
};

} // namespace

// The strip's filters rest while no project is open; the checked-out
// toggle is always offered; the filter function rests while the tree
// shows the hierarchy.
TEST(TreeAdapterStrip, ItsFiltersFollowTheOpenProject)
{
    twResetWindows();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelProjViewTreeAdp> adapter = new KelProjViewTreeAdp;
        AdapterStrip strip(*adapter);
        ASSERT_NE(strip.fShell, nullptr);
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "every control of the strip is found";
        KelView* arrangement = boundView(strip.fShell, "fFilterType");
        KelView* superclass = boundView(strip.fShell, "fShowSuperclass");
        KelView* editable = boundView(strip.fShell, "fEditable");
        ASSERT_TRUE(arrangement && superclass && editable);
        for (bool open : { false, true, false }) {
            SCOPED_TRACE(open ? "a project open" : "no project");
            adapter->fEnable = open;
            EXPECT_EQ(arrangement->viewIsEnabled(), open);
            EXPECT_EQ(superclass->viewIsEnabled(), open);
            EXPECT_TRUE(editable->viewIsEnabled());
        }
    }
    twResetWindows();
}
