// The class glue of the core library's primitive classes: the registrations
// of their run-time meta-objects in their fixed load order, the code tables,
// the instances of the numbers and of the handles of every core class. The
// registrations run in the order of this file and go in reverse order when
// the library unloads; strings and file paths register with their own
// sources.
#include "atomstring.hpp"
#include "classregister.hpp"
#include "dataobject.hpp"
#include "filepath.hpp"
#include "kelclass.hpp"
#include "kelenum.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "signal.hpp"
#include "string.hpp"

#include <primitive.hpp>

namespace {

constexpr const char* kModule = kelCoreModuleName;
constexpr KelMetaObject::MetaType kPrimitive = KelMetaObject::kelMetaPrimitive;

} // namespace

bool kelMetaObjectIsPrimitive(KelMetaObject* metaObject)
{
    return !metaObject || metaObject->isPrimitive();
}

// --- the numbers' glue, one definition for all eleven
KEL_DEFINE_CLASS_GLUE_HEAD(template <class T>, KelNum<T>, KelProbeObject)

// --- registrations, in load order
KEL_REGISTER_PSEUDO_CLASS(gVoidMO, "void", kModule, kPrimitive)
KEL_REGISTER_PSEUDO_CLASS(gPrimitiveMO, "KelPrimitive", kModule, kPrimitive)
KEL_REGISTER_PSEUDO_CLASS(gNumericMO, "KelNumeric", kModule, kPrimitive)
KEL_REGISTER_PSEUDO_CLASS(gRealNumericMO, "KelRealNumeric", kModule, kPrimitive)
KEL_REGISTER_PSEUDO_CLASS(gFunctionMO, "KelFunction", kModule, kPrimitive)

KEL_REGISTER_CLASS_HEAD(template <>, KelNum<bool>, "KelNum<bool>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<char>, "KelNum<char>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<unsigned char>, "KelNum<unsigned char>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<short>, "KelNum<short>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<unsigned short>, "KelNum<unsigned short>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<int>, "KelNum<int>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<unsigned int>, "KelNum<unsigned int>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<long>, "KelNum<long>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<unsigned long>, "KelNum<unsigned long>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<float>, "KelNum<float>", kModule, kPrimitive)
KEL_REGISTER_CLASS_HEAD(template <>, KelNum<double>, "KelNum<double>", kModule, kPrimitive)

KEL_IMPLEMENT_CLASS(KelEnumeration, KelProbeObject, "KelEnumeration", kModule, kPrimitive)
KEL_IMPLEMENT_CLASS(KelAtomString, KelProbeObject, "KelAtomString", kModule, kPrimitive)

KEL_IMPLEMENT_CLASS(KelDataObject, KelProbeObject, "KelDataObject", kModule, kPrimitive)
KEL_IMPLEMENT_CLASS(KelProbeObject, void, "KelProbeObject", kModule, kPrimitive)
KEL_IMPLEMENT_CLASS(KelSignal, KelProbeObject, "KelSignal", kModule, kPrimitive)

// --- instances
#define KEL_INSTANTIATE_NUM(type) template class KelNum<type>;
KEL_NUM_TYPES(KEL_INSTANTIATE_NUM)
#undef KEL_INSTANTIATE_NUM

#define KEL_IMPLEMENT_CORE_REF(C) KEL_IMPLEMENT_REF_INSTANCE(C)
KEL_CORE_REF_CLASSES(KEL_IMPLEMENT_CORE_REF)
#undef KEL_IMPLEMENT_CORE_REF
