// The tree mapper: its two sides, the whole-tree build when either side
// changes, the query texts built from the member names, the nodes' reports
// turned into calls by name on the view, the control's calls applied to the
// data arrays, its instance properties, and the class glue.
#include <treemapper.hpp>

#include <arglist.hpp>
#include <client.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <oqlparse.hpp>
#include <table.hpp>
#include <typeel.hpp>

#include <cstdint>

namespace {

constexpr unsigned short kReferenceProbe = 1024;

// Null gives an empty KelData, which is how callRootFunction passes on a missing data object.
KelData objectValue(KelObject* object)
{
    KelData value;
    if (object)
        object->getKelData(value);
    return value;
}

KelData tableValue(KelTable* table)
{
    return KelData(static_cast<const KelTable*>(table));
}

KelData pointerValue(const KelProbeObject* object)
{
    return KelData(object);
}

// A new tag node that has parsed the text.
KelOQLParseNode* parsedQuery(const char* tag, const KelString& text)
{
    // An empty text still yields a node, so the node, initial and child list queries exist even
    // when no member name is set.
    auto* node = new KelOQLTagNode(KelAtom(tag));
    node->parseQuery(text);
    return node;
}

bool isAtomSet(const KelAtomString& name)
{
    return name.getValue(nullptr) != KEL_NIL_ATOM;
}

// The class named by the side's type is that class or derives from it.
bool sideIsA(KelTypeElement* side, const char* className)
{
    // A type with no known class gives null here and counts as not derived.
    KelMetaObject* meta = KelMetaObject::getMetaObject(side->getType(), true);
    return meta && meta->isA(KelAtom(className));
}

// Accepts a null side, so computeMapType can ask before both sides are set. A KelJavaObject counts
// as a view too.
bool sideIsViewLike(KelTypeElement* side)
{
    return side && (sideIsA(side, "KelView") || sideIsA(side, "KelJavaObject"));
}

// Keys shared by getInstanceProperties and setInstanceProperties. If a text changes, tables stored
// under the old one fall back to the defaults when read.
struct InstanceKeys {
    KelAtom label { "Label Member" };
    KelAtom childList { "Child List Member" };
    KelAtom type { "Type Index Member" };
    KelAtom selected { "Selected Function" };
    KelAtom superSelected { "Super Selected Function" };
    KelAtom selectionId { "Selection ID" };
    KelAtom showRoot { "Show Root" };
    KelAtom imageList { "Image List Name" };
};

const InstanceKeys& keys()
{
    static const InstanceKeys all;
    return all;
}

} // namespace

// The client current at construction is remembered, and later work on the data objects switches
// back to it.
KelTreeMapper::KelTreeMapper() : fClient(KelClient::fCurrentClient)
{
    // Run by hand once because the connection made next reacts to changes of the names; without
    // this call a mapper with no names would have no queries.
    buildNodeQuery();
    connectGroup();
    const auto changed = static_cast<KelProbeCallback>(&KelTreeMapper::connectionChanged);
    // From here on, a new root object or a new view leads to connectionChanged, which builds the
    // tree once both are there.
    fRootObject.addProbe(changed, this, kReferenceProbe);
    fTreeView.addProbe(changed, this, kReferenceProbe);
}

// The copy belongs to the client current now, not to the other mapper's. Its queries are built
// afresh, which works because the names are already initialized when the body runs.
KelTreeMapper::KelTreeMapper(const KelTreeMapper& other)
    : KelMapElement(other)
    , fRootNodes(other.fRootNodes)
    , fChildListName(other.fChildListName)
    , fLabelName(other.fLabelName)
    , fTypeName(other.fTypeName)
    , fSelectedNode(other.fSelectedNode)
    , fClient(KelClient::fCurrentClient)
{
    buildNodeQuery();
    connectGroup();
}

KelTreeMapper::~KelTreeMapper()
{
    // Done here rather than left to the base destructor, because virtual calls made from it still
    // reach this class's overrides.
    disconnect(true, true);
}

KelTreeMapper& KelTreeMapper::operator=(const KelTreeMapper& other)
{
    // Declared first so that its scope spans the base assignment and all the member assignments
    // below. fClient is not assigned: the mapper stays with its own client.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fRootNodes = other.fRootNodes;
    fChildListName = other.fChildListName;
    fLabelName = other.fLabelName;
    fTypeName = other.fTypeName;
    fSelectedNode = other.fSelectedNode;
    return *this;
}

// The class's stored connection calls buildNodeQuery whenever one of the
// three names that the queries are built from changes.
void KelTreeMapper::connectGroup()
{
    static const KelAtom group("Connection Group");
    connect(group);
}

bool KelTreeMapper::hasLabelMember() const
{
    return isAtomSet(fLabelName);
}

bool KelTreeMapper::hasTypeMember() const
{
    return isAtomSet(fTypeName);
}

bool KelTreeMapper::hasChildListMember() const
{
    return isAtomSet(fChildListName);
}

// --- the queries

void KelTreeMapper::buildNodeQuery()
{
    // Puts together three texts, in the order label, type, children. With label "name", no type
    // and children "kids", nodeQuery becomes labelChanged:'name' childListChanged:'kids' kids{ ...
    // }, initial becomes "name kids" and childList "[]".
    KelString nodeQuery;
    KelString initial;
    KelString childList;
    if (hasLabelMember()) {
        const KelAtom label = fLabelName.getValue(nullptr);
        nodeQuery += "labelChanged:'";
        nodeQuery += label;
        nodeQuery += "' ";
        initial += label;
        initial += " ";
    }
    if (hasTypeMember()) {
        const KelAtom type = fTypeName.getValue(nullptr);
        nodeQuery += "typeChanged:'";
        nodeQuery += type;
        nodeQuery += "' ";
        initial += type;
        initial += " ";
    }
    // Without a child list name the node query has no array events and the child list query is
    // parsed from an empty text. fTreeChildArrayQuery is assigned in this branch alone.
    if (hasChildListMember()) {
        const KelAtom children = fChildListName.getValue(nullptr);
        nodeQuery += "childListChanged:'";
        nodeQuery += children;
        nodeQuery += "' ";
        // The member name comes a second time, now bare, to open the braces. Inside them each tag
        // names one event of the array itself, such as an insertion with its index and element,
        // where childListChanged above stands for the member as a whole.
        nodeQuery += children;
        nodeQuery += "{ childInserted:'fInsertedAt fActiveElement*' childSet:'fSetAt fActiveElement*' ";
        nodeQuery += "childSelected:'fSelectedAt fSelectionState* fCurrentSelectionID*' ";
        nodeQuery += "childRemoved:'fRemovedAt' childrenCleared:'sRemoveAll' childrenExpanded:'fExpand "
                     "fCurrentSelectionID*'}";
        initial += children;
        childList = "[]";
        fTreeChildArrayQuery = parsedQuery("TreeChildArrayQuery", KelString(children));
    }
    fNodeQuery = nodeQuery;
    fTreeNodeQuery = parsedQuery("TreeNodeQuery", nodeQuery);
    fTreeInitialNodeQuery = parsedQuery("TreeInitialNodeQuery", initial);
    fTreeChildListNodeQuery = parsedQuery("TreeChildListNodeQuery", childList);
}

// --- validation and sides

bool KelTreeMapper::validate(KelTypeElement* left, KelTypeElement* right)
{
    // Null sides must be ruled out first, since the tests after them follow both pointers.
    if (!left || !right || !left->isField() || !right->isField())
        return false;
    if (!KelMetaObject::getMetaObject(left->getType(), true) || !KelMetaObject::getMetaObject(right->getType(), true))
        return false;
    // One side has to be a KelView or KelJavaObject and the other a KelObject, in either order.
    return (sideIsA(left, "KelJavaObject") && sideIsA(right, "KelObject"))
           || (sideIsA(right, "KelJavaObject") && sideIsA(left, "KelObject"))
           || (sideIsA(left, "KelView") && sideIsA(right, "KelObject"))
           || (sideIsA(right, "KelView") && sideIsA(left, "KelObject"));
}

// Data flows from the root object to the view, so the view's side decides the direction. The base
// runs first because its results are overridden here. The left side is tested first: if both sides
// are view-like, the left one is taken as the view.
void KelTreeMapper::computeMapType()
{
    KelMapElement::computeMapType();
    fCanMapBoth = false;
    if (sideIsViewLike(fLeftSide)) {
        fMapType = kelRightToLeft;
        // A mapper set to no initialization keeps that; any other setting is turned towards the
        // data side.
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithRight;
        fCanMapRight = false;
        return;
    }
    // Mirror case: the view is on the right, so mapping to the left is ruled out. If neither side
    // is view-like, the base's direction stays and just mapping both ways is off.
    if (sideIsViewLike(fRightSide)) {
        fMapType = kelLeftToRight;
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithLeft;
        fCanMapLeft = false;
    }
}

KelString KelTreeMapper::getPrintName()
{
    return KelString("Tree Hierarchy Mapper");
}

void KelTreeMapper::sideInserted(KelProbeObject* side, bool isView)
{
    // The side may be a reference holding the object; unwrap it before the cast. A null side, an
    // empty reference or something that is no KelObject ends up as null.
    KelProbeObject* held = side && side->isIndirect() ? static_cast<KelRefBase*>(side)->getRef() : side;
    auto* object = dynamic_cast<KelObject*>(held);
    if (!isView) {
        fRootObject = object;
        return;
    }
    // Must precede the two calls below, since callView sends to whatever fTreeView holds. Both
    // hand the view this mapper's own address.
    fTreeView = object;
    KelParameterList address;
    address.push(nullptr, pointerValue(this));
    callView("mapperAddress", address);
    KelParameterList redirect;
    redirect.push(nullptr, pointerValue(this));
    callView("kelRedirectConcurrencyControl", redirect);
}

void KelTreeMapper::sideRemoved(bool isView)
{
    // Losing the view keeps the nodes; their reports then go nowhere, because callView drops calls
    // without a view.
    if (isView) {
        fTreeView = nullptr;
        return;
    }
    fRootObject = nullptr;
    // Needed explicitly: connectionChanged returns early when there is no root object and so does
    // not release the old nodes. It comes last because the mapper may be gone once releaseTree
    // returns.
    releaseTree();
}

void KelTreeMapper::insertLeftHandSide(KelProbeObject* object)
{
    KelMapElement::insertLeftHandSide(object);
    // The left side is the view just when mapping runs right to left. The right side uses the
    // opposite test, so exactly one side is treated as the view. The base call comes first in all
    // four side methods.
    sideInserted(object, fMapType == kelRightToLeft);
}

void KelTreeMapper::insertRightHandSide(KelProbeObject* object)
{
    KelMapElement::insertRightHandSide(object);
    sideInserted(object, fMapType != kelRightToLeft);
}

void KelTreeMapper::removeLeftHandSide(KelProbeObject* object)
{
    KelMapElement::removeLeftHandSide(object);
    sideRemoved(fMapType == kelRightToLeft);
}

void KelTreeMapper::removeRightHandSide(KelProbeObject* object)
{
    KelMapElement::removeRightHandSide(object);
    sideRemoved(fMapType != kelRightToLeft);
}

// --- the whole tree

// The nodes count the mapper, and may be all that holds it: while they go,
// the mapper holds itself.
KelRef<KelTreeMapper> KelTreeMapper::holdWhileNodesGo()
{
    // Null when there are no roots, as then no node can be what keeps the mapper alive.
    return KelRef<KelTreeMapper>(fRootNodes.length() > 0 ? this : nullptr);
}

// The reference in self ends with this function and may be the last one. A caller that uses the
// mapper afterwards must hold it itself, as connectionChanged does.
void KelTreeMapper::releaseTree()
{
    KelRef<KelTreeMapper> self = holdWhileNodesGo();
    const long count = fRootNodes.length();
    for (long i = 0; i < count; ++i) {
        if (KelTreeNode* root = fRootNodes[i]) {
            // Children go before their root is freed, while the root can still reach them.
            root->childrenCleared();
            root->freeNode();
        }
    }
    fRootNodes.removeAll(false);
}

void KelTreeMapper::connectionChanged(KelProbeObject*)
{
    // The remembered selection belongs to the old tree, so it is dropped even when a missing side
    // stops the rebuild.
    fSelectedNode = nullptr;
    KelObject* root = fRootObject;
    if (!root || fTreeView.isNull())
        return;
    // A second hold besides the one in releaseTree, which ends when that call returns, while the
    // rebuild below still uses the members.
    KelRef<KelTreeMapper> self = holdWhileNodesGo();
    releaseTree();
    auto* tree = new KelTable(4);
    // A null node is sent as id 0, naming no node in particular. It goes out before setTree brings
    // the new tree.
    clearNodeChildren(nullptr, false);
    tree->setLength(1);
    // Fills slot 0 of the one-entry table with the description of the root, which setTree then
    // carries.
    KelTreeNode* rootNode = createNewChildNode(root, nullptr, 0, tree);
    // The root has to be listed before its id reaches the client: getNodeFromId accepts just those
    // nodes it can find from fRootNodes.
    fRootNodes.addData(objectValue(rootNode));
    KelParameterList parameters;
    parameters.push(nullptr, tableValue(tree));
    callView("setTree", parameters);
    // Comes after setTree so that the client already has the node it is told to select. Passing
    // the mapper's own selection id gets the call past the filter in selectNodOnClient.
    if (KelTreeNode* initial = rootNode->findInitialSelection()) {
        selectNodOnClient(initial, true, fSelectionId);
        fSelectedNode = initial;
    }
    // Freed last, since the parameters of setTree refer to it.
    delete tree;
}

// Makes the node, lets it fill a description from its data object, and puts that description at
// index in the caller's table. The returned pointer is not counted, so the caller relies on the
// table, or on its own reference, to keep the node.
KelTreeNode* KelTreeMapper::createNewChildNode(KelObject* object, KelTreeNode* parent, long index, KelTable* table)
{
    KelCurrentClientSwitch client(fClient);
    auto* description = new KelTable(4);
    auto* node = new KelTreeNode(object, this, parent);
    // Covers the time until the table has its entry: a reference taken and dropped during the
    // query could otherwise free the new node.
    KelRef<KelTreeNode> hold(node);
    // The root is recognized by its data object, not by a missing parent.
    if (object && object == static_cast<KelObject*>(fRootObject)) {
        // A bare array as root is not shown as a node of its own. This clears the mapper's
        // setting, not just the node's, so getInstanceProperties reports it as false from then on.
        if (dynamic_cast<KelObjectDataArray*>(object) && fShowRoot)
            fShowRoot = false;
        node->fIsRoot = true;
        node->fShowNode = fShowRoot;
    }
    // The root flags are set before this call so that they are in place while the node describes
    // itself.
    node->queryDataObject(description);
    table->set(index, tableValue(description));
    // The table holds the node now (its entry 0 counts it).
    return node;
}

// --- the nodes' reports, as calls on the view

void KelTreeMapper::callView(const char* function, KelParameterList& parameters)
{
    // Without a view the call is dropped, so the reports below need no check of their own. Calling
    // by name lets the view be a KelView or a KelJavaObject.
    if (KelObject* view = fTreeView)
        view->functionInvokeByName(KelAtom(function), parameters);
}

// The id is the node's address as a number, and null gives 0. It holds good while the node lives;
// getNodeFromId is the way back.
long KelTreeMapper::idOf(const KelTreeNode* node)
{
    return static_cast<long>(reinterpret_cast<std::uintptr_t>(node));
}

// The parent's id goes first, then the position and the description. The new node itself is not
// used, as its description is in the table.
void KelTreeMapper::nodeAdded(KelTreeNode* parent, long index, KelTreeNode*, KelTable* table)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(parent)));
    parameters.push(nullptr, KelData(index));
    parameters.push(nullptr, tableValue(table));
    callView("addNode", parameters);
}

// Sends the address alone and does not look into the node.
void KelTreeMapper::nodeRemoved(KelTreeNode* node)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    callView("removeNode", parameters);
}

// The old node's id must stay first: resolveConcurrencyConflict reads item 0 of replaceNode as the
// node concerned.
void KelTreeMapper::nodeChanged(KelTreeNode* oldNode, KelTreeNode* newNode, KelTable* table)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(oldNode)));
    parameters.push(nullptr, KelData(idOf(newNode)));
    parameters.push(nullptr, tableValue(table));
    callView("replaceNode", parameters);
}

void KelTreeMapper::nodeLabelChanged(KelTreeNode* node, const KelString& label)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    parameters.push(nullptr, KelData(label));
    callView("changeNodeLabel", parameters);
}

void KelTreeMapper::nodeTypeChanged(KelTreeNode* node, long type)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    parameters.push(nullptr, KelData(type));
    callView("changeNodeType", parameters);
}

// A null node is allowed and sent as id 0.
void KelTreeMapper::clearNodeChildren(KelTreeNode* node, bool removedFromData)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    parameters.push(nullptr, KelData(removedFromData));
    callView("clearNodeChildren", parameters);
}

void KelTreeMapper::expandNodeOnClient(KelTreeNode* node, KelTable* description)
{
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    parameters.push(nullptr, tableValue(description));
    callView("expandNode", parameters);
}

void KelTreeMapper::selectNodOnClient(KelTreeNode* node, bool state, long selectionId)
{
    // An array can carry several selections; reports for another one are ignored. With
    // fSelectionId at its default of -1, a report for selection 3 sends nothing.
    if (selectionId != fSelectionId)
        return;
    KelParameterList parameters;
    parameters.push(nullptr, KelData(idOf(node)));
    parameters.push(nullptr, KelData(state));
    callView("selectNode", parameters);
}

// Keeps controlNodeSelected from later deselecting through a node that is gone. The client is not
// told from here.
void KelTreeMapper::nodeAboutToGoAway(KelTreeNode* node)
{
    if (static_cast<KelTreeNode*>(fSelectedNode) == node)
        fSelectedNode = nullptr;
}

KelTreeNode* KelTreeMapper::getNodeFromId(long id) const
{
    // An id from the client may be out of date, so it becomes a pointer only after a walk from the
    // roots has met that address. A late id whose node is gone gives null, and the control methods
    // then do nothing.
    if (!isInTree(id))
        return nullptr;
    return reinterpret_cast<KelTreeNode*>(static_cast<std::uintptr_t>(static_cast<unsigned long>(id)));
}

// --- the control's calls

void KelTreeMapper::selectNodeDataItem(long index, KelTreeNode* node, bool select)
{
    // The root is no element of a parent's array, and an index of -1 means no position was found,
    // so neither has anything to select.
    if (!node || node->fIsRoot || index < 0)
        return;
    KelTreeNode* parent = node->parent();
    // Selection lives in the array that contains the item, which is the parent's, not the node's
    // own.
    KelObjectDataArray* array = parent ? static_cast<KelObjectDataArray*>(parent->fChildDataArray) : nullptr;
    if (!array)
        return;
    if (select)
        array->singleSelectAt(index, fSelectionId);
    else
        array->deselectAt(index, fSelectionId);
}

// Calls the named function on the root object with the node's data object, its parent's data
// object and its index there. For a node with no parent the last two are an empty value and -1.
// The node must not be null.
void KelTreeMapper::callRootFunction(const KelAtomString& function, KelTreeNode* node)
{
    KelObject* root = fRootObject;
    if (!root)
        return;
    KelTreeNode* parent = node->parent();
    KelParameterList parameters;
    parameters.push(node->fDataObject, objectValue(node->fDataObject));
    parameters.push(parent ? static_cast<KelObject*>(parent->fDataObject) : nullptr,
                    parent ? objectValue(parent->fDataObject) : KelData());
    parameters.push(nullptr, KelData(parent ? parent->indexOfChild(node) : -1L));
    root->functionInvokeByName(function.getValue(nullptr), parameters);
}

void KelTreeMapper::controlNodeSelected(long nodeId)
{
    KelTreeNode* node = getNodeFromId(nodeId);
    if (!node)
        return;
    // Selecting changes the data and may run code that rebuilds the tree, so the node is held
    // until the last use below.
    KelRef<KelTreeNode> hold(node);
    long oldIndex = -1;
    KelTreeNode* previous = fSelectedNode;
    if (previous && previous->parent())
        oldIndex = previous->parent()->indexOfChild(previous);
    // Both positions are taken before either selection changes, while the tree is still as the
    // client saw it.
    const long newIndex = node->parent() ? node->parent()->indexOfChild(node) : -1;
    // Deselects first, then selects: going from item 2 to item 0 calls deselectAt(2) and then
    // singleSelectAt(0). With no previous node the first call does nothing.
    selectNodeDataItem(oldIndex, previous, false);
    selectNodeDataItem(newIndex, node, true);
    // Stored before the root's function is called, so that function finds the new selection in
    // place.
    fSelectedNode = node;
    if (isAtomSet(fSelectedFunctionName))
        callRootFunction(fSelectedFunctionName, node);
}

void KelTreeMapper::controlNodeSuperSelect(long nodeId)
{
    // Without a function name there is nothing to do, as a super select leaves the selection
    // alone.
    if (!isAtomSet(fSuperSelectedFunctionName))
        return;
    if (KelTreeNode* node = getNodeFromId(nodeId))
        callRootFunction(fSuperSelectedFunctionName, node);
}

void KelTreeMapper::controlNodeExpand(long nodeId, bool doExpand)
{
    KelTreeNode* node = getNodeFromId(nodeId);
    if (!node)
        return;
    KelCurrentClientSwitch client(fClient);
    // Holds the array through both steps, since computing the children may replace it in the node
    // or remove the node.
    KelRef<KelObjectDataArray> array(node->fChildDataArray);
    if (array.isNull())
        return;
    // Fired ahead of expand so that the children can be filled in before the array is marked. It
    // fires for a collapse as well.
    array->sComputeChildren.fireProbes();
    array->expand(doExpand, fSelectionId);
}

// This and the type change are accepted without effect: both are registered by name in the class
// glue, but the data stays as it is.
void KelTreeMapper::controlNodeLabelChange(long, KelString) { }

void KelTreeMapper::controlNodeTypeChange(long, long) { }

// --- instance properties

void KelTreeMapper::getInstanceProperties(KelTable& table, bool forEditing)
{
    const InstanceKeys& k = keys();
    const KelData nil(KEL_NIL_ATOM);
    table.setOrDefault(k.label, KelData(fLabelName.getValue(nullptr)), nil, forEditing);
    table.setOrDefault(k.childList, KelData(fChildListName.getValue(nullptr)), nil, forEditing);
    table.setOrDefault(k.type, KelData(fTypeName.getValue(nullptr)), nil, forEditing);
    table.setOrDefault(k.selected, KelData(fSelectedFunctionName.getValue(nullptr)), nil, forEditing);
    table.setOrDefault(k.superSelected, KelData(fSuperSelectedFunctionName.getValue(nullptr)), nil, forEditing);
    // The defaults here, -1 and for the root true, are the same ones setInstanceProperties assumes
    // for a missing key; change them in both places.
    table.setOrDefault(k.selectionId, KelData(static_cast<int>(fSelectionId)), KelData(-1), forEditing);
    table.setOrDefault(k.showRoot, KelData(fShowRoot), KelData(true), forEditing);
    // The image list chooser belongs to the views library; without it the
    // name is edited as it stands.
    table.setOrDefault(k.imageList, KelData(fImageListName.getValue(nullptr)), KelData(), forEditing);
    KelMapElement::getInstanceProperties(table, forEditing);
}

void KelTreeMapper::setInstanceProperties(KelTable& table, KelTable& other, bool forEditing)
{
    const InstanceKeys& k = keys();
    const KelData nil(KEL_NIL_ATOM);
    // A new label, child list or type name runs buildNodeQuery through the connection group, so
    // the queries follow without a call here.
    fLabelName = KelAtom(table.getOrDefault(k.label, nil));
    fChildListName = KelAtom(table.getOrDefault(k.childList, nil));
    fTypeName = KelAtom(table.getOrDefault(k.type, nil));
    fSelectedFunctionName = KelAtom(table.getOrDefault(k.selected, nil));
    fSuperSelectedFunctionName = KelAtom(table.getOrDefault(k.superSelected, nil));
    fSelectionId = static_cast<int>(table.getOrDefault(k.selectionId, KelData(-1)));
    fShowRoot = static_cast<bool>(table.getOrDefault(k.showRoot, KelData(true)));
    KelAtom image(table.getOrDefault(k.imageList, nil));
    // The text "(None)" stands for no image list and is stored as the nil atom; any other name is
    // kept as it is.
    fImageListName = image == "(None)" ? KEL_NIL_ATOM : image;
    KelMapElement::setInstanceProperties(table, other, forEditing);
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelTreeMapper)
KEL_FNOFT_V(KelTreeMapper, void, (), 0)
KEL_FNOFT_V(KelTreeMapper, void, (long), 1)
KEL_FNOFT_V(KelTreeMapper, void, (long), 2)
KEL_FNOFT_V(KelTreeMapper, void, (long, bool), 3)
KEL_FNOFT_V(KelTreeMapper, void, (long, KelString), 4)
KEL_FNOFT_V(KelTreeMapper, void, (long, long), 5)
KEL_FNOFT_T(KelTreeMapper)
KEL_FNOFT_E(KelTreeMapper, buildNodeQuery, kelAdapter)
KEL_FNOFT_E(KelTreeMapper, controlNodeSelected, kelAdapter)
KEL_FNOFT_E(KelTreeMapper, controlNodeSuperSelect, kelAdapter)
KEL_FNOFT_E(KelTreeMapper, controlNodeExpand, kelAdapter)
KEL_FNOFT_E(KelTreeMapper, controlNodeLabelChange, kelAdapter)
KEL_FNOFT_E(KelTreeMapper, controlNodeTypeChange, kelAdapter)
KEL_FNOFT_ET(KelTreeMapper)
KEL_FNOPT_H(KelTreeMapper, KelMapElement, 6)
KEL_FNOPT_E(KelTreeMapper, 0)
KEL_FNOPT_E(KelTreeMapper, 1)
KEL_FNOPT_E(KelTreeMapper, 2)
KEL_FNOPT_E(KelTreeMapper, 3)
KEL_FNOPT_E(KelTreeMapper, 4)
KEL_FNOPT_E(KelTreeMapper, 5)
KEL_FNOPT_T(KelTreeMapper)
KEL_FIOFT_H(KelTreeMapper)
KEL_FIOFT_V(KelTreeMapper, KelArray<KelTreeNode>, 0)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 1)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 2)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 3)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 4)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 5)
KEL_FIOFT_V(KelTreeMapper, KelAtomString, 6)
KEL_FIOFT_V(KelTreeMapper, KelNum<int>, 7)
KEL_FIOFT_V(KelTreeMapper, KelString, 8)
KEL_FIOFT_T(KelTreeMapper)
KEL_FIOFT_E(KelTreeMapper, fRootNodes)
KEL_FIOFT_E(KelTreeMapper, fChildListName)
KEL_FIOFT_E(KelTreeMapper, fLabelName)
KEL_FIOFT_E(KelTreeMapper, fTypeName)
KEL_FIOFT_E(KelTreeMapper, fImageListName)
KEL_FIOFT_E(KelTreeMapper, fSelectedFunctionName)
KEL_FIOFT_E(KelTreeMapper, fSuperSelectedFunctionName)
KEL_FIOFT_E(KelTreeMapper, fSelectionId)
KEL_FIOFT_E(KelTreeMapper, fNodeQuery)
KEL_FIOFT_ET(KelTreeMapper)
KEL_FIOPT_H(KelTreeMapper, KelMapElement, 9)
KEL_FIOPT_E(KelTreeMapper, 0, 0)
KEL_FIOPT_E(KelTreeMapper, 1, 0)
KEL_FIOPT_E(KelTreeMapper, 2, 0)
KEL_FIOPT_E(KelTreeMapper, 3, 0)
KEL_FIOPT_E(KelTreeMapper, 4, 0)
KEL_FIOPT_E(KelTreeMapper, 5, 0)
KEL_FIOPT_E(KelTreeMapper, 6, 0)
KEL_FIOPT_E(KelTreeMapper, 7, 0)
KEL_FIOPT_E(KelTreeMapper, 8, 0)
KEL_FIOPT_T(KelTreeMapper)
KEL_CTC(KelTreeMapper, 0, KEL_OBJECT)
KEL_CREATE(KelTreeMapper)
KEL_GET_MO(KelTreeMapper)
