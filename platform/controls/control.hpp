// What the standard controls share: the table of each kind's per-window
// state, notifications and colour questions to the parent, the font, the
// painting context of WM_PAINT (or of the context a caller hands in), and the
// plain 3-D look every control draws with.
#pragma once

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/rect.hpp>
#include <platform/user.hpp>
#include <platform/windowhooks.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace tw::controls {

// Each kind of control keeps its state by window, made at WM_NCCREATE and
// dropped at WM_NCDESTROY. A window that went without messages (its thread
// ended, the window system was reset) leaves its state behind until a later
// window of the kind is made, which clears what belongs to dead windows (a
// handle made again gets a fresh state at once).
template <class State>
class StateTable {
public:
    State* find(HWND window)
    {
        std::lock_guard lock(fMutex);
        auto it = fStates.find(window);
        return it == fStates.end() ? nullptr : it->second.get();
    }
    State* make(HWND window)
    {
        std::lock_guard lock(fMutex);
        // States of windows gone without their last message are swept once
        // the table has doubled since the last sweep, so that making a
        // control costs the same however many others there are.
        if (fStates.size() >= fSweepAt) {
            for (auto it = fStates.begin(); it != fStates.end();)
                it = IsWindow(it->first) ? std::next(it) : fStates.erase(it);
            fSweepAt = std::max<std::size_t>(kFirstSweep, 2 * fStates.size());
        }
        auto& slot = fStates[window];
        slot = std::make_unique<State>();
        return slot.get();
    }
    void drop(HWND window)
    {
        std::unique_ptr<State> gone;
        std::lock_guard lock(fMutex);
        auto it = fStates.find(window);
        if (it == fStates.end())
            return;
        gone = std::move(it->second);
        fStates.erase(it);
    }

private:
    static constexpr std::size_t kFirstSweep = 64;
    std::mutex fMutex;
    std::map<HWND, std::unique_ptr<State>> fStates;
    std::size_t fSweepAt { kFirstSweep };
};

// The classes this area answers, for the window manager's class table
// (user/syscontrols.hpp).
std::span<const WNDCLASSEX> systemClasses();

LRESULT CALLBACK buttonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK staticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK editProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK listBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK comboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK scrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK toolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK headerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK listViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK progressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK trackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK upDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK tabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK treeViewProc(HWND, UINT, WPARAM, LPARAM);

// The common controls: whether the parent takes wide texts in notifications
// (its answer to WM_NOTIFYFORMAT), and a notification sent to it with the
// control's window and id filled in.
bool parentWantsWide(HWND control);
LRESULT notifyParent(HWND control, NMHDR& header, UINT code);

// A window's own scroll bar, drawn and tracked for the window manager
// (user/syscontrols.hpp).
bool drawWindowScrollBar(HWND window, HDC dc, const RECT& rect, bool vertical);
void trackWindowScrollBar(HWND window, bool vertical, POINT screen);

// WM_COMMAND with the notification code to the parent, from the control.
void notifyParent(HWND control, UINT code);
// The brush the parent answers to WM_CTLCOLOR*, or the default one.
HBRUSH askColour(HWND control, HDC dc, UINT message);

// The font WM_SETFONT gave, or the system font.
HFONT fontOr(HFONT font);
// The font's text height and average character width.
SIZE fontCell(HFONT font);
// The window's text.
std::string windowText(HWND window);
// The window's text in the area with the font (fontOr), on what is there
// already, grey while the window is disabled.
void drawWindowText(HWND window, HDC dc, RECT& area, UINT format, HFONT font);

// A message to the "Edit" child a list or tree edits a label in, subclassed
// from `previous`: Return ends the edit keeping the text, Escape ends it
// dropping the text, losing the focus ends it keeping the text; the edit
// takes every key meanwhile. `end(keep)` ends the edit.
LRESULT labelEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous,
                         const std::function<void(bool keep)>& end);
// Takes the label's "Edit" child down, giving the focus back to the control
// when the edit had it.
void destroyLabelEdit(HWND control, HWND edit);

bool hasStyle(HWND window, DWORD bits);

// The context of a WM_PAINT: the one given in wParam (a caller painting the
// control into its own context) or BeginPaint's.
class PaintContext {
public:
    PaintContext(HWND window, WPARAM given);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    HDC dc() const { return fDC; }

private:
    HWND fWindow;
    HDC fDC { nullptr };
    bool fBegun { false };
    PAINTSTRUCT fPaint {};
};

// A context of the window's client area, released when it goes.
class ClientContext {
public:
    explicit ClientContext(HWND window) : fWindow(window), fDC(GetDC(window)) { }
    ~ClientContext()
    {
        if (fDC)
            ReleaseDC(fWindow, fDC);
    }
    ClientContext(const ClientContext&) = delete;
    ClientContext& operator=(const ClientContext&) = delete;
    HDC dc() const { return fDC; }

private:
    HWND fWindow;
    HDC fDC;
};

// The look: fills and edges in system colours.
void fillSys(HDC dc, const RECT& rect, int colour);
// A one-pixel edge: the top and left in one colour, the bottom and right in
// another; the rectangle shrinks by one.
void edgeSys(HDC dc, RECT& rect, int topLeft, int bottomRight);
void raised(HDC dc, RECT& rect);
void sunken(HDC dc, RECT& rect);
// An arrow glyph in the middle of the rectangle: 0 up, 1 down, 2 left, 3 right.
void arrow(HDC dc, const RECT& rect, int direction, int colour);

// Whether a control holding `count` (characters or items) may take more.
bool roomFor(std::size_t count);

// Case-blind comparison of the first `length` characters (all when -1), as
// the lists' searches compare.
bool sameText(const std::string& a, const std::string& b, std::size_t length = std::string::npos);

} // namespace tw::controls
