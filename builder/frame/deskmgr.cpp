// The project-directory watcher: its workers, its scans and what the
// listener does with a change of the project file.
#include "frame/deskmgr.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <framewk.hpp>
#include <message.hpp>

#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr unsigned short kInternalProbe = 1024;

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The same file whichever separators a path was put together with.
std::string samePathForm(const KelString& path)
{
    std::string form;
    for (char c : text(path)) {
        const char separator = c == '\\' ? '/' : c;
        if (separator == '/' && !form.empty() && form.back() == '/')
            continue;
        form += separator;
    }
    return form;
}

std::string systemText(DWORD error)
{
    char buffer[512] = {};
    const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  buffer, sizeof buffer, nullptr);
    std::string message(buffer, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

unsigned long long lastWrite(const WIN32_FIND_DATA& data)
{
    return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32)
           | data.ftLastWriteTime.dwLowDateTime;
}

constexpr const char* kChangedText =
    "The project file \"%s\" has been changed outside of %s.  You will need to reload this project in order to "
    "incorporate any changes.\n\nDo you want to reload the project now?";
constexpr const char* kChangedWithEditsText =
    "The project file \"%s\" has been changed outside of %s.  However, you also have made changes to this project "
    "which have not been saved.\n\nIf you reload the project you will loose your current changes, but if you don't "
    "you risk overwriting the new changes on disk, which may be much worse.\n\nDo you want to reload the project "
    "now?";

std::string formatted(const char* format, const std::string& first, const std::string& second)
{
    std::string out;
    const char* values[] = { first.c_str(), second.c_str() };
    int next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && next < 2) {
            out += values[next++];
            ++p;
            continue;
        }
        out += *p;
    }
    return out;
}

} // namespace

HANDLE kelDirectoryWatchStopEvent()
{
    static const HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    return event;
}

namespace {

// Made as the library loads, as every watcher shares it.
[[maybe_unused]] const HANDLE gStopEvent = kelDirectoryWatchStopEvent();

} // namespace

// ==== the desktop manager

KelDesktopMgr::~KelDesktopMgr() = default;

KelDesktopMgr& KelDesktopMgr::operator=(const KelDesktopMgr& other)
{
    KelObject::operator=(other);
    return *this;
}

// ==== one watched directory

KelFilePath KelWatchedFile::fullPath() const
{
    KelFilePath path(fDirectory);
    path.setName(fFindData.cFileName);
    return path;
}

KelDirectoryWatcher::KelDirectoryWatcher(KelProbeObject* owner, Callback callback)
    : fOwner(owner), fCallback(std::move(callback))
{
    fChangeSignal.addProbe(static_cast<KelProbeCallback>(&KelDirectoryWatcher::rescan), this, kInternalProbe);
    fEndEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    fThread = CreateThread(nullptr, 0, &KelDirectoryWatcher::threadEntry, this, CREATE_SUSPENDED, &id);
}

KelDirectoryWatcher::~KelDirectoryWatcher()
{
    fRunning = false;
    if (fThread) {
        SetEvent(fEndEvent);
        if (!fResumed)
            ResumeThread(fThread);
        WaitForSingleObject(fThread, INFINITE);
        CloseHandle(fThread);
    }
    closeNotification(true);
    CloseHandle(fEndEvent);
}

DWORD KelDirectoryWatcher::threadEntry(LPVOID watcher)
{
    return static_cast<KelDirectoryWatcher*>(watcher)->watchThread();
}

void KelDirectoryWatcher::start(KelFilePath directory, unsigned long filter, bool subtree)
{
    closeNotification(false);
    fDirectory = directory;
    fNotifyFilter = filter;
    fWatchSubtree = subtree;
    initialScan();
    std::string watched = text(fDirectory);
    if (!watched.empty() && (watched.back() == '\\' || watched.back() == '/'))
        watched.pop_back();
    const HANDLE change = FindFirstChangeNotification(watched.c_str(), subtree ? TRUE : FALSE, filter);
    if (change == INVALID_HANDLE_VALUE) {
        const std::string message = systemText(GetLastError()) + " in KelDirectoryWatcher::start(" + watched + ")";
        KelMessage box;
        box.display(KelString(message.c_str()), KelString(""), kelOkButtons, 0);
    } else {
        fChangeHandle = change;
    }
    if (fThread && !fResumed) {
        fResumed = true;
        ResumeThread(fThread);
    }
}

void KelDirectoryWatcher::closeNotification(bool stopping)
{
    const HANDLE taken = fChangeHandle.exchange(nullptr);
    fRunning = !stopping;
    if (taken)
        FindCloseChangeNotification(taken);
    Sleep(0);
}

DWORD KelDirectoryWatcher::watchThread()
{
    while (fRunning) {
        const HANDLE change = fChangeHandle.load();
        const HANDLE handles[3] = { kelDirectoryWatchStopEvent(), fEndEvent, change };
        const DWORD woken = WaitForMultipleObjects(change ? 3 : 2, handles, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1) {
            closeNotification(true);
            return 0;
        }
        if (!fRunning)
            break;
        if (woken == WAIT_OBJECT_0 + 2) {
            fChangeSignal.syncData();
            FindNextChangeNotification(change);
        }
    }
    return 0;
}

void KelDirectoryWatcher::scanDirectory(const KelFilePath& directory, Visitor visitor)
{
    if (!fRunning)
        return;
    KelWatchedFile record { directory, {} };
    KelFilePath pattern(directory);
    pattern.setName("*.*");
    const HANDLE search = FindFirstFile(static_cast<const char*>(pattern), &record.fFindData);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = record.fFindData.cFileName;
        if (!(record.fFindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            (this->*visitor)(record);
        } else if (fWatchSubtree && name != "." && name != "..") {
            KelFilePath below(directory);
            below.appendSubDir(name.c_str());
            scanDirectory(below, visitor);
        }
    } while (fRunning && FindNextFile(search, &record.fFindData));
    FindClose(search);
}

void KelDirectoryWatcher::initialScan()
{
    fFiles.clear();
    scanDirectory(fDirectory, &KelDirectoryWatcher::addFile);
}

void KelDirectoryWatcher::rescan(KelProbeObject*)
{
    scanDirectory(fDirectory, &KelDirectoryWatcher::compareFile);
}

void KelDirectoryWatcher::addFile(const KelWatchedFile& record)
{
    fFiles.push_back(record);
}

void KelDirectoryWatcher::report(const KelWatchedFile& record, unsigned long kind)
{
    if (fRunning && fCallback)
        fCallback(record.fullPath(), kind);
}

void KelDirectoryWatcher::compareFile(const KelWatchedFile& record)
{
    const std::string directory = text(record.fDirectory);
    for (KelWatchedFile& known : fFiles) {
        if (text(known.fDirectory) != directory
            || strcasecmp(known.fFindData.cFileName, record.fFindData.cFileName) != 0)
            continue;
        const bool readOnly = ((known.fFindData.dwFileAttributes ^ record.fFindData.dwFileAttributes)
                               & FILE_ATTRIBUTE_READONLY)
                              != 0;
        unsigned long content = 0;
        if (lastWrite(known.fFindData) != lastWrite(record.fFindData))
            content = kelWatchLastWriteChanged;
        else if (known.fFindData.nFileSizeHigh != record.fFindData.nFileSizeHigh
                 || known.fFindData.nFileSizeLow != record.fFindData.nFileSizeLow)
            content = kelWatchSizeChanged;
        if (!readOnly && !content)
            return;
        known = record;
        // A content change that comes with a change of the read-only state
        // is a change of its own, not absorbed by it. It is reported first:
        // its question is a modal box, and the read-only update is posted
        // once the box has gone.
        if (content)
            report(record, content);
        if (readOnly)
            report(record, kelWatchReadOnlyChanged);
        return;
    }
    fFiles.push_back(record);
    report(record, kelWatchNewFile);
}

// ==== the listener

KelDirectoryWatchListener::KelDirectoryWatchListener()
{
    fReloadSignal.addProbe(static_cast<KelProbeCallback>(&KelDirectoryWatchListener::reloadProject), this,
                           kInternalProbe);
    fReadOnlySignal.addProbe(static_cast<KelProbeCallback>(&KelDirectoryWatchListener::updateReadOnly), this,
                             kInternalProbe);
}

KelDirectoryWatchListener::~KelDirectoryWatchListener()
{
    closeProjectBegin();
}

void KelDirectoryWatchListener::openProjectBegin(KelTable&) { }

void KelDirectoryWatchListener::openProjectEnd()
{
    KelFilePath directory(KelProjectData::getProjectPath());
    if (text(directory).empty())
        return;
    auto watcher = std::make_unique<KelDirectoryWatcher>(
        this, [this](const KelFilePath& file, unsigned long kind) { changeNotification(file, kind); });
    watcher->start(directory, kelDefaultWatchFilter, false);
    fWatchers.push_back(std::move(watcher));
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    for (long i = 0; i < project->fProjInfoList.length(); ++i) {
        KelRef<KelProjectInfoAdp> adapter = project->fProjInfoList[i];
        if (!adapter || !adapter->monitorChanges())
            continue;
        KelProjectInfoAdp* owner = adapter;
        auto adapterWatcher = std::make_unique<KelDirectoryWatcher>(
            owner, [owner](const KelFilePath& file, unsigned long kind) { owner->changeNotification(file, kind); });
        unsigned long filter = kelDefaultWatchFilter;
        bool subtree = false;
        owner->getMonitoredDirectory(directory, filter, subtree);
        adapterWatcher->start(directory, filter, subtree);
        fWatchers.push_back(std::move(adapterWatcher));
    }
}

void KelDirectoryWatchListener::saveProjectBegin()
{
    closeProjectBegin();
}

void KelDirectoryWatchListener::saveProjectEnd()
{
    openProjectEnd();
}

void KelDirectoryWatchListener::closeProjectBegin()
{
    if (fWatchers.empty())
        return;
    std::vector<HANDLE> threads;
    for (const auto& watcher : fWatchers) {
        if (watcher->thread())
            threads.push_back(watcher->thread());
    }
    SetEvent(kelDirectoryWatchStopEvent());
    for (HANDLE thread : threads)
        WaitForSingleObject(thread, INFINITE);
    ResetEvent(kelDirectoryWatchStopEvent());
    fWatchers.clear();
}

void KelDirectoryWatchListener::closeProjectEnd() { }

void KelDirectoryWatchListener::generateProjectBegin()
{
    closeProjectBegin();
}

void KelDirectoryWatchListener::generateProjectEnd()
{
    openProjectEnd();
}

void KelDirectoryWatchListener::changeNotification(const KelFilePath& file, unsigned long kind)
{
    const KelFilePath project = KelProjectData::getProjectPathName();
    if (samePathForm(file) != samePathForm(project))
        return;
    if (kind == kelWatchReadOnlyChanged) {
        {
            std::lock_guard<std::mutex> guard(fLock);
            const DWORD attributes = GetFileAttributes(static_cast<const char*>(file));
            fReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        }
        fReadOnlySignal.syncData();
        return;
    }
    if (kind != kelWatchSizeChanged && kind != kelWatchLastWriteChanged)
        return;
    const std::string product = text(kelGetProductName());
    const std::string question =
        formatted(KelFramework::fFileNeedsSaving ? kChangedWithEditsText : kChangedText, text(project), product);
    KelMessage box;
    if (box.display(KelString(question.c_str()), KelString(product.c_str()), kelYesNoButtons, 0) != kelResponseYes)
        return;
    KelFramework::fFileNeedsSaving = false;
    // The open project's own file, whatever the history's first entry is.
    fReloadPath = project;
    fReloadSignal.syncData();
}

void KelDirectoryWatchListener::reloadProject(KelProbeObject*)
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework || text(fReloadPath).empty())
        return;
    KelString path = fReloadPath;
    framework->historyListSelected(path);
}

void KelDirectoryWatchListener::updateReadOnly(KelProbeObject*)
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    std::lock_guard<std::mutex> guard(fLock);
    project->isReadOnly(fReadOnly);
}

KelProjectListener* kelCreateDirectoryWatchListener()
{
    return new KelDirectoryWatchListener;
}

namespace {

// Every project attaches one from now on.
[[maybe_unused]] const bool gWatchesProjects = (KelProject::fCreateWatchListenerFunc = &kelCreateDirectoryWatchListener,
                                                true);

} // namespace

KEL_GLUE_WITHOUT_MEMBERS(KelDesktopMgr, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDesktopMgr)
