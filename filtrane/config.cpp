// The configuration file: read and rewritten whole, keeping every line the
// server does not change, so that a registration leaves the user's lists
// of applications as they were.
#include "config.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The whole text as a decimal number from `least` to `most`.
bool number(const std::string& text, long least, long most, long& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < least || parsed > most)
        return false;
    value = static_cast<long>(parsed);
    return true;
}

// The numeric settings of "Settings": what each must be, and where it goes.
struct NumericSetting {
    const char* fKey;
    long fLeast;
    long fMost;
    const char* fWhat;
    long KelServerSettings::*fField;
};

constexpr NumericSetting kNumericSettings[] = {
    { "Port", 0, 65535, "a port from 0 to 65535", &KelServerSettings::fPort },
    { "RequestTimeout", 1, 0x7FFFFFFF, "milliseconds from 1", &KelServerSettings::fRequestTimeout },
    { "LaunchTimeout", 1, 0x7FFFFFFF, "milliseconds from 1", &KelServerSettings::fLaunchTimeout },
    { "WaitingConnections", 1, 65536, "a count from 1 to 65536", &KelServerSettings::fWaitingConnections },
    { "InstancesPerProgram", 1, 4096, "a count from 1 to 4096", &KelServerSettings::fInstancesPerProgram },
};

} // namespace

bool KelIniFile::load(const std::string& path)
{
    fSections.clear();
    fPath = path;
    fError.clear();
    fMissing = false;
    // Opened without waiting and looked at before it is read: a FIFO or a
    // device named as the configuration would hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fMissing = errno == ENOENT;
        fError = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fError = path + ": not a regular file";
        return false;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fError = path + ": " + std::strerror(errno);
        break;
    }
    ::close(fd);
    if (!fError.empty())
        return false;

    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    fSections.push_back({});
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string t = trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            fSections.push_back({ trim(t.substr(1, t.size() - 2)), line, {} });
            continue;
        }
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            fSections.back().fEntries.push_back({ "", "", line, lineNumber });
            continue;
        }
        const auto equals = t.find('=');
        KelIniEntry entry { trim(t.substr(0, equals)), "", line, lineNumber };
        if (equals != std::string::npos)
            entry.fValue = trim(t.substr(equals + 1));
        fSections.back().fEntries.push_back(entry);
    }
    return true;
}

bool KelIniFile::save(const std::string& path) const
{
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out)
            return false;
        for (const Section& section : fSections) {
            if (!section.fHeader.empty())
                out << section.fHeader << '\n';
            for (const KelIniEntry& entry : section.fEntries)
                out << entry.fLine << '\n';
        }
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

const std::vector<KelIniEntry>* KelIniFile::section(const std::string& name) const
{
    for (const Section& section : fSections) {
        if (!section.fName.empty() && sameName(section.fName, name))
            return &section.fEntries;
    }
    return nullptr;
}

std::string KelIniFile::value(const std::string& sectionName, const std::string& key, const std::string& fallback) const
{
    if (const auto* entries = section(sectionName)) {
        for (const KelIniEntry& entry : *entries) {
            if (!entry.fKey.empty() && sameName(entry.fKey, key))
                return entry.fValue;
        }
    }
    return fallback;
}

void KelIniFile::set(const std::string& sectionName, const std::string& key, const std::string& value)
{
    const std::string line = key + "=" + value;
    for (Section& section : fSections) {
        if (section.fName.empty() || !sameName(section.fName, sectionName))
            continue;
        for (KelIniEntry& entry : section.fEntries) {
            if (sameName(entry.fKey, key)) {
                entry = { key, value, line, entry.fNumber };
                return;
            }
        }
        section.fEntries.push_back({ key, value, line });
        return;
    }
    if (fSections.empty())
        fSections.push_back({});
    fSections.push_back({ sectionName, "[" + sectionName + "]", { { key, value, line } } });
}

void KelIniFile::remove(const std::string& sectionName, const std::string& key)
{
    for (Section& section : fSections) {
        if (section.fName.empty() || !sameName(section.fName, sectionName))
            continue;
        std::erase_if(section.fEntries, [&](const KelIniEntry& e) { return !e.fKey.empty() && sameName(e.fKey, key); });
    }
}

std::vector<std::string> kelSplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

const KelAllowedProgram* KelServerSettings::program(const std::string& path) const
{
    for (const KelAllowedProgram& p : fPrograms) {
        if (p.fPath == path)
            return &p;
    }
    return nullptr;
}

std::string kelConfigPath()
{
    if (const char* path = std::getenv("TW_APPSERVER_CONFIG"); path && *path)
        return path;
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = std::string(home) + "/.config";
    else
        // No home (a web server's CGI program has none): the system's
        // place, which only root can make, never one any user can.
        return std::string(TW_SYSTEM_CONFIG_DIR) + "/TwAppServer.ini";
    return base + "/tarnwick/TwAppServer.ini";
}

bool kelConfigTrusted(const std::string& path, std::string& why)
{
    // Owned by this account or by root, and written by no one else: what
    // the file lists is what the server launches for anyone who asks.
    auto trusted = [](const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; };
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0)
        return true;
    if (!S_ISREG(file.st_mode)) {
        why = path + ": not a regular file";
        return false;
    }
    if (!trusted(file) || (file.st_mode & 022)) {
        why = path + " is owned by another user or writable by others";
        return false;
    }
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    struct stat folder {};
    if (::stat(dir.c_str(), &folder) != 0 || !trusted(folder)
        || ((folder.st_mode & 022) && !(folder.st_mode & S_ISVTX))) {
        why = dir + " is owned by another user or open to others' writing";
        return false;
    }
    return true;
}

KelServerSettings kelReadSettings(const KelIniFile& ini, std::string* error)
{
    KelServerSettings s;
    // The first problem is the one named; the others keep their defaults.
    const auto problem = [&](const KelIniEntry& entry, const std::string& what) {
        if (error && error->empty())
            *error = ini.path() + ":" + std::to_string(entry.fNumber) + ": \"" + trim(entry.fLine) + "\": " + what;
    };
    // As the profile functions read them: the first line of a key counts,
    // and an empty value is no value.
    const auto* settings = ini.section("Settings");
    const auto given = [&](const char* key) -> const KelIniEntry* {
        if (!settings)
            return nullptr;
        for (const KelIniEntry& entry : *settings) {
            if (!entry.fKey.empty() && sameName(entry.fKey, key))
                return entry.fValue.empty() ? nullptr : &entry;
        }
        return nullptr;
    };
    if (const KelIniEntry* entry = given("Address")) {
        in_addr address {};
        if (inet_pton(AF_INET, entry->fValue.c_str(), &address) == 1)
            s.fAddress = entry->fValue;
        else
            problem(*entry, "not an IPv4 address");
    }
    for (const NumericSetting& numeric : kNumericSettings) {
        const KelIniEntry* entry = given(numeric.fKey);
        if (entry && !number(entry->fValue, numeric.fLeast, numeric.fMost, s.*numeric.fField))
            problem(*entry, std::string("not ") + numeric.fWhat);
    }
    s.fUser = ini.value("Settings", "User", "");
    if (const auto* programs = ini.section("Applications")) {
        for (const KelIniEntry& entry : *programs) {
            // Only absolute paths: a client never reaches a program through
            // a search path or the server's directory.
            if (!entry.fKey.empty() && entry.fKey[0] == '/')
                s.fPrograms.push_back({ entry.fKey, kelSplitWords(entry.fValue) });
        }
    }
    if (const auto* autoStart = ini.section("AutoStart")) {
        // Each line is taken whole as a path, "=" included.
        for (const KelIniEntry& entry : *autoStart) {
            if (!entry.fKey.empty())
                s.fAutoStart.push_back(trim(entry.fLine));
        }
    }
    return s;
}
