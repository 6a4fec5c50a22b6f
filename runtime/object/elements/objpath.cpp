// Object paths: their resolution against a starting object with the
// per-client check, the look-ups through meta-objects alone, and the storage
// in which per-client object references keep their clients' values.
#include <objpath.hpp>

#include <array.hpp>
#include <client.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <perclient.hpp>
#include <viewinfo.hpp>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr KelType kNameElements = kelAtomType;

// A per-client handle of one referent class: whether the client has a
// value, and the object the current client's value refers to.
template <class T>
bool readPerClient(KelProbeObject* member, KelClient* client, bool& exists, KelProbeObject*& referent)
{
    auto* handle = dynamic_cast<KelNS<KelRef<T>>*>(member);
    if (!handle)
        return false;
    exists = handle->valueExists(client);
    referent = exists ? handle->getValue(client) : nullptr;
    return true;
}

// The per-client handles a path can pass: those of objects and of the
// arrays' view descriptions. Any other per-client member counts as holding
// no value, so that nothing is read through a handle of an unknown kind.
bool perClientReferent(KelProbeObject* member, KelClient* client, KelProbeObject*& referent)
{
    bool exists = false;
    referent = nullptr;
    if (readPerClient<KelObject>(member, client, exists, referent)
        || readPerClient<KelArrayViewInfo>(member, client, exists, referent))
        return exists;
    return false;
}

// What an indirect member that may be followed refers to now.
KelProbeObject* referentOf(KelProbeObject* member)
{
    if (!member->isShared()) {
        KelProbeObject* referent = nullptr;
        perClientReferent(member, KelClient::fCurrentClient, referent);
        return referent;
    }
    auto* handle = dynamic_cast<KelRefBase*>(member);
    return handle ? handle->getRef() : nullptr;
}

} // namespace

// The path without its last elements for one scope: the resolution runs on
// the path itself, so that a subclass's probes and per-client record apply.
class KelObjectPath::HiddenTail {
public:
    HiddenTail(KelObjectPath& path, long count) : fPath(path)
    {
        for (long i = path.getLength() - count; i < path.getLength(); ++i)
            fTail[fCount++] = path.get(i);
        path.setLength(path.getLength() - count);
    }
    ~HiddenTail()
    {
        for (long i = 0; i < fCount; ++i)
            fPath.pushValue(fTail[i]);
    }
    HiddenTail(const HiddenTail&) = delete;
    HiddenTail& operator=(const HiddenTail&) = delete;

private:
    KelObjectPath& fPath;
    // At most the two last links are hidden; held in place, not allocated.
    KelData fTail[2];
    long fCount { 0 };
};

namespace {

// Reaches the protected list of the per-client object references.
class ObjectReferenceStorage : public KelNSPrim<KelRef<KelObject>> {
public:
    static List& list() { return storage(); }
};

} // namespace

KelNS<KelRef<KelObject>>::List& KelObject::fNSStorage = ObjectReferenceStorage::list();

KelObjectPath::KelObjectPath(PathType type) : KelTypedSeq(kNameElements, 8, true), fPathType(type)
{
}

KelObjectPath::KelObjectPath(const KelObjectPath& other) : KelTypedSeq(other), fPathType(other.fPathType)
{
}

KelObjectPath& KelObjectPath::operator=(const KelObjectPath& other)
{
    if (&other != this)
        KelTypedSeq::operator=(other);
    return *this;
}

KelObjectPath& KelObjectPath::operator=(const KelTypedSeq& elements)
{
    if (&elements != this)
        KelTypedSeq::operator=(elements);
    return *this;
}

KelObjectPath::~KelObjectPath() = default;

void* KelObjectPath::operator new(std::size_t size)
{
    return ::operator new(size);
}

void* KelObjectPath::operator new(std::size_t size, const char*, int)
{
    return ::operator new(size);
}

void KelObjectPath::operator delete(void* p)
{
    ::operator delete(p);
}

void KelObjectPath::operator delete(void* p, const char*, int)
{
    ::operator delete(p);
}

void KelObjectPath::addPathElement(const KelAtom& name)
{
    pushValue(KelData(name));
}

KelAtom KelObjectPath::operator[](long i) const
{
    if (getType() != kNameElements || i < 0 || i >= getLength())
        return KEL_NIL_ATOM;
    return KelAtom(get(i));
}

KelString KelObjectPath::getInfoString() const
{
    KelString info;
    for (long i = 0; i < getLength(); ++i) {
        if (i > 0)
            info += ".";
        info += KelString(get(i));
    }
    return info;
}

long KelObjectPath::memberIndexOf(KelObject& object, long i) const
{
    if (getType() == kNameElements)
        return object.getIndexFromFieldName(KelAtom(get(i)));
    return static_cast<long>(get(i));
}

KelProbeObject* KelObjectPath::checkNSState(KelProbeObject* member, long elementIndex)
{
    if (!member || member->isShared() || KelProbeObject::fProbeClientIsActive)
        return member;
    if (!fHasNSMember) {
        fHasNSMember = true;
        fNSPathIndex = elementIndex;
        fNSPathObject = member;
        return nullptr;
    }
    KelProbeObject* referent = nullptr;
    return perClientReferent(member, KelClient::fCurrentClient, referent) ? member : nullptr;
}

KelProbeObject* KelObjectPath::followIndirect(KelProbeObject* member, long elementIndex)
{
    KelProbeObject* passed = checkNSState(member, elementIndex);
    return passed ? referentOf(passed) : nullptr;
}

KelProbeObject* KelObjectPath::memberAlong(KelObject& current, long i)
{
    const long index = memberIndexOf(current, i);
    if (index < 0)
        return nullptr;
    if (KelProbeObject* member = current.getMemberFromIndex(index))
        return member;
    // A member that exists only as a value: nothing else holds its object,
    // so the path keeps it alive with a count of its own.
    KelData value;
    current.getField(index, value);
    auto* object = static_cast<KelProbeObject*>(value);
    if (object)
        object->incrementRefCount();
    return object;
}

KelProbeObject* KelObjectPath::walk(KelObject& start, long from, long to)
{
    KelProbeObject* current = &start;
    for (long i = std::max(from, 0L); i < to; ++i) {
        if (current->isIndirect()) {
            current = followIndirect(current, i);
            if (!current)
                return nullptr;
        }
        auto* object = dynamic_cast<KelObject*>(current);
        if (!object)
            return nullptr;
        KelProbeObject* next = memberAlong(*object, i);
        if (!next)
            return nullptr;
        evaluateSubMember(next, i, false);
        current = next;
    }
    return current;
}

KelProbeObject* KelObjectPath::resolveField(KelObject& start, long from)
{
    KelProbeObject* current = walk(start, from, getLength());
    if (current && current->isIndirect())
        return followIndirect(current, getLength());
    return current;
}

KelProbeObject* KelObjectPath::resolveFunction(KelObject& start, long& functionIndex, long from)
{
    functionIndex = -1;
    const long last = getLength() - 1;
    if (last < 0)
        return nullptr;
    KelProbeObject* current = walk(start, from, last);
    if (!current)
        return nullptr;
    KelProbeObject* holder = current;
    if (current->isIndirect()) {
        current = checkNSState(current, last);
        if (!current)
            return nullptr;
        holder = referentOf(current);
    }
    if (auto* object = dynamic_cast<KelObject*>(holder)) {
        functionIndex = getType() == kNameElements ? object->getIndexFromFunctionName(KelAtom(get(last)))
                                                   : static_cast<long>(get(last));
    }
    return current;
}

void KelObjectPath::evaluateSubMember(KelProbeObject*, long, bool)
{
}

KelProbeObject* KelObjectPath::resolveFieldParent(KelObject& start, long from)
{
    if (getLength() == 0)
        return &start;
    HiddenTail parentPath(*this, 1);
    if (from > 0)
        return KelObjectPath::resolveField(start, from);
    return resolveField(start, from);
}

KelProbeObject* KelObjectPath::resolveFieldPropertyParent(KelObject& start)
{
    if (getLength() < 2)
        return &start;
    HiddenTail parentPath(*this, 2);
    return resolveField(start, 0);
}

KelAtom KelObjectPath::getMemberDeclarator(const KelAtom& className) const
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, false);
    for (long i = 0; meta && i < getLength() - 1; ++i) {
        const long index = getType() == kNameElements ? meta->getFieldIndex(KelAtom(get(i))) : static_cast<long>(get(i));
        meta = index >= 0 ? meta->getFieldTypeMetaObject(index) : nullptr;
    }
    return meta ? meta->className() : KEL_NIL_ATOM;
}

void KelObjectPath::transformToIndices(KelMetaObject& metaObject, KelTypedSeq& indexes) const
{
    for (long i = 0; i < getLength(); ++i) {
        long index = static_cast<long>(get(i));
        if (getType() == kNameElements) {
            index = metaObject.getFieldIndex(KelAtom(get(i)));
            KEL_ASSERT_MSG(index >= 0, "Unable to find subField in Object Path");
        }
        indexes.setValue(i, KelData(index));
    }
}
