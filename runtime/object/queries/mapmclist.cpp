// The multi-column list mapper: its sides and stored properties, the
// wiring to the array, the column array and the control, the messages it
// sends the control, the queries that watch every cell, an edit going back
// into a row's member, and sorting on a column.
#include <mapmclist.hpp>

#include <arglist.hpp>
#include <client.hpp>
#include <kelenum.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <objviewmapper.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typeel.hpp>

#include <platform/afx_module.hpp>

#include <cstdlib>
#include <memory>

// The atoms get an init priority so that they are constructed at a fixed point of static
// initialisation, whatever order the object files are linked in; at default priority another
// file's static could use a name before it exists.
#define KEL_DEFINE_LIST_CONTROL_NAME(name, text)                                                  \
    [[gnu::init_priority(KEL_PRIORITY_OBJECT_NAMES)]] const KelAtom name(text);
KEL_LIST_CONTROL_NAMES(KEL_DEFINE_LIST_CONTROL_NAME)
#undef KEL_DEFINE_LIST_CONTROL_NAME

namespace {

// The probe value of the mapper's own wiring.
constexpr unsigned short kWiringProbe = 1024;
// The length of a column's field array, used by position.
constexpr long kColumnFieldCount = 14;
// The type name names no value type.
constexpr int kNoValueType = 56;

// The probe-client flag set and the mapper's client current, for a scope.
class ClientGuards {
public:
    explicit ClientGuards(KelClient* client) : fActive(true), fSwitch(client) { }

private:
    // The members are constructed in declaration order, so the probe flag is set before the client
    // is switched, and they are undone in reverse when the scope ends.
    KelProbeClientActiveGuard fActive;
    KelCurrentClientSwitch fSwitch;
};

KelData objectValue(const KelProbeObject* object)
{
    return KelData(object);
}

// Casts a handler of a derived class to the general probe callback type. The result may only be
// invoked on an object that really is an Owner, which holds because each handler is registered
// together with this; removal has to pass the same cast and object.
template <class Owner>
KelProbeCallback callback(void (Owner::*member)(KelProbeObject*))
{
    return static_cast<KelProbeCallback>(member);
}

bool namesTextValue(const KelAtom& typeName)
{
    return typeName == KelAtom("KelDateTime") || typeName == KelAtom("KelCurrency")
           || typeName == KelAtom("KelFilePath");
}

// The pretty tags of an enumeration, in order: the application's list when
// it has one, else its enumerators' own.
std::vector<KelString> prettyTagsOf(const KelAtom& enumeration)
{
    std::vector<KelString> out;
    // The resources' list belongs to the resources.
    if (const KelTypedSeq* listed = KelEnumeration::getEnumerationPrettyTags(enumeration)) {
        for (long i = 0; i < listed->getLength(); ++i)
            out.emplace_back(listed->get(i));
        return out;
    }
    // Unlike the application's list, this one is owned here and freed on return. It may be null,
    // which gives an empty result.
    std::unique_ptr<KelTypedSeq> tags(KelEnumeration::getEnumerationTags(enumeration));
    for (long i = 0; tags && i < tags->getLength(); ++i) {
        const int value = KelEnumeration::getEnumerationValue(enumeration, KelAtom(tags->get(i)), false);
        out.emplace_back(KelEnumeration::getEnumerationTag(enumeration, value, true));
    }
    return out;
}

} // namespace

// ==== construction

KelMultiColumnListMapper::KelMultiColumnListMapper() : fClient(KelClient::fCurrentClient)
{
    // The info has to exist before watchColumns, which puts its probes on the column array inside
    // it. The client current at construction is remembered in fClient and made current again for
    // later work.
    fArrayViewInfo = new KelArrayViewInfo;
    watchColumns();
}

// The copy shares the other's array but gets a view info object of its own with the same contents,
// and it belongs to the client current now, not to the other's. The control is not taken over.
KelMultiColumnListMapper::KelMultiColumnListMapper(const KelMultiColumnListMapper& other)
    : KelMapElement(other), fColumnPropObj(other.fColumnPropObj), fPropObjClassName(other.fPropObjClassName),
      fElementType(other.fElementType), fValueRowIndex(other.fValueRowIndex), fValueIndex(other.fValueIndex),
      fClient(KelClient::fCurrentClient)
{
    fArrayViewInfo = new KelArrayViewInfo;
    if (other.fArrayViewInfo)
        *fArrayViewInfo = *other.fArrayViewInfo;
    setArray(other.fArray);
}

KelMultiColumnListMapper::~KelMultiColumnListMapper()
{
    fColumnPropObj = nullptr;
    // Probes hold this object's address, so they are removed, and the queries that report to it
    // dropped, before the mapper is disconnected and its members go.
    KelProbeClientActiveGuard active(true);
    unwatchControl();
    unwatchArray();
    unwatchColumns();
    fValueQueries.removeAll(false);
    fColumnQuery = nullptr;
    disconnect(true, true);
}

KelMultiColumnListMapper& KelMultiColumnListMapper::operator=(const KelMultiColumnListMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    if (fArrayViewInfo && other.fArrayViewInfo)
        *fArrayViewInfo = *other.fArrayViewInfo;
    fColumnPropObj = other.fColumnPropObj;
    setArray(other.fArray);
    fPropObjClassName = other.fPropObjClassName;
    fElementType = other.fElementType;
    fListControl = other.fListControl;
    fSendColumns = other.fSendColumns;
    return *this;
}

// ==== sides and properties

KelTable& KelMultiColumnListMapper::getProperties(bool sheet)
{
    return KelMapElement::getProperties(sheet);
}

void KelMultiColumnListMapper::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
}

void KelMultiColumnListMapper::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
}

bool KelMultiColumnListMapper::hasInstanceProperties()
{
    return true;
}

void KelMultiColumnListMapper::getLocalInstanceProperties(KelTable& table)
{
    table.set(kelNameElementType, KelData(fElementType));
    KelMapElement::getLocalInstanceProperties(table);
}

// Works in two forms. For a property sheet the table gets the live column property object, first
// initialised with the element type; otherwise it gets a plain table of that object's properties,
// which stays empty when there is no object.
void KelMultiColumnListMapper::getInstanceProperties(KelTable& table, bool sheet)
{
    table.setOrDefault(kelNameColumnAttributesName, KelData(fPropObjClassName), KelData(kelNameKelColumnPropObj), sheet);
    if (sheet) {
        if (fColumnPropObj) {
            fColumnPropObj->init(KelString(""), fElementType);
            table.set(kelNameColumnAttributes, objectValue(fColumnPropObj));
        }
    } else {
        auto* stored = new KelTable;
        if (fColumnPropObj)
            fColumnPropObj->getProperties(*stored, fElementType);
        table.set(kelNameColumnAttributes, KelData(stored));
    }
    KelMapElement::getInstanceProperties(table, sheet);
}

// The counterpart of getInstanceProperties. The sheet form may swap the column property object for
// one of another class and carries its settings over; the other form builds the object anew from
// the stored tables and may then fill the columns from it.
void KelMultiColumnListMapper::setInstanceProperties(KelTable& table, KelTable& local, bool sheet)
{
    if (sheet) {
        const KelAtom name(table.getOrDefault(kelNameColumnAttributesName, KelData(kelNameKelColumnPropObj)));
        const KelAtom previous = fPropObjClassName;
        if (name != fPropObjClassName || !fColumnPropObj) {
            fPropObjClassName = name;
            KelMetaObject* meta = KelMetaObject::getMetaObject(name, false);
            // The named class must derive from KelColumnPropObj and be compiled; otherwise the
            // user hears a beep and the previous name comes back. The nil name is let through as
            // well.
            if ((meta && meta->isA(kelNameKelColumnPropObj) && meta->isCompiled()) || name == KEL_NIL_ATOM) {
                auto* made = dynamic_cast<KelColumnPropObj*>(KelProbeObject::createFromName(name, nullptr));
                if (!fColumnPropObj)
                    fElementType = KelAtom(table.getOrDefault(kelNameElementType, KelData(KEL_NIL_ATOM)));
                if (made) {
                    // The KelPropertyObject part is assigned directly; the column settings travel
                    // through a table written by the old object and read by the new one, so the
                    // two may be of different classes.
                    if (fColumnPropObj) {
                        static_cast<KelPropertyObject&>(*made) = *fColumnPropObj;
                        KelTable carried;
                        fColumnPropObj->getProperties(carried, fElementType);
                        made->setProperties(carried, fElementType);
                    }
                    fColumnPropObj = made;
                    table.set(kelNameColumnAttributes, objectValue(made));
                }
            } else {
                kelBeep(kelSimpleBeep);
                fPropObjClassName = previous;
            }
        }
    } else {
        KelCurrentClientSwitch current(fClient);
        fPropObjClassName = KelAtom(table.getOrDefault(kelNameColumnAttributesName, KelData(kelNameKelColumnPropObj)));
        fColumnPropObj = dynamic_cast<KelColumnPropObj*>(KelProbeObject::createFromName(fPropObjClassName, nullptr));
        fElementType = KelAtom(local.getOrDefault(kelNameElementType, KelData(KEL_NIL_ATOM)));
        if (fColumnPropObj) {
            KelTable empty;
            KelTable* stored = table.getIfExists(kelNameColumnAttributes);
            fColumnPropObj->setProperties(stored ? *stored : empty, fElementType);
            // Columns already shared with the array win over the stored ones: if the array's view
            // info is this very object and it has, say, 3 columns, they stay. With no array,
            // another info or 0 columns, the stored columns are copied in.
            const bool keep = fArray && fArray->getArrayViewInfo() == fArrayViewInfo
                              && fArrayViewInfo->fColumns.length() > 0;
            if (!keep && fArrayViewInfo && fColumnPropObj->fColumnInfoArray)
                fArrayViewInfo->fColumns = *fColumnPropObj->fColumnInfoArray;
        }
    }
    KelMapElement::setInstanceProperties(table, local, sheet);
}

// Takes over the control. The same control inserted again skips the wiring, so its probes are not
// added twice, but it is still sent the mapper's address.
void KelMultiColumnListMapper::insertRightHandSide(KelProbeObject* object)
{
    KelMapElement::insertRightHandSide(object);
    auto* control = dynamic_cast<KelObject*>(object);
    if (control != fListControl) {
        unwatchControl();
        fListControl = control;
        // The field positions are looked up once here; a negative one, for a missing field or no
        // control, makes clientColumnValueChanged ignore edits.
        fValueRowIndex = control ? control->getIndexFromFieldName(kelNameFValueRow) : -1;
        fValueIndex = control ? control->getIndexFromFieldName(kelNameFValue) : -1;
        watchControl();
    }
    if (!control)
        return;
    KelParameterList arguments;
    arguments.push(this, KelData(reinterpret_cast<long>(this)));
    control->functionInvokeByName(kelNameListMapperAddress, arguments);
}

// The view info may belong to the departing array too, so the mapper lets go of it and starts with
// an empty one. The probes must come off first: fWatchedColumns points into the old info, which
// may be freed when the reference is replaced.
void KelMultiColumnListMapper::removeLeftHandSide(KelProbeObject* object)
{
    ClientGuards guards(fClient);
    KelMapElement::removeLeftHandSide(object);
    setArray(nullptr);
    unwatchColumns();
    fArrayViewInfo = new KelArrayViewInfo;
    watchColumns();
}

void KelMultiColumnListMapper::removeRightHandSide(KelProbeObject* object)
{
    KelMapElement::removeRightHandSide(object);
    unwatchControl();
    fValueRowIndex = -1;
    fValueIndex = -1;
    fListControl = nullptr;
}

bool KelMultiColumnListMapper::validateType(KelAtom& t1, KelAtom& t2)
{
    return KelMapElement::validateType(t1, t2);
}

bool KelMultiColumnListMapper::validate(KelTypeElement* element)
{
    return KelMapElement::validate(element);
}

// The left side must be a field whose class is an array, the right side a field whose class is a
// KelObject. A type name without a meta-object fails too.
bool KelMultiColumnListMapper::validate(KelTypeElement* left, KelTypeElement* right)
{
    if (!left || !right || !left->isField() || !right->isField())
        return false;
    KelMetaObject* leftType = KelMetaObject::getMetaObject(KelAtom(left->fTypeName), false);
    KelMetaObject* rightType = KelMetaObject::getMetaObject(KelAtom(right->fTypeName), false);
    return leftType && leftType->isA(kelNameKelBaseArray) && rightType && rightType->isA(kelNameKelObject);
}

KelString KelMultiColumnListMapper::getPrintName()
{
    return KelString("List Control");
}

// Only a change on the left side, the array, is followed. An array's own view info takes
// precedence over the mapper's; an array without one is given the mapper's, and both then share
// it. Without an array the mapper starts on an empty info.
void KelMultiColumnListMapper::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement*)
{
    if (from != static_cast<KelTypeElement*>(fLeftSide))
        return;
    ClientGuards guards(fClient);
    auto* array = dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(data));
    // The probes stay off until the info is chosen and filled; otherwise the columns added below
    // would be reported as insertions.
    unwatchColumns();
    if (array) {
        if (KelArrayViewInfo* own = array->getArrayViewInfo())
            fArrayViewInfo = own;
        else
            array->setArrayViewInfo(fArrayViewInfo);
    } else {
        fArrayViewInfo = new KelArrayViewInfo;
    }
    // The stored columns are a fallback for an info with no columns; existing ones are left as
    // they are.
    if (fArrayViewInfo->fColumns.length() == 0 && fColumnPropObj && fColumnPropObj->fColumnInfoArray)
        fArrayViewInfo->fColumns.addBaseArray(*fColumnPropObj->fColumnInfoArray);
    watchColumns();
    // Setting null below drops the mapper's reference, which may be the last one; this reference
    // keeps the array alive until it is set again.
    KelRef<KelBaseArray> held(array);
    setArray(nullptr);
    setArray(array);
    if (!array)
        return;
    // The control learns the new array's columns; the cells are watched
    // from now on.
    if (fListControl)
        columnsInvalidated(&fArrayViewInfo->fColumns);
    else
        setupQueryHandlers();
}

void KelMultiColumnListMapper::computeMapType()
{
    KelMapElement::computeMapType();
}

void KelMultiColumnListMapper::initProbeValues()
{
    KelMapElement::initProbeValues();
}

void KelMultiColumnListMapper::setPropertyTable(KelTable* left, KelTable* right)
{
    KelMapElement::setPropertyTable(left, right);
}

// ==== the "Internal" and "Client Connection" wiring

void KelMultiColumnListMapper::setArray(KelBaseArray* array)
{
    // The old probes come off while fArray still holds the old array; only then may the reference
    // change.
    unwatchArray();
    fArray = array;
    watchArray();
}

void KelMultiColumnListMapper::watchArray()
{
    // fWatchedArray records which array carries the probes, so unwatchArray removes them from that
    // one and not from whatever fArray has become.
    fWatchedArray = fArray;
    if (!fWatchedArray)
        return;
    KelProbeClientActiveGuard active(true);
    // Changes of these three members serve as notifications: fInsertedAt and fSetAt carry the row
    // index, and fViewInfo changes when the array gets another view info.
    fWatchedArray->fInsertedAt.addProbe(callback(&KelMultiColumnListMapper::arrayInserted), this, kWiringProbe);
    fWatchedArray->fSetAt.addProbe(callback(&KelMultiColumnListMapper::arraySet), this, kWiringProbe);
    fWatchedArray->fViewInfo.addProbe(callback(&KelMultiColumnListMapper::viewInfoChanged), this, kWiringProbe);
}

void KelMultiColumnListMapper::unwatchArray()
{
    if (!fWatchedArray)
        return;
    KelProbeClientActiveGuard active(true);
    fWatchedArray->fInsertedAt.removeProbe(callback(&KelMultiColumnListMapper::arrayInserted), this);
    fWatchedArray->fSetAt.removeProbe(callback(&KelMultiColumnListMapper::arraySet), this);
    fWatchedArray->fViewInfo.removeProbe(callback(&KelMultiColumnListMapper::viewInfoChanged), this);
    fWatchedArray = nullptr;
}

void KelMultiColumnListMapper::watchColumns()
{
    // The pointer leads into the view info, so fArrayViewInfo must not be replaced while it is
    // set: first unwatchColumns, then the new info, then watchColumns.
    fWatchedColumns = fArrayViewInfo ? &fArrayViewInfo->fColumns : nullptr;
    if (!fWatchedColumns)
        return;
    KelProbeClientActiveGuard active(true);
    fWatchedColumns->fInsertedAt.addProbe(callback(&KelMultiColumnListMapper::columnsInserted), this, kWiringProbe);
    fWatchedColumns->fSetAt.addProbe(callback(&KelMultiColumnListMapper::columnsSet), this, kWiringProbe);
    fWatchedColumns->fRemovedAt.addProbe(callback(&KelMultiColumnListMapper::columnsRemoved), this, kWiringProbe);
    fWatchedColumns->sRemoveAll.addProbe(callback(&KelMultiColumnListMapper::columnsEmptied), this, kWiringProbe);
    fWatchedColumns->addProbe(callback(&KelMultiColumnListMapper::columnsChanged), this, kWiringProbe);
}

void KelMultiColumnListMapper::unwatchColumns()
{
    if (!fWatchedColumns)
        return;
    KelProbeClientActiveGuard active(true);
    fWatchedColumns->fInsertedAt.removeProbe(callback(&KelMultiColumnListMapper::columnsInserted), this);
    fWatchedColumns->fSetAt.removeProbe(callback(&KelMultiColumnListMapper::columnsSet), this);
    fWatchedColumns->fRemovedAt.removeProbe(callback(&KelMultiColumnListMapper::columnsRemoved), this);
    fWatchedColumns->sRemoveAll.removeProbe(callback(&KelMultiColumnListMapper::columnsEmptied), this);
    fWatchedColumns->removeProbe(callback(&KelMultiColumnListMapper::columnsChanged), this);
    fWatchedColumns = nullptr;
}

void KelMultiColumnListMapper::arrayInserted(KelProbeObject*)
{
    if (fWatchedArray)
        insert(fWatchedArray->fInsertedAt);
}

void KelMultiColumnListMapper::arraySet(KelProbeObject*)
{
    if (fWatchedArray)
        set(fWatchedArray->fSetAt);
}

void KelMultiColumnListMapper::viewInfoChanged(KelProbeObject*)
{
    if (!fWatchedArray)
        return;
    KelArrayViewInfo* info = fWatchedArray->getArrayViewInfo();
    // The mapper's own info coming back, as after valueChanged hands it to the array, needs no
    // work. Another info replaces it, and control and queries are set up again from its columns.
    if (!info || info == fArrayViewInfo)
        return;
    unwatchColumns();
    fArrayViewInfo = info;
    watchColumns();
    columnsInvalidated(&fArrayViewInfo->fColumns);
}

void KelMultiColumnListMapper::columnsInserted(KelProbeObject*)
{
    // The probed member is converted to long and then to int, the type the column methods take.
    // fActiveElement only serves as a non-null marker there; columnInserted reads the column from
    // fArrayViewInfo.
    if (fWatchedColumns)
        columnInserted(static_cast<int>(static_cast<long>(fWatchedColumns->fInsertedAt)),
                       &fWatchedColumns->fActiveElement);
}

void KelMultiColumnListMapper::columnsSet(KelProbeObject*)
{
    if (fWatchedColumns)
        columnSet(static_cast<int>(static_cast<long>(fWatchedColumns->fSetAt)), &fWatchedColumns->fActiveElement);
}

void KelMultiColumnListMapper::columnsRemoved(KelProbeObject*)
{
    if (fWatchedColumns)
        columnRemoved(static_cast<int>(static_cast<long>(fWatchedColumns->fRemovedAt)));
}

void KelMultiColumnListMapper::columnsEmptied(KelProbeObject*)
{
    allColumnsRemoved();
}

void KelMultiColumnListMapper::columnsChanged(KelProbeObject*)
{
    columnsInvalidated(fWatchedColumns);
}

void KelMultiColumnListMapper::watchControl()
{
    if (!fListControl)
        return;
    // Both fields are optional: a control without one yields a negative index and gets no probe,
    // and so no sorting or no editing through it.
    const long selected = fListControl->getIndexFromFieldName(kelNameFColumnSelected);
    const long edited = fListControl->getIndexFromFieldName(kelNameFValueColumn);
    fWatchedSelected = selected >= 0 ? fListControl->getMemberFromIndex(selected) : nullptr;
    fWatchedValueColumn = edited >= 0 ? fListControl->getMemberFromIndex(edited) : nullptr;
    if (fWatchedSelected)
        fWatchedSelected->addProbe(callback(&KelMultiColumnListMapper::controlColumnSelected), this, kWiringProbe);
    if (fWatchedValueColumn)
        fWatchedValueColumn->addProbe(callback(&KelMultiColumnListMapper::controlValueColumn), this, kWiringProbe);
}

void KelMultiColumnListMapper::unwatchControl()
{
    if (fWatchedSelected)
        fWatchedSelected->removeProbe(callback(&KelMultiColumnListMapper::controlColumnSelected), this);
    if (fWatchedValueColumn)
        fWatchedValueColumn->removeProbe(callback(&KelMultiColumnListMapper::controlValueColumn), this);
    fWatchedSelected = nullptr;
    fWatchedValueColumn = nullptr;
    fClientConnection = nullptr;
}

void KelMultiColumnListMapper::controlColumnSelected(KelProbeObject* changed)
{
    KelData value;
    changed->getKelData(value);
    sortOnColumn(static_cast<int>(value));
}

// Writing the column field is what triggers an edit, so a control must fill its row and value
// fields first; clientColumnValueChanged reads them at this moment.
void KelMultiColumnListMapper::controlValueColumn(KelProbeObject* changed)
{
    KelData value;
    changed->getKelData(value);
    clientColumnValueChanged(static_cast<int>(value));
}

// ==== messages to the control

void KelMultiColumnListMapper::send(const KelAtom& message, KelParameterList& arguments)
{
    if (fListControl)
        fListControl->functionInvokeByName(message, arguments);
}

KelColumnInfo* KelMultiColumnListMapper::columnAt(int column)
{
    if (!fArrayViewInfo || column < 0 || column >= fArrayViewInfo->fColumns.length())
        return nullptr;
    return fArrayViewInfo->fColumns[column];
}

void KelMultiColumnListMapper::adjustColumnIndexes()
{
    if (fArrayViewInfo)
        fArrayViewInfo->adjustColumnIndexes();
}

// Walks the member path from the element type to the last member and describes that member's type.
// For a path of members a, b, c the loop goes through a and b, and c is looked up in the type of
// b. The result is null if a step names no field or has no meta-object.
KelTable* KelMultiColumnListMapper::getColumnTypeInfo(KelString& path)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(fElementType, false);
    const std::vector<KelAtom> names = kelSplitMemberPath(path);
    if (!meta || names.empty())
        return nullptr;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const long index = meta->getFieldIndex(names[i]);
        if (index < 0)
            return nullptr;
        meta = meta->getFieldTypeMetaObject(index);
        if (!meta)
            return nullptr;
    }
    const KelAtom& last = names.back();
    const long index = meta->getFieldIndex(last);
    if (index < 0)
        return nullptr;
    KelMetaObject* typeMeta = meta->getFieldTypeMetaObject(index);
    if (!typeMeta)
        return nullptr;
    const KelAtom typeName = meta->getFieldTypeName(index);
    // The default -1 marks a member without a declared length; only a length above 0 takes up an
    // extra slot.
    const long declared = static_cast<long>(meta->getMemberProperty(last, kelNameStringLength, KelData(-1L)));
    const long extra = declared > 0 ? 1 : 0;

    auto* info = new KelTable(4);
    if (typeMeta->isEnumeration()) {
        const std::vector<KelString> tags = prettyTagsOf(typeMeta->className());
        const long count = static_cast<long>(tags.size());
        // Slot 0 holds the type code and the tags follow: 3 tags without a declared length give 2
        // + 2 + 0 = 4 slots, the tags in 1 to 3. With no tags there are still 2 slots.
        info->setLength(2 + (count > 0 ? count - 1 : 0) + extra);
        info->set(0L, KelData(static_cast<int>(kelEnumType)));
        for (long i = 0; i < count; ++i)
            info->set(1 + i, KelData(tags[static_cast<std::size_t>(i)]));
        return info;
    }
    int code = static_cast<int>(KelDataTypeInfo::typeFromAtom(typeName));
    if (code == kNoValueType && namesTextValue(typeName))
        code = kelStringType;
    // Type code, type name and, if declared, the length: a string member with a declared length of
    // 30 gives 3 slots ending in 30, one without a length gives 2.
    info->setLength(2 + extra);
    info->set(0L, KelData(code));
    info->set(1L, KelData(typeName));
    if (extra)
        info->set(2L, KelData(static_cast<int>(declared)));
    return info;
}

// The fields are told apart by position alone, so an entry must keep its index. The column's
// colours go in as plain colour values, and its member path only shows through the type
// description in slot 2.
void KelMultiColumnListMapper::putColumnInfoIntoFieldArray(KelColumnInfo& info, KelTable* fields)
{
    fields->setLength(kColumnFieldCount);
    fields->set(0L, KelData(static_cast<const KelString&>(info.fCaption)));
    fields->set(1L, KelData(static_cast<int>(info.fDefaultWidth)));
    // Slot 2 tells whether and how the cell can be edited: a type table for an editable column,
    // the number 0 if its member path leads to no known type, false if it is not editable.
    if (info.fEditable) {
        // A copy, because getColumnTypeInfo takes the path by non-const reference.
        KelString path = info.fMemberPath;
        KelTable* type = getColumnTypeInfo(path);
        fields->set(2L, type ? KelData(type) : KelData(0));
    } else {
        fields->set(2L, KelData(false));
    }
    fields->set(3L, KelData(static_cast<bool>(info.fResizeable)));
    fields->set(4L, KelData(static_cast<int>(info.fJustification)));
    fields->set(5L, KelData(info.fBGColor.getColor()));
    fields->set(6L, KelData(info.fFGColor.getColor()));
    fields->set(7L, KelData(static_cast<bool>(info.fVisible)));
    fields->set(8L, KelData(static_cast<bool>(info.fUseStandardColors)));
    fields->set(9L, KelData(info.fSelBGColor.getColor()));
    fields->set(10L, KelData(info.fSelFGColor.getColor()));
    fields->set(11L, KelData(static_cast<bool>(info.fSizeToColumnText)));
    fields->set(12L, KelData(static_cast<int>(info.fMaxWidth)));
}

void KelMultiColumnListMapper::sendColumnInfo(const KelAtom& message, int column, KelColumnInfo& info)
{
    if (!fListControl)
        return;
    std::unique_ptr<KelTable> fields(new KelTable(kColumnFieldCount));
    putColumnInfoIntoFieldArray(info, fields.get());
    KelParameterList arguments;
    arguments.push(nullptr, KelData(column));
    arguments.push(&info, objectValue(&info));
    arguments.push(nullptr, KelData(fields.get()));
    send(message, arguments);
}

// Sends the whole set in one message. Nothing is sent while sortOnColumn has fSendColumns turned
// off, nor for an array of another element type.
void KelMultiColumnListMapper::sendAllColumnsInfo(KelBaseArray* colArray)
{
    auto* columns = dynamic_cast<KelArray<KelColumnInfo>*>(colArray);
    if (!columns || !fSendColumns || !fListControl)
        return;
    std::unique_ptr<KelTable> all(new KelTable(columns->length()));
    all->setLength(columns->length());
    for (long i = 0; i < columns->length(); ++i) {
        // A null column still gets an empty table, so index i in the message is column i of the
        // array. The inner tables are handed to the outer one and not deleted here.
        auto* fields = new KelTable(kColumnFieldCount);
        if (KelColumnInfo* column = (*columns)[i])
            putColumnInfoIntoFieldArray(*column, fields);
        all->set(i, KelData(fields));
    }
    KelParameterList arguments;
    arguments.push(colArray, objectValue(colArray));
    arguments.push(nullptr, KelData(all.get()));
    send(kelNameListSetAllColumns, arguments);
}

// ==== queries

void KelMultiColumnListMapper::setupValueQuery(int position, KelString path, bool replace)
{
    // The position is also the query's label: column c has its cell at 2c and its icon at 2c + 1,
    // and acceptQueryResults works the column out from the label again.
    KelString label;
    label.format("%d", position);
    KelRef<KelProbedQueryHandler> handler;
    if (!path.isEmpty() && fArray) {
        const std::vector<KelAtom> names = kelSplitMemberPath(path);
        KelString query;
        // Each member but the last opens a nested level. Members a, b, c at position 4 give "{ a{
        // b" here, then "[]{ a{ b{ 4:'c'}" and, with the two open braces closed, "[]{ a{ b{
        // 4:'c'}}}".
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            KelString next;
            next.format("%s{ %s", static_cast<const char*>(query), names[i].str());
            query = next;
        }
        KelString next;
        next.format("[]%s{ %s:'%s'}", static_cast<const char*>(query), static_cast<const char*>(label),
                    names.back().str());
        query = next;
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            query.concat("}");
        ClientGuards guards(fClient);
        handler = fArray->probeQuery(KEL_NIL_ATOM, query, this);
    }
    // An empty path or a missing array leaves the handler null, but the slot is still filled;
    // otherwise the positions of later columns would shift.
    const KelData value = objectValue(static_cast<KelProbedQueryHandler*>(handler));
    if (replace)
        fValueQueries.setDataAt(position, value);
    else
        fValueQueries.insertDataAt(position, value, 1);
}

// Rebuilds what watches the cells and columns: one query over the column descriptions and two
// slots per column for the rows. The old queries go first, so none remain if there is no array or
// view info.
void KelMultiColumnListMapper::setupQueryHandlers()
{
    KelCurrentClientSwitch current(fClient);
    fValueQueries.removeAll(false);
    fColumnQuery = nullptr;
    if (!fArray || !fArray->getArrayViewInfo())
        return;
    // The fields to watch come from the KelColumnInfo meta-object, so a field added there is
    // included by itself. The two path fields are left out because a change there needs a new cell
    // query; they get their own labels below.
    KelMetaObject* meta = kelClassMetaObject<KelColumnInfo>();
    KelString fieldList;
    for (long i = meta->getFieldBaseIndex(); i < meta->getFieldCount(); ++i) {
        const KelAtom name = meta->getFieldName(i);
        if (name == kelNameFMemberPath || name == kelNameFIconMemberPath)
            continue;
        KelString next;
        next.format("%s%s ", static_cast<const char*>(fieldList), name.str());
        fieldList = next;
    }
    KelString query;
    query.format("{ fViewInfo{ fColumns[]{ %s:'%s' %s:'fMemberPath' %s:'fIconMemberPath'}}}", kelNameColChanged.str(),
                 static_cast<const char*>(fieldList), kelNameFMemberPath.str(), kelNameFIconMemberPath.str());
    {
        KelProbeClientActiveGuard active(true);
        fColumnQuery = fArray->probeQuery(KEL_NIL_ATOM, query, this);
    }
    KelArrayViewInfo* info = fArray->getArrayViewInfo();
    for (long c = 0; c < info->fColumns.length(); ++c) {
        KelColumnInfo* column = info->fColumns[c];
        setupValueQuery(static_cast<int>(2 * c), column ? KelString(column->fMemberPath) : KelString(), false);
        setupValueQuery(static_cast<int>(2 * c + 1), column ? KelString(column->fIconMemberPath) : KelString(), false);
    }
}

// Receives the results of the queries set up by this mapper. The first result is an index whose
// meaning depends on the label: a column for the three labels of the column query, a row for a
// numeric cell label.
void KelMultiColumnListMapper::acceptQueryResults(const KelAtom& label, const KelTable& results)
{
    if (label == KEL_NIL_ATOM || results.getLength() < 1)
        return;
    const long r = static_cast<long>(results.get(0L));
    if (label == kelNameColChanged) {
        KelCurrentClientSwitch current(fClient);
        KelArrayViewInfo* info = fArray ? fArray->getArrayViewInfo() : nullptr;
        KelColumnInfo* column = info && r >= 0 && r < info->fColumns.length() ? info->fColumns[r] : nullptr;
        if (column)
            sendColumnInfo(kelNameListSetColumn, static_cast<int>(r), *column);
        return;
    }
    if (label == kelNameFMemberPath || label == kelNameFIconMemberPath) {
        // A changed path needs its slot to exist: column 3 uses positions 6 and 7, so the list
        // must hold at least 8. A result that comes while setupQueryHandlers has not filled the
        // slot is passed over, and the loop there builds the query.
        if (results.getLength() < 2 || r < 0 || 2 * r + 1 >= fValueQueries.length())
            return;
        const int position = static_cast<int>(2 * r + (label == kelNameFIconMemberPath ? 1 : 0));
        setupValueQuery(position, KelString(results.get(1L)), true);
        return;
    }
    // Undoes the numbering of setupValueQuery: label 7 is 7 / 2 = column 3 and odd, so the icon;
    // label 6 is column 3 and even, so the cell itself.
    const long n = std::strtol(label.str(), nullptr, 10);
    const int c = static_cast<int>(n / 2);
    if (!fArrayViewInfo || !columnAt(c))
        return;
    KelParameterList arguments;
    arguments.push(nullptr, KelData(r));
    arguments.push(nullptr, KelData(c));
    if (n % 2 == 1) {
        arguments.push(nullptr, KelData(fArrayViewInfo->getIconIdAt(r, c)));
        send(kelNameListSetIconId, arguments);
        return;
    }
    std::unique_ptr<KelTable> cell(fArrayViewInfo->getColumnAt(r, c, kelBothDataRepresentation));
    arguments.push(nullptr, KelData(cell.get()));
    send(kelNameListSetCell, arguments);
}

// ==== column and row changes

void KelMultiColumnListMapper::columnsInvalidated(KelBaseArray* colArray)
{
    // Does nothing without a control, which is why valueChanged sets up the queries itself in that
    // case.
    if (!fListControl)
        return;
    adjustColumnIndexes();
    if (!colArray) {
        fValueQueries.removeAll(false);
        return;
    }
    setupQueryHandlers();
    sendAllColumnsInfo(colArray);
}

void KelMultiColumnListMapper::columnInserted(int column, KelDataObject* info)
{
    KelColumnInfo* inserted = columnAt(column);
    if (column < 0 || !info || !inserted)
        return;
    adjustColumnIndexes();
    sendColumnInfo(kelNameListInsertColumn, column, *inserted);
    if (!fArray)
        return;
    // Inserting at column 1 puts new queries at positions 2 and 3 and pushes the old ones there to
    // 4 and 5. Those still carry the labels 2 and 3, so they have to be rebuilt from column 2 on.
    setupValueQuery(2 * column, inserted->fMemberPath, false);
    setupValueQuery(2 * column + 1, inserted->fIconMemberPath, false);
    // The later columns moved up: their labels change.
    replaceValueQueries(column + 1);
}

void KelMultiColumnListMapper::columnSet(int column, KelDataObject* info)
{
    KelColumnInfo* changed = columnAt(column);
    if (column < 0 || !info || !changed)
        return;
    adjustColumnIndexes();
    sendColumnInfo(kelNameListSetColumn, column, *changed);
    // The number of columns is the same, so the two queries are replaced in place. If the list has
    // no such slots yet, there is nothing to replace.
    if (!fArray || 2 * column + 1 >= fValueQueries.length())
        return;
    setupValueQuery(2 * column, changed->fMemberPath, true);
    setupValueQuery(2 * column + 1, changed->fIconMemberPath, true);
}

// Unlike insertion there is no look-up of the column: the removed one may already be gone and its
// index past the end.
void KelMultiColumnListMapper::columnRemoved(int column)
{
    if (column < 0)
        return;
    adjustColumnIndexes();
    KelParameterList arguments;
    arguments.push(nullptr, KelData(column));
    send(kelNameListRemoveColumn, arguments);
    if (2 * column + 1 >= fValueQueries.length())
        return;
    // Takes out both slots of the column: for column 1, positions 2 and 3. The former column 2
    // then sits there with labels 4 and 5.
    fValueQueries.removeAt(2 * column, 2, false);
    // The columns that moved down: their labels change.
    replaceValueQueries(column);
}

// The slots must already be in their new places, since each is overwritten and none added or
// removed. The range is taken from the columns, so the list must hold two slots for each of them.
void KelMultiColumnListMapper::replaceValueQueries(int first)
{
    for (int i = first; fArrayViewInfo && i < fArrayViewInfo->fColumns.length(); ++i) {
        KelColumnInfo* later = columnAt(i);
        setupValueQuery(2 * i, later ? KelString(later->fMemberPath) : KelString(), true);
        setupValueQuery(2 * i + 1, later ? KelString(later->fIconMemberPath) : KelString(), true);
    }
}

void KelMultiColumnListMapper::allColumnsRemoved()
{
    KelParameterList arguments;
    send(kelNameListRemoveAllColumns, arguments);
    fValueQueries.removeAll(false);
}

void KelMultiColumnListMapper::arrayViewInfoInvalidated(KelArrayViewInfo*)
{
}

void KelMultiColumnListMapper::deleteColumn(int)
{
}

void KelMultiColumnListMapper::set(long index)
{
    sendRow(kelNameListSet, index);
}

void KelMultiColumnListMapper::insert(long index)
{
    sendRow(kelNameListInsert, index);
}

// Shared by set and insert, which differ only in the message. An index outside the rows is
// ignored.
void KelMultiColumnListMapper::sendRow(const KelAtom& message, long index)
{
    if (!fArray || index < 0 || index >= fArray->length() || !fArrayViewInfo)
        return;
    std::unique_ptr<KelTypedSeq> row(fArrayViewInfo->getElementAt(index, kelBothDataRepresentation));
    KelParameterList arguments;
    arguments.push(nullptr, KelData(index));
    arguments.push(nullptr, KelData(row.get()));
    send(message, arguments);
}

// ==== edits and sorting

void KelMultiColumnListMapper::clientColumnValueChanged(int columnIndex)
{
    if (!fListControl || fValueRowIndex < 0 || fValueIndex < 0)
        return;
    KelData row;
    KelData value;
    fListControl->getField(fValueRowIndex, row);
    fListControl->getField(fValueIndex, value);
    setCellAt(static_cast<long>(static_cast<int>(row)), columnIndex, value);
}

// The view info is taken from the array rather than from fArrayViewInfo, and row and column are
// checked because both may come from the control.
void KelMultiColumnListMapper::setCellAt(long row, int column, KelData data)
{
    if (!fArray || row < 0 || row >= fArray->length())
        return;
    ClientGuards guards(fClient);
    KelArrayViewInfo* info = fArray->getArrayViewInfo();
    if (!info || column < 0 || column >= info->fColumns.length())
        return;
    KelColumnInfo* target = info->fColumns[column];
    // The control's word is not taken for it: an edit reaches the member
    // only through a column that may be edited.
    if (!target || !target->fEditable)
        return;
    auto* element = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(fArray->getElementPtr(row)));
    target->setObjectField(element, data);
}

void KelMultiColumnListMapper::sortOnColumn(int columnIndex)
{
    if (!fArray || !fArrayViewInfo || columnIndex < 0 || columnIndex >= fArrayViewInfo->fColumns.length())
        return;
    // Holds back sendAllColumnsInfo during the sort; messages about a single row or column do not
    // look at the flag. Each way out from here must turn it on again, or the control would no
    // longer receive the full set of columns.
    fSendColumns = false;
    // A counted reference, so the column outlives any change to the column array during the sort.
    KelRef<KelColumnInfo> column(fArrayViewInfo->fColumns[columnIndex]);
    if (!column) {
        fSendColumns = true;
        return;
    }
    // Only an ascending column turns descending; a column in another state becomes ascending, so
    // repeated calls alternate.
    const bool ascending = static_cast<KelColSortStates>(column->fSortState) != kelAscendingColState;
    // The cell queries go first, so that rows changing places do not set off a message for each
    // cell.
    fValueQueries.removeAll(false);
    {
        ClientGuards guards(fClient);
        KelColumnSorter sorter(*fArray, column, ascending);
        sorter.sort();
    }
    // Recorded after the sort and before the flag goes back on, so this change to the column does
    // not resend the full set.
    column->fSortState = ascending ? kelAscendingColState : kelDescendingColState;
    fSendColumns = true;
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelMultiColumnListMapper)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int, KelDataObject*), 0)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int, KelDataObject*), 1)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int), 2)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (), 3)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (KelBaseArray*), 4)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (KelArrayViewInfo*), 5)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (long), 6)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (long), 7)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (long, int, KelData), 8)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int), 9)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int), 10)
KEL_FNOFT_V(KelMultiColumnListMapper, void, (int), 11)
KEL_FNOFT_T(KelMultiColumnListMapper)
KEL_FNOFT_E(KelMultiColumnListMapper, columnInserted, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, columnSet, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, columnRemoved, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, allColumnsRemoved, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, columnsInvalidated, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, arrayViewInfoInvalidated, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, set, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, insert, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, setCellAt, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, sortOnColumn, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, deleteColumn, kelAdapter)
KEL_FNOFT_E(KelMultiColumnListMapper, clientColumnValueChanged, kelAdapter)
KEL_FNOFT_ET(KelMultiColumnListMapper)
KEL_FNOPT_H(KelMultiColumnListMapper, KelMapElement, 12)
KEL_FNOPT_E(KelMultiColumnListMapper, 0)
KEL_FNOPT_E(KelMultiColumnListMapper, 1)
KEL_FNOPT_E(KelMultiColumnListMapper, 2)
KEL_FNOPT_E(KelMultiColumnListMapper, 3)
KEL_FNOPT_E(KelMultiColumnListMapper, 4)
KEL_FNOPT_E(KelMultiColumnListMapper, 5)
KEL_FNOPT_E(KelMultiColumnListMapper, 6)
KEL_FNOPT_E(KelMultiColumnListMapper, 7)
KEL_FNOPT_E(KelMultiColumnListMapper, 8)
KEL_FNOPT_E(KelMultiColumnListMapper, 9)
KEL_FNOPT_E(KelMultiColumnListMapper, 10)
KEL_FNOPT_E(KelMultiColumnListMapper, 11)
KEL_FNOPT_T(KelMultiColumnListMapper)
KEL_FIOFT_H(KelMultiColumnListMapper)
KEL_FIOFT_V(KelMultiColumnListMapper, KelRef<KelArrayViewInfo>, 0)
KEL_FIOFT_V(KelMultiColumnListMapper, KelRef<KelColumnPropObj>, 1)
KEL_FIOFT_V(KelMultiColumnListMapper, KelRef<KelBaseArray>, 2)
KEL_FIOFT_T(KelMultiColumnListMapper)
KEL_FIOFT_E(KelMultiColumnListMapper, fArrayViewInfo)
KEL_FIOFT_E(KelMultiColumnListMapper, fColumnPropObj)
KEL_FIOFT_E(KelMultiColumnListMapper, fArray)
KEL_FIOFT_ET(KelMultiColumnListMapper)
KEL_FIOPT_H(KelMultiColumnListMapper, KelMapElement, 3)
KEL_FIOPT_E(KelMultiColumnListMapper, 0, 0)
KEL_FIOPT_E(KelMultiColumnListMapper, 1, 0)
KEL_FIOPT_E(KelMultiColumnListMapper, 2, 0)
KEL_FIOPT_T(KelMultiColumnListMapper)

KEL_CTC(KelMultiColumnListMapper, 0, KEL_OBJECT)
KEL_CREATE(KelMultiColumnListMapper)
KEL_GET_MO(KelMultiColumnListMapper)
