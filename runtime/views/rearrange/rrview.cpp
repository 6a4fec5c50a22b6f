// KelView's side of rearrangement and drag and drop: handles and shapes,
// the selection's drawing, the commands a view starts, its drops, and the
// helpers that find the view under a point.
#include <rrview.hpp>

#include <rrcommands.hpp>
#include <rrinfo.hpp>
#include <rrpopup.hpp>

#include <commandstack.hpp>
#include <drawcontext.hpp>
#include <polygon.hpp>
#include <style.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <edit.hpp>
#include <bitmap.hpp>
#include <ddrop.hpp>
#include <dialog.hpp>
#include <fielddesc.hpp>
#include <freeseq.hpp>
#include <interact.hpp>
#include <keldebug.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>

#include <platform/gdi.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>


namespace {

// Implements what a view does while it is being rearranged or dragged. Hit tests and rrDrawSelect
// share the handle geometry, so a handle reacts where it is painted. Mouse and key input becomes
// commands on the selected view or its initiator, popups run either as a native menu or as a
// dialog, and drops are judged by the dragged item or by the data classes of the two bridges.
// Rearranging drops also go through the shared KelContainer::fRRInfo record.
const KelAtom kTabItem("KelTabItem");
const KelAtom kCanViewDropTemplate("canViewDropTemplate");
const KelAtom kShellClass("KelShell");
const KelAtom kRRPopupMenu("RR Popup Menu");

bool fillNoMenu(KelProbeObject*, HMENU, KelFreeSeq&)
{
    // The default for the fill hook: false makes popupAsMenu give up before a menu is shown.
    return false;
}

void chooseNoEntry(KelInteractor*, unsigned int) { }

// The square's top-left corner for each handle, from the grown frame:
// corners flush with the frame's corners, edge handles centred.
KelPoint handleCorner(const KelRect& frame, KelRectPos position)
{
    // Handles are 6 by 6, hence the offsets 6 and 3. A 100 by 50 view at the origin has the frame
    // -6, -6, 106, 56, so midX is 50 and midY is 25; the middle right handle starts at 100, 22.
    const long midX = frame.left + frame.width() / 2;
    const long midY = frame.top + frame.height() / 2;
    switch (position) {
    case kelRectTopLeft: return { frame.left, frame.top };
    case kelRectTopCenter: return { midX - 3, frame.top };
    case kelRectTopRight: return { frame.right - 6, frame.top };
    case kelRectMiddleLeft: return { frame.left, midY - 3 };
    case kelRectMiddleRight: return { frame.right - 6, midY - 3 };
    case kelRectBottomLeft: return { frame.left, frame.bottom - 6 };
    case kelRectBottomCenter: return { midX - 3, frame.bottom - 6 };
    case kelRectBottomRight: return { frame.right - 6, frame.bottom - 6 };
    default: return { frame.left, frame.top };
    }
}

// On small views handles overlap, and hitHandle takes the first match in this order.
constexpr KelRectPos kHandleOrder[] = { kelRectTopLeft,     kelRectTopCenter,  kelRectTopRight,
                                        kelRectMiddleLeft,  kelRectMiddleRight, kelRectBottomLeft,
                                        kelRectBottomCenter, kelRectBottomRight };

// Whether the view may change size in the handle's directions (corners
// need both).
bool handleStretches(KelView& view, KelRectPos position)
{
    // Equal minimum and maximum mean that the size is fixed in that direction.
    const bool horizontal = view.minWidth() != view.maxWidth();
    const bool vertical = view.minHeight() != view.maxHeight();
    switch (position) {
    case kelRectMiddleLeft:
    case kelRectMiddleRight: return horizontal;
    case kelRectTopCenter:
    case kelRectBottomCenter: return vertical;
    default: return horizontal && vertical;
    }
}

// The bridge's data class, nil without a bridge.
KelAtom bridgeClass(KelView* view)
{
    KelBridge* bridge = view ? view->getBridge() : nullptr;
    return bridge ? bridge->getDataType() : KEL_NIL_ATOM;
}

// The class `derived` is `base` or derives from it.
bool classIsA(const KelAtom& derived, const KelAtom& base)
{
    // Equal names match even when no meta-object is found for the class.
    if (derived == base)
        return true;
    KelMetaObject* meta = KelMetaObject::getMetaObject(derived, false);
    return meta && meta->isA(base);
}

} // namespace

// ==== handles and shapes ============================================================================

bool KelView::isInHandle(KelPoint corner, KelPoint point)
{
    // Half open, so a handle covers exactly six pixels each way, as drawn by rrDrawSelect.
    return point.x >= corner.x && point.x < corner.x + 6 && point.y >= corner.y && point.y < corner.y + 6;
}

bool KelView::hitHandle(KelPoint point, KelRectPos& position)
{
    KelPoint origin(0, 0);
    // The frame must be in the same coordinates as point: an own window starts from its bounds
    // offset, a windowless view from its place in the shell.
    if (fIsOwnWindow)
        origin = getBoundsOffset();
    else
        translateToView(getShellView(false), this, origin);
    // The handles lie outside the view, within a margin of 6 that rrDrawSelect uses as well.
    KelRect frame(origin.x - 6, origin.y - 6, origin.x + getWidth() + 6, origin.y + getHeight() + 6);
    if (point.x < frame.left || point.x >= frame.right || point.y < frame.top || point.y >= frame.bottom)
        return false;
    for (KelRectPos candidate : kHandleOrder) {
        if (!isInHandle(handleCorner(frame, candidate), point))
            continue;
        // A hit on a handle that cannot stretch ends the search, so an overlapping handle behind
        // it does not answer instead. position is left unwritten.
        if (!handleStretches(*this, candidate))
            return false;
        position = candidate;
        return true;
    }
    return false;
}

bool KelView::rrStretchHitTest(KelPoint point, KelRef<KelView>& view, KelRectPos& position)
{
    KelContainer* initiator = getRearrangeInitiator();
    // Handles react only when exactly one view is selected. The view tested is that selected one,
    // not necessarily this one.
    if (!initiator || initiator->getNumSelect() != 1)
        return false;
    KelView* selected = initiator->getSelect(0);
    if (!selected || !selected->hitHandle(point, position))
        return false;
    view = selected;
    return true;
}

bool KelView::inSizeRect(KelPoint p, const KelRect& r)
{
    // Points on any of the four edges are outside: a rectangle from 0 to 10 holds 1 to 9.
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

bool KelView::inEllipse(KelPoint p, const KelRect& r)
{
    // Fixed point with 256 for one pixel, so a and b are the half axes and halves of odd sizes are
    // not lost. For a 20 by 10 rectangle at the origin a is 2560. The point 20, 5 gives dx 2560
    // and dy 0, and the sum is 6553600 / 25600 = 256, which is not below 256: the rim is outside.
    const std::int64_t a = 128 * static_cast<std::int64_t>(r.width());
    const std::int64_t b = 128 * static_cast<std::int64_t>(r.height());
    // An ellipse without extent holds nothing (and would divide by zero).
    if (a <= 0 || b <= 0)
        return false;
    const std::int64_t dx = 256 * static_cast<std::int64_t>(p.x - r.left) - a;
    const std::int64_t dy = 256 * static_cast<std::int64_t>(p.y - r.top) - b;
    return dx * dx / (a * a / 256) + dy * dy / (b * b / 256) < 256;
}

bool KelView::onEllipse(KelPoint p, const KelRect& r, short tolerance)
{
    const KelRect outer(r.left - tolerance, r.top - tolerance, r.right + tolerance, r.bottom + tolerance);
    const KelRect inner(r.left + tolerance, r.top + tolerance, r.right - tolerance, r.bottom - tolerance);
    // The ring between the grown and the shrunk ellipse. Where the tolerance uses up the inner
    // one, it holds nothing and the whole outer ellipse counts as the line.
    return inEllipse(p, outer) && !inEllipse(p, inner);
}

bool KelView::onLine(KelPoint p, KelPoint a, KelPoint b, short tolerance)
{
    // For a line from 0, 0 to 10, 10 and the point 5, 7, cross is -35 + 15 = -20. The extent is
    // 10, so with a tolerance of 3 the limit is 30 and the point is near enough. The products are
    // 64 bits wide so that large coordinates do not overflow.
    const std::int64_t cross = static_cast<std::int64_t>(a.y - p.y) * (b.x - p.x)
        - static_cast<std::int64_t>(b.y - p.y) * (a.x - p.x);
    // The cross product is the distance times the line's length: measured
    // against the line's extent, a point at an end lies on the line.
    const std::int64_t extent = std::max(std::llabs(static_cast<long long>(b.x) - a.x),
                                         std::llabs(static_cast<long long>(b.y) - a.y));
    // The comparison also refuses a line without length and a tolerance of 0, as both make the
    // limit 0.
    if (std::llabs(cross) >= static_cast<std::int64_t>(tolerance) * extent)
        return false;
    // So far the endless line was tested; this keeps the point within the box of the two ends,
    // ends included.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y)
        && p.y <= std::max(a.y, b.y);
}

bool KelView::inPolygon(const KelPolygon& polygon, KelPoint p)
{
    const long count = polygon.numPoints();
    if (count < 3)
        return false;
    KelPoint previous;
    // Starting from the last point makes the first edge the one that closes the outline.
    polygon.getPoint(count - 1, previous);
    long crossings = 0;
    for (long i = 0; i < count; ++i) {
        KelPoint current;
        polygon.getPoint(i, current);
        const KelPoint a = previous;
        previous = current;
        // A vertical edge would divide by zero in the slope, and its half-open range is empty
        // anyway.
        if (a.x == current.x)
            continue;
        // Half open: an edge holds its left end and not its right, so a
        // vertex on the point's vertical counts once where the outline goes
        // on across it and twice (or not at all) where it turns back.
        const long lo = std::min(a.x, current.x);
        const long hi = std::max(a.x, current.x);
        if (p.x < lo || p.x >= hi)
            continue;
        const std::int64_t slope = 256 * static_cast<std::int64_t>(current.y - a.y) / (current.x - a.x);
        const std::int64_t y = a.y + slope * (p.x - a.x) / 256;
        // A point on a sloping or level edge counts as inside at once.
        if (y == p.y)
            return true;
        // Counts the edges that pass above the point, where y is smaller. In a square from 0, 0 to
        // 10, 10, the point 5, 5 has only the top edge above it, one crossing, so it is inside; 5,
        // 12 has two and is outside.
        if (y < p.y)
            ++crossings;
    }
    return crossings % 2 == 1;
}

long kelAngle(KelPoint v)
{
    // Angles are radians times 256, so a full turn is about 1608 and half of one 804. This
    // diagonal is answered directly: -5, 5 gives 603, which is 135 degrees, and 5, -5 gives 1407.
    // The zero vector also ends here with 603, so the divisions below never meet a zero divisor.
    if (v.x == -v.y)
        return v.x < 1 ? 603 : 1407;
    // Dividing the smaller component by the larger keeps t between -256 and 256, where the
    // arctangent series below can be cut off after four terms.
    const bool steep = std::labs(v.x) < std::labs(v.y);
    const std::int64_t t = steep ? 256 * static_cast<std::int64_t>(v.x) / v.y
                                 : 256 * static_cast<std::int64_t>(v.y) / v.x;
    const std::int64_t t2 = t * t >> 8;
    const std::int64_t t3 = t2 * t >> 8;
    const std::int64_t t5 = t3 * t2 >> 8;
    const std::int64_t t7 = t5 * t2 >> 8;
    std::int64_t angle = t - t3 / 3 + t5 / 5 - t7 / 7;
    // A steep vector was measured from the vertical axis, so its angle is a quarter turn, 402,
    // minus the result; 2010 is 402 plus a full turn to stay positive. 0, 5 gives 402.
    if (steep)
        angle = (2010 - angle) % 1608;
    // Quotients cannot tell a vector from its opposite, so this half of the plane gets half a turn
    // more: -5, 0 gives 0 and then 804.
    if (v.x < -v.y)
        angle += 804;
    // A small negative angle wraps to the end of the turn: 5, -1 gives -51 and returns 1557.
    return static_cast<long>((angle + 1608) % 1608);
}

namespace {

int quadrant(KelPoint v)
{
    // Off the axes the quadrants count with the angle: 3, 4 is 0, then -3, 4 is 1, -3, -4 is 2 and
    // 3, -4 is 3.
    const bool opposite = (v.x < 0) != (v.y < 0) && v.x != 0 && v.y != 0;
    return (opposite ? 1 : 0) + (v.y < 0 ? 2 : 0);
}

} // namespace

bool kelAngleGreater(KelPoint a, KelPoint b)
{
    const int qa = quadrant(a);
    const int qb = quadrant(b);
    if (qa != qb)
        return qa > qb;
    // Within one quadrant the cross product orders the directions without a division. For a = 1, 2
    // and b = 2, 1 it compares 1 with 4, so a is greater. Vectors of the same direction are not
    // greater, whatever their lengths.
    return static_cast<std::int64_t>(a.x) * b.y < static_cast<std::int64_t>(a.y) * b.x;
}

bool kelPointInAngle(KelPoint p, KelPoint from, KelPoint to)
{
    const bool afterFrom = !kelAngleGreater(from, p);
    const bool beforeTo = !kelAngleGreater(p, to);
    // Both ends belong to the angle. If from is greater than to, the range runs through zero and
    // one condition is enough: from 1, -1 to 1, 1 the point 5, 1 passes as it lies before to,
    // while -5, 1 fails both.
    if (!kelAngleGreater(from, to))
        return afterFrom && beforeTo;
    return afterFrom || beforeTo;
}

// ==== the selection's drawing =======================================================================

KelRef<KelBitmap> kelGetRRPatternBitmap(KelView* view, bool inverted)
{
    static KelRef<KelBitmap> pattern;
    static bool builtInverted = false;
    // One pattern is kept and handed out again until the other polarity is asked for.
    if (static_cast<KelBitmap*>(pattern) && builtInverted == inverted)
        return pattern;
    KelColor select = view ? view->getStyle()->getSelectFilledColor() : KelColor(0, 0, 0);
    COLORREF a = RGB(select.red(), select.green(), select.blue());
    COLORREF b = RGB(255, 255, 255);
    if (inverted) {
        // Inverting also sets the top byte, which must be 0 in an RGB COLORREF: 0x00FF0000 becomes
        // 0x0000FFFF once masked.
        a = ~a & 0x00FFFFFF;
        b = RGB(0, 0, 0);
    }
    KelRef<KelBitmap> made(new KelBitmap(8, 8));
    {
        // The inner scope ends the context on the bitmap before the bitmap is stored and handed
        // out.
        KelDC dc(made);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                SetPixel(dc.getSystemContext(), x, y, (x + y) % 2 == 0 ? a : b);
    }
    pattern = made;
    builtInverted = inverted;
    return pattern;
}

void KelView::rrDrawSelect(KelDC& context, bool handles)
{
    HDC dc = context.getSystemContext();
    if (!dc)
        return;
    KelRect area = fIsOwnWindow ? KelRect(0, 0, getWidth(), getHeight()) : fBounds;
    area = KelRect(area.left - 4, area.top - 4, area.right + 4, area.bottom + 4);
    // Drawn in the window's own coordinates whatever the context's origin.
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // The frame lies outside the view, so the clip region is lifted; RestoreDC at the end brings
    // it back together with the origin.
    SelectClipRgn(dc, nullptr);
    if (fIsOwnWindow) {
        RECT client {};
        // A client area narrower than the view means the window has a border. Client coordinates
        // start inside it, so the frame moves up and left by its thickness.
        if (HWND own = getHWND(); own && GetClientRect(own, &client) && client.right < getWidth()) {
            const long border = getBorderThickness();
            area -= KelPoint(border, border);
        }
    }
    KelRef<KelBitmap> pattern = kelGetRRPatternBitmap(this, false);
    HBRUSH brush = CreatePatternBrush(static_cast<HBITMAP>(pattern->getResourceHandle()));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // A fixed brush origin keeps the checkerboard in step where the strips meet.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    const long w = area.width();
    const long h = area.height();
    const long viewHeight = getHeight();
    // Four strips, 5 thick, form the frame. For a 100 by 50 view, area is -4, -4, 104, 54: the top
    // strip covers rows -4 to 0, the bottom one 50 to 54, and the sides rows 0 to 50 between them.
    // The shared rows get the same pattern twice, which changes nothing with PATCOPY.
    PatBlt(dc, area.left, area.top, w + 1, 5, PATCOPY);
    PatBlt(dc, area.left, area.top + h - 4, w + 1, 5, PATCOPY);
    PatBlt(dc, area.left, area.top + 4, 5, viewHeight + 1, PATCOPY);
    PatBlt(dc, area.left + w - 4, area.top + 4, 5, viewHeight + 1, PATCOPY);
    // A GDI object must not be deleted while it is selected, so the old brush goes back first; the
    // pen and the handle brushes below follow the same order.
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    if (handles) {
        // The 4 added above plus 2 here make the margin of 6 that hitHandle tests. Change them
        // together, or handles react beside where they are drawn.
        const KelRect frame(area.left - 2, area.top - 2, area.right + 2, area.bottom + 2);
        KelColor select = getStyle()->getSelectFilledColor();
        const COLORREF colour = RGB(select.red(), select.green(), select.blue());
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HBRUSH filled = CreateSolidBrush(colour);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        for (KelRectPos position : kHandleOrder) {
            const KelPoint corner = handleCorner(frame, position);
            // A filled handle can stretch the view; a white one only marks the selection.
            SelectObject(dc, handleStretches(*this, position) ? filled : white);
            Rectangle(dc, corner.x, corner.y, corner.x + 6, corner.y + 6);
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(filled);
        DeleteObject(white);
    }
    RestoreDC(dc, saved);
}

// ==== commands the view starts ======================================================================

bool KelView::initiateDragCommand(const KelMouseInfo& info)
{
    // Stays set until terminateDragCommand clears it.
    fInDrag = true;
    // fButton counts from 1 and the selector from 0: 1 becomes 0, 2 becomes 1, and 0 is held at 0.
    auto button = static_cast<KelEvent::ButtonSelector>(std::max(0L, static_cast<long>(info.fButton) - 1));
    auto* command = new KelDragDropCommand(this, info.fPoint, button, true);
    command->process();
    // process may already have ended the command, so the pointer is used only while it is still
    // the current mouse command. The press is then repeated as a move, so the drag responds before
    // the mouse moves again.
    if (KelMouseCommand::getCurrentMouseCommand() == command) {
        KelMouseInfo moved = info;
        moved.fKind = kelMouseMove;
        command->handleMouseEvent(moved);
    }
    return true;
}

void KelView::terminateDragCommand(KelDragDropData&)
{
    fInDrag = false;
}

bool KelView::initiateStretchCommand(const KelMouseInfo& info, KelRectPos position)
{
    KelContainer* initiator = getRearrangeInitiator();
    // Stretching needs one definite view. The command gets the selected view, which may be another
    // than this one, and the point in the initiator's coordinates.
    if (!initiator || initiator->getNumSelect() != 1) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    KelPoint point = info.fPoint;
    translateToView(initiator, this, point);
    auto* command = new KelStretchViewCommand(position, initiator->getSelect(0), point, KelEvent::kelFirstButton,
                                              false, false, false);
    command->process();
    return true;
}

bool KelView::initiateKeyCommand(KelKeyInfo& info)
{
    KelContainer* initiator = getRearrangeInitiator();
    // An initiator that gets here would pass the key to itself without end, so it reports the key
    // as not handled.
    if (!initiator || initiator == this)
        return false;
    return initiator->initiateKeyCommand(info);
}

bool KelView::rrPopupMenu(KelPoint point)
{
    KelRef<KelObject> object(new KelRearrangePopup(KelRef<KelView>(this)));
    // The last argument allows menus only: a dialog stored under this name is not opened.
    return popup(kRRPopupMenu, object, point, true);
}

// ==== popups ======================================================================================

KelHookSlot<bool (*)(KelProbeObject*, HMENU, KelFreeSeq&)> kelFillPopupMenu { &fillNoMenu };
// Starts as a function that does nothing, like the fill hook above, so popupAsMenu can call both
// without a null test.
KelHookSlot<void (*)(KelInteractor*, unsigned int)> kelChoosePopupMenuEntry { &chooseNoEntry };

namespace {

// A native popup menu for one call.
class PopupMenuHandle {
public:
    PopupMenuHandle() : fMenu(CreatePopupMenu()) { }
    ~PopupMenuHandle()
    {
        if (fMenu)
            DestroyMenu(fMenu);
    }
    // A copy would destroy the same menu twice.
    PopupMenuHandle(const PopupMenuHandle&) = delete;
    PopupMenuHandle& operator=(const PopupMenuHandle&) = delete;
    HMENU get() const { return fMenu; }

private:
    HMENU fMenu;
};

// One count on a view the meta-object built, for the length of the call.
class HeldView {
public:
    explicit HeldView(KelProbeObject* view) : fView(view)
    {
        if (fView)
            fView->incrementRefCount();
    }
    ~HeldView()
    {
        if (fView)
            fView->decrementRefCount();
    }
    // Not copyable, because a copy would give back a count it never took.
    HeldView(const HeldView&) = delete;
    HeldView& operator=(const HeldView&) = delete;

private:
    KelProbeObject* fView;
};

KelInteractor* entryAt(KelFreeSeq& ids, long identifier)
{
    // Identifiers are positions in the sequence, and a freed position holds no valid entry.
    if (identifier < 0 || identifier >= ids.getLength() || ids.isFree(identifier))
        return nullptr;
    return *static_cast<KelInteractor**>(ids.get(identifier));
}

// The composed menu view tracked as a native popup menu over the view's
// shell.
bool popupAsMenu(KelView& view, KelMetaObject* meta, const KelAtom& dialogName, const KelRef<KelObject>& object,
                 const KelPoint& screenPoint)
{
    // The composed menu view is made by the description's own constructor
    // (a menu description keeps its menu bar's constructor with its shell).
    KelProbeObject* made = nullptr;
    if (!KelMetaObject::createComposedViewFromName(made, meta->className(), dialogName, kelMFCDialogType,
                                                   kelViewInteractorType)
        || !made)
        return false;
    // Declared before the menu and the identifiers, so it is destroyed last and the entries they
    // refer to stay alive until then.
    HeldView hold(made);
    PopupMenuHandle menu;
    KelFreeSeq ids(sizeof(KelInteractor*), 8);
    if (!menu.get() || !kelFillPopupMenu(made, menu.get(), ids))
        return false;
    // The entries are connected to the object before the menu is tracked, as the tracking call
    // returns only after the menu has closed.
    for (KelFreeSeqIterator it(&ids); !it.isDone(); it.next()) {
        auto* entry = *static_cast<KelInteractor**>(it.getLowLevelCurrent());
        if (KelBridge* bridge = entry ? entry->getBridge() : nullptr) {
            KelRef<KelObject> connected(object);
            bridge->makeEditor(nullptr, connected, meta->className(), -1);
        }
    }
    KelContainer* shell = view.getShellView(false);
    HWND owner = shell ? shell->getHWND() : view.getHWND();
    // TPM_RETURNCMD returns the chosen identifier, and TPM_NONOTIFY keeps the menu from sending
    // its messages to the owner, so the choice is handled here.
    const auto chosen = static_cast<long>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                         screenPoint.x, screenPoint.y, 0, owner, nullptr));
    // 0 is the loop's answer for no choice.
    KelInteractor* entry = chosen > 0 ? entryAt(ids, chosen) : nullptr;
    if (entry && entry->state(kelEnableState))
        kelChoosePopupMenuEntry(entry, static_cast<unsigned int>(chosen));
    // True means that the menu was shown, even if nothing was chosen.
    return true;
}

} // namespace

bool KelView::popup(const KelAtom& name, const KelRef<KelObject>& object, const KelPoint& screenPoint,
                    bool menuOnly)
{
    KelObject* target = object;
    KelMetaObject* meta = target ? target->kelGetMetaObject() : nullptr;
    if (!meta)
        return false;
    // The descriptor is looked up under the prefixed name, whereas the dialog argument further
    // down takes the plain one.
    const KelAtom dialogName = KelMetaObject::addDialogPrefix(name, kelMFCDialogType);
    KelConnectionDescriptor descriptor(meta, dialogName, true, kelMFCDialogType);
    if (!descriptor.isLegal())
        return false;
    const KelInteractorType type = descriptor.getInteractorType();
    if (type == kelMenuInteractorType)
        return popupAsMenu(*this, meta, dialogName, object, screenPoint);
    if (type != kelViewInteractorType || menuOnly)
        return false;
    // One popup dialog per view: while it is open, another request succeeds without creating a
    // second.
    if (fPopupDialog)
        return true;
    // The client adds the prefix itself when it looks the dialog up.
    KelDialogArg arg(name);
    arg.fCallback = &KelView::popupDialogCallback;
    arg.fUserData = this;
    fPopupDialog = target->createDialog(arg);
    if (!fPopupDialog)
        return false;
    fPopupDialog->show();
    return true;
}

void KelView::popupDialogCallback(void* view, KelObject*, KelDialogReason reason)
{
    // The dialog can outlive the view it was opened from, so the pointer is checked before it is
    // used.
    if (isLiveView(view))
        static_cast<KelView*>(view)->popupDialogFinished(reason);
}

void KelView::popupDialogFinished(KelDialogReason)
{
    // Clearing the reference lets the next popup call create a dialog again.
    fPopupDialog = nullptr;
}

// ==== drag and drop ================================================================================

void KelView::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                 bool multiple)
{
    KelStyle* style = getStyle();
    // Without a style the caller's cursors stay as they are.
    if (!style)
        return;
    illegal = style->getIllegalDropCursor();
    drag = multiple ? style->getMultiDragCursor() : style->getSingleDragCursor();
    move = multiple ? style->getMultiDragMoveCursor() : style->getSingleDragMoveCursor();
}

bool KelView::mightAcceptDrop(KelDragDropData& data)
{
    KelDragDropList* list = data.fItems;
    // A single item over a rearranging view is a template from the palette and answers for itself;
    // other drops are decided by the data classes at the end.
    if (viewIsRearranging() && list && list->getLength() == 1 && !isShell()) {
        auto* item = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(list->getItem(0).fValue));
        if (!item || !item->isA(kTabItem))
            return false;
        KelRef<KelView> previous(fCurrentView);
        // The function is invoked without arguments, so the view under the mouse is passed through
        // fCurrentView. The old value must be restored before returning.
        fCurrentView = this;
        KelParameterList arguments;
        bool allowed = false;
        if (item->functionInvokeByName(kCanViewDropTemplate, arguments)) {
            KelData result;
            allowed = static_cast<bool>(arguments.getReturnValue(result));
        }
        fCurrentView = previous;
        // The same choice as in findRearrangeDropTarget: a container that is not embedded takes
        // the drop itself, otherwise its parent does.
        auto* target = isContainerView() && !isEmbeddedView(true) ? dynamic_cast<KelContainer*>(this)
                                                                  : getParentContainer();
        return allowed && KelContainer::fRRInfo.canDrop(target);
    }
    const KelAtom source = bridgeClass(data.fSourceView);
    const KelAtom target = bridgeClass(this);
    if (source == KEL_NIL_ATOM || target == KEL_NIL_ATOM)
        return false;
    // The source may be of a class derived from the target's, but not the other way round.
    return classIsA(source, target);
}

bool KelView::acceptDrop(KelDragDropData& data)
{
    KelDragDropList* list = data.fItems;
    if (!viewIsRearranging() || !list || list->getLength() != 1)
        return false;
    auto* item = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(list->getItem(0).fValue));
    KelContainer* initiator = getRearrangeInitiator();
    if (!item || !item->isA(kTabItem) || !initiator)
        return false;
    // The initiator is recorded silently, then the drop is replayed as a press on it at the
    // destination point. Each path here returns false, so the result does not tell whether the
    // press was made.
    KelContainer::fRRInfo.selectedSetChanged(initiator, false);
    initiator->rrMouseDown(this, data.fDestinationPoint);
    return false;
}

bool KelView::undoDrop(KelDragDropData& data)
{
    KelDragDropList* list = data.fItems;
    if (!list)
        return true;
    // Pointers are sorted, so the drop's own list keeps its order.
    std::vector<KelDragDropList::Data*> items;
    KelDragDropIterator it(*list, KelDragDropIterator::kelForwards);
    for (; !it.isDone(); it.next())
        items.push_back(&it.getCurrentItem());
    const auto arrayOf = [](const KelRef<KelObject>& object) {
        return dynamic_cast<KelBaseArray*>(static_cast<KelObject*>(object));
    };
    // The drop inserted the items and then, for a move, took the originals
    // out: undone last step first, each array in an order in which no
    // insertion or removal moves a position still to be used.
    if (KelCommandStack::dragFlag(data, kelDragMoveFlag)) {
        // Lowest position first. If a and c were moved out of a, b, c, d, inserting a at 0 gives
        // a, b, d, and c then fits at its old position 2. The clamp covers an array that has
        // become shorter since.
        std::stable_sort(items.begin(), items.end(),
                         [](auto* a, auto* b) { return a->fSourcePosition < b->fSourcePosition; });
        for (KelDragDropList::Data* item : items)
            if (KelBaseArray* source = arrayOf(item->fFirstSource))
                source->insertDataAt(std::clamp(item->fSourcePosition, 0L, source->length()), item->fValue, 1);
    }
    // Highest position first: with items at 1 and 3, removing 3 leaves 1 valid, while removing 1
    // first would shift the other to 2. Positions outside the array are skipped.
    std::stable_sort(items.begin(), items.end(),
                     [](auto* a, auto* b) { return a->fDestinationPosition > b->fDestinationPosition; });
    for (KelDragDropList::Data* item : items) {
        KelBaseArray* target = arrayOf(item->fFirstDestination);
        if (target && item->fDestinationPosition >= 0 && item->fDestinationPosition < target->length())
            target->removeAt(item->fDestinationPosition, 1);
    }
    return true;
}

KelRef<KelView> KelView::getEmbeddingView()
{
    // Starts at the parent, so an embedded view does not find itself. Without an embedding view
    // the shell's first child stands in, and without a shell the result is empty.
    for (KelView* v = getParentView(); v; v = v->getParentView())
        if (v->isEmbeddedView(true))
            return KelRef<KelView>(v);
    KelContainer* shell = getShellView(false);
    return KelRef<KelView>(shell ? shell->childView(0) : nullptr);
}

KelObject* KelView::getParentObject()
{
    KelRef<KelView> embedding = getEmbeddingView();
    KelBridge* bridge = embedding ? embedding->getBridge() : nullptr;
    KelEditor* editor = bridge ? bridge->getEditor() : nullptr;
    // Each link from the embedding view over its bridge to its editor may be absent, and the
    // result is then null, as it is for an edited value that is not a KelObject.
    if (!editor)
        return nullptr;
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(editor->getEditedValue()));
}

bool KelView::hasTypeCompatibleWith(KelRef<KelView> other)
{
    const KelAtom mine = bridgeClass(this);
    const KelAtom theirs = bridgeClass(other);
    // Two views without a data class would otherwise compare as equal. The test has a direction:
    // this view's class must be the other's or derive from it.
    if (mine == KEL_NIL_ATOM || theirs == KEL_NIL_ATOM)
        return false;
    return classIsA(mine, theirs);
}
