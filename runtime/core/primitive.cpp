// The class glue of the core library's primitive classes: the registrations
// of their run-time meta-objects in their fixed load order, the code tables,
// the instances of the numbers and of the handles of every core class. The
// registrations run in the order of this file and go in reverse order when
// the library unloads.
#include "atomstring.hpp"
#include "dataobject.hpp"
#include "filepath.hpp"
#include "kelclass.hpp"
#include "kelenum.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "kelstring.hpp"
#include "primitiveglue.hpp"
#include "signal.hpp"

#include <primitive.hpp>

namespace {

// Stand-in until the root object, data objects, strings and file paths carry
// the glue themselves: their tables and create functions, built here.
KelCodeTable<0> gProbeObjectFit, gProbeObjectFnt;
KelCodeTable<0> gDataObjectFit, gDataObjectFnt;
KelCodeTable<0> gStringFit, gStringFnt;
KelCodeTable<0> gFilePathFit, gFilePathFnt;
bool gProbeObjectFitBuilt, gProbeObjectFntBuilt;
bool gDataObjectFitBuilt, gDataObjectFntBuilt;
bool gStringFitBuilt, gStringFntBuilt;
bool gFilePathFitBuilt, gFilePathFntBuilt;


} // namespace

template <>
void* kelFieldTableOf<KelProbeObject>()
{
    return kelBuildCodeTable(gProbeObjectFit, gProbeObjectFitBuilt, nullptr);
}
template <>
void* kelFunctionTableOf<KelProbeObject>()
{
    return kelBuildCodeTable(gProbeObjectFnt, gProbeObjectFntBuilt, nullptr);
}
template <>
void* kelFieldTableOf<KelDataObject>()
{
    return kelBuildCodeTable(gDataObjectFit, gDataObjectFitBuilt, &kelFieldTableOf<KelProbeObject>);
}
template <>
void* kelFunctionTableOf<KelDataObject>()
{
    return kelBuildCodeTable(gDataObjectFnt, gDataObjectFntBuilt, &kelFunctionTableOf<KelProbeObject>);
}
template <>
void* kelFieldTableOf<KelString>()
{
    return kelBuildCodeTable(gStringFit, gStringFitBuilt, &kelFieldTableOf<KelProbeObject>);
}
template <>
void* kelFunctionTableOf<KelString>()
{
    return kelBuildCodeTable(gStringFnt, gStringFntBuilt, &kelFunctionTableOf<KelProbeObject>);
}
template <>
void* kelFieldTableOf<KelFilePath>()
{
    return kelBuildCodeTable(gFilePathFit, gFilePathFitBuilt, &kelFieldTableOf<KelString>);
}
template <>
void* kelFunctionTableOf<KelFilePath>()
{
    return kelBuildCodeTable(gFilePathFnt, gFilePathFntBuilt, &kelFunctionTableOf<KelString>);
}

// Stand-in until the meta-object registry is linked in: every class counts
// as primitive.
bool kelMetaObjectIsPrimitive(KelMetaObject*)
{
    return true;
}

// --- the numbers' glue, one definition for all eleven
KEL_DEFINE_CLASS_GLUE_HEAD(template <class T>, KelNum<T>, KelProbeObject)
KEL_DEFINE_CLASS_GLUE(KelEnumeration, KelProbeObject)
KEL_DEFINE_CLASS_GLUE(KelAtomString, KelProbeObject)
KEL_DEFINE_CLASS_GLUE(KelSignal, KelProbeObject)

// Stand-in until the run-time meta-objects can be constructed: the
// registrations follow here.
template <>
KelMetaObject* kelClassMetaObject<KelProbeObject>()
{
    return nullptr;
}
template <>
KelMetaObject* kelClassMetaObject<KelDataObject>()
{
    return nullptr;
}
template <>
KelMetaObject* kelClassMetaObject<KelString>()
{
    return nullptr;
}
template <>
KelMetaObject* kelClassMetaObject<KelFilePath>()
{
    return nullptr;
}

// --- instances
#define KEL_INSTANTIATE_NUM(type) template class KelNum<type>;
KEL_NUM_TYPES(KEL_INSTANTIATE_NUM)
#undef KEL_INSTANTIATE_NUM

#define KEL_IMPLEMENT_CORE_REF(C) KEL_IMPLEMENT_REF_INSTANCE(C)
KEL_CORE_REF_CLASSES(KEL_IMPLEMENT_CORE_REF)
#undef KEL_IMPLEMENT_CORE_REF
