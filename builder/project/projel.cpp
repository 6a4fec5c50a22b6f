// The project element base, its clients, the adapters and the dependency
// record: the dependency protocol, the child-array announcements, the
// lookups by name and the meta file of an element.
#include "project/projel.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"
#include "project/tablefile.hpp"
#include "window/propobj.hpp"

#include <framewk.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <kelvaluenames.hpp>
#include <primitive.hpp>
#include <containe.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <typeel.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr unsigned short kInternalProbe = 1024;

// A null character pointer becomes an empty string here, because building a std::string from null
// is undefined. The lookups, the path assembly and the name comparisons below go through this and
// need no null test of their own.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelString messageText(unsigned int id)
{
    KelString message;
    message.loadKpjString(id);
    return message;
}

// The classes whose delete question puts the platform word in brackets.
constexpr const char* kPlatformNamedClasses[] = { "KelDialogEl", "KelMenuEl", "KelJavaDialogEl" };
// The trailing blank belongs to the match: "MFC Main" begins with "MFC " and gets its brackets,
// while "MFCMain" is left as it is.
constexpr const char* kPlatformWords[] = { "MFC ", "Java " };

} // namespace

// The dialog that shows a non-empty dead list and asks to go on; without
// the dependency tool there is nobody to ask, and the change is refused.
KelHookSlot<KelDialogReason (*)(KelProjectElement&)> KelProjectElement::fDependencyDialogFunc {
    [](KelProjectElement&) { return kelCreateFailed; }
};

// updateFileDependency forwards here without testing for a tool; the empty default makes that call
// a no-op until a function is installed.
KelHookSlot<void (*)(KelProjectElement&, const KelString&, bool, bool)> KelProjectElement::fFileDependencyFunc {
    [](KelProjectElement&, const KelString&, bool, bool) { }
};

// With no function installed the count is 0, the same answer that the base numConnections gives.
KelHookSlot<int (*)(KelProjectElement&, KelObjectPath*, KelConnectionEl*, bool)>
    KelProjectElement::fConnectedCountFunc { [](KelProjectElement&, KelObjectPath*, KelConnectionEl*, bool) {
        return 0;
    } };

// The default writes neither result, so a caller of getConnectionInfo then reads the -1 values set
// there before the hook is called.
KelHookSlot<void (*)(KelProjectElement&, KelObjectPath*, KelMapperEl*, int&, int&, bool)>
    KelProjectElement::fConnectionInfoFunc { [](KelProjectElement&, KelObjectPath*, KelMapperEl*, int&, int&, bool) {
    } };

// Most element commands only pass an enumerator through this slot and hold no logic themselves.
// Until a function is installed they do nothing.
KelHookSlot<void (*)(KelProjectElement::FrameCommand)> KelProjectElement::fFrameCommandFunc {
    [](KelProjectElement::FrameCommand) { }
};

// ==== the element base

KelNum<int> KelProjectElement::fCurrentViewType;
// One list for all elements: each computeReadOnlyList call empties and refills it, so it describes
// only the element checked last.
KelPrimitiveArray<KelAtomString> KelProjectElement::fReadOnlyErrorList;
KelProjectElement* KelProjectElement::fCurrentAddContextEl = nullptr;
// This and the next two hold the arguments of the resolveDependencies call whose dialog is open.
// Outside such a call they are null, null and false. They are plain pointers and own nothing.
KelProjectElement* KelProjectElement::fResolveParent = nullptr;
KelProjectElement* KelProjectElement::fResolveNewParent = nullptr;
bool KelProjectElement::fResolveInteractive = false;

KelProjectElement::KelProjectElement()
{
    fClients.setGrowSize(8);
    watchOwnMembers(true);
}

// The clients are not copied: whoever watches the original has to register with the copy
// separately. The copy watches its own name and type but registers no read-only probe, hence the
// false.
KelProjectElement::KelProjectElement(const KelProjectElement& other)
    : KelObject(other), fName(other.fName), fType(other.fType), fIsReadOnly(other.fIsReadOnly),
      fElementName(other.fElementName)
{
    fClients.setGrowSize(8);
    watchOwnMembers(false);
}

KelProjectElement::~KelProjectElement()
{
    // The name and type probes are registered together, so one test covers both. The read-only
    // probe has its own test below because watchOwnMembers registers it only on request.
    if (fNameProbe >= 0) {
        fName.removeProbe(fNameProbe);
        fType.removeProbe(fTypeProbe);
    }
    if (fReadOnlyProbe >= 0)
        fIsReadOnly.removeProbe(fReadOnlyProbe);
    if (fOpenShell)
        KelShell::closeShell(fOpenShell, kelCloseAsShell);
}

KelProjectElement& KelProjectElement::operator=(const KelProjectElement& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    // Assignment to itself leaves before the last lines, so it does not mark the element dirty.
    if (this == &other)
        return *this;
    KelObject::operator=(other);
    fName = other.fName;
    fType = static_cast<int>(other.fType);
    fOpenShell = other.fOpenShell;
    fElementName = other.fElementName;
    fIsReadOnly = static_cast<bool>(other.fIsReadOnly);
    // Set directly and not through isDirty(true), so the framework's own mark for unsaved work is
    // not touched by an assignment.
    fIsDirty = true;
    return *this;
}

// The element probes its own members, so that a plain assignment to fName, fType or fIsReadOnly
// reaches the clients. The chain for a name is fName, nameProbe, nameChanged, then tellClients.
// The probe numbers are kept for the destructor.
void KelProjectElement::watchOwnMembers(bool withReadOnly)
{
    fNameProbe = fName.addProbe(static_cast<KelProbeCallback>(&KelProjectElement::nameProbe), this, kInternalProbe);
    fTypeProbe = fType.addProbe(static_cast<KelProbeCallback>(&KelProjectElement::typeProbe), this, kInternalProbe);
    if (withReadOnly)
        fReadOnlyProbe = fIsReadOnly.addProbe(static_cast<KelProbeCallback>(&KelProjectElement::enableProbe), this,
                                              kInternalProbe);
}

void KelProjectElement::nameProbe(KelProbeObject*)
{
    nameChanged(fName);
}

void KelProjectElement::typeProbe(KelProbeObject*)
{
    typeChanged(fType);
}

void KelProjectElement::enableProbe(KelProbeObject*)
{
    enableChanged(fIsReadOnly);
}

// Last registered first. A client taken out while others are told is not
// told after that, and the clients that stay are each told once.
template <class Call>
void KelProjectElement::tellClients(Call call)
{
    // The round works on a snapshot of the pointers, since a client may add or remove clients
    // while it is being told. One that is added during the round is not in the snapshot and first
    // hears of the next change.
    std::vector<KelProjElClient*> clients;
    for (long i = 0; i < fClients.getLength(); ++i)
        clients.push_back(*static_cast<KelProjElClient**>(fClients.get(i)));
    for (auto client = clients.rbegin(); client != clients.rend(); ++client) {
        // The snapshot may name a client that has been removed, and perhaps destroyed, since it
        // was taken. Only the pointer value is compared with the live list, and it is dereferenced
        // only after it has been found there.
        bool present = false;
        for (long i = 0; i < fClients.getLength() && !present; ++i)
            present = *static_cast<KelProjElClient**>(fClients.get(i)) == *client;
        if (present)
            call(**client);
    }
}

void KelProjectElement::nameChanged(KelString&)
{
    tellClients([this](KelProjElClient& client) { client.nameChanged(this); });
}

void KelProjectElement::typeChanged(KelNum<int>&)
{
    tellClients([this](KelProjElClient& client) { client.typeChanged(this); });
}

void KelProjectElement::enableChanged(KelNum<bool>&)
{
    tellClients([this](KelProjElClient& client) { client.enableChanged(this); });
}

void KelProjectElement::elementChanged()
{
    tellClients([this](KelProjElClient& client) { client.elementChanged(this); });
}

// The child must already be in the array at this index. fActiveElement carries it for the length
// of the round, since childrenChanged receives the array but not the child, and it is cleared when
// all clients have been told.
void KelProjectElement::announceChild(KelObjectDataArray& array, long index, int state)
{
    // Held by a reference, so that the child outlasts the round even if a client takes it out of
    // the array.
    KelRef<KelProjectElement> child = elementAt(array, index);
    array.fActiveElement.setKelData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProjectElement*>(child))));
    tellClients([&](KelProjElClient& client) {
        client.childrenChanged(this, array, static_cast<KelProjElClient::ChildState>(state));
    });
    array.fActiveElement.setKelData(KelData());
}

// --- the object's operations

KelTable& KelProjectElement::getProperties(bool)
{
    // The table is allocated for the caller although it is returned by reference. The caller has
    // to delete it, as saveProject does, and an override must also return a heap table or that
    // delete would be invalid.
    return *new KelTable(4);
}

bool KelProjectElement::setProperty(const KelAtom& key, KelData& value, bool)
{
    // The flag is dropped here, so an element that overrides only the form with two arguments
    // still handles both.
    return setProperty(key, value);
}

// --- the element's operations

KelObjectDataArray* KelProjectElement::getView()
{
    return nullptr;
}

bool KelProjectElement::isDragSource(KelDragDropData&)
{
    return false;
}

bool KelProjectElement::mightAcceptDrop(KelDragDropData&)
{
    return false;
}

bool KelProjectElement::acceptDrop(KelDragDropData&)
{
    return false;
}

KelObjectDataArray* KelProjectElement::getDependencies()
{
    return nullptr;
}

KelString KelProjectElement::getFullyQualifiedName()
{
    return fName;
}

KelObjectDataArray* KelProjectElement::getDeadDependencies()
{
    return nullptr;
}

int KelProjectElement::numConnections(KelObjectPath*, KelConnectionEl*, bool)
{
    return 0;
}

int KelProjectElement::numConnections()
{
    return 0;
}

// Falls back on getView, so an element that overrides only getView shows the same children when
// connections are drawn.
KelObjectDataArray* KelProjectElement::getConnectionView()
{
    return getView();
}

// A label edit is treated as a change of the "Name" property: whatever setProperty answers decides
// whether the label is accepted. The base setProperty accepts everything and stores nothing.
bool KelProjectElement::validateChangeLabel(KelString& newLabel)
{
    KelData value(newLabel);
    return setProperty(KelAtom("Name"), value);
}

// The base refuses deletion, so an element class has to opt in by overriding this.
bool KelProjectElement::canDelete(bool)
{
    return false;
}

KelProjectElement::ProjectKind KelProjectElement::getKind()
{
    return kelPlainElement;
}

KelString KelProjectElement::getValidDropName()
{
    return KelString("");
}

void KelProjectElement::select() { }

// computeReadOnlyList looks this name up among the project's classes to find whose read-only state
// counts. The base answers with the element's own name, so the element is then looked up as its
// own owner.
KelAtom KelProjectElement::ownerClassName()
{
    return fElementName;
}

KelAtom KelProjectElement::memberName()
{
    return KelAtom();
}

KelAtom KelProjectElement::className()
{
    return KelAtom();
}

bool KelProjectElement::setProperty(const KelAtom&, KelData&)
{
    return true;
}

bool KelProjectElement::propertyChanged(KelTypedSeq&, KelData&, const KelAtom&, KelData&)
{
    return true;
}

void KelProjectElement::setProperties(KelTable&) { }

// Adds one entry to the given table, keyed by the element's name. For an element named Main, out
// holds under "Main" a nested table with its "Name" and, under "MetaFile", the relative path from
// getMetaFilePath.
void KelProjectElement::getMetaProperties(KelTable& out)
{
    auto* entry = new KelTable(4);
    entry->set(KelAtom("Name"), KelData(fElementName));
    entry->set(KelAtom("MetaFile"), KelData(getMetaFilePath()));
    out.set(fElementName, KelData(entry));
}

KelTable* KelProjectElement::getPropertyTable()
{
    return nullptr;
}

void KelProjectElement::saveProject(KelFilePath directory)
{
    // Separators of both kinds are stripped from the end before one is added, so "work", "work/"
    // and "work\\" all lead to "work/" followed by the relative meta path.
    std::string place = text(directory);
    while (!place.empty() && (place.back() == '/' || place.back() == '\\'))
        place.pop_back();
    place += '/';
    KelFilePath path((place + text(getMetaFilePath())).c_str());
    KelFilePath folder(path.getDrivePath());
    // The folder is taken from the full path, so it includes the meta directory below the given
    // one. It must exist before the table file is written.
    if (!folder.directoryExists())
        folder.createDirectory(true);
    // getProperties hands over a heap table, so it is deleted on both ways out: after a normal
    // write, and before an exception from the write is passed on to the caller.
    KelTable* table = &getProperties(false);
    try {
        kelWriteTableFile(*table, path);
    } catch (...) {
        delete table;
        throw;
    }
    delete table;
}

// Gives a path relative to the project directory, built from the three overridable parts below.
// With the base parts and a file name of Main it has directory meta, name Main and type meta;
// saveProject puts the project directory in front.
KelString KelProjectElement::getMetaFilePath()
{
    // Assembled, not parsed: a name with dots in it keeps them all.
    std::vector<char> path(4096);
    std::string directory = text(getMetaFileDir()) + "\\";
    KelFilePath::assemblePath(path.data(), "", directory.c_str(), static_cast<const char*>(getMetaFileName()),
                              static_cast<const char*>(getMetaFileType()));
    return KelString(path.data());
}

KelString KelProjectElement::getMetaFileDir()
{
    return KelString("meta");
}

// An element name may hold characters that a file name cannot, so it is passed through the file
// name conversion first. The file name can therefore differ from the element name.
KelString KelProjectElement::getMetaFileName()
{
    return kelMakeValidFileName(KelString(fElementName));
}

KelString KelProjectElement::getMetaFileType()
{
    return KelString("meta");
}

KelAtom KelProjectElement::getDefaultName(const KelString&)
{
    return KelAtom();
}

long KelProjectElement::getIndex(KelObjectDataArray& array, const KelAtom& name)
{
    return getElementNameIndex(array, name);
}

void KelProjectElement::addElement(KelProjectElement*, bool) { }

// A negative index appends, any other inserts before the element now at that place. The
// announcement comes last and uses the final index, so clients find the child already in the
// array.
void KelProjectElement::addElement(KelObjectDataArray& array, KelProjectElement* element, long index)
{
    const KelData value(static_cast<const KelProbeObject*>(element));
    if (index < 0)
        index = array.addData(value);
    else
        array.insertDataAt(index, value, 1);
    announceChild(array, index, KelProjElClient::kelChildAdded);
}

KelRef<KelTypeElement> KelProjectElement::createTypeElement(KelObjectPath*)
{
    return KelRef<KelTypeElement>();
}

// The label fName is derived from the identity fElementName. Writing fName fires the name probe,
// so the clients hear of the new name from here.
void KelProjectElement::computeName()
{
    fName = KelString(fElementName);
}

// The base refuses this and the change, delete and move operations below by answering false. A
// container element overrides those that it supports.
bool KelProjectElement::deleteSelf(bool)
{
    return false;
}

bool KelProjectElement::changeElement(KelProjectElement*)
{
    return false;
}

bool KelProjectElement::deleteElement(KelProjectElement*, bool)
{
    return false;
}

bool KelProjectElement::moveElement(KelProjectElement*, KelProjectElement*)
{
    return false;
}

void KelProjectElement::copyElement(KelProjectElement*, KelProjectElement*) { }

// Collects the names of the read-only classes that own dependents of this element and answers
// whether there are any. A true answer means that the change would reach into classes which may
// not be modified. Without a project or a dependents array the list is left empty and the answer
// is false.
bool KelProjectElement::computeReadOnlyList()
{
    fReadOnlyErrorList.removeAll(false);
    KelObjectDataArray* dependents = getDependencies();
    KelProject* project = KelProjectData::getProject();
    if (!dependents || !project)
        return false;
    for (long i = 0; i < dependents->length(); ++i) {
        KelProjectElement* dependent = elementAt(*dependents, i);
        if (!dependent)
            continue;
        // The read-only state is taken from the owning class, not from the dependent itself. A
        // dependent whose owner the project does not know cannot block the change.
        KelProjectElement* owner = project->findClassElement(dependent->ownerClassName());
        if (!owner || !owner->isReadOnly())
            continue;
        const KelAtomString name(KelString(owner->elementName()));
        bool listed = false;
        // Several dependents can share an owner: three fields of one read-only class give one name
        // in the list. The comparison is by text.
        for (long k = 0; k < fReadOnlyErrorList.length() && !listed; ++k)
            listed = KelString(fReadOnlyErrorList.elementAt(k)) == KelString(name);
        if (!listed)
            fReadOnlyErrorList.add(name);
    }
    return fReadOnlyErrorList.length() > 0;
}

void KelProjectElement::deleteDependency(KelProjectElement*) { }

void KelProjectElement::changeDependency(KelProjectElement*) { }

// Rebuilds the dead list: the dependents that would no longer be valid after the change described
// by a and b. Those two are only passed on to dependencyValid. The list from an earlier call is
// dropped first, and an element without both arrays keeps no list, so resolveDependencies finds
// nothing dead for it.
void KelProjectElement::computeDeadList(KelProjectElement* a, KelProjectElement* b)
{
    KelObjectDataArray* dead = getDeadDependencies();
    KelObjectDataArray* dependents = getDependencies();
    if (!dead || !dependents)
        return;
    dead->removeAll(false);
    for (long i = 0; i < dependents->length(); ++i) {
        KelProjectElement* dependent = elementAt(*dependents, i);
        if (!dependent)
            continue;
        // Looks by pointer, so a dependent that occurs twice among the dependents is asked and
        // listed only once if it is dead.
        bool listed = false;
        for (long k = 0; k < dead->length() && !listed; ++k)
            listed = elementAt(*dead, k) == dependent;
        if (!listed && !dependent->dependencyValid(this, a, b))
            dead->addData(KelData(static_cast<const KelProbeObject*>(dependent)));
    }
}

// Expects computeDeadList to have run, as it only reads the dead list. Three cases follow: a
// non-empty list opens the dependency dialog, whether interactive is set or not; an empty list
// with interactive set asks a plain yes or no question; an empty list without it agrees silently.
// False means that the change must not go ahead.
bool KelProjectElement::resolveDependencies(KelProjectElement* a, KelProjectElement* b, bool interactive)
{
    bool answer = false;
    // Holds the array for the whole call, because the dialog runs in between and the code goes on
    // using this element's lists.
    KelRef<KelObject> deadHeld = getDeadDependencies();
    KelObjectDataArray* dead = getDeadDependencies();
    if (dead && dead->length() > 0) {
        dead->expand(true, 0, nullptr);
        // The arguments stay readable while the dialog is open, and no
        // longer, however it ends.
        struct Arguments {
            // The earlier values are saved and put back rather than cleared, so a resolve started
            // from within an open dialog leaves the outer dialog's arguments intact when it ends.
            Arguments(KelProjectElement* a, KelProjectElement* b, bool interactive)
                : fParent(fResolveParent), fNewParent(fResolveNewParent), fInteractive(fResolveInteractive)
            {
                fResolveParent = a;
                fResolveNewParent = b;
                fResolveInteractive = interactive;
            }
            ~Arguments()
            {
                fResolveParent = fParent;
                fResolveNewParent = fNewParent;
                fResolveInteractive = fInteractive;
            }
            KelProjectElement* fParent;
            KelProjectElement* fNewParent;
            bool fInteractive;
        };
        KelDialogReason reason = kelCancelCallback;
        {
            // The inner block ends as soon as the dialog answers, so the shared arguments are
            // restored before the read-only check and its message run. The destructor also
            // restores them if the dialog function throws.
            Arguments open(a, b, interactive);
            reason = fDependencyDialogFunc(*this);
        }
        // A type change that led here tells the property list that a
        // dialog came between, so that the list reads its row again.
        KelTypePropertyObject::fTypeMessageDisplayed = true;
        if (reason == kelOKCallback) {
            KelProject* project = KelProjectData::getProject();
            // An OK is not enough in a multi-user project: it is overruled when a dependent
            // belongs to a read-only class. computeReadOnlyList is evaluated last, so a
            // single-user project does not pay for the walk, and without a project the OK stands.
            answer = !(project && project->isMultiUser() && computeReadOnlyList());
            if (!answer)
                showReadOnlyError();
        }
    } else if (interactive) {
        // A copy for display; the element's own name is not changed by the brackets added below.
        KelString shown(fElementName);
        for (const char* cls : kPlatformNamedClasses) {
            // The class has to match by its exact name, so an element of a class derived from one
            // of these keeps its name unbracketed.
            if (kelGetMetaObject()->className() != KelAtom(cls))
                continue;
            for (const char* word : kPlatformWords) {
                const std::string name = text(shown);
                const std::size_t blank = name.find(' ');
                // For "MFC Main" the blank is at 3, the first four characters equal "MFC ", and
                // the parts join to "(MFC) Main". The blank in the middle comes from the second
                // substr. A name without a blank is shown as it is.
                if (blank != std::string::npos && name.substr(0, blank + 1) == word) {
                    shown = KelString(("(" + name.substr(0, blank) + ")" + name.substr(blank)).c_str());
                    break;
                }
            }
        }
        KelString question;
        question.formatKpjMessage(10067, static_cast<const char*>(shown));
        KelMessage box;
        const KelMessageBoxResponse response =
            box.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelTaskModal, question, messageText(10068), 0);
        KelTypePropertyObject::fTypeMessageDisplayed = true;
        answer = response == kelResponseYes;
    } else {
        answer = true;
    }
    // Any agreement marks the file as unsaved, the silent one included, because the caller is now
    // expected to carry out the change.
    if (answer)
        KelFramework::fFileNeedsSaving = true;
    return answer;
}

void KelProjectElement::includeSubClassChanged(KelNum<bool>*) { }

void KelProjectElement::showReadOnlyError()
{
    KelDialogArg dialog(KelAtom("Dialog"));
    createDialogWait(dialog);
}

// Carries out what resolveDependencies agreed to, in three steps: the dead dependents drop their
// use of this element, the remaining ones adapt to its new state, and then this element's own
// dependencies are computed afresh. The dead come first, so that those which take themselves off
// the dependents list are not told to adapt as well.
void KelProjectElement::changeDependencies(KelProjectElement*, bool)
{
    if (KelObjectDataArray* dead = getDeadDependencies()) {
        // Both loops run from the end, so an entry that is removed during its own call does not
        // shift the ones still to come. If more entries go, elementAt answers null for an index
        // past the end, and the reference keeps the entry alive while it is being told.
        for (long i = dead->length() - 1; i >= 0; --i) {
            KelRef<KelProjectElement> entry = elementAt(*dead, i);
            if (entry)
                entry->deleteDependency(this);
        }
        dead->removeAll(false);
    }
    if (KelObjectDataArray* dependents = getDependencies()) {
        for (long i = dependents->length() - 1; i >= 0; --i) {
            KelRef<KelProjectElement> entry = elementAt(*dependents, i);
            if (entry)
                entry->changeDependency(this);
        }
    }
    computeDependencies(true);
}

// Counts every dependency as broken by default, so a dependent that does not override this ends up
// on the dead list of whatever it depends on.
bool KelProjectElement::dependencyValid(KelProjectElement*, KelProjectElement*, KelProjectElement*)
{
    return false;
}

void KelProjectElement::changeDependencyName(KelProjectElement*, const KelAtom&, const KelAtom&) { }

// What an element depends on is worked out by the project, not by the element. Without a current
// project nothing is recorded.
void KelProjectElement::computeDependencies(bool flag)
{
    if (KelProject* project = KelProjectData::getProject())
        project->computeAdpDependencies(this, flag);
}

// Records this element as a dependent of the class called typeName, or takes it off again. A name
// without a class description is ignored.
void KelProjectElement::updateTypeDependency(const KelAtom& typeName, bool remove)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(typeName, false);
    if (!meta)
        return;
    // An array type depends on what it holds: for an array of some class the dependency is
    // recorded on that class. Only one level is unwrapped, so an array of arrays leads to the
    // inner array class. The surrogate is exempt and stands for itself.
    if (meta->isA(KelAtom("KelBaseArray")) && meta->className() != KelAtom("KelArraySurrogate")) {
        meta = KelMetaObject::getMetaObject(meta->getElementType(), false);
        if (!meta)
            return;
    }
    // A compiled class has no class element; a design-time one answers its
    // project class.
    if (auto* target = static_cast<KelProjectElement*>(meta->getClassElement()))
        target->updateDependency(*this, remove);
}

void KelProjectElement::updateFileDependency(const KelString& fileName, bool header, bool remove)
{
    fFileDependencyFunc(*this, fileName, header, remove);
}

// Here this element is the target, and the other one is entered in its dependents. Both ways go
// through getElementIndex, which also matches a record by what it stands for. A second add for the
// same pair therefore changes nothing, and a remove works with a record made only for the search.
void KelProjectElement::updateDependency(KelProjectElement& dependent, bool remove)
{
    KelObjectDataArray* dependents = getDependencies();
    if (!dependents)
        return;
    if (remove) {
        // Without notification, since the dependents are bookkeeping and not children that clients
        // follow.
        removeElement(*dependents, &dependent, false);
        return;
    }
    if (getElementIndex(*dependents, &dependent) < 0)
        dependents->addData(KelData(static_cast<const KelProbeObject*>(&dependent)));
}

// Builds the path to an array from the chain of elements leading to it. A null array, one without
// a context, or a chain with only its first entry gives an empty field path.
KelObjectPath KelProjectElement::getPath(KelObjectDataArray* array)
{
    KelObjectPath path(KelObjectPath::kelFieldPath);
    KelPathContext* context = array ? array->getPathContext() : nullptr;
    if (!context)
        return path;
    KelObjectDataArray chain;
    context->getPath(chain);
    if (chain.length() <= 1)
        return path;
    KelProjectElement* last = nullptr;
    // Entry 0 is skipped as the start of the chain. For a root, class Main, field size, class
    // KelPoint and field x, the path becomes Main, size, x: a class adds its name only at position
    // 1, since further down it is just the type of the field before it.
    for (long i = 1; i < chain.length(); ++i) {
        KelProjectElement* entry = elementAt(chain, i);
        if (!entry)
            continue;
        last = entry;
        if (entry->getKind() == kelClassKind && i > 1)
            continue;
        path.addPathElement(entry->elementName());
    }
    // The last element of the chain decides the type of path, even if its name was left out. If it
    // is neither a field nor a function, the collected names are discarded and an empty field path
    // is returned.
    const ProjectKind kind = last ? last->getKind() : kelPlainElement;
    if (kind == kelFieldKind)
        path.setPathType(KelObjectPath::kelFieldPath);
    else if (kind == kelFunctionKind)
        path.setPathType(KelObjectPath::kelFunctionPath);
    else
        path = KelObjectPath(KelObjectPath::kelFieldPath);
    return path;
}

bool KelProjectElement::canConnect()
{
    return false;
}

KelRef<KelProjectElement> KelProjectElement::createProjectElement(KelProjectElement*, bool)
{
    return KelRef<KelProjectElement>();
}

void KelProjectElement::inspect() { }

// Has to be told when the shell goes, because the destructor closes whatever fOpenShell still
// points to.
void KelProjectElement::shellBeingClosed()
{
    fOpenShell = nullptr;
    KelContainer::fRRInfo.noSelection();
}

void KelProjectElement::selected()
{
    if (fOpenShell)
        KelProjectData::selectChildView(this);
}

// Setting the mark also marks the file as unsaved. Clearing it leaves the file's mark alone, since
// other elements may still have changes.
void KelProjectElement::isDirty(bool dirty)
{
    fIsDirty = dirty;
    if (dirty)
        KelFramework::fFileNeedsSaving = true;
}

bool KelProjectElement::isDirty()
{
    return fIsDirty;
}

void KelProjectElement::generatedSuccessfully()
{
    isNew(false);
    isDirty(false);
}

// With an open shell, a real change of state also switches the view, and becoming writable marks
// the element dirty. The member is written last, so clients told by its probe find the view
// already switched.
void KelProjectElement::isReadOnly(bool readOnly)
{
    if (fOpenShell && readOnly != static_cast<bool>(fIsReadOnly)) {
        if (readOnly) {
            fOpenShell->disableView();
        } else {
            fOpenShell->enableView();
            isDirty(true);
        }
    }
    fIsReadOnly = readOnly;
}

bool KelProjectElement::isReadOnly()
{
    return fIsReadOnly;
}

// Tells the dependents that this element was renamed. Both names are passed because the dependents
// hold the old one and need it to find what to replace.
void KelProjectElement::updateNameDependency(const KelAtom& oldName, const KelAtom& newName)
{
    KelObjectDataArray* dependents = getDependencies();
    if (!dependents)
        return;
    for (long i = 0; i < dependents->length(); ++i) {
        KelRef<KelProjectElement> entry = elementAt(*dependents, i);
        if (entry)
            entry->changeDependencyName(this, oldName, newName);
    }
}

// The question before a rename, unlike the overload that tells the clients afterwards. It refuses
// only in a multi-user project where a dependent's class is read-only, and then it has already
// shown the error.
bool KelProjectElement::nameChanged(KelData&)
{
    KelProject* project = KelProjectData::getProject();
    if (project && project->isMultiUser() && computeReadOnlyList()) {
        showReadOnlyError();
        return false;
    }
    return true;
}

// Collects the properties of each child under the child's name. The outer table is newly
// allocated, and a null array gives an empty one, so the caller always has a table to work with.
// Entries that are not project elements are skipped.
KelTable& KelProjectElement::getSubPropertyList(KelObjectDataArray* array, bool forBuilder)
{
    auto* table = new KelTable(4);
    if (!array)
        return *table;
    for (long i = 0; i < array->length(); ++i) {
        if (KelProjectElement* element = elementAt(*array, i))
            table->set(element->elementName(), KelData(&element->getProperties(forBuilder)));
    }
    return *table;
}

// Appends to out and does not replace it, so the caller can put text in front. For "Enum Tag" out
// is left as it was.
void KelProjectElement::getPrimitiveTypeName(const KelAtom& type, KelString& out)
{
    if (type == KelAtom("Enum Tag"))
        return;
    KelAtom converted = type;
    kelConvertKelPrimitiveToPrimitive(converted);
    // One conversion can lead to another framework name, recognised by its "kel" prefix in any
    // case, and a second one is then tried.
    if (strncasecmp(converted.str(), "kel", 3) == 0)
        kelConvertKelPrimitiveToPrimitive(converted);
    std::string name = converted.str();
    constexpr const char kUnsigned[] = "unsigned ";
    // Moves the word behind the type: "unsigned long" loses its first 9 characters and becomes
    // "long unsigned". The blank is part of the prefix, so a plain "unsigned" stays as it is.
    if (name.compare(0, sizeof kUnsigned - 1, kUnsigned) == 0)
        name = name.substr(sizeof kUnsigned - 1) + " unsigned";
    out += KelString(name.c_str());
}

// --- the rest

void KelProjectElement::elementName(const KelAtom& name)
{
    // The identity has to be stored first, as computeName derives the label from it.
    fElementName = name;
    computeName();
}

// Registers without looking for an earlier entry: a client added twice is told twice and has to be
// removed twice. addClientIfNew is the form for callers that cannot know. The element stores only
// the pointer, so a client must remove itself before it is destroyed.
void KelProjectElement::addClient(KelProjElClient* client)
{
    fClients.push(&client);
}

void KelProjectElement::addClientIfNew(KelProjElClient* client)
{
    for (long i = 0; i < fClients.getLength(); ++i) {
        if (*static_cast<KelProjElClient**>(fClients.get(i)) == client)
            return;
    }
    addClient(client);
}

void KelProjectElement::removeClient(KelProjElClient* client)
{
    // Takes out only the latest registration of the client, which matches one addClient call. A
    // client that is not registered is ignored.
    for (long i = fClients.getLength() - 1; i >= 0; --i) {
        if (*static_cast<KelProjElClient**>(fClients.get(i)) == client) {
            fClients.del(i);
            return;
        }
    }
}

// Gives 0 when there is no current project, so callers without one all get the same number.
long KelProjectElement::getUniqueId()
{
    KelProject* project = KelProjectData::getProject();
    return project ? project->getNewProjectId() : 0;
}

void KelProjectElement::projectElementSuperSelected(KelNum<long>* index)
{
    if (index && static_cast<long>(*index) >= 0) {
        if (KelProject* project = KelProjectData::getProject())
            project->inspect();
    }
}

// The index is checked here, so a failed search can be passed in as -1 and simply gives false. The
// project is told of every removal, even when notify is false and the clients are not.
bool KelProjectElement::removeElement(KelObjectDataArray& array, long index, bool notify)
{
    if (index < 0 || index >= array.length())
        return false;
    // Taken before the removal, because the array may hold the last reference and the child is
    // still needed for the project and the clients.
    KelRef<KelProjectElement> child = elementAt(array, index);
    array.removeAt(index, 1, false);
    if (KelProject* project = KelProjectData::getProject())
        project->elementRemoved(child);
    if (notify) {
        // Clients are told after the removal, the reverse of what they may expect from a list: the
        // child is no longer in the array and can be found only through fActiveElement.
        array.fActiveElement.setKelData(
            KelData(static_cast<const KelProbeObject*>(static_cast<KelProjectElement*>(child))));
        tellClients([&](KelProjElClient& client) {
            client.childrenChanged(this, array, KelProjElClient::kelChildRemoved);
        });
        array.fActiveElement.setKelData(KelData());
    }
    return true;
}

bool KelProjectElement::removeElement(KelObjectDataArray& array, KelProjectElement* element, bool notify)
{
    return removeElement(array, getElementIndex(array, element), notify);
}

// Replaces nothing: it announces that an element already in the array has changed. An element that
// is not there is passed over silently.
void KelProjectElement::setElement(KelObjectDataArray& array, KelProjectElement* element)
{
    const long index = getElementIndex(array, element);
    if (index >= 0)
        announceChild(array, index, KelProjElClient::kelChildChanged);
}

void KelProjectElement::expandArrayView(KelObjectDataArray& array, long index)
{
    if (!array.isExpanded(index, nullptr))
        array.expand(true, index, nullptr);
}

int KelProjectElement::numRightConnections(KelObjectPath* path, KelConnectionEl* connection)
{
    return numConnections(path, connection, true);
}

int KelProjectElement::numLeftConnections(KelObjectPath* path, KelConnectionEl* connection)
{
    return numConnections(path, connection, false);
}

// Both results are set to -1 first, so that is what the caller reads without a mapper, or when the
// installed function finds nothing to write.
void KelProjectElement::getConnectionInfo(KelObjectPath* path, KelMapperEl* mapper, int& index, int& ordinal,
                                          bool rightSide)
{
    index = -1;
    ordinal = -1;
    if (mapper)
        fConnectionInfoFunc(*this, path, mapper, index, ordinal, rightSide);
}

void KelProjectElement::cutCommand() { }

void KelProjectElement::copyCommand() { }

void KelProjectElement::pasteCommand() { }

void KelProjectElement::deleteCommand()
{
    fFrameCommandFunc(FrameCommand::deleteSelection);
}

void KelProjectElement::editPropertiesCommand()
{
    fFrameCommandFunc(FrameCommand::editPropertySheet);
}

void KelProjectElement::showConnectionsCommand()
{
    fFrameCommandFunc(FrameCommand::showConnections);
}

void KelProjectElement::showDependenciesCommand()
{
    fFrameCommandFunc(FrameCommand::editDependencies);
}

void KelProjectElement::helpCommand()
{
    fFrameCommandFunc(FrameCommand::searchOnHelp);
}

void KelProjectElement::inspectCommand()
{
    // There may be no main frame, and the command then does nothing.
    if (KelFramework* framework = KelFramework::fMainFrame)
        framework->fInspectTool.activateAction();
}

void KelProjectElement::convertPlatformCommand()
{
    fFrameCommandFunc(FrameCommand::translateSelectedView);
}

// The dialog is inspected first, so that the layout tool simulates it.
void KelProjectElement::testCommand()
{
    inspectCommand();
    fFrameCommandFunc(FrameCommand::simulateLayout);
}

// --- lookups

KelProjectElement* KelProjectElement::elementAt(KelObjectDataArray& array, long index)
{
    if (index < 0 || index >= array.length())
        return nullptr;
    return dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(array.getElementPtr(index)));
}

void KelProjectElement::selectElement(KelObjectDataArray& array, const KelAtom& name)
{
    const long index = getElementNameIndex(array, name);
    if (index >= 0)
        array.singleSelectAt(index, 0, nullptr);
}

KelProjectElement* KelProjectElement::getElement(KelObjectDataArray& array, const KelAtom& name)
{
    return elementAt(array, getElementNameIndex(array, name));
}

// Compares the identity, not the label fName, and compares it exactly. With duplicates the first
// one is found; -1 means none.
long KelProjectElement::getElementNameIndex(KelObjectDataArray& array, const KelAtom& name)
{
    for (long i = 0; i < array.length(); ++i) {
        KelProjectElement* element = elementAt(array, i);
        if (element && element->elementName() == name)
            return i;
    }
    return -1;
}

// Finds an element by pointer, or a dependency record by what it stands for. Records are made anew
// for each call of addDependency, so a pointer alone would not find the one entered earlier for
// the same dependent and adapter.
long KelProjectElement::getElementIndex(KelObjectDataArray& array, KelProjectElement* element)
{
    auto* record = dynamic_cast<KelDependencyEl*>(element);
    for (long i = 0; i < array.length(); ++i) {
        KelProjectElement* entry = elementAt(array, i);
        if (entry == element)
            return i;
        auto* entryRecord = dynamic_cast<KelDependencyEl*>(entry);
        if (record && entryRecord && record->standsForSameAs(*entryRecord))
            return i;
    }
    return -1;
}

// Expects an array already sorted by name and gives the place that keeps it sorted. With "A" and
// "C" present, "B" goes to 1 and "D" to the end at 2. An equal name goes behind the existing ones,
// because only a strictly greater entry stops the search.
long KelProjectElement::findInsertLocation(const KelAtom& name, KelArray<KelProjectElement>& array)
{
    for (long i = 0; i < array.length(); ++i) {
        KelProjectElement* element = elementAt(array, i);
        // By the names' text: atoms order by when they were made.
        if (element && std::strcmp(name.str(), element->elementName().str()) < 0)
            return i;
    }
    return array.length();
}

bool KelProjectElement::nameFound(KelObjectDataArray& array, const KelAtom& name)
{
    if (getElementNameIndex(array, name) >= 0)
        return true;
    // Among the project's types the project's own name counts as taken too, so no type is given
    // the name of the project by default.
    return &array == KelProjectData::getProjectTypes() && KelString(name) == KelProjectData::getProjectName();
}

// Takes the lowest free number, counting from 1: with Field1 and Field3 present, the prefix
// "Field" gives Field2. The loop has no limit but ends, since a finite array can occupy only
// finitely many numbers.
KelAtom KelProjectElement::getDefaultListName(KelObjectDataArray& array, const KelString& prefix)
{
    for (long n = 1;; ++n) {
        const std::string candidate = text(prefix) + std::to_string(n);
        const KelAtom name(candidate.c_str());
        if (!nameFound(array, name))
            return name;
    }
}

// Compares the labels without regard to case, unlike getElementNameIndex, which needs an exact
// match of the identity.
bool lookupProjectElementByName(const KelProjectElement& a, const KelProjectElement& b)
{
    return strcasecmp(text(a.fName).c_str(), text(b.fName).c_str()) == 0;
}

// Negative, zero or positive in the manner of strcasecmp, and zero for exactly the pairs that the
// function above calls equal.
int sortProjectElementsByName(const KelProjectElement& a, const KelProjectElement& b)
{
    return strcasecmp(text(a.fName).c_str(), text(b.fName).c_str());
}

// ==== clients

KelProjElClient::~KelProjElClient() = default;

KelProjElClient& KelProjElClient::operator=(const KelProjElClient& other)
{
    KelObject::operator=(other);
    return *this;
}

// The notices are empty here, so a client overrides only those it cares about.
void KelProjElClient::nameChanged(KelProjectElement*) { }
void KelProjElClient::typeChanged(KelProjectElement*) { }
void KelProjElClient::elementChanged(KelProjectElement*) { }
void KelProjElClient::enableChanged(KelProjectElement*) { }
void KelProjElClient::childrenChanged(KelProjectElement*, KelObjectDataArray&, ChildState) { }

// ==== adapters

KelAdapter::KelAdapter(const KelAtom& name)
{
    setName(name);
}

KelAdapter::~KelAdapter() = default;

KelAdapter& KelAdapter::operator=(const KelAdapter& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    return *this;
}

void KelAdapter::setName(const KelAtom& name)
{
    // The identity only: an adapter's label is its own.
    setNameAtom(name);
}

KelDependencyAdp::~KelDependencyAdp() = default;

KelDependencyAdp& KelDependencyAdp::operator=(const KelDependencyAdp& other)
{
    KelAdapter::operator=(other);
    return *this;
}

void KelDependencyAdp::computeDependencies(KelProjectElement&, bool) { }

// An adapter that does not override this declares its dependencies broken, and the dependents then
// appear on the dead list.
bool KelDependencyAdp::dependencyValid(KelProjectElement&, KelProjectElement*, KelProjectElement*,
                                       KelProjectElement*)
{
    return false;
}

void KelDependencyAdp::deleteDependency(KelProjectElement&, KelProjectElement*) { }

void KelDependencyAdp::changeDependency(KelProjectElement&, KelProjectElement*) { }

void KelDependencyAdp::changeDependencyName(KelProjectElement&, KelProjectElement*, const KelAtom&, const KelAtom&) { }

// Enters dependent in the dependents of target, or removes it, by way of a record that ties it to
// this adapter. A null target is accepted and ignored, so callers can pass on the result of a
// failed lookup.
void KelDependencyAdp::addDependency(KelProjectElement* dependent, KelProjectElement* target, bool remove)
{
    if (!target)
        return;
    // For a removal, or when the pair is already entered, the record serves only as a search key:
    // updateDependency compares it by dependent and adapter. The reference then releases it at the
    // end of the call.
    KelRef<KelProjectElement> record = new KelDependencyEl(dependent, this);
    target->updateDependency(*record, remove);
}

void KelDependencyAdp::computeDeadList(KelProjectElement& element, KelProjectElement* a, KelProjectElement* b)
{
    // The class is compared by exact name. The pointer is set before the dead list is computed, so
    // it is in place while the dependents are asked whether they are still valid.
    if (element.kelGetMetaObject()->className() == KelAtom("KelClassEl"))
        KelProject::fCurrentDeleted = &element;
    element.computeDeadList(a, b);
}

KelPropertyAdp::~KelPropertyAdp() = default;

KelPropertyAdp& KelPropertyAdp::operator=(const KelPropertyAdp& other)
{
    KelAdapter::operator=(other);
    return *this;
}

void KelPropertyAdp::filterPropertyTable(KelProjectElement&, KelTable&) { }

// Both forms accept the change by default, so an adapter has to override them to refuse one.
bool KelPropertyAdp::propertyChanged(KelProjectElement&, KelTypedSeq&, KelData&, const KelAtom&, KelData&)
{
    return true;
}

bool KelPropertyAdp::propertyChanged(KelProjectElement&, const KelAtom&, KelData&)
{
    return true;
}

// ==== the dependency record

KelDependencyEl::KelDependencyEl(KelProjectElement* dependent, KelDependencyAdp* adapter)
    : fDependent(dependent), fAdapter(adapter)
{
    // The type and name are copied once, so the record can be shown like the element it stands
    // for. A null dependent is allowed; the forwarding calls below test for it.
    if (dependent) {
        fType = static_cast<int>(dependent->fType);
        fName = dependent->fName;
    }
}

// The copy refers to the same dependent and adapter, so standsForSameAs treats it as equal to the
// original.
KelDependencyEl::KelDependencyEl(const KelDependencyEl& other)
    : KelProjectElement(other), fDependent(other.fDependent), fAdapter(other.fAdapter)
{
}

KelDependencyEl::~KelDependencyEl() = default;

KelDependencyEl& KelDependencyEl::operator=(const KelDependencyEl& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fDependent = other.fDependent;
    fAdapter = other.fAdapter;
    return *this;
}

// Gives null when there is no adapter or when the held object is not a dependency adapter, so the
// callers below need only one test.
KelDependencyAdp* KelDependencyEl::getDependencyAdp() const
{
    return dynamic_cast<KelDependencyAdp*>(static_cast<KelObject*>(fAdapter));
}

// Both parts have to agree: one dependent can depend on the same target through two adapters, and
// these are two separate entries.
bool KelDependencyEl::standsForSameAs(const KelDependencyEl& other) const
{
    return getProjEl() == other.getProjEl() && getDependencyAdp() == other.getDependencyAdp();
}

// A record keeps no lists of its own: it answers with those of its dependent, so code that follows
// dependents from one to the next passes straight through it.
KelObjectDataArray* KelDependencyEl::getDependencies()
{
    return fDependent ? fDependent->getDependencies() : nullptr;
}

KelObjectDataArray* KelDependencyEl::getDeadDependencies()
{
    return fDependent ? fDependent->getDeadDependencies() : nullptr;
}

// A target calls its dependents without knowing that some are records. The record passes the call
// to its adapter and adds the element it stands for, and without either of them it does nothing.
// The other forwarding methods follow the same pattern.
void KelDependencyEl::deleteDependency(KelProjectElement* gone)
{
    if (KelDependencyAdp* adapter = getDependencyAdp(); adapter && fDependent)
        adapter->deleteDependency(*fDependent, gone);
}

void KelDependencyEl::changeDependency(KelProjectElement* changed)
{
    if (KelDependencyAdp* adapter = getDependencyAdp(); adapter && fDependent)
        adapter->changeDependency(*fDependent, changed);
}

void KelDependencyEl::computeDeadList(KelProjectElement* a, KelProjectElement* b)
{
    if (KelDependencyAdp* adapter = getDependencyAdp(); adapter && fDependent)
        adapter->computeDeadList(*fDependent, a, b);
}

// Without an adapter or a dependent the answer is false, so a record that has lost either one is
// put on the dead list and not kept as valid.
bool KelDependencyEl::dependencyValid(KelProjectElement* changed, KelProjectElement* a, KelProjectElement* b)
{
    KelDependencyAdp* adapter = getDependencyAdp();
    return adapter && fDependent && adapter->dependencyValid(*fDependent, changed, a, b);
}

void KelDependencyEl::changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName)
{
    if (KelDependencyAdp* adapter = getDependencyAdp(); adapter && fDependent)
        adapter->changeDependencyName(*fDependent, renamed, oldName, newName);
}

void KelDependencyEl::computeDependencies(bool flag)
{
    if (KelDependencyAdp* adapter = getDependencyAdp(); adapter && fDependent)
        adapter->computeDependencies(*fDependent, flag);
}

// ==== glue

KEL_FNOFT_H(KelProjectElement)
KEL_FNOFT_V(KelProjectElement, KelObjectDataArray*, (), 0)
KEL_FNOFT_V(KelProjectElement, bool, (KelDragDropData&), 1)
KEL_FNOFT_V(KelProjectElement, bool, (KelDragDropData&), 2)
KEL_FNOFT_V(KelProjectElement, bool, (KelDragDropData&), 3)
KEL_FNOFT_V(KelProjectElement, KelObjectDataArray*, (), 4)
KEL_FNOFT_V(KelProjectElement, KelString, (), 5)
KEL_FNOFT_V(KelProjectElement, KelObjectDataArray*, (), 6)
KEL_FNOFT_V(KelProjectElement, int, (), 7)
KEL_FNOFT_V(KelProjectElement, KelObjectDataArray*, (), 8)
KEL_FNOFT_V(KelProjectElement, bool, (KelString&), 9)
KEL_FNOFT_V(KelProjectElement, void, (), 10)
KEL_FNOFT_V(KelProjectElement, void, (), 11)
KEL_FNOFT_V(KelProjectElement, void, (), 12)
KEL_FNOFT_V(KelProjectElement, void, (), 13)
KEL_FNOFT_V(KelProjectElement, void, (), 14)
KEL_FNOFT_V(KelProjectElement, void, (), 15)
KEL_FNOFT_V(KelProjectElement, void, (), 16)
KEL_FNOFT_V(KelProjectElement, void, (), 17)
KEL_FNOFT_V(KelProjectElement, void, (), 18)
KEL_FNOFT_V(KelProjectElement, void, (), 19)
KEL_FNOFT_V(KelProjectElement, void, (), 20)
KEL_FNOFT_V(KelProjectElement, bool, (bool), 21)
KEL_FNOFT_T(KelProjectElement)
KEL_FNOFT_E(KelProjectElement, getView, kelAdapter)
KEL_FNOFT_E(KelProjectElement, isDragSource, kelAdapter)
KEL_FNOFT_E(KelProjectElement, mightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelProjectElement, acceptDrop, kelAdapter)
KEL_FNOFT_E(KelProjectElement, getDependencies, kelAdapter)
KEL_FNOFT_E(KelProjectElement, getFullyQualifiedName, kelAdapter)
KEL_FNOFT_E(KelProjectElement, getDeadDependencies, kelAdapter)
KEL_FNOFT_E(KelProjectElement, numConnections, kelAdapter)
KEL_FNOFT_E(KelProjectElement, getConnectionView, kelAdapter)
KEL_FNOFT_E(KelProjectElement, validateChangeLabel, kelAdapter)
KEL_FNOFT_E(KelProjectElement, cutCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, copyCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, pasteCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, deleteCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, editPropertiesCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, showConnectionsCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, showDependenciesCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, helpCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, inspectCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, convertPlatformCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, testCommand, kelAdapter)
KEL_FNOFT_E(KelProjectElement, canDelete, kelAdapter)
KEL_FNOFT_ET(KelProjectElement)
KEL_FNOPT_H(KelProjectElement, KelObject, 22)
KEL_FNOPT_E(KelProjectElement, 0)
KEL_FNOPT_E(KelProjectElement, 1)
KEL_FNOPT_E(KelProjectElement, 2)
KEL_FNOPT_E(KelProjectElement, 3)
KEL_FNOPT_E(KelProjectElement, 4)
KEL_FNOPT_E(KelProjectElement, 5)
KEL_FNOPT_E(KelProjectElement, 6)
KEL_FNOPT_E(KelProjectElement, 7)
KEL_FNOPT_E(KelProjectElement, 8)
KEL_FNOPT_E(KelProjectElement, 9)
KEL_FNOPT_E(KelProjectElement, 10)
KEL_FNOPT_E(KelProjectElement, 11)
KEL_FNOPT_E(KelProjectElement, 12)
KEL_FNOPT_E(KelProjectElement, 13)
KEL_FNOPT_E(KelProjectElement, 14)
KEL_FNOPT_E(KelProjectElement, 15)
KEL_FNOPT_E(KelProjectElement, 16)
KEL_FNOPT_E(KelProjectElement, 17)
KEL_FNOPT_E(KelProjectElement, 18)
KEL_FNOPT_E(KelProjectElement, 19)
KEL_FNOPT_E(KelProjectElement, 20)
KEL_FNOPT_E(KelProjectElement, 21)
KEL_FNOPT_T(KelProjectElement)
KEL_FIOFT_H(KelProjectElement)
KEL_FIOFT_V(KelProjectElement, KelString, 0)
KEL_FIOFT_V(KelProjectElement, KelNum<int>, 1)
KEL_FIOFT_SV(KelProjectElement, KelNum<int>, 2)
KEL_FIOFT_SV(KelProjectElement, KelPrimitiveArray<KelAtomString>, 3)
KEL_FIOFT_V(KelProjectElement, KelNum<bool>, 4)
KEL_FIOFT_T(KelProjectElement)
KEL_FIOFT_E(KelProjectElement, fName)
KEL_FIOFT_E(KelProjectElement, fType)
KEL_FIOFT_E(KelProjectElement, fCurrentViewType)
KEL_FIOFT_E(KelProjectElement, fReadOnlyErrorList)
KEL_FIOFT_E(KelProjectElement, fIsReadOnly)
KEL_FIOFT_ET(KelProjectElement)
KEL_FIOPT_H(KelProjectElement, KelObject, 5)
KEL_FIOPT_E(KelProjectElement, 0, 0)
KEL_FIOPT_E(KelProjectElement, 1, 0)
KEL_FIOPT_E(KelProjectElement, 2, 1)
KEL_FIOPT_E(KelProjectElement, 3, 1)
KEL_FIOPT_E(KelProjectElement, 4, 0)
KEL_FIOPT_T(KelProjectElement)
KEL_CTC(KelProjectElement, 0, KEL_BUILDER)
KEL_CREATE(KelProjectElement)
KEL_GET_MO(KelProjectElement)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjectElement)

KEL_GLUE_WITHOUT_MEMBERS(KelProjElClient, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjElClient)

KEL_FNOFT_H(KelAdapter)
KEL_FNOFT_T(KelAdapter)
KEL_FNOFT_ET(KelAdapter)
KEL_FNOPT_H(KelAdapter, KelProjectElement, 0)
KEL_FNOPT_T(KelAdapter)
KEL_FIOFT_H(KelAdapter)
KEL_FIOFT_V(KelAdapter, KelString, 0)
KEL_FIOFT_T(KelAdapter)
KEL_FIOFT_E(KelAdapter, fConfigName)
KEL_FIOFT_ET(KelAdapter)
KEL_FIOPT_H(KelAdapter, KelProjectElement, 1)
KEL_FIOPT_E(KelAdapter, 0, 0)
KEL_FIOPT_T(KelAdapter)
KEL_CTC(KelAdapter, 0, KEL_BUILDER)
KEL_CREATE(KelAdapter)
KEL_GET_MO(KelAdapter)
KEL_BUILDER_FORCE_INSTANTIATE(KelAdapter)

KEL_GLUE_WITHOUT_MEMBERS(KelDependencyAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDependencyAdp)
KEL_GLUE_WITHOUT_MEMBERS(KelPropertyAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelPropertyAdp)
KEL_GLUE_WITHOUT_MEMBERS(KelDependencyEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDependencyEl)
