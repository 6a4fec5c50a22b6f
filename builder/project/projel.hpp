// The base of everything a project is made of, KelProjectElement, with the
// two small families beside it: KelProjElClient, through which an element
// tells the trees and lists that show it what changed, and the adapters
// (KelAdapter, and the dependency and property plug-in points with the
// record a dependency adapter leaves, KelDependencyEl). An element has a
// label and a name atom, a type number and a read-only flag, change
// clients, per-element property tables and a meta file, and takes part in
// the dependency protocol: record, compute the dead list, resolve with the
// user, repair, rename. The base answers neutrally nearly everywhere;
// subclasses override what applies to them.
#pragma once

#include "glue/builderglue.hpp"

#include <array.hpp>
#include <atomstring.hpp>
#include <dialog.hpp>
#include <hookslot.hpp>
#include <filepath.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objpath.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <shell.hpp>

class KelConnectionEl;
class KelDependencyAdp;
class KelDragDropData;
class KelMapperEl;
class KelProjElClient;
class KelShell;
class KelTypeElement;

class KelProjectElement : public KelObject {
public:
    enum ProjectKind : int {
        kelPlainElement = 0,
        kelFieldKind = 1,
        kelFunctionKind = 3,
        kelConnectionKind = 4,
        kelMemberKind = 5,
        kelClassKind = 6,
        kelControlKind = 7,
        kelObjectConnectionKind = 8,
        kelComClassKind = 10,
        kelOtherClassKind = 11,
        kelEnumTagKind = 12,
        kelFieldTemplateKind = 17,
        kelTemplateFieldKind = 18,
    };

    KelProjectElement();
    // The label, type, read-only state and name; no shell, no clients, both
    // flags false, and no probe on the read-only state.
    KelProjectElement(const KelProjectElement& other);
    ~KelProjectElement() override;
    // Under a compressor, so that the element's probes fire once; marks the
    // element dirty.
    KelProjectElement& operator=(const KelProjectElement& other);

    KEL_GET_SDO(KelProjectElement)
    KEL_SET_EQUALTO(KelProjectElement)

    // --- the object's operations
    // A new empty table the caller owns.
    KelTable& getProperties(bool forBuilder) override;
    bool setProperty(const KelAtom& key, KelData& value, bool forBuilder) override;
    using KelObject::setProperties;

    // --- the element's operations, in this order
    virtual KelObjectDataArray* getView();
    virtual bool isDragSource(KelDragDropData& data);
    virtual bool mightAcceptDrop(KelDragDropData& data);
    virtual bool acceptDrop(KelDragDropData& data);
    // The dependents: the elements that depend on this one.
    virtual KelObjectDataArray* getDependencies();
    virtual KelString getFullyQualifiedName();
    // The dependents that a pending change would invalidate.
    virtual KelObjectDataArray* getDeadDependencies();
    virtual int numConnections(KelObjectPath* path, KelConnectionEl* connection, bool rightSide);
    virtual int numConnections();
    virtual KelObjectDataArray* getConnectionView();
    // The label edited in a tree: a "Name" property change.
    virtual bool validateChangeLabel(KelString& newLabel);
    virtual bool canDelete(bool interactiveDelete);
    virtual ProjectKind getKind();
    virtual KelString getValidDropName();
    virtual void select();
    virtual KelAtom ownerClassName();
    virtual KelAtom memberName();
    virtual KelAtom className();
    // Accepts and stores nothing; subclasses answer false to refuse.
    virtual bool setProperty(const KelAtom& key, KelData& value);
    virtual bool propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue);
    virtual void setProperties(KelTable& table);
    virtual void getMetaProperties(KelTable& out);
    virtual KelTable* getPropertyTable();
    // Writes the element's meta file under the directory's "meta".
    virtual void saveProject(KelFilePath directory);
    virtual KelString getMetaFilePath();
    virtual KelString getMetaFileDir();
    virtual KelString getMetaFileName();
    virtual KelString getMetaFileType();
    virtual KelAtom getDefaultName(const KelString& prefix);
    virtual long getIndex(KelObjectDataArray& array, const KelAtom& name);
    virtual void addElement(KelProjectElement* element, bool flag);
    // Appends for a negative index, else inserts there; the clients hear
    // the child added.
    virtual void addElement(KelObjectDataArray& array, KelProjectElement* element, long index);
    virtual KelRef<KelTypeElement> createTypeElement(KelObjectPath* path);
    virtual void computeName();
    virtual bool deleteSelf(bool flag);
    virtual bool changeElement(KelProjectElement* element);
    virtual bool deleteElement(KelProjectElement* element, bool flag);
    virtual bool moveElement(KelProjectElement* element, KelProjectElement* target);
    virtual void copyElement(KelProjectElement* element, KelProjectElement* target);
    virtual bool computeReadOnlyList();
    virtual void deleteDependency(KelProjectElement* gone);
    virtual void changeDependency(KelProjectElement* changed);
    virtual void computeDeadList(KelProjectElement* a, KelProjectElement* b);
    virtual bool resolveDependencies(KelProjectElement* a, KelProjectElement* b, bool interactive);
    virtual void changeDependencies(KelProjectElement* a, bool flag);
    virtual bool dependencyValid(KelProjectElement* changed, KelProjectElement* a, KelProjectElement* b);
    virtual void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName);
    virtual void computeDependencies(bool flag);
    virtual void updateTypeDependency(const KelAtom& typeName, bool remove);
    virtual void updateFileDependency(const KelString& fileName, bool header, bool remove);
    // Records the dependent once, or forgets it.
    virtual void updateDependency(KelProjectElement& dependent, bool remove);
    virtual KelObjectPath getPath(KelObjectDataArray* array);
    virtual bool canConnect();
    virtual KelRef<KelProjectElement> createProjectElement(KelProjectElement* parent, bool flag);
    virtual void inspect();
    virtual void shellBeingClosed();
    virtual void selected();
    virtual void isDirty(bool dirty);
    virtual bool isDirty();
    virtual void generatedSuccessfully();
    virtual void isReadOnly(bool readOnly);
    virtual bool isReadOnly();

    // --- the rest
    KelAtom elementName() const { return fElementName; }
    // Sets the name and computes the label from it.
    void elementName(const KelAtom& name);
    bool isNew() const { return fIsNew; }
    void isNew(bool fresh) { fIsNew = fresh; }

    KelSeq* getClientList() { return &fClients; }
    void addClient(KelProjElClient* client);
    void addClientIfNew(KelProjElClient* client);
    // The last occurrence, searched from the end.
    void removeClient(KelProjElClient* client);
    void elementChanged();

    long getUniqueId();
    void projectElementSuperSelected(KelNum<long>* index);
    bool removeElement(KelObjectDataArray& array, long index, bool notify);
    bool removeElement(KelObjectDataArray& array, KelProjectElement* element, bool notify);
    void setElement(KelObjectDataArray& array, KelProjectElement* element);
    void expandArrayView(KelObjectDataArray& array, long index);
    int numRightConnections(KelObjectPath* path, KelConnectionEl* connection);
    int numLeftConnections(KelObjectPath* path, KelConnectionEl* connection);
    // Where the mapper stands among the element's connections at the path,
    // on the side asked: `index` its place in the connection's list and
    // `ordinal` the number of the element's connections on that side before
    // it; both -1 when the mapper does not have the element there.
    void getConnectionInfo(KelObjectPath* path, KelMapperEl* mapper, int& index, int& ordinal, bool rightSide);

    KelRef<KelShell>& getOpenShell() { return fOpenShell; }

    // The commands of the element's context menu, in their table's order.
    void cutCommand();
    void copyCommand();
    void pasteCommand();
    void deleteCommand();
    void editPropertiesCommand();
    void showConnectionsCommand();
    void showDependenciesCommand();
    void helpCommand();
    void inspectCommand();
    void convertPlatformCommand();
    void testCommand();

    static void selectElement(KelObjectDataArray& array, const KelAtom& name);
    static KelProjectElement* getElement(KelObjectDataArray& array, const KelAtom& name);
    static long getElementNameIndex(KelObjectDataArray& array, const KelAtom& name);
    static long getElementIndex(KelObjectDataArray& array, KelProjectElement* element);
    static long findInsertLocation(const KelAtom& name, KelArray<KelProjectElement>& array);
    static bool nameFound(KelObjectDataArray& array, const KelAtom& name);
    static KelAtom getDefaultListName(KelObjectDataArray& array, const KelString& prefix);
    // The element an array holds at an index; null for another object.
    static KelProjectElement* elementAt(KelObjectDataArray& array, long index);

    // --- published fields, in this order
    KelString fName;
    KelNum<int> fType;
    static KelNum<int> fCurrentViewType;
    static KelPrimitiveArray<KelAtomString> fReadOnlyErrorList;
    KelNum<bool> fIsReadOnly;

    // The element that receives the add or drop now in progress.
    static KelProjectElement* fCurrentAddContextEl;

    // Shows a non-empty dead list and answers how the user left it; the
    // dependency tool fills it. Until then nobody is asked and the change
    // is refused.
    static KelHookSlot<KelDialogReason (*)(KelProjectElement& element)> fDependencyDialogFunc;

    // Hands the element to the file tab's header or source list, which
    // records it with the file of that name or forgets it; the file tab
    // fills it. Until then nothing is recorded.
    static KelHookSlot<void (*)(KelProjectElement& element, const KelString& fileName, bool header, bool remove)>
        fFileDependencyFunc;

    // The walks over a connection's part that concerns an element at a
    // path: the number of items found, and the connection index of a mapper.
    // The connection elements, which know mappers and controls, fill them;
    // until then an element has no connections.
    static KelHookSlot<int (*)(KelProjectElement& element, KelObjectPath* path, KelConnectionEl* connection,
                               bool rightSide)>
        fConnectedCountFunc;
    static KelHookSlot<void (*)(KelProjectElement& element, KelObjectPath* path, KelMapperEl* mapper, int& index,
                                int& ordinal, bool rightSide)>
        fConnectionInfoFunc;

    // What the context menu's commands ask of the builder frame, which
    // carries them out on the selection; the frame fills the slot. Until
    // then they do nothing.
    enum class FrameCommand {
        deleteSelection,
        editPropertySheet,
        showConnections,
        editDependencies,
        searchOnHelp,
        simulateLayout,
        translateSelectedView
    };
    static KelHookSlot<void (*)(FrameCommand command)> fFrameCommandFunc;

protected:
    virtual void updateNameDependency(const KelAtom& oldName, const KelAtom& newName);

    // The check a rename validator makes first: false, after the read-only
    // error dialog, when a read-only class depends on the element.
    bool nameChanged(KelData& newName);
    // The probe callbacks on the label, the type and the read-only state.
    void nameChanged(KelString& label);
    void typeChanged(KelNum<int>& type);
    void enableChanged(KelNum<bool>& readOnly);
    KelTable& getSubPropertyList(KelObjectDataArray* array, bool forBuilder);
    void getPrimitiveTypeName(const KelAtom& type, KelString& out);
    // The name atom alone, the label left as it is.
    void setNameAtom(const KelAtom& name) { fElementName = name; }
    // The read-only error dialog ("Dialog") over fReadOnlyErrorList.
    void showReadOnlyError();
    // The user toggled "Affect Subclasses" in the open dependency dialog:
    // a class computes its dead list again with the new answer. Other
    // elements have no subclasses to affect.
    virtual void includeSubClassChanged(KelNum<bool>* subclasses);
    // The arguments of the resolveDependencies whose dialog is open; valid
    // only while it is.
    static KelProjectElement* fResolveParent;
    static KelProjectElement* fResolveNewParent;
    static bool fResolveInteractive;

    // The child array's element at `index` is announced as `state` to the
    // clients, held by the array's active element while they run.
    void announceChild(KelObjectDataArray& array, long index, int state);

private:
    // The dialog watches its "Affect Subclasses" for the element shown.
    friend class KelDependencyTool;

    void watchOwnMembers(bool withReadOnly);
    void nameProbe(KelProbeObject* changed);
    void typeProbe(KelProbeObject* changed);
    void enableProbe(KelProbeObject* changed);
    template <class Call>
    void tellClients(Call call);

    KelRef<KelShell> fOpenShell;
    long fNameProbe { -1 };
    long fTypeProbe { -1 };
    long fReadOnlyProbe { -1 };
    KelSeq fClients { sizeof(KelProjElClient*), 4 };
    KelAtom fElementName;
    bool fIsNew { false };
    bool fIsDirty { false };
};

// Two labels equal without regard to case.
bool lookupProjectElementByName(const KelProjectElement& a, const KelProjectElement& b);
// The labels compared without regard to case: the order of the type,
// resource and connection lists.
int sortProjectElementsByName(const KelProjectElement& a, const KelProjectElement& b);

// What an element tells the trees and lists that show it. Clients are held
// as plain pointers: a client removes itself before it goes.
class KelProjElClient : public KelObject {
public:
    enum ChildState : int {
        kelChildAdded = 0,
        kelChildRemoved = 1,
        kelChildChanged = 2,
    };

    KelProjElClient() = default;
    KelProjElClient(const KelProjElClient& other) : KelObject(other) { }
    ~KelProjElClient() override;
    KelProjElClient& operator=(const KelProjElClient& other);

    KEL_GET_SDO(KelProjElClient)
    KEL_SET_EQUALTO(KelProjElClient)

    virtual void nameChanged(KelProjectElement* element);
    virtual void typeChanged(KelProjectElement* element);
    virtual void elementChanged(KelProjectElement* element);
    virtual void enableChanged(KelProjectElement* element);
    // The array's active element holds the child concerned meanwhile.
    virtual void childrenChanged(KelProjectElement* element, KelObjectDataArray& array, ChildState state);
};

// The base of every pluggable element that works on the project.
class KelAdapter : public KelProjectElement {
public:
    KelAdapter() = default;
    // The name atom only; the label stays empty.
    explicit KelAdapter(const KelAtom& name);
    KelAdapter(const KelAdapter& other) : KelProjectElement(other) { }
    ~KelAdapter() override;
    KelAdapter& operator=(const KelAdapter& other);

    KEL_GET_SDO(KelAdapter)
    KEL_SET_EQUALTO(KelAdapter)

    void setName(const KelAtom& name);
    KelAtom getName() const { return elementName(); }

    KelString fConfigName;
};

// A plug-in that records and repairs dependencies in its own terms; the
// first argument is always the dependent it answers for.
class KelDependencyAdp : public KelAdapter {
public:
    KelDependencyAdp() = default;
    explicit KelDependencyAdp(const KelAtom& name) : KelAdapter(name) { }
    KelDependencyAdp(const KelDependencyAdp& other) : KelAdapter(other) { }
    ~KelDependencyAdp() override;
    KelDependencyAdp& operator=(const KelDependencyAdp& other);

    KEL_GET_SDO(KelDependencyAdp)
    KEL_SET_EQUALTO(KelDependencyAdp)

    using KelProjectElement::computeDeadList;
    using KelProjectElement::computeDependencies;
    using KelProjectElement::changeDependency;
    using KelProjectElement::changeDependencyName;
    using KelProjectElement::deleteDependency;
    using KelProjectElement::dependencyValid;

    virtual void computeDependencies(KelProjectElement& dependent, bool flag);
    virtual bool dependencyValid(KelProjectElement& dependent, KelProjectElement* changed, KelProjectElement* a,
                                 KelProjectElement* b);
    virtual void deleteDependency(KelProjectElement& dependent, KelProjectElement* gone);
    virtual void changeDependency(KelProjectElement& dependent, KelProjectElement* changed);
    virtual void changeDependencyName(KelProjectElement& dependent, KelProjectElement* renamed,
                                      const KelAtom& oldName, const KelAtom& newName);
    // Records in the target's dependents that the dependent depends on it
    // through this adapter, once; with `remove`, forgets it.
    virtual void addDependency(KelProjectElement* dependent, KelProjectElement* target, bool remove);
    virtual void computeDeadList(KelProjectElement& element, KelProjectElement* a, KelProjectElement* b);
};

// A plug-in that filters the property sheet's tables and may veto changes.
class KelPropertyAdp : public KelAdapter {
public:
    KelPropertyAdp() = default;
    explicit KelPropertyAdp(const KelAtom& name) : KelAdapter(name) { }
    KelPropertyAdp(const KelPropertyAdp& other) : KelAdapter(other) { }
    ~KelPropertyAdp() override;
    KelPropertyAdp& operator=(const KelPropertyAdp& other);

    KEL_GET_SDO(KelPropertyAdp)
    KEL_SET_EQUALTO(KelPropertyAdp)

    using KelProjectElement::propertyChanged;

    virtual void filterPropertyTable(KelProjectElement& element, KelTable& table);
    virtual bool propertyChanged(KelProjectElement& element, KelTypedSeq& path, KelData& oldValue,
                                 const KelAtom& key, KelData& newValue);
    virtual bool propertyChanged(KelProjectElement& element, const KelAtom& key, KelData& value);
};

// The record a dependency adapter leaves in a target's dependents: it
// stands for its dependent and forwards every question to its adapter. It
// shows the label and type its dependent had when it was recorded.
class KelDependencyEl : public KelProjectElement {
public:
    KelDependencyEl() = default;
    KelDependencyEl(KelProjectElement* dependent, KelDependencyAdp* adapter);
    KelDependencyEl(const KelDependencyEl& other);
    ~KelDependencyEl() override;
    KelDependencyEl& operator=(const KelDependencyEl& other);

    KEL_GET_SDO(KelDependencyEl)
    KEL_SET_EQUALTO(KelDependencyEl)

    KelProjectElement* getProjEl() const { return fDependent; }
    KelDependencyAdp* getDependencyAdp() const;
    // The same dependent through the same adapter.
    bool standsForSameAs(const KelDependencyEl& other) const;

    KelObjectDataArray* getDependencies() override;
    KelObjectDataArray* getDeadDependencies() override;
    void deleteDependency(KelProjectElement* gone) override;
    void changeDependency(KelProjectElement* changed) override;
    void computeDeadList(KelProjectElement* a, KelProjectElement* b) override;
    bool dependencyValid(KelProjectElement* changed, KelProjectElement* a, KelProjectElement* b) override;
    void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName) override;
    void computeDependencies(bool flag) override;

private:
    KelRef<KelProjectElement> fDependent;
    KelRef<KelObject> fAdapter;
};
