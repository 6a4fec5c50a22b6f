// A program a test starts as a process of its own: its environment is the
// test's with some variables set or taken away, its standard output is read
// by the test (its standard error goes to the test's), and its end is waited
// for with a time limit. A program still running when the object goes is
// killed, so a failing test leaves nothing behind.
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProgram {
public:
    ChildProgram() = default;
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    ~ChildProgram()
    {
        if (fPid > 0) {
            ::kill(fPid, SIGKILL);
            ::waitpid(fPid, nullptr, 0);
        }
        if (fOut >= 0)
            ::close(fOut);
    }

    // `environment`: variables to set; one with an empty value is taken away.
    bool start(const std::string& path, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment)
    {
        std::map<std::string, std::string> merged;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text(*entry);
            const std::size_t equals = text.find('=');
            if (equals != std::string::npos)
                merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
        for (const auto& [name, value] : environment) {
            if (value.empty())
                merged.erase(name);
            else
                merged[name] = value;
        }
        std::vector<std::string> envText;
        for (const auto& [name, value] : merged)
            envText.push_back(name + "=" + value);
        std::vector<std::string> argText { path };
        argText.insert(argText.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& a : argText)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2];
        if (::pipe(out) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = -1;
        const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        fOut = out[0];
        fPid = started ? pid : -1;
        return started;
    }

    // Reads the standard output until a line `line` came, for at most
    // `milliseconds`; what was read stays in said().
    bool waitForLine(const std::string& line, int milliseconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (("\n" + fSaid).find("\n" + line + "\n") == std::string::npos) {
            if (!readSome(deadline))
                return false;
        }
        return true;
    }

    bool signal(int number) const { return fPid > 0 && ::kill(fPid, number) == 0; }

    // The wait status once the program ended, reading what it still says;
    // -1 when it ran longer than `milliseconds` (it is killed then).
    int finish(int milliseconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        int status = 0;
        while (fPid > 0) {
            const pid_t ended = ::waitpid(fPid, &status, WNOHANG);
            if (ended == fPid) {
                fPid = -1;
                // The rest of what it said, up to the pipe's end.
                while (readSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(200))) { }
                return status;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    const std::string& said() const { return fSaid; }

private:
    // One read of the output, waiting until `deadline`; false at its end.
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd { fOut, POLLIN, 0 };
        if (fOut < 0 || left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[1024];
        const ssize_t got = ::read(fOut, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        fSaid.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t fPid { -1 };
    int fOut { -1 };
    std::string fSaid;
};

// Whether `path` exists within `milliseconds`.
inline bool waitForFile(const std::string& path, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::error_code ignored;
    while (!std::filesystem::exists(path, ignored)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace testing_support
