// What every modal element of the platform does while it is up (message
// boxes, the common dialogs, the folder browser): the windows it blocks are
// disabled, the thread's messages keep being handled as they would be while
// the user decides, and at the end the windows it disabled come back with
// the focus where it was.
#pragma once

#include <platform/types.hpp>

#include <vector>

namespace tw::user {

class ModalScope {
public:
    // Blocks the top-level window of `owner` when it is a live window, else,
    // when `wholeThread` is set, every enabled top-level window of the
    // calling thread; a window disabled already is left as it is.
    ModalScope(HWND owner, bool wholeThread);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Dispatches what the thread's queue holds (messages sent from other
    // threads, posted messages, painting, a timer that is due) until it holds
    // nothing, at most 1000 messages. WM_QUIT is posted again for the loop
    // outside and ends the pumping: answers false then. A thread without a
    // queue has nothing to pump and gets none made.
    bool pumpWaiting();

    // The owner's top-level window, or null.
    HWND owner() const { return fOwner; }

private:
    HWND fOwner { nullptr };
    HWND fFocus { nullptr };
    std::vector<HWND> fDisabled;
};

} // namespace tw::user
