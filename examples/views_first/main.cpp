// The views library's first program: a note with a text, a "done" mark and
// a button, shown in a frame that its resource fork describes. The
// framework class is the edited object: the text field shows and edits
// fText, the check box fDone, and the button calls press().
//
//   example_views_first         drives the window as a user would and
//                               prints what the note holds after each step;
//                               exits 1 when a step went wrong (with
//                               VIEWS_FIRST_SNAPSHOT set, the window is
//                               written there as PNG at the end)
//   example_views_first --run   runs until the window is closed
#include <viewsapp.hpp>

#include <box.hpp>
#include <fncbuttn.hpp>
#include <checkbox.hpp>
#include <embedvw.hpp>
#include <shell.hpp>
#include <strtype.hpp>
#include <viewhooks.hpp>

#include <framewk.hpp>
#include <kelnum.hpp>
#include <objectregister.hpp>

#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class FirstNote : public KelFramework {
public:
    KEL_GET_SDO(FirstNote)
    KEL_SET_EQUALTO(FirstNote)

    FirstNote() { fText = KelString("hello"); }

    KelString fText;
    KelNum<long> fDone { 0L };
    void press()
    {
        ++fPresses;
        std::printf("pressed\n");
    }
    int fPresses { 0 };
};

KEL_FNOFT_H(FirstNote)
KEL_FNOFT_V(FirstNote, void, (), 0)
KEL_FNOFT_T(FirstNote)
KEL_FNOFT_E(FirstNote, press, kelAdapter)
KEL_FNOFT_ET(FirstNote)
KEL_FNOPT_H(FirstNote, KelFramework, 1)
KEL_FNOPT_E(FirstNote, 0)
KEL_FNOPT_T(FirstNote)
KEL_FIOFT_H(FirstNote)
KEL_FIOFT_V(FirstNote, KelString, 0)
KEL_FIOFT_V(FirstNote, KelNum<long>, 1)
KEL_FIOFT_T(FirstNote)
KEL_FIOFT_E(FirstNote, fText)
KEL_FIOFT_E(FirstNote, fDone)
KEL_FIOFT_ET(FirstNote)
KEL_FIOPT_H(FirstNote, KelFramework, 2)
KEL_FIOPT_E(FirstNote, 0, 0)
KEL_FIOPT_E(FirstNote, 1, 0)
KEL_FIOPT_T(FirstNote)
KEL_CTC(FirstNote, 0, VIEWS_FIRST)
KEL_CREATE(FirstNote)
KEL_GET_MO(FirstNote)

namespace {

// The program's own option is not the framework's: the framework reads an
// empty command line.
class FirstApp : public KELApp {
public:
    FirstApp() : KELApp("views_first") { m_lpCmdLine = fLine; }
    char fLine[1] = { 0 };
};

void pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxGetApp() && AfxGetApp()->PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void typeKey(int key)
{
    twInjectKey(key, TRUE);
    twInjectKey(key, FALSE);
    pump();
}

std::string windowText(HWND window)
{
    char text[256] = {};
    GetWindowText(window, text, static_cast<int>(sizeof text));
    return text;
}

// The first view of the type, depth first.
template <class View>
View* find(KelView* view)
{
    if (auto* found = dynamic_cast<View*>(view))
        return found;
    for (long i = 0; view && i < view->numChildren(); ++i)
        if (View* found = find<View>(view->childView(i)))
            return found;
    return nullptr;
}

int failures = 0;

void check(bool ok, const char* step, const std::string& seen)
{
    std::printf("%s %s: %s\n", ok ? "ok" : "FAILED", step, seen.c_str());
    if (!ok)
        ++failures;
}

int runScript(FirstNote& note, KelShell& shell)
{
    auto* edit = find<KelStringType>(&shell);
    auto* done = find<KelCheckboxView>(&shell);
    auto* button = find<KelFunctionButton>(&shell);
    if (!edit || !done || !button || !edit->getHWND() || !done->getHWND() || !button->getHWND()) {
        std::printf("FAILED the dialog lacks its controls\n");
        return 1;
    }
    pump();
    check(windowText(shell.getHWND()) == "First note", "the frame's title", windowText(shell.getHWND()));
    check(windowText(edit->getHWND()) == "hello", "the text is shown", windowText(edit->getHWND()));

    note.fText = KelString("changed");
    pump();
    check(windowText(edit->getHWND()) == "changed", "a change of the text reaches the field",
          windowText(edit->getHWND()));

    SetFocus(edit->getHWND());
    SendMessage(edit->getHWND(), EM_SETSEL, 0, -1);
    pump();
    for (char key : std::string("TYPED"))
        typeKey(key);
    typeKey(VK_RETURN);
    const std::string typed = static_cast<const char*>(note.fText);
    check(typed == "typed", "typing and Enter reach the text", typed);

    SendMessage(done->getHWND(), BM_CLICK, 0, 0);
    pump();
    check(static_cast<long>(note.fDone) == 1, "the check box sets done", std::to_string(static_cast<long>(note.fDone)));
    note.fDone = 0L;
    pump();
    check(SendMessage(done->getHWND(), BM_GETCHECK, 0, 0) == BST_UNCHECKED, "done cleared clears the box",
          std::to_string(SendMessage(done->getHWND(), BM_GETCHECK, 0, 0)));

    SendMessage(button->getHWND(), BM_CLICK, 0, 0);
    pump();
    check(note.fPresses == 1, "the button press is heard", std::to_string(note.fPresses));
    if (const char* snapshot = std::getenv("VIEWS_FIRST_SNAPSHOT")) {
        UpdateWindow(shell.getHWND());
        twWriteWindowPng(shell.getHWND(), snapshot);
    }
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool scripted = !(argc > 1 && std::strcmp(argv[1], "--run") == 0);
    FirstApp app;
    if (!app.InitInstance())
        return 1;
    auto* note = dynamic_cast<FirstNote*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
    KelShell* shell = note ? kelShellOfDialog(note->getFrameworkDialog()) : nullptr;
    if (!shell) {
        std::printf("FAILED no window\n");
        return 1;
    }
    const int code = scripted ? runScript(*note, *shell) : app.Run();
    app.ExitInstance();
    return code;
}
