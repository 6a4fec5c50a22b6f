// Device contexts. A context draws on one surface through an origin and a
// visible region, both in the surface's pixels, and its own clip region in
// device units (relative to the origin):
//
//   surface pixel = device point + origin, drawn only inside
//   visible ∩ (clip + origin) ∩ the surface.
//
// A memory context's surface is its selected bitmap, its origin (0, 0) and its
// visible region the whole bitmap. A window's context is the same thing on its
// top-level window's surface (windowdc.cpp): the origin is where the window's
// client area (or, for GetWindowDC, the window) lies in it, and the visible
// region what of that area is not covered by siblings, children or the
// parent's edges. Nothing else here needs to know which kind it draws on.
#pragma once

#include "object.hpp"

#include <optional>
#include <string>

namespace tw::gdi {

struct DCState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    COLORREF bkColor { RGB(255, 255, 255) };
    COLORREF textColor { RGB(0, 0, 0) };
    int bkMode { OPAQUE };
    int rop2 { R2_COPYPEN };
    int polyFillMode { ALTERNATE };
    int stretchMode { BLACKONWHITE };
    UINT textAlign { TA_LEFT | TA_TOP };
    POINT brushOrigin { 0, 0 };
    POINT position { 0, 0 };
    int mapMode { MM_TEXT };
    POINT viewportOrigin { 0, 0 };
    SIZE viewportExtent { 1, 1 };
    POINT windowOrigin { 0, 0 };
    SIZE windowExtent { 1, 1 };
    // In device units; none means no clip.
    std::optional<Region> clip;
};

enum class DCType { Memory, Screen, Window, Metafile };

// What a metafile context recorded so far (metafile.cpp): one record for
// each drawing call, each the spans of device pixels it changed with, for
// each pixel, what it made of a destination of all 0 bits and of all 1 bits.
// Every drawing call of the GDI is a function of the destination bit by bit,
// so these two values give back its effect on any destination exactly:
// d' = (a & ~d) | (b & d).
struct Recording {
    std::vector<std::uint8_t> records;
    std::uint32_t count { 0 };
    RECT bounds { 0, 0, 0, 0 };
    bool drawn { false };
    bool hasFrame { false };
    RECT frame { 0, 0, 0, 0 };
    std::string description;
};
// Device pixels a metafile context can draw: a canvas of the largest
// surface's size, from (0, 0).
inline constexpr int kMetafileCanvas = 4096;
// One pixel's effect: its value on a destination of 0 and of 0xFFFFFF.
struct Effect {
    std::uint32_t onZero;
    std::uint32_t onOnes;
};
// Appends one drawing call's record: `spans` are (y, x, effects).
struct EffectSpan {
    int y;
    int x;
    std::vector<Effect> effects;
};
void addRecord(Recording& recording, const std::vector<EffectSpan>& spans);

struct DeviceContext : Object {
    DeviceContext() : Object(Kind::DC) { }

    DCType type { DCType::Memory };
    HWND window { nullptr };
    // A window context's top-level window, whose surface it draws on.
    HWND top { nullptr };
    DCState state;
    std::vector<DCState> saved;
    // The memory context's bitmap.
    std::shared_ptr<Bitmap> bitmap;
    // For window contexts: the surface drawn on, the origin and the visible
    // region in its pixels.
    std::shared_ptr<Surface> windowSurface;
    POINT origin { 0, 0 };
    std::optional<Region> visible;
    // A window context follows its window (windowdc.cpp): what it was made
    // with, and the window manager's layout it last followed.
    DWORD areaFlags { 0 };
    std::optional<Region> intersect;
    std::optional<Region> exclude;
    unsigned layout { 0 };
    // A metafile context's recording.
    std::shared_ptr<Recording> recording;
    // A screen context draws on the process's visible top-level windows
    // where they lie on the screen, each pixel on the topmost one there:
    // each window's surface, where its (0, 0) lies on the screen, and what
    // of it no window above covers, in screen pixels.
    struct ScreenPiece {
        HWND top;
        std::shared_ptr<Surface> surface;
        POINT offset;
        Region visible;
    };
    std::vector<ScreenPiece> pieces;

    Surface* surface() const;
    // The pixels that may be drawn, in surface pixels.
    Region drawable() const;

    // Logical to device units and back.
    POINT toDevice(int x, int y) const;
    POINT toLogical(int x, int y) const;
    // A length along x in device units (for pen widths).
    int widthToDevice(int width) const;
    RECT rectToDevice(int left, int top, int right, int bottom) const;
};

// With the lock held: the context of a live handle (a window context placed
// where its window is now), or null with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> findDC(HDC dc);
// Places a window context where its window is now, when windows changed
// since it was last placed; a context of a window that went draws nothing.
void followWindow(DeviceContext& dc);
// A context with the default objects selected, not yet in the table (a
// memory context holds the 1 x 1 monochrome bitmap).
std::shared_ptr<DeviceContext> makeContext(DCType type, HWND window);
// The pixels of a window's rectangle on its top-level window's surface.
bool windowSnapshot(HWND window, Surface& out);

// One source of colour for each pixel of a fill, by device position: false
// leaves the pixel alone (the gaps of a hatch with a transparent background).
class PaintSource {
public:
    static PaintSource solid(std::uint32_t pixel) { return PaintSource(pixel); }
    // The brush as this context draws it (its text and background colours,
    // background mode and brush origin); null for the null brush.
    static std::optional<PaintSource> brush(const DeviceContext& dc, const Brush& brush);

    bool at(int deviceX, int deviceY, std::uint32_t& pixel) const;

private:
    explicit PaintSource(std::uint32_t pixel) : fPixel(pixel) { }
    std::uint32_t fPixel { 0 };
    std::shared_ptr<const Surface> fPattern;
    bool fHatch { false };
    int fHatchStyle { 0 };
    bool fTransparentGaps { false };
    std::uint32_t fBack { 0 };
    std::uint32_t fFore { 0 };
    POINT fOrigin { 0, 0 };
};

// The sixteen mix modes and the 256 ternary operations on whole pixels.
std::uint32_t mix(int rop2, std::uint32_t pen, std::uint32_t destination);
std::uint32_t ternary(DWORD rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination);
inline bool ropUsesSource(DWORD rop)
{
    BYTE code = static_cast<BYTE>(rop >> 16);
    return ((code >> 2) & 0x33) != (code & 0x33);
}
inline bool ropUsesPattern(DWORD rop)
{
    BYTE code = static_cast<BYTE>(rop >> 16);
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

// Calls `visit(deviceX, deviceY, pixel)` once for each covered device pixel
// that the context may draw, with the pixel of its surface.
// A metafile context records the effect of each covered pixel instead (the
// visit is made twice, on the two probe values).
template <class Visit>
void recordCovered(DeviceContext& dc, const Region& deviceCoverage, Visit&& visit)
{
    Region covered = deviceCoverage & dc.drawable();
    std::vector<EffectSpan> spans;
    covered.forEachRect([&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            EffectSpan span { y, r.left, {} };
            auto flush = [&](int next) {
                if (!span.effects.empty())
                    spans.push_back(span);
                span = { y, next, {} };
            };
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t zero = 0;
                std::uint32_t ones = kWhite;
                visit(x, y, zero);
                visit(x, y, ones);
                zero &= kWhite;
                ones &= kWhite;
                if (zero == 0 && ones == kWhite) {
                    flush(x + 1); // left alone
                    continue;
                }
                span.effects.push_back({ zero, ones });
            }
            flush(r.right);
        }
    });
    if (!spans.empty())
        addRecord(*dc.recording, spans);
}

template <class Visit>
void visitCovered(DeviceContext& dc, const Region& deviceCoverage, Visit&& visit)
{
    if (dc.recording) {
        recordCovered(dc, deviceCoverage, visit);
        return;
    }
    if (dc.type == DCType::Screen) {
        Region covered = deviceCoverage & dc.drawable();
        for (const DeviceContext::ScreenPiece& piece : dc.pieces) {
            (covered & piece.visible).forEachRect([&](const RECT& r) {
                for (int y = r.top; y < r.bottom; ++y) {
                    for (int x = r.left; x < r.right; ++x)
                        visit(x, y, piece.surface->at(x - piece.offset.x, y - piece.offset.y));
                }
            });
        }
        return;
    }
    Surface* s = dc.surface();
    if (!s || deviceCoverage.empty())
        return;
    Region covered = deviceCoverage;
    covered.offset(dc.origin.x, dc.origin.y);
    covered = covered & dc.drawable();
    covered.forEachRect([&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                visit(x - dc.origin.x, y - dc.origin.y, s->at(x, y));
        }
    });
}

// Paints the covered device pixels, clipped, each once: with `rop2` applied
// to the source and the destination, or copied when `rop2` is R2_COPYPEN.
void paint(DeviceContext& dc, const Region& deviceCoverage, const PaintSource& source, int rop2);
// The nearest of black and white, for drawing on a monochrome bitmap.
std::uint32_t monoOfColour(std::uint32_t pixel);
// Colour of a surface pixel as a monochrome surface stores it: white for the
// background colour, black for any other.
std::uint32_t toMono(std::uint32_t pixel, std::uint32_t background);

} // namespace tw::gdi
