// The gallery tool: the first tab's control list as a table of control
// family and connections against the items made; the commands on the first
// tab and on a template tab against the boxes shown and the store's calls;
// the item size bounds; the map file filter; the wizards an item may name.
#include "design/gallery.hpp"

#include "classes/classel.hpp"
#include "design/cntrlpal.hpp"

#include <containe.hpp>
#include <embedvw.hpp>
#include <embemenu.hpp>
#include <fielddesc.hpp>
#include <kelapp.hpp>
#include <rrinfo.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include "tempfolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// KelString converts to a character pointer that may be null, and building a std::string from null
// is undefined, so null becomes "". A test therefore sees an unset string and an empty one as the
// same.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Same null guard as for strings. The arming test relies on it when it compares an unset type or
// member name with "".
std::string atom(const KelAtom& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Counts what the tool asks of the template store.
class RecordingGallery : public KelGalleryTool {
public:
    void saveMapFile() override { ++fSaves; }
    // Answering true lets the delete command carry on as if the files were gone, so the test can
    // watch the item leave the tab without touching the disk.
    bool removeTemplateFiles(KelRef<KelTabItem> item) override
    {
        fRemoved.push_back(text(item->fName));
        return true;
    }
    // Only the position is kept and no item is added, so a test must look at fInserted and not at
    // the tab's length.
    void insertTemplateIntoGallery(KelProjectElement*, long position) override { fInserted.push_back(position); }
    bool loadTemplate(KelRef<KelTabItem>, bool) override { return fLoads; }

    int fSaves { 0 };
    std::vector<std::string> fRemoved;
    std::vector<long> fInserted;
    // While this is false, a template without a table of its own counts as unreadable. Tests that
    // need a successful read must set it first.
    bool fLoads { false };
};

// A palette of the type manager: name, family, picture, pretty name, the
// class the control edits.
struct Control {
    const char* name;
    // Matched against the tool's fControlType, so one control name may appear once for each family
    // with its own picture and pretty name.
    int family;
    long image;
    const char* pretty;
    // Decides whether the control is offered: the selected type has to be this class or derive
    // from it.
    const char* type;
};

// Owns its descriptors, while the tool gets only the address of fList through fControlSource. A
// Palette must therefore be declared before the tool that uses it, so that it is destroyed after
// it.
class Palette {
public:
    explicit Palette(std::vector<Control> controls)
    {
        for (const Control& c : controls) {
            auto* d = new KelControlDescriptor;
            d->fName = KelAtomString(KelAtom(c.name));
            d->fControlType = c.family;
            d->fImageIndex = c.image;
            d->fPrettyName = KelString(c.pretty);
            d->fType = KelAtomString(KelAtom(c.type));
            d->fWizard = KelAtomString(KelAtom("KelTemplateWizard"));
            fList.add(d);
        }
    }
    // Each descriptor was made with new and is released here by hand. The list is emptied
    // afterwards so that it never holds pointers to released descriptors when it is destroyed
    // itself.
    ~Palette()
    {
        for (long i = 0; i < fList.length(); ++i)
            fList[i]->releaseSelf();
        fList.removeAll();
    }
    KelArray<KelControlDescriptor> fList;
};

// A connection of the selected type: constructor, interactor name and, for
// the menu family, a menu constructor.
struct Connection {
    const char* create;
    // A null here or in menuCreate leaves the key out of the table altogether, which is different
    // from storing an empty name.
    const char* interactor;
    const char* menuCreate;
};

// The descriptors are built from bare table pointers, so the tables are parked here until the
// program ends. Freeing them when connections() returns would leave any pointer a descriptor keeps
// dangling.
std::vector<std::unique_ptr<KelTable>> gConnectionTables;

std::vector<KelConnectionDescriptor> connections(const std::vector<Connection>& list)
{
    std::vector<KelConnectionDescriptor> out;
    for (const Connection& c : list) {
        auto table = std::make_unique<KelTable>(4);
        table->set(KelAtom("Constructor"), KelData(KelAtom(c.create)));
        if (c.interactor)
            table->set(KelAtom("Interactor Name"), KelData(KelAtom(c.interactor)));
        if (c.menuCreate)
            table->set(KelAtom("Menu Constructor"), KelData(KelAtom(c.menuCreate)));
        // The descriptor has to be made before the next line, because moving the unique_ptr away
        // leaves table null.
        out.emplace_back(table.get());
        gConnectionTables.push_back(std::move(table));
    }
    return out;
}

// Each item as "name|tooltip|picture|create|bound".
std::vector<std::string> firstTabItems(KelGalleryTool& tool)
{
    std::vector<std::string> out;
    KelTab& tab = tool.firstTab();
    for (long i = 0; i < tab.fItems.length(); ++i) {
        KelTabItem* item = tool.itemAt(tab, i);
        out.push_back(text(item->fName) + "|" + text(item->fToolTipText) + "|"
                      + std::to_string(static_cast<unsigned long>(item->fPicture)) + "|" + atom(item->fCreateName)
                      + "|" + (item->fMemberBound ? "bound" : "free"));
    }
    return out;
}

// The same connections are read once for each family, and only the tool's fControlType changes.
// The expected strings fix the order of the items as well as their contents, so a change in the
// sort or in the source of a name shows up here.
TEST(GalleryFirstTab, EachPaletteControlOnceWithItsFirstConnectionAndTheFamilysComposedViews)
{
    // The selected type is a tab item, so controls that edit a project
    // element show it and those that edit a view do not.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelTabItem"), false);
    ASSERT_TRUE(meta);
    // KelTabItem is no view, so the KelListBox entry with picture 9 must lose to the one with
    // picture 7. KelEdit appears in two families, and the family picks between picture 5 with
    // "Edit" and picture 15 with "Java Edit".
    Palette palette({
        { "KelEdit", 0, 5, "Edit", "KelProjectElement" },
        { "KelListBox", 0, 9, "Wrong List", "KelView" },
        { "KelListBox", 0, 7, "List", "KelProjectElement" },
        { "KelEdit", 3, 15, "Java Edit", "KelProjectElement" },
    });
    // The two KelEdit connections must give one item. A composed view drops the first word of its
    // interactor name, so "MFC Address View" and "Java Address View" both become "Address View",
    // each in its own family. The KelControllerView connection finds its picture and tooltip
    // through its interactor name, KelListBox.
    const std::vector<Connection> typeConnections = {
        { "KelEdit", "Name Edit", nullptr },
        { "KelEdit", "Memo Edit", nullptr },
        { "KelEmbeddedView", "MFC Address View", nullptr },
        { "KelControllerView", "KelListBox", nullptr },
        { "KelEmbeddedViewMenu", "MFC Menu View", nullptr },
        { "KelJavaEmbeddedView", "Java Address View", nullptr },
    };
    struct Case {
        int family;
        // Composed views all carry picture 20 and are member-bound, while palette controls are
        // free. The list box keeps "KelListBox" as its name and takes only the tooltip "List" from
        // the palette's pretty name.
        std::vector<std::string> items;
    } cases[] = {
        { KelGalleryTool::kelPlainControls,
          { "Edit|Edit|5|KelEdit|free", "Address View|Address View|20|KelEmbeddedView|bound",
            "KelListBox|List|7|KelControllerView|free" } },
        { KelGalleryTool::kelMenuControls, { "Menu View|Menu View|20|KelEmbeddedViewMenu|bound" } },
        { KelGalleryTool::kelJavaControls,
          { "Java Edit|Java Edit|15|KelEdit|free", "Address View|Address View|20|KelJavaEmbeddedView|bound" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        KelGalleryTool tool;
        // The source and the family must both be set before the list is built, since the build
        // reads them to choose and dress the items.
        tool.fControlSource = &palette.fList;
        tool.fControlType = c.family;
        auto list = connections(typeConnections);
        tool.buildControlListFrom(meta, list);
        EXPECT_EQ(firstTabItems(tool), c.items);
    }
}

TEST(GalleryFirstTab, AControllerViewJoinsTheMenuFamilyOnlyWithAMenuConstructor)
{
    // With an empty palette the answer can come only from the connection itself. The two
    // connections differ in interactor name and in the menu constructor, and only the one with the
    // constructor belongs to the menu family.
    Palette palette({});
    KelGalleryTool tool;
    tool.fControlSource = &palette.fList;
    tool.fControlType = KelGalleryTool::kelMenuControls;
    auto list = connections({ { "KelControllerView", "Plain", nullptr }, { "KelControllerView", "Menu", "KelMenu" } });
    EXPECT_FALSE(tool.isUserDefinedControl(list[0]));
    EXPECT_TRUE(tool.isUserDefinedControl(list[1]));
}

// A tool whose second tab holds the templates named.
class GalleryCommands : public ::testing::Test {
public:
    void SetUp() override
    {
        // Recorded boxes and scripted answers are kept outside the fixture and would leak from one
        // test into the next, so they are cleared both before and after each test.
        twResetMessageBoxes();
        KelRef<KelTab> templates(new KelTab);
        for (const char* name : { "Customer", "Order" }) {
            KelRef<KelTabItem> item(new KelTabItem);
            item->fName = KelString(name);
            item->fType = KelTabItem::kelClassTemplate;
            templates->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
        }
        // The tool already has its first tab when it is constructed, so this one lands at index 1,
        // where templates() looks for it.
        fTool.fTabs.add(templates);
    }
    void TearDown() override { twResetMessageBoxes(); }

    KelTab& templates() { return *fTool.fTabs[1]; }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (long i = 0; i < templates().fItems.length(); ++i)
            out.push_back(text(fTool.itemAt(templates(), i)->fName));
        return out;
    }

    RecordingGallery fTool;
};

TEST_F(GalleryCommands, OnTheFirstTabEachCommandExplainsItselfAndChangesNothing)
{
    struct Case {
        const char* what;
        // A pointer to a base class member still dispatches to overrides, so the calls the
        // commands make to the store reach the recording tool.
        void (KelGalleryTool::*command)();
        const char* text;
        const char* title;
    } cases[] = {
        { "add", &KelGalleryTool::addTemplate,
          "The first tab is for system controls. A template cannot\n be added to this tab.", "Cannot Add To Tab" },
        { "delete", &KelGalleryTool::deleteTemplate, "The first tab lists system controls which cannot be deleted.",
          "Cannot Delete From Tab" },
        { "inspect", &KelGalleryTool::inspect,
          "Items on first tab Represent system controls and cannot be inspected.", "Cannot Inspect Control" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        // The tab is selected anew for each case, and the boxes are cleared just before, so no
        // case depends on what the previous command left behind.
        fTool.fTabs.singleSelectAt(0);
        (fTool.*c.command)();
        auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.title);
        // The mask 0xF0 keeps only the icon bits of the message box style, and 0x40 is
        // MB_ICONINFORMATION. The button bits are left out of the comparison.
        EXPECT_EQ(boxes[0].style & 0xF0u, 0x40u);
    }
    EXPECT_EQ(fTool.fSaves, 0);
    EXPECT_TRUE(fTool.fInserted.empty());
    EXPECT_FALSE(fTool.fInspectedItem);
    EXPECT_EQ(names(), (std::vector<std::string> { "Customer", "Order" }));
}

// The two halves run on one tool, so the save count climbs from 1 after No to 2 after Yes. A
// refusal must leave both the item and its files alone and still save.
TEST_F(GalleryCommands, DeletingATemplateAsksAndTheMapFileIsWrittenWhateverTheAnswer)
{
    fTool.fTabs.singleSelectAt(1);
    templates().fItems.singleSelectAt(1);
    // The answer has to be queued before the command runs, because the box is answered from the
    // script during the call.
    twScriptMessageBoxAnswers({ IDNO });
    fTool.deleteTemplate();
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to delete template Order?");
    EXPECT_EQ(boxes[0].caption, "Delete Template");
    EXPECT_EQ(names(), (std::vector<std::string> { "Customer", "Order" }));
    EXPECT_TRUE(fTool.fRemoved.empty());
    EXPECT_EQ(fTool.fSaves, 1);

    // Selects "Order" again so that the second deletion does not depend on what the refused one
    // did to the selection.
    templates().fItems.singleSelectAt(1);
    twScriptMessageBoxAnswers({ IDYES });
    fTool.deleteTemplate();
    EXPECT_EQ(names(), (std::vector<std::string> { "Customer" }));
    EXPECT_EQ(fTool.fRemoved, (std::vector<std::string> { "Order" }));
    EXPECT_EQ(fTool.fSaves, 2);
}

TEST_F(GalleryCommands, AddingAppendsToATemplateTabAndInspectingNeedsTheTemplatesTable)
{
    fTool.fTabs.singleSelectAt(1);
    fTool.addTemplate();
    // The command passes -1 for the position, which asks for the template to go at the end of the
    // tab.
    EXPECT_EQ(fTool.fInserted, (std::vector<long> { -1 }));

    templates().fItems.singleSelectAt(0);
    fTool.inspect();
    // The template items have no table and loadTemplate answers false, so the inspection stops
    // without an inspected item. Setting fLoads lets the same item through on the second try.
    EXPECT_FALSE(fTool.fInspectedItem);
    fTool.fLoads = true;
    // A static can be used in the lambda without being captured, and a lambda without captures can
    // serve as a plain function. It is initialised only once in the process, so it is cleared
    // separately for repeated runs.
    static KelTabItem* opened;
    opened = nullptr;
    KelGalleryTool::fInspectItemFunc = [](KelTabItem* item) { opened = item; };
    fTool.inspect();
    // The hook is shared by every gallery tool, so it is taken off again before another test can
    // call it.
    KelGalleryTool::fInspectItemFunc = nullptr;
    EXPECT_EQ(static_cast<KelTabItem*>(fTool.fInspectedItem), fTool.itemAt(templates(), 0));
    EXPECT_EQ(opened, fTool.itemAt(templates(), 0)) << "the builder opens the inspected template";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST(GallerySize, TheItemSizeStepsByEightWithinItsBounds)
{
    // A step that would pass a bound stops on the bound: 27 - 8 = 19 becomes 23, and 100 + 8 = 108
    // becomes 103. At a bound the size stays put, and inside the range the full step is taken, as
    // from 47 to 39.
    struct Case {
        long from;
        bool grow;
        long to;
    } cases[] = {
        { 27, false, 23 }, { 23, false, 23 }, { 47, false, 39 },
        { 100, true, 103 }, { 103, true, 103 }, { 23, true, 31 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.grow ? " up" : " down"));
        KelGalleryTool tool;
        tool.fGalleryItemSize = c.from;
        c.grow ? tool.increaseTemplateSize() : tool.decreaseTemplateSize();
        EXPECT_EQ(static_cast<long>(tool.fGalleryItemSize), c.to);
    }
}

TEST(GalleryMapFilter, WithoutTheViraravClassItsItemsAreDroppedFromATab)
{
    // The filter drops items only when this class is not registered, so the test has no meaning if
    // something linked into the program registers it.
    ASSERT_FALSE(KelMetaObject::getMetaObject(KelAtom("KelViraravInfoAdp"), false));
    KelTable tab(4);
    auto* list = new KelTypedSeq(kelTableType, 4, true);
    // The element type is spelled out because a bare braced list that mixes string literals and
    // nullptr has no single type to deduce.
    for (const char* caption : std::vector<const char*> { "Virarav Info", "Customer", "My Virarav", nullptr, "Order" }) {
        auto* item = new KelTable(4);
        if (caption)
            item->set(KelAtom("Caption"), KelData(KelString(caption)));
        list->pushValue(KelData(item));
    }
    tab.set(KelAtom("Tab Item List"), KelData(list));
    // The filter works on the table in place. The test goes on using its own pointer to the list
    // and so sees the shortened sequence.
    KelGalleryTool::filterTabTable(tab);
    std::vector<std::string> kept;
    for (long i = 0; i < list->getLength(); ++i) {
        // A fresh value for each item: one without a caption then keeps a type other than string
        // and reads as "-", instead of showing the caption of the item before it.
        KelData caption;
        static_cast<KelTable*>(list->get(i))->get(KelAtom("Caption"), caption);
        kept.push_back(caption.getType() == kelStringType ? text(static_cast<KelString>(caption)) : "-");
    }
    // The word counts wherever it stands in the caption, so both "Virarav Info" and "My Virarav"
    // go. An item without any caption has nothing to match and stays.
    EXPECT_EQ(kept, (std::vector<std::string> { "Customer", "-", "Order" }));
}

TEST(GalleryWizards, OnlyATemplateWizardNamedByAnItemIsMade)
{
    // Being a registered class is not enough: KelTabItem exists but is no template wizard, and it
    // is refused just like an unknown or empty name. Each refusal gives one beep and a null
    // result.
    struct Case {
        const char* wizard;
        bool made;
    } cases[] = {
        { "KelTemplateWizard", true }, { "KelSubprojectWizard", true },
        { "KelTabItem", false }, { "NoSuchWizard", false }, { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard);
        // This reset clears the recorded beeps too, so each case counts from zero.
        twResetMessageBoxes();
        KelGalleryTool tool;
        KelTabItem item;
        item.fWizardName = KelAtomString(KelAtom(c.wizard));
        KelRef<KelProbeObject> wizard = tool.createWizard(item);
        EXPECT_EQ(static_cast<bool>(wizard), c.made);
        EXPECT_EQ(twLastBeeps().size(), c.made ? 0u : 1u);
    }
}

// A dialog in rearrange mode as the creation sees it: the project's and
// the dialog's answers are set by the test, and whatever would change the
// project is recorded.
class CreatingGallery : public RecordingGallery {
public:
    bool projectIsOpen() override { return fOpen; }
    KelProjectElement* selectedElement() override { return fSelected; }
    bool dialogClassIsReadOnly() override { return fReadOnly; }
    KelAtom dialogViewName() override { return KelAtom(fDialogView); }
    // Only the type "Colour" is an empty enumeration here; the other creation tests use different
    // type names and so pass this check.
    bool isEmptyEnumeration(const KelAtom& typeName) override { return typeName == KelAtom("Colour"); }
    void processEmbeddedField(KelRef<KelTabItem> item, KelContainer*, KelRect&, bool, KelProjectElement*) override
    {
        fCalls.push_back("bind " + text(item->fName));
    }
    bool applyTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer*, KelRect& rect,
                       bool) override
    {
        // Records which kind of wizard was really made from the item's wizard name, so a mix-up
        // between the two shows in the call list.
        const char* kind = wizard.isA(KelAtom("KelSubprojectWizard")) ? "subproject" : "template";
        fCalls.push_back(std::string(kind) + " " + text(item->fName));
        return true;
    }
    bool projectAcceptsTemplate(KelTabItem&) override { return fAccepts; }
    // Nothing is placed. The rectangle and the selection flag are written down as text, such as
    // "place 0,0,100,100 selected".
    bool placeCandidate(KelRect rect, bool selectCreated) override
    {
        fCalls.push_back("place " + std::to_string(rect.left) + "," + std::to_string(rect.top) + ","
                         + std::to_string(rect.right) + "," + std::to_string(rect.bottom)
                         + (selectCreated ? " selected" : ""));
        return true;
    }
    KelClassEl* dialogClass() override { return fDialogClass; }

    bool fOpen { true };
    KelProjectElement* fSelected { nullptr };
    bool fReadOnly { false };
    // An item with this same view name would put the dialog inside itself, which is what the
    // "dropped into itself" case uses.
    const char* fDialogView { "Customer View" };
    bool fAccepts { true };
    // Null means that no class stands behind the dialog, and then a member template cannot be
    // placed.
    KelClassEl* fDialogClass { nullptr };
    std::vector<std::string> fCalls;
};

// The tests use type 5 for controls, 1 for project templates, 2 for class templates and 3 for
// member templates. With withTable the item has an empty table and counts as already read; without
// it the tool must ask loadTemplate, which answers false unless a test sets fLoads. The name
// serves as the view name too.
KelRef<KelTabItem> galleryItem(int type, const char* name, const char* wizard, bool bound = false,
                               bool withTable = false)
{
    KelRef<KelTabItem> item(new KelTabItem);
    item->fType = type;
    item->fName = KelString(name);
    item->fViewName = KelAtomString(KelAtom(name));
    item->fDataType = KelAtom("Customer");
    item->fWizardName = KelAtomString(KelAtom(wizard));
    item->fMemberBound = bound;
    if (withTable)
        item->fTemplateTable = std::make_unique<KelTable>(4);
    return item;
}

class GalleryCreation : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetMessageBoxes();
        // The record is a static member of KelContainer shared by the whole program, so the
        // candidate and the handled flag are put back on both sides of each test.
        KelContainer::fRRInfo.setControlCandidate();
        KelContainer::fRRInfo.fCreateHandled = false;
    }
    void TearDown() override
    {
        KelContainer::fRRInfo.setControlCandidate();
        KelContainer::fRRInfo.fCreateHandled = false;
        twResetMessageBoxes();
    }
};

TEST_F(GalleryCreation, TheArmedItemDecidesWhoCreatesOrRefusesWithABeep)
{
    KelRef<KelClassEl> customer(new KelClassEl(KelAtom("Customer"), false));
    struct Case {
        const char* what;
        KelRef<KelTabItem> item;
        // "this" stands for the selected class as a whole, while a name such as "fName" stands for
        // one of its fields.
        const char* member;
        const char* type;
        bool open;
        bool readOnly;
        bool accepts;
        std::vector<std::string> calls;
        // Tells the library whether creation has been dealt with. True with no calls means nothing
        // is made at all, as for a read-only class; false leaves the control to the library, as
        // when the item names no wizard.
        bool handled;
        // Not every refusal beeps: a project that cannot take the template, or a template that
        // cannot be read, is turned down silently.
        size_t beeps;
    } cases[] = {
        { "a control made by its own wizard", galleryItem(5, "Edit", "KelTemplateWizard"), "fName", "KelString",
          true, false, true, { "template Edit" }, true, 0 },
        { "a control naming a class that is no wizard", galleryItem(5, "Edit", "KelTabItem"), "fName", "KelString",
          true, false, true, {}, false, 1 },
        { "a control without a wizard is the library's", galleryItem(5, "Edit", ""), "fName", "KelString", true,
          false, true, {}, false, 0 },
        { "a member-bound control for the selected class", galleryItem(5, "Address View", "KelTemplateWizard", true),
          "this", "Address", true, false, true, { "bind Address View" }, true, 0 },
        { "a class template placed by its wizard", galleryItem(2, "Order", "KelSubprojectWizard", false, true),
          "this", "Customer", true, false, true, { "subproject Order" }, true, 0 },
        { "a template the project cannot take", galleryItem(2, "Order", "KelSubprojectWizard", false, true), "this",
          "Customer", true, false, false, {}, true, 0 },
        { "a template whose file cannot be read", galleryItem(2, "Order", "KelSubprojectWizard"), "this",
          "Customer", true, false, true, {}, true, 0 },
        { "a class template without a project", galleryItem(2, "Order", "KelSubprojectWizard", false, true), "this",
          "Customer", false, false, true, {}, false, 0 },
        { "a project template without a project", galleryItem(1, "Shop", "KelSubprojectWizard", false, true),
          "this", "Customer", false, false, true, { "subproject Shop" }, true, 0 },
        { "a read-only class", galleryItem(5, "Edit", "KelTemplateWizard"), "fName", "KelString", true, true, true,
          {}, true, 1 },
        { "a dialog dropped into itself", galleryItem(5, "Customer View", "KelTemplateWizard", true), "this",
          "Customer", true, false, true, {}, true, 1 },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        // The record outlives each case, so the flag, the member and the type are all written
        // again before the call.
        KelContainer::fRRInfo.fCreateHandled = false;
        KelContainer::fRRInfo.fMemberName = KelAtom(c.member);
        KelContainer::fRRInfo.fTypeName = KelAtom(c.type);
        CreatingGallery tool;
        tool.fSelected = customer;
        tool.fOpen = c.open;
        tool.fReadOnly = c.readOnly;
        tool.fAccepts = c.accepts;
        tool.fSelectedItem = c.item;
        // The signal is the same in every case, so the differences in outcome come from the record
        // and the tool's settings above.
        KelSignal signal(-1);
        tool.controlToBeCreated(signal);
        EXPECT_EQ(tool.fCalls, c.calls);
        EXPECT_EQ(KelContainer::fRRInfo.fCreateHandled, c.handled);
        EXPECT_EQ(twLastBeeps().size(), c.beeps);
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
}

// The message quotes the item's name, the record's type name and the name of the selected element.
// The creation still counts as handled, because otherwise the library would go on and make the
// control itself.
TEST_F(GalleryCreation, AControlForAnEmptyEnumerationIsNotCreatedAndSaysWhy)
{
    KelRef<KelClassEl> palette(new KelClassEl(KelAtom("Palette"), false));
    CreatingGallery tool;
    tool.fSelected = palette;
    tool.fSelectedItem = galleryItem(5, "Combo Box", "KelTemplateWizard");
    KelContainer::fRRInfo.fMemberName = KelAtom("fColour");
    KelContainer::fRRInfo.fTypeName = KelAtom("Colour");
    KelSignal signal(-1);
    tool.controlToBeCreated(signal);
    EXPECT_TRUE(tool.fCalls.empty());
    EXPECT_TRUE(KelContainer::fRRInfo.fCreateHandled);
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The 'Combo Box' control has not been added to your dialog because the enumeration "
                             "'Colour' for field 'Palette' has no enumeration tags in it. Controls are not allowed to "
                             "be connected to fields of empty enumerations.");
    EXPECT_EQ(boxes[0].caption, "Can Not Add Controls For Empty Enumerations");
}

TEST_F(GalleryCreation, ADoubleClickPlacesAControlAtTheDialogsCornerOrATemplateByItsWizard)
{
    KelRef<KelClassEl> customer(new KelClassEl(KelAtom("Customer"), false));
    CreatingGallery tool;
    KelRef<KelTab> templates(new KelTab);
    // The order matters: templateSuperSelect is given a position in the current tab, and the
    // numbers 0 to 3 below refer to these four items.
    for (auto item : { galleryItem(5, "Edit", "KelTemplateWizard"),
                       galleryItem(2, "Order", "KelSubprojectWizard", false, true),
                       galleryItem(3, "Price", "KelTemplateWizard", false, true),
                       galleryItem(3, "Unread", "KelTemplateWizard") })
        templates->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    tool.fCurrentTab = templates;
    // Set to false so that the last check proves that a double click turns select mode back on.
    tool.fSelectMode = false;

    KelNum<long> control(0L), classTemplate(1L), field(2L), unread(3L);
    tool.templateSuperSelect(control);
    tool.templateSuperSelect(field);
    // One beep for each refused item: the control because fSelected is null, the member template
    // because dialogClass() answers null.
    EXPECT_EQ(twLastBeeps().size(), 2u) << "a control needs a selected element, a member a class behind the dialog";
    EXPECT_TRUE(tool.fCalls.empty());
    tool.fSelected = customer;
    tool.fDialogClass = customer;
    tool.templateSuperSelect(control);
    tool.templateSuperSelect(classTemplate);
    tool.templateSuperSelect(field);
    tool.templateSuperSelect(unread);
    tool.fAccepts = false;
    tool.templateSuperSelect(field);
    // Five double clicks leave three calls. The control is placed and selected, the class template
    // goes to its wizard, and the member template is placed without being selected. "Unread" fails
    // to load, and the repeated member template is refused by the project; neither beeps, so the
    // count stays at two.
    EXPECT_EQ(tool.fCalls,
              (std::vector<std::string> { "place 0,0,100,100 selected", "subproject Order", "place 0,0,100,100" }))
        << "a template that does not read, or that the project cannot take, is not placed";
    EXPECT_EQ(twLastBeeps().size(), 2u);
    EXPECT_TRUE(static_cast<bool>(tool.fSelectMode));
}

// Counts the rebuilds of the first tab.
class FamilyGallery : public KelGalleryTool {
public:
    // Replaces the real rebuild, so no type or palette is needed. The family is noted at the
    // moment of the call, which shows that the tool sets fControlType before it rebuilds.
    void buildMemberList() override { fBuilds.push_back(fControlType); }
    std::vector<int> fBuilds;
};

TEST(GalleryFamily, TheDialogInRearrangeModeSetsTheControlFamilyAndNoSelectionReturnsToPlainControls)
{
    KelRef<KelEmbeddedViewMenu> menuDialog(new KelEmbeddedViewMenu);
    KelRef<KelEmbeddedView> plainDialog(new KelEmbeddedView);
    FamilyGallery tool;
    KelRRInfo& record = KelContainer::fRRInfo;
    // The tool reads the container and the reason from the shared record, so both must be in place
    // before the handler is called.
    auto select = [&](KelContainer* container, KelRRInfo::Reason reason) {
        record.fContainer = container;
        record.fReason = reason;
        tool.dialogSelectionChanged(record.fSelectionSignal);
    };
    select(menuDialog, KelRRInfo::kelRRSelectedSetChanged);
    EXPECT_EQ(tool.fControlType, KelGalleryTool::kelMenuControls);
    // The same family again, once as a changed set and once as an added selection, must not
    // rebuild the list.
    select(menuDialog, KelRRInfo::kelRRSelectedSetChanged);
    select(menuDialog, KelRRInfo::kelRRSelectAdded);
    select(plainDialog, KelRRInfo::kelRRSelectedSetChanged);
    EXPECT_EQ(tool.fControlType, KelGalleryTool::kelPlainControls);
    select(menuDialog, KelRRInfo::kelRRSelectedSetChanged);
    // The family was the menu one just before, so this proves the return to plain controls and
    // accounts for the last 0 in the build list.
    select(nullptr, KelRRInfo::kelRRNoSelection);
    EXPECT_EQ(tool.fControlType, KelGalleryTool::kelPlainControls);
    EXPECT_EQ(tool.fRRContainer, nullptr);
    // One rebuild for each change of family, none for a repeat.
    EXPECT_EQ(tool.fBuilds, (std::vector<int> { 1, 0, 1, 0 }));
    // The record outlives the two dialogs of this test, so it must not be left pointing at either
    // of them.
    record.fContainer = nullptr;
    record.fReason = KelRRInfo::kelRRNoSelection;
}

TEST(GalleryMapFile, ReadingAMapKeepsTheFirstTabAndAddsItsTabsWithoutItemsOfAMissingClass)
{
    KelGalleryTool tool;
    KelTab* first = &tool.firstTab();
    KelTable map(4);
    // Differs from the four items in the map, so the check below shows that the count is taken
    // from the table and not tallied.
    map.set(KelAtom("Count"), KelData(7));
    auto* tabs = new KelTypedSeq(kelTableType, 4, true);
    for (const char* caption : { "Shop", "Office" }) {
        auto* tab = new KelTable(4);
        tab->set(KelAtom("Caption"), KelData(KelString(caption)));
        auto* items = new KelTypedSeq(kelTableType, 4, true);
        for (const char* name : { "Customer", "Virarav Link" }) {
            auto* item = new KelTable(4);
            item->set(KelAtom("Caption"), KelData(KelString(name)));
            items->pushValue(KelData(item));
        }
        tab->set(KelAtom("Tab Item List"), KelData(items));
        tabs->pushValue(KelData(tab));
    }
    map.set(KelAtom("Tab List"), KelData(tabs));
    tool.readMapTable(map);
    // The second reading must replace the tabs of the first: the length stays at 3, the tool's own
    // tab plus "Shop" and "Office", where adding them again would give 5.
    tool.readMapTable(map);
    EXPECT_EQ(tool.fTemplateCount, 7);
    ASSERT_EQ(tool.fTabs.length(), 3);
    // Compares addresses, so the first tab must be the same object after both readings and not
    // merely an equal one.
    EXPECT_EQ(tool.fTabs[0], first);
    EXPECT_EQ(text(tool.fTabs[2]->fName), "Office");
    ASSERT_EQ(tool.fTabs[2]->fItems.length(), 1);
    EXPECT_EQ(text(tool.itemAt(*tool.fTabs[2], 0)->fName), "Customer");
    EXPECT_EQ(static_cast<long>(tool.fTabs.fSelectedAt), 0L);
}

TEST(GalleryClass, TheToolIsRegisteredAndItsViewCallsItsFunctionsByName)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelGalleryTool"), false);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->inheritsFrom(KelAtom("KelLayoutTool")));
    std::vector<std::string> functions;
    // Starts at the first function the tool adds and runs to the end, so inherited functions that
    // come earlier are left out. If the name is not found the index is negative, the loop does not
    // run, and the empty list fails the comparison.
    for (long i = meta->getFunctionIndex(KelAtom("saveTemplate")); i >= 0 && i < meta->getFunctionCount(); ++i)
        functions.push_back(meta->getFunctionName(i).str());
    EXPECT_EQ(functions, (std::vector<std::string> { "saveTemplate", "loadTemplate", "addTemplate", "deleteTemplate",
                                                     "inspect", "configure", "tabSelected", "selectionModeTriggered",
                                                     "templateSelected", "isDragSource", "mightAcceptDrop",
                                                     "acceptDrop", "templateSuperSelect", "decreaseTemplateSize",
                                                     "increaseTemplateSize" }));
    std::vector<std::string> fields;
    for (long i = meta->getFieldIndex(KelAtom("fTabs")); i >= 0 && i < meta->getFieldCount(); ++i)
        fields.push_back(meta->getFieldName(i).str());
    EXPECT_EQ(fields, (std::vector<std::string> { "fTabs", "fCurrentTab", "fSelectMode", "fGalleryItemSize" }));

    KelRef<KelGalleryTool> tool(new KelGalleryTool);
    tool->fGalleryItemSize = 27L;
    KelData result;
    // The null pointer ends the variable list of arguments. The size going from 27 to 23 proves
    // that the call by name reached the real method.
    EXPECT_TRUE(tool->functionInvokeByNameWithParams(KelAtom("decreaseTemplateSize"), result, nullptr));
    EXPECT_EQ(static_cast<long>(tool->fGalleryItemSize), 23L);
    // Configuring makes the gallery folder: below a launch directory of the
    // test's own.
    const std::string launch = testing_support::makeTempFolder("/tmp/gallery-class-XXXXXX");
    // The launch path and the current map file belong to the whole process, so both are saved here
    // and put back at the end.
    const KelFilePath savedLaunch = KEL::getLaunchPath();
    const KelString savedMap = KelGalleryTool::fCurrentMapFile;
    KEL::setLaunchPath(KelFilePath((launch + "/").c_str()));
    KelData mapFile(KelString("JavaTemplate.map"));
    // The checks between here and the clean-up are EXPECTs, which carry on after a failure, so the
    // saved values are restored and the folder is removed even then.
    EXPECT_TRUE(tool->functionInvokeByNameWithParams(KelAtom("configure"), result, &mapFile, nullptr));
    EXPECT_EQ(text(KelGalleryTool::fCurrentMapFile), "JavaTemplate.map");
    EXPECT_EQ(static_cast<long>(tool->fTabs.fSelectedAt), 0L);
    KEL::setLaunchPath(savedLaunch);
    KelGalleryTool::fCurrentMapFile = savedMap;
    std::filesystem::remove_all(launch);
}

TEST_F(GalleryCreation, ArmingAFirstTabItemHandsTheRecordItsCandidateAndDisarmingClearsIt)
{
    KelRef<KelClassEl> customer(new KelClassEl(KelAtom("Customer"), false));
    CreatingGallery tool;
    tool.fSelected = customer;
    tool.fMemberTypeName = KelAtom("Customer");
    KelRRInfo& record = KelContainer::fRRInfo;

    KelRef<KelTabItem> composed = galleryItem(5, "Address View", "", true);
    composed->fCreateName = KelAtom("KelEmbeddedView");
    tool.controlSelected(KelNum<bool>(true), *composed);
    EXPECT_EQ(static_cast<KelTabItem*>(tool.fSelectedItem), static_cast<KelTabItem*>(composed));
    EXPECT_EQ(atom(record.getTypeName()), "Customer");
    // The connection is the item's view name, although fCreateName says KelEmbeddedView. The board
    // further down has no data type, and there the create name becomes the connection and the type
    // and member stay empty.
    EXPECT_EQ(atom(record.getConnectionName()), "Address View");
    EXPECT_EQ(atom(record.getMemberName()), "this");
    EXPECT_EQ(atom(record.fThisClassName), "Customer");

    // A container has no data: the library makes one of its class.
    KelRef<KelTabItem> board = galleryItem(5, "Board", "");
    board->fDataType = KEL_NIL_ATOM;
    board->fCreateName = KelAtom("KelBulletinBoard");
    tool.controlSelected(KelNum<bool>(true), *board);
    EXPECT_EQ(atom(record.getTypeName()), "");
    EXPECT_EQ(atom(record.getConnectionName()), "KelBulletinBoard");
    EXPECT_EQ(atom(record.getMemberName()), "");

    // Disarming must clear both sides, the tool's selected item and the record's candidate. A
    // candidate left behind could still be used for the next creation.
    tool.controlSelected(KelNum<bool>(false), *board);
    EXPECT_FALSE(tool.fSelectedItem);
    EXPECT_FALSE(record.controlCandidateExists());
}

} // namespace
