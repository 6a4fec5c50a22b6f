// The menu texts of the standard tools, shared by the object library's
// fork, which describes the tools' own menus, and the builder's, whose menu
// bar shows some of those commands as entries of its own.
#pragma once

// The menu texts of the standard tools that have a menu entry, in the
// order of kelToolMenuView's numbers.
struct KelToolMenuText {
    const char* toolClass;
    const char* caption;
    const char* prompt;
};

inline constexpr KelToolMenuText kelToolMenuTexts[] = {
    { "KelSaveAsTool", "Save &As...", "Save file with new name." },
    { "KelSaveTool", "&Save", "Save file to disk." },
    { "KelCloseTool", "&Close", "Close current project." },
    { "KelOpenTool", "&Open...", "Open file." },
    { "KelNewTool", "&New", "Create new file." },
    { "KelExitTool", "E&xit", "Exit the application." },
    { "KelCutTool", "Cu&t", "Cut selected item to clipboard." },
    { "KelCopyTool", "&Copy", "Copy selected item to clipboard." },
    { "KelPasteTool", "&Paste", "Paste clipboard item." },
    { "KelUndoTool", "&Undo", "Undo last edit action." },
    { "KelRedoTool", "&Redo", "Redo last edit action." },
};
