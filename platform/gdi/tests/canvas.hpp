// Helpers of the GDI's tests: a memory context with a colour bitmap selected,
// pixel reads as text, and golden pictures compared by their decoded pixels.
#pragma once

#include <platform/gdi.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tw::gdi::test {

// A memory context holding a width x height colour bitmap filled white; it
// puts everything back and deletes it all when it goes.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return fDC; }
    HBITMAP bitmap() const { return fBitmap; }
    int width() const { return fWidth; }
    int height() const { return fHeight; }

    std::vector<std::uint32_t> pixels() const;
    // The pixel at (x, y) as 0x00RRGGBB.
    std::uint32_t at(int x, int y) const;
    // Rows of characters: '#' where the pixel is `ink`, '.' where it is
    // white, '?' elsewhere; rows joined by '|'.
    std::string picture(std::uint32_t ink = 0x000000) const;
    // Fills the whole bitmap with one colour.
    void clear(COLORREF color = RGB(255, 255, 255));

private:
    HDC fDC { nullptr };
    HBITMAP fBitmap { nullptr };
    HGDIOBJ fPrevious { nullptr };
    int fWidth;
    int fHeight;
};

// Compares the bitmap with data/<name>.png by pixels; TW_REGENERATE_GOLDEN=1
// writes the picture instead. On a difference the picture drawn is left in
// the temporary directory and named in the failure.
void expectMatchesGolden(HBITMAP bitmap, const std::string& name);
// The same for pixels (0x00RRGGBB words, rows top first), such as a window's.
void expectMatchesGolden(int width, int height, const std::vector<std::uint32_t>& pixels, const std::string& name);
// The same with the golden pictures of another area's data directory.
void expectMatchesGoldenIn(const std::string& directory, HBITMAP bitmap, const std::string& name);
void expectMatchesGoldenIn(const std::string& directory, int width, int height,
                           const std::vector<std::uint32_t>& pixels, const std::string& name);

// A selected object put back when the scope ends (it is not deleted).
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : fDC(dc), fPrevious(SelectObject(dc, object)) { }
    ~Selected() { SelectObject(fDC, fPrevious); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC fDC;
    HGDIOBJ fPrevious;
};

// An object deleted when the scope ends.
template <class Handle>
class Owned {
public:
    explicit Owned(Handle handle) : fHandle(handle) { }
    ~Owned()
    {
        if (fHandle)
            DeleteObject(fHandle);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Handle get() const { return fHandle; }
    operator Handle() const { return fHandle; }

private:
    Handle fHandle;
};

} // namespace tw::gdi::test
