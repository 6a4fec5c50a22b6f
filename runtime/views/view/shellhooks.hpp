// What the view layer asks of the shell layer above it, through slots the
// shell layer fills as the library loads. The defaults answer as if no
// shell existed.
#pragma once

#include <hookslot.hpp>

#include <kelref.hpp>

class KelAtom;
class KelContainer;
class KelRegistryTable;
class KelShell;
class KelString;
class KelTable;
class KelView;

// Told of every view as it goes: no shell keeps it as a default button.
extern KelHookSlot<void (*)(KelView* view)> kelShellViewGoing;
// Told of every view as it is unmapped: no shell keeps it as a default
// button that Enter would press.
extern KelHookSlot<void (*)(KelView* view)> kelShellViewUnmapped;

// The frame a view entry opens its view in: made from the shell's
// description, holding the view, in rearrange mode; null when none can be
// made (the view is then the caller's to let go).
extern KelHookSlot<KelShell* (*)(KelView& view, const KelAtom& className, KelTable& shellDescriptor,
                                 KelTable& parentDescriptor, KelTable& localDescriptor)>
    kelMakeEditFrame;

// What the layers below the shell ask of a shell, which they see as the
// container it is (KelView::getShellView). Each is asked of a shell only.
struct KelShellQueries {
    // The class the shell's dialog edits.
    KelAtom (*classNameEdited)(KelContainer* shell);
    // The generated Java of the shell's dialog is out of date.
    void (*setJavaDirtyBit)(KelContainer* shell);
    bool (*isMainBuildView)(KelContainer* shell);
    // The next free tab number goes to the view.
    void (*setNextTabOrderOn)(KelContainer* shell, KelView* view);
    // Where the shell's containers keep their bounds.
    KelRef<KelRegistryTable> (*getRegistryEntry)(KelContainer* shell);
    // The shell this one is a popup of.
    KelContainer* (*getOwnerShell)(KelContainer* shell);
    // The brief help a status bar shows for the shell: its own text when it
    // uses one, else the shared one (also for no shell).
    KelString& (*briefHelpOf)(KelShell* shell);
};

// The queries in force: answers of no shell until the shell layer loads.
KelShellQueries& kelShellQueries();
