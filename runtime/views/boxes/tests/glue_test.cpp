// The spacer: its sizes under a vertical, a horizontal and no parent, in
// pixels and in characters, the order of its sizes kept by its setter and
// by a separator, its stored form and name, its place in a box, and the
// size the user stretched it to.
#include <glue.hpp>
#include <propbox.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <string.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The order here is min, current, max, as it is printed, but setGlueAttributes takes current, min,
// max; keep this in mind when writing a row or an expectation.
struct Triple {
    long min, current, max;
    bool operator==(const Triple&) const = default;
};

// Lets a failed comparison print the three sizes. It stands in the same namespace as Triple, which
// is how the test library finds it.
std::ostream& operator<<(std::ostream& out, const Triple& t)
{
    return out << t.min << "/" << t.current << "/" << t.max;
}

// Reads the glue's own fields, which are in its own unit and know no axis, unlike the drawable
// sizes that sizesOf asks for.
Triple triple(const KelGlueView& glue)
{
    return { glue.minSize, glue.currentSize, glue.maxSize };
}

using Glue = StyledTest;

// The same 1/2/3 is given each time. A vertical parent turns it into heights and leaves the widths
// 0, a horizontal one does the opposite, and without a parent it counts on both axes. In
// characters, heights are multiplied by the text height and widths by the average character width.
TEST_F(Glue, ItsSizesLieAlongItsParentsAxisInPixelsOrCharacters)
{
    KelStyle* style = KelStyle::getStyleByIndex(0);
    const long charWidth = style->averageCharWidth();
    const long textHeight = style->textHeight();
    // Were either measure 0, the rows in characters would expect nothing but zeros and could not
    // tell the axes apart.
    ASSERT_GT(charWidth, 0);
    ASSERT_GT(textHeight, 0);
    struct Case {
        const char* name;
        int parent; // 0 none, 1 vertical, 2 horizontal
        bool pixels;
        Sizes expected;
    };
    const Case cases[] = {
        { "no parent", 0, true, { 1, 2, 3, 1, 2, 3 } },
        { "vertical parent", 1, true, { 0, 0, 0, 1, 2, 3 } },
        { "horizontal parent", 2, true, { 1, 2, 3, 0, 0, 0 } },
        { "characters, vertical", 1, false, { 0, 0, 0, textHeight, 2 * textHeight, 3 * textHeight } },
        { "characters, horizontal", 2, false, { charWidth, 2 * charWidth, 3 * charWidth, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelProportionalBox> parent(new KelProportionalBox);
        parent->calcOrientation(c.parent == 1 ? kelVertical : kelHorizontal);
        KelRef<KelGlueView> glue(new KelGlueView);
        glue->setGlueAttributes(true, false, 2, 1, 3, c.pixels);
        if (c.parent)
            parent->insertChild(KelRef<KelView>(glue));
        EXPECT_EQ(sizesOf(*glue), c.expected);
        // Holds on the x axis even under a vertical parent, where the maximum width is 0; this is
        // what lets a box stretch the spacer across its whole width.
        EXPECT_TRUE(glue->canBeBiggerThanMax(kelXAxis));
        dismantleViewTree(parent);
    }
}

TEST_F(Glue, InCharactersOfTextHeight16TwoUnitsAsk32Pixels)
{
    // The text's shading adds to the font's height.
    KelStyle* style = KelStyle::getStyleByIndex(0);
    // Setting the height to 0 first leaves only what the shading adds, and updateStyle brings it
    // into textHeight(). That amount is then taken off 16: if 2 were measured, 14 would be set and
    // the total would come to 16.
    style->setTextHeight(0);
    style->updateStyle();
    style->setTextHeight(16 - style->textHeight());
    style->updateStyle();
    ASSERT_EQ(style->textHeight(), 16);
    KelGlueView glue;
    glue.setGlueAttributes(false, false, 2, 2, 2, false);
    EXPECT_EQ(glue.desiredDrawableHeight(), 32);
}

// The current size is the fixed point: a larger minimum is lowered to it and a smaller maximum
// raised to it. For a separator the current size is first raised to the line's thickness, and the
// maximum follows, but the minimum stays: 1/1/1 with a line of 2 becomes 1/2/2.
TEST_F(Glue, ItsSizesKeepTheirOrderAndASeparatorIsAtLeastALineThick)
{
    struct Case {
        bool separator;
        long current, min, max;
        Triple expected;
    };
    const Case cases[] = {
        { false, 10, 20, 5, { 10, 10, 10 } }, // current below min, max below both
        { false, 10, 5, 20, { 5, 10, 20 } },
        { false, 10, 5, 7, { 5, 10, 10 } },   // max raised to current
        { false, 0, 0, 0, { 0, 0, 0 } },
        { true, 0, 0, 0, { 0, 2, 2 } },       // a line of 2
        { true, 1, 1, 1, { 1, 2, 2 } },
        { true, 6, 3, 9, { 3, 6, 9 } },
    };
    KelStyle* style = KelStyle::getStyleByIndex(0);
    style->setLineThickness(2);
    style->setLineHeight(0);
    style->updateStyle();
    // The separator rows count on a line of exactly 2, so the test stops if the style yields
    // another size.
    ASSERT_EQ(style->lineSize(), 2);
    for (const Case& c : cases) {
        KelGlueView glue;
        glue.setGlueAttributes(true, c.separator, c.current, c.min, c.max, true);
        EXPECT_EQ(triple(glue), c.expected) << c.current << "/" << c.min << "/" << c.max;
        EXPECT_EQ(glue.showSeparator, c.separator);
    }
}

// Follows one spacer from its defaults, which store none of the listed keys, through stored values
// and a sheet to a copy.
TEST_F(Glue, TheStoredFormLeavesOutStretchableAndDefaultsAndTheNameSaysStretchable)
{
    KelRef<KelGlueView> glue(new KelGlueView);
    EXPECT_EQ(glue->getInteractorName(), KelAtom("Spacing"));
    EXPECT_TRUE(glue->isGlue());
    EXPECT_FALSE(glue->borderIsShowing());
    EXPECT_FALSE(glue->filledIsShowing());
    const std::unique_ptr<KelTable> plainOwned(&glue->getProperties(false));
    KelTable& plain = *plainOwned;
    for (const char* key :
         { "Stretchable", "Show Separator", "Size Is In Pixels", "Min Spacer Size", "Current Size", "Max Spacer Size" })
        EXPECT_FALSE(plain.entryExists(KelAtom(key))) << key;
    EXPECT_EQ(std::string(static_cast<const char*>(glue->getPrettyName())), "Spacing");

    KelTable descriptor, local;
    descriptor.set(KelAtom("Stretchable"), KelData(true));
    // The minimum of 8 is above the current size of 3 on purpose. setGlueAttributes would lower it
    // to 3, whereas setProperties takes the values as they come.
    descriptor.set(KelAtom("Min Spacer Size"), KelData(8L));
    descriptor.set(KelAtom("Current Size"), KelData(3L));
    descriptor.set(KelAtom("Max Spacer Size"), KelData(12L));
    descriptor.set(KelAtom("Size Is In Pixels"), KelData(false));
    glue->setProperties(descriptor, local, false);
    EXPECT_TRUE(glue->stretchable);
    EXPECT_EQ(triple(*glue), (Triple { 8, 3, 12 })) << "stored unchecked";
    EXPECT_EQ(std::string(static_cast<const char*>(glue->getPrettyName())), "Spacing (stretchable)");
    const std::unique_ptr<KelTable> storedOwned(&glue->getProperties(false));
    KelTable& stored = *storedOwned;
    EXPECT_FALSE(stored.entryExists(KelAtom("Stretchable"))) << "read, never written";
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Min Spacer Size"))), 8);
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Current Size"))), 3);
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("Max Spacer Size"))), 12);
    EXPECT_FALSE(static_cast<bool>(stored.get(KelAtom("Size Is In Pixels"))));
    const std::unique_ptr<KelTable> sheetOwned(&glue->getProperties(true));
    KelTable& sheet = *sheetOwned;
    EXPECT_FALSE(sheet.entryExists(KelAtom("Min Spacer Size"))) << "the sheet edits the sizes otherwise";

    // A sheet leaves the sizes as they are.
    KelTable other;
    other.set(KelAtom("Min Spacer Size"), KelData(1L));
    // The last argument marks the table as coming from a sheet, so its minimum of 1 is passed over
    // and the 8 read from storage remains.
    glue->setProperties(other, local, true);
    EXPECT_EQ(glue->minSize, 8);

    KelRef<KelGlueView> copy(static_cast<KelGlueView*>(glue->copy()));
    // The copy takes over 8/3/12 as it stands, with the minimum still above the current size.
    EXPECT_EQ(triple(*copy), triple(*glue));
    EXPECT_TRUE(copy->isGlue());
}

// First the box lays the spacer out, then a new size is given to it directly, as a user's
// stretching would, and computeDesired takes that size over into the glue's fields.
TEST_F(Glue, InABoxItIsStretchedAcrossAndTakesTheSizeTheUserGaveIt)
{
    KelRef<KelProportionalBox> box(new KelProportionalBox);
    noFrame(*box);
    box->calcOrientation(kelVertical);
    auto* glue = new KelGlueView;
    glue->setGlueAttributes(true, false, 10, 5, 20, true);
    box->insertChild(glue);
    box->insertChild(new SizedView(KelGeometry(10, 10, 10), KelGeometry(30, 30, 30)));
    EXPECT_FALSE(glue->isVertical()) << "opposite to its parent";
    box->isResizing(true);
    // The height of 40 is just the spacer's 10 and the child's 30, so neither has to grow or
    // shrink.
    box->setBounds(KelRect(0, 0, 50, 40), true, true, true);
    EXPECT_EQ(glue->getBounds(), KelRect(0, 0, 50, 10)) << "whole width though its maximum width is 0";
    // The child is 10 wide in a box of 50, which leaves 20 on either side.
    EXPECT_EQ(box->childView(1)->getBounds(), KelRect(20, 10, 30, 40)) << "a plain child is centred";

    glue->setBounds(KelRect(0, 0, 50, 17), true, true, true);
    // It reads the bounds, so it has to come after setBounds. The height of 17 becomes both
    // current size and minimum, while the maximum of 20 is still large enough and stays.
    glue->computeDesired();
    EXPECT_EQ(triple(*glue), (Triple { 17, 17, 20 }));
    glue->setBounds(KelRect(0, 0, 50, 25), true, true, true);
    glue->computeDesired();
    EXPECT_EQ(triple(*glue), (Triple { 25, 25, 25 })) << "the maximum grows";
    dismantleViewTree(box);
}

} // namespace
