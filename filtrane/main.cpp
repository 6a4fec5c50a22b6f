// TwAppServer: brings thin clients to the applications of the framework.
#include "service.hpp"

#include <csignal>
#include <string>

int main(int argc, char** argv)
{
    // Before any thread exists: the stop signals are left to the main
    // thread's wait, so every thread made later blocks them too.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    _Module.Init();
    return _Module.Start(commandLine);
}
