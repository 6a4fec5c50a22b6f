// A view's invalidation and painting in its parent's window: what each case
// adds to the platform's invalid region, when a child paints its background
// under its parent, and the frame with its caption in each justification as
// a golden picture.
#include <drawcontext.hpp>
#include <style.hpp>
#include <view.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <string.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Lets a test switch the answer to gridIsShowing, which drawNonClient asks of the parent container
// while a view is being rearranged.
class GridBox : public KelContainer {
public:
    bool gridIsShowing() const override { return fGrid; }
    bool fGrid { false };
};

// A container with a window of its own (the top), a windowless box filling
// it and a child in the box.
class Painting : public ::testing::Test {
public:
    // Builds the tree from the top down, so that each view joins a parent already tied to the
    // window. Border and margin are off on both containers and both start at 0,0, so the child's
    // bounds of 10,10,50,40 are also its window coordinates, on which the expected numbers below
    // rest.
    void SetUp() override
    {
        fWindow = openPaintWindow("ViewsPaintTest", 180, 60);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // The fixture's own reference, given back in TearDown after the tree is taken apart.
        fTop->incrementRefCount();
        fTop->borderIsShowing(false);
        fTop->marginIsShowing(false);
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 180, 60));
        fTop->showView();
        fBox = new GridBox;
        fBox->borderIsShowing(false);
        fBox->marginIsShowing(false);
        fBox->setBoundsValue(KelRect(0, 0, 180, 60));
        fTop->insertChild(fBox);
        fBox->showView();
        fChild = new KelView;
        fChild->setBoundsValue(KelRect(10, 10, 50, 40));
        fBox->insertChild(fChild);
        fChild->showView();
        // Showing and inserting views can invalidate the window, so the set-up ends by wiping that
        // and each test starts from an empty region and white pixels.
        clear();
    }
    // The tree goes first, while its window still exists. Detach then parts fWnd from the handle,
    // because a CWnd destroyed while attached would destroy the window itself. The windows are
    // reset last.
    void TearDown() override
    {
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    // Empties the invalid region and paints the window white. White therefore means untouched in
    // the pixel checks. Painting through GetDC leaves the update region as it is, so the two steps
    // do not disturb each other.
    void clear()
    {
        ValidateRect(fWindow, nullptr);
        HDC dc = GetDC(fWindow);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        RECT all { 0, 0, 180, 60 };
        FillRect(dc, &all, white);
        DeleteObject(white);
        ReleaseDC(fWindow, dc);
    }
    // The invalid region's box, "none" when it is empty.
    std::string invalid()
    {
        // GetUpdateRgn copies into a region that must already exist, hence the empty one. Passing
        // FALSE keeps it from erasing the background, which would alter the pixels. The result is
        // a bounding box, so two separate damaged places read as one rectangle around both.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int type = GetUpdateRgn(fWindow, region, FALSE);
        RECT box {};
        GetRgnBox(region, &box);
        DeleteObject(region);
        if (type == NULLREGION || type == ERROR)
            return "none";
        return std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
               std::to_string(box.bottom);
    }
    COLORREF pixel(long x, long y)
    {
        HDC dc = GetDC(fWindow);
        const COLORREF c = GetPixel(dc, static_cast<int>(x), static_cast<int>(y));
        ReleaseDC(fWindow, dc);
        return c;
    }
    // Brings a style's colour into the form GetPixel returns, so the two can be compared directly.
    static COLORREF ref(const KelColor& c) { return static_cast<COLORREF>(static_cast<unsigned long>(c)); }

    HWND fWindow { nullptr };
    CWnd fWnd;
    // The fixture holds a counted reference to fTop alone; fBox and fChild are plain pointers for
    // reaching into the tree and must not be used once it is dismantled.
    KelContainer* fTop { nullptr };
    GridBox* fBox { nullptr };
    KelView* fChild { nullptr };
};

// The cases share one tree. The loop resets only rearranging and visibility, so a case that
// suspends damage or turns the margin on puts that back itself.
TEST_F(Painting, InvalidationReachesTheWindowOnlyForAShownViewWithDamageOn)
{
    struct Case {
        const char* name;
        std::function<void(Painting&)> act;
        const char* expected;
    };
    // Rectangles are given in the view's coordinates and reported in the window's, 10 further
    // right and down. They are cut to the view: 39,29,45,35 becomes 49,39,55,45 and keeps only
    // 49,39,50,40.
    const Case cases[] = {
        { "whole view", [](Painting& t) { t.fChild->invalidateView(true); }, "10,10,50,40" },
        { "part, in the view's coordinates",
          [](Painting& t) { t.fChild->invalidateView(KelRect(0, 0, 5, 5), true); }, "10,10,15,15" },
        { "hidden", [](Painting& t) { t.fChild->hideView(); t.clear(); t.fChild->invalidateView(true); }, "none" },
        { "no window",
          [](Painting& t) {
              // Shown, but with neither a parent nor a window, so there is nothing to invalidate.
              KelView lone;
              lone.showView();
              lone.invalidateView(true);
          },
          "none" },
        { "damage suspended above",
          [](Painting& t) {
              // The suspension lasts as long as this object, so the child must be invalidated
              // before the scope closes.
              KelViewCompress scope(t.fBox, false, false, true);
              t.fChild->invalidateView(true);
          },
          "none" },
        { "damage suspended for all",
          [](Painting& t) {
              // The switch is static and holds for all views, so it has to be set back to 0 before
              // the next case.
              KelView::setDamage(1);
              t.fChild->invalidateView(true);
              KelView::setDamage(0);
          },
          "none" },
        { "outside the bounds", [](Painting& t) { t.fChild->invalidateView(KelRect(40, 0, 45, 5), true); }, "none" },
        { "just inside", [](Painting& t) { t.fChild->invalidateView(KelRect(39, 29, 45, 35), true); }, "49,39,50,40" },
        // Rearranging, the view and the rectangle each grow by 8.
        { "15 outside, rearranging",
          [](Painting& t) {
              // The view's 10 to 50 grows to 2 to 58. The rectangle lies at 65,10,70,15 in the
              // window and grows to 57,2,78,23, so a strip one pixel wide remains.
              t.fChild->rearrangeView();
              t.fChild->invalidateView(KelRect(55, 0, 60, 5), true);
          },
          "57,2,58,23" },
        { "16 outside, rearranging",
          [](Painting& t) {
              // One pixel further right the grown rectangle starts at 58, where the grown view
              // ends, and nothing is left.
              t.fChild->rearrangeView();
              t.fChild->invalidateView(KelRect(56, 0, 60, 5), true);
          },
          "none" },
        { "drawable area",
          [](Painting& t) {
              // With the border's height off and the margin on, the drawable area starts 7 pixels
              // inside the view, so its 0,0 is the window's 17,17.
              t.fChild->borderHeightIsShowing(false);
              t.fChild->marginIsShowing(true);
              t.fChild->invalidateDrawable(KelRect(0, 0, 2, 2), false);
              t.fChild->marginIsShowing(false);
          },
          "17,17,19,19" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // The second clear is needed because both of these calls can invalidate the child, which
        // would show up in the next case's result.
        fChild->noRearrangeView();
        fChild->showView();
        clear();
        c.act(*this);
        EXPECT_EQ(invalid(), c.expected);
    }
    // Had 2 been stored, the last call would return 2 instead of 1. That call also leaves damage
    // switched on for later tests.
    KelView::setDamage(1);
    EXPECT_EQ(KelView::setDamage(2), 1) << "2 only reads";
    EXPECT_EQ(KelView::setDamage(0), 1);
}

TEST_F(Painting, SetBoundsInvalidatesTheOldAndTheNewPlace)
{
    // The box spans the old 10,10,50,40 and the new 100,20,120,30.
    fChild->setBounds(KelRect(100, 20, 120, 30), true, true, false);
    EXPECT_EQ(invalid(), "10,10,120,40");
    clear();
    // With the last argument true the view moves without invalidating either place.
    fChild->setBounds(KelRect(0, 0, 5, 5), true, true, true);
    EXPECT_EQ(invalid(), "none");
}

TEST_F(Painting, AChildPaintsItsBackgroundOnlyWhereItsParentHasNotJustDoneSo)
{
    KelStyle* other = KelStyle::addStyle(KelAtom("Other"), new KelTable(2), true);
    other->setFilledColor(KelColor(0, 128, 0));
    other->updateStyle();
    struct Case {
        const char* name;
        std::function<void(Painting&)> arrange;
        bool filled;
    };
    // The first five cases follow the rule in fillsBackground. The rearranging ones show what
    // overrides it: the child shares its parent's style and would not fill, but a grid in the
    // parent or a visible selection hint makes it. The child is never selected here, so the hint's
    // flag alone decides.
    const Case cases[] = {
        { "same style as a filled parent", [](Painting&) { }, false },
        { "parent not filled", [](Painting& t) { t.fBox->filledIsShowing(false); }, true },
        { "another style", [&other](Painting& t) { t.fChild->setStyle(other); }, true },
        { "parent with its own window",
          [](Painting& t) {
              // The reference keeps the child alive between leaving the box and joining the top.
              KelRef<KelView> moved = t.fBox->deleteChild(KelRef<KelView>(t.fChild));
              t.fTop->insertChild(moved);
          },
          true },
        { "no background", [](Painting& t) { t.fChild->filledIsShowing(false); }, false },
        { "rearranging over a grid",
          [](Painting& t) {
              t.fBox->fGrid = true;
              t.fChild->rearrangeView();
          },
          true },
        { "rearranging, selection visible",
          [](Painting& t) {
              t.fChild->selectHintIsShowing(true);
              t.fChild->rearrangeView();
          },
          true },
        { "rearranging alone", [](Painting& t) { t.fChild->rearrangeView(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new tree by running the fixture's own steps by hand. The calls stay
        // balanced, since the framework's SetUp came before the loop and its TearDown follows.
        TearDown();
        SetUp();
        // TearDown deleted the style list, so the style is made again. The lambda captured the
        // variable by reference and therefore sees the new one.
        other = KelStyle::addStyle(KelAtom("Other"), new KelTable(2), true);
        other->setFilledColor(KelColor(0, 128, 0));
        other->updateStyle();
        fChild->borderHeightIsShowing(false);
        c.arrange(*this);
        clear();
        // Called directly, so only the frame is painted and not the content.
        fChild->drawNonClient(fChild->getBounds());
        const COLORREF fill = ref(fChild->getStyle()->getFilledColor());
        // The pixel is the middle of the child, well away from the frame. It must be either the
        // fill or the untouched white, and the two checks together reject a third colour.
        EXPECT_EQ(pixel(30, 25) == fill, c.filled);
        EXPECT_EQ(pixel(30, 25) == RGB(255, 255, 255), !c.filled);
    }
}

// The picture of a native control drawn for a metafile: the control's fill
// inside a two-pixel sunken edge, and nothing unless both switches are on.
TEST_F(Painting, ANativeControlDrawnForAMetafileIsASunkenFilledBox)
{
    const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255), black = RGB(0, 0, 0),
                   light = RGB(192, 192, 192);
    // A native control has a window of its own; this one borrows the top's
    // and draws at (10, 10), 40 by 30: its pixels by offset.
    KelView control;
    control.isOwnWindow(true);
    control.setCWnd(&fWnd);
    // Bounds as large as the window, so that the area at 10,10 lies wholly inside the control.
    control.setBoundsValue(KelRect(0, 0, 180, 60));
    const COLORREF fill = ref(control.getStyle()->getCtrlFilledColor());
    // For 40 by 30 the outer edge runs from 0,0 to 39,29 and the inner from 1,1 to 38,28. The
    // corners 39,0 and 0,29 are white because the light lines are drawn after the dark ones; the
    // fill starts at 2,2.
    struct Pixel {
        long x, y;
        COLORREF colour;
    } pixels[] = {
        { 0, 0, grey },  { 38, 0, grey },  { 0, 28, grey },  { 39, 0, white }, { 0, 29, white }, { 39, 29, white },
        { 1, 1, black }, { 37, 1, black }, { 1, 27, black }, { 38, 1, light }, { 1, 28, light }, { 38, 28, light },
        { 2, 2, fill },  { 37, 27, fill },
    };
    struct Switches {
        bool metaFile, systemControl;
    } cases[] = { { true, true }, { false, true }, { true, false } };
    for (const Switches& c : cases) {
        SCOPED_TRACE(std::to_string(c.metaFile) + std::to_string(c.systemControl));
        clear();
        KelView::metaFileDraw(c.metaFile);
        control.isSystemControl(c.systemControl);
        control.draw(KelRect(10, 10, 50, 40));
        // The switch is static, so it is turned off before the checks and does not reach other
        // views.
        KelView::metaFileDraw(false);
        for (const Pixel& p : pixels) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(pixel(10 + p.x, 10 + p.y), c.metaFile && c.systemControl ? p.colour : white);
        }
    }
    // The window is only borrowed, so the control lets go of it before it is destroyed.
    control.setCWnd(nullptr);
}

TEST_F(Painting, TheFrameStartsHalfACaptionDownAndTheCaptionFollowsItsJustification)
{
    // The index is also cast to the justification, so the names must stand in the order of its
    // values.
    const char* names[] = { "Left", "Centre", "Right" };
    // Without the child and the box's fill, only the three frames stand on white.
    fBox->deleteChild(KelRef<KelView>(fChild));
    fBox->filledIsShowing(false);
    KelView* views[3] {};
    for (int i = 0; i < 3; ++i) {
        auto* table = new KelTable(2);
        table->set(KelAtom("Parent"), KelData(KelAtom("System")));
        KelStyle* style = KelStyle::addStyle(KelAtom(names[i]), table, true);
        style->setTitleJustification(static_cast<KelJustification>(i));
        style->setLineThickness(1);
        style->setLineHeight(1);
        style->updateStyle();
        auto* view = new KelView;
        view->borderIsShowing(true);
        view->titleIsShowing(true);
        view->setTitle(KelString("Cap"));
        // Each frame is 52 wide with 6 between: 4 to 56, 62 to 114 and 120 to 172, all inside the
        // window's 180.
        view->setBoundsValue(KelRect(4 + 58 * i, 4, 56 + 58 * i, 54));
        // After joining: joining resolves the style from its name again.
        fBox->insertChild(view);
        view->setStyle(style);
        view->showView();
        views[i] = view;
    }
    clear();
    for (KelView* view : views)
        view->drawView(view->getBounds());
    const KelRect& first = views[0]->getBounds();
    const long half = views[0]->getTitleHeight() / 2;
    // With half at 1 or less, the row probed for white would not lie above the box's start, and
    // the two pixel checks would no longer tell the positions apart.
    ASSERT_GT(half, 1);
    // Inside the white highlight, the border line's top row.
    EXPECT_EQ(pixel(first.left + 2, first.top + half + 1), RGB(0, 0, 0)) << "the box starts half a caption down";
    EXPECT_EQ(pixel(first.left + 2, first.top + 1), RGB(255, 255, 255)) << "not at the top";
    expectViewsGolden(fWindow, "view-frames");
}

} // namespace
