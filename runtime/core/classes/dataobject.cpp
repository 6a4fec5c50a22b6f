// KelDataObject: setting the value, the copy-through of references to other
// data objects, and the class's create function.
#include "dataobject.hpp"

#include "atomstring.hpp"
#include "color.hpp"
#include "values/coreatomlist.hpp"
#include "kelenum.hpp"
#include "string.hpp"

#include <cstdint>
#include <new>

namespace {

// The object as a data object when its class is named "KelDataObject". The
// type is tested as well: a handle answers its referent's class name, and is
// no data object itself.
const KelDataObject* asDataObjectClass(const KelProbeObject& object)
{
    if (object.getClassName() != kelNameKelDataObject)
        return nullptr;
    return dynamic_cast<const KelDataObject*>(&object);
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
        if (const KelDataObject* source = object ? asDataObjectClass(*object) : nullptr) {
            setValue(source->getValue(nullptr), nullptr);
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

KelDataObject::operator KelAtomString() const
{
    return KelAtomString(getValue(nullptr));
}

KelDataObject::operator KelEnum() const
{
    const KelData& value = getValue(nullptr);
    value.checkType(kelEnumType);
    const KelUnion words = value.transformToType(kelEnumType).words();
    return KelEnum(KelEnumData { reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(words.fWord0)),
                                 static_cast<std::int32_t>(words.fWord1) });
}
