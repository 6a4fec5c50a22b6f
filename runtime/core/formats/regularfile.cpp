// Opening table files for reading through the platform's descriptors.
#include "regularfile.hpp"

#include <platform/crt.hpp>

#include <cerrno>

int kelOpenRegularFile(const char* path)
{
    int fd = _open(path, _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return -1;
    // Only a regular file has a length.
    if (_filelength(fd) < 0) {
        _close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

std::FILE* kelOpenRegularStream(const char* path)
{
    int fd = kelOpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    std::FILE* stream = _fdopen(fd, "rb");
    if (!stream) {
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return stream;
}

KelFileCloser::~KelFileCloser()
{
    if (fFd >= 0)
        _close(fFd);
}
