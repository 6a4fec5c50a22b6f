// Grouping the selection of a dialog in rearrange mode: into a bulletin
// board and into horizontal, vertical and titled boxes, as the tree that
// results, the group's frame, the views inside it and the selection left;
// the dialog drawn before and after; and the refusals, which change nothing:
// the top view selected, a menu being edited, and a Java dialog whose group
// views cannot be made.
#include "design/layouttl.hpp"

#include "design/tests/designfixture.hpp"

#include <box.hpp>
#include <bulletin.hpp>

#include <arglist.hpp>

#include <string>
#include <vector>

namespace {

using designtest::expectDesignGolden;
using designtest::Label;
using designtest::nameOf;
using designtest::names;

// An embedded view that answers the class name of another top view.
class NamedTop : public KelEmbeddedView {
public:
    const KelAtom& getClassName() const override { return fName; }
    KelAtom fName;
};

class GroupDialog : public designtest::DesignDialog {
public:
    void build(const char* topClass = nullptr)
    {
        if (topClass) {
            auto* top = openTop<NamedTop>();
            top->fName = KelAtom(topClass);
        } else {
            openTop();
        }
        fA = add(fTop, new Label("a"), KelRect(10, 10, 50, 30));
        fB = add(fTop, new Label("b"), KelRect(60, 14, 120, 44));
        fC = add(fTop, new Label("c"), KelRect(130, 20, 170, 40));
        fRow = addBox(fTop, 0, KelRect(10, 70, 130, 100), "row");
        fD = add(fRow, new Label("d"), KelRect(10, 70, 70, 100));
        fE = add(fRow, new Label("e"), KelRect(70, 70, 130, 100));
        rearrange();
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        fTool = nullptr;
        DesignDialog::TearDown();
    }
    // The tree below the top view, groups named after their class.
    std::string tree(KelView* view)
    {
        std::string text = nameOf(view);
        if (text == "?") {
            text = dynamic_cast<KelBulletinBoard*>(view) ? "board" : "box";
            names()[view] = text;
        }
        auto* container = dynamic_cast<KelContainer*>(view);
        if (!container || !view->isContainerView() || container->numChildren() == 0)
            return text;
        text += "[";
        for (long i = 0; i < container->numChildren(); ++i)
            text += (i ? " " : "") + tree(container->childView(i));
        return text + "]";
    }

    KelRef<KelLayoutTool> fTool { new KelLayoutTool };
    Label* fA { nullptr };
    Label* fB { nullptr };
    Label* fC { nullptr };
    Label* fD { nullptr };
    Label* fE { nullptr };
    KelContainer* fRow { nullptr };
};

TEST_F(GroupDialog, GroupsIntoABulletinBoardAroundTheSelection)
{
    build();
    paint();
    expectDesignGolden(fWindow.m_hWnd, "group-before");
    select({ fA, fB });
    fTool->group();
    EXPECT_TRUE(twLastBeeps().empty());
    ASSERT_EQ(fShell->getNumSelect(), 1);
    auto* group = dynamic_cast<KelBulletinBoard*>(fShell->getSelect(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(tree(fTop), "top[c row[d e] board[a b]]");
    EXPECT_EQ(KelContainer::fRRInfo.getSelectedView(), group);
    EXPECT_EQ(KelContainer::fRRInfo.getReason(), KelRRInfo::kelRRSelectChanged);
    // Around the selection, a board without caption, margin or border, in
    // rearrange mode; the views move into its window's client area, inside
    // the window's edge, and none is left above or left of it.
    EXPECT_EQ(bounds(group), "10,10 110x34");
    EXPECT_TRUE(group->childrenPlacedFreely());
    EXPECT_FALSE(group->titleIsShowing());
    EXPECT_FALSE(group->marginIsShowing());
    EXPECT_FALSE(group->borderIsShowing());
    EXPECT_TRUE(group->viewIsRearranging());
    EXPECT_EQ(bounds(fA), "0,0 40x20");
    EXPECT_EQ(bounds(fB), "48,2 60x30");
    // The one selected is the group, as the tool sees it.
    EXPECT_EQ(static_cast<int>(fTool->fNumSelected), 1);
    paint();
    expectDesignGolden(fWindow.m_hWnd, "group-board-after");
}

TEST_F(GroupDialog, GroupsIntoBoxesOfEachKind)
{
    struct Case {
        const char* what;
        const char* command;
        std::vector<const char*> selection;
        const char* tree;
        long style;
        bool framed;
        const char* golden;
    };
    // A box takes the views as it takes a drop at the pointer, here at the
    // window's corner: each goes in front of the one before.
    const std::vector<Case> cases = {
        { "horizontal, on the board at the last view's place", "horzGroup", { "a", "b" },
          "top[c row[d e] box[b a]]", 0, false, "group-horizontal-after" },
        { "vertical, in the box at the last view's index", "vertGroup", { "d", "e" }, "top[a b c row[box[e d]]]", 1,
          false, "group-vertical-after" },
        { "titled", "titledGroup", { "c", "a" }, "top[b row[d e] box[a c]]", 1, true, "group-titled-after" },
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        fTool = new KelLayoutTool;
        build();
        for (const char* name : c.selection)
            for (KelView* view : { static_cast<KelView*>(fA), static_cast<KelView*>(fB), static_cast<KelView*>(fC),
                                   static_cast<KelView*>(fD), static_cast<KelView*>(fE) })
                if (nameOf(view) == name)
                    fShell->rrAddSelectedView(view, false);
        KelView* reference = fShell->getSelect(fShell->getNumSelect() - 1);
        const KelRect referenceBounds = reference->getBounds();
        const bool onBoard = reference->getParentContainer() == fTop;
        KelParameterList none;
        ASSERT_TRUE(fTool->functionInvokeByName(KelAtom(c.command), none)) << c.what;
        EXPECT_TRUE(twLastBeeps().empty()) << c.what;
        ASSERT_EQ(fShell->getNumSelect(), 1) << c.what;
        auto* box = dynamic_cast<KelBox*>(fShell->getSelect(0));
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(dynamic_cast<KelBBBox*>(box), nullptr) << c.what;
        EXPECT_EQ(tree(fTop), c.tree) << c.what;
        EXPECT_EQ(long(box->layoutStyle), c.style) << c.what;
        EXPECT_EQ(box->titleIsShowing(), c.framed) << c.what;
        EXPECT_EQ(box->marginIsShowing(), c.framed) << c.what;
        EXPECT_EQ(box->borderIsShowing(), c.framed) << c.what;
        EXPECT_EQ(box->borderHeightIsShowing(), c.framed) << c.what;
        EXPECT_TRUE(box->internalMarginIsShowing()) << c.what;
        EXPECT_TRUE(box->viewIsRearranging()) << c.what;
        if (onBoard) {
            EXPECT_EQ(box->getBounds().left, referenceBounds.left) << c.what;
        }
        paint();
        expectDesignGolden(fWindow.m_hWnd, c.golden);
    }
}

TEST_F(GroupDialog, RefusesToGroupAndChangesNothing)
{
    struct Case {
        const char* what;
        const char* topClass;
        bool selectTop;
        const char* command;
    };
    const std::vector<Case> cases = {
        { "the top view selected", nullptr, true, "group" },
        { "the top view selected, box", nullptr, true, "vertGroup" },
        { "nothing selected", nullptr, false, "horzGroup" },
        { "a menu being edited", "KelEmbeddedViewMenu", false, "group" },
        { "a menu being edited, box", "KelEmbeddedViewMenu", false, "titledGroup" },
        // The Java extension is not loaded: its group views cannot be made.
        { "a Java dialog's board", "KelJavaEmbeddedView", false, "group" },
        { "a Java dialog's box", "KelJavaEmbeddedView", false, "horzGroup" },
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        fTool = new KelLayoutTool;
        build(c.topClass);
        if (c.selectTop)
            select({ fA, fTop });
        else if (std::string(c.what) != "nothing selected")
            select({ fA, fB });
        const std::string before = tree(fTop);
        const std::string selection = selected();
        twResetMessageBoxes();
        KelParameterList none;
        ASSERT_TRUE(fTool->functionInvokeByName(KelAtom(c.command), none)) << c.what;
        EXPECT_EQ(twLastBeeps().size(), 1u) << c.what;
        EXPECT_EQ(tree(fTop), before) << c.what;
        EXPECT_EQ(selected(), selection) << c.what;
        EXPECT_EQ(fTop->numChildren(), 4) << c.what;
        for (long i = 0; i < fTop->numChildren(); ++i)
            EXPECT_NE(fTop->childView(i), nullptr) << c.what;
    }
}

} // namespace
