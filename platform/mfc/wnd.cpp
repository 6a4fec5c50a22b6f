// CWnd: the handle map and FromHandle, creation through the window
// manager's creation hook, AfxWndProc and the message maps, reflection,
// subclassing, the end of a window, modal loops and tool tips.
#include "controlsite.hpp"
#include "handlemap.hpp"

#include <platform/afx_cmn.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>
#include <platform/oleobjects.hpp>
#include <platform/windowhooks.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

using namespace tw::afx;

// A modal loop running on a window object; the object's end or its
// window's end stops it without the loop touching the object again.
struct TwModalLoop {
    // Null once the object has been destroyed; RunModalLoop tests it before each use of the
    // object.
    CWnd* wnd;
    // The loop already running on the same object when this one began. m_pModalLoop points at the
    // innermost.
    TwModalLoop* outer;
    bool going { true };
    // What RunModalLoop returns when no EndModalLoop gave a result, as when the window is
    // destroyed.
    int result { -1 };
};

namespace {

// The hook that was installed before a CreateEx put the class library's, so
// that windows the class library does not attach still reach it.
thread_local TwCreateHookSlot tOuterHook {};

// Runs inside CreateWindowEx, early enough for the object to receive the window's creation
// messages. It ties the window to the object that CreateEx left in m_pWndInit and puts the class
// library's procedure in. With no object waiting, the window belongs to someone else and goes to
// the hook from before.
void attachNewWindow(HWND window, CREATESTRUCT* create, void*)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    CWnd* wnd = state->m_pWndInit;
    if (!wnd) {
        if (tOuterHook.hook)
            tOuterHook.hook(window, create, tOuterHook.data);
        return;
    }
    // Cleared at once, for two reasons: a child created while this window handles its creation
    // must not be tied to the same object, and CreateEx reads the change as proof that the window
    // was attached.
    state->m_pWndInit = nullptr;
    wnd->Attach(window);
    WNDPROC procedure = AfxGetAfxWndProc();
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    // The class library's own procedure is not kept as the previous one, since default handling
    // would then lead back to itself.
    if (previous != procedure)
        *wnd->GetSuperWndProcAddr() = previous;
}

// A notification carries a pointer, which means something just in the process that sent it. A
// window of another process, or one already gone, therefore fails here.
bool isLocalLiveWindow(HWND window)
{
    DWORD process = 0;
    return window && IsWindow(window) && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

// The control a parent's notification is about, for reflection; null when
// the message names none (a menu item, a button press of WM_PARENTNOTIFY).
HWND notifyingChild(const CWnd& parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem holds a menu handle and not a window.
        return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (!item || item->CtlType == ODT_MENU)
            return nullptr;
        // This structure names the control by its id alone, so the window has to be searched for
        // among the descendants.
        CWnd* child = parent.GetDescendantWindow(int(item->CtlID), TRUE);
        return child ? child->m_hWnd : nullptr;
    }
    case WM_COMPAREITEM: {
        auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_PARENTNOTIFY:
        // For the button presses lParam holds coordinates, so it is read as a window for creation
        // and destruction only.
        return LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY ? reinterpret_cast<HWND>(lParam) : nullptr;
    default:
        // The colour messages have consecutive numbers, and each has the control in lParam.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

void registerDefaultClass(HINSTANCE instance)
{
    WNDCLASS existing {};
    // Registered on first need; later calls find the class and leave.
    if (GetClassInfo(instance, AFX_WND_CLASS, &existing))
        return;
    WNDCLASS windowClass {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = AFX_WND_CLASS;
    RegisterClass(&windowClass);
}

// A plain function, so that its address can stand in the module state; EnableToolTips puts it
// there and PreTranslateMessage calls it.
void filterToolTips(MSG* msg, CWnd* wnd)
{
    wnd->FilterToolTipMessage(msg);
}

bool isMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

} // namespace

// --- Thread state, procedures, classes --------------------------------------------------------

AFX_THREAD_STATE* AfxGetThreadState()
{
    // Each thread has its own state, made on first use, so the object being created, the last
    // message and the tool tip of one thread do not mix with another's.
    thread_local AFX_THREAD_STATE state;
    return &state;
}

WNDPROC AfxGetAfxWndProc()
{
    // A module may put its own procedure in its state; AfxWndProc serves when it has none.
    WNDPROC procedure = AfxGetModuleState()->m_pfnAfxWndProc;
    return procedure ? procedure : AfxWndProc;
}

// The way in for messages of attached windows. The permanent map turns the handle into an object,
// whose WindowProc then decides; a window without one gets the system's default.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return DefWindowProc(hWnd, message, wParam, lParam);
    // Handling WM_NCDESTROY may delete the object. The check that follows therefore compares the
    // pointer with the map's entry before anything is read through it.
    LRESULT result = AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
    // A class whose procedure kept WM_NCDESTROY from the class library still
    // lets go of the window.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
        wnd->letGoOfWindow();
    return result;
}

// Records the message for the time of the call, which is how Default, GetCurrentMessage and the
// reflection methods know what is being handled. Messages nest, as a handler may send others, so
// the former record comes back at the end.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    struct Restore {
        AFX_THREAD_STATE* state;
        MSG saved;
        // A destructor does this, so the record is restored when a handler throws as well. It
        // touches the thread state and not the window object, which may be gone by then.
        ~Restore() { state->m_lastSentMsg = saved; }
    } restore { state, state->m_lastSentMsg };
    state->m_lastSentMsg = MSG { hWnd, message, wParam, lParam, 0, {} };
    return pWnd->WindowProc(message, wParam, lParam);
}

// The class name is built from the arguments, so equal arguments share one window class. With
// instance 0x400000, style 8 and no cursor, brush or icon, the name is Afx:400000:8:0:0:0.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The lock and the names are made once and never freed, so they still serve while static
    // objects are being destroyed.
    static std::mutex* const mutex = new std::mutex;
    static std::set<std::string>* const names = new std::set<std::string>;
    HINSTANCE instance = AfxGetInstanceHandle();
    char text[96];
    std::snprintf(text, sizeof text, "Afx:%lx:%x:%lx:%lx:%lx", reinterpret_cast<unsigned long>(instance), nClassStyle,
                  reinterpret_cast<unsigned long>(hCursor), reinterpret_cast<unsigned long>(hbrBackground),
                  reinterpret_cast<unsigned long>(hIcon));
    LPCSTR name = nullptr;
    {
        std::lock_guard lock(*mutex);
        // A set does not move its elements, so the pointer handed out stays good as more names are
        // added. A name that is there already is returned as it stands.
        name = names->insert(text).first->c_str();
    }
    WNDCLASS existing {};
    if (!GetClassInfo(instance, name, &existing)) {
        WNDCLASS windowClass {};
        windowClass.style = nClassStyle;
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = hCursor;
        windowClass.hbrBackground = hbrBackground;
        windowClass.hIcon = hIcon;
        windowClass.lpszClassName = name;
        RegisterClass(&windowClass);
    }
    return name;
}

// --- The object and its handle ------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CWnd, CCmdTarget, &CWnd::CreateObject)

CObject* CWnd::CreateObject()
{
    return new CWnd;
}

// WM_NCDESTROY is the one message that the base class takes through its map; other messages reach
// the On handlers when a derived class lists them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // The loop records live on the stack of RunModalLoop and outlast the object. They are told
    // that it is gone, so the loops unwind without reading it.
    for (TwModalLoop* loop = m_pModalLoop; loop; loop = loop->outer) {
        loop->wnd = nullptr;
        loop->going = false;
    }
    m_pModalLoop = nullptr;
    // The thread state outlives this object as well, so its pointers to it are cleared before
    // tool-tip code can follow them.
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_pLastHit == this)
        state->m_pLastHit = nullptr;
    if (state->m_pToolTip == this)
        state->m_pToolTip = nullptr;
    twLetGoOfControls(*this);
    // An object that goes first takes its window with it.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    // Destroying the window normally detaches the object by way of WM_NCDESTROY. An object the
    // permanent map does not name for its handle, such as a temporary one, just gives the handle
    // up and leaves the window alive.
    if (m_hWnd)
        Detach();
}

HWND CWnd::GetSafeHwnd() const
{
    // Meant to work on a null pointer too, giving a null handle. The test goes through opaque
    // because a compiler may assume that this is never null and drop a direct comparison.
    const CWnd* self = opaque(this);
    return self ? self->m_hWnd : nullptr;
}

// Finds just the objects attached in this thread and never makes one, so null means that no object
// of the class library receives the window's messages.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? threadMaps().windows.permanent(hWnd) : nullptr;
}

// Unlike FromHandlePermanent, this makes an object when the map has none. Such an object holds the
// handle alone: no procedure is installed, so the window's messages do not come to it.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return threadMaps().windows.find(hWnd, [hWnd] {
        auto* wnd = new CWnd;
        wnd->m_hWnd = hWnd;
        return wnd;
    });
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // A handle that is not a live window is refused before the map is touched.
    return IsWindow(hWndNew) && threadMaps().windows.attachTo(hWndNew, this, m_hWnd);
}

HWND CWnd::Detach()
{
    return threadMaps().windows.detachFrom(this, m_hWnd);
}

// The place of the procedure that the window had before the class library's. Null means that there
// is none to call or put back, and DefWindowProc then uses the system's default.
WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

void CWnd::PreSubclassWindow()
{
}

// Takes over a window that exists already. The object is attached first, then PreSubclassWindow
// runs while messages still go to the old procedure, and the new procedure goes in last.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC procedure = AfxGetAfxWndProc();
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    WNDPROC* super = GetSuperWndProcAddr();
    // A procedure already stored is kept. The class library's own is never stored, as calling it
    // for default handling would recurse.
    if (!*super && previous != procedure)
        *super = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // Without a parent there is no control to look for, and the result is FALSE.
    HWND control = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
    return control && SubclassWindow(control);
}

// Undoes SubclassWindow and returns the handle, with the window still alive. The slot is emptied
// so that a later SubclassWindow can store a new previous procedure.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (WNDPROC super = *GetSuperWndProcAddr())
        SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG>(super));
    *GetSuperWndProcAddr() = nullptr;
    return Detach();
}

// --- Creation and the end ---------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // No class name selects the default one, registered here on demand.
    if (!cs.lpszClass) {
        registerDefaultClass(cs.hInstance);
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

// The object waits in m_pWndInit while a creation hook is installed; the hook attaches it during
// CreateWindowEx. All that was changed for this is saved first and restored after, because a
// handler may create further windows within this call. On failure PostNcDestroy still runs, so an
// object that deletes itself there is not leaked, and callers must not count on it afterwards.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The structure lists the height before the width and y before x, the reverse of the
    // parameters.
    CREATESTRUCT cs { lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x, LONG(dwStyle),
                      lpszWindowName, lpszClassName, dwExStyle };
    // PreCreateWindow may change any field or refuse the window, and the call below uses the
    // structure rather than the parameters.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AFX_THREAD_STATE* state = AfxGetThreadState();
    CWnd* outerInit = state->m_pWndInit;
    state->m_pWndInit = this;
    TwCreateHookSlot previous = twSetCreateHook(TwCreateHookSlot { attachNewWindow, nullptr });
    TwCreateHookSlot savedOuter = tOuterHook;
    // In a nested creation the hook found is this library's own. Storing it as the outer one would
    // make attachNewWindow call itself without end, so the outer hook already known stays.
    if (previous.hook != attachNewWindow)
        tOuterHook = previous;
    HWND window = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                   cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Compares the pointer without reading the object: if the window was made and destroyed again
    // inside the call, the object may already be deleted.
    bool attached = state->m_pWndInit != this;
    state->m_pWndInit = outerInit;
    twSetCreateHook(previous);
    tOuterHook = savedOuter;
    // A window never made had no WM_NCDESTROY to end the object's part in it.
    if (!attached)
        PostNcDestroy();
    // Taken from the local handle and not from m_hWnd, as the object may be gone by now.
    return window != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The corners become a position and a size, and the child's id travels in the menu parameter,
    // where the window system expects it for child windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // A window made this way is a child whatever the caller asked for: WS_CHILD is added and
    // WS_POPUP removed. The context goes along as the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, (dwStyle | WS_CHILD) & ~WS_POPUP, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::DestroyWindow()
{
    // PostNcDestroy runs within this call, so an object that deletes itself there is gone on
    // return; nothing is read from it afterwards.
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

// The last call an object gets for its window. A derived class may delete itself here, so the
// callers in this class do not touch the object after it.
void CWnd::PostNcDestroy()
{
}

void CWnd::OnNcDestroy()
{
    // Default handling comes first because it needs the handle and the previous procedure, both of
    // which the next call gives up.
    Default();
    letGoOfWindow();
}

// Ends the object's part in its window: modal loops stop, thread pointers are cleared, the old
// procedure returns, the handle is detached and PostNcDestroy runs last. It is reached from
// OnNcDestroy, or from AfxWndProc when a derived procedure kept WM_NCDESTROY to itself.
void CWnd::letGoOfWindow()
{
    for (TwModalLoop* loop = m_pModalLoop; loop; loop = loop->outer)
        loop->going = false;
    if (CWinThread* thread = AfxGetThread()) {
        // The end of the thread's main window ends its message loop, and so normally the program.
        if (thread->m_pMainWnd == this) {
            thread->m_pMainWnd = nullptr;
            AfxPostQuitMessage(0);
        }
        if (thread->m_pActiveWnd == this)
            thread->m_pActiveWnd = nullptr;
    }
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_pLastHit == this) {
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
    }
    // The procedure from before comes back, unless someone subclassed the
    // window again after us.
    auto current = reinterpret_cast<WNDPROC>(GetWindowLong(m_hWnd, GWL_WNDPROC));
    WNDPROC super = *GetSuperWndProcAddr();
    // Another procedure on top of ours may still call into the chain; overwriting it would cut off
    // whoever installed it.
    if (super && current == AfxGetAfxWndProc())
        SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG>(super));
    Detach();
    PostNcDestroy();
}

// --- Messages -------------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message maps get the message first, and the default procedure gets what they leave.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Passes the message to the procedure from before the class library's. The library's own
// procedures are ruled out, since they would call WindowProc again and recurse; the system's
// default takes their place.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC super = m_pfnSuper ? m_pfnSuper : *GetSuperWndProcAddr();
    if (super && super != AfxWndProc && super != AfxGetAfxWndProc())
        return ::CallWindowProc(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}

// Hands on the message as it arrived, from the thread's record and not from a handler's arguments.
// It is meaningful only while a message is being handled.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Commands and notifications have their own routes. Other messages go to this window's map, and
// those without an entry there may be reflected to the control they are about. The result is
// written only when the message was handled, so on FALSE the caller's value stands.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    bool handled = false;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled ? 1 : 0;
    } else if (message == WM_NOTIFY) {
        handled = OnNotify(wParam, lParam, &result);
    } else if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0)) {
        // An entry found here ends the search: if its call reports the message as not handled, it
        // goes on to the default and is not reflected.
        handled = entry->pfnCall(*entry, this, wParam, lParam, &result);
    } else if (HWND child = notifyingChild(*this, message, wParam, lParam)) {
        // No handler of the parent's own: the control may take it.
        CWnd* control = FromHandlePermanent(child);
        // The control takes part only if it has an attached object; a bare window leaves the
        // message to the default.
        handled = control && control->OnChildNotify(message, wParam, lParam, &result);
    }
    if (handled && pResult)
        *pResult = result;
    return handled;
}

// The control that sent the command is asked first, then the command goes round the command
// targets by id and code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (!control) {
        // From a menu or an accelerator the high word is no notification code. An accelerator with
        // id 101 arrives as 0x00010065, and its 1 is replaced by CN_COMMAND so that both sources
        // reach the same handler.
        code = CN_COMMAND;
    } else {
        if (CWnd* child = FromHandlePermanent(control)) {
            if (child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
                return TRUE;
        }
        // A control without an id cannot be told apart by the map, so nothing is routed for it.
        if (id == 0)
            return FALSE;
    }
    // The notification code and the message share one argument, code in the low word, so one
    // method can route commands and notifications.
    return OnCmdMsg(id, MAKELONG(code, WM_COMMAND), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only a control of this process that is alive may have its notification
    // read; anything else is passed by unread.
    if (!header || !isLocalLiveWindow(header->hwndFrom))
        return FALSE;
    // As with commands, the control itself comes before the parent's handlers.
    if (CWnd* child = FromHandlePermanent(header->hwndFrom)) {
        if (child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, pResult))
            return TRUE;
    }
    // Carries the result pointer along with the header, so the handler found can set the value
    // that the sender receives.
    AFX_NOTIFY notify { pResult, header };
    return OnCmdMsg(UINT(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Sends a parent's message to this control's own map, its number raised by WM_REFLECT_BASE so that
// the control can tell it from a message of its own. The raised number is none that notifyingChild
// knows, so it is not reflected a second time.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Named with its class, the call passes over an override of OnWndMsg, while GetMessageMap
        // still supplies the map.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // Reflected commands are looked up under id 0, because a control's map need not know the
        // id its parent gave it.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Gives the handler somewhere to write when the caller wants no result.
        LRESULT ignored = 0;
        AFX_NOTIFY notify { pResult ? pResult : &ignored, header };
        return CCmdTarget::OnCmdMsg(0, MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // The colour messages are folded into one, with the kind of control as the distance
            // from the first: WM_CTLCOLORSTATIC gives 6. The structure lives on the stack, so a
            // handler must not keep its address.
            AFX_CTLCOLOR colour { reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                                  message - WM_CTLCOLORMSGBOX };
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&colour), pResult);
        }
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    return child && child->SendChildNotifyLastMsg(pResult);
}

// Uses the thread's record, so it must be called while the parent is still handling the message to
// be reflected.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tool-tip filter just watches; FALSE lets the message go on to be translated and
    // dispatched.
    if (auto filter = AfxGetModuleState()->m_pfnFilterToolTipMessage)
        filter(pMsg, this);
    return FALSE;
}

// Asks the message's window first and then each parent, up to and including hWndStop. Windows
// without an attached object are skipped, and a message for no window gives FALSE at once.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND window = pMsg->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* wnd = FromHandlePermanent(window)) {
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (window == hWndStop)
            break;
    }
    return FALSE;
}

// --- Modal loops ----------------------------------------------------------------------------------

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // The object may be deleted while the loop runs, so the handle is copied beforehand.
    const HWND window = m_hWnd;
    // Lives on this stack and is linked to the object, which lets its destructor, letGoOfWindow
    // and EndModalLoop stop the loop from outside.
    TwModalLoop loop { this, m_pModalLoop };
    m_pModalLoop = &loop;
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND parent = ::GetParent(window);
    CWinThread* thread = AfxGetThread();
    MSG local {};
    // PumpMessage reads into the thread's own message, so looking there shows what it last
    // fetched, including the exit code of a quit message.
    MSG* msg = thread ? &thread->m_msgCur : &local;
    // The object is asked only while it is known to be there.
    auto continuing = [&] { return loop.going && loop.wnd && IsWindow(window) && loop.wnd->ContinueModal(); };
    // Idle work is due at the start too, so a window to be shown on idle appears before any input
    // comes.
    bool idle = true;
    LONG idleCount = 0;
    while (continuing()) {
        // Idle phase: it goes on while the queue is empty and the window still wants idle calls.
        while (idle && !PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                ::ShowWindow(window, SW_SHOWNORMAL);
                showOnIdle = false;
            }
            // Sent at the first idle step of a round only, as idleCount then moves on.
            if (!(dwFlags & MLF_NOIDLEMSG) && parent && idleCount == 0)
                ::SendMessage(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(window));
            // With MLF_NOKICKIDLE the window is not asked and the phase ends at once. Otherwise a
            // reply of 0 ends it, and the count tells the window how many steps it has had.
            if ((dwFlags & MLF_NOKICKIDLE) || !::SendMessage(window, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
            // The messages sent above run arbitrary handlers, which may have closed the window or
            // ended the loop.
            if (!continuing())
                break;
        }
        // Message phase: the first fetch may block, then the queue is emptied before idle work is
        // considered again.
        while (continuing()) {
            bool pumped = false;
            if (thread) {
                pumped = thread->PumpMessage();
            } else if (GetMessage(msg, nullptr, 0, 0) > 0) {
                pumped = true;
                TranslateMessage(msg);
                DispatchMessage(msg);
            }
            if (!pumped) {
                // The quit message is for the loop outside.
                PostQuitMessage(static_cast<int>(msg->wParam));
                loop.going = false;
                loop.result = -1;
                break;
            }
            // Some messages do not start a new idle round. Without a thread object that is
            // WM_PAINT, so painting caused by idle work does not set off idle work again.
            if (thread ? thread->IsIdleMessage(msg) : msg->message != WM_PAINT) {
                idle = true;
                idleCount = 0;
            }
            if (!PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE))
                break;
        }
    }
    // Unlinks this record before its stack frame ends; a destroyed object has nothing to unlink
    // from. The flags stay while an outer loop on the same object still needs them.
    if (loop.wnd) {
        loop.wnd->m_pModalLoop = loop.outer;
        if (!loop.outer)
            loop.wnd->m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    }
    return loop.result;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Stops all loops running on this object, not just the innermost. A loop that has already stopped
// keeps the result it has.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    for (TwModalLoop* loop = m_pModalLoop; loop; loop = loop->outer) {
        if (loop->going) {
            loop->going = false;
            loop->result = nResult;
        }
    }
    // The flag makes the wake-up happen once, however often this is called.
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes a loop that waits for a message.
        PostMessage(WM_NULL);
    }
}

// --- Tool tips ------------------------------------------------------------------------------------

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!bEnable) {
        if (!(m_nFlags & WF_TOOLTIPS))
            return TRUE;
        // Only the window that the tip belongs to cancels it, so another window's tip stays.
        if (AfxGetThreadState()->m_pLastHit == this)
            CancelToolTips(TRUE);
        m_nFlags &= ~WF_TOOLTIPS;
        return TRUE;
    }
    if (!(m_nFlags & WF_TOOLTIPS)) {
        // The filter serves the whole module and stays when one window turns its tips off;
        // FilterToolTipMessage then goes by the window's own flag.
        AfxGetModuleState()->m_pfnFilterToolTipMessage = filterToolTips;
        m_nFlags |= WF_TOOLTIPS;
    }
    return TRUE;
}

void CWnd::CancelToolTips(BOOL)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_pToolTip && state->m_pToolTip->m_hWnd)
        state->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    // With the last hit forgotten, the next mouse move over the same control counts as a new hit
    // and can show the tip again. m_lastInfo stays, so the old tool can still be removed then.
    state->m_pLastHit = nullptr;
    state->m_nLastHit = -1;
}

// Returns the control id of the child under the point, or -1 when the point is outside or on the
// window itself. The tip's text is left to be asked for through a notification.
int CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND child = ::ChildWindowFromPoint(m_hWnd, point);
    if (!child || child == m_hWnd)
        return -1;
    // The caller states the size of its structure, and nothing is written when that is too small.
    if (pTI && pTI->cbSize >= sizeof(TOOLINFO)) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(child);
        pTI->uFlags |= TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return ::GetDlgCtrlID(child);
}

// Sees each message before dispatch and keeps one tip control in step with what lies under the
// mouse. It goes on only for mouse moves and button releases with no button down, and only in the
// nearest window that has tips enabled. A new hit adds its tool, relays the message and then
// removes the former tool; an unchanged hit just relays.
void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    bool mouse = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP
        || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    // GetKeyState is negative while a key or button is down.
    bool buttonsUp = GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0 && GetKeyState(VK_MBUTTON) >= 0;
    if (!(m_nFlags & WF_TOOLTIPS) || !mouse || !buttonsUp)
        return;
    // The first window up from the message's that shows tool tips must be this one.
    for (HWND window = pMsg->hwnd;; window = ::GetParent(window)) {
        if (!window)
            return;
        if (window == m_hWnd)
            break;
        CWnd* wnd = FromHandlePermanent(window);
        if (wnd && (wnd->m_nFlags & WF_TOOLTIPS))
            return;
    }
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // One control serves the whole thread. It is made on first need and starts inactive, until a
    // hit turns it on.
    if (!state->m_pToolTip) {
        HWND control = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                        AfxGetInstanceHandle(), nullptr);
        if (!control)
            return;
        // A tool-tip control object, so that callers may set its delays.
        auto* tip = new CToolTipCtrl;
        tip->Attach(control);
        state->m_pToolTip = tip;
        tip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    CWnd* tip = state->m_pToolTip;
    // A tool for the window as a whole, added once: TTM_GETTOOLINFO fails only while it is not
    // there yet.
    TOOLINFO whole {};
    whole.cbSize = sizeof whole;
    whole.uFlags = TTF_IDISHWND;
    whole.hwnd = m_hWnd;
    whole.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    if (!tip->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&whole))) {
        whole.lpszText = LPSTR_TEXTCALLBACK;
        tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&whole));
    }
    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    TOOLINFO info {};
    info.cbSize = sizeof info;
    int hit = OnToolHitTest(point, &info);
    // The window is part of the comparison as well as the hit, since two windows may use the same
    // control id. No hit has no owner.
    CWnd* owner = hit != -1 ? this : nullptr;
    auto relay = [&] {
        // A copy, because the message itself is still to be dispatched and must keep its window
        // and coordinates.
        MSG relayed = *pMsg;
        auto under = reinterpret_cast<HWND>(tip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&pMsg->pt)));
        if (under) {
            relayed.hwnd = under;
            // The position in lParam is relative to the window that received the message, so it is
            // worked out anew for the window under the pointer. Moves over the non-client area
            // carry screen coordinates and are left alone.
            if (isMouseMessage(relayed.message)) {
                POINT client = pMsg->pt;
                ::ScreenToClient(under, &client);
                relayed.lParam = MAKELPARAM(client.x, client.y);
            }
        }
        tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    };
    if (state->m_nLastHit != hit || state->m_pLastHit != owner) {
        if (hit != -1) {
            TOOLINFO added = info;
            // These two flags speak to this method and not to the tip control. TTF_ALWAYSTIP is
            // read from the untouched info below.
            added.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&added));
            if ((info.uFlags & TTF_ALWAYSTIP) || GetTopLevelParent() == GetForegroundWindow())
                tip->SendMessage(TTM_ACTIVATE, TRUE);
        }
        relay();
        // The size is zero until a first hit has been recorded, so at the beginning there is no
        // tool to remove.
        if (state->m_lastInfo.cbSize == sizeof(TOOLINFO))
            tip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&state->m_lastInfo));
        state->m_pLastHit = owner;
        state->m_nLastHit = hit;
        state->m_lastInfo = info;
        // The text may be freed below, so the record that outlives this call must not point to it.
        state->m_lastInfo.lpszText = nullptr;
    } else if (hit != -1) {
        relay();
    }
    // A text the hit test allocated is the class library's to free.
    if (info.lpszText != LPSTR_TEXTCALLBACK)
        std::free(info.lpszText);
}

// Constant, so that it holds before any static initialiser runs; the
// platform's GetVersion reports 4.0.
const AUX_DATA afxData { TRUE, 2, 2 };

HRESULT AfxGetClassIDFromString(LPCSTR lpsz, LPCLSID lpClsID)
{
    if (!lpClsID)
        return E_POINTER;
    // The caller's class id is cleared, so it holds no leftover value after this failure.
    if (!lpsz) {
        *lpClsID = {};
        return CO_E_CLASSSTRING;
    }
    const std::u16string text = twWideFromAnsi(lpsz);
    // A leading brace marks the written form of a class id; other text, such as Name.Object.1, is
    // looked up as a program id.
    return lpsz[0] == '{' ? CLSIDFromString(text.c_str(), lpClsID) : CLSIDFromProgID(text.c_str(), lpClsID);
}

// --- Relations and the window system's calls ------------------------------------------------------

CWnd* CWnd::GetParentOwner() const
{
    return FromHandle(::GetParent(m_hWnd));
}

// Climbs until a window has no parent, and returns the window itself if it has none. For a popup,
// GetParent gives the owner, so the climb goes on from a dialog to the window that owns it.
CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    for (HWND up = ::GetParent(top); up; up = ::GetParent(up))
        top = up;
    return FromHandle(top);
}

void CWnd::ActivateTopParent()
{
    HWND foreground = ::GetForegroundWindow();
    // Nothing happens when the foreground window is this one or contains it, so focus within the
    // active window is not disturbed.
    if (foreground && (foreground == m_hWnd || ::IsChild(foreground, m_hWnd)))
        return;
    if (CWnd* top = GetTopLevelParent())
        top->SetForegroundWindow();
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Bits are removed before others are added, so a bit in both masks ends up set: style 6 with 2
// removed and 1 added gives 5. FALSE means that nothing changed, and then no repositioning happens
// either.
BOOL modifyStyle(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLong(window, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(window, index, LONG(changed));
    // Style changes to the frame show after a call such as this one with SWP_FRAMECHANGED;
    // position, size, order and activation are held fixed.
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// Lists each child before its own children, and siblings from the top of the stacking order down.
// The handles are a snapshot and may go stale once messages are sent.
void collectDescendants(HWND parent, bool deep, std::vector<HWND>& out)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        out.push_back(child);
        if (deep)
            collectDescendants(child, true, out);
    }
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return modifyStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return modifyStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    // No new parent makes the desktop the parent. The result is the former parent.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const
{
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLong(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Searches at any depth and takes the first match in the order of collectDescendants. With
// bOnlyPerm a match without an attached object is passed over and the search goes on.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    std::vector<HWND> descendants;
    collectDescendants(m_hWnd, true, descendants);
    for (HWND window : descendants) {
        if (::GetDlgCtrlID(window) != nID)
            continue;
        if (!bOnlyPerm)
            return FromHandle(window);
        if (CWnd* wnd = FromHandlePermanent(window))
            return wnd;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the id the control had before.
    return static_cast<int>(::SetWindowLong(m_hWnd, GWL_ID, nID));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null window means HWND_TOP, so the window rises to the top unless SWP_NOZORDER is among
    // the flags.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::BringWindowToTop()
{
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CWnd::ShowOwnedPopups(BOOL bShow)
{
    return ::ShowOwnedPopups(m_hWnd, bShow);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// The rectangle is mapped as two points, top left and bottom right, which works because the
// members of RECT lie in that order.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

// Without a target window the points are mapped to the screen.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    MapWindowPoints(pwndTo, reinterpret_cast<POINT*>(lpRect), 2);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    // The object returned is for the window that had the capture before, not for this one.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Works from a list taken at the start, because the handlers called may create or destroy windows.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    std::vector<HWND> descendants;
    collectDescendants(m_hWnd, bDeep != FALSE, descendants);
    for (HWND window : descendants) {
        // An earlier recipient may have destroyed this window.
        if (!IsWindow(window))
            continue;
        if (!bOnlyPerm) {
            ::SendMessage(window, message, wParam, lParam);
            continue;
        }
        // Calls the object directly, so a procedure installed on top of the class library's does
        // not see the message.
        if (CWnd* wnd = FromHandlePermanent(window))
            AfxCallWndProc(wnd, window, message, wParam, lParam);
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// Each context must go back through ReleaseDC. The object comes from FromHandle, so it should not
// be kept beyond the present work.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

namespace {

// Lets the region methods accept no region, which they pass on as a null handle.
HRGN regionOf(CRgn* region)
{
    return region ? static_cast<HRGN>(region->m_hObject) : nullptr;
}

} // namespace

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(::GetDCEx(m_hWnd, regionOf(prgnClip), flags));
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, regionOf(pRgn), bErase);
}

void CWnd::ValidateRect(const RECT* lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, regionOf(pRgn));
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, regionOf(prgnUpdate), flags);
}

BOOL CWnd::GetUpdateRect(RECT* lpRect, BOOL bErase)
{
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

// Must be paired with EndPaint on the same structure, which holds the context to release.
CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(const PAINTSTRUCT* lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

// A window that was never given a font answers with null, as it uses the system font.
CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // No menu removes the one shown. The former menu is not destroyed by this, so whoever made it
    // still has to free it.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

// --- The default handlers -----------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The argument is not used; Default passes on the message with its original parameters, and
    // the answer decides whether creation goes on.
    return static_cast<int>(Default());
}

BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    return static_cast<BOOL>(Default());
}

// The short handlers from here on ignore their arguments and pass on the message recorded by
// AfxCallWndProc. An override that calls one with changed arguments therefore does not change what
// the default procedure sees.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return static_cast<UINT>(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnSysColorChange() { Default(); }

// OnWndMsg reflects a message only when the map has no entry for it. A derived class that handles
// this one and calls the base version gets the reflection here instead, before the default.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The control is found by id, as this message carries no window handle, and it must have
        // an attached object.
        CWnd* child = GetDescendantWindow(int(lpMeasureItemStruct->CtlID), TRUE);
        if (child && child->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // The control's answer is the comparison result, so it is returned in place of the default
    // one.
    LRESULT result = 0;
    if (lpCompareItemStruct && ReflectLastMsg(lpCompareItemStruct->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (lpDeleteItemStruct && ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // For the other events lParam is not a window and must not be looked up.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY)
        && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT result = 0;
    // When the control handled the message, its result is the brush to paint the background with;
    // otherwise the default procedure chooses one.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}
