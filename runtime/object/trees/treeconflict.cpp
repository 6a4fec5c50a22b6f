// How a tree mapper decides between a tree message it sent to a thin client
// and a control message of that client which crossed it: the tree tests on
// node ids, which compare addresses and never follow an id that names no
// live node, and the rules for each pair of names.
#include <treemapper.hpp>

#include <concinfo.hpp>
#include <keldebug.hpp>

#include <cstdint>
#include <string>

namespace {

// Both sides' message names as ready atoms: names() builds them once, on its first call, so
// resolving a conflict creates none.
struct TreeMessageNames {
    // server messages
    KelAtom setHide { "setHide" };
    KelAtom setDisable { "setDisable" };
    KelAtom mapperAddress { "mapperAddress" };
    KelAtom setTree { "setTree" };
    KelAtom addNode { "addNode" };
    KelAtom removeNode { "removeNode" };
    KelAtom replaceNode { "replaceNode" };
    KelAtom changeNodeLabel { "changeNodeLabel" };
    KelAtom changeNodeType { "changeNodeType" };
    KelAtom clearNodeChildren { "clearNodeChildren" };
    KelAtom expandNode { "expandNode" };
    KelAtom selectNode { "selectNode" };
    // client messages
    KelAtom controlNodeExpand { "controlNodeExpand" };
    KelAtom controlNodeSelected { "controlNodeSelected" };
    KelAtom controlNodeSuperSelect { "controlNodeSuperSelect" };
    KelAtom controlNodeTypeChange { "controlNodeTypeChange" };
    KelAtom controlNodeLabelChange { "controlNodeLabelChange" };
};

const TreeMessageNames& names()
{
    static const TreeMessageNames all;
    return all;
}

template <class... Names>
bool isOneOf(const KelAtom& name, const Names&... candidates)
{
    return ((name == candidates) || ...);
}

// A node id, as an address to compare; never followed.
const KelTreeNode* addressOf(long id)
{
    // Going through unsigned long keeps a negative id from being sign-extended where uintptr_t is
    // wider; id 0 becomes null.
    return reinterpret_cast<const KelTreeNode*>(static_cast<std::uintptr_t>(static_cast<unsigned long>(id)));
}

} // namespace

// Searches depth first from a live top and compares addresses, so node may point to something
// already freed. A null child ends its branch at the first test.
bool KelTreeMapper::isNodeRootedByThis(KelTreeNode* top, KelTreeNode* node) const
{
    if (!top)
        return false;
    if (top == node)
        return true;
    const long count = top->fChildList.length();
    for (long i = 0; i < count; ++i)
        if (isNodeRootedByThis(top->childAt(i), node))
            return true;
    return false;
}

bool KelTreeMapper::isInTree(long id) const
{
    auto* node = const_cast<KelTreeNode*>(addressOf(id));
    if (!node)
        return false;
    auto& roots = const_cast<KelArray<KelTreeNode>&>(fRootNodes);
    const long count = roots.length();
    for (long i = 0; i < count; ++i)
        if (isNodeRootedByThis(roots[i], node))
            return true;
    return false;
}

// Climbs the parent chain, so node must be live or null, while top is merely compared. The climb
// starts at the parent, so a node is not inside itself: with A over B over C, (C, A) gives true
// and (A, A) false.
bool KelTreeMapper::isInSubtreeOf(KelTreeNode* node, KelTreeNode* top) const
{
    for (KelTreeNode* above = node ? node->parent() : nullptr; above; above = above->parent())
        if (above == top)
            return true;
    return false;
}

// Checks both ids before following either. The assertion speaks up when neither names a live node;
// resolveConcurrencyConflict has found the server's node in the tree before each call, so there at
// most one id is dead.
bool KelTreeMapper::concurrencyControlIsInSubtreeOf(long id, long topId, const KelAtom& serverName,
                                                    const KelAtom& clientName) const
{
    const bool nodeInTree = isInTree(id);
    const bool topInTree = isInTree(topId);
    // A node that is gone counts as inside: whatever it was under went too.
    if (!nodeInTree)
        KEL_ASSERT_MSG(topInTree, (std::string("During concurrency conflict resolution for Tree Control both messages "
                                               "contain non-existent node ids. Conflicting messages ")
                                   + serverName.str() + ", " + clientName.str())
                                      .c_str());
    if (!nodeInTree)
        return topInTree;
    if (!topInTree)
        return false;
    return isInSubtreeOf(getNodeFromId(id), getNodeFromId(topId));
}

// True means a rule covers the pair, even if both messages stand; false means none does. The order
// of the tests matters: messages whose item 0 is a flag or a pointer must be dealt with before it
// is read as a node id.
bool KelTreeMapper::resolveConcurrencyConflict(KelConcurrencyInfo& info) const
{
    const TreeMessageNames& n = names();
    const KelAtom& server = info.serverMessageName();
    const KelAtom& client = info.clientMessageName();

    // Item 0 is the new state: true drops the client's message, false lets both stand.
    if (isOneOf(server, n.setHide, n.setDisable)) {
        if (static_cast<bool>(info.serverItemAt(0)))
            info.cancelClientMessage();
        return true;
    }
    // The old nodes are released before setTree goes out, so ids in a crossing client message
    // belong to the earlier tree.
    if (isOneOf(server, n.mapperAddress, n.setTree)) {
        info.cancelClientMessage();
        return true;
    }
    if (server == n.addNode)
        return true;

    // Item 0 of every other tree message is a node id.
    auto serverNode = [&info] { return info.serverItemAt(0).transformToLong(); };
    auto clientNode = [&info] { return info.clientItemAt(0).transformToLong(); };
    if (client == n.controlNodeExpand) {
        const long s0 = serverNode();
        // The server's node has gone since the message was sent, so that message is stale and the
        // client's stands.
        if (!isInTree(s0)) {
            info.cancelServerMessage();
            return true;
        }
        const long c0 = clientNode();
        const bool expands = static_cast<bool>(info.clientItemAt(1));
        const bool aboutTheNode = isOneOf(server, n.selectNode, n.changeNodeType, n.changeNodeLabel);
        const bool aboutTheChildren = isOneOf(server, n.removeNode, n.replaceNode, n.clearNodeChildren);
        if (expands) {
            if (aboutTheNode)
                return true;
            if (aboutTheChildren) {
                // The change hits the node being expanded or one above it. With A over B,
                // clearNodeChildren on A against an expansion of B drops the expansion, even if B
                // is already gone.
                if (s0 == c0 || concurrencyControlIsInSubtreeOf(c0, s0, server, client))
                    info.cancelClientMessage();
                return true;
            }
            if (server == n.expandNode) {
                if (s0 == c0)
                    info.cancelClientMessage();
                return true;
            }
            return false;
        }
        if (!aboutTheNode && !aboutTheChildren && server != n.expandNode)
            return false;
        // The server's node lies strictly below the one being collapsed, so its message is
        // dropped.
        if (concurrencyControlIsInSubtreeOf(s0, c0, server, client)) {
            info.cancelServerMessage();
        } else if (aboutTheNode) {
            // a change of a node outside the collapsed subtree goes through
        } else if (s0 == c0) {
            // On the same node a collapse and clearNodeChildren cancel each other out; against
            // removeNode, replaceNode or expandNode the collapse alone is dropped.
            if (server == n.clearNodeChildren)
                info.cancelServerMessage();
            info.cancelClientMessage();
        } else if (server != n.expandNode && concurrencyControlIsInSubtreeOf(c0, s0, server, client)) {
            info.cancelClientMessage();
        }
        return true;
    }
    if (server == n.expandNode)
        return true;
    if (server == n.selectNode) {
        if (client == n.controlNodeSelected)
            info.cancelClientMessage();
        return true;
    }
    if (server == n.changeNodeType || server == n.changeNodeLabel) {
        const KelAtom& matching = server == n.changeNodeType ? n.controlNodeTypeChange : n.controlNodeLabelChange;
        // Edits collide when they concern the same property of the same node, and then the
        // server's value wins. The name is tested first, so item 0 is read for a matching message
        // alone.
        if (client == matching && clientNode() == serverNode())
            info.cancelClientMessage();
        return true;
    }
    if (isOneOf(server, n.removeNode, n.replaceNode, n.clearNodeChildren)) {
        const long s0 = serverNode();
        // A super select gives way whatever node it names, so this comes before the tree tests.
        if (client == n.controlNodeSuperSelect)
            info.cancelClientMessage();
        else if (!isInTree(s0))
            info.cancelServerMessage();
        else if (concurrencyControlIsInSubtreeOf(clientNode(), s0, server, client))
            info.cancelClientMessage();
        return true;
    }
    return false;
}
