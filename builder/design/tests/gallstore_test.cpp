// The gallery's template store: saving project elements as template files
// with their classes, styles, resources and pictures, reading them back,
// renaming, importing and removing them, and the map file's safe write.
#include "design/gallery.hpp"

#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resel.hpp"
#include "resources/resrces.hpp"
#include "tabledump.hpp"
#include "window/styleel.hpp"

#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace projtesting;

// A null KelString converts to a null pointer, and building a std::string from one is undefined,
// so null becomes an empty string. Comparisons through this helper therefore cannot tell a null
// string from an empty one.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelData bitmapNamed(const char* name)
{
    const KelData atom { KelAtom(name) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

// A null table, a missing key and a value that is no table give the same null, so lookups can be
// nested: in sub(sub(t, "Project"), "Type") a missing Project makes the outer call return null
// instead of following a null pointer.
KelTable* sub(KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

// Strings and atoms read alike, so a test need not know which of the two was stored. A missing key
// or another type gives a question mark, which keeps a missing entry apart from an empty string.
std::string stringAt(KelTable* table, const char* key)
{
    KelData value;
    if (!table || !table->get(KelAtom(key), value))
        return "?";
    if (value.getType() == kelStringType)
        return text(static_cast<KelString>(value));
    if (value.getType() == kelAtomType)
        return static_cast<KelAtom>(value).str();
    return "?";
}

// The value -99 stands for a missing table or key, so a test can demand that an entry is absent
// and not merely 0, as it does for Customer's Is Primary Class.
long longAt(KelTable* table, const char* key)
{
    KelData value;
    return table && table->get(KelAtom(key), value) ? static_cast<long>(value) : -99;
}

// Binary mode keeps the bytes as they are, so pictures and tables compare exactly. A file that
// cannot be opened reads as an empty string, just like an empty file.
std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A builder frame whose launch directory is the test's own, with the MFC
// gallery configured and one template tab selected.
class GalleryStore : public ::testing::Test {
protected:
    // The launch path, the map file name and the save path are shared by the whole process, so the
    // two that are put back later are read before anything here changes them. The launch path has
    // to point at the test's directory before configure runs, because the gallery's folder lies
    // below it.
    GalleryStore()
    {
        fSavedLaunch = KEL::getLaunchPath();
        fSavedMap = KelGalleryTool::fCurrentMapFile;
        KEL::setLaunchPath(KelFilePath((fScope.fDirectory + "/").c_str()));
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        twResetMessageBoxes();
        KelString map("MFCTemplate.map");
        fTool.configure(map);
        fTab = new KelTab;
        fTab->fName = KelString("Forms");
        // The gallery already has a first tab of its own, so this one is second, at index 1, which
        // is where the tests that read the map again look for it.
        fTool.fTabs.add(fTab);
        fTool.fCurrentTab = fTab;
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
    }
    // The move function is cleared here as well as in the tests, because a failed ASSERT leaves a
    // test early and the next one would inherit a move that fails. The save path is emptied, while
    // the launch path and the map name get their saved values back.
    ~GalleryStore() override
    {
        KelGalleryTool::fMoveFileFunc = nullptr;
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        KEL::setLaunchPath(fSavedLaunch);
        KelGalleryTool::fCurrentMapFile = fSavedMap;
        twResetMessageBoxes();
    }

    fs::path gallery() const { return fs::path(fScope.fDirectory) / "TEMPLATE" / "MFC"; }

    KelTabItem* item(long index) { return fTool.itemAt(*fTab, index); }

    // Reads the file into a new table, so the assertions see what reached the disk and not what
    // the tool holds in memory. The callers assert first that the file exists.
    std::unique_ptr<KelTable> readTemplate(const std::string& name)
    {
        auto table = std::make_unique<KelTable>(4);
        table->read(KelFilePath((gallery() / name).string().c_str()));
        return table;
    }

    // An enumeration gets no superclass. The project finds the class through the type adapter's
    // list, and that list keeps it alive after the local reference goes, so the plain pointer
    // returned stays good while the class is listed.
    KelClassEl* addClass(const char* name, bool enumeration = false)
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), enumeration);
        if (!enumeration)
            cls->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(cls);
        return cls;
    }

    // Declared first, so its directory and project exist before the constructor body uses them,
    // and it is destroyed after the other members.
    FrameScope fScope;
    KelFilePath fSavedLaunch;
    KelString fSavedMap;
    KelGalleryTool fTool;
    KelRef<KelTab> fTab;
    KelRef<ListAdapter> fTypes;
};

// A template prefix is temp, digits and an underscore. From temp27_Orders.kpj the tool takes the
// prefix temp27_, the rest Orders and the number 27. The name temp_Orders has no digits, so it is
// kept whole and an underscore is added to it.
TEST(GalleryTemplateNames, PrefixesAndNumbersOfTemplateFileNames)
{
    KelGalleryTool tool;
    struct Case {
        const char* path;
        const char* kept;
        const char* dropped;
        const char* number;
    } cases[] = {
        { "temp3_Logo.bmp", "temp3_", "Logo", "3" },
        { "Logo.bmp", "Logo_", "", "" },
        { "temp27_Orders.kpj", "temp27_", "Orders", "27" },
        { "temp_Orders.kpj", "temp_Orders_", "", "" },
        { "temperature.kpj", "temperature_", "", "erature" },
        { "temp12_.kpj", "temp12_", "", "12" },
        { "RESOURCE\\temp4_Logo.bmp", "temp4_", "Logo", "4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // With true the call gives the part that stays in front, with false the part behind it
        // without the extension. A directory is ignored, even one written with a backslash:
        // RESOURCE\temp4_Logo.bmp gives temp4_ and Logo.
        EXPECT_EQ(text(tool.stripTemplateInformationFromName(KelFilePath(c.path), true)), c.kept);
        EXPECT_EQ(text(tool.stripTemplateInformationFromName(KelFilePath(c.path), false)), c.dropped);
        EXPECT_EQ(text(tool.extractTemplateNumberFromName(KelFilePath(c.path))), c.number);
    }
    struct Bare {
        const char* name;
        bool bare;
    } bares[] = { { "temp0_Orders.kpj", true }, { "My Orders.kpj", true }, { "../temp0_Orders.kpj", false },
                  { "..", false }, { "sub/temp0.kpj", false }, { "sub\\temp0.kpj", false }, { "a:b", false },
                  { "", false }, { "a?b", false } };
    // A bare name cannot lead out of its folder: both kinds of slash, the parent folder's name and
    // a colon are refused, and so are an empty name and a question mark. A space is accepted.
    for (const Bare& b : bares)
        EXPECT_EQ(KelGalleryTool::isBareFileName(KelString(b.name)), b.bare) << b.name;
}

// The counter, not the project, supplies the number. Third in line, temp12_Orders loses its own
// prefix and becomes temp2_Orders.kpj with the caption Orders. For temperature nothing is left
// behind the prefix, so file and caption become Default. Spaces go from the file name but stay in
// the caption.
TEST_F(GalleryStore, AProjectIsSavedUnderTheCounterWithItsTemplateNumberDropped)
{
    struct Case {
        const char* project;
        const char* file;
        const char* item;
    } cases[] = {
        { "My Orders", "temp0_MyOrders.kpj", "My Orders" },
        { "Second One", "temp1_SecondOne.kpj", "Second One" },
        { "temp12_Orders", "temp2_Orders.kpj", "Orders" },
        { "temperature", "temp3_Default.kpj", "Default" },
    };
    long index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        fScope.project().fName = KelString(c.project);
        // Inserting no element brings up one message and saves nothing: the file numbers still run
        // from 0 to 3 without a gap.
        fTool.insertTemplateIntoGallery(nullptr, -1);
        fTool.saveProjectToDisk(nullptr, -1);
        ASSERT_TRUE(fs::exists(gallery() / c.file));
        KelTabItem* saved = item(index++);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(text(saved->fName), c.item);
        EXPECT_EQ(static_cast<long>(saved->fType), 1L);
        EXPECT_EQ(static_cast<unsigned long>(saved->fPicture), 30UL);
        EXPECT_EQ(std::string(static_cast<KelAtom>(saved->fWizardName).str()), "KelProjectWizard");
        // The view name is the file's base name, and the same name is the key of the item's
        // picture under KEL Template Class Pictures, checked further down. The three belong
        // together and have to change together.
        EXPECT_EQ(std::string(static_cast<KelAtom>(saved->fViewName).str()), fs::path(c.file).stem().string());
        EXPECT_EQ(saved->fTemplateTable, nullptr);
        std::unique_ptr<KelTable> table = readTemplate(c.file);
        EXPECT_TRUE(KelGalleryTool::isTableATemplateProject(table.get()));
        EXPECT_EQ(stringAt(sub(table.get(), "Project"), "Name"), c.item);
        EXPECT_NE(sub(table.get(), "Template Picture Name"), nullptr);
        KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
        ASSERT_NE(pictures, nullptr);
        EXPECT_NE(pictures->lookup(KelAtom("KEL Template Class Pictures"), KelAtom(fs::path(c.file).stem().c_str())),
                  nullptr);
    }
    // The empty element asked first each time, and nothing else.
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].caption, "Cannot Add Template");
    KelTable map(4);
    map.read(KelFilePath((gallery() / "MFCTemplate.map").string().c_str()));
    EXPECT_EQ(longAt(&map, "Count"), 4L);
    // A second gallery reads the same map file, which shows that the items and the counter were
    // stored and are not just in the first tool's memory.
    KelGalleryTool reread;
    KelString name("MFCTemplate.map");
    reread.configure(name);
    ASSERT_EQ(reread.fTabs.length(), 2);
    EXPECT_EQ(reread.fTabs[1]->fItems.length(), 4);
    EXPECT_EQ(reread.fTemplateCount, 4);
}

// A class with a field of another class and of an enumeration, whose view
// names a style chain A -> B -> System and one bitmap twice; the bitmap's
// file is a former template's, so it carries an old prefix.
class GalleryClassTemplate : public GalleryStore {
protected:
    // Order is the root of the setup: its fields lead to Customer and Status, and its note leads
    // to style A and the bitmap Logo. The tests insert Order or one of its members and check that
    // what can be reached from there travels along.
    GalleryClassTemplate()
    {
        fStyles = new ListAdapter("Style Adapter", "Style Table");
        fScope.project().addProjInfoAdp(fStyles);
        // The first atom is the style's name and the second the style it builds on. Collecting
        // from A must give A and B and stop at System, which has no entry in this list.
        fStyles->fElements.add(KelRef<KelStyleEl>(new KelStyleEl(KelAtom("A"), KelAtom("B"))));
        fStyles->fElements.add(KelRef<KelStyleEl>(new KelStyleEl(KelAtom("B"), KelAtom("System"))));
        fStyles->fElements.add(KelRef<KelStyleEl>(new KelStyleEl(KelAtom("Unused"), KelAtom("System"))));
        writeBitmapFile(fScope.path("art/temp4_Logo.bmp"), 2, 2);
        auto* bitmaps = new KelTable(4);
        auto* logo = new KelTable(4);
        // The project stores the path with a backslash and relative to its own folder, while the
        // file above was written with a forward slash. The tool has to bring the two together to
        // find the picture.
        logo->set(KelAtom("Source File"), KelData(KelString("art\\temp4_Logo.bmp")));
        logo->set(KelAtom("Bitmap"), KelData(KelAtom("Kel Owner")));
        bitmaps->set(KelAtom("Logo"), KelData(logo));
        auto* resources = new KelTable(4);
        resources->set(KelAtom("Bitmap List"), KelData(bitmaps));
        KelTable project(4);
        project.set(KelAtom("Resources List"), KelData(resources));
        fResources = new KelResources;
        fResources->openResources(project);

        addClass("Customer");
        addClass("Status", true);
        fOrder = addClass("Order");
        // The buyer field is added first and so has index 0, by which the member test finds it.
        fOrder->fFields.add(KelRef<KelFieldEl>(new KelFieldEl(KelAtom("Customer"), KelAtom("buyer"), fOrder, false)));
        fOrder->fFields.add(KelRef<KelFieldEl>(new KelFieldEl(KelAtom("Status"), KelAtom("state"), fOrder, false)));
        KelRef<KelFieldEl> note = new KelFieldEl(KelAtom("KelString"), KelAtom("note"), fOrder, false);
        fOrder->fFields.add(note);
        // What the note's control shows: a style and the bitmap, twice.
        KelTable* shown = note->getPropertyTable();
        shown->set(KelAtom("View Style"), KelData(KelAtom("A")));
        shown->set(KelAtom("Bitmap"), bitmapNamed("Logo"));
        // The nested table makes the search go below the top level. It names the bitmap a second
        // time, which must not give a second copy, and the style System, which must not be carried
        // at all.
        auto* inner = new KelTable(4);
        inner->set(KelAtom("Bitmap"), bitmapNamed("Logo"));
        inner->set(KelAtom("View Style"), KelData(KelAtom("System")));
        shown->set(KelAtom("Child"), KelData(inner));
        twResetMessageBoxes();
    }

    KelRef<ListAdapter> fStyles;
    KelRef<KelResources> fResources;
    KelRef<KelClassEl> fOrder;
};

TEST_F(GalleryClassTemplate, AClassCarriesItsClassesStylesAndResourcesUnderTheTemplatesPrefix)
{
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    KelPictureUnion seven;
    seven.fImageId = 7;
    pictures->addView(KelAtom("Order"), new KelViewPicture(KelAtom("Main"), seven, kelSystemImagePicture));
    // Starting at 9 keeps the new prefix apart from the bitmap's old one, temp4_, so a prefix that
    // was not replaced would be seen. After one save the counter stands at 10.
    fTool.fTemplateCount = 9;
    // The bitmap's path is relative to the project folder, not to where the
    // process runs, and the process stays where it was.
    const fs::path running = fs::current_path();
    // If the process ran in the project folder, a relative path would be found either way and the
    // test would prove nothing about where it is resolved.
    ASSERT_NE(running, fs::path(fScope.fDirectory));
    fTool.insertTemplateIntoGallery(fOrder, -1);
    EXPECT_EQ(fs::current_path(), running);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    ASSERT_TRUE(fs::exists(gallery() / "temp9_Order.kpj"));
    EXPECT_EQ(fTool.fTemplateCount, 10);
    KelTabItem* saved = item(0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<long>(saved->fType), 2L);
    EXPECT_EQ(static_cast<unsigned long>(saved->fPicture), 32UL);
    EXPECT_EQ(std::string(static_cast<KelAtom>(saved->fWizardName).str()), "KelClassWizard");

    std::unique_ptr<KelTable> table = readTemplate("temp9_Order.kpj");
    KelTable* types = sub(table.get(), "Types List");
    ASSERT_NE(types, nullptr);
    for (const char* name : { "Order", "Customer", "Status" })
        EXPECT_NE(sub(types, name), nullptr) << name;
    EXPECT_EQ(longAt(sub(types, "Order"), "Is Primary Class"), 1L);
    EXPECT_EQ(longAt(sub(types, "Customer"), "Is Primary Class"), -99L);
    EXPECT_EQ(longAt(sub(table.get(), "Project"), "Type"), 2L);

    KelTable* styles = sub(table.get(), "Style Table");
    ASSERT_NE(styles, nullptr);
    EXPECT_NE(sub(styles, "A"), nullptr);
    EXPECT_NE(sub(styles, "B"), nullptr);
    EXPECT_EQ(styles->getLength(), 2L) << "System and an unused style stay out";

    KelTable* bitmaps = sub(sub(table.get(), "Resources List"), "Bitmap List");
    ASSERT_NE(bitmaps, nullptr);
    EXPECT_EQ(bitmaps->getLength(), 1L) << "a bitmap used twice is carried once";
    // The old prefix is cut and the new one put in front: temp4_Logo.bmp becomes temp9_Logo.bmp.
    // The key in the table stays Logo, so references to the bitmap by name still hold.
    EXPECT_EQ(stringAt(sub(bitmaps, "Logo"), "Source File"), "RESOURCE\\temp9_Logo.bmp");
    EXPECT_EQ(contents(gallery() / "RESOURCE" / "temp9_Logo.bmp"), contents(fScope.path("art/temp4_Logo.bmp")));
    // The source must still have its content, so the picture was copied and not moved. It also
    // rules out that the comparison above matched two files that could not be read.
    EXPECT_EQ(contents(fs::path(fScope.fDirectory) / "art" / "temp4_Logo.bmp").empty(), false);
    // The classes' pictures go into the template's picture file, and the
    // project keeps its own.
    EXPECT_NE(pictures->lookup(KelAtom("Order"), KelAtom("Main")), nullptr);
    // A fresh manager knows nothing of the project's pictures, so what it finds must come from the
    // file beside the template.
    KelClassViewPictureMgr stored;
    KelFileInfo info;
    info.setFilePath(KelFilePath((gallery() / "temp9_Order.kpj").string().c_str()), 0);
    stored.openTemplate(info);
    KelViewPicture* main = stored.lookup(KelAtom("Order"), KelAtom("Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getPicture().fImageId, 7L);

    // The whole template and the map, as stored.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*table), "../../../design/tests/data/gallery-class-template.txt"), "");
    KelTable map(4);
    map.read(KelFilePath((gallery() / "MFCTemplate.map").string().c_str()));
    // An empty result means that the dump matches the text file. A change to what the template or
    // the map stores shows up here, and those text files then have to be brought up to date.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(map), "../../../design/tests/data/gallery-class-map.txt"), "");
}

// A gallery whose wizard records what it was handed to place.
class PlacingGallery : public KelGalleryTool {
public:
    bool projectIsOpen() override { return true; }
    bool projectAcceptsTemplate(KelTabItem&) override { return true; }
    bool applyTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer*, KelRect&, bool) override
    {
        fWizard = wizard.isA(KelAtom("KelTemplateWizard")) ? "KelTemplateWizard" : "?";
        fTypes = item->fTemplateTable ? sub(item->fTemplateTable.get(), "Types List") : nullptr;
        // Worked out during the call, while the item and its table are certain to exist. The
        // pointer in fTypes leads into that table, so the test reads this flag afterwards and does
        // not follow the pointer.
        fPlaced = fTypes && sub(fTypes, "Order") && sub(fTypes, "Customer");
        return true;
    }
    std::string fWizard;
    KelTable* fTypes { nullptr };
    bool fPlaced { false };
};

TEST_F(GalleryClassTemplate, ASavedTemplateIsReadBackFromTheMapAndPlacedByItsWizard)
{
    fTool.insertTemplateIntoGallery(fOrder, -1);
    PlacingGallery placing;
    KelString map("MFCTemplate.map");
    placing.configure(map);
    ASSERT_EQ(placing.fTabs.length(), 2);
    // The double click passes a row and no tab, so the tab read from the file has to be made
    // current first.
    placing.fCurrentTab = placing.fTabs[1];
    KelNum<long> first(0L);
    KelTabItem* read = placing.itemAt(*placing.fTabs[1], 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fTemplateTable, nullptr) << "read on demand";
    // Double-clicked, the item goes to a wizard of the gallery's own that
    // records what it is handed; the click into a dialog is followed to the
    // placed control with the gallery tool's tests.
    read->fWizardName = KelAtomString(KelAtom("KelTemplateWizard"));
    placing.templateSuperSelect(first);
    EXPECT_EQ(placing.fWizard, "KelTemplateWizard");
    EXPECT_TRUE(placing.fPlaced) << "the wizard gets the template's table, read from its file";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// Loop1 builds on Loop2 and Loop2 on Loop1, so following the chain without a check for styles
// already collected would not end. The starting style is collected too, hence a length of 2.
TEST_F(GalleryClassTemplate, StylesThatNameEachOtherAreCollectedOnce)
{
    fStyles->fElements.add(KelRef<KelStyleEl>(new KelStyleEl(KelAtom("Loop1"), KelAtom("Loop2"))));
    fStyles->fElements.add(KelRef<KelStyleEl>(new KelStyleEl(KelAtom("Loop2"), KelAtom("Loop1"))));
    KelTable styles(4);
    fTool.getStyleDependencies(KelProjectData::getProjectStyles(), &styles, KelAtom("Loop1"));
    EXPECT_EQ(styles.getLength(), 2L);
}

// The member is saved inside a container class marked as the primary one, under Fields or
// Functions. Because buyer and total name each other, both templates hold both members, whichever
// was inserted.
TEST_F(GalleryClassTemplate, AFieldAndAFunctionTravelInTheContainerClassWithTheMembersTheyName)
{
    KelRef<KelFunctionEl> total = new KelFunctionEl(KelAtom("total"));
    total->setParent(fOrder);
    fOrder->fFunctions.add(total);
    // The two name each other: collecting ends all the same.
    KelFieldEl* buyer = fOrder->fFields[0];
    KelData loop(KelAtom("total"));
    KelTable* buyerList = buyer->getPropertyTable();
    ASSERT_NE(buyerList, nullptr);
    buyerList->set(KelAtom("Associated"), loop);
    KelTable* totalList = total->getPropertyTable();
    ASSERT_NE(totalList, nullptr);
    totalList->set(KelAtom("Associated"), KelData(KelAtom("buyer")));

    struct Case {
        KelProjectElement* member;
        const char* file;
        long type;
        unsigned long picture;
    } cases[] = { { buyer, "temp0_buyer.kpj", 3, 31 }, { total, "temp1_total.kpj", 4, 33 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fTool.insertTemplateIntoGallery(c.member, -1);
        ASSERT_TRUE(fs::exists(gallery() / c.file));
        std::unique_ptr<KelTable> table = readTemplate(c.file);
        KelTable* container = sub(sub(table.get(), "Types List"), "MFC Member Template Container Class");
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(longAt(container, "Is Primary Class"), 1L);
        EXPECT_NE(sub(sub(container, "Fields"), "buyer"), nullptr);
        EXPECT_NE(sub(sub(container, "Functions"), "total"), nullptr);
        EXPECT_FALSE(sub(sub(container, "Fields"), "buyer")->entryExists(KelAtom("class")));
        // Customer is reached in two ways: buyer has it as its type, and total gets to it through
        // buyer. The search therefore goes on from a member that was itself found by name.
        EXPECT_NE(sub(sub(table.get(), "Types List"), "Customer"), nullptr);
        EXPECT_EQ(longAt(sub(table.get(), "Project"), "Type"), c.type);
    }
    EXPECT_EQ(static_cast<unsigned long>(item(1)->fPicture), 33UL);
    EXPECT_EQ(std::string(static_cast<KelAtom>(item(1)->fWizardName).str()), "KelMemberWizard");
}

// The second argument of loadTemplate decides whether a failure shows a message; the result is
// false either way.
TEST_F(GalleryStore, ATemplateLoadsOnceItsFileIsThereAndIsMarkedInvalidOtherwise)
{
    fScope.project().fName = KelString("Shop");
    fTool.saveProjectToDisk(nullptr, -1);
    KelRef<KelTabItem> good = item(0);
    ASSERT_TRUE(good);
    good->fName = KelString("Renamed Shop");
    ASSERT_TRUE(fTool.loadTemplate(good, true));
    ASSERT_NE(good->fTemplateTable, nullptr);
    // The file still says Shop. The item's caption was changed after the save, and loading puts it
    // into the table's Project entry.
    EXPECT_EQ(stringAt(sub(good->fTemplateTable.get(), "Project"), "Name"), "Renamed Shop");
    EXPECT_TRUE(twLastMessageBoxes().empty());

    struct Case {
        const char* file;
        const char* contents;
    } cases[] = { { "temp5_Gone.kpj", nullptr }, { "temp6_Foreign.kpj", "this is no table" },
                  { "../../Shop.kpj", nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents)
            std::ofstream(gallery() / c.file) << c.contents;
        KelRef<KelTabItem> bad = new KelTabItem;
        bad->fName = KelString("Bad");
        // The type is valid to begin with, so the -1 afterwards must come from the failed load.
        bad->fType = 2;
        bad->fTemplateFile.setFilePath(KelFilePath(c.file), 0);
        twResetMessageBoxes();
        EXPECT_FALSE(fTool.loadTemplate(bad, true));
        EXPECT_EQ(static_cast<long>(bad->fType), -1L);
        auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Template File Invalid");
        EXPECT_NE(boxes[0].text.find("'Bad'"), std::string::npos);
        twResetMessageBoxes();
        EXPECT_FALSE(fTool.loadTemplate(bad, false));
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
}

TEST_F(GalleryStore, ARenameWritesTheNewFileBeforeTheOldGoesAndRefusesPathsOutOfTheGallery)
{
    fScope.project().fName = KelString("Shop");
    fTool.saveProjectToDisk(nullptr, -1);
    KelRef<KelTabItem> saved = item(0);
    // A saved item has no table in memory, so it is loaded before the template is written again
    // under a new name.
    ASSERT_TRUE(fTool.loadTemplate(saved, true));
    const std::string before = contents(gallery() / "temp0_Shop.kpj");

    // A failing move loses nothing: the old file stays, and says why.
    KelGalleryTool::fMoveFileFunc = [](const char*, const char*) { return false; };
    // With the move replaced by one that reports failure, nothing can arrive under the new name.
    // The old file, its content and the item's path must be as before.
    fTool.saveTemplateFile(saved, KelString("Store"));
    KelGalleryTool::fMoveFileFunc = nullptr;
    EXPECT_EQ(contents(gallery() / "temp0_Shop.kpj"), before);
    EXPECT_FALSE(fs::exists(gallery() / "temp0_Store.kpj"));
    EXPECT_EQ(text(saved->fTemplateFile.getFilePath(0).getName()), "temp0_Shop.kpj");
    auto boxes = twLastMessageBoxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could Not Save File");

    for (const char* refused : { "../Escape", "sub/Store", "a:b" }) {
        twResetMessageBoxes();
        fTool.saveTemplateFile(saved, KelString(refused));
        EXPECT_EQ(text(saved->fTemplateFile.getFilePath(0).getName()), "temp0_Shop.kpj") << refused;
    }
    EXPECT_FALSE(fs::exists(fs::path(fScope.fDirectory) / "TEMPLATE" / "temp0_..kpj"));

    // The number stays, so temp0_Shop.kpj becomes temp0_Store.kpj. The view name and the picture's
    // key follow, and nothing is left under the old key.
    fTool.saveTemplateFile(saved, KelString("Store"));
    EXPECT_FALSE(fs::exists(gallery() / "temp0_Shop.kpj"));
    ASSERT_TRUE(fs::exists(gallery() / "temp0_Store.kpj"));
    EXPECT_EQ(text(saved->fTemplateFile.getFilePath(0).getName()), "temp0_Store.kpj");
    EXPECT_EQ(std::string(static_cast<KelAtom>(saved->fViewName).str()), "temp0_Store");
    KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
    EXPECT_NE(pictures->lookup(KelAtom("KEL Template Class Pictures"), KelAtom("temp0_Store")), nullptr);
    EXPECT_EQ(pictures->lookup(KelAtom("KEL Template Class Pictures"), KelAtom("temp0_Shop")), nullptr);
}

// The new map reaches its place by a move, so when that fails the file must keep the bytes with
// count 7, although the tool now holds 8. The working files have to be gone afterwards as well.
TEST_F(GalleryStore, TheMapFilesSafeWriteKeepsTheOldFileWhenTheMoveFails)
{
    const fs::path map = gallery() / "MFCTemplate.map";
    fTool.fTemplateCount = 7;
    fTool.saveMapFile();
    const std::string written = contents(map);
    ASSERT_NE(written.find("\"Count\" i 7"), std::string::npos);
    fTool.fTemplateCount = 8;
    KelGalleryTool::fMoveFileFunc = [](const char*, const char*) { return false; };
    fTool.saveMapFile();
    KelGalleryTool::fMoveFileFunc = nullptr;
    EXPECT_EQ(contents(map), written);
    for (const char* leftover : { "MFCTemplate.~~~", "MFCTemplate.@@@" })
        EXPECT_FALSE(fs::exists(gallery() / leftover)) << leftover;
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could Not Save File");
    EXPECT_NE(boxes[0].text.find("MFCTemplate.map"), std::string::npos);
}

TEST_F(GalleryClassTemplate, RemovingATemplateTakesItsFileResourcesAndPictureAndNothingElse)
{
    // Two templates of the same class, numbered 0 and 1, each get a copy of the bitmap under their
    // own prefix, so removing the first need not touch the second's.
    fTool.insertTemplateIntoGallery(fOrder, -1);
    fTool.insertTemplateIntoGallery(fOrder, -1);
    ASSERT_TRUE(fs::exists(gallery() / "RESOURCE" / "temp0_Logo.bmp"));
    ASSERT_TRUE(fs::exists(gallery() / "RESOURCE" / "temp1_Logo.bmp"));
    std::ofstream(fs::path(fScope.fDirectory) / "TEMPLATE" / "temp0_Keep.txt") << "outside";
    KelRef<KelTabItem> first = item(0);
    ASSERT_TRUE(fTool.removeTemplateFiles(first));
    for (const char* gone : { "temp0_Order.kpj", "temp0_Order.kelpicfile", "RESOURCE/temp0_Logo.bmp" })
        EXPECT_FALSE(fs::exists(gallery() / gone)) << gone;
    for (const char* kept : { "temp1_Order.kpj", "temp1_Order.kelpicfile", "RESOURCE/temp1_Logo.bmp" })
        EXPECT_TRUE(fs::exists(gallery() / kept)) << kept;
    EXPECT_TRUE(fs::exists(fs::path(fScope.fDirectory) / "TEMPLATE" / "temp0_Keep.txt"));
    EXPECT_EQ(KelProjectData::getPictureManager()->lookup(KelAtom("KEL Template Class Pictures"),
                                                         KelAtom("temp0_Order")),
              nullptr);

    // A directory part in an item's file name deletes nothing.
    KelRef<KelTabItem> escaping = new KelTabItem;
    // From the gallery's folder this path leads to the file written above, which really exists, so
    // its survival shows that the name was refused and not just missed.
    escaping->fTemplateFile.setFilePath(KelFilePath("../temp0_Keep.txt"), 0);
    EXPECT_FALSE(fTool.removeTemplateFiles(escaping));
    EXPECT_TRUE(fs::exists(fs::path(fScope.fDirectory) / "TEMPLATE" / "temp0_Keep.txt"));
}

TEST_F(GalleryClassTemplate, AnOutsideTemplateIsImportedWithItsResources)
{
    // Made in another gallery: a template file beside its RESOURCE folder.
    const fs::path outside = fs::path(fScope.fDirectory) / "elsewhere";
    fs::create_directories(outside / "RESOURCE");
    writeBitmapFile((outside / "RESOURCE" / "temp3_Logo.bmp").string(), 2, 2);
    // The table is built by hand without a Template Picture Name, so the entry found at the end
    // must have been added by the import.
    KelTable table(4);
    auto* project = table.getOrCreate(KelAtom("Project"));
    project->set(KelAtom("Name"), KelData(KelString("Imported Form")));
    project->set(KelAtom("Type"), KelData(2));
    auto* logo = table.getOrCreate(KelAtom("Resources List"))->getOrCreate(KelAtom("Bitmap List"))->getOrCreate(KelAtom("Logo"));
    logo->set(KelAtom("Source File"), KelData(KelString("RESOURCE\\temp3_Logo.bmp")));
    table.write(KelFilePath((outside / "temp3_ImportedForm.kpj").string().c_str()), kelTextTableFormat, true, '\t', 1);

    KelRef<KelTabItem> imported = new KelTabItem;
    imported->fType = 2;
    imported->fName = KelString("Imported Form");
    imported->fTemplateFile.setFilePath(KelFilePath((outside / "temp3_ImportedForm.kpj").string().c_str()), 0);
    imported->fTemplateTable = std::make_unique<KelTable>(table);
    // The import takes its number from the counter as a save does: temp3_ becomes temp5_ in the
    // file name, the view name, the bitmap's file and the path stored in the table.
    fTool.fTemplateCount = 5;
    const KelFilePath saved = KelSaveAsTool::fCurrentFilePath;
    fTool.importTemplateToGallery(imported);
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), text(saved));
    EXPECT_EQ(text(imported->fTemplateFile.getFilePath(0).getName()), "temp5_ImportedForm.kpj");
    EXPECT_EQ(std::string(static_cast<KelAtom>(imported->fViewName).str()), "temp5_ImportedForm");
    ASSERT_TRUE(fs::exists(gallery() / "temp5_ImportedForm.kpj"));
    EXPECT_EQ(contents(gallery() / "RESOURCE" / "temp5_Logo.bmp"), contents(outside / "RESOURCE" / "temp3_Logo.bmp"));
    std::unique_ptr<KelTable> read = readTemplate("temp5_ImportedForm.kpj");
    EXPECT_EQ(stringAt(sub(sub(sub(read.get(), "Resources List"), "Bitmap List"), "Logo"), "Source File"),
              "RESOURCE\\temp5_Logo.bmp");
    EXPECT_NE(sub(read.get(), "Template Picture Name"), nullptr);
}

TEST_F(GalleryStore, TheEditorsResourceHelpersCopyUnderThePrefixAndDeleteOnlyInTheGallery)
{
    const fs::path outside = fs::path(fScope.fDirectory) / "art";
    writeBitmapFile((outside / "temp2_Logo.bmp").string(), 2, 2);
    // This is just a path: the template file itself is not written in this test. Its prefix temp5_
    // and its folder decide where the resource goes.
    const KelFilePath templateFile((gallery() / "temp5_Form.kpj").string().c_str());
    KelFilePath resource((outside / "temp2_Logo.bmp").string().c_str());
    KelAtom name;
    const KelFilePath current = KelSaveAsTool::fCurrentFilePath;
    // The last two arguments are changed by the call: resource goes in as the outside file and
    // comes back as the path to store in the template, and name comes back as the key without
    // prefix or extension. A caller who still needs the outside path must keep it.
    fTool.importResourceToTemplate(templateFile, resource, name);
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), text(current));
    EXPECT_EQ(std::string(name.str()), "Logo");
    EXPECT_EQ(text(resource), "RESOURCE\\temp5_Logo.bmp");
    ASSERT_TRUE(fs::exists(gallery() / "RESOURCE" / "temp5_Logo.bmp"));

    // Moving the template elsewhere takes its prefixed resources along.
    KelRef<KelTabItem> form = new KelTabItem;
    form->fTemplateFile.setFilePath(KelFilePath("temp5_Form.kpj"), 0);
    const fs::path moved = fs::path(fScope.fDirectory) / "moved";
    fs::create_directories(moved);
    fTool.relocateTemplateResourceFiles(form, KelFilePath((moved / "temp5_Form.kpj").string().c_str()));
    EXPECT_TRUE(fs::exists(moved / "RESOURCE" / "temp5_Logo.bmp"));

    // Two folders up from the gallery is the test's directory, so the path does lead to the
    // existing bitmap and must be refused for leaving the gallery.
    fTool.deleteResourceFromTemplate(templateFile, KelFilePath("..\\..\\art\\temp2_Logo.bmp"));
    EXPECT_TRUE(fs::exists(outside / "temp2_Logo.bmp")) << "nothing outside the gallery is deleted";
    const fs::path running = fs::current_path();
    fTool.deleteResourceFromTemplate(templateFile, resource);
    EXPECT_EQ(fs::current_path(), running);
    EXPECT_FALSE(fs::exists(gallery() / "RESOURCE" / "temp5_Logo.bmp"));
    EXPECT_TRUE(fs::exists(moved / "RESOURCE" / "temp5_Logo.bmp"));
}

TEST_F(GalleryStore, TheShippedDefaultsResetWithoutAMessageAndCopyNothing)
{
    fs::copy(BUILDER_LAUNCH_DATA "/TEMPLATE", fs::path(fScope.fDirectory) / "TEMPLATE",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* map : { "MFCTemplate.map", "JavaTemplate.map" }) {
        SCOPED_TRACE(map);
        KelGalleryTool::fCurrentMapFile = KelString(map);
        const fs::path defaults(text(KelGalleryTool::getTemplateDefaultsPath()).c_str());
        KelTable read(4);
        const fs::path mapFile = fs::path(fScope.fDirectory) / "TEMPLATE"
            / (std::string(map) == "MFCTemplate.map" ? "DEFAULT_MFC" : "DEFAULT_JAVA") / map;
        ASSERT_TRUE(fs::exists(mapFile));
        read.read(KelFilePath(mapFile.string().c_str()));
        KelGalleryTool shipped;
        shipped.readMapTable(read);
        EXPECT_EQ(shipped.fTabs.length(), 1) << "no tab beyond the first";
        EXPECT_EQ(shipped.fTemplateCount, 0);

        // For Java the picture file's name differs from the map's in case, JAVATemplate beside
        // JavaTemplate, which matters on a file system that tells them apart.
        const std::string picture = std::string(map) == "MFCTemplate.map" ? "MFCTemplate" : "JAVATemplate";
        KelViewPictureList list;
        ASSERT_TRUE(list.readClassInFromDisk(KelFilePath((mapFile.parent_path() / (picture + ".kelpicfile")).string().c_str()),
                                             KelAtom("KEL Template Class Pictures"), 0));
        EXPECT_EQ(list.getCount(), 0);

        const auto before = std::distance(fs::recursive_directory_iterator(gallery().parent_path()), {});
        KelClassViewPictureMgr defaultsManager;
        defaultsManager.addClass(KelAtom("KEL Template Class Pictures"), new KelViewPictureList(KelAtom("KEL Template Class Pictures")));
        KelClassViewPictureMgr* pictures = KelProjectData::getPictureManager();
        // The project's own list is taken out first, so the empty one found afterwards must come
        // from the import. The defaults manager no longer has its list by then.
        pictures->removeClass(KelAtom("KEL Template Class Pictures"), true);
        fTool.importDefaultTemplateFilesToGallery(shipped.fTabs, &defaultsManager);
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(gallery().parent_path()), {}), before);
        KelViewPictureList* templates = pictures->lookup(KelAtom("KEL Template Class Pictures"));
        ASSERT_NE(templates, nullptr);
        EXPECT_EQ(templates->getCount(), 0);
        EXPECT_EQ(defaultsManager.lookup(KelAtom("KEL Template Class Pictures")), nullptr);
    }
    KelGalleryTool::fCurrentMapFile = KelString("MFCTemplate.map");
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

} // namespace
