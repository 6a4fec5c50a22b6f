// A tab's selection: a row picked in the tree reaching the selection
// manager with or without the parent row's children as its context; each
// tab selecting again what it had when it comes to front; the arrangement
// number outside its range showing nothing; a removed element, or the
// class that owns it, forgotten whatever their classes; the recorded rows
// forgotten when a rebuild drops them.
#include "window/projview.hpp"

#include "connections/conectel.hpp"
#include "project/selectmgr.hpp"
#include "window/tests/tabfixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using tabtest::label;
using tabtest::TabTest;

// Counts the times the selection manager reads the tree's path, which it
// does only for a selection that comes with a context.
class CountingPath : public KelPathContext {
public:
    void getPath(KelObjectDataArray&) override { ++fReads; }
    int fReads { 0 };
};

class TabSelection : public TabTest {
public:
    TabSelection()
    {
        fOrder = addClass("Order", { "qty" });
        fCustomer = addClass("Customer");
        addField(*fOrder, "customer", "Customer");
        KelFieldEl* lines = addField(*fOrder, "lines", "KelNum<int>");
        lines->fieldIsArray(true);
        fTab = openTab("TypesView");
        open(*fTab->fProjViewRoot);
        fOrderRow = rowOf(*fTab->fProjViewRoot, fOrder);
        open(*fOrderRow);
        KelPathContext::fCurrentPath = &fPath;
    }
    KelProjElSelectMgr& manager() { return *project().fSelectManager; }

    CountingPath fPath;
    KelClassEl* fOrder { nullptr };
    KelClassEl* fCustomer { nullptr };
    KelRef<tabtest::RowTab> fTab;
    KelProjViewEl* fOrderRow { nullptr };
};

// The tree reports the picked row with its parent row; the tab records
// both and the manager selects the element, with the parent row's children
// as context under a class, or a field of a class type or an array, and
// with none under a field of a primitive type.
TEST_F(TabSelection, APickedRowReachesTheManagerWithItsParentsChildrenAsContext)
{
    auto* qty = static_cast<KelProjectElement*>(fOrder->fFields[0]);
    struct Case {
        const char* name;
        const char* parentField;
        bool withContext;
    };
    for (const Case& c : { Case { "under a class", nullptr, true },
                           Case { "under a field of a class type", "customer", true },
                           Case { "under an array field", "lines", true },
                           Case { "under a primitive field", "qty", false } }) {
        KelProjViewEl* parent = fOrderRow;
        if (c.parentField)
            parent = rowOf(*fOrderRow, fOrder->getField(KelAtom(c.parentField)));
        ASSERT_NE(parent, nullptr) << c.name;
        KelProjViewEl* picked = fTab->fTreeAdapter->addChild(parent, qty, true, -1);
        fPath.fReads = 0;
        fTab->fProjViewRoot->nodeSelected(picked, parent, 0);
        EXPECT_EQ(manager().getSelect(), qty) << c.name;
        EXPECT_EQ(fPath.fReads, c.withContext ? 1 : 0) << c.name;
        EXPECT_EQ(fTab->getSelectedRow(), picked) << c.name;
        EXPECT_EQ(fTab->getParentRow(), parent) << c.name;
        EXPECT_EQ(fTab->getSelectedElement(), qty) << c.name << ": the front tab is told what is selected";
    }
}

// A rebuild drops the rows the tab recorded: it keeps none of them, and a
// later selection of the classic tree reads no row that has gone.
TEST_F(TabSelection, RecordedRowsDoNotOutliveARebuild)
{
    KelProjViewEl* picked = fOrderRow->childAt(0);
    fTab->fProjViewRoot->nodeSelected(picked, fOrderRow, 0);
    ASSERT_EQ(fTab->getSelectedRow(), picked);
    fTab->fTreeAdapter->pingProjViewEl(fTab->fProjViewRoot);
    EXPECT_EQ(fTab->getSelectedRow(), nullptr);
    EXPECT_EQ(fTab->getParentRow(), nullptr);
    fPath.fReads = 0;
    fTab->setCurrentSelect(fOrder->fFields[0], fOrder, 0);
    EXPECT_EQ(fPath.fReads, 0) << "no parent row is recorded, so there is no context";
}

// Each tab selects again, when it comes to front, what was selected while
// it was in front; a tab that never had a selection selects nothing and
// counts as selected all the same.
TEST_F(TabSelection, EachTabRestoresItsOwnSelection)
{
    KelRef<tabtest::RowTab> styles = openTab("StylesView");
    EXPECT_FALSE(styles->hasBeenSelected());
    styles->projectViewSelected();
    EXPECT_EQ(manager().getSelect(), nullptr);
    EXPECT_TRUE(styles->hasBeenSelected());

    auto* qty = static_cast<KelProjectElement*>(fOrder->fFields[0]);
    project().fCurrentProjectView = static_cast<tabtest::RowTab*>(fTab);
    manager().setSelect(fOrder, nullptr);
    project().fCurrentProjectView = static_cast<tabtest::RowTab*>(styles);
    manager().setSelect(qty, nullptr);

    project().fCurrentProjectView = static_cast<tabtest::RowTab*>(fTab);
    fTab->projectViewSelected();
    EXPECT_EQ(manager().getSelect(), fOrder);
    project().fCurrentProjectView = static_cast<tabtest::RowTab*>(styles);
    styles->projectViewSelected();
    EXPECT_EQ(manager().getSelect(), qty);
}

// Closing the project clears the tab: roots, rows, its selection and the
// manager's; a tab without an adapter has none to touch.
TEST_F(TabSelection, ClosingClearsRootsAndSelection)
{
    manager().setSelect(fOrder, nullptr);
    fTab->closeProject();
    EXPECT_EQ(manager().getSelect(), nullptr);
    EXPECT_EQ(static_cast<KelObject*>(fTab->fRoot), nullptr);
    EXPECT_EQ(static_cast<KelProjViewEl*>(fTab->fProjViewRoot), nullptr);
    EXPECT_EQ(fTab->getSelectedElement(), nullptr);
    EXPECT_FALSE(fTab->fTreeAdapter->fEnable);
    EXPECT_FALSE(fTab->projectIsOpen());

    KelRef<KelProjectView> plain = openTab<KelProjectView>("FilesView");
    plain->fRoot = plain;
    manager().setSelect(fOrder, nullptr);
    plain->closeProject();
    EXPECT_EQ(static_cast<KelObject*>(plain->fRoot), nullptr);
    EXPECT_EQ(plain->getSelectedElement(), nullptr);
}

// The arrangement number picks the view; outside 0..2 the tree is empty.
TEST(ProjectViewArrangement, ANumberOutsideTheArrangementsShowsNothing)
{
    class Arranged : public KelProjectView {
    public:
        KelObjectDataArray* getAlphabeticalView() override { return &fAlphabetical; }
        KelObjectDataArray* getHierarchyView() override { return &fHierarchy; }
        KelObjectDataArray* getCustomView() override { return &fCustom; }
        KelObjectDataArray fAlphabetical, fHierarchy, fCustom;
    };
    KelRef<Arranged> tab = new Arranged;
    const struct {
        int viewType;
        KelObjectDataArray* shown;
    } cases[] = { { 0, &tab->fAlphabetical }, { 1, &tab->fHierarchy }, { 2, &tab->fCustom },
                  { 3, nullptr },          { -1, nullptr },          { 32767, nullptr } };
    for (const auto& c : cases) {
        tab->fViewType = c.viewType;
        EXPECT_EQ(tab->getView(), c.shown) << c.viewType;
    }
}

// A tab publishes the image of its root row as a field of its own, which
// names the element's fType: what a view writes by name is what the rows
// and the element's code read.
TEST(ProjectViewTable, TheTabsFTypeIsTheElementsOwnImage)
{
    KelRef<KelProjectView> tab = dynamic_cast<KelProjectView*>(
        KelProbeObject::createFromName(KelAtom("KelProjectView"), nullptr));
    ASSERT_TRUE(tab);
    KelMetaObject* meta = tab->kelGetMetaObject();
    const long index = meta->getFieldIndex(KelAtom("fType"));
    EXPECT_GE(index, KelMetaObject::getMetaObject(KelAtom("KelAdapter"), false)->getFieldCount())
        << "found among the tab's own fields";
    KelProjectElement& element = *tab;
    EXPECT_EQ(tab->getMemberFromIndex(index), &element.fType);
    EXPECT_EQ(static_cast<int>(element.fType), 61);
    EXPECT_EQ(static_cast<long>(meta->getFieldPropertyByIndex(index, KelAtom("Max Value"), KelData())), 32767L);
}

// A tab forgets its selected element when that element goes, or the class
// that owns it, whatever the member's class; another class going changes
// nothing. The project tells every tab.
TEST_F(TabSelection, ARemovedElementOrItsOwningClassIsForgotten)
{
    KelRef<KelObjectConnection> edit = new KelObjectConnection(KelAtom("Edit"), fOrder);
    fOrder->fConnections.add(edit);
    auto* qty = static_cast<KelProjectElement*>(fOrder->fFields[0]);
    struct Case {
        const char* name;
        KelProjectElement* selected;
        KelProjectElement* removed;
        bool forgotten;
    };
    for (const Case& c : { Case { "the element itself", qty, qty, true },
                           Case { "the class of a field", qty, fOrder, true },
                           Case { "the class of a connection", edit, fOrder, true },
                           Case { "the class itself", fOrder, fOrder, true },
                           Case { "another class", qty, fCustomer, false } }) {
        fTab->setSelectedSet(c.selected);
        project().elementRemoved(c.removed);
        EXPECT_EQ(fTab->getSelectedElement(), c.forgotten ? nullptr : c.selected) << c.name;
    }
}

} // namespace

namespace {

// The first tab makes the five factory lists and the project points at
// them; the builder's frame lets them go when it ends.
TEST(ProjectViewFactories, MadeWithTheFirstTabAndLetGoWithTheFrame)
{
    {
        projtesting::FrameScope scope;
        KelRef<KelProjectView> tab = new KelProjectView;
        ASSERT_TRUE(KelProjectView::fProjElFactory);
        EXPECT_EQ(KelProject::fFactoryLists.fProjElFactory,
                  static_cast<KelArray<KelProjectElement>*>(KelProjectView::fProjElFactory));
        EXPECT_EQ(KelProject::fFactoryLists.fCandidates,
                  static_cast<KelArray<KelProjectElement>*>(KelProjectView::fCandidates));
        KelArray<KelProjectElement>* first = KelProjectView::fProjects;
        KelRef<KelProjectView> second = new KelProjectView;
        EXPECT_EQ(static_cast<KelArray<KelProjectElement>*>(KelProjectView::fProjects), first);
        KelProjectView::fProjects->add(new KelProjectElement);
    }
    EXPECT_FALSE(KelProjectView::fProjElFactory);
    EXPECT_FALSE(KelProjectView::fProjects);
    EXPECT_EQ(KelProject::fFactoryLists.fProjects, nullptr);
}

} // namespace

namespace {

// The class table carries the conditions under which an editor hides the
// factory panes and disables their toggles and the adapter's strip.
TEST(ProjectViewTable, TheMembersCarryTheirConditions)
{
    struct Case {
        const char* className;
        const char* member;
        const char* key;
        const char* expression;
    };
    const Case cases[] = {
        { "KelProjectView", "fProjElFactory", "Hide When", "fShowPrimitives == false" },
        { "KelProjectView", "fFactoryType", "Hide When", "fProject.fProjectViewType > 1" },
        { "KelProjectView", "fProjects", "Hide When", "fShowProject == false" },
        { "KelProjectView", "fRuntimes", "Hide When", "fShowRuntime == false" },
        { "KelProjectView", "fExtensions", "Hide When", "fShowExtensions  == false" },
        { "KelProjectView", "fCandidates", "Hide When", "fShowCandidates == false" },
        { "KelProjectView", "fShowExtensions", "Disable When", "fExtensions.length() == 0" },
        { "KelProjectView", "fShowCandidates", "Disable When", "fCandidates.length() == 0" },
        { "KelProjectView", "fTreeAdapter", "Disable When", "!fTreeAdapter->fEnable" },
        { "KelProjViewTreeAdp", "filterChanged", "Disable When", "fFilterType == 1" },
    };
    for (const Case& c : cases) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), false);
        ASSERT_NE(meta, nullptr) << c.className;
        KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
        const long index = meta->getIndexFromMemberName(KelAtom(c.member), kind);
        ASSERT_GE(index, 0) << c.member;
        KelTable* properties = kind == KelMetaObject::kelMetaField ? meta->getFieldPropertyList(index)
                                                                   : meta->getFunctionPropertyList(index);
        ASSERT_NE(properties, nullptr) << c.member;
        ASSERT_TRUE(properties->entryExists(KelAtom(c.key))) << c.member;
        // A condition is stored as its text or as the mapper that holds it.
        KelData stored = properties->get(KelAtom(c.key));
        if (stored.getType() == kelTableType) {
            KelData children = static_cast<KelTable*>(stored)->get(KelAtom("KelMapChildren"));
            ASSERT_EQ(children.getType(), kelSeqType) << c.member;
            KelData first = static_cast<KelTypedSeq*>(children)->get(0);
            ASSERT_EQ(first.getType(), kelTableType) << c.member;
            stored = static_cast<KelTable*>(first)->get(KelAtom("Infix Expression"));
        }
        KelString expression;
        expression += stored;
        EXPECT_EQ(label(expression), c.expression) << c.member;
    }
}

} // namespace
