// Records: the mapping of a class's persistent members to fields, the
// attached objects in both directions, and the writing of the objects that
// object members hold. The database operations stay empty here. The array
// record beside them.
#include <dbrecord.hpp>

#include "database/attachmap.hpp"
#include "database/dbdiagnostic.hpp"

#include <datasource.hpp>
#include <dbdatamgr.hpp>
#include <fielddesc.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>

#include <string>

namespace {

const KelAtom& allowSubClassKey()
{
    static const KelAtom key("Allow SubClass Instance");
    return key;
}

// The member's setting of the class's member property, or the default.
bool memberFlag(KelMetaObject* meta, const KelAtom& member, const KelAtom& key, bool defaultValue)
{
    return static_cast<bool>(meta->getFieldPropertyByName(member, key, KelData(defaultValue)));
}

long stringLength(KelFieldDescriptor& descriptor)
{
    return static_cast<long>(descriptor.getProperty(KelAtom("String Length"), KelData(-1L)));
}

// The object a member value object stands for: the referent of a handle.
KelObject* targetOf(KelProbeObject* member)
{
    if (member && member->isIndirect())
        member = static_cast<KelRefBase*>(member)->getRef();
    return dynamic_cast<KelObject*>(member);
}

bool classHasTable(KelProbeObject* member)
{
    KelMetaObject* meta = member->kelGetMetaObject();
    return !meta || meta->getPersistent();
}

} // namespace

// --- KelArrayRecord

KelArrayRecord::~KelArrayRecord() = default;

void KelArrayRecord::setField(KelDBField* field)
{
    fField = field;
}

void KelArrayRecord::transformToData(KelProbeObject&, COleVariant&, COleVariant&) { }

void KelArrayRecord::transformToField(COleVariant&, COleVariant&, KelProbeObject&, KelDataSource&) { }

void KelArrayRecord::clearArray(KelObject*) { }

void KelArrayRecord::init() { }

// --- KelDBRecord

struct KelDBRecord::Attached {
    kel::database::AttachMap<long, KelObject*> objectsById;
    kel::database::AttachMap<const KelObject*, long> idsByObject;
};

KelDBRecord::KelDBRecord() = default;

KelDBRecord::KelDBRecord(KelDBDataMgr* manager, const KelAtom& tableName, const KelAtom& className, long classId,
                         bool isLegacy)
    : fIsLegacy(isLegacy), fDataMgr(manager), fTableName(tableName), fClassName(className), fRecordId(classId)
{
    fQueryName = KelString("Get");
    fQueryName += KelString(className.str());
}

KelDBRecord::KelDBRecord(KelDBDataMgr* manager, const KelAtom& tableName, const KelAtom& className, bool isLegacy)
    : fIsLegacy(isLegacy), fDataMgr(manager), fTableName(tableName), fClassName(className)
{
}

KelDBRecord::KelDBRecord(KelDataSource* source, const KelAtom& tableName, const KelAtom& className, bool isLegacy)
    : KelDBRecord(source ? source->getDataMgr() : nullptr, tableName, className, isLegacy)
{
}

KelDBRecord::KelDBRecord(const KelDBRecord& other) : KelObject(other) { }

KelDBRecord::~KelDBRecord()
{
    disconnect(true, true);
}

KelDBRecord& KelDBRecord::operator=(const KelDBRecord& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

void KelDBRecord::add(KelDBField* field, bool inherited)
{
    fFieldList.add(field);
    if (!inherited || fIsLegacy)
        fLocalFieldList.add(field);
    if (!fIsLegacy || fIsBind)
        computeFieldMapping(field, inherited);
}

void KelDBRecord::computeFieldMapping(KelDBField*, bool) { }

bool KelDBRecord::prepareSQL(const KelString&)
{
    return false;
}

bool KelDBRecord::executeSQL(const KelString&)
{
    return false;
}

bool KelDBRecord::executeSQL()
{
    return false;
}

KelRef<KelObject> KelDBRecord::getObject()
{
    return KelRef<KelObject>();
}

bool KelDBRecord::getResults(KelBaseArray&)
{
    return false;
}

void KelDBRecord::reportError() { }

long KelDBRecord::getIdFromObject(KelObject* object)
{
    const long* found = fAttached ? fAttached->idsByObject.find(object) : nullptr;
    return found ? *found : 0;
}

KelObject* KelDBRecord::getObjectFromId(long id)
{
    KelObject** found = fAttached ? fAttached->objectsById.find(id) : nullptr;
    return found ? *found : nullptr;
}

bool KelDBRecord::setObject(KelObject*)
{
    return false;
}

bool KelDBRecord::insertObject(KelObject*)
{
    return false;
}

long KelDBRecord::newObject(KelObject*)
{
    return 0;
}

void KelDBRecord::updateObject(KelObject*, long) { }

bool KelDBRecord::loadObject(KelObject*, long)
{
    return false;
}

void KelDBRecord::removeObject(KelObject*, long) { }

void KelDBRecord::attach(KelObject* object, long id)
{
    if (!object)
        return;
    KelDataSource* source = fDataMgr ? fDataMgr->getDataSource() : nullptr;
    const long index = source ? source->getIndex() : -1;
    // The persistent info names the source; one it cannot name would send
    // the object's reads and writes to another source, so it stays out.
    const auto info = static_cast<unsigned short>(index + 1);
    object->setPersistentInfo(info);
    if (index < 0 || object->getPersistentInfo() != info) {
        object->setPersistentInfo(0);
        KEL_DB_DIAGNOSE("an object of " + std::string(fClassName.str())
                        + " is not attached: its data source cannot be named by its objects");
        return;
    }
    if (!fAttached)
        fAttached = std::make_unique<Attached>();
    fAttached->objectsById.set(id, object);
    fAttached->idsByObject.set(object, id);
}

void KelDBRecord::detach(KelObject* object)
{
    detach(object, object ? object->dbGetId() : 0);
}

void KelDBRecord::detach(KelObject* object, long id)
{
    init();
    if (fAttached) {
        fAttached->objectsById.erase(id);
        fAttached->idsByObject.erase(object);
    }
    if (object)
        object->setPersistentInfo(0);
}

void KelDBRecord::setParent(KelRef<KelDBRecord> parent)
{
    fParent = static_cast<KelDBRecord*>(parent);
}

void KelDBRecord::init()
{
    if (fInited)
        return;
    fInited = true;
    KelMetaObject* meta = KelMetaObject::getMetaObject(fClassName, true);
    if (!(meta && meta->getPersistent()) && !fIsLegacy)
        return;
    if (!meta)
        return;
    const KelAtom storeAsTag("Store as Tag");
    const KelAtom makeUnique("Make Unique");
    const KelAtom columnName("DB Column Name");
    const long count = meta->getFieldCount();
    for (long index = 1; index < count; ++index) {
        KelFieldDescriptor descriptor(meta, index);
        const KelAtom member = descriptor.getName();
        if (!descriptor.getPersistent()) {
            if (!fIsLegacy)
                continue;
            const KelAtom column(descriptor.getProperty(columnName, KelData(KEL_NIL_ATOM)));
            if (column != KEL_NIL_ATOM)
                add(member, KelString(column.str()));
            continue;
        }
        const KelAtom type = descriptor.getElementTypeName();
        KelRef<KelDBField> made = KelDBField::getNewField(type);
        KelDBField* field = made;
        if (!field)
            continue;
        KelMetaObject* typeMeta = descriptor.getElementTypeMetaObject();
        field->fIsClassMember = typeMeta && typeMeta->isClass();
        field->setAttributes(member, type, member, descriptor.getIsPointer(), descriptor.getIsArray(),
                             memberFlag(meta, member, allowSubClassKey(), true),
                             static_cast<bool>(descriptor.getAttribute(makeUnique, KelData(false))));
        field->fDescIndex = descriptor.getIndex();
        if (typeMeta && typeMeta->isEnumeration()) {
            if (auto* enumField = dynamic_cast<KelDBEnumField*>(field))
                enumField->fStoreAsTag = memberFlag(meta, member, storeAsTag, true);
        }
        field->fMaxLength = stringLength(descriptor);
        field->setParent(this);
        add(field, descriptor.getIsInherited());
        if (field->fIsClassMember)
            fObjectFieldList.add(field);
    }
}

KelArrayRecord* KelDBRecord::getArrayRecord()
{
    return nullptr;
}

bool KelDBRecord::lastWriteFailed(KelString&)
{
    return false;
}

bool KelDBRecord::executeSQL(const KelString&, const std::vector<KelString>&)
{
    return false;
}

void KelDBRecord::add(const KelAtom& member, const KelString& column)
{
    add(member, column, KEL_NIL_ATOM);
}

void KelDBRecord::add(const KelAtom& member, const KelString& column, const KelAtom& fieldClass)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(fClassName, true);
    if (!meta)
        return;
    KelFieldDescriptor descriptor(meta, member);
    if (!descriptor.isLegal())
        return;
    const KelAtom type = descriptor.getElementTypeName();
    KelRef<KelDBField> made;
    if (fieldClass == KEL_NIL_ATOM)
        made = KelDBField::getNewField(type);
    else
        made = dynamic_cast<KelDBField*>(KelProbeObject::createFromName(fieldClass, nullptr));
    KelDBField* field = made;
    if (!field)
        return;
    KelMetaObject* typeMeta = descriptor.getElementTypeMetaObject();
    field->fIsClassMember = typeMeta && typeMeta->isClass();
    const KelAtom columnAtom = fIsLegacy ? KelAtom(column) : member;
    field->setAttributes(member, type, columnAtom, descriptor.getIsPointer(), descriptor.getIsArray(),
                         memberFlag(meta, member, allowSubClassKey(), true),
                         static_cast<bool>(descriptor.getAttribute(KelAtom("Make Unique"), KelData(false))));
    field->fDescIndex = descriptor.getIndex();
    field->setParent(this);
    field->fMaxLength = stringLength(descriptor);
    add(field, !fIsLegacy);
}

void KelDBRecord::updateTransientObjects(KelObject* object)
{
    init();
    KelDataSource* source = fDataMgr ? fDataMgr->getDataSource() : nullptr;
    if (!object)
        return;
    for (long i = 0; i < fObjectFieldList.length(); ++i) {
        KelDBField* field = fObjectFieldList[i];
        if (!field)
            continue;
        KelProbeObject* member = object->getMemberFromIndex(field->fDescIndex);
        if (!member)
            continue;
        if (field->fIsArrayMember) {
            KelData value;
            member->getKelData(value);
            auto* array = dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(value));
            if (!array)
                continue;
            for (long k = 0; k < array->length(); ++k) {
                auto* element = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(array->elementAt(k)));
                if (element && (!element->isPersistent() || element->objectHasChanged(kelScopeDeep)))
                    element->update(source);
            }
            if (!member->isPersistent())
                member->markChange();
            continue;
        }
        // A member held by value whose class has no table (a date, an
        // amount) is written in its owner's columns: nothing to write first.
        if (!member->isIndirect() && !classHasTable(member))
            continue;
        KelObject* target = targetOf(member);
        if (target && !target->isPersistent()) {
            target->update(source);
            target->markChange();
        }
    }
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBRecord)
KEL_FNOFT_T(KelDBRecord)
KEL_FNOFT_ET(KelDBRecord)
KEL_FNOPT_H(KelDBRecord, KelObject, 0)
KEL_FNOPT_T(KelDBRecord)
KEL_FIOFT_H(KelDBRecord)
KEL_FIOFT_V(KelDBRecord, KelArray<KelDBField>, 0)
KEL_FIOFT_V(KelDBRecord, KelArray<KelDBField>, 1)
KEL_FIOFT_V(KelDBRecord, KelRef<KelDBRecord>, 2)
KEL_FIOFT_T(KelDBRecord)
KEL_FIOFT_E(KelDBRecord, fFieldList)
KEL_FIOFT_E(KelDBRecord, fLocalFieldList)
KEL_FIOFT_E(KelDBRecord, fParent)
KEL_FIOFT_ET(KelDBRecord)
KEL_FIOPT_H(KelDBRecord, KelObject, 3)
KEL_FIOPT_E(KelDBRecord, 0, 0)
KEL_FIOPT_E(KelDBRecord, 1, 0)
KEL_FIOPT_E(KelDBRecord, 2, 0)
KEL_FIOPT_T(KelDBRecord)

KEL_CTC(KelDBRecord, 0, KEL_OBJECT)
KEL_CREATE(KelDBRecord)
KEL_GET_MO(KelDBRecord)
