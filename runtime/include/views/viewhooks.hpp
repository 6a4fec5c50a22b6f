// What the views library hands the core and the object library as it
// loads: the shell built from a dialog's description, the local client's
// dialogs, their modal loop, the set-cursor scopes and the small functions
// the lower libraries call through their slots. Installed once by a static
// of the library and put back as it unloads.
#pragma once

#include <atom.hpp>
#include <kelref.hpp>

#include <metaobj.hpp>

class KelCursor;
class KelDialog;
class KelDialogArg;
class KelObject;
class KelProbeObject;
class KelSetCursor;
class KelShell;
class KelTable;

// The shell of the dialog `viewName` of the class, with its content built
// from the description's tables and inserted as its only child. False, and
// a null shell, when the class has no such composed view.
bool kelCreateViewShell(KelMetaObject* meta, KelProbeObject*& shell, const KelAtom& viewName,
                        const KelAtom& shellType, KelDialogType dialogType);
// The local client's dialog of the object for the request: built, placed,
// shown as asked and entered in the client's dialog list. Null after a
// message to the user.
KelDialog* kelCreateLocalDialog(KelObject* client, KelObject* object, KelDialogArg& request);
// Runs the modal loop on the dialog's window until the window goes.
void kelRunModalLoop(KelDialog* dialog);

// The view reads its tables under one count of its own, so that handles
// made and dropped meanwhile never free it; a view nobody counted is left
// uncounted, not freed.
void kelSetInteractorProperties(KelProbeObject* view, KelTable& parentTable, KelTable& localTable);
void kelSetShellProperties(KelProbeObject* view, KelTable& parentTable, KelTable& localTable);
KelAtom kelGetShellMenuName(KelProbeObject* shell);
// The shell takes the bar made for its menu name; anything else is let go.
void kelSetShellMenu(KelProbeObject* shell, KelProbeObject* menuBar);

void kelSetCursorByName(KelSetCursor* scope, const KelAtom& cursorName);
void kelSetCursorByRef(KelSetCursor* scope, const KelRef<KelCursor>& cursor);
void kelRestoreCursor(KelSetCursor* scope);

KelObject* kelGetContainerEmbeddedDialog();
// Stores the main dialog's control-bar state once.
void kelSaveDialogWindowPos(KelObject* dialog);

class KelToolbarObject;
// A toolbar object's show or hide, carried out by the dock view manager
// that built its bar; nothing while it has no bar.
void kelShowToolbar(KelToolbarObject* toolbar, bool show, bool flag);

// The shell behind a dialog of this library: its native dialog when that
// is a live shell, else null.
KelShell* kelShellOfDialog(KelDialog* dialog);
