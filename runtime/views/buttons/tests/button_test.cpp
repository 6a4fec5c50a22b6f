// The push button view over the platform's "BUTTON": the default-button
// protocol as the window hears it (a disabled default button never shows
// the default frame), pressing by Enter, by accelerator and by the
// control's own click reflected from the parent, its stored sizes and its
// picture in a metafile.
#include <button.hpp>
#include <drawcontext.hpp>
#include <shell.hpp>
#include <style.hpp>

#include "buttonlog.hpp"
#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/golden.hpp"

#include <kelapp.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Lines = ButtonMessageLog::Lines;

// Counts presses in place of the base class's own action, which the override does not call, so a
// test can tell one press from two.
class CountingButton : public KelButtonView {
public:
    void buttonPressed() override { ++fPressed; }
    int fPressed { 0 };
};

// Each test gets a fresh window system, a rebuilt style list and an open parent window. Only the
// button is made later, by make(), because the tests differ in how it is configured.
class PushButtons : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        // The focus view is a static shared by all views, so one left by an earlier test would
        // point to a view that is gone.
        KelView::fCurrentFocusView = nullptr;
        fParent.open(300, 200);
    }
    void TearDown() override
    {
        // The log stops first, so that it no longer listens to the button's window when closing
        // the parent takes that window away. The styles go after the views that draw with them.
        fLog.stop();
        KelView::fCurrentFocusView = nullptr;
        fParent.close(fButton);
        fButton = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    // A button read from a stored table and mapped into the shell, its
    // window heard from then on.
    CountingButton& make(bool isDefault, bool usesDefault = true)
    {
        KelTable instance;
        instance.set(KelAtom("Is Default Button"), KelData(isDefault));
        instance.set(KelAtom("Uses Default Button"), KelData(usesDefault));
        instance.set(KelAtom("Caption"), KelData(KelString("OK")));
        KelTable local;
        fButton = new CountingButton;
        // The properties are read before the button is inserted, so its window already starts with
        // the default or plain style asked for.
        fButton->setProperties(instance, local, false);
        fParent.insert(fButton, KelRect(10, 10, 110, 40));
        // Listening starts only after the mapping, so messages from the window's creation are not
        // in the first take().
        if (fButton->GetSafeHwnd())
            fLog.listen(fButton->GetSafeHwnd());
        return *fButton;
    }
    // Sends a notice straight to the view, as the shell would, and returns whether the view took
    // it as its own.
    static bool notify(KelView& view, KelNotifyKind kind)
    {
        KelNotifyInfo info;
        info.fKind = kind;
        return view.notify(info);
    }
    static KelKeyInfo character(unsigned short key)
    {
        KelKeyInfo info;
        info.fMessage = WM_CHAR;
        info.fKey = key;
        return info;
    }

    RangeParentWindow fParent;
    CountingButton* fButton { nullptr };
    ButtonMessageLog fLog;
};

} // namespace

TEST_F(PushButtons, TheShellsNoticesRestyleTheWindow)
{
    auto& button = make(false);
    // Stops the test here if there is no window, as everything below reads or messages it.
    ASSERT_TRUE(button.GetSafeHwnd());
    EXPECT_STREQ(ButtonMessageLog::typeName(button.GetSafeHwnd()), "push");
    EXPECT_TRUE(notify(button, kelBecameDefaultButton));
    EXPECT_TRUE(notify(button, kelLostDefaultButton));
    // In a log line the style asked for stands left of the arrow and the button's type after the
    // message stands right of it. Here the two agree because the button is enabled.
    EXPECT_EQ(fLog.take(), (Lines { "BM_SETSTYLE default -> default", "BM_SETSTYLE push -> push" }));
    EXPECT_FALSE(notify(button, kelMouseLeft)) << "other notices are the view core's";
    // take() also empties the log, so this shows that the refused notice sent the window nothing.
    EXPECT_EQ(fLog.take(), Lines {});

    // Configured as the default, a mapped button takes the frame at once.
    KelTable instance;
    instance.set(KelAtom("Is Default Button"), KelData(true));
    KelTable local;
    button.setProperties(instance, local, false);
    EXPECT_EQ(fLog.take(), (Lines { "BM_SETSTYLE default -> default" }));
}

TEST_F(PushButtons, ADefaultButtonNamesItselfToItsShellWhileMapped)
{
    auto& button = make(true);
    EXPECT_STREQ(ButtonMessageLog::typeName(button.GetSafeHwnd()), "default");
    // No notice was sent for this: mapping alone made the button the shell's default.
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), &button);

    // Unmapping leaves a shell that names another button as it is.
    CountingButton other;
    // The button lives on the stack, so the test holds a count of its own. Otherwise the shell
    // dropping its last reference could delete it.
    other.incrementRefCount();
    fParent.fTop->setDefaultBtn(KelRef<KelView>(&other));
    button.unmapParent();
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), &other);
    // Mapping names the button again even though the shell still names the other one.
    button.mapParent(fParent.fTop, nullptr, nullptr);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), &button);
    button.unmapParent();
    // This time the shell named the unmapped button itself, so both the default and the current
    // default are cleared.
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), nullptr);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getCurrentDefaultBtn()), nullptr);

    // A button that does not use the default handling names nothing.
    fLog.stop();
    fParent.close(fButton);
    fParent.open(300, 200);
    // Is Default Button is set but Uses Default Button is not, and the second decides: the shell
    // is left without a default.
    make(true, false);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), nullptr);
}

TEST_F(PushButtons, ADisabledDefaultButtonNeverShowsTheDefaultFrame)
{
    auto& button = make(true);
    HWND window = button.GetSafeHwnd();
    ASSERT_TRUE(window);
    button.disableView();
    // Without a window that is really disabled, the lines expected below would prove nothing.
    ASSERT_FALSE(IsWindowEnabled(window));
    // The dialog manager asks for the frame, and so does the shell.
    SendMessage(window, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    notify(button, kelBecameDefaultButton);
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    // The first two lines come from disableView, the next two from the direct message and the
    // notice, one from hiding and the last two from showing. Whatever was asked for, each ends in
    // push.
    EXPECT_EQ(fLog.take(), (Lines { "WM_ENABLE off -> push", "BM_SETSTYLE push -> push",
                                   "BM_SETSTYLE default -> push", "BM_SETSTYLE default -> push",
                                   "WM_SHOWWINDOW off -> push", "WM_SHOWWINDOW on -> push",
                                   "BM_SETSTYLE default -> push" }));

    // Enabling brings the frame back by itself, with no further notice from the shell.
    button.enableView();
    EXPECT_EQ(fLog.take(), (Lines { "WM_ENABLE on -> default", "BM_SETSTYLE default -> default" }));
    // Shown again, an enabled default button gets the frame back.
    SendMessage(window, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(fLog.take(), (Lines { "BM_SETSTYLE push -> push", "WM_SHOWWINDOW off -> push",
                                   "WM_SHOWWINDOW on -> default", "BM_SETSTYLE default -> default" }));
}

TEST_F(PushButtons, EnterPressesTheButtonOnce)
{
    auto& button = make(true);
    // 13 is the carriage return that WM_CHAR carries for the Enter key.
    KelKeyInfo enter = character(13);
    EXPECT_TRUE(button.key(enter));
    EXPECT_EQ(button.fPressed, 1);
    EXPECT_EQ(KelView::getCurrentFocusView(), static_cast<KelView*>(&button)) << "the pressed button takes the focus";
    KelKeyInfo other = character('a');
    button.key(other);
    EXPECT_EQ(button.fPressed, 1) << "another key is passed on";

    // Typed into the button's window, Enter presses it once.
    SendMessage(button.GetSafeHwnd(), WM_CHAR, 13, 0);
    // Goes from 1 to 2. Were the same key handled once by the window and again by the view, the
    // count would be 3.
    EXPECT_EQ(button.fPressed, 2);
    // A space typed as a character is no press, so the count stays at 2.
    SendMessage(button.GetSafeHwnd(), WM_CHAR, ' ', 0);
    EXPECT_EQ(button.fPressed, 2);

    // Enter typed elsewhere in the shell reaches its default button once.
    KelView elsewhere;
    elsewhere.incrementRefCount();
    fParent.fTop->insertChild(KelRef<KelView>(&elsewhere));
    // The plain view has no use for Enter, so the key goes up to the shell and from there to its
    // default button, taking the count from 2 to 3.
    EXPECT_TRUE(elsewhere.key(enter));
    EXPECT_EQ(button.fPressed, 3);
    // Taken out before the stack view ends, so the shell keeps no reference to it.
    fParent.fTop->deleteChild(KelRef<KelView>(&elsewhere));
}

TEST_F(PushButtons, TheFocusMakesAButtonTheCurrentDefault)
{
    auto& first = make(true);
    CountingButton second;
    second.incrementRefCount();
    fParent.fTop->insertChild(KelRef<KelView>(&second));
    // The focus changes only the current default. The shell's own default stays with the first
    // button, as the next two checks show.
    second.focus(kelFocusGained);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getCurrentDefaultBtn()), &second);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getDefaultBtn()), &first);
    second.fUsesDefaultButton = false;
    // Emptied first, so that the second button left over from the earlier focus cannot be what is
    // read afterwards. With its default handling off, the focus gives the place back to the first
    // button.
    fParent.fTop->setCurrentDefaultBtn(KelRef<KelView>());
    second.focus(kelFocusGained);
    EXPECT_EQ(static_cast<KelView*>(fParent.fTop->getCurrentDefaultBtn()), &first);
    fParent.fTop->deleteChild(KelRef<KelView>(&second));
}

TEST_F(PushButtons, TheControlsClickReflectedFromTheParentPressesTheButton)
{
    auto& button = make(false);
    // BM_CLICK makes the control send BN_CLICKED to its parent in a WM_COMMAND. The press is
    // counted only if the parent passes that back to the button.
    SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(button.fPressed, 1);
    // Any other notification (6, the focus lost), and any message of the
    // button's own, is no press.
    SendMessage(fParent.fWindow, WM_COMMAND, MAKEWPARAM(0, 6),
                reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
    LRESULT result = 7;
    // Here the code is that of a click, but the message is given as one of the button's own window
    // and not as reflected. It is left unhandled and the count stays at 1.
    EXPECT_FALSE(button.handleEvent(result, button.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0, false));
    EXPECT_EQ(button.fPressed, 1);
    KelAccSymbol symbol;
    // An accelerator presses the button directly, without any window message, which brings the
    // count to 2.
    button.handleAccelerator(symbol, kelAccDown);
    EXPECT_EQ(button.fPressed, 2);
}

TEST_F(PushButtons, TheTitleReachesTheButtonsWindowAndNoOther)
{
    SetWindowText(fParent.fWindow, "dialog");
    // make() is not used here because it maps the button at once, and this test needs a time when
    // the button is in the shell without a window.
    fButton = new CountingButton;
    fParent.fTop->insertChild(KelRef<KelView>(fButton));
    KelTable instance;
    instance.set(KelAtom("Caption"), KelData(KelString("OK")));
    KelTable local;
    // In the shell but without a window, the button draws in the shell's.
    fButton->setProperties(instance, local, false);
    char text[32] {};
    GetWindowText(fParent.fWindow, text, sizeof text);
    // Setting the title now must not write to the window the button borrows, so the parent keeps
    // its own text.
    EXPECT_STREQ(text, "dialog");
    fButton->showView();
    fButton->setBoundsValue(KelRect(10, 10, 110, 40));
    // Mapping creates the button's own window, once it is shown and has bounds. From here on a new
    // caption goes there.
    fButton->mapParent(fParent.fTop, nullptr, nullptr);
    ASSERT_TRUE(fButton->GetSafeHwnd());
    instance.set(KelAtom("Caption"), KelData(KelString("Go")));
    fButton->setProperties(instance, local, false);
    GetWindowText(fButton->GetSafeHwnd(), text, sizeof text);
    EXPECT_STREQ(text, "Go");
    GetWindowText(fParent.fWindow, text, sizeof text);
    EXPECT_STREQ(text, "dialog");
}

TEST_F(PushButtons, HighlightStyleAndDefaultIdentifierReachTheWindow)
{
    auto& button = make(false);
    EXPECT_EQ(button.getHiLite(), 0);
    button.setHiLite(true);
    EXPECT_NE(button.getHiLite(), 0);
    button.setHiLite(false);
    EXPECT_EQ(button.getHiLite(), 0);
    button.setStyle(BS_DEFPUSHBUTTON, true);
    EXPECT_STREQ(ButtonMessageLog::typeName(button.GetSafeHwnd()), "default");
    // Still 0 although the style was just set to the default push button, so the identifier does
    // not follow the style.
    EXPECT_EQ(button.getDefaultID(), 0);
    EXPECT_EQ(static_cast<long>(button.getData()), 0);
}

TEST(PushButtonTables, StoredSizesAndOlderKeys)
{
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    using Entries = std::vector<std::pair<KelAtom, KelData>>;
    // One row of stored entries and what the button should hold after reading them. The counts run
    // minimum, desired, maximum, first for characters and then for lines.
    struct Case {
        const char* name;
        Entries entries;
        long minChars, desiredChars, maxChars, minLines, desiredLines, maxLines;
        bool clientEdge, windowEdge;
    } cases[] = {
        { "all defaults", {}, 15, 15, 15, 1, 1, 1, false, false },
        { "desired follows min", { { KelAtom("Min Chars"), KelData(20L) } }, 20, 20, 15, 1, 1, 1, false, false },
        { "min 0 gives 15", { { KelAtom("Min Chars"), KelData(0L) } }, 0, 15, 15, 1, 1, 1, false, false },
        { "desired given", { { KelAtom("Min Chars"), KelData(20L) }, { KelAtom("Desired Chars"), KelData(8L) } },
          20, 8, 15, 1, 1, 1, false, false },
        { "older edge keys", { { KelAtom("Show Client Bevel"), KelData(true) }, { KelAtom("Show Window Bevel"), KelData(true) } },
          15, 15, 15, 1, 1, 1, true, true },
        { "new keys win", { { KelAtom("Show Client Bevel"), KelData(true) }, { KelAtom("Client Edge"), KelData(false) } },
          15, 15, 15, 1, 1, 1, false, false },
        { "lines", { { KelAtom("Max Lines"), KelData(3L) }, { KelAtom("Min Lines"), KelData(2L) } },
          15, 15, 15, 2, 1, 3, false, false },
    };
    // Every row gets a new table and a new button, so nothing read for one row can reach the next.
    // The rows show that a missing Desired Chars takes the minimum, or 15 when that is 0, that Max
    // Chars stays at 15 even below a minimum of 20, and that the desired lines stay at 1 when the
    // minimum is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable instance;
        for (const auto& [key, value] : c.entries)
            instance.set(key, value);
        KelTable local;
        KelButtonView button;
        button.setProperties(instance, local, false);
        EXPECT_EQ(button.fMinChars, c.minChars);
        EXPECT_EQ(button.fDesiredChars, c.desiredChars);
        EXPECT_EQ(button.fMaxChars, c.maxChars);
        EXPECT_EQ(button.fMinLines, c.minLines);
        EXPECT_EQ(button.fDesiredLines, c.desiredLines);
        EXPECT_EQ(button.fMaxLines, c.maxLines);
        EXPECT_EQ(button.fClientEdge, c.clientEdge);
        EXPECT_EQ(button.fWindowEdge, c.windowEdge);

        // Written back and read again, the same counts.
        const std::unique_ptr<KelTable> stored(&button.getProperties(false));
        KelButtonView again;
        // The row with minimum 0 has to come back as 0 and 15, so writing must not lose the
        // difference between a stored 0 and a desired count worked out from it.
        again.setProperties(*stored, local, false);
        EXPECT_EQ(again.fMinChars, c.minChars);
        EXPECT_EQ(again.fDesiredChars, c.desiredChars);
        EXPECT_EQ(again.fMaxLines, c.maxLines);
        EXPECT_EQ(again.fClientEdge, c.clientEdge);
    }

    KelTable empty;
    KelTable local;
    KelButtonView button;
    // Reading an empty table gives every setting its default. Written back, such settings are left
    // out, so none of the keys below may appear.
    button.setProperties(empty, local, false);
    const std::unique_ptr<KelTable> stored(&button.getProperties(false));
    for (const char* key : { "Min Chars", "Desired Chars", "Max Chars", "Min Lines", "Desired Lines", "Max Lines",
                             "Client Edge", "Margin Width", "Margin Height", "Is Default Button", "Uses Default Button" })
        EXPECT_FALSE(stored->entryExists(KelAtom(key))) << key;
    KelAtom dataType;
    stored->get(KelAtom("Data Type")).getAtom(dataType);
    // The data type is written even when all else is at its default.
    EXPECT_EQ(dataType, KelAtom("KelFunction"));
    KelStyle::deleteStyleList();
}

TEST(PushButtonGeometry, SizesInCharactersAndLines)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    KelButtonView button;
    KelStyle* style = button.getStyle();
    ASSERT_TRUE(style);
    const long a = style->averageCharWidth();
    const long h = style->textHeight();
    // With a character width of 0, every width check below would compare 0 with 0 and pass.
    ASSERT_GT(a, 0);
    // All six counts differ, so a mix-up between two of them shows. The minimum of 5 lines is
    // larger than the others on purpose, since the minimum height has to ignore it.
    button.fMinChars = 4;
    button.fDesiredChars = 6;
    button.fMaxChars = 9;
    button.fMinLines = 5;
    button.fDesiredLines = 2;
    button.fMaxLines = 3;
    // The counts were set straight into the fields, so the bounds have to be worked out anew
    // before they are read.
    button.requestNewBounds(&button, false);
    EXPECT_EQ(button.minDrawableWidth(), 4 * a);
    EXPECT_EQ(button.desiredDrawableWidth(), 6 * a);
    EXPECT_EQ(button.maxDrawableWidth(), 9 * a);
    EXPECT_EQ(button.minDrawableHeight(), h) << "one line, whatever the minimum lines say";
    EXPECT_EQ(button.desiredDrawableHeight(), 2 * h);
    EXPECT_EQ(button.maxDrawableHeight(), 3 * h);
    EXPECT_TRUE(button.canBeBiggerThanMax(kelYAxis));
    // The vertical answer follows the maximum lines: yes with 3, no with 1. The horizontal one is
    // yes here with a maximum of 9 characters.
    button.fMaxLines = 1;
    EXPECT_FALSE(button.canBeBiggerThanMax(kelYAxis));
    EXPECT_TRUE(button.canBeBiggerThanMax(kelXAxis));

    const long base = button.getBorderThickness();
    button.fClientEdge = true;
    // The client edge adds 2 and the window edge 3 more, hence 5 with both. Measuring from base
    // keeps the check free of the border the button starts with.
    EXPECT_EQ(button.getBorderThickness(), base + 2);
    button.fWindowEdge = true;
    EXPECT_EQ(button.getBorderThickness(), base + 5);
    KelStyle::deleteStyleList();
}

TEST(PushButtonPicture, DrawsIntoAMetafileOnly)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    KelButtonView button;
    button.setTitle(KelString("OK"));
    const KelRect bounds(0, 0, 60, 24);
    button.setBoundsValue(bounds);
    KelDC memory(KelPoint(bounds.width(), bounds.height()));
    HDC dc = memory.getSystemContext();
    RECT all { 0, 0, bounds.width(), bounds.height() };
    // Painted white first, so that a pixel the button leaves alone reads as white.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    button.setHDC(dc);
    button.draw(bounds);
    EXPECT_EQ(GetPixel(dc, 5, 5) & 0xFFFFFF, RGB(255, 255, 255)) << "nothing on screen";
    // The metafile flag is static and holds for all views, so it is set for this one draw and
    // taken back at once.
    KelView::metaFileDraw(true);
    button.draw(bounds);
    KelView::metaFileDraw(false);
    // The context belongs to memory, which is destroyed before the button because it was declared
    // later, so the button must let go of it here.
    button.setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "button_picture");
    KelStyle::deleteStyleList();
}

TEST(PushButtonSheet, SizesInCharactersAndAWideTitleOnAMultiByteSystem)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    KelButtonView button;
    const std::unique_ptr<KelTable> sheet(&button.getProperties(true));
    const KelAtom title("Size In Characters");
    ASSERT_TRUE(sheet->entryExists(title));
    EXPECT_FALSE(sheet->entryExists(KelAtom("Min Chars"))) << "the sheet's sizes are the size property object's";
    EXPECT_FALSE(sheet->entryExists(KelAtom("Data Type"))) << "only the stored form names the data type";
    // Points to the table inside the sheet, not to a copy, so the width set below is what
    // setProperties reads.
    auto* sizes = static_cast<KelTable*>(sheet->get(title));
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Max Width"))), 15);
    sizes->set(KelAtom("Min Width"), KelData(20u));
    KelTable local;
    button.setProperties(*sheet, local, true);
    EXPECT_EQ(button.fMinChars, 20);
    // A minimum of 20 over a maximum of 15 raises the maximum to 20 when it comes from the sheet.
    // The stored form leaves such a maximum at 15.
    EXPECT_EQ(button.fMaxChars, 20);

    // A title wider than the minimum widens it, on a multi-byte system and
    // only for the sheet (or in the builder).
    const long a = button.getStyle()->averageCharWidth();
    const KelString wide("A caption far wider than twenty characters");
    const long w = button.getStyle()->textWidth(wide, -1, true);
    // The title has to be wider than twenty average characters, or it would not widen the minimum.
    ASSERT_GT(w, 20 * a);
    // The flag is global, so its value is kept and put back after the loop. The checks in between
    // are EXPECTs, which do not leave the test early.
    const bool wasMultiByte = KEL::kelOsIsMultiByteLanguageBased;
    KEL::kelOsIsMultiByteLanguageBased = true;
    for (bool forSheet : { false, true }) {
        SCOPED_TRACE(forSheet ? "sheet" : "stored");
        KelTable instance;
        instance.set(KelAtom("Caption"), KelData(wide));
        instance.set(KelAtom("Min Chars"), KelData(4L));
        KelButtonView titled;
        if (forSheet) {
            // Starts from the button's own sheet, so all but the caption is at its default. The
            // stored pass reads the instance table instead, with a minimum of 4.
            const std::unique_ptr<KelTable> listed(&titled.getProperties(true));
            listed->set(KelAtom("Caption"), KelData(wide));
            titled.setProperties(*listed, local, true);
        } else {
            titled.setProperties(instance, local, false);
        }
        EXPECT_EQ(titled.fMinDrawableWidth, forSheet ? w : titled.fMinChars * a);
        // Dividing and adding 1 gives enough whole characters for the title. With a width of 250
        // and characters of 6, 250 / 6 is 41, so 42 characters, or 252 pixels, hold it. From the
        // stored form the minimum stays 4.
        EXPECT_EQ(titled.fMinChars, forSheet ? w / a + 1 : 4);
        // From the sheet the maximum and the desired count rise to the same number. From the
        // stored form the maximum keeps its default of 15 and the desired count takes the minimum
        // of 4.
        EXPECT_EQ(titled.fMaxChars, forSheet ? w / a + 1 : 15);
        EXPECT_EQ(titled.fDesiredChars, forSheet ? w / a + 1 : 4);
    }
    KEL::kelOsIsMultiByteLanguageBased = wasMultiByte;
    KelStyle::deleteStyleList();
}
