// The help bridge: the one entry through which the views library reaches
// the system's HTML Help, so that it need not link to it. The call goes to
// the platform's HtmlHelp (the entry with a narrow-character file argument)
// as it came, and its answer comes back as it went: the bridge formats,
// copies and checks nothing, and keeps no state.
#include <platform/help.hpp>

#include <cstdint>

extern "C" __attribute__((visibility("default"))) HWND kelHtmlHelp(HWND caller, const char* file, UINT command,
                                                                   DWORD data)
{
    return HtmlHelpA(caller, file, command, static_cast<DWORD_PTR>(data));
}
