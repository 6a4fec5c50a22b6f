// A view's property tables: the flags read under their current and older
// names, written back in compact form or whole, and read again to the same
// view; a system control's frame properties neither read nor written; and
// the "View Style" entry as a style name, a style index or a table of the
// view's own style.
#include <style.hpp>
#include <view.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Feeds property tables to views and compares the flags and styles that result. Most tests go
// round in a circle: setProperties reads a table, getProperties writes one, and a second view
// reads that and must match the first. The fixture rebuilds the global style list for each test,
// so style indexes and counts are fixed. Flags gathers the five flags of a view so that they can
// be compared at once.
struct Flags {
    bool border, borderHeight, filled, margin, caption;
    bool operator==(const Flags&) const = default;
};

// The values are matched to the fields by position, so the order here must follow the struct.
Flags flagsOf(const KelView& v)
{
    return { v.borderIsShowing(), v.borderHeightIsShowing(), v.filledIsShowing(), v.marginIsShowing(),
             v.titleIsShowing() };
}

const char* const kFlagKeys[] = { "Border", "Border Height", "Background", "Background Height", "Margin",
                                  "Caption Is Visible", "Margin (Internal)", "Selection Is Visible",
                                  "Resize Horizontal", "Resize Vertical" };

// Keys come back in the order of kFlagKeys, not of the table, so expected lists must be written in
// that order.
std::vector<std::string> flagKeysIn(KelTable& table)
{
    std::vector<std::string> keys;
    for (const char* key : kFlagKeys) {
        if (table.entryExists(KelAtom(key)))
            keys.push_back(key);
    }
    return keys;
}

class ViewProperties : public ::testing::Test {
protected:
    // The list is deleted first in case something was left in it. Afterwards it holds two styles,
    // with "Named" at index 1.
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::addStyle(KelAtom("Named"), nullptr, false);
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

TEST_F(ViewProperties, FlagsAreReadWrittenBackAndReadAgainToTheSameView)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> entries;
        bool systemControl;
        Flags read;
        std::vector<std::string> compact;
    };
    // The first row shows the defaults: only the background is on. The compact form holds just the
    // flags that differ from them, so Background appears when it is false and Border when it is
    // true. Where an older and a newer name disagree, the winner depends on the flag: Show Border
    // beats Border, but Margin beats Show Margin. In the last row Margin and Border Height leave
    // no trace.
    const Case cases[] = {
        { "no flag keys", {}, false, { false, false, true, false, false }, {} },
        { "Show Border false with Border true: the older name wins",
          { { "Show Border", false }, { "Border", true } }, false, { false, false, true, false, false }, {} },
        { "Show Margin false with Margin true: the newer name wins",
          { { "Show Margin", false }, { "Margin", true } }, false, { false, false, true, true, false }, { "Margin" } },
        { "older names alone", { { "Show Border", true }, { "Show Title", true }, { "Show Filled", false } }, false,
          { true, false, false, false, true }, { "Border", "Background", "Caption Is Visible" } },
        { "a system control reads no frame keys",
          { { "Margin", true }, { "Border Height", false }, { "Border", true } }, true,
          { true, true, true, false, false }, { "Border" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable properties(8);
        for (const auto& [key, value] : c.entries)
            properties.set(KelAtom(key), KelData(value));
        KelTable local(4);
        KelView view;
        view.isSystemControl(c.systemControl);
        view.setProperties(properties, local, false);
        EXPECT_EQ(flagsOf(view), c.read);

        // getProperties returns a reference to a table made for the caller, so its address is kept
        // and deleted below.
        KelTable* written = &view.getProperties(false);
        EXPECT_EQ(flagKeysIn(*written), c.compact);
        EXPECT_TRUE(written->entryExists(KelAtom("KelInteractorType")));
        EXPECT_FALSE(written->entryExists(KelAtom("View Style"))) << "Same As Parent is left out";
        KelView again;
        again.isSystemControl(c.systemControl);
        again.setProperties(*written, local, false);
        EXPECT_EQ(flagsOf(again), c.read);
        KelTable* rewritten = &again.getProperties(false);
        EXPECT_EQ(flagKeysIn(*rewritten), c.compact);
        delete rewritten;
        delete written;

        KelTable* all = &view.getProperties(true);
        // Asked for everything, an ordinary view writes all ten keys of kFlagKeys, while a system
        // control leaves out five.
        const size_t expected = c.systemControl ? 5 : 10;
        EXPECT_EQ(flagKeysIn(*all).size(), expected) << "every flag the view has";
        delete all;
    }
}

TEST_F(ViewProperties, AViewStyleTableGivesTheViewItsOwnStyleAndIsWrittenBack)
{
    // The attribute table goes into the properties and is not deleted here.
    auto* attributes = new KelTable(4);
    attributes->set(KelAtom("Margin Width"), KelData(11L));
    KelTable properties(4);
    properties.set(KelAtom("View Style"), KelData(attributes));
    KelTable local(4);
    KelView view;
    view.setProperties(properties, local, false);
    EXPECT_EQ(view.getStyleName(), KelAtom());
    ASSERT_TRUE(view.getStyle()->isInstance());
    EXPECT_EQ(view.getStyle()->getMarginWidth(), 11);

    KelTable* written = &view.getProperties(false);
    ASSERT_EQ(written->getType(KelAtom("View Style")), kelTableType);
    KelView again;
    again.setProperties(*written, local, false);
    ASSERT_TRUE(again.getStyle()->isInstance());
    // The two views must not share the instance, or a change to one view's style would alter the
    // other.
    EXPECT_NE(again.getStyle(), view.getStyle()) << "an instance of its own";
    EXPECT_EQ(again.getStyle()->getMarginWidth(), 11);
    delete written;
}

TEST_F(ViewProperties, AStyleIndexNamesAListedStyleAndOneOutsideTheListReadsAsTheParents)
{
    struct Case {
        short index;
        const char* name;
    };
    // The list has the indexes 0 and 1, so 1 finds "Named", while -1, 2 and 300 fall outside and
    // read as the parent's style. Even then the view has a style to draw on, as the null check
    // shows.
    const Case cases[] = { { 1, "Named" }, { -1, "Same As Parent" }, { 2, "Same As Parent" }, { 300, "Same As Parent" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        KelTable properties(4);
        properties.set(KelAtom("View Style"), KelData(KelTableStyle(c.index)));
        KelTable local(4);
        KelView view;
        view.setProperties(properties, local, false);
        EXPECT_STREQ(view.getStyleName().str(), c.name);
        EXPECT_NE(view.getStyle(), nullptr);
    }
}

} // namespace

namespace {

TEST_F(ViewProperties, ACopyGetsAnInstanceOfItsOwnAndSharesANamedStyle)
{
    auto* attributes = new KelTable(4);
    attributes->set(KelAtom("Margin Width"), KelData(5L));
    KelTable properties(4);
    properties.set(KelAtom("View Style"), KelData(attributes));
    KelTable local(4);
    KelView own;
    own.setProperties(properties, local, false);
    KelView ownCopy(own);
    ASSERT_TRUE(ownCopy.getStyle()->isInstance());
    EXPECT_NE(ownCopy.getStyle(), own.getStyle());
    EXPECT_EQ(ownCopy.getStyle()->getMarginWidth(), 5);
    // Still the two styles from SetUp: neither reading the table nor copying the view added one.
    EXPECT_EQ(KelStyle::getStyleCount(), 2) << "no style entered in the list";

    KelTable named(4);
    named.set(KelAtom("View Style"), KelData(KelAtom("Named")));
    KelView shared;
    shared.setProperties(named, local, false);
    KelView sharedCopy(shared);
    // A named style is compared by pointer, since the copy must use the listed style itself and
    // not a duplicate.
    EXPECT_EQ(sharedCopy.getStyle(), KelStyle::getStyleByName(KelAtom("Named")));
    EXPECT_EQ(sharedCopy.getParentView(), nullptr);
}

} // namespace
