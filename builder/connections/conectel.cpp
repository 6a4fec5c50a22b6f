/*
 * Keeps the connections of a class: elements that tie a left class to a right class through a list
 * of mappers, each backed by a descriptor table from which it is loaded and to which it is written
 * back. The base element owns or borrows that table and caches pointers to the descriptors inside
 * it, so replacing the table means looking them up again. Object connections add the two type
 * names and the mapper list, and the MFC and Java control kinds put a controller or surrogate
 * class on the right side. A change of class follows a fixed order: remove the mappers, withdraw
 * the old dependencies, change the names and tables, register again. Static hooks let the class
 * element create and query connections without knowing their types.
 */
#include "connections/conectel.hpp"
#include "connections/elematoms.hpp"

#include "connections/dialogel.hpp"
#include "connections/mapping.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "glue/builderregister.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelappbase.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <view.hpp>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr unsigned short kInternalProbe = 1024;

// The static is built on the first call, so it does not depend on the order in which static
// objects are initialised. As a connection's constructor name, this atom says that the right class
// is to be found in the table and not in the constructor.
const KelAtom& objectViewMapper()
{
    static const KelAtom name("KelObjectViewMapper");
    return name;
}

const KelAtom& mapEditor()
{
    static const KelAtom name("KelOVMapEditor");
    return name;
}

// A missing key gives the fallback, which is the nil atom unless the caller names another.
KelAtom atomEntry(const KelTable& table, const char* key, const KelAtom& fallback = KelAtom())
{
    KelAtom value = fallback;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

// Null covers a missing table, a missing key and an entry of another type. Callers write through
// the result, which belongs to the given table and must be looked up again when that table is
// replaced.
KelTable* tableEntry(const KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)) || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

// A null table is ignored, so callers can pass optional descriptors without testing each one.
void setAtom(KelTable* table, const char* key, const KelAtom& value)
{
    if (table)
        table->set(KelAtom(key), KelData(value));
}

KelData enumValue(const char* enumeration, int value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(enumeration)), value));
}

// The nil atom becomes an empty string, so its characters are never asked for.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// For two blanks, "Font", a blank and a line end, first is 2 and the last other character is at 5,
// so four characters from 2 are kept. A null or all-blank value gives an empty string.
std::string trimmed(const KelString& value)
{
    const char* chars = value;
    std::string all = chars ? chars : "";
    const auto first = all.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return all.substr(first, all.find_last_not_of(" \t\r\n") - first + 1);
}

// A class a connection names and the project no longer has: the old class
// stays, and the user is told.
void reportMissingClass(const KelAtom& className, const KelAtom& connection)
{
    KelString title;
    title.loadKpjString(10271);
    KelString message;
    message.formatKpjMessage(10274, text(className).c_str(), text(connection).c_str());
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
}

// The atom chosen in a choice sequence of the property sheet; nil for a
// missing or empty value or one without a selection.
KelAtom chosenAtom(KelData& value)
{
    if (value.getType() != kelSeqType)
        return KelAtom();
    auto* choice = static_cast<KelTypedSeq*>(value);
    if (!choice || choice->getLength() == 0 || choice->selected() < 0 || choice->selected() >= choice->getLength())
        return KelAtom();
    KelAtom chosen;
    choice->get(choice->selected()).getAtom(chosen);
    return chosen;
}

// The classes a control connection may be shown through: `base` and what
// derives from it, in the registry's order, with `current` selected; a
// current class no longer offered gives way to the first.
KelTypedSeq* classChoice(const KelAtom& base, KelAtom& current, bool leaveOutSystemModules)
{
    auto* choice = new KelTypedSeq(kelAtomType, 8, true);
    std::unique_ptr<KelMetaObjectIterator> all(KelCoreData::getgetAllMetaObjectIterator()());
    for (KelMetaObject* meta; all && (meta = all->getCurrentMetaObject()) != nullptr; all->next()) {
        if (!meta->isA(base))
            continue;
        // The base class stays on offer even when it comes from a system module; only classes
        // derived from it are left out.
        if (leaveOutSystemModules && meta->className() != base && kelIsSystemModule(meta))
            continue;
        choice->pushValue(KelData(meta->className()));
    }
    long at = -1;
    for (long i = 0; i < choice->getLength(); ++i) {
        KelAtom entry;
        choice->get(i).getAtom(entry);
        if (entry == current)
            at = i;
    }
    // The fallback is written back to `current`, so building the list can change the caller's
    // field. When the list is empty, nothing is selected and `current` keeps its value.
    if (at < 0 && choice->getLength() > 0) {
        at = 0;
        choice->get(0).getAtom(current);
    }
    if (at >= 0)
        choice->select(at);
    return choice;
}

} // namespace

// The module name must match one of the listed names in full, case included. A null class or a
// class without a module name counts as not being a system class.
bool kelIsSystemModule(KelMetaObject* meta)
{
    if (!meta)
        return false;
    const char* module = meta->moduleName();
    if (!module)
        return false;
    for (const char* system : { "KEL_BUILDER", "KEL_VIEWS", "KEL_ODBC", "JAVABLD", "KEL_OBJECT", "KEL_CORE" }) {
        if (std::strcmp(module, system) == 0)
            return true;
    }
    return false;
}

// ==== KelConnectionEl

KelConnectionEl::KelConnectionEl()
{
    pointToSelf();
    fType = 7;
}

// The name is computed last because taking the descriptor is what sets the name atom and the
// constructor from the table.
KelConnectionEl::KelConnectionEl(KelTable& descriptor, bool ownsTable, bool readOnly) : KelMemberEl(descriptor)
{
    pointToSelf();
    fIsReadOnly = readOnly;
    takeDescriptor(&descriptor, ownsTable);
    fType = 7;
    computeName();
}

// The table is copied even if the other element only borrows its own, so the two never write to
// one table. The mappers in fMembers are not taken over.
KelConnectionEl::KelConnectionEl(const KelConnectionEl& other)
    : KelMemberEl(other), fIsCurrentConnection(other.fIsCurrentConnection),
      fConstructor(other.fConstructor)
{
    pointToSelf();
    setRightSideClass(other.fRightSideClass);
    if (other.fConnectionTable)
        takeDescriptor(new KelTable(*other.fConnectionTable), true);
    // Set once more because takeDescriptor() has just read the constructor from the table. The two
    // can differ: changeDependencyName() renames the field but not the table entry.
    fConstructor = other.fConstructor;
}

// The element's handle on itself is not counted: counted, it would keep
// the element alive for ever, and freeing it would free it twice.
void KelConnectionEl::pointToSelf()
{
    // A new element goes from a count of 0 to 1 with this assignment and is put back to 0 below.
    // The test keeps the count from dropping under zero.
    fThis = this;
    if (getRefCount() > 0)
        setRefCount(getRefCount() - 1);
}

// A connection to its own class does not count as a holder of the class:
// the class holds the connection, and the two would keep each other alive.
void KelConnectionEl::setRightSideClass(KelClassEl* cls)
{
    // The count taken from the old class is returned while fRightSideClass still points to it;
    // after the assignment it could no longer be found.
    giveBackOwnerCount();
    fRightSideClass = cls;
    // The parent must be set before this is called, or a connection to its own class is counted
    // like any other. If the class has a count of 3, the assignment makes it 4 and the line below
    // 3 again, with the flag noting that one is owed.
    if (cls && cls == parent() && cls->getRefCount() > 1) {
        cls->setRefCount(cls->getRefCount() - 1);
        fRightSideIsOwner = true;
    }
}

void KelConnectionEl::giveBackOwnerCount()
{
    // A class that is being freed has no count left to give back.
    if (fRightSideIsOwner && fRightSideClass && fRightSideClass->getRefCount() > 0)
        fRightSideClass->incrementRefCount();
    // With the flag cleared, a second call returns nothing twice.
    fRightSideIsOwner = false;
}

// The owed count goes back before the reference to the class is dropped, as dropping it takes one
// away again. The element's own count is zeroed before fThis is released, since that handle was
// never counted.
KelConnectionEl::~KelConnectionEl()
{
    disconnect(true, true);
    giveBackOwnerCount();
    fRightSideClass = KelRef<KelClassEl>();
    setRefCount(0);
    fThis = KelRef<KelConnectionEl>();
    // The local, parent and shell descriptors are part of this table and are not freed on their
    // own.
    if (fOwnsConnectionTable)
        delete fConnectionTable;
}

KelConnectionEl& KelConnectionEl::operator=(const KelConnectionEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelMemberEl::operator=(other);
    setRightSideClass(other.fRightSideClass);
    fConstructor = other.fConstructor;
    // The old table is remembered and freed only after the new one has been made. A table the
    // other element owns is copied, while a borrowed one is borrowed here too.
    KelTable* old = fOwnsConnectionTable ? fConnectionTable : nullptr;
    fConnectionTable = nullptr;
    const bool owns = other.fOwnsConnectionTable;
    KelTable* taken = owns && other.fConnectionTable ? new KelTable(*other.fConnectionTable) : other.fConnectionTable;
    delete old;
    fOwnsConnectionTable = owns;
    fConnectionTable = taken;
    // The cached descriptors pointed into the old table. They are looked up here and not through
    // refreshConnectionTables(), which would also overwrite the constructor and the name with the
    // table's entries.
    fLocalDescriptor = tableEntry(fConnectionTable, "Local Descriptor");
    fParentDescriptor = tableEntry(fConnectionTable, "Parent Descriptor");
    fShellDescriptor = tableEntry(fConnectionTable, "Shell Descriptor");
    return *this;
}

// Handing in the table already held does not free it; only its ownership may change. The refresh
// is needed because the cached descriptors would otherwise point into a freed table.
void KelConnectionEl::takeDescriptor(KelTable* descriptor, bool owns)
{
    if (fOwnsConnectionTable && fConnectionTable != descriptor)
        delete fConnectionTable;
    fConnectionTable = descriptor;
    fOwnsConnectionTable = owns;
    refreshConnectionTables();
}

void KelConnectionEl::refreshConnectionTables()
{
    fLocalDescriptor = tableEntry(fConnectionTable, "Local Descriptor");
    fParentDescriptor = tableEntry(fConnectionTable, "Parent Descriptor");
    fShellDescriptor = tableEntry(fConnectionTable, "Shell Descriptor");
    // Without a table the descriptors are null, and the name and constructor stay as they were.
    if (!fConnectionTable)
        return;
    fConstructor = atomEntry(*fConnectionTable, "Constructor");
    // The table wins over the current name, and a table without this entry leaves the element with
    // a nil name. A caller that wants to keep its name must save it first, as
    // getDefaultProperties() does.
    const KelAtom name = atomEntry(*fConnectionTable, "Interactor Name");
    setNameAtom(name);
    setAtom(fParentDescriptor, "Interactor Name", name);
    setAtom(fShellDescriptor, "Interactor Name", name);
}

// The name is stored in three places, which have to agree. Descriptors that do not exist are
// passed over.
void KelConnectionEl::setInteractorNames(const KelAtom& name)
{
    setAtom(fConnectionTable, "Interactor Name", name);
    setAtom(fParentDescriptor, "Interactor Name", name);
    setAtom(fShellDescriptor, "Interactor Name", name);
}

// Loads the element from a named composer template. False leaves the element as it was, either for
// a null class or for an unknown template, which is also reported to the user.
bool KelConnectionEl::getDefaultProperties(KelClassEl* cls, const KelAtom& templateName, const KelAtom& interactorName)
{
    if (!cls)
        return false;
    KelTable* composer = KEL::getComposerTemplate(templateName);
    if (!composer) {
        KelString title;
        title.loadKpjString(10271);
        KelString message;
        message.formatKpjMessage(10273, text(templateName).c_str());
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
        return false;
    }
    // Taking the template's table replaces the element's name with the one in the template, so the
    // name is put aside and restored.
    const KelAtom keep = elementName();
    // The element works on its own copy, so the entries written below do not reach the shared
    // template.
    takeDescriptor(new KelTable(*composer), true);
    setNameAtom(keep);
    setRightSideClass(cls);
    // Read only after the name is restored, or the caption would come from the template's name.
    const KelString caption(text(getPropertyEditingName()).c_str());
    if (fShellDescriptor) {
        setAtom(fShellDescriptor, "Interactor Name", interactorName);
        fShellDescriptor->set(kelElCaption, KelData(caption));
    }
    if (fParentDescriptor) {
        setAtom(fParentDescriptor, "Interactor Name", interactorName);
        fParentDescriptor->set(kelElCaption, KelData(caption));
        setAtom(fParentDescriptor, "Data Type", cls->elementName());
    }
    setAtom(fConnectionTable, "Interactor Name", interactorName);
    return true;
}

// The project hears of every key before anything changes. The name is the one property handled
// here; other keys are accepted without being stored.
bool KelConnectionEl::setProperty(const KelAtom& key, KelData& value)
{
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyBegin(this, key, value);
    if (key == kelElName)
        return nameChanged(value);
    return true;
}

// True means that the name was changed. The steps run from checking, through telling the project
// and moving the dependencies, to writing the new name into the element, its open shell and its
// tables.
bool KelConnectionEl::nameChanged(KelData& value)
{
    // The sheet may show a shortened name, so the trimmed text is first completed by getFullName()
    // and trimmed again before it becomes an atom.
    KelString candidate(trimmed(KelString(value)).c_str());
    getFullName(candidate);
    const std::string chosen = trimmed(candidate);
    const KelAtom name = chosen.empty() ? KelAtom() : KelAtom(chosen.c_str());
    value = KelData(name);
    // Entering the present name again is no change and ends quietly, without the beep. Without
    // this test the lookup below would find the element itself and take the name for a duplicate.
    if (name != KEL_NIL_ATOM && name == elementName())
        return false;
    if (!KelProjectElement::nameChanged(value))
        return false;
    // An empty name, one already used by a connection of the same class and one the project does
    // not allow are refused in the same way: a beep, and the old name put back into the value for
    // the sheet to show.
    if (name == KEL_NIL_ATOM || (parent() && parent()->getConnection(name)) ||
        !KelProjectData::isValidConnectionName(name)) {
        kelBeep(kelSimpleBeep);
        value = KelData(getPropertyEditingName());
        return false;
    }
    const KelAtom oldName = elementName();
    if (KelProject* project = KelProjectData::getProject()) {
        KelString newName(chosen.c_str());
        project->renameMember(this, newName);
    }
    // The old name was saved above, before setNameAtom() replaces it, because the dependencies are
    // registered under it.
    updateNameDependency(oldName, name);
    setNameAtom(name);
    if (KelShell* shell = getOpenShell())
        shell->setInteractorName(name);
    setInteractorNames(name);
    computeName();
    KelFramework::fFileNeedsSaving = true;
    isDirty(true);
    fDependencyViewsFunc();
    return true;
}

// The default does nothing, so nameChanged() can call the hook without testing whether one is
// installed.
KelHookSlot<void (*)()> KelConnectionEl::fDependencyViewsFunc { [] {} };

void KelConnectionEl::computeName()
{
    fName = KelString(text(getPropertyEditingName()).c_str());
}

// Both forms return a newly allocated table by reference, which the caller takes over.
// invokeConnectWizard(), for one, puts the address in a unique_ptr.
KelTable& KelConnectionEl::getProperties(bool namesOnly)
{
    if (namesOnly) {
        auto& table = *new KelTable(10);
        table.set(kelElName, KelData(getPropertyEditingName()));
        return table;
    }
    // The names and classes below are written into this copy and its inner descriptors, not into
    // the element's stored table.
    auto& table = fConnectionTable ? *new KelTable(*fConnectionTable) : *new KelTable(4);
    const KelAtom owner = parent() ? parent()->elementName() : KelAtom();
    KelTable* parentDescriptor = tableEntry(&table, "Parent Descriptor");
    setAtom(parentDescriptor, "Interactor Name", elementName());
    table.set(kelElClass, KelData(owner));
    setAtom(tableEntry(&table, "Shell Descriptor"), "Interactor Name", elementName());
    table.set(kelElInteractorName, KelData(elementName()));
    table.set(kelElConstructor, KelData(fConstructor));
    setAtom(parentDescriptor, "Data Type", owner);
    return table;
}

KelObjectDataArray* KelConnectionEl::getView()
{
    return static_cast<int>(fCurrentViewType) == 1 ? nullptr : &fMembers;
}

// Looks the class up on first need. For a mapper connection its name is in the table; otherwise
// the constructor names it, except for the two embedded view kinds, which get no right class. A
// failed lookup leaves the reference null, and the next call tries again.
void KelConnectionEl::initRightSideClass()
{
    if (fRightSideClass)
        return;
    if (fConstructor == objectViewMapper()) {
        if (fConnectionTable)
            setRightSideClass(KelClassEl::getClassEl(atomEntry(*fConnectionTable, "Other Object Type Name")));
    } else if (fConstructor != kelElKelEmbeddedView && fConstructor != kelElKelEmbeddedViewMenu) {
        setRightSideClass(KelClassEl::getClassEl(fConstructor));
    }
}

// One mapper that uses the element on its left side is enough. Members that are not mappers are
// skipped.
bool KelConnectionEl::isLeftSide(KelProjectElement* element, KelObjectPath* path)
{
    for (long i = 0; i < fMembers.length(); ++i) {
        auto* mapper = dynamic_cast<KelMapperEl*>(static_cast<KelProjectElement*>(fMembers[i]));
        if (mapper && mapper->isLeftSide(element, path))
            return true;
    }
    return false;
}

bool KelConnectionEl::isRightSide(KelProjectElement* element, KelObjectPath* path)
{
    for (long i = 0; i < fMembers.length(); ++i) {
        auto* mapper = dynamic_cast<KelMapperEl*>(static_cast<KelProjectElement*>(fMembers[i]));
        if (mapper && mapper->isRightSide(element, path))
            return true;
    }
    return false;
}

// True withdraws and false registers, both under the names held at the moment of the call. Code
// that changes a class name must therefore withdraw before the change and register after it, or
// the old entry stays behind.
void KelConnectionEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    if (parent())
        parent()->updateDependency(*this, remove);
    updateTypeDependency(fConstructor, remove);
    for (long i = 0; i < fMembers.length(); ++i)
        fMembers[i]->computeDependencies(remove);
}

// Does not touch fMembers itself; that is left to the member's deleteDependency(). The result is
// true even for a null member.
bool KelConnectionEl::deleteElement(KelProjectElement* member, bool)
{
    if (member)
        member->deleteDependency(this);
    return true;
}

void KelConnectionEl::removeChildren()
{
    fRemovingChildren = true;
    // The walk runs backwards so that taking out a member does not shift those still to come.
    for (long i = fMembers.length() - 1; i >= 0; --i) {
        // The reference keeps the member alive until it has been compared with the list below,
        // even if the call has already released it there.
        KelRef<KelProjectElement> member = fMembers[i];
        deleteElement(member, true);
        // A member that stays in the list is taken out here, so that the
        // list is empty once the walk ends.
        if (i < fMembers.length() && static_cast<KelProjectElement*>(fMembers[i]) == member)
            fMembers.removeAt(i);
    }
    fRemovingChildren = false;
}

void KelConnectionEl::deleteAllMemberDependencies()
{
    // Every member goes, the first one included: a member left registered
    // would be reached by later renames of the classes it names.
    for (long i = fMembers.length() - 1; i >= 0; --i) {
        KelRef<KelProjectElement> member = fMembers[i];
        member->deleteDependency(this);
    }
}

void KelConnectionEl::deleteDependency(KelProjectElement*)
{
    // The mappers go before the connection that holds them.
    deleteAllMemberDependencies();
    // The owner's list may hold the last counted reference, so the element keeps itself alive
    // until the removal has returned.
    KelRef<KelConnectionEl> keep = this;
    if (KelClassEl* owner = parent())
        removeElement(owner->fConnections, this, true);
}

// The type is checked as well as the name, so renaming a field or function that happens to share
// the class's name changes nothing.
void KelConnectionEl::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName, const KelAtom& newName)
{
    if (fConstructor == oldName && dynamic_cast<KelClassEl*>(changed))
        fConstructor = newName;
}

// Adds to a list shared by the whole class change, and does nothing when none is being collected.
// A mapper already listed is not added twice, and one is added only when it would not be valid
// with the new class.
void KelConnectionEl::getConnectionDeadList(KelProjectElement* changed, KelClassEl* oldClass, KelClassEl* newClass)
{
    KelObjectDataArray* dead = KelClassEl::fCurrentDeadList;
    if (!dead)
        return;
    for (long i = 0; i < fMembers.length(); ++i) {
        KelRef<KelProjectElement> member = fMembers[i];
        if (getElementIndex(*dead, member) < 0 && !member->dependencyValid(changed, oldClass, newClass))
            dead->addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProjectElement*>(member))));
    }
}

void KelConnectionEl::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fMembers.length(); ++i)
        fMembers[i]->isReadOnly(readOnly);
}

// ==== KelObjectConnection

KelObjectConnection::KelObjectConnection()
{
    // Replaces the 7 that the base constructor has just set.
    fType = 6;
    watchMembers();
}

// Loads the type names and mappers from a stored descriptor. The base constructor has already
// taken the table and read the constructor, on which the choice of sides below depends.
KelObjectConnection::KelObjectConnection(KelTable& descriptor, bool ownsTable, bool readOnly)
    : KelConnectionEl(descriptor, ownsTable, readOnly)
{
    fType = 6;
    // A descriptor that names no editor is treated as one made with the map editor.
    const KelAtom editor = fParentDescriptor ? atomEntry(*fParentDescriptor, "Editor Name", mapEditor()) : mapEditor();
    if (editor == mapEditor() && (fMapperTable = mapperTable()) != nullptr) {
        fLeftType = atomEntry(*fMapperTable, "Left Side Type Name");
        fRightType = atomEntry(*fMapperTable, "Right Side Type Name");
        bool swapped = false;
        // Keeps the constructor's class on the right. With constructor KelView, left type KelView
        // and right type Order, the result is left Order and right KelView, and every mapper is
        // told that its sides are swapped.
        if (fConstructor != objectViewMapper() &&
            (fLeftType == fConstructor ||
             (fLeftType != KEL_NIL_ATOM && fLeftType == atomEntry(descriptor, "Menu Constructor")))) {
            std::swap(fLeftType, fRightType);
            swapped = true;
        }
        fMapChildren = fMapperTable->getType(kelElKelMapChildren) == kelSeqType
                           ? static_cast<KelTypedSeq*>(fMapperTable->get(kelElKelMapChildren))
                           : nullptr;
        for (long i = 0; fMapChildren && i < fMapChildren->getLength(); ++i) {
            KelData child = fMapChildren->get(i);
            // An entry that is not a table describes no mapper and is skipped; the rest are still
            // loaded.
            if (child.getType() != kelTableType)
                continue;
            KelRef<KelMapperEl> mapper = new KelMapperEl(*static_cast<KelTable*>(child), this, swapped);
            fMembers.add(mapper);
        }
    } else {
        // Reached for another editor, or when there is no mapper table. The mappers are then not
        // loaded.
        fMapperTable = nullptr;
    }
    watchMembers();
}

KelObjectConnection::KelObjectConnection(const KelAtom& name, KelClassEl* cls)
{
    // The parent has to be known before the default properties are set, because they call
    // setRightSideClass(), which treats the parent class differently from others.
    if (cls) {
        fIsReadOnly = cls->isReadOnly();
        setParent(cls);
    }
    fName = KelString(text(name).c_str());
    setNameAtom(name);
    fType = 6;
    // In a constructor this call runs the version of KelObjectConnection, even when a control kind
    // is being built. That is why those kinds correct the right type and constructor afterwards.
    if (cls)
        getDefaultProperties(cls, kelElConnectionGroup, name);
    computeName();
    watchMembers();
}

KelObjectConnection::KelObjectConnection(const KelObjectConnection& other)
    : KelConnectionEl(other), fLeftType(other.fLeftType), fRightType(other.fRightType)
{
    fType = 6;
    // The probe is tied to one object's own list, so the copy needs a probe of its own.
    watchMembers();
}

KelObjectConnection::~KelObjectConnection() = default;

KelObjectConnection& KelObjectConnection::operator=(const KelObjectConnection& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelConnectionEl::operator=(other);
    fLeftType = other.fLeftType;
    fRightType = other.fRightType;
    return *this;
}

void KelObjectConnection::watchMembers()
{
    fMembers.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelObjectConnection::memberSuperSelected), this,
                                       kInternalProbe);
}

// Passes a super-selection in the mapper list on to the connection's own handler, with the list's
// signal as its source.
void KelObjectConnection::memberSuperSelected(KelProbeObject*)
{
    projectElementSuperSelected(&fMembers.fSuperSelectedAt);
}

// Looks for an inner mapper table first, then takes the local descriptor if that is itself one,
// and otherwise has an entry created. So the call may add to the local descriptor; without a local
// descriptor it gives null.
KelTable* KelObjectConnection::mapperTable()
{
    if (!fLocalDescriptor)
        return nullptr;
    if (KelTable* inner = tableEntry(fLocalDescriptor, "KelObjectViewMapper"))
        return inner;
    // A local descriptor that is itself the mapper's description.
    if (atomEntry(*fLocalDescriptor, "Type Name") == objectViewMapper())
        return fLocalDescriptor;
    return fLocalDescriptor->getOrCreate(kelElKelObjectViewMapper);
}

// Before the connection has a parent, its left type stands in for the owning class.
KelAtom KelObjectConnection::owningClassName()
{
    return parent() ? parent()->elementName() : fLeftType;
}

bool KelObjectConnection::getDefaultProperties(KelClassEl* cls, const KelAtom& templateName,
                                               const KelAtom& interactorName)
{
    if (!KelConnectionEl::getDefaultProperties(cls, templateName, interactorName))
        return false;
    // A new connection starts by tying the class to itself; connectionClassChanged() later
    // replaces the right side.
    fLeftType = fRightType = cls->elementName();
    fMapperTable = mapperTable();
    // The base call has just read the template's constructor, so the mapper constructor is set
    // after it, in the field and in the table.
    fConstructor = objectViewMapper();
    setAtom(fConnectionTable, "Constructor", fConstructor);
    writeMapperSides();
    setAtom(fConnectionTable, "Object Type Name", fLeftType);
    setAtom(fConnectionTable, "Other Object Type Name", fRightType);
    setAtom(fConnectionTable, "class", fLeftType);
    fMapChildren = fMapperTable && fMapperTable->getType(kelElKelMapChildren) == kelSeqType
                       ? static_cast<KelTypedSeq*>(fMapperTable->get(kelElKelMapChildren))
                       : nullptr;
    return true;
}

void KelObjectConnection::writeMapperSides()
{
    setAtom(fMapperTable, "Left Side Type Name", fLeftType);
    setAtom(fMapperTable, "Right Side Type Name", fRightType);
}

// Rebuilds the stored mapper list from the live mappers. A sequence already there is emptied and
// used again, so repeated calls do not pile up entries.
void KelObjectConnection::getChildProperties()
{
    fMapperTable = mapperTable();
    if (!fMapperTable)
        return;
    if (fMapChildren) {
        fMapChildren->setLength(0);
    } else {
        fMapperTable->set(kelElKelMapChildren, KelData(new KelTypedSeq(kelTableType, 8, true)));
        // Read back from the table, so that fMapChildren points to the sequence the table holds.
        fMapChildren = static_cast<KelTypedSeq*>(fMapperTable->get(kelElKelMapChildren));
    }
    for (long i = 0; i < fMembers.length(); ++i)
        fMapChildren->pushValue(KelData(&fMembers[i]->getProperties(false)));
}

KelTable& KelObjectConnection::getProperties(bool namesOnly)
{
    if (namesOnly) {
        KelTable& table = KelConnectionEl::getProperties(true);
        initRightSideClass();
        // The class chooser of the sheet names the class connected to.
        table.set(kelElClassToConnectTo,
                  KelData(fRightSideClass ? fRightSideClass->elementName() : fRightType));
        return table;
    }
    const KelAtom editor = fParentDescriptor ? atomEntry(*fParentDescriptor, "Editor Name", mapEditor()) : mapEditor();
    if (editor == mapEditor()) {
        // The current state is written into the stored table first because the base call at the
        // end returns a copy of it. Anything written later would be missing from the result.
        getChildProperties();
        writeMapperSides();
        setAtom(fConnectionTable, "Object Type Name", fLeftType);
        setAtom(fConnectionTable, "Other Object Type Name", fRightType);
        setAtom(fConnectionTable, "class", fLeftType);
    }
    return KelConnectionEl::getProperties(false);
}

bool KelObjectConnection::setProperty(const KelAtom& key, KelData& value)
{
    // Handled here without the base version, so the project is told of the beginning of the change
    // once and not twice.
    if (key == kelElClassToConnectTo) {
        if (KelProject* project = KelProjectData::getProject())
            project->memberSetPropertyBegin(this, key, value);
        connectionClassChanged(value);
        return true;
    }
    return KelConnectionEl::setProperty(key, value);
}

// Until a wizard is installed the answer is kelCreateFailed, which is not OK, so
// invokeConnectWizard() then adds no mapper.
KelHookSlot<KelDialogReason (*)(KelObjectConnection&, KelRef<KelMapperEl>&, bool)>
    KelObjectConnection::fConnectWizardFunc { [](KelObjectConnection&, KelRef<KelMapperEl>&, bool) {
        return kelCreateFailed;
    } };

namespace {

// Whether the drag carries a mapper out of the factory list box.
bool dragsFactoryMapper(KelDragDropData& drag)
{
    static const KelAtom listBox("KelListbox");
    if (!drag.fSourceView || drag.fSourceView->getClassName() != listBox)
        return false;
    // The row dragged in the list box is used as an index into the factory, so it is checked
    // against the factory's length before use.
    KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
    if (!factory || drag.fSourceItem < 0 || drag.fSourceItem >= factory->length())
        return false;
    auto* item = static_cast<KelProbeObject*>(factory->getElementPtr(drag.fSourceItem));
    return item && item->getClassName() == kelElKelMapperEl;
}

// With the move flag off, the drop counts as a copy and the mapper stays in the factory list.
void markAsCopy(KelDragDropData& drag)
{
    drag.fStateFlags[kelDragMoveFlag] = 0;
}

} // namespace

// Asked while the drag is still under way: it answers and marks the drag as a copy but makes
// nothing. acceptDrop() repeats the checks and does the work.
bool KelObjectConnection::mightAcceptDrop(KelDragDropData& drag)
{
    if (isReadOnly() || !dragsFactoryMapper(drag))
        return false;
    markAsCopy(drag);
    return true;
}

bool KelObjectConnection::acceptDrop(KelDragDropData& drag)
{
    if (isReadOnly() || !dragsFactoryMapper(drag))
        return false;
    markAsCopy(drag);
    // The dragged item only says that a mapper is wanted; the wizard fills in a fresh one. The
    // drop counts as accepted even if the user then cancels.
    KelRef<KelMapperEl> mapper = new KelMapperEl();
    invokeConnectWizard(mapper, false);
    return true;
}

// Runs the wizard on a new or an existing mapper and settles the list and the dependencies by its
// answer. The returned pointer is null in every case; the outcome is seen in fMembers.
KelProjectElement* KelObjectConnection::invokeConnectWizard(KelMapperEl* mapper, bool editing)
{
    if (!mapper)
        return nullptr;
    // Keeps the connection alive while the wizard is open.
    KelRef<KelConnectionEl> keep = this;
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    if (manager)
        manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    std::unique_ptr<KelTable> saved;
    if (editing) {
        // Withdrawn before the wizard can change the mapper's sides, since later the old names
        // would be gone. The saved table is the form a cancelled edit goes back to.
        mapper->computeDependencies(true);
        saved.reset(&mapper->getProperties(false));
    }
    KelRef<KelMapperEl> edited = mapper;
    edited->setOwner(this);
    // The wizard gets the reference itself and may put another mapper in it or clear it. If it is
    // cleared, the mapper passed in is used again.
    const KelDialogReason reason = fConnectWizardFunc(*this, edited, editing);
    if (!edited)
        edited = mapper;
    if (!editing) {
        // A new mapper enters the list and registers its dependencies only on OK. With any other
        // answer it was never part of the connection.
        if (reason == kelOKCallback) {
            edited->setOwner(this);
            addElement(fMembers, edited, -1);
            edited->computeDependencies(false);
            edited->computeName();
        }
    } else {
        // A cancelled edit gives the mapper back its stored form.
        if (reason == kelCancelCallback)
            edited->initialize(*saved, this, false);
        // Done for every answer, since the dependencies were withdrawn before the wizard opened.
        // Without it a cancelled edit would leave the mapper unregistered.
        edited->computeDependencies(false);
        edited->computeName();
    }
    if (manager)
        manager->setSelect(this, nullptr);
    return nullptr;
}

// Removes the entries that describe the former right class or hold a name. The callers then write
// those that the new kind of connection needs.
void KelObjectConnection::cleanConnectionTables()
{
    if (fConnectionTable) {
        for (const char* key : { "Object Type Name", "Other Object Type Name", "class", "Interactor Name" })
            fConnectionTable->delIfExists(KelAtom(key));
    }
    if (fParentDescriptor)
        fParentDescriptor->delIfExists(kelElEditorName);
}

// The first half of a change of class. After true, the caller must write its tables and call
// computeDependencies(false), because the dependencies have been withdrawn and not registered
// again.
bool KelObjectConnection::resetRightSide(const KelAtom& className)
{
    // Looked up before anything is touched, so a class that does not exist leaves the mappers and
    // the right side as they were.
    KelRef<KelClassEl> chosen = KelClassEl::getClassEl(className);
    if (!chosen) {
        reportMissingClass(className, elementName());
        return false;
    }
    // The mappers name members of the old right class, so they cannot be kept for the new one.
    removeChildren();
    // Must come before fRightType changes, as the type is withdrawn under the name it has now.
    computeDependencies(true);
    setRightSideClass(chosen);
    fRightType = chosen->elementName();
    cleanConnectionTables();
    return true;
}

bool KelObjectConnection::connectionClassChanged(KelData& value)
{
    KelAtom newName;
    // The sheet may send an atom or typed text; text is trimmed before it becomes a class name.
    if (value.getType() == kelAtomType)
        value.getAtom(newName);
    else
        newName = KelAtom(trimmed(KelString(value)).c_str());
    initRightSideClass();
    // Choosing the present class again succeeds at once. Going on would throw away the
    // connection's mappers for nothing.
    if (fRightSideClass && newName == fRightSideClass->elementName())
        return true;
    if (!resetRightSide(newName))
        return false;
    fMapperTable = mapperTable();
    // A view class is its own constructor and is shown directly. For any other class the
    // constructor is the mapper, and the table has to name both classes, since
    // initRightSideClass() reads the right one from there.
    if (fRightSideClass->isSubclass(kelElKelView)) {
        fConstructor = fRightType;
        setAtom(fConnectionTable, "Constructor", fConstructor);
        setAtom(fMapperTable, "Right Side Type Name", fRightType);
        setAtom(fParentDescriptor, "Editor Name", mapEditor());
        if (fParentDescriptor) {
            fParentDescriptor->set(KelAtom("KelViewType"), enumValue("KelViewType", 3));
            fParentDescriptor->set(kelElKelInteractorType, enumValue("KelInteractorType", 2));
        }
    } else {
        const KelAtom owner = owningClassName();
        fConstructor = objectViewMapper();
        setAtom(fConnectionTable, "Constructor", fConstructor);
        setAtom(fConnectionTable, "Object Type Name", owner);
        setAtom(fConnectionTable, "Other Object Type Name", fRightType);
        setAtom(fConnectionTable, "class", owner);
        setAtom(fMapperTable, "Right Side Type Name", fRightType);
        if (fParentDescriptor) {
            fParentDescriptor->set(KelAtom("KelViewType"), enumValue("KelViewType", 2));
            // A class Order connected to Order gets 3, and Order connected to Customer gets 4.
            fParentDescriptor->set(kelElKelInteractorType,
                                   enumValue("KelInteractorType", fRightType == owner ? 3 : 4));
        }
    }
    // Registers the new types, matching the withdrawal in resetRightSide().
    computeDependencies(false);
    return true;
}

void KelObjectConnection::computeDependencies(bool remove)
{
    updateTypeDependency(fLeftType, remove);
    updateTypeDependency(fRightType, remove);
    KelConnectionEl::computeDependencies(remove);
}

void KelObjectConnection::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                               const KelAtom& newName)
{
    KelConnectionEl::changeDependencyName(changed, oldName, newName);
    if (!dynamic_cast<KelClassEl*>(changed))
        return;
    if (fLeftType == oldName)
        fLeftType = newName;
    if (fRightType == oldName) {
        fRightType = newName;
        // The table is updated as well because initRightSideClass() takes the class name from this
        // entry; with the old name there it would look for a class that has been renamed.
        setAtom(fConnectionTable, "Other Object Type Name", newName);
    }
}

// ==== KelControlConnection

KelTable& KelControlConnection::getProperties(bool namesOnly)
{
    KelTable& table = KelObjectConnection::getProperties(namesOnly);
    if (!namesOnly) {
        // The keys are removed from the table being returned, which is a copy, so the connection's
        // stored table keeps them.
        for (const char* key : { "Object Type Name", "class", "Other Object Type Name" })
            table.delIfExists(KelAtom(key));
    }
    return table;
}

bool KelControlConnection::setProperty(const KelAtom& key, KelData& value)
{
    const bool taken = KelObjectConnection::setProperty(key, value);
    // The end of the change is reported whether or not the value was taken, to match the beginning
    // reported further down the call.
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return taken;
}

// ==== the control kinds' shared stored form

namespace {

// The parent descriptor and mapper entries both control kinds store.
void storeControlEntries(KelTable* parentDescriptor)
{
    // Both control kinds call this before their table is copied. A connection without a parent
    // descriptor has nowhere to keep these entries and is left alone.
    if (!parentDescriptor)
        return;
    parentDescriptor->set(kelElEditorName, KelData(mapEditor()));
    parentDescriptor->set(KelAtom("KelViewType"), enumValue("KelViewType", 2));
    parentDescriptor->set(kelElKelInteractorType, enumValue("KelInteractorType", 2));
}

} // namespace

// ==== KelMFCControlConnection

KelMFCControlConnection::KelMFCControlConnection()
{
    fConstructor = KelAtom("KelControllerView");
}

KelMFCControlConnection::KelMFCControlConnection(KelTable& descriptor, bool ownsTable, bool readOnly)
    : KelObjectConnection(descriptor, ownsTable, readOnly)
{
    // The window entries are in the local descriptor, while the controller class is at the top
    // level of the table. A missing CWnd or controller entry gets its default; a missing window
    // class stays nil.
    fCWndClass = fLocalDescriptor ? atomEntry(*fLocalDescriptor, "MFC CWnd", KelAtom("CWnd")) : KelAtom("CWnd");
    fWindowClass = fLocalDescriptor ? atomEntry(*fLocalDescriptor, "Window Class") : KelAtom();
    fControllerClass = atomEntry(descriptor, "Controller Class", KelAtom("KelMFCController"));
    // Set last, so it replaces whatever constructor the stored table named. The base constructor
    // has used the stored one by then to settle the sides.
    fConstructor = KelAtom("KelControllerView");
}

KelMFCControlConnection::KelMFCControlConnection(const KelAtom& name, KelClassEl* cls)
    : KelObjectConnection(name, cls)
{
    // The base constructor made both sides the owning class; for a control the right side is the
    // controller class.
    fRightType = fControllerClass;
    fConstructor = KelAtom("KelControllerView");
    computeName();
}

KelMFCControlConnection& KelMFCControlConnection::operator=(const KelMFCControlConnection& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObjectConnection::operator=(other);
    fCWndClass = other.fCWndClass;
    fWindowClass = other.fWindowClass;
    fControllerClass = other.fControllerClass;
    return *this;
}

// Looks the class up on each call, so a changed controller class is picked up. The base version
// would keep the class it already has.
void KelMFCControlConnection::initRightSideClass()
{
    setRightSideClass(KelClassEl::getClassEl(fControllerClass));
}

KelTable& KelMFCControlConnection::getProperties(bool namesOnly)
{
    if (namesOnly) {
        KelTable& table = KelConnectionEl::getProperties(true);
        // If the controller class is no longer offered, classChoice() puts the first one on offer
        // into fControllerClass.
        table.set(KelAtom("Controller Class"),
                  KelData(classChoice(KelAtom("KelMFCController"), fControllerClass, false)));
        table.set(KelAtom("MFC CWnd"), KelData(fCWndClass));
        table.set(KelAtom("Window Class"), KelData(fWindowClass));
        return table;
    }
    // Writes the stored tables, then lets KelConnectionEl copy them. The version of
    // KelObjectConnection is passed over, since it would also write the object type names, which a
    // control connection does not store.
    getChildProperties();
    storeControlEntries(fParentDescriptor);
    writeMapperSides();
    setAtom(fConnectionTable, "Controller Class", fControllerClass);
    // Kept in the local descriptor too, though loading reads the entry at the top level.
    setAtom(fLocalDescriptor, "Controller Class", fControllerClass);
    setAtom(fLocalDescriptor, "MFC CWnd", fCWndClass);
    setAtom(fLocalDescriptor, "Window Class", fWindowClass);
    return KelConnectionEl::getProperties(false);
}

bool KelMFCControlConnection::setProperty(const KelAtom& key, KelData& value)
{
    bool taken = true;
    if (key == KelAtom("Controller Class")) {
        const KelAtom chosen = chosenAtom(value);
        // A list without a valid selection gives nil, which is replaced by the general controller
        // class, so the connection is never left without a class name.
        fControllerClass = chosen == KEL_NIL_ATOM ? KelAtom("KelMFCController") : chosen;
        resetControlClass();
    } else if (key == KelAtom("MFC CWnd")) {
        value.getAtom(fCWndClass);
    } else if (key == KelAtom("Window Class")) {
        value.getAtom(fWindowClass);
    } else {
        // Goes past KelObjectConnection, so the key for the class to connect to is not handled
        // here: a control's right side is chosen through its controller class.
        taken = KelConnectionEl::setProperty(key, value);
    }
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return taken;
}

void KelMFCControlConnection::resetControlClass()
{
    // When the class does not exist, the user has been told and the mappers are still there, so
    // the tables are left alone too.
    if (!resetRightSide(fControllerClass))
        return;
    // The constructor stays the controller view whichever class is chosen; only the right side of
    // the mapper table follows the choice.
    setAtom(fConnectionTable, "Constructor", fConstructor);
    fMapperTable = mapperTable();
    setAtom(fMapperTable, "Right Side Type Name", fRightType);
    computeDependencies(false);
}

void KelMFCControlConnection::computeDependencies(bool remove)
{
    KelObjectConnection::computeDependencies(remove);
    updateTypeDependency(fControllerClass, remove);
}

void KelMFCControlConnection::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                                   const KelAtom& newName)
{
    if (fControllerClass == oldName && dynamic_cast<KelClassEl*>(changed)) {
        fControllerClass = newName;
        resetControlClass();
        return;
    }
    KelObjectConnection::changeDependencyName(changed, oldName, newName);
}

// Losing the controller class does not cost the class its connection: it falls back to
// KelMFCController. When something else it depends on goes, the base version removes the
// connection from its owner.
void KelMFCControlConnection::deleteDependency(KelProjectElement* gone)
{
    auto* cls = dynamic_cast<KelClassEl*>(gone);
    if (cls && cls->elementName() == fControllerClass) {
        // Set before the reset, which looks up the class by this name.
        fControllerClass = KelAtom("KelMFCController");
        resetControlClass();
        return;
    }
    KelConnectionEl::deleteDependency(gone);
}

// ==== KelJavaControlConnection

KelJavaControlConnection::KelJavaControlConnection()
{
    fConstructor = KelAtom("KelJavaControllerView");
    watchMapperList();
}

KelJavaControlConnection::KelJavaControlConnection(KelTable& descriptor, bool ownsTable, bool readOnly)
    : KelObjectConnection(descriptor, ownsTable, readOnly)
{
    fSurrogateClass = atomEntry(descriptor, "Java Surrogate Class", KelAtom("KelJavaObject"));
    // The Java class and package names are stored in the parent descriptor, which is also where
    // getProperties() writes them. Without one the two names are not read.
    if (fParentDescriptor) {
        fJavaPackageName = atomEntry(*fParentDescriptor, "Java Package Name");
        fJavaClassName = atomEntry(*fParentDescriptor, "Java Class Name");
    }
    fConstructor = KelAtom("KelJavaControllerView");
    // Connected only after the base constructor has filled the list, so loading stored mappers
    // does not count as a change to the class's Java code.
    watchMapperList();
}

KelJavaControlConnection::KelJavaControlConnection(const KelAtom& name, KelClassEl* cls)
    : KelObjectConnection(name, cls)
{
    // Replaces the owning class, which the base constructor put on the right side, with the
    // surrogate class.
    fRightType = fSurrogateClass;
    fConstructor = KelAtom("KelJavaControllerView");
    computeName();
    watchMapperList();
}

KelJavaControlConnection::KelJavaControlConnection(const KelJavaControlConnection& other)
    : KelObjectConnection(other), fSurrogateClass(other.fSurrogateClass), fJavaClassName(other.fJavaClassName),
      fJavaPackageName(other.fJavaPackageName)
{
    // Connections to the list are not copied with the element, so the copy makes its own.
    watchMapperList();
}

KelJavaControlConnection::~KelJavaControlConnection()
{
    // Done here although the base destructor does it as well, because by then this part of the
    // object is gone and could no longer receive a call from the list.
    disconnect(true, true);
}

KelJavaControlConnection& KelJavaControlConnection::operator=(const KelJavaControlConnection& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObjectConnection::operator=(other);
    fSurrogateClass = other.fSurrogateClass;
    fJavaClassName = other.fJavaClassName;
    fJavaPackageName = other.fJavaPackageName;
    return *this;
}

// The mapper list's insertions, removals and clearing reach the group
// function, as a connection group bound to the list would call it.
void KelJavaControlConnection::watchMapperList()
{
    // The class's "Connection Group" calls controlConnectionGroupChanged
    // on every insertion, removal and clearing of the mappers.
    connect(kelElConnectionGroup);
}

// A change to the mappers marks the owning class's Java side as dirty. Without a parent there is
// nothing to mark.
void KelJavaControlConnection::controlConnectionGroupChanged()
{
    if (parent())
        parent()->setJavaDirty();
}

void KelJavaControlConnection::initRightSideClass()
{
    setRightSideClass(KelClassEl::getClassEl(fSurrogateClass));
}

KelTable& KelJavaControlConnection::getProperties(bool namesOnly)
{
    if (namesOnly) {
        KelTable& table = KelConnectionEl::getProperties(true);
        // With true, classes from system modules are left out, except KelJavaObject itself as the
        // base. As with the controller class, the call may change fSurrogateClass.
        table.set(KelAtom("Java Surrogate Class"),
                  KelData(classChoice(KelAtom("KelJavaObject"), fSurrogateClass, true)));
        table.set(KelAtom("Java Class Name"), KelData(fJavaClassName));
        table.set(KelAtom("Java Package Name"), KelData(fJavaPackageName));
        return table;
    }
    // Follows the same order as the MFC kind: mappers and entries go into the stored tables first,
    // and the base then returns a copy of them.
    getChildProperties();
    storeControlEntries(fParentDescriptor);
    writeMapperSides();
    setAtom(fConnectionTable, "Java Surrogate Class", fSurrogateClass);
    setAtom(fLocalDescriptor, "Java Surrogate Class", fSurrogateClass);
    if (fConnectionTable)
        fConnectionTable->set(kelElControlPlatform, KelData(static_cast<short>(1)));
    setAtom(fParentDescriptor, "Java Class Name", fJavaClassName);
    setAtom(fParentDescriptor, "Java Package Name", fJavaPackageName);
    return KelConnectionEl::getProperties(false);
}

bool KelJavaControlConnection::setProperty(const KelAtom& key, KelData& value)
{
    bool taken = true;
    if (key == KelAtom("Java Surrogate Class")) {
        const KelAtom chosen = chosenAtom(value);
        // No valid selection means the general surrogate KelJavaObject.
        fSurrogateClass = chosen == KEL_NIL_ATOM ? KelAtom("KelJavaObject") : chosen;
        resetJavaControlClass();
    } else if (key == KelAtom("Java Class Name")) {
        value.getAtom(fJavaClassName);
    } else if (key == KelAtom("Java Package Name")) {
        value.getAtom(fJavaPackageName);
    } else {
        taken = KelConnectionEl::setProperty(key, value);
    }
    if (KelProject* project = KelProjectData::getProject())
        project->memberSetPropertyEnd(this, key, value);
    return taken;
}

// Works like resetControlClass() of the MFC kind: resetRightSide() removes the mappers and
// withdraws the dependencies, and the last line registers them for the new class.
void KelJavaControlConnection::resetJavaControlClass()
{
    if (!resetRightSide(fSurrogateClass))
        return;
    setAtom(fConnectionTable, "Constructor", fConstructor);
    fMapperTable = mapperTable();
    setAtom(fMapperTable, "Right Side Type Name", fRightType);
    computeDependencies(false);
}

void KelJavaControlConnection::computeDependencies(bool remove)
{
    KelObjectConnection::computeDependencies(remove);
    updateTypeDependency(fSurrogateClass, remove);
}

void KelJavaControlConnection::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                                    const KelAtom& newName)
{
    if (fSurrogateClass == oldName && dynamic_cast<KelClassEl*>(changed)) {
        fSurrogateClass = newName;
        resetJavaControlClass();
        return;
    }
    KelObjectConnection::changeDependencyName(changed, oldName, newName);
}

// The surrogate class has a fallback, so its loss changes the connection and does not remove it.
// For other elements the base version takes the connection out of its owner's list.
void KelJavaControlConnection::deleteDependency(KelProjectElement* gone)
{
    auto* cls = dynamic_cast<KelClassEl*>(gone);
    if (cls && cls->elementName() == fSurrogateClass) {
        fSurrogateClass = KelAtom("KelJavaObject");
        resetJavaControlClass();
        return;
    }
    KelConnectionEl::deleteDependency(gone);
}

// ==== the class element's connections

namespace {

bool hasKey(const KelTable& table, const char* key)
{
    return table.entryExists(KelAtom(key));
}

// The element of a stored connection: a menu, a dialog or an object
// connection of one of its kinds, chosen by what the descriptor names.
KelProjectElement* makeConnection(KelTable& descriptor, KelClassEl& owner)
{
    const KelAtom constructor = atomEntry(descriptor, "Constructor");
    // The three embedded kinds are settled by the constructor alone, before the test for a parent
    // descriptor, and take their owner in the constructor. Each element gets and owns a copy, so
    // the descriptor passed in stays the caller's.
    if (constructor == kelElKelEmbeddedViewMenu)
        return new KelMenuEl(*new KelTable(descriptor), true, &owner);
    if (constructor == kelElKelEmbeddedView)
        return new KelDialogEl(*new KelTable(descriptor), true, &owner);
    if (constructor == kelElKelJavaEmbeddedView)
        return new KelJavaDialogEl(*new KelTable(descriptor), true, &owner);
    const KelAtom name = atomEntry(descriptor, "Interactor Name");
    // An object connection needs its parent descriptor. Without one the user is told which
    // connection of which class is affected, and null is returned.
    if (!tableEntry(&descriptor, "Parent Descriptor")) {
        KelString title;
        title.loadKpjString(10271);
        KelString message;
        message.formatKpjMessage(10272, text(name).c_str(), text(owner.elementName()).c_str());
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0);
        return nullptr;
    }
    auto* copy = new KelTable(descriptor);
    const bool readOnly = owner.isReadOnly();
    KelObjectConnection* made = nullptr;
    // The order matters: a mapper constructor decides before any key is looked at, and a
    // descriptor with both the Java and the controller key becomes a Java connection. One with
    // neither is a plain control connection.
    if (constructor == objectViewMapper())
        made = new KelObjectConnection(*copy, true, readOnly);
    else if (hasKey(descriptor, "Java Surrogate Class"))
        made = new KelJavaControlConnection(*copy, true, readOnly);
    else if (hasKey(descriptor, "Controller Class"))
        made = new KelMFCControlConnection(*copy, true, readOnly);
    else
        made = new KelControlConnection(*copy, true, readOnly);
    // The constructors used above do not take the owner, so the parent is set only now; during
    // loading parent() is not yet the owning class.
    made->setParent(&owner);
    return made;
}

KelConnectionEl* asConnection(KelProjectElement& element)
{
    return dynamic_cast<KelConnectionEl*>(&element);
}

// The sheet is titled with a dialog's or menu's name without its prefix.
KelString editingName(KelProjectElement& element)
{
    auto* connection = dynamic_cast<KelConnectionEl*>(&element);
    return KelString(text(connection ? connection->getPropertyEditingName() : element.elementName()).c_str());
}

// Passes the question on to a connection; other elements add nothing to the dead list.
void connectionDeadList(KelProjectElement& element, KelClassEl& changed, KelClassEl* parent, KelClassEl* newParent)
{
    if (auto* connection = dynamic_cast<KelConnectionEl*>(&element))
        connection->getConnectionDeadList(&changed, parent, newParent);
}

// The static object below installs these functions during static initialisation, so that loading a
// class can create its connections through the hook.
struct InstallConnectionHooks {
    InstallConnectionHooks()
    {
        KelClassEl::fConnectionFunc = &makeConnection;
        KelClassEl::fAsConnectionFunc = &asConnection;
        KelClassEl::fConnectionDeadListFunc = &connectionDeadList;
        KelProjElSelectMgr::fConnectionEditingNameFunc = &editingName;
    }
} installConnectionHooks;

} // namespace

// ==== glue

KEL_FNOFT_H(KelConnectionEl)
KEL_FNOFT_T(KelConnectionEl)
KEL_FNOFT_ET(KelConnectionEl)
KEL_FNOPT_H(KelConnectionEl, KelMemberEl, 0)
KEL_FNOPT_T(KelConnectionEl)
KEL_FIOFT_H(KelConnectionEl)
KEL_FIOFT_V(KelConnectionEl, KelArray<KelProjectElement>, 0)
KEL_FIOFT_V(KelConnectionEl, KelRef<KelClassEl>, 1)
KEL_FIOFT_V(KelConnectionEl, KelRef<KelConnectionEl>, 2)
KEL_FIOFT_V(KelConnectionEl, KelNum<bool>, 3)
KEL_FIOFT_T(KelConnectionEl)
KEL_FIOFT_E(KelConnectionEl, fMembers)
KEL_FIOFT_E(KelConnectionEl, fRightSideClass)
KEL_FIOFT_E(KelConnectionEl, fThis)
KEL_FIOFT_E(KelConnectionEl, fIsCurrentConnection)
KEL_FIOFT_ET(KelConnectionEl)
KEL_FIOPT_H(KelConnectionEl, KelMemberEl, 4)
KEL_FIOPT_E(KelConnectionEl, 0, 0)
KEL_FIOPT_E(KelConnectionEl, 1, 0)
KEL_FIOPT_E(KelConnectionEl, 2, 0)
KEL_FIOPT_E(KelConnectionEl, 3, 0)
KEL_FIOPT_T(KelConnectionEl)
KEL_CTC(KelConnectionEl, 0, KEL_BUILDER)
KEL_CREATE(KelConnectionEl)
KEL_GET_MO(KelConnectionEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelConnectionEl)

KEL_FNOFT_H(KelObjectConnection)
KEL_FNOFT_V(KelObjectConnection, void, (), 0)
KEL_FNOFT_T(KelObjectConnection)
KEL_FNOFT_E(KelObjectConnection, controlConnectionGroupChanged, kelAdapter)
KEL_FNOFT_ET(KelObjectConnection)
KEL_FNOPT_H(KelObjectConnection, KelConnectionEl, 1)
KEL_FNOPT_E(KelObjectConnection, 0)
KEL_FNOPT_T(KelObjectConnection)
KEL_FIOFT_H(KelObjectConnection)
KEL_FIOFT_T(KelObjectConnection)
KEL_FIOFT_ET(KelObjectConnection)
KEL_FIOPT_H(KelObjectConnection, KelConnectionEl, 0)
KEL_FIOPT_T(KelObjectConnection)
KEL_CTC(KelObjectConnection, 0, KEL_BUILDER)
KEL_CREATE(KelObjectConnection)
KEL_GET_MO(KelObjectConnection)
KEL_BUILDER_FORCE_INSTANTIATE(KelObjectConnection)

KEL_GLUE_WITHOUT_MEMBERS(KelControlConnection, KelObjectConnection, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlConnection)

KEL_GLUE_WITHOUT_MEMBERS(KelMFCControlConnection, KelObjectConnection, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMFCControlConnection)

KEL_FNOFT_H(KelJavaControlConnection)
KEL_FNOFT_V(KelJavaControlConnection, void, (), 0)
KEL_FNOFT_T(KelJavaControlConnection)
KEL_FNOFT_E(KelJavaControlConnection, controlConnectionGroupChanged, kelAdapter)
KEL_FNOFT_ET(KelJavaControlConnection)
KEL_FNOPT_H(KelJavaControlConnection, KelObjectConnection, 1)
KEL_FNOPT_E(KelJavaControlConnection, 0)
KEL_FNOPT_T(KelJavaControlConnection)
KEL_FIOFT_H(KelJavaControlConnection)
KEL_FIOFT_T(KelJavaControlConnection)
KEL_FIOFT_ET(KelJavaControlConnection)
KEL_FIOPT_H(KelJavaControlConnection, KelObjectConnection, 0)
KEL_FIOPT_T(KelJavaControlConnection)
KEL_CTC(KelJavaControlConnection, 0, KEL_BUILDER)
KEL_CREATE(KelJavaControlConnection)
KEL_GET_MO(KelJavaControlConnection)
KEL_BUILDER_FORCE_INSTANTIATE(KelJavaControlConnection)
