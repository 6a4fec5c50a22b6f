// The project's styles: the "Style Table" read into linked elements and
// written back parents first, without the built-ins and without losing a
// style whose parent is missing or on a loop; a library's style kept; the
// elements' parent choices, renames, deletes and drags; the tab's new
// styles.
#include "window/styleel.hpp"
#include "window/stylevw.hpp"

#include "window/tests/tabfixture.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <seq.hpp>
#include <style.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using tabtest::joined;
using tabtest::label;
using tabtest::TabTest;

// These two keys carry the stored form: the project table holds the styles under the first, and
// each style's entry names its parent under the second.
const KelAtom kStyleTable("Style Table");
const KelAtom kParent("Parent");

// One style as a test states it. The names are plain pointers to string literals, so copying a
// list of these copies nothing that needs freeing.
struct Stored {
    const char* name;
    const char* parent;
    std::vector<std::pair<const char*, long>> attributes;
};

// Builds the stored table in the order given, which the tests rely on: the styles are listed in
// that order after opening. The parent is written as named, whether or not such a style exists,
// which is how the tests make orphans and loops.
KelTable* styleTable(const std::vector<Stored>& styles)
{
    auto* table = new KelTable(4);
    for (const Stored& style : styles) {
        auto* entry = new KelTable(4);
        entry->set(kParent, KelData(KelAtom(style.parent)));
        for (const auto& [key, value] : style.attributes)
            entry->set(KelAtom(key), KelData(value));
        table->set(KelAtom(style.name), KelData(entry));
    }
    return table;
}

// The default atom is answered with empty text without asking it for its string.
std::string atomText(KelData value)
{
    KelAtom atom;
    value.getAtom(atom);
    return atom == KelAtom() ? "" : atom.str();
}

// A star marks the selected entry, so one string checks the entries, their order and the
// selection: "System *Root Other" means that the second of three is the current parent.
std::string choiceText(KelTypedSeq& list)
{
    std::vector<std::string> entries;
    for (long i = 0; i < list.getLength(); ++i)
        entries.push_back((i == list.selected() ? "*" : "") + atomText(list.get(i)));
    return joined(entries);
}

class StylesTest : public TabTest {
public:
    // An empty body makes the fixture a concrete class, so it can also be created outside TEST_F;
    // each TEST_F overrides it.
    void TestBody() override { }

    StylesTest()
    {
        twResetMessageBoxes();
        // The runtime styles are one static list, so it is dropped and built anew here; otherwise
        // a style added by an earlier test would count as a taken name in this one.
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fWasOpen = KelProject::fProjectOpen;
        KelProject::fProjectOpen = true;
        fAdapter = new KelStylesInfoAdp;
        // Registering the adapter with the project is what lets saved() go through the project and
        // still find the adapter's styles in the table.
        project().addProjInfoAdp(fAdapter);
    }
    ~StylesTest() override
    {
        // The tab exists only in tests that asked for it. It closes before the adapter whose
        // styles it shows, and the runtime styles go after both, because the elements point at
        // them. The static prototype list is emptied so that the next tab starts without the old
        // entry.
        if (fTab)
            fTab->closeProject();
        fAdapter->closeProject();
        KelStylesView::addStyleList().removeAll(false);
        KelProject::fProjectOpen = fWasOpen;
        KelStyle::deleteStyleList();
        twResetMessageBoxes();
    }

    // The project reads the table as its file's, and the adapter its part.
    void open(KelTable* projectTable)
    {
        // Closing first lets one test open several tables in turn, each starting from the built-in
        // styles. The table is handed to the project, and no test deletes one it has passed here;
        // a table from saved() that is not reopened is held in a unique_ptr instead.
        fAdapter->closeProject();
        project().takeTables(projectTable, nullptr, nullptr);
        fAdapter->openProject(*projectTable);
    }
    void openStyles(const std::vector<Stored>& styles)
    {
        auto* table = new KelTable(4);
        table->set(kStyleTable, KelData(styleTable(styles)));
        open(table);
    }
    // Opens the tab at the first call and returns the same one afterwards. Selecting it builds the
    // hierarchy and the prototype list, so call this after openStyles. A test that needs a tab not
    // yet selected sets fTab itself.
    KelStylesView& tab()
    {
        if (!fTab) {
            fTab = openTab<KelStylesView>("StylesView");
            fTab->projectViewSelected();
        }
        return *fTab;
    }

    // The file table a save writes; the caller owns it.
    KelTable* saved() { return &project().getProjectProperties(false, false); }
    // The written styles as "Name<Parent" in their order; "none" without
    // a "Style Table".
    static std::string written(KelTable& file)
    {
        // A missing table and an empty one must stay distinct: "none" is the first, and an empty
        // string the second.
        if (!file.entryExists(kStyleTable))
            return "none";
        KelTable* table = file.get(kStyleTable);
        std::vector<std::string> entries;
        for (long i = 0; i < table->getLength(); ++i) {
            KelTable* entry = table->get(i);
            entries.push_back(std::string(table->getAtomFromIndex(i).str()) + "<" + atomText(entry->get(kParent)));
        }
        return joined(entries);
    }

    // Looks among the project's elements, not among the runtime styles, which
    // KelStyle::getStyleByName searches. An unknown name gives null, so the tests assert the
    // result where the element may be absent.
    KelStyleEl* style(const char* name) { return KelStyleEl::findStyle(KelAtom(name), &fAdapter->fStyles); }
    static std::string names(KelObjectDataArray& list)
    {
        std::vector<std::string> entries;
        for (long i = 0; i < list.length(); ++i)
            entries.push_back(label(KelProjectElement::elementAt(list, i)->fName));
        return joined(entries);
    }
    std::string listed() { return names(fAdapter->fStyles); }

    // Opened and closed again within a test, so element pointers taken before a reopen must be
    // looked up anew through style().
    KelRef<KelStylesInfoAdp> fAdapter;
    KelRef<KelStylesView> fTab;
    // The open flag is static; its earlier value is kept here and put back at the end.
    bool fWasOpen { false };
};

// Each level sets a different attribute, so a value read at one level shows which level it came
// from: a "Margin Width" of 4 seen on "Leaf" can only be inherited from "Root".
const std::vector<Stored> kThreeLevels = {
    // Children before parents, as a hand-edited file may hold them.
    { "Leaf", "Middle", { { "Text Height", 9 } } },
    { "Middle", "Root", { { "Line Thickness", 3 } } },
    { "Root", "System", { { "Margin Width", 4 } } },
};

TEST_F(StylesTest, TheStyleTableIsWrittenParentsFirstAndReopensLinked)
{
    openStyles(kThreeLevels);
    // Reading keeps the stored order behind the two built-ins, although each child here is met
    // before its parent; the links checked next must therefore not depend on that order.
    EXPECT_EQ(listed(), "System Same As Parent Leaf Middle Root");
    EXPECT_EQ(names(style("Root")->fSubStyles), "Middle");
    EXPECT_EQ(names(style("Middle")->fSubStyles), "Leaf");
    // The runtime styles inherit along the same chain.
    KelStyle* leaf = style("Leaf")->getStyle();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("Leaf")), leaf);
    // "Leaf" sets only its text height, so the 4 arrives from "Root" by way of "Middle".
    EXPECT_EQ(static_cast<long>(leaf->get(KelAtom("Margin Width"))), 4);

    KelTable* file = saved();
    // "Root" was stored last and is written first, since a parent has to precede its children.
    // This is an assertion because the lines after it reach into the table.
    ASSERT_EQ(written(*file), "Root<System Middle<Root Leaf<Middle");
    // Only the style's own attributes are stored.
    KelTable* leafEntry = static_cast<KelTable*>(file->get(kStyleTable))->get(KelAtom("Leaf"));
    EXPECT_TRUE(leafEntry->entryExists(KelAtom("Text Height")));
    EXPECT_FALSE(leafEntry->entryExists(KelAtom("Margin Width")));

    // The written table is opened in turn. The list now follows the written order, Root, Middle,
    // Leaf, while the links and the inherited 4 come out as before.
    open(file);
    EXPECT_EQ(listed(), "System Same As Parent Root Middle Leaf");
    EXPECT_EQ(names(style("Root")->fSubStyles), "Middle");
    EXPECT_EQ(names(style("Middle")->fSubStyles), "Leaf");
    EXPECT_EQ(static_cast<long>(style("Leaf")->getStyle()->get(KelAtom("Margin Width"))), 4);
}

TEST_F(StylesTest, AProjectWithoutUserStylesWritesNoneOrAnEmptyTable)
{
    // A project table without the "Style Table" key must not gain one by being opened and saved.
    open(new KelTable(4));
    EXPECT_EQ(listed(), "System Same As Parent");
    std::unique_ptr<KelTable> never(saved());
    EXPECT_EQ(written(*never), "none");

    openStyles({ { "Only", "System", {} } });
    // The delete asks first, so the answer has to be scripted before the call.
    twScriptMessageBoxAnswers({ IDYES });
    EXPECT_TRUE(style("Only")->deleteSelf(true));
    EXPECT_EQ(listed(), "System Same As Parent");
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("Only")), nullptr);
    std::unique_ptr<KelTable> emptied(saved());
    // The project had a style table, so after its last style is deleted an empty table is written
    // and not none at all.
    EXPECT_EQ(written(*emptied), "");
}

TEST_F(StylesTest, ALibrarysStyleKeepsItsRuntimeStyleAndTakesOnlyTheLocalTable)
{
    // The runtime style is added before the project opens, so the element finds one of its name
    // already there and uses it instead of making its own.
    KelStyle* library = KelStyle::addStyle(KelAtom("Library"), nullptr, false);
    openStyles({ { "Library", "System", { { "Line Thickness", 5 } } } });
    KelStyleEl* element = style("Library");
    EXPECT_EQ(element->getStyle(), library);
    EXPECT_FALSE(element->ownsStyle());
    // The stored attribute goes into the local table of the library's own style, the same object
    // as before.
    EXPECT_EQ(static_cast<long>(library->getLocalTable()->get(KelAtom("Line Thickness"))), 5);

    twScriptMessageBoxAnswers({ IDYES });
    EXPECT_TRUE(element->deleteSelf(true));
    // Deleting the element leaves the runtime style in place, because the element does not own it.
    // Compare "Only" above, whose runtime style goes with its element.
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("Library")), library);
}

// A missing parent or a loop of parents leaves no style unwritten: such a
// style stands at the top of the hierarchy, and every walk up ends.
TEST_F(StylesTest, NoStyleIsLostWhenItsParentIsMissingOrOnALoop)
{
    openStyles({ { "Orphan", "Missing", {} },
                 { "LoopA", "LoopB", {} },
                 { "LoopB", "LoopA", {} },
                 { "Child", "LoopA", {} },
                 { "Top", "System", {} } });
    // Both loop members stand at the top, as neither can be placed under the other without an
    // endless walk. "Child" hangs from the loop but is not on it, so it stays under "LoopA" and is
    // absent here.
    EXPECT_EQ(names(tab().fHierarchicalView), "Orphan LoopA LoopB Top");
    EXPECT_EQ(names(style("LoopA")->fSubStyles), "Child");
    EXPECT_EQ(names(style("LoopB")->fSubStyles), "");

    KelTypedSeq choices(kelAtomType, 8, true);
    style("Top")->buildStyleParentList(&choices);
    // "Orphan" is offered as a parent, but the two loop members and "Child", whose chain leads
    // into the loop, are not.
    EXPECT_EQ(choiceText(choices), "*System Orphan");
    std::unique_ptr<KelTable> file(saved());
    // Each style keeps the parent name it was read with, even a missing one. "Child" moves up to
    // follow "LoopA", which shows that the parents-first rule still holds where it can.
    EXPECT_EQ(written(*file), "Orphan<Missing LoopA<LoopB Child<LoopA LoopB<LoopA Top<System");
}

// ==== the elements

TEST_F(StylesTest, TheParentChoicesNeverOfferTheStyleItsDescendantsOrSameAsParent)
{
    std::vector<Stored> styles = kThreeLevels;
    styles.push_back({ "Other", "System", {} });
    openStyles(styles);
    // For "Middle" the style itself and its descendant "Leaf" drop out, leaving System, Root and
    // Other with Root selected. "Leaf" has no descendants, so it loses only itself. System comes
    // first and the rest keep the order of the project list.
    const struct {
        const char* style;
        const char* choices;
    } cases[] = {
        { "Root", "*System Other" },
        { "Middle", "System *Root Other" },
        { "Leaf", "System *Middle Root Other" },
        { "Other", "*System Leaf Middle Root" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Here the parent entry is a sequence of choices, whereas a saved file holds a single
        // atom. The sheet is the caller's to delete, and the sequence is read through it, so the
        // text must be compared before the delete.
        KelTable& sheet = style(c.style)->getProperties(true);
        auto* choices = static_cast<KelTypedSeq*>(sheet.get(kParent));
        EXPECT_EQ(choiceText(*choices), c.choices);
        delete &sheet;
    }
}

TEST_F(StylesTest, ARenameIsRefusedForANameAnotherStyleHas)
{
    openStyles(kThreeLevels);
    // This style has no element in the project, so its refusal below shows that a new name is
    // checked against the runtime styles too.
    KelStyle::addStyle(KelAtom("Library"), nullptr, false);
    KelStyleEl* middle = style("Middle");
    for (const char* taken : { "Root", "System", "Same As Parent", "Library", "" }) {
        SCOPED_TRACE(taken);
        KelData value { KelString(taken) };
        EXPECT_FALSE(middle->setProperty(KelAtom("Name"), value));
        // The name is held in the element's field, in its element name and in the runtime style; a
        // refused rename must leave all three alone.
        EXPECT_EQ(label(middle->fName), "Middle");
        EXPECT_EQ(middle->elementName(), KelAtom("Middle"));
        EXPECT_EQ(middle->getStyle()->getName(), KelAtom("Middle"));
    }
}

TEST_F(StylesTest, ARenameRepointsTheSubStylesAndKeepsTheListsSelection)
{
    openStyles(kThreeLevels);
    KelObjectDataArray& list = fAdapter->fStyles;
    // The list reads System, Same As Parent, Leaf, Middle, Root, so this is 3. After the rename, 3
    // must still be selected and 4 must not.
    const long middle = KelProjectElement::getElementIndex(list, style("Middle"));
    list.singleSelectAt(middle);
    KelData value(KelString("Centre"));
    ASSERT_TRUE(style("Middle")->setProperty(KelAtom("Name"), value));

    KelStyleEl* renamed = style("Centre");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->getStyle()->getName(), KelAtom("Centre"));
    // The child's parent name changes in the element and in the runtime style alike. If either
    // kept "Middle", it would name a style that no longer exists.
    EXPECT_EQ(style("Leaf")->superStyle(), KelAtom("Centre"));
    EXPECT_EQ(style("Leaf")->getStyle()->getParentName(), KelAtom("Centre"));
    EXPECT_TRUE(list.isSelected(middle));
    EXPECT_FALSE(list.isSelected(middle + 1));
    std::unique_ptr<KelTable> file(saved());
    EXPECT_EQ(written(*file), "Root<System Centre<Root Leaf<Centre");
    KelTable* entry = static_cast<KelTable*>(file->get(kStyleTable))->get(KelAtom("Centre"));
    // A renamed style's entry carries a "Name" attribute as well as being stored under the new
    // name.
    EXPECT_TRUE(entry->entryExists(KelAtom("Name")));
}

TEST_F(StylesTest, DeletingAStyleAsksAndMovesItsSubStylesToTheTopLastFirst)
{
    openStyles({ { "Root", "System", {} }, { "First", "Root", {} }, { "Second", "Root", {} } });
    // The tab is opened before the deletes, so the hierarchy already exists and the later check
    // shows that it was updated and not merely built afterwards.
    tab();
    // The built-ins are refused without a question, so nothing is asked even though the scripted
    // answer is yes. "Root" is asked about each time, and only the yes removes it.
    const struct {
        const char* name;
        int answer;
        bool deleted;
        std::size_t asked;
    } cases[] = {
        { "System", IDYES, false, 0 },
        { "Same As Parent", IDYES, false, 0 },
        { "Root", IDNO, false, 1 },
        { "Root", IDYES, true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.answer == IDYES ? " yes" : " no"));
        twResetMessageBoxes();
        twScriptMessageBoxAnswers({ c.answer });
        EXPECT_EQ(style(c.name)->deleteSelf(true), c.deleted);
        EXPECT_EQ(twLastMessageBoxes().size(), c.asked);
    }
    // The boxes are reset at the start of each pass, so what remains here is the single question
    // from the last case.
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].text, "Are you sure you want to delete style Root?");
    EXPECT_EQ(listed(), "System Same As Parent First Second");
    // The project list keeps First before Second, while the hierarchy shows them reversed, because
    // the sub-styles are moved to the top starting from the last.
    EXPECT_EQ(names(tab().fHierarchicalView), "Second First");
    EXPECT_EQ(style("First")->superStyle(), KelAtom("System"));
    EXPECT_EQ(style("Second")->getStyle()->getParentName(), KelAtom("System"));
    EXPECT_EQ(KelStyle::getStyleByName(KelAtom("Root")), nullptr);
}

// A tree drag of one element: its row's list and index, dropped among the
// children of `onto` at `index`.
struct TreeDrag {
    // An index of -1 stands for no particular place. The data points at the item list inside this
    // same object, so a TreeDrag must not be copied and must outlive the calls that use it.
    TreeDrag(KelProjectElement* dragged, KelProjectElement* from, KelProjectElement* onto, long index)
    {
        fData.fItems = &fItems;
        fItems.addItem(KelData(static_cast<const KelProbeObject*>(dragged)), 0, from, nullptr);
        fItems.getItem(0).fFirstDestination = onto;
        fItems.getItem(0).fDestinationPosition = index;
        KelCommandStack::dragFlag(fData, kelDragMoveFlag, true);
    }
    // Declared before the data that points to it, so it is destroyed after it.
    KelDragDropList fItems;
    KelDragDropData fData;
};

TEST_F(StylesTest, StylesAreDraggedOnlyInTheHierarchyAndNeverUnderTheirDescendants)
{
    std::vector<Stored> styles = kThreeLevels;
    styles.push_back({ "Other", "System", {} });
    openStyles(styles);
    KelStylesView& shown = tab();
    TreeDrag drag(style("Other"), &shown, style("Root"), -1);
    EXPECT_FALSE(style("Other")->isDragSource(drag.fData));
    EXPECT_FALSE(shown.isDragSource(drag.fData));

    // The tab's own view type and the static one for elements are separate and must agree, as the
    // drag is put to both the element and the tab. The static one outlives the test, so it goes
    // back to 0 at the end.
    shown.fViewType = 1;
    KelProjectElement::fCurrentViewType = 1;
    EXPECT_TRUE(style("Other")->isDragSource(drag.fData));
    EXPECT_TRUE(shown.isDragSource(drag.fData));
    // The chain is Leaf under Middle under Root, so putting Root below Leaf would close a loop.
    // Asking leaves the styles unchanged, so the cases do not affect each other.
    const struct {
        const char* dragged;
        const char* onto;
        bool accepted;
    } cases[] = {
        { "Other", "Leaf", true },
        { "Root", "Leaf", false },  // its own descendant
        { "Middle", "Root", false }, // its parent already
        { "Leaf", "Leaf", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.onto);
        TreeDrag attempt(style(c.dragged), &shown, style(c.onto), -1);
        EXPECT_EQ(style(c.onto)->mightAcceptDrop(attempt.fData), c.accepted);
    }
    TreeDrag move(style("Other"), &shown, style("Leaf"), -1);
    // A move reports false although it takes effect, so the result is read from the parent name
    // and the lists. Dropping a prototype, further down, reports true.
    EXPECT_FALSE(style("Leaf")->acceptDrop(move.fData));
    EXPECT_EQ(style("Other")->superStyle(), KelAtom("Leaf"));
    EXPECT_EQ(names(style("Leaf")->fSubStyles), "Other");
    EXPECT_EQ(names(shown.fHierarchicalView), "Root");
    KelProjectElement::fCurrentViewType = 0;
}

TEST_F(StylesTest, NewStylesTakeTheFirstFreeNumberAndTheirSourceAsParent)
{
    openStyles({ { "Style2", "System", {} } });
    KelStylesView& shown = tab();
    // Opening the tab has put a single prototype in the static list; that entry is the source of
    // the first new style.
    ASSERT_EQ(KelStylesView::addStyleList().length(), 1);
    KelProjectElement* prototype = KelStylesView::addStyleList()[0];
    KelRef<KelProjectElement> first = shown.createProjectElement(prototype, true);
    // The first call made "Style1", the lowest free number. With 1 and 2 both taken the next is
    // "Style3", and since its source is a real style and not the prototype, that style becomes its
    // parent.
    KelRef<KelProjectElement> second = shown.createProjectElement(style("Style1"), true);
    EXPECT_EQ(listed(), "System Same As Parent Style2 Style1 Style3");
    EXPECT_EQ(style("Style1")->superStyle(), KelAtom("System"));
    EXPECT_EQ(style("Style3")->superStyle(), KelAtom("Style1"));
    EXPECT_EQ(style("Style3")->getStyle()->getParentName(), KelAtom("Style1"));
    EXPECT_EQ(names(shown.fHierarchicalView), "Style2 Style1");
    EXPECT_EQ(names(style("Style1")->fSubStyles), "Style3");
    // The tab itself is a project element but not a style, so nothing is made from it.
    EXPECT_EQ(shown.createProjectElement(&shown, true), nullptr);
}

} // namespace

namespace {

// The tab's root row lists the project style list, or the top of the
// hierarchy, which a switch before the tab was ever selected builds first;
// a style's row lists its sub-styles only in the hierarchy.
TEST_F(StylesTest, TheTabsTreeShowsTheListOrTheHierarchy)
{
    std::vector<Stored> styles = kThreeLevels;
    styles.push_back({ "Other", "System", {} });
    openStyles(styles);
    // Opened directly and not through tab(), which would select it; the check that the hierarchy
    // is not built yet depends on that.
    fTab = openTab<KelStylesView>("StylesView");
    KelProjViewEl* root = fTab->fProjViewRoot;
    ASSERT_NE(root, nullptr);
    // The base class name is needed because the fixture's own open, which takes a table, hides the
    // one that opens a row.
    TabTest::open(*root);
    EXPECT_EQ(children(*root), "System Same As Parent Leaf Middle Root Other");
    TabTest::open(*rowOf(*root, style("Root")));
    // "Root" does have the sub-style "Middle", but in the list view its row shows none, since
    // every style is already listed beside it.
    EXPECT_EQ(children(*rowOf(*root, style("Root"))), "");

    EXPECT_FALSE(fTab->hierarchyBuilt());
    fTab->fViewType = 1;
    fTab->viewChanged(1);
    EXPECT_TRUE(fTab->hierarchyBuilt());
    EXPECT_EQ(children(*root), "Root Other");
    // The row is looked up again because the switch has replaced the children of the root row.
    KelProjViewEl* rootStyle = rowOf(*root, style("Root"));
    ASSERT_NE(rootStyle, nullptr);
    TabTest::open(*rootStyle);
    EXPECT_EQ(children(*rootStyle), "Middle");
    KelProjectElement::fCurrentViewType = 0;
}

} // namespace

namespace {

TEST_F(StylesTest, AnEditedAttributeReachesTheStyleAndItsSubStylesButNeverABuiltIn)
{
    openStyles(kThreeLevels);
    // Cleared first, so that finding it set afterwards is the work of this edit.
    KelFramework::fFileNeedsSaving = false;
    KelData width { 7L };
    ASSERT_TRUE(style("Root")->setProperty(KelAtom("Margin Width"), width));
    EXPECT_TRUE(KelFramework::fFileNeedsSaving);
    EXPECT_EQ(style("Root")->getStyle()->getMarginWidth(), 7);
    // "Middle" has no margin of its own, so it follows its parent from 4 to 7 without being
    // touched.
    EXPECT_EQ(style("Middle")->getStyle()->getMarginWidth(), 7);
    std::unique_ptr<KelTable> file(saved());
    KelTable* root = static_cast<KelTable*>(file->get(kStyleTable))->get(KelAtom("Root"));
    EXPECT_EQ(static_cast<long>(root->get(KelAtom("Margin Width"))), 7);

    KelStyle* system = KelStyle::getStyleByName(KelAtom("System"));
    // The value is remembered because a refused edit must also leave the runtime style unchanged,
    // which the return value alone would not show.
    const long before = system->getMarginWidth();
    for (const char* builtIn : { "System", "Same As Parent" }) {
        SCOPED_TRACE(builtIn);
        KelData wide { 40L };
        EXPECT_FALSE(style(builtIn)->setProperty(KelAtom("Margin Width"), wide));
        EXPECT_FALSE(style(builtIn)->canDelete(true));
        EXPECT_TRUE(style(builtIn)->isReadOnly());
    }
    EXPECT_EQ(system->getMarginWidth(), before);
}

// A view that answers the element list's class name, as the palette's list
// box does.
class PaletteList : public KelView {
public:
    const KelAtom& getClassName() const override
    {
        // The atom is static because the function returns a reference, which must stay valid after
        // the call.
        static const KelAtom name("KelListbox");
        return name;
    }
};

// The prototype dragged from the element list: in the alphabetical view it
// makes a top-level style; in the hierarchy, dropped on a top-level style,
// a sub-style of it. A sub-style dragged out of its parent's list to no
// place goes to the top.
TEST_F(StylesTest, ThePrototypeDropsAsANewStyleAndASubStyleDropsToTheTop)
{
    openStyles(kThreeLevels);
    KelStylesView& shown = tab();
    KelRef<PaletteList> palette = new PaletteList;
    // The second case builds on the first: "Style1" is taken by then, so the next name is
    // "Style2". Its index 0 is the first top-level style, "Root", which becomes the parent.
    const struct {
        int viewType;
        long at;
        const char* made;
        const char* parent;
    } cases[] = {
        { 0, -1, "Style1", "System" },
        { 1, 0, "Style2", "Root" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        shown.fViewType = c.viewType;
        KelProjectElement::fCurrentViewType = c.viewType;
        TreeDrag drag(KelStylesView::addStyleList()[0], nullptr, &shown, c.at);
        // The drag must look as if it came from the element list: the source view answers that
        // list's class name, and the source item is the prototype's index in it.
        drag.fData.fSourceView = palette;
        drag.fData.fSourceItem = 0;
        EXPECT_TRUE(shown.mightAcceptDrop(drag.fData));
        EXPECT_TRUE(shown.acceptDrop(drag.fData));
        // TreeDrag raises the move flag, and a prototype drop lowers it, since the prototype stays
        // in its list.
        EXPECT_FALSE(KelCommandStack::dragFlag(drag.fData, kelDragMoveFlag));
        ASSERT_NE(style(c.made), nullptr);
        EXPECT_EQ(style(c.made)->superStyle(), KelAtom(c.parent));
    }
    EXPECT_EQ(names(style("Root")->fSubStyles), "Middle Style2");

    // "Leaf" is dragged from the list of its parent "Middle" onto the tab with no index. It goes
    // behind the styles already at the top, after "Style1".
    TreeDrag out(style("Leaf"), style("Middle"), &shown, -1);
    EXPECT_FALSE(shown.acceptDrop(out.fData));
    EXPECT_EQ(style("Leaf")->superStyle(), KelAtom("System"));
    EXPECT_EQ(names(shown.fHierarchicalView), "Root Style1 Leaf");
    KelProjectElement::fCurrentViewType = 0;
}

} // namespace
