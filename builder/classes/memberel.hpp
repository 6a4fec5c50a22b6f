// The members a developer gives a class in the builder: KelMemberEl, their
// common base (the owning class, the access level, the design properties and
// the names that may not clash), and its two kinds, KelFieldEl (a data
// member or an enumeration tag) and KelFunctionEl (a function with its
// signature, linkage and associated members). Most element operations of a
// member are answered by its class, so that a member behaves as part of it.
#pragma once

#include "project/projel.hpp"

#include <paradesc.hpp>
#include <sigdesc.hpp>

class KelClassEl;
class KelFunctionCandidate;
class KelMetaObject;
class KelFieldCandidate;

class KelMemberEl : public KelProjectElement {
public:
    KelMemberEl() = default;
    // The member's part of a stored table; the derived class reads the name.
    explicit KelMemberEl(KelTable& table);
    // A deep copy of the property list; no parent, no dependency lists.
    KelMemberEl(const KelMemberEl& other);
    ~KelMemberEl() override;
    // The element part only: access and property list stay.
    KelMemberEl& operator=(const KelMemberEl& other);

    KEL_GET_SDO(KelMemberEl)
    KEL_SET_EQUALTO(KelMemberEl)

    KelTable& getProperties(bool edited) override;
    using KelProjectElement::setProperty;
    KelObjectDataArray* getDependencies() override;
    KelString getFullyQualifiedName() override;
    KelObjectDataArray* getDeadDependencies() override;
    int numConnections(KelObjectPath* path, KelConnectionEl* connection, bool rightSide) override;
    int numConnections() override;
    bool canDelete(bool interactiveDelete) override;
    ProjectKind getKind() override { return kelMemberKind; }
    void select() override;
    KelAtom ownerClassName() override;
    KelAtom className() override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelTable* getPropertyTable() override;
    bool deleteSelf(bool flag) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* a, KelProjectElement* b) override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* parent, bool flag) override;
    void isDirty(bool dirty) override;
    using KelProjectElement::isDirty;

    // --- the member's operations, in this order
    virtual void setParent(KelClassEl* parent) { fParent = parent; }
    // Whether a property-list entry shows in the edited form.
    virtual bool filterDesignProperty(KelAtom key);
    // Takes one value of a parsed declaration; false for a key it does not
    // know.
    virtual bool setMember(const KelAtom& key, KelData& value);
    virtual void setIsBound(bool bound);
    virtual void generatePrerequisites(std::ostream& out);
    // The headers a generated header (`flag`) or source needs for the
    // member's types.
    virtual void getIncludeFiles(KelTable& files, bool flag);

    KelClassEl* parent() const { return fParent; }
    int memberAccess() const { return fAccess; }
    KelString getMemberAccessString() const;
    // Whether the name may not be given to a member of the parent class: a
    // registered class, a sibling, or a field of a registered superclass.
    bool nameUsed(const KelAtom& name);

protected:
    // Enters the header of `type` as the class's header or its source
    // needs it: a header declares what it holds by value, so it includes
    // the classes and enumerations used neither through a pointer nor in
    // an array; a source includes those used through either.
    void addTypeInclude(KelTable& files, bool header, KelMetaObject* type, bool pointer, bool array) const;
    void resolveMemberPath(KelObjectPath* path, KelTypeElement* element);

    KelRef<KelObjectDataArray> fDependencies;
    KelRef<KelObjectDataArray> fDeadDependencies;
    int fAccess { 0 };
    KelTable* fPropertyList { nullptr };
    KelClassEl* fParent { nullptr };
};

class KelFieldEl : public KelMemberEl {
public:
    KelFieldEl();
    KelFieldEl(bool isTag, KelClassEl* parent);
    KelFieldEl(const KelAtom& type, const KelAtom& name, KelClassEl* parent, bool isTag);
    explicit KelFieldEl(KelFieldCandidate& candidate);
    // A stored field of `parent`.
    KelFieldEl(KelTable& table, KelClassEl* parent);
    KelFieldEl(const KelFieldEl& other);
    ~KelFieldEl() override;
    KelFieldEl& operator=(const KelFieldEl& other);

    KEL_GET_SDO(KelFieldEl)
    KEL_SET_EQUALTO(KelFieldEl)

    KelTable& getProperties(bool edited) override;
    ProjectKind getKind() override { return static_cast<ProjectKind>(fKind); }
    KelRef<KelTypeElement> createTypeElement(KelObjectPath* path) override;
    void computeName() override;
    bool canConnect() override { return true; }
    void setParent(KelClassEl* parent) override;
    // --- leaving the class
    // What the field used goes: the field leaves its class, unasked.
    void deleteDependency(KelProjectElement* gone) override;
    void setIsBound(bool bound) override;
    void getIncludeFiles(KelTable& files, bool header) override;
    // "Name", "Linkage" (2 makes the field static), "Member Access Type"
    // and "Value" (a tag's value as text; empty leaves it implicit).
    bool setMember(const KelAtom& key, KelData& value) override;

    // --- the field's operations, in this order
    virtual KelClassEl* computeClass();
    virtual KelString getPointerString() { return KelString(""); }
    virtual KelString getArrayString();

    // --- the type
    KelAtom fieldTypeName() const { return fTypeName; }
    void fieldTypeName(const KelAtom& type);
    bool fieldIsArray() const { return fIsArray; }
    // Characters of a string field; negative when it has none.
    long fieldLength() const { return fFieldLength; }
    void fieldLength(long length) { fFieldLength = length; }
    long getFieldLength() const { return fFieldLength; }
    void setFieldLength(long length) { fFieldLength = length; }
    void fieldIsArray(bool array);
    bool fieldIsPointer() const { return fIsPointer; }
    void fieldIsPointer(bool pointer) { fIsPointer = pointer; computeName(); }
    bool fieldIsStatic() const { return fIsStatic; }
    void fieldIsStatic(bool on) { fIsStatic = on; computeName(); }
    bool fieldIsShared() const { return fIsShared; }
    void fieldIsShared(bool on) { fIsShared = on; computeName(); }
    // Asked through the virtual kind, so a subclass that answers its own
    // kind is classified by it.
    bool fieldIsEnumTag() const { return kindOf() == kelEnumTagKind; }
    bool fieldIsFieldTemplate() const { return kindOf() == kelFieldTemplateKind; }
    bool fieldIsTemplateField() const { return kindOf() == kelTemplateFieldKind; }
    void computeTypeName(KelAtom type);
    void computeFieldKind(bool isTag);
    KelAtom arrayElementTypeName() const;
    KelAtom fieldTemplateTypeName() const;
    KelAtom fieldTemplateParameter(int n) const;
    bool isEnumField() const;
    bool typeEqual(const KelFieldEl& other) const;
    // The type with which the generated class declares the field.
    KelString getFieldTypeDeclarator();

    // --- flags and values
    bool getPersistent() const { return fPersistent; }
    void setPersistent(bool persistent);
    // The column of the field in its class's table; nil for the field's name.
    const KelAtom& getDBColumnName() const { return fDBColumnName; }
    void setDBColumnName(const KelAtom& column) { fDBColumnName = column; }
    bool getUnique() const { return fUnique; }
    void setUnique(bool unique) { fUnique = unique; }
    bool allowSubClass() const { return fAllowSubClass; }
    void allowSubClass(bool allow) { fAllowSubClass = allow; }
    long getFieldId() const { return fFieldId; }
    int getEnumValue() const { return fEnumValue; }
    bool isEnumValueSetExplicitly() const { return fEnumValueSetExplicitly; }
    void setEnumValue(int value) { fEnumValue = value; computeName(); }
    void setEnumValue(int value, bool explicitly);
    KelString enumPrettyName() const { return fEnumPrettyName; }

    KelString fDisableWhenText;
    KelString fHideWhenText;
    // The type a change in progress would give the field, written before
    // the class is asked whether the field may change.
    KelAtom fPendingTypeName;

protected:
    bool canHaveStringLen() const;
    ProjectKind kindOf() const { return const_cast<KelFieldEl*>(this)->getKind(); }

private:
    void initDefaults();
    void wrapArrayType();

    bool fArrayRequest { false };
    KelClassEl* fFieldClass { nullptr };
    int fKind { kelFieldKind };
    bool fIsStatic { false };
    bool fIsPointer { false };
    bool fIsShared { true };
    bool fIsArray { false };
    KelAtom fTypeName;
    KelAtom fArrayElementType;
    KelAtom fDBColumnName;
    KelTable* fDisableWhen { nullptr };
    KelTable* fHideWhen { nullptr };
    bool fPersistent { false };
    bool fAllowSubClass { true };
    bool fUnique { false };
    bool fStoreAsTag { true };
    long fFieldLength { -1 };
    long fFieldId { 0 };
    bool fEnumValueSetExplicitly { false };
    int fEnumValue { 0 };
    KelString fEnumPrettyName;

public:
    // --- editing: the property sheet's rows, renames and the label
    // The rows of the edited table beyond the member's own.
    void editedFieldProperties(KelTable& table);
    // The stored form leaves out bounds equal to the type's own.
    void storedFieldBounds(KelTable& table);
    bool filterDesignProperty(KelAtom key) override;
    // Applies one edited row; false when the change was refused (the value
    // then holds what the field keeps).
    bool setProperty(const KelAtom& key, KelData& value) override;
    using KelMemberEl::setProperty;
    // A refused name is put back into `name`, except for a tag refused as
    // the name of a registered class.
    bool nameChanged(KelData& name);
    // The label as a declaration: each difference is applied in turn, and
    // the first refusal ends it.
    bool validateChangeLabel(KelString& label) override;
    // The class that is the field's type took a new name.
    void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName) override;
    using KelProjectElement::changeDependencyName;
    // Keeps the developer's bounds that the new type can hold, after a
    // change from `oldType`.
    void setValidRange(const KelAtom& oldType);
    // The "Data Type" rows of a template field: "Name" and one "Parameter
    // %2d <%s>" per template parameter, owned by the caller; null when
    // `edited` is false.
    KelTable* getTemplateFieldProperties(bool edited);
    // A row of the template field's "Data Type" changed.
    bool propertyChanged(KelTypedSeq& path, KelData& entry, const KelAtom& key, KelData& value) override;
    using KelProjectElement::propertyChanged;

    using NameCheck = bool (*)(const KelString& name, ProjectKind kind, KelString& message, bool showMessages,
                               bool checkSql);
    using LabelParser = bool (*)(KelFieldEl& field, const KelString& label, KelFieldEl& parsed);
    using TypeProperty = KelData (*)(KelFieldEl& field, const KelAtom& type);
    using TypeText = KelAtom (*)(const KelData& value);
    // The type property object's name check (a default takes any name).
    static KelHookSlot<NameCheck> fNameCheckFunc;
    // The declaration parser: fills `parsed` from a label; false when the
    // label is no declaration (the default parses nothing).
    static KelHookSlot<LabelParser> fLabelParserFunc;
    // The "Data Type" row of a type (by default its name), and the type a
    // "Data Type" value names (by default an atom's or a text's).
    static KelHookSlot<TypeProperty> fTypePropertyFunc;
    static KelHookSlot<TypeText> fTypeTextFunc;

protected:
    void setCondition(const KelAtom& key, KelData& value);
    void getNumericProperty(const KelAtom& key, KelTable& table, KelTable& list, KelData& bound, bool edited);
};

class KelFunctionEl : public KelMemberEl {
public:
    enum Linkage : short {
        kelVirtualLinkage = 0,
        kelPlainLinkage = 1,
        kelStaticLinkage = 2,
    };

    KelFunctionEl();
    explicit KelFunctionEl(const KelAtom& name);
    explicit KelFunctionEl(KelTable& table);
    KelFunctionEl(const KelFunctionEl& other);
    ~KelFunctionEl() override;
    KelFunctionEl& operator=(const KelFunctionEl& other);

    KEL_GET_SDO(KelFunctionEl)
    KEL_SET_EQUALTO(KelFunctionEl)

    KelTable& getProperties(bool edited) override;
    bool isDragSource(KelDragDropData& data) override;
    ProjectKind getKind() override { return kelFunctionKind; }
    KelRef<KelTypeElement> createTypeElement(KelObjectPath* path) override;
    void computeName() override;
    bool filterDesignProperty(KelAtom key) override;
    bool setMember(const KelAtom& key, KelData& value) override;
    void setIsBound(bool bound) override;
    // The headers of the return type and of each parameter's type.
    void getIncludeFiles(KelTable& files, bool header) override;

    // --- the function's operations, in this order
    // A new descriptor the caller owns: with `getter`, one returning `type`
    // without parameters; else one returning bool and taking a pointer to
    // `type` (and, with `dialog`, a pointer to a dialog).
    virtual KelSignatureDescriptor* getDefaultSigDescriptor(bool dialog, const KelAtom& type, bool getter);
    virtual long getParameterCount();
    virtual KelParameterDescriptor* getParameter(const KelAtom& name);
    virtual KelParameterDescriptor* getParameter(long index);
    // -1 when no parameter has the name.
    virtual long getParameterIndex(const KelAtom& name);

    KelSignatureDescriptor& signature() { return fSignature; }
    void signature(const KelSignatureDescriptor& descriptor);
    KelParameterDescriptor& returnType() { return fSignature.getReturnType(); }
    void setReturnType(KelParameterDescriptor& type) { fSignature.getReturnType() = type; }
    bool isConst() const { return fSignature.isConst(); }
    void isConst(bool on) { fSignature.isConst(on); }
    Linkage linkage() const { return fLinkage; }
    void linkage(Linkage linkage) { fLinkage = linkage; computeName(); }
    bool isVirtual() const { return fLinkage == kelVirtualLinkage; }
    bool findParameterName(const KelAtom& name) { return getParameter(name) != nullptr; }
    bool typeEqual(KelFunctionEl& other) { return fSignature.signatureTypesEqual(other.fSignature); }
    void resetAssociatedMembers();

    KelAtom terminateFunction() const { return fTerminateFunction; }
    KelAtom validateFunction() const { return fValidateFunction; }
    KelAtom initFunction() const { return fInitFunction; }
    KelAtom associatedFunction() const { return fAssociatedFunction; }
    void associatedFunction(const KelAtom& name) { fAssociatedFunction = name; }
    KelAtom associatedField() const { return fAssociatedField; }
    void associatedField(const KelAtom& name) { fAssociatedField = name; }
    KelAtom argAssociatedFieldName() const { return fArgumentField; }

    // One row of the edited form's associated members: the key, the member
    // it edits, its default name and whether a default signature goes with
    // it. The property objects that edit them come with the property sheet.
    struct AssociatedMember {
        KelAtom key;
        KelAtom defaultName;
        bool withSignature;
    };
    // The rows the edited form offers for the function's present signature.
    std::vector<AssociatedMember> associatedMembers();

    KelString fSignatureText;
    KelString fDisableWhenText;
    KelString fHideWhenText;

private:
    KelParameterDescriptor* singleObjectParameter();

    bool fReselect { false };
    [[maybe_unused]] KelSignatureDescriptor* fProposedSignature { nullptr };
    KelAtom fTerminateFunction;
    KelAtom fValidateFunction;
    KelAtom fInitFunction;
    KelAtom fAssociatedFunction;
    KelAtom fAssociatedField;
    KelAtom fArgumentField;
    KelSignatureDescriptor fSignature;
    Linkage fLinkage { kelPlainLinkage };
    KelTable* fDisableWhen { nullptr };
    KelTable* fHideWhen { nullptr };

public:
    // --- editing: the sheet's rows (classes/funcprops.cpp)
    // "Name", "Linkage" and "signature" beyond the member's own. A new
    // signature comes only as a pointer to a descriptor handed over in this
    // process (a void-pointer value), which the function copies; any other
    // value, a number read from a table say, is refused.
    bool setProperty(const KelAtom& key, KelData& value) override;
    using KelMemberEl::setProperty;
    // A refused name is put back into `name`; a good name in use beeps.
    bool nameChanged(KelData& name);
    // Set while the signature editor applies a declaration: a rename then
    // leaves re-selecting the function to the editor.
    bool signatureChanging() const { return fReselect; }
    void signatureChanging(bool on) { fReselect = on; }

private:
    void computeSignatureDependencies(bool remove);
    // The companion member a property key names; null for another key.
    KelAtom* associatedMember(const KelAtom& key);
};
