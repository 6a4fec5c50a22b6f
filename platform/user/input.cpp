// Mouse and keyboard input: events injected by tests and the display
// backend, their way through the owning thread's queue into messages (hit
// test, activation, cursor, double clicks), the key states, the capture,
// character translation and the input parts of the default window procedure.
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstdlib>

namespace tw::user {

namespace {

// Turns injected mouse and key events into window messages in two stages. Injection updates the
// shared key state and cursor, then appends an InputEvent to one thread's queue. When that thread
// asks for input, takeInput cooks the event, which means choosing its window and building its MSG,
// and hands it out if the filter admits it. Each queue has its own key state, which follows as
// events are taken or dropped, so it can lag behind the shared one. Cooking a mouse event sends
// messages with the lock released, so windows and queue positions are looked up again afterwards.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;          // the thread's state
// The same bit as kToggled. Which meaning holds depends on the table: a queue's keys use the
// toggle, asyncKeys use this one.
constexpr BYTE kPressedSinceRead = 0x01; // the state now

// Per thread and set by noteRetrieved, so GetMessageTime and GetMessagePos answer for the last
// message the calling thread retrieved.
thread_local DWORD tMessageTime = 0;
thread_local POINT tMessagePos {};

// Accepts null, so a findLocked result can be passed directly. A window that can still be found
// but is no longer Alive counts as gone.
bool alive(const Window* window)
{
    return window && window->life == Life::Alive;
}

// The list holds the windows that answered HTTRANSPARENT for the event being cooked.
bool skipped(const std::vector<HWND>& transparent, const Window& window)
{
    return std::find(transparent.begin(), transparent.end(), window.handle) != transparent.end();
}

// Down through the children whose rectangle holds the point, while it lies in
// the client area; hidden, disabled and transparent children are passed by.
Window* deepestUnderLocked(Window& window, POINT point, const std::vector<HWND>& transparent)
{
    // A point on the window's own frame ends the descent, since children lie in the client area.
    if (!holds(clientRectOnScreenLocked(window), point))
        return &window;
    // The first match wins, so the order of the list decides between overlapping siblings.
    for (Window* child : window.children) {
        if (alive(child) && (child->style & WS_VISIBLE) && !(child->style & WS_DISABLED)
            && !skipped(transparent, *child) && holds(windowRectOnScreenLocked(*child), point))
            return deepestUnderLocked(*child, point, transparent);
    }
    return &window;
}

// The window the mouse is over. A disabled top-level window is found (it
// answers HTERROR); a disabled child leaves the point to what lies below.
Window* windowUnderLocked(POINT point, const std::vector<HWND>& transparent)
{
    for (Window* window : wm().topLevel) {
        if (alive(window) && (window->style & WS_VISIBLE) && !skipped(transparent, *window)
            && holds(windowRectOnScreenLocked(*window), point))
            return deepestUnderLocked(*window, point, transparent);
    }
    return nullptr;
}

// The capture counts for the thread that set it. Another thread gets null here, and its mouse
// events go through the normal hit test.
Window* captureOfLocked(DWORD thread)
{
    Wm& state = wm();
    Window* capture = findLocked(state.capture);
    return alive(capture) && state.captureThread == thread ? capture : nullptr;
}

// --- Keys ---------------------------------------------------------------------------------

struct KeyPair {
    int generic;
    int left;
    int right;
};
constexpr KeyPair kKeyPairs[] = {
    { VK_SHIFT, VK_LSHIFT, VK_RSHIFT },
    { VK_CONTROL, VK_LCONTROL, VK_RCONTROL },
    { VK_MENU, VK_LMENU, VK_RMENU },
};

// Finds a pair by its left or right key. The shared code itself, such as VK_SHIFT, yields null and
// is then treated as an ordinary key.
const KeyPair* pairOf(int key)
{
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.left == key || pair.right == key)
            return &pair;
    }
    return nullptr;
}

// The code a key message carries: the pair's shared code for a left or
// right key.
int messageCodeOf(int key)
{
    const KeyPair* pair = pairOf(key);
    return pair ? pair->generic : key;
}

// Keys whose messages carry the extended bit, bit 24 of lParam.
constexpr int kExtendedKeys[] = { VK_RCONTROL, VK_RMENU, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT,
                                  VK_UP, VK_RIGHT, VK_DOWN, VK_INSERT, VK_DELETE, VK_DIVIDE, VK_NUMLOCK,
                                  VK_LWIN, VK_RWIN, VK_APPS };

bool isExtended(int key)
{
    return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), key) != std::end(kExtendedKeys);
}

// A key goes down or up. A press flips the toggle bit of the thread's state,
// and sets the "pressed since read" bit of the state now.
void applyOne(KeyStates& keys, int key, bool down, bool thread)
{
    BYTE& state = keys[std::size_t(key)];
    // Repeats of a held key change nothing here. In a thread's state a key goes from 0x00 to 0x81
    // when pressed, to 0x01 when released, and to 0x80 when pressed again.
    if (down && !(state & kDown))
        state = thread ? BYTE(state ^ kToggled) : BYTE(state | kPressedSinceRead);
    state = down ? BYTE(state | kDown) : BYTE(state & ~kDown);
}

void applyKey(KeyStates& keys, int key, bool down, bool thread)
{
    applyOne(keys, key, down, thread);
    // The shared code stays down while either side is held: releasing the left Shift with the
    // right one still down leaves VK_SHIFT down.
    if (const KeyPair* pair = pairOf(key)) {
        bool either = (keys[std::size_t(pair->left)] & kDown) || (keys[std::size_t(pair->right)] & kDown);
        applyOne(keys, pair->generic, either, thread);
    }
}

// Answers 0 for a message that is no button's, such as WM_MOUSEMOVE; callers use that as their
// condition.
int buttonKeyOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// Knows the plain client-area presses. Double clicks and non-client presses give false, which
// cookMouse relies on when it tests the built message.
bool isPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

WPARAM mouseKeysOf(const KeyStates& keys)
{
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & kDown)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & kDown)
        flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & kDown)
        flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & kDown)
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & kDown)
        flags |= MK_CONTROL;
    return flags;
}

// The thread has taken the event (or it was dropped): its key state follows.
void applyToThread(Queue& queue, const InputEvent& event)
{
    if (event.mouse) {
        if (int button = buttonKeyOf(event.message)) {
            applyKey(queue.keys, button, isPress(event.message), true);
            // A press while Alt is held means Alt was not tapped alone. Moves and releases leave
            // the flag as it is.
            queue.altAlone = queue.altAlone && !isPress(event.message);
        }
        return;
    }
    // event.keys holds the injected code, which may be a left or right one; the shared code
    // appears just in the built message.
    int key = int(event.keys);
    bool down = event.message == WM_KEYDOWN;
    if (down) {
        bool alt = key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
        bool fresh = !(queue.keys[VK_MENU] & kDown);
        // Alt pressed without Control or Shift sets the flag, its repeats keep it, and another key
        // going down clears it. A release does not touch it, so it is still there when Alt's
        // WM_SYSKEYUP is handled. The old key state is needed, so this comes before applyKey.
        queue.altAlone = alt ? (fresh ? !(queue.keys[VK_CONTROL] & kDown) && !(queue.keys[VK_SHIFT] & kDown)
                                      : queue.altAlone)
                             : false;
    }
    applyKey(queue.keys, key, down, true);
}

// --- Events becoming messages ---------------------------------------------------------------

enum class Outcome { Deliver, Drop, Rerouted };

// The messages an event may become, for a filter by number.
bool mightAdmit(const Filter& filter, const InputEvent& event)
{
    if (!event.mouse) {
        // Whether a key becomes a system key depends on the focus at the time it is cooked, so
        // both forms count.
        for (UINT message : { WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP }) {
            if (filter.admitsNumber(message))
                return true;
        }
        return false;
    }
    UINT client = event.message;
    // Non-client numbers keep the client order: WM_LBUTTONDOWN 0x201 becomes 0x201 - 0x200 + 0xA0
    // = 0xA1, WM_NCLBUTTONDOWN.
    UINT nonClient = client - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    bool press = isPress(client);
    // A press plus 2 is its double click, as in 0x201 and 0x203.
    for (UINT message : { client, nonClient, press ? client + 2 : client, press ? nonClient + 2 : nonClient }) {
        if (filter.admitsNumber(message))
            return true;
    }
    return false;
}

Outcome reroute(const InputEvent& event, DWORD thread)
{
    std::shared_ptr<Queue> other = queueOfLocked(thread);
    if (!other)
        return Outcome::Drop;
    InputEvent moved = event;
    // The receiving thread has to do its own hit test and build its own message.
    moved.cooked = false;
    other->input.push_back(moved);
    ++other->arrivals;
    other->arrived.notify_all();
    return Outcome::Rerouted;
}

// The message of a mouse event on the window with the hit code; a press may
// become a double click.
void buildMouseMessage(InputEvent& event, const Window& window, LRESULT hit)
{
    Wm& state = wm();
    bool client = hit == HTCLIENT;
    UINT message = client ? event.message : event.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    if (isPress(event.message)) {
        auto& last = state.lastPress;
        // A double click needs the same window, button and hit code, in time and close by. The
        // metrics give the full width and height of the zone, so a width of 4 allows 2 pixels to
        // either side.
        bool again = last.hwnd == window.handle && last.message == event.message && last.hit == hit
            && twTicksSince(last.time, event.time) <= GetDoubleClickTime()
            && std::abs(event.point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
            && std::abs(event.point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // The class style counts as it is now: views switch CS_DBLCLKS on and off.
        bool classAllows = !client || (window.windowClass->style & CS_DBLCLKS);
        if (again && classAllows) {
            message += 2;
            // Forgetting the press makes a quick third one a plain press again instead of a second
            // double click.
            last = {};
        } else {
            last.hwnd = window.handle;
            last.message = event.message;
            last.hit = hit;
            last.time = event.time;
            last.point = event.point;
        }
    }
    POINT point = event.point;
    // Client messages carry client coordinates: origin (100, 50) and point (130, 70) give (30,
    // 20). Non-client ones keep screen coordinates and carry the hit code in wParam. The MSG's own
    // point stays in screen coordinates in both cases.
    if (client) {
        POINT origin = clientOriginOnScreenLocked(window);
        point.x -= origin.x;
        point.y -= origin.y;
    }
    event.msg = MSG { window.handle, message, client ? event.keys : WPARAM(hit), MAKELPARAM(point.x, point.y),
                      event.time, event.point };
    event.cooked = true;
}

// The lock is held on entry and at each return, but released around the sends, in which window
// procedures may destroy windows or take input themselves. The event passed in is the caller's
// copy, so changes to the queue do not reach it.
Outcome cookMouse(Lock& lock, Queue& queue, InputEvent& event)
{
    Wm& state = wm();
    // Captured input skips the hit test, the cursor and activation. It counts as client input even
    // outside the window, so its coordinates can be negative.
    if (Window* capture = captureOfLocked(queue.thread)) {
        buildMouseMessage(event, *capture, HTCLIENT);
        return Outcome::Deliver;
    }
    const UINT clientMessage = event.message;
    std::vector<HWND> transparent;
    // A round either returns or adds one window to the transparent list. Passing over a child
    // leads to a sibling below it or to its parent.
    for (;;) {
        Window* window = windowUnderLocked(event.point, transparent);
        if (!window)
            return Outcome::Drop;
        // The hit test must run in the thread that owns the window, so the raw event moves to that
        // thread's queue.
        if (window->thread != queue.thread)
            return reroute(event, window->thread);
        HWND handle = window->handle;
        WPARAM self = reinterpret_cast<WPARAM>(handle);
        // A disabled window is not asked and keeps HTERROR. It still hears of the event through
        // WM_SETCURSOR before the event is dropped.
        LRESULT hit = HTERROR;
        bool disabled = (window->style & WS_DISABLED) != 0;
        // From here on the window pointer may be stale, so the handle is what is kept across the
        // sends.
        lock.unlock();
        if (!disabled)
            hit = sendLocal(handle, WM_NCHITTEST, 0, MAKELPARAM(event.point.x, event.point.y));
        if (hit == HTERROR)
            sendLocal(handle, WM_SETCURSOR, self, MAKELPARAM(HTERROR, clientMessage));
        lock.lock();
        if (hit == HTERROR)
            return Outcome::Drop;
        if (hit == HTTRANSPARENT) {
            transparent.push_back(handle);
            continue;
        }
        Window* target = findLocked(handle);
        if (!alive(target))
            return Outcome::Drop;
        bool eat = false;
        if (isPress(event.message)) {
            HWND top = topLevelOfLocked(*target)->handle;
            // The window is asked when its top-level window is not the active one or this thread
            // is not in the foreground.
            if (queue.active != top || state.foregroundThread != queue.thread) {
                lock.unlock();
                LRESULT answer = sendLocal(handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                           MAKELPARAM(hit, clientMessage));
                if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
                    activate(top, WA_CLICKACTIVE, true);
                // The two "eat" answers drop the press, but after the activation and the
                // WM_SETCURSOR below.
                eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
                lock.lock();
            }
        }
        lock.unlock();
        sendLocal(handle, WM_SETCURSOR, self, MAKELPARAM(hit, clientMessage));
        lock.lock();
        // Activation and the cursor message may have destroyed the window, so it is looked up once
        // more before the message is built.
        target = findLocked(handle);
        if (eat || !alive(target))
            return Outcome::Drop;
        buildMouseMessage(event, *target, hit);
        // The parents hear of a press in the client area of a child first.
        if (isPress(event.msg.message) && target->parent) {
            POINT point { static_cast<SHORT>(LOWORD(event.msg.lParam)), static_cast<SHORT>(HIWORD(event.msg.lParam)) };
            lock.unlock();
            twNotifyParentsOfButtonDown(handle, event.msg.message, point);
            lock.lock();
            // A parent may destroy the child while it is being told of the press.
            if (!alive(findLocked(handle)))
                return Outcome::Drop;
        }
        return Outcome::Deliver;
    }
}

// Sends nothing, so unlike cookMouse it needs no lock to release, and pointers stay good
// throughout.
Outcome cookKey(Queue& queue, InputEvent& event)
{
    int key = int(event.keys);
    bool system = event.system;
    Window* target = findLocked(queue.focus);
    // Without a live focus window the key goes to the active window as a system key.
    if (!alive(target)) {
        target = findLocked(queue.active);
        system = true;
    }
    if (!alive(target))
        return Outcome::Drop;
    bool up = event.message == WM_KEYUP;
    UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : event.message;
    // Left and right keys arrive under their shared code, so VK_LSHIFT is delivered as VK_SHIFT.
    event.msg = MSG { target->handle, message, WPARAM(messageCodeOf(key)), event.keyData, event.time, event.point };
    event.cooked = true;
    return Outcome::Deliver;
}

// Finds an event by its id, because positions and iterators do not survive the changes a nested
// retrieval makes to the queue.
std::deque<InputEvent>::iterator findEvent(Queue& queue, unsigned long long id)
{
    return std::find_if(queue.input.begin(), queue.input.end(), [id](const InputEvent& e) { return e.id == id; });
}

// --- Characters ---------------------------------------------------------------------------------

struct CharKey {
    int key;
    char plain;
    char shifted;
    char control;  // 0: none
};

constexpr CharKey kCharKeys[] = {
    { VK_SPACE, ' ', ' ', ' ' },
    { VK_RETURN, '\r', '\r', '\n' },
    { VK_BACK, '\b', '\b', 0x7F },
    { VK_TAB, '\t', '\t', 0 },
    { VK_ESCAPE, 0x1B, 0x1B, 0x1B },
    { VK_OEM_1, ';', ':', 0 },
    { VK_OEM_PLUS, '=', '+', 0 },
    { VK_OEM_COMMA, ',', '<', 0 },
    { VK_OEM_MINUS, '-', '_', 0 },
    { VK_OEM_PERIOD, '.', '>', 0 },
    { VK_OEM_2, '/', '?', 0 },
    { VK_OEM_3, '`', '~', 0 },
    { VK_OEM_4, '[', '{', 0x1B },
    { VK_OEM_5, '\\', '|', 0x1C },
    { VK_OEM_6, ']', '}', 0x1D },
    { VK_OEM_7, '\'', '"', 0 },
    { VK_MULTIPLY, '*', '*', 0 },
    { VK_ADD, '+', '+', 0 },
    { VK_SUBTRACT, '-', '-', 0 },
    { VK_DIVIDE, '/', '/', 0 },
};

// Indexed by the digit: 0 gives ')', 2 gives '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The character a key types with the key state, or -1.
int characterOf(int key, const KeyStates& keys)
{
    bool shift = keys[VK_SHIFT] & kDown;
    bool control = keys[VK_CONTROL] & kDown;
    bool alt = keys[VK_MENU] & kDown;
    // Control and Alt together type nothing.
    if (control && alt)
        return -1;
    if (key >= 'A' && key <= 'Z') {
        // Control and a letter give the codes 1 to 26: A gives 1, Z gives 26.
        if (control)
            return key - 'A' + 1;
        // Shift and Caps Lock cancel each other, so the two together type a lower case letter.
        bool upper = shift != bool(keys[VK_CAPITAL] & kToggled);
        return upper ? key : key - 'A' + 'a';
    }
    if (key >= '0' && key <= '9') {
        if (control)
            return -1;
        return shift ? kShiftedDigits[key - '0'] : key;
    }
    bool numLock = keys[VK_NUMLOCK] & kToggled;
    // With NumLock off or Control held the number pad types no character.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return numLock && !control ? '0' + (key - VK_NUMPAD0) : -1;
    if (key == VK_DECIMAL)
        return numLock && !control ? '.' : -1;
    for (const CharKey& entry : kCharKeys) {
        if (entry.key != key)
            continue;
        char c = control ? entry.control : shift ? entry.shifted : entry.plain;
        // A zero entry means no character. The cast keeps the result from being negative, which
        // would read as none.
        return c ? static_cast<unsigned char>(c) : -1;
    }
    return -1;
}

// --- Injection -------------------------------------------------------------------------------------

POINT onScreen(int x, int y)
{
    // Keeps the point on the screen: with a width of 1024, x = -5 becomes 0 and x = 2000 becomes
    // 1023.
    return POINT { std::clamp(x, 0, GetSystemMetrics(SM_CXSCREEN) - 1),
                   std::clamp(y, 0, GetSystemMetrics(SM_CYSCREEN) - 1) };
}

// Thread 0 and a thread without a queue both answer FALSE, and the event is not kept.
BOOL queueEventLocked(DWORD thread, const InputEvent& event)
{
    std::shared_ptr<Queue> queue = thread ? queueOfLocked(thread) : nullptr;
    if (!queue)
        return FALSE;
    queue->input.push_back(event);
    ++queue->arrivals;
    queue->arrived.notify_all();
    return TRUE;
}

BOOL injectMouse(UINT message, const POINT* moveTo, DWORD time)
{
    Wm& state = wm();
    Lock lock(state.mutex);
    // A null moveTo, as for buttons, leaves the cursor where it is, and the event happens there.
    if (moveTo)
        state.cursor = *moveTo;
    // Comes before mouseKeysOf, so a left press already carries MK_LBUTTON and its release no
    // longer does.
    if (int button = buttonKeyOf(message))
        applyKey(state.asyncKeys, button, isPress(message), false);
    InputEvent event;
    event.id = state.nextInputId++;
    event.mouse = true;
    event.message = message;
    event.point = state.cursor;
    event.keys = mouseKeysOf(state.asyncKeys);
    event.time = time ? time : GetTickCount();
    // Where no window is under the mouse, the thread that had the mouse last
    // takes it: it may be about to take the capture.
    DWORD thread = state.lastMouseThread;
    // The capture's thread comes before the thread of the window under the mouse.
    if (alive(findLocked(state.capture)))
        thread = state.captureThread;
    else if (Window* window = windowUnderLocked(event.point, {}))
        thread = window->thread;
    if (!queueEventLocked(thread, event))
        return FALSE;
    state.lastMouseThread = thread;
    return TRUE;
}

} // namespace

// Looks through the queue from the oldest event and fills out with the first message the filter
// admits. The lock is held on entry and return but may be released in between. Without remove the
// cooked event stays in the queue, so a later look finds its message ready and does not repeat the
// hit test.
bool takeInput(Lock& lock, Queue& queue, const Filter& filter, bool remove, MSG& out)
{
    std::size_t at = 0;
    while (at < queue.input.size()) {
        InputEvent& event = queue.input[at];
        if (!event.cooked) {
            // An event that cannot match is left raw in its place, which spares its window the
            // messages that cooking sends.
            if (!mightAdmit(filter, event)) {
                ++at;
                continue;
            }
            // Cooking works on a copy, since a retrieval nested in its sends can erase the queue's
            // own entry and leave the reference dangling.
            InputEvent working = event;
            Outcome outcome = event.mouse ? cookMouse(lock, queue, working) : cookKey(queue, working);
            auto it = findEvent(queue, working.id);
            if (it == queue.input.end()) {
                // A retrieval nested in the sends took it: look again.
                at = 0;
                continue;
            }
            // Entries may have come or gone during the sends, so the index is taken afresh.
            at = std::size_t(it - queue.input.begin());
            if (outcome != Outcome::Deliver) {
                // A dropped event still moves the key state; a rerouted one moves that of the
                // thread that gets it.
                if (outcome == Outcome::Drop)
                    applyToThread(queue, *it);
                queue.input.erase(it);
                continue;
            }
            *it = working;
            // Goes round again with the event now cooked, so the full filter decides on the
            // finished message.
            continue;
        }
        if (!filter.admits(event.msg)) {
            ++at;
            continue;
        }
        out = event.msg;
        if (remove) {
            // Must come before the erase, because event refers to the entry that is erased.
            applyToThread(queue, event);
            queue.input.erase(queue.input.begin() + std::ptrdiff_t(at));
        }
        return true;
    }
    return false;
}

bool nextInput(MSG& msg, bool remove)
{
    Queue& queue = currentQueue();
    Lock lock(wm().mutex);
    if (!takeInput(lock, queue, Filter { nullptr, 0, 0 }, remove, msg))
        return false;
    // A mere look does not change the message time and position the thread reports.
    if (remove)
        noteRetrieved(msg);
    return true;
}

void noteRetrieved(const MSG& msg)
{
    tMessageTime = msg.time;
    tMessagePos = msg.pt;
}

// Clears the capture without sending WM_CAPTURECHANGED. Just cooked events name the window; raw
// ones stay, since they look for their target when they are cooked.
void forgetWindowInputLocked(const Window& window)
{
    Wm& state = wm();
    if (state.capture == window.handle) {
        state.capture = nullptr;
        state.captureThread = 0;
    }
    if (state.lastPress.hwnd == window.handle)
        state.lastPress = {};
    if (std::shared_ptr<Queue> queue = queueOfLocked(window.thread)) {
        auto& input = queue->input;
        input.erase(std::remove_if(input.begin(), input.end(),
                                   [&](const InputEvent& e) { return e.cooked && e.msg.hwnd == window.handle; }),
                    input.end());
    }
}

void resetInputLocked()
{
    Wm& state = wm();
    state.capture = nullptr;
    state.captureThread = 0;
    state.cursor = {};
    state.asyncKeys = {};
    state.lastPress = {};
    state.lastMouseThread = 0;
    // The queues themselves stay; just their pending input and key states are emptied.
    for (auto& [thread, queue] : state.queues) {
        queue->input.clear();
        queue->keys = {};
    }
}

// True for the capture window itself and for a window the capture lies within.
bool captureWithinLocked(const Window& window)
{
    Window* capture = findLocked(wm().capture);
    return capture && (capture == &window || isDescendantLocked(window, *capture));
}

namespace {

struct HitCursor {
    LRESULT hit;
    LPCSTR cursor;
};

// Hit codes not listed here, such as HTCAPTION, get the arrow.
const HitCursor kHitCursors[] = {
    { HTLEFT, IDC_SIZEWE },          { HTRIGHT, IDC_SIZEWE },        { HTTOP, IDC_SIZENS },
    { HTBOTTOM, IDC_SIZENS },        { HTTOPLEFT, IDC_SIZENWSE },    { HTBOTTOMRIGHT, IDC_SIZENWSE },
    { HTTOPRIGHT, IDC_SIZENESW },    { HTBOTTOMLEFT, IDC_SIZENESW }, { HTSIZE, IDC_SIZENWSE },
};

void sendContextMenu(HWND window, LPARAM screenPoint)
{
    SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), screenPoint);
}

} // namespace

BOOL setDefaultCursor(HWND window, WPARAM wParam, LPARAM lParam)
{
    // A child's question passed up: the child sets its own cursor.
    if (reinterpret_cast<HWND>(wParam) != window)
        return FALSE;
    // Hit codes are signed words: HTERROR is -2 and arrives as 0xFFFE, so the sign has to be
    // restored.
    LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
    HCURSOR cursor = nullptr;
    if (hit == HTCLIENT) {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        // A class without a cursor gives null, and the function then answers FALSE without
        // touching the current cursor.
        cursor = target ? target->windowClass->cursor : nullptr;
    } else if (hit != HTERROR && hit != HTNOWHERE) {
        LPCSTR name = IDC_ARROW;
        for (const HitCursor& entry : kHitCursors) {
            if (entry.hit == hit)
                name = entry.cursor;
        }
        cursor = LoadCursor(nullptr, name);
    }
    if (!cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

// Alt came up with nothing pressed since it went down; answers it once.
bool takeAltAlone()
{
    Queue& queue = currentQueue();
    Lock lock(wm().mutex);
    bool alone = queue.altAlone;
    queue.altAlone = false;
    return alone;
}

// The window whose menu the keyboard opens: the top-level window of `window`.
HWND menuWindowOf(HWND window)
{
    // Stops at the first window that is no child, or at a child that has no parent.
    while (GetWindowLong(window, GWL_STYLE) & WS_CHILD) {
        HWND parent = GetParent(window);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

// A character of 0 opens the menu without picking an item.
void openMenuByKey(HWND window, LPARAM character)
{
    SendMessage(menuWindowOf(window), WM_SYSCOMMAND, SC_KEYMENU, character);
}

LRESULT defaultInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CANCELMODE: {
        bool release = false;
        {
            Lock lock(wm().mutex);
            Window* target = findLocked(window);
            // Decided under the lock but carried out after it, because ReleaseCapture takes the
            // lock itself and sends a message.
            release = target && captureWithinLocked(*target) && wm().captureThread == GetCurrentThreadId();
        }
        if (release)
            ReleaseCapture();
        return 0;
    }
    case WM_RBUTTONUP: {
        // The coordinates are signed client ones, while WM_CONTEXTMENU wants screen coordinates;
        // WM_NCRBUTTONUP below already has those and passes lParam on unchanged.
        POINT point { static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)) };
        ClientToScreen(window, &point);
        sendContextMenu(window, MAKELPARAM(point.x, point.y));
        return 0;
    }
    case WM_NCRBUTTONUP:
        sendContextMenu(window, lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return nonClientClick(window, message, wParam, lParam);
    case WM_KEYUP:
        // For WM_CONTEXTMENU a position of -1 says that the keyboard asked for it.
        if (wParam == WPARAM(VK_APPS))
            sendContextMenu(window, -1);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == WPARAM(VK_F10) && GetKeyState(VK_SHIFT) < 0)
            sendContextMenu(window, -1);
        return 0;
    // takeAltAlone clears the flag, so it is asked just for the Alt key itself; F10 coming up
    // leaves the flag alone.
    case WM_SYSKEYUP:
        // Alt tapped alone, or F10 without Shift (which asks for the context
        // menu) or Control, opens the menu row (the system menu without one).
        if ((wParam == WPARAM(VK_MENU) && takeAltAlone())
            || (wParam == WPARAM(VK_F10) && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0))
            openMenuByKey(window, 0);
        return 0;
    // Bit 29 says that Alt was held. Control characters, those below the space, do not open a
    // menu.
    case WM_SYSCHAR:
        // Alt and a character: the bar's item it marks, or the system menu for the space.
        if ((lParam & (1 << 29)) && wParam >= WPARAM(' '))
            openMenuByKey(window, static_cast<LPARAM>(static_cast<unsigned char>(wParam)));
        return 0;
    default:
        return 0;
    }
}

} // namespace tw::user

using namespace tw::user;

// Answers from the calling thread's queue, so it matches the messages taken so far and not keys
// still waiting. A key that is down gives a negative SHORT, which is what the "< 0" tests here
// look for.
SHORT GetKeyState(int key)
{
    if (key < 0 || key > 255)
        return 0;
    Queue& queue = currentQueue();
    Lock lock(wm().mutex);
    BYTE state = queue.keys[std::size_t(key)];
    return static_cast<SHORT>(((state & kDown) ? 0x8000 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int key)
{
    if (key < 0 || key > 255)
        return 0;
    Lock lock(wm().mutex);
    BYTE& state = wm().asyncKeys[std::size_t(key)];
    SHORT answer = static_cast<SHORT>(((state & kDown) ? 0x8000 : 0) | (state & kPressedSinceRead));
    // Reading clears the bit in the state all threads share, so a press is reported this way to
    // one caller.
    state &= BYTE(~kPressedSinceRead);
    return answer;
}

HWND SetCapture(HWND window)
{
    const DWORD me = GetCurrentThreadId();
    HWND loser = nullptr;
    HWND previous = nullptr;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        Window* target = findOrFailLocked(window);
        if (!target)
            return nullptr;
        if (target->thread != me) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // The window losing the capture is told even if it belongs to another thread, but it is
        // returned as the previous one only if this thread held the capture.
        loser = alive(findLocked(state.capture)) ? state.capture : nullptr;
        previous = state.captureThread == me ? loser : nullptr;
        state.capture = window;
        state.captureThread = me;
    }
    // Sent after the lock is released, so the handler can use the capture functions and finds the
    // new capture in place. Setting the same window again sends nothing.
    if (loser && loser != window)
        sendLocal(loser, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

BOOL ReleaseCapture()
{
    HWND loser = nullptr;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        // With no capture, or with another thread's, this succeeds and changes nothing.
        if (!state.capture || state.captureThread != GetCurrentThreadId())
            return TRUE;
        loser = state.capture;
        state.capture = nullptr;
        state.captureThread = 0;
    }
    // The state is cleared first, so a handler that calls GetCapture gets null.
    sendLocal(loser, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    Wm& state = wm();
    Lock lock(state.mutex);
    Window* capture = captureOfLocked(GetCurrentThreadId());
    return capture ? capture->handle : nullptr;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock(wm().mutex);
    *point = wm().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    POINT point = onScreen(x, y);
    // Moving the cursor goes through the injection path, so windows see it as an ordinary mouse
    // move.
    injectMouse(WM_MOUSEMOVE, &point, 0);
    return TRUE;
}

LONG GetMessageTime()
{
    return static_cast<LONG>(tMessageTime);
}

DWORD GetMessagePos()
{
    return static_cast<DWORD>(MAKELONG(tMessagePos.x, tMessagePos.y));
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    Queue& queue = currentQueue();
    Lock lock(wm().mutex);
    // The queue's state is that of the messages already taken, so a Shift release still waiting in
    // the queue does not turn a capital into a small letter. lParam is passed on below, and its
    // bit 29 is what WM_SYSCHAR's default handling tests.
    int character = characterOf(int(msg->wParam), queue.keys);
    if (character < 0)
        return FALSE;
    UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // First in the queue: the character is the next message the thread reads.
    queue.posted.push_front(Posted { MSG { msg->hwnd, message, WPARAM(character), msg->lParam, msg->time, msg->pt },
                                     GetCurrentProcessId() });
    ++queue.arrivals;
    queue.arrived.notify_all();
    return TRUE;
}

BOOL twInjectMouseMove(int x, int y, DWORD time)
{
    POINT point = onScreen(x, y);
    return injectMouse(WM_MOUSEMOVE, &point, time);
}

BOOL twInjectMouseButton(int button, BOOL down, DWORD time)
{
    UINT message = 0;
    switch (button) {
    case VK_LBUTTON:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case VK_RBUTTON:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case VK_MBUTTON:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return injectMouse(message, nullptr, time);
}

namespace {

// `window` is where the key was typed when the display says so; keys go to
// the foreground thread, else to that window's thread, else to the caller.
BOOL injectKey(HWND window, int key, BOOL down, DWORD time)
{
    if (key < 1 || key > 254) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!window)
        currentQueue();  // a thread that injects without windows still has a queue to hold the event
    Wm& state = wm();
    Lock lock(state.mutex);
    // Read before applyKey changes it, since bit 30 tells whether the key was already down.
    bool wasDown = state.asyncKeys[std::size_t(key)] & kDown;
    applyKey(state.asyncKeys, key, down != FALSE, false);
    // Read after applyKey, so Alt's own press counts as Alt held and its release does not.
    bool alt = state.asyncKeys[VK_MENU] & kDown;
    bool control = state.asyncKeys[VK_CONTROL] & kDown;
    InputEvent event;
    event.id = state.nextInputId++;
    event.mouse = false;
    event.message = down ? WM_KEYDOWN : WM_KEYUP;
    event.point = state.cursor;
    event.keys = WPARAM(key);
    // The low word is a repeat count of 1. The first press of the right arrow gives 0x01000001,
    // and its release 0xC1000001, with bits 30 and 31 set.
    event.keyData = LPARAM(1 | (isExtended(key) ? 1L << 24 : 0) | (alt ? 1L << 29 : 0) | (wasDown ? 1L << 30 : 0)
                           | (down ? 0 : 1L << 31));
    event.time = time ? time : GetTickCount();
    // Alt makes system keys, unless Control is held with it; F10 is one.
    event.system = (alt && !control) || key == VK_F10 || messageCodeOf(key) == VK_MENU;
    DWORD thread = state.foregroundThread;
    if (!thread && window) {
        Window* typedIn = findLocked(window);
        // A window that is gone leaves the thread at 0, and queueEventLocked then answers FALSE.
        thread = alive(typedIn) ? typedIn->thread : 0;
    }
    if (!thread && !window)
        thread = GetCurrentThreadId();
    return queueEventLocked(thread, event);
}

} // namespace

BOOL twInjectKey(int key, BOOL down, DWORD time)
{
    return injectKey(nullptr, key, down, time);
}

BOOL twInjectKeyIn(HWND window, int key, BOOL down, DWORD time)
{
    // Refused here because injectKey takes a null window as leave to fall back on the calling
    // thread.
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return injectKey(window, key, down, time);
}
