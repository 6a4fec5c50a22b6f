// The bound menu entries chosen in a mapped menu: the check entry's value
// and mark, with and without the alternate caption; the radio entry marked
// for its own value only; and the command entry's pressed state sent to its
// editor under the wait cursor, which goes back however the binding ends.
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <KelSignalMenuButton.hpp>
#include <boundmenu.hpp>
#include <menubar.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <freeseq.hpp>
#include <kelconst.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// An editor that records what its bridge sends, and throws when asked.
class RecordingEditor : public KelEditor {
public:
    // Notes the cursor and the value before it throws, so a refused value still counts as received
    // and the cursor seen during the call is kept.
    void receiveFromInteractor(KelData& value) override
    {
        fSeenCursor = KelView::getCursor();
        fReceived.push_back(static_cast<bool>(value));
        if (fThrow)
            throw KelString("refused");
    }
    std::vector<bool> fReceived;
    KelCursor* fSeenCursor { nullptr };
    bool fThrow { false };
};

// Holds one menu bar and the sequences it is mapped with. A test adds its entries first, calls
// map, and then reads marks and texts back from the native menu.
class BoundMenu : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        twResetMenus();
        fBar = KelRef<KelMenuBar>(new KelMenuBar);
    }
    void TearDown() override
    {
        // The bar is unmapped while the sequences it was given still exist, then released, and the
        // menus are reset last.
        fBar->unmapParent();
        fBar = KelRef<KelMenuBar>();
        twResetMenus();
        HeadlessTest::TearDown();
    }
    // Describes a new entry through setProperties, as a stored one would be, before the bar takes
    // it. The caller gets a plain reference and must not delete the entry.
    template <class Entry>
    Entry& add(const char* caption, std::vector<std::pair<const char*, KelData>> settings = {})
    {
        auto* entry = new Entry;
        KelTable instance;
        instance.set(KelAtom("Caption"), KelData(KelString(caption)));
        for (auto& [key, value] : settings)
            instance.set(KelAtom(key), value);
        KelTable local;
        entry->setProperties(instance, local, false);
        fBar->insertChild(KelRef<KelMenu>(entry));
        return *entry;
    }
    // The bar has no container above it, hence the empty reference. The three sequences are passed
    // by address and so have to be members that outlive the mapping.
    void map() { fBar->mapParent(KelRef<KelMenuContainer>(), &fIds, &fAccelerators, &fEnvironment); }
    HMENU menu() { return reinterpret_cast<HMENU>(fBar->getMenu()); }
    bool checked(KelMenu& entry)
    {
        // Works only for an entry that is in the menu: for an unknown id GetMenuState returns -1,
        // whose bits include MF_CHECKED, and the entry would read as checked.
        return (GetMenuState(menu(), entry.getMenuId(), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    std::string text(KelMenu& entry)
    {
        // Holds 127 characters and the closing zero; a longer caption comes back cut. Zeroed
        // first, so a failed call yields an empty text.
        char buffer[128] = {};
        GetMenuString(menu(), entry.getMenuId(), buffer, sizeof buffer, MF_BYCOMMAND);
        return buffer;
    }

    KelFreeSeq fIds { sizeof(KelMenu*), 16 };
    KelTypedSeq fAccelerators { kelObjectType, 8, false };
    KelTypedSeq fEnvironment { kelObjectType, 8, false };
    KelRef<KelMenuBar> fBar;
};

} // namespace

TEST_F(BoundMenu, ACheckEntryTogglesItsValueAndItsMark)
{
    KelMenuCheck& check = add<KelMenuCheck>("Bold");
    map();
    ViewsChangeCounter heard;
    heard.listenTo(check.fValue);
    struct Step {
        double value;
        bool mark;
    };
    // Three choices in a row must give 1, 0, 1, which shows that each choice flips the value left
    // by the one before.
    for (const Step& s : { Step { 1.0, true }, Step { 0.0, false }, Step { 1.0, true } }) {
        check.menuSelected(check.getMenuId());
        EXPECT_EQ(static_cast<double>(check.fValue), s.value);
        EXPECT_EQ(checked(check), s.mark);
        EXPECT_EQ(check.isMarked(), s.mark);
    }
    // One notification for each of the three choices.
    EXPECT_EQ(heard.fHeard, 3);
    heard.forget(check.fValue);

    // These values arrive from outside and not by a choice, so the mark has to follow setValue as
    // well.
    check.setValue(KelNum<double>(0.5));
    EXPECT_TRUE(checked(check)) << "any value but 0 checks it";
    check.setValue(KelNum<double>(0.0));
    EXPECT_FALSE(checked(check));
}

TEST_F(BoundMenu, WithTheAlternateCaptionNoMarkIsShownAndTheTextSwitches)
{
    KelMenuCheck& check = add<KelMenuCheck>(
        "Show Grid", { { "Use Alternate Caption", KelData(true) }, { "Caption (Alternate)", KelData(KelString("Hide Grid")) } });
    map();
    check.menuSelected(check.getMenuId());
    EXPECT_EQ(static_cast<double>(check.fValue), 1.0);
    EXPECT_FALSE(checked(check));
    // The caption in use follows the value: 1 shows the ordinary one and 0 the alternate, while
    // the mark stays off for both.
    EXPECT_EQ(text(check), "Show Grid");
    check.menuSelected(check.getMenuId());
    EXPECT_EQ(static_cast<double>(check.fValue), 0.0);
    EXPECT_FALSE(checked(check));
    EXPECT_EQ(text(check), "Hide Grid");
}

TEST_F(BoundMenu, TheAlternateCaptionKeysReadBackAsWritten)
{
    // Described with the older key spellings, so the flags below show that these are still read.
    KelMenuCheck& check = add<KelMenuCheck>(
        "Show", { { "Use Alternate Title", KelData(true) }, { "Alternate Title", KelData(KelString("Hide")) } });
    EXPECT_TRUE(check.fUseAlternateCaption);
    EXPECT_STREQ(static_cast<const char*>(check.fAlternateCaption), "Hide");
    // The table is the caller's to delete, which happens once the copy has been checked.
    KelTable& written = check.getProperties(false);
    KelMenuCheck copy;
    KelTable local;
    copy.setProperties(written, local, false);
    EXPECT_TRUE(copy.fUseAlternateCaption);
    EXPECT_STREQ(static_cast<const char*>(copy.fAlternateCaption), "Hide");
    delete &written;
}

TEST_F(BoundMenu, ARadioEntryIsMarkedForItsOwnValueOnly)
{
    KelMenuValue& two = add<KelMenuValue>("Two", { { "Value", KelData(2L) } });
    KelMenuValue& three = add<KelMenuValue>("Three", { { "Value", KelData(3L) } });
    map();
    // The value passed in is compared with the entry's own: 2 against 2 marks the first, 2 against
    // 3 leaves the second bare.
    two.setValue(KelNum<double>(2.0));
    three.setValue(KelNum<double>(2.0));
    EXPECT_TRUE(checked(two));
    EXPECT_FALSE(checked(three));
    two.setValue(KelNum<double>(3.0));
    EXPECT_FALSE(checked(two));

    ViewsChangeCounter heard;
    heard.listenTo(three.fValue);
    // A choice marks the entry and announces its own value once; the 3 it stands for is not
    // altered.
    three.menuSelected(three.getMenuId());
    EXPECT_EQ(heard.fHeard, 1);
    EXPECT_EQ(static_cast<double>(three.fValue), 3.0);
    EXPECT_TRUE(checked(three));
    heard.forget(three.fValue);
}

// The group's value sweeps from 0 to past the last entry; an entry over an
// enumeration stands for its member's number.
TEST_F(BoundMenu, InARadioGroupOnlyTheEntryOfTheGroupsValueIsMarked)
{
    // The third entry has no "Value" key. Its 2 comes from the tag kelTabBottom, which the check
    // after map confirms.
    KelMenuValue* group[] = {
        &add<KelMenuValue>("Zero", { { "Value", KelData(0L) } }),
        &add<KelMenuValue>("One", { { "Value", KelData(1L) } }),
        &add<KelMenuValue>("Bottom", { { "Data Type", KelData(KelAtom("KelHTMLHelpTabPos")) },
                                        { "Enum Tag Name", KelData(KelAtom("kelTabBottom")) } }),
    };
    map();
    EXPECT_EQ(static_cast<double>(group[2]->fValue), 2.0);
    // 3 and -1 belong to none of the entries, so the last two rounds must clear the mark that 2
    // has set.
    for (double value : { 0.0, 1.0, 2.0, 3.0, -1.0 }) {
        SCOPED_TRACE(value);
        for (KelMenuValue* entry : group)
            entry->setValue(KelNum<double>(value));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(checked(*group[i]), value == i) << "entry " << i;
            EXPECT_EQ(static_cast<double>(group[i]->fValue), i) << "its own value stays";
        }
    }
}

TEST_F(BoundMenu, ACommandEntrySendsItsFlippedStateUnderTheWaitCursorAndAlwaysPutsTheCursorBack)
{
    KelMenuButton& button = add<KelMenuButton>("Run");
    map();
    KelRef<RecordingEditor> editor(new RecordingEditor);
    // The button is given a bare pointer; the reference above keeps the editor alive until it is
    // unset again below.
    button.setEditor(editor.getValue(nullptr));
    KelRef<KelCursor> arrow(KelCursor::getResource(KEL_ARROW));
    KelView::setCursor(arrow);
    KelCursor* wait = KelCursor::getResource(KEL_WAIT);

    // The button starts unpressed, so the flipped state that reaches the editor is true.
    button.menuSelected(button.getMenuId());
    EXPECT_EQ(editor->fReceived, std::vector<bool>({ true }));
    EXPECT_EQ(editor->fSeenCursor, wait);
    EXPECT_EQ(KelView::getCursor(), arrow.getValue(nullptr));
    EXPECT_TRUE(button.isPressed());

    // The exception has to pass through menuSelected to the caller, with the cursor restored on
    // the way out.
    editor->fThrow = true;
    EXPECT_THROW(button.menuSelected(button.getMenuId()), KelString);
    EXPECT_EQ(KelView::getCursor(), arrow.getValue(nullptr)) << "the cursor comes back when the binding throws";
    button.setEditor(nullptr);

    // Puts the state at a known false first. Had the long 1 been taken as true, the button would
    // now read as pressed.
    button.receiveFromEditor(KelData(false));
    button.receiveFromEditor(KelData(1L));
    EXPECT_FALSE(button.isPressed()) << "a value that is not a boolean is ignored";
    button.receiveFromEditor(KelData(true));
    EXPECT_TRUE(button.isPressed());
}

TEST_F(BoundMenu, ASignalEntryFiresItsSignalOncePerChoice)
{
    KelSignalMenuButton& entry = add<KelSignalMenuButton>("Ring");
    map();
    ViewsChangeCounter heard;
    heard.listenTo(entry.fSignal);
    entry.menuSelected(entry.getMenuId());
    entry.menuSelected(entry.getMenuId());
    // Two choices, two signals: the second must be heard although nothing was reset in between.
    EXPECT_EQ(heard.fHeard, 2);
    heard.forget(entry.fSignal);
}
