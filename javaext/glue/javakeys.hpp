// Removing from a property table the keys of a views-library base that a
// Java control does not have. A key that is absent is passed over.
#pragma once

#include <atom.hpp>
#include <table.hpp>

#include <cstddef>

template <std::size_t N>
void kelJavaRemoveKeys(KelTable& table, const KelAtom* const (&keys)[N])
{
    for (const KelAtom* key : keys)
        table.delIfExists(*key);
}
