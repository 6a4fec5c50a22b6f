// The mappings of an object connection. KelMapperEl is one mapping: a left
// and a right side and the transformer, the runtime mapper that converts
// between them; it is read from a stored mapper table or grows from members
// dropped onto a side, offers the transformers that accept its sides, swaps
// its transformer on request and gives its table back for saving. Its sides
// are type elements: KelTypeElementEl names one member (its name, type and
// declaring class) and how it is reached from the mapping's root class,
// owns the runtime type element that stands for it, and follows renames of
// the classes and members it names; KelTypeElementListEl is a side of
// several such elements that keeps a runtime list in step with them.
#pragma once

#include "classes/classel.hpp"

#include <hookslot.hpp>
#include <mapel.hpp>
#include <objpath.hpp>
#include <typeel.hpp>
#include <typeells.hpp>

class KelMapperEl;

class KelTypeElementEl : public KelProjectElement {
public:
    KelTypeElementEl();
    // The side's stored table; the root of the path is the mapper's left or
    // right type.
    KelTypeElementEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper);
    // No runtime element, property table or object path.
    KelTypeElementEl(const KelTypeElementEl& other);
    ~KelTypeElementEl() override;
    KelTypeElementEl& operator=(const KelTypeElementEl& other);

    KEL_GET_SDO(KelTypeElementEl)
    KEL_SET_EQUALTO(KelTypeElementEl)

    using KelProjectElement::getProperties;
    KelString getFullyQualifiedName() override;
    KelAtom memberName() override { return fMemberName; }
    KelAtom ownerClassName() override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    // Whether the side still reaches its member when `changed` moves from
    // under `oldClass` to under `newClass`.
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                         KelProjectElement* newClass) override;
    void computeDependencies(bool remove) override;

    // --- the type element's operations, in this order
    // The stored form of the member at the end of the path goes into
    // `members`, and those of its associated field and function into
    // `associated`, each under the decimal count of its table, cleaned of
    // what a template must not carry.
    virtual void getMemberProperties(KelTable& members, KelTable& associated);
    virtual KelRef<KelTypeElementEl> getFirstChild();
    virtual void setRootClass(const KelAtom& root, const KelAtom& via);
    virtual bool checkChildren(const KelAtom& name, long index);
    // Re-targets the side when its connection is attached to `member` of
    // `rootClass`.
    virtual void fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass,
                             const KelObjectPath& path, bool usePath, const KelString& prefix, bool autoGenerate);
    virtual void fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass,
                           const KelObjectPath& path, bool usePath, const KelString& prefix);
    virtual KelTypeElement* getRealTypeElement() { return fTypeElement; }
    // The stored form, a new table the caller owns; defaults are left out.
    virtual KelTable* getProperties();
    virtual void setParent(KelMapperEl* mapper) { fParent = mapper; }

    KelAtom declarator() const { return fDeclarator; }
    KelAtom memberType() const { return fMemberType; }
    KelAtom elementType() const { return fElementType; }
    bool isPointer() const { return fIsPointer; }
    bool isLeftSide() const { return fIsLeftSide; }
    KelMapperEl* parent() const { return fParent; }
    // Null without an object path.
    KelObjectPath* getPath() const { return fObjectPath; }
    // The root class name, then the path (or the member name alone).
    KelPrimitiveArray<KelAtom>& pathArray() { return fPathArray; }
    bool isInPath(const KelAtom& name) const;
    // Gives the element a new member, declarator and path; nil names keep
    // the old ones, a null path leaves the element without one.
    void resetTemplate(const KelAtom& root, const KelAtom& memberName, const KelAtom& declarator,
                       KelTypedSeq* path);
    // Appends a label for each class along the path; `side` is "Left" or
    // "Right".
    void getTemplateTypes(KelPrimitiveArray<KelString>& labels, const KelString& side);
    bool isConnectedTo(KelProjectElement* element, KelObjectPath* path);
    // The member's conditions, checks and field name are left out of what
    // a template takes from it.
    static void cleanMemberTemplateTable(KelMemberEl* member);

protected:
    void resetPathArray(const KelAtom& root);
    KelAtom pathEntry(long index) const;
    // The mapper's root type of this element's side.
    KelAtom rootType() const;
    void setObjectPath(const KelTypedSeq* path);

    KelAtom fDeclarator;
    KelAtom fMemberType;
    KelAtom fMemberName;
    KelRef<KelTypeElement> fTypeElement;
    KelAtom fElementType;
    bool fIsPointer { false };
    KelPrimitiveArray<KelAtom> fPathArray;
    bool fIsLeftSide { false };
    KelMapperEl* fParent { nullptr };
    KelTable* fPropertyTable { nullptr };
    KelObjectPath* fObjectPath { nullptr };
};

class KelTypeElementListEl : public KelTypeElementEl {
public:
    KelTypeElementListEl();
    KelTypeElementListEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper);
    // The children are shared; the runtime list starts empty.
    KelTypeElementListEl(const KelTypeElementListEl& other);
    ~KelTypeElementListEl() override;
    KelTypeElementListEl& operator=(const KelTypeElementListEl& other);

    KEL_GET_SDO(KelTypeElementListEl)
    KEL_SET_EQUALTO(KelTypeElementListEl)

    using KelTypeElementEl::getProperties;
    KelString getFullyQualifiedName() override;
    KelAtom memberName() override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                         KelProjectElement* newClass) override;
    void computeDependencies(bool remove) override;
    void getMemberProperties(KelTable& members, KelTable& associated) override;
    KelRef<KelTypeElementEl> getFirstChild() override;
    void setRootClass(const KelAtom& root, const KelAtom& via) override;
    bool checkChildren(const KelAtom& name, long index) override;
    void fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass, const KelObjectPath& path,
                     bool usePath, const KelString& prefix, bool autoGenerate) override;
    void fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass, const KelObjectPath& path,
                   bool usePath, const KelString& prefix) override;
    KelTypeElement* getRealTypeElement() override { return fList; }
    KelTable* getProperties() override;
    void setParent(KelMapperEl* mapper) override;
    virtual void addElement(KelTypeElementEl* child, bool flag);
    using KelProjectElement::addElement;

    KelTypeElementList* getRealTypeElementList() const { return fList; }
    KelArray<KelTypeElementEl>& children() { return fChildren; }
    // The runtime list holds the children's runtime elements again, in order.
    void resetList();

private:
    KelArray<KelTypeElementEl> fChildren;
    KelRef<KelTypeElementList> fList;
};

class KelObjectConnection;

class KelMapperEl : public KelProjectElement {
public:
    KelMapperEl();
    // A stored mapper table; with `swap` the two sides and the direction
    // are turned round.
    KelMapperEl(KelTable& table, KelObjectConnection* owner, bool swap);
    KelMapperEl(KelMapElement* transformer, KelTypeElementEl* left, KelTypeElementEl* right);
    // A mapper dragged out of a member: an invalid transformer with the
    // member on one side, appended to the owner's mappers.
    KelMapperEl(KelObjectConnection* owner, KelProjectElement* member, KelObjectPath* path, bool left);
    // The same sides, owner and transformer class; a transformer of its own.
    KelMapperEl(const KelMapperEl& other);
    ~KelMapperEl() override;
    // The sides, owner and transformer name; the transformer object stays.
    KelMapperEl& operator=(const KelMapperEl& other);

    KEL_GET_SDO(KelMapperEl)
    KEL_SET_EQUALTO(KelMapperEl)

    // With false the stored form; with true the transformer's sheet and the
    // "Transformer" choice. A new table the caller owns.
    KelTable& getProperties(bool forSheet) override;
    bool canDelete(bool interactiveDelete) override { return !isReadOnly(); }
    // Always true; "Transformer" swaps the transformer for the chosen one,
    // any other key has the transformer re-read the sheet it came from.
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void computeName() override;
    bool deleteSelf(bool interactiveDelete) override;
    void deleteDependency(KelProjectElement* gone) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                         KelProjectElement* newClass) override;
    void computeDependencies(bool remove) override;
    // A mapper dropped here joins the selected connection, or the selected
    // mapper's; with anything else selected the builder beeps.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* element, bool flag) override;
    // Opens the owner's connect wizard on this mapper.
    void inspect() override;
    KelAtom ownerClassName() override;

    // The owner's root types of the two sides, and its name; nil without an
    // owning connection.
    KelAtom getLeftType();
    KelAtom getRightType();
    KelAtom getConnectionName();
    // A side type equal to `oldType` becomes `newType`, the right one first.
    void setSideType(const KelAtom& oldType, const KelAtom& newType);
    // Rebuilds the element from a stored mapper table.
    void initialize(KelTable& table, KelObjectConnection* owner, bool swap);

    // --- queries
    KelTypeElementEl* leftSide() const { return fLeftSide; }
    KelTypeElementEl* rightSide() const { return fRightSide; }
    KelTypeElement* getLeftSideRealTypeElement() const;
    KelTypeElement* getRightSideRealTypeElement() const;
    KelMapElement* getTransformer() const { return fTransformer; }
    KelObjectConnection* owner() const { return fOwner; }
    void setOwner(KelObjectConnection* connection) { fOwner = connection; }
    KelAtom getMapperName() const { return fMapperName; }
    KelTypeElementEl* getTypeElement(KelProjectElement* member, KelObjectPath* path, bool right);
    bool isLeftSide(KelProjectElement* member, KelObjectPath* path) { return getTypeElement(member, path, false); }
    bool isRightSide(KelProjectElement* member, KelObjectPath* path) { return getTypeElement(member, path, true); }
    void getTemplateTypes(KelPrimitiveArray<KelString>& out);
    // The transformer's name as the wizard's summary shows it.
    KelString getPrettyName() const { return fPrettName; }
    void setPrettyName(const KelString& name) { fPrettName = name; }

    // --- edits
    void addLeftSide(KelProjectElement* member, KelObjectPath* path);
    void addRightSide(KelProjectElement* member, KelObjectPath* path);
    void removeLeftSide(KelProjectElement* member, KelObjectPath* path);
    void removeRightSide(KelProjectElement* member, KelObjectPath* path);
    // The side names the member alone; the transformer keeps its element.
    void changeLeftSide(KelProjectElement* member, KelObjectPath* path);
    void changeRightSide(KelProjectElement* member, KelObjectPath* path);
    // Both sides rebuilt from runtime type elements; a list element (kind
    // 4) makes a list side.
    void setSides(KelRef<KelTypeElement>& left, KelRef<KelTypeElement>& right);
    // Nothing when both sides are empty.
    void changeTransformer(const KelAtom& className);
    void setTypeElRootClass(const KelAtom& className, bool left, const KelAtom& name);
    void getMemberProperties(KelTable& out, bool right, KelTable& out2);
    void fixup(KelArray<KelMemberEl>& members, bool leftIsMember, const KelRef<KelMemberEl>& member,
               const KelRef<KelClassEl>& cls, const KelObjectPath& path, bool flag, const KelString& text);

    // --- the transformers offered
    // One prototype of every registered transformer but the base classes.
    static long buildMapElementList();
    // The print names of the transformers that accept the present sides,
    // the current one selected.
    void getValidTransformerList(KelTypedSeq& out);
    // With exactly one side present, the members the transformer could
    // map it to, as field and function elements.
    void computeCandidateList();
    // `wanted` carries the print name sought (as a string); ignores case.
    static bool lookupMapElementByName(const KelMapElement& wanted, const KelMapElement& candidate);

    static KelObjectDataArray fMapElementList;
    static KelObjectDataArray fCandidateList;

    // What the connection wizard and the trough, which sit above the
    // elements, fill in when they load: the property table of the open
    // wizard (null without one) and the redraw of the current trough.
    static KelHookSlot<KelTable* (*)()> fConnectWizardTableFunc;
    static KelHookSlot<void (*)()> fTroughRedrawFunc;

protected:
    KelRef<KelTypeElementEl> fLeftSide;
    KelRef<KelTypeElementEl> fRightSide;
    KelString fPrettName;

private:
    // The transformer of a class name; a name that makes no transformer
    // gives a plain one.
    static KelMapElement* createTransformer(const KelAtom& className);
    KelRef<KelTypeElementEl>& side(bool left) { return left ? fLeftSide : fRightSide; }
    KelRef<KelTypeElement>& transformerSide(bool left);
    void addSide(KelProjectElement* member, KelObjectPath* path, bool left);
    void removeSide(KelProjectElement* member, KelObjectPath* path, bool left);
    void changeSide(KelProjectElement* member, KelObjectPath* path, bool left);
    KelTypeElementEl* createTypeElementEl(KelTypeElement* element, bool left);

    KelRef<KelMapElement> fTransformer;
    KelObjectConnection* fOwner { nullptr };
    // Not owned; the table of the last stored form read.
    [[maybe_unused]] KelTable* fMapperTable { nullptr };
    KelAtom fMapperName { "KelMapFieldToField" };
};
