// The class macros of a builder class's unit: the code tables, registration
// and call adapters of the framework (objectregister.hpp, with the views'
// rules, viewsregister.hpp), the rule the builder's signatures add, and the
// class's forcer. A builder class's unit reads, after its tables:
//
//   KEL_CTC(KelFoo, 0, KEL_BUILDER)
//   KEL_CREATE(KelFoo)
//   KEL_GET_MO(KelFoo)
//   KEL_BUILDER_FORCE_INSTANTIATE(KelFoo)
#pragma once

#include "builderglue.hpp"
#include <kelref.hpp>
#include <viewsregister.hpp>

namespace kel::builder {

[[noreturn]] void refuseUntypedPointer(int index);

} // namespace kel::builder

// void* ("PV"): the pointer a pointer value holds. Only code of this process
// makes pointer values; a number or a text that a client sent is refused,
// for its address would be read as whatever the member expects.
template <>
struct KelArgument<void*> {
    using Fetched = void*;
    static void* fetch(KelParameterList& list, int index)
    {
        const KelType stored = list.elementAt(index)->getType();
        if (stored < kelVoidPtrType || stored > kelStringPtrType)
            kel::builder::refuseUntypedPointer(index);
        return list.get(index, kelVoidType, false, true);
    }
    static void* pass(Fetched value) { return value; }
};

// The forcer of one class, never called: it makes the library hold C's
// default constructor, its array construction and destruction, and those of
// its reference handle. Leaks are of no matter: nothing runs it.
template <class C>
void kelForceInstantiate()
{
    static_cast<void>(new C);
    static_cast<void>(::new C[2]);
    static_cast<void>(new KelRef<C>(static_cast<C*>(nullptr)));
    static_cast<void>(::new KelRef<C>[2]);
}

// Keeps C's forcer in the library; nothing reads the pointer.
#define KEL_BUILDER_FORCE_INSTANTIATE(C)                                                          \
    namespace {                                                                                   \
    [[gnu::used]] void (*const kelForce##C)() = &kelForceInstantiate<C>;                          \
    }
