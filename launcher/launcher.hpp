// KelLauncherApp, the application object of the builder program Tarnwick:
// the views library's application under the product's name, plus F1 help
// on the view that the developer is arranging. Everything else the builder
// does happens in the libraries.
#pragma once

#include <viewsapp.hpp>

class KelLauncherApp : public KELApp {
public:
    KelLauncherApp();
    // Resets the name before the bases go: the name is a constant text the
    // class library must never release.
    ~KelLauncherApp() override;

    int Run() override;
    // True when F1 was answered with the arranged view's help topic.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PumpMessage() override;
    BOOL OnIdle(LONG count) override;
    BOOL IsIdleMessage(MSG* msg) override;
    int ExitInstance() override;
    BOOL ProcessMessageFilter(int code, LPMSG msg) override;
    BOOL SaveAllModified() override;
};

// The launcher's F1: for a key-down of F1 while a view of the current main
// shell is selected and being arranged, the current framework's help
// viewer gets the topic "Controls/<pretty name>" in the default help file.
// True when it did; false leaves the message to KELApp.
bool kelLauncherContextHelp(const MSG& msg);
