// The scroll bar view: the native bar made and rebuilt after the
// orientation, its notifications turned into steps and positions of the
// range model, its sizes and properties, and its picture in a metafile.
#include <scrollvw.hpp>
#include <viewhelpers.hpp>

#include "glue/viewsatomlist.hpp"

#include <containe.hpp>
#include <sizeprop.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

namespace {

// The key an older property table may hold for the orientation; setProperties falls back to it
// when kelAtomOrientation is absent.
const KelAtom kOldLayoutStyle("LayoutStyle");
// This key and the three after it are not read for a value: setProperties just deletes them from
// the table.
const KelAtom kMinValue("Min Value");
const KelAtom kMaxValue("Max Value");
const KelAtom kStepIncrements("Number of Step Increments");
const KelAtom kPageIncrements("Number of Page Increments");
// The pretty name and the interactor name below differ by a space, so one cannot stand in for the
// other in a comparison.
const KelAtom kPrettyName("ScrollBar");
const KelAtom kInteractorName("Scroll Bar");

KelData orientationValue(long style)
{
    // Wraps the number as an enumeration value, the type setProperties tests for before it tries a
    // plain number.
    return KelData(KelEnum(kelAtomKelOrientation, style));
}

} // namespace

IMPLEMENT_DYNAMIC(KelScrollView, CScrollBar)

WNDPROC KelScrollView::fFunc = nullptr;

KelScrollView::KelScrollView()
{
    // Sets flags and names only. No window exists until mapParent, or a later rebuild, calls
    // createScrollBar.
    setInteractorName(kInteractorName);
    setEditorView(true);
    isSystemControl(true);
    isOwnWindow(true);
    borderIsShowing(false);
    titleIsShowing(false);
    marginIsShowing(false);
}

// The CScrollBar base is built fresh because an MFC window object cannot be copied. The copy has
// the settings but no bar of its own until one is created.
KelScrollView::KelScrollView(const KelScrollView& other) : KelNumericRangeView(other), KelBridge(other), CScrollBar()
{
}

KelScrollView& KelScrollView::operator=(const KelScrollView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Only the model and the bridge are assigned. The CScrollBar part is left out, so this view
    // keeps the window it already has.
    KelNumericRangeView::operator=(other);
    KelBridge::operator=(other);
    return *this;
}

KelScrollView::~KelScrollView() = default;

bool KelScrollView::ownsWindow() const
{
    KelContainer* parent = getParentContainer();
    // Requires a window handle and a parent container whose window object is not this very view.
    // The range and position calls below test this first, so without a bar they change nothing
    // native and the model carries on alone.
    return GetSafeHwnd() && parent && parent->getCWnd() != static_cast<const CWnd*>(this);
}

KelString KelScrollView::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== the control

long KelScrollView::setRange(int minPosition, int maxPosition)
{
    // The range is set without a redraw. The method returns 0 with or without a bar, so the result
    // does not tell whether it was applied.
    if (ownsWindow())
        SetScrollRange(minPosition, maxPosition, FALSE);
    return 0;
}

long KelScrollView::setRangeRedraw(int minPosition, int maxPosition)
{
    if (ownsWindow())
        SetScrollRange(minPosition, maxPosition, TRUE);
    return 0;
}

int KelScrollView::setPositionRedraw(int position, bool redraw)
{
    if (!ownsWindow())
        return 0;
    // Returns the bar's previous position, as SetScrollPos does; the 0 given without a bar looks
    // the same as a previous position of 0.
    return SetScrollPos(position, redraw ? TRUE : FALSE);
}

void KelScrollView::getRange(int& min, int& max)
{
    // Without a bar min and max keep whatever the caller put in them.
    if (ownsWindow())
        GetScrollRange(&min, &max);
}

int KelScrollView::getThumbPosition()
{
    return ownsWindow() ? GetScrollPos() : 0;
}

bool KelScrollView::enableArrows(short flags)
{
    // A false result covers a missing window, a failed call and arrows that were already in the
    // requested state, since EnableScrollBar returns 0 for the last two.
    return GetSafeHwnd() && EnableScrollBar(static_cast<UINT>(flags)) != FALSE;
}

bool KelScrollView::state(KelInteractorState which, bool value)
{
    // An empty range keeps the bar hidden; hiding it, and every other
    // state, still go through.
    if (fHideWithNoRange && fMinRange == fMaxRange && which == kelShowState && value)
        return false;
    const bool result = KelView::state(which, value);
    // The state is read back rather than taken from value, so the window follows what the base
    // class recorded.
    if (which == kelShowState && isOwnWindow() && GetSafeHwnd())
        ShowScrollBar(state(kelShowState) ? TRUE : FALSE);
    return result;
}

// ==== sizes

bool KelScrollView::canBeBiggerThanMax(KelAxis axis)
{
    // Only the axis along the bar may outgrow the maximum: y for a vertical bar, x for a
    // horizontal one.
    return axis == (isVertical() ? kelYAxis : kelXAxis);
}

void KelScrollView::computeDesired()
{
    // The present drawable length becomes both the desired and the minimum length, and the maximum
    // is only ever raised. A length of 200 leaves a maximum of 1600 alone; 2000 lifts it to 2000.
    fDesiredBarLength = isVertical() ? drawableHeight() : drawableWidth();
    if (fMaxBarLength < fDesiredBarLength)
        fMaxBarLength = fDesiredBarLength;
    fMinBarLength = fDesiredBarLength;
}

// ==== the bar

void KelScrollView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // The base class maps first, since createScrollBar asks for the parent container, its window
    // and whether it is showing.
    KelView::mapParent(parent, tabList, environment);
    createScrollBar();
}

bool KelScrollView::createScrollBar()
{
    isSystemControl(true);
    isOwnWindow(true);
    // The direction is a creation style of the native bar, so a change of orientation means
    // destroying the old window and making another. Calling this again is therefore the way to
    // rebuild.
    if (ownsWindow())
        DestroyWindow();
    KelView::CreateScope creating(this);
    DWORD style = WS_CHILD | (isVertical() ? SBS_VERT : SBS_HORZ);
    KelContainer* parent = getParentContainer();
    // The bar starts visible only if both the view and its parent are showing; otherwise a later
    // change of the show state reveals it.
    if (viewIsShowing() && parent && parent->viewIsShowing())
        style |= WS_VISIBLE;
    const long b = getBorderThickness();
    const KelRect& bounds = getBounds();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    // The view's own address is the control's identifier.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    // Set before CreateEx because a window receives messages while it is still being created. It
    // is not undone if creation fails; the return value reports that.
    setCWnd(this);
    const bool made = CreateEx(0, "SCROLLBAR", "", style, static_cast<int>(bounds.left + b),
                               static_cast<int>(bounds.top + b), static_cast<int>(bounds.width() - b),
                               static_cast<int>(bounds.height() - b), parentWindow, id, nullptr) != FALSE;
    // A reversed bar shows its thumb at the far end in the designer.
    if (viewIsRearranging() && made && fReverseScroll && getCWnd()) {
        // These calls go to the native bar alone. The model's own range and value stay as they
        // were.
        setRange(0, 100);
        setPositionRedraw(100, true);
    }
    return made;
}

LRESULT KelScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control being destroyed is held by nobody and takes no message as a
    // view.
    if (getRefCount() == 0)
        return CScrollBar::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The reference is held across the dispatch, so the view stays counted while its handlers run.
    // That is why a count of 0 has to be turned away above.
    KelRef<KelView> view(this);
    if (kelSystemWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    // Messages the framework does not claim reach the native scroll bar's own handling.
    return CScrollBar::WindowProc(message, wParam, lParam);
}

bool KelScrollView::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    // With flag false the message is the window's own: a click moves the focus to the view, and
    // returning false leaves it unhandled so the bar can still act on it. With flag true it is a
    // scroll notification for the range model.
    if (!flag) {
        if (message == WM_LBUTTONDOWN)
            KelView::setFocus();
        return false;
    }
    return handleScrollNotification(result, window, message, wParam, lParam);
}

// ==== properties

KelTable& KelScrollView::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    // The defaults in these entries have to agree with those setProperties falls back on, such as
    // 10 for the page and 1 for the step. The range and the position are not among the entries
    // added here.
    table.setOrDefault(kelAtomLayoutStyle, orientationValue(fOrientation), orientationValue(kelVertical), sheet);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kelAtomTrackThumb, KelData(fTrackThumb), KelData(true), sheet);
    table.setOrDefault(kelAtomHideWithNoRange, KelData(fHideWithNoRange), KelData(false), sheet);
    table.setOrDefault(kelAtomReverseScroll, KelData(static_cast<bool>(fReverseScroll)), KelData(false), sheet);
    table.setOrDefault(kelAtomPageSize, KelData(static_cast<double>(fPageSize)), KelData(10.0), sheet);
    table.setOrDefault(kelAtomStepSize, KelData(static_cast<double>(fStepSize)), KelData(1.0), sheet);
    return table;
}

void KelScrollView::setupSizeProperty(KelTable& table, bool sheet)
{
    if (sheet) {
        // The bar's length is edited on both axes' keys: there are no
        // thickness limits to edit.
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fMinBarLength, &fDesiredBarLength,
                                                          &fMaxBarLength, nullptr, nullptr, nullptr));
        return;
    }
    // Outside the property sheet the three lengths are plain numbers. Their defaults of 65, 150
    // and 1600 are repeated in setProperties and must be changed in both places.
    table.setOrDefault(kelAtomMinBarLength, KelData(fMinBarLength), KelData(65L), false);
    table.setOrDefault(kelAtomDesiredBarLength, KelData(fDesiredBarLength), KelData(150L), false);
    table.setOrDefault(kelAtomMaxBarLength, KelData(fMaxBarLength), KelData(1600L), false);
}

void KelScrollView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // The current orientation key wins. Failing that, the value comes from the layout style key or
    // its older name, with vertical as the default.
    const KelData stored = instance.entryExists(kelAtomOrientation)
                               ? instance.get(kelAtomOrientation)
                               : propertyNameChanged(kOldLayoutStyle, kelAtomLayoutStyle, instance,
                                                     orientationValue(kelVertical));
    long style = kelVertical;
    // Both an enumeration and a plain number are accepted; data that is not valid leaves the
    // vertical default in place.
    if (stored.getType() == kelEnumType)
        style = static_cast<KelEnum>(stored).value();
    else if (stored.isDataValid())
        style = static_cast<long>(stored);
    // A bar follows no parent: the relative orientations, and numbers that
    // name none, stand vertical.
    if (style != kelHorizontal && style != kelHorizontalToo)
        style = kelVertical;
    fOrientation = static_cast<short>(style);
    // The same split as in setupSizeProperty: the sheet edits the lengths through its size entry,
    // while other tables hold three separate numbers.
    if (sheet) {
        readSizeProperty(instance);
    } else {
        fMinBarLength = kelLongEntry(instance, kelAtomMinBarLength, 65);
        fDesiredBarLength = kelLongEntry(instance, kelAtomDesiredBarLength, 150);
        fMaxBarLength = kelLongEntry(instance, kelAtomMaxBarLength, 1600);
    }
    fPageSize = kelFloatEntry(instance, kelAtomPageSize, 10.0f);
    fStepSize = kelFloatEntry(instance, kelAtomStepSize, 1.0f);
    instance.delIfExists(kMinValue);
    instance.delIfExists(kMaxValue);
    instance.delIfExists(kStepIncrements);
    instance.delIfExists(kPageIncrements);
    fTrackThumb = kelBoolEntry(instance, kelAtomTrackThumb, true);
    fHideWithNoRange = kelBoolEntry(instance, kelAtomHideWithNoRange, false);
    fReverseScroll = kelBoolEntry(instance, kelAtomReverseScroll, false);
    calcOrientation(static_cast<KelOrientation>(static_cast<short>(fOrientation)));
    // The rebuild waits until the fields are read, because createScrollBar uses the orientation
    // and fReverseScroll. Without a window object there is nothing to rebuild, and mapParent makes
    // the bar later.
    if (getCWnd())
        createScrollBar();
    requestNewBounds(this, false);
}

void KelScrollView::parentChanged()
{
    KelView::parentChanged();
    // calcOrientation runs whether or not a bar exists; a rebuild and new bounds follow only if it
    // answers true and there is a window object.
    if (calcOrientation(static_cast<KelOrientation>(static_cast<short>(fOrientation))) && getCWnd()) {
        createScrollBar();
        requestNewBounds(this, false);
    }
}

// ==== the picture in a metafile

void KelScrollView::drawButton(KelDC dc, KelRect& rect)
{
    // The right and bottom edges lie just outside the rectangle, so they are pulled in by one to
    // name the last pixels. The caller's rectangle is changed: 0 to 16 on both axes ends as 2 to
    // 13, the face inside the two borders.
    rect.right -= 1;
    rect.bottom -= 1;
    dc.setLineColor(KelColor(0, 0, 0));
    dc.drawLine(KelPoint(rect.left, rect.bottom), KelPoint(rect.right, rect.bottom));
    dc.drawLine(KelPoint(rect.right, rect.top), KelPoint(rect.right, rect.bottom));
    rect.inflate(KelPoint(-1, -1));
    dc.setLineColor(KelColor(255, 255, 255));
    dc.drawLine(KelPoint(rect.left, rect.top), KelPoint(rect.right, rect.top));
    dc.drawLine(KelPoint(rect.left, rect.top), KelPoint(rect.left, rect.bottom));
    dc.setLineColor(KelColor(128, 128, 128));
    dc.drawLine(KelPoint(rect.left, rect.bottom), KelPoint(rect.right, rect.bottom));
    dc.drawLine(KelPoint(rect.right, rect.top), KelPoint(rect.right, rect.bottom));
    rect.inflate(KelPoint(-1, -1));
}

void KelScrollView::draw(KelRect area)
{
    // On the screen the native control paints itself; this picture is drawn only into a metafile.
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    dc.setLineThickness(1);
    const KelRect whole(0, 0, drawableWidth(), drawableHeight());
    dc.setFilledColor(KelColor(192, 192, 192));
    dc.fillRect(whole);
    dc.setLineColor(KelColor(128, 128, 128));
    KelRect first;
    KelRect second;
    KelRect thumb;
    bool hasThumb = false;
    if (isVertical()) {
        // The end buttons are squares with the bar's width as their side, and the thumb is the
        // same square.
        const long w = whole.width();
        first = KelRect(whole.left, whole.top, whole.right, whole.top + w);
        second = KelRect(whole.left, whole.bottom - w, whole.right, whole.bottom);
        dc.drawLine(KelPoint(whole.left, first.bottom), KelPoint(whole.left, second.top));
        dc.drawLine(KelPoint(whole.right - 1, first.bottom), KelPoint(whole.right - 1, second.top));
        const long track = second.top - first.bottom;
        // The thumb is left out when the space between the buttons is shorter than one square,
        // which also covers buttons that overlap.
        if (track >= w) {
            // 30% of the free track, in 16.16 fixed point.
            const long at = first.bottom + (((track - w) * 19660L) >> 16);
            // The place is fixed and does not show the current value. For a bar 16 by 200 the
            // track is 168, the free part 152, and 152 * 19660 >> 16 is 45, so the thumb runs from
            // 61 to 77.
            thumb = KelRect(whole.left, at, whole.right, at + w);
            hasThumb = true;
        }
    } else {
        // The same layout turned on its side, with the height as the square's side.
        const long h = whole.height();
        first = KelRect(whole.left, whole.top, whole.left + h, whole.bottom);
        second = KelRect(whole.right - h, whole.top, whole.right, whole.bottom);
        dc.drawLine(KelPoint(first.right, whole.top), KelPoint(second.left, whole.top));
        dc.drawLine(KelPoint(first.right, whole.bottom - 1), KelPoint(second.left, whole.bottom - 1));
        const long track = second.left - first.right;
        if (track >= h) {
            const long at = first.right + (((track - h) * 19660L) >> 16);
            thumb = KelRect(at, whole.top, at + h, whole.bottom);
            hasThumb = true;
        }
    }
    // The buttons are drawn before the triangles because drawButton shrinks first and second to
    // their inner faces, and the triangles are fitted to those.
    drawButton(dc, first);
    drawButton(dc, second);
    if (hasThumb)
        drawButton(dc, thumb);
    dc.setFilledColor(KelColor(0, 0, 0));
    // drawButton leaves the line colour grey, so black is set again for the triangles.
    dc.setLineColor(KelColor(0, 0, 0));
    dc.drawPropTriangle(first, isVertical() ? KelDC::kelApexUp : KelDC::kelApexLeft, 33);
    dc.drawPropTriangle(second, isVertical() ? KelDC::kelApexDown : KelDC::kelApexRight, 33);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelScrollView, KelNumericRangeView, KEL_VIEWS)
