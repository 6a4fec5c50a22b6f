/*
 * Keeps a project's controls, decorations, primitives and system types in two forms: the lists in
 * use, stored in a section of the project data, and the candidate lists, whose members are flagged
 * as imported or not. init reads the section into the lists in use, then gatherCandidates copies
 * those as imported and adds the unflagged types that the run-time modules offer. save goes the
 * other way for controls, primitives and system types, rebuilding the lists in use from the
 * flagged candidates before it writes the section. Calling save before the candidates are gathered
 * would therefore store those three lists empty.
 */
#include "window/typemgr.hpp"

#include "connections/conectel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <cstring>
#include <utility>

// Explicit instantiation puts the array code for these two element types into this translation
// unit.
template class KelArray<KelTypeDescriptor>;
template class KelArray<KelControlDescriptorBuilder>;

namespace {

const KelAtom& sectionName()
{
    // Built on the first call, whereas the key atoms below are built with the program's other
    // static objects.
    static const KelAtom name("Type Manager Info");
    return name;
}

const KelAtom kTypeList("Type List");
const KelAtom kPrimitiveList("Primitive List");
const KelAtom kControlList("Control List");
const KelAtom kDecorationList("Decoration List");
const KelAtom kName("Name");
const KelAtom kType("Type");
const KelAtom kBitmap("Bitmap");
const KelAtom kPrettyName("Pretty Name");
const KelAtom kIsCollection("Is Collection");
const KelAtom kImageList("Image List");
const KelAtom kImageId("Image Id");
const KelAtom kControlType("Control Type");
const KelAtom kUseImageId("Use Image ID");
const KelAtom kWizardName("Wizard Name");

// The result can be null: tableEntry and sequenceEntry pass that on as a missing list, and save
// starts from an empty table.
KelTable* section()
{
    return KelProjectData::getBuilderInfoSection(sectionName());
}

// The section's entry under `key` when it is of `type`; null otherwise.
KelTable* tableEntry(KelTable* from, const KelAtom& key)
{
    // The stored type is checked before the cast, so a value of another kind counts as a missing
    // list and not as a table read through a wrong pointer.
    return from && from->getType(key) == kelTableType ? static_cast<KelTable*>(from->get(key)) : nullptr;
}

KelTypedSeq* sequenceEntry(KelTable* from, const KelAtom& key)
{
    return from && from->getType(key) == kelSeqType ? static_cast<KelTypedSeq*>(from->get(key)) : nullptr;
}

// Reads the values by position, which works because namesOf stores each name as both key and
// value. A null list adds nothing, and names already in `into` stay.
void appendNames(KelTable* list, KelPrimitiveArray<KelAtomString>& into)
{
    for (long i = 0; list && i < list->getLength(); ++i)
        into.add(KelAtomString(KelAtom(list->get(i))));
}

// The copy constructor of a descriptor starts its palette members afresh;
// the manager carries every member a saved entry holds.
void copyDescriptor(const KelControlDescriptor& from, KelControlDescriptor& to)
{
    // Used in both directions: candidatesFrom copies a descriptor in use into a candidate, and
    // save copies the candidate back. A control member left out here would be gone after the next
    // save. The imported flag is not carried; candidatesFrom sets it itself.
    to.fName = from.fName;
    to.fType = from.fType;
    to.fBitmap = from.fBitmap;
    to.fPrettyName = from.fPrettyName;
    to.fIsCollection = static_cast<bool>(from.fIsCollection);
    to.fImageList = from.fImageList;
    to.fImageIndex = static_cast<long>(from.fImageIndex);
    to.fControlType = static_cast<int>(from.fControlType);
    to.fWizard = from.fWizard;
    to.fUseImageId = from.fUseImageId;
}

// One stored entry of a control or decoration list; "Use Image ID" only
// where the image is not used, "Wizard Name" only where there is one.
KelTable* entryOf(KelControlDescriptor& d, bool control)
{
    auto* entry = new KelTable;
    entry->set(kName, KelData(d.fName.getAtom()));
    entry->set(kType, KelData(d.fType.getAtom()));
    if (control) {
        // By name only: a bitmap's own value points at the descriptor's
        // bitmap without holding it, and the stored section outlives it.
        const KelData name(d.fBitmap.getName());
        entry->set(kBitmap, KelData(KelResourceData { name.words().fWord0, 0 }, kelBitmapType));
    }
    entry->set(kPrettyName, KelData(d.fPrettyName));
    entry->set(kIsCollection, KelData(static_cast<bool>(d.fIsCollection)));
    entry->set(kImageList, KelData(d.fImageList.getAtom()));
    // Stored as an int, so the index has to fit one; readDescriptors widens it to long again.
    entry->set(kImageId, KelData(static_cast<int>(static_cast<long>(d.fImageIndex))));
    entry->set(kControlType, KelData(static_cast<int>(d.fControlType)));
    // A missing key is read back as true, so just the false case needs storing: a control with the
    // flag true gets no key and reads as true, one with false gets the key and reads as false.
    // Decorations get no key and are read without looking for it.
    if (control && !d.fUseImageId)
        entry->set(kUseImageId, KelData(false));
    // The default atom stands for no wizard, and readDescriptors restores that same atom when the
    // key is missing.
    if (d.fWizard.getAtom() != KelAtom())
        entry->set(kWizardName, KelData(d.fWizard.getAtom()));
    return entry;
}

// Null slots are skipped, so a list of three with one null gives two entries, and positions in the
// sequence need not match those in the list.
KelTypedSeq* sequenceOf(KelArray<KelControlDescriptor>& list, bool control)
{
    auto* sequence = new KelTypedSeq(kelTableType, list.length(), true);
    for (long i = 0; i < list.length(); ++i)
        if (KelControlDescriptor* d = list[i])
            sequence->pushValue(KelData(entryOf(*d, control)));
    return sequence;
}

KelTable* namesOf(KelPrimitiveArray<KelAtomString>& names)
{
    auto* table = new KelTable;
    for (long i = 0; i < names.length(); ++i) {
        const KelAtom name = static_cast<KelAtomString*>(names.getElementPtr(i))->getAtom();
        // The name serves as key and value, so a name that occurs twice sets the same key again.
        table->set(name, KelData(name));
    }
    return table;
}

// The framework's run-time modules, whose classes a project uses; the
// builder's own and its Java side offer none.
bool offeredModule(KelMetaObject* meta)
{
    const char* module = meta->moduleName();
    // strcmp gives 0 for equal names, so a system module passes unless it bears one of the two
    // names; a module that is not a system one fails at the first test.
    return kelIsSystemModule(meta) && std::strcmp(module, "KEL_BUILDER") != 0 && std::strcmp(module, "JAVABLD") != 0;
}

// Compares names alone and ignores the imported flag. An entry already present therefore blocks a
// later one of the same name, whichever flag either has.
bool listed(KelArray<KelTypeDescriptor>& list, const KelAtom& name)
{
    for (long i = 0; i < list.length(); ++i)
        if (list[i] && list[i]->fTypeName.getAtom() == name)
            return true;
    return false;
}

// Repeated names collapse into one candidate: A, B, A gives A and B, both flagged as imported.
void candidatesFrom(KelPrimitiveArray<KelAtomString>& inUse, KelArray<KelTypeDescriptor>& into)
{
    for (long i = 0; i < inUse.length(); ++i) {
        const KelAtom name = static_cast<KelAtomString*>(inUse.getElementPtr(i))->getAtom();
        if (!listed(into, name))
            into.add(new KelTypeDescriptor(name, true));
    }
}

// Each descriptor gets a candidate of its own, so a change to a candidate's members reaches the
// list in use when save copies it back. Unlike the overload for names, this one does not look for
// duplicates.
void candidatesFrom(KelArray<KelControlDescriptor>& inUse, KelArray<KelControlDescriptorBuilder>& into)
{
    for (long i = 0; i < inUse.length(); ++i) {
        KelControlDescriptor* d = inUse[i];
        if (!d)
            continue;
        auto* candidate = new KelControlDescriptorBuilder;
        copyDescriptor(*d, *candidate);
        candidate->fIsImported = true;
        into.add(candidate);
    }
}

} // namespace

// ==== KelTypeDescriptor

KelTypeDescriptor::KelTypeDescriptor(const KelAtom& typeName, bool imported)
{
    fTypeName = typeName;
    fIsImported = imported;
}

KelTypeDescriptor::KelTypeDescriptor(const KelTypeDescriptor& other)
    : KelObject(other), fTypeName(other.fTypeName), fIsImported(static_cast<bool>(other.fIsImported))
{
}

KelTypeDescriptor::~KelTypeDescriptor() = default;

KelTypeDescriptor& KelTypeDescriptor::operator=(const KelTypeDescriptor& other)
{
    // The compressor lives until the function returns, so it spans the base assignment and the
    // member assignments together.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fTypeName = other.fTypeName;
        fIsImported = static_cast<bool>(other.fIsImported);
    }
    return *this;
}

// ==== KelTypeMgr

KelTypeMgr::KelTypeMgr(const KelTypeMgr& other) : KelObject(other)
{
    copyLists(other);
}

KelTypeMgr::~KelTypeMgr()
{
    // Disconnecting comes first, while the lists are still whole. The release below has to happen
    // here too, because it walks the elements and the member arrays are destroyed after this body.
    // The casts give the four arrays one common base type so that a single loop can take them; the
    // type and name lists hold no control descriptors to release.
    disconnect(true, true);
    for (KelObjectDataArray* list : { static_cast<KelObjectDataArray*>(&fAllControls),
                                      static_cast<KelObjectDataArray*>(&fAllDecorations),
                                      static_cast<KelObjectDataArray*>(&fControls),
                                      static_cast<KelObjectDataArray*>(&fDecorations) })
        releaseDescriptors(*list);
}

KelTypeMgr& KelTypeMgr::operator=(const KelTypeMgr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        copyLists(other);
    }
    return *this;
}

void KelTypeMgr::copyLists(const KelTypeMgr& other)
{
    auto& from = const_cast<KelTypeMgr&>(other);
    fAllControls = from.fAllControls;
    fAllPrimitives = from.fAllPrimitives;
    fAllSystemTypes = from.fAllSystemTypes;
    fAllDecorations = from.fAllDecorations;
    fControls = from.fControls;
    fDecorations = from.fDecorations;
    fPrimitives = from.fPrimitives;
    fSystemTypes = from.fSystemTypes;
    fCardNum = static_cast<int>(from.fCardNum);
}

// Leaves the elements in the list. Callers empty the list right afterwards or are destroying it,
// since a second pass over the same elements would release them again. Elements that are not
// control descriptors are passed over by the dynamic_cast.
void KelTypeMgr::releaseDescriptors(KelObjectDataArray& list)
{
    // A dialog control lets go of its own second reference too.
    for (long i = 0; i < list.length(); ++i)
        if (auto* d = dynamic_cast<KelControlDescriptor*>(static_cast<KelProbeObject*>(list.getElementPtr(i))))
            d->releaseSelf();
}

// The saved lists must be read before gatherCandidates, which takes the imported flags from them;
// run earlier, it would flag nothing and the next save would drop the project's choices. The two
// name lists are expected to be empty on entry, because appendNames adds to them, while
// readDescriptors clears its list first.
void KelTypeMgr::init()
{
    KelTable* info = section();
    appendNames(tableEntry(info, kTypeList), fSystemTypes);
    appendNames(tableEntry(info, kPrimitiveList), fPrimitives);
    initControlList();
    initDecorationList();
    initExtensionList();
    gatherCandidates();
}

void KelTypeMgr::readDescriptors(const KelAtom& key, KelArray<KelControlDescriptor>& into, bool readsUseImageId)
{
    // Release goes before removal, since afterwards the list no longer leads to the descriptors.
    // With the list emptied first, a missing section or key leaves it empty rather than stale.
    releaseDescriptors(into);
    into.removeAll(false);
    KelTypedSeq* entries = sequenceEntry(section(), key);
    for (long i = 0; entries && i < entries->getLength(); ++i) {
        const KelData value = entries->get(i);
        // An entry that is not a table is skipped and the rest are still read.
        if (value.getType() != kelTableType)
            continue;
        auto* entry = static_cast<KelTable*>(value);
        auto* d = new KelControlDescriptor;
        d->fName = KelAtom(entry->get(kName));
        d->fType = KelAtom(entry->get(kType));
        d->fPrettyName = KelString(entry->get(kPrettyName));
        d->fIsCollection = static_cast<bool>(entry->get(kIsCollection));
        d->fImageList = KelAtom(entry->get(kImageList));
        d->fImageIndex = static_cast<long>(entry->get(kImageId));
        d->fControlType = static_cast<int>(entry->get(kControlType));
        // False needs all three: the caller reads the flag, the key is there and its value is
        // false. Decorations pass readsUseImageId as false and so always get true.
        d->fUseImageId = !readsUseImageId || !entry->entryExists(kUseImageId)
            || static_cast<bool>(entry->get(kUseImageId));
        d->fWizard = entry->entryExists(kWizardName) ? KelAtom(entry->get(kWizardName)) : KelAtom();
        into.add(d);
    }
}

void KelTypeMgr::initControlList()
{
    readDescriptors(kControlList, fControls, true);
}

void KelTypeMgr::initDecorationList()
{
    readDescriptors(kDecorationList, fDecorations, false);
}

void KelTypeMgr::initExtensionList()
{
    fExtensionTypes.removeAll(false);
    KelMetaObjectIterator all;
    // The step sits in the loop header, so the continue below still moves on to the next class.
    for (KelMetaObject* meta; (meta = all.getCurrentMetaObject()) != nullptr; all.next()) {
        // A project's class is the developer's, not a library's.
        if (meta->isProjectMO() || kelIsSystemModule(meta))
            continue;
        fExtensionTypes.add(KelAtomString(meta->className()));
    }
}

void KelTypeMgr::gatherCandidates()
{
    // The candidate lists are rebuilt from nothing. The control overload of candidatesFrom adds
    // without a duplicate check, so entries left here would appear twice.
    for (KelObjectDataArray* list : { static_cast<KelObjectDataArray*>(&fAllControls),
                                      static_cast<KelObjectDataArray*>(&fAllDecorations) }) {
        releaseDescriptors(*list);
        list->removeAll(false);
    }
    fAllPrimitives.removeAll(false);
    fAllSystemTypes.removeAll(false);
    // What is in use goes in before the modules are walked, because the first entry of a name
    // wins. With A in use and a module offering A and B, the result is A imported and B not. The
    // other way round, A would be listed as not imported and lost on save. A name in use stays a
    // candidate even when no module offers it.
    candidatesFrom(fControls, fAllControls);
    candidatesFrom(fDecorations, fAllDecorations);
    candidatesFrom(fPrimitives, fAllPrimitives);
    candidatesFrom(fSystemTypes, fAllSystemTypes);
    static const KelAtom view("KelView");
    KelMetaObjectIterator all;
    for (KelMetaObject* meta; (meta = all.getCurrentMetaObject()) != nullptr; all.next()) {
        if (meta->isProjectMO() || !offeredModule(meta))
            continue;
        const KelAtom name = meta->className();
        // Primitives go to one list and classes to the other. Classes that are a KelView are left
        // out of the system types, and meta objects of other kinds are ignored.
        if (meta->getKind() == KelMetaObject::kelMetaPrimitive) {
            if (!listed(fAllPrimitives, name))
                fAllPrimitives.add(new KelTypeDescriptor(name, false));
        } else if (meta->getKind() == KelMetaObject::kelMetaClass && !meta->isA(view)) {
            if (!listed(fAllSystemTypes, name))
                fAllSystemTypes.add(new KelTypeDescriptor(name, false));
        }
    }
}

void KelTypeMgr::save()
{
    // Safe to empty first, as the new contents are copied from fAllControls and not from this
    // list.
    releaseDescriptors(fControls);
    fControls.removeAll(false);
    for (long i = 0; i < fAllControls.length(); ++i) {
        KelControlDescriptorBuilder* candidate = fAllControls[i];
        if (!candidate || !static_cast<bool>(candidate->fIsImported))
            continue;
        // A new plain descriptor is made instead of sharing the candidate, so gatherCandidates can
        // later release the candidates without touching the list in use.
        auto* d = new KelControlDescriptor;
        copyDescriptor(*candidate, *d);
        fControls.add(d);
    }
    for (auto [candidates, inUse] : { std::pair { &fAllPrimitives, &fPrimitives },
                                      std::pair { &fAllSystemTypes, &fSystemTypes } }) {
        // Cleared first so that a type whose flag was taken away disappears: with A flagged and B
        // not, the list ends up holding A alone.
        inUse->removeAll(false);
        for (long i = 0; i < candidates->length(); ++i)
            if (KelTypeDescriptor* type = (*candidates)[i]; type && static_cast<bool>(type->fIsImported))
                inUse->add(KelAtomString(type->fTypeName.getAtom()));
    }

    // Whatever else the section holds stays; the four lists are written
    // whole, with every key init reads.
    KelTable* old = section();
    // The changes go into a copy, or a new table when there is no section yet, and the section is
    // replaced in one step by the last call. The lists in use must be rebuilt by this point,
    // because the stored values are made from them.
    auto* stored = old ? new KelTable(*old) : new KelTable;
    stored->set(kTypeList, KelData(namesOf(fSystemTypes)));
    stored->set(kPrimitiveList, KelData(namesOf(fPrimitives)));
    stored->set(kControlList, KelData(sequenceOf(fControls, true)));
    stored->set(kDecorationList, KelData(sequenceOf(fDecorations, false)));
    KelProjectData::setBuilderInfoSection(sectionName(), stored, true);
}

// ==== class glue

KEL_FNOFT_H(KelTypeDescriptor)
KEL_FNOFT_T(KelTypeDescriptor)
KEL_FNOFT_ET(KelTypeDescriptor)
KEL_FNOPT_H(KelTypeDescriptor, KelObject, 0)
KEL_FNOPT_T(KelTypeDescriptor)
KEL_FIOFT_H(KelTypeDescriptor)
KEL_FIOFT_V(KelTypeDescriptor, KelAtomString, 0)
KEL_FIOFT_V(KelTypeDescriptor, KelNum<bool>, 1)
KEL_FIOFT_T(KelTypeDescriptor)
KEL_FIOFT_E(KelTypeDescriptor, fTypeName)
KEL_FIOFT_E(KelTypeDescriptor, fIsImported)
KEL_FIOFT_ET(KelTypeDescriptor)
KEL_FIOPT_H(KelTypeDescriptor, KelObject, 2)
KEL_FIOPT_E(KelTypeDescriptor, 0, 0)
KEL_FIOPT_E(KelTypeDescriptor, 1, 0)
KEL_FIOPT_T(KelTypeDescriptor)

KEL_CTC(KelTypeDescriptor, 0, KEL_BUILDER)
KEL_CREATE(KelTypeDescriptor)
KEL_GET_MO(KelTypeDescriptor)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeDescriptor)

KEL_FNOFT_H(KelTypeMgr)
KEL_FNOFT_V(KelTypeMgr, void, (), 0)
KEL_FNOFT_V(KelTypeMgr, void, (), 1)
KEL_FNOFT_T(KelTypeMgr)
KEL_FNOFT_E(KelTypeMgr, save, kelAdapter)
KEL_FNOFT_E(KelTypeMgr, editControl, kelAdapter)
KEL_FNOFT_ET(KelTypeMgr)
KEL_FNOPT_H(KelTypeMgr, KelObject, 2)
KEL_FNOPT_E(KelTypeMgr, 0)
KEL_FNOPT_E(KelTypeMgr, 1)
KEL_FNOPT_T(KelTypeMgr)
KEL_FIOFT_H(KelTypeMgr)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelControlDescriptorBuilder>, 0)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelTypeDescriptor>, 1)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelTypeDescriptor>, 2)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelControlDescriptorBuilder>, 3)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelControlDescriptor>, 4)
KEL_FIOFT_V(KelTypeMgr, KelArray<KelControlDescriptor>, 5)
KEL_FIOFT_V(KelTypeMgr, KelPrimitiveArray<KelAtomString>, 6)
KEL_FIOFT_V(KelTypeMgr, KelPrimitiveArray<KelAtomString>, 7)
KEL_FIOFT_V(KelTypeMgr, KelPrimitiveArray<KelAtomString>, 8)
KEL_FIOFT_V(KelTypeMgr, KelNum<int>, 9)
KEL_FIOFT_T(KelTypeMgr)
KEL_FIOFT_E(KelTypeMgr, fAllControls)
KEL_FIOFT_E(KelTypeMgr, fAllPrimitives)
KEL_FIOFT_E(KelTypeMgr, fAllSystemTypes)
KEL_FIOFT_E(KelTypeMgr, fAllDecorations)
KEL_FIOFT_E(KelTypeMgr, fControls)
KEL_FIOFT_E(KelTypeMgr, fDecorations)
KEL_FIOFT_E(KelTypeMgr, fPrimitives)
KEL_FIOFT_E(KelTypeMgr, fSystemTypes)
KEL_FIOFT_E(KelTypeMgr, fExtensionTypes)
KEL_FIOFT_E(KelTypeMgr, fCardNum)
KEL_FIOFT_ET(KelTypeMgr)
KEL_FIOPT_H(KelTypeMgr, KelObject, 10)
KEL_FIOPT_E(KelTypeMgr, 0, 0)
KEL_FIOPT_E(KelTypeMgr, 1, 0)
KEL_FIOPT_E(KelTypeMgr, 2, 0)
KEL_FIOPT_E(KelTypeMgr, 3, 0)
KEL_FIOPT_E(KelTypeMgr, 4, 0)
KEL_FIOPT_E(KelTypeMgr, 5, 0)
KEL_FIOPT_E(KelTypeMgr, 6, 0)
KEL_FIOPT_E(KelTypeMgr, 7, 0)
KEL_FIOPT_E(KelTypeMgr, 8, 0)
KEL_FIOPT_E(KelTypeMgr, 9, 0)
KEL_FIOPT_T(KelTypeMgr)

KEL_CTC(KelTypeMgr, 0, KEL_BUILDER)
KEL_CREATE(KelTypeMgr)
KEL_GET_MO(KelTypeMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeMgr)
