// The progress bar, slider and spin control views: their windows built from
// their properties, the range model pushed into the native controls, the
// controls' scroll notifications turned back into steps and positions, the
// edge and size settings, and their pictures in a metafile.
#include <control.hpp>

#include "glue/viewsatomlist.hpp"

#include <containe.hpp>
#include <sizeprop.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace {

// These atoms are keys and names of the stored form: a changed spelling means that tables saved
// earlier no longer match. The last three serve both as the interactor name set in a constructor
// and as the name getPrettyName answers.
const KelAtom kOldLayoutStyle("LayoutStyle");
const KelAtom kWrap("Wrap");
const KelAtom kPointStyle("Point Style");
const KelAtom kUseAutoTicks("Use Auto Ticks");
const KelAtom kShowTicks("Show Ticks");
const KelAtom kShowSelectRange("Show Select Range");
const KelAtom kHideThumb("Hide Thumb");
const KelAtom kPointStyleName("KelSliderTicPosStyle");
const KelAtom kProgressName("ProgressBar");
const KelAtom kSliderName("Slider");
const KelAtom kSpinName("Spin Control");

constexpr long kSliderKindCode = 39;
// The most a slider's channel and thumb take across the slider.
constexpr long kSliderThickness = 22;

const KelColor kLightGrey(192, 192, 192);
const KelColor kDarkGrey(128, 128, 128);
const KelColor kWhite(255, 255, 255);
const KelColor kBlack(0, 0, 0);

// An enumerated value's number, or a plain number as it is.
long numberOf(const KelData& value, long fallback)
{
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return value.isDataValid() ? static_cast<long>(value) : fallback;
}

KelData enumValue(const KelAtom& name, long value)
{
    return KelData(KelEnum(name, value));
}

// ---- what the three controls share; C is the control class

template <class C>
void copyControlSettings(C& to, const C& from)
{
    to.fClientEdge = from.fClientEdge;
    to.fWindowEdge = from.fWindowEdge;
    to.fWidthGeometry = from.fWidthGeometry;
    to.fHeightGeometry = from.fHeightGeometry;
}

// The constructors call this, and createCommon calls it again ahead of each window build, so the
// flags hold at that point whatever happened to them in between.
template <class C>
void nativeControlFlags(C& control)
{
    control.isSystemControl(true);
    control.isOwnWindow(true);
}

// The size keys of the stored form, in the order they are written.
struct SizeKey {
    const KelAtom* key;
    bool width;
    long KelGeometry::* field;
};

// Holds the addresses of the atoms and not copies, so filling this table does not depend on those
// atoms having been constructed yet. The loops in listCommon and readCommon both walk it, which
// keeps writing and reading in step.
const SizeKey kSizeKeys[] = {
    { &kelAtomMinWidth, true, &KelGeometry::fMinimum },   { &kelAtomDesiredWidth, true, &KelGeometry::fDesired },
    { &kelAtomMaxWidth, true, &KelGeometry::fMaximum },   { &kelAtomMinHeight, false, &KelGeometry::fMinimum },
    { &kelAtomDesiredHeight, false, &KelGeometry::fDesired }, { &kelAtomMaxHeight, false, &KelGeometry::fMaximum },
};

// The edges and the sizes after the view's and the bridge's keys; the sheet
// exchanges the sizes through a size property object over the geometries.
template <class C>
void listCommon(C& control, KelTable& table, bool sheet, const KelGeometry& widthDefaults)
{
    table.setOrDefault(kelAtomClientEdge, KelData(control.fClientEdge), KelData(false), sheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(control.fWindowEdge), KelData(false), sheet);
    if (sheet) {
        KelGeometry& w = control.fWidthGeometry;
        KelGeometry& h = control.fHeightGeometry;
        // The size object gets the addresses of the control's own geometry members, so edits made
        // through it land directly in the control. Those addresses are good only as long as the
        // control lives.
        control.listSizeProperty(table, new KelSizePropertyObject(false, &control, &w.fMinimum, &w.fDesired,
                                                                  &w.fMaximum, &h.fMinimum, &h.fDesired,
                                                                  &h.fMaximum));
        return;
    }
    // The height defaults are repeated in readCommon and the width defaults are passed in by each
    // class. Writer and reader must agree on both, or a table without a size key would read back
    // as another size than the one it stood for.
    const KelGeometry heightDefaults(30, 30, 30);
    for (const SizeKey& k : kSizeKeys) {
        const KelGeometry& geometry = k.width ? control.fWidthGeometry : control.fHeightGeometry;
        const KelGeometry& defaults = k.width ? widthDefaults : heightDefaults;
        table.setOrDefault(*k.key, KelData(geometry.*k.field), KelData(defaults.*k.field), false);
    }
}

// The counterpart of listCommon. A key that is missing resets its setting to the default and does
// not keep the control's present value, so reading a sparse table still gives a fully defined
// state.
template <class C>
void readCommon(C& control, KelTable& table, bool sheet, const KelGeometry& widthDefaults)
{
    control.fClientEdge = static_cast<bool>(
        KelView::propertyNameChanged(kelAtomShowClientBevel, kelAtomClientEdge, table, KelData(false)));
    control.fWindowEdge = static_cast<bool>(
        KelView::propertyNameChanged(kelAtomShowWindowBevel, kelAtomWindowEdge, table, KelData(false)));
    if (sheet) {
        // In the sheet form the sizes come as one size property, not as single keys, so the loop
        // below must not run: it would find no keys and put the defaults over the sizes just read.
        control.readSizeProperty(table);
        return;
    }
    const KelGeometry heightDefaults(30, 30, 30);
    for (const SizeKey& k : kSizeKeys) {
        KelGeometry& geometry = k.width ? control.fWidthGeometry : control.fHeightGeometry;
        const KelGeometry& defaults = k.width ? widthDefaults : heightDefaults;
        geometry.*k.field = static_cast<long>(table.getOrDefault(*k.key, KelData(defaults.*k.field)));
    }
}

// "Orientation" stands for both layout keys when present.
long readOrientation(KelTable& table, long fallback)
{
    const KelData stored = table.entryExists(kelAtomOrientation)
                               ? table.get(kelAtomOrientation)
                               : KelView::propertyNameChanged(kOldLayoutStyle, kelAtomLayoutStyle, table,
                                                              enumValue(kelAtomKelOrientation, fallback));
    return numberOf(stored, fallback);
}

// Adds the room the edges take to the view's own border. With a border of 1 and both edges on, an
// extra of 2 gives 1 + 2 + 2 = 5 and the spin control's extra of 3 gives 6. Without the Win95
// interface the edges add nothing.
template <class C>
long borderOf(C& control, long windowEdgeExtra)
{
    // The qualified call is needed: the controls override getBorderThickness by calling this
    // function, so a plain virtual call would recurse without end.
    long thickness = control.KelView::getBorderThickness();
    if (!kelIsWin95Interface())
        return thickness;
    if (control.fClientEdge)
        thickness += 2;
    if (control.fWindowEdge)
        thickness += windowEdgeExtra;
    return thickness;
}

// On an axis the view may stretch along, the geometry's sizes; otherwise
// the desired one for all three.
long sizeOf(bool stretches, const KelGeometry& geometry, long KelGeometry::* field)
{
    return stretches ? geometry.*field : geometry.fDesired;
}

constexpr DWORD kWindowEdgeBits = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

// True only when there is a window, a parent, and the parent's window object is a different one.
// The cast matters: the control has several bases, so its address has to be adjusted to its CWnd
// part before the two pointers can be compared.
template <class C>
bool ownsWindow(const C& control)
{
    KelContainer* parent = control.getParentContainer();
    return control.GetSafeHwnd() && parent && parent->getCWnd() != static_cast<const CWnd*>(&control);
}

// Steps 1 to 6 of building a control's window: flags, style, extended
// style, the window itself at the bounds inside the border.
template <class C>
bool createCommon(C& control, const char* windowClass, DWORD classBits)
{
    nativeControlFlags(control);
    KelContainer* parent = control.getParentContainer();
    // A window made before goes, unless it is the parent's own.
    if (control.GetSafeHwnd() && !(parent && parent->getCWnd() == static_cast<CWnd*>(&control)))
        control.DestroyWindow();
    DWORD style = WS_CHILD | classBits;
    if (control.borderIsShowing())
        style |= WS_BORDER;
    // The window starts visible only if both the view and its parent are showing. Without a parent
    // it is created hidden.
    if (control.viewIsShowing() && parent && parent->viewIsShowing())
        style |= WS_VISIBLE;
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (control.fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (control.fWindowEdge)
            exStyle |= kWindowEdgeBits;
    }
    // The view must know its window object, and the creating scope must be open, before CreateEx,
    // since the new window receives its first messages inside that call.
    control.setCWnd(&control);
    KelView::CreateScope creating(&control);
    const long b = control.getBorderThickness();
    const KelRect& bounds = control.getBounds();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    const bool made = control.CreateEx(exStyle, windowClass, "", style, static_cast<int>(bounds.left + b),
                                       static_cast<int>(bounds.top + b), static_cast<int>(bounds.width() - b),
                                       static_cast<int>(bounds.height() - b), parentWindow, nullptr,
                                       nullptr) != FALSE;
    if (!made)
        return false;
    HWND window = control.GetSafeHwnd();
    kelSetWindowExStyle(window, control.fClientEdge, WS_EX_CLIENTEDGE);
    kelSetWindowExStyle(window, control.fWindowEdge, static_cast<long>(kWindowEdgeBits));
    return true;
}

// The model's range and value reach a window just made: the control does
// not show its defaults until the next change.
template <class C>
void pushModel(C& control)
{
    control.setRange(control.fMinRange, control.fMaxRange);
    const unsigned short value = control.fCurValue;
    // A reversed control shows the mirror image of its value within the range. With a range of 10
    // to 50, the value 20 is shown at 50 + 10 - 20 = 40, and the ends change places.
    const unsigned short shown = control.fReverseScroll
                                     ? static_cast<unsigned short>(control.fMaxRange + control.fMinRange - value)
                                     : value;
    control.setPositionRedraw(shown, true);
}

// Steps 3 to 5 of reading the properties, once the keys are read.
template <class C>
void afterProperties(C& control, bool sheet)
{
    // Only a window the control has already: getCWnd answers the
    // parent's window for a control without one.
    if (control.GetSafeHwnd() && control.createWindow())
        pushModel(control);
    // Only for edits from the sheet, and only if the window is the control's own, so that the
    // parent's window does not get this control's edges.
    if (sheet && ownsWindow(control)) {
        HWND window = control.GetSafeHwnd();
        if (kelIsWin95Interface()) {
            kelSetWindowExStyle(window, control.fClientEdge, WS_EX_CLIENTEDGE);
            kelSetWindowExStyle(window, control.fWindowEdge, static_cast<long>(kWindowEdgeBits));
        }
        if constexpr (std::is_same_v<C, KelSliderCtrl>) {
            // A reversed slider shows its thumb at the far end in the designer.
            if (control.fReverseScroll) {
                // This changes only what the native control shows. The model's fMinRange,
                // fMaxRange and fCurValue stay as they were, and the next pushModel puts them back
                // on display.
                control.setRange(0, 100);
                control.setPositionRedraw(100, true);
            }
        }
        // The edges are part of the frame, so the parent is redrawn with its children and their
        // frames at once, and the old edge does not remain on the screen.
        if (HWND parent = GetParent(window))
            RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
    // Asked for last, and with or without a window, since the edges and sizes just read change the
    // room the control needs.
    control.requestNewBounds(&control, false);
}

template <class C>
void mapCommon(C& control, KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // Qualified, because the controls override mapParent by calling this function. The base must
    // run first: createCommon reads the parent container for the window's parent and its
    // visibility.
    control.KelView::mapParent(parent, tabList, environment);
    if (control.createWindow())
        pushModel(control);
}

// A parent change may turn a relative orientation: the window follows.
template <class C>
void parentChangedCommon(C& control)
{
    control.KelView::parentChanged();
    // The stored fOrientation is worked out again against the new parent. The window is rebuilt
    // only if calcOrientation reports true and a window exists, as the direction is a style bit
    // given at creation.
    if (control.calcOrientation(static_cast<KelOrientation>(static_cast<short>(control.fOrientation))) &&
        control.GetSafeHwnd()) {
        if (control.createWindow())
            pushModel(control);
        control.requestNewBounds(&control, false);
    }
}

// Offers a message to the view system first. If handled comes back false, the caller must pass the
// message on to its native base class; the returned result counts only if handled is true.
template <class C>
LRESULT windowProcCommon(C& control, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    // A control being destroyed is held by nobody and takes no message as
    // a view.
    if (control.getRefCount() == 0)
        return 0;
    LRESULT result = 0;
    // Keeps the control alive until the message is done, even if a handler removes it from its
    // container.
    KelRef<KelView> view(&control);
    handled = KelView::kelSystemWinProc(result, control.GetSafeHwnd(), message, wParam, lParam, view);
    return result;
}

// ---- the pictures

void sunkenEdge(KelDC& dc, const KelRect& r)
{
    dc.setLineColor(kDarkGrey);
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.right - 1, r.top));
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.left, r.bottom - 1));
    dc.setLineColor(kWhite);
    dc.drawLine(KelPoint(r.left, r.bottom - 1), KelPoint(r.right - 1, r.bottom - 1));
    dc.drawLine(KelPoint(r.right - 1, r.top), KelPoint(r.right - 1, r.bottom - 1));
}

} // namespace

// ==== the progress bar =============================================================================

IMPLEMENT_DYNAMIC(KelProgressCtrl, CProgressCtrl)

KelProgressCtrl::KelProgressCtrl()
{
    setInteractorName(kProgressName);
    setEditorView(true);
    nativeControlFlags(*this);
}

// The native base is default-constructed and not copied, so the copy starts without a window and
// two objects do not share one handle. The copy gets its own window when it is mapped.
KelProgressCtrl::KelProgressCtrl(const KelProgressCtrl& other)
    : KelNumericRangeView(other), KelBridge(other), CProgressCtrl()
{
    copyControlSettings(*this, other);
}

KelProgressCtrl& KelProgressCtrl::operator=(const KelProgressCtrl& other)
{
    if (&other == this)
        return *this;
    // Declared before the copying starts and alive until the return, so it spans the changes of
    // both bases and of the control's own settings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelNumericRangeView::operator=(other);
    KelBridge::operator=(other);
    copyControlSettings(*this, other);
    return *this;
}

KelProgressCtrl::~KelProgressCtrl()
{
    // Done here, while the object is still a whole progress bar; once the base destructors run,
    // virtual calls no longer reach this class.
    disconnect(true, true);
}

KelString KelProgressCtrl::getPrettyName()
{
    return KelString(kProgressName);
}

KelTable& KelProgressCtrl::getProperties(bool sheet)
{
    // The base hands out the table by reference, and the bridge, the shared settings and the
    // caller all go on with that same table.
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    listCommon(*this, table, sheet, KelGeometry(30, 2000, 30));
    return table;
}

void KelProgressCtrl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // The order matters: the view's and the bridge's keys are read first, then the shared
    // settings, and afterProperties comes last because it builds the window from all of them.
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    readCommon(*this, instance, sheet, KelGeometry(30, 2000, 30));
    afterProperties(*this, sheet);
}

long KelProgressCtrl::getBorderThickness()
{
    return borderOf(*this, 2);
}

long KelProgressCtrl::minDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMinimum); }
long KelProgressCtrl::maxDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMaximum); }
long KelProgressCtrl::desiredDrawableWidth() { return fWidthGeometry.fDesired; }
long KelProgressCtrl::minDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMinimum); }
long KelProgressCtrl::maxDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMaximum); }
long KelProgressCtrl::desiredDrawableHeight() { return fHeightGeometry.fDesired; }

void KelProgressCtrl::computeDesired()
{
    adjustDimension(getWidth(), fWidthGeometry);
    adjustDimension(getHeight(), fHeightGeometry);
}

void KelProgressCtrl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    mapCommon(*this, parent, tabList, environment);
}

bool KelProgressCtrl::createWindow()
{
    return createCommon(*this, PROGRESS_CLASS, 0);
}

// Without a window nothing is sent and the answer is still 1. Nothing is lost, since pushModel
// sends the range from the model once a window exists.
long KelProgressCtrl::setRange(int minPosition, int maxPosition)
{
    if (GetSafeHwnd())
        SetRange(static_cast<short>(minPosition), static_cast<short>(maxPosition));
    return 1;
}

long KelProgressCtrl::setRangeRedraw(int minPosition, int maxPosition)
{
    return setRange(minPosition, maxPosition);
}

int KelProgressCtrl::setPositionRedraw(int position, bool)
{
    if (GetSafeHwnd())
        SetPos(position);
    return 1;
}

LRESULT KelProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    const LRESULT result = windowProcCommon(*this, message, wParam, lParam, handled);
    return handled ? result : CProgressCtrl::WindowProc(message, wParam, lParam);
}

void KelProgressCtrl::draw(KelRect area)
{
    // On the screen the native control paints itself; only a metafile needs this picture. It shows
    // an empty bar, without any progress.
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    dc.setLineThickness(1);
    const KelRect whole(0, 0, drawableWidth(), drawableHeight());
    dc.setFilledColor(kLightGrey);
    dc.fillRect(whole);
    sunkenEdge(dc, whole);
}

// ==== the slider ===================================================================================

IMPLEMENT_DYNAMIC(KelSliderCtrl, CSliderCtrl)

KelSliderCtrl::KelSliderCtrl()
{
    setInteractorName(kSliderName);
    setEditorView(true);
    nativeControlFlags(*this);
    fViewClassCode = kSliderKindCode;
    fOrientation = static_cast<short>(kelHorizontal);
    // Sets the working direction to match fOrientation, so isVertical can be asked before any
    // properties are read.
    calcOrientation(kelHorizontal);
}

KelSliderCtrl::KelSliderCtrl(const KelSliderCtrl& other) : KelNumericRangeView(other), KelBridge(other), CSliderCtrl()
{
    copyControlSettings(*this, other);
    fPointStyle = other.fPointStyle;
    fShowSelectRange = other.fShowSelectRange;
    fHideThumb = other.fHideThumb;
    fShowTicks = other.fShowTicks;
    fUseAutoTicks = other.fUseAutoTicks;
}

KelSliderCtrl& KelSliderCtrl::operator=(const KelSliderCtrl& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelNumericRangeView::operator=(other);
    KelBridge::operator=(other);
    copyControlSettings(*this, other);
    fPointStyle = other.fPointStyle;
    fShowSelectRange = other.fShowSelectRange;
    fHideThumb = other.fHideThumb;
    fShowTicks = other.fShowTicks;
    fUseAutoTicks = other.fUseAutoTicks;
    return *this;
}

KelSliderCtrl::~KelSliderCtrl()
{
    disconnect(true, true);
}

KelString KelSliderCtrl::getPrettyName()
{
    return KelString(kSliderName);
}

KelTable& KelSliderCtrl::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    listCommon(*this, table, sheet, KelGeometry(30, 2000, 30));
    // The own keys follow the shared ones. Each default here must equal the one setProperties uses
    // for the same key, so that an absent key reads back as the value it stood for.
    table.setOrDefault(kelAtomLayoutStyle, enumValue(kelAtomKelOrientation, fOrientation),
                       enumValue(kelAtomKelOrientation, kelHorizontal), sheet);
    table.setOrDefault(kelAtomStepSize, KelData(static_cast<double>(fStepSize)), KelData(1.0), sheet);
    table.setOrDefault(kelAtomPageSize, KelData(static_cast<double>(fPageSize)), KelData(10.0), sheet);
    table.setOrDefault(kelAtomTrackThumb, KelData(fTrackThumb), KelData(true), sheet);
    table.setOrDefault(kelAtomReverseScroll, KelData(static_cast<bool>(fReverseScroll)), KelData(false), sheet);
    table.setOrDefault(kPointStyle, enumValue(kPointStyleName, fPointStyle), enumValue(kPointStyleName, 0), sheet);
    table.setOrDefault(kUseAutoTicks, KelData(fUseAutoTicks), KelData(false), sheet);
    table.setOrDefault(kShowTicks, KelData(fShowTicks), KelData(false), sheet);
    table.setOrDefault(kShowSelectRange, KelData(fShowSelectRange), KelData(false), sheet);
    table.setOrDefault(kHideThumb, KelData(fHideThumb), KelData(false), sheet);
    return table;
}

void KelSliderCtrl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    readCommon(*this, instance, sheet, KelGeometry(30, 2000, 30));
    long orientation = readOrientation(instance, kelHorizontal);
    // A slider follows no parent: the relative orientations stand horizontal.
    if (orientation == kelSameAsParent || orientation == kelOppositeToParent)
        orientation = kelHorizontal;
    fOrientation = static_cast<short>(orientation);
    fStepSize = kelFloatEntry(instance, kelAtomStepSize, 1.0f);
    fPageSize = kelFloatEntry(instance, kelAtomPageSize, 10.0f);
    fTrackThumb = kelBoolEntry(instance, kelAtomTrackThumb, true);
    fReverseScroll = kelBoolEntry(instance, kelAtomReverseScroll, false);
    // The style may be stored as an enumeration value or as a plain number. A number outside the
    // tick position values falls back to 0, so windowStyleBits does not meet an unknown style.
    const long point = numberOf(instance.getOrDefault(kPointStyle, KelData(0L)), 0);
    fPointStyle = static_cast<short>(point >= kelTicsBottomRight && point <= kelTicsBoth ? point : 0);
    fUseAutoTicks = kelBoolEntry(instance, kUseAutoTicks, false);
    fShowTicks = kelBoolEntry(instance, kShowTicks, false);
    fShowSelectRange = kelBoolEntry(instance, kShowSelectRange, false);
    fHideThumb = kelBoolEntry(instance, kHideThumb, false);
    // Must come before afterProperties, because the window is rebuilt there and windowStyleBits
    // takes the direction from isVertical.
    calcOrientation(static_cast<KelOrientation>(orientation));
    afterProperties(*this, sheet);
}

long KelSliderCtrl::getBorderThickness()
{
    return borderOf(*this, 2);
}

long KelSliderCtrl::minDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMinimum); }
long KelSliderCtrl::maxDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMaximum); }
long KelSliderCtrl::desiredDrawableWidth() { return fWidthGeometry.fDesired; }
long KelSliderCtrl::minDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMinimum); }
long KelSliderCtrl::maxDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMaximum); }
long KelSliderCtrl::desiredDrawableHeight() { return fHeightGeometry.fDesired; }

void KelSliderCtrl::computeDesired()
{
    adjustDimension(getWidth(), fWidthGeometry);
    adjustDimension(getHeight(), fHeightGeometry);
}

void KelSliderCtrl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    mapCommon(*this, parent, tabList, environment);
}

void KelSliderCtrl::parentChanged()
{
    parentChangedCommon(*this);
}

// Turns the settings into trackbar styles, which are fixed when the window is made; a changed
// setting shows only after createWindow runs again. Bottom or right ticks add no bit, as that is
// the trackbar's default, and TBS_TOP has the same value as TBS_LEFT, so it serves vertical
// sliders too. Without fShowTicks the ticks stay off even if automatic ticks are set.
DWORD KelSliderCtrl::windowStyleBits() const
{
    DWORD bits = 0;
    if (isVertical())
        bits |= TBS_VERT;
    if (fPointStyle == kelTicsTopLeft)
        bits |= TBS_TOP;
    else if (fPointStyle == kelTicsBoth)
        bits |= TBS_BOTH;
    if (fUseAutoTicks)
        bits |= TBS_AUTOTICKS;
    if (fShowSelectRange)
        bits |= TBS_ENABLESELRANGE;
    if (fHideThumb)
        bits |= TBS_NOTHUMB;
    if (!fShowTicks)
        bits |= TBS_NOTICKS;
    return bits;
}

bool KelSliderCtrl::createWindow()
{
    if (!createCommon(*this, TRACKBAR_CLASS, windowStyleBits()))
        return false;
    // Sent after each creation, since a new trackbar has its own defaults. The native control
    // takes whole numbers, so a step size of 2.5 becomes 2 there while the model keeps 2.5.
    SetPageSize(static_cast<int>(static_cast<float>(fPageSize)));
    SetLineSize(static_cast<int>(static_cast<float>(fStepSize)));
    return true;
}

long KelSliderCtrl::setRange(int minPosition, int maxPosition)
{
    // The TRUE already redraws the trackbar, which is why setRangeRedraw has nothing to add.
    if (GetSafeHwnd())
        SetRange(minPosition, maxPosition, TRUE);
    return 1;
}

long KelSliderCtrl::setRangeRedraw(int minPosition, int maxPosition)
{
    return setRange(minPosition, maxPosition);
}

int KelSliderCtrl::setPositionRedraw(int position, bool)
{
    if (GetSafeHwnd())
        ::SendMessage(GetSafeHwnd(), TBM_SETPOS, TRUE, position);
    return 1;
}

// Without a window both arguments are left untouched, so callers should give them values
// beforehand.
void KelSliderCtrl::getRange(int& min, int& max)
{
    if (GetSafeHwnd())
        CSliderCtrl::GetRange(min, max);
}

int KelSliderCtrl::getThumbPosition()
{
    return GetSafeHwnd() ? GetPos() : 0;
}

// The same mirror as in pushModel: with a range of 0 to 100 the value 30 gives 70. The value is
// cut to a whole number before it is mirrored, so 30.9 gives 70 as well.
int KelSliderCtrl::getCurrentReversePos(double value)
{
    // A reversed step starts where the control stood before its own move,
    // the mirror of the value: the control's position less the value
    // would start it from a place unrelated to either.
    const int mirror = static_cast<int>(fMaxRange) + static_cast<int>(fMinRange) - static_cast<int>(value);
    return mirror;
}

// With flag false the message is only watched: a button press takes the focus, and the answer
// false lets the trackbar still handle the press and start its drag. With flag true the message is
// treated as a scroll notification.
bool KelSliderCtrl::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    if (!flag) {
        if (message == WM_LBUTTONDOWN)
            KelView::setFocus();
        return false;
    }
    return handleScrollNotification(result, window, message, wParam, lParam);
}

LRESULT KelSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    const LRESULT result = windowProcCommon(*this, message, wParam, lParam, handled);
    return handled ? result : CSliderCtrl::WindowProc(message, wParam, lParam);
}

void KelSliderCtrl::draw(KelRect area)
{
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    dc.setLineThickness(1);
    const long w = drawableWidth();
    const long h = drawableHeight();
    dc.setFilledColor(kLightGrey);
    dc.fillRect(KelRect(0, 0, w, h));
    const bool vertical = isVertical();
    const long length = vertical ? h : w;
    // Across its length the slider fills the view only up to the thickness limit and is centred
    // beyond it. A horizontal slider 100 wide and 30 high gives across = 22, start = 4 and middle
    // = 15.
    const long across = std::min(vertical ? w : h, kSliderThickness);
    const long start = ((vertical ? w : h) - across) / 2;
    const long middle = start + across / 2;
    // The channel: black, dark grey and white lines along the length.
    const KelColor channel[] = { kBlack, kDarkGrey, kWhite };
    for (int i = 0; i < 3; ++i) {
        dc.setLineColor(channel[i]);
        // The three lines lie side by side around the middle: with middle = 15 they run at 14, 15
        // and 16.
        const long at = middle - 1 + i;
        if (vertical)
            dc.drawLine(KelPoint(at, 2), KelPoint(at, length - 2));
        else
            dc.drawLine(KelPoint(2, at), KelPoint(length - 2, at));
    }
    // The thumb, half as wide as the thickness, at 30 % of the length.
    const long thumb = std::max(across / 2, 2L);
    // Fixed-point arithmetic with 16 fraction bits; the product is formed before the shift. For a
    // length of 100 and a thumb of 11 it is 89 * 19660 >> 16 = 26. The thumb is taken off the
    // length first, so it stays within the slider.
    const long at = (length - thumb) * ((30L << 16) / 100) >> 16;
    const KelRect r = vertical ? KelRect(start, at, start + across, at + thumb)
                               : KelRect(at, start, at + thumb, start + across);
    dc.setFilledColor(kLightGrey);
    dc.fillRect(r);
    dc.setLineColor(kWhite);
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.right - 1, r.top));
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.left, r.bottom - 1));
    dc.setLineColor(kBlack);
    dc.drawLine(KelPoint(r.left, r.bottom - 1), KelPoint(r.right - 1, r.bottom - 1));
    dc.drawLine(KelPoint(r.right - 1, r.top), KelPoint(r.right - 1, r.bottom));
    // Drawn one pixel inside the black lines, which gives the thumb's shaded side its second tone.
    dc.setLineColor(kDarkGrey);
    dc.drawLine(KelPoint(r.left + 1, r.bottom - 2), KelPoint(r.right - 2, r.bottom - 2));
    dc.drawLine(KelPoint(r.right - 2, r.top + 1), KelPoint(r.right - 2, r.bottom - 1));
}

// ==== the spin control =============================================================================

IMPLEMENT_DYNAMIC(KelSpinButtonCtrl, CSpinButtonCtrl)

KelSpinButtonCtrl::KelSpinButtonCtrl()
{
    setInteractorName(kSpinName);
    setEditorView(true);
    nativeControlFlags(*this);
    fOrientation = static_cast<short>(kelVertical);
    calcOrientation(kelVertical);
}

KelSpinButtonCtrl::KelSpinButtonCtrl(const KelSpinButtonCtrl& other)
    : KelNumericRangeView(other), KelBridge(other), CSpinButtonCtrl()
{
    copyControlSettings(*this, other);
    fWrap = other.fWrap;
    fEnumerationData = other.fEnumerationData;
}

KelSpinButtonCtrl& KelSpinButtonCtrl::operator=(const KelSpinButtonCtrl& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelNumericRangeView::operator=(other);
    KelBridge::operator=(other);
    copyControlSettings(*this, other);
    fWrap = other.fWrap;
    fEnumerationData = other.fEnumerationData;
    return *this;
}

KelSpinButtonCtrl::~KelSpinButtonCtrl()
{
    disconnect(true, true);
}

KelString KelSpinButtonCtrl::getPrettyName()
{
    return KelString(kSpinName);
}

// The highest index of the data type's enumeration: four values give 3. A data type without an
// enumeration gives 0.
int KelSpinButtonCtrl::enumerationMax() const
{
    KelMetaObject* enumeration = KelEnumeration::getEnumerationMO(getDataType());
    if (!enumeration)
        return 0;
    // Without values the count less one would wrap to 65535 in the range
    // view's 16-bit range.
    return static_cast<int>(std::max(enumeration->getLocalFieldCount() - 1, 0L));
}

KelTable& KelSpinButtonCtrl::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    listCommon(*this, table, sheet, KelGeometry(30, 30, 30));
    table.setOrDefault(kelAtomLayoutStyle, enumValue(kelAtomKelOrientation, fOrientation),
                       enumValue(kelAtomKelOrientation, kelVertical), sheet);
    table.setOrDefault(kWrap, KelData(fWrap), KelData(false), sheet);
    table.setOrDefault(kelAtomStepSize, KelData(static_cast<double>(fStepSize)), KelData(1.0), sheet);
    return table;
}

void KelSpinButtonCtrl::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    // Worked out again at each reading, so a control whose data type is no longer an enumeration
    // goes back to its ordinary range.
    fEnumerationData = KelEnumeration::getEnumerationMO(getDataType()) != nullptr;
    if (fEnumerationData) {
        // The model's range is set along with the native one, because pushModel mirrors a reversed
        // value by these two fields.
        fMaxRange = static_cast<unsigned short>(enumerationMax());
        fMinRange = 0;
    }
    readCommon(*this, instance, sheet, KelGeometry(30, 30, 30));
    long orientation = readOrientation(instance, kelVertical);
    // As with the slider, the relative orientations are not kept, but here they fall back to
    // vertical, this control's default.
    if (orientation == kelSameAsParent || orientation == kelOppositeToParent)
        orientation = kelVertical;
    fOrientation = static_cast<short>(orientation);
    fWrap = kelBoolEntry(instance, kWrap, false);
    fStepSize = kelFloatEntry(instance, kelAtomStepSize, 1.0f);
    calcOrientation(static_cast<KelOrientation>(orientation));
    afterProperties(*this, sheet);
}

long KelSpinButtonCtrl::getBorderThickness()
{
    return borderOf(*this, 3);
}

void KelSpinButtonCtrl::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    KelView::setBounds(bounds, move, resize, noInvalidate);
}

long KelSpinButtonCtrl::minDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMinimum); }
long KelSpinButtonCtrl::maxDrawableWidth() { return sizeOf(resizeHorizontal(), fWidthGeometry, &KelGeometry::fMaximum); }
long KelSpinButtonCtrl::desiredDrawableWidth() { return fWidthGeometry.fDesired; }
long KelSpinButtonCtrl::minDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMinimum); }
long KelSpinButtonCtrl::maxDrawableHeight() { return sizeOf(resizeVertical(), fHeightGeometry, &KelGeometry::fMaximum); }
long KelSpinButtonCtrl::desiredDrawableHeight() { return fHeightGeometry.fDesired; }

void KelSpinButtonCtrl::computeDesired()
{
    adjustDimension(getWidth(), fWidthGeometry);
    adjustDimension(getHeight(), fHeightGeometry);
}

void KelSpinButtonCtrl::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    mapCommon(*this, parent, tabList, environment);
}

void KelSpinButtonCtrl::parentChanged()
{
    parentChangedCommon(*this);
}

bool KelSpinButtonCtrl::createWindow()
{
    DWORD bits = 0;
    if (!isVertical())
        bits |= UDS_HORZ;
    if (fWrap)
        bits |= UDS_WRAP;
    if (!createCommon(*this, UPDOWN_CLASS, bits))
        return false;
    // The class style is shared by every up-down window of the process.
    if (!viewIsRearranging())
        kelSetClassStyle(GetSafeHwnd(), false, CS_DBLCLKS);
    return true;
}

long KelSpinButtonCtrl::setRange(int minPosition, int maxPosition)
{
    // For an enumeration the caller's range is ignored: with four values even a request for 0 to 9
    // sets 0 to 3, so the arrows cannot leave the list of values.
    if (fEnumerationData) {
        minPosition = 0;
        maxPosition = enumerationMax();
    }
    if (GetSafeHwnd())
        ::SendMessage(GetSafeHwnd(), UDM_SETRANGE, 0, MAKELONG(static_cast<short>(maxPosition),
                                                             static_cast<short>(minPosition)));
    return 1;
}

// Unlike the slider, this needs a redraw of its own: InvalidateRect only marks the window, and
// UpdateWindow paints it before the call returns.
long KelSpinButtonCtrl::setRangeRedraw(int minPosition, int maxPosition)
{
    const long answer = setRange(minPosition, maxPosition);
    if (HWND window = GetSafeHwnd()) {
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    }
    return answer;
}

int KelSpinButtonCtrl::setPositionRedraw(int position, bool)
{
    if (HWND window = GetSafeHwnd()) {
        ::SendMessage(window, UDM_SETPOS, 0, MAKELONG(static_cast<short>(position), 0));
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    }
    return 1;
}

void KelSpinButtonCtrl::getRange(int& min, int& max)
{
    if (GetSafeHwnd())
        CSpinButtonCtrl::GetRange(min, max);
}

bool KelSpinButtonCtrl::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    bool flag)
{
    if (!flag) {
        if (message == WM_LBUTTONDOWN)
            KelView::setFocus();
        return false;
    }
    // Only the released position acts: the control has moved by then.
    if (LOWORD(wParam) != SB_THUMBPOSITION)
        return false;
    const int position = static_cast<short>(HIWORD(wParam));
    const int current = static_cast<unsigned short>(fCurValue);
    const int distance = std::abs(position - current);
    NotificationScope notifying(*this);
    if (distance != 0) {
        // One step as long as the control's move, in the model's step size.
        const float step = fStepSize;
        // With a step size of 2, a current value of 5 and a native position of 8, the distance is
        // 3 and the step becomes 6. One long step replaces three short ones, and the size is put
        // back right after it.
        fStepSize = step * static_cast<float>(distance);
        // The native position and the model run against each other here: a higher position calls
        // stepDown, a lower one stepUp. Swapping the two would turn the arrows round.
        if (position > current)
            stepDown();
        else
            stepUp();
        fStepSize = step;
    }
    // Also reached when the distance is 0, so the notification counts as handled even if nothing
    // moved.
    result = 0;
    return true;
}

LRESULT KelSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Rearranging picks views with double clicks: the shared class takes
    // them again while this one is rearranged.
    if (viewIsRearranging() && GetSafeHwnd() && !(GetClassLong(GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS))
        kelSetClassStyle(GetSafeHwnd(), true, CS_DBLCLKS);
    bool handled = false;
    const LRESULT result = windowProcCommon(*this, message, wParam, lParam, handled);
    return handled ? result : CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}

// Draws a raised button: black at the outer right and bottom, then one pixel further in white at
// the top and left and dark grey at the right and bottom. A rectangle of 0, 0, 30, 15 has its
// black lines at 29 and 14, and the inner ones run between 1, 1 and 28, 13.
void KelSpinButtonCtrl::drawButton(KelDC& dc, const KelRect& rect)
{
    KelRect r = rect;
    r.right -= 1;
    r.bottom -= 1;
    dc.setLineColor(kBlack);
    dc.drawLine(KelPoint(r.left, r.bottom), KelPoint(r.right, r.bottom));
    dc.drawLine(KelPoint(r.right, r.top), KelPoint(r.right, r.bottom));
    // A negative amount shrinks the rectangle by one pixel on each side.
    r.inflate(KelPoint(-1, -1));
    dc.setLineColor(kWhite);
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.right, r.top));
    dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.left, r.bottom));
    dc.setLineColor(kDarkGrey);
    dc.drawLine(KelPoint(r.left, r.bottom), KelPoint(r.right, r.bottom));
    dc.drawLine(KelPoint(r.right, r.top), KelPoint(r.right, r.bottom));
}

void KelSpinButtonCtrl::draw(KelRect area)
{
    if (!metaFileDraw())
        return;
    KelDC dc(*this, area, true);
    dc.setLineThickness(1);
    const long w = drawableWidth();
    const long h = drawableHeight();
    dc.setFilledColor(kLightGrey);
    dc.fillRect(KelRect(0, 0, w, h));
    const bool vertical = isVertical();
    // Both halves use the same whole-number division, so they meet without a gap or an overlap. A
    // height of 31 gives the first button rows 0 to 15 and the second 15 to 31, which leaves the
    // odd pixel to the second.
    const KelRect first = vertical ? KelRect(0, 0, w, h / 2) : KelRect(0, 0, w / 2, h);
    const KelRect second = vertical ? KelRect(0, h / 2, w, h) : KelRect(w / 2, 0, w, h);
    drawButton(dc, first);
    drawButton(dc, second);
    dc.setFilledColor(kBlack);
    dc.setLineColor(kBlack);
    // The triangles are drawn after both buttons, because the pen and fill colours set for them
    // would otherwise be changed by drawButton.
    dc.drawPropTriangle(first, vertical ? KelDC::kelApexUp : KelDC::kelApexLeft, 33);
    dc.drawPropTriangle(second, vertical ? KelDC::kelApexDown : KelDC::kelApexRight, 33);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelProgressCtrl, KelNumericRangeView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelSliderCtrl, KelNumericRangeView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelSpinButtonCtrl, KelNumericRangeView, KEL_VIEWS)
