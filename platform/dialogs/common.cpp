// The common dialogs' shared pieces: the thread's dialog error, the hook's
// window and the reset of every script.
#include "script.hpp"

#include <platform/commdlg.hpp>
#include <platform/window.hpp>
#include <platform/windowhooks.hpp>

namespace tw::dialogs {

namespace {

// One value per thread, so a dialog that fails on one thread does not change what another thread
// reads.
thread_local DWORD tError = 0;

constexpr const char* kHookClass = "twCommonDialog";

} // namespace

void setDialogError(DWORD error)
{
    tError = error;
}

void registerPlainClass(LPCSTR name)
{
    WNDCLASSEX windowClass {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoEx(nullptr, name, &windowClass))
        return;
    windowClass = WNDCLASSEX {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = name;
    twRegisterSystemClass(&windowClass);
}

// Created without WS_VISIBLE, so it does not appear on the screen by itself. The class is
// registered on first use; later calls find it.
HWND makeHookWindow(HWND owner, LPCSTR title)
{
    registerPlainClass(kHookClass);
    return CreateWindowEx(0, kHookClass, title, WS_POPUP | WS_CAPTION, 0, 0, 300, 200, owner, nullptr, nullptr,
                          nullptr);
}

} // namespace tw::dialogs

using namespace tw::dialogs;

DWORD CommDlgExtendedError()
{
    return tError;
}

// Clears the scripts of the file, colour and font dialogs. The calling thread's dialog error stays
// as it is.
void twResetCommonDialogs()
{
    forgetFileAnswers();
    forgetColorAnswers();
    forgetFontAnswers();
}
