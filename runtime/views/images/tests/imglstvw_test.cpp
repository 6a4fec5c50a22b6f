// The image-list view over three 16 x 16 images: its sizes with and
// without a list, the frames that clicks and the arrow keys give (never
// one without a cell), the frames it refuses (outside the list, a mapper's
// echo), its picture with frame 1 framed, and a new list drawn where the
// parent keeps its bounds.
#include "imagetables.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"

#include <drawcontext.hpp>
#include <imglstvw.hpp>
#include <view.hpp>

#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

namespace {

class ImageListView : public ImageTablesTest {
protected:
    void SetUp() override
    {
        ImageTablesTest::SetUp();
        // "Grey" is as large as "Three": a view changing between them keeps
        // its size.
        addStrips({ { "IMGTHREE", threeSquares() },
                    { "IMGGREY", packedStrip(48, 16, [](int, int) { return RGB(128, 128, 128); }) } });
        addEntry("Three", { { "Bitmap", bitmapName("IMGTHREE") }, { "Bitmap Column Width", KelData(16L) } });
        addEntry("Grey", { { "Bitmap", bitmapName("IMGGREY") }, { "Bitmap Column Width", KelData(16L) } });
    }

    static void show(KelImageListView& view, const char* name)
    {
        KelAtomString list;
        list = KelAtom(name);
        view.setImageListName(list);
    }

    // The y of 12 lies inside the view's height of 32, and x alone picks the cell. The result says
    // whether the view took the click, not whether the frame changed.
    static bool click(KelImageListView& view, long x, KelMouseButton button = kelLeftButton)
    {
        KelMouseInfo info;
        info.fKind = kelMouseDown;
        info.fButton = button;
        info.fPoint = KelPoint(x, 12);
        return view.mouse(info);
    }

    static bool press(KelImageListView& view, unsigned short key, unsigned long message = WM_KEYDOWN)
    {
        KelKeyInfo info;
        info.fMessage = message;
        info.fKey = key;
        return view.key(info);
    }
};

} // namespace

TEST_F(ImageListView, SizesWithAndWithoutImages)
{
    KelImageListView view;
    EXPECT_EQ(view.desiredDrawableWidth(), 100);
    EXPECT_EQ(view.desiredDrawableHeight(), 40);
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), -1);

    show(view, "Three");
    EXPECT_EQ(view.imageCount(), 3);
    EXPECT_EQ(view.desiredDrawableWidth(), 104) << "3 x 8 + 4 x 16 + 16";
    EXPECT_EQ(view.desiredDrawableHeight(), 32);
    EXPECT_EQ(view.minDrawableWidth(), 104);
    EXPECT_EQ(view.maxDrawableWidth(), 104);
    EXPECT_EQ(view.minDrawableHeight(), 32);
    EXPECT_EQ(view.maxDrawableHeight(), 32);

    // Set while the list still has a frame 2: without a list the view would refuse it.
    view.setCurrentFrame(2);
    show(view, "(None)");
    EXPECT_EQ(view.imageList().getImageList(), nullptr);
    EXPECT_EQ(view.desiredDrawableWidth(), 100);
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), 2) << "the frame stays";
    EXPECT_FALSE(click(view, 30)) << "no images: the mouse is ignored";
    EXPECT_FALSE(press(view, VK_RIGHT));
    show(view, "Unknown List");
    EXPECT_EQ(view.desiredDrawableWidth(), 100);
}

TEST_F(ImageListView, ClicksGiveTheFrameOfTheirCell)
{
    // The first cell stands for no image, frame -1, so frame f is in cell f + 1. Clicks count up
    // to 4 beyond a cell's edges, which puts the borders at 28, 52, 76 and 100. For x 99, (99 - 4)
    // / 24 is 3, giving frame 2; for x 100 it is 4, giving frame 3, which does not exist.
    struct Case {
        long x;
        long frame;
    };
    // Starting from frame 1 each time; cell k spans 8 + 24 k to 24 + 24 k.
    const Case cases[] = {
        { 30, 0 },  { 10, -1 }, { 0, -1 },   { -30, -1 }, { 27, -1 }, { 28, 0 },
        { 52, 1 },  { 76, 2 },  { 99, 2 },
        // Right of the last cell: no image, the frame stays.
        { 100, 1 }, { 500, 1 },
    };
    KelImageListView view;
    show(view, "Three");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        view.setCurrentFrame(1);
        // True even at 100 and 500: the view takes these clicks although they pick no cell.
        EXPECT_TRUE(click(view, c.x));
        EXPECT_EQ(static_cast<long>(view.fCurrentFrame), c.frame);
    }
    view.setCurrentFrame(1);
    EXPECT_FALSE(click(view, 30, kelRightButton));
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), 1);
}

TEST_F(ImageListView, ArrowKeysStepAndWrapWithinTheImages)
{
    struct Case {
        long from;
        unsigned short key;
        unsigned long message;
        bool handled;
        long to;
    };
    // With three images the frame steps modulo 3: right from 2 gives 0, left from 0 gives 2. From
    // -1 the arrows are not handled and the frame stays. 'A' is reported as handled though it
    // moves nothing, and a key release is not handled.
    const Case cases[] = {
        { 0, VK_RIGHT, WM_KEYDOWN, true, 1 },
        { 2, VK_RIGHT, WM_KEYDOWN, true, 0 },
        { 1, VK_LEFT, WM_KEYDOWN, true, 0 },
        { 0, VK_LEFT, WM_KEYDOWN, true, 2 },
        { -1, VK_RIGHT, WM_KEYDOWN, false, -1 },
        { -1, VK_LEFT, WM_KEYDOWN, false, -1 },
        { 1, 'A', WM_KEYDOWN, true, 1 },
        { 1, VK_RIGHT, WM_KEYUP, false, 1 },
    };
    KelImageListView view;
    show(view, "Three");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        view.setCurrentFrame(c.from);
        // setCurrentFrame can refuse a frame, so the start is confirmed before the key is sent.
        // The first -1 case follows one that ends at 2, which also shows that -1 is accepted as a
        // frame.
        ASSERT_EQ(static_cast<long>(view.fCurrentFrame), c.from);
        EXPECT_EQ(press(view, c.key, c.message), c.handled);
        EXPECT_EQ(static_cast<long>(view.fCurrentFrame), c.to);
    }
}

TEST_F(ImageListView, FramesWithoutACellAndEchoesAreRefused)
{
    KelImageListView view;
    // Refused for want of a list and not remembered: once "Three" is shown the frame is still -1.
    view.setCurrentFrame(1);
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), -1) << "no list: nothing set";
    show(view, "Three");
    // With three images the accepted range is -1 to 2, so -2 and 3 are the nearest values outside
    // it.
    for (long frame : { -2L, 3L, 40L }) {
        view.setCurrentFrame(frame);
        EXPECT_EQ(static_cast<long>(view.fCurrentFrame), -1) << frame;
    }
    view.setCurrentFrame(2);
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), 2);

    // A listener that bounces another frame back while the first is being
    // assigned is ignored.
    ViewsChangeCounter mapper;
    // Runs inside the assignment made below. If this inner call took effect, the frame would end
    // at 0 and the counter would hear a second change.
    mapper.fAction = [&] { view.setCurrentFrame(0); };
    mapper.listenTo(view.fCurrentFrame);
    view.setCurrentFrame(1);
    EXPECT_EQ(mapper.fHeard, 1);
    EXPECT_EQ(static_cast<long>(view.fCurrentFrame), 1);
    mapper.forget(view.fCurrentFrame);
    // The flag is static, shared by all these views, so it must be back at true once an assignment
    // ends.
    EXPECT_TRUE(KelImageListView::fFrameAssignable);
}

TEST_F(ImageListView, PictureWithFrameOneFramed)
{
    KelImageListView view;
    show(view, "Three");
    view.setCurrentFrame(1);
    const KelRect bounds(0, 0, 104, 32);
    view.setBoundsValue(bounds);
    KelDC memory(KelPoint(104, 32));
    HDC dc = memory.getSystemContext();
    RECT all { 0, 0, 104, 32 };
    // The whole bitmap is compared, so pixels that the view leaves alone need a known colour.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    view.setHDC(dc);
    view.drawView(bounds);
    // The view is destroyed after memory, being declared before it, so it must not keep the handle
    // of a context that is gone by then.
    view.setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "imagelistview_frame1");
}

// In a parent that keeps its children's bounds, a list of the same size
// changes nothing of the layout: the view still draws the new images.
TEST_F(ImageListView, ANewListIsDrawnInAParentThatKeepsItsBounds)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ImageListRedraw";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ImageListRedraw", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(window);
    CWnd wnd;
    wnd.Attach(window);
    KelRef<KelContainer> top(new KelContainer);
    top->isOwnWindow(true);
    top->setCWnd(&wnd);
    top->setBoundsValue(KelRect(0, 0, 200, 60));
    top->showView();
    auto* view = new KelImageListView;
    show(*view, "Three");
    view->setBoundsValue(KelRect(10, 10, 10 + view->desiredWidth(), 10 + view->desiredHeight()));
    top->insertChild(view);
    view->showView();
    const KelRect placed = view->getBounds();
    // Discards what showing and placing the view marked for painting. Without this, the update
    // area found below could come from the setup and not from the new list.
    ValidateRect(window, nullptr);
    show(*view, "Grey");
    EXPECT_EQ(view->getBounds(), placed);
    RECT area {};
    EXPECT_TRUE(GetUpdateRect(window, &area, FALSE)) << "the new images are drawn";
    EXPECT_TRUE(KelRect(area.left, area.top, area.right, area.bottom).contains(view->getDrawableBounds()));
    top->deleteChild(0L);
    top->unmapParent();
    // A CWnd that is still attached destroys its window in its destructor, so the handle is
    // detached before it is destroyed here.
    wnd.Detach();
    DestroyWindow(window);
}
