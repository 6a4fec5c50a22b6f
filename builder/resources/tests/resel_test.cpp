// The resource elements: each kind's saved table read back into an equal
// element, renaming, the sequences' items (palette names, reordering,
// read-only), the image list's place among its bitmaps' dependents, and
// the template project's file deletion.
#include "tests/fixtures/projfixtures.hpp"
#include "resources/resel.hpp"
#include "project/projdata.hpp"
#include "resources/resrces.hpp"

#include <client.hpp>
#include <commandstack.hpp>
#include <listbox.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <fileinfo.hpp>
#include <proplist.hpp>
#include <shell.hpp>
#include <tool.hpp>

#include <platform/commdlg.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Drives resource elements through the calls the builder itself makes (setProperty,
// createProjectElement, the drop methods, deleteSelf) and compares the outcome as plain strings
// and numbers. The Resources fixture publishes small managers in
// KelResourceElMgr::fProjectManagers, where the elements look them up, and answers the dependency
// dialog with OK. Hooks, the current file path, the modified flags and the scripted dialogs are
// global, so a test that changes one beyond what the fixture resets has to put it back itself.
// Helpers build typed tables and sequences, and read items and values separately so that a
// mismatch between the two shows.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A manager that makes its kind's elements under default names and keeps
// them, as the project's managers do.
class Manager : public KelResourceElMgr {
public:
    // The name is kept as a bare pointer, so it must outlive the manager; the callers pass string
    // literals.
    Manager(const char* validName, std::function<KelResourceEl*(const KelAtom&)> make)
        : fValidName(validName), fMake(std::move(make))
    {
    }
    KelAtom getValidResourceName() override { return KelAtom(fValidName); }
    // Overriding one overload hides the others of that name, so the using declaration brings the
    // file overload back into view.
    KelResourceEl* getResourceObject(const KelAtom& name) override { return fMake(name); }
    using KelResourceElMgr::getResourceObject;

    // Puts the element straight into the list, passing over default names and file dialogs. The
    // result is a bare pointer; the manager's list is what keeps the element alive.
    template <class Element>
    Element* add(const char* name)
    {
        auto* element = new Element(KelAtom(name));
        addElement(fResources, element, -1);
        return element;
    }

private:
    const char* fValidName;
    std::function<KelResourceEl*(const KelAtom&)> fMake;
};

// Answers that the deletion may go ahead, so deleteSelf reaches the dependents without a window.
KelDialogReason confirmDependencies(KelProjectElement&)
{
    return kelOKCallback;
}

// The open project's managers for one test, and the dependency dialog
// answered OK.
class Resources : public ::testing::Test {
protected:
    // The managers are member initialisers, so they exist before this body publishes them. Kinds
    // not named here, such as icons and enumerations, have no manager during a test.
    Resources()
    {
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelProject::setProjectModified(false);
        KelPropertyListView::fMessageDisplayed = false;
        // Saved because a test may replace the dialog again; the destructor restores this one
        // whatever the test left behind.
        fSavedDialog = KelProjectElement::fDependencyDialogFunc.get();
        KelProjectElement::fDependencyDialogFunc = &confirmDependencies;
        auto& managers = KelResourceElMgr::fProjectManagers;
        managers.bitmaps = fBitmaps;
        managers.stringSeqs = fStringSeqs;
        managers.colorSeqs = fColorSeqs;
        managers.imageLists = fImageLists;
    }
    ~Resources() override
    {
        // The body of a destructor runs before the members go, so the global pointers are cleared
        // while the managers still exist.
        KelResourceElMgr::fProjectManagers = {};
        KelProjectElement::fDependencyDialogFunc = fSavedDialog;
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelProject::setProjectModified(false);
    }

    KelRef<Manager> fBitmaps = new Manager("Bitmap", [](const KelAtom& n) { return new KelBitmapEl(n); });
    KelRef<Manager> fStringSeqs
        = new Manager("String List", [](const KelAtom& n) { return new KelStringSeqEl(n); });
    KelRef<Manager> fColorSeqs = new Manager("Color List", [](const KelAtom& n) { return new KelColorSeqEl(n); });
    KelRef<Manager> fImageLists
        = new Manager("Image List", [](const KelAtom& n) { return new KelImageListEl(n); });
    KelDialogReason (*fSavedDialog)(KelProjectElement&) { nullptr };
};

// The caller owns the new table.
KelTable* tableOf(std::initializer_list<std::pair<const char*, KelData>> entries)
{
    auto* table = new KelTable(8);
    for (const auto& [key, value] : entries)
        table->set(KelAtom(key), value);
    return table;
}

// Builds a bitmap value that carries only a name: the atom's first word fills the resource data
// and the type marks it as a bitmap. No image is loaded.
KelData bitmapNamed(const char* name)
{
    const KelData atom { KelAtom(name) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

// Reads the labels of the items, while values reads the stored sequence. A test that checks both
// proves that updateList has run.
std::vector<std::string> names(KelObjectDataArray& items)
{
    std::vector<std::string> out;
    for (long i = 0; i < items.length(); ++i)
        out.push_back(text(KelProjectElement::elementAt(items, i)->fName));
    return out;
}

std::vector<std::string> values(const KelTypedSeq& seq)
{
    std::vector<std::string> out;
    for (long i = 0; i < seq.getLength(); ++i)
        out.push_back(text(KelString(seq.get(i))));
    return out;
}

// Compares by identity, not by name, so a renamed or equally named element cannot pass for the
// dependent.
bool depends(KelProjectElement& resource, KelProjectElement* dependent)
{
    KelObjectDataArray& list = *resource.getDependencies();
    for (long i = 0; i < list.length(); ++i) {
        if (KelProjectElement::elementAt(list, i) == dependent)
            return true;
    }
    return false;
}

KelTypedSeq seqOf(KelType type, std::initializer_list<KelData> entries)
{
    KelTypedSeq seq(type, 0, true);
    for (const KelData& entry : entries)
        seq.pushValue(entry);
    return seq;
}

} // namespace

// Each kind's saved table, read back by the element's constructor, gives
// an element whose saved table is the same again; a few entries are also
// read as what they mean.
TEST_F(Resources, SavedTablesReadBackIntoEqualElements)
{
    // Each case holds the saved table, the constructor call that reads it, and a check for facts
    // the table comparison cannot show, such as derived sizes.
    struct Case {
        const char* kind;
        std::unique_ptr<KelTable> saved;
        std::function<KelRef<KelResourceEl>(KelTable&)> read;
        std::function<void(KelResourceEl&)> check;
    };
    // The cases own their tables through unique_ptr and so cannot be copied; pushing temporaries
    // moves them, which an initialiser list would not allow.
    std::vector<Case> cases;
    cases.push_back({ "bitmap",
                      std::unique_ptr<KelTable>(tableOf({ { "Source File", KelData(KelString("pics\\logo.bmp")) },
                                                          { "Bitmap", KelData(KelAtom("Kel Owner")) },
                                                          { "Left", KelData(0L) },
                                                          { "Top", KelData(0L) },
                                                          { "Right", KelData(0L) },
                                                          { "Bottom", KelData(0L) } })),
                      [](KelTable& t) { return KelRef<KelResourceEl>(new KelBitmapEl(KelAtom("logo"), t)); },
                      [](KelResourceEl& e) {
                          EXPECT_EQ(text(e.getFileName()), "pics\\logo.bmp");
                          EXPECT_EQ(static_cast<int>(e.fType), 12);
                      } });
    cases.push_back({ "icon",
                      std::unique_ptr<KelTable>(tableOf({ { "Source File", KelData(KelString("app.ico")) } })),
                      [](KelTable& t) { return KelRef<KelResourceEl>(new KelIconEl(KelAtom("app"), t)); },
                      [](KelResourceEl& e) { EXPECT_EQ(static_cast<int>(e.fType), 24); } });
    cases.push_back({ "cursor",
                      std::unique_ptr<KelTable>(tableOf({ { "Source File", KelData(KelString("hand.cur")) } })),
                      [](KelTable& t) { return KelRef<KelResourceEl>(new KelCursorEl(KelAtom("hand"), t)); },
                      [](KelResourceEl& e) { EXPECT_EQ(static_cast<int>(e.fType), 34); } });
    cases.push_back({ "font",
                      std::unique_ptr<KelTable>(tableOf({ { "Font Underline", KelData(true) },
                                                          { "Font Strikeout", KelData(false) },
                                                          { "Font Size", KelData(-9) },
                                                          { "Character Set", KelData(255) },
                                                          { "Font Style", KelData(2) },
                                                          { "Font Typename", KelData(KelString("Small Fonts")) },
                                                          { "Is TrueType", KelData(false) },
                                                          { "Font Name", KelData(KelString("Small Fonts   7 Pt.")) } })),
                      [](KelTable& t) { return KelRef<KelResourceEl>(new KelFontEl(KelAtom("F Small"), t)); },
                      [](KelResourceEl& e) {
                          // The size in points comes from the name, 7 in "Small Fonts   7 Pt.",
                          // while the size of -9 is an entry of its own. Both have to survive side
                          // by side.
                          auto& font = static_cast<KelFontEl&>(e);
                          EXPECT_EQ(font.fPointSize, 7);
                          EXPECT_EQ(font.getFontInfo()->pointSize, 7);
                          EXPECT_EQ(font.getFontInfo()->size, -9);
                      } });
    cases.push_back({ "image list",
                      std::unique_ptr<KelTable>(tableOf({ { "Bitmap", bitmapNamed("strip") },
                                                          { "Mask Bitmap", bitmapNamed("") },
                                                          { "Bitmap Column Width", KelData(18L) },
                                                          { "Mask Color", KelData(KelColor(0x80, 0x80, 0)) },
                                                          { "Mask Type", KelData(KelEnum(KelAtom("Mask Type Enum"), 1)) } })),
                      [](KelTable& t) { return KelRef<KelResourceEl>(new KelImageListEl(KelAtom("Tools"), t)); },
                      [](KelResourceEl& e) {
                          auto& list = static_cast<KelImageListEl&>(e);
                          EXPECT_EQ(list.fColumnWidth, 18);
                          EXPECT_EQ(list.fMaskType, 1);
                          EXPECT_EQ(static_cast<unsigned long>(list.fMaskColor), static_cast<unsigned long>(KelColor(0x80, 0x80, 0)));
                      } });
    // The table is empty on purpose: a sequence's values are not part of its own saved table, so
    // the loop below has nothing to compare and the check looks at the values themselves.
    cases.push_back({ "string list", std::unique_ptr<KelTable>(new KelTable(2)),
                      [](KelTable&) {
                          return KelRef<KelResourceEl>(new KelStringSeqEl(
                              KelAtom("Colours"), seqOf(kelStringType, { KelData(KelString("a")) })));
                      },
                      [](KelResourceEl& e) { EXPECT_EQ(values(static_cast<KelResSeqEl&>(e).getTypedSeq()).size(), 1u); } });

    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        KelRef<KelResourceEl> element = c.read(*c.saved);
        // getProperties returns a reference to a new table, which the caller has to free.
        std::unique_ptr<KelTable> written(&element->getProperties(false));
        // Equal lengths together with every saved key being found mean that the written table has
        // no extra entry either.
        ASSERT_EQ(written->getLength(), c.saved->getLength());
        for (long i = 0; i < c.saved->getLength(); ++i) {
            const KelAtom key = c.saved->getAtomFromIndex(i);
            SCOPED_TRACE(key.str());
            // Entries are looked up by key, so their order in the written table does not matter.
            // The key has to exist before its type and value are read.
            ASSERT_TRUE(written->entryExists(key));
            EXPECT_EQ(written->getType(key), c.saved->getType(i));
            EXPECT_TRUE(written->get(key) == c.saved->get(i));
        }
        c.check(*element);
    }
}

TEST_F(Resources, ColumnsOfTheStripGiveTheColumnWidth)
{
    // "bhandles" is a 72 by 9 strip of the builder's own resources.
    const struct {
        // 72 pixels in 4 columns give 18 each. No columns gives a width of 1, the smallest the
        // list accepts, and not a division by zero.
        long columns;
        int width;
    } cases[] = { { 4, 18 }, { 0, 1 } };
    for (const auto& c : cases) {
        std::unique_ptr<KelTable> saved(
            tableOf({ { "Bitmap", bitmapNamed("bhandles") }, { "Bitmap Columns", KelData(c.columns) } }));
        KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Handles"), *saved);
        // The width is derived from the loaded picture, so a missing strip stops the test here
        // before it shows up as a wrong column width.
        ASSERT_EQ(list->fImageBitmap->getRect().width(), 72) << "the strip is not loaded";
        EXPECT_EQ(list->fColumnWidth, c.width) << c.columns << " columns";
    }
}

TEST_F(Resources, FontPointSizeIsTheFirstRunOfDigits)
{
    // Spaces before the digits and the text after them are ignored, and a name without digits
    // gives 0.
    const struct {
        const char* name;
        int points;
    } cases[] = { { "Small Fonts   7 Pt.", 7 }, { "Times New Roman 0Pt.", 0 }, { "Arial 12Pt.", 12 }, { "Symbol", 0 } };
    for (const auto& c : cases) {
        KelFontEl font;
        font.fName = c.name;
        EXPECT_EQ(font.getPointSize(), c.points) << c.name;
    }
    KelFontEl font;
    font.fName = "Arial 9Pt.";
    KelData name(KelAtom("Other"));
    // The call answers true although the name stays, so a caller cannot tell from the result that
    // the edit was dropped.
    EXPECT_TRUE(font.setProperty(KelAtom("Name"), name));
    EXPECT_EQ(text(font.fName), "Arial 9Pt.") << "a font's name is not edited";
}

// A space is refused where the kind asks for one word; a name that is
// taken is refused with a beep; the current name passes to the dependents
// and the runtime resource.
TEST_F(Resources, RenamingFollowsTheKindsRules)
{
    // Puts the name into the string lists' manager, where the rename of "Days" to "Taken" has to
    // find it.
    fStringSeqs->add<KelStringSeqEl>("Taken");
    struct Case {
        const char* kind;
        std::function<KelRef<KelResourceEl>()> make;
        const char* wanted;
        bool accepted;
    };
    // "bhandles" is refused although no manager holds it, as the builder's own resources have that
    // name. A bitmap's own name "logo" is accepted, so an unchanged edit does not collide with
    // itself.
    const std::vector<Case> cases = {
        { "bitmap", [] { return KelRef<KelResourceEl>(new KelBitmapEl(KelAtom("logo"))); }, "my logo", false },
        { "string list", [] { return KelRef<KelResourceEl>(new KelStringSeqEl(KelAtom("Days"))); }, "week days", true },
        { "image list", [] { return KelRef<KelResourceEl>(new KelImageListEl(KelAtom("Tools"))); }, "tool images", true },
        { "string list", [] { return KelRef<KelResourceEl>(new KelStringSeqEl(KelAtom("Days"))); }, "Taken", false },
        { "bitmap", [] { return KelRef<KelResourceEl>(new KelBitmapEl(KelAtom("logo"))); }, "bhandles", false },
        { "bitmap", [] { return KelRef<KelResourceEl>(new KelBitmapEl(KelAtom("logo"))); }, "logo", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " to " + c.wanted);
        KelRef<KelResourceEl> element = c.make();
        const std::string before = text(element->fName);
        // The record of beeps grows over all cases, so each case counts only what it adds.
        const std::size_t beeps = twLastBeeps().size();
        KelData value(KelString(c.wanted));
        EXPECT_EQ(element->setProperty(KelAtom("Name"), value), c.accepted);
        EXPECT_EQ(text(element->fName), c.accepted ? c.wanted : before);
        // The label and the name atom have to change together, or stay together when the name is
        // refused.
        EXPECT_EQ(std::string(element->elementName().str()), c.accepted ? c.wanted : before);
        EXPECT_EQ(twLastBeeps().size() - beeps, c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(std::string(KelAtom(value).str()), before) << "the edited value shows the old name";
        }
    }
}

TEST_F(Resources, TheCurrentNameStillReachesDependentsAndTheRuntimeBitmap)
{
    KelBitmapEl* logo = fBitmaps->add<KelBitmapEl>("logo");
    // Loads the runtime bitmap first, so that there is an object for the new name to reach.
    logo->loadResource();
    KelRef<Dependent> user = named<Dependent>("user");
    logo->updateDependency(*user, false);
    KelData value(KelString("logo"));
    // Setting the same name is not cut short: the dependent is told of logo->logo, and the project
    // counts as modified.
    ASSERT_TRUE(logo->setProperty(KelAtom("Name"), value));
    EXPECT_EQ(log(), std::vector<std::string>({ "rename user of logo logo->logo" }));
    EXPECT_EQ(std::string(logo->fBitmap->getName().str()), "logo");
    EXPECT_TRUE(KelProject::projectModified());

    KelData renamed(KelString("banner"));
    ASSERT_TRUE(logo->setProperty(KelAtom("Name"), renamed));
    EXPECT_EQ(std::string(logo->fBitmap->getName().str()), "banner");
}

// 2 is the first free number between String1 and String3, yet the item goes to the end, not into
// the gap. The returned element is the list, not the new item.
TEST_F(Resources, PaletteStringTakesTheFirstFreeNameAtTheEnd)
{
    KelRef<KelStringSeqEl> list = new KelStringSeqEl(
        KelAtom("Days"), seqOf(kelStringType, { KelData(KelString("String1")), KelData(KelString("String3")) }));
    // The prototype has no parent and works by its name alone, which must equal the list's
    // getValidResourceName.
    KelRef<KelStringEl> palette = new KelStringEl(KelData(KelString("String")), nullptr);
    KelRef<KelProjectElement> made = list->createProjectElement(palette, false);
    EXPECT_EQ(made, KelRef<KelProjectElement>(list));
    EXPECT_EQ(names(list->fItems), std::vector<std::string>({ "String1", "String3", "String2" }));
    EXPECT_EQ(values(list->getTypedSeq()), std::vector<std::string>({ "String1", "String3", "String2" }));

    // The same prototype serves an enumeration, which accepts "String" but names its items from
    // its own base text.
    KelRef<KelEnumEl> tags = new KelEnumEl(KelAtom("Sizes"));
    tags->createProjectElement(palette, false);
    EXPECT_EQ(names(tags->fItems), std::vector<std::string>({ "Enum String1" }));
}

TEST_F(Resources, PaletteStringWithNothingSelectedMakesAListOfOne)
{
    FrameScope scope;
    KelRef<KelStringEl> palette = new KelStringEl(KelData(KelString("String")), nullptr);
    // With no selection to follow, the string item asks the string lists' manager for a new list
    // and then adds itself there, which gives "String List1" with the single item "String1".
    palette->createProjectElement(palette, false);
    ASSERT_EQ(fStringSeqs->fResources.length(), 1);
    auto* made = dynamic_cast<KelStringSeqEl*>(fStringSeqs->fResources[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(text(made->fName), "String List1");
    EXPECT_EQ(names(made->fItems), std::vector<std::string>({ "String1" }));
}

TEST_F(Resources, DraggingTheLastItemToTheTopReordersItemsAndValues)
{
    KelRef<KelStringSeqEl> list = new KelStringSeqEl(
        KelAtom("Days"),
        seqOf(kelStringType, { KelData(KelString("mon")), KelData(KelString("tue")), KelData(KelString("wed")) }));
    KelDragDropList items;
    // The third argument names the list as the drag's source. That, and the lack of a source view,
    // make this a move within the list rather than a drag from the palette.
    items.addItem(KelData(static_cast<const KelProbeObject*>(list->fItems[2])), 2, list, nullptr);
    items.getItem(0).fDestinationPosition = 0;
    items.getItem(0).fFirstDestination = list;
    KelDragDropData drag;
    drag.fItems = &items;
    // With the move flag set, acceptDrop takes wed out of row 2 and puts it back at row 0; without
    // it, a copy would be inserted and four items would remain.
    KelCommandStack::dragFlag(drag, kelDragMoveFlag, true);
    list->acceptDrop(drag);
    EXPECT_EQ(names(list->fItems), std::vector<std::string>({ "wed", "mon", "tue" }));
    EXPECT_EQ(values(list->getTypedSeq()), std::vector<std::string>({ "wed", "mon", "tue" }));
}

// A drag from the element palette: its list box and the factory index of
// the dragged element, dropped on a list's row.
class PaletteDrag {
public:
    // The dragged element sits at index 1 behind another one, so a drop that ignored fSourceItem
    // and took the first element would be noticed.
    PaletteDrag(const char* paletteName, KelProjectElement* onto, long at)
    {
        fFactory.add(new KelStringEl(KelData(KelString("Bitmap")), nullptr));
        fFactory.add(new KelStringEl(KelData(KelString(paletteName)), nullptr));
        fSavedFactory = KelProject::fFactoryLists.fProjElFactory;
        // Both the project's factory and the current one have to name the same list, or
        // mightAcceptDrop refuses whatever is dragged.
        KelProject::fFactoryLists.fProjElFactory = &fFactory;
        KelProjectData::setCurrentFactory(&fFactory);
        fItems.addItem(KelData(static_cast<const KelProbeObject*>(fFactory[1])), 1, nullptr, nullptr);
        fItems.getItem(0).fFirstDestination = onto;
        fItems.getItem(0).fDestinationPosition = at;
        fDrag.fItems = &fItems;
        fDrag.fSourceView = &fPalette;
        fDrag.fSourceItem = 1;
        // Starts out as a move, so that a test can see the drop target turn it into a copy.
        KelCommandStack::dragFlag(fDrag, kelDragMoveFlag, true);
    }
    // Both global pointers name a member of this object and have to be changed before it goes.
    ~PaletteDrag()
    {
        KelProject::fFactoryLists.fProjElFactory = fSavedFactory;
        KelProjectData::setCurrentFactory(nullptr);
    }

    KelDragDropData& drag() { return fDrag; }

private:
    KelArray<KelProjectElement> fFactory;
    KelObjectDataArray* fSavedFactory { nullptr };
    KelListbox fPalette;
    KelDragDropList fItems;
    KelDragDropData fDrag;
};

TEST_F(Resources, ThePalettesStringDropsIntoAStringListAsANewItem)
{
    KelRef<KelStringSeqEl> list = new KelStringSeqEl(
        KelAtom("Days"), seqOf(kelStringType, { KelData(KelString("mon")), KelData(KelString("tue")) }));
    PaletteDrag string("String", list, 1);
    // This call has an effect beyond its answer: it clears the move flag, which the next line
    // checks.
    EXPECT_TRUE(list->mightAcceptDrop(string.drag()));
    EXPECT_FALSE(KelCommandStack::dragFlag(string.drag(), kelDragMoveFlag)) << "a palette drop copies";
    list->acceptDrop(string.drag());
    EXPECT_EQ(values(list->getTypedSeq()), std::vector<std::string>({ "mon", "String1", "tue" }));

    // Built while the first drag still exists, so it saves that drag's factory. The two are
    // destroyed in reverse order, which puts the outermost factory back last.
    PaletteDrag colour("Color", list, 0);
    EXPECT_FALSE(list->mightAcceptDrop(colour.drag())) << "a colour is no string";
}

TEST_F(Resources, ReadOnlySpreadsToTheItems)
{
    KelRef<KelStringSeqEl> list = new KelStringSeqEl(
        KelAtom("Days"), seqOf(kelStringType, { KelData(KelString("mon")), KelData(KelString("tue")) }));
    // Set on the list alone; the loop then checks that each item took the flag over and refuses
    // its deletion because of it.
    list->isReadOnly(true);
    for (long i = 0; i < list->fItems.length(); ++i) {
        EXPECT_TRUE(list->fItems[i]->isReadOnly()) << i;
        EXPECT_FALSE(list->fItems[i]->deleteSelf(true)) << i;
    }
    PaletteDrag string("String", list, 0);
    // The name and the factory would both fit here, so the read-only flag is the only reason left
    // for the refusal.
    EXPECT_FALSE(list->mightAcceptDrop(string.drag()));
    EXPECT_EQ(list->fItems.length(), 2);
}

TEST_F(Resources, StringItemValueChangesItsListAtOnce)
{
    KelRef<KelStringSeqEl> list
        = new KelStringSeqEl(KelAtom("Days"), seqOf(kelStringType, { KelData(KelString("mon")) }));
    KelData value(KelString("monday"));
    // Edits the item, never the list. The value in the list can change only through the item's
    // parent pointer.
    list->fItems[0]->setProperty(KelAtom("Value"), value);
    EXPECT_EQ(text(list->fItems[0]->fName), "monday");
    EXPECT_EQ(values(list->getTypedSeq()), std::vector<std::string>({ "monday" }));
}

// Saving takes the values, not the items: a changed colour must be there
// without any further step.
TEST_F(Resources, ColorItemValueChangesItsListAtOnce)
{
    const KelColor red(255, 0, 0);
    const KelColor blue(0, 0, 255);
    KelRef<KelColorSeqEl> list = new KelColorSeqEl(KelAtom("Warm"), seqOf(kelColorType, { KelData(red) }));
    auto* item = dynamic_cast<KelColorEl*>(list->fItems[0]);
    ASSERT_NE(item, nullptr);
    KelData value(blue);
    // The new colour has to reach the item, the list's values and the modified flag in one call.
    // Colours are compared as numbers.
    item->setProperty(KelAtom("Value"), value);
    EXPECT_EQ(static_cast<unsigned long>(item->getColor()), static_cast<unsigned long>(blue));
    ASSERT_EQ(list->getTypedSeq().getLength(), 1);
    EXPECT_EQ(static_cast<unsigned long>(list->getTypedSeq().get(0)), static_cast<unsigned long>(blue));
    EXPECT_TRUE(KelProject::projectModified());
}

TEST_F(Resources, ImageListDependencyMovesBetweenBitmaps)
{
    KelBitmapEl* first = fBitmaps->add<KelBitmapEl>("first");
    KelBitmapEl* second = fBitmaps->add<KelBitmapEl>("second");
    KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Tools"));
    KelData one = bitmapNamed("first");
    list->setProperty(KelAtom("Bitmap"), one);
    EXPECT_TRUE(depends(*first, list));
    KelData two = bitmapNamed("second");
    // Choosing another bitmap has to withdraw the list from the first one's dependents as well as
    // enter it in the second's; otherwise deleting the first would still touch the list.
    list->setProperty(KelAtom("Bitmap"), two);
    EXPECT_FALSE(depends(*first, list));
    EXPECT_TRUE(depends(*second, list));

    // Answers the question the deletion puts in a message box; the dependency dialog is already
    // answered by the fixture.
    twScriptMessageBoxAnswers({ IDYES });
    ASSERT_TRUE(second->deleteSelf(true));
    EXPECT_EQ(fBitmaps->fResources.length(), 1);
    // The deleted bitmap is cleared from its dependent, so the list does not go on naming a
    // resource the project has lost.
    EXPECT_EQ(list->fImageBitmap->getName(), KEL_NIL_ATOM);
}

// One bitmap fills two properties of the same dependent. The result pinned here is that the mask
// is cleared while the image goes on naming "both".
TEST_F(Resources, DeletingABitmapUsedAsImageAndMaskClearsTheMaskOnly)
{
    KelBitmapEl* both = fBitmaps->add<KelBitmapEl>("both");
    KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Tools"));
    KelData image = bitmapNamed("both");
    KelData mask = bitmapNamed("both");
    list->setProperty(KelAtom("Bitmap"), image);
    list->setProperty(KelAtom("Mask Bitmap"), mask);
    ASSERT_TRUE(both->deleteSelf(true));
    EXPECT_EQ(list->fMaskBitmap->getName(), KEL_NIL_ATOM);
    EXPECT_EQ(std::string(list->fImageBitmap->getName().str()), "both");
}

// Without following, the list would name a bitmap the project no longer
// has, and the bitmap's later deletion would not reach it.
TEST_F(Resources, ImageListFollowsItsBitmapsRename)
{
    KelBitmapEl* strip = fBitmaps->add<KelBitmapEl>("strip");
    KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Tools"));
    KelData image = bitmapNamed("strip");
    list->setProperty(KelAtom("Bitmap"), image);
    KelData renamed(KelString("tools_strip"));
    ASSERT_TRUE(strip->setProperty(KelAtom("Name"), renamed));

    // Read through the saved table, because that is where an outdated name would end up in the
    // project.
    std::unique_ptr<KelTable> saved(&list->getProperties(false));
    EXPECT_EQ(std::string(KelBitmap(saved->get(KelAtom("Bitmap"))).getName().str()), "tools_strip");
    // The deletion after the rename shows that the dependency itself has survived, not only the
    // name.
    ASSERT_TRUE(strip->deleteSelf(true));
    EXPECT_EQ(list->fImageBitmap->getName(), KEL_NIL_ATOM);
}

TEST_F(Resources, ColumnWidthBelowOneIsToldOnceAndKept)
{
    KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Tools"));
    KelData width(18L);
    // A valid width comes first, so that keeping 18 after the refusal differs from falling back to
    // a default.
    ASSERT_TRUE(list->setProperty(KelAtom("Bitmap Column Width"), width));
    KelData zero(0L);
    EXPECT_FALSE(list->setProperty(KelAtom("Bitmap Column Width"), zero));
    EXPECT_EQ(list->fColumnWidth, 18);
    const auto boxes = twLastMessageBoxes();
    // Exactly one box: the refusal is told once, and the flag checked below records that a message
    // was shown.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Image List Column Width");
    EXPECT_EQ(boxes[0].text, "Column width must be greater than zero.");
    EXPECT_TRUE(KelPropertyListView::fMessageDisplayed);
    // 1 is the smallest width accepted, the other side of the bound that refused 0.
    KelData one(1L);
    EXPECT_TRUE(list->setProperty(KelAtom("Bitmap Column Width"), one));
    EXPECT_EQ(list->fColumnWidth, 1);
}

TEST(TemplateResourceFile, OnlyAPathInsideTheFolderMayBeDeleted)
{
    // What counts is where the path ends up and whether it leaves the folder on the way.
    // "pics/../logo.bmp" stays inside, "pics\\..\\..\\logo.bmp" climbs one level too far, and
    // "pics/.." is the folder itself. Both kinds of slash are tried, as are rooted paths and drive
    // letters.
    const struct {
        const char* path;
        bool deletable;
    } cases[] = {
        { "logo.bmp", true },           { "pics\\logo.bmp", true },       { "pics/../logo.bmp", true },
        { "", false },                  { "\\windows\\logo.bmp", false }, { "/etc/passwd", false },
        { "C:\\pics\\logo.bmp", false }, { "..\\logo.bmp", false },        { "pics\\..\\..\\logo.bmp", false },
        { "pics/..", false },           { ".", false },                   { "..\\template\\logo.bmp", false },
        { "pics\\..\\..\\other\\logo.bmp", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kelTemplateResourceDeletable(KelString(c.path)), c.deletable) << c.path;
}

namespace {

// The hook is a plain function pointer and can carry no state, so the record is a static that each
// test clears before use.
std::vector<std::string>& templateDeletions()
{
    static std::vector<std::string> deleted;
    return deleted;
}

void recordTemplateDeletion(const KelFilePath&, const KelFilePath& file)
{
    templateDeletions().push_back(text(file.getWholePath()));
}

} // namespace

// A template's resource takes its file along only when the file lies in
// the template's folder; an ordinary project keeps its files.
TEST_F(Resources, DeletingATemplatesBitmapDeletesOnlyAFileInsideIt)
{
    FrameScope scope;
    // Replaces the real deletion by a record, so no file is touched.
    kelDeleteResourceFromTemplateFunc = &recordTemplateDeletion;
    const struct {
        int projectType;
        const char* file;
        bool deleted;
    } cases[] = { { 0, "logo.bmp", false }, { 1, "logo.bmp", true }, { 1, "..\\..\\logo.bmp", false },
                  { 1, "/tmp/logo.bmp", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in a project of type " + std::to_string(c.projectType));
        templateDeletions().clear();
        scope.project().takeTables(new KelTable(2), new KelTable(2), tableOf({ { "Type", KelData(c.projectType) } }));
        KelBitmapEl* logo = fBitmaps->add<KelBitmapEl>("logo");
        logo->fFileName = c.file;
        // One answer is scripted for each round, as each round deletes a bitmap of its own.
        twScriptMessageBoxAnswers({ IDYES });
        // The bitmap itself is deleted in every case; only the fate of its file differs.
        ASSERT_TRUE(logo->deleteSelf(true));
        EXPECT_EQ(templateDeletions(), c.deleted ? std::vector<std::string>({ c.file }) : std::vector<std::string>());
    }
    // The fixture does not reset this hook, so the test has to.
    kelDeleteResourceFromTemplateFunc = nullptr;
}

// The parent is not counted: an item that outlives its list must not
// reach back into it.
TEST_F(Resources, AnItemWhoseListIsGoneIsAPrototype)
{
    // Declared outside the block, so these references keep both items alive after their lists are
    // destroyed at its end.
    KelRef<KelStringEl> kept;
    KelRef<KelColorEl> keptColor;
    {
        KelRef<KelStringSeqEl> list
            = new KelStringSeqEl(KelAtom("Days"), seqOf(kelStringType, { KelData(KelString("mon")) }));
        kept = dynamic_cast<KelStringEl*>(list->fItems[0]);
        KelRef<KelColorSeqEl> colours
            = new KelColorSeqEl(KelAtom("Warm"), seqOf(kelColorType, { KelData(KelColor(1, 2, 3)) }));
        keptColor = dynamic_cast<KelColorEl*>(colours->fItems[0]);
        ASSERT_EQ(kept->getParent(), list);
    }
    // The list's destructor has cleared the pointers it had on record; an item does nothing itself
    // to notice that its list is gone.
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(keptColor->getParent(), nullptr);
    KelData value(KelString("tue"));
    // Without a parent the item still takes the new value and only skips the update of a list.
    // Deleting is refused, as there is nothing to be removed from.
    EXPECT_TRUE(kept->setProperty(KelAtom("Value"), value));
    EXPECT_EQ(text(kept->fName), "tue");
    KelData colour(KelColor(4, 5, 6));
    EXPECT_TRUE(keptColor->setProperty(KelAtom("Value"), colour));
    EXPECT_FALSE(kept->deleteSelf(true));
    EXPECT_FALSE(keptColor->deleteSelf(true));
}

// The sheet's file chooser comes back through the file property: the
// stored path is relative once the project has a file, whole before.
TEST_F(Resources, AChosenFileIsStoredRelativeToTheProjectFile)
{
    FrameScope scope;
    const struct {
        const char* projectFile;
        const char* stored;
    } cases[] = { { "", "/work/shop/pics/logo.bmp" }, { "/work/shop/shop.kpj", "pics\\logo.bmp" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectFile);
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        KelRef<KelBitmapEl> logo = new KelBitmapEl(KelAtom("logo"));
        std::unique_ptr<KelTable> sheet(&logo->getProperties(true));
        ASSERT_TRUE(sheet->entryExists(KelAtom("Bitmap")));
        KelData chooser = sheet->get(KelAtom("Bitmap"));
        // The sheet's entry is the chooser object itself. Setting a path on it does what the
        // user's choice would do, and the same value then goes back through setProperty.
        KelFileInfo* files = KelResourceEl::fChosenFilesFunc(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(chooser)));
        ASSERT_NE(files, nullptr);
        files->setFilePath(KelFilePath("/work/shop/pics/logo.bmp"), 0);
        // Set only after the sheet was made, so the path has to be made relative when the choice
        // is stored, not when the sheet is opened.
        KelSaveAsTool::fCurrentFilePath = KelFilePath(c.projectFile);
        // Cleared just before the edit, so the flag checked below can come only from setProperty.
        KelProject::setProjectModified(false);
        ASSERT_TRUE(logo->setProperty(KelAtom("Bitmap"), chooser));
        std::unique_ptr<KelTable> saved(&logo->getProperties(false));
        EXPECT_EQ(text(KelString(saved->get(KelAtom("Source File")))), c.stored);
        EXPECT_TRUE(KelProject::projectModified());
    }
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
}

TEST_F(Resources, AFontFromTheDialogIsNamedByFaceAndPoints)
{
    // The face and the points make the name, "Arial" and 9 giving "Arial 9Pt.", while the size of
    // -12 does not appear in it.
    KelFontInfo info;
    info.name = "Arial";
    info.pointSize = 9;
    info.size = -12;
    info.style = 2;
    KelFontEl arial(info);
    EXPECT_EQ(text(arial.fName), "Arial 9Pt.");
    EXPECT_NE(arial.elementName(), KEL_NIL_ATOM);
    info.name = "Courier";
    info.pointSize = 10;
    KelFontEl courier(info);
    KelFontInfo* first = arial.getFontInfo();
    // Every call fills the same description again, so after this one the first pointer also shows
    // Courier. A caller that needs a font's data for longer has to copy it.
    KelFontInfo* second = courier.getFontInfo();
    EXPECT_EQ(first, second) << "one description serves every font";
    EXPECT_EQ(text(second->name), "Courier");
    EXPECT_EQ(static_cast<int>(second->pointSize), 10);
}

// The user keeps the resource in the dependency dialog: nothing of it
// goes, its file included.
TEST_F(Resources, AKeptDeletionLeavesTheBitmapItsImageAndItsFile)
{
    FrameScope scope;
    kelDeleteResourceFromTemplateFunc = &recordTemplateDeletion;
    templateDeletions().clear();
    scope.project().takeTables(new KelTable(2), new KelTable(2), tableOf({ { "Type", KelData(1) } }));
    KelBitmapEl* strip = fBitmaps->add<KelBitmapEl>("bhandles");
    // The project has type 1 and the file lies inside the folder, so a deletion that went through
    // would have passed the file to the hook. The empty record therefore proves that the refusal
    // came first.
    strip->fFileName = "handles.bmp";
    strip->loadResource();
    KelRef<KelImageListEl> list = new KelImageListEl(KelAtom("Tools"));
    KelData image = bitmapNamed("bhandles");
    list->setProperty(KelAtom("Bitmap"), image);
    // Without a dialog function the deletion counts as refused. The fixture's destructor restores
    // the saved one.
    KelProjectElement::fDependencyDialogFunc = nullptr;
    EXPECT_FALSE(strip->deleteSelf(true));
    EXPECT_EQ(fBitmaps->fResources.length(), 1);
    // The image has to be still loaded, not merely the element still listed.
    EXPECT_NE(strip->fBitmap->getResourceHandle(), nullptr);
    EXPECT_EQ(std::string(list->fImageBitmap->getName().str()), "bhandles");
    EXPECT_TRUE(templateDeletions().empty());
    kelDeleteResourceFromTemplateFunc = nullptr;
}

TEST_F(Resources, OnlyAResourcePrototypeAddsResourcesFromFiles)
{
    KelRef<KelBitmapEl> palette = new KelBitmapEl(KelAtom("Bitmap"));
    KelRef<KelStringEl> item = new KelStringEl(KelData(KelString("String")), nullptr);
    // A string item, or no prototype at all, gives an empty reference, so no file dialog is opened
    // for it.
    EXPECT_FALSE(palette->createProjectElement(item, true));
    EXPECT_FALSE(palette->createProjectElement(nullptr, true));
    KelResourceEl plain;
    KelDragDropData drag;
    EXPECT_FALSE(plain.mightAcceptDrop(drag));
    EXPECT_FALSE(plain.deleteSelf(true)) << "no manager, nothing to delete from";
}

TEST_F(Resources, AssigningAnEnumerationCopiesItsTagsNotItsItems)
{
    KelEnumEl sizes(KelAtom("Sizes"), seqOf(kelAtomType, { KelData(KelAtom("Small")), KelData(KelAtom("Large")) }));
    KelEnumEl other(KelAtom("Other"), seqOf(kelAtomType, { KelData(KelAtom("One")) }));
    // Copies the two tags over the one; the items of the target still show "One", as assignment
    // does not rebuild them.
    other = sizes;
    EXPECT_EQ(other.getTypedSeq().getLength(), 2);
    EXPECT_EQ(names(other.fItems), std::vector<std::string>({ "One" }));
    std::unique_ptr<KelTable> saved(&sizes.getProperties(false));
    // The saved table holds nothing, for an enumeration's tags are not written there. The sheet's
    // table adds the name and the tag editor.
    EXPECT_EQ(saved->getLength(), 0);
    std::unique_ptr<KelTable> sheet(&sizes.getProperties(true));
    EXPECT_TRUE(sheet->entryExists(KelAtom("Name")));
    EXPECT_TRUE(sheet->entryExists(KelAtom("Tag List")));
}

// The inspector's views show the runtime resource through the field the
// class description names.
TEST_F(Resources, TheFileKindsPublishTheirRuntimeResource)
{
    KelBitmapEl bitmap(KelAtom("bhandles"));
    KelIconEl icon(KelAtom("MFCDIALOG"));
    KelCursorEl cursor(KelAtom("hand"));
    bitmap.loadResource();
    icon.loadResource();
    cursor.loadResource();
    // The field is looked up by its published name and must give the very object that
    // getSystemResource returns, not an equal one.
    const struct {
        KelResourceEl* element;
        const char* field;
    } cases[] = { { &bitmap, "fBitmap" }, { &icon, "fIcon" }, { &cursor, "fCursor" } };
    for (const auto& c : cases) {
        const KelData value = c.element->getFieldByName(KelAtom(c.field));
        EXPECT_EQ(static_cast<KelProbeObject*>(value), static_cast<KelProbeObject*>(c.element->getSystemResource()))
            << c.field;
        // Two null pointers would also be equal above, so the resource has to be there.
        EXPECT_NE(c.element->getSystemResource(), nullptr) << c.field;
    }
    EXPECT_EQ(bitmap.getRect().width(), 72);
}

TEST_F(Resources, InspectingABitmapTwiceShowsOneWindow)
{
    FrameScope scope;
    KelLocalClient client;
    // Makes the client current for the rest of the test; the switch is a local object and ends
    // with it.
    KelCurrentClientSwitch current { &client };
    KelRef<KelBitmapEl> strip = new KelBitmapEl(KelAtom("bhandles"));
    strip->loadResource();
    strip->inspect();
    // This reference keeps the first shell alive to the end. Its address therefore cannot be used
    // again, which gives the later comparison with the new shell its meaning.
    KelRef<KelShell> first = strip->getOpenShell();
    ASSERT_TRUE(first) << "no inspector window";
    const long open = scope.fFrame.fChildViewList.length();
    strip->inspect();
    EXPECT_EQ(strip->getOpenShell(), first);
    EXPECT_EQ(scope.fFrame.fChildViewList.length(), open) << "a second window opened";
    // Makes the frame and the element forget the shell, but the shell itself is closed by a
    // separate call afterwards. Only then does inspecting open a new one.
    EXPECT_TRUE(scope.fFrame.childMDIViewClosing(strip));
    EXPECT_FALSE(strip->getOpenShell());
    EXPECT_EQ(scope.fFrame.fChildViewList.length(), open - 1);
    KelShell::closeShell(first, kelCloseCancel);
    strip->inspect();
    EXPECT_TRUE(strip->getOpenShell());
    EXPECT_NE(strip->getOpenShell(), first);
    // Tidies up the second window in the same two steps, taking the reference before the element
    // lets go of its shell.
    KelRef<KelShell> second = strip->getOpenShell();
    scope.fFrame.childMDIViewClosing(strip);
    KelShell::closeShell(second, kelCloseCancel);
}

namespace {

// Takes the path by value and changes its own copy, so the caller's path with forward slashes can
// still be used to create the file.
std::string backslashed(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// A bitmap of one red pixel.
std::string writeBitmap(const std::string& path)
{
    const std::uint8_t bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
        4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   //
        0, 0, 255, 0,                                                 // the pixel, padded
    };
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before its path is returned. Binary mode keeps the bytes from being translated.
    std::ofstream(path, std::ios::binary) << std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return backslashed(path);
}

// Makes a bitmap element of each chosen file, as the bitmaps' manager does.
class FileManager : public Manager {
public:
    FileManager() : Manager("Bitmap", [](const KelAtom& n) { return new KelBitmapEl(n); }) { }
    // Also reports through index where the new element went, which is the last place because it is
    // appended.
    KelResourceEl* getResourceObject(const KelAtom& name, const KelFilePath& file, long& index) override
    {
        auto* element = new KelBitmapEl(name, KelAtom(file.getWholePath()));
        addElement(fResources, element, -1);
        index = fResources.length() - 1;
        return element;
    }
    using Manager::getResourceObject;
};

} // namespace

// The palette's bitmap opens the Open dialog on the kind's files; each file
// chosen becomes a bitmap named after it, stored relative to the project.
TEST_F(Resources, ThePalettesBitmapAddsAnElementForEachChosenFile)
{
    FrameScope scope;
    KelLocalClient client;
    KelCurrentClientSwitch current { &client };
    KelRef<FileManager> files = new FileManager;
    // Takes the place of the fixture's bitmap manager, because that one makes elements from a name
    // alone and would lose the file. The fixture's destructor clears the pointer.
    KelResourceElMgr::fProjectManagers.bitmaps = files;
    std::filesystem::create_directories(scope.path("pics"));
    const std::string logo = writeBitmap(scope.path("pics/Logo.bmp"));
    const std::string other = writeBitmap(scope.path("pics/Banner.bmp"));
    // The project file lies in the folder above pics, which is why the stored paths begin with
    // "pics\\".
    KelSaveAsTool::fCurrentFilePath = backslashed(scope.path("shop.kpj")).c_str();

    twResetCommonDialogs();
    // The first dialog returns two files and the second none, which stands for Cancel.
    twScriptFileDialogs({ TwFileDialogAnswer { { logo, other } }, TwFileDialogAnswer {} });
    KelRef<KelBitmapEl> palette = new KelBitmapEl(KelAtom("Bitmap"));
    KelRef<KelProjectElement> made = palette->createProjectElement(palette, false);
    // As with a string item, the answer is the container that received the additions, here the
    // manager.
    EXPECT_EQ(made, KelRef<KelProjectElement>(files));
    std::vector<std::string> added;
    for (long i = 0; i < files->fResources.length(); ++i)
        added.push_back(std::string(files->fResources[i]->elementName().str()) + " " +
                        text(files->fResources[i]->getFileName()));
    // The names are the file names in lower case without their extension, while the stored paths
    // keep their spelling. Banner comes first although Logo was listed first in the answer.
    EXPECT_EQ(added, std::vector<std::string>({ "banner pics\\Banner.bmp", "logo pics\\Logo.bmp" }));
    EXPECT_TRUE(KelProject::projectModified());

    // Cancelled, the dialog adds nothing.
    palette->createProjectElement(palette, false);
    EXPECT_EQ(files->fResources.length(), 2);
    const auto asked = twLastFileDialogs();
    // Two dialogs on record show that the second call did ask and was cancelled, rather than
    // returning early.
    ASSERT_EQ(asked.size(), 2u);
    // The file path and the dialog script are global and not reset by the fixture.
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
    twResetCommonDialogs();
}
