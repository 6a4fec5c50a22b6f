// The atoms of an image: an open-addressed index beside the list, so that a
// writer's look-ups stay cheap however many atoms an image holds, and the
// reader's map from identifiers to atoms.
#include "atomlist.hpp"

// Returns the slot that holds `record`, or the free slot where it belongs. The mask needs a
// power-of-two size above zero, and add() keeps at least half the slots free, so the probe ends.
std::size_t KelAtomList::slotOf(_KelAtomRecord* record) const
{
    const std::size_t mask = fSlots.size() - 1;
    std::size_t at = (static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(record) >> 3) * 2654435761u) & mask;
    while (fSlots[at].record && fSlots[at].record != record)
        at = (at + 1) & mask;
    return at;
}

void KelAtomList::grow()
{
    std::vector<Slot> old = std::move(fSlots);
    fSlots.assign(old.empty() ? 64 : old.size() * 2, Slot { nullptr, 0 });
    for (const Slot& slot : old) {
        if (slot.record)
            fSlots[slotOf(slot.record)] = slot;
    }
}

bool KelAtomList::add(const KelAtom& atom)
{
    _KelAtomRecord* record = atom;
    // The index stays at most half full: the 33rd atom needs 66 > 64 slots, so it doubles to 128.
    // This comes before slotOf(), because growing moves the slots.
    if ((fAtoms.size() + 1) * 2 > fSlots.size())
        grow();
    Slot& slot = fSlots[slotOf(record)];
    if (slot.record)
        return false;
    fAtoms.push_back(record);
    // Identifiers are list positions counted from 1, which leaves 0 for an atom that is not in the
    // list.
    slot = Slot { record, static_cast<std::uint32_t>(fAtoms.size()) };
    return true;
}

std::uint32_t KelAtomList::identifier(const KelAtom& atom) const
{
    if (fSlots.empty())
        return 0;
    return fSlots[slotOf(atom)].identifier;
}

void KelAtomList::clear()
{
    fAtoms.clear();
    fSlots.clear();
}

void KelAtomTranslator::set(std::uint32_t identifier, const char* name)
{
    _KelAtomRecord* record = KelAtom(name);
    // Identifiers in sequence fill the vector; after 1 and 2, a 5 goes to the map. 0 wraps round
    // to the largest value and ends there too.
    if (identifier - 1 < fByPosition.size())
        fByPosition[identifier - 1] = record;
    else if (identifier != 0 && identifier - 1 == fByPosition.size())
        fByPosition.push_back(record);
    else
        fOthers[identifier] = record;
}

_KelAtomRecord* KelAtomTranslator::getOther(std::uint32_t identifier) const
{
    auto at = fOthers.find(identifier);
    return at == fOthers.end() ? static_cast<_KelAtomRecord*>(KEL_NIL_ATOM) : at->second;
}
