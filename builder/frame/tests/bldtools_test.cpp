// The delete tool by what is selected: a project element that refuses or
// whose deletion is cancelled changes nothing, the selection included; one
// that goes is no longer selected; a view of the dialog being laid out
// goes as the Delete key removes it, unless its class is read-only, which
// only beeps.
#include "frame/bldtools.hpp"

#include "design/tests/designfixture.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "classes/classel.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <interact.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using projtesting::FrameScope;

// Deletes itself as told, and records that it was asked.
class Deletable : public KelProjectElement {
public:
    bool canDelete(bool) override { return fAllows; }
    bool deleteSelf(bool) override
    {
        fAsked = true;
        return fDeletes;
    }
    bool fAllows { true };
    bool fDeletes { true };
    bool fAsked { false };
};

TEST(DeleteTool, AnElementGoesOnlyWhenItAllowsAndIsDeleted)
{
    FrameScope scope;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    struct Case {
        const char* what;
        bool allows;
        bool deletes;
        bool asked;
        bool stillSelected;
    };
    const Case cases[] = {
        { "refuses", false, true, false, true },
        { "cancelled", true, false, true, true },
        { "deleted", true, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<Deletable> element = projtesting::named<Deletable>("Order");
        element->fAllows = c.allows;
        element->fDeletes = c.deletes;
        manager->setSelect(element, nullptr);
        KelTable* shown = manager->getTable();
        scope.fFrame.fDeleteTool.startAction();
        EXPECT_EQ(element->fAsked, c.asked);
        EXPECT_EQ(manager->getSelect() == element, c.stillSelected);
        EXPECT_EQ(manager->getTable() == shown, c.stillSelected);
        EXPECT_EQ(manager->selectionType() == KelProjElSelectMgr::kelProjElSelected, c.stillSelected);
    }
    // Nothing selected: nothing to do.
    scope.fFrame.fDeleteTool.startAction();
    EXPECT_EQ(manager->getSelect(), nullptr);
}

// A dialog's top view that shows a class, as its bridge names it.
class ClassTop : public KelEmbeddedView {
public:
    KelBridge* getBridge() override { return &fBridge; }
    KelBridge fBridge;
};

class DeleteViews : public designtest::DesignDialog {
protected:
    void SetUp() override
    {
        DesignDialog::SetUp();
        if (HasFatalFailure())
            return;
        fTypes = new projtesting::ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = projtesting::named<KelClassEl>("Order");
        fTypes->fElements.add(fOrder);
        openTop<ClassTop>()->fBridge.setDataType(KelAtom("Order"));
        fA = add(fTop, new designtest::Label("a"), KelRect(10, 10, 50, 30), "a");
        add(fTop, new designtest::Label("b"), KelRect(60, 14, 120, 44), "b");
        rearrange();
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        KelProjectData::getSelectManager()->setSelect(static_cast<KelView*>(nullptr));
        DesignDialog::TearDown();
    }

    FrameScope fScope;
    KelRef<projtesting::ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    designtest::Label* fA { nullptr };
};

TEST_F(DeleteViews, AViewOfAReadOnlyClassOnlyBeeps)
{
    fOrder->fIsReadOnly = true;
    select({ fA });
    KelDeleteTool& tool = fScope.fFrame.fDeleteTool;
    EXPECT_FALSE(static_cast<bool>(tool.fEnabled));
    tool.startAction();
    EXPECT_EQ(order(fTop), "a b");
    EXPECT_EQ(twLastBeeps().size(), 1u);

    fOrder->fIsReadOnly = false;
    fShell->rrRemoveAllSelectedViews(true);
    select({ fA });
    EXPECT_TRUE(static_cast<bool>(tool.fEnabled));
    tool.startAction();
    EXPECT_EQ(order(fTop), "b");
    EXPECT_EQ(twLastBeeps().size(), 1u);
}

} // namespace

namespace {

// Answers every modal dialog as the test says, and records which view of
// which element it was asked for; while it is open it may turn "Affect
// Subclasses" on and off.
class AnsweringClient : public KelClient {
public:
    AnsweringClient() : KelClient(77) { }
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        auto* tool = dynamic_cast<KelDependencyTool*>(object);
        fAsked += std::string(fAsked.empty() ? "" : ",") + static_cast<const char*>(arg.fDialogName);
        fShown = tool ? static_cast<KelProjectElement*>(tool->fProjectEl) : nullptr;
        if (tool)
            fStartedWith = static_cast<bool>(tool->fSubclasses);
        if (tool && fToggle) {
            tool->fSubclasses = false;
            tool->fSubclasses = true;
        }
        return fAnswer;
    }
    KelDialogReason fAnswer { kelOKCallback };
    bool fToggle { false };
    bool fStartedWith { false };
    std::string fAsked;
    KelProjectElement* fShown { nullptr };
};

// An element with one dead dependent, which records each computation of
// its dead list: the first argument's name, then for a class "+" when its
// subclasses go with it and "-" when they stay.
template <class Base>
class Dying : public Base {
public:
    Dying() { fDead.add(projtesting::named<KelProjectElement>("user")); }
    KelObjectDataArray* getDeadDependencies() override { return &fDead; }
    void computeDeadList(KelProjectElement* a, KelProjectElement* b) override
    {
        fLog += std::string(a ? static_cast<const char*>(KelString(a->elementName())) : "null") + (b ? "/b" : "");
        if constexpr (std::is_base_of_v<KelClassEl, Base>)
            fLog += Base::includeSubClasses() ? "+" : "-";
        fLog += " ";
    }
    KelArray<KelProjectElement> fDead;
    std::string fLog;
};

TEST(DependencyTool, ADeadListIsConfirmedInTheDeleteViewOfItsKind)
{
    FrameScope scope;
    AnsweringClient client;
    KelCurrentClientSwitch current(&client);

    KelRef<Dying<KelProjectElement>> plain = projtesting::named<Dying<KelProjectElement>>("Menu");
    EXPECT_TRUE(plain->resolveDependencies(nullptr, nullptr, true));
    EXPECT_EQ(client.fAsked, "MFC Delete View");
    EXPECT_EQ(client.fShown, static_cast<KelProjectElement*>(plain));

    // A class: its own view; "Affect Subclasses" starts from the class's
    // answer, and each change of it computes the class's list again with
    // the new answer and the arguments of the delete, the class the
    // current one.
    client.fAsked.clear();
    client.fToggle = true;
    client.fAnswer = kelCancelCallback;
    KelRef<Dying<KelClassEl>> order = projtesting::named<Dying<KelClassEl>>("Order");
    KelRef<KelProjectElement> parent = projtesting::named<KelProjectElement>("Base");
    order->setUpCompute(nullptr);
    KelProject::fCurrentDeleted = nullptr;
    EXPECT_FALSE(order->resolveDependencies(parent, nullptr, true));
    EXPECT_EQ(client.fAsked, "MFC Class Delete View");
    EXPECT_TRUE(client.fStartedWith);
    EXPECT_EQ(order->fLog, "Base- Base+ ");
    EXPECT_EQ(KelProject::fCurrentDeleted, static_cast<KelProjectElement*>(order));
    KelProject::fCurrentDeleted = nullptr;
    KelClassEl::endCompute();
}

TEST(DependencyTool, TheFramesToolFollowsTheSelection)
{
    FrameScope scope;
    KelDependencyTool& tool = *scope.fFrame.fDependencyTool;
    KelRef<KelProjectElement> order = projtesting::named<KelProjectElement>("Order");
    KelProjectData::getSelectManager()->setSelect(order, nullptr);
    EXPECT_EQ(tool.fProjectEl, order);
    KelProjectData::getSelectManager()->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    EXPECT_EQ(tool.fProjectEl, nullptr);
}

// A tool connected later starts at the selection; one that has gone is
// no longer reached by a change of it; and the tool never selects.
TEST(DependencyTool, AConnectedToolStartsAtTheSelectionAndNeverSelects)
{
    FrameScope scope;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    KelRef<KelProjectElement> order = projtesting::named<KelProjectElement>("Order");
    KelRef<KelProjectElement> line = projtesting::named<KelProjectElement>("Line");
    manager->setSelect(order, nullptr);
    {
        KelRef<KelDependencyTool> tool = new KelDependencyTool(manager);
        EXPECT_EQ(tool->fProjectEl, order);
        tool->fProjectEl = line;
        EXPECT_EQ(manager->getSelect(), order);
    }
    manager->setSelect(line, nullptr);
    EXPECT_EQ(scope.fFrame.fDependencyTool->fProjectEl, line);
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}

TEST(BuilderTools, TheToolsWithoutBehaviourDoNothingWhenInvoked)
{
    FrameScope scope;
    KelCustomizeTool customize;
    KelDependencyTool dependency;
    KelDLLMgr dlls;
    KelIndoctrinatorTool indoctrinator;
    indoctrinator.fToken = KelString("token");
    const std::pair<KelObject*, const char*> calls[] = {
        { &customize, "addTool" }, { &customize, "removeTool" }, { &customize, "moveUp" },
        { &customize, "moveDown" }, { &customize, "startAction" }, { &dependency, "startAction" },
        { &indoctrinator, "aFunc1" },
    };
    for (const auto& [target, function] : calls) {
        SCOPED_TRACE(function);
        KelParameterList none;
        EXPECT_TRUE(target->functionInvokeByName(KelAtom(function), none));
    }
    EXPECT_EQ(static_cast<int>(customize.fCurrentManager), 0);
    EXPECT_FALSE(customize.fToolManager);
    EXPECT_FALSE(static_cast<bool>(dependency.fSubclasses));
    EXPECT_EQ(std::string(static_cast<const char*>(indoctrinator.fToken)), "token");
    EXPECT_STREQ(dlls.getClassName(), "KelDLLMgr");
}

} // namespace
