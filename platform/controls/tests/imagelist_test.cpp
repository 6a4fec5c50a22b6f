// Image lists: cutting a strip into images, the two kinds of mask, the
// drawing styles, the list's growth and a handle that is no longer alive.
#include "controltest.hpp"

#include <platform/commctrl.hpp>

namespace {

// A COLORREF holds blue, green and red from the high byte down, so this is red 0, green 128, blue
// 128.
constexpr COLORREF kTeal = 0x808000; // the strips' transparent colour
const COLORREF kColours[] = { RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(220, 200, 0) };

// A strip of `count` 16 by 16 images: teal around a square of the image's
// colour from (4, 4) to (12, 12), and a black dot at (8, 8).
HBITMAP strip(int count, int width = 0)
{
    // The bitmap is made for the screen because a fresh memory DC holds a monochrome bitmap, and
    // one compatible with it would have no colours. A width of zero means exactly count images; a
    // larger one leaves columns at the right that the loop below does not paint.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width ? width : 16 * count, 16);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // FillRect leaves out the right and bottom edges, so the square of image i covers columns 16 *
    // i + 4 to 16 * i + 11. The order counts: the square goes over the teal and the dot over the
    // square.
    for (int i = 0; i < count; ++i) {
        HBRUSH teal = CreateSolidBrush(kTeal);
        HBRUSH colour = CreateSolidBrush(kColours[i % 4]);
        RECT all { 16 * i, 0, 16 * i + 16, 16 };
        RECT inner { 16 * i + 4, 4, 16 * i + 12, 12 };
        FillRect(dc, &all, teal);
        FillRect(dc, &inner, colour);
        SetPixelV(dc, 16 * i + 8, 8, RGB(0, 0, 0));
        DeleteObject(teal);
        DeleteObject(colour);
    }
    // The bitmap is taken out of the DC before it is handed over, since a bitmap can be selected
    // into only one DC at a time. The caller owns it and must delete it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

// A monochrome mask: white (transparent) but for the inner square.
HBITMAP maskStrip(int count)
{
    // One plane of one bit. Without initial bits the contents are undefined, so the whole mask is
    // filled white before the squares are cut.
    HBITMAP bitmap = CreateBitmap(16 * count, 16, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all { 0, 0, 16 * count, 16 };
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (int i = 0; i < count; ++i) {
        // The same square as in strip(), so a list masked by this bitmap and one masked by the
        // teal should draw alike.
        RECT inner { 16 * i + 4, 4, 16 * i + 12, 12 };
        FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

// Draws image 0 on a white 16 by 16 canvas and answers the pixels at the
// corner (1, 1) and in the square (5, 5).
std::pair<COLORREF, COLORREF> drawn(HIMAGELIST list, UINT style, COLORREF background = CLR_DEFAULT,
                                    COLORREF foreground = CLR_DEFAULT)
{
    // The canvas needs colour, hence the screen DC again. It starts white, so a white result at
    // the corner means that nothing was drawn there.
    HDC screen = GetDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, canvas);
    RECT all { 0, 0, 16, 16 };
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A width and height of zero ask for the whole image.
    EXPECT_TRUE(ImageList_DrawEx(list, 0, dc, 0, 0, 0, 0, background, foreground, style));
    // (1, 1) lies in the teal border and (5, 5) in the coloured square, clear of the black dot at
    // (8, 8).
    std::pair<COLORREF, COLORREF> pixels { GetPixel(dc, 1, 1), GetPixel(dc, 5, 5) };
    // The canvas must leave the DC first, because a bitmap that is still selected cannot be
    // deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(canvas);
    return pixels;
}

class ImageLists : public ControlTest { };

} // namespace

TEST_F(ImageLists, AStripIsCutIntoImagesOfTheListsWidth)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 1);
    ASSERT_NE(list, nullptr);
    HBITMAP four = strip(4);
    // 40 / 16 gives two images; the 8 columns left over must not become a third.
    HBITMAP ragged = strip(2, 40); // 40 pixels hold two whole images
    EXPECT_EQ(ImageList_AddMasked(list, four, kTeal), 0);
    EXPECT_EQ(ImageList_AddMasked(list, ragged, kTeal), 4) << "the index of the first image added";
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(16, 16));

    // Images lie side by side, so image 2 starts at 2 * 16 = 32 and ends at 48. The two bitmaps in
    // info are the list's own and are not deleted here.
    IMAGEINFO info {};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 2, &info));
    EXPECT_EQ(info.rcImage.left, 32);
    EXPECT_EQ(info.rcImage.right, 48);
    EXPECT_EQ(info.rcImage.bottom, 16);
    ASSERT_NE(info.hbmImage, nullptr);
    ASSERT_NE(info.hbmMask, nullptr) << "a masked list has a mask";
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twBitmapPixels(info.hbmImage, &width, &height, &pixels));
    EXPECT_EQ(width, 96);
    // Pixels are stored row by row, so the index is row * width + column: row 5, column 32 + 5 =
    // 37 is image 2's (5, 5). The value reads as red, green, blue, which puts the 200 of RGB(0, 0,
    // 200) in the low byte as C8.
    EXPECT_EQ(pixels[std::size_t(5 * width + 32 + 5)], 0x0000C8u) << "image 2's square is blue";
    ASSERT_TRUE(twBitmapPixels(info.hbmMask, &width, &height, &pixels));
    // In the mask, white marks the transparent pixels and black those to be drawn. The column is
    // 32 + 1, in the teal border of image 2; the top byte is cut off as it carries no colour.
    EXPECT_EQ(pixels[std::size_t(1 * width + 33)] & 0xFFFFFF, 0xFFFFFFu) << "the teal is transparent";
    EXPECT_EQ(pixels[std::size_t(5 * width + 37)] & 0xFFFFFF, 0u);

    HDC dc = CreateCompatibleDC(nullptr);
    // The list holds images 0 to 5, so these are the nearest wrong indexes on either side.
    for (int bad : { -1, 6 }) {
        EXPECT_FALSE(ImageList_GetImageInfo(list, bad, &info)) << bad;
        EXPECT_FALSE(ImageList_Draw(list, bad, dc, 0, 0, ILD_NORMAL)) << bad;
    }
    DeleteDC(dc);
    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    // For removal -1 is no error: it empties the list, unlike in the calls above.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    DeleteObject(four);
    DeleteObject(ragged);
    EXPECT_TRUE(ImageList_Destroy(list));
}

TEST_F(ImageLists, TheListGrowsByItsStepOnceTheInitialRoomIsTaken)
{
    // Room for four images at first and a growth step of three.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 4, 3);
    HBITMAP one = strip(1);
    HBITMAP four = strip(4);
    EXPECT_EQ(twImageListCapacity(list), 4);
    ImageList_Add(list, four, nullptr);
    EXPECT_EQ(twImageListCapacity(list), 4) << "four fit the initial room";
    // The fifth image does not fit, so the room grows from 4 to 4 + 3 = 7.
    ImageList_Add(list, one, nullptr);
    EXPECT_EQ(twImageListCapacity(list), 7);
    // Five images and four more make nine, past the seven there is room for; one further step
    // gives 10.
    ImageList_Add(list, four, nullptr);
    EXPECT_EQ(twImageListCapacity(list), 10);
    EXPECT_EQ(ImageList_GetImageCount(list), 9);
    DeleteObject(one);
    DeleteObject(four);
    ImageList_Destroy(list);
    // A width of zero and a negative initial size are both refused with a null handle, so there is
    // nothing to destroy.
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, 16, ILC_COLOR, -1, 1), nullptr);
}

TEST_F(ImageLists, DrawingStylesAndMasks)
{
    HBITMAP image = strip(1);
    HBITMAP mask = maskStrip(1);
    // Two lists with a mask, filled in two ways, and one without. The plain list is also given the
    // teal as transparent colour, but with no mask to keep it in, it must draw the teal.
    HIMAGELIST byColour = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    HIMAGELIST byBitmap = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    HIMAGELIST plain = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ImageList_AddMasked(byColour, image, kTeal);
    ImageList_Add(byBitmap, image, mask);
    ImageList_AddMasked(plain, image, kTeal);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF red = RGB(200, 0, 0);
    struct Case {
        const char* what;
        HIMAGELIST list;
        UINT style;
        COLORREF background;
        COLORREF foreground;
        COLORREF corner;
        COLORREF square;
    };
    // The blends can be worked out from the red (200, 0, 0) and the foreground (0, 0, 200). Half
    // of each gives (100, 0, 100); a quarter of the foreground and three quarters of the image
    // give (150, 0, 50). The corner stays white in both, since blending does not touch masked
    // pixels.
    const Case cases[] = {
        { "transparent by colour", byColour, ILD_TRANSPARENT, CLR_DEFAULT, CLR_DEFAULT, white, red },
        { "transparent by mask bitmap", byBitmap, ILD_TRANSPARENT, CLR_DEFAULT, CLR_DEFAULT, white, red },
        { "normal without a background colour is transparent", byColour, ILD_NORMAL, CLR_NONE, CLR_DEFAULT, white,
          red },
        { "normal with a background fills the mask", byColour, ILD_NORMAL, RGB(0, 0, 255), CLR_DEFAULT,
          RGB(0, 0, 255), red },
        { "an unmasked list draws every pixel", plain, ILD_TRANSPARENT, CLR_DEFAULT, CLR_DEFAULT, kTeal, red },
        { "blended half with the foreground", byColour, ILD_TRANSPARENT | ILD_BLEND50, CLR_DEFAULT, RGB(0, 0, 200),
          white, RGB(100, 0, 100) },
        { "blended a quarter", byColour, ILD_TRANSPARENT | ILD_BLEND25, CLR_DEFAULT, RGB(0, 0, 200), white,
          RGB(150, 0, 50) },
        { "blending with no colour leaves the image", byColour, ILD_BLEND50, CLR_NONE, CLR_NONE, white, red },
        { "the mask itself", byColour, ILD_MASK, CLR_DEFAULT, CLR_DEFAULT, white, RGB(0, 0, 0) },
    };
    // The lists are shared by the cases, so a failing one is named by its text.
    for (const Case& c : cases) {
        auto [corner, square] = drawn(c.list, c.style, c.background, c.foreground);
        EXPECT_EQ(corner, c.corner) << c.what;
        EXPECT_EQ(square, c.square) << c.what;
    }
    // The list's own background colour stands for CLR_DEFAULT.
    ImageList_SetBkColor(byColour, RGB(0, 255, 0));
    // The canvas is white, so green in the corner can only be the list's background colour.
    EXPECT_EQ(drawn(byColour, ILD_NORMAL).first, RGB(0, 255, 0));
    EXPECT_EQ(ImageList_GetBkColor(byColour), RGB(0, 255, 0));

    for (HIMAGELIST list : { byColour, byBitmap, plain })
        ImageList_Destroy(list);
    DeleteObject(image);
    DeleteObject(mask);
}

TEST_F(ImageLists, ADestroyedHandleIsRefused)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    HBITMAP image = strip(1);
    ImageList_AddMasked(list, image, kTeal);
    // From here on list is a dead handle, kept on purpose and passed to one function after
    // another. Each must notice it and answer its own kind of failure: FALSE, a count of 0 or an
    // index of -1.
    ASSERT_TRUE(ImageList_Destroy(list));
    int cx = 0;
    int cy = 0;
    IMAGEINFO info {};
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddMasked(list, image, kTeal), -1);
    EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_FALSE(ImageList_GetImageInfo(list, 0, &info));
    // The DC is a real one, so a refusal to draw comes from the list alone.
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    DeleteDC(dc);
    DeleteObject(image);
}

TEST_F(ImageLists, LookPlainTransparentAndBlended)
{
    // Rows: an unmasked list drawn plain (the teal kept), the masked list
    // drawn plain on its white background colour, transparent, and blended.
    HBITMAP image = strip(4);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 1);
    HIMAGELIST unmasked = ImageList_Create(16, 16, ILC_COLOR24, 4, 1);
    ImageList_AddMasked(list, image, kTeal);
    ImageList_Add(unmasked, image, nullptr);
    // The handler captures the two handles and uses them whenever the panel paints, so the lists
    // must live until the comparison is done.
    HWND panel = makeWith(
        [list, unmasked](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint {};
            HDC dc = BeginPaint(window, &paint);
            // Images stand 20 pixels apart, at 4, 24, 44 and 64, and the rows 24 apart, at 4, 28,
            // 52 and 76. The grey ground tells a transparent pixel from the white background of
            // the second row and the teal of the first.
            RECT all { 0, 0, 88, 96 };
            HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
            FillRect(dc, &all, grey);
            DeleteObject(grey);
            for (int i = 0; i < 4; ++i) {
                ImageList_Draw(unmasked, i, dc, 4 + 20 * i, 4, ILD_NORMAL);
                // The list has been given no background colour, so white is passed with the call.
                ImageList_DrawEx(list, i, dc, 4 + 20 * i, 28, 0, 0, RGB(255, 255, 255), CLR_NONE, ILD_NORMAL);
                ImageList_Draw(list, i, dc, 4 + 20 * i, 52, ILD_TRANSPARENT);
                ImageList_Draw(list, i, dc, 4 + 20 * i, 76, ILD_TRANSPARENT | ILD_BLEND50);
            }
            // EndPaint closes what BeginPaint opened; without the pair the window would stay
            // invalid and be sent WM_PAINT again.
            EndPaint(window, &paint);
            return 0;
        },
        "images", WS_CHILD | WS_VISIBLE, 0, 0, 88, 96, fParent);
    expectWindowMatches(panel, "imagelist");
    ImageList_Destroy(unmasked);
    ImageList_Destroy(list);
    DeleteObject(image);
}
