// KelObjectPath: a chain of member names (or member indexes) that leads from
// a starting object to the object that holds a field, or to the object and
// index of a function (the city of the address of the customer). Bridges,
// the probed paths of type elements and proxy paths derive from it. A
// member that keeps one value for each client is followed only for a client
// that has a value there: the first such member a resolution meets is
// recorded, so that the path's owner can bind to it for every client.
#pragma once

#include <atom.hpp>
#include <seq.hpp>
#include <string.hpp>

#include <cstddef>

class KelObject;
class KelProbeObject;

class KelObjectPath : public KelTypedSeq {
public:
    // What the path leads to; the owners of paths interpret it.
    enum PathType : int {
        kelFieldPath = 0,
        kelFunctionPath = 1,
    };

    // An empty path of that type with no per-client member recorded.
    explicit KelObjectPath(PathType type = kelFieldPath);
    // The elements and the type; no per-client member recorded.
    KelObjectPath(const KelObjectPath& other);
    // The elements only: the type and the per-client record stay.
    KelObjectPath& operator=(const KelObjectPath& other);
    KelObjectPath& operator=(const KelTypedSeq& elements);
    virtual ~KelObjectPath();

    // --- the operations subclasses change, in this order
    // The object at the end of the path, from element `from` on; null when
    // an element names no member, a member gives no object, or a per-client
    // member holds no value for the current client.
    virtual KelProbeObject* resolveField(KelObject& start, long from = 0);
    // Follows every element but the last as a member and looks the last
    // one up as a function of the object reached, which is answered; the
    // function's index is -1, and the answer null, where resolveField
    // would fail.
    virtual KelProbeObject* resolveFunction(KelObject& start, long& functionIndex, long from = 0);
    // Told of every member passed while resolving; nothing here.
    virtual void evaluateSubMember(KelProbeObject* member, long elementIndex, bool flag);

    void setPathType(PathType type) { fPathType = type; }
    PathType getPathType() const { return fPathType; }
    bool isLegalPath() const { return getLength() > 0; }
    void addPathElement(const KelAtom& name);
    // Element i as an atom; the nil atom for a number or outside the path.
    KelAtom operator[](long i) const;
    // The names joined by ".".
    KelString getInfoString() const;

    // The object that holds what the path names: the path without its last
    // element. From element `from` above 0 this path's own resolution is
    // used even where a subclass overrides it. An empty path answers start.
    KelProbeObject* resolveFieldParent(KelObject& start, long from = 0);
    // The path without its last two elements (a field and a property of
    // it); start for a path of fewer than two.
    KelProbeObject* resolveFieldPropertyParent(KelObject& start);
    // The class of the object that holds the last element, found through
    // the meta-objects alone; nil where a class or a field type has none.
    KelAtom getMemberDeclarator(const KelAtom& className) const;
    // Each element's member index in that one class, at the same position
    // of `indexes`; -1 for a name it lacks.
    void transformToIndices(KelMetaObject& metaObject, KelTypedSeq& indexes) const;

    // --- the first per-client member met
    bool hasNSMember() const { return fHasNSMember; }
    void resetNSMember() { fHasNSMember = false; }
    long getNSPathIndex() const { return fNSPathIndex; }
    KelProbeObject* getNSPathObject() const { return fNSPathObject; }

    // Plain allocation: the sequence's own delete would not run this
    // class's destructor.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

protected:
    // The member when it may be followed for the current client, null when
    // not; records the first per-client member met.
    KelProbeObject* checkNSState(KelProbeObject* member, long elementIndex);
    // The member index that element i names in the object.
    long memberIndexOf(KelObject& object, long i) const;

private:
    class HiddenTail;

    // What checkNSState answers for an indirect member: the object it
    // refers to, or null.
    KelProbeObject* followIndirect(KelProbeObject* member, long elementIndex);
    // The object reached through elements from .. to - 1; null where one
    // fails.
    KelProbeObject* walk(KelObject& start, long from, long to);
    // The next object along element i from `current`, counting an object
    // that only a value held.
    KelProbeObject* memberAlong(KelObject& current, long i);

    PathType fPathType;
    bool fHasNSMember { false };
    long fNSPathIndex { -1 };
    KelProbeObject* fNSPathObject { nullptr };
};
