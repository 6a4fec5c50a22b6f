// The probe-to-edit mapper's property object: the edit side's functions
// sorted into the sheet's five lists by their signatures, the stored
// positions selected in them, the chosen names turned back into positions,
// and its class glue.
#include <probeedit.hpp>

#include <viewsregister.hpp>

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typeells.hpp>

namespace {

// Both directions of the sheet share these keys: getProperties files the lists under them, and
// setProperties looks for the chosen names there.
const KelAtom kPopupKey("Popup");
const KelAtom kFunctionKey("Function");
const KelAtom kValidateKey("Validate Function");
const KelAtom kTerminateKey("Terminate Function");
const KelAtom kInitKey("Init Function");
const KelAtom kCallEditValidateKey("Call Edit Validate Function");

// enableArray inserts this entry and findElement recognises it, so both must use the same atom.
// Were they to differ, choosing it would be searched for as a function name.
const KelAtom& noneName()
{
    static const KelAtom name("(None)");
    return name;
}

// The name an entry shows and a position is found by: one name for both,
// so that a function reached through a path keeps its position.
KelAtom entryName(KelTypeElement* element)
{
    return KelAtom(getFullElementName(element));
}

void offer(KelTable& table, const KelAtom& key, const KelTypedSeq& list)
{
    // The table gets a copy of the list, so the choice must already be made when this runs. An
    // empty list is not offered at all, and the sheet then has no row for it.
    if (list.getLength() > 0)
        table.set(key, KelData(static_cast<const KelTypedSeq*>(new KelTypedSeq(list))));
}

} // namespace

KelProbeToEditPropertyObject::KelProbeToEditPropertyObject() = default;

KelProbeToEditPropertyObject::KelProbeToEditPropertyObject(KelMapProbeToEdit* mapper, KelTable* table)
    : fMapper(mapper), fTable(table), fDialogArg(mapper ? static_cast<KelDialogArg*>(mapper->fDialogArg) : nullptr)
{
    // The lists are filled and their selections made first, because getProperties puts copies of
    // them into the table.
    enableFuncArrayEditing();
    getProperties();
}

// A copy takes over the five lists but not the mapper, the table or the dialog argument, which
// belong to the sheet the source was made for. The assignment below likewise leaves this object's
// own ones in place.
KelProbeToEditPropertyObject::KelProbeToEditPropertyObject(const KelProbeToEditPropertyObject& other)
    : KelPropertyObject(other), fValidateList(other.fValidateList), fTerminateList(other.fTerminateList),
      fInitList(other.fInitList), fFunctionList(other.fFunctionList), fCallEditValidateList(other.fCallEditValidateList)
{
}

KelProbeToEditPropertyObject::~KelProbeToEditPropertyObject()
{
    disconnect(true, true);
}

KelProbeToEditPropertyObject& KelProbeToEditPropertyObject::operator=(const KelProbeToEditPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fValidateList = other.fValidateList;
    fTerminateList = other.fTerminateList;
    fInitList = other.fInitList;
    fFunctionList = other.fFunctionList;
    fCallEditValidateList = other.fCallEditValidateList;
    return *this;
}

// --- the lists

void KelProbeToEditPropertyObject::enableFuncArrayEditing()
{
    // The lists are sorted before any position is looked up in them. The call function alone gets
    // no "(None)" entry, so when its position is unset the first function in its list is selected.
    initListInformation();
    if (!fMapper)
        return;
    enableArray(fInitList, fMapper->fInitFuncIndex, true);
    enableArray(fValidateList, fMapper->fValFuncIndex, true);
    enableArray(fTerminateList, fMapper->fTerFuncIndex, true);
    enableArray(fCallEditValidateList, fMapper->fValEditIndex, true);
    enableArray(fFunctionList, fMapper->fCallFuncIndex, false);
}

void KelProbeToEditPropertyObject::initListInformation()
{
    KelTypeElement* edited = getAssocFunctions();
    // Notes whether the edit goes through a function or an object field. setProperties depends on
    // it to decide which of the two positions to update.
    if (fMapper)
        fMapper->fHasAssocFunctions = edited && edited->getElementType() == kelFunctionElementType;
}

void KelProbeToEditPropertyObject::clearLists()
{
    for (KelTypedSeq* list : { &fValidateList, &fTerminateList, &fInitList, &fFunctionList, &fCallEditValidateList })
        list->setLength(0);
}

KelTypeElement* KelProbeToEditPropertyObject::getEditedObject(KelTypeElementList* list)
{
    KelTypeElement* found = nullptr;
    for (long i = 0; list && i < list->getLength(); ++i) {
        KelTypeElement* element = list->getElement(i);
        if (!element)
            continue;
        // Later members replace earlier ones, so the last field or function with one argument is
        // returned. Functions with no argument or with two never supply the edited object.
        if (element->isField()) {
            found = element;
            continue;
        }
        auto* function = element->getElementType() == kelFunctionElementType
            ? dynamic_cast<KelFunctionElement*>(element)
            : nullptr;
        if (function && function->getFunctionDescriptor()->getSignature()->length() == 1)
            found = element;
    }
    return found;
}

KelTypeElement* KelProbeToEditPropertyObject::getAssocFunctions()
{
    // Emptying the lists first keeps names from piling up if the functions are sorted again, and
    // leaves no stale names when there is no mapper or no list.
    clearLists();
    KelTypeElementList* list = fMapper ? static_cast<KelTypeElementList*>(fMapper->fElementList) : nullptr;
    if (!list)
        return nullptr;
    const KelAtom probeType = fMapper->fProbeType;
    KelMetaObject* probeClass = probeType != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(probeType, true) : nullptr;
    // If the probed value and the edited object are of one type, a function taking that type
    // serves both purposes and may appear under both.
    const bool probeIsObject = probeType == fMapper->fObjectType;
    for (long i = 0; i < list->getLength(); ++i) {
        KelTypeElement* element = list->getElement(i);
        if (!element || element->getElementType() != kelFunctionElementType)
            continue;
        auto* function = dynamic_cast<KelFunctionElement*>(element);
        if (!function)
            continue;
        // Copies: the descriptor is shared by every function element.
        KelFunctionDescriptor* descriptor = function->getFunctionDescriptor();
        if (!descriptor->isLegal())
            continue;
        KelSignatureDescriptor signature(*descriptor->getSignature());
        const bool answers = kelIsBooleanType(descriptor->getReturnType().getType());
        const long count = signature.length();
        // An absent first argument is given the nil type; hasFirst keeps it from matching a probe
        // type that is nil as well.
        const bool hasFirst = count > 0;
        const KelAtom first = hasFirst ? signature[0].getType() : KEL_NIL_ATOM;
        const KelData name(entryName(element));
        // Each function is judged alone: one that takes the probed value is
        // no function of the object, whatever came before it.
        const bool takesProbe = hasFirst && count != 2 &&
            (first == probeType || (signature[0].getIsPointer() && probeClass && probeClass->isA(first)));
        // Suppose the probed type differs from the object type. A boolean function taking the
        // probed value then goes into the call-edit-validate list and nowhere else, and one that
        // returns nothing goes into no list. If the types are the same, a boolean function with
        // that one argument ends up in all five lists.
        if (takesProbe && answers)
            fCallEditValidateList.pushValue(name);
        if (takesProbe && !probeIsObject)
            continue;
        // What remains is sorted by shape. Two arguments and a boolean result give the validate
        // and terminate lists, while no arguments and a boolean result give terminate and init.
        // One object argument and no result give terminate and function.
        if (answers && hasFirst)
            fValidateList.pushValue(name);
        fTerminateList.pushValue(name);
        if (count == 2)
            continue;
        if (answers)
            fInitList.pushValue(name);
        if (hasFirst)
            fFunctionList.pushValue(name);
    }
    return getEditedObject(list);
}

void KelProbeToEditPropertyObject::enableArray(KelTypedSeq& list, long position, bool withNone)
{
    if (list.getLength() == 0) {
        list.select(-1);
        return;
    }
    // The extra entry is inserted before anything is selected, as it moves the functions down by
    // one row.
    if (withNone)
        list.insertValue(0, KelData(noneName()));
    if (position < 0) {
        list.select(0);
        return;
    }
    list.select(-1);
    KelTypeElementList* side = fMapper ? fMapper->getList() : nullptr;
    KelTypeElement* element = side ? side->getElement(position) : nullptr;
    if (!element)
        return;
    // Positions count within the edit side, rows within the sorted list, so the name links the
    // two. If the side is a field, A and B, and the list reads "(None)", B, then stored position 2
    // gives the name B and selects row 1. A name that is not in the list leaves nothing selected.
    const KelAtom stored = entryName(element);
    for (long i = 0; i < list.getLength(); ++i) {
        if (KelAtom(list.get(i)) == stored) {
            list.select(i);
            return;
        }
    }
}

// --- the sheet

void KelProbeToEditPropertyObject::getProperties()
{
    if (!fTable)
        return;
    KelAtom objectType = fMapper ? fMapper->fObjectType : KEL_NIL_ATOM;
    // The dialog argument goes to the popup object itself and not as a copy, so this entry works
    // on the mapper's own settings.
    auto* popup = new KelEditArgPropertyObject(fDialogArg, objectType, 0, false);
    fTable->set(kPopupKey, KelData(static_cast<KelProbeObject*>(popup)));
    offer(*fTable, kFunctionKey, fFunctionList);
    offer(*fTable, kValidateKey, fValidateList);
    offer(*fTable, kTerminateKey, fTerminateList);
    offer(*fTable, kInitKey, fInitList);
    offer(*fTable, kCallEditValidateKey, fCallEditValidateList);
}

void KelProbeToEditPropertyObject::setProperties(KelTable& table)
{
    if (!fMapper)
        return;
    // Each call writes straight into the mapper's field, setting it to -1 when the table has no
    // list under the key.
    getIndexValue(table, kValidateKey, fMapper->fValFuncIndex);
    getIndexValue(table, kInitKey, fMapper->fInitFuncIndex);
    getIndexValue(table, kCallEditValidateKey, fMapper->fValEditIndex);
    getIndexValue(table, kTerminateKey, fMapper->fTerFuncIndex);
    if (fMapper->fHasAssocFunctions) {
        getIndexValue(table, kFunctionKey, fMapper->fCallFuncIndex);
        return;
    }
    KelTypeElementList* side = fMapper->getList();
    // Without an associated function, the object comes from a field, so the field's position in
    // the edit list is stored instead and fCallFuncIndex keeps its value. With two plain sides
    // there is no list, and the position is -1.
    fMapper->fObjectIndex = side ? side->findElement(kelFieldElementType) : -1;
}

void KelProbeToEditPropertyObject::getIndexValue(KelTable& table, KelAtom key, long& position)
{
    // The entry must be a sequence and must not hold null before its selection is read. Anything
    // else, such as a row that was not offered, means no function.
    KelData& entry = table.getIfExists(key);
    if (entry.getType() != kelSeqType || !static_cast<KelTypedSeq*>(entry)) {
        position = -1;
        return;
    }
    position = findElement(getName(*static_cast<KelTypedSeq*>(entry)));
}

KelAtom KelProbeToEditPropertyObject::getName(KelTypedSeq& list)
{
    // A selection may be -1 or lie past the end; both give the nil atom, which findElement turns
    // into -1.
    const long selected = list.selected();
    if (selected < 0 || selected >= list.getLength())
        return KEL_NIL_ATOM;
    return KelAtom(list.get(selected));
}

long KelProbeToEditPropertyObject::findElement(const KelAtom& name)
{
    // The reverse of enableArray: it searches the mapper's edit side and not the sorted list,
    // since the mapper stores positions within that side. In the example there, choosing row 1
    // gives the name B and so position 2 again. If two members share a name, the first is taken.
    KelTypeElementList* side = fMapper ? fMapper->getList() : nullptr;
    if (!side || name == KEL_NIL_ATOM || name == noneName())
        return -1;
    for (long i = 0; i < side->getLength(); ++i) {
        KelTypeElement* element = side->getElement(i);
        if (element && entryName(element) == name)
            return i;
    }
    return -1;
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelProbeToEditPropertyObject, KelPropertyObject, KEL_VIEWS)
