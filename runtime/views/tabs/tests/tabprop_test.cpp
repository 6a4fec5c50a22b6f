// The tab list's property object: the one-line form and its round trip,
// the dialog's add, rename and delete applied to the control, and the
// objects made without a control, which change nothing.
#include <ctabvw.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

// Edits a tab control that is never mapped, so the checks read the control's items instead of a
// native strip. The fixture starts each test with the tabs "one" and "two", and an editor made
// over that control changes them through the dialog's functions or a typed line. The tests then
// compare up to three views of the same captions: the editor's addList, the control's items and
// the one-line form. An edit made directly in addList reaches the other two only after setData.
const KelAtom kTabs("Tabs");
const KelAtom kCaption("Caption");
const KelAtom kToolTip("ToolTip");

// Reads the editor's side. The overload below reads the control's, so a test can tell a change
// made only in the list from one that was applied.
Captions captionsOf(KelPrimitiveArray<KelString>& list)
{
    Captions all;
    for (long i = 0; i < list.length(); ++i)
        all.emplace_back(static_cast<const char*>(KelString(list.elementAt(i))));
    return all;
}

Captions captionsOf(const KelTabCtrl& tab)
{
    Captions all;
    for (int i = 0; i < tab.getItems().GetSize(); ++i)
        all.emplace_back(static_cast<const char*>(tab.getItems().GetAt(i).fCaption));
    return all;
}

// Holds one control for the whole test; several editors can be made over it in turn.
class TabPropObject : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        fTab = new KelTabCtrl;
        setTabs({ "one", "two" });
    }
    void TearDown() override
    {
        // Taken apart while fTab still holds its reference, which is dropped on the next line.
        dismantleViewTree(fTab);
        fTab = nullptr;
        HeadlessTest::TearDown();
    }
    // Goes through the control's properties and not through an editor, so the tabs get tooltips.
    // Those mark tabs that no edit has rebuilt yet.
    void setTabs(const Captions& captions)
    {
        auto* tabs = new KelTypedSeq(kelTableType, 4, true);
        for (const std::string& caption : captions) {
            auto* tab = new KelTable;
            tab->set(kCaption, KelData(KelString(caption.c_str())));
            tab->set(kToolTip, KelData(KelString("tip")));
            tabs->pushValue(KelData(tab));
        }
        KelTable instance;
        instance.set(kTabs, KelData(tabs));
        KelTable local;
        fTab->setProperties(instance, local, false);
    }
    // Does by hand what the dialog does: it fills addList and then applies it. Without setData the
    // control and getDataString would still show the old captions.
    void setCaptions(KelTabPropObject& editor, const Captions& captions)
    {
        editor.addList.removeAll(false);
        for (const std::string& caption : captions)
            editor.addList.add(KelString(caption.c_str()));
        KelData none;
        editor.setData(none);
    }

    KelRef<KelTabCtrl> fTab;
};

TEST_F(TabPropObject, TheLineRoundTripsEveryCaption)
{
    struct Case {
        Captions captions;
        // The expected line, written as a C++ literal that doubles each backslash again. The
        // caption x\,y becomes x\\\,y: two backslashes for its own one, then an escaped comma.
        const char* line;
    } cases[] = {
        { { "a", "b,c" }, "a,b\\,c" },
        { { "ends\\" }, "ends\\\\" },
        { { "C:\\dir", "x\\,y" }, "C:\\\\dir,x\\\\\\,y" },
        { { ",", "\\" }, "\\,,\\\\" },
        { { "", "" }, "," },
        { { "plain" }, "plain" },
    };
    KelRef<KelTabPropObject> editor(new KelTabPropObject(fTab));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        setCaptions(*editor, c.captions);
        EXPECT_EQ(captionsOf(*fTab), c.captions);
        // First half of the trip, captions to line. The second half parses the same line and must
        // give the same captions in the editor and in the control.
        EXPECT_STREQ(static_cast<const char*>(editor->getDataString()), c.line);
        KelString line(c.line);
        EXPECT_TRUE(editor->setDataString(line));
        EXPECT_EQ(captionsOf(editor->addList), c.captions);
        EXPECT_EQ(captionsOf(*fTab), c.captions);
    }
}

TEST_F(TabPropObject, ATypedLineKeepsBackslashesThatEscapeNothing)
{
    struct Case {
        const char* line;
        // Each comma that is not escaped separates two captions, even at either end: "a," and ",a"
        // both give two, one of them empty. The empty line gives none.
        Captions captions;
    } cases[] = {
        { "", {} },
        { "a\\b", { "a\\b" } },
        { "a\\", { "a\\" } },
        { "a,", { "a", "" } },
        { ",a", { "", "a" } },
        { "a\\,b,c", { "a,b", "c" } },
    };
    KelRef<KelTabPropObject> editor(new KelTabPropObject(fTab));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        KelString line(c.line);
        editor->setDataString(line);
        EXPECT_EQ(captionsOf(editor->addList), c.captions);
        EXPECT_EQ(captionsOf(*fTab), c.captions);
    }
}

TEST_F(TabPropObject, EditingReplacesTheTabsWithCaptionsOnly)
{
    KelRef<KelTabPropObject> editor(new KelTabPropObject(fTab));
    EXPECT_EQ(captionsOf(editor->addList), (Captions { "one", "two" }));
    EXPECT_STREQ(static_cast<const char*>(fTab->getItems().GetAt(0).fToolTip), "tip");
    // Stands for the user typing a name; addString takes the new caption from this field.
    editor->fString = "three";
    editor->addString();
    EXPECT_EQ(captionsOf(*fTab), (Captions { "one", "two", "three" }));
    EXPECT_STREQ(static_cast<const char*>(editor->fString), "") << "the name field is emptied";
    EXPECT_TRUE(static_cast<bool>(editor->fFocusString)) << "and takes the focus";
    // setData makes new tables that hold a caption only, so even the untouched first tab has lost
    // its tooltip.
    EXPECT_STREQ(static_cast<const char*>(fTab->getItems().GetAt(0).fToolTip), "");

    // Both calls are needed: setString renames the caption selected in addList, while
    // selectChanged uses only its argument to fill the name field.
    editor->addList.singleSelectAt(1, 0, nullptr);
    editor->selectChanged(KelNum<long>(1L));
    EXPECT_STREQ(static_cast<const char*>(editor->fString), "two");
    editor->fString = "TWO";
    editor->setString();
    EXPECT_EQ(captionsOf(*fTab), (Captions { "one", "TWO", "three" }));

    // Without a selection, rename and delete do nothing.
    editor->addList.deselectAll(0, nullptr);
    // A name that would show up in the list if the rename went ahead without a selection.
    editor->fString = "none";
    editor->setString();
    editor->delString();
    EXPECT_EQ(captionsOf(editor->addList), (Captions { "one", "TWO", "three" }));
}

TEST_F(TabPropObject, DeletingSelectsTheTabThatTakesItsPlaceOrTheOneBefore)
{
    struct Case {
        long deleted;
        Captions left;
        // The index selected afterwards. Deleting 0 or 1 keeps the index, as the next caption
        // moves up into it; deleting the last, 2, steps back to 1.
        long selected;
    } cases[] = {
        { 0, { "b", "c" }, 0 },
        { 1, { "a", "c" }, 1 },
        { 2, { "a", "b" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        KelRef<KelTabPropObject> editor(new KelTabPropObject(fTab));
        // Puts the three captions back for each case, as the one before deleted one of them.
        setCaptions(*editor, { "a", "b", "c" });
        editor->addList.singleSelectAt(c.deleted, 0, nullptr);
        editor->delString();
        EXPECT_EQ(captionsOf(editor->addList), c.left);
        EXPECT_EQ(static_cast<long>(editor->addList.fSelectedAt), c.selected);
    }
    KelRef<KelTabPropObject> last(new KelTabPropObject(fTab));
    setCaptions(*last, { "only" });
    // With one caption the list ends up empty, so there is no neighbour left to select.
    last->addList.singleSelectAt(0, 0, nullptr);
    last->delString();
    EXPECT_EQ(last->addList.length(), 0);
}

TEST_F(TabPropObject, AnObjectWithoutATabListChangesNothing)
{
    KelRef<KelTabPropObject> made(new KelTabPropObject(fTab));
    // The copy takes over the captions and the control but no tables, so it behaves like the
    // default-made object in the loop below.
    KelRef<KelTabPropObject> copy(new KelTabPropObject(*made));
    KelRef<KelTabPropObject> empty(new KelTabPropObject);
    EXPECT_EQ(copy->getTabControl(), fTab.operator->());
    EXPECT_EQ(captionsOf(copy->addList), (Captions { "one", "two" }));
    for (KelTabPropObject* editor : { copy.operator->(), empty.operator->() }) {
        SCOPED_TRACE(editor == empty.operator->() ? "default" : "copy");
        EXPECT_EQ(editor->getTabListTables(), nullptr);
        editor->fString = "more";
        editor->addString();
        KelString line("x,y");
        // Parsing still succeeds and fills the object's own addList; only the control's tabs stay
        // as they were.
        EXPECT_TRUE(editor->setDataString(line));
        editor->clearData();
        editor->insertChanged(KelNum<long>(0L));
        editor->saveOldData();
        editor->restoreOldData();
        // Empty although addList now holds "x" and "y", because the line is built from the tables
        // and there are none.
        EXPECT_STREQ(static_cast<const char*>(editor->getDataString()), "");
        EXPECT_EQ(captionsOf(*fTab), (Captions { "one", "two" }));
    }
    // The original still has its own tables, untouched by what was done through the copy.
    EXPECT_STREQ(static_cast<const char*>(made->getDataString()), "one,two");
}

TEST_F(TabPropObject, CancellingPutsTheSavedLineBack)
{
    KelRef<KelTabPropObject> editor(new KelTabPropObject(fTab));
    // Needed before saveOldData, which saves the line built last; here that is "one,two".
    editor->getDataString();
    editor->fString = "typed";
    // Also empties the name field, so the dialog does not open with text typed earlier.
    editor->saveOldData();
    EXPECT_STREQ(static_cast<const char*>(editor->fString), "");
    setCaptions(*editor, { "changed" });
    editor->restoreOldData();
    EXPECT_EQ(captionsOf(*fTab), (Captions { "one", "two" }));
    EXPECT_EQ(editor->getDialogTitle(), KelAtom("Tab List"));
}

} // namespace
