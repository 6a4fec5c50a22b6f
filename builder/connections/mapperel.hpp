// KelMapperEl, one mapping of an object connection: a left and a right side
// (type elements) and the class of the transformer that converts between
// them. Only what its sides ask of it stands here so far: the root types of
// the two sides, the names it shows, and renames of the side types.
#pragma once

#include "connections/typeelel.hpp"

class KelMapperEl : public KelProjectElement {
public:
    KelMapperEl();
    KelMapperEl(KelTypeElementEl* left, KelTypeElementEl* right);
    ~KelMapperEl() override;

    KEL_GET_SDO(KelMapperEl)
    KEL_SET_EQUALTO(KelMapperEl)

    void computeName() override;
    void deleteDependency(KelProjectElement* gone) override;

    // The owner's root types of the two sides, and the owner's name; the
    // connection that owns the mapper answers them.
    virtual KelAtom getLeftType() { return KelAtom(); }
    virtual KelAtom getRightType() { return KelAtom(); }
    virtual KelAtom getConnectionName() { return KelAtom(); }
    // A side type equal to `oldType` becomes `newType`, the right one first.
    virtual void setSideType(const KelAtom& oldType, const KelAtom& newType);

    KelTypeElementEl* leftSide() const { return fLeftSide; }
    KelTypeElementEl* rightSide() const { return fRightSide; }
    KelAtom getMapperName() const { return fMapperName; }
    void setMapperName(const KelAtom& name) { fMapperName = name; }

protected:
    KelRef<KelTypeElementEl> fLeftSide;
    KelRef<KelTypeElementEl> fRightSide;
    KelString fPrettName;
    KelAtom fMapperName { "KelMapFieldToField" };
};
