// The object path stand-in: resolving links against objects, with the check
// that stops at a per-client reference without a value for the current
// client.
#include <linkpath.hpp>

#include <array.hpp>
#include <client.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <perclient.hpp>

#include <vector>

namespace {

using KelNSObjectRef = KelNS<KelRef<KelObject>>;

// Takes links off the end of a path for its lifetime and puts them back.
class ShortenedPath {
public:
    // Links are popped from the end, so fRemoved holds them last first: "a.b.c" with a count of 2
    // leaves "a" and stores c, then b. A count beyond the length stops at the empty path.
    ShortenedPath(KelTypedSeq& path, long count) : fPath(path)
    {
        for (long i = 0; i < count && path.getLength() > 0; ++i)
            fRemoved.push_back(path.popValue());
    }
    // Walking fRemoved backwards undoes the pops in order: b goes back before c, and the path
    // reads "a.b.c" again, on early returns too.
    ~ShortenedPath()
    {
        for (auto link = fRemoved.rbegin(); link != fRemoved.rend(); ++link)
            fPath.pushValue(*link);
    }
    // A copy would push the same links back a second time.
    ShortenedPath(const ShortenedPath&) = delete;
    ShortenedPath& operator=(const ShortenedPath&) = delete;

private:
    KelTypedSeq& fPath;
    std::vector<KelData> fRemoved;
};

// A member that is not a per-client object reference fails the cast and counts as having no value.
bool hasValueForCurrentClient(KelProbeObject* member)
{
    const auto* perClient = dynamic_cast<const KelNSObjectRef*>(member);
    return perClient && perClient->valueExists(KelClient::fCurrentClient);
}

} // namespace

// The per-client form is tried first, then the plain handle. Null, or an object of neither kind,
// gives null, so callers can pass the result straight to a cast.
KelProbeObject* kelReferentOf(KelProbeObject* reference)
{
    if (auto* perClient = dynamic_cast<KelNSObjectRef*>(reference))
        return perClient->getValue(nullptr);
    if (auto* plain = dynamic_cast<KelRefBase*>(reference))
        return plain->getRef();
    return nullptr;
}

KelLinkPath::KelLinkPath(PathType type) : KelTypedSeq(kelAtomType, 8, true), fPathType(type)
{
}

KelLinkPath::KelLinkPath(const KelLinkPath& other) : KelTypedSeq(other), fPathType(other.fPathType)
{
}

// Only the links are taken over; fPathType and the record that checkNSState keeps stay as they
// were in this path.
KelLinkPath& KelLinkPath::operator=(const KelLinkPath& other)
{
    if (&other != this)
        KelTypedSeq::operator=(other);
    return *this;
}

KelLinkPath& KelLinkPath::operator=(const KelTypedSeq& links)
{
    if (&links != this)
        KelTypedSeq::operator=(links);
    return *this;
}

KelLinkPath::~KelLinkPath() = default;

// Does nothing here; resolveOwn calls it for each member it finds, before stepping into that
// member.
void KelLinkPath::evaluateSubMember(KelProbeObject*, long, bool)
{
}

void KelLinkPath::addPathElement(const KelAtom& name)
{
    pushValue(KelData(name));
}

// An index outside the path, or a path whose links are not atoms, yields the nil atom instead of
// failing.
KelAtom KelLinkPath::operator[](long index) const
{
    if (index < 0 || index >= getLength() || getType() != kelAtomType)
        return KEL_NIL_ATOM;
    return KelAtom(get(index));
}

KelString KelLinkPath::getInfoString() const
{
    KelString text;
    for (long i = 0; i < getLength(); ++i) {
        if (i > 0)
            text += ".";
        text += (*this)[i];
    }
    return text;
}

// Null, shared members and calls made while the probe client is active pass through unchanged.
// Otherwise the first member to arrive is recorded with its link index and null is returned, even
// if it has a value for the current client. Once fHasNSMember is set, a member passes only with
// such a value.
KelProbeObject* KelLinkPath::checkNSState(KelProbeObject* member, long linkIndex)
{
    if (!member || member->isShared() || KelProbeObject::fProbeClientIsActive)
        return member;
    if (!fHasNSMember) {
        fHasNSMember = true;
        fNSPathIndex = linkIndex;
        fNSPathObject = member;
        return nullptr;
    }
    return hasValueForCurrentClient(member) ? member : nullptr;
}

// The index is that of the link about to be looked up in the holder, so a recorded fNSPathIndex
// points just past the reference itself.
KelObject* KelLinkPath::holderAt(KelProbeObject* current, long index)
{
    if (current && current->isIndirect()) {
        if (!checkNSState(current, index))
            return nullptr;
        current = kelReferentOf(current);
    }
    return dynamic_cast<KelObject*>(current);
}

// Atom paths look the name up in the holder; in other paths the link is itself the member index.
long KelLinkPath::memberIndexOf(KelObject& holder, long index) const
{
    if (getType() == kelAtomType)
        return holder.getIndexFromFieldName(KelAtom(get(index)));
    return static_cast<long>(get(index));
}

KelProbeObject* KelLinkPath::memberAt(KelObject& holder, long index)
{
    long member = memberIndexOf(holder, index);
    if (member < 0)
        return nullptr;
    if (KelProbeObject* next = holder.getMemberFromIndex(member))
        return next;
    // A member that exists only as a value: nothing else holds its object.
    KelData value;
    holder.getField(member, value);
    KelProbeObject* next = value;
    // The count is taken while value still exists, so that the object outlasts it.
    if (next)
        next->incrementRefCount();
    return next;
}

// Follows the links from "from" up to but not including "end". References are replaced by their
// targets only on the way to the next link, so the last member comes back as it is, possibly still
// a reference. An empty range returns the start object.
KelProbeObject* KelLinkPath::resolveOwn(KelObject& start, long from, long end)
{
    KelProbeObject* current = &start;
    for (long i = from < 0 ? 0 : from; i < end; ++i) {
        KelObject* holder = holderAt(current, i);
        if (!holder)
            return nullptr;
        KelProbeObject* next = memberAt(*holder, i);
        if (!next)
            return nullptr;
        evaluateSubMember(next, i, false);
        current = next;
    }
    return current;
}

KelProbeObject* KelLinkPath::resolveField(KelObject& start, long from)
{
    KelProbeObject* end = resolveOwn(start, from, getLength());
    if (!end || !end->isIndirect())
        return end;
    // The length serves as the index here, one past the last link: for the path "a.b" a recorded 2
    // means that the final reference itself was stopped.
    if (!checkNSState(end, getLength()))
        return nullptr;
    return kelReferentOf(end);
}

// The last link names the function and the links before it lead to its holder. The holder is
// returned undereferenced, while functionIndex refers to the object behind it. A failed function
// lookup does not make the result null, so callers must look at functionIndex as well.
KelProbeObject* KelLinkPath::resolveFunction(KelObject& start, long& functionIndex, long from)
{
    functionIndex = -1;
    const long last = getLength() - 1;
    if (last < 0)
        return nullptr;
    KelProbeObject* current = resolveOwn(start, from, last);
    if (!current)
        return nullptr;
    KelProbeObject* holder = current;
    if (current->isIndirect()) {
        if (!checkNSState(current, last))
            return nullptr;
        holder = kelReferentOf(current);
    }
    auto* object = dynamic_cast<KelObject*>(holder);
    if (!object)
        return nullptr;
    functionIndex = getType() == kelAtomType ? object->getIndexFromFunctionName((*this)[last])
                                             : static_cast<long>(get(last));
    return current;
}

KelProbeObject* KelLinkPath::resolveFieldParent(KelObject& start, long from)
{
    if (getLength() == 0)
        return &start;
    ShortenedPath holderPath(*this, 1);
    // The result is computed before holderPath goes out of scope, so the lookup sees the shortened
    // path and the caller gets the full one back.
    return from > 0 ? KelLinkPath::resolveField(start, from) : resolveField(start, from);
}

// Leaves out the last two links, the field and its property: "a.b.c" resolves "a". Fewer than two
// links give the start object.
KelProbeObject* KelLinkPath::resolveFieldPropertyParent(KelObject& start)
{
    if (getLength() < 2)
        return &start;
    ShortenedPath holderPath(*this, 2);
    return resolveField(start, 0);
}
