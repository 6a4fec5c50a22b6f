// Crossing messages between a thin client's list or tree control and the
// object behind it: the concurrency record that carries one pair, and one
// table of pairs with what the array's or the tree mapper's rules make of
// each (which message is cancelled, which index moves, whether the pair was
// known at all).
#include "tests/hookslots.hpp"
#include "tests/shownmessages.hpp"
#include "tests/treetesting.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <concinfo.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

using objecttesting::SlotScope;
using Box = objecttesting::ShownMessages;

namespace {

using Items = std::vector<long>;

// Stands in a client item for the address of the case's index list.
constexpr long kList = LONG_MIN;

// Stand in items for the ids of the tree's nodes: the hidden root, "a"
// with "a1" below it and "a11" below that, "b", and a node that has left
// the tree.
constexpr long kRoot = -100001;
constexpr long kA = -100002;
constexpr long kA1 = -100003;
constexpr long kA11 = -100004;
constexpr long kB = -100005;
constexpr long kGone = -100006;

using Translate = std::function<long(long)>;

Items translated(const Items& items, const Translate& translate)
{
    Items all;
    for (long item : items)
        all.push_back(translate(item));
    return all;
}

// A pointer value (a single void* would convert to bool).
KelData pointerValue(void* pointer)
{
    KelData value;
    value = pointer;
    return value;
}

// A message as the remote control keeps it: a name and a parameter list.
struct Message {
    Message(const char* name, const Items& items, std::vector<long>* list = nullptr)
        : fName(name)
    {
        for (long item : items) {
            if (item == kList) {
                fParams.push(nullptr, pointerValue(list ? list->data() : nullptr));
                continue;
            }
            fParams.push(nullptr, KelData(item));
        }
        fValue = static_cast<void*>(&fParams);
    }

    Items items()
    {
        Items all;
        for (int i = 0; i < fParams.count(); ++i)
            all.push_back(fParams.elementAt(i)->getType() == kelVoidPtrType ? kList
                                                                             : fParams.elementAt(i)->transformToLong());
        return all;
    }

    KelAtom fName;
    KelParameterList fParams;
    KelData fValue;
};

// --- the record

class Record : public ::testing::Test {
protected:
    Record() { Box::fShown.clear(); }

    SlotScope<decltype(KelMessage::fNativeEditFunc)> fHook { KelMessage::fNativeEditFunc, &Box::show };
};

TEST_F(Record, SingleValueMessagesHaveOneItemAndAnOutOfBoundsItemIsReportedAndEmpty)
{
    KelData server(7L);
    KelData client(5L);
    KelConcurrencyInfo info(KelAtom("fRemove"), server, KelAtom("singleSelectAt"), client);
    EXPECT_EQ(info.clientMessageLength(), 1);
    EXPECT_EQ(info.clientItemAt(0).transformToLong(), 5);
    EXPECT_EQ(info.clientItemAt(1).getType(), kelVoidType);
    ASSERT_EQ(Box::fShown.size(), 1u);
    EXPECT_EQ(Box::fShown[0],
              "Concurrency Control Message Index out of Bounds: Out of bounds client message item index.  Client "
              "message name: 'singleSelectAt', index: 1, when there are: 1 items.");

    info.removeServerItemAt(0, 0);
    EXPECT_TRUE(info.serverMessageCanceled());
    EXPECT_FALSE(info.clientMessageCanceled());
    // The message it was copied from is untouched: only the copy is voided.
    EXPECT_EQ(server.transformToLong(), 7);
}

TEST_F(Record, ItemsOfListsAndTablesAreTheMessagesOwn)
{
    Message server("insert", { 3 });
    Message client("multipleSelect", { 1, 2, 3 });
    KelConcurrencyInfo info(server.fName, server.fValue, client.fName, client.fValue);
    ASSERT_EQ(info.clientKind(), KelConcurrencyInfo::kParameterList);
    EXPECT_EQ(info.clientMessageLength(), 3);
    KelData four(4L);
    info.replaceClientItemAt(2, four);
    EXPECT_EQ(client.items(), (Items { 1, 2, 4 }));

    // Past the list: reported, and nothing is written.
    info.replaceServerItemAt(1, four);
    EXPECT_EQ(server.items(), (Items { 3 }));
    EXPECT_EQ(Box::fShown.size(), 1u);

    KelTable rows;
    rows.set(KelAtom("first"), KelData(10L));
    rows.set(KelAtom("count"), KelData(5L));
    KelData table(&rows);
    KelConcurrencyInfo onTable(KelAtom("getSubArray"), table, client.fName, client.fValue);
    ASSERT_EQ(onTable.serverKind(), KelConcurrencyInfo::kTable);
    EXPECT_EQ(onTable.serverItemAt(1).transformToLong(), 5);
    KelData six(6L);
    onTable.replaceServerItemAt(1, six);
    EXPECT_EQ(rows.get(KelAtom("count")).transformToLong(), 6);
    onTable.removeServerItemAt(0, 0);
    EXPECT_EQ(rows.getLength(), 1);
}

TEST_F(Record, RemovingAnElementOfAnArrayItem)
{
    KelPrimitiveArray<long> selected;
    for (long index : { 2L, 5L, 7L })
        selected.addData(KelData(index));
    KelParameterList params;
    params.push(nullptr, KelData(static_cast<const KelProbeObject*>(&selected)));
    KelData server = pointerValue(&params);
    KelData client(1L);
    KelConcurrencyInfo info(KelAtom("getSelectionSetArray"), server, KelAtom("removeAt"), client);
    info.removeServerItemAt(0, 1);
    ASSERT_EQ(Box::fShown.size(), 1u);
    EXPECT_NE(Box::fShown[0].find("server message function parameter item index. "), std::string::npos);
    info.removeServerItemAt(0, 0);
    EXPECT_EQ(selected.length(), 2);
    EXPECT_EQ(selected.elementAt(0).transformToLong(), 5);
}

// A client message that is an object: its items are the fields its own
// class declares.
TEST_F(Record, ItemsOfAnObjectAreItsOwnFields)
{
    KelRef<SampleFolder> folder(new SampleFolder("top", 4));
    folder->add("a");
    folder->add("b");
    KelData server(1L);
    KelData client;
    folder->getKelData(client);
    KelConcurrencyInfo info(KelAtom("setHide"), server, KelAtom("folderEdited"), client);
    ASSERT_EQ(info.clientKind(), KelConcurrencyInfo::kObject);
    EXPECT_EQ(info.clientMessageLength(), 3);
    EXPECT_EQ(info.clientItemAt(1).transformToLong(), 4);
    KelData name(KelString("renamed"));
    info.replaceClientItemAt(0, name);
    EXPECT_STREQ(static_cast<const char*>(folder->fName), "renamed");
    info.removeClientItemAt(0, 2);
    ASSERT_EQ(folder->fFolders.length(), 1);
    EXPECT_STREQ(static_cast<const char*>(folder->fFolders[0]->fName), "b");
    EXPECT_TRUE(Box::fShown.empty());
    info.removeClientItemAt(0, 3);
    ASSERT_EQ(Box::fShown.size(), 1u);
    EXPECT_NE(Box::fShown[0].find("client message object field index. "), std::string::npos);
}

TEST_F(Record, AnUnknownPairIsShownByName)
{
    KelData server(1L);
    KelData client(2L);
    KelConcurrencyInfo info(KelAtom("fRemove"), server, KelAtom("shuffle"), client);
    info.unexpectedConcurrencyConflictNames();
    ASSERT_EQ(Box::fShown.size(), 1u);
    EXPECT_EQ(Box::fShown[0], "Concurrency control does not recognize a message Id: Unexpected message combination "
                              "during concurrency conflict resolution. Server message name: 'fRemove', client "
                              "message name: 'shuffle'.");
}

// --- the crossing pairs

enum class Cancels { None, Server, Client, Both };

// Whose rules decide: an array's, or a tree mapper's.
enum Resolver { Array, Tree };

struct Case {
    Resolver by;
    const char* server;
    Items serverItems;
    const char* client;
    Items clientItems;
    bool known;
    Cancels cancels;
    // The items after the rules ran; empty when they are as sent.
    Items serverAfter {};
    Items clientAfter {};
    // The client's index list, before and after (c2 may say it is shorter).
    Items list {};
    Items listAfter {};
};

std::string describe(const Case& c)
{
    std::string text = std::string(c.by == Array ? "array: " : "tree: ") + "server " + c.server + " (";
    for (long item : c.serverItems)
        text += std::to_string(item) + " ";
    text += ") against client " + std::string(c.client) + " (";
    for (long item : c.clientItems)
        text += (item == kList ? std::string("list") : std::to_string(item)) + " ";
    return text + ")";
}

// Array messages: server "select" is (index, selected, selection ID),
// client "multipleSelect" (selected, list, length, selection ID), client
// selections (index, selection ID). Tree messages: item 0 is a node id, item
// 1 of "controlNodeExpand" whether it expands.
const Case kCrossingCases[] = {
    // messages that void the other whatever it says
    { Array, "fInvalidate", {}, "singleSelectAt", { 5, 0 }, true, Cancels::Client },
    { Array, "fRemoveAll", {}, "removeAt", { 2 }, true, Cancels::Client },
    { Array, "setHide", { 1 }, "removeAt", { 2 }, true, Cancels::Client },
    { Array, "setDisable", { 1 }, "multipleSelect", { 1, kList, 1, 0 }, true, Cancels::Client, {}, {}, { 3 }, { 3 } },
    { Array, "setHide", { 0 }, "removeAt", { 2 }, true, Cancels::None },
    { Array, "setHide", { 1 }, "length", {}, true, Cancels::None },
    { Array, "fRemove", { 3 }, "queryData", {}, true, Cancels::None },
    { Array, "queryData", {}, "singleSelectAt", { 2, 0 }, true, Cancels::Server },
    { Array, "fRemove", { 3 }, "length", {}, true, Cancels::Server },
    { Array, "fRemove", { 3 }, "getSubArray", {}, true, Cancels::None },
    // a server removal
    { Array, "fRemove", { -1 }, "singleSelectAt", { 5, 0 }, true, Cancels::Server },
    { Array, "fRemove", { 3 }, "singleSelectAt", { 5, 0 }, true, Cancels::None, {}, { 4, 0 } },
    { Array, "fRemove", { 3 }, "singleSelectAt", { 3, 0 }, true, Cancels::Client },
    { Array, "fRemove", { 3 }, "singleSelectAt", { 2, 0 }, true, Cancels::None },
    { Array, "fRemove", { 3 }, "deselectAt", { -1, 0 }, true, Cancels::Client },
    { Array, "fRemove", { 3 }, "removeAt", { 3 }, true, Cancels::Both },
    { Array, "fRemove", { 3 }, "removeAt", { 5 }, true, Cancels::None, {}, { 4 } },
    { Array, "fRemove", { 3 }, "removeAt", { 1 }, true, Cancels::None, { 2 } },
    { Array, "fRemove", { 2 }, "setCellAt", { 5, 1 }, true, Cancels::None },
    { Array, "fRemove", { 2 }, "setCellAt", { 2, 1 }, true, Cancels::Client },
    // the list's last index beyond its length is not the client's
    { Array, "fRemove", { 3 }, "multipleSelect", { 1, kList, 3, 0 }, true, Cancels::None, {}, { 1, kList, 2, 0 },
      { 1, 3, 5, 9 }, { 1, 4, 4, 9 } },
    { Array, "fRemove", { 3 }, "multipleSelect", { 1, kList, 2, 0 }, true, Cancels::None, {}, {}, { 1, 5, 9 },
      { 1, 4, 9 } },
    { Array, "fRemove", { 3 }, "multipleSelect", { 1, kList, 1, 0 }, true, Cancels::Client, {}, {}, { 3 }, { 3 } },
    { Array, "fRemove", { 3 }, "getSelectionSetArray", {}, true, Cancels::None },
    { Array, "fRemove", { 3 }, "shuffle", { 1 }, false, Cancels::None },
    // a server insertion
    { Array, "insert", { -2 }, "singleSelectAt", { 5, 0 }, true, Cancels::Server },
    { Array, "insert", { 3 }, "singleSelectAt", { 3, 0 }, true, Cancels::None, {}, { 4, 0 } },
    { Array, "insert", { 3 }, "removeAt", { 2 }, true, Cancels::None },
    { Array, "insert", { 3 }, "superSelectAt", { -1, 0 }, true, Cancels::Client },
    { Array, "insert", { 3 }, "multipleSelect", { 1, kList, 3, 0 }, true, Cancels::None, {}, {}, { 1, 3, 5, 8 },
      { 1, 4, 6, 8 } },
    { Array, "insert", { 3 }, "getSelectionSetArray", {}, true, Cancels::None },
    { Array, "insert", { 3 }, "shuffle", {}, false, Cancels::None },
    // a server replacement
    { Array, "set", { -1 }, "removeAt", { 3 }, true, Cancels::Server },
    { Array, "set", { 3 }, "removeAt", { 3 }, true, Cancels::Server },
    { Array, "set", { 3 }, "removeAt", { 1 }, true, Cancels::None, { 2 } },
    { Array, "set", { 3 }, "removeAt", { 5 }, true, Cancels::None },
    { Array, "set", { 3 }, "superSelectAt", { 3, 0 }, true, Cancels::Client },
    { Array, "set", { 3 }, "setCellAt", { -1, 0 }, true, Cancels::Client },
    { Array, "set", { 3 }, "singleSelectAt", { 3, 0 }, true, Cancels::None },
    { Array, "set", { 3 }, "shuffle", {}, false, Cancels::None },
    // a server selection
    { Array, "select", { -4, 1, 0 }, "singleSelectAt", { 4, 0 }, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "getSelectionSetArray", {}, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "setCellAt", { 4, 1 }, true, Cancels::None },
    { Array, "select", { 4, 1, 0 }, "singleSelectAt", { 4, 1 }, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "singleSelectAt", { 4, 0 }, true, Cancels::Client },
    { Array, "select", { 4, 1, 0 }, "singleSelectAt", { 2, 0 }, true, Cancels::Client },
    { Array, "select", { 4, 0, 0 }, "singleSelectAt", { 2, 0 }, true, Cancels::None },
    { Array, "select", { 4, 0, 0 }, "deselectAt", { 4, 0 }, true, Cancels::Both },
    { Array, "select", { 4, 1, 0 }, "deselectAt", { 4, 0 }, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "superSelectAt", { 4, 0 }, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "superSelectAt", { -1, 0 }, true, Cancels::Client },
    { Array, "select", { 4, 1, 0 }, "removeAt", { 4 }, true, Cancels::Server },
    { Array, "select", { 4, 1, 0 }, "removeAt", { 2 }, true, Cancels::None, { 3, 1, 0 } },
    { Array, "select", { 4, 1, 0 }, "removeAt", { 6 }, true, Cancels::None },
    { Array, "select", { 4, 1, 0 }, "multipleSelect", { 1, kList, 2, 1 }, true, Cancels::Server, {}, {}, { 4, 6 },
      { 4, 6 } },
    { Array, "select", { 4, 1, 0 }, "multipleSelect", { 1, kList, 2, 0 }, true, Cancels::None, {}, { 1, kList, 1, 0 },
      { 4, 6, 4 }, { 6, 6, 4 } },
    { Array, "select", { 4, 1, 0 }, "multipleSelect", { 1, kList, 1, 0 }, true, Cancels::Client, {}, {}, { 4, 4 },
      { 4, 4 } },
    { Array, "select", { 4, 1, 0 }, "multipleSelect", { 1, kList, 1, 0 }, true, Cancels::None, {}, {}, { 5, 4 },
      { 5, 4 } },
    { Array, "select", { 4, 1, 0 }, "shuffle", {}, false, Cancels::None },
    // the server's selected indexes (here none: see the test of the array)
    { Array, "getSelectionSetArray", {}, "removeAt", { -1 }, true, Cancels::Client },
    { Array, "getSelectionSetArray", {}, "multipleSelect", { 1, kList, 1, 0 }, true, Cancels::None, {}, {}, { 3 }, { 3 } },
    { Array, "getSelectionSetArray", {}, "shuffle", {}, false, Cancels::None },
    // rows and columns
    { Array, "length", {}, "removeAt", { 2 }, true, Cancels::None },
    { Array, "getSubArray", { 10, 10 }, "setCellAt", { 15, 0 }, true, Cancels::Client },
    { Array, "getSubArray", { 10, 10 }, "setCellAt", { 20, 0 }, true, Cancels::None },
    { Array, "getSubArray", { 10, 10 }, "setCellAt", { 9, 0 }, true, Cancels::None },
    { Array, "getSubObjectArray", { 10, -1 }, "setCellAt", { 500, 0 }, true, Cancels::Client },
    { Array, "getSubArray", { 10, 10 }, "setCellAt", { -1, 0 }, true, Cancels::Client },
    { Array, "getSubArray", { 10, 10 }, "removeAt", { 15 }, true, Cancels::None },
    { Array, "showColumn", { 2 }, "setCellAt", { 1, 2 }, true, Cancels::None },
    { Array, "hideColumn", { 2 }, "setCellAt", { 1, 2 }, true, Cancels::Client },
    { Array, "hideColumn", { 2 }, "setCellAt", { 1, 3 }, true, Cancels::None },
    { Array, "setAllColumns", {}, "setCellAt", { 1, 3 }, true, Cancels::Client },
    { Array, "removeAllColumns", {}, "removeAt", { 1 }, true, Cancels::None },
    { Array, "removeColumn", { 2 }, "setCellAt", { 1, 2 }, true, Cancels::Client },
    { Array, "removeColumn", { 2 }, "setCellAt", { 1, 4 }, true, Cancels::None, {}, { 1, 3 } },
    { Array, "removeColumn", { 2 }, "setCellAt", { 1, 1 }, true, Cancels::None },
    { Array, "insertColumn", { 2 }, "setCellAt", { 1, 2 }, true, Cancels::None, {}, { 1, 3 } },
    { Array, "insertColumn", { 2 }, "setCellAt", { 1, 1 }, true, Cancels::None },
    { Array, "setColumn", { 2 }, "setCellAt", { 1, 2 }, true, Cancels::Client },
    { Array, "setCell", { 1, 2 }, "setCellAt", { 1, 2 }, true, Cancels::Server },
    { Array, "setCell", { 1, 2 }, "setCellAt", { 1, 3 }, true, Cancels::None },
    { Array, "setCell", { 1, 2 }, "removeAt", { 1 }, true, Cancels::Server },
    { Array, "setCell", { 1, 2 }, "singleSelectAt", { 1, 0 }, true, Cancels::None },
    { Array, "reorder", { 1 }, "removeAt", { 1 }, false, Cancels::None },

    // the tree: messages that void the other whatever it says
    { Tree, "setHide", { 0 }, "controlNodeExpand", { kA, 1 }, true, Cancels::None },
    { Tree, "setDisable", { 1 }, "controlNodeSelected", { kA }, true, Cancels::Client },
    { Tree, "mapperAddress", { 0 }, "controlNodeExpand", { kA, 1 }, true, Cancels::Client },
    { Tree, "setTree", {}, "controlNodeSelected", { kA }, true, Cancels::Client },
    { Tree, "addNode", { kA, 0 }, "controlNodeExpand", { kA, 0 }, true, Cancels::None },
    // a client expansion
    { Tree, "removeNode", { kGone }, "controlNodeExpand", { kA, 1 }, true, Cancels::Server },
    { Tree, "removeNode", { kA }, "controlNodeExpand", { kA11, 1 }, true, Cancels::Client },
    { Tree, "removeNode", { kA }, "controlNodeExpand", { kB, 1 }, true, Cancels::None },
    { Tree, "replaceNode", { kA1 }, "controlNodeExpand", { kA1, 1 }, true, Cancels::Client },
    { Tree, "clearNodeChildren", { kA, 0 }, "controlNodeExpand", { kGone, 1 }, true, Cancels::Client },
    { Tree, "changeNodeLabel", { kA }, "controlNodeExpand", { kA, 1 }, true, Cancels::None },
    { Tree, "expandNode", { kA }, "controlNodeExpand", { kA, 1 }, true, Cancels::Client },
    { Tree, "expandNode", { kA }, "controlNodeExpand", { kA1, 1 }, true, Cancels::None },
    { Tree, "setColumn", { kA }, "controlNodeExpand", { kA, 1 }, false, Cancels::None },
    // a client collapse
    { Tree, "clearNodeChildren", { kA, 0 }, "controlNodeExpand", { kA, 0 }, true, Cancels::Both },
    { Tree, "removeNode", { kA }, "controlNodeExpand", { kA, 0 }, true, Cancels::Client },
    { Tree, "expandNode", { kA }, "controlNodeExpand", { kA, 0 }, true, Cancels::Client },
    { Tree, "expandNode", { kA1 }, "controlNodeExpand", { kA, 0 }, true, Cancels::Server },
    { Tree, "selectNode", { kA11 }, "controlNodeExpand", { kA, 0 }, true, Cancels::Server },
    { Tree, "selectNode", { kB }, "controlNodeExpand", { kA, 0 }, true, Cancels::None },
    { Tree, "changeNodeType", { kA }, "controlNodeExpand", { kA11, 0 }, true, Cancels::None },
    { Tree, "removeNode", { kA }, "controlNodeExpand", { kA11, 0 }, true, Cancels::Client },
    { Tree, "expandNode", { kA }, "controlNodeExpand", { kA11, 0 }, true, Cancels::None },
    { Tree, "removeNode", { kB }, "controlNodeExpand", { kA, 0 }, true, Cancels::None },
    { Tree, "setColumn", { kA }, "controlNodeExpand", { kA, 0 }, false, Cancels::None },
    // the other client messages
    { Tree, "expandNode", { kA }, "controlNodeSelected", { kA }, true, Cancels::None },
    { Tree, "selectNode", { kA }, "controlNodeSelected", { kB }, true, Cancels::Client },
    { Tree, "selectNode", { kA }, "controlNodeSuperSelect", { kA }, true, Cancels::None },
    { Tree, "changeNodeLabel", { kA }, "controlNodeLabelChange", { kB }, true, Cancels::None },
    { Tree, "changeNodeLabel", { kA }, "controlNodeLabelChange", { kA }, true, Cancels::Client },
    { Tree, "changeNodeType", { kA }, "controlNodeTypeChange", { kA }, true, Cancels::Client },
    { Tree, "changeNodeType", { kA }, "controlNodeLabelChange", { kA }, true, Cancels::None },
    { Tree, "removeNode", { kA }, "controlNodeSuperSelect", { kB }, true, Cancels::Client },
    { Tree, "replaceNode", { kGone }, "controlNodeSelected", { kA }, true, Cancels::Server },
    { Tree, "clearNodeChildren", { kA, 1 }, "controlNodeSelected", { kA11 }, true, Cancels::Client },
    { Tree, "clearNodeChildren", { kA, 1 }, "controlNodeSelected", { kA }, true, Cancels::None },
    { Tree, "removeNode", { kA }, "controlNodeTypeChange", { kB }, true, Cancels::None },
    { Tree, "fRemove", { kA }, "controlNodeSelected", { kA }, false, Cancels::None },
};

Cancels cancelled(const KelConcurrencyInfo& info)
{
    if (info.serverMessageCanceled())
        return info.clientMessageCanceled() ? Cancels::Both : Cancels::Server;
    return info.clientMessageCanceled() ? Cancels::Client : Cancels::None;
}

class Crossing : public ::testing::Test {
protected:
    Crossing() { Box::fShown.clear(); }

    // Runs the case through `resolve`; every mismatch names the case.
    template <class Resolve>
    void check(const Case& c, Resolve resolve, const Translate& translate)
    {
        SCOPED_TRACE(describe(c));
        std::vector<long> list = c.list;
        const Items serverItems = translated(c.serverItems, translate);
        const Items clientItems = translated(c.clientItems, translate);
        Message server(c.server, serverItems);
        Message client(c.client, clientItems, &list);
        KelConcurrencyInfo info(server.fName, server.fValue, client.fName, client.fValue);
        EXPECT_EQ(resolve(info), c.known);
        EXPECT_EQ(cancelled(info), c.cancels);
        EXPECT_EQ(server.items(), c.serverAfter.empty() ? serverItems : translated(c.serverAfter, translate));
        EXPECT_EQ(client.items(), c.clientAfter.empty() ? clientItems : translated(c.clientAfter, translate));
        EXPECT_EQ(list, c.listAfter);
        // No rule reads an item its message lacks.
        EXPECT_TRUE(Box::fShown.empty()) << (Box::fShown.empty() ? "" : Box::fShown[0]);
        Box::fShown.clear();
    }

    SlotScope<decltype(KelMessage::fNativeEditFunc)> fHook { KelMessage::fNativeEditFunc, &Box::show };
};

TEST_F(Crossing, EachPairIsDecidedByTheRulesOfTheObjectBehindTheControl)
{
    KelObjectDataArray array;
    treetesting::ShownTree tree({ "a", "b" });
    tree.show();
    KelTreeNode* a1 = tree.hang(tree.top(0), "a1");
    KelTreeNode* a11 = tree.hang(a1, "a11");
    KelRef<KelTreeNode> gone(tree.hang(tree.top(1), "x"));
    tree.top(1)->childRemoved(0);
    const std::map<long, KelTreeNode*> nodes = { { kRoot, tree.root() }, { kA, tree.top(0) }, { kA1, a1 },
                                                 { kA11, a11 },          { kB, tree.top(1) }, { kGone, gone } };
    const Translate toIds = [&nodes](long item) {
        auto node = nodes.find(item);
        return node == nodes.end() ? item : treetesting::ShownTree::id(node->second);
    };
    const Translate asWritten = [](long item) { return item; };

    for (const Case& c : kCrossingCases) {
        if (c.by == Array)
            check(c, [&](KelConcurrencyInfo& info) { return array.resolveConcurrencyConflict(info); }, asWritten);
        else
            check(c, [&](KelConcurrencyInfo& info) { return tree.fMapper.resolveConcurrencyConflict(info); }, toIds);
    }
}

TEST_F(Crossing, AClientRemovalOrDeselectionLeavesTheSelectedIndexesTheServerSends)
{
    for (const char* client : { "removeAt", "deselectAt" }) {
        SCOPED_TRACE(client);
        KelPrimitiveArray<long> selected;
        for (long index : { 2L, 5L, 7L, 5L })
            selected.addData(KelData(index));
        KelParameterList params;
        params.push(nullptr, KelData(static_cast<const KelProbeObject*>(&selected)));
        KelData server = pointerValue(&params);
        Message message(client, { 5, 0 });
        KelConcurrencyInfo info(KelAtom("getSelectionSetArray"), server, message.fName, message.fValue);
        KelObjectDataArray array;
        EXPECT_TRUE(array.resolveConcurrencyConflict(info));
        EXPECT_EQ(cancelled(info), Cancels::None);
        ASSERT_EQ(selected.length(), 3);
        EXPECT_EQ(selected.elementAt(1).transformToLong(), 7);
        EXPECT_EQ(selected.elementAt(2).transformToLong(), 5);
    }
}

} // namespace
