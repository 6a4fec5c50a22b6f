// The window every drawn dialog and message box is: a captioned pop-up owned
// by the caller's top-level window and centred on it, holding standard
// controls in the dialog font, run modally until an answer ends it. Its loop
// reads the dialog keys before the controls see them: Tab and Shift+Tab,
// Enter, Escape and the mnemonic letters.
#pragma once

#include <platform/gdi.hpp>
#include <platform/types.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tw::dialogs {

// Whether dialogs are drawn as windows: on a display, or when a test asks.
bool dialogsDrawn();

// The spacing every dialog is laid out with, in pixels.
inline constexpr int kMargin = 10;
inline constexpr int kGap = 6;
inline constexpr int kButtonHeight = 23;
inline constexpr int kMinButtonWidth = 75;
inline constexpr int kEditHeight = 21;

class DialogWindow {
public:
    DialogWindow(HWND owner, const char* title, int clientWidth, int clientHeight);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND window() const { return fWindow; }
    // A visible child in the dialog font; WS_TABSTOP is the caller's choice.
    HWND add(const char* className, const char* text, DWORD style, int x, int y, int width, int height, int id);
    // A push button wide enough for its text; BS_DEFPUSHBUTTON makes it the
    // one Enter presses when the focus is on no button.
    HWND addButton(const char* text, int id, int x, int y, bool isDefault = false);
    // Measured in the dialog font.
    static int buttonWidth(const char* text);
    static int textWidth(const std::string& text);
    static int lineHeight();

    // Called for each WM_COMMAND of a child and for the dialog keys' presses
    // (the button's id, BN_CLICKED); Escape sends IDCANCEL.
    std::function<void(int id, int code, HWND control)> onCommand;

    // Shows the dialog, gives `focus` the focus and handles the thread's
    // messages until end(); answers end's code. A WM_QUIT ends it with
    // IDCANCEL and is posted again for the loop outside.
    int run(HWND focus);
    void end(int code);

    // Text of a child.
    static std::string textOf(HWND control);

private:
    bool dialogKey(const MSG& msg);
    void moveFocus(bool backwards);
    bool pressMnemonic(char letter);
    void press(HWND control);

    HWND fOwner { nullptr };
    HWND fWindow { nullptr };
    HFONT fFont { nullptr };
    int fDefault { 0 };
    bool fEnded { false };
    int fCode { 0 };
};

} // namespace tw::dialogs
