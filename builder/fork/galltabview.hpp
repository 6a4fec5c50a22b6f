// The views of a gallery tab and of its item list (builder/design/galltab,
// builder/design/tabarr): the tab as the gallery shows it, its rename
// dialog, the tab's connection to itself that follows the list's
// scrolling, and the item list's connection to the owner-draw list box that
// shows it; for the fork's generator.
#pragma once

#include "conditions.hpp"
#include "forkwriter.hpp"
#include "propclasses.hpp"

#include <kelenum.hpp>

#include <string>
#include <vector>

namespace kel::builderfork {

namespace galltabview {

using namespace propview;

// The dialog that renames a gallery tab: its caption's field, OK, Cancel
// and Help.
inline void tabEditorView(KelTable& view)
{
    KelTable* name = bound("Type In", "KelString", "fName", "KelEditor");
    name->set(KelAtom("Select On Focus"), KelData(true));
    holding(content(view, "KelTab", 260, 110, "Tab Editor"),
            { label("&Tab Name:"), name, box(0, { okCancel(), helpButton() }) });
}

// The tab in the gallery: its items drawn as gallery rows between the
// buttons that scroll them back and on; the rows drag through the tab's
// own drag functions.
inline void tabView(KelTable& view)
{
    KelTable* items = objectList("Owner Draw ListBox", "KelTabItem", "fItems", "fName");
    items->set(KelAtom("Caption"), KelData(KelString("OwnerDrawListBox")));
    items->set(KelAtom("Owner Draw Class"), atom("KelGalleryDrawRow"));
    items->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    items->set(KelAtom("Can Drop Function"), atom("mightAcceptDrop"));
    items->set(KelAtom("Is Drop Destination Function"), atom("acceptDrop"));
    constexpr long kAllowBoth = 2;
    items->set(KelAtom("KelDragState"),
               KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kAllowBoth)));
    holding(content(view, "KelTab", 0, 0),
            { pictureButton("down", "Tab Buttons", 0, 2, "Scroll Back"), items,
              pictureButton("up", "Tab Buttons", 1, 3, "Scroll On") });
}

// A change of the member calls the function with the member's value.
inline KelForkMapping calls(const char* member, const char* function)
{
    return { "KelMapMultiArgFunction", KelForkSide::members({ member }), KelForkSide::function(function), 1, { 0 }, 0,
             { 0 } };
}

// The list box's visible count and first row reach the tab, which
// recomputes what its scroll buttons may do.
inline std::vector<KelForkMapping> tabMappings()
{
    return { calls("fItems.fNumVisible", "numberShowingChanged"), calls("fItems.fTopIndex", "topIndexChanged") };
}

// The list box writes its first row, its visible count and whether the
// last row shows whole into the array, and scrolls to the first row the
// array asks for.
inline std::vector<KelForkMapping> itemListMappings()
{
    auto fromList = [](const char* field, const char* type) {
        return KelForkMapping { "KelMapFieldToField", KelForkSide(field, type), KelForkSide(field, type), 0 };
    };
    return { fromList("fTopIndex", "KelNum<long>"), fromList("fNumVisible", "KelNum<long>"),
             fromList("fLastFullyVisible", "KelNum<bool>"), calls("fSetTopIndex", "setTopIndex") };
}

} // namespace galltabview

// The tab's views, and its scroll buttons disabled while there is nothing
// to scroll to.
inline void describeTabViews(KelForkClass& tab)
{
    using conditionview::condition;
    for (KelForkFunction& function : tab.functions) {
        const std::string name = function.name;
        const char* flag = name == "down" ? "fFirstItemShowing" : name == "up" ? "fLastItemShowing" : nullptr;
        if (!flag)
            continue;
        function.describe = [flag](KelTable& entry) {
            condition(entry, "Disable When", "KelTab", flag, "0 ", { { flag, "KelNum<bool>", "KelTab" } });
        };
    }
    tab.views.push_back({ "MFC TabView", 0, nullptr, "KelEmbeddedView", {}, {}, galltabview::tabView });
    tab.views.push_back({ "MFC Tab Editor", 0, nullptr, "KelEmbeddedView", {}, {}, galltabview::tabEditorView });
    // The tab connects itself under this name as it is made.
    tab.views.push_back({ "List View Conection", 3, "KelTab", "KelObjectViewMapper", galltabview::tabMappings() });
}

inline void describeTabItemListViews(KelForkClass& items)
{
    items.views.push_back(
        { "OwnerDrawListBox", 3, "KelOwnerDrawListbox", "KelObjectViewMapper", galltabview::itemListMappings() });
}

} // namespace kel::builderfork
