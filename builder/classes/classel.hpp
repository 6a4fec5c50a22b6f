// KelClassEl, the builder's element for one class of the open project: a
// user class, an enumeration, a class template or an instance of one, or,
// read-only, a class a library registered. It owns the class's members, its
// connections and its file names, and the project stores it as its table
// form. Beside the data and the table form it answers the lookups the rest
// of the builder asks of a class: the element of a class name, members by
// name and kind, inherited members, the owner of a member, default names
// and the display label.
#pragma once

#include "classes/memberel.hpp"

#include <metaobj.hpp>
#include <signal.hpp>

#include <iosfwd>
#include <memory>
#include <vector>

class KelConnectionEl;
class KelDragDropData;
class KelDragDropList;
class KelFilePropertyObject;
class KelProjectMetaObject;
class KelPropertyObject;

class KelClassEl : public KelProjectElement {
public:
    enum KelTypeCategory : int {
        kelPrimitiveCategory = 0,
        kelClassCategory = 1,
        kelEnumerationCategory = 2,
    };
    enum SuperClassAccess : int {
        kelPublicAccess = 0,
        kelPrivateAccess = 1,
        kelProtectedAccess = 2,
    };

    KelClassEl();
    // A registered class (a library's, or a project class found by its
    // meta-object).
    KelClassEl(KelMetaObject& meta, bool readOnly);
    // A class from its table form.
    KelClassEl(KelTable& table, bool readOnly);
    // A class read from its class file; the table read is stored into the
    // type list at the index (freed when there is no list).
    KelClassEl(KelFilePath path, KelTable* typeList, int index);
    // A new class or enumeration; a nil name takes the project's default.
    KelClassEl(const KelAtom& name, bool isEnumeration);
    // A new subclass of `parent` (nil name: the project's default), added
    // to the parent's subclasses; a subclass of a project class is
    // generated into its parent's files.
    KelClassEl(KelClassEl& parent, const KelAtom& name, bool isEnumeration);
    KelClassEl(const KelClassEl& other);
    ~KelClassEl() override;
    // A new class from this one's table form under `name`, owned by the
    // caller; a persistent duplicate gets an id of its own.
    virtual KelClassEl* copyClassElement(const KelAtom& name);
    KelClassEl& operator=(const KelClassEl& other);

    KEL_GET_SDO(KelClassEl)
    KEL_SET_EQUALTO(KelClassEl)

    // With false the table form (a new table the caller owns).
    KelTable& getProperties(bool edited) override;
    // The subclasses while the class view shows the hierarchy, else none.
    KelObjectDataArray* getView() override;
    KelObjectDataArray* getConnectionView() override { return &fConnectionView; }
    // 6 for classes, class templates and their instances, 11 for an
    // enumeration, 0 for anything else.
    ProjectKind getKind() override;
    KelObjectDataArray* getDependencies() override;
    KelObjectDataArray* getDeadDependencies() override;
    // The dependents that use the class by value.
    int numConnections() override;
    // The dependents that take part in `connection` (on the given side of
    // an object connection); the path is not consulted.
    int numConnections(KelObjectPath* path, KelConnectionEl* connection, bool rightSide) override;
    KelAtom className() override { return elementName(); }
    KelTable* getPropertyTable() override;
    KelRef<KelTypeElement> createTypeElement(KelObjectPath* path) override;
    void computeName() override;
    using KelProjectElement::getDefaultName;

    // --- the class views
    // Keeps only the fields, functions, classes and enumerations of the
    // connection view, which keeps its expansion.
    virtual void buildConnectionView();
    virtual void resetMembersArray();

    // --- the dependents of members
    // On the field, else the function, else the connection of the name.
    virtual void updateMemberDependency(const KelAtom& name, KelProjectElement* element, bool remove);
    // Kinds 1 field, 3 function, 4 and 8 connection; nothing for others.
    virtual void updateMemberDependency(const KelAtom& name, ProjectKind kind, KelProjectElement* element,
                                        bool remove);
    virtual void updateFieldDependency(const KelAtom& name, KelProjectElement* element, bool remove);
    virtual void updateFunctionDependency(const KelAtom& name, KelProjectElement* element, bool remove);
    virtual void updateConnectionDependency(const KelAtom& name, KelProjectElement* element, bool remove);

    // --- the class file
    // The table of a class file, owned by the caller; throws the class
    // library's file exception when the file cannot be read.
    virtual KelTable* loadTable(KelFilePath path);
    // Rebuilds the class from its file and answers the table read; a file
    // that cannot be read is reported and leaves an empty read-only class
    // named after the file, and null.
    virtual KelTable* load(KelFilePath path);

    // --- names
    // Takes the new name in `name` or refuses it (a refusal that found the
    // name taken shows the present name again in `name`).
    virtual bool nameChanged(KelData& name);
    // The instance name of a class template with its default arguments, as
    // seen from `viewer` (whose own parameters stay open); with `create`
    // the project gains that template class when it lacks it.
    static KelAtom computeTemplateTypeName(KelClassEl* templ, KelClassEl* viewer, bool create);
    static void addTemplateClass(const KelAtom& name, KelClassEl& templ);

    // --- the parts of a template superclass name, Map<K,V>
    // Settles `name` as the superclass: a template class it names is made
    // when missing, a class template alone takes its default instance.
    // False when the name's template is unknown (the name is kept).
    bool computeSuperClassTypeName(const KelAtom& name);
    KelAtom superClassTemplateTypeName() const;
    // Argument `index`, the last one when there are fewer, nil when none.
    KelAtom superClassTemplateParameter(int index) const;
    // Replaces argument `index`; false (name unchanged) when there is none.
    bool superClassTemplateParameter(int index, const KelAtom& value);
    KelAtom getBaseTemplateClassName() const;
    // Rewrites a template class name after the class `oldName` was renamed.
    static KelAtom templateNameChange(const KelAtom& name, const KelAtom& oldName, const KelAtom& newName);
    void computeTemplateNameChange(KelAtom& name, const KelAtom& oldName, const KelAtom& newName, bool notify);

    // --- meta type and kinds
    KelMetaObject::MetaType getMetaType() const { return fMetaType; }
    KelTypeCategory getStructType() const { return fStructType; }
    bool isClass() const;
    bool isPrimitiveClass() const;
    bool isEnumeration() const { return fMetaType == KelMetaObject::kelMetaEnumeration; }
    bool isClassTemplate() const { return fMetaType == KelMetaObject::kelMetaClassTemplate; }
    bool isTemplateClass() const { return fMetaType == KelMetaObject::kelMetaTemplateClass; }
    bool isFramework() const { return fIsFramework; }
    bool isBuilderType() const { return fIsBuilderType; }

    // --- plain accessors
    KelAtom superClass() const { return fSuperClass; }
    // Sets the superclass; refuses (and changes nothing) a name that would
    // make the class its own ancestor.
    virtual void superClass(const KelAtom& name);
    // Whether `name` may become the superclass: not the class itself nor one
    // of the project classes below it.
    bool canTakeSuperClass(const KelAtom& name);
    SuperClassAccess superClassAccess() const { return static_cast<SuperClassAccess>(fAccess); }
    KelString getSuperClassAccessString() const;
    KelString headerFile() const { return fHeaderFile; }
    virtual void headerFile(const KelString& file);
    KelString implementationFile() const { return fImplementationFile; }
    virtual void implementationFile(const KelString& file);
    KelString lastHPPGenerated() const { return fLastHPPGenerated; }
    KelString lastCPPGenerated() const { return fLastCPPGenerated; }
    KelString lastClassGenerated() const { return fLastClassGenerated; }
    void lastClassGenerated(const KelString& name) { fLastClassGenerated = name; }
    KelAtom mfcMixInClass() const { return fMFCMixInClass; }
    KelString mfcHeaderFile() const { return fMFCHeaderFile; }
    bool getPersistent() const { return fPersistent; }
    void setPersistent(bool persistent);
    bool getIsBound() const { return fIsBound; }
    void setIsBound(bool bound);
    KelAtom getDBTableName() const { return fDBTableName; }
    void setDBTableName(const KelAtom& name) { fDBTableName = name; }
    long getClassId() const { return fClassId; }
    void setClassId(long id) { fClassId = id; }
    KelMetaObject* getMetaObject() const { return fMetaObject; }
    void setMetaObject(KelMetaObject* meta) { fMetaObject = meta; }
    // Unregisters and deletes the class's own design-time meta-object.
    void removeMetaObject();
    // The registration of the class's own meta-object follows its name.
    void metaObjectNameChanged();
    void setDependencyAdp(KelDependencyAdp* adapter) { fDependencyAdp = adapter; }
    void setJavaDirty() { fJavaDirty = true; }
    // The project's own classes: those without a meta-object of a library.
    bool isProjectClass() const;
    // The "Views" list as it was read, connections included; null when the
    // class has none.
    KelTable* storedViews() const { return fViews.get(); }
    // The view's entry in that list becomes a copy of its descriptor, so
    // that the class's meta-object builds the view as it is now.
    void storeView(const KelAtom& name, const KelTable& descriptor);
    // The property list's "Connection Templates", made empty when absent.
    KelTable* getConnectionTemplateTable();

    // --- lookups
    // The class element of a name: the project's, else one made once from
    // the registered meta-object and kept; null when neither exists.
    static KelRef<KelClassEl> getClassEl(const KelAtom& name);
    KelRef<KelClassEl> getSuperClassEl();
    bool isSubclass(const KelAtom& name);
    KelMemberEl* getMember(const KelAtom& name, ProjectKind kind);
    KelMemberEl* getMember(const KelAtom& name);
    KelFieldEl* getField(const KelAtom& name);
    KelFunctionEl* getFunction(const KelAtom& name);
    KelConnectionEl* getConnection(const KelAtom& name);
    KelConnectionEl* getConnection(const KelShell* shell);
    KelFunctionEl* getInheritedFunction(const KelAtom& name);
    KelFieldEl* getInheritedField(const KelAtom& name);
    // The project class that defines the member, walking up from this one;
    // null when the chain leaves the project first, `ownerName` then the
    // first superclass outside it.
    KelClassEl* getMemberOwner(const KelAtom& name, KelAtom& ownerName, ProjectKind kind);
    // Whether a reference to the member, found from this class, stays valid
    // when the class whose superclass changes (fSuperClassChanging) moves
    // under `newParent`.
    virtual bool memberStillValid(const KelAtom& name, KelClassEl* newParent, ProjectKind kind);
    void getMatchingSignatures(KelPrimitiveArray<KelAtomString>* names, KelSignatureDescriptor* signature,
                               bool acceptBooleanGetters);
    bool memberNameFound(const KelAtom& name, bool inherited);
    KelAtom getDefaultName(const KelString& base, bool inherited);
    bool hasJavaDialog();
    bool inheritsJavaDialog();
    void selectMember(const KelAtom&) { }

    // --- template parameters
    int getTemplateParamCount();
    KelParameterDescriptor* getTemplateParam(const KelAtom& name);
    KelParameterDescriptor* getTemplateParam(int index);
    // -1 when no parameter has the name.
    long getTemplateParamIndex(const KelAtom& name);
    bool isTemplateParamName(const KelAtom& name) { return getTemplateParamIndex(name) >= 0; }

    // The default file of a class name, for a header or an implementation.
    static KelString defaultFileName(const KelAtom& name, bool header);

    // --- published fields, in this order
    KelArray<KelClassEl> fSubclasses;
    KelArray<KelFieldEl> fFields;
    KelArray<KelFunctionEl> fFunctions;
    KelArray<KelProjectElement> fConnections;
    KelNum<bool> fJavaDirty;

    // Class elements made for library classes the project does not define.
    static KelArray<KelClassEl> fClassElList;
    // The dead list that the connections of the class being examined add
    // to while a dead list is computed; null outside a computation.
    static KelRef<KelObjectDataArray> fCurrentDeadList;
    // The class whose superclass the change in progress replaces.
    static KelAtom fSuperClassChanging;

    // The element of a stored connection, made by the connection elements;
    // null keeps the entry as a table (views not yet made into elements,
    // and entries that are refused).
    static KelHookSlot<KelProjectElement* (*)(KelTable& descriptor, KelClassEl& owner)> fConnectionFunc;
    // A member of the connection list as a connection; null for another.
    static KelHookSlot<KelConnectionEl* (*)(KelProjectElement& element)> fAsConnectionFunc;
    // Whether a dependent of the class counts as a use of it: with no
    // connection, a use by value; else a part of that connection (for an
    // object connection, on the side asked). The connection elements,
    // which know the dependents, install it; until then nothing counts.
    static KelHookSlot<bool (*)(KelProjectElement& dependent, KelClassEl& cls, KelConnectionEl* connection,
                                bool rightSide)>
        fConnectionUseFunc;

    // --- deleting a class, and the dead lists of a delete or a move
    // Never for a read-only or library class, nor for the primary class of
    // an open class, field or function template while it is the candidate.
    bool canDelete(bool interactiveDelete) override;
    // After the user confirmed the dead list; false when refused.
    bool deleteSelf(bool interactiveDelete) override;
    // Something the class depends on goes: the class goes, unasked.
    void deleteDependency(KelProjectElement* gone) override;
    // Registers (false) or withdraws (true) the class's dependencies and
    // those of its members.
    void computeDependencies(bool remove) override;
    // Starts one delete or move of this class under `parent`, its present
    // superclass element.
    virtual void setUpCompute(KelClassEl* parent);
    // The dead list of a delete (`newParent` null) or of a move under
    // `newParent`; subclasses go into it while includeSubClasses() holds.
    void computeDeadList(KelProjectElement* parent, KelProjectElement* newParent) override;
    // Applies the dead list: dead members go, subclasses go or move.
    void changeDependencies(KelProjectElement* newParent, bool deleting) override;
    // A member changed: true when the user confirmed what it kills.
    bool changeElement(KelProjectElement* member) override;
    // "Affect Subclasses": whether the subclasses go with the class.
    bool includeSubClasses() const { return fIncludeSubClasses; }
    // The user toggled "Affect Subclasses" while the dead list is shown:
    // the computation starts again with the new answer.
    void includeSubClassesChanged(bool include, KelProjectElement* parent, KelProjectElement* newParent);
    // The dialog's check box changed: the class under delete or move is
    // the current one again when the dialog asks the user, and its dead
    // list follows the new answer.
    void includeSubClassChanged(KelNum<bool>* subclasses) override;

    // Forgets the statics of the computation (KelProject::ComputeScope
    // calls it when a delete or move ends).
    static void endCompute();

    // The superclass of the class being deleted or moved: surviving
    // subclasses move to it.
    static KelRef<KelClassEl> fCurrentParent;
    // The template type of the gallery item whose template project is
    // open (2 class, 3 field, 4 function template), or -1 when none is
    // open; the gallery fills it.
    static KelHookSlot<int (*)()> fOpenTemplateTypeFunc;
    // Adds the members of a connection that the change kills to
    // fCurrentDeadList; the connection elements fill it.
    static KelHookSlot<void (*)(KelProjectElement& connection, KelClassEl& changed, KelClassEl* parent,
                                KelClassEl* newParent)>
        fConnectionDeadListFunc;

protected:
    virtual void computeMemberDependencies(KelObjectDataArray& members, bool remove);
    virtual void getMemberDeadList(KelClassEl* parent, KelClassEl* newParent, bool includeSubClasses,
                                   KelArray<KelClassEl>& classes);
    virtual void computeClassListDeadList(KelClassEl* parent, KelClassEl* newParent, bool includeSubClasses,
                                          KelArray<KelClassEl>& classes);
    virtual void deleteInvalidDependencies(KelClassEl* parent, KelClassEl* newParent);
    virtual void moveClassDependency(KelClassEl* subclass, KelClassEl* newParent);

protected:
    // The probe of the member view's expansion.
    virtual void expandedMembers(KelNum<bool>& expanded);
    void tableInit(const KelTable& table, const KelAtom& name);
    static bool isPrimitiveType(const KelAtom& name);
    void buildFields(KelTable& list);
    void buildFunctions(KelTable& list);
    void buildConnections(KelTable& list);

private:
    void reload(KelProbeObject* signal);
    // The project class named by the superclass, or (for walks that may
    // leave the project) any class element of the name.
    KelClassEl* projectClass(const KelAtom& name) const;

    KelRef<KelFunctionEl> fTemplateSignature;
    // The "Views" list as it was read, until the connection elements hold
    // the class's views.
    std::unique_ptr<KelTable> fViews;
    // The names under which connection elements were read: their entries
    // are written from the elements.
    std::vector<KelAtom> fMadeViews;
    KelRef<KelDependencyAdp> fDependencyAdp;
    bool fIncludeSubClasses { false };
    KelRef<KelObjectDataArray> fDependencies;
    KelRef<KelObjectDataArray> fDeadDependencies;
    KelAtom fSuperClass;
    KelAtom fDBTableName { KEL_NIL_ATOM };
    KelAtom fMFCMixInClass;
    KelString fMFCHeaderFile;
    KelString fHeaderFile;
    KelString fImplementationFile;
    KelString fLastHPPGenerated;
    KelString fLastCPPGenerated;
    KelString fLastClassGenerated;
    KelSignal fReloadSignal { -1 };
    KelTypeCategory fStructType { kelPrimitiveCategory };
    KelArray<KelProjectElement> fConnectionView;
    KelMetaObject* fMetaObject { nullptr };
    // The meta-object the class made for itself and deletes with itself.
    KelProjectMetaObject* fOwnMetaObject { nullptr };
    KelTable* fPropertyList { nullptr };
    int fAccess { 0 };
    KelMetaObject::MetaType fMetaType { KelMetaObject::kelMetaNone };
    bool fIsFramework { false };
    bool fIsBuilderType { false };
    bool fIsPrimaryClass { false };
    bool fPersistent { false };
    bool fIsBound { false };
    long fClassId { 0 };

public:
    // --- moves in the class tree, copies, and the sheet of a template superclass
    // Only "Super Class" is handled here; every other key is taken and
    // changes nothing.
    bool setProperty(const KelAtom& key, KelData& value) override;
    using KelProjectElement::setProperty;
    // An entry of the "Super Class" table changed: the template or one
    // argument of it.
    bool propertyChanged(KelTypedSeq& path, KelData& data, const KelAtom& name, KelData& value) override;
    // Follows the rename of a class the superclass or the template
    // arguments name.
    void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName) override;
    bool superClassIsClassTemplate();
    KelClassEl* superClassTemplateClassEl();
    KelClassEl* getBaseTemplateClassEl();
    // "Name" and one "Parameter %2d <T>" per template parameter, owned by
    // the caller; null when `edited` is false.
    KelTable* getSuperClassTemplateProperties(bool edited);
    // The template parameters' signature, whose holder is made on first
    // use; null for a class that is no class template.
    KelSignatureDescriptor* getTemplateSignature();
    // The dependents of the template parameters; null as above.
    KelObjectDataArray* getTemplateDependencies();
    // The function element that holds the template parameters, made on
    // first use also for a plain class, whose parameter list the sheet
    // edits (classes/funcprops.cpp).
    KelFunctionEl* templateFunction();
    void addSuperClass(bool) { }
    void removeSuperClass() { }
    // The types tab and its list of hierarchy roots, through which the
    // tree follows a move; the tab fills it, until then no tab is told.
    static KelHookSlot<KelProjectElement* (*)(KelArray<KelProjectElement>*& roots)> fClassViewFunc;

    // After a move under a new superclass: a field named like a member the
    // new chain already has takes the first free name made from it by an
    // appended number. Under "KelObject" nothing clashes.
    void resolveMemberFieldNames();
    // Renames one field as the field sheet does; the field properties fill
    // it, until then the field takes the name plainly.
    static KelHookSlot<bool (*)(KelFieldEl& field, KelData& name)> fFieldNameChangedFunc;

protected:
    virtual void superClassChanged(KelData& value);

private:
    void copyDescription(const KelClassEl& other);
    // Leaves the subclasses of the present superclass (or the roots), and
    // joins those of the superclass named now.
    void leaveSuperClass();
    void joinSuperClass();
public:
    // --- renaming the class and its files, and the property sheet's table
    // Checks the file chosen in the property object and takes it, or
    // refuses it with a message and the object's refusal flag.
    virtual bool fileNameChanged(const KelRef<KelFilePropertyObject>& file, bool header);
    // Makes `path` the header (or implementation) file and moves the file
    // dependencies with it.
    virtual void changeFileName(const KelFilePath& path, bool header);
    // Every element that depends on the class is dirty.
    void dirtyFileChangedDependencies();

    // What the generators need of the class: the headers its header must
    // include and the framework modules its types come from, each entered
    // once as a key with the value 0; and what a successful generation
    // records.
    virtual void getIncludeFiles(KelTable& includes, bool flag);
    virtual void getModuleDependencies(KelTable& modules);
    void generatedSuccessfully() override;
    // Enters the module of the type's meta-object (of its element type for a
    // collection), unless the type is the project's own or the framework's.
    static void addModuleOf(const KelAtom& typeName, KelTable& modules);
    // Whether a class file may take the base name: no library class's file
    // has it, and no header of the framework.
    static bool fileNameAvailable(const KelString& baseName);
    // Shows why a chosen file cannot be a class file (its base name is the
    // project's, a library class's or a framework header's, in the
    // project's folder) and answers true; false when it may be taken.
    static bool fileChoiceRefused(const KelFilePath& path);
    // The persistence property: off, the fields of this type lose theirs
    // once the user agreed; false (and still persistent) when not.
    bool persistentChanged(KelData& value);

    // The window layer's parts of the sheet; until it fills them, names
    // get the plain identifier test and the sheet plain values.
    static KelHookSlot<bool (*)(const KelString& name, ProjectKind kind, KelString& message, bool showMessages,
                                bool checkSql)>
        fClassNameCheckFunc;
    // A type property object of the name (the sheet's table owns it).
    static KelHookSlot<KelPropertyObject* (*)(const KelAtom& typeName, bool allowPrimitives,
                                              KelProjectElement* element, KelProjectElement* owner,
                                              bool applyChange)>
        fTypePropertyFunc;
    // A file property object of the path, with one filter.
    static KelHookSlot<KelPropertyObject* (*)(KelFilePath& path, const KelString& filterName,
                                              const KelString& pattern)>
        fFilePropertyFunc;
    // The type a sheet value names (a type property object's name).
    static KelHookSlot<KelAtom (*)(KelData& value)> fTypeNameFunc;
    // A "Header File" or "Implementation File" value: the file property
    // object in it is checked (fileNameChanged) and, refused, shows the
    // present file again. Without the window layer a plain path is taken.
    static KelHookSlot<bool (*)(KelClassEl& cls, KelData& value, bool header)> fFileChoiceFunc;
    // The windows that show the class follow its new name.
    static KelHookSlot<void (*)(KelClassEl& cls, const KelAtom& oldName, const KelAtom& newName)>
        fRenamedFunc;

private:
    // Renamed files, framework name and enumeration resources after a
    // rename the sheet made.
    void nameTaken(const KelAtom& oldName);
    KelTable& editedProperties();

public:
    // --- members entering, leaving, moving to and copied into the class
    using KelProjectElement::addElement;
    // The class becomes the member's parent; fields, tags and template
    // fields join fFields, functions fFunctions, connections fConnections;
    // a member of another kind joins no list.
    void addElement(KelProjectElement* member, bool registerDependencies) override;
    // After the dependency check (asked unless `noConfirmation`); false
    // for a read-only or library class, or when the user refuses.
    bool deleteElement(KelProjectElement* member, bool noConfirmation) override;
    // False when the user refuses what the move kills.
    bool moveElement(KelProjectElement* member, KelProjectElement* destination) override;
    // The copy gets a free name in the destination; a dialog keeps its own
    // unless the destination has a connection of that name.
    void copyElement(KelProjectElement* member, KelProjectElement* destination) override;
    // Takes the member out of the class and the project; the last tag of
    // an enumeration and a tag shown on a deck ask first.
    virtual void deleteMemberElement(KelMemberEl* member);
    // The controls connected to fields of this enumeration follow a tag
    // change: 1 asks whether a deck shows the enumeration, 2 a tag was
    // deleted, 3 the last tag was (the enumeration goes), 4 added, 5 moved,
    // 6 renamed, 7 pretty name changed, 8 value changed.
    bool processEnumControlConections(KelMemberEl* tag, int action, long value);
    // The value a tag takes at `position` of this enumeration; -1 for a
    // class that is no enumeration.
    int calculateEnumValueForTag(KelFieldEl& tag, long position);
    // Every tag not set explicitly takes its running value.
    void reassignEnumValues();
    // The project's enumeration resources follow the tags.
    void reassignEnumTable() { fEnumTableFunc(*this); }

    // Updates a control element for a tag change (for action 1: answers
    // whether it is a deck) and saves its view; the control elements fill it.
    static KelHookSlot<bool (*)(KelProjectElement& control, const KelAtom& enumeration, const KelAtom& tag,
                                int action, long index, long value)>
        fEnumControlFunc;
    // Rebuilds the enumeration's entry in the project's resources; the
    // resource elements fill it.
    static KelHookSlot<void (*)(KelClassEl& enumeration)> fEnumTableFunc;
    // A connection leaves its class: its shell closes, its children and
    // its pictures go; the connection elements fill it.
    static KelHookSlot<void (*)(KelProjectElement& connection, KelClassEl& owner)> fConnectionLeavesFunc;

    // --- creating elements from a prototype
    // Makes the element the prototype stands for, or null when nothing
    // was made; the flag is not consulted.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool flag) override;
    // Adds an object connection `name` whose mapper joins the members
    // `left` and `right` (found along the superclass chain) through the
    // transformer; nothing when either member has no owner.
    void generateObjectConnection(const KelAtom& transformer, const KelAtom& name, const KelAtom& left,
                                  const KelAtom& right, ProjectKind leftKind, ProjectKind rightKind);
    // Makes the dialog, menu or connection group a prototype stands for
    // (unnamed classes: null); the connection elements fill it.
    static KelHookSlot<KelRef<KelProjectElement> (*)(KelProjectElement& prototype, KelClassEl& owner)>
        fConnectionMakerFunc;
    // The view the default-view wizard makes for the class, added to its
    // connections; null when it is cancelled. The design tools fill it.
    static KelHookSlot<KelRef<KelProjectElement> (*)(KelClassEl& owner)> fDefaultViewFunc;
    // Classes and enumerations are made by the current project view.
    static KelHookSlot<KelRef<KelProjectElement> (*)(KelProjectElement& prototype, KelClassEl& owner)>
        fProjectViewMakerFunc;

    // --- drops onto the class
    // Whether a dragged item, resolved, is a class.
    static bool dropHasClass(KelDragDropList* list);
    // False when a dragged class is this one or one of its subclasses: a
    // drop must not make a cycle.
    bool classIsValid(KelDragDropList* list);
    // Whether this class lies below `ancestor` in the project hierarchy.
    bool descendsFrom(KelClassEl* ancestor);
    // The project element a dragged item stands for (a tree node's
    // element); the project window fills it, until then the item itself.
    static KelHookSlot<KelProjectElement* (*)(KelObject* item)> fResolveDropFunc;
    // The element of a tree node's child at `index`; null when none.
    static KelHookSlot<KelProjectElement* (*)(KelObject* node, long index)> fDropChildFunc;
    using KelProjectElement::acceptDrop;
    using KelProjectElement::isDragSource;
    using KelProjectElement::mightAcceptDrop;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    // True only when an object connection took a mapper.
    bool acceptDrop(KelDragDropData& data) override;
    // Reorders dragged members of this class, moves or copies those of
    // another class into it.
    void acceptMemberDrop(KelDragDropData& data);
    // Reparents (in the hierarchy with `move`) or duplicates dragged classes.
    void acceptClassDrop(KelDragDropList* list, bool move);

public:
    // --- the class file: its table hidden from the resource compiler, then
    // the class's binary table as a resource of the project's fork
    // Saves the class file unless the class is read-only and its file
    // exists. A failed write throws a KelString and leaves the old file.
    void saveProject(KelFilePath projectPath) override;
    // Writes the class file beside the project; the resource block of an
    // existing file is kept byte for byte unless `rewriteResourceBlock`.
    void save(KelFilePath projectPath, bool rewriteResourceBlock);
    // The resource statement of `table`, from its name line to "END".
    void writeResFork(KelTable& table, std::ostream& out);
    // Takes out, at every level, the keys the application's fork leaves out.
    static void stripResourceTable(KelTable& table);
    // Reads the class file again and rebuilds the class and its dependents;
    // from another thread the work is handed to the main thread.
    void reload();
    // Whether the open project's file is of a 2.x version below 2.10, whose
    // class files name primitive types in their plain form.
    static bool projectNeedsTypeConversion();
    // The type names of fields, results and parameters in the framework's
    // form, at every level.
    static void convertPrimitiveTypeNames(KelTable& table);

private:
    void reloadClassFile();

public:
    // --- members and enumeration values
    // A new function ("KelFunction") or field of the type, named after the
    // class's free default name; the class is marked dirty.
    virtual KelRef<KelProjectElement> addMember(KelAtom typeName, bool isArray);
    virtual void memberChanged(KelProjectElement* member);
    // The fields, then the functions, of this class and of each superclass
    // below "KelObject"; a superclass met again ends the walk.
    virtual void getMemberList(KelPrimitiveArray<KelAtomString>& names);
    // The members of the same type as `member` along the same chain, not
    // the one selected in the project window.
    virtual void getMatchingMembers(const KelRef<KelMemberEl>& member, KelPrimitiveArray<KelAtomString>& names);
    // Its own flag or a dirty field or function; connections do not count.
    bool isDirty() override;
    void isDirty(bool dirty) override;
    using KelProjectElement::isReadOnly;
    // The class and every member, connections included.
    void isReadOnly(bool readOnly) override;
};
