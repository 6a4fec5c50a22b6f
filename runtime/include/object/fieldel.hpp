// KelFieldElement: the type element of a field. Bound to a starting object
// it finds the holder of the field along its path (following references,
// and through a per-client member the holder of each listed client) and then reads
// the field with getField, writes it with setField, fires and probes it. A
// name that is no field of the holder makes the element stand for the
// holder itself: its whole value and its own probes.
#pragma once

#include <kelnum.hpp>
#include <typeel.hpp>

class KelFieldElement : public KelTypeElement {
public:
    KelFieldElement();
    // The base part, the pointer flag and the field index.
    KelFieldElement(const KelFieldElement& other);
    ~KelFieldElement() override;
    KelFieldElement& operator=(const KelFieldElement& other);

    KEL_GET_SDO(KelFieldElement)
    KEL_SET_EQUALTO(KelFieldElement)

    using KelTypeElement::getProperties;
    using KelTypeElement::setProperties;

    bool getIsPointer() override;
    KelElementType getElementType() override;
    bool match(KelAtom& type) override;
    bool isField() override;
    KelTable* getProperties() override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor) override;
    bool canBeProbed() override;
    KelString getInfoString() override;
    long addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask) override;
    // -1 takes off the probes of the per-client holders.
    void removeMemberProbe(long probeId) override;
    void getMemberData(KelData& data, KelProbeObject*& source) override;
    // What getMemberData reads, without finding the member object for the
    // source: an evaluation that only wants the value skips that look-up.
    void getMemberValue(KelData& data);
    // Only a single holder (or the value object) is written.
    void setMemberData(const KelData& data, KelProbeObject* source) override;
    void fireMemberProbe() override;
    bool getIsParentObject() override;
    void setParentObject(KelProbeObject* object, KelMapElement* mapper) override;
    // The element type of an array field: nil for a field that is no array,
    // "KelObject" without a declarator.
    virtual KelAtom getArrayElementType();

    // Both name the same registered enumeration.
    bool matchEnumeration(const KelAtom& a, const KelAtom& b);
    // The member object (or the holder for an element that stands for it);
    // through a per-client member, the current client's.
    KelProbeObject* getRealObject();
    bool isArray();
    long getFieldIndex() const { return fFieldIndex; }

    KelNum<bool> fIsPointer;

protected:
    long fFieldIndex { -1 };

private:
    // The bound holder as an object, cast when it was bound: a holder at
    // that address with that table pointer is of that class, so a read
    // casts no more; anything else is cast as it comes.
    KelObject* holderObject(KelProbeObject* holder) const;
    const KelProbeObject* fCastHolder { nullptr };
    const void* fCastHolderTable { nullptr };
    KelObject* fCastHolderObject { nullptr };

    // The client's holder through the path's per-client member, found and
    // kept when the member has a value for the client.
    void addClientHolder(KelClient* client);
    // The current client's holder, reached through the path's per-client
    // member; null when there is none.
    KelObject* currentClientHolder();
    long addHolderProbe(KelProbeObject* holder, KelProbeCallback callback, KelProbeObject* listener,
                        unsigned short mask);
    void removeHolderProbe(KelProbeObject* holder, long probeId);
};

// What a class says of one of its fields, for the elements made for it.
struct KelFieldDescription {
    KelAtom fDeclarator;
    KelAtom fName;
    KelAtom fTypeName;
    bool fIsPointer { false };
};

// The description of a legal field index of the class; false, and nothing
// written, for an index that is none. Each thread remembers the last
// answers of compiled classes' own descriptions until any class's member
// tables change (fieldchanges.hpp): a parse and the binding that follows
// it ask once, not once each. A subclass of the description is asked
// every time, as it may answer otherwise without a change counted.
bool kelDescribeField(KelMetaObject* meta, long index, KelFieldDescription& out);
// meta->getFieldTypeName(index), remembered with the description.
KelAtom kelFieldTypeName(KelMetaObject* meta, long index);
