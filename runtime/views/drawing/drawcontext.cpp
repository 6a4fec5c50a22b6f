// The drawing context: taking a device context for a view or making a
// memory one, taking up a style's attributes, the setters that make pens and
// brushes of the context's own, and the shapes, bitmaps and text drawn with
// them.
#include <drawcontext.hpp>

#include <polygon.hpp>
#include <region.hpp>
#include <style.hpp>
#include <view.hpp>

#include "drawing/rotatedfont.hpp"

#include <bitmap.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <keldebug.hpp>
#include <string.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

COLORREF ref(const KelColor& color)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(color));
}

// An empty reference gives a null handle, which setFont takes as a sign to leave the selected font
// alone.
HFONT fontHandle(const KelRef<KelFont>& font)
{
    KelFont* f = font;
    return f ? static_cast<HFONT>(f->getResourceHandle()) : nullptr;
}

// An empty reference gives null. initMemory then makes a context with no bitmap of its own, and
// the bitmap drawing methods return early.
HBITMAP bitmapHandle(const KelRef<KelBitmap>& bitmap)
{
    KelBitmap* b = bitmap;
    return b ? static_cast<HBITMAP>(b->getResourceHandle()) : nullptr;
}

// A negative length means the whole text, and a longer one is cut to it. For a text of 5
// characters, -1 and 9 both give 5, 3 gives 3 and 0 gives 0.
int textLength(const KelString& text, long length)
{
    const long whole = text.length();
    return static_cast<int>(length < 0 || length > whole ? whole : length);
}

} // namespace

// The order matters: setup gets the device context, setStyle selects the style's objects into it,
// and initView then sets clip and origin. Without a context, setStyle would only fill in the
// attribute record.
KelDC::KelDC(KelView& view, bool drawable) : fView(&view), fStyle(view.getStyle())
{
    setup();
    if (fStyle)
        setStyle(*fStyle);
    initView(nullptr, drawable);
}

KelDC::KelDC(KelView& view, const KelRect& clip, bool drawable) : fView(&view), fStyle(view.getStyle())
{
    setup();
    if (fStyle)
        setStyle(*fStyle);
    initView(&clip, drawable);
}

// The flags and region are set in the initializer list because setup reads them when it asks for
// the context. Flags of 0 select the defaults there.
KelDC::KelDC(KelView& view, const KelRect& clip, bool drawable, long flags, KelRegion* region)
    : fView(&view), fStyle(view.getStyle()), fContextFlags(flags), fClipRegion(region)
{
    setup();
    if (fStyle)
        setStyle(*fStyle);
    initView(&clip, drawable);
}

// The bitmap is made to match the screen and not the new memory context: a fresh memory context
// holds a one-pixel monochrome bitmap, and matching that would give a monochrome one.
KelDC::KelDC(const KelPoint& size)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(size.x), static_cast<int>(size.y));
    ReleaseDC(nullptr, screen);
    initMemory(nullptr, bitmap, true, KelStyle::getStyleByIndex(0));
}

// The bitmap takes its colour format from the other context, and this one deletes it in the end.
// The style is shared with the other context.
KelDC::KelDC(KelDC& other, const KelPoint& size)
{
    HBITMAP bitmap = CreateCompatibleBitmap(other.fContext, static_cast<int>(size.x), static_cast<int>(size.y));
    initMemory(other.fContext, bitmap, true, other.fStyle);
}

// Draws into the caller's bitmap, which is only borrowed: it must outlive this context, and it
// must not be selected into another device context at the same time.
KelDC::KelDC(KelDC& other, KelRef<KelBitmap>& bitmap)
{
    initMemory(other.fContext, bitmapHandle(bitmap), false, other.fStyle);
}

KelDC::KelDC(KelRef<KelBitmap>& bitmap)
{
    initMemory(nullptr, bitmapHandle(bitmap), false, KelStyle::getStyleByIndex(0));
}

// The copy owns nothing it did not make: the source releases the device
// context, deletes the bitmap and its own pens and brushes, and keeps what
// it selected, which the copy puts back when it goes.
KelDC::KelDC(const KelDC& other)
    : fContext(other.fContext), fStorage(other.fStorage), fView(other.fView), fStyle(other.fStyle),
      fContextFlags(other.fContextFlags), fClipRegion(other.fClipRegion), fFont(other.fFont),
      fBitmap(other.fBitmap), fWindow(other.fWindow)
{
    // The record was copied with the source's handles. Clearing the marks keeps
    // purgeChangedObjects from deleting pens and brushes that the source still uses.
    fStorage.fLinePenCreated = false;
    fStorage.fLineHilightPenCreated = false;
    fStorage.fLineShadowPenCreated = false;
    fStorage.fFilledBrushCreated = false;
    fStorage.fFilledHilightCreated = false;
    fStorage.fFilledShadowCreated = false;
    if (fContext) {
        // What is selected now belongs to the source's state, so it is recorded as the objects to
        // put back. The source must outlive the copy, since the device context is the source's.
        fSavedPen = GetCurrentObject(fContext, OBJ_PEN);
        fSavedBrush = GetCurrentObject(fContext, OBJ_BRUSH);
        fSavedFont = GetCurrentObject(fContext, OBJ_FONT);
    }
}

// The original objects go back first, because GDI does not delete a pen or brush that is still
// selected. Only then are the context's own objects deleted and the device context itself given
// up. A borrowed context matches neither branch and is left alone.
KelDC::~KelDC()
{
    shutdownDC();
    destroyAttributes();
    if (fOwnsContext) {
        // The bitmap is deselected and its context deleted before the bitmap goes, and it goes
        // only if this object made it.
        if (fSavedBitmap)
            SelectObject(fContext, fSavedBitmap);
        DeleteDC(fContext);
        if (fOwnsBitmap && fBitmap)
            DeleteObject(fBitmap);
    } else if (fReleaseContext) {
        [[maybe_unused]] const int released = ReleaseDC(fWindow, fContext);
        KEL_ASSERT(released && "releaseDC");
    }
}

// Common end of the memory constructors. A null `compatible` gives a context that matches the
// screen.
void KelDC::initMemory(HDC compatible, HBITMAP bitmap, bool ownsBitmap, KelStyle* style)
{
    fContext = CreateCompatibleDC(compatible);
    fOwnsContext = fContext != nullptr;
    fBitmap = bitmap;
    fOwnsBitmap = ownsBitmap;
    // If no context could be made, an owned bitmap is deleted right here, because the destructor
    // deletes it only together with an owned context.
    if (fContext && bitmap)
        fSavedBitmap = SelectObject(fContext, bitmap);
    else if (ownsBitmap && bitmap && !fContext)
        DeleteObject(bitmap);
    fStyle = style;
    if (fStyle)
        setStyle(*fStyle);
}

// Chooses the visible area and where (0, 0) falls. For bounds (10, 20, 110, 70), a view with its
// own window gets a 100 by 50 area at the window's corner. A view drawn within another's window
// keeps the bounds as its area and moves the origin to (10, 20).
void KelDC::initView(const KelRect* clip, bool drawable)
{
    KelView& view = *fView;
    const KelRect& bounds = view.getBounds();
    KelRect area;
    KelPoint origin;
    if (drawable) {
        area = view.getDrawableBounds();
        origin = KelPoint(area.left, area.top);
    } else if (view.isOwnWindow()) {
        area = KelRect(bounds.width(), bounds.height());
    } else {
        area = bounds;
        origin = KelPoint(bounds.left, bounds.top);
    }
    if (!fContext)
        return;
    // A clip region is in device units, so the rectangle is not shifted by the origin set next. A
    // clip given by the caller replaces the area altogether.
    setClip(clip ? *clip : area);
    setOrigin(origin);
}

void KelDC::setup()
{
    if (!fView)
        return;
    // During painting the view already has a context. It is borrowed, so the destructor must not
    // release it.
    if (HDC paint = fView->getHDC()) {
        fContext = paint;
        fReleaseContext = false;
        return;
    }
    fWindow = fView->getHWND();
    DWORD flags = static_cast<DWORD>(fContextFlags);
    // Default flags: a cached context, clipped to the parent's area if the window has a parent and
    // otherwise kept off its siblings. Flags from the caller replace these entirely, so they must
    // also say how the region is to be used.
    if (!flags)
        flags = DCX_CACHE | (fWindow && GetParent(fWindow) ? DCX_PARENTCLIP : DCX_CLIPSIBLINGS);
    fContext = fWindow ? GetDCEx(fWindow, fClipRegion ? fClipRegion->getHandle() : nullptr, flags) : nullptr;
    // Set only for a context obtained here, which ties one ReleaseDC to each successful GetDCEx.
    // Without a window the context stays null and the drawing calls do nothing.
    fReleaseContext = fContext != nullptr;
    KEL_ASSERT(fContext && "Illegal HDC");
}

// The context keeps pointing at the style it is given: it never writes to a
// style, which views share.
void KelDC::setStyle(KelStyle& style)
{
    // Four steps that depend on their order: deselect the old objects, delete those made here,
    // copy the new style's record over them, and select the new objects. Copying earlier would
    // lose the handles that still have to be deleted.
    fStyle = &style;
    shutdownDC();
    destroyAttributes();
    addAttributes();
    setupDC();
}

void KelDC::shutdownDC()
{
    if (!fContext)
        return;
    if (fSavedPen)
        SelectObject(fContext, fSavedPen);
    if (fSavedBrush)
        SelectObject(fContext, fSavedBrush);
    if (fSavedFont)
        SelectObject(fContext, fSavedFont);
    // Cleared so that a second call does nothing and setupDC records the originals afresh for the
    // next style.
    fSavedPen = nullptr;
    fSavedBrush = nullptr;
    fSavedFont = nullptr;
}

void KelDC::destroyAttributes()
{
    // Must follow shutdownDC, as an object that is still selected cannot be deleted. The created
    // marks in the record separate the context's own objects from the style's.
    fStorage.purgeChangedObjects();
}

// The style's record with no object marked as the context's own: a style's
// own line pen stays the style's.
void KelDC::addAttributes()
{
    if (!fStyle)
        return;
    // A plain copy of the record takes over the style's handles without making new objects. The
    // marks are cleared below because the style may carry its own, and the context would otherwise
    // delete what the style owns.
    std::memcpy(static_cast<void*>(&fStorage), &fStyle->getStorage(), sizeof fStorage);
    fStorage.fLinePenCreated = false;
    fStorage.fLineHilightPenCreated = false;
    fStorage.fLineShadowPenCreated = false;
    fStorage.fFilledBrushCreated = false;
    fStorage.fFilledHilightCreated = false;
    fStorage.fFilledShadowCreated = false;
    fFont = fStyle->getFont();
}

void KelDC::setupDC()
{
    if (!fContext || !fStyle)
        return;
    SetBkColor(fContext, ref(fStyle->getFilledColor()));
    // The objects found on the first selection are the ones shutdownDC puts back. Where the style
    // has no pen or brush, a null object is selected, so nothing is drawn with a leftover one.
    if (!fSavedPen) {
        fSavedPen = SelectObject(fContext, fStorage.fLinePen ? fStorage.fLinePen : KelStyleStorage::getNullPen());
        fSavedBrush =
            SelectObject(fContext, fStorage.fFilledBrush ? fStorage.fFilledBrush : KelStyleStorage::getNullBrush());
    }
    setTextColor(fStyle->getTextColor());
    setLineMode(kelCopyLine);
    // Filling is on after each change of style, whatever an earlier setDisplayFilled said.
    setDisplayFilled(true);
    setFont(fStyle->getFont());
}

KelPoint KelDC::getCurrentPosition() const
{
    POINT p {};
    if (fContext)
        GetCurrentPositionEx(fContext, &p);
    return KelPoint(p);
}

KelColor KelDC::getPoint(const KelPoint& point) const
{
    return KelColor(fContext ? GetPixel(fContext, static_cast<int>(point.x), static_cast<int>(point.y)) : 0);
}

// The colour is read back from the pen itself. With no pen, or one that cannot be read as a
// LOGPEN, the result is a default KelColor.
KelColor KelDC::getLineColor() const
{
    LOGPEN pen {};
    if (fStorage.fLinePen && GetObject(fStorage.fLinePen, sizeof pen, &pen))
        return KelColor(pen.lopnColor);
    return KelColor();
}

// Reads the colour back from the brush in the record, so it is available even while filling is
// switched off and a null brush is selected.
KelColor KelDC::getFilledColor() const
{
    LOGBRUSH brush {};
    if (fStorage.fFilledBrush && GetObject(fStorage.fFilledBrush, sizeof brush, &brush))
        return KelColor(brush.lbColor);
    return KelColor();
}

bool KelDC::getBackgroundMode() const
{
    return fContext && GetBkMode(fContext) == OPAQUE;
}

// The box is the smallest rectangle around the visible area in logical units, and it is empty
// without a context.
void KelDC::getClip(KelRect& clip) const
{
    RECT box {};
    if (fContext)
        GetClipBox(fContext, &box);
    clip = box;
}

KelPoint KelDC::getOrigin() const
{
    POINT p {};
    if (fContext)
        GetViewportOrgEx(fContext, &p);
    return KelPoint(p);
}

// Takes over the pen. If it could not be made, the old one stays in use.
void KelDC::replaceLinePen(HPEN pen)
{
    if (!pen)
        return;
    // The new pen is selected before the old one is deleted, since deleting a selected pen fails.
    // A pen that came from the style is left undeleted.
    if (fContext)
        SelectObject(fContext, pen);
    if (fStorage.fLinePenCreated && fStorage.fLinePen)
        DeleteObject(fStorage.fLinePen);
    fStorage.fLinePenCreated = true;
    fStorage.fLinePen = pen;
}

// Takes over the brush in the same way as replaceLinePen does the pen, and notes whether it is a
// pattern.
void KelDC::replaceBrush(HBRUSH brush, bool pattern)
{
    if (!brush)
        return;
    // While filling is off the null brush stays selected. The new brush waits in the record until
    // setDisplayFilled(true) selects it.
    if (fContext && fStorage.fDisplayFilled)
        SelectObject(fContext, brush);
    if (fStorage.fFilledBrushCreated && fStorage.fFilledBrush)
        DeleteObject(fStorage.fFilledBrush);
    fStorage.fFilledBrushCreated = true;
    fStorage.fFilledBrush = brush;
    fStorage.fFilledIsPattern = pattern;
}

// A pen cannot be altered once made, so the type is stored and a new pen is built in the present
// colour.
void KelDC::setLineType(KelLineType type)
{
    fStorage.fLineType = type;
    setLineColor(getLineColor());
}

void KelDC::setLineThickness(long thickness)
{
    fStorage.fLineThickness = thickness;
    // The border is derived from the line and fill sizes, so it is worked out again after the
    // thickness is stored.
    fStorage.fBorderThickness = fStorage.lineSize() + fStorage.filledSize();
    setLineColor(getLineColor());
}

// A thickness of 0 draws nothing, whatever the line type.
void KelDC::setLineColor(const KelColor& color)
{
    const long thickness = fStorage.fLineThickness;
    // The system draws dashed and dotted pens only up to a width of 1. Thicker ones of those types
    // come out solid.
    HPEN pen = CreatePen(thickness ? static_cast<int>(fStorage.fLineType) : PS_NULL, static_cast<int>(thickness),
                         ref(color));
    replaceLinePen(pen);
}

void KelDC::setFilledColor(const KelColor& color)
{
    replaceBrush(CreateSolidBrush(ref(color)), false);
}

// An empty bitmap reference leaves the present brush as it is.
void KelDC::setFilledBitmap(const KelRef<KelBitmap>& bitmap)
{
    if (HBITMAP handle = bitmapHandle(bitmap))
        replaceBrush(CreatePatternBrush(handle), true);
}

// The hatch lines take the line colour at this moment. A later setLineColor does not change them.
void KelDC::setFilledPattern(KelFilledPattern pattern)
{
    replaceBrush(CreateHatchBrush(pattern, ref(getLineColor())), true);
}

// Shifts where pattern and hatch brushes start, so that fills drawn in pieces can line up.
void KelDC::setFilledOrigin(const KelPoint& origin)
{
    if (fContext)
        SetBrushOrgEx(fContext, static_cast<int>(origin.x), static_cast<int>(origin.y), nullptr);
}

// Affects shapes that use the selected brush: with filling off, drawRect gives only an outline.
// fillRect, frameRect and fillRegion pass their brush themselves and fill all the same.
void KelDC::setDisplayFilled(bool filled)
{
    fStorage.fDisplayFilled = filled;
    if (!fContext)
        return;
    HBRUSH brush = filled && fStorage.fFilledBrush ? fStorage.fFilledBrush : KelStyleStorage::getNullBrush();
    SelectObject(fContext, brush);
}

void KelDC::setTextColor(const KelColor& color)
{
    // Kept in the record as well as set on the context, because textColorRef reads it from there.
    fStorage.fTextColorRef = ref(color);
    if (fContext)
        SetTextColor(fContext, fStorage.fTextColorRef);
}

void KelDC::setFont(const KelRef<KelFont>& font)
{
    fFont = font;
    HFONT handle = fontHandle(fFont);
    if (!fContext || !handle)
        return;
    HGDIOBJ previous = SelectObject(fContext, handle);
    // Only the first font replaced is the context's original. Later calls must not overwrite it,
    // or shutdownDC would put back a font set here.
    if (!fSavedFont)
        fSavedFont = previous;
}

// Taking up a style sets the context's font to the style's.
const KelRef<KelFont>& KelDC::getFont() const
{
    return fFont;
}

void KelDC::setBackgroundMode(bool opaque)
{
    if (fContext)
        SetBkMode(fContext, opaque ? OPAQUE : TRANSPARENT);
}

void KelDC::setLineMode(KelLineMode mode)
{
    if (fContext)
        SetROP2(fContext, mode);
}

void KelDC::setPolyFillMode(KelPolyFillMode mode)
{
    if (fContext)
        SetPolyFillMode(fContext, mode);
}

void KelDC::moveTo(const KelPoint& point)
{
    if (fContext)
        MoveToEx(fContext, static_cast<int>(point.x), static_cast<int>(point.y), nullptr);
}

// Starts at the current position and moves it to the given point. The end pixel itself is not
// drawn: with a one-pixel pen, (0, 0) to (10, 0) covers x from 0 to 9.
void KelDC::drawLineTo(const KelPoint& point)
{
    if (fContext)
        LineTo(fContext, static_cast<int>(point.x), static_cast<int>(point.y));
}

void KelDC::drawLine(const KelPoint& from, const KelPoint& to)
{
    moveTo(from);
    drawLineTo(to);
}

void KelDC::drawPoint(const KelPoint& point, const KelColor& color)
{
    if (fContext)
        SetPixel(fContext, static_cast<int>(point.x), static_cast<int>(point.y), ref(color));
}

// Outlined with the selected pen and filled with the selected brush. The right and bottom edges
// lie outside the shape, so (0, 0, 10, 10) covers pixels 0 to 9.
void KelDC::drawRect(const KelRect& r)
{
    if (fContext)
        Rectangle(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                  static_cast<int>(r.bottom));
}

// The system draws this with exclusive or, so a second call with the same rectangle removes it.
void KelDC::drawFocusRect(const KelRect& r)
{
    const RECT rect { r.left, r.top, r.right, r.bottom };
    if (fContext)
        DrawFocusRect(fContext, &rect);
}

void KelDC::drawRoundRect(const KelRect& r, const KelPoint& corner)
{
    if (fContext)
        RoundRect(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                  static_cast<int>(r.bottom), static_cast<int>(corner.x), static_cast<int>(corner.y));
}

void KelDC::drawEllipse(const KelRect& r)
{
    if (fContext)
        Ellipse(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                static_cast<int>(r.bottom));
}

namespace {

// A point on the ray from the centre at the angle (degrees, y downwards on
// the device). Only its direction counts, so it lies well outside the
// circle, where rounding turns the ray least.
KelPoint onRay(const KelPoint& centre, long radius, double degrees)
{
    constexpr double kPi = 3.14159265358979323846;
    // For a radius of 50 the reach is 1074. Around (100, 100), 0 degrees gives (1174, 100) and 90
    // degrees gives (100, -974), above the centre because y is subtracted.
    const double reach = static_cast<double>(radius) + 1024.0;
    const double angle = degrees * kPi / 180.0;
    return KelPoint(centre.x + std::lround(reach * std::cos(angle)), centre.y - std::lround(reach * std::sin(angle)));
}

} // namespace

// The system's arc runs counter-clockwise from its start to its end, and a
// start equal to the end is the whole ellipse: a clockwise sweep is drawn
// from its far end, and no sweep draws nothing.
void KelDC::drawArc(const KelPoint& centre, long radius, float start, float sweep)
{
    // An infinite sweep is let through on purpose of the next test, where it counts as a full
    // circle. A start that is not finite has no direction and draws nothing.
    if (!fContext || radius <= 0 || sweep == 0.0f || !std::isfinite(start) || std::isnan(sweep))
        return;
    const KelRect box(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    if (std::fabs(sweep) >= 360.0f) {
        const KelPoint at = onRay(centre, radius, start);
        drawArc(box, at, at);
        return;
    }
    // Swaps the ends for a clockwise sweep. Start 90 with sweep -90 becomes an arc from 0 to 90;
    // start 90 with sweep 90 runs from 90 to 180.
    const double from = sweep > 0 ? start : static_cast<double>(start) + sweep;
    const double to = sweep > 0 ? static_cast<double>(start) + sweep : start;
    drawArc(box, onRay(centre, radius, from), onRay(centre, radius, to));
}

// Draws the outline only, with the selected pen. The points s and e need not lie on the ellipse,
// as only their direction from its centre counts.
void KelDC::drawArc(const KelRect& r, const KelPoint& s, const KelPoint& e)
{
    if (fContext)
        Arc(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom), static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(e.x),
            static_cast<int>(e.y));
}

// Like the arc, but the two ends are joined by a straight line and the area between is filled with
// the selected brush.
void KelDC::drawChord(const KelRect& r, const KelPoint& s, const KelPoint& e)
{
    if (fContext)
        Chord(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
              static_cast<int>(r.bottom), static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(e.x),
              static_cast<int>(e.y));
}

// Like the chord, except that both ends are joined to the centre, which gives a wedge.
void KelDC::drawPie(const KelRect& r, const KelPoint& s, const KelPoint& e)
{
    if (fContext)
        Pie(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom), static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(e.x),
            static_cast<int>(e.y));
}

void KelDC::drawPolygon(const KelPolygon& polygon)
{
    // Fewer than three points is a caller's error that the assertion reports. Where assertions are
    // off, only an empty polygon is skipped.
    KEL_ASSERT(polygon.numPoints() >= 3 && "polygon.numPoints() >= 3");
    if (fContext && polygon.numPoints() > 0)
        Polygon(fContext, polygon.getPOINTData(), static_cast<int>(polygon.numPoints()));
}

void KelDC::drawIcon(const KelPoint& point, const KelRef<KelIcon>& icon)
{
    KelIcon* i = icon;
    HICON handle = i ? static_cast<HICON>(i->getResourceHandle()) : nullptr;
    if (fContext && handle)
        DrawIcon(fContext, static_cast<int>(point.x), static_cast<int>(point.y), handle);
}

// Copies through a temporary memory context, unscaled. The source point counts from the bitmap's
// own rectangle, whose left and top are added to it.
void KelDC::drawBitmap(const KelRect& r, KelRef<KelBitmap>& bitmap, const KelPoint& source, DWORD rop)
{
    HBITMAP handle = bitmapHandle(bitmap);
    if (!fContext || !handle)
        return;
    HDC memory = CreateCompatibleDC(fContext);
    // A bitmap can be selected into only one context at a time, so it must not be held by another
    // one during this call.
    HGDIOBJ previous = SelectObject(memory, handle);
    const KelRect whole = bitmap->getRect();
    [[maybe_unused]] const BOOL copied = BitBlt(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width()),
                               static_cast<int>(r.height()), memory, static_cast<int>(source.x + whole.left),
                               static_cast<int>(source.y + whole.top), rop);
    KEL_ASSERT(copied != 0 && "BitBlt Failed");
    // The bitmap is deselected before the memory context goes, which leaves it free for the next
    // use.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void KelDC::drawBitmap(const KelPoint& point, KelRef<KelBitmap>& bitmap, DWORD rop)
{
    KelBitmap* b = bitmap;
    if (!b)
        return;
    drawBitmap(KelRect(point, b->getWidth(), b->getHeight()), bitmap, KelPoint(0, 0), rop);
}

// Both rectangles are taken in the logical units of their own contexts, so the source's origin and
// mapping count as well.
void KelDC::drawDC(const KelRect& r, const KelDC& source, const KelPoint& from, DWORD rop)
{
    if (fContext && source.fContext)
        BitBlt(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width()),
               static_cast<int>(r.height()), source.fContext, static_cast<int>(from.x), static_cast<int>(from.y), rop);
}

// Uses whichever brush is selected, so after setDisplayFilled(false) it works with the null brush.
void KelDC::drawPattern(const KelRect& r, DWORD rop)
{
    if (fContext)
        PatBlt(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width()),
               static_cast<int>(r.height()), rop);
}

void KelDC::drawStretchedBitmap(const KelRect& r, KelRef<KelBitmap>& bitmap, DWORD rop)
{
    KelBitmap* b = bitmap;
    if (b)
        drawStretchedBitmap(r, bitmap, KelRect(b->getWidth(), b->getHeight()), rop);
}

// The source rectangle is scaled to the size of r. As in drawBitmap, it counts from the corner of
// the bitmap's own rectangle.
void KelDC::drawStretchedBitmap(const KelRect& r, KelRef<KelBitmap>& bitmap, const KelRect& source, DWORD rop)
{
    HBITMAP handle = bitmapHandle(bitmap);
    if (!fContext || !handle)
        return;
    HDC memory = CreateCompatibleDC(fContext);
    HGDIOBJ previous = SelectObject(memory, handle);
    const KelRect whole = bitmap->getRect();
    StretchBlt(fContext, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width()),
               static_cast<int>(r.height()), memory, static_cast<int>(source.left + whole.left),
               static_cast<int>(source.top + whole.top), static_cast<int>(source.width()),
               static_cast<int>(source.height()), rop);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

// Made at the first call and shared from then on, so callers receive a reference to one common
// bitmap and must not replace it.
KelRef<KelBitmap>& KelDC::getDisablePattern()
{
    static KelRef<KelBitmap> pattern;
    if (!static_cast<KelBitmap*>(pattern)) {
        static char rows[16];
        for (int i = 0; i < 8; ++i) {
            // Each row of 8 pixels fills one byte and is padded to two, which makes 16 bytes for 8
            // rows. Even rows get 0xAA and odd rows 0x55, so set pixels in one row sit over clear
            // ones in the next.
            rows[2 * i] = static_cast<char>(i % 2 ? 0x55 : 0xAA);
            rows[2 * i + 1] = 0;
        }
        pattern = new KelBitmap(rows, 8, 8, 1, 1);
    }
    return pattern;
}

const KelColor& KelDC::getDisabledTextColor()
{
    static const KelColor grey(128, 128, 128);
    return grey;
}

// Replaces the context's fill brush, which stays in force afterwards. A caller that goes on
// filling must set its own brush again.
void KelDC::drawDisablePattern(const KelRect& r)
{
    setFilledBitmap(getDisablePattern());
    drawPattern(r, 0xFA0089);
}

// A disabled view shows grey whatever colour was set. A context without a view uses the colour in
// the record.
COLORREF KelDC::textColorRef() const
{
    if (fView && !fView->viewIsEnabled())
        return ref(getDisabledTextColor());
    return fStorage.fTextColorRef;
}

void KelDC::drawText(const KelString& text, const KelPoint& p, long length)
{
    if (fContext)
        TextOut(fContext, static_cast<int>(p.x), static_cast<int>(p.y), text, textLength(text, length));
}

void KelDC::drawTextOnAngle(const KelString& text, const KelPoint& p, short angle, long length)
{
    if (!fContext)
        return;
    // The rotated font is a local that is not named again; it has to live until the text is drawn.
    KelRotatedFont rotated(fContext, fStyle ? fStyle->getFont() : fFont, angle, false);
    SetTextColor(fContext, textColorRef());
    TextOut(fContext, static_cast<int>(p.x), static_cast<int>(p.y), text, textLength(text, length));
}

void KelDC::drawBoundedText(const KelString& text, const KelRect& r, unsigned long format, long length)
{
    // A copy of the rectangle: if the format asks DrawText to measure, the result stays here and
    // the caller's rectangle does not change.
    RECT rect { r.left, r.top, r.right, r.bottom };
    if (fContext)
        DrawText(fContext, text, textLength(text, length), &rect, static_cast<UINT>(format));
}

void KelDC::drawBoundedTextOnAngle(const KelString& text, const KelRect& r, unsigned long format, short angle,
                                   long length)
{
    if (!fContext)
        return;
    KelRotatedFont rotated(fContext, fFont, angle, false);
    RECT rect { r.left, r.top, r.right, r.bottom };
    DrawText(fContext, text, textLength(text, length), &rect, static_cast<UINT>(format));
}

// The font's height plus the size of the style's text height setting, whose sign is dropped.
// Without a context only that second part remains.
long KelDC::getTextHeight()
{
    TEXTMETRICA metric {};
    if (fContext)
        GetTextMetrics(fContext, &metric);
    return metric.tmHeight + std::labs(fStorage.fTextHeight);
}

// With `prefix`, each '&' that is not shown takes away the width of one.
long KelDC::getTextWidth(const KelString& text, long length, bool prefix)
{
    if (!fContext)
        return 0;
    const int count = textLength(text, length);
    const long shading = std::labs(fStorage.fTextHeight);
    SIZE size {};
    GetTextExtentPoint32(fContext, text, count, &size);
    long width = size.cx + shading;
    if (prefix) {
        // The hidden ampersands are counted over the whole text. With one hidden '&', the width of
        // one '&' plus the extra for shading is taken off.
        const long hidden = text.length() - text.displayableLength('&');
        SIZE ampersand {};
        GetTextExtentPoint32(fContext, "&", 1, &ampersand);
        width -= hidden * (ampersand.cx + shading);
    }
    return width;
}

// Fills with the record's brush, so the selected brush and setDisplayFilled play no part.
void KelDC::fillRegion(const KelRegion& region)
{
    KEL_ASSERT(region.isLegal() && "Illegal KelRegion");
    if (fContext && region.isLegal())
        FillRgn(fContext, region.getHandle(), fStorage.fFilledBrush);
}

// The right and bottom edges are left out, and no outline is drawn, unlike drawRect.
void KelDC::fillRect(const KelRect& r)
{
    const RECT rect { r.left, r.top, r.right, r.bottom };
    if (fContext && fStorage.fFilledBrush)
        FillRect(fContext, &rect, fStorage.fFilledBrush);
}

// The border is drawn with the fill brush and not the pen, and is one logical unit wide whatever
// the line thickness.
void KelDC::frameRect(const KelRect& r)
{
    const RECT rect { r.left, r.top, r.right, r.bottom };
    if (fContext && fStorage.fFilledBrush)
        FrameRect(fContext, &rect, fStorage.fFilledBrush);
}

// With kelFillBorder the fill spreads until it meets the colour; otherwise it spreads for as long
// as it finds that colour. The selected brush does the filling.
void KelDC::floodFill(const KelPoint& p, FillType type, const KelColor& color)
{
    if (fContext)
        ExtFloodFill(fContext, static_cast<int>(p.x), static_cast<int>(p.y), ref(color),
                     type == kelFillBorder ? FLOODFILLBORDER : FLOODFILLSURFACE);
}

// Builds the triangle from parallel lines that start at the apex and grow by one unit at both ends
// with each step, so the sides slope at 45 degrees. The lines use the current pen.
void KelDC::drawPropTriangle(const KelRect& r, TriangleDirectionType direction, long percent)
{
    // The percentage becomes a fraction of 65536 and the margin is cut off at both ends. For 25
    // percent of 40, f is 16384 and the margin 10; 50 percent gives 20, and then no line is drawn.
    const long f = (percent << 16) / 100;
    const bool vertical = direction == kelApexUp || direction == kelApexDown;
    const long extent = vertical ? r.bottom - r.top : r.right - r.left;
    const long margin = (extent * f) >> 16;
    const long cx = r.left + ((r.right - r.left) >> 1);
    const long cy = r.top + ((r.bottom - r.top) >> 1);
    KelPoint p1;
    KelPoint p2;
    switch (direction) {
    case kelApexUp:
        // In a 40 by 40 rectangle at (0, 0) with 25 percent, the lines run from y = 10 at x = 20
        // down to y = 29, where they reach from x = 39 to x = 1.
        p1 = p2 = KelPoint(cx, r.top + margin);
        for (; p1.y < r.bottom - margin; p1 += KelPoint(1, 1), p2 += KelPoint(-1, 1))
            drawLine(p1, p2);
        break;
    case kelApexDown:
        p1 = p2 = KelPoint(cx, r.bottom - margin);
        for (; p1.y > r.top + margin; p1 += KelPoint(1, -1), p2 += KelPoint(-1, -1))
            drawLine(p1, p2);
        break;
    case kelApexRight:
        p1 = p2 = KelPoint(r.right - margin, cy);
        for (; p1.x > r.left + margin; p1 += KelPoint(-1, 1), p2 += KelPoint(-1, -1))
            drawLine(p1, p2);
        break;
    case kelApexLeft:
        p1 = p2 = KelPoint(r.left + margin, cy);
        for (; p1.x < r.right - margin; p1 += KelPoint(1, 1), p2 += KelPoint(1, -1))
            drawLine(p1, p2);
        break;
    }
}

// An illegal region leaves the clip as it was. The system works on a copy, so the caller keeps the
// region.
void KelDC::setClip(const KelRegion& region)
{
    if (fContext && region.isLegal())
        SelectClipRgn(fContext, region.getHandle());
}

// The system copies the region, so the shared scratch region serves again.
void KelDC::setClip(const KelRect& r)
{
    HRGN scratch = KelView::getCurrentClipView();
    if (!fContext || !scratch)
        return;
    // The scratch region is overwritten at every call, so nothing may rely on its contents between
    // calls.
    SetRectRgn(scratch, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
               static_cast<int>(r.bottom));
    SelectClipRgn(fContext, scratch);
}

void KelDC::setClipOp(const KelRegion& region, KelRegion::OperatorType op)
{
    if (!fContext || !region.isLegal())
        return;
    // If the combination fails, the region alone becomes the clip. The operator is passed on as a
    // number, so its values must be those of the system's region modes.
    if (ExtSelectClipRgn(fContext, region.getHandle(), static_cast<int>(op)) == ERROR)
        SelectClipRgn(fContext, region.getHandle());
}

// Turns the two rectangles into origins and extents. An extent may be negative when a side is
// reversed, which flips that axis.
void KelDC::setMapping(MapMode mode, const KelRect& viewport, const KelRect& window)
{
    setMapping(mode, KelPoint(viewport.left, viewport.top),
               KelPoint(viewport.right - viewport.left, viewport.bottom - viewport.top), KelPoint(window.left, window.top),
               KelPoint(window.right - window.left, window.bottom - window.top));
}

void KelDC::setMapping(MapMode mode, const KelPoint& viewportOrigin, const KelPoint& viewportExtent,
                       const KelPoint& windowOrigin, const KelPoint& windowExtent)
{
    // The mode comes first because the system ignores extents in its fixed modes; they count only
    // once a scalable mode is set.
    setMapMode(mode);
    setViewportOrigin(viewportOrigin);
    setViewportExtent(viewportExtent);
    setWindowOrigin(windowOrigin);
    setWindowExtent(windowExtent);
}

void KelDC::setMapMode(MapMode mode)
{
    if (fContext)
        SetMapMode(fContext, static_cast<int>(mode));
}

void KelDC::setViewportOrigin(const KelPoint& origin)
{
    if (fContext)
        SetViewportOrgEx(fContext, static_cast<int>(origin.x), static_cast<int>(origin.y), nullptr);
}

void KelDC::offsetViewportOrigin(const KelPoint& offset)
{
    if (fContext)
        OffsetViewportOrgEx(fContext, static_cast<int>(offset.x), static_cast<int>(offset.y), nullptr);
}

void KelDC::setViewportExtent(const KelPoint& extent)
{
    if (fContext)
        SetViewportExtEx(fContext, static_cast<int>(extent.x), static_cast<int>(extent.y), nullptr);
}

// Multiplies the present extent by numerator over denominator: 200 scaled by 3 and 2 becomes 300.
// The denominators must not be 0, and fixed mapping modes ignore the call.
void KelDC::scaleViewportExtent(long xNumerator, long xDenominator, long yNumerator, long yDenominator)
{
    if (fContext)
        ScaleViewportExtEx(fContext, static_cast<int>(xNumerator), static_cast<int>(xDenominator),
                           static_cast<int>(yNumerator), static_cast<int>(yDenominator), nullptr);
}

void KelDC::setWindowOrigin(const KelPoint& origin)
{
    if (fContext)
        SetWindowOrgEx(fContext, static_cast<int>(origin.x), static_cast<int>(origin.y), nullptr);
}

void KelDC::offsetWindowOrigin(const KelPoint& offset)
{
    if (fContext)
        OffsetWindowOrgEx(fContext, static_cast<int>(offset.x), static_cast<int>(offset.y), nullptr);
}

void KelDC::setWindowExtent(const KelPoint& extent)
{
    if (fContext)
        SetWindowExtEx(fContext, static_cast<int>(extent.x), static_cast<int>(extent.y), nullptr);
}

void KelDC::scaleWindowExtent(long xNumerator, long xDenominator, long yNumerator, long yDenominator)
{
    if (fContext)
        ScaleWindowExtEx(fContext, static_cast<int>(xNumerator), static_cast<int>(xDenominator),
                         static_cast<int>(yNumerator), static_cast<int>(yDenominator), nullptr);
}

KelDC::MapMode KelDC::getMapMode() const
{
    return static_cast<MapMode>(fContext ? GetMapMode(fContext) : static_cast<int>(kelText));
}

KelPoint KelDC::getViewportOrigin() const
{
    return getOrigin();
}

KelPoint KelDC::getViewportExtent() const
{
    // Without a context the extent is 1 by 1, so a caller that works out a scale does not divide
    // by 0.
    SIZE extent { 1, 1 };
    if (fContext)
        GetViewportExtEx(fContext, &extent);
    return KelPoint(extent.cx, extent.cy);
}

KelPoint KelDC::getWindowOrigin() const
{
    POINT p {};
    if (fContext)
        GetWindowOrgEx(fContext, &p);
    return KelPoint(p);
}

KelPoint KelDC::getWindowExtent() const
{
    SIZE extent { 1, 1 };
    if (fContext)
        GetWindowExtEx(fContext, &extent);
    return KelPoint(extent.cx, extent.cy);
}

namespace {

// The points converted by `convert` in place.
void convertPoints(HDC context, BOOL (*convert)(HDC, LPPOINT, int), KelPoint* points, int count)
{
    if (!context)
        return;
    // There is room for two points, so count must not exceed 2. The values are copied field by
    // field and do not depend on KelPoint having the layout of POINT.
    POINT converted[2] {};
    for (int i = 0; i < count; ++i)
        converted[i] = { static_cast<LONG>(points[i].x), static_cast<LONG>(points[i].y) };
    // If the conversion fails, the caller's points keep their old values.
    if (!convert(context, converted, count))
        return;
    for (int i = 0; i < count; ++i)
        points[i] = KelPoint(converted[i]);
}

void convertRect(HDC context, BOOL (*convert)(HDC, LPPOINT, int), KelRect& rect)
{
    // The two corners are converted separately and not put in order, so under a mapping that flips
    // an axis, top may come out greater than bottom.
    KelPoint corners[2] = { KelPoint(rect.left, rect.top), KelPoint(rect.right, rect.bottom) };
    convertPoints(context, convert, corners, 2);
    rect = KelRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

} // namespace

// From device to logical units. In text mode with the viewport origin at (10, 20), the device
// point (15, 25) becomes (5, 5).
void KelDC::viewportToWindow(KelPoint& point) const
{
    convertPoints(fContext, DPtoLP, &point, 1);
}

void KelDC::viewportToWindow(KelRect& rect) const
{
    convertRect(fContext, DPtoLP, rect);
}

// The way back, from logical to device units: with that same origin, (5, 5) becomes (15, 25).
void KelDC::windowToViewport(KelPoint& point) const
{
    convertPoints(fContext, LPtoDP, &point, 1);
}

void KelDC::windowToViewport(KelRect& rect) const
{
    convertRect(fContext, LPtoDP, rect);
}

// Sets the same value as setViewportOrigin, and getOrigin reads it back. It replaces the origin
// initView chose, so points no longer count from the view's corner.
void KelDC::setOrigin(const KelPoint& origin)
{
    if (fContext)
        SetViewportOrgEx(fContext, static_cast<int>(origin.x), static_cast<int>(origin.y), nullptr);
}
