// The rows of a tab's tree and the tree adapter that fills and follows them.
#include "window/projview.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/conectel.hpp"
#include "connections/mapping.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <ddrop.hpp>

#include <algorithm>
#include <utility>

namespace {

// Compared with getClassName in childrenChanged, where a class element's row takes the focus when
// no add context is set.
const KelAtom kClassEl { "KelClassEl" };
constexpr unsigned short kRowProbe = 1024;

// Rows are stored in their lists as KelProbeObject pointers, so reading one back takes two casts.
// The answer is null when the object held there is not a row, and callers have to check for that.
KelProjViewEl* rowOf(KelData& value)
{
    return dynamic_cast<KelProjViewEl*>(static_cast<KelProbeObject*>(value));
}

} // namespace

// ==== rows

KelProjViewEl::KelProjViewEl()
{
    installProbes();
}

// The order matters. The element is stored before enableChanged runs, because enableChanged
// ignores any element other than fProjEl. The adapter hears of the row last, when label, type,
// parent, leaf state and element are all in place. Both the element and the adapter may be null.
KelProjViewEl::KelProjViewEl(const KelString& label, long type, KelProjectElement* element,
                             KelProjViewTreeAdp* adapter, KelProjViewEl* parent, bool leaf)
    : fName(label), fType(type), fAdapter(adapter), fParent(parent)
{
    installProbes();
    setIsLeafNode(leaf);
    setProjectElement(element);
    enableChanged(element);
    if (fAdapter)
        fAdapter->processNewProjViewEl(this, element);
}

KelProjViewEl::KelProjViewEl(const KelProjViewEl& other)
    : KelProjElClient(other), fName(other.fName), fType(static_cast<long>(other.fType)), fChildren(other.fChildren),
      fEnable(static_cast<bool>(other.fEnable)), fProjEl(other.fProjEl), fChildrenComputed(other.fChildrenComputed),
      fAdapter(other.fAdapter), fParent(other.fParent)
{
}

// The probes go first, so that no tree event reaches a row that is half gone. Then the tabs forget
// the row, the element drops it as a client and the adapter is told, while fProjEl and fAdapter
// can still be read. Without the rowGoing step a tab would keep the address of a deleted row as
// its selected or parent row.
KelProjViewEl::~KelProjViewEl()
{
    removeProbes();
    KelProjectView::rowGoing(this);
    if (KelProjectElement* element = fProjEl) {
        element->removeClient(this);
        if (fAdapter)
            fAdapter->processRemovedProjViewEl(this, element);
    }
    removeAltProjViewEl();
    disconnect(true, true);
}

// Takes over the label, type, child list and parent. The row goes on standing for its own element
// under its own adapter, and keeps its enable state and its childrenComputed mark.
KelProjViewEl& KelProjViewEl::operator=(const KelProjViewEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjElClient::operator=(other);
    fName = other.fName;
    fType = static_cast<long>(other.fType);
    fChildren = other.fChildren;
    fParent = other.fParent;
    return *this;
}

// Hooks the row to two fields of its child list: sComputeChildren leads to computeProbe and
// fSuperSelectedAt leads to superSelectProbe. The numbers handed back are kept, since removeProbes
// needs them to unhook the same probes.
void KelProjViewEl::installProbes()
{
    fComputeProbe = fChildren.sComputeChildren.addProbe(static_cast<KelProbeCallback>(&KelProjViewEl::computeProbe),
                                                        this, kRowProbe);
    fSuperSelectProbe = fChildren.fSuperSelectedAt.addProbe(
        static_cast<KelProbeCallback>(&KelProjViewEl::superSelectProbe), this, kRowProbe);
}

// A negative number means that no probe is installed. Both numbers are set back to -1 at the end,
// so a second call does nothing.
void KelProjViewEl::removeProbes()
{
    if (fComputeProbe >= 0)
        fChildren.sComputeChildren.removeProbe(fComputeProbe);
    if (fSuperSelectProbe >= 0)
        fChildren.fSuperSelectedAt.removeProbe(fSuperSelectProbe);
    fComputeProbe = -1;
    fSuperSelectProbe = -1;
}

// The tree only raises a probe, while computeChildren wants a signal, so an empty one is made for
// the call.
void KelProjViewEl::computeProbe(KelProbeObject*)
{
    KelSignal signal;
    computeChildren(signal);
}

// Passes on the watched field itself, not the probe's argument, so superSelected reads the index
// straight from the child list.
void KelProjViewEl::superSelectProbe(KelProbeObject*)
{
    superSelected(fChildren.fSuperSelectedAt);
}

void KelProjViewEl::setProjectElement(KelProjectElement* element)
{
    if (element)
        element->addClient(this);
    fProjEl = element;
}

// Changes of an element other than the row's own are ignored. The adapter is asked first: true
// means that it has dealt with the label, false lets the row copy the element's name. The base
// adapter answers false, so by default the label follows the element.
void KelProjViewEl::nameChanged(KelProjectElement* element)
{
    if (!element || element != fProjEl)
        return;
    if (!fAdapter || !fAdapter->nameChanged(this, element))
        fName = element->fName;
}

// Works as nameChanged does: the element's type is copied unless the adapter answers true.
void KelProjViewEl::typeChanged(KelProjectElement* element)
{
    if (!element || element != fProjEl)
        return;
    if (!fAdapter || !fAdapter->typeChanged(this, element))
        fType = static_cast<long>(static_cast<int>(element->fType));
}

// A row is enabled exactly when its element is not read-only. This depends on fProjEl being set
// already.
void KelProjViewEl::enableChanged(KelProjectElement* element)
{
    if (element && element == fProjEl)
        fEnable = !element->isReadOnly();
}

// Added and removed children are left to the adapter, which can touch single rows. For
// kelChildChanged the child rows are built anew, and the selection is put back afterwards.
void KelProjViewEl::childrenChanged(KelProjectElement* element, KelObjectDataArray& array, ChildState state)
{
    if (state != kelChildChanged) {
        if (fAdapter)
            fAdapter->childrenChanged(this, element, array, state);
        return;
    }
    // The index is read before the rebuild, because pingProjViewEl empties the list. Selection
    // returns by position, not by element: with index 2 selected and five rows afterwards, row 2
    // is selected again; with only two rows left the test 2 < 2 fails and nothing is selected.
    const long selected = fChildren.fSelectedAt.getValue(nullptr);
    if (fAdapter)
        fAdapter->pingProjViewEl(this);
    if (selected >= 0 && selected < fChildren.length())
        fChildren.singleSelectAt(selected);
}

// Runs when the tree asks for the children. The adapter returns at once for a row that is already
// computed, so repeated requests add nothing.
void KelProjViewEl::computeChildren(KelSignal&)
{
    if (fAdapter)
        fAdapter->expandChildren(this);
}

// A negative index means that no child is meant. childAt checks the upper bound, and a child
// without an element is passed over. The element receives the address of the index field itself,
// not of the local copy.
void KelProjViewEl::superSelected(KelNum<long>& index)
{
    const long at = index;
    if (at < 0)
        return;
    KelProjViewEl* child = childAt(at);
    if (KelProjectElement* element = child ? child->getProjectElement() : nullptr)
        element->projectElementSuperSelected(&index);
}

// Carries a selection in the tree to the front tab, first as rows and then as the elements behind
// them. A node that is not a row, or a row without an element, is passed on as null.
void KelProjViewEl::nodeSelected(KelObject* current, KelObject* parent, long index)
{
    KelProjectView* view = KelProjectData::getCurrentProjectView();
    if (!view)
        return;
    // Has to come before setCurrentSelect, which reads the stored parent row to find the child
    // list it hands over as context.
    view->setSelectedRows(current, parent);
    auto* currentRow = dynamic_cast<KelProjViewEl*>(current);
    auto* parentRow = dynamic_cast<KelProjViewEl*>(parent);
    KelProjectElement* element = currentRow ? currentRow->getProjectElement() : nullptr;
    KelProjectElement* parentElement = parentRow ? parentRow->getProjectElement() : nullptr;
    view->setCurrentSelect(element, parentElement, index);
}

// A row without an element cannot be dragged.
bool KelProjViewEl::isDragSource(KelDragDropData& data)
{
    return fProjEl && fProjEl->isDragSource(data);
}

// The payload is checked before the element is asked, so the element's own test runs only for a
// drag that carries an object. acceptDrop keeps the same order for the drop itself.
bool KelProjViewEl::mightAcceptDrop(KelDragDropData& data)
{
    return fProjEl && validateDrag(data) && fProjEl->mightAcceptDrop(data);
}

bool KelProjViewEl::acceptDrop(KelDragDropData& data)
{
    return fProjEl && validateDrag(data) && fProjEl->acceptDrop(data);
}

// Looks at the type of the first item only; whatever follows it is not examined. A missing or
// empty list is refused, and so is a first item that is neither an object nor a probe object.
bool KelProjViewEl::validateDrag(KelDragDropData& data)
{
    KelDragDropList* items = data.fItems;
    if (!items || items->getLength() == 0)
        return false;
    const int type = items->getItem(0).fValue.getType();
    return type == kelObjectType || type == kelProbeObjectType;
}

// Without an element every new label is refused.
bool KelProjViewEl::validateChangeLabel(KelString& newLabel)
{
    return fProjEl && fProjEl->validateChangeLabel(newLabel);
}

// The alternate row is held by a hand-kept reference count. Setting the row that is already there
// returns early; otherwise its reference would be dropped before being taken again, which could
// delete the row if that was the last one. Null just releases the old row.
void KelProjViewEl::setAltProjViewEl(KelProjViewEl* row)
{
    if (row == fAltRow)
        return;
    removeAltProjViewEl();
    fAltRow = row;
    if (fAltRow)
        fAltRow->incrementRefCount();
}

void KelProjViewEl::removeAltProjViewEl()
{
    // The field is cleared before the count goes down. If that deletes the row and its destruction
    // leads back here, the field is already null and nothing is released twice.
    KelProjViewEl* row = std::exchange(fAltRow, nullptr);
    if (row)
        row->decrementRefCount();
}

// Fills path with the rows from the root down to this one. The walk goes upwards and puts each row
// in front: for a root R with child S and this row T under S, the array grows as T, then S T, then
// R S T. Earlier contents of path are dropped.
void KelProjViewEl::getPath(KelArray<KelProjViewEl>& path)
{
    path.removeAll(false);
    for (KelProjViewEl* row = this; row; row = row->fParent)
        path.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(row)));
}

// Null for an index outside the list, and also for an entry that is not a row.
KelProjViewEl* KelProjViewEl::childAt(long index)
{
    if (index < 0 || index >= fChildren.length())
        return nullptr;
    return rowOf(fChildren.elementAt(index));
}

// ==== the list row

KelProjElList::KelProjElList(KelProjViewEl* parent)
{
    // The parent is what makes this row useful: childrenChanged forwards to it, and without one
    // the changes are dropped.
    setParent(parent);
}

// The base destructor takes the row off fProjEl only, so the elements gathered in fElements have
// to be released here. Otherwise they would keep a deleted client.
KelProjElList::~KelProjElList()
{
    removeAllProjectElements();
}

// Assigns the row part alone. fElements stays as it was, so this row remains a client of the
// elements it was registered with.
KelProjElList& KelProjElList::operator=(const KelProjElList& other)
{
    if (this != &other)
        KelProjViewEl::operator=(other);
    return *this;
}

// Duplicates are not filtered: an element added twice stands twice in fElements, and
// removeProjectElement takes out one entry at a time. Null is ignored.
void KelProjElList::addProjectElement(KelProjectElement* element)
{
    if (!element)
        return;
    fElements.push_back(element);
    element->addClient(this);
}

// An element that is not in the list, null included, is ignored, so removeClient is called only
// for an element that was registered through addProjectElement.
void KelProjElList::removeProjectElement(KelProjectElement* element)
{
    auto found = std::find(fElements.begin(), fElements.end(), element);
    if (found == fElements.end())
        return;
    fElements.erase(found);
    element->removeClient(this);
}

void KelProjElList::removeAllProjectElements()
{
    // The list is emptied by the swap before any client is removed. Should a removeClient call
    // lead back into this row, it finds fElements empty, and the loop walks a local vector that
    // nobody else can change.
    std::vector<KelProjectElement*> elements;
    elements.swap(fElements);
    for (KelProjectElement* element : elements)
        element->removeClient(this);
}

// A list row stands for several elements and passes their changes to its parent. While the parent
// handles them both flags are off, so it neither opens itself nor selects the row of the new
// element.
void KelProjElList::childrenChanged(KelProjectElement* element, KelObjectDataArray& array, ChildState state)
{
    KelProjViewEl* parent = getParent();
    if (!parent)
        return;
    // Restored however the parent's handling ends, an exception included.
    struct Restore {
        bool expand { KelProjViewTreeAdp::fExpandAddedElements };
        bool select { KelProjViewTreeAdp::fSelectAddedElements };
        ~Restore()
        {
            KelProjViewTreeAdp::fExpandAddedElements = expand;
            KelProjViewTreeAdp::fSelectAddedElements = select;
        }
    } restore;
    // The two flags are static and shared by all adapters. They may be changed only after restore
    // is constructed, since its members read the old values as it is made.
    KelProjViewTreeAdp::fExpandAddedElements = false;
    KelProjViewTreeAdp::fSelectAddedElements = false;
    parent->childrenChanged(element, array, state);
}

// ==== the adapter

bool KelProjViewTreeAdp::fExpandAddedElements = true;
// Read by childrenChanged when an element has been added. Besides the list row, the hook that
// projview.cpp gives to KelResourceElMgr sets it.
bool KelProjViewTreeAdp::fSelectAddedElements = true;

// The snapshot in fLastFilter is taken at once, so that a new adapter starts with it equal to its
// present filter.
KelProjViewTreeAdp::KelProjViewTreeAdp()
{
    resetFilter();
    connect(KelAtom("Connection Group"));
}

// Only the KelAdapter part is copied. Project, view and filter settings are not taken from the
// other adapter; assignment follows the same rule.
KelProjViewTreeAdp::KelProjViewTreeAdp(const KelProjViewTreeAdp& other) : KelAdapter(other) { }

KelProjViewTreeAdp::~KelProjViewTreeAdp()
{
    disconnect(true, true);
}

KelProjViewTreeAdp& KelProjViewTreeAdp::operator=(const KelProjViewTreeAdp& other)
{
    if (this != &other)
        KelAdapter::operator=(other);
    return *this;
}

// A hook that does nothing here. KelProjectView::viewChanged calls it before the tab's root is
// announced again.
void KelProjViewTreeAdp::filterChanged() { }

// Has to run before initRoot, which makes no root while fView is null.
void KelProjViewTreeAdp::init(KelProject* project, KelProjectView* view)
{
    fProject = project;
    fView = view;
}

// Makes the top row of the tree. The tab itself serves as its element and the tab's fType as its
// type; the row has no parent and is not a leaf. The row is opened only once root holds it.
void KelProjViewTreeAdp::initRoot(KelRef<KelProjViewEl>& root)
{
    if (!fView)
        return;
    root = new KelProjViewEl(KelString("Project"), static_cast<int>(fView->fType), fView, this, nullptr, false);
    root->fChildren.expand(true);
}

void KelProjViewTreeAdp::buildFactoryPrimitiveTypes(KelArray<KelProjectElement>&) { }

// Null means that this adapter offers no project types for the factory.
KelArray<KelProjectElement>* KelProjViewTreeAdp::buildFactoryProjectTypes()
{
    return nullptr;
}

// The typed expansions from here on are empty: an element of one of these classes gets no child
// rows from this class itself. The type of the second argument picks the overload, which is why
// the dispatcher below casts the element before calling.
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelControlConnection*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelMFCControlConnection*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelJavaControlConnection*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelJavaDialogEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelObjectConnection*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelMenuEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelDialogEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelStyleEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelResources*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelStringSeqEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelStringSeqs*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelEnums*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelColorSeqs*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelImageLists*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelIcons*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFonts*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelCursors*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelBitmaps*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelStylesView*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFileView*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelResourcesView*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelTypesView*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFunctionEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFieldEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelMapperEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFileListEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelHPPEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelCPPEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelFileEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelColorEl*) { }
void KelProjViewTreeAdp::expandChildren(KelProjViewEl*, KelClassEl*) { }

namespace {

// The element as the class its name says, reached through the class's own
// cast; null when the element is not of that class after all.
template <class T>
T* as(KelProjectElement* element)
{
    return dynamic_cast<T*>(element);
}

} // namespace

// Picks the typed expansion by the element's exact class name and then casts to that class. Both
// have to agree: when the cast fails nothing is expanded. A class with another name is not matched
// by the branch of its base, though the cast to the base would succeed. For "KelFieldEl" the
// element becomes a KelFieldEl and the overload for fields runs; a name not listed leaves the row
// without children.
void KelProjViewTreeAdp::expandChildren(const KelAtom& className, KelProjViewEl* row)
{
    KelProjectElement* element = row ? row->getProjectElement() : nullptr;
    if (!element)
        return;
    const std::string name = className.str();
    // The classes that are in the library are dispatched here; the typed
    // expansions of the others (files, resources, styles, dialogs, menus
    // and the other tabs) are reached once their classes join it.
    if (name == "KelClassEl") {
        if (auto* own = as<KelClassEl>(element))
            expandChildren(row, own);
    } else if (name == "KelMapperEl") {
        if (auto* own = as<KelMapperEl>(element))
            expandChildren(row, own);
    } else if (name == "KelFieldEl") {
        if (auto* own = as<KelFieldEl>(element))
            expandChildren(row, own);
    } else if (name == "KelFunctionEl") {
        if (auto* own = as<KelFunctionEl>(element))
            expandChildren(row, own);
    } else if (name == "KelObjectConnection") {
        if (auto* own = as<KelObjectConnection>(element))
            expandChildren(row, own);
    } else if (name == "KelJavaControlConnection") {
        if (auto* own = as<KelJavaControlConnection>(element))
            expandChildren(row, own);
    } else if (name == "KelMFCControlConnection") {
        if (auto* own = as<KelMFCControlConnection>(element))
            expandChildren(row, own);
    } else if (name == "KelControlConnection") {
        if (auto* own = as<KelControlConnection>(element))
            expandChildren(row, own);
    }
}

// The guarded way in: a row is expanded once, until pingProjViewEl clears its mark. A row without
// an element is marked as well, and simply has no children.
void KelProjViewTreeAdp::expandChildren(KelProjViewEl* row)
{
    if (!row || row->childrenComputed())
        return;
    KelProjectElement* element = row->getProjectElement();
    // Marked first: an expansion that opens the tree again does not run
    // twice.
    row->childrenComputed(true);
    if (element)
        expandChildren(element->getClassName(), row);
}

bool KelProjViewTreeAdp::hasFiles()
{
    return false;
}

void KelProjViewTreeAdp::expandFileChildren(KelProjViewEl*) { }

// Called at the end of the row's constructor, when the row is complete but not yet in its parent's
// list.
void KelProjViewTreeAdp::processNewProjViewEl(KelProjViewEl*, KelProjectElement*) { }

// Called from the row's destructor, after the element has dropped the row as a client. The row
// must not be kept beyond the call.
void KelProjViewTreeAdp::processRemovedProjViewEl(KelProjViewEl*, KelProjectElement*) { }

// False leaves it to the row to copy the new name; typeChanged below answers in the same way for
// the type.
bool KelProjViewTreeAdp::nameChanged(KelProjViewEl*, KelProjectElement*)
{
    return false;
}

bool KelProjViewTreeAdp::typeChanged(KelProjViewEl*, KelProjectElement*)
{
    return false;
}

// Makes a row for the element and puts it into the parent's child list. A negative index, or one
// at or past the end, appends: with three children, index 1 inserts before the second, while -1
// and 3 both append. Without a parent or an element nothing is made and the answer is null.
KelProjViewEl* KelProjViewTreeAdp::addChild(KelProjViewEl* parent, KelProjectElement* element, bool leaf, long index)
{
    if (!parent || !element)
        return nullptr;
    // The local reference keeps the row alive until the list has it. It ends on return, so the
    // pointer handed back is good only as long as the list holds the row.
    KelRef<KelProjViewEl> row = new KelProjViewEl(element->fName, static_cast<int>(element->fType), element, this,
                                                  parent, leaf);
    KelObjectDataArray& children = parent->getChildList();
    // Stored as a KelProbeObject pointer, the form in which rowOf reads it back.
    const KelData value(static_cast<const KelProbeObject*>(static_cast<KelProjViewEl*>(row)));
    if (index < 0 || index >= children.length())
        children.addData(value);
    else
        children.insertDataAt(index, value);
    return row;
}

// Appends one row for each element in the order of the array; an entry that yields no element is
// skipped by addChild.
void KelProjViewTreeAdp::addChildren(KelProjViewEl* parent, KelObjectDataArray& elements, bool leaf)
{
    for (long i = 0; i < elements.length(); ++i)
        addChild(parent, KelProjectElement::elementAt(elements, i), leaf, -1);
}

// Builds the child rows anew from the element. A row that was never computed is left alone, as its
// children will be made when the tree first asks for them.
void KelProjViewTreeAdp::pingProjViewEl(KelProjViewEl* row)
{
    if (!row || !row->childrenComputed())
        return;
    KelObjectDataArray& children = row->getChildList();
    {
        // Spans the emptying and the refilling, between which the list is incomplete. The block
        // ends before fireProbes, so the announcement comes when the list is whole again.
        KelProbeCompressor compressor(children, kelScopeObject, false);
        children.removeAll(false);
        // Without clearing the mark expandChildren would return at once and leave the list empty.
        row->childrenComputed(false);
        // The qualified name runs this class's own version, with its guard and its mark, even if a
        // derived class has one of its own.
        KelProjViewTreeAdp::expandChildren(row);
    }
    children.fireProbes();
}

// Walks with the array's own cursor and so moves it; a caller that is stepping through the same
// array would lose its place. Returns -1 when no row stands for the element.
long KelProjViewTreeAdp::getProjElIndex(KelObjectDataArray& rows, KelProjectElement* element)
{
    for (rows.reset(); rows.isLegal(); ++rows) {
        KelProjViewEl* row = rowOf(rows.get());
        if (row && row->getProjectElement() == element)
            return rows.getIndex();
    }
    return -1;
}

// Records the present filter settings in fLastFilter. The settings themselves are not changed.
void KelProjViewTreeAdp::resetFilter()
{
    fLastFilter.filterType = static_cast<int>(fFilterType);
    fLastFilter.functionFilter = static_cast<int>(fFunctionFilter);
    fLastFilter.dataFilter = static_cast<int>(fDataFilter);
    fLastFilter.dialogFilter = static_cast<int>(fDialogFilter);
    fLastFilter.showSuperclass = static_cast<bool>(fShowSuperclass);
    fLastFilter.editable = static_cast<bool>(fEditable);
}

// Three cases. A removed child loses just its row. A change in the project's list of types adds
// one row at the end. Any other change rebuilds the children, and then may select the row of the
// element concerned.
void KelProjViewTreeAdp::childrenChanged(KelProjViewEl* row, KelProjectElement* element, KelObjectDataArray& array,
                                         KelProjElClient::ChildState state)
{
    if (!row)
        return;
    KelObjectDataArray& children = row->getChildList();
    if (state == KelProjElClient::kelChildRemoved) {
        // The array's fActiveElement tells which element has gone; the element parameter is not
        // used here. Without a matching row nothing happens.
        auto* removed = dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(array.fActiveElement));
        const long index = removed ? getProjElIndex(children, removed) : -1;
        if (index >= 0)
            children.removeAt(index);
        return;
    }
    // Compared by address: the case applies only when the changed array is the project's list of
    // types itself. With the hierarchy filter no row is added or selected here, and the row is
    // merely opened.
    if (static_cast<KelObjectDataArray*>(KelProjectData::getProjectTypes()) == &array) {
        auto* added = dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(array.fActiveElement));
        if (static_cast<int>(fFilterType) != fHierarchy) {
            // A row that is not computed yet gets nothing, since its later expansion adds to
            // whatever is in the list and the element could then appear twice.
            if (row->childrenComputed() && added)
                addChild(row, added, false, -1);
            // addChild appended the new row, so the last index is the one to select.
            if (fSelectAddedElements && children.length() > 0)
                children.singleSelectAt(children.length() - 1);
        }
        if (!children.isExpanded())
            children.expand(true);
        return;
    }
    KelProjectElement* own = row->getProjectElement();
    KelProjectElement* context = KelProjectElement::fCurrentAddContextEl;
    // The row has the focus in any of three cases: its element is the current add context; there
    // is no context and the element is a class; or the front tab is not the types tab. So with the
    // types tab in front and another element as context, the row is neither opened nor searched
    // for a row to select.
    const bool inFocus = (own && own == context) || (!context && own && own->getClassName() == kClassEl) ||
                         KelProjectData::getCurrentProjectView() != KelProjectData::getTypesView();
    if (fExpandAddedElements && inFocus && !children.isExpanded())
        children.expand(true);
    // Done with or without the focus, so that the rows match the element even where nothing is to
    // be selected. The rows are new afterwards, hence the search for the element below.
    pingProjViewEl(row);
    if (!inFocus)
        return;
    for (long i = 0; i < children.length(); ++i) {
        KelProjViewEl* child = row->childAt(i);
        if (child && child->getProjectElement() == element) {
            // The flag is tested only after the match, and the search ends at the first matching
            // row either way.
            if (fSelectAddedElements)
                children.singleSelectAt(i);
            break;
        }
    }
}

// ==== glue

KEL_FNOFT_H(KelProjViewEl)
KEL_FNOFT_V(KelProjViewEl, void, (KelObject*, KelObject*, long), 0)
KEL_FNOFT_V(KelProjViewEl, bool, (KelDragDropData&), 1)
KEL_FNOFT_V(KelProjViewEl, bool, (KelDragDropData&), 2)
KEL_FNOFT_V(KelProjViewEl, bool, (KelDragDropData&), 3)
KEL_FNOFT_V(KelProjViewEl, KelObjectDataArray&, (), 4)
KEL_FNOFT_V(KelProjViewEl, bool, (KelString&), 5)
KEL_FNOFT_T(KelProjViewEl)
KEL_FNOFT_E(KelProjViewEl, nodeSelected, kelAdapter)
KEL_FNOFT_E(KelProjViewEl, isDragSource, kelAdapter)
KEL_FNOFT_E(KelProjViewEl, mightAcceptDrop, kelAdapter)
KEL_FNOFT_E(KelProjViewEl, acceptDrop, kelAdapter)
KEL_FNOFT_E(KelProjViewEl, getChildList, kelAdapter)
KEL_FNOFT_E(KelProjViewEl, validateChangeLabel, kelAdapter)
KEL_FNOFT_ET(KelProjViewEl)
KEL_FNOPT_H(KelProjViewEl, KelProjElClient, 6)
KEL_FNOPT_E(KelProjViewEl, 0)
KEL_FNOPT_E(KelProjViewEl, 1)
KEL_FNOPT_E(KelProjViewEl, 2)
KEL_FNOPT_E(KelProjViewEl, 3)
KEL_FNOPT_E(KelProjViewEl, 4)
KEL_FNOPT_E(KelProjViewEl, 5)
KEL_FNOPT_T(KelProjViewEl)
KEL_FIOFT_H(KelProjViewEl)
KEL_FIOFT_V(KelProjViewEl, KelString, 0)
KEL_FIOFT_V(KelProjViewEl, KelNum<long>, 1)
KEL_FIOFT_V(KelProjViewEl, KelObjectDataArray, 2)
KEL_FIOFT_V(KelProjViewEl, KelNum<bool>, 3)
KEL_FIOFT_V(KelProjViewEl, KelRef<KelProjectElement>, 4)
KEL_FIOFT_T(KelProjViewEl)
KEL_FIOFT_E(KelProjViewEl, fName)
KEL_FIOFT_E(KelProjViewEl, fType)
KEL_FIOFT_E(KelProjViewEl, fChildren)
KEL_FIOFT_E(KelProjViewEl, fEnable)
KEL_FIOFT_E(KelProjViewEl, fProjEl)
KEL_FIOFT_ET(KelProjViewEl)
KEL_FIOPT_H(KelProjViewEl, KelProjElClient, 5)
KEL_FIOPT_E(KelProjViewEl, 0, 0)
KEL_FIOPT_E(KelProjViewEl, 1, 0)
KEL_FIOPT_E(KelProjViewEl, 2, 0)
KEL_FIOPT_E(KelProjViewEl, 3, 0)
KEL_FIOPT_E(KelProjViewEl, 4, 0)
KEL_FIOPT_T(KelProjViewEl)
KEL_CTC(KelProjViewEl, 0, KEL_BUILDER)
KEL_CREATE(KelProjViewEl)
KEL_GET_MO(KelProjViewEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjViewEl)

KEL_GLUE_WITHOUT_MEMBERS(KelProjElList, KelProjViewEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjElList)

KEL_FNOFT_H(KelProjViewTreeAdp)
KEL_FNOFT_V(KelProjViewTreeAdp, void, (), 0)
KEL_FNOFT_T(KelProjViewTreeAdp)
KEL_FNOFT_E(KelProjViewTreeAdp, filterChanged, kelAdapter)
KEL_FNOFT_ET(KelProjViewTreeAdp)
KEL_FNOPT_H(KelProjViewTreeAdp, KelAdapter, 1)
KEL_FNOPT_E(KelProjViewTreeAdp, 0)
KEL_FNOPT_T(KelProjViewTreeAdp)
KEL_FIOFT_H(KelProjViewTreeAdp)
KEL_FIOFT_V(KelProjViewTreeAdp, KelEnumT<KelTypeFilter>, 0)
KEL_FIOFT_V(KelProjViewTreeAdp, KelEnumT<KelFunctionFilter>, 1)
KEL_FIOFT_V(KelProjViewTreeAdp, KelEnumT<KelDataFilter>, 2)
KEL_FIOFT_V(KelProjViewTreeAdp, KelEnumT<KelDialogFilter>, 3)
KEL_FIOFT_V(KelProjViewTreeAdp, KelNum<bool>, 4)
KEL_FIOFT_V(KelProjViewTreeAdp, KelNum<bool>, 5)
KEL_FIOFT_V(KelProjViewTreeAdp, KelNum<bool>, 6)
KEL_FIOFT_T(KelProjViewTreeAdp)
KEL_FIOFT_E(KelProjViewTreeAdp, fFilterType)
KEL_FIOFT_E(KelProjViewTreeAdp, fFunctionFilter)
KEL_FIOFT_E(KelProjViewTreeAdp, fDataFilter)
KEL_FIOFT_E(KelProjViewTreeAdp, fDialogFilter)
KEL_FIOFT_E(KelProjViewTreeAdp, fShowSuperclass)
KEL_FIOFT_E(KelProjViewTreeAdp, fEditable)
KEL_FIOFT_E(KelProjViewTreeAdp, fEnable)
KEL_FIOFT_ET(KelProjViewTreeAdp)
KEL_FIOPT_H(KelProjViewTreeAdp, KelAdapter, 7)
KEL_FIOPT_E(KelProjViewTreeAdp, 0, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 1, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 2, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 3, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 4, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 5, 0)
KEL_FIOPT_E(KelProjViewTreeAdp, 6, 0)
KEL_FIOPT_T(KelProjViewTreeAdp)
KEL_CTC(KelProjViewTreeAdp, 0, KEL_BUILDER)
KEL_CREATE(KelProjViewTreeAdp)
KEL_GET_MO(KelProjViewTreeAdp)
KEL_BUILDER_FORCE_INSTANTIATE(KelProjViewTreeAdp)

// ==== finding a child row by its element's name

long kelFindProjViewChildIndex(KelProjViewEl* node, const KelAtom& name)
{
    if (!node)
        return -1;
    // The element's name is compared, not the row's label, which an adapter may have set
    // differently. The first match wins, and rows without an element are skipped.
    KelObjectDataArray& children = node->getChildList();
    for (long i = 0; i < children.length(); ++i) {
        KelProjViewEl* child = rowOf(children.elementAt(i));
        KelProjectElement* element = child ? child->getProjectElement() : nullptr;
        if (element && element->elementName() == name)
            return i;
    }
    return -1;
}

KelProjViewEl* kelFindProjViewChild(KelProjViewEl* node, const KelAtom& name)
{
    // For a null node the index is -1, so the node is not touched in the next line.
    const long at = kelFindProjViewChildIndex(node, name);
    return at < 0 ? nullptr : rowOf(node->getChildList().elementAt(at));
}
