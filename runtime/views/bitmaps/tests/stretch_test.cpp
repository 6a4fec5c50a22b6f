// The stretch decoration: its sizes stretchable or fixed, read from and
// written to its stored form, and a subclass sizing itself from content.
#include "tests/fixtures/headless.hpp"

#include <stretch.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StretchDecoration : public HeadlessTest { };

struct Sizes {
    long minWidth, desiredWidth, maxWidth, minHeight, desiredHeight, maxHeight;
};

Sizes sizesOf(KelStretchDecoration& view)
{
    return { view.minDrawableWidth(),  view.desiredDrawableWidth(),  view.maxDrawableWidth(),
             view.minDrawableHeight(), view.desiredDrawableHeight(), view.maxDrawableHeight() };
}

void expectSizes(KelStretchDecoration& view, const Sizes& expected)
{
    const Sizes got = sizesOf(view);
    EXPECT_EQ(got.minWidth, expected.minWidth);
    EXPECT_EQ(got.desiredWidth, expected.desiredWidth);
    EXPECT_EQ(got.maxWidth, expected.maxWidth);
    EXPECT_EQ(got.minHeight, expected.minHeight);
    EXPECT_EQ(got.desiredHeight, expected.desiredHeight);
    EXPECT_EQ(got.maxHeight, expected.maxHeight);
}

// Sized by a content of its own, as the bitmap view is.
class ContentSized : public KelStretchDecoration {
public:
    long fixedSize(bool horizontal) override { return horizontal ? 7 : 9; }
};

} // namespace

TEST_F(StretchDecoration, SizesFromTheStoredForm)
{
    struct Case {
        const char* name;
        bool stretchable;
        long minWidth, desiredWidth, maxHeight; // keys given; 0 = absent
        Sizes expected;
    };
    const Case cases[] = {
        { "default: fixed at the desired sizes", false, 0, 0, 0, { 50, 50, 50, 50, 50, 50 } },
        { "stretchable without keys", true, 0, 0, 0, { 10, 50, 800, 10, 50, 800 } },
        { "stretchable with keys", true, 3, 60, 900, { 3, 60, 800, 10, 50, 900 } },
        { "fixed with keys: the desired sizes only", false, 3, 60, 900, { 60, 60, 60, 50, 50, 50 } },
        // Nothing enforces minimum <= desired <= maximum.
        { "inverted limits kept", true, 70, 20, 5, { 70, 20, 800, 10, 50, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelStretchDecoration view;
        KelTable table;
        KelTable parent;
        table.set(KelAtom("Stretchable"), KelData(c.stretchable));
        if (c.minWidth)
            table.set(KelAtom("Min Width"), KelData(c.minWidth));
        if (c.desiredWidth)
            table.set(KelAtom("Desired Width"), KelData(c.desiredWidth));
        if (c.maxHeight)
            table.set(KelAtom("Max Height"), KelData(c.maxHeight));
        view.isResizing(false);
        view.setProperties(table, parent, false);
        expectSizes(view, c.expected);
        EXPECT_TRUE(view.isResizing()) << "asks for new bounds";
    }
}

TEST_F(StretchDecoration, StoredFormLeavesDefaultsOutAndReadsBack)
{
    KelStretchDecoration view;
    {
        const std::unique_ptr<KelTable> stored(&view.getProperties(false));
        for (const char* key :
             { "Stretchable", "Min Width", "Desired Width", "Max Width", "Min Height", "Desired Height", "Max Height" })
            EXPECT_FALSE(stored->entryExists(KelAtom(key))) << key;
    }
    view.stretchable = true;
    view.widthGeometry = KelGeometry(1, 2, 3);
    view.heightGeometry = KelGeometry(4, 6, 5);
    const std::unique_ptr<KelTable> stored(&view.getProperties(false));
    KelStretchDecoration back;
    KelTable parent;
    back.setProperties(*stored, parent, false);
    EXPECT_TRUE(back.stretchable);
    expectSizes(back, { 1, 3, 2, 4, 5, 6 });
}

TEST_F(StretchDecoration, CopiesAndContentSizes)
{
    KelStretchDecoration view;
    view.stretchable = true;
    view.widthGeometry = KelGeometry(1, 9, 4);
    view.heightGeometry = KelGeometry(2, 8, 3);
    KelStretchDecoration copy(view);
    expectSizes(copy, { 1, 4, 9, 2, 3, 8 });
    KelStretchDecoration assigned;
    assigned.setEqualTo(view);
    expectSizes(assigned, { 1, 4, 9, 2, 3, 8 });

    ContentSized content;
    expectSizes(content, { 7, 7, 7, 9, 9, 9 });
    EXPECT_EQ(content.widthGeometry.fDesired, 50) << "the stored geometry is untouched";
    content.stretchable = true;
    expectSizes(content, { 10, 50, 800, 10, 50, 800 });
}
