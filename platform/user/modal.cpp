// The modal scope of message boxes and dialogs: the windows it disables and
// the nested loop that handles the thread's messages meanwhile.
#include "modal.hpp"
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/window.hpp>

namespace tw::user {

namespace {

// Blocks windows and notes the focus on construction, handles waiting messages on request, and
// undoes the blocking on destruction. It checks for a message queue first, so that a thread
// without one is not given one.
constexpr int kMostMessagesPumped = 1000;

bool threadHasQueue()
{
    Lock lock(wm().mutex);
    return queueOfLocked(GetCurrentThreadId()) != nullptr;
}

} // namespace

ModalScope::ModalScope(HWND owner, bool wholeThread)
{
    std::vector<HWND> blocked;
    if (owner && IsWindow(owner)) {
        fOwner = twTopLevelWindowOf(owner);
        blocked.push_back(fOwner);
    } else if (wholeThread && threadHasQueue()) {
        Lock lock(wm().mutex);
        blocked = topLevelWindowsOfLocked(GetCurrentThreadId());
    }
    if (threadHasQueue())
        fFocus = GetFocus();
    for (HWND window : blocked) {
        // Only windows disabled here are noted, so an inner scope leaves those of an outer one
        // disabled when it ends.
        if (IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            fDisabled.push_back(window);
        }
    }
}

ModalScope::~ModalScope()
{
    // Windows are enabled before the focus goes back, as the focus may belong in one of them.
    // Handlers run by the pump may have destroyed some, hence IsWindow.
    for (HWND window : fDisabled) {
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    }
    if (fFocus && IsWindow(fFocus) && GetFocus() != fFocus)
        SetFocus(fFocus);
}

bool ModalScope::pumpWaiting()
{
    if (!threadHasQueue())
        return true;
    MSG msg;
    for (int pumped = 0; pumped < kMostMessagesPumped && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++pumped) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

} // namespace tw::user
