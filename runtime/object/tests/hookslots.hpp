// Puts a double into one of the library's hook slots for a scope and the
// slot's function before it back afterwards.
#pragma once

#include <hookslot.hpp>

namespace objecttesting {

template <class Slot>
class SlotScope {
public:
    SlotScope(Slot& slot, typename Slot::Function standIn) : fSlot(slot), fSaved(slot.get()) { slot = standIn; }
    ~SlotScope() { fSlot = fSaved; }
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;

private:
    Slot& fSlot;
    typename Slot::Function fSaved;
};

} // namespace objecttesting
