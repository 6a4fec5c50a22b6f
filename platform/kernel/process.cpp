// Child processes and anonymous pipes. A child is started with
// posix_spawn from an argument vector, never through a shell; a thread of
// its own waits for it, so that its handle becomes signalled when it ends
// and nothing is left behind. A pipe end is a file descriptor made
// close-on-exec, so a child holds only the ends it is given.
#include "handle.hpp"
#include "pathname.hpp"

#include <platform/kernel.hpp>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts child processes, follows them to their end and moves their output through pipes, all
// behind kernel handles. A command line is split into arguments, the program and directory are
// matched to the disk, and the spawned child becomes a Process whose state its waiter thread
// changes once, under the kernel lock. Pipe calls turn a handle into a PipeEnd and work on its
// descriptor. To read a child's output to the end, a caller passes the write end at creation and
// then closes its own handle to it, since a pipe ends only when no writer is left.
extern char** environ;

namespace tw::kernel {
namespace {

// Owns its descriptor: the destructor closes it when the last reference goes, so nothing else may
// close it while the object lives.
class PipeEnd final : public KernelObject {
public:
    explicit PipeEnd(int fd) : fFd(fd) { }
    ~PipeEnd() override { close(fFd); }
    int fd() const { return fFd; }

private:
    int fFd;
};

// fEnded and fExitCode are written and read under the kernel lock. fEnded never goes back to
// false, so an ended process stays signalled for later waits too.
class Process final : public KernelObject {
public:
    explicit Process(pid_t pid) : fPid(pid) { }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD) const override { return fEnded; }
    DWORD exitCode() const { return fEnded ? fExitCode : STILL_ACTIVE; }

    // The waiter keeps the process until the child has ended.
    void watch()
    {
        // Taken before the thread starts, so that closing the handle at once cannot destroy the
        // object the thread is about to use.
        addRef();
        std::thread([this] {
            int status = 0;
            // A signal can interrupt the wait without the child having ended, so only EINTR
            // repeats it.
            while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) { }
            {
                KernelLock lock;
                // A child that exits with 3 gives 3; one killed by signal 9 gives 128 + 9 = 137,
                // as shells report it.
                fExitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                              : 128 + static_cast<DWORD>(WTERMSIG(status));
                fEnded = true;
                // Still under the lock, so a woken waiter finds the exit code and the flag already
                // set together.
                wakeWaiters();
            }
            // This may drop the last reference and destroy the object, so nothing may touch it
            // afterwards, and the lock's scope has ended before it.
            release();
        }).detach();
    }

private:
    pid_t fPid;
    bool fEnded { false };
    DWORD fExitCode { STILL_ACTIVE };
};

// The descriptor of a pipe end's handle, or -1.
int pipeDescriptor(HANDLE handle)
{
    KernelLock lock;
    PipeEnd* end = findLocked<PipeEnd>(handle);
    return end ? end->fd() : -1;
}

DWORD spawnError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    default:
        return twErrorFromErrno(error);
    }
}

} // namespace
} // namespace tw::kernel

using namespace tw::kernel;

// Splits at spaces and tabs outside quotes. Quotes may open and close within an argument, so a"b
// c"d is the single argument ab cd, and a lone "" gives an empty argument. A quote left open runs
// to the end of the text.
std::vector<std::string> twSplitCommandLine(const char* commandLine)
{
    std::vector<std::string> arguments;
    if (!commandLine)
        return arguments;
    const std::string text(commandLine);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '\\') {
                std::size_t backslashes = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                // Backslashes are special only before a quote, where each pair gives one. Two
                // before a quote give one backslash and leave the quote to the next round as a
                // delimiter; three give one backslash and a literal quote. Elsewhere, as in
                // C:\dir, they are kept as they are.
                if (i < text.size() && text[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
                continue;
            }
            if (text[i] == '"') {
                // Inside quotes, "" is a quote that goes on quoting.
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += text[i++];
        }
        arguments.push_back(argument);
    }
    return arguments;
}

BOOL twCreateProcessFromArguments(const std::vector<std::string>& arguments, LPCSTR currentDirectory,
                                  LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation)
{
    if (arguments.empty() || arguments.front().empty() || !processInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string directory;
    if (currentDirectory && *currentDirectory) {
        std::optional<std::string> found = diskPath(currentDirectory);
        if (!found) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        directory = *found;
    }
    int output = -1;
    int error = -1;
    // A null handle, or one that is not a pipe end, leaves -1, and the child then shares this
    // process's own stream. The input handle is not consulted.
    if (startupInfo && (startupInfo->dwFlags & STARTF_USESTDHANDLES)) {
        output = startupInfo->hStdOutput ? pipeDescriptor(startupInfo->hStdOutput) : -1;
        error = startupInfo->hStdError ? pipeDescriptor(startupInfo->hStdError) : -1;
    }
    std::string program = arguments.front();
    // A name with a separator is made absolute here, before the child changes directory, so a
    // relative program is found from the caller's directory and not the child's. A bare name is
    // left for posix_spawnp to look up in PATH.
    if (program.find('/') != std::string::npos || program.find('\\') != std::string::npos) {
        std::optional<std::string> onDisk = diskPath(program);
        if (onDisk)
            program = *onDisk;
    }
    std::vector<char*> argv;
    // The vector holds pointers into `program` and `arguments`, so neither may change between here
    // and the spawn.
    argv.push_back(program.data());
    for (std::size_t k = 1; k < arguments.size(); ++k)
        argv.push_back(const_cast<char*>(arguments[k].c_str()));
    argv.push_back(nullptr);

    // The child carries out these actions in the order they are added. Its input is empty from the
    // start, and the copies dup2 makes on 1 and 2 lack the close-on-exec flag, so they outlast the
    // exec while the original descriptors do not.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    if (error >= 0)
        posix_spawn_file_actions_adddup2(&actions, error, 2);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    // The error comes back as the return value, not through errno. The child receives this
    // process's environment.
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        SetLastError(spawnError(failed));
        return FALSE;
    }
    auto* process = new Process(pid);
    // Watching begins before the handle exists, so the child is waited for even when the insertion
    // fails.
    process->watch();
    HANDLE handle = insertObject(process);
    if (!handle)
        return FALSE;
    *processInformation = { handle, nullptr, static_cast<DWORD>(pid), static_cast<DWORD>(pid) };
    return TRUE;
}

// A given application name replaces the first word of the command line: /bin/ls with "ls -l" runs
// /bin/ls with -l. The inheritance flag, creation flags and environment block are ignored.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID, LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation)
{
    std::vector<std::string> arguments = twSplitCommandLine(commandLine);
    if (applicationName && *applicationName) {
        if (arguments.empty())
            arguments.emplace_back(applicationName);
        else
            arguments.front() = applicationName;
    }
    return twCreateProcessFromArguments(arguments, currentDirectory, startupInfo, processInformation);
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    KernelLock lock;
    Process* child = findLocked<Process>(process);
    if (!child || !exitCode)
        return FALSE;
    *exitCode = child->exitCode();
    return TRUE;
}

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, LPSECURITY_ATTRIBUTES, DWORD)
{
    if (!readEnd || !writeEnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        SetLastError(twErrorFromErrno(errno));
        return FALSE;
    }
    HANDLE reading = insertObject(new PipeEnd(fds[0]));
    if (!reading) {
        // Only the write descriptor is closed by hand, because the read one already belongs to a
        // PipeEnd; after the second insertion fails, closing the read handle does the same work.
        close(fds[1]);
        return FALSE;
    }
    HANDLE writing = insertObject(new PipeEnd(fds[1]));
    if (!writing) {
        CloseHandle(reading);
        return FALSE;
    }
    *readEnd = reading;
    *writeEnd = writing;
    return TRUE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID)
{
    // The read may block for long, so it holds a reference instead of the kernel lock: other calls
    // go on, and the descriptor stays open even if the handle is closed meanwhile.
    ObjectRef<PipeEnd> end = referenceObject<PipeEnd>(file);
    if (!end || !buffer) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ssize_t n;
    do {
        n = ::read(end->fd(), buffer, toRead);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        SetLastError(twErrorFromErrno(errno));
        return FALSE;
    }
    // Fewer bytes than asked for is normal. At the end of the pipe n is 0, and the call succeeds
    // with a count of 0.
    if (read)
        *read = static_cast<DWORD>(n);
    return TRUE;
}

// Reports how many bytes wait without taking or copying them, so `read` is always set to 0. An
// empty pipe succeeds with 0 available, which lets a caller avoid a ReadFile that would block.
BOOL PeekNamedPipe(HANDLE pipe, LPVOID, DWORD, LPDWORD read, LPDWORD available, LPDWORD left)
{
    ObjectRef<PipeEnd> end = referenceObject<PipeEnd>(pipe);
    if (!end) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    int waiting = 0;
    if (ioctl(end->fd(), FIONREAD, &waiting) != 0) {
        SetLastError(twErrorFromErrno(errno));
        return FALSE;
    }
    if (read)
        *read = 0;
    if (available)
        *available = static_cast<DWORD>(waiting);
    if (left)
        *left = 0;
    return TRUE;
}
