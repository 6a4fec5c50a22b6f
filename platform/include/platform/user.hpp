// User-interface services of the platform layer: thread message queues,
// registered window messages, message boxes and beeps, and the user's runtime
// directory in which processes of the same user meet.
//
// Message queues: each thread gets its queue the first time it calls one of
// the queue functions below (posting included) and loses it, with whatever is
// still queued, when it ends. A queued message carries only its number and two
// integers, so that it can later come from another process as well.
// WM_QUIT, set by PostQuitMessage, is delivered once no other message that
// the caller's filter admits is queued; the message range never filters it
// out, a window filter does. A thread holds at most 10000 posted messages.
//
// Message boxes: with no display, a box writes its caption and text to
// standard error and answers its default button. Answers can be scripted:
// by tests through twScriptMessageBoxAnswers, and for a whole program through
// the environment variable TW_MESSAGEBOX_ANSWERS, a comma-separated list of
// answers (IDOK 1 ... IDNO 7, e.g. "6,7"), read at the first box. Each box
// takes the next scripted answer when that answer is one of its buttons, else
// its default.
#pragma once

#include <platform/types.hpp>

#include <string>
#include <vector>

// Error codes of this area, beside the kernel's (GetLastError).
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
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

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Fails with ERROR_INVALID_THREAD_ID for a thread that has no queue in this
// process, and with ERROR_NOT_ENOUGH_QUOTA when its queue is full.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's message loop to end with `exitCode`.
void PostQuitMessage(int exitCode);

// Filters: a null window admits every message of the thread, (HWND)-1 only
// thread messages, any other window that window's messages (no window exists
// yet, so any other window is an error: ERROR_INVALID_WINDOW_HANDLE). A range
// of 0, 0 admits every number; first > last admits what lies outside
// (last, first).
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
// Waits for a message; answers 0 for WM_QUIT, -1 on error, else non-zero.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
// Waits until a message arrives that no Peek or Get of this thread has seen.
BOOL WaitMessage();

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
// everyone else; when none qualifies the answer is empty.
std::string twRuntimeDirectory();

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
