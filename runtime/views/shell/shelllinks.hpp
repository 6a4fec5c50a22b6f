// What the shell asks of the menus and the docking manager, which come
// with their own issues: slots those layers fill in. The defaults answer
// as a shell without a menu bar or docked bars.
#pragma once

#include <hookslot.hpp>

#include <platform/types.hpp>

class KelControlBarView;
class KelDockViewManager;
class KelInteractor;
class KelMenuBar;
class KelShell;
class KelString;
class KelTypedSeq;

// The entry that holds the command identifier; null for none.
extern KelHookSlot<KelInteractor* (*)(KelMenuBar* bar, long id)> kelMenuEntry;
// Runs the entry chosen by the identifier.
extern KelHookSlot<void (*)(KelInteractor* entry, long id)> kelMenuSelected;
// The entry's prompt text, for the brief help.
extern KelHookSlot<bool (*)(KelInteractor* entry, KelString& prompt)> kelMenuEntryPrompt;
// The prompt of the submenu whose menu value is given; false when the bar
// has no such submenu.
extern KelHookSlot<bool (*)(KelMenuBar* bar, long menuValue, KelString& prompt)> kelMenuPopupPrompt;
// The shell lets go of the bar it holds.
extern KelHookSlot<void (*)(KelShell* shell)> kelMenuUnmap;
// The copy holds a copy of the other's bar (none without one).
extern KelHookSlot<void (*)(KelShell& copy, const KelShell& other)> kelMenuCopy;
// Maps the shell's bar; its native menu becomes the window's (null: none).
extern KelHookSlot<HMENU (*)(KelShell* shell, KelTypedSeq* accelerators, KelTypedSeq* environment)> kelMenuMap;

// The window rectangles of the docked, shown bars of the four dock bars:
// top, left, right, bottom (empty without a manager).
extern KelHookSlot<void (*)(KelDockViewManager* manager, RECT (&sides)[4])> kelDockedBarRects;
extern KelHookSlot<void (*)(KelDockViewManager* manager)> kelUpdateDockedWindows;
// Shows or hides a control bar of the shell's frame window.
extern KelHookSlot<void (*)(KelShell* shell, KelControlBarView* bar, bool show, bool delay)> kelShowControlBar;
