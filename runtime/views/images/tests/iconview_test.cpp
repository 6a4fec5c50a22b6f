// The icon decoration and the icon view: the icon's size (the system's for
// an empty icon being rearranged), the "Icon" key read and written, a new
// icon of the same size redrawn in place and another asking for new
// bounds, and the decoration's picture.
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <drawcontext.hpp>
#include <iconview.hpp>

#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A square icon: four coloured quarters, transparent outside a diamond.
HICON makeIcon(int side)
{
    std::vector<unsigned long> colour(static_cast<std::size_t>(side) * side);
    // Rows of a one-bit bitmap made by CreateBitmap are padded to 16-bit words: side 32 gives 4
    // bytes a row, side 48 gives 6.
    const int rowBytes = ((side + 15) / 16) * 2;
    std::vector<unsigned char> mask(static_cast<std::size_t>(rowBytes) * side, 0);
    const int half = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const unsigned long quarters[] = { 0x00C00000, 0x0000A000, 0x000000C0, 0x00C0C000 };
            // The row half adds 2 and the column half adds 1, so the quarters run top left, top
            // right, bottom left, bottom right.
            colour[static_cast<std::size_t>(y) * side + x] = quarters[(y >= half) * 2 + (x >= half)];
            // Counted outwards from 0 on both sides of the centre, so an even side stays
            // symmetric: for side 32, columns 15 and 16 both give 0, and columns 0 and 31 both
            // give 15.
            const int dx = x < half ? half - 1 - x : x - half;
            const int dy = y < half ? half - 1 - y : y - half;
            // A set bit in an icon's mask marks the pixel transparent, the leftmost pixel in the
            // highest bit. For side 32 a corner has 15 + 15 = 30, which is at least 16 and so
            // falls outside the diamond.
            if (dx + dy >= half)
                mask[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    ICONINFO info {};
    info.fIcon = TRUE;
    info.hbmMask = CreateBitmap(side, side, 1, 1, mask.data());
    info.hbmColor = CreateBitmap(side, side, 1, 32, colour.data());
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are released here, while the icon itself is
    // left for the caller to destroy.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

KelRef<KelIcon> iconObject(HICON handle)
{
    KelRef<KelIcon> icon(new KelIcon);
    *icon = static_cast<void*>(handle);
    return icon;
}

KelData objectValue(const KelRef<KelIcon>& icon)
{
    return KelData(static_cast<const KelProbeObject*>(static_cast<KelIcon*>(icon)));
}

class IconView : public HeadlessTest {
protected:
    void TearDown() override
    {
        // The test body's decorations and views are locals and already gone by now, so none of
        // them still shows a handle destroyed here.
        for (HICON icon : fIcons)
            DestroyIcon(icon);
        HeadlessTest::TearDown();
    }
    // emplace_back returns the stored element, so one call both records the handle for TearDown
    // and hands it to the test.
    HICON icon(int side) { return fIcons.emplace_back(makeIcon(side)); }

    std::vector<HICON> fIcons;
};

} // namespace

TEST_F(IconView, SizesNamesAndTheIconKey)
{
    KelIconDecoration decoration;
    EXPECT_STREQ(decoration.getInteractorName().str(), "Icon");
    EXPECT_STREQ(decoration.fIcon->getName().str(), "companyIcon");
    EXPECT_STREQ(static_cast<const char*>(decoration.getPrettyName()), "Icon (unconnected)");

    decoration.fIcon = iconObject(icon(32));
    EXPECT_EQ(decoration.desiredDrawableWidth(), 32);
    EXPECT_EQ(decoration.desiredDrawableHeight(), 32);

    // Read from the description: no "Icon" is the nil icon, which has no
    // size until the view is rearranged.
    KelTable description;
    KelTable local;
    // The empty description must replace the 32-pixel icon set above, not leave it standing.
    decoration.setProperties(description, local, false);
    EXPECT_EQ(decoration.fIcon->getName(), KEL_NIL_ATOM);
    EXPECT_EQ(decoration.desiredDrawableWidth(), 0);
    decoration.rearrangeView();
    EXPECT_EQ(decoration.desiredDrawableWidth(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(decoration.desiredDrawableHeight(), GetSystemMetrics(SM_CYICON));
    // Ends the rearranging begun above, so that the checks after it do not run with the system's
    // size standing in.
    decoration.noRearrangeView();

    KelTable named;
    named.set(KelAtom("Icon"), KelData(KelAtom("Some Icon")));
    decoration.setProperties(named, local, false);
    EXPECT_STREQ(decoration.fIcon->getName().str(), "Some Icon");
    // getProperties returns a reference to a table that the caller has to delete, hence the
    // unique_ptr around its address.
    const std::unique_ptr<KelTable> stored(&decoration.getProperties(false));
    EXPECT_STREQ(KelAtom(stored->get(KelAtom("Icon"))).str(), "Some Icon");
    decoration.setProperties(description, local, false);
    const std::unique_ptr<KelTable> plain(&decoration.getProperties(false));
    EXPECT_FALSE(plain->entryExists(KelAtom("Icon"))) << "the nil icon is the default";

    KelIconView view;
    EXPECT_STREQ(static_cast<const char*>(view.getPrettyName()), "Icon");
    EXPECT_EQ(view.getViewKind(), 2);
    EXPECT_TRUE(view.isEditorView());
    EXPECT_EQ(view.getBridge(), static_cast<KelBridge*>(&view));
    EXPECT_EQ(view.getInteractor(), static_cast<KelInteractor*>(&view));
}

TEST_F(IconView, AnIconOfTheSameSizeRedrawsInPlace)
{
    KelIconView view;
    view.fIcon = iconObject(icon(32));
    struct Case {
        const char* name;
        int side;
        bool asksForBounds;
    };
    // The order matters, since each icon is compared with the one the previous case left: 32 to 32
    // keeps the bounds, 32 to 48 asks for new ones, 48 to 48 keeps them again.
    const Case cases[] = { { "same size", 32, false }, { "larger", 48, true }, { "same again", 48, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the request left by the case before; otherwise the one raised by "larger" would
        // still be seen in "same again".
        view.isResizing(false);
        const KelRef<KelIcon> next = iconObject(icon(c.side));
        view.receiveFromEditor(objectValue(next));
        EXPECT_EQ(view.fIcon, next);
        EXPECT_EQ(view.isResizing(), c.asksForBounds);
    }
}

TEST_F(IconView, DecorationPicture)
{
    KelIconDecoration decoration;
    decoration.fIcon = iconObject(icon(32));
    const KelRect bounds(0, 0, 32, 32);
    decoration.setBoundsValue(bounds);
    KelDC memory(KelPoint(32, 32));
    HDC dc = memory.getSystemContext();
    RECT all { 0, 0, 32, 32 };
    // The pixels outside the diamond are not painted by the icon, so the background needs a known
    // colour for the picture to compare equal.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    decoration.setHDC(dc);
    decoration.drawView(bounds);
    // The memory context is declared after the decoration and so is destroyed first; the
    // decoration must not keep its handle.
    decoration.setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "icondecoration");
}
