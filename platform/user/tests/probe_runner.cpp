// Running the probe program for the user area's tests.
#include "probe_runner.hpp"

#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Runs the probe program as a child process and gathers its output and exit code. startProbe
// builds the environment and arguments, spawns the probe with its standard output and error on two
// pipes, and returns at once, so several probes can run side by side. finishProbe reads both pipes
// to their end, closes them and then waits for the process; it takes over the descriptors, so it
// is to be called once for each run.
extern char** environ;

ProbeRun startProbe(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment)
{
    // A map lets the caller's variables replace inherited ones of the same name, so no name occurs
    // twice.
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        std::string text(*entry);
        std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment)
        merged[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged)
        envText.push_back(name + "=" + value);

    std::vector<std::string> argText { TW_USER_PROBE_PATH };
    argText.insert(argText.end(), arguments.begin(), arguments.end());
    // These pointers refer into argText and envText, which must not change until the spawn is
    // done.
    std::vector<char*> argv, envp;
    for (std::string& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    ProbeRun run;
    if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends: a pipe reports its end only when no writer is left, and
    // finishProbe reads until then.
    close(out[1]);
    close(err[1]);
    run.out = out[0];
    run.err = err[0];
    return run;
}

ProbeResult finishProbe(ProbeRun run)
{
    ProbeResult result;
    pollfd fds[2] = { { run.out, POLLIN, 0 }, { run.err, POLLIN, 0 } };
    std::string* texts[2] = { &result.out, &result.err };
    int open = 2;
    // Both pipes are watched together, because a probe blocked on one full pipe would never finish
    // the other.
    while (open > 0 && poll(fds, 2, 30000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, std::size_t(got));
                continue;
            }
            close(fds[i].fd);
            // poll skips negative descriptors, so the closed pipe drops out of later rounds.
            fds[i].fd = -1;
            --open;
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    // The exit code stays -1 when the probe did not start or did not exit by itself, for example
    // after a signal.
    int status = 0;
    if (run.pid > 0 && waitpid(run.pid, &status, 0) == run.pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

// Reading stops at the first word that is no number, so callers compare the count with what they
// expect.
std::vector<unsigned> numbersOf(const std::string& out)
{
    std::vector<unsigned> numbers;
    std::istringstream lines(out);
    unsigned number;
    while (lines >> number)
        numbers.push_back(number);
    return numbers;
}
