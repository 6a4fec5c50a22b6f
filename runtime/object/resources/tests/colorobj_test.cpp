// Colour objects take their components as bytes and announce a change once;
// table objects copy their value but not their table, and their base hooks
// leave every edit to the view.
#include "tests/objecttesting.hpp"

#include <colorobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::Listener;

TEST(ColorObject, ComponentsAreBytesAndChangesAreAnnouncedOnce)
{
    KelColorObject black;
    // A default-made object has to read as black, since the steps below use it as the known
    // starting colour.
    EXPECT_EQ(black.getRGB(), static_cast<unsigned long>(KelColor(0, 0, 0)));

    // 255 and 128 lie past the signed byte range, so components kept as signed chars would come
    // back from the int casts as -1 and -128.
    const KelColor orange(255, 128, 7);
    KelColorObject color(orange);
    EXPECT_EQ(static_cast<int>(color.red), 255);
    EXPECT_EQ(static_cast<int>(color.green), 128);
    EXPECT_EQ(static_cast<int>(color.blue), 7);
    EXPECT_EQ(color.getRGB(), static_cast<unsigned long>(orange));

    std::vector<std::string> log;
    Listener listener("changed", log);
    listener.listenTo(black);
    // With false as the second argument the colour still changes but nothing is logged; getRGB
    // proves that the silence is not a skipped edit.
    black.setColor(orange, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(black.getRGB(), static_cast<unsigned long>(orange));
    black.setColor(KelColor(1, 2, 3), true);
    EXPECT_EQ(log.size(), 1u);
    log.clear();
    black = orange;
    EXPECT_EQ(log.size(), 1u) << "three components, one announcement";
    log.clear();
    black = color;
    EXPECT_EQ(log.size(), 1u);
    listener.forget();

}

TEST(TableObject, CopiesStartWithoutATableAndTheBaseHooksDecline)
{
    KelTable table;
    KelTableObject object;
    object.setTable(&table);
    EXPECT_EQ(object.getTable(), &table);

    KelTableObject copy(object);
    EXPECT_EQ(copy.getTable(), nullptr);
    KelTableObject assigned;
    KelTable other;
    assigned.setTable(&other);
    // Source and target hold different tables, so a copied pointer would show up as &table instead
    // of &other.
    assigned = object;
    EXPECT_EQ(assigned.getTable(), &other) << "assignment keeps the target's table";

    std::vector<std::string> log;
    Listener listener("changed", log);
    listener.listenTo(copy);
    // The copy has no table yet, so this is a real change and gives the one log entry.
    copy.setTable(&table);
    EXPECT_EQ(log.size(), 1u);
    listener.forget();

    KelData value;
    KelTypedSeq sequence(kelIntType, 1, true);
    // The copy holds a table by now, so the refusals below do not come from a missing one. Both
    // overloads are asked, the plain one and the one that takes a sequence.
    EXPECT_FALSE(copy.propertyChanged(KelAtom("Name"), value));
    EXPECT_FALSE(copy.propertyChanged(sequence, value, KelAtom("Name"), value));
    EXPECT_FALSE(copy.getBitmapPropertyObject());
    EXPECT_FALSE(copy.getFontPropertyObject());
    EXPECT_FALSE(copy.getIconPropertyObject());
    EXPECT_FALSE(copy.getCursorPropertyObject());
    EXPECT_FALSE(copy.getResourceSeqPropertyObject());
}
