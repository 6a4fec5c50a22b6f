// The project opens its tabs through a hook, since the tabs sit above the
// project model.
#include "project/project.hpp"
#include "window/projview.hpp"

namespace {

void openTab(KelProjectElement& view)
{
    if (auto* tab = dynamic_cast<KelProjectView*>(&view))
        tab->openProject();
}

[[maybe_unused]] const bool gTabsOpenWithTheProject = (KelProject::fViewOpenFunc = &openTab, true);

} // namespace
