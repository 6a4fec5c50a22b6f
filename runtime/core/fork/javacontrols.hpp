// The Java controls of the core's value classes, added to their class
// tables' "Views" beside the desktop ones.
#pragma once

#include "controlviews.hpp"
#include "forkjava.hpp"

#include <cstring>
#include <vector>

namespace kel::corefork {

using namespace kel::forkjava;

// The Java controls of `className`, one of the value classes; the number
// classes carry those of "KelNumeric" or "KelRealNumeric", since a field's
// own class builds its control.
inline std::vector<KelForkView> javaControlViews(const char* className)
{
    const auto is = [className](const char* name) { return std::strcmp(className, name) == 0; };
    const bool integral = is("KelNumeric") || (isIntegral(className) && !is("KelNum<bool>"));
    const bool real = is("KelRealNumeric") || isReal(className);
    std::vector<KelForkView> views;
    // The primitive's first Java control is the one a generated Java
    // dialog gives a string or a number field.
    if (is("KelPrimitive")) {
        views.push_back(javaTypeIn("KelMapFieldToField", className));
        views.push_back(javaOutputOnly("KelMapFieldToField", className));
    }
    if (is("KelString")) {
        views.push_back(javaTypeIn("KelMapFieldToField", className));
        views.push_back(javaOutputOnly("KelMapFieldToField", className));
        views.push_back(javaWrapper(className, "KelBoolean"));
    }
    if (is("KelNum<bool>")) {
        views.push_back(javaControl("Java Check Box", "KelJavaCheckBoxView", "KelJavaCheckBox",
                                    { fromMember("KelMapFieldToField", className, { "fValue", "KelNum<bool>" }) }));
        views.push_back(javaWrapper(className, "KelBoolean"));
    }
    if (integral || (real && !is("KelRealNumeric")))
        views.push_back(javaTypeIn("KelMapNumToStr", className));
    if (integral) {
        views.push_back(javaTabControl("KelMapNumToNum", className));
        views.push_back(javaOutputOnly("KelMapNumToStr", className));
        views.push_back(javaTemperatureBar(KelForkSide("this", className), false));
        views.push_back(javaRadio("KelMapFieldToField", className));
        views.push_back(javaWrapper(className, "KelBoolean"));
    }
    if (real) {
        if (!is("KelRealNumeric"))
            views.push_back(javaOutputOnly("KelMapNumToStr", className));
        views.push_back(javaTemperatureBar(KelForkSide("this", className), true));
    }
    // An enumeration's combo box lists its tags and selects the value's.
    if (is("KelEnumeration")) {
        views.push_back(javaControl("Java ComboBox", "KelJavaComboBoxView", "KelJavaComboBox",
                                    { fromMember("KelEnumToOffset", className, { "fSelection", "KelNum<long>" }) }));
        views.push_back(javaTabControl("KelEnumToOffset", className));
        views.push_back(javaOutputOnly("KelMapFieldToField", className));
        views.push_back(javaRadio("KelMapFieldToField", className));
        views.push_back(javaWrapper(className, "KelEnum"));
    }
    return views;
}

} // namespace kel::corefork
