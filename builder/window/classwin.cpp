// What a class asks of the project window: the class or enumeration a
// prototype dropped on it stands for, made by the current project view,
// and the project element behind a dragged tree node.
#include "classes/classel.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"

namespace {

KelRef<KelProjectElement> makeInProjectView(KelProjectElement& prototype, KelClassEl& owner)
{
    KelProjectView* view = KelProjectData::getCurrentProjectView();
    if (!view)
        return nullptr;
    return view->createProjectElement(&prototype, &owner, true);
}

KelProjectElement* resolveDropItem(KelObject* item)
{
    if (auto* node = dynamic_cast<KelProjViewEl*>(item))
        return node->getProjectElement();
    return dynamic_cast<KelProjectElement*>(item);
}

struct InstallClassWindowHooks {
    InstallClassWindowHooks()
    {
        KelClassEl::fProjectViewMakerFunc = &makeInProjectView;
        KelClassEl::fResolveDropFunc = &resolveDropItem;
    }
} installClassWindowHooks;

} // namespace
