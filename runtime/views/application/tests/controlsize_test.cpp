// The controls a first program lays out measure themselves with the style
// the library starts with, before any application object: an edit and a
// push button in characters and lines of its font, a check box from its
// title, and each follows the size keys of its description.
#include <button.hpp>
#include <checkbox.hpp>
#include <strtype.hpp>
#include <style.hpp>

#include <kelsystem.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<const char*, KelData>>;

struct Measured {
    long width { 0 };
    long height { 0 };
};

// The view read from a description with `entries`, asked for its bounds.
template <class View>
Measured measure(const Entries& entries)
{
    KelTable instance;
    for (const auto& [key, value] : entries)
        instance.set(KelAtom(key), value);
    KelTable local;
    auto* view = new View;
    view->incrementRefCount();
    view->setProperties(instance, local, false);
    view->requestNewBounds(view, false);
    const Measured m { view->desiredDrawableWidth(), view->desiredDrawableHeight() };
    view->decrementRefCount();
    return m;
}

} // namespace

// What the library's start gives, measured as the test program starts: after
// the libraries' static initialisers, before main and before any test
// changes the style list.
struct Seen {
    const char* name;
    Measured measured;
    Measured expected;
};

const std::vector<Seen> gSeen = [] {
    std::vector<Seen> seen;
    KelStyle* system = KelStyle::getStyleByIndex(0);
    if (!system)
        return seen;
    const long a = system->averageCharWidth();
    const long h = system->textHeight();
    // An edit adds a little height under its text: the platform's edge.
    const long edge = kelIsWin95Interface() ? 2 : -1;
    const long shortTitle = system->textWidth("OK", -1, true);
    const long longTitle = system->textWidth("Remember my choice", -1, true);
    struct Case {
        const char* name;
        std::function<Measured(const Entries&)> measure;
        Entries entries;
        Measured expected;
    };
    const Case cases[] = {
        { "edit, 10 characters", measure<KelStringType>, { { "Desired Chars", KelData(10L) } }, { 10 * a + 2, h + edge } },
        { "edit, 30 characters", measure<KelStringType>, { { "Desired Chars", KelData(30L) } }, { 30 * a + 2, h + edge } },
        { "many-line edit, 3 lines", measure<KelStringType>,
          { { "Multi-Line", KelData(true) }, { "Desired Chars", KelData(12L) }, { "Desired Lines", KelData(3L) } },
          { 12 * a + 2, 3 * h + edge } },
        { "button, 6 characters, a line", measure<KelButtonView>,
          { { "Desired Chars", KelData(6L) }, { "Desired Lines", KelData(1L) } }, { 6 * a, h } },
        { "button, 20 characters, 2 lines", measure<KelButtonView>,
          { { "Desired Chars", KelData(20L) }, { "Desired Lines", KelData(2L) }, { "Max Lines", KelData(2L) } },
          { 20 * a, 2 * h } },
        { "check box, short title", measure<KelCheckboxView>, { { "Title", KelData(KelString("OK")) } },
          { shortTitle + 20, h + 5 } },
        { "check box, long title", measure<KelCheckboxView>,
          { { "Title", KelData(KelString("Remember my choice")) } }, { longTitle + 20, h + 5 } },
    };
    for (const Case& c : cases)
        seen.push_back({ c.name, c.measure(c.entries), c.expected });
    return seen;
}();

TEST(ControlSizes, EditButtonAndCheckBoxFollowTheirFontTextAndSizeKeysFromTheLibrarysStart)
{
    ASSERT_FALSE(gSeen.empty()) << "no style when the program started";
    for (const Seen& s : gSeen) {
        SCOPED_TRACE(s.name);
        EXPECT_GT(s.expected.width, 20) << "measured with a font";
        EXPECT_EQ(s.measured.width, s.expected.width);
        EXPECT_EQ(s.measured.height, s.expected.height);
    }
}
