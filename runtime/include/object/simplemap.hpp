// Four small mapper kinds: KelEnumToOffset maps an enumeration value to its
// offset among the enumeration's constants and back; KelAtomToStr maps
// between an atom-string member and a string member, converting the kind;
// KelInvalidMapper accepts every pair and maps nothing, so that a
// connection saved with it loads and runs silently; KelMapArrayToObject
// does nothing at all.
#pragma once

#include <mapel.hpp>
#include <typedarray.hpp>

class KelMetaObject;

class KelEnumToOffset : public KelMapElement {
public:
    KelEnumToOffset() = default;
    KelEnumToOffset(const KelEnumToOffset& other);
    ~KelEnumToOffset() override;
    KelEnumToOffset& operator=(const KelEnumToOffset& other);

    KEL_GET_SDO(KelEnumToOffset)
    KEL_SET_EQUALTO(KelEnumToOffset)

    using KelMapElement::setProperties;
    using KelMapElement::validate;
    KelTable& getProperties(bool sheet) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    // One side names an enumeration and the other is an integer.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    // A value of the enumeration to its offset, an offset to its value; the
    // target is left alone where nothing maps.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // Finds the enumeration anew, then the base transfer.
    void initProbeValues() override;

    // The element's type; for the generic "KelEnumeration" the class of its
    // parent meta-object.
    KelAtom getTypeName(KelTypeElement* element);
    // Takes the name and appends the values of the meta-object's own
    // fields.
    void getEnumInfo(KelAtom name, KelMetaObject* meta);

    KelPrimitiveArray<int> fEnumValues;
    KelAtom fEnumName;
};

class KelAtomToStr : public KelMapElement {
public:
    KelAtomToStr() = default;
    KelAtomToStr(const KelAtomToStr& other) = default;
    ~KelAtomToStr() override;
    KelAtomToStr& operator=(const KelAtomToStr& other);

    KEL_GET_SDO(KelAtomToStr)
    KEL_SET_EQUALTO(KelAtomToStr)

    using KelMapElement::getCandidateList;
    using KelMapElement::validate;
    bool validate(KelTypeElement* element) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    // A string becomes its atom, anything else a string; no source object
    // is passed on.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
};

class KelInvalidMapper : public KelMapElement {
public:
    KelInvalidMapper() = default;
    KelInvalidMapper(const KelInvalidMapper& other) = default;
    ~KelInvalidMapper() override;
    KelInvalidMapper& operator=(const KelInvalidMapper& other);

    KEL_GET_SDO(KelInvalidMapper)
    KEL_SET_EQUALTO(KelInvalidMapper)

    // Only a probe that a stored direction let it put goes.
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    bool validate(KelArray<KelTypeElement>& elements) override;
    bool validate(KelTypeElement* element) override;
    bool validate(KelObjectDataArray& left, KelObjectDataArray& right) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // The direction becomes 3; the flags stay.
    void computeMapType() override;
    void initProbeValues() override;
};

class KelMapArrayToObject : public KelMapElement {
public:
    KelMapArrayToObject() = default;
    KelMapArrayToObject(const KelMapArrayToObject& other) = default;
    ~KelMapArrayToObject() override;
    KelMapArrayToObject& operator=(const KelMapArrayToObject& other);

    KEL_GET_SDO(KelMapArrayToObject)
    KEL_SET_EQUALTO(KelMapArrayToObject)

    using KelMapElement::getCandidateList;
    using KelMapElement::setProperties;
    using KelMapElement::validate;
    // A new, empty table.
    KelTable& getProperties(bool sheet) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    void leftHandSideChanged(KelProbeObject* changed) override;
    void rightHandSideChanged(KelProbeObject* changed) override;
    bool validate(KelTypeElement* element) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    // The empty string.
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    void initProbeValues() override;
};
