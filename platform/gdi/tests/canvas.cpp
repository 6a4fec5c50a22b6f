// The GDI tests' canvas and golden pictures.
#include "canvas.hpp"

#include <cstdlib>
#include <filesystem>

namespace tw::gdi::test {

Canvas::Canvas(int width, int height) : fWidth(width), fHeight(height)
{
    HDC screen = GetDC(nullptr);
    fDC = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen, not with fDC: a new memory context holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with that would be monochrome too.
    fBitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    fPrevious = SelectObject(fDC, fBitmap);
    clear();
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted while a context holds it, so the earlier one goes back in first;
    // only then do the context and the bitmap go.
    SelectObject(fDC, fPrevious);
    DeleteDC(fDC);
    DeleteObject(fBitmap);
}

std::vector<std::uint32_t> Canvas::pixels() const
{
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> out;
    twBitmapPixels(fBitmap, &w, &h, &out);
    return out;
}

std::uint32_t Canvas::at(int x, int y) const
{
    COLORREF c = GetPixel(fDC, x, y);
    // COLORREF keeps red in the lowest byte, so red and blue change places: RGB(10, 20, 30) is
    // 0x1E140A and comes out as 0x0A141E. CLR_INVALID, read outside the bitmap, comes out as
    // 0xFFFFFF like white, so x and y must lie inside.
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::string Canvas::picture(std::uint32_t ink) const
{
    std::vector<std::uint32_t> all = pixels();
    std::string out;
    for (int y = 0; y < fHeight; ++y) {
        if (y > 0)
            out += '|';
        for (int x = 0; x < fWidth; ++x) {
            std::uint32_t p = all[static_cast<std::size_t>(y) * fWidth + x];
            // The ink is tested first, so with white ink the white pixels show as '#'.
            out += p == ink ? '#' : p == 0xFFFFFF ? '.' : '?';
        }
    }
    return out;
}

void Canvas::clear(COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT all { 0, 0, fWidth, fHeight };
    FillRect(fDC, &all, brush);
    DeleteObject(brush);
}

void expectMatchesGolden(HBITMAP bitmap, const std::string& name)
{
    expectMatchesGoldenIn(TW_GDI_DATA_DIR, bitmap, name);
}

void expectMatchesGoldenIn(const std::string& directory, HBITMAP bitmap, const std::string& name)
{
    std::string path = directory + "/" + name + ".png";
    const char* regenerate = std::getenv("TW_REGENERATE_GOLDEN");
    // Exactly "1" regenerates, and then nothing is compared; with another value the comparison
    // runs.
    if (regenerate && std::string(regenerate) == "1") {
        ASSERT_TRUE(twWriteBitmapPng(bitmap, path.c_str())) << path;
        return;
    }
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> drawn;
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(twBitmapPixels(bitmap, &w, &h, &drawn));
    int gw = 0;
    int gh = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(twReadPng(path.c_str(), &gw, &gh, &golden))
        << path << " is missing: run the test with TW_REGENERATE_GOLDEN=1 and review the picture";
    std::string kept = (std::filesystem::temp_directory_path() / (name + ".drawn.png")).string();
    // The sizes must agree before the loop, which reads both pictures with one index computed from
    // w.
    if (gw != w || gh != h) {
        twWriteBitmapPng(bitmap, kept.c_str());
        FAIL() << name << ": drawn " << w << "x" << h << ", golden " << gw << "x" << gh << "; drawn: " << kept;
    }
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            // The count grows only on a mismatch, and the old value is 0 only at the first one,
            // whose place is kept.
            if (drawn[i] != golden[i] && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing > 0) {
        twWriteBitmapPng(bitmap, kept.c_str());
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                      << "); drawn: " << kept;
    }
}

void expectMatchesGolden(int width, int height, const std::vector<std::uint32_t>& pixels, const std::string& name)
{
    expectMatchesGoldenIn(TW_GDI_DATA_DIR, width, height, pixels, name);
}

void expectMatchesGoldenIn(const std::string& directory, int width, int height,
                           const std::vector<std::uint32_t>& pixels, const std::string& name)
{
    // CreateBitmap reads width * height words through the bare pointer, so a shorter vector must
    // be stopped here.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
    // Rows of 32-bit pixels are the layout CreateBitmap reads at 32 bits.
    Owned<HBITMAP> bitmap(CreateBitmap(width, height, 1, 32, pixels.data()));
    ASSERT_NE(bitmap.get(), nullptr);
    expectMatchesGoldenIn(directory, bitmap, name);
}

} // namespace tw::gdi::test
