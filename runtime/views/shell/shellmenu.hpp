// The menu bar a shell's description names, made from the composed menus
// of the class whose dialog the shell holds.
#pragma once

class KelAtom;
class KelShell;

// Gives the shell the bar named by its menu name ("MFC " + the name among
// the class's menus); nothing when it names none or the class has no such
// menu.
void kelAttachNamedMenuBar(const KelAtom& className, KelShell& shell);
