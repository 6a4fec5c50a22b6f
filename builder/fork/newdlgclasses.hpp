// The class tables of the File/New dialog (builder/frame/newdialog): the
// dialog's object with its "MFC New Items" window, the list object of one
// page with its list view, and the menu-bar manager with its menu bars; for
// the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "propclasses.hpp"

#include <seq.hpp>

#include <vector>

namespace kel::builderfork {

namespace newdlgview {

using namespace propview;

// One tab per page, captioned with its name, each showing the page's own
// list view; OK, Cancel and Help below.
inline void newItemsView(KelTable& view)
{
    // The list's field, fTabList, and the element's field, fName, are given as plain strings, so
    // they have to match the KelNewDialog and KelListObject entries in newDialogClasses; the
    // compiler can't catch a misspelling.
    KelTable* tabs = objectList("TabObjectView", "KelListObject", "fTabList", "fName");
    tabs->set(KelAtom("Caption"), KelData(KelString("New Items")));
    tabs->set(KelAtom("Caption Field Name"), atom("fName"));
    // Bound to fCurrentTab, a single held page, while the tabs are bound to the whole list.
    // "NewListView" is the view registered on KelListObject as "MFC NewListView": the reference
    // leaves out the prefix, so rename both together.
    KelTable* page = embedded("KelListObject", "fCurrentTab", "NewListView");
    holding(content(view, "KelNewDialog", 277, 215, "New", "dialogs\\New"),
            { tabs, page, box(0, { okCancel(), helpButton() }) });
    // getOrCreate reuses a shell descriptor that is already there, so settings under other names
    // stay.
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("New")));
}

// The page's items in an owner-drawn list of several columns; a
// double-click closes the window as OK does.
inline void newListView(KelTable& view)
{
    KelTable* items = objectList("Owner Draw ListBox", "KelTabItem", "fItemList", "fName");
    items->set(KelAtom("Owner Draw Class"), atom("KelNewDrawRow"));
    items->set(KelAtom("Multi Column"), KelData(true));
    items->set(KelAtom("Scroll Bar Style"), KelData(3L));
    // Lines may range from 1 to 50 and characters from 1 to 100, so a page with few or short items
    // doesn't hold the list at a large minimum.
    items->set(KelAtom("Min Lines"), KelData(1L));
    items->set(KelAtom("Max Lines"), KelData(50L));
    items->set(KelAtom("Min Chars"), KelData(1L));
    items->set(KelAtom("Max Chars"), KelData(100L));
    items->set(KelAtom("Close Window on Double-Click"), KelData(true));
    items->set(KelAtom("Popup View"), atom("KelObject Editor"));
    items->set(KelAtom("Element View"), atom("KelObject Editor"));
    holding(content(view, "KelListObject", 0, 0, "NewListView"), { items });
}

// Edits the menu bars of one KelMenuMgr. The combo box lists fMenubars, while the object button
// and the embedded view at the bottom both show fCurrentMenubar through the same "Menubar Tools
// View". The names addMenu and removeMenu must stay among the functions newDialogClasses declares
// for the class.
inline void menubarManagerView(KelTable& view)
{
    KelTable* bars = objectList("ComboBox", "KelMenubar", "fMenubars", "fName");
    holding(content(view, "KelMenuMgr", 253, 283),
            { box(0, { label("Menu Bar:"), addRemove("addMenu", "removeMenu"),
                       objectButton("KelMenubar", "fCurrentMenubar", "Menubar Tools View") }),
              bars, label("Menu Items:"), embedded("KelMenubar", "fCurrentMenubar", "Menubar Tools View") });
}

// Shows the tools of one menu bar; menubarManagerView reaches it by name, through its registration
// as "MFC Menubar Tools View".
inline void menubarToolsView(KelTable& view)
{
    KelTable* tools = objectList("Object ListBox", "KelTool", "fTools", "fToolTipText");
    tools->set(KelAtom("Element View"), atom("Tool Row View"));
    holding(content(view, "KelMenubar", 200, 226), { tools });
}

// The about box: the product's name, version and copyright beside OK,
// and under a sunken rule a warning against unauthorised copies.
inline KelTable* aboutText(const char* field, long maxChars)
{
    KelTable* shown = bound("Output Only", "KelString", field, "KelOVMapEditor");
    shown->set(KelAtom("Max Chars"), KelData(maxChars));
    return shown;
}

// Stacks three parts: a row with the texts and OK, the rule, and the legal lines. In box, 0 puts
// children side by side and 1 puts them one above the other.
inline void aboutBoxView(KelTable& view)
{
    KelTable* ok = shellButton("OK", "okView", true);
    // Equal minimum and maximum pin the button at 15 characters, whatever the length of its
    // caption.
    ok->set(KelAtom("Min Chars"), KelData(15L));
    ok->set(KelAtom("Max Chars"), KelData(15L));
    // A spacing element serves as the line: its sunken border is what shows, and the maximum
    // height of 2 keeps it from growing into a gap.
    KelTable* rule = made("Spacing", kDecoration);
    rule->set(KelAtom("Border"), KelData(true));
    rule->set(KelAtom("Border Style"), atom("Sunken"));
    rule->set(KelAtom("Max Height"), KelData(2L));
    // Three lines of at most 96 characters each.
    KelTable* legal = box(1, { label("Warning: this program is protected by copyright law and international treaties."),
                               label("Copying or distributing it, or any part of it, without the permission of the"),
                               label("copyright holder is prohibited and may be prosecuted.") });
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Minimized Icon"), atom("companyIcon"));
    shell->set(KelAtom("Caption"), KelData(KelString("About Box")));
    holding(content(view, "KelBuilderAbout", 510, 247, "About Box"),
            { box(0, { box(1, { aboutText("fProgramName", 300),
                                box(0, { label("Version"), aboutText("fVersion", 30) }),
                                aboutText("fCopyright", 300) }),
                       ok }),
              rule, legal });
}

} // namespace newdlgview

// Describes four classes for the generator. Views are passed as functions, not as finished tables,
// so nothing is laid out here; each function fills the table it is handed when it is called.
inline std::vector<KelForkClass> newDialogClasses()
{
    using namespace newdlgview;
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    // The initialisers go by position: array sets the fifth member of KelForkField and held,
    // below, the seventh. A member inserted earlier in that struct would silently shift these
    // flags.
    auto array = [](const char* name, const char* type) { return KelForkField { name, type, false, false, true }; };
    auto held = [](const char* name, const char* type) {
        return KelForkField { name, type, false, false, false, {}, true };
    };
    // Shared by tabSelected and itemSuperSelect, so both are declared with the same single long
    // argument.
    const KelForkParameter index { "long", 0, "index" };
    // One value for KelMenuMgr and KelMenubar, which name the same header; the other two classes
    // each give their own.
    const std::vector<KelForkProperty> menuHeader { { "Header File", "include\\menumgr" } };
    // Selecting a tab runs tabSelected with its index.
    const KelForkMapping tabChosen { "KelMapMultiArgFunction", KelForkSide::members({ "fTabList.fSelectedAt" }),
                                     KelForkSide::function("tabSelected"), 1, { 0 }, 0, { 0 } };
    // Each entry is also read by position: name, base, fields, functions, views, three lists left
    // empty here, then properties. The empty braces must stay, or the header property would land
    // in the wrong list. KelNewDialog's "Connections" view has no layout function and carries the
    // tabChosen mapping instead.
    return {
        { "KelListObject",
          "KelProjectElement",
          { field("fName", "KelString"), array("fItemList", "KelTabItem") },
          {},
          { { "MFC NewListView", 0, nullptr, "KelEmbeddedView", {}, {}, newListView } },
          {},
          {},
          {},
          { { "Header File", "INCLUDE\\listObj" } } },
        { "KelMenuMgr",
          "KelObject",
          { array("fMenubars", "KelMenubar"), held("fCurrentMenubar", "KelMenubar") },
          kelForkPlainFunctions({ "addMenu", "removeMenu" }),
          { { "MFC Menubar Manager View", 0, nullptr, "KelEmbeddedView", {}, {}, menubarManagerView } },
          {},
          {},
          {},
          menuHeader },
        { "KelMenubar",
          "KelObject",
          { field("fName", "KelString"), array("fTools", "KelTool") },
          {},
          { { "MFC Menubar Tools View", 0, nullptr, "KelEmbeddedView", {}, {}, menubarToolsView } },
          {},
          {},
          {},
          menuHeader },
        { "KelNewDialog",
          "KelLayoutTool",
          { array("fTabList", "KelListObject"), held("fCurrentTab", "KelListObject") },
          { KelForkFunction("tabSelected", KelForkParameter { "void" }, std::vector<KelForkParameter> { index }),
            KelForkFunction("itemSuperSelect", KelForkParameter { "void" }, std::vector<KelForkParameter> { index }) },
          { { "MFC New Items", 0, nullptr, "KelEmbeddedView", {}, {}, newItemsView },
            { "Connections", 3, "KelNewDialog", "KelObjectViewMapper", { tabChosen } } },
          {},
          {},
          {},
          { { "Header File", "INCLUDE\\newDialo" } } },
    };
}

} // namespace kel::builderfork
