// KelPropertyElement: a type element that reads a property of the class
// descriptions (a named entry of a class's property list, or of one of its
// members'), or the entry of a property table it is given. It is read only,
// cannot be probed, and keeps the value after its first successful read.
#pragma once

#include <keldata.hpp>
#include <typeel.hpp>

class KelPropertyElement : public KelTypeElement {
public:
    KelPropertyElement();
    // The base part, the kept value and the member index.
    KelPropertyElement(const KelPropertyElement& other);
    ~KelPropertyElement() override;
    KelPropertyElement& operator=(const KelPropertyElement& other);

    KEL_GET_SDO(KelPropertyElement)
    KEL_SET_EQUALTO(KelPropertyElement)

    KelElementType getElementType() override;
    KelTypeElementAccessType access() override;
    // The name and type; the declarator stays.
    void setFieldDescriptor(KelFieldDescriptor* descriptor) override;
    KelString getInfoString() override;
    // The kept value, else the property, kept once found.
    void getMemberData(KelData& data, KelProbeObject*& source) override;
    void setParentObject(KelProbeObject* object, KelMapElement* mapper) override;
    // While no member carries the property, the table's entry of that name
    // becomes the kept value.
    void setPropertyTable(KelTable* table) override;
    // Null: nothing to probe.
    virtual KelProbeObject* getProbeObject();
    // The member's property, else the class's (searched up its ancestry),
    // else that of the class the declarator names; data unchanged without
    // one.
    virtual void getProperty(KelData& data);
    virtual void getClassProperty(KelData& data, KelMetaObject* meta);

    long getMemberIndex() const { return fMemberIndex; }

protected:
    KelData fPropertyValue;
    long fMemberIndex { -1 };
};
