// The selection manager: element selections against the sheet's title and
// table, the tools and the frame's flags; a project tree's path against the
// class list, the object path and the add context; edits through the sheet
// (accepted, refused, colours); two views of a laid-out dialog against the
// combined table and edits that reach both; a selected view that goes.
#include "project/selectmgr.hpp"

#include "design/tests/designfixture.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/mapping.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "connections/dialogel.hpp"

#include <colorobj.hpp>
#include <framewk.hpp>
#include <shell.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using projtesting::FrameScope;

// An element of the sheet: "Name" and one "Total"; a "Total" edit is
// refused while fRefuse is set. It records what the colour list held when
// a colour reached it.
template <class Base>
class Sheet : public Base {
public:
    KelTable& getProperties(bool) override
    {
        auto* table = new KelTable(4, false, false);
        table->set(KelAtom("Total"), KelData(fTotal));
        table->set(KelAtom("Name"), KelData(KelString(static_cast<const char*>(this->elementName()))));
        return *table;
    }
    using Base::getProperties;
    using Base::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override
    {
        if (value.getType() == kelColorType) {
            KelProject* project = KelProjectData::getProject();
            fColoursSavedFirst = project && project->fCustomColorList.getLength() == 1;
            return true;
        }
        if (key == KelAtom("Name")) {
            this->elementName(KelAtom(static_cast<const char*>(static_cast<KelString>(value))));
            return true;
        }
        if (fRefuse)
            return false;
        fTotal = static_cast<long>(value);
        return true;
    }
    bool canDelete(bool) override { return fDeletable; }
    void selected() override { ++fSelected; }

    long fTotal { 1 };
    bool fRefuse { false };
    bool fDeletable { true };
    bool fColoursSavedFirst { false };
    int fSelected { 0 };
};

// A property adapter that refuses every change of one key.
class Veto : public KelPropertyAdp {
public:
    using KelPropertyAdp::propertyChanged;
    bool propertyChanged(KelProjectElement&, const KelAtom& key, KelData&) override { return key != fKey; }
    KelAtom fKey;
};

template <class Element>
KelRef<Element> make(const char* name)
{
    KelRef<Element> element = new Element;
    if (name)
        element->elementName(KelAtom(name));
    return element;
}

class SelectManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelProjElSelectMgr::fChangePropertySheet = true;
        fSheet = new KelShell;
        fScope.fFrame.fPropertySheetShell = fSheet;
        fManager = KelProjectData::getSelectManager();
        ASSERT_NE(fManager, nullptr);
    }
    void TearDown() override
    {
        KelProjElSelectMgr::fChangePropertySheet = true;
        KelPathContext::fCurrentPath = nullptr;
        fManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    }
    std::string title() { return static_cast<const char*>(fSheet->getTitle()); }
    std::string shown(const char* key)
    {
        KelTable* table = fManager->getTable();
        if (!table || !table->entryExists(KelAtom(key)))
            return "-";
        KelString text;
        text += table->get(KelAtom(key));
        return static_cast<const char*>(text);
    }

    FrameScope fScope;
    KelRef<KelShell> fSheet;
    KelProjElSelectMgr* fManager { nullptr };
};

TEST_F(SelectManager, ElementSelectionsTitleTheSheetAndMoveTheTools)
{
    KelBuilderFramework& frame = fScope.fFrame;
    auto order = make<Sheet<KelClassEl>>("Order");
    auto total = make<Sheet<KelFieldEl>>("total");
    total->setParent(order);
    auto nameless = make<Sheet<KelProjectElement>>(nullptr);
    nameless->fDeletable = false;
    // A dialog is titled without its prefix.
    auto dialog = make<Sheet<KelDialogEl>>("MFC OrderDialog");
    // A class compiled into a library is shown but not edited.
    KelRef<KelClassEl> library = KelClassEl::getClassEl(KelAtom("BldSampleRoot"));
    ASSERT_TRUE(library);
    auto count = make<Sheet<KelFieldEl>>("count");
    count->setParent(library);

    struct Case {
        KelProjectElement* element;
        const char* title;
        bool classSelected;
        bool deleteEnabled;
        bool inspectEnabled;
        bool readOnly;
        const char* classList;
    };
    const Case cases[] = {
        { order, "Properties - Order", true, true, false, false, "Order" },
        { total, "Properties - Order::total", false, true, false, false, "Order" },
        { nameless, "Properties", false, false, false, false, "" },
        { dialog, "Properties - OrderDialog", false, true, true, false, "" },
        { library, "Properties - BldSampleRoot", true, library->canDelete(true), false, true, "BldSampleRoot" },
        // A member of a library class: the class's meta-object is no
        // project's.
        { count, "Properties - BldSampleRoot::count", false, true, false, true, "BldSampleRoot" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fManager->setSelect(c.element, nullptr);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(fManager->getSelect(), c.element);
        EXPECT_EQ(fManager->selectionType(), KelProjElSelectMgr::kelProjElSelected);
        EXPECT_EQ(static_cast<bool>(frame.fClassSelected), c.classSelected);
        // Only a view connection is a view.
        EXPECT_EQ(static_cast<bool>(frame.fViewSelected), c.element == static_cast<KelProjectElement*>(dialog));
        EXPECT_EQ(static_cast<bool>(frame.fDeleteTool.fEnabled), c.deleteEnabled);
        EXPECT_EQ(static_cast<bool>(frame.fInspectTool.fEnabled), c.inspectEnabled);
        EXPECT_EQ(fManager->isReadOnly(), c.readOnly);
        std::string classes;
        for (long i = 0; i < fManager->getClassList()->getLength(); ++i)
            classes += static_cast<const char*>(static_cast<KelAtom>(fManager->getClassList()->get(i)));
        EXPECT_EQ(classes, c.classList);
        if (c.element != static_cast<KelProjectElement*>(library)) {
            EXPECT_EQ(shown("Name"), c.element->elementName() == KEL_NIL_ATOM
                                         ? std::string()
                                         : std::string(static_cast<const char*>(c.element->elementName())));
        }
    }
    EXPECT_EQ(order->fSelected, 1);

    // Without the sheet the tools still follow, the table and title stay.
    KelTable* table = fManager->getTable();
    KelProjElSelectMgr::fChangePropertySheet = false;
    fManager->setSelect(nameless, nullptr);
    EXPECT_FALSE(static_cast<bool>(frame.fDeleteTool.fEnabled));
    EXPECT_FALSE(static_cast<bool>(frame.fClassSelected));
    EXPECT_EQ(fManager->getTable(), table);
    EXPECT_EQ(title(), "Properties - BldSampleRoot::count");

    KelProjElSelectMgr::fChangePropertySheet = true;
    fManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    EXPECT_EQ(fManager->selectionType(), KelProjElSelectMgr::kelNothingSelected);
    EXPECT_EQ(fManager->getTable(), nullptr);
    EXPECT_EQ(title(), "Properties");
    EXPECT_FALSE(static_cast<bool>(frame.fInspectTool.fEnabled));
}

// A mapper is selected and edited as an element is, under the plain title;
// its own answer enables the delete tool, never the inspect tool.
TEST_F(SelectManager, AMapperIsEditedAsAnElementUnderThePlainTitle)
{
    KelBuilderFramework& frame = fScope.fFrame;
    auto mapper = make<Sheet<KelMapperEl>>(nullptr);
    for (bool deletable : { true, false }) {
        SCOPED_TRACE(deletable);
        mapper->fDeletable = deletable;
        frame.fInspectTool.fEnabled = true;
        fManager->setSelect(static_cast<KelMapperEl*>(mapper));
        EXPECT_EQ(fManager->selectionType(), KelProjElSelectMgr::kelMapperSelected);
        EXPECT_TRUE(fManager->selectionIsProjectEl());
        EXPECT_EQ(fManager->getSelect(), mapper);
        EXPECT_EQ(title(), "Properties");
        // The mapper names itself by its sides and transformer.
        EXPECT_EQ(shown("Name"), static_cast<const char*>(mapper->elementName()));
        EXPECT_EQ(static_cast<bool>(frame.fDeleteTool.fEnabled), deletable);
        EXPECT_FALSE(static_cast<bool>(frame.fInspectTool.fEnabled));
    }
    EXPECT_EQ(mapper->fSelected, 2);

    KelData five(5L);
    EXPECT_TRUE(fManager->propertyChanged(KelAtom("Total"), five));
    EXPECT_EQ(mapper->fTotal, 5);
    EXPECT_EQ(shown("Total"), "5");

    fManager->setSelect(static_cast<KelMapperEl*>(nullptr));
    EXPECT_EQ(fManager->selectionType(), KelProjElSelectMgr::kelNothingSelected);
    EXPECT_EQ(fManager->getSelect(), nullptr);
    EXPECT_EQ(fManager->getTable(), nullptr);
    EXPECT_FALSE(static_cast<bool>(frame.fDeleteTool.fEnabled));
}

// A manager that goes while it shows a table frees it (the sanitizer build
// reports the leak otherwise).
TEST_F(SelectManager, TheTableShownLastGoesWithTheManager)
{
    auto order = make<Sheet<KelClassEl>>("Order");
    {
        KelProjElSelectMgr own;
        own.setSelect(order, nullptr);
        ASSERT_NE(own.getTable(), nullptr);
        EXPECT_EQ(own.getSelect(), order);
    }
    // The project's manager is untouched by the one that went.
    EXPECT_EQ(fManager->getTable(), nullptr);
}

// The tree hands its nodes from the root down.
class TreePath : public KelPathContext {
public:
    void getPath(KelObjectDataArray& array) override
    {
        for (KelProjectElement* node : fNodes)
            array.addData(KelData(static_cast<const KelProbeObject*>(node)));
    }
    std::vector<KelProjectElement*> fNodes;
};

TEST_F(SelectManager, ATreePathGivesTheClassListTheObjectPathAndTheAddContext)
{
    auto root = make<Sheet<KelProjectElement>>("root");
    auto a = make<Sheet<KelClassEl>>("A");
    auto f = make<Sheet<KelFieldEl>>("f");
    f->setParent(a);
    f->fieldTypeName(KelAtom("B"));
    auto b = make<Sheet<KelClassEl>>("B");
    auto g = make<Sheet<KelFieldEl>>("g");
    g->setParent(b);
    g->fieldTypeName(KelAtom("long"));
    auto run = make<Sheet<KelFunctionEl>>("run");
    run->setParent(b);

    TreePath tree;
    KelPathContext::fCurrentPath = &tree;
    KelObjectDataArray fromTree;

    tree.fNodes = { root, a, f, b, g };
    fManager->setSelect(g, &fromTree);
    std::string classes;
    for (long i = 0; i < fManager->getClassList()->getLength(); ++i)
        classes += std::string(i ? "," : "") +
                   static_cast<const char*>(static_cast<KelAtom>(fManager->getClassList()->get(i)));
    EXPECT_EQ(classes, "A,B");
    EXPECT_EQ(std::string(static_cast<const char*>(fManager->getCurrentPath().getInfoString())), "f.g");
    EXPECT_EQ(fManager->getCurrentPath().getPathType(), KelObjectPath::kelFieldPath);
    EXPECT_EQ(KelProjectElement::fCurrentAddContextEl, static_cast<KelProjectElement*>(f));

    // A function at the end makes a function path.
    tree.fNodes = { root, a, f, b, run };
    fManager->setSelect(run, &fromTree);
    EXPECT_EQ(std::string(static_cast<const char*>(fManager->getCurrentPath().getInfoString())), "f.run");
    EXPECT_EQ(fManager->getCurrentPath().getPathType(), KelObjectPath::kelFunctionPath);

    // A path that does not start with a field makes none.
    tree.fNodes = { root, a, f };
    fManager->setSelect(f, &fromTree);
    EXPECT_EQ(fManager->getCurrentPath().getLength(), 0);
    EXPECT_EQ(KelProjectElement::fCurrentAddContextEl, nullptr);
}

TEST_F(SelectManager, EditsReachTheElementAndARefusedOneShowsTheOldValueAgain)
{
    auto order = make<Sheet<KelClassEl>>("Order");
    auto total = make<Sheet<KelFieldEl>>("total");
    total->setParent(order);
    fManager->setSelect(total, nullptr);
    KelFramework::fFileNeedsSaving = false;

    KelData seven(7L);
    EXPECT_TRUE(fManager->propertyChanged(KelAtom("Total"), seven));
    EXPECT_EQ(total->fTotal, 7);
    EXPECT_EQ(shown("Total"), "7");
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));

    // The element refuses, then an adapter refuses: the sheet shows 7.
    KelFramework::fFileNeedsSaving = false;
    total->fRefuse = true;
    KelData nine(9L);
    fManager->getTable()->set(KelAtom("Total"), nine);
    EXPECT_FALSE(fManager->propertyChanged(KelAtom("Total"), nine));
    EXPECT_EQ(shown("Total"), "7");
    total->fRefuse = false;
    KelRef<Veto> veto = new Veto;
    veto->fKey = KelAtom("Total");
    fScope.project().fPropertyAdpList.add(veto);
    EXPECT_FALSE(fManager->propertyChanged(KelAtom("Total"), nine));
    EXPECT_EQ(total->fTotal, 7);
    EXPECT_EQ(shown("Total"), "7");
    EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));

    // A rename retitles the sheet; one an adapter refuses leaves all.
    KelData renamed(KelString("sum"));
    EXPECT_TRUE(fManager->propertyChanged(KelAtom("Name"), renamed));
    EXPECT_EQ(title(), "Properties - Order::sum");
    veto->fKey = KelAtom("Name");
    KelData refused(KelString("amount"));
    EXPECT_FALSE(fManager->propertyChanged(KelAtom("Name"), refused));
    EXPECT_EQ(title(), "Properties - Order::sum");
    EXPECT_EQ(shown("Name"), "sum");

    // A colour: the custom colours are the project's before the change.
    KelColorObject::fCustomColorList.setLength(0);
    KelColorObject::fCustomColorList.pushValue(KelData(KelColor(1, 2, 3)));
    KelData colour(KelColor(4, 5, 6));
    EXPECT_TRUE(fManager->propertyChanged(KelAtom("Colour"), colour));
    EXPECT_TRUE(total->fColoursSavedFirst);
    KelColorObject::fCustomColorList.setLength(0);
}

// A dialog of two labels a and b under the top view, laid out.
class SelectViews : public designtest::DesignDialog {
protected:
    void SetUp() override
    {
        DesignDialog::SetUp();
        if (HasFatalFailure())
            return;
        fManager = KelProjectData::getSelectManager();
        fScope.fFrame.fPropertySheetShell = fSheet = new KelShell;
        openTop();
        fA = add(fTop, new designtest::Label("a"), KelRect(10, 10, 50, 30), "a");
        fB = add(fTop, new designtest::Label("b"), KelRect(60, 14, 120, 44), "b");
        rearrange();
    }
    void TearDown() override
    {
        fManager->setSelect(static_cast<KelView*>(nullptr));
        DesignDialog::TearDown();
    }
    std::string title() { return static_cast<const char*>(fSheet->getTitle()); }

    FrameScope fScope;
    KelRef<KelShell> fSheet;
    KelProjElSelectMgr* fManager { nullptr };
    designtest::Label* fA { nullptr };
    designtest::Label* fB { nullptr };
};

TEST_F(SelectViews, TwoViewsShowTheSharedKeysAndAnEditReachesBoth)
{
    select({ fA });
    ASSERT_EQ(fManager->getSelectedView(), fA);
    EXPECT_EQ(fManager->selectionType(), KelProjElSelectMgr::kelViewSelected);
    EXPECT_TRUE(static_cast<bool>(fScope.fFrame.fDeleteTool.fEnabled));
    KelTable* single = fManager->getTable();
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->entryExists(KelAtom("Caption")));
    EXPECT_NE(title(), "Multiple Select");

    fB->borderIsShowing(false);
    select({ fB });
    ASSERT_EQ(fShell->getNumSelect(), 2);
    EXPECT_EQ(title(), "Multiple Select");
    KelTable* both = fManager->getTable();
    ASSERT_NE(both, nullptr);
    EXPECT_FALSE(both->entryExists(KelAtom("Caption")));
    EXPECT_FALSE(both->entryExists(KelAtom("Tab Order")));
    KelTable& ofA = fA->getProperties(true);
    // Only keys both views have; those that differ are undetermined.
    for (KelTableIterator it(both); !it.isDone(); it.next())
        EXPECT_TRUE(ofA.entryExists(it.getCurrentAtom())) << static_cast<const char*>(it.getCurrentAtom());
    delete &ofA;
    EXPECT_TRUE(both->undetermined(KelAtom("Border")));
    EXPECT_FALSE(both->undetermined(KelAtom("Background")));

    KelData shown(true);
    both->set(KelAtom("Border"), shown);
    EXPECT_TRUE(fManager->propertyChanged(KelAtom("Border"), shown));
    EXPECT_TRUE(fA->borderIsShowing());
    EXPECT_TRUE(fB->borderIsShowing());
    EXPECT_EQ(title(), "Multiple Select");
    EXPECT_FALSE(fManager->getTable()->undetermined(KelAtom("Border")));
}

TEST_F(SelectViews, ASelectedViewThatGoesIsForgotten)
{
    select({ fB });
    ASSERT_EQ(fManager->getSelectedView(), fB);
    KelRef<KelView> hold(fB);
    fTop->deleteChild(hold);
    hold = nullptr;
    EXPECT_EQ(fManager->getSelectedView(), nullptr);
    // A geometry change or an edit reaches no freed view.
    KelContainer::fRRInfo.fResizedSignal.fireProbes();
    KelData hidden(false);
    fManager->propertyChanged(KelAtom("Border"), hidden);
    EXPECT_EQ(fManager->getSelectedView(), nullptr);
}

} // namespace

// The builder has one selection manager: the first project made while
// there is none makes it, later projects share it, and it goes with the
// project that made it, so that the next first project makes a fresh one.
TEST(SharedSelectManager, TheFirstProjectMakesItAndTakesItAlong)
{
    ASSERT_FALSE(KelProject::fSelectManager) << "a project of an earlier test kept it";
    {
        KelProject first;
        KelProjElSelectMgr* made = KelProject::fSelectManager;
        ASSERT_NE(made, nullptr);
        {
            KelProject second;
            EXPECT_EQ(static_cast<KelProjElSelectMgr*>(second.fSelectManager), made);
        }
        EXPECT_EQ(static_cast<KelProjElSelectMgr*>(KelProject::fSelectManager), made)
            << "a project that only shared it leaves it";
    }
    EXPECT_FALSE(KelProject::fSelectManager) << "it goes with the project that made it";
}
