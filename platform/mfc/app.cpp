// The class library's application object. With no WinMain to hand it its
// start-up values, the object takes them itself when it is constructed: the
// program's module, its file name and its arguments (from the kernel's record
// of the process), and the constructing thread.
#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

std::mutex& appMutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::vector<std::string> programArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// The arguments after the program's name as one line, in the form the
// framework's argument splitting reads back: blanks between arguments, double
// quotes around an argument that is empty or holds a blank or a tab.
std::string commandLineOf(const std::vector<std::string>& arguments)
{
    std::string line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!line.empty())
            line += ' ';
        const std::string& argument = arguments[i];
        if (argument.empty() || argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

std::string exeNameOf(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string programPath()
{
    std::string path(4096, '\0');
    const DWORD length = GetModuleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_exeName(exeNameOf(programPath()))
    , m_cmdLine(commandLineOf(programArguments()))
{
    m_appName = lpszAppName ? lpszAppName : m_exeName;
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_lpCmdLine = m_cmdLine.data();
    m_nThreadID = GetCurrentThreadId();

    AFX_MODULE_STATE* app = AfxGetAppModuleState();
    m_hInstance = app->m_hCurrentInstanceHandle;
    std::lock_guard lock(appMutex());
    if (!app->m_pCurrentWinApp) {
        app->m_pCurrentWinApp = this;
        app->m_lpszCurrentAppName = m_pszAppName;
    }
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* app = AfxGetAppModuleState();
    std::lock_guard lock(appMutex());
    if (app->m_pCurrentWinApp == this) {
        app->m_pCurrentWinApp = nullptr;
        app->m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}

CWinApp* AfxGetApp()
{
    std::lock_guard lock(appMutex());
    return AfxGetAppModuleState()->m_pCurrentWinApp;
}
