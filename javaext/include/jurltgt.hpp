// KelJavaURLTarget, what the Java URL buttons add to their button views: the
// names of the members that hold the address and hear the press, offered
// only when the view is bound to a class, and where the page opens (0 "New
// Window", 1 "Same Window"), which a property sheet picks from a list.
#pragma once

#include <atom.hpp>

class KelBridge;
class KelTable;
class KelTypedSeq;

class KelJavaURLTarget {
public:
    // Fills a unit's choice list with "New Window" and "Same Window" when it
    // is still empty.
    static void fillChoices(KelTypedSeq& choices);

    // The member names when the bridge's data type names a class; in a
    // sheet a copy of the choices with the target selected, which the table
    // owns; stored, the target unless 0.
    void writeURLProperties(KelTable& table, bool full, KelBridge& bridge, const KelTypedSeq& choices) const;
    // The member names, and the target: the selected choice of a sheet's
    // list (kept when there is none), or the stored number.
    void readURLProperties(KelTable& local, bool full);

    KelAtom fURLMemberName;
    KelAtom fButtonPressedMemberName;
    int fURLTargetLocation { 0 };
};
