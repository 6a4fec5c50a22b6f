// Image lists from resource entries: how an entry cuts its strip (by column
// width, by column count, a count of 0 or less taken as absent, a width of
// 0 taken as 1), its masks, image sizes at and past the ends of the list,
// and the handles of one name sharing one list until the last goes.
#include "imagetables.hpp"

#include <imglist.hpp>

#include <enumvalue.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Asks the collection directly: making a KelImageList to find out would itself load the list and
// change the answer.
bool inCollection(const char* name)
{
    KelImageListData* data = nullptr;
    return KelImageList::fImageListCollection.Lookup(KelAtom(name), data) != FALSE;
}

// Whether the mask marks the pixel transparent (white).
bool transparentAt(HBITMAP mask, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mask);
    const COLORREF pixel = GetPixel(dc, x, y);
    // The mask belongs to the image list, so it is only taken out of the context here, before the
    // context goes, and not deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixel == RGB(255, 255, 255);
}

class ImageList : public ImageTablesTest {
protected:
    void SetUp() override
    {
        ImageTablesTest::SetUp();
        // The red part differs in each column and still fits a byte: the widest strip ends at 71 *
        // 3 = 213.
        const auto grey = [](int x, int) { return RGB(x * 3, 100, 100); };
        // All strips go in one call, because addStrips refuses a second one in the same test.
        addStrips({ { "IMGSTRIP64", packedStrip(64, 16, grey) },
                    { "IMGSTRIP72", packedStrip(72, 20, grey) },
                    // Left image black, right image red.
                    { "IMGHALVES",
                      packedStrip(32, 16, [](int x, int) { return x < 16 ? RGB(0, 0, 0) : RGB(255, 0, 0); }) } });
    }
};

} // namespace

TEST_F(ImageList, ResourceEntriesCutTheirStrips)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, KelData>> keys;
        long width, height;
        int count;
        int capacity;
    };
    // A column width divides the strip into images: 64 / 16 gives 4. A column count gives the
    // width instead: 72 / 4 is 18. With the width at 1, the 64-pixel strip falls into 64 images.
    const Case cases[] = {
        { "By Width", { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Column Width", KelData(16L) } }, 16, 16, 4, 4 },
        { "By Columns", { { "Bitmap", bitmapName("IMGSTRIP72") }, { "Bitmap Columns", KelData(4L) } }, 18, 20, 4, 4 },
        { "One Column", { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Columns", KelData(1L) } }, 64, 16, 1, 1 },
        { "Width Zero", { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Column Width", KelData(0L) } }, 1, 16, 64, 64 },
        { "Width Absent", { { "Bitmap", bitmapName("IMGSTRIP64") } }, 1, 16, 64, 64 },
        // A count of 0 or less is taken as absent: the width is the entry's.
        { "Columns Zero",
          { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Columns", KelData(0L) }, { "Bitmap Column Width", KelData(16L) } },
          16, 16, 4, 4 },
        { "Columns Negative",
          { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Columns", KelData(-4L) }, { "Bitmap Column Width", KelData(32L) } },
          32, 16, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a name of its own, because addEntry adds keys to an entry that already
        // exists and would keep those of an earlier case.
        addEntry(c.name, c.keys);
        KelImageList list { KelAtom(c.name) };
        ASSERT_NE(list.getImageList(), nullptr);
        EXPECT_EQ(list.getImageWidth(0), c.width);
        EXPECT_EQ(list.getImageHeight(0), c.height);
        EXPECT_EQ(list.getImageList()->GetImageCount(), c.count);
        // The list is made with room for just the images it holds, so the capacity equals the
        // count in each case.
        EXPECT_EQ(twImageListCapacity(list.getImageList()->GetSafeHandle()), c.capacity);
        EXPECT_STREQ(list.getName().str(), c.name);
    }
}

TEST_F(ImageList, ImageSizesOutsideTheListAnswerZero)
{
    addEntry("Four", { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Column Width", KelData(16L) } });
    KelImageList list { KelAtom("Four") };
    // The four images have the indices 0 to 3, so -1 and 4 are the nearest ones outside. They are
    // 16 by 16, which lets one number serve for both width and height.
    const struct {
        int index;
        long size;
    } cases[] = { { -1, 0 }, { 0, 16 }, { 3, 16 }, { 4, 0 }, { 1000, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list.getImageWidth(c.index), c.size);
        EXPECT_EQ(list.getImageHeight(c.index), c.size);
    }

    KelImageList unknown { KelAtom("No Such Image List") };
    EXPECT_EQ(unknown.getImageList(), nullptr);
    EXPECT_EQ(unknown.getImageWidth(0), 0);
    EXPECT_EQ(unknown.getImageHeight(0), 0);
    // A name that cannot be loaded must leave nothing behind in the collection.
    EXPECT_FALSE(inCollection("No Such Image List"));

    // Here the entry does exist, but without a strip to cut; the column width alone must not be
    // reported as an image's width.
    addEntry("No Bitmap", { { "Bitmap Column Width", KelData(16L) } });
    KelImageList empty { KelAtom("No Bitmap") };
    EXPECT_EQ(empty.getImageWidth(0), 0) << "an entry without a bitmap holds no images";
}

TEST_F(ImageList, MasksMakeTheirColourTransparent)
{
    struct Case {
        const char* name;
        long maskType;
        COLORREF maskColor;
        bool masked, blackTransparent, redTransparent;
        // Stored as a value of "Mask Type Enum", as the builder writes it.
        bool asEnumeration;
    };
    // The mask colour is red throughout, so the mask type alone decides: type 0 ignores it, type 1
    // makes the red image transparent, and type 2 without a bitmap leaves red opaque. The
    // enumerated case must give the same result as the plain number 1.
    const Case cases[] = {
        { "No Mask", 0, RGB(255, 0, 0), false, false, false, false },
        { "Red Mask", 1, RGB(255, 0, 0), true, false, true, false },
        { "Red Mask Enumerated", 1, RGB(255, 0, 0), true, false, true, true },
        // A bitmap mask without its bitmap: black is transparent.
        { "Bitmap Mask Without Bitmap", 2, RGB(255, 0, 0), true, true, false, false },
    };
    const KelAtom maskTypeEnum("Mask Type Enum");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addEntry(c.name, { { "Bitmap", bitmapName("IMGHALVES") },
                           { "Bitmap Column Width", KelData(16L) },
                           { "Mask Type",
                             c.asEnumeration ? KelData(KelEnum(static_cast<_KelAtomRecord*>(maskTypeEnum), static_cast<int>(c.maskType)))
                                             : KelData(c.maskType) },
                           { "Mask Color", KelData(KelColor(GetRValue(c.maskColor), GetGValue(c.maskColor), GetBValue(c.maskColor))) } });
        KelImageList list { KelAtom(c.name) };
        ASSERT_NE(list.getImageList(), nullptr);
        EXPECT_EQ(list.getImageList()->GetImageCount(), 2);
        IMAGEINFO black {}, red {};
        ASSERT_TRUE(list.getImageList()->GetImageInfo(0, &black));
        ASSERT_TRUE(list.getImageList()->GetImageInfo(1, &red));
        // An unmasked list has no mask bitmap at all, so the pixel checks below are skipped for
        // it.
        EXPECT_EQ(black.hbmMask != nullptr, c.masked);
        if (!c.masked)
            continue;
        // The image's place within the list's bitmap comes from rcImage; 8 pixels further in is
        // the middle of a 16-pixel image.
        EXPECT_EQ(transparentAt(black.hbmMask, black.rcImage.left + 8, 8), c.blackTransparent);
        EXPECT_EQ(transparentAt(red.hbmMask, red.rcImage.left + 8, 8), c.redTransparent);
    }
}

// A bitmap that is a part of another is cut from its own rectangle.
TEST_F(ImageList, APartOfABitmapGivesOnlyItsOwnImages)
{
    // The rectangle covers columns 16 to 31 of the 32-pixel strip, its right edge being exclusive,
    // and that is the red image.
    addResource("Bitmap List", "Red Half",
                { { "Bitmap", KelData(KelAtom("IMGHALVES")) },
                  { "Left", KelData(16L) },
                  { "Top", KelData(0L) },
                  { "Right", KelData(32L) },
                  { "Bottom", KelData(16L) } });
    addEntry("Part", { { "Bitmap", bitmapName("Red Half") }, { "Bitmap Column Width", KelData(16L) } });
    KelImageList list { KelAtom("Part") };
    ASSERT_NE(list.getImageList(), nullptr);
    // Cutting the whole strip at width 16 would give 2 images; the part gives 1.
    ASSERT_EQ(list.getImageList()->GetImageCount(), 1);
    IMAGEINFO info {};
    ASSERT_TRUE(list.getImageList()->GetImageInfo(0, &info));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmImage);
    EXPECT_EQ(GetPixel(dc, info.rcImage.left + 8, 8), RGB(255, 0, 0)) << "the red half, not the black one";
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST_F(ImageList, HandlesOfOneNameShareOneListUntilTheLastGoes)
{
    addEntry("Shared", { { "Bitmap", bitmapName("IMGSTRIP64") }, { "Bitmap Column Width", KelData(16L) } });
    // Held by pointer so that the test can choose the moment at which each handle is destroyed.
    auto first = std::make_unique<KelImageList>(KelAtom("Shared"));
    auto second = std::make_unique<KelImageList>(KelAtom("Shared"));
    ASSERT_NE(first->getImageList(), nullptr);
    EXPECT_EQ(first->getImageList(), second->getImageList());
    EXPECT_EQ(first->getData()->fRefCount, 2);
    EXPECT_TRUE(inCollection("Shared"));

    // Assigning a handle that shares the same data counts nothing.
    *second = *first;
    EXPECT_EQ(first->getData()->fRefCount, 2);
    KelImageList copy(*first);
    EXPECT_EQ(copy.getData(), first->getData());
    // Copying a handle adds one to the count, and assigning an empty handle to the copy below
    // takes it away again.
    EXPECT_EQ(first->getData()->fRefCount, 3);
    copy = KelImageList();
    EXPECT_EQ(copy.getData(), nullptr);
    EXPECT_EQ(first->getData()->fRefCount, 2);

    // The count falls from 2 to 1, so the shared list has to outlive the handle that first loaded
    // it.
    first.reset();
    ASSERT_NE(second->getImageList(), nullptr);
    EXPECT_EQ(second->getImageList()->GetImageCount(), 4) << "the other handle's list is intact";
    EXPECT_TRUE(inCollection("Shared"));
    second.reset();
    EXPECT_FALSE(inCollection("Shared"));

    // Loaded again from the entry.
    KelImageList again { KelAtom("Shared") };
    // A count of 1 shows fresh data that carries nothing over from the handles destroyed above.
    EXPECT_EQ(again.getData()->fRefCount, 1);
    // Assigning a name lets go of the old data first held; as this was its only handle, "Shared"
    // leaves the collection even though the new name finds nothing.
    again = KelAtom("No Such Image List");
    EXPECT_FALSE(inCollection("Shared"));
    EXPECT_EQ(again.getImageList(), nullptr);
}

TEST_F(ImageList, TheHookSuppliesListsNoTableHolds)
{
    // Static because the lambda below captures nothing and so could not reach an ordinary local.
    // It is set to 0 again on the next line since a static keeps its value if the test is repeated
    // in one process.
    static int asked = 0;
    asked = 0;
    // The fixture's TearDown sets the hook back to null, so it does not reach into other tests.
    KelImageList::getImageListDataFunc = [](const KelAtom& name) -> KelImageListData* {
        ++asked;
        if (name != KelAtom("From Hook"))
            return nullptr;
        // The data is handed over to the handles; nothing in the test deletes it.
        auto* data = new KelImageListData;
        // Makes room for 2 images of 8 by 8 but adds none, so index 0 is already past the end and
        // its width is 0, not 8.
        data->fImageList.Create(8, 8, FALSE, 2, 1);
        return data;
    };
    auto first = std::make_unique<KelImageList>(KelAtom("From Hook"));
    ASSERT_NE(first->getImageList(), nullptr);
    EXPECT_EQ(first->getImageWidth(0), 0) << "a list without images";
    KelImageList second { KelAtom("From Hook") };
    // The hook ran once for the first handle; the second found the name in the collection and did
    // not ask.
    EXPECT_EQ(asked, 1) << "the second handle shares the first's data";
    EXPECT_EQ(second.getData(), first->getData());
    first.reset();
    EXPECT_TRUE(inCollection("From Hook"));
    second = KelAtom("Not Known Either");
    EXPECT_FALSE(inCollection("From Hook"));
    // The unknown name was the second question. The hook answered null, and the assignment still
    // released the last handle of "From Hook".
    EXPECT_EQ(asked, 2);
}

// The library's own lists, from its base table and its bitmaps: 16-pixel
// images, the magenta of the masked strips transparent.
TEST_F(ImageList, TheLibrarysOwnListsLoadFromItsBaseTable)
{
    struct Case {
        const char* name;
        int count;
        long height;
        bool masked;
    };
    const Case cases[] = {
        { "Frame Button List", 4, 14, false },
        { "Framework Tools List", 8, 16, true },
        { "Add Remove", 2, 16, true },
        { "DBNavigator List", 20, 16, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelImageList list { KelAtom(c.name) };
        ASSERT_NE(list.getImageList(), nullptr);
        EXPECT_EQ(list.getImageList()->GetImageCount(), c.count);
        EXPECT_EQ(list.getImageWidth(0), 16);
        EXPECT_EQ(list.getImageHeight(0), c.height);
        IMAGEINFO first {};
        ASSERT_TRUE(list.getImageList()->GetImageInfo(0, &first));
        // Only the first image is asked, since whether there is a mask is a property of the whole
        // list.
        EXPECT_EQ(first.hbmMask != nullptr, c.masked);
        if (c.masked) {
            EXPECT_TRUE(transparentAt(first.hbmMask, first.rcImage.left, 0)) << "the corner is background";
        }
    }
}
