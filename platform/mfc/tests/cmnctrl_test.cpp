// The wrappers of the common controls: the image list object's ownership of
// its list, and the list view's and header's members against the controls.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_cmn.hpp>

#include <string>
#include <vector>

namespace {

class CommonWrappers : public WindowTest { };

// A 48 by 16 strip: three images, teal (0x808000) but for a red pixel at (5, 5) of each.
void makeStrip(CBitmap& bitmap)
{
    HDC screen = GetDC(nullptr);
    bitmap.Attach(CreateCompatibleBitmap(screen, 48, 16));
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH teal = CreateSolidBrush(0x808000);
    RECT all { 0, 0, 48, 16 };
    FillRect(dc, &all, teal);
    DeleteObject(teal);
    for (int i = 0; i < 3; ++i)
        SetPixelV(dc, 16 * i + 5, 5, RGB(255, 0, 0));
    SelectObject(dc, previous);
    DeleteDC(dc);
}

} // namespace

TEST_F(CommonWrappers, AnImageListObjectOwnsItsList)
{
    CBitmap bitmap;
    makeStrip(bitmap);
    HIMAGELIST handle = nullptr;
    {
        CImageList images;
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
        EXPECT_FALSE(images.Create(16, 16, ILC_COLOR24, 1, 1)) << "it holds a list already";
        EXPECT_EQ(images.Add(&bitmap, COLORREF(0x808000)), 0);
        EXPECT_EQ(images.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 3);
        EXPECT_EQ(images.GetImageCount(), 6);
        IMAGEINFO info {};
        ASSERT_TRUE(images.GetImageInfo(4, &info));
        EXPECT_EQ(info.rcImage.left, 64);
        int cx = 0;
        int cy = 0;
        EXPECT_TRUE(images.GetIconSize(&cx, &cy));
        EXPECT_EQ(cx, 16);
        handle = images.GetSafeHandle();

        CImageList borrowed;
        EXPECT_TRUE(borrowed.Attach(handle));
        EXPECT_EQ(borrowed.Detach(), handle) << "a detached list is not destroyed with the object";
    }
    EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "the list went with its object";
    EXPECT_FALSE(ImageList_Destroy(handle));
}
