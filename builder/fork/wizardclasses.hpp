// The class tables of the gallery's wizards (builder/wizards): the template
// wizard and the subproject wizard. Neither adds a member nor a dialog.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> wizardClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelTemplateWizard", "KelObject", {}, {} });
    classes.push_back({ "KelSubprojectWizard", "KelTemplateWizard", {}, {} });
    return classes;
}

} // namespace kel::builderfork
