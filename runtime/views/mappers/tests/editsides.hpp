// The members of the mappers tests' desk (mapsample.hpp) as type elements,
// made by name: its record and count fields, and its functions.
#pragma once

#include <fieldel.hpp>
#include <funcel.hpp>
#include <typeells.hpp>

#include <string>
#include <vector>

namespace editsides {

inline KelFieldElement* field(const char* name, const char* type)
{
    auto* element = new KelFieldElement();
    element->fName = name;
    element->fTypeName = type;
    return element;
}

inline KelFunctionElement* function(const char* name)
{
    auto* element = new KelFunctionElement();
    element->fName = name;
    element->fDeclarator = "ViewsEditDesk";
    return element;
}

inline KelTypeElement* member(const std::string& name)
{
    if (name == "fRecord")
        return field("fRecord", "ViewsEditRecord");
    if (name == "fCount")
        return field("fCount", "KelNum<long>");
    return function(name.c_str());
}

inline KelTypeElementList* listOf(const std::vector<std::string>& names)
{
    auto* list = new KelTypeElementList;
    for (const std::string& name : names)
        list->pushElement(member(name));
    return list;
}

} // namespace editsides
