// Helpers on a view's window and bounds.
#include <viewhelpers.hpp>

#include "glue/viewsatomlist.hpp"

#include <view.hpp>

#include <arglist.hpp>
#include <metaobj.hpp>
#include <object.hpp>

#include <platform/controls.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/afx_module.hpp>
#include <platform/windowhooks.hpp>

#include <keldebug.hpp>

#include <algorithm>

namespace {

long withBits(long value, bool set, long bits)
{
    return set ? (value | bits) : (value & ~bits);
}

// The window being made is attached to the object that asked for it and
// given the class library's procedure; another window made meanwhile goes to
// the hook that was there before.
struct CreatingWindow {
    CWnd* wnd;
    TwCreateHookSlot outer;
    bool attached { false };
};

void attachCreatedWindow(HWND window, CREATESTRUCT* create, void* data)
{
    auto* creating = static_cast<CreatingWindow*>(data);
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (creating->attached || state->m_pWndInit != creating->wnd) {
        if (creating->outer.hook)
            creating->outer.hook(window, create, creating->outer.data);
        return;
    }
    state->m_pWndInit = nullptr;
    creating->attached = true;
    CWnd* wnd = creating->wnd;
    wnd->Attach(window);
    WNDPROC procedure = AfxGetAfxWndProc();
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    if (previous != procedure)
        *wnd->GetSuperWndProcAddr() = previous;
}

// One bar: ranged over the overflow before and after the client area, plus
// the other bar's thickness when both show, and placed at what lies before.
long updateScrollBar(HWND window, int bar, bool shown, long before, long after, long otherBar)
{
    if (shown) {
        SetScrollRange(window, bar, 0, static_cast<int>(std::max(before, 0L) + std::max(after, 0L) + otherBar), FALSE);
        SetScrollPos(window, bar, static_cast<int>(std::max(before, 0L)), TRUE);
    }
    return ShowScrollBar(window, bar, shown);
}

} // namespace

int KelView::kelCreateCWnd(CWnd* wnd, PreCreateMember preCreate, CleanUpMember cleanUp, DWORD exStyle,
                           LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                           HWND parent, HMENU menu, LPVOID parameter)
{
    if (!wnd || !preCreate || !cleanUp)
        return 0;
    CREATESTRUCT cs { parameter, AfxGetInstanceHandle(), menu,  parent,    height,   width,
                      y,         x,                      LONG(style), windowName, className, exStyle };
    if (!(wnd->*preCreate)(cs)) {
        (wnd->*cleanUp)();
        return 0;
    }
    cs.dwExStyle = (cs.dwExStyle & ~WS_EX_CLIENTEDGE) | (exStyle & WS_EX_CLIENTEDGE);
    AFX_THREAD_STATE* state = AfxGetThreadState();
    CWnd* outerInit = state->m_pWndInit;
    state->m_pWndInit = wnd;
    CreatingWindow creating { wnd, {} };
    creating.outer = twSetCreateHook(TwCreateHookSlot { attachCreatedWindow, &creating });
    HWND window = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                   cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    state->m_pWndInit = outerInit;
    twSetCreateHook(creating.outer);
    // A window never made had no WM_NCDESTROY to end the object's part in it.
    if (!creating.attached)
        (wnd->*cleanUp)();
    KEL_ASSERT(!window || wnd->GetSafeHwnd() == window);
    return window ? 1 : 0;
}

void kelSetWindowStyle(HWND window, bool set, long bits)
{
    SetWindowLong(window, GWL_STYLE, withBits(GetWindowLong(window, GWL_STYLE), set, bits));
}

void kelSetWindowExStyle(HWND window, bool set, long bits)
{
    SetWindowLong(window, GWL_EXSTYLE, withBits(GetWindowLong(window, GWL_EXSTYLE), set, bits));
}

void kelSetClassStyle(HWND window, bool set, long bits)
{
    SetClassLong(window, GCL_STYLE, withBits(static_cast<long>(GetClassLong(window, GCL_STYLE)), set, bits));
}

LRESULT kelSetButtonStyle(KelView* view, unsigned style)
{
    HWND window = view ? view->getHWND() : nullptr;
    if (!window)
        return 0;
    return SendMessage(window, BM_SETSTYLE, style & 0xFFFF, TRUE);
}

void kelSetWindowTextFromView(KelView* view)
{
    HWND window = view ? view->getHWND() : nullptr;
    if (!window)
        return;
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(view->getTitle())));
}

short kelClassifyBoundsInRect(KelView* view, KelRect area)
{
    if (!view)
        return 0;
    const KelRect& b = view->getBounds();
    if (b.left >= area.left && b.top >= area.top && b.right <= area.right && b.bottom <= area.bottom)
        return 1;
    if (b.right >= area.left && b.bottom >= area.top && area.right >= b.left && area.bottom >= b.top)
        return 2;
    return 0;
}

// Each bar's range is set before its position: a position is kept within the
// range it meets, so set first it would be cut to the old range.
long updateContainerScrollBars(KelContainer* container, bool& horizontalShown, bool& horizontalHidden,
                               bool& verticalShown, bool& verticalHidden)
{
    horizontalShown = horizontalHidden = verticalShown = verticalHidden = false;
    HWND window = container ? container->getHWND() : nullptr;
    if (!window)
        return 0;
    KelRect client;
    container->getClientRect(client);
    KelRect children;
    container->getChildrenUnionRect(children, false);
    const long left = client.left - children.left;
    const long right = children.right - client.right;
    const long top = client.top - children.top;
    const long bottom = children.bottom - client.bottom;
    horizontalShown = left > 0 || right > 0;
    verticalShown = top > 0 || bottom > 0;
    horizontalHidden = !horizontalShown;
    verticalHidden = !verticalShown;

    updateScrollBar(window, SB_HORZ, horizontalShown, left, right, verticalShown ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    return updateScrollBar(window, SB_VERT, verticalShown, top, bottom,
                           horizontalShown ? GetSystemMetrics(SM_CXHSCROLL) : 0);
}

KelString kelElementText(const KelData& data, long memberIndex, bool memberIsFunction, const char* notSet)
{
    const bool isObject = data.getType() == kelObjectType;
    if (memberIndex < 0)
        return isObject ? KelString(notSet) : KelString(data);
    auto* object = isObject ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(data)) : nullptr;
    // A plain value shows its own text.
    if (!object)
        return isObject ? KelString() : KelString(data);
    KelData value;
    if (memberIsFunction) {
        KelParameterList parameters;
        try {
            object->functionInvoke(memberIndex, parameters);
        } catch (const KelString&) {
            return KelString();
        }
        parameters.getReturnValue(value);
    } else {
        object->getField(memberIndex, value);
    }
    return KelString(value);
}

bool kelElementsAreObjects(const KelAtom& elementType)
{
    return elementType != KelAtom() && elementType != kelAtomKelString && elementType != kelAtomKelAtomString;
}

void kelResolveElementMember(const KelAtom& elementType, KelAtom& memberName, long& memberIndex,
                             bool& memberIsFunction)
{
    memberIndex = -1;
    memberIsFunction = false;
    if (elementType == kelAtomKelString || elementType == kelAtomKelAtomString)
        memberName = KelAtom();
    if (!kelElementsAreObjects(elementType) || memberName == KelAtom())
        return;
    KelMetaObject* meta = KelMetaObject::getMetaObject(elementType, true);
    if (!meta)
        return;
    memberIndex = meta->getFieldIndex(memberName);
    if (memberIndex >= 0)
        return;
    memberIndex = meta->getFunctionIndex(memberName);
    memberIsFunction = memberIndex >= 0;
    if (!memberIsFunction)
        memberIndex = -1;
}
