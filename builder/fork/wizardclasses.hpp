// The class tables of the gallery's wizards (builder/wizards): the template
// wizard, the subproject wizard and the member wizard. None has members
// or a dialog of its own.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> wizardClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelTemplateWizard", "KelObject", {}, {} });
    classes.push_back({ "KelSubprojectWizard", "KelTemplateWizard", {}, {} });
    classes.push_back({ "KelMemberWizard", "KelSubprojectWizard", {}, {}, {}, {}, {}, {},
                        { { "ID", "74", true }, { "Header File", "INCLUDE\\fieldwiz" } } });
    return classes;
}

} // namespace kel::builderfork
