// A framework program that does not link the framework library it loads by
// path, with its own module state current, as the builder loads a library
// it finds; it writes what it sees as "key value" lines. Its arguments are
// the library's path, its module name, the name of a class that it
// registers and a mode:
//
//   load    record-before, record (the records of the module name with the
//           library's handle once loaded), registration (whose instance the
//           class's meta-object recorded: library, program or other),
//           module, records-loaded (every record of the process), unloaded
//           (yes or no), record-after, records-after, class-after
//           (registered or gone)
//   clash   the program first takes the class's name, so that the library's
//           registration of it shows a clash message; a window of the
//           program hears a message posted before the load while that box
//           is up, and writes record-during-registration (the records of
//           the module name at that moment)
//
// The program links the object library: loaded only with the library above
// it, the object library would bind to that library's copies of shared
// template code and keep it from unloading.
#include <dll.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <string.hpp>

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kWatchMessage = WM_USER + 1;

std::string gModuleName;

long moduleRecords(HMODULE module)
{
    long count = 0;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        KelDynLinkLibrary* library = it.getCurrentDLL();
        const bool named = std::string(static_cast<const char*>(library->name())) == gModuleName;
        if (named && (!module || library->isInstance(module)))
            ++count;
    }
    return count;
}

long allRecords()
{
    long count = 0;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next())
        ++count;
    return count;
}

LRESULT CALLBACK watchLoad(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWatchMessage)
        std::printf("record-during-registration %ld\n", moduleRecords(nullptr));
    return DefWindowProc(window, message, wParam, lParam);
}

// A window that hears the message posted to it while a message box of the
// load is up: the box handles the thread's messages as they arrive.
HWND watchingWindow()
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = watchLoad;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpszClassName = "LoadProbe";
    RegisterClass(&windowClass);
    return CreateWindow("LoadProbe", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                        GetModuleHandle(nullptr), nullptr);
}

const char* whose(void* instance, HMODULE library)
{
    if (instance == library)
        return "library";
    if (instance == GetModuleHandle(nullptr))
        return "program";
    return "other";
}

int load(const char* path, const char* className)
{
    std::printf("record-before %ld\n", moduleRecords(nullptr));
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::printf("error %s\n", dlerror());
        return 1;
    }
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(className), true);
    if (!meta) {
        std::printf("error no registration\n");
        return 1;
    }
    HMODULE library = twModuleFromAddress(meta);
    std::printf("record %ld\n", moduleRecords(library));
    std::printf("registration %s\n", whose(meta->instance(), library));
    std::printf("module %s\n", meta->moduleName());
    std::printf("records-loaded %ld\n", allRecords());
    dlclose(handle);
    const bool unloaded = dlopen(path, RTLD_NOW | RTLD_NOLOAD) == nullptr;
    std::printf("unloaded %s\n", unloaded ? "yes" : "no");
    std::printf("record-after %ld\n", moduleRecords(library));
    std::printf("records-after %ld\n", allRecords());
    const bool registered = KelMetaObject::getMetaObject(KelAtom(className), true) != nullptr;
    std::printf("class-after %s\n", registered ? "registered" : "gone");
    return 0;
}

int clash(const char* path, const char* className)
{
    // Kept for the process's life: the library's registration meets it.
    static KelRTMetaObject* const held = new KelRTMetaObject(KelAtom(className), "LOAD_PROBE",
                                                             KelMetaObject::kelMetaClass, 0, nullptr, nullptr,
                                                             nullptr, false);
    static_cast<void>(held);
    HWND window = watchingWindow();
    PostMessage(window, kWatchMessage, 0, 0);
    if (!dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        std::printf("error %s\n", dlerror());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: load_probe <library> <module name> <class> load|clash\n");
        return 2;
    }
    gModuleName = argv[2];
    // Each line reaches the test as it is written, whatever ends the program.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The program's own module state is current while it loads the library.
    AfxSetModuleState(AfxGetStaticModuleState());
    const std::string mode = argv[4];
    if (mode == "load")
        return load(argv[1], argv[3]);
    if (mode == "clash")
        return clash(argv[1], argv[3]);
    return 2;
}
