// The run-time meta-object: registration records, the lazily read class
// table and every query answered from it, the base indexes written into the
// code tables, and the queue of pending merges.
//
// Member indexes run through the whole inheritance chain: the root's members
// first, then each subclass's own. An index below a class's base index is
// answered by its superclass, an own member at i by entry i - base of the
// class's local list.
#include "kelclass.hpp"

#include "btabexcept.hpp"
#include "btabin.hpp"
#include "fieldchanges.hpp"
#include "values/coreatomlist.hpp"
#include "filepath.hpp"
#include "kelapp.hpp"
#include "keldebug.hpp"
#include "kelvaluenames.hpp"
#include "metanames.hpp"
#include "table.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* gExeResForkName = nullptr;

using MergePair = std::pair<KelRTMetaObject*, KelRTMetaObject*>;
// Made on first use; gone once it is empty, so that it never outlives the
// meta-objects it names.
std::vector<MergePair>* gPendingMerges = nullptr;

void queueMerge(KelRTMetaObject* first, KelRTMetaObject* second)
{
    if (!gPendingMerges)
        gPendingMerges = new std::vector<MergePair>;
    gPendingMerges->emplace_back(first, second);
}

void clearPendingMerges()
{
    delete gPendingMerges;
    gPendingMerges = nullptr;
}

// A registration that goes away before the merge takes its pairs with it.
void forgetMergesOf(KelRTMetaObject* meta)
{
    if (!gPendingMerges)
        return;
    std::erase_if(*gPendingMerges, [meta](const MergePair& pair) { return pair.first == meta || pair.second == meta; });
    if (gPendingMerges->empty())
        clearPendingMerges();
}

// A process-wide copy of the default, for the answers that are references.
KelData& copyOf(const KelData& value)
{
    static KelData answer;
    answer = value;
    return answer;
}

KelData& voidValue()
{
    static KelData answer;
    answer = KelData();
    return answer;
}

// A property of a member or of the class: the caller's default without a
// property list.
KelData& propertyOf(KelTable* list, const KelAtom& property, const KelData& defaultValue)
{
    if (!list)
        return copyOf(defaultValue);
    return list->getOrDefault(property, defaultValue);
}

// Stores the value, or removes the entry when it equals the default; nothing
// happens without a table.
void setOrRemove(KelTable* table, const KelAtom& key, const KelData& value, const KelData& defaultValue)
{
    if (table)
        table->setOrDefault(key, value, defaultValue, false);
}

KelTable* asTable(const KelData& value)
{
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

std::string resourceForkType(const char* moduleName)
{
    std::string type = "KEL_";
    type += moduleName ? moduleName : "";
    type += "_RESOURCE_FORK";
    return type;
}

// Resource names have no blanks: "KelNum<unsigned char>" is stored as
// "KelNum<unsigned_char>".
std::string resourceNameOf(const KelAtom& className)
{
    std::string name = className.str();
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
}

} // namespace

// Open addressing over the atoms' records, at most half full; of two fields
// of one name the first is found.
struct KelRTMetaObject::FieldNames {
    struct Slot {
        _KelAtomRecord* name { nullptr };
        long index { -1 };
    };
    std::vector<Slot> slots;
    std::size_t mask { 0 };

    static std::size_t hashOf(const _KelAtomRecord* name)
    {
        return (reinterpret_cast<std::uintptr_t>(name) >> 3) * 2654435761u;
    }
    // A class without a list of its own has no own fields.
    FieldNames(KelTable* list, long base)
    {
        const long length = list ? list->getLength() : 0;
        std::size_t size = 8;
        while (size < 2 * static_cast<std::size_t>(length))
            size *= 2;
        slots.resize(size);
        mask = size - 1;
        for (long i = 0; i < length; ++i) {
            _KelAtomRecord* name = list->getAtomFromIndex(i);
            std::size_t at = hashOf(name) & mask;
            while (slots[at].name && slots[at].name != name)
                at = (at + 1) & mask;
            if (!slots[at].name)
                slots[at] = { name, base + i };
        }
    }
    long find(const KelAtom& atom) const
    {
        _KelAtomRecord* name = atom;
        for (std::size_t at = hashOf(name) & mask;; at = (at + 1) & mask) {
            if (slots[at].name == name)
                return slots[at].index;
            if (!slots[at].name)
                return -1;
        }
    }
};

// --- construction

KelMetaObject* kelAsMetaObject(KelRTMetaObject& meta)
{
    return &meta;
}

KelRTMetaObject::KelRTMetaObject(const KelAtom& className, const char* moduleName, MetaType kind, unsigned size,
                                 CreateFunction create, void* fields, void* functions, bool projectFlag)
    : KelMetaObject(className, size, create, fields, functions, projectFlag), fKind(kind), fModuleName(moduleName)
{
    RegistrationNote note = takeRegistrationNote();
    fModule = AfxGetModuleState()->m_hCurrentInstanceHandle;
    if (fModule && fModule == GetModuleHandle(nullptr) && moduleName && !projectFlag)
        gExeResForkName = moduleName;
    if (note.replacedProject)
        setDTMetaObject(kelDTMetaObjectOf(note.replacedProject));
    if (auto* first = dynamic_cast<KelRTMetaObject*>(note.firstRegistration))
        queueMerge(first, this);
}

KelRTMetaObject::KelRTMetaObject(KelRTMetaObject* other)
    : KelMetaObject(other), fKind(other->fKind), fModule(other->fModule), fModuleName(other->fModuleName)
{
}

KelRTMetaObject::~KelRTMetaObject()
{
    forgetMergesOf(this);
    delete fFieldNames.exchange(nullptr);
}

KelRTMetaObject* KelRTMetaObject::alloc(void* where, const KelAtom& className, const char* moduleName,
                                        MetaType kind, unsigned size, CreateFunction create, void* fields,
                                        void* functions)
{
    return new (where) KelRTMetaObject(className, moduleName, kind, size, create, fields, functions, false);
}

const char* KelRTMetaObject::getExeResForkName()
{
    return gExeResForkName;
}

// --- the class table

long KelRTMetaObject::getClassIndex()
{
    if (fClassIndex == -1)
        fClassIndex = KEL::getTypeIndex(fModule, fName);
    return fClassIndex;
}

KelTable* KelRTMetaObject::getClassTable()
{
    if (fClassTable)
        return fClassTable;
    long index = getClassIndex();
    if (index < 0 && KEL::loadResFork(fModuleName, fModule)) {
        fClassIndex = -1;
        index = getClassIndex();
    }
    if (index < 0)
        KelClassNotInMainTableException::raise(this);
    KelTable* table = KEL::getTypeTable(fModule, index);
    fClassTable = table ? table : readClassTable(index);
    if (!fClassTable)
        KelClassNotInMainTableException::raise(this);
    buildSignatureList();
    return fClassTable;
}

KelTable* KelRTMetaObject::readClassTable(long index)
{
    std::string type = resourceForkType(fModuleName);
    std::string name = resourceNameOf(fName);
    std::unique_ptr<KelTable> table(new KelTable(4, false, false));
    try {
        KelBinTabIn reader;
        reader.readFromResFork(*table, name.c_str(), fModule, type.c_str());
    } catch (KelResourceTableNotFoundException* missing) {
        // Classes may be stored by their place in the module's types list.
        long number = index - KEL::getOffset(fModule, fModuleName) + 1;
        if (number < 1 || number > 0xFFFF)
            throw missing;
        KelBinTabIn reader;
        reader.readFromResFork(*table, static_cast<unsigned short>(number), fModule, type.c_str());
    }
#ifdef KEL_DEBUG
    KelAtom tableName(table->getIfExists(kelPropName));
    if (fName != tableName) {
        std::string detail = std::string("meta name: ") + fName.str() + ", table name: " + tableName.str();
        kel::debug::reportAssertion(__FILE__, __LINE__, "fName == (KelAtom)typeTable->get(KEL_NAME)", detail.c_str());
    }
#endif
    // The module's types list owns the table from here on.
    KelTable* types = KEL::getTypesList(fModule);
    if (!types)
        return nullptr;
    KelTable* read = table.release();
    types->set(index, KelData(read));
    return read;
}

KelTable* KelRTMetaObject::tableAt(KelTable* list, long index)
{
    if (!list || index < 0 || index >= list->getLength())
        return nullptr;
    return asTable(list->get(index));
}

long KelRTMetaObject::positionIn(KelTable* list, const KelAtom& name)
{
    return list ? list->getIndexFromAtom(name) : -1;
}

KelTable* KelRTMetaObject::getClassFieldList()
{
    return ownList(kFields);
}

KelTable* KelRTMetaObject::getClassFunctionList()
{
    return ownList(kFunctions);
}

KelTable* KelRTMetaObject::getClassConnectionList()
{
    return ownList(kConnections);
}

KelTable* KelRTMetaObject::getClassPropertyList()
{
    if (!fPropertiesLooked) {
        fClassProperties = asTable(getClassTable()->getIfExists(kelPropPropertyList));
        fPropertiesLooked = true;
    }
    return fClassProperties;
}

// --- the three kinds of member

struct KelRTMetaObject::MemberKind {
    // The class's own list: the class table's entry of this key, looked up
    // once into the two members, and the virtual that answers it.
    const KelAtom* listKey;
    KelTable* KelRTMetaObject::*listCache;
    bool KelRTMetaObject::*listLooked;
    KelTable* (KelRTMetaObject::*list)();
    // The first own index: cached, computed from the superclass's count and,
    // for the kinds with a code table, written into its index record.
    long KelRTMetaObject::*baseCache;
    long (KelMetaObject::*superCount)();
    void* (KelMetaObject::*codeTable)() const;
    // The questions by index and by name, asked of this class or of the
    // superclass for an inherited index.
    long (KelMetaObject::*base)();
    long (KelMetaObject::*index)(const KelAtom& name);
    KelAtom (KelMetaObject::*name)(long index);
    KelTable* (KelRTMetaObject::*table)(long index);
    KelTable* (*superTable)(KelMetaObject* super, long index);
    KelTable* (KelMetaObject::*propertyList)(long index);
    // What an attribute of a member without a table answers: the caller's
    // default, else a void value.
    bool missingAttributeIsDefault;
};

const KelRTMetaObject::MemberKind KelRTMetaObject::kFields {
    &kelPropFields, &KelRTMetaObject::fLocalFields, &KelRTMetaObject::fFieldsLooked,
    &KelRTMetaObject::getClassFieldList, &KelRTMetaObject::fFieldBaseIndex, &KelMetaObject::getFieldCount,
    &KelRTMetaObject::fieldCodeTable, &KelMetaObject::getFieldBaseIndex, &KelMetaObject::getFieldIndex,
    &KelMetaObject::getFieldName, &KelRTMetaObject::getFieldTable,
    [](KelMetaObject* super, long index) -> KelTable* {
        auto* runTime = dynamic_cast<KelRTMetaObject*>(super);
        return runTime ? runTime->getFieldTable(index) : nullptr;
    },
    &KelMetaObject::getFieldPropertyList, false,
};

const KelRTMetaObject::MemberKind KelRTMetaObject::kFunctions {
    &kelPropFunctions, &KelRTMetaObject::fLocalFunctions, &KelRTMetaObject::fFunctionsLooked,
    &KelRTMetaObject::getClassFunctionList, &KelRTMetaObject::fFunctionBaseIndex, &KelMetaObject::getFunctionCount,
    &KelRTMetaObject::functionCodeTable, &KelMetaObject::getFunctionBaseIndex, &KelMetaObject::getFunctionIndex,
    &KelMetaObject::getFunctionName, &KelRTMetaObject::getFunctionTable,
    [](KelMetaObject* super, long index) -> KelTable* {
        auto* runTime = dynamic_cast<KelRTMetaObject*>(super);
        return runTime ? runTime->getFunctionTable(index) : nullptr;
    },
    &KelMetaObject::getFunctionPropertyList, false,
};

const KelRTMetaObject::MemberKind KelRTMetaObject::kConnections {
    &kelMetaViews, &KelRTMetaObject::fLocalConnections, &KelRTMetaObject::fConnectionsLooked,
    &KelRTMetaObject::getClassConnectionList, &KelRTMetaObject::fConnectionBaseIndex,
    &KelMetaObject::getConnectionCount, nullptr, &KelMetaObject::getConnectionBaseIndex,
    &KelMetaObject::getControlIndex, &KelMetaObject::getConnectionName, &KelRTMetaObject::getConnectionTable,
    [](KelMetaObject* super, long index) -> KelTable* { return super ? super->getConnectionTable(index) : nullptr; },
    nullptr, true,
};

KelTable* KelRTMetaObject::ownList(const MemberKind& kind)
{
    if (!(this->*kind.listLooked)) {
        this->*kind.listCache = asTable(getClassTable()->getIfExists(*kind.listKey));
        this->*kind.listLooked = true;
    }
    return this->*kind.listCache;
}

long KelRTMetaObject::baseIndex(const MemberKind& kind)
{
    long& cached = this->*kind.baseCache;
    if (cached != -1)
        return cached;
    KelMetaObject* super = getSuperClassMO();
    cached = super ? (super->*kind.superCount)() : 0;
    if (kind.codeTable) {
        if (void* block = (this->*kind.codeTable)())
            kelCodeTableRecord(block)->fFirstIndex = cached;
    }
    return cached;
}

long KelRTMetaObject::localCount(const MemberKind& kind)
{
    KelTable* list = (this->*kind.list)();
    return list ? list->getLength() : 0;
}

long KelRTMetaObject::memberIndex(const MemberKind& kind, const KelAtom& name)
{
    long position = positionIn((this->*kind.list)(), name);
    if (position >= 0)
        return position + (this->*kind.base)();
    KelMetaObject* super = getSuperClassMO();
    return super ? (super->*kind.index)(name) : -1;
}

bool KelRTMetaObject::memberExists(const MemberKind& kind, const KelAtom& name, bool inherited)
{
    long index = (this->*kind.index)(name);
    return inherited ? index >= 0 : index >= (this->*kind.base)();
}

KelAtom KelRTMetaObject::memberName(const MemberKind& kind, long index)
{
    if (index < 0)
        return KEL_NIL_ATOM;
    long base = (this->*kind.base)();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? (super->*kind.name)(index) : KEL_NIL_ATOM;
    }
    KelTable* list = (this->*kind.list)();
    if (!list || index - base >= list->getLength())
        return KEL_NIL_ATOM;
    return list->getAtomFromIndex(index - base);
}

KelTable* KelRTMetaObject::memberTable(const MemberKind& kind, long index)
{
    if (index < 0)
        return nullptr;
    long base = (this->*kind.base)();
    if (index < base)
        return kind.superTable(getSuperClassMO(), index);
    return tableAt((this->*kind.list)(), index - base);
}

KelData& KelRTMetaObject::memberAttribute(const MemberKind& kind, long index, const KelAtom& attribute,
                                          const KelData& defaultValue)
{
    KelTable* table = (this->*kind.table)(index);
    if (!table)
        return kind.missingAttributeIsDefault ? copyOf(defaultValue) : voidValue();
    return table->getOrDefault(attribute, defaultValue);
}

KelTable* KelRTMetaObject::memberPropertyList(const MemberKind& kind, long index)
{
    if (index < 0)
        return nullptr;
    long base = (this->*kind.base)();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? (super->*kind.propertyList)(index) : nullptr;
    }
    KelTable* table = tableAt((this->*kind.list)(), index - base);
    return table ? asTable(table->getIfExists(kelPropPropertyList)) : nullptr;
}

// --- base indexes and counts

long KelRTMetaObject::getFieldBaseIndex()
{
    return baseIndex(kFields);
}

long KelRTMetaObject::getFunctionBaseIndex()
{
    return baseIndex(kFunctions);
}

long KelRTMetaObject::getConnectionBaseIndex()
{
    return baseIndex(kConnections);
}

long KelRTMetaObject::getLocalFieldCount()
{
    // The root's one field is the pseudo-field "this".
    if (fName == kelNameKelProbeObject)
        return 1;
    return localCount(kFields);
}

long KelRTMetaObject::getLocalFunctionCount()
{
    return localCount(kFunctions);
}

long KelRTMetaObject::getLocalConnectionCount()
{
    return localCount(kConnections);
}

// --- fields

// Made once; every look-up by name after that reads them in line.
inline const KelRTMetaObject::FieldNames* KelRTMetaObject::ownFieldNames()
{
    if (const FieldNames* names = fFieldNames.load(std::memory_order_acquire))
        return names;
    return makeFieldNames();
}

const KelRTMetaObject::FieldNames* KelRTMetaObject::makeFieldNames()
{
    if (!keepsItsAnswers())
        return nullptr;
    const FieldNames* made = new FieldNames(getClassFieldList(), getFieldBaseIndex());
    const FieldNames* current = nullptr;
    // Another thread may have made them meanwhile: theirs stay.
    if (fFieldNames.compare_exchange_strong(current, made, std::memory_order_acq_rel))
        return made;
    delete made;
    return current;
}

long KelRTMetaObject::getFieldIndex(const KelAtom& name)
{
    if (name == kelMetaThis)
        return 0;
    const FieldNames* names = ownFieldNames();
    if (!names)
        return memberIndex(kFields, name);
    const long index = names->find(name);
    if (index >= 0)
        return index;
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getFieldIndex(name) : -1;
}

bool KelRTMetaObject::fieldExists(const KelAtom& name, bool inherited)
{
    return memberExists(kFields, name, inherited);
}

KelAtom KelRTMetaObject::getFieldName(long index)
{
    if (index == 0)
        return kelMetaThis;
    return memberName(kFields, index);
}

KelTable* KelRTMetaObject::getFieldTable(long index)
{
    if (index == 0) {
        // The class table describes the pseudo-field "this".
        KelTable* table = getClassTable();
        table->set(kelPropKelType, KelData(fName));
        table->set(kelPropPointer, KelData(true));
        return table;
    }
    return memberTable(kFields, index);
}

KelData& KelRTMetaObject::getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue)
{
    if (index == 0)
        return copyOf(defaultValue);
    return memberAttribute(kFields, index, attribute, defaultValue);
}

KelTable* KelRTMetaObject::getFieldPropertyList(long index)
{
    if (index == 0)
        return getClassPropertyList();
    return memberPropertyList(kFields, index);
}

KelData& KelRTMetaObject::getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue)
{
    return propertyOf(getFieldPropertyList(index), property, defaultValue);
}

KelAtom KelRTMetaObject::getFieldTypeName(long index)
{
    KelTable* table = getFieldTable(index);
    KelAtom type = table ? KelAtom(table->getIfExists(kelPropKelType)) : KEL_NIL_ATOM;
    if (static_cast<bool>(getFieldAttributeByIndex(index, kelMetaIsArray, KelData(false)))) {
        int wrapper = kelIsPrimitiveType(type) ? 2 : 0;
        if (static_cast<bool>(getFieldPropertyByIndex(index, kelMetaIsPointer, KelData(false))))
            wrapper += 1;
        std::string name = std::string(kelArrayWrapperNames[wrapper]->str()) + "<" + type.str() + ">";
        return KelAtom(name.c_str());
    }
    if (getFieldName(index) == kelMetaCurrentSelectedObject && isA(kelMetaKelObjectDataArray) &&
        type == kelNameKelObject) {
        KelAtom element = getElementType();
        if (element != KEL_NIL_ATOM)
            return element;
    }
    return type;
}

KelAtom KelRTMetaObject::getFieldElementTypeName(long index)
{
    KelTable* table = getFieldTable(index);
    return table ? KelAtom(table->getIfExists(kelPropKelType)) : KEL_NIL_ATOM;
}

void KelRTMetaObject::setFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& value,
                                               const KelData& defaultValue)
{
    kelNoteMemberTablesChanged();
    setOrRemove(getFieldTable(index), attribute, value, defaultValue);
}

void KelRTMetaObject::setFieldPropertyByIndex(long index, const KelAtom& property, const KelData& value,
                                              const KelData& defaultValue)
{
    kelNoteMemberTablesChanged();
    setOrRemove(getFieldPropertyList(index), property, value, defaultValue);
}

// --- functions

long KelRTMetaObject::getFunctionIndex(const KelAtom& name)
{
    return memberIndex(kFunctions, name);
}

bool KelRTMetaObject::functionExists(const KelAtom& name, bool inherited)
{
    return memberExists(kFunctions, name, inherited);
}

KelAtom KelRTMetaObject::getFunctionName(long index)
{
    return memberName(kFunctions, index);
}

KelTable* KelRTMetaObject::getFunctionTable(long index)
{
    return memberTable(kFunctions, index);
}

KelData& KelRTMetaObject::getFunctionAttributeByIndex(long index, const KelAtom& attribute,
                                                      const KelData& defaultValue)
{
    return memberAttribute(kFunctions, index, attribute, defaultValue);
}

KelTable* KelRTMetaObject::getFunctionPropertyList(long index)
{
    return memberPropertyList(kFunctions, index);
}

KelData& KelRTMetaObject::getFunctionPropertyByIndex(long index, const KelAtom& property,
                                                     const KelData& defaultValue)
{
    return propertyOf(getFunctionPropertyList(index), property, defaultValue);
}

void KelRTMetaObject::setFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value,
                                                  const KelData& defaultValue)
{
    setOrRemove(getFunctionTable(index), attribute, value, defaultValue);
}

void KelRTMetaObject::setFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& value,
                                                 const KelData& defaultValue)
{
    setOrRemove(getFunctionPropertyList(index), property, value, defaultValue);
}

// --- connections

long KelRTMetaObject::getControlIndex(const KelAtom& name)
{
    return memberIndex(kConnections, name);
}

bool KelRTMetaObject::controlExists(const KelAtom& name, bool inherited)
{
    return memberExists(kConnections, name, inherited);
}

long KelRTMetaObject::getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    KelAtom viewName = name;
    if (viewName == kelMetaUseDefaultDialog)
        viewName = getDefaultView(kelViewInteractorType, true, dialogType, false);
    KelTable* list = getClassConnectionList();
    long position = positionIn(list, viewName);
    if (position >= 0) {
        KelTable* connection = tableAt(list, position);
        // A menu's connection names its "Menu Constructor" only: no
        // "Constructor" to read there.
        KelAtom constructor = connection && connection->entryExists(kelMetaConstructor)
            ? KelAtom(connection->get(kelMetaConstructor))
            : KEL_NIL_ATOM;
        bool nativeOnly = constructor == kelMetaKelEmbeddedView || constructor == kelMetaKelEmbeddedViewMenu;
        bool javaOnly = constructor == kelMetaKelJavaEmbeddedView;
        if (!(nativeOnly && dialogType != kelMFCDialogType) && !(javaOnly && dialogType != kelJavaDialogType))
            return position + getConnectionBaseIndex();
    }
    if (!inherited)
        return -1;
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getComposedViewIndex(viewName, dialogType, true) : -1;
}

bool KelRTMetaObject::composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    long index = getComposedViewIndex(name, dialogType, inherited);
    if (!inherited && index < getConnectionBaseIndex())
        return false;
    return index >= 0;
}

KelAtom KelRTMetaObject::getConnectionName(long index)
{
    return memberName(kConnections, index);
}

KelTable* KelRTMetaObject::getConnectionTable(long index)
{
    return memberTable(kConnections, index);
}

KelData& KelRTMetaObject::getConnectionAttributeByIndex(long index, const KelAtom& attribute,
                                                        const KelData& defaultValue)
{
    return memberAttribute(kConnections, index, attribute, defaultValue);
}

void KelRTMetaObject::setConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value,
                                                    const KelData& defaultValue)
{
    setOrRemove(getConnectionTable(index), attribute, value, defaultValue);
}

// --- the class

KelMetaObject* KelRTMetaObject::getSuperClassMO()
{
    if (!fSuperClass)
        fSuperClass = KelMetaObject::getSuperClassMO();
    return fSuperClass;
}

KelAtom KelRTMetaObject::getSuperClassName()
{
    return KelAtom(getClassTable()->getOrDefault(kelPropSuperClass, KelData(KEL_NIL_ATOM)));
}

bool KelRTMetaObject::isPrivateClass()
{
    return static_cast<bool>(getClassTable()->getOrDefault(kelPropIsBuilderType, KelData(false)));
}

bool KelRTMetaObject::getPersistent()
{
    if (!fPersistentKnown) {
        fPersistent = static_cast<bool>(getClassTable()->getOrDefault(kelMetaPersistent, KelData(false)));
        fPersistentKnown = true;
    }
    return fPersistent;
}

long KelRTMetaObject::getClassId()
{
    if (fClassId == -1)
        fClassId = static_cast<long>(getClassTable()->getOrDefault(kelMetaID, KelData(0L)));
    return fClassId;
}

bool KelRTMetaObject::isTheFramework()
{
    return fName == getFrameworkClassName();
}

KelData& KelRTMetaObject::getClassAttribute(const KelAtom& attribute, const KelData& defaultValue)
{
    return getClassTable()->getOrDefault(attribute, defaultValue);
}

KelData& KelRTMetaObject::getClassProperty(const KelAtom& property, const KelData& defaultValue)
{
    return propertyOf(getClassPropertyList(), property, defaultValue);
}

bool KelRTMetaObject::setClassAttribute(const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    // The class table answers for the field "this" and the element type.
    kelNoteMemberTablesChanged();
    return getClassTable()->setOrDefault(attribute, value, defaultValue, false);
}

void KelRTMetaObject::setClassProperty(const KelAtom& property, const KelData& value, const KelData& defaultValue)
{
    kelNoteMemberTablesChanged();
    setOrRemove(getClassPropertyList(), property, value, defaultValue);
}

namespace {

KelFilePath pathEntry(KelTable* classTable, const KelAtom& key)
{
    return KelFilePath(KelString(classTable->getOrDefault(key, KelData(KelString("")))));
}

} // namespace

KelFilePath KelRTMetaObject::getHeaderFile()
{
    return pathEntry(getClassTable(), kelPropHeaderFile);
}

KelFilePath KelRTMetaObject::getImplFile()
{
    return pathEntry(getClassTable(), kelPropImplementationFile);
}

KelFilePath KelRTMetaObject::getMFCHeaderFile()
{
    return pathEntry(getClassTable(), kelPropMFCHeader);
}

KelAtom KelRTMetaObject::getMFCMixInClass()
{
    return KelAtom(getClassTable()->getOrDefault(kelPropMFCSuperClass, KelData(KEL_NIL_ATOM)));
}

void KelRTMetaObject::setHeaderFile(const KelFilePath& path)
{
    getClassTable()->setOrDefault(kelPropHeaderFile, KelData(KelString(path)), KelData(KelString("")), false);
}

void KelRTMetaObject::setImplFile(const KelFilePath& path)
{
    getClassTable()->setOrDefault(kelPropImplementationFile, KelData(KelString(path)), KelData(KelString("")),
                                  false);
}

void KelRTMetaObject::setMFCMixInClass(const KelAtom& name)
{
    getClassTable()->setOrDefault(kelPropMFCSuperClass, KelData(name), KelData(KEL_NIL_ATOM), false);
}

void KelRTMetaObject::setMFCHeaderFile(const KelFilePath& path)
{
    getClassTable()->setOrDefault(kelPropMFCHeader, KelData(KelString(path)), KelData(KelString("")), false);
}

void KelRTMetaObject::setBindingFile(long)
{
}

bool KelRTMetaObject::createSurrogateView(KelProbeObject*&, const KelAtom&)
{
    // Only a design-time description builds a surrogate for a class that is
    // not compiled.
    return false;
}

// --- the signature list

void KelRTMetaObject::removeAllSignatures()
{
    fSignatures.setLength(0);
    long count = getLocalFunctionCount();
    fSignatures.setGrowSize(static_cast<unsigned short>(count > 0 ? count : 1));
}

long KelRTMetaObject::getSignatureListLength()
{
    return fSignatures.getLength();
}

void KelRTMetaObject::setSignature(long index, KelSignatureDescriptor* descriptor)
{
    fSignatures.setSetup(index);
    fSignatures.setFunc4(index, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(descriptor)));
}

void KelRTMetaObject::removeSignature(long index)
{
    if (index >= 0 && index < fSignatures.getLength())
        fSignatures.del(index);
}

KelSignatureDescriptor* KelRTMetaObject::getSignature(long index)
{
    if (index < 0 || index >= fSignatures.getLength())
        return nullptr;
    return reinterpret_cast<KelSignatureDescriptor*>(fSignatures.getFunc4(index));
}

// --- pending merges

void kelMergeMOElements()
{
    // Describing a class may read a base table, which merges again: the
    // outer call goes on with the queue.
    static bool merging = false;
    if (merging || !gPendingMerges)
        return;
    merging = true;
    struct EndMerge {
        ~EndMerge() { merging = false; }
    } endMerge;
    while (gPendingMerges && !gPendingMerges->empty()) {
        MergePair pair = gPendingMerges->front();
        // A class table that cannot be read throws and leaves this pair and
        // the ones after it queued; the pairs done so far are not done again.
        KelTable* into = pair.first->getClassConnectionList();
        KelTable* from = pair.second->getClassConnectionList();
        if (into && from) {
            for (long i = from->getLength() - 1; i >= 0; --i) {
                KelAtom key = from->getAtomFromIndex(i);
                auto* view = static_cast<KelTable*>(from->steal(i));
                into->set(key, KelData(view));
            }
        }
        if (gPendingMerges && !gPendingMerges->empty() && gPendingMerges->front() == pair)
            gPendingMerges->erase(gPendingMerges->begin());
    }
    clearPendingMerges();
}

// --- the exception

BOOL KelClassNotInMainTableException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return FALSE;
    const char* name = fMetaObject ? fMetaObject->className().str() : "";
    const char* module = fMetaObject ? fMetaObject->moduleName() : "";
    void* instance = fMetaObject ? fMetaObject->instance() : nullptr;
    // snprintf cuts to the buffer and always terminates.
    std::snprintf(buffer, maxLength, "Class \"%s\" not found in module \"%s\" instance \"0x%x\"", name,
                  module ? module : "", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(instance)));
    return TRUE;
}

void KelClassNotInMainTableException::raise(KelMetaObject* meta)
{
    KelClassNotInMainTableException& exception = instance();
    exception.fMetaObject = meta;
    throw &exception;
}
