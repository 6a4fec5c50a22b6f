// The hook procedure of the standard file dialogs and what it reads and
// keeps on its thread: the file object whose dialog is up (none outside a
// dialog) and the extension of the filter chosen at the last OK.
#pragma once

#include <platform/types.hpp>

#include <string>

class KelFileInfo;

// On OK (WM_COMMAND IDOK) it finds the chosen entry of the dialog's file
// types among the current file object's filters and keeps its extension;
// it answers 0 to every message.
UINT_PTR CALLBACK kelFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
KelFileInfo* kelCurrentFileInfo();
const std::string& kelChosenFilterExtension();
