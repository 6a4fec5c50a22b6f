// The class macros of framework classes outside the core, the part a
// class's header needs: the declarations of the glue members in the class
// body. objectregister.hpp holds the macros of the class's unit, where the
// code tables and the registration are defined; together they give every
// class its meta-object, its create function, its assignment hook and the
// tables through which its fields and functions are reached by number.
//
//   class KelFoo : public KelBar {
//   public:
//       KEL_GET_SDO(KelFoo)
//       KEL_SET_EQUALTO(KelFoo)
//       ...
//   };
#pragma once

#include <kelfwd.hpp>
#include <probeobj.hpp>

#include <cstddef>

class KelRTMetaObject;

// The module name under which the object library registers its classes.
inline constexpr const char* kelObjectModuleName = "KEL_OBJECT";

// --- in the class body, after "public:"
#define KEL_GET_SDO(C)                                                                            \
    static KelRTMetaObject _kelMO;                                                                \
    static void* _kelFit();                                                                       \
    static void* _kelFnt();                                                                       \
    static KelProbeObject* _kelCreateObject(const C* prototype);                                  \
    KelMetaObject* kelGetMetaObject() const override;                                             \
    struct _kelFieldOffsets;                                                                      \
    struct _kelFunctionOffsets;                                                                   \
    static _kelFieldOffsets _kelFio;                                                              \
    static _kelFunctionOffsets _kelFno;

// Assigns an object of this class, or of a class derived from it, through the
// class's assignment operator; an object of any other class is ignored.
#define KEL_SET_EQUALTO(C)                                                                        \
    void setEqualTo(const KelProbeObject& other) override                                         \
    {                                                                                             \
        if (const auto* source = dynamic_cast<const C*>(&other))                                  \
            *this = *source;                                                                      \
    }

// For a class that reaches the root's allocation operators ambiguously (two
// bases) or not publicly: its own, which forward to the root's.
#define KEL_IMPLEMENT_NEW_DELETE_PO(C)                                                            \
    static void* operator new(std::size_t size) { return KelProbeObject::operator new(size); }    \
    static void* operator new(std::size_t size, const char* file, int line)                       \
    {                                                                                             \
        return KelProbeObject::operator new(size, file, line);                                    \
    }                                                                                             \
    static void operator delete(void* block) { KelProbeObject::operator delete(block); }         \
    static void operator delete(void* block, const char* file, int line)                          \
    {                                                                                             \
        KelProbeObject::operator delete(block, file, line);                                       \
    }
