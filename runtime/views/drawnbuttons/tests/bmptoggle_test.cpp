// The bitmap toggle and the bitmap value, scripted: clicks, keys and
// setValue, each step logged as what fired (sButtonPushed, fValue) and the
// value and look that follow (fPushValue, down); a group of value buttons
// following the bound value; and the value buttons' stored "Value".
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <bmptoggle.hpp>

#include <table.hpp>

#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BitmapToggle : public HeadlessTest { };

enum class Act { click, spaceChar, enter, accelerator, setValue };

// One row of a script: the act to send, then what must hold once it returns. The argument is read
// by setValue alone, so the other acts pass 0. The two counts cover this step only, not the script
// so far.
struct Step {
    const char* name;
    Act act;
    double argument;
    // Expected afterwards.
    bool pushValue;
    bool down;
    double value;
    int pushedFired;
    int valueFired;
};

// Sends one act to the button, as the window procedures would.
void run(KelBitmapToggle& button, Act act, double argument)
{
    switch (act) {
    // A click is two mouse events. The release is a copy of the press with just the kind changed,
    // so both land on (5, 5), inside the 30 by 30 bounds the tests set beforehand.
    case Act::click: {
        KelMouseInfo press;
        press.fPoint = KelPoint(5, 5);
        press.fKind = kelMouseDown;
        press.fButton = kelLeftButton;
        button.mouse(press);
        KelMouseInfo release = press;
        release.fKind = kelMouseUp;
        button.mouse(release);
        return;
    }
    case Act::spaceChar:
    // Both keys arrive as WM_CHAR and differ in the code alone, 13 for Enter and 32 for Space. Any
    // difference in the outcome is therefore the button's own choice.
    case Act::enter: {
        KelKeyInfo key;
        key.fMessage = WM_CHAR;
        key.fKey = act == Act::enter ? 13 : 32;
        button.key(key);
        return;
    }
    case Act::accelerator: {
        KelAccSymbol symbol {};
        button.handleAccelerator(symbol, KelAccDirection {});
        return;
    }
    case Act::setValue:
        button.setValue(KelNum<double>(argument));
        return;
    }
}

// Plays the rows in order on one button without resetting it, so each row starts from the state
// the previous one left. Moving or removing a row changes what the later ones must expect.
void runScript(KelBitmapToggle& button, const std::vector<Step>& steps)
{
    ViewsChangeCounter pushed;
    ViewsChangeCounter value;
    pushed.listenTo(button.sButtonPushed);
    value.listenTo(button.fValue);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Zeroed before the act, so that a count of 1 means one firing in this step.
        pushed.fHeard = 0;
        value.fHeard = 0;
        run(button, s.act, s.argument);
        EXPECT_EQ(button.fPushValue, s.pushValue) << "fPushValue";
        EXPECT_EQ(button.fState == kelPushButtonDown, s.down) << "down";
        // Compared exactly, which is fine for values such as 0.5, 1 and 2 that a double holds
        // without rounding.
        EXPECT_EQ(static_cast<double>(button.fValue), s.value) << "fValue";
        EXPECT_EQ(pushed.fHeard, s.pushedFired) << "sButtonPushed";
        EXPECT_EQ(value.fHeard, s.valueFired) << "fValue fired";
    }
    // The counters are locals while the button lives on in the caller, so they are detached before
    // they go out of scope.
    pushed.forget(button.sButtonPushed);
    value.forget(button.fValue);
}

} // namespace

TEST_F(BitmapToggle, ClicksKeysAndSetValue)
{
    KelBitmapToggle toggle;
    toggle.setBoundsValue(KelRect(0, 0, 30, 30));
    EXPECT_TRUE(toggle.fToggleMode);
    EXPECT_FALSE(toggle.fWideBorder);
    EXPECT_STREQ(static_cast<const char*>(toggle.getPrettyName()), "Toggle Button");
    // Clicks and Space flip between 0.0 and 1.0, while setValue keeps the number it is given and
    // counts a nonzero one as on: 0.5 leaves the button down with fValue 0.5. Each row expects one
    // fValue firing, even when Enter republishes an unchanged 1.0, and no sButtonPushed.
    runScript(toggle, {
                          { "click: on", Act::click, 0, true, true, 1.0, 0, 1 },
                          { "click: off", Act::click, 0, false, false, 0.0, 0, 1 },
                          { "space: on", Act::spaceChar, 0, true, true, 1.0, 0, 1 },
                          // Published again, no flip.
                          { "enter keeps it on", Act::enter, 0, true, true, 1.0, 0, 1 },
                          { "accelerator keeps it on", Act::accelerator, 0, true, true, 1.0, 0, 1 },
                          { "setValue(0) turns it off", Act::setValue, 0.0, false, false, 0.0, 0, 1 },
                          { "setValue(0.5) turns it on", Act::setValue, 0.5, true, true, 0.5, 0, 1 },
                      });
    EXPECT_FALSE(toggle.getData().isDataValid()) << "nothing goes to an editor";
    // Copied while the source still holds 0.5 from the last step, so a 0 here shows that the value
    // was not carried over.
    KelBitmapToggle copy(toggle);
    EXPECT_EQ(static_cast<double>(copy.fValue), 0.0) << "a copy's value starts at 0";
}

TEST_F(BitmapToggle, AGroupOfValueButtonsFollowsTheValue)
{
    KelRef<KelContainer> group(new KelContainer);
    std::vector<KelBitmapValue*> buttons;
    for (long v : { 1L, 2L, 3L }) {
        auto* button = new KelBitmapValue;
        KelTable table;
        KelTable local;
        table.set(KelAtom("Value"), KelData(v));
        // The properties give the button its own value, 1, 2 or 3, before it joins the group.
        button->setProperties(table, local, false);
        button->setBoundsValue(KelRect(0, 0, 30, 30));
        group->insertChild(KelRef<KelView>(button));
        buttons.push_back(button);
    }
    struct Case {
        double value;
        bool down[3];
    };
    const Case cases[] = { { 2, { false, true, false } }, { 3, { false, false, true } }, { 0, { false, false, false } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The group does not pass the value on here; each button is told separately and goes down
        // if the number equals its own. With 2 only the middle one is down, and with 0, which
        // matches none, they are all up.
        for (KelBitmapValue* button : buttons)
            button->setValue(KelNum<double>(c.value));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->fState == kelPushButtonDown, c.down[i]) << i;
    }

    // Pressing publishes the button's own value and leaves it on, also when
    // it is already on.
    KelBitmapValue& two = *buttons[1];
    // Starts up, because the last case above sent 0. Unlike the toggle, setValue with another
    // number lifts the button without publishing: fValue stays 2.0 and does not fire.
    runScript(two, {
                       { "click: 2 published", Act::click, 0, true, true, 2.0, 0, 1 },
                       { "click again: still on", Act::click, 0, true, true, 2.0, 0, 1 },
                       { "space: republished", Act::spaceChar, 0, true, true, 2.0, 0, 1 },
                       { "setValue(3): up, fValue kept", Act::setValue, 3.0, false, false, 2.0, 0, 0 },
                   });
}

TEST_F(BitmapToggle, AValueButtonAloneDoesNotTurnOn)
{
    // Not inserted in any container, unlike the buttons of the group test. Space still publishes
    // 4.0, but the button does not stay down.
    KelBitmapValue alone;
    alone.setBoundsValue(KelRect(0, 0, 30, 30));
    KelTable table;
    KelTable local;
    table.set(KelAtom("Value"), KelData(4L));
    alone.setProperties(table, local, false);
    EXPECT_STREQ(static_cast<const char*>(alone.getPrettyName()), "Choice Button");
    EXPECT_TRUE(alone.fStayDown);
    run(alone, Act::spaceChar, 0);
    EXPECT_EQ(static_cast<double>(alone.fValue), 4.0);
    EXPECT_NE(alone.fState, kelPushButtonDown);

    // getProperties hands back a table by reference that the caller must delete, hence the
    // unique_ptr around its address.
    const std::unique_ptr<KelTable> stored(&alone.getProperties(false));
    EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Value"))), 4);
    KelBitmapValue copy(alone);
    EXPECT_EQ(static_cast<long>(copy.fChoiceValue), 4);
}

TEST_F(BitmapToggle, AValueButtonsCaptionFollowsTheMembersDisplayNameUnlessEdited)
{
    const KelAtom tabPos("KelHTMLHelpTabPos");
    // Builds a description that names an enum member and carries no "Value" entry, so the 1.0 and
    // 2.0 expected below come from the tag.
    auto description = [&](const char* tag, const char* caption) {
        KelTable table;
        table.set(KelAtom("Data Type"), KelData(tabPos));
        table.set(KelAtom("Enum Tag Name"), KelData(KelAtom(tag)));
        table.set(KelAtom("Caption"), KelData(KelString(caption)));
        return table;
    };
    struct Case {
        const char* caption;
        const char* title;
    };
    // The caption stored with the second description, then the title expected. "Left" still equals
    // the first member's display name, so it counts as unedited and becomes "Bottom"; "Mine"
    // differs and is kept.
    const Case cases[] = { { "Left", "Bottom" }, { "Mine", "Mine" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new button for each case, since the comparison depends on the display name remembered
        // from the first description.
        KelBitmapValue button;
        KelTable local;
        KelTable first = description("kelTabLeft", "Left");
        button.setProperties(first, local, false);
        EXPECT_EQ(button.fTagPrettyName, KelAtom("Left"));
        EXPECT_EQ(static_cast<double>(button.fValue), 1.0);
        KelTable next = description("kelTabBottom", c.caption);
        button.setProperties(next, local, false);
        EXPECT_STREQ(static_cast<const char*>(button.getTitle()), c.title);
        EXPECT_EQ(button.fTagName, KelAtom("kelTabBottom"));
        EXPECT_EQ(static_cast<double>(button.fValue), 2.0);
    }
}
