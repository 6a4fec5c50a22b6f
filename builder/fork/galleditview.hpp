// The gallery editor's class table (builder/design/galledit): its members,
// the "Configure Gallery" dialog with the tab list, the template list and
// their buttons, and the connection through which the lists' selections
// reach the editor; for the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "propclasses.hpp"

#include <vector>

namespace kel::builderfork {

namespace galleditview {

using namespace propview;

// A picture button of "Gallery Tools" that calls one of the editor's
// functions.
inline KelTable* toolButton(const char* function, long image, long disabled, const char* toolTip)
{
    // Both numbers index the same image list, the first for the usual picture and the second for
    // the disabled one. Add Tab passes 0 and 3, Delete Tab 1 and 4, while Move Up (6) and Move
    // Down (7) share 8 as their disabled picture.
    return pictureButton(function, "Gallery Tools", image, disabled, toolTip);
}

// Both lists drag through the editor's functions and ask it before they
// delete rows.
inline void dragsAndDeletes(KelTable* list, const char* verify)
{
    // These functions are given by name, as text, so the compiler can't catch a mismatch. Each
    // name must equal one that galleryEditorClass registers, and as both lists name the same
    // three, a change to one of those functions affects dragging in both.
    list->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    list->set(KelAtom("Can Drop Function"), atom("mightAcceptDrop"));
    list->set(KelAtom("Is Drop Destination Function"), atom("acceptDrop"));
    constexpr long kAllowBoth = 2;
    // The value is stored as an enumeration value named KelDragState, not as a bare number,
    // because the tables' readers tell the kinds apart.
    list->set(KelAtom("KelDragState"),
              KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kAllowBoth)));
    list->set(KelAtom("Can Delete Elements"), KelData(true));
    // The check differs by list, so the caller passes its name. It must be one of the functions
    // registered with an array and an index as parameters.
    list->set(KelAtom("Delete Validate Function"), atom(verify));
}

// Builds the dialog from the inside out: first the two bound lists, then their button rows, then
// the boxes that hold them, and last the content of the view itself. The function fills the table
// it is handed and returns nothing.
inline void editorView(KelTable& view)
{
    KelTable* tabs = objectList("ListBox", "KelTab", "fCopyTabList", "fName");
    dragsAndDeletes(tabs, "tabDeleteVarify");
    // The template list is told apart from the tab list by its name.
    KelTable* templates = objectList("Owner Draw ListBox", "KelTabItem", "fCurrentTabItems", "fName");
    templates->set(KelAtom("Caption"), KelData(KelString("OwnerDrawListBox")));
    // The rows are painted by a class named here as text; galleryDrawRowClasses describes it under
    // the same name.
    templates->set(KelAtom("Owner Draw Class"), atom("KelTemplateEditRowDraw"));
    templates->set(KelAtom("Selection Type"), KelData(2L));
    dragsAndDeletes(templates, "templateDeleteVarify");
    KelTable* tabButtons = box(0, { toolButton("addTab", 0, 3, "Add Tab"), toolButton("deleteTab", 1, 4, "Delete Tab"),
                                    toolButton("inspectTab", 2, 5, "Rename Tab"),
                                    toolButton("reorderUp", 6, 8, "Move Up"),
                                    toolButton("reorderDown", 7, 8, "Move Down") });
    KelTable* templateButtons = box(0, { toolButton("addTemplate", 0, 3, "Import Templates"),
                                         toolButton("deleteTemplate", 1, 4, "Delete Templates") });
    // Each list is boxed with its own label and buttons, so the two groups are placed as units
    // within the outer box.
    KelTable* lists = box(0, { box(1, { label("Tabs:"), tabs, tabButtons }),
                               box(1, { label("Templates:"), templates, templateButtons }) });
    KelTable* buttons = box(0, { button("Re&set Defaults", "reset"), okCancel(), helpButton() });
    holding(content(view, "KelGalleryEditor", 430, 300, "Configure Gallery", "dialogs\\Configure Gallery"),
            { lists, buttons });
    // The title is written here as well as in the call to content above, so a new title has to go
    // in both places.
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Configure Gallery")));
}

// The lists' selections call the editor with the index they carry.
inline std::vector<KelForkMapping> editorMappings()
{
    // Both mappings differ only in the member watched and the function called, so the remaining
    // arguments are kept once, here.
    auto calls = [](const char* member, const char* function) {
        return KelForkMapping { "KelMapMultiArgFunction", KelForkSide::members({ member }),
                                KelForkSide::function(function), 1, { 0 }, 0, { 0 } };
    };
    // The part before the dot is the field that editorView binds the list to, and the second text
    // is a function of the editor. Renaming either means changing it here and in
    // galleryEditorClass too, letter for letter.
    return { calls("fCopyTabList.fSelectedAt", "tabSelected"),
             calls("fCurrentTabItems.fSelectedAt", "templateSelcted") };
}

} // namespace galleditview

// Gathers the functions first, then the class entry that takes them along with the fields, the
// dialog and the connection. The dialog is passed as the function editorView, which isn't run
// here, while editorMappings is called at once and its result stored.
inline KelForkClass galleryEditorClass()
{
    using namespace galleditview;
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    // Shared by tabSelected and templateSelcted, whose signatures must stay alike because
    // editorMappings builds both calls the same way.
    const KelForkParameter index { "KelNum<long>", 5, "index" };
    const KelForkParameter dragData { "KelDragDropData", 1, "dragData" };
    // The reorder buttons rest while several templates are picked in the
    // template list.
    const std::vector<KelForkProperty> reordering { { "Disable When", "fDisableReordering && fFocusVal == 0" } };
    // Only functions that need neither parameters nor properties are listed here; the others are
    // appended one by one below.
    std::vector<KelForkFunction> functions = kelForkPlainFunctions({ "addTab", "deleteTab", "inspectTab",
                                                                     "deleteTemplate", "reset" });
    // With fDisableReordering true and fFocusVal 0 the condition holds and the button is disabled.
    // With fFocusVal 1 it is false whatever the flag says.
    functions.emplace_back("reorderUp", KelForkParameter { "void" }, std::vector<KelForkParameter> {}, reordering);
    // The condition is spelled out again for this button, so a change to the rule must be made in
    // both texts.
    functions.emplace_back("reorderDown", KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                           std::vector<KelForkProperty> { { "Disable When", "fDisableReordering && fFocusVal==0" } });
    functions.emplace_back("tabSelected", KelForkParameter { "void" }, std::vector<KelForkParameter> { index });
    functions.emplace_back("templateSelcted", KelForkParameter { "void" }, std::vector<KelForkParameter> { index });
    // The chooser of template files: set up by initFiles, each choice
    // checked by validateFiles.
    functions.emplace_back("addTemplate", KelForkParameter { "void" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "file" } },
                           std::vector<KelForkProperty> { { "init func", "initFiles" },
                                                          { "validate func", "validateFiles" } });
    // The name has to match the "validate func" text of addTemplate above, as that of initFiles
    // has to match "init func".
    functions.emplace_back("validateFiles", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "file" }, { "KelDialog", 5, "dialog" } });
    functions.emplace_back("initFiles", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "files" } });
    // The names are those that dragsAndDeletes writes into both lists.
    for (const char* name : { "acceptDrop", "mightAcceptDrop", "isDragSource" })
        functions.emplace_back(name, KelForkParameter { "bool" }, std::vector<KelForkParameter> { dragData });
    for (const char* name : { "templateDeleteVarify", "tabDeleteVarify" })
        functions.emplace_back(name, KelForkParameter { "bool" },
                               std::vector<KelForkParameter> { { "KelBaseArray", 1, "array" }, { "long", 0, "index" } });
    // The values are matched by position: name, base, fields, functions, views, three empty groups
    // and the properties. Dropping an empty pair of braces would move the header file entry into
    // another slot. fFocusVal and fDisableReordering must stay among the fields, since the reorder
    // conditions refer to them by name.
    KelForkClass editor { "KelGalleryEditor",
                          "KelObject",
                          { KelForkField { "fCopyTabList", "KelTab", false, false, true },
                            field("field1", "KelNum<int>"), field("fCurrentTabItems", "KelGalleryTabArray"),
                            field("fFocusVal", "KelNum<int>"), field("fDisableReordering", "KelNum<bool>") },
                          functions,
                          { { "MFC Gallery Editor", 0, nullptr, "KelEmbeddedView", {}, {}, editorView },
                            { "Gallery Edit Connection", 3, "KelGalleryEditor", "KelObjectViewMapper",
                              editorMappings() } },
                          {},
                          {},
                          {},
                          { { "Header File", "INCLUDE\\galledit" } } };
    return editor;
}

} // namespace kel::builderfork
