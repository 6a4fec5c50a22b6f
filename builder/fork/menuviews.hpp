// The builder frame's menus for the fork's generator: its menu bar "MFC
// Builder Menu" and the menus of plug-ins that the frame merges into it at
// start-up ("MFC Virarav Menu", "MFC IDL Menu"; "MFC ActiveX Menu" is
// described only), and the Options tool's own menu, which the bar's View
// menu embeds. Each bar holds its top-level pop-ups in its local
// descriptor's "View Children", where the merge reads and inserts them.
#pragma once

#include "forkwriter.hpp"
#include "toolmenutexts.hpp"
#include "toolviews.hpp"

#include <atom.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace kel::builderfork {

namespace menuview {

using toolview::atom;

// A menu key in the views' key word: the virtual-key code in the low byte,
// Ctrl 0x4000 (Alt 0x2000, Shift 0x8000). F1 carries no flag: with bit 15 it
// would be Shift+F1.
constexpr long kCtrl = 0x4000;
constexpr long kF1 = 0x70;

// One entry of a menu: a tool's own menu view, a function of the frame or
// of one of its members, a radio choice of a field's value, the history
// list, or a rule.
struct Entry {
    enum Kind { tool, function, radio, history, rule } kind;
    const char* caption { nullptr };
    // The frame's member: the tool, the function, the field or the list.
    const char* member { nullptr };
    // A tool's class; a function's member that holds it (null for the
    // frame's own).
    const char* owner { nullptr };
    // A tool's menu view when not "Menu View".
    const char* view { nullptr };
    long accelerator { 0 };
    // A radio choice's value.
    short value { 0 };
    const char* prompt { nullptr };
};

inline Entry toolEntry(const char* field, const char* toolClass, const char* view = nullptr, long accelerator = 0)
{
    return { Entry::tool, nullptr, field, toolClass, view, accelerator };
}

inline Entry functionEntry(const char* caption, const char* function, const char* owner = nullptr,
                           long accelerator = 0)
{
    return { Entry::function, caption, function, owner, nullptr, accelerator };
}

// A tool whose command has a key: the key must stand on the item that
// shows, and a tool's own menu entry has none, so the entry is the tool's
// own command, with its caption and prompt, on the tool's startAction.
inline Entry keyedToolEntry(const char* field, const char* toolClass, long accelerator)
{
    for (const KelToolMenuText& text : kelToolMenuTexts) {
        if (std::strcmp(text.toolClass, toolClass) == 0) {
            Entry entry = functionEntry(text.caption, "startAction", field, accelerator);
            entry.prompt = text.prompt;
            return entry;
        }
    }
    return toolEntry(field, toolClass, nullptr, accelerator);
}

inline Entry radioEntry(const char* caption, const char* field, short value)
{
    return { Entry::radio, caption, field, nullptr, nullptr, 0, value };
}

inline Entry historyEntry(const char* field)
{
    return { Entry::history, nullptr, field };
}

inline Entry ruleEntry()
{
    return { Entry::rule };
}

inline KelTable* entryTable(const Entry& entry)
{
    auto* child = new KelTable;
    switch (entry.kind) {
    case Entry::rule:
        child->set(KelAtom("KelViewType"), KelData(1L));
        child->set(KelAtom("Interactor Name"), atom("Menu Separator View"));
        child->set(KelAtom("Menu Interactor Name"), atom("Menu Separator"));
        return child;
    case Entry::tool:
        // The tool's own menu view brings its captions: the data type is
        // the member's own class.
        child->set(KelAtom("KelViewType"), KelData(2L));
        child->set(KelAtom("Interactor Name"), atom(entry.view ? entry.view : "Menu View"));
        child->set(KelAtom("Data Type"), atom(entry.owner));
        child->set(KelAtom("Field Name"), atom(entry.member));
        child->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
        break;
    case Entry::history:
        child->set(KelAtom("KelViewType"), KelData(2L));
        child->set(KelAtom("Interactor Name"), atom("Menu String List View"));
        child->set(KelAtom("Data Type"), atom("KelPrimitiveArray<KelString>"));
        child->set(KelAtom("Field Name"), atom(entry.member));
        child->set(KelAtom("Editor Name"), atom("KelOVMapEditor"));
        return child;
    case Entry::radio:
        child->set(KelAtom("KelViewType"), KelData(2L));
        child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
        child->set(KelAtom("Interactor Name"), atom("Menu Radio View"));
        child->set(KelAtom("Menu Interactor Name"), atom("Menu Radio"));
        child->set(KelAtom("Data Type"), atom("KelNum<short>"));
        child->set(KelAtom("Field Name"), atom(entry.member));
        // The value class's entry brings the mapper that ties the field to
        // the entry's mark.
        child->set(KelAtom("Editor Name"), atom("KelOVMapEditor"));
        child->set(KelAtom("Value"), KelData(entry.value));
        return child;
    case Entry::function:
        child->set(KelAtom("KelViewType"), KelData(2L));
        child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
        child->set(KelAtom("Interactor Name"), atom("Menu Function Button"));
        child->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
        child->set(KelAtom("Data Type"), atom("KelFunction"));
        child->set(KelAtom("Field Name"), atom(entry.member));
        child->set(KelAtom("Editor Name"), atom("KelFunctionEditor"));
        // A function of a member: the path runs through the member (a
        // dotted owner names one member of the next) to the function, its
        // last link, as the bridge resolves it.
        if (entry.owner) {
            auto* path = new KelTypedSeq(kelAtomType, 2, true);
            const std::string owners = entry.owner;
            for (std::size_t from = 0; from <= owners.size();) {
                const std::size_t dot = std::min(owners.find('.', from), owners.size());
                path->pushValue(atom(owners.substr(from, dot - from).c_str()));
                from = dot + 1;
            }
            path->pushValue(atom(entry.member));
            child->set(KelAtom("Path"), KelData(path));
        }
        child->set(KelAtom("Environment Object Id"), KelData(-1L));
        if (entry.prompt)
            child->set(KelAtom("Help Prompt"), KelData(KelString(entry.prompt)));
        break;
    }
    if (entry.accelerator != 0)
        child->set(KelAtom("Accelerator"), KelData(entry.accelerator));
    return child;
}

inline KelTable* popup(const char* caption, std::initializer_list<Entry> entries)
{
    auto* menu = new KelTable;
    menu->set(KelAtom("KelViewType"), KelData(0L));
    menu->set(KelAtom("Interactor Name"), atom("Menu Pop Up"));
    menu->set(KelAtom("Caption"), KelData(KelString(caption)));
    auto* children = new KelTypedSeq(kelTableType, static_cast<long>(entries.size()), true);
    for (const Entry& entry : entries)
        children->pushValue(KelData(entryTable(entry)));
    menu->set(KelAtom("View Children"), KelData(children));
    return menu;
}

// A bar over an object of `dataType`, its pop-ups in its local descriptor.
inline void bar(KelTable& view, const char* dataType, const char* barName, std::initializer_list<KelTable*> popups)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    view.set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    if (barName)
        container->set(KelAtom("Interactor Name"), atom(barName));
    container->set(KelAtom("Data Type"), atom(dataType));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    auto* children = new KelTypedSeq(kelTableType, static_cast<long>(popups.size()), true);
    for (KelTable* menu : popups)
        children->pushValue(KelData(menu));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(children));
}

// The nine top-level menus; the frame merges the plug-ins' menus after the
// fifth.
inline void builderMenu(KelTable& view)
{
    bar(view, "KelBuilderFramework", "Builder Menu",
        { popup("&File",
                { functionEntry("&New...", "newDialogTool", nullptr, kCtrl | 'N'),
                  keyedToolEntry("fOpenTool", "KelOpenTool", kCtrl | 'O'),
                  keyedToolEntry("fSaveTool", "KelSaveTool", kCtrl | 'S'),
                  toolEntry("fSaveAsTool", "KelSaveAsTool"),
                  toolEntry("fCloseTool", "KelCloseTool"),
                  ruleEntry(),
                  historyEntry("fHistoryList"),
                  ruleEntry(),
                  keyedToolEntry("fExitTool", "KelExitTool", kCtrl | 'Q') }),
          popup("&Edit", { toolEntry("fDeleteTool", "KelDeleteTool", "Delete Menu") }),
          popup("&View",
                { toolEntry("fProject", "KelProject", "Connection Mode Menu"), ruleEntry(),
                  functionEntry("&Project Window", "editProject"),
                  functionEntry("P&roperty Sheet", "editPropertySheet"),
                  toolEntry("fToolbarTool", "KelToolbarTool", "Menu List View"),
                  functionEntry("&Dependencies", "editDependencies"), ruleEntry(),
                  toolEntry("fOptions", "KelAdapterTool", "Menu") }),
          popup("&Layout", { toolEntry("fLayoutTool", "KelLayoutTool", "Layout Menu") }),
          popup("&Project",
                { toolEntry("fLayoutTool", "KelLayoutTool", "Simulate Menu"), ruleEntry(),
                  toolEntry("fGenerateTool", "KelGenerateTool", "Generate Menu"), ruleEntry(),
                  functionEntry("&Load Extension DLL...", "startAction", "fLoadDLLTool") }),
          popup("Pl&atform", { radioEntry("MFC", "fGalleryType", 0), radioEntry("JAVA", "fGalleryType", 1),
                               functionEntry("Convert &All Dialogs", "translateAllViews"),
                               functionEntry("&Convert Selected Dialog", "translateSelectedView") }),
          popup("&Gallery", { functionEntry("Configure...", "invokeGalleryEditor"), ruleEntry(),
                              functionEntry("Add Template", "addTemplate", "fGalleryTool"),
                              functionEntry("Delete Template", "deleteTemplate", "fGalleryTool"),
                              functionEntry("Edit Template", "inspect", "fGalleryTool") }),
          popup("&Database", { functionEntry("&Select Source...", "selectDBSource", "fProject.fDBManager"),
                               functionEntry("&Form Wizard...", "invokeFormWizard", "fProject.fDBManager"),
                               functionEntry("&Legacy Type Mapping...", "resolveTypes", "fProject") }),
          popup("&Help", { functionEntry("&Contents", "helpContents", nullptr, kF1),
                           functionEntry("&Search", "searchOnHelp"), ruleEntry(),
                           functionEntry("&About Tarnwick Internet...", "about") }) });
}

inline void viraravMenu(KelTable& view)
{
    bar(view, "KelBuilderFramework", nullptr,
        { popup("D&ynasty",
                { functionEntry("Configure &KBase...", "configureKBaseVirarav"),
                  functionEntry("&Import Object...", "importObjectVirarav"),
                  functionEntry("Evolve &Project's Schema", "fullSchemaEvolutionVirarav"),
                  functionEntry("Evolve &Class's Schema", "classSchemaEvolutionVirarav") }) });
}

inline void idlMenu(KelTable& view)
{
    bar(view, "KelBuilderFramework", nullptr,
        { popup("&IDL", { functionEntry("&Import IDL File", "importIDLFile"),
                          functionEntry("Create &C++ Proxy", "createCProxy") }) });
}

inline void activeXMenu(KelTable& view)
{
    bar(view, "KelBuilderFramework", nullptr,
        { popup("&ActiveX", { functionEntry("&Import ActiveX...", "importActiveX") }) });
}

// The Options tool's menu: its one entry opens the Options dialog.
inline void optionsMenu(KelTable& view)
{
    bar(view, "KelAdapterTool", nullptr, {});
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    entries->pushValue(KelData(entryTable(functionEntry("Options...", "startAction"))));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

// The project's menu that the View menu opens with: the connection mode's
// pop-up, whose entries the connection tree adds.
inline void connectionModeMenu(KelTable& view)
{
    bar(view, "KelProject", nullptr, { popup("Connection &Mode", {}) });
}

} // namespace menuview

// Gives the frame its menus and the Options tool its own.
inline void addMenuViews(std::vector<KelForkClass>& classes)
{
    using namespace menuview;
    const toolview::ClassViews described[] = {
        { "KelBuilderFramework",
          { { "MFC Builder Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, builderMenu },
            { "MFC Virarav Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, viraravMenu },
            { "MFC ActiveX Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, activeXMenu },
            { "MFC IDL Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, idlMenu } } },
        { "KelProject",
          { { "MFC Connection Mode Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, connectionModeMenu } } },
    };
    toolview::attachViews(classes, described);
}

// The Options tool's menu, which comes first among the tool's views.
inline void addOptionsMenuView(std::vector<KelForkClass>& classes)
{
    const toolview::ClassViews described[] = {
        { "KelAdapterTool", { { "MFC Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, menuview::optionsMenu } } },
    };
    toolview::attachViews(classes, described);
}

} // namespace kel::builderfork
