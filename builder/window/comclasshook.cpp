// A COM class element hands the making of a class to the project view in
// front, which it cannot see from below the window layer.
#include "codegen/activex.hpp"
#include "project/projdata.hpp"
#include "window/projview.hpp"

namespace {

KelRef<KelProjectElement> createInFrontView(KelProjectElement* element, bool flag)
{
    KelProjectView* view = KelProjectData::getCurrentProjectView();
    return view ? view->createProjectElement(element, flag) : KelRef<KelProjectElement>();
}

[[maybe_unused]] const bool gComClassesUseTheFrontView =
    (KelComClassEl::fCreateInProjectViewFunc = &createInFrontView, true);

} // namespace
