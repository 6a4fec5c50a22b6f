// User-interface services of the platform layer: thread message queues,
// sending and posting to windows, timers, registered window messages, message
// boxes and beeps, and the user's runtime directory in which processes of the
// same user meet.
//
// Message queues: each thread gets its queue the first time it calls one of
// the queue or window functions below (posting included) and loses it, with
// whatever is still queued, when it ends. A queued message carries only its
// number and two integers, so that it can come from another process as well.
// A thread holds at most 10000 posted messages. Retrieval takes, in this
// order: the messages sent to the thread's windows from other threads (they
// are handled there and then, and never returned), the posted messages the
// filter admits in the order they came, WM_QUIT once none is left, then
// WM_PAINT for a window that needs painting, and last WM_TIMER for a timer
// that is due: painting and timers never overtake a posted message. WM_PAINT
// stays until the window is painted (DefWindowProc, or the drawing layer).
// The message range never filters WM_QUIT out, a window filter does.
//
// Between processes: a message posted to a window or thread of another
// process of the user travels through that process's socket in the runtime
// directory and is queued on the owning thread there. Only the number and
// the two integers travel, and only WM_NULL, WM_CLOSE and numbers from
// WM_USER up are accepted (the others carry pointers), for windows of
// application classes; the receiver checks that the sender is a process of
// the same user, and twMessageSenderProcess tells a handler which process
// posted the message. SendMessage to a window of another process does not
// wait: it answers 0 at once.
//
// Message boxes: a box that takes no scripted answer is, on a display, a
// window of its own that the user answers (commdlg.hpp says how it is
// driven); with no display it writes its caption and text to standard error
// and answers its default button. Answers can be scripted:
// by tests through twScriptMessageBoxAnswers, and for a whole program through
// the environment variable TW_MESSAGEBOX_ANSWERS, a comma-separated list of
// answers (IDOK 1 ... IDNO 7, e.g. "6,7"), read at the first box. Each box
// takes the next scripted answer when that answer is one of its buttons, else
// its default; answers are taken in the order the boxes open.
//
// A box is modal: while it is up, its owner's top-level window (an owner
// that is no live window counts as none), or with MB_TASKMODAL and no owner
// every top-level window of the thread, is disabled, and the thread's
// messages are handled as they arrive (sent, posted, painting, a due timer)
// until its queue is empty, so that what was posted before the box reaches
// its window while the box is up, as the framework's deferred work relies
// on. Then the windows it disabled are enabled again and the focus goes back
// where it was. A WM_QUIT met meanwhile is posted again for the loop
// outside.
#pragma once

#include <platform/messages.hpp>
#include <platform/types.hpp>

#include <functional>
#include <string>
#include <vector>

// Error codes of this area, beside the kernel's (GetLastError) and the window
// manager's (window.hpp).
inline constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;
inline constexpr DWORD ERROR_NOT_ENOUGH_QUOTA = 1816;

// --- Messages and queues -------------------------------------------------------------

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window's procedure on its own thread and answers its result;
// from another thread of the process it waits for that (handling what is sent
// to it meanwhile). 0 for a window that is not live (ERROR_INVALID_WINDOW_HANDLE)
// and, at once, for a window of another process.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread. A null window posts to the
// calling thread. Fails with ERROR_INVALID_WINDOW_HANDLE for a window that is
// not live, ERROR_NOT_ENOUGH_QUOTA for a full queue, and, across processes,
// ERROR_ACCESS_DENIED for a message that may not cross or a receiver that
// refuses it.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Fails with ERROR_INVALID_THREAD_ID for a thread that has no queue (in this
// process or another of the user), and with ERROR_NOT_ENOUGH_QUOTA when its
// queue is full.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's message loop to end with `exitCode`.
void PostQuitMessage(int exitCode);

// Filters: a null window admits every message of the thread, (HWND)-1 only
// thread messages, any other window (of the calling thread, else
// ERROR_INVALID_WINDOW_HANDLE) that window's messages and its descendants'.
// A range of 0, 0 admits every number; first > last admits what lies outside
// (last, first).
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
// Waits for a message; answers 0 for WM_QUIT, -1 on error, else non-zero.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
// Waits until a message arrives that no Peek or Get of this thread has seen
// (a timer falling due and a window needing paint count).
BOOL WaitMessage();
// WaitMessage for at most `milliseconds`: FALSE when nothing arrived in that
// time.
BOOL twWaitMessageFor(DWORD milliseconds);
// Calls the window's procedure with the message; a WM_TIMER whose lParam is
// the procedure of a live timer of this thread with that identifier calls
// that procedure instead (with the message's time), any other WM_TIMER goes
// to the window. Thread messages are not dispatched (answer 0). A window of
// another thread fails with ERROR_ACCESS_DENIED.
LRESULT DispatchMessage(const MSG* msg);
// The process that posted the message this thread retrieved last:
// GetCurrentProcessId() for this process's own messages.
DWORD twMessageSenderProcess();

// --- Timers -----------------------------------------------------------------------------

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// A timer of the calling thread: WM_TIMER comes when the queue is otherwise
// empty and the time is due, at most once per retrieval however many periods
// passed, then again one period after the due time that passed last. With a
// window (which must be the calling thread's), the identifier is the
// caller's and a second call for the same window and identifier replaces the
// timer; without a window, an identifier that names a timer of this thread
// replaces it, else a new one is made and answered. Periods below 10 ms are
// 10 ms. The time is GetTickCount's, so tests drive timers through the
// kernel's test clock (twUseTestClock). Answers 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
// FALSE with ERROR_INVALID_PARAMETER when there is no such timer.
BOOL KillTimer(HWND window, UINT_PTR id);
// A thread holds at most 10000 timers: a new one past that fails with
// ERROR_NOT_ENOUGH_QUOTA (replacing one still works). Tests lower the
// limit, to 0 to refuse every new timer; answers the previous limit.
long twSetTimerQuota(long count);

// --- Processes ---------------------------------------------------------------------------

// Waits until the process has waited for input (a thread of it waited for a
// message, or peeked and found none) since it started, up to `milliseconds`
// (INFINITE: without limit): 0 when it has, WAIT_TIMEOUT when the time ran
// out, WAIT_FAILED when the process ended first or is not a process of the
// user. A process that has not yet opened its socket is waited for.
DWORD twWaitForInputIdle(DWORD processId, DWORD milliseconds);

// --- Registered messages --------------------------------------------------------------

// One number in 0xC000-0xFFFF per name, the same in every process of the user;
// names (1 to 255 characters) compare without regard to ASCII case. Answers 0
// on failure: a bad name (ERROR_INVALID_PARAMETER), no usable runtime
// directory or table (ERROR_ACCESS_DENIED), every number taken
// (ERROR_NOT_ENOUGH_MEMORY).
UINT RegisterWindowMessage(LPCSTR name);

// The directory in which the processes of this user meet: $TW_RUNTIME_DIR
// when set (tests), else $XDG_RUNTIME_DIR, else /tmp/tw-<uid> (created). It
// must be a directory, not a symbolic link, owned by the user and closed to
// everyone else; when none qualifies the answer is empty. The window system
// binds to it at its first use in the process (twResetWindows binds again).
std::string twRuntimeDirectory();
// The socket through which this process receives messages from others, empty
// while it has none (for tests).
std::string twMessageSocketPath();

// --- Message boxes and beeps -----------------------------------------------------------

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;

inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;

inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;

inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Answers the button chosen, or 0 for a style with no known button set
// (ERROR_INVALID_PARAMETER). A null caption reads "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// `type` is 0xFFFFFFFF (the simple beep), MB_OK or one of the MB_ICON values.
BOOL MessageBeep(UINT type);

// What reached the platform, for tests: the last 100 boxes and beeps.
struct TwMessageBoxRecord {
    HWND owner;
    std::string caption;
    std::string text;
    UINT style;
    int answer;
};
std::vector<TwMessageBoxRecord> twLastMessageBoxes();
std::vector<UINT> twLastBeeps();
// Replaces the answers still scripted.
void twScriptMessageBoxAnswers(const std::vector<int>& answers);
// Forgets the scripted answers and the recorded boxes and beeps.
void twResetMessageBoxes();

// --- Message recorder (for tests) -------------------------------------------------------------

// Every message a window procedure receives while recording is on, in order,
// with its parameters and, for the messages that point to a structure, that
// structure's fields as they were handed to the window (a WINDOWPOS, a
// CREATESTRUCT, the NCCALCSIZE rectangles, a MINMAXINFO, a STYLESTRUCT, or
// the text of WM_SETTEXT). `depth` is how many deliveries of the same
// thread were under way around it, so that a log can show what was sent
// from inside what.
struct TwRecordedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int depth;
    std::vector<LONG> fields;
    std::string text;
};
void twRecordMessages(bool on);
// The messages recorded since the last take, and forgets them.
std::vector<TwRecordedMessage> twTakeRecordedMessages();
// One line for a log: the window, the message's name and its parameters
// decoded, windows by the names `nameOf` gives ("?" for an unknown window),
// indented by depth. Thread ids print as "thread" and handles of unnamed
// windows as "?", so that logs are the same from run to run.
std::string twDescribeMessage(const TwRecordedMessage& message,
                              const std::function<std::string(HWND)>& nameOf);
// "WM_CREATE" for WM_CREATE; a number without a name prints as "0x0401".
std::string twMessageName(UINT message);
