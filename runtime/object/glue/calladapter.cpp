// Members by number: the walk through a class's code tables to the entry of
// a field or function, the call of a function through its record's adapter,
// and the argument fetches and refusals that every adapter shares.
//
// A table is [0] the address of its class's base-index cell, [1] the base
// class's table, then the own entries and a null word. The cell holds the
// number of the class's first own member once its meta-object has computed
// it (getFields, getFunctions); member i lies in the first table, walking
// towards the root, whose base index is at most i.
#include <calladapter.hpp>

#include <metaobj.hpp>
#include <string.hpp>

#include <cstdint>

namespace {

// The table of the ancestor that declares member `index`, and the entry's
// number in it; null when the walk leaves the chain or meets a cell that was
// never written (a table whose class the description chain does not reach).
void** declaringTable(void* table, long index, long& entry)
{
    auto** words = static_cast<void**>(table);
    while (words) {
        long base = *static_cast<const long*>(words[0]);
        if (base < 0)
            return nullptr;
        if (index >= base) {
            entry = index - base;
            return words;
        }
        words = static_cast<void**>(words[1]);
    }
    return nullptr;
}

// Entry `entry` of a table with `wordsPerEntry` words an entry, or null past
// its last entry: the compiled table, not the description, says how many
// members there are.
void* const* entryAt(void** words, long entry, long wordsPerEntry)
{
    for (long k = 0; k <= entry; ++k) {
        if (!words[2 + k * wordsPerEntry])
            return nullptr;
    }
    return &words[2 + entry * wordsPerEntry];
}

[[noreturn]] void refuseCall(const KelString& reason)
{
    throw reason;
}

const char* classNameOf(KelMetaObject* meta)
{
    return meta->className().str();
}

// The code a pointer value must have to be read as a parameter of `type`:
// its pointee is then as large as the parameter.
bool pointerFits(KelType pointer, KelType type)
{
    struct Fit {
        KelType type;
        KelType pointers[2];
    };
    static constexpr Fit kFits[] = {
        { kelBooleanType, { kelBooleanPtrType, kelBooleanPtrType } },
        { kelIntType, { kelIntPtrType, kelUIntPtrType } },
        { kelLongType, { kelLongPtrType, kelULongPtrType } },
        { kelAtomType, { kelAtomPtrType, kelAtomPtrType } },
    };
    for (const Fit& fit : kFits) {
        if (fit.type == type)
            return pointer == fit.pointers[0] || pointer == fit.pointers[1];
    }
    return false;
}

bool isPointerType(KelType t)
{
    return t >= kelVoidPtrType && t <= kelStringPtrType;
}

} // namespace

bool kelInvokeFunctionByIndex(KelProbeObject* object, KelMetaObject* meta, long index, KelParameterList& list)
{
    KelString reason;
    if (!object || !meta) {
        reason.format("function #%ld called without an object or a class", index);
        refuseCall(reason);
    }
    if (index < 0 || index >= meta->getFunctionCount()) {
        reason.format("class '%s' has no function #%ld", classNameOf(meta), index);
        refuseCall(reason);
    }
    long entry = 0;
    void** table = declaringTable(meta->getFunctions(), index, entry);
    void* const* slot = table ? entryAt(table, entry, 1) : nullptr;
    if (!slot) {
        reason.format("the compiled table of class '%s' holds no function #%ld", classNameOf(meta), index);
        refuseCall(reason);
    }
    const auto* record = static_cast<const KelFunctionRecord*>(*slot);
    const KelMemberCell member = record->fMember;
    record->fAdapter(object, &member, list);
    return true;
}

KelProbeObject* kelFindMemberFromIndex(KelProbeObject* object, KelMetaObject* meta, long index)
{
    if (!object || index < 0)
        return nullptr;
    if (index == 0)
        return object;
    if (!meta)
        return nullptr;
    // A walk that meets a cell not yet written finds nothing now and may
    // find the field later, so only a found entry is remembered.
    void* const* slot = meta->rememberedFieldEntry(index);
    if (!slot) {
        if (index >= meta->getFieldCount())
            return nullptr;
        long entry = 0;
        void** table = declaringTable(meta->getFields(), index, entry);
        slot = table ? entryAt(table, entry, 2) : nullptr;
        if (!slot)
            return nullptr;
        meta->rememberFieldEntry(index, slot);
    }
    return kelMemberAtEntry(object, slot);
}

namespace kel::call {

void refuseArgumentCount(int taken, int given)
{
    KelString reason;
    reason.format("the function takes %d arguments and the call gives %d", taken, given);
    refuseCall(reason);
}

void refuseNoObject(int index)
{
    KelString reason;
    reason.format("argument %d holds no object", index);
    refuseCall(reason);
}

void refuseClass(int index, const KelProbeObject* given, const char* wanted)
{
    KelString reason;
    reason.format("argument %d is an object of class '%s', not of class '%s'", index,
                  given->getClassName().str(), wanted);
    refuseCall(reason);
}

void* valueArgument(KelParameterList& list, int index, KelType type)
{
    KelType stored = list.elementAt(index)->getType();
    if (type != kelVoidType && isPointerType(stored) && !pointerFits(stored, type)) {
        KelString reason;
        reason.format("argument %d points at a value of another type", index);
        refuseCall(reason);
    }
    void* address = list.get(index, type, false, false);
    if (!address && type != kelVoidType) {
        KelString reason;
        reason.format("argument %d is a null pointer", index);
        refuseCall(reason);
    }
    return address;
}

KelProbeObject* objectArgument(KelParameterList& list, int index, KelType type, bool handle)
{
    const bool builtByList = type <= kelEnumType || type == kelStringType;
    if (!builtByList) {
        KelType stored = list.elementAt(index)->getType();
        const bool holdsObject = stored == kelVoidType || stored == kelObjectType || stored == kelProbeObjectType
            || (stored >= kelFontType && stored <= kelSoundType);
        if (!holdsObject) {
            KelString reason;
            reason.format("argument %d is a value of type %d, not an object", index, static_cast<int>(stored));
            refuseCall(reason);
        }
    }
    return static_cast<KelProbeObject*>(list.get(index, type, true, handle));
}

} // namespace kel::call
