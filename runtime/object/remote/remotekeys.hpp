// The keys of view, control and mapper tables that the proxy trees read, and
// the small look-ups of tables and sequences inside them.
#pragma once

#include <atom.hpp>
#include <keldata.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace kel::remote {

// Each key is a function with a static local, so its atom is made once, on first use, and not
// during start-up, when the order across source files is open. The returned reference stays valid
// until the process exits.
#define KEL_REMOTE_KEY(NAME, TEXT)                                                                \
    inline const KelAtom& NAME()                                                                  \
    {                                                                                             \
        static const KelAtom atom(TEXT);                                                          \
        return atom;                                                                              \
    }

KEL_REMOTE_KEY(interactorNameKey, "Interactor Name")
KEL_REMOTE_KEY(dataTypeKey, "Data Type")
KEL_REMOTE_KEY(fieldNameKey, "Field Name")
KEL_REMOTE_KEY(javaClassNameKey, "Java Class Name")
KEL_REMOTE_KEY(okCancelKey, "OK Cancel Neither")
KEL_REMOTE_KEY(viewChildrenKey, "View Children")
KEL_REMOTE_KEY(pathKey, "Path")
KEL_REMOTE_KEY(disableWhenKey, "Disable When")
KEL_REMOTE_KEY(hideWhenKey, "Hide When")
KEL_REMOTE_KEY(mapChildrenKey, "KelMapChildren")
KEL_REMOTE_KEY(mapperChildrenKey, "Mapper Children")
KEL_REMOTE_KEY(rightSideKey, "RightSide")
KEL_REMOTE_KEY(leftSideKey, "LeftSide")
KEL_REMOTE_KEY(typeNameKey, "Type Name")
KEL_REMOTE_KEY(typeElementListChildrenKey, "TypeElementList Children")
KEL_REMOTE_KEY(typeElementNameKey, "TypeElement Name")
KEL_REMOTE_KEY(typeElementTypeKey, "TypeElement Type")
KEL_REMOTE_KEY(localDescriptorKey, "Local Descriptor")
KEL_REMOTE_KEY(viewKey, "View")
KEL_REMOTE_KEY(dialogNameKey, "Dialog Name")

#undef KEL_REMOTE_KEY

// The table or sequence under the key; null when absent or of another kind.
inline KelTable* tableIn(KelTable* table, const KelAtom& name)
{
    // An absent key fails this test as well, since its type is not kelTableType. The static_cast
    // below checks nothing itself, so it must stay behind this line.
    if (!table || table->getType(name) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->getIfExists(name));
}

inline KelTypedSeq* sequenceIn(KelTable* table, const KelAtom& name)
{
    if (!table || table->getType(name) != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(table->getIfExists(name));
}

inline KelTable* tableAt(KelTypedSeq* sequence, long index)
{
    // In a sequence of 3, index 2 is read and index 3 gives null. An element of another kind gives
    // null too, so null alone does not mark the end of the sequence.
    if (!sequence || index < 0 || index >= sequence->getLength())
        return nullptr;
    KelData element = sequence->get(index);
    return element.getType() == kelTableType ? static_cast<KelTable*>(element) : nullptr;
}

inline KelAtom atomIn(KelTable* table, const KelAtom& name, const KelAtom& fallback = KEL_NIL_ATOM)
{
    // Only a missing table or a void value gives the fallback; a value of another kind goes
    // through KelAtom's conversion. The result is returned by value, since the fallback may be a
    // temporary that ends with the call.
    if (!table || table->getType(name) == kelVoidType)
        return fallback;
    return KelAtom(table->getIfExists(name));
}

} // namespace kel::remote
