// The views of the builder's tools and tool managers (builder/frame): the
// delete tool's toolbar button and menu entry, the dependency tool's
// dialogs and its connection to the selection manager, the customize
// tool's pages, the shortcut help, and the managers' lists, for the fork's
// generator. The add, remove and move buttons call functions that change
// nothing.
#pragma once

#include "forkwriter.hpp"

#include <atom.hpp>
#include <resseq.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kel::builderfork {

namespace toolview {

inline KelData atom(const char* text)
{
    return KelData(KelAtom(text));
}

// The kinds of view a description names ("KelViewType").
constexpr long kContainer = 0;
constexpr long kDecoration = 1;
constexpr long kControl = 2;

inline KelTable* made(const char* interactor, long kind)
{
    auto* child = new KelTable;
    child->set(KelAtom("KelViewType"), KelData(kind));
    child->set(KelAtom("Interactor Name"), atom(interactor));
    return child;
}

// A control bound to a member of the object its dialog edits.
inline KelTable* bound(const char* interactor, const char* dataType, const char* field, const char* editor)
{
    KelTable* child = made(interactor, kControl);
    child->set(KelAtom("Data Type"), atom(dataType));
    child->set(KelAtom("Field Name"), atom(field));
    child->set(KelAtom("Editor Name"), atom(editor));
    return child;
}

inline KelTable* label(const char* caption)
{
    KelTable* text = made("Text", kDecoration);
    text->set(KelAtom("Caption"), KelData(KelString(caption)));
    return text;
}

inline void holding(KelTable* parent, std::initializer_list<KelTable*> children)
{
    auto* list = new KelTypedSeq(kelTableType, static_cast<int>(children.size()), true);
    for (KelTable* child : children)
        list->pushValue(KelData(child));
    parent->set(KelAtom("View Children"), KelData(list));
}

// A box of views side by side (layout style 0) or one under the other (1).
inline KelTable* box(long layoutStyle, std::initializer_list<KelTable*> children)
{
    KelTable* group = made("Box", kContainer);
    group->set(KelAtom("Layout Style"), KelData(layoutStyle));
    holding(group, children);
    return group;
}

inline KelTable* button(const char* caption, const char* function)
{
    KelTable* child = bound("Function Button", "KelFunction", function, "KelFunctionEditor");
    child->set(KelAtom("Caption"), KelData(KelString(caption)));
    return child;
}

// A button that runs one of the dialog shell's own functions (okView,
// cancelView): the environment entry 0 stands for the shell.
inline KelTable* shellButton(const char* caption, const char* function, bool isDefault)
{
    KelTable* child = button(caption, function);
    child->set(KelAtom("Environment Object Id"), KelData(0L));
    if (isDefault)
        child->set(KelAtom("Is Default Button"), KelData(true));
    return child;
}

// A picture button of an image list bound to a function; `disabled` is
// the image shown while the button is disabled.
inline KelTable* pictureButton(const char* function, const char* imageList, long image, long disabled,
                               const char* toolTip)
{
    KelTable* child = bound("Bitmap Function Button", "KelFunction", function, "KelFunctionEditor");
    child->set(KelAtom("Bitmaps"), atom(imageList));
    // The states under the keys the picture button reads.
    for (const char* state : { "Up State", "Down State", "Focused State", "Focused Down State" })
        child->set(KelAtom(state), KelData(image));
    child->set(KelAtom("Disabled State"), KelData(disabled));
    if (toolTip)
        child->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    return child;
}

// A list of the objects of an array member, each shown by its member
// `shown`. The list's connection is the object array's.
inline KelTable* objectList(const char* interactor, const char* elementType, const char* field, const char* shown)
{
    KelTable* list = bound(interactor, "KelObjectDataArray", field, "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom(elementType));
    list->set(KelAtom("Is Collection"), KelData(true));
    list->set(KelAtom("String Field Name"), atom(shown));
    return list;
}

// The member's own view `viewName`, embedded (a container editor over the
// member).
inline KelTable* embedded(const char* dataType, const char* field, const char* viewName)
{
    KelTable* child = bound("Embedded View", dataType, field, "KelContainerEditor");
    child->set(KelAtom("Dialog Name"), atom(viewName));
    return child;
}

// A button that pops up the member's view `viewName`.
inline KelTable* objectButton(const char* dataType, const char* field, const char* viewName)
{
    KelTable* child = bound("Object Button", dataType, field, "KelContainerEditor");
    child->set(KelAtom("Dialog Name"), atom(viewName));
    return child;
}

inline KelTable* addRemove(const char* add, const char* remove)
{
    return box(0, { pictureButton(add, "Add Remove", 0, 0, nullptr), pictureButton(remove, "Add Remove", 1, 1, nullptr) });
}

// The content of a view over an object of `dataType`: an embedded view of
// the given size (its own desired size when 0), its children one under the
// other. A caption makes it a window of that title.
inline KelTable* content(KelTable& view, const char* dataType, short width, short height, const char* caption = nullptr,
                         const char* helpContext = nullptr, bool savesPosition = false)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedView"));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    if (width > 0 && height > 0) {
        shell->set(KelAtom("Width"), KelData(width));
        shell->set(KelAtom("Height"), KelData(height));
    }
    if (savesPosition)
        shell->set(KelAtom("Save Window Position"), KelData(true));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    if (caption)
        container->set(KelAtom("Caption"), KelData(KelString(caption)));
    if (helpContext)
        container->set(KelAtom("Help Context"), KelData(KelString(helpContext)));
    container->set(KelAtom("Data Type"), atom(dataType));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    container->set(KelAtom("Layout Style"), KelData(1L));
    return container;
}

// ==== the tool managers

inline KelTable* toolList(const char* field)
{
    return objectList("Object ListBox", "KelTool", field, "fToolTipText");
}

inline void toolManagerView(KelTable& view)
{
    KelTable* container = content(view, "KelToolMgr", 242, 302);
    KelTable* categories = objectList("ComboBox", "KelToolCategory", "fToolCategories", "fName");
    holding(container, { box(0, { label("&Category:"), categories, pictureButton("addCategory", "Add Remove", 0, 0, nullptr),
                                  pictureButton("removeCategory", "Add Remove", 1, 1, nullptr),
                                  objectButton("KelToolCategory", "fCurrentCategory", "MFC Category Inspect View") }),
                         label("&Tools:"),
                         embedded("KelToolCategory", "fCurrentCategory", "Category Tools View") });
}

inline void categoryToolsView(KelTable& view)
{
    holding(content(view, "KelToolCategory", 160, 209), { toolList("fTools") });
}

inline void categoryInspectView(KelTable& view)
{
    KelTable* name = bound("Type In", "KelString", "fName", "KelEditor");
    holding(content(view, "KelToolCategory", 325, 284),
            { label("All Tools:"), toolList("fAllTools"), box(0, { label("Category Name:"), name }),
              box(0, { label("Category Tools:"), addRemove("addTool", "removeTool") }), toolList("fTools") });
}

inline void toolbarManagerView(KelTable& view)
{
    KelTable* toolbars = objectList("ComboBox", "KelToolbar", "fToolbars", "fName");
    holding(content(view, "KelToolbarMgr", 235, 290),
            { box(0, { label("Toolbar:"), addRemove("addToolbar", "removeToolbar"),
                       objectButton("KelToolbar", "fCurrentToolbar", "MFC Toolbar View") }),
              toolbars, label("Toolbar Items:"), embedded("KelToolbar", "fCurrentToolbar", "Toolbar View") });
}

inline void toolbarView(KelTable& view)
{
    holding(content(view, "KelToolbar", 173, 219), { toolList("fTools") });
}

// The type manager's page of the customize dialog: the kind of types
// chosen above ("Builder Type Kinds"), the types of that kind below.
inline void typeManagerView(KelTable& view)
{
    KelTable* kinds = bound("ComboBox", "KelNum<int>", "fCardNum", "KelNumericEditor");
    KelResourceSeq names;
    names.fName = KelAtom("Builder Type Kinds");
    names.fType = kelStringType;
    kinds->set(KelAtom("String List"), KelData(names));
    KelTable* cards = bound("Deck", "KelNum<int>", "fCardNum", "KelOVMapEditor");
    holding(cards, { objectList("Object ListBox", "KelTypeDescriptor", "fAllSystemTypes", "fTypeName"),
                     objectList("Object ListBox", "KelTypeDescriptor", "fAllPrimitives", "fTypeName"),
                     objectList("Object ListBox", "KelControlDescriptorBuilder", "fAllControls", "fName"),
                     objectList("Object ListBox", "KelControlDescriptorBuilder", "fAllDecorations", "fName") });
    holding(content(view, "KelTypeMgr", 190, 200), { kinds, cards });
}

// ==== the delete tool

inline void deleteToolbarView(KelTable& view)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedView"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Data Type"), atom("KelDeleteTool"));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    container->set(KelAtom("Layout Style"), KelData(0L));
    holding(container, { pictureButton("startAction", "Main List", 62, 63, "Delete Current Project Element") });
}

inline void deleteMenu(KelTable& view)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    view.set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Data Type"), atom("KelDeleteTool"));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    KelTable* entry = bound("Menu Function Button", "KelFunction", "startAction", "KelFunctionEditor");
    entry->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
    entry->set(KelAtom("Caption"), KelData(KelString("&Delete")));
    // The Delete key.
    entry->set(KelAtom("Accelerator"), KelData(46L));
    entry->set(KelAtom("Environment Object Id"), KelData(-1L));
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    entries->pushValue(KelData(entry));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

// ==== the dependency tool

inline KelTable* dependencyTree()
{
    return bound("Tree Control", "KelProjectElement", "fProjectEl", "KelOVMapEditor");
}

inline void dependenciesView(KelTable& view)
{
    holding(content(view, "KelDependencyTool", 265, 262, "Dependencies", "dialogs\\Dependencies", true),
            { dependencyTree(), shellButton("Close", "okView", true) });
}

inline void deleteDependenciesView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    holding(content(view, "KelDependencyTool", 317, 284, "Delete Dependencies?", "dialogs\\Delete Dependencies"),
            { dependencyTree(),
              box(0, { shellButton("Delete", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void classDeleteDependenciesView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* subclasses = bound("Check Box", "KelNum<bool>", "fSubclasses", "KelNumericEditor");
    subclasses->set(KelAtom("Caption"), KelData(KelString("Affect Subclasses")));
    holding(content(view, "KelDependencyTool", 338, 275, "Delete Class Dependencies?",
                    "dialogs\\Delete Class Dependencies"),
            { dependencyTree(), subclasses,
              box(0, { shellButton("Delete", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

// ==== the customize tool and the shortcut help

inline KelTable* deck(std::initializer_list<KelTable*> pages)
{
    KelTable* cards = bound("Deck", "KelNum<int>", "fCurrentManager", "KelOVMapEditor");
    holding(cards, pages);
    return cards;
}

inline KelTable* emptyPage()
{
    return box(1, {});
}

inline void customizeToolView(KelTable& view)
{
    holding(content(view, "KelCustomizeTool", 207, 234),
            { deck({ embedded("KelTypeMgr", "fTypeManager", "Type Manager View"), emptyPage(), emptyPage() }),
              shellButton("Close", "okView", true) });
}

// A page that shows the tool manager beside one of the lists the tools
// are put in, with the buttons between them.
inline KelTable* customizePage(const char* caption, const char* dataType, const char* field, const char* viewName)
{
    KelTable* page = box(0, { embedded("KelToolMgr", "fToolManager", "Tool Manager View"),
                              box(1, { button("&Add", "addTool"), button("&Remove", "removeTool"),
                                       button("Move &Down", "moveDown"), button("Move &Up", "moveUp") }),
                              embedded(dataType, field, viewName) });
    page->set(KelAtom("Caption"), KelData(KelString(caption)));
    return page;
}

inline void customizeSaveView(KelTable& view)
{
    holding(content(view, "KelCustomizeTool", 489, 350),
            { deck({ customizePage("Toolbars", "KelToolbarMgr", "fToolbarManager", "Toolbar Manager View"),
                     customizePage("Menus", "KelMenuMgr", "fMenuManager", "Menubar Manager View"),
                     embedded("KelTypeMgr", "fTypeManager", "Type Manager View") }),
              shellButton("Close", "okView", true) });
}

inline void shortcutHelp(KelTable& view)
{
    KelTable* token = bound("Type In", "KelString", "fToken", "KelEditor");
    token->set(KelAtom("Number of Lines"), KelData(1L));
    token->set(KelAtom("Number of Characters"), KelData(20L));
    token->set(KelAtom("Min Chars"), KelData(15L));
    token->set(KelAtom("Max Chars"), KelData(300L));
    KelTable* container = content(view, "KelIndoctrinatorTool", 0, 0, "Shortcut Help");
    container->set(KelAtom("Layout Style"), KelData(0L));
    holding(container, { token, pictureButton("aFunc1", "Layout List", 0, 0, nullptr) });
}

// The views of one class.
struct ClassViews {
    const char* className;
    std::vector<KelForkView> views;
};

// Appends each entry's views to the class of its name.
template <std::size_t N>
void attachViews(std::vector<KelForkClass>& classes, const ClassViews (&described)[N])
{
    for (const ClassViews& entry : described) {
        for (KelForkClass& cls : classes) {
            if (std::strcmp(cls.name, entry.className) == 0)
                cls.views.insert(cls.views.end(), entry.views.begin(), entry.views.end());
        }
    }
}

} // namespace toolview

// Gives the tools' and the managers' classes their views.
inline void addToolViews(std::vector<KelForkClass>& classes)
{
    using namespace toolview;
    const KelForkSide selection("fProjEl", "KelProjectElement");
    const KelForkSide shown("fProjectEl", "KelProjectElement");
    // The tool follows the manager's selection; it never selects.
    const KelForkMapping follows { "KelMapFieldToField", shown, selection, 0 };
    const ClassViews described[] = {
        { "KelToolMgr", { { "MFC Tool Manager View", 0, nullptr, "KelEmbeddedView", {}, {}, toolManagerView } } },
        { "KelToolCategory",
          { { "MFC Category Tools View", 0, nullptr, "KelEmbeddedView", {}, {}, categoryToolsView },
            { "MFC Category Inspect View", 0, nullptr, "KelEmbeddedView", {}, {}, categoryInspectView } } },
        { "KelToolbarMgr", { { "MFC Toolbar Manager View", 0, nullptr, "KelEmbeddedView", {}, {}, toolbarManagerView } } },
        { "KelToolbar", { { "MFC Toolbar View", 0, nullptr, "KelEmbeddedView", {}, {}, toolbarView } } },
        { "KelDeleteTool",
          { { "MFC Toolbar View", 0, nullptr, "KelEmbeddedView", {}, {}, deleteToolbarView },
            { "MFC Delete Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, deleteMenu } } },
        { "KelDependencyTool",
          { { "MFC Tool View", 0, nullptr, "KelEmbeddedView", {}, {}, dependenciesView },
            { "MFC Delete View", 0, nullptr, "KelEmbeddedView", {}, {}, deleteDependenciesView },
            { "MFC Class Delete View", 0, nullptr, "KelEmbeddedView", {}, {}, classDeleteDependenciesView },
            { "Select Manager Connection", 3, "KelProjElSelectMgr", nullptr, { follows } } } },
        { "KelCustomizeTool",
          { { "MFC Tool View", 0, nullptr, "KelEmbeddedView", {}, {}, customizeToolView },
            { "MFC Save View", 0, nullptr, "KelEmbeddedView", {}, {}, customizeSaveView } } },
        { "KelIndoctrinatorTool", { { "MFC Shortcut Help", 0, nullptr, "KelEmbeddedView", {}, {}, shortcutHelp } } },
    };
    attachViews(classes, described);
}

} // namespace kel::builderfork
