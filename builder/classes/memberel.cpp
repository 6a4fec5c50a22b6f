// The member base, fields and functions: their stored forms, their labels in
// the project window, the declarators the generators write and the names a
// member may not take.
#include "classes/memberel.hpp"

#include "classes/classel.hpp"
#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"

#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <typeel.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::string text(const KelString& value)
{
    // The pointer may be null, and a std::string must not be built from one, so null reads as
    // empty text.
    const char* chars = value;
    return chars ? chars : "";
}

std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

bool boolEntry(const KelTable& table, const char* key, bool fallback)
{
    return static_cast<bool>(table.getOrDefault(KelAtom(key), KelData(fallback)));
}

KelAtom atomEntry(const KelTable& table, const char* key)
{
    KelAtom value;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

// The pointer leads to the table held by the entry, not to a copy. A caller that keeps it depends
// on the outer table living on, and one that wants its own has to copy it, as the KelMemberEl
// constructor does.
KelTable* tableEntry(const KelTable& table, const char* key)
{
    if (!table.entryExists(KelAtom(key)))
        return nullptr;
    return static_cast<KelTable*>(table.get(KelAtom(key)));
}

// The fallback has to agree with the one used when the key is read back: "Shared" is written and
// read with true, "Persistent" with false. Changing one side alone would alter members whose entry
// is missing.
void setOrDefault(KelTable& table, const char* key, const KelData& value, const KelData& fallback)
{
    table.setOrDefault(KelAtom(key), value, fallback, false);
}

// The text of a type without a template wrapper: what lies between the
// first "<" and the last character.
std::string elementText(const std::string& type)
{
    // For "KelArray<KelString>" the bracket is at 8 and the size is 19, so 19 - 8 - 2 = 9
    // characters from position 9 give "KelString". The size test keeps that subtraction from
    // wrapping round: "A<" is returned whole.
    std::size_t open = type.find('<');
    if (open == std::string::npos || type.size() < open + 2)
        return type;
    return type.substr(open + 1, type.size() - open - 2);
}

std::string trimmed(const std::string& value)
{
    // Blanks alone are cut, not tabs. A text of nothing but blanks has no first character to keep
    // and becomes empty.
    std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::size_t last = value.find_last_not_of(' ');
    return value.substr(first, last - first + 1);
}

bool namesEnumeration(const std::string& type)
{
    return !type.empty() && KelEnumeration::getEnumerationMO(KelAtom(type.c_str())) != nullptr;
}

} // namespace

// ==== the member base

KelMemberEl::KelMemberEl(KelTable& table)
{
    fAccess = static_cast<short>(table.getOrDefault(KelAtom("Member Access Type"), KelData(short(0))));
    // The member takes its own copy of the list, because its destructor deletes it and the table
    // passed in keeps the original.
    if (KelTable* list = tableEntry(table, "Property List"))
        fPropertyList = new KelTable(*list);
    isNew(boolEntry(table, "New Member", false));
    // The base setter is named outright, so restoring a stored flag does not go through the
    // member's isDirty, which would pass it on to a parent class.
    KelProjectElement::isDirty(boolEntry(table, "Dirty", false));
}

// The property list is copied in depth, since both members delete theirs. A member without a list
// yields a copy without one.
KelMemberEl::KelMemberEl(const KelMemberEl& other)
    : KelProjectElement(other), fAccess(other.fAccess),
      fPropertyList(other.fPropertyList ? new KelTable(*other.fPropertyList) : nullptr)
{
}

KelMemberEl::~KelMemberEl()
{
    delete fPropertyList;
}

KelMemberEl& KelMemberEl::operator=(const KelMemberEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other)
        KelProjectElement::operator=(other);
    return *this;
}

// Two forms come from here: the edited one for the property sheet, and the stored one that the
// table constructors read back. The table is made with new and handed out by reference, and the
// member keeps no hold on it. Fields and functions call this first and then add their own entries.
KelTable& KelMemberEl::getProperties(bool edited)
{
    auto& table = *new KelTable(4, false, false);
    table.set(KelAtom("Name"), KelData(elementName()));
    if (edited) {
        if (fPropertyList) {
            for (long i = 0; i < fPropertyList->getLength(); ++i) {
                KelAtom key = fPropertyList->getAtomFromIndex(i);
                if (filterDesignProperty(key))
                    table.set(key, fPropertyList->get(i));
            }
        }
        // Set after the loop, so an entry called Access in the property list does not stand in for
        // the member's real access.
        table.set(KelAtom("Access"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Access")), fAccess)));
        return table;
    }
    setOrDefault(table, "Member Access Type", KelData(short(fAccess)), KelData(short(0)));
    // A list goes in even when the member has none, and it is a copy. KelFieldEl and KelFunctionEl
    // can therefore add entries to it without touching fPropertyList.
    table.set(KelAtom("Property List"), KelData(fPropertyList ? new KelTable(*fPropertyList) : new KelTable(4)));
    setOrDefault(table, "New Member", KelData(isNew()), KelData(false));
    setOrDefault(table, "Dirty", KelData(isDirty()), KelData(false));
    table.set(KelAtom("class"), KelData(fParent ? fParent->elementName() : KelAtom()));
    return table;
}

KelObjectDataArray* KelMemberEl::getDependencies()
{
    // Made on first use, so the answer can be dereferenced without a test, as numConnections does.
    if (!fDependencies)
        fDependencies = new KelObjectDataArray;
    return fDependencies;
}

KelObjectDataArray* KelMemberEl::getDeadDependencies()
{
    if (!fDeadDependencies)
        fDeadDependencies = new KelObjectDataArray;
    return fDeadDependencies;
}

// What follows the "::" is fName, the label composed by computeName, and not the bare name. For a
// field it holds the type as well, for a function its signature. Without a parent the text starts
// with "::".
KelString KelMemberEl::getFullyQualifiedName()
{
    KelString name(fParent ? text(fParent->fName).c_str() : "");
    name += KelString("::");
    name += fName;
    return name;
}

// Without a connection the answer is 0 and fConnectedCountFunc is not called.
int KelMemberEl::numConnections(KelObjectPath* path, KelConnectionEl* connection, bool rightSide)
{
    return connection ? fConnectedCountFunc(*this, path, connection, rightSide) : 0;
}

int KelMemberEl::numConnections()
{
    static const KelAtom kinds[] = { KelAtom("KelTypeElementEl"), KelAtom("KelTypeElementListEl"),
                                     KelAtom("KelControlEl") };
    KelObjectDataArray& dependents = *getDependencies();
    int count = 0;
    for (long i = 0; i < dependents.length(); ++i) {
        KelProjectElement* element = elementAt(dependents, i);
        if (!element)
            continue;
        // Class names are compared for equality, so a dependent of a class derived from one of the
        // three kinds is not counted. The kinds differ from each other, so one element adds at
        // most 1.
        KelAtom name = element->kelGetMetaObject()->className();
        for (const KelAtom& kind : kinds)
            count += name == kind ? 1 : 0;
    }
    return count;
}

bool KelMemberEl::canDelete(bool interactiveDelete)
{
    return fParent ? fParent->canDelete(interactiveDelete) : true;
}

void KelMemberEl::select()
{
    if (fParent)
        fParent->selectMember(elementName());
}

KelAtom KelMemberEl::ownerClassName()
{
    return fParent ? fParent->className() : KelAtom();
}

KelAtom KelMemberEl::className()
{
    return ownerClassName();
}

// This sends the opening notice but not the closing one. An override that calls it has to send
// memberSetPropertyEnd itself, as KelFunctionEl does on both of its ways out. The result says
// whether the key was taken here.
bool KelMemberEl::setProperty(const KelAtom& key, KelData& value)
{
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyBegin(this, key, value);
    bool mark = false;
    bool taken = false;
    if (key == KelAtom("Access")) {
        fAccess = static_cast<short>(value);
        mark = taken = true;
    } else if (key == KelAtom("Dirty")) {
        bool dirty = static_cast<bool>(value);
        KelProjectElement::isDirty(dirty);
        // Setting Dirty to false clears the member's own flag and stops there. Setting it to true
        // also runs isDirty(true) below, which marks the parent class.
        mark = dirty;
        taken = true;
    }
    if (mark)
        isDirty(true);
    return taken;
}

KelTable* KelMemberEl::getPropertyTable()
{
    // Asking for the table creates it, so callers need no null test, and a member that had no list
    // owns an empty one afterwards.
    if (!fPropertyList)
        fPropertyList = new KelTable(4);
    return fPropertyList;
}

// The parent does the removal. canDelete allows a member without a parent, but there is then
// nothing to remove it from, and the answer is false.
bool KelMemberEl::deleteSelf(bool flag)
{
    if (!canDelete(flag))
        return false;
    return fParent ? fParent->deleteElement(this, false) : false;
}

bool KelMemberEl::dependencyValid(KelProjectElement*, KelProjectElement*, KelProjectElement* b)
{
    return b != nullptr;
}

KelRef<KelProjectElement> KelMemberEl::createProjectElement(KelProjectElement* parent, bool flag)
{
    return fParent ? fParent->createProjectElement(parent, flag) : KelRef<KelProjectElement>();
}

void KelMemberEl::isDirty(bool dirty)
{
    KelProjectElement::isDirty(dirty);
    // Only true travels upwards. Clearing one member must leave the class dirty, since its other
    // members may still hold edits.
    if (dirty && fParent)
        fParent->isDirty(true);
}

// Consulted for the edited form alone: these three keys stay out of the sheet, yet
// getProperties(false) still stores them with the copied list.
bool KelMemberEl::filterDesignProperty(KelAtom key)
{
    return key != KelAtom("IDL Element") && key != KelAtom("AsyncFunc") && key != KelAtom("Is Bound");
}

bool KelMemberEl::setMember(const KelAtom&, KelData&)
{
    return false;
}

void KelMemberEl::setIsBound(bool) { }

void KelMemberEl::generatePrerequisites(std::ostream&) { }

void KelMemberEl::getIncludeFiles(KelTable&, bool) { }

KelString KelMemberEl::getMemberAccessString() const
{
    switch (fAccess) {
    case 0: return KelString("public:");
    case 1: return KelString("private:");
    case 2: return KelString("protected:");
    // An access number outside 0 to 2 gives empty text instead of a label.
    default: return KelString("");
    }
}

// The tests run from the widest to the nearest and then up the superclasses: names known to the
// meta system, the parent's own functions and fields, then inherited fields. A member without a
// parent gets just the first test.
bool KelMemberEl::nameUsed(const KelAtom& name)
{
    if (KelMetaObject::getMetaObject(name, true))
        return true;
    if (!fParent)
        return false;
    if (fParent->getFunction(name) || fParent->getField(name))
        return true;
    if (fParent->getKind() == kelOtherClassKind)
        return false;
    // Only fields are looked up above; a damaged file may chain its classes
    // in a ring, so a class met twice ends the walk.
    std::vector<KelClassEl*> visited { fParent };
    for (KelRef<KelClassEl> above = fParent->getSuperClassEl(); above; above = above->getSuperClassEl()) {
        // Reaching KelObject ends the walk before its own fields are looked at, so their names do
        // not count as used.
        if (above->elementName() == KelAtom("KelObject"))
            return false;
        if (std::find(visited.begin(), visited.end(), static_cast<KelClassEl*>(above)) != visited.end())
            return false;
        visited.push_back(above);
        // A superclass without a meta object cannot be asked for its fields; the walk passes over
        // it and goes on to the next one.
        KelMetaObject* meta = KelMetaObject::getMetaObject(above->elementName(), false);
        if (meta && meta->getFieldIndex(name) >= 0)
            return true;
    }
    return false;
}

void KelMemberEl::resolveMemberPath(KelObjectPath* path, KelTypeElement* element)
{
    // A null path is allowed and leaves the element without links, so both createTypeElement
    // methods can pass on whatever they were given.
    if (!path || !element)
        return;
    for (long i = 0; i < path->getLength(); ++i) {
        KelAtom link = path->get(i);
        element->appendPath(link);
    }
}

// ==== fields

void KelFieldEl::initDefaults()
{
    fType = 63;
}

KelFieldEl::KelFieldEl()
{
    initDefaults();
    fEnumPrettyName = fName;
    setPersistent(false);
}

KelFieldEl::KelFieldEl(bool isTag, KelClassEl* parent)
{
    initDefaults();
    fKind = isTag ? kelEnumTagKind : kelFieldKind;
    setParent(parent);
    setPersistent(false);
}

KelFieldEl::KelFieldEl(const KelAtom& type, const KelAtom& name, KelClassEl* parent, bool isTag)
{
    initDefaults();
    setParent(parent);
    fTypeName = type;
    setNameAtom(name);
    fEnumPrettyName = KelString(text(name).c_str());
    // computeTypeName works out the kind again from fieldIsEnumTag(), so the tag state has to be
    // in place before that call.
    computeFieldKind(isTag);
    computeTypeName(type);
}

KelFieldEl::KelFieldEl(KelTable& table, KelClassEl* parent) : KelMemberEl(table)
{
    initDefaults();
    bool isTag = boolEntry(table, "Is Enumeration Tag", false);
    fPersistent = boolEntry(table, "Persistent", false);
    fFieldId = static_cast<long>(table.getOrDefault(KelAtom("ID"), KelData(0L)));
    if (fFieldId == 0)
        fFieldId = getUniqueId();
    // This must come before the reads below. For a field that is not persistent it resets fUnique,
    // fStoreAsTag and fAllowSubClass, and would otherwise wipe out the values taken from the
    // table.
    setPersistent(fPersistent);
    fUnique = boolEntry(table, "Make Unique", false);
    fIsStatic = boolEntry(table, "static", false);
    fIsPointer = boolEntry(table, "pointer", false);
    fIsShared = boolEntry(table, "Shared", true);
    fArrayRequest = boolEntry(table, "Is Array", false);
    setNameAtom(atomEntry(table, "Name"));
    fTypeName = atomEntry(table, "kel_type");
    if (parent && elementName() == KelAtom("fCurrentSelectedObject")) {
        // The current selection of an array class holds the array's element.
        KelMetaObject* meta = parent->getMetaObject();
        if (meta && meta->isA(KelAtom("KelObjectDataArray")))
            fTypeName = meta->getElementType();
    }
    // The stored type is the bare element, and this call wraps it: "KelString" with "Is Array" set
    // becomes an array type around KelString. It has to precede setParent, whose computeTypeName
    // takes the wrapper apart when fIsArray is true.
    fieldIsArray(fArrayRequest);
    // An id read or made above survives only under a project class; with another parent, or none,
    // setParent puts it back to 0.
    setParent(parent);
    KelTable& list = *getPropertyTable();
    // Placed after setPersistent, because both write fType and the bound state has to win.
    setIsBound(boolEntry(list, "Is Bound", false));
    fStoreAsTag = boolEntry(list, "Store as Tag", true);
    fDisableWhen = tableEntry(list, "Disable When");
    // Both condition tables are pointers into this member's own property list, not separate
    // copies.
    fHideWhen = tableEntry(list, "Hide When");
    fArrayElementType = atomEntry(list, "Array Element Type");
    fDBColumnName = atomEntry(list, "DB Column Name");
    fAllowSubClass = boolEntry(list, "Allow SubClass Instance", true);
    fFieldLength = static_cast<long>(list.getOrDefault(KelAtom("String Length"), KelData(-1L)));
    computeFieldKind(isTag);
    computeTypeName(fTypeName);
    if (isTag) {
        fEnumValueSetExplicitly = boolEntry(table, "Set Value Explicitly", false);
        fEnumValue = static_cast<int>(table.getOrDefault(KelAtom("Value"), KelData(0)));
        fEnumPrettyName = KelString(table.getOrDefault(KelAtom("Pretty Name"), KelData(KelString(text(elementName()).c_str()))));
        // The label made by computeTypeName did not know the tag's value yet. Building it again
        // adds, for an explicit value of 3, the ending " = 3".
        computeName();
    }
}

KelFieldEl::KelFieldEl(const KelFieldEl& other)
    : KelMemberEl(other), fDisableWhenText(other.fDisableWhenText), fHideWhenText(other.fHideWhenText),
      fArrayRequest(other.fArrayRequest), fKind(other.fKind), fIsStatic(other.fIsStatic),
      fIsPointer(other.fIsPointer), fIsShared(other.fIsShared), fIsArray(other.fIsArray), fTypeName(other.fTypeName),
      fArrayElementType(other.fArrayElementType), fDBColumnName(other.fDBColumnName),
      fPersistent(other.fPersistent), fAllowSubClass(other.fAllowSubClass), fUnique(other.fUnique),
      fStoreAsTag(other.fStoreAsTag), fFieldLength(other.fFieldLength),
      fEnumValueSetExplicitly(other.fEnumValueSetExplicitly), fEnumValue(other.fEnumValue),
      fEnumPrettyName(other.fEnumPrettyName)
{
    // The condition tables live in the copied property list.
    if (fPropertyList) {
        // The pointers are looked up again in this copy's list. Taken from the other field, they
        // would dangle once that field deleted its list.
        fDisableWhen = tableEntry(*fPropertyList, "Disable When");
        fHideWhen = tableEntry(*fPropertyList, "Hide When");
    }
}

KelFieldEl::~KelFieldEl() = default;

KelFieldEl& KelFieldEl::operator=(const KelFieldEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this == &other)
        return *this;
    KelMemberEl::operator=(other);
    fKind = other.fKind;
    fIsStatic = other.fIsStatic;
    fIsPointer = other.fIsPointer;
    fIsShared = other.fIsShared;
    fIsArray = other.fIsArray;
    fTypeName = other.fTypeName;
    fArrayElementType = other.fArrayElementType;
    fDBColumnName = other.fDBColumnName;
    fPersistent = other.fPersistent;
    fAllowSubClass = other.fAllowSubClass;
    fUnique = other.fUnique;
    fStoreAsTag = other.fStoreAsTag;
    fFieldLength = other.fFieldLength;
    fEnumValueSetExplicitly = other.fEnumValueSetExplicitly;
    fEnumValue = other.fEnumValue;
    fEnumPrettyName = other.fEnumPrettyName;
    // The cached class belongs to the type held before, so it is dropped and computeClass has to
    // look it up again.
    fFieldClass = nullptr;
    computeName();
    return *this;
}

// The edited form ends early with the entries meant for the sheet. The stored form has two shapes:
// an enumeration tag keeps its value and pretty name and loses access and property list, while a
// field writes its flags and adds to the list.
KelTable& KelFieldEl::getProperties(bool edited)
{
    KelTable& table = KelMemberEl::getProperties(edited);
    if (edited) {
        editedFieldProperties(table);
        return table;
    }
    storedFieldBounds(table);
    bool tag = fieldIsEnumTag();
    if (tag) {
        table.delIfExists(KelAtom("Access"));
        table.delIfExists(KelAtom("Property List"));
        table.set(KelAtom("Pretty Name"), KelData(fEnumPrettyName));
    }
    setOrDefault(table, "Is Enumeration Tag", KelData(tag), KelData(false));
    if (tag) {
        table.set(KelAtom("Value"), KelData(fEnumValue));
        table.set(KelAtom("Set Value Explicitly"), KelData(fEnumValueSetExplicitly));
    } else {
        setOrDefault(table, "Make Unique", KelData(fUnique), KelData(false));
        setOrDefault(table, "Persistent", KelData(fPersistent), KelData(false));
        setOrDefault(table, "Is Array", KelData(fIsArray), KelData(false));
        setOrDefault(table, "pointer", KelData(fIsPointer), KelData(false));
        setOrDefault(table, "Shared", KelData(fIsShared), KelData(true));
        setOrDefault(table, "static", KelData(fIsStatic), KelData(false));
        // The pointer leads to the list inside the table being built, so these entries reach the
        // stored form without changing fPropertyList.
        if (KelTable* list = tableEntry(table, "Property List")) {
            setOrDefault(*list, "Array Element Type", KelData(fArrayElementType), KelData(KelAtom()));
            setOrDefault(*list, "DB Column Name", KelData(fDBColumnName), KelData(KelAtom()));
            setOrDefault(*list, "Store as Tag", KelData(fStoreAsTag), KelData(true));
            if (fIsPointer && fPersistent)
                setOrDefault(*list, "Allow SubClass Instance", KelData(fAllowSubClass), KelData(true));
            if (canHaveStringLen())
                setOrDefault(*list, "String Length", KelData(fFieldLength), KelData(-1L));
        }
    }
    table.set(KelAtom("ID"), KelData(fFieldId));
    // An array is stored by its element type, with "Is Array" telling the reader to wrap it again.
    // Writing the full array type here would end in an array of arrays after loading.
    table.set(KelAtom("kel_type"), KelData(fIsArray ? arrayElementTypeName() : fTypeName));
    return table;
}

void KelFieldEl::setParent(KelClassEl* parent)
{
    bool changed = parent != fParent;
    KelMemberEl::setParent(parent);
    // A class template named alone resolves to an instance for the parent class, so a new parent
    // can change the type name and with it the label.
    if (changed)
        computeTypeName(fTypeName);
    // Ids belong to fields of project classes. An existing id is kept when the field joins one, a
    // zero is replaced, and under any other parent, or none, the id is cleared.
    if (parent && parent->isProjectClass()) {
        if (fFieldId == 0)
            fFieldId = getUniqueId();
    } else {
        fFieldId = 0;
    }
}

void KelFieldEl::setIsBound(bool bound)
{
    getPropertyTable()->setOrDefault(KelAtom("Is Bound"), KelData(bound), KelData(false), false);
    // Bound outranks persistent: a bound field gets 77 whether or not it is persistent, an unbound
    // one 55 or 63. setPersistent does not look at the bound state, so the later of the two calls
    // decides.
    fType = bound ? 77 : (fPersistent ? 55 : 63);
}

void KelFieldEl::setPersistent(bool persistent)
{
    fPersistent = persistent;
    // These three settings have a meaning for persistent fields only and go back to their
    // defaults, so that none lingers when persistence is switched off.
    if (!persistent) {
        fUnique = false;
        fStoreAsTag = true;
        fAllowSubClass = true;
    }
    fType = persistent ? 55 : 63;
}

void KelFieldEl::setEnumValue(int value, bool explicitly)
{
    fEnumValue = value;
    fEnumValueSetExplicitly = explicitly;
    computeName();
}

bool KelFieldEl::setMember(const KelAtom& key, KelData& value)
{
    if (key == KelAtom("Name")) {
        KelAtom name;
        setNameAtom(value.getAtom(name));
        computeName();
    } else if (key == KelAtom("Linkage")) {
        // Only the number 2 has an effect. Another number leaves the static flag as it was, and
        // the key still counts as taken.
        if (static_cast<int>(value) == 2)
            fieldIsStatic(true);
    } else if (key == KelAtom("Member Access Type")) {
        fAccess = static_cast<short>(static_cast<int>(value));
    } else if (key == KelAtom("Value")) {
        // Empty text keeps the number but makes it implicit, so it leaves the label. Other text
        // goes through strtol and becomes explicit: "12ab" gives 12, and text with no leading
        // number gives 0.
        const std::string given = text(KelString(value));
        if (given.empty())
            setEnumValue(fEnumValue, false);
        else
            setEnumValue(static_cast<int>(std::strtol(given.c_str(), nullptr, 10)), true);
    } else {
        return false;
    }
    return true;
}

bool KelFieldEl::canHaveStringLen() const
{
    // A length applies to a single KelString, or to an enumeration tag whose fStoreAsTag is set.
    // An array of strings has none.
    return (fTypeName == KelAtom("KelString") && !fIsArray) || (fKind == kelEnumTagKind && fStoreAsTag);
}

KelClassEl* KelFieldEl::computeClass()
{
    // Primitive types have no class element, so they answer null without a lookup. The result is
    // kept in fFieldClass, which the methods that change the type name set back to null.
    fFieldClass = kelIsPrimitiveType(fTypeName) ? nullptr : static_cast<KelClassEl*>(KelClassEl::getClassEl(fTypeName));
    return fFieldClass;
}

KelString KelFieldEl::getArrayString()
{
    // The element type decides first: an array of primitives has the same class whether or not the
    // field is persistent. The database classes come into play just for other elements, and only
    // with persistence and the database both on.
    if (kelIsPrimitiveType(arrayElementTypeName()))
        return KelString("KelPrimitiveArray");
    if (fPersistent && KelProjectData::databaseEnabled()) {
        // The open data source names its own array class; until one is open
        // the project's arrays are database arrays.
        if (KelDataSource* source = KelProjectData::getDataSource())
            return source->getArrayTypeString();
        return KelString("KelDBArray");
    }
    return KelString("KelArray");
}

// Expects the bare element type in fTypeName; a second call would wrap the wrapper. The database
// array names do not appear here: getArrayString picks those when a declarator is written.
void KelFieldEl::wrapArrayType()
{
    std::string element = text(fTypeName);
    std::string wrapped = (kelIsPrimitiveType(fTypeName) ? "KelPrimitiveArray<" : "KelArray<") + element + ">";
    fTypeName = KelAtom(wrapped.c_str());
}

void KelFieldEl::fieldTypeName(const KelAtom& type)
{
    fTypeName = type;
    fFieldClass = nullptr;
    if (fIsArray)
        wrapArrayType();
}

void KelFieldEl::fieldIsArray(bool array)
{
    // The name is rewritten only when the state changes, so repeating a call with the same value
    // does not wrap twice.
    if (array != fIsArray) {
        if (array) {
            wrapArrayType();
        } else {
            // Going back to a single value cuts up to the first bracket, drops the last character
            // and trims: "KelArray< KelString >" becomes "KelString".
            std::string type = text(fTypeName);
            std::size_t open = type.find('<');
            if (open != std::string::npos)
                type = type.substr(open + 1);
            // pop_back on an empty string is undefined, hence the test.
            if (!type.empty())
                type.pop_back();
            fTypeName = KelAtom(trimmed(type).c_str());
        }
        fFieldClass = nullptr;
    }
    // Assigned before computeName, which reads it to choose between the array label and the plain
    // one.
    fIsArray = array;
    computeName();
}

// The order of the tests matters: a tag stays a tag whatever its type, and a leading "#" marks a
// template parameter before the type is looked at as a primitive or a class.
void KelFieldEl::computeFieldKind(bool isTag)
{
    std::string type = text(fTypeName);
    if (isTag)
        fKind = kelEnumTagKind;
    else if (!type.empty() && type[0] == '#')
        fKind = kelFieldTemplateKind;
    else if (kelIsPrimitiveType(fTypeName))
        fKind = kelFieldKind;
    else {
        // The array's own brackets must not make it a template field, so just the element is
        // examined. "KelArray<KelString>" is an ordinary field, while "KelArray<Pair<A>>" still
        // has a bracket in its element and is a template field.
        std::string element = fIsArray ? elementText(type) : type;
        bool primitive = !element.empty() && kelIsPrimitiveType(KelAtom(element.c_str()));
        fKind = primitive || element.find('<') == std::string::npos ? kelFieldKind : kelTemplateFieldKind;
    }
}

// An array name is split into wrapper and element, the element is resolved, and the two are joined
// again. The argument is taken by value because callers pass fTypeName itself, which is
// overwritten here.
void KelFieldEl::computeTypeName(KelAtom type)
{
    std::string given = text(type);
    std::string arrayName;
    std::string element = given;
    if (fIsArray) {
        arrayName = given.substr(0, given.find('<'));
        element = elementText(given);
    }
    // A class template named alone becomes its instance for this class.
    if (element.find('<') == std::string::npos && !element.empty()) {
        auto* named = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(element.c_str())));
        if (named && named->isClassTemplate())
            element = text(KelClassEl::computeTemplateTypeName(named, parent(), true));
    }
    std::string resolved = fIsArray ? arrayName + "<" + element + ">" : element;
    fTypeName = KelAtom(resolved.c_str());
    fFieldClass = nullptr;
    computeFieldKind(fieldIsEnumTag());
    computeName();
}

// The sources are tried in order: the element type set by hand, the one the type's meta object
// gives, the text between the brackets, and finally the type itself. A field that is not an array
// can thus be asked too.
KelAtom KelFieldEl::arrayElementTypeName() const
{
    if (fArrayElementType != KEL_NIL_ATOM)
        return fArrayElementType;
    if (KelMetaObject* meta = KelMetaObject::getMetaObject(fTypeName, true)) {
        KelAtom element = meta->getElementType();
        if (element != KEL_NIL_ATOM)
            return element;
    }
    if (fIsArray)
        return KelAtom(elementText(text(fTypeName)).c_str());
    return fTypeName;
}

KelAtom KelFieldEl::fieldTemplateTypeName() const
{
    std::string type = text(fTypeName);
    if (fKind == kelTemplateFieldKind)
        return KelAtom(type.substr(0, type.find('<')).c_str());
    return fTypeName;
}

// n counts from 0 and skips the template's own name. "Pair<A, B>" splits into Pair, A and B, so 0
// gives A, 1 gives B, and 5 gives B again as the last piece. A type without brackets has one piece
// and answers nil.
KelAtom KelFieldEl::fieldTemplateParameter(int n) const
{
    std::string type = text(fTypeName);
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : type) {
        // Nesting is not kept: "Map<K, List<V>>" falls into Map, K, List, V and an empty piece
        // between the two closing brackets, so index 2 gives V and index 3 gives nil.
        if (c == '<' || c == '>' || c == ',') {
            pieces.push_back(trimmed(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(trimmed(piece));
    if (pieces.size() < 2)
        return KelAtom();
    std::size_t at = static_cast<std::size_t>(n) + 1;
    const std::string& answer = at < pieces.size() ? pieces[at] : pieces.back();
    return answer.empty() ? KelAtom() : KelAtom(answer.c_str());
}

bool KelFieldEl::isEnumField() const
{
    return namesEnumeration(text(fTypeName));
}

bool KelFieldEl::typeEqual(const KelFieldEl& other) const
{
    // Two single fields whose types are both numeric count as equal even when the names differ.
    // For arrays the full type name has to match, so this leniency does not reach their elements.
    if (!fIsArray && !other.fIsArray && kelIsNumeric(fTypeName) && kelIsNumeric(other.fTypeName))
        return true;
    return fIsArray == other.fIsArray && fTypeName == other.fTypeName;
}

// Builds the text shown for the field from its flags, type and name, and so has to run again after
// one of them changes. A static, unshared array of pointers to Order called list reads "static
// Array<Order>* list (unshared)".
void KelFieldEl::computeName()
{
    KelString primitive;
    std::string type;
    if (fTypeName == KEL_NIL_ATOM) {
        // A field read without a type shows its name alone.
    } else if (fIsArray) {
        getPrimitiveTypeName(arrayElementTypeName(), primitive);
        type = text(primitive);
    } else {
        getPrimitiveTypeName(fTypeName, primitive);
        type = text(primitive);
        if (fKind == kelFieldTemplateKind && !type.empty() && type[0] == '#')
            type.erase(0, 1);
    }
    constexpr const char kUnsigned[] = " unsigned";
    constexpr std::size_t kLength = sizeof kUnsigned - 1;
    // Moves a trailing "unsigned" to the front: "long unsigned" has 13 characters, the suffix 9,
    // so the first 4 are kept and the result is "unsigned long".
    if (type.size() >= kLength && type.compare(type.size() - kLength, kLength, kUnsigned) == 0)
        type = "unsigned " + type.substr(0, type.size() - kLength);
    std::string label;
    if (fIsStatic)
        label += "static ";
    if (fIsArray)
        label += "Array<";
    label += type;
    if (fIsArray)
        label += ">";
    if (fIsPointer)
        label += "*";
    // A tag gets no blank before its name. With an empty type text, a tag Red with the explicit
    // value 3 reads "Red = 3".
    if (!fieldIsEnumTag())
        label += " ";
    label += text(elementName());
    if (fieldIsEnumTag() && fEnumValueSetExplicitly)
        label += " = " + std::to_string(fEnumValue);
    if (!fIsShared)
        label += " (unshared)";
    fName = KelString(label.c_str());
}

// Wraps the type from the inside out: enumeration, then reference or array, then the unshared
// form. A pointer to Order gives "KelRef<Order>", and an enumeration Color gives
// "KelEnumT<Color>".
KelString KelFieldEl::getFieldTypeDeclarator()
{
    std::string type = text(fTypeName);
    if (!type.empty() && type[0] == '#')
        type.erase(0, 1);
    std::string prefix = "Prim";
    std::string declarator;
    if (fIsArray) {
        std::string element = text(arrayElementTypeName());
        if (namesEnumeration(element))
            element = "KelEnumT<" + element + ">";
        // A pointer to an array is expressed by the array class's name with "Ref" added, not by a
        // KelRef around it: "KelArrayRef<Order>".
        declarator = text(getArrayString()) + (fIsPointer ? "Ref" : "") + "<" + element + ">";
    } else {
        if (namesEnumeration(type)) {
            type = "KelEnumT<" + type + ">";
            prefix = "EnumT";
        }
        declarator = fIsPointer ? "KelRef<" + type + ">" : type;
    }
    if (!fIsShared) {
        // "Prim" or "EnumT" remains only where kelIsPrimitiveType accepts the field's type; other
        // types take "Obj", so an unshared Order is written "KelNSObj<Order>".
        if (!kelIsPrimitiveType(fTypeName))
            prefix = "Obj";
        declarator = "KelNS" + prefix + "<" + declarator + ">";
    }
    // Before C++11 two closing brackets in a row were read as a shift operator, so a blank goes
    // between them. Going on from at + 2 lands on the second bracket: ">>>" becomes "> >>" and
    // then "> > >".
    for (std::size_t at = declarator.find(">>"); at != std::string::npos; at = declarator.find(">>", at + 2))
        declarator.insert(at + 1, " ");
    return KelString(trimmed(declarator).c_str());
}

KelRef<KelTypeElement> KelFieldEl::createTypeElement(KelObjectPath* path)
{
    auto* element = new KelFieldElement;
    element->fName = KelAtomString(elementName());
    element->fTypeName = KelAtomString(fTypeName);
    // The declaring class is what a side matches its member by.
    element->fDeclarator = KelAtomString(className());
    element->fIsPointer = fIsPointer;
    resolveMemberPath(path, element);
    return KelRef<KelTypeElement>(element);
}

// ==== functions

KelFunctionEl::KelFunctionEl()
{
    fType = 64;
}

KelFunctionEl::KelFunctionEl(const KelAtom& name)
{
    // The name has to be set before computeName, which puts it into the label.
    setNameAtom(name);
    fType = 64;
    computeName();
}

KelFunctionEl::KelFunctionEl(KelTable& table) : KelMemberEl(table)
{
    setNameAtom(atomEntry(table, "Name"));
    KelString names(table.getOrDefault(KelAtom("paramNames"), KelData(KelString(""))));
    KelString inits(table.getOrDefault(KelAtom("paramInits"), KelData(KelString(""))));
    fSignature.setupSignature(atomEntry(table, "signature"), names, inits);
    fType = 64;
    // A table that says both keeps the first: virtual.
    if (boolEntry(table, "virtual", false))
        fLinkage = kelVirtualLinkage;
    else if (boolEntry(table, "static", false))
        fLinkage = kelStaticLinkage;
    else
        fLinkage = kelPlainLinkage;
    // getPropertyTable makes an empty list when the table had none, so the reads below find
    // defaults instead of a null pointer.
    KelTable& list = *getPropertyTable();
    fTerminateFunction = atomEntry(list, "terminate func");
    fValidateFunction = atomEntry(list, "validate func");
    fInitFunction = atomEntry(list, "init func");
    fAssociatedFunction = atomEntry(list, "kelFunctionAssociated");
    fAssociatedField = atomEntry(list, "kelFieldAssociated");
    // The stored wording is turned into "this" on loading, and getProperties writes the field as
    // it then stands, so the next save holds "this".
    if (fAssociatedField == KelAtom("Parent Object"))
        fAssociatedField = KelAtom("this");
    fArgumentField = atomEntry(list, "Field Name");
    fDisableWhen = tableEntry(list, "Disable When");
    fHideWhen = tableEntry(list, "Hide When");
    // Called after fType was set to 64, since for a bound function it has to replace that with 78.
    setIsBound(boolEntry(list, "Is Bound", false));
    computeName();
}

KelFunctionEl::KelFunctionEl(const KelFunctionEl& other)
    : KelMemberEl(other), fSignatureText(other.fSignatureText), fDisableWhenText(other.fDisableWhenText),
      fHideWhenText(other.fHideWhenText), fReselect(other.fReselect), fTerminateFunction(other.fTerminateFunction),
      fValidateFunction(other.fValidateFunction), fInitFunction(other.fInitFunction),
      fAssociatedFunction(other.fAssociatedFunction), fAssociatedField(other.fAssociatedField),
      fArgumentField(other.fArgumentField), fSignature(other.fSignature), fLinkage(other.fLinkage)
{
}

KelFunctionEl::~KelFunctionEl() = default;

KelFunctionEl& KelFunctionEl::operator=(const KelFunctionEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this == &other)
        return *this;
    KelMemberEl::operator=(other);
    fTerminateFunction = other.fTerminateFunction;
    fValidateFunction = other.fValidateFunction;
    fInitFunction = other.fInitFunction;
    fAssociatedFunction = other.fAssociatedFunction;
    fAssociatedField = other.fAssociatedField;
    fArgumentField = other.fArgumentField;
    fReselect = other.fReselect;
    fSignature = other.fSignature;
    fLinkage = other.fLinkage;
    // Comes last because the label is made from the signature and linkage copied above.
    computeName();
    return *this;
}

KelTable& KelFunctionEl::getProperties(bool edited)
{
    KelTable& table = KelMemberEl::getProperties(edited);
    if (edited) {
        // The base has already set the name, but its loop over the property list could have
        // replaced it with an entry of the same key.
        table.set(KelAtom("Name"), KelData(elementName()));
        table.set(KelAtom("Linkage"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Linkage")), static_cast<int>(fLinkage))));
        return table;
    }
    // The base's copy of the list is taken out of the table, filled below and put back under the
    // same key. It is a copy, so fPropertyList stays as it was.
    auto* list = static_cast<KelTable*>(table.steal(KelAtom("Property List")));
    // The linkage is stored as two flags that are not both true. A plain function has both at
    // false, which is how the constructor reads missing entries.
    setOrDefault(table, "virtual", KelData(fLinkage == kelVirtualLinkage), KelData(false));
    setOrDefault(table, "static", KelData(fLinkage == kelStaticLinkage), KelData(false));
    KelString mangled;
    fSignature.getMangledSignature(mangled);
    setOrDefault(table, "signature", KelData(KelAtom(text(mangled).c_str())), KelData(KelAtom()));
    KelString names, inits;
    fSignature.getParameterNames(names, inits);
    setOrDefault(table, "paramNames", KelData(names), KelData(KelString("")));
    const std::string nameList = text(names);
    // The fallback is one "@" for each one in the name list: names of "a@b@" give "@@".
    // Initialisers equal to that text carry no values, and the constructor reads a missing entry
    // as empty text.
    std::string noInits(static_cast<std::size_t>(std::count(nameList.begin(), nameList.end(), '@')), '@');
    setOrDefault(table, "paramInits", KelData(inits), KelData(KelString(noInits.c_str())));
    if (!list)
        list = new KelTable(4);
    setOrDefault(*list, "terminate func", KelData(fTerminateFunction), KelData(KelAtom()));
    setOrDefault(*list, "validate func", KelData(fValidateFunction), KelData(KelAtom()));
    setOrDefault(*list, "init func", KelData(fInitFunction), KelData(KelAtom()));
    setOrDefault(*list, "kelFunctionAssociated", KelData(fAssociatedFunction), KelData(KelAtom()));
    setOrDefault(*list, "kelFieldAssociated", KelData(fAssociatedField), KelData(KelAtom()));
    setOrDefault(*list, "Field Name", KelData(fArgumentField), KelData(KelAtom()));
    table.set(KelAtom("Property List"), KelData(list));
    return table;
}

bool KelFunctionEl::isDragSource(KelDragDropData&)
{
    // An entry of this name in the property list, whatever its value, keeps the function from
    // being dragged.
    return !getPropertyTable()->entryExists(KelAtom("IDL Element"));
}

// The label holds the linkage, the name and the signature, so a change to one of them shows only
// after this has run.
void KelFunctionEl::computeName()
{
    KelString label;
    const char* prefix = fLinkage == kelVirtualLinkage ? "virtual " : fLinkage == kelStaticLinkage ? "static " : "";
    fSignature.getFunctionSignature(label, elementName(), KelString(prefix), KelAtom(), true);
    fName = label;
}

bool KelFunctionEl::filterDesignProperty(KelAtom key)
{
    // These stored keys are held in fields of their own. The sheet must not show the raw entries,
    // so they are refused here before the base's own keys are tested.
    static const char* const hidden[] = { "terminate func", "validate func", "init func", "kelFunctionAssociated",
                                          "kelFieldAssociated", "Field Name" };
    for (const char* name : hidden) {
        if (key == KelAtom(name))
            return false;
    }
    return KelMemberEl::filterDesignProperty(key);
}

// Writes straight into the member, with no project notice, no dirty mark and no dependency update,
// all of which setProperty takes care of. The label too stays as it is until computeName runs.
bool KelFunctionEl::setMember(const KelAtom& key, KelData& value)
{
    if (key == KelAtom("Name")) {
        KelAtom name;
        setNameAtom(value.getAtom(name));
    } else if (key == KelAtom("Linkage")) {
        fLinkage = static_cast<Linkage>(static_cast<int>(value));
    } else if (key == KelAtom("Member Access Type")) {
        fAccess = static_cast<int>(value);
    } else if (key == KelAtom("Return Type")) {
        KelAtom type;
        fSignature.getReturnType().setType(value.getAtom(type));
    } else if (key == KelAtom("Return Indirection")) {
        fSignature.getReturnType().setIndirection(static_cast<KelIndirectionType>(static_cast<int>(value)));
    } else if (key == KelAtom("New Argument")) {
        // Anything but a pointer is refused before it is cast. A null pointer is accepted and adds
        // no parameter.
        if (value.getType() != kelVoidPtrType)
            return false;
        if (auto* parameter = static_cast<KelParameterDescriptor*>(value.getPtr()))
            fSignature.add(parameter);
    } else {
        return false;
    }
    return true;
}

void KelFunctionEl::setIsBound(bool bound)
{
    getPropertyTable()->setOrDefault(KelAtom("Is Bound"), KelData(bound), KelData(false), false);
    fType = bound ? 78 : 64;
}

// A getter takes no parameters and returns the given type. Otherwise the result is bool, with a
// first parameter "arg1" of that type and, for a dialog, a second one "arg2". The descriptor is
// made with new and left to the caller.
KelSignatureDescriptor* KelFunctionEl::getDefaultSigDescriptor(bool dialog, const KelAtom& type, bool getter)
{
    if (getter)
        return new KelSignatureDescriptor(type, static_cast<KelIndirectionType>(0));
    // The descriptor keeps copies of the parameters it is given.
    auto* descriptor = new KelSignatureDescriptor(KelAtom("bool"), static_cast<KelIndirectionType>(0));
    KelParameterDescriptor object(type, static_cast<KelIndirectionType>(1), KelAtom("arg1"), KelString(""));
    descriptor->add(&object);
    if (dialog) {
        KelParameterDescriptor dialogArgument(KelAtom("KelDialog"), static_cast<KelIndirectionType>(1),
                                              KelAtom("arg2"), KelString(""));
        descriptor->add(&dialogArgument);
    }
    return descriptor;
}

long KelFunctionEl::getParameterCount()
{
    return fSignature.length();
}

// The pointer leads into fSignature itself, so changes made through it alter the function, and it
// should not be kept across a change of signature. An unknown name gives null.
KelParameterDescriptor* KelFunctionEl::getParameter(const KelAtom& name)
{
    long index = getParameterIndex(name);
    return index >= 0 ? &fSignature[index] : nullptr;
}

KelParameterDescriptor* KelFunctionEl::getParameter(long index)
{
    return index >= 0 && index < fSignature.length() ? &fSignature[index] : nullptr;
}

long KelFunctionEl::getParameterIndex(const KelAtom& name)
{
    // The first match wins when two parameters share a name; -1 says that none has it.
    for (long i = 0; i < fSignature.length(); ++i) {
        if (fSignature[i].getName() == name)
            return i;
    }
    return -1;
}

// Replaces the signature without asking the parent class or updating type dependencies. The
// "signature" branch of setProperty does both.
void KelFunctionEl::signature(const KelSignatureDescriptor& descriptor)
{
    fSignature = descriptor;
    computeName();
}

void KelFunctionEl::resetAssociatedMembers()
{
    fTerminateFunction = fValidateFunction = fInitFunction = KelAtom();
    fAssociatedFunction = fAssociatedField = fArgumentField = KelAtom();
}

KelParameterDescriptor* KelFunctionEl::singleObjectParameter()
{
    return fSignature.length() == 1 ? &fSignature[0] : nullptr;
}

// More than a query: besides building the rows, it clears associated members that the present
// signature rules out. A function "bool check(Order*)", with Order a KelObject, gets five rows,
// from "check_terminate" to "check_get"; "KelString title()" gets just "title_getfield".
std::vector<KelFunctionEl::AssociatedMember> KelFunctionEl::associatedMembers()
{
    std::vector<AssociatedMember> rows;
    std::string base = text(elementName());
    auto row = [&](const char* key, const char* suffix, bool withSignature) {
        rows.push_back({ KelAtom(key), KelAtom((base + suffix).c_str()), withSignature });
    };
    KelParameterDescriptor* single = singleObjectParameter();
    // A lone parameter of type void without indirection is the C way of writing an empty list, so
    // it counts as no parameter. A void pointer does not fall under this.
    bool plainVoid = single && single->getType() == KelAtom("void") && single->getIndirection() == 0;
    if (single) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(single->getType(), true);
        if (meta && meta->isA(KelAtom("KelObject"))) {
            row("Terminate Function", "_terminate", true);
            row("Validate Function", "_validate", true);
            row("Initialization Function", "_init", true);
            row("Field Name", "_argumentfield", false);
        } else {
            fTerminateFunction = fValidateFunction = fInitFunction = fArgumentField = KelAtom();
        }
    }
    if (single && !plainVoid)
        row("Get Function", "_get", true);
    else
        fAssociatedFunction = KelAtom();
    KelParameterDescriptor& result = fSignature.getReturnType();
    bool returnsVoid = result.getType() == KelAtom("void") && result.getIndirection() == 0;
    // A field can stand in for the function only when there is no single real parameter to handle
    // and a result to deliver. A void pointer counts as a result.
    if ((single && !plainVoid) || returnsVoid)
        fAssociatedField = KelAtom();
    else
        row("Get Field", "_getfield", false);
    return rows;
}

KelRef<KelTypeElement> KelFunctionEl::createTypeElement(KelObjectPath* path)
{
    auto* element = new KelFunctionElement;
    element->fName = KelAtomString(elementName());
    // The element's type is what the function returns; the parameters are not carried over.
    element->fTypeName = KelAtomString(fSignature.getReturnType().getType());
    element->fDeclarator = KelAtomString(className());
    resolveMemberPath(path, element);
    return KelRef<KelTypeElement>(element);
}

KEL_GLUE_WITHOUT_MEMBERS(KelMemberEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMemberEl)
KEL_GLUE_WITHOUT_MEMBERS(KelFieldEl, KelMemberEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFieldEl)
KEL_GLUE_WITHOUT_MEMBERS(KelFunctionEl, KelMemberEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFunctionEl)
