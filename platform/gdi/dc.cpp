// Device contexts: making and ending them, their capabilities, their saved
// states, their attributes and coordinate mapping, and the one painter through
// which every drawing call reaches the pixels.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <utility>
#include <array>
#include <cstdlib>

namespace tw::gdi {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPixelsPerInch = 96;

// Read and changed under Lock. It decides the depth that CreateCompatibleBitmap records for colour
// bitmaps.
constinit int gScreenBits = 32;

struct Capability {
    int index;
    int value;
};
// The two sizes are in millimetres and follow from the pixels at 96 an inch: 1024 / 96 * 25.4 is
// about 271, and 768 gives 203. Change them together with the screen constants. Depth-dependent
// values are answered in GetDeviceCaps instead.
constexpr std::array<Capability, 9> kCapabilities = { {
    { TECHNOLOGY, DT_RASDISPLAY },
    { HORZSIZE, 271 },
    { VERTSIZE, 203 },
    { HORZRES, kScreenWidth },
    { VERTRES, kScreenHeight },
    { PLANES, 1 },
    { RASTERCAPS, RC_BITBLT | RC_STRETCHBLT },
    { LOGPIXELSX, kPixelsPerInch },
    { LOGPIXELSY, kPixelsPerInch },
} };

// Logical units per inch of the metric modes, against 96 pixels an inch.
struct MetricMode {
    int mode;
    int unitsPerInch;
};
constexpr std::array<MetricMode, 5> kMetricModes = { {
    { MM_LOMETRIC, 254 },
    { MM_HIMETRIC, 2540 },
    { MM_LOENGLISH, 100 },
    { MM_HIENGLISH, 1000 },
    { MM_TWIPS, 1440 },
} };

// Rounds n / d to the nearest integer, halves away from zero.
LONG divRound(long long n, long long d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    long long q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    return static_cast<LONG>(q);
}

bool failParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// Keeps MM_ISOTROPIC's one scale: the axis with the larger scale is shrunk.
void keepIsotropic(DCState& s)
{
    if (s.mapMode != MM_ISOTROPIC)
        return;
    long long wx = std::llabs(s.windowExtent.cx);
    long long wy = std::llabs(s.windowExtent.cy);
    long long vx = std::llabs(s.viewportExtent.cx);
    long long vy = std::llabs(s.viewportExtent.cy);
    // Compares vx / wx with vy / wy by cross-multiplying, which avoids fractions. With a window of
    // 100 by 100 and a viewport of 200 by 100, 20000 > 10000, so the viewport width shrinks to
    // 100. The sign is put back afterwards, so a mirrored axis stays mirrored.
    if (vx * wy > vy * wx) {
        LONG shrunk = divRound(vy * wx, wy);
        s.viewportExtent.cx = s.viewportExtent.cx < 0 ? -shrunk : shrunk;
    } else if (vx * wy < vy * wx) {
        LONG shrunk = divRound(vx * wy, wx);
        s.viewportExtent.cy = s.viewportExtent.cy < 0 ? -shrunk : shrunk;
    }
}

// Runs the change under the lock on the live state. An unknown handle gives FALSE without calling
// it, so callers preset whatever they return for that case.
template <class Change>
BOOL withState(HDC handle, Change&& change)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    return change(dc->state) ? TRUE : FALSE;
}

// Here the result is copied out while the lock is held; the fallback must have the same type as
// what `read` returns.
template <class Read>
auto readState(HDC handle, Read&& read, decltype(read(std::declval<DCState&>())) fallback)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return fallback;
    return read(dc->state);
}

// The out parameters of the calls below are optional, and a null one is skipped.
template <class T>
void answer(T* out, const T& value)
{
    if (out)
        *out = value;
}

// Tells whether a hatch line passes through a cell of the 8 by 8 tile. Both coordinates must
// already be wrapped to 0..7, since the tests compare with the tile's first row and column and its
// two diagonals.
bool hatchOn(int style, int x, int y)
{
    switch (style) {
    case HS_HORIZONTAL:
        return y == 0;
    case HS_VERTICAL:
        return x == 0;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x + y == 7;
    case HS_CROSS:
        return x == 0 || y == 0;
    case HS_DIAGCROSS:
        return x == y || x + y == 7;
    default:
        return false;
    }
}

// The % operator keeps the sign of the value, so -1 % 8 is -1; adding the size gives 7 and lets a
// pattern continue evenly left of and above its origin.
int wrap(int value, int size)
{
    int m = value % size;
    return m < 0 ? m + size : m;
}

} // namespace

// Gives the context its stock pen, brush and font, so drawing code can dereference them unchecked.
// The context has no handle until the caller passes it to insert.
std::shared_ptr<DeviceContext> makeContext(DCType type, HWND window)
{
    auto dc = std::make_shared<DeviceContext>();
    dc->type = type;
    dc->window = window;
    dc->state.pen = std::static_pointer_cast<Pen>(stockObject(BLACK_PEN));
    dc->state.brush = std::static_pointer_cast<Brush>(stockObject(WHITE_BRUSH));
    dc->state.font = std::static_pointer_cast<Font>(stockObject(SYSTEM_FONT));
    if (type == DCType::Memory)
        dc->bitmap = defaultBitmap();
    return dc;
}

// Turns pens and brushes to black or white by brightness, with the line at an average of 128: grey
// 128, 128, 128 sums to 384 and is white, while 255, 128, 0 sums to 383 and is black. Copied
// source pixels go through toMono instead.
std::uint32_t monoOfColour(std::uint32_t pixel)
{
    int sum = static_cast<int>((pixel >> 16) & 0xFF) + static_cast<int>((pixel >> 8) & 0xFF)
        + static_cast<int>(pixel & 0xFF);
    return sum >= 384 ? kWhite : kBlack;
}

// May return null, and callers have to check. The pointer is borrowed from the bitmap or window
// surface that the context holds, so it must not outlive that.
Surface* DeviceContext::surface() const
{
    if (type == DCType::Memory)
        return bitmap ? bitmap->surface.get() : nullptr;
    return windowSurface.get();
}

// The area that may be drawn on. For window and memory contexts it is in surface coordinates,
// which ExtFloodFill relies on; when recording or on the screen it is in device coordinates.
Region DeviceContext::drawable() const
{
    if (recording) {
        Region canvas = Region::rect(0, 0, kMetafileCanvas, kMetafileCanvas);
        return state.clip ? canvas & *state.clip : canvas;
    }
    if (type == DCType::Screen) {
        Region screen;
        for (const ScreenPiece& piece : pieces)
            screen = screen | piece.visible;
        return state.clip ? screen & *state.clip : screen;
    }
    Surface* s = surface();
    if (!s)
        return {};
    Region area = Region::rect(0, 0, s->width, s->height);
    if (visible)
        area = area & *visible;
    if (state.clip) {
        Region clip = *state.clip;
        // The clip is kept relative to the context's origin, so a copy is shifted onto the
        // surface. The stored clip must stay unshifted for the next call.
        clip.offset(origin.x, origin.y);
        area = area & clip;
    }
    return area;
}

// Subtracts the window origin, scales by viewport extent over window extent, and adds the viewport
// origin. In MM_LOMETRIC, 254 units become 96 pixels across and -96 down. The product is taken in
// 64 bits so that large coordinates survive the scaling.
POINT DeviceContext::toDevice(int x, int y) const
{
    const DCState& s = state;
    if (s.mapMode == MM_TEXT)
        return { x - s.windowOrigin.x + s.viewportOrigin.x, y - s.windowOrigin.y + s.viewportOrigin.y };
    return {
        divRound(static_cast<long long>(x - s.windowOrigin.x) * s.viewportExtent.cx, s.windowExtent.cx)
            + s.viewportOrigin.x,
        divRound(static_cast<long long>(y - s.windowOrigin.y) * s.viewportExtent.cy, s.windowExtent.cy)
            + s.viewportOrigin.y,
    };
}

// Swaps the roles of the two extents. Rounding makes it an inverse only approximately: in
// MM_LOMETRIC logical 1 maps to pixel 0, which maps back to 0.
POINT DeviceContext::toLogical(int x, int y) const
{
    const DCState& s = state;
    if (s.mapMode == MM_TEXT)
        return { x - s.viewportOrigin.x + s.windowOrigin.x, y - s.viewportOrigin.y + s.windowOrigin.y };
    return {
        divRound(static_cast<long long>(x - s.viewportOrigin.x) * s.windowExtent.cx, s.viewportExtent.cx)
            + s.windowOrigin.x,
        divRound(static_cast<long long>(y - s.viewportOrigin.y) * s.windowExtent.cy, s.viewportExtent.cy)
            + s.windowOrigin.y,
    };
}

// A width has no position, so the origins play no part, and the absolute value hides a mirrored
// axis. Only the horizontal scale counts. The result can be 0: one unit of MM_LOMETRIC is less
// than half a pixel.
int DeviceContext::widthToDevice(int width) const
{
    if (state.mapMode == MM_TEXT)
        return width;
    return std::abs(divRound(static_cast<long long>(width) * state.viewportExtent.cx, state.windowExtent.cx));
}

// Reversed axes swap the corners, so the edges are sorted again to keep left <= right and top <=
// bottom.
RECT DeviceContext::rectToDevice(int left, int top, int right, int bottom) const
{
    POINT a = toDevice(left, top);
    POINT b = toDevice(right, bottom);
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

// Window and screen contexts go through followWindow on each lookup, so a call should find its
// context afresh under the lock rather than keep one from earlier.
std::shared_ptr<DeviceContext> findDC(HDC handle)
{
    std::shared_ptr<DeviceContext> dc = findAs<DeviceContext>(handle, Kind::DC);
    if (dc && (dc->type == DCType::Window || dc->type == DCType::Screen))
        followWindow(*dc);
    return dc;
}

// Copies colours, background mode and origin out of the context, so later changes to its state do
// not reach a source already made. An empty result means that there is nothing to paint with, and
// each caller decides what follows from that.
std::optional<PaintSource> PaintSource::brush(const DeviceContext& dc, const Brush& brush)
{
    switch (brush.style) {
    case BS_NULL:
        return std::nullopt;
    case BS_SOLID:
        return solid(pixelOf(brush.color));
    case BS_HATCHED: {
        PaintSource source(0);
        source.fHatch = true;
        source.fHatchStyle = brush.hatch;
        source.fFore = pixelOf(brush.color);
        source.fBack = pixelOf(dc.state.bkColor);
        source.fTransparentGaps = dc.state.bkMode == TRANSPARENT;
        source.fOrigin = dc.state.brushOrigin;
        return source;
    }
    case BS_PATTERN: {
        // An empty pattern is turned away here because `at` takes coordinates modulo its width and
        // height.
        if (!brush.pattern || brush.pattern->width == 0 || brush.pattern->height == 0)
            return std::nullopt;
        PaintSource source(0);
        source.fPattern = brush.pattern;
        source.fFore = pixelOf(dc.state.textColor);
        source.fBack = pixelOf(dc.state.bkColor);
        source.fOrigin = dc.state.brushOrigin;
        return source;
    }
    default:
        return std::nullopt;
    }
}

// Gives the source's colour for one device pixel. False means a transparent gap: `pixel` is left
// untouched and the caller must keep the destination or supply its own value.
bool PaintSource::at(int deviceX, int deviceY, std::uint32_t& pixel) const
{
    if (fHatch) {
        bool on = hatchOn(fHatchStyle, wrap(deviceX - fOrigin.x, 8), wrap(deviceY - fOrigin.y, 8));
        if (!on && fTransparentGaps)
            return false;
        pixel = on ? fFore : fBack;
        return true;
    }
    if (fPattern) {
        std::uint32_t p = fPattern->at(wrap(deviceX - fOrigin.x, fPattern->width),
                                       wrap(deviceY - fOrigin.y, fPattern->height));
        // Black bits of a monochrome pattern take the text colour and white bits the background
        // colour, as in a monochrome blit.
        if (fPattern->mono)
            p = p == kBlack ? fFore : fBack;
        pixel = p;
        return true;
    }
    pixel = fPixel;
    return true;
}

// The rop2 value less one is a truth table of four bits, indexed by pen bit * 2 + destination bit.
// R2_XORPEN is 7, so the code is 6: entries 1 and 2 are set, where exactly one input is 1. Each
// set entry adds the bit positions that match it, so all bits of a pixel are handled at once.
std::uint32_t mix(int rop2, std::uint32_t pen, std::uint32_t destination)
{
    unsigned code = static_cast<unsigned>(rop2 - 1) & 0xF;
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if (!(code & (1u << i)))
            continue;
        result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? destination : ~destination);
    }
    return result & 0xFFFFFF;
}

// The same scheme with three inputs: bits 16 to 23 of the operation are a table indexed by pattern
// * 4 + source * 2 + destination. SRCCOPY carries 0xCC, so entries 2, 3, 6 and 7 are set, which
// are those with the source bit on.
std::uint32_t ternary(DWORD rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination)
{
    unsigned code = (rop >> 16) & 0xFF;
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i)))
            continue;
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source)
            & ((i & 1) ? destination : ~destination);
    }
    return result & 0xFFFFFF;
}

// Only an exact match with the background becomes white; a nearly equal shade turns black.
std::uint32_t toMono(std::uint32_t pixel, std::uint32_t background)
{
    return pixel == background ? kWhite : kBlack;
}

// Applies a source to the covered pixels that the context lets through. The coverage is in device
// coordinates, and the operation is passed in rather than read from the state, so flood fills can
// force R2_COPYPEN.
void paint(DeviceContext& dc, const Region& deviceCoverage, const PaintSource& source, int rop2)
{
    bool mono = dc.surface() && dc.surface()->mono;
    visitCovered(dc, deviceCoverage, [&](int x, int y, std::uint32_t& d) {
        std::uint32_t p = 0;
        if (!source.at(x, y, p))
            return;
        // Converted before mixing, so that both operands are pure black or white and the result is
        // too.
        if (mono)
            p = monoOfColour(p);
        d = rop2 == R2_COPYPEN ? p : mix(rop2, p, d);
    });
}

} // namespace tw::gdi

using namespace tw::gdi;

HDC CreateCompatibleDC(HDC handle)
{
    Lock lock;
    // A null handle is accepted. Any other must name a live context, though nothing is taken over
    // from it.
    if (handle && !findDC(handle))
        return nullptr;
    return static_cast<HDC>(insert(makeContext(DCType::Memory, nullptr)));
}

BOOL DeleteDC(HDC handle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    // Window and screen contexts are refused and stay in the handle table.
    if (dc->type != DCType::Memory && dc->type != DCType::Metafile)
        return failParameter();
    // The bitmap can outlive the context, so its link back is cleared before the context goes;
    // otherwise it would still count as selected.
    if (dc->bitmap)
        dc->bitmap->selectedInto = nullptr;
    remove(handle);
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index)
{
    Lock lock;
    if (!findDC(handle))
        return 0;
    switch (index) {
    case BITSPIXEL:
        return gScreenBits;
    case NUMCOLORS:
        return gScreenBits <= 8 ? 20 : -1;
    case SIZEPALETTE:
        return gScreenBits <= 8 ? 256 : 0;
    default:
        break;
    }
    // Reached by the indices that do not depend on the depth. One that is not in the table answers
    // 0, the same as an unknown handle.
    for (const Capability& capability : kCapabilities) {
        if (capability.index == index)
            return capability.value;
    }
    return 0;
}

// Affects later queries and bitmaps; those already made keep the depth recorded in them.
void twSetScreenBitsPerPixel(int bits)
{
    Lock lock;
    gScreenBits = bits;
}

int SaveDC(HDC handle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return 0;
    // Copies the whole DCState, including its references to pen, brush and font. The selected
    // bitmap is a member of the context itself, so saving and restoring do not touch it.
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // Positive values are the levels that SaveDC returned, counted from 1; negative ones count
    // back from the newest. With three states saved, -1 gives 3 and -3 gives 1. Zero and anything
    // past either end are refused below.
    int target = saved < 0 ? depth + saved + 1 : saved;
    if (target < 1 || target > depth)
        return failParameter();
    dc->state = dc->saved[static_cast<std::size_t>(target - 1)];
    // Drops the restored state and all that were saved after it, so a level can be restored only
    // once.
    dc->saved.resize(static_cast<std::size_t>(target - 1));
    return TRUE;
}

// --- Attributes ------------------------------------------------------------------------

namespace {

// Sets one attribute and answers the one it replaces; `fallback` when the
// value is not valid or the handle names no context.
template <class T>
T exchangeAttribute(HDC dc, T DCState::*member, T value, bool valid, T fallback)
{
    if (!valid) {
        failParameter();
        return fallback;
    }
    // Starts as the fallback, because withState skips the change when the handle is unknown.
    T previous = fallback;
    withState(dc, [&](DCState& s) { previous = std::exchange(s.*member, value); return true; });
    return previous;
}

template <class T>
T attribute(HDC dc, T DCState::*member, T fallback)
{
    return readState(dc, [&](DCState& s) { return s.*member; }, fallback);
}

} // namespace

int SetBkMode(HDC dc, int mode)
{
    return exchangeAttribute(dc, &DCState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}

int GetBkMode(HDC dc)
{
    return attribute(dc, &DCState::bkMode, 0);
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    // Cut to 24 bits, so the high byte is lost and the getter returns a plain RGB value.
    // CLR_INVALID therefore cannot be mistaken for a stored colour.
    return exchangeAttribute(dc, &DCState::bkColor, color & 0xFFFFFF, true, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc)
{
    return attribute(dc, &DCState::bkColor, CLR_INVALID);
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return exchangeAttribute(dc, &DCState::textColor, color & 0xFFFFFF, true, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc)
{
    return attribute(dc, &DCState::textColor, CLR_INVALID);
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    Lock lock;
    // Every 24-bit colour counts as available, whatever the screen depth is set to.
    return findDC(dc) ? (color & 0xFFFFFF) : CLR_INVALID;
}

int SetROP2(HDC dc, int mode)
{
    // The range check keeps the value within 1 to 16, the values whose code in `mix` runs from 0
    // to 15.
    return exchangeAttribute(dc, &DCState::rop2, mode, mode >= R2_BLACK && mode <= R2_WHITE, 0);
}

int GetROP2(HDC dc)
{
    return attribute(dc, &DCState::rop2, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    return exchangeAttribute(dc, &DCState::polyFillMode, mode, mode == ALTERNATE || mode == WINDING, 0);
}

int GetPolyFillMode(HDC dc)
{
    return attribute(dc, &DCState::polyFillMode, 0);
}

int SetStretchBltMode(HDC dc, int mode)
{
    return exchangeAttribute(dc, &DCState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE, 0);
}

int GetStretchBltMode(HDC dc)
{
    return attribute(dc, &DCState::stretchMode, 0);
}

UINT SetTextAlign(HDC dc, UINT align)
{
    // Every value is accepted, and 0 is a valid alignment, so failure is reported as GDI_ERROR.
    return exchangeAttribute(dc, &DCState::textAlign, align, true, static_cast<UINT>(GDI_ERROR));
}

UINT GetTextAlign(HDC dc)
{
    return attribute(dc, &DCState::textAlign, static_cast<UINT>(GDI_ERROR));
}

namespace {

// One body serves the brush, viewport and window origins and the current position; the member
// pointer picks which. The old value is handed back through `previous` if that is not null.
BOOL setOrigin(HDC dc, POINT DCState::*member, int x, int y, LPPOINT previous)
{
    return withState(dc, [&](DCState& s) {
        answer(previous, std::exchange(s.*member, POINT { x, y }));
        return true;
    });
}

BOOL getOrigin(HDC dc, POINT DCState::*member, LPPOINT origin)
{
    return withState(dc, [&](DCState& s) { answer(origin, s.*member); return true; });
}

BOOL offsetOrigin(HDC dc, POINT DCState::*member, int dx, int dy, LPPOINT previous)
{
    return withState(dc, [&](DCState& s) {
        // The old point must be handed out before the sums below change it.
        answer(previous, s.*member);
        (s.*member).x += dx;
        (s.*member).y += dy;
        return true;
    });
}

} // namespace

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    // The brush origin is used in device pixels, so the mapping mode does not move or scale it.
    return setOrigin(dc, &DCState::brushOrigin, x, y, previous);
}

BOOL GetBrushOrgEx(HDC dc, LPPOINT origin)
{
    return getOrigin(dc, &DCState::brushOrigin, origin);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    return setOrigin(dc, &DCState::position, x, y, previous);
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position)
{
    return getOrigin(dc, &DCState::position, position);
}

// --- Coordinates ------------------------------------------------------------------------

int SetMapMode(HDC dc, int mode)
{
    // The modes are consecutive numbers from MM_TEXT to MM_ANISOTROPIC, so two comparisons cover
    // them.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        failParameter();
        return 0;
    }
    int previous = 0;
    withState(dc, [&](DCState& s) {
        previous = std::exchange(s.mapMode, mode);
        if (mode == MM_TEXT) {
            s.windowExtent = { 1, 1 };
            s.viewportExtent = { 1, 1 };
        }
        for (const MetricMode& metric : kMetricModes) {
            if (metric.mode == mode) {
                s.windowExtent = { metric.unitsPerInch, metric.unitsPerInch };
                // The negative height makes y grow upwards in the metric modes.
                s.viewportExtent = { kPixelsPerInch, -kPixelsPerInch };
            }
        }
        // MM_ISOTROPIC and MM_ANISOTROPIC match no branch above and inherit the extents of the
        // mode before, so after MM_LOMETRIC the scale is still 254 units to 96 pixels. The origins
        // survive every change of mode.
        keepIsotropic(s);
        return true;
    });
    return previous;
}

int GetMapMode(HDC dc)
{
    return attribute(dc, &DCState::mapMode, 0);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return setOrigin(dc, &DCState::viewportOrigin, x, y, previous);
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    return getOrigin(dc, &DCState::viewportOrigin, origin);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return offsetOrigin(dc, &DCState::viewportOrigin, dx, dy, previous);
}

namespace {

// The other modes have fixed scales, so requests to change their extents are ignored.
bool extentsTaken(const DCState& s)
{
    return s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC;
}

// Zero is refused because the extents serve as divisors in toDevice and toLogical. In a mode with
// a fixed scale the call succeeds and reports the extent but changes nothing.
BOOL setExtent(HDC dc, bool viewport, int x, int y, LPSIZE previous)
{
    if (x == 0 || y == 0) {
        failParameter();
        return FALSE;
    }
    return withState(dc, [&](DCState& s) {
        SIZE& extent = viewport ? s.viewportExtent : s.windowExtent;
        answer(previous, extent);
        if (!extentsTaken(s))
            return true;
        extent = { x, y };
        // This only ever shrinks the viewport, so in MM_ISOTROPIC the order of calls matters. From
        // extents of 1, setting the window to 200 by 100 and then the viewport to 200 by 100 keeps
        // both. The other way round, the viewport is cut to 100 by 100 and then to 100 by 50.
        keepIsotropic(s);
        return true;
    });
}

BOOL scaleExtent(HDC dc, bool viewport, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    if (xDenom == 0 || yDenom == 0 || xNum == 0 || yNum == 0) {
        failParameter();
        return FALSE;
    }
    return withState(dc, [&](DCState& s) {
        SIZE& extent = viewport ? s.viewportExtent : s.windowExtent;
        answer(previous, extent);
        if (!extentsTaken(s))
            return true;
        // Multiplying before dividing keeps precision, and the quotient is cut towards zero: 100 *
        // 3 / 7 gives 42.
        extent.cx = static_cast<LONG>(static_cast<long long>(extent.cx) * xNum / xDenom);
        extent.cy = static_cast<LONG>(static_cast<long long>(extent.cy) * yNum / yDenom);
        // Scaling down can reach zero, as 1 * 1 / 2 does, and a zero extent would later be divided
        // by.
        if (extent.cx == 0)
            extent.cx = 1;
        if (extent.cy == 0)
            extent.cy = 1;
        keepIsotropic(s);
        return true;
    });
}

} // namespace

BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return setExtent(dc, true, x, y, previous);
}

BOOL GetViewportExtEx(HDC dc, LPSIZE extent)
{
    return withState(dc, [&](DCState& s) { answer(extent, s.viewportExtent); return true; });
}

BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    return scaleExtent(dc, true, xNum, xDenom, yNum, yDenom, previous);
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return setOrigin(dc, &DCState::windowOrigin, x, y, previous);
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    return getOrigin(dc, &DCState::windowOrigin, origin);
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return offsetOrigin(dc, &DCState::windowOrigin, dx, dy, previous);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return setExtent(dc, false, x, y, previous);
}

BOOL GetWindowExtEx(HDC dc, LPSIZE extent)
{
    return withState(dc, [&](DCState& s) { answer(extent, s.windowExtent); return true; });
}

BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous)
{
    return scaleExtent(dc, false, xNum, xDenom, yNum, yDenom, previous);
}

// Converts in place. The results are relative to the context's origin, not to the surface it draws
// on. A count of zero or less succeeds without touching `points`, which may then be null.
BOOL LPtoDP(HDC handle, LPPOINT points, int count)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dc->toDevice(points[i].x, points[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || (count > 0 && !points))
        return FALSE;
    // Both coordinates are passed by value before the point is overwritten, so converting in place
    // does not mix old and new values.
    for (int i = 0; i < count; ++i)
        points[i] = dc->toLogical(points[i].x, points[i].y);
    return TRUE;
}
