/*
 * Moves entries between a source and a destination list, reorders them within either one, and
 * works out which of these actions the current selection allows. The published functions take no
 * arguments: they check that the lists they need are set, then pass them to helpers that work on
 * whichever list they are given. The helpers read the selection from the lists themselves, so it
 * has to be in place before a move is asked for. srcSelected and destSelected refresh the flags;
 * the move functions do not set them directly.
 */
#include <listmgr.hpp>

#include <objectregister.hpp>
#include <selection.hpp>

#include <vector>

namespace {

// -1 when there is no single current entry (the array marks that with its
// own negative codes), so that moving down then selects the first entry.
long currentIndex(KelBaseArray& list)
{
    const long index = list.fSelectedAt.getValue(nullptr);
    return index < 0 ? -1 : index;
}

// Counted one by one, so that a set marked as all selected counts too.
long selectedCount(KelBaseArray& list)
{
    long count = 0;
    for (long i = 0; i < list.length(); ++i)
        count += list.isSelected(i, 0, nullptr) ? 1 : 0;
    return count;
}

// The element at i moved to `to`, under a counted reference so that
// removing it from the list does not free it.
void moveElement(KelObjectDataArray& list, long from, long to)
{
    KelRef<KelProbeObject> held(static_cast<KelProbeObject*>(list.elementAt(from)));
    // The index `to` counts in the list as it is after this removal. Moving B from 1 to 2 in A, B,
    // C leaves A, C, and inserting at 2 gives A, C, B.
    list.removeAt(from);
    list.insertDataAt(to, KelData(static_cast<const KelProbeObject*>(static_cast<KelProbeObject*>(held))));
}

} // namespace

KelListMgr::KelListMgr()
{
    connectGroup();
}

KelListMgr::KelListMgr(KelObjectDataArray* src, KelObjectDataArray* dest) : fSrcList(src), fDestList(dest)
{
    connectGroup();
}

// The copy refers to the same two lists as the other manager, so a move made through either one
// changes both.
KelListMgr::KelListMgr(const KelListMgr& other)
    : KelObject(other), fSrcList(other.fSrcList), fDestList(other.fDestList),
      fDestCanMoveUp(static_cast<bool>(other.fDestCanMoveUp)),
      fDestCanMoveDown(static_cast<bool>(other.fDestCanMoveDown)), fDestCanMoveTo(static_cast<bool>(other.fDestCanMoveTo)), fSrcCanMoveTo(static_cast<bool>(other.fSrcCanMoveTo))
{
    connectGroup();
}

KelListMgr::~KelListMgr()
{
    disconnect(true, true);
}

KelListMgr& KelListMgr::operator=(const KelListMgr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fSrcList = other.fSrcList;
        fDestList = other.fDestList;
        fDestCanMoveUp = static_cast<bool>(other.fDestCanMoveUp);
        fDestCanMoveDown = static_cast<bool>(other.fDestCanMoveDown);
        fDestCanMoveTo = static_cast<bool>(other.fDestCanMoveTo);
        fSrcCanMoveTo = static_cast<bool>(other.fSrcCanMoveTo);
    }
    return *this;
}

void KelListMgr::connectGroup()
{
    connect(KelAtom("Connection Group"));
}

// --- the published functions

void KelListMgr::moveDestUp()
{
    if (fDestList)
        moveUp(*fDestList);
}

void KelListMgr::moveDestDown()
{
    if (fDestList)
        moveDown(*fDestList);
}

void KelListMgr::moveSrcUp()
{
    if (fSrcList)
        moveUp(*fSrcList);
}

void KelListMgr::moveSrcDown()
{
    if (fSrcList)
        moveDown(*fSrcList);
}

void KelListMgr::moveToDest()
{
    if (fSrcList && fDestList)
        addSelected(*fSrcList, *fDestList);
}

void KelListMgr::moveAllToDest()
{
    if (fSrcList && fDestList)
        addAll(*fSrcList, *fDestList);
}

void KelListMgr::moveToSrc()
{
    if (fSrcList && fDestList)
        addSelected(*fDestList, *fSrcList);
}

void KelListMgr::moveAllToSrc()
{
    if (fSrcList && fDestList)
        addAll(*fDestList, *fSrcList);
}

void KelListMgr::srcSelected()
{
    if (fSrcList)
        selected(*fSrcList, fSrcCanMoveUp, fSrcCanMoveDown, fSrcCanMoveTo);
}

void KelListMgr::destSelected()
{
    if (fDestList)
        selected(*fDestList, fDestCanMoveUp, fDestCanMoveDown, fDestCanMoveTo);
}

// --- the helpers

void KelListMgr::moveUp(KelArray<KelObject>& list)
{
    // The cast selects the overload for the base array, which does the work. Without it the call
    // would match this same function again and never end. addSelected and addAll have names of
    // their own, so their wrappers need no cast.
    moveUp(static_cast<KelObjectDataArray&>(list));
}

void KelListMgr::moveDown(KelArray<KelObject>& list)
{
    moveDown(static_cast<KelObjectDataArray&>(list));
}

void KelListMgr::addSelectedToList(KelArray<KelObject>& from, KelArray<KelObject>& to)
{
    addSelected(from, to);
}

void KelListMgr::addAllToList(KelArray<KelObject>& from, KelArray<KelObject>& to)
{
    addAll(from, to);
}

void KelListMgr::listSelected(KelArray<KelObject>& list, KelNum<bool>& canMoveUp, KelNum<bool>& canMoveDown,
                              KelNum<bool>& canMoveTo)
{
    selected(list, canMoveUp, canMoveDown, canMoveTo);
}

// With the current entry at 2, it goes to 1 and is selected there. The entry at 0 stays in place,
// as does the whole list when currentIndex gives -1.
void KelListMgr::moveUp(KelObjectDataArray& list)
{
    const long i = currentIndex(list);
    {
        // The inner block ends the compressor's life before singleSelectAt, so the selection is
        // made outside its scope.
        KelProbeCompressor compress(list, kelScopeDeep, true);
        if (i > 0 && i < list.length())
            moveElement(list, i, i - 1);
    }
    list.singleSelectAt(i - 1, 0, nullptr);
}

// With no current entry, i is -1: nothing moves and index 0 is selected. Otherwise an entry above
// the last one changes places with its successor and stays selected at i + 1.
void KelListMgr::moveDown(KelObjectDataArray& list)
{
    const long i = currentIndex(list);
    {
        KelProbeCompressor compress(list, kelScopeDeep, true);
        if (i >= 0 && i < list.length() - 1)
            moveElement(list, i, i + 1);
    }
    list.singleSelectAt(i + 1, 0, nullptr);
}

// Moves the selected entries to the end of the other list and leaves them selected there. From A,
// B, C, D with B and D selected, into a list holding X: b is 1, D goes in at 1, then B at 1,
// giving X, B, D with 1 and 2 selected, while A, C remain. With nothing selected, neither list nor
// its selection changes.
void KelListMgr::addSelected(KelObjectDataArray& from, KelObjectDataArray& to)
{
    const long n = selectedCount(from);
    if (n >= 1)
        to.deselectAll(0, nullptr);
    const long b = to.length();
    std::vector<long> moved;
    moved.reserve(static_cast<std::size_t>(n));
    // Going down from the end, each removeAt shifts only entries already visited, so the indices
    // still to come stay valid.
    for (long i = from.length() - 1; i >= 0; --i) {
        if (!from.isSelected(i, 0, nullptr))
            continue;
        // Each insertion at b pushes the earlier ones down: the entries keep
        // their order at b .. b + n - 1.
        KelRef<KelProbeObject> held(static_cast<KelProbeObject*>(from.elementAt(i)));
        to.insertDataAt(b, KelData(static_cast<const KelProbeObject*>(static_cast<KelProbeObject*>(held))));
        // These are the final places in the target, not the place of the entry just inserted: the
        // first pass records b, the second b + 1, and so on.
        moved.push_back(b + static_cast<long>(moved.size()));
        from.removeAt(i);
    }
    if (n >= 1) {
        from.deselectAll(0, nullptr);
        to.multipleSelect(true, moved.data(), static_cast<long>(moved.size()), 0, nullptr);
    }
}

// Empties one list into the other whatever is selected. The walk starts at the end, so from A, B,
// C the entry C is added first, then B, then A. Each entry is added before it is removed, and the
// reference holds it in between.
void KelListMgr::addAll(KelObjectDataArray& from, KelObjectDataArray& to)
{
    KelProbeCompressor compressTo(to, kelScopeDeep, true);
    KelProbeCompressor compressFrom(from, kelScopeDeep, true);
    for (long i = from.length() - 1; i >= 0; --i) {
        KelRef<KelProbeObject> held(static_cast<KelProbeObject*>(from.elementAt(i)));
        to.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProbeObject*>(held))));
        from.removeAt(i);
    }
}

void KelListMgr::selected(KelObjectDataArray& list, KelNum<bool>& canMoveUp, KelNum<bool>& canMoveDown,
                          KelNum<bool>& canMoveTo)
{
    // Reordering needs exactly one selected entry, moving across at least one. In a list of three
    // with only index 2 selected, up and across are true and down is false; with two entries
    // selected, only across is true.
    const long count = selectedCount(list);
    const long i = currentIndex(list);
    canMoveUp = count == 1 && i > 0;
    canMoveDown = count == 1 && i < list.length() - 1;
    canMoveTo = count != 0;
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelListMgr)
KEL_FNOFT_V(KelListMgr, void, (), 0)
KEL_FNOFT_V(KelListMgr, void, (), 1)
KEL_FNOFT_V(KelListMgr, void, (), 2)
KEL_FNOFT_V(KelListMgr, void, (), 3)
KEL_FNOFT_V(KelListMgr, void, (), 4)
KEL_FNOFT_V(KelListMgr, void, (), 5)
KEL_FNOFT_V(KelListMgr, void, (), 6)
KEL_FNOFT_V(KelListMgr, void, (), 7)
KEL_FNOFT_V(KelListMgr, void, (), 8)
KEL_FNOFT_V(KelListMgr, void, (), 9)
KEL_FNOFT_T(KelListMgr)
KEL_FNOFT_E(KelListMgr, moveDestUp, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveDestDown, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveToDest, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveAllToDest, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveToSrc, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveAllToSrc, kelAdapter)
KEL_FNOFT_E(KelListMgr, srcSelected, kelAdapter)
KEL_FNOFT_E(KelListMgr, destSelected, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveSrcUp, kelAdapter)
KEL_FNOFT_E(KelListMgr, moveSrcDown, kelAdapter)
KEL_FNOFT_ET(KelListMgr)
KEL_FNOPT_H(KelListMgr, KelObject, 10)
KEL_FNOPT_E(KelListMgr, 0)
KEL_FNOPT_E(KelListMgr, 1)
KEL_FNOPT_E(KelListMgr, 2)
KEL_FNOPT_E(KelListMgr, 3)
KEL_FNOPT_E(KelListMgr, 4)
KEL_FNOPT_E(KelListMgr, 5)
KEL_FNOPT_E(KelListMgr, 6)
KEL_FNOPT_E(KelListMgr, 7)
KEL_FNOPT_E(KelListMgr, 8)
KEL_FNOPT_E(KelListMgr, 9)
KEL_FNOPT_T(KelListMgr)
KEL_FIOFT_H(KelListMgr)
KEL_FIOFT_V(KelListMgr, KelRef<KelObjectDataArray>, 0)
KEL_FIOFT_V(KelListMgr, KelRef<KelObjectDataArray>, 1)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 2)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 3)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 4)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 5)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 6)
KEL_FIOFT_V(KelListMgr, KelNum<bool>, 7)
KEL_FIOFT_T(KelListMgr)
KEL_FIOFT_E(KelListMgr, fSrcList)
KEL_FIOFT_E(KelListMgr, fDestList)
KEL_FIOFT_E(KelListMgr, fDestCanMoveUp)
KEL_FIOFT_E(KelListMgr, fDestCanMoveDown)
KEL_FIOFT_E(KelListMgr, fDestCanMoveTo)
KEL_FIOFT_E(KelListMgr, fSrcCanMoveTo)
KEL_FIOFT_E(KelListMgr, fSrcCanMoveUp)
KEL_FIOFT_E(KelListMgr, fSrcCanMoveDown)
KEL_FIOFT_ET(KelListMgr)
KEL_FIOPT_H(KelListMgr, KelObject, 8)
KEL_FIOPT_E(KelListMgr, 0, 0)
KEL_FIOPT_E(KelListMgr, 1, 0)
KEL_FIOPT_E(KelListMgr, 2, 0)
KEL_FIOPT_E(KelListMgr, 3, 0)
KEL_FIOPT_E(KelListMgr, 4, 0)
KEL_FIOPT_E(KelListMgr, 5, 0)
KEL_FIOPT_E(KelListMgr, 6, 0)
KEL_FIOPT_E(KelListMgr, 7, 0)
KEL_FIOPT_T(KelListMgr)
KEL_CTC(KelListMgr, 0, KEL_OBJECT)
KEL_CREATE(KelListMgr)
KEL_GET_MO(KelListMgr)
