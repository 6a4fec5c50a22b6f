// KelLinkPath: a chain of member names from a starting object to the object
// that holds a field, or to the object and index of a function, resolved
// against an object on demand. A path through a per-client reference records
// the first such member it meets and follows it only for a client that has a
// value there.
// This is the small stand-in that the probed paths of type elements build on
// until the object paths are built: it keeps their names and signatures, so
// that the probed path changes only its base when they arrive.
#pragma once

#include <atom.hpp>
#include <kelfwd.hpp>
#include <seq.hpp>
#include <string.hpp>

#include <cstddef>

class KelObject;

class KelLinkPath : public KelTypedSeq {
public:
    // What a path leads to; its users give the values their meaning.
    enum PathType : int {
        kelFieldPath = 0,
        kelFunctionPath = 1,
        kelPropertyPath = 2,
    };

    explicit KelLinkPath(PathType type = kelFieldPath);
    // The links and the type; no per-client member recorded.
    KelLinkPath(const KelLinkPath& other);
    // The links only.
    KelLinkPath& operator=(const KelLinkPath& other);
    KelLinkPath& operator=(const KelTypedSeq& links);

    virtual ~KelLinkPath();
    // The object at the end of the path, from link `from` on; null where a
    // link names no member, a member gives no object or a per-client member
    // has no value for the current client.
    virtual KelProbeObject* resolveField(KelObject& start, long from);
    // Follows all links but the last, which names a function of the object
    // reached: that object is answered and functionIndex is the function's
    // index (-1 with a null answer).
    virtual KelProbeObject* resolveFunction(KelObject& start, long& functionIndex, long from);
    // Called with every member a resolution passes; nothing here.
    virtual void evaluateSubMember(KelProbeObject* member, long linkIndex, bool flag);

    // The sequence's destroying delete would free the sequence part, which
    // lies behind this class's table pointer: these free the whole object.
    static void* operator new(std::size_t size) { return KelTypedSeq::operator new(size); }
    static void* operator new(std::size_t size, const char* file, int line)
    {
        return KelTypedSeq::operator new(size, file, line);
    }
    static void operator delete(void* block) { KelTypedSeq::operator delete(block); }
    static void operator delete(void* block, const char* file, int line)
    {
        KelTypedSeq::operator delete(block, file, line);
    }

    void setPathType(PathType type) { fPathType = type; }
    PathType getPathType() const { return fPathType; }
    bool isLegalPath() const { return getLength() > 0; }
    void addPathElement(const KelAtom& name);
    // A link given as a number reads as the nil atom.
    KelAtom operator[](long index) const;
    // The links joined by ".".
    KelString getInfoString() const;
    // The holder of the field that the path names: the path without its last
    // link; the start for an empty path. From a link above 0 the resolution
    // is this class's own, not an override's.
    KelProbeObject* resolveFieldParent(KelObject& start, long from);
    // The path without its last two links; the start for fewer than two.
    KelProbeObject* resolveFieldPropertyParent(KelObject& start);

    bool hasNSMember() const { return fHasNSMember; }
    void resetNSMember() { fHasNSMember = false; }
    long getNSPathIndex() const { return fNSPathIndex; }
    KelProbeObject* getNSPathObject() const { return fNSPathObject; }

private:
    // The member itself, or null where a per-client member stops the walk.
    KelProbeObject* checkNSState(KelProbeObject* member, long linkIndex);
    // The object to look link `index` up on: `current` or, for a reference,
    // its referent; null where the walk stops.
    KelObject* holderAt(KelProbeObject* current, long index);
    long memberIndexOf(KelObject& holder, long index) const;
    // The member that link `index` names on the holder; null for none.
    KelProbeObject* memberAt(KelObject& holder, long index);
    // Links from `from` up to, not including, `end`.
    KelProbeObject* resolveOwn(KelObject& start, long from, long end);

    PathType fPathType;
    bool fHasNSMember { false };
    long fNSPathIndex { -1 };
    KelProbeObject* fNSPathObject { nullptr };
};

// The current client's referent of a reference, per-client or plain; null
// for an object that is not a reference.
KelProbeObject* kelReferentOf(KelProbeObject* reference);
