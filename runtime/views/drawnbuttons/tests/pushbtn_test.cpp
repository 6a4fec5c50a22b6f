// The owner-drawn push button: its sizes and the rectangles of its parts
// for each caption position, the character counts it takes from its width,
// its pictures (up, down, the XOR focus rectangle without a border, fly-by),
// input scripts of the mouse, the keys, accelerators and drags logged as
// the signal, the value and what reaches the editor, the fly-by hover, the
// drag source, and its stored form.
#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <commandstack.hpp>
#include <drawcontext.hpp>
#include <empty.hpp>
#include <pushbtn.hpp>
#include <shell.hpp>

#include <edit.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<KelAtom, KelData>>;

// The entries go into the instance table and the local table stays empty, so an empty list gives
// the button its default settings. Tests that need a field which is not set this way assign it
// directly, after this call where the properties could otherwise have the last word.
void configure(KelPushButton& button, const Entries& entries)
{
    KelTable instance;
    for (const auto& [key, value] : entries)
        instance.set(key, value);
    KelTable local;
    button.setProperties(instance, local, false);
}

// A button with a picture part of 20 x 16, as the picture buttons have.
class PicturedButton : public KelPushButton {
public:
    // Fixed sizes let the expected widths and rectangles be written as plain numbers: 20 wide here
    // and 16 high below.
    long drawPartWidth() override { return 20; }
    long drawPartHeight() override { return 16; }
};

// Hears what the button sends to its editor.
class RecordingEditor : public KelEditor {
public:
    // The log is held by reference, so it must outlive this editor. The fixture passes its own
    // log, which the signal's listener writes to as well.
    explicit RecordingEditor(std::vector<std::string>& log) : fLog(log) { }
    // The base method is not called: the value ends here as one log line, so a script sees exactly
    // what the button handed over and when.
    void receiveFromInteractor(KelData& value) override
    {
        fLog.push_back(std::string("fValue=") + (static_cast<bool>(value) ? "1" : "0"));
    }

private:
    std::vector<std::string>& fLog;
};

// Rectangles are compared as text so that a failure prints all four edges at once. The expected
// strings in the tables must keep this form, left, top, right, bottom without spaces, as in
// "(6,5,94,19)".
std::string rectText(const KelRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

} // namespace

// ==== sizes and layout

TEST(DrawnButtonSizes, FrameTextAndPictureAddUpPerCaptionPosition)
{
    openHeadless();
    // How a picture of 20 x 16 joins the text: none, over or under it (2
    // pixels between), beside it (2 pixels between) or on it.
    enum Picture { kNone, kStacked, kBeside, kOverlaid };
    // The table holds only the frame, since the text's size depends on the font. The narrow border
    // gives 10 x 8, which is 2 * (3 + 2) by 2 * (3 + 1), so it is one pixel thinner per side than
    // the wide one.
    struct Case {
        const char* name;
        Entries entries;
        bool narrowBorder;
        Picture picture;
        // The frame: twice the border and the margin.
        long frameWidth;
        long frameHeight;
    };
    const KelAtom border("Border");
    const KelAtom margin("Margin");
    const KelAtom position("Caption Position");
    const Case cases[] = {
        // B 4, MW 2, MH 1: 12 + the text wide, 10 + the text high.
        { "default", {}, false, kNone, 12, 10 },
        { "no border", { { border, KelData(false) } }, false, kNone, 4, 2 },
        { "narrow border", {}, true, kNone, 10, 8 },
        { "no margin", { { margin, KelData(false) } }, false, kNone, 8, 8 },
        { "no border, no margin", { { border, KelData(false) }, { margin, KelData(false) } }, false, kNone, 0, 0 },
        { "picture, text top", { { position, KelData(0L) } }, false, kStacked, 12, 10 },
        { "picture, text left", { { position, KelData(1L) } }, false, kBeside, 12, 10 },
        { "picture, text right", { { position, KelData(2L) } }, false, kBeside, 12, 10 },
        { "picture, text bottom", { { position, KelData(3L) } }, false, kStacked, 12, 10 },
        { "picture, text center", { { position, KelData(4L) } }, false, kOverlaid, 12, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button per case keeps one case's properties from reaching the next. The base
        // pointer suffices because the sizes of the picture are virtual.
        std::unique_ptr<KelPushButton> button(c.picture != kNone ? new PicturedButton : new KelPushButton);
        button->fWideBorder = !c.narrowBorder;
        configure(*button, c.entries);
        // Set after the properties and before any size is asked for, so that the case alone
        // decides whether the picture counts.
        button->fShowDrawPart = c.picture != kNone;
        // The text's sizes are read from the button instead of being written down, which keeps the
        // expectations independent of the font.
        const long text = button->fMinTextWidth;
        const long maxText = button->fMaxTextWidth;
        const long high = button->fTextHeight;
        ASSERT_GT(high, 0);
        ASSERT_GT(text, 0);
        // Cross-multiplied to avoid a division: with a character 6 wide the two widths are 48 and
        // 96, and both sides come to 768.
        EXPECT_EQ(text * 16, maxText * 8) << "8 and 16 characters";
        long width = text;
        long maxWidth = maxText;
        long height = high;
        // With text 48 wide and 14 high, stacked gives 48 by 2 + 16 + 14 = 32, beside gives 2 + 20
        // + 48 = 70 by 16, and overlaid gives 48 by 16. The default frame then makes these 60 x
        // 42, 82 x 26 and 60 x 26.
        switch (c.picture) {
        case kNone:
            break;
        case kStacked:
            width = std::max(20L, text);
            maxWidth = std::max(20L, maxText);
            height = 2 + 16 + high;
            break;
        case kBeside:
            width = 2 + 20 + text;
            maxWidth = 2 + 20 + maxText;
            height = std::max(16L, high);
            break;
        case kOverlaid:
            width = std::max(20L, text);
            maxWidth = std::max(20L, maxText);
            height = std::max(16L, high);
            break;
        }
        EXPECT_EQ(button->desiredDrawableWidth(), c.frameWidth + width);
        EXPECT_EQ(button->desiredDrawableHeight(), c.frameHeight + height);
        EXPECT_EQ(button->maxDrawableWidth(), c.frameWidth + maxWidth);
        // More characters only widen the button, so its greatest height is the desired one.
        EXPECT_EQ(button->maxDrawableHeight(), button->desiredDrawableHeight());
    }
    closeHeadless();
}

TEST(DrawnButtonSizes, WithoutTextOrWithAnUnknownStyleOnlyTheFrameCounts)
{
    openHeadless();
    KelPushButton button;
    configure(button, {});
    // A plain button shows no picture here, so with the text off as well nothing is left but the
    // default frame of 12 x 10.
    button.showText(false);
    EXPECT_EQ(button.desiredDrawableWidth(), 12);
    EXPECT_EQ(button.desiredDrawableHeight(), 10);
    EXPECT_EQ(button.maxDrawableWidth(), 12);
    button.showText(true);
    // The caption positions run from 0 to 4, and 7 matches none of them. The text is showing
    // again, yet it adds nothing to the size.
    button.fStyle = static_cast<KelPushButtonStyle>(7);
    EXPECT_EQ(button.desiredDrawableWidth(), 12);
    EXPECT_EQ(button.desiredDrawableHeight(), 10);
    // A layout may stretch the button sideways past its maximum, but not upwards.
    EXPECT_TRUE(button.canBeBiggerThanMax(kelXAxis));
    EXPECT_FALSE(button.canBeBiggerThanMax(kelYAxis));
    closeHeadless();
}

TEST(DrawnButtonLayout, DrawAndTextRectanglesOfTheFiveCaptionPositions)
{
    openHeadless();
    // 100 x 40 inside, B 4, MW 2, MH 1 (X 6, Y 5), picture 20 x 16, text
    // 14 high, 2 pixels between them when both show.
    struct Case {
        const char* name;
        // This number is handed over as the "Caption Position" property, while the other switches
        // are written straight into the button's fields.
        long style;
        bool picture;
        bool text;
        bool down;
        const char* draw;
        const char* textRect;
    };
    // For "text top" the text takes 5 to 19, and the picture starts 2 below it, 21 to 37, centred
    // at (100 - 20) / 2 = 40. That passes the inner bottom edge of 35, since the rectangles are
    // not clipped. For "text left" the picture ends at the inner right edge, 74 to 94, and the
    // text stops 2 before it, at 72. Heights are centred there: (40 - 16) / 2 = 12 and (40 - 14) /
    // 2 = 13.
    const Case cases[] = {
        { "text top", 0, true, true, false, "(40,21,60,37)", "(6,5,94,19)" },
        { "text left", 1, true, true, false, "(74,12,94,28)", "(6,13,72,27)" },
        { "text right", 2, true, true, false, "(6,12,26,28)", "(28,13,94,27)" },
        { "text bottom", 3, true, true, false, "(40,5,60,21)", "(6,23,94,37)" },
        { "text center", 4, true, true, false, "(40,12,60,28)", "(6,13,94,27)" },
        // Down, the picture moves by half the border; the text never does.
        { "text top, down", 0, true, true, true, "(42,23,62,39)", "(6,5,94,19)" },
        { "text center, down", 4, true, true, true, "(42,14,62,30)", "(6,13,94,27)" },
        // Without a picture the text takes the whole inner width.
        { "text left, no picture", 1, false, true, false, "(0,0,0,0)", "(6,13,94,27)" },
        { "text right, no picture", 2, false, true, false, "(0,0,0,0)", "(6,13,94,27)" },
        { "text top, no picture", 0, false, true, false, "(0,0,0,0)", "(6,5,94,19)" },
        { "text bottom, no picture", 3, false, true, false, "(0,0,0,0)", "(6,5,94,19)" },
        // A part not shown keeps the rectangle it was given.
        { "text bottom, no text", 3, true, false, false, "(40,5,60,21)", "(0,0,0,0)" },
        { "text left, no text", 1, true, false, false, "(74,12,94,28)", "(0,0,0,0)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PicturedButton button;
        configure(button, { { KelAtom("Caption Position"), KelData(c.style) } });
        button.setBoundsValue(KelRect(0, 0, 100, 40));
        // The expected rectangles assume that the drawable area equals the bounds, so a difference
        // stops the test here instead of failing all the numbers below.
        ASSERT_EQ(button.drawableWidth(), 100);
        ASSERT_EQ(button.drawableHeight(), 40);
        button.fShowDrawPart = c.picture;
        button.fShowText = c.text;
        // Overrides the height measured from the font, so that the expected edges hold with any
        // font.
        button.fTextHeight = 14;
        button.fState = c.down ? kelPushButtonDown : kelPushButtonUp;
        // Both rectangles start out empty, so one that calculatePosition leaves alone reads
        // "(0,0,0,0)" in the table.
        KelRect draw;
        KelRect text;
        button.calculatePosition(draw, text);
        EXPECT_EQ(rectText(draw), c.draw);
        EXPECT_EQ(rectText(text), c.textRect);
    }
    closeHeadless();
}

TEST(DrawnButtonLayout, TheWidthBecomesCharacterCountsNeverNegative)
{
    openHeadless();
    KelPushButton probe;
    configure(probe, {});
    // The default minimum is 8 characters, so an eighth of its width is the width of one. The
    // cases are built from it to stay independent of the font.
    const long charWidth = probe.fMinTextWidth / 8;
    // With a width of zero the case of ten characters would be as wide as the bare frame and would
    // prove nothing.
    ASSERT_GT(charWidth, 0);
    struct Case {
        const char* name;
        long width;
        long chars;
        long maxChars;
    };
    // The count is the width less the frame of 12, divided by the character width and rounded
    // down. With characters 6 wide, 72 gives 60 / 6 = 10. The last case is 137 wide: 125 / 6
    // leaves a remainder of 5 and gives 20. A width of 5 would come out below zero and is held at
    // 0.
    const Case cases[] = {
        { "no width at all", 0, 0, 16 },
        { "narrower than the frame", 5, 0, 16 },
        { "exactly the frame", 12, 0, 16 },
        { "ten characters", 12 + 10 * charWidth, 10, 16 },
        { "past the maximum", 12 + 20 * charWidth + charWidth - 1, 20, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelPushButton button;
        configure(button, {});
        button.setBoundsValue(KelRect(0, 0, c.width, 30));
        // The bounds must be set first, because the counts are taken from the button's current
        // width.
        button.computeDesired();
        EXPECT_EQ(button.fDesiredChars, c.chars);
        // The minimum follows the desired count, also downwards to 0, whereas the maximum stays at
        // 16 until the count passes it.
        EXPECT_EQ(button.fMinChars, c.chars);
        EXPECT_EQ(button.fMaxChars, c.maxChars);
        // The widths in pixels must be brought along with the counts, since the size methods add
        // up the pixel widths.
        EXPECT_EQ(button.fMinTextWidth, c.chars * charWidth);
        EXPECT_EQ(button.fMaxTextWidth, c.maxChars * charWidth);
    }
    closeHeadless();
}

// ==== pictures

namespace {

class DrawnButtonPictures : public HeadlessTest {
protected:
    // The bitmap and the button share this size, so the button fills the picture to its edges and
    // the stored pictures depend on it.
    static constexpr long kWidth = 80;
    static constexpr long kHeight = 24;

    // The headless setup comes first, before the drawing context is made. TearDown goes the other
    // way round and drops the context before the base class closes down.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        fMemory = std::make_unique<KelDC>(KelPoint(kWidth, kHeight));
        clear();
    }
    void clear()
    {
        HDC dc = fMemory->getSystemContext();
        RECT all { 0, 0, kWidth, kHeight };
        // A stock brush belongs to the system and needs no deleting.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void TearDown() override
    {
        fMemory.reset();
        HeadlessTest::TearDown();
    }
    // The title and the bounds are set after the properties, which leaves the button ready for
    // paint. A test changes the state or the hover between the two calls.
    void prepare(KelPushButton& button, const Entries& entries)
    {
        configure(button, entries);
        button.setTitle(KelString("Push"));
        button.fJustification = 1;
        button.setBoundsValue(KelRect(0, 0, kWidth, kHeight));
    }
    // Drawn over what the picture holds, with no erase in between.
    void paint(KelPushButton& button)
    {
        // The context is only lent for the one drawing and taken back afterwards, so the button
        // holds none between paints and input handled in between cannot draw into the picture
        // through it.
        button.setHDC(fMemory->getSystemContext());
        button.draw(KelRect(0, 0, kWidth, kHeight));
        button.setHDC(nullptr);
    }
    // Reads the bitmap row by row, 80 * 24 = 1920 colours. Two results compare equal only if no
    // pixel differs.
    std::vector<COLORREF> pixels()
    {
        std::vector<COLORREF> all;
        HDC dc = fMemory->getSystemContext();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                all.push_back(GetPixel(dc, x, y));
        return all;
    }

    std::unique_ptr<KelDC> fMemory;
};

} // namespace

TEST_F(DrawnButtonPictures, UpAndDown)
{
    struct Case {
        const char* golden;
        KelPushButtonState state;
    };
    for (const Case& c : { Case { "pushbutton-up", kelPushButtonUp }, Case { "pushbutton-down", kelPushButtonDown } }) {
        SCOPED_TRACE(c.golden);
        // Both cases share one bitmap, so the first picture has to go before the second is drawn.
        clear();
        KelPushButton button;
        prepare(button, {});
        // The state is written directly, so the picture shows the look alone, without the tracking
        // or the mouse capture that a real press brings.
        button.fState = c.state;
        paint(button);
        expectViewsGolden(fMemory->getBitmap(), c.golden);
    }
}

TEST_F(DrawnButtonPictures, WithoutABorderTheFocusRectangleIsDrawnThenTakenAway)
{
    KelPushButton button;
    prepare(button, { { KelAtom("Border"), KelData(false) } });
    // The picture without focus is kept as the reference for the two paints after the focus has
    // left.
    paint(button);
    const std::vector<COLORREF> unfocused = pixels();

    button.focus(kelFocusGained);
    // The bitmap is deliberately not cleared between these paints. XOR with the same pattern twice
    // restores a pixel, which works only while the first rectangle is still there; on a cleared
    // bitmap the same step would draw it anew.
    paint(button);
    expectViewsGolden(fMemory->getBitmap(), "pushbutton-focused-no-border");
    EXPECT_NE(pixels(), unfocused);

    // No background is painted: the next paint after the focus left draws
    // the XOR rectangle once more, which takes it away, and no later paint
    // brings it back.
    button.focus(kelFocusLost);
    paint(button);
    EXPECT_EQ(pixels(), unfocused);
    paint(button);
    EXPECT_EQ(pixels(), unfocused);
}

TEST_F(DrawnButtonPictures, FlybyShowsItsBorderOnlyWhileHovered)
{
    struct Case {
        const char* golden;
        bool hover;
    };
    for (const Case& c : { Case { "pushbutton-flyby", false }, Case { "pushbutton-flyby-hovered", true } }) {
        SCOPED_TRACE(c.golden);
        clear();
        KelPushButton button;
        prepare(button, { { KelAtom("Flyby Style"), KelData(true) } });
        // Set directly rather than through a notification, so the hovered look is drawn without
        // the mouse being captured.
        button.fHover = c.hover;
        paint(button);
        expectViewsGolden(fMemory->getBitmap(), c.golden);
    }
}

// ==== input

namespace {

// The key actions stand for separate messages: a space bar press arrives as kKeyDown, kChar and
// kKeyUp, and the scripts can send any of them alone. The drop actions differ only in the
// destination.
enum Action { kDown, kMove, kUp, kKeyDown, kKeyUp, kChar, kAccelerator, kDropOnSelf, kDropNowhere, kDropElsewhere };

struct Step {
    Action action;
    // For mouse steps this is a point in the button's own coordinates. For key steps it carries
    // the key code and y is unused, and the accelerator and drop steps ignore both.
    long x;
    long y;
    // The look after the step.
    KelPushButtonState state;
};

class DrawnButtonInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        openHeadless();
        fParent.open(300, 200);
        fButton = new KelPushButton;
        configure(*fButton, { { KelAtom("Use Wait Cursor On Execution"), KelData(false) } });
        fButton->setTitle(KelString("Push"));
        // The button is 80 x 24, so inside it x runs from 0 to 79. The scripts use 5 for a point
        // inside, and -1, 80 and 200 for points outside.
        fParent.insert(fButton, KelRect(10, 10, 90, 34));
        fEditor = new RecordingEditor(fLog);
        fButton->setEditor(fEditor);
        // The state is logged as it is while the signal is being sent. A click logs state=1, down,
        // although the button is up after the step, which pins the signal to the time before the
        // button comes up.
        fHeard.fAction = [this] {
            fLog.push_back(std::string("sButtonPushed fPushValue=") + (fButton->fPushValue ? "1" : "0") +
                           " state=" + std::to_string(fButton->fState));
        };
        fHeard.listenTo(fButton->sButtonPushed);
    }
    // The links are undone before their ends go away: the listener lets go of the signal and the
    // button of its editor, and only then is the editor deleted and the window closed.
    void TearDown() override
    {
        fHeard.forget(fButton->sButtonPushed);
        fButton->setEditor(nullptr);
        delete fEditor;
        fParent.close(fButton);
        closeHeadless();
    }
    void run(const Step& step)
    {
        KelMouseInfo mouse;
        mouse.fPoint = KelPoint(step.x, step.y);
        mouse.fView = fButton;
        mouse.fButton = kelLeftButton;
        KelKeyInfo key;
        // A mouse step with x = -1 turns into a large key code here, which does no harm because
        // mouse steps never pass the key on.
        key.fKey = static_cast<unsigned short>(step.x);
        KelDragDropData drop;
        // Stands in for a foreign drop target. It lives until the end of the step, so the
        // destination pointer stays valid throughout the call.
        KelEmptyView other;
        switch (step.action) {
        case kDown:
            mouse.fKind = kelMouseDown;
            fButton->mouse(mouse);
            break;
        case kMove:
            mouse.fKind = kelMouseMove;
            fButton->mouse(mouse);
            break;
        case kUp:
            mouse.fKind = kelMouseUp;
            fButton->mouse(mouse);
            break;
        case kKeyDown:
            key.fMessage = WM_KEYDOWN;
            fButton->key(key);
            break;
        case kKeyUp:
            key.fMessage = WM_KEYUP;
            fButton->key(key);
            break;
        case kChar:
            key.fMessage = WM_CHAR;
            fButton->key(key);
            break;
        case kAccelerator: {
            // The key is fixed to the first letter of the title "Push".
            KelAccSymbol symbol(static_cast<unsigned short>('P'));
            fButton->handleAccelerator(symbol, kelAccDown);
            break;
        }
        case kDropOnSelf:
        case kDropNowhere:
        case kDropElsewhere:
            // Starting the drag gave the mouse back.
            fButton->releaseMouse();
            drop.fSourceView = fButton;
            // The casts give all the branches one pointer type, as the conditional operator needs.
            // A null destination stands for a drop outside every view.
            drop.fDestinationView = step.action == kDropOnSelf ? static_cast<KelView*>(fButton)
                                    : step.action == kDropElsewhere ? static_cast<KelView*>(&other)
                                                                    : nullptr;
            fButton->terminateDragCommand(drop);
            break;
        }
    }

    RangeParentWindow fParent;
    KelPushButton* fButton { nullptr };
    RecordingEditor* fEditor { nullptr };
    ViewsChangeCounter fHeard;
    // The editor and the signal's listener write to this one log, so the order of its lines shows
    // that the editor gets the value before the signal goes out.
    std::vector<std::string> fLog;
};

} // namespace

TEST_F(DrawnButtonInput, ScriptsOfMouseKeysAcceleratorsAndDrags)
{
    // These are character codes, and the space bar's key code is the same number as its character,
    // so one constant serves kKeyDown, kChar and kKeyUp.
    constexpr long kSpace = 32;
    constexpr long kEnter = 13;
    constexpr KelPushButtonState up = kelPushButtonUp;
    constexpr KelPushButtonState down = kelPushButtonDown;
    struct Script {
        const char* name;
        // Keeps the look down while a pressed pointer is outside. Releasing there still runs
        // nothing.
        bool stayDown;
        // Ties the look at rest to the value. After one click the value is 1 and the look stays
        // down; a second press released at x 200 logs nothing, leaves the value at 1 and so the
        // look down.
        bool toggle;
        bool showText;
        std::vector<Step> steps;
        // Two lines make up one run of the button, first the editor's and then the signal's. An
        // empty list means that nothing may run.
        std::vector<std::string> log;
        // The value after the last step, starting from false. Mouse clicks and drops counted as
        // clicks turn it to true, while the space bar, enter and the accelerator run the button
        // with the value as it stands.
        bool value;
    };
    const Script scripts[] = {
        { "a click", false, false, true, { { kDown, 5, 5, down }, { kUp, 5, 5, up } },
          { "fValue=1", "sButtonPushed fPushValue=1 state=1" }, true },
        { "a press dragged out comes up and runs nothing",
          false,
          false,
          true,
          { { kDown, 5, 5, down }, { kMove, 200, 5, up }, { kMove, 5, 5, down }, { kMove, -1, 5, up },
            { kUp, -1, 5, up } },
          {},
          false },
        { "with fStayDown it stays down until released outside",
          true,
          false,
          true,
          { { kDown, 5, 5, down }, { kMove, 200, 5, down }, { kUp, 80, 5, up } },
          {},
          false },
        { "space held shows down and its release runs once",
          false,
          false,
          true,
          { { kKeyDown, kSpace, 0, down },
            { kKeyDown, kSpace, 0, down },
            { kChar, kSpace, 0, down },
            { kKeyUp, kSpace, 0, up },
            { kKeyUp, kSpace, 0, up } },
          { "fValue=0", "sButtonPushed fPushValue=0 state=1" },
          false },
        { "enter runs without showing down", false, false, true, { { kChar, kEnter, 0, up } },
          { "fValue=0", "sButtonPushed fPushValue=0 state=0" }, false },
        { "an accelerator always runs, also without text",
          false,
          false,
          false,
          { { kAccelerator, 0, 0, up }, { kAccelerator, 0, 0, up } },
          { "fValue=0", "sButtonPushed fPushValue=0 state=0", "fValue=0", "sButtonPushed fPushValue=0 state=0" },
          false },
        { "another key brings a held button up", false, false, true,
          { { kKeyDown, kSpace, 0, down }, { kKeyDown, 'A', 0, up }, { kKeyUp, kSpace, 0, up } }, {}, false },
        { "a drag dropped back on the button is one click",
          false,
          false,
          true,
          { { kDown, 5, 5, down }, { kDropOnSelf, 0, 0, up } },
          { "fValue=1", "sButtonPushed fPushValue=1 state=1" },
          true },
        { "a drag dropped outside every view is one click", false, false, true,
          { { kDown, 5, 5, down }, { kDropNowhere, 0, 0, up } }, { "fValue=1", "sButtonPushed fPushValue=1 state=1" },
          true },
        { "a drag dropped on another view is none", false, false, true,
          { { kDown, 5, 5, down }, { kDropElsewhere, 0, 0, up } }, {}, false },
        { "in toggle mode a click leaves the look down",
          false,
          true,
          true,
          { { kDown, 5, 5, down }, { kUp, 5, 5, down }, { kDown, 5, 5, down }, { kUp, 200, 5, down } },
          { "fValue=1", "sButtonPushed fPushValue=1 state=1" },
          true },
        { "in toggle mode a release outside takes the look from the value", false, true, true,
          { { kDown, 5, 5, down }, { kUp, 200, 5, up } }, {}, false },
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // The scripts share one button, so the log, the value, the look and the three switches are
        // put back before each of them; otherwise a toggle script would hand its value on to the
        // next.
        fLog.clear();
        fButton->fPushValue = false;
        fButton->fState = kelPushButtonUp;
        fButton->fStayDown = script.stayDown;
        fButton->fToggleMode = script.toggle;
        fButton->fShowText = script.showText;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            run(script.steps[i]);
            // Checked after each step, because a wrong look in the middle of a script can be right
            // again at its end.
            EXPECT_EQ(fButton->fState, script.steps[i].state);
        }
        EXPECT_EQ(fLog, script.log);
        EXPECT_EQ(fButton->fPushValue, script.value);
        // Tracking left on would make the next script's first step act as part of this press.
        EXPECT_FALSE(fButton->fTracking);
    }
}

TEST_F(DrawnButtonInput, TheEditorsValueShowsAndOnlyPrimitiveValuesCount)
{
    fButton->receiveFromEditor(KelData(true));
    EXPECT_TRUE(fButton->pushButtonValue());
    fButton->receiveFromEditor(KelData(0L));
    EXPECT_FALSE(fButton->pushButtonValue());
    // The value is already false from the number before, so what is shown here is that the text
    // "1" does not turn it on.
    fButton->receiveFromEditor(KelData(KelString("1")));
    EXPECT_FALSE(fButton->pushButtonValue()) << "a string is no primitive value";
    EXPECT_TRUE(static_cast<bool>(fButton->getData()) == fButton->pushButtonValue());

    // By name, the look follows the value from then on.
    fButton->setPushButtonState(KelNum<bool>(true));
    EXPECT_TRUE(fButton->fToggleMode);
    EXPECT_EQ(fButton->fState, kelPushButtonDown);
    EXPECT_FALSE(fButton->pushButtonValue());
    // Going through true first makes the following false a real change of the value, and the look
    // then comes up with it.
    fButton->pushButtonValue(true);
    fButton->pushButtonValue(false);
    EXPECT_EQ(fButton->fState, kelPushButtonUp);
}

// ==== stored form

TEST(DrawnButtonProperties, OldKeysAreReadAndCurrentOnesWrittenOnlyOffTheirDefaults)
{
    openHeadless();
    KelPushButton button;
    EXPECT_STREQ(button.getInteractorName().str(), "Push Button");
    configure(button, {});
    // getProperties hands over a new table by reference and the caller has to delete it, which the
    // pointer does here and for the stored table below.
    const std::unique_ptr<KelTable> plain(&button.getProperties(false));
    for (const char* key : { "Caption Position", "Border", "Margin", "Min Chars", "Desired Chars", "Max Chars",
                             "Use Wait Cursor On Execution", "Justification", "Focus Hint Is Visible",
                             "Flyby Style", "Border Height", "Background", "Caption Is Visible" })
        EXPECT_FALSE(plain->entryExists(KelAtom(key))) << key;
    EXPECT_STREQ(static_cast<const char*>(button.getPrettyName()), "Push Button");
    // The button is its own bridge and its own interactor, so both calls give back the same
    // object.
    EXPECT_EQ(button.getBridge(), static_cast<KelBridge*>(&button));
    EXPECT_EQ(button.getInteractor(), static_cast<KelInteractor*>(&button));
    EXPECT_EQ(static_cast<long>(plain->get(KelAtom("KelViewType"))), 2) << "a bridged view, as the bridge writes";

    // Older and current keys are given together with opposing values, to show which one counts:
    // style 1 against position 2, and a hidden border against a shown one.
    configure(button, { { KelAtom("Push Button Style"), KelData(1L) },
                        { KelAtom("Caption Position"), KelData(2L) },
                        { KelAtom("Show Button Border"), KelData(false) },
                        { KelAtom("Border"), KelData(true) },
                        { KelAtom("Use Wait Cursor on Execution"), KelData(false) },
                        { KelAtom("Min Chars"), KelData(0L) },
                        { KelAtom("Max Chars"), KelData(30L) } });
    EXPECT_EQ(button.fStyle, kelTextLeft) << "the older style key before the caption position";
    EXPECT_FALSE(button.fShowBorder);
    EXPECT_FALSE(button.fUseWaitCursor);
    // Zero is accepted as a minimum and kept. It is only the desired count that falls back to 8.
    EXPECT_EQ(button.fMinChars, 0);
    EXPECT_EQ(button.fDesiredChars, 8) << "no minimum: 8";
    EXPECT_EQ(button.fMaxChars, 30);
    const std::unique_ptr<KelTable> stored(&button.getProperties(false));
    // The value that came in under the older key is written under the current one, so reading and
    // storing once moves a button over to the current keys.
    EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Caption Position"))), 1);
    EXPECT_FALSE(stored->entryExists(KelAtom("Push Button Style")));
    EXPECT_FALSE(static_cast<bool>(stored->get(KelAtom("Border"))));
    EXPECT_FALSE(static_cast<bool>(stored->get(KelAtom("Use Wait Cursor On Execution"))));
    // The two spellings differ only in the case of "on", and they are separate keys.
    EXPECT_FALSE(stored->entryExists(KelAtom("Use Wait Cursor on Execution")));

    // A copy has drag settings of its own and keeps the desired count as
    // its own default.
    KelPushButton copy(button);
    // The pointers must differ, while the style and the maximum set above are carried over.
    EXPECT_NE(copy.fDragDropData, button.fDragDropData);
    EXPECT_EQ(copy.fStyle, kelTextLeft);
    EXPECT_EQ(copy.fMaxChars, 30);
    closeHeadless();
}

TEST_F(DrawnButtonInput, FlybyHoverStartsOnEnteringAndEndsOnLeavingOrAPress)
{
    // The flag is shared by the whole program, so its value is kept here and put back at the end
    // for the tests that follow.
    const bool wasActive = static_cast<bool>(KelShell::fAppActive);
    KelShell::fAppActive = true;
    fButton->fFlyby = true;
    KelNotifyInfo entered;
    entered.fKind = kelMouseEntered;
    fButton->notify(entered);
    EXPECT_TRUE(fButton->fHover);
    EXPECT_TRUE(KelView::mouseIsCaptured()) << "leaving is seen as a move outside";

    // A move outside the view's own rectangle is the pointer leaving.
    KelMouseInfo move;
    move.fKind = kelMouseMove;
    // The width is the first column past the right edge: with 80 columns the last one inside is
    // 79.
    move.fPoint = KelPoint(fButton->getWidth(), 5);
    fButton->mouse(move);
    EXPECT_FALSE(fButton->fHover);
    // The capture has to end with the hover, or the button would go on receiving the mouse meant
    // for other views.
    EXPECT_FALSE(KelView::mouseIsCaptured());

    // A press ends the hover; while tracking, entering starts none.
    fButton->notify(entered);
    // The hover is started again first, so that there is one for the press to end. The press also
    // begins tracking, which is why the next entry is ignored.
    KelMouseInfo press;
    press.fKind = kelMouseDown;
    press.fButton = kelLeftButton;
    press.fPoint = KelPoint(5, 5);
    fButton->mouse(press);
    EXPECT_FALSE(fButton->fHover);
    fButton->notify(entered);
    EXPECT_FALSE(fButton->fHover);
    // The release ends the tracking. Without it the checks below would find no hover because of
    // the press, whatever the two flags said.
    press.fKind = kelMouseUp;
    fButton->mouse(press);

    // Not in fly-by style, or with the application inactive, nothing hovers.
    fButton->fFlyby = false;
    fButton->notify(entered);
    EXPECT_FALSE(fButton->fHover);
    // Fly-by is switched on again so that the inactive application is the only reason left for
    // there being no hover.
    fButton->fFlyby = true;
    KelShell::fAppActive = false;
    fButton->notify(entered);
    EXPECT_FALSE(fButton->fHover);
    KelShell::fAppActive = wasActive;
}

TEST_F(DrawnButtonInput, OnlyABridgeOfAClassIsADragSource)
{
    KelDragDropData data;
    // The flag starts at 1 to show whether isDragSource touches it: a refusal leaves it as it was,
    // and an accepted drag clears it.
    data.fStateFlags[kelDragCopyFlag] = 1;
    fButton->setDataType(KelAtom("NoSuchClassAnywhere"));
    EXPECT_FALSE(fButton->isDragSource(data));
    EXPECT_EQ(data.fStateFlags[kelDragCopyFlag], 1);
    fButton->setDataType(KelAtom("KelPushButton"));
    EXPECT_TRUE(fButton->isDragSource(data));
    EXPECT_EQ(data.fStateFlags[kelDragCopyFlag], 0);
    // Being a drag source does not make the button a target: it refuses even the data it has just
    // agreed to send.
    EXPECT_FALSE(fButton->mightAcceptDrop(data));
    EXPECT_FALSE(fButton->acceptDrop(data));
}
