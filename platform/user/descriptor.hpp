// One open file descriptor, closed when it goes; it can be handed on.
#pragma once

#include <unistd.h>
#include <utility>

namespace tw::user {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fFd(fd) { }
    FileDescriptor(FileDescriptor&& other) noexcept : fFd(std::exchange(other.fFd, -1)) { }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fFd, other.fFd);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fFd >= 0)
            close(fFd);
    }
    int get() const { return fFd; }
    bool valid() const { return fFd >= 0; }
    int release() { return std::exchange(fFd, -1); }

private:
    int fFd;
};

} // namespace tw::user
