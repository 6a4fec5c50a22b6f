// Buttons and statics: what a click notifies and changes for each kind, the
// pushed, focus and check states the messages expose, owner-drawn requests
// with their actions and states, and the parent's colours.
#include "controltest.hpp"

#include "../../gdi/tests/canvas.hpp"

namespace {

class Buttons : public ControlTest { };

std::string drawLine(UINT item, UINT action, UINT state)
{
    return "draw " + std::to_string(int(item)) + " " + std::to_string(action) + " " + std::to_string(state);
}

} // namespace

TEST_F(Buttons, AClickNotifiesAndLeavesTheCheckToTheOwner)
{
    struct Case {
        DWORD style;
        LRESULT checkAfterSet;  // BM_GETCHECK after BM_SETCHECK(BST_CHECKED)
    };
    const Case cases[] = {
        { BS_PUSHBUTTON, BST_UNCHECKED },
        { BS_DEFPUSHBUTTON, BST_UNCHECKED },
        { BS_CHECKBOX, BST_CHECKED },
        { BS_CHECKBOX | BS_LEFTTEXT, BST_CHECKED },
        { BS_RADIOBUTTON, BST_CHECKED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND button = control("Button", "Go", c.style, 10, 10, 80, 24, 31);
        press(button, 5, 5);
        release(button, 5, 5);
        EXPECT_EQ(taken(), std::vector<std::string> { "command 31 0" });
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a click does not check";
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.checkAfterSet);
        DestroyWindow(button);
    }
}

TEST_F(Buttons, OnlyAThreeStateBoxIsIndeterminate)
{
    HWND box = control("Button", "Box", BS_CHECKBOX, 10, 10, 80, 24);
    HWND three = control("Button", "Three", BS_3STATE, 10, 40, 80, 24);
    SendMessage(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
}

TEST_F(Buttons, TheStateFollowsThePressAndTheFocus)
{
    HWND button = control("Button", "Go", BS_PUSHBUTTON, 10, 10, 80, 24);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0);
    press(button, 5, 5);
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), LRESULT(BST_PUSHED | BST_FOCUS));
    // Leaving the button shows it up; coming back pushes it again.
    move(button, 200, 5);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    move(button, 6, 6);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, LRESULT(BST_PUSHED));
    release(button, 6, 6);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), LRESULT(BST_FOCUS));
    EXPECT_EQ(taken(), std::vector<std::string> { "command 7 0" });

    // Released outside: no click.
    press(button, 5, 5);
    release(button, 200, 5);
    EXPECT_TRUE(taken().empty());

    // BM_SETSTATE shows it pushed without a click.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, LRESULT(BST_PUSHED));
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EXPECT_TRUE(taken().empty());
}

TEST_F(Buttons, TheSpaceBarClicksOnItsRelease)
{
    HWND button = control("Button", "Go", BS_PUSHBUTTON, 10, 10, 80, 24);
    SetFocus(button);
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, LRESULT(BST_PUSHED));
    EXPECT_TRUE(taken().empty());
    SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    EXPECT_EQ(taken(), std::vector<std::string> { "command 7 0" });
    // Another key does nothing; a held space that loses the focus does not click.
    key(button, 'A');
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    SetFocus(fParent);
    SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0);
}

TEST_F(Buttons, SetStyleChangesTheTypeAndKeepsTheWindowStyle)
{
    HWND button = control("Button", "Go", BS_PUSHBUTTON, 10, 10, 80, 24);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(DWORD(GetWindowLong(button, GWL_STYLE)) & 0xFFFF, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(button, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    HWND radio = control("Button", "One", BS_RADIOBUTTON, 10, 40, 80, 24);
    EXPECT_EQ(SendMessage(radio, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

TEST_F(Buttons, AnOwnerDrawnButtonIsToldWhatChanged)
{
    HWND button = control("Button", "", BS_OWNERDRAW, 10, 10, 80, 24, 12);
    UpdateWindow(button);
    EXPECT_EQ(taken(), std::vector<std::string> { drawLine(0, ODA_DRAWENTIRE, 0) });
    press(button, 5, 5);
    release(button, 5, 5);
    EXPECT_EQ(taken(), (std::vector<std::string> {
                           drawLine(0, ODA_FOCUS, ODS_FOCUS),
                           drawLine(0, ODA_SELECT, ODS_FOCUS | ODS_SELECTED),
                           drawLine(0, ODA_SELECT, ODS_FOCUS),
                           "command 12 0",
                       }));
    EnableWindow(button, FALSE);
    UpdateWindow(button);
    std::vector<std::string> disabled = taken();
    ASSERT_FALSE(disabled.empty());
    EXPECT_EQ(disabled.back(), drawLine(0, ODA_DRAWENTIRE, ODS_DISABLED)) << "the focus went with the enabling";
}

TEST_F(Buttons, TheFontIsKeptAndAnswered)
{
    HWND button = control("Button", "Go", BS_PUSHBUTTON, 10, 10, 80, 24);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), 0);
    HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);
    SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

TEST_F(Buttons, ACheckBoxAndAStaticPaintOnTheParentsBrush)
{
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    std::vector<UINT> asked;
    fParentAnswer = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
            return std::nullopt;
        asked.push_back(message);
        return reinterpret_cast<LRESULT>(green);
    };
    HWND box = control("Button", "Box", BS_CHECKBOX, 10, 10, 80, 20);
    HWND label = control("Static", "Label", SS_LEFT, 10, 40, 80, 20);
    HWND push = control("Button", "Push", BS_PUSHBUTTON, 10, 70, 80, 20);
    UpdateWindow(fParent);
    EXPECT_EQ(asked, (std::vector<UINT> { WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN }));
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    for (HWND window : { box, label }) {
        ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        EXPECT_EQ(pixels[std::size_t(width - 1)], 0x00A000u) << "the far right corner shows the parent's brush";
    }
    ASSERT_TRUE(twWindowPixels(push, &width, &height, &pixels));
    EXPECT_NE(pixels[std::size_t(width / 2 + 3 * width)], 0x00A000u) << "a push button keeps its face";
    DestroyWindow(box);
    DestroyWindow(label);
    DestroyWindow(push);
    DeleteObject(green);
}

TEST_F(Buttons, AStaticLetsTheMousePassAndAnswersItsText)
{
    HWND label = control("Static", "Hello", SS_CENTER, 10, 10, 80, 20);
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELPARAM(40, 45)), HTTRANSPARENT);
    char text[16] {};
    GetWindowText(label, text, sizeof text);
    EXPECT_STREQ(text, "Hello");
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}
