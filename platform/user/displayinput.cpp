// Input from the X display: the mouse and keys of the windows the GDI's
// presentation shows (gdi/present.cpp) become the window system's injected
// input, as a test's would. The events are read on a connection of their own
// by one thread, which never takes the GDI's lock (so the presentation can
// stop it while holding that lock) and uses no Xlib call but on its own
// connection.
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/window.hpp>
#include <platform/windowhooks.hpp>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tw::user {

namespace {

constexpr long kInputMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask;

struct Reader {
    std::mutex mutex;
    ::Display* display { nullptr };
    std::thread thread;
    int wake[2] { -1, -1 };
    bool stop { false };
    std::vector<std::pair<::Window, HWND>> toWatch;  // handed over to the reader's connection
    // Counts of the windows handed over and of those whose events the server
    // now sends to the reader.
    unsigned long handedOver { 0 };
    unsigned long watched { 0 };
    std::condition_variable watching;
    std::unordered_map<::Window, HWND> windows;        // the reader's own
    // The server's clock in the window system's: the offset of the last event
    // whose time could be taken as it stands.
    bool clockKnown { false };
    DWORD clockOffset { 0 };
};

Reader& reader()
{
    static Reader* instance = new Reader; // outlives the static destructors
    return *instance;
}

int ignoreError(::Display*, XErrorEvent*)
{
    return 0;
}

struct KeyName {
    KeySym symbol;
    int key;
};

// Keys by the symbol of their unshifted level. Letters and digits are their
// own codes (below).
constexpr KeyName kKeys[] = {
    { XK_BackSpace, VK_BACK },     { XK_Tab, VK_TAB },           { XK_ISO_Left_Tab, VK_TAB },
    { XK_Return, VK_RETURN },      { XK_KP_Enter, VK_RETURN },   { XK_Escape, VK_ESCAPE },
    { XK_space, VK_SPACE },        { XK_Pause, VK_PAUSE },       { XK_Caps_Lock, VK_CAPITAL },
    { XK_Prior, VK_PRIOR },        { XK_Next, VK_NEXT },         { XK_End, VK_END },
    { XK_Home, VK_HOME },          { XK_Left, VK_LEFT },         { XK_Up, VK_UP },
    { XK_Right, VK_RIGHT },        { XK_Down, VK_DOWN },         { XK_Print, VK_SNAPSHOT },
    { XK_Insert, VK_INSERT },      { XK_Delete, VK_DELETE },     { XK_Help, VK_HELP },
    { XK_Shift_L, VK_LSHIFT },     { XK_Shift_R, VK_RSHIFT },    { XK_Control_L, VK_LCONTROL },
    { XK_Control_R, VK_RCONTROL }, { XK_Alt_L, VK_LMENU },       { XK_Meta_L, VK_LMENU },
    { XK_Alt_R, VK_RMENU },        { XK_ISO_Level3_Shift, VK_RMENU }, { XK_Super_L, VK_LWIN },
    { XK_Super_R, VK_RWIN },       { XK_Menu, VK_APPS },         { XK_Num_Lock, VK_NUMLOCK },
    { XK_Scroll_Lock, VK_SCROLL }, { XK_KP_Multiply, VK_MULTIPLY }, { XK_KP_Add, VK_ADD },
    { XK_KP_Subtract, VK_SUBTRACT }, { XK_KP_Divide, VK_DIVIDE }, { XK_semicolon, VK_OEM_1 },
    { XK_equal, VK_OEM_PLUS },     { XK_comma, VK_OEM_COMMA },   { XK_minus, VK_OEM_MINUS },
    { XK_period, VK_OEM_PERIOD },  { XK_slash, VK_OEM_2 },       { XK_grave, VK_OEM_3 },
    { XK_bracketleft, VK_OEM_4 },  { XK_backslash, VK_OEM_5 },   { XK_bracketright, VK_OEM_6 },
    { XK_apostrophe, VK_OEM_7 },
};

// The numeric pad: its digits with Num Lock on, else the keys printed beside
// them (as the window system's keyboard has them).
struct PadKey {
    KeySym navigation;
    KeySym digitSymbol;
    int digit;
    int key;
};
constexpr PadKey kPadKeys[] = {
    { XK_KP_Insert, XK_KP_0, VK_NUMPAD0, VK_INSERT }, { XK_KP_End, XK_KP_1, VK_NUMPAD1, VK_END },
    { XK_KP_Down, XK_KP_2, VK_NUMPAD2, VK_DOWN },     { XK_KP_Next, XK_KP_3, VK_NUMPAD3, VK_NEXT },
    { XK_KP_Left, XK_KP_4, VK_NUMPAD4, VK_LEFT },     { XK_KP_Begin, XK_KP_5, VK_NUMPAD5, VK_CLEAR },
    { XK_KP_Right, XK_KP_6, VK_NUMPAD6, VK_RIGHT },   { XK_KP_Home, XK_KP_7, VK_NUMPAD7, VK_HOME },
    { XK_KP_Up, XK_KP_8, VK_NUMPAD8, VK_UP },         { XK_KP_Prior, XK_KP_9, VK_NUMPAD9, VK_PRIOR },
    { XK_KP_Delete, XK_KP_Decimal, VK_DECIMAL, VK_DELETE },
};

int keyOf(XKeyEvent& event)
{
    KeySym symbol = XLookupKeysym(&event, 0);
    if (symbol >= XK_a && symbol <= XK_z)
        return int('A' + (symbol - XK_a));
    if (symbol >= XK_0 && symbol <= XK_9)
        return int('0' + (symbol - XK_0));
    if (symbol >= XK_F1 && symbol <= XK_F12)
        return int(VK_F1 + (symbol - XK_F1));
    for (const PadKey& pad : kPadKeys) {
        if (symbol == pad.navigation || symbol == pad.digitSymbol)
            return (event.state & Mod2Mask) ? pad.digit : pad.key;
    }
    for (const KeyName& name : kKeys) {
        if (name.symbol == symbol)
            return name.key;
    }
    return 0;
}

DWORD timeOf(Reader& r, Time serverTime)
{
    DWORD now = GetTickCount();
    auto server = static_cast<DWORD>(serverTime);
    DWORD mapped = server + r.clockOffset;
    // The two clocks keep their pace; when they seem not to (the first event,
    // a test clock turned on or off, a server started again) the event is now.
    if (!r.clockKnown || twTicksSince(mapped, now) > 1000 || twTicksSince(now, mapped) > 1000) {
        r.clockKnown = true;
        r.clockOffset = now - server;
        mapped = now;
    }
    return mapped;
}

// Where the event happened on the window system's screen: the window is where
// the program placed it, whatever a window manager made of it.
bool screenPoint(HWND top, int x, int y, POINT& point)
{
    RECT rect {};
    if (!GetWindowRect(top, &rect))
        return false;
    point = POINT { rect.left + x, rect.top + y };
    return true;
}

void moveTo(HWND top, int x, int y, DWORD time)
{
    POINT point {};
    if (!screenPoint(top, x, y, point))
        return;
    POINT now {};
    GetCursorPos(&now);
    if (now.x != point.x || now.y != point.y)
        twInjectMouseMove(point.x, point.y, time);
}

void deliver(Reader& r, XEvent& event)
{
    auto found = r.windows.find(event.xany.window);
    if (found == r.windows.end())
        return;
    HWND top = found->second;
    switch (event.type) {
    case MotionNotify:
        moveTo(top, event.xmotion.x, event.xmotion.y, timeOf(r, event.xmotion.time));
        break;
    case ButtonPress:
    case ButtonRelease: {
        static constexpr int kButtons[] = { 0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON };
        if (event.xbutton.button < 1 || event.xbutton.button > 3)
            break;  // the wheel and extra buttons mean nothing here
        DWORD time = timeOf(r, event.xbutton.time);
        moveTo(top, event.xbutton.x, event.xbutton.y, time);
        twInjectMouseButton(kButtons[event.xbutton.button], event.type == ButtonPress, time);
        break;
    }
    case KeyPress:
    case KeyRelease:
        if (int key = keyOf(event.xkey))
            twInjectKeyIn(top, key, event.type == KeyPress, timeOf(r, event.xkey.time));
        break;
    case DestroyNotify:
        r.windows.erase(found);
        break;
    default:
        break;
    }
}

void readLoop(Reader& r)
{
    int connection = ConnectionNumber(r.display);
    for (;;) {
        if (!XPending(r.display)) {
            pollfd ready[2] = { { connection, POLLIN, 0 }, { r.wake[0], POLLIN, 0 } };
            poll(ready, 2, -1);
            char drained[64];
            while (read(r.wake[0], drained, sizeof drained) > 0) {
            }
        }
        std::vector<std::pair<::Window, HWND>> added;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            if (r.stop)
                return;
            added.swap(r.toWatch);
        }
        for (auto& [window, top] : added) {
            XSelectInput(r.display, window, kInputMask | StructureNotifyMask);
            r.windows[window] = top;
        }
        if (!added.empty()) {
            XSync(r.display, False);
            std::lock_guard<std::mutex> lock(r.mutex);
            r.watched += added.size();
            r.watching.notify_all();
        }
        while (XPending(r.display)) {
            XEvent event;
            XNextEvent(r.display, &event);
            deliver(r, event);
        }
    }
}

} // namespace

bool startDisplayInput(const char* name)
{
    Reader& r = reader();
    stopDisplayInput();
    ::Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    XSetErrorHandler(ignoreError);
    // Held keys repeat as presses alone, as the window system's do.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    if (pipe2(r.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        XCloseDisplay(display);
        return false;
    }
    r.display = display;
    r.stop = false;
    r.handedOver = r.watched = 0;
    r.clockKnown = false;
    r.thread = std::thread([&r] { readLoop(r); });
    return true;
}

void stopDisplayInput()
{
    Reader& r = reader();
    if (!r.display)
        return;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.stop = true;
        r.toWatch.clear();
        r.watching.notify_all();
    }
    char poke = 1;
    (void)!write(r.wake[1], &poke, 1);
    r.thread.join();
    XCloseDisplay(r.display);
    r.display = nullptr;
    r.windows.clear();
    close(r.wake[0]);
    close(r.wake[1]);
    r.wake[0] = r.wake[1] = -1;
}

void watchDisplayInput(unsigned long window, HWND top)
{
    Reader& r = reader();
    if (!r.display)
        return;
    std::unique_lock<std::mutex> lock(r.mutex);
    r.toWatch.emplace_back(window, top);
    unsigned long ticket = ++r.handedOver;
    char poke = 1;
    (void)!write(r.wake[1], &poke, 1);
    // A window shown is one the user may click at once: its events are asked
    // for before it is shown. The reader never waits for the caller, so the
    // bound only guards against a server that stopped answering.
    r.watching.wait_for(lock, std::chrono::seconds(2), [&] { return r.watched >= ticket || r.stop; });
}

} // namespace tw::user
