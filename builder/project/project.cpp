// The open project: its listeners and adapters, the table written to the
// project file and the writing of it, closing, the project's property
// sheet and the checks of a new project.
#include "project/project.hpp"

#include "classes/classel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/tablefile.hpp"

#include <arglist.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <metaobj.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace {

// A KelString may convert to a null pointer, and building a std::string from null is undefined, so
// null becomes the empty text here.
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

// The value travels as a KelEnum tagged with the name of its enumeration rather than as a bare
// number; the property sheet and the file table both build their enumerated entries this way.
KelData enumValue(const char* name, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(name)), value));
}

// The pick lists of the property sheet: the texts in order, one selected.
KelData choice(std::initializer_list<const char*> texts, long selected)
{
    auto* list = new KelTypedSeq(kelStringType, static_cast<long>(texts.size()), true);
    for (const char* entry : texts)
        list->pushValue(KelData(KelString(entry)));
    list->select(selected);
    return KelData(list);
}

// Tables put into a result must be copies: saveProject deletes the result after writing, while the
// project goes on using its own tables. Null stays null.
KelTable* copyOf(const KelTable* table)
{
    return table ? new KelTable(*table) : nullptr;
}

// Null and empty count alike, so that a list without entries leaves no key in the file table.
bool hasEntries(const KelTable* table)
{
    return table && table->getLength() > 0;
}

// The entry a pick list has selected, as an atom.
KelTypedSeq* pickList(KelData& value)
{
    // A value may come as a pick list, as the property sheet shows it, or as the plain value, as
    // the file keeps it. Null tells the callers to read it as a plain value.
    return value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
}

// Reads a class or viewer name from either form of value. A list whose selection lies outside its
// entries, such as -1, gives the nil atom instead of reaching past the end.
KelAtom selectedAtom(KelData& value)
{
    KelTypedSeq* list = pickList(value);
    if (!list)
        return KelAtom(value);
    const long index = list->selected();
    return index >= 0 && index < list->getLength() ? KelAtom(list->get(index)) : KelAtom();
}

// The list form gives the selected position and the plain form the number itself, so both agree:
// "DLL Project" selected in the project type list and a plain 1 each give 1.
long selectedIndex(KelData& value)
{
    KelTypedSeq* list = pickList(value);
    return list ? list->selected() : static_cast<long>(value);
}

// The order is the order shown in the pick list. "(None)" is no class but the marker that
// setProperty tests for before it tries to make a viewer.
constexpr const char* kHelpViewers[] = { "(None)", "KelHelpViewer", "KelWinHelpViewer", "KelMultiMediaHelpViewer",
                                         "KelHTMLHelpViewer" };

// Removed by stripTemplateProperties for every project type other than 0. A key must match the
// text under which getProjectProperties or an adapter stores it, or it stays in the template.
constexpr const char* kTemplateStrippedKeys[] = { "HTML Help Viewer",  "kelHTMLTable",    "Project Access",
                                                  "Client Connection Defaults",          "Help Viewer",
                                                  "Default Help File", "Company Name",    "Product Name",
                                                  "Product Version",   "Copyright Message", "Environment" };
// Removed in addition when the type is neither 0 nor 1.
constexpr const char* kClassTemplateStrippedKeys[] = { "Java Package Name",
                                                       "Java Error Message Level",
                                                       "Java Package Name Modified",
                                                       "Java Error Message Level Modified",
                                                       "Using Legacy Database",
                                                       "Project Type" };

// The largest total projectPathChanged accepts for the composed project path; a total of exactly
// 260 still passes.
constexpr std::size_t kMaxPath = 260;

// The default of both listener hooks. Its null makes the constructor attach nothing.
KelProjectListener* noWatchListener()
{
    return nullptr;
}

// These do-nothing defaults let the hooks be called without testing first whether a function was
// put in.
void noTabToTell(KelProjectElement&, KelProjectElement*) { }

void noTab(KelProjectElement&) { }

void noTypeResolution(KelProject&) { }

} // namespace

// ==== listeners

KelProjectListener::~KelProjectListener()
{
    disconnect(true, true);
}

// The compressor lives until the return, so it spans the whole assignment. Listeners add no state
// of their own here, which leaves the base part to copy.
KelProjectListener& KelProjectListener::operator=(const KelProjectListener& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    return *this;
}

// Empty bodies for all events, so a listener overrides just those it needs. The project calls them
// through tellListeners, in the order of its listener list.
void KelProjectListener::openProjectBegin(KelTable&) { }
void KelProjectListener::openProjectEnd() { }
void KelProjectListener::saveProjectBegin() { }
void KelProjectListener::saveProjectEnd() { }
void KelProjectListener::closeProjectBegin() { }
void KelProjectListener::closeProjectEnd() { }
void KelProjectListener::generateProjectBegin() { }
void KelProjectListener::generateProjectEnd() { }
void KelProjectListener::addClass(KelClassEl*) { }
void KelProjectListener::removeClass(KelClassEl*) { }
void KelProjectListener::renameClass(KelClassEl*, KelString&) { }
void KelProjectListener::reparentClass(KelClassEl*, KelClassEl*) { }
void KelProjectListener::classSetPropertyBegin(KelClassEl*, const KelAtom&, KelData&) { }
void KelProjectListener::classSetPropertyEnd(KelClassEl*, const KelAtom&, KelData&) { }
void KelProjectListener::addMember(KelMemberEl*) { }
void KelProjectListener::removeMember(KelMemberEl*) { }
void KelProjectListener::renameMember(KelMemberEl*, KelString&) { }
void KelProjectListener::memberSetPropertyBegin(KelMemberEl*, const KelAtom&, KelData&) { }
void KelProjectListener::memberSetPropertyEnd(KelMemberEl*, const KelAtom&, KelData&) { }

// ==== the project

KelNum<int> KelProject::fDefaultLayout;
// The class a confirmed delete is working on. deleteElement sets it, a move clears it, and the
// outermost ComputeScope resets it to null.
KelProjectElement* KelProject::fCurrentDeleted = nullptr;
KelFilePath KelProject::fSavedFilePath;
// Static, so it is shared by all project objects. It is changed through projectModified and
// written to the file as "Project Modified".
bool KelProject::fProjectModified = false;
bool KelProject::fProjectOpen = false;
KelRef<KelObject> KelProject::fCurrentConnectionWizard;
// One manager serves all projects. The project that finds none makes it and remembers that in
// fOwnsSelectManager; that project alone lets it go on destruction.
KelRef<KelProjElSelectMgr> KelProject::fSelectManager;
// constinit gives the slot its default before any dynamic initialiser runs. An initialiser in
// another file may therefore fill it at start-up without this definition overwriting it later. The
// same holds for the other hook slots.
constinit KelHookSlot<KelProjectListener* (*)()> KelProject::fCreateWatchListenerFunc { &noWatchListener };
constinit KelHookSlot<KelProjectListener* (*)()> KelProject::fCreateDBListenerFunc { &noWatchListener };
constinit KelHookSlot<void (*)(KelProject&)> KelProject::fResolveTypesFunc { &noTypeResolution };
// Called by elementRemoved with a tab and the element that left.
constinit KelHookSlot<void (*)(KelProjectElement&, KelProjectElement*)> KelProject::fViewElementRemovedFunc {
    &noTabToTell
};
constinit KelHookSlot<void (*)(KelProjectElement&)> KelProject::fViewCloseFunc { &noTab };
constinit KelHookSlot<void (*)(KelProjectElement&)> KelProject::fViewSelectedFunc { &noTab };
// Called from the destructor, for a tab may outlive the project and has to drop its handle on it.
constinit KelHookSlot<void (*)(KelProjectElement&)> KelProject::fViewForgetProjectFunc { &noTab };

// The watch listener is attached before the database listener, so it hears events first. Either
// may be null when its hook makes none.
KelProject::KelProject()
{
    if (!fSelectManager) {
        fSelectManager = new KelProjElSelectMgr;
        fOwnsSelectManager = true;
    }
    fWatchListener = fCreateWatchListenerFunc();
    if (fWatchListener)
        attach(fWatchListener);
    fDBListener = fCreateDBListenerFunc();
    if (fDBListener)
        attach(fDBListener);
    // Made by class name, so this file needs no declaration of the manager. The field stays null
    // when nothing is made, which is why its users test it before calling.
    fDBManager = dynamic_cast<KelObject*>(KelMetaObject::createFromName(KelAtom("KelDBManager"), nullptr));
    fIsLegacy = false;
    connect(KelAtom("Project Mapper"));
}

// Takes the base part and the custom colours. The table pointers are not taken over: freeTables
// deletes what a project holds, and two projects holding one table would delete it twice.
KelProject::KelProject(const KelProject& other) : KelProjectElement(other), fCustomColorList(other.fCustomColorList)
{
}

KelProject::~KelProject()
{
    // A tab held elsewhere would otherwise keep a handle on a project that
    // is gone.
    fCurrentProjectView = nullptr;
    // The tabs are told while the list still holds them; emptying the list first would leave
    // nobody to tell.
    for (long i = 0; i < fProjectViewList.length(); ++i) {
        if (KelProjectElement* view = elementAt(fProjectViewList, i))
            fViewForgetProjectFunc(*view);
    }
    fProjectViewList.removeAll();
    // fOwnViews is a separate list, so its views need the same notice before their references go.
    for (long i = 0; i < fOwnViews.length(); ++i) {
        if (KelProjectElement* view = elementAt(fOwnViews, i))
            fViewForgetProjectFunc(*view);
    }
    fOwnViews.removeAll();
    // The named tab fields hold references of their own, beside the two lists, and are cleared as
    // well so that the project keeps no tab alive.
    for (KelRef<KelProjectElement>* tab :
         { &fViewsView, &fTypesView, &fStylesView, &fResourcesView, &fSystemTypesView, &fFileView })
        *tab = nullptr;
    disconnect(true, true);
    fDBListener = nullptr;
    fWatchListener = nullptr;
    freeTables();
    // A project that found the manager already there leaves it alone, since it belongs to the
    // project that made it.
    if (fOwnsSelectManager)
        fSelectManager = nullptr;
}

// Assigns the base part alone. This project's tables, listeners and tabs stay as they are, so no
// table changes owner.
KelProject& KelProject::operator=(const KelProject& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    return *this;
}

// Copies the colour dialog's shared list into the project, from where getProjectProperties writes
// it as "Custom Color List".
void KelProject::saveColorList()
{
    fCustomColorList = KelColorObject::fCustomColorList;
}

// Deletes the eight tables the project owns. It may run repeatedly, as it does when a closed
// project is later destroyed.
void KelProject::freeTables()
{
    // The loop goes over the addresses of the fields, not the pointers, so that each field can be
    // set to null after its table is deleted.
    for (KelTable** table : { &fVersionTable, &fEnumTable, &fProjectInfoTable, &fViewList, &fComposerList,
                              &fBuilderInfo, &fViewPairList, &fProjectTable }) {
        // Deleting null is harmless, so tables not yet made need no test.
        delete *table;
        *table = nullptr;
    }
}

// The project becomes owner of the three tables and later deletes them.
void KelProject::takeTables(KelTable* projectTable, KelTable* versionTable, KelTable* projectInfoTable)
{
    // Everything held so far is deleted first. The arguments must therefore not be tables this
    // project already holds, and the view, composer and enumeration tables have to be set after
    // this call, not before it.
    freeTables();
    fProjectTable = projectTable;
    fVersionTable = versionTable;
    fProjectInfoTable = projectInfoTable;
}

// --- listeners

template <class Call>
void KelProject::tellListeners(Call call)
{
    // A listener may leave the list while it is told; the others still are.
    std::vector<KelRef<KelProjectListener>> listeners;
    // References, not bare pointers, are collected, so a listener that is removed during the round
    // stays alive until it has been told.
    for (long i = 0; i < fListeners.length(); ++i)
        listeners.emplace_back(fListeners[i]);
    // The round runs over the copy: a listener attached meanwhile hears the next event, not this
    // one. With A, B and C listed and A removing B, both B and C are still told.
    for (KelRef<KelProjectListener>& listener : listeners) {
        if (listener)
            call(*listener);
    }
}

void KelProject::attach(KelProjectListener* listener)
{
    fListeners.add(listener);
}

// Takes out the first entry for the listener and returns at once, because the positions after it
// have shifted. An unknown listener changes nothing.
void KelProject::remove(KelProjectListener* listener)
{
    for (long i = 0; i < fListeners.length(); ++i) {
        if (fListeners[i] == listener) {
            fListeners.removeAt(i, 1, false);
            return;
        }
    }
}

// The table goes to the listeners by plain reference, so what one listener changes in it is seen
// by the next and by the caller.
void KelProject::openProjectBegin(KelTable& table)
{
    tellListeners([&](KelProjectListener& l) { l.openProjectBegin(table); });
}
void KelProject::openProjectEnd()
{
    tellListeners([](KelProjectListener& l) { l.openProjectEnd(); });
}
void KelProject::saveProjectBegin()
{
    tellListeners([](KelProjectListener& l) { l.saveProjectBegin(); });
}
void KelProject::saveProjectEnd()
{
    tellListeners([](KelProjectListener& l) { l.saveProjectEnd(); });
}
void KelProject::closeProjectBegin()
{
    tellListeners([](KelProjectListener& l) { l.closeProjectBegin(); });
}
void KelProject::closeProjectEnd()
{
    tellListeners([](KelProjectListener& l) { l.closeProjectEnd(); });
}
void KelProject::generateProjectBegin()
{
    tellListeners([](KelProjectListener& l) { l.generateProjectBegin(); });
}
void KelProject::generateProjectEnd()
{
    tellListeners([](KelProjectListener& l) { l.generateProjectEnd(); });
}
void KelProject::addClass(KelClassEl* cls)
{
    tellListeners([&](KelProjectListener& l) { l.addClass(cls); });
}
void KelProject::removeClass(KelClassEl* cls)
{
    tellListeners([&](KelProjectListener& l) { l.removeClass(cls); });
}
void KelProject::reparentClass(KelClassEl* cls, KelClassEl* newParent)
{
    tellListeners([&](KelProjectListener& l) { l.reparentClass(cls, newParent); });
}
// The new name is passed on by reference. A listener may alter it, and later listeners and the
// caller then see the altered name.
void KelProject::renameClass(KelClassEl* cls, KelString& newName)
{
    tellListeners([&](KelProjectListener& l) { l.renameClass(cls, newName); });
}
// Begin and End are separate calls, so the code that sets the property has to send both around the
// change. The value is the caller's own object, not a copy.
void KelProject::classSetPropertyBegin(KelClassEl* cls, const KelAtom& key, KelData& value)
{
    tellListeners([&](KelProjectListener& l) { l.classSetPropertyBegin(cls, key, value); });
}
void KelProject::classSetPropertyEnd(KelClassEl* cls, const KelAtom& key, KelData& value)
{
    tellListeners([&](KelProjectListener& l) { l.classSetPropertyEnd(cls, key, value); });
}
void KelProject::addMember(KelMemberEl* member)
{
    tellListeners([&](KelProjectListener& l) { l.addMember(member); });
}
void KelProject::removeMember(KelMemberEl* member)
{
    tellListeners([&](KelProjectListener& l) { l.removeMember(member); });
}
void KelProject::renameMember(KelMemberEl* member, KelString& newName)
{
    tellListeners([&](KelProjectListener& l) { l.renameMember(member, newName); });
}
void KelProject::memberSetPropertyBegin(KelMemberEl* member, const KelAtom& key, KelData& value)
{
    tellListeners([&](KelProjectListener& l) { l.memberSetPropertyBegin(member, key, value); });
}
void KelProject::memberSetPropertyEnd(KelMemberEl* member, const KelAtom& key, KelData& value)
{
    tellListeners([&](KelProjectListener& l) { l.memberSetPropertyEnd(member, key, value); });
}

// --- adapters

void KelProject::addProjInfoAdp(KelProjectInfoAdp* adapter)
{
    fProjInfoList.add(adapter);
}

// The first adapter with the name wins; null when there is none. Empty list places are skipped, as
// in the other adapter loops.
KelProjectInfoAdp* KelProject::getProjInfoAdp(const KelAtom& name)
{
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        KelProjectInfoAdp* adapter = fProjInfoList[i];
        if (adapter && adapter->elementName() == name)
            return adapter;
    }
    return nullptr;
}

// Any adapter can refuse the change. The first refusal ends the loop, so adapters after it are not
// asked; without adapters the change is accepted. The element is dereferenced and must not be
// null.
bool KelProject::propertyChangedAdp(KelProjectElement* element, const KelAtom& key, KelData& value)
{
    for (long i = 0; i < fPropertyAdpList.length(); ++i) {
        KelPropertyAdp* adapter = fPropertyAdpList[i];
        if (adapter && !adapter->propertyChanged(*element, key, value))
            return false;
    }
    return true;
}

// The same veto for a property nested in a table: the path says where it sits, and the old value
// goes along for comparison.
bool KelProject::propertyChangedAdp(KelProjectElement* element, KelTypedSeq& path, KelData& oldValue,
                                    const KelAtom& key, KelData& newValue)
{
    for (long i = 0; i < fPropertyAdpList.length(); ++i) {
        KelPropertyAdp* adapter = fPropertyAdpList[i];
        if (adapter && !adapter->propertyChanged(*element, path, oldValue, key, newValue))
            return false;
    }
    return true;
}

// All adapters work on the one table in list order, so a later adapter sees what an earlier one
// has taken out or changed.
void KelProject::filterPropertyAdp(KelProjectElement* element, KelTable& table)
{
    for (long i = 0; i < fPropertyAdpList.length(); ++i) {
        if (KelPropertyAdp* adapter = fPropertyAdpList[i])
            adapter->filterPropertyTable(*element, table);
    }
}

void KelProject::computeAdpDependencies(KelProjectElement* element, bool flag)
{
    for (long i = 0; i < fDependencyAdpList.length(); ++i) {
        if (KelDependencyAdp* adapter = fDependencyAdpList[i])
            adapter->computeDependencies(*element, flag);
    }
}

// The project's own dependencies are computed before those of its information adapters.
void KelProject::computeDependencies(bool flag)
{
    KelProjectElement::computeDependencies(flag);
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->computeDependencies(flag);
    }
}

// ---- deleting classes

namespace {

// Until the class elements fill the hook, a class counts as having no superclass, and
// deleteElement passes null on.
KelProjectElement* noSuperClass(KelProjectElement&)
{
    return nullptr;
}

void noSetUp(KelProjectElement&, KelProjectElement*) { }

void noStatics() { }

} // namespace

// These hooks let the delete reach the superclass and the computation's shared state through the
// general element type.
constinit KelHookSlot<KelProjectElement* (*)(KelProjectElement&)> KelProject::fSuperClassElFunc { &noSuperClass };
constinit KelHookSlot<void (*)(KelProjectElement&, KelProjectElement*)> KelProject::fSetUpComputeFunc { &noSetUp };
constinit KelHookSlot<void (*)()> KelProject::fEndComputeFunc { &noStatics };
// The number of ComputeScope objects alive, counted across deletes and moves alike.
int KelProject::ComputeScope::fDepth = 0;

// For a delete that triggers one quiet delete the depth is 2 inside the inner call. The inner
// scope brings it to 1 and leaves the state alone; the outer one brings it to 0 and clears it.
KelProject::ComputeScope::~ComputeScope()
{
    // A delete nests quiet deletes of what goes with the class: only the
    // outermost one ends the computation.
    if (--fDepth > 0)
        return;
    fCurrentDeleted = nullptr;
    fEndComputeFunc();
}

// Answers false for null, for an element that is no class and when the dependencies are not
// resolved, for instance because the user declines. In those cases the class stays in the project.
bool KelProject::deleteElement(KelProjectElement* cls, bool quiet)
{
    if (!cls || !cls->isA(KelAtom("KelClassEl")))
        return false;
    // Removing the class from the project may drop the last other reference to it, so one is held
    // until the function returns.
    KelRef<KelProjectElement> keep(cls);
    // Declared before the first early return that follows the computation, so the shared state is
    // cleared on refusal as well as on success.
    ComputeScope scope;
    KelRef<KelProjectElement> superClass(fSuperClassElFunc(*cls));
    // A quiet delete skips the computation and the question to the user and goes straight to the
    // change. It also leaves fCurrentDeleted at the class of the outer delete.
    if (!quiet) {
        fSetUpComputeFunc(*cls, superClass);
        fCurrentDeleted = cls;
        // The list of what would lose its footing must exist before resolveDependencies can act on
        // it.
        cls->computeDeadList(superClass, nullptr);
        if (!cls->resolveDependencies(superClass, nullptr, true))
            return false;
    }
    // Whatever depended on the class is changed over to the superclass while the class is still in
    // the project; only then is it removed.
    cls->changeDependencies(superClass, true);
    KelProjectData::removeClassEl(cls);
    return true;
}

// Goes through the general removeElement on the project's type list instead of calling
// deleteElement itself. False without a type list or a class; the order of the tests protects the
// dereference.
bool KelProject::deleteClassElement(KelProjectElement* cls)
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    return types && cls && removeElement(*types, cls, true);
}

bool KelProject::deleteStyleElement(KelProjectElement* style)
{
    KelObjectDataArray* styles = KelProjectData::getProjectStyles();
    return styles && style && removeElement(*styles, style, true);
}

// Tells the tabs in fProjectViewList; the views in fOwnViews are not told.
void KelProject::elementRemoved(KelProjectElement* element)
{
    for (long i = 0; i < fProjectViewList.length(); ++i) {
        if (KelProjectElement* view = elementAt(fProjectViewList, i))
            fViewElementRemovedFunc(*view, element);
    }
}

// --- accessors and queries

void KelProject::setEnumTable(KelTable* table)
{
    // Setting the table already held must do nothing, or the next line would delete the very table
    // that is to be kept.
    if (table == fEnumTable)
        return;
    // The project owns its enumeration table, so the old one ends here and the caller must not
    // delete the new one. Null simply drops the table.
    delete fEnumTable;
    fEnumTable = table;
}

// Reads the information table, not fProjectType; setProperty keeps the two in step. 1 is the place
// of "DLL Project" in the pick list, and a missing table or key counts as no DLL.
bool KelProject::isDLLProject()
{
    return fProjectInfoTable && static_cast<int>(fProjectInfoTable->getOrDefault(KelAtom("Project Type"), KelData(0))) == 1;
}

bool KelProject::isOurProject()
{
    return fProjectInfoTable && static_cast<bool>(fProjectInfoTable->getOrDefault(KelAtom("twb"), KelData(false)));
}

// An empty package name falls back to the project's name for the caller. The field itself stays
// empty, and that is what the file gets.
KelString KelProject::getJavaPackageName()
{
    return fJavaPackageName.isEmpty() ? KelString(fName) : fJavaPackageName;
}

// Counts up before answering, so a count of 0 gives 1 first, then 2. The count goes to the file as
// "Project Element Count", and nothing here lowers it, so numbers of removed elements are not
// handed out again.
long KelProject::getNewProjectId()
{
    return ++fElementCount;
}

// The table entry is written even when the name is the same, but the project counts as modified
// only on a real change.
void KelProject::setFrameworkClassName(const KelAtom& name)
{
    if (fProjectInfoTable)
        fProjectInfoTable->set(KelAtom("KelFramework"), KelData(name));
    if (fDefaultFrameworkName != name) {
        fDefaultFrameworkName = name;
        projectModified(true);
    }
}

// True also marks the framework's file as needing a save. False clears the project's flag alone
// and leaves that mark standing.
void KelProject::projectModified(bool modified)
{
    fProjectModified = modified;
    if (modified)
        KelFramework::fFileNeedsSaving = true;
}

// mightAcceptDrop compares the dragged factory entry with this name, so a change here changes what
// can be dropped.
KelString KelProject::getValidDropName()
{
    return KelString("Class");
}

// The field holds a plain KelObject reference, so the viewer is recovered by a checked cast; null
// when no viewer is set.
KelHelpViewer* KelProject::helpViewer() const
{
    return dynamic_cast<KelHelpViewer*>(static_cast<KelObject*>(fHelpViewer));
}

void KelProject::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->isReadOnly(readOnly);
    }
}

// --- the file table

KelTable& KelProject::getProperties(bool forDisplay)
{
    // Asks for the single-user form whatever fMultiUser says; saveProject calls
    // getProjectProperties itself when access matters.
    return getProjectProperties(forDisplay, false);
}

// Builds one of two tables: for display, pick lists and texts for the property sheet; otherwise
// the full table of the project file. The reference is to a table made with new, which the caller
// has to delete, as saveProject does.
KelTable& KelProject::getProjectProperties(bool forDisplay, bool multiUser)
{
    auto* result = new KelTable(4);
    if (forDisplay) {
        // The adapters write first, so where one uses a key of the project's own, the project's
        // value is set after it.
        for (long i = 0; i < fProjInfoList.length(); ++i) {
            if (KelProjectInfoAdp* adapter = fProjInfoList[i])
                adapter->getProperties(*result, true, multiUser);
        }
        // Without a project table just the adapters' entries and the custom colours are shown.
        if (fProjectTable) {
            // The flag becomes a position in the list: a multi-user project selects entry 1,
            // "Multi-User".
            result->set(KelAtom("Project Access"), choice({ "Single-User", "Multi-User" }, fMultiUser ? 1 : 0));
            result->set(KelAtom("Project Type"), choice({ "EXE Project", "DLL Project" }, fProjectType));
            result->set(KelAtom("Java Applet Main Dialog"),
                        choice({ "Popup Dialog", "Embed In Browser" }, fAppletIsEmbedded ? 1 : 0));
            result->set(KelAtom("Company Name"), KelData(fCompanyName));
            result->set(KelAtom("Product Name"), KelData(fProductName));
            result->set(KelAtom("Product Version"), KelData(fVersion));
            result->set(KelAtom("Copyright Message"), KelData(fCopyrightMsg));
            result->set(KelAtom("Default Layout"), enumValue("Default Layout", fDefaultLayout));
            result->set(KelAtom("Project Modified"), KelData(fProjectModified));
            // The legacy choice is offered only while a data source is set.
            if (fCurrentDataSource)
                result->set(KelAtom("Using Legacy Database"), KelData(static_cast<bool>(fIsLegacy)));
            if (KelProjectData::javaEnabled()) {
                result->set(KelAtom("Default Deployment"),
                            enumValue("KelProjectGalleryType", KelProjectData::getProjectGalleryType()));
                result->set(KelAtom("Java Package Name"), KelData(fJavaPackageName));
                result->set(KelAtom("Java Error Message Level"),
                            enumValue("KelJavaErrorMsgLevel", fJavaErrorMsgLevel));
            }
            // The 5 is the number of names in kHelpViewers and has to follow that list.
            auto* viewers = new KelTypedSeq(kelAtomType, 5, true);
            for (const char* viewer : kHelpViewers)
                viewers->pushValue(KelData(KelAtom(viewer)));
            // Selects the current viewer by name. A viewer name missing from the list is not
            // selected by this loop.
            for (long i = 0; i < viewers->getLength(); ++i) {
                if (KelAtom(viewers->get(i)) == fHelpViewerName) {
                    viewers->select(i);
                    break;
                }
            }
            result->set(KelAtom("Help Viewer"), KelData(viewers));
            result->set(KelAtom("Default Help File"), KelData(fDefaultHelpFile));
            if (KelHelpViewer* viewer = helpViewer())
                viewer->getProperties(*result, true);
            // Runs after all the entries above, the help viewer's included, since it can remove
            // only what is already there.
            stripTemplateProperties(*result);
        }
        // Set after the stripping, so templates show the custom colours too.
        if (fCustomColorList.getLength() > 0)
            result->set(KelAtom("Custom Color List"), KelData(new KelTypedSeq(fCustomColorList)));
        return *result;
    }

    // The file form refreshes the project's own version and information tables in place, making
    // them when missing, and then puts copies into the result.
    if (!fVersionTable)
        fVersionTable = new KelTable(4);
    if (!fProjectInfoTable)
        fProjectInfoTable = new KelTable(4);
    // Each save stamps format version 2.10, as two short values, over whatever version the table
    // held.
    fVersionTable->set(KelAtom("Major"), KelData(static_cast<short>(2)));
    fVersionTable->set(KelAtom("Minor"), KelData(static_cast<short>(10)));

    // An alias of the member table: entries set here stay with the project after the save.
    KelTable& info = *fProjectInfoTable;
    info.set(KelAtom("Name"), KelData(KelAtom(fName)));
    // The file keeps plain values where the sheet has pick lists: here the flag itself, not a list
    // with a selection.
    info.set(KelAtom("Java Applet Main Dialog"), KelData(fAppletIsEmbedded));
    info.set(KelAtom("KelFramework"), KelData(fDefaultFrameworkName));
    info.set(KelAtom("Project Type"), KelData(static_cast<int>(fProjectType)));
    info.set(KelAtom("Environment"), KelData(static_cast<int>(fDevEnviron)));
    info.set(KelAtom("Project Element Count"), KelData(fElementCount));
    info.set(KelAtom("Java Package Name"), KelData(fJavaPackageName));
    info.set(KelAtom("Java Error Message Level"), enumValue("KelJavaErrorMsgLevel", fJavaErrorMsgLevel));
    info.setOrDefault(KelAtom("Java Package Name Modified"), KelData(fJavaPackageNameModified), KelData(false), false);
    info.setOrDefault(KelAtom("Java Error Message Level Modified"), KelData(fJavaErrorMsgLevelModified),
                      KelData(false), false);
    info.setOrDefault(KelAtom("Older Than 2.2"), KelData(fOlderThan2Dot2), KelData(false), false);
    info.set(KelAtom("Company Name"), KelData(fCompanyName));
    info.set(KelAtom("Product Name"), KelData(fProductName));
    info.set(KelAtom("Product Version"), KelData(fVersion));
    info.set(KelAtom("Copyright Message"), KelData(fCopyrightMsg));
    info.setOrDefault(KelAtom("Help Viewer"), KelData(fHelpViewerName), KelData(KelAtom("(None)")), false);
    info.setOrDefault(KelAtom("Default Help File"), KelData(fDefaultHelpFile), KelData(KelString("")), false);
    info.set(KelAtom("Default Layout"), enumValue("Default Layout", fDefaultLayout));
    // The gallery type comes from the facade, where setProperty also puts it, and not from a field
    // of the project.
    info.set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", KelProjectData::getProjectGalleryType()));
    info.set(KelAtom("Using Legacy Database"), KelData(static_cast<bool>(fIsLegacy)));
    info.set(KelAtom("Project Access"), KelData(fMultiUser));
    info.set(KelAtom("Project Modified"), KelData(fProjectModified));

    auto* connection = new KelTable(4);
    // A nil atom stands for the framework instance, as propertyChanged stores it, and is expressed
    // by leaving the key out.
    if (fFirstObjectClass != KEL_NIL_ATOM)
        connection->set(KelAtom("First Object Class"), KelData(fFirstObjectClass));
    auto* dialog = new KelTable(4);
    fInitialDialogArg.getProperties(*dialog, false);
    connection->set(KelAtom("Initial Dialog"), KelData(dialog));
    info.set(KelAtom("Client Connection Defaults"), KelData(connection));

    result->set(KelAtom("Version"), KelData(copyOf(fVersionTable)));
    // The viewer writes into the information table, so this has to come before that table is
    // copied into the result.
    if (KelHelpViewer* viewer = helpViewer())
        viewer->getProperties(info, false);
    // The test for a frame precedes the type query. The keys leave the project's own information
    // table, not just the copy; fields such as fCompanyName keep their values and fill it again on
    // the next call.
    if (KelProjectData::getBuilderFramework() && KelProjectData::getProjectType() != 0)
        stripTemplateProperties(info);
    // Copied once the information is complete; entries added to it after this line would not reach
    // the file.
    result->set(KelAtom("Project"), KelData(copyOf(fProjectInfoTable)));
    if (hasEntries(fEnumTable))
        result->set(KelAtom("Enum Table"), KelData(copyOf(fEnumTable)));
    // Here the adapters come after the project's sections, so they can see or replace what is
    // already in the result.
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->getProperties(*result, false, multiUser);
    }
    const std::pair<const char*, KelTable*> lists[] = { { "View List", fViewList },
                                                        { "Composer List", fComposerList },
                                                        { "Builder Info", fBuilderInfo },
                                                        { "View Pair List", fViewPairList } };
    // A list that is null or empty adds no key.
    for (const auto& [key, list] : lists) {
        if (hasEntries(list))
            result->set(KelAtom(key), KelData(copyOf(list)));
    }
    // Merged after the keys above and before the colours, so the colour list set next takes the
    // place of one that came with the project table.
    if (fProjectTable)
        result->combine(fProjectTable);
    if (fCustomColorList.getLength() > 0)
        result->set(KelAtom("Custom Color List"), KelData(new KelTypedSeq(fCustomColorList)));
    return *result;
}

// Type 0 loses nothing, type 1 the eleven keys of the first list, and any other type those and the
// six of the second, seventeen in all. Keys that are missing are passed over.
void KelProject::stripTemplateProperties(KelTable& table)
{
    const int type = KelProjectData::getProjectType();
    if (type == 0)
        return;
    for (const char* key : kTemplateStrippedKeys)
        table.delIfExists(KelAtom(key));
    if (type == 1)
        return;
    for (const char* key : kClassTemplateStrippedKeys)
        table.delIfExists(KelAtom(key));
}

// --- saving

void KelProject::saveProject(KelFilePath path)
{
    // A save hands the message loop its time as an open does, and the
    // commands that would change, save or close the project wait for both.
    struct Busy {
        // A reference to the project's flag, beside its value on entry. The destructor puts that
        // value back, also when an exception leaves the save, so a save started inside a busy
        // operation does not end that operation's busy state.
        bool& fFlag;
        bool fWas;
        ~Busy() { fFlag = fWas; }
    } busy { fBusy, fBusy };
    // Set after the guard has noted the old value; the other way round the flag would stay true
    // for good.
    fBusy = true;
    saveProjectBegin();
    // Empty means success. The steps below report trouble by filling it or by throwing a
    // KelString.
    KelString failure;
    try {
        KelTable* table = nullptr;
        // An ordinary project has its adapters save their parts first; a template of any other
        // type writes its table alone.
        if (KelProjectData::getProjectType() == 0) {
            const KelFilePath directory(path.getDrivePath());
            for (long i = 0; i < fProjInfoList.length(); ++i) {
                KelProjectInfoAdp* adapter = fProjInfoList[i];
                if (!adapter || !adapter->canDoSaveProject())
                    continue;
                // The parts go to the directory of the project file, before the project table is
                // written. A part that throws ends the save, and the project file is left
                // untouched.
                adapter->saveProject(directory);
                // Lets waiting messages be handled between the parts, which is why fBusy has to be
                // set by now.
                if (KEL* application = KEL::KELp())
                    application->eatMessages(100);
            }
            // Built after the adapters have saved, so the table holds whatever their saving
            // changed.
            table = &getProjectProperties(false, fMultiUser);
            // A multi-user project whose file others keep read-only is not
            // written: that is reported, never passed over as a save.
            if (fMultiUser && !path.fileIsWritable()) {
                // The table is dropped here, and the failure text keeps the block below from using
                // it.
                delete table;
                failure.formatKpjMessage(10902, static_cast<const char*>(path));
            }
        } else {
            table = &getProjectProperties(false, false);
        }
        // The inner try exists for ownership: if writing throws, the table is deleted before the
        // exception goes on to the handlers below.
        if (failure.isEmpty()) {
            try {
                kelWriteTableFile(*table, path);
            } catch (...) {
                delete table;
                throw;
            }
            delete table;
            if (KEL* application = KEL::KELp())
                application->eatMessages(100);
        }
    } catch (const KelString& reason) {
        // A KelString carries a reason meant for the user and is shown below. Anything else is
        // passed on, but the listeners hear the end of the save first, so their begin is still
        // matched.
        failure = reason;
    } catch (...) {
        saveProjectEnd();
        throw;
    }
    fLastSaveFailed = !failure.isEmpty();
    if (fLastSaveFailed) {
        // The file on disk is not up to date, so the framework must go on treating it as unsaved.
        KelFramework::fFileNeedsSaving = true;
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, failure, messageText(10900), 0);
    }
    // Sent after a reported failure too; a listener that has to tell the cases apart can look at
    // fLastSaveFailed, which is set by then.
    saveProjectEnd();
}

// --- closing

void KelProject::closeProject()
{
    // Told first, while the tables, name and tabs are still there for listeners to use.
    closeProjectBegin();
    // From here on the database listener hears nothing more from this project, closeProjectEnd
    // included.
    if (fDBListener)
        remove(fDBListener);
    // Cleared before dataSourceChanged, which reads the field and tells the database manager that
    // no valid source is left.
    fCurrentDataSource = nullptr;
    dataSourceChanged();
    // An empty path takes the project's name out of the window titles.
    KelFilePath none;
    KelProjectData::pathChanged(none);
    // Tabs and adapters close before the tables are freed, so they can still read them while
    // closing.
    for (long i = 0; i < fProjectViewList.length(); ++i) {
        if (KelProjectElement* view = elementAt(fProjectViewList, i))
            fViewCloseFunc(*view);
    }
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            adapter->closeProject();
    }
    freeTables();
    // The name, first object class and initial dialog are reset because the object outlives the
    // close and must not carry them into what comes next.
    fName = KelString("");
    setNameAtom(KelAtom());
    fFirstObjectClass = KelAtom();
    fInitialDialogArg = KelDialogArg();
    closeProjectEnd();
    KelProjectData::enableDatabase(false);
}

// ==== the factory lists and the project's services

KelProject::FactoryLists KelProject::fFactoryLists;
KelObjectDataArray* KelProject::fCurrentFactory = nullptr;

namespace {

// The selection set of the project list that matters for factories: factorySelected clears this
// set, and projectSelected reacts to no other.
constexpr long kProjectSelectionSet = 10;

} // namespace

// Makes one list the source of new elements and clears the selection in the others, so that at
// most one of them shows a choice. The handlers below call it when something is selected; they
// ignore deselection, so clearing a list here does not choose another.
void KelProject::factorySelected(KelObjectDataArray* factory)
{
    FactoryLists& lists = fFactoryLists;
    // The project list keeps its selection as a numbered set, which is cleared whole; the four
    // lists below have one selected position each.
    if (lists.fProjects && lists.fProjects != factory)
        lists.fProjects->deselectAll(kProjectSelectionSet);
    for (KelObjectDataArray* list : { lists.fProjElFactory, lists.fRuntimes, lists.fExtensions, lists.fCandidates }) {
        if (!list || list == factory)
            continue;
        // A negative position means nothing is selected, and then there is nothing to clear.
        const long last = list->fSelectedAt.getValue(nullptr);
        if (last >= 0)
            list->deselectAt(last, 0);
    }
    KelProjectData::setCurrentFactory(factory);
}

void KelProject::primitiveSelected(KelNum<bool>& on)
{
    // Primitive types count as a factory only while a project is open.
    if (on && fProjectOpen)
        factorySelected(fFactoryLists.fProjElFactory);
}

void KelProject::projectSelected(KelNum<bool>& on)
{
    KelObjectDataArray* projects = fFactoryLists.fProjects;
    // The list can hold selections for other purposes; only one made in the factory set switches
    // the factory.
    if (on && projects && projects->fCurrentSelectionID == kProjectSelectionSet)
        factorySelected(projects);
}

void KelProject::runtimeSelected(KelNum<bool>& on)
{
    if (on)
        factorySelected(fFactoryLists.fRuntimes);
}

void KelProject::extensionSelected(KelNum<bool>& on)
{
    if (on)
        factorySelected(fFactoryLists.fExtensions);
}

void KelProject::candidateSelected(KelNum<bool>& on)
{
    if (on)
        factorySelected(fFactoryLists.fCandidates);
}

void KelProject::resolveTypes()
{
    fResolveTypesFunc(*this);
}

// Called by name, without arguments, on the database manager; nothing happens when there is no
// manager.
void KelProject::invokeFormWizard()
{
    KelParameterList none;
    if (fDBManager)
        fDBManager->functionInvokeByName(KelAtom("invokeFormWizard"), none);
}

// The manager's flag is true just for a KelODBCDataSource; a null source and a source of another
// class both make it false. It must run after each change of fCurrentDataSource.
void KelProject::dataSourceChanged()
{
    KelDataSource* source = fCurrentDataSource;
    if (fDBManager)
        fDBManager->setFieldByName(KelAtom("fDataSourceValid"),
                                   KelData(source != nullptr && source->isA(KelAtom("KelODBCDataSource"))));
}

// Finds a tab by its element name, such as "TypesView"; null when the project has no such tab,
// which callers use to fall back to the plain lists.
KelProjectElement* KelProject::getProjectView(const KelAtom& name)
{
    for (long i = 0; i < fProjectViewList.length(); ++i) {
        KelProjectElement* view = elementAt(fProjectViewList, i);
        if (view && view->elementName() == name)
            return view;
    }
    return nullptr;
}

// Empty, but it is entry 0 of the glue tables at the end, where the other entries are numbered
// after it.
void KelProject::projectViewChanged(int) { }

void KelProject::currentProjectViewChanged()
{
    if (KelProjectElement* view = fCurrentProjectView)
        fViewSelectedFunc(*view);
}

void KelProject::newProject() { }

void KelProject::newTemplateProject() { }

bool KelProject::doNewProject()
{
    return false;
}

// --- the property sheet

bool KelProject::setProperty(const KelAtom& key, KelData& value)
{
    bool taken = false;
    for (long i = 0; i < fProjInfoList.length(); ++i) {
        // The adapter's call stands left of the or, so it is made even when an earlier adapter has
        // already taken the property.
        if (KelProjectInfoAdp* adapter = fProjInfoList[i])
            taken = adapter->setProperty(key, value) || taken;
    }
    const std::string name = key.str();
    bool mine = true;
    if (name == "Project Type") {
        fProjectType = static_cast<int>(selectedIndex(value));
        // isDLLProject reads this table, so it has to change together with the field.
        if (fProjectInfoTable)
            fProjectInfoTable->set(key, KelData(static_cast<int>(fProjectType)));
    } else if (name == "Environment") {
    } else if (name == "Java Applet Main Dialog") {
        fAppletIsEmbedded = selectedIndex(value) != 0;
    } else if (name == "Project Framework Class") {
        fDefaultFrameworkName = selectedAtom(value);
    } else if (name == "Company Name") {
        fCompanyName = KelString(value);
    } else if (name == "Product Name") {
        fProductName = KelString(value);
    } else if (name == "Product Version") {
        fVersion = KelString(value);
    } else if (name == "Copyright Message") {
        fCopyrightMsg = KelString(value);
    } else if (name == "Help Viewer") {
        // The chosen name is kept even when no viewer can be made for it. The old viewer goes
        // first, so it does not remain under a new name.
        fHelpViewerName = selectedAtom(value);
        fHelpViewer = nullptr;
        if (fHelpViewerName != KelAtom("(None)")) {
            // Only a help viewer is kept: a name of another class makes none.
            KelMetaObject* meta = KelMetaObject::getMetaObject(fHelpViewerName, true);
            // Checked before anything is created, so a name of some other class has no object made
            // of it.
            if (meta && meta->isA(KelAtom("KelHelpViewer"))) {
                KelProbeObject* made = KelMetaObject::createFromName(fHelpViewerName, nullptr);
                if (auto* viewer = dynamic_cast<KelHelpViewer*>(made))
                    fHelpViewer = static_cast<KelObject*>(viewer);
                else
                    delete made;
            }
        }
    } else if (name == "Default Help File") {
        fDefaultHelpFile = KelString(value);
    } else if (name == "Using Legacy Database") {
        const bool was = static_cast<bool>(fIsLegacy);
        fIsLegacy = static_cast<bool>(value);
        // Types are resolved again on the change from off to on; setting the flag anew or
        // switching it off does not trigger it.
        if (!was && fIsLegacy)
            resolveTypes();
    } else if (name == "Default Layout") {
        // Static, so the layout applies to all project objects.
        fDefaultLayout = static_cast<int>(value);
    } else if (name == "Default Deployment") {
        KelProjectData::setProjectGalleryType(static_cast<short>(static_cast<int>(value)));
    } else if (name == "Java Package Name") {
        fJavaPackageName = KelString(value);
        // Marks the name as set through a property, as opposed to a default; the mark is written
        // to the file beside the name.
        fJavaPackageNameModified = true;
    } else if (name == "Java Error Message Level") {
        fJavaErrorMsgLevel = static_cast<javaErrorMsgLevel>(static_cast<int>(value));
        fJavaErrorMsgLevelModified = true;
    } else if (name == "Older Than 2.2") {
        fOlderThan2Dot2 = static_cast<bool>(value);
    } else if (name == "Project Access") {
        fMultiUser = selectedIndex(value) != 0;
    } else {
        mine = false;
    }
    // A key that neither the project nor an adapter knows leaves the modified flag alone.
    if (!mine && !taken)
        return false;
    projectModified(true);
    return true;
}

// The project handles changes below "Client Connection Defaults" itself and answers true. All
// others go to the adapters, whose answers are not used, and the result is false.
bool KelProject::propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue)
{
    // The length is tested first, since an empty path has no entry 0.
    const bool underDefaults = path.getLength() > 0 && KelAtom(path.get(0)) == KelAtom("Client Connection Defaults");
    if (!underDefaults) {
        for (long i = 0; i < fProjInfoList.length(); ++i) {
            if (KelProjectInfoAdp* adapter = fProjInfoList[i])
                adapter->propertyChanged(path, oldValue, key, newValue);
        }
        return false;
    }
    if (key != KelAtom("First Object Class"))
        return true;
    const KelAtom name(newValue);
    // This entry of the sheet is no class name; it is stored as the nil atom, which
    // getProjectProperties leaves out of the file.
    if (name == KelAtom("Use Framework Instance")) {
        fFirstObjectClass = KelAtom();
        return true;
    }
    KelMetaObject* meta = KelMetaObject::getMetaObject(name, true);
    if (!meta || !meta->isClass()) {
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal,
                    KelString((std::string(name.str()) + " is not a valid class name.").c_str()),
                    KelString("Invalid class name"), 0);
    }
    fFirstObjectClass = name;
    return true;
}

// --- a new project

void KelProject::projectPathChanged()
{
    std::string location = text(fLocation);
    std::string name = text(fName);
    // The path has the form location\name\name.kpj, so the name counts twice and the 6 covers two
    // separators and ".kpj". A location of 7 characters and a name of 4 give 7 + 8 + 6 = 21.
    const auto total = [&] { return location.size() + 2 * name.size() + 6; };
    if (total() > kMaxPath) {
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, messageText(10030),
                    messageText(10031), 0);
        // The name is cut first, each character freeing two places. With a location of 200 and a
        // name of 40 the total is 286; cutting the name to 27 gives exactly 260.
        while (total() > kMaxPath && !name.empty())
            name.pop_back();
        // Reached with work to do only when the name is used up and the location alone is longer
        // than 254.
        while (total() > kMaxPath && !location.empty())
            location.pop_back();
        // The shortened texts go back into the fields, so what the fields say and what the path
        // holds agree.
        fLocation = KelString(location.c_str());
        fName = KelString(name.c_str());
    }
    KelFilePath path;
    path.setDrivePath(location.c_str());
    path.appendSubDir(name.c_str());
    path.setBaseName(name.c_str());
    // Without a name there is no file yet, so the path gets no type.
    if (!name.empty())
        path.setType("kpj");
    fTotalPath = path;
}

// Accepts a letter or underscore followed by letters, digits and underscores: "demo_2" passes,
// "2demo" and "my demo" do not. The caller's string is replaced by the trimmed one, also when the
// answer is false.
bool KelProject::isValidProjectName(KelString& name)
{
    std::string trimmed = text(name);
    const char* blanks = " \t\n\v\f\r";
    const std::size_t first = trimmed.find_first_not_of(blanks);
    // From the first to the last character that is no blank: for two blanks, "ab" and one blank,
    // first is 2 and last is 3, so 2 characters are kept. A text of blanks alone becomes empty and
    // is refused below.
    trimmed = first == std::string::npos ? "" : trimmed.substr(first, trimmed.find_last_not_of(blanks) - first + 1);
    name = KelString(trimmed.c_str());
    if (trimmed.empty())
        return false;
    // Plain range tests keep the answer independent of the locale, so accented letters are
    // refused.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!isLetter(trimmed[0]))
        return false;
    for (char c : trimmed) {
        if (!isLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// Checks the new project dialog when it is confirmed; false means the entries are not accepted.
// Cancelling passes without any check.
bool KelProject::validateNewProject(void*, KelDialog*, KelObject* shown, KelDialogReason reason)
{
    if (reason == kelCancelCallback)
        return true;
    auto* project = dynamic_cast<KelProject*>(shown);
    if (!project)
        return false;
    // A copy is checked, so the trimming does not reach the project's own name. The message and
    // the path below use the trimmed copy.
    KelString name = project->fName;
    if (!isValidProjectName(name)) {
        KelString message;
        message.formatKpjMessage(10026, static_cast<const char*>(name));
        KelMessage box;
        box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, messageText(10027), 0);
        return false;
    }
    KelFilePath file;
    // Composed the same way as in projectPathChanged; the two must stay alike, or the test for an
    // existing file would look in another place than the project uses.
    file.setDrivePath(static_cast<const char*>(project->fLocation));
    file.appendSubDir(static_cast<const char*>(name));
    file.setBaseName(static_cast<const char*>(name));
    file.setType("kpj");
    if (!file.fileExists())
        return true;
    KelString question;
    const KelString directory = file.getDrivePath();
    question.formatKpjMessage(10028, static_cast<const char*>(name), static_cast<const char*>(directory));
    KelMessage box;
    // An existing project file is accepted only on an explicit yes.
    return box.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelApplicationModal, question, messageText(10029), 0)
           == kelResponseYes;
}

// ==== moving and copying classes

namespace {

void noTabToTellOfAdding(KelProjectElement&, KelProjectElement*) { }

// Null for null and for elements that are no class, so callers need a single test.
KelClassEl* asClass(KelProjectElement* element)
{
    return dynamic_cast<KelClassEl*>(element);
}

// What a move leaves without what it relies on, shown to the user and, on
// confirmation, dropped or carried along; false when the user declines.
bool moveDependenciesResolved(KelClassEl& cls, KelClassEl* oldParent, KelClassEl* newParent)
{
    // The order matters: the computation is set up, the list of lost dependencies is built, and
    // then the user is asked about it. Declining returns before changeDependencies has altered
    // anything.
    cls.setUpCompute(oldParent);
    cls.computeDeadList(oldParent, newParent);
    if (!cls.resolveDependencies(oldParent, newParent, false))
        return false;
    cls.changeDependencies(newParent, false);
    return true;
}

} // namespace

constinit KelHookSlot<void (*)(KelProjectElement&, KelProjectElement*)> KelProject::fViewElementAddedFunc {
    &noTabToTellOfAdding
};

// Puts a class under another superclass. False when either element is no class, when the new place
// would form a ring, or when the dependencies are not resolved.
bool KelProject::moveElement(KelProjectElement* element, KelProjectElement* newParent)
{
    KelRef<KelClassEl> cls = asClass(element);
    KelClassEl* target = asClass(newParent);
    // A class under itself or one of its subclasses would close a ring.
    if (!cls || !target || !cls->canTakeSuperClass(target->elementName()))
        return false;
    // The old superclass and its name are noted now, since moveClass overwrites them and both are
    // needed afterwards.
    const KelAtom oldName = cls->superClass();
    KelRef<KelClassEl> oldParent = cls->getSuperClassEl();
    // The computation's statics are forgotten however the move ends.
    ComputeScope scope;
    // Nothing is deleted in a move, so the computation must not find a class left marked as
    // deleted.
    fCurrentDeleted = nullptr;
    if (!moveDependenciesResolved(*cls, oldParent, target))
        return false;
    moveClass(cls, oldParent, target);
    // The type dependency passes from the old superclass to the new one; superClass() already
    // answers the new name because moveClass has run.
    cls->updateTypeDependency(oldName, true);
    cls->updateTypeDependency(cls->superClass(), false);
    cls->resolveMemberFieldNames();
    cls->isDirty(true);
    return true;
}

// Sets the superclass by name. Without a new parent the class keeps the superclass it has, which
// copyElement relies on when it is given none.
bool KelProject::moveClass(KelClassEl* cls, KelClassEl*, KelClassEl* newParent)
{
    if (cls && newParent)
        cls->superClass(newParent->elementName());
    return true;
}

// Copies a class under a free default name derived from its own. Other elements are ignored.
void KelProject::copyElement(KelProjectElement* element, KelProjectElement* newParent)
{
    KelClassEl* cls = asClass(element);
    if (!cls)
        return;
    KelRef<KelClassEl> copy = cls->copyClassElement(getDefaultClassName(KelString(cls->elementName())));
    if (!copy)
        return;
    moveClass(copy, nullptr, asClass(newParent));
    copy->computeDependencies(false);
    copy->isDirty(true);
    copy->isNew(true);
    // Joins the project last, when its superclass, dependencies and marks are set, so the tab is
    // told of a finished class.
    addElement(copy, false);
}

void KelProject::addElement(KelProjectElement* element, bool)
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    if (!element || !types)
        return;
    KelProjectElement* tab = getProjectView(KelAtom("TypesView"));
    // Without the types tab the element is simply appended to the list. With it, the tab does the
    // adding and is then told through the hook, so its display follows.
    if (!tab) {
        types->add(element);
        return;
    }
    tab->addElement(*types, element, -1);
    fViewElementAddedFunc(*tab, element);
}

// Looks in the project's own types alone, unlike getClassElement, which searches further lists.
KelClassEl* KelProject::getProjectClassElement(const KelAtom& name)
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    return types ? asClass(getElement(*types, name)) : nullptr;
}

KelAtom KelProject::getDefaultClassName(const KelString& base)
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    // Stands in for the type list when no project types exist, so the naming has an empty list to
    // compare against.
    KelArray<KelProjectElement> none;
    return getDefaultListName(types ? *types : none, base);
}

KelAtom KelProject::getDefaultName(const KelString& base)
{
    return getDefaultClassName(base);
}

// ==== Java views in project and template tables

bool KelProject::tableHasJavaViews(const KelTable& table)
{
    // The pattern to look for: a "Constructor" entry with the value KelJavaEmbeddedView, at any
    // depth the recursive walk reaches.
    KelTableElement search(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
    // The walk answers false when it met a match and had no callback to go
    // on with.
    return !const_cast<KelTable&>(table).recursiveTraverse(&search, true, true, true, nullptr, nullptr);
}

void KelProject::reportJavaRestriction(int kind)
{
    // Indexed by kind: 0 shows 10033, 1 shows 10034 and 2 shows 10035. Any other kind is turned
    // away before the table is read.
    static constexpr unsigned int kTexts[] = { 10033, 10034, 10035 };
    if (kind < 0 || kind > 2)
        return;
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, messageText(kTexts[kind]),
                messageText(10032), 0);
}

// ==== lookups, styles, the sheet and drops

namespace {

KelObjectDataArray* noTabTypeList(KelProject::TabTypeList)
{
    return nullptr;
}

} // namespace

constinit KelHookSlot<KelObjectDataArray* (*)(KelProject::TabTypeList)> KelProject::fTabTypeListFunc {
    &noTabTypeList
};

// Searches the project's types, the business types, the system types, the general class list and
// the extension types, in that order, stopping at the first element of the name.
KelClassEl* KelProject::getClassElement(const KelAtom& name)
{
    // The first of the name decides: a system type of the project's name
    // never hides the project's class.
    KelProjectElement* found = nullptr;
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes())
        found = getElement(*types, name);
    if (!found)
        if (KelObjectDataArray* business = fTabTypeListFunc(kelBusinessTypes))
            found = getElement(*business, name);
    if (!found)
        if (KelObjectDataArray* system = fTabTypeListFunc(kelSystemTypes))
            found = getElement(*system, name);
    if (!found)
        found = getElement(KelClassEl::fClassElList, name);
    if (!found)
        if (KelObjectDataArray* extensions = fTabTypeListFunc(kelExtensionTypes))
            found = getElement(*extensions, name);
    // The cast comes after the search: if the first match is no class, the answer is null and
    // later lists are not tried.
    return asClass(found);
}

// Like getProjectClassElement but without the cast, so an element that is no class is found as
// well.
KelProjectElement* KelProject::findClassElement(const KelAtom& name)
{
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    return types ? getElement(*types, name) : nullptr;
}

KelAtom KelProject::getDefaultStyleName(const KelString& base)
{
    KelObjectDataArray* styles = KelProjectData::getProjectStyles();
    KelArray<KelProjectElement> none;
    return getDefaultListName(styles ? *styles : none, base);
}

void KelProject::inspect()
{
    KelProjElSelectMgr* manager = fSelectManager;
    // The project itself selected would only come back here.
    KelProjectElement* selected = manager ? manager->getSelect() : nullptr;
    if (selected && selected != this)
        selected->inspect();
}

// Accepts a drag that starts in this project's types tab and carries the factory entry named by
// getValidDropName. A read-only project accepts nothing.
bool KelProject::mightAcceptDrop(KelDragDropData& data)
{
    if (isReadOnly() || !data.fItems || data.fItems->getLength() == 0)
        return false;
    KelProjectElement* tab = getProjectView(KelAtom("TypesView"));
    KelObject* source = data.fItems->getItem(0).fFirstSource;
    if (!tab || source != static_cast<KelObject*>(tab))
        return false;
    KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
    // The index comes with the drag data, so it is checked against the current factory's length
    // before it is used.
    if (!factory || data.fSourceIndex < 0 || data.fSourceIndex >= factory->length())
        return false;
    KelProjectElement* entry = elementAt(*factory, data.fSourceIndex);
    return entry && entry->elementName() == KelAtom(static_cast<const char*>(getValidDropName()));
}

// Leaves the making of the element to the tab in front. The index is checked against the element
// factory here, not against the current factory that mightAcceptDrop used.
bool KelProject::acceptDrop(KelDragDropData& data)
{
    KelProjectElement* view = fCurrentProjectView;
    KelObjectDataArray* factory = fFactoryLists.fProjElFactory;
    if (!view || !factory || data.fSourceIndex < 0 || data.fSourceIndex >= factory->length())
        return false;
    if (KelProjectElement* entry = elementAt(*factory, data.fSourceIndex))
        view->createProjectElement(entry, true);
    return false;
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelProjectListener, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjectListener)

KEL_FNOFT_H(KelProject)
KEL_FNOFT_V(KelProject, void, (int), 0)
KEL_FNOFT_V(KelProject, void, (), 1)
KEL_FNOFT_V(KelProject, void, (KelNum<bool>&), 2)
KEL_FNOFT_V(KelProject, void, (KelNum<bool>&), 3)
KEL_FNOFT_V(KelProject, void, (KelNum<bool>&), 4)
KEL_FNOFT_V(KelProject, void, (KelNum<bool>&), 5)
KEL_FNOFT_V(KelProject, void, (KelNum<bool>&), 6)
KEL_FNOFT_V(KelProject, void, (), 7)
KEL_FNOFT_V(KelProject, void, (), 8)
KEL_FNOFT_V(KelProject, void, (), 9)
KEL_FNOFT_V(KelProject, void, (), 10)
KEL_FNOFT_T(KelProject)
KEL_FNOFT_E(KelProject, projectViewChanged, kelAdapter)
KEL_FNOFT_E(KelProject, projectPathChanged, kelAdapter)
KEL_FNOFT_E(KelProject, primitiveSelected, kelAdapter)
KEL_FNOFT_E(KelProject, projectSelected, kelAdapter)
KEL_FNOFT_E(KelProject, runtimeSelected, kelAdapter)
KEL_FNOFT_E(KelProject, extensionSelected, kelAdapter)
KEL_FNOFT_E(KelProject, candidateSelected, kelAdapter)
KEL_FNOFT_E(KelProject, dataSourceChanged, kelAdapter)
KEL_FNOFT_E(KelProject, resolveTypes, kelAdapter)
KEL_FNOFT_E(KelProject, invokeFormWizard, kelAdapter)
KEL_FNOFT_E(KelProject, currentProjectViewChanged, kelAdapter)
KEL_FNOFT_ET(KelProject)
KEL_FNOPT_H(KelProject, KelProjectElement, 11)
KEL_FNOPT_E(KelProject, 0)
KEL_FNOPT_E(KelProject, 1)
KEL_FNOPT_E(KelProject, 2)
KEL_FNOPT_E(KelProject, 3)
KEL_FNOPT_E(KelProject, 4)
KEL_FNOPT_E(KelProject, 5)
KEL_FNOPT_E(KelProject, 6)
KEL_FNOPT_E(KelProject, 7)
KEL_FNOPT_E(KelProject, 8)
KEL_FNOPT_E(KelProject, 9)
KEL_FNOPT_E(KelProject, 10)
KEL_FNOPT_T(KelProject)
KEL_FIOFT_H(KelProject)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 0)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 1)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 2)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 3)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 4)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 5)
KEL_FIOFT_V(KelProject, KelNum<int>, 6)
KEL_FIOFT_SV(KelProject, KelRef<KelProjElSelectMgr>, 7)
KEL_FIOFT_V(KelProject, KelNum<int>, 8)
KEL_FIOFT_V(KelProject, KelNum<int>, 9)
KEL_FIOFT_SV(KelProject, KelNum<int>, 10)
KEL_FIOFT_V(KelProject, KelNum<int>, 11)
KEL_FIOFT_V(KelProject, KelString, 12)
KEL_FIOFT_V(KelProject, KelString, 13)
KEL_FIOFT_V(KelProject, KelNum<bool>, 14)
KEL_FIOFT_SV(KelProject, KelRef<KelObject>, 15)
KEL_FIOFT_V(KelProject, KelArray<KelProjectListener>, 16)
KEL_FIOFT_V(KelProject, KelRef<KelObject>, 17)
KEL_FIOFT_V(KelProject, KelRef<KelDataSource>, 18)
KEL_FIOFT_V(KelProject, KelNum<bool>, 19)
KEL_FIOFT_V(KelProject, KelArray<KelProjectElement>, 20)
KEL_FIOFT_V(KelProject, KelRef<KelProjectElement>, 21)
KEL_FIOFT_V(KelProject, KelArray<KelProjectInfoAdp>, 22)
KEL_FIOFT_T(KelProject)
KEL_FIOFT_E(KelProject, fViewsView)
KEL_FIOFT_E(KelProject, fTypesView)
KEL_FIOFT_E(KelProject, fStylesView)
KEL_FIOFT_E(KelProject, fResourcesView)
KEL_FIOFT_E(KelProject, fSystemTypesView)
KEL_FIOFT_E(KelProject, fFileView)
KEL_FIOFT_E(KelProject, fProjectViewType)
KEL_FIOFT_E(KelProject, fSelectManager)
KEL_FIOFT_E(KelProject, fAppType)
KEL_FIOFT_E(KelProject, fProjectType)
KEL_FIOFT_E(KelProject, fDefaultLayout)
KEL_FIOFT_E(KelProject, fDevEnviron)
KEL_FIOFT_E(KelProject, fLocation)
KEL_FIOFT_E(KelProject, fTotalPath)
KEL_FIOFT_E(KelProject, fJavaBased)
KEL_FIOFT_E(KelProject, fCurrentConnectionWizard)
KEL_FIOFT_E(KelProject, fListeners)
KEL_FIOFT_E(KelProject, fDBManager)
KEL_FIOFT_E(KelProject, fCurrentDataSource)
KEL_FIOFT_E(KelProject, fIsLegacy)
KEL_FIOFT_E(KelProject, fProjectViewList)
KEL_FIOFT_E(KelProject, fCurrentProjectView)
KEL_FIOFT_E(KelProject, fProjInfoList)
KEL_FIOFT_ET(KelProject)
KEL_FIOPT_H(KelProject, KelProjectElement, 23)
KEL_FIOPT_E(KelProject, 0, 0)
KEL_FIOPT_E(KelProject, 1, 0)
KEL_FIOPT_E(KelProject, 2, 0)
KEL_FIOPT_E(KelProject, 3, 0)
KEL_FIOPT_E(KelProject, 4, 0)
KEL_FIOPT_E(KelProject, 5, 0)
KEL_FIOPT_E(KelProject, 6, 0)
KEL_FIOPT_E(KelProject, 7, 1)
KEL_FIOPT_E(KelProject, 8, 0)
KEL_FIOPT_E(KelProject, 9, 0)
KEL_FIOPT_E(KelProject, 10, 1)
KEL_FIOPT_E(KelProject, 11, 0)
KEL_FIOPT_E(KelProject, 12, 0)
KEL_FIOPT_E(KelProject, 13, 0)
KEL_FIOPT_E(KelProject, 14, 0)
KEL_FIOPT_E(KelProject, 15, 1)
KEL_FIOPT_E(KelProject, 16, 0)
KEL_FIOPT_E(KelProject, 17, 0)
KEL_FIOPT_E(KelProject, 18, 0)
KEL_FIOPT_E(KelProject, 19, 0)
KEL_FIOPT_E(KelProject, 20, 0)
KEL_FIOPT_E(KelProject, 21, 0)
KEL_FIOPT_E(KelProject, 22, 0)
KEL_FIOPT_T(KelProject)
KEL_CTC(KelProject, 0, KEL_BUILDER)
KEL_CREATE(KelProject)
KEL_GET_MO(KelProject)
KEL_BUILDER_FORCE_INSTANTIATE(KelProject)
