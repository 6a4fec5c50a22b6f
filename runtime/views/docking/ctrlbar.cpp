// The control bar view: a toolbar's shell in a control bar of the class
// library. Mapping makes the bar's window with the title, style and id of
// the toolbar being built; the bar's size follows its content by the
// toolbar layout; clicks on its background drag it; showing and hiding are
// reported to the dock view manager.
#include <ctrlbar.hpp>

#include <collview.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <style.hpp>

#include <kelmessages.hpp>
#include <kelsystem.hpp>

#include <toolbar.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>

namespace {

constexpr UINT kNotifyFormatAnsi = 1;

// The layout classes a click on which counts as a click on the bar itself.
const KelAtom kBackgroundClasses[] = {
    KelAtom("KelGlueView"), KelAtom("KelToolbarEmbeddedView"), KelAtom("KelEmbeddedView"),
    KelAtom("KelBox"),      KelAtom("KelGrid"),
};

// A toolbar's defaults: what a bar takes when no toolbar is being built.
const KelToolbarObject& defaultToolbar()
{
    static const KelToolbarObject toolbar;
    return toolbar;
}

KelString dockTitle()
{
    const auto& links = kelControlBarLinks();
    return links.dockTitle ? links.dockTitle() : KelString(defaultToolbar().fToolbarName);
}

unsigned long dockBarStyle()
{
    const auto& links = kelControlBarLinks();
    return links.dockBarStyle ? links.dockBarStyle() : defaultToolbar().getDockStyle();
}

unsigned int dockID()
{
    const auto& links = kelControlBarLinks();
    return links.dockID ? links.dockID() : defaultToolbar().fDockID;
}

void reportHidden(KelControlBarView& bar)
{
    if (bar.fDockViewManager && kelControlBarLinks().barHidden)
        kelControlBarLinks().barHidden(bar.fDockViewManager, &bar);
}

void reportShown(KelControlBarView& bar)
{
    if (bar.fDockViewManager && kelControlBarLinks().barShown)
        kelControlBarLinks().barShown(bar.fDockViewManager, &bar);
}

KelShell* makeControlBar()
{
    return new KelControlBarView;
}

// What the toolbar layout of the bar's content asks of the bar.
long barFlags(KelControlBarView* bar)
{
    long flags = 0;
    if (bar->IsFloating())
        flags |= KelToolbarEmbeddedView::kelBarFloating;
    if (bar->m_dwStyle & CBRS_SIZE_FIXED)
        flags |= KelToolbarEmbeddedView::kelBarFixedSize;
    if (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)
        flags |= KelToolbarEmbeddedView::kelBarDynamicSize;
    return flags;
}

long barMruWidth(KelControlBarView* bar)
{
    return bar->m_nMRUWidth;
}

void setBarMruWidth(KelControlBarView* bar, long width)
{
    bar->m_nMRUWidth = static_cast<int>(width);
}

// The class library's own fixed layout: the bar's borders and margins.
KelPoint barFixedLayout(KelControlBarView* bar, bool stretch, bool horizontal)
{
    const CSize size = bar->CControlBar::CalcFixedLayout(stretch, horizontal);
    return KelPoint(size.cx, size.cy);
}

long barToolbarType(KelControlBarView* bar)
{
    return bar->getToolbarType();
}

struct Install {
    Install()
    {
        kelRegisterShellType(KelAtom("KelControlBarView"), &makeControlBar);
        auto& links = kelToolbarBarLinks();
        links.flags = &barFlags;
        links.mruWidth = &barMruWidth;
        links.setMruWidth = &setBarMruWidth;
        links.fixedLayout = &barFixedLayout;
        links.toolbarType = &barToolbarType;
    }
} gInstall;

// The frame window the bar's window lies in: the floating frame of a
// floating bar, the frame of a docked one.
CFrameWnd* parentFrameOf(CWnd& bar)
{
    for (HWND window = ::GetParent(bar.m_hWnd); window; window = ::GetParent(window)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window)))
            return frame;
    }
    return nullptr;
}

// Answers `value` for the duration of a scope, then false.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : fFlag(flag) { fFlag = true; }
    ~FlagScope() { fFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
};

} // namespace

bool KelControlBarView::fChildChanged = false;

KelControlBarLinks& kelControlBarLinks()
{
    static KelControlBarLinks links;
    return links;
}

IMPLEMENT_DYNAMIC(KelControlBarView, CControlBar)

BEGIN_MESSAGE_MAP(KelControlBarView, CControlBar)
    ON_WM_INITMENUPOPUP()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

KelControlBarView::KelControlBarView()
{
    isOwnWindow(true);
    borderIsShowing(true);
}

KelControlBarView::~KelControlBarView()
{
    markGoing();
    // The window part goes first, while the shell part still stands.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

bool KelControlBarView::isFloating() const
{
    return IsFloating() != FALSE;
}

bool KelControlBarView::isHorizontal() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

// ==== sizes

long KelControlBarView::getBorderThickness()
{
    return fFrameWidth;
}

long KelControlBarView::getOutlineWidth()
{
    return 2 * (getBorderThickness() + getMarginWidth());
}

long KelControlBarView::getOutlineHeight()
{
    return 2 * (getBorderThickness() + getMarginHeight());
}

bool KelControlBarView::adjustBorderSizes()
{
    // The class library's doubled system borders.
    const long width = afxData.cxBorder2;
    const long height = afxData.cyBorder2;
    const bool changed = width != fFrameWidth || height != fFrameHeight;
    fFrameWidth = width;
    fFrameHeight = height;
    return changed;
}

KelString KelControlBarView::getWindowName()
{
    return KelShell::getWindowName() + KelString("-Toolbar");
}

KelShell* KelControlBarView::getShell(bool outer)
{
    if (outer && m_hWnd && m_pDockSite) {
        if (auto* site = dynamic_cast<KelShell*>(KelView::getViewFromWindow(m_pDockSite->m_hWnd)))
            return site->getShell(true);
    }
    return KelShell::getShell(outer);
}

COleControlContainer* KelControlBarView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelControlBarView::initControlContainer()
{
    InitControlContainer();
}

KelPoint KelControlBarView::getNewEmbeddedSize(long, unsigned long)
{
    return KelPoint(getWidth(), getHeight());
}

KelPoint KelControlBarView::getEmbeddedViewSize(long width, long height, bool noBorder)
{
    adjustDimensions();
    const long b = noBorder ? 0 : 2 * getBorderThickness();
    KelPoint size(width, height);
    calculateMinDimension(fWidthGeometry.fMinimum + b, size.x);
    calculateMinDimension(fHeightGeometry.fMinimum + b, size.y);
    calculateMaxDimension(fWidthGeometry.fMaximum + b, size.x);
    calculateMaxDimension(fHeightGeometry.fMaximum + b, size.y);
    return size;
}

void KelControlBarView::getRect(KelRect& rect)
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const CSize size = CalcFixedLayout(FALSE, isHorizontal());
    rect = KelRect(client.left, client.top, client.left + size.cx, client.top + size.cy);
}

CSize KelControlBarView::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    FlagScope inLayout(fInLayout);
    if (getToolbarType() == kelToolbarDynamic) {
        const KelPoint size = getEmbeddedViewSize(getWidth(), getHeight(), false);
        return CSize(int(size.x), int(size.y));
    }
    auto* content = dynamic_cast<KelToolbarEmbeddedView*>(childView(0));
    KelPoint size = content ? content->CalcFixedLayout(bStretch, bHorz) : KelPoint(0, 0);
    return CSize(int(size.x + getOutlineWidth()), int(size.y + getOutlineHeight()));
}

CSize KelControlBarView::CalcDynamicLayout(int nLength, DWORD nMode)
{
    FlagScope inLayout(fInLayout);
    // Another bar relays the frame out: this one keeps its size.
    if (fChildChanged && !fChildChanging)
        return CSize(int(getWidth()), int(getHeight()));
    if (getToolbarType() == kelToolbarDynamic) {
        const KelPoint size = getEmbeddedViewSize(getWidth(), getHeight(), false);
        return CSize(int(size.x), int(size.y));
    }
    long length = nLength;
    if (fSizingFromFrame)
        length -= (nMode & LM_LENGTHY) ? getOutlineHeight() : getOutlineWidth();
    auto* content = dynamic_cast<KelToolbarEmbeddedView*>(childView(0));
    const KelPoint size = content ? content->CalcDynamicLayout(length, nMode) : KelPoint(0, 0);
    if (nMode & LM_COMMIT)
        fSizingFromFrame = false;
    return CSize(int(size.x + getOutlineWidth()), int(size.y + getOutlineHeight()));
}

// ==== mapping

void KelControlBarView::doMapping(const KelRef<KelShell>&, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                                  KelTypedSeq* environment)
{
    fMapping = true;
    addMainView(this);
    KelView::mapParent(parent, editorViews, environment);
    adjustBorderSizes();
    adjustDimensions();
    const KelRect& bounds = getBounds();
    long width = 0;
    long height = 0;
    if (!child(0) || getWidth() != 0) {
        width += getWidth();
        height += getHeight();
    } else {
        width += fWidthGeometry.fDesired;
        height += fHeightGeometry.fDesired;
    }
    setupModal();
    KelView::CreateScope creating(this);
    const KelString title = dockTitle();
    setCWnd(this);
    const CRect rect(int(bounds.left), int(bounds.top), int(bounds.left + width), int(bounds.top + height));

    DWORD style = dockBarStyle() | CBRS_TOOLTIPS;
    // A bar that sizes itself wraps its content.
    if ((style & CBRS_SIZE_DYNAMIC) && fToolbarType == kelToolbarFixed)
        fToolbarType = kelToolbarDynamicWrap;
    if (kelIsWin95Interface())
        style |= CBRS_BORDER_3D;
    m_dwDockStyle = style;

    KelShell* outer = getShell(true);
    delete m_pDockContext;
    m_pDockContext = nullptr;
    const UINT id = dockID();
    HWND parentWindow = outer && outer != this ? outer->getHWND() : nullptr;
    // The CBRS_ bits are the bar's; the window is a visible child of the
    // frame, so that a bar shows unless its toolbar says otherwise.
    m_dwStyle = style & CBRS_ALL;
    CreateEx(0, nullptr, title, (style & ~CBRS_ALL) | WS_CHILD | WS_VISIBLE, rect,
             parentWindow ? CWnd::FromHandle(parentWindow) : nullptr, id);
    setParent(nullptr);
    KEL_ASSERT(GetSafeHwnd() != 0);

    fShownOnce = false;
    if (KelView* content = childView(0))
        content->mapParent(this, getEditorViewList(), environment);
    fMapping = false;
    requestNewBounds(this, false);
}

// ==== window messages

int KelControlBarView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelControlBarView*>(this)->toolHitTest(point, pTI);
}

LRESULT KelControlBarView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The keyboard's OK command inside a toolbar closes nothing.
    if (message == WM_COMMAND && lParam == 0 && wParam == 1)
        return 0;
    if (message == WM_NOTIFYFORMAT)
        return kNotifyFormatAnsi;
    if (message == KEL_SHELL_OK || message == KEL_SHELL_CANCEL) {
        // A toolbar is hidden, never closed, by these.
        if (isFloating())
            reportHidden(*this);
        return 0;
    }
    if (message == WM_DESTROY && !isClosing()) {
        KelShell* self = this;
        closeShell(self, kelCloseCancel);
        return CControlBar::WindowProc(message, wParam, lParam);
    }
    const bool click = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    if (click || message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) {
        if (!KelCombobox::hideCurrentDropDown())
            return 0;
    }
    LRESULT result = 0;
    // Held to the end of the message: a handler may empty `view`, and the
    // window going may take the shell's last other count.
    KelRef<KelView> self(static_cast<KelView*>(this));
    KelRef<KelView> view(self);
    if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view) && !click)
        return result;
    switch (message) {
    case WM_INITMENUPOPUP:
        return 0;
    case WM_NCCALCSIZE:
        OnNcCalcSize(BOOL(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(UINT(wParam), CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(UINT(wParam), CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    default:
        return CControlBar::WindowProc(message, wParam, lParam);
    }
}

bool KelControlBarView::handleEvent(LRESULT& result, HWND, UINT message, WPARAM wParam, LPARAM lParam, bool)
{
    switch (message) {
    case WM_CLOSE:
        if (getCloseType() != kelCloseCancel)
            okView();
        else
            cancelView();
        return false;
    case WM_SYSCOLORCHANGE:
        KelStyle::updateSystemStyle();
        KelStyle::updateView(this);
        return false;
    case WM_CHILDACTIVATE:
        windowActivated(true);
        result = CControlBar::WindowProc(message, wParam, lParam);
        return true;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = int(fWidthGeometry.fMinimum);
        info->ptMinTrackSize.y = int(fHeightGeometry.fMinimum);
        info->ptMaxTrackSize.x = int(fWidthGeometry.fMaximum);
        info->ptMaxTrackSize.y = int(fHeightGeometry.fMaximum);
        result = 0;
        return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (KelCombobox::hideCurrentDropDown())
            return false;
        result = 0;
        return true;
    default:
        return false;
    }
}

void KelControlBarView::OnWindowPosChanging(WINDOWPOS* pos)
{
    if (pos->flags & SWP_HIDEWINDOW) {
        // The bar is hidden for a moment while it is dragged.
        const bool dragging = m_pDockContext && m_pDockContext->m_bDragging;
        if (!dragging)
            reportHidden(*this);
    } else if (pos->flags & SWP_SHOWWINDOW) {
        reportShown(*this);
    }
    const bool resized = !(pos->flags & SWP_NOSIZE) && (pos->cx != getWidth() || pos->cy != getHeight());
    if (resized) {
        const KelToolbarType type = getToolbarType();
        if (type == kelToolbarDynamicWrap) {
            const DWORD mode = isFloating() ? (LM_COMMIT | LM_MRUWIDTH | LM_HORZ)
                               : isHorizontal() ? (LM_COMMIT | LM_HORZDOCK | LM_HORZ)
                                                : (LM_COMMIT | LM_VERTDOCK);
            CalcDynamicLayout(0, mode);
        } else if (type == kelToolbarDynamic) {
            const KelPoint size = getEmbeddedViewSize(pos->cx, pos->cy, fSizingFromFrame);
            pos->cx = int(size.x);
            pos->cy = int(size.y);
            m_nMRUWidth = pos->cx;
            if (isFloating()) {
                pos->cx += int(2 * fFrameWidth);
                pos->cy += int(2 * fFrameHeight);
            }
        }
        const KelRect& now = getBounds();
        setBoundsValue(KelRect(now.left, now.top, now.left + pos->cx, now.top + pos->cy));
        KelView* content = childView(0);
        if (content && content->getParentContainer() && !fMapping) {
            const long d = type == kelToolbarDynamic ? getBorderThickness() : 0;
            const long left = getMarginWidth() + d;
            const long top = getMarginHeight() + d;
            content->setBounds(KelRect(left, top, left + pos->cx - getOutlineWidth(), top + pos->cy - getOutlineHeight()),
                               true, true, true);
        }
    }
    CControlBar::OnWindowPosChanging(pos);
}

void KelControlBarView::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    RECT& rect = params->rgrc[0];
    const int border = int(getBorderThickness());
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += border;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += border;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= border;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= border;
}

void KelControlBarView::OnNcPaint()
{
    EraseNonClient();
}

bool KelControlBarView::pointOnControlBar(KelPoint point)
{
    if (!m_pDockBar)
        return false;
    KelView* view = getViewFromPoint(point, true);
    if (!view)
        return false;
    if (view == static_cast<KelView*>(this))
        return true;
    const KelAtom& name = view->getClassName();
    return std::any_of(std::begin(kBackgroundClasses), std::end(kBackgroundClasses),
                       [&](const KelAtom& background) { return background == name; });
}

void KelControlBarView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (pointOnControlBar(KelPoint(point.x, point.y))) {
        ReleaseCapture();
        ClientToScreen(&point);
        KEL_ASSERT(m_pDockContext);
        if (m_pDockContext)
            m_pDockContext->StartDrag(point);
    } else {
        CWnd::OnLButtonDown(nFlags, point);
    }
    AFX_THREAD_STATE* thread = AfxGetThreadState();
    thread->m_pLastHit = nullptr;
    thread->m_nLastHit = -1;
}

void KelControlBarView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (pointOnControlBar(KelPoint(point.x, point.y)))
        CControlBar::OnLButtonDblClk(nFlags, point);
}

// ==== children and bounds

void KelControlBarView::relayoutFrame()
{
    CFrameWnd* frame = m_hWnd ? parentFrameOf(*this) : nullptr;
    if (!frame)
        frame = m_pDockSite;
    if (frame)
        frame->RecalcLayout(TRUE);
}

bool KelControlBarView::childStateChanged(KelInteractorState which, bool, KelRef<KelView>, KelRef<KelView>)
{
    if (which != kelShowState || !fDockViewManager || fChildChanging || fInLayout)
        return false;
    fChildChanged = true;
    fChildChanging = true;
    relayoutFrame();
    fChildChanging = false;
    fChildChanged = false;
    return false;
}

void KelControlBarView::requestNewBounds(KelView*, bool noResize)
{
    if (geometryIsCompressed()) {
        if (KelContainer* parent = getParentContainer())
            parent->requestNewBounds(this, noResize);
        return;
    }
    auto* content = dynamic_cast<KelToolbarEmbeddedView*>(childView(0));
    if (content) {
        const KelPoint outline(getOutlineWidth(), getOutlineHeight());
        adjustDimensions();
        adjustBorderSizes();
        long width = getWidth();
        long height = getHeight();
        if (!noResize && m_hWnd) {
            long innerWidth = 0;
            long innerHeight = 0;
            if (getToolbarType() != kelToolbarDynamic && content->isLaidOut()) {
                innerWidth = getWidth();
                innerHeight = getHeight();
            } else {
                auto inner = [](long contentDesired, long contentMax, long contentNow, const KelGeometry& geometry,
                                long outlineSize) {
                    if (contentDesired >= contentNow)
                        return geometry.fDesired;
                    if (contentMax < contentNow)
                        return geometry.fMaximum;
                    return contentNow + outlineSize;
                };
                innerWidth = inner(content->desiredWidth(), content->maxWidth(), content->getWidth(), fWidthGeometry,
                                   outline.x);
                innerHeight = inner(content->desiredHeight(), content->maxHeight(), content->getHeight(),
                                    fHeightGeometry, outline.y);
                width = innerWidth + 2 * fFrameWidth;
                height = innerHeight + 2 * fFrameHeight;
            }
            KelPoint origin(-1, -1);
            if (!isFloating() && m_pDockBar) {
                CRect place;
                GetWindowRect(&place);
                m_pDockBar->ScreenToClient(&place);
                origin = KelPoint(place.left, place.top);
            }
            const long d = getToolbarType() == kelToolbarDynamic ? getBorderThickness() : 0;
            const long left = getMarginWidth() + d;
            const long top = getMarginHeight() + d;
            const KelRect inside(left, top, left + innerWidth - outline.x, top + innerHeight - outline.y);
            const KelRect barBounds(origin.x, origin.y, origin.x + width, origin.y + height);
            if (width == getWidth() && height == getHeight()) {
                invalidateView(false);
                content->setBounds(inside, false, true, true);
                KelView::setBounds(barBounds, false, true, false);
                update();
            } else {
                content->setBounds(inside, false, true, true);
                KelView::setBounds(barBounds, false, true, false);
                if (fDockViewManager && isFloating())
                    relayoutFrame();
            }
        } else if (!noResize) {
            const KelRect& now = getBounds();
            setBoundsValue(KelRect(now.left, now.top, now.left + fWidthGeometry.fDesired,
                                   now.top + fHeightGeometry.fDesired));
            const KelRect& inner = content->getBounds();
            content->setBoundsValue(KelRect(inner.left, inner.top, inner.left + content->desiredWidth(),
                                            inner.top + content->desiredHeight()));
        }
    }
    KelContainer::setBounds(getBounds(), false, true, true);
}
