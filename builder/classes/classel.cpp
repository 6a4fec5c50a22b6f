// The class element: its construction from a meta-object, a table or a
// name, its table form, and the lookups it answers by name.
#include "classes/classel.hpp"

#include "classes/projmo.hpp"
#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"

#include <fieldel.hpp>
#include <framewk.hpp>
#include <kelclass.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <typeel.hpp>

#include <platform/afx_except.hpp>
#include <platform/kernel.hpp>
#include <ttab.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// A string without characters gives a null pointer, from which std::string must not be made, so it
// becomes the empty string.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The nil atom is answered before its characters are asked for and comes back as an empty string.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

KelAtom atomEntry(const KelTable& table, const char* key)
{
    KelAtom value;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

bool boolEntry(const KelTable& table, const char* key, bool fallback)
{
    return static_cast<bool>(table.getOrDefault(KelAtom(key), KelData(fallback)));
}

KelString stringEntry(const KelTable& table, const char* key, const KelString& fallback)
{
    if (!table.entryExists(KelAtom(key)))
        return fallback;
    return KelString(table.get(KelAtom(key)));
}

// The table found still belongs to the one it stands in. Whoever keeps it past the call has to
// copy it, as tableInit does with the property list and buildConnections with the views.
KelTable* tableEntry(const KelTable& table, const char* key)
{
    if (!table.entryExists(KelAtom(key)))
        return nullptr;
    return static_cast<KelTable*>(table.get(KelAtom(key)));
}

// The fallback matters as much as the value. For "Dirty" and "Last HPP Generated" it is the same
// one that tableInit reads with (false and the header file), so an entry that is absent reads back
// as the value it stood for.
void setOrDefault(KelTable& table, const char* key, const KelData& value, const KelData& fallback)
{
    table.setOrDefault(KelAtom(key), value, fallback, false);
}

// A trailing ".hpp" or ".cpp" in any case goes; shorter names stay.
KelString withoutExtension(const KelString& file, const char* extension)
{
    std::string name = text(file);
    // The length test comes first, as the subtraction would wrap round for a shorter name.
    // "Shape.HPP" becomes "Shape"; a name that is only ".hpp" becomes empty.
    if (name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, extension) == 0)
        return KelString(name.substr(0, name.size() - 4).c_str());
    return file;
}

KelData enumValue(const char* enumeration, int value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(enumeration)), value));
}

// The tags of an enumeration of the project, as the facade asks for them.
KelObjectDataArray* enumerationTags(KelProjectElement& enumeration)
{
    auto* cls = dynamic_cast<KelClassEl*>(&enumeration);
    // The caller gets the list itself and not a copy, so it stays valid only as long as the
    // enumeration does. For an element that is no enumeration the answer is null.
    return cls && cls->isEnumeration() ? &cls->fFields : nullptr;
}

// The constructor of this static object installs the function during start-up, so no other code
// has to call into this one first.
struct InstallTagsHook {
    InstallTagsHook() { KelProjectData::fEnumerationTagsFunc = &enumerationTags; }
} installTagsHook;

} // namespace

// Keeps the elements getClassEl makes from meta-objects. A second lookup of the same name gets the
// same element, and the reference here keeps it after the caller has let go.
KelArray<KelClassEl> KelClassEl::fClassElList;
KelRef<KelObjectDataArray> KelClassEl::fCurrentDeadList;
// Read by memberStillValid: while a name stands here, a member also counts as valid if the class
// that owns it derives from the class of that name.
KelAtom KelClassEl::fSuperClassChanging;

namespace {

// The default of fConnectionFunc. Null tells buildConnections that no element was made, so the
// entry stays in fViews and is written back as it was read.
KelProjectElement* keepConnectionTable(KelTable&, KelClassEl&)
{
    return nullptr;
}

KelConnectionEl* noConnection(KelProjectElement&)
{
    return nullptr;
}

} // namespace

constinit KelHookSlot<KelProjectElement* (*)(KelTable&, KelClassEl&)> KelClassEl::fConnectionFunc {
    &keepConnectionTable
};
constinit KelHookSlot<KelConnectionEl* (*)(KelProjectElement&)> KelClassEl::fAsConnectionFunc { &noConnection };
// By default no dependent counts as a use, so both forms of numConnections answer 0 until another
// function is installed.
constinit KelHookSlot<bool (*)(KelProjectElement&, KelClassEl&, KelConnectionEl*, bool)>
    KelClassEl::fConnectionUseFunc { [](KelProjectElement&, KelClassEl&, KelConnectionEl*, bool) { return false; } };

// The constructors from a meta-object, a table, a file and a name delegate here, so the reload
// probe is set in one place. The copy constructor cannot, since it hands the other element to its
// base, and sets the probe itself.
KelClassEl::KelClassEl()
{
    fReloadSignal.addProbe(static_cast<KelProbeCallback>(&KelClassEl::reload), this, 1024);
}

KelClassEl::KelClassEl(KelMetaObject& meta, bool readOnly) : KelClassEl()
{
    fIsReadOnly = readOnly;
    // Set before tableInit runs, which makes a meta-object of its own only when none is there.
    // fOwnMetaObject stays null, so the destructor does not delete the borrowed one.
    fMetaObject = &meta;
    setPersistent(false);
    setNameAtom(meta.className());
    fSuperClass = meta.getSuperClassName();
    fAccess = 0;
    fHeaderFile = meta.getHeaderFile();
    fImplementationFile = meta.getImplFile();
    fIsFramework = meta.isTheFramework();
    fMetaType = meta.getKind();
    fStructType = meta.isEnumeration() ? kelEnumerationCategory : meta.isClass() ? kelClassCategory
                                                                                : kelPrimitiveCategory;
    // A library class may have a table form that says more than its meta-object. The table then
    // replaces what was set above, while the name passed along goes before the "Name" in the
    // table.
    if (!meta.isProjectMO()) {
        KelTable* table = nullptr;
        try {
            if (auto* compiled = dynamic_cast<KelRTMetaObject*>(&meta))
                table = compiled->getClassTable();
        } catch (KelClassNotInMainTableException*) {
            // A class its module does not list has no table form to read.
            table = nullptr;
        }
        if (table)
            tableInit(*table, meta.className());
    }
    computeName();
    // Cleared after tableInit, which may have set it from the table.
    fIsPrimaryClass = false;
}

KelClassEl::KelClassEl(KelTable& table, bool readOnly) : KelClassEl()
{
    fIsReadOnly = readOnly;
    setPersistent(false);
    // The name has to come from the table, and tableInit throws a KelString if there is none. The
    // delegated constructor has finished by then, so the destructor still runs for the half-filled
    // element.
    tableInit(table, KEL_NIL_ATOM);
}

KelClassEl::KelClassEl(KelFilePath path, KelTable* typeList, int index) : KelClassEl()
{
    setPersistent(false);
    KelTable* table = load(path);
    // load has already reported the failure and named the element after the file; there is no
    // table to hand on.
    if (!table)
        return;
    // The list takes the table over; a place it does not have would drop it.
    if (typeList && index >= 0 && index < typeList->getLength())
        typeList->set(static_cast<long>(index), KelData(table));
    else
        delete table;
}

KelClassEl::KelClassEl(const KelAtom& name, bool isEnumeration) : KelClassEl()
{
    fClassId = getUniqueId();
    KelAtom chosen = name;
    if (chosen == KEL_NIL_ATOM) {
        // Without a name, one is made up from "Class" and the types the project has. With no
        // project the search runs over an empty list.
        KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
        KelArray<KelProjectElement> none;
        chosen = getDefaultListName(types ? *types : none, KelString("Class"));
    }
    setNameAtom(chosen);
    fSuperClass = KelAtom(isEnumeration ? "KelEnumeration" : "KelObject");
    fAccess = 0;
    fHeaderFile = defaultFileName(chosen, true);
    fImplementationFile = defaultFileName(chosen, false);
    fIsFramework = false;
    fMetaType = isEnumeration ? KelMetaObject::kelMetaEnumeration : KelMetaObject::kelMetaClass;
    // isClass() reads fMetaType, so the kind has to be set before the category can follow from it.
    fStructType = isClass() ? kelClassCategory : kelEnumerationCategory;
    fIsPrimaryClass = false;
    setPersistent(false);
    computeName();
    // Made last, when name, files and kind are in place, since the meta-object is given this
    // element. Holding it in fOwnMetaObject as well marks it as the one to delete.
    fMetaObject = fOwnMetaObject = new KelProjectMetaObject(this);
}

KelClassEl::KelClassEl(KelClassEl& parent, const KelAtom& name, bool isEnumeration)
    : KelClassEl(name, isEnumeration)
{
    // An enumeration is listed under the parent too but keeps "KelEnumeration" as its superclass;
    // only a class derives from the parent.
    if (!isEnumeration)
        fSuperClass = parent.elementName();
    // Only a parent with a meta-object of its own lends its files. Under a library class the new
    // class keeps the files made from its own name.
    if (parent.fOwnMetaObject) {
        fHeaderFile = parent.fHeaderFile;
        fImplementationFile = parent.fImplementationFile;
    }
    if (!isEnumeration && std::strchr(elementName().str(), '<'))
        fMetaType = KelMetaObject::kelMetaTemplateClass;
    fStructType = isClass() ? kelClassCategory : kelEnumerationCategory;
    computeName();
    parent.addElement(parent.fSubclasses, this, -1);
}

KelClassEl* KelClassEl::copyClassElement(const KelAtom& name)
{
    // The copy goes through the table form, so it gets member elements of its own, unlike the copy
    // constructor, which shares them. The new name is put into the table first, and the table is
    // freed here once the copy has been built from it.
    KelTable& table = getProperties(false);
    table.set(KelAtom("Name"), KelData(name));
    auto* copy = new KelClassEl(table, false);
    delete &table;
    // The table carried the ID of the original, so a persistent copy is given a new one; otherwise
    // two stored classes would answer to the same number.
    if (copy->getPersistent())
        copy->setClassId(copy->getUniqueId());
    return copy;
}

// Member by member: the copy holds the same member elements and meta-object
// as the original, which stays their owner; it has no subclasses, and no
// dependency lists or template holder of its own.
KelClassEl::KelClassEl(const KelClassEl& other)
    : KelProjectElement(other), fFields(other.fFields), fFunctions(other.fFunctions),
      fConnections(other.fConnections)
{
    fReloadSignal.addProbe(static_cast<KelProbeCallback>(&KelClassEl::reload), this, 1024);
    fJavaDirty = static_cast<bool>(other.fJavaDirty);
    if (other.fViews)
        fViews.reset(new KelTable(*other.fViews));
    fMadeViews = other.fMadeViews;
    copyDescription(other);
    fLastClassGenerated = other.fLastClassGenerated;
    fMetaObject = other.fMetaObject;
    fIsBound = other.fIsBound;
}

KelClassEl::~KelClassEl()
{
    // Members another holder keeps must not reach the class once it is
    // gone; only the pointer is cleared, as the class may end at exit.
    // A copy holds the original's members: those stay the original's.
    if (fTemplateSignature && fTemplateSignature->parent() == this)
        fTemplateSignature->KelMemberEl::setParent(nullptr);
    for (long i = 0; i < fFields.length(); ++i)
        if (KelFieldEl* field = fFields[i]; field && field->parent() == this)
            field->KelMemberEl::setParent(nullptr);
    for (long i = 0; i < fFunctions.length(); ++i)
        if (KelFunctionEl* function = fFunctions[i]; function && function->parent() == this)
            function->KelMemberEl::setParent(nullptr);
    removeMetaObject();
    delete fPropertyList;
}

// Only the class's own meta-object is looked into: a library's may be gone
// already when a class kept for it ends at exit.
void KelClassEl::removeMetaObject()
{
    KelProjectMetaObject* own = fOwnMetaObject;
    fOwnMetaObject = nullptr;
    fMetaObject = nullptr;
    if (!own)
        return;
    // Both pointers of the class are cleared already, and now the meta-object forgets the class.
    // Only then is it deleted, so neither side can reach the other while it goes.
    own->setClassEl(nullptr);
    delete own;
}

void KelClassEl::metaObjectNameChanged()
{
    // Reads the name from the element, so it has to be called after setNameAtom. A borrowed
    // meta-object belongs to another class or a library and keeps its name.
    if (fOwnMetaObject)
        fOwnMetaObject->moveTo(elementName());
}

KelClassEl& KelClassEl::operator=(const KelClassEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this == &other)
        return *this;
    KelProjectElement::operator=(other);
    fSubclasses = other.fSubclasses;
    fFields = other.fFields;
    fFunctions = other.fFunctions;
    fConnections = other.fConnections;
    // Those who depend on the other class do not depend on this one. getDependencies makes a fresh
    // list when it is next asked.
    fDependencies = nullptr;
    copyDescription(other);
    // The class now stands for what the other describes: a meta-object of
    // its own would stay registered for a class it no longer is.
    if (fOwnMetaObject != other.fOwnMetaObject)
        removeMetaObject();
    fMetaObject = other.fMetaObject;
    return *this;
}

void KelClassEl::reload(KelProbeObject*)
{
    reloadClassFile();
}

bool KelClassEl::isPrimitiveType(const KelAtom& name)
{
    return kelIsPrimitiveType(name);
}

// Plain classes, templates and template instances all count as classes; enumerations and
// primitives do not. The answer follows fMetaType alone, so it is only right once that has been
// set.
bool KelClassEl::isClass() const
{
    return fMetaType == KelMetaObject::kelMetaClass || fMetaType == KelMetaObject::kelMetaClassTemplate ||
           fMetaType == KelMetaObject::kelMetaTemplateClass;
}

bool KelClassEl::isPrimitiveClass() const
{
    return fMetaType == KelMetaObject::kelMetaPrimitive || isEnumeration();
}

bool KelClassEl::isProjectClass() const
{
    // A class without a meta-object counts as one of the project, which is also the state load
    // leaves behind when a file could not be read.
    return !fMetaObject || fMetaObject->isProjectMO();
}

KelString KelClassEl::getSuperClassAccessString() const
{
    switch (fAccess) {
    case 0: return KelString("public");
    case 1: return KelString("private");
    case 2: return KelString("protected");
    default: return KelString("");
    }
}

void KelClassEl::headerFile(const KelString& file)
{
    fHeaderFile = withoutExtension(file, ".hpp");
}

void KelClassEl::implementationFile(const KelString& file)
{
    fImplementationFile = withoutExtension(file, ".cpp");
}

void KelClassEl::setPersistent(bool persistent)
{
    // The type code follows from three things: the kind, the bound flag and persistence.
    // Enumerations are tested first, so the bound flag does not affect them. Whoever changes one
    // of the three has to come through here again, as setIsBound does.
    fPersistent = persistent;
    if (isEnumeration())
        fType = persistent ? 4 : 71;
    else if (fIsBound)
        fType = 76;
    else
        fType = persistent ? 54 : 62;
}

void KelClassEl::setIsBound(bool bound)
{
    // The flag is kept twice, in the property list that is stored with the class and in the field
    // that is read at run time. Setting both here keeps them equal.
    getPropertyTable()->setOrDefault(KelAtom("Is Bound"), KelData(bound), KelData(false), false);
    fIsBound = bound;
    setPersistent(fPersistent);
}

KelTable* KelClassEl::getPropertyTable()
{
    // Made on the first call, so callers may use the result without a null test. The class owns
    // the table and deletes it in its destructor.
    if (!fPropertyList)
        fPropertyList = new KelTable(4);
    return fPropertyList;
}

KelTable* KelClassEl::getConnectionTemplateTable()
{
    KelTable& list = *getPropertyTable();
    // The table lives inside the property list, so it is stored along with it and needs no entry
    // of its own in getProperties.
    if (!list.entryExists(KelAtom("Connection Templates")))
        list.set(KelAtom("Connection Templates"), KelData(new KelTable(4)));
    return tableEntry(list, "Connection Templates");
}

KelString KelClassEl::defaultFileName(const KelAtom& name, bool header)
{
    std::string given = text(name);
    // The search starts at the second character, so a leading '<' does not count as a template
    // with an empty name: "<x" is handled as a plain name and becomes "_x".
    std::size_t open = given.find('<', given.empty() ? 0 : 1);
    if (open == std::string::npos) {
        for (char& c : given) {
            // Letters, digits and blanks stay and the rest becomes an underscore: "My Class-2"
            // gives "My Class_2". The cast is needed because isalnum must not be given a negative
            // char.
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ')
                c = '_';
        }
        return KelString(given.c_str());
    }
    // An instance shares the files of its template: for "Map<int>" the class Map is looked up,
    // first among the project's classes and then among the registered meta-objects.
    KelAtom templateName(given.substr(0, open).c_str());
    if (auto* own = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(templateName)))
        return header ? own->headerFile() : own->implementationFile();
    KelMetaObject* meta = KelMetaObject::getMetaObject(templateName, false);
    if (meta && meta->isProjectMO())
        return header ? KelString(meta->getHeaderFile()) : KelString(meta->getImplFile());
    // A library's template, or one nobody registered: its instances go with
    // the project's own template instances.
    return KelString((text(KelProjectData::getProjectName()) + "_templates").c_str());
}

// --- the table form

void KelClassEl::tableInit(const KelTable& table, const KelAtom& name)
{
    // A reload runs this on a class that is already filled, so the old list goes first. The new
    // one is a copy, because the table may be freed after the call.
    delete fPropertyList;
    fPropertyList = nullptr;
    if (KelTable* list = tableEntry(table, "Property List"))
        fPropertyList = new KelTable(*list);
    KelAtom chosen = name != KEL_NIL_ATOM ? name : atomEntry(table, "Name");
    if (chosen == KEL_NIL_ATOM) {
        // A class without a name cannot be looked up or stored again.
        throw KelString("a class table without \"Name\"");
    }
    setNameAtom(chosen);
    fSuperClass = atomEntry(table, "Super Class");
    fAccess = static_cast<int>(table.getOrDefault(KelAtom("Access"), KelData(0)));
    fHeaderFile = withoutExtension(stringEntry(table, "Header File", KelString()), ".hpp");
    fImplementationFile = withoutExtension(stringEntry(table, "Implementation File", KelString()), ".cpp");
    // A class that has not been generated under another file name has no entry, and the present
    // file then counts as the last one generated.
    fLastHPPGenerated = withoutExtension(stringEntry(table, "Last HPP Generated", fHeaderFile), ".hpp");
    fLastCPPGenerated = withoutExtension(stringEntry(table, "Last CPP Generated", fImplementationFile), ".cpp");
    fLastClassGenerated = stringEntry(table, "Last Class Generated", KelString(text(chosen).c_str()));
    fIsBuilderType = boolEntry(table, "Is Builder", false);
    fMFCMixInClass = atomEntry(table, "MFC SuperClass");
    fMFCHeaderFile = stringEntry(table, "MFC Header", KelString());
    isNew(boolEntry(table, "New Class", false));
    // Read here but applied at the very end, so the steps in between cannot leave the class marked
    // as changed merely because it was read.
    bool dirty = boolEntry(table, "Dirty", false);
    fJavaDirty = boolEntry(table, "Java Dirty", false);
    fPersistent = boolEntry(table, "Persistent", false);
    if (fPropertyList) {
        fDBTableName = atomEntry(*fPropertyList, "DB Table Name");
        fIsBound = boolEntry(*fPropertyList, "Is Bound", false);
    } else {
        fIsBound = false;
    }
    // Another holder may keep the old signature element alive, so it is cut off from the class
    // before the reference is dropped.
    if (fTemplateSignature)
        fTemplateSignature->setParent(nullptr);
    fTemplateSignature = nullptr;
    if (table.entryExists(KelAtom("signature"))) {
        // The element is built from the class's own table, since getProperties writes "signature",
        // "paramNames" and "paramInits" straight into it. The parent set here is also what the
        // destructor checks.
        fTemplateSignature = new KelFunctionEl(const_cast<KelTable&>(table));
        fTemplateSignature->setParent(this);
    }
    fIsPrimaryClass = boolEntry(table, "Is Primary Class", false);
    fStructType = static_cast<KelTypeCategory>(static_cast<int>(table.getOrDefault(KelAtom("KelStructType"), KelData(1))));
    switch (fStructType) {
    case kelPrimitiveCategory: fMetaType = KelMetaObject::kelMetaPrimitive; break;
    case kelEnumerationCategory: fMetaType = KelMetaObject::kelMetaEnumeration; break;
    default:
        // A table with a signature describes a template. Without one an angle bracket in the name
        // decides: "Map<int>" is an instance, "Map" an ordinary class.
        fMetaType = fTemplateSignature ? KelMetaObject::kelMetaClassTemplate
                    : text(chosen).find('<') != std::string::npos ? KelMetaObject::kelMetaTemplateClass
                                                                  : KelMetaObject::kelMetaClass;
        break;
    }
    // Comes after the switch because it sets the type code through setPersistent, which depends on
    // the kind. It also creates the property list if the table had none.
    setIsBound(fIsBound);
    if (!fMetaObject)
        fMetaObject = fOwnMetaObject = new KelProjectMetaObject(this);
    if (isProjectClass()) {
        // Only project classes carry an ID. 0 stands for none, so a table without the entry gets a
        // new number here.
        fClassId = static_cast<long>(table.getOrDefault(KelAtom("ID"), KelData(0L)));
        if (fClassId == 0)
            fClassId = getUniqueId();
    }
    if (KelTable* fields = tableEntry(table, "Fields"))
        buildFields(*fields);
    if (KelTable* functions = tableEntry(table, "Functions"))
        buildFunctions(*functions);
    if (KelTable* views = tableEntry(table, "Views"))
        buildConnections(*views);
    computeName();
    isDirty(dirty);
}

void KelClassEl::buildFields(KelTable& list)
{
    // The list is emptied first, so a reload replaces the fields and does not add to them. Entries
    // that hold no table are passed over.
    fFields.removeAll();
    for (long i = 0; i < list.getLength(); ++i) {
        auto* entry = static_cast<KelTable*>(list.get(i));
        if (!entry)
            continue;
        KelRef<KelFieldEl> field = new KelFieldEl(*entry, this);
        field->isReadOnly(isReadOnly());
        fFields.add(field);
    }
}

void KelClassEl::buildFunctions(KelTable& list)
{
    fFunctions.removeAll();
    for (long i = 0; i < list.getLength(); ++i) {
        auto* entry = static_cast<KelTable*>(list.get(i));
        if (!entry)
            continue;
        KelRef<KelFunctionEl> function = new KelFunctionEl(*entry);
        // Members take the read-only state of the class as it is now, which is why load settles it
        // before calling tableInit.
        function->isReadOnly(isReadOnly());
        function->setParent(this);
        fFunctions.add(function);
    }
}

void KelClassEl::buildConnections(KelTable& list)
{
    // Each entry the connection elements make an element of joins the
    // connection list and is written from it; the others (views that have
    // no element yet, and entries refused) are written again as they were
    // read, so that nothing of them is lost.
    fConnections.removeAll();
    fMadeViews.clear();
    // Called for its side effect: the property list exists before the connection function gets to
    // see the class.
    getPropertyTable();
    fViews.reset(new KelTable(list));
    for (long i = 0; i < list.getLength(); ++i) {
        if (list.getType(i) != kelTableType)
            continue;
        auto* entry = static_cast<KelTable*>(list.get(i));
        KelRef<KelProjectElement> connection = entry ? fConnectionFunc(*entry, *this) : nullptr;
        if (connection) {
            fConnections.add(connection);
            // Remembers the name the entry was read under. getProperties removes these names from
            // its copy of the views before writing the connections, so a renamed connection does
            // not leave its old entry behind.
            fMadeViews.push_back(list.getAtomFromIndex(i));
        }
    }
}

void KelClassEl::storeView(const KelAtom& name, const KelTable& descriptor)
{
    if (name == KEL_NIL_ATOM)
        return;
    if (!fViews)
        fViews.reset(new KelTable(4));
    // A copy is stored, so the caller keeps its own table. An entry of the same name is replaced,
    // and getProperties writes it out unless the name is listed in fMadeViews.
    fViews->set(name, KelData(new KelTable(descriptor)));
}

KelTable& KelClassEl::getProperties(bool edited)
{
    if (edited)
        return editedProperties();
    // The table is new on each call and belongs to the caller, as copyClassElement shows by
    // deleting it.
    auto& table = *new KelTable(4);
    bool enumeration = isEnumeration();
    table.set(KelAtom("Name"), KelData(elementName()));
    table.set(KelAtom("Super Class"), KelData(fSuperClass));
    table.set(KelAtom("ID"), KelData(fClassId));
    setOrDefault(table, "Dirty", KelData(isDirty()), KelData(false));
    setOrDefault(table, "New Class", KelData(isNew()), KelData(false));
    auto* list = fPropertyList ? new KelTable(*fPropertyList) : new KelTable(4);
    if (!enumeration) {
        // The field is the authority for the table name. Where it is empty the entry is removed
        // from the copied list, or an older name would come back on the next load.
        if (fDBTableName != KEL_NIL_ATOM)
            list->set(KelAtom("DB Table Name"), KelData(fDBTableName));
        else
            list->delIfExists(KelAtom("DB Table Name"));
    }
    table.set(KelAtom("Property List"), KelData(list));
    if (!enumeration) {
        // Public access, 0, is not written, and tableInit reads an absent entry as 0.
        if (fAccess != 0)
            table.set(KelAtom("Access"), enumValue("Access", fAccess));
        setOrDefault(table, "Persistent", KelData(fPersistent), KelData(false));
    }
    if (isClassTemplate() && fTemplateSignature) {
        KelString mangled;
        fTemplateSignature->signature().getMangledSignature(mangled);
        setOrDefault(table, "signature", KelData(KelAtom(text(mangled).c_str())), KelData(KelAtom("NVNV")));
        KelString names, inits;
        fTemplateSignature->signature().getParameterNames(names, inits);
        setOrDefault(table, "paramNames", KelData(names), KelData(KelString("")));
        const std::string nameList = text(names);
        // The fallback is a list of empty initial values with one '@' for each '@' in the names.
        // If the names are "a@b@" it is "@@", which says that no parameter has an initial value.
        std::string noInits(static_cast<std::size_t>(std::count(nameList.begin(), nameList.end(), '@')), '@');
        setOrDefault(table, "paramInits", KelData(inits), KelData(KelString(noInits.c_str())));
    }
    // Worked out anew from the kind, so the table does not depend on the category still being
    // right from an earlier load.
    fStructType = enumeration ? kelEnumerationCategory : isClass() ? kelClassCategory : kelPrimitiveCategory;
    table.set(KelAtom("KelStructType"), enumValue("KelStructType", fStructType));
    table.set(KelAtom("Header File"), KelData(fHeaderFile));
    if (!enumeration)
        table.set(KelAtom("Implementation File"), KelData(fImplementationFile));
    setOrDefault(table, "Last HPP Generated", KelData(fLastHPPGenerated), KelData(fHeaderFile));
    if (!enumeration)
        setOrDefault(table, "Last CPP Generated", KelData(fLastCPPGenerated), KelData(fImplementationFile));
    setOrDefault(table, "Last Class Generated", KelData(KelAtom(text(fLastClassGenerated).c_str())),
                 KelData(elementName()));
    if (!enumeration) {
        setOrDefault(table, "Is Primary Class", KelData(fIsPrimaryClass), KelData(false));
        if (hasJavaDialog())
            setOrDefault(table, "Java Dirty", KelData(static_cast<bool>(fJavaDirty)), KelData(false));
        setOrDefault(table, "MFC SuperClass", KelData(fMFCMixInClass), KelData(KelAtom()));
        setOrDefault(table, "MFC Header", KelData(fMFCHeaderFile), KelData(KelString()));
    }
    table.set(KelAtom("Fields"), KelData(&getSubPropertyList(&fFields, false)));
    if (!enumeration) {
        table.set(KelAtom("Functions"), KelData(&getSubPropertyList(&fFunctions, false)));
        // Starts from the entries as they were read, takes out those that became elements and puts
        // in the connections as they are now. Views without an element get through untouched.
        auto* views = fViews ? new KelTable(*fViews) : new KelTable(4);
        for (const KelAtom& made : fMadeViews)
            views->delIfExists(made);
        for (long i = 0; i < fConnections.length(); ++i) {
            KelProjectElement* connection = fConnections[i];
            views->set(connection->elementName(), KelData(&connection->getProperties(false)));
        }
        table.set(KelAtom("Views"), KelData(views));
    }
    return table;
}

// --- the class file

KelTable* KelClassEl::loadTable(KelFilePath path)
{
    const std::string onDisk = kelDiskPath(static_cast<const char*>(path));
    std::FILE* file = std::fopen(onDisk.c_str(), "r");
    // ThrowErrno leaves the function by an exception, so from here on the file is open.
    if (!file)
        CFileException::ThrowErrno(errno, static_cast<const char*>(path));
    // A class file hides its table from the resource compiler between
    // "#if 0" and "#endif"; a file that does not begin so is a plain table.
    char line[259] = {};
    bool found = std::fgets(line, sizeof line, file) != nullptr;
    if (found && strncasecmp(line, "#if", 3) == 0) {
        found = false;
        while (std::fgets(line, sizeof line, file)) {
            // Reading stops right behind the marker line, which leaves the file at the first line
            // of the table for the reader. If the marker does not turn up, found stays false and
            // the load fails below.
            if (strncasecmp(line, "eTab BEGIN", 10) == 0) {
                found = true;
                break;
            }
        }
    } else {
        // The line read for the test belongs to the table in a plain file, so the reader has to
        // start from the beginning again.
        std::rewind(file);
        found = true;
    }
    if (!found || std::ferror(file)) {
        std::fclose(file);
        CFileException::ThrowErrno(ENOENT, static_cast<const char*>(path));
    }
    auto* table = new KelTable(4);
    // File and table are still held by plain pointers here, so both are released before the
    // exception goes on to the caller.
    try {
        KelTextTabIn().read(table, file, path);
    } catch (...) {
        std::fclose(file);
        delete table;
        throw;
    }
    std::fclose(file);
    if (projectNeedsTypeConversion())
        convertPrimitiveTypeNames(*table);
    return table;
}

KelTable* KelClassEl::load(KelFilePath path)
{
    KelTable* table = nullptr;
    try {
        table = loadTable(path);
    } catch (CException* failure) {
        // A file that cannot be opened or read is shown to the user and does not stop the caller,
        // who sees it as a null table. An MFC exception caught by pointer has to be released with
        // Delete.
        failure->ReportError();
        failure->Delete();
    }
    delete fPropertyList;
    fPropertyList = nullptr;
    const std::string onDisk = kelDiskPath(static_cast<const char*>(path));
    // Settled before tableInit, which hands the state on to fields and functions. A class whose
    // file did not load counts as read-only too.
    isReadOnly(!table || access(onDisk.c_str(), W_OK) != 0);
    if (table) {
        try {
            tableInit(*table, KEL_NIL_ATOM);
        } catch (const KelString& refused) {
            delete table;
            // tableInit does not know the file, so its message gets the path in front here, and
            // the table is freed before the text is thrown on.
            throw KelString((text(path) + ": " + text(refused)).c_str());
        } catch (...) {
            delete table;
            throw;
        }
        // The table now belongs to the caller; the constructor from a path either puts it into the
        // type list or deletes it.
        return table;
    }
    // What remains after a failed load is a plain class named after the file, without a
    // meta-object, so that it can still be shown.
    setNameAtom(KelAtom(static_cast<const char*>(path.getBaseName())));
    fMetaType = KelMetaObject::kelMetaClass;
    removeMetaObject();
    computeName();
    return nullptr;
}

// --- names

bool KelClassEl::nameChanged(KelData& name)
{
    if (!KelProjectElement::nameChanged(name))
        return false;
    const std::string given = text(KelString(name));
    const KelAtom chosen = given.empty() ? KelAtom() : KelAtom(given.c_str());
    KelString clashing;
    // A name already used by an enumeration tag is refused, with a beep.
    if (KelProjectData::enumTagNameSpaceConflict(KelString(text(chosen).c_str()), clashing)) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    // The same name again is no change: false here means that nothing had to be done, and name is
    // left as given.
    if (chosen == elementName())
        return false;
    const std::string wanted = text(chosen);
    KelString refusal;
    bool good = fClassNameCheckFunc(KelString(wanted.c_str()), getKind(), refusal, true, fPersistent);
    // Only asked once the name check has passed. This finds an exact match, library classes
    // included; the loop below looks for names that differ in letter case alone.
    bool taken = good && KelMetaObject::getMetaObject(chosen, true) != nullptr;
    if (good && !taken) {
        // Up to letter case: the generated files of the two would collide.
        KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
        for (long i = 0; types && i < types->length() && !taken; ++i) {
            auto* other = dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>((*types)[i]));
            taken = other && other != this && strcasecmp(text(other->elementName()).c_str(), wanted.c_str()) == 0;
        }
    }
    if (!good || taken) {
        if (taken)
            kelBeep(kelSimpleBeep);
        // The argument is also the way back: the old name is written into it, so the caller does
        // not go on with the refused one.
        name = KelData(elementName());
        return false;
    }
    const KelAtom oldName = elementName();
    // The order counts. Dependents are told while the class still has its old name; then the name
    // is set, and after it come the meta-object and the label, which both read the name from the
    // element.
    updateNameDependency(oldName, chosen);
    setNameAtom(chosen);
    metaObjectNameChanged();
    computeName();
    fRenamedFunc(*this, oldName, chosen);
    // The class carries its new name already; the listeners are given the
    // old one, under which they may have kept what they know of it.
    if (KelProject* project = KelProjectData::getProject()) {
        KelString formerName(text(oldName).c_str());
        project->renameClass(this, formerName);
    }
    KelFramework::fFileNeedsSaving = true;
    isDirty(true);
    return true;
}

namespace {

// The parts of a template class name: the template, then each argument as
// written between the delimiters.
std::vector<std::string> templateNameParts(const KelAtom& name)
{
    std::vector<std::string> parts;
    if (name == KEL_NIL_ATOM)
        return parts;
    std::string part;
    for (const char* c = name.str(); c && *c; ++c) {
        // Each delimiter closes the part before it and empty parts are dropped: "Map<int,Shape>"
        // gives "Map", "int" and "Shape". A name without arguments gives one part, which is how
        // callers recognize it.
        if (std::strchr("<>,", *c)) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

std::string upToFirstAngle(const KelAtom& name)
{
    if (name == KEL_NIL_ATOM)
        return std::string();
    const std::string whole = name.str();
    // Without an angle bracket find gives npos, and substr then returns the whole name, so a plain
    // name comes back unchanged.
    return whole.substr(0, whole.find('<'));
}

} // namespace

KelAtom KelClassEl::computeTemplateTypeName(KelClassEl* templ, KelClassEl* viewer, bool create)
{
    if (!templ)
        return KelAtom();
    const bool viewedFromTemplate = viewer && viewer->isClassTemplate();
    std::string name = text(templ->elementName()) + "<";
    const char* separator = "";
    for (int i = 0; i < templ->getTemplateParamCount(); ++i) {
        KelParameterDescriptor* parameter = templ->getTemplateParam(i);
        if (!parameter)
            continue;
        std::string value = text(parameter->getName());
        const std::string init = text(parameter->getDefaultValue());
        // The default value stands for the parameter, unless the viewer is itself a template with
        // a parameter of that name; then the name is kept so that the viewer's own parameter fills
        // it. A class parameter whose name starts with '#' and has no default becomes KelObject.
        // For Map with K = int and such a parameter the result is "Map<int, KelObject>".
        if (!init.empty() && (!viewedFromTemplate || !viewer->isTemplateParamName(parameter->getName())))
            value = init;
        else if (parameter->getType() == KelAtom("class") && !value.empty() && value[0] == '#')
            value = "KelObject";
        name += separator + value;
        separator = ", ";
    }
    name += ">";
    const KelAtom made(name.c_str());
    if (create)
        addTemplateClass(made, *templ);
    return made;
}

void KelClassEl::addTemplateClass(const KelAtom& name, KelClassEl& templ)
{
    KelProject* project = KelProjectData::getProject();
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    // An instance the project already has is left alone, so calling this again for the same name
    // adds nothing.
    if (!project || !types || project->findClassElement(name))
        return;
    KelRef<KelClassEl> instance = new KelClassEl(name, false);
    // An instance derives from what its template derives from. The kind is set by hand because the
    // constructor by name makes a plain class, and the label is then worked out again.
    instance->fSuperClass = templ.superClass();
    instance->fMetaType = KelMetaObject::kelMetaTemplateClass;
    instance->computeName();
    types->add(static_cast<KelClassEl*>(instance));
    project->addClass(instance);
    project->projectModified(true);
}

bool KelClassEl::computeSuperClassTypeName(const KelAtom& name)
{
    KelAtom settled = name;
    bool known = true;
    if (name != KEL_NIL_ATOM && std::strchr(name.str(), '<')) {
        // A name with arguments needs its template in the project, and the instance is then added
        // if it is not there yet. "Map<int>" looks up "Map".
        auto* templ = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom(upToFirstAngle(name).c_str())));
        // Without its template nothing can be made: the name is kept as
        // written and the caller hears of it.
        known = templ != nullptr;
        if (templ)
            addTemplateClass(name, *templ);
    } else if (auto* templ = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(name));
               templ && templ->isClassTemplate()) {
        // A bare template cannot be a superclass, so its name is completed with arguments and the
        // instance is created. For other names without an angle bracket the name is taken as
        // given.
        settled = computeTemplateTypeName(templ, this, true);
    }
    // Set in all cases, even when the template is unknown; the return value is the only sign of
    // that.
    fSuperClass = settled;
    return known;
}

// --- superclass and template names

bool KelClassEl::canTakeSuperClass(const KelAtom& name)
{
    const KelAtom self = elementName();
    if (name == self)
        return false;
    // Walk up from the candidate; a damaged ring must not hold us, so the
    // walk is bounded by the number of classes the project can have.
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    long steps = (types ? types->length() : 0) + 1;
    KelAtom current = name;
    while (steps-- > 0 && current != KEL_NIL_ATOM) {
        auto* cls = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(current));
        // The chain has left the project's classes, or has come to this very element. In the first
        // case no ring can be closed and the name is fine, in the second it is refused.
        if (!cls || cls == this)
            return cls != this;
        current = cls->superClass();
        if (current == self)
            return false;
    }
    return true;
}

void KelClassEl::superClass(const KelAtom& name)
{
    // A name that would make the class its own ancestor is dropped without a message, so a caller
    // who needs to know has to ask canTakeSuperClass first.
    if (!canTakeSuperClass(name))
        return;
    if (name != fSuperClass && !isEnumeration()) {
        // Leaving comes before the name changes and joining after it, since both depend on what
        // fSuperClass says at that moment.
        leaveSuperClass();
        if (!computeSuperClassTypeName(name)) {
            const std::string line = std::string(elementName().str()) + ": the superclass " + name.str()
                                     + " names the template " + upToFirstAngle(name)
                                     + ", which is no class of the project: the name is kept and no class is made\n";
            OutputDebugString(line.c_str());
        }
        joinSuperClass();
    }
    // Runs even when the name stayed the same, so setting the present superclass again refreshes
    // the dependencies.
    computeDependencies(false);
}

KelAtom KelClassEl::superClassTemplateTypeName() const
{
    if (fSuperClass == KEL_NIL_ATOM)
        return fSuperClass;
    return KelAtom(upToFirstAngle(fSuperClass).c_str());
}

KelAtom KelClassEl::superClassTemplateParameter(int index) const
{
    const std::vector<std::string> parts = templateNameParts(fSuperClass);
    if (parts.size() < 2 || index < 0)
        return KEL_NIL_ATOM;
    // Part 0 is the template, so argument 0 is part 1. An index past the end gives the last
    // argument: for "Map<int,Shape>" index 1 gives "Shape", and so does index 5, as min(6, 2) is
    // 2. Without arguments the answer is nil.
    const size_t at = std::min<size_t>(static_cast<size_t>(index) + 1, parts.size() - 1);
    return KelAtom(parts[at].c_str());
}

bool KelClassEl::superClassTemplateParameter(int index, const KelAtom& value)
{
    const std::vector<std::string> parts = templateNameParts(fSuperClass);
    // A name without arguments has nothing to replace; rebuilding it would
    // turn Map into Map<>.
    if (parts.size() < 2)
        return false;
    std::string made = parts[0] + "<";
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i > 1)
            made += ",";
        // Only the argument at the index is exchanged: "Map<int,Shape>" with index 1 and "Box"
        // gives "Map<int,Box>". With an index that fits none, the arguments go back in as they
        // were.
        made += static_cast<long>(i - 1) == index ? std::string(value.str()) : parts[i];
    }
    made += ">";
    superClass(KelAtom(made.c_str()));
    // Tells whether the index named an argument. It does not tell whether superClass took the new
    // name.
    return index >= 0 && static_cast<size_t>(index) + 1 < parts.size();
}

KelAtom KelClassEl::getBaseTemplateClassName() const
{
    return KelAtom(upToFirstAngle(elementName()).c_str());
}

KelAtom KelClassEl::templateNameChange(const KelAtom& name, const KelAtom& oldName, const KelAtom& newName)
{
    const std::vector<std::string> parts = templateNameParts(name);
    if (parts.empty() || oldName == KEL_NIL_ATOM || newName == KEL_NIL_ATOM)
        return name;
    const std::string from = oldName.str();
    const std::string to = newName.str();
    // The template itself was renamed: "Map<int>" with Map becoming Dict gives "Dict<int>". The
    // rest is taken over character by character, so blanks between the arguments survive and the
    // arguments are not looked at.
    if (parts[0] == from)
        return KelAtom((to + std::string(name.str()).substr(from.size())).c_str());
    std::string made = parts[0] + "<";
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i > 1)
            made += ",";
        // An argument is exchanged only when it equals the old name as a whole: for Shape becoming
        // Box, "Map<int,Shape>" gives "Map<int,Box>", while an argument called ShapeList stays.
        made += parts[i] == from ? to : parts[i];
    }
    made += ">";
    return KelAtom(made.c_str());
}

void KelClassEl::computeTemplateNameChange(KelAtom& name, const KelAtom& oldName, const KelAtom& newName, bool notify)
{
    const KelAtom before = name;
    const KelAtom after = templateNameChange(name, oldName, newName);
    if (after == before)
        return;
    // Asked before name is overwritten: the parameter is a reference and the comparison needs the
    // value it had on entry. Only when it was this class's own name are the dependents told and
    // the element renamed.
    const bool ownName = before == elementName();
    name = after;
    if (ownName) {
        if (notify)
            updateNameDependency(before, after);
        setNameAtom(after);
    }
    computeName();
}

// --- kinds and names

void KelClassEl::computeName()
{
    KelAtom name = elementName();
    // The two names excepted here are classes by kind but are labelled like primitives, through
    // getPrimitiveTypeName.
    if (isClass() && name != KelAtom("KelDateTime") && name != KelAtom("KelCurrency")) {
        if (isClassTemplate() && fTemplateSignature) {
            KelString parameters;
            fTemplateSignature->signature().getFunctionSignature(parameters, KelAtom(), KelString(""), KelAtom(),
                                                                 false);
            std::string list = text(parameters);
            // The bare list comes in brackets; the label puts it in angles.
            if (!list.empty() && list.front() == '(')
                list.erase(0, 1);
            if (!list.empty() && list.back() == ')')
                list.pop_back();
            // With "(class T)" as the parameter list of Map, the brackets go and the label reads
            // "template <class T> Map". Only the label carries this; the name used for lookups
            // stays "Map".
            fName = KelString(("template <" + list + "> " + text(name)).c_str());
        } else {
            fName = KelString(text(name).c_str());
        }
        return;
    }
    KelString primitive;
    getPrimitiveTypeName(name, primitive);
    fName = primitive;
}

KelRef<KelTypeElement> KelClassEl::createTypeElement(KelObjectPath*)
{
    auto* element = new KelFieldElement;
    element->fTypeName = KelAtomString(elementName());
    return KelRef<KelTypeElement>(element);
}

// --- lookups

KelRef<KelClassEl> KelClassEl::getClassEl(const KelAtom& name)
{
    // The project's own classes come first, then the elements made earlier, and only then is a new
    // one made from a meta-object. A project class therefore hides a library class of the same
    // name.
    if (auto* found = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(name)))
        return found;
    for (long i = 0; i < fClassElList.length(); ++i) {
        KelClassEl* kept = fClassElList[i];
        if (kept && kept->elementName() == name)
            return kept;
    }
    // An empty name is looked up as KelProbeObject, yet the element made below is given the empty
    // name. The next lookup with an empty name then finds it in the list.
    KelAtom lookup = name == KEL_NIL_ATOM ? KelAtom("KelProbeObject") : name;
    KelMetaObject* meta = KelMetaObject::getMetaObject(lookup, true);
    if (!meta)
        return KelRef<KelClassEl>();
    // An element for a class outside the project is read-only, which isReadOnly tests in other
    // methods then respect.
    KelRef<KelClassEl> made = new KelClassEl(*meta, !meta->isProjectMO());
    made->setNameAtom(name);
    made->computeName();
    fClassElList.add(made);
    return made;
}

KelClassEl* KelClassEl::projectClass(const KelAtom& name) const
{
    // Unlike getClassEl this makes no element, so a walk built on it ends where the chain leaves
    // the project.
    return dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(name));
}

// ==== class views and dependents

KelObjectDataArray* KelClassEl::getView()
{
    // Only the hierarchy view shows rows below a class. Callers have to expect null in the other
    // views, as expandedMembers does.
    return static_cast<int>(fCurrentViewType) == 1 ? &fSubclasses : nullptr;
}

KelProjectElement::ProjectKind KelClassEl::getKind()
{
    // Templates, their instances and primitives share one kind with plain classes, and only
    // enumerations have another. Comparisons of getKind(), as in acceptMemberDrop, thus keep tags
    // and class members apart but not templates and classes.
    switch (fMetaType) {
    case KelMetaObject::kelMetaClass:
    case KelMetaObject::kelMetaPrimitive:
    case KelMetaObject::kelMetaClassTemplate:
    case KelMetaObject::kelMetaTemplateClass: return kelClassKind;
    case KelMetaObject::kelMetaEnumeration: return kelOtherClassKind;
    default: return kelPlainElement;
    }
}

KelObjectDataArray* KelClassEl::getDependencies()
{
    // Made when first asked for, so the two numConnections methods can use the list without a null
    // test even for a class on which nothing depends.
    if (!fDependencies)
        fDependencies = new KelObjectDataArray;
    return fDependencies;
}

KelObjectDataArray* KelClassEl::getDeadDependencies()
{
    if (!fDeadDependencies)
        fDeadDependencies = new KelObjectDataArray;
    return fDeadDependencies;
}

int KelClassEl::numConnections()
{
    KelObjectDataArray& dependents = *getDependencies();
    int count = 0;
    for (long i = 0; i < dependents.length(); ++i) {
        if (KelProjectElement* dependent = elementAt(dependents, i))
            count += fConnectionUseFunc(*dependent, *this, nullptr, false) ? 1 : 0;
    }
    return count;
}

int KelClassEl::numConnections(KelObjectPath*, KelConnectionEl* connection, bool rightSide)
{
    // Without a connection there is nothing to compare with, and null must not reach the function,
    // where the other numConnections uses it to ask about the class as a whole.
    if (!connection)
        return 0;
    KelObjectDataArray& dependents = *getDependencies();
    int count = 0;
    for (long i = 0; i < dependents.length(); ++i) {
        if (KelProjectElement* dependent = elementAt(dependents, i))
            count += fConnectionUseFunc(*dependent, *this, connection, rightSide) ? 1 : 0;
    }
    return count;
}

void KelClassEl::buildConnectionView()
{
    const bool expanded = fConnectionView.isExpanded(1);
    // Goes from the end to the start, so removing an entry does not shift those still to be looked
    // at. Whether the list was expanded is noted before and put back afterwards.
    for (long i = fConnectionView.length() - 1; i >= 0; --i) {
        KelProjectElement* entry = elementAt(fConnectionView, i);
        if (!entry)
            continue;
        const ProjectKind kind = entry->getKind();
        if (kind != kelFieldKind && kind != kelFunctionKind && kind != kelClassKind && kind != 9)
            fConnectionView.removeAt(i, 1, false);
    }
    fConnectionView.expand(expanded, 1);
    fireProbes();
}

void KelClassEl::expandedMembers(KelNum<bool>&)
{
    KelObjectDataArray* view = getView();
    if (view && !view->isExpanded(0))
        resetMembersArray();
}

// The inherited members join the member view with the superclass change,
// which the class element does not make yet.
void KelClassEl::resetMembersArray() { }

void KelClassEl::updateMemberDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    if (!element)
        return;
    // A name that no member has is passed over without a sign, so callers need not check first.
    if (KelMemberEl* member = getMember(name))
        member->updateDependency(*element, remove);
}

void KelClassEl::updateMemberDependency(const KelAtom& name, ProjectKind kind, KelProjectElement* element,
                                        bool remove)
{
    if (!element)
        return;
    // Lets only the member kinds through, which are the ones getMember has a list for.
    if (kind != kelFieldKind && kind != kelFunctionKind && kind != kelConnectionKind
        && kind != kelObjectConnectionKind)
        return;
    if (KelMemberEl* member = getMember(name, kind))
        member->updateDependency(*element, remove);
}

void KelClassEl::updateFieldDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    if (name != KEL_NIL_ATOM)
        updateMemberDependency(name, kelFieldKind, element, remove);
}

void KelClassEl::updateFunctionDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    if (name != KEL_NIL_ATOM)
        updateMemberDependency(name, kelFunctionKind, element, remove);
}

void KelClassEl::updateConnectionDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    if (name != KEL_NIL_ATOM)
        updateMemberDependency(name, kelConnectionKind, element, remove);
}

KelRef<KelClassEl> KelClassEl::getSuperClassEl()
{
    // This goes through getClassEl, so the superclass may be a library class for which an element
    // is made on the spot. Use projectClass where the walk should stay inside the project.
    return getClassEl(fSuperClass);
}

bool KelClassEl::isSubclass(const KelAtom& name)
{
    // Answered by the meta-object and not by the elements. A class without one counts as a
    // subclass of nothing.
    return fMetaObject && fMetaObject->isA(name);
}

KelMemberEl* KelClassEl::getMember(const KelAtom& name, ProjectKind kind)
{
    KelObjectDataArray* list = nullptr;
    switch (kind) {
    case kelFieldKind: list = &fFields; break;
    case kelFunctionKind: list = &fFunctions; break;
    case kelConnectionKind:
    // Both kinds of connection stand in one list, so asking with either can find a connection of
    // the other kind.
    case kelObjectConnectionKind: list = &fConnections; break;
    default: return nullptr;
    }
    return dynamic_cast<KelMemberEl*>(getElement(*list, name));
}

KelMemberEl* KelClassEl::getMember(const KelAtom& name)
{
    // Where members of different kinds share a name, a field goes before a function and a function
    // before a connection.
    if (KelMemberEl* field = getField(name))
        return field;
    if (KelMemberEl* function = getFunction(name))
        return function;
    return getMember(name, kelConnectionKind);
}

KelFieldEl* KelClassEl::getField(const KelAtom& name)
{
    return dynamic_cast<KelFieldEl*>(getElement(fFields, name));
}

KelFunctionEl* KelClassEl::getFunction(const KelAtom& name)
{
    return dynamic_cast<KelFunctionEl*>(getElement(fFunctions, name));
}

KelConnectionEl* KelClassEl::getConnection(const KelAtom& name)
{
    KelProjectElement* found = getElement(fConnections, name);
    return found ? fAsConnectionFunc(*found) : nullptr;
}

KelConnectionEl* KelClassEl::getConnection(const KelShell* shell)
{
    // The test for a null shell stands in the loop condition because a connection with no open
    // shell would otherwise match it.
    for (long i = 0; shell && i < fConnections.length(); ++i) {
        KelProjectElement* connection = fConnections[i];
        if (static_cast<KelShell*>(connection->getOpenShell()) == shell)
            return fAsConnectionFunc(*connection);
    }
    return nullptr;
}

// The walks up a superclass chain stop at a class met before: a damaged
// project file may chain its classes in a ring.
KelFunctionEl* KelClassEl::getInheritedFunction(const KelAtom& name)
{
    std::vector<KelClassEl*> visited;
    KelRef<KelClassEl> at = this;
    while (at && std::find(visited.begin(), visited.end(), static_cast<KelClassEl*>(at)) == visited.end()) {
        if (KelFunctionEl* own = at->getFunction(name))
            return own;
        // The walk ends here on an empty superclass name on purpose: getClassEl would answer it
        // with an element for KelProbeObject and the search would go on there.
        if (at->elementName() == KelAtom("KelObject") || at->fSuperClass == KEL_NIL_ATOM)
            return nullptr;
        visited.push_back(at);
        at = at->getSuperClassEl();
    }
    return nullptr;
}

KelFieldEl* KelClassEl::getInheritedField(const KelAtom& name)
{
    std::vector<KelClassEl*> visited;
    KelRef<KelClassEl> at = this;
    while (at && std::find(visited.begin(), visited.end(), static_cast<KelClassEl*>(at)) == visited.end()) {
        if (KelFieldEl* own = at->getField(name))
            return own;
        KelAtom here = at->elementName();
        // Stops at the two root classes after their own fields have been searched, and at a class
        // without a superclass.
        if (here == KelAtom("KelObject") || here == KelAtom("KelProbeObject") || at->fSuperClass == KEL_NIL_ATOM)
            return nullptr;
        visited.push_back(at);
        at = at->getSuperClassEl();
    }
    return nullptr;
}

KelClassEl* KelClassEl::getMemberOwner(const KelAtom& name, KelAtom& ownerName, ProjectKind kind)
{
    ownerName = fSuperClass;
    std::vector<KelClassEl*> visited;
    KelClassEl* candidate = this;
    while (candidate) {
        if (candidate->getMember(name, kind)) {
            ownerName = candidate->elementName();
            return candidate;
        }
        visited.push_back(candidate);
        // When the chain leaves the project the result is null, but ownerName keeps the name of
        // the first class outside. If A derives from B, B from the library's KelView, and neither
        // has the member, ownerName is "KelView". memberStillValid relies on this.
        candidate = projectClass(ownerName);
        if (!candidate)
            return nullptr;
        if (std::find(visited.begin(), visited.end(), candidate) != visited.end())
            return nullptr;
        ownerName = candidate->fSuperClass;
    }
    return nullptr;
}

bool KelClassEl::memberStillValid(const KelAtom& name, KelClassEl* newParent, ProjectKind kind)
{
    KelAtom ownerName;
    KelClassEl* owner = getMemberOwner(name, ownerName, kind);
    // A member the class declares itself is not touched by a new parent, so it stays valid even
    // when there is none.
    if (owner == this)
        return true;
    if (!newParent)
        return false;
    // An inherited member survives if the new parent also derives from the class that owns it, or
    // is that class.
    if (newParent->isSubclass(ownerName))
        return true;
    // A member declared outside the project is owned by the first class
    // there, which has a meta-object of its own.
    KelMetaObject* meta = owner ? owner->getMetaObject() : KelMetaObject::getMetaObject(ownerName, false);
    // The last chance applies only while a superclass change is noted in fSuperClassChanging: the
    // owner must then derive from that class.
    return meta && fSuperClassChanging != KEL_NIL_ATOM && meta->isA(fSuperClassChanging);
}

void KelClassEl::getMatchingSignatures(KelPrimitiveArray<KelAtomString>* names, KelSignatureDescriptor* signature,
                                       bool acceptBooleanGetters)
{
    if (!names)
        return;
    for (long i = 0; i < fFunctions.length(); ++i) {
        KelFunctionEl* function = fFunctions[i];
        if (!function)
            continue;
        KelSignatureDescriptor& own = function->signature();
        // A boolean getter stands in for any signature only when asked for
        // and only without parameters.
        bool matches =
            (acceptBooleanGetters && own.length() == 0 && kelIsBooleanType(own.getReturnType().getType())) ||
            (signature && own.signatureTypesEqual(*signature));
        if (matches)
            names->add(KelAtomString(function->elementName()));
    }
}

bool KelClassEl::memberNameFound(const KelAtom& name, bool inherited)
{
    std::vector<KelClassEl*> visited;
    KelRef<KelClassEl> at = this;
    while (at && std::find(visited.begin(), visited.end(), static_cast<KelClassEl*>(at)) == visited.end()) {
        if (at->getField(name) || at->getFunction(name) || at->getConnection(name))
            return true;
        // Stops below KelObject without searching it, so a name used there does not count as
        // found. Without inherited only the class itself is searched.
        if (!inherited || at->fSuperClass == KelAtom("KelObject") || at->isEnumeration())
            return false;
        visited.push_back(at);
        at = at->getSuperClassEl();
    }
    return false;
}

KelAtom KelClassEl::getDefaultName(const KelString& base, bool inherited)
{
    std::string stem = text(base);
    KelAtom candidate(stem.c_str());
    // The bare name is tried first and then numbers from 1: if "item" and "item1" are taken, the
    // result is "item2". The name is not reserved, so a second call before a member uses it gives
    // the same one.
    for (int n = 1; memberNameFound(candidate, inherited); ++n)
        candidate = KelAtom((stem + std::to_string(n)).c_str());
    return candidate;
}

bool KelClassEl::hasJavaDialog()
{
    // The dialog elements come with the connections; until then the stored
    // views tell.
    if (!fViews)
        return false;
    for (long i = 0; i < fViews->getLength(); ++i) {
        auto* view = static_cast<KelTable*>(fViews->get(i));
        if (view && atomEntry(*view, "Constructor") == KelAtom("KelJavaEmbeddedView"))
            return true;
    }
    return false;
}

bool KelClassEl::inheritsJavaDialog()
{
    // The list starts with the class itself, so a ring leading back to it ends the walk. Its own
    // dialogs do not count here; hasJavaDialog answers for those.
    std::vector<KelClassEl*> visited { this };
    for (KelClassEl* above = projectClass(fSuperClass); above; above = projectClass(above->fSuperClass)) {
        if (std::find(visited.begin(), visited.end(), above) != visited.end())
            return false;
        if (above->hasJavaDialog())
            return true;
        visited.push_back(above);
    }
    return false;
}

// --- template parameters

int KelClassEl::getTemplateParamCount()
{
    // A class without a signature has no template parameters. The methods below treat it alike and
    // give null for a parameter and -1 for an index.
    return fTemplateSignature ? static_cast<int>(fTemplateSignature->getParameterCount()) : 0;
}

KelParameterDescriptor* KelClassEl::getTemplateParam(const KelAtom& name)
{
    return fTemplateSignature ? fTemplateSignature->getParameter(name) : nullptr;
}

KelParameterDescriptor* KelClassEl::getTemplateParam(int index)
{
    return fTemplateSignature ? fTemplateSignature->getParameter(static_cast<long>(index)) : nullptr;
}

long KelClassEl::getTemplateParamIndex(const KelAtom& name)
{
    return fTemplateSignature ? fTemplateSignature->getParameterIndex(name) : -1;
}

// These tables describe the class to the framework. The five value types are numbered 0 to 4 in
// the order of the five members named below them, and the count 5 matches the rows numbered the
// same way. A member added to one group needs its row in the others and a new count.
KEL_FNOFT_H(KelClassEl)
KEL_FNOFT_T(KelClassEl)
KEL_FNOFT_ET(KelClassEl)
KEL_FNOPT_H(KelClassEl, KelProjectElement, 0)
KEL_FNOPT_T(KelClassEl)
KEL_FIOFT_H(KelClassEl)
KEL_FIOFT_V(KelClassEl, KelArray<KelClassEl>, 0)
KEL_FIOFT_V(KelClassEl, KelArray<KelFieldEl>, 1)
KEL_FIOFT_V(KelClassEl, KelArray<KelFunctionEl>, 2)
KEL_FIOFT_V(KelClassEl, KelArray<KelProjectElement>, 3)
KEL_FIOFT_V(KelClassEl, KelNum<bool>, 4)
KEL_FIOFT_T(KelClassEl)
KEL_FIOFT_E(KelClassEl, fSubclasses)
KEL_FIOFT_E(KelClassEl, fFields)
KEL_FIOFT_E(KelClassEl, fFunctions)
KEL_FIOFT_E(KelClassEl, fConnections)
KEL_FIOFT_E(KelClassEl, fJavaDirty)
KEL_FIOFT_ET(KelClassEl)
KEL_FIOPT_H(KelClassEl, KelProjectElement, 5)
KEL_FIOPT_E(KelClassEl, 0, 0)
KEL_FIOPT_E(KelClassEl, 1, 0)
KEL_FIOPT_E(KelClassEl, 2, 0)
KEL_FIOPT_E(KelClassEl, 3, 0)
KEL_FIOPT_E(KelClassEl, 4, 0)
KEL_FIOPT_T(KelClassEl)
KEL_CTC(KelClassEl, 0, KEL_BUILDER)
KEL_CREATE(KelClassEl)
KEL_GET_MO(KelClassEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelClassEl)
