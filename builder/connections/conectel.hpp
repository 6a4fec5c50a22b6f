// The connections a class owns. KelConnectionEl is one named view of the
// class or one mapping from the class to another: it keeps the connection's
// descriptor (the table the class stores under "Views" and the runtime
// builds the view from), its members, and the project's dependency lists
// as the connection and the classes it names change. KelObjectConnection
// maps the class onto another class through one object-view mapper, its
// members the mapper elements; its three kinds are the control connection,
// whose stored form leaves the object types out, and the connections shown
// through an MFC controller class or a Java surrogate class.
#pragma once

#include "classes/classel.hpp"

#include <dialog.hpp>
#include <hookslot.hpp>

class KelMapperEl;

class KelConnectionEl : public KelMemberEl {
public:
    KelConnectionEl();
    // A stored descriptor, taken as it is; with `ownsTable` the element
    // deletes it.
    KelConnectionEl(KelTable& descriptor, bool ownsTable, bool readOnly);
    // The descriptor is copied (and owned); the members are not.
    KelConnectionEl(const KelConnectionEl& other);
    ~KelConnectionEl() override;
    KelConnectionEl& operator=(const KelConnectionEl& other);

    KEL_GET_SDO(KelConnectionEl)
    KEL_SET_EQUALTO(KelConnectionEl)

    // With true the sheet's "Name" only; with false the stored descriptor,
    // a copy. A new table the caller owns.
    KelTable& getProperties(bool namesOnly) override;
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelObjectDataArray* getView() override;
    ProjectKind getKind() override { return kelConnectionKind; }
    void computeName() override;
    bool deleteElement(KelProjectElement* member, bool flag) override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;
    void inspect() override { }
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override { return static_cast<bool>(fIsReadOnly); }

    // --- the connection's operations, in this order
    virtual void getConnectionDeadList(KelProjectElement* changed, KelClassEl* oldClass, KelClassEl* newClass);
    // Lets a kind adjust a candidate name during a rename.
    virtual void getFullName(KelString&) { }
    virtual KelAtom getPropertyEditingName() { return elementName(); }

    // Renames the connection; false, with the edited value put back to the
    // old name, when the name is nil or taken.
    bool nameChanged(KelData& value);
    void refreshConnectionTables();
    bool isLeftSide(KelProjectElement* element, KelObjectPath* path);
    bool isRightSide(KelProjectElement* element, KelObjectPath* path);
    void removeChildren();
    void deleteAllMemberDependencies();
    bool removingChildren() const { return fRemovingChildren; }

    KelAtom getConstructor() const { return fConstructor; }
    KelTable* getConnectionDescriptor() const { return fConnectionTable; }
    KelTable* getConnectionTable() const { return fConnectionTable; }
    KelTable* getLocalDescriptor() const { return fLocalDescriptor; }
    KelTable* getParentDescriptor() const { return fParentDescriptor; }
    KelTable* getShellDescriptor() const { return fShellDescriptor; }

    // Refreshes the views of the builder's dependency tool after a rename;
    // the frame, which owns the tool, installs it.
    static KelHookSlot<void (*)()> fDependencyViewsFunc;

    // --- published fields, in this order
    KelArray<KelProjectElement> fMembers;
    KelRef<KelClassEl> fRightSideClass;
    KelRef<KelConnectionEl> fThis;
    KelNum<bool> fIsCurrentConnection;

protected:
    virtual void initRightSideClass();
    // Makes a new owned descriptor from the builder's template; false, with
    // a message, when the builder has no such template.
    virtual bool getDefaultProperties(KelClassEl* cls, const KelAtom& templateName, const KelAtom& interactorName);

    void takeDescriptor(KelTable* descriptor, bool owns);
    void pointToSelf();
    void setRightSideClass(KelClassEl* cls);
    void giveBackOwnerCount();
    void setInteractorNames(const KelAtom& name);

    bool fRemovingChildren { false };
    KelAtom fConstructor;
    KelTable* fConnectionTable { nullptr };
    KelTable* fLocalDescriptor { nullptr };
    KelTable* fParentDescriptor { nullptr };
    KelTable* fShellDescriptor { nullptr };
    bool fOwnsConnectionTable { false };
    bool fRightSideIsOwner { false };
};

class KelObjectConnection : public KelConnectionEl {
public:
    KelObjectConnection();
    KelObjectConnection(KelTable& descriptor, bool ownsTable, bool readOnly);
    // A new connection of `cls`, mapping the class onto itself.
    KelObjectConnection(const KelAtom& name, KelClassEl* cls);
    KelObjectConnection(const KelObjectConnection& other);
    ~KelObjectConnection() override;
    KelObjectConnection& operator=(const KelObjectConnection& other);

    KEL_GET_SDO(KelObjectConnection)
    KEL_SET_EQUALTO(KelObjectConnection)

    KelTable& getProperties(bool namesOnly) override;
    ProjectKind getKind() override { return kelObjectConnectionKind; }
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;

    // --- the object connection's operation
    virtual void controlConnectionGroupChanged() { }

    // A mapper dragged from the factory list box is dropped as a copy and
    // opens the wizard on a new mapper; nothing else is taken, and a
    // read-only connection takes nothing.
    bool mightAcceptDrop(KelDragDropData& drag) override;
    bool acceptDrop(KelDragDropData& drag) override;
    // Runs the connection wizard on a new mapper (`editing` false: added
    // when the wizard answers OK) or on one of the members (restored when
    // it is cancelled). Answers null.
    KelProjectElement* invokeConnectWizard(KelMapperEl* mapper, bool editing);

    // The wizard's dialog, which the wizard installs when it loads: shows
    // it for `mapper` and answers how it ended, leaving the mapper it made
    // or edited in `mapper`. The default makes no dialog.
    static KelHookSlot<KelDialogReason (*)(KelObjectConnection& connection, KelRef<KelMapperEl>& mapper, bool editing)>
        fConnectWizardFunc;

    KelAtom getLeftType() const { return fLeftType; }
    void setLeftType(const KelAtom& type) { fLeftType = type; }
    KelAtom getRightType() const { return fRightType; }
    void setRightType(const KelAtom& type) { fRightType = type; }
    KelTable* getMapperTable() const { return fMapperTable; }
    // The right side becomes the class the value's type names; the mappers
    // go. A name that names no class changes nothing and answers false.
    bool connectionClassChanged(KelData& value);
    void cleanConnectionTables();

    // The class a change in progress would give the right side, written
    // before the owner is asked whether the connection may change.
    KelAtom fPendingTypeName;

protected:
    bool getDefaultProperties(KelClassEl* cls, const KelAtom& templateName, const KelAtom& interactorName) override;
    void getChildProperties();
    // The stored mapper description inside the local descriptor.
    KelTable* mapperTable();
    void writeMapperSides();
    KelAtom owningClassName();
    // Drops the mappers and takes the right side from `className`; false,
    // with a message, when no class has that name.
    bool resetRightSide(const KelAtom& className);

    KelAtom fLeftType;
    KelAtom fRightType;
    KelTable* fMapperTable { nullptr };
    KelTypedSeq* fMapChildren { nullptr };

private:
    void watchMembers();
    void memberSuperSelected(KelProbeObject* changed);
};

class KelControlConnection : public KelObjectConnection {
public:
    KelControlConnection() = default;
    KelControlConnection(KelTable& descriptor, bool ownsTable, bool readOnly)
        : KelObjectConnection(descriptor, ownsTable, readOnly)
    {
    }
    KelControlConnection(const KelAtom& name, KelClassEl* cls) : KelObjectConnection(name, cls) { }
    KelControlConnection(const KelControlConnection& other) = default;
    KelControlConnection& operator=(const KelControlConnection& other) = default;

    KEL_GET_SDO(KelControlConnection)
    KEL_SET_EQUALTO(KelControlConnection)

    KelTable& getProperties(bool namesOnly) override;
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
};

class KelMFCControlConnection : public KelObjectConnection {
public:
    KelMFCControlConnection();
    KelMFCControlConnection(KelTable& descriptor, bool ownsTable, bool readOnly);
    KelMFCControlConnection(const KelAtom& name, KelClassEl* cls);
    KelMFCControlConnection(const KelMFCControlConnection& other) = default;
    KelMFCControlConnection& operator=(const KelMFCControlConnection& other);

    KEL_GET_SDO(KelMFCControlConnection)
    KEL_SET_EQUALTO(KelMFCControlConnection)

    KelTable& getProperties(bool namesOnly) override;
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;

    void resetControlClass();
    KelAtom controllerClass() const { return fControllerClass; }

protected:
    void initRightSideClass() override;

private:
    KelAtom fCWndClass { "CWnd" };
    KelAtom fWindowClass;
    KelAtom fControllerClass { "KelMFCController" };
};

class KelJavaControlConnection : public KelObjectConnection {
public:
    KelJavaControlConnection();
    KelJavaControlConnection(KelTable& descriptor, bool ownsTable, bool readOnly);
    KelJavaControlConnection(const KelAtom& name, KelClassEl* cls);
    KelJavaControlConnection(const KelJavaControlConnection& other);
    ~KelJavaControlConnection() override;
    KelJavaControlConnection& operator=(const KelJavaControlConnection& other);

    KEL_GET_SDO(KelJavaControlConnection)
    KEL_SET_EQUALTO(KelJavaControlConnection)

    KelTable& getProperties(bool namesOnly) override;
    using KelConnectionEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool remove) override;
    // Any change of the mapper list asks for the class's Java sources anew.
    void controlConnectionGroupChanged() override;

    void resetJavaControlClass();
    KelAtom surrogateClass() const { return fSurrogateClass; }

protected:
    void initRightSideClass() override;

private:
    void watchMapperList();

    KelAtom fSurrogateClass { "KelJavaObject" };
    KelAtom fJavaClassName;
    KelAtom fJavaPackageName;
};

// Whether a meta-object belongs to one of the framework's own modules, not
// to an extension.
bool kelIsSystemModule(KelMetaObject* meta);
