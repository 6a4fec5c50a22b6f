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

// The bar's list of entries by command identifier; null without one.
extern KelHookSlot<KelTypedSeq* (*)(KelMenuBar* bar)> kelMenuIdList;
// Runs the entry chosen by the identifier.
extern KelHookSlot<void (*)(KelInteractor* entry, long id)> kelMenuSelected;
// The entry's prompt text, for the brief help.
extern KelHookSlot<bool (*)(KelInteractor* entry, KelString& prompt)> kelMenuEntryPrompt;
// The prompt of the submenu whose menu value is given; false when the bar
// has no such submenu.
extern KelHookSlot<bool (*)(KelMenuBar* bar, long menuValue, KelString& prompt)> kelMenuPopupPrompt;
extern KelHookSlot<void (*)(KelMenuBar* bar)> kelMenuUnmap;

// The window rectangles of the docked, shown bars of the four dock bars:
// top, left, right, bottom (empty without a manager).
extern KelHookSlot<void (*)(KelDockViewManager* manager, RECT (&sides)[4])> kelDockedBarRects;
extern KelHookSlot<void (*)(KelDockViewManager* manager)> kelUpdateDockedWindows;
// Shows or hides a control bar of the shell's frame window.
extern KelHookSlot<void (*)(KelShell* shell, KelControlBarView* bar, bool show, bool delay)> kelShowControlBar;
