// The object library's macros that generated classes and project sources
// name beside the class glue of objectglue.hpp and objectregister.hpp: the
// reference declarations around a class's header, the handle instance in its
// source, the assignment's probe lock, and the glue of an enumeration that a
// project declares. They expand to the glue the library's own classes carry;
// docs/generated-code.md lists which header gives which name.
//
//   header:  KEL_DECLARE_REF(Customer,KelObject,SHOP)
//            class SHOP_CLASS Customer: public KelObject { ... };
//            KEL_IMPL_REF_HEADER(Customer,KelObject,SHOP)
//            enum Colour { Red, Green };
//            KEL_DECLARE_ENUM(Colour,SHOP)
//   source:  KEL_IMPLEMENT_REF(Customer,KelObject)
//   project: KEL_ETC(Colour,SHOP, kelMetaEnumeration)
//            KEL_CREATE_T(Colour, KelEnumT<Colour>)
//            KEL_GET_MO_T(Colour, KelEnumT<Colour>,SHOP)
//            KEL_GET_TEMPLATE_ATTRIBUTE(KelEnumT<Colour>, getValueTag, getName, kelInvalidEnumValue,SHOP)
#pragma once

#include <enumt.hpp>
#include <fielddesc.hpp>
#include <kelconst.hpp>
#include <kelref.hpp>
#include <objectregister.hpp>
#include <probeobj.hpp>

#include <concepts>
#include <type_traits>

// --- preprocessor helpers: whether a declaration begins with `template`
#define KEL_GEN_CAT(A, B) KEL_GEN_CAT_I(A, B)
#define KEL_GEN_CAT_I(A, B) A##B
#define KEL_GEN_SECOND(...) KEL_GEN_SECOND_I(__VA_ARGS__, )
#define KEL_GEN_SECOND_I(A, B, ...) B
#define KEL_GEN_PROBE_template ~, 1,
#define KEL_GEN_IS_TEMPLATE(...) KEL_GEN_SECOND(KEL_GEN_CAT(KEL_GEN_PROBE_, KEL_GEN_FIRST(__VA_ARGS__, )), 0, ~)
#define KEL_GEN_FIRST(FIRST, ...) FIRST

// The forward declaration of a class that a header names through its handle
// (the CustomerRef define that follows the macro). The declaration is the
// bare class name, or for a class template or one of its specialisations the
// template head with `class` and the name, which is declared as written.
// A template head with several parameters holds commas: the macro then
// declares nothing, and the class's own header declares it.
#define KEL_DECLARE_REF(...) KEL_GEN_CAT(KEL_GEN_DECLARE_REF_, KEL_GEN_IS_TEMPLATE(__VA_ARGS__))(__VA_ARGS__)
#define KEL_GEN_DECLARE_REF_0(...) class KEL_GEN_FIRST(__VA_ARGS__);
#define KEL_GEN_DECLARE_REF_1(...) KEL_GEN_CAT(KEL_GEN_TEMPLATE_REF_, KEL_GEN_ARGUMENTS(__VA_ARGS__))(__VA_ARGS__)
#define KEL_GEN_ARGUMENTS(...) KEL_GEN_ARGUMENTS_I(__VA_ARGS__, N, N, N, N, N, N, 3, 2, 1, )
#define KEL_GEN_ARGUMENTS_I(A1, A2, A3, A4, A5, A6, A7, A8, A9, COUNT, ...) COUNT
#define KEL_GEN_TEMPLATE_REF_3(DECLARATION, SUPER, MODULE) DECLARATION;
#define KEL_GEN_TEMPLATE_REF_N(...)

// After the class: KelRef<T> is a template whose code is made where it is
// used; the class's source makes it once for the module (KEL_IMPLEMENT_REF),
// so the header declares nothing more. The superclass may be stored with its
// leading "#" and is not expanded.
#define KEL_IMPL_REF_HEADER(C, SUPER, MODULE)

// In the class's source: the handle's code, made once in the module that
// registers the class, as the libraries make the handles of their own
// classes (KEL_IMPLEMENT_REF_INSTANCE).
#define KEL_IMPLEMENT_REF(C, SUPER) KEL_IMPLEMENT_REF_INSTANCE(C)

// The first line of a generated assignment: the object's probes, and its
// members', are held back while its fields are assigned one by one, and fire
// once when the assignment ends, as the root's assignment does.
#define KEL_PROBE_LOCK(OBJECT) KelProbeCompressor kelProbeLock((OBJECT), kelScopeDeep, true)

// --- a project's enumeration E, as KelEnumT<E>
// In the header, after the enumeration: the members that the project source
// defines, declared ahead of every use.
#define KEL_DECLARE_ENUM(E, MODULE) KEL_DECLARE_ENUM_T(E)

// The registration of KelEnumT<E> as the enumeration E of module MODULE (a
// bare name); KIND is the meta-object kind, kelMetaEnumeration.
#define KEL_ETC(E, MODULE, KIND)                                                                  \
    KEL_REGISTER_CLASS_HEAD(template <>, KelEnumT<E>, #E, #MODULE, KelMetaObject::KIND)

// The create function of T = KelEnumT<E>.
#define KEL_CREATE_T(E, T) KEL_CREATE_ENUM_T(T)

// The meta-object accessor and the code tables of T = KelEnumT<E>, which
// compiles no members of its own: its enumerators are its description's
// fields.
#define KEL_GET_MO_T(E, T, MODULE) KEL_DEFINE_CLASS_GLUE_HEAD(template <>, T, KelEnumeration)

// An attribute of the enumeration's current value, answered by KelEnumT
// itself from the description's field of that value (GETTER of the field
// descriptor), or INVALID without one: the macro checks that the three
// agree, and adds no second way of answering.
#define KEL_GET_TEMPLATE_ATTRIBUTE(T, ATTRIBUTE, GETTER, INVALID, MODULE)                         \
    static_assert(requires(const T& value, KelFieldDescriptor& field) {                           \
        { value.ATTRIBUTE() } -> std::same_as<KelAtom>;                                           \
        { field.GETTER() } -> std::convertible_to<KelAtom>;                                       \
    } && std::is_convertible_v<decltype(INVALID), KelAtom>,                                       \
                  "KelEnumT answers " #ATTRIBUTE " from the field descriptor's " #GETTER);
