// The class macros of a framework class's unit (objectglue.hpp holds those of
// its body): the code tables through which its fields and functions are
// reached by number, its registration with its run-time meta-object, and its
// create function and meta-object accessor. Class sources of the object,
// views and builder libraries, and the sources the builder generates, spell
// them one line per member in each table:
//
//   KEL_FNOFT_H(KelFoo)                                // function offsets
//   KEL_FNOFT_V(KelFoo, void, (int, const KelString&), 0)
//   KEL_FNOFT_T(KelFoo)
//   KEL_FNOFT_E(KelFoo, setText, kelAdapter)
//   KEL_FNOFT_ET(KelFoo)
//   KEL_FNOPT_H(KelFoo, KelBar, 1)                     // function table
//   KEL_FNOPT_E(KelFoo, 0)
//   KEL_FNOPT_T(KelFoo)
//   KEL_FIOFT_H(KelFoo)                                // field offsets
//   KEL_FIOFT_V(KelFoo, KelNum<int>, 0)
//   KEL_FIOFT_SV(KelFoo, KelString, 1)
//   KEL_FIOFT_T(KelFoo)
//   KEL_FIOFT_E(KelFoo, fCount)
//   KEL_FIOFT_E(KelFoo, fShared)
//   KEL_FIOFT_ET(KelFoo)
//   KEL_FIOPT_H(KelFoo, KelBar, 2)                     // field table
//   KEL_FIOPT_E(KelFoo, 0, 0)
//   KEL_FIOPT_E(KelFoo, 1, 1)
//   KEL_FIOPT_T(KelFoo)
//   KEL_CTC(KelFoo, 0, KEL_OBJECT)                     // registration
//   KEL_CREATE(KelFoo)
//   KEL_GET_MO(KelFoo)
//
// The tables come before the registration in a unit, as the builder writes
// them. Members are numbered across the ancestry: a class's own members start
// at its base index, the number of its ancestors' members, field 0 being the
// object itself; their names are those of the class's description in its
// module's resource fork, paired with the entries by position.
#pragma once

#include <calladapter.hpp>
#include <classregister.hpp>
#include <kelclass.hpp>
#include <keldebug.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>

// --- function offset structures
// Marks the adapter of the member's own signature in KEL_FNOFT_E: the call
// adapter family's instance for the member's shape.
struct KelSignatureAdapter { };
inline constexpr KelSignatureAdapter kelAdapter {};

namespace kel::glue {

// Shows why an object could not be made, in an error box.
void reportFailedCreation(const KelString& reason);

// The member as a member of the root, in the shape its adapter is made for.
template <class Member>
struct ShapeOf;
template <class C, class R, class... A>
struct ShapeOf<R (C::*)(A...)> {
    using type = R (KelProbeObject::*)(A...);
};
template <class C, class R, class... A>
struct ShapeOf<R (C::*)(A...) const> {
    using type = R (KelProbeObject::*)(A...) const;
};
template <class R, class... A>
struct ShapeOf<R (*)(A...)> {
    using type = R (*)(A...);
};

// The cell stores the member as the root's generic member type; its adapter
// converts it back to the very same shape before calling.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class Member>
KelMemberCell memberCell(Member member)
{
    KelMemberCell cell {};
    if constexpr (std::is_member_function_pointer_v<Member>)
        cell.fMember = reinterpret_cast<KelProbeMemberPointer>(member);
    else
        cell.fFunction = reinterpret_cast<void (*)()>(member);
    return cell;
}
#pragma GCC diagnostic pop

} // namespace kel::glue

// Record k of a class's function offset structure. Member is the function's
// type as KEL_FNOFT_V declares it (which picks one of overloaded functions);
// the record holds it converted to the root's shape. The conversion is made
// by `toShape`, written in the class's own scope, where a base that the class
// does not derive from publicly is still reachable.
template <class Member>
struct KelFunctionRecordOf : KelFunctionRecord {
    using Shape = typename kel::glue::ShapeOf<Member>::type;

    template <class ToShape>
    KelFunctionRecordOf(KelSignatureAdapter, Member member, ToShape toShape)
        : KelFunctionRecord { &kelCallAdapter<Shape>, kel::glue::memberCell<Shape>(toShape(member)) }
    {
    }
    template <class ToShape>
    KelFunctionRecordOf(KelCallAdapter adapter, Member member, ToShape toShape)
        : KelFunctionRecord { adapter, kel::glue::memberCell<Shape>(toShape(member)) }
    {
    }
    // The invoker a generated source names for the member's signature. It
    // takes the arguments unchecked, and the list may come from a remote
    // client: the member is called through the adapter of its own shape,
    // which checks them, and the invoker need only exist.
    template <class ToShape>
    KelFunctionRecordOf(KelInvoker, Member member, ToShape toShape)
        : KelFunctionRecordOf(kelAdapter, member, toShape)
    {
    }
};

#define KEL_FNOFT_H(C)                                                                            \
    struct C::_kelFunctionOffsets {                                                               \
        long fBaseIndex;

// One per own function, in declaration order: the result type, the
// parenthesised parameter types (followed by const for a const function) and
// the function's position. _SV for a function of static linkage.
#define KEL_FNOFT_V(C, RESULT, PARAMETERS, K) KelFunctionRecordOf<RESULT (C::*) PARAMETERS> fFunction##K;
#define KEL_FNOFT_SV(C, RESULT, PARAMETERS, K) KelFunctionRecordOf<RESULT (*) PARAMETERS> fFunction##K;

#define KEL_FNOFT_T(C)                                                                            \
        long fEnd;                                                                                \
    };                                                                                            \
    C::_kelFunctionOffsets C::_kelFno = { -1,

// ADAPTER is kelAdapter, or a call adapter of the function's signature.
#define KEL_FNOFT_E(C, FUNCTION, ADAPTER)                                                         \
    { ADAPTER, &C::FUNCTION, [](auto member) {                                                    \
         return static_cast<typename kel::glue::ShapeOf<decltype(member)>::type>(member);         \
     } },

#define KEL_FNOFT_ET(C) 0 };

// --- the function dispatch table: the structure's cell, the base class's
// table, one entry per own function, a null word. Built on the first call,
// which is the class's registration, after the base class's.
#define KEL_FNOPT_H(C, BASE, N)                                                                   \
    void* C::_kelFnt()                                                                            \
    {                                                                                             \
        constexpr std::size_t kOwnFunctions = N;                                                  \
        static void* const table[] = { &C::_kelFno.fBaseIndex, BASE::_kelFnt(),

#define KEL_FNOPT_E(C, K) static_cast<KelFunctionRecord*>(&C::_kelFno.fFunction##K),

#define KEL_FNOPT_T(C)                                                                            \
        nullptr };                                                                                \
        static_assert(std::size(table) == kOwnFunctions + 3, "one entry per own function");       \
        return const_cast<void**>(table);                                                         \
    }

// --- field offset structures
namespace kel::glue {

// The locator of the field that `member` (&C::field) names; `offsetOf`
// answers the field's offset in C and is only asked for an instance field.
template <class C, class Member, class OffsetOf>
consteval auto fieldLocator(Member member, OffsetOf offsetOf)
{
    if constexpr (std::is_member_object_pointer_v<Member>) {
        static_assert(std::is_base_of_v<KelProbeObject, std::remove_cvref_t<decltype(std::declval<C&>().*member)>>,
                      "a field is a framework object");
        return InstanceField { static_cast<long>(offsetOf.template operator()<C>()) };
    } else {
        static_assert(std::is_base_of_v<KelProbeObject, std::remove_cv_t<std::remove_pointer_t<Member>>>,
                      "a field is a framework object");
        return StaticField { static_cast<const KelProbeObject*>(member) };
    }
}

// The static flag of a field table entry, checked against the field's kind.
template <class Locator, int Flag>
consteval std::intptr_t staticFlag()
{
    static_assert(Flag == (std::is_same_v<Locator, StaticField> ? 1 : 0),
                  "the static flag says what KEL_FIOFT_V or KEL_FIOFT_SV declared");
    return Flag;
}

} // namespace kel::glue

#define KEL_FIOFT_H(C)                                                                            \
    struct C::_kelFieldOffsets {                                                                  \
        long fBaseIndex;

// One per own field, in declaration order: the field's type and position.
// _SV for a static field.
#define KEL_FIOFT_V(C, TYPE, K) kel::glue::InstanceField fField##K;
#define KEL_FIOFT_SV(C, TYPE, K) kel::glue::StaticField fField##K;

// The offsets are those of a class that need not be of standard layout; g++
// gives them for any class without virtual bases, which framework classes
// never have.
#define KEL_FIOFT_T(C)                                                                            \
        long fEnd;                                                                                \
    };                                                                                            \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")      \
    constinit C::_kelFieldOffsets C::_kelFio = { -1,

#define KEL_FIOFT_E(C, FIELD)                                                                     \
    kel::glue::fieldLocator<C>(&C::FIELD, []<class Owner>() { return offsetof(Owner, FIELD); }),

#define KEL_FIOFT_ET(C)                                                                           \
    0 };                                                                                          \
    _Pragma("GCC diagnostic pop")

// --- the field offset table: the structure's cell, the base class's table,
// two words per own field (its locator's address and its static flag), a
// null word.
#define KEL_FIOPT_H(C, BASE, N)                                                                   \
    void* C::_kelFit()                                                                            \
    {                                                                                             \
        constexpr std::size_t kOwnFields = N;                                                     \
        static void* const table[] = { &C::_kelFio.fBaseIndex, BASE::_kelFit(),

#define KEL_FIOPT_E(C, K, S)                                                                      \
    &C::_kelFio.fField##K,                                                                        \
        reinterpret_cast<void*>(kel::glue::staticFlag<decltype(C::_kelFio.fField##K), S>()),

#define KEL_FIOPT_T(C)                                                                            \
        nullptr };                                                                                \
        static_assert(std::size(table) == 2 * kOwnFields + 3, "two words per own field");         \
        return const_cast<void**>(table);                                                         \
    }

// --- in the class's unit
// Generated units write it once ahead of their class glue; nothing depends
// on it.
#define KEL_BND()

// The registration under the class's declared name in module MODULE (a bare
// name: KEL_OBJECT, or a project's upper-cased name). The class's position
// in its project is not used.
#define KEL_CTC(C, POSITION, MODULE) KEL_REGISTER_CLASS_HEAD(, C, #C, #MODULE, KelMetaObject::kelMetaClass)

// A new object from the root's allocation: a copy of the prototype, or a
// default-constructed one without; null when no memory is left. A
// constructor's exception frees the storage; a KelString (what the runtime
// throws when a resource table cannot be had) is shown as an error and the
// answer is null, as for any object that cannot be made, and any other
// passes on.
#define KEL_CREATE(C)                                                                             \
    KelProbeObject* C::_kelCreateObject(const C* prototype)                                       \
    {                                                                                             \
        void* storage = nullptr;                                                                  \
        try {                                                                                     \
            storage = KelProbeObject::operator new(sizeof(C));                                    \
        } catch (const std::bad_alloc&) {                                                         \
            return nullptr;                                                                       \
        }                                                                                         \
        C* object = nullptr;                                                                      \
        try {                                                                                     \
            object = prototype ? ::new (storage) C(*prototype) : ::new (storage) C();             \
        } catch (const KelString& reason) {                                                       \
            KelProbeObject::operator delete(storage);                                             \
            kel::glue::reportFailedCreation(reason);                                              \
            return nullptr;                                                                       \
        } catch (...) {                                                                           \
            KelProbeObject::operator delete(storage);                                             \
            throw;                                                                                \
        }                                                                                         \
        KelProbeObject* root = object;                                                            \
        KEL_ASSERT_MSG(static_cast<void*>(root) == storage, "the root object begins the object"); \
        return root;                                                                              \
    }

#define KEL_GET_MO(C)                                                                             \
    KelMetaObject* C::kelGetMetaObject() const { return &C::_kelMO; }

// The glue of an enumeration wrapper KelEnumT<E> (enumt.hpp), registered as
// the enumeration NAME of module MODULE (a bare name). Its enumerators are
// its description's fields; it compiles no members of its own.
#define KEL_IMPLEMENT_ENUM_T(E, NAME, MODULE)                                                     \
    KEL_DEFINE_CLASS_GLUE_HEAD(template <>, KelEnumT<E>, KelEnumeration)                          \
    KEL_CREATE_ENUM_T(KelEnumT<E>)                                                                \
    KEL_REGISTER_CLASS_HEAD(template <>, KelEnumT<E>, NAME, #MODULE, KelMetaObject::kelMetaEnumeration)

// The create function of an enumeration wrapper T = KelEnumT<E>: a copy of
// the prototype or a default value; null when no memory is left.
#define KEL_CREATE_ENUM_T(T)                                                                      \
    template <>                                                                                   \
    KelProbeObject* T::_kelCreateObject(const T* prototype)                                       \
    {                                                                                             \
        void* storage = nullptr;                                                                  \
        try {                                                                                     \
            storage = KelProbeObject::operator new(sizeof(T));                                    \
        } catch (const std::bad_alloc&) {                                                         \
            return nullptr;                                                                       \
        }                                                                                         \
        return prototype ? ::new (storage) T(*prototype) : ::new (storage) T();                   \
    }

// The whole glue of a class C on its registered base P that publishes no
// members of its own, registered under module MODULE (a bare name).
#define KEL_GLUE_WITHOUT_MEMBERS(C, P, MODULE)                                                    \
    KEL_FNOFT_H(C)                                                                                \
    KEL_FNOFT_T(C)                                                                                \
    KEL_FNOFT_ET(C)                                                                               \
    KEL_FNOPT_H(C, P, 0)                                                                          \
    KEL_FNOPT_T(C)                                                                                \
    KEL_FIOFT_H(C)                                                                                \
    KEL_FIOFT_T(C)                                                                                \
    KEL_FIOFT_ET(C)                                                                               \
    KEL_FIOPT_H(C, P, 0)                                                                          \
    KEL_FIOPT_T(C)                                                                                \
    KEL_CTC(C, 0, MODULE)                                                                         \
    KEL_CREATE(C)                                                                                 \
    KEL_GET_MO(C)
