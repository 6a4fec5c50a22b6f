// The gallery tool: the first tab's control list as a table of control
// family and connections against the items made; the commands on the first
// tab and on a template tab against the boxes shown and the store's calls;
// the item size bounds; the map file filter; the wizards an item may name.
#include "design/gallery.hpp"

#include "design/cntrlpal.hpp"
#include "wizards/wizard.hpp"

#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string atom(const KelAtom& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Counts what the tool asks of the template store.
class RecordingGallery : public KelGalleryTool {
public:
    void saveMapFile() override { ++fSaves; }
    bool removeTemplateFiles(KelRef<KelTabItem> item) override
    {
        fRemoved.push_back(text(item->fName));
        return true;
    }
    void insertTemplateIntoGallery(KelProjectElement*, long position) override { fInserted.push_back(position); }
    bool loadTemplate(KelRef<KelTabItem>, bool) override { return fLoads; }

    int fSaves { 0 };
    std::vector<std::string> fRemoved;
    std::vector<long> fInserted;
    bool fLoads { false };
};

// A palette of the type manager: name, family, picture, pretty name, the
// class the control edits.
struct Control {
    const char* name;
    int family;
    long image;
    const char* pretty;
    const char* type;
};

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
    const char* interactor;
    const char* menuCreate;
};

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

TEST(GalleryFirstTab, EachPaletteControlOnceWithItsFirstConnectionAndTheFamilysComposedViews)
{
    // The selected type is a tab item, so controls that edit a project
    // element show it and those that edit a view do not.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelTabItem"), false);
    ASSERT_TRUE(meta);
    Palette palette({
        { "KelEdit", 0, 5, "Edit", "KelProjectElement" },
        { "KelListBox", 0, 9, "Wrong List", "KelView" },
        { "KelListBox", 0, 7, "List", "KelProjectElement" },
        { "KelEdit", 3, 15, "Java Edit", "KelProjectElement" },
    });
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
        tool.fControlSource = &palette.fList;
        tool.fControlType = c.family;
        auto list = connections(typeConnections);
        tool.buildControlListFrom(meta, list);
        EXPECT_EQ(firstTabItems(tool), c.items);
    }
}

TEST(GalleryFirstTab, AControllerViewJoinsTheMenuFamilyOnlyWithAMenuConstructor)
{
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
        twResetMessageBoxes();
        KelRef<KelTab> templates(new KelTab);
        for (const char* name : { "Customer", "Order" }) {
            KelRef<KelTabItem> item(new KelTabItem);
            item->fName = KelString(name);
            item->fType = KelTabItem::kelClassTemplate;
            templates->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
        }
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
        fTool.fTabs.singleSelectAt(0);
        (fTool.*c.command)();
        auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.title);
        EXPECT_EQ(boxes[0].style & 0xF0u, 0x40u);
    }
    EXPECT_EQ(fTool.fSaves, 0);
    EXPECT_TRUE(fTool.fInserted.empty());
    EXPECT_FALSE(fTool.fInspectedItem);
    EXPECT_EQ(names(), (std::vector<std::string> { "Customer", "Order" }));
}

TEST_F(GalleryCommands, DeletingATemplateAsksAndTheMapFileIsWrittenWhateverTheAnswer)
{
    fTool.fTabs.singleSelectAt(1);
    templates().fItems.singleSelectAt(1);
    twScriptMessageBoxAnswers({ IDNO });
    fTool.deleteTemplate();
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to delete template Order?");
    EXPECT_EQ(boxes[0].caption, "Delete Template");
    EXPECT_EQ(names(), (std::vector<std::string> { "Customer", "Order" }));
    EXPECT_TRUE(fTool.fRemoved.empty());
    EXPECT_EQ(fTool.fSaves, 1);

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
    EXPECT_EQ(fTool.fInserted, (std::vector<long> { -1 }));

    templates().fItems.singleSelectAt(0);
    fTool.inspect();
    EXPECT_FALSE(fTool.fInspectedItem);
    fTool.fLoads = true;
    fTool.inspect();
    EXPECT_EQ(static_cast<KelTabItem*>(fTool.fInspectedItem), fTool.itemAt(templates(), 0));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST(GallerySize, TheItemSizeStepsByEightWithinItsBounds)
{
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
    ASSERT_FALSE(KelMetaObject::getMetaObject(KelAtom("KelViraravInfoAdp"), false));
    KelTable tab(4);
    auto* list = new KelTypedSeq(kelTableType, 4, true);
    for (const char* caption : std::vector<const char*> { "Virarav Info", "Customer", "My Virarav", nullptr, "Order" }) {
        auto* item = new KelTable(4);
        if (caption)
            item->set(KelAtom("Caption"), KelData(KelString(caption)));
        list->pushValue(KelData(item));
    }
    tab.set(KelAtom("Tab Item List"), KelData(list));
    KelGalleryTool::filterTabTable(tab);
    std::vector<std::string> kept;
    for (long i = 0; i < list->getLength(); ++i) {
        KelData caption;
        static_cast<KelTable*>(list->get(i))->get(KelAtom("Caption"), caption);
        kept.push_back(caption.getType() == kelStringType ? text(static_cast<KelString>(caption)) : "-");
    }
    EXPECT_EQ(kept, (std::vector<std::string> { "Customer", "-", "Order" }));
}

TEST(GalleryWizards, OnlyATemplateWizardNamedByAnItemIsMade)
{
    struct Case {
        const char* wizard;
        bool made;
    } cases[] = {
        { "KelTemplateWizard", true }, { "KelSubprojectWizard", true },
        { "KelTabItem", false }, { "NoSuchWizard", false }, { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard);
        twResetMessageBoxes();
        KelGalleryTool tool;
        KelTabItem item;
        item.fWizardName = KelAtomString(KelAtom(c.wizard));
        KelRef<KelTemplateWizard> wizard = tool.createWizard(item);
        EXPECT_EQ(static_cast<bool>(wizard), c.made);
        EXPECT_EQ(twLastBeeps().size(), c.made ? 0u : 1u);
    }
}

} // namespace
