// How an array reconciles a list message it sent to a thin client with a
// message of that client which crossed it on the wire: the client message
// is dropped, the server message is voided, or an index in one of them is
// moved so that both can be applied. Every array class shares these rules.
//
// A rule reads the items of a message only once both names matched, and
// once it cancels a message it leaves the other one's items alone.
#include <array.hpp>
#include <concinfo.hpp>


namespace {

// The message names as atoms, gathered so that the rules compare atoms rather than spell out
// strings. The rule table refers to these members by pointer, so a server message with its own
// rule needs a member here first.
struct ListMessageNames {
    // server messages
    KelAtom fInvalidate { "fInvalidate" };
    KelAtom fRemoveAll { "fRemoveAll" };
    KelAtom fRemove { "fRemove" };
    KelAtom setHide { "setHide" };
    KelAtom setDisable { "setDisable" };
    KelAtom insert { "insert" };
    KelAtom set { "set" };
    KelAtom select { "select" };
    KelAtom showColumn { "showColumn" };
    KelAtom hideColumn { "hideColumn" };
    KelAtom setAllColumns { "setAllColumns" };
    KelAtom removeAllColumns { "removeAllColumns" };
    KelAtom removeColumn { "removeColumn" };
    KelAtom insertColumn { "insertColumn" };
    KelAtom setColumn { "setColumn" };
    KelAtom setCell { "setCell" };
    // client messages
    KelAtom singleSelectAt { "singleSelectAt" };
    KelAtom superSelectAt { "superSelectAt" };
    KelAtom deselectAt { "deselectAt" };
    KelAtom removeAt { "removeAt" };
    KelAtom setCellAt { "setCellAt" };
    KelAtom multipleSelect { "multipleSelect" };
    // both sides
    KelAtom queryData { "queryData" };
    KelAtom evaluateQuery { "evaluateQuery" };
    KelAtom length { "length" };
    KelAtom getSubArray { "getSubArray" };
    KelAtom getSubObjectArray { "getSubObjectArray" };
    KelAtom getSelectionSetArray { "getSelectionSetArray" };
};

// The names are built on the first call and then shared, so no atom is created while static
// objects are still being set up. The language makes this first construction happen once even with
// several threads.
const ListMessageNames& names()
{
    static const ListMessageNames all;
    return all;
}

// One crossing pair, with the items read as the rules read them.
struct Pair {
    KelConcurrencyInfo& info;
    const KelAtom& server;
    const KelAtom& client;

    // Items are read from the message at the time of the call, so a read after setServer or
    // setClient asks for the replaced item.
    long serverLong(int i) { return info.serverItemAt(i).transformToLong(); }
    bool serverBool(int i) { return static_cast<bool>(info.serverItemAt(i)); }
    long clientLong(int i) { return info.clientItemAt(i).transformToLong(); }
    void setServer(int i, long value)
    {
        KelData item(value);
        info.replaceServerItemAt(i, item);
    }
    void setClient(int i, long value)
    {
        KelData item(value);
        info.replaceClientItemAt(i, item);
    }
    // Takes an int, so the item is built from an int and not from a long as in setClient. It
    // writes column numbers and also the length of a selection list.
    void setClientColumn(int i, int value)
    {
        KelData item(value);
        info.replaceClientItemAt(i, item);
    }
    bool clientIs(const KelAtom& name) const { return client == name; }
    template <class... Names>
    bool clientIsOneOf(const Names&... candidates) const
    {
        return ((client == candidates) || ...);
    }
    // The client messages whose item 0 is an element index, which lets the rules read
    // clientLong(0) for all five. A "multipleSelect" is left out because it carries a list of
    // indexes.
    bool clientInIndexGroup() const
    {
        const ListMessageNames& n = names();
        return clientIsOneOf(n.singleSelectAt, n.superSelectAt, n.deselectAt, n.removeAt, n.setCellAt);
    }
};

// The index list of a client "multipleSelect": c1 points at c2 longs. Only
// those c2 are the list; whatever lies past them is not the client's.
struct SelectionList {
    // Works directly on the longs in the client message, without a copy, so changing an index
    // changes the message. The length is read only if there is a pointer, which requires fIndexes
    // to stay declared before fLength.
    explicit SelectionList(Pair& pair)
        : fPair(pair)
        , fIndexes(static_cast<long*>(pair.info.clientItemAt(1).getPtr()))
        , fLength(fIndexes ? static_cast<int>(pair.clientLong(2)) : 0)
    {
        // A negative length counts as an empty list, so that end() never lies before begin().
        if (fLength < 0)
            fLength = 0;
    }

    long* begin() { return fIndexes; }
    long* end() { return fIndexes + fLength; }
    int length() const { return fLength; }

    // The last position holding r, or -1.
    int lastPositionOf(long r) const
    {
        for (int i = fLength - 1; i >= 0; --i)
            if (fIndexes[i] == r)
                return i;
        return -1;
    }
    int firstPositionOf(long r) const
    {
        for (int i = 0; i < fLength; ++i)
            if (fIndexes[i] == r)
                return i;
        return -1;
    }
    // Drops the index at `position`: a one-index list cancels the message
    // instead, since nothing would be left to select.
    void dropAt(int position)
    {
        if (fLength == 1) {
            fPair.info.cancelClientMessage();
            return;
        }
        // Closes the gap by moving the later indexes down. Dropping position 1 of 4, 7, 9 leaves
        // 4, 9, 9 in memory, and the length item becomes 2. fLength keeps the old count, so dropAt
        // must be the last use of the list.
        for (int i = position; i + 1 < fLength; ++i)
            fIndexes[i] = fIndexes[i + 1];
        fPair.setClientColumn(2, fLength - 1);
    }

    Pair& fPair;
    long* fIndexes;
    int fLength;
};

// A server message about no element is void.
bool voidsServerForNegativeIndex(Pair& p, long r)
{
    // Returning true tells the calling rule that the pair is settled and that it must not read the
    // client's items.
    if (r >= 0)
        return false;
    p.info.cancelServerMessage();
    return true;
}

// The server removed element r.
bool serverRemoved(Pair& p)
{
    const ListMessageNames& n = names();
    const long r = p.serverLong(0);
    if (voidsServerForNegativeIndex(p, r))
        return true;
    if (p.clientInIndexGroup()) {
        const long c = p.clientLong(0);
        if (c < 0) {
            p.info.cancelClientMessage();
            return true;
        }
        // Both sides removed an element. For the same one, neither message is needed any more.
        // Otherwise the higher index moves down by one: with the server at 5, a client removal at
        // 7 becomes 6, while one at 2 turns the server's 5 into 4.
        if (p.clientIs(n.removeAt)) {
            if (c == r) {
                p.info.cancelClientMessage();
                p.info.cancelServerMessage();
            } else if (c > r) {
                p.setClient(0, c - 1);
            } else {
                p.setServer(0, r - 1);
            }
            return true;
        }
        if (c == r)
            p.info.cancelClientMessage();
        else if (c > r && !p.clientIs(n.setCellAt))
            p.setClient(0, c - 1);
        return true;
    }
    if (p.clientIs(n.multipleSelect)) {
        SelectionList list(p);
        for (long& index : list)
            if (index > r)
                --index;
        const int position = list.lastPositionOf(r);
        if (position >= 0)
            list.dropAt(position);
        return true;
    }
    // A request for the selection set stands beside the removal with nothing changed. Any other
    // client message that gets here is reported as unresolved.
    return p.clientIs(n.getSelectionSetArray);
}

// The server inserted an element at r.
bool serverInserted(Pair& p)
{
    const ListMessageNames& n = names();
    const long r = p.serverLong(0);
    if (voidsServerForNegativeIndex(p, r))
        return true;
    // The element that was at r has moved up, so equality counts as well: after an insertion at 3,
    // a client index of 3 becomes 4 and an index of 2 stays.
    if (p.clientInIndexGroup()) {
        const long c = p.clientLong(0);
        if (c < 0)
            p.info.cancelClientMessage();
        else if (c >= r)
            p.setClient(0, c + 1);
        return true;
    }
    if (p.clientIs(n.multipleSelect)) {
        SelectionList list(p);
        // The same shift for a whole list: an insertion at 3 turns 1, 3, 5 into 1, 4, 6. No index
        // is dropped, since an insertion takes no element away.
        for (long& index : list)
            if (index >= r)
                ++index;
        return true;
    }
    return p.clientIs(n.getSelectionSetArray);
}

// The server replaced element r.
bool serverReplaced(Pair& p)
{
    const ListMessageNames& n = names();
    const long r = p.serverLong(0);
    if (voidsServerForNegativeIndex(p, r))
        return true;
    // A client that removed r has nothing left to replace, so the server message is voided and the
    // removal stands. A removal below r shifts the replacement down by one, and one above r
    // affects neither message.
    if (p.clientIs(n.removeAt)) {
        const long c = p.clientLong(0);
        if (c < 0)
            p.info.cancelClientMessage();
        else if (c == r)
            p.info.cancelServerMessage();
        else if (c < r)
            p.setServer(0, r - 1);
        return true;
    }
    // These two were aimed at the old content of the element, so they are dropped when it was
    // replaced. On other elements they stand.
    if (p.clientIsOneOf(n.superSelectAt, n.setCellAt)) {
        const long c = p.clientLong(0);
        if (c < 0 || c == r)
            p.info.cancelClientMessage();
        return true;
    }
    // These selection messages stand even for the replaced element, because a replacement moves no
    // index.
    return p.clientIsOneOf(n.singleSelectAt, n.deselectAt, n.multipleSelect, n.getSelectionSetArray);
}

// The server selected or deselected element r for selection ID s2.
bool serverSelected(Pair& p)
{
    const ListMessageNames& n = names();
    const long r = p.serverLong(0);
    // This test comes before any client item is read, since a message without an element is void
    // whatever the client sent.
    if (r == kelNoIndex) {
        p.info.cancelServerMessage();
        return true;
    }
    if (p.clientIs(n.getSelectionSetArray)) {
        p.info.cancelServerMessage();
        return true;
    }
    if (p.clientIs(n.setCellAt))
        return true;
    // These three carry their selection ID in item 1, to be compared with the server's item 2. A
    // "removeAt" is kept out of the comparison but joins the index rules below.
    const bool selectionByIndex = p.clientIsOneOf(n.singleSelectAt, n.deselectAt, n.superSelectAt);
    if (selectionByIndex && p.serverLong(2) != p.clientLong(1)) {
        p.info.cancelServerMessage();
        return true;
    }
    if (selectionByIndex || p.clientIs(n.removeAt)) {
        const long c = p.clientLong(0);
        if (c < 0) {
            p.info.cancelClientMessage();
            return true;
        }
        const bool selected = p.serverBool(1);
        // Both messages concern the same element. A client "singleSelectAt" gives way to the
        // server. A "deselectAt" voids the server message, and if the server deselected too, both
        // are dropped because the sides already agree. A "superSelectAt" or "removeAt" voids the
        // server message and stands.
        if (c == r) {
            if (p.clientIs(n.singleSelectAt)) {
                p.info.cancelClientMessage();
            } else if (p.clientIs(n.deselectAt)) {
                p.info.cancelServerMessage();
                if (!selected)
                    p.info.cancelClientMessage();
            } else {
                p.info.cancelServerMessage();
            }
            return true;
        }
        // On different elements, a removal below r moves the server's index down, so 6 becomes 5
        // when the client removed 2. A single selection elsewhere is dropped if the server has
        // just selected r, but stands if it deselected r.
        if (p.clientIs(n.removeAt) && c < r)
            p.setServer(0, r - 1);
        else if (p.clientIs(n.singleSelectAt) && selected)
            p.info.cancelClientMessage();
        return true;
    }
    if (p.clientIs(n.multipleSelect)) {
        // In this message the selection ID is item 3, after the list pointer and its length.
        if (p.serverLong(2) != p.clientLong(3)) {
            p.info.cancelServerMessage();
            return true;
        }
        SelectionList list(p);
        // The server has decided about r, so r is taken out of the client's list and the other
        // indexes still apply. If r was the whole list, dropAt cancels the message.
        const int position = list.firstPositionOf(r);
        if (position >= 0)
            list.dropAt(position);
        return true;
    }
    return false;
}

// The server sent its selected indexes; a client removal or
// deselection takes its index out of them.
bool serverSentSelection(Pair& p)
{
    const ListMessageNames& n = names();
    if (p.clientIsOneOf(n.removeAt, n.deselectAt)) {
        const long c = p.clientLong(0);
        if (c < 0) {
            p.info.cancelClientMessage();
            return true;
        }
        // The item arrives as a general object, so the cast checks that it really is an array. If
        // it is not, both messages are left as they are.
        auto* selection = dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(p.info.serverItemAt(0)));
        if (!selection)
            return true;
        // The length may be read once because the loop stops right after its removal. What is
        // removed is the position i that holds the value c, not position c.
        const long count = selection->length();
        for (long i = 0; i < count; ++i) {
            if (selection->elementAt(i).transformToLong() == c) {
                selection->removeAt(i, 1, false);
                break;
            }
        }
        return true;
    }
    return p.clientIsOneOf(n.singleSelectAt, n.superSelectAt, n.multipleSelect, n.getSelectionSetArray,
                           n.setCellAt);
}

// A length refers to no element, so there is nothing to move and both messages stand.
bool serverSentLength(Pair&) { return true; }

// A cell edit inside the rows being sent is dropped; the client
// gets the rows anew.
bool serverSentRows(Pair& p)
{
    if (!p.clientIs(names().setCellAt))
        return true;
    const long row = p.clientLong(0);
    if (row < 0) {
        p.info.cancelClientMessage();
        return true;
    }
    // The server sends rows from first up to, but not including, first + count. With 10 and 5,
    // edits in rows 10 to 14 are dropped and one in row 15 stands. A count of -1 sets no upper
    // limit.
    const long first = p.serverLong(0);
    const long count = p.serverLong(1);
    if (row >= first && (count == -1 || row < first + count))
        p.info.cancelClientMessage();
    return true;
}

bool serverShowedColumn(Pair&) { return true; }

// An edit in the hidden column is dropped. Hiding does not renumber the columns here, so edits in
// other columns keep their number.
bool serverHidColumn(Pair& p)
{
    if (p.clientIs(names().setCellAt) && p.clientLong(1) == p.serverLong(0))
        p.info.cancelClientMessage();
    return true;
}

// Serves both setting and removing all columns: a column number from before either change cannot
// be relied on, so the edit is dropped whatever its column.
bool serverResetColumns(Pair& p)
{
    if (p.clientIs(names().setCellAt))
        p.info.cancelClientMessage();
    return true;
}

bool serverRemovedColumn(Pair& p)
{
    if (!p.clientIs(names().setCellAt))
        return true;
    // After column 2 is removed, an edit in column 2 is dropped, one in column 5 moves to 4 and
    // one in column 1 stays.
    const long column = p.clientLong(1);
    const long removed = p.serverLong(0);
    if (column == removed)
        p.info.cancelClientMessage();
    else if (column > removed)
        p.setClientColumn(1, static_cast<int>(column - 1));
    return true;
}

bool serverInsertedColumn(Pair& p)
{
    if (!p.clientIs(names().setCellAt))
        return true;
    const long column = p.clientLong(1);
    // The column that stood at the insertion point has moved up too, so for an insertion at 2 an
    // edit in column 2 becomes 3.
    if (column >= p.serverLong(0))
        p.setClientColumn(1, static_cast<int>(column + 1));
    return true;
}

bool serverReplacedColumn(Pair& p)
{
    if (p.clientIs(names().setCellAt) && p.clientLong(1) == p.serverLong(0))
        p.info.cancelClientMessage();
    return true;
}

// Here the client wins: its own edit of the same cell, or its removal of the cell's row, voids the
// server message. In both messages item 0 is the row and item 1 the column.
bool serverSetCell(Pair& p)
{
    const ListMessageNames& n = names();
    if (p.clientIs(n.setCellAt) && p.clientLong(1) == p.serverLong(1) && p.clientLong(0) == p.serverLong(0))
        p.info.cancelServerMessage();
    if (p.clientIs(n.removeAt) && p.clientLong(0) == p.serverLong(0))
        p.info.cancelServerMessage();
    return true;
}

// The rules that the server message alone selects, once the general ones
// did not decide.
struct ServerRule {
    // A pointer to the member rather than an atom, since the atoms are built at run time while the
    // table is a constant.
    KelAtom ListMessageNames::*name;
    bool (*resolve)(Pair&);
};

constexpr ServerRule kServerRules[] = {
    { &ListMessageNames::fRemove, serverRemoved },
    { &ListMessageNames::insert, serverInserted },
    { &ListMessageNames::set, serverReplaced },
    { &ListMessageNames::select, serverSelected },
    { &ListMessageNames::getSelectionSetArray, serverSentSelection },
    { &ListMessageNames::length, serverSentLength },
    { &ListMessageNames::getSubArray, serverSentRows },
    { &ListMessageNames::getSubObjectArray, serverSentRows },
    { &ListMessageNames::showColumn, serverShowedColumn },
    { &ListMessageNames::hideColumn, serverHidColumn },
    { &ListMessageNames::setAllColumns, serverResetColumns },
    { &ListMessageNames::removeAllColumns, serverResetColumns },
    { &ListMessageNames::removeColumn, serverRemovedColumn },
    { &ListMessageNames::insertColumn, serverInsertedColumn },
    { &ListMessageNames::setColumn, serverReplacedColumn },
    { &ListMessageNames::setCell, serverSetCell },
};

} // namespace

// Returns true once the pair is settled, which includes leaving both messages untouched, and false
// if no rule covers it. The general rules run first and their order decides which one applies; the
// table is reached only by what they leave over.
bool KelBaseArray::resolveConcurrencyConflict(KelConcurrencyInfo& info) const
{
    const ListMessageNames& n = names();
    Pair p { info, info.serverMessageName(), info.clientMessageName() };
    const KelAtom& server = p.server;

    if (server == n.fInvalidate) {
        info.cancelClientMessage();
        return true;
    }
    // A true flag drops client messages that address elements by index or list; a false flag drops
    // nothing. Either way the pair is settled here, so the query rules below never see these two
    // server messages.
    if (server == n.setHide || server == n.setDisable) {
        if (p.serverBool(0) && (p.clientInIndexGroup() || p.clientIs(n.multipleSelect)))
            info.cancelClientMessage();
        return true;
    }
    // This has to come before the next test: when both sides sent a query, both messages are kept,
    // whereas the next test would void the server's.
    if (p.clientIsOneOf(n.queryData, n.evaluateQuery))
        return true;
    if (server == n.queryData || server == n.evaluateQuery || p.clientIs(n.length)) {
        info.cancelServerMessage();
        return true;
    }
    // Placed ahead of the fRemoveAll rule, so a client's request for rows survives the removal of
    // all elements.
    if (p.clientIsOneOf(n.getSubArray, n.getSubObjectArray))
        return true;
    if (server == n.fRemoveAll) {
        info.cancelClientMessage();
        return true;
    }
    // The names in the table are distinct, so at most one entry matches, and its answer is final
    // even when it is false.
    for (const ServerRule& rule : kServerRules)
        if (server == n.*rule.name)
            return rule.resolve(p);
    return false;
}
