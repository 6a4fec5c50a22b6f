// The resources tab, its tree adapter and the adapter of the project's
// resources.
#include "window/restab.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <listbox.hpp>

namespace {

// Shows the open project's resource managers as a tree and creates a resource when a prototype is
// dropped on the matching manager. Showing the tab fills one shared prototype list and, if a
// project is open, makes it the current factory, which mightAcceptDrop requires before acceptDrop
// creates anything. The tree adapter expands each row by its element's class, from the tab to the
// managers and on to their resources. The information adapter makes the resources root on opening
// and walks it through its iterator. The comparison here is a sort callback, so both pointers must
// be to KelProjectElement.
int compareByName(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelProjectElement*>(a),
                                     *static_cast<const KelProjectElement*>(b));
}

void clearMoveFlag(KelDragDropData& data)
{
    // A drop here makes a new element from a prototype and the prototype has to stay in the list,
    // so the drag must not be marked as a move.
    data.fStateFlags[kelDragMoveFlag] = 0;
}

KelDragDropList::Data* firstItem(KelDragDropData& data)
{
    // Only the first item of a drag is ever looked at; a drag with no item list or an empty one
    // gives null.
    if (!data.fItems || data.fItems->getLength() == 0)
        return nullptr;
    return &data.fItems->getItem(0);
}

KelProjectElement* prototypeIn(KelDragDropList::Data& item)
{
    // The value is read as an object pointer only after its type says that it holds one.
    const int type = item.fValue.getType();
    if (type != kelObjectType && type != kelProbeObjectType)
        return nullptr;
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(item.fValue));
    // A dragged tree row stands for its element, so the row is unwrapped first. Anything else must
    // itself be a project element, and a null object falls through to a null result.
    if (auto* row = dynamic_cast<KelProjViewEl*>(object))
        return row->getProjectElement();
    return dynamic_cast<KelProjectElement*>(object);
}

// The tab's factory list is the element factory while the tab is in front:
// the project follows the list through its own pointers.
void showFactory(KelArray<KelProjectElement>& list)
{
    // Set first, because the next statement copies this pointer into the project's set of lists
    // and would otherwise pass on the previous tab's list.
    KelProjectView::fProjElFactory = &list;
    KelProject::fFactoryLists = { KelProjectView::fProjElFactory, KelProjectView::fProjects,
                                  KelProjectView::fRuntimes, KelProjectView::fExtensions,
                                  KelProjectView::fCandidates };
    KelProjectData::setCurrentFactory(&list);
}

// A drag from the factory list: its list box names the list itself (or the
// types tab that shows it) as the source.
bool fromFactoryList(KelDragDropData& data, KelDragDropList::Data& item)
{
    // The tab also gets drags from other views, and those are turned away here before the item's
    // source is examined.
    if (!dynamic_cast<KelListbox*>(data.fSourceView))
        return false;
    KelObject* source = item.fFirstSource;
    return source && (source == static_cast<KelObject*>(&KelResourcesView::addResourceList())
                      || source == static_cast<KelObject*>(KelProjectData::getTypesView()));
}

// The managers' new resources are selected in the tree, or not, as they
// ask.
void selectAdded(bool select)
{
    KelProjViewTreeAdp::fSelectAddedElements = select;
}

// As with the picker hook, the initializer does the work: it stores selectAdded in the managers'
// function pointer during static initialization, and the constant itself is not read.
[[maybe_unused]] const bool gTabSelectsAdded = (KelResourceElMgr::fSelectAddedFunc = &selectAdded, true);

template <class T>
bool named(KelProjectElement* element, const char* className)
{
    // Both tests are needed. The class name must match exactly, so a derived class with a name of
    // its own is not taken for its base, and the dynamic_cast makes the caller's static_cast to T
    // valid.
    return element->getClassName() == KelAtom(className) && dynamic_cast<T*>(element);
}

} // namespace

// ==== the tab

KelResourcesView::KelResourcesView()
{
    fConfigName = KelString("Resources");
    // Inside a constructor this call reaches this class's computeName, even if a further derived
    // class overrides it.
    computeName();
    setUpAddElements();
}

KelResourcesView::KelResourcesView(const KelResourcesView& other) : KelProjectView(other) { }

KelResourcesView::~KelResourcesView()
{
    disconnect(true, true);
}

KelResourcesView& KelResourcesView::operator=(const KelResourcesView& other)
{
    if (this != &other)
        KelProjectView::operator=(other);
    return *this;
}

void KelResourcesView::computeName()
{
    fName = KelString("Resources");
}

KelArray<KelProjectElement>& KelResourcesView::addResourceList()
{
    // Made on first use and kept for the whole run. The extra reference count belongs to this
    // static pointer, so counted references that others take and drop cannot bring the count to
    // zero and delete the list.
    static KelArray<KelProjectElement>* list = [] {
        auto* made = new KelArray<KelProjectElement>;
        made->incrementRefCount();
        return made;
    }();
    return *list;
}

KelObjectDataArray* KelResourcesView::managers()
{
    // Null without a resources root, so callers must be ready for no list.
    KelResources* root = KelProjectData::getProjectResources();
    return root ? &root->fResources : nullptr;
}

KelObjectDataArray* KelResourcesView::getHierarchyView()
{
    // The hierarchical, alphabetical and custom views return this same array, so the managers
    // appear in one order whichever view is chosen.
    return managers();
}

KelObjectDataArray* KelResourcesView::getAlphabeticalView()
{
    return managers();
}

KelObjectDataArray* KelResourcesView::getCustomView()
{
    return managers();
}

void KelResourcesView::setProject(KelProject* project)
{
    KelProjectView::setProject(project);
    // Assigned after the base class has run, so this adapter is the one that stays in place and
    // gets initialized.
    fTreeAdapter = new KelResourcesTreeAdp;
    fTreeAdapter->init(project, this);
}

void KelResourcesView::openProject()
{
    KelProjectView::openProject();
    // The tab is its own root element, which is why the tree adapter has a case for
    // KelResourcesView that lists the managers. It must be set before initRoot builds from it.
    fRoot = this;
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->initRoot(fProjViewRoot);
}

void KelResourcesView::projectViewSelected()
{
    KelArray<KelProjectElement>& list = addResourceList();
    // Called on every showing, but a list that already has entries is left alone, so the
    // prototypes are not added twice.
    if (KelProjViewTreeAdp* adapter = fTreeAdapter)
        adapter->buildFactoryPrimitiveTypes(list);
    // With no project open the current factory stays as it is, and mightAcceptDrop then refuses
    // unless this list was already current.
    if (KelProject::fProjectOpen)
        showFactory(list);
    // Only the first showing picks row 0 and sets the root; later showings keep the user's
    // selection.
    if (!hasBeenSelected()) {
        list.singleSelectAt(0);
        fRoot = this;
    }
    KelProjectView::projectViewSelected();
}

bool KelResourcesView::isDragSource(KelDragDropData& data)
{
    clearMoveFlag(data);
    // The tab's rows are drop targets only, so no drag starts here.
    return false;
}

bool KelResourcesView::mightAcceptDrop(KelDragDropData& data)
{
    KelDragDropList::Data* item = firstItem(data);
    KelProjectElement* prototype = item ? prototypeIn(*item) : nullptr;
    if (!prototype || isReadOnly())
        return false;
    KelArray<KelProjectElement>& list = addResourceList();
    // Both the view's factory pointer and the project's must be this list. If another tab's list
    // has taken either place, the item's source position could not be trusted to index this one.
    if (static_cast<KelArray<KelProjectElement>*>(fProjElFactory) != &list
        || KelProjectData::getCurrentFactory() != static_cast<KelObjectDataArray*>(&list))
        return false;
    if (!fromFactoryList(data, *item))
        return false;
    KelObjectDataArray* shown = managers();
    // The drop index counts the managers' rows. With 8 managers, 0 to 7 pass, while -1 and 8 are
    // refused.
    if (!shown || data.fDropIndex < 0 || data.fDropIndex >= shown->length())
        return false;
    auto* manager = dynamic_cast<KelResourceElMgr*>(KelProjectElement::elementAt(*shown, data.fDropIndex));
    // The prototype's name decides where it may land: the one named "Bitmap" is taken only by a
    // manager whose valid resource name is that same atom.
    if (!manager || KelAtom(prototype->fName) != manager->getValidResourceName())
        return false;
    clearMoveFlag(data);
    return true;
}

bool KelResourcesView::acceptDrop(KelDragDropData& data)
{
    clearMoveFlag(data);
    // The drop is checked again: a drop arrives without a test first when
    // the tree asks for it directly.
    if (!mightAcceptDrop(data))
        return false;
    KelArray<KelProjectElement>& list = addResourceList();
    // firstItem cannot be null here, since mightAcceptDrop has just returned true and does so only
    // with an item. The position is still checked against the list's length, as the drag supplies
    // it.
    const long at = firstItem(data)->fSourcePosition;
    KelProjectElement* prototype = at >= 0 && at < list.length() ? KelProjectElement::elementAt(list, at) : nullptr;
    if (!prototype)
        return false;
    createProjectElement(prototype, true);
    return true;
}

KelRef<KelProjectElement> KelResourcesView::createProjectElement(KelProjectElement* prototype, bool select)
{
    // Single colors and single strings are not made by this tab, so an empty reference comes back
    // for them as it does for a null prototype.
    if (!prototype || dynamic_cast<KelColorEl*>(prototype) || dynamic_cast<KelStringEl*>(prototype))
        return KelRef<KelProjectElement>();
    return prototype->createProjectElement(prototype, select);
}

// ==== the tree adapter

KelResourcesTreeAdp::~KelResourcesTreeAdp() = default;

KelResourcesTreeAdp& KelResourcesTreeAdp::operator=(const KelResourcesTreeAdp& other)
{
    if (this != &other)
        KelProjViewTreeAdp::operator=(other);
    return *this;
}

void KelResourcesTreeAdp::buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list)
{
    // This test is what makes repeated calls harmless: the prototypes go in only while the list is
    // empty.
    if (list.length() > 0)
        return;
    // Lives until the function returns, so its scope covers all the additions and the sort.
    KelProbeCompressor compressor(list, kelScopeObject, false);
    list.add(new KelBitmapEl(KelAtom("Bitmap")));
    list.add(new KelIconEl(KelAtom("Icon")));
    list.add(new KelCursorEl(KelAtom("Cursor")));
    list.add(new KelImageListEl(KelAtom("Image List")));
    list.add(new KelStringSeqEl(KelAtom("String List")));
    list.add(new KelStringEl(KelData(KelString("String")), nullptr));
    // Sorted once after the last addition, so the order of the calls above does not decide the
    // order shown.
    list.sort(&compareByName, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelResourcesView*)
{
    // The view argument has no name because it is not used: the rows come from the open project's
    // root, and without one no rows are added.
    if (KelResources* root = KelProjectData::getProjectResources())
        addChildren(row, root->fResources, false);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelBitmaps* manager)
{
    addChildren(row, manager->fResources, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelCursors* manager)
{
    addChildren(row, manager->fResources, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelIcons* manager)
{
    addChildren(row, manager->fResources, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelImageLists* manager)
{
    addChildren(row, manager->fResources, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelFonts* manager)
{
    addChildren(row, manager->fResources, true);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelStringSeqs* manager)
{
    addChildren(row, manager->fResources, false);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelColorSeqs* manager)
{
    addChildren(row, manager->fResources, false);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelEnums* manager)
{
    addChildren(row, manager->fResources, false);
}

void KelResourcesTreeAdp::expandChildren(KelProjViewEl* row, KelStringSeqEl* list)
{
    // One level deeper than the managers: the children are the items of a single string list, not
    // the resources of a manager.
    addChildren(row, list->fItems, true);
}

void KelResourcesTreeAdp::expandChildren(const KelAtom& className, KelProjViewEl* row)
{
    // The case is chosen by the class of the row's element. The className argument is only passed
    // on to the base adapter at the end, and a row without an element is left unexpanded.
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    if (!element)
        return;
    // Each static_cast relies on the named test beside it, so a new manager class needs its test
    // and its cast to name the same type, along with an overload of expandChildren.
    if (named<KelResourcesView>(element, "KelResourcesView"))
        expandChildren(row, static_cast<KelResourcesView*>(element));
    else if (named<KelBitmaps>(element, "KelBitmaps"))
        expandChildren(row, static_cast<KelBitmaps*>(element));
    else if (named<KelCursors>(element, "KelCursors"))
        expandChildren(row, static_cast<KelCursors*>(element));
    else if (named<KelIcons>(element, "KelIcons"))
        expandChildren(row, static_cast<KelIcons*>(element));
    else if (named<KelImageLists>(element, "KelImageLists"))
        expandChildren(row, static_cast<KelImageLists*>(element));
    else if (named<KelFonts>(element, "KelFonts"))
        expandChildren(row, static_cast<KelFonts*>(element));
    else if (named<KelStringSeqs>(element, "KelStringSeqs"))
        expandChildren(row, static_cast<KelStringSeqs*>(element));
    else if (named<KelColorSeqs>(element, "KelColorSeqs"))
        expandChildren(row, static_cast<KelColorSeqs*>(element));
    else if (named<KelEnums>(element, "KelEnums"))
        expandChildren(row, static_cast<KelEnums*>(element));
    else if (named<KelStringSeqEl>(element, "KelStringSeqEl"))
        expandChildren(row, static_cast<KelStringSeqEl*>(element));
    else
        KelProjViewTreeAdp::expandChildren(className, row);
}

// ==== the project's resources

long KelResourcesInfoIterator::countItems()
{
    KelResources* root = fRoot;
    // The extra one is for the fonts manager, which is walked after the array. With 7 entries the
    // count is 8: positions 0 to 6 are the array and 7 is the fonts. Without a root there is
    // nothing to walk.
    return root ? root->fResources.length() + 1 : 0;
}

KelProjectElement* KelResourcesInfoIterator::getCurrentElement()
{
    KelResources* root = fRoot;
    // isDone is checked first, so the only position that can get past the array test below is the
    // one reserved for the fonts.
    if (!root || isDone())
        return nullptr;
    if (fPosition < root->fResources.length())
        return KelProjectElement::elementAt(root->fResources, fPosition);
    // The address of a member of the root: it is valid as long as the root is, and the caller must
    // not delete it.
    return &root->fFonts;
}

KelResourcesInfoAdp::KelResourcesInfoAdp()
    : KelProjectInfoAdp(KelAtom("Resource Adapter")), fIterator(new KelResourcesInfoIterator(fResources))
{
    fConfigName = KelString("Resources Information Manager");
    fName = KelString("Resources List");
}

// The copy shares the resources root but makes its own iterator. Each destructor deletes its
// iterator, so sharing one would delete it twice.
KelResourcesInfoAdp::KelResourcesInfoAdp(const KelResourcesInfoAdp& other)
    : KelProjectInfoAdp(other), fResources(other.fResources), fIterator(new KelResourcesInfoIterator(fResources))
{
}

KelResourcesInfoAdp::~KelResourcesInfoAdp()
{
    delete fIterator;
}

KelResourcesInfoAdp& KelResourcesInfoAdp::operator=(const KelResourcesInfoAdp& other)
{
    if (this != &other) {
        KelProjectInfoAdp::operator=(other);
        // fIterator is left out on purpose of ownership: each adapter keeps the iterator that it
        // made and will delete.
        fResources = other.fResources;
    }
    return *this;
}

void KelResourcesInfoAdp::openProject(KelTable& projectTable)
{
    // Every opening makes a new root instead of refilling the old one, so a picker that still
    // holds the former root keeps valid objects and does not see another project's resources
    // appear in them.
    fResources = new KelResources;
    fResources->openResources(projectTable);
}

void KelResourcesInfoAdp::closeProject()
{
    // The root is closed but the reference stays, so the object lives on until the next opening
    // replaces it or the adapter goes.
    if (KelResources* root = fResources)
        root->closeResources();
}

KelTable& KelResourcesInfoAdp::getPropertyList(bool forDisplay)
{
    if (KelResources* root = fResources)
        return root->getProperties(forDisplay);
    return *new KelTable(2);
}

void KelResourcesInfoAdp::computeDependencies(bool propagate)
{
    KelProjectInfoAdp::computeDependencies(propagate);
    if (KelResources* root = fResources)
        root->computeDependencies(propagate);
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelResourcesView, KelProjectView, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourcesView)

KEL_GLUE_WITHOUT_MEMBERS(KelResourcesTreeAdp, KelProjViewTreeAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourcesTreeAdp)

KEL_GLUE_WITHOUT_MEMBERS(KelResourcesInfoAdp, KelProjectInfoAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourcesInfoAdp)
