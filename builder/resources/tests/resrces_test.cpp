// The resource managers and their root: a project's "Resources List" read
// and written again through the project file, resources added from chosen
// files, the runtime's look-ups answered from the open project, and the
// deletion of a bitmap that an image list uses.
#include "tests/fixtures/projfixtures.hpp"
#include "project/projdata.hpp"
#include "project/tablefile.hpp"
#include "resources/resrces.hpp"
#include "tabledump.hpp"

#include <arglist.hpp>
#include <bitmap.hpp>
#include <bmpview.hpp>
#include <calladapter.hpp>
#include <client.hpp>
#include <ddrop.hpp>
#include <drawcontext.hpp>
#include <font.hpp>
#include <framewk.hpp>
#include <imglist.hpp>
#include <kelenum.hpp>
#include <listbox.hpp>
#include <metaobj.hpp>
#include <propobj.hpp>
#include <resseq.hpp>
#include <style.hpp>
#include <tool.hpp>
#include <view.hpp>

#include <platform/commdlg.hpp>
#include <platform/gdi.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The views tests' comparison of golden pictures, compiled into these
// tests; the pictures lie in builder/design/tests/data.
void expectViewsGolden(HBITMAP bitmap, const std::string& name);

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string forwardSlashes(const KelString& value)
{
    std::string out = text(value);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

KelTypedSeq* seqOf(KelType type, std::initializer_list<KelData> entries)
{
    auto* seq = new KelTypedSeq(type, 0, true);
    for (const KelData& entry : entries)
        seq->pushValue(entry);
    return seq;
}

KelData bitmapNamed(const char* name)
{
    const KelData atom { KelAtom(name) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

void setAll(KelTable& table, std::initializer_list<std::pair<const char*, KelData>> entries)
{
    for (const auto& [key, value] : entries)
        table.set(KelAtom(key), value);
}

// A project's "Resources List" as its file stores it: one resource of
// every kind, a bitmap that is a part of another, and a string list, a
// colour list and a list of atoms, which neither list manager takes,
// sharing "Resource Seqs".
KelTable* storedResources()
{
    auto* resources = new KelTable(8);
    KelTable* bitmaps = resources->getOrCreate(KelAtom("Bitmap List"));
    setAll(*bitmaps->getOrCreate(KelAtom("logo")),
           { { "Source File", KelData(KelString("art\\logo.bmp")) },
             { "Bitmap", KelData(KelAtom("Kel Owner")) },
             { "Left", KelData(0L) },
             { "Top", KelData(0L) },
             { "Right", KelData(0L) },
             { "Bottom", KelData(0L) } });
    setAll(*bitmaps->getOrCreate(KelAtom("logo_half")),
           { { "Bitmap", KelData(KelAtom("logo")) }, { "Left", KelData(8L) }, { "Right", KelData(16L) } });
    setAll(*resources->getOrCreate(KelAtom("Icon List"))->getOrCreate(KelAtom("app")),
           { { "Source File", KelData(KelString("app.ico")) } });
    setAll(*resources->getOrCreate(KelAtom("Cursor List"))->getOrCreate(KelAtom("hand")),
           { { "Source File", KelData(KelString("hand.cur")) } });
    setAll(*resources->getOrCreate(KelAtom("Font List"))->getOrCreate(KelAtom("F Courier")),
           { { "Font Underline", KelData(true) },
             { "Font Strikeout", KelData(false) },
             { "Font Size", KelData(-16) },
             { "Character Set", KelData(0) },
             { "Font Style", KelData(2) },
             { "Font Typename", KelData(KelString("Courier")) },
             { "Is TrueType", KelData(false) },
             { "Font Name", KelData(KelString("Courier 12Pt.")) } });
    setAll(*resources->getOrCreate(KelAtom("ImageList List"))->getOrCreate(KelAtom("Tools")),
           { { "Bitmap", bitmapNamed("logo") },
             { "Mask Bitmap", bitmapNamed("") },
             { "Bitmap Column Width", KelData(8L) },
             { "Mask Color", KelData(KelColor(0x80, 0x80, 0)) },
             { "Mask Type", KelData(KelEnum(KelAtom("Mask Type Enum"), 1)) } });
    resources->getOrCreate(KelAtom("Sound List"));
    resources->getOrCreate(KelAtom("Video List"));
    KelTable* sequences = resources->getOrCreate(KelAtom("Resource Seqs"));
    sequences->set(KelAtom("Days"),
                   KelData(seqOf(kelStringType, { KelData(KelString("mon")), KelData(KelString("tue")) })));
    sequences->set(KelAtom("Warm"), KelData(seqOf(kelColorType, { KelData(KelColor(255, 0, 0)) })));
    sequences->set(KelAtom("Tags"), KelData(seqOf(kelAtomType, { KelData(KelAtom("a")) })));
    return resources;
}

KelTable* enumTable()
{
    auto* table = new KelTable(2);
    table->set(KelAtom("Sizes"), KelData(seqOf(kelAtomType, { KelData(KelAtom("Small")), KelData(KelAtom("Large")) })));
    return table;
}

KelTable* projectTable(KelTable* resources)
{
    auto* project = new KelTable(4);
    project->set(KelAtom("Resources List"), KelData(resources));
    return project;
}

std::vector<std::string> names(KelResourceElMgr& manager)
{
    std::vector<std::string> out;
    for (long i = 0; i < manager.fResources.length(); ++i)
        out.push_back(manager.fResources[i]->elementName().str());
    return out;
}

// Each manager's names, by kind.
std::map<std::string, std::vector<std::string>> contents(KelResources& root)
{
    return { { "bitmaps", names(root.fBitmaps) },       { "icons", names(root.fIcons) },
             { "cursors", names(root.fCursors) },       { "fonts", names(root.fFonts) },
             { "image lists", names(root.fImageLists) }, { "string lists", names(root.fStringSeqs) },
             { "colour lists", names(root.fColorSeqs) }, { "enumerations", names(root.fEnums) } };
}

const std::map<std::string, std::vector<std::string>> kStored = {
    { "bitmaps", { "logo" } },       { "icons", { "app" } },         { "cursors", { "hand" } },
    { "fonts", { "F Courier" } },    { "image lists", { "Tools" } }, { "string lists", { "Days" } },
    { "colour lists", { "Warm" } }, { "enumerations", { "Sizes" } },
};

// The project file's table as a save writes it: the root's entry and the
// project's enumeration table, which the save has just set.
std::unique_ptr<KelTable> savedFile(KelResources& root, KelProject& project)
{
    auto file = std::make_unique<KelTable>(4);
    file->set(KelAtom("Resources List"), KelData(&root.getProperties(false)));
    file->set(KelAtom("Enum Table"), KelData(new KelTable(*project.getEnumTable())));
    return file;
}

KelTable* subTable(KelTable& table, const char* key)
{
    return static_cast<KelTable*>(table.get(KelAtom(key)));
}

class ResourcesRoot : public ::testing::Test {
protected:
    ResourcesRoot()
    {
        twResetMessageBoxes();
        KelProject::setProjectModified(false);
        KelFramework::fFileNeedsSaving = false;
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
    }
    ~ResourcesRoot() override
    {
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        KelProject::setProjectModified(false);
        KelFramework::fFileNeedsSaving = false;
        twResetMessageBoxes();
    }

    // The root opened from the stored resources, with the project's
    // enumerations.
    KelRef<KelResources> openStored(KelTable* resources = storedResources())
    {
        fScope.project().setEnumTable(enumTable());
        fProjectTable.reset(projectTable(resources));
        KelRef<KelResources> root = new KelResources;
        root->openResources(*fProjectTable);
        return root;
    }

    FrameScope fScope;
    std::unique_ptr<KelTable> fProjectTable;
};

} // namespace

// Every kind comes back from the file in its own manager: string and
// colour lists out of the one "Resource Seqs", the enumerations through the
// project's enumeration table; a part of another bitmap and a list of
// another value type are no project resources.
TEST_F(ResourcesRoot, AProjectsResourcesComeBackFromItsFile)
{
    std::string written;
    const std::string path = fScope.path("Shop.kpj");
    {
        KelRef<KelResources> root = openStored();
        EXPECT_EQ(contents(*root), kStored);
        EXPECT_EQ(KelProjectData::getProjectResources(), root);
        EXPECT_EQ(KelProjectData::getProjectBitmaps(), &root->fBitmaps);
        std::unique_ptr<KelTable> file = savedFile(*root, fScope.project());
        kelWriteTableFile(*file, KelFilePath(path.c_str()));
        written = kelDumpTable(*file);
    }
    EXPECT_EQ(KelProjectData::getProjectResources(), nullptr) << "a root that went still names its managers";
    EXPECT_EQ(KelProjectData::getProjectBitmaps(), nullptr);

    KelTable read(4);
    read.read(KelFilePath(path.c_str()));
    fScope.project().setEnumTable(new KelTable(*subTable(read, "Enum Table")));
    KelRef<KelResources> again = new KelResources;
    again->openResources(read);
    EXPECT_EQ(contents(*again), kStored);
    std::unique_ptr<KelTable> rewritten = savedFile(*again, fScope.project());
    EXPECT_EQ(kelDumpTable(*rewritten), written);

    KelTable& resources = *subTable(*rewritten, "Resources List");
    std::vector<std::string> keys;
    for (long i = 0; i < resources.getLength(); ++i)
        keys.push_back(resources.getAtomFromIndex(i).str());
    EXPECT_EQ(keys, std::vector<std::string>({ "Icon List", "Bitmap List", "Cursor List", "Font List", "ImageList List",
                                               "Sound List", "Video List", "Resource Seqs" }));
    EXPECT_FALSE(resources.entryExists(KelAtom("Enum Table")));
    EXPECT_EQ(subTable(resources, "Resource Seqs")->getLength(), 2) << "the list of atoms was kept";

    // Closed, every manager is empty and the tree keeps its five.
    again->closeResources();
    for (const auto& [kind, held] : contents(*again))
        EXPECT_TRUE(held.empty()) << kind;
    EXPECT_EQ(again->fResources.length(), 5);
}

TEST_F(ResourcesRoot, AnEmptyProjectWritesEveryListEmpty)
{
    KelRef<KelResources> root = new KelResources;
    KelTable none(2);
    root->openResources(none);
    std::unique_ptr<KelTable> saved(&root->getProperties(false));
    ASSERT_EQ(saved->getLength(), 8);
    for (long i = 0; i < saved->getLength(); ++i) {
        SCOPED_TRACE(saved->getAtomFromIndex(i).str());
        ASSERT_EQ(saved->getType(i), kelTableType);
        EXPECT_EQ(static_cast<KelTable*>(saved->get(i))->getLength(), 0);
    }
    ASSERT_NE(fScope.project().getEnumTable(), nullptr);
    EXPECT_EQ(fScope.project().getEnumTable()->getLength(), 0);

    // The sheet's form is empty and leaves the enumerations alone.
    fScope.project().setEnumTable(enumTable());
    std::unique_ptr<KelTable> sheet(&root->getProperties(true));
    EXPECT_EQ(sheet->getLength(), 0);
    EXPECT_EQ(fScope.project().getEnumTable()->getLength(), 1);
}

// A "Resources List" that lacks one of its lists loads the others; the
// missing kind is empty.
TEST_F(ResourcesRoot, AMissingListLeavesOnlyItsKindEmpty)
{
    const struct {
        const char* list;
        std::vector<std::string> emptied;
    } cases[] = {
        { "Bitmap List", { "bitmaps" } },         { "Icon List", { "icons" } },
        { "Cursor List", { "cursors" } },         { "Font List", { "fonts" } },
        { "ImageList List", { "image lists" } }, { "Resource Seqs", { "string lists", "colour lists" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        KelTable* resources = storedResources();
        resources->del(KelAtom(c.list));
        KelRef<KelResources> root = openStored(resources);
        auto expected = kStored;
        for (const std::string& kind : c.emptied)
            expected[kind].clear();
        EXPECT_EQ(contents(*root), expected);
    }
}

// Opening more resources into a root appends them, as a merged
// subproject's are.
TEST_F(ResourcesRoot, OpeningAgainAppendsToWhatTheManagersHold)
{
    KelRef<KelResources> root = openStored();
    KelTable* more = new KelTable(2);
    setAll(*more->getOrCreate(KelAtom("Icon List"))->getOrCreate(KelAtom("help")),
           { { "Source File", KelData(KelString("help.ico")) } });
    std::unique_ptr<KelTable> sub(projectTable(more));
    root->openResources(*sub);
    EXPECT_EQ(names(root->fIcons), std::vector<std::string>({ "app", "help" }));
    EXPECT_EQ(names(root->fBitmaps), std::vector<std::string>({ "logo" }));
}

// Files chosen in the Open dialog become resources named after them: one
// lower-case word, sorted, a name the runtime already loads given a
// suffix; the path is whole until the project has a file, relative to it
// from then on.
TEST_F(ResourcesRoot, ChosenFilesBecomeResourcesNamedAfterThem)
{
    KelLocalClient client;
    KelCurrentClientSwitch current { &client };
    fs::create_directories(fScope.path("shop/pics"));
    for (const char* file : { "Logo.BMP", "my pic.bmp", "bhandles.bmp" })
        writeBitmapFile(fScope.path(std::string("shop/pics/") + file), 2, 2);
    const std::string project = fScope.path("shop/Shop.kpj");
    const std::string pics = fScope.path("shop/pics/");
    const struct {
        const char* projectFile;
        std::vector<std::string> files;
        std::vector<std::string> added;
    } cases[] = {
        { "", { "my pic.bmp", "Logo.BMP" }, { "logo " + pics + "Logo.BMP", "my_pic " + pics + "my pic.bmp" } },
        { project.c_str(), { "my pic.bmp", "Logo.BMP" }, { "logo pics/Logo.BMP", "my_pic pics/my pic.bmp" } },
        // "bhandles" is a bitmap of the builder's own.
        { project.c_str(), { "bhandles.bmp" }, { "bhandles1 pics/bhandles.bmp" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("project file '") + c.projectFile + "'");
        KelRef<KelResources> root = new KelResources;
        KelSaveAsTool::fCurrentFilePath = KelFilePath(backslashed(c.projectFile).c_str());
        KelProject::setProjectModified(false);
        std::vector<std::string> chosen;
        for (const std::string& file : c.files)
            chosen.push_back(backslashed(pics + file));
        twResetCommonDialogs();
        twScriptFileDialogs({ TwFileDialogAnswer { chosen } });
        KelRef<KelBitmapEl> palette = new KelBitmapEl(KelAtom("Bitmap"));
        palette->createProjectElement(palette, false);
        std::vector<std::string> added;
        for (long i = 0; i < root->fBitmaps.fResources.length(); ++i) {
            KelResourceEl* element = root->fBitmaps.fResources[i];
            added.push_back(std::string(element->elementName().str()) + " " + forwardSlashes(element->getFileName()));
        }
        EXPECT_EQ(added, c.added);
        EXPECT_TRUE(KelProject::projectModified());
    }
    twResetCommonDialogs();

    // Without files, the next free default name.
    KelRef<KelResources> root = new KelResources;
    root->fStringSeqs.addResource(nullptr, false, 0);
    root->fStringSeqs.addResource(nullptr, false, 0);
    EXPECT_EQ(names(root->fStringSeqs), std::vector<std::string>({ "String List1", "String List2" }));
}

// Adding an enumeration gives the project an enumeration table that lists
// them all.
TEST_F(ResourcesRoot, AnAddedEnumerationJoinsTheProjectsTable)
{
    KelRef<KelResources> root = openStored();
    root->fEnums.addResource(nullptr, false, 0);
    KelTable* table = fScope.project().getEnumTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getLength(), 2);
    EXPECT_STREQ(table->getAtomFromIndex(0).str(), "Sizes");
    EXPECT_STREQ(table->getAtomFromIndex(1).str(), "Enumeration1");
}

namespace {

KelDialogReason gDependencyAnswer = kelOKCallback;
int gDependencyDialogs = 0;

KelDialogReason scriptedDependencies(KelProjectElement&)
{
    ++gDependencyDialogs;
    return gDependencyAnswer;
}

} // namespace

// The dependency dialog shows the image list that uses the bitmap: OK
// deletes the bitmap and clears the list's reference, Cancel keeps both.
TEST_F(ResourcesRoot, DeletingABitmapAnImageListUsesAsksFirst)
{
    auto* saved = KelProjectElement::fDependencyDialogFunc.get();
    KelProjectElement::fDependencyDialogFunc = &scriptedDependencies;
    const struct {
        KelDialogReason answer;
        bool deleted;
    } cases[] = { { kelCancelCallback, false }, { kelOKCallback, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted ? "confirmed" : "cancelled");
        KelRef<KelResources> root = openStored();
        root->computeDependencies(false);
        auto* list = dynamic_cast<KelImageListEl*>(root->fImageLists.getResource(KelAtom("Tools")));
        ASSERT_NE(list, nullptr);
        gDependencyAnswer = c.answer;
        gDependencyDialogs = 0;
        twScriptMessageBoxAnswers({ IDYES });
        KelResourceEl* logo = root->fBitmaps.getResource(KelAtom("logo"));
        EXPECT_EQ(root->fBitmaps.deleteResource(logo), c.deleted);
        EXPECT_EQ(gDependencyDialogs, 1);
        EXPECT_EQ(names(root->fBitmaps), c.deleted ? std::vector<std::string>() : std::vector<std::string>({ "logo" }));
        EXPECT_STREQ(list->fImageBitmap->getName().str(), c.deleted ? KEL_NIL_ATOM.str() : "logo");
    }
    KelProjectElement::fDependencyDialogFunc = saved;
}

// The look-ups the frame installs at its start answer from the open
// project's managers: choices in the manager's order, a sequence only of
// the type asked for, enumeration tags.
TEST_F(ResourcesRoot, TheStartsLookUpsAnswerFromTheManagers)
{
    EmptyResourceLookups lookups;
    fScope.fFrame.initResourceFuncs();
    KelTable* resources = storedResources();
    KelTable* bitmaps = subTable(*resources, "Bitmap List");
    setAll(*bitmaps->getOrCreate(KelAtom("banner")), { { "Bitmap", KelData(KelAtom("Kel Owner")) } });
    KelRef<KelResources> root = openStored(resources);

    const struct {
        KelType type;
        KelType elementType;
        std::vector<std::string> choices;
    } cases[] = {
        { kelBitmapType, kelVoidType, { "logo", "banner" } }, { kelIconType, kelVoidType, { "app" } },
        { kelCursorType, kelVoidType, { "hand" } },           { kelResourceSeqType, kelBitmapType, { "Tools" } },
        { kelResourceSeqType, kelColorType, { "Warm" } },     { kelResourceSeqType, kelStringType, { "Days" } },
        { kelResourceSeqType, kelAtomType, {} },               { kelFontType, kelVoidType, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.elementType));
        KelTypedSeq out(kelAtomType, 0, true);
        out.pushValue(KelData(KelAtom("earlier")));
        KelPropertyObject::kelGetResChoiceListFunc(out, c.type, c.elementType);
        std::vector<std::string> got;
        for (long i = 1; i < out.getLength(); ++i)
            got.push_back(KelAtom(out.get(i)).str());
        EXPECT_EQ(got, c.choices);
        EXPECT_STREQ(KelAtom(out.get(0)).str(), "earlier");
    }

    const auto seq = KelResourceSeq::getResourceSeqFunc();
    ASSERT_NE(seq, nullptr);
    KelTypedSeq* days = seq(KelAtom("Days"), kelStringType);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->getLength(), 2);
    EXPECT_EQ(seq(KelAtom("Days"), kelColorType), nullptr) << "a string list is no colour list";
    EXPECT_EQ(seq(KelAtom("Warm"), kelStringType), nullptr);
    EXPECT_NE(seq(KelAtom("Warm"), kelColorType), nullptr);
    EXPECT_EQ(seq(KelAtom("Days"), kelAtomType), nullptr);
    EXPECT_EQ(seq(KelAtom("Nothing"), kelStringType), nullptr);

    const auto tags = KelEnumeration::getEnumPrettyTagListFunction();
    ASSERT_NE(tags, nullptr);
    KelTypedSeq* sizes = tags(KelAtom("Sizes"));
    ASSERT_NE(sizes, nullptr);
    EXPECT_STREQ(KelAtom(sizes->get(1)).str(), "Large");
    EXPECT_EQ(tags(KelAtom("Colours")), nullptr);

    // Without a project's managers nothing is found.
    root = nullptr;
    KelTypedSeq none(kelAtomType, 0, true);
    KelPropertyObject::kelGetResChoiceListFunc(none, kelBitmapType, kelVoidType);
    EXPECT_EQ(none.getLength(), 0);
    EXPECT_EQ(seq(KelAtom("Days"), kelStringType), nullptr);
}

// A project in another folder than the builder's: its bitmap's relative
// "Source File" is read beside the project file, and the process stays in
// its own current directory.
TEST_F(ResourcesRoot, ARelativeFileIsReadBesideTheProject)
{
    EmptyResourceLookups lookups;
    fScope.fFrame.initResourceFuncs();
    writeBitmapFile(fScope.path("elsewhere/art/logo.bmp"), 24, 8);
    KelSaveAsTool::fCurrentFilePath = KelFilePath(backslashed(fScope.path("elsewhere/Shop.kpj")).c_str());
    const fs::path before = fs::current_path();
    ASSERT_NE(before, fs::path(fScope.path("elsewhere")));
    KelRef<KelResources> root = openStored();
    KelRef<KelBitmap> logo = new KelBitmap(KelAtom("logo"));
    EXPECT_NE(logo->getResourceHandle(), nullptr);
    EXPECT_EQ(logo->getWidth(), 24);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

namespace {

// A framed view showing its title in its style's font.
class Caption : public KelView {
public:
    explicit Caption(const char* text)
    {
        setTitle(KelString(text));
        titleIsShowing(true);
        borderIsShowing(true);
    }
};

} // namespace

// Drawn in the builder, a bitmap view shows the project's bitmap read from
// its file, and a caption whose style names a project font draws in it:
// underlined, 16 pixels high, above a caption in the system's font. The
// style is computed before the project opens, as the builder's styles are,
// so the font it asked for then must be made again from the project; the
// bitmap too is the one the runtime handed out before.
TEST_F(ResourcesRoot, AViewDrawnInTheBuilderShowsTheProjectsBitmapAndFont)
{
    EmptyResourceLookups lookups;
    fScope.fFrame.initResourceFuncs();
    // The font's face and size show only through the installed fonts.
    if (!twSetFontRendering(TW_FONTS_FREETYPE))
        GTEST_SKIP() << "FreeType rendering is not available";
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    auto* courier = new KelTable;
    courier->set(KelAtom("Parent"), KelData(KelAtom("System")));
    const KelData fontName { KelAtom("F Courier") };
    courier->set(KelAtom("Font"), KelData(KelResourceData { fontName.words().fWord0, 0 }, kelFontType));
    KelStyle::addStyle(KelAtom("Courier Caption"), courier, true)->updateStyle();
    KelRef<KelBitmap> askedEarly = KelBitmap::getResource(KelAtom("logo"));
    writeBitmapFile(fScope.path("shop/art/logo.bmp"), 24, 8);
    KelSaveAsTool::fCurrentFilePath = KelFilePath(backslashed(fScope.path("shop/Shop.kpj")).c_str());
    KelRef<KelResources> root = openStored();
    KelStyle::updateAllStyles();
    {
        KelDC memory(KelPoint(120, 70));
        HDC dc = memory.getSystemContext();
        RECT all { 0, 0, 120, 70 };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        auto drawn = [dc](KelView& view, KelRect bounds) {
            view.setBoundsValue(bounds);
            view.setHDC(dc);
            view.drawView(bounds);
            view.setHDC(nullptr);
            SelectClipRgn(dc, nullptr);
            SetViewportOrgEx(dc, 0, 0, nullptr);
            SetWindowOrgEx(dc, 0, 0, nullptr);
        };

        KelRef<KelBitmapView> picture = new KelBitmapView();
        picture->fPicture = askedEarly;
        // Room for the bitmap inside the view's border: a view laid out
        // smaller asks for new bounds and draws nothing that time.
        drawn(*picture, KelRect(4, 4, 32, 16));
        EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0x40, 0x40, 0x40)) << "the bitmap view does not show the project's bitmap";

        KelRef<Caption> styled = new Caption("Courier");
        styled->setStyle(KelAtom("Courier Caption"));
        styled->calcStyle(true);
        KelFont* font = styled->getStyle() ? static_cast<KelFont*>(styled->getStyle()->getFont()) : nullptr;
        ASSERT_NE(font, nullptr);
        LOGFONT described {};
        ASSERT_NE(GetObject(static_cast<HFONT>(font->getResourceHandle()), sizeof described, &described), 0);
        EXPECT_EQ(described.lfHeight, -16) << "the style kept the font it was given before the project opened";
        EXPECT_TRUE(described.lfUnderline);
        drawn(*styled, KelRect(4, 20, 116, 44));

        KelRef<Caption> plain = new Caption("Plain");
        drawn(*plain, KelRect(4, 48, 116, 66));
        expectViewsGolden(memory.getBitmap(), "resources-lookups");
    }
    KelStyle::deleteStyleList();
    twSetFontRendering(TW_FONTS_BUILTIN);
}

namespace {

// A drag of the element palette's entry of that name onto a manager's
// row: the palette's list box and the factory index of the entry.
class PaletteDrag {
public:
    PaletteDrag(const char* paletteName, long onto)
    {
        fFactory.add(new KelBitmapEl(KelAtom(paletteName)));
        fSavedFactory = KelProject::fFactoryLists.fProjElFactory;
        KelProject::fFactoryLists.fProjElFactory = &fFactory;
        KelProjectData::setCurrentFactory(&fFactory);
        fDrag.fSourceView = &fPalette;
        fDrag.fSourceItem = 0;
        fDrag.fDestinationItem = onto;
    }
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
    KelDragDropData fDrag;
};

std::vector<std::string>& imports()
{
    static std::vector<std::string> made;
    return made;
}

void recordImport(const KelFilePath&, const KelFilePath& file, const KelAtom& name)
{
    imports().push_back(std::string(name.str()) + " " + forwardSlashes(file.getWholePath()));
}

} // namespace

// The palette's "Bitmap" dropped on the bitmaps opens the Open dialog; a
// drop on one of the bitmaps, which leaves drops to its manager, is
// refused rather than asked round; a read-only manager refuses all.
TEST_F(ResourcesRoot, TheBitmapsTakeThePalettesBitmapOnly)
{
    KelLocalClient client;
    KelCurrentClientSwitch current { &client };
    KelRef<KelResources> root = openStored();
    {
        PaletteDrag bitmap("Bitmap", -1);
        EXPECT_TRUE(root->fBitmaps.mightAcceptDrop(bitmap.drag()));
        EXPECT_FALSE(root->fIcons.mightAcceptDrop(bitmap.drag()));
        twResetCommonDialogs();
        twScriptFileDialogs({ TwFileDialogAnswer {} });
        EXPECT_FALSE(root->fBitmaps.acceptDrop(bitmap.drag())) << "a drop is never reported taken";
        EXPECT_EQ(twLastFileDialogs().size(), 1u) << "the drop opens the Open dialog";
        twResetCommonDialogs();
    }
    {
        PaletteDrag other("Icon", 0);
        EXPECT_FALSE(root->fBitmaps.mightAcceptDrop(other.drag()));
        EXPECT_FALSE(root->fBitmaps.acceptDrop(other.drag()));
    }
    PaletteDrag bitmap("Bitmap", -1);
    root->fBitmaps.isReadOnly(true);
    EXPECT_FALSE(root->fBitmaps.mightAcceptDrop(bitmap.drag()));
    EXPECT_TRUE(root->fBitmaps.fResources[0]->isReadOnly());
}

// The pickers' preview follows the element of the manager's kind only.
TEST_F(ResourcesRoot, OnlyAnElementOfTheKindBecomesCurrent)
{
    KelRef<KelResources> root = openStored();
    KelRef<KelBitmapEl> logo = dynamic_cast<KelBitmapEl*>(root->fBitmaps.getResource(KelAtom("logo")));
    KelRef<KelIconEl> app = dynamic_cast<KelIconEl*>(root->fIcons.getResource(KelAtom("app")));
    root->fBitmaps.setCurrentSelect(logo, nullptr, 0);
    root->fBitmaps.setCurrentSelect(app, nullptr, 0);
    EXPECT_EQ(root->fBitmaps.fCurrentBitmapEl, logo);
    root->fIcons.setCurrentSelect(logo, nullptr, 0);
    EXPECT_FALSE(root->fIcons.fCurrentIconEl);
    root->fIcons.setCurrentSelect(app, nullptr, 0);
    EXPECT_EQ(root->fIcons.fCurrentIconEl, app);
}

// A gallery template takes a copy of each file added to it; an ordinary
// project keeps its files where they are.
TEST_F(ResourcesRoot, ATemplateImportsEachAddedFile)
{
    kelImportResourceToTemplateFunc = &recordImport;
    const std::string file = fScope.path("pics/Logo.bmp");
    writeBitmapFile(file, 2, 2);
    for (int type : { 0, 1 }) {
        SCOPED_TRACE(type);
        imports().clear();
        auto* info = new KelTable(2);
        info->set(KelAtom("Type"), KelData(type));
        fScope.project().takeTables(new KelTable(2), new KelTable(2), info);
        KelRef<KelResources> root = new KelResources;
        long index = -1;
        root->fBitmaps.getResourceObject(KelAtom("my logo"), KelFilePath(file.c_str()), index);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(imports(), type ? std::vector<std::string>({ "my_logo " + file }) : std::vector<std::string>());
    }
    kelImportResourceToTemplateFunc = nullptr;
}

// The pickers and the tree reach the managers by name: the resources
// list as a field, the current element through setCurrentSelect called
// with two objects and a long.
TEST_F(ResourcesRoot, TheManagersPublishTheirListAndCurrentElement)
{
    KelRef<KelResources> root = openStored();
    KelRef<KelBitmapEl> logo = dynamic_cast<KelBitmapEl*>(root->fBitmaps.getResource(KelAtom("logo")));
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelBitmaps"), true);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->inheritsFrom(KelAtom("KelResourceElMgr")));
    const long index = meta->getFunctionIndex(KelAtom("setCurrentSelect"));
    ASSERT_GE(index, 0);
    KelParameterList list;
    list.push(nullptr, KelData(static_cast<const KelProbeObject*>(logo)));
    list.push(nullptr, KelData(static_cast<const KelProbeObject*>(&root->fBitmaps)));
    list.push(nullptr, KelData(0L));
    EXPECT_TRUE(kelInvokeFunctionByIndex(&root->fBitmaps, meta, index, list));
    EXPECT_EQ(root->fBitmaps.fCurrentBitmapEl, logo);
    EXPECT_EQ(static_cast<KelProbeObject*>(root->fBitmaps.getFieldByName(KelAtom("fCurrentBitmapEl"))),
              static_cast<KelProbeObject*>(logo));
    EXPECT_EQ(static_cast<KelProbeObject*>(root->fBitmaps.getFieldByName(KelAtom("fResources"))),
              static_cast<KelProbeObject*>(&root->fBitmaps.fResources));
    EXPECT_EQ(static_cast<KelProbeObject*>(root->getFieldByName(KelAtom("fImageLists"))),
              static_cast<KelProbeObject*>(&root->fImageLists));
}

// Each manager's name, tree type and the name by which it knows its
// prototypes; the tree shows five of them under the root.
TEST_F(ResourcesRoot, EachManagerIsNamedAfterItsKind)
{
    KelRef<KelResources> root = new KelResources;
    EXPECT_EQ(text(root->fName), "Resources");
    EXPECT_STREQ(root->elementName().str(), "Resources List");
    EXPECT_EQ(static_cast<int>(root->fType), 61);
    const struct {
        KelResourceElMgr* manager;
        const char* name;
        int type;
        const char* validName;
    } cases[] = {
        { &root->fBitmaps, "Bitmaps", 49, "Bitmap" },
        { &root->fIcons, "Icons", 51, "Icon" },
        { &root->fCursors, "Cursors", 33, "Cursor" },
        { &root->fFonts, "Fonts", 61, KEL_NIL_ATOM.str() },
        { &root->fImageLists, "Image Lists", 53, "Image List" },
        { &root->fStringSeqs, "String Lists", 59, "String List" },
        { &root->fColorSeqs, "Color Lists", 61, "Color List" },
        { &root->fEnums, "Enumerations", 61, "Enumeration" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.manager->fName), c.name);
        EXPECT_STREQ(c.manager->elementName().str(), c.name);
        EXPECT_EQ(static_cast<int>(c.manager->fType), c.type);
        EXPECT_STREQ(c.manager->getValidResourceName().str(), c.validName);
        EXPECT_FALSE(c.manager->canDelete(true));
    }
    std::vector<std::string> tree;
    for (long i = 0; i < root->fResources.length(); ++i)
        tree.push_back(text(root->fResources[i]->fName));
    EXPECT_EQ(tree, std::vector<std::string>({ "Bitmaps", "Cursors", "Icons", "Image Lists", "String Lists" }));
    EXPECT_TRUE(root->fResources.isExpanded(0, nullptr));
    EXPECT_EQ(text(root->fBitmaps.getValidDropName()), "Bitmap");
    EXPECT_EQ(text(root->fIcons.getValidDropName()), "");
}
