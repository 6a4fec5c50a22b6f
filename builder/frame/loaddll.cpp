/*
 * Collects the .so files beside the program that are not loaded yet, shows them in a modeless
 * dialog and has the frame load the one picked. activateAction fills the list before it opens the
 * dialog, and loadDLL later works on the selection in that same list. The open dialog is kept in a
 * static pointer shared by all instances, which closeLoadDLL resets. A count taken at opening
 * tells closeLoadDLL whether anything was loaded meanwhile.
 */
#include "frame/loaddll.hpp"

#include "frame/bldframe.hpp"
#include "frame/fileutil.hpp"
#include "project/projdata.hpp"

#include <dialog.hpp>
#include <kelapp.hpp>
#include <message.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

KelDialog* KelLoadDLLTool::fLoadDLLDialog = nullptr;

namespace {

KelFilePath launchFile(const KelString& name)
{
    KelFilePath path(KEL::getLaunchPath().getDrivePath());
    path.setName(name);
    return path;
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

KelLoadDLLTool::KelLoadDLLTool()
{
    fEnabled = true;
    connect(KelAtom("Internal"));
}

// The count of loaded libraries is not copied; activateAction sets it anew before each dialog.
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

// Compares the whole path as text, so letter case counts and two spellings of one file, such as
// "a/x.so" and "a/./x.so", are different.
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
    // The error_code forms keep the walk from throwing. A directory that cannot be read yields no
    // names and ends in the message below, and an error midway keeps the names found so far. Only
    // the last extension counts: "x.so" is taken, "x.so.1" is not.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".so")
            names.push_back(it->path().filename().string());
    // The directory walk gives its entries in no particular order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const KelFilePath path = launchFile(KelString(name.c_str()));
        // The frame's list knows only what the frame loaded itself. Asking for the module by full
        // path and by bare name also leaves out libraries that came into the process another way.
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
    // Taken before anything can be loaded from the dialog: with 4 now and 5 at closing, the
    // database is enabled.
    fLoadedWhenOpened = frame->fLoadedDLLs.GetSize();
    KelDialogArg dialog(KelAtom("Load DLL"));
    dialog.fUseDefaultModality = false;
    // Being modeless, the dialog outlasts this call. The tool is handed over as user data and must
    // therefore live until closeLoadDLL has run.
    dialog.fModality = kelModelessModality;
    dialog.fCallback = &KelLoadDLLTool::closeLoadDLL;
    dialog.fUserData = this;
    fLoadDLLDialog = createDialog(dialog);
}

void KelLoadDLLTool::loadDLL()
{
    const long selected = fExtensionList.fSelectedAt.getValue(nullptr);
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    // A negative index means that no entry is selected.
    if (selected < 0 || selected >= fExtensionList.length() || !frame)
        return;
    const KelString name = *static_cast<KelString*>(fExtensionList.getElementPtr(selected));
    frame->loadDLL(launchFile(name));
    fExtensionList.removeAt(selected);
    if (fExtensionList.length() == 0 && fLoadDLLDialog)
        fLoadDLLDialog->close(kelCloseAsShell);
}

void KelLoadDLLTool::closeLoadDLL(void* userData, KelObject*, KelDialogReason)
{
    fLoadDLLDialog = nullptr;
    auto* tool = static_cast<KelLoadDLLTool*>(userData);
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    // New libraries may bring database types with them.
    if (tool && frame && frame->fLoadedDLLs.GetSize() > tool->fLoadedWhenOpened)
        KelProjectData::enableDatabase(true);
}
