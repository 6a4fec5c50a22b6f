// The descriptions of the application's own objects in the library's fork:
// file information, the toolbar object, the tools and the framework, with
// the views the views library builds for them.
#pragma once

#include "forkwriter.hpp"

#include <vector>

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
    const KelForkView menuView { "MFC Menu View", 0, nullptr, "KelEmbeddedView" };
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
    for (const Standard& tool : standard) {
        std::vector<KelForkView> views { toolbarView };
        if (tool.menu)
            views.push_back(menuView);
        if (tool.flyby)
            views.push_back(flybyView);
        classes.push_back({ tool.name, tool.base, {}, {}, views });
    }
    classes.push_back({ "KelToolbarTool",
                        "KelTool",
                        { { "fToolbarList", "KelArray<KelToolbarObject>" } },
                        {},
                        { composed("MFC Toolbar List View"), composed("MFC Dock Manager View"),
                          composed("MFC Menu List View") } });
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
