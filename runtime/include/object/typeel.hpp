// Type elements: KelTypeElement names one member of an object (a field, a
// function or a property) with the path of objects that leads to it from a
// starting object, so that mappers and expressions bind it to an object once
// and then read, write, fire and probe the member through it. Its probed
// path, KelProbedObjectPath, watches the references along the way and has
// the element rebuilt when one of them is re-pointed. Beside them the rule
// by which two member types can be connected and the numeric type tests.
// The kinds are in typeells.hpp (lists), fieldel.hpp, funcel.hpp, propel.hpp
// and datael.hpp.
#pragma once

#include <atom.hpp>
#include <atomstring.hpp>
#include <keldata.hpp>
#include <object.hpp>
#include <objpath.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <memory>
#include <vector>

class KelFieldDescriptor;
class KelFunctionDescriptor;
class KelMapElement;
class KelObjectDataArray;
class KelTypeElement;

// What getElementType answers.
enum KelElementType : int {
    kelFunctionElementType = 0,
    kelFieldElementType = 1,
    kelPropertyElementType = 2,
    kelPlainElementType = 3,
    kelListElementType = 4,
};

// What access answers.
enum KelTypeElementAccessType : int {
    kelWriteOnlyAccess = 0,
    kelReadOnlyAccess = 1,
    kelReadWriteAccess = 2,
    kelNoAccess = 3,
};

// A probe that a path put on a reference: the reference, what it referred
// to then, and the probe. The per-client holders of a field element use the
// same record: the holder in fRefObject, the member probe in fProbeID.
struct KelPathStruct {
    KelProbeObject* fObject { nullptr };
    KelProbeObject* fRefObject { nullptr };
    long fProbeID { -1 };
};

class KelProbedObjectPath : public KelProbeObject, public KelObjectPath {
public:
    // The path type of the paths of property elements.
    static constexpr PathType kelPropertyPath = static_cast<PathType>(2);

    KelProbedObjectPath();
    KelProbedObjectPath(KelTypeElement* owner, PathType type);
    // The links and the type; no owner and no probes.
    KelProbedObjectPath(const KelProbedObjectPath& other);
    // The links; the probes this path held are taken off, its owner stays.
    KelProbedObjectPath& operator=(const KelProbedObjectPath& other);
    KelProbedObjectPath& operator=(const KelTypedSeq& links);
    ~KelProbedObjectPath() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelProbedObjectPath)

    const KelAtom& getClassName() const override;
    // The callback of the probes on the references: a reference that now
    // refers to another object has the owner rebuilt.
    virtual void subMemberChanged(KelProbeObject* reference);

    // Both take the path's probes off first, then resolve, putting a probe
    // on every reference passed.
    KelProbeObject* resolveField(KelObject& start, long from) override;
    KelProbeObject* resolveFunction(KelObject& start, long& functionIndex, long from) override;
    void evaluateSubMember(KelProbeObject* member, long linkIndex, bool flag) override;

    void setPathType(KelTypeElement* owner, PathType type);
    using KelObjectPath::setPathType;
    KelTypeElement* getTypeElement() const { return fTypeElement; }
    // 0 <= index < getProbeListSize() is the caller's.
    KelPathStruct& getProbeListItem(long index) { return fProbeList[static_cast<std::size_t>(index)]; }
    long getProbeListSize() const { return static_cast<long>(fProbeList.size()); }
    // Empties the list, taking its probes off: a probe left behind would
    // call a path that no longer knows it.
    void prepareProbeList() { removeSubFieldProbes(); }
    void removeSubFieldProbes();
    // Whether an entry holds this reference with the object it refers to
    // now.
    bool probeObjectFound(KelProbeObject& reference);

protected:
    KelTypeElement* fTypeElement { nullptr };
    std::vector<KelPathStruct> fProbeList;
};

class KelTypeElement : public KelObject {
public:
    KelTypeElement();
    // The names, the primitive flag and the path's links. Not bound, no
    // mapper, no probes and no value object: the copy owns nothing of the
    // source's.
    KelTypeElement(const KelTypeElement& other);
    // Takes the path's probes off and deletes the value object.
    ~KelTypeElement() override;
    // As the copy, under a compressor on the element (its probes fire
    // once); the target's binding and value object go.
    KelTypeElement& operator=(const KelTypeElement& other);

    KEL_GET_SDO(KelTypeElement)
    KEL_SET_EQUALTO(KelTypeElement)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // --- the element's operations, in this order
    virtual bool getIsPointer();
    virtual KelElementType getElementType();
    virtual KelTypeElementAccessType access();
    virtual bool match(KelAtom& type);
    // The member's class is className or derives from it.
    virtual bool matchPointer(const KelAtom& className);
    virtual bool isField();
    virtual void appendPath(KelAtom& link);
    // The type found when the element was bound, else getType().
    virtual KelAtom getMemberType();
    // The stored form: a new table that the caller owns.
    virtual KelTable* getProperties();
    virtual void setProperties(KelTable& table, KelFunctionDescriptor* descriptor);
    virtual bool canBeProbed();
    virtual void setFieldDescriptor(KelFieldDescriptor* descriptor);
    virtual void setFunctionDescriptor(KelFunctionDescriptor* descriptor);
    virtual KelString getInfoString();
    // Tells the mapper that the path now leads to another object. Defined
    // with the mapper base (mapel.cpp), which stands above its sides.
    virtual void recomputeObjectPath();
    // Appends the element itself; a list appends its elements.
    virtual void getElementList(KelObjectDataArray& out);
    // -1 where no probe was put.
    virtual long addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask);
    // Takes the path's probes off; the kinds then the member probe.
    virtual void removeMemberProbe(long probeId);
    // Leaves data unchanged where nothing is read.
    virtual void getMemberData(KelData& data, KelProbeObject*& source);
    virtual void setMemberData(const KelData& data, KelProbeObject* source);
    virtual void fireMemberProbe();
    // Whether the element stands for the holder object itself.
    virtual bool getIsParentObject();
    virtual KelAtom getType();
    // Binds the element to the holder (the base form does not follow a
    // path) and records the mapper.
    virtual void setParentObject(KelProbeObject* object, KelMapElement* mapper);
    virtual KelProbeObject* getParentObject();
    virtual void setPropertyTable(KelTable* table);

    KelProbedObjectPath& getObjectPath() { return fObjectPath; }
    const KelProbedObjectPath& getObjectPath() const { return fObjectPath; }
    // Null here; a field element answers the member object.
    KelProbeObject* getRealObject() { return nullptr; }
    KelMapElement* getMapper() const { return fMapper; }
    // The holder's class, or the registered class the declarator (or, without
    // one, the type) names.
    KelMetaObject* getParentMO();
    // The path's links with a blank on both sides of every ".", else the
    // name, else the type.
    KelString getElementName();
    KelString getPrettyName();
    // Makes the per-client holder list, or empties it.
    void initParentObjList();
    // Appends a holder; nothing before initParentObjList.
    void addToParentObjList(KelProbeObject* holder);
    // Null until initParentObjList.
    std::vector<KelPathStruct>* getParentObjList() const { return fParentObjList.get(); }
    bool isNumericType();
    bool isIntegerNumericType();

    // The object that reads, writes and probes go to instead of the holder,
    // where a kind honours it. The element owns it and deletes it; a copy
    // starts without one. Binding a field element deletes it.
    void setValueObject(KelProbeObject* object);
    KelProbeObject* getValueObject() const { return fValueObject; }

    // Whether members of these two types can be connected.
    static bool matchType(const KelAtom& a, KelAtom b);

    KelAtomString fName;
    KelAtomString fTypeName;
    KelAtomString fDeclarator;

protected:
    // An element of a kind, with its path's type.
    explicit KelTypeElement(KelProbedObjectPath::PathType pathType);
    void deleteValueObject();
    // A holder as the object whose members the kinds reach by index; null
    // for a primitive value.
    static KelObject* asObject(KelProbeObject* object) { return dynamic_cast<KelObject*>(object); }

    bool fParentIsPrimitive { false };
    KelProbeObject* fParentObject { nullptr };
    std::unique_ptr<std::vector<KelPathStruct>> fParentObjList;
    KelProbeObject* fValueObject { nullptr };
    KelMapElement* fMapper { nullptr };
    KelProbedObjectPath fObjectPath;
    KelAtom fMemberType;
};

// The path's links, else the name, else the type.
KelString getFullElementName(KelTypeElement* element);

// Tests on type names.
bool kelIsNumeric(const KelAtom& type);
bool kelIsIntegerNumeric(const KelAtom& type);
bool kelIsFloatNumeric(const KelAtom& type);
bool kelIsBooleanType(const KelAtom& type);
// The types on which a mapper puts member probes.
bool kelIsMapperPrimitiveType(const KelAtom& type);

// What a reference refers to now: for a per-client one, the current
// client's value, null where that client has none; null for an object that
// is no reference.
KelProbeObject* kelReferentOf(KelProbeObject* reference);
// The object a member or a reference stands for; null for null.
KelProbeObject* kelFollowReference(KelProbeObject* object);
