// The class macros of a views class's unit: the object library's code
// tables, registration and call adapters (objectregister.hpp), and the
// adapter rules for the parameter and result types that the views' functions
// add to the object library's: the small numbers, enumerations by value,
// constant handles, object results, and pointers to numbers.
//
// A function that takes a pointer to numbers (an index list) names its
// adapter with KEL_FNOFT_EP instead of KEL_FNOFT_E: the pointer is then taken
// only from a pointer value of the numbers' type, which only code of this
// process makes; a number that a client sent is refused.
//
//   KEL_FNOFT_V(KelFoo, void, (bool, long*, long), 3)
//   ...
//   KEL_FNOFT_EP(KelFoo, multipleSelect)
#pragma once

#include <atomstring.hpp>
#include <objectregister.hpp>
#include <primitive.hpp>
#include <viewsglue.hpp>

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kel::views {

template <class T>
inline constexpr bool isSmallNumber = std::is_same_v<T, char> || std::is_same_v<T, unsigned char>
    || std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, float>
    || std::is_same_v<T, double>;

} // namespace kel::views

// --- fetch rules the views add
// char, unsigned char, short, unsigned short, float and double: the value
// converted in place, read at its own width.
template <class P>
    requires kel::views::isSmallNumber<P>
struct KelArgument<P> {
    using Fetched = P;
    static P fetch(KelParameterList& list, int index)
    {
        const void* address = kel::call::valueArgument(list, index, kel::call::NumberCode<P>::value);
        P value;
        std::memcpy(&value, address, sizeof value);
        return value;
    }
    static P pass(Fetched value) { return value; }
};

// An enumeration by value: the number of an enumeration value, or any other
// value converted in place to an int. A number is not made an enumeration
// value first: that conversion keeps no number.
template <class P>
    requires std::is_enum_v<P>
struct KelArgument<P> {
    using Fetched = P;
    static P fetch(KelParameterList& list, int index)
    {
        const KelData& value = *list.elementAt(index);
        if (value.getType() == kelEnumType)
            return static_cast<P>(static_cast<int>(value));
        return static_cast<P>(KelArgument<int>::fetch(list, index));
    }
    static P pass(Fetched value) { return value; }
};

// const KelRef<T>&: as KelRef<T>&, a handle on the object, which the member
// cannot re-point.
template <class T>
struct KelArgument<const KelRef<T>&> {
    using Fetched = kel::call::HandleArgument<T>;
    static Fetched fetch(KelParameterList& list, int index)
    {
        return Fetched(kel::call::objectArgument(list, index, kelObjectType, true), index);
    }
    static const KelRef<T>& pass(const Fetched& argument) { return argument.handle(); }
};

// bool& (an answer the member writes): the value converted in place is
// passed, and what the member wrote goes back into the list's value.
struct KelBoolOutArgument {
    bool value;
    KelParameterList* list;
    int index;
};

template <>
struct KelArgument<bool&> {
    using Fetched = KelBoolOutArgument;
    static Fetched fetch(KelParameterList& list, int index)
    {
        return { KelArgument<bool>::fetch(list, index), &list, index };
    }
    static bool& pass(Fetched& argument) { return argument.value; }
    static void finish(Fetched& argument)
    {
        if (KelData* slot = argument.list->elementAt(argument.index))
            *slot = KelData(argument.value);
    }
};

// --- store rules the views add
template <class R>
    requires std::is_same_v<R, short> || std::is_same_v<R, unsigned short> || std::is_same_v<R, float>
struct KelResult<R> {
    static KelData value(R result) { return KelData(result); }
};

namespace kel::views {

// The value classes that a function answers by value: they write their
// value, not a reference to themselves, into a KelData.
template <class R>
inline constexpr bool isValueResult = std::is_same_v<R, KelAtomString> || kel::call::IsNumber<R>::value;

} // namespace kel::views

// An atom string or a number answered by value, or a framework object
// answered by reference: the object writes itself into the value (a value
// class its value, any other object a counted reference to itself). An
// object of another class answered by value has no rule: the reference it
// would leave would outlive it.
template <class R>
    requires kel::views::isValueResult<R>
    || (std::is_lvalue_reference_v<R> && kel::call::isProbeClass<std::remove_cvref_t<R>>)
struct KelResult<R> {
    static KelData value(const std::remove_cvref_t<R>& result)
    {
        return KelData(static_cast<const KelProbeObject*>(&result));
    }
};

// --- the adapter of functions that take pointers to numbers
namespace kel::views {

[[noreturn]] void refusePointerArgument(int index);

template <class Shape>
struct ParametersOf;
template <class R, class... A>
struct ParametersOf<R (KelProbeObject::*)(A...)> {
    using type = std::tuple<A...>;
};
template <class R, class... A>
struct ParametersOf<R (KelProbeObject::*)(A...) const> {
    using type = std::tuple<A...>;
};
template <class R, class... A>
struct ParametersOf<R (*)(A...)> {
    using type = std::tuple<A...>;
};

template <class P>
inline constexpr bool isNumberPointer
    = std::is_pointer_v<P> && std::is_arithmetic_v<std::remove_cv_t<std::remove_pointer_t<P>>>;

// The value codes of the pointer values a pointer to V is taken from: those
// of V and of its twin of the other signedness.
struct PointerCodes {
    KelType own;
    KelType twin;
};
template <class V>
constexpr PointerCodes pointerCodesOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return { kelBooleanPtrType, kelBooleanPtrType };
    else if constexpr (std::is_same_v<V, char> || std::is_same_v<V, unsigned char> || std::is_same_v<V, signed char>)
        return { kelCharPtrType, kelUCharPtrType };
    else if constexpr (std::is_same_v<V, short> || std::is_same_v<V, unsigned short>)
        return { kelShortPtrType, kelUShortPtrType };
    else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, unsigned int>)
        return { kelIntPtrType, kelUIntPtrType };
    else if constexpr (std::is_same_v<V, long> || std::is_same_v<V, unsigned long>)
        return { kelLongPtrType, kelULongPtrType };
    else if constexpr (std::is_same_v<V, float>)
        return { kelFloatPtrType, kelFloatPtrType };
    else if constexpr (std::is_same_v<V, double>)
        return { kelDoublePtrType, kelDoublePtrType };
    else
        static_assert(kel::call::noRule<V>, "no pointer value holds this type");
}

// Argument `index` of the list, when the list holds it, is a pointer value
// of P's numbers; anything else is refused before any argument is fetched.
template <class P>
void checkPointerArgument(KelParameterList& list, int index)
{
    if constexpr (isNumberPointer<P>) {
        if (index >= list.count())
            return;
        constexpr PointerCodes codes = pointerCodesOf<std::remove_cv_t<std::remove_pointer_t<P>>>();
        const KelType stored = list.elementAt(index)->getType();
        if (stored != codes.own && stored != codes.twin)
            refusePointerArgument(index);
    }
}

template <class Tuple, std::size_t... I>
void checkPointerArguments(KelParameterList& list, std::index_sequence<I...>)
{
    (checkPointerArgument<std::tuple_element_t<I, Tuple>>(list, static_cast<int>(I)), ...);
}

} // namespace kel::views

// The adapter of a function that takes pointers to numbers: the object
// library's adapter of its shape, once every such argument is a pointer
// value of its type.
template <class Shape>
void kelPointerArgumentAdapter(void* object, const KelMemberCell* member, KelParameterList& list)
{
    using Parameters = typename kel::views::ParametersOf<Shape>::type;
    kel::views::checkPointerArguments<Parameters>(list,
                                                  std::make_index_sequence<std::tuple_size_v<Parameters>>());
    kelCallAdapter<Shape>(object, member, list);
}

// KEL_FNOFT_E for a function that takes pointers to numbers; the function
// may not be overloaded.
#define KEL_FNOFT_EP(C, FUNCTION)                                                                 \
    KEL_FNOFT_E(C, FUNCTION, (kelPointerArgumentAdapter<typename kel::glue::ShapeOf<decltype(&C::FUNCTION)>::type>))
