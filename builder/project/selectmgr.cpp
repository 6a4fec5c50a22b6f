// The selection manager: what is selected, what the sheet shows, and where
// an edit in the sheet goes.
#include "project/selectmgr.hpp"

#include "frame/bldframe.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/propobj.hpp"

#include <containe.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>
#include <viewtracker.hpp>

#include <colorobj.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <metaobj.hpp>
#include <propobj.hpp>

#include <vector>

namespace {

// Passed along with the five probes that attachProbes adds. Removal in detachProbes does not need
// it, since removeProbe takes just the callback and the object.
constexpr unsigned short kInternalProbe = 1024;

const KelAtom kClassEl("KelClassEl");
const KelAtom kFieldEl("KelFieldEl");
const KelAtom kFunctionEl("KelFunctionEl");
const KelAtom kMemberEl("KelMemberEl");
const KelAtom kConnectionEl("KelConnectionEl");
const KelAtom kViewConnection("KelViewConnection");
const KelAtom kJavaDialogEl("KelJavaDialogEl");
const KelAtom kName("Name");
const KelAtom kCaption("Caption");
const KelAtom kTabOrder("Tab Order");

// The classes whose elements the inspect tool opens.
const char* const kInspectable[] = { "KelDialogEl",          "KelMenuEl",
                                     "KelBitmapEl",          "KelIconEl",
                                     "KelMapperEl",          "KelControlConnection",
                                     "KelMFCControlConnection", "KelJavaControlConnection",
                                     "KelObjectConnection" };

// Default for fMemberParentFunc. With it in place, members have no parent class, so setSelect adds
// no class for them and titles carry no "Owner::" part. Callers test the result for null.
KelProjectElement* noParent(KelProjectElement&)
{
    return nullptr;
}

KelAtom noTypeName(KelProjectElement&)
{
    return KEL_NIL_ATOM;
}

KelString noEditingName(KelProjectElement& connection)
{
    return KelString(static_cast<const char*>(connection.elementName()));
}

// Default for fClassMetaObjectFunc: finds the meta object by the element's name. A null result
// counts as "no owner", and setSelect then leaves fReadOnly as the element gave it.
KelMetaObject* registeredMetaObject(KelProjectElement& cls)
{
    return KelMetaObject::getMetaObject(cls.elementName(), false);
}

// Yields null for a node that is null or not a project element. Such nulls stay in the path that
// setSelect builds, so the loops over it test their entries.
KelProjectElement* nodeIsElement(KelObject* node)
{
    return dynamic_cast<KelProjectElement*>(node);
}

void noTabToTell(KelProjectElement*) { }

KelRef<KelPropertyObject> noPicker(KelType)
{
    return KelRef<KelPropertyObject>();
}

void noOneWaits(KelProjElSelectMgr&) { }

// The live managers, which forget a view that goes.
std::vector<KelProjElSelectMgr*>& liveManagers()
{
    static std::vector<KelProjElSelectMgr*> managers;
    return managers;
}

// The hook that was installed before the first manager took KelView::fViewGoingHook. viewGoing
// forwards to it, and the destructor of the last manager puts it back.
void (*gPreviousViewGoing)(KelView*) = nullptr;

bool sameClass(KelObject& object, const KelAtom& name)
{
    return object.getClassName() == name;
}

KelBuilderFramework* frame()
{
    return KelProjectData::getBuilderFramework();
}

// Accepts a null tool, which is what deleteTool and inspectTool return while there is no builder
// framework. Callers can therefore set tool states without checking for a frame first.
void setTool(KelTool* tool, bool enabled)
{
    if (tool)
        tool->fEnabled = enabled;
}

KelTool* deleteTool()
{
    KelBuilderFramework* builder = frame();
    return builder ? &builder->fDeleteTool : nullptr;
}

KelTool* inspectTool()
{
    KelBuilderFramework* builder = frame();
    return builder ? &builder->fInspectTool : nullptr;
}

// False when there is no frame. The selecting methods test this so that, during exit, the recorded
// selection is left as it stands.
bool exiting()
{
    KelBuilderFramework* builder = frame();
    return builder && builder->fExiting;
}

// Whether the class a dialog's view belongs to is read-only; a class the
// project does not know counts as editable.
bool dialogClassReadOnly(KelView& view)
{
    KelProjectElement* cls = kelDialogClassElement(view);
    return cls && cls->isReadOnly();
}

} // namespace

// Goes from the view to its shell, to the shell's first child, to that child's bridge, and looks
// up the bridge's data type as a class in the project. Any missing link gives null, as does a
// class the project does not know.
KelProjectElement* kelDialogClassElement(KelView& view)
{
    KelShell* shell = view.getShell(true);
    KelView* top = shell ? shell->childView(0) : nullptr;
    KelBridge* bridge = top ? top->getBridge() : nullptr;
    KelProject* project = KelProjectData::getProject();
    return bridge && project ? project->findClassElement(bridge->getDataType()) : nullptr;
}

// While this is false, selecting something still records it and sets the tools, but leaves the
// table and the title of the sheet untouched.
bool KelProjElSelectMgr::fChangePropertySheet = true;
// These slots let other layers supply behaviour this one cannot link to. Each starts with a
// default function, so callers invoke them without a null test. Being constinit, they hold their
// defaults before any dynamic initialization runs, so a hook installed by another static object is
// not overwritten later.
constinit KelHookSlot<KelProjectElement* (*)(KelProjectElement&)> KelProjElSelectMgr::fMemberParentFunc { &noParent };
constinit KelHookSlot<KelAtom (*)(KelProjectElement&)> KelProjElSelectMgr::fFieldTypeNameFunc { &noTypeName };
constinit KelHookSlot<KelString (*)(KelProjectElement&)> KelProjElSelectMgr::fConnectionEditingNameFunc {
    &noEditingName
};
constinit KelHookSlot<KelProjectElement* (*)(KelObject*)> KelProjElSelectMgr::fNodeElementFunc { &nodeIsElement };
constinit KelHookSlot<void (*)(KelProjectElement*)> KelProjElSelectMgr::fProjectViewSelectFunc { &noTabToTell };
constinit KelHookSlot<KelMetaObject* (*)(KelProjectElement&)> KelProjElSelectMgr::fClassMetaObjectFunc {
    &registeredMetaObject
};
constinit KelHookSlot<KelRef<KelPropertyObject> (*)(KelType)> KelProjElSelectMgr::fPickerFunc { &noPicker };
constinit KelHookSlot<void (*)(KelProjElSelectMgr&)> KelProjElSelectMgr::fManagerMadeFunc { &noOneWaits };

// ==== lifetime

KelProjElSelectMgr::KelProjElSelectMgr()
{
    // The probes are attached, and the manager is in the live list, before fManagerMadeFunc hears
    // of it, so the hook receives a manager that already follows the signals.
    attachProbes();
    fManagerMadeFunc(*this);
}

// A copy joins the live list so that viewGoing reaches it, but it adds no probes and takes over
// neither the selected element nor the selected view.
KelProjElSelectMgr::KelProjElSelectMgr(const KelProjElSelectMgr& other)
    : KelTableObject(other), fClassList(other.fClassList)
{
    liveManagers().push_back(this);
}

KelProjElSelectMgr::~KelProjElSelectMgr()
{
    detachProbes();
    std::erase(liveManagers(), this);
    // The last manager to go restores the earlier hook, but only if viewGoing is still the
    // installed one. Had something else been hooked in later, overwriting it here would cut that
    // function off.
    if (liveManagers().empty() && KelView::fViewGoingHook == &KelProjElSelectMgr::viewGoing) {
        KelView::fViewGoingHook = gPreviousViewGoing;
        gPreviousViewGoing = nullptr;
    }
    disconnect(true, true);
    // The base class must let go of the table before it is deleted, or it would hold a dangling
    // pointer while its own destructor runs.
    KelTableObject::setTable(nullptr);
    delete fShownTable;
    fShownTable = nullptr;
}

// Takes the class list and the base object's state from the other manager, but drops the selected
// element instead of sharing it. The selected view, the view tables and the shown table are not
// touched.
KelProjElSelectMgr& KelProjElSelectMgr::operator=(const KelProjElSelectMgr& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelObject::operator=(other);
        fProjEl = nullptr;
        fClassList = other.fClassList;
    }
    return *this;
}

// Subscribes to the selection, activation, resize, reorder and main shell signals. Resize and
// reorder share rectProbe, as both call for the same refresh. Each probe added here needs its
// counterpart in detachProbes, or the signal would keep calling a destroyed manager.
void KelProjElSelectMgr::attachProbes()
{
    KelRRInfo& info = KelContainer::fRRInfo;
    info.fSelectionSignal.addProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::selectionProbe), this,
                                   kInternalProbe);
    info.fActivateSignal.addProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::superSelectProbe), this,
                                  kInternalProbe);
    info.fResizedSignal.addProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::rectProbe), this, kInternalProbe);
    info.fReorderEndSignal.addProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::rectProbe), this,
                                    kInternalProbe);
    KelShell::currentMainShellView().addProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::shellProbe), this,
                                              kInternalProbe);
    fProbesAttached = true;
    // The views library tells one function of every view that goes; the
    // managers join it after the rearrangement record.
    if (liveManagers().empty() && KelView::fViewGoingHook != &KelProjElSelectMgr::viewGoing) {
        gPreviousViewGoing = KelView::fViewGoingHook;
        KelView::fViewGoingHook = &KelProjElSelectMgr::viewGoing;
    }
    liveManagers().push_back(this);
}

// Does nothing unless attachProbes ran, which is the case for a copied manager. Clearing the flag
// at the end makes a second call harmless.
void KelProjElSelectMgr::detachProbes()
{
    if (!fProbesAttached)
        return;
    KelRRInfo& info = KelContainer::fRRInfo;
    info.fSelectionSignal.removeProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::selectionProbe), this);
    info.fActivateSignal.removeProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::superSelectProbe), this);
    info.fResizedSignal.removeProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::rectProbe), this);
    info.fReorderEndSignal.removeProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::rectProbe), this);
    KelShell::currentMainShellView().removeProbe(static_cast<KelProbeCallback>(&KelProjElSelectMgr::shellProbe),
                                                 this);
    fProbesAttached = false;
}

// Forwards to the earlier hook first, then lets the live managers drop the view. The managers
// change only their own state in forget, so the list is not altered during the loop.
void KelProjElSelectMgr::viewGoing(KelView* view)
{
    if (gPreviousViewGoing)
        gPreviousViewGoing(view);
    for (KelProjElSelectMgr* manager : liveManagers())
        manager->forget(view);
}

// Clears the pointer so that later edits and refreshes do not reach a dead view. The per-view
// tables go too, because a non-empty fViewTables means a group of views is being edited. The sheet
// keeps its current table until the next selection.
void KelProjElSelectMgr::forget(KelView* view)
{
    if (view && fSelectedView == view) {
        fSelectedView = nullptr;
        emptyViewTables();
    }
}

// ==== selecting elements

void KelProjElSelectMgr::setSelect(KelProjectElement* element, KelObjectDataArray* path)
{
    // Keeps the element alive to the end of the method, since replacing fProjEl or running the
    // hooks could release the last other reference to it.
    KelRef<KelProjectElement> hold(element);
    KelProjectElement::fCurrentAddContextEl = nullptr;
    fSelectCandidate = element;
    fClassList.setLength(0);
    KelBuilderFramework* builder = frame();
    if (element) {
        fReadOnly = element->isReadOnly();
        bool pathValid = false;
        if (path) {
            KelObjectDataArray nodes;
            if (auto* context = static_cast<KelPathContext*>(KelPathContext::fCurrentPath))
                context->getPath(nodes);
            std::vector<KelRef<KelProjectElement>> entries;
            for (long i = 0; i < nodes.length(); ++i)
                entries.emplace_back(
                    fNodeElementFunc(dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(nodes.getElementPtr(i)))));
            // The first node is dropped, then class elements after the new first entry, because
            // the path names members only. For nodes root, class A, field b, class B, field c,
            // this leaves A, b, c. The inner loop runs backwards so that erasing does not shift
            // entries still to be checked.
            if (!entries.empty())
                entries.erase(entries.begin());
            for (long i = static_cast<long>(entries.size()) - 1; i >= 1; --i)
                if (entries[i] && sameClass(*entries[i], kClassEl))
                    entries.erase(entries.begin() + i);
            KelObjectDataArray remaining;
            for (KelRef<KelProjectElement>& entry : entries)
                remaining.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProjectElement*>(entry))));
            fillClassList(remaining);
            // A path needs at least three entries with a field in second place. For A, b, c the
            // object path becomes b, c, and fCurrentAddContextEl ends as b, the last entry before
            // the selected one. With just A, b the member belongs directly to the class and no
            // object path is kept.
            if (entries.size() > 2 && entries[1] && entries[1]->getKind() == KelProjectElement::kelFieldKind) {
                fObjectPath.setLength(0);
                for (std::size_t i = 1; i < entries.size(); ++i) {
                    if (!entries[i])
                        continue;
                    fObjectPath.addPathElement(entries[i]->elementName());
                    if (i + 1 < entries.size())
                        KelProjectElement::fCurrentAddContextEl = entries[i];
                }
                pathValid = true;
                switch (element->getKind()) {
                case KelProjectElement::kelFieldKind:
                    fObjectPath.setPathType(KelObjectPath::kelFieldPath);
                    break;
                case KelProjectElement::kelFunctionKind:
                    fObjectPath.setPathType(KelObjectPath::kelFunctionPath);
                    break;
                // Only fields and functions have a path type. For any other kind the names
                // gathered above are thrown away again, since pathValid stays false;
                // fCurrentAddContextEl keeps the value it was given.
                default:
                    pathValid = false;
                    break;
                }
            }
        } else if (element->isA(kClassEl)) {
            fClassList.pushValue(KelData(element->elementName()));
        } else if (element->isA(kFieldEl) || element->isA(kFunctionEl)) {
            if (KelProjectElement* parent = fMemberParentFunc(*element))
                fClassList.pushValue(KelData(parent->elementName()));
        }
        if (!pathValid)
            fObjectPath.setLength(0);
        element->selected();
        bool inspectable = false;
        const KelAtom className = element->getClassName();
        // Compares the exact class name, so an element of a derived class is not inspectable
        // unless its own name is in the list. The Java dialog is handled apart because it counts
        // only while Java is enabled.
        for (const char* name : kInspectable)
            inspectable = inspectable || className == KelAtom(name);
        if (className == kJavaDialogEl && KelProjectData::javaEnabled())
            inspectable = true;
        setTool(inspectTool(), inspectable);
        if (builder) {
            builder->fViewSelected = element->isA(kViewConnection);
            builder->fClassSelected = element->isA(kClassEl);
        }
        setTool(deleteTool(), element->canDelete(true));
    } else {
        if (builder) {
            builder->fViewSelected = false;
            builder->fClassSelected = false;
        }
        setTool(deleteTool(), false);
        setTool(inspectTool(), false);
        fSelectionType = kelNothingSelected;
    }
    // A type change makes and moves elements; they must not take the
    // selection, nor rebuild the sheet that shows the change.
    if (!exiting() && KelTypePropertyObject::fChangeProjEl) {
        fProjectViewSelectFunc(element);
        // Has to come before setTable, which passes fProjEl to the project's property filter. With
        // the old element still in place, the new table would be filtered for the wrong one.
        fProjEl = element;
        if (fChangePropertySheet) {
            KelString title("Properties");
            if (element) {
                // For a class the owner is its own meta object; for a member it is that of the
                // parent class. ownerName is filled for members alone, so class C is titled
                // "Properties - C" and its member m "Properties - C::m".
                KelMetaObject* owner = nullptr;
                KelString ownerName;
                if (sameClass(*element, kClassEl)) {
                    owner = fClassMetaObjectFunc(*element);
                } else if (element->isA(kMemberEl)) {
                    if (KelProjectElement* parent = fMemberParentFunc(*element)) {
                        owner = fClassMetaObjectFunc(*parent);
                        ownerName = static_cast<const char*>(parent->elementName());
                    }
                }
                // A class compiled into a library is shown but not edited.
                if (owner && !fReadOnly && !owner->isProjectMO())
                    fReadOnly = true;
                KelTable* table = &element->getProperties(true);
                table->sortByName();
                // Set ahead of setTable, which asks selectionIsProjectEl before it decides whether
                // to filter the table.
                fSelectionType = kelProjElSelected;
                setTable(table);
                title = elementTitle(*element, ownerName);
            } else {
                setTable(nullptr);
            }
            setSheetTitle(title);
        }
    }
    fSelectCandidate = nullptr;
}

// The short counterpart of setSelect for a mapper. It works out no class list or owner, turns the
// inspect tool off and leaves the sheet title plain. Null clears the selection, the tool states
// and the sheet.
void KelProjElSelectMgr::selectMapper(KelProjectElement* mapper)
{
    KelRef<KelProjectElement> hold(mapper);
    setTool(inspectTool(), false);
    if (mapper) {
        fObjectPath.setLength(0);
        mapper->selected();
        setTool(deleteTool(), mapper->canDelete(false));
        fReadOnly = mapper->isReadOnly();
        fSelectionType = kelMapperSelected;
    } else {
        setTool(deleteTool(), false);
        fSelectionType = kelNothingSelected;
    }
    if (exiting())
        return;
    fProjEl = mapper;
    if (fChangePropertySheet) {
        KelTable* table = mapper ? &mapper->getProperties(true) : nullptr;
        if (table)
            table->sortByName();
        setTable(table);
        setSheetTitle(KelString("Properties"));
    }
}

// A wire has no element behind it, so fProjEl is cleared and the sheet is emptied, while the
// delete tool stays on. Wires are not read-only.
void KelProjElSelectMgr::setWireSelect()
{
    setTool(inspectTool(), false);
    setTool(deleteTool(), true);
    fSelectionType = kelWireSelected;
    fReadOnly = false;
    if (exiting())
        return;
    fProjEl = nullptr;
    if (fChangePropertySheet)
        setTable(nullptr);
}

// Adds the class names met on the way to the selected element. The last entry is that element and
// is skipped, so an array of one or none adds nothing. A class gives its own name, a function that
// of its parent, and a field that of its type. For A, b, c the list gets A and then the type name
// of b.
void KelProjElSelectMgr::fillClassList(KelObjectDataArray& array)
{
    for (long i = 0; i + 1 < array.length(); ++i) {
        KelProjectElement* entry = KelProjectElement::elementAt(array, i);
        if (!entry)
            continue;
        if (sameClass(*entry, kClassEl)) {
            fClassList.pushValue(KelData(entry->elementName()));
        } else if (sameClass(*entry, kFunctionEl)) {
            if (KelProjectElement* parent = fMemberParentFunc(*entry))
                fClassList.pushValue(KelData(parent->elementName()));
        } else if (sameClass(*entry, kFieldEl)) {
            fClassList.pushValue(KelData(fFieldTypeNameFunc(*entry)));
        }
    }
}

// Builds "Properties - Owner::name", leaving out the owner part when it is empty. An element
// without a name gives plain "Properties". Connections are shown under the name from
// fConnectionEditingNameFunc.
KelString KelProjElSelectMgr::elementTitle(KelProjectElement& element, const KelString& owner)
{
    KelString title("Properties");
    if (element.elementName() == KEL_NIL_ATOM)
        return title;
    title += " - ";
    if (!owner.isEmpty()) {
        title += owner;
        title += "::";
    }
    if (element.isA(kConnectionEl))
        title += fConnectionEditingNameFunc(element);
    else
        title += static_cast<const char*>(element.elementName());
    return title;
}

void KelProjElSelectMgr::setSheetTitle(const KelString& title)
{
    KelBuilderFramework* builder = frame();
    if (builder && builder->fPropertySheetShell)
        builder->fPropertySheetShell->setTitle(KelAtom(static_cast<const char*>(title)));
}

// Empties the sheet and nothing else: the recorded element, view, selection type and tool states
// stay as they are.
void KelProjElSelectMgr::removeAllSelect()
{
    setTable(nullptr);
}

void KelProjElSelectMgr::addSelect(KelProjectElement*) { }

void KelProjElSelectMgr::addSelect(KelView*) { }

void KelProjElSelectMgr::removeSelect(KelProjectElement*) { }

void KelProjElSelectMgr::removeSelect(KelView*) { }

// ==== selecting views

KelString KelProjElSelectMgr::viewTitle(KelView& view)
{
    KelString title("Properties");
    KelString pretty = view.getPrettyName();
    if (!pretty.isEmpty()) {
        title += " - ";
        if (pretty == KelString("Embedded Dialog")) {
            KelString both;
            both.format("%s: %s", static_cast<const char*>(pretty),
                        static_cast<const char*>(view.getInteractorName()));
            title += both;
        } else {
            title += pretty;
        }
    }
    if (KelBridge* bridge = view.getBridge(); bridge && bridge->getFieldName() != KEL_NIL_ATOM) {
        title += " (";
        title += static_cast<const char*>(bridge->getFieldName());
        title += ")";
    }
    return title;
}

// Removes from the end until nothing is left. An empty list has a meaning for propertyChanged: one
// view is being edited, not a group.
void KelProjElSelectMgr::emptyViewTables()
{
    while (fViewTables.getLength() > 0)
        fViewTables.deleteValue(fViewTables.getLength() - 1);
}

KelTable* KelProjElSelectMgr::viewTableAt(long index)
{
    return static_cast<KelTable*>(fViewTables.get(index));
}

// Makes a view the selection and shows its properties, or those shared by a group when two or more
// views are tracked. It is also the way to refresh: propertyChanged and viewRectChanged call it
// with the current view to read the properties again.
void KelProjElSelectMgr::setSelect(KelView* view)
{
    if (!exiting())
        fSelectedView = view;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    bool deletable = false;
    fReadOnly = false;
    // A view that sits directly in a shell, or has no parent, cannot be deleted from here and does
    // not count as read-only. For any other view both answers come from the class its dialog
    // belongs to.
    if (view && parent && !parent->isShell()) {
        fReadOnly = dialogClassReadOnly(*view);
        deletable = !fReadOnly;
    }
    setTool(deleteTool(), deletable);
    if (!fChangePropertySheet)
        return;
    KelString title("Properties");
    if (view) {
        // Tables from an earlier group must go before the tracker count is looked at. If they
        // stayed, an edit to a single view would be taken for a group edit.
        emptyViewTables();
        KelViewTrackerIterator trackers(KelContainer::fRRInfo.getContainer());
        KelTable* table = nullptr;
        if (trackers.countItems() < 2) {
            table = &view->getProperties(true);
            title = viewTitle(*view);
        } else {
            for (trackers.reset(); !trackers.isDone(); trackers.next()) {
                KelViewTracker* tracker = trackers.getCurrent();
                KelView* tracked = tracker ? tracker->getView() : nullptr;
                if (!tracked)
                    continue;
                KelTable* own = &tracked->getProperties(true);
                // The group table starts as a copy of the first view's table and is then cut down
                // to what the others share. Working on a copy keeps the first view's own table
                // whole, as it is stored in fViewTables for later edits.
                if (!table)
                    table = new KelTable(*own);
                else
                    table->deepIntersect(*own, true);
                fViewTables.pushValue(KelData(own));
            }
            if (!table)
                table = &view->getProperties(true);
            // Caption and tab order are withheld from the group, so that one edit cannot give
            // several views the same caption or position.
            table->delIfExists(kCaption);
            table->delIfExists(kTabOrder);
            title = "Multiple Select";
        }
        table->sortByName();
        setTable(table);
        fSelectionType = kelViewSelected;
    } else {
        setTable(nullptr);
    }
    setSheetTitle(title);
}

// ==== the property sheet

void KelProjElSelectMgr::setTable(KelTable* table)
{
    if (table && selectionIsProjectEl() && fProjEl) {
        if (KelProject* project = KelProjectData::getProject())
            project->filterPropertyAdp(fProjEl, *table);
    }
    KelTable* previous = fShownTable;
    fShownTable = table;
    KelTableObject::setTable(table);
    // The old table is deleted after the base class has switched to the new one. Showing the same
    // table again must not delete it, hence the comparison.
    if (previous != table)
        delete previous;
}

// Sends an edit of a top-level property to the selected element or views, then rebuilds the sheet
// from what they now hold. Returns whether the edit was taken; with nothing to edit, the answer is
// false.
bool KelProjElSelectMgr::propertyChanged(const KelAtom& key, KelData& value)
{
    if (value.getType() == kelColorType)
        KelProjectData::saveCustomColorList();
    bool accepted = false;
    if (fProjEl && selectionIsProjectEl()) {
        KelRef<KelProjectElement> element(fProjEl);
        KelProject* project = KelProjectData::getProject();
        // The project is asked first and may refuse the change, in which case the element does not
        // see it. Without an open project the element decides alone.
        accepted = !project || project->propertyChangedAdp(element, key, value);
        if (accepted)
            accepted = element->setProperty(key, value);
        // A rename changes the title as well. Only a member gets the owner prefix, in the same way
        // as in setSelect.
        if (accepted && key == kName && fChangePropertySheet) {
            KelString owner;
            if (!sameClass(*element, kClassEl) && element->isA(kMemberEl))
                if (KelProjectElement* parent = fMemberParentFunc(*element))
                    owner = static_cast<const char*>(parent->elementName());
            setSheetTitle(elementTitle(*element, owner));
        }
        // The table is read again even after a refusal, so the sheet goes back to the value the
        // element really has.
        KelTable* table = &element->getProperties(true);
        table->sortByName();
        fReadOnly = element->isReadOnly();
        setTable(table);
    } else if (fSelectedView && fSelectionType != kelTabItemSelected) {
        KelTable changes(4, false, false);
        accepted = true;
        setDialogDirty();
        {
            KelViewCompress compress(KelContainer::fRRInfo.getContainer(), true, true, false);
            // A single view is given the whole shown table. In a group, each view's own table gets
            // just the edited key, so the properties in which the views differ keep their separate
            // values.
            if (fViewTables.getLength() == 0) {
                if (KelTable* own = getTable())
                    fSelectedView->setProperties(*own, changes, true);
            } else {
                KelViewTrackerIterator trackers(KelContainer::fRRInfo.getContainer());
                long index = 0;
                for (trackers.reset(); !trackers.isDone(); trackers.next(), ++index) {
                    KelViewTracker* tracker = trackers.getCurrent();
                    KelView* tracked = tracker ? tracker->getView() : nullptr;
                    KelTable* own = viewTableAt(index);
                    if (!tracked || !own)
                        continue;
                    own->set(key, value);
                    tracked->setProperties(*own, changes, true);
                }
            }
        }
        // Setting properties can cause views to go, and forget then clears fSelectedView, so it is
        // tested again. If it is null, the setSelect below empties the sheet.
        if (fSelectedView && fViewTables.getLength() == 0)
            setSheetTitle(viewTitle(*fSelectedView));
        setSelect(fSelectedView);
    }
    if (accepted && fSelectionType != kelTabItemSelected)
        KelFramework::fFileNeedsSaving = true;
    return accepted;
}

// Handles an edit inside a nested property, where path leads from the top-level property down to
// key. Elements receive the full path. A single view is handled by the other overload, which is
// given the first path entry and the complete top value.
bool KelProjElSelectMgr::propertyChanged(KelTypedSeq& path, KelData& topValue, const KelAtom& key, KelData& value)
{
    if (value.getType() == kelColorType)
        KelProjectData::saveCustomColorList();
    bool accepted = true;
    if (!selectionIsProjectEl() && fSelectedView && fSelectionType != kelTabItemSelected) {
        if (fViewTables.getLength() == 0) {
            setDialogDirty();
            KelViewCompress compress(KelContainer::fRRInfo.getContainer(), true, true, false);
            KelAtom first = static_cast<KelAtom>(path.get(0));
            return propertyChanged(first, topValue);
        }
        setDialogDirty();
        {
            KelViewCompress compress(KelContainer::fRRInfo.getContainer(), true, true, false);
            KelTable changes(4, false, false);
            KelViewTrackerIterator trackers(KelContainer::fRRInfo.getContainer());
            long index = 0;
            for (trackers.reset(); !trackers.isDone(); trackers.next(), ++index) {
                KelViewTracker* tracker = trackers.getCurrent();
                KelView* tracked = tracker ? tracker->getView() : nullptr;
                KelTable* table = viewTableAt(index);
                if (!tracked || !table)
                    continue;
                // Walks down to the table that holds the key, without following the last path
                // entry. For a path of three entries, two tables are opened and key is set in the
                // second; for a path of one, key goes into the view's top table. A view lacking a
                // step on the way is skipped.
                KelTable* own = table;
                for (long i = 0; own && i + 1 < path.getLength(); ++i)
                    own = static_cast<KelTable*>(own->get(static_cast<KelAtom>(path.get(i))));
                if (!own)
                    continue;
                own->set(key, value);
                // The view is given its top table, not the nested one that was changed, because
                // setProperties expects the view's properties from the top.
                tracked->setProperties(*table, changes, true);
            }
        }
        setSelect(fSelectedView);
    } else if (fProjEl && selectionIsProjectEl()) {
        KelRef<KelProjectElement> element(fProjEl);
        KelProject* project = KelProjectData::getProject();
        accepted = !project || project->propertyChangedAdp(element, path, topValue, key, value);
        if (accepted)
            accepted = element->propertyChanged(path, topValue, key, value);
        KelTable* table = &element->getProperties(true);
        table->sortByName();
        fReadOnly = element->isReadOnly();
        setTable(table);
    }
    return accepted;
}

// Marks the class of the embedded dialog as changed. Nothing happens without a dialog, a bridge, a
// project or a matching class.
void KelProjElSelectMgr::setDialogDirty()
{
    KelView* dialog = KelContainer::fRRInfo.getEmbeddedDialog();
    if (!dialog)
        return;
    KelBridge* bridge = dialog->getBridge();
    KelProject* project = KelProjectData::getProject();
    if (!bridge || !project)
        return;
    if (KelProjectElement* cls = project->findClassElement(bridge->getDataType()))
        cls->isDirty(true);
}

// The pickers are the window layer's; without them the sheet edits these
// kinds in place.
KelRef<KelPropertyObject> KelProjElSelectMgr::getBitmapPropertyObject()
{
    KelRef<KelPropertyObject> picker = fPickerFunc(kelBitmapType);
    return picker ? picker : KelTableObject::getBitmapPropertyObject();
}

KelRef<KelPropertyObject> KelProjElSelectMgr::getResourceSeqPropertyObject()
{
    KelRef<KelPropertyObject> picker = fPickerFunc(kelResourceSeqType);
    return picker ? picker : KelTableObject::getResourceSeqPropertyObject();
}

KelRef<KelPropertyObject> KelProjElSelectMgr::getIconPropertyObject()
{
    KelRef<KelPropertyObject> picker = fPickerFunc(kelIconType);
    return picker ? picker : KelTableObject::getIconPropertyObject();
}

KelRef<KelPropertyObject> KelProjElSelectMgr::getCursorPropertyObject()
{
    KelRef<KelPropertyObject> picker = fPickerFunc(kelCursorType);
    return picker ? picker : KelTableObject::getCursorPropertyObject();
}

KelRef<KelPropertyObject> KelProjElSelectMgr::getFontPropertyObject()
{
    KelRef<KelPropertyObject> picker = fPickerFunc(kelFontType);
    return picker ? picker : KelTableObject::getFontPropertyObject();
}

// ==== probes

void KelProjElSelectMgr::selectionProbe(KelProbeObject*)
{
    dialogSelectionChanged(KelContainer::fRRInfo.fSelectionSignal);
}

void KelProjElSelectMgr::superSelectProbe(KelProbeObject*)
{
    controlSuperSelected();
}

void KelProjElSelectMgr::rectProbe(KelProbeObject*)
{
    viewRectChanged();
}

void KelProjElSelectMgr::shellProbe(KelProbeObject*)
{
    shellActivationChanged(KelShell::currentMainShellView());
}

// Turns a change of the tracked views into a call of setSelect. The signal argument is not used;
// the reason and the views are read from the shared rearrangement record.
void KelProjElSelectMgr::dialogSelectionChanged(KelSignal&)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    auto firstTracked = []() -> KelView* {
        KelContainer* container = KelContainer::fRRInfo.getContainer();
        KelViewTracker* tracker = container ? container->rrGetViewTracker(0) : nullptr;
        return tracker ? tracker->getView() : nullptr;
    };
    switch (info.getReason()) {
    // With no tracked view left, the selection falls back to the embedded dialog itself, so the
    // sheet shows the dialog's properties.
    case KelRRInfo::kelRRSelectedSetChanged:
        if (KelView* first = firstTracked())
            setSelect(first);
        else
            setSelect(info.getEmbeddedDialog());
        break;
    case KelRRInfo::kelRRSelectChanged:
        // Selecting the same view again is ignored, which spares rebuilding the sheet. An added
        // view is passed on without this test, since the group table has to be made anew.
        if (info.getSelectedView() != fSelectedView)
            setSelect(info.getSelectedView());
        break;
    case KelRRInfo::kelRRSelectAdded:
        setSelect(info.getSelectedView());
        break;
    case KelRRInfo::kelRRSelectRemoved:
        setSelect(firstTracked());
        break;
    case KelRRInfo::kelRRRemoveAllSelected:
        // The cast picks the view overload of setSelect, as a bare null pointer does not say which
        // kind of selection is meant.
        setSelect(static_cast<KelView*>(nullptr));
        break;
    default:
        break;
    }
}

// The types tab that a super-selection opens comes with the project
// window's tabs.
void KelProjElSelectMgr::controlSuperSelected() { }

// A move, resize or reorder changes values the sheet may be showing, so the view is selected again
// to read them afresh.
void KelProjElSelectMgr::viewRectChanged()
{
    if (fSelectedView)
        setSelect(fSelectedView);
}

// Keeps the frame's list of views in step with the active shell by selecting the entry for the
// object that shell edits. If that object is not in the list, the list's selection is left alone.
void KelProjElSelectMgr::shellActivationChanged(KelShell* shell)
{
    KelBuilderFramework* builder = frame();
    if (!shell || !builder)
        return;
    KelObject* edited = shell->getClassEdited();
    if (!edited)
        return;
    KelArray<KelObject>& views = builder->fChildViewList;
    for (long i = 0; i < views.length(); ++i) {
        if (dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(views.getElementPtr(i))) == edited) {
            views.singleSelectAt(i);
            return;
        }
    }
}

void KelProjElSelectMgr::viewFocusChanged(KelRef<KelView>& view)
{
    if (!view || view->getTitle() != KelString("KEL Tree Selection"))
        return;
    // Has to be read before fSelectionType is overwritten on the next line, or the move from a
    // view back to an element would go unnoticed.
    const bool wasElement = selectionIsProjectEl();
    fSelectionType = kelProjElSelected;
    // Brings the last project element back into the sheet after a view had it. No path is passed,
    // so setSelect clears the object path and derives the class list from the element alone.
    if (!wasElement && fProjEl)
        setSelect(static_cast<KelProjectElement*>(fProjEl), nullptr);
}

// ==== glue

KEL_FNOFT_H(KelProjElSelectMgr)
KEL_FNOFT_T(KelProjElSelectMgr)
KEL_FNOFT_ET(KelProjElSelectMgr)
KEL_FNOPT_H(KelProjElSelectMgr, KelTableObject, 0)
KEL_FNOPT_T(KelProjElSelectMgr)
KEL_FIOFT_H(KelProjElSelectMgr)
KEL_FIOFT_V(KelProjElSelectMgr, KelRef<KelProjectElement>, 0)
KEL_FIOFT_T(KelProjElSelectMgr)
KEL_FIOFT_E(KelProjElSelectMgr, fProjEl)
KEL_FIOFT_ET(KelProjElSelectMgr)
KEL_FIOPT_H(KelProjElSelectMgr, KelTableObject, 1)
KEL_FIOPT_E(KelProjElSelectMgr, 0, 0)
KEL_FIOPT_T(KelProjElSelectMgr)
KEL_CTC(KelProjElSelectMgr, 0, KEL_BUILDER)
KEL_CREATE(KelProjElSelectMgr)
KEL_GET_MO(KelProjElSelectMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjElSelectMgr)
