// Member candidates: small records that describe a field or a function the
// builder could offer when it connects a view or a mapper to members (name,
// type, whether it is an array or a pointer, the function's signature).
// They are plain records: not counted, not probed, not registered; whoever
// makes one frees it.
#pragma once

#include <atom.hpp>
#include <fielddesc.hpp>
#include <string.hpp>

#include <vector>

class KelTypeElement;

class KelMemberCandidate {
public:
    KelMemberCandidate() = default;
    KelMemberCandidate(const KelMemberCandidate& other) = default;
    KelMemberCandidate& operator=(const KelMemberCandidate& other) = default;
    virtual ~KelMemberCandidate();
    virtual const KelAtom& getClassName() const;

    KelString fName;
    KelAtom fType;
};

class KelFieldCandidate : public KelMemberCandidate {
public:
    KelFieldCandidate() = default;
    // An array for a type that names an array template; an enumeration
    // wrapper's type gives the enumeration ("KelEnumT<X>" gives "X").
    KelFieldCandidate(const KelAtom& name, const KelAtom& typeName);
    // The element's name and type as they stand, its pointer flag, and an
    // array for an array type or a field element of an array.
    explicit KelFieldCandidate(KelTypeElement* element);
    KelFieldCandidate(const KelFieldCandidate& other) = default;
    KelFieldCandidate& operator=(const KelFieldCandidate& other) = default;
    ~KelFieldCandidate() override;
    const KelAtom& getClassName() const override;

    bool fIsPointer { false };
    bool fIsArray { false };
};

class KelFieldCandidateList : public KelMemberCandidate {
public:
    KelFieldCandidateList() = default;
    // The entries, which both lists then name: a list never frees them.
    KelFieldCandidateList(const KelFieldCandidateList& other) = default;
    KelFieldCandidateList& operator=(const KelFieldCandidateList& other);
    ~KelFieldCandidateList() override;
    const KelAtom& getClassName() const override;

    // Adds nothing: a list keeps the entries it was built with.
    void addCandidate(KelFieldCandidate* candidate);
    long getLength() const { return static_cast<long>(fCandidates.size()); }

protected:
    std::vector<KelFieldCandidate*> fCandidates;
};

class KelFunctionCandidate : public KelMemberCandidate {
public:
    KelFunctionCandidate() = default;
    KelFunctionCandidate(const KelFunctionCandidate& other) = default;
    KelFunctionCandidate& operator=(const KelFunctionCandidate& other) = default;
    ~KelFunctionCandidate() override;
    const KelAtom& getClassName() const override;

    // Filled by the candidate's users.
    KelFunctionDescriptor fDescriptor;
};
