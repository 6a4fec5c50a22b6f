// KelSetCursor: a scope that shows a cursor while it lives (the wait cursor
// of a long operation). The object library only calls the views library's
// hooks, which show and restore the cursor; their defaults do nothing, so
// without the views library a scope changes nothing.
#pragma once

#include <atom.hpp>
#include <cursor.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>

class KelSetCursor {
public:
    // Calls no hook.
    KelSetCursor();
    // A cursor by name: fConstructorFunc.
    explicit KelSetCursor(const KelAtom& name);
    // A cursor object: fDestructorFunc, the slot that serves this
    // constructor.
    explicit KelSetCursor(const KelRef<KelCursor>& cursor);
    // Copies the two members; calls no hook.
    KelSetCursor(const KelSetCursor& other);
    KelSetCursor& operator=(const KelSetCursor& other);
    // fCopyConstructorFunc, the slot that serves the destructor.
    ~KelSetCursor();

    // What the hooks keep of the cursor shown.
    KelAtom fName;
    KelRef<KelCursor> fCursor;

    static KelHookSlot<void (*)(KelSetCursor*, const KelAtom&)> fConstructorFunc;
    static KelHookSlot<void (*)(KelSetCursor*, const KelRef<KelCursor>&)> fDestructorFunc;
    static KelHookSlot<void (*)(KelSetCursor*)> fCopyConstructorFunc;
    // Read and written by the views library.
    static bool fSetCursorScope;
};
