// A stand-in for the multimedia viewer library: its three entries report
// what they receive as debugger output, as do its load and unload. A file
// opens in a viewer numbered after its name's length; "missing.mvb" opens
// in none.
#include <platform/kernel.hpp>

#include <cstring>
#include <string>

namespace {

void report(const std::string& line)
{
    OutputDebugString(("mmviewer\t" + line).c_str());
}

std::string text(const char* s)
{
    return s ? s : "<null>";
}

struct Presence {
    Presence() { report("loaded"); }
    ~Presence() { report("unloaded"); }
} presence;

} // namespace

extern "C" __attribute__((visibility("default"))) unsigned short VWRFROMMVB(char* file)
{
    report("open\tfile=" + text(file));
    if (!file || std::strcmp(file, "missing.mvb") == 0)
        return 0;
    return static_cast<unsigned short>(100 + std::strlen(file));
}

extern "C" __attribute__((visibility("default"))) unsigned short VWRCOMMAND(unsigned short viewer, char* file,
                                                                            char* macro, unsigned short jump)
{
    report("command\tviewer=" + std::to_string(viewer) + "\tfile=" + text(file) + "\tmacro=" + text(macro) +
           "\tjump=" + std::to_string(jump));
    return 1;
}

extern "C" __attribute__((visibility("default"))) int VWRQUIT(unsigned short viewer)
{
    report("quit\tviewer=" + std::to_string(viewer));
    return 1;
}
