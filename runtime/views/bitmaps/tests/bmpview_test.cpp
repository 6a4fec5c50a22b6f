// The bitmap view and the bitmap bar: sizes from the bitmap, an empty
// reference, the one request for bounds of a view laid out too small, the
// "Bitmap" keys, and the pictures at the bitmap's size and stretched.
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <bmpview.hpp>
#include <drawcontext.hpp>

#include <table.hpp>

#include <platform/gdi.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTopLeft = RGB(0xC0, 0, 0);
constexpr COLORREF kBottomRight = RGB(0xC0, 0xC0, 0);

// Four coloured quarters, so that position, clipping and stretching show.
KelRef<KelBitmap> quarters(int width, int height)
{
    std::vector<unsigned long> pixels(static_cast<std::size_t>(width) * height);
    const unsigned long colours[] = { 0x00C00000, 0x0000A000, 0x000000C0, 0x00C0C000 };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = colours[(y >= height / 2) * 2 + (x >= width / 2)];
    return KelRef<KelBitmap>(new KelBitmap(reinterpret_cast<char*>(pixels.data()), width, height, 1, 32));
}

// The view drawn into a white memory picture of its bounds' size.
class Canvas {
public:
    Canvas(KelView& view, long width, long height) : fMemory(KelPoint(width, height)), fBounds(0, 0, width, height)
    {
        view.setBoundsValue(fBounds);
    }
    // The whole view, frame and fill included.
    void drawView(KelView& view)
    {
        clear();
        view.setHDC(fMemory.getSystemContext());
        view.drawView(fBounds);
        view.setHDC(nullptr);
    }
    // Only what the view's own draw paints.
    void draw(KelView& view)
    {
        clear();
        view.setHDC(fMemory.getSystemContext());
        view.draw(fBounds);
        view.setHDC(nullptr);
    }
    // In the picture's own pixels, whatever clip and origin the drawing
    // left behind.
    COLORREF pixel(int x, int y)
    {
        HDC dc = fMemory.getSystemContext();
        SelectClipRgn(dc, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        return GetPixel(dc, x, y);
    }
    HBITMAP bitmap() const { return fMemory.getBitmap(); }

private:
    void clear()
    {
        HDC dc = fMemory.getSystemContext();
        SelectClipRgn(dc, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        RECT all { 0, 0, static_cast<int>(fBounds.right), static_cast<int>(fBounds.bottom) };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

    KelDC fMemory;
    KelRect fBounds;
};

class BitmapView : public HeadlessTest { };

} // namespace

TEST_F(BitmapView, SizesFollowTheBitmapOrTheStretchLimits)
{
    KelBitmapView view;
    EXPECT_STREQ(view.getInteractorName().str(), "Bitmap");
    EXPECT_STREQ(static_cast<const char*>(view.getPrettyName()), "Picture (unconnected)");
    EXPECT_STREQ(view.fPicture->getName().str(), "companyBitmap");

    view.fPicture = quarters(16, 12);
    EXPECT_EQ(view.minDrawableWidth(), 16);
    EXPECT_EQ(view.maxDrawableWidth(), 16);
    EXPECT_EQ(view.desiredDrawableHeight(), 12);
    EXPECT_EQ(view.maxDrawableHeight(), 12);
    view.stretchable = true;
    EXPECT_EQ(view.minDrawableWidth(), 10);
    EXPECT_EQ(view.maxDrawableHeight(), 800);

    KelBitmapView copy(view);
    EXPECT_EQ(copy.fPicture, view.fPicture);
    EXPECT_TRUE(copy.stretchable);
}

TEST_F(BitmapView, AnEmptyReferenceSizesZeroAndDrawsNothing)
{
    KelBitmapView view;
    view.fPicture = KelRef<KelBitmap>();
    EXPECT_EQ(view.desiredDrawableWidth(), 0);
    EXPECT_EQ(view.desiredDrawableHeight(), 0);
    Canvas canvas(view, 8, 8);
    view.isResizing(false);
    canvas.draw(view);
    EXPECT_FALSE(view.isResizing());
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(canvas.pixel(x, x), kWhite) << x;
}

// A parent that cannot grow the view lays it out small again after every
// request; the view must stop asking and draw what fits.
TEST_F(BitmapView, TooSmallAsksOnceForEachBitmapThenDrawsClipped)
{
    KelBitmapView view;
    view.fPicture = quarters(16, 16);
    Canvas canvas(view, 10, 6);
    struct Step {
        const char* name;
        bool newBitmap;
        bool asks;
    };
    const Step steps[] = {
        { "first paint asks", false, true },
        { "laid out small again: drawn clipped", false, false },
        { "and again", false, false },
        { "another bitmap asks once more", true, true },
        { "then drawn clipped", false, false },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.newBitmap)
            view.fPicture = quarters(16, 16);
        view.isResizing(false);
        canvas.draw(view);
        EXPECT_EQ(view.isResizing(), s.asks);
        EXPECT_EQ(canvas.pixel(5, 3) == kWhite, s.asks) << "nothing drawn while asking";
    }
    EXPECT_EQ(canvas.pixel(5, 3), kTopLeft) << "the top-left quarter, clipped";
}

TEST_F(BitmapView, TheBitmapKey)
{
    KelBitmapView view;
    const KelRef<KelBitmap> picture = quarters(4, 4);
    view.fPicture = picture;
    const std::unique_ptr<KelTable> stored(&view.getProperties(false));
    KelData value;
    ASSERT_TRUE(stored->get(KelAtom("Bitmap"), value)) << "always written";

    KelBitmapView back;
    KelTable parent;
    back.fPicture = KelRef<KelBitmap>();
    back.setProperties(*stored, parent, false);
    EXPECT_EQ(back.fPicture, picture);

    KelTable none;
    back.isResizing(false);
    back.setProperties(none, parent, false);
    EXPECT_STREQ(back.fPicture->getName().str(), "companyBitmap");
    EXPECT_TRUE(back.isResizing());
}

TEST_F(BitmapView, PictureAtItsSizeAndStretched)
{
    struct Case {
        const char* golden;
        bool stretchable;
        long width, height;
    };
    // 0: the view's own desired size.
    const Case cases[] = { { "bitmapview_natural", false, 0, 0 }, { "bitmapview_stretched", true, 40, 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        KelBitmapView view;
        view.fPicture = quarters(16, 12);
        view.stretchable = c.stretchable;
        const long width = c.width ? c.width : view.desiredWidth();
        const long height = c.height ? c.height : view.desiredHeight();
        Canvas canvas(view, width, height);
        view.isResizing(false);
        canvas.drawView(view);
        EXPECT_FALSE(view.isResizing());
        // Inside the view's 2-pixel frame.
        EXPECT_EQ(canvas.pixel(2, 2), kTopLeft);
        EXPECT_EQ(canvas.pixel(static_cast<int>(width) - 3, static_cast<int>(height) - 3), kBottomRight)
            << "the bitmap reaches the far corner";
        expectViewsGolden(canvas.bitmap(), c.golden);
    }
}

TEST_F(BitmapView, BarIsAsLargeAsItsBackground)
{
    KelBitmapBar bar;
    EXPECT_STREQ(bar.getInteractorName().str(), "Bitmap Bar");
    EXPECT_TRUE(bar.borderIsShowing());
    bar.fBackground = quarters(30, 8);
    EXPECT_EQ(bar.desiredDrawableWidth(), 30);
    EXPECT_EQ(bar.maxDrawableWidth(), 30);
    EXPECT_EQ(bar.desiredDrawableHeight(), 8);
    EXPECT_EQ(bar.maxDrawableHeight(), 8);
    bar.fBackground = KelRef<KelBitmap>();
    EXPECT_EQ(bar.desiredDrawableWidth(), 0);

    KelTable table;
    KelTable parent;
    table.set(KelAtom("Bar Color"), KelData(1L));
    bar.setProperties(table, parent, false);
    EXPECT_FALSE(table.entryExists(KelAtom("Bar Color")));
    EXPECT_STREQ(bar.fBackground->getName().str(), "companyBitmap");
    const std::unique_ptr<KelTable> stored(&bar.getProperties(false));
    for (const char* key : { "Bar Color", "Step Size", "Page Size", "Track Thumb", "Background Bitmap" })
        EXPECT_FALSE(stored->entryExists(KelAtom(key))) << key;
}
