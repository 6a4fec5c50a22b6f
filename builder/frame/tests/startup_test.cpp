// The frame's start-up: which files of the launch directory it loads as
// plug-ins and how it reports the others; the template, runtime and project
// pictures; the connection templates and the builder information kept
// beside the launcher.
#include "frame/bldframe.hpp"
#include "frame/bldinfo.hpp"
#include "frame/options.hpp"
#include "design/cntrlpal.hpp"
#include "project/projdata.hpp"
#include "classes/classel.hpp"
#include "resources/resrces.hpp"
#include "tests/fixtures/adapters.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tabledump.hpp"

#include <bitmap.hpp>
#include <cursor.hpp>
#include <datasource.hpp>
#include <fileinfo.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <imglist.hpp>
#include <resource.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <regtab.hpp>
#include <tool.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

// A launch directory of the test's own, named as the builder's for the
// length of the test.
class LaunchScope {
public:
    explicit LaunchScope(const FrameScope& scope) : fDirectory(scope.path("launch"))
    {
        fs::create_directories(fDirectory);
        fSaved = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath((fDirectory + "/Tarnwick").c_str()));
        twResetMessageBoxes();
    }
    ~LaunchScope()
    {
        KEL::setLaunchPath(fSaved);
        twResetMessageBoxes();
    }
    std::string path(const std::string& name) const { return fDirectory + "/" + name; }
    void copy(const std::string& from, const std::string& name, fs::perms perms = fs::perms(0755)) const
    {
        fs::copy_file(from, path(name), fs::copy_options::overwrite_existing);
        fs::permissions(path(name), perms);
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    std::string fDirectory;
    KelFilePath fSaved;
};

std::string loadedPath(const char* module)
{
    char buffer[4096] = {};
    GetModuleFileName(GetModuleHandle(module), buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> loadedNames(KelBuilderFramework& frame)
{
    std::vector<std::string> names;
    for (int i = 0; i < frame.fLoadedDLLs.GetSize(); ++i)
        names.push_back(static_cast<const char*>(frame.fLoadedDLLs.ElementAt(i).path().getName()));
    return names;
}

bool skipped(KelBuilderFramework& frame, const std::string& name)
{
    for (const auto& entry : frame.skippedDLLs())
        if (fs::path(static_cast<const char*>(entry.fPath)).filename() == name)
            return true;
    return false;
}

KelViewPicture* imagePicture(const char* view, long index)
{
    KelPictureUnion picture {};
    picture.fImageId = index;
    return new KelViewPicture(KelAtom(view), picture, kelSystemImagePicture);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The class names of a list's objects, in order.
template <typename T>
std::vector<std::string> classNames(KelArray<T>& list)
{
    std::vector<std::string> names;
    for (long i = 0; i < list.length(); ++i)
        names.push_back(list[i]->getClassName().str());
    return names;
}

// The registry table the frame reads once it has started, which its start
// names after the application's information.
KelRef<KelRegistryTable> startedRegistry(KelBuilderFramework& frame)
{
    KelString company(frame.fCompany);
    KelString product(frame.fApplication);
    KelString version(frame.fVersion);
    kelGetApplicationInfo(company, product, version);
    frame.setupApplicationInfo(company, product, version);
    return frame.getRegistryTable();
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// One directory holds every kind of file the loader meets; each is loaded,
// skipped or reported as it should be, and loading goes on past failures.
// The plug-in that registers classes makes them known as the frame starts,
// and the adapter configuration takes them; they leave with the frame.
TEST(FramePlugins, LoadsOnlyWhatMayBeLoadedAndReportsTheRest)
{
    StoreScope store;
    {
        FrameScope scope;
        LaunchScope launch(scope);
        // The shipped data, so that the start reports only the plug-ins.
        fs::copy(BUILDER_LAUNCH_DATA, launch.fDirectory,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        launch.copy(BUILDER_TEST_PLUGIN2_PATH, "libzeta.so");
        launch.copy(BUILDER_TEST_REGISTERING_PLUGIN_PATH, "libalpha.so");
        launch.copy(BUILDER_TEST_DEBUG_PLUGIN_PATH, "libdebugbuilt.so");
        launch.write("libbroken.so", "no library at all\n");
        launch.copy(loadedPath("libtwcore32.so"), "libtwcore32.so");
        launch.copy(BUILDER_DEBUG_OBJECT_LIBRARY_PATH, "libtwobject32d.so");
        launch.copy(BUILDER_TEST_PLUGIN3_PATH, "libshared.so", fs::perms(0775));
        fs::create_symlink(BUILDER_TEST_PLUGIN3_PATH, launch.path("liblinked.so"));
        launch.write("notes.txt", "not a library");
        // The product whose defaults name the IDL project type and property
        // handler.
        startedRegistry(scope.fFrame)->setRegString(KelString("Product Name"), KelString("Tandem"));
        ASSERT_EQ(KelMetaObject::getMetaObject(KelAtom("KelIDLInfoAdp"), true), nullptr);

        ASSERT_TRUE(scope.fFrame.init());

        EXPECT_EQ(loadedNames(scope.fFrame), (std::vector<std::string> { "libalpha.so", "libzeta.so" }))
            << "loaded in name order";
        EXPECT_EQ(GetModuleHandle(launch.path("libtwcore32.so").c_str()), nullptr)
            << "a copy of a loaded runtime library is not loaded again";
        EXPECT_EQ(GetModuleHandle("libtwobject32d.so"), nullptr) << "the other flavour's runtime is never loaded";
        EXPECT_EQ(GetModuleHandle("libtwcore32d.so"), nullptr) << "the other-flavour plug-in is freed";
        for (const char* name : { "libtwobject32d.so", "libshared.so", "liblinked.so" })
            EXPECT_TRUE(skipped(scope.fFrame, name)) << name;
        for (const char* name : { "libalpha.so", "libtwcore32.so", "libbroken.so", "notes.txt" })
            EXPECT_FALSE(skipped(scope.fFrame, name)) << name;

        // The plug-in's classes are known under its own module.
        const HMODULE plugin = GetModuleHandle(launch.path("libalpha.so").c_str());
        ASSERT_NE(plugin, nullptr);
        for (const char* name : { "KelIDLInfoAdp", "KelIDLPropertyAdp", "BldPluginCategory" }) {
            KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(name), true);
            ASSERT_NE(meta, nullptr) << name;
            EXPECT_STREQ(meta->moduleName(), "BLDPLUGIN") << name;
            EXPECT_EQ(meta->instance(), plugin) << name;
        }
        // The configuration took them: the product's IDL project type joins
        // the project, its IDL property handler is current and, made by name
        // after the start, joins the project's handlers too; the plug-in's
        // category got the product's defaults, stored at once, and was made
        // current once.
        EXPECT_TRUE(contains(classNames(KelAdvancedConfig::fProjectTypeList), "KelIDLInfoAdp"));
        EXPECT_TRUE(contains(classNames(scope.project().fProjInfoList), "KelIDLInfoAdp"));
        EXPECT_EQ(classNames(KelAdvancedConfig::fPropertyList), (std::vector<std::string> { "KelIDLPropertyAdp" }));
        EXPECT_EQ(classNames(scope.project().getPropertyAdpList()),
                  (std::vector<std::string> { "KelIDLPropertyAdp" }));
        {
            KelRef<KelRegistryTable> registry = scope.fFrame.getRegistryTable();
            KelTable plugins;
            ASSERT_TRUE(registry->localKeyExists(KelString("Plugins")));
            registry->getRegTableEntry(KelString("Plugins"), plugins);
            ASSERT_TRUE(plugins.entryExists(KelAtom("BldPluginCategory")));
            auto* category = static_cast<KelTable*>(plugins.get(KelAtom("BldPluginCategory")));
            EXPECT_EQ(std::string(static_cast<const char*>(KelString(category->get(KelAtom("Product"))))), "Tandem");
        }
        auto startups = reinterpret_cast<int (*)()>(GetProcAddress(plugin, "bldPluginStartups"));
        ASSERT_NE(startups, nullptr);
        EXPECT_EQ(startups(), 1);

        const auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 2u) << "the broken library and the other flavour, nothing else";
        for (const auto& box : boxes)
            EXPECT_EQ(box.caption, "Load Extension DLL");
        EXPECT_NE(boxes[0].text.find(launch.path("libbroken.so") + " caused system error #"), std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("\"" + launch.path("libbroken.so") + ": "), std::string::npos)
            << "the loader's text: " << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("failed to load because of one or more"), std::string::npos);
        EXPECT_NE(boxes[1].text.find(launch.path("libdebugbuilt.so")
                                     + "The DLL in question was not loaded because it was built\nfor DEBUG and the "
                                       "builder is built for RELEASE."),
                  std::string::npos)
            << boxes[1].text;

        // The same directory again loads nothing new and reports only failures.
        twResetMessageBoxes();
        scope.fFrame.loadDLLs();
        EXPECT_EQ(scope.fFrame.fLoadedDLLs.GetSize(), 2);
        EXPECT_EQ(twLastMessageBoxes().size(), 2u);
    }
    // The libraries are freed with the frame, after what it held of them.
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("KelIDLInfoAdp"), true), nullptr);
    EXPECT_EQ(GetModuleHandle("libalpha.so"), nullptr);
}

namespace {

// The frame class's menu bar, which every frame's main window is built from.
KelTable* builderMenu()
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelBuilderFramework"), true);
    return meta ? meta->getComposedViewTableFromName(KelAtom("MFC Builder Menu"), kelMFCDialogType, true) : nullptr;
}

std::string dumpedBuilderMenu()
{
    KelTable* bar = builderMenu();
    return bar ? kelDumpTable(*bar) : std::string();
}

// A launch directory with the shipped data, so that a start shows nothing.
void shippedData(const LaunchScope& launch)
{
    fs::copy(BUILDER_LAUNCH_DATA, launch.fDirectory, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

// A plug-in that registers both information adapters brings both menus,
// after "&Project", the one merged later first; a second start merges
// nothing twice, and the menus go with the frame and its plug-ins.
TEST(FrameMenus, ThePluginsMenusStandAfterProjectTheLastMergedFirst)
{
    StoreScope store;
    const std::string unmerged = dumpedBuilderMenu();
    ASSERT_FALSE(unmerged.empty());
    {
        FrameScope scope;
        LaunchScope launch(scope);
        shippedData(launch);
        launch.copy(BUILDER_TEST_REGISTERING_PLUGIN_PATH, "libalpha.so");
        ASSERT_TRUE(scope.fFrame.init());
        for (const char* name : { "KelIDLInfoAdp", "KelViraravInfoAdp" }) {
            KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(name), true);
            ASSERT_NE(meta, nullptr) << name;
            EXPECT_FALSE(meta->isProjectMO()) << name;
        }
        EXPECT_EQ(forkviews::topLevelCaptions(builderMenu()),
                  (std::vector<std::string> { "&File", "&Edit", "&View", "&Layout", "&Project", "&IDL", "D&ynasty",
                                              "Pl&atform", "&Gallery", "&Database", "&Help" }));
        const std::string merged = dumpedBuilderMenu();
        EXPECT_EQ(kelCompareWithGolden(merged, "../../../frame/tests/data/buildermenu-merged.golden"), "");

        ASSERT_TRUE(scope.fFrame.init());
        EXPECT_EQ(dumpedBuilderMenu(), merged) << "a second start merges each menu once";
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
    EXPECT_EQ(forkviews::topLevelCaptions(builderMenu()),
              (std::vector<std::string> { "&File", "&Edit", "&View", "&Layout", "&Project", "Pl&atform", "&Gallery",
                                          "&Database", "&Help" }))
        << "the plug-ins' menus go with the frame";
    EXPECT_EQ(dumpedBuilderMenu(), unmerged);
}

// Without the plug-ins the bar stays as described, also when the open
// project has classes of the adapters' names: those are the developer's.
TEST(FrameMenus, NoPluginNoMenuAndAProjectClassIsNoPlugin)
{
    StoreScope store;
    FrameScope scope;
    LaunchScope launch(scope);
    shippedData(launch);
    const std::string unmerged = dumpedBuilderMenu();
    ASSERT_TRUE(scope.fFrame.init());
    EXPECT_EQ(dumpedBuilderMenu(), unmerged);

    KelRef<KelClassEl> idl = new KelClassEl(KelAtom("KelIDLInfoAdp"), false);
    KelRef<KelClassEl> virarav = new KelClassEl(KelAtom("KelViraravInfoAdp"), false);
    for (const char* name : { "KelIDLInfoAdp", "KelViraravInfoAdp" }) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(name), true);
        ASSERT_NE(meta, nullptr) << name;
        EXPECT_TRUE(meta->isProjectMO()) << name;
    }
    scope.fFrame.mergePluginMenus();
    EXPECT_EQ(dumpedBuilderMenu(), unmerged);
}

TEST(FramePlugins, AMissingFileIsNoFailure)
{
    FrameScope scope;
    LaunchScope launch(scope);
    EXPECT_FALSE(scope.fFrame.loadDLL(KelFilePath(launch.path("libnone.so").c_str())));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The shipped template picture files are what the writer makes of an empty
// template list, and a start with them shows nothing.
TEST(FramePictures, TheShippedTemplateFilesReadBackEmpty)
{
    FrameScope scope;
    LaunchScope launch(scope);
    for (const char* file : { "/TEMPLATE/MFC/MFCTemplate.kelpicfile", "/TEMPLATE/JAVA/JAVATemplate.kelpicfile" }) {
        const std::string shipped = std::string(BUILDER_LAUNCH_DATA) + file;
        KelViewPictureList list { KelAtom(kelTemplateClassPictures) };
        EXPECT_TRUE(list.readClassInFromDisk(KelFilePath(shipped.c_str()), KelAtom(kelTemplateClassPictures), 0))
            << file;
        EXPECT_EQ(list.getCount(), 0) << file;
        KelViewPictureList empty { KelAtom(kelTemplateClassPictures) };
        ASSERT_TRUE(empty.writeClassOutToDisk(KelFilePath(launch.path("written.kelpicfile").c_str())));
        EXPECT_EQ(readAll(shipped), readAll(launch.path("written.kelpicfile"))) << file;
    }
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST(FramePictures, AStartInTheShippedDataShowsNoMessage)
{
    FrameScope scope;
    LaunchScope launch(scope);
    fs::copy(BUILDER_LAUNCH_DATA, launch.fDirectory, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    scope.fFrame.loadTemplatePictureFile();
    scope.fFrame.fViewManager.readInRuntimePictures();
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_NE(scope.fFrame.fViewManager.lookup(KelAtom(kelTemplateClassPictures)), nullptr);
}

// Switching the gallery loads the other kind's file and configures its map;
// a missing file is shown and leaves no template list.
TEST(FramePictures, SwitchingTheGalleryLoadsItsTemplateFile)
{
    FrameScope scope;
    LaunchScope launch(scope);
    fs::create_directories(launch.path("TEMPLATE/JAVA"));
    fs::copy_file(std::string(BUILDER_LAUNCH_DATA) + "/TEMPLATE/JAVA/JAVATemplate.kelpicfile",
                  launch.path("TEMPLATE/JAVA/JAVATemplate.kelpicfile"));
    scope.fFrame.fViewManager.addView(KelAtom(kelTemplateClassPictures), new KelViewPicture(KelAtom("Old")));

    scope.fFrame.fGalleryType = static_cast<short>(1);
    scope.fFrame.galleryTypeChanged();
    EXPECT_EQ(std::string(static_cast<const char*>(scope.fFrame.galleryMapFile())), "JavaTemplate.map");
    KelViewPictureList* templates = scope.fFrame.fViewManager.lookup(KelAtom(kelTemplateClassPictures));
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->getCount(), 0) << "the old templates went";
    EXPECT_TRUE(twLastMessageBoxes().empty());

    scope.fFrame.fGalleryType = static_cast<short>(0);
    scope.fFrame.galleryTypeChanged();
    EXPECT_EQ(std::string(static_cast<const char*>(scope.fFrame.galleryMapFile())), "MFCTemplate.map");
    EXPECT_EQ(scope.fFrame.fViewManager.lookup(KelAtom(kelTemplateClassPictures)), nullptr);
    const auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could Not Load Control Views");
    EXPECT_EQ(boxes[0].text.rfind("The Builder failed to load the picture file for the templates.", 0), 0u);
}

namespace {

KelControlDescriptor* descriptor(const char* className, const char* pretty, bool useImage, int controlType)
{
    auto* d = new KelControlDescriptor;
    d->fName = KelAtom(className);
    d->fPrettyName = KelString(pretty);
    d->fUseImageId = useImage;
    d->fImageIndex = 7L;
    d->fControlType = controlType;
    return d;
}

} // namespace

// A descriptor that uses its image id shows that image and is not drawn;
// a plain control is drawn into a metafile of its class's size; other
// kinds of descriptor and classes that make no view get no picture.
TEST(FramePictures, ControlPicturesAreImagesOrTheControlsDrawn)
{
    FrameScope scope;
    KelArray<KelControlDescriptor> first;
    KelArray<KelControlDescriptor> second;
    first.add(descriptor("KelCheckboxView", "Check Box", true, 0));
    first.add(descriptor("KelCheckboxView", "Drawn Check Box", false, 0));
    second.add(descriptor("KelCheckboxView", "Collection", false, 1));
    second.add(descriptor("BldSampleStranger", "Stranger", false, 3));
    scope.fFrame.fControlDescriptorLists[0] = &first;
    scope.fFrame.fControlDescriptorLists[1] = &second;
    scope.fFrame.fViewManager.addView(KelAtom(kelControlClassPictures), new KelViewPicture(KelAtom("Old")));

    scope.fFrame.loadControlPictureFile();
    KelViewPictureList* controls = scope.fFrame.fViewManager.lookup(KelAtom(kelControlClassPictures));
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->getCount(), 2);
    EXPECT_EQ(controls->lookup(KelAtom("Old")), nullptr);
    KelViewPicture* image = controls->lookup(KelAtom("Check Box"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPictureType(), kelSystemImagePicture);
    EXPECT_EQ(image->getPicture().fImageId, 7);
    KelViewPicture* drawn = controls->lookup(KelAtom("Drawn Check Box"));
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->getPictureType(), kelMetaFilePicture);
    KelMetaFile* metaFile = drawn->getPicture().fMetaFile;
    ASSERT_NE(metaFile, nullptr);
    EXPECT_NE(metaFile->getMetaFile(), nullptr);
    EXPECT_EQ(metaFile->getWidth(), 72);
    EXPECT_EQ(metaFile->getHeight(), 18);
    EXPECT_FALSE(KelView::metaFileDraw());
    scope.fFrame.fControlDescriptorLists[0] = scope.fFrame.fControlDescriptorLists[1] = nullptr;
    // A descriptor holds itself until it lets go.
    for (KelArray<KelControlDescriptor>* list : { &first, &second })
        for (long i = 0; i < list->length(); ++i)
            (*list)[i]->releaseSelf();
}

// The project's pictures come with it when it has opened and are written
// and dropped when it closes.
TEST(FramePictures, TheProjectsPicturesFollowItsOpenAndClose)
{
    FrameScope scope;
    LaunchScope launch(scope);
    const std::string project = launch.path("Shop.kpj");
    auto* types = new ListAdapter("Type Adapter", "Types List");
    types->fElements.add(named<Stored>("Order"));
    scope.project().addProjInfoAdp(types);
    {
        KelClassViewPictureMgr written;
        written.addView(KelAtom("Order"), imagePicture("Main", 3));
        ASSERT_TRUE(written.writeManagerFile(KelFilePath(launch.path("Shop.kelpicfile").c_str())));
    }
    const KelFilePath saved = KelSaveAsTool::fCurrentFilePath;
    KelSaveAsTool::fCurrentFilePath = KelFilePath(project.c_str());
    KelClassViewPictureMgr& pictures = scope.fFrame.fViewManager;

    scope.project().openProjectEnd();
    EXPECT_NE(pictures.lookup(KelAtom("Order"), KelAtom("Main")), nullptr);
    pictures.addView(KelAtom("Order"), imagePicture("Added", 4));

    scope.project().closeProjectBegin();
    EXPECT_EQ(pictures.lookup(KelAtom("Order")), nullptr) << "the project's lists go with it";
    KelClassViewPictureMgr reread;
    ASSERT_TRUE(reread.readManagerFile(KelFilePath(launch.path("Shop.kelpicfile").c_str()), false));
    EXPECT_NE(reread.lookup(KelAtom("Order"), KelAtom("Added")), nullptr) << "written as it closed";
    KelSaveAsTool::fCurrentFilePath = saved;
}

// ==== connection templates

TEST(FrameTemplates, TheTableIsWrittenOnlyAfterAChange)
{
    FrameScope scope;
    LaunchScope launch(scope);
    scope.fFrame.getTemplateTable();
    scope.fFrame.saveTemplateTable();
    EXPECT_FALSE(fs::exists(launch.path("conntemp.tbl"))) << "a run that changed nothing writes nothing";

    auto* made = new KelTable;
    made->set(KelAtom("Source"), KelData(KelString("fName")));
    KelProjectData::addConnectionTemplate(KelAtom("Field"), KelAtom("Copy Name"), made);
    ASSERT_NE(KelProjectData::getConnectionTemplateList(KelAtom("Field")), nullptr);
    scope.fFrame.saveTemplateTable();
    EXPECT_EQ(scope.fFrame.fTemplateTable, nullptr) << "dropped after saving";

    KelTable* reread = scope.fFrame.getTemplateTable();
    KelTable* group = KelProjectData::getConnectionTemplateList(KelAtom("Field"));
    ASSERT_NE(group, nullptr) << readAll(launch.path("conntemp.tbl"));
    EXPECT_TRUE(group->entryExists(KelAtom("Copy Name")));
    EXPECT_EQ(KelProjectData::getConnectionTemplateList(KelAtom("Method")), nullptr);
    static_cast<void>(reread);

    KelProjectData::removeConnectionTemplate(KelAtom("Field"), KelAtom("Copy Name"));
    scope.fFrame.saveTemplateTable();
    ASSERT_NE(KelProjectData::getConnectionTemplateList(KelAtom("Field")), nullptr);
    EXPECT_FALSE(KelProjectData::getConnectionTemplateList(KelAtom("Field"))->entryExists(KelAtom("Copy Name")))
        << "the removal was written";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// A file the user cannot write asks whether to retry, until the answer is
// No; the old file is kept whole.
TEST(FrameTemplates, AnUnwritableFileAsksToRetry)
{
    FrameScope scope;
    LaunchScope launch(scope);
    {
        KelTable old;
        old.getOrCreate(KelAtom("Field"))->set(KelAtom("Kept"), KelData(1L));
        old.write(KelFilePath(launch.path("conntemp.tbl").c_str()), kelTextTableFormat, true, '\t', 1);
    }
    fs::permissions(launch.path("conntemp.tbl"), fs::perms(0444));
    const std::string before = readAll(launch.path("conntemp.tbl"));
    KelProjectData::addConnectionTemplate(KelAtom("Field"), KelAtom("Copy"), new KelTable);
    twScriptMessageBoxAnswers({ IDYES, IDNO });
    scope.fFrame.saveTemplateTable();
    const auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "File Write Error");
    EXPECT_EQ(boxes[0].text, "Could not access " + launch.path("conntemp.tbl")
                                 + ",\nto save connection template changes, retry?");
    EXPECT_EQ(readAll(launch.path("conntemp.tbl")), before);
    EXPECT_EQ(scope.fFrame.fTemplateTable, nullptr);
    fs::permissions(launch.path("conntemp.tbl"), fs::perms(0644));
}

// ==== builder information

TEST(BuilderInfo, TheFileWinsOverTheResourceTable)
{
    FrameScope scope;
    LaunchScope launch(scope);
    {
        KelBuilderInfo fromResources;
        EXPECT_FALSE(fromResources.ownsTable());
        EXPECT_TRUE(fromResources.table()->entryExists(KelAtom("Type Manager Info")));
    }
    {
        KelTable file;
        file.getOrCreate(KelAtom("Layout"))->set(KelAtom("Grid"), KelData(8L));
        file.write(KelFilePath(launch.path("bldinfo.tbl").c_str()), kelTextTableFormat, true, '\t', 1);
    }
    KelBuilderInfo info;
    EXPECT_TRUE(info.ownsTable());
    EXPECT_TRUE(info.getSection(KelAtom("Layout"))->entryExists(KelAtom("Grid")));
    EXPECT_EQ(info.getSection(KelAtom("Type Manager Info"))->getLength(), 0)
        << "a section the file lacks is made empty, not taken from the resources";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST(BuilderInfo, OnlyASectionStoredWithTheFlagIsWritten)
{
    FrameScope scope;
    LaunchScope launch(scope);
    KelTable empty;
    KelTable* resources = KEL::fResourceTable;
    KEL::fResourceTable = &empty;
    {
        KelBuilderInfo info;
        const auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Builder Info table not found!");
        EXPECT_EQ(boxes[0].caption, "Tarnwick");
        EXPECT_EQ(info.getSection(KelAtom("Type Manager Info"))->getLength(), 0);

        auto* section = new KelTable;
        section->set(KelAtom("Size"), KelData(3L));
        info.setSection(KelAtom("Editor"), section, false);
        EXPECT_FALSE(fs::exists(launch.path("bldinfo.tbl")));
        info.setSection(KelAtom("Window"), new KelTable, true);
    }
    KEL::fResourceTable = resources;
    KelBuilderInfo reread;
    EXPECT_TRUE(reread.ownsTable());
    EXPECT_TRUE(reread.getSection(KelAtom("Editor"))->entryExists(KelAtom("Size")))
        << "the whole table is written, also what was stored before";
}

// ==== resource look-ups

namespace {

KelFilePath keptPath(KelFilePath& path)
{
    return path;
}

KelData bitmapNamed(const char* name)
{
    const KelData atom { KelAtom(name) };
    return KelData(KelResourceData { atom.words().fWord0, 0 }, kelBitmapType);
}

// The open project's resources, as its file stores them: a whole bitmap and
// a part of it, an icon, a cursor, a font and an image list cut from the
// bitmap.
KelTable* projectWithResources()
{
    auto* project = new KelTable;
    KelTable* resources = project->getOrCreate(KelAtom("Resources List"));
    KelTable* bitmaps = resources->getOrCreate(KelAtom("Bitmap List"));
    KelTable* whole = bitmaps->getOrCreate(KelAtom("BldShopStrip"));
    whole->set(KelAtom("Source File"), KelData(KelString("art\\strip.bmp")));
    whole->set(KelAtom("Bitmap"), KelData(KelAtom("Kel Owner")));
    for (const auto& [key, value] : { std::pair { "Left", 0L }, { "Top", 0L }, { "Right", 32L }, { "Bottom", 16L } })
        whole->set(KelAtom(key), KelData(value));
    KelTable* part = bitmaps->getOrCreate(KelAtom("BldShopHalf"));
    part->set(KelAtom("Bitmap"), KelData(KelAtom("BldShopStrip")));
    for (const auto& [key, value] : { std::pair { "Left", 16L }, { "Top", 0L }, { "Right", 32L }, { "Bottom", 16L } })
        part->set(KelAtom(key), KelData(value));
    resources->getOrCreate(KelAtom("Icon List"))
        ->getOrCreate(KelAtom("BldShopIcon"))
        ->set(KelAtom("Source File"), KelData(KelString("shop.ico")));
    resources->getOrCreate(KelAtom("Cursor List"))
        ->getOrCreate(KelAtom("BldShopCursor"))
        ->set(KelAtom("Source File"), KelData(KelString("../cursors/hand.cur")));
    KelTable* font = resources->getOrCreate(KelAtom("Font List"))->getOrCreate(KelAtom("BldShopFont"));
    font->set(KelAtom("Font Underline"), KelData(true));
    font->set(KelAtom("Font Size"), KelData(-16));
    font->set(KelAtom("Font Style"), KelData(2));
    font->set(KelAtom("Font Typename"), KelData(KelString("Courier")));
    KelTable* lists = resources->getOrCreate(KelAtom("ImageList List"));
    KelTable* tools = lists->getOrCreate(KelAtom("BldShopTools"));
    tools->set(KelAtom("Bitmap"), bitmapNamed("BldShopStrip"));
    tools->set(KelAtom("Bitmap Column Width"), KelData(8L));
    lists->getOrCreate(KelAtom("BldShopEmpty"));
    return project;
}

std::string forwardSlashes(KelString text)
{
    std::string out(static_cast<const char*>(text) ? static_cast<const char*>(text) : "");
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

} // namespace

TEST(FrameResources, AFileIsFoundBesideTheProjectWithoutMovingTheProcess)
{
    FrameScope scope;
    EmptyResourceLookups lookups;
    scope.fFrame.initResourceFuncs();
    ASSERT_NE(KelResource::getFullPathFunc, nullptr);

    const fs::path before = fs::current_path();
    KelSaveAsTool::fCurrentFilePath = KelFilePath(scope.path("shop/Shop.kpj").c_str());
    const struct {
        const char* given;
        std::string expected;
    } cases[] = {
        { "logo.bmp", scope.path("shop/logo.bmp") },
        { "res/../img/logo.bmp", scope.path("shop/img/logo.bmp") },
        { "res\\icon.ico", scope.path("shop/res/icon.ico") },
        { "/opt/art/logo.bmp", "/opt/art/logo.bmp" },
    };
    for (const auto& c : cases) {
        KelFilePath given(c.given);
        const KelFilePath answer = KelResource::getFullPathFunc(given);
        EXPECT_EQ(forwardSlashes(answer.getWholePath()), c.expected) << c.given;
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(KelDataSource::fLegacyTableFunc(), nullptr) << "a project without information has no legacy types";

    // A slot already filled keeps its function.
    EmptyResourceLookups::clear();
    KelResource::getFullPathFunc = &keptPath;
    scope.fFrame.initResourceFuncs();
    EXPECT_EQ(KelResource::getFullPathFunc, &keptPath);
    EXPECT_NE(KelBitmap::getBitmapFile, nullptr) << "the other slots are filled all the same";
}

// The bitmaps, icons, cursors, fonts and image lists of the open project
// are found by name through its managers: their files as stored, a
// bitmap's owner and rectangle, a font's description; a part of another
// bitmap is no project bitmap, and names the project lacks find nothing.
TEST(FrameResources, TheProjectsResourcesAreFoundByName)
{
    FrameScope scope;
    EmptyResourceLookups lookups;
    scope.fFrame.initResourceFuncs();
    KelSaveAsTool::fCurrentFilePath = KelFilePath(scope.path("shop/Shop.kpj").c_str());
    scope.project().takeTables(projectWithResources(), nullptr, nullptr);
    writeBitmapFile(scope.path("shop/art/strip.bmp"), 32, 16);
    KelRef<KelResources> resources = new KelResources;
    resources->openResources(*scope.project().getProjectTable());
    const fs::path before = fs::current_path();

    const std::string nil = KEL_NIL_ATOM.str();
    const struct {
        KelString (*lookup)(KelAtom&);
        const char* name;
        std::string expected;
    } files[] = {
        { KelBitmap::getBitmapFile, "BldShopStrip", "art/strip.bmp" },
        { KelBitmap::getBitmapFile, "BldShopHalf", nil },
        { KelBitmap::getBitmapFile, "BldShopIcon", nil },
        { KelIcon::getIconFile, "BldShopIcon", "shop.ico" },
        { KelCursor::getCursorFile, "BldShopCursor", "../cursors/hand.cur" },
        { KelCursor::getCursorFile, "BldNoSuchCursor", nil },
        { KelBitmap::getBitmapOwner, "BldShopStrip", "Kel Owner" },
        { KelBitmap::getBitmapOwner, "BldShopHalf", nil },
        { KelBitmap::getBitmapOwner, "BldNoSuchBitmap", nil },
    };
    for (const auto& c : files) {
        KelAtom name(c.name);
        EXPECT_EQ(forwardSlashes(c.lookup(name)), c.expected) << c.name;
    }
    KelAtom strip("BldShopStrip");
    const KelRect rect = KelBitmap::getBitmapRect(strip);
    EXPECT_EQ(std::vector<long>({ rect.left, rect.top, rect.right, rect.bottom }), std::vector<long>({ 0, 0, 32, 16 }));
    KelAtom missing("BldNoSuchBitmap");
    const KelRect none = KelBitmap::getBitmapRect(missing);
    EXPECT_EQ(none.right - none.left, 0);

    KelFontInfo* font = KelFont::getFontInfoFunc(KelAtom("BldShopFont"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(font->name)), "Courier");
    EXPECT_EQ(static_cast<int>(font->size), -16);
    EXPECT_EQ(static_cast<int>(font->style), 2);
    EXPECT_TRUE(static_cast<bool>(font->underline));
    EXPECT_FALSE(static_cast<bool>(font->strikeout));
    EXPECT_EQ(KelFont::getFontInfoFunc(KelAtom("BldNoSuchFont")), nullptr);

    // The names go after what the array held.
    KelPrimitiveArray<KelAtom> names;
    names.add(KelAtom("BldEarlier"));
    KelImageList::getImageListNames(&names);
    ASSERT_EQ(names.length(), 3);
    EXPECT_STREQ(KelAtom(names.elementAt(0)).str(), "BldEarlier");
    EXPECT_STREQ(KelAtom(names.elementAt(1)).str(), "BldShopTools");
    EXPECT_STREQ(KelAtom(names.elementAt(2)).str(), "BldShopEmpty");
    EXPECT_EQ(KelImageList::getImageListDataFunc(KelAtom("BldNoSuchList")), nullptr);
    EXPECT_EQ(fs::current_path(), before);
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
}

// Through the look-ups the runtime loads a project bitmap from its file
// beside the project and an image list cut from it.
TEST(FrameResources, TheRuntimeLoadsTheProjectsBitmapsAndImageLists)
{
    FrameScope scope;
    EmptyResourceLookups lookups;
    scope.fFrame.initResourceFuncs();
    KelSaveAsTool::fCurrentFilePath = KelFilePath(scope.path("shop/Shop.kpj").c_str());
    scope.project().takeTables(projectWithResources(), nullptr, nullptr);
    writeBitmapFile(scope.path("shop/art/strip.bmp"), 32, 16);
    twResetMessageBoxes();
    KelRef<KelResources> resources = new KelResources;
    resources->openResources(*scope.project().getProjectTable());

    KelRef<KelBitmap> strip(new KelBitmap(KelAtom("BldShopStrip")));
    EXPECT_NE(strip->getResourceHandle(), nullptr);
    EXPECT_EQ(strip->getWidth(), 32) << "the bitmap was read from its file";

    KelImageList tools(KelAtom("BldShopTools"));
    ASSERT_NE(tools.getData(), nullptr);
    EXPECT_EQ(tools.getData()->fImageWidth, 8);
    CImageList* images = tools.getImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 4);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
}

// The tool offers only what is new since the frame loaded its plug-ins; with
// nothing new it beeps and says where it looked.
TEST(LoadDLLTool, OffersOnlyNewLibrariesOrBeeps)
{
    FrameScope scope;
    LaunchScope launch(scope);
    launch.copy(BUILDER_TEST_PLUGIN1_PATH, "libfirst.so");
    scope.fFrame.loadDLLs();
    ASSERT_EQ(scope.fFrame.fLoadedDLLs.GetSize(), 1);

    KelLoadDLLTool& tool = scope.fFrame.fLoadDLLTool;
    tool.activateAction();
    EXPECT_EQ(tool.fExtensionList.length(), 0);
    EXPECT_EQ(twLastBeeps().size(), 1u);
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Load Extension DLL");
    EXPECT_EQ(boxes[0].text, "There are no extension DLLs to load from "
                                 + std::string(static_cast<const char*>(tool.fBinPath)) + ".");

    launch.copy(BUILDER_TEST_PLUGIN2_PATH, "libsecond.so");
    twResetMessageBoxes();
    tool.activateAction();
    ASSERT_EQ(tool.fExtensionList.length(), 1);
    EXPECT_EQ(std::string(static_cast<const char*>(*static_cast<KelString*>(tool.fExtensionList.getElementPtr(0)))),
              "libsecond.so");
    EXPECT_TRUE(twLastBeeps().empty());

    tool.fExtensionList.singleSelectAt(0);
    tool.loadDLL();
    EXPECT_EQ(scope.fFrame.fLoadedDLLs.GetSize(), 2);
    EXPECT_EQ(tool.fExtensionList.length(), 0) << "the entry leaves the list";
    KelLoadDLLTool::closeLoadDLL(&tool, &tool, kelOKCallback);
    EXPECT_EQ(KelLoadDLLTool::fLoadDLLDialog, nullptr);
    EXPECT_TRUE(KelProjectData::databaseEnabled()) << "a library was loaded while the dialog was open";
    KelProjectData::enableDatabase(false);
}

// The options are made by name with their fields at the numbers' own
// defaults, in their published order, each number bounded to 16 bits.
TEST(BuilderOptions, AreMadeByNameWithTheirFieldsInOrder)
{
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom("KelBuilderOptions"), nullptr);
    auto* options = dynamic_cast<KelBuilderOptions*>(made);
    ASSERT_NE(options, nullptr);
    KelRef<KelBuilderOptions> held(options);
    EXPECT_EQ(static_cast<int>(options->fHistoryListSize), 0);
    EXPECT_FALSE(static_cast<bool>(options->fSaveBeforeSimulate));
    EXPECT_EQ(static_cast<int>(options->fIndentType), 0);

    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelBuilderOptions"), true);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->inheritsFrom(KelAtom("KelPropertyObject")));
    const char* fields[] = { "fHistoryListSize", "fSaveBeforeSimulate", "fReloadLastProject", "fIndentSize",
                             "fIndentType" };
    const long first = meta->getFieldCount() - 5;
    for (long i = 0; i < 5; ++i)
        EXPECT_STREQ(meta->getFieldName(first + i).str(), fields[i]);
    for (const char* number : { "fHistoryListSize", "fIndentSize", "fIndentType" }) {
        EXPECT_EQ(static_cast<long>(meta->getFieldPropertyByName(KelAtom(number), KelAtom("Min Value"), KelData())),
                  -32768L)
            << number;
        EXPECT_EQ(static_cast<long>(meta->getFieldPropertyByName(KelAtom(number), KelAtom("Max Value"), KelData())),
                  32767L)
            << number;
    }

    KelProbeObject* plain = KelProbeObject::createFromName(KelAtom("KelOptions"), nullptr);
    ASSERT_NE(dynamic_cast<KelOptions*>(plain), nullptr);
    KelRef<KelOptions> last(dynamic_cast<KelOptions*>(plain));
}
