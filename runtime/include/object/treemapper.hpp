// KelTreeMapper connects the root of an object hierarchy (the data side)
// with a tree control (the view side: a view, or the remote control of a
// thin client's tree). It is configured with member names (which member
// gives an object's label, its type index, its child array), builds probed
// queries from them, and keeps one KelTreeNode per shown object, so that
// every change of the data becomes one call by name on the view. The
// control calls back by name to select and expand, which the mapper applies
// to the data arrays' selection and expansion. For a thin client it also
// decides which of two crossing messages is dropped.
//
// The view knows a node by its address taken as a 32-bit long. An id that
// comes from the view is looked up among the tree's live nodes before it is
// used: a node may have gone while the call was on its way.
#pragma once

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <mapel.hpp>
#include <string.hpp>
#include <treenode.hpp>
#include <typedarray.hpp>

class KelClient;
class KelConcurrencyInfo;
class KelOQLParseNode;
class KelParameterList;
class KelTable;

class KelTreeMapper : public KelMapElement {
public:
    KelTreeMapper();
    // The names, the root nodes and the selected node; the rest starts anew.
    KelTreeMapper(const KelTreeMapper& other);
    ~KelTreeMapper() override;
    KelTreeMapper& operator=(const KelTreeMapper& other);

    KEL_GET_SDO(KelTreeMapper)
    KEL_SET_EQUALTO(KelTreeMapper)

    bool controlsConcurrency() const override { return true; }
    // Which of a crossing tree message and client message is dropped.
    bool resolveConcurrencyConflict(KelConcurrencyInfo& info) const override;
    bool hasInstanceProperties() override { return true; }
    void getInstanceProperties(KelTable& table, bool forEditing) override;
    void setInstanceProperties(KelTable& table, KelTable& other, bool forEditing) override;
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    using KelMapElement::validate;
    // Both sides are fields, one a view or thin-client control, the other an
    // object.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    KelString getPrintName() override;
    void computeMapType() override;

    // Forgets the node when it is the selected one.
    virtual void nodeAboutToGoAway(KelTreeNode* node);

    // --- called by name from the control
    // Rebuilds the query texts and their parses from the member names.
    void buildNodeQuery();
    void controlNodeSelected(long nodeId);
    void controlNodeSuperSelect(long nodeId);
    void controlNodeExpand(long nodeId, bool doExpand);
    // Accepted and ignored: labels and types belong to the data.
    void controlNodeLabelChange(long nodeId, KelString label);
    void controlNodeTypeChange(long nodeId, long type);

    // --- called by the nodes
    // A new node for the object, described into `table` at `index`.
    KelTreeNode* createNewChildNode(KelObject* object, KelTreeNode* parent, long index, KelTable* table);
    void nodeAdded(KelTreeNode* parent, long index, KelTreeNode* child, KelTable* table);
    void nodeRemoved(KelTreeNode* node);
    void nodeChanged(KelTreeNode* oldNode, KelTreeNode* newNode, KelTable* table);
    void nodeLabelChanged(KelTreeNode* node, const KelString& label);
    void nodeTypeChanged(KelTreeNode* node, long type);
    void clearNodeChildren(KelTreeNode* node, bool removedFromData);
    void expandNodeOnClient(KelTreeNode* node, KelTable* description);
    // Sent only for this tree's selection ID.
    void selectNodOnClient(KelTreeNode* node, bool state, long selectionId);
    // The node of an id, or null when the id names no live node of the tree.
    KelTreeNode* getNodeFromId(long id) const;
    static long idOf(const KelTreeNode* node);

    bool hasLabelMember() const;
    bool hasTypeMember() const;
    bool hasChildListMember() const;

    // --- the tree tests that conflict resolution uses; ids are compared
    // by address and never followed unless they are in the tree
    bool isNodeRootedByThis(KelTreeNode* top, KelTreeNode* node) const;
    bool isInTree(long id) const;
    bool isInSubtreeOf(KelTreeNode* node, KelTreeNode* top) const;
    bool concurrencyControlIsInSubtreeOf(long id, long topId, const KelAtom& serverName,
                                         const KelAtom& clientName) const;

    // --- the published fields, in this order
    KelArray<KelTreeNode> fRootNodes;
    KelAtomString fChildListName;
    KelAtomString fLabelName;
    KelAtomString fTypeName;
    KelAtomString fImageListName;
    KelAtomString fSelectedFunctionName;
    KelAtomString fSuperSelectedFunctionName;
    KelNum<int> fSelectionId { -1 };
    KelString fNodeQuery;

    KelRef<KelOQLParseNode> fTreeNodeQuery;
    KelRef<KelOQLParseNode> fTreeInitialNodeQuery;
    KelRef<KelOQLParseNode> fTreeChildListNodeQuery;
    KelRef<KelOQLParseNode> fTreeChildArrayQuery;
    bool fShowRoot { true };
    KelRef<KelObject> fRootObject;
    KelRef<KelObject> fTreeView;
    KelRef<KelTreeNode> fSelectedNode;
    KelClient* fClient { nullptr };

protected:
    // Selects or deselects the node's element in its parent's child array.
    virtual void selectNodeDataItem(long index, KelTreeNode* node, bool select);

private:
    // Either side changed: the whole tree is built again for the view.
    void connectionChanged(KelProbeObject* changed);
    // Connects the mapper to itself through its stored connection, which
    // rebuilds the queries when a member name changes.
    void connectGroup();
    // Frees every node of the tree and empties fRootNodes.
    void releaseTree();
    KelRef<KelTreeMapper> holdWhileNodesGo();
    void sideInserted(KelProbeObject* object, bool isView);
    void sideRemoved(bool isView);
    // A late-bound call on the view; nothing without one.
    void callView(const char* function, KelParameterList& parameters);
    // The function named by `function` on the root object, with the node's
    // data, its parent's data and its index.
    void callRootFunction(const KelAtomString& function, KelTreeNode* node);
};
