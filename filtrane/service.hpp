// The program's outer shell: registration (which writes the configuration),
// the choice between a daemon and a direct run, the pid file that makes one
// server per runtime directory, and the stop by SIGTERM.
#pragma once

#include <string>

class CServiceModule {
public:
    // Loads the names and the configuration's path.
    void Init();
    // The whole program: the switches, then the server in its mode.
    int Start(const std::string& commandLine);
    int RegisterServer(bool bRegTypeLib, bool bService);
    int unregisterServer();
    bool installService();
    bool removeService();
    bool isServiceInstalled();
    // The server's life on the calling thread.
    int Run();
    void logEvent(const std::string& text);
    // The daemon's body around Run.
    int serviceMain();
    // A stop request (1, or 5 for a shutdown) becomes WM_QUIT on the thread
    // that runs Run; 2 to 4 change nothing; others are logged.
    void controlHandler(unsigned long code);
    void setServiceState(unsigned long state);
    // A daemon's console is its log file in the runtime directory.
    void setUpConsole();

    // The states the daemon passes through.
    static constexpr unsigned long kStopped = 1, kStartPending = 2, kStopPending = 3, kRunning = 4;
    unsigned long fState { kStopped };
    unsigned long fServiceThread { 0 };
    bool fService { false };
    std::string fConfigPath;
};

extern CServiceModule _Module;

// The pid file in the runtime directory, held locked while a server runs.
std::string kelPidFilePath();
