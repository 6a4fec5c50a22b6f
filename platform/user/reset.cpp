// The window system back to its start, for tests: every area of it at once
// (windows, classes, queues, input, settings, the recorder, the GDI's
// surfaces, the screen's depth and the menus), then bound again to the
// runtime directory.
#include "wm.hpp"

#include <platform/gdi.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <vector>

using namespace tw::user;

void twResetWindows()
{
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        std::vector<HWND> all;
        for (const Slot& slot : state.slots) {
            if (slot.window && slot.window->live())
                all.push_back(slot.window->handle);
        }
        for (HWND handle : all) {
            if (Window* window = findLocked(handle))
                freeSilentlyLocked(*window);
        }
        auto& classes = state.classes;
        classes.erase(std::remove_if(classes.begin(), classes.end(), [](const auto& c) { return !c->system; }),
                      classes.end());
        for (auto& [thread, queue] : state.queues) {
            queue->timers.clear();
            queue->active = nullptr;
            queue->focus = nullptr;
        }
        state.foregroundThread = 0;
        resetInputLocked();
        state.cascade = 0;
        state.batches.clear();
        state.dragWidth = 4;
        state.dragHeight = 4;
        state.dragFullWindows = false;
        state.sysColorSet = {};
        state.recording = false;
        state.recorded.clear();
    }
    tw::gdi::forgetAllWindows();
    twSetScreenBitsPerPixel(32);
    twResetMenus();
    rebind();
}
