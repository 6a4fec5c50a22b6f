// KelMapMultiArgFunction: connects a function of one object to several
// members of another. When one of the chosen trigger members changes, it
// gathers one argument per parameter, each from a member of the argument
// side or from a stored constant, calls the function and may write the
// function's return value into a member. One side is the function (a
// function element); the other, the argument side, is a list of members or
// a single member, whose members are named by their index in it. The
// builder edits it through KelMultiArgMapPropertyObject (multiargsheet.hpp).
#pragma once

#include <kelref.hpp>
#include <mapel.hpp>
#include <seq.hpp>
#include <sigdesc.hpp>

#include <vector>

class KelFunctionElement;
class KelMultiArgMapPropertyObject;
class KelParameterDescriptor;

class KelMapMultiArgFunction : public KelMapElement {
public:
    // No lists, no return member, no constants.
    KelMapMultiArgFunction();
    // The base, the return index, the lists and the constants, each the
    // copy's own; no property object, and none of the trigger probes.
    KelMapMultiArgFunction(const KelMapMultiArgFunction& other);
    // Deletes the property object, takes its trigger probes off, deletes
    // its lists.
    ~KelMapMultiArgFunction() override;
    KelMapMultiArgFunction& operator=(const KelMapMultiArgFunction& other);

    KEL_GET_SDO(KelMapMultiArgFunction)
    KEL_SET_EQUALTO(KelMapMultiArgFunction)

    using KelMapElement::getCandidateList;
    using KelMapElement::setProperties;
    using KelMapElement::validate;

    KelTable& getProperties(bool sheet) override;
    // The base's keys, then the lists, the return index and the constants.
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    // Binds the side; the argument side is probed on its triggers.
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    bool validate(KelArray<KelTypeElement>& elements) override;
    bool validate(KelTypeElement* element) override;
    bool validate(KelObjectDataArray& left, KelObjectDataArray& right) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelArray<KelTypeElement>& elements, KelTypedSeq& list) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    // Calls the function with the gathered arguments; the value read from
    // the argument side is not used.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // Always from the argument side into the function.
    void computeMapType() override;
    // Calls the function once, unless a side is a signal.
    void initProbeValues() override;
    // Whether the function can be called with arguments from the members.
    virtual bool getValidation(KelFunctionElement* function, KelObjectDataArray& members);

    bool validFunction(KelTypeElement* function, KelTypeElement* other);
    bool hasMemberType(KelParameterDescriptor* parameter, KelObjectDataArray& members);
    void cleanUpLists();
    // Each parameter takes the member of its own index.
    void initParamIndexList();
    // Shared by all function elements: valid until the next such call.
    KelFunctionDescriptor* getFunctionDescriptor();
    KelFunctionElement* getFunctionElement();
    KelTypeElement* getArgsElement();
    void insertProbes(KelProbeObject* object, KelProbeCallback callback);
    void removeProbes();

    // The argument side's member at the index (the side itself at 0 when it
    // is no list); null outside them.
    KelTypeElement* getArgument(long index);
    long getArgumentCount();

    long fReturnIndex { -1 };
    KelMultiArgMapPropertyObject* fPropertyObject { nullptr };
    KelTypedSeq* fTriggerList { nullptr };
    KelTypedSeq* fParamIndexList { nullptr };
    std::vector<long> fTriggerProbeIDs;
    KelTable* fConstData { nullptr };

private:
    void copyListsOf(const KelMapMultiArgFunction& other);

    // The elements the trigger probes were put on, beside their ids: a
    // probe goes from the element that holds it, whatever the sides are
    // now.
    std::vector<KelRef<KelTypeElement>> fTriggerElements;
};

// The property object reads and writes the mapper, so it stands above it:
// the mapper makes it, hands it the sheet's table and deletes it only
// through these, which are defined with it (multiargsheet.cpp).
KelMultiArgMapPropertyObject* kelNewPropertyObject(KelMapMultiArgFunction* mapper, KelTable* table);
void kelPropertyObjectSetProperties(KelMultiArgMapPropertyObject* object, KelTable& table);
void kelDeletePropertyObject(KelMultiArgMapPropertyObject* object);

// A typed sequence of shorts, the form of the index lists.
KelTypedSeq* kelNewIndexList();
// A copy of the function's signature with the parameter names its
// description gives (a signature alone carries only the types).
KelSignatureDescriptor kelNamedSignature(KelFunctionDescriptor& descriptor);
// The constant's key of a parameter: "ArgData" and its position.
KelAtom kelArgDataKey(long position);
