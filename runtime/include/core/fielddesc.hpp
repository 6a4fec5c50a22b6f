// Member descriptors: small cursors over the fields, the functions or the
// connections (the views bound to a class) of a meta-object. A descriptor
// holds the meta-object and an index, answers every question about the
// member at that index, and steps through all members of its kind with ++
// and --. Readers of a descriptor that is not legal answer the neutral value
// of their kind (nil, null, 0, false or the caller's default) and never throw.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"
#include "metaobj.hpp"
#include "paradesc.hpp"
#include "string.hpp"

#include <keldata.hpp>

class KelSignatureDescriptor;

// Stored as a short under "Member Access Type".
enum KelMemberAccessType : int {
    kelPublicAccess = 0,
    kelPrivateAccess = 1,
    kelProtectedAccess = 2,
};

// Stored as an int under "Control Platform": which kind of dialog a control
// connection belongs to, as the dialog types.
enum KelControlPlatformType : int {
    kelMFCControlPlatform = 0,
    kelJavaControlPlatform = 1,
};

class KelMetaDescriptor {
public:
    KelMetaDescriptor(KelMetaObject* meta, long index) : fMetaObject(meta), fIndex(index) { }

    virtual ~KelMetaDescriptor();
    virtual long getCount() = 0;
    virtual KelAtom getName() = 0;
    virtual void indexChanged() = 0;
    virtual void setIndexFromName(const KelAtom& name) = 0;
    virtual void metaObjectChanged() = 0;
    // All four step through setIndex and answer isLegal() for the new index;
    // the postfix forms are the prefix forms.
    virtual bool operator++(int);
    virtual bool operator++();
    virtual bool operator--(int);
    virtual bool operator--();

    bool isLegal();
    operator int() { return isLegal(); }
    long getIndex() const { return fIndex; }
    KelMetaObject* getMetaObject() const { return fMetaObject; }
    void setIndex(long index);
    void setMetaObject(KelMetaObject* meta);

protected:
    KelMetaObject* fMetaObject;
    long fIndex;
};

class KelFieldDescriptor : public KelMetaDescriptor {
public:
    KelFieldDescriptor(KelMetaObject* meta = nullptr, long index = -1) : KelMetaDescriptor(meta, index) { }
    KelFieldDescriptor(KelMetaObject* meta, const KelAtom& name);

    long getCount() override;
    KelAtom getName() override;
    void indexChanged() override { }
    void setIndexFromName(const KelAtom& name) override;
    void metaObjectChanged() override { }

    // A missing value, or a descriptor that is not legal, gives the default.
    KelData& getAttribute(const KelAtom& name, const KelData& defaultValue);
    KelTable* getPropertyList();
    KelData& getProperty(const KelAtom& name, const KelData& defaultValue);
    KelAtom getFieldTypeName();
    KelAtom getElementTypeName();
    KelMetaObject* getFieldTypeMetaObject();
    KelMetaObject* getElementTypeMetaObject();
    bool getIsInherited();
    KelAtom getClassDeclarator();
    KelIndirectionType getIndirectionType() { return getIsPointer() ? kelPointer : kelByValue; }

    KelAtom getPrettyName();
    KelData getValue();
    long getFieldId();
    bool getIsPointer();
    bool getIsShared();
    bool getPersistent();
    bool getPrimaryKey();
    bool getIsArray();
    KelMemberAccessType getMemberAccessType();
    bool getIsStatic();
    KelAtom getArrayElementType();

    // The field's declaration; qualify puts "Class::" before the name,
    // allowStatic lets a static field say so.
    void getFieldSignature(KelString& out, bool qualify, bool allowStatic);

protected:
    void buildSignature(KelString& out, KelMetaObject* typeMeta, bool isStatic, bool allowStatic,
                        KelIndirectionType indirection, const KelAtom& typeName, const KelAtom& name);
};

class KelFunctionDescriptor : public KelMetaDescriptor {
public:
    KelFunctionDescriptor(KelMetaObject* meta = nullptr, long index = -1) : KelMetaDescriptor(meta, index) { }
    KelFunctionDescriptor(KelMetaObject* meta, const KelAtom& name);

    long getCount() override;
    KelAtom getName() override;
    void indexChanged() override { setSignature(nullptr); }
    void setIndexFromName(const KelAtom& name) override;
    void metaObjectChanged() override { setSignature(nullptr); }

    KelData& getAttribute(const KelAtom& name, const KelData& defaultValue);
    KelTable* getPropertyList();
    KelData& getProperty(const KelAtom& name, const KelData& defaultValue);
    bool getIsInherited();
    KelAtom getClassDeclarator();

    bool getIsVirtual();
    KelMemberAccessType getMemberAccessType();
    bool getIsStatic();
    KelAtom getInitFunctionName();
    KelAtom getTerminateFunctionName();
    KelAtom getAssociatedFunctionName();
    KelAtom getAssociatedFieldName();
    KelAtom getArgAssociatedFieldName();
    KelAtom getValidateFunctionName();
    bool hasInitFunction() { return getInitFunctionName() != KEL_NIL_ATOM; }
    bool hasTerminateFunction() { return getTerminateFunctionName() != KEL_NIL_ATOM; }
    bool hasValidateFunction() { return getValidateFunctionName() != KEL_NIL_ATOM; }
    bool hasAssociatedGet() { return getAssociatedFunctionName() != KEL_NIL_ATOM; }
    bool isGet() { return getAssociatedFieldName() != KEL_NIL_ATOM; }
    // Exactly one parameter, of a real type.
    bool isSet();

    // The shared descriptor of the class's signature list; an empty scratch
    // signature for a function without one. Not owned by the descriptor.
    KelSignatureDescriptor* getSignature();
    void setSignature(KelSignatureDescriptor* signature) { fSignature = signature; }
    // One scratch signature for the process, emptied on every call.
    static KelSignatureDescriptor* getTempSignatureDescriptor();

    KelParameterDescriptor& getReturnType();
    KelMetaObject* getReturnTypeMetaObject();
    // Asking for the parameter one past the last appends a "void" one.
    KelParameterDescriptor& getArgumentType(long index);
    KelAtom getArgumentName(long index);
    long hasArgumentType(const KelAtom& type);

    // flags: 1 "virtual "/"static ", 2 qualify with the class, 4 names and
    // default values from the class description, 8 print default values.
    void getFunctionSignature(KelString& out, int flags);
    void getMangledFunctionSignature(KelString& out, bool unused);
    void getParameterList(KelString& names, KelString& inits);

private:
    KelSignatureDescriptor* fSignature { nullptr };
};

class KelConnectionDescriptor : public KelMetaDescriptor {
public:
    KelConnectionDescriptor(KelMetaObject* meta = nullptr, long index = -1) : KelMetaDescriptor(meta, index) { }
    // A composed view is looked up with its dialog type, among inherited
    // connections too; a control by name.
    KelConnectionDescriptor(KelMetaObject* meta, const KelAtom& name, bool composed, KelDialogType dialogType);
    KelConnectionDescriptor(const KelAtom& className, const KelAtom& name, bool composed, KelDialogType dialogType);
    // A connection that no class holds: only its table.
    explicit KelConnectionDescriptor(KelTable* connection);

    long getCount() override;
    KelAtom getName() override;
    void indexChanged() override { fConnection = nullptr; }
    // A control first, then a composed view of either dialog type.
    void setIndexFromName(const KelAtom& name) override;
    void metaObjectChanged() override { fConnection = nullptr; }

    // Only a descriptor with a table of its own is renamed.
    void setName(const KelAtom& name);
    // Without a table: nil, null or 0.
    KelAtom getCreateName();
    KelAtom getMenuCreateName();
    KelTable* getShellDesc();
    KelTable* getParentDesc();
    KelTable* getLocalDesc();
    KelInteractorType getInteractorType();
    bool isComposedView();
    KelControlPlatformType getControlPlatformType();

    void setConnectionTable(KelTable* connection) { fConnection = connection; }
    // Read from the meta-object on first use while the descriptor is legal.
    KelTable* getConnectionTable();

private:
    KelTable* fConnection { nullptr };
};
