// What the controls' tests share: a visible parent window that writes down
// the notifications and owner-drawn requests its controls send it, and the
// controls made in it with the control id a test gives.
#pragma once

#include "../../user/tests/wintest.hpp"

#include <platform/commctrl.hpp>
#include <platform/controls.hpp>
#include <platform/input.hpp>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class ControlTest : public WindowTest {
protected:
    void SetUp() override;

    // A control of the class in the parent, visible.
    HWND control(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                 UINT id = 7);

    // The parent's record, one line each: "command <id> <code>",
    // "draw <itemID> <action> <state>", "measure <id> <item>", "delete <item> <data>",
    // "vkey <key> <caret>", "scroll <h|v> <code> <position> <ctl|self>"; taken and cleared.
    std::vector<std::string> taken();
    // Only the notification codes of WM_COMMAND, by the names a test gives.
    std::vector<std::string> codes(const std::vector<std::pair<UINT, const char*>>& names);

    // The mouse and keys as the control receives them (sent, not injected).
    void press(HWND window, int x, int y, WPARAM keys = MK_LBUTTON);
    void move(HWND window, int x, int y, WPARAM keys = MK_LBUTTON);
    void release(HWND window, int x, int y, WPARAM keys = 0);
    void key(HWND window, int vk);
    void type(HWND window, const std::string& characters);
    // Plays a script on the control, focused first: "<Key>" names a key,
    // with "S-" for Shift and "C-" for Control ("<S-Left>", "<C-Home>",
    // "<C-z>"), typed through the keyboard so that the key state is the
    // message's; any other character is typed as WM_CHAR.
    void play(HWND window, const std::string& script);
    // One key through the keyboard, with Shift or Control held.
    void stroke(int vk, bool shift, bool control);

    // A click or drag as the display would give it: injected at screen
    // points, then the queue taken.
    void drag(POINT from, POINT to, int steps = 1);
    void clickAt(POINT screen);

    HWND fParent { nullptr };
    std::vector<std::string> fRecord;
    // How many scroll messages the parent has had, for a thread that must
    // wait for the control's loop to take a step before it takes the next.
    std::atomic<int> fScrollsTold { 0 };
    // Steers the parent's answers: null keeps the default.
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> fParentAnswer;
    // The height the parent answers to WM_MEASUREITEM, plus the item data (0: the default).
    UINT fMeasuredHeight { 0 };
    int fVKeyAnswer { -1 };
};

// The picture of a window against data/<name>.png of the controls' tests.
void expectWindowMatches(HWND window, const std::string& name);

// Three images of the size, squares of red, green and blue on a transparent
// ground, in a masked list the caller owns.
HIMAGELIST imageSquares(int size);
