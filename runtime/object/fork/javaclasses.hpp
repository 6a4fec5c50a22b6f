// The Java controls of the object library's classes, added to their class
// tables' "Views": every object's buttons, virtual view, tree and wrapper, an
// array's object tab control, a range's scroll bar, temperature bar and
// spin button, and the text a date or an amount shows. The buttons, the virtual view and the tree
// connect themselves when they are made, so those are object-view
// connections (interactor type 3) over "KelObject".
#pragma once

#include "forkjava.hpp"

#include <cstring>
#include <utility>
#include <vector>

namespace kel::objectfork {

using namespace kel::forkjava;

inline KelForkView javaSelfConnection(const char* name, const char* constructor, std::vector<KelForkMapping> mappings)
{
    KelForkView view { name, 3, constructor, constructor, std::move(mappings) };
    view.controlPlatform = kJavaPlatform;
    view.parentEntries = { { "KelViewType", "3", true }, { "Data Type", "KelObject" } };
    return view;
}

// A range's value and limits, as one side of a range mapper.
inline KelForkSide rangeMembers(bool real)
{
    const char* type = real ? "KelNum<double>" : "KelNum<long>";
    return KelForkSide::members({ { "fCurrent", type }, { "fMin", type }, { "fMax", type } });
}

// A Java control that edits a range: its object's position and limits
// follow the range's, and the range follows the position back.
inline KelForkView javaRangeControl(const char* name, const char* constructor, const char* objectClass, bool real)
{
    KelForkMapping mapping
        = real ? rangeOnto(rangeMembers(true), "fFloatPosition", "fFloatMin", "fFloatMax", "KelNum<double>")
               : rangeOnto(rangeMembers(false), "fPosition", "fMinRange", "fMaxRange", "KelNum<int>");
    mapping.mapType = -1;
    return javaControl(name, constructor, objectClass, { mapping });
}

// The array drives the tabs: the tabs show the array, hear its removals,
// and follow its selection through the object's `select`.
inline KelForkView javaObjectTabControl()
{
    KelForkMapping select { "KelMapMultiArgFunction",
                            KelForkSide::members({ { "fSelectedAt", "KelNum<long>" },
                                                   { "fSelectionState", "KelNum<bool>" },
                                                   { "fCurrentSelectionID", "KelNum<long>" } }),
                            KelForkSide::function("select"),
                            kelForkMapToControl,
                            { 0 },
                            0,
                            { 0, 1, 2 } };
    return javaControl("Java Object Tab Control", "KelJavaObjectTabControlView", "KelJavaObjectTabControl",
                       { fromMember("KelMapFieldToField", "KelBaseArray", { "fInvalidate", "KelBaseArray" },
                                    kelForkMapToControl),
                         { "KelMapFieldToField", KelForkSide("fRemovedAt", "KelNum<long>"),
                           KelForkSide("fRemove", "KelNum<long>"), kelForkMapToControl },
                         { "KelMapFieldToField", KelForkSide("sRemoveAll", "KelSignal"),
                           KelForkSide("fRemoveAll", "KelBaseArray"), kelForkMapToControl },
                         select });
}

// A date's or an amount's text, from the function that reads it.
inline KelForkView javaTextOf(const char* function)
{
    return javaControl("Java Output Only", "KelJavaTextDisplayView", "KelJavaTextDisplay",
                       { { "KelMapFieldToField", KelForkSide::function(function), KelForkSide("fText", "KelString"),
                           kelForkMapToControl, {}, kelForkInitFromMember } });
}

inline void addJavaControlViews(std::vector<KelForkClass>& classes)
{
    for (KelForkClass& described : classes) {
        const auto is = [&described](const char* name) { return std::strcmp(described.name, name) == 0; };
        std::vector<KelForkView>& views = described.views;
        if (is("KelObject")) {
            // In the order the buttons stand in the list of every object's views.
            for (const auto& [name, constructor] :
                 { std::pair { "Java Bitmap Button", "KelJavaBitmapButtonView" },
                   std::pair { "Java URL Bitmap Button", "KelJavaURLBitmapButtonView" },
                   std::pair { "Java Button", "KelJavaButtonView" },
                   std::pair { "Java URL Button", "KelJavaURLButtonView" } })
                views.push_back(javaSelfConnection(name, constructor, {}));
            views.push_back(javaSelfConnection("Java Virtual View", "KelJavaVirtualView", {}));
            // The tree's mapper is not described: made with the builder's
            // class element, which outlives the connection list, its own
            // connection would be left behind at exit.
            views.push_back(javaSelfConnection("Java Tree Control", "KelJavaTreeView", {}));
            views.back().otherClass = "KelJavaTreeCtrl";
            views.push_back(javaWrapper("KelObject", "KelBoolean"));
        }
        if (is("KelBaseArray"))
            views.push_back(javaObjectTabControl());
        if (is("KelRange") || is("KelRealRange")) {
            const bool real = is("KelRealRange");
            views.push_back(javaRangeControl("Java Scroll Bar", "KelJavaScrollView", "KelJavaScrollBar", real));
            views.push_back(javaTemperatureBar(rangeMembers(real), real));
            views.push_back(javaRangeControl("Java Spin Button", "KelJavaSpinCtrlView", "KelJavaSpinCtrl", real));
        }
        // Their Java text stood named, without a control behind it.
        if (is("KelCurrency") || is("KelDateTime")) {
            for (KelForkView& view : views) {
                if (std::strcmp(view.name, "Java Output Only") == 0)
                    view = javaTextOf(is("KelCurrency") ? "parseCurrency" : "parseDateTime");
            }
        }
    }
}

} // namespace kel::objectfork
