// Toolbar objects: the style words and dock bars the views library reads,
// what copies and assignments carry, and the show state passed to the hook
// by name.
#include "tests/hookslots.hpp"

#include <arglist.hpp>
#include <toolbar.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

} // namespace

TEST(ToolbarObject, StylesAndDockBars)
{
    KelToolbarObject toolbar;
    EXPECT_EQ(toolbar.getDockStyle(), 0xFF02ul);
    EXPECT_EQ(toolbar.getEnableDockingStyle(), 0xF000ul);
    toolbar.fIsMultiFloat = true;
    EXPECT_EQ(toolbar.getDockStyle(), 0xFF42ul);
    EXPECT_EQ(toolbar.getEnableDockingStyle(), 0xF040ul);
    toolbar.fAlignStyle = 0x2000ul;
    toolbar.fBorderStyle = 0x0100ul;
    EXPECT_EQ(toolbar.getDockStyle(), 0x2142ul);

    struct Case {
        int side;
        unsigned int id;
    };
    for (const Case& c : { Case { 0, 59419 }, Case { 1, 59422 }, Case { 2, 59420 }, Case { 3, 59421 },
                           Case { 7, 59419 }, Case { -1, 59419 } }) {
        toolbar.fDockSide = c.side;
        EXPECT_EQ(toolbar.getControlBarID(), c.id) << "side " << c.side;
    }
}

TEST(ToolbarObject, CopiesCarryTheDockingButNotTheNames)
{
    KelRef<KelObject> shown(new KelObject);
    KelToolbarObject toolbar(shown, KelAtom("Standard Toolbar"));
    toolbar.fToolbarName = "Standard";
    toolbar.fShowToolbar = false;
    toolbar.fX = 40;
    toolbar.fSizeStyle = 4ul;
    toolbar.fDockID = 9;

    KelToolbarObject copy(toolbar);
    EXPECT_EQ(static_cast<KelObject*>(copy.fObject), shown);
    EXPECT_EQ(static_cast<long>(copy.fX), 40);
    EXPECT_EQ(static_cast<unsigned long>(copy.fSizeStyle), 4ul);
    EXPECT_EQ(copy.fDockID, 9u);
    EXPECT_EQ(text(copy.fToolbarName), "") << "not \"Toolbar\"";
    EXPECT_EQ(copy.fDockViewName.getValue(nullptr), KEL_NIL_ATOM);
    EXPECT_TRUE(static_cast<bool>(copy.fShowToolbar));
    EXPECT_EQ(text(KelToolbarObject().fToolbarName), "Toolbar");

    KelToolbarObject target(nullptr, KelAtom("Other"));
    target.fToolbarName = "Mine";
    target = toolbar;
    EXPECT_EQ(static_cast<long>(target.fX), 40);
    EXPECT_EQ(text(target.fToolbarName), "Mine");
    EXPECT_EQ(target.fDockViewName.getValue(nullptr), KelAtom("Other"));
    EXPECT_TRUE(static_cast<bool>(target.fShowToolbar));
}

TEST(ToolbarObject, TheShowStateReachesTheHookByName)
{
    static KelToolbarObject* asked = nullptr;
    static int shows = 0;
    static bool shown = true;
    objecttesting::SlotScope<decltype(KelToolbarObject::fShowToolbarFunc)> hook(
        KelToolbarObject::fShowToolbarFunc, [](KelToolbarObject* toolbar, bool show, bool flag) {
            asked = toolbar;
            shown = show;
            ++shows;
            EXPECT_FALSE(flag);
        });
    KelToolbarObject toolbar;
    KelNum<bool> state(false);
    KelData result;
    KelData argument(static_cast<const KelProbeObject*>(&state));
    ASSERT_TRUE(toolbar.functionInvokeByNameWithParams(KelAtom("showStateChanged"), result, &argument, nullptr));
    EXPECT_EQ(asked, &toolbar);
    EXPECT_FALSE(shown);
    toolbar.showToolbar(true, false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(shows, 2);
}
