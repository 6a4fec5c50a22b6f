// KelMetaObject, the run-time description of a class, and the process-wide
// registry of descriptions by class name. The registry has no container of
// its own: the meta-object of a name is the companion data of the name's
// atom. A meta-object registers itself when it is constructed (normally while
// its library's static initialisers run) and leaves the registry when it is
// destroyed. Everything that can be worked out from a description's abstract
// queries (member lookup, inheritance, the builder's rules, template
// parameters, creation by name) lives here; the queries themselves are
// answered by the run-time meta-objects (kelclass.hpp). The sources follow
// the class's three concerns: metaobj.cpp (registry, queries, iterators),
// viewcreate.cpp (views built from connection tables) and sigdescregistry.cpp
// (signatures and the questions answered through them).
#pragma once

#include "atom.hpp"
#include "iterate.hpp"
#include "kelfwd.hpp"
#include "metaquestions.hpp"

#include <keldata.hpp>
#include <seq.hpp>

#include <atomic>
#include <memory>

class KelDTMetaObject;
class KelConnectionDescriptor;
class KelSignatureDescriptor;
// paradesc.hpp
enum KelIndirectionType : int;

// 0 native (class library) dialogs, 1 Java dialogs.
enum KelDialogType : int {
    kelMFCDialogType = 0,
    kelJavaDialogType = 1,
};

// 0 an ordinary view, 1 a menu interactor, 2 a kind that the default-view
// search treats as 0.
enum KelInteractorType : int {
    kelViewInteractorType = 0,
    kelMenuInteractorType = 1,
    kelOtherInteractorType = 2,
};

// The builder's design-time meta-objects derive from the run-time one along
// a single line, so the meta-object part of one starts at its own address.
// The core never looks inside a design-time link beyond that.
inline KelMetaObject* kelMetaObjectOf(KelDTMetaObject* link)
{
    return reinterpret_cast<KelMetaObject*>(link);
}
inline KelDTMetaObject* kelDTMetaObjectOf(KelMetaObject* meta)
{
    return reinterpret_cast<KelDTMetaObject*>(meta);
}

class KelMetaObject {
public:
    // The kind of a description and, for member lookups, of a member.
    enum MetaType : int {
        kelMetaNone = 0,
        kelMetaClass = 1,
        kelMetaPrimitive = 2,
        kelMetaField = 3,
        kelMetaFunction = 4,
        kelMetaEnumeration = 6,
        kelMetaClassTemplate = 9,
        kelMetaTemplateClass = 10,
        kelMetaEveryKind = 999,
    };

    // The argument is passed through: class glue takes it as the object to
    // copy.
    using CreateFunction = KelProbeObject* (*)(KelProbeObject* source);

    // Stores the description and registers it under the name; see the
    // source for what happens when the name is taken already.
    KelMetaObject(const KelAtom& name, unsigned size, CreateFunction create, void* fields, void* functions,
                  bool projectFlag);
    KelMetaObject(const KelMetaObject&) = delete;
    KelMetaObject& operator=(const KelMetaObject&) = delete;

    // Every description keeps the order of these operations (the lists of
    // metaquestions.hpp); subclasses add theirs after them.
    virtual ~KelMetaObject();
    KEL_META_OBJECT_QUESTIONS(KEL_DECLARE_META_QUESTION)

    // --- by name; an unknown name passes -1 on to the by-index operation.
    KelData& getFieldAttributeByName(const KelAtom& field, const KelAtom& attribute, const KelData& defaultValue);
    KelData& getFieldPropertyByName(const KelAtom& field, const KelAtom& property, const KelData& defaultValue);
    KelData& getFunctionAttributeByName(const KelAtom& function, const KelAtom& attribute,
                                        const KelData& defaultValue);
    KelData& getFunctionPropertyByName(const KelAtom& function, const KelAtom& property,
                                       const KelData& defaultValue);
    KelData& getControlAttributeByName(const KelAtom& control, const KelAtom& attribute, const KelData& defaultValue);
    KelData& getComposedViewAttributeByName(const KelAtom& view, const KelAtom& attribute,
                                            const KelData& defaultValue, KelDialogType dialogType);
    KelAtom getDefiningClassFromFieldName(const KelAtom& field);
    KelAtom getDefiningClassFromFunctionName(const KelAtom& function);

    // --- answers a compiled class's description keeps
    // A compiled class's own meta-object (a KelRTMetaObject itself, not a
    // subclass) reads its description once and keeps what it read, so a
    // field's entry in the code tables, found by the class glue's walk
    // (the object library's calladapter.cpp), stays that field's entry: it
    // is remembered here, and a field by number is then one look-up. Any
    // other description may answer otherwise later and remembers nothing.
    // Null while nothing is remembered for the index.
    void* const* rememberedFieldEntry(long index) const
    {
        const FieldEntries* entries = fFieldEntries.load(std::memory_order_acquire);
        if (!entries || static_cast<unsigned long>(index) >= entries->count)
            return nullptr;
        return entries->entries[index].load(std::memory_order_relaxed);
    }
    // Remembers a found entry where the description keeps its answers; the
    // index must be below the field count.
    void rememberFieldEntry(long index, void* const* entry);

    bool isClass();
    bool isPrimitive();
    bool isEnumeration() { return getKind() == kelMetaEnumeration; }
    bool isClassTemplate() { return getKind() == kelMetaClassTemplate; }
    bool isTemplateClass() { return getKind() == kelMetaTemplateClass; }

    // Free-form values that other subsystems attach to the class.
    KelData getCompanionData(const KelAtom& key);
    void setCompanionData(const KelAtom& key, const KelData& value);
    void removeCompanionData(const KelAtom& key);

    // --- the registry
    // Template instances ("KelArray<KelFoo>") are answered through the
    // meta-object of their template and remembered under their full name.
    // With runTimeOnly false a class with a design-time link answers the
    // link.
    static KelMetaObject* getMetaObject(const KelAtom& className, bool runTimeOnly);
    // Null unregisters.
    static void setMetaObject(const KelAtom& className, KelMetaObject* meta);
    static KelDTMetaObject* getDTMetaObject(const KelAtom& className);
    static KelData getCompanionData(const KelAtom& className, const KelAtom& key);
    static void setCompanionData(const KelAtom& className, const KelAtom& key, const KelData& value);
    static void removeCompanionData(const KelAtom& className, const KelAtom& key);
    static bool classFieldExists(const KelAtom& className, const KelAtom& field);
    static bool classFunctionExists(const KelAtom& className, const KelAtom& function);
    // 0 for an unknown class.
    static unsigned getSizeFromName(const KelAtom& className);
    static KelProbeObject* createFromName(const KelAtom& className, KelProbeObject* source);
    // The class that the application's project descriptor names for its
    // framework object, "KelFramework" by default.
    static KelAtom getFrameworkClassName();

    // --- views built from connection tables (viewcreate.cpp)
    // The views library installs these while it loads; until then they do
    // nothing, answer nil and build no shell. The core calls only
    // setInteractorProperties and createViewShell.
    using SetPropertiesHook = void (*)(KelProbeObject* view, KelTable& parentTable, KelTable& localTable);
    using GetShellMenuNameHook = KelAtom (*)(KelProbeObject* shell);
    using SetShellMenuHook = void (*)(KelProbeObject* shell, KelProbeObject* menuBar);
    using CreateViewShellHook = bool (*)(KelMetaObject* meta, KelProbeObject*& view, const KelAtom& dialogName,
                                         const KelAtom& shellName, KelDialogType dialogType);
    static SetPropertiesHook setInteractorProperties;
    static SetPropertiesHook setShellProperties;
    static GetShellMenuNameHook getShellMenuName;
    static SetShellMenuHook setShellMenu;
    static CreateViewShellHook createViewShell;

    // "MFC " for dialog type 0, "Java " for 1; nil for any other type.
    static KelAtom addDialogPrefix(const KelAtom& name, KelDialogType dialogType);
    // The text after the first blank, the whole name without one.
    static KelAtom stripDialogPrefix(const KelAtom& name);
    // Null or false for an unknown class.
    static KelTable* getControlTableFromName(const KelAtom& className, const KelAtom& name);
    static KelTable* getComposedViewTableFromName(const KelAtom& className, const KelAtom& name,
                                                  KelDialogType dialogType, bool inherited);
    static bool controlExists(const KelAtom& className, const KelAtom& name);
    static bool composedViewExists(const KelAtom& className, const KelAtom& name, KelDialogType dialogType);
    // The descriptor gets the application's table of the name (null when
    // there is none); true when there is one.
    static bool getComposerDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name);
    static bool getContainerDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name);
    static bool getDecorationDescriptor(KelConnectionDescriptor& descriptor, const KelAtom& name);
    // The class's default view, else that of the nearest ancestor with one.
    static KelAtom getDefaultClassView(const KelAtom& className, KelInteractorType interactorType, bool composedOnly,
                                       KelDialogType dialogType, bool stripPrefix);
    // Every failure is shown to the user and answered with false and a null
    // view. A missing composed view is replaced by the class's default.
    static bool createControlViewFromName(KelProbeObject*& view, const KelAtom& className, const KelAtom& name,
                                          KelInteractorType interactorType);
    static bool createComposedViewFromName(KelProbeObject*& view, const KelAtom& className, const KelAtom& name,
                                           KelDialogType dialogType, KelInteractorType interactorType);
    static bool createViewFromParentProperty(KelProbeObject*& view, KelTable& description, KelDialogType dialogType,
                                             KelInteractorType interactorType);
    static bool createViewFromTable(KelProbeObject*& view, KelTable& connection, KelInteractorType interactorType);
    static bool createContainerView(KelProbeObject*& view, const KelAtom& name, KelInteractorType interactorType);
    static bool createDecorationView(KelProbeObject*& view, const KelAtom& name, KelInteractorType interactorType);

    // --- signatures (sigdescregistry.cpp)
    // Appends the indirection code and the encoded type name.
    static void getMangledParameterTypeString(KelIndirectionType indirection, const KelAtom& typeName, KelString& out);
    // Decodes the next parameter and moves text behind it; false, moving
    // nothing, on a text it cannot read.
    static bool getNextParamTypeFromSignature(char*& text, KelAtom& typeName, KelIndirectionType& indirection);
    // The shared descriptor of the mangled signature, made when new; index
    // receives its position in the registry, which later additions shift.
    static KelSignatureDescriptor* getSignatureDescriptor(const KelAtom& signature, long& index);
    static KelSignatureDescriptor* getSignatureDescriptorFromIndex(long index);

protected:
    // A copy for subclasses (redirecting meta-objects): not registered.
    explicit KelMetaObject(KelMetaObject* other);

    KelTable* getCompanionDataList();
    void* fieldCodeTable() const { return fFields; }
    void* functionCodeTable() const { return fFunctions; }

    KEL_META_OBJECT_SIGNATURE_SLOTS(KEL_DECLARE_META_QUESTION)

    // Whether this description keeps its answers once read (see
    // rememberedFieldEntry): decided once, from its class.
    bool keepsItsAnswers();

    // What the registering constructor found under the name, for the
    // run-time constructor that runs right after it: the project
    // meta-object it replaced, and the first registration when this one
    // came empty-handed.
    struct RegistrationNote {
        KelMetaObject* replacedProject { nullptr };
        KelMetaObject* firstRegistration { nullptr };
    };
    static RegistrationNote takeRegistrationNote();

    KelAtom fName;

private:
    // Cleared by every registering constructor; no other registration runs
    // between it and the run-time constructor that takes it.
    static RegistrationNote fRegistrationNote;

    CreateFunction fCreate { nullptr };
    unsigned fObjectSize { 0 };
    void* fFields { nullptr };
    void* fFunctions { nullptr };
    bool fProjectFlag { false };
    KelTable* fCompanionData { nullptr };

    // One slot per field, made at the first remembered entry; several
    // threads may read and fill it at once.
    struct FieldEntries {
        unsigned long count { 0 };
        std::unique_ptr<std::atomic<void* const*>[]> entries;
    };
    std::atomic<FieldEntries*> fFieldEntries { nullptr };
    // -1 not yet decided, else 0 or 1.
    std::atomic<signed char> fKeepsAnswers { -1 };
};

// Every registered meta-object that is not a project meta-object, as the
// registry held them at the last reset(), once each, in the order of their
// names.
class KelMetaObjectIterator : public KelIterator {
public:
    KelMetaObjectIterator();
    KelMetaObjectIterator(const KelMetaObjectIterator& other);
    KelMetaObjectIterator& operator=(const KelMetaObjectIterator& other);
    ~KelMetaObjectIterator() override;

    void reset() override;
    void next() override;
    void prev() override;
    void* getLowLevelCurrent() override;
    long countItems() override;
    long currentIndex() override;
    virtual KelMetaObject* getCurrentMetaObject();

protected:
    virtual void findForward();
    virtual void findReverse();

private:
    // 4-byte meta-object pointers.
    KelSeq fSnapshot { 4, 64 };
    KelAtomTableIterator fAtoms;
};

// From a class (or its superclass) up to the root. A primitive or an
// enumeration is its own only element.
class KelSuperClassIterator : public KelIterator {
public:
    KelSuperClassIterator(const KelAtom& className, bool includeSelf);
    KelSuperClassIterator& operator=(const KelSuperClassIterator& other);
    ~KelSuperClassIterator() override;

    bool isDone() override;
    void reset() override;
    void next() override;
    void* getLowLevelCurrent() override;
    virtual KelAtom getCurrentName();
    virtual KelMetaObject* getCurrent();

protected:
    void resetMetaObject();

private:
    KelSuperClassIterator();
    KelSuperClassIterator(const KelSuperClassIterator& other);

    KelAtom fClassName;
    bool fIncludeSelf { false };
    KelMetaObject* fMO { nullptr };
};

// Lists of names for property views; each answer is a typed sequence of
// atoms that the caller owns (a new one when the caller passes none).
KelTypedSeq* kelBuildEditorList(const KelAtom& className, KelInteractorType interactorType, bool composedOnly,
                                bool java);
KelTypedSeq* kelGetFieldListFromType(const KelAtom& className, const KelAtom& typeName, const KelAtom& currentName,
                                     KelTypedSeq* list);
KelTypedSeq* kelGetFunctionListFromReturnType(const KelAtom& className, const KelAtom& returnTypeName,
                                              const KelAtom& currentName, KelTypedSeq* list);

// The Java package of a project descriptor or of a class's library.
KelAtom kelGetJavaPackageName(KelTable* projectDescriptor);
KelAtom kelGetJavaPackageName(KelMetaObject* meta);
