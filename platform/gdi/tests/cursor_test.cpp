// The two-colour form in which a display shows a cursor: opaque pixels black
// or white by their image, transparent ones not shown, inverting ones black.
#include "../present.hpp"

#include "canvas.hpp"

#include <gtest/gtest.h>

using namespace tw::gdi::test;

TEST(CursorMasks, OpaqueTransparentAndInvertingPixels)
{
    // One row of eight pixels over a row that shows nothing: the AND mask
    // (rows padded to 16 bits, the leftmost pixel in the highest bit) lets the
    // screen through on the right half; the image alternates black and white.
    const BYTE andBits[] = { 0x0F, 0x00, 0xFF, 0x00 };
    const std::uint32_t image[] = { 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0 };
    Owned<HBITMAP> mask(CreateBitmap(8, 2, 1, 1, andBits));
    Owned<HBITMAP> color(CreateBitmap(8, 2, 1, 32, image));
    ICONINFO info { FALSE, 2, 1, mask, color };
    HCURSOR cursor = CreateIconIndirect(&info);
    ASSERT_NE(cursor, nullptr);
    tw::gdi::CursorMasks shape = tw::gdi::cursorMasks(cursor);
    EXPECT_EQ(shape.width, 8);
    EXPECT_EQ(shape.height, 2);
    EXPECT_EQ(shape.hotX, 2);
    EXPECT_EQ(shape.hotY, 1);
    ASSERT_EQ(shape.shown.size(), 2u);
    // Bits from the lowest: the four opaque pixels and the two that invert.
    EXPECT_EQ(static_cast<BYTE>(shape.shown[0]), 0xAF);
    EXPECT_EQ(static_cast<BYTE>(shape.dark[0]), 0xA5) << "black where opaque and black, and where it inverts";
    EXPECT_EQ(shape.shown[1], 0);
    EXPECT_EQ(shape.dark[1], 0);
    DestroyCursor(cursor);

    tw::gdi::CursorMasks none = tw::gdi::cursorMasks(nullptr);
    EXPECT_EQ(none.width, 1);
    EXPECT_EQ(none.shown, std::string(1, '\0')) << "no cursor shows nothing";
}
