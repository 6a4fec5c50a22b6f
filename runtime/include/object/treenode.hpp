// One node of a tree mapper's tree: the object it shows, the probed query
// that watches that object, its child nodes in the order of the object's
// child array, and its parent. A node describes itself to the view as a
// five-entry table (itself as the id, label, type, whether it has children,
// and the children's descriptions once they are built), builds its
// children only when their array is expanded, and turns every change of the
// data into a call on its mapper. Nodes never talk to the view themselves.
#pragma once

#include <array.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelOQLParseNode;
class KelQueryHandler;
class KelTable;
class KelTreeMapper;

class KelTreeNode : public KelObject {
public:
    // Where a node description keeps each entry.
    enum DescriptionEntry : long {
        kNodeEntry = 0,
        kLabelEntry = 1,
        kTypeEntry = 2,
        kHasChildrenEntry = 3,
        kChildrenEntry = 4,
        kDescriptionLength = 5,
    };

    KelTreeNode();
    // The mapper marks a root afterwards.
    KelTreeNode(KelObject* dataObject, KelTreeMapper* mapper, KelTreeNode* parent);
    // The object, its query handler and the two flags; no mapper, children or
    // parent.
    KelTreeNode(const KelTreeNode& other);
    ~KelTreeNode() override;
    KelTreeNode& operator=(const KelTreeNode& other);

    KEL_GET_SDO(KelTreeNode)
    KEL_SET_EQUALTO(KelTreeNode)

    // The child array was expanded or collapsed for the mapper's selection ID.
    virtual void aboutToExpand();
    virtual void justCollapsed();
    // The node to select when the tree is first shown, or null: the deepest
    // selected node along the highest-indexed selection.
    virtual KelTreeNode* findInitialSelection();

    // Fills a description of this node and, when its child array is
    // expanded, builds the children and their descriptions.
    void queryDataObject(KelTable* description);
    // Only reports that the data object changed under the node.
    void queryDataObject();

    // --- what the node's probed query calls when the data changes
    void labelChanged(const KelString& name);
    void typeChanged(long type);
    void childInserted(long index, KelDataObject& childData);
    void childSet(long index, KelDataObject& childData);
    // A negative index: all children went.
    void childRemoved(long index);
    // Clears and frees every descendant; the view is not told.
    void childrenCleared();
    void childSelected(int index, bool state, long selectionId);
    void childrenExpanded(bool state, long selectionId);
    void childListChanged(KelObjectDataArray* childList);
    void invalidate();

    // Detaches the node from its data: no change reaches it afterwards.
    void freeNode();
    KelTreeNode* parent() const { return fParent; }
    // The child at index, or null.
    KelTreeNode* childAt(long index) { return fChildList[index]; }
    // The position of the child in fChildList (by identity), or -1.
    long indexOfChild(const KelTreeNode* child);

    // --- the published fields, in this order
    KelRef<KelObject> fDataObject;
    KelRef<KelQueryHandler> fQueryHandler;
    KelRef<KelTreeMapper> fMapper;
    KelArray<KelTreeNode> fChildList;
    KelRef<KelObjectDataArray> fChildDataArray;

    // Set by the mapper for the node it made for its root object.
    bool fIsRoot { false };
    // For a root: whether the root itself is shown.
    bool fShowNode { true };

private:
    // A root whose data object is itself an object array watches the array.
    void buildQueryArrayRoot();
    // The children of the child array, each made by the mapper and described
    // into `children`.
    void buildChildren(KelObjectDataArray& array, KelTable& children);
    bool showsAnAncestorsObject() const;
    // A new child for the object, described into entry 0 of `description`.
    KelTreeNode* newChild(KelDataObject& childData, KelTable& description);
    void watchDataObject();
    // A probed query handler on the data object, calling this node's
    // functions by the query's tags.
    void watchWith(KelOQLParseNode* query);
    // The values the mapper's initial query collects: label, type and child
    // list, for the members the mapper names.
    void collectInitialValues(KelTable& values);
    // Whether the array's elements were collected by the child-list query.
    bool collectChildElements(KelObjectDataArray& array);

    // Not counted: the parent holds this node.
    KelTreeNode* fParent { nullptr };
};
