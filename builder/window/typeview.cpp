// The class tabs, their tree adapter and the adapter of the project's
// classes.
#include "window/typeview.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "connections/dialogel.hpp"
#include "connections/mapping.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/typemgr.hpp"

#include <ctreevw.hpp>
#include <dbfield.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <listbox.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <view.hpp>

#include <platform/kernel.hpp>

#include <cstdio>
#include <set>
#include <string>

namespace {

// String resource ids. The first two belong to the refusal in createProjectElement, the other
// three to reportClassFile and its callers.
constexpr unsigned kMessageNotAClass = 10038;
constexpr unsigned kMessageFactoryTitle = 10023;
constexpr unsigned kMessageBadClassFile = 10940;
constexpr unsigned kMessageClassFileTitle = 10941;
constexpr unsigned kMessageUnreadableClassFile = 10942;
// Given with each addProbe call here. The removeProbe calls find their probe by callback and
// object, so they do not need it.
constexpr unsigned short kListProbe = 1024;

// The tabs' images. openProject takes the data variant when the project has a data source and the
// plain one otherwise.
constexpr int kTypesImage = 61;
constexpr int kTypesDataImage = 11;
constexpr int kSystemImage = 72;
constexpr int kSystemDataImage = 93;

// Both patterns take the class name first and the product name second, the order in which
// changeNotification passes them to formatted. This one is for a class with unsaved edits.
const char* const kChangedWithEditsText =
    "The metadata for class \"%s\" has been changed outside of %s.  However, you also have made changes to "
    "this class which have not been saved.\n\nIf you reload the class you will loose your current changes, "
    "but if you don't you risk overwriting the new changes on disk, which may be much worse.\n\nDo you want "
    "to reload the class now?";
const char* const kChangedText = "The metadata for class \"%s\" has been changed outside of %s.  You will need to "
                                 "reload this class in order to incorporate any changes.\n\nDo you want to "
                                 "reload the class now?";

// Turns a string without characters into an empty one; a std::string must not be built from a null
// pointer.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The pattern must hold exactly two %s. The first call measures, the second writes: "%s/%s" with
// "ab" and "c" measures 4, gets a buffer of 5 for the closing zero, and is cut back to 4. If
// measuring fails, the result is empty.
std::string formatted(const char* pattern, const std::string& first, const std::string& second)
{
    const int size = std::snprintf(nullptr, 0, pattern, first.c_str(), second.c_str());
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, first.c_str(), second.c_str());
    out.resize(out.size() - 1);
    return out;
}

// The sort hands over the elements themselves as untyped pointers, so this may be used only with
// lists of KelProjectElement.
int compareByName(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelProjectElement*>(a),
                                     *static_cast<const KelProjectElement*>(b));
}

// The template names that stand for a new class and may be dropped on the types tab itself. "Enum
// Tag" is not among them: it goes into an existing enumeration and is handled by acceptDrop.
bool isTemplateName(const KelAtom& name)
{
    return name == KelAtom("Class") || name == KelAtom("Class Template") || name == KelAtom("Enum");
}

KelClassEl* asClass(KelProjectElement* element)
{
    return dynamic_cast<KelClassEl*>(element);
}

// The project class a class names as its superclass; null for KelObject,
// a nil name or a class outside the project.
KelClassEl* projectSuperclass(KelClassEl& cls)
{
    const KelAtom name = cls.superClass();
    if (name == KEL_NIL_ATOM || name == KelAtom("KelObject"))
        return nullptr;
    return asClass(KelProjectData::getClassEl(name));
}

// Whether walking up from the class comes back to it: stored data may name
// superclasses in a cycle, which no walk may follow for ever.
bool onSuperclassCycle(KelClassEl& cls)
{
    // The walk ends in one of three ways. With A under B and B under A, A meets itself and the
    // answer is true. With C under A, the walk from C meets A a second time and answers false: C
    // hangs below a cycle but is not part of it. Without a further project superclass the answer
    // is false too.
    std::set<KelClassEl*> met { &cls };
    for (KelClassEl* at = projectSuperclass(cls); at; at = projectSuperclass(*at)) {
        if (at == &cls)
            return true;
        if (!met.insert(at).second)
            return false;
    }
    return false;
}

bool isMetaRegistered(const KelAtom& name)
{
    return KelMetaObject::getMetaObject(name, true) != nullptr;
}

// Makes a new element at each call. A name without a registered class gives a null reference, so
// callers can leave such names out with a plain if.
KelRef<KelClassEl> classFromRegistered(const KelAtom& name)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(name, true);
    return meta ? KelRef<KelClassEl>(new KelClassEl(*meta, true)) : KelRef<KelClassEl>();
}

// The dragged object, a row standing for its element.
KelObject* draggedObject(KelDragDropData& data)
{
    // Only the first dragged item is looked at; a drag without items has no object.
    if (!data.fItems || data.fItems->getLength() == 0)
        return nullptr;
    KelData& value = data.fItems->getItem(0).fValue;
    // The value may hold something other than an object, so its type is checked before it is
    // converted to a pointer.
    const int type = value.getType();
    if (type != kelObjectType && type != kelProbeObjectType)
        return nullptr;
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
    // A drag from the tree brings a row. Giving back the row's element lets callers compare it
    // with project elements whatever the drag came from.
    if (auto* row = dynamic_cast<KelProjViewEl*>(object))
        return row->getProjectElement();
    return object;
}

// What the drop lands on: the destination, and the tree row whose children
// the destination index counts.
KelObject* dropDestination(KelDragDropData& data)
{
    if (!data.fItems || data.fItems->getLength() == 0)
        return nullptr;
    return data.fItems->getItem(0).fFirstDestination;
}

// The parent row gives fDropIndex its meaning in acceptDrop, where the index is a position among
// this row's children. Null if the second destination is not a row.
KelProjViewEl* dropParentRow(KelDragDropData& data)
{
    if (!data.fItems || data.fItems->getLength() == 0)
        return nullptr;
    return dynamic_cast<KelProjViewEl*>(static_cast<KelObject*>(data.fItems->getItem(0).fSecondDestination));
}

void clearOptionFlag(KelDragDropData& data)
{
    data.fStateFlags[1] = 0;
}

// The factories are list boxes while the project is a tree, so the kind of the source view tells
// the two apart.
bool fromFactoryList(KelDragDropData& data)
{
    return data.fSourceView && dynamic_cast<KelListbox*>(data.fSourceView);
}

// The factory row a drag from a factory list stands for.
KelProjectElement* factoryItem(KelDragDropData& data)
{
    // The row number is read as an index into the current factory list, so it names the right
    // template only while that list is the one on show. An index outside the list gives null.
    KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
    if (!factory || data.fSourceIndex < 0 || data.fSourceIndex >= factory->length())
        return nullptr;
    return KelProjectElement::elementAt(*factory, data.fSourceIndex);
}

// The factory lists of the tabs are shared: the project reads them through
// its own pointers, which follow every change of list.
void share(KelRef<KelArray<KelProjectElement>>& slot, KelArray<KelProjectElement>* list)
{
    // A null list leaves the slot with what it had.
    if (!list)
        return;
    // The project holds copies of the five pointers, so after a change to one slot all of them are
    // handed over again. A slot set without going through here would leave the project with the
    // old list.
    slot = list;
    KelProject::fFactoryLists = { KelProjectView::fProjElFactory, KelProjectView::fProjects,
                                  KelProjectView::fRuntimes, KelProjectView::fExtensions,
                                  KelProjectView::fCandidates };
}

// A tab's list goes with the tab: a shared pointer to it gets an empty
// list of its own instead.
void unshare(KelArray<KelProjectElement>& list)
{
    // The tabs' lists are members of the tabs, so the destructors must call this before those
    // members go. The slots are compared by address, and a list found in several slots is replaced
    // in each of them.
    for (KelRef<KelArray<KelProjectElement>>* slot :
         { &KelProjectView::fProjElFactory, &KelProjectView::fProjects, &KelProjectView::fRuntimes,
           &KelProjectView::fExtensions, &KelProjectView::fCandidates }) {
        // Going through share also renews the project's copies of the pointers.
        if (static_cast<KelArray<KelProjectElement>*>(*slot) == &list)
            share(*slot, new KelArray<KelProjectElement>);
    }
    // The current factory is kept apart from the slots, so it has to be cleared separately.
    if (KelProjectData::getCurrentFactory() == &list)
        KelProjectData::setCurrentFactory(nullptr);
}

// A class file name stored in the project names a file inside the project
// folder: no absolute path, no drive and no step up.
bool isSafeClassFileName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    std::string part;
    // The loop runs one step beyond the last character, so that the last part is tested like the
    // others: in "a/.." the step up has no separator after it. Whole parts are compared, so
    // "a/../b" is refused while "a..b" passes.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..")
                return false;
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

// The id picks the text, and both texts are given the file first and the class name second.
void reportClassFile(unsigned id, const std::string& file, const std::string& name)
{
    KelString message;
    message.formatKpjMessage(id, file.c_str(), name.c_str());
    KelString title;
    title.loadKpjString(kMessageClassFileTitle);
    KelMessage box;
    box.display(nullptr, kelStopIcon, kelOkButtons, kelTaskModal, message, title, 0);
}

// Names an element as given: some kinds compute an element name of their
// own from their parts, which a factory template does not have.
struct ElementNamer : KelProjectElement {
    // Sets the element name, the name atom and the label, so that the template carries the given
    // name in all three. The member pointer is named through this derived struct because that is
    // how C++ lets a derived class use a protected member on an object that is not of its own
    // type.
    static void name(KelProjectElement& element, const char* name)
    {
        element.elementName(KelAtom(name));
        (element.*(&ElementNamer::setNameAtom))(KelAtom(name));
        element.fName = KelString(name);
    }
};

// A class that changes its superclass leaves and joins the tab's roots
// through this.
KelProjectElement* typesTabRoots(KelArray<KelProjectElement>*& roots)
{
    // Sets the caller's pointer as well as answering: without a types tab both the roots and the
    // result are null.
    auto* tab = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView());
    roots = tab ? &tab->fHierachyView : nullptr;
    return tab;
}

// The variable exists for its initializer, which installs the function while the program starts;
// the comma gives it a value to hold.
[[maybe_unused]] const bool gClassesMoveInTheTab = (KelClassEl::fClassViewFunc = &typesTabRoots, true);

} // namespace

// ==== the facade's lists

KelArray<KelProjectElement>& KelTypeTreeAdp::sysPrimTypes()
{
    // Made on first use and given a count that is not given back, so references taken and dropped
    // elsewhere cannot free it and it is still there while other static objects are destroyed.
    static KelArray<KelProjectElement>* list = [] {
        auto* made = new KelArray<KelProjectElement>;
        made->incrementRefCount();
        return made;
    }();
    return *list;
}

// Never null, but empty until the types tab is selected or a filter change fills it.
KelArray<KelProjectElement>* KelProjectData::getSysPrimTypes()
{
    return &KelTypeTreeAdp::sysPrimTypes();
}

// The list belongs to the first system types tab among the project's views; without a project or
// such a tab there is none.
KelArray<KelProjectElement>* KelProjectData::getSysBusTypes()
{
    KelProject* project = getProject();
    if (!project)
        return nullptr;
    for (long i = 0; i < project->fProjectViewList.length(); ++i) {
        if (auto* tab = dynamic_cast<KelSystemTypesView*>(KelProjectElement::elementAt(project->fProjectViewList, i)))
            return &tab->fBusinessTypes;
    }
    return nullptr;
}

// Null if there is no project, if it is read-only, if the name is nil or if a class of that name
// is known to the project or registered. The class is not yet part of the project: the caller
// holds it in a reference and passes it to addNewClassToProject.
KelClassEl* KelProjectData::createNewClass(KelAtom name, KelClassEl* superClass, bool isEnumeration)
{
    KelProject* project = getProject();
    if (!project || project->isReadOnly() || name == KEL_NIL_ATOM || getClassEl(name)
        || KelMetaObject::getMetaObject(name, false))
        return nullptr;
    return superClass ? new KelClassEl(*superClass, name, isEnumeration) : new KelClassEl(name, isEnumeration);
}

// The work is the types tab's; without that tab the class is not added.
void KelProjectData::addNewClassToProject(KelClassEl* cls, bool select)
{
    if (auto* tab = dynamic_cast<KelTypesView*>(getTypesView()))
        tab->addNewClassToProject(cls, select);
}

// ==== the types tab

KelTypesView::KelTypesView()
{
    fName = KelString("ClassView");
    computeName();
    fHierachyView.expand(true);
    connect(KelAtom("Types Mapper"));
    // The toolbar's toggle is shared by the tabs; each follows it.
    fShowSuperClass.addProbe(static_cast<KelProbeCallback>(&KelTypesView::showSuperClassProbe), this, kListProbe);
}

// Takes the base part alone; the copy's own lists start empty and are filled by openProject.
KelTypesView::KelTypesView(const KelTypesView& other) : KelProjectView(other) { }

KelTypesView::~KelTypesView()
{
    // A connection's handle on itself is not counted: emptying the list,
    // last first, frees the connections it alone holds.
    while (fConnectionElements.length() > 0)
        fConnectionElements.removeAt(fConnectionElements.length() - 1);
    // The extension list is a member of this tab and goes with it, so the shared pointers must let
    // go of it first.
    unshare(fExtensionTypes);
    // The probe was added with this tab as its target; left in place, a later toggle would call a
    // tab that is gone.
    fShowSuperClass.removeProbe(static_cast<KelProbeCallback>(&KelTypesView::showSuperClassProbe), this);
    disconnect(true, true);
}

// As with the copy constructor, the lists stay this tab's own and are not taken over.
KelTypesView& KelTypesView::operator=(const KelTypesView& other)
{
    if (this != &other)
        KelProjectView::operator=(other);
    return *this;
}

// On the property sheet the tab stands for the whole project, so selecting it shows the project's
// properties. setProperty and propertyChanged send the edits the same way.
KelTable& KelTypesView::getProperties(bool forSheet)
{
    KelProject* project = fProject;
    if (forSheet && project)
        return project->getProperties(true);
    return KelProjectElement::getProperties(forSheet);
}

// Without a project there is nothing to change, and the answer is false.
bool KelTypesView::setProperty(const KelAtom& key, KelData& value)
{
    KelProject* project = fProject;
    return project && project->setProperty(key, value);
}

bool KelTypesView::propertyChanged(KelTypedSeq& path, KelData& oldValue, const KelAtom& key, KelData& newValue)
{
    KelProject* project = fProject;
    return project && project->propertyChanged(path, oldValue, key, newValue);
}

void KelTypesView::computeName()
{
    // Setting the element name computes the label again.
    if (elementName() != KelAtom("TypesView"))
        elementName(KelAtom("TypesView"));
    else
        fName = KelString("ClassView");
}

KelArray<KelProjectElement>* KelTypesView::getTypesList()
{
    return KelProjectData::getProjectTypes();
}

// The value 1 of the adapter's filter type is the arrangement by superclass, the same test that
// expandChildren makes. A tab without an adapter counts as alphabetical.
bool KelTypesView::inheritanceView()
{
    KelProjViewTreeAdp* adapter = fTreeAdapter;
    return adapter && static_cast<int>(adapter->fFilterType) == 1;
}

void KelTypesView::setCurrentSelect(KelObject* current, KelProjectElement* parent, long index)
{
    KelProjectView::setCurrentSelect(current, parent, index);
}

// The adapter is made here, before the project is opened, because openProject asks it to set up
// the root row.
void KelTypesView::setProject(KelProject* project)
{
    KelProjectView::setProject(project);
    fTreeAdapter = new KelTypeTreeAdp;
    fTreeAdapter->init(project, this);
}

void KelTypesView::openProject()
{
    KelProjectView::openProject();
    fType = KelProjectData::getDataSource() ? kTypesDataImage : kTypesImage;
    computeName();
    // The roots are worked out again from the full list at each opening; they are not stored.
    fHierachyView.removeAll(false);
    if (KelArray<KelProjectElement>* types = getTypesList()) {
        for (long i = 0; i < types->length(); ++i) {
            KelClassEl* cls = asClass(KelProjectElement::elementAt(*types, i));
            // A class on a superclass cycle stands as a root, so that it is
            // shown and its subtree ends.
            if (cls && (!projectSuperclass(*cls) || onSuperclassCycle(*cls)))
                fHierachyView.add(cls);
        }
    }
    fHierachyView.sort(&compareByName, true);
    initExtensionTypes();
    fRoot = this;
    // Comes after the lists are filled, so the root row is set up over finished lists.
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->initRoot(fProjViewRoot);
    share(fExtensions, &fExtensionTypes);
    // The mappers' candidate list is a plain object array, which the typed
    // candidates slot cannot hold; the candidates page keeps its own list.
}

void KelTypesView::closeProject()
{
    KelProjectView::closeProject();
    // The element name stays: the project finds the tab by it.
    fName = KelString("");
    KelProjectView::closeProject();
    fHierachyView.removeAll(false);
    fCustomView.removeAll(false);
    fExtensionTypes.removeAll(false);
}

// Points the shared factory lists at this tab's content when the tab comes to the front. The base
// class is told whether or not a project is open.
void KelTypesView::projectViewSelected()
{
    if (KelProject::fProjectOpen) {
        KelArray<KelProjectElement>& primitives = KelTypeTreeAdp::sysPrimTypes();
        KelArray<KelProjectElement>* projects = nullptr;
        if (KelProjViewTreeAdp* adapter = fTreeAdapter) {
            // The list is shared and outlives the tab's selection, so it is built only when empty.
            // A change of filter rebuilds it in filterChanged.
            if (primitives.length() == 0)
                adapter->buildFactoryPrimitiveTypes(primitives);
            projects = adapter->buildFactoryProjectTypes();
        }
        // Without an adapter the plain list of project classes serves instead.
        if (!projects)
            projects = getTypesList();
        share(fProjects, projects);
        share(fProjElFactory, &primitives);
        KelProjectData::setCurrentFactory(&primitives);
    }
    KelProjectView::projectViewSelected();
}

void KelTypesView::factoryTypeChanged(int) { }

void KelTypesView::initExtensionTypes()
{
    {
        // The compressor's life ends with the inner block, so fireProbes below is called after it,
        // on a list that is already filled and sorted.
        KelProbeCompressor compressor(fExtensionTypes, kelScopeObject, false);
        fExtensionTypes.removeAll(false);
        if (KelTypeMgr* manager = KelProjectData::getTypeManager()) {
            for (long i = 0; i < manager->fExtensionTypes.length(); ++i) {
                const KelAtom name = static_cast<KelAtomString*>(manager->fExtensionTypes.getElementPtr(i))->getAtom();
                // The manager keeps names only. A name whose class is not registered now is left
                // out of the tab.
                if (KelRef<KelClassEl> cls = classFromRegistered(name))
                    fExtensionTypes.add(cls);
            }
        }
        fExtensionTypes.sort(&compareByName, true);
    }
    fExtensionTypes.fireProbes();
}

// The presence of one registered class decides. This can switch Java on but does not switch it
// off.
void KelTypesView::initJavaDialogSetting()
{
    if (isMetaRegistered(KelAtom("KelJavaEmbeddedView")))
        KelProjectData::enableJava(true);
}

void KelTypesView::showSuperClassProbe(KelProbeObject*)
{
    showSuperClassChanged();
}

void KelTypesView::showSuperClassChanged()
{
    // The inherited members are the tree adapter's to show: it builds the
    // rows from the classes' own lists.
    if (KelProjViewTreeAdp* adapter = fTreeAdapter) {
        // The adapter's own flag has to change first, because filterChanged compares it with the
        // value of the last filter. If the toggle brings the same value again, that comparison
        // finds no difference.
        adapter->fShowSuperclass = static_cast<bool>(fShowSuperClass);
        adapter->filterChanged();
    }
}

// The entry for a template dropped or chosen in the factory. It checks the template and finds the
// parent, then hands over to the form with an explicit parent.
KelRef<KelProjectElement> KelTypesView::createProjectElement(KelProjectElement* prototype, bool select)
{
    if (!prototype || !isTemplateName(prototype->elementName())) {
        KelString message;
        message.loadKpjString(kMessageNotAClass);
        KelString title;
        title.loadKpjString(kMessageFactoryTitle);
        KelMessage box;
        box.display(nullptr, kelInformationIcon, kelOkButtons, kelTaskModal, message, title, 0);
        return KelRef<KelProjectElement>();
    }
    // In the inheritance view the new class goes under the selected class,
    // or at the top when the tab itself is selected.
    KelClassEl* parent = nullptr;
    if (inheritanceView()) {
        KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
        // With nothing selected, or with something selected that is no class, such as a field,
        // there is no place for the new class, and the result is null without a message.
        KelProjectElement* selected = manager ? manager->getSelect() : nullptr;
        if (!selected)
            return KelRef<KelProjectElement>();
        if (selected != this) {
            parent = asClass(selected);
            if (!parent)
                return KelRef<KelProjectElement>();
        }
    }
    return createProjectElement(prototype, parent, select);
}

KelRef<KelProjectElement> KelTypesView::createProjectElement(KelProjectElement* prototype, KelClassEl* parent,
                                                             bool select)
{
    if (!prototype)
        return KelRef<KelProjectElement>();
    if (KelProject* project = fProject; project && project->isReadOnly())
        return KelRef<KelProjectElement>();
    // The template's element name is what tells an enumeration from a class.
    const bool isEnumeration = prototype->elementName() == KelAtom("Enum");
    KelArray<KelProjectElement>* types = getTypesList();
    KelArray<KelProjectElement> none;
    const KelAtom name = KelProjectElement::getDefaultListName(types ? *types : none, prototype->fName);
    // A parent passed in counts only in the inheritance view. The alphabetical view does not show
    // where the class would go, so none is assumed.
    if (!inheritanceView())
        parent = nullptr;
    KelRef<KelClassEl> cls = new KelClassEl(name, isEnumeration);
    // An enumeration does not take a superclass, even when a class is selected.
    if (parent && !isEnumeration)
        cls->superClass(parent->elementName());
    addNewClassToProject(cls, select);
    return KelRef<KelProjectElement>(static_cast<KelClassEl*>(cls));
}

// Finishes an enumeration with its first tag, stores the class in the project's list and then
// places it among the roots or subclasses through projectElementAdded.
void KelTypesView::addNewClassToProject(KelClassEl* cls, bool select)
{
    if (!cls)
        return;
    // This kind marks the enumerations; acceptDrop uses the same test.
    if (cls->getKind() == KelProjectElement::kelOtherClassKind) {
        // The tag template is looked up by element name in the shared list and is null as long as
        // that list has not been built.
        KelProjectElement* tag = KelProjectElement::getElement(KelTypeTreeAdp::sysPrimTypes(), KelAtom("Enum Tag"));
        KelDBField::registerField(cls->elementName(), KelAtom("KelDBEnumField"));
        KelRef<KelProjectElement> made;
        if (tag)
            made = cls->createProjectElement(tag, false);
        // A class that makes no member from the template still gets its
        // first tag: an enumeration without one cannot be generated.
        if (!made && cls->fFields.length() == 0)
            cls->fFields.add(new KelFieldEl(true, cls));
    }
    KelArray<KelProjectElement>* types = getTypesList();
    if (types) {
        // The flag is static and serves other additions as well, so its value is saved and put
        // back around this one.
        const bool before = KelProjViewTreeAdp::fSelectAddedElements;
        KelProjViewTreeAdp::fSelectAddedElements = select;
        // In the inheritance view the rows come from the roots and the subclass lists. The class
        // is therefore just stored here, and projectElementAdded adds it where it is shown.
        if (inheritanceView())
            types->add(cls);
        else
            addElement(*types, cls, -1);
        KelProjViewTreeAdp::fSelectAddedElements = before;
    }
    projectElementAdded(cls);
    cls->computeDependencies(false);
}

// Gives the element its place in the inheritance order: a class directly under a framework root
// goes among the tab's roots, a class under a project class into that class's subclasses.
void KelTypesView::projectElementAdded(KelProjectElement* element)
{
    if (!element)
        return;
    element->computeDependencies(false);
    KelClassEl* cls = asClass(element);
    if (!cls)
        return;
    if (KelProject* project = fProject)
        project->projectModified(true);
    // The index test keeps a class from standing among the roots twice when it is reported again.
    const KelAtom super = cls->superClass();
    if ((super == KelAtom("KelObject") || super == KelAtom("KelProbeObject")) &&
        KelProjectElement::getElementIndex(fHierachyView, cls) < 0) {
        // By label, as the list is sorted.
        long at = 0;
        // Stops at the first label greater than the new one: for "B" among "A" and "C" it passes
        // "A" and answers 1. Equal labels are passed over, so the newcomer goes behind them.
        while (at < fHierachyView.length() && KelProjectElement::elementAt(fHierachyView, at) &&
               sortProjectElementsByName(*KelProjectElement::elementAt(fHierachyView, at), *cls) <= 0)
            ++at;
        // Rows exist for this list only while the inheritance view is on. Otherwise the class is
        // put into the list quietly, ready for a change of view.
        if (inheritanceView())
            addElement(fHierachyView, cls, at);
        else
            fHierachyView.insertDataAt(at, KelData(static_cast<const KelProbeObject*>(cls)));
    } else if (KelClassEl* owner = projectSuperclass(*cls)) {
        // The superclass may list this class already, and a second entry would show it twice.
        if (KelProjectElement::getElementIndex(owner->fSubclasses, cls) < 0)
            owner->addElement(owner->fSubclasses, cls, -1);
    }
}

void KelTypesView::removeProjectElement(KelProjectElement* element)
{
    if (!element)
        return;
    // The lists emptied below may hold the last references, and the element is still used after
    // them.
    KelRef<KelProjectElement> hold(element);
    // Done while the element is still in the lists and its class can still be found by name.
    element->computeDependencies(true);
    KelClassEl* cls = asClass(element);
    KelArray<KelProjectElement>* types = getTypesList();
    KelClassEl* owner = nullptr;
    // The same choice that projectElementAdded makes: a class with a project superclass is taken
    // out of that class's subclasses, another element out of the tab's roots.
    if (cls && types)
        owner = asClass(KelProjectElement::getElement(*types, cls->superClass()));
    if (!owner)
        removeElement(fHierachyView, element, true);
    else
        owner->removeElement(owner->fSubclasses, element, true);
    if (types)
        removeElement(*types, element, true);
    removeElement(fCustomView, element, true);
    // Comes last. As long as the metaobject is registered, createNewClass refuses the name.
    if (cls)
        cls->removeMetaObject();
}

bool KelTypesView::isDragSource(KelDragDropData& data)
{
    if (data.fSourceView != data.fDestinationView)
        data.fStateFlags[1] = 0;
    if (!data.fItems || data.fItems->getLength() == 0)
        return true;
    KelObject* dragged = draggedObject(data);
    // The tab's own row cannot be dragged.
    if (dragged == this)
        return false;
    // Plain classes that carry an "IDL Element" property stay where they are. The class name is
    // compared exactly, so elements of derived classes are not held back.
    if (auto* cls = dynamic_cast<KelClassEl*>(dragged); cls && cls->getClassName() == KelAtom("KelClassEl")) {
        KelTable* properties = cls->getPropertyTable();
        if (properties && properties->entryExists(KelAtom("IDL Element")))
            return false;
    }
    return true;
}

// Answers while the drag is moving, so apart from the state flag it changes nothing. Where the tab
// has no rule of its own, the element under the pointer decides.
bool KelTypesView::mightAcceptDrop(KelDragDropData& data)
{
    auto* dragged = dynamic_cast<KelProjectElement*>(draggedObject(data));
    if (!dragged)
        return false;
    const bool isTemplate = isTemplateName(dragged->elementName());
    KelProject* project = fProject;
    const bool writable = !project || !project->isReadOnly();
    if (fromFactoryList(data)) {
        // A mapper belongs to a connection and not to the tab, so its template is refused before
        // the destination is looked at.
        if (dynamic_cast<KelMapperEl*>(factoryItem(data)))
            return false;
        clearOptionFlag(data);
        // A class template from the factory is welcome wherever the pointer is, provided the
        // project can be changed.
        if (isTemplate)
            return writable;
    }
    KelObject* destination = dropDestination(data);
    if (dynamic_cast<KelView*>(destination) || dynamic_cast<KelConnectionEl*>(destination))
        return false;
    // A negative index means that the pointer is on no particular entry. Only something that makes
    // a new class can be dropped there.
    if (data.fDropIndex < 0) {
        if (!destination || destination->getClassName() == KelAtom("KelTransformerDescriptor"))
            return false;
        clearOptionFlag(data);
        return isTemplate && writable;
    }
    // The index is read in the list that the current arrangement shows: the roots in the
    // inheritance view, the project's classes otherwise.
    KelObjectDataArray* list = inheritanceView() ? static_cast<KelObjectDataArray*>(&fHierachyView) : getTypesList();
    KelProjectElement* target =
        list && data.fDropIndex < list->length() ? KelProjectElement::elementAt(*list, data.fDropIndex) : nullptr;
    return target && target->mightAcceptDrop(data);
}

bool KelTypesView::acceptDrop(KelDragDropData& data)
{
    // Static state of an earlier addition; it is cleared so that it cannot steer this one.
    KelProjectElement::fCurrentAddContextEl = nullptr;
    const bool fromFactory = fromFactoryList(data);
    if (fromFactory)
        clearOptionFlag(data);
    // The element under the pointer is found through the tree: the index counts the children of
    // the parent row.
    KelProjViewEl* parentRow = dropParentRow(data);
    KelProjectElement* target = nullptr;
    if (parentRow && data.fDropIndex >= 0)
        if (KelProjViewEl* child = parentRow->childAt(data.fDropIndex))
            target = child->getProjectElement();
    KelObject* destination = dropDestination(data);
    KelProjectElement* item = fromFactory ? factoryItem(data) : dynamic_cast<KelProjectElement*>(draggedObject(data));
    KelProject* project = fProject;
    // Tested before the first change is made, so a read-only project refuses drops of each kind.
    if (project && project->isReadOnly())
        return false;
    // Dropped on the tab itself. From the factory and on no entry, it makes a new class. From the
    // tree, the entry at the index takes the drop. From the factory and on an entry, it goes on to
    // the common end below.
    if (destination == this) {
        if (fromFactory) {
            if (data.fDropIndex < 0) {
                if (!item || !isTemplateName(item->elementName()))
                    return false;
                return static_cast<bool>(createProjectElement(item, nullptr, true));
            }
        } else if (data.fSourceView && dynamic_cast<KelTreeCtrl*>(data.fSourceView)) {
            // The target is now the destination itself, and the index, which counted the tab's
            // rows, would mean nothing to it.
            data.fDropIndex = -1;
            return target && target->acceptDrop(data);
        }
    } else if (destination && (destination->getClassName() == KelAtom("KelClassEl") ||
                               destination->getClassName() == KelAtom("KelFieldEl"))) {
        data.fDropIndex = -1;
        auto* own = dynamic_cast<KelProjectElement*>(destination);
        return own && own->acceptDrop(data);
    }
    // What is left is a template or element dropped on an entry, which needs both sides.
    if (!target || !item)
        return false;
    // Tags go into enumerations and nothing else does: a tag on a class and a function on an
    // enumeration both fail this comparison, while a tag on an enumeration and a function on a
    // class pass.
    const bool isTag = item->elementName() == KelAtom("Enum Tag");
    const bool toEnumeration = target->getKind() == KelProjectElement::kelOtherClassKind;
    if (isTag != toEnumeration || target->isReadOnly())
        return false;
    target->createProjectElement(item, true);
    return true;
}

// ==== the system types tab

KelSystemTypesView::KelSystemTypesView()
{
    fName = KelString("System types");
}

// The lists are left empty for openProject to fill from the type manager.
KelSystemTypesView::KelSystemTypesView(const KelSystemTypesView& other) : KelTypesView(other) { }

// The shared pointers may refer to these three member lists, so each is withdrawn before the
// members are destroyed. KelTypesView's destructor then does the same for the extension list.
KelSystemTypesView::~KelSystemTypesView()
{
    releasePrimitives();
    unshare(fPrimitiveList);
    unshare(fBusinessTypes);
    unshare(fTypesList);
}

KelSystemTypesView& KelSystemTypesView::operator=(const KelSystemTypesView& other)
{
    if (this != &other)
        KelTypesView::operator=(other);
    return *this;
}

void KelSystemTypesView::releasePrimitives()
{
    // The connection templates' handles on themselves are not counted, so
    // emptying the list, last first, frees them.
    while (fPrimitiveList.length() > 0)
        fPrimitiveList.removeAt(fPrimitiveList.length() - 1);
}

// Passes over KelTypesView, whose version would show the project's properties: this tab has only
// its own. setProperty does likewise, so an edit here does not reach the project.
KelTable& KelSystemTypesView::getProperties(bool forSheet)
{
    return KelProjectElement::getProperties(forSheet);
}

bool KelSystemTypesView::setProperty(const KelAtom& key, KelData& value)
{
    return KelProjectElement::setProperty(key, value);
}

// A drag counts only while it is over the view it began in.
bool KelSystemTypesView::isDragSource(KelDragDropData& data)
{
    return data.fSourceView == data.fDestinationView;
}

// The tab shows registered types, which are not changed by dropping something on them, so it
// refuses here and in acceptDrop.
bool KelSystemTypesView::mightAcceptDrop(KelDragDropData&)
{
    return false;
}

bool KelSystemTypesView::acceptDrop(KelDragDropData&)
{
    return false;
}

void KelSystemTypesView::computeName()
{
    fName = KelString("System types");
}

// Calls KelProjectView's version and not that of KelTypesView, because this tab has no roots and
// no extension types to work out. It fills its lists from the factory templates and the type
// manager instead.
void KelSystemTypesView::openProject()
{
    KelProjectView::openProject();
    fType = KelProjectData::getDataSource() ? kSystemDataImage : kSystemImage;
    computeName();
    releasePrimitives();
    fTypesList.removeAll(false);
    fBusinessTypes.removeAll(false);
    fRoot = this;
    KelProjViewTreeAdp* adapter = fTreeAdapter;
    if (adapter) {
        adapter->initRoot(fProjViewRoot);
        adapter->buildFactoryPrimitiveTypes(fPrimitiveList);
    }
    // The tab's full list is made of the primitives, the system types and the controls, in that
    // order. The business list gets the system types alone.
    for (long i = 0; i < fPrimitiveList.length(); ++i)
        fTypesList.add(KelProjectElement::elementAt(fPrimitiveList, i));
    KelArray<KelProjectElement>* projects = adapter ? adapter->buildFactoryProjectTypes() : nullptr;
    share(fProjects, projects ? projects : getTypesList());
    if (KelTypeMgr* manager = KelProjectData::getTypeManager()) {
        for (long i = 0; i < manager->fSystemTypes.length(); ++i) {
            const KelAtom name = static_cast<KelAtomString*>(manager->fSystemTypes.getElementPtr(i))->getAtom();
            if (KelRef<KelClassEl> cls = classFromRegistered(name)) {
                fTypesList.add(cls);
                fBusinessTypes.add(cls);
            }
        }
        for (long i = 0; i < manager->fControls.length(); ++i) {
            KelControlDescriptor* control = manager->fControls[i];
            if (!control)
                continue;
            // A control whose class is not registered is left out, as with the system types above.
            if (KelRef<KelClassEl> cls = classFromRegistered(control->fName.getAtom()))
                fTypesList.add(cls);
        }
    }
    KelProject* project = fProject;
    // The primitives slot is taken over only if this tab is in front; otherwise it stays with the
    // tab that last set it.
    if (project && static_cast<KelProjectElement*>(project->fCurrentProjectView) == this)
        share(fProjElFactory, &fPrimitiveList);
    share(fRuntimes, &fBusinessTypes);
    // Takes whatever the slot now holds, which may be the list of another tab.
    KelArray<KelProjectElement>* factory = fProjElFactory;
    KelProjectData::setCurrentFactory(factory);
}

// The templates in fPrimitiveList stay: they are freed at the next opening or with the tab.
void KelSystemTypesView::closeProject()
{
    fTypesList.removeAll(false);
    fBusinessTypes.removeAll(false);
    KelTypesView::closeProject();
}

// Leaves out KelTypesView's step, which would switch the factory to the shared list of primitives.
void KelSystemTypesView::projectViewSelected()
{
    KelProjectView::projectViewSelected();
}

// The types here are registered ones and not part of the project, so there is nothing to remove.
void KelSystemTypesView::removeProjectElement(KelProjectElement*) { }

void KelSystemTypesView::factoryTypeChanged(int) { }

// Extension types are shown by the types tab; here the list stays empty.
void KelSystemTypesView::initExtensionTypes() { }

// ==== the type tree adapter

KelTypeTreeAdp::~KelTypeTreeAdp() = default;

KelTypeTreeAdp& KelTypeTreeAdp::operator=(const KelTypeTreeAdp& other)
{
    if (this != &other)
        KelProjViewTreeAdp::operator=(other);
    return *this;
}

void KelTypeTreeAdp::initRoot(KelRef<KelProjViewEl>& root)
{
    KelProjViewTreeAdp::initRoot(root);
}

// The project's own list and not a copy, so callers must not empty or free it.
KelArray<KelProjectElement>* KelTypeTreeAdp::buildFactoryProjectTypes()
{
    return KelProjectData::getProjectTypes();
}

// Fills the factory with what can be made or used under the present filters: the registered
// primitives, the templates for classes and enumerations, and those for tags, functions, dialogs
// and connections.
void KelTypeTreeAdp::buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list)
{
    const int data = static_cast<int>(fDataFilter);
    const int functions = static_cast<int>(fFunctionFilter);
    const int dialogs = static_cast<int>(fDialogFilter);
    // Filter values at which a group is left out or narrowed: the three None values drop their
    // group, and the two others keep one half of the dialog group.
    constexpr int kDataNone = 3;
    constexpr int kFunctionNone = 6;
    constexpr int kDialogConnections = 1;
    constexpr int kDialogDialogs = 2;
    constexpr int kDialogNone = 5;
    // Names a template and adds it. The flag is false for elements whose constructor was given the
    // element name already; they need just the label.
    auto named = [&list](KelProjectElement* element, const char* name, bool setElementName) {
        if (setElementName)
            ElementNamer::name(*element, name);
        else
            element->fName = KelString(name);
        list.add(element);
    };
    if (data != kDataNone) {
        list.removeAll(false);
        if (KelTypeMgr* manager = KelProjectData::getTypeManager()) {
            for (long i = 0; i < manager->fPrimitives.length(); ++i) {
                const KelAtom name = static_cast<KelAtomString*>(manager->fPrimitives.getElementPtr(i))->getAtom();
                if (KelRef<KelClassEl> cls = classFromRegistered(name))
                    list.add(cls);
            }
        }
    }
    // Added under each filter, because making a class or an enumeration does not depend on which
    // members are shown.
    named(new KelClassEl(KelAtom("Class"), false), "Class", false);
    named(new KelClassEl(KelAtom("Enum"), true), "Enum", false);
    // The element name matters here: addNewClassToProject looks for "Enum Tag" to give a new
    // enumeration its first tag.
    if (data != kDataNone)
        named(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("Enum Tag"), nullptr, true), "Enum Tag", true);
    if (functions != kFunctionNone) {
        // The label shows the signature a new function starts with, while the element name stays
        // the plain word.
        auto* function = new KelFunctionEl(KelAtom("function"));
        function->fName = KelString("function [void func()]");
        list.add(function);
    }
    if (dialogs != kDialogNone) {
        // Value 1 leaves out the dialogs and value 2 the connections; every other value that gets
        // here adds both halves.
        if (dialogs != kDialogConnections) {
            named(new KelDialogEl, "Dialog", true);
            named(new KelDialogEl, "Dialog (Wizard)", true);
            named(new KelMenuEl, "Menu", true);
        }
        if (dialogs != kDialogDialogs) {
            named(new KelObjectConnection, "Connection Group", true);
            named(new KelControlConnection, "Control Connection Group", true);
            named(new KelMapperEl, "Connection", true);
        }
    }
    list.sort(&compareByName, true);
}

// Compares the present filters with the last ones and renews as few rows as the difference calls
// for.
void KelTypeTreeAdp::filterChanged()
{
    KelProjectView* view = getProjectView();
    KelProjViewEl* root = view ? static_cast<KelProjViewEl*>(view->fProjViewRoot) : nullptr;
    const bool sameMembers = static_cast<int>(fFunctionFilter) == fLastFilter.functionFilter &&
                             static_cast<int>(fDataFilter) == fLastFilter.dataFilter &&
                             static_cast<int>(fDialogFilter) == fLastFilter.dialogFilter &&
                             static_cast<bool>(fShowSuperclass) == fLastFilter.showSuperclass;
    if (sameMembers) {
        // The members shown are the same, so at most the arrangement of the classes has changed.
        // The root row is renewed, and only if its children have been worked out before.
        const bool arrangement = static_cast<int>(fFilterType) != fLastFilter.filterType ||
                                 static_cast<bool>(fEditable) != fLastFilter.editable;
        if (arrangement && root && root->childrenComputed())
            pingProjViewEl(root);
    } else {
        // The classes stay and their members change, so the rows below the root are renewed one by
        // one and the root keeps its children.
        if (root) {
            for (long i = 0; i < root->fChildren.length(); ++i)
                pingProjViewEl(root->childAt(i));
        }
        // Showing superclasses has no bearing on the factory. When that toggle was the change, the
        // templates are not built again.
        if (static_cast<bool>(fShowSuperclass) == fLastFilter.showSuperclass) {
            KelArray<KelProjectElement>& primitives = sysPrimTypes();
            // Emptied here because buildFactoryPrimitiveTypes does not clear the list when data
            // members are filtered out, and the old templates would stay beside the new ones.
            primitives.removeAll(false);
            buildFactoryPrimitiveTypes(primitives);
            share(KelProjectView::fProjElFactory, &primitives);
        }
    }
    // Comes last, since the comparisons above need the previous filter values.
    resetFilter();
}

// Picks the expansion for a row. The tab itself is handled here, dialogs and menus have no
// children in this tree, and the other kinds go to the base adapter with their class name.
void KelTypeTreeAdp::expandChildren(const KelAtom& className, KelProjViewEl* row)
{
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    if (auto* view = dynamic_cast<KelTypesView*>(element)) {
        expandChildren(row, view);
        return;
    }
    const std::string name = className.str();
    if (name == "KelDialogEl" || name == "KelMenuEl" || name == "KelJavaDialogEl")
        return;
    KelProjViewTreeAdp::expandChildren(className, row);
}

// A connection shows its members whatever the filters say. The three forms that follow do the same
// for the other connection kinds.
void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelControlConnection* element)
{
    addChildren(row, element->fMembers, false);
}

void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelMFCControlConnection* element)
{
    addChildren(row, element->fMembers, false);
}

void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelJavaControlConnection* element)
{
    addChildren(row, element->fMembers, false);
}

void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelObjectConnection* element)
{
    addChildren(row, element->fMembers, false);
}

// Kept empty so that dialogs and menus stay leaves in this tree even when expanded directly.
void KelTypeTreeAdp::expandChildren(KelProjViewEl*, KelJavaDialogEl*) { }
void KelTypeTreeAdp::expandChildren(KelProjViewEl*, KelMenuEl*) { }
void KelTypeTreeAdp::expandChildren(KelProjViewEl*, KelDialogEl*) { }

void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelTypesView* view)
{
    // The tab's first level: the roots in the arrangement by superclass, otherwise the full list.
    KelObjectDataArray* list =
        static_cast<int>(fFilterType) == 1 ? view->getHierarchyView() : view->getAlphabeticalView();
    if (!list)
        return;
    // With the editable filter off the whole list goes in at once. With it on, the classes are
    // tested singly and the read-only ones left out.
    if (!static_cast<bool>(fEditable)) {
        addChildren(row, *list, false);
        return;
    }
    for (long i = 0; i < list->length(); ++i) {
        KelProjectElement* element = KelProjectElement::elementAt(*list, i);
        if (element && !element->isReadOnly())
            addChild(row, element, false, -1);
    }
}

// A field opens into the members of the class that is its type. If no class can be found, as may
// be the case for a primitive type, the row has no children.
void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelFieldEl* field)
{
    if (KelClassEl* cls = field->computeClass())
        expandChildren(row, cls);
}

void KelTypeTreeAdp::expandChildren(KelProjViewEl* row, KelClassEl* cls)
{
    // In the inheritance arrangement the children of a class are its subclasses, and none of the
    // member filters below apply.
    if (static_cast<int>(fFilterType) == 1) {
        addChildren(row, cls->fSubclasses, false);
        return;
    }
    // The class itself comes first and its superclasses follow, and the loops below run backwards:
    // for C under B under A the chain is C, B, A and the rows read A, B, C, inherited members
    // first.
    std::vector<KelClassEl*> chain { cls };
    if (static_cast<bool>(fShowSuperclass)) {
        // The superclasses whose members this row shows are kept in a list attached to the row. It
        // is made on the first expansion and then used again.
        auto* watched = dynamic_cast<KelProjElList*>(row->getAltProjViewEl());
        if (!watched) {
            watched = new KelProjElList(row);
            row->setAltProjViewEl(watched);
        }
        // Filled anew each time, because the class may have been given another superclass since
        // the last expansion.
        watched->removeAllProjectElements();
        std::set<KelClassEl*> met { cls };
        for (KelClassEl* at = cls;;) {
            const KelAtom super = at->superClass();
            if (super == KEL_NIL_ATOM || super == KelAtom("KelObject"))
                break;
            KelRef<KelClassEl> next = at->getSuperClassEl();
            // A superclass already met closes a cycle in the stored data.
            if (!next || !met.insert(next).second)
                break;
            watched->addProjectElement(next);
            chain.push_back(next);
            at = next;
        }
    }
    const int data = static_cast<int>(fDataFilter);
    // Fields, functions and connections each get a pass over the whole chain, so the rows are
    // grouped by kind first and by class within the kind.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        KelClassEl& own = **at;
        if (data == 0) {
            addChildren(row, own.fFields, false);
        } else if (data == 1 || data == 2) {
            // Value 1 shows the static fields and value 2 the others: for 1 the comparison asks
            // for a static field, for 2 for one that is not. Value 3 reaches neither branch and
            // shows none.
            for (long i = 0; i < own.fFields.length(); ++i) {
                KelFieldEl* field = own.fFields[i];
                if (field && field->fieldIsStatic() == (data == 1))
                    addChild(row, field, false, -1);
            }
        }
    }
    const int functions = static_cast<int>(fFunctionFilter);
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        KelClassEl& own = **at;
        if (functions == 0) {
            addChildren(row, own.fFunctions, false);
            continue;
        }
        // Value 6 shows no functions, so the loop is not entered.
        for (long i = 0; functions != 6 && i < own.fFunctions.length(); ++i) {
            KelFunctionEl* function = own.fFunctions[i];
            if (!function)
                continue;
            const int linkage = function->linkage();
            // The filters overlap. A function of linkage 1 is shown under 3, 4 and 5, one of
            // linkage 2 under 2 and 3, and one of linkage 0 under 4; a virtual one is shown under
            // 1 as well.
            const bool shown = (functions == 1 && function->isVirtual()) || (functions == 2 && linkage == 2) ||
                               (functions == 3 && linkage != 0) || (functions == 4 && linkage != 2) ||
                               (functions == 5 && linkage == 1);
            if (shown)
                addChild(row, function, false, -1);
        }
    }
    const int dialogs = static_cast<int>(fDialogFilter);
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        KelClassEl& own = **at;
        if (dialogs == 0) {
            addChildren(row, own.fConnections, false);
            continue;
        }
        // Value 5 shows none of the connections and dialogs.
        for (long i = 0; dialogs != 5 && i < own.fConnections.length(); ++i) {
            KelProjectElement* element = KelProjectElement::elementAt(own.fConnections, i);
            if (!element)
                continue;
            // The kinds are told apart by exact class name. Value 2 takes the dialogs of both
            // sorts, 3 and 4 one sort each.
            const std::string kind = element->getClassName().str();
            const bool connection = kind == "KelObjectConnection" || kind == "KelJavaControlConnection" ||
                                    kind == "KelMFCControlConnection";
            const bool mfcDialog = kind == "KelDialogEl" || kind == "KelMenuEl";
            const bool javaDialog = kind == "KelJavaDialogEl";
            const bool shown = (dialogs == 1 && connection) || (dialogs == 2 && (mfcDialog || javaDialog)) ||
                               (dialogs == 3 && mfcDialog) || (dialogs == 4 && javaDialog);
            if (shown)
                addChild(row, element, false, -1);
        }
    }
}

// A field's row is entered as a client of the class that is the field's type. Primitive types have
// no project class to enter it with.
void KelTypeTreeAdp::processNewProjViewEl(KelProjViewEl* row, KelProjectElement* element)
{
    if (!element || element->getClassName() != KelAtom("KelFieldEl"))
        return;
    auto* field = dynamic_cast<KelFieldEl*>(element);
    if (!field || kelIsPrimitiveType(field->fieldTypeName()) || field->fieldIsArray())
        return;
    KelProject* project = getProject();
    if (KelProjectElement* cls = project ? project->getClassElement(field->fieldTypeName()) : nullptr)
        cls->addClient(row);
}

// The counterpart of processNewProjViewEl: a class that still had the row as its client would be
// left with a row that is gone.
void KelTypeTreeAdp::processRemovedProjViewEl(KelProjViewEl* row, KelProjectElement* element)
{
    if (!element || element->getClassName() != KelAtom("KelFieldEl"))
        return;
    auto* field = dynamic_cast<KelFieldEl*>(element);
    if (!field || kelIsPrimitiveType(field->fieldTypeName()))
        return;
    const KelAtom type = field->fieldIsArray() ? field->arrayElementTypeName() : field->fieldTypeName();
    KelProject* project = getProject();
    if (KelProjectElement* cls = project ? project->getClassElement(type) : nullptr)
        cls->removeClient(row);
}

// ==== the adapter of the project's classes

class KelTypesInfoIterator : public KelProjInfoIterator {
public:
    // Keeps a reference to the adapter's list, so the iterator must not outlive the adapter, whose
    // destructor deletes it.
    explicit KelTypesInfoIterator(KelArray<KelProjectElement>& classes) : fClasses(classes) { }
    // The length is read at each call, so classes added or removed during a walk are taken into
    // account.
    bool isDone() override { return fPosition >= fClasses.length(); }
    void reset() override { fPosition = 0; }
    void next() override { ++fPosition; }
    long countItems() override { return fClasses.length(); }
    KelProjectElement* getCurrentElement() override
    {
        // Null once the walk is over, so next may run past the end without harm.
        return isDone() ? nullptr : KelProjectElement::elementAt(fClasses, fPosition);
    }

private:
    KelArray<KelProjectElement>& fClasses;
    long fPosition { 0 };
};

// The iterator is bound to this adapter's class list for good and is reused: getProjInfoIterator
// hands out the same one each time, so a caller resets it before a walk and two walks cannot
// overlap.
KelTypesInfoAdp::KelTypesInfoAdp()
    : KelProjectInfoAdp(KelAtom("Type Adapter")), fIterator(new KelTypesInfoIterator(fClasses))
{
    fName = KelString("Types List");
    installSuperSelectProbe();
}

// The copy needs its own iterator: the source's walks the source's list and is deleted along with
// it.
KelTypesInfoAdp::KelTypesInfoAdp(const KelTypesInfoAdp& other)
    : KelProjectInfoAdp(other), fIterator(new KelTypesInfoIterator(fClasses)), fInsertProbe(other.fInsertProbe),
      fRemoveProbe(other.fRemoveProbe)
{
    fClasses = other.fClasses;
    installSuperSelectProbe();
}

KelTypesInfoAdp::~KelTypesInfoAdp()
{
    fClasses.fSuperSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::superSelected), this);
    // The insert and remove probes exist only while a project is open; a negative number says that
    // there is none to take off.
    if (fInsertProbe >= 0)
        fClasses.fInsertedAt.removeProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classInserted), this);
    if (fRemoveProbe >= 0)
        fClasses.fRemovedAt.removeProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classRemoved), this);
    delete fIterator;
}

// Takes over the classes alone. The iterator refers to this object's own list and stays valid.
KelTypesInfoAdp& KelTypesInfoAdp::operator=(const KelTypesInfoAdp& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectInfoAdp::operator=(other);
    fClasses = other.fClasses;
    return *this;
}

void KelTypesInfoAdp::installSuperSelectProbe()
{
    fClasses.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::superSelected), this,
                                       kListProbe);
}

// Passes the list's notice on to the project adapter together with the probe value it came from.
void KelTypesInfoAdp::superSelected(KelProbeObject*)
{
    projectElementSuperSelected(&fClasses.fSuperSelectedAt);
}

KelProjInfoIterator& KelTypesInfoAdp::getProjInfoIterator()
{
    return *fIterator;
}

// In a multi-user project KelProjectInfoAdp's version is passed over and just the adapter's own
// flag is set: there a class has its own file, and changeNotification sets its state from that
// file.
void KelTypesInfoAdp::isReadOnly(bool readOnly)
{
    KelProject* project = KelProjectData::getProject();
    if (project && project->isMultiUser())
        KelProjectElement::isReadOnly(readOnly);
    else
        KelProjectInfoAdp::isReadOnly(readOnly);
}

bool KelTypesInfoAdp::isReadOnly()
{
    return KelProjectInfoAdp::isReadOnly();
}

// Only a multi-user project keeps its classes in files of their own, which others may change while
// it is open.
bool KelTypesInfoAdp::monitorChanges()
{
    KelProject* project = KelProjectData::getProject();
    return project && project->isMultiUser();
}

// Fills in the caller's path and gives the same object back. The class files lie directly in
// "meta", so folders below it are not watched; the flags argument is left as it came.
KelFilePath& KelTypesInfoAdp::getMonitoredDirectory(KelFilePath& path, unsigned long&, bool& subtree)
{
    path = KelFilePath(KelProjectData::getProjectPath());
    path.appendSubDir("meta");
    subtree = false;
    return path;
}

// Works in three steps: make the classes, link them to their superclasses, then install the
// probes. With the probes last, loading does not report each class to the project as a new one.
void KelTypesInfoAdp::openProject(KelTable& projectTable)
{
    fClasses.removeAll(false);
    KelTable* list = nullptr;
    if (projectTable.entryExists(KelAtom("Types List")))
        list = projectTable.get(KelAtom("Types List"));
    if (list) {
        // Sorted before the loop, since the class elements below are given the index of their
        // entry.
        list->sortByName();
        KelProject* project = KelProjectData::getProject();
        const bool multiUser = project && project->isMultiUser();
        const std::string folder = text(KelProjectData::getProjectPath());
        for (long i = 0; i < list->getLength(); ++i) {
            // An entry that is not a table describes no class and is passed over.
            KelTable* entry = list->getType(i) == kelTableType ? static_cast<KelTable*>(list->get(i)) : nullptr;
            if (!entry)
                continue;
            KelRef<KelClassEl> cls;
            if (multiUser) {
                // A missing "MetaFile" entry gives an empty name, which the next test refuses. The
                // class is then reported and left out.
                const std::string file =
                    entry->entryExists(KelAtom("MetaFile")) ? text(KelString(entry->get(KelAtom("MetaFile")))) : "";
                const std::string name = list->getAtomFromIndex(i).str();
                if (!isSafeClassFileName(file)) {
                    reportClassFile(kMessageBadClassFile, file, name);
                    continue;
                }
                // A class whose file cannot be read stays, read-only and
                // empty, so that the project keeps its entry.
                const KelFilePath path((folder + file).c_str());
                // Opened only to find out whether it can be read, and closed at once. A failure is
                // reported, and the class is made all the same.
                if (std::FILE* readable = std::fopen(kelDiskPath(static_cast<const char*>(path)).c_str(), "r"))
                    std::fclose(readable);
                else
                    reportClassFile(kMessageUnreadableClassFile, file, name);
                cls = new KelClassEl(path, list, static_cast<int>(i));
            } else {
                // In a single-user project the whole class is in the table, and it is read-only
                // when the adapter is.
                cls = new KelClassEl(*entry, isReadOnly());
            }
            fClasses.add(cls);
        }
    }
    // A pass of its own, because a superclass may stand behind its subclass in the list.
    for (long i = 0; i < fClasses.length(); ++i) {
        KelClassEl* cls = asClass(KelProjectElement::elementAt(fClasses, i));
        // A class on a superclass cycle is not linked, so following the subclasses cannot go round
        // for ever. KelTypesView::openProject shows such a class as a root.
        if (!cls || cls->getKind() != kelClassKind || onSuperclassCycle(*cls))
            continue;
        // A superclass from the framework or an extension is not in this list and keeps no
        // subclasses here.
        KelMetaObject* super = KelMetaObject::getMetaObject(cls->superClass(), true);
        KelClassEl* owner = super && super->isProjectMO() ? asClass(KelProjectElement::getElement(
                                                                fClasses, cls->superClass()))
                                                          : nullptr;
        if (owner)
            owner->fSubclasses.add(cls);
    }
    // The numbers given back are kept as a sign that the probes are in place; closeProject and the
    // destructor test them.
    fInsertProbe = fClasses.fInsertedAt.addProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classInserted),
                                                 this, kListProbe);
    fRemoveProbe = fClasses.fRemovedAt.addProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classRemoved), this,
                                                kListProbe);
    fClasses.expand(true);
}

void KelTypesInfoAdp::classInserted(KelProbeObject*)
{
    // The probe's value is the index of the new class. It is checked against the list before use,
    // since it need not name an entry.
    const long index = fClasses.fInsertedAt;
    if (index < 0 || index >= fClasses.length())
        return;
    KelClassEl* cls = asClass(KelProjectElement::elementAt(fClasses, index));
    if (!cls || cls->getKind() != kelClassKind)
        return;
    if (KelProject* project = KelProjectData::getProject())
        project->addClass(cls);
}

void KelTypesInfoAdp::classRemoved(KelProbeObject*)
{
    // The class has left the list, so it cannot be found by index; the list still names it as its
    // active element.
    KelClassEl* cls = asClass(dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(fClasses.fActiveElement)));
    if (!cls)
        return;
    if (KelProject* project = KelProjectData::getProject())
        project->removeClass(cls);
}

// Loosens what ties the classes to one another and to the metaobject register before the list
// gives them up.
void KelTypesInfoAdp::closeProject()
{
    for (long i = 0; i < fClasses.length(); ++i) {
        KelClassEl* cls = asClass(KelProjectElement::elementAt(fClasses, i));
        // Classes of other kinds keep their connections and metaobjects.
        if (!cls || (cls->getKind() != kelClassKind && cls->getKind() != kelOtherClassKind))
            continue;
        for (long j = cls->fConnections.length() - 1; j >= 0; --j) {
            // A connection to its own class holds no count on it; one to
            // another class would keep that class alive.
            auto* connection = dynamic_cast<KelConnectionEl*>(KelProjectElement::elementAt(cls->fConnections, j));
            // Two classes connected to each other would hold each other's count, and neither would
            // be freed when the list is emptied.
            if (connection && static_cast<KelClassEl*>(connection->fRightSideClass) != connection->parent())
                connection->fRightSideClass = nullptr;
        }
        // Takes the names out of the register, so that the next project can use them again.
        cls->removeMetaObject();
    }
    // Taken off before the list is emptied, or the project would be told of each class as if the
    // developer had removed it. The numbers go back to -1 so that the destructor does not take the
    // probes off again.
    if (fInsertProbe >= 0) {
        fClasses.fInsertedAt.removeProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classInserted), this);
        fClasses.fRemovedAt.removeProbe(static_cast<KelProbeCallback>(&KelTypesInfoAdp::classRemoved), this);
        fInsertProbe = -1;
        fRemoveProbe = -1;
    }
    fClasses.removeAll(false);
}

void KelTypesInfoAdp::computeDependencies(bool propagate)
{
    KelProjectElement::computeDependencies(propagate);
    KelProject* project = KelProjectData::getProject();
    KelDependencyAdp* dependencies = nullptr;
    // The project's first dependency adapter serves all the classes; without one they are computed
    // with what they have.
    if (project && project->getDependencyAdpList().length() > 0)
        dependencies = project->getDependencyAdpList()[0];
    for (long i = 0; i < fClasses.length(); ++i) {
        KelProjectElement* element = KelProjectElement::elementAt(fClasses, i);
        // COM classes take no part in the dependencies worked out here.
        if (!element || element->getKind() == kelComClassKind)
            continue;
        // The adapter is set first, so that the class has it when its dependencies are computed
        // just below.
        if (KelClassEl* cls = asClass(element); cls && dependencies)
            cls->setDependencyAdp(dependencies);
        element->computeDependencies(propagate);
    }
}

// Selects the present selection again, after a class has changed underneath it.
void KelTypesInfoAdp::reselect()
{
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        manager->setSelect(manager->getSelect(), nullptr);
}

// Called for a change in the watched folder. The file's base name is the class name, so a file
// that matches no class of the project is ignored.
void KelTypesInfoAdp::changeNotification(const KelFilePath& file, unsigned long change)
{
    KelClassEl* cls = asClass(KelProjectData::getClassEl(KelAtom(text(file.getBaseName()).c_str())));
    if (!cls)
        return;
    // These equal the Windows FILE_NOTIFY_CHANGE flags of the same meaning. The argument is
    // compared as a whole, so several flags in one value match none of them.
    constexpr unsigned long kAttributes = 4;
    constexpr unsigned long kSize = 8;
    constexpr unsigned long kLastWrite = 16;
    if (change == kAttributes) {
        // The file's own read-only attribute, as the watcher saw it change.
        const DWORD attributes = GetFileAttributes(static_cast<const char*>(file));
        cls->isReadOnly(attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY));
        reselect();
        return;
    }
    if (change != kSize && change != kLastWrite)
        return;
    const std::string product = text(kelGetProductName());
    const std::string name = text(KelString(cls->elementName().str()));
    // The longer text, with its warning about losing edits, is used only if the class has unsaved
    // changes.
    const std::string question = formatted(cls->isDirty() ? kChangedWithEditsText : kChangedText, name, product);
    KelMessage box;
    // Every answer but Yes keeps the class as it is in memory.
    if (box.display(KelString(question.c_str()), KelString(product.c_str()), kelYesNoButtons, 0) != kelResponseYes)
        return;
    // load hands back an object that the caller owns and that is not needed here, so it is deleted
    // at once.
    delete cls->load(file);
    reselect();
}

// ==== glue

KEL_FNOFT_H(KelTypesView)
KEL_FNOFT_V(KelTypesView, void, (int), 0)
KEL_FNOFT_V(KelTypesView, void, (KelObject*, KelProjectElement*, long), 1)
KEL_FNOFT_V(KelTypesView, void, (), 2)
KEL_FNOFT_T(KelTypesView)
KEL_FNOFT_E(KelTypesView, factoryTypeChanged, kelAdapter)
KEL_FNOFT_E(KelTypesView, setCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelTypesView, showSuperClassChanged, kelAdapter)
KEL_FNOFT_ET(KelTypesView)
KEL_FNOPT_H(KelTypesView, KelProjectView, 3)
KEL_FNOPT_E(KelTypesView, 0)
KEL_FNOPT_E(KelTypesView, 1)
KEL_FNOPT_E(KelTypesView, 2)
KEL_FNOPT_T(KelTypesView)
KEL_FIOFT_H(KelTypesView)
KEL_FIOFT_V(KelTypesView, KelArray<KelProjectElement>, 0)
KEL_FIOFT_V(KelTypesView, KelRef<KelArray<KelProjectElement>>, 1)
KEL_FIOFT_V(KelTypesView, KelArray<KelProjectElement>, 2)
KEL_FIOFT_V(KelTypesView, KelArray<KelProjectElement>, 3)
KEL_FIOFT_V(KelTypesView, KelNum<int>, 4)
KEL_FIOFT_T(KelTypesView)
KEL_FIOFT_E(KelTypesView, fHierachyView)
KEL_FIOFT_E(KelTypesView, fAlphabeticalView)
KEL_FIOFT_E(KelTypesView, fCustomView)
KEL_FIOFT_E(KelTypesView, fExtensionTypes)
KEL_FIOFT_E(KelTypesView, fConnectionMode)
KEL_FIOFT_ET(KelTypesView)
KEL_FIOPT_H(KelTypesView, KelProjectView, 5)
KEL_FIOPT_E(KelTypesView, 0, 0)
KEL_FIOPT_E(KelTypesView, 1, 0)
KEL_FIOPT_E(KelTypesView, 2, 0)
KEL_FIOPT_E(KelTypesView, 3, 0)
KEL_FIOPT_E(KelTypesView, 4, 0)
KEL_FIOPT_T(KelTypesView)
KEL_CTC(KelTypesView, 0, KEL_BUILDER)
KEL_CREATE(KelTypesView)
KEL_GET_MO(KelTypesView)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypesView)

KEL_FNOFT_H(KelSystemTypesView)
KEL_FNOFT_T(KelSystemTypesView)
KEL_FNOFT_ET(KelSystemTypesView)
KEL_FNOPT_H(KelSystemTypesView, KelTypesView, 0)
KEL_FNOPT_T(KelSystemTypesView)
KEL_FIOFT_H(KelSystemTypesView)
KEL_FIOFT_V(KelSystemTypesView, KelArray<KelProjectElement>, 0)
KEL_FIOFT_T(KelSystemTypesView)
KEL_FIOFT_E(KelSystemTypesView, fBusinessTypes)
KEL_FIOFT_ET(KelSystemTypesView)
KEL_FIOPT_H(KelSystemTypesView, KelTypesView, 1)
KEL_FIOPT_E(KelSystemTypesView, 0, 0)
KEL_FIOPT_T(KelSystemTypesView)
KEL_CTC(KelSystemTypesView, 0, KEL_BUILDER)
KEL_CREATE(KelSystemTypesView)
KEL_GET_MO(KelSystemTypesView)
KEL_BUILDER_FORCE_INSTANTIATE(KelSystemTypesView)

KEL_GLUE_WITHOUT_MEMBERS(KelTypeTreeAdp, KelProjViewTreeAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeTreeAdp)

KEL_GLUE_WITHOUT_MEMBERS(KelTypesInfoAdp, KelProjectInfoAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypesInfoAdp)

// ==== the tabs' class lists, for the project's lookup of a class name

namespace {

// Finds a tab's list for the project without the project having to know the tab classes. Null
// means that the project or the tab is not there.
KelObjectDataArray* tabTypeList(KelProject::TabTypeList list)
{
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return nullptr;
    switch (list) {
    case KelProject::kelBusinessTypes:
        return KelProjectData::getSysBusTypes();
    case KelProject::kelSystemTypes:
        // The first system types tab among the views answers.
        for (long i = 0; i < project->fProjectViewList.length(); ++i) {
            auto* tab = dynamic_cast<KelSystemTypesView*>(KelProjectElement::elementAt(project->fProjectViewList, i));
            if (tab)
                return tab->getAlphabeticalView();
        }
        return nullptr;
    case KelProject::kelExtensionTypes:
        // The address of the tab's own member, so it is good only as long as the tab.
        if (auto* tab = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView()))
            return &tab->fExtensionTypes;
        return nullptr;
    }
    // Reached only for a value that none of the cases covers.
    return nullptr;
}

// Installs the function during program start, in the same way as gClassesMoveInTheTab.
[[maybe_unused]] const bool gTabTypeListsShared = (KelProject::fTabTypeListFunc = &tabTypeList, true);

} // namespace
