// ShellExecute: a program started from an argument vector, a document
// recorded, since no viewer is here, and every request kept for tests.
#include "../kernel/pathname.hpp"

#include <platform/kernel.hpp>
#include <platform/shell.hpp>

#include <deque>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tw::shell {

namespace {

constexpr std::uintptr_t kSuccess = 42;  // any answer above 32 is success
constexpr std::size_t kRequestsKept = 100;

struct Requests {
    std::mutex mutex;
    std::deque<TwShellRequest> kept;
};

Requests& requests()
{
    static Requests* theRequests = new Requests;
    return *theRequests;
}

// Blanks separate arguments; double quotes group, \" is a quote. No
// character means anything else: no command interpreter sees the text.
std::vector<std::string> splitParameters(const std::string& text)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(current);
    return arguments;
}

bool isProgram(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Starts the program; the process is waited for by a thread of its own, so
// that it leaves nothing behind when it ends.
DWORD start(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return 0;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return static_cast<DWORD>(pid);
}

std::uintptr_t execute(TwShellRequest& request)
{
    std::string verb = request.verb;
    if (!verb.empty() && !tw::kernel::equalsIgnoringCase(verb, "open"))
        return SE_ERR_NOASSOC;
    if (request.file.empty())
        return ERROR_FILE_NOT_FOUND;
    std::string path = request.file;
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    std::string directory;
    if (!request.directory.empty()) {
        std::optional<std::string> found = tw::kernel::diskPath(request.directory);
        if (!found)
            return ERROR_PATH_NOT_FOUND;
        directory = *found;
        if (path.front() != '/')
            path = directory + "/" + path;
    }
    std::optional<std::string> onDisk = tw::kernel::diskPath(path);
    struct stat info {};
    if (!onDisk || ::stat(onDisk->c_str(), &info) != 0)
        return onDisk ? tw::kernel::errorForPath(ENOENT, *onDisk) : ERROR_FILE_NOT_FOUND;
    if (!isProgram(*onDisk))
        return kSuccess;  // a document: nothing here shows it
    request.arguments = splitParameters(request.parameters);
    request.pid = start(*onDisk, request.arguments, directory);
    return request.pid ? kSuccess : SE_ERR_ACCESSDENIED;
}

} // namespace

} // namespace tw::shell

using namespace tw::shell;

HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    TwShellRequest request { owner, verb ? verb : "", file ? file : "", parameters ? parameters : "",
                             directory ? directory : "", show, {}, 0, 0 };
    request.result = execute(request);
    std::uintptr_t result = request.result;
    Requests& r = requests();
    std::lock_guard lock(r.mutex);
    r.kept.push_back(std::move(request));
    if (r.kept.size() > kRequestsKept)
        r.kept.pop_front();
    return reinterpret_cast<HINSTANCE>(result);
}

std::vector<TwShellRequest> twLastShellRequests()
{
    Requests& r = requests();
    std::lock_guard lock(r.mutex);
    return { r.kept.begin(), r.kept.end() };
}

void twResetShellRequests()
{
    Requests& r = requests();
    std::lock_guard lock(r.mutex);
    r.kept.clear();
}
