// The GDI's objects as its own code sees them: pixel surfaces, pens, brushes,
// bitmaps, regions and icons, and the table that turns them into 32-bit
// handles and back. One lock guards every object; it is recursive, so a call
// may use other calls of the GDI.
#pragma once

#include "region.hpp"

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tw::gdi {

// Pixels are 0x00RRGGBB words; COLORREF is 0x00BBGGRR.
constexpr std::uint32_t pixelOf(COLORREF c)
{
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF colorOf(std::uint32_t p)
{
    return (p & 0xFF) << 16 | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// The pixels of one bitmap. A monochrome surface holds only black and white.
struct Surface {
    int width { 0 };
    int height { 0 };
    bool mono { false };
    std::vector<std::uint32_t> pixels;

    Surface(int w, int h, bool isMono, std::uint32_t fill = 0)
        : width(w), height(h), mono(isMono), pixels(static_cast<std::size_t>(w) * h, fill)
    {
    }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

enum class Kind : std::uint8_t { Pen = 1, Brush, Font, Bitmap, Region, DC, Icon, MetaFile };

class Object {
public:
    explicit Object(Kind kind) : fKind(kind) { }
    virtual ~Object() = default;
    Kind kind() const { return fKind; }
    HGDIOBJ handle() const { return fHandle; }
    bool stock() const { return fStock; }

private:
    friend HGDIOBJ insert(std::shared_ptr<Object>, bool);
    Kind fKind;
    HGDIOBJ fHandle { nullptr };
    bool fStock { false };
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) { }
    int style { PS_SOLID };
    int width { 1 };
    COLORREF color { 0 };
    // A pen of ExtCreatePen keeps its whole style (type, caps and joins).
    bool extended { false };
    DWORD extendedStyle { 0 };
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) { }
    UINT style { BS_SOLID };
    COLORREF color { 0 };
    int hatch { 0 };
    // An 8 x 8 (or smaller) copy of the pattern bitmap.
    std::shared_ptr<const Surface> pattern;
    // The handle the pattern was made from, for GetObject.
    HBITMAP patternSource { nullptr };
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) { }
    std::shared_ptr<Surface> surface;
    // The depth the bitmap was made with, as GetObject reports it.
    int bitsPerPixel { 32 };
    // The memory context it is selected into, if any.
    HDC selectedInto { nullptr };
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) { }
    Region region;
};

struct Font : Object {
    Font() : Object(Kind::Font) { }
    LOGFONTA logFont {};
};

struct Icon : Object {
    Icon() : Object(Kind::Icon) { }
    bool isIcon { true };
    int hotX { 0 };
    int hotY { 0 };
    // The AND mask (monochrome, 1: the destination shows) and the image; a
    // monochrome icon has no colour image and a mask twice as high (the AND
    // half above the XOR half).
    std::shared_ptr<const Surface> mask;
    std::shared_ptr<const Surface> color;
    // The system's icons and cursors are shared and never destroyed.
    bool shared { false };
};

// A closed metafile: its bytes as stored (metafile.cpp), checked when made.
struct MetaFile : Object {
    MetaFile() : Object(Kind::MetaFile) { }
    std::vector<std::uint8_t> bytes;
};

// The GDI lock, held for the scope; it may be taken again on the same thread.
class Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// Gives the object a handle (null with ERROR_NOT_ENOUGH_MEMORY when the table
// is full). Stock objects are never deleted nor counted.
HGDIOBJ insert(std::shared_ptr<Object> object, bool stock = false);

// With the lock held: the object of a live handle, or null with
// ERROR_INVALID_HANDLE.
std::shared_ptr<Object> find(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> findAs(HGDIOBJ handle, Kind kind)
{
    std::shared_ptr<Object> object = find(handle);
    if (!object)
        return nullptr;
    if (object->kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}
inline std::shared_ptr<Pen> findPen(HGDIOBJ h) { return findAs<Pen>(h, Kind::Pen); }
inline std::shared_ptr<Brush> findBrush(HGDIOBJ h) { return findAs<Brush>(h, Kind::Brush); }
inline std::shared_ptr<Bitmap> findBitmap(HGDIOBJ h) { return findAs<Bitmap>(h, Kind::Bitmap); }
inline std::shared_ptr<RegionObject> findRegion(HGDIOBJ h) { return findAs<RegionObject>(h, Kind::Region); }
inline std::shared_ptr<Font> findFont(HGDIOBJ h) { return findAs<Font>(h, Kind::Font); }
inline std::shared_ptr<Icon> findIcon(HGDIOBJ h) { return findAs<Icon>(h, Kind::Icon); }
// The brush of FillRect, FrameRect, FillRgn and FrameRgn: a brush handle, or a
// system colour given as COLOR_xxx + 1 (a solid brush of its colour now).
std::shared_ptr<Brush> findFillBrush(HBRUSH handle);

// Ends a handle; the object lives on while others hold it.
void remove(HGDIOBJ handle);

int liveCount();

// Stock objects, made on first use.
std::shared_ptr<Object> stockObject(int index);
// The 1 x 1 monochrome bitmap every memory context starts with.
std::shared_ptr<Bitmap> defaultBitmap();

// The most pixels a surface holds (256 MB of them): the sides a bitmap may
// have ask for up to 4 GB, more than a 32-bit process can hold.
inline constexpr long long kLargestSurface = 64LL * 1024 * 1024;

// A surface of those sides; null with ERROR_NOT_ENOUGH_MEMORY when it would
// hold more than kLargestSurface pixels or its memory is refused.
std::shared_ptr<Surface> makeSurface(int width, int height, bool mono, std::uint32_t fill = 0);

// New objects of the kinds, not yet in the table; a bitmap is null as its
// surface is.
std::shared_ptr<Bitmap> makeBitmap(int width, int height, bool mono, std::uint32_t fill = 0);

} // namespace tw::gdi
