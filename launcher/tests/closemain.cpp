// Asks a running program to close its main window, as a user's click on the
// frame's close box does: finds the top-level window of the given process
// with the given title and posts it WM_CLOSE. Arguments: the process id and
// the title. Other programs of the user may be running with the same title,
// so only the given process's window counts.
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Search {
    DWORD process;
    const char* title;
    HWND found;
};

BOOL CALLBACK match(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char text[128] = {};
    GetWindowText(window, text, sizeof text);
    if (process != search->process || std::strcmp(text, search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: launcher_close_main <process id> <title>\n");
        return 2;
    }
    Search search { static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)), argv[2], nullptr };
    EnumWindows(match, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fprintf(stderr, "launcher_close_main: process %s has no window \"%s\"\n", argv[1], argv[2]);
        return 1;
    }
    if (!PostMessage(search.found, WM_CLOSE, 0, 0)) {
        std::fprintf(stderr, "launcher_close_main: the close could not be posted (%lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    return 0;
}
