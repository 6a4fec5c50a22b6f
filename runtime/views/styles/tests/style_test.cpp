// Styles read from a style table: the older key winning over the current
// one, light grey following the button face, the system style following the
// platform's colours, the caches sharing one brush per colour; and the style
// list staying whole as styles are copied, renamed and removed, with parent
// chains that loop.
#include <style.hpp>
#include <stylestorage.hpp>
#include <view.hpp>

#include <table.hpp>
#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Goes through KelColor's unsigned long conversion, whose result the tests compare directly with
// RGB() and GetSysColor() values.
COLORREF ref(const KelColor& c)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(c));
}

// This changes only the platform's colour. A test must then call updateStyle() or
// KelStyle::updateSystemStyle() before it checks what the styles made of it.
void setButtonFace(COLORREF colour)
{
    const int index = COLOR_BTNFACE;
    const DWORD value = colour;
    twSetSysColors(1, &index, &value);
}

// A fresh style list for each test; its styles go with it.
class StyleList : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        // The library's load has already made a list holding the system style, so that one is
        // dropped before a new one is built. Each test then starts with "System" alone, at index
        // 0.
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
    }
    void TearDown() override
    {
        KelStyle::deleteStyleList();
        // Still null in a test that never called styles(), where delete does nothing.
        delete fStyles;
        twResetWindows();
    }

    // A "Style Table" entry: name to attribute table.
    KelTable& styles()
    {
        if (!fStyles)
            fStyles = new KelTable(4);
        return *fStyles;
    }
    // Asking again for a name gives back the same table, so a test can add to an entry in several
    // steps. The order in which names are first asked for is the order the styles take in the
    // list, after "System".
    KelTable& style(const char* name)
    {
        return *styles().getOrCreate(KelAtom(name));
    }
    std::vector<std::string> listNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < KelStyle::getStyleCount(); ++i) {
            KelStyle* s = KelStyle::getStyleByIndex(i);
            // Checked on every walk of the list, so a test that removes a style also proves that
            // the styles behind it were renumbered.
            EXPECT_EQ(s->getIndex(), i);
            names.push_back(s->getName().str());
        }
        return names;
    }

    KelTable* fStyles { nullptr };
};

TEST_F(StyleList, TheOlderFillKeyWinsAndTheResolvedTableReportsOnlyTheCurrentKey)
{
    KelTable& red = style("Red");
    red.set(KelAtom("Filled Color"), KelData(KelColor(255, 0, 0)));
    red.set(KelAtom("Background Color"), KelData(KelColor(0, 0, 255)));
    KelStyle::addStyleList(&styles(), true);

    KelStyle* s = KelStyle::getStyleByName(KelAtom("Red"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ref(s->getFilledColor()), RGB(255, 0, 0));
    // getAttributes() returns a reference to a table the caller has to delete, both for the
    // resolved table (true) and for the style's own entries (false).
    KelTable* resolved = &s->getAttributes(true);
    EXPECT_FALSE(resolved->entryExists(KelAtom("Filled Color")));
    ASSERT_TRUE(resolved->entryExists(KelAtom("Background Color")));
    // The value under the current key is now the red that was set under the older one. The blue
    // set under this key has lost.
    EXPECT_EQ(ref(KelColor(static_cast<unsigned long>(resolved->get(KelAtom("Background Color"))))), RGB(255, 0, 0));
    delete resolved;
    KelTable* local = &s->getAttributes(false);
    EXPECT_EQ(local->getLength(), 2) << "the local table as it is";
    delete local;
}

TEST_F(StyleList, LightGreyFollowsTheButtonFaceUnlessTheFaceIsWhite)
{
    struct Case {
        COLORREF buttonFace;
        COLORREF filled;
        bool whiteHighlight;
    };
    // The style asks for 192,192,192 throughout. A face of 200,180,160 replaces it, and the
    // highlight is then not white. A white face is not followed, so the fill stays 192,192,192 and
    // keeps the white highlight that goes with that grey.
    const Case cases[] = {
        { RGB(200, 180, 160), RGB(200, 180, 160), false },
        { RGB(192, 192, 192), RGB(192, 192, 192), true },
        { RGB(255, 255, 255), RGB(192, 192, 192), true },
    };
    KelTable& grey = style("Grey");
    grey.set(KelAtom("Background Color"), KelData(KelColor(192, 192, 192)));
    grey.set(KelAtom("Compute Shading"), KelData(true));
    KelStyle::addStyleList(&styles(), false);
    KelStyle* s = KelStyle::getStyleByName(KelAtom("Grey"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonFace);
        setButtonFace(c.buttonFace);
        // One style runs through all the cases, so each update has to start again from the
        // attribute. Working from the 200,180,160 left by the first case would never bring back
        // the 192,192,192 the second expects.
        s->updateStyle();
        EXPECT_EQ(ref(s->getFilledColor()), c.filled);
        EXPECT_EQ(ref(s->getFilledHighlightColor()) == RGB(255, 255, 255), c.whiteHighlight);
        EXPECT_EQ(ref(s->getButtonFaceColor()), c.buttonFace);
    }
}

TEST_F(StyleList, AStyleUnderSystemFollowsAChangeOfThePlatformsColours)
{
    style("Child").set(KelAtom("Parent"), KelData(KelAtom("System")));
    KelStyle::addStyleList(&styles(), true);
    KelStyle* child = KelStyle::getStyleByName(KelAtom("Child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentIndex(), 0);
    EXPECT_EQ(ref(child->getFilledColor()), GetSysColor(COLOR_BTNFACE));
    // The child sets no margin of its own; 7 is the system style's.
    EXPECT_EQ(child->getMarginWidth(), 7);

    setButtonFace(RGB(10, 120, 30));
    // Only the system style is updated here. The child's new fill shows that the update reaches
    // the styles below it as well.
    KelStyle::updateSystemStyle();
    EXPECT_EQ(ref(child->getFilledColor()), RGB(10, 120, 30));
    EXPECT_EQ(child->attributeInheritedFrom(KelAtom("Background Color")), KelStyle::getStyleByIndex(0));
}

TEST_F(StyleList, StylesOfOneColourHoldOneBrushAndTheirOwnLinePens)
{
    for (const char* name : { "A", "B" })
        style(name).set(KelAtom("Background Color"), KelData(KelColor(1, 2, 3)));
    // The same three components in reverse order, so a cache that matched on their sum or ignored
    // their order would wrongly hand C the brush of A and B.
    style("C").set(KelAtom("Background Color"), KelData(KelColor(3, 2, 1)));
    KelStyle::addStyleList(&styles(), true);
    const KelStyleStorage& a = KelStyle::getStyleByName(KelAtom("A"))->getStorage();
    const KelStyleStorage& b = KelStyle::getStyleByName(KelAtom("B"))->getStorage();
    const KelStyleStorage& c = KelStyle::getStyleByName(KelAtom("C"))->getStorage();
    // Without this, two null brushes would pass the equality check that follows.
    EXPECT_NE(a.fFilledBrush, nullptr);
    EXPECT_EQ(a.fFilledBrush, b.fFilledBrush);
    EXPECT_NE(a.fFilledBrush, c.fFilledBrush);
    EXPECT_EQ(a.fLineShadowPen, b.fLineShadowPen);
    // Shared and own objects sit side by side in one record, which is why purgeChangedObjects()
    // goes by the created flags and not by whether a handle is set.
    EXPECT_NE(a.fLinePen, b.fLinePen) << "the line pen is each style's own";
}

TEST_F(StyleList, AddingANamedStyleTwiceKeepsOneEntryWithTheSecondTable)
{
    style("Twice").set(KelAtom("Margin Width"), KelData(3L));
    KelStyle* first = KelStyle::addStyle(KelAtom("Twice"), &style("Twice"), false);
    KelTable* second = new KelTable(4);
    second->set(KelAtom("Margin Width"), KelData(9L));
    // The second call returns the style already in the list and gives it the new table. With true
    // as the last argument the margin of 9 can be read without a call to updateStyle().
    EXPECT_EQ(KelStyle::addStyle(KelAtom("Twice"), second, true), first);
    EXPECT_EQ(listNames(), (std::vector<std::string> { "System", "Twice" }));
    EXPECT_EQ(first->getMarginWidth(), 9);
}

// A copy is named after the list's size; a number still held by a live
// style after a removal is passed over instead of replacing that entry.
TEST_F(StyleList, ACopyOrARenameNeverTakesALiveStylesName)
{
    KelStyle* a = KelStyle::addStyle(KelAtom("A"), nullptr, false);
    KelStyle* b = KelStyle::addStyle(KelAtom("B"), nullptr, false);
    // The list holds System, A and B at this point, so its size of 3 gives "style3".
    auto* copy3 = new KelStyle(*b);
    EXPECT_STREQ(copy3->getName().str(), "style3");
    delete a;
    // With A gone the size is 3 again, but "style3" belongs to a live style, so the copy moves on
    // to "style4".
    auto* copy4 = new KelStyle(*b);
    EXPECT_STREQ(copy4->getName().str(), "style4");
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("style3")), copy3);
    EXPECT_EQ(listNames(), (std::vector<std::string> { "System", "B", "style3", "style4" }));

    copy4->setName(KelAtom("B"));
    EXPECT_STREQ(copy4->getName().str(), "style4") << "the name is taken";
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("B")), b);
    // A free name is taken up by the list too: lookup finds the style under "Fresh" and no longer
    // under "style4".
    copy4->setName(KelAtom("Fresh"));
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("Fresh")), copy4);
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("style4")), nullptr);
}

// The styles start as Gone 1, Child 2, Base 3, Other 4, and Child names a parent that comes after
// it in the table. Removing Gone moves Base to 2 and Other to 3. A parent index left at 3 would
// now lead to Other and a margin of 8 instead of 4.
TEST_F(StyleList, RemovingAStyleLeavesTheOthersParentsResolvingToTheRightStyle)
{
    style("Gone");
    style("Child").set(KelAtom("Parent"), KelData(KelAtom("Base")));
    style("Base").set(KelAtom("Margin Width"), KelData(4L));
    style("Other").set(KelAtom("Margin Width"), KelData(8L));
    KelStyle::addStyleList(&styles(), true);
    KelStyle* child = KelStyle::getStyleByName(KelAtom("Child"));
    delete KelStyle::getStyleByName(KelAtom("Gone"));

    EXPECT_EQ(listNames(), (std::vector<std::string> { "System", "Child", "Base", "Other" }));
    EXPECT_EQ(child->getParentIndex(), 2);
    EXPECT_EQ(static_cast<long>(child->get(KelAtom("Margin Width"))), 4);
}

// Loop A and Loop B name each other, and Self is the shortest loop there is. A lookup that finds
// nothing has to stop and return a void value, with the style itself reported as the source. The
// update still succeeds and leaves the margin at 0.
TEST_F(StyleList, AParentChainThatLoopsEndsAtTheFirstRepeatedStyle)
{
    style("Loop A").set(KelAtom("Parent"), KelData(KelAtom("Loop B")));
    style("Loop B").set(KelAtom("Parent"), KelData(KelAtom("Loop A")));
    style("Self").set(KelAtom("Parent"), KelData(KelAtom("Self")));
    KelStyle::addStyleList(&styles(), true);
    for (const char* name : { "Loop A", "Self" }) {
        SCOPED_TRACE(name);
        KelStyle* s = KelStyle::getStyleByName(KelAtom(name));
        EXPECT_EQ(s->get(KelAtom("Margin Width")).getType(), kelVoidType);
        EXPECT_EQ(s->attributeInheritedFrom(KelAtom("Margin Width")), s);
        EXPECT_TRUE(s->updateStyle());
        EXPECT_EQ(s->getMarginWidth(), 0);
    }
}

TEST_F(StyleList, ANamedStyleChangesAtItsNextUpdateAnInstanceAtOnce)
{
    KelStyle* named = KelStyle::addStyle(KelAtom("Named"), nullptr, false);
    named->updateStyle();
    named->setLineColor(KelColor(0, 128, 0));
    // The setter has stored the colour, but the resolved value stays black until updateStyle()
    // runs.
    EXPECT_EQ(ref(named->getLineColor()), RGB(0, 0, 0));
    named->updateStyle();
    EXPECT_EQ(ref(named->getLineColor()), RGB(0, 128, 0));

    auto* instance = new KelStyleInstance(nullptr);
    EXPECT_TRUE(instance->isInstance());
    // An instance has no place in the list, hence the index of -1, and the test has to delete it
    // itself. It can still have a listed style as its parent, here "Named" at index 1.
    EXPECT_EQ(instance->getIndex(), -1);
    instance->setAttribute(KelAtom("Line Color"), KelData(KelColor(0, 0, 128)));
    EXPECT_EQ(ref(instance->getLineColor()), RGB(0, 0, 128));
    instance->setParentName(KelAtom("Named"));
    EXPECT_EQ(instance->getParentIndex(), 1);
    EXPECT_EQ(KelAtom(instance->getLocalTable()->get(KelAtom("KEL Parent Style"))), KelAtom("Named"));
    EXPECT_EQ(KelStyle::getStyleCount(), 2) << "an instance stays out of the list";
    delete instance;
}

// What the library's load left, read as the test program starts: after the
// libraries' static initialisers, before main and before any test changes it.
struct LoadedStyles {
    long count { 0 };
    std::string first;
    long textHeight { 0 };
    long charWidth { 0 };
    long margin { 0 };
    COLORREF fill { 0 };
    bool viewCursor { false };
    bool dragCursor { false };
    long viewMargin { 0 };
};

// Everything is copied out as plain values, because the StyleList tests delete the list that these
// were read from long before gLoaded is checked.
const LoadedStyles gLoaded = [] {
    LoadedStyles seen;
    seen.count = KelStyle::getStyleCount();
    // If the load left no system style, the fields keep their zeros and the checks below fail,
    // instead of the program crashing before main.
    if (KelStyle* system = KelStyle::getStyleByIndex(0)) {
        seen.first = system->getName().str();
        seen.textHeight = system->textHeight();
        seen.charWidth = system->averageCharWidth();
        seen.margin = system->getMarginWidth();
        seen.fill = ref(system->getFilledColor());
        seen.viewCursor = !system->getViewCursor().isNull();
        seen.dragCursor = !system->getDragHintCursor().isNull();
    }
    KelView* view = new KelView;
    // The view is held by a reference while it is measured and let go through decrementRefCount(),
    // not deleted directly.
    view->incrementRefCount();
    view->marginIsShowing(true);
    seen.viewMargin = view->getMarginWidth();
    view->decrementRefCount();
    return seen;
}();

TEST(StyleStart, TheLibrarysLoadGivesTheSystemStyleTheSystemsFontMarginsAndColours)
{
    EXPECT_EQ(gLoaded.count, 1);
    EXPECT_EQ(gLoaded.first, "System");
    EXPECT_GT(gLoaded.textHeight, 0);
    EXPECT_GT(gLoaded.charWidth, 0);
    EXPECT_EQ(gLoaded.margin, 7);
    // The fill was read at load but the face is read now, so a test that changes the button face
    // must leave it as it was at load.
    EXPECT_EQ(gLoaded.fill, GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(gLoaded.viewCursor);
    EXPECT_FALSE(gLoaded.dragCursor) << "the program's own cursors come with the application's start";
    EXPECT_EQ(gLoaded.viewMargin, 7) << "a view made before any application object is measured by it";
}

TEST(StyleShading, BlackGivesAFullHighlightAndLightGreyAWhiteOne)
{
    KelColor highlight;
    KelColor shadow;
    KelStyle::computeShading(KelColor(0, 0, 0), highlight, shadow);
    EXPECT_EQ(ref(highlight), RGB(255, 255, 255));
    EXPECT_EQ(ref(shadow), RGB(0, 0, 0));
    KelStyle::computeShading(KelColor(192, 192, 192), highlight, shadow);
    EXPECT_EQ(ref(highlight), RGB(255, 255, 255));
    EXPECT_LT(shadow.lum(), KelColor(192, 192, 192).lum());
}

// lineSize() counts the shading height twice: 1 + 2 * 2 = 5. Without the absolute value, a height
// of -2 would give 1 - 4 = -3.
TEST(StyleStorage, SizesCountTheShadingHeightsEitherWay)
{
    KelStyleStorage record;
    record.fLineThickness = 1;
    record.fLineHeight = -2;
    record.fFilledHeight = -3;
    EXPECT_EQ(record.lineSize(), 5);
    EXPECT_EQ(record.filledSize(), 3);
}

// A context or a view with no style draws with a fresh record as it stands:
// made over memory that held something else, it must read all zeros.
TEST(StyleStorage, AFreshRecordIsAllZerosWhateverTheMemoryHeld)
{
    alignas(KelStyleStorage) unsigned char memory[sizeof(KelStyleStorage)];
    // The fill is not zero, so a field the constructor missed would show up as something other
    // than 0 or null.
    std::memset(memory, 0x5a, sizeof memory);
    auto* record = new (memory) KelStyleStorage;
    const KelStyleStorage& r = *record;
    for (long size : { r.fLineThickness, r.fLineHeight, r.fFilledHeight, r.fTextHeight, r.fBorderThickness, r.fLineType })
        EXPECT_EQ(size, 0);
    EXPECT_FALSE(r.fComputeShading || r.fDisplayFilled || r.fFilledIsPattern);
    EXPECT_EQ(r.fCtrlFilledBrush, nullptr);
    for (COLORREF colour : { r.fTextColorRef, r.fTextHilightColorRef, r.fTextShadowColorRef })
        EXPECT_EQ(colour, 0u);
    // The record lies in a local array, so its destructor is called by hand and delete must not be
    // used. The destructor purges by the created flags, which therefore have to start false as
    // well.
    record->~KelStyleStorage();
}

TEST(StyleStorage, APurgeDeletesOnlyWhatTheHolderMade)
{
    HBRUSH shared = CreateSolidBrush(RGB(1, 1, 1));
    HBRUSH own = CreateSolidBrush(RGB(2, 2, 2));
    {
        KelStyleStorage record;
        // The flag for this brush stays false, so the purge at the end of the block passes it
        // over. Only fFilledBrush is marked as made by the holder.
        record.fFilledHilightBrush = shared;
        record.fFilledBrush = own;
        record.fFilledBrushCreated = true;
    }
    LOGBRUSH out {};
    // GetObject() returns 0 for a handle that no longer names an object, which is how these tests
    // tell a deleted brush from a live one.
    EXPECT_NE(GetObject(shared, sizeof out, &out), 0) << "not the holder's";
    EXPECT_EQ(GetObject(own, sizeof out, &out), 0) << "deleted with the record";
    DeleteObject(shared);
}

TEST(StyleStorage, AHandleAssignedOverAnotherDeletesTheOtherFirst)
{
    HBRUSH first = CreateSolidBrush(RGB(1, 1, 1));
    HBRUSH second = CreateSolidBrush(RGB(2, 2, 2));
    LOGBRUSH out {};
    {
        KelHandle holder(first);
        KelHandle source(second);
        holder = source;
        EXPECT_EQ(GetObject(first, sizeof out, &out), 0);
        EXPECT_EQ(holder.get(), second);
        // Assignment copies the handle and leaves the source holding it too. The source has to
        // give it up here, or both destructors would delete the second brush.
        source.release();
    }
    EXPECT_EQ(GetObject(second, sizeof out, &out), 0) << "the holder deleted it";
}

} // namespace
