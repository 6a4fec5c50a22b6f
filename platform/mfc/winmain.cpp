// The class library's program entry: the application object's start-up, its
// loop and its exit, with the program signals on around them.
#include <platform/afx_app.hpp>
#include <platform/progsignals.hpp>

int AfxWinMain(HINSTANCE, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hPrevInstance = hPrevInstance;
    app->m_nCmdShow = nCmdShow;
    // Before the start-up, so that a SIGTERM sent while the program starts
    // ends it through its exit rather than killing it.
    const BOOL signals = twStartProgramSignals();
    int code = -1;
    if (app->InitApplication())
        code = app->InitInstance() ? app->Run() : app->ExitInstance();
    if (signals)
        twStopProgramSignals();
    return code;
}
