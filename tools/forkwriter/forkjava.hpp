// The connections that offer the Java extension's controls on a Java
// dialog ("Control Platform" 1), for the forks that declare them: each
// control's "Constructor" names the extension's view class, and its mapper
// binds the member ("this", or the members named) to fields of the
// extension's object class, which the generated applet reads and sets; so
// the fields' names and types here are the object classes'. The extension
// is a plug-in nothing links: these are names only.
#pragma once

#include "forkwriter.hpp"

#include <cstring>
#include <utility>
#include <vector>

namespace kel::forkjava {

constexpr int kJavaPlatform = 1;
// The mapper's direction towards the control and its initial transfer
// from the member.
constexpr int kelForkMapToControl = 1;
constexpr int kelForkInitFromMember = 1;

// A control over the member, in both directions unless `mapType` says.
inline KelForkView javaControl(const char* name, const char* constructor, const char* objectClass,
                               std::vector<KelForkMapping> mappings)
{
    KelForkView view { name, 0, objectClass, constructor, std::move(mappings) };
    view.controlPlatform = kJavaPlatform;
    view.parentEntries = { { "KelViewType", "2", true }, { "Interactor Name", name } };
    return view;
}

inline KelForkMapping fromMember(const char* mapper, const char* memberType, KelForkSide control, int mapType = -1)
{
    return { mapper, KelForkSide("this", memberType), control, mapType, {}, kelForkInitFromMember };
}

// A range mapper whose control side is a list of three members: the
// value, then the range's lower and upper end. The member's own range is
// its field's "Min Value" and "Max Value"; it sets the control's range.
inline KelForkMapping rangeOnto(KelForkSide member, const char* value, const char* min, const char* max,
                                const char* type)
{
    const bool memberIsList = !member.list.empty();
    KelForkMapping mapping { "KelMapNumToNum",
                             std::move(member),
                             KelForkSide::members({ { value, type }, { min, type }, { max, type } }),
                             kelForkMapToControl,
                             {},
                             kelForkInitFromMember };
    mapping.settings = { { "rightValueIndex", "0", true }, { "rightMinIndex", "1", true },
                         { "rightMaxIndex", "2", true }, { "controller", "1", true } };
    if (memberIsList) {
        mapping.settings.push_back({ "leftValueIndex", "0", true });
        mapping.settings.push_back({ "leftMinIndex", "1", true });
        mapping.settings.push_back({ "leftMaxIndex", "2", true });
    }
    return mapping;
}

inline KelForkView javaTemperatureBar(KelForkSide member, bool real)
{
    return javaControl("Java Temperature Bar", "KelJavaTempbarView", "KelJavaTempbar",
                       { real ? rangeOnto(std::move(member), "fFloatPosition", "fFloatMin", "fFloatMax", "KelNum<double>")
                              : rangeOnto(std::move(member), "fPosition", "fMinRange", "fMaxRange", "KelNum<int>") });
}

// The radio button stands for one value: the parent gives it the radio kind.
inline KelForkView javaRadio(const char* mapper, const char* memberType)
{
    KelForkView view = javaControl("Java Radio", "KelJavaRadioView", "KelJavaRadio",
                                   { fromMember(mapper, memberType, { "fValue", "KelNum<int>" }) });
    view.parentEnums = { { "Button Type", "KelValueBtnType", 1 } };
    return view;
}

// The wrapper enables its child while the value holds ("Condition" 0,
// "Enable"); `valueType` is how the wrapper's value is declared.
inline KelForkView javaWrapper(const char* memberType, const char* valueType)
{
    KelForkView view = javaControl("Java Wrapper", "KelJavaWrapperView", "KelJavaWrapper",
                                   { fromMember("KelMapFieldToField", memberType, { "fValue", valueType }, kelForkMapToControl) });
    view.parentEnums = { { "Condition", "KelWrapperCondition", 0 } };
    return view;
}

inline KelForkView javaTypeIn(const char* mapper, const char* memberType)
{
    return javaControl("Java Type In", "KelJavaStringTypeView", "KelJavaStringType",
                       { fromMember(mapper, memberType, { "fText", "KelString" }) });
}

inline KelForkView javaOutputOnly(const char* mapper, const char* memberType)
{
    return javaControl("Java Output Only", "KelJavaTextDisplayView", "KelJavaTextDisplay",
                       { fromMember(mapper, memberType, { "fText", "KelString" }, kelForkMapToControl) });
}

inline KelForkView javaTabControl(const char* mapper, const char* memberType)
{
    KelForkMapping mapping = fromMember(mapper, memberType, { "fValue", "KelNum<int>" });
    if (std::strcmp(mapper, "KelMapNumToNum") == 0)
        mapping.settings = { { "controller", "1", true } };
    return javaControl("Java Tab Control", "KelJavaTabControlView", "KelJavaTabControl", { mapping });
}

} // namespace kel::forkjava
