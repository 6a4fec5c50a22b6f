// The status bar's model: a change names its pane before its value, removal
// takes the first indicator of an identifier only, and a copy starts empty.
// The cursor scope calls the views library's hooks from the slots they are
// named for.
#include "tests/hookslots.hpp"
#include "tests/objecttesting.hpp"

#include <setcursr.hpp>
#include <status.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::Listener;

TEST(StatusObject, AChangeNamesItsPaneBeforeItsValue)
{
    KelStatusObject status;
    std::vector<std::string> log;
    Listener text("text", log);
    Listener width("width", log);
    std::vector<int> paneSeen;
    // Reads the identifier at the moment the member changes. If a setter wrote its value first,
    // the width listener would record 3, left by setText(), instead of 5.
    text.fAction = [&] { paneSeen.push_back(status.fCurrentID); };
    width.fAction = [&] { paneSeen.push_back(status.fCurrentID); };
    text.listenTo(status.fCurrentText);
    width.listenTo(status.fCurrentWidth);

    status.setText(3, KelString("x"));
    status.setWidth(5, 80);
    // Nothing listens to the style, so the log stays at two entries, but fCurrentID still moves on
    // to 6.
    status.setStyle(6, 1);
    EXPECT_EQ(log, (std::vector<std::string> { "text", "width" }));
    EXPECT_EQ(paneSeen, (std::vector<int> { 3, 5 }));
    EXPECT_EQ(std::string(status.fCurrentText), "x");
    EXPECT_EQ(int(status.fCurrentStyle), 1);
    EXPECT_EQ(int(status.fCurrentID), 6);
    status.setEnabled(6, true);
    EXPECT_FALSE(bool(status.fCurrentEnabled));
    // Both listeners let go while everything their actions refer to exists; paneSeen, declared
    // after them, is destroyed before they are.
    text.forget();
    width.forget();
}

TEST(StatusObject, RemoveTakesTheFirstIndicatorOfAnIdentifierOnly)
{
    KelStatusObject status;
    status.add(7, KelString("first"), 0, 10, true, false);
    status.add(8, KelString("other"), 0, 10, true, false);
    // Shares identifier 7 with the first entry but differs in every other field, so the checks
    // below can tell which of the two was removed.
    status.addStatusIndicator(new KelStatusIndicator(7, KelString("second"), 2, 20, false, true));

    status.remove(7);
    ASSERT_EQ(status.fStatusIndicatorList.length(), 2);
    EXPECT_EQ(std::string(status.fStatusIndicatorList[0]->fText), "other");
    // Fetched after the removal, which moved this entry from index 2 to index 1.
    KelStatusIndicator* second = status.fStatusIndicatorList[1];
    EXPECT_EQ(std::string(second->fText), "second");
    EXPECT_EQ(int(second->fStyle), 2);
    EXPECT_EQ(int(second->fWidth), 20);
    EXPECT_FALSE(bool(second->fEnabled));
    EXPECT_TRUE(second->fUseDefaultText);

    status.remove(9);
    EXPECT_EQ(status.fStatusIndicatorList.length(), 2) << "an identifier not listed removes nothing";

    KelStatusObject copy(status);
    EXPECT_EQ(copy.fStatusIndicatorList.length(), 0) << "a copy starts without indicators";
    KelStatusIndicator indicator;
    indicator = *second;
    EXPECT_EQ(int(indicator.fID), 7);
    EXPECT_TRUE(indicator.fUseDefaultText);
}

namespace {

std::vector<std::string> gHooks;

void byName(KelSetCursor*, const KelAtom& name)
{
    gHooks.push_back(std::string("name ") + static_cast<const char*>(name));
}

void byObject(KelSetCursor*, const KelRef<KelCursor>& cursor)
{
    gHooks.push_back(std::string("object ") + static_cast<const char*>(cursor->getName()));
}

void ended(KelSetCursor*)
{
    gHooks.push_back("end");
}

} // namespace

TEST(CursorScope, EachConstructorAndTheEndCallTheirSlots)
{
    // The slots are set outside the inner block, so the recording hooks are still in place when
    // the scopes in it are destroyed.
    objecttesting::SlotScope name(KelSetCursor::fConstructorFunc, &byName);
    objecttesting::SlotScope object(KelSetCursor::fDestructorFunc, &byObject);
    objecttesting::SlotScope end(KelSetCursor::fCopyConstructorFunc, &ended);
    gHooks.clear();
    {
        // Made without a name or cursor, so it records nothing now and only an "end" later.
        KelSetCursor plain;
        KelSetCursor wait(KelAtom("IDC_WAIT"));
        KelRef<KelCursor> cursor(new KelCursor(KelAtom("hand")));
        KelSetCursor shown(cursor);
        EXPECT_EQ(gHooks, (std::vector<std::string> { "name IDC_WAIT", "object hand" }));
        // Changed after construction, so "kept" can reach the copy only from the member, not from
        // a hook's argument.
        shown.fName = KelAtom("kept");
        KelSetCursor copy(shown);
        copy = shown;
        EXPECT_EQ(gHooks.size(), 2u) << "copies call no hook";
        EXPECT_EQ(std::string(static_cast<const char*>(copy.fName)), "kept");
    }
    // Four scopes end here, plain and copy among them, though only two recorded a start: 2 + 4 = 6
    // entries.
    EXPECT_EQ(gHooks, (std::vector<std::string> { "name IDC_WAIT", "object hand", "end", "end", "end", "end" }));
}
