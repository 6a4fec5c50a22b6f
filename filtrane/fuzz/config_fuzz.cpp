// Fuzz target of the server's configuration file, which its user edits by
// hand. Any text loads; the settings taken from it are within their ranges
// (a value out of range is refused and named with its line, the default
// kept), and a registration's rewrite keeps every line: the rewritten file
// gives the same settings, and rewritten again it stays as it is.
#include <config.hpp>

#include <arpa/inet.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string gDirectory;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void check(const KelServerSettings& s)
{
    in_addr address {};
    if (s.fPort < 0 || s.fPort > 65535 || inet_pton(AF_INET, s.fAddress.c_str(), &address) != 1 || s.fRequestTimeout < 1
        || s.fLaunchTimeout < 1 || s.fWaitingConnections < 1 || s.fWaitingConnections > 65536 || s.fInstancesPerProgram < 1
        || s.fInstancesPerProgram > 4096)
        std::abort();
    for (const KelAllowedProgram& program : s.fPrograms) {
        if (program.fPath.empty() || program.fPath[0] != '/')
            std::abort();
    }
}

bool same(const KelServerSettings& a, const KelServerSettings& b)
{
    if (a.fAddress != b.fAddress || a.fPort != b.fPort || a.fRequestTimeout != b.fRequestTimeout
        || a.fLaunchTimeout != b.fLaunchTimeout || a.fWaitingConnections != b.fWaitingConnections
        || a.fInstancesPerProgram != b.fInstancesPerProgram || a.fUser != b.fUser || a.fAutoStart != b.fAutoStart
        || a.fPrograms.size() != b.fPrograms.size())
        return false;
    for (std::size_t i = 0; i < a.fPrograms.size(); ++i) {
        if (a.fPrograms[i].fPath != b.fPrograms[i].fPath || a.fPrograms[i].fArguments != b.fPrograms[i].fArguments)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gDirectory.empty()) {
        // In memory: the target writes and renames files on every input.
        char name[] = "/dev/shm/twappserver-fuzz-XXXXXX";
        gDirectory = ::mkdtemp(name);
        std::atexit([] {
            for (const char* file : { "/TwAppServer.ini", "/rewritten.ini", "/rewritten.ini.new" })
                ::unlink((gDirectory + file).c_str());
            ::rmdir(gDirectory.c_str());
        });
    }
    const std::string path = gDirectory + "/TwAppServer.ini";
    const std::string rewritten = gDirectory + "/rewritten.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    KelIniFile ini;
    if (!ini.load(path))
        std::abort();
    std::string error;
    const KelServerSettings settings = kelReadSettings(ini, &error);
    check(settings);
    if (!error.empty() && error.rfind(path + ":", 0) != 0)
        std::abort();

    // What -RegServer does to the file, then -UnregServer.
    ini.set("Settings", "Registered", "direct");
    if (!ini.save(rewritten))
        std::abort();
    KelIniFile again;
    if (!again.load(rewritten) || again.value("Settings", "Registered", "") != "direct")
        std::abort();
    std::string againError;
    if (!same(kelReadSettings(again, &againError), settings) || againError.empty() != error.empty())
        std::abort();
    const std::string once = readAll(rewritten);
    if (!again.save(rewritten) || readAll(rewritten) != once)
        std::abort();
    again.remove("Settings", "Registered");
    if (!again.save(rewritten) || !ini.load(rewritten) || !ini.value("Settings", "Registered", "").empty())
        std::abort();
    return 0;
}
