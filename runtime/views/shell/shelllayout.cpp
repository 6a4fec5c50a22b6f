// The shell's layout: its sizes from its main view plus the window frame,
// the docked bars and the status bar; the main view fitted into what is
// left; the mapping into the window the frame classes make; maximize,
// minimize and restore.
#include <shell.hpp>

#include "shell/shelllinks.hpp"

#include <kelsystem.hpp>

#include <platform/afx_geometry.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>

namespace {

// Gives a handle only while the window really exists. A CWnd whose handle is null or already
// destroyed gives null, so callers need one test.
HWND liveWindow(const KelView& view)
{
    CWnd* window = view.getCWnd();
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    return handle && IsWindow(handle) ? handle : nullptr;
}

// Keeps the low 16 bits and reads them as signed: 32767 stays as it is, 40000 becomes -25536.
long low16(long value)
{
    return static_cast<short>(value & 0xFFFF);
}

// The class library's border metrics under the Windows 4 look.
long borderX2()
{
    return kelIsWin95Interface() ? 2 : 1;
}

} // namespace

void KelShell::computeLayout(bool)
{
    recalcLayout();
}

// Measures the frame from the window itself and returns true only when the stored frame has
// changed, which callers take as the sign to size again.
bool KelShell::adjustBorderSizes()
{
    HWND window = liveWindow(*this);
    if (!window)
        return false;
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
    RECT rect {};
    GetWindowRect(window, &rect);
    // The gap between the window's left edge and its client area is one border. The height is the
    // gap at the top, title included, plus one border for the bottom. With a window at (100, 50)
    // and a client origin at (104, 73) the frame is 8 wide and 27 high.
    const long border = origin.x - rect.left;
    const long height = origin.y - rect.top + border;
    const long width = 2 * border;
    // A window that should have a title or buttons but measures no frame is not ready to be
    // measured, so the old values stay.
    if ((width == 0 || height == 0) && (fTitleBar || fMinimizeButton || fMaximizeButton || fSystemMenu))
        return false;
    if (height == fFrameHeight && width == fFrameWidth)
        return false;
    fFrameHeight = low16(height);
    fFrameWidth = low16(width);
    return true;
}

bool KelShell::hasDockedSpace()
{
    // Dockable toolbars do not count while the view is being rearranged, but a status bar does.
    return (fCanDockToolbars && !viewIsRearranging()) || fStatusBar;
}

// Rebuilds the shell's limits from those of the main view, plus the outline and the docked space.
// The results are client sizes; whoever needs window sizes adds the frame. Without a main view the
// old limits stay.
void KelShell::adjustDimensions()
{
    // The frame must be measured first, because the 16-bit cap below subtracts it.
    adjustBorderSizes();
    if (fBorderType == 2) {
        fMinTrackWidth = low16(GetSystemMetrics(SM_CXMINTRACK));
        fMinTrackHeight = low16(GetSystemMetrics(SM_CYMINTRACK));
    }
    KelView* main = childView(0);
    if (!main)
        return;
    KelPoint extra(getOutlineWidth(), getOutlineHeight());
    if (hasDockedSpace()) {
        KelPoint dock;
        getDockRectDimensions(dock);
        extra += dock;
    }
    // The order matters: the loop treats the first three values as widths and the rest as heights,
    // and the assignments at the end read them by the same positions.
    long values[6] = { main->minWidth() + extra.x,  main->maxWidth() + extra.x,  main->desiredWidth() + extra.x,
                       main->minHeight() + extra.y, main->maxHeight() + extra.y, main->desiredHeight() + extra.y };
    for (int i = 0; i < 6; ++i) {
        const bool width = i < 3;
        // The system keeps window sizes in 16 bits.
        if (kelIsWin95Interface())
            values[i] = std::min(values[i], 0x7FFF - (width ? fFrameWidth : fFrameHeight));
        // The tracking minimum is applied last, so it wins over the cap and raises even the
        // maximum. A main view of at least 50 with an extra of 10 gives 60, which becomes 112 if
        // that is the tracking minimum.
        values[i] = std::max(values[i], width ? fMinTrackWidth : fMinTrackHeight);
    }
    fWidthGeometry.fMinimum = values[0];
    fWidthGeometry.fMaximum = values[1];
    fWidthGeometry.fDesired = values[2];
    fHeightGeometry.fMinimum = values[3];
    fHeightGeometry.fMaximum = values[4];
    fHeightGeometry.fDesired = values[5];
}

namespace {

// The new size along one axis: the main view's own when it fits between
// its limits, else the shell's limit.
long fitted(long size, long desired, long minimum, long maximum, long shellMin, long shellMax, long extra)
{
    // With limits of 350 and 450, 400 desired and an extra of 20, a size of 420 gives 440. A size
    // of 500 is above the maximum and gives shellMax; a size of 300 is below the minimum and gives
    // shellMin.
    if (desired < size)
        return maximum < size ? shellMax : size + extra;
    return size < minimum ? shellMin : size + extra;
}

} // namespace

// Fits the shell round its main view. With a live window both are sized for real; during mapping,
// before there is a window, only the stored bounds take the desired sizes. With quiet set neither
// happens, but the container's bounds are still applied and the request still goes up to the
// parent.
void KelShell::requestNewBounds(KelView* view, bool quiet)
{
    if (fClosing)
        return;
    // A window that was not made through the shell's mapping keeps the
    // size it was given: the shell lays out as the one-shot it is.
    if (!fFramed) {
        KelContainer::requestNewBounds(view, quiet);
        return;
    }
    // A compressed shell does not size itself; it only passes the request on to its parent
    // container.
    if (geometryIsCompressed()) {
        if (KelContainer* parent = getParentContainer())
            parent->requestNewBounds(this, quiet);
        return;
    }
    KelView* main = childView(0);
    KelPoint extra;
    if (main) {
        extra = KelPoint(getOutlineWidth(), getOutlineHeight());
        adjustDimensions();
        if (hasDockedSpace()) {
            KelPoint dock;
            getDockRectDimensions(dock);
            extra += dock;
        }
        adjustBorderSizes();
    }
    const bool hasWindow = liveWindow(*this) != nullptr;
    if (!quiet && main && hasWindow) {
        KelPoint size(main->getWidth(), main->getHeight());
        // Before the first show, or when the main view has no size yet, the size is worked out
        // backwards from the shell's bounds, less the outline and the docked space.
        if ((size.x == 0 && size.y == 0) || !fShownOnce)
            size = KelPoint(getWidth() - extra.x, getHeight() - extra.y);
        const long newWidth = fitted(size.x, main->desiredWidth(), main->minWidth(), main->maxWidth(),
                                     fWidthGeometry.fMinimum, fWidthGeometry.fMaximum, extra.x);
        const long newHeight = fitted(size.y, main->desiredHeight(), main->minHeight(), main->maxHeight(),
                                      fHeightGeometry.fMinimum, fHeightGeometry.fMaximum, extra.y);
        KelRect rect = getDrawableBounds();
        if (fCanDockToolbars || fStatusBar)
            getDockEmbeddedRect(rect, false);
        // The main view gets the new shell size without the extra: a width of 310 with an extra of
        // 10 leaves it 300. Its corner comes from the drawable area after the docked bars have
        // been taken off.
        rect.right = rect.left + newWidth - extra.x;
        rect.bottom = rect.top + newHeight - extra.y;
        invalidateView(false);
        main->setBounds(rect, false, true, true);
        // The bounds are the client area; setBounds puts the frame round it.
        // A style change takes effect as the window is sized, so the frame
        // it was sized with may no longer be the window's.
        const KelPoint frameBefore(fFrameWidth, fFrameHeight);
        const KelRect& bounds = getBounds();
        setBounds(KelRect(bounds.left, bounds.top, bounds.left + newWidth, bounds.top + newHeight), false, true,
                  false);
        update();
        if (fDockViewManager)
            kelUpdateDockedWindows(fDockViewManager);
        // Both tests are needed. Sizing sends WM_WINDOWPOSCHANGING, whose handling can already
        // have stored the new frame; adjustBorderSizes then sees no change, and only the
        // comparison with frameBefore shows it.
        if (adjustBorderSizes() || frameBefore != KelPoint(fFrameWidth, fFrameHeight)) {
            const KelRect& now = getBounds();
            setBounds(KelRect(now.left, now.top, now.left + newWidth, now.top + newHeight), false, true, false);
        }
    } else if (!quiet && main && fMapping) {
        const KelRect& bounds = getBounds();
        setBoundsValue(KelRect(bounds.left, bounds.top, bounds.left + fWidthGeometry.fDesired,
                               bounds.top + fHeightGeometry.fDesired));
        const KelRect& inner = main->getBounds();
        main->setBoundsValue(
            KelRect(inner.left, inner.top, inner.left + main->desiredWidth(), inner.top + main->desiredHeight()));
    }
    KelContainer::setBounds(getBounds(), false, true, true);
    if (KelContainer* parent = getParentContainer())
        parent->requestNewBounds(this, quiet);
    (void)view;
}

// Raises value to the limit in place and returns it as well.
long KelShell::calculateMinDimension(long limit, long& value)
{
    value = std::max(value, limit);
    return value;
}

long KelShell::calculateMaxDimension(long limit, long& value)
{
    // The maximum binds only a shell without a parent view; inside another view a larger size is
    // kept.
    if (limit < value && !getParentView())
        value = limit;
    return value;
}

// Forces size into the shell's limits, stores it in the bounds and works out where the main view
// goes. During mapping, or when the main view has no parent view, rect comes back as the caller
// gave it.
void KelShell::getEmbeddedViewRect(KelPoint& size, KelRect& rect)
{
    adjustDimensions();
    // The size is the client area's, as the shell's bounds are: the frame
    // is not in it.
    calculateMinDimension(fWidthGeometry.fMinimum, size.x);
    calculateMinDimension(fHeightGeometry.fMinimum, size.y);
    calculateMaxDimension(fWidthGeometry.fMaximum, size.x);
    calculateMaxDimension(fHeightGeometry.fMaximum, size.y);
    adjustBorderSizes();
    const KelRect& bounds = getBounds();
    setBoundsValue(KelRect(bounds.left, bounds.top, bounds.left + size.x, bounds.top + size.y));
    KelView* main = childView(0);
    if (main && main->getParentView() && !fMapping) {
        const long left = getMarginWidth() + getBorderThickness();
        const long top = getMarginHeight() + getBorderThickness() + getTitleHeight();
        // The corner lies inside the margin, the border and the title. The docked bars are then
        // taken off this rectangle.
        rect = KelRect(left, top, left + size.x - getOutlineWidth(), top + size.y - getOutlineHeight());
        if (fCanDockToolbars || fStatusBar)
            getDockEmbeddedRect(rect, false);
    }
}

// A shell whose window its mapping did not make has nothing to fit: the
// window was given the shell's size.
void KelShell::recalcLayout()
{
    if (!fLayoutEnabled || !fFramed)
        return;
    // A copy, not a reference, because getEmbeddedViewRect overwrites the stored bounds.
    const KelRect bounds = getBounds();
    KelPoint size(bounds.width(), bounds.height());
    KelView* main = childView(0);
    KelRect rect = main ? main->getBounds() : KelRect();
    getEmbeddedViewRect(size, rect);
    bool docked = false;
    if (size.x != bounds.width() || size.y != bounds.height()) {
        // Puts the old bounds back, so that setBounds makes the change starting from the size the
        // shell really had.
        setBoundsValue(bounds);
        setBounds(KelRect(bounds.left, bounds.top, bounds.left + size.x, bounds.top + size.y), false, true, true);
        docked = true;
    }
    // If getEmbeddedViewRect left rect alone it still equals the main view's bounds, and nothing
    // is moved or redrawn.
    if (main && main->getBounds() != rect) {
        main->setBounds(rect, true, true, true);
        auto* box = dynamic_cast<KelContainer*>(main);
        if (!box || !box->childrenPlacedFreely()) {
            if (HWND window = liveWindow(*this)) {
                RECT area { rect.left, rect.top, rect.right, rect.bottom };
                RedrawWindow(window, &area, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            }
        }
        if (docked && fDockViewManager)
            kelUpdateDockedWindows(fDockViewManager);
    }
}

void KelShell::getDockClientRect(CRect& rect)
{
    // The places are fixed: 0 is the top, 1 the left, 2 the right and 3 the bottom. They start at
    // zero, so without a dock manager no side takes any space.
    RECT sides[4] = {};
    if (fDockViewManager)
        kelDockedBarRects(fDockViewManager, sides);
    const long top = sides[0].bottom - sides[0].top;
    const long left = sides[1].right - sides[1].left;
    const long right = sides[2].right - sides[2].left;
    const long bottom = sides[3].bottom - sides[3].top;
    // A side is skipped when empty, because the border correction would otherwise push the edge
    // outwards. With a borderX2 of 2, a top bar 30 high moves the top by 28, and a left bar 30
    // wide moves the left by 26.
    if (bottom)
        rect.bottom -= bottom - borderX2();
    if (top)
        rect.top += top - borderX2();
    if (left)
        rect.left += left - 2 * borderX2();
    if (right)
        rect.right -= right - 2 * borderX2();
    long barHeight = 0;
    bool atTop = false;
    statusBarPlace(barHeight, atTop);
    if (atTop)
        rect.top += barHeight;
    else
        rect.bottom -= barHeight;
}

// Takes the docked bars and the status bar off a rectangle. With sizesOnly the result is the space
// lost, not the space left: a client area of 400 by 300 reduced to 400 by 272 gives 0 by 28.
// Without a live window rect is not touched.
void KelShell::getDockEmbeddedRect(KelRect& rect, bool sizesOnly)
{
    HWND window = liveWindow(*this);
    if (!window)
        return;
    RECT start { rect.left, rect.top, rect.right, rect.bottom };
    // A rectangle without width stands for the whole client area.
    if (rect.width() == 0)
        GetClientRect(window, &start);
    CRect reduced(start);
    getDockClientRect(reduced);
    if (sizesOnly) {
        rect = KelRect(rect.left, rect.top, rect.left + (start.right - start.left) - reduced.Width(),
                       rect.top + (start.bottom - start.top) - reduced.Height());
    } else {
        rect = KelRect(reduced.left, reduced.top, reduced.right, reduced.bottom);
    }
}

void KelShell::getDockRectDimensions(KelPoint& size)
{
    KelRect rect;
    getDockEmbeddedRect(rect, true);
    size = KelPoint(rect.width(), rect.height());
}

void KelShell::mapParent(KelContainer* container, KelTypedSeq* editors, KelTypedSeq* environment)
{
    mapInto(KelRef<KelShell>(), KelRef<KelContainer>(container), editors, environment);
}

void KelShell::mapPopupParent(const KelRef<KelShell>& parent)
{
    auto* main = dynamic_cast<KelContainer*>(childView(0));
    mapInto(parent, KelRef<KelContainer>(), main ? main->getEditorViewList() : nullptr,
            nullptr);
}

// A shell whose window cannot be made stops mapping: nothing is laid out
// in a window that is not there, and its dialog hears that it failed.
void KelShell::mapInto(const KelRef<KelShell>& parentShell, const KelRef<KelContainer>& container,
                       KelTypedSeq* editors, KelTypedSeq* environment)
{
    // Read before mapping starts, so that a failure can put back the count the caller had.
    const unsigned long count = getRefCount();
    doMapping(parentShell, container, editors, environment);
    if (liveWindow(*this))
        return;
    fMapping = false;
    fLayoutEnabled = true;
    // The caller keeps the shell as it gave it: the list's count goes
    // without freeing a shell that nobody else counted.
    if (searchMainView(this) >= 0) {
        // The extra count keeps the shell alive while the list lets go of it.
        incrementRefCount();
        removeMainView(this);
        setRefCount(count);
    }
    fCallbackReason = kelCreateFailed;
    // The callback is taken out of the field before it runs, so a second failure cannot call it
    // again. It gets fCallbackData, or the shell itself if there is none.
    if (fDoneCallback) {
        DoneCallback done = fDoneCallback;
        fDoneCallback = nullptr;
        done(fCallbackData ? fCallbackData : this, getClassEdited(), kelCreateFailed);
    }
}

void KelShell::doMapping(const KelRef<KelShell>&, const KelRef<KelContainer>&, KelTypedSeq*, KelTypedSeq*) { }

void KelShell::updateShellWindow(KelRef<KelView>& mainView, KelTypedSeq* list)
{
    // Set before the rest, since requestNewBounds, recalcLayout and the size messages treat a
    // shell without it as one that keeps its given size.
    fFramed = true;
    recomputeWindowStyles();
    adjustBorderSizes();
    setUpStatusBarControl();
    if (KelView* main = mainView) {
        main->mapParent(this, list, nullptr);
        // Inside a container the shell keeps its size and the main view is fitted into it. On its
        // own, the shell is sized round the main view further down.
        if (getParentContainer()) {
            const long left = getMarginWidth() + getBorderThickness();
            const long top = getMarginHeight() + getBorderThickness() + getTitleHeight();
            main->setBounds(
                KelRect(left, top, left + getWidth() - getOutlineWidth(), top + getHeight() - getOutlineHeight()),
                true, true, true);
        }
    }
    // Must be cleared before the bounds are requested: the sizing starts a layout, and
    // getEmbeddedViewRect does not place the main view while this is set.
    fMapping = false;
    if (!getParentContainer()) {
        requestNewBounds(this, false);
        adjustBorderSizes();
    }
}

// Turning it on goes through the system command, and an iconic window is sent SC_RESTORE instead
// of SC_MAXIMIZE. Turning it off goes back to fNormalBounds. Without a window, turning it on just
// records the flag.
void KelShell::maximize(bool on)
{
    fIsMaximized = on;
    HWND window = liveWindow(*this);
    if (on && window)
        SendMessage(window, WM_SYSCOMMAND, IsIconic(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (!on)
        setBounds(fNormalBounds, true, true, true);
    if (KelContainer* parent = getParentContainer())
        if (HWND parentWindow = parent->getHWND())
            SendMessage(parentWindow, WM_USER + 3, on, reinterpret_cast<LPARAM>(this));
}

// Passing false only records the flag; the window is left as it is. The same holds for restore.
void KelShell::minimize(bool on)
{
    fIsMinimized = on;
    if (HWND window = on ? liveWindow(*this) : nullptr)
        SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void KelShell::restore(bool on)
{
    fIsRestored = on;
    if (HWND window = on ? liveWindow(*this) : nullptr)
        SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

// A live window is asked directly, since the user can change it at any time; without one the two
// flags decide. The answer also replaces the stored fIsRestored.
bool KelShell::isRestored()
{
    if (HWND window = liveWindow(*this))
        fIsRestored = !IsZoomed(window) && !IsIconic(window);
    else
        fIsRestored = !fIsMaximized && !fIsMinimized;
    return fIsRestored;
}
