// The class library's thread and application objects: the pump with its
// idle processing and pre-translation, and the wait cursor. With no WinMain
// to hand it its start-up values, the application object takes them itself
// when it is constructed: the program's module, its file name and its
// arguments (from the kernel's record of the process), and the constructing
// thread.
#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

std::mutex& appMutex()
{
    // Allocated once and never deleted, so the mutex still exists when an application object with
    // static storage is destroyed at exit and its destructor takes the lock.
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::vector<std::string> programArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    // A NUL ends each argument: "prog\0-x\0\0" gives prog, -x and an empty argument. A last piece
    // without a NUL runs to the end of the data, and a file that cannot be read gives an empty
    // list.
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
    // Index 0 is the program itself and is left out: prog, a b, x becomes "a b" x.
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
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name.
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
    // A length that fills the buffer is taken as a name that was cut off, and the path becomes
    // empty rather than wrong.
    path.resize(length < path.size() ? length : 0);
    return path;
}

} // namespace

// --- The thread ------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CWinThread, CCmdTarget, nullptr)

CWinThread::CWinThread()
    : m_nThreadID(GetCurrentThreadId())
{
}

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    // Starting as idle lets OnIdle run before the first message is taken. It is called with 0, 1,
    // 2 and so on until it returns FALSE or a message arrives.
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            // With idle work done and the queue empty, the thread sleeps here inside GetMessage.
            // FALSE means the loop is over, and ExitInstance supplies the result.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* mainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(mainWnd ? mainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A window outside the main window's tree (a modeless pop-up) gets the
    // main window's accelerators last.
    if (mainWnd && pMsg->hwnd) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        if (target && target->GetTopLevelParent() != mainWnd)
            return mainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    // GetMessage gives 0 for WM_QUIT and -1 for an error, and both end the pump. After WM_QUIT,
    // m_msgCur still holds its exit code for ExitInstance.
    if (GetMessage(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    // WM_KICKIDLE is taken but not delivered. Its use is to wake Run, where IsIdleMessage accepts
    // it and the idle count starts again at 0.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* mainWnd = m_pMainWnd;
        if (mainWnd && IsWindow(mainWnd->m_hWnd) && mainWnd->IsWindowVisible()) {
            // SendMessageToDescendants reaches the children only, so the main window gets its own
            // call first.
            AfxCallWndProc(mainWnd, mainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            mainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        // The unlock with TRUE lets the temporary window wrappers be discarded, which is why a
        // pointer from FromHandle must not be kept beyond the current message.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Windows can repeat a mouse move at an unchanged position, for instance when windows
        // change under the cursor. Counting it as activity would let idle work set itself off
        // again.
        if (pMsg->pt.x == m_ptCursorLast.x && pMsg->pt.y == m_ptCursorLast.y && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    constexpr UINT kCaretTimer = 0x0118;
    // Painting and the caret's blinking go on without the user doing anything, so they do not
    // restart idle work.
    return pMsg->message != WM_PAINT && pMsg->message != kCaretTimer;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG)
{
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

// --- The application --------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CWinApp, CWinThread, nullptr)

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_exeName(exeNameOf(programPath()))
    , m_cmdLine(commandLineOf(programArguments()))
{
    // The public pointers below point into these member strings, so a string must not be changed
    // without taking its pointer again.
    m_appName = lpszAppName ? lpszAppName : m_exeName;
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_lpCmdLine = m_cmdLine.data();

    AFX_MODULE_STATE* app = AfxGetAppModuleState();
    m_hInstance = app->m_hCurrentInstanceHandle;
    std::lock_guard lock(appMutex());
    // The first application object becomes the current one; a later one leaves the module state as
    // it is.
    if (!app->m_pCurrentWinApp) {
        app->m_pCurrentWinApp = this;
        app->m_lpszCurrentAppName = m_pszAppName;
    }
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* app = AfxGetAppModuleState();
    std::lock_guard lock(appMutex());
    // Only the registered object clears the record, so destroying another one leaves the current
    // application in place.
    if (app->m_pCurrentWinApp == this) {
        app->m_pCurrentWinApp = nullptr;
        app->m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (!m_pMainWnd && AfxOleGetUserCtrl()) {
        OutputDebugString("Warning: m_pMainWnd is NULL in CWinApp::Run - quitting application.\n");
        // The loop below still runs: it takes the posted WM_QUIT and leaves through ExitInstance
        // as usual.
        AfxPostQuitMessage(0);
    }
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Count 0 refreshes the command states and asks for another call; count 1 drops the temporary
    // maps and ends the idle phase. The base's result is ignored because it would stop after count
    // 0.
    if (lCount <= 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    return TRUE;
}

void CWinApp::DoWaitCursor(int nCode)
{
    // Code 0 only shows the wait cursor again while a wait is on. For nested waits, codes 1, 1,
    // -1, -1 give counts 1, 2, 1, 0: the old cursor is saved at the first and restored at the
    // last.
    if (nCode == 0 && m_nWaitCursorCount <= 0)
        return;
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = previous;
        return;
    }
    // An end without a beginning would leave -1 and swallow the next wait, so the count goes back
    // to 0.
    m_nWaitCursorCount = 0;
    SetCursor(m_hcurWaitCursorRestore);
}

CWinApp* AfxGetApp()
{
    std::lock_guard lock(appMutex());
    return AfxGetAppModuleState()->m_pCurrentWinApp;
}

CWinThread* AfxGetThread()
{
    CWinApp* app = AfxGetApp();
    // On a thread other than the application's the answer is null, and so AfxGetMainWnd and
    // AfxGetCurrentMessage give null there too.
    return app && app->m_nThreadID == GetCurrentThreadId() ? app : nullptr;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

MSG* AfxGetCurrentMessage()
{
    CWinThread* thread = AfxGetThread();
    return thread ? &thread->m_msgCur : nullptr;
}

void AfxPostQuitMessage(int exitCode)
{
    PostQuitMessage(exitCode);
}

namespace {
// Process-wide, as the application it describes.
std::atomic<BOOL> gUserCtrl { TRUE };
} // namespace

BOOL AfxOleGetUserCtrl()
{
    return gUserCtrl.load();
}

void AfxOleSetUserCtrl(BOOL bUserCtrl)
{
    gUserCtrl.store(bUserCtrl);
}

void CWinApp::twSetRegistryNames(LPCSTR registryKey, LPCSTR profileName)
{
    m_registryKey = registryKey ? registryKey : "";
    m_profileName = profileName ? profileName : "";
    // Taken after the assignments, which may move the strings' storage. A null argument stays a
    // null pointer, distinct from an empty name.
    m_pszRegistryKey = registryKey ? m_registryKey.c_str() : nullptr;
    m_pszProfileName = profileName ? m_profileName.c_str() : nullptr;
}
