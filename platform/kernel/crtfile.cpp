// The C run-time's low-level file input and output on numbered descriptors:
// paths read as the platform's file functions read them, reads and writes
// that go on after a signal, and the flush to disk.
#include "pathname.hpp"

#include <platform/crt.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

using namespace tw::kernel;

namespace {

// Wraps the system's descriptor calls, keeping their descriptors and errno as the way to report
// failure. _open checks and translates the flags before it touches the disk, and the descriptor it
// returns is what the other functions take. No state is held here between calls.
constexpr int kKnownFlags = _O_RDONLY | _O_WRONLY | _O_RDWR | _O_APPEND | _O_CREAT | _O_TRUNC | _O_EXCL | _O_BINARY;

struct FlagBit {
    int crt;
    int system;
};

// The access mode is not listed, as it is a value in the low two bits and not a set of flags.
// _O_BINARY is accepted but has no system counterpart.
constexpr FlagBit kFlagBits[] = {
    { _O_APPEND, O_APPEND },
    { _O_CREAT, O_CREAT },
    { _O_TRUNC, O_TRUNC },
    { _O_EXCL, O_EXCL },
};

} // namespace

int _open(const char* path, int flags, int mode)
{
    if (!path || (flags & ~kKnownFlags) || (flags & 3) == 3) {
        errno = EINVAL;
        return -1;
    }
    std::optional<std::string> resolved = diskPath(path);
    if (!resolved)
        return -1;
    int system = (flags & 3) == _O_WRONLY ? O_WRONLY : (flags & 3) == _O_RDWR ? O_RDWR : O_RDONLY;
    for (const FlagBit& bit : kFlagBits) {
        if (flags & bit.crt)
            system |= bit.system;
    }
    const mode_t permissions = (mode & _S_IWRITE) ? 0666 : 0444;
    int fd;
    do {
        // O_NONBLOCK keeps the opening of a FIFO from waiting for its other end. The permissions
        // count only when a file is created, and the umask still narrows them.
        fd = open(resolved->c_str(), system | O_CLOEXEC | O_NONBLOCK, permissions);
    } while (fd < 0 && errno == EINTR);
    // Only the opening is kept from waiting.
    if (fd >= 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // close may change errno, so the cause is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::FILE* _fdopen(int fd, const char* mode)
{
    // One to three characters, the first of them r, w or a: "rb+" passes, "br" does not.
    if (!mode || !*mode || std::strlen(mode) > 3 || std::strspn(mode, "rwa+b") != std::strlen(mode)
        || !std::strchr("rwa", mode[0])) {
        errno = EINVAL;
        return nullptr;
    }
    return fdopen(fd, mode);
}

// A short read is returned as it is, and 0 means the end; only an interrupted call is repeated.
int _read(int fd, void* buffer, unsigned count)
{
    ssize_t got;
    do {
        got = read(fd, buffer, count);
    } while (got < 0 && errno == EINTR);
    return static_cast<int>(got);
}

int _write(int fd, const void* buffer, unsigned count)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    unsigned done = 0;
    // A partial write goes on from where it stopped: if 600 of 1000 bytes are taken, the next call
    // offers the last 400. On failure the bytes already written stay written.
    while (done < count) {
        ssize_t n = write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied.
            if (n == 0)
                errno = ENOSPC;
            return -1;
        }
        done += static_cast<unsigned>(n);
    }
    return static_cast<int>(count);
}

int _close(int fd)
{
    return close(fd);
}

long _lseek(int fd, long offset, int origin)
{
    return static_cast<long>(lseek(fd, offset, origin));
}

long _filelength(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return -1;
    // st_size tells a length only for regular files, so pipes and devices are refused.
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<long>(info.st_size);
}

int _commit(int fd)
{
    return fsync(fd);
}
