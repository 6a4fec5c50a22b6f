// The enumeration base and the look-ups between an enumeration's numbers,
// tags and pretty tags. The enumerators are the fields that the enumeration's
// meta-object declares itself; they are walked linearly on every look-up, as
// enumerations are small.
#include "kelenum.hpp"

#include "values/coreatomlist.hpp"
#include "dll.hpp"
#include "kelapp.hpp"
#include "kelconst.hpp"
#include "metanames.hpp"
#include "metaobj.hpp"
#include "table.hpp"

#include <seq.hpp>

#include <vector>

KelEnumeration::PrettyTagListFunction KelEnumeration::fPrettyTagListFunction = nullptr;

namespace {

struct Enumerator {
    KelAtom tag;
    KelAtom prettyTag;
    int value;
};

// Calls visit with each enumerator in field order until it answers true;
// answers false for a name that is no enumeration.
template <class Visit>
bool forEachEnumerator(const KelAtom& name, Visit visit)
{
    KelMetaObject* meta = KelEnumeration::getEnumerationMO(name);
    if (!meta)
        return false;
    const KelData noPrettyName(KEL_NIL_ATOM);
    const KelData noValue(0);
    const long count = meta->getFieldCount();
    for (long i = meta->getFieldBaseIndex(); i < count; ++i) {
        Enumerator e;
        e.tag = meta->getFieldName(i);
        e.prettyTag = KelAtom(meta->getFieldAttributeByIndex(i, kelMetaPrettyName, noPrettyName));
        e.value = meta->getFieldAttributeByIndex(i, kelMetaValue, noValue);
        if (visit(e))
            break;
    }
    return true;
}

// The entry for name in the "Enum Table" of a resource table, as a sequence;
// null when the table has no "Enum Table" or that has no entry for name.
KelTypedSeq* prettyTagsIn(KelTable* resources, const KelAtom& name)
{
    if (!resources)
        return nullptr;
    auto* enumTable = static_cast<KelTable*>(resources->getIfExists(kelKeyEnumTable));
    if (!enumTable || !enumTable->entryExists(name))
        return nullptr;
    return static_cast<KelTypedSeq*>(enumTable->get(name));
}

} // namespace

KelProbeObject* KelEnumeration::_kelCreateObject(const KelEnumeration* source)
{
    return source ? new KelEnumeration(*source) : new KelEnumeration();
}

void KelEnumeration::setEqualTo(const KelProbeObject& other)
{
    if (const auto* enumeration = dynamic_cast<const KelEnumeration*>(&other))
        *this = *enumeration;
}

KelData& KelEnumeration::getKelData(KelData& value) const
{
    const int number = *this;
    const KelAtom name = getEnumName();
    KelUnion words;
    words.fWord0 = static_cast<std::uint32_t>(kelAtomNumber(name));
    words.fWord1 = static_cast<std::uint32_t>(number);
    value.setTypeValue(kelEnumType, words);
    return value;
}

void KelEnumeration::setKelData(const KelData& value)
{
    setEnumValue(value);
}

KelEnumeration::operator int() const
{
    return 0;
}

KelAtom KelEnumeration::getEnumName() const
{
    return getClassName();
}

void KelEnumeration::setEnumValue(int)
{
}

KelAtom KelEnumeration::getValuePrettyTag() const
{
    return kelInvalidEnumValue;
}

KelAtom KelEnumeration::getValueTag() const
{
    return kelInvalidEnumValue;
}

KelMetaObject* KelEnumeration::getEnumerationMO(const KelAtom& name)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(name, false);
    return meta && meta->isEnumeration() ? meta : nullptr;
}

KelTypedSeq* KelEnumeration::getEnumerationTags(const KelAtom& name)
{
    if (!getEnumerationMO(name))
        return nullptr;
    auto* tags = new KelTypedSeq(kelAtomType, 8, true);
    forEachEnumerator(name, [tags](const Enumerator& e) {
        tags->pushValue(KelData(e.tag));
        return false;
    });
    return tags;
}

KelTypedSeq* KelEnumeration::getEnumerationPrettyTags(const KelAtom& name)
{
    // The application's table is read here when nothing read it yet.
    if (KelTypedSeq* tags = prettyTagsIn(KEL::getResourceTable(nullptr), name))
        return tags;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        KelDynLinkLibrary* library = it.getCurrentDLL();
        if (!library)
            continue;
        if (KelTypedSeq* tags = prettyTagsIn(library->resourceTable(), name))
            return tags;
    }
    if (fPrettyTagListFunction)
        return fPrettyTagListFunction(name);
    return nullptr;
}

KelAtom KelEnumeration::getEnumerationTag(const KelAtom& name, int value, bool pretty)
{
    KelAtom tag;
    forEachEnumerator(name, [&](const Enumerator& e) {
        if (e.value != value)
            return false;
        tag = pretty ? e.prettyTag : e.tag;
        return true;
    });
    return tag;
}

int KelEnumeration::getEnumerationValue(const KelAtom& name, const KelAtom& tag, bool pretty)
{
    int value = kNoValue;
    forEachEnumerator(name, [&](const Enumerator& e) {
        if ((pretty ? e.prettyTag : e.tag) != tag)
            return false;
        value = e.value;
        return true;
    });
    return value;
}

void* KelEnumeration::getNSStorage()
{
    static KelEnumerationNSList list;
    return &list;
}

KelEnumerationNSList::~KelEnumerationNSList()
{
    leaveRegistry();
    // Values die outside the lock: one may hold the last reference to an
    // object whose own removal comes back here.
    Map doomed;
    {
        Lock lock(*this);
        doomed.swap(fMap);
    }
}

KelEnumeration* KelEnumerationNSList::valueFor(KelEnumeration* object, KelClient* client)
{
    Lock lock(*this);
    const KelNSKey key(object, client);
    auto found = fMap.find(key);
    if (found != fMap.end())
        return found->second.get();
    // The class's create function copies the number; a class without one
    // gets a plain enumeration rather than no value at all.
    std::unique_ptr<KelEnumeration> made(dynamic_cast<KelEnumeration*>(object->copy()));
    if (!made)
        made.reset(new KelEnumeration(*object));
    KelEnumeration* value = fMap.emplace(key, std::move(made)).first->second.get();
    object->fireProbes();
    return value;
}

bool KelEnumerationNSList::hasValue(const KelEnumeration* object, KelClient* client) const
{
    Lock lock(*this);
    return fMap.contains(KelNSKey(const_cast<KelEnumeration*>(object), client));
}

void KelEnumerationNSList::removeClient(KelClient* client)
{
    std::vector<Map::node_type> doomed;
    Lock lock(*this);
    for (auto it = fMap.begin(); it != fMap.end();) {
        auto entry = it++;
        if (entry->first.client() == client)
            doomed.push_back(fMap.extract(entry));
    }
}

bool KelEnumerationNSList::removeKey(KelNSKey& key)
{
    Lock lock(*this);
    auto doomed = fMap.extract(key);
    return !doomed.empty();
}

void KelEnumerationNSList::removeAllKeysOf(void* object)
{
    std::vector<Map::node_type> doomed;
    for (auto it = fMap.begin(); it != fMap.end();) {
        auto entry = it++;
        if (entry->first.object() == object)
            doomed.push_back(fMap.extract(entry));
    }
}
