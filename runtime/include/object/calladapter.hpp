// Call adapters: how a function of a framework object is called by number.
// The caller puts the arguments into a KelParameterList; the class's function
// table gives a record of the member and its adapter; the adapter fetches
// each argument from the list in the form the member's parameter takes, calls
// the member and stores its result as the list's return value. One adapter
// serves every member of one shape (result and parameter types), in any
// class: kelCallAdapter<Shape>, where Shape is the member's type as a member
// of KelProbeObject. The fetch and store rules are the KelArgument and
// KelResult specialisations below, one per kind of type.
//
// What a remote client sends is not trusted: an adapter refuses, with a
// KelString, a list that holds fewer values than the member takes and an
// object argument of another class than the parameter's (or a value that
// holds no object where the member needs one). A refused call leaves the
// member uncalled and the return value as it was.
#pragma once

#include <arglist.hpp>
#include <kelclass.hpp>
#include <keldata.hpp>
#include <primitive.hpp>
#include <string.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

// The member of a function record, as a member of the root. A g++ pointer to
// a member function is two words (address or table offset, and the object
// adjustment) even on i686: the record stores it whole.
using KelProbeMemberPointer = void (KelProbeObject::*)();
static_assert(sizeof(KelProbeMemberPointer) == 8, "a member-function pointer is two words");

// The cell an adapter is handed: a copy of the record's member, or for a
// static function the function's address.
union KelMemberCell {
    KelProbeMemberPointer fMember;
    void (*fFunction)();
};
static_assert(sizeof(KelMemberCell) == 8, "a member cell is two words");

using KelCallAdapter = void (*)(void* object, const KelMemberCell* member, KelParameterList& list);

class KelObject;
// The invoker that generated code writes for a function signature, named
// after the signature and its module ("KEL_NVNV_prim"); a function table
// entry may name one in place of an adapter.
using KelInvoker = void (*)(KelObject& object, KelProbeMemberPointer& member, KelParameterList& list);

// One entry of a class's function offset structure: the adapter, then the
// member it calls.
struct KelFunctionRecord {
    KelCallAdapter fAdapter;
    KelMemberCell fMember;
};
static_assert(sizeof(KelFunctionRecord) == 12 && offsetof(KelFunctionRecord, fMember) == 4,
              "a function record is the adapter word and the two member words");

namespace kel::glue {

// One entry of a class's field offset structure, a field's locator: the
// field's offset in the object, or the address of a static field. The
// structure holds one word per field.
struct InstanceField {
    long fOffset;
};
struct StaticField {
    const KelProbeObject* fObject;
};
static_assert(sizeof(InstanceField) == 4 && sizeof(StaticField) == 4, "a locator is one word");

} // namespace kel::glue

// Calls function `index` of `object`, whose class `meta` describes, with the
// arguments in `list`. A bad index (below 0, past the class's functions, or
// one that the class's compiled table does not hold), a null object or
// meta-object, and an adapter's refusal are thrown as a KelString; what the
// member throws passes on unchanged. True once the member has run.
bool kelInvokeFunctionByIndex(KelProbeObject* object, KelMetaObject* meta, long index, KelParameterList& list);

// The member that a field's entry of the code tables locates in `object`: a
// static member wherever the object is, else the member at the object's
// address plus the field's offset.
inline KelProbeObject* kelMemberAtEntry(KelProbeObject* object, void* const* slot)
{
    if (reinterpret_cast<std::intptr_t>(slot[1]) == 1)
        return const_cast<KelProbeObject*>(static_cast<const kel::glue::StaticField*>(slot[0])->fObject);
    const long offset = static_cast<const kel::glue::InstanceField*>(slot[0])->fOffset;
    return reinterpret_cast<KelProbeObject*>(reinterpret_cast<char*>(object) + offset);
}

// The walk through the code tables behind kelGetMemberFromIndex, for an
// entry the class does not remember (calladapter.cpp).
KelProbeObject* kelFindMemberFromIndex(KelProbeObject* object, KelMetaObject* meta, long index);

// Field `index` of `object` as the class's field offset tables locate it:
// the object itself for 0, the member at the object's address plus the
// field's offset, or a static member wherever the object is. Null for an
// index that names no field. A remembered entry is read in line, so that a
// field by number makes no call for it.
inline KelProbeObject* kelGetMemberFromIndex(KelProbeObject* object, KelMetaObject* meta, long index)
{
    if (object && meta && index > 0)
        if (void* const* slot = meta->rememberedFieldEntry(index))
            return kelMemberAtEntry(object, slot);
    return kelFindMemberFromIndex(object, meta, index);
}

// --- what the adapters share (calladapter.cpp)
namespace kel::call {

[[noreturn]] void refuseArgumentCount(int taken, int given);
[[noreturn]] void refuseNoObject(int index);
[[noreturn]] void refuseClass(int index, const KelProbeObject* given, const char* wanted);

// The address of value `index` converted in place to `type` (type 0: as it
// is), or the pointer that a pointer value holds; a null pointer value is
// refused.
void* valueArgument(KelParameterList& list, int index, KelType type);
// The object that argument `index` holds or the list made for it (`type` 33
// or 34), or that the list built from the value (primitive, atom,
// enumeration and string codes); with `handle`, wrapped in a handle that the
// list owns unless it is one. Null for a void value; a value that holds
// neither an object nor nothing is refused.
KelProbeObject* objectArgument(KelParameterList& list, int index, KelType type, bool handle);

// The name of C for a refusal: its registered name when it has one.
template <class C>
const char* className()
{
    if constexpr (requires { C::_kelMO; })
        return C::_kelMO.className().str();
    else
        return typeid(C).name();
}

// The object as a C, refused when it is of another class.
template <class C>
C* objectAs(KelProbeObject* object, int index)
{
    if (!object)
        return nullptr;
    C* typed = dynamic_cast<C*>(object);
    if (!typed)
        refuseClass(index, object, className<C>());
    return typed;
}

// The value codes of the number classes' value types.
template <class V>
struct NumberCode;
#define KEL_CALL_NUMBER_CODE(V, CODE)                                                             \
    template <>                                                                                   \
    struct NumberCode<V> {                                                                        \
        static constexpr KelType value = CODE;                                                    \
    };
KEL_CALL_NUMBER_CODE(bool, kelBooleanType)
KEL_CALL_NUMBER_CODE(char, kelCharType)
KEL_CALL_NUMBER_CODE(unsigned char, kelUCharType)
KEL_CALL_NUMBER_CODE(short, kelShortType)
KEL_CALL_NUMBER_CODE(unsigned short, kelUShortType)
KEL_CALL_NUMBER_CODE(int, kelIntType)
KEL_CALL_NUMBER_CODE(unsigned int, kelUIntType)
KEL_CALL_NUMBER_CODE(long, kelLongType)
KEL_CALL_NUMBER_CODE(unsigned long, kelULongType)
KEL_CALL_NUMBER_CODE(float, kelFloatType)
KEL_CALL_NUMBER_CODE(double, kelDoubleType)
#undef KEL_CALL_NUMBER_CODE

template <class T>
struct IsNumber : std::false_type { };
template <class V>
struct IsNumber<KelNum<V>> : std::true_type {
    using Value = V;
};

template <class T>
struct IsHandle : std::false_type { };
template <class T>
struct IsHandle<KelRef<T>> : std::true_type {
    using Target = T;
};

template <class T>
inline constexpr bool noRule = false;

template <class T>
inline constexpr bool isProbeClass = std::is_class_v<T> && std::is_base_of_v<KelProbeObject, T>;

// The value code with which the list is asked for an object of class C.
template <class C>
constexpr KelType objectCode()
{
    if constexpr (std::is_same_v<C, KelString>)
        return kelStringType;
    else if constexpr (std::is_same_v<C, KelAtomString>)
        return kelAtomType;
    else if constexpr (std::is_base_of_v<KelEnumeration, C>)
        return kelEnumType;
    else if constexpr (IsNumber<C>::value)
        return NumberCode<typename IsNumber<C>::Value>::value;
    else if constexpr (std::is_same_v<C, KelProbeObject> || std::is_same_v<C, KelDataObject>)
        return kelProbeObjectType;
    else
        return kelObjectType;
}

// A handle argument for a KelRef<T>& parameter. The list's handle itself when
// it is a KelRef<T>; otherwise (the list makes KelRef<KelProbeObject>
// handles, and a caller may pass a handle of another class) a KelRef<T> on
// the same referent stands in for it, and where the member re-points it,
// the list's handle is re-pointed too once the member returns. The referent
// must be a T or nothing.
template <class T>
class HandleArgument {
public:
    HandleArgument(KelProbeObject* object, int index)
    {
        if (!object)
            refuseNoObject(index);
        fHandle = dynamic_cast<KelRef<T>*>(object);
        if (fHandle)
            return;
        fSource = dynamic_cast<KelRefBase*>(object);
        if (!fSource)
            refuseClass(index, object, className<T>());
        fStandIn.reset(new KelRef<T>(objectAs<T>(fSource->getRef(), index)));
        fHandle = fStandIn.get();
    }

    KelRef<T>& handle() const { return *fHandle; }

    void finish()
    {
        if (fStandIn && fStandIn->getRef() != fSource->getRef())
            fSource->setEqualTo(*fStandIn);
    }

private:
    KelRef<T>* fHandle { nullptr };
    KelRefBase* fSource { nullptr };
    std::unique_ptr<KelRef<T>> fStandIn;
};

} // namespace kel::call

// --- fetch rules by parameter type
// Fetched is what is taken from the list before the call; pass turns it into
// the parameter (a by-value class parameter is copy-constructed from the
// list's object).
template <class P>
struct KelArgument {
    static_assert(kel::call::noRule<P>, "no call adapter rule for this parameter type");
};

// bool, int and long: the value converted in place.
template <class P>
    requires std::is_same_v<P, bool> || std::is_same_v<P, int> || std::is_same_v<P, long>
struct KelArgument<P> {
    using Fetched = P;
    static P fetch(KelParameterList& list, int index)
    {
        const void* address = kel::call::valueArgument(list, index, kel::call::NumberCode<P>::value);
        if constexpr (std::is_same_v<P, bool>) {
            return *static_cast<const unsigned char*>(address) != 0;
        } else {
            P value;
            std::memcpy(&value, address, sizeof value);
            return value;
        }
    }
    static P pass(Fetched value) { return value; }
};

// char*: the raw address of the value, unconverted, or the pointer it holds.
template <>
struct KelArgument<char*> {
    using Fetched = char*;
    static char* fetch(KelParameterList& list, int index)
    {
        return static_cast<char*>(kel::call::valueArgument(list, index, kelVoidType));
    }
    static char* pass(Fetched value) { return value; }
};

// long* (a list of indexes): the longs a long pointer value points at, or the
// value converted in place to one long; a null pointer and a pointer to
// another type are refused.
template <>
struct KelArgument<long*> {
    using Fetched = long*;
    static long* fetch(KelParameterList& list, int index)
    {
        return static_cast<long*>(kel::call::valueArgument(list, index, kelLongType));
    }
    static long* pass(Fetched value) { return value; }
};

// const KelAtom& (or by value): the atom inside the converted value; a value
// that is no atom gives the nil atom, never a record-less one.
template <class P>
    requires std::is_same_v<std::remove_cvref_t<P>, KelAtom> && (!std::is_same_v<P, KelAtom&>)
struct KelArgument<P> {
    using Fetched = const KelAtom*;
    static Fetched fetch(KelParameterList& list, int index)
    {
        auto* atom = static_cast<const KelAtom*>(kel::call::valueArgument(list, index, kelAtomType));
        KelType stored = list.elementAt(index)->getType();
        return stored == kelAtomType || stored == kelAtomPtrType ? atom : &KEL_NIL_ATOM;
    }
    static P pass(Fetched atom) { return *atom; }
};

// KelData, by reference or value: the list's own value, unconverted, so that
// what the member writes is in the list afterwards.
template <class P>
    requires std::is_same_v<std::remove_cvref_t<P>, KelData>
struct KelArgument<P> {
    using Fetched = KelData*;
    static Fetched fetch(KelParameterList& list, int index) { return list.elementAt(index); }
    static P pass(Fetched value) { return *value; }
};

// A pointer to a probe-object class: the object, or null for a value that
// holds none.
template <class P>
    requires std::is_pointer_v<P> && kel::call::isProbeClass<std::remove_cv_t<std::remove_pointer_t<P>>>
struct KelArgument<P> {
    using Class = std::remove_cv_t<std::remove_pointer_t<P>>;
    using Fetched = Class*;
    static Fetched fetch(KelParameterList& list, int index)
    {
        KelProbeObject* object = kel::call::objectArgument(list, index, kel::call::objectCode<Class>(), false);
        return kel::call::objectAs<Class>(object, index);
    }
    static P pass(Fetched object) { return object; }
};

// A probe-object class by reference or value (strings, atom strings,
// numbers, enumerations, data objects and object classes): the object the
// list holds or builds; a copy of it for a value parameter. There must be an
// object.
template <class P>
    requires kel::call::isProbeClass<std::remove_cvref_t<P>> && (!kel::call::IsHandle<std::remove_cvref_t<P>>::value)
struct KelArgument<P> {
    using Class = std::remove_cvref_t<P>;
    using Fetched = Class*;
    static Fetched fetch(KelParameterList& list, int index)
    {
        KelProbeObject* object = kel::call::objectArgument(list, index, kel::call::objectCode<Class>(), false);
        if (!object)
            kel::call::refuseNoObject(index);
        return kel::call::objectAs<Class>(object, index);
    }
    static P pass(Fetched object) { return *object; }
};

// KelRef<T>&: a handle, which the list makes on the object when the value is
// not one.
template <class T>
struct KelArgument<KelRef<T>&> {
    using Fetched = kel::call::HandleArgument<T>;
    static Fetched fetch(KelParameterList& list, int index)
    {
        return Fetched(kel::call::objectArgument(list, index, kelObjectType, true), index);
    }
    static KelRef<T>& pass(const Fetched& argument) { return argument.handle(); }
    static void finish(Fetched& argument) { argument.finish(); }
};

// --- store rules by result type
template <class R>
struct KelResult {
    static_assert(kel::call::noRule<R>, "no call adapter rule for this result type");
};

template <class R>
    requires std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, long>
    || std::is_same_v<R, double>
struct KelResult<R> {
    static KelData value(R result) { return KelData(result); }
};

// An enumeration's integer code.
template <class R>
    requires std::is_enum_v<R>
struct KelResult<R> {
    static KelData value(R result) { return KelData(static_cast<int>(result)); }
};

template <>
struct KelResult<KelString> {
    static KelData value(const KelString& result) { return KelData(result); }
};

// A copy: later changes at a referenced place do not reach it.
template <class R>
    requires std::is_same_v<std::remove_cvref_t<R>, KelData>
struct KelResult<R> {
    static KelData value(const KelData& result) { return KelData(result); }
};

template <class R>
    requires std::is_pointer_v<R> && kel::call::isProbeClass<std::remove_cv_t<std::remove_pointer_t<R>>>
struct KelResult<R> {
    static KelData value(R result) { return KelData(static_cast<const KelProbeObject*>(result)); }
};

// --- the adapters
namespace kel::call {

template <class R, class... A>
struct Binding {
    using Fetched = std::tuple<typename KelArgument<A>::Fetched...>;
    using Indexes = std::index_sequence_for<A...>;

    // Every argument in parameter order, index 0 first (the braces fix the
    // order), once the count was checked.
    static Fetched fetch(KelParameterList& list)
    {
        if (list.count() < static_cast<int>(sizeof...(A)))
            refuseArgumentCount(static_cast<int>(sizeof...(A)), list.count());
        return fetchEach(list, Indexes());
    }

    template <std::size_t... I>
    static Fetched fetchEach(KelParameterList& list, std::index_sequence<I...>)
    {
        return Fetched { KelArgument<A>::fetch(list, static_cast<int>(I))... };
    }

    // What an argument does once the member has returned (a stand-in
    // handle re-points the list's).
    template <std::size_t... I>
    static void finish(Fetched& fetched, std::index_sequence<I...>)
    {
        (finishOne<A>(std::get<I>(fetched)), ...);
    }
    template <class P>
    static void finishOne(typename KelArgument<P>::Fetched& argument)
    {
        if constexpr (requires { KelArgument<P>::finish(argument); })
            KelArgument<P>::finish(argument);
    }

    // The arguments go straight into the call, so that a class parameter
    // taken by value is the one copy its copy constructor makes. A void
    // result leaves the return value as it was.
    template <class Self, class Member, std::size_t... I>
    static void callMember(KelParameterList& list, Self* self, Member member, Fetched& fetched,
                           std::index_sequence<I...> indexes)
    {
        if constexpr (std::is_void_v<R>) {
            (self->*member)(KelArgument<A>::pass(std::get<I>(fetched))...);
            finish(fetched, indexes);
        } else {
            KelData result = KelResult<R>::value((self->*member)(KelArgument<A>::pass(std::get<I>(fetched))...));
            finish(fetched, indexes);
            list.setReturnValue(result);
        }
    }

    template <class Function, std::size_t... I>
    static void callFunction(KelParameterList& list, Function function, Fetched& fetched,
                             std::index_sequence<I...> indexes)
    {
        if constexpr (std::is_void_v<R>) {
            function(KelArgument<A>::pass(std::get<I>(fetched))...);
            finish(fetched, indexes);
        } else {
            KelData result = KelResult<R>::value(function(KelArgument<A>::pass(std::get<I>(fetched))...));
            finish(fetched, indexes);
            list.setReturnValue(result);
        }
    }
};

template <class Shape>
struct Adapter;

// Each adapter turns the cell back into the shape the record stored it from.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"

template <class R, class... A>
struct Adapter<R (KelProbeObject::*)(A...)> {
    static void call(void* object, const KelMemberCell* cell, KelParameterList& list)
    {
        using B = Binding<R, A...>;
        auto member = reinterpret_cast<R (KelProbeObject::*)(A...)>(cell->fMember);
        typename B::Fetched fetched = B::fetch(list);
        B::callMember(list, static_cast<KelProbeObject*>(object), member, fetched, typename B::Indexes());
    }
};

template <class R, class... A>
struct Adapter<R (KelProbeObject::*)(A...) const> {
    static void call(void* object, const KelMemberCell* cell, KelParameterList& list)
    {
        using B = Binding<R, A...>;
        auto member = reinterpret_cast<R (KelProbeObject::*)(A...) const>(cell->fMember);
        typename B::Fetched fetched = B::fetch(list);
        B::callMember(list, static_cast<const KelProbeObject*>(object), member, fetched, typename B::Indexes());
    }
};

// A function of static linkage: the object is not used.
template <class R, class... A>
struct Adapter<R (*)(A...)> {
    static void call(void*, const KelMemberCell* cell, KelParameterList& list)
    {
        using B = Binding<R, A...>;
        auto function = reinterpret_cast<R (*)(A...)>(cell->fFunction);
        typename B::Fetched fetched = B::fetch(list);
        B::callFunction(list, function, fetched, typename B::Indexes());
    }
};

#pragma GCC diagnostic pop

} // namespace kel::call

// The adapter of every member of one shape.
template <class Shape>
void kelCallAdapter(void* object, const KelMemberCell* member, KelParameterList& list)
{
    kel::call::Adapter<Shape>::call(object, member, list);
}
