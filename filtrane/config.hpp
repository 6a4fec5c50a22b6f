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
    // Its line in the file, from 1; 0 for a line the server added.
    int fNumber { 0 };
};

class KelIniFile {
public:
    // False when the file is missing (missing() then says so), is no
    // regular file or cannot be read; error() names the file and the cause.
    bool load(const std::string& path);
    bool save(const std::string& path) const;
    bool missing() const { return fMissing; }
    const std::string& error() const { return fError; }
    const std::string& path() const { return fPath; }
    const std::vector<KelIniEntry>* section(const std::string& name) const;
    std::string value(const std::string& section, const std::string& key, const std::string& fallback) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    void remove(const std::string& section, const std::string& key);

private:
    // A section keeps its header line as written, so that a rewrite keeps a
    // header the server cannot name ("[]") and the lines under it apart.
    struct Section {
        std::string fName;
        std::string fHeader;
        std::vector<KelIniEntry> fEntries;
    };
    std::vector<Section> fSections;
    std::string fPath;
    std::string fError;
    bool fMissing { false };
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
    // Connections waiting for their first message at once; past it the
    // one accepted first is dropped.
    long fWaitingConnections { 256 };
    // Running instances of one program at most; a client whose request
    // would start one more is refused.
    long fInstancesPerProgram { 16 };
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
// The settings of the file; a value the server cannot take (a port out of
// range, an address that is none, a number that is no number) leaves its
// default and, with `error`, is named there with its file and line.
KelServerSettings kelReadSettings(const KelIniFile& ini, std::string* error = nullptr);
std::vector<std::string> kelSplitWords(const std::string& text);
