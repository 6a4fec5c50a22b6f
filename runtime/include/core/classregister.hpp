// The registration half of the class glue (classglue.hpp declares the
// members): a class's source registers it with one KEL_IMPLEMENT_CLASS line;
// template instances and classes with own members use the pieces
// (KEL_DEFINE_CLASS_GLUE_HEAD, KEL_REGISTER_CLASS_HEAD, kelBuildCodeTable)
// directly. Registrations run among the library's static initialisers, in the
// order of their lines in a source file, and go at unload in reverse order.
#pragma once

#include "atom.hpp"
#include "classglue.hpp"
#include "kelclass.hpp"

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

// The code tables of class C, as functions that a subclass's builder can be
// handed.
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

// The members of class C whose superclass in the code tables is SUPER
// (void for the root). HEAD is a template head for the members of a class
// template, empty otherwise. The class declares no members of its own in the
// code tables; a class that does writes its _kelFit/_kelFnt with
// kelBuildCodeTable and its entries.
#define KEL_DEFINE_CLASS_GLUE_HEAD(HEAD, C, SUPER)                                                \
    HEAD KelMetaObject* C::kelGetMetaObject() const { return &C::_kelMO; }                        \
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
