// The gallery tool's window (builder/design/gallery): the selection arrow,
// the item size buttons, a tab per gallery tab and the items of the tab
// shown, with the mappings that call the tool as the developer picks a tab
// or an item; for the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace galleryview {

using namespace toolview;

// A picture button of the image list, the image shown in every state.
inline KelTable* imageButton(KelTable* button, const char* imageList, long image, const char* toolTip)
{
    button->set(KelAtom("Bitmaps"), atom(imageList));
    for (const char* state : { "Up State", "Down State", "Focused State", "Focused Down State", "Disabled State" })
        button->set(KelAtom(state), KelData(image));
    button->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    return button;
}

inline void galleryToolView(KelTable& view)
{
    // The arrow is down while no item is armed; pressing it disarms.
    KelTable* arrow = imageButton(bound("Bitmap Toggle", "KelNum<bool>", "fSelectMode", "KelNumericEditor"),
                                  "Select Arrow List", 0, "Select Mode");
    KelTable* smaller = imageButton(bound("Bitmap Function Button", "KelFunction", "decreaseTemplateSize",
                                          "KelFunctionEditor"),
                                    "Template Sizing List", 0, "Smaller Items");
    KelTable* larger = imageButton(bound("Bitmap Function Button", "KelFunction", "increaseTemplateSize",
                                         "KelFunctionEditor"),
                                   "Template Sizing List", 1, "Larger Items");
    // One tab per gallery tab, captioned with its name; choosing one
    // selects it in the tool's tab array.
    KelTable* tabs = bound("TabObjectView", "KelTab", "fTabs", "KelOVMapEditor");
    tabs->set(KelAtom("Element Type"), atom("KelTab"));
    tabs->set(KelAtom("Is Collection"), KelData(true));
    tabs->set(KelAtom("Caption Field Name"), atom("fName"));
    // The items of the tab shown.
    KelTable* items = objectList("ListBox", "KelTabItem", "fItems", "fName");
    auto* path = new KelTypedSeq(kelAtomType, 1, true);
    path->pushValue(atom("fCurrentTab"));
    items->set(KelAtom("Path"), KelData(path));
    items->set(KelAtom("Min Lines"), KelData(6L));
    holding(content(view, "KelGalleryTool", 320, 220, "Gallery"),
            { box(0, { arrow, smaller, larger }), tabs, items });
}

// What the window's choices call: the tab and the item picked, the item
// double-clicked and the arrow pressed each reach the tool's function of
// that name with the index they carry; the item size goes to the items'
// lists.
inline std::vector<KelForkMapping> galleryToolMappings()
{
    auto calls = [](const char* member, const char* function, bool passesIndex) {
        KelForkMapping mapping { "KelMapMultiArgFunction", KelForkSide::members({ member }),
                                 KelForkSide::function(function), 1, { 0 }, 0 };
        if (passesIndex)
            mapping.parameters = { 0 };
        return mapping;
    };
    return { calls("fSelectMode", "selectionModeTriggered", false),
             calls("fTabs.fSelectedAt", "tabSelected", true),
             calls("fCurrentTab.fItems.fSelectedAt", "templateSelected", true),
             calls("fCurrentTab.fItems.fSuperSelectedAt", "templateSuperSelect", true),
             { "KelMapFieldToField", KelForkSide("fGalleryItemSize", "KelNum<long>"),
               KelForkSide("fCurrentTab.fItems.fItemSize", "KelNum<long>"), 1 } };
}

} // namespace galleryview

// The tool's window, and the size buttons disabled at the size bounds.
inline void describeGalleryToolView(KelForkClass& gallery)
{
    for (KelForkFunction& function : gallery.functions) {
        const std::string name = function.name;
        if (name == "decreaseTemplateSize")
            function.properties.push_back({ "Disable When", "fGalleryItemSize <= 23" });
        else if (name == "increaseTemplateSize")
            function.properties.push_back({ "Disable When", "fGalleryItemSize >= 103" });
    }
    gallery.views.push_back({ "MFC Gallery Tool View", 0, "KelGalleryTool", "KelEmbeddedView",
                              galleryview::galleryToolMappings(), {}, galleryview::galleryToolView });
}

} // namespace kel::builderfork
