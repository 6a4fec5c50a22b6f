// "SysTreeView32": items in a hierarchy, each shown on a row below its
// parent when the parent is expanded, with lines, expand buttons, a state
// icon and an icon before its label. Handles are never used again, and every
// handle a message carries is looked up among the live items, so that a
// deleted or made-up one is refused. The user's selecting, expanding and
// collapsing ask the parent first (TVN_SELCHANGING, TVN_ITEMEXPANDING) and
// tell it after; every deleted item is told (TVN_DELETEITEM). Notifications
// are narrow or wide as the parent's WM_NOTIFYFORMAT answer asks. Labels are
// edited in place in an "Edit" child.
#include "control.hpp"

#include <platform/codepage.hpp>
#include <platform/commctrl.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw::controls {

namespace {

// Control id given to the in-place editor when beginEdit creates it as a child of the tree window.
constexpr int kEditId = 1;
// Side of the expand button in pixels. It is odd, so the box has a middle pixel on which the minus
// and plus bars can be centred.
constexpr int kButtonSize = 9;
// Wide codes sit this far below the narrow ones.
constexpr UINT kWideShift = 49;

// One item. Links between items are handles, not pointers, so a stale link is caught by find. The
// text is stored narrow whatever the caller sent: take converts wide text on the way in and give
// converts it back.
struct Node {
    std::string text;
    int image { 0 };
    int selectedImage { 0 };
    UINT state { 0 };
    LPARAM data { 0 };
    // -1: a button shows when the item has children; else what TVIF_CHILDREN said.
    int children { -1 };
    HTREEITEM parent { nullptr };
    std::vector<HTREEITEM> kids;
};

// All state of one control. Each handle in `top` or in a node's `kids` must have an entry in
// `nodes`, because rowsOf and the painting use nodes.at, which throws on a missing key. insert and
// dropSubtree change both sides together to keep this true.
struct Tree {
    std::unordered_map<HTREEITEM, Node> nodes;
    std::vector<HTREEITEM> top;
    HTREEITEM caret { nullptr };
    HTREEITEM drop { nullptr };
    // Index into rowsOf of the first row shown, counted in rows and not in pixels. Code may leave
    // it out of range for a moment, as long as it calls updateScrollBar or changed afterwards,
    // which clamp it.
    int scroll { 0 };
    bool wide { false };
    HFONT font { nullptr };
    HIMAGELIST normal { nullptr };
    HIMAGELIST stateImages { nullptr };
    int indent { 19 };
    // Height set by TVM_SETITEMHEIGHT, or -1 to let rowHeight work it out from the font and the
    // image lists.
    int itemHeight { -1 };
    // The in-place editor and the item it edits.
    HWND edit { nullptr };
    HTREEITEM editing { nullptr };
    // The window procedure the edit had before beginEdit replaced it; labelEditProc passes
    // messages on to it.
    WNDPROC editProc { nullptr };
    // True while endEdit is asking the parent, so that a second call made from inside that
    // notification returns at once and does not end the same edit twice.
    bool ending { false };
    // A press on the label of the item that was selected already, which
    // the release turns into an edit.
    HTREEITEM pressed { nullptr };
    bool pressedSelected { false };
};

// The table is allocated on first use and never deleted, so it stays usable for windows that go
// away while static objects are being destroyed.
StateTable<Tree>& trees()
{
    static auto* table = new StateTable<Tree>;
    return *table;
}

// Tells whether the window still owns this very tree. Only the address of `tree` is compared and
// nothing is read through it, so the test works even when the reference dangles. Call it after
// anything that can run the parent's code, before the tree is touched again.
bool alive(HWND window, const Tree& tree)
{
    return trees().find(window) == &tree;
}

// Counts up from 1, so null is never given out. If items 1, 2 and 3 exist and 2 is deleted, the
// next item is 4 and a kept copy of 2 finds nothing.
HTREEITEM newHandle()
{
    // Process-wide, so that a handle of one tree is unknown to every other.
    static std::atomic<ULONG_PTR> next { 1 };
    return reinterpret_cast<HTREEITEM>(next.fetch_add(1));
}

// Looks a handle up, giving null for a null or unknown one. The pointer stays good while other
// items are added or erased, as unordered_map does not move its elements, but it dies with its own
// item. Look it up again after every notification.
Node* find(Tree& tree, HTREEITEM item)
{
    if (!item)
        return nullptr;
    auto it = tree.nodes.find(item);
    return it == tree.nodes.end() ? nullptr : &it->second;
}

// Callers may name the top level by null or by TVI_ROOT; inside the tree it is null only.
bool isRoot(HTREEITEM item)
{
    return !item || item == TVI_ROOT;
}

// The ordered list that holds the children of `parent`. An unknown parent also yields the
// top-level list, so a caller that must refuse a dead parent has to test it first, as insert and
// sortChildren do. The reference ends when the parent is erased.
std::vector<HTREEITEM>& siblingsOf(Tree& tree, HTREEITEM parent)
{
    if (Node* node = find(tree, parent))
        return node->kids;
    return tree.top;
}

// What the program declared wins over what is there. An item declared with children but having
// none yet still gets a button, so the parent can fill it in on TVN_ITEMEXPANDING; one declared
// without shows no button even if it has kids.
bool hasChildren(const Node& node)
{
    return node.children >= 0 ? node.children != 0 : !node.kids.empty();
}

bool expanded(const Node& node)
{
    return (node.state & TVIS_EXPANDED) != 0;
}

// Whether `item` lies within the subtree of `root` (itself included).
bool within(Tree& tree, HTREEITEM item, HTREEITEM root)
{
    // Climbs from the item through its parents. The double lookup ends the climb at an unknown
    // handle as well as past a top-level item.
    for (HTREEITEM at = item; at; at = find(tree, at) ? find(tree, at)->parent : nullptr) {
        if (at == root)
            return true;
    }
    return false;
}

// Number of ancestors: 0 for a top-level item, 2 for a grandchild of one.
int depthOf(Tree& tree, HTREEITEM item)
{
    int depth = 0;
    for (Node* node = find(tree, item); node && node->parent; node = find(tree, node->parent))
        ++depth;
    return depth;
}

// The rows shown, in order: every item whose ancestors are all expanded.
std::vector<HTREEITEM> rowsOf(Tree& tree)
{
    std::vector<HTREEITEM> rows;
    // Walks depth first, an item before its children. A collapsed item's subtree is skipped, yet
    // the items in it keep their own expanded flags and reappear as they were. The list is built
    // anew on each call, so a caller holds a snapshot that later changes to the tree do not touch.
    std::function<void(const std::vector<HTREEITEM>&)> walk = [&](const std::vector<HTREEITEM>& items) {
        for (HTREEITEM item : items) {
            rows.push_back(item);
            Node& node = tree.nodes.at(item);
            if (expanded(node))
                walk(node.kids);
        }
    };
    walk(tree.top);
    return rows;
}

// Row index counted from the first row of the whole tree, not of the window. It is -1 for an
// unknown item and for one hidden under a collapsed ancestor.
int rowOf(Tree& tree, HTREEITEM item)
{
    std::vector<HTREEITEM> rows = rowsOf(tree);
    auto it = std::find(rows.begin(), rows.end(), item);
    return it == rows.end() ? -1 : int(it - rows.begin());
}

SIZE iconSize(HIMAGELIST list)
{
    int cx = 0;
    int cy = 0;
    if (list)
        ImageList_GetIconSize(list, &cx, &cy);
    return SIZE { cx, cy };
}

// A set height wins. Otherwise the row fits the tallest of the text cell plus 2 pixels and both
// kinds of icon: a 16-pixel cell with 16-pixel icons gives 18, with 32-pixel icons 32.
int rowHeight(const Tree& tree)
{
    if (tree.itemHeight > 0)
        return tree.itemHeight;
    int height = fontCell(tree.font).cy + 2;
    height = std::max<int>(height, iconSize(tree.normal).cy);
    height = std::max<int>(height, iconSize(tree.stateImages).cy);
    return height;
}

int clientHeight(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return client.bottom;
}

// Counts whole rows only: 100 pixels at 18 a row give 5, and the partly shown sixth is left out.
// It may be 0 in a very low window, so callers that step by a page raise it to 1.
int visibleCount(HWND window, const Tree& tree)
{
    return std::max(0, clientHeight(window) / std::max(1, rowHeight(tree)));
}

// Clamps the scroll position even when the window has no scroll bar, since painting and hit
// testing depend on it. With 20 rows and a page of 5 the last position is 15; the bar gets range 0
// to 19 and page 5, which lets its thumb reach 15 too.
void updateScrollBar(HWND window, Tree& tree)
{
    int rows = int(rowsOf(tree).size());
    int page = visibleCount(window, tree);
    tree.scroll = std::clamp(tree.scroll, 0, std::max(0, rows - page));
    if (!hasStyle(window, WS_VSCROLL))
        return;
    SCROLLINFO info { sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, rows - 1), UINT(page),
                      tree.scroll, 0 };
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Call after any change to the rows, their size or the scroll position. The scroll position is put
// in range before the repaint is requested, so paint starts from a row that exists whenever there
// are rows.
void changed(HWND window, Tree& tree)
{
    updateScrollBar(window, tree);
    InvalidateRect(window, nullptr, TRUE);
}

// Where an item's parts lie on its row.
struct Parts {
    int top { 0 };
    int bottom { 0 };
    int column { -1 };  // left of the button's column, -1 when it has none
    // These rectangles share the row's top and bottom. An absent state icon or icon leaves its
    // rectangle with left equal to right, which hitTest uses to skip it.
    RECT state {};
    RECT icon {};
    RECT label {};
};

// The state image number sits in bits 12 to 15 of the state: 0x2000 means image 2. Zero means the
// item has no state icon.
int stateIndex(const Node& node)
{
    return int((node.state & TVIS_STATEIMAGEMASK) >> 12);
}

// Measures in a memory DC, so it needs no paint in progress. The DC's first font is selected back
// before the DC is deleted, so that the tree's font is not still selected in it.
int textWidth(const Tree& tree, const std::string& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, fontOr(tree.font));
    SIZE extent {};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &extent);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return extent.cx;
}

// Lays a row out from left to right: indent, state icon, icon with a 1-pixel gap, label. The item
// must be live. At depth 1 with TVS_LINESATROOT and an indent of 19, the button column starts at
// 19 and the contents at 38; with a 16-pixel icon and no state icon, the label starts at 55. Rows
// scrolled off above get a negative top.
Parts partsOf(HWND window, Tree& tree, HTREEITEM item, int row)
{
    Parts parts;
    int height = rowHeight(tree);
    parts.top = (row - tree.scroll) * height;
    parts.bottom = parts.top + height;
    Node& node = tree.nodes.at(item);
    int columns = depthOf(tree, item) + (hasStyle(window, TVS_LINESATROOT) ? 1 : 0);
    int x = columns * tree.indent;
    // Without TVS_LINESATROOT a top-level item has no indent, so its column stays -1 and it gets
    // neither a button nor lines.
    if (columns > 0)
        parts.column = x - tree.indent;
    if (tree.stateImages && stateIndex(node) > 0) {
        SIZE size = iconSize(tree.stateImages);
        parts.state = RECT { x, parts.top, x + size.cx, parts.bottom };
        x += size.cx;
    } else {
        parts.state = RECT { x, parts.top, x, parts.bottom };
    }
    if (tree.normal) {
        SIZE size = iconSize(tree.normal);
        parts.icon = RECT { x, parts.top, x + size.cx, parts.bottom };
        x += size.cx + 1;
    } else {
        parts.icon = RECT { x, parts.top, x, parts.bottom };
    }
    // The 4 extra pixels leave a margin around the text; paintRow starts the text 2 pixels in.
    parts.label = RECT { x, parts.top, x + textWidth(tree, node.text) + 4, parts.bottom };
    return parts;
}

HTREEITEM hitTest(HWND window, Tree& tree, POINT point, UINT* flags)
{
    RECT client {};
    GetClientRect(window, &client);
    // Directions can combine: a point above and to the left gives TVHT_ABOVE with TVHT_TOLEFT.
    // These points must return before the row is computed, because division rounds toward zero and
    // would turn y = -3 into the first row shown.
    UINT outside = 0;
    if (point.y < 0)
        outside |= TVHT_ABOVE;
    if (point.y >= client.bottom)
        outside |= TVHT_BELOW;
    if (point.x < 0)
        outside |= TVHT_TOLEFT;
    if (point.x >= client.right)
        outside |= TVHT_TORIGHT;
    if (outside) {
        *flags = outside;
        return nullptr;
    }
    std::vector<HTREEITEM> rows = rowsOf(tree);
    // With scroll 3 and rows of 18 pixels, y = 40 falls on 3 + 2, row 5.
    int row = tree.scroll + point.y / std::max(1, rowHeight(tree));
    if (row < 0 || row >= int(rows.size())) {
        *flags = TVHT_NOWHERE;
        return nullptr;
    }
    HTREEITEM item = rows[std::size_t(row)];
    Parts parts = partsOf(window, tree, item, row);
    // The parts are tested from right to left, so each test needs only a left edge. An icon or
    // state icon that is absent has zero width and is passed over. A button is reported only where
    // paintRow would draw one; the same spot on other rows counts as indent.
    if (point.x >= parts.label.right)
        *flags = TVHT_ONITEMRIGHT;
    else if (point.x >= parts.label.left)
        *flags = TVHT_ONITEMLABEL;
    else if (point.x >= parts.icon.left && parts.icon.right > parts.icon.left)
        *flags = TVHT_ONITEMICON;
    else if (point.x >= parts.state.left && parts.state.right > parts.state.left)
        *flags = TVHT_ONITEMSTATEICON;
    else if (parts.column >= 0 && point.x >= parts.column && hasStyle(window, TVS_HASBUTTONS)
             && hasChildren(tree.nodes.at(item)))
        *flags = TVHT_ONITEMBUTTON;
    else
        *flags = TVHT_ONITEMINDENT;
    return item;
}

// --- Notifications ---

template <class Record>
void describe(Tree& tree, HTREEITEM item, Record& record)
{
    // The mask leaves the text out; notifyLabel adds TVIF_TEXT when it has a text to carry.
    record.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    record.hItem = item;
    // For an unknown handle only the mask and the handle are filled in, and the rest stays zero as
    // the caller initialised it.
    if (Node* node = find(tree, item)) {
        record.state = node->state;
        record.stateMask = 0xFFFF;
        record.lParam = node->data;
        record.iImage = node->image;
        record.iSelectedImage = node->selectedImage;
        record.cChildren = hasChildren(*node) ? 1 : 0;
    }
}

// A notification about an old and a new item; the texts are not carried,
// so the narrow and wide records differ in their code only.
LRESULT notifyTree(HWND window, Tree& tree, UINT narrowCode, UINT action, HTREEITEM oldItem, HTREEITEM newItem)
{
    // Starts zeroed, so a null old or new item leaves its record empty. This call can run parent
    // code that deletes items or destroys the window: callers must test alive and look up their
    // nodes again before going on.
    NMTREEVIEWA note {};
    note.action = action;
    if (oldItem)
        describe(tree, oldItem, note.itemOld);
    if (newItem)
        describe(tree, newItem, note.itemNew);
    // GetMessagePos gives screen coordinates packed in two 16-bit halves. The casts to short keep
    // the sign, which matters on a monitor to the left of or above the main one.
    DWORD position = GetMessagePos();
    note.ptDrag = POINT { short(LOWORD(position)), short(HIWORD(position)) };
    ScreenToClient(window, &note.ptDrag);
    // TVN_SELCHANGINGA is -401 and its wide form is -450, 49 lower; the other codes sent through
    // here are paired in the same way.
    return notifyParent(window, note.hdr, tree.wide ? narrowCode - kWideShift : narrowCode);
}

// For notifications that carry no item. Their codes have no separate wide form, so none is
// shifted.
LRESULT notifyPlain(HWND window, UINT code)
{
    NMHDR note {};
    return notifyParent(window, note, code);
}

// --- Selection, expansion, deletion ---

void ensureVisible(HWND window, Tree& tree, HTREEITEM item)
{
    // Its ancestors open without asking, as for any item a program shows.
    for (Node* node = find(tree, item); node && node->parent; node = find(tree, node->parent)) {
        // The flags are set directly, without going through expand, so no notification can
        // interrupt the climb.
        if (Node* parent = find(tree, node->parent))
            parent->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    }
    // The row is looked up after the ancestors are opened; before that a hidden item would give
    // -1.
    int row = rowOf(tree, item);
    // At least one row, so the last row wanted still comes to the top of a window too low for a
    // whole row. With scroll 0 and page 5, row 7 sets the scroll to 3 and becomes the bottom row;
    // a row already in view leaves it alone.
    int page = std::max(1, visibleCount(window, tree));
    if (row < tree.scroll)
        tree.scroll = row;
    else if (row >= tree.scroll + page)
        tree.scroll = row - page + 1;
    changed(window, tree);
}

// Makes `item` (null: none) the selected item as the parent allows.
bool select(HWND window, Tree& tree, HTREEITEM item, UINT action)
{
    if (item && !find(tree, item))
        return false;
    HTREEITEM old = tree.caret;
    // Selecting the selected item again sends nothing and counts as success; it only brings the
    // item back into view.
    if (old == item) {
        if (item)
            ensureVisible(window, tree, item);
        return true;
    }
    // A nonzero answer refuses the change. Nothing has been altered yet, so a refusal needs no
    // undoing.
    if (notifyTree(window, tree, TVN_SELCHANGINGA, action, old, item) || !alive(window, tree))
        return false;
    // The parent may have deleted either item while it was asked.
    if (item && !find(tree, item))
        return false;
    // Uses the current caret and not `old`, because the parent may have changed the selection from
    // inside the notification. The flag has to come off whichever item holds it now, or two items
    // would show as selected.
    if (Node* node = find(tree, tree.caret))
        node->state &= ~TVIS_SELECTED;
    tree.caret = item;
    if (Node* node = find(tree, item)) {
        node->state |= TVIS_SELECTED;
        ensureVisible(window, tree, item);
    }
    InvalidateRect(window, nullptr, TRUE);
    // The old item is reported only if it is still live. This notification runs parent code too,
    // and the true result does not say that the window survived it, so callers test alive
    // afterwards.
    notifyTree(window, tree, TVN_SELCHANGEDA, action, find(tree, old) ? old : nullptr, item);
    return true;
}

void deleteItem(HWND window, Tree& tree, HTREEITEM item);

// Expands, collapses or toggles an item. The user's changes ask the parent
// and tell it (`asked`); a program's TVM_EXPAND does neither.
bool expand(HWND window, Tree& tree, HTREEITEM item, UINT code, bool asked)
{
    Node* node = find(tree, item);
    if (!node)
        return false;
    // The low two bits hold the action: 1 collapse, 2 expand, 3 toggle. TVE_COLLAPSERESET is a
    // higher flag that counts only together with collapse: 0x8001 collapses and deletes the
    // children, while 0x8000 alone leaves action 0 and is refused.
    UINT how = code & 0x3;
    if (how == TVE_TOGGLE)
        how = expanded(*node) ? TVE_COLLAPSE : TVE_EXPAND;
    bool reset = (code & TVE_COLLAPSERESET) && how == TVE_COLLAPSE;
    // An expand that would change nothing returns false before the parent is asked, so it causes
    // no notification.
    if (how == TVE_EXPAND && (expanded(*node) || !hasChildren(*node)))
        return false;
    // With a reset, an already collapsed item still goes on, as its children remain to be deleted.
    if (how == TVE_COLLAPSE && !expanded(*node) && !reset)
        return false;
    if (how != TVE_EXPAND && how != TVE_COLLAPSE)
        return false;
    if (asked) {
        // The parent is sent the resolved action, expand or collapse, and never a toggle.
        if (notifyTree(window, tree, TVN_ITEMEXPANDINGA, how, nullptr, item) || !alive(window, tree))
            return false;
        // The parent may have added or deleted items while it was asked. Whether the item has
        // children is not tested again, so one that was declared to have some opens even if none
        // were supplied.
        node = find(tree, item);
        if (!node)
            return false;
    }
    if (how == TVE_EXPAND) {
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        // The flag is cleared before the selection moves, so that ensureVisible, reached through
        // select, computes its rows with the children already hidden.
        node->state &= ~TVIS_EXPANDED;
        // A selection hidden by the collapse moves to the collapsed item.
        if (tree.caret && tree.caret != item && within(tree, tree.caret, item)) {
            select(window, tree, item, TVC_UNKNOWN);
            if (!alive(window, tree) || !find(tree, item))
                return false;
        }
        if (reset) {
            // A copy, because deleteItem removes each child from the list being walked.
            std::vector<HTREEITEM> kids = find(tree, item)->kids;
            for (HTREEITEM kid : kids) {
                deleteItem(window, tree, kid);
                if (!alive(window, tree))
                    return false;
            }
            // With its children gone the item counts as never expanded. It is looked up again
            // because the deletions ran parent code.
            if (Node* left = find(tree, item))
                left->state &= ~TVIS_EXPANDEDONCE;
        }
    }
    changed(window, tree);
    if (asked)
        notifyTree(window, tree, TVN_ITEMEXPANDEDA, how, nullptr, item);
    return true;
}

void endEdit(HWND window, Tree& tree, bool commit);

// Removes the item and its subtree, children first, each told as it goes.
void dropSubtree(HWND window, Tree& tree, HTREEITEM item)
{
    Node* node = find(tree, item);
    if (!node)
        return;
    // A copy of the list, since each recursive call erases its own handle from the original.
    std::vector<HTREEITEM> kids = node->kids;
    for (HTREEITEM kid : kids) {
        dropSubtree(window, tree, kid);
        if (!alive(window, tree))
            return;
    }
    node = find(tree, item);
    if (!node)
        return;
    // Sent while the item is still in the map, so the record carries its state and LPARAM and the
    // parent can free what it hung on the item. All the children have gone by now.
    notifyTree(window, tree, TVN_DELETEITEMA, 0, item, nullptr);
    if (!alive(window, tree))
        return;
    node = find(tree, item);
    if (!node)
        return;
    std::vector<HTREEITEM>& siblings = siblingsOf(tree, node->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    // The tree's own references are cleared here so that none names a dead item. `editing` is not
    // among them: the callers end the edit before they start dropping.
    if (tree.drop == item)
        tree.drop = nullptr;
    if (tree.caret == item)
        tree.caret = nullptr;
    if (tree.pressed == item)
        tree.pressed = nullptr;
    // Erased last, after its handle has left the sibling list; `node` is invalid from here on.
    tree.nodes.erase(item);
}

// Deletes in a fixed order: cancel an edit inside the subtree, move the selection out of it, drop
// the items, then refresh. Each of the first three can run parent code, hence the tests between
// them.
void deleteItem(HWND window, Tree& tree, HTREEITEM item)
{
    Node* node = find(tree, item);
    if (!node)
        return;
    if (tree.editing && within(tree, tree.editing, item)) {
        // Cancelled while the item still exists, so that the end notification can describe it.
        endEdit(window, tree, false);
        if (!alive(window, tree) || !(node = find(tree, item)))
            return;
    }
    // The selection moves off the subtree first: to the next sibling, the
    // one before, or the parent.
    if (tree.caret && within(tree, tree.caret, item)) {
        // With siblings A, B and C, deleting B selects C, deleting C selects B, and deleting an
        // only child selects its parent. The list is not used after select, which may change it.
        const std::vector<HTREEITEM>& siblings = siblingsOf(tree, node->parent);
        auto at = std::find(siblings.begin(), siblings.end(), item);
        HTREEITEM next = nullptr;
        if (at != siblings.end() && at + 1 != siblings.end())
            next = *(at + 1);
        else if (at != siblings.begin() && at != siblings.end())
            next = *(at - 1);
        else
            next = node->parent;
        // Reached when no item is left to select, as for the only top-level item, or when the
        // parent refuses. The selection is then cleared without a notification, because the item
        // it names is about to go.
        if (!next || !select(window, tree, next, TVC_UNKNOWN)) {
            if (!alive(window, tree))
                return;
            if (Node* caret = find(tree, tree.caret))
                caret->state &= ~TVIS_SELECTED;
            tree.caret = nullptr;
        }
        if (!alive(window, tree))
            return;
    }
    dropSubtree(window, tree, item);
    if (alive(window, tree))
        changed(window, tree);
}

// Clears the selection silently, where deleteItem would move it: with everything going, a move
// would only select items about to be deleted. WM_DESTROY uses this as well.
void deleteAll(HWND window, Tree& tree)
{
    if (tree.edit) {
        endEdit(window, tree, false);
        if (!alive(window, tree))
            return;
    }
    if (Node* caret = find(tree, tree.caret))
        caret->state &= ~TVIS_SELECTED;
    tree.caret = nullptr;
    // A copy again, as dropSubtree edits the top-level list while this loop runs.
    std::vector<HTREEITEM> top = tree.top;
    for (HTREEITEM item : top) {
        dropSubtree(window, tree, item);
        if (!alive(window, tree))
            return;
    }
    tree.scroll = 0;
    changed(window, tree);
}

// --- Items ---

template <class Record>
void take(Node& node, const Record& record)
{
    // Only fields named in the mask are touched, and a null text pointer leaves the old text
    // alone.
    if ((record.mask & TVIF_TEXT) && record.pszText) {
        if constexpr (std::is_same_v<Record, TVITEMW>)
            node.text = twAnsiFromWide(record.pszText);
        else
            node.text = record.pszText;
    }
    if (record.mask & TVIF_IMAGE)
        node.image = record.iImage;
    if (record.mask & TVIF_SELECTEDIMAGE)
        node.selectedImage = record.iSelectedImage;
    if (record.mask & TVIF_PARAM)
        node.data = record.lParam;
    // Any nonzero count is stored as 1, so from here on the declaration replaces the count of real
    // children in hasChildren.
    if (record.mask & TVIF_CHILDREN)
        node.children = record.cChildren ? 1 : 0;
    // Only bits in stateMask change: state 0x0020 with mask 0xF000 and new state 0x2000 becomes
    // 0x2020. An empty mask changes nothing, even when TVIF_STATE is set.
    if (record.mask & TVIF_STATE)
        node.state = (node.state & ~record.stateMask) | (record.state & record.stateMask);
}

// The reverse of take: fills the fields the mask asks for. Text is copied into the caller's own
// buffer.
template <class Record>
void give(const Node& node, Record& record)
{
    if ((record.mask & TVIF_TEXT) && record.pszText && record.cchTextMax > 0) {
        // One place is kept for the terminator. A buffer of 4 receives "Fol" from "Folder"; longer
        // text is cut without an error.
        std::size_t room = std::size_t(record.cchTextMax) - 1;
        if constexpr (std::is_same_v<Record, TVITEMW>) {
            std::u16string wide = twWideFromAnsi(node.text);
            std::size_t n = std::min(room, wide.size());
            std::copy_n(wide.data(), n, record.pszText);
            record.pszText[n] = 0;
        } else {
            std::size_t n = std::min(room, node.text.size());
            std::memcpy(record.pszText, node.text.data(), n);
            record.pszText[n] = '\0';
        }
    }
    if (record.mask & TVIF_IMAGE)
        record.iImage = node.image;
    if (record.mask & TVIF_SELECTEDIMAGE)
        record.iSelectedImage = node.selectedImage;
    if (record.mask & TVIF_PARAM)
        record.lParam = node.data;
    if (record.mask & TVIF_CHILDREN)
        record.cChildren = hasChildren(node) ? 1 : 0;
    // A zero stateMask is taken to mean all 16 state bits, not none.
    if (record.mask & TVIF_STATE)
        record.state = node.state & (record.stateMask ? record.stateMask : 0xFFFFu);
}

// Compares byte by byte in lower case. The casts matter because tolower is undefined for negative
// char values. Texts that differ only in case come before neither of each other, so sorting treats
// them as equal.
bool sortsBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

template <class Insert>
HTREEITEM insert(HWND window, Tree& tree, const Insert* request)
{
    // Every refusal comes before the tree is changed, so a null result leaves it as it was.
    if (!request || !roomFor(tree.nodes.size() + 1))
        return nullptr;
    HTREEITEM parent = isRoot(request->hParent) ? nullptr : request->hParent;
    if (parent && !find(tree, parent))
        return nullptr;
    Node node;
    take(node, request->item);
    // These two bits must agree with `caret` and `drop`, which an insertion does not set, so a
    // request cannot turn them on.
    node.state &= ~(TVIS_SELECTED | TVIS_DROPHILITED);
    node.parent = parent;
    std::vector<HTREEITEM>& siblings = siblingsOf(tree, parent);
    // The end is the default place, used for TVI_LAST and for a null position.
    std::size_t at = siblings.size();
    HTREEITEM after = request->hInsertAfter;
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        // Case-blind order: before the first sibling that sorts after it.
        at = 0;
        // Given "apple" and "Cherry", "banana" passes "apple" and stops at index 1. Equal texts
        // are passed, so a new one goes after them. The result is in order only if the siblings
        // already were.
        while (at < siblings.size() && !sortsBefore(node.text, tree.nodes.at(siblings[at]).text))
            ++at;
    } else if (after != TVI_LAST && after) {
        auto it = std::find(siblings.begin(), siblings.end(), after);
        // An item to follow must be a sibling under the same parent.
        if (it == siblings.end())
            return nullptr;
        at = std::size_t(it - siblings.begin()) + 1;
    }
    HTREEITEM handle = newHandle();
    // Adding to the map may rehash it, but the elements stay where they are, so `siblings` still
    // refers to the parent's list on the next line.
    tree.nodes.emplace(handle, std::move(node));
    siblings.insert(siblings.begin() + std::ptrdiff_t(at), handle);
    changed(window, tree);
    return handle;
}

template <class Record>
LRESULT getItem(Tree& tree, Record* record)
{
    Node* node = record ? find(tree, record->hItem) : nullptr;
    if (!node)
        return FALSE;
    give(*node, *record);
    return TRUE;
}

// Applies the masked fields to a live item, and returns FALSE for a null record or an unknown
// handle without changing anything.
template <class Record>
LRESULT setItem(HWND window, Tree& tree, const Record* record)
{
    Node* node = record ? find(tree, record->hItem) : nullptr;
    if (!node)
        return FALSE;
    // The selection and drop highlight follow their messages; a program's
    // state change leaves them as they are.
    UINT kept = node->state & (TVIS_SELECTED | TVIS_DROPHILITED);
    take(*node, *record);
    node->state = (node->state & ~(TVIS_SELECTED | TVIS_DROPHILITED)) | kept;
    changed(window, tree);
    return TRUE;
}

// Answers in two steps: first the requests that need no item, then, once the handle is known to be
// live, those relative to it. TVGN_CHILD is in both, since the top level has children but no node.
HTREEITEM nextItem(HWND window, Tree& tree, UINT flag, HTREEITEM item)
{
    switch (flag) {
    case TVGN_ROOT:
        return tree.top.empty() ? nullptr : tree.top.front();
    case TVGN_CARET:
        return tree.caret;
    case TVGN_DROPHILITE:
        return tree.drop;
    case TVGN_FIRSTVISIBLE: {
        std::vector<HTREEITEM> rows = rowsOf(tree);
        return tree.scroll < int(rows.size()) ? rows[std::size_t(tree.scroll)] : nullptr;
    }
    // This is the last row of the expanded tree, whether or not it is scrolled into view.
    case TVGN_LASTVISIBLE: {
        std::vector<HTREEITEM> rows = rowsOf(tree);
        return rows.empty() ? nullptr : rows.back();
    }
    case TVGN_CHILD:
        if (isRoot(item))
            return tree.top.empty() ? nullptr : tree.top.front();
        break;
    default:
        break;
    }
    Node* node = find(tree, item);
    if (!node)
        return nullptr;
    switch (flag) {
    case TVGN_CHILD:
        return node->kids.empty() ? nullptr : node->kids.front();
    case TVGN_PARENT:
        return node->parent;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const std::vector<HTREEITEM>& siblings = siblingsOf(tree, node->parent);
        auto it = std::find(siblings.begin(), siblings.end(), item);
        if (flag == TVGN_NEXT)
            return it + 1 < siblings.end() ? *(it + 1) : nullptr;
        return it != siblings.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    // Moves one row through the expanded tree, crossing levels; the row reached need not be on
    // screen. An item under a collapsed ancestor has no row and gives null.
    case TVGN_PREVIOUSVISIBLE: {
        std::vector<HTREEITEM> rows = rowsOf(tree);
        int row = rowOf(tree, item);
        if (row < 0)
            return nullptr;
        int next = row + (flag == TVGN_NEXTVISIBLE ? 1 : -1);
        (void)window;
        return next >= 0 && next < int(rows.size()) ? rows[std::size_t(next)] : nullptr;
    }
    default:
        return nullptr;
    }
}

void sortChildren(Tree& tree, HTREEITEM parent, bool recurse, const std::function<bool(HTREEITEM, HTREEITEM)>& less)
{
    // Sorted apart and put back only if the children are still the same, as
    // a comparison that calls back may change the tree.
    std::vector<HTREEITEM> sorted = siblingsOf(tree, parent);
    // Stable, so children that compare equal keep their present order.
    std::stable_sort(sorted.begin(), sorted.end(), less);
    // A parent deleted by the comparison must stop the sort here, because siblingsOf would
    // otherwise hand back the top-level list.
    if (parent && !find(tree, parent))
        return;
    std::vector<HTREEITEM>& kids = siblingsOf(tree, parent);
    if (!std::is_permutation(kids.begin(), kids.end(), sorted.begin(), sorted.end()))
        return;
    kids = sorted;
    if (recurse) {
        // Walks the local copy, and each child is looked up first, since comparisons deeper down
        // may delete items as well.
        for (HTREEITEM kid : sorted) {
            if (find(tree, kid))
                sortChildren(tree, kid, true, less);
        }
    }
}

// --- Label editing ---

LRESULT CALLBACK labelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// Sends the begin and end of an edit in the parent's character width. A null text leaves pszText
// null, which is how a cancelled edit is told from an empty label. The text goes in a local buffer
// padded with zeros to at least TW_TREEVIEW_LABEL_MAX, and nothing the parent writes there is read
// back.
LRESULT notifyLabel(HWND window, Tree& tree, UINT narrowCode, HTREEITEM item, const std::string* text)
{
    if (tree.wide) {
        NMTVDISPINFOW note {};
        describe(tree, item, note.item);
        std::u16string buffer;
        if (text) {
            buffer = twWideFromAnsi(*text);
            buffer.resize(std::max<std::size_t>(buffer.size(), TW_TREEVIEW_LABEL_MAX), u'\0');
            note.item.mask |= TVIF_TEXT;
            note.item.pszText = buffer.data();
            note.item.cchTextMax = int(buffer.size());
        }
        return notifyParent(window, note.hdr, narrowCode - kWideShift);
    }
    NMTVDISPINFOA note {};
    describe(tree, item, note.item);
    std::string buffer;
    if (text) {
        buffer = *text;
        buffer.resize(std::max<std::size_t>(buffer.size(), TW_TREEVIEW_LABEL_MAX), '\0');
        note.item.mask |= TVIF_TEXT;
        note.item.pszText = buffer.data();
        note.item.cchTextMax = int(buffer.size());
    }
    return notifyParent(window, note.hdr, narrowCode);
}

HWND beginEdit(HWND window, Tree& tree, HTREEITEM item)
{
    // Only one edit can exist at a time; a running one is committed first, and that asks the
    // parent.
    if (tree.edit) {
        endEdit(window, tree, true);
        if (!alive(window, tree))
            return nullptr;
    }
    if (!find(tree, item))
        return nullptr;
    SetFocus(window);
    // Taking the focus sends NM_SETFOCUS, during which the parent may delete the item or the
    // window.
    if (!alive(window, tree) || !find(tree, item))
        return nullptr;
    // Must come before the layout: it opens the ancestors and scrolls, so that rowOf finds a row
    // and the edit is placed where the label is now.
    ensureVisible(window, tree, item);
    Parts parts = partsOf(window, tree, item, rowOf(tree, item));
    // A copy, because the notification below may change or delete the node.
    const std::string text = tree.nodes.at(item).text;
    // The edit exists while the parent is asked, so that it can take it
    // (TVM_GETEDITCONTROL) and make it its own.
    HWND edit = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, parts.label.left,
                               parts.top, std::max(int(parts.label.right - parts.label.left) + 8, 40),
                               parts.bottom - parts.top, window,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(tree.font), FALSE);
    // One less than the buffer size in endEdit, leaving room there for the terminator.
    SendMessage(edit, EM_LIMITTEXT, TW_TREEVIEW_LABEL_MAX - 1, 0);
    // Both fields are set before the parent is asked, so that TVM_GETEDITCONTROL returns the edit
    // and labelEditProc recognises it.
    tree.edit = edit;
    tree.editing = item;
    tree.editProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(edit, GWL_WNDPROC, LONG(reinterpret_cast<LONG_PTR>(labelEditProc))));
    LRESULT refused = notifyLabel(window, tree, TVN_BEGINLABELEDITA, item, &text);
    if (!alive(window, tree))
        return nullptr;
    // The fields are cleared before the window is destroyed, so that its last messages pass
    // straight through labelEditProc and do not start endEdit.
    if (refused || !find(tree, item)) {
        tree.edit = nullptr;
        tree.editing = nullptr;
        DestroyWindow(edit);
        return nullptr;
    }
    // The parent may have ended this edit, or started another, from inside the notification.
    if (!IsWindow(edit) || tree.edit != edit)
        return nullptr;
    // The edit was created hidden and appears only once the parent has agreed; then it gets the
    // focus with its whole text selected.
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    return edit;
}

// Closes the running edit, if there is one. The label changes only when `commit` is set and the
// parent answers nonzero to TVN_ENDLABELEDIT; a zero answer keeps the old text.
void endEdit(HWND window, Tree& tree, bool commit)
{
    if (!tree.edit || tree.ending)
        return;
    tree.ending = true;
    HWND edit = tree.edit;
    HTREEITEM item = tree.editing;
    std::string text;
    // The text is read before the parent is asked, since afterwards the edit's contents might
    // differ.
    if (commit) {
        char buffer[TW_TREEVIEW_LABEL_MAX] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        text = buffer;
    }
    bool taken = false;
    if (find(tree, item))
        taken = notifyLabel(window, tree, TVN_ENDLABELEDITA, item, commit ? &text : nullptr) != 0;
    if (!alive(window, tree))
        return;
    if (taken && commit && tree.editing == item) {
        if (Node* node = find(tree, item)) {
            node->text = text;
            InvalidateRect(window, nullptr, TRUE);
        }
    }
    // Cleared before the edit is destroyed, so that a message reaching it on the way out cannot
    // end the edit again.
    tree.edit = nullptr;
    tree.editing = nullptr;
    tree.ending = false;
    destroyLabelEdit(window, edit);
}

LRESULT CALLBACK labelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetParent(edit);
    Tree* tree = trees().find(window);
    // The fallback covers an edit whose tree has already gone and whose old procedure can no
    // longer be looked up.
    WNDPROC previous = tree && tree->editProc ? tree->editProc : DefWindowProc;
    // An edit that is no longer the tree's current one, or not yet, acts as a plain edit.
    if (!tree || tree->edit != edit)
        return CallWindowProc(previous, edit, message, wParam, lParam);
    // labelEditMessage decides when the edit is over and calls back with whether to keep the text;
    // endEdit does the rest.
    return labelEditMessage(edit, message, wParam, lParam, previous,
                            [&](bool keep) { endEdit(window, *tree, keep); });
}

// --- Painting ---

void dotted(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    // Dots go on even coordinates only, so that lines drawn row by row join without a gap or a
    // doubled dot: from 19 to 36 they fall on 20, 22, up to 34. The end is not included. Equal x
    // values mean a vertical line; any other line is horizontal, at y0.
    if (x0 == x1) {
        for (int y = y0 + ((y0 & 1) ? 1 : 0); y < y1; y += 2)
            SetPixelV(dc, x0, y, colour);
    } else {
        for (int x = x0 + ((x0 & 1) ? 1 : 0); x < x1; x += 2)
            SetPixelV(dc, x, y0, colour);
    }
}

bool hasNextSibling(Tree& tree, HTREEITEM item)
{
    Node* node = find(tree, item);
    if (!node)
        return false;
    const std::vector<HTREEITEM>& siblings = siblingsOf(tree, node->parent);
    return !siblings.empty() && siblings.back() != item;
}

void paintRow(HWND window, Tree& tree, HDC dc, HTREEITEM item, int row, const RECT& client)
{
    Node& node = tree.nodes.at(item);
    Parts parts = partsOf(window, tree, item, row);
    int middle = (parts.top + parts.bottom) / 2;
    COLORREF lines = GetSysColor(COLOR_3DSHADOW);
    if (hasStyle(window, TVS_HASLINES) && parts.column >= 0) {
        int centre = parts.column + tree.indent / 2;
        // Nothing lies above the first top-level item, so its vertical line starts at the middle
        // of the row.
        bool first = node.parent == nullptr && !tree.top.empty() && tree.top.front() == item;
        // The line runs to the bottom if a later sibling must be reached, and otherwise stops at
        // the middle to form a corner.
        dotted(dc, centre, first ? middle : parts.top, centre, hasNextSibling(tree, item) ? parts.bottom : middle + 1,
               lines);
        dotted(dc, centre, middle, parts.column + tree.indent, middle, lines);
        // The ancestors' lines pass on to their later siblings.
        int column = parts.column;
        for (HTREEITEM up = node.parent; up; up = tree.nodes.at(up).parent) {
            // Each ancestor's line is one indent further left. Without TVS_LINESATROOT the
            // top-level ancestor has no column, so the position turns negative and the loop ends.
            column -= tree.indent;
            if (column < 0)
                break;
            if (hasNextSibling(tree, up))
                dotted(dc, column + tree.indent / 2, parts.top, column + tree.indent / 2, parts.bottom, lines);
        }
    }
    if (hasStyle(window, TVS_HASBUTTONS) && parts.column >= 0 && hasChildren(node)) {
        // With an indent of 19 the box starts 5 pixels into the column and its middle pixel is the
        // ninth, the same as the vertical line's. It is filled first so that the line does not
        // show through.
        int left = parts.column + (tree.indent - kButtonSize) / 2;
        int top = middle - kButtonSize / 2;
        RECT box { left, top, left + kButtonSize, top + kButtonSize };
        fillSys(dc, box, COLOR_WINDOW);
        edgeSys(dc, box, COLOR_3DSHADOW, COLOR_3DSHADOW);
        fillSys(dc, RECT { left + 2, middle, left + kButtonSize - 2, middle + 1 }, COLOR_WINDOWTEXT);
        // The horizontal bar is drawn for both states; the vertical one turns it into a plus when
        // the item is collapsed.
        if (!expanded(node))
            fillSys(dc, RECT { left + kButtonSize / 2, top + 2, left + kButtonSize / 2 + 1, top + kButtonSize - 2 },
                    COLOR_WINDOWTEXT);
    }
    if (tree.stateImages && stateIndex(node) > 0) {
        SIZE size = iconSize(tree.stateImages);
        // The number is used directly as the index, so image 0 of the state list is never drawn.
        ImageList_Draw(tree.stateImages, stateIndex(node), dc, parts.state.left, middle - size.cy / 2,
                       ILD_TRANSPARENT);
    }
    bool selected = (node.state & TVIS_SELECTED) != 0;
    if (tree.normal) {
        SIZE size = iconSize(tree.normal);
        ImageList_Draw(tree.normal, selected ? node.selectedImage : node.image, dc, parts.icon.left,
                       middle - size.cy / 2, ILD_TRANSPARENT);
    }
    bool focused = GetFocus() == window;
    // While a drop target is set, it alone is highlighted and the selection gives up its
    // highlight.
    bool highlit = (node.state & TVIS_DROPHILITED) || (selected && focused && !tree.drop);
    RECT label = parts.label;
    if (highlit) {
        fillSys(dc, label, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (selected && hasStyle(window, TVS_SHOWSELALWAYS) && !tree.drop) {
        fillSys(dc, label, COLOR_3DFACE);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    } else {
        SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    RECT text { label.left + 2, label.top, label.right, label.bottom };
    DrawText(dc, node.text.c_str(), int(node.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (focused && item == tree.caret)
        DrawFocusRect(dc, &label);
    (void)client;
}

void paint(HWND window, Tree& tree, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    fillSys(dc, client, COLOR_WINDOW);
    HGDIOBJ previous = SelectObject(dc, fontOr(tree.font));
    SetBkMode(dc, TRANSPARENT);
    std::vector<HTREEITEM> rows = rowsOf(tree);
    int height = std::max(1, rowHeight(tree));
    // Starts at the first row shown and stops at the first one wholly below the window, so a row
    // cut by the bottom edge is still painted.
    for (int row = tree.scroll; row < int(rows.size()); ++row) {
        if ((row - tree.scroll) * height >= client.bottom)
            break;
        paintRow(window, tree, dc, rows[std::size_t(row)], row, client);
    }
    SelectObject(dc, previous);
}

// --- Input ---

void keyDown(HWND window, Tree& tree, WPARAM key)
{
    NMTVKEYDOWN note {};
    note.wVKey = WORD(key);
    notifyParent(window, note.hdr, TVN_KEYDOWN);
    if (!alive(window, tree))
        return;
    // Taken after the parent has heard the key, as it may have changed the tree. The snapshot
    // holds for the one action that follows.
    std::vector<HTREEITEM> rows = rowsOf(tree);
    if (rows.empty())
        return;
    // Stays -1 with no selection or a hidden one. VK_DOWN then needs no special case, since -1 + 1
    // is the first row.
    int row = tree.caret ? rowOf(tree, tree.caret) : -1;
    HTREEITEM caret = tree.caret;
    Node* node = find(tree, caret);
    int page = std::max(1, visibleCount(window, tree));
    // Rows past either end are brought back to the nearest one, so VK_UP on the first row selects
    // it again, which only scrolls it into view.
    auto go = [&](int to) {
        select(window, tree, rows[std::size_t(std::clamp(to, 0, int(rows.size()) - 1))], TVC_BYKEYBOARD);
    };
    switch (key) {
    case VK_UP:
        go(row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        go(row + 1);
        break;
    case VK_PRIOR:
        // A page moves one row less than fits: with 5 rows to a page, row 7 goes to row 3.
        go(row - page + 1);
        break;
    case VK_NEXT:
        go(row < 0 ? 0 : row + page - 1);
        break;
    case VK_HOME:
        go(0);
        break;
    case VK_END:
        go(int(rows.size()) - 1);
        break;
    case VK_LEFT:
        // The first press closes an open item and the next moves to its parent. VK_RIGHT mirrors
        // this: open first, then go to the first child.
        if (node && expanded(*node))
            expand(window, tree, caret, TVE_COLLAPSE, true);
        else if (node && node->parent)
            select(window, tree, node->parent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        if (node && hasChildren(*node) && !expanded(*node))
            expand(window, tree, caret, TVE_EXPAND, true);
        else if (node && !node->kids.empty())
            select(window, tree, node->kids.front(), TVC_BYKEYBOARD);
        break;
    case VK_ADD:
        if (node)
            expand(window, tree, caret, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (node)
            expand(window, tree, caret, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY:
        // The whole subtree opens, each item asked in turn.
        if (node) {
            std::function<void(HTREEITEM)> open = [&](HTREEITEM at) {
                // The result is ignored, so the walk goes on into items that were open already,
                // and into the children of one the parent refused to open.
                expand(window, tree, at, TVE_EXPAND, true);
                if (!alive(window, tree))
                    return;
                if (Node* opened = find(tree, at)) {
                    // Walks a copy, because the parent may add or delete items each time it is
                    // asked.
                    for (HTREEITEM kid : std::vector<HTREEITEM>(opened->kids)) {
                        open(kid);
                        if (!alive(window, tree))
                            return;
                    }
                }
            };
            open(caret);
        }
        break;
    case VK_F2:
        if (node && hasStyle(window, TVS_EDITLABELS))
            beginEdit(window, tree, caret);
        break;
    case VK_RETURN:
        notifyPlain(window, NM_RETURN);
        break;
    default:
        break;
    }
}

// The halves are signed: while the mouse is captured, or outside the client area, coordinates can
// be negative.
POINT pointOf(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

} // namespace

// The tree exists from WM_NCCREATE to WM_NCDESTROY; messages outside that span find none and go to
// DefWindowProc. After any call that may notify the parent, `tree` must pass alive before it is
// used again.
LRESULT CALLBACK treeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        trees().make(window);
    Tree* tree = trees().find(window);
    if (!tree)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        trees().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
        tree->wide = parentWantsWide(window);
        updateScrollBar(window, *tree);
        return 0;
    case WM_DESTROY:
        // Every item is told as it goes, the parent still there to hear it.
        endEdit(window, *tree, false);
        if (alive(window, *tree))
            deleteAll(window, *tree);
        return 0;
    case WM_NOTIFYFORMAT:
        if (lParam == NF_REQUERY)
            tree->wide = parentWantsWide(window);
        return tree->wide ? NFR_UNICODE : NFR_ANSI;
    case WM_ERASEBKGND:
        // Reports the background as erased, since paint fills the whole client area itself and
        // erasing first would flicker.
        return 1;
    case WM_PAINT: {
        PaintContext paintContext(window, wParam);
        paint(window, *tree, paintContext.dc());
        return 0;
    }
    case WM_SIZE:
        changed(window, *tree);
        return 0;
    case WM_SETFONT:
        tree->font = reinterpret_cast<HFONT>(wParam);
        // A new font can change the row height and with it the number of rows to a page.
        updateScrollBar(window, *tree);
        if (lParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tree->font);
    case WM_SETFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        notifyPlain(window, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        notifyPlain(window, NM_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: {
        int page = std::max(1, visibleCount(window, *tree));
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            --tree->scroll;
            break;
        case SB_LINEDOWN:
            ++tree->scroll;
            break;
        case SB_PAGEUP:
            tree->scroll -= page;
            break;
        case SB_PAGEDOWN:
            tree->scroll += page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            tree->scroll = short(HIWORD(wParam));
            break;
        case SB_TOP:
            tree->scroll = 0;
            break;
        case SB_BOTTOM:
            // One past the last row on purpose; changed below brings it back to the last full
            // page.
            tree->scroll = int(rowsOf(*tree).size());
            break;
        default:
            return 0;
        }
        changed(window, *tree);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        if (tree->edit) {
            endEdit(window, *tree, true);
            if (!alive(window, *tree))
                return 0;
        }
        SetFocus(window);
        if (!alive(window, *tree))
            return 0;
        UINT flags = 0;
        HTREEITEM item = hitTest(window, *tree, pointOf(lParam), &flags);
        // The right button ends an edit and takes the focus but leaves the selection alone.
        if (message == WM_RBUTTONDOWN)
            return 0;
        tree->pressed = nullptr;
        if (!item)
            return 0;
        if (flags == TVHT_ONITEMBUTTON) {
            expand(window, *tree, item, TVE_TOGGLE, true);
            return 0;
        }
        if (flags == TVHT_ONITEMINDENT)
            return 0;
        // Set before select runs, so that if the parent deletes the item during the notification,
        // dropSubtree clears this too.
        tree->pressed = item;
        // Must be worked out before select, after which the item is the caret in any case and the
        // first click would already start an edit.
        tree->pressedSelected = item == tree->caret && flags == TVHT_ONITEMLABEL;
        select(window, *tree, item, TVC_BYMOUSE);
        return 0;
    }
    case WM_LBUTTONUP: {
        // Taken out of the tree before NM_CLICK is sent, so the press is used up whatever the
        // parent does. The handle is only compared with a fresh hit test afterwards, so an item
        // deleted meanwhile cannot match.
        HTREEITEM pressed = std::exchange(tree->pressed, nullptr);
        bool edit = tree->pressedSelected;
        tree->pressedSelected = false;
        notifyPlain(window, NM_CLICK);
        if (!alive(window, *tree))
            return 0;
        UINT flags = 0;
        HTREEITEM item = hitTest(window, *tree, pointOf(lParam), &flags);
        // A second click on the selected item's label edits it.
        if (edit && pressed && item == pressed && flags == TVHT_ONITEMLABEL && hasStyle(window, TVS_EDITLABELS))
            beginEdit(window, *tree, pressed);
        return 0;
    }
    case WM_RBUTTONUP:
        notifyPlain(window, NM_RCLICK);
        return 0;
    case WM_LBUTTONDBLCLK: {
        UINT flags = 0;
        HTREEITEM item = hitTest(window, *tree, pointOf(lParam), &flags);
        // A nonzero answer means the parent dealt with the double click, and the item is not
        // toggled.
        if (notifyPlain(window, NM_DBLCLK) || !alive(window, *tree))
            return 0;
        // TVHT_ONITEM covers the icon, the state icon and the label, so a double click on the
        // indent or to the right of the label does nothing.
        if (item && (flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
            expand(window, *tree, item, TVE_TOGGLE, true);
        return 0;
    }
    case WM_KEYDOWN:
        keyDown(window, *tree, wParam);
        return 0;
    case TVM_INSERTITEMA:
        return reinterpret_cast<LRESULT>(insert(window, *tree, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam)));
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(insert(window, *tree, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (isRoot(item)) {
            deleteAll(window, *tree);
            return TRUE;
        }
        if (!find(*tree, item))
            return FALSE;
        deleteItem(window, *tree, item);
        return TRUE;
    }
    case TVM_EXPAND:
        return expand(window, *tree, reinterpret_cast<HTREEITEM>(lParam), UINT(wParam), false);
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        HTREEITEM item = nullptr;
        // The caller puts the handle in the first bytes of the rectangle that receives the answer,
        // so it is read before the rectangle is overwritten.
        std::memcpy(&item, rect, sizeof item);
        if (!find(*tree, item))
            return FALSE;
        int row = rowOf(*tree, item);
        if (row < 0)
            return FALSE;
        Parts parts = partsOf(window, *tree, item, row);
        // Nonzero asks for the label alone, zero for the full width of the row.
        if (wParam) {
            *rect = parts.label;
        } else {
            RECT client {};
            GetClientRect(window, &client);
            *rect = RECT { 0, parts.top, client.right, parts.bottom };
        }
        return TRUE;
    }
    case TVM_GETCOUNT:
        return LRESULT(tree->nodes.size());
    case TVM_GETINDENT:
        return tree->indent;
    case TVM_SETINDENT:
        // At least 11, which leaves a pixel on each side of the 9-pixel button.
        tree->indent = std::max(int(wParam), kButtonSize + 2);
        changed(window, *tree);
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == WPARAM(TVSIL_STATE) ? tree->stateImages : tree->normal);
    case TVM_SETIMAGELIST: {
        HIMAGELIST& slot = wParam == WPARAM(TVSIL_STATE) ? tree->stateImages : tree->normal;
        if (wParam != WPARAM(TVSIL_STATE) && wParam != WPARAM(TVSIL_NORMAL))
            return 0;
        // The old list goes back to the caller; the tree does not destroy it.
        HIMAGELIST old = std::exchange(slot, reinterpret_cast<HIMAGELIST>(lParam));
        changed(window, *tree);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(nextItem(window, *tree, UINT(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (item && !find(*tree, item))
            return FALSE;
        switch (wParam) {
        case TVGN_CARET:
            return select(window, *tree, item, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            // At most one item is highlighted as the drop target, so the old one loses its flag
            // first. A null item only clears the highlight.
            if (Node* old = find(*tree, tree->drop))
                old->state &= ~TVIS_DROPHILITED;
            tree->drop = item;
            if (Node* node = find(*tree, item))
                node->state |= TVIS_DROPHILITED;
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case TVGN_FIRSTVISIBLE: {
            if (!item)
                return FALSE;
            // Opens the ancestors so that rowOf below has a row to return.
            ensureVisible(window, *tree, item);
            tree->scroll = rowOf(*tree, item);
            // The position is clamped here, so an item near the end does not reach the top: of 20
            // rows with 5 to a page, row 18 leaves the scroll at 15.
            changed(window, *tree);
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMA:
        return getItem(*tree, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_GETITEMW:
        return getItem(*tree, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMA:
        return setItem(window, *tree, reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_SETITEMW:
        return setItem(window, *tree, reinterpret_cast<const TVITEMW*>(lParam));
    case TVM_GETITEMSTATE: {
        Node* node = find(*tree, reinterpret_cast<HTREEITEM>(wParam));
        return node ? LRESULT(node->state & UINT(lParam)) : 0;
    }
    case TVM_EDITLABELA:
    case TVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(beginEdit(window, *tree, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(tree->edit);
    case TVM_ENDEDITLABELNOW: {
        if (!tree->edit)
            return FALSE;
        // A nonzero wParam cancels the edit; zero commits it.
        endEdit(window, *tree, wParam == 0);
        return TRUE;
    }
    case TVM_GETVISIBLECOUNT:
        return visibleCount(window, *tree);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        info->hItem = hitTest(window, *tree, info->pt, &info->flags);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (!find(*tree, item))
            return FALSE;
        ensureVisible(window, *tree, item);
        return TRUE;
    }
    case TVM_SORTCHILDREN: {
        auto parent = reinterpret_cast<HTREEITEM>(lParam);
        if (!isRoot(parent) && !find(*tree, parent))
            return FALSE;
        Tree& t = *tree;
        sortChildren(t, isRoot(parent) ? nullptr : parent, wParam != 0, [&t](HTREEITEM a, HTREEITEM b) {
            return sortsBefore(t.nodes.at(a).text, t.nodes.at(b).text);
        });
        changed(window, *tree);
        return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
        auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!sort || !sort->lpfnCompare || (!isRoot(sort->hParent) && !find(*tree, sort->hParent)))
            return FALSE;
        // The comparison sees copies of the data, so that it cannot disturb the sort.
        std::unordered_map<HTREEITEM, LPARAM> data;
        for (const auto& [handle, node] : tree->nodes)
            data[handle] = node.data;
        PFNTVCOMPARE compare = sort->lpfnCompare;
        LPARAM extra = sort->lParam;
        sortChildren(*tree, isRoot(sort->hParent) ? nullptr : sort->hParent, wParam != 0,
                     [&](HTREEITEM a, HTREEITEM b) { return compare(data[a], data[b], extra) < 0; });
        if (alive(window, *tree))
            changed(window, *tree);
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        int old = rowHeight(*tree);
        // The low word is read as signed. Zero or a negative value such as -1 returns to the
        // automatic height.
        tree->itemHeight = int(short(LOWORD(wParam))) > 0 ? int(short(LOWORD(wParam))) : -1;
        changed(window, *tree);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return rowHeight(*tree);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
