// Pens, brushes and fonts as objects; selecting objects into contexts,
// describing them and deleting them.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <utility>
#include <cstring>

using namespace tw::gdi;

namespace {

// Creates drawing objects from checked arguments and answers the calls that use them by handle. A
// create call fills a new object and passes it to insert, whose null result goes straight back to
// the caller. Calls on existing handles take the lock, look the object up and branch on its kind.
// Contexts share ownership of what is selected into them, while a bitmap also records its context
// in selectedInto, which DeleteObject consults. Bad arguments end in failParameter, whose null is
// cast to the handle type wanted.
HGDIOBJ failParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// A null buffer asks for the size needed; otherwise as many bytes as fit are copied and counted. A
// LOGPEN of 16 bytes read with size 4 yields just the style and returns 4.
template <class T>
int describe(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return static_cast<int>(sizeof(T));
    // Compared as signed, so a negative size ends in the zero return instead of becoming a huge
    // memcpy length.
    int n = std::min(size, static_cast<int>(sizeof(T)));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
}

// Bytes a row of a device-dependent bitmap takes: padded to 16 bits.
LONG widthBytes(int width, int bitsPerPixel)
{
    // 100 pixels at 1 bit: (100 + 15) / 16 = 7 words, so 14 bytes.
    return ((width * bitsPerPixel + 15) / 16) * 2;
}

} // namespace

HGDIOBJ GetStockObject(int index)
{
    std::shared_ptr<Object> object = stockObject(index);
    return object ? object->handle() : nullptr;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    Lock lock;
    std::shared_ptr<Object> object = find(handle);
    if (!object)
        return 0;
    switch (object->kind()) {
    case Kind::Pen:
        return OBJ_PEN;
    case Kind::Brush:
        return OBJ_BRUSH;
    case Kind::Font:
        return OBJ_FONT;
    case Kind::Bitmap:
        return OBJ_BITMAP;
    case Kind::Region:
        return OBJ_REGION;
    case Kind::DC:
        switch (std::static_pointer_cast<DeviceContext>(object)->type) {
        case DCType::Memory:
            return OBJ_MEMDC;
        case DCType::Metafile:
            return OBJ_ENHMETADC;
        default:
            return OBJ_DC;
        }
    case Kind::Icon:
        return 0;
    case Kind::MetaFile:
        return OBJ_ENHMETAFILE;
    }
    return 0;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<Object> selected = find(object);
    if (!dc || !selected)
        return nullptr;
    DCState& s = dc->state;
    switch (selected->kind()) {
    case Kind::Pen:
        // The old pointer lives until its handle has been read. The state shares ownership, so a
        // pen, brush or font whose handle is deleted while selected stays alive for the context.
        return std::exchange(s.pen, std::static_pointer_cast<Pen>(selected))->handle();
    case Kind::Brush:
        return std::exchange(s.brush, std::static_pointer_cast<Brush>(selected))->handle();
    case Kind::Font:
        return std::exchange(s.font, std::static_pointer_cast<Font>(selected))->handle();
    case Kind::Region:
        // A region is not stored here: SelectClipRgn does the work, and its int result is returned
        // in place of a previous handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    case Kind::Bitmap: {
        auto bitmap = std::static_pointer_cast<Bitmap>(selected);
        if (dc->type != DCType::Memory)
            return failParameter();
        // Has to precede the selectedInto test, which would otherwise refuse a bitmap this context
        // already holds.
        if (bitmap == dc->bitmap)
            return bitmap->handle();
        if (bitmap->selectedInto)
            return failParameter();
        bitmap->selectedInto = handle;
        std::shared_ptr<Bitmap> previous = std::exchange(dc->bitmap, bitmap);
        previous->selectedInto = nullptr;
        return previous->handle();
    }
    default:
        return failParameter();
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return nullptr;
    switch (kind) {
    case OBJ_PEN:
        return dc->state.pen->handle();
    case OBJ_BRUSH:
        return dc->state.brush->handle();
    case OBJ_FONT:
        return dc->state.font->handle();
    case OBJ_BITMAP:
        return dc->bitmap ? dc->bitmap->handle() : nullptr;
    default:
        return failParameter();
    }
}

BOOL DeleteObject(HGDIOBJ handle)
{
    Lock lock;
    std::shared_ptr<Object> object = find(handle);
    if (!object)
        return FALSE;
    // Comes before the switch on kinds, so deleting a stock object succeeds and changes nothing,
    // even for a bitmap that is selected.
    if (object->stock())
        return TRUE;
    switch (object->kind()) {
    case Kind::DC:
    case Kind::Icon:
    case Kind::MetaFile:
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    case Kind::Bitmap:
        if (std::static_pointer_cast<Bitmap>(object)->selectedInto) {
            SetLastError(ERROR_BUSY);
            return FALSE;
        }
        break;
    default:
        break;
    }
    // Only the handle ends here. The local pointer keeps the object until the function returns,
    // and a context that has it selected keeps it longer.
    remove(handle);
    return TRUE;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
    Lock lock;
    std::shared_ptr<Object> object = find(handle);
    if (!object)
        return 0;
    switch (object->kind()) {
    case Kind::Pen: {
        auto& pen = static_cast<Pen&>(*object);
        if (pen.extended) {
            EXTLOGPEN extended { pen.extendedStyle, static_cast<DWORD>(pen.width), BS_SOLID, pen.color, 0, 0, { 0 } };
            return describe(extended, size, buffer);
        }
        LOGPEN description { static_cast<UINT>(pen.style), { pen.width, 0 }, pen.color };
        return describe(description, size, buffer);
    }
    case Kind::Brush: {
        auto& brush = static_cast<Brush&>(*object);
        // The field has two meanings: the hatch number of a hatched brush, or the bitmap handle of
        // a pattern brush. Solid and null brushes have no patternSource and give 0.
        ULONG_PTR hatch = brush.style == BS_HATCHED ? static_cast<ULONG_PTR>(brush.hatch)
                                                    : reinterpret_cast<ULONG_PTR>(brush.patternSource);
        LOGBRUSH description { brush.style, brush.color, hatch };
        return describe(description, size, buffer);
    }
    case Kind::Font:
        return describe(static_cast<Font&>(*object).logFont, size, buffer);
    case Kind::Bitmap: {
        auto& bitmap = static_cast<Bitmap&>(*object);
        // The row size follows the declared depth, not the 32-bit words the surface keeps, and the
        // bits pointer is null, so the pixels are not reachable this way.
        BITMAP description { 0, bitmap.surface->width, bitmap.surface->height,
                             widthBytes(bitmap.surface->width, bitmap.bitsPerPixel), 1,
                             static_cast<WORD>(bitmap.bitsPerPixel), nullptr };
        return describe(description, size, buffer);
    }
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}

// --- Pens and brushes -------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return static_cast<HPEN>(failParameter());
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->width = std::max(width, 0);
    // Keeps the three colour bytes: 0x020000FF becomes 0x0000FF.
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(insert(pen));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    DWORD type = style & PS_TYPE_MASK;
    int line = static_cast<int>(style & PS_STYLE_MASK);
    bool cosmetic = type == PS_COSMETIC;
    // Refuses malformed requests: a cosmetic pen must be 1 wide and have no cap or join bits, bits
    // outside the known masks must be clear, and a count needs its array. This comes before the
    // support test below, so a bad call gets ERROR_INVALID_PARAMETER rather than
    // ERROR_NOT_SUPPORTED.
    if (!brush || (type != PS_COSMETIC && type != PS_GEOMETRIC) || (cosmetic && width != 1)
        || (style & ~(PS_TYPE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | DWORD(PS_STYLE_MASK))) || line > PS_ALTERNATE
        || (cosmetic && (style & (PS_ENDCAP_MASK | PS_JOIN_MASK))) || (styleCount && !styles)
        || (style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER)
        return static_cast<HPEN>(failParameter());
    // Only solid colours, and the styles the GDI draws.
    if (brush->lbStyle != BS_SOLID || styleCount || styles || line == PS_USERSTYLE || line == PS_ALTERNATE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto pen = std::make_shared<Pen>();
    pen->style = line;
    // Capped so that a width of 0x80000000 does not turn negative as an int.
    pen->width = static_cast<int>(std::min<DWORD>(width, 0x7FFFFFFF));
    pen->color = brush->lbColor & 0xFFFFFF;
    pen->extended = true;
    pen->extendedStyle = style;
    return static_cast<HPEN>(insert(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
        return static_cast<HPEN>(failParameter());
    // The y of the width is ignored. A style above 0x7FFFFFFF turns negative in the cast and fails
    // CreatePen's range test.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // No lock is needed while building: no other thread can reach the brush until insert, which
    // locks for itself.
    auto brush = std::make_shared<Brush>();
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(insert(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return static_cast<HBRUSH>(failParameter());
    auto brush = std::make_shared<Brush>();
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(insert(brush));
}

HBRUSH CreatePatternBrush(HBITMAP handle)
{
    Lock lock;
    std::shared_ptr<Bitmap> bitmap = findBitmap(handle);
    if (!bitmap)
        return nullptr;
    const Surface& source = *bitmap->surface;
    // At most 8 pixels each way are taken, starting at (0, 0): a 16 x 4 bitmap gives an 8 x 4
    // pattern.
    int w = std::min(source.width, 8);
    int h = std::min(source.height, 8);
    if (w == 0 || h == 0)
        return static_cast<HBRUSH>(failParameter());
    // Copied so that later drawing on the bitmap, or its deletion, leaves the brush unchanged.
    auto pattern = std::make_shared<Surface>(w, h, source.mono);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            pattern->at(x, y) = source.at(x, y);
    }
    auto brush = std::make_shared<Brush>();
    brush->style = BS_PATTERN;
    brush->pattern = std::move(pattern);
    brush->patternSource = handle;
    return static_cast<HBRUSH>(insert(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return static_cast<HBRUSH>(failParameter());
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL: {
        auto made = std::make_shared<Brush>();
        made->style = BS_NULL;
        return static_cast<HBRUSH>(insert(made));
    }
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For this style lbHatch holds a bitmap handle, as GetObject reports it, so a description
        // can be fed back while the bitmap's handle is live.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        return static_cast<HBRUSH>(failParameter());
    }
}

// --- Fonts ------------------------------------------------------------------------------

HFONT CreateFontIndirect(const LOGFONTA* font)
{
    if (!font)
        return static_cast<HFONT>(failParameter());
    auto made = std::make_shared<Font>();
    made->logFont = *font;
    // The caller's name may fill the array with no terminator; ending the copy keeps later string
    // reads inside it.
    made->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(insert(made));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONTA font {};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // Compared rather than just cast, since a flag of 0x100 would lose its only set bit in a BYTE.
    font.lfItalic = static_cast<BYTE>(italic != 0);
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", face);
    return CreateFontIndirect(&font);
}
