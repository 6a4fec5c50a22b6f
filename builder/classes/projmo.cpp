// The design-time meta-object of a project class and the two iterators over
// meta-objects the builder hands out.
#include "classes/projmo.hpp"

#include "classes/classel.hpp"
#include "classes/pseudoadp.hpp"
#include "classes/pseudoobj.hpp"
#include "project/projdata.hpp"

#include <kelappbase.hpp>
#include <kelsystem.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A null character pointer becomes an empty string here, because building a std::string from null
// is undefined.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// One value per operation that answers by reference: the next call of the
// same operation overwrites it.
KelData& shared(KelData& slot, const KelData& value)
{
    slot = value;
    return slot;
}

// Checks that the key exists before reading it, so a null table or a missing entry comes back as
// null. Callers can therefore chain it onto freshTable without testing in between.
KelTable* tableEntry(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

// Values held for deletion when there is no application to queue them to:
// the oldest go once more are held than one question uses at a time (a
// shell asks for its view, then for its menu's), the rest at exit.
struct HeldValues {
    static constexpr std::size_t kKept = 32;
    ~HeldValues() { freeAll(); }
    void hold(KelData* value)
    {
        values.push_back(value);
        // The trim runs after the push, so the 33rd value held releases the oldest. A table handed
        // out through this path thus survives 31 further holds and goes with the 32nd.
        while (values.size() > kKept) {
            release(values.front());
            values.erase(values.begin());
        }
    }
    void freeAll()
    {
        for (KelData* value : values)
            release(value);
        values.clear();
    }
    static void release(KelData* value)
    {
        // deepDelete works on the value itself, so it has to run before the value is deleted.
        value->deepDelete();
        delete value;
    }
    std::vector<KelData*> values;
} heldValues;

// A fresh table of an element's table form: valid until the deferred-delete
// queue is next emptied, so that callers use it at once and keep nothing.
KelTable* freshTable(KelProjectElement* element)
{
    if (!element)
        return nullptr;
    auto* value = new KelData(&element->getProperties(false));
    // The table pointer is read out before the value is handed over, because from then on the
    // value belongs to the queue or to heldValues and must not be touched here.
    auto* table = static_cast<KelTable*>(*value);
    // A false result means no queue took the value, so ownership passes to heldValues instead.
    // Leaving this out would leak the table whenever no application is running.
    if (!kelPostDeleteThis(value))
        heldValues.hold(value);
    return table;
}

// A fresh copy of a stored table, freed as the fresh tables are.
KelTable* freshCopy(KelTable& stored)
{
    // The later deletion hits this copy, so the class keeps its stored table and a caller's new
    // entries do not land in it.
    auto* value = new KelData(new KelTable(stored));
    auto* table = static_cast<KelTable*>(*value);
    if (!kelPostDeleteThis(value))
        heldValues.hold(value);
    return table;
}

KelProjectElement* elementAt(KelObjectDataArray& array, long index)
{
    return KelProjectElement::elementAt(array, index);
}

} // namespace

// The class element must not be null, since it is read before the body runs. fRegisteredAs starts
// out as the name given to the base, so the destructor has nothing of its own to undo until moveTo
// changes it.
KelProjectMetaObject::KelProjectMetaObject(KelClassEl* cls)
    : KelRTMetaObject(cls->className(), nullptr, cls->getMetaType(), 0, nullptr, nullptr, nullptr, true),
      fClassEl(cls), fKindAtBirth(cls->getMetaType()), fRegisteredAs(cls->className())
{
}

// The core undoes the registration under the name the meta-object was
// built with; one under a later name is this one's to undo.
KelProjectMetaObject::~KelProjectMetaObject()
{
    if (fRegisteredAs != fName)
        release(fRegisteredAs);
}

// The pointer loses its type here, so a caller has to cast it back to exactly KelClassEl*.
void* KelProjectMetaObject::getClassElement()
{
    return fClassEl;
}

// Answers the meta-object that all inherited counts and lookups go through, or null for a class
// without a superclass. Null also makes every base index 0, so the class then counts only its own
// members.
KelMetaObject* KelProjectMetaObject::super()
{
    if (!fClassEl || fClassEl->superClass() == KEL_NIL_ATOM)
        return nullptr;
    // A damaged project whose classes chain in a ring has no superclass to
    // count from: every question would come round to this class again.
    std::vector<KelClassEl*> visited { fClassEl };
    // Climbs by class elements and stops at the first superclass that has none in the project
    // data, which is the normal end of the chain.
    for (auto* above = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(fClassEl->superClass())); above;
         above = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(above->superClass()))) {
        // Every class passed is remembered, not just the starting one, so a ring further up is
        // caught too. With A under B, B under C and C under B, the second arrival at B ends the
        // walk, although A is never met again.
        if (std::find(visited.begin(), visited.end(), above) != visited.end())
            return nullptr;
        visited.push_back(above);
    }
    return KelMetaObject::getMetaObject(fClassEl->superClass(), false);
}

// Withdraws this object from a name in whichever of two ways it holds it: as the registered
// meta-object itself, or as the design-time partner of another one. If neither is the case, the
// name belongs to someone else and is left alone.
void KelProjectMetaObject::release(const KelAtom& name)
{
    KelMetaObject* current = KelMetaObject::getMetaObject(name, true);
    if (current == this)
        KelMetaObject::setMetaObject(name, nullptr);
    else if (current && current->getDTMetaObject() == kelDTMetaObjectOf(this))
        current->setDTMetaObject(nullptr);
}

void KelProjectMetaObject::moveTo(const KelAtom& name)
{
    if (name == fRegisteredAs)
        return;
    // The old name is given up before the new one is taken, while fRegisteredAs still says where
    // this object is to be found.
    release(fRegisteredAs);
    // A name that already has a meta-object keeps it, and this one is attached as its design-time
    // side. Only a free name gets this object as its registered meta-object. release tells the
    // same two cases apart when undoing it.
    KelMetaObject* current = KelMetaObject::getMetaObject(name, true);
    if (!current)
        KelMetaObject::setMetaObject(name, this);
    else
        current->setDTMetaObject(kelDTMetaObjectOf(this));
    // Must follow the registration, because the next move and the destructor release whatever name
    // is recorded here.
    fRegisteredAs = name;
    // Clears the element type kept from the old name, so that getElementType asks the base class
    // for it again.
    setElementType(KelAtom());
}

// --- fields

long KelProjectMetaObject::getFieldBaseIndex()
{
    // Inherited fields come first in the numbering, so the superclass's total is the index of the
    // first own field. If the superclass counts 5 fields, the third own field has index 5 + 2 = 7.
    KelMetaObject* above = super();
    return above ? above->getFieldCount() : 0;
}

long KelProjectMetaObject::getLocalFieldCount()
{
    return fClassEl ? fClassEl->fFields.length() : 0;
}

// Looks among the own fields first, so an own field hides an inherited one of the same name. The
// own position is shifted by the base index, while an index from the superclass is already in the
// shared numbering and is passed on unchanged. The answer is -1 when no class in the chain has the
// name.
long KelProjectMetaObject::getFieldIndex(const KelAtom& name)
{
    if (fClassEl) {
        long own = KelProjectElement::getElementNameIndex(fClassEl->fFields, name);
        if (own >= 0)
            return own + getFieldBaseIndex();
    }
    KelMetaObject* above = super();
    return above ? above->getFieldIndex(name) : -1;
}

bool KelProjectMetaObject::fieldExists(const KelAtom& name, bool inherited)
{
    long index = getFieldIndex(name);
    // Without `inherited`, only indexes from the base upwards count. With a base of 5, a field
    // found at index 3 belongs to a superclass and is reported as missing.
    return index >= 0 && (inherited || index >= getFieldBaseIndex());
}

KelAtom KelProjectMetaObject::getFieldName(long index)
{
    long base = getFieldBaseIndex();
    if (index < 0)
        return KelAtom();
    if (index < base) {
        // The index goes up unchanged because a class and its superclass number the inherited
        // fields alike. Only the own part of the range is converted to a local position.
        KelMetaObject* above = super();
        return above ? above->getFieldName(index) : KelAtom();
    }
    KelProjectElement* field = fClassEl ? elementAt(fClassEl->fFields, index - base) : nullptr;
    return field ? field->elementName() : KelAtom();
}

KelData& KelProjectMetaObject::getFieldAttributeByIndex(long index, const KelAtom& attribute,
                                                        const KelData& defaultValue)
{
    // One slot serves all project meta-objects, so the answer for one class is overwritten by the
    // same question to another. A caller comparing two answers has to copy the first.
    static KelData answer;
    if (!fClassEl)
        return shared(answer, defaultValue);
    // Index 0 stands for the object itself, a pointer named "this" whose type is the class. It is
    // answered before the base index is worked out, so it never reaches the superclass.
    if (index == 0) {
        KelAtom name = fClassEl->elementName();
        if (attribute == KelAtom("pointer")) return shared(answer, KelData(true));
        if (attribute == KelAtom("static")) return shared(answer, KelData(false));
        if (attribute == KelAtom("Name")) return shared(answer, KelData(KelAtom("this")));
        if (attribute == KelAtom("kel_type")) return shared(answer, KelData(name));
        // For "this" the "class" attribute gives the superclass, whereas for an own field it gives
        // the class that owns the field.
        if (attribute == KelAtom("class")) return shared(answer, KelData(fClassEl->superClass()));
        if (attribute == KelAtom("Is Array")) return shared(answer, KelData(false));
        if (attribute == KelAtom("Persistent")) return shared(answer, KelData(fClassEl->getPersistent()));
        if (attribute == KelAtom("ID")) return shared(answer, KelData(fClassEl->getClassId()));
        if (attribute == KelAtom("Make Unique")) return shared(answer, KelData(true));
        if (attribute == KelAtom("Pretty Name")) return shared(answer, KelData(KelString(name.str())));
        if (attribute == KelAtom("Allow SubClass Instance")) return shared(answer, KelData(true));
        return shared(answer, defaultValue);
    }
    long base = getFieldBaseIndex();
    // A negative index also takes this branch or the one below it in the chain, and ends in the
    // default where there is no superclass left.
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getFieldAttributeByIndex(index, attribute, defaultValue) : shared(answer, defaultValue);
    }
    // The list holds general project elements, so the cast also screens out an entry that is not a
    // field, which then answers the default.
    auto* field = index >= 0 ? dynamic_cast<KelFieldEl*>(elementAt(fClassEl->fFields, index - base)) : nullptr;
    if (!field)
        return shared(answer, defaultValue);
    if (attribute == KelAtom("pointer")) return shared(answer, KelData(field->fieldIsPointer()));
    if (attribute == KelAtom("static")) return shared(answer, KelData(field->fieldIsStatic()));
    if (attribute == KelAtom("Name")) return shared(answer, KelData(field->elementName()));
    if (attribute == KelAtom("kel_type")) return shared(answer, KelData(field->fieldTypeName()));
    if (attribute == KelAtom("class"))
        return shared(answer, KelData(field->parent() ? field->parent()->elementName() : KelAtom()));
    if (attribute == KelAtom("Is Array")) return shared(answer, KelData(field->fieldIsArray()));
    if (attribute == KelAtom("Persistent")) return shared(answer, KelData(field->getPersistent()));
    if (attribute == KelAtom("ID")) return shared(answer, KelData(field->getFieldId()));
    if (attribute == KelAtom("Make Unique")) return shared(answer, KelData(field->getUnique()));
    if (attribute == KelAtom("Pretty Name")) return shared(answer, KelData(field->enumPrettyName()));
    if (attribute == KelAtom("Value")) return shared(answer, KelData(field->getEnumValue()));
    if (attribute == KelAtom("Allow SubClass Instance")) return shared(answer, KelData(field->allowSubClass()));
    return shared(answer, defaultValue);
}

// The list returned is part of a table made for this call and goes when that table does. It must
// be used at once, and null means there is no such field or it has no list.
KelTable* KelProjectMetaObject::getFieldPropertyList(long index)
{
    long base = getFieldBaseIndex();
    if (index < 0)
        return nullptr;
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getFieldPropertyList(index) : nullptr;
    }
    KelProjectElement* field = fClassEl ? elementAt(fClassEl->fFields, index - base) : nullptr;
    return tableEntry(freshTable(field), "Property List");
}

KelData& KelProjectMetaObject::getFieldPropertyByIndex(long index, const KelAtom& property,
                                                       const KelData& defaultValue)
{
    static KelData answer;
    KelTable* list = getFieldPropertyList(index);
    if (list && list->entryExists(property))
        return shared(answer, list->get(property));
    return shared(answer, defaultValue);
}

KelAtom KelProjectMetaObject::getFieldTypeName(long index)
{
    if (!fClassEl)
        return KelAtom();
    // As with the attributes, index 0 is the object itself, so its type is the class's own name.
    if (index == 0)
        return fClassEl->elementName();
    long base = getFieldBaseIndex();
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getFieldTypeName(index) : KelAtom();
    }
    auto* field = index >= 0 ? dynamic_cast<KelFieldEl*>(elementAt(fClassEl->fFields, index - base)) : nullptr;
    return field ? field->fieldTypeName() : KelAtom();
}

KelMetaObject* KelProjectMetaObject::getFieldTypeMetaObject(long index)
{
    return KelMetaObject::getMetaObject(getFieldTypeName(index), false);
}

KelAtom KelProjectMetaObject::getFieldElementTypeName(long index)
{
    long base = getFieldBaseIndex();
    // The base is never negative, so a negative index lands here and answers nil. Below this point
    // the local position is therefore at least 0.
    if (index < base) {
        KelMetaObject* above = super();
        return above && index >= 0 ? above->getFieldElementTypeName(index) : KelAtom();
    }
    auto* field = fClassEl ? dynamic_cast<KelFieldEl*>(elementAt(fClassEl->fFields, index - base)) : nullptr;
    return field ? field->arrayElementTypeName() : KelAtom();
}

KelMetaObject* KelProjectMetaObject::getFieldElementTypeMetaObject(long index)
{
    return KelMetaObject::getMetaObject(getFieldElementTypeName(index), false);
}

KelTable* KelProjectMetaObject::getFieldTable(long index)
{
    if (index < 0 || !fClassEl)
        return nullptr;
    if (index == 0) {
        // The class's fresh table is dressed up as a field entry: the two values added make it
        // read as a pointer to the class. They go into the temporary table only, so the class
        // element is not changed.
        KelTable* table = getClassTable();
        table->set(KelAtom("kel_type"), KelData(fClassEl->elementName()));
        table->set(KelAtom("pointer"), KelData(true));
        return table;
    }
    long base = getFieldBaseIndex();
    if (index < base) {
        KelMetaObject* above = super();
        // The superclass's field table is asked for through KelRTMetaObject, so a superclass of
        // another kind answers null.
        auto* compiled = dynamic_cast<KelRTMetaObject*>(above);
        return compiled ? compiled->getFieldTable(index) : nullptr;
    }
    KelTable* fields = getClassFieldList();
    // The stored list holds own fields only, so the position is taken relative to the base. With a
    // base of 5 and 3 own fields, index 7 reads entry 2 and index 8 is refused.
    if (!fields || index - base >= fields->getLength())
        return nullptr;
    return static_cast<KelTable*>(fields->get(index - base));
}

// --- functions

long KelProjectMetaObject::getFunctionBaseIndex()
{
    // Functions are numbered as fields are, with the superclass's functions first and the own ones
    // following.
    KelMetaObject* above = super();
    return above ? above->getFunctionCount() : 0;
}

long KelProjectMetaObject::getLocalFunctionCount()
{
    return fClassEl ? fClassEl->fFunctions.length() : 0;
}

// An own function hides an inherited one of the same name, because the superclass is asked only
// when the own list has no match.
long KelProjectMetaObject::getFunctionIndex(const KelAtom& name)
{
    if (fClassEl) {
        long own = KelProjectElement::getElementNameIndex(fClassEl->fFunctions, name);
        if (own >= 0)
            return own + getFunctionBaseIndex();
    }
    KelMetaObject* above = super();
    return above ? above->getFunctionIndex(name) : -1;
}

bool KelProjectMetaObject::functionExists(const KelAtom& name, bool inherited)
{
    long index = getFunctionIndex(name);
    // An index below the base belongs to a superclass and counts only when inherited functions are
    // wanted.
    return index >= 0 && (inherited || index >= getFunctionBaseIndex());
}

KelAtom KelProjectMetaObject::getFunctionName(long index)
{
    long base = getFunctionBaseIndex();
    if (index < 0)
        return KelAtom();
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getFunctionName(index) : KelAtom();
    }
    KelProjectElement* function = fClassEl ? elementAt(fClassEl->fFunctions, index - base) : nullptr;
    return function ? function->elementName() : KelAtom();
}

// Known attributes are answered through the shared slot, but a missing function answers the
// caller's default itself rather than a copy. The default must therefore outlive the use of the
// result, and writing to the result could change it.
KelData& KelProjectMetaObject::getFunctionAttributeByIndex(long index, const KelAtom& attribute,
                                                           const KelData& defaultValue)
{
    static KelData answer;
    long base = getFunctionBaseIndex();
    if (index >= 0 && index < base) {
        KelMetaObject* above = super();
        if (above)
            return above->getFunctionAttributeByIndex(index, attribute, defaultValue);
    }
    // The test against the base comes before the cast so that a negative index never becomes a
    // local position.
    auto* function =
        fClassEl && index >= base ? dynamic_cast<KelFunctionEl*>(elementAt(fClassEl->fFunctions, index - base))
                                  : nullptr;
    if (!function)
        return const_cast<KelData&>(defaultValue);
    if (attribute == KelAtom("Name"))
        return shared(answer, KelData(function->elementName()));
    if (attribute == KelAtom("virtual"))
        return shared(answer, KelData(function->isVirtual()));
    if (attribute == KelAtom("signature")) {
        KelString mangled;
        function->signature().getMangledSignature(mangled);
        return shared(answer, KelData(mangled));
    }
    // Names and initial values are produced together by one call, so both attributes share this
    // branch and the last line picks the one asked for.
    if (attribute == KelAtom("paramNames") || attribute == KelAtom("paramInits")) {
        KelString names, inits;
        function->signature().getParameterNames(names, inits);
        return shared(answer, KelData(attribute == KelAtom("paramNames") ? names : inits));
    }
    if (attribute == KelAtom("class"))
        return shared(answer, KelData(function->parent() ? function->parent()->elementName() : KelAtom()));
    // An attribute it does not know answers the caller's own default.
    return const_cast<KelData&>(defaultValue);
}

KelTable* KelProjectMetaObject::getFunctionPropertyList(long index)
{
    long base = getFunctionBaseIndex();
    if (index < 0)
        return nullptr;
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getFunctionPropertyList(index) : nullptr;
    }
    KelProjectElement* function = fClassEl ? elementAt(fClassEl->fFunctions, index - base) : nullptr;
    // A null function passes through both helpers as null, so a bad index needs no test of its own
    // here.
    return tableEntry(freshTable(function), "Property List");
}

KelData& KelProjectMetaObject::getFunctionPropertyByIndex(long index, const KelAtom& property,
                                                          const KelData& defaultValue)
{
    static KelData answer;
    KelTable* list = getFunctionPropertyList(index);
    // Copied for the same reason as a field's property: the list lives in a table that is soon
    // deleted.
    if (list && list->entryExists(property))
        return shared(answer, list->get(property));
    return shared(answer, defaultValue);
}

KelTable* KelProjectMetaObject::getFunctionTable(long index)
{
    if (index < 0)
        return nullptr;
    long base = getFunctionBaseIndex();
    if (index < base) {
        // As for fields, only a KelRTMetaObject can supply the inherited function's table.
        auto* compiled = dynamic_cast<KelRTMetaObject*>(super());
        return compiled ? compiled->getFunctionTable(index) : nullptr;
    }
    KelTable* functions = getClassFunctionList();
    if (!functions || index - base >= functions->getLength())
        return nullptr;
    return static_cast<KelTable*>(functions->get(index - base));
}

// Signatures cover the class's own functions only, so this is the local count and not the total.
long KelProjectMetaObject::getSignatureListLength()
{
    return getLocalFunctionCount();
}

// Takes a local position, not a function index: with a base of 5, function 7 is signature 2. The
// answer is never null, since a position without a function gives an empty descriptor. It is a
// copy in a slot that the next call overwrites, so changing it leaves the function as it was.
KelSignatureDescriptor* KelProjectMetaObject::getSignature(long index)
{
    static KelSignatureDescriptor answer;
    auto* function = fClassEl ? dynamic_cast<KelFunctionEl*>(elementAt(fClassEl->fFunctions, index)) : nullptr;
    answer = function ? function->signature() : KelSignatureDescriptor();
    return &answer;
}

// --- connections: the class's views, as the class keeps them until the
// connection elements hold them.

KelTable* KelProjectMetaObject::ownView(long local)
{
    KelTable* views = fClassEl ? fClassEl->storedViews() : nullptr;
    if (!views || local < 0 || local >= views->getLength())
        return nullptr;
    return static_cast<KelTable*>(views->get(local));
}

long KelProjectMetaObject::getConnectionBaseIndex()
{
    KelMetaObject* above = super();
    return above ? above->getConnectionCount() : 0;
}

long KelProjectMetaObject::getLocalConnectionCount()
{
    KelTable* views = fClassEl ? fClassEl->storedViews() : nullptr;
    return views ? views->getLength() : 0;
}

KelAtom KelProjectMetaObject::getConnectionName(long index)
{
    long base = getConnectionBaseIndex();
    if (index < 0)
        return KelAtom();
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getConnectionName(index) : KelAtom();
    }
    KelTable* views = fClassEl ? fClassEl->storedViews() : nullptr;
    // ownView serves as the range check here. The name of a view is its key in the table, not
    // something stored inside the view.
    return ownView(index - base) ? views->getAtomFromIndex(index - base) : KelAtom();
}

namespace {

// A view without a "Constructor" entry gives a nil atom, which isComposed does not match, so such
// a view counts as a control.
KelAtom constructorOf(KelTable& view)
{
    KelAtom constructor;
    if (view.entryExists(KelAtom("Constructor")))
        view.get(KelAtom("Constructor")).getAtom(constructor);
    return constructor;
}

// Composed views and controls sit in the same table and are told apart only by these constructor
// names. A further kind of composed view has to be added here and in getComposedViewIndex, or it
// would be found as a control.
bool isComposed(const KelAtom& constructor)
{
    return constructor == KelAtom("KelJavaEmbeddedView") || constructor == KelAtom("KelEmbeddedView") ||
           constructor == KelAtom("KelEmbeddedViewMenu");
}

} // namespace

// Goes through the views by position and tests name and constructor together, so a composed view
// of the same name is passed over rather than taken for the control. The own views are tried
// before the superclass's.
long KelProjectMetaObject::getControlIndex(const KelAtom& name)
{
    for (long i = 0; i < getLocalConnectionCount(); ++i) {
        KelTable* view = ownView(i);
        if (view && fClassEl->storedViews()->getAtomFromIndex(i) == name && !isComposed(constructorOf(*view)))
            return i + getConnectionBaseIndex();
    }
    KelMetaObject* above = super();
    return above ? above->getControlIndex(name) : -1;
}

bool KelProjectMetaObject::controlExists(const KelAtom& name, bool inherited)
{
    long index = getControlIndex(name);
    return index >= 0 && (inherited || index >= getConnectionBaseIndex());
}

long KelProjectMetaObject::getComposedViewIndex(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    // A name alone is not enough: the constructor must also suit the dialog type. For a type other
    // than the Java and MFC ones no own view matches, whatever its name.
    for (long i = 0; i < getLocalConnectionCount(); ++i) {
        KelTable* view = ownView(i);
        if (!view || fClassEl->storedViews()->getAtomFromIndex(i) != name)
            continue;
        KelAtom constructor = constructorOf(*view);
        bool java = dialogType == kelJavaDialogType && constructor == KelAtom("KelJavaEmbeddedView");
        bool native = dialogType == kelMFCDialogType &&
                      (constructor == KelAtom("KelEmbeddedView") || constructor == KelAtom("KelEmbeddedViewMenu"));
        if (java || native)
            return i + getConnectionBaseIndex();
    }
    // Without `inherited` the search ends with the own views, where the control search always
    // climbs and leaves the sorting out to controlExists.
    KelMetaObject* above = inherited ? super() : nullptr;
    return above ? above->getComposedViewIndex(name, dialogType, inherited) : -1;
}

bool KelProjectMetaObject::composedViewExists(const KelAtom& name, KelDialogType dialogType, bool inherited)
{
    long index = getComposedViewIndex(name, dialogType, inherited);
    return index >= 0 && (inherited || index >= getConnectionBaseIndex());
}

KelTable* KelProjectMetaObject::getConnectionTable(long index)
{
    long base = getConnectionBaseIndex();
    if (index < 0)
        return nullptr;
    if (index < base) {
        KelMetaObject* above = super();
        return above ? above->getConnectionTable(index) : nullptr;
    }
    KelTable* view = ownView(index - base);
    // An own view is copied so that a caller filling in or changing entries does not alter what
    // the class has stored.
    return view ? freshCopy(*view) : nullptr;
}

KelData& KelProjectMetaObject::getConnectionAttributeByIndex(long index, const KelAtom& attribute,
                                                             const KelData& defaultValue)
{
    KelTable* view = getConnectionTable(index);
    // For an own view the result refers into the temporary copy, not into a slot as with fields,
    // so it lasts only as long as that table. A caller that keeps the value has to copy it.
    if (view && view->entryExists(attribute))
        return view->get(attribute);
    return const_cast<KelData&>(defaultValue);
}

// A missing view and a view class that cannot be made are told in the
// builder's own words.
bool KelProjectMetaObject::createFromTable(KelProbeObject*& view, const KelAtom& name, KelTable* table,
                                           KelTable* parentTable, KelInteractorType interactorType)
{
    // Cleared first, so that the caller finds null after every failure.
    view = nullptr;
    KelString title;
    title.loadKpjString(10143);
    const std::string className = fClassEl ? fClassEl->elementName().str() : "";
    if (!table) {
        KelString message;
        message.formatKpjMessage(10144, name.str(), className.c_str());
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
        return false;
    }
    KelTable* local = tableEntry(table, "Local Descriptor");
    // A parent descriptor passed in by the caller takes precedence, and the one stored with the
    // view is only the fallback.
    if (!parentTable)
        parentTable = tableEntry(table, "Parent Descriptor");
    KelAtom constructor;
    // The same view can name a separate class for its menu, so the interactor type decides which
    // entry is read.
    const char* key = interactorType == kelMenuInteractorType ? "Menu Constructor" : "Constructor";
    if (table->entryExists(KelAtom(key)))
        table->get(KelAtom(key)).getAtom(constructor);
    // A missing constructor entry leaves the atom nil. That is treated like a class that cannot be
    // made, and the message then shows an empty name.
    view = constructor == KEL_NIL_ATOM ? nullptr : KelMetaObject::createFromName(constructor, nullptr);
    if (!view) {
        KelString message;
        message.formatKpjMessage(10145, constructor == KEL_NIL_ATOM ? "" : constructor.str());
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
        return false;
    }
    // The properties need both descriptors. If either is missing, the view is still handed over as
    // it was created and the call succeeds.
    if (parentTable && local)
        KelMetaObject::setInteractorProperties(view, *parentTable, *local);
    return true;
}

bool KelProjectMetaObject::createControlViewFromName(KelProbeObject*& view, const KelAtom& name,
                                                     KelTable* parentTable, KelInteractorType interactorType)
{
    // The lookup result is passed on untested, because createFromTable reports a null table to the
    // user and returns false.
    return createFromTable(view, name, getControlTableFromName(name), parentTable, interactorType);
}

bool KelProjectMetaObject::createComposedViewFromName(KelProbeObject*& view, const KelAtom& name,
                                                      KelDialogType dialogType, KelTable* parentTable,
                                                      KelInteractorType interactorType)
{
    // Only the text for the message is replaced when no name is given. The lookup below still gets
    // the nil name.
    KelAtom shown = name;
    if (name == KEL_NIL_ATOM)
        shown = KelAtom(dialogType == kelJavaDialogType ? "(any Java Dialog)" : "(any MFC Dialog)");
    return createFromTable(view, shown, getComposedViewTableFromName(name, dialogType, true), parentTable,
                           interactorType);
}

// --- the class

KelMetaObject* KelProjectMetaObject::getSuperClassMO()
{
    // Looks the superclass up by name without the ring check that super() makes, which is why the
    // counts and searches here climb through super() instead.
    return KelMetaObject::getMetaObject(getSuperClassName(), false);
}

KelAtom KelProjectMetaObject::getSuperClassName()
{
    return fClassEl ? fClassEl->superClass() : KelAtom();
}

bool KelProjectMetaObject::getPersistent()
{
    return fClassEl && fClassEl->getPersistent();
}

long KelProjectMetaObject::getClassId()
{
    return fClassEl ? fClassEl->getClassId() : 0;
}

bool KelProjectMetaObject::isTheFramework()
{
    return fClassEl && fClassEl->isFramework();
}

const char* KelProjectMetaObject::moduleName()
{
    // Kept static so that the characters outlive the call. The pointer returned is good until the
    // next call assigns the string again.
    static std::string name;
    name = text(KelProjectData::getProjectDefName());
    return name.c_str();
}

KelAtom KelProjectMetaObject::getElementType()
{
    // Worked out on first use and then kept. moveTo resets it, since a new name calls for a new
    // answer.
    if (fElementType == KEL_NIL_ATOM)
        fElementType = KelRTMetaObject::getElementType();
    return fElementType;
}

KelProbeObject* KelProjectMetaObject::create(KelProbeObject*)
{
    // A project class is represented by a pseudo object made from this meta-object, and the
    // argument is ignored.
    return KelPseudoAdp::getNewPseudoObject(this);
}

KelFilePath KelProjectMetaObject::getHeaderFile()
{
    // Without a class element the path is empty, as it is for the other file questions.
    return fClassEl ? KelFilePath(fClassEl->headerFile()) : KelFilePath("");
}

KelFilePath KelProjectMetaObject::getImplFile()
{
    return fClassEl ? KelFilePath(fClassEl->implementationFile()) : KelFilePath("");
}

KelAtom KelProjectMetaObject::getMFCMixInClass()
{
    return fClassEl ? fClassEl->mfcMixInClass() : KelAtom();
}

KelFilePath KelProjectMetaObject::getMFCHeaderFile()
{
    return fClassEl ? KelFilePath(fClassEl->mfcHeaderFile()) : KelFilePath("");
}

// Reads the element directly instead of building its table. As with functions, an unknown
// attribute answers the caller's own default by reference, while a known one goes through the
// shared slot.
KelData& KelProjectMetaObject::getClassAttribute(const KelAtom& attribute, const KelData& defaultValue)
{
    static KelData answer;
    if (!fClassEl)
        return const_cast<KelData&>(defaultValue);
    KelClassEl& cls = *fClassEl;
    if (attribute == KelAtom("Name")) return shared(answer, KelData(cls.elementName()));
    if (attribute == KelAtom("Super Class")) return shared(answer, KelData(cls.superClass()));
    // The enumeration is turned into an int first, so the value is stored as a plain number.
    if (attribute == KelAtom("KelStructType")) return shared(answer, KelData(static_cast<int>(cls.getStructType())));
    if (attribute == KelAtom("Header File")) return shared(answer, KelData(cls.headerFile()));
    if (attribute == KelAtom("Implementation File")) return shared(answer, KelData(cls.implementationFile()));
    if (attribute == KelAtom("Last HPP Generated")) return shared(answer, KelData(cls.lastHPPGenerated()));
    if (attribute == KelAtom("Last CPP Generated")) return shared(answer, KelData(cls.lastCPPGenerated()));
    if (attribute == KelAtom("Is Builder Type")) return shared(answer, KelData(cls.isBuilderType()));
    if (attribute == KelAtom("MFC SuperClass")) return shared(answer, KelData(cls.mfcMixInClass()));
    if (attribute == KelAtom("MFC Header")) return shared(answer, KelData(cls.mfcHeaderFile()));
    return const_cast<KelData&>(defaultValue);
}

// Each call builds the whole table anew, with fields, functions and views, so a loop should fetch
// it once rather than per member. Two calls give two separate tables, and a change to one does not
// show in the other.
KelTable* KelProjectMetaObject::getClassTable()
{
    return freshTable(fClassEl);
}

KelTable* KelProjectMetaObject::getClassPropertyList()
{
    // The list is a part of the class table made by this call, so it has the same short life. The
    // field, function and connection lists below work the same way.
    return tableEntry(getClassTable(), "Property List");
}

KelData& KelProjectMetaObject::getClassProperty(const KelAtom& property, const KelData& defaultValue)
{
    static KelData answer;
    KelTable* list = getClassPropertyList();
    if (list && list->entryExists(property))
        return shared(answer, list->get(property));
    return shared(answer, defaultValue);
}

KelTable* KelProjectMetaObject::getClassFieldList()
{
    return tableEntry(getClassTable(), "Fields");
}

KelTable* KelProjectMetaObject::getClassFunctionList()
{
    return tableEntry(getClassTable(), "Functions");
}

KelTable* KelProjectMetaObject::getClassConnectionList()
{
    return tableEntry(getClassTable(), "Views");
}

// ==== the iterators

KelProjectMetaObjectIterator::~KelProjectMetaObjectIterator() = default;

long KelProjectMetaObjectIterator::countItems()
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    // With no list of project types there is nothing to count, so the iteration is over at once.
    return types ? types->length() : 0;
}

KelMetaObject* KelProjectMetaObjectIterator::getCurrentMetaObject()
{
    // A position before the first item is refused as well as one past the end, so the index used
    // below is valid for the list.
    if (isDone() || fPosition < 0)
        return nullptr;
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    // An entry that is not a class gives null although the iteration goes on. Callers have to tell
    // the end by isDone and not by a null answer.
    auto* cls = types ? dynamic_cast<KelClassEl*>(KelProjectElement::elementAt(*types, fPosition)) : nullptr;
    return cls ? cls->getMetaObject() : nullptr;
}

KelBuilderMetaObjectIterator::KelBuilderMetaObjectIterator(bool librariesFirst)
    : fLibraries(new KelMetaObjectIterator), fProject(new KelProjectMetaObjectIterator)
{
    // The order decides which side is met first, which matters to a caller that stops at the first
    // match.
    if (librariesFirst) {
        fChain.addIterator(fLibraries);
        fChain.addIterator(fProject);
    } else {
        fChain.addIterator(fProject);
        fChain.addIterator(fLibraries);
    }
    // Resetting comes after both iterators are in the chain, so that it starts from the first of
    // them in the chosen order.
    fChain.reset();
}

KelBuilderMetaObjectIterator::~KelBuilderMetaObjectIterator()
{
    // This object owns both iterators, while the chain only refers to them. The chain is a member
    // and is destroyed after this body, so it must let go of them before they are deleted.
    fChain.removeAllIterators();
    delete fLibraries;
    delete fProject;
}

KelMetaObject* KelBuilderMetaObjectIterator::getCurrentMetaObject()
{
    // The cast is unchecked and relies on the chain holding only iterators over meta-objects.
    // Adding one of another kind would break it.
    return static_cast<KelMetaObject*>(fChain.getLowLevelCurrent());
}
