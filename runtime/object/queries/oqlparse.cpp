// The query language's parse nodes and the parser that builds them from
// text.
#include <oqlparse.hpp>

#include <keldebug.hpp>
#include <objectregister.hpp>

#include <platform/kernel.hpp>

#include <cstdio>

namespace {

// An empty name becomes KEL_NIL_ATOM, as for the item "{a}", which has no name, or the lower bound
// left out in "[.7]".
KelAtom nameOf(const KelString& text)
{
    return text.isEmpty() ? KEL_NIL_ATOM : KelAtom(text);
}

// A node appended to its parent, which holds it from then on.
template <class Node>
Node* appendNode(KelOQLParseNode& parent, Node* node)
{
    // The parent gets the node while it is still empty; its sub-query is parsed afterwards. A
    // refusal further down therefore leaves half-built nodes in the parent, and parseQuery is what
    // removes them.
    parent.addChildNode(node);
    return node;
}

// The delimited text whose opener stands at `at`, delimiters included;
// empty when there is no opener there or no closer for it.
KelString delimitedAt(const KelString& text, int at)
{
    return text.getToMatchingChar(at, true);
}

// Drops one character at each end: "{a b}" gives "a b". Under two characters mid would get a
// negative length, so the empty text of a missing closer just stays empty.
KelString inner(const KelString& delimited)
{
    return delimited.length() >= 2 ? delimited.mid(1, delimited.length() - 2) : KelString();
}

// Nothing between the brackets leaves the bounds as the node was constructed; "5" sets both bounds
// to 5 without marking a range; "2.7" is a range from 2 to 7. Bounds are kept as names: nothing
// here checks that they are numbers or in order.
void setBounds(KelOQLArrayNode& node, KelString bounds)
{
    if (bounds.isEmpty())
        return;
    int dot = bounds.findChar('.');
    if (dot < 0) {
        node.fLowerBound = nameOf(bounds);
        node.fUpperBound = nameOf(bounds);
        return;
    }
    // The dot alone makes a range, even with a side left out: ".7" has a nil lower bound, and "2."
    // keeps the upper bound the node was built with.
    node.fIsRange = true;
    node.fLowerBound = nameOf(bounds.left(dot));
    KelString rest = bounds.mid(dot + 1, bounds.length() - dot - 1);
    if (!rest.isEmpty())
        node.fUpperBound = nameOf(rest);
}

} // namespace

// ---------------------------------------------------------------------------
// The parser. Items are blank-separated; a sub-query in delimiters is taken
// from the whole text, so it may hold blanks of its own. Sub-queries are
// parsed by recursion, so their nesting is bounded: a text from a client
// must not run the parser, or the evaluation after it, off its stack.

namespace {

// Where a refused text went too deep: the offset of the opener, in the text
// the caller gave.
struct QueryParse {
    int fTooDeepAt { -1 };
};

// Declared ahead because parseItems and parseSub call each other. base is the offset of text
// within the caller's whole text, and depth counts the sub-queries around it, 0 at the top.
bool parseItems(KelOQLParseNode& node, const KelString& text, int base, int depth, QueryParse& parse);

// The sub-query delimited at `at` parsed into `node`; false when it nests
// too deep.
bool parseSub(KelOQLParseNode& node, const KelString& sub, int at, int base, int depth, QueryParse& parse)
{
    // A missing opener or closer is not an error: the node stays without children, and the caller
    // goes on behind the token.
    if (sub.isEmpty())
        return true;
    // Tested before recursing: the items of a sub-query at depth kelMaxQueryNesting are still
    // parsed, and one opened inside it is refused.
    if (depth + 1 > kelMaxQueryNesting) {
        parse.fTooDeepAt = base + at;
        return false;
    }
    // The inner text begins one past the opener. In "a{b{c}}" the outer brace is at 1, so "b{c}"
    // starts at 2, and its own brace, at 1 in that piece, would be reported as offset 3.
    return parseItems(node, inner(sub), base + at + 1, depth + 1, parse);
}

// Appends a node for each item, left to right, and recurses through parseSub for what stands in
// delimiters. It stops at the first refusal; a text that is empty or all blanks adds nothing and
// succeeds.
bool parseItems(KelOQLParseNode& node, const KelString& text, int base, int depth, QueryParse& parse)
{
    const int length = text.length();
    const char* chars = text;
    int pos = 0;
    while (pos < length) {
        while (pos < length && chars[pos] == ' ')
            ++pos;
        if (pos >= length)
            break;
        // The token ends at the next blank, which may lie inside a sub-query: "f{a b}" gives the
        // token "f{a". It tells the item's kind and name, while the delimited part is looked up in
        // text by position.
        int end = pos;
        while (end < length && chars[end] != ' ')
            ++end;
        const KelString token = text.mid(pos, end - pos);
        const int colon = token.findChar(':');
        const int bracket = token.findChar('[');
        const int brace = token.findChar('{');
        // The order of the tests matters: "t:{a[1]}" holds a bracket too but is a tag, and
        // "list[0]{a}" holds a brace but is an array.
        if (colon >= 0) {
            KelOQLTagNode* tag = appendNode(node, new KelOQLTagNode(nameOf(token.left(colon))));
            const KelString sub = delimitedAt(text, pos + colon + 1);
            if (!parseSub(*tag, sub, pos + colon + 1, base, depth, parse))
                return false;
            // Straight past the closer: an item written right after it is
            // read whole. Without a closer the rest of the token is spent.
            pos = sub.isEmpty() ? end : pos + colon + 1 + sub.length();
        } else if (bracket >= 0) {
            KelOQLArrayNode* array = appendNode(node, new KelOQLArrayNode(nameOf(token.left(bracket))));
            setBounds(*array, inner(delimitedAt(text, pos + bracket)));
            if (brace >= 0) {
                // The element query goes into a nameless complex field, the array's first child,
                // which is where kelQueryArrayElements looks for it. In "list[0] {a}" the blank
                // makes "{a}" an item of its own instead.
                KelOQLComplexFieldNode* element = appendNode(*array, new KelOQLComplexFieldNode(KEL_NIL_ATOM));
                const KelString sub = delimitedAt(text, pos + brace);
                if (!parseSub(*element, sub, pos + brace, base, depth, parse))
                    return false;
                pos = sub.isEmpty() ? end : pos + brace + sub.length();
            } else {
                // A star is looked for just where there is no element query; with one, a star
                // inside the braces belongs to the sub-item.
                if (token.findChar('*') >= 0)
                    array->fIsFlagged = true;
                pos = end;
            }
        } else if (brace >= 0) {
            KelOQLComplexFieldNode* field = appendNode(node, new KelOQLComplexFieldNode(nameOf(token.left(brace))));
            const KelString sub = delimitedAt(text, pos + brace);
            if (!parseSub(*field, sub, pos + brace, base, depth, parse))
                return false;
            pos = sub.isEmpty() ? end : pos + brace + sub.length();
        } else {
            // The first star is cut out before the name becomes an atom: "*size" and "size*" both
            // give a flagged member called size. KelProbedQueryHandler::handleLeafData leaves
            // flagged leaves unwatched.
            KelString name = token;
            const int star = name.findChar('*');
            if (star >= 0)
                name.del(star, 1);
            KelOQLMemberNode* member = appendNode(node, new KelOQLMemberNode(nameOf(name)));
            if (star >= 0)
                member->fIsFlagged = true;
            pos = end;
        }
    }
    return true;
}

} // namespace

// Adds the items of text behind any children the node already has, so a second call extends the
// query. On a refusal the list is cut back to its earlier length and false is returned.
bool KelOQLParseNode::parseQuery(const KelString& text)
{
    KelArray<KelOQLParseNode>* children = getChildList();
    // Remembered before parsing, so that a refusal takes off just this call's nodes: with 2
    // children before and 5 after, removeAt(2, 3) drops the last three.
    const long before = children ? children->length() : 0;
    QueryParse parse;
    if (parseItems(*this, text, 0, 0, parse))
        return true;
    // Nothing of a refused text stays.
    if (children && children->length() > before)
        children->removeAt(before, children->length() - before);
    char message[160];
    std::snprintf(message, sizeof message,
                  "KelOQLParseNode::parseQuery: the query nests deeper than %d levels at offset %d; "
                  "it is refused.\n",
                  kelMaxQueryNesting, parse.fTooDeepAt);
    OutputDebugString(message);
    return false;
}

// ---------------------------------------------------------------------------
// The nodes

KelOQLParseNode& KelOQLParseNode::operator=(const KelOQLParseNode& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// Subclasses must override this. Should the assertion let the call go on, the base answers as a
// member node, because the function needs some value to return.
KelOQLParseNodeType KelOQLParseNode::getType()
{
    KEL_ASSERT_MSG(false, "Pure virtual function");
    return kelMemberNode;
}

void KelOQLParseNode::addChildNode(KelOQLParseNode*)
{
    KEL_ASSERT_MSG(false, "Pure virtual function");
}

KelArray<KelOQLParseNode>* KelOQLParseNode::getChildList()
{
    // Null means a node without a child list, so callers test the result before using it, as
    // parseQuery and kelQueryArrayElements do.
    return nullptr;
}

KelOQLTagNode::KelOQLTagNode(const KelOQLTagNode& other)
    : KelOQLParseNode(other), fTag(other.fTag), fSubNodes(other.fSubNodes)
{
}

KelOQLTagNode& KelOQLTagNode::operator=(const KelOQLTagNode& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelOQLParseNode::operator=(other);
        fTag = other.fTag;
        fSubNodes = other.fSubNodes;
    }
    return *this;
}

void KelOQLTagNode::addChildNode(KelOQLParseNode* node)
{
    fSubNodes.add(node);
}

// The flag is a KelNum<bool>, an object of its own; the cast takes its bare value, and the copy
// builds its own flag from that.
KelOQLMemberNode::KelOQLMemberNode(const KelOQLMemberNode& other)
    : KelOQLParseNode(other), fMemberName(other.fMemberName), fIsFlagged(static_cast<bool>(other.fIsFlagged))
{
}

KelOQLMemberNode& KelOQLMemberNode::operator=(const KelOQLMemberNode& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelOQLParseNode::operator=(other);
        fMemberName = other.fMemberName;
        fIsFlagged = static_cast<bool>(other.fIsFlagged);
    }
    return *this;
}

KelOQLComplexFieldNode::KelOQLComplexFieldNode(const KelOQLComplexFieldNode& other)
    : KelOQLMemberNode(other), fSubNodes(other.fSubNodes)
{
}

KelOQLComplexFieldNode& KelOQLComplexFieldNode::operator=(const KelOQLComplexFieldNode& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelOQLMemberNode::operator=(other);
        fSubNodes = other.fSubNodes;
    }
    return *this;
}

void KelOQLComplexFieldNode::addChildNode(KelOQLParseNode* node)
{
    fSubNodes.add(node);
}

KelOQLArrayNode::KelOQLArrayNode(const KelOQLArrayNode& other)
    : KelOQLComplexFieldNode(other), fLowerBound(other.fLowerBound), fUpperBound(other.fUpperBound)
{
}

KelOQLArrayNode& KelOQLArrayNode::operator=(const KelOQLArrayNode& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelOQLComplexFieldNode::operator=(other);
        fLowerBound = other.fLowerBound;
        fUpperBound = other.fUpperBound;
    }
    return *this;
}

// ==== class glue

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelOQLParseNodeType, "KelOQLParseNodeType", KEL_OBJECT)

KEL_FNOFT_H(KelOQLParseNode)
KEL_FNOFT_V(KelOQLParseNode, KelOQLParseNodeType, (), 0)
KEL_FNOFT_T(KelOQLParseNode)
KEL_FNOFT_E(KelOQLParseNode, getType, kelAdapter)
KEL_FNOFT_ET(KelOQLParseNode)
KEL_FNOPT_H(KelOQLParseNode, KelObject, 1)
KEL_FNOPT_E(KelOQLParseNode, 0)
KEL_FNOPT_T(KelOQLParseNode)
KEL_FIOFT_H(KelOQLParseNode)
KEL_FIOFT_T(KelOQLParseNode)
KEL_FIOFT_ET(KelOQLParseNode)
KEL_FIOPT_H(KelOQLParseNode, KelObject, 0)
KEL_FIOPT_T(KelOQLParseNode)
KEL_CTC(KelOQLParseNode, 0, KEL_OBJECT)
KEL_CREATE(KelOQLParseNode)
KEL_GET_MO(KelOQLParseNode)

KEL_FNOFT_H(KelOQLTagNode)
KEL_FNOFT_T(KelOQLTagNode)
KEL_FNOFT_ET(KelOQLTagNode)
KEL_FNOPT_H(KelOQLTagNode, KelOQLParseNode, 0)
KEL_FNOPT_T(KelOQLTagNode)
KEL_FIOFT_H(KelOQLTagNode)
KEL_FIOFT_V(KelOQLTagNode, KelAtomString, 0)
KEL_FIOFT_V(KelOQLTagNode, KelArray<KelOQLParseNode>, 1)
KEL_FIOFT_T(KelOQLTagNode)
KEL_FIOFT_E(KelOQLTagNode, fTag)
KEL_FIOFT_E(KelOQLTagNode, fSubNodes)
KEL_FIOFT_ET(KelOQLTagNode)
KEL_FIOPT_H(KelOQLTagNode, KelOQLParseNode, 2)
KEL_FIOPT_E(KelOQLTagNode, 0, 0)
KEL_FIOPT_E(KelOQLTagNode, 1, 0)
KEL_FIOPT_T(KelOQLTagNode)
KEL_CTC(KelOQLTagNode, 0, KEL_OBJECT)
KEL_CREATE(KelOQLTagNode)
KEL_GET_MO(KelOQLTagNode)

KEL_FNOFT_H(KelOQLMemberNode)
KEL_FNOFT_T(KelOQLMemberNode)
KEL_FNOFT_ET(KelOQLMemberNode)
KEL_FNOPT_H(KelOQLMemberNode, KelOQLParseNode, 0)
KEL_FNOPT_T(KelOQLMemberNode)
KEL_FIOFT_H(KelOQLMemberNode)
KEL_FIOFT_V(KelOQLMemberNode, KelAtomString, 0)
KEL_FIOFT_V(KelOQLMemberNode, KelNum<bool>, 1)
KEL_FIOFT_T(KelOQLMemberNode)
KEL_FIOFT_E(KelOQLMemberNode, fMemberName)
KEL_FIOFT_E(KelOQLMemberNode, fIsFlagged)
KEL_FIOFT_ET(KelOQLMemberNode)
KEL_FIOPT_H(KelOQLMemberNode, KelOQLParseNode, 2)
KEL_FIOPT_E(KelOQLMemberNode, 0, 0)
KEL_FIOPT_E(KelOQLMemberNode, 1, 0)
KEL_FIOPT_T(KelOQLMemberNode)
KEL_CTC(KelOQLMemberNode, 0, KEL_OBJECT)
KEL_CREATE(KelOQLMemberNode)
KEL_GET_MO(KelOQLMemberNode)

KEL_FNOFT_H(KelOQLComplexFieldNode)
KEL_FNOFT_T(KelOQLComplexFieldNode)
KEL_FNOFT_ET(KelOQLComplexFieldNode)
KEL_FNOPT_H(KelOQLComplexFieldNode, KelOQLMemberNode, 0)
KEL_FNOPT_T(KelOQLComplexFieldNode)
KEL_FIOFT_H(KelOQLComplexFieldNode)
KEL_FIOFT_V(KelOQLComplexFieldNode, KelArray<KelOQLParseNode>, 0)
KEL_FIOFT_T(KelOQLComplexFieldNode)
KEL_FIOFT_E(KelOQLComplexFieldNode, fSubNodes)
KEL_FIOFT_ET(KelOQLComplexFieldNode)
KEL_FIOPT_H(KelOQLComplexFieldNode, KelOQLMemberNode, 1)
KEL_FIOPT_E(KelOQLComplexFieldNode, 0, 0)
KEL_FIOPT_T(KelOQLComplexFieldNode)
KEL_CTC(KelOQLComplexFieldNode, 0, KEL_OBJECT)
KEL_CREATE(KelOQLComplexFieldNode)
KEL_GET_MO(KelOQLComplexFieldNode)

KEL_FNOFT_H(KelOQLArrayNode)
KEL_FNOFT_T(KelOQLArrayNode)
KEL_FNOFT_ET(KelOQLArrayNode)
KEL_FNOPT_H(KelOQLArrayNode, KelOQLComplexFieldNode, 0)
KEL_FNOPT_T(KelOQLArrayNode)
KEL_FIOFT_H(KelOQLArrayNode)
KEL_FIOFT_V(KelOQLArrayNode, KelAtomString, 0)
KEL_FIOFT_V(KelOQLArrayNode, KelAtomString, 1)
KEL_FIOFT_T(KelOQLArrayNode)
KEL_FIOFT_E(KelOQLArrayNode, fLowerBound)
KEL_FIOFT_E(KelOQLArrayNode, fUpperBound)
KEL_FIOFT_ET(KelOQLArrayNode)
KEL_FIOPT_H(KelOQLArrayNode, KelOQLComplexFieldNode, 2)
KEL_FIOPT_E(KelOQLArrayNode, 0, 0)
KEL_FIOPT_E(KelOQLArrayNode, 1, 0)
KEL_FIOPT_T(KelOQLArrayNode)
KEL_CTC(KelOQLArrayNode, 0, KEL_OBJECT)
KEL_CREATE(KelOQLArrayNode)
KEL_GET_MO(KelOQLArrayNode)
