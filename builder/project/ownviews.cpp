// The project's own tabs: the project-view settings name them by class, and
// each name stands for one tab the project keeps.
#include "project/project.hpp"

#include <kelclass.hpp>
#include <metaobj.hpp>

#include <utility>

KelProjectElement* KelProject::ownView(const KelAtom& className)
{
    for (long i = 0; i < fOwnViews.length(); ++i) {
        KelProjectElement* view = elementAt(fOwnViews, i);
        if (view && view->getClassName() == className)
            return view;
    }
    // Only a project view is made: a stored name can make nothing else.
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    if (!meta || !meta->inheritsFrom(KelAtom("KelProjectView")))
        return nullptr;
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    auto* view = dynamic_cast<KelProjectElement*>(made);
    if (!view) {
        if (auto* object = dynamic_cast<KelObject*>(made)) {
            KelRef<KelObject> last(object);
        } else {
            delete made;
        }
        return nullptr;
    }
    KelRef<KelProjectElement> kept(view);
    fOwnViews.add(view);
    // The tabs of the classes the project names keep their field too.
    const std::pair<const char*, KelRef<KelProjectElement>*> fields[] = {
        { "KelViewsView", &fViewsView },         { "KelTypesView", &fTypesView },
        { "KelStylesView", &fStylesView },       { "KelResourcesView", &fResourcesView },
        { "KelSystemTypesView", &fSystemTypesView }, { "KelFileView", &fFileView },
    };
    for (const auto& [name, field] : fields)
        if (className == KelAtom(name))
            *field = view;
    return view;
}
