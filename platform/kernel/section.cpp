// Page-file-backed sections: POSIX shared memory, named per user so that two
// users of one machine never meet in a section, and checked on opening so
// that a name another user took first is never used.
#include "handle.hpp"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::kernel {
namespace {

class Section final : public KernelObject {
public:
    Section(int fd, std::size_t size, std::string name, bool created)
        : fFd(fd), fSize(size), fName(std::move(name)), fCreated(created)
    {
    }
    ~Section() override
    {
        close(fFd);
        // The name goes with the creator's last handle; mapped views stay.
        if (fCreated && !fName.empty())
            shm_unlink(fName.c_str());
    }

    int fd() const { return fFd; }
    std::size_t size() const { return fSize; }

private:
    int fFd;
    std::size_t fSize;
    std::string fName;
    bool fCreated;
};

std::string objectName(LPCSTR name)
{
    std::string object = "/tw-" + std::to_string(geteuid()) + "-";
    for (const char* c = name; *c; ++c)
        object += *c == '/' ? '_' : *c;
    return object;
}

// The size of an object this user alone may use; false when another user
// owns it or others may reach it.
bool ownedAlone(int fd, std::size_t& size)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return false;
    size = static_cast<std::size_t>(st.st_size);
    return true;
}

HANDLE fail(DWORD error)
{
    SetLastError(error);
    return nullptr;
}

// Opens an existing named section; null with the error set otherwise.
HANDLE openNamed(const std::string& object, int flags)
{
    const int fd = shm_open(object.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return fail(twErrorFromErrno(errno));
    std::size_t size = 0;
    if (!ownedAlone(fd, size)) {
        close(fd);
        return fail(ERROR_ACCESS_DENIED);
    }
    return insertObject(new Section(fd, size, object, false));
}

// The views this process mapped, with their lengths, for unmapping.
std::mutex gViewsMutex;
std::map<const void*, std::size_t>& views()
{
    static auto* mapped = new std::map<const void*, std::size_t>;
    return *mapped;
}

} // namespace
} // namespace tw::kernel

using namespace tw::kernel;

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                         LPCSTR name)
{
    if (file != INVALID_HANDLE_VALUE || (protect != PAGE_READWRITE && protect != PAGE_READONLY) || sizeHigh != 0
        || sizeLow == 0)
        return fail(ERROR_INVALID_PARAMETER);
    const std::size_t size = sizeLow;
    if (!name || !*name) {
        const int fd = memfd_create("tw-section", MFD_CLOEXEC);
        if (fd < 0)
            return fail(twErrorFromErrno(errno));
        if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
            close(fd);
            return fail(ERROR_NOT_ENOUGH_MEMORY);
        }
        SetLastError(0);
        return insertObject(new Section(fd, size, std::string(), false));
    }
    const std::string object = objectName(name);
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno != EEXIST)
            return fail(twErrorFromErrno(errno));
        HANDLE existing = openNamed(object, O_RDWR);
        if (existing)
            SetLastError(ERROR_ALREADY_EXISTS);
        return existing;
    }
    // The mode asked for, whatever the process's file-creation mask.
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        shm_unlink(object.c_str());
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    SetLastError(0);
    return insertObject(new Section(fd, size, object, true));
}

HANDLE OpenFileMapping(DWORD access, BOOL, LPCSTR name)
{
    if (!name || !*name)
        return fail(ERROR_INVALID_PARAMETER);
    return openNamed(objectName(name), (access & FILE_MAP_WRITE) ? O_RDWR : O_RDONLY);
}

LPVOID MapViewOfFile(HANDLE section, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    ObjectRef<Section> object = referenceObject<Section>(section);
    if (!object)
        return nullptr;
    if (offsetHigh != 0 || offsetLow != 0 || bytes > object->size() || object->size() == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::size_t length = bytes ? bytes : object->size();
    const int protection = (access & FILE_MAP_WRITE) ? PROT_READ | PROT_WRITE : PROT_READ;
    void* view = mmap(nullptr, length, protection, MAP_SHARED, object->fd(), 0);
    if (view == MAP_FAILED) {
        SetLastError(twErrorFromErrno(errno));
        return nullptr;
    }
    std::lock_guard lock(gViewsMutex);
    views()[view] = length;
    return view;
}

BOOL UnmapViewOfFile(LPCVOID view)
{
    std::size_t length = 0;
    {
        std::lock_guard lock(gViewsMutex);
        auto found = views().find(view);
        if (found == views().end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        length = found->second;
        views().erase(found);
    }
    munmap(const_cast<void*>(view), length);
    return TRUE;
}
