// The views every project element's class table holds: its context menu
// of commands, the read-only error dialog it opens by the name "Dialog",
// and the inspect view.
#pragma once

#include "menuviews.hpp"
#include "toolviews.hpp"

namespace kel::builderfork {

namespace elementview {

using namespace toolview;

// The commands' conditions, on their function entries, enable and show the
// items: inspect, test and the conversion show on dialog elements only.
inline void elementCommandsMenu(KelTable& view)
{
    using namespace menuview;
    bar(view, "KelProjectElement", nullptr,
        { popup("Element Commands",
                { functionEntry("&Delete", "deleteCommand"), ruleEntry(),
                  functionEntry("Show Co&nnections", "showConnectionsCommand"),
                  functionEntry("&Show Dependencies", "showDependenciesCommand"),
                  functionEntry("&Help", "helpCommand"), ruleEntry(), functionEntry("&Inspect", "inspectCommand"),
                  functionEntry("T&est", "testCommand"), functionEntry("Con&vert Platform", "convertPlatformCommand"),
                  functionEntry("P&roperties", "editPropertiesCommand") }) });
    view.getOrCreate(KelAtom("Parent Descriptor"))
        ->set(KelAtom("Caption"), KelData(KelString("KelProjectElement::Element Commands")));
}

inline void readOnlyErrorView(KelTable& view)
{
    KelTable* list = bound("ListBox", "KelPrimitiveArray<KelAtomString>", "fReadOnlyErrorList", "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelAtomString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    holding(content(view, "KelProjectElement", 0, 0, "Read Only Error"),
            { label("Unable to make the change,"), label("the following class dependencies are read-only."), list,
              shellButton("OK", "okView", true) });
}

inline void inspectView(KelTable& view)
{
    holding(content(view, "KelProjectElement", 0, 0, "Inspect View"),
            { box(1, {}), box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

} // namespace elementview

inline std::vector<KelForkView> projectElementViews()
{
    using namespace elementview;
    return { { "MFC Inspect View", 0, nullptr, "KelEmbeddedView", {}, {}, inspectView },
             { "MFC Dialog", 0, nullptr, "KelEmbeddedView", {}, {}, readOnlyErrorView },
             { "MFC Element Commands", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, elementCommandsMenu } };
}

} // namespace kel::builderfork
