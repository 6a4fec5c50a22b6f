// The controls over the builder's own objects that its dialogs name: an
// embedded view and an object button over a manager or a resource list,
// each showing a view of the object, and the tree of project elements and
// of the types. No library describes these for every object: on the
// object class they would be the default view of every class without a
// dialog of its own.
#pragma once

#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

// The tree of objects that answer their children by name; it takes the
// object it shows as its root's argument.
inline KelForkView objectTreeControl()
{
    const KelForkMapping root { "KelMapObjectToFunction", KelForkSide("this"), KelForkSide::function("setRoot"), 1 };
    return { "Tree Control", 0, "KelTreeCtrl", "KelTreeCtrl", { root }, {}, conwizview::objectPassed };
}

inline void addObjectControlViews(std::vector<KelForkClass>& classes)
{
    using namespace toolview;
    const KelForkView embedded { "Embedded View", 0, "KelObjectView", "KelObjectView" };
    const KelForkView tree = objectTreeControl();
    const ClassViews described[] = {
        { "KelProjectElement", { tree } },
        { "KelConnectionWizard", { embedded } },
    };
    attachViews(classes, described);
}

} // namespace kel::builderfork
