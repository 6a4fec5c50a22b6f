// Thread and process identity, and threads made with CreateThread: a thread
// object signalled when the thread ends, which keeps its exit code.
#include "handle.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Zero means not asked for yet. constinit rules out a dynamic initialiser, so the id can be had at
// any stage of start-up.
constinit thread_local DWORD tThreadId = 0;

// The thread that forks is a new thread in the child: it forgets its id there.
void forgetThreadId()
{
    tThreadId = 0;
}

void watchForks()
{
    pthread_atfork(nullptr, nullptr, forgetThreadId);
}

using namespace tw::kernel;

// Once the thread has ended the object stays signalled, for every later wait and any number of
// waiters.
class ThreadObject final : public KernelObject {
public:
    explicit ThreadObject(DWORD suspendCount) : fSuspendCount(suspendCount) { }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD) const override { return fEnded; }

    // All with the kernel lock held.
    DWORD fSuspendCount;
    // Zero until the new thread has stored its id; CreateThread sleeps on this.
    DWORD fThreadId { 0 };
    bool fEnded { false };
    DWORD fExitCode { STILL_ACTIVE };
};

// Belongs to CreateThread until pthread_create succeeds and to the new thread from then on. Its
// reference keeps the thread object alive even when the caller closes the handle early.
struct Start {
    ObjectRef<ThreadObject> object;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* runThread(void* argument)
{
    Start* start = static_cast<Start*>(argument);
    ThreadObject* object = start->object.get();
    {
        KernelLock lock;
        object->fThreadId = GetCurrentThreadId();
        // Wakes CreateThread, which waits for the id. This comes before the suspension loop, so
        // creating a suspended thread returns too.
        wakeWaiters();
        // A wake does not say what changed, so the count is tested again after each one.
        while (object->fSuspendCount > 0)
            sleepUntilWoken(nullptr);
    }
    // Runs without the kernel lock, so the routine can itself wait, set events or create threads.
    DWORD code = start->routine(start->parameter);
    {
        KernelLock lock;
        // Code and end are set under one lock, so whoever sees the thread ended also finds its
        // code.
        object->fExitCode = code;
        object->fEnded = true;
        wakeWaiters();
    }
    delete start;
    return nullptr;
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Three references are in play: the handle's, the record's and the one in keep, which lets
    // this call read the object after the new thread has dropped its own.
    auto* object = new ThreadObject((flags & CREATE_SUSPENDED) ? 1 : 0);
    object->addRef();  // the thread's own
    object->addRef();  // this call's, for the wait for the id below
    ObjectRef<ThreadObject> keep(object);
    auto* record = new Start { ObjectRef<ThreadObject>(object), start, parameter };
    HANDLE handle = insertObject(object);
    if (!handle) {
        delete record;
        return nullptr;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nobody joins the thread; its end is told through the object, and a detached thread frees its
    // resources itself.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A size of 0 keeps the default. Requests below PTHREAD_STACK_MIN are raised to it, as pthread
    // would reject them.
    if (stackSize)
        pthread_attr_setstacksize(&attributes, std::max<std::size_t>(stackSize, PTHREAD_STACK_MIN));
    pthread_t thread;
    int failed = pthread_create(&thread, &attributes, runThread, record);
    pthread_attr_destroy(&attributes);
    if (failed) {
        // runThread never started, so the record is still owned here.
        delete record;
        CloseHandle(handle);
        // The error is set last, so closing the handle cannot overwrite it. pthread_create returns
        // its error number and does not use errno.
        SetLastError(twErrorFromErrno(failed));
        return nullptr;
    }
    DWORD id = 0;
    {
        KernelLock lock;
        while (!object->fThreadId)
            sleepUntilWoken(nullptr);
        id = object->fThreadId;
    }
    if (threadId)
        *threadId = id;
    return handle;
}

DWORD ResumeThread(HANDLE thread)
{
    KernelLock lock;
    ThreadObject* object = findLocked<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    DWORD previous = object->fSuspendCount;
    // Only the step from 1 to 0 wakes the thread; a count of 0 stays there and does not wrap.
    if (previous > 0 && --object->fSuspendCount == 0)
        wakeWaiters();
    return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    KernelLock lock;
    ThreadObject* object = findLocked<ThreadObject>(thread);
    if (!object)
        return FALSE;
    *exitCode = object->fEnded ? object->fExitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    if (tThreadId == 0) {
        static pthread_once_t once = PTHREAD_ONCE_INIT;
        // The fork handler is registered before the first id is remembered. Otherwise a child
        // forked in between would go on answering with its parent's id.
        pthread_once(&once, watchForks);
        tThreadId = static_cast<DWORD>(syscall(SYS_gettid));
    }
    return tThreadId;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

// A process that has ended but was not yet collected by its parent still has its entry under
// /proc, so the entry alone proves nothing and the state letter decides.
BOOL twProcessIsLive(DWORD processId)
{
    if (processId == 0)
        return FALSE;
    // Read with plain calls: a process that ends meanwhile fails the read
    // (ESRCH), which a standard stream's buffer answers by throwing.
    const std::string path = "/proc/" + std::to_string(processId) + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    // The state stands near the start of the line, so it does no harm if the rest is cut off.
    char buffer[512];
    const ssize_t got = pread(fd, buffer, sizeof buffer, 0);
    close(fd);
    if (got <= 0)
        return FALSE;
    // The state follows the command name's closing parenthesis.
    const std::string_view text(buffer, static_cast<std::size_t>(got));
    // Searched from the end, because a command name may contain parentheses: in "7 (a) b) S 1" the
    // last one is at 7 and the state S at 9.
    const std::size_t close = text.rfind(')');
    // Z is a zombie and X a dead process. The size test keeps the index inside what was read.
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}
