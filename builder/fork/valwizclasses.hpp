// The class tables of the value wizard (builder/wizards/valwiz) and of the
// rows of its value list.
#pragma once

#include "forkwriter.hpp"

#include <vector>

namespace kel::builderfork {

inline std::vector<KelForkClass> valueWizardClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelValueItem",
                        "KelObject",
                        { { "fName", "KelString" },
                          { "fValue", "KelDataObject" },
                          { "fValueType", "KelEnumT<kelValueTypes>" },
                          { "fDoubleNumericValue", "KelNum<double>" },
                          { "fEnumValue", "KelPrimitiveArray<KelString>" },
                          { "fBoolValue", "KelNum<bool>" },
                          { "fLongNumericValue", "KelNum<long>" },
                          { "fAllowValChange", "KelNum<bool>" },
                          { "fCurVal", "KelString" } },
                        {} });
    std::vector<KelForkFunction> functions = kelForkPlainFunctions({ "numberChanged", "createBankChanged", "addItem",
                                                                     "deleteItem" });
    functions.emplace_back("deleteVarify", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelBaseArray", 1, "array" }, { "long", 0, "index" } });
    classes.push_back({ "KelValueWizard",
                        "KelSubprojectWizard",
                        { { "fControlName", "KelString" },
                          { "fFieldName", "KelAtomString" },
                          { "fFieldTypeName", "KelAtomString" },
                          { "fCreateABank", "KelNum<bool>" },
                          { "fValueList", "KelObjectDataArray" },
                          { "fCurrentItem", "KelValueItem", false, false, false, {}, true },
                          { "fShowNumberEd", "KelNum<bool>" },
                          { "fNumberOfControls", "KelNum<char>" },
                          { "fVerticalBox", "KelNum<bool>" },
                          { "fEnableAdd", "KelNum<bool>" },
                          { "fEnableDelete", "KelNum<bool>" } },
                        std::move(functions) });
    return classes;
}

} // namespace kel::builderfork
