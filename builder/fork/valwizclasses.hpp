// The class tables of the value wizard (builder/wizards/valwiz) and of the
// rows of its value list.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> valueWizardClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelValueItem", "KelObject", {}, {} });
    classes.push_back({ "KelValueWizard", "KelSubprojectWizard", {}, {} });
    return classes;
}

} // namespace kel::builderfork
