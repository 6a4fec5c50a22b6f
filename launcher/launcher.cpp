#include "launcher.hpp"

#include <framewk.hpp>
#include <helpview.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <cstdio>

namespace {

const char kApplicationName[] = "Tarnwick Internet";

// The loop is reached only when start-up made the framework and showed the
// builder; an exit without it is a failed start, which must not end with
// status 0 (`make run` would seem to have worked).
bool gLoopRan = false;

} // namespace

KelLauncherApp::KelLauncherApp() : KELApp(nullptr) { m_pszAppName = kApplicationName; }

KelLauncherApp::~KelLauncherApp() { m_pszAppName = nullptr; }

int KelLauncherApp::Run()
{
    gLoopRan = true;
    return KELApp::Run();
}

BOOL KelLauncherApp::PreTranslateMessage(MSG* msg)
{
    if (msg && kelLauncherContextHelp(*msg))
        return TRUE;
    return KELApp::PreTranslateMessage(msg);
}

BOOL KelLauncherApp::PumpMessage() { return KELApp::PumpMessage(); }

BOOL KelLauncherApp::OnIdle(LONG count) { return KELApp::OnIdle(count); }

BOOL KelLauncherApp::IsIdleMessage(MSG* msg) { return KELApp::IsIdleMessage(msg); }

int KelLauncherApp::ExitInstance()
{
    const int code = KELApp::ExitInstance();
    if (gLoopRan)
        return code;
    const char* framework = KelMetaObject::getFrameworkClassName();
    std::fprintf(stderr,
                 "Tarnwick: the builder could not start: its framework class '%s' could not be created or did not "
                 "initialise\n",
                 framework ? framework : "");
    return code != 0 ? code : 1;
}

BOOL KelLauncherApp::ProcessMessageFilter(int code, LPMSG msg) { return KELApp::ProcessMessageFilter(code, msg); }

BOOL KelLauncherApp::SaveAllModified() { return KELApp::SaveAllModified(); }

bool kelLauncherContextHelp(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1)
        return false;
    KelFramework* frame = KelFramework::fMainFrame;
    KelHelpViewer* viewer = frame ? frame->getHelpViewer<KelHelpViewer>() : nullptr;
    if (!viewer)
        return false;
    KelShell* dialog = KelContainer::fRRInfo.getDialogFrame();
    if (!dialog || dialog != static_cast<KelShell*>(KelShell::currentMainShellView()))
        return false;
    KelRef<KelView> selected(KelContainer::fRRInfo.getSelectedView());
    if (selected.isNull() || !selected->viewIsRearranging())
        return false;
    const KelString context = KelString("Controls") + KelString("/") + selected->getPrettyName();
    viewer->callSystemHelp(context, KelHelpViewer::fDefaultHelpFile);
    return true;
}
