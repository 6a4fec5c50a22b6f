// The cursor scope: its members and the views library's three hooks.
#include <setcursr.hpp>

namespace {

// The three empty defaults give each slot something to call, so a scope works with no other hook
// installed.
void noCursorByName(KelSetCursor*, const KelAtom&)
{
}

void noCursorByObject(KelSetCursor*, const KelRef<KelCursor>&)
{
}

void noCursorEnd(KelSetCursor*)
{
}

} // namespace

constinit KelHookSlot<void (*)(KelSetCursor*, const KelAtom&)> KelSetCursor::fConstructorFunc { &noCursorByName };
// Called by the constructor that takes a cursor, not when a scope is destroyed.
constinit KelHookSlot<void (*)(KelSetCursor*, const KelRef<KelCursor>&)> KelSetCursor::fDestructorFunc {
    &noCursorByObject
};
// Called by the destructor, once for each scope.
constinit KelHookSlot<void (*)(KelSetCursor*)> KelSetCursor::fCopyConstructorFunc { &noCursorEnd };
bool KelSetCursor::fSetCursorScope = false;

KelSetCursor::KelSetCursor() = default;

KelSetCursor::KelSetCursor(const KelAtom& name)
{
    fConstructorFunc(this, name);
}

KelSetCursor::KelSetCursor(const KelRef<KelCursor>& cursor)
{
    fDestructorFunc(this, cursor);
}

// Copying calls no hook, yet the copy's destructor still calls the end hook, so ends can outnumber
// starts.
KelSetCursor::KelSetCursor(const KelSetCursor& other) : fName(other.fName), fCursor(other.fCursor)
{
}

KelSetCursor& KelSetCursor::operator=(const KelSetCursor& other)
{
    fName = other.fName;
    fCursor = other.fCursor;
    return *this;
}

KelSetCursor::~KelSetCursor()
{
    fCopyConstructorFunc(this);
}
