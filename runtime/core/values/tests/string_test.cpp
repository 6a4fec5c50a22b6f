// KelString: shared nodes and copy on write, borrowed nodes and pinned counts,
// the length limit, reading and editing rules, notification, formatting and
// inserts, and the core's own message table.
#include "color.hpp"
#include "atom.hpp"
#include "keldata.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Node = KelString::Node;

// Reaches the node a string holds, as the value variant and the table reader
// do.
class NodeHolder : public KelString {
public:
    using KelString::KelString;
    Node*& node() { return getData(); }
    // Takes a node held elsewhere, counting it as a new holder.
    void adopt(Node* node)
    {
        staticDecrementAndFree(getData());
        staticIncrement(node);
        getData() = node;
    }
};

// The node of a string that has one: its characters follow the node's
// header.
Node* nodeOf(const KelString& s)
{
    // A string for which isNull() holds has no header before its characters, so callers must not
    // pass one.
    return reinterpret_cast<Node*>(const_cast<char*>(static_cast<const char*>(s)) - sizeof(Node));
}

// Storage of a table buffer, whose nodes are borrowed (count -1).
struct BorrowedNode {
    explicit BorrowedNode(const char* text)
    {
        // The zeroed bytes also end the text, since memcpy copies only its characters. The header,
        // the text and that final zero have to fit into the 64 bytes. They are no heap memory, so
        // a count that led to freeing the node would pass the allocator a pointer it never gave
        // out.
        std::memset(bytes, 0, sizeof bytes);
        node()->refCount = -1;
        node()->length = static_cast<std::uint16_t>(std::strlen(text));
        std::memcpy(node()->text(), text, node()->length);
    }
    Node* node() { return reinterpret_cast<Node*>(bytes); }
    alignas(4) unsigned char bytes[64];
};

TEST(KelString, CopiesShareOneNodeUntilOneIsEdited)
{
    KelString first("shared text");
    KelString copy(first);
    KelString assigned;
    assigned = first;
    EXPECT_EQ(nodeOf(copy), nodeOf(first));
    EXPECT_EQ(nodeOf(assigned), nodeOf(first));
    EXPECT_EQ(nodeOf(first)->refCount, 3);

    // Both edits find the node shared and move to a copy of their own first. Each lets go of the
    // old node, which takes its count from 3 back to 1 and leaves first unchanged.
    copy.toUpper();
    assigned.set(0, 'S', 1);
    EXPECT_STREQ(first, "shared text");
    EXPECT_STREQ(copy, "SHARED TEXT");
    EXPECT_STREQ(assigned, "Shared text");
    EXPECT_EQ(nodeOf(first)->refCount, 1);
    EXPECT_EQ(nodeOf(copy)->refCount, 1);
}

TEST(KelString, BorrowedNodesAreCopiedAndNeverFreed)
{
    BorrowedNode borrowed("table text");
    {
        NodeHolder holder;
        holder.adopt(borrowed.node());
        EXPECT_EQ(borrowed.node()->refCount, -2);

        // Copying and assigning a string do not share a borrowed node, since the new string could
        // outlive the table's buffer; each gets an owned node that starts at 1.
        KelString copy(holder);
        KelString assigned;
        assigned = holder;
        EXPECT_NE(nodeOf(copy), borrowed.node());
        EXPECT_NE(nodeOf(assigned), borrowed.node());
        EXPECT_EQ(nodeOf(copy)->refCount, 1);
        EXPECT_STREQ(copy, "table text");

        // The first edit works on a copy: the table's buffer is not written.
        holder.set(0, 'T', 1);
        holder.insert(5, "-");
        EXPECT_STREQ(holder, "Table- text");
        EXPECT_NE(holder.node(), borrowed.node());
        EXPECT_STREQ(borrowed.node()->text(), "table text");
    }
    // Every holder has gone and the node is still the table's, still borrowed.
    EXPECT_EQ(borrowed.node()->refCount, -1);
    // -1 is the table's own hold and the end of the way back: a decrement leaves it there and
    // frees nothing, where an owned node at 1 would be freed.
    KelString::staticDecrementAndFree(borrowed.node());
    EXPECT_EQ(borrowed.node()->refCount, -1);
}

TEST(KelString, CountsAtTheirLimitStayPinned)
{
    struct Case {
        std::int16_t start;
        bool increment;
        std::int16_t expected;
    };
    // Owned counts run from 1 up to 32767, borrowed ones from -1 down to -32768. A count at its
    // end no longer tells how many holders there are, so it moves in neither direction again. If
    // 32767 went one further in 16 bits it would become -32768 and the owned node would read as
    // borrowed; the other way round, a borrowed node would read as owned and could be freed.
    const Case cases[] = {
        { 32766, true, 32767 },
        { 32767, true, 32767 },
        { 32767, false, 32767 },
        { -32767, true, -32768 },
        { -32768, true, -32768 },
        { -32768, false, -32768 },
        { -2, false, -1 },
    };
    for (const Case& c : cases) {
        BorrowedNode storage("x");
        storage.node()->refCount = c.start;
        if (c.increment)
            KelString::staticIncrement(storage.node());
        else
            KelString::staticDecrementAndFree(storage.node());
        EXPECT_EQ(storage.node()->refCount, c.expected) << c.start << (c.increment ? " +1" : " -1");
    }

    // A pinned owned node outlives its holders and is copied before an edit.
    NodeHolder owner("pinned");
    owner.node()->refCount = 32766;
    std::vector<KelString> copies(3, owner);
    EXPECT_EQ(owner.node()->refCount, 32767);
    copies.clear();
    EXPECT_EQ(owner.node()->refCount, 32767);
    EXPECT_STREQ(owner, "pinned");
    KelString editor(owner);
    editor.toUpper();
    EXPECT_STREQ(owner, "pinned");
    EXPECT_STREQ(editor, "PINNED");
    // A pinned node is not freed by its last holder. Put back to 1, owner's true count now that
    // editor has its own copy, the node goes when owner is destroyed.
    owner.node()->refCount = 1;
}

// An atom's text reaches every thread: copies of it made and dropped on many
// threads at once leave its count as it was, and its node alive.
TEST(KelString, AnAtomsTextIsCopiedSafelyOnManyThreads)
{
    const KelAtom atom("text that every thread copies");
    const KelString& key = *static_cast<_KelAtomRecord*>(atom)->key;
    const Node* node = nodeOf(key);
    ASSERT_EQ(node->refCount, 1);

    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 20000; ++i) {
                // Each round adds two holders and drops both. With 16 threads at most 32 extra
                // holders exist at once, far from the limit where a count is pinned, so a lost
                // update would leave the final count at something other than 1, or free the node
                // under the others.
                KelString copy(key);
                KelString second(copy);
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(node->refCount, 1);
    EXPECT_EQ(nodeOf(key), node);
    EXPECT_STREQ(key, "text that every thread copies");
}

// Short nodes are handed out again once dropped, also by a thread other than
// the one that made them: every string keeps its own characters whatever was
// dropped before it was made, grown past a short node or cut back into one.
TEST(KelString, DroppedNodesAreHandedOutWhole)
{
    // Lengths run from 0 to 39 and the letter changes from one string to the next, so characters
    // left by an earlier holder of a node show up. For i = 27 this gives 27 times the letter b.
    auto textOf = [](int i) { return std::string(static_cast<std::size_t>(i % 40), static_cast<char>('a' + i % 26)); };
    std::vector<std::unique_ptr<KelString>> made;
    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        made.push_back(std::make_unique<KelString>(textOf(i).c_str()));
        expected.push_back(textOf(i));
        if (i % 3 == 0) {
            made.push_back(std::make_unique<KelString>(KelData(i * 7919)));
            expected.push_back(std::to_string(i * 7919));
        }
        // Every fifth round drops a string from the middle, so that later ones can be made from
        // used nodes. Both lists lose the element at the same index and stay in step.
        if (i % 5 == 0 && made.size() > 2) {
            made.erase(made.begin() + static_cast<long>(made.size() / 2));
            expected.erase(expected.begin() + static_cast<long>(expected.size() / 2));
        }
    }
    // Strings made on another thread and dropped here.
    std::vector<std::unique_ptr<KelString>> theirs;
    std::thread([&] {
        for (int i = 0; i < 200; ++i)
            theirs.push_back(std::make_unique<KelString>(KelData(-i)));
    }).join();
    theirs.clear();
    for (int i = 0; i < 100; ++i) {
        auto grown = std::make_unique<KelString>("xyz");
        *grown += std::string(static_cast<std::size_t>(i % 30), '+').c_str();
        if (i % 2)
            grown->truncate(2);
        expected.push_back(i % 2 ? "xy" : "xyz" + std::string(static_cast<std::size_t>(i % 30), '+'));
        made.push_back(std::move(grown));
        made.push_back(std::make_unique<KelString>(KelData(i)));
        expected.push_back(std::to_string(i));
    }
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(std::string(static_cast<const char*>(*made[i])), expected[i]) << "string " << i;
        // Any dropped node may next hold the longest short text.
        if (!expected[i].empty()) {
            EXPECT_GE(malloc_usable_size(nodeOf(*made[i])), sizeof(Node) + 24) << "string " << i;
        }
    }
}

TEST(KelString, TextsBeyondTheLengthFieldAreRefused)
{
    const std::string longest(KelString::kMaxLength, 'x');
    EXPECT_EQ(KelString(longest.c_str()).length(), KelString::kMaxLength);

    const std::string tooLong(KelString::kMaxLength + 1, 'x');
    // Each edit asks for a length above kMaxLength and has to be refused with s left as it was.
    // concat() and insert() miss the limit by one: 3 + (kMaxLength - 2) = kMaxLength + 1. The
    // 70000 is above 65535, the most a 16-bit length can hold, and would wrap to 4464 if it were
    // stored unchecked.
    const std::vector<std::function<void(KelString&)>> edits = {
        [&](KelString&) { KelString s(tooLong.c_str()); },
        [&](KelString& s) { s = tooLong.c_str(); },
        [&](KelString& s) { s.concat(std::string(KelString::kMaxLength - 2, 'y').c_str()); },
        [&](KelString& s) { s.insert(1, std::string(KelString::kMaxLength - 2, 'y').c_str()); },
        [&](KelString& s) { s.set(3, 'y', static_cast<int>(KelString::kMaxLength)); },
        [&](KelString& s) { s.pad(70000, KelString::kelRight, '*'); },
        [&](KelString& s) { s.format("%70000s", "y"); },
        [&](KelString& s) { KelString joined = s + tooLong.c_str(); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        KelString s("abc");
        try {
            edits[i](s);
            ADD_FAILURE() << "edit " << i << " was not refused";
        } catch (const KelString& error) {
            EXPECT_NE(std::strstr(error, "too long"), nullptr) << error;
        }
        EXPECT_STREQ(s, "abc") << "edit " << i;
    }
}

TEST(KelString, ConstructionTakesTheCharactersAsked)
{
    EXPECT_STREQ(KelString("abc", 2), "ab");
    EXPECT_STREQ(KelString("abc", 0), "abc");
    EXPECT_TRUE(KelString(static_cast<const char*>(nullptr)).isNull());
    EXPECT_TRUE(KelString("").isNull());
    EXPECT_TRUE(KEL_EMPTY_STRING.isNull());
    EXPECT_TRUE(KEL_NULL_STRING.isNull());
    EXPECT_EQ(KEL_EMPTY_STRING, KEL_NULL_STRING);
    EXPECT_STREQ(KelString('x', 3), "xxx");
    // A count of 0 means something else for each constructor: with a text it takes the whole text,
    // with a character it gives a node that holds no characters. Such a string is empty without
    // being null, and still compares equal to "".
    KelString none('x', 0);
    EXPECT_FALSE(none.isNull());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.compare(""), 0);
    EXPECT_STREQ(KelString(KelAtom("from atom")), "from atom");
    EXPECT_TRUE(KelString(KEL_NIL_ATOM).isNull());
}

TEST(KelString, ReadingStaysInsideTheText)
{
    const KelString abcd("abcd");
    // A count of -1 reads to the end, and a count that goes past the end is cut to what is there:
    // two characters from index 2 of four. A start at the length itself has nothing to give and
    // yields a null string.
    EXPECT_STREQ(abcd.get(1, -1), "bcd");
    EXPECT_TRUE(abcd.get(4, 1).isNull());
    EXPECT_STREQ(abcd.get(2, 10), "cd");
    EXPECT_STREQ(abcd.right(2), "cd");
    EXPECT_STREQ(abcd.right(9), "abcd");
    EXPECT_STREQ(abcd.left(3), "abc");
    EXPECT_STREQ(abcd.mid(1, 2), "bc");
    EXPECT_EQ(abcd.get(3), 'd');
    EXPECT_EQ(abcd.get(4), 0);
    EXPECT_EQ(abcd.findStr("", 2), 2);
    EXPECT_EQ(abcd.findStr("cd", 1), 2);
    EXPECT_EQ(abcd.findStr("x", 0), -1);
    EXPECT_EQ(abcd.findChar('c'), 2);
    EXPECT_EQ(abcd.findChar('\0'), 4);
    EXPECT_EQ(abcd.findChar('a', 4), -1);
    EXPECT_EQ(KelString().findChar('a'), -1);
}

TEST(KelString, ComparisonsTreatNoNodeAsTheEmptyText)
{
    const KelString empty;
    const KelString a("a");
    EXPECT_EQ(empty.compare(nullptr), 0);
    EXPECT_EQ(a.compare(nullptr), 1);
    EXPECT_EQ(empty.compare("a"), -1);
    EXPECT_EQ(a.compare("b"), -1);
    EXPECT_EQ(KelString("ABC").iCompare("abc"), 0);
    EXPECT_EQ(KelString("abcx").nCompare("abcy", 3), 0);
    EXPECT_EQ(KelString("ABCx").niCompare("abcy", 4), -1);

    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(a == KelAtom("a"));
    EXPECT_TRUE(KelAtom("b") > a);
    EXPECT_TRUE("A" < a);
    EXPECT_TRUE(KelString("a") == a);
    EXPECT_TRUE(!empty);
}

TEST(KelString, EditsFollowTheirIndexRules)
{
    struct Case {
        const char* start;
        // Some edits read from the string they change. concat(s) needs its source's characters
        // until the new text is complete, and insert(1, s.get(0, 2)) puts "ab" after the first
        // character: a, ab, bc. Replacing "a" by "aa" goes on behind the text it has put in, so
        // "aa" ends as "aaaa" and the search does not keep finding its own output.
        std::function<void(KelString&)> edit;
        const char* expected;
    };
    // An index outside the text makes an edit do nothing: del() at -1, insert() at 5 and set() at
    // 4 leave their strings alone. The length itself is allowed for insert(), which then appends.
    // set() may run on past the end once it starts inside, so three z from index 2 turn "abc" into
    // "abzzz". Padding on both sides puts the odd character on the right: 6 - 3 = 3 splits into
    // one and two.
    const Case cases[] = {
        { "abcd", [](KelString& s) { s.del(1, -1); }, "a" },
        { "abcd", [](KelString& s) { s.del(-1, 2); }, "abcd" },
        { "abcd", [](KelString& s) { s.del(1, 2); }, "ad" },
        { "abcd", [](KelString& s) { s.truncate(2); }, "ab" },
        { "abc", [](KelString& s) { s.insert(5, 'x'); }, "abc" },
        { "abc", [](KelString& s) { s.insert(3, "de"); }, "abcde" },
        { "abc", [](KelString& s) { s.insert(1, s.get(0, 2)); }, "aabbc" },
        { "abc", [](KelString& s) { s.set(2, 'z', 3); }, "abzzz" },
        { "abc", [](KelString& s) { s.set(4, 'z', 1); }, "abc" },
        { "abc", [](KelString& s) { s.concat(s); }, "abcabc" },
        { "a/b/", [](KelString& s) { s.stripSlash(); }, "a/b" },
        { "a\\", [](KelString& s) { s.stripSlash(); }, "a" },
        { "aBc", [](KelString& s) { s.toUpper(); }, "ABC" },
        { "aBc", [](KelString& s) { s.toLower(); }, "abc" },
        { "abc", [](KelString& s) { s.reverse(); }, "cba" },
        { "banana", [](KelString& s) { s.replaceChar('a', 'o'); }, "bonono" },
        { "aXbXc", [](KelString& s) { s.searchAndReplace("X", "--"); }, "a--b--c" },
        { "aa", [](KelString& s) { s.searchAndReplace("a", "aa"); }, "aaaa" },
        { "abc", [](KelString& s) { s.pad(6, KelString::kelLeft, '*'); }, "***abc" },
        { "abc", [](KelString& s) { s.pad(6, KelString::kelRight, '*'); }, "abc***" },
        { "abc", [](KelString& s) { s.pad(6, KelString::kelBoth, '*'); }, "*abc**" },
        { "abc", [](KelString& s) { s.pad(2, KelString::kelBoth, '*'); }, "abc" },
        { "  ab  ", [](KelString& s) { s.strip(KelString::kelBoth, " "); }, "ab" },
        { "  ab  ", [](KelString& s) { s.strip(KelString::kelLeft, " "); }, "ab  " },
        { "  ab  ", [](KelString& s) { s.strip(KelString::kelRight, " "); }, "  ab" },
        { "abc", [](KelString& s) { s += 'd'; }, "abcd" },
        { "abc", [](KelString& s) { s += '\0'; }, "abc" },
        { "abc", [](KelString& s) { s += KelAtom("!"); }, "abc!" },
        { "abc", [](KelString& s) { s[1] = 'X'; }, "aXc" },
    };
    for (const Case& c : cases) {
        KelString s(c.start);
        c.edit(s);
        EXPECT_STREQ(s, c.expected) << "from " << c.start;
    }

    KelString empty;
    // An insert at 0 makes a node for a string that has none. set(), del() and toUpper() do not:
    // they find no characters to work on and leave the string null.
    empty.insert(0, 'x');
    EXPECT_STREQ(empty, "x");
    EXPECT_EQ(nodeOf(empty)->refCount, 1);
    KelString none;
    none.set(0, 'x', 1);
    none.del(0, 1);
    none.toUpper();
    EXPECT_TRUE(none.isNull());
    KelString unchanged("abc");
    EXPECT_FALSE(unchanged.searchAndReplace("x", "y"));
    // An empty search text would match at every place without moving on, so it counts as not
    // found.
    EXPECT_FALSE(unchanged.searchAndReplace("", "y"));
}

TEST(KelString, OperatorsBuildNewStrings)
{
    const KelString abc("abc");
    EXPECT_STREQ(abc + 'd', "abcd");
    EXPECT_STREQ('d' + abc, "dabc");
    EXPECT_STREQ(abc + "de", "abcde");
    EXPECT_STREQ("xy" + abc, "xyabc");
    EXPECT_STREQ(KelAtom("at") + abc, "atabc");
    EXPECT_STREQ(abc + abc, "abcabc");
    EXPECT_STREQ(abc, "abc");
}

TEST(KelString, MatchingBracketsAndMnemonicWidths)
{
    struct Case {
        const char* text;
        int from;
        bool include;
        const char* expected;
    };
    // The character at from picks the closing one, and further openings of the same kind have to
    // be closed first: in "(a(b)c)d" the depth goes 1, 2, 1, 0 and the result ends at the second
    // closing bracket. A quote closes with its own character. No bracket at from, or none that
    // closes it, gives the empty text even when the brackets are asked for.
    const Case cases[] = {
        { "(a(b)c)d", 0, false, "a(b)c" },
        { "(a(b)c)d", 0, true, "(a(b)c)" },
        { "x(a)", 0, false, "" },
        { "{[<>]}", 1, true, "[<>]" },
        { "\"q\" r", 0, false, "q" },
        { "(open", 0, true, "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(KelString(c.text).getToMatchingChar(c.from, c.include), c.expected) << c.text;

    EXPECT_EQ(KelString("&File").displayableLength('&'), 4);
    EXPECT_EQ(KelString("A&&B").displayableLength('&'), 3);
    EXPECT_EQ(KelString("plain").displayableLength('&'), 5);
}

// Counts the calls of its callback.
class Listener : public KelProbeObject {
public:
    void changed(KelProbeObject*) { ++fCalls; }
    int fCalls { 0 };
};

TEST(KelString, EditsNotifyOnceAndSelfAssignmentMarksNoChange)
{
    Listener listener;
    KelString s("banana");
    s.addProbe(static_cast<KelProbeCallback>(&Listener::changed), &listener, 1024);

    s.markClean(kelScopeObject);
    s = s;
    // Self-assignment still calls the listener once, but leaves the clean mark set just before.
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_FALSE(s.objectHasChanged(kelScopeObject));

    // The runs build on each other: banana becomes bonono, is padded by 6 to ---bonono---,
    // stripped back and ends as bonono!. Several characters may change in a run, yet the listener
    // must be called once and not for each of them.
    const std::vector<std::function<void(KelString&)>> runs = {
        [](KelString& t) { t.replaceChar('a', 'o'); },
        [](KelString& t) { t.pad(12, KelString::kelBoth, '-'); },
        [](KelString& t) { t.strip(KelString::kelBoth, "-"); },
        [](KelString& t) { t.concat("!"); },
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        listener.fCalls = 0;
        runs[i](s);
        EXPECT_EQ(listener.fCalls, 1) << "run " << i;
    }
    EXPECT_STREQ(s, "bonono!");
    s.removeProbe(static_cast<KelProbeCallback>(&Listener::changed), &listener);
}

struct Message {
    unsigned int id;
    const char* text;
};

// The texts are compared as loaded, with their inserts unfilled. An insert is a number and,
// between exclamation marks, a printf conversion: %1!x! shows the first argument in hex.
const Message kCoreMessages[] = {
    { 2000, "Unknown resource table id in KEL::getResourceTable()" },
    { 2001, "Unable to find master resource (%1!x!)" },
    { 2002, "KelDbgReport: String too long or IO Error" },
    { 2003, "Runtime MetaObject for class '%1!s!' already exists.\nThe second MetaObject will be ignored.\n" },
    { 2004, "MetaObject Clash" },
    { 2005, "Create View Error" },
    { 2006, "Create View From Parent Error" },
    { 2007, "Unknown view type" },
    { 2008, "Unable to find view %1!s! for type %2!s!" },
    { 2009, "View: %1!s! not found!" },
    { 2010, "Unable to find the control, dialog or menu named \"%1!s!\", on class \"%2!s!\",\nThe default one will be loaded." },
    { 2011, "Create View From Table" },
    { 2012, "Out of memory in binary table read" },
    { 2013, "Kel Runtime" },
    { 2014, "Bad binary header sizes in\n%1!s!\nBad Table Format" },
    { 2015, "Resource Fork" },
    { 2016, "Index out of range in %1!s!, index: %2!d!, length: %3!d!" },
    { 2017, "The file '%1!s!' is not a Kel Table file." },
    { 2018, "Unknown format %1!d! specified to KelTable::write()" },
};

TEST(KelStringMessages, TheCoreTableHoldsItsTexts)
{
    for (const Message& m : kCoreMessages) {
        KelString s;
        EXPECT_TRUE(s.loadKpjString(m.id));
        EXPECT_STREQ(s, m.text) << m.id;
    }
    KelString missing("old");
    // The return value is true for an id that is not there as well; the text put in place of the
    // old one is what tells.
    EXPECT_TRUE(missing.loadKpjString(2999));
    EXPECT_STREQ(missing, "STRING RESOURCE #2999 NOT FOUND!");
    // The core has no standard string table.
    EXPECT_TRUE(missing.loadString(2000));
    EXPECT_STREQ(missing, "STRING RESOURCE #2000 NOT FOUND!");
    missing.format(2001u, 5);
    EXPECT_STREQ(missing, "STRING RESOURCE #2001 NOT FOUND!");
}

TEST(KelStringMessages, InsertsAreFilledFromTheArguments)
{
    KelString s;
    s.formatKpjMessage(2016, "T", 5, 3);
    EXPECT_STREQ(s, "Index out of range in T, index: 5, length: 3");
    s.formatKpjMessage(2001, 0x2a);
    EXPECT_STREQ(s, "Unable to find master resource (2a)");
    s.formatKpjMessage(4321);
    EXPECT_STREQ(s, "STRING RESOURCE #4321 NOT FOUND!");

    // An insert without a conversion is taken as text, %n is a line break, %% a percent sign and
    // %0 ends the message, so " ignored" is dropped.
    s.formatMessage("%1 and %2!d!%n%%%0 ignored", "x", 7);
    EXPECT_STREQ(s, "x and 7\n%");
    // The text may be the string's own.
    s = "[%1!s!]";
    // The message points into the node of the string being filled, so the result has to be
    // complete before that node is replaced.
    s.formatMessage(static_cast<const char*>(s), "own");
    EXPECT_STREQ(s, "[own]");

    s.format("%d-%s-%.2f", 3, "x", 1.5);
    EXPECT_STREQ(s, "3-x-1.50");
}

// The text the string shows when filling its inserts failed.
std::string invalidParameterText()
{
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores the address of a new buffer where
    // the buffer argument points, hence the cast of &text; LocalFree() releases it. Asking the
    // system for the text keeps the comparison independent of the system's language.
    DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                FORMAT_MESSAGE_IGNORE_INSERTS,
                            nullptr, ERROR_INVALID_PARAMETER, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string result(text, n);
    LocalFree(text);
    return result;
}

TEST(KelStringMessages, AFailedFillingGivesTheErrorText)
{
    KelString s("kept");
    s.formatMessage("%1!q!", 1);
    ASSERT_FALSE(invalidParameterText().empty());
    EXPECT_EQ(std::string(s), invalidParameterText());
}

// A message text comes from any resource module: its inserts are checked
// against the arguments actually passed, never read beyond them.
TEST(KelStringMessages, InsertsMustHaveTheirArguments)
{
    struct Case {
        const char* message;
        std::function<void(KelString&, const char*)> fill;
        const char* expected; // null: the error's text
    };
    // A pointer other than a text shows as a number; it is never read.
    const void* handle = reinterpret_cast<const void*>(std::uintptr_t { 0x2a });
    // An argument has to exist and fit its conversion. In "%2 %1!d!" the %2 stands without a
    // conversion and so wants a text, but gets 6. In "%3!s!%0%9" the message ends at %0, so the
    // ninth argument is not asked for and the filling succeeds.
    const Case cases[] = {
        { "%9!s!", [](KelString& s, const char* m) { s.formatMessage(m, "one"); }, nullptr },
        { "%2", [](KelString& s, const char* m) { s.formatMessage(m, "one"); }, nullptr },
        { "%1", [](KelString& s, const char* m) { s.formatMessage(m); }, nullptr },
        // A number is no text to show.
        { "%1!s!", [](KelString& s, const char* m) { s.formatMessage(m, 5); }, nullptr },
        { "%2 %1!d!", [](KelString& s, const char* m) { s.formatMessage(m, 5, 6); }, nullptr },
        { "[%1!d!] %2", [](KelString& s, const char* m) { s.formatMessage(m, -3, "two"); }, "[-3] two" },
        { "%1!x!", [&](KelString& s, const char* m) { s.formatMessage(m, handle); }, "2a" },
        { "%3!s!%0%9", [](KelString& s, const char* m) { s.formatMessage(m, 1, 2, "three"); }, "three" },
        { "100%% %n", [](KelString& s, const char* m) { s.formatMessage(m); }, "100% \n" },
    };
    for (const Case& c : cases) {
        KelString s("before");
        c.fill(s, c.message);
        EXPECT_EQ(std::string(s), c.expected ? std::string(c.expected) : invalidParameterText()) << c.message;
    }
}

// Standard strings (the test program's own table) taken as printf formats:
// each conversion is checked and given its own argument; a text that would
// make printf write, read a width from the arguments or read more of them
// than were passed is refused.
TEST(KelStringMessages, NumberedFormatsNeverActAsRawFormats)
{
    struct Case {
        unsigned int id;
        std::function<void(KelString&, unsigned int)> fill;
        const char* expected; // null: the error's text
    };
    // Id 9001 shows three outcomes for one table text: a text argument is shown, a number is
    // refused, and so is a call without arguments. 9000 pads 42 to five places, and in 9006 the
    // percent sign that is shown uses up no argument.
    const Case cases[] = {
        { 9000, [](KelString& s, unsigned int id) { s.format(id, 42, "x"); }, "   42 and x" },
        { 9001, [](KelString& s, unsigned int id) { s.format(id, "text"); }, "text" },
        { 9001, [](KelString& s, unsigned int id) { s.format(id, 12345); }, nullptr },
        { 9001, [](KelString& s, unsigned int id) { s.format(id); }, nullptr },
        { 9002, [](KelString& s, unsigned int id) { s.format(id, "one"); }, nullptr },
        { 9003, [](KelString& s, unsigned int id) { s.format(id, 1, 2); }, nullptr },
        { 9004, [](KelString& s, unsigned int id) { s.format(id, 3, 4); }, nullptr },
        { 9005, [](KelString& s, unsigned int id) { s.format(id, 1); }, nullptr },
        { 9006, [](KelString& s, unsigned int id) { s.format(id, 7ul); }, "100% of 7" },
        { 9007, [](KelString& s, unsigned int id) { s.format(id, 1); }, nullptr },
        { 9008, [](KelString& s, unsigned int id) { s.format(id, 1, 2); }, nullptr },
    };
    for (const Case& c : cases) {
        KelString s("before");
        c.fill(s, c.id);
        EXPECT_EQ(std::string(s), c.expected ? std::string(c.expected) : invalidParameterText()) << c.id;
    }
}

TEST(KelString, WritesItsTextInHexLiterals)
{
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    // Each byte takes four characters, and a literal is closed once it has reached the width; the
    // terminator is written as a byte too. At width 8 both letters fill the first literal and the
    // zero byte starts a second. At width 4 each byte fills one, so a line break follows even the
    // last.
    const Case cases[] = {
        { "AB", 1000, "\"\\x41\\x42\\x00\"" },
        { "AB", 8, "\"\\x41\\x42\"\n\"\\x00\"" },
        { "AB", 4, "\"\\x41\"\n\"\\x42\"\n\"\\x00\"\n" },
        { "", 1000, "\"\\x00\"" },
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        KelString(c.text).writeStringInHex(out, c.width);
        // Writing in hex must not leave the stream in hex: 26 would then come out as 1a.
        out << 26;
        EXPECT_EQ(out.str(), std::string(c.expected) + "26") << c.text << " " << c.width;
    }
}

TEST(KelString, StreamsReadOneWord)
{
    std::istringstream in("first " + std::string(3000, 'w'));
    KelString s;
    s.streamIn(in);
    EXPECT_STREQ(s, "first");
    s.streamIn(in);
    EXPECT_EQ(s.length(), 2051);
    std::ostringstream out;
    KelString("out").streamOut(out);
    EXPECT_EQ(out.str(), "out");
}

} // namespace

TEST(KelString, ValuesConvertToTheirText)
{
    KelAtom name("Converted Name");
    struct Case {
        KelData value;
        const char* text;
    };
    // The char types are shown as numbers, not as characters. Fractions have no trailing zeros and
    // no exponent: 1e21 is written out in full and 1e-7f, too small for the digits kept, becomes
    // 0. The smallest long is written as a subtraction because 2147483648 does not fit a 32-bit
    // long before the minus sign is applied. The nil atom, the empty value and a default colour
    // have no text.
    const Case cases[] = {
        { KelData(true), "1" },
        { KelData(false), "0" },
        { KelData(static_cast<char>(-5)), "-5" },
        { KelData(static_cast<unsigned char>(250)), "250" },
        { KelData(static_cast<short>(-32768)), "-32768" },
        { KelData(static_cast<unsigned short>(65535)), "65535" },
        { KelData(-7), "-7" },
        { KelData(4000000000u), "4000000000" },
        { KelData(-2147483647L - 1), "-2147483648" },
        { KelData(4294967295ul), "4294967295" },
        { KelData(2.5f), "2.5" },
        { KelData(0.125f), "0.125" },
        { KelData(1e-7f), "0" },
        { KelData(1.5), "1.5" },
        { KelData(100.0), "100" },
        { KelData(0.25), "0.25" },
        { KelData(-2.0), "-2" },
        { KelData(0.1), "0.1" },
        { KelData(1e21), "1000000000000000000000" },
        { KelData(name), "Converted Name" },
        { KelData(KEL_NIL_ATOM), "" },
        { KelData(), "" },
        { KelData(KelColor()), "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(KelString(c.value), c.text) << "type " << c.value.getType();
}

TEST(KelString, StringValuesShareTheirNodeEvenABorrowedOne)
{
    KelString owned("shared text");
    KelData value(owned);
    KelString converted(value);
    EXPECT_EQ(nodeOf(converted), nodeOf(owned));
    EXPECT_EQ(nodeOf(owned)->refCount, 3);

    BorrowedNode borrowed("table text");
    NodeHolder holder;
    holder.adopt(borrowed.node());
    {
        KelString viaValue;
        // A value holding the borrowed node, as the table reader stores it.
        KelData tableValue(holder);
        viaValue = tableValue;
        EXPECT_STREQ(viaValue, "table text");
    }
    // holder is the last to let go. A hold on the borrowed node takes its count one step down and
    // a release one step up, so -1 again shows that the value and the strings released what they
    // took.
    holder = "";
    EXPECT_EQ(borrowed.node()->refCount, -1);
}

TEST(KelString, ValueProtocolAndClassChecks)
{
    KelString s("start");
    KelData out;
    s.getKelData(out);
    EXPECT_EQ(out.getType(), kelStringType);
    EXPECT_STREQ(KelString(out), "start");

    s.setKelData(KelData(42));
    EXPECT_STREQ(s, "42");

    KelProbeObject other;
    s.setEqualTo(other);
    EXPECT_STREQ(s, "42") << "an object of another class is ignored";

    EXPECT_EQ(KelAtom(KelData(KelString("Value Atom"))), KelAtom("Value Atom"));
    EXPECT_EQ(KelAtom(KelData(12345)), KEL_NIL_ATOM) << "a number that is no record gives the nil atom";
    KelAtom kept("Kept");
    // A record's address carried as a number is recognised and gives back its atom. The number is
    // an int, so the address has to fit into one.
    kept = KelData(static_cast<int>(reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(KelAtom("Other")))));
    EXPECT_EQ(kept, KelAtom("Other"));
}
