// The configuration file: read and rewritten whole, keeping every line the
// server does not change, so that a registration leaves the user's lists
// of applications as they were.
#include "config.hpp"

#include <cstdlib>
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

long number(const std::string& text, long fallback)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() ? value : fallback;
}

} // namespace

bool KelIniFile::load(const std::string& path)
{
    fSections.clear();
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    fSections.push_back({ "", {} });
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            fSections.push_back({ trim(t.substr(1, t.size() - 2)), {} });
            continue;
        }
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            fSections.back().second.push_back({ "", "", line });
            continue;
        }
        const auto equals = t.find('=');
        KelIniEntry entry { trim(t.substr(0, equals)), "", line };
        if (equals != std::string::npos)
            entry.fValue = trim(t.substr(equals + 1));
        fSections.back().second.push_back(entry);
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
        for (const auto& [name, entries] : fSections) {
            if (!name.empty())
                out << '[' << name << "]\n";
            for (const KelIniEntry& entry : entries)
                out << entry.fLine << '\n';
        }
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

const std::vector<KelIniEntry>* KelIniFile::section(const std::string& name) const
{
    for (const auto& [sectionName, entries] : fSections) {
        if (!sectionName.empty() && sameName(sectionName, name))
            return &entries;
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
    for (auto& [name, entries] : fSections) {
        if (name.empty() || !sameName(name, sectionName))
            continue;
        for (KelIniEntry& entry : entries) {
            if (sameName(entry.fKey, key)) {
                entry = { key, value, line };
                return;
            }
        }
        entries.push_back({ key, value, line });
        return;
    }
    if (fSections.empty())
        fSections.push_back({ "", {} });
    fSections.push_back({ sectionName, { { key, value, line } } });
}

void KelIniFile::remove(const std::string& sectionName, const std::string& key)
{
    for (auto& [name, entries] : fSections) {
        if (name.empty() || !sameName(name, sectionName))
            continue;
        std::erase_if(entries, [&](const KelIniEntry& e) { return !e.fKey.empty() && sameName(e.fKey, key); });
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
        why = path + " is not a regular file";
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

KelServerSettings kelReadSettings(const KelIniFile& ini)
{
    KelServerSettings s;
    s.fAddress = ini.value("Settings", "Address", s.fAddress);
    s.fPort = number(ini.value("Settings", "Port", "0"), 0);
    s.fRequestTimeout = number(ini.value("Settings", "RequestTimeout", ""), s.fRequestTimeout);
    s.fLaunchTimeout = number(ini.value("Settings", "LaunchTimeout", ""), s.fLaunchTimeout);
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
