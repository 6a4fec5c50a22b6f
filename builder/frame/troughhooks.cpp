// Answers the connection trough's questions about the builder framework:
// its child-view list and the object of a window of it, whether the project window
// shows the types tab, the factory kind the project window offers, and
// whether the builder's main window is minimised.
#include "design/trough.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"

#include <platform/window.hpp>

namespace {

struct Install {
    Install()
    {
        KelTroughControl::fWindowObjectFunc = [](long index) -> KelObject* {
            if (!gBuilderFramework || index < 0 || index >= gBuilderFramework->fChildViewList.length())
                return nullptr;
            return gBuilderFramework->fChildViewList[index];
        };
        KelTroughControl::fWindowListFunc = []() -> KelArray<KelObject>* {
            return gBuilderFramework ? &gBuilderFramework->fChildViewList : nullptr;
        };
        KelTroughControl::fTypesViewShownFunc = []() {
            KelProjectView* types = KelProjectData::getTypesView();
            return types && types == KelProjectData::getCurrentProjectView();
        };
        KelTroughControl::fFactoryTypeFunc = [](int type) { KelProjectView::fFactoryType = type; };
        KelTroughControl::fMainWindowMinimizedFunc = []() {
            KelShell* main = KelProjectData::getMainWindow();
            HWND window = main ? main->getHWND() : nullptr;
            return window && IsIconic(window);
        };
    }
} gInstall;

} // namespace
