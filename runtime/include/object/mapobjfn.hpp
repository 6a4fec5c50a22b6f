// KelMapObjectToFunction: whenever an object changes, a function is called
// with chosen members of that object as its arguments, and its result, when
// it has one, is stored in another member of the object. One side is the
// object, the other a function element; the mapper maps from the object to
// the function only. The builder chooses the members through
// KelObjToFncMapPropertyObject (mapobjfnsheet.hpp).
#pragma once

#include <mapel.hpp>
#include <typedarray.hpp>

class KelMetaObject;
class KelObjToFncMapPropertyObject;
class KelParameterDescriptor;

class KelMapObjectToFunction : public KelMapElement {
public:
    KelMapObjectToFunction() = default;
    // The return member, the flags, counts and indices and a list of its
    // own; no index array (it is built at the first change) and no
    // property object.
    KelMapObjectToFunction(const KelMapObjectToFunction& other);
    ~KelMapObjectToFunction() override;
    KelMapObjectToFunction& operator=(const KelMapObjectToFunction& other);

    KEL_GET_SDO(KelMapObjectToFunction)
    KEL_SET_EQUALTO(KelMapObjectToFunction)

    using KelMapElement::setProperties;
    using KelMapElement::validate;
    // For the sheet, a new property object fills the table.
    KelTable& getProperties(bool sheet) override;
    // "kelParameterList" (a copy of the member names) and "kelReturnField".
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    // False: the builder offers its own checks (validFunction).
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    KelString getPrintName() override;
    // Calls the function with the members of the object that changed.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // Always from the object to the function.
    void computeMapType() override;

    // The left side when it is a function element, else the right.
    KelTypeElement* getFunctionElement();
    // The class of the other side's member type.
    KelMetaObject* getObjectMetaData();
    // The members' field indices in the object's class; false, after one
    // message, when one is missing.
    bool convertNamesToIndices(KelObject* object);
    void cleanUpLists();
    // Names chosen anew are looked up again at the next change.
    void dropMemberIndices();
    // Keeps the descriptor's count; whether the function returns a value.
    bool numberOfFunctionParameters();
    bool validFunction(KelTypeElement* function, KelTypeElement* object);
    bool hasMemberType(KelParameterDescriptor* parameter, KelMetaObject* meta);
    bool indirectionMatches(KelParameterDescriptor* parameter, KelMetaObject* meta, long fieldIndex);

    // Owned; made by the sheet's form of getProperties.
    KelObjToFncMapPropertyObject* fPropertyObject { nullptr };
    KelAtom fReturnMember;
    // Owned; null until set.
    KelTypedSeq* fParameterMembers { nullptr };
    bool fReturnsValue { false };
    int fDescriptorCount { 0 };
    int fReturnMemberIndex { -1 };
    // Owned; built on first use.
    KelPrimitiveArray<long>* fParameterMemberIndices { nullptr };
    bool fValid { true };
};

// The property object reads and writes the mapper, so it stands above it:
// the mapper makes it, hands it the sheet's table and deletes it only
// through these, which are defined with it (mapobjfnsheet.cpp).
KelObjToFncMapPropertyObject* kelNewPropertyObject(KelMapObjectToFunction* mapper, KelTable* table);
void kelPropertyObjectSetProperties(KelObjToFncMapPropertyObject* object, KelTable& table);
void kelDeletePropertyObject(KelObjToFncMapPropertyObject* object);
