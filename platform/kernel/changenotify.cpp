// Directory change notifications on inotify. A notification is a waitable
// handle that becomes signalled when something its filter names changes in
// the directory (and, asked for, in the directories below it, as they are
// when it is opened) and stays signalled until FindNextChangeNotification
// asks for the next change. A reader thread of its own waits on the inotify
// descriptor and on a wake pipe, so that closing never waits for a change.
#include "handle.hpp"
#include "pathname.hpp"

#include <platform/kernel.hpp>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tw::kernel {
namespace {

// What each filter bit watches. A save that writes a new file and renames
// it over the old one shows as a file moved in, so the content bits watch
// moves and creations too.
struct FilterEvents {
    DWORD filter;
    uint32_t events;
};
constexpr FilterEvents kFilterEvents[] = {
    { FILE_NOTIFY_CHANGE_FILE_NAME, IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO },
    { FILE_NOTIFY_CHANGE_DIR_NAME, IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO },
    { FILE_NOTIFY_CHANGE_ATTRIBUTES, IN_ATTRIB | IN_MOVED_TO | IN_CREATE },
    { FILE_NOTIFY_CHANGE_SIZE, IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE },
    { FILE_NOTIFY_CHANGE_LAST_WRITE, IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_CREATE },
};

uint32_t eventsOf(DWORD filter)
{
    uint32_t events = 0;
    for (const FilterEvents& entry : kFilterEvents) {
        if (filter & entry.filter)
            events |= entry.events;
    }
    return events;
}

class ChangeNotification final : public KernelObject {
public:
    ChangeNotification(int inotify, int wakeRead, int wakeWrite)
        : fInotify(inotify), fWakeRead(wakeRead), fWakeWrite(wakeWrite)
    {
    }
    ~ChangeNotification() override
    {
        if (fReader.joinable()) {
            const char stop = 0;
            static_cast<void>(write(fWakeWrite, &stop, 1));
            fReader.join();
        }
        close(fInotify);
        close(fWakeRead);
        close(fWakeWrite);
    }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD) const override { return fSignalled; }
    bool isClosedByCloseHandle() const override { return false; }

    // Adds the directory, and below it its subdirectories when asked.
    bool watch(const std::string& directory, uint32_t events, bool subtree)
    {
        if (inotify_add_watch(fInotify, directory.c_str(), events | IN_ONLYDIR) < 0)
            return false;
        if (!subtree)
            return true;
        DirHandle listing = openDirectory(directory);
        if (!listing)
            return true;
        while (dirent* entry = readdir(listing.get())) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string below = directory + "/" + name;
            struct stat info;
            if (lstat(below.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                watch(below, events, true);
        }
        return true;
    }

    void startReading()
    {
        fReader = std::thread([this] { read(); });
    }

    // With the kernel lock held.
    void rearm() { fSignalled = false; }

private:
    void read()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            pollfd fds[2] = { { fInotify, POLLIN, 0 }, { fWakeRead, POLLIN, 0 } };
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            const ssize_t n = ::read(fInotify, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            KernelLock lock;
            fSignalled = true;
            wakeWaiters();
        }
    }

    int fInotify;
    int fWakeRead;
    int fWakeWrite;
    bool fSignalled { false };
    std::thread fReader;
};

bool isChangeNotification(const KernelObject& object)
{
    return dynamic_cast<const ChangeNotification*>(&object) != nullptr;
}

} // namespace
} // namespace tw::kernel

using namespace tw::kernel;

HANDLE FindFirstChangeNotification(LPCSTR directory, BOOL watchSubtree, DWORD filter)
{
    const uint32_t events = eventsOf(filter);
    if (!directory || !*directory || events == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::optional<std::string> resolved = diskPath(directory);
    struct stat info;
    if (!resolved || stat(resolved->c_str(), &info) != 0) {
        SetLastError(resolved ? errorForPath(errno, *resolved) : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return INVALID_HANDLE_VALUE;
    }
    const int inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify < 0) {
        SetLastError(twErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) {
        SetLastError(twErrorFromErrno(errno));
        close(inotify);
        return INVALID_HANDLE_VALUE;
    }
    auto* notification = new ChangeNotification(inotify, wake[0], wake[1]);
    std::string path = *resolved;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!notification->watch(path, events, watchSubtree != FALSE)) {
        SetLastError(twErrorFromErrno(errno));
        notification->release();
        return INVALID_HANDLE_VALUE;
    }
    notification->startReading();
    HANDLE handle = insertObject(notification);
    return handle ? handle : INVALID_HANDLE_VALUE;
}

BOOL FindNextChangeNotification(HANDLE handle)
{
    KernelLock lock;
    auto* notification = findLocked<ChangeNotification>(handle);
    if (!notification)
        return FALSE;
    notification->rearm();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE handle)
{
    return closeObject(handle, &isChangeNotification);
}
