// The temporary-file-and-rename replacement of table files.
#include "btabfile.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

KelFileReplacement::~KelFileReplacement()
{
    abandon();
}

bool KelFileReplacement::create(const std::string& target)
{
    // One counter serves the whole process, and with the process id it keeps names apart between
    // objects, threads and processes: ".tw4711-0.tmp", then ".tw4711-1.tmp".
    static std::atomic<unsigned> counter { 0 };
    // A second create on the same object first drops the temporary file still pending.
    abandon();
    fTarget = target;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".tw%ld-%u.tmp", static_cast<long>(getpid()), counter++);
        std::string temp = target + suffix;
        // 0666 under the umask, as a plain create of the target would be.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fTemp = temp;
            fHandle = fd;
            return true;
        }
        // Only a name already taken is worth the next counter value; other errors go to the caller
        // in errno.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool KelFileReplacement::commit()
{
    if (fHandle < 0)
        return false;
    // Flushed before the rename, so that the target's name does not come to stand for data not yet
    // on disk.
    bool ok = ::fsync(fHandle) == 0;
    int savedErrno = errno;
    if (::close(fHandle) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // Cleared even when the close failed, so that abandon() does not close the descriptor number
    // again.
    fHandle = -1;
    if (ok && ::rename(fTemp.c_str(), fTarget.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(fTemp.c_str());
        fTemp.clear();
        // unlink() may have changed errno; the first failure is the one reported.
        errno = savedErrno;
        return false;
    }
    fTemp.clear();
    return true;
}

void KelFileReplacement::abandon()
{
    if (fHandle >= 0) {
        ::close(fHandle);
        fHandle = -1;
    }
    if (!fTemp.empty()) {
        ::unlink(fTemp.c_str());
        fTemp.clear();
    }
}
