// Tree nodes: the node description, the lazy building of children when
// their array is expanded, the reactions to changes of the data (each one
// call on the mapper), freeing, the initial selection, and the class glue.
// Every part of it reaches the mapper that shows the node, which it holds
// by a counted reference, so it is built on the mapper's header; the node's
// own header stays below the mapper, which keeps the nodes.
#include <treenode.hpp>
#include <treemapper.hpp>

#include <keldebug.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <oqlparse.hpp>
#include <qryhandler.hpp>
#include <table.hpp>

namespace {

// Mirrors one data object as a node of a tree and reports what happens to it through the mapper.
// Filling a description starts a watch on the data, reads its initial values and, for an expanded
// array or a hidden root, creates the child nodes. Later changes arrive at the reaction methods
// under the names used as tags in the watch query, and these keep fChildList in step with the data
// array by index. Whoever rebuilds a node must empty fChildList before queryDataObject, because
// new children are inserted at their indexes and leftovers would be pushed behind them.
KelObjectDataArray* asObjectArray(KelProbeObject* object)
{
    return dynamic_cast<KelObjectDataArray*>(object);
}

KelData objectValue(KelObject* object)
{
    KelData value;
    if (object)
        object->getKelData(value);
    return value;
}

// The first value of a scratch table, taken out of it.
KelData takeFirst(KelTable& values)
{
    // An exhausted table yields an empty KelData, so a query that delivered fewer values than
    // expected still gives every reader something to take.
    if (values.getLength() == 0)
        return KelData();
    KelData first = values.get(0L);
    values.del(0L);
    return first;
}

} // namespace

KelTreeNode::KelTreeNode() = default;

KelTreeNode::KelTreeNode(KelObject* dataObject, KelTreeMapper* mapper, KelTreeNode* parent)
    : fDataObject(dataObject), fMapper(mapper), fParent(parent)
{
}

// Mapper, parent, child list and child array are not taken over: a copy shows the same data but
// has no place in the tree.
KelTreeNode::KelTreeNode(const KelTreeNode& other)
    : KelObject(other)
    , fDataObject(other.fDataObject)
    , fQueryHandler(other.fQueryHandler)
    , fIsRoot(other.fIsRoot)
    , fShowNode(other.fShowNode)
{
}

KelTreeNode::~KelTreeNode()
{
    disconnect(true, true);
}

KelTreeNode& KelTreeNode::operator=(const KelTreeNode& other)
{
    // Both guards are created before the self-assignment test and last until return, so they span
    // the base assignment and the field writes. The node keeps its own mapper, parent and
    // children.
    KelProbeClientActiveGuard perClient(true);
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fDataObject = other.fDataObject;
    fQueryHandler = other.fQueryHandler;
    fIsRoot = other.fIsRoot;
    fShowNode = other.fShowNode;
    return *this;
}

// Compares by identity, not by the data shown. Returns -1 for a node that is not a direct child,
// which includes every child of a collapsed node, since collapsing empties the list.
long KelTreeNode::indexOfChild(const KelTreeNode* child)
{
    const long count = fChildList.length();
    for (long i = 0; i < count; ++i)
        if (fChildList[i] == child)
            return i;
    return -1;
}

// --- the description

void KelTreeNode::queryDataObject(KelTable* description)
{
    KelProbeClientActiveGuard perClient(true);
    KelTable values(4);
    description->setLength(kDescriptionLength);
    KelObjectDataArray* dataArray = asObjectArray(fDataObject);
    // A root that is itself an array has neither label nor type; it goes through the fixed array
    // query and serves as its own child list.
    const bool arrayRoot = dataArray && fIsRoot;

    description->set(kNodeEntry, objectValue(this));
    if (arrayRoot) {
        buildQueryArrayRoot();
    } else {
        watchDataObject();
        // The values come as a queue in the order label, type, child list, and a member the mapper
        // lacks takes no place in it. With all three the table might hold "A", 2, array; without a
        // label it holds 2, array. Each takeFirst below must therefore run under the same
        // condition and in this order, or a later entry would read its neighbour's value.
        collectInitialValues(values);
        if (fMapper->hasLabelMember())
            description->set(kLabelEntry, takeFirst(values));
        if (fMapper->hasTypeMember()) {
            KelData type = takeFirst(values);
            description->set(kTypeEntry, KelData(static_cast<int>(type.transformToLong())));
        }
    }

    // Set before the early returns, so a node without a child list still gets a definite answer.
    description->set(kHasChildrenEntry, KelData(false));
    if (!fMapper->hasChildListMember() && !arrayRoot)
        return;
    // Data that is an array provides the children itself; only other data has its child list taken
    // from the queue.
    KelObjectDataArray* childArray = dataArray;
    KelData childValue;
    if (!childArray) {
        childValue = takeFirst(values);
        childArray = asObjectArray(static_cast<KelProbeObject*>(childValue));
    }
    // Stored even when null, because findInitialSelection reads the selection from this array
    // later.
    fChildDataArray = childArray;
    if (!childArray)
        return;
    description->set(kHasChildrenEntry, KelData(childArray->length() > 0));
    // A hidden root has nothing the user could click to expand, so its children are built whatever
    // the array's expansion state for this selection id.
    const bool hiddenRoot = fIsRoot && !fShowNode;
    if (!childArray->isExpanded(fMapper->fSelectionId) && !hiddenRoot)
        return;
    // Data that holds itself again would build without end: a node whose
    // object an ancestor already shows stays collapsed.
    if (showsAnAncestorsObject())
        return;
    // The raw pointer is still filled after being wrapped, so the description has to hold this
    // very table.
    auto* children = new KelTable(4);
    description->set(kChildrenEntry, KelData(children));
    buildChildren(*childArray, *children);
}

void KelTreeNode::buildChildren(KelObjectDataArray& array, KelTable& children)
{
    // The collected elements only decide whether to go on; the count and the elements themselves
    // are read from the array.
    if (!collectChildElements(array))
        return;
    const long count = array.length();
    // Sized up front because each new child is handed this table together with its own index.
    children.setLength(count);
    for (long i = 0; i < count; ++i) {
        // An element that is not a KelObject becomes null here but still gets a node, which keeps
        // child indexes equal to array indexes.
        auto* element = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(array.elementAt(i)));
        KelTreeNode* child = fMapper->createNewChildNode(element, this, i, &children);
        fChildList.insertDataAt(i, objectValue(child), 1);
    }
}

bool KelTreeNode::showsAnAncestorsObject() const
{
    for (const KelTreeNode* above = fParent; above; above = above->fParent)
        if (static_cast<KelObject*>(above->fDataObject) == static_cast<KelObject*>(fDataObject))
            return true;
    return false;
}

void KelTreeNode::queryDataObject()
{
    // Only the overload without arguments is meant here, the one whose signature the class glue
    // lists; reaching it always trips the assertion. Descriptions are filled by the overload that
    // takes a table.
    KEL_ASSERT_MSG(false, "fDataObject has mysteriously changed.");
}

// The query of a root whose data object is itself an object array: the
// array's own changes, as the per-node query reads them from a child array.
void KelTreeNode::buildQueryArrayRoot()
{
    KelProbeClientActiveGuard perClient(true);
    static const char* const kArrayRootQuery
        = "childInserted:'fInsertedAt fActiveElement*' childSet:'fSetAt fActiveElement*' "
          "childSelected:'fSelectedAt fSelectionState* fCurrentSelectionID*' childRemoved:'fRemovedAt' "
          "childrenCleared:'sRemoveAll' childrenExpanded:'fExpand fCurrentSelectionID*'";
    // Each tag before a colon is the name of a reaction method registered in the class glue, and
    // the quoted part names the array members that feed it. Renaming a method means changing this
    // text and the glue together.
    KelRef<KelOQLParseNode> query(new KelOQLTagNode(KelAtom("TreeNodeQuery")));
    query->parseQuery(KelString(kArrayRootQuery));
    watchWith(query);
}

void KelTreeNode::watchDataObject()
{
    watchWith(fMapper->fTreeNodeQuery);
}

void KelTreeNode::watchWith(KelOQLParseNode* query)
{
    KelObject* data = fDataObject;
    if (!data || !query)
        return;
    static const KelAtom invalidateName("invalidate");
    // Replaces the handler of an earlier description, so the node holds one at a time. It is
    // stored before the query is evaluated with it. Without data or query the method has already
    // returned and the previous handler stays.
    fQueryHandler = new KelProbedQueryHandler(invalidateName, data, query, this);
    data->evaluateQuery(query, fQueryHandler);
}

void KelTreeNode::collectInitialValues(KelTable& values)
{
    KelObject* data = fDataObject;
    KelOQLParseNode* query = fMapper->fTreeInitialNodeQuery;
    if (!data || !query)
        return;
    // The handler writes straight into the caller's table, and the reference releases it on
    // return. If data or query is missing the table stays empty and takeFirst delivers empty
    // values.
    KelRef<KelDataQueryHandler> handler(new KelDataQueryHandler(&values, false));
    data->evaluateQuery(query, handler);
}

bool KelTreeNode::collectChildElements(KelObjectDataArray& array)
{
    KelOQLParseNode* query = fMapper->fTreeChildListNodeQuery;
    if (!query)
        return false;
    KelTable elements(4);
    KelRef<KelDataQueryHandler> handler(new KelDataQueryHandler(&elements, false));
    array.evaluateQuery(query, handler);
    return elements.getLength() > 0;
}

// --- reactions to the data

void KelTreeNode::labelChanged(const KelString& name)
{
    fMapper->nodeLabelChanged(this, name);
}

void KelTreeNode::typeChanged(long type)
{
    fMapper->nodeTypeChanged(this, type);
}

void KelTreeNode::childListChanged(KelObjectDataArray* childList)
{
    fChildDataArray = childList;
    KelTable description;
    // Must come before the new description: queryDataObject may fill fChildList again, and
    // clearing afterwards would free the nodes just made.
    childrenCleared();
    queryDataObject(&description);
    fMapper->expandNodeOnClient(this, &description);
}

KelTreeNode* KelTreeNode::newChild(KelDataObject& childData, KelTable& description)
{
    // One slot, index 0, since the table describes a single child whatever its position in the
    // parent. The callers pass the real index to the mapper separately.
    description.setLength(1);
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(childData.getValue()));
    return fMapper->createNewChildNode(object, this, 0, &description);
}

void KelTreeNode::childInserted(long index, KelDataObject& childData)
{
    if (index < 0)
        return;
    KelTable description;
    KelTreeNode* child = newChild(childData, description);
    // Later siblings move up by one: inserting C at 1 into A, B gives A, C, B, and the mapper then
    // hears of index 1 with the list already correct.
    fChildList.insertDataAt(index, objectValue(child), 1);
    fMapper->nodeAdded(this, index, child, &description);
}

void KelTreeNode::childSet(long index, KelDataObject& childData)
{
    if (index < 0)
        return;
    KelTable description;
    KelTreeNode* child = newChild(childData, description);
    // The reference keeps the replaced node alive after its slot is overwritten, because the
    // mapper still needs it to tell which node gives way.
    KelRef<KelTreeNode> old(childAt(index));
    fChildList.setDataAt(index, objectValue(child));
    fMapper->nodeChanged(old, child, &description);
}

void KelTreeNode::childRemoved(long index)
{
    // A negative index stands for the removal of all children.
    if (index < 0) {
        childrenCleared();
        fMapper->clearNodeChildren(this, true);
        return;
    }
    // A collapsed node has no child nodes, so a removal in its data leaves nothing to take out.
    if (fChildList.length() == 0)
        return;
    // The order matters: the mapper is told while the child still has its parent and data, then
    // the subtree is freed from below, and the slot goes last. The reference keeps the child alive
    // throughout.
    if (KelRef<KelTreeNode> child(childAt(index)); !child.isNull()) {
        fMapper->nodeRemoved(child);
        child->childrenCleared();
        child->freeNode();
    }
    fChildList.removeAt(index, 1);
}

void KelTreeNode::childrenCleared()
{
    KelProbeClientActiveGuard perClient(true);
    const long count = fChildList.length();
    for (long i = 0; i < count; ++i) {
        if (KelTreeNode* child = fChildList[i]) {
            // freeNode does not touch a node's own children, so they have to be cleared first; the
            // recursion thus frees the deepest nodes before their parents.
            child->childrenCleared();
            child->freeNode();
        }
    }
    fChildList.removeAll(false);
}

void KelTreeNode::childSelected(int index, bool state, long selectionId)
{
    // The data can report a selection while this node is collapsed and its child list is empty;
    // any index is then out of range and ignored.
    if (index < 0 || index >= fChildList.length())
        return;
    fMapper->selectNodOnClient(fChildList[index], state, selectionId);
}

void KelTreeNode::childrenExpanded(bool state, long selectionId)
{
    // Expansion is kept per selection id, so a change made under another id does not concern this
    // mapper's tree.
    if (selectionId != fMapper->fSelectionId)
        return;
    if (state)
        aboutToExpand();
    else
        justCollapsed();
}

void KelTreeNode::aboutToExpand()
{
    KelProbeClientActiveGuard perClient(true);
    // buildChildren inserts from index 0 and relies on an empty list.
    fChildList.removeAll(false);
    KelTable description;
    queryDataObject(&description);
    fMapper->expandNodeOnClient(this, &description);
}

void KelTreeNode::justCollapsed()
{
    childrenCleared();
    fMapper->clearNodeChildren(this, false);
}

void KelTreeNode::invalidate()
{
    auto* description = new KelTable(4);
    KelTable replacement;
    replacement.setLength(1);
    // The mapper expects the description wrapped in a one-slot table, as newChild produces it.
    // Passing the same node as old and new makes this a refresh in place.
    replacement.set(0L, KelData(description));
    childrenCleared();
    queryDataObject(description);
    fMapper->nodeChanged(this, this, &replacement);
}

// --- leaving the tree

void KelTreeNode::freeNode()
{
    KelProbeClientActiveGuard perClient(true);
    // The mapper is told first, while data object and parent are still set; the references are
    // dropped only afterwards.
    if (KelTreeMapper* mapper = fMapper)
        mapper->nodeAboutToGoAway(this);
    fQueryHandler = nullptr;
    fDataObject = nullptr;
    fParent = nullptr;
}

KelTreeNode* KelTreeNode::findInitialSelection()
{
    KelObjectDataArray* array = fChildDataArray;
    if (!array)
        return nullptr;
    const KelSelectionSet selection = array->selectionCopy(fMapper->fSelectionId);
    long own = -1;
    KelTreeNode* candidate = nullptr;
    if (selection.length() > 0) {
        // Of several selected indexes the last one in the set counts: for 0 and 2, own is 2.
        own = selection.get(selection.length() - 1);
        candidate = childAt(own);
    }
    long deeperIndex = -1;
    KelTreeNode* deeper = nullptr;
    const long count = fChildList.length();
    for (long i = 0; i < count; ++i) {
        KelTreeNode* child = fChildList[i];
        if (KelTreeNode* found = child ? child->findInitialSelection() : nullptr) {
            deeperIndex = i;
            deeper = found;
        }
    }
    // A selection deeper down wins only from a child behind the own selected one. With own at 2, a
    // find below child 4 is returned, while one below child 1 or child 2 loses to child 2 itself.
    // Without an own selection, own is -1 and any find wins; the loop keeps the last.
    return deeper && deeperIndex > own ? deeper : candidate;
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelTreeNode)
KEL_FNOFT_V(KelTreeNode, void, (), 0)
KEL_FNOFT_V(KelTreeNode, void, (), 1)
KEL_FNOFT_V(KelTreeNode, void, (const KelString&), 2)
KEL_FNOFT_V(KelTreeNode, void, (long), 3)
KEL_FNOFT_V(KelTreeNode, void, (long, KelDataObject&), 4)
KEL_FNOFT_V(KelTreeNode, void, (long, KelDataObject&), 5)
KEL_FNOFT_V(KelTreeNode, void, (long), 6)
KEL_FNOFT_V(KelTreeNode, void, (), 7)
KEL_FNOFT_V(KelTreeNode, void, (int, bool, long), 8)
KEL_FNOFT_V(KelTreeNode, void, (bool, long), 9)
KEL_FNOFT_V(KelTreeNode, void, (), 10)
KEL_FNOFT_V(KelTreeNode, void, (KelObjectDataArray*), 11)
KEL_FNOFT_V(KelTreeNode, void, (), 12)
KEL_FNOFT_T(KelTreeNode)
KEL_FNOFT_E(KelTreeNode, aboutToExpand, kelAdapter)
KEL_FNOFT_E(KelTreeNode, justCollapsed, kelAdapter)
KEL_FNOFT_E(KelTreeNode, labelChanged, kelAdapter)
KEL_FNOFT_E(KelTreeNode, typeChanged, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childInserted, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childSet, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childRemoved, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childrenCleared, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childSelected, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childrenExpanded, kelAdapter)
KEL_FNOFT_E(KelTreeNode, queryDataObject, kelAdapter)
KEL_FNOFT_E(KelTreeNode, childListChanged, kelAdapter)
KEL_FNOFT_E(KelTreeNode, invalidate, kelAdapter)
KEL_FNOFT_ET(KelTreeNode)
KEL_FNOPT_H(KelTreeNode, KelObject, 13)
KEL_FNOPT_E(KelTreeNode, 0)
KEL_FNOPT_E(KelTreeNode, 1)
KEL_FNOPT_E(KelTreeNode, 2)
KEL_FNOPT_E(KelTreeNode, 3)
KEL_FNOPT_E(KelTreeNode, 4)
KEL_FNOPT_E(KelTreeNode, 5)
KEL_FNOPT_E(KelTreeNode, 6)
KEL_FNOPT_E(KelTreeNode, 7)
KEL_FNOPT_E(KelTreeNode, 8)
KEL_FNOPT_E(KelTreeNode, 9)
KEL_FNOPT_E(KelTreeNode, 10)
KEL_FNOPT_E(KelTreeNode, 11)
KEL_FNOPT_E(KelTreeNode, 12)
KEL_FNOPT_T(KelTreeNode)
KEL_FIOFT_H(KelTreeNode)
KEL_FIOFT_V(KelTreeNode, KelRef<KelObject>, 0)
KEL_FIOFT_V(KelTreeNode, KelRef<KelQueryHandler>, 1)
KEL_FIOFT_V(KelTreeNode, KelRef<KelTreeMapper>, 2)
KEL_FIOFT_V(KelTreeNode, KelArray<KelTreeNode>, 3)
KEL_FIOFT_V(KelTreeNode, KelRef<KelObjectDataArray>, 4)
KEL_FIOFT_T(KelTreeNode)
KEL_FIOFT_E(KelTreeNode, fDataObject)
KEL_FIOFT_E(KelTreeNode, fQueryHandler)
KEL_FIOFT_E(KelTreeNode, fMapper)
KEL_FIOFT_E(KelTreeNode, fChildList)
KEL_FIOFT_E(KelTreeNode, fChildDataArray)
KEL_FIOFT_ET(KelTreeNode)
KEL_FIOPT_H(KelTreeNode, KelObject, 5)
KEL_FIOPT_E(KelTreeNode, 0, 0)
KEL_FIOPT_E(KelTreeNode, 1, 0)
KEL_FIOPT_E(KelTreeNode, 2, 0)
KEL_FIOPT_E(KelTreeNode, 3, 0)
KEL_FIOPT_E(KelTreeNode, 4, 0)
KEL_FIOPT_T(KelTreeNode)
KEL_CTC(KelTreeNode, 0, KEL_OBJECT)
KEL_CREATE(KelTreeNode)
KEL_GET_MO(KelTreeNode)
