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

KelProjectElement* dropChild(KelObject* node, long index)
{
    auto* row = dynamic_cast<KelProjViewEl*>(node);
    KelProjViewEl* child = row && index >= 0 ? row->childAt(index) : nullptr;
    return child ? child->getProjectElement() : nullptr;
}

struct InstallClassWindowHooks {
    InstallClassWindowHooks()
    {
        KelClassEl::fProjectViewMakerFunc = &makeInProjectView;
        KelClassEl::fResolveDropFunc = &resolveDropItem;
        KelClassEl::fDropChildFunc = &dropChild;
    }
} installClassWindowHooks;

} // namespace
