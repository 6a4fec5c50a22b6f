// Thread and process identity.
#include <platform/kernel.hpp>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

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

} // namespace

DWORD GetCurrentThreadId()
{
    if (tThreadId == 0) {
        static pthread_once_t once = PTHREAD_ONCE_INIT;
        pthread_once(&once, watchForks);
        tThreadId = static_cast<DWORD>(syscall(SYS_gettid));
    }
    return tThreadId;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}
