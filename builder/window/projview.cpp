/*
 * Keeps the state of a project tab: its project, root, selected element and selected rows.
 * Function pointers installed at start-up let the project, the selection manager and the resource
 * manager reach the tabs, which arrive as plain project elements and are cast back. A selection in
 * the tree comes in through setSelectedRows and then setCurrentSelect, which passes it to the
 * project's selection manager; the manager's hook stores the chosen element in the front tab. The
 * tabs share a list of live tabs, through which a dying row is forgotten, and one set of factory
 * lists. Arrangements and element creation are empty here.
 */
#include "window/projview.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "resources/resrces.hpp"

#include <kelvaluenames.hpp>
#include <view.hpp>

#include <algorithm>

namespace {

const KelAtom kClassEl { "KelClassEl" };
// The class name by which setCurrentSelect tells a view from a project element.
const KelAtom kView { "KelView" };

// The constructor stores it in fType, and initRoot of the tree adapter passes it on as the type of
// the root row.
constexpr int kProjectViewImage = 61;

// Every tab that lives, so that a row that goes is forgotten by each.
std::vector<KelProjectView*>& liveViews()
{
    // Made on first use, so a tab that is constructed during static initialization finds the list
    // ready.
    static std::vector<KelProjectView*> views;
    return views;
}

// Null when the element is not a tab; the hooks below then do nothing.
KelProjectView* asView(KelProjectElement* element)
{
    return dynamic_cast<KelProjectView*>(element);
}

// The tab that is told of every selection is the front one.
void tellFrontTab(KelProjectElement* element)
{
    // Without a project or a front tab the selection is remembered nowhere.
    if (KelProjectView* view = KelProjectData::getCurrentProjectView())
        view->setSelectedSet(element);
}

void tellTab(KelProjectElement& view, KelProjectElement* removed)
{
    if (KelProjectView* tab = asView(&view))
        tab->elementRemoved(removed);
}

void tellTabOfAdding(KelProjectElement& view, KelProjectElement* added)
{
    if (KelProjectView* tab = asView(&view))
        tab->projectElementAdded(added);
}

void closeTab(KelProjectElement& view)
{
    if (KelProjectView* tab = asView(&view))
        tab->closeProject();
}

void selectTab(KelProjectElement& view)
{
    if (KelProjectView* tab = asView(&view))
        tab->projectViewSelected();
}

// The project goes before the tab: the tab lets go of it, then closes
// without it, since what the project reaches (the selection manager, the
// frame's tools) may already be gone.
void tabLeavesProject(KelProjectElement& view)
{
    KelProjectView* tab = asView(&view);
    if (!tab)
        return;
    // From here on selectManager answers null, so closeProject skips its call to the manager and
    // only clears the tab's own state.
    tab->fProject = nullptr;
    if (tab->projectIsOpen())
        tab->closeProject();
}

// A tree node may be a row or an element itself. A row yields the element it stands for, which may
// be null; any other object yields null.
KelProjectElement* rowElement(KelObject* node)
{
    if (auto* row = dynamic_cast<KelProjViewEl*>(node))
        return row->getProjectElement();
    return dynamic_cast<KelProjectElement*>(node);
}

void selectAdded(bool select)
{
    KelProjViewTreeAdp::fSelectAddedElements = select;
}

// The comma expression assigns all the hooks while this file's statics are initialized; the bool
// exists only to carry it. Until then the pointers do not lead to these functions.
[[maybe_unused]] const bool gTabsFollowTheProject = (KelProjElSelectMgr::fProjectViewSelectFunc = &tellFrontTab,
                                                     KelProject::fViewElementRemovedFunc = &tellTab,
                                                     KelProject::fViewElementAddedFunc = &tellTabOfAdding,
                                                     KelProject::fViewCloseFunc = &closeTab,
                                                     KelProject::fViewSelectedFunc = &selectTab,
                                                     KelProject::fViewForgetProjectFunc = &tabLeavesProject,
                                                     KelProjElSelectMgr::fNodeElementFunc = &rowElement,
                                                     KelResourceElMgr::fSelectAddedFunc = &selectAdded, true);

} // namespace

// ==== the facade's tabs

KelProjectView* KelProjectData::getCurrentProjectView()
{
    // Null without a project, and also when the current view is not a KelProjectView.
    KelProject* project = getProject();
    return project ? asView(project->fCurrentProjectView) : nullptr;
}

KelProjViewTreeAdp* KelProjectData::getCurrentTreeAdapter()
{
    KelProjectView* view = getCurrentProjectView();
    return view ? view->getTreeAdapter() : nullptr;
}

KelProjectView* KelProjectData::getTypesView()
{
    KelProject* project = getProject();
    return project ? asView(project->getProjectView(KelAtom("TypesView"))) : nullptr;
}

// With the types tab present the whole removal is left to it. Otherwise the class is taken out by
// hand: from the subclasses of its superclass, if that is a class element, then from the project's
// types, and last its meta object is removed. Anything but a class element is ignored.
void KelProjectData::removeClassEl(KelProjectElement* element)
{
    auto* cls = dynamic_cast<KelClassEl*>(element);
    if (!cls)
        return;
    // Taking the class out of the lists may drop their references to it; this one keeps it alive
    // until the last step is done.
    KelRef<KelClassEl> hold(cls);
    if (KelProjectView* view = getTypesView()) {
        view->removeProjectElement(cls);
        return;
    }
    // Without the tab the class still leaves the project and its parent.
    cls->computeDependencies(true);
    if (auto* owner = dynamic_cast<KelClassEl*>(getClassEl(cls->superClass())))
        owner->removeElement(owner->fSubclasses, cls, true);
    if (KelArray<KelProjectElement>* types = getProjectTypes())
        cls->removeElement(*types, cls, true);
    cls->removeMetaObject();
}

// Does nothing without the types tab. The tab gets the first chance to place the class; only if
// the class is not among the roots afterwards is it inserted here, so it does not stand there
// twice.
void KelProjectData::addRootClassEl(KelClassEl* cls)
{
    KelProjectView* view = getTypesView();
    if (!cls || !view)
        return;
    view->projectElementAdded(cls);
    // The tab roots the direct subclasses of KelObject; one of another
    // library class is a root all the same, or it would leave the tree.
    auto* roots = dynamic_cast<KelArray<KelProjectElement>*>(view->getHierarchyView());
    // A tab without a hierarchy list, as the base class has it, ends the work here.
    if (!roots || KelProjectElement::getElementIndex(*roots, cls) >= 0)
        return;
    // The place comes from the class's name, so the roots keep their order. Type 1 is the
    // hierarchy in getView: when that is the current view type the tab's addElement does the
    // insertion, otherwise the list is changed directly.
    const long at = KelProjectElement::findInsertLocation(cls->elementName(), *roots);
    if (static_cast<int>(KelProjectElement::fCurrentViewType) == 1)
        view->addElement(*roots, cls, at);
    else
        roots->insertDataAt(at, KelData(static_cast<const KelProbeObject*>(cls)));
}

KelProjectView* KelProjectData::getStylesView()
{
    KelProject* project = getProject();
    return project ? asView(project->getProjectView(KelAtom("StylesView"))) : nullptr;
}

// ==== the factory lists

KelRef<KelArray<KelProjectElement>> KelProjectView::fProjElFactory;
KelNum<int> KelProjectView::fFactoryType;
KelNum<bool> KelProjectView::fShowSuperClass;
// This list and the three after it, along with fProjElFactory, are static: all tabs share them,
// and makeFactoryLists creates them.
KelRef<KelArray<KelProjectElement>> KelProjectView::fProjects;
KelRef<KelArray<KelProjectElement>> KelProjectView::fRuntimes;
KelRef<KelArray<KelProjectElement>> KelProjectView::fExtensions;
KelRef<KelArray<KelProjectElement>> KelProjectView::fCandidates;

// Runs for each tab made by the default constructor. Only missing lists are created, so a second
// tab leaves the contents of the first one's lists alone. The project's copy is set every time, in
// this fixed order.
void KelProjectView::makeFactoryLists()
{
    for (KelRef<KelArray<KelProjectElement>>* list : { &fProjElFactory, &fProjects, &fRuntimes, &fExtensions,
                                                      &fCandidates }) {
        if (!*list)
            *list = new KelArray<KelProjectElement>;
    }
    KelProject::fFactoryLists = { fProjElFactory, fProjects, fRuntimes, fExtensions, fCandidates };
}

// The project lets go first, then each list is emptied and dropped. Emptying comes before dropping
// so that another holder of an array is left with an empty one. A tab constructed later makes new
// lists.
void KelProjectView::releaseFactoryLists()
{
    KelProject::fFactoryLists = {};
    for (KelRef<KelArray<KelProjectElement>>* list : { &fProjElFactory, &fProjects, &fRuntimes, &fExtensions,
                                                      &fCandidates }) {
        if (*list)
            (*list)->removeAll(false);
        *list = nullptr;
    }
}

// ==== lifetime

KelProjectView::KelProjectView()
{
    fType = kProjectViewImage;
    liveViews().push_back(this);
    makeFactoryLists();
    connect(KelAtom("Project Mapper"));
}

// The copy enters the live list as well, or rowGoing would miss it. Beyond the KelAdapter part
// nothing is taken over: project, root and selection are not copied.
KelProjectView::KelProjectView(const KelProjectView& other) : KelAdapter(other)
{
    liveViews().push_back(this);
}

KelProjectView::~KelProjectView()
{
    // The rows are released while the tab is still in the live list and its members are intact. A
    // row that dies here calls rowGoing, which can then clear this tab's pointers to it.
    fProjViewRoot = nullptr;
    auto& views = liveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    disconnect(true, true);
}

KelProjectView& KelProjectView::operator=(const KelProjectView& other)
{
    if (this != &other)
        KelAdapter::operator=(other);
    return *this;
}

// Called from the row's destructor, so the pointer is only compared and not followed. A row may be
// remembered by several tabs, and as both the selected and the parent row, so every tab and both
// fields are checked.
void KelProjectView::rowGoing(KelObject* row)
{
    for (KelProjectView* view : liveViews()) {
        if (view->fSelectedRow == row)
            view->fSelectedRow = nullptr;
        if (view->fParentRow == row)
            view->fParentRow = nullptr;
    }
}

// ==== arrangements

KelObjectDataArray* KelProjectView::getView()
{
    // The view type chooses the arrangement: 0 alphabetical, 1 hierarchy, 2 custom. Any other
    // value gives null, as do the three base versions below.
    switch (static_cast<int>(fViewType)) {
    case 0:
        return getAlphabeticalView();
    case 1:
        return getHierarchyView();
    case 2:
        return getCustomView();
    default:
        return nullptr;
    }
}

KelObjectDataArray* KelProjectView::getHierarchyView()
{
    return nullptr;
}

KelObjectDataArray* KelProjectView::getAlphabeticalView()
{
    return nullptr;
}

KelObjectDataArray* KelProjectView::getCustomView()
{
    return nullptr;
}

KelObject* KelProjectView::getRoot()
{
    return fRoot;
}

// The view type is stored in a static that all tabs share, and addRootClassEl reads it. The
// adapter adjusts its filter before the root's probes fire, so whoever reads the tree in answer to
// them finds the new filter in force.
void KelProjectView::viewChanged(int viewType)
{
    KelProjectElement::fCurrentViewType = viewType;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->filterChanged();
    fRoot.fireProbes();
}

KelProjViewTreeAdp* KelProjectView::getTreeAdapter()
{
    return nullptr;
}

// ==== selection

KelProjElSelectMgr* KelProjectView::selectManager() const
{
    // The manager belongs to the project, so a tab without a project has none. Each caller here
    // checks for null.
    KelProject* project = fProject;
    return project ? static_cast<KelProjElSelectMgr*>(project->fSelectManager) : nullptr;
}

KelObject* KelProjectView::getSelectedRow() const
{
    return fSelectedRow;
}

KelObject* KelProjectView::getParentRow() const
{
    return fParentRow;
}

void KelProjectView::setSelectedRows(KelObject* row, KelObject* parent)
{
    // Both are plain notes of where the selection is; rowGoing clears them when a row is
    // destroyed.
    fSelectedRow = row;
    fParentRow = parent;
}

// Passes a selection to the manager, either as a view or as a project element with an optional
// context. A null current, or an object that is neither, reaches the manager as a null element.
void KelProjectView::setCurrentSelect(KelObject* current, KelProjectElement* parent, long)
{
    KelProjElSelectMgr* manager = selectManager();
    if (!manager)
        return;
    // A view goes to the manager's overload for views and takes no context.
    if (current && current->isA(kView)) {
        manager->setSelect(dynamic_cast<KelView*>(current));
        return;
    }
    auto* element = dynamic_cast<KelProjectElement*>(current);
    // The context is the child list of the parent row. It is given when the parent is a class, or
    // a field with something inside it: one of a type that is not primitive, or an array. A plain
    // field of primitive type gives none, while an array of the same type does.
    bool withContext = false;
    if (parent) {
        const KelProjectElement::ProjectKind kind = parent->getKind();
        if (kind == KelProjectElement::kelClassKind) {
            withContext = true;
        } else if (kind == KelProjectElement::kelFieldKind) {
            auto* field = dynamic_cast<KelFieldEl*>(parent);
            withContext = field && (!kelIsPrimitiveType(field->fieldTypeName()) || field->fieldIsArray());
        }
    }
    KelObjectDataArray* context = nullptr;
    if (withContext) {
        // Relies on setSelectedRows having run for the same selection; nodeSelected calls it just
        // before. If the parent is not a row the context stays null.
        if (auto* row = dynamic_cast<KelProjViewEl*>(fParentRow))
            context = &row->getChildList();
    }
    manager->setSelect(element, context);
}

void KelProjectView::setSelectedSet(KelProjectElement* element)
{
    fSelectedElement = element;
}

// Keeps the tab from holding on to a removed element. The selection is cleared when it is the
// element itself or a member directly owned by it: with a field of a class selected, removing the
// class clears it, and removing another class does not.
void KelProjectView::elementRemoved(KelProjectElement* element)
{
    KelProjectElement* selected = fSelectedElement;
    if (!selected || !element)
        return;
    // Any member that the removed class owns goes with it, whatever its
    // own class: a field, a function, a connection or a dialog.
    auto* member = dynamic_cast<KelMemberEl*>(selected);
    if (selected == element || (member && static_cast<KelProjectElement*>(member->parent()) == element))
        fSelectedElement = nullptr;
}

// Gives the manager back the element that this tab remembered when its tab comes to the front.
// With none remembered the call passes null, so the selection of the tab before does not stay.
void KelProjectView::projectViewSelected()
{
    if (KelProjElSelectMgr* manager = selectManager())
        manager->setSelect(static_cast<KelProjectElement*>(fSelectedElement), nullptr);
    if (!fHasBeenSelected)
        fHasBeenSelected = true;
}

// ==== the project's life

void KelProjectView::setProject(KelProject* project)
{
    fProject = project;
}

// fHasBeenSelected starts again at false, and the first projectViewSelected after opening sets it.
void KelProjectView::openProject()
{
    fProjectOpen = true;
    fHasBeenSelected = false;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->fEnable = true;
}

// The adapter is disabled before the rows go, and the manager's selection is cleared while the tab
// still holds its elements. The row pointers are null by the time the root row is released.
// fProject is kept; tabLeavesProject clears it beforehand where the project itself is going.
void KelProjectView::closeProject()
{
    fProjectOpen = false;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->fEnable = false;
    if (KelProjElSelectMgr* manager = selectManager())
        manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    fHasBeenSelected = false;
    fRoot = nullptr;
    fSelectedElement = nullptr;
    fSelectedRow = nullptr;
    fParentRow = nullptr;
    fProjViewRoot = nullptr;
}

// The base tab creates no elements; callers get an empty reference and have to expect it.
KelRef<KelProjectElement> KelProjectView::createProjectElement(KelProjectElement*, bool)
{
    return KelRef<KelProjectElement>();
}

KelRef<KelProjectElement> KelProjectView::createProjectElement(KelProjectElement*, KelClassEl*, bool)
{
    return KelRef<KelProjectElement>();
}

// Empty here, yet reached for every tab the project reports an addition to, and from
// addRootClassEl.
void KelProjectView::projectElementAdded(KelProjectElement*) { }

void KelProjectView::removeProjectElement(KelProjectElement*) { }

// Declaring one isReadOnly in this class hides both of the base class's, so setter and getter are
// each passed on.
void KelProjectView::isReadOnly(bool readOnly)
{
    KelAdapter::isReadOnly(readOnly);
}

bool KelProjectView::isReadOnly()
{
    return KelAdapter::isReadOnly();
}

// ==== glue

KEL_FNOFT_H(KelProjectView)
KEL_FNOFT_V(KelProjectView, KelObjectDataArray*, (), 0)
KEL_FNOFT_V(KelProjectView, KelObjectDataArray*, (), 1)
KEL_FNOFT_V(KelProjectView, KelObjectDataArray*, (), 2)
KEL_FNOFT_V(KelProjectView, KelObjectDataArray*, (), 3)
KEL_FNOFT_V(KelProjectView, void, (int), 4)
KEL_FNOFT_V(KelProjectView, KelObject*, (), 5)
KEL_FNOFT_V(KelProjectView, void, (KelObject*, KelProjectElement*, long), 6)
KEL_FNOFT_T(KelProjectView)
KEL_FNOFT_E(KelProjectView, getView, kelAdapter)
KEL_FNOFT_E(KelProjectView, getHierarchyView, kelAdapter)
KEL_FNOFT_E(KelProjectView, getAlphabeticalView, kelAdapter)
KEL_FNOFT_E(KelProjectView, getCustomView, kelAdapter)
KEL_FNOFT_E(KelProjectView, viewChanged, kelAdapter)
KEL_FNOFT_E(KelProjectView, getRoot, kelAdapter)
KEL_FNOFT_E(KelProjectView, setCurrentSelect, kelAdapter)
KEL_FNOFT_ET(KelProjectView)
KEL_FNOPT_H(KelProjectView, KelAdapter, 7)
KEL_FNOPT_E(KelProjectView, 0)
KEL_FNOPT_E(KelProjectView, 1)
KEL_FNOPT_E(KelProjectView, 2)
KEL_FNOPT_E(KelProjectView, 3)
KEL_FNOPT_E(KelProjectView, 4)
KEL_FNOPT_E(KelProjectView, 5)
KEL_FNOPT_E(KelProjectView, 6)
KEL_FNOPT_T(KelProjectView)
KEL_FIOFT_H(KelProjectView)
KEL_FIOFT_V(KelProjectView, KelRef<KelProject>, 0)
KEL_FIOFT_V(KelProjectView, KelRef<KelObject>, 1)
KEL_FIOFT_V(KelProjectView, KelNum<int>, 2)
KEL_FIOFT_V(KelProjectView, KelNum<int>, 3)
KEL_FIOFT_SV(KelProjectView, KelRef<KelArray<KelProjectElement>>, 4)
KEL_FIOFT_SV(KelProjectView, KelNum<int>, 5)
KEL_FIOFT_SV(KelProjectView, KelNum<bool>, 6)
KEL_FIOFT_SV(KelProjectView, KelRef<KelArray<KelProjectElement>>, 7)
KEL_FIOFT_SV(KelProjectView, KelRef<KelArray<KelProjectElement>>, 8)
KEL_FIOFT_SV(KelProjectView, KelRef<KelArray<KelProjectElement>>, 9)
KEL_FIOFT_SV(KelProjectView, KelRef<KelArray<KelProjectElement>>, 10)
KEL_FIOFT_V(KelProjectView, KelNum<bool>, 11)
KEL_FIOFT_V(KelProjectView, KelNum<bool>, 12)
KEL_FIOFT_V(KelProjectView, KelNum<bool>, 13)
KEL_FIOFT_V(KelProjectView, KelNum<bool>, 14)
KEL_FIOFT_V(KelProjectView, KelNum<bool>, 15)
KEL_FIOFT_V(KelProjectView, KelRef<KelProjViewEl>, 16)
KEL_FIOFT_V(KelProjectView, KelRef<KelProjViewTreeAdp>, 17)
KEL_FIOFT_T(KelProjectView)
KEL_FIOFT_E(KelProjectView, fProject)
KEL_FIOFT_E(KelProjectView, fRoot)
KEL_FIOFT_E(KelProjectView, fViewType)
// The element's own fType, published again as the tab's: the image of its
// root row, found first by name on a tab.
KEL_FIOFT_E(KelProjectView, fType)
KEL_FIOFT_E(KelProjectView, fProjElFactory)
KEL_FIOFT_E(KelProjectView, fFactoryType)
KEL_FIOFT_E(KelProjectView, fShowSuperClass)
KEL_FIOFT_E(KelProjectView, fProjects)
KEL_FIOFT_E(KelProjectView, fRuntimes)
KEL_FIOFT_E(KelProjectView, fExtensions)
KEL_FIOFT_E(KelProjectView, fCandidates)
KEL_FIOFT_E(KelProjectView, fShowPrimitives)
KEL_FIOFT_E(KelProjectView, fShowProject)
KEL_FIOFT_E(KelProjectView, fShowRuntime)
KEL_FIOFT_E(KelProjectView, fShowExtensions)
KEL_FIOFT_E(KelProjectView, fShowCandidates)
KEL_FIOFT_E(KelProjectView, fProjViewRoot)
KEL_FIOFT_E(KelProjectView, fTreeAdapter)
KEL_FIOFT_ET(KelProjectView)
KEL_FIOPT_H(KelProjectView, KelAdapter, 18)
KEL_FIOPT_E(KelProjectView, 0, 0)
KEL_FIOPT_E(KelProjectView, 1, 0)
KEL_FIOPT_E(KelProjectView, 2, 0)
KEL_FIOPT_E(KelProjectView, 3, 0)
KEL_FIOPT_E(KelProjectView, 4, 1)
KEL_FIOPT_E(KelProjectView, 5, 1)
KEL_FIOPT_E(KelProjectView, 6, 1)
KEL_FIOPT_E(KelProjectView, 7, 1)
KEL_FIOPT_E(KelProjectView, 8, 1)
KEL_FIOPT_E(KelProjectView, 9, 1)
KEL_FIOPT_E(KelProjectView, 10, 1)
KEL_FIOPT_E(KelProjectView, 11, 0)
KEL_FIOPT_E(KelProjectView, 12, 0)
KEL_FIOPT_E(KelProjectView, 13, 0)
KEL_FIOPT_E(KelProjectView, 14, 0)
KEL_FIOPT_E(KelProjectView, 15, 0)
KEL_FIOPT_E(KelProjectView, 16, 0)
KEL_FIOPT_E(KelProjectView, 17, 0)
KEL_FIOPT_T(KelProjectView)
KEL_CTC(KelProjectView, 0, KEL_BUILDER)
KEL_CREATE(KelProjectView)
KEL_GET_MO(KelProjectView)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjectView)
