// A stand-in for the help bridge: kelHtmlHelp reports each call, with the
// window type record it is given, as one line of debugger output, and
// passes the call on to HTML Help as the bridge does. Its load and unload
// are reported too, so a test sees when the viewer loads and frees it.
#include <platform/help.hpp>
#include <platform/kernel.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void report(const std::string& line)
{
    OutputDebugString(("htmlbridge\t" + line).c_str());
}

std::string text(const char* s)
{
    return s ? s : "<null>";
}

std::string hex(unsigned long value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%lx", value);
    return buffer;
}

std::string rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The members the viewer leaves at 0.
bool othersZero(const HH_WINTYPE& w)
{
    bool zero = w.dwStyles == 0 && w.dwExStyles == 0 && w.nShowState == 0 && !w.hwndHelp && !w.paInfoTypes &&
                !w.hwndToolBar && !w.hwndNavigation && !w.hwndHTML && w.idNotify == 0 && w.cHistory == 0 &&
                w.rcMinSize.left == 0 && w.rcMinSize.top == 0 && w.rcMinSize.right == 0 && w.rcMinSize.bottom == 0 &&
                w.cbInfoTypes == 0 && w.fUniCodeStrings == 0;
    for (BYTE b : w.tabOrder)
        zero = zero && b == 0;
    return zero;
}

std::string windowType(const HH_WINTYPE& w)
{
    return "\tcbStruct=" + std::to_string(w.cbStruct) + "\ttype=" + text(w.pszType) +
           "\tvalid=" + hex(w.fsValidMembers) + "\tproperties=" + hex(w.fsWinProperties) +
           "\tcaption=" + text(w.pszCaption) + "\trect=" + rect(w.rcWindowPos) +
           "\tcaller=" + hex(reinterpret_cast<std::uintptr_t>(w.hwndCaller)) +
           "\tnavWidth=" + std::to_string(w.iNavWidth) + "\thtml=" + rect(w.rcHTML) + "\ttoc=" + text(w.pszToc) +
           "\tindex=" + text(w.pszIndex) + "\tpage=" + text(w.pszFile) + "\thome=" + text(w.pszHome) +
           "\tbuttons=" + hex(w.fsToolBarFlags) + "\tnotExpanded=" + std::to_string(w.fNotExpanded) +
           "\tnavType=" + std::to_string(w.curNavType) + "\ttabPos=" + std::to_string(w.tabpos) +
           "\tjump1=" + text(w.pszJump1) + "\tjump2=" + text(w.pszJump2) + "\turl1=" + text(w.pszUrlJump1) +
           "\turl2=" + text(w.pszUrlJump2) + "\tothersZero=" + (othersZero(w) ? "1" : "0");
}

struct Presence {
    Presence() { report("loaded"); }
    ~Presence() { report("unloaded"); }
} presence;

} // namespace

extern "C" __attribute__((visibility("default"))) HWND kelHtmlHelp(HWND caller, const char* file, UINT command,
                                                                   DWORD data)
{
    std::string line = "call\tcommand=" + std::to_string(command) + "\tfile=" + text(file) +
                       "\tfrom=" + hex(reinterpret_cast<std::uintptr_t>(caller));
    if (command == HH_SET_WIN_TYPE && data)
        line += windowType(*reinterpret_cast<const HH_WINTYPE*>(static_cast<std::uintptr_t>(data)));
    else
        line += "\tdata=" + std::to_string(data);
    report(line);
    return HtmlHelpA(caller, file, command, data);
}
