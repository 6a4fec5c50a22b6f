// Modules: the program and the shared objects loaded into it, named by the
// address at which each is loaded. The dynamic linker's list of objects is the
// one source for all of them, so a handle found by name, by address or by
// loading is always the same number.
#include "pathname.hpp"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

using namespace tw::kernel;

namespace {

struct LoadedObject {
    std::string path;
    std::uintptr_t base;
    // The address ranges of its segments, to find the module of an address.
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;
};

std::string programPath()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(length));
}

// Every loaded object, the program first, with absolute paths.
std::vector<LoadedObject> loadedObjects()
{
    std::vector<LoadedObject> objects;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* context) {
            auto& list = *static_cast<std::vector<LoadedObject>*>(context);
            LoadedObject object;
            const std::uintptr_t pageMask = ~static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE) - 1);
            std::uintptr_t lowest = UINTPTR_MAX;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD)
                    continue;
                std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                object.segments.emplace_back(start, start + header.p_memsz);
                lowest = std::min(lowest, start & pageMask);
            }
            if (lowest == UINTPTR_MAX)
                return 0;
            object.base = lowest;
            const char* name = info->dlpi_name;
            if (list.empty() && (!name || !*name))
                object.path = programPath();
            else if (name && *name)
                object.path = absolutePath(name).value_or(name);
            list.push_back(std::move(object));
            return 0;
        },
        &objects);
    return objects;
}

HMODULE moduleOf(std::uintptr_t base)
{
    return reinterpret_cast<HMODULE>(base);
}

std::uintptr_t baseOf(HMODULE module)
{
    return reinterpret_cast<std::uintptr_t>(module);
}

bool endsWithSo(std::string_view name)
{
    return name.size() >= 3 && equalsIgnoringCase(name.substr(name.size() - 3), ".so");
}

bool namesMatch(std::string_view candidate, std::string_view wanted)
{
    if (equalsIgnoringCase(candidate, wanted))
        return true;
    return !endsWithSo(wanted) && endsWithSo(candidate) &&
           equalsIgnoringCase(candidate.substr(0, candidate.size() - 3), wanted);
}

std::string_view fileNameOf(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool hasDirectory(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);
    return path.find_first_of("\\/") != std::string_view::npos;
}

// What LoadLibrary opened: the dynamic linker's handle and how many loads it
// answers for. Kept for the life of the process (libraries may be freed from
// static destructors).
struct OpenedLibrary {
    void* handle;
    unsigned loads;
};

constinit std::mutex gOpenedMutex;

std::map<std::uintptr_t, OpenedLibrary>& openedLibraries()
{
    static auto* opened = new std::map<std::uintptr_t, OpenedLibrary>();
    return *opened;
}

std::uintptr_t baseOfPath(const char* linkerName)
{
    std::optional<std::string> wanted = absolutePath(linkerName);
    for (const LoadedObject& object : loadedObjects()) {
        if (wanted && object.path == *wanted)
            return object.base;
    }
    return 0;
}

std::optional<std::string> pathOfModule(HMODULE module)
{
    if (!module)
        return programPath();
    for (const LoadedObject& object : loadedObjects()) {
        if (object.base == baseOf(module))
            return object.path;
    }
    return std::nullopt;
}

bool hasExtension(std::string_view path)
{
    return fileNameOf(path).find('.') != std::string_view::npos;
}

// The file LoadLibrary opens for a name. A name with a directory is a path; a
// bare name is a module already loaded under that name, else a file in the
// program's directory. The dynamic linker's own library path is never
// searched: it could load a library of that name from anywhere. A name
// without an extension gets ".so" when the file as written is not there.
std::optional<std::string> libraryPath(const char* fileName)
{
    std::string wanted(fileName);
    if (!hasDirectory(wanted)) {
        if (HMODULE loaded = GetModuleHandle(fileName))
            return pathOfModule(loaded);
        std::string program = programPath();
        if (program.empty())
            return std::nullopt;
        wanted = program.substr(0, program.rfind('/') + 1) + wanted;
    }
    std::optional<std::string> path = diskPath(wanted);
    if (path && access(path->c_str(), F_OK) != 0 && !hasExtension(*path))
        path = diskPath(wanted + ".so");
    if (!path || access(path->c_str(), F_OK) != 0)
        return std::nullopt;
    return path;
}

} // namespace

HMODULE twModuleFromAddress(const void* address)
{
    auto wanted = reinterpret_cast<std::uintptr_t>(address);
    for (const LoadedObject& object : loadedObjects()) {
        for (const auto& [start, end] : object.segments) {
            if (wanted >= start && wanted < end)
                return moduleOf(object.base);
        }
    }
    return nullptr;
}

HMODULE GetModuleHandle(LPCSTR moduleName)
{
    std::vector<LoadedObject> objects = loadedObjects();
    if (!moduleName)
        return objects.empty() ? nullptr : moduleOf(objects.front().base);

    std::string wanted(moduleName);
    bool byPath = hasDirectory(wanted);
    if (byPath)
        wanted = absolutePath(wanted).value_or(wanted);
    for (const LoadedObject& object : objects) {
        std::string_view candidate = byPath ? std::string_view(object.path) : fileNameOf(object.path);
        if (!object.path.empty() && namesMatch(candidate, wanted))
            return moduleOf(object.base);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size)
{
    std::optional<std::string> path = pathOfModule(module);
    if (!path || path->empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path->size() + 1 > size) {
        std::memcpy(fileName, path->data(), size - 1);
        fileName[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path->c_str(), path->size() + 1);
    return static_cast<DWORD>(path->size());
}

namespace {
thread_local std::string gLoaderText;
} // namespace

std::string twLastLoaderText()
{
    return gLoaderText;
}

HMODULE LoadLibrary(LPCSTR fileName)
{
    gLoaderText.clear();
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<std::string> path = libraryPath(fileName);
    if (!path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    std::lock_guard<std::mutex> guard(gOpenedMutex);
    void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        gLoaderText = why ? why : "";
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    link_map* map = nullptr;
    std::uintptr_t base = 0;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map)
        base = baseOfPath(map->l_name);
    if (base == 0) {
        dlclose(handle);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    OpenedLibrary& opened = openedLibraries()[base];
    opened.handle = handle;
    ++opened.loads;
    return moduleOf(base);
}

BOOL FreeLibrary(HMODULE module)
{
    std::lock_guard<std::mutex> guard(gOpenedMutex);
    auto& opened = openedLibraries();
    auto entry = opened.find(baseOf(module));
    if (entry == opened.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    void* handle = entry->second.handle;
    if (--entry->second.loads == 0)
        opened.erase(entry);
    dlclose(handle);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    std::optional<std::string> path = pathOfModule(module);
    if (!path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE wanted = module ? module : GetModuleHandle(nullptr);
    bool isProgram = wanted == GetModuleHandle(nullptr);
    // A handle of the linker's own for the object, taken without loading it.
    void* handle = isProgram ? dlopen(nullptr, RTLD_LAZY)
                             : dlopen(path->c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(handle, procName);
    dlclose(handle);
    // The linker also looks in the object's dependencies; only the module's
    // own exports count.
    if (!symbol || twModuleFromAddress(symbol) != wanted) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}
