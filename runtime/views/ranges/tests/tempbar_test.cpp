// The temperature bar: the percentage of the value, none on an empty range,
// the width "100%" asks of a vertical bar, the stored form, what a new value
// repaints in its parent's window (nothing for the same value, else only
// the strip between the values), and its pictures at 0, 42 and 100 %,
// reversed and not.
#include <tempbar.hpp>
#include <style.hpp>

#include "tests/fixtures/golden.hpp"
#include "parentwindow.hpp"

#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

KelTable table(std::vector<std::pair<KelAtom, KelData>> entries)
{
    KelTable instance;
    for (auto& [key, value] : entries)
        instance.set(key, value);
    return instance;
}

class TempBar : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    void TearDown() override
    {
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    static void configure(KelTempBar& bar, std::vector<std::pair<KelAtom, KelData>> entries)
    {
        KelTable instance = table(entries);
        KelTable local;
        bar.setProperties(instance, local, false);
    }
};

} // namespace

TEST_F(TempBar, ShowsThePercentageOfItsRange)
{
    struct Case {
        unsigned short min, max, value;
        const char* text;
    } cases[] = {
        { 0, 200, 50, "25%" }, { 0, 100, 42, "42%" }, { 0, 100, 100, "100%" },
        { 0, 100, 0, "0%" },   { 10, 40, 20, "33%" }, { 0, 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KelTempBar bar;
        configure(bar, { { KelAtom("Show Percentage"), KelData(true) } });
        bar.fMinRange = c.min;
        bar.fMaxRange = c.max;
        bar.setPosition(c.value);
        EXPECT_EQ(bar.fCurValue, c.value);
        EXPECT_EQ(bar.shownValue(), c.value);
        EXPECT_STREQ(static_cast<const char*>(bar.percentText()), c.text);
    }
}

TEST_F(TempBar, StoredFormAndTheWidthOfThePercentage)
{
    KelTempBar bar;
    EXPECT_TRUE(static_cast<bool>(bar.fReverseScroll)) << "fills from the bottom by default";
    EXPECT_FALSE(bar.createScrollBar());
    configure(bar, { { KelAtom("Bar Width"), KelData(20L) } });
    EXPECT_EQ(bar.barThickness(), 20);
    EXPECT_TRUE(static_cast<bool>(bar.fReverseScroll));

    const long full = bar.getTextWidth(KelString("100%"), -1, false);
    ASSERT_GT(full, 4);
    KelTempBar narrow;
    KelTable instance = table({ { KelAtom("Bar Width"), KelData(4L) }, { KelAtom("Show Percentage"), KelData(true) } });
    KelTable local;
    narrow.setProperties(instance, local, true);
    EXPECT_EQ(narrow.barThickness(), full) << "as wide as 100%";
    EXPECT_EQ(static_cast<long>(instance.get(KelAtom("Bar Width"))), full);

    const std::unique_ptr<KelTable> storedOwned(&narrow.getProperties(false));

    KelTable& stored = *storedOwned;
    EXPECT_FALSE(stored.entryExists(KelAtom("Step Size")));
    EXPECT_FALSE(stored.entryExists(KelAtom("Page Size")));
    EXPECT_FALSE(stored.entryExists(KelAtom("Track Thumb")));
    EXPECT_TRUE(static_cast<bool>(stored.getOrDefault(KelAtom("Show Percentage"), KelData(false))));
}

TEST_F(TempBar, FillsFromEitherEnd)
{
    KelTempBar bar;
    bar.calcOrientation(kelVertical);
    bar.setBoundsValue(KelRect(0, 0, 20 + bar.getOutlineWidth(), 100 + bar.getOutlineHeight()));
    bar.fCurValue = 30;
    EXPECT_EQ(bar.filledRect(), KelRect(0, 70, 20, 100)) << "reversed: from the bottom";
    bar.fReverseScroll = false;
    EXPECT_EQ(bar.filledRect(), KelRect(0, 0, 20, 30)) << "from the top";
}

TEST_F(TempBar, ANewValueRepaintsOnlyItsStrip)
{
    RangeParentWindow parent;
    parent.open(200, 200);
    auto* bar = new KelTempBar;
    parent.insert(bar, KelRect(10, 10, 40, 110));
    UpdateWindow(parent.fWindow);
    std::vector<RECT> paints;
    RangeParentWindow::paints() = &paints;

    bar->setPosition(0);
    EXPECT_TRUE(paints.empty()) << "the same value repaints nothing";

    bar->setPosition(50);
    ASSERT_EQ(paints.size(), 1u);
    const KelRect painted(paints[0]);
    const KelRect drawable = bar->getDrawableBounds();
    const long middle = drawable.top + drawable.height() / 2;
    // Reversed: the strip runs from the middle down to the bottom.
    EXPECT_LE(painted.top, middle);
    EXPECT_GE(painted.top, middle - bar->getOutlineHeight());
    EXPECT_GE(painted.bottom, drawable.bottom);
    EXPECT_LE(painted.bottom, bar->getBounds().bottom + bar->getOutlineHeight());

    paints.clear();
    bar->setPosition(60);
    ASSERT_EQ(paints.size(), 1u);
    const KelRect strip(paints[0]);
    const long tenth = drawable.height() / 10;
    EXPECT_LE(strip.height(), tenth + 2 * bar->getOutlineHeight()) << "only the strip of 50 to 60";

    parent.close(bar);
}

TEST_F(TempBar, Pictures)
{
    struct Case {
        const char* golden;
        bool reversed;
        unsigned short value;
    } cases[] = {
        { "tempbar_0", true, 0 },           { "tempbar_42", true, 42 },
        { "tempbar_100", true, 100 },       { "tempbar_top_0", false, 0 },
        { "tempbar_top_42", false, 42 },    { "tempbar_top_100", false, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        KelTempBar bar;
        configure(bar, { { KelAtom("Show Percentage"), KelData(true) },
                         { KelAtom("Reverse Scroll"), KelData(c.reversed) },
                         { KelAtom("Bar Color"), KelData(static_cast<unsigned long>(RGB(0, 0, 160))) } });
        bar.setPosition(c.value);
        const KelRect bounds(0, 0, 40, 80);
        bar.setBoundsValue(bounds);
        KelDC memory(KelPoint(40, 80));
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, 40, 80 };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        bar.setHDC(dc);
        bar.drawView(bounds);
        bar.setHDC(nullptr);
        expectViewsGolden(memory.getBitmap(), c.golden);
    }
}
