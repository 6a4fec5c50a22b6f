/*
 * Keeps one set of style elements reachable through three kinds of list: the adapter's flat
 * project list, the sub-style list of each style and the tab's list of top-level styles. Opening a
 * project fills the flat list and then links sub-styles under their parents. The tab picks its
 * top-level styles out of the flat list when the tree is first wanted, and fHierarchyBuilt records
 * that this was done. Tree rows, drops and the order of writing are worked out from these lists,
 * so a new style has to enter both the flat list and the tree. Closing the project empties the
 * lists and clears the flag.
 */
#include "window/stylevw.hpp"


#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <style.hpp>
#include <table.hpp>

#include <algorithm>

namespace {

const KelAtom kSystem { "System" };
const KelAtom kSameAsParent { "Same As Parent" };
const KelAtom kPrototype { "Style" };
const KelAtom kStyleTable { "Style Table" };
constexpr int kStyleImage = 10;
constexpr int kTabImage = 61;
constexpr long kListProbe = 1024;

// Gives null for an entry that is not a KelStyleEl, so callers test the result before they use it.
KelStyleEl* styleAt(KelObjectDataArray& list, long index)
{
    return dynamic_cast<KelStyleEl*>(KelProjectElement::elementAt(list, index));
}

// Tells the two styles that KelStylesInfoAdp::openProject makes itself from those of the project.
// The test keeps them from being loaded out of the stored table and from being listed by the
// iterator.
bool isBuiltIn(const KelAtom& name)
{
    return name == kSystem || name == kSameAsParent;
}

using kelstyledrag::firstItem;
using kelstyledrag::fromListBox;
using kelstyledrag::itemElement;
using kelstyledrag::namedElement;

void shareFactory(KelArray<KelProjectElement>& list)
{
    // This pointer has to be set before the next statement, which reads it as the first entry of
    // fFactoryLists; in the other order the previous factory list would go in there.
    KelProjectView::fProjElFactory = &list;
    KelProject::fFactoryLists = { KelProjectView::fProjElFactory, KelProjectView::fProjects,
                                  KelProjectView::fRuntimes, KelProjectView::fExtensions,
                                  KelProjectView::fCandidates };
    KelProjectData::setCurrentFactory(&list);
}

} // namespace

// ==== the tab

KelStylesView::KelStylesView()
{
    elementName(KelAtom("StylesView"));
    fName = KelString("Styles");
    fConfigName = KelString("Styles");
    fType = kTabImage;
    setUpAddElements();
}

// fHierarchyBuilt is not taken over and starts false, so the copy builds its own tree when it is
// first selected.
KelStylesView::KelStylesView(const KelStylesView& other) : KelProjectView(other) { }

KelStylesView::~KelStylesView() = default;

// Assigns the base part only. The three lists and fHierarchyBuilt keep the values this tab had.
KelStylesView& KelStylesView::operator=(const KelStylesView& other)
{
    if (this != &other)
        KelProjectView::operator=(other);
    return *this;
}

KelArray<KelProjectElement>& KelStylesView::addStyleList()
{
    // Made on the first call and shared by all later ones. The extra reference is never given
    // back, so the count cannot fall to zero when some holder lets go, and the returned reference
    // stays valid until the program ends.
    static KelArray<KelProjectElement>* list = [] {
        auto* made = new KelArray<KelProjectElement>;
        made->incrementRefCount();
        return made;
    }();
    return *list;
}

KelObjectDataArray* KelStylesView::getAlphabeticalView()
{
    return KelProjectData::getProjectStyles();
}

void KelStylesView::setProject(KelProject* project)
{
    KelProjectView::setProject(project);
    // Each call puts a new adapter in place, and init ties it to this tab; the adapter's methods
    // reach the tab again through getProjectView().
    fTreeAdapter = new KelStylesTreeAdp;
    fTreeAdapter->init(project, this);
}

void KelStylesView::openProject()
{
    KelProjectView::openProject();
    // View type 0 is not the tree, see showsHierarchy(), so a project opens on the flat list.
    // Clearing the flag makes the tree come from the new project's styles when it is next needed.
    fViewType = 0;
    fHierarchyBuilt = false;
    fRoot = this;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->initRoot(fProjViewRoot);
}

void KelStylesView::closeProject()
{
    KelProjectView::closeProject();
    // This walk needs the project list still filled. KelStylesInfoAdp::closeProject empties that
    // list, and after it no style would be found here to unregister.
    if (KelObjectDataArray* list = KelProjectData::getProjectStyles())
        for (long i = 0; i < list->length(); ++i)
            if (KelStyleEl* style = styleAt(*list, i))
                style->unregisterStyle();
    fAlphabeticalView.removeAll(false);
    fHierarchicalView.removeAll(false);
    fUserView.removeAll(false);
    fHierarchyBuilt = false;
}

void KelStylesView::projectViewSelected()
{
    KelArray<KelProjectElement>& factory = addStyleList();
    // The prototype goes in before the list is shared, so that the factory is not empty when
    // others come to read it.
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->buildFactoryPrimitiveTypes(factory);
    if (KelProject::fProjectOpen)
        shareFactory(factory);
    // The tree is built on the first selection only. Later changes are entered one by one through
    // addToHierarchy.
    if (!fHierarchyBuilt)
        buildHierarchicalView();
    if (KelObjectDataArray* list = KelProjectData::getProjectStyles())
        expandArrayView(*list, 0);
    expandArrayView(fHierarchicalView, 0);
    KelProjectView::projectViewSelected();
}

void KelStylesView::buildHierarchicalView()
{
    fHierarchicalView.removeAll(false);
    if (KelObjectDataArray* list = KelProjectData::getProjectStyles()) {
        for (long i = 0; i < list->length(); ++i) {
            KelStyleEl* style = styleAt(*list, i);
            // Only the roots are collected, since the others hang in the fSubStyles of their
            // parents. With A under "System" and B under A, the list gets A alone, and B is
            // reached through A.
            if (style && (style->superStyle() == kSystem || style->isOrphan()))
                fHierarchicalView.add(style);
        }
    }
    fHierarchyBuilt = true;
    fRoot = this;
}

// Enters one style without rebuilding the tree. A style whose parent findStyle does not find goes
// to the top level, so that it still has a place, and the index tests keep a second call for the
// same style from entering it twice.
void KelStylesView::addToHierarchy(KelStyleEl* style)
{
    if (!style)
        return;
    KelStyleEl* parent = style->superStyle() == kSystem || style->isOrphan()
                             ? nullptr
                             : KelStyleEl::findStyle(style->superStyle());
    if (!parent) {
        if (getElementIndex(fHierarchicalView, style) < 0)
            addElement(fHierarchicalView, style, -1);
        return;
    }
    if (getElementIndex(parent->fSubStyles, style) < 0)
        parent->addElement(parent->fSubStyles, style, -1);
}

KelRef<KelProjectElement> KelStylesView::createProjectElement(KelProjectElement* source, bool)
{
    auto* from = dynamic_cast<KelStyleEl*>(source);
    KelObjectDataArray* list = KelProjectData::getProjectStyles();
    // Without an open project, a style to derive from or a project list, nothing is made and the
    // caller gets null.
    if (!projectIsOpen() || !from || !list)
        return nullptr;
    const KelAtom name = getDefaultListName(*list, KelString("Style"));
    // Adding from the prototype gives a style under "System", while adding from a style named
    // "Style3" gives one whose parent is "Style3".
    const KelAtom parent = from->elementName() == kPrototype ? kSystem : from->elementName();
    KelRef<KelStyleEl> style = new KelStyleEl(name, parent);
    // The flat list comes first and the tree second; a style missing from either would show in
    // only one of the two views.
    addElement(*list, style, -1);
    addToHierarchy(style);
    KelFramework::fFileNeedsSaving = true;
    return static_cast<KelStyleEl*>(style);
}

KelStyleEl* KelStylesView::dropTarget(KelProjectElement* parent, long index)
{
    // A style as parent settles the matter alone, and the shown view is not tried after it. With
    // two sub-styles, index 1 gives the second one and index 2 gives null.
    if (auto* style = dynamic_cast<KelStyleEl*>(parent))
        return index >= 0 && index < style->fSubStyles.length() ? styleAt(style->fSubStyles, index) : nullptr;
    KelObjectDataArray* shown = showsHierarchy() ? &fHierarchicalView : KelProjectData::getProjectStyles();
    if (!shown || index < 0 || index >= shown->length())
        return nullptr;
    return styleAt(*shown, index);
}

bool KelStylesView::isDragSource(KelDragDropData& data)
{
    // Between two views the move flag is taken off, so that the drag does not count as a move out
    // of its source. Dragging starts in the tree only, because its purpose here is to change a
    // style's parent.
    if (data.fSourceView != data.fDestinationView)
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
    return showsHierarchy();
}

bool KelStylesView::mightAcceptDrop(KelDragDropData& data)
{
    KelDragDropList::Data* first = firstItem(data);
    if (!first || first->fValue.getType() != kelObjectType || isReadOnly())
        return false;
    if (fromListBox(data))
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
    KelProjectElement* dragged = itemElement(*first);
    // The flat list has no parents to drop on, so it takes only the prototype, which makes a new
    // style. The tree takes any style, the prototype included, since that is a KelStyleEl too.
    if (!showsHierarchy())
        return dragged && dragged->elementName() == kPrototype;
    return dynamic_cast<KelStyleEl*>(dragged) != nullptr;
}

// Handles two kinds of drop: one from a list box makes a new style, and one from within the tab
// gives an existing style another parent.
bool KelStylesView::acceptDrop(KelDragDropData& data)
{
    KelDragDropList::Data* first = firstItem(data);
    if (fromListBox(data)) {
        KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
        KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
        // The prototype is entry 0 of the current factory. With an empty factory it is null, and
        // this tab's createProjectElement then adds nothing.
        KelProjectElement* prototype = factory && factory->length() > 0 ? elementAt(*factory, 0) : nullptr;
        const long at = first ? first->fDestinationPosition : -1;
        // In the tree, a drop on a top-level row derives the new style from that row's style. With
        // three top-level styles, position 0 asks the first one, while position 3 or -1 leaves the
        // work to the tab, which puts the style under "System".
        KelStyleEl* top = showsHierarchy() && at >= 0 && at < fHierarchicalView.length()
                              ? styleAt(fHierarchicalView, at)
                              : nullptr;
        if (top)
            top->createProjectElement(prototype, true);
        else
            createProjectElement(prototype, true);
        return true;
    }
    if (!first)
        return false;
    KelProjectElement* source = namedElement(first->fFirstSource);
    KelStyleEl* target = dropTarget(namedElement(first->fFirstDestination), first->fDestinationPosition);
    // The dragged style came from the top level, so the style it lands on does the rest; without
    // one the drop is refused.
    if (source == this)
        return target && target->acceptDrop(data);
    // The dragged style came out of another style's sub-styles. A position of 0 or more means it
    // landed on a row; a negative one means it left the rows, and it goes back under "System". The
    // source position is checked against the sub-style list before it is used.
    if (auto* parent = dynamic_cast<KelStyleEl*>(source)) {
        if (first->fDestinationPosition >= 0)
            return target && target->acceptDrop(data);
        if (KelStyleEl* dragged = first->fSourcePosition >= 0 && first->fSourcePosition < parent->fSubStyles.length()
                                      ? styleAt(parent->fSubStyles, first->fSourcePosition)
                                      : nullptr)
            dragged->changeParent(kSystem, false);
    }
    return false;
}

// ==== the tree adapter

KelStylesTreeAdp::~KelStylesTreeAdp() = default;

KelStylesTreeAdp& KelStylesTreeAdp::operator=(const KelStylesTreeAdp& other)
{
    if (this != &other)
        KelProjViewTreeAdp::operator=(other);
    return *this;
}

void KelStylesTreeAdp::filterChanged()
{
    auto* tab = dynamic_cast<KelStylesView*>(getProjectView());
    if (!tab)
        return;
    // The tree must exist before the root row is refreshed, because expandChildren takes the rows
    // from fHierarchicalView.
    if (!tab->hierarchyBuilt())
        tab->buildHierarchicalView();
    if (KelProjViewEl* root = tab->fProjViewRoot)
        pingProjViewEl(root);
}

void KelStylesTreeAdp::buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list)
{
    // projectViewSelected comes here on each selection with the same static list; the length test
    // keeps it at one prototype.
    if (list.length() == 0 && KelProject::fProjectOpen)
        list.add(new KelStyleEl(kPrototype, kSystem));
}

void KelStylesTreeAdp::expandChildren(KelProjViewEl* row, KelStyleEl* style)
{
    auto* tab = dynamic_cast<KelStylesView*>(getProjectView());
    // In the flat list every style already has a row of its own, so sub-styles are added below a
    // row only in the tree.
    if (tab && tab->showsHierarchy())
        addChildren(row, style->fSubStyles, false);
}

void KelStylesTreeAdp::expandChildren(KelProjViewEl* row, KelStylesView* tab)
{
    if (tab->showsHierarchy()) {
        addChildren(row, tab->fHierarchicalView, false);
        return;
    }
    if (KelObjectDataArray* list = KelProjectData::getProjectStyles())
        addChildren(row, *list, true);
}

// Chooses by the actual type of the row's element, not by className, which is merely passed on to
// the base class. A null row gives a null element, fails both casts and ends in the base class as
// well.
void KelStylesTreeAdp::expandChildren(const KelAtom& className, KelProjViewEl* row)
{
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    if (auto* tab = dynamic_cast<KelStylesView*>(element)) {
        expandChildren(row, tab);
        return;
    }
    if (auto* style = dynamic_cast<KelStyleEl*>(element)) {
        expandChildren(row, style);
        return;
    }
    KelProjViewTreeAdp::expandChildren(className, row);
}

// ==== the order of writing

void KelStylesInfoIterator::reset()
{
    fPosition = 0;
    fStyles.clear();
    auto* tab = dynamic_cast<KelStylesView*>(KelProjectData::getStylesView());
    // The iterator can be reset before the tab has ever been selected, so the tree may still have
    // to be built here.
    if (tab && !tab->hierarchyBuilt())
        tab->buildHierarchicalView();
    if (tab) {
        for (long i = 0; i < tab->fHierarchicalView.length(); ++i)
            addStyleToList(styleAt(tab->fHierarchicalView, i));
    }
    // The second walk goes over the whole project list, but addStyleToList skips what the tree has
    // already given, so only missing styles are added.
    if (auto* list = dynamic_cast<KelArray<KelStyleEl>*>(KelProjectData::getProjectStyles()))
        buildStyleList(*list);
}

void KelStylesInfoIterator::buildStyleList(KelArray<KelStyleEl>& list)
{
    // Starting from the top-level styles puts a parent ahead of its children even where the list
    // has them the other way round. For B under A, then A under "System", this loop passes over B,
    // adds A and adds B as A's sub-style.
    for (long i = 0; i < list.length(); ++i) {
        KelStyleEl* style = styleAt(list, i);
        if (style && (style->superStyle() == kSystem || style->isOrphan(&list)))
            addStyleToList(style);
    }
    // Whatever the walk did not reach still goes, after it.
    for (long i = 0; i < list.length(); ++i)
        addStyleToList(styleAt(list, i));
}

void KelStylesInfoIterator::addStyleToList(KelStyleEl* style)
{
    // The sub-styles of a skipped built-in are not walked from here. Those under "System" are
    // top-level styles and are reached as such; the rest are picked up by the last loop of
    // buildStyleList.
    if (!style || isBuiltIn(style->elementName()) || style->elementName() == KelAtom())
        return;
    auto listed = [this](KelStyleEl* candidate) {
        return std::any_of(fStyles.begin(), fStyles.end(),
                           [candidate](const KelRef<KelStyleEl>& entry) { return entry == candidate; });
    };
    // A style reached twice, as on a loop of parents, is written once and
    // its sub-styles are not walked again.
    if (listed(style))
        return;
    // Entered before its sub-styles are walked, which puts parents first and lets the test above
    // end a loop: if A holds B and B holds A, the result is A, B.
    fStyles.emplace_back(style);
    for (long i = 0; i < style->fSubStyles.length(); ++i)
        addStyleToList(styleAt(style->fSubStyles, i));
}

// next() steps on without looking at the end, so the position is checked here and null is given
// past the last style.
KelProjectElement* KelStylesInfoIterator::getCurrentElement()
{
    return isDone() ? nullptr : static_cast<KelStyleEl*>(fStyles[static_cast<std::size_t>(fPosition)]);
}

// ==== the project's styles

KelStylesInfoAdp::KelStylesInfoAdp() : KelProjectInfoAdp(KelAtom("Style Adapter"))
{
    fName = KelString("Style Table");
    fConfigName = KelString("Styles Information Manager");
    // The probe calls back into this very object, so each adapter registers its own and the
    // destructor has to take it off with the same callback and object.
    fStyles.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStylesInfoAdp::superSelected), this,
                                      kListProbe);
}

// The styles are not copied: fStyles starts empty and fIterator is bound to the new adapter by its
// initializer. The source's probe reports to the source, hence a new one here.
KelStylesInfoAdp::KelStylesInfoAdp(const KelStylesInfoAdp& other) : KelProjectInfoAdp(other)
{
    fStyles.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelStylesInfoAdp::superSelected), this,
                                      kListProbe);
}

// The empty function lets the destructor call the hook without a test when nobody has filled it.
// constinit sets it before any dynamic initialization runs, so a value put in by another file's
// initializer is not overwritten.
constinit KelHookSlot<void (*)(const KelObjectDataArray*)> KelStylesInfoAdp::fStyleListGoingFunc {
    [](const KelObjectDataArray*) { }
};

KelStylesInfoAdp::~KelStylesInfoAdp()
{
    // The hook runs while fStyles is still whole, as members are destroyed only after this body.
    fStyleListGoingFunc(&fStyles);
    fStyles.fSuperSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelStylesInfoAdp::superSelected), this);
}

KelStylesInfoAdp& KelStylesInfoAdp::operator=(const KelStylesInfoAdp& other)
{
    if (this != &other)
        KelProjectInfoAdp::operator=(other);
    return *this;
}

void KelStylesInfoAdp::superSelected(KelProbeObject*)
{
    projectElementSuperSelected(&fStyles.fSuperSelectedAt);
}

void KelStylesInfoAdp::openProject(KelTable& projectTable)
{
    fStyles.removeAll(false);
    KelTable* stored = nullptr;
    // An entry of any other type is passed over as if it were absent, and the project then opens
    // with the built-ins alone.
    if (projectTable.entryExists(kStyleTable) && projectTable.getType(kStyleTable) == kelTableType)
        stored = projectTable.get(kStyleTable);
    // The built-ins come first, "System" at 0 and "Same As Parent" at 1. They have no parent and
    // are read-only whatever the project's own state is.
    for (const KelAtom& name : { kSystem, kSameAsParent }) {
        KelRef<KelStyleEl> builtIn = new KelStyleEl(name, KelAtom());
        builtIn->isReadOnly(true);
        builtIn->fType = kStyleImage;
        fStyles.add(builtIn);
    }
    const long count = stored ? stored->getLength() : 0;
    for (long i = 0; i < count; ++i) {
        const KelAtom name = stored->getAtomFromIndex(i);
        // The built-ins are the list's own: a stored entry of their name
        // would make two styles of one name.
        if (isBuiltIn(name) || name == KelAtom() || stored->getType(i) != kelTableType)
            continue;
        // The cast relies on the type test above, which lets only table entries through.
        KelRef<KelStyleEl> style = new KelStyleEl(name, *static_cast<KelTable*>(stored->get(i)));
        style->isReadOnly(isReadOnly());
        fStyles.add(style);
    }
    // Linking waits until all styles are loaded, since a style may be stored ahead of its parent.
    // Each pair is compared, and sub-styles end up in list order.
    for (long j = 0; j < fStyles.length(); ++j) {
        KelStyleEl* parent = styleAt(fStyles, j);
        if (!parent)
            continue;
        for (long k = 0; k < fStyles.length(); ++k) {
            KelStyleEl* sub = styleAt(fStyles, k);
            // A style on a loop of parents stands at the top instead.
            if (sub && sub->superStyle() == parent->elementName() && !sub->isOrphan(&fStyles))
                parent->fSubStyles.add(sub);
        }
    }
    KelStyle::updateAllStyles();
}

void KelStylesInfoAdp::closeProject()
{
    // The sub-style lists hold their elements too: emptied first, so that
    // every element goes with the list.
    for (long i = 0; i < fStyles.length(); ++i)
        if (KelStyleEl* style = styleAt(fStyles, i))
            style->fSubStyles.removeAll(false);
    fStyles.removeAll(false);
}

void KelStylesInfoAdp::getProperties(KelTable& projectTable, bool forDisplay, bool)
{
    if (forDisplay)
        return;
    // The list made here is either given to projectTable or, when it is empty, deleted below.
    KelTable& section = getPropertyList(false);
    if (section.getLength() > 0) {
        projectTable.set(kStyleTable, KelData(&section));
        return;
    }
    delete &section;
    KelProject* project = KelProjectData::getProject();
    KelTable* read = project ? project->getProjectTable() : nullptr;
    // With no style left to write, the table read at opening is emptied, so that styles removed
    // since then do not linger in it.
    if (read && read->entryExists(kStyleTable) && read->getType(kStyleTable) == kelTableType) {
        KelTable* old = read->get(kStyleTable);
        // Deleting from the end keeps the remaining indexes valid: three entries go as 2, 1, 0.
        while (old && old->getLength() > 0)
            old->del(old->getLength() - 1);
    }
}

// ==== glue

KEL_FNOFT_H(KelStylesView)
KEL_FNOFT_T(KelStylesView)
KEL_FNOFT_ET(KelStylesView)
KEL_FNOPT_H(KelStylesView, KelProjectView, 0)
KEL_FNOPT_T(KelStylesView)
KEL_FIOFT_H(KelStylesView)
KEL_FIOFT_V(KelStylesView, KelArray<KelStyleEl>, 0)
KEL_FIOFT_V(KelStylesView, KelArray<KelStyleEl>, 1)
KEL_FIOFT_V(KelStylesView, KelArray<KelProjectElement>, 2)
KEL_FIOFT_T(KelStylesView)
KEL_FIOFT_E(KelStylesView, fAlphabeticalView)
KEL_FIOFT_E(KelStylesView, fHierarchicalView)
KEL_FIOFT_E(KelStylesView, fUserView)
KEL_FIOFT_ET(KelStylesView)
KEL_FIOPT_H(KelStylesView, KelProjectView, 3)
KEL_FIOPT_E(KelStylesView, 0, 0)
KEL_FIOPT_E(KelStylesView, 1, 0)
KEL_FIOPT_E(KelStylesView, 2, 0)
KEL_FIOPT_T(KelStylesView)
KEL_CTC(KelStylesView, 0, KEL_BUILDER)
KEL_CREATE(KelStylesView)
KEL_GET_MO(KelStylesView)
KEL_BUILDER_FORCE_INSTANTIATE(KelStylesView)

KEL_GLUE_WITHOUT_MEMBERS(KelStylesTreeAdp, KelProjViewTreeAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelStylesTreeAdp)

KEL_GLUE_WITHOUT_MEMBERS(KelStylesInfoAdp, KelProjectInfoAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelStylesInfoAdp)
