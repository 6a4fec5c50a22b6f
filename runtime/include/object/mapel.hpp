// KelMapElement, the mapper: it keeps two members of objects in step. Each
// side is a type element that names a member along a path from an object;
// inserting a side binds it to its object and, where the direction lets the
// mapper read that side, puts a member probe on it. When a probed side
// changes, the mapper reads it, passes the value through valueChanged and
// writes the result into the other side; one echo flag per mapper keeps a
// value from coming back through the same mapper. The base writes values
// unchanged; the mapper kinds override the conversion, the validation, the
// initial transfer or the insertion. Mappers are stored as tables and made
// again by class name.
#pragma once

#include <enumt.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typeel.hpp>

class KelFunctionDescriptor;
class KelObjectDataArray;
class KelTypedSeq;
template <class T>
class KelArray;

// The direction as the property sheet shows it; its numbers are not the
// direction codes (tag 1 is code 2, tag 2 is code 1).
enum KelMapDirectionType : int {
    kelRightToLeftDirection = 0,
    kelBothDirections = 1,
    kelLeftToRightDirection = 2,
};
KEL_DECLARE_ENUM_T(KelMapDirectionType)

// Which side's value a mapper copies when it is inserted.
enum KelMapperInitType : int {
    kelNoInitialization = 0,
    kelInitWithLeft = 1,
    kelInitWithRight = 2,
    kelBothInitialize = 3,
};
KEL_DECLARE_ENUM_T(KelMapperInitType)

class KelMapElement : public KelObject {
public:
    // The direction codes of fMapType.
    static constexpr int kelNoMapType = -1;
    static constexpr int kelRightToLeft = 0;
    static constexpr int kelLeftToRight = 1;
    static constexpr int kelMapBoth = 2;
    // Set by mappers that map nothing themselves.
    static constexpr int kelNoMapping = 3;

    // No direction (-1), initialisation "Init With Right", no sides.
    KelMapElement();
    // Every member: the sides (the same elements), the bound objects and the
    // probe ids. The copy holds no probe of its own, so its destructor takes
    // none off.
    KelMapElement(const KelMapElement& other);
    // Takes off the member probes it still holds, then lets the sides go.
    ~KelMapElement() override;
    // Every member, under a compressor on the mapper (its probes fire once).
    KelMapElement& operator=(const KelMapElement& other);

    KEL_GET_SDO(KelMapElement)
    KEL_SET_EQUALTO(KelMapElement)

    using KelObject::setProperties;
    // The stored form (false) or the property sheet's (true): a new table
    // that the caller owns.
    KelTable& getProperties(bool sheet) override;

    // --- the mapper's operations, in this order
    // Writes "kelMapType" and "kelInitType", each left out at its default.
    virtual void getTableProperties(KelTable* table);
    virtual void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet);
    virtual bool hasInstanceProperties();
    // The three instance forms do nothing here (mapper lists pass them on).
    virtual void getLocalInstanceProperties(KelTable& table);
    virtual void getInstanceProperties(KelTable& table, bool shared);
    virtual void setInstanceProperties(KelTable& table, KelTable& other, bool shared);
    // Binds the side to the object and probes it where the direction lets
    // the mapper read it; a missing side is left alone.
    virtual void insertLeftHandSide(KelProbeObject* object);
    virtual void insertRightHandSide(KelProbeObject* object);
    // Takes the side's member probe off; the side stays bound.
    virtual void removeLeftHandSide(KelProbeObject* object);
    virtual void removeRightHandSide(KelProbeObject* object);
    // Reads the side and hands the value to valueChanged for the other side.
    virtual void leftHandSideChanged(KelProbeObject* changed);
    virtual void rightHandSideChanged(KelProbeObject* changed);
    // The left side matches t1 and the right t2, or the other way round, and
    // the pair passes access.
    virtual bool validateType(KelAtom& t1, KelAtom& t2);
    // A list on the left makes both sides lists: a list of one element
    // becomes that element.
    virtual void setTypeElement(KelTypeElement* left, KelTypeElement* right);
    // Whether the sides' access kinds let anything be mapped.
    virtual bool access(KelTypeElement* left, KelTypeElement* right);
    // Whether this kind maps the candidates, one side, two element arrays or
    // a pair; false here.
    virtual bool validate(KelArray<KelTypeElement>& elements);
    virtual bool validate(KelTypeElement* element);
    virtual bool validate(KelObjectDataArray& left, KelObjectDataArray& right);
    virtual bool validate(KelTypeElement* left, KelTypeElement* right);
    // The element's type (a function's one parameter's) is t1 or t2.
    virtual bool validateSideWithTypes(KelTypeElement* element, const KelAtom& t1, const KelAtom& t2);
    // The type a side carries: its own, or a function's one parameter's;
    // false for a function with any other number of parameters.
    static bool sideValueType(KelTypeElement* element, KelAtom& type);
    // Members the builder could make on the other side, each pushed as a
    // pointer value to a candidate that the list's user frees; none here.
    virtual void getCandidateList(KelArray<KelTypeElement>& elements, KelTypedSeq& list);
    virtual void getCandidateList(KelTypeElement* element, KelTypedSeq& list);
    // The kind's name in the builder; one containing "base class" is never
    // offered.
    virtual KelString getPrintName();
    // A side from its stored table, a new element; null where "Type Name"
    // names no type element.
    virtual KelTypeElement* createTypeElement(KelTable& table, KelFunctionDescriptor* descriptor);
    // Converts and writes into `to`; the base writes the value unchanged.
    virtual void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to);
    // The flags, and a direction while none is chosen, from the sides'
    // access kinds.
    virtual void computeMapType();
    // The initial transfer: right into left, then left into right, as the
    // initialisation type and the direction allow.
    virtual void initProbeValues();
    // The comparison that op names, of a and b.
    virtual bool getExpressionValue(const KelNum<short>& op, const KelNum<long>& a, const KelNum<long>& b);
    // The side that holds the element is inserted again, then brought in
    // step.
    virtual void typeElementChanged(KelTypeElement* element, KelProbeObject* object);
    // Each table that is given goes to its side.
    virtual void setPropertyTable(KelTable* left, KelTable* right);
    // False, after telling the user, while no direction is possible.
    virtual bool validateEdit();
    virtual void endEdit();

    // The probe callbacks of the sides, guarded by the echo flag.
    void leftHandSideCallback(KelProbeObject* changed);
    void rightHandSideCallback(KelProbeObject* changed);
    // One side matches t and the other is numeric, and the pair passes
    // access.
    bool validateTypeToNumeric(KelAtom& t);
    // The builder's check of a pair: the mapper keeps the sides, and lists
    // are checked element by element.
    bool validateInteractive(KelTypeElement* left, KelTypeElement* right);

    bool canMapLeft() const { return fMapType == kelRightToLeft || fMapType == kelMapBoth; }
    bool canMapRight() const { return fMapType == kelLeftToRight || fMapType == kelMapBoth; }
    bool getValueIsChanging() const { return fValueIsChanging; }
    void setValueIsChanging(bool changing) { fValueIsChanging = changing; }

    // The initialisation type a direction has by default.
    static int defaultInitType(int mapType);

    KelNum<int> fMapType;
    KelRef<KelTypeElement> fLeftSide;
    KelRef<KelTypeElement> fRightSide;
    KelNum<bool> fCanMapLeft;
    KelNum<bool> fCanMapBoth;
    KelNum<bool> fCanMapRight;
    KelNum<int> fInitType;

protected:
    // validateType over the given elements.
    bool validateTypeOf(KelTypeElement* left, KelTypeElement* right, KelAtom& t1, KelAtom& t2);
    // Take off the side's member probe when this mapper holds one.
    void releaseLeftProbe();
    void releaseRightProbe();
    // Both, before the sides are replaced.
    void releaseProbes();

    KelProbeObject* fLeftObject { nullptr };
    KelProbeObject* fRightObject { nullptr };
    long fLeftProbeID { -1 };
    long fRightProbeID { -1 };
    bool fValueIsChanging { false };

private:
    // Whether the side is the element or a list that holds it.
    static bool holdsElement(KelTypeElement* side, KelTypeElement* element);
    // Whether this mapper put the side's member probe and has not taken it
    // off: an element may hold its probes without an id to show for them.
    bool fLeftProbeHeld { false };
    bool fRightProbeHeld { false };
};
