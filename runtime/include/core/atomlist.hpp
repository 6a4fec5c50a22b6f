// The atoms of one binary table image: KelAtomList, the distinct atoms that
// a writer meets, numbered by their place in the image's atom table, and
// KelAtomTranslator, which turns those numbers back into atoms of the reading
// process.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The distinct atoms that a writer meets, in the order it first meets them.
class KelAtomList {
public:
    // Appends the atom unless the list holds it already; answers whether it
    // was added.
    bool add(const KelAtom& atom);
    bool find(const KelAtom& atom) const { return identifier(atom) != 0; }
    KelAtom get(long index) const { return KelAtom(fAtoms[index], 0); }
    long count() const { return static_cast<long>(fAtoms.size()); }
    // The identifier the image uses for a listed atom: its position from 1.
    std::uint32_t identifier(const KelAtom& atom) const;
    void clear();

private:
    struct Slot {
        _KelAtomRecord* record;
        std::uint32_t identifier;
    };
    std::size_t slotOf(_KelAtomRecord* record) const;
    void grow();

    std::vector<_KelAtomRecord*> fAtoms;
    // An open-addressed index of the list (a power of two of slots), so that
    // a writer's look-ups stay cheap however many atoms an image holds.
    std::vector<Slot> fSlots;
};

// From the identifiers of one image to the reading process's atoms.
class KelAtomTranslator {
public:
    // The name is zero-terminated.
    void set(std::uint32_t identifier, const char* name);
    // The nil atom for an identifier never set.
    _KelAtomRecord* get(std::uint32_t identifier) const
    {
        if (identifier - 1 < fByPosition.size())
            return fByPosition[identifier - 1];
        return getOther(identifier);
    }
    void clear()
    {
        fByPosition.clear();
        fOthers.clear();
    }

private:
    _KelAtomRecord* getOther(std::uint32_t identifier) const;

    // A writer numbers its atoms by position from 1, in the order of the
    // list, so they index a vector. Any other identifier a damaged image may
    // hold is kept aside; an identifier once in the vector's range is always
    // set there, so the vector holds the latest.
    std::vector<_KelAtomRecord*> fByPosition;
    std::unordered_map<std::uint32_t, _KelAtomRecord*> fOthers;
};
