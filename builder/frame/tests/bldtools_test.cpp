// The delete tool by what is selected: a project element that refuses or
// whose deletion is cancelled changes nothing, the selection included; one
// that goes is no longer selected; a view of the dialog being laid out
// goes as the Delete key removes it, unless its class is read-only, which
// only beeps.
#include "frame/bldtools.hpp"

#include "design/tests/designfixture.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "tests/fixtures/classstandins.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <interact.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>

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
