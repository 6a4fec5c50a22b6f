// Mouse and keyboard input: key codes, the key state, mouse capture, the
// cursor position, character translation and drag detection, and the calls
// through which tests and the display backend hand the window system its
// input.
//
// Input events wait in the queue of the thread that owns the window they
// are for, behind the messages posted before them, and become messages when
// the thread retrieves them. For a mouse event that moment decides, in this
// order: the window (the capture window, else the deepest visible window
// under the point whose WM_NCHITTEST is not HTTRANSPARENT; a disabled child
// leaves the point to its parent, a disabled top-level window gets only
// WM_SETCURSOR with HTERROR), the hit code, WM_MOUSEACTIVATE and the
// activation for a press in a window that is not active (MA_ACTIVATEANDEAT
// and MA_NOACTIVATEANDEAT drop the press), WM_SETCURSOR (not under capture),
// WM_PARENTNOTIFY up the chain for a press in a child's client area, and
// the message: a client message with the point in client coordinates and
// the MK_ flags, or a non-client one with the hit code and the screen point.
// A press becomes a double click when it follows a press of the same button
// on the same window within the double-click time and SM_CXDOUBLECLK by
// SM_CYDOUBLECLK pixels, in the client area only when the window's class has
// CS_DBLCLKS at that moment. A key event goes to the thread's focus window,
// else to its active window as a WM_SYSKEY message; with Alt held, and for
// F10, keys are WM_SYSKEYDOWN and WM_SYSKEYUP.
#pragma once

#include <platform/messages.hpp>
#include <platform/types.hpp>
#include <platform/user.hpp>

// --- Virtual key codes --------------------------------------------------------------------

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_CANCEL = 0x03;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SELECT = 0x29;
inline constexpr int VK_PRINT = 0x2A;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_HELP = 0x2F;
// '0' to '9' and 'A' to 'Z' are their own codes.
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD1 = 0x61;
inline constexpr int VK_NUMPAD2 = 0x62;
inline constexpr int VK_NUMPAD3 = 0x63;
inline constexpr int VK_NUMPAD4 = 0x64;
inline constexpr int VK_NUMPAD5 = 0x65;
inline constexpr int VK_NUMPAD6 = 0x66;
inline constexpr int VK_NUMPAD7 = 0x67;
inline constexpr int VK_NUMPAD8 = 0x68;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SEPARATOR = 0x6C;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
inline constexpr int VK_OEM_1 = 0xBA;       // ';' ':'
inline constexpr int VK_OEM_PLUS = 0xBB;    // '=' '+'
inline constexpr int VK_OEM_COMMA = 0xBC;   // ',' '<'
inline constexpr int VK_OEM_MINUS = 0xBD;   // '-' '_'
inline constexpr int VK_OEM_PERIOD = 0xBE;  // '.' '>'
inline constexpr int VK_OEM_2 = 0xBF;       // '/' '?'
inline constexpr int VK_OEM_3 = 0xC0;       // '`' '~'
inline constexpr int VK_OEM_4 = 0xDB;       // '[' '{'
inline constexpr int VK_OEM_5 = 0xDC;       // '\' '|'
inline constexpr int VK_OEM_6 = 0xDD;       // ']' '}'
inline constexpr int VK_OEM_7 = 0xDE;       // ''' '"'

// The key state in the wParam of client mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

inline constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
inline constexpr UINT WM_MOUSELAST = WM_MBUTTONDBLCLK;
inline constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
inline constexpr UINT WM_KEYLAST = 0x0108;

// The edge of WM_SIZING (wParam); the low four bits of SC_SIZE carry the same.
inline constexpr WPARAM WMSZ_LEFT = 1;
inline constexpr WPARAM WMSZ_RIGHT = 2;
inline constexpr WPARAM WMSZ_TOP = 3;
inline constexpr WPARAM WMSZ_TOPLEFT = 4;
inline constexpr WPARAM WMSZ_TOPRIGHT = 5;
inline constexpr WPARAM WMSZ_BOTTOM = 6;
inline constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
inline constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// --- Key state ----------------------------------------------------------------------------

// The state of a key as the calling thread's messages have shown it so far:
// it changes when the thread retrieves (removes) the input message of the
// key, so that it is the state of the message being processed. The high bit
// (a negative answer) means down, bit 0 that the key is toggled on: every
// press of a key flips it (Caps Lock, Num Lock and Scroll Lock use it).
// VK_SHIFT, VK_CONTROL and VK_MENU are down while either key of the pair is.
SHORT GetKeyState(int key);
// The state now, whatever the thread has retrieved: the high bit while the
// key is down, bit 0 when it was pressed since the last call for it.
SHORT GetAsyncKeyState(int key);

// --- Capture ------------------------------------------------------------------------------

// The window of the calling thread that receives all mouse input, wherever
// the mouse is, as client messages (no WM_NCHITTEST, no WM_SETCURSOR). The
// window losing the capture gets WM_CAPTURECHANGED with the new capture
// window (or none) in lParam. A destroyed window loses it without a message.
// Answers the previous capture window when it was the calling thread's.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
// The capture window when it belongs to the calling thread, else null.
HWND GetCapture();

// --- The cursor ----------------------------------------------------------------------------

// Where the mouse is on the screen, as the last event put it.
BOOL GetCursorPos(POINT* point);
// Moves the mouse there, as a mouse move event.
BOOL SetCursorPos(int x, int y);
// The time and the screen point of the message the calling thread retrieved
// last; the point packed as x in the low and y in the high word.
LONG GetMessageTime();
DWORD GetMessagePos();

// --- Translation and dragging ------------------------------------------------------------

// A WM_KEYDOWN that types a character puts WM_CHAR (WM_SYSKEYDOWN:
// WM_SYSCHAR) first in the thread's queue, with the key's lParam. Characters
// follow the US keyboard from the thread's key state: Shift and Caps Lock
// choose the case, Shift the symbols of the digit and punctuation keys,
// Control with a letter gives 1 to 26, Num Lock the digits of the numeric
// pad; Return gives 13 (10 with Control), Backspace 8, Tab 9, Escape 27.
// Answers whether a character was put in the queue.
BOOL TranslateMessage(const MSG* msg);

// Captures the mouse for the window and follows it from `point` (screen
// coordinates) until it leaves the drag rectangle, SM_CXDRAG by SM_CYDRAG
// pixels centred on the point (TRUE), or a button comes up, Escape is
// pressed or the capture is lost (FALSE). Mouse moves are taken from the
// queue; the message that ends the detection stays in it, so that a click
// without movement arrives whole. Other messages wait.
BOOL DragDetect(HWND window, POINT point);

// --- Input from tests and the display backend --------------------------------------------------

// Each call is one event of the mouse or keyboard at `time` (GetTickCount's
// clock; 0 means now), put into the queue of the thread it is for: the
// thread of the capture window, else of the window under the point, else the
// one that took the last mouse event, for the mouse; the foreground thread,
// else the calling one, for keys. Which window gets the event is decided
// again when it is retrieved, so a script of events may be injected at once.
// Events keep their order, and each is a message of its own (a backend that
// wants fewer moves leaves some out). Points are screen coordinates, kept
// within the screen. FALSE when no thread takes the event, or for a button or key code
// out of range.
BOOL twInjectMouseMove(int x, int y, DWORD time = 0);
// `button` is VK_LBUTTON, VK_RBUTTON or VK_MBUTTON; the event happens where
// the mouse is.
BOOL twInjectMouseButton(int button, BOOL down, DWORD time = 0);
// A key going down (again while held: a repeat) or up; `key` is a virtual key
// code of 1 to 254.
BOOL twInjectKey(int key, BOOL down, DWORD time = 0);
