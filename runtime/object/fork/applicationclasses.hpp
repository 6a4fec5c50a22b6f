// The descriptions of the application's own objects in the library's fork:
// file information, the toolbar object, the tools and the framework, with
// the views the views library builds for them.
#pragma once

#include "forkwriter.hpp"
#include "toolmenutexts.hpp"

#include <atom.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

// A tool's "MFC Menu View": a menu group bound to the tool whose one entry
// is a menu function button on its startAction. Built in a menu it is a
// bar inside the menu tree, whose editor binds the entry to the tool.
template <int N>
void kelToolMenuView(KelTable& view)
{
    const KelToolMenuText& text = kelToolMenuTexts[N];
    const auto atom = [](const char* name) { return KelData(KelAtom(name)); };
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    view.set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    KelTable* parent = view.getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("Data Type"), atom(text.toolClass));
    parent->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    KelTable* local = view.getOrCreate(KelAtom("Local Descriptor"));
    local->delIfExists(KelAtom("KelObjectViewMapper"));
    auto* button = new KelTable;
    button->set(KelAtom("KelViewType"), KelData(2L));
    button->set(KelAtom("Caption"), KelData(KelString(text.caption)));
    button->set(KelAtom("Interactor Name"), atom("Menu Function Button"));
    button->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
    button->set(KelAtom("Data Type"), atom("KelFunction"));
    button->set(KelAtom("Field Name"), atom("startAction"));
    button->set(KelAtom("Editor Name"), atom("KelFunctionEditor"));
    button->set(KelAtom("Help Prompt"), KelData(KelString(text.prompt)));
    button->set(KelAtom("Tab Order"), KelData(65535L));
    button->set(KelAtom("Accelerator"), KelData(0L));
    button->set(KelAtom("Show State"), KelData(true));
    button->set(KelAtom("Environment Index"), KelData(-1L));
    button->set(KelAtom("Environment Object Id"), KelData(-1L));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(button));
    local->set(KelAtom("View Children"), KelData(children));
}

inline constexpr void (*kelToolMenuViews[])(KelTable&) = {
    kelToolMenuView<0>, kelToolMenuView<1>, kelToolMenuView<2>, kelToolMenuView<3>,
    kelToolMenuView<4>, kelToolMenuView<5>, kelToolMenuView<6>, kelToolMenuView<7>,
    kelToolMenuView<8>, kelToolMenuView<9>, kelToolMenuView<10>,
};
static_assert(std::size(kelToolMenuViews) == std::size(kelToolMenuTexts));

// Every object's menu entry: in a menu it is an object button, which runs
// its function binding on the object.
inline void kelMenuObjectButtonView(KelTable& view)
{
    view.set(KelAtom("Menu Constructor"), KelData(KelAtom("KelMenuObjectButton")));
    view.getOrCreate(KelAtom("Parent Descriptor"))->delIfExists(KelAtom("Editor Name"));
    view.getOrCreate(KelAtom("Local Descriptor"))->delIfExists(KelAtom("KelObjectViewMapper"));
}

// A list of strings built in a menu: its entries, one per string.
inline void kelMenuItemsView(KelTable& view)
{
    view.set(KelAtom("Menu Constructor"), KelData(KelAtom("KelMenuItems")));
}

// The toolbar tool's "MFC Menu List View": a "&Toolbars" pull-down that
// lists the toolbars by name, any number of them checked.
inline void kelToolbarMenuListView(KelTable& view)
{
    const auto atom = [](const char* name) { return KelData(KelAtom(name)); };
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    view.set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    KelTable* parent = view.getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("Data Type"), atom("KelToolbarTool"));
    parent->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    KelTable* local = view.getOrCreate(KelAtom("Local Descriptor"));
    local->delIfExists(KelAtom("KelObjectViewMapper"));
    auto* list = new KelTable;
    list->set(KelAtom("KelViewType"), KelData(2L));
    list->set(KelAtom("Interactor Name"), atom("Menu String List View"));
    list->set(KelAtom("Data Type"), atom("KelArray<KelToolbarObject>"));
    list->set(KelAtom("Field Name"), atom("fToolbarList"));
    list->set(KelAtom("Editor Name"), atom("KelOVMapEditor"));
    list->set(KelAtom("Element Type"), atom("KelToolbarObject"));
    list->set(KelAtom("String Field Name"), atom("fToolbarName"));
    list->set(KelAtom("Multiple Select"), KelData(true));
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    entries->pushValue(KelData(list));
    auto* popup = new KelTable;
    popup->set(KelAtom("KelViewType"), KelData(0L));
    popup->set(KelAtom("Interactor Name"), atom("Menu Pop Up"));
    popup->set(KelAtom("Caption"), KelData(KelString("&Toolbars")));
    popup->set(KelAtom("View Children"), KelData(entries));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(popup));
    local->set(KelAtom("View Children"), KelData(children));
}

inline void kelAddApplicationClasses(std::vector<KelForkClass>& classes)
{
    auto composed = [](const char* name) { return KelForkView { name, 0, nullptr, "KelEmbeddedView" }; };
    classes.push_back({ "KelFileInfo",
                        "KelObject",
                        { { "fileNameList", "KelPrimitiveArray<KelString>" }, { "allowMultipleSelect", "KelNum<bool>" } },
                        { { "getDirectory", { "KelString" }, {} },
                          { "setDirectory", { "void" }, { { "KelString", 6, "directory" } } },
                          { "getFilename", { "KelString" }, {} },
                          { "setFilename", { "void" }, { { "KelString", 6, "name" } } } },
                        { composed("MFC KelFileInfo View"), composed("MFC Standard Save As File"),
                          composed("MFC Standard Open File"), composed("MFC FileList ListBox View"),
                          composed("MFC FileList ComboBox View"), composed("MFC Filename Browse View"),
                          composed("MFC Directory Browse View"), composed("MFC Standard Directory Browser") } });
    classes.push_back({ "KelToolbarObject",
                        "KelObject",
                        { { "fObject", "KelObject" },
                          { "fX", "KelNum<long>" },
                          { "fY", "KelNum<long>" },
                          { "fIsVertical", "KelNum<bool>" },
                          { "fAlignStyle", "KelNum<unsigned long>" },
                          { "fBorderStyle", "KelNum<unsigned long>" },
                          { "fSizeStyle", "KelNum<unsigned long>" },
                          { "fFloat", "KelNum<bool>" },
                          { "fIsMultiFloat", "KelNum<bool>" },
                          { "fDockViewName", "KelAtomString" },
                          { "fToolbarName", "KelString" },
                          { "fShowToolbar", "KelNum<bool>" } },
                        { { "showStateChanged", { "void" }, { { "KelNum<bool>", 5, "state" } } } },
                        // The dock view manager connects it: a new show state shows or
                        // hides the toolbar's bar.
                        { { "ToolbarConnection",
                            3,
                            "KelToolbarObject",
                            "KelObjectViewMapper",
                            { { "KelMapMultiArgFunction", "fShowToolbar", KelForkSide::function("showStateChanged"), 1, { 0 }, 0, { 0 } } } } } });
    classes.push_back({ "KelBitmap",
                        "KelResource",
                        {},
                        {},
                        { { "Bitmap View", 3, nullptr, "KelBMPView", {}, { { "Bitmap", "companyBitmap", 18 } } } } });
    const KelForkView toolbarView { "MFC Toolbar View", 0, nullptr, "KelEmbeddedView" };
    const KelForkView flybyView { "MFC Flyby Toolbar View", 0, nullptr, "KelEmbeddedView" };
    classes.push_back({ "KelTool",
                        "KelObject",
                        { { "fAlwaysAvailable", "KelNum<bool>" },
                          { "fBitmap", "KelBitmap" },
                          { "fToolTipText", "KelString" },
                          { "fEnabled", "KelNum<bool>" } },
                        {},
                        { composed("MFC Tool Row View") } });
    classes.push_back({ "KelTaskTool", "KelTool", {}, kelForkPlainFunctions({ "startAction", "activateAction" }), { toolbarView } });
    struct Standard {
        const char* name;
        const char* base;
        bool menu;
        bool flyby;
    };
    const Standard standard[] = {
        { "KelSaveAsTool", "KelTaskTool", true, false }, { "KelSaveTool", "KelSaveAsTool", true, true },
        { "KelCloseTool", "KelSaveTool", true, false },  { "KelOpenTool", "KelCloseTool", true, true },
        { "KelNewTool", "KelCloseTool", true, false },   { "KelExitTool", "KelCloseTool", true, false },
        { "KelInspectTool", "KelTaskTool", false, true }, { "KelCutTool", "KelTaskTool", true, false },
        { "KelCopyTool", "KelTaskTool", true, false },   { "KelPasteTool", "KelTaskTool", true, false },
        { "KelUndoTool", "KelTaskTool", true, false },   { "KelRedoTool", "KelTaskTool", true, false },
    };
    int menuTexts = 0;
    for (const Standard& tool : standard) {
        std::vector<KelForkView> views { toolbarView };
        if (tool.menu) {
            // The texts follow the list's order; a tool out of step would take
            // another's caption.
            if (std::strcmp(kelToolMenuTexts[menuTexts].toolClass, tool.name) != 0)
                std::abort();
            KelForkView menuView { "MFC Menu View", 1, nullptr, "KelEmbeddedViewMenu" };
            menuView.describe = kelToolMenuViews[menuTexts++];
            views.push_back(menuView);
        }
        if (tool.flyby)
            views.push_back(flybyView);
        classes.push_back({ tool.name, tool.base, {}, {}, views });
    }
    classes.push_back({ "KelToolbarTool",
                        "KelTool",
                        { { "fToolbarList", "KelArray<KelToolbarObject>" } },
                        {},
                        { composed("MFC Toolbar List View"), composed("MFC Dock Manager View"),
                          { "MFC Menu List View", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, kelToolbarMenuListView } } });
    classes.push_back({ "KelFramework",
                        "KelObject",
                        { { "fObjectSelected", "KelNum<bool>" },
                          { "fClipboardHasContents", "KelNum<bool>" },
                          { "fUndoBufferHasContents", "KelNum<bool>" },
                          { "fRedoBufferHasContents", "KelNum<bool>" },
                          { "fAbout", "KelAboutBox" },
                          { "fHistoryList", "KelPrimitiveArray<KelString>" },
                          { "fSaveTool", "KelSaveTool" },
                          { "fSaveAsTool", "KelSaveAsTool" },
                          { "fOpenTool", "KelOpenTool" },
                          { "fNewTool", "KelNewTool" },
                          { "fCloseTool", "KelCloseTool" },
                          { "fExitTool", "KelExitTool" },
                          { "fUndoTool", "KelUndoTool" },
                          { "fCutTool", "KelCutTool" },
                          { "fCopyTool", "KelCopyTool" },
                          { "fRedoTool", "KelRedoTool" },
                          { "fPasteTool", "KelPasteTool" },
                          { "fFileNeedsSaving", "KelNum<bool>", true },
                          { "fInspectTool", "KelInspectTool" },
                          { "fToolbarTool", "KelToolbarTool" },
                          { "fStatusObject", "KelStatusObject" },
                          { "fCurrentFilePath", "KelString" } },
                        { { "cut", { "void" }, {} },
                          { "copy", { "void" }, {} },
                          { "paste", { "void" }, {} },
                          { "undo", { "void" }, {} },
                          { "redo", { "void" }, {} },
                          { "clear", { "void" }, {} },
                          { "selectAll", { "void" }, {} },
                          { "removeToolbarObject",
                            { "bool" },
                            { { "KelObject", 9, "object" }, { "KelAtomString", 6, "dockViewName" } } },
                          { "removeToolbar", { "bool" }, { { "KelToolbarObject", 9, "toolbar" } } },
                          { "initOpenFile", { "bool" }, { { "KelFileInfo", 5, "info" } } },
                          { "openFile", { "void" }, { { "KelFileInfo", 5, "info" }, { "bool", 0, "addToHistory" } } },
                          { "saveAll", { "void" }, {} },
                          { "closeAll", { "void" }, {} },
                          { "closeFile", { "void" }, {} },
                          { "newFile", { "void" }, {} },
                          { "inspect", { "void" }, {} },
                          { "getCloseFileSaveStr", { "KelString" }, {} },
                          { "disableFileTools", { "void" }, {} },
                          { "enableFileTools", { "void" }, {} },
                          { "validateCloseFile", { "bool" }, { { "KelCloseTool", 1, "tool" } } },
                          { "validateFileOpen", { "bool" }, { { "KelFileInfo", 5, "info" } } },
                          { "validateFileSave", { "bool" }, { { "KelFileInfo", 5, "info" }, { "bool", 0, "saveAs" } } },
                          { "initSaveFile", { "bool" }, { { "KelFileInfo", 5, "info" }, { "bool", 0, "saveAs" } } },
                          { "saveFile",
                            { "bool" },
                            { { "KelFileInfo", 5, "info" }, { "bool", 0, "addToHistory" }, { "bool", 0, "saveAs" } } },
                          { "addToolbarObject",
                            { "void" },
                            { { "KelObject", 9, "object" }, { "KelAtomString", 6, "dockViewName" } } },
                          { "addToolbar", { "void" }, { { "KelToolbarObject", 9, "toolbar" } } },
                          { "currentFileNeedsSaving", { "bool" }, {} },
                          { "aboutToAssert", { "void" }, {} } },
                        { composed("MFC Framework View"), composed("MFC Framework Menu"),
                          composed("MFC Standard Toolbar") } });
}
