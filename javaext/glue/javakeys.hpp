// Removing from a property table the keys of a views-library base that a
// Java control does not have (a key that is absent is passed over), and
// the names a Java container stores.
#pragma once

#include "glue/javaatoms.hpp"

#include <atom.hpp>
#include <table.hpp>

#include <cstddef>

template <std::size_t N>
void kelJavaRemoveKeys(KelTable& table, const KelAtom* const (&keys)[N])
{
    for (const KelAtom* key : keys)
        table.delIfExists(*key);
}

// What a Java container's stored table says of it: its pretty name, the
// framework class it stands for, and how the Java side lays its children
// out.
inline void kelJavaStoreContainerNames(KelTable& table, const KelAtom& interactorName, const KelAtom& javaClass,
                                       short layoutStyle)
{
    table.set(kelJavaInteractorName, KelData(interactorName));
    table.set(kelJavaJavaClassName, KelData(javaClass));
    table.set(kelJavaJAVALayoutStyle, KelData(layoutStyle));
}
