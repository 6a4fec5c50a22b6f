// Where the other areas of the platform plug into the window manager: the
// class library attaches its window objects through the creation hook, the
// paint flag tells who waits for WM_PAINT, the input layer reports button
// presses to the parent chain, and the controls register the system's
// classes. The framework itself never includes this header.
#pragma once

#include <platform/messages.hpp>

struct WNDCLASSEX;  // window.hpp

// --- Creation ---------------------------------------------------------------------------

// Called on the creating thread for every window it creates, after the window
// exists (its handle is valid, its class procedure installed) and before any
// message reaches it, so that the hook may attach an object and subclass the
// window (SetWindowLong GWL_WNDPROC) before WM_GETMINMAXINFO and WM_NCCREATE.
// The structure is the one WM_NCCREATE and WM_CREATE will carry.
using TwCreateHook = void (*)(HWND window, CREATESTRUCT* create, void* data);
struct TwCreateHookSlot {
    TwCreateHook hook;
    void* data;
};
// Per thread; answers the hook it replaces (null hook: none).
TwCreateHookSlot twSetCreateHook(TwCreateHookSlot slot);

// --- Painting ----------------------------------------------------------------------------

// Whether the window waits for WM_PAINT. Painting (window.hpp) keeps it from
// the window's update region and frame: it is set when either waits and
// cleared by BeginPaint and validation; setting it here asks for one
// WM_PAINT with nothing to draw. Setting it wakes the owning thread; WM_PAINT
// is synthesised for a visible window (parents before children, in z-order)
// when the queue holds nothing else.
void twSetNeedsPaint(HWND window, bool needsPaint);
bool twNeedsPaint(HWND window);

// The window's rectangle and its client rectangle in screen coordinates.
bool twScreenRects(HWND window, RECT* windowRect, RECT* clientRect);
// The top-level window that holds the window (itself when it is top-level);
// null for a window that is not live.
HWND twTopLevelWindowOf(HWND window);

// --- Input --------------------------------------------------------------------------------

// A button went down over the window (a WM_LBUTTONDOWN, WM_RBUTTONDOWN or
// WM_MBUTTONDOWN at a point of its client area): each ancestor up the chain
// receives WM_PARENTNOTIFY with the message and the point in its own client
// coordinates, as far as no window on the way has WS_EX_NOPARENTNOTIFY.
void twNotifyParentsOfButtonDown(HWND window, UINT message, POINT clientPoint);

// A key the display backend received in the window: like twInjectKey, but
// with no foreground thread the key goes to the window's thread, never to
// the calling one (the backend's reader has no queue of its own).
BOOL twInjectKeyIn(HWND window, int key, BOOL down, DWORD time);

// --- System classes ------------------------------------------------------------------------

// Registers or replaces one of the system's classes (found with a null
// module, never unregistered). Windows of a system class refuse messages
// from other processes. The window manager registers "Button", "Edit",
// "Static", "ListBox", "ComboBox" and "ScrollBar" with DefWindowProc until
// the controls replace them.
ATOM twRegisterSystemClass(const WNDCLASSEX* windowClass);
