// Bitmaps, icons and cursors: made from rows and from device-independent
// images of each depth, loaded from a module's resources and from files, the
// system's own, copies, drawing with masks, and readers that refuse damaged
// files without reading outside them.
#include "canvas.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace tw::gdi::test;

namespace {

std::string fixturePath(const char* name)
{
    return std::string(TW_GDI_FIXTURE_DIR) + "/" + name;
}

// A file that can't be opened gives an empty string, not an error, so a caller that goes on to
// subtract a header size must check the length first.
std::string fixtureBytes(const char* name)
{
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each pixel comes back as 0xRRGGBB, top row first. A failed read is recorded by EXPECT_TRUE but
// doesn't stop the test, so the caller goes on with whatever the vector and sizes then hold.
// Either size pointer may be null.
std::vector<std::uint32_t> pixelsOf(HBITMAP bitmap, int* width = nullptr, int* height = nullptr)
{
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> out;
    EXPECT_TRUE(twBitmapPixels(bitmap, &w, &h, &out));
    if (width)
        *width = w;
    if (height)
        *height = h;
    return out;
}

// The sample picture every sample bitmap holds (5 x 3).
const std::vector<std::uint32_t> kSample = {
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000,
    0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF,
    0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000,
};

// Holds the fixture module for one scope. Copying is deleted because two holders would free the
// same handle twice. Tests declare it first, so it is destroyed last, after the bitmaps loaded
// from it. LoadLibrary may have failed, which module() shows as null.
class LoadedImages {
public:
    LoadedImages() : fModule(LoadLibrary(TW_GDI_FIXTURE_PATH)) { }
    ~LoadedImages() { FreeLibrary(fModule); }
    LoadedImages(const LoadedImages&) = delete;
    LoadedImages& operator=(const LoadedImages&) = delete;
    HMODULE module() const { return fModule; }

private:
    HMODULE fModule;
};

// A file on disk with the given bytes, for readers that take only a path. The object's own address
// is part of the name, so two that are alive at once in this process never share a file. The file
// goes when the object does, so path() must not be used after that.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
        : fPath((std::filesystem::temp_directory_path()
                 / ("tw-gdi-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                    + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".img"))
                    .string())
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // reader that opens the path afterwards finds all the bytes.
        std::ofstream(fPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(fPath); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return fPath.c_str(); }

private:
    std::string fPath;
};

} // namespace

TEST(Bitmaps, RowsOfEachDepthBecomePixels)
{
    // Two pixels a row, rows padded to 16 bits: 1 bit (white, black), 16 bits
    // 5-5-5, 24 bits blue-green-red.
    const BYTE mono[4] = { 0x80, 0, 0x40, 0 };
    // Each pixel is a little-endian word: 0x00, 0x7C is 0x7C00, the five red bits all set. The
    // expected 0xFF0000 shows that a full 5-bit value of 31 must widen to 255, not to 248.
    const BYTE fifteen[8] = { 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F };
    // Two pixels take 6 bytes, already a multiple of 16 bits, so these rows have no padding. The
    // last pixel has three different bytes, 1, 2, 3, to catch swapped channels: blue 1, green 2
    // and red 3 read as 0x030201.
    const BYTE full[12] = { 0, 0, 255, 0, 255, 0, 255, 0, 0, 1, 2, 3 };
    struct Case {
        UINT bits;
        const void* rows;
        std::vector<std::uint32_t> pixels;
    };
    const Case cases[] = {
        { 1, mono, { 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF } },
        { 16, fifteen, { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF } },
        { 24, full, { 0xFF0000, 0x00FF00, 0x0000FF, 0x030201 } },
    };
    for (const Case& c : cases) {
        Owned<HBITMAP> bitmap(CreateBitmap(2, 2, 1, c.bits, c.rows));
        ASSERT_NE(bitmap.get(), nullptr) << c.bits;
        EXPECT_EQ(pixelsOf(bitmap), c.pixels) << c.bits;
    }
    // A depth of 8 bits and a negative side are both refused with null, even though no rows are
    // passed.
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 2, 1, 32, nullptr), nullptr);
    BITMAP bm {};
    // A zero side isn't a failure: it gives a 1 x 1 monochrome bitmap, whatever depth was asked
    // for.
    Owned<HBITMAP> empty(CreateBitmap(0, 0, 1, 32, nullptr));
    GetObject(empty, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
}

TEST(Bitmaps, CompatibleBitmapsFollowTheContext)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    Owned<HBITMAP> colour(CreateCompatibleBitmap(screen, 4, 4));
    // A memory context still holding its first bitmap is monochrome.
    Owned<HBITMAP> mono(CreateCompatibleBitmap(memory, 4, 4));
    BITMAP bm {};
    GetObject(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The sides the calls accept can ask for more pixels than a 32-bit process
// holds; such a bitmap is refused like any other failure, never thrown.
TEST(Bitmaps, ABitmapTooLargeToHoldIsRefusedWithTheLastError)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    Owned<HBITMAP> small(CreateBitmap(2, 2, 1, 32, nullptr));
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    // 32768 x 32768 is 2^30 pixels, or 4 GiB at four bytes each. The negative height marks a
    // top-down image, so its size must be taken without the sign before it is measured.
    header.biWidth = 32768;
    header.biHeight = -32768;
    header.biPlanes = 1;
    header.biBitCount = 32;
    struct Case {
        const char* call;
        // The call is wrapped so that it runs inside the loop, after the live count is taken and
        // the last error is cleared, and not while the table is built.
        std::function<HBITMAP()> make;
    };
    const Case cases[] = {
        { "CreateBitmap 32 bits", [] { return CreateBitmap(32768, 32768, 1, 32, nullptr); } },
        { "CreateBitmap 1 bit", [] { return CreateBitmap(32768, 32768, 1, 1, nullptr); } },
        { "CreateBitmap past the pixels", [] { return CreateBitmap(32768, 2049, 1, 32, nullptr); } },
        { "CreateCompatibleBitmap", [&] { return CreateCompatibleBitmap(screen, 32768, 32768); } },
        { "CreateCompatibleBitmap mono", [&] { return CreateCompatibleBitmap(memory, 32768, 32768); } },
        { "CreateDIBitmap", [&] { return CreateDIBitmap(screen, &header, 0, nullptr, nullptr, DIB_RGB_COLORS); } },
        { "CopyImage", [&] { return static_cast<HBITMAP>(CopyImage(small, IMAGE_BITMAP, 32768, 32768, 0)); } },
    };
    // Taken once the small source bitmap exists, so an equal count after the loop proves that no
    // refused call left an object behind.
    const int live = twLiveGdiObjectCount();
    for (const Case& c : cases) {
        // Cleared for each case, or the code left by the case before would satisfy the check.
        SetLastError(0);
        EXPECT_EQ(c.make(), nullptr) << c.call;
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY) << c.call;
    }
    EXPECT_EQ(twLiveGdiObjectCount(), live);
    // The exact limit: 32768 x 2048 is 67,108,864 pixels and is held, while the case with 2049
    // rows, a single row more, is refused. The 1-bit case is refused as well, so the limit goes by
    // pixels and not by the bytes of the source rows.
    Owned<HBITMAP> largest(CreateBitmap(32768, 2048, 1, 32, nullptr));
    EXPECT_NE(largest.get(), nullptr) << "64 million pixels are held";
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST(Bitmaps, DeviceIndependentImagesOfEachKindReadTheSame)
{
    for (const char* name : { "sample1.bmp", "sample4.bmp", "sample8.bmp", "sample8rle.bmp", "sample24.bmp" }) {
        std::string file = fixtureBytes(name);
        // 54 is the 14-byte file header plus the 40-byte info header. Stopping here also keeps the
        // subtraction of 14 below from wrapping round on a missing fixture.
        ASSERT_GT(file.size(), 54u) << name;
        // A packed image starts at its info header, so the 14 bytes of file header are skipped.
        Owned<HBITMAP> bitmap(twCreateBitmapFromPackedDIB(file.data() + 14, file.size() - 14));
        ASSERT_NE(bitmap.get(), nullptr) << name;
        int w = 0;
        int h = 0;
        std::vector<std::uint32_t> pixels = pixelsOf(bitmap, &w, &h);
        EXPECT_EQ(w, 5) << name;
        EXPECT_EQ(h, 3) << name;
        // The sample has five colours and a 1-bit image can hold only two, so here just the first
        // pixel is compared, and it must be black.
        if (std::strcmp(name, "sample1.bmp") == 0)
            EXPECT_EQ(pixels[0], 0u) << name;
        else
            EXPECT_EQ(pixels, kSample) << name;
        // The same file read by path must give the same pixels as the packed image did. Sizes of 0
        // without a default-size flag keep the image's own size.
        Owned<HBITMAP> loaded(static_cast<HBITMAP>(LoadImage(nullptr, fixturePath(name).c_str(), IMAGE_BITMAP, 0, 0,
                                                             LR_LOADFROMFILE)));
        EXPECT_EQ(pixelsOf(loaded), pixels) << name;
    }
}

TEST(Bitmaps, CreateDIBitmapReadsTheHeaderTheTableAndTheBits)
{
    std::string file = fixtureBytes("sample8.bmp");
    // The packed image, aligned as a BITMAPINFO must be.
    std::vector<DWORD> packed((file.size() - 14 + 3) / 4);
    std::memcpy(packed.data(), file.data() + 14, file.size() - 14);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
    // The bits begin 60 bytes in: 40 for the header and 20 for a table of five 4-byte colours.
    // This holds only as long as the fixture's table has exactly five entries.
    const BYTE* bits = reinterpret_cast<const BYTE*>(packed.data()) + 40 + 5 * 4;
    HDC screen = GetDC(nullptr);
    Owned<HBITMAP> bitmap(CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));
    EXPECT_EQ(pixelsOf(bitmap), kSample);
    // Without CBM_INIT only the header's size matters, so null bits and null info are accepted.
    // The pixels are left unchecked and just the width is compared.
    Owned<HBITMAP> uninitialised(CreateDIBitmap(screen, &info->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS));
    int w = 0;
    pixelsOf(uninitialised, &w);
    EXPECT_EQ(w, 5);
    ReleaseDC(nullptr, screen);
}

TEST(Bitmaps, ModuleResourcesAndSystemBitmapsLoad)
{
    LoadedImages images;
    ASSERT_NE(images.module(), nullptr);
    Owned<HBITMAP> bitmap(LoadBitmap(images.module(), "SampleBitmap"));
    EXPECT_EQ(pixelsOf(bitmap), kSample);
    // The loads above may have set a code of their own, so it is cleared before the lookup that
    // must fail.
    SetLastError(0);
    EXPECT_EQ(LoadBitmap(images.module(), "NoSuchBitmap"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

    Owned<HBITMAP> combo(LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_COMBO)));
    BITMAP bm {};
    ASSERT_EQ(GetObject(combo, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 16);
    // With no module the number must name a system bitmap; 1 names none and gives null.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(1)), nullptr);
}

TEST(Bitmaps, CopiesStretchAndMayReturnTheOriginal)
{
    // Six bytes, blue first: FF 00 00 is a blue pixel and 00 00 FF a red one, so left and right
    // can be told apart after stretching.
    Owned<HBITMAP> source(CreateBitmap(2, 1, 1, 24, "\xFF\0\0\0\0\xFF"));
    // Sizes of 0 keep the source's size, so no copy is needed and the same handle comes back. It
    // is held as a plain handle because a second owner would delete the bitmap twice.
    HBITMAP same = static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG));
    EXPECT_EQ(same, source.get());
    Owned<HBITMAP> big(static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 100, 100, LR_COPYRETURNORG)));
    ASSERT_NE(big.get(), source.get());
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> pixels = pixelsOf(big, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    // Index 0 is the left end of the top row and index 99 its right end, so the two source pixels
    // must have spread to the two sides in their order.
    EXPECT_EQ(pixels[0], 0x0000FFu);
    EXPECT_EQ(pixels[99], 0xFF0000u);

    // Held without an owner, since the copy call deletes it. An object type of 0 then shows that
    // the handle is dead.
    HBITMAP doomed = CreateBitmap(2, 2, 1, 32, nullptr);
    Owned<HBITMAP> kept(static_cast<HBITMAP>(CopyImage(doomed, IMAGE_BITMAP, 0, 0, LR_COPYDELETEORG)));
    EXPECT_NE(kept.get(), nullptr);
    EXPECT_EQ(GetObjectType(doomed), 0u);
}

TEST(Icons, GroupResourcesGiveTheStandardSize)
{
    LoadedImages images;
    HICON icon = LoadIcon(images.module(), "SampleIcon");
    ASSERT_NE(icon, nullptr);
    ICONINFO info {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // GetIconInfo hands out new bitmaps that the caller must delete. Taking them over at once also
    // lets info be filled again further down without losing them.
    Owned<HBITMAP> mask(info.hbmMask);
    Owned<HBITMAP> colour(info.hbmColor);
    EXPECT_TRUE(info.fIcon);
    // An icon reports its centre as the hotspot: half of 32 is 16.
    EXPECT_EQ(info.xHotspot, 16u);
    int w = 0;
    std::vector<std::uint32_t> pixels = pixelsOf(colour, &w);
    EXPECT_EQ(w, 32);
    // The bottom right pixel, index 1023, tells which image was chosen: it is red in the 32-pixel
    // image and green in the 16-pixel one.
    EXPECT_EQ(pixels[31 * 32 + 31], 0xFF0000u);
    // LoadImage with a size takes the nearest image: the 16-pixel one.
    HICON small = static_cast<HICON>(LoadImage(images.module(), "SampleIcon", IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(GetIconInfo(small, &info));
    Owned<HBITMAP> smallMask(info.hbmMask);
    Owned<HBITMAP> smallColour(info.hbmColor);
    pixels = pixelsOf(smallColour, &w);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(pixels[15 * 16 + 15], 0x00FF00u);
    EXPECT_TRUE(DestroyIcon(small));
    // The first call ended the handle, so a second one must report failure.
    EXPECT_FALSE(DestroyIcon(small));

    HCURSOR cursor = LoadCursor(images.module(), "SampleCursor");
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    Owned<HBITMAP> cursorMask(info.hbmMask);
    Owned<HBITMAP> cursorColour(info.hbmColor);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 5u);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_TRUE(DestroyIcon(icon));
    // Icons and cursors are looked up under separate resource types, so a cursor's name finds no
    // icon.
    EXPECT_EQ(LoadIcon(images.module(), "SampleCursor"), nullptr);
}

TEST(Icons, DrawingMasksTheDestination)
{
    LoadedImages images;
    HICON icon = LoadIcon(images.module(), "SampleIcon");
    Canvas canvas(40, 40);
    // RGB puts red in the low byte, so this blue is the value 0xFF0000, while canvas.at answers in
    // 0xRRGGBB, where it reads 0x0000FF.
    canvas.clear(RGB(0, 0, 255));
    EXPECT_TRUE(DrawIcon(canvas.dc(), 4, 4, icon));
    // The top-left quarter is transparent, the rest red.
    EXPECT_EQ(canvas.at(4, 4), 0x0000FFu);
    // Drawn at 4, the 32-pixel icon covers 4 to 35 and its transparent quarter 4 to 19. So 19
    // still shows the background, 20 is the first red column, 35 the last pixel of the icon and 36
    // lies outside.
    EXPECT_EQ(canvas.at(19, 19), 0x0000FFu);
    EXPECT_EQ(canvas.at(20, 4), 0xFF0000u);
    EXPECT_EQ(canvas.at(35, 35), 0xFF0000u);
    EXPECT_EQ(canvas.at(36, 36), 0x0000FFu);
    canvas.clear(RGB(0, 0, 255));
    // Shrunk to 8 x 8, the transparent quarter covers 0 to 3, so (5, 5) is red, and (8, 8) is the
    // first pixel past the corner.
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(5, 5), 0xFF0000u);
    EXPECT_EQ(canvas.at(8, 8), 0x0000FFu);
    DestroyIcon(icon);
}

TEST(Icons, CopiesAndIconsMadeFromBitmaps)
{
    // 0x40 is binary 01 in its top two bits, so only the right pixel of the first row is set. That
    // is the single white pixel expected from the copy's mask.
    const BYTE andRows[4] = { 0x40, 0, 0x00, 0 };
    Owned<HBITMAP> mask(CreateBitmap(2, 2, 1, 1, andRows));
    Owned<HBITMAP> colour(CreateBitmap(2, 2, 1, 32, nullptr));
    // FALSE makes a cursor, with its hotspot at (1, 0). The off-centre hotspot shows whether
    // CopyIcon carries it over.
    ICONINFO made { FALSE, 1, 0, mask, colour };
    HICON cursor = CreateIconIndirect(&made);
    ASSERT_NE(cursor, nullptr);
    HICON copy = CopyIcon(cursor);
    ASSERT_NE(copy, cursor);
    ICONINFO info {};
    ASSERT_TRUE(GetIconInfo(copy, &info));
    Owned<HBITMAP> m(info.hbmMask);
    Owned<HBITMAP> c(info.hbmColor);
    EXPECT_EQ(info.xHotspot, 1u);
    EXPECT_EQ(pixelsOf(m), (std::vector<std::uint32_t> { 0, 0xFFFFFF, 0, 0 }));
    // The delete flag ends the source handle even though the copy has a new size, so destroying it
    // below must fail, while the new cursor and the first one are still there to destroy.
    HICON twice = static_cast<HICON>(CopyImage(copy, IMAGE_CURSOR, 4, 4, LR_COPYDELETEORG));
    EXPECT_NE(twice, nullptr);
    EXPECT_FALSE(DestroyCursor(copy));
    EXPECT_TRUE(DestroyCursor(twice));
    EXPECT_TRUE(DestroyCursor(cursor));
}

TEST(Icons, FilesOfIconsCursorsAndAnimatedCursors)
{
    HICON icon = ExtractIcon(nullptr, fixturePath("sample.ico").c_str(), 0);
    ASSERT_NE(icon, nullptr);
    // ExtractIcon has two ways to fail: null when there is no such icon or file, and the value 1
    // when the file is of another kind. A check against null alone would take 1 for a handle.
    ASSERT_NE(icon, reinterpret_cast<HICON>(1));
    DestroyIcon(icon);
    EXPECT_EQ(ExtractIcon(nullptr, fixturePath("sample.ico").c_str(), 1), nullptr);
    EXPECT_EQ(ExtractIcon(nullptr, fixturePath("sample8.bmp").c_str(), 0), reinterpret_cast<HICON>(1));
    EXPECT_EQ(ExtractIcon(nullptr, fixturePath("missing.ico").c_str(), 0), nullptr);

    for (const char* name : { "sample.cur", "sample.ani" }) {
        HCURSOR cursor = LoadCursorFromFile(fixturePath(name).c_str());
        ASSERT_NE(cursor, nullptr) << name;
        ICONINFO info {};
        ASSERT_TRUE(GetIconInfo(cursor, &info)) << name;
        Owned<HBITMAP> m(info.hbmMask);
        Owned<HBITMAP> c(info.hbmColor);
        EXPECT_EQ(info.xHotspot, 3u) << name;
        EXPECT_EQ(info.yHotspot, 5u) << name;
        DestroyCursor(cursor);
    }
    // A cursor reader must look at the kind of the file: an icon file is refused, not loaded as a
    // cursor.
    EXPECT_EQ(LoadCursorFromFile(fixturePath("sample.ico").c_str()), nullptr);
}

TEST(Icons, SystemIconsAndCursorsAreSharedAndTheCursorIsKept)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    for (LPCSTR id : { IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_SIZENWSE, IDC_SIZENESW,
                       IDC_SIZEWE, IDC_SIZENS }) {
        EXPECT_NE(LoadCursor(nullptr, id), nullptr) << LOWORD(id);
        // Each one must differ from the arrow, so an identifier that fell back to the arrow would
        // be noticed.
        EXPECT_NE(LoadCursor(nullptr, id), arrow) << LOWORD(id);
    }
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    // Shared: destroying them changes nothing.
    EXPECT_TRUE(DestroyCursor(arrow));
    // The arrow must still answer after DestroyCursor, which reported success without ending the
    // shared handle. The two bitmaps are new ones and are deleted by hand.
    ICONINFO info {};
    ASSERT_TRUE(GetIconInfo(arrow, &info));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_EQ(info.xHotspot, 0u);

    // SetCursor returns the cursor it replaces. The first one is kept and put back at the end, so
    // that later tests don't start with this test's cursor.
    HCURSOR previous = SetCursor(arrow);
    EXPECT_EQ(GetCursor(), arrow);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    EXPECT_EQ(SetCursor(wait), arrow);
    SetCursor(previous);
}

TEST(Images, DamagedFilesAreRefusedWithoutReadingOutsideThem)
{
    // Every sample cut short at every length, and with each of its first 128
    // bytes set to values that break sizes, counts and offsets. The readers
    // must answer (a handle or none) without touching bytes that are not
    // there; the sanitizer build checks that.
    const BYTE breaking[] = { 0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF };
    // Counts refusals by the packed-image reader only. Some changes do no harm, or write the value
    // the byte already had, so no single input is required to fail; the final check just proves
    // that damage was noticed at all.
    int refused = 0;
    for (const char* name : { "sample1.bmp", "sample4.bmp", "sample8.bmp", "sample8rle.bmp", "sample24.bmp",
                              "sample.ico", "sample.cur", "sample.ani" }) {
        const std::string whole = fixtureBytes(name);
        ASSERT_FALSE(whole.empty()) << name;
        std::vector<std::string> damaged;
        // Every length is tried below 160 and each 37th after that, which limits the number of
        // files written for the larger samples.
        for (std::size_t length = 0; length < whole.size(); length += (length < 160 ? 1 : 37))
            damaged.push_back(whole.substr(0, length));
        for (std::size_t at = 0; at < std::min<std::size_t>(whole.size(), 128); ++at) {
            for (BYTE value : breaking) {
                std::string changed = whole;
                changed[at] = static_cast<char>(value);
                damaged.push_back(changed);
            }
        }
        for (const std::string& bytes : damaged) {
            bool bitmapFile = std::strstr(name, ".bmp") != nullptr;
            // Shorter inputs don't reach the end of the file header, and begin() + 14 would lie
            // outside the string. They still go through the file readers below.
            if (bitmapFile && bytes.size() >= 14) {
                // The packed image in a buffer of exactly its size.
                std::vector<BYTE> packed(bytes.begin() + 14, bytes.end());
                HBITMAP bitmap = twCreateBitmapFromPackedDIB(packed.data(), packed.size());
                refused += bitmap == nullptr;
                DeleteObject(bitmap);
            }
            TempFile file(bytes);
            HANDLE loaded = LoadImage(nullptr, file.path(), bitmapFile ? IMAGE_BITMAP : IMAGE_ICON, 0, 0,
                                      LR_LOADFROMFILE);
            if (bitmapFile)
                DeleteObject(loaded);
            else
                DestroyIcon(static_cast<HICON>(loaded));
            // Each input goes to the cursor and icon readers too, bitmaps included, so these also
            // meet files of the wrong kind.
            HCURSOR cursor = LoadCursorFromFile(file.path());
            DestroyCursor(cursor);
            HICON extracted = ExtractIcon(nullptr, file.path(), 0);
            // 1 is an answer and not a handle, so it must not be destroyed.
            if (extracted != reinterpret_cast<HICON>(1))
                DestroyIcon(extracted);
        }
    }
    EXPECT_GT(refused, 0);
}

namespace {

// The depth follows from the compression: 4 bits for BI_RLE4 and 8 for anything else. A caller
// that wants a mismatch must change biBitCount afterwards.
BITMAPINFOHEADER runLengthHeader(DWORD compression, LONG width = 5, LONG height = 2)
{
    BITMAPINFOHEADER h {};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = compression == BI_RLE4 ? 4 : 8;
    h.biCompression = compression;
    return h;
}

} // namespace

TEST(Images, RunLengthBitsPlaceTheirPixelsAndRefuseWhatDoesNotFit)
{
    // A 5 x 2 image: rows of 8 bytes (8 bits) or 4 bytes (4 bits), the bottom
    // row first, with 4 guard bytes after them that nothing may touch. Each
    // input lies in a buffer of exactly its size, so that the sanitizer build
    // sees any read past it.
    struct Case {
        const char* what;
        DWORD compression;
        std::vector<BYTE> data;
        bool taken;
        // Bottom row first, as in the expanded bits. Pixels that the data skips are expected to be
        // 0 although the buffer is filled with 0xAA beforehand, so the expansion must clear the
        // rows itself.
        std::vector<std::vector<BYTE>> rows;  // their first bytes, the rest 0
    };
    const DWORD R8 = BI_RLE8;
    const DWORD R4 = BI_RLE4;
    // Pairs are a count and a value; a count of 0 starts an escape: 0 ends the line, 1 ends the
    // image, 2 moves, and 3 or more copies that many pixels, padded to 16 bits. In the 4-bit delta
    // case, 0, 2, 1, 1 moves to pixel 1 of row 1, and 2, 0x78 writes 7 and 8 there, giving 0x07,
    // 0x80. The position may rest at x = 5 or on row 2, just outside the image, but a pixel
    // written there is refused.
    const Case cases[] = {
        { "an 8-bit run", R8, { 3, 7, 0, 1 }, true, { { 7, 7, 7 } } },
        { "a 4-bit run alternates the two indexes of its byte", R4, { 5, 0x12, 0, 1 }, true, { { 0x12, 0x12, 0x10 } } },
        { "an 8-bit absolute run of 3 and its pad byte", R8, { 0, 3, 1, 2, 3, 0xEE, 2, 9, 0, 1 }, true,
          { { 1, 2, 3, 9, 9 } } },
        { "a 4-bit absolute run of 5 takes 3 bytes and a pad byte", R4, { 0, 5, 0x12, 0x34, 0x5F, 0xEE, 0, 1 }, true,
          { { 0x12, 0x34, 0x50 } } },
        { "an end of line goes to the start of the row above", R8, { 1, 4, 0, 0, 1, 6, 0, 1 }, true, { { 4 }, { 6 } } },
        { "a delta moves right and up", R8, { 1, 4, 0, 2, 2, 1, 1, 6, 0, 1 }, true, { { 4 }, { 0, 0, 0, 6 } } },
        { "a 4-bit delta to an odd pixel", R4, { 0, 2, 1, 1, 2, 0x78, 0, 1 }, true, { {}, { 0x07, 0x80 } } },
        { "a delta from the first pixel", R8, { 0, 2, 4, 0, 1, 5, 0, 1 }, true, { { 0, 0, 0, 0, 5 } } },
        { "the position may reach the right edge and the row above the last", R8, { 5, 1, 0, 2, 0, 1, 0, 0, 0, 1 },
          true, { { 1, 1, 1, 1, 1 } } },
        { "what follows the end mark is not read", R8, { 1, 4, 0, 1, 9 }, true, { { 4 } } },
        // Damaged data is refused whole.
        { "no end mark", R8, { 1, 4, 0, 0 }, false, {} },
        { "nothing", R8, {}, false, {} },
        { "a lone byte after the last pair", R8, { 1, 4, 0 }, false, {} },
        { "an 8-bit run past the right edge", R8, { 6, 1, 0, 1 }, false, {} },
        { "a 4-bit run past the right edge", R4, { 6, 0x11, 0, 1 }, false, {} },
        { "an absolute run past the right edge", R8, { 2, 1, 0, 4, 1, 2, 3, 4, 0, 1 }, false, {} },
        { "a pixel above the last row", R8, { 0, 0, 0, 0, 1, 1, 0, 1 }, false, {} },
        { "an end of line past the image", R8, { 0, 0, 0, 0, 0, 0, 0, 1 }, false, {} },
        { "a delta past the right edge", R8, { 1, 1, 0, 2, 5, 0, 0, 1 }, false, {} },
        { "a delta past the row above the last", R8, { 0, 2, 0, 3, 0, 1 }, false, {} },
        // Escapes whose bytes are not there.
        { "a delta without its bytes", R8, { 0, 2 }, false, {} },
        { "a delta with one of its bytes", R8, { 0, 2, 1 }, false, {} },
        { "an 8-bit absolute run cut short", R8, { 0, 5, 1, 2, 3, 4 }, false, {} },
        { "a 4-bit absolute run cut short", R4, { 0, 5, 0x12, 0x34 }, false, {} },
        { "an absolute run without its pad byte", R8, { 0, 3, 1, 2, 3 }, false, {} },
    };
    constexpr BYTE kGuard = 0xAA;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BITMAPINFOHEADER h = runLengthHeader(c.compression);
        // Rows are rounded up to 4 bytes: five 8-bit pixels take 5 bytes and become 8, five 4-bit
        // pixels take 3 and become 4.
        const std::size_t stride = c.compression == BI_RLE4 ? 4 : 8;
        const std::vector<BYTE> data = c.data;
        std::vector<BYTE> rows(2 * stride + 4, kGuard);
        SetLastError(0);
        // The room passed leaves out the 4 guard bytes, so they must survive in refused cases as
        // well, which is why they are checked before the branch.
        EXPECT_EQ(twExpandRunLengthBits(&h, data.data(), data.size(), rows.data(), 2 * stride), c.taken ? TRUE : FALSE);
        EXPECT_EQ(std::vector<BYTE>(rows.begin() + 2 * stride, rows.end()), std::vector<BYTE>(4, kGuard));
        // After a refusal only the error code and the guard are checked; what the rows hold then
        // is left open.
        if (!c.taken) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
            continue;
        }
        std::vector<BYTE> expected(2 * stride, 0);
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            std::copy(c.rows[row].begin(), c.rows[row].end(), expected.begin() + row * stride);
        EXPECT_EQ(std::vector<BYTE>(rows.begin(), rows.begin() + 2 * stride), expected);
    }
}

TEST(Images, RunLengthBitsOfAnImageTheyCannotBeAreRefused)
{
    struct Case {
        const char* what;
        BITMAPINFOHEADER header;
        // The bytes said to be available for the rows. Two rows of 8 need 16, so 15 is one short;
        // the 32769-pixel row gets the full 32772 it would need, which leaves its width as the
        // only reason to refuse it.
        std::size_t room;
    };
    // Sets the depth after the helper has derived one, so that compression and depth can disagree.
    auto with = [](DWORD compression, WORD bits, LONG width, LONG height) {
        BITMAPINFOHEADER h = runLengthHeader(compression, width, height);
        h.biBitCount = bits;
        return h;
    };
    const Case cases[] = {
        { "8-bit runs of a 4-bit image", with(BI_RLE8, 4, 5, 2), 16 },
        { "4-bit runs of an 8-bit image", with(BI_RLE4, 8, 5, 2), 16 },
        { "no runs at all", with(BI_RGB, 8, 5, 2), 16 },
        { "top-down", with(BI_RLE8, 8, 5, -2), 16 },
        { "no width", with(BI_RLE8, 8, 0, 2), 16 },
        { "a side too long", with(BI_RLE8, 8, 32769, 1), 32772 },
        { "a row short of room", with(BI_RLE8, 8, 5, 2), 15 },
    };
    // Just an end mark, which is valid data for either compression. A refusal can then come only
    // from the header or the room, and the code is ERROR_INVALID_PARAMETER, where damaged data
    // gives ERROR_INVALID_DATA.
    const BYTE end[] = { 0, 1 };
    std::vector<BYTE> rows(32772);
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(twExpandRunLengthBits(&c.header, end, sizeof end, rows.data(), c.room)) << c.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.what;
    }
    // The counterpart that must pass: the same end mark and 16 bytes of room with a matching
    // header, so the refusals above aren't caused by the data.
    BITMAPINFOHEADER fits = with(BI_RLE8, 8, 5, 2);
    EXPECT_TRUE(twExpandRunLengthBits(&fits, end, sizeof end, rows.data(), 16));
}
