// The class tables of the project's styles (builder/window): the style
// element, the styles tab, its tree adapter and the styles information
// manager, their members by name in the order of their compiled tables.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> styleClasses()
{
    auto arrayField = [](const char* name, const char* element) {
        KelForkField described { name, element };
        described.isArray = true;
        described.properties = { { "Element Type", element } };
        return described;
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelStyleEl", "KelProjectElement", { arrayField("fSubStyles", "KelStyleEl") }, {} });
    classes.push_back({ "KelStylesView",
                        "KelProjectView",
                        { arrayField("fAlphabeticalView", "KelStyleEl"), arrayField("fHierarchicalView", "KelStyleEl"),
                          arrayField("fUserView", "KelProjectElement") },
                        {} });
    classes.push_back({ "KelStylesTreeAdp", "KelProjViewTreeAdp", {}, {} });
    classes.push_back({ "KelStylesInfoAdp", "KelProjectInfoAdp", {}, {} });
    return classes;
}

} // namespace kel::builderfork
