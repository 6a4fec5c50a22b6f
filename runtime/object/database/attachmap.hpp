// A record's map of attached objects, one way (row id to object, or object
// to row id): its entries in one array, found by open addressing, so that
// attaching an object allocates nothing of its own and a look-up touches
// one or two cache lines. A record attaches every object it writes or
// reads, a hundred thousand and more, where a node-based map spent an
// allocation and a cache miss on each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace kel::database {

template <typename Key, typename Value>
class AttachMap {
public:
    // The value under the key; null when there is none.
    Value* find(Key key)
    {
        if (fCount == 0)
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& slot = fSlots[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }

    // Enters the value under the key, replacing the one there.
    void set(Key key, Value value)
    {
        if ((fCount + 1) * 2 > fSlots.size())
            grow();
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& slot = fSlots[i];
            if (!slot.used) {
                slot = Slot { key, value, true };
                ++fCount;
                return;
            }
            if (slot.key == key) {
                slot.value = value;
                return;
            }
        }
    }

    void erase(Key key)
    {
        if (fCount == 0)
            return;
        std::size_t hole = home(key);
        for (;; hole = next(hole)) {
            if (!fSlots[hole].used)
                return;
            if (fSlots[hole].key == key)
                break;
        }
        // The entries after the hole that would no longer be found from
        // their home slot move back into it, so no marker of erased entries
        // is needed.
        for (std::size_t i = next(hole); fSlots[i].used; i = next(i)) {
            const std::size_t own = home(fSlots[i].key);
            const bool reachable = hole < i ? (own > hole && own <= i) : (own > hole || own <= i);
            if (!reachable) {
                fSlots[hole] = fSlots[i];
                hole = i;
            }
        }
        fSlots[hole].used = false;
        --fCount;
    }

    std::size_t size() const { return fCount; }

private:
    struct Slot {
        Key key {};
        Value value {};
        bool used { false };
    };

    // Keys that follow one another keep their order in neighbouring slots,
    // in groups spread over the table by Fibonacci hashing, so that a pass
    // over a hundred thousand objects reads the table's lines in turn
    // instead of missing the cache at almost every step: row ids in groups
    // of sixteen; addresses in units of 64 bytes (about an object's size;
    // two smaller objects in one unit only probe one slot further), grouped
    // by the 4 KB page, which holds some ten objects made in turn and
    // leaves the slots of a group sparse.
    static constexpr unsigned kGroupBits = std::is_pointer_v<Key> ? 6 : 4;
    std::size_t home(Key key) const
    {
        const std::uint64_t word = toWord(key);
        const std::uint64_t group = (word >> kGroupBits) * 0x9E3779B97F4A7C15ull;
        const auto start = static_cast<std::size_t>(group >> (64 - fBits));
        return (start + static_cast<std::size_t>(word & ((1u << kGroupBits) - 1))) & (fSlots.size() - 1);
    }
    std::size_t next(std::size_t index) const { return (index + 1) & (fSlots.size() - 1); }

    static std::uint64_t toWord(const void* key) { return reinterpret_cast<std::uintptr_t>(key) >> 6; }
    static std::uint64_t toWord(long key) { return static_cast<std::uint64_t>(key); }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(fSlots);
        fBits = old.empty() ? 4 : fBits + 1;
        fSlots.assign(std::size_t { 1 } << fBits, Slot {});
        fCount = 0;
        for (const Slot& slot : old) {
            if (slot.used)
                set(slot.key, slot.value);
        }
    }

    std::vector<Slot> fSlots;
    std::size_t fCount { 0 };
    unsigned fBits { 0 };
};

} // namespace kel::database
