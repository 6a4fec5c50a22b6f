// KelFunctionElement: the type element of a member function, used like a
// field: writing calls the function with the value (a set function),
// reading calls the function that yields the value (the function itself
// for a get function, or the get function associated with a set function),
// and probing watches the field that get function is associated with. It
// answers the function's argument and return types for the mappers that
// check a function's arguments.
#pragma once

#include <typeel.hpp>

class KelParameterList;

class KelFunctionElement : public KelTypeElement {
public:
    KelFunctionElement();
    // Stands for the described function: its name.
    explicit KelFunctionElement(KelFunctionDescriptor* descriptor);
    // The base part, the three indexes and the associated field.
    KelFunctionElement(const KelFunctionElement& other);
    ~KelFunctionElement() override;
    // The base part and the three indexes.
    KelFunctionElement& operator=(const KelFunctionElement& other);

    KEL_GET_SDO(KelFunctionElement)
    KEL_SET_EQUALTO(KelFunctionElement)

    bool getIsPointer() override;
    KelElementType getElementType() override;
    KelTypeElementAccessType access() override;
    // Only a function of exactly one parameter matches by one type.
    bool match(KelAtom& type) override;
    bool canBeProbed() override;
    KelString getInfoString() override;
    long addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask) override;
    void removeMemberProbe(long probeId) override;
    void getMemberData(KelData& data, KelProbeObject*& source) override;
    void setMemberData(const KelData& data, KelProbeObject* source) override;
    void fireMemberProbe() override;
    bool getIsParentObject() override;
    KelAtom getType() override;
    void setParentObject(KelProbeObject* object, KelMapElement* mapper) override;
    virtual bool getIsPointerOnIndex(long index);
    // Calls the function on the holder; false when unbound.
    virtual bool callFunction(KelParameterList& parameters);

    // One descriptor for all function elements, pointed at this element's
    // function by each call: valid until the next call on any of them.
    KelFunctionDescriptor* getFunctionDescriptor();
    long getMemberIndex();
    void setUpGetFunctionIndex();
    KelAtom getReturnType();
    KelAtom getArgumentType(long index);
    bool matchOnIndex(KelAtom& type, long index);
    // Parameter `index` names a class that is className or derives from it.
    bool matchPointerOnIndex(KelAtom& className, long index);
    bool match(KelAtom& type, long index) { return matchOnIndex(type, index); }
    bool hasAssociatedGet();
    bool isSetFunction();
    bool isGetFunction();

    long getFunctionIndex() const { return fFunctionIndex; }
    long getGetFunctionIndex() const { return fGetFunctionIndex; }
    long getMemberIndexValue() const { return fMemberIndex; }

protected:
    long fFunctionIndex { -1 };
    long fGetFunctionIndex { -1 };
    long fMemberIndex { -1 };
    KelAtom fAssociatedField;

private:
    // Whether the function reads through the whole holder ("this").
    bool readsHolder() const;
};
