// The server's configuration, "TwAppServer.ini": where it is, how it is read
// and written (sections of "key=value" lines, as the platform's profile
// functions keep them), and the settings the server takes from it.
#pragma once

#include <string>
#include <vector>

// One section's lines in file order; a line without "=" has an empty value.
struct KelIniEntry {
    std::string fKey;
    std::string fValue;
    std::string fLine;
};

class KelIniFile {
public:
    bool load(const std::string& path);
    bool save(const std::string& path) const;
    const std::vector<KelIniEntry>* section(const std::string& name) const;
    std::string value(const std::string& section, const std::string& key, const std::string& fallback) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    void remove(const std::string& section, const std::string& key);

private:
    std::vector<std::pair<std::string, std::vector<KelIniEntry>>> fSections;
};

// The programs a client may ask for, by absolute path, each with the
// argument words a client may give it.
struct KelAllowedProgram {
    std::string fPath;
    std::vector<std::string> fArguments;
};

struct KelServerSettings {
    std::string fAddress { "127.0.0.1" };
    long fPort { 0 };
    // Milliseconds a client has for its first message.
    long fRequestTimeout { 10000 };
    // Milliseconds a launched application has to reach its message loop.
    long fLaunchTimeout { 30000 };
    // The account a server started as root runs as; it never runs as root.
    std::string fUser;
    std::vector<KelAllowedProgram> fPrograms;
    std::vector<std::string> fAutoStart;

    const KelAllowedProgram* program(const std::string& path) const;
};

// $TW_APPSERVER_CONFIG, else TwAppServer.ini in $XDG_CONFIG_HOME/tarnwick
// (by default ~/.config/tarnwick), else, with no home, in the system's
// folder (TW_SYSTEM_CONFIG_DIR, /etc/tarnwick).
std::string kelConfigPath();
// Whether the server may read the configuration: a regular file owned by
// this account or root and writable by no one else, in a folder owned by
// this account or root that others cannot write to (or only with the
// sticky bit); a missing file is no risk. `why` says what was refused.
bool kelConfigTrusted(const std::string& path, std::string& why);
KelServerSettings kelReadSettings(const KelIniFile& ini);
std::vector<std::string> kelSplitWords(const std::string& text);
