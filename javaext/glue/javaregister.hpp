// The class macros of a Java class's unit: the code tables, registration and
// call adapters of the framework (objectregister.hpp, with the views' rules,
// viewsregister.hpp) and the class's forcer. A Java class's unit reads,
// after its tables:
//
//   KEL_CTC(KelJavaFoo, 0, JAVABLD)
//   KEL_CREATE(KelJavaFoo)
//   KEL_GET_MO(KelJavaFoo)
//   KEL_JAVA_FORCE_INSTANTIATE(KelJavaFoo)
//
// Functions are called by number through the object library's adapters,
// one per member shape, which refuse a call with too few values or with an
// object of another class than the parameter's.
#pragma once

#include "glue/javaatoms.hpp"
#include "glue/javaglue.hpp"

#include <kelref.hpp>
#include <viewsregister.hpp>

// The forcer of one class, never called: it makes the library hold C's
// default constructor, its array construction and destruction, and those of
// its reference handle. Leaks are of no matter: nothing runs it.
template <class C>
void kelJavaForceInstantiate()
{
    static_cast<void>(new C);
    static_cast<void>(::new C[2]);
    static_cast<void>(new KelRef<C>(static_cast<C*>(nullptr)));
    static_cast<void>(::new KelRef<C>[2]);
}

// Keeps C's forcer in the library; nothing reads the pointer.
#define KEL_JAVA_FORCE_INSTANTIATE(C)                                                             \
    namespace {                                                                                   \
    [[gnu::used]] void (*const kelJavaForce##C)() = &kelJavaForceInstantiate<C>;                  \
    }
