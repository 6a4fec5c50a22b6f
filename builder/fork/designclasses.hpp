// The class tables of the builder's design tools (builder/design): their
// members by name, in the order of their compiled tables, for the fork's
// generator.
#pragma once

#include "forkwriter.hpp"
#include "galleryview.hpp"
#include "paletteviews.hpp"
#include "galltabview.hpp"
#include "propclasses.hpp"
#include "viewgenclasses.hpp"

#include <vector>

namespace kel::builderfork {

// Builds the list afresh on each call and returns it by value: thirteen entries, each pushed in
// turn, so the order of the statements is the order of the result. Small lambdas make the field
// entries, kelForkPlainFunctions or explicit emplace_back calls make the function entries, and
// helpers from the included headers supply the views. Some entries are completed after their push
// through classes.back(), which ties those lines to the push just above them. Moving, inserting or
// sorting entries therefore changes both the class order and what back() refers to.
inline std::vector<KelForkClass> designClasses()
{
    // Sets only the name and type; the flags, properties and attributes keep their defaults. The
    // other lambdas start from the same two values and add to them.
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    auto pointerField = [](const char* name, const char* type) {
        KelForkField described { name, type };
        described.isPointer = true;
        return described;
    };
    // The type given is that of one element, and it is stored twice: as the field's type and as
    // its "Element Type" property. For example, arrayField("fDialogList", "KelString") yields type
    // KelString with isArray set and "Element Type" = "KelString". The assignment replaces the
    // whole property list, so further properties have to be added after it.
    auto arrayField = [](const char* name, const char* element) {
        KelForkField described { name, element };
        described.isArray = true;
        described.properties = { { "Element Type", element } };
        return described;
    };
    using viewgenview::ranged;
    // The vector grows as entries are pushed, which may move them, so a reference taken from
    // back() must not be kept across the next push_back.
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelLayoutTool",
                        "KelTool",
                        { field("fIsBulletinBoard", "KelNum<bool>"), ranged(field("fNumSelected", "KelNum<int>"), "0"),
                          field("fInSameContainer", "KelNum<bool>"), field("fShowGrid", "KelNum<bool>"),
                          ranged(field("fGridWidth", "KelNum<short>"), "1"),
                          ranged(field("fGridHeight", "KelNum<short>"), "1"),
                          ranged(field("fCurrentDialogType", "KelNum<int>"), "0", "10"), field("fShowLayoutHints", "KelNum<bool>") },
                        kelForkPlainFunctions({ "alignLeft", "alignTop", "alignBottom", "alignRight", "group",
                                                "ungroup", "horzGroup", "vertGroup", "titledGroup", "bringToFront",
                                                "sendToBack", "makeSameWidth", "makeSameHeight", "makeSameSize",
                                                "centerHorz", "centerVert", "simulate" }) });
    // The connection tree of connection mode: its mode (shared by all
    // trees), whether it is a connection's own tree, and the trough.
    {
        // The bounds are the limits of a signed 16-bit number, the same pair that
        // KelTroughControl's fConnectionMode is given further down. Here the properties are
        // written out by hand instead of through ranged(). In the property and attribute lists of
        // this function, numeric values carry a trailing true, while text such as a header path or
        // an element type leaves it out.
        KelForkField mode { "fConnectionMode", "KelNum<int>", true };
        mode.properties = { { "Min Value", "-32768", true }, { "Max Value", "32767", true } };
        mode.attributes = { { "ID", "21799", true } };
        KelForkField popup { "fIsPopup", "KelNum<bool>" };
        popup.attributes = { { "ID", "21800", true } };
        KelForkField trough { "fTrough", "KelTroughControl", true };
        // The true in the initializer above fills the third member, which is not the pointer flag,
        // so isPointer is set by name.
        trough.isPointer = true;
        trough.attributes = { { "ID", "21801", true } };
        classes.push_back({ "KelConnectionTree", "KelTreeCtrl", { mode, popup, trough }, {} });
        // These belong to the class, not to a field: the fields carry the consecutive IDs 21799 to
        // 21801, the class its own ID 18. back() is still KelConnectionTree here.
        classes.back().attributes = { { "ID", "18", true }, { "Header File", "include\\contree" } };
    }
    // fThis is a pointer to the descriptor's own class, so it must stay a pointerField. The views
    // come fifth in the initializer, after the functions; classes that have none simply stop
    // earlier.
    classes.push_back({ "KelControlDescriptor",
                        "KelObject",
                        { field("fName", "KelAtomString"), field("fType", "KelAtomString"),
                          field("fBitmap", "KelBitmap"), pointerField("fThis", "KelControlDescriptor"),
                          field("fSelected", "KelNum<bool>"), field("fIsCollection", "KelNum<bool>"),
                          field("fPrettyName", "KelString"), field("fImageList", "KelAtomString"),
                          field("fImageIndex", "KelNum<long>"), ranged(field("fControlType", "KelNum<int>"), "-32768", "32767"),
                          field("fWizard", "KelAtomString") },
                        kelForkPlainFunctions({ "controlSelected" }),
                        paletteview::descriptorViews() });
    // Only the members added to KelControlDescriptor are listed, since the base is named and has
    // its own entry. The empty braces hold the place of the functions, so that the views land in
    // their own member.
    classes.push_back({ "KelDialogControl",
                        "KelControlDescriptor",
                        { pointerField("fMe", "KelDialogControl"), arrayField("fDialogList", "KelString") },
                        {},
                        paletteview::dialogControlViews() });
    classes.push_back({ "KelControlDescriptorBuilder",
                        "KelControlDescriptor",
                        { arrayField("fTypeChoices", "KelAtomString"), field("fBitmapPicker", "KelBitmapPicker"),
                          field("fIsImported", "KelNum<bool>") },
                        {},
                        paletteview::builderViews() });
    std::vector<KelForkFunction> paletteFunctions;
    // emplace_back cannot deduce a type from a bare braced list, so the return type and the
    // parameter list are spelled out as KelForkParameter and std::vector, even where the list is
    // empty.
    paletteFunctions.emplace_back("getControl", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> { { "KelAtomString", 5, "typeName" },
                                                                  { "KelAtomString", 5, "connectionName" },
                                                                  { "KelAtomString", 5, "arrayTypeName" } });
    paletteFunctions.emplace_back("connectTypeChanged", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    classes.push_back({ "KelControlPaletteTool",
                        "KelLayoutTool",
                        { ranged(field("fConnectMethod", "KelNum<int>"), "0", "3"), arrayField("fControlList", "KelControlDescriptor"),
                          arrayField("fPrimitiveList", "KelControlDescriptor"), field("fConnectType", "KelString"),
                          ranged(field("fCurrentControl", "KelNum<int>"), "0", "32767"),
                          arrayField("fDialogList", "KelString") },
                        paletteFunctions,
                        paletteview::paletteToolViews() });
    // The gallery's tabs and items; the caption and the item's type are the
    // element's own fName and fType, listed again where the class has them.
    auto fromZero = [](const char* name, const char* type) {
        // Gives a lower bound alone: fTopIndex, for instance, gets "Min Value" 0 and no "Max
        // Value" entry.
        KelForkField described { name, type };
        described.properties = { { "Min Value", "0", true } };
        return described;
    };
    // Shared by the drop functions of KelTab and the drag and drop functions of KelGalleryTool.
    // Each parameter list takes its own copy, so a change here reaches all of them.
    const KelForkParameter dragData { "KelDragDropData", 1, "dragData" };
    std::vector<KelForkFunction> tabFunctions = kelForkPlainFunctions({ "down", "up" });
    tabFunctions.emplace_back("isDragSource", KelForkParameter { "bool" },
                              std::vector<KelForkParameter> { { "KelDragDropData", 1, "" } });
    for (const char* name : { "mightAcceptDrop", "acceptDrop" })
        tabFunctions.emplace_back(name, KelForkParameter { "bool" }, std::vector<KelForkParameter> { dragData });
    tabFunctions.emplace_back("numberShowingChanged", KelForkParameter { "void" },
                              std::vector<KelForkParameter> { { "long", 0, "num" } });
    tabFunctions.emplace_back("topIndexChanged", KelForkParameter { "void" },
                              std::vector<KelForkParameter> { { "long", 0, "index" } });
    classes.push_back({ "KelTab",
                        "KelProjectElement",
                        { field("fName", "KelString"), field("fItems", "KelGalleryTabArray"),
                          field("fImageList", "KelImageList"), field("fFirstItemShowing", "KelNum<bool>"),
                          field("fLastItemShowing", "KelNum<bool>"), fromZero("fTabItemSize", "KelNum<long>") },
                        tabFunctions });
    // back() is the KelTab entry only until the next push, so this call has to stay directly after
    // it. The same holds for the describe calls after KelGalleryTabArray and KelGalleryTool.
    describeTabViews(classes.back());
    classes.push_back({ "KelGalleryTabArray",
                        "KelObjectDataArray",
                        { fromZero("fTopIndex", "KelNum<long>"), fromZero("fNumVisible", "KelNum<long>"),
                          field("fLastFullyVisible", "KelNum<bool>"), fromZero("fSetTopIndex", "KelNum<long>"),
                          fromZero("fItemSize", "KelNum<long>"), fromZero("fIndex", "KelNum<long>") },
                        {} });
    describeTabItemListViews(classes.back());
    classes.push_back({ "KelTabItem",
                        "KelProjectElement",
                        { field("fPicture", "KelNum<unsigned long>"), field("fName", "KelString"),
                          field("fMemo", "KelString"), field("fTemplateFile", "KelFileInfo"),
                          field("fAuthor", "KelString"), fromZero("fType", "KelNum<int>"),
                          field("fWizardName", "KelAtomString"), field("fClassName", "KelAtomString"),
                          field("fViewName", "KelAtomString") },
                        { KelForkFunction("canViewDropTemplate", { "bool" }, {}) } });
    // This entry is built whole in another header; its place between KelTabItem and KelGalleryTool
    // is decided here.
    classes.push_back(viewgenview::generatorClass());
    // The gallery tool: its tabs and modes, and the functions its view
    // calls by name.
    std::vector<KelForkFunction> galleryFunctions = kelForkPlainFunctions({ "saveTemplate" });
    // loadTemplate returns bool, so it cannot be part of a plain list. That splits the plain
    // functions around it and keeps the order saveTemplate, loadTemplate, addTemplate,
    // deleteTemplate, inspect.
    galleryFunctions.emplace_back("loadTemplate", KelForkParameter { "bool" }, std::vector<KelForkParameter> {});
    // The loop keeps the returned temporary alive until it ends, so moving the entries out of it
    // is sound.
    for (KelForkFunction& plain : kelForkPlainFunctions({ "addTemplate", "deleteTemplate", "inspect" }))
        galleryFunctions.push_back(std::move(plain));
    galleryFunctions.emplace_back("configure", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> { { "KelString", 6, "mapFileName" } });
    // The index is listed as KelNum<long> here, while KelTab's topIndexChanged takes a plain long,
    // so the two parameter entries cannot be shared.
    galleryFunctions.emplace_back("tabSelected", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> { { "KelNum<long>", 5, "index" } });
    galleryFunctions.emplace_back("selectionModeTriggered", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> {});
    galleryFunctions.emplace_back("templateSelected", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> { { "KelNum<long>", 5, "index" } });
    for (const char* name : { "isDragSource", "mightAcceptDrop", "acceptDrop" })
        galleryFunctions.emplace_back(name, KelForkParameter { "bool" }, std::vector<KelForkParameter> { dragData });
    galleryFunctions.emplace_back("templateSuperSelect", KelForkParameter { "void" },
                                  std::vector<KelForkParameter> { { "KelNum<long>", 5, "index" } });
    for (const char* name : { "decreaseTemplateSize", "increaseTemplateSize" })
        galleryFunctions.emplace_back(name, KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    // Both tab fields are written by position, without the lambdas, so fTabs gets no "Element
    // Type" property as arrayField would add. In fCurrentTab the {} keeps the sixth member at its
    // default so that the last true reaches the seventh; a member inserted earlier in KelForkField
    // would shift these flags.
    classes.push_back({ "KelGalleryTool",
                        "KelLayoutTool",
                        { KelForkField { "fTabs", "KelTab", false, false, true },
                          KelForkField { "fCurrentTab", "KelTab", false, false, false, {}, true },
                          field("fSelectMode", "KelNum<bool>"), field("fGalleryItemSize", "KelNum<long>") },
                        galleryFunctions });
    describeGalleryToolView(classes.back());
    // The five empty braces fill the functions, the views and three further members, so that the
    // "Header File" pair lands in the ninth. Dropping one would hand the pair to a different
    // member; KelConnectionTree avoids this counting by setting attributes by name.
    classes.push_back({ "KelTroughControl", "KelView", { ranged(field("fConnectionMode", "KelNum<int>"), "-32768", "32767") },
                        {}, {}, {}, {}, {}, { { "Header File", "include\\trough" } } });
    classes.push_back({ "KelTransformerDescriptor",
                        "KelObject",
                        { ranged(field("fSlot", "KelNum<int>"), "-32768", "32767"),
                          pointerField("fTransformer", "KelMapperEl") },
                        {} });
    return classes;
}

} // namespace kel::builderfork
