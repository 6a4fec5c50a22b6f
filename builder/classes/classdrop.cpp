// Drops onto a class: which dragged items are classes, and whether a drop
// of classes would make one its own ancestor.
#include "classes/classel.hpp"

#include <ddrop.hpp>

#include <vector>

namespace {

KelProjectElement* itemItself(KelObject* item)
{
    return dynamic_cast<KelProjectElement*>(item);
}

KelClassEl* draggedClass(KelDragDropList& list, long index)
{
    KelObject* item = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(list.getItem(index).fValue));
    return dynamic_cast<KelClassEl*>(KelClassEl::fResolveDropFunc(item));
}

} // namespace

constinit KelHookSlot<KelProjectElement* (*)(KelObject*)> KelClassEl::fResolveDropFunc { &itemItself };

bool KelClassEl::dropHasClass(KelDragDropList* list)
{
    if (!list)
        return false;
    for (long i = 0; i < list->getLength(); ++i)
        if (draggedClass(*list, i))
            return true;
    return false;
}

bool KelClassEl::classIsValid(KelDragDropList* list)
{
    if (!list)
        return true;
    for (long i = 0; i < list->getLength(); ++i) {
        KelClassEl* dragged = draggedClass(*list, i);
        if (dragged && (dragged == this || descendsFrom(dragged)))
            return false;
    }
    return true;
}

bool KelClassEl::descendsFrom(KelClassEl* ancestor)
{
    if (!ancestor)
        return false;
    std::vector<KelClassEl*> visited;
    for (KelRef<KelClassEl> at = getSuperClassEl(); at; at = at->getSuperClassEl()) {
        if (static_cast<KelClassEl*>(at) == ancestor)
            return true;
        for (KelClassEl* seen : visited)
            if (seen == at)
                return false;
        visited.push_back(at);
    }
    return false;
}
