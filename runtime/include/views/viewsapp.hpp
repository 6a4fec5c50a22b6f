// KELApp, the application object of every program built on the views
// library: the object library's KELAppBase owns start-up, the loop and the
// exit; this class gives them what needs views. The styles of the
// libraries and of the application, the shells' accelerators and Tab, the
// views' tool tips, the help viewer the project names, the check that a
// locally started program can run without a browser, the first window, the
// application messages for shells and events, and the closing of every
// shell at exit.
#pragma once

#include <kelappbase.hpp>

class KelEvent;
class KelProbeObject;
class KelShell;
class KelTable;

class KELApp : public KELAppBase {
public:
    // Generated programs declare theirs without a name ("KELApp theApp;").
    explicit KELApp(const char* name = nullptr);
    // Clears the view globals and the style list before the base goes.
    ~KELApp() override;

    // --- the class library's operations, in slot order
    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PumpMessage() override;
    BOOL OnIdle(LONG count) override;
    BOOL IsIdleMessage(MSG* msg) override;
    int ExitInstance() override;
    BOOL ProcessMessageFilter(int code, LPMSG msg) override;
    BOOL InitApplication() override;
    BOOL SaveAllModified() override;

    // --- the core's operations
    long handleIPC(unsigned int message, unsigned int wParam, long lParam) override;
    KelProbeObject* getDefaultHelpViewer() override;
    void addStyleList(KelTable* styles, bool update) override;

    // Shell accelerators and Tab traversal; true when the key was consumed.
    bool matchAccelerator(MSG& msg) override;
    void setFilterToolTipHandler(void (*&filter)(MSG*, CWnd*)) override;
    void readStylesFromDLLs() override;
    bool displayMainDialog() override;
    void addStyles(KelTable* table) override;
    bool validAsStandalone() override;
    bool initApp() override;
    // Closes every shell, each once, then the base's exit; always true.
    bool exitApp() override;
    void* createFramework() override;
};

// The application messages, as the main thread's loop sees them before the
// class library: the menu loop's mouse handlers, the idle kick, and the
// four registered messages that carry an address. True when the message
// was consumed; `result` then holds its answer.
bool kelPreTranslateAppMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);

// The keys of a shell: its accelerators, Tab, and what a modeless or
// top-level shell leaves to its popup parent.
bool kelMatchShellAccelerator(MSG& msg, KelShell* shell);

// Post the event or the object whose edit is done to the application's
// thread, as KEL_EVENT_MESSAGE and KEL_EDIT_DONE. Only an address posted
// through these is ever followed. The event is the queue's from here on:
// its `process` runs on the main thread and it is freed afterwards (or at
// unload, unrun). The object is counted until its message is handled.
// False when there is no application or the post failed (the event is
// then still the caller's).
bool kelPostEventMessage(KelEvent* event);
bool kelPostEditDone(KelProbeObject* object);
