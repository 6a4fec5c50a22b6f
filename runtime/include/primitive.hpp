// The primitive value classes as the other libraries see them: the numbers,
// atom strings, enumerations and signals, the reference handles with the
// instances that the core library carries, and the names of the per-client
// and indirect forms built on them.
#pragma once

#include "atomstring.hpp"
#include "dataobject.hpp"
#include "filepath.hpp"
#include "kelenum.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "kelstring.hpp"
#include "signal.hpp"

// The eleven number classes of the core.
#define KEL_CORE_NUMBER_CLASSES(X)                                                                \
    X(KelNum<bool>)                                                                               \
    X(KelNum<char>)                                                                               \
    X(KelNum<unsigned char>)                                                                      \
    X(KelNum<short>)                                                                              \
    X(KelNum<unsigned short>)                                                                     \
    X(KelNum<int>)                                                                                \
    X(KelNum<unsigned int>)                                                                       \
    X(KelNum<long>)                                                                               \
    X(KelNum<unsigned long>)                                                                      \
    X(KelNum<float>)                                                                              \
    X(KelNum<double>)

// The classes whose handles the core library instantiates.
#define KEL_CORE_REF_CLASSES(X)                                                                   \
    KEL_CORE_NUMBER_CLASSES(X)                                                                    \
    X(KelEnumeration)                                                                             \
    X(KelAtomString)                                                                              \
    X(KelDataObject)                                                                              \
    X(KelProbeObject)                                                                             \
    X(KelSignal)                                                                                  \
    X(KelString)                                                                                  \
    X(KelFilePath)

#define KEL_DECLARE_CORE_REF(C) KEL_DECLARE_REF_INSTANCE(C)
KEL_CORE_REF_CLASSES(KEL_DECLARE_CORE_REF)
#undef KEL_DECLARE_CORE_REF

// The per-client values, one value for each connected client, and the
// primitives bound to an outside variable.
template <class T>
class KelNS;
template <class T>
class KelNSPrim;
template <class V, class T, class A>
class KelInd;

// The templates themselves, last: each includes this header for the classes
// it is built on.
#include "perclient.hpp"
#include "indirect.hpp"
