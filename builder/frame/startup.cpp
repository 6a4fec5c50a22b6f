// The frame's start-up: the plug-in libraries of the launch directory, their
// menus merged into the menu bar, the template and runtime pictures, and the
// picture manager following the project as it opens and closes; also the
// connection-template table kept beside the launcher.
#include "frame/bldframe.hpp"

#include "frame/fileutil.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <kelapp.hpp>
#include <datasource.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <resource.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <seq.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The runtime libraries built in two flavours: release, and debug with a
// "d" after the name.
constexpr const char* kRuntimeLibraries[] = { "libtwcore32", "libtwobject32", "libtwviews32" };

bool loaded(const std::string& name)
{
    return GetModuleHandle(name.c_str()) != nullptr;
}

// The builder's flavour is that of the core it runs on.
bool releaseBuilder()
{
    static const bool release = loaded("libtwcore32.so");
    return release;
}

std::string flavourName(const std::string& library, bool debug)
{
    return library + (debug ? "d.so" : ".so");
}

// Whether any runtime library of the builder's other flavour is loaded.
bool otherFlavourLoaded()
{
    return std::any_of(std::begin(kRuntimeLibraries), std::end(kRuntimeLibraries),
                       [](const char* library) { return loaded(flavourName(library, releaseBuilder())); });
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

void showBox(const KelString& text, unsigned titleId, KelMessageBoxType type)
{
    KelMessage box;
    box.display(nullptr, type, kelOkButtons, kelApplicationModal, text, messageText(titleId), 0);
}

// The text of a load that failed: the error number and, in place of the
// system's general text, the loader's own when it gave one.
KelString loadFailureText(DWORD error)
{
    std::string why = twLastLoaderText();
    if (why.empty()) {
        char buffer[512] = {};
        if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buffer,
                          sizeof buffer, nullptr)
            != 0)
            why = buffer;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
            why.pop_back();
    }
    KelString text;
    text.formatKpjMessage(10042, static_cast<int>(error), why.c_str());
    return text;
}

KelFilePath launchFile(const char* name)
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.setName(name);
    return path;
}

} // namespace

// ==== plug-in libraries

void KelBuilderFramework::skip(const KelFilePath& path, const char* reason)
{
    fSkippedDLLs.push_back({ KelString(kelDiskName(path).c_str()), KelString(reason) });
    // The debug output names what a start left unloaded, where no box is
    // shown for it.
    const std::string line = "KelBuilderFramework: " + kelDiskName(path) + " not loaded: " + reason + "\n";
    OutputDebugString(line.c_str());
}

bool KelBuilderFramework::mayLoad(const KelFilePath& path)
{
    const std::string file = kelDiskName(path);
    struct stat status {};
    // A link could lead anywhere: only the file itself is judged and loaded.
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        skip(path, "not a regular file");
        return false;
    }
    if (status.st_uid != getuid() && status.st_uid != 0) {
        skip(path, "owned by another user");
        return false;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        skip(path, "writable by group or others");
        return false;
    }
    // A runtime library of the other flavour runs its initialisers on load,
    // beside those of the flavour the builder holds: it is never loaded.
    const std::string name(static_cast<const char*>(path.getName()));
    for (const char* library : kRuntimeLibraries)
        if (name == flavourName(library, releaseBuilder()) && loaded(flavourName(library, !releaseBuilder()))) {
            skip(path, releaseBuilder() ? "the debug flavour of a runtime library the builder holds"
                                        : "the release flavour of a runtime library the builder holds");
            return false;
        }
    return true;
}

void KelBuilderFramework::loadDLLs()
{
    const std::filesystem::path directory(kelDiskName(KelFilePath(KEL::getLaunchPath().getDrivePath())));
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".so")
            names.push_back(it->path().filename().string());
    // Sorted, so that the plug-ins register in the same order on every disk.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        KelFilePath path(KEL::getLaunchPath().getDrivePath());
        path.setName(name.c_str());
        loadDLL(path);
    }
}

bool KelBuilderFramework::loadDLL(const KelFilePath& path)
{
    if (!path.fileExists())
        return false;
    const std::string whole = kelDiskName(path);
    // Nothing is loaded twice: neither this file nor another copy of a
    // library of that name, whose second instance would register its classes
    // again.
    if (GetModuleHandle(whole.c_str()) || loaded(static_cast<const char*>(path.getName())))
        return true;
    if (!mayLoad(path))
        return false;

    const bool otherFlavourBefore = otherFlavourLoaded();
    bool result = false;
    KelString reason;
    try {
        KelBuilderDLL library(path);
        if (library.open()) {
            fLoadedDLLs.Add(library);
            result = true;
        } else {
            reason = loadFailureText(GetLastError());
        }
    } catch (...) {
        result = false;
        reason = KelString("");
    }
    if (result && !otherFlavourBefore && otherFlavourLoaded()) {
        // Freeing the last element frees the library and what it brought in.
        fLoadedDLLs.RemoveAt(fLoadedDLLs.GetSize() - 1);
        const char* theirs = releaseBuilder() ? "DEBUG" : "RELEASE";
        const char* ours = releaseBuilder() ? "RELEASE" : "DEBUG";
        const std::string text = std::string("The DLL in question was not loaded because it was built\nfor ") + theirs
            + " and the builder is built for " + ours + ".";
        reason = KelString(text.c_str());
        result = false;
    }
    if (!result) {
        KelString text;
        text.formatKpjMessage(10041, whole.c_str(), static_cast<const char*>(reason));
        showBox(text, 10039, kelInformationIcon);
    }
    return result;
}

// ==== start-up

namespace {

// Keeps the project's pictures with the project: read when it has opened,
// written and dropped when it closes.
class KelPictureFollower : public KelProjectListener {
public:
    explicit KelPictureFollower(KelClassViewPictureMgr& manager) : fManager(manager) { }

    void openProjectEnd() override
    {
        KelFileInfo info = projectFile();
        if (info.getNumFiles() > 0)
            fManager.openProject(info);
    }
    void closeProjectBegin() override
    {
        KelFileInfo info = projectFile();
        fManager.closeProject(info, true);
    }

private:
    static KelFileInfo projectFile()
    {
        KelFileInfo info;
        const KelFilePath path = KelProjectData::getProjectPathName();
        if (!path.getName().isEmpty())
            info.setFilePath(path, 0);
        return info;
    }

    KelClassViewPictureMgr& fManager;
};

} // namespace

void KelBuilderFramework::followProjectWithPictures()
{
    fProject.attach(new KelPictureFollower(fViewManager));
}

namespace {

// An adapter of a plug-in, made by its class name; null when no library
// registered the name or the class is not of the kind asked for, which
// makes nothing.
template <typename Adapter>
KelRef<Adapter> pluginAdapter(const char* className)
{
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom(className), nullptr);
    if (auto* adapter = dynamic_cast<Adapter*>(made))
        return KelRef<Adapter>(adapter);
    if (auto* object = dynamic_cast<KelObject*>(made)) {
        KelRef<KelObject> last(object);
    } else {
        delete made;
    }
    return KelRef<Adapter>();
}

} // namespace

void KelBuilderFramework::addPluginAdapters()
{
    if (KelRef<KelDependencyAdp> dependencies = pluginAdapter<KelDependencyAdp>("KelIDLDependencyAdp"))
        fProject.getDependencyAdpList().add(dependencies);
    for (const char* name : { "KelIDLPropertyAdp", "KelPoetPropertyAdp" })
        if (KelRef<KelPropertyAdp> properties = pluginAdapter<KelPropertyAdp>(name))
            fProject.getPropertyAdpList().add(properties);
}

namespace {

// Marks a top-level menu merged into the menu bar, with the name of the
// menu it was copied from.
const KelAtom& mergedFromKey()
{
    static const KelAtom key("Merged From");
    return key;
}

// The top-level menus of a menu bar's description; null when it has none.
KelTypedSeq* topLevelMenus(KelTable* bar)
{
    KelData local;
    if (!bar || !bar->get(KelAtom("Local Descriptor"), local) || local.getType() != kelTableType)
        return nullptr;
    KelData children;
    if (!static_cast<KelTable*>(local)->get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(children);
}

bool isMerged(const KelData& menu)
{
    return menu.getType() == kelTableType && static_cast<KelTable*>(menu)->entryExists(mergedFromKey());
}

// The first top-level menu a plug-in's menu stands at: after "&Project".
constexpr long kFirstMergedMenu = 5;

} // namespace

KelTypedSeq* KelBuilderFramework::menuBarMenus()
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? topLevelMenus(meta->getComposedViewTableFromName(KelAtom("MFC Builder Menu"), kelMFCDialogType, true))
                : nullptr;
}

void KelBuilderFramework::removeMergedMenus()
{
    KelTypedSeq* menus = menuBarMenus();
    for (long i = menus ? menus->getLength() - 1 : -1; i >= 0; --i)
        if (isMerged(menus->get(i)))
            menus->deleteValue(i);
}

void KelBuilderFramework::mergePluginMenus()
{
    // The bar is the class's, read by every frame and every start: what an
    // earlier start merged goes first, so that the bar shows the menus of
    // the plug-ins loaded now, each once.
    removeMergedMenus();
    KelTypedSeq* menus = menuBarMenus();
    if (!menus)
        return;
    KelMetaObject* meta = kelGetMetaObject();
    // A menu merged later stands before one merged earlier.
    const struct {
        const char* adapter;
        const char* menu;
    } plugins[] = { { "KelViraravInfoAdp", "MFC Virarav Menu" }, { "KelIDLInfoAdp", "MFC IDL Menu" } };
    for (const auto& plugin : plugins) {
        // Only a class a loaded library registered: a project class of that
        // name is the developer's.
        KelMetaObject* adapter = KelMetaObject::getMetaObject(KelAtom(plugin.adapter), true);
        if (!adapter || adapter->isProjectMO())
            continue;
        KelTypedSeq* source
            = topLevelMenus(meta->getComposedViewTableFromName(KelAtom(plugin.menu), kelMFCDialogType, true));
        for (long i = 0; source && i < source->getLength(); ++i) {
            const KelData menu = source->get(i);
            if (menu.getType() != kelTableType)
                continue;
            auto* copy = new KelTable(*static_cast<KelTable*>(menu));
            copy->set(mergedFromKey(), KelData(KelAtom(plugin.menu)));
            menus->insertValue(std::min(kFirstMergedMenu + i, menus->getLength()), KelData(copy));
        }
    }
}

bool KelBuilderFramework::init()
{
    if (!KelMultiDocFrame::init())
        return false;
    loadDLLs();
    fOptions.initOptions(*this);
    addPluginAdapters();
    fStyleTool.initStyleTool();
    KelProjectData::enableDatabase(false);
    initResourceFuncs();
    mergePluginMenus();
    fTypeManager.init();
    loadControlPictureFile();
    loadTemplatePictureFile();
    fViewManager.readInRuntimePictures();
    fEnableGalleryChoice = KelProjectData::javaEnabled();
    fGalleryType = static_cast<short>(static_cast<bool>(fEnableGalleryChoice) ? 1 : 0);
    return true;
}

// ==== the adapter configuration, which starts with the frame

void KelAdapterTool::initOptions(KelBuilderFramework& frame)
{
    initOptionsWith(frame);
}

// ==== template pictures

KelFilePath KelBuilderFramework::templatePictureFilePath() const
{
    const bool mfc = static_cast<short>(fGalleryType) == 0;
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.appendSubDir("TEMPLATE");
    path.appendSubDir(mfc ? "MFC" : "JAVA");
    path.setName(mfc ? "MFCTemplate.kelpicfile" : "JAVATemplate.kelpicfile");
    return path;
}

void KelBuilderFramework::loadTemplatePictureFile()
{
    auto* list = new KelViewPictureList(KelAtom(kelTemplateClassPictures));
    if (list->readClassInFromDisk(templatePictureFilePath(), KelAtom(kelTemplateClassPictures), 0)) {
        fViewManager.addClass(KelAtom(kelTemplateClassPictures), list);
        return;
    }
    delete list;
    showBox(messageText(10014), 10015, kelInformationIcon);
}

void KelBuilderFramework::saveOutTemplatePictureFile()
{
    if (KelViewPictureList* list = fViewManager.lookup(KelAtom(kelTemplateClassPictures)))
        list->writeClassOutToDisk(templatePictureFilePath());
}

void KelBuilderFramework::galleryTypeChanged()
{
    fGalleryMapFile = KelString(static_cast<short>(fGalleryType) != 0 ? "JavaTemplate.map" : "MFCTemplate.map");
    fViewManager.removeClass(KelAtom(kelTemplateClassPictures), true);
    loadTemplatePictureFile();
}

// ==== the Load Extension DLL tool, which loads through the frame

KelDialog* KelLoadDLLTool::fLoadDLLDialog = nullptr;
KelLoadDLLTool::KelLoadDLLTool()
{
    fEnabled = true;
    connect(KelAtom("Internal"));
}

KelLoadDLLTool::KelLoadDLLTool(const KelLoadDLLTool& other)
    : KelTaskTool(other), fBinPath(other.fBinPath), fExtensionList(other.fExtensionList)
{
}

KelLoadDLLTool::~KelLoadDLLTool() = default;

KelLoadDLLTool& KelLoadDLLTool::operator=(const KelLoadDLLTool& other)
{
    KelTaskTool::operator=(other);
    fBinPath = other.fBinPath;
    fExtensionList = other.fExtensionList;
    return *this;
}

bool KelLoadDLLTool::found(CArray<KelBuilderDLL, KelBuilderDLL&>& list, const KelFilePath& path)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (std::string(static_cast<const char*>(list.ElementAt(i).path().getWholePath()))
            == static_cast<const char*>(path.getWholePath()))
            return true;
    return false;
}

void KelLoadDLLTool::activateAction()
{
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    if (!frame)
        return;
    fBinPath = KelString(kelDiskName(KelFilePath(KEL::getLaunchPath().getDrivePath())).c_str());
    fExtensionList.removeAll();
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path directory(kelDiskName(KelFilePath(fBinPath)));
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".so")
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const KelFilePath path = launchFile(name.c_str());
        if (found(frame->fLoadedDLLs, path) || GetModuleHandle(kelDiskName(path).c_str())
            || GetModuleHandle(name.c_str()))
            continue;
        fExtensionList.add(KelString(name.c_str()));
    }
    if (fExtensionList.length() == 0) {
        MessageBeep(0xFFFFFFFF);
        KelString text;
        text.formatKpjMessage(10040, static_cast<const char*>(fBinPath));
        KelMessage box;
        box.display(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, text, messageText(10039), 0);
        return;
    }
    fLoadedWhenOpened = frame->fLoadedDLLs.GetSize();
    KelDialogArg dialog(KelAtom("Load DLL"));
    dialog.fUseDefaultModality = false;
    dialog.fModality = kelModelessModality;
    dialog.fCallback = &KelLoadDLLTool::closeLoadDLL;
    dialog.fUserData = this;
    fLoadDLLDialog = createDialog(dialog);
}

void KelLoadDLLTool::loadDLL()
{
    const long selected = fExtensionList.fSelectedAt.getValue(nullptr);
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    if (selected < 0 || selected >= fExtensionList.length() || !frame)
        return;
    const KelString name = *static_cast<KelString*>(fExtensionList.getElementPtr(selected));
    frame->loadDLL(launchFile(static_cast<const char*>(name)));
    fExtensionList.removeAt(selected);
    if (fExtensionList.length() == 0 && fLoadDLLDialog)
        fLoadDLLDialog->close(kelCloseAsShell);
}

void KelLoadDLLTool::closeLoadDLL(void* userData, KelObject*, KelDialogReason)
{
    fLoadDLLDialog = nullptr;
    auto* tool = static_cast<KelLoadDLLTool*>(userData);
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    // New libraries bring their classes, database types among them.
    if (tool && frame && frame->fLoadedDLLs.GetSize() > tool->fLoadedWhenOpened) {
        frame->fTypeManager.initExtensionList();
        frame->fTypeManager.gatherCandidates();
        KelProjectData::enableDatabase(true);
    }
}

// ==== connection templates

KelTable* KelBuilderFramework::getTemplateTable()
{
    if (fTemplateTable)
        return fTemplateTable;
    fTemplateTable = new KelTable;
    const KelFilePath path = launchFile("conntemp.tbl");
    if (path.fileExists()) {
        // A file that does not read is shown with the reader's text; the
        // builder goes on with no templates.
        try {
            fTemplateTable->read(path);
        } catch (KelTableException* exception) {
            delete fTemplateTable;
            fTemplateTable = new KelTable;
            MessageBox(nullptr, static_cast<const char*>(exception->message()), nullptr, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    return fTemplateTable;
}

void KelBuilderFramework::saveTemplateTable()
{
    if (fTemplatesChanged && fTemplateTable) {
        const KelFilePath path = launchFile("conntemp.tbl");
        for (;;) {
            KelString failure;
            if (kelWriteTableAtomically(*fTemplateTable, path, failure))
                break;
            std::string text = "Could not access " + kelDiskName(path)
                + ",\nto save connection template changes, retry?";
            if (MessageBox(nullptr, text.c_str(), "File Write Error", MB_ICONEXCLAMATION | MB_YESNO | MB_APPLMODAL)
                != IDYES)
                break;
        }
    }
    delete fTemplateTable;
    fTemplateTable = nullptr;
    fTemplatesChanged = false;
}

KEL_FNOFT_H(KelLoadDLLTool)
KEL_FNOFT_V(KelLoadDLLTool, void, (), 0)
KEL_FNOFT_T(KelLoadDLLTool)
KEL_FNOFT_E(KelLoadDLLTool, loadDLL, kelAdapter)
KEL_FNOFT_ET(KelLoadDLLTool)
KEL_FNOPT_H(KelLoadDLLTool, KelTaskTool, 1)
KEL_FNOPT_E(KelLoadDLLTool, 0)
KEL_FNOPT_T(KelLoadDLLTool)
KEL_FIOFT_H(KelLoadDLLTool)
KEL_FIOFT_V(KelLoadDLLTool, KelString, 0)
KEL_FIOFT_V(KelLoadDLLTool, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_T(KelLoadDLLTool)
KEL_FIOFT_E(KelLoadDLLTool, fBinPath)
KEL_FIOFT_E(KelLoadDLLTool, fExtensionList)
KEL_FIOFT_ET(KelLoadDLLTool)
KEL_FIOPT_H(KelLoadDLLTool, KelTaskTool, 2)
KEL_FIOPT_E(KelLoadDLLTool, 0, 0)
KEL_FIOPT_E(KelLoadDLLTool, 1, 0)
KEL_FIOPT_T(KelLoadDLLTool)
KEL_CTC(KelLoadDLLTool, 0, KEL_BUILDER)
KEL_CREATE(KelLoadDLLTool)
KEL_GET_MO(KelLoadDLLTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelLoadDLLTool)
