// Starts the user area's probe program (fixtures/probe.cpp) as a process of
// its own with extra environment variables, and collects what it printed.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProbeRun {
    int pid { -1 };
    int out { -1 };
    int err { -1 };
};

struct ProbeResult {
    int exitCode { -1 };
    std::string out;
    std::string err;
};

ProbeRun startProbe(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment);
ProbeResult finishProbe(ProbeRun run);

// The lines of a probe's output, each read as an unsigned number.
std::vector<unsigned> numbersOf(const std::string& out);
