// KelDataObject: setting the value, the copy-through of references to other
// data objects, and the class's create function.
#include "dataobject.hpp"

#include "color.hpp"
#include "kelconst.hpp"
#include "kelstring.hpp"

#include <cstdint>
#include <new>
#include <typeinfo>

namespace {

// Stand-in until the run-time meta-objects exist: while a class has none its
// name is nil, and the dynamic type tells whether the object is exactly a data
// object.
bool isDataObjectClass(const KelProbeObject& object)
{
    const KelAtom& name = object.getClassName();
    if (name != KEL_NIL_ATOM)
        return name == kelNameKelDataObject;
    return typeid(object) == typeid(KelDataObject);
}

} // namespace

KelDataObject::KelDataObject(const KelData& value) : fValue(value)
{
}

KelDataObject::KelDataObject(const KelDataObject& other) : KelProbeObject(), fValue(other.getValue(nullptr))
{
}

KelDataObject::~KelDataObject() = default;

void KelDataObject::setEqualTo(const KelProbeObject& other)
{
    // Another class's object has no value to copy: reading it as a data
    // object would read past its end.
    const auto* source = dynamic_cast<const KelDataObject*>(&other);
    if (!source)
        return;
    *this = *source;
}

void KelDataObject::setKelData(const KelData& value)
{
    setValue(value, nullptr);
}

const KelData& KelDataObject::getValue(KelClient*) const
{
    return fValue;
}

void KelDataObject::setValue(const KelData& value, KelClient*)
{
    if (value.getType() == kelProbeObjectType) {
        KelProbeObject* object = value;
        if (object && isDataObjectClass(*object)) {
            setValue(static_cast<KelDataObject*>(object)->getValue(nullptr), nullptr);
            return;
        }
    }
    fValue = value;
    markChange();
    fireProbes();
}

KelDataObject* KelDataObject::_kelCreateObject(const KelDataObject* prototype)
{
    try {
        return prototype ? new KelDataObject(*prototype) : new KelDataObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void KelDataObject::invalidate()
{
    const_cast<KelData&>(getValue(nullptr)).setType(kelVoidType);
}

void* KelDataObject::getPtr() const
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(getValue(nullptr).words().fWord0));
}

KelDataObject::operator KelAtom() const
{
    KelAtom atom;
    getValue(nullptr).getAtom(atom);
    return atom;
}

KelDataObject::operator KelColor() const
{
    return KelColor(static_cast<unsigned long>(getValue(nullptr)));
}

KelDataObject::operator KelString() const
{
    return KelString(getValue(nullptr));
}
