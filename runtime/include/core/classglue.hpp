// The class glue a framework class declares: the static members through which
// a class of any framework library is registered with its run-time
// meta-object and created by name. A class puts KEL_DECLARE_CLASS_GLUE() in
// its body; its source registers it with the macros of classregister.hpp.
// Everything here needs the meta-object classes only by name, so that every
// class header can include it.
#pragma once

#include "kelfwd.hpp"

// The module name under which the core library registers its classes.
inline constexpr const char* kelCoreModuleName = "KEL_CORE";

// Kind 2 or 6 (primitives and enumerations); true without a meta-object.
bool kelMetaObjectIsPrimitive(KelMetaObject* metaObject);

// The registration as the meta-object it is, for code that sees the
// run-time meta-object class only by name.
KelMetaObject* kelAsMetaObject(KelRTMetaObject& meta);

template <class C>
KelMetaObject* kelClassMetaObject()
{
    return kelAsMetaObject(C::_kelMO);
}

// The static members of the glue. The root declares them with this, since
// its kelGetMetaObject is a virtual of its own in the root's fixed order.
#define KEL_DECLARE_CLASS_TABLES()                                                                \
public:                                                                                           \
    static KelRTMetaObject _kelMO;                                                                \
    static void* _kelFit();                                                                       \
    static void* _kelFnt();

// In the body of every other registered class; leaves the section public.
#define KEL_DECLARE_CLASS_GLUE()                                                                  \
    KEL_DECLARE_CLASS_TABLES()                                                                    \
    KelMetaObject* kelGetMetaObject() const override;

// The handles of C that a library carries: declared in a header that users of
// the handles include, instantiated once in the library's glue source.
#define KEL_DECLARE_REF_INSTANCE(C) extern template class KelRef<C>;
#define KEL_IMPLEMENT_REF_INSTANCE(C) template class KelRef<C>;

