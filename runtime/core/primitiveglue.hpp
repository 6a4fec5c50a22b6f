// The class glue: the members through which a class of any framework library
// is registered with its run-time meta-object and created by name. A class
// puts KEL_DECLARE_CLASS_GLUE() in its body and one KEL_IMPLEMENT_CLASS line
// in its source; template instances and classes with own members use the
// pieces (KEL_DEFINE_CLASS_GLUE_HEAD, KEL_REGISTER_CLASS_HEAD, kelBuildCodeTable)
// directly. Registrations run among the library's static initialisers, in the
// order of their lines in a source file, and go at unload in reverse order.
#pragma once

#include "kelatom.hpp"
#include "kelclass.hpp"
#include "kelfwd.hpp"

#include <array>

// Fills a class's code table on its first build; later builds answer the same
// block. The superclass's builder runs first, so a block is complete up to the
// root when a meta-object receives it. Null superBuilder for the root.
template <int Members>
void* kelBuildCodeTable(KelCodeTable<Members>& table, bool& built, void* (*superBuilder)(),
                        const std::array<void*, Members>& entries = {})
{
    if (built)
        return table.fWords;
    table.block(superBuilder ? superBuilder() : nullptr);
    for (int i = 0; i < Members; ++i)
        table.fWords[2 + i] = entries[i];
    table.fWords[Members + 2] = nullptr;
    built = true;
    return table.fWords;
}

// The glue members of class C, reached through these so that a class whose own
// header does not carry the glue yet can be given it from outside.
template <class C>
void* kelFieldTableOf()
{
    return C::_kelFit();
}

template <class C>
void* kelFunctionTableOf()
{
    return C::_kelFnt();
}

// The builders of the superclass's blocks; the root (void) has none.
template <class Super>
struct KelSuperTables {
    static constexpr void* (*fields)() = &kelFieldTableOf<Super>;
    static constexpr void* (*functions)() = &kelFunctionTableOf<Super>;
};

template <>
struct KelSuperTables<void> {
    static constexpr void* (*fields)() = nullptr;
    static constexpr void* (*functions)() = nullptr;
};

// Kind 2 or 6 (primitives and enumerations); true without a meta-object.
bool kelMetaObjectIsPrimitive(KelMetaObject* metaObject);

// Stand-in until the run-time meta-objects can be constructed: no class has
// a registration to answer yet.
template <class C>
KelMetaObject* kelClassMetaObject()
{
    return nullptr;
}

// Stand-in until the root object, data objects, strings and file paths carry
// the glue in their own class bodies: the core's glue source builds their
// tables and registrations.
template <> void* kelFieldTableOf<KelProbeObject>();
template <> void* kelFunctionTableOf<KelProbeObject>();
template <> KelMetaObject* kelClassMetaObject<KelProbeObject>();
template <> void* kelFieldTableOf<KelDataObject>();
template <> void* kelFunctionTableOf<KelDataObject>();
template <> KelMetaObject* kelClassMetaObject<KelDataObject>();
template <> void* kelFieldTableOf<KelString>();
template <> void* kelFunctionTableOf<KelString>();
template <> KelMetaObject* kelClassMetaObject<KelString>();
template <> void* kelFieldTableOf<KelFilePath>();
template <> void* kelFunctionTableOf<KelFilePath>();
template <> KelMetaObject* kelClassMetaObject<KelFilePath>();

// The create function that a meta-object holds. A source of another class is
// not copied from (reading it as a C would read a foreign object): the new
// object is then default-constructed.
template <class C>
KelProbeObject* kelCreateFromSource(KelProbeObject* source)
{
    return C::_kelCreateObject(dynamic_cast<const C*>(source));
}

// The registration's name atom, made after both code tables were built
// (functions first), whatever order the compiler evaluates arguments in.
inline KelAtom kelGlueClassName(const char* name, void* (*functions)(), void* (*fields)())
{
    functions();
    fields();
    return KelAtom(name);
}

// At the start of a public section of the class body.
#define KEL_DECLARE_CLASS_GLUE()                                                                  \
public:                                                                                           \
    static KelRTMetaObject _kelMO;                                                                \
    KelMetaObject* kelGetMetaObject() const override;                                             \
    static void* _kelFit();                                                                       \
    static void* _kelFnt();

// The members of class C whose superclass in the code tables is SUPER
// (void for the root). HEAD is a template head for the members of a class
// template, empty otherwise. The class declares no members of its own in the
// code tables; a class that does writes its _kelFit/_kelFnt with
// kelBuildCodeTable and its entries.
#define KEL_DEFINE_CLASS_GLUE_HEAD(HEAD, C, SUPER)                                                \
    HEAD KelMetaObject* C::kelGetMetaObject() const { return kelClassMetaObject<C>(); }          \
    HEAD void* C::_kelFit()                                                                       \
    {                                                                                             \
        static KelCodeTable<0> table;                                                             \
        static bool built = false;                                                                \
        return kelBuildCodeTable(table, built, KelSuperTables<SUPER>::fields);                    \
    }                                                                                             \
    HEAD void* C::_kelFnt()                                                                       \
    {                                                                                             \
        static KelCodeTable<0> table;                                                             \
        static bool built = false;                                                                \
        return kelBuildCodeTable(table, built, KelSuperTables<SUPER>::functions);                 \
    }

#define KEL_DEFINE_CLASS_GLUE(C, SUPER) KEL_DEFINE_CLASS_GLUE_HEAD(, C, SUPER)

// The registration of C::_kelMO under NAME in module MODULE with kind KIND
// (a KelMetaObject::MetaType). HEAD is `template <>` for an instance of a
// class template.
#define KEL_REGISTER_CLASS_HEAD(HEAD, C, NAME, MODULE, KIND)                                      \
    HEAD KelRTMetaObject C::_kelMO(kelGlueClassName(NAME, &C::_kelFnt, &C::_kelFit), MODULE,      \
                                   KIND, sizeof(C), &kelCreateFromSource<C>, C::_kelFit(),        \
                                   C::_kelFnt(), false);

#define KEL_IMPLEMENT_CLASS(C, SUPER, NAME, MODULE, KIND)                                         \
    KEL_DEFINE_CLASS_GLUE(C, SUPER)                                                               \
    KEL_REGISTER_CLASS_HEAD(, C, NAME, MODULE, KIND)

// A name known to the registry with no class behind it: no size, no create
// function, no code tables.
#define KEL_REGISTER_PSEUDO_CLASS(VARIABLE, NAME, MODULE, KIND)                                   \
    static KelRTMetaObject VARIABLE(KelAtom(NAME), MODULE, KIND, 0, nullptr, nullptr, nullptr, false);

// The handles of C that a library carries: declared in a header that users of
// the handles include, instantiated once in the library's glue source.
#define KEL_DECLARE_REF_INSTANCE(C) extern template class KelRef<C>;
#define KEL_IMPLEMENT_REF_INSTANCE(C) template class KelRef<C>;

