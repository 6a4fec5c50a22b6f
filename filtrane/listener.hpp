// The server's life between start and stop: the listener thread, the
// published port, the auto-start programs and the wait for the stop.
#pragma once

#include <string>

// Blocks until the server has stopped (SIGTERM, SIGINT or WM_QUIT to the
// calling thread); the listener's exit code, 1 when it could not start.
int start_app_server();
void stop();
// The file in the runtime directory that names the port, and the fallback
// beside the program.
std::string kelPublishedPortPath();
std::string kelFallbackPortPath();
std::string kelProgramDirectory();
// Called with SIGTERM or SIGINT when they reach the server; without a hook
// they stop it at once.
void kelSetStopSignalHook(void (*hook)(int signal));
// Called once the port is published (or the listener failed: port 0).
void kelSetReadyHook(void (*hook)(long port));
