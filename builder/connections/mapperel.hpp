// KelMapperEl, one mapping of an object connection: a left and a right side
// (type elements, a list element where a side groups several members) and
// the transformer, the runtime mapper that converts between them. It is
// read from a stored mapper table or grows from members dropped onto a
// side, offers the transformers that accept its sides, swaps its
// transformer on request and gives its table back for saving.
#pragma once

#include "connections/typeelel.hpp"

#include <mapel.hpp>

class KelObjectConnection;

class KelMapperEl : public KelProjectElement {
public:
    KelMapperEl();
    // A stored mapper table; with `swap` the two sides and the direction
    // are turned round.
    KelMapperEl(KelTable& table, KelObjectConnection* owner, bool swap);
    KelMapperEl(KelMapElement* transformer, KelTypeElementEl* left, KelTypeElementEl* right);
    ~KelMapperEl() override;

    KEL_GET_SDO(KelMapperEl)
    KEL_SET_EQUALTO(KelMapperEl)

    // With false the stored form; with true the transformer's sheet and the
    // "Transformer" choice. A new table the caller owns.
    KelTable& getProperties(bool forSheet) override;
    bool canDelete(bool interactiveDelete) override { return !isReadOnly(); }
    void computeName() override;
    void deleteDependency(KelProjectElement* gone) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                         KelProjectElement* newClass) override;
    void computeDependencies(bool remove) override;

    // The owner's root types of the two sides, and its name; the connection
    // that owns the mapper answers them.
    virtual KelAtom getLeftType() { return KelAtom(); }
    virtual KelAtom getRightType() { return KelAtom(); }
    virtual KelAtom getConnectionName() { return KelAtom(); }
    // A side type equal to `oldType` becomes `newType`, the right one first.
    virtual void setSideType(const KelAtom& oldType, const KelAtom& newType);

    // --- queries
    KelTypeElementEl* leftSide() const { return fLeftSide; }
    KelTypeElementEl* rightSide() const { return fRightSide; }
    KelTypeElement* getLeftSideRealTypeElement() const;
    KelTypeElement* getRightSideRealTypeElement() const;
    KelMapElement* getTransformer() const { return fTransformer; }
    KelAtom getMapperName() const { return fMapperName; }
    KelTypeElementEl* getTypeElement(KelProjectElement* member, KelObjectPath* path, bool right);
    bool isLeftSide(KelProjectElement* member, KelObjectPath* path) { return getTypeElement(member, path, false); }
    bool isRightSide(KelProjectElement* member, KelObjectPath* path) { return getTypeElement(member, path, true); }
    void getTemplateTypes(KelPrimitiveArray<KelString>& out);

    // --- edits
    void addLeftSide(KelProjectElement* member, KelObjectPath* path);
    void addRightSide(KelProjectElement* member, KelObjectPath* path);
    void removeLeftSide(KelProjectElement* member, KelObjectPath* path);
    void removeRightSide(KelProjectElement* member, KelObjectPath* path);
    // Nothing when both sides are empty.
    void changeTransformer(const KelAtom& className);
    void setTypeElRootClass(const KelAtom& className, bool left, const KelAtom& name);
    void fixup(KelArray<KelMemberEl>& members, bool leftIsMember, const KelRef<KelMemberEl>& member,
               const KelRef<KelClassEl>& cls, const KelObjectPath& path, bool flag, const KelString& text);

    // --- the transformers offered
    // One prototype of every registered transformer but the base classes.
    static long buildMapElementList();
    // The print names of the transformers that accept the present sides,
    // the current one selected.
    void getValidTransformerList(KelTypedSeq& out);

    static KelObjectDataArray fMapElementList;

protected:
    KelRef<KelTypeElementEl> fLeftSide;
    KelRef<KelTypeElementEl> fRightSide;
    KelString fPrettName;

private:
    void initialize(KelTable& table, bool swap);
    // The transformer of a class name; a name that makes no transformer
    // gives a plain one.
    static KelMapElement* createTransformer(const KelAtom& className);
    KelRef<KelTypeElementEl>& side(bool left) { return left ? fLeftSide : fRightSide; }
    KelRef<KelTypeElement>& transformerSide(bool left);
    void addSide(KelProjectElement* member, KelObjectPath* path, bool left);
    void removeSide(KelProjectElement* member, KelObjectPath* path, bool left);
    KelTypeElementEl* createTypeElementEl(KelTypeElement* element, bool left);

    KelRef<KelMapElement> fTransformer;
    KelObjectConnection* fOwner { nullptr };
    KelTable* fMapperTable { nullptr };
    KelAtom fMapperName { "KelMapFieldToField" };
};
