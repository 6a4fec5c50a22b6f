// The boxes in a dialog being rearranged: the frame room and frames, the
// layout arrows, the spacers' I-beams and the one-shot's outline (as
// pictures, selected and not), the insertion bar drawn and erased, and
// children moved by a drag over the real rearrangement.
#include <box.hpp>
#include <glue.hpp>
#include <oneshot.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "rearrange/tests/rrfixture.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/shellwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <ddrop.hpp>

#include <platform/gdi.hpp>
#include <platform/input.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using rrtest::Dialog;
using rrtest::DialogWindow;

std::string text(const KelRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + ","
           + std::to_string(r.bottom);
}

// A dialog (240 x 160, own window) whose top view is a vertical box
// without a frame of its own, put in rearrange mode once the test has
// built the tree.
class BoxDialog : public ShellWindowTest<Dialog, DialogWindow> {
public:
    void SetUp() override
    {
        twSetFontRendering(TW_FONTS_BUILTIN);
        openShell(kWidth, kHeight);
        if (HasFatalFailure())
            return;
        fTop = box(kelVertical, 0);
        fShell->insertChild(KelRef<KelView>(fTop));
        fTop->showView();
    }
    void TearDown() override { closeShell(); }

    static KelBox* box(KelOrientation style, unsigned char justification)
    {
        auto* b = new KelBox;
        noFrame(*b);
        b->layoutStyle = style;
        b->calcOrientation(style);
        b->justification = justification;
        return b;
    }
    template <class V>
    static V* add(KelContainer* parent, V* view)
    {
        parent->insertChild(KelRef<KelView>(view));
        view->showView();
        return view;
    }
    static KelGlueView* spacer(long size)
    {
        auto* glue = new KelGlueView;
        glue->setGlueAttributes(false, false, size, size, size, true);
        return glue;
    }
    // Rearranging, laid out again (the frames take room), painted.
    void rearrange()
    {
        fShell->setRearrangeMode(true);
        fInitiator = fShell;
        layout();
    }
    void layout()
    {
        for (KelBox* b : fBoxes)
            b->isResizing(true);
        fTop->isResizing(true);
        // The shell paints its drawable area only.
        fTop->setBounds(fShell->getDrawableBounds(), true, true, true);
        paint();
    }
    void paint()
    {
        fShell->invalidateView(true);
        UpdateWindow(fWindow.m_hWnd);
        rrtest::RRDialog::pump();
    }
    std::vector<std::uint32_t> pixels()
    {
        int w = 0;
        int h = 0;
        std::vector<std::uint32_t> p;
        EXPECT_TRUE(twWindowPixels(fWindow.m_hWnd, &w, &h, &p));
        return p;
    }
    // The smallest rectangle holding every pixel that differs.
    static KelRect changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after)
    {
        KelRect r(kWidth, kHeight, -1, -1);
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
            if (before[i] == after[i])
                continue;
            const long x = static_cast<long>(i % kWidth);
            const long y = static_cast<long>(i / kWidth);
            r = KelRect(std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1));
        }
        return r.right < 0 ? KelRect() : r;
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;
    KelBox* fTop { nullptr };
    std::vector<KelBox*> fBoxes;
    KelContainer* fInitiator { nullptr };
};

// top (vertical, left-justified) > a (60 x 30), a spacer of 16, row
// (horizontal, centred) > b (30 x 20), a spacer of 10, c (30 x 50); and a
// one-shot over a view that stretches.
class BoxPictures : public BoxDialog {
public:
    void SetUp() override
    {
        BoxDialog::SetUp();
        fA = add(fTop, new SizedView(KelGeometry(60, 60, 60), KelGeometry(30, 30, 30)));
        fSpacer = add(fTop, spacer(16));
        fRow = add(fTop, box(kelHorizontal, 1));
        fBoxes.push_back(fRow);
        add(fRow, new SizedView(KelGeometry(30, 30, 30), KelGeometry(20, 20, 20)));
        fRowSpacer = add(fRow, spacer(10));
        add(fRow, new SizedView(KelGeometry(30, 30, 30), KelGeometry(50, 50, 50)));
        // Without a border of its own, which would be drawn over its outline.
        fShot = add(fTop, new KelOneShot);
        noFrame(*fShot);
        add(fShot, new SizedView(KelGeometry(10, 100, 1000), KelGeometry(10, 20, 1000)));
    }
    SizedView* fA { nullptr };
    KelGlueView* fSpacer { nullptr };
    KelBox* fRow { nullptr };
    KelGlueView* fRowSpacer { nullptr };
    KelOneShot* fShot { nullptr };
};

// Framed boxes have 4 more pixels of outline on each side only while the
// dialog is rearranged with hints; a box placing its children freely has
// the room but no frame.
TEST_F(BoxPictures, FramedBoxesTakeEightPixelsMoreOutlineOnlyWhileRearrangedWithHints)
{
    const long plainWidth = fTop->getOutlineWidth();
    const long plainHeight = fRow->getOutlineHeight();
    layout();
    EXPECT_EQ(text(fA->getBounds()), "7,7-67,37");
    rearrange();
    EXPECT_EQ(fTop->getOutlineWidth(), plainWidth + 8);
    EXPECT_EQ(fRow->getOutlineHeight(), plainHeight + 8) << "a nested box of the edited dialog too";
    EXPECT_EQ(text(fA->getBounds()), "11,11-71,41") << "the children inside the frame";
    fTop->setDrawRearrangeHints(false);
    fRow->setDrawRearrangeHints(false);
    EXPECT_EQ(fTop->getOutlineWidth(), plainWidth);
    EXPECT_EQ(fRow->getOutlineHeight(), plainHeight);
    fTop->setDrawRearrangeHints(true);
    fRow->setDrawRearrangeHints(true);

    // A box outside any shell is never framed.
    KelRef<KelBox> loose(box(kelVertical, 0));
    loose->setRearrangeMode(true);
    EXPECT_EQ(loose->getOutlineWidth(), plainWidth);
    loose->setRearrangeMode(false);
}

TEST_F(BoxPictures, FramesArrowsIBeamsAndTheOutlineOfViewsNotSelected)
{
    rearrange();
    expectViewsGolden(fWindow.m_hWnd, "box-hints-unselected");
}

TEST_F(BoxPictures, FramesArrowsIBeamsAndTheOutlineOfSelectedViewsAreSolid)
{
    rearrange();
    fShell->rrAddSelectedView(fTop, false);
    fShell->rrAddSelectedView(fRow, false);
    fShell->rrAddSelectedView(fSpacer, false);
    fShell->rrAddSelectedView(fRowSpacer, false);
    fShell->rrAddSelectedView(fShot, false);
    paint();
    expectViewsGolden(fWindow.m_hWnd, "box-hints-selected");
}

// top > three children 50 x 20 with an internal margin of 10.
class InsertionBar : public BoxDialog {
public:
    void SetUp() override
    {
        BoxDialog::SetUp();
        fTop->getStyle()->setMarginHeight(10);
        fTop->getStyle()->updateStyle();
        fTop->internalMarginIsShowing(true);
        for (int i = 0; i < 3; ++i)
            fChildren.push_back(add(fTop, new SizedView(KelGeometry(50, 50, 50), KelGeometry(20, 20, 20))));
        rearrange();
    }
    std::vector<SizedView*> fChildren;
};

TEST_F(InsertionBar, DrawnAtTheHintAndDrawnAgainItRestoresThePixels)
{
    // The shell shares the style: its drawable area is 7,10 - 231,148.
    ASSERT_EQ(text(fTop->getBounds()), "7,10-231,148");
    ASSERT_EQ(text(fChildren[1]->getBounds()), "11,44-61,64");
    struct Case {
        const char* name;
        long hint;
        const char* bar;
    };
    const Case cases[] = {
        { "the box's near end", 0, "7,10-231,18" },
        { "before the first child", 1, "11,14-61,22" },
        { "before the second, in the margin above it", 2, "11,34-61,42" },
        { "before the last", 3, "11,64-61,72" },
        { "after the last child: the far end", 4, "7,140-231,148" },
        { "below all children", 5, "7,140-231,148" },
        { "past the box's hints: the container's frame", 6, "11,14-227,144" },
        { "none", -1, "0,0-0,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> before = pixels();
        KelDragDropData data;
        data.fDropIndex = c.hint;
        data.fDestinationPoint = KelPoint(20, 10);
        fTop->rrDrawDropHint(data, true);
        EXPECT_EQ(text(changed(before, pixels())), c.bar);
        // The mouse has gone on across the box's middle: the same bar goes.
        data.fDestinationPoint = KelPoint(20, 150);
        fTop->rrDrawDropHint(data, false);
        EXPECT_EQ(text(changed(before, pixels())), "0,0-0,0");
    }
}

// The box's drop positions over the real rearrangement: a child dragged
// into the lower half of the next one lands after it.
TEST_F(InsertionBar, AChildDraggedIntoTheLowerHalfOfTheNextLandsAfterIt)
{
    const KelRect first = fChildren[0]->getBounds();
    const KelRect second = fChildren[1]->getBounds();
    fShell->rrAddSelectedView(fChildren[0], false);
    twInjectMouseMove(first.left + 10, first.top + 10);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    twInjectMouseMove(first.left + 10, first.top + 30);
    rrtest::RRDialog::step();
    twInjectMouseMove(first.left + 10, second.bottom - 2);
    rrtest::RRDialog::step();
    twInjectMouseButton(VK_LBUTTON, FALSE);
    rrtest::RRDialog::pump();
    ASSERT_EQ(fTop->numChildren(), 3);
    EXPECT_EQ(fTop->childView(0), fChildren[1]);
    EXPECT_EQ(fTop->childView(1), fChildren[0]);
    EXPECT_EQ(fTop->childView(2), fChildren[2]);
}

} // namespace
