// The image reader: a table of files under the web root that it measures or
// leaves, a sweep of a file cut short at every length, the addresses it
// never opens, and what an address entered in a sheet or stored does to the
// size.
#include "images/imageurl.hpp"

#include "tests/fixtures/webroot.hpp"

#include <keldata.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr std::uint8_t kPalette8 = 0x80 | 2;

// A GIF with everything before its image: a colour table of 8 entries, a
// comment and an application extension; its image is 48 by 16.
JavaBytes fullGif()
{
    return gifHeader("GIF89a", 64, 64, kPalette8) + gifColourTable(8) + gifComment("made here") + gifApplication()
        + gifImage(48, 16) + JavaBytes { kGifTrailer };
}

std::string underRoot(const char* name)
{
    return javaWebRoot() + "/" + name;
}

// The size the sheet's reader gives for the address, starting from 7 by 9.
std::optional<KelImageSize> measuredInSheet(const char* address)
{
    KelTable sheet;
    sheet.set(KelAtom("Image URL"), KelData(KelString(address)));
    int width = 7;
    int height = 9;
    KelString current;
    kelReadImageURLProperties(sheet, sheet, true, width, height, current);
    if (width == 7 && height == 9)
        return std::nullopt;
    return KelImageSize { width, height };
}

} // namespace

TEST(JavaImageReader, MeasuresTheFirstImageOfAGifUnderTheWebRoot)
{
    struct Case {
        const char* name;
        JavaBytes bytes;
        long width;
        long height;
    };
    const Case cases[] = {
        { "plain.gif", gifHeader("GIF89a", 32, 20, 0) + gifImage(32, 20) + JavaBytes { kGifTrailer }, 32, 20 },
        { "extensions.gif",
          gifHeader("GIF89a", 100, 100, 0) + gifComment("a comment") + gifApplication() + gifImage(48, 16)
              + JavaBytes { kGifTrailer },
          48, 16 },
        { "palette.gif", gifHeader("GIF87a", 5, 5, kPalette8) + gifColourTable(8) + gifImage(300, 2), 300, 2 },
        { "lower.gif", gifHeader("gif89a", 1, 1, 0) + gifImage(3, 4), 3, 4 },
        { "aspect.gif", gifHeader("GIF89a", 32, 20, 0, 49) + gifImage(32, 20), 0, 0 },
        { "notgif.gif", gifHeader("PNG89a", 32, 20, 0) + gifImage(32, 20), 0, 0 },
        { "trailer.gif", gifHeader("GIF89a", 32, 20, 0) + JavaBytes { kGifTrailer } + gifImage(32, 20), 0, 0 },
        { "unknown.gif", gifHeader("GIF89a", 32, 20, 0) + JavaBytes { 0x99 } + gifImage(32, 20), 0, 0 },
        { "empty.gif", {}, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        javaWriteFile(underRoot(c.name), c.bytes);
        const std::optional<KelImageSize> size = kelGifImageSize(underRoot(c.name));
        const std::optional<KelImageSize> inSheet = measuredInSheet(c.name);
        if (c.width == 0) {
            EXPECT_FALSE(size);
            EXPECT_FALSE(inSheet);
            continue;
        }
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        ASSERT_TRUE(inSheet);
        EXPECT_EQ(inSheet->width, c.width);
        EXPECT_EQ(inSheet->height, c.height);
    }
    EXPECT_FALSE(kelGifImageSize(underRoot("missing.gif")));
    EXPECT_FALSE(kelGifImageSize(javaWebRoot() + "/sub")) << "a directory is no image";
}

// Cut short at every length, the file gives no size until its image
// descriptor is whole; the reader reads no byte past the end.
TEST(JavaImageReader, AFileCutShortAnywhereGivesNoSize)
{
    const JavaBytes whole = fullGif();
    // The image's data (packed fields, code size, one sub-block) and the
    // trailer follow the descriptor's nine bytes.
    const std::size_t descriptorEnd = whole.size() - 1 - 6;
    const std::string path = underRoot("cut.gif");
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        javaWriteFile(path, JavaBytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        const std::optional<KelImageSize> size = kelGifImageSize(path);
        if (length < descriptorEnd) {
            EXPECT_FALSE(size);
        } else {
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, 48);
        }
    }
}

TEST(JavaImageReader, AnAddressIsLookedUpUnderTheWebRootOnly)
{
    const JavaBytes gif = gifHeader("GIF89a", 32, 20, 0) + gifImage(32, 20);
    javaWriteFile(javaOutsideWebRoot() + "/outside.gif", gif);
    javaWriteFile(javaWebRoot() + "/sub/inside.gif", gif);
    for (const char* address : { "../outside.gif", "sub/../../outside.gif", "sub\\..\\..\\outside.gif", "..",
                                 "/tmp/outside.gif", "\\outside.gif", "C:\\outside.gif", "c:outside.gif" }) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(kelWebFilePath(javaWebRoot(), address));
        EXPECT_FALSE(measuredInSheet(address));
    }
    EXPECT_TRUE(measuredInSheet("sub/inside.gif"));
    EXPECT_TRUE(measuredInSheet("sub\\inside.gif"));
    EXPECT_TRUE(measuredInSheet("sub/./inside.gif"));

    struct Join {
        const char* root;
        const char* address;
        const char* path;
    };
    for (const Join& j : { Join { "/www", "a.gif", "/www/a.gif" }, Join { "/www/", "a.gif", "/www/a.gif" },
                           Join { "/www\\", "sub/a.gif", "/www/sub/a.gif" }, Join { "/www//", "a..b.gif", "/www/a..b.gif" } }) {
        SCOPED_TRACE(j.root);
        EXPECT_EQ(kelWebFilePath(j.root, j.address).value_or("<none>"), j.path);
    }
}

// Stored, an address is taken without measuring; in a sheet a new one is
// measured and the size written back, as longs, where the address was;
// the same address again or an empty one measures nothing and keeps it.
TEST(JavaImageReader, OnlyANewAddressInASheetIsMeasured)
{
    javaWriteFile(underRoot("plain.gif"), gifHeader("GIF89a", 32, 20, 0) + gifImage(32, 20));
    int width = 5;
    int height = 6;
    KelString address;

    KelTable stored;
    stored.set(KelAtom("Image URL"), KelData(KelString("plain.gif")));
    kelReadImageURLProperties(stored, stored, false, width, height, address);
    EXPECT_STREQ(address, "plain.gif");
    EXPECT_EQ(width, 5);
    EXPECT_FALSE(stored.entryExists(KelAtom("Image Width")));

    address = KelString("");
    KelTable sizes;
    KelTable images;
    images.set(KelAtom("Image URL"), KelData(KelString("plain.gif")));
    kelReadImageURLProperties(sizes, images, true, width, height, address);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 20);
    ASSERT_EQ(images.getType(KelAtom("Image Width")), kelLongType);
    EXPECT_EQ(static_cast<long>(images.get(KelAtom("Image Width"))), 32);
    EXPECT_EQ(static_cast<long>(images.get(KelAtom("Image Height"))), 20);
    EXPECT_FALSE(sizes.entryExists(KelAtom("Image Width")));

    // The size entered beside the same address is taken as it stands.
    for (const char* again : { "plain.gif", "" }) {
        SCOPED_TRACE(again);
        KelTable entered;
        entered.set(KelAtom("Image Width"), KelData(10L));
        KelTable same;
        same.set(KelAtom("Image URL"), KelData(KelString(again)));
        kelReadImageURLProperties(entered, same, true, width, height, address);
        EXPECT_EQ(width, 10);
        EXPECT_EQ(height, 20);
        EXPECT_STREQ(address, "plain.gif");
        EXPECT_FALSE(same.entryExists(KelAtom("Image Width")));
    }
}
