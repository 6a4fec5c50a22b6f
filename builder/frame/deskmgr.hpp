// The project-directory watcher. While a project is open the builder
// watches its directory, and every directory an info adapter asks for, so
// that it notices files other programs change: a change of the project
// file's contents asks whether to reload the project, a change of its
// read-only state updates the project's, and changes in an adapter's
// directory go to that adapter. KelDirectoryWatcher watches one directory
// with a worker thread of its own, which only waits and posts; scanning and
// reporting run on the main thread. KelDirectoryWatchListener, the listener
// every project makes, stops the watchers around each save and generation
// and at close, and starts them again afterwards. KelDesktopMgr is
// registered here and holds nothing.
#pragma once

#include "project/project.hpp"

#include <filepath.hpp>
#include <signal.hpp>

#include <platform/kernel.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class KelDesktopMgr : public KelObject {
public:
    KelDesktopMgr() = default;
    KelDesktopMgr(const KelDesktopMgr& other) : KelObject(other) { }
    ~KelDesktopMgr() override;
    KelDesktopMgr& operator=(const KelDesktopMgr& other);

    KEL_GET_SDO(KelDesktopMgr)
    KEL_SET_EQUALTO(KelDesktopMgr)
};

// One file of a watched directory as the last scan saw it.
struct KelWatchedFile {
    KelFilePath fDirectory;
    WIN32_FIND_DATA fFindData;

    KelFilePath fullPath() const;
};

// The change kinds the callbacks hear.
enum : unsigned long {
    kelWatchNewFile = 0,
    kelWatchReadOnlyChanged = FILE_NOTIFY_CHANGE_ATTRIBUTES,
    kelWatchSizeChanged = FILE_NOTIFY_CHANGE_SIZE,
    kelWatchLastWriteChanged = FILE_NOTIFY_CHANGE_LAST_WRITE,
};
// Attributes, size and last write.
inline constexpr unsigned long kelDefaultWatchFilter = 28;

// Set while the main thread stops the watchers, which ends every worker.
HANDLE kelDirectoryWatchStopEvent();

class KelDirectoryWatcher : public KelProbeObject {
public:
    using Callback = std::function<void(const KelFilePath& file, unsigned long kind)>;

    // The worker is made suspended; start lets it run.
    KelDirectoryWatcher(KelProbeObject* owner, Callback callback);
    // Ends the worker first, whether it was started or not.
    ~KelDirectoryWatcher() override;
    KelDirectoryWatcher(const KelDirectoryWatcher&) = delete;
    KelDirectoryWatcher& operator=(const KelDirectoryWatcher&) = delete;

    // Scans the directory and watches it (a trailing separator is dropped
    // for the watch, kept for the scans).
    void start(KelFilePath directory, unsigned long filter, bool subtree);
    void closeNotification(bool stopping);
    HANDLE thread() const { return fThread; }
    bool isRunning() const { return fRunning.load(); }
    const std::vector<KelWatchedFile>& files() const { return fFiles; }

private:
    using Visitor = void (KelDirectoryWatcher::*)(const KelWatchedFile& record);
    void scanDirectory(const KelFilePath& directory, Visitor visitor);
    void initialScan();
    void rescan(KelProbeObject* signal);
    void addFile(const KelWatchedFile& record);
    void compareFile(const KelWatchedFile& record);
    void report(const KelWatchedFile& record, unsigned long kind);
    DWORD watchThread();
    static DWORD threadEntry(LPVOID watcher);

    [[maybe_unused]] KelProbeObject* fOwner;
    Callback fCallback;
    KelFilePath fDirectory;
    unsigned long fNotifyFilter { kelDefaultWatchFilter };
    bool fWatchSubtree { false };
    std::vector<KelWatchedFile> fFiles;
    // The worker takes and closes the handle when it stops; start closes
    // one left from an earlier start before it resumes the worker.
    std::atomic<HANDLE> fChangeHandle { nullptr };
    HANDLE fThread { nullptr };
    // Ends this watcher's worker alone, for a watcher deleted unstopped.
    HANDLE fEndEvent { nullptr };
    bool fResumed { false };
    std::atomic<bool> fRunning { true };
    KelSignal fChangeSignal;
};

class KelDirectoryWatchListener : public KelProjectListener {
public:
    KelDirectoryWatchListener();
    ~KelDirectoryWatchListener() override;

    void openProjectBegin(KelTable& projectTable) override;
    // Starts watching.
    void openProjectEnd() override;
    void saveProjectBegin() override;
    void saveProjectEnd() override;
    // Stops watching: every worker ends before this answers.
    void closeProjectBegin() override;
    void closeProjectEnd() override;
    void generateProjectBegin() override;
    void generateProjectEnd() override;

    // The project file's changes; other files are ignored.
    virtual void changeNotification(const KelFilePath& file, unsigned long kind);

    const std::vector<std::unique_ptr<KelDirectoryWatcher>>& watchers() const { return fWatchers; }

private:
    void reloadProject(KelProbeObject* signal);
    void updateReadOnly(KelProbeObject* signal);

    std::vector<std::unique_ptr<KelDirectoryWatcher>> fWatchers;
    KelSignal fReloadSignal;
    KelSignal fReadOnlySignal;
    std::mutex fLock;
    bool fReadOnly { false };
    KelFilePath fReloadPath;
};

// The listener every project attaches.
KelProjectListener* kelCreateDirectoryWatchListener();
