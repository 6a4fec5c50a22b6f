// KelMapElement, the mapper, as type elements reach it: it keeps two
// members of objects in step, each side a type element bound to an object,
// and it re-binds a side whose path now leads to another object. This is the
// small stand-in that the type elements need until the mappers are built:
// it binds and probes its sides and re-binds them on demand; it maps no
// values.
#pragma once

#include <kelref.hpp>
#include <object.hpp>
#include <typeel.hpp>

class KelMapElement : public KelObject {
public:
    KelMapElement() = default;
    // The sides and the objects they were inserted on.
    KelMapElement(const KelMapElement& other);
    ~KelMapElement() override;
    KelMapElement& operator=(const KelMapElement& other);

    // Binds the side to the object and puts a member probe on it.
    virtual void insertLeftHandSide(KelProbeObject* object);
    virtual void insertRightHandSide(KelProbeObject* object);
    // Takes the side's probes off.
    virtual void removeLeftHandSide(KelProbeObject* object);
    virtual void removeRightHandSide(KelProbeObject* object);
    // What a change of a side does; nothing here.
    virtual void leftHandSideChanged(KelProbeObject* changed);
    virtual void rightHandSideChanged(KelProbeObject* changed);
    virtual void setTypeElement(KelTypeElement* left, KelTypeElement* right);
    // Brings the sides in step; nothing here.
    virtual void initProbeValues();
    // The side that holds the element (itself, or a list that contains it)
    // is removed and inserted again on the object it was inserted on.
    virtual void typeElementChanged(KelTypeElement* element, KelProbeObject* object);

    // The probe callbacks of the sides.
    void leftHandSideCallback(KelProbeObject* changed) { leftHandSideChanged(changed); }
    void rightHandSideCallback(KelProbeObject* changed) { rightHandSideChanged(changed); }

    KelRef<KelTypeElement> fLeftSide;
    KelRef<KelTypeElement> fRightSide;

protected:
    KelProbeObject* fLeftObject { nullptr };
    KelProbeObject* fRightObject { nullptr };
    long fLeftProbeID { -1 };
    long fRightProbeID { -1 };

private:
    bool holdsElement(KelTypeElement* side, KelTypeElement* element);
};
