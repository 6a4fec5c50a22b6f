// The class library's thread and application objects: the message pump with
// its idle processing, the pre-translation chain, the main window and the
// wait cursor. The program has one application object, usually a static
// object; its constructor makes it the application of the process and the
// thread object of the constructing thread.
//
// The pump (Run): while idle processing is wanted and no message waits,
// OnIdle(0), OnIdle(1), ... until it answers FALSE; then PumpMessage while
// messages wait. A message for which IsIdleMessage is TRUE asks for idle
// processing again from count 0; the quit message ends the loop with
// ExitInstance. Idle count 0 sends WM_IDLEUPDATECMDUI to the main window and
// its descendants; count 1 frees the temporary objects of the handle maps.
#pragma once

#include <platform/afx_object.hpp>
#include <platform/types.hpp>
#include <platform/user.hpp>

#include <string>

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    // The message loop of the thread; answers ExitInstance's answer.
    virtual int Run();
    // The messages of the thread pass here first: the window the message is
    // for and then each of its parents (up to the main window) are asked
    // (CWnd::PreTranslateMessage); a message of a window outside the main
    // window's tree goes to the main window last. TRUE: consumed.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Retrieves one message (waiting for it) into m_msgCur and dispatches it
    // unless PreTranslateMessage consumes it; FALSE for the quit message.
    // WM_KICKIDLE is never dispatched.
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    // FALSE for what must not restart idle processing: WM_PAINT, the caret's
    // timer (0x0118), and a mouse move that repeats the last one's point.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // A message seen by a loop that has no pre-translation of its own (code:
    // a MSGF_ value); the class library's own answer is FALSE.
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual CWnd* GetMainWnd();

    // The thread's main window; when it is destroyed, the thread is asked to
    // quit and this becomes null.
    CWnd* m_pMainWnd { nullptr };
    CWnd* m_pActiveWnd { nullptr };
    // The thread that constructed the object.
    DWORD m_nThreadID { 0 };
    BOOL m_bAutoDelete { FALSE };
    // The message being processed by the pump.
    MSG m_msgCur {};

protected:
    POINT m_ptCursorLast { -1, -1 };
    UINT m_nMsgLast { 0 };
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application is named after the program file.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    BOOL InitInstance() override;
    // Without a main window an application the user started (AfxOleGetUserCtrl)
    // quits (after a warning on the debugger output), then the thread's loop
    // runs; one started for automation keeps running for its clients.
    int Run() override;
    // Count 0 and 1 as the thread's; answers TRUE for count 0 only.
    BOOL OnIdle(LONG lCount) override;
    // Answers the exit code of the program.
    int ExitInstance() override;
    virtual BOOL InitApplication();
    // TRUE: nothing keeps the application from closing.
    virtual BOOL SaveAllModified();
    // 1 shows the wait cursor and counts, -1 counts down and at 0 puts back
    // the cursor that was shown before, 0 shows the wait cursor again while
    // the count is above 0.
    virtual void DoWaitCursor(int nCode);

    HINSTANCE m_hInstance { nullptr };
    HINSTANCE m_hPrevInstance { nullptr };
    // The program's arguments after its name, separated by blanks; an argument
    // holding a blank or a tab is enclosed in double quotes.
    LPSTR m_lpCmdLine { nullptr };
    // How the main window is first shown: 1, shown normally (SW_SHOWNORMAL).
    int m_nCmdShow { 1 };
    LPCSTR m_pszAppName { nullptr };
    // The program file's name without directory and extension.
    LPCSTR m_pszExeName { nullptr };
    int m_nWaitCursorCount { 0 };
    HCURSOR m_hcurWaitCursorRestore { nullptr };
    // The key under "Software" that holds the application's settings, and
    // the name of its profile; null until the framework names them.
    LPCSTR m_pszRegistryKey { nullptr };
    LPCSTR m_pszProfileName { nullptr };
    // Names both; the texts are copied and the previous ones let go.
    void twSetRegistryNames(LPCSTR registryKey, LPCSTR profileName);

private:
    std::string m_registryKey;
    std::string m_profileName;
    std::string m_appName;
    std::string m_exeName;
    std::string m_cmdLine;
};

// The application object of the process, or null.
CWinApp* AfxGetApp();
// The calling thread's thread object (the application's on its thread), or
// null.
CWinThread* AfxGetThread();
// The calling thread's main window, or null.
CWnd* AfxGetMainWnd();
// The message the calling thread's pump processes.
MSG* AfxGetCurrentMessage();
void AfxPostQuitMessage(int exitCode);
// Whether the user controls the application (TRUE unless it was started for
// automation, which its start-up says with AfxOleSetUserCtrl(FALSE)).
BOOL AfxOleGetUserCtrl();
void AfxOleSetUserCtrl(BOOL bUserCtrl);

// The program entry of an application object: AfxGetApp()'s InitApplication
// and InitInstance, then Run, whose answer (ExitInstance's) is the exit code.
// When InitApplication fails the code is -1; when InitInstance fails,
// ExitInstance runs and its answer is the code. The program signals (platform/progsignals.hpp) are on from before
// InitInstance until the loop has ended: SIGTERM ends the loop with code 0,
// and with TW_SNAPSHOT_DIR set the windows are written as pictures. Answers
// -1 without an application object. Of the start-up values only the show
// command is taken (into m_nCmdShow): the application object took the
// others when it was made. A program gets `main` from the twappmain archive,
// which calls this with SW_SHOWNORMAL.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
