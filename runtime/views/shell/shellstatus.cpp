// The shell's status bar: made as a child window of the shell's window
// when the shell names the field of its object that the bar shows, and
// bound to that object's status object.
#include <shell.hpp>

#include <metaobj.hpp>
#include <status.hpp>
#include <statusbar.hpp>
#include <typedarray.hpp>

#include <platform/afx_frame.hpp>
#include <platform/window.hpp>

namespace {

constexpr DWORD kStatusBarStyle = 0x50008200; // WS_CHILD, WS_VISIBLE, CBRS_BOTTOM, CBRS_BORDER_TOP
constexpr UINT kStatusBarId = 0xE804;
constexpr int kStretch = 0x08000000; // SBPS_STRETCH
const KelAtom kStatusView("Status View");

HWND liveWindow(CWnd* window)
{
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    return handle && IsWindow(handle) ? handle : nullptr;
}

} // namespace

KelStatusBar* KelShell::getStatusBar() const
{
    return fStatusBar;
}

void KelShell::statusBarPlace(long& height, bool& atTop)
{
    height = 0;
    atTop = false;
    KelStatusBar* bar = fStatusBar;
    HWND window = bar ? liveWindow(bar) : nullptr;
    if (!window)
        return;
    RECT rect {};
    GetWindowRect(window, &rect);
    height = rect.bottom - rect.top;
    atTop = (bar->GetBarStyle() & CBRS_ALIGN_TOP) != 0;
}

void KelShell::updateStatusBarPanes()
{
    if (KelStatusBar* bar = fStatusBar)
        bar->OnUpdateCmdUI(dynamic_cast<CFrameWnd*>(getCWnd()), FALSE);
}

void KelShell::setUpStatusBarControl()
{
    if (fStatusBar || fStatusBarField == KEL_NIL_ATOM || !liveWindow(getCWnd()))
        return;
    KelRef<KelStatusBar> bar(new KelStatusBar);
    // A bar whose window cannot be made is no bar: nothing is laid out for it.
    if (!bar->Create(getCWnd(), kStatusBarStyle, kStatusBarId))
        return;
    if (viewIsRearranging()) {
        // One pane, so that the bar shows in the builder.
        auto* panes = new KelArray<KelStatusIndicator>;
        fDesignPanes = panes;
        panes->add(new KelStatusIndicator(0, KelString(), kStretch, 0, true, false));
        bar->invalidate(*panes);
    }
    bar->fShell = this;
    fStatusBar = static_cast<KelStatusBar*>(bar);
    computeLayout(true);
}

void KelShell::setUpStatusBar()
{
    if (fStatusBarField == KEL_NIL_ATOM)
        return;
    KelView* main = childView(0);
    KelBridge* bridge = main ? main->getBridge() : nullptr;
    KelData edited = bridge ? bridge->getData() : KelData();
    auto* object = edited.isDataValid() ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(edited)) : nullptr;
    KelMetaObject* meta = object ? object->kelGetMetaObject() : nullptr;
    const long index = meta ? meta->getFieldIndex(fStatusBarField) : -1;
    if (index < 0)
        return;
    KelData value;
    auto* status = dynamic_cast<KelStatusObject*>(object->getField(index, value));
    if (!status)
        return;
    status->add(0, briefHelpTarget(), kStretch, 0, true, true);
    if (fStatusBar)
        status->connect(kStatusView, static_cast<KelStatusBar*>(fStatusBar));
}
