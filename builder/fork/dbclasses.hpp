// The class tables of the database layer (builder/database): the listener
// that keeps the schema in step with the project, the database desk and the
// rows of its type resolution.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> databaseClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelDBColumn", "KelObject", {}, {} });
    classes.push_back({ "KelDBFormWizard", "KelObject", {}, {} });
    classes.push_back({ "KelDBTable", "KelObject", {}, {} });
    classes.push_back({ "KelDBListener", "KelProjectListener", {}, {} });
    classes.push_back({ "KelDBManager",
                        "KelObject",
                        { { "fFormWizard", "KelDBFormWizard" },
                          { "fDataSourceValid", "KelNum<bool>" },
                          { "fTypeInfoList", "KelDBTypeInfo", false, false, true },
                          { "fEnableDatabase", "KelNum<bool>" } },
                        { KelForkFunction("generateSchema", KelForkParameter { "void" }, {},
                                          { { "Disable When", "!fDataSourceValid" } }),
                          KelForkFunction("invokeFormWizard", KelForkParameter { "void" }, {},
                                          { { "Disable When", "!fDataSourceValid" } }),
                          KelForkFunction("selectDBSource", KelForkParameter { "void" }, {},
                                          { { "Disable When", "!fEnableDatabase" } }) } });
    classes.push_back({ "KelDBTypeInfo",
                        "KelObject",
                        { { "fDBType", "KelAtomString" }, { "fKelTypes", "KelArraySurrogate" } },
                        {} });
    return classes;
}

} // namespace kel::builderfork
