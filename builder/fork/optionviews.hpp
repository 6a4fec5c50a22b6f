// The views of the Options tool and its categories (builder/frame/adpconfig)
// and of the builder's editing options (builder/frame/options), for the
// fork's generator: the Options dialog with its category tree, the editor
// each node's class shows in it ("MFC KelObject Editor"), and the options
// dialog. The conditions that disable a button or a field are not
// described here.
#pragma once

#include "toolviews.hpp"

#include <color.hpp>

namespace kel::builderfork {

namespace optionview {

using namespace toolview;

// A list of adapters shown by their names, several selected at once.
inline KelTable* adapterList(const char* elementType, const char* field)
{
    KelTable* list = objectList("ListBox", elementType, field, "fConfigName");
    list->set(KelAtom("Selection Type"), KelData(2L));
    return list;
}

// A text shown, not edited.
inline KelTable* shownText(const char* field)
{
    KelTable* text = bound("Output Only", "KelString", field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    return text;
}

// A button that calls a function of the member the path names; the path
// ends in the function, as the bridge resolves it.
inline KelTable* memberButton(const char* caption, const char* member, const char* function)
{
    KelTable* child = button(caption, function);
    auto* path = new KelTypedSeq(kelAtomType, 2, true);
    path->pushValue(atom(member));
    path->pushValue(atom(function));
    child->set(KelAtom("Path"), KelData(path));
    return child;
}

inline KelTable* sized(KelTable* view, long lines, long characters)
{
    view->set(KelAtom("Min Lines"), KelData(lines));
    view->set(KelAtom("Min Chars"), KelData(characters));
    return view;
}

// The tree of the tool and its categories: every node is asked by name
// for its label and children, and the selection is told to the tool.
inline KelTable* categoryTree()
{
    KelTable* tree = bound("Tree Control", "KelObject", "fRoot", "KelOVMapEditor");
    tree->set(KelAtom("Label Member"), atom("getConfigName"));
    tree->set(KelAtom("Child List Member"), atom("getConfigChildren"));
    tree->set(KelAtom("Selected Function"), atom("setCurrentSelect"));
    tree->set(KelAtom("Lines At Root"), KelData(true));
    return sized(tree, 10, 20);
}

inline void optionsView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* category = shownText("fCurrentCategory");
    category->set(KelAtom("View Style"), atom("System"));
    KelTable* heading = box(1, { category, shownText("fCategoryDetail") });
    auto* grey = new KelTable;
    // Grey, 128 128 128.
    grey->set(KelAtom("Background Color"), KelData(KelColor(8421504UL)));
    heading->set(KelAtom("View Style"), KelData(grey));
    KelTable* editor = embedded("KelObject", "fCurrentConfig", "KelObject Editor");
    holding(content(view, "KelAdapterTool", 375, 457, "Options", "dialogs\\Options"),
            { box(0, { box(1, { label("Categories:"), categoryTree() }), box(1, { heading, editor }) }),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void productEditor(KelTable& view)
{
    KelTable* products = bound("ListBox", "KelPrimitiveArray<KelString>", "fProductNames", "KelOVMapEditor");
    products->set(KelAtom("Element Type"), atom("KelString"));
    products->set(KelAtom("Is Collection"), KelData(true));
    holding(content(view, "KelAdapterTool", 0, 0),
            { box(0, { label("Product Name:"), button("Set Default Settings", "setProductDefaults") }), products,
              box(0, { label("Current Product:"), shownText("fCurrentProduct") }) });
}

inline KelTable* moves(const char* member)
{
    if (member)
        return box(1, { memberButton(">>", member, "moveToDest"), memberButton("<<", member, "moveToSrc") });
    return box(1, { button(">>", "moveToDest"), button("<<", "moveToSrc") });
}

inline void advancedEditor(KelTable& view)
{
    KelTable* kind = bound("ComboBox", "KelEnumT<KelPluginType>", "fPluginType", "KelNumericEditor");
    holding(content(view, "KelAdvancedConfig", 342, 264, "Advanced", "dialogs\\Advanced"),
            { box(0, { label("Plugin:"), kind }),
              box(0, { box(1, { label("All Plugins"), adapterList("KelAdapter", "fPluginList") }), moves("fListMgr"),
                       box(1, { label("Active Plugins"), adapterList("KelAdapter", "fCurrentList") }) }) });
}

inline void itemEditor(KelTable& view)
{
    holding(content(view, "KelAdvItem", 401, 269),
            { box(0, { adapterList("KelAdapter", "fAllPlugins"), moves(nullptr),
                       adapterList("KelAdapter", "fCurrentPlugins") }) });
}

inline void projectViewEditor(KelTable& view)
{
    KelTable* order = box(1, { memberButton(">>", "fListMgr", "moveToDest"),
                               memberButton("<<", "fListMgr", "moveToSrc"),
                               memberButton("Up", "fListMgr", "moveDestUp"),
                               memberButton("Down", "fListMgr", "moveDestDown") });
    holding(content(view, "KelProjViewConfig", 380, 195),
            { box(0, { box(1, { label("All Project Views"), adapterList("KelProjectView", "fAllViews") }), order,
                       box(1, { label("Active Project Views"), adapterList("KelProjectView", "fUsedViews") }) }) });
}

inline void categoryEditor(KelTable& view)
{
    holding(content(view, "KelAdapterConfig", 406, 354), { box(1, {}) });
}

inline KelTable* typeIn(const char* field)
{
    return bound("Type In", "KelNum<int>", field, "KelNumericEditor");
}

inline KelTable* radio(const char* caption, long value)
{
    KelTable* choice = bound("Radio", "KelNum<int>", "fIndentType", "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

inline void builderOptionsView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* tabs = box(1, { radio("Use &Spaces", 0), radio("Use &Tabs", 1),
                              box(0, { label("&Indent Size:"), typeIn("fIndentSize") }) });
    tabs->set(KelAtom("Caption"), KelData(KelString(" Tabs ")));
    tabs->set(KelAtom("Caption Is Visible"), KelData(true));
    holding(content(view, "KelBuilderOptions", 267, 221, "Options"),
            { tabs, box(0, { label("&History List Size:"), typeIn("fHistoryListSize") }),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

} // namespace optionview

// Gives the Options tool, its categories and the options their views.
inline void addOptionViews(std::vector<KelForkClass>& classes)
{
    using namespace optionview;
    const ClassViews described[] = {
        { "KelAdapterTool",
          { { "MFC Options", 0, nullptr, "KelEmbeddedView", {}, {}, optionsView },
            // The tool connects itself through it as it is made; it maps nothing.
            { "Connection Group", 3 },
            { "MFC KelObject Editor", 0, nullptr, "KelEmbeddedView", {}, {}, productEditor } } },
        { "KelAdvancedConfig",
          { { "MFC KelObject Editor", 0, nullptr, "KelEmbeddedView", {}, {}, advancedEditor },
            // Connected as the category is made: a new plug-in kind runs typeChanged.
            { "Connection Group",
              3,
              nullptr,
              "KelObjectViewMapper",
              { { "KelMapFieldToField", KelForkSide("fPluginType", "KelPluginType"), KelForkSide::function("typeChanged"),
                  1, {}, 0 } } } } },
        { "KelAdvItem", { { "MFC KelObject Editor", 0, nullptr, "KelEmbeddedView", {}, {}, itemEditor } } },
        { "KelProjViewConfig",
          { { "MFC KelObject Editor", 0, nullptr, "KelEmbeddedView", {}, {}, projectViewEditor } } },
        { "KelAdapterConfig", { { "MFC KelObject Editor", 0, nullptr, "KelEmbeddedView", {}, {}, categoryEditor } } },
        { "KelBuilderOptions",
          { { "MFC Builder Options", 0, nullptr, "KelEmbeddedView", {}, {}, builderOptionsView } } },
    };
    attachViews(classes, described);
}

} // namespace kel::builderfork
