// Buttons and statics: what a click notifies and changes for each kind, the
// pushed, focus and check states the messages expose, owner-drawn requests
// with their actions and states, and the parent's colours.
#include "controltest.hpp"

#include "../../gdi/tests/canvas.hpp"

namespace {

// Creates child controls on the fixture's parent, drives them with mouse, key and button messages,
// and compares the recorded notifications, the state the messages report, and the painted pixels.
// taken() returns the lines recorded since it was last called and empties the record, so a check
// for silence covers just the steps after the previous call. A test that must act as the parent
// sets fParentAnswer, whose empty result leaves the message to the usual handling. Tests that look
// at painting call UpdateWindow first, because pixels and draw requests appear once the pending
// paint has run.
class Buttons : public ControlTest { };

// Builds the text an owner-draw request is compared with, in decimal: item 0 with ODA_FOCUS (4)
// and ODS_FOCUS (16) gives "draw 0 4 16". The item goes through int so that an id of -1 would
// print as -1 and not as a huge unsigned number.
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
        // 31 is the id given to control(), and 0 is the value of BN_CLICKED.
        EXPECT_EQ(taken(), std::vector<std::string> { "command 31 0" });
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a click does not check";
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        // The push buttons have no check to hold, so they still answer BST_UNCHECKED after being
        // told to check; the check boxes and the radio button keep it.
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.checkAfterSet);
        DestroyWindow(button);
    }
}

TEST_F(Buttons, OnlyAThreeStateBoxIsIndeterminate)
{
    HWND box = control("Button", "Box", BS_CHECKBOX, 10, 10, 80, 24);
    HWND three = control("Button", "Three", BS_3STATE, 10, 40, 80, 24);
    // The same value goes to both boxes: the two-state one stores indeterminate (2) as plain
    // checked (1), while the three-state one keeps 2.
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
    // The comparison is exact, so the press must have taken both the push (4) and the focus (8),
    // giving 12.
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), LRESULT(BST_PUSHED | BST_FOCUS));
    // Leaving the button shows it up; coming back pushes it again.
    move(button, 200, 5);
    // The button is 80 wide, so x = 200 is outside it. The mask leaves the focus bit out, as this
    // step is about the push alone.
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    move(button, 6, 6);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, LRESULT(BST_PUSHED));
    release(button, 6, 6);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), LRESULT(BST_FOCUS));
    // Leaving and returning while held still makes one click. Reading the record here also empties
    // it for the checks below.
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
    // In a key-up's lParam the two top bits say that the key was down and is now being released,
    // and the low word is a repeat count of 1.
    SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    EXPECT_EQ(taken(), std::vector<std::string> { "command 7 0" });
    // Another key does nothing; a held space that loses the focus does not click.
    key(button, 'A');
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    // Losing the focus must cancel the push that the space bar began; otherwise the key-up below
    // would notify and the button would stay drawn down.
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
    // The button type lives in the low word and the window style in the high word. BM_SETSTYLE may
    // replace just the low one: if it wrote the whole value, WS_VISIBLE would be lost, which the
    // next check would show.
    EXPECT_EQ(DWORD(GetWindowLong(button, GWL_STYLE)) & 0xFFFF, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(button, GWL_STYLE) & WS_VISIBLE);
    // The dialog code is worked out from the current type, so it must follow the style change
    // without the button being created again.
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    HWND radio = control("Button", "One", BS_RADIOBUTTON, 10, 40, 80, 24);
    EXPECT_EQ(SendMessage(radio, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

TEST_F(Buttons, AnOwnerDrawnButtonIsToldWhatChanged)
{
    HWND button = control("Button", "", BS_OWNERDRAW, 10, 10, 80, 24, 12);
    // Forces the first paint now, so that its whole-button request is read on its own and does not
    // mix with those of the click.
    UpdateWindow(button);
    EXPECT_EQ(taken(), std::vector<std::string> { drawLine(0, ODA_DRAWENTIRE, 0) });
    press(button, 5, 5);
    release(button, 5, 5);
    // The order matters: the focus arrives first, then the button goes down, and it is drawn up
    // again before the parent hears the command. As numbers the three requests are "draw 0 4 16",
    // "draw 0 2 17" and "draw 0 2 16".
    EXPECT_EQ(taken(), (std::vector<std::string> {
                           drawLine(0, ODA_FOCUS, ODS_FOCUS),
                           drawLine(0, ODA_SELECT, ODS_FOCUS | ODS_SELECTED),
                           drawLine(0, ODA_SELECT, ODS_FOCUS),
                           "command 12 0",
                       }));
    EnableWindow(button, FALSE);
    UpdateWindow(button);
    std::vector<std::string> disabled = taken();
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    // Just the last request is compared, so disabling may cause others before it.
    ASSERT_FALSE(disabled.empty());
    EXPECT_EQ(disabled.back(), drawLine(0, ODA_DRAWENTIRE, ODS_DISABLED)) << "the focus went with the enabling";
}

TEST_F(Buttons, TheFontIsKeptAndAnswered)
{
    HWND button = control("Button", "Go", BS_PUSHBUTTON, 10, 10, 80, 24);
    // Zero means that no font has been set and the system font is in use.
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
        // The colour requests have consecutive message numbers, so a range test picks them out;
        // other messages are not answered here.
        if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
            return std::nullopt;
        asked.push_back(message);
        return reinterpret_cast<LRESULT>(green);
    };
    HWND box = control("Button", "Box", BS_CHECKBOX, 10, 10, 80, 20);
    HWND label = control("Static", "Label", SS_LEFT, 10, 40, 80, 20);
    HWND push = control("Button", "Push", BS_PUSHBUTTON, 10, 70, 80, 20);
    UpdateWindow(fParent);
    // The check box asks for its colours as a static does, and just the push button sends
    // WM_CTLCOLORBTN. The exact list also fails if a control asks twice during one paint.
    EXPECT_EQ(asked, (std::vector<UINT> { WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN }));
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    for (HWND window : { box, label }) {
        ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        // Index width - 1 is the last pixel of the top row, clear of the box and the caption. The
        // brush's COLORREF keeps red lowest and the pixels keep blue lowest, but a pure green
        // reads 0x00A000 in both.
        EXPECT_EQ(pixels[std::size_t(width - 1)], 0x00A000u) << "the far right corner shows the parent's brush";
    }
    ASSERT_TRUE(twWindowPixels(push, &width, &height, &pixels));
    // Looks at the middle of row 3: for a width of 80 that is index 40 + 3 * 80 = 280.
    EXPECT_NE(pixels[std::size_t(width / 2 + 3 * width)], 0x00A000u) << "a push button keeps its face";
    // The windows go before the brush that they paint with is deleted.
    DestroyWindow(box);
    DestroyWindow(label);
    DestroyWindow(push);
    DeleteObject(green);
}

TEST_F(Buttons, AStaticLetsTheMousePassAndAnswersItsText)
{
    HWND label = control("Static", "Hello", SS_CENTER, 10, 10, 80, 20);
    // The transparent answer makes the system look on for a window below, so a label does not
    // swallow clicks meant for what it covers.
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELPARAM(40, 45)), HTTRANSPARENT);
    char text[16] {};
    GetWindowText(label, text, sizeof text);
    EXPECT_STREQ(text, "Hello");
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}

namespace {

// A pixel of the window as 0x00RRGGBB.
std::uint32_t pixelOf(HWND window, int x, int y)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The failure value has its top byte set, which no result of sysRgb has, so a failed read
    // cannot pass as an expected system colour. Callers must pass coordinates of zero or more,
    // since just the upper bounds are tested.
    if (!twWindowPixels(window, &width, &height, &pixels) || x >= width || y >= height)
        return 0xFF000000u;
    return pixels[std::size_t(y * width + x)];
}

// Turns a system colour into the order pixelOf returns. A COLORREF is 0x00BBGGRR, so 0x00563412
// becomes 0x00123456.
std::uint32_t sysRgb(int colour)
{
    COLORREF c = GetSysColor(colour);
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace

TEST_F(Buttons, AnAutomaticButtonChangesItsCheckBeforeItNotifies)
{
    struct Case {
        DWORD style;
        // The clicks fall on one button in turn, so each entry starts from the one before: the
        // three-state box goes 0, 1, 2 and back to 0.
        LRESULT checks[3];  // after each of three clicks
    };
    const Case cases[] = {
        { BS_AUTOCHECKBOX, { BST_CHECKED, BST_UNCHECKED, BST_CHECKED } },
        { BS_AUTO3STATE, { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED } },
        { BS_AUTORADIOBUTTON, { BST_CHECKED, BST_CHECKED, BST_CHECKED } },
        { BS_CHECKBOX, { BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED } },
    };
    std::vector<LRESULT> heard;
    fParentAnswer = [&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // Asks the button for its check while the notification is still being handled. A button
        // that notified first and changed afterwards would be heard with its old value, though a
        // later BM_GETCHECK would look right.
        if (message == WM_COMMAND)
            heard.push_back(SendMessage(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0));
        return std::nullopt;
    };
    for (const Case& c : cases) {
        for (bool bySpace : { false, true }) {
            SCOPED_TRACE(std::to_string(c.style) + (bySpace ? " by the space bar" : " by the mouse"));
            // WS_GROUP makes the button start a group of its own. A new button is made for each
            // way of clicking, so each run begins unchecked.
            HWND button = control("Button", "Auto", c.style | WS_GROUP, 10, 10, 80, 24, 31);
            for (LRESULT expected : c.checks) {
                heard.clear();
                if (bySpace) {
                    SetFocus(button);
                    key(button, VK_SPACE);
                } else {
                    press(button, 5, 5);
                    release(button, 5, 5);
                }
                EXPECT_EQ(taken(), std::vector<std::string> { "command 31 0" });
                // A list of exactly one value also proves that one click sends one WM_COMMAND.
                EXPECT_EQ(heard, std::vector<LRESULT> { expected }) << "the parent hears of the new check";
                EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), expected);
            }
            DestroyWindow(button);
        }
    }
}

TEST_F(Buttons, AnAutomaticRadioButtonClearsTheOthersOfItsGroup)
{
    // WS_GROUP opens a group that runs until the next control with that style. This makes three
    // groups: Before alone; One, Two, the label and Three; and After alone.
    HWND before = control("Button", "Before", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 1);
    HWND one = control("Button", "One", BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 80, 20, 2);
    HWND two = control("Button", "Two", BS_AUTORADIOBUTTON, 10, 70, 80, 20, 3);
    // The static stands inside the group without WS_GROUP, so the search for the other radio
    // buttons must pass over it and not stop there.
    HWND label = control("Static", "Label", SS_LEFT, 10, 100, 80, 20, 4);
    HWND three = control("Button", "Three", BS_AUTORADIOBUTTON, 10, 130, 80, 20, 5);
    HWND after = control("Button", "After", BS_AUTORADIOBUTTON | WS_GROUP, 10, 160, 80, 20, 6);
    (void)label;
    // Three is left unchecked so that clicking it has buttons to clear. Before and After are
    // checked to show that the clearing stays within the group.
    for (HWND checked : { before, one, two, after })
        SendMessage(checked, BM_SETCHECK, BST_CHECKED, 0);
    auto checks = [&] {
        std::vector<LRESULT> all;
        for (HWND button : { before, one, two, three, after })
            all.push_back(SendMessage(button, BM_GETCHECK, 0, 0));
        return all;
    };
    press(three, 5, 5);
    release(three, 5, 5);
    EXPECT_EQ(checks(), (std::vector<LRESULT> { 1, 0, 0, 1, 1 })) << "the group runs from One to before After";
    SetFocus(one);
    key(one, VK_SPACE);
    // Clicking the group's first button must clear its last one, so the clearing has to reach
    // later members as well as the earlier ones covered above.
    EXPECT_EQ(checks(), (std::vector<LRESULT> { 1, 1, 0, 0, 1 }));
}

TEST_F(Buttons, ARadioButtonIsRoundWithARoundDotInEachState)
{
    struct Case {
        const char* name;
        bool checked;
        bool pushed;
        bool enabled;
        bool focused;
        // This and the dot are COLOR_ indexes, turned into pixel values by sysRgb at the
        // comparison.
        int inside;  // the colour within the ring
        int dot;     // the colour of its middle
    };
    const Case cases[] = {
        { "plain", false, false, true, false, COLOR_WINDOW, COLOR_WINDOW },
        { "checked", true, false, true, false, COLOR_WINDOW, COLOR_WINDOWTEXT },
        { "pushed", false, true, true, false, COLOR_3DFACE, COLOR_3DFACE },
        { "pushed and checked", true, true, true, false, COLOR_3DFACE, COLOR_WINDOWTEXT },
        { "disabled and checked", true, false, false, false, COLOR_3DFACE, COLOR_GRAYTEXT },
        { "focused and checked", true, false, true, true, COLOR_WINDOW, COLOR_WINDOWTEXT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND radio = control("Button", "Radio", BS_RADIOBUTTON, 10, 10, 80, 20);
        SendMessage(radio, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        // Shows the button pushed without a mouse press, so neither capture nor focus comes into
        // the pushed cases.
        SendMessage(radio, BM_SETSTATE, c.pushed, 0);
        EnableWindow(radio, c.enabled);
        if (c.focused)
            SetFocus(radio);
        UpdateWindow(radio);
        // The 12 by 12 button stands at the left, in the middle of the height.
        auto at = [&](int x, int y) { return pixelOf(radio, x, 4 + y); };
        std::uint32_t face = sysRgb(COLOR_3DFACE);
        // A square box would colour these points. (2, 0) and (0, 2) lie on the box's edges but
        // before the curve begins, and (9, 11) is the point opposite (2, 0).
        for (POINT outside : { POINT { 0, 0 }, POINT { 2, 0 }, POINT { 0, 2 }, POINT { 11, 11 }, POINT { 9, 11 } })
            EXPECT_EQ(at(outside.x, outside.y), face) << "round: (" << outside.x << ", " << outside.y << ") is outside";
        // Shadow at the top and left with highlight at the bottom and right makes the ring look
        // sunken.
        EXPECT_EQ(at(5, 0), sysRgb(COLOR_3DSHADOW)) << "the ring's top";
        EXPECT_EQ(at(0, 5), sysRgb(COLOR_3DSHADOW)) << "the ring's left";
        EXPECT_EQ(at(11, 6), sysRgb(COLOR_3DHIGHLIGHT)) << "the ring's right";
        EXPECT_EQ(at(6, 11), sysRgb(COLOR_3DHIGHLIGHT)) << "the ring's bottom";
        EXPECT_EQ(at(3, 3), sysRgb(c.inside));
        EXPECT_EQ(at(4, 4), sysRgb(c.inside)) << "the dot is round: its corner is left out";
        // Together with the corner above, this fixes the dot's shape: for a checked button (4, 4)
        // keeps the window colour while (6, 4), in the same row, already has the text colour.
        EXPECT_EQ(at(5, 5), sysRgb(c.dot));
        EXPECT_EQ(at(6, 4), sysRgb(c.dot));
        DestroyWindow(radio);
    }
}

TEST_F(Buttons, AGroupBoxIsAFrameThatLetsTheMouseThrough)
{
    HWND group = control("Button", "Group", BS_GROUPBOX, 10, 10, 200, 120, 40);
    HWND inside = control("Button", "Inside", BS_PUSHBUTTON, 30, 40, 80, 24, 41);
    UpdateWindow(fParent);
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(100, 100)), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));

    // A click on the control inside reaches it through the group box above it.
    RECT screen = rectOf(inside);
    // rectOf gives screen coordinates and clickAt takes them, so the click goes through hit
    // testing instead of straight to a chosen window.
    clickAt(POINT { screen.left + 10, screen.top + 10 });
    EXPECT_EQ(taken(), std::vector<std::string> { "command 41 0" });
    EXPECT_EQ(GetFocus(), inside);
    // A click on the box's own frame neither notifies nor takes the focus.
    RECT box = rectOf(group);
    // One pixel in from the left is part of the painted frame, so even there the box must let the
    // mouse through.
    clickAt(POINT { box.left + 1, box.top + 60 });
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(GetFocus(), inside);
    // These messages are sent straight to the box and skip hit testing, so they show that the box
    // itself ignores the mouse and the space bar.
    SendMessage(group, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessage(group, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    SendMessage(group, WM_KEYDOWN, VK_SPACE, 1);
    SendMessage(group, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(GetFocus(), inside);
    EXPECT_EQ(GetCapture(), nullptr);

    // An etched frame below the caption's middle, the caption at the top left.
    std::uint32_t shadow = sysRgb(COLOR_3DSHADOW);
    std::uint32_t light = sysRgb(COLOR_3DHIGHLIGHT);
    // The etched line is two pixels wide, dark then light. In a box of 200 by 120 it fills columns
    // 0 and 1, rows 118 and 119, and columns 198 and 199, right up to the window's edges.
    EXPECT_EQ(pixelOf(group, 0, 60), shadow);
    EXPECT_EQ(pixelOf(group, 1, 60), light);
    EXPECT_EQ(pixelOf(group, 100, 118), shadow);
    EXPECT_EQ(pixelOf(group, 100, 119), light);
    EXPECT_EQ(pixelOf(group, 198, 60), shadow);
    EXPECT_EQ(pixelOf(group, 199, 60), light);
    std::uint32_t text = sysRgb(COLOR_BTNTEXT);
    int textLeft = -1;
    int frameTop = -1;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twWindowPixels(group, &width, &height, &pixels));
    // Scans row by row and stops at the first row holding the text colour, so textLeft is the
    // leftmost pixel of the caption's top row, which need not be the leftmost of the whole
    // caption. It stays -1 if no text is found, and the lower bound below then fails.
    for (int y = 0; y < 20 && textLeft < 0; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[std::size_t(y * width + x)] == text) {
                textLeft = x;
                break;
            }
        }
    }
    for (int y = 0; y < 20 && frameTop < 0; ++y) {
        // Column 150 is well to the right of the short caption, so the first shadow pixel going
        // down is the frame's top line.
        if (pixels[std::size_t(y * width + 150)] == shadow)
            frameTop = y;
    }
    EXPECT_GE(textLeft, 4) << "the caption stands inside the frame";
    EXPECT_LT(textLeft, 16) << "at the left, not in the middle";
    // A frame drawn at the very top of the window would give 0, and a missing one leaves -1; both
    // fail here.
    EXPECT_GT(frameTop, 2) << "the frame's top runs through the caption's middle";
    EXPECT_EQ(pixelOf(group, 150, frameTop + 1), light);
}
