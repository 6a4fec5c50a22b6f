// The window manager's own state, shared by the sources of the user area: the
// table of windows and their tree, the classes, the thread queues and the
// process-wide settings, all under one lock. The lock is never held while a
// window procedure, a hook or a timer procedure runs: code takes it for a
// short look or change, lets it go, and then sends.
#pragma once

#include "../gdi/surfaces.hpp"

#include <platform/kernel.hpp>
#include <platform/rect.hpp>
#include <platform/user.hpp>
#include <platform/windowhooks.hpp>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::user {

// --- Handles ---------------------------------------------------------------------------------
// A window handle is [process tag: 10 bits][slot: 14 bits][generation: 8 bits].
// Tags run from 1 to 1022, so no handle is null and none equals the special
// values (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST, (HWND)-1).

inline constexpr unsigned kFirstTag = 1;
inline constexpr unsigned kLastTag = 1022;
inline constexpr unsigned kSlotCount = 1u << 14;

inline unsigned tagOf(HWND window)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window) >> 22);
}
inline unsigned slotOf(HWND window)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window) >> 8) & (kSlotCount - 1);
}
inline unsigned generationOf(HWND window)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window)) & 0xFF;
}
inline HWND makeHandle(unsigned tag, unsigned slot, unsigned generation)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(tag) << 22
                                  | static_cast<std::uintptr_t>(slot) << 8 | (generation & 0xFF));
}
constexpr bool isTag(unsigned tag)
{
    return tag >= kFirstTag && tag <= kLastTag;
}
// The desktop's handle, of a tag no process has.
inline HWND desktopHandle()
{
    return makeHandle(kLastTag + 1, 0, 1);
}

// --- Classes and windows -----------------------------------------------------------------------

struct WindowClass {
    std::string name;
    ATOM atom { 0 };
    UINT style { 0 };
    WNDPROC proc { nullptr };
    int clsExtra { 0 };
    int wndExtra { 0 };
    HINSTANCE instance { nullptr };
    HICON icon { nullptr };
    HICON iconSmall { nullptr };
    HCURSOR cursor { nullptr };
    HBRUSH background { nullptr };
    // A resource number rides in the pointer; a name is kept here.
    LPCSTR menuNumber { nullptr };
    std::string menuName;
    std::vector<BYTE> extra;
    bool system { false };
    int windows { 0 };

    LPCSTR menuNameValue() const { return menuNumber ? menuNumber : (menuName.empty() ? nullptr : menuName.c_str()); }
};

struct Property {
    std::string name;
    ATOM atom;
    HANDLE value;
};

enum class Life { Alive, Destroying, Gone };

struct Window {
    HWND handle { nullptr };
    DWORD thread { 0 };
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc { nullptr };
    std::string text;
    DWORD style { 0 };
    DWORD exStyle { 0 };
    Window* parent { nullptr };  // the parent of a child; null at the top level
    Window* owner { nullptr };   // the owner of a top-level window
    std::vector<Window*> children;  // z-order, the top first
    RECT rect {};    // in the parent's client coordinates (the screen's at the top)
    RECT client {};  // likewise
    HMENU menu { nullptr };  // a top-level window's menu, a child's identifier
    HINSTANCE instance { nullptr };
    LONG userData { 0 };
    std::vector<BYTE> extra;
    std::vector<Property> properties;
    Life life { Life::Alive };
    bool needsPaint { false };
    // Painting (paint.cpp): what waits to be drawn again, in client
    // coordinates; whether its background and the frame wait too; the switch
    // of WM_SETREDRAW; whether the frame shows the window as active.
    tw::gdi::Region update;
    bool eraseNeeded { false };
    bool frameNeeded { false };
    bool redrawOff { false };
    bool frameActive { false };
    bool hiddenByOwner { false };
    bool announced { false };  // its parent chain was told of its creation
    // Placement: the rectangle of the normal state, and the places of the
    // minimised and maximised states once known.
    RECT normalRect {};
    bool restoreToMaximized { false };
    bool minPositionSet { false };
    POINT minPosition { -1, -1 };
    bool maxPositionSet { false };
    POINT maxPosition { -1, -1 };

    // The tree decides: a window with a parent is a child, whatever its style.
    bool isChild() const { return parent != nullptr; }
    bool hasMenu() const { return !parent && menu; }
    bool live() const { return life != Life::Gone; }
};

// --- Queues ----------------------------------------------------------------------------------

struct Queue;

struct Posted {
    MSG msg;
    DWORD sender;
};

// A message sent from another thread, or a task that must run on the thread.
struct Sent {
    HWND hwnd { nullptr };
    UINT message { 0 };
    WPARAM wParam { 0 };
    LPARAM lParam { 0 };
    std::function<LRESULT()> task;
    LRESULT result { 0 };
    bool done { false };
    std::shared_ptr<Queue> sender;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    DWORD due;
    unsigned long long order;
};

// One event of the mouse or keyboard, waiting in the queue of its thread
// until the thread retrieves it; there it becomes a message (`cooked`).
struct InputEvent {
    unsigned long long id { 0 };
    bool mouse { true };
    UINT message { 0 };  // WM_MOUSEMOVE, WM_xBUTTONDOWN or UP; WM_KEYDOWN or UP
    POINT point {};      // on the screen
    WPARAM keys { 0 };   // the MK_ flags after the event; for a key, its code
    LPARAM keyData { 0 };
    bool system { false };  // a key that makes WM_SYSKEYDOWN and WM_SYSKEYUP
    DWORD time { 0 };
    bool cooked { false };
    MSG msg {};
};

using KeyStates = std::array<BYTE, 256>;

struct Queue {
    DWORD thread { 0 };
    std::condition_variable arrived;
    std::deque<Posted> posted;
    std::deque<InputEvent> input;
    KeyStates keys {};  // as the thread's retrieved messages show them
    // Alt went down with nothing else pressed since: its release opens the menu.
    bool altAlone { false };
    std::deque<std::shared_ptr<Sent>> sent;
    std::vector<Timer> timers;
    bool quitPending { false };
    int quitCode { 0 };
    // Arrivals so far, and how many of them the thread had looked at when it
    // last peeked or got a message (for WaitMessage); the tick of that look.
    unsigned long long arrivals { 0 };
    unsigned long long seen { 0 };
    DWORD lastLook { 0 };
    HWND active { nullptr };
    HWND focus { nullptr };
    bool ended { false };
};

// --- The whole state ----------------------------------------------------------------------------

struct Slot {
    std::shared_ptr<Window> window;
    unsigned generation { 0 };
};

struct DeferBatch {
    std::vector<WINDOWPOS> entries;
};

struct Wm {
    std::mutex mutex;
    Wm* parentProcesses { nullptr };  // the manager a fork started this one over; kept, never used
    unsigned tag { 0 };  // this process's tag; 0 until bound
    int listingFd { -1 };  // the file in which this process lists its top-level windows
    std::vector<Slot> slots;
    std::deque<unsigned> freeSlots;
    std::vector<Window*> topLevel;  // z-order, the top first; topmost windows lead
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom { 0xC000 };
    std::unordered_map<DWORD, std::shared_ptr<Queue>> queues;
    DWORD foregroundThread { 0 };
    int cascade { 0 };
    UINT_PTR nextTimerId { 1 };
    unsigned long long timerOrder { 0 };
    std::unordered_map<std::uintptr_t, DeferBatch> batches;
    std::uintptr_t nextBatch { 1 };
    // Settings that tests and SystemParametersInfo change.
    int dragWidth { 4 };
    int dragHeight { 4 };
    bool dragFullWindows { false };
    std::array<DWORD, 25> sysColors {};
    std::array<bool, 25> sysColorSet {};  // else the fixed table's
    // The message recorder.
    bool recording { false };
    std::vector<TwRecordedMessage> recorded;
    // Input idle: a thread of the process has waited for input. The message
    // socket's server, which answers those who wait for it, is told through
    // idleSignal (an eventfd it owns; -1 while none serves).
    bool idle { false };
    int idleSignal { -1 };
    // Input: the capture, the mouse, the keys as they are now, and the last
    // press, which the next one may make a double click.
    HWND capture { nullptr };
    DWORD captureThread { 0 };
    POINT cursor {};
    DWORD lastMouseThread { 0 };
    KeyStates asyncKeys {};
    unsigned long long nextInputId { 1 };
    struct {
        HWND hwnd { nullptr };
        UINT message { 0 };
        LRESULT hit { 0 };
        DWORD time { 0 };
        POINT point {};
    } lastPress;
};

// The state of the process; a child of fork starts with a fresh one.
Wm& wm();
using Lock = std::unique_lock<std::mutex>;

// --- Classes (wndclass.cpp) ----------------------------------------------------------------------

std::shared_ptr<WindowClass> findClassLocked(LPCSTR name, HINSTANCE instance);
// Reads and/or writes the long at `index` of extra bytes; false with
// ERROR_INVALID_INDEX outside them.
bool extraLong(std::vector<BYTE>& bytes, int index, LONG* read, const LONG* write);

// --- Windows (window.cpp) ----------------------------------------------------------------------

// With the lock held: the window of a live local handle (alive or being
// destroyed), else null.
Window* findLocked(HWND window);
// Whether the handle names a window of another process (by its tag alone).
bool isForeignLocked(HWND window);
// Null with the error set (ERROR_INVALID_WINDOW_HANDLE, or ERROR_ACCESS_DENIED
// for a foreign handle) when the handle is not a live local window.
Window* findOrFailLocked(HWND window);
// Frees a window and, first, its whole subtree, without messages.
void freeSilentlyLocked(Window& window);
// Every window of the thread, without messages (its thread ends).
void freeThreadWindowsLocked(DWORD thread);
// Top-level windows of the thread in z-order.
std::vector<HWND> topLevelWindowsOfLocked(DWORD thread);
bool isDescendantLocked(const Window& ancestor, const Window& window);
Window* topLevelOfLocked(Window& window);
// The window's client origin and window rectangle in screen coordinates.
POINT clientOriginOnScreenLocked(const Window& window);
RECT clientRectOnScreenLocked(const Window& window);
RECT windowRectOnScreenLocked(const Window& window);
inline bool holds(const RECT& rect, POINT point)
{
    return PtInRect(&rect, point);
}
// Moves the window in its z-order list (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a sibling). The windows a top-level window owns follow it
// above it.
void placeInZOrderLocked(Window& window, HWND insertAfter);
// Rewrites this process's list of top-level windows in the runtime directory.
void publishTopLevelLocked();
// The parameters of WM_SIZE and WM_MOVE for the window as it is.
struct SizeAndMove {
    WPARAM kind { SIZE_RESTORED };
    LPARAM size { 0 };
    LPARAM origin { 0 };
};
bool sizeAndMoveOf(HWND window, SizeAndMove& params);

// --- Messages (queue.cpp) ------------------------------------------------------------------------

// What a retrieval admits: a window (null: all; (HWND)-1: thread messages
// only) and a range of numbers.
struct Filter {
    HWND hwnd;
    UINT first;
    UINT last;

    bool admitsNumber(UINT message) const;
    // With the lock held.
    bool admitsWindow(HWND window) const;
    bool admits(const MSG& msg) const { return admitsWindow(msg.hwnd) && admitsNumber(msg.message); }
};

// The calling thread's queue, made on first use; call without the lock.
Queue& currentQueue();
std::shared_ptr<Queue> currentQueueShared();
// Calls the window's procedure on this thread (the recorder sees it); 0 for a
// window that is not live. Call without the lock.
LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessage within the process: on this thread directly, else through the
// owning thread's queue. Call without the lock.
LRESULT sendLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs `task` on the given thread of this process and answers its result
// (directly when it is the calling thread); 0 when that thread has no queue.
LRESULT runOnThread(DWORD thread, std::function<LRESULT()> task);
// Queues a posted message; with the lock held.
bool postLocked(Queue& queue, const MSG& msg, DWORD sender);
std::shared_ptr<Queue> queueOfLocked(DWORD thread);
// Forgets what is queued for the window (posted messages and timers).
void forgetWindowMessagesLocked(const Window& window);
// Wakes the thread that owns the window (a window started to need paint).
void wakeOwnerLocked(const Window& window);
// A thread of the process waited for input.
void markIdleLocked();

// --- Input (input.cpp) --------------------------------------------------------------------------

// Takes the first input event the filter admits, turning it into its message
// first (the lock is let go while that sends WM_NCHITTEST, WM_MOUSEACTIVATE
// and WM_SETCURSOR). A removed event updates the thread's key state.
bool takeInput(Lock& lock, Queue& queue, const Filter& filter, bool remove, MSG& out);
// The calling thread's first input event as a message, with no filter.
bool nextInput(MSG& msg, bool remove);
// The thread retrieved the message: its time and point are GetMessageTime's
// and GetMessagePos's.
void noteRetrieved(const MSG& msg);
// The window goes: it loses the capture, its input events and the last press.
void forgetWindowInputLocked(const Window& window);
// Back to the start: no capture, no key down, the mouse at (0, 0).
void resetInputLocked();
// The parts of DefWindowProc that input needs (defwnd.cpp hands them over):
// the cursor of a hit code, WM_CANCELMODE, the context menu, the clicks of
// the non-client area and the move and size loops (sizemove.cpp).
BOOL setDefaultCursor(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT defaultInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void runSizeMoveLoop(HWND window, WPARAM command, LPARAM lParam);
LRESULT nonClientClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the capture window is the window or lies inside it.
bool captureWithinLocked(const Window& window);

// --- Placement and focus ------------------------------------------------------------------------

struct Insets {
    int left;
    int top;
    int right;
    int bottom;
};
// The default non-client layout.
Insets nonClientInsets(DWORD style, DWORD exStyle, bool menu, bool scrollBars);
int frameThickness(DWORD style, DWORD exStyle);
// The WM_GETMINMAXINFO values the system fills in before sending it.
MINMAXINFO defaultMinMaxInfoLocked(const Window& window);
bool canBeSized(DWORD style);
// Applies a batch of placements, with their messages (placement.cpp).
BOOL applyPlacements(std::vector<WINDOWPOS> batch);
// Shows, hides, maximises, minimises or restores as ShowWindow does;
// `changeVisibility` false leaves the visibility alone (a window created
// hidden with WS_MAXIMIZE).
BOOL showWindowAs(HWND window, int command, bool changeVisibility);
// Activation (focus.cpp); call without the lock. `how` is WA_ACTIVE or
// WA_CLICKACTIVE; `toTop` brings the window to the top of its band. A null
// window leaves the thread without an active window.
HWND activate(HWND window, WORD how, bool toTop);
// The window stops being active (it is hidden, minimised or destroyed): the
// next suitable top-level window of its thread is activated, else none.
void activateNextAfter(HWND window);

// --- Painting (paint.cpp, frame.cpp) ------------------------------------------------------------

// With the lock held. Windows moved on their surfaces, or what of them can be
// seen changed: contexts made before follow (drawarea.cpp).
void layoutChangedLocked();
// The window manager's answers to the GDI (tw::gdi::kWindowManager, drawarea.cpp).
bool drawAreaOf(HWND window, DWORD flags, tw::gdi::DrawArea& area);
unsigned layoutGeneration();
bool shownWindowOf(HWND window, tw::gdi::ShownWindow& shown);
// With the lock held. Whether the window's pixels can be seen: it and every
// ancestor are visible and none has its redrawing switched off.
bool drawnLocked(const Window& window);
// The window, shown, and its visible descendants wait for WM_PAINT, their
// backgrounds and frames too.
void markPaintTreeLocked(Window& window);
// RedrawWindow's invalidation and validation with the lock held; `region` is
// in the window's client coordinates, null for the whole window.
void invalidateLocked(Window& window, const tw::gdi::Region* region, UINT flags);
// After a placement has been applied: what the window uncovered in its parent
// and what of it must be drawn again.
void repaintAfterPlacementLocked(Window& window, const RECT& oldRect, const RECT& oldClient, bool wasVisible,
                                 UINT flags, bool zOrderChanged);
// The window leaves its parent: the parent draws again where it was.
void uncoverLocked(Window& window);
// The default handling of the painting messages; call without the lock.
LRESULT defaultPaint(HWND window, HDC dc);
LRESULT defaultEraseBackground(HWND window, HDC dc);
void defaultSetRedraw(HWND window, bool on);
// Draws the window's frame (border, edges, caption, menu row, scroll bars) on
// a context of the whole window; `screenRegion` limits it (1: everything).
void drawFrame(HWND window, HRGN screenRegion);
// WM_NCACTIVATE: the caption follows, drawn at once.
void frameActivated(HWND window, bool active);

// --- The display's input (displayinput.cpp) ----------------------------------------------------

// Read on a connection of its own to the display `name` from the X windows
// handed over, each the presentation of a top-level window; the GDI's
// presentation starts and stops it (tw::gdi::kWindowManager).
bool startDisplayInput(const char* name);
void stopDisplayInput();
void watchDisplayInput(unsigned long xWindow, HWND top);

// --- Between processes (ipc.cpp) ---------------------------------------------------------------

// Binds the process to the runtime directory (its tag, its socket) when it is
// not bound yet; call without the lock.
void ensureBound();
// Releases the binding and binds again to the runtime directory as it is now.
void rebind();
BOOL postToProcessWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to a thread of another process; false with ERROR_INVALID_THREAD_ID
// when the thread is not one of another process of the user.
BOOL postToProcessThread(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
// What the runtime directory lists of other processes' top-level windows.
struct ListedWindow {
    HWND handle;
    DWORD thread;
    DWORD process;
    std::string className;
    std::string title;
};
std::vector<ListedWindow> listedWindows();
bool findListed(HWND window, ListedWindow& out);
// Rewrites this process's list; with the lock held.
void writeListing(const std::vector<ListedWindow>& windows);
// Whether a message of that number may come from another process.
bool acceptsForeignMessage(UINT message);

// --- The recorder (recorder.cpp) --------------------------------------------------------------------

// With the lock held, before the window procedure runs. `box` is what the
// context or region of a painting message covers (drawingBox).
void recordLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int depth, const RECT* box);
// Whether the message carries a context or region whose box a record shows,
// and that box (the clip box of the context, the box of the region); call
// without the lock.
bool drawsOnContext(UINT message, WPARAM wParam);
bool drawingBox(UINT message, WPARAM wParam, RECT& box);

// --- Text -------------------------------------------------------------------------------------

bool sameName(std::string_view a, std::string_view b);
// A name or an atom (MAKEINTATOM) of a class or property.
bool nameMatches(LPCSTR name, const std::string& text, ATOM atom);

} // namespace tw::user
