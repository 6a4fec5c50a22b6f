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
#include "coreatomlist.hpp"
#include "filepath.hpp"
#include "kelapp.hpp"
#include "keldebug.hpp"
#include "kelvaluenames.hpp"
#include "metanames.hpp"
#include "table.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers queries about a registered class from a table read out of its module's resource fork at
// the first question, and keeps the table, its member lists and the base indexes for later ones.
// getClassTable is the way in: the list getters and class attributes go through it, and it throws
// when the class has no table. Member queries look in the class's own list and pass what is not
// theirs up through getSuperClassMO. The constructor only queues a repeated registration of a
// class; kelMergeMOElements later moves its views into the first one's table.
const char* gExeResForkName = nullptr;

using MergePair = std::pair<KelRTMetaObject*, KelRTMetaObject*>;
// Made on first use; gone once it is empty, so that it never outlives the
// meta-objects it names.
std::vector<MergePair>* gPendingMerges = nullptr;

void queueMerge(KelRTMetaObject* first, KelRTMetaObject* second)
{
    if (!gPendingMerges)
        gPendingMerges = new std::vector<MergePair>;
    // The order matters: kelMergeMOElements moves views from the second into the first.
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
    // Both places are checked, as the merge would otherwise use a destroyed meta-object from
    // either one.
    std::erase_if(*gPendingMerges, [meta](const MergePair& pair) { return pair.first == meta || pair.second == meta; });
    if (gPendingMerges->empty())
        clearPendingMerges();
}

// A process-wide copy of the default, for the answers that are references.
KelData& copyOf(const KelData& value)
{
    // One object serves every call: the next answer overwrites it, so a caller that needs the
    // value longer copies it. Writing through the reference does not reach the class table.
    static KelData answer;
    answer = value;
    return answer;
}

KelData& voidValue()
{
    static KelData answer;
    // Cleared on each call, because an earlier caller may have written through the reference.
    answer = KelData();
    return answer;
}

KelTable* asTable(const KelData& value)
{
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

// Module CORE gives KEL_CORE_RESOURCE_FORK; a null name leaves two underscores,
// KEL__RESOURCE_FORK.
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
    // Only classes of the program itself that belong to no project name its fork. The pointer is
    // kept, not the text, so moduleName must outlive the registration.
    if (fModule && fModule == GetModuleHandle(nullptr) && moduleName && !projectFlag)
        gExeResForkName = moduleName;
    if (note.replacedProject)
        setDTMetaObject(kelDTMetaObjectOf(note.replacedProject));
    // Merging here would read class tables during registration, so the pair waits for
    // kelMergeMOElements. The cast gives null, and nothing is queued, when there was no earlier
    // registration or it is not a run-time one.
    if (auto* first = dynamic_cast<KelRTMetaObject*>(note.firstRegistration))
        queueMerge(first, this);
}

// Takes no registration note and queues no merge: a copy does not count as a registration.
KelRTMetaObject::KelRTMetaObject(KelRTMetaObject* other)
    : KelMetaObject(other), fKind(other->fKind), fModule(other->fModule), fModuleName(other->fModuleName)
{
}

KelRTMetaObject::~KelRTMetaObject()
{
    forgetMergesOf(this);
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
    // -1 stands for not known yet, so a lookup that gave -1 is made again on the next call.
    if (fClassIndex == -1)
        fClassIndex = KEL::getTypeIndex(fModule, fName);
    return fClassIndex;
}

// Finds the table in steps: the class's index in the types list, loading the module's fork if the
// class is not listed yet; then a table already held at that index; otherwise a read from the
// resource fork. It returns a table or throws, never null, and callers use the result unchecked.
KelTable* KelRTMetaObject::getClassTable()
{
    if (fClassTable)
        return fClassTable;
    long index = getClassIndex();
    if (index < 0 && KEL::loadResFork(fModuleName, fModule)) {
        // getClassIndex asks again only at -1, so any other negative answer is cleared first.
        fClassIndex = -1;
        index = getClassIndex();
    }
    if (index < 0)
        KelClassNotInMainTableException::raise(this);
    KelTable* table = KEL::getTypeTable(fModule, index);
    // Stored before buildSignatureList runs, so that a call from there back to getClassTable
    // returns at once instead of starting another read. A failed read leaves null, and the next
    // call tries again.
    fClassTable = table ? table : readClassTable(index);
    if (!fClassTable)
        KelClassNotInMainTableException::raise(this);
    buildSignatureList();
    return fClassTable;
}

// Tries the class name as the resource name and falls back to a number only when no such resource
// is found; other exceptions of the reader go straight to the caller. The unique_ptr frees the
// table on each of these ways out.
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
        // With the module's classes starting at offset 40, index 42 is resource 3. Numbers start
        // at 1 and must fit the reader's unsigned short; for others the first exception goes on to
        // the caller.
        if (number < 1 || number > 0xFFFF)
            throw missing;
        KelBinTabIn reader;
        reader.readFromResFork(*table, static_cast<unsigned short>(number), fModule, type.c_str());
    }
#ifdef KEL_DEBUG
    // A table stored under the wrong name or number is reported here, in debug builds only, and is
    // still used.
    KelAtom tableName(table->getIfExists(kelPropName));
    if (fName != tableName) {
        std::string detail = std::string("meta name: ") + fName.str() + ", table name: " + tableName.str();
        kel::debug::reportAssertion(__FILE__, __LINE__, "fName == (KelAtom)typeTable->get(KEL_NAME)", detail.c_str());
    }
#endif
    // The module's types list owns the table from here on.
    KelTable* types = KEL::getTypesList(fModule);
    // Without a types list nothing would own the table: the unique_ptr frees it and getClassTable
    // raises its exception.
    if (!types)
        return nullptr;
    KelTable* read = table.release();
    types->set(index, KelData(read));
    return read;
}

// The index is local to the list, with the base already taken off. A null list, an index outside
// it and an entry that is no table all give null.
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
    // The flag, not the pointer, tells whether the lookup was made: a class without fields keeps
    // null and is not searched again. If getClassTable throws, the flag stays unset and the next
    // call tries anew. The three getters below work alike.
    if (!fFieldsLooked) {
        fLocalFields = asTable(getClassTable()->getIfExists(kelPropFields));
        fFieldsLooked = true;
    }
    return fLocalFields;
}

KelTable* KelRTMetaObject::getClassFunctionList()
{
    if (!fFunctionsLooked) {
        fLocalFunctions = asTable(getClassTable()->getIfExists(kelPropFunctions));
        fFunctionsLooked = true;
    }
    return fLocalFunctions;
}

KelTable* KelRTMetaObject::getClassConnectionList()
{
    if (!fConnectionsLooked) {
        fLocalConnections = asTable(getClassTable()->getIfExists(kelMetaViews));
        fConnectionsLooked = true;
    }
    return fLocalConnections;
}

KelTable* KelRTMetaObject::getClassPropertyList()
{
    if (!fPropertiesLooked) {
        fClassProperties = asTable(getClassTable()->getIfExists(kelPropPropertyList));
        fPropertiesLooked = true;
    }
    return fClassProperties;
}

// --- base indexes

long KelRTMetaObject::getFieldBaseIndex()
{
    if (fFieldBaseIndex != -1)
        return fFieldBaseIndex;
    KelMetaObject* super = getSuperClassMO();
    // Own fields start where those of the superclass chain end: with 5 fields above it, a class's
    // first own field has index 5. Counted once, so fields added to a superclass afterwards do not
    // move it.
    fFieldBaseIndex = super ? super->getFieldCount() : 0;
    // The code table gets the same start as the meta-object, so that both number a member alike.
    if (void* block = fieldCodeTable())
        kelCodeTableRecord(block)->fFirstIndex = fFieldBaseIndex;
    return fFieldBaseIndex;
}

long KelRTMetaObject::getFunctionBaseIndex()
{
    if (fFunctionBaseIndex != -1)
        return fFunctionBaseIndex;
    KelMetaObject* super = getSuperClassMO();
    fFunctionBaseIndex = super ? super->getFunctionCount() : 0;
    if (void* block = functionCodeTable())
        kelCodeTableRecord(block)->fFirstIndex = fFunctionBaseIndex;
    return fFunctionBaseIndex;
}

long KelRTMetaObject::getConnectionBaseIndex()
{
    if (fConnectionBaseIndex != -1)
        return fConnectionBaseIndex;
    KelMetaObject* super = getSuperClassMO();
    // No code table is updated for connections. A view merged into the superclass after this call
    // does not change the base.
    fConnectionBaseIndex = super ? super->getConnectionCount() : 0;
    return fConnectionBaseIndex;
}

long KelRTMetaObject::getLocalFieldCount()
{
    // This class counts one field, the pseudo-field at index 0 that getFieldName calls
    // kelMetaThis, without reading its class table.
    if (fName == kelNameKelProbeObject)
        return 1;
    KelTable* list = getClassFieldList();
    return list ? list->getLength() : 0;
}

long KelRTMetaObject::getLocalFunctionCount()
{
    KelTable* list = getClassFunctionList();
    return list ? list->getLength() : 0;
}

long KelRTMetaObject::getLocalConnectionCount()
{
    KelTable* list = getClassConnectionList();
    return list ? list->getLength() : 0;
}

// --- fields

long KelRTMetaObject::getFieldIndex(const KelAtom& name)
{
    if (name == kelMetaThis)
        return 0;
    // The own list goes first, so a field hides one of the same name in a superclass.
    long position = positionIn(getClassFieldList(), name);
    if (position >= 0)
        return position + getFieldBaseIndex();
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getFieldIndex(name) : -1;
}

bool KelRTMetaObject::fieldExists(const KelAtom& name, bool inherited)
{
    long index = getFieldIndex(name);
    // An inherited field has an index below the base and a missing one has -1, so one comparison
    // finds own fields: with base 5, index 3 is inherited and 6 is own.
    return inherited ? index >= 0 : index >= getFieldBaseIndex();
}

KelAtom KelRTMetaObject::getFieldName(long index)
{
    if (index < 0)
        return KEL_NIL_ATOM;
    if (index == 0)
        return kelMetaThis;
    // With base 5 and three own fields, index 4 goes to the superclass, 6 is local entry 1, and 8
    // is past the end and gives the nil atom.
    long base = getFieldBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getFieldName(index) : KEL_NIL_ATOM;
    }
    KelTable* list = getClassFieldList();
    if (!list || index - base >= list->getLength())
        return KEL_NIL_ATOM;
    return list->getAtomFromIndex(index - base);
}

KelTable* KelRTMetaObject::getFieldTable(long index)
{
    if (index < 0)
        return nullptr;
    if (index == 0) {
        // The class table describes the pseudo-field "this".
        KelTable* table = getClassTable();
        // The keys are written into the class table itself, which is also what comes back, so an
        // attribute set on field 0 lands among the class attributes.
        table->set(kelPropKelType, KelData(fName));
        table->set(kelPropPointer, KelData(true));
        return table;
    }
    long base = getFieldBaseIndex();
    if (index < base) {
        auto* super = dynamic_cast<KelRTMetaObject*>(getSuperClassMO());
        return super ? super->getFieldTable(index) : nullptr;
    }
    return tableAt(getClassFieldList(), index - base);
}

KelData& KelRTMetaObject::getFieldAttributeByIndex(long index, const KelAtom& attribute, const KelData& defaultValue)
{
    // Index 0 would otherwise be answered from the class table, and a class attribute would pass
    // for one of the field.
    if (index == 0)
        return copyOf(defaultValue);
    KelTable* table = getFieldTable(index);
    // A field that does not exist gives a void value, not the default, so a caller can tell it
    // from one that lacks the attribute.
    if (!table)
        return voidValue();
    return table->getOrDefault(attribute, defaultValue);
}

KelTable* KelRTMetaObject::getFieldPropertyList(long index)
{
    if (index < 0)
        return nullptr;
    if (index == 0)
        return getClassPropertyList();
    long base = getFieldBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getFieldPropertyList(index) : nullptr;
    }
    KelTable* table = tableAt(getClassFieldList(), index - base);
    return table ? asTable(table->getIfExists(kelPropPropertyList)) : nullptr;
}

KelData& KelRTMetaObject::getFieldPropertyByIndex(long index, const KelAtom& property, const KelData& defaultValue)
{
    KelTable* list = getFieldPropertyList(index);
    // Unlike an attribute, a property of a field that does not exist gives the default.
    if (!list)
        return copyOf(defaultValue);
    return list->getOrDefault(property, defaultValue);
}

// An array field reports a wrapper built around its element type; getFieldElementTypeName gives
// the bare type.
KelAtom KelRTMetaObject::getFieldTypeName(long index)
{
    KelTable* table = getFieldTable(index);
    KelAtom type = table ? KelAtom(table->getIfExists(kelPropKelType)) : KEL_NIL_ATOM;
    if (static_cast<bool>(getFieldAttributeByIndex(index, kelMetaIsArray, KelData(false)))) {
        // The index into kelArrayWrapperNames is 2 for a primitive element plus 1 for a pointer:
        // an array of pointers to a class takes entry 1, one of pointers to primitives entry 3.
        // The names must stay in this order.
        int wrapper = kelIsPrimitiveType(type) ? 2 : 0;
        if (static_cast<bool>(getFieldPropertyByIndex(index, kelMetaIsPointer, KelData(false))))
            wrapper += 1;
        std::string name = std::string(kelArrayWrapperNames[wrapper]->str()) + "<" + type.str() + ">";
        return KelAtom(name.c_str());
    }
    // In a data array class the selected object may be declared as plain KelObject; the element
    // type, when known, is the more exact answer.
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
    // The index of an inherited field reaches the superclass's table, so the change shows in each
    // class derived from it. An index without a table is ignored.
    if (KelTable* table = getFieldTable(index))
        table->setOrDefault(attribute, value, defaultValue, false);
}

void KelRTMetaObject::setFieldPropertyByIndex(long index, const KelAtom& property, const KelData& value,
                                              const KelData& defaultValue)
{
    if (KelTable* list = getFieldPropertyList(index))
        list->setOrDefault(property, value, defaultValue, false);
}

// --- functions

long KelRTMetaObject::getFunctionIndex(const KelAtom& name)
{
    long position = positionIn(getClassFunctionList(), name);
    if (position >= 0)
        return position + getFunctionBaseIndex();
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getFunctionIndex(name) : -1;
}

bool KelRTMetaObject::functionExists(const KelAtom& name, bool inherited)
{
    long index = getFunctionIndex(name);
    return inherited ? index >= 0 : index >= getFunctionBaseIndex();
}

KelAtom KelRTMetaObject::getFunctionName(long index)
{
    if (index < 0)
        return KEL_NIL_ATOM;
    long base = getFunctionBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getFunctionName(index) : KEL_NIL_ATOM;
    }
    KelTable* list = getClassFunctionList();
    if (!list || index - base >= list->getLength())
        return KEL_NIL_ATOM;
    return list->getAtomFromIndex(index - base);
}

KelTable* KelRTMetaObject::getFunctionTable(long index)
{
    if (index < 0)
        return nullptr;
    long base = getFunctionBaseIndex();
    if (index < base) {
        auto* super = dynamic_cast<KelRTMetaObject*>(getSuperClassMO());
        return super ? super->getFunctionTable(index) : nullptr;
    }
    return tableAt(getClassFunctionList(), index - base);
}

KelData& KelRTMetaObject::getFunctionAttributeByIndex(long index, const KelAtom& attribute,
                                                      const KelData& defaultValue)
{
    // As with fields, a void value marks a missing function, and the default one that lacks the
    // attribute.
    KelTable* table = getFunctionTable(index);
    if (!table)
        return voidValue();
    return table->getOrDefault(attribute, defaultValue);
}

KelTable* KelRTMetaObject::getFunctionPropertyList(long index)
{
    if (index < 0)
        return nullptr;
    long base = getFunctionBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getFunctionPropertyList(index) : nullptr;
    }
    KelTable* table = tableAt(getClassFunctionList(), index - base);
    return table ? asTable(table->getIfExists(kelPropPropertyList)) : nullptr;
}

KelData& KelRTMetaObject::getFunctionPropertyByIndex(long index, const KelAtom& property,
                                                     const KelData& defaultValue)
{
    KelTable* list = getFunctionPropertyList(index);
    if (!list)
        return copyOf(defaultValue);
    return list->getOrDefault(property, defaultValue);
}

void KelRTMetaObject::setFunctionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value,
                                                  const KelData& defaultValue)
{
    if (KelTable* table = getFunctionTable(index))
        table->setOrDefault(attribute, value, defaultValue, false);
}

void KelRTMetaObject::setFunctionPropertyByIndex(long index, const KelAtom& property, const KelData& value,
                                                 const KelData& defaultValue)
{
    // Nothing is stored for a function without a property list: none is made here.
    if (KelTable* list = getFunctionPropertyList(index))
        list->setOrDefault(property, value, defaultValue, false);
}

// --- connections

long KelRTMetaObject::getControlIndex(const KelAtom& name)
{
    // Goes by the name alone; getComposedViewIndex also weighs the kind of dialog.
    long position = positionIn(getClassConnectionList(), name);
    if (position >= 0)
        return position + getConnectionBaseIndex();
    KelMetaObject* super = getSuperClassMO();
    return super ? super->getControlIndex(name) : -1;
}

bool KelRTMetaObject::controlExists(const KelAtom& name, bool inherited)
{
    long index = getControlIndex(name);
    return inherited ? index >= 0 : index >= getConnectionBaseIndex();
}

// Finds a view that the given kind of dialog can show. One of this class that does not fit is
// passed over, and the search goes on in the superclass, where one of the same name may fit;
// without inherited it ends with -1.
long KelRTMetaObject::getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    KelAtom viewName = name;
    // Resolved to a view's name by the class first asked, so that superclasses look for this
    // class's default rather than their own.
    if (viewName == kelMetaUseDefaultDialog)
        viewName = getDefaultView(kelViewInteractorType, true, dialogType, false);
    KelTable* list = getClassConnectionList();
    long position = positionIn(list, viewName);
    if (position >= 0) {
        KelTable* connection = tableAt(list, position);
        KelAtom constructor = connection ? KelAtom(connection->getIfExists(kelMetaConstructor)) : KEL_NIL_ATOM;
        bool nativeOnly = constructor == kelMetaKelEmbeddedView || constructor == kelMetaKelEmbeddedViewMenu;
        bool javaOnly = constructor == kelMetaKelJavaEmbeddedView;
        // Both tests only rule out: a kelMetaKelEmbeddedView asked for with kelJavaDialogType is
        // skipped, while a view with none of the three constructors fits whatever the dialog type.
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
    if (index < 0)
        return KEL_NIL_ATOM;
    long base = getConnectionBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getConnectionName(index) : KEL_NIL_ATOM;
    }
    KelTable* list = getClassConnectionList();
    if (!list || index - base >= list->getLength())
        return KEL_NIL_ATOM;
    return list->getAtomFromIndex(index - base);
}

KelTable* KelRTMetaObject::getConnectionTable(long index)
{
    if (index < 0)
        return nullptr;
    long base = getConnectionBaseIndex();
    if (index < base) {
        KelMetaObject* super = getSuperClassMO();
        return super ? super->getConnectionTable(index) : nullptr;
    }
    return tableAt(getClassConnectionList(), index - base);
}

KelData& KelRTMetaObject::getConnectionAttributeByIndex(long index, const KelAtom& attribute,
                                                        const KelData& defaultValue)
{
    KelTable* table = getConnectionTable(index);
    // A missing connection gives the default here, where fields and functions give a void value.
    if (!table)
        return copyOf(defaultValue);
    return table->getOrDefault(attribute, defaultValue);
}

void KelRTMetaObject::setConnectionAttributeByIndex(long index, const KelAtom& attribute, const KelData& value,
                                                    const KelData& defaultValue)
{
    if (KelTable* table = getConnectionTable(index))
        table->setOrDefault(attribute, value, defaultValue, false);
}

// --- the class

KelMetaObject* KelRTMetaObject::getSuperClassMO()
{
    // Kept once found; null is not kept, so a class whose superclass was not found asks again each
    // time.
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
    // False is a valid answer, so a flag of its own tells whether the table was read. A later
    // change of the attribute in the table does not reach the kept answer.
    if (!fPersistentKnown) {
        fPersistent = static_cast<bool>(getClassTable()->getOrDefault(kelMetaPersistent, KelData(false)));
        fPersistentKnown = true;
    }
    return fPersistent;
}

long KelRTMetaObject::getClassId()
{
    // A class without an ID keeps 0, which differs from the -1 of not read yet, so the table is
    // asked only once.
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
    KelTable* list = getClassPropertyList();
    if (!list)
        return copyOf(defaultValue);
    return list->getOrDefault(property, defaultValue);
}

bool KelRTMetaObject::setClassAttribute(const KelAtom& attribute, const KelData& value, const KelData& defaultValue)
{
    return getClassTable()->setOrDefault(attribute, value, defaultValue, false);
}

void KelRTMetaObject::setClassProperty(const KelAtom& property, const KelData& value, const KelData& defaultValue)
{
    if (KelTable* list = getClassPropertyList())
        list->setOrDefault(property, value, defaultValue, false);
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
    // The default must stay the same as the one in pathEntry, or an entry left at its default
    // would read back differently.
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
    // The grow size follows the number of own functions, and is 1 rather than 0 for a class
    // without functions.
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
    // An index outside the list is ignored; getSignature answers null for the same.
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
    // Its destructor also runs when a class table throws; the flag would otherwise stay set and
    // later merges would return at once.
    struct EndMerge {
        ~EndMerge() { merging = false; }
    } endMerge;
    while (gPendingMerges && !gPendingMerges->empty()) {
        // A copy, because reading the class tables may add pairs or remove them, which moves or
        // frees the elements of the vector.
        MergePair pair = gPendingMerges->front();
        // A class table that cannot be read throws and leaves this pair and
        // the ones after it queued; the pairs done so far are not done again.
        KelTable* into = pair.first->getClassConnectionList();
        // Both lists are fetched before anything moves, so a throw from either leaves the views
        // where they were.
        KelTable* from = pair.second->getClassConnectionList();
        if (into && from) {
            // From the last to the first, so that taking out an entry does not shift those still
            // to come.
            for (long i = from->getLength() - 1; i >= 0; --i) {
                KelAtom key = from->getAtomFromIndex(i);
                // steal takes the view out of the second class's list before the first one's gets
                // it; the key is read earlier, while the entry is still there.
                auto* view = static_cast<KelTable*>(from->steal(i));
                into->set(key, KelData(view));
            }
        }
        // Registrations that went away meanwhile may have taken this pair, or the whole queue,
        // with them; erasing the front unchecked could drop another pair.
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
    // The exception may carry no meta-object, and that one no module name; the format must not get
    // a null string.
    const char* name = fMetaObject ? fMetaObject->className().str() : "";
    const char* module = fMetaObject ? fMetaObject->moduleName() : "";
    void* instance = fMetaObject ? fMetaObject->instance() : nullptr;
    // snprintf cuts to the buffer and always terminates.
    std::snprintf(buffer, maxLength, "Class \"%s\" not found in module \"%s\" instance \"0x%x\"", name,
                  module ? module : "", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(instance)));
    return TRUE;
}

// Throws one shared object by pointer: a handler must not delete it, and must read it before the
// next raise replaces the meta-object.
void KelClassNotInMainTableException::raise(KelMetaObject* meta)
{
    KelClassNotInMainTableException& exception = instance();
    exception.fMetaObject = meta;
    throw &exception;
}

KelClassNotInMainTableException& KelClassNotInMainTableException::instance()
{
    static KelClassNotInMainTableException exception;
    return exception;
}
