// KEL's defaults and statics: the application object as the core sees it,
// its paths, the quitting flag and the web root.
#include "kelapp.hpp"

#include "filepath.hpp"
#include "kelcoredata.hpp"
#include "keldebug.hpp"

#include <platform/afx_app.hpp>
#include <platform/afx_module.hpp>
#include <platform/input.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <cstdlib>
#include <optional>
#include <string>

bool KEL::kelIsServerApp = false;
bool KEL::kelOsIsMultiByteLanguageBased = false;
bool KEL::fQuitting = false;
KelTimer* KEL::fTimer = nullptr;
int KEL::fShow = 0;
KelTable* KEL::fResourceTable = nullptr;

KEL::~KEL() = default;

void KEL::eatMessages(unsigned long)
{
    KEL_ASSERT_MSG(false, "eatMessages must be overridden in subclass.");
}

long KEL::handleIPC(unsigned int, unsigned int, long) { return 0; }
unsigned long KEL::hiPriorityThreadID() { return 0; }
KelProbeObject* KEL::getDefaultHelpViewer() { return nullptr; }
void KEL::addStyleList(KelTable*, bool) { }
AFX_MODULE_STATE* KEL::getModuleState() { return nullptr; }

KEL* KEL::KELp()
{
    return dynamic_cast<KEL*>(AfxGetApp());
}

HINSTANCE KEL::getHInstance()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_hInstance)
        return app->m_hInstance;
    return AfxGetAppModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE KEL::getHPrevInstance()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_hPrevInstance : nullptr;
}

char* KEL::getCmdLine()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_lpCmdLine : nullptr;
}

int KEL::getCmdShow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_nCmdShow : 0;
}

void KEL::setCmdShow(int show)
{
    if (CWinApp* app = AfxGetApp())
        app->m_nCmdShow = show;
}

void KEL::quit(int exitCode)
{
    if (fQuitting || KelCoreData::getisSimulating()())
        return;
    setQuitting(true);
    PostQuitMessage(exitCode);
}

namespace {

// The calling thread's pump: its thread object's when it has one, else a
// plain retrieve, translate and dispatch whose idle step does nothing.
class Pump {
public:
    Pump() : fThread(AfxGetThread()) { }

    // False for the quit message, which is posted again with its code.
    bool pumpOne()
    {
        if (fThread) {
            if (!fThread->PumpMessage()) {
                PostQuitMessage(static_cast<int>(fThread->m_msgCur.wParam));
                return false;
            }
            if (fThread->IsIdleMessage(&fThread->m_msgCur))
                restartIdle();
            return true;
        }
        if (GetMessage(&fPlain, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(fPlain.wParam));
            return false;
        }
        TranslateMessage(&fPlain);
        DispatchMessage(&fPlain);
        restartIdle();
        return true;
    }

    bool idleWanted() const { return fIdle; }
    void idleStep()
    {
        if (!fThread || !fThread->OnIdle(fIdleCount++))
            fIdle = false;
    }
    void restartIdle()
    {
        fIdle = true;
        fIdleCount = 0;
    }

private:
    CWinThread* fThread;
    MSG fPlain {};
    bool fIdle { true };
    LONG fIdleCount { 0 };
};

bool messageWaits(MSG& seen)
{
    return PeekMessage(&seen, nullptr, 0, 0, PM_NOREMOVE);
}

bool matches(const MSG& seen, const MSG& awaited)
{
    return seen.message == awaited.message && (awaited.wParam == 0 || seen.wParam == awaited.wParam) &&
        (awaited.lParam == 0 || seen.lParam == awaited.lParam);
}

bool threadRuns(HANDLE thread)
{
    DWORD code = 0;
    return GetExitCodeThread(thread, &code) && code == STILL_ACTIVE;
}

} // namespace

void KEL::wait(unsigned long milliseconds, bool pump)
{
    if (!pump) {
        Sleep(milliseconds);
        return;
    }
    const DWORD start = GetTickCount();
    // The timer wakes the wait at its end when nothing else comes; the tick
    // count decides, so an early or repeated WM_TIMER of it does no harm.
    UINT_PTR deadline = milliseconds ? SetTimer(nullptr, 0, milliseconds, nullptr) : 0;
    Pump pumping;
    MSG seen;
    while (twTicksSince(start, GetTickCount()) < milliseconds) {
        if (messageWaits(seen)) {
            if (!pumping.pumpOne())
                break;
        } else if (pumping.idleWanted()) {
            pumping.idleStep();
        } else {
            WaitMessage();
        }
    }
    if (deadline)
        KillTimer(nullptr, deadline);
}

int KEL::waitForMessage(MSG& awaited, void* thread)
{
    HANDLE handle = static_cast<HANDLE>(thread);
    const bool noThread = handle == INVALID_HANDLE_VALUE;
    // A thread that ends without posting the message is seen after an idle
    // step; the timer brings one when nothing else comes.
    struct Poll {
        UINT_PTR timer;
        ~Poll()
        {
            if (timer)
                KillTimer(nullptr, timer);
        }
    } poll { noThread ? 0 : SetTimer(nullptr, 0, 100, nullptr) };
    Pump pumping;
    MSG seen;
    for (;;) {
        while (pumping.idleWanted() && !messageWaits(seen)) {
            pumping.idleStep();
            if (!noThread && !threadRuns(handle))
                return 0;
        }
        if (!noThread && ResumeThread(handle) == 0xFFFFFFFF)
            return 0;
        do {
            // Only the head of the queue as it is now is tested: a message
            // that came while the pump waited is looked at before it is
            // pumped.
            if (!messageWaits(seen)) {
                WaitMessage();
                continue;
            }
            if (matches(seen, awaited))
                return 1;
            if (!pumping.pumpOne())
                return 0;
        } while (messageWaits(seen));
    }
}

AFX_MODULE_STATE* KEL_GET_MODULE_STATE()
{
    if (KEL* app = KEL::KELp()) {
        if (AFX_MODULE_STATE* state = app->getModuleState())
            return state;
    }
    return AfxGetAppModuleState();
}

namespace {

KelFilePath& launchPath()
{
    static KelFilePath path;
    return path;
}

KelFilePath& exeFileName()
{
    static KelFilePath path;
    return path;
}

} // namespace

KelFilePath& KEL::getLaunchPath() { return launchPath(); }
void KEL::setLaunchPath(const KelFilePath& path) { launchPath() = path; }
KelFilePath& KEL::getExeFileName() { return exeFileName(); }
void KEL::setExeFileName(const KelFilePath& path) { exeFileName() = path; }

KelFilePath kelWWWRootDir()
{
    // Read once: the variable of the process's start is the one that counts.
    static const std::optional<std::string> root = []() -> std::optional<std::string> {
        const char* value = std::getenv("KEL_WWW_ROOT");
        if (!value)
            return std::nullopt;
        return std::string(value);
    }();
    if (root) {
        std::string dir = *root;
        if (dir.empty() || dir.back() != '\\')
            dir += '\\';
        return KelFilePath(dir.c_str());
    }
    KelFilePath dir(KEL::getLaunchPath().getDrivePath());
    dir.popSubDir();
    dir.appendSubDir("www");
    return dir;
}
