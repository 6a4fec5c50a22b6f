// KelTypeElementList: a type element that stands for several members at
// once (a multiple selection, the operands of an expression, the arguments
// of a function). It binds all its elements, collects their probes, reads
// and writes one element by index, and stores the elements' tables as one
// nested list. It owns its elements; a copy holds copies of them.
#pragma once

#include <seq.hpp>
#include <typeel.hpp>

class KelTypeElementList : public KelTypeElement {
public:
    KelTypeElementList();
    // Every type element the array holds, in order; other values are
    // skipped.
    explicit KelTypeElementList(KelObjectDataArray& elements);
    // Copies of the other's elements, and no probes.
    KelTypeElementList(const KelTypeElementList& other);
    ~KelTypeElementList() override;
    // Under a compressor: the base part, and copies of the other's elements
    // in place of this list's own, whose probes are taken off first.
    KelTypeElementList& operator=(const KelTypeElementList& other);

    KEL_GET_SDO(KelTypeElementList)
    KEL_SET_EQUALTO(KelTypeElementList)

    KelElementType getElementType() override;
    KelTable* getProperties() override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor) override;
    bool canBeProbed() override;
    KelString getInfoString() override;
    void getElementList(KelObjectDataArray& out) override;
    // Every element's probe, in order; answers 0.
    long addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask) override;
    // Each element's own probe goes; the argument is not used.
    void removeMemberProbe(long probeId) override;
    // Binds every element; the list itself stays unbound.
    void setParentObject(KelProbeObject* object, KelMapElement* mapper) override;
    void setPropertyTable(KelTable* table) override;

    using KelTypeElement::getProperties;
    using KelTypeElement::setProperties;
    using KelTypeElement::access;
    using KelTypeElement::canBeProbed;
    using KelTypeElement::getMemberData;
    using KelTypeElement::setMemberData;
    using KelTypeElement::fireMemberProbe;

    // --- one element by index; an index outside the list does nothing,
    // answers false, no access, or leaves data unchanged
    virtual bool canBeProbed(long index);
    virtual KelTypeElementAccessType access(long index);
    virtual void getMemberData(KelData& data, long index, KelProbeObject*& source);
    virtual void setMemberData(const KelData& data, long index, KelProbeObject* source);
    void fireMemberProbe(long index);

    // Null outside the list.
    KelTypeElement* getElement(long index) const;
    long getLength() const { return fElements->getLength(); }
    // The list takes a count on what it is given and releases what it lets
    // go, so an element made for it is deleted with it.
    void setElement(long index, KelTypeElement* element);
    // New slots hold no element.
    void setLength(long length);
    void pushElement(KelTypeElement* element);
    void insertElement(long index, KelTypeElement* element);
    void deleteElement(long index);

    // The first element of that name, or without a name of that type; -1
    // for none.
    long findElement(const KelAtom& name);
    // The first element of that declarator whose path has the same links;
    // an element without a path is never found.
    long findElement(const KelAtomString& declarator, const KelObjectPath& path);
    long findElement(KelElementType kind);
    // The sequence's search (a null comparison compares the objects).
    long findElement(KelTypeElement* element, int (*compare)(const void*, const void*));

    KelString getElementName();

private:
    void removeAllProbes();
    void copyElementsOf(const KelTypeElementList& other);
    // The child that a stored table describes; a plain element where its
    // class cannot be made or is no type element.
    static KelTypeElement* restoreChild(KelTable& child, KelFunctionDescriptor* descriptor);

    KelTypedSeq* fElements;
    KelSeq fProbeIDs { 4, 8 };
};
