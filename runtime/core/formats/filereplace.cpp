// The temporary-file-and-rename replacement of files, through the platform's
// file calls: a temporary name that no other writer takes (created
// exclusively), the flush to disk, and the replacement of the target, which
// gives the new file the old one's identity, or the rename of a new one.
#include "filereplace.hpp"

#include <platform/afx_except.hpp>
#include <platform/crt.hpp>
#include <platform/kernel.hpp>

#include <atomic>
#include <cerrno>
#include <cstdio>

KelFileReplacement::~KelFileReplacement()
{
    abandon();
}

void KelFileReplacement::failWithErrno()
{
    fError = static_cast<LONG>(twErrorFromErrno(errno));
}

bool KelFileReplacement::create(const char* target)
{
    static std::atomic<unsigned> counter { 0 };
    abandon();
    fTarget = target ? target : "";
    fError = 0;
    // Refused before anything is written, as writing the file in place would
    // be; a missing target is made.
    const DWORD attributes = GetFileAttributes(fTarget.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        fError = ERROR_ACCESS_DENIED;
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".tw%lu-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                      counter++);
        std::string temp = fTarget + suffix;
        int fd = _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            fTemp = temp;
            fHandle = fd;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    failWithErrno();
    return false;
}

bool KelFileReplacement::commit()
{
    if (fHandle < 0) {
        fError = ERROR_INVALID_HANDLE;
        return false;
    }
    bool ok = _commit(fHandle) == 0;
    if (!ok)
        failWithErrno();
    if (_close(fHandle) != 0 && ok) {
        ok = false;
        failWithErrno();
    }
    fHandle = -1;
    if (ok && !ReplaceFile(fTarget.c_str(), fTemp.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)) {
        // Nothing to replace: the file is new (or the name a link that leads
        // nowhere, which the new file takes the place of).
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND
            && MoveFileEx(fTemp.c_str(), fTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = 0;
        else if (error == ERROR_FILE_NOT_FOUND)
            error = GetLastError();
        if (error) {
            ok = false;
            fError = static_cast<LONG>(error);
        }
    }
    if (!ok) {
        DeleteFile(fTemp.c_str());
        fTemp.clear();
        return false;
    }
    fTemp.clear();
    return true;
}

void KelFileReplacement::abandon()
{
    if (fHandle >= 0) {
        _close(fHandle);
        fHandle = -1;
    }
    if (!fTemp.empty()) {
        DeleteFile(fTemp.c_str());
        fTemp.clear();
    }
}

void KelFileReplacement::raise(const char* name) const
{
    CFileException::ThrowOsError(fError, name);
}
