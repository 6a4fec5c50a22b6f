// KelRTMetaObject, the run-time meta-object: the one static registration
// record of each compiled class. What a class tells about itself in code is
// its name, module, kind, size, create function and code tables; everything
// else (super class, fields, functions, views and their properties) is read
// lazily from the class's table in its module's resource fork, so a program
// reads the tables of the classes it uses, not of every registered class.
// Beside it the pending merges through which a second library adds views to
// a class that another library registered, and the code-table layout that the
// class glue builds and the meta-object completes.
#pragma once

#include "metaobj.hpp"
#include "staticexcept.hpp"

#include <platform/afx_except.hpp>

#include <atomic>
#include <new>

// --- code tables
// A block of words: [0] the index record, [1] the superclass's block (null
// for the root), then one entry per own member, then a null word. The
// meta-object writes the class's first own index into the record once it
// knows it; access by index walks the blocks through word 1.
struct KelCodeIndexRecord {
    long fFirstIndex { -1 };
    long fReserved { 0 };
};
static_assert(sizeof(KelCodeIndexRecord) == 8, "an index record is two words");

inline KelCodeIndexRecord* kelCodeTableRecord(void* block)
{
    return static_cast<KelCodeIndexRecord*>(static_cast<void**>(block)[0]);
}
inline void* kelCodeTableSuper(void* block)
{
    return static_cast<void**>(block)[1];
}

// The storage of one class's code table with room for `Members` entries.
template <int Members>
struct KelCodeTable {
    KelCodeIndexRecord fRecord;
    void* fWords[Members + 3] {};

    // Fills the header words once; answers the block.
    void* block(void* superBlock)
    {
        fWords[0] = &fRecord;
        fWords[1] = superBlock;
        return fWords;
    }
};

// The create function of a class C, whose glue declares
// `static KelProbeObject* _kelCreateObject(const C* source)` (or a function
// of another result type derived from KelProbeObject).
template <class C>
KelProbeObject* kelCreateThrough(KelProbeObject* source)
{
    return C::_kelCreateObject(static_cast<const C*>(source));
}

class KelRTMetaObject : public KelMetaObject {
public:
    // The registration of a class; `moduleName` is kept, not copied.
    KelRTMetaObject(const KelAtom& className, const char* moduleName, MetaType kind, unsigned size,
                    CreateFunction create, void* fields, void* functions, bool projectFlag);
    ~KelRTMetaObject() override;

    static KelRTMetaObject* alloc(void* where, const KelAtom& className, const char* moduleName, MetaType kind,
                                  unsigned size, CreateFunction create, void* fields, void* functions);
    // The module name of the program's own classes; null before one of them
    // registered.
    static const char* getExeResForkName();

    KelDTMetaObject* getDTMetaObject() override { return fDTLink; }
    void setDTMetaObject(KelDTMetaObject* link) override { fDTLink = link; }

    long getFieldIndex(const KelAtom& name) override;
    bool fieldExists(const KelAtom& name, bool inherited) override;
    KelAtom getFieldName(long index) override;
    long getLocalFieldCount() override;
    long getFieldBaseIndex() override;
    KelData& getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue) override;
    KelTable* getFieldPropertyList(long index) override;
    KelData& getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;
    KelAtom getFieldTypeName(long index) override;
    KelAtom getFieldElementTypeName(long index) override;

    long getFunctionIndex(const KelAtom& name) override;
    bool functionExists(const KelAtom& name, bool inherited) override;
    KelAtom getFunctionName(long index) override;
    long getLocalFunctionCount() override;
    long getFunctionBaseIndex() override;
    KelData& getFunctionAttributeByIndex(long index, const KelAtom& attribute,
                                         const KelData& defaultValue) override;
    KelTable* getFunctionPropertyList(long index) override;
    KelData& getFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue) override;

    long getControlIndex(const KelAtom& name) override;
    bool controlExists(const KelAtom& name, bool inherited) override;
    long getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    bool composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited) override;
    KelAtom getConnectionName(long index) override;
    long getLocalConnectionCount() override;
    long getConnectionBaseIndex() override;
    KelData& getConnectionAttributeByIndex(long index, const KelAtom& attribute,
                                           const KelData& defaultValue) override;
    KelTable* getConnectionTable(long index) override;

    KelMetaObject* getSuperClassMO() override;
    KelAtom getSuperClassName() override;
    bool isPrivateClass() override;
    bool getPersistent() override;
    long getClassId() override;
    bool isCompiled() override { return true; }
    bool isTheFramework() override;
    const char* moduleName() override { return fModuleName; }
    void* instance() override { return fModule; }
    MetaType getKind() override { return fKind; }

    KelFilePath getHeaderFile() override;
    KelFilePath getImplFile() override;
    KelAtom getMFCMixInClass() override;
    KelFilePath getMFCHeaderFile() override;
    long getBindingFile() override { return 0; }
    KelData& getClassAttribute(const KelAtom& attribute, const KelData& defaultValue) override;
    KelTable* getClassPropertyList() override;
    KelData& getClassProperty(const KelAtom& property, const KelData& defaultValue) override;

    bool createControlViewFromName(KelProbeObject*& view, const KelAtom& name, KelTable* parentTable,
                                   KelInteractorType interactorType) override;
    bool createComposedViewFromName(KelProbeObject*& view, const KelAtom& name, KelDialogType dialogType,
                                    KelTable* parentTable, KelInteractorType interactorType) override;
    bool createSurrogateView(KelProbeObject*& view, const KelAtom& name) override;
    bool createViewShellFromName(KelProbeObject*& view, const KelAtom& dialogName, const KelAtom& shellName,
                                 KelDialogType dialogType) override;
    KelAtom getDefaultView(KelInteractorType interactorType, bool composedOnly, KelDialogType dialogType,
                           bool stripPrefix) override;

    // --- the run-time meta-object's own operations, in the order of their
    // list (metaquestions.hpp)
    KEL_RT_META_OBJECT_OPERATIONS(KEL_DECLARE_META_QUESTION)

    KelTable* getFieldTableFromName(const KelAtom& name) { return getFieldTable(getFieldIndex(name)); }

    // Drops everything read from the class's description, whose table is
    // about to go with its resource table: the next question reads it again.
    void forgetClassTable();
    KelTable* getFunctionTableFromName(const KelAtom& name) { return getFunctionTable(getFunctionIndex(name)); }

protected:
    // A copy for redirecting meta-objects: every cache empty, not
    // registered.
    explicit KelRTMetaObject(KelRTMetaObject* other);

    void removeAllSignatures() override;
    long getSignatureListLength() override;
    void setSignature(long index, KelSignatureDescriptor* descriptor) override;
    void removeSignature(long index) override;
    KelSignatureDescriptor* getSignature(long index) override;

private:
    friend class KelRedirectMetaObject;

    // One kind of member (fields, functions, connections): what the look-ups
    // by index and by name need to know of it (kelclass.cpp). Indexes run
    // through the inheritance chain: below a class's base index the
    // superclass answers, above it the class's own list.
    struct MemberKind;
    static const MemberKind kFields;
    static const MemberKind kFunctions;
    static const MemberKind kConnections;
    KelTable* ownList(const MemberKind& kind);
    long baseIndex(const MemberKind& kind);
    long localCount(const MemberKind& kind);
    long memberIndex(const MemberKind& kind, const KelAtom& name);
    bool memberExists(const MemberKind& kind, const KelAtom& name, bool inherited);
    KelAtom memberName(const MemberKind& kind, long index);
    KelTable* memberTable(const MemberKind& kind, long index);
    KelData& memberAttribute(const MemberKind& kind, long index, const KelAtom& attribute,
                             const KelData& defaultValue);
    KelTable* memberPropertyList(const MemberKind& kind, long index);

    // The entry at `index` of the list as a table, null when it holds none.
    static KelTable* tableAt(KelTable* list, long index);
    static long positionIn(KelTable* list, const KelAtom& name);
    KelTable* readClassTable(long index);

    // The numbers of the class's own fields by name, made once its list is
    // read, where the description keeps its answers (keepsItsAnswers);
    // null otherwise. A search of the list, then asking for the base index,
    // took several calls for every field by name.
    struct FieldNames;
    const FieldNames* ownFieldNames();
    [[gnu::noinline]] const FieldNames* makeFieldNames();

    MetaType fKind;
    long fClassIndex { -1 };
    long fFieldBaseIndex { -1 };
    long fFunctionBaseIndex { -1 };
    long fConnectionBaseIndex { -1 };
    // Owned by the module's types list, not by the meta-object.
    KelTable* fClassTable { nullptr };
    KelTable* fLocalFields { nullptr };
    KelTable* fLocalFunctions { nullptr };
    KelTable* fLocalConnections { nullptr };
    KelTable* fClassProperties { nullptr };
    bool fFieldsLooked { false };
    bool fFunctionsLooked { false };
    bool fConnectionsLooked { false };
    bool fPropertiesLooked { false };
    KelMetaObject* fSuperClass { nullptr };
    KelDTMetaObject* fDTLink { nullptr };
    // 4-byte descriptor pointers, one per own function; the descriptors
    // belong to the signature registry.
    KelSeq fSignatures { 4, 1 };
    void* fModule { nullptr };
    const char* fModuleName { nullptr };
    bool fPersistentKnown { false };
    bool fPersistent { false };
    long fClassId { -1 };
    std::atomic<const FieldNames*> fFieldNames { nullptr };
};

// Moves the views of every empty second registration into the first
// registration of its class, in the order the pairs were queued, and empties
// the queue. Runs after every base-table read; an exception from a class
// table leaves the queue as it was.
void kelMergeMOElements();

// Thrown by pointer from the one static instance; the catcher must not delete
// it.
class KelClassNotInMainTableException : public CSimpleException,
                                        public KelStaticException<KelClassNotInMainTableException> {
public:
    KelClassNotInMainTableException() : CSimpleException(FALSE) { }

    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    KelMetaObject* metaObject() const { return fMetaObject; }

    [[noreturn]] static void raise(KelMetaObject* meta);

private:
    KelMetaObject* fMetaObject { nullptr };
};
