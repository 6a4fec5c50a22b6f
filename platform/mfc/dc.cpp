// CDC and the GDI object classes: each member is the GDI call of its name;
// what the objects own, and their temporary objects, are the handle maps'.
#include "handlemap.hpp"

#include <platform/afx_dc.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/resource.hpp>

using namespace tw::afx;

// --- GDI objects -------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CGdiObject, CObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CPen, CGdiObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CBrush, CGdiObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CFont, CGdiObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CBitmap, CGdiObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CRgn, CGdiObject, nullptr)

CGdiObject::~CGdiObject()
{
    // An object that has been detached, or never got a handle, makes this a no-op, because
    // DeleteObject returns early when m_hObject is null.
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    // The compiler may assume that `this` is never null and drop a direct test, so the check is
    // made on the pointer that opaque returns. Testing `this` itself here could lose the null case
    // in an optimised build.
    const CGdiObject* self = opaque(this);
    return self ? self->m_hObject : nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    return threadMaps().gdi.fromHandle<CGdiObject>(object);
}

// The create and load methods below all end here, so a failed GDI call arrives as a null handle
// and comes out as FALSE. An object that already holds a handle refuses a second one: call
// DeleteObject or Detach before creating again. m_hObject is set only once the map has accepted
// the pair, so a refusal leaves the object unchanged.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject || !threadMaps().gdi.attach(object, this))
        return FALSE;
    m_hObject = object;
    return TRUE;
}

// Ownership of the handle passes to the caller, who must delete it or attach it elsewhere. An
// empty object returns null and leaves the map alone.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    if (object)
        threadMaps().gdi.detach(object, this);
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so the map entry is gone before GDI destroys the handle. GDI may give the
    // same handle value to a later object, and a stale entry would then point at the wrong
    // wrapper.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const
{
    return ::GetObject(m_hObject, size, buffer);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Stock objects belong to the system. The DeleteObject call made later by the destructor does
    // them no harm, since GDI ignores deletion of a stock object.
    return Attach(::GetStockObject(index));
}

CPen::CPen(int style, int width, COLORREF color)
{
    // A constructor has no result to return, so a failed creation shows only as an object without
    // a handle; test GetSafeHandle where that matters. The two CBrush constructors behave the same
    // way.
    CreatePen(style, width, color);
}

CPen* CPen::FromHandle(HPEN pen)
{
    return threadMaps().gdi.fromHandle<CPen>(pen);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    return Attach(::CreatePenIndirect(pen));
}

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

CBrush::CBrush(int hatch, COLORREF color)
{
    CreateHatchBrush(hatch, color);
}

CBrush* CBrush::FromHandle(HBRUSH brush)
{
    return threadMaps().gdi.fromHandle<CBrush>(brush);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    return Attach(::CreateHatchBrush(hatch, color));
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    // A null bitmap gives FALSE without reaching GDI.
    return bitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    return Attach(::CreateBrushIndirect(brush));
}

CFont* CFont::FromHandle(HFONT font)
{
    return threadMaps().gdi.fromHandle<CFont>(font);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    return Attach(::CreateFontIndirect(font));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR face)
{
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

int CFont::GetLogFont(LOGFONT* font) const
{
    // The result is GetObject's byte count, with zero meaning failure, so compare it with zero and
    // not with TRUE.
    return GetObject(sizeof(LOGFONT), font);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap)
{
    return threadMaps().gdi.fromHandle<CBitmap>(bitmap);
}

BOOL CBitmap::LoadBitmap(LPCSTR name)
{
    // The module is looked up by name and type first, and the bitmap is then loaded from the
    // module found. The overload taking a number turns it into a resource name and comes through
    // here too.
    return Attach(::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return LoadBitmap(MAKEINTRESOURCE(id));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return GetObject(sizeof(BITMAP), bitmap);
}

CRgn* CRgn::FromHandle(HRGN region)
{
    return threadMaps().gdi.fromHandle<CRgn>(region);
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
}

// GDI stores the result in an existing region, so this object must already hold one, for example
// from CreateRectRgn(0, 0, 0, 0). The return value is the region's complexity, where zero is an
// error and an empty result is NULLREGION.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode)
{
    return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
}

int CRgn::CopyRgn(CRgn* source)
{
    // RGN_COPY reads only the first source, hence the null second one. As with CombineRgn, the
    // target must already have a region to be overwritten.
    return ::CombineRgn(*this, source ? HRGN(*source) : nullptr, nullptr, RGN_COPY);
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    ::SetRectRgn(*this, left, top, right, bottom);
}

void CRgn::SetRectRgn(const RECT* rect)
{
    // The rectangle is read without a null check, as in the other overloads here that unpack a
    // RECT into four numbers.
    SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    return ::OffsetRgn(*this, dx, dy);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

int CRgn::GetRgnBox(RECT* box) const
{
    return ::GetRgnBox(*this, box);
}

BOOL CRgn::EqualRgn(CRgn* other) const
{
    // Compares the areas covered, not the handles: two separate regions made from the same
    // rectangle are equal. A null argument gives FALSE.
    return other && ::EqualRgn(*this, *other);
}

// --- Contexts -------------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CDC, CObject, &CDC::CreateObject)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CClientDC, CDC, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CWindowDC, CDC, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CPaintDC, CDC, nullptr)

CObject* CDC::CreateObject()
{
    return new CDC;
}

// By the time this runs for a client, window or paint context, the derived destructor has already
// detached and released its handle. DeleteDC is for contexts that were created, such as memory
// contexts, and not for those obtained from a window.
CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const
{
    const CDC* self = opaque(this);
    return self ? self->m_hDC : nullptr;
}

CDC* CDC::FromHandle(HDC dc)
{
    // The wrapper's two handles are filled in directly. Attach would go back into the same
    // contexts map while find is still at work on it.
    return threadMaps().contexts.find(dc, [dc] {
        auto* object = new CDC;
        object->m_hDC = dc;
        object->m_hAttribDC = dc;
        return object;
    });
}

BOOL CDC::Attach(HDC dc)
{
    // m_hDC is passed along for attachTo to deal with, so only m_hAttribDC is assigned here, and
    // only on success. A null context from a failed GDI call takes this path as well.
    if (!threadMaps().contexts.attachTo(dc, this, m_hDC))
        return FALSE;
    m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    // Both handles are given up together, so attribute queries cannot go on using a context this
    // object no longer holds. The caller takes over the returned handle and must end it in the way
    // that matches how it was obtained.
    m_hAttribDC = nullptr;
    return threadMaps().contexts.detachFrom(this, m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null argument asks GDI for a memory context compatible with the screen. Such a context
    // starts with a one by one monochrome bitmap, so select a bitmap before drawing into it.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    return m_hDC ? ::DeleteDC(Detach()) : FALSE;
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

// Returns a wrapper for the pen that was selected before, which the caller passes back to restore
// the context. Do that before deleting the new pen, because a pen must not be deleted while it is
// selected. The brush, font and bitmap overloads follow the same pattern.
CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

// Regions differ from the other overloads: the result is a complexity code, not the previous
// object, and null removes the clipping. GDI clips with a copy, so the CRgn may be changed or
// deleted afterwards.
int CDC::SelectObject(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
UINT CDC::SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Starting from zero means a failed call returns (0, 0) and not stray stack contents. The
    // other origin methods, MoveTo and GetTextExtent rely on the same initialisation.
    POINT previous {};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous {};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous {};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin {};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous {};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::GetWindowOrg() const
{
    POINT origin {};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hDC, points, count); }
// A RECT is four LONGs in the order left, top, right, bottom, so it can be converted in place as
// two POINTs: {1, 2, 30, 40} is read as (1, 2) and (30, 40). The count must stay 2.
void CDC::LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hDC, points, count); }
void CDC::DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }

int CDC::SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr); }

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    // With a mode, a null region is accepted only for RGN_COPY, where it resets the clipping; the
    // other modes need a real region.
    return ::ExtSelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr, mode);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}

int CDC::ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(const RECT* rect) const { return ::RectVisible(m_hDC, rect); }

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous {};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
BOOL CDC::Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
void CDC::FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
void CDC::FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
void CDC::InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
void CDC::DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    // Both pointers are tested before they are dereferenced for conversion to handles, so a null
    // one gives FALSE and nothing is drawn.
    return region && brush && ::FillRgn(m_hDC, *region, *brush);
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    return region && brush && ::FrameRgn(m_hDC, *region, *brush, width, height);
}

BOOL CDC::PaintRgn(CRgn* region) { return region && ::PaintRgn(m_hDC, *region); }
BOOL CDC::InvertRgn(CRgn* region) { return region && ::InvertRgn(m_hDC, *region); }

// Text output of no characters with ETO_OPAQUE paints the rectangle in the background colour, so
// no brush has to be created. The context keeps the new background colour afterwards, which later
// opaque text will show.
void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    RECT rect { x, y, x + width, y + height };
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The four edges are one unit thick and lie inside the rectangle. At (10, 20) with width 5 and
// height 4, the top covers x 10 to 13 and the left side y 20 to 22, while the right column at x 14
// and the bottom row at y 23 run full length. The top right and bottom left corners therefore take
// the bottomRight colour.
void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
}

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
COLORREF CDC::SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
BOOL CDC::DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }
BOOL CDC::TextOut(int x, int y, LPCSTR text, int length) { return ::TextOut(m_hDC, x, y, text, length); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* widths)
{
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, length, widths);
}

int CDC::DrawText(LPCSTR text, int length, LPRECT rect, UINT format)
{
    // The rectangle is not const because DT_CALCRECT makes GDI write the measured size into it. A
    // length of -1 means the text ends at its null character.
    return ::DrawText(m_hDC, text, length, rect, format);
}

CSize CDC::GetTextExtent(LPCSTR text, int length) const
{
    SIZE size {};
    ::GetTextExtentPoint32(m_hDC, text, length, &size);
    return size;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }

CBrush* CDC::GetHalftoneBrush()
{
    // Built on the first call and then shared by all callers for the life of the process, so
    // nobody may delete it or detach its handle.
    static CBrush* const brush = [] {
        // Rows of alternating pixels, each row the other way round; rows are
        // padded to 16 bits.
        const WORD rows[8] = { 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA };
        // One bit per pixel leaves the colours open: a brush made from a monochrome bitmap takes
        // the text and background colours of the context it paints on. Each row uses the first
        // byte of its WORD, and both bytes are equal, so byte order does not matter.
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, rows);
        auto* made = new CBrush;
        // The brush keeps its own copy of the pattern, which is why the bitmap can be deleted
        // straight after. The handle is stored directly and not through Attach, so no map entry is
        // made for it.
        made->m_hObject = ::CreatePatternBrush(pattern);
        ::DeleteObject(pattern);
        return made;
    }();
    return brush;
}

namespace {

// The frame of a rectangle `size` thick, in device units; null without one.
HRGN frameRegion(HDC dc, const RECT* rect, SIZE size)
{
    if (!rect)
        return nullptr;
    // The conversion writes in place, so it works on a copy of the caller's rectangle. Because
    // size is applied after it, the frame keeps its thickness in pixels under any mapping mode.
    RECT outer = *rect;
    ::LPtoDP(dc, reinterpret_cast<POINT*>(&outer), 2);
    HRGN frame = ::CreateRectRgnIndirect(&outer);
    RECT inner = outer;
    ::InflateRect(&inner, -size.cx, -size.cy);
    // A rectangle too small to have a hole stays solid. With size 2, {0, 0, 3, 3} shrinks to {2,
    // 2, 1, 1}, which is empty, while {0, 0, 100, 100} loses {2, 2, 98, 98} and keeps a border.
    if (!::IsRectEmpty(&inner)) {
        HRGN hole = ::CreateRectRgnIndirect(&inner);
        ::CombineRgn(frame, frame, hole, RGN_DIFF);
        ::DeleteObject(hole);
    }
    // The caller owns the region and must delete it.
    return frame;
}

// XORs the brush into the pixels of the region, so a second call with the same region, brush and
// brush origin restores what was there. The region is in device units and remains the caller's.
void invertThrough(HDC dc, HRGN region, HBRUSH brush)
{
    RECT box {};
    // Covers both a frame that was not asked for and two identical frames whose difference is
    // empty.
    if (!region || ::GetRgnBox(region, &box) == NULLREGION)
        return;
    ::SaveDC(dc);
    ::SelectClipRgn(dc, region);
    // Clipping takes device units but PatBlt takes logical ones, so the box is converted only for
    // the fill. It may cover more than the region, since the clip limits what changes. SaveDC and
    // RestoreDC bracket the work because selecting the clip replaces the caller's own.
    HGDIOBJ previous = ::SelectObject(dc, brush);
    ::DPtoLP(dc, reinterpret_cast<POINT*>(&box), 2);
    ::PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::SelectObject(dc, previous);
    ::RestoreDC(dc, -1);
}

} // namespace

// Moves a drag frame by erasing the last one and drawing the new one. Pass a null lastRect for the
// first frame and a null rect to erase the final one. Erasing works only if lastRect, lastSize and
// lastBrush match what was drawn before.
void CDC::DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize, CBrush* brush,
                       CBrush* lastBrush)
{
    if (!brush)
        brush = GetHalftoneBrush();
    // This must follow the default for brush, so that leaving out both gives the halftone brush
    // twice and the shorter path below can be taken.
    if (!lastBrush)
        lastBrush = brush;
    HRGN frame = frameRegion(m_hDC, rect, size);
    HRGN lastFrame = frameRegion(m_hDC, lastRect, lastSize);
    // Handles are compared, not CBrush pointers, so two wrappers of one brush count as equal. With
    // different brushes the shared pixels must change pattern as well, so the old frame is erased
    // whole and the new one drawn whole.
    if (brush->m_hObject == lastBrush->m_hObject && frame && lastFrame) {
        // Only where the two frames differ: a frame that stays stays whole.
        ::CombineRgn(frame, frame, lastFrame, RGN_XOR);
        invertThrough(m_hDC, frame, *brush);
    } else {
        invertThrough(m_hDC, lastFrame, *lastBrush);
        invertThrough(m_hDC, frame, *brush);
    }
    if (frame)
        ::DeleteObject(frame);
    if (lastFrame)
        ::DeleteObject(lastFrame);
}

CClientDC::CClientDC(CWnd* window)
    : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // A null window gives the context of the whole screen. The window's handle is stored, not the
    // CWnd, so releasing the context does not need the CWnd object to be still alive.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // The context must go back through ReleaseDC with the same window it came from. Detaching it
    // here keeps the base destructor from calling DeleteDC on it.
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* window)
    : m_hWnd(window ? window->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* window)
    : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // BeginPaint fills m_ps, and EndPaint needs the same window and structure again, so both are
    // members and must stay unchanged while the object lives.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        // EndPaint releases the context itself, so the object only lets go of the handle first. If
        // BeginPaint gave no context, EndPaint is not called.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}
