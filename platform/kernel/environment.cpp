// The process's environment variables, under one lock, since the C library's
// environment is not safe to change while another thread reads it.
#include <platform/kernel.hpp>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Lets one thread at a time read or change the environment, and copies a value out before the lock
// is released, since a later change may free the text getenv points to. The mutex is never
// destroyed, so threads still running at exit can use it.
std::mutex& environmentLock()
{
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

bool validName(LPCSTR name)
{
    return name && *name && !std::strchr(name, '=');
}

} // namespace

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size)
{
    if (!validName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard guard(environmentLock());
    const char* value = std::getenv(name);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const DWORD length = static_cast<DWORD>(std::strlen(value));
    // For "abc" a size of 4 is enough and 3 is returned; a smaller or null buffer gets 4, the size
    // to provide.
    if (!buffer || size < length + 1)
        return length + 1;
    std::memcpy(buffer, value, length + 1);
    return length;
}

BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value)
{
    if (!validName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(environmentLock());
    // A null value removes the variable, and removing one that does not exist succeeds.
    const int result = value ? setenv(name, value, 1) : unsetenv(name);
    if (result != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}
