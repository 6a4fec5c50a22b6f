// The gallery tool's window (builder/design/gallery): the selection arrow,
// the item size buttons, a tab per gallery tab and the items of the tab
// shown, with the mappings that call the tool as the developer picks a tab
// or an item; for the fork's generator.
#pragma once

#include "conditions.hpp"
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
    // The arrow disarms the armed item. It calls the tool itself: a mapping
    // from the select mode would also run on the tool's own change of it,
    // and disarm every item as it is armed.
    KelTable* arrow = imageButton(bound("Bitmap Function Button", "KelFunction", "selectionModeTriggered",
                                        "KelFunctionEditor"),
                                  "Select Arrow List", 0, "Select");
    KelTable* smaller = imageButton(bound("Bitmap Function Button", "KelFunction", "decreaseTemplateSize",
                                          "KelFunctionEditor"),
                                    "Template Sizing List", 0, "Smaller Items");
    KelTable* larger = imageButton(bound("Bitmap Function Button", "KelFunction", "increaseTemplateSize",
                                         "KelFunctionEditor"),
                                   "Template Sizing List", 1, "Larger Items");
    // One tab per gallery tab, captioned with its name; choosing one
    // selects it in the tool's tab array.
    KelTable* tabs = objectList("TabObjectView", "KelTab", "fTabs", "fName");
    tabs->set(KelAtom("Caption Field Name"), atom("fName"));
    // The items of the tab shown.
    KelTable* items = objectList("ListBox", "KelTabItem", "fItems", "fName");
    auto* path = new KelTypedSeq(kelAtomType, 2, true);
    path->pushValue(atom("fCurrentTab"));
    path->pushValue(atom("fItems"));
    items->set(KelAtom("Path"), KelData(path));
    items->set(KelAtom("Min Lines"), KelData(6L));
    holding(content(view, "KelGalleryTool", 320, 220, "Gallery"),
            { box(0, { arrow, smaller, larger }), tabs, items });
}

// What the window's choices call, through the tool's connection to
// itself: the tab and the item picked and the item double-clicked each
// reach the tool's function of that name with the index they carry; the
// item size goes to the shown tab's item list.
inline std::vector<KelForkMapping> galleryToolMappings()
{
    auto calls = [](const char* member, const char* function) {
        return KelForkMapping { "KelMapMultiArgFunction", KelForkSide::members({ member }),
                                KelForkSide::function(function), 1, { 0 }, 0, { 0 } };
    };
    return { calls("fTabs.fSelectedAt", "tabSelected"),
             calls("fCurrentTab.fItems.fSelectedAt", "templateSelected"),
             calls("fCurrentTab.fItems.fSuperSelectedAt", "templateSuperSelect"),
             { "KelMapFieldToField", KelForkSide("fGalleryItemSize", "KelNum<long>"),
               KelForkSide("fCurrentTab.fItems.fItemSize", "KelNum<long>"), 1 } };
}

} // namespace galleryview

// The tool's window; deleting and inspecting rest while an item is armed,
// and the size buttons at the size bounds.
inline void describeGalleryToolView(KelForkClass& gallery)
{
    using conditionview::condition;
    using conditionview::constant;
    const conditionview::Operand selectMode { "fSelectMode", "KelNum<bool>", "KelGalleryTool" };
    const conditionview::Operand itemSize { "fGalleryItemSize", "KelNum<long>", "KelGalleryTool" };
    for (KelForkFunction& function : gallery.functions) {
        const std::string name = function.name;
        if (name == "deleteTemplate" || name == "inspect") {
            function.describe = [selectMode](KelTable& entry) {
                condition(entry, "Disable When", "KelGalleryTool", "fSelectMode", "0 ", { selectMode });
            };
        } else if (name == "decreaseTemplateSize") {
            function.describe = [itemSize](KelTable& entry) {
                condition(entry, "Disable When", "KelGalleryTool", "fGalleryItemSize <= 23", "0 1 <= ",
                          { itemSize, constant("23") });
            };
        } else if (name == "increaseTemplateSize") {
            function.describe = [itemSize](KelTable& entry) {
                condition(entry, "Disable When", "KelGalleryTool", "fGalleryItemSize >= 103", "0 1 >= ",
                          { itemSize, constant("103") });
            };
        }
    }
    gallery.views.push_back({ "MFC Gallery Tool View", 0, nullptr, "KelEmbeddedView", {}, {},
                              galleryview::galleryToolView });
    // The tool connects itself under this name as it is made, so the
    // mappings hold whichever view shows it.
    gallery.views.push_back(
        { "Connections", 3, "KelGalleryTool", "KelObjectViewMapper", galleryview::galleryToolMappings() });
}

} // namespace kel::builderfork
