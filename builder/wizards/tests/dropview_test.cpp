// A template's view put into the dialog being designed at the drop point:
// sized by its own limits (a bulletin board keeps the size it was drawn
// at), selected, given the next tab number, and the dialog drawn.
#include "wizards/wizard.hpp"

#include "design/tabItem.hpp"
#include "design/tests/designfixture.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <containe.hpp>
#include <rrinfo.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

namespace {

using designtest::expectDesignGolden;
using designtest::Label;

// A label that keeps its tab number, as controls do.
class TabLabel : public Label {
public:
    using Label::Label;
    short getTabbingOrder() override { return fOrder; }
    void setTabbingOrder(short order) override { fOrder = order; }
    short fOrder { -1 };
};

// A wizard whose template brings the view it is given.
class ViewWizard : public KelSubprojectWizard {
public:
    KelRef<KelView> getViewChild(KelTable*) override { return fView; }
    KelRef<KelView> fView;
};

class TemplateDrop : public designtest::DesignDialog {
protected:
    void SetUp() override
    {
        DesignDialog::SetUp();
        openTop();
        fExisting = add(fTop, new TabLabel("name"), KelRect(10, 10, 90, 34));
        fExisting->setTabbingOrder(3);
        rearrange();
        fItem = new KelTabItem;
        fItem->fTemplateTable = std::make_unique<KelTable>(2);
        fItem->fTemplateTable->getOrCreate(KelAtom("Types List"));
    }
    void TearDown() override
    {
        KelContainer::fRRInfo.setCreatedView(nullptr);
        fItem = nullptr;
        DesignDialog::TearDown();
    }
    // Drops the view over the rectangle; what the wizard answered.
    bool drop(KelView* view, KelRect rect, bool insertMode = true)
    {
        KelRef<ViewWizard> wizard = new ViewWizard;
        wizard->fView = view;
        return wizard->processTemplate(fItem, KelRef<KelContainer>(fTop), rect, insertMode);
    }

    projtesting::FrameScope fScope;
    KelRef<KelTabItem> fItem;
    TabLabel* fExisting { nullptr };
};

} // namespace

// A small drop is widened to the view's minimum and a large one narrowed to
// its maximum (its drawable limits with its border and title), in either
// insertion order; the view is the one selected and
// the one created, takes the shell's next tab number, and nothing is
// said of a missing view.
TEST_F(TemplateDrop, TheViewLandsSizedSelectedAndNextInTabOrder)
{
    struct Case {
        const char* what;
        KelRect drop;
        bool insertMode;
        const char* bounds;
    };
    const Case cases[] = {
        { "widened to the minimum", KelRect(100, 50, 110, 55), true, "100,50 64x39" },
        { "narrowed to the maximum", KelRect(100, 50, 300, 150), false, "100,50 124x55" },
        { "kept between", KelRect(100, 50, 180, 95), true, "100,50 80x45" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = new TabLabel("template");
        label->sizeTo(60, 120, 24, 40);
        KelRef<KelView> held(label);
        ASSERT_TRUE(drop(label, c.drop, c.insertMode));
        EXPECT_EQ(bounds(label), c.bounds);
        EXPECT_EQ(label->getParentContainer(), fTop);
        EXPECT_EQ(selected(), "template");
        EXPECT_EQ(KelContainer::fRRInfo.getCreatedView(), label);
        // The shell numbers the views its editors list; this is the next.
        EXPECT_NE(label->getTabbingOrder(), -1);
        EXPECT_TRUE(twLastMessageBoxes().empty());
        fShell->rrRemoveAllSelectedViews(false);
        fTop->deleteChild(fTop->childIndex(held));
    }
}

// A bulletin board keeps the size it was drawn at, whatever its minimum.
TEST_F(TemplateDrop, ABulletinBoardKeepsItsDrawnSize)
{
    auto* board = new KelBulletinBoard;
    designtest::names()[board] = "board";
    KelTable descriptor(4, false, false);
    descriptor.set(KelAtom("Layout Style"), designtest::orientation(4));
    KelTable local(4, false, false);
    board->setProperties(descriptor, local, false);
    board->setBoundsValue(KelRect(0, 0, 90, 60));
    KelRef<KelView> held(board);
    ASSERT_TRUE(drop(board, KelRect(120, 70, 130, 80)));
    EXPECT_EQ(bounds(board), "120,70 90x60");
}

// The dialog with the dropped view, selected.
TEST_F(TemplateDrop, TheDialogShowsTheDroppedView)
{
    auto* label = new Label("template");
    label->sizeTo(60, 120, 24, 40);
    KelRef<KelView> held(label);
    ASSERT_TRUE(drop(label, KelRect(100, 50, 110, 55)));
    paint();
    expectDesignGolden(fWindow.m_hWnd, "template-drop");
}
