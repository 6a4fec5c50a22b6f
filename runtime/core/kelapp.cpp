// KEL's defaults and statics: the application object as the core sees it,
// its paths, the quitting flag and the web root.
#include "kelapp.hpp"

#include "filepath.hpp"
#include "kelcoredata.hpp"
#include "keldebug.hpp"

#include <platform/afx_module.hpp>
#include <platform/user.hpp>

#include <cstdlib>
#include <optional>
#include <string>

// Keeps process-wide application state in statics and answers questions about the running program
// by asking MFC's application object anew on each call. KELp casts that object to KEL, and
// KEL_GET_MODULE_STATE goes through it so that a subclass can supply its own module state.
// kelWWWRootDir builds on the launch path when the environment names no root, so setLaunchPath has
// to come before it.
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
// Null makes KEL_GET_MODULE_STATE fall back to MFC's own module state.
AFX_MODULE_STATE* KEL::getModuleState() { return nullptr; }

KEL* KEL::KELp()
{
    // Null when there is no application object or it is not a KEL.
    return dynamic_cast<KEL*>(AfxGetApp());
}

HINSTANCE KEL::getHInstance()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_hInstance)
        return app->m_hInstance;
    // Covers calls made before the application object exists or has its instance handle.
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
    // Set before posting, so that a second quit returns above and only the first exit code is
    // posted.
    setQuitting(true);
    PostQuitMessage(exitCode);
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
    // Made on first use, so that a static of another file may use it while being constructed.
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
        // C:\site becomes C:\site\, and a variable set to nothing gives a lone backslash, not the
        // default.
        if (dir.empty() || dir.back() != '\\')
            dir += '\\';
        return KelFilePath(dir.c_str());
    }
    KelFilePath dir(KEL::getLaunchPath().getDrivePath());
    dir.popSubDir();
    dir.appendSubDir("www");
    return dir;
}
