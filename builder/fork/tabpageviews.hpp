// The pages of the project window's tabs ("MFC New Project View"): the tree
// of a tab's rows, rooted at its row tree (`fProjViewRoot`), alone or under
// the tab's arrangement buttons; the classic pages of the tabs that list
// without rows, a row's command menu and the type manager's list row; for
// the fork's generator.
#pragma once

#include "menuviews.hpp"
#include "toolviews.hpp"
#include "typetabviews.hpp"

namespace kel::builderfork {

namespace tabpageview {

using namespace toolview;

// The rows' tree: the rows give their names, icons, children and whether
// they are enabled, check a new label, decide drags and drops, and hear of
// their selection. The tree is the project elements' control, which takes
// the root row as its argument.
// A `sized` tree also keeps between 10 and 100 lines, 20 and 300 characters.
inline KelTable* rowTree(const char* interactor = "Tree Control", const char* dataType = "KelProjectElement",
                         bool sized = true)
{
    KelTable* tree = bound(interactor, dataType, "fProjViewRoot", "KelOVMapEditor");
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    tree->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    tree->set(KelAtom("Can Drop Function"), atom("mightAcceptDrop"));
    tree->set(KelAtom("Is Drop Destination Function"), atom("acceptDrop"));
    constexpr long kAllowBoth = 2;
    tree->set(KelAtom("KelDragState"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kAllowBoth)));
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Enable Text Member"), atom("fEnable"));
    tree->set(KelAtom("Label Editing"), KelData(true));
    tree->set(KelAtom("Label Edit Validation Member"), atom("validateChangeLabel"));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    tree->set(KelAtom("Child List Member"), atom("fChildren"));
    tree->set(KelAtom("Selected Function"), atom("nodeSelected"));
    if (sized) {
        tree->set(KelAtom("Min Lines"), KelData(10L));
        tree->set(KelAtom("Max Lines"), KelData(100L));
        tree->set(KelAtom("Min Chars"), KelData(20L));
        tree->set(KelAtom("Max Chars"), KelData(300L));
    }
    return tree;
}

// The page over a tab of class `owner`, `width` by `height`, no smaller
// than 50 by 50.
inline KelTable* page(KelTable& view, const char* owner, short width, short height)
{
    KelTable* container = content(view, owner, width, height, "New Project View");
    container->set(KelAtom("Min Width"), KelData(50L));
    container->set(KelAtom("Min Height"), KelData(50L));
    return container;
}

// A button that sets the tab's arrangement (`fViewType`) to `value`; it
// shows `disabled` while it is disabled.
inline KelTable* arrangement(long value, long image, long disabled, const char* toolTip)
{
    KelTable* button = typetabview::bitmapValue("fViewType", value, "Main List", image, image, toolTip);
    button->set(KelAtom("Disabled State"), KelData(disabled));
    return button;
}

inline void resourcesPage(KelTable& view)
{
    holding(page(view, "KelResourcesView", 243, 241), { rowTree() });
}

inline void stylesPage(KelTable& view)
{
    holding(page(view, "KelStylesView", 284, 289),
            { box(0, { arrangement(0, 108, 109, "Sort Alphabetically"), arrangement(1, 110, 111, "Style Inheritance Hierarchy") }),
              rowTree() });
}

// The types tab's page: the class tree of connection mode over its rows,
// whose right-click pops up the element commands.
inline void typesPage(KelTable& view)
{
    // The tab's own connection tree (the elements describe none).
    KelTable* tree = rowTree("Connection Tree Control", "KelTypesView");
    tree->set(KelAtom("Right-Click Popup Name"), atom("Element Commands"));
    holding(page(view, "KelTypesView", 0, 0), { tree });
}

// The classic page of a tab that lists without drag and drop: its three
// arrangements (alphabetical, hierarchy, custom) above the tree of the
// tab's arrangement (`getView`) from `fRoot`.
inline void arrangedPage(KelTable& view, const char* owner, short width, short height)
{
    KelTable* tree = bound("Tree Control", "KelProjectElement", "fRoot", "KelOVMapEditor");
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    tree->set(KelAtom("Child List Member"), atom("getView"));
    tree->set(KelAtom("Selected Function"), atom("setCurrentSelect"));
    tree->set(KelAtom("Send Super Select"), KelData(true));
    holding(content(view, owner, width, height, "Project View"),
            { box(0, { arrangement(0, 108, 109, "Sort Alphabetically"), arrangement(1, 110, 111, "Hierarchy"),
                       arrangement(2, 112, 112, "Custom") }),
              tree });
}

inline void viewsPage(KelTable& view)
{
    arrangedPage(view, "KelViewsView", 223, 266);
}

inline void systemTypesPage(KelTable& view)
{
    arrangedPage(view, "KelSystemTypesView", 0, 0);
}

// ==== the tree adapter's tool strips and filter menus

// A toggle of the adapter's flag `field`, showing `image` of `imageList`.
inline KelTable* adapterToggle(const char* field, const char* imageList, long image, const char* toolTip)
{
    KelTable* toggle = bound("Bitmap Toggle", "KelNum<bool>", field, "KelOVMapEditor");
    toggle->set(KelAtom("Bitmaps"), atom(imageList));
    for (const char* state : { "Up State", "Down State", "Focused State", "Focused Down State", "Disabled State" })
        toggle->set(KelAtom(state), KelData(image));
    toggle->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    return toggle;
}

// A choice of the tree's arrangement (`fFilterType`, bound by its number).
inline KelTable* arrangementFilter(long value, long image, const char* toolTip)
{
    return typetabview::bitmapValue("fFilterType", value, "Main List", image, image, toolTip);
}

inline void adapterStrip(KelTable& view)
{
    KelTable* strip = content(view, "KelProjViewTreeAdp", 0, 0, "Tree Adapter View");
    strip->set(KelAtom("Layout Style"), KelData(0L));
    holding(strip, { arrangementFilter(0, 108, "Sort Alphabetically"),
                     arrangementFilter(1, 110, "Class Inheritence Hierarchy"),
                     adapterToggle("fShowSuperclass", "Main List", 64, "Show Superclass Members"),
                     adapterToggle("fEditable", "Tree Icons", 22, "Show (All / Checked-Out) Classes") });
}

inline void adapterPathStrip(KelTable& view)
{
    KelTable* strip = content(view, "KelProjViewTreeAdp", 0, 0, "Tree Adapter View For Path");
    strip->set(KelAtom("Layout Style"), KelData(0L));
    holding(strip, { adapterToggle("fShowSuperclass", "Main List", 64, "Show Superclass Members") });
}

// A menu of radio entries on the filter `field`, bound by its number, one
// per value in value order.
inline void filterMenu(KelTable& view, const char* field, std::initializer_list<const char*> captions)
{
    using namespace menuview;
    bar(view, "KelProjViewTreeAdp", nullptr, {});
    auto* entries = new KelTypedSeq(kelTableType, static_cast<long>(captions.size()), true);
    short value = 0;
    for (const char* caption : captions)
        entries->pushValue(KelData(entryTable(radioEntry(caption, field, value++))));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

inline void functionFilterMenu(KelTable& view)
{
    filterMenu(view, "fFunctionFilter",
               { "All", "Virtual", "Static", "Non-Virtual", "Non-Static", "Non-Virtual Non-Static", "None" });
}

inline void fieldFilterMenu(KelTable& view)
{
    filterMenu(view, "fDataFilter", { "All", "Static", "Non-Static", "None" });
}

inline void dialogFilterMenu(KelTable& view)
{
    filterMenu(view, "fDialogFilter",
               { "All", "Connections", "Dialogs", "MFC Dialogs", "Java Dialogs", "None" });
}

// A row's command menu: the menu of the element the row shows.
inline void rowCommands(KelTable& view)
{
    using namespace menuview;
    bar(view, "KelProjViewEl", nullptr, {});
    view.getOrCreate(KelAtom("Parent Descriptor"))
        ->set(KelAtom("Caption"), KelData(KelString("KelProjViewEl::Element Commands")));
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    entries->pushValue(KelData(entryTable(toolEntry("fProjEl", "KelProjectElement", "Element Commands"))));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

// A row of the type manager's lists: the import check box beside the
// type's name, shown only.
inline void typeDescriptorRow(KelTable& view)
{
    KelTable* imported = bound("Check Box", "KelNum<bool>", "fIsImported", "KelNumericEditor");
    imported->set(KelAtom("Caption"), KelData(KelString("")));
    KelTable* row = content(view, "KelTypeDescriptor", 0, 0, "Row View");
    row->set(KelAtom("Layout Style"), KelData(0L));
    holding(row, { imported, bound("Output Only", "KelAtomString", "fTypeName", "KelOVMapEditor") });
}

} // namespace tabpageview

} // namespace kel::builderfork
