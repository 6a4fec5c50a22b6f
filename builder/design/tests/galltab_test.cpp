// The gallery's tabs and items: their stored forms through a map file, the
// sheet's wizard choice and the wizard a template names, the drop rule, the
// scrolling of a tab's list, and the template table an item owns.
#include "design/galltab.hpp"
#include "design/tabItem.hpp"

#include "classes/classel.hpp"
#include "connections/dialogel.hpp"
#include "tests/fixtures/conditioncheck.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include <edit.hpp>
#include <kelclass.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <view.hpp>
#include <viewobj.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using projtesting::FrameScope;
using projtesting::ListAdapter;

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string text(const KelAtom& value)
{
    return value == KEL_NIL_ATOM ? std::string() : std::string(value.str());
}

// Null means that the key is missing or holds something else. The sequence is still part of the
// table, so it may be used only while the table lives.
KelTypedSeq* seqIn(KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(value);
}

// The keys come in the table's own order, so a comparison with a list of names also checks the
// order in which a tab or an item stores them.
std::vector<std::string> keysOf(KelTable& table)
{
    std::vector<std::string> keys;
    for (long i = 0; i < table.getLength(); ++i)
        keys.push_back(table.getAtomFromIndex(i).str());
    return keys;
}

std::vector<std::string> atomsOf(KelTypedSeq& list)
{
    std::vector<std::string> atoms;
    for (long i = 0; i < list.getLength(); ++i) {
        KelAtom entry;
        list.get(i).getAtom(entry);
        atoms.push_back(text(entry));
    }
    return atoms;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

// Gives null for an element that is no KelTabItem, so one check of the pointer covers the row and
// its type.
KelTabItem* itemAt(KelTab& tab, long index)
{
    return dynamic_cast<KelTabItem*>(KelProjectElement::elementAt(tab.fItems, index));
}

// A map file as the gallery writes it: the count and one table per tab.
class MapFile {
public:
    // The number in the name grows with each object, so a test can have several files at once, as
    // the first test below does with three.
    MapFile() : fPath(::testing::TempDir() + "galltab-" + std::to_string(++fCount) + ".map") { }
    ~MapFile() { std::remove(fPath.c_str()); }

    // The tables go into the list and from there into the map, so the caller gives them up: a test
    // that holds one in a unique_ptr releases it first. The count can be fixed at 7 because read()
    // does not look at it.
    void write(std::vector<KelTable*> tabs)
    {
        KelTable map(4);
        map.set(KelAtom("Count"), KelData(7));
        auto* list = new KelTypedSeq(kelTableType, 4, true);
        for (KelTable* tab : tabs)
            list->pushValue(KelData(tab));
        map.set(KelAtom("Tab List"), KelData(list));
        map.write(KelFilePath(fPath.c_str()), kelTextTableFormat, true, '\t', 1);
    }

    // The tabs the file lists, each read into a new tab.
    std::vector<KelRef<KelTab>> read()
    {
        // The map is gone at the end of the call while the tabs are handed back, so setProperties
        // must have taken what it needs out of the tables by then. A file without a Tab List gives
        // no tabs.
        KelTable map(4);
        map.read(KelFilePath(fPath.c_str()));
        std::vector<KelRef<KelTab>> tabs;
        KelTypedSeq* list = seqIn(map, "Tab List");
        for (long i = 0; list && i < list->getLength(); ++i) {
            KelRef<KelTab> tab = new KelTab;
            tab->setProperties(*static_cast<KelTable*>(list->get(i)));
            tabs.push_back(tab);
        }
        return tabs;
    }

    const std::string fPath;

private:
    static inline int fCount = 0;
};

// The caller owns the result and either keeps it in a unique_ptr or passes it on to tabTable. The
// entries come as a vector, so the keys are set in the order written.
KelTable* itemTable(std::vector<std::pair<const char*, KelData>> entries)
{
    auto* table = new KelTable(4);
    for (auto& [key, value] : entries)
        table->set(KelAtom(key), value);
    return table;
}

// The caption's key is a parameter because the first test also needs a legacy tab, which has its
// title under Name. The item tables pass into the new list, so the caller is left with the tab's
// table alone.
KelTable* tabTable(const char* captionKey, const char* caption, std::vector<KelTable*> items)
{
    auto* table = new KelTable(4);
    table->set(KelAtom(captionKey), KelData(KelString(caption)));
    auto* list = new KelTypedSeq(kelTableType, 4, true);
    for (KelTable* item : items)
        list->pushValue(KelData(item));
    table->set(KelAtom("Tab Item List"), KelData(list));
    return table;
}

// A class registered for a test, deriving from another by name.
class StandInClass : public KelRTMetaObject {
public:
    // The superclass is kept as a name and not as a pointer, so a class can derive from another
    // one made here, as BldGalleryClassWizardC does from BldGalleryClassWizardA.
    StandInClass(const char* name, const char* superClass)
        : KelRTMetaObject(KelAtom(name), "KEL_BUILDER", kelMetaClass, 0, nullptr, nullptr, nullptr, false),
          fSuperClass(superClass)
    {
    }
    KelAtom getSuperClassName() override { return fSuperClass; }

private:
    KelAtom fSuperClass;
};

// The default wizards (stood in for while the library has none) and a few
// registered classes derived from them.
class Wizards {
public:
    Wizards()
    {
        // KelTemplateWizard comes first because the other three derive from it. A wizard that the
        // registry already knows is left alone, so the tests work with or without the library's
        // own classes.
        for (const char* wizard : { "KelTemplateWizard", "KelProjectWizard", "KelClassWizard", "KelMemberWizard" })
            if (!KelMetaObject::getMetaObject(KelAtom(wizard), true))
                fClasses.emplace_back(new StandInClass(wizard, wizard == std::string("KelTemplateWizard")
                                                                   ? "KelObject"
                                                                   : "KelTemplateWizard"));
        // The classes cover the cases the list has to tell apart: direct children of three
        // defaults, a grandchild of KelClassWizard and, in BldGalleryStranger, a class that
        // derives from none of them. Their common prefix is what ours() goes by.
        for (auto [name, super] : { std::pair { "BldGalleryClassWizardA", "KelClassWizard" },
                                    std::pair { "BldGalleryProjectWizard", "KelProjectWizard" },
                                    std::pair { "BldGalleryClassWizardB", "KelClassWizard" },
                                    std::pair { "BldGalleryMemberWizard", "KelMemberWizard" },
                                    std::pair { "BldGalleryClassWizardC", "BldGalleryClassWizardA" },
                                    std::pair { "BldGalleryStranger", "KelObject" } })
            fClasses.emplace_back(new StandInClass(name, super));
    }

    // The names of ours among `names`, in that order.
    static std::vector<std::string> ours(const std::vector<std::string>& names)
    {
        // A name is kept when BldGallery is found at position 0. The registry may hold other
        // wizards as well, and those must not upset the comparisons.
        std::vector<std::string> kept;
        for (const std::string& name : names)
            if (name.rfind("BldGallery", 0) == 0)
                kept.push_back(name);
        return kept;
    }

    // Ours derived from `wizard`, in the order the registry walks them.
    static std::vector<std::string> derivedInRegistryOrder(const char* wizard)
    {
        std::vector<std::string> names;
        // The first call gives a function, which then makes the iterator, and the unique_ptr
        // deletes it. The expected order is taken from the registry itself, so the tests do not
        // depend on how it arranges its classes.
        std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetAllMetaObjectIterator()());
        for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next())
            if (meta->inheritsFrom(KelAtom(wizard)))
                names.push_back(text(meta->className()));
        return ours(names);
    }

private:
    std::vector<std::unique_ptr<StandInClass>> fClasses;
};

// ==== stored forms

TEST(GalleryMapFile, TabsAndItemsComeBackFromTheMapFileAsTheyWereStored)
{
    MapFile file;
    KelTable* full = itemTable({ { "Caption", KelData(KelString("Order Form")) },
                                 { "Author", KelData(KelString("Ada")) },
                                 { "Picture", KelData(31UL) },
                                 { "Class Name", KelData(KelAtom("Order Pictures")) },
                                 { "Memo", KelData(KelString("A form for orders.")) },
                                 { "Template File", KelData(KelString("temp3_OrderForm.kpj")) },
                                 { "Type", KelData(3) },
                                 { "Wizard", KelData(KelAtom("KelMemberWizard")) } });
    // With no type, wizard, picture or class name stored, this item shows what setProperties
    // leaves in their place: type -1, KelTemplateWizard, the value for no picture and the common
    // picture class.
    KelTable* bare = itemTable({ { "Caption", KelData(KelString("Broken")) },
                                 { "Template File", KelData(KelString("temp4_Broken.kpj")) } });
    file.write({ tabTable("Caption", "Forms", { full, bare }), tabTable("Name", "Legacy", {}) });

    std::vector<KelRef<KelTab>> tabs = file.read();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(text(tabs[0]->fName), "Forms");
    EXPECT_EQ(text(tabs[1]->fName), "Legacy") << "a tab without a caption takes its name";
    EXPECT_EQ(tabs[1]->fItems.length(), 0);
    ASSERT_EQ(tabs[0]->fItems.length(), 2);

    KelTabItem* form = itemAt(*tabs[0], 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text(form->fName), "Order Form");
    EXPECT_EQ(text(form->fAuthor), "Ada");
    EXPECT_EQ(static_cast<unsigned long>(form->fPicture), 31UL);
    EXPECT_EQ(text(KelAtom(form->fClassName)), "Order Pictures");
    EXPECT_EQ(text(form->fMemo), "A form for orders.");
    EXPECT_EQ(text(form->fTemplateFile.getFilePath(0).getWholePath()), "temp3_OrderForm.kpj");
    EXPECT_EQ(static_cast<int>(form->fType), 3);
    EXPECT_EQ(text(KelAtom(form->fWizardName)), "KelMemberWizard");
    // The map has no entry for the view name. It is derived from the template file, so
    // temp3_OrderForm.kpj gives temp3_OrderForm.
    EXPECT_EQ(text(KelAtom(form->fViewName)), "temp3_OrderForm") << "the template file's base name";
    EXPECT_EQ(text(form->fToolTipText), "Order Form");

    KelTabItem* broken = itemAt(*tabs[0], 1);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(static_cast<int>(broken->fType), -1) << "no type: the template cannot be used";
    EXPECT_EQ(text(KelAtom(broken->fWizardName)), "KelTemplateWizard");
    EXPECT_EQ(static_cast<unsigned long>(broken->fPicture), 0xFFFFFFFFUL) << "no picture";
    EXPECT_EQ(text(KelAtom(broken->fClassName)), "KEL Template Class Pictures");
    EXPECT_TRUE(broken->fMemo.isNull());
    EXPECT_TRUE(broken->fAuthor.isNull());

    // What the tabs store holds every key, in the stored order, and is read
    // back into the same file.
    std::unique_ptr<KelTable> stored(&tabs[0]->getProperties(false));
    // getProperties hands out a new table by reference and leaves it to the caller, hence the
    // unique_ptr made from its address. With false it gives the form for the map file; with true,
    // used further down, the form for the item's sheet.
    EXPECT_EQ(keysOf(*stored), (std::vector<std::string> { "Caption", "Tab Item List" }));
    KelTypedSeq* items = seqIn(*stored, "Tab Item List");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->getLength(), 2);
    EXPECT_EQ(keysOf(*static_cast<KelTable*>(items->get(0))),
              (std::vector<std::string> { "Caption", "Author", "Picture", "Class Name", "Memo", "Template File", "Type",
                                          "Wizard" }));
    MapFile again;
    again.write({ stored.release(), &tabs[1]->getProperties(false) });
    std::vector<KelRef<KelTab>> reread = again.read();
    MapFile third;
    // This file is compared with the one it was read from and not with the first, since one pass
    // through the classes fills in what was missing there: the defaults of the bare item and the
    // Caption of the legacy tab.
    third.write({ &reread[0]->getProperties(false), &reread[1]->getProperties(false) });
    EXPECT_EQ(fileText(third.fPath), fileText(again.fPath));
    std::unique_ptr<KelTable> legacy(&reread[1]->getProperties(false));
    EXPECT_EQ(text(KelString(legacy->get(KelAtom("Caption")))), "Legacy") << "a legacy tab is stored with a caption";
}

// The list grows from 1 to 3: setProperties adds the stored items behind those the tab has and
// does not empty the list. Reading the same table twice into one tab would therefore list its
// items twice.
TEST(GalleryMapFile, ATabReadAgainKeepsItsItemsAndAppendsTheNewOnes)
{
    KelRef<KelTab> tab = new KelTab;
    KelRef<KelTabItem> kept = new KelTabItem;
    kept->fName = KelString("Kept");
    tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(kept))));

    std::unique_ptr<KelTable> twoMore(tabTable("Caption", "Forms",
                                               { itemTable({ { "Caption", KelData(KelString("First")) } }),
                                                 itemTable({ { "Caption", KelData(KelString("Second")) } }) }));
    tab->setProperties(*twoMore);
    ASSERT_EQ(tab->fItems.length(), 3);
    EXPECT_EQ(itemAt(*tab, 0), static_cast<KelTabItem*>(kept));
    EXPECT_EQ(text(itemAt(*tab, 1)->fName), "First");
    EXPECT_EQ(text(itemAt(*tab, 2)->fName), "Second");

    KelTable captionOnly(4);
    captionOnly.set(KelAtom("Caption"), KelData(KelString("Renamed")));
    tab->setProperties(captionOnly);
    EXPECT_EQ(text(tab->fName), "Renamed");
    EXPECT_EQ(tab->fItems.length(), 3) << "without an item list the tab keeps its items and gains none";
}

// ==== the sheet's wizards

TEST(GalleryItemSheet, TheWizardListOffersTheTypesDefaultAndEveryClassDerivedFromIt)
{
    Wizards wizards;
    // Each template type has its default wizard, and types 3 and 4 share KelMemberWizard. The item
    // starts with that default, so the selection is expected at 0.
    const struct {
        int type;
        const char* wizard;
    } cases[] = { { 1, "KelProjectWizard" }, { 2, "KelClassWizard" }, { 3, "KelMemberWizard" }, { 4, "KelMemberWizard" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KelRef<KelTabItem> item = new KelTabItem;
        item->fType = c.type;
        item->fWizardName = KelAtom(c.wizard);
        // The sheet has other keys than the stored form: the template file, the type and the class
        // name are left out, and Wizard is a list to choose from instead of one atom.
        std::unique_ptr<KelTable> sheet(&item->getProperties(true));
        EXPECT_EQ(keysOf(*sheet), (std::vector<std::string> { "Caption", "Author", "Wizard", "Memo", "Picture" }));
        KelTypedSeq* list = seqIn(*sheet, "Wizard");
        ASSERT_NE(list, nullptr);
        std::vector<std::string> offered = atomsOf(*list);
        ASSERT_FALSE(offered.empty());
        EXPECT_EQ(offered[0], c.wizard);
        // The default stands first and must not turn up again among the classes derived from it.
        EXPECT_EQ(std::count(offered.begin(), offered.end(), std::string(c.wizard)), 1);
        EXPECT_EQ(Wizards::ours(offered), Wizards::derivedInRegistryOrder(c.wizard));
        EXPECT_EQ(list->selected(), 0);
        EXPECT_EQ(text(KelAtom(item->fWizardName)), c.wizard);
    }
    // The class template's list holds the grandchild and both children, and
    // none of the other types' wizards.
    std::vector<std::string> classWizards = Wizards::derivedInRegistryOrder("KelClassWizard");
    // Sorted because this check is about which classes are found. It also confirms the helper that
    // supplied the expected lists above, grandchild included.
    std::sort(classWizards.begin(), classWizards.end());
    EXPECT_EQ(classWizards, (std::vector<std::string> { "BldGalleryClassWizardA", "BldGalleryClassWizardB",
                                                        "BldGalleryClassWizardC" }));

    // A wizard in the list is the one chosen; one that is not becomes the
    // default.
    KelRef<KelTabItem> item = new KelTabItem;
    item->fType = 2;
    item->fWizardName = KelAtom("BldGalleryClassWizardB");
    std::unique_ptr<KelTable> sheet(&item->getProperties(true));
    KelTypedSeq* list = seqIn(*sheet, "Wizard");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(atomsOf(*list).at(list->selected()), "BldGalleryClassWizardB");
    EXPECT_EQ(text(KelAtom(item->fWizardName)), "BldGalleryClassWizardB");
    // A project wizard does not fit type 2. Asking for the sheet then changes the item itself: the
    // selection falls to 0 and fWizardName is rewritten to KelClassWizard.
    item->fWizardName = KelAtom("BldGalleryProjectWizard");
    sheet.reset(&item->getProperties(true));
    EXPECT_EQ(seqIn(*sheet, "Wizard")->selected(), 0);
    EXPECT_EQ(text(KelAtom(item->fWizardName)), "KelClassWizard");
}

TEST(GalleryItemSheet, AnInvalidTypeOffersOnlyThatNoWizardExistsAndTakesIt)
{
    Wizards wizards;
    // The values lie on both sides of the valid range of 1 to 4. The list then holds a sentence in
    // place of a wizard, and that sentence becomes the item's wizard name, so a lookup by that
    // name must be ready to find nothing.
    for (int type : { -1, 0, 5, 6 }) {
        SCOPED_TRACE(type);
        KelRef<KelTabItem> item = new KelTabItem;
        item->fType = type;
        item->fWizardName = KelAtom("KelTemplateWizard");
        std::unique_ptr<KelTable> sheet(&item->getProperties(true));
        KelTypedSeq* list = seqIn(*sheet, "Wizard");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(atomsOf(*list), (std::vector<std::string> { "Wizard does not exist. (Invalid template type)" }));
        EXPECT_EQ(text(KelAtom(item->fWizardName)), "Wizard does not exist. (Invalid template type)");
    }
}

TEST(GalleryItemSheet, TheMemoIsEditedInAMemoEditorAndReadBackFromIt)
{
    KelRef<KelTabItem> item = new KelTabItem;
    item->fType = 3;
    item->fMemo = KelString("Adds a price field.");
    std::unique_ptr<KelTable> sheet(&item->getProperties(true));
    KelData memo;
    ASSERT_TRUE(sheet->get(KelAtom("Memo"), memo));
    // The memo travels as an object and not as text. Its class is checked and its field read by
    // name, so the test needs no declaration of the editor's class.
    auto* editor = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(memo));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(text(editor->kelGetMetaObject()->className()), "KelMemoEditor");
    EXPECT_EQ(text(KelString(editor->getFieldByName(KelAtom("fMemo")))), "Adds a price field.");

    editor->setFieldByName(KelAtom("fMemo"), KelData(KelString("Adds a price.")));
    // A second item reads the sheet, so its memo can only come from the editor.
    KelRef<KelTabItem> back = new KelTabItem;
    back->setProperties(*sheet);
    EXPECT_EQ(text(back->fMemo), "Adds a price.");
}

// These wizards are classes of the project, known through the type adapter, while those of Wizards
// are in the registry. The tests need both kinds: a wizard named by a template must be of the
// first, and the default it has to derive from is of the second.
class TemplateWizards : public ::testing::Test {
protected:
    TemplateWizards()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        for (auto [name, super] : { std::pair { "ShopClassWizard", "KelClassWizard" },
                                    std::pair { "ShopDeepClassWizard", "ShopClassWizard" },
                                    std::pair { "ShopProjectWizard", "KelProjectWizard" },
                                    std::pair { "ShopOther", "KelObject" } }) {
            KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
            cls->superClass(KelAtom(super));
            fTypes->fElements.add(cls);
        }
    }

    // Declared first, so the default wizards are registered before the frame and its project are
    // made and stay until those are gone.
    Wizards fWizards;
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
};

TEST_F(TemplateWizards, ATemplateNamesItsWizardOnlyWhenTheProjectHasItDerivedFromTheDefault)
{
    const struct {
        int type;
        const char* named;
        const char* expected;
    } cases[] = {
        { 2, "ShopClassWizard", "ShopClassWizard" },
        { 2, "ShopDeepClassWizard", "ShopDeepClassWizard" },
        { 1, "ShopProjectWizard", "ShopProjectWizard" },
        // Not derived from the type's default.
        { 2, "ShopProjectWizard", "KelClassWizard" },
        { 3, "ShopOther", "KelMemberWizard" },
        // Registered and derived, but not a class of the project.
        { 2, "BldGalleryClassWizardA", "KelClassWizard" },
        { 4, "NoSuchWizard", "KelMemberWizard" },
        // The default itself is no class of the project either.
        { 2, "KelClassWizard", "KelClassWizard" },
        // Invalid types keep the template wizard whatever they name.
        { -1, "ShopClassWizard", "KelTemplateWizard" },
        { 5, "ShopClassWizard", "KelTemplateWizard" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.named);
        std::unique_ptr<KelTable> stored(itemTable({ { "Caption", KelData(KelString("Template")) },
                                                     { "Type", KelData(c.type) },
                                                     { "Wizard", KelData(KelAtom(c.named)) } }));
        KelRef<KelTabItem> item = new KelTabItem;
        item->setProperties(*stored);
        // ShopDeepClassWizard passes for type 2, since its line runs through ShopClassWizard to
        // KelClassWizard. ShopProjectWizard belongs to the project too but comes from another
        // default, so under type 2 the item gets KelClassWizard.
        EXPECT_EQ(text(KelAtom(item->fWizardName)), c.expected);
    }
    KelRef<KelTabItem> item = new KelTabItem;
    std::unique_ptr<KelTable> stored(itemTable({ { "Type", KelData(2) } }));
    // The second argument is the default, and it comes back when the table has no Wizard entry.
    EXPECT_EQ(text(item->findWizardName(*stored, KelAtom("KelClassWizard"))), "KelClassWizard") << "no wizard named";
}

// ==== dropping

TEST(GalleryItemDrop, WithNoViewBeingEditedOnlyMemberTemplatesAndControlsDrop)
{
    // Without a current view there is no dialog whose platform could be compared, so the type
    // decides alone: 1 and 2 are refused and the others pass, -1 among them.
    KelView::fCurrentView = nullptr;
    const struct {
        int type;
        bool drops;
    } cases[] = { { 1, false }, { 2, false }, { 3, true }, { 4, true }, { 5, true }, { -1, true } };
    for (const auto& c : cases) {
        KelRef<KelTabItem> item = new KelTabItem;
        item->fType = c.type;
        EXPECT_EQ(item->canViewDropTemplate(), c.drops) << c.type;
    }
}

// A dialog of each platform "open" in a shell that edits a view object of
// its class, as the design shell does.
class OpenDialogs : public ::testing::Test {
protected:
    // Builds the chain along which a drop is judged: the shell has an editor, the editor's parent
    // object is a view object, and that one is made from the dialog. One dialog of each platform
    // is set up the same way.
    OpenDialogs()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fClass = new KelClassEl(KelAtom("DropOrder"), false);
        fClass->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fClass);
        fMfc = new KelDialogEl(KelAtom("MFC Order Form"), fClass, false);
        fJava = new KelJavaDialogEl(KelAtom("Java Order Form"), fClass, false);
        for (KelViewConnection* dialog : { static_cast<KelViewConnection*>(fMfc), static_cast<KelViewConnection*>(fJava) }) {
            fClass->fConnections.add(dialog);
            KelRef<KelShell> shell = new KelShell;
            auto* editor = new KelEditor;
            editor->getParentObject() = new KelViewObj(dialog->elementName(), fClass->elementName(), dialog);
            shell->setEditor(editor);
            // The dialog keeps the shell once the local reference goes, and the test gets it back
            // through getOpenShell.
            dialog->getOpenShell() = shell;
        }
    }
    // The current view and the kind function are static and would otherwise outlive the test. The
    // shells are let go here, while the class, the dialogs and the project still exist, because
    // members are destroyed after this body.
    ~OpenDialogs() override
    {
        KelView::fCurrentView = nullptr;
        KelTabItem::fGalleryControlKindFunc = nullptr;
        for (KelViewConnection* dialog : { static_cast<KelViewConnection*>(fMfc), static_cast<KelViewConnection*>(fJava) })
            dialog->getOpenShell() = nullptr;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fClass;
    KelRef<KelDialogEl> fMfc;
    KelRef<KelJavaDialogEl> fJava;
};

TEST_F(OpenDialogs, AnItemDropsOnADialogOfTheGallerysPlatformOnly)
{
    // A lambda that becomes a plain function pointer cannot capture, so the kind it returns has to
    // be a static variable.
    static int galleryKind = 0;
    KelTabItem::fGalleryControlKindFunc = []() { return galleryKind; };
    // Kind 0 goes with the MFC dialog and kind 3 with the Java one; 1 does not fit the MFC dialog
    // either. Type and platform must both agree: type 3 drops on the MFC dialog with kind 0 but
    // not with kind 3, and type 1 does not drop even where the kinds match.
    const struct {
        const char* dialog;
        int gallery;
        int type;
        bool drops;
    } cases[] = {
        { "MFC", 0, 1, false }, { "MFC", 0, 2, false }, { "MFC", 0, 3, true },  { "MFC", 0, 4, true },
        { "MFC", 0, 5, true },  { "MFC", 3, 3, false }, { "MFC", 3, 5, false }, { "MFC", 1, 4, false },
        { "Java", 3, 1, false }, { "Java", 3, 2, false }, { "Java", 3, 3, true }, { "Java", 3, 4, true },
        { "Java", 3, 5, true },  { "Java", 0, 3, false }, { "Java", 0, 5, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " gallery " + std::to_string(c.gallery) + " type " + std::to_string(c.type));
        KelViewConnection* dialog = c.dialog == std::string("MFC") ? static_cast<KelViewConnection*>(fMfc)
                                                                    : static_cast<KelViewConnection*>(fJava);
        KelView::fCurrentView = static_cast<KelShell*>(dialog->getOpenShell());
        galleryKind = c.gallery;
        KelRef<KelTabItem> item = new KelTabItem;
        item->fType = c.type;
        EXPECT_EQ(item->canViewDropTemplate(), c.drops);
    }
}

// Type 5 drops when the rest is right, as the tests above show, so the refusal must come from the
// editor's parent object, which is a class here and not a view object.
TEST_F(OpenDialogs, NothingDropsOnAViewWhoseShellEditsNoViewObject)
{
    KelRef<KelShell> plain = new KelShell;
    plain->setEditor(new KelEditor);
    plain->getEditor()->getParentObject() = fClass;
    KelView::fCurrentView = static_cast<KelShell*>(plain);
    KelRef<KelTabItem> item = new KelTabItem;
    item->fType = 5;
    EXPECT_FALSE(item->canViewDropTemplate());
}

// ==== scrolling

class Flags : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fHeard; }
    // The cast passes a function of Flags as a general probe callback. The same function and
    // object are given to removeProbe later, so that it takes off this very probe.
    void listenTo(KelProbeObject& object) { object.addProbe(static_cast<KelProbeCallback>(&Flags::heard), this, 0x7FFF); }
    int fHeard { 0 };
};

// This is the state a list box reports: the number of items, the index of the first row, the
// number of rows in view, a cut one included, and whether the last of those is fully visible.
struct ScrollState {
    long count;
    long top;
    long visible;
    bool whole;
};

KelRef<KelTab> tabShowing(const ScrollState& state)
{
    KelRef<KelTab> tab = new KelTab;
    for (long i = 0; i < state.count; ++i)
        tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(new KelTabItem)));
    // Writing these fields can already move the tab's two flags, through its connection to its own
    // list, so a test that wants given flags must set them after this call. The items come first
    // because the flags depend on their number.
    tab->fItems.fTopIndex = state.top;
    tab->fItems.fNumVisible = state.visible;
    tab->fItems.fLastFullyVisible = state.whole;
    return tab;
}

// down goes towards the start of the list and up towards the end: from first row 3, down asks for
// 2 and up for 4. The request goes into fSetTopIndex, from which the list box takes it.
TEST(GalleryTabScrolling, DownAndUpAskForTheRowBeforeOrAfterAndSetTheFlags)
{
    enum Step { down, up };
    const struct {
        Step step;
        ScrollState state;
        long requested;
        bool first;
        bool last;
    } cases[] = {
        // From the initial request 99, the flags false and true.
        { down, { 10, 3, 4, true }, 2, false, false },
        { down, { 10, 0, 4, true }, 99, true, true },
        { down, { 4, 0, 4, true }, 99, true, true },
        { down, { 10, -1, 4, true }, 0, true, false },
        { down, { 10, 2, 10, true }, 1, false, true },
        { up, { 10, 3, 4, true }, 4, false, false },
        { up, { 10, 0, 3, true }, 1, true, false },
        // The last row only partly in view: one row more, and it shows.
        { up, { 10, 6, 4, false }, 7, false, true },
        { up, { 10, 6, 4, true }, 99, false, true },
        { up, { 10, 6, 5, true }, 99, false, true },
        { up, { 3, 0, 5, true }, 99, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step == down ? "down" : "up") + " n " + std::to_string(c.state.count) + " top "
                     + std::to_string(c.state.top) + " visible " + std::to_string(c.state.visible));
        KelRef<KelTab> tab = tabShowing(c.state);
        // No case asks for row 99, so finding it afterwards means that no request was made. The
        // flags start as false and true so that a change can be seen in both.
        tab->fItems.fSetTopIndex = 99L;
        tab->fFirstItemShowing = false;
        tab->fLastItemShowing = true;
        // With 10 rows, first row 6 and four in view, 6 + 4 reaches the end, so up asks for
        // nothing if the last row is whole. If that row is cut off, up asks for row 7.
        c.step == down ? tab->down() : tab->up();
        EXPECT_EQ(static_cast<long>(tab->fItems.fSetTopIndex), c.requested);
        EXPECT_EQ(static_cast<bool>(tab->fFirstItemShowing), c.first);
        EXPECT_EQ(static_cast<bool>(tab->fLastItemShowing), c.last);
    }
}

// The list's scroll state and the flags it gives the tab.
const struct {
    // The first flag is set when the top row is 0 or less. The last is set when top plus visible
    // passes the count, 7 + 4 over 10, or equals it, 6 + 4, with the last row whole. An empty list
    // sets both; three items with no row in view set just the first.
    ScrollState state;
    bool first;
    bool last;
} kShowing[] = {
    { { 10, 0, 4, true }, true, false },
    { { 10, 6, 4, true }, false, true },
    { { 10, 6, 4, false }, false, false },
    { { 10, 7, 4, false }, false, true },
    { { 10, -2, 4, true }, true, false },
    { { 0, 0, 0, false }, true, true },
    { { 3, 0, 0, false }, true, false },
    { { 3, 0, 3, false }, true, false },
    { { 3, 0, 3, true }, true, true },
};

TEST(GalleryTabScrolling, TheListsChangesSetEachFlagAndFireItOnlyWhenItChanges)
{
    for (const auto& c : kShowing) {
        for (bool byTop : { false, true }) {
            SCOPED_TRACE(std::string(byTop ? "top " : "count ") + std::to_string(c.state.count) + " top "
                         + std::to_string(c.state.top) + " visible " + std::to_string(c.state.visible)
                         + (c.state.whole ? " whole" : " cut"));
            for (bool startsAs : { false, true }) {
                KelRef<KelTab> tab = tabShowing(c.state);
                // Set after the list's state and before the listeners are added, so the counts
                // cover just the one call below.
                tab->fFirstItemShowing = startsAs;
                tab->fLastItemShowing = startsAs;
                Flags first;
                Flags last;
                first.listenTo(tab->fFirstItemShowing);
                last.listenTo(tab->fLastItemShowing);
                byTop ? tab->topIndexChanged(c.state.top) : tab->numberShowingChanged(c.state.visible);
                EXPECT_EQ(static_cast<bool>(tab->fFirstItemShowing), c.first);
                EXPECT_EQ(static_cast<bool>(tab->fLastItemShowing), c.last);
                // Setting a flag to the value it already has must fire nothing: one message if it
                // changes, otherwise none. Both starting values are tried, so each state is tested
                // with and without a change.
                EXPECT_EQ(first.fHeard, startsAs == c.first ? 0 : 1);
                EXPECT_EQ(last.fHeard, startsAs == c.last ? 0 : 1);
                // The listeners are destroyed before the tab, which is declared ahead of them, so
                // they must be taken off its flags first.
                tab->fFirstItemShowing.removeProbe(static_cast<KelProbeCallback>(&Flags::heard), &first);
                tab->fLastItemShowing.removeProbe(static_cast<KelProbeCallback>(&Flags::heard), &last);
            }
        }
    }
}

// ==== copies

TEST(GalleryTabItem, ACopyOrAnAssignedItemNeverSharesItsOriginalsTemplateTable)
{
    KelRef<KelTabItem> original = new KelTabItem;
    std::unique_ptr<KelTable> stored(itemTable({ { "Caption", KelData(KelString("Order Form")) },
                                                 { "Template File", KelData(KelString("temp3_OrderForm.kpj")) },
                                                 { "Type", KelData(2) } }));
    original->setProperties(*stored);
    // These are set by hand because the stored form does not carry them. They show that a copy
    // takes over the two flags but not fCreateName.
    original->fMemberBound = true;
    original->fEditorPicture = true;
    original->fCreateName = KelAtom("KelStringType");
    original->fTemplateTable.reset(new KelTable(4));
    KelTable* table = original->fTemplateTable.get();
    table->set(KelAtom("Project"), KelData(new KelTable(4)));
    {
        // The block destroys both copies before the original is looked at again. Had one of them
        // shared the table and deleted it, the original would be left with a dangling pointer.
        KelRef<KelTabItem> copy = new KelTabItem(*original);
        EXPECT_EQ(copy->fTemplateTable.get(), nullptr) << "the copy reads its own when it needs it";
        EXPECT_EQ(text(copy->fName), "Order Form");
        EXPECT_EQ(static_cast<int>(copy->fType), 2);
        EXPECT_EQ(text(copy->fTemplateFile.getFilePath(0).getWholePath()), "temp3_OrderForm.kpj");
        EXPECT_TRUE(copy->fMemberBound);
        EXPECT_TRUE(copy->fEditorPicture);
        EXPECT_EQ(copy->fCreateName, KEL_NIL_ATOM);
        EXPECT_TRUE(copy->fToolTipText.isNull());

        KelRef<KelTabItem> assigned = new KelTabItem;
        // The target has a table too, so the assignment must drop it and not merely leave out the
        // original's.
        assigned->fTemplateTable.reset(new KelTable(4));
        *assigned = *original;
        EXPECT_EQ(assigned->fTemplateTable.get(), nullptr) << "its own table was of its old template";
        EXPECT_EQ(text(assigned->fName), "Order Form");
    }
    // Both went; the original's table is still its own and whole.
    EXPECT_EQ(original->fTemplateTable.get(), table);
    EXPECT_TRUE(table->entryExists(KelAtom("Project")));
}

// The copied list takes the first row, the visible count and the index, but not the pending
// request nor fLastFullyVisible, which is false although the original's is true. The items are
// shared, so a change to one is seen in both tabs.
TEST(GalleryTab, ACopySharesTheItemsAndStartsItsItemSizeAfresh)
{
    KelRef<KelTab> tab = tabShowing({ 3, 1, 2, true });
    tab->fName = KelString("Forms");
    tab->fFirstItemShowing = false;
    tab->fTabItemSize = 40L;
    tab->fItems.fSetTopIndex = 2L;
    tab->fItems.fIndex = 5L;
    KelRef<KelTab> copy = new KelTab(*tab);
    EXPECT_EQ(text(copy->fName), "Forms");
    ASSERT_EQ(copy->fItems.length(), 3);
    EXPECT_EQ(itemAt(*copy, 0), itemAt(*tab, 0)) << "the same items";
    EXPECT_FALSE(static_cast<bool>(copy->fFirstItemShowing));
    EXPECT_EQ(static_cast<long>(copy->fTabItemSize), 0L);
    EXPECT_EQ(static_cast<long>(copy->fItems.fTopIndex), 1L);
    EXPECT_EQ(static_cast<long>(copy->fItems.fNumVisible), 2L);
    EXPECT_EQ(static_cast<long>(copy->fItems.fIndex), 5L);
    EXPECT_EQ(static_cast<long>(copy->fItems.fSetTopIndex), 0L) << "the request is the list's own";
    EXPECT_FALSE(static_cast<bool>(copy->fItems.fLastFullyVisible));
}

// The views call the tab and the item by name: their own functions follow
// the element's, in the order of their tables, and a call reaches them.
TEST(GalleryTab, TheTabAndTheItemAreCalledByTheirFunctionsNames)
{
    const struct {
        const char* className;
        const char* first;
        std::vector<std::string> functions;
        std::vector<std::string> fields;
    } cases[] = {
        { "KelTab",
          "down",
          { "down", "up", "isDragSource", "mightAcceptDrop", "acceptDrop", "numberShowingChanged", "topIndexChanged" },
          { "fName", "fItems", "fImageList", "fFirstItemShowing", "fLastItemShowing", "fTabItemSize" } },
        { "KelTabItem",
          "canViewDropTemplate",
          { "canViewDropTemplate" },
          { "fPicture", "fName", "fMemo", "fTemplateFile", "fAuthor", "fType", "fWizardName", "fClassName",
            "fViewName" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(c.className), false);
        ASSERT_NE(meta, nullptr);
        EXPECT_TRUE(meta->inheritsFrom(KelAtom("KelProjectElement")));
        std::vector<std::string> functions;
        // The walk starts at the class's first own function and runs to the end of the table, so a
        // function added or moved fails the comparison. A negative index for an unknown name gives
        // an empty list, which fails as well.
        for (long i = meta->getFunctionIndex(KelAtom(c.first)); i >= 0 && i < meta->getFunctionCount(); ++i)
            functions.push_back(meta->getFunctionName(i).str());
        EXPECT_EQ(functions, c.functions);
        std::vector<std::string> fields;
        for (long i = meta->getFieldIndex(KelAtom(c.fields.front().c_str())); i >= 0 && i < meta->getFieldCount(); ++i)
            fields.push_back(meta->getFieldName(i).str());
        EXPECT_EQ(fields, c.fields);
    }

    KelRef<KelTab> tab = tabShowing({ 10, 0, 4, true });
    KelData result;
    KelData row(0L);
    // The parameters are passed as pointers, ended by a null pointer. Row 0 with 4 of 10 items in
    // view does not reach the end, so the last flag is false, and up can then ask for row 1.
    EXPECT_TRUE(tab->functionInvokeByNameWithParams(KelAtom("topIndexChanged"), result, &row, nullptr));
    EXPECT_FALSE(static_cast<bool>(tab->fLastItemShowing));
    EXPECT_TRUE(tab->functionInvokeByNameWithParams(KelAtom("up"), result, nullptr));
    EXPECT_EQ(static_cast<long>(tab->fItems.fSetTopIndex), 1L);

    KelView::fCurrentView = nullptr;
    KelRef<KelTabItem> item = new KelTabItem;
    item->fType = 1;
    // Starts as true, so the false found afterwards must have been written by the call.
    KelData drops(true);
    EXPECT_TRUE(item->functionInvokeByNameWithParams(KelAtom("canViewDropTemplate"), drops, nullptr));
    EXPECT_FALSE(static_cast<bool>(drops)) << "a project template";
}

// The tab's own caption, and the item's caption and type, are the
// element's fields under their names again: the same storage, so the
// element's name checks, the tab's views and the stored form all see one
// value.
TEST(GalleryTab, TheCaptionAndTheTypeListedAgainAreTheElementsOwn)
{
    KelMetaObject* element = KelMetaObject::getMetaObject(KelAtom("KelProjectElement"), false);
    ASSERT_NE(element, nullptr);
    KelRef<KelTab> tab = new KelTab;
    KelRef<KelTabItem> item = new KelTabItem;
    const struct {
        KelProjectElement* object;
        const char* field;
        // The addresses are taken through the base class, so they are those of the element's
        // fields even if the derived class had members of the same names.
        KelProbeObject* storage;
    } cases[] = {
        { tab, "fName", &tab->KelProjectElement::fName },
        { item, "fName", &item->KelProjectElement::fName },
        { item, "fType", &item->KelProjectElement::fType },
    };
    for (const auto& c : cases) {
        KelMetaObject* meta = c.object->kelGetMetaObject();
        SCOPED_TRACE(std::string(meta->className().str()) + "::" + c.field);
        const long own = meta->getFieldIndex(KelAtom(c.field));
        const long inherited = element->getFieldIndex(KelAtom(c.field));
        // The class's own fields start at the base index, and the inherited ones come before it.
        EXPECT_GE(own, meta->getFieldBaseIndex()) << "listed by the class itself";
        EXPECT_NE(own, inherited);
        // The field has two indexes, and both must give the same address. With two separate
        // fields, a value written through one would not be seen through the other.
        EXPECT_EQ(c.object->getMemberFromIndex(own), c.storage);
        EXPECT_EQ(c.object->getMemberFromIndex(inherited), c.storage);
    }
}

// The tab's views: the editor renames it; the tab view shows its items
// between its scroll buttons, each disabled while there is nothing to
// scroll to; every control reaches a member of the tab.
TEST(GalleryTab, TheTabsViewsReachItsMembersAndItsButtonsRestAtTheEnds)
{
    // The full set of names is compared, so a view that is added or renamed has to be entered here
    // too.
    EXPECT_EQ(forkviews::viewNames("KelTab"),
              (std::set<std::string> { "List View Conection", "MFC Tab Editor", "MFC TabView" }));
    std::set<std::string> unbound;
    forkviews::walkViews("KelTab", unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});
    KelTable* views = forkviews::views("KelTab");
    KelTable* editor = forkviews::entry(forkviews::entry(views, "MFC Tab Editor"), "Parent Descriptor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(text(KelString(editor->get(KelAtom("Caption")))), "Tab Editor");

    auto* compiled = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom("KelTab"), false));
    ASSERT_NE(compiled, nullptr);
    // down rests at the start of the list and up at the end. The two flags are opposite in every
    // row, so a condition bound to the wrong flag would give the wrong answer.
    const struct {
        const char* function;
        const char* condition;
        bool first;
        bool last;
        const char* disabled;
    } cases[] = {
        { "down", "fFirstItemShowing", true, false, "true" },
        { "down", "fFirstItemShowing", false, true, "false" },
        { "up", "fLastItemShowing", false, true, "true" },
        { "up", "fLastItemShowing", true, false, "false" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.first ? " first" : "") + (c.last ? " last" : ""));
        KelTable* member = forkviews::entry(forkviews::entry(compiled->getClassTable(), "Functions"), c.function);
        // The stored condition and its result are checked apart: first that the function's Disable
        // When entry matches this expression, then that the expression gives the right text for a
        // real tab.
        EXPECT_EQ(conditioncheck::mismatch("KelTab", member, "Disable When", c.condition, "setDisable"), "");
        KelRef<KelTab> tab = new KelTab;
        tab->fFirstItemShowing = c.first;
        tab->fLastItemShowing = c.last;
        EXPECT_EQ(conditioncheck::evaluate("KelTab", c.condition, tab), c.disabled);
    }
}

// The tab is connected to itself as it is made: the list box writing its
// visible count or its first row into the item list sets the tab's
// flags, with no call of the tab's own.
TEST(GalleryTab, TheListsScrollStateReachesTheTabThroughItsConnection)
{
    for (const auto& c : kShowing) {
        for (bool byTop : { false, true }) {
            SCOPED_TRACE(std::string(byTop ? "top written last" : "count written last") + ", top "
                         + std::to_string(c.state.top));
            // One of the two is written first, with the flags made wrong
            // after it, then the other.
            ScrollState first = c.state;
            (byTop ? first.top : first.visible) = 0;
            // The list is built with 0 in the place of the value still to come. Where that value
            // is 0 anyway, the write below changes nothing in the list and the flags must still be
            // put right, so the connection has to pass on a write of an equal value.
            KelRef<KelTab> tab = tabShowing(first);
            // Both flags are turned the wrong way round, so neither can pass by having been right
            // before the write.
            tab->fFirstItemShowing = !c.first;
            tab->fLastItemShowing = !c.last;
            if (byTop)
                tab->fItems.fTopIndex = c.state.top;
            else
                tab->fItems.fNumVisible = c.state.visible;
            EXPECT_EQ(static_cast<bool>(tab->fFirstItemShowing), c.first);
            EXPECT_EQ(static_cast<bool>(tab->fLastItemShowing), c.last);
        }
    }
}

// The names a mapper's side reaches: its members, or its one member or
// function.
std::vector<std::string> sideNames(KelTable* side)
{
    // A side either has a list of children with a name each or is a single element with its own
    // name. A missing side gives no names, which the test then reports as a wrong size.
    std::vector<std::string> names;
    if (!side)
        return names;
    if (KelTypedSeq* children = seqIn(*side, "TypeElementList Children")) {
        for (long i = 0; i < children->getLength(); ++i)
            names.push_back(forkviews::text(*static_cast<KelTable*>(children->get(i)), "TypeElement Name"));
        return names;
    }
    names.push_back(forkviews::text(*side, "TypeElement Name"));
    return names;
}

// The item list's connection to the owner-draw list box that shows it:
// the box's scroll state comes into the array and the array's request
// reaches the box, each side naming a member its class has.
TEST(GalleryTab, TheItemListsConnectionJoinsMembersOfTheArrayAndOfTheListBox)
{
    EXPECT_EQ(forkviews::viewNames("KelGalleryTabArray"), std::set<std::string> { "OwnerDrawListBox" });
    KelTable* connection = forkviews::entry(forkviews::views("KelGalleryTabArray"), "OwnerDrawListBox");
    KelTable* mapper = forkviews::entry(forkviews::entry(connection, "Local Descriptor"), "KelObjectViewMapper");
    ASSERT_NE(mapper, nullptr);
    KelTypedSeq* children = seqIn(*mapper, "KelMapChildren");
    ASSERT_NE(children, nullptr);
    std::vector<std::string> joined;
    for (long i = 0; i < children->getLength(); ++i) {
        auto* child = static_cast<KelTable*>(children->get(i));
        const std::vector<std::string> left = sideNames(forkviews::entry(child, "LeftSide"));
        const std::vector<std::string> right = sideNames(forkviews::entry(child, "RightSide"));
        ASSERT_EQ(left.size(), 1u);
        ASSERT_EQ(right.size(), 1u);
        // The names are plain text in the stored view, so renaming a member in one of the classes
        // would still compile. This check is what notices it.
        EXPECT_TRUE(forkviews::hasMember("KelGalleryTabArray", left[0])) << left[0];
        EXPECT_TRUE(forkviews::hasMember("KelOwnerDrawListbox", right[0])) << right[0];
        KelData direction;
        child->get(KelAtom("kelMapType"), direction);
        // Direction 0 brings the box's value into the array, and another value sends the array's
        // to the box. The three scroll values come in, and just the request for a new first row
        // goes out.
        joined.push_back(left[0] + (static_cast<long>(direction) == 0 ? " <- " : " -> ") + right[0]);
    }
    EXPECT_EQ(joined, (std::vector<std::string> { "fTopIndex <- fTopIndex", "fNumVisible <- fNumVisible",
                                                  "fLastFullyVisible <- fLastFullyVisible",
                                                  "fSetTopIndex -> setTopIndex" }));
}

} // namespace
