// The picture button: its sizes around image 0, the image each state shows
// and its pictures, the list and index changes, its stored and sheet forms,
// and the chooser that carries the five images.
#include "drawnbuttons/tests/buttonimages.hpp"
#include "tests/fixtures/golden.hpp"

#include <pictbtn.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each state an image of its own colour, so that one pixel tells which image was drawn. The
// -1 for focused-down means no image and leaves the fallback to be tested.
class PictureButton : public ButtonImagesTest {
protected:
    // Up red, down green, focused blue, disabled yellow; focused-down none.
    static void chooseFour(KelPictureButton& button)
    {
        KelAtomString name("Four");
        button.setImageList(name);
        button.fUpIndex = 0;
        button.fDownIndex = 1;
        button.fFocusedIndex = 2;
        button.fFocusedDownIndex = -1;
        button.fDisabledIndex = 3;
    }
};

KelAtom atomIn(KelTable& table, const char* key)
{
    KelAtom atom;
    table.get(KelAtom(key)).getAtom(atom);
    return atom;
}

} // namespace

TEST_F(PictureButton, SizesAroundImageZero)
{
    struct Case {
        const char* name;
        const char* list; // null: none
        bool showText;
        long width, height;
    };
    // Border 3, margin 2 by 1 on each side.
    const Case cases[] = {
        { "empty picture-only button", nullptr, false, 19 + 10, 17 + 8 },
        { "16 by 16 images", "Four", false, 16 + 10, 16 + 8 },
        { "8 by 8 images", "Small", false, 8 + 10, 8 + 8 },
        // With the caption shown an empty list has no stand-in size.
        { "empty with text", nullptr, true, 10, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelPictureButton button;
        if (c.list) {
            KelAtomString name(c.list);
            button.setImageList(name);
        }
        button.fShowText = c.showText;
        // With the text measures at zero the caption adds nothing, which leaves the bare 10 by 8
        // frame in the last row.
        button.fMinTextWidth = 0;
        button.fMaxTextWidth = 0;
        button.fTextHeight = 0;
        EXPECT_EQ(button.desiredDrawableWidth(), c.width);
        EXPECT_EQ(button.desiredDrawableHeight(), c.height);
        EXPECT_EQ(button.maxDrawableWidth(), c.width);
        EXPECT_EQ(button.maxDrawableHeight(), c.height);
    }
    KelPictureButton button;
    EXPECT_FALSE(button.canBeBiggerThanMax(kelXAxis));
    EXPECT_FALSE(button.canBeBiggerThanMax(kelYAxis));
    // The gap separates picture from text, so it is 0 until the button has both a list and a
    // visible caption.
    EXPECT_EQ(button.pbSpacerThickness(), 0);
    KelAtomString four("Four");
    button.setImageList(four);
    button.fShowText = true;
    EXPECT_EQ(button.pbSpacerThickness(), 4) << "picture and text";
}

TEST_F(PictureButton, TheImageOfEachState)
{
    struct Case {
        const char* golden;
        bool down, focused, enabled;
        long focusedDownIndex;
        int colour; // index into kSquareColours
    };
    // The disabled image wins over down and focus, as the last row shows. When down and focused,
    // the button uses its focused-down image if it has one: index 2 gives blue, while -1 falls
    // back to the down image, green.
    const Case cases[] = {
        { "pictbtn_up", false, false, true, -1, 0 },
        { "pictbtn_down", true, false, true, -1, 1 },
        { "pictbtn_focused", false, true, true, -1, 2 },
        // No focused-down image: the down image.
        { "pictbtn_focused_down", true, true, true, -1, 1 },
        { nullptr, true, true, true, 2, 2 },
        { "pictbtn_disabled", false, false, false, -1, 3 },
        { nullptr, true, false, false, -1, 3 },
    };
    for (const Case& c : cases) {
        // Two rows have a null golden name, and the trace needs real text.
        SCOPED_TRACE(c.golden ? c.golden : "no picture kept");
        KelPictureButton button;
        chooseFour(button);
        // Must follow chooseFour, which sets this index to -1.
        button.fFocusedDownIndex = c.focusedDownIndex;
        button.fState = c.down ? kelPushButtonDown : kelPushButtonUp;
        button.fHasFocus = c.focused;
        button.state(kelEnableState, c.enabled);
        ButtonPicture picture(button);
        // The frame puts the 16 by 16 image at about (5, 4), so (13, 12) is near its middle, clear
        // of the border and of the edges of the square.
        EXPECT_EQ(picture.pixel(13, 12), kSquareColours[c.colour]);
        if (c.golden)
            expectViewsGolden(picture.bitmap(), c.golden);
    }
}

TEST_F(PictureButton, MissingIndexesFallBackToUpOrNothing)
{
    KelPictureButton button;
    chooseFour(button);
    button.fDownIndex = -1;
    button.fState = kelPushButtonDown;
    // The button is down with no down image, so the up index, 0, is used.
    EXPECT_EQ(button.currentImage(), 0) << "the up image";
    // Now neither index is left to fall back on. The button is still down, and the pixel must be
    // neither the red nor the green that these two states showed before.
    button.fUpIndex = -1;
    ButtonPicture picture(button);
    EXPECT_NE(picture.pixel(13, 12), kSquareColours[0]);
    EXPECT_NE(picture.pixel(13, 12), kSquareColours[1]);
}

TEST_F(PictureButton, ListAndIndexChanges)
{
    KelPictureButton button;
    chooseFour(button);
    // Moves up from 0 to 2 and down from 1 to 2. The focused index was already 2 from chooseFour,
    // and the disabled one keeps its 3.
    button.setImageIndex(2);
    EXPECT_EQ(button.fUpIndex, 2);
    EXPECT_EQ(button.fDownIndex, 2);
    EXPECT_EQ(button.fFocusedIndex, 2);
    EXPECT_EQ(button.fDisabledIndex, 3) << "focused and disabled images stay";

    struct Step {
        const char* list;
        bool relayout;
    };
    // The button starts on "Four", so the first step changes nothing and asks for no layout. Going
    // to "Small" shrinks the image from 16 by 16 to 8 by 8 and does, and naming the same list
    // again does not.
    const Step steps[] = { { "Four", false }, { "Small", true }, { "Small", false }, { "Four", true } };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.list);
        // Cleared before each step, or the request from an earlier change would still be seen.
        button.isResizing(false);
        KelAtomString name(s.list);
        button.setImageList(name);
        EXPECT_STREQ(button.fButtonImages.getName().str(), s.list);
        EXPECT_EQ(button.isResizing(), s.relayout);
    }
}

TEST_F(PictureButton, StoredForm)
{
    KelPictureButton button;
    {
        // A button left at its defaults writes none of these keys. The returned table is the
        // caller's to delete, as are the other getProperties results below.
        const std::unique_ptr<KelTable> plain(&button.getProperties(false));
        for (const char* key : { "Bitmaps", "Up State", "Down State", "Focused State", "Focused Down State",
                                 "Disabled State", "Caption Is Visible", "Show Draw Part" })
            EXPECT_FALSE(plain->entryExists(KelAtom(key))) << key;
    }
    chooseFour(button);
    const std::unique_ptr<KelTable> stored(&button.getProperties(false));
    EXPECT_STREQ(atomIn(*stored, "Bitmaps").str(), "Four");
    EXPECT_EQ(static_cast<long>(stored->get(KelAtom("Disabled State"))), 3);

    KelPictureButton back;
    KelTable local;
    back.setProperties(*stored, local, false);
    EXPECT_STREQ(back.fButtonImages.getName().str(), "Four");
    EXPECT_EQ(back.fUpIndex, 0);
    EXPECT_EQ(back.fDownIndex, 1);
    EXPECT_EQ(back.fFocusedIndex, 2);
    EXPECT_EQ(back.fFocusedDownIndex, -1);
    EXPECT_EQ(back.fDisabledIndex, 3);
    EXPECT_TRUE(back.fShowDrawPart);
    EXPECT_FALSE(back.fShowText);

    // The older keys; a description without a list keeps the current one.
    KelTable older;
    older.set(KelAtom("Image List"), KelData(KelAtom("Small")));
    older.set(KelAtom("Caption is Visible"), KelData(true));
    back.setProperties(older, local, false);
    EXPECT_STREQ(back.fButtonImages.getName().str(), "Small");
    EXPECT_TRUE(back.fShowText);
    // This description has no "Up State", and the index goes from 0 back to -1. A missing index is
    // thus reset, while a missing list name leaves the list alone.
    EXPECT_EQ(back.fUpIndex, -1);
    KelTable none;
    back.setProperties(none, local, false);
    EXPECT_STREQ(back.fButtonImages.getName().str(), "Small");
}

TEST_F(PictureButton, SheetFormThroughTheChooser)
{
    KelPictureButton button;
    chooseFour(button);
    const std::unique_ptr<KelTable> sheet(&button.getProperties(true));
    // In the sheet form "Bitmaps" holds a chooser object instead of the list's name. The pointer
    // refers to the object inside the sheet, so it is usable only while the sheet lives.
    auto* chooser = dynamic_cast<KelChooseBitmapButton*>(static_cast<KelProbeObject*>(sheet->get(KelAtom("Bitmaps"))));
    // Stops the test here if the entry is not a chooser, before the pointer is used.
    ASSERT_NE(chooser, nullptr);
    // The chooser's field names do not match the button's states. fBitmap carries up, fAltBitmap
    // down, fDisableBitmap focused, fDisableAltBitmap focused-down and fDisabled the disabled
    // image, which gives 0, 1, 2, -1 and 3 here.
    EXPECT_EQ(static_cast<long>(chooser->fBitmap.fCurrent), 0);
    EXPECT_EQ(static_cast<long>(chooser->fAltBitmap.fCurrent), 1);
    EXPECT_EQ(static_cast<long>(chooser->fDisableBitmap.fCurrent), 2);
    EXPECT_EQ(static_cast<long>(chooser->fDisableAltBitmap.fCurrent), -1);
    EXPECT_EQ(static_cast<long>(chooser->fDisabled.fCurrent), 3);

    KelPictureButton back;
    KelTable local;
    // The last argument must match the form the table was written in, true for the sheet and false
    // for the stored one.
    back.setProperties(*sheet, local, true);
    EXPECT_STREQ(back.fButtonImages.getName().str(), "Four") << "the list survives the sheet";
    EXPECT_EQ(back.fDisabledIndex, 3);

    // Edits the chooser that the sheet holds, so the next setProperties with the same sheet sees
    // the new name.
    chooser->fChooser.fImageList.fImageListName = KelAtom("(None)");
    back.setProperties(*sheet, local, true);
    EXPECT_EQ(back.fButtonImages.getName(), KEL_NIL_ATOM) << "\"(None)\" clears the list";

    KelTable empty;
    // Without a chooser the indexes are reset: up goes from 0 and disabled from 3 to -1.
    back.setProperties(empty, local, true);
    EXPECT_EQ(back.fUpIndex, -1);
    EXPECT_EQ(back.fDisabledIndex, -1);
}

TEST_F(PictureButton, ACopiedChooserKeepsAllFiveImages)
{
    KelChooseBitmapButton chooser(KelAtom("Four"));
    chooser.fBitmap.fCurrent = 0;
    chooser.fAltBitmap.fCurrent = 1;
    chooser.fDisableBitmap.fCurrent = 2;
    // Set to 2 instead of the -1 used elsewhere for no image, so that a copy which left this field
    // out would show.
    chooser.fDisableAltBitmap.fCurrent = 2;
    chooser.fDisabled.fCurrent = 3;
    KelChooseBitmapButton copy(chooser);
    KelChooseBitmapButton assigned;
    assigned.setEqualTo(chooser);
    // The copy constructor and setEqualTo on a default chooser are held to the same result, so a
    // new field has to be carried by both.
    for (KelChooseBitmapButton* c : { &copy, &assigned }) {
        EXPECT_EQ(static_cast<long>(c->fBitmap.fCurrent), 0);
        EXPECT_EQ(static_cast<long>(c->fDisableAltBitmap.fCurrent), 2);
        EXPECT_EQ(static_cast<long>(c->fDisabled.fCurrent), 3) << "the disabled image";
        EXPECT_STREQ(c->chosenImageList().str(), "Four");
    }
}
