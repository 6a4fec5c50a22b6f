// Pseudo objects: KelPseudoObject stands in for an instance of a project
// class while the builder runs the developer's dialogs. It answers the
// class's meta-object, holds one value object per own field filled with a
// recognisable default, answers the class's own functions with a default of
// the return type, and passes what the class inherits from its nearest
// compiled ancestor to a real instance of that ancestor.
// KelPseudoEnumeration is the value of an enumeration-typed field. Beside
// them the table of the first pseudo object made for each class, and the
// element release of the member arrays: a member that goes is disconnected
// and counted down when it is an object, and deleted when it is a value.
#pragma once

#include "glue/builderglue.hpp"

#include <filepath.hpp>
#include <kelenum.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <signal.hpp>
#include <typedarray.hpp>

#include <vector>

class KelFieldDescriptor;
class KelPseudoObject;

class KelPseudoEnumeration : public KelEnumeration {
public:
    // The enumeration's first enumerator; value 0 and no name without a
    // meta-object (as the element storage of an enumeration array makes its
    // new elements).
    explicit KelPseudoEnumeration(KelMetaObject* enumeration = nullptr);
    // The element conversion of an enumeration array: the datum's own value,
    // with the enumeration its type names.
    explicit KelPseudoEnumeration(const KelData& datum);
    KelPseudoEnumeration(const KelPseudoEnumeration& other);
    ~KelPseudoEnumeration() override;
    // Under a compressor over this value, so that its probes fire once.
    KelPseudoEnumeration& operator=(const KelPseudoEnumeration& other);

    KelMetaObject* kelGetMetaObject() const override { return fEnumMetaObject; }
    void setEqualTo(const KelProbeObject& other) override;
    operator int() const override { return fValue; }
    KelAtom getEnumName() const override { return fEnumName; }
    void setEnumValue(int value) override;

    // --- the tags of the held value, walking the enumerators in order;
    // kelInvalidEnumValue without a meta-object or a match.
    virtual KelAtom prettyTagOfValue() const;
    virtual KelAtom tagOfValue() const;

    int getValue() const { return fValue; }

private:
    KelAtom tagLookup(bool pretty) const;

    int fValue { 0 };
    KelAtom fEnumName;
    KelMetaObject* fEnumMetaObject { nullptr };
};

// The element forms of the unit's own arrays.
namespace kel::array {
template <>
inline KelRef<KelProbeObject> valueOf<KelRef<KelProbeObject>>(const KelData& data)
{
    return KelRef<KelProbeObject>(static_cast<KelProbeObject*>(data));
}
template <>
inline KelData dataOf<KelRef<KelProbeObject>>(const KelRef<KelProbeObject>& value)
{
    KelData datum;
    if (KelProbeObject* object = value)
        object->getKelData(datum);
    return datum;
}
template <>
inline KelData dataOf<KelPseudoEnumeration>(const KelPseudoEnumeration& value)
{
    KelData datum;
    value.getKelData(datum);
    return datum;
}
template <>
inline KelSignal valueOf<KelSignal>(const KelData& data)
{
    return KelSignal(static_cast<long>(data));
}
template <>
inline KelData dataOf<KelSignal>(const KelSignal& value)
{
    KelData datum;
    value.getKelData(datum);
    return datum;
}
template <>
inline KelFilePath valueOf<KelFilePath>(const KelData& data)
{
    return KelFilePath(KelString(data));
}
template <>
inline KelData dataOf<KelFilePath>(const KelFilePath& value)
{
    return KelData(static_cast<const KelString&>(value));
}
} // namespace kel::array

// Runs wherever a member array destroys elements, once per element, in
// order, in place of the handle's own destruction: an object is
// disconnected (a pseudo object also clears out its own members) and
// counted down once; a value object is deleted.
void kelReleaseMemberObjects(KelRef<KelProbeObject>* elements, int count);

template <>
inline void DestructElements<KelRef<KelProbeObject>>(KelRef<KelProbeObject>* elements, int count)
{
    kelReleaseMemberObjects(elements, count);
}

extern template class KelPrimitiveArray<KelRef<KelProbeObject>>;
extern template class KelPrimitiveArray<KelPseudoEnumeration>;
extern template class KelPrimitiveArray<KelSignal>;
extern template class KelPrimitiveArray<KelFilePath>;

using KelPseudoMemberArray = KelPrimitiveArray<KelRef<KelProbeObject>>;

// The table of pseudo objects: the first one made for each class, by class
// name. It owns none of them.
void kelRegisterPseudoObject(const KelAtom& className, KelPseudoObject* object);
KelPseudoObject* kelFindPseudoObject(const KelAtom& className);
long kelPseudoObjectTableLength();
void kelTruncatePseudoObjectTable(long length);
void kelClearPseudoObjectTable();

class KelPseudoObject : public KelObject {
public:
    explicit KelPseudoObject(KelMetaObject* meta);
    ~KelPseudoObject() override;

    KelMetaObject* kelGetMetaObject() const override { return fClassMetaObject; }
    // Only another object of the same class, field by field, under one
    // probe burst.
    void setEqualTo(const KelProbeObject& other) override;
    bool isA(const KelAtom& name) override;
    KelProbeObject* getMemberFromIndex(long index) override;
    void setField(long index, const KelData& value) override;
    KelProbeObject* getField(long index, KelData& value) override;
    bool functionInvoke(long index, KelParameterList& parameters) override;

    // --- its own, in this order
    virtual KelObject* getRealSimulateObject();
    virtual void initMembers();
    virtual void fillDefaultArray(const KelData& seed, KelBaseArray& array);
    virtual void setDataVal(KelProbeObject* member, const KelData& value, bool isArray);
    virtual void setupDefaultValue(KelProbeObject* member, KelFieldDescriptor& field);
    virtual KelData getDefaultFuncReturn(KelAtom typeName);
    // A place for subclasses; does nothing.
    virtual void initFieldMember(KelProbeObject* member, KelFieldDescriptor& field);
    virtual KelProbeObject* getProbeObject(KelFieldDescriptor& field);
    virtual KelProbeObject* getPrimitiveArrayProbeObject(KelFieldDescriptor& field, KelType type);

    // Each runs once per object.
    void disconnectObjects();
    void clearOutObjects();

    // The name, a blank and the shared counter, which then grows by one.
    static KelString makeDefaultText(const char* name);

    KelMetaObject* getCompiledMetaObject() const { return fCompiledMetaObject; }
    KelPseudoMemberArray& memberObjects() { return *fMemberObjects; }
    KelPseudoMemberArray& attachedObjects() { return *fAttachedObjects; }

    // The number of pseudo objects alive.
    static long liveCount();
    // Every pseudo object made from now on is recorded until the recording
    // ends; ending it clears them all out, so that pseudo objects holding
    // each other through their fields are freed once their last outside
    // holder lets go.
    static void beginRecording();
    static void endRecording();
    // Clears out every pseudo object alive: they stand for classes of the
    // open project, which go with the builder.
    static void clearOutAll();

private:
    long compiledFieldCount() const;
    long compiledFunctionCount() const;
    // The two fresh elements of an object array field.
    void addDefaultElements(KelProbeObject* member, KelFieldDescriptor& field, KelAtom elementClass);

    KelRef<KelPseudoMemberArray> fMemberObjects;
    KelRef<KelPseudoMemberArray> fAttachedObjects;
    KelMetaObject* fClassMetaObject;
    KelMetaObject* fCompiledMetaObject { nullptr };
    KelRef<KelObject> fRealSimulateObject;
    bool fCleared { false };
    bool fDisconnected { false };
    bool fMadeInSimulation { false };
    bool fAssigning { false };

    static std::vector<KelPseudoObject*>& live();
};
