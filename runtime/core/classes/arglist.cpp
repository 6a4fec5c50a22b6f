// Argument lists of calls by name: in-place conversion of values, temporary
// objects for the parameters that take objects, and reference wrappers.
#include "arglist.hpp"

#include "kelclass.hpp"
#include "keldebug.hpp"
#include "kelref.hpp"
#include "metaobj.hpp"
#include "string.hpp"

#include <algorithm>

namespace {

// A range test: it relies on the pointer types lying together in the enumeration's order.
bool isPointerType(KelType t)
{
    return t >= kelVoidPtrType && t <= kelStringPtrType;
}

bool isResourceType(KelType t)
{
    return t >= kelFontType && t <= kelSoundType;
}

} // namespace

// A step below 1 becomes 1, so that the reserve in append() makes room for the coming element.
KelParameterList::KelParameterList(int growBy) : fGrowBy(growBy > 0 ? growBy : 1)
{
}

KelParameterList::KelParameterList(const KelParameterList& other)
    : fReturnValue(other.fReturnValue), fValues(other.fValues), fObjects(other.fObjects), fGrowBy(other.fGrowBy)
{
    // The other's temporaries die with it: pointing at them would leave this
    // list with dead objects.
    for (KelProbeObject*& object : fObjects) {
        // A slot emptied here is filled again from the copied value when get() next needs a
        // temporary for it.
        if (std::find(other.fTemporaries.begin(), other.fTemporaries.end(), object) != other.fTemporaries.end())
            object = nullptr;
    }
}

KelParameterList::~KelParameterList()
{
    removeAll();
}

// The element arrives as a copy made before the reserve, so a value that lives in the same array
// can be pushed.
template <class E>
void KelParameterList::append(std::vector<E>& array, E element)
{
    if (array.size() == array.capacity())
        array.reserve(array.size() + static_cast<std::size_t>(fGrowBy));
    array.push_back(std::move(element));
}

// Both arrays grow together: one index finds a value and its object, which may be null.
int KelParameterList::push(KelProbeObject* object, const KelData& value)
{
    append(fValues, value);
    append(fObjects, object);
    return count() - 1;
}

KelData* KelParameterList::elementAt(int index)
{
    KEL_ASSERT(isArgument(index));
    return isArgument(index) ? &fValues[index] : nullptr;
}

void KelParameterList::setAt(int index, const KelData& value)
{
    KEL_ASSERT(isArgument(index));
    if (isArgument(index))
        fValues[index] = value;
}

KelData& KelParameterList::getReturnValue(KelData& out) const
{
    out = fReturnValue;
    return out;
}

// Conversion happens in place, so a later get() starts from the converted value, not from the one
// pushed.
void* KelParameterList::get(int index, KelType type, bool asObject, bool byReference)
{
    KEL_ASSERT(isArgument(index));
    if (!isArgument(index))
        return nullptr;
    KelData& value = fValues[index];
    const KelType stored = value.getType();

    if (!asObject) {
        // A stored pointer is handed out as it is, whatever type was asked for.
        if (isPointerType(stored))
            return value.getPtr();
        if (type != kelVoidType)
            value = value.transformToType(type);
        return value.realObjectAddress();
    }

    const bool classType = type > kelEnumType && type != kelStringType;
    // An empty argument wanted as a kelProbeObjectType reference skips the class branch and gets a
    // temporary object further down.
    const bool excepted = stored == kelVoidType && byReference && type == kelProbeObjectType;
    if (classType && !excepted) {
        const bool holdsObject = stored == kelObjectType || stored == kelProbeObjectType || isResourceType(stored)
            || (stored == kelVoidType && byReference && type == kelObjectType);
        if (holdsObject) {
            KelProbeObject* object = fObjects[index];
            // The object given to push() goes before the one in the value. Both may be null, and
            // wrap() still makes a handle when a reference is wanted.
            if (!object)
                object = static_cast<KelProbeObject*>(value);
            return wrap(object, byReference);
        }
        return stored == kelVoidType ? nullptr : value.realObjectAddress();
    }

    // The temporary stays in the slot, so asking again for this argument finds the same object
    // instead of creating another.
    if (!fObjects[index])
        fObjects[index] = temporaryFor(index, type);
    return wrap(fObjects[index], byReference);
}

KelProbeObject* KelParameterList::temporaryFor(int index, KelType type)
{
    KelData& value = fValues[index];
    KelAtom className;
    // For an enumeration the class name comes from the value itself; for other types it follows
    // from the type.
    if (type == kelEnumType) {
        value = value.transformToType(kelEnumType);
        // A value that no conversion makes an enumeration names no class:
        // refused below.
        if (value.getType() == kelEnumType)
            value.getAtom(className);
    } else {
        className = KelDataTypeInfo::atomFromType(type);
    }
    // Room is made before the object exists, so that the push_back below cannot fail and leak it.
    fTemporaries.reserve(fTemporaries.size() + 1);
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    KelProbeObject* object = meta ? meta->create(nullptr) : nullptr;
    if (!object) {
        KelString message;
        message.format("cannot create an argument of class \"%s\"", className.str());
        throw message;
    }
    fTemporaries.push_back(object);
    // Set once the list owns the object: if this throws, the object is still deleted with the
    // list.
    object->setKelData(value);
    return object;
}

void* KelParameterList::wrap(KelProbeObject* object, bool byReference)
{
    // An object that is already a handle is not wrapped a second time.
    if (!byReference || (object && object->isIndirect()))
        return object;
    fTemporaries.reserve(fTemporaries.size() + 1);
    auto* handle = new KelRef<KelProbeObject>(object);
    fTemporaries.push_back(handle);
    return handle;
}

void KelParameterList::removeAll()
{
    fValues.clear();
    fObjects.clear();
    // Newest first, so a handle goes before the temporary it was made for. Each pointer leaves the
    // list before its object is deleted.
    while (!fTemporaries.empty()) {
        KelProbeObject* last = fTemporaries.back();
        fTemporaries.pop_back();
        delete last;
    }
}
