// The thread's last error, the error codes that stand for the C library's
// error numbers, and the system's texts for the codes the platform sets.
#include "error.hpp"

#include <cerrno>

namespace {

// Keeps one error code for each thread and translates through two constant tables: from errno to a
// code, and from a code to its text. Functions that fail store a code with SetLastError, often one
// obtained from twErrorFromErrno, and the caller fetches it on the same thread. The tables are
// searched from the top, so the first match counts. They are never written, so threads can read
// them without a lock.
constinit thread_local DWORD tLastError = ERROR_SUCCESS;

// Several error numbers share a code, so the way back from a code to errno is not unique: EACCES,
// EPERM, EROFS and EISDIR all become ERROR_ACCESS_DENIED.
struct ErrnoCode {
    int errnoValue;
    DWORD error;
};

// A missing file and a missing directory on the way are both ENOENT; the file
// functions tell them apart themselves.
constexpr ErrnoCode kErrnoCodes[] = {
    { ENOENT, ERROR_FILE_NOT_FOUND },
    { ENOTDIR, ERROR_PATH_NOT_FOUND },
    { ELOOP, ERROR_PATH_NOT_FOUND },
    { EMFILE, ERROR_TOO_MANY_OPEN_FILES },
    { ENFILE, ERROR_TOO_MANY_OPEN_FILES },
    { EACCES, ERROR_ACCESS_DENIED },
    { EPERM, ERROR_ACCESS_DENIED },
    { EROFS, ERROR_ACCESS_DENIED },
    { EISDIR, ERROR_ACCESS_DENIED },
    { EBADF, ERROR_INVALID_HANDLE },
    { ENOMEM, ERROR_NOT_ENOUGH_MEMORY },
    { ESPIPE, ERROR_SEEK },
    { EIO, ERROR_GEN_FAILURE },
    { ETXTBSY, ERROR_SHARING_VIOLATION },
    { ENOLCK, ERROR_LOCK_VIOLATION },
    { EDEADLK, ERROR_LOCK_VIOLATION },
    { ENOSYS, ERROR_NOT_SUPPORTED },
    { EOPNOTSUPP, ERROR_NOT_SUPPORTED },
    { EINVAL, ERROR_INVALID_PARAMETER },
    { EPIPE, ERROR_BROKEN_PIPE },
    { ENOSPC, ERROR_DISK_FULL },
    { EDQUOT, ERROR_DISK_FULL },
    { EFBIG, ERROR_DISK_FULL },
    { ENOTEMPTY, ERROR_DIR_NOT_EMPTY },
    { EBUSY, ERROR_BUSY },
    { EEXIST, ERROR_ALREADY_EXISTS },
    { ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE },
};

struct ErrorText {
    DWORD error;
    const char* text;
};

// A code added to kErrnoCodes needs a line here too, or errorText has nothing to return for it.
constexpr ErrorText kErrorTexts[] = {
    { ERROR_SUCCESS, "The operation completed successfully." },
    { ERROR_FILE_NOT_FOUND, "The file was not found." },
    { ERROR_PATH_NOT_FOUND, "The path was not found." },
    { ERROR_TOO_MANY_OPEN_FILES, "Too many files are open." },
    { ERROR_ACCESS_DENIED, "Access was denied." },
    { ERROR_INVALID_HANDLE, "The handle is not valid." },
    { ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for the operation." },
    { ERROR_NOT_SAME_DEVICE, "The file cannot be moved to another file system." },
    { ERROR_NO_MORE_FILES, "There are no more files." },
    { ERROR_SEEK, "The position in the file could not be reached." },
    { ERROR_GEN_FAILURE, "The device reported an input or output error." },
    { ERROR_SHARING_VIOLATION, "The file is in use by another program." },
    { ERROR_LOCK_VIOLATION, "A lock on the file is in the way." },
    { ERROR_NOT_SUPPORTED, "The operation is not supported." },
    { ERROR_INVALID_PARAMETER, "A parameter is not valid." },
    { ERROR_BROKEN_PIPE, "The other end of the pipe has been closed." },
    { ERROR_DISK_FULL, "The disk is full." },
    { ERROR_INSUFFICIENT_BUFFER, "The buffer is too small for the data." },
    { ERROR_MOD_NOT_FOUND, "The module was not found." },
    { ERROR_PROC_NOT_FOUND, "The procedure was not found in the module." },
    { ERROR_DIR_NOT_EMPTY, "The directory is not empty." },
    { ERROR_BUSY, "The resource is busy." },
    { ERROR_ALREADY_EXISTS, "Something of that name already exists." },
    { ERROR_FILENAME_EXCED_RANGE, "The file name is too long." },
    { ERROR_DIRECTORY, "The name is not the name of a directory." },
    { ERROR_NOT_OWNER, "The calling thread does not hold the mutex." },
    { ERROR_TOO_MANY_POSTS, "The semaphore cannot be released past its maximum count." },
    { ERROR_MR_MID_NOT_FOUND, "The system has no text for this message number." },
    { ERROR_INVALID_ADDRESS, "The address is not that of a mapped view." },
};

} // namespace

// Reading does not reset the value, and neither does a later success unless a function stores one.
// The code therefore means something only right after a call that reported failure.
DWORD GetLastError()
{
    return tLastError;
}

void SetLastError(DWORD error)
{
    tLastError = error;
}

// Takes the number as an argument, so the caller must pass errno before another call changes it.
DWORD twErrorFromErrno(int errnoValue)
{
    if (errnoValue == 0)
        return ERROR_SUCCESS;
    for (const ErrnoCode& entry : kErrnoCodes) {
        if (entry.errnoValue == errnoValue)
            return entry.error;
    }
    // A number without an entry still gives an error, never ERROR_SUCCESS, so a failure cannot
    // pass for a success.
    return ERROR_GEN_FAILURE;
}

// The text is a constant string that the caller must not free.
const char* tw::kernel::errorText(DWORD error)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.error == error)
            return entry.text;
    }
    // Null tells the caller that the code has no text, so the result has to be tested before use.
    return nullptr;
}
