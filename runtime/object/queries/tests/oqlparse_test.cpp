// The object query language's parser: the trees that query texts give, in
// a compact rendering, and the nodes' copies.
#include "tests/shownmessages.hpp"
#include "tests/smallstack.hpp"

#include <metaobj.hpp>
#include <objectregister.hpp>
#include <oqlparse.hpp>

#include <gtest/gtest.h>

#include <platform/kernel.hpp>

#include <string>

using objecttesting::str;

namespace {

std::string nameText(const KelAtomString& name)
{
    const KelAtom& atom = name.getValue();
    return atom == KEL_NIL_ATOM ? "~" : str(KelString(atom));
}

// T(tag ...) for a tag, M(name) or M(name*) for a member, C(name ...) for a
// complex field, A(name[lower,upper] ...) for an array (".." marks a range,
// '*' the flag); '~' is a nil name or bound.
std::string render(KelOQLParseNode& node);

std::string children(KelOQLParseNode& node)
{
    std::string out;
    KelArray<KelOQLParseNode>* list = node.getChildList();
    for (long i = 0; list && i < list->length(); ++i)
        out += " " + render(*(*list)[i]);
    return out;
}

std::string render(KelOQLParseNode& node)
{
    switch (node.getType()) {
    case kelTagNode:
        return "T(" + nameText(static_cast<KelOQLTagNode&>(node).fTag) + children(node) + ")";
    case kelMemberNode: {
        auto& member = static_cast<KelOQLMemberNode&>(node);
        return "M(" + nameText(member.fMemberName) + (member.fIsFlagged ? "*" : "") + ")";
    }
    case kelComplexFieldNode:
        return "C(" + nameText(static_cast<KelOQLComplexFieldNode&>(node).fMemberName) + children(node) + ")";
    case kelArrayNode: {
        auto& array = static_cast<KelOQLArrayNode&>(node);
        return "A(" + nameText(array.fMemberName) + "[" + nameText(array.fLowerBound) + (array.fIsRange ? ".." : ",")
            + nameText(array.fUpperBound) + "]" + (array.fIsFlagged ? "*" : "") + children(node) + ")";
    }
    }
    return "?";
}

std::string parsed(const char* text)
{
    KelOQLTagNode root(KEL_NIL_ATOM);
    root.parseQuery(KelString(text));
    return children(root).substr(children(root).empty() ? 0 : 1);
}

struct GrammarCase {
    const char* text;
    const char* tree;
};

TEST(OqlParse, GrammarTable)
{
    const GrammarCase cases[] = {
        { "", "" },
        { "   ", "" },
        { "fName fSize*", "M(fName) M(fSize*)" },
        { "  fName    fSize  ", "M(fName) M(fSize)" },
        // Only the first star is taken off.
        { "f*A*", "M(fA**)" },
        // Tags: any delimiter pair; the sub-query may hold blanks.
        { "rows:'fName fSize' fOther", "T(rows M(fName) M(fSize)) M(fOther)" },
        { "rows:\"fA\" cols:(fB) x:<fC> y:[fD] z:{fE}",
          "T(rows M(fA)) T(cols M(fB)) T(x M(fC)) T(y M(fD)) T(z M(fE))" },
        { "outer:(a inner:(b c) d)", "T(outer M(a) T(inner M(b) M(c)) M(d))" },
        { "t:''", "T(t)" },
        // An item right after the closer is read whole.
        { "t:'fA'fB", "T(t M(fA)) M(fB)" },
        { "t:'fA'fB*", "T(t M(fA)) M(fB*)" },
        // A colon wins over brackets and braces anywhere in the token.
        { "fList[2]:'fA'", "T(fList[2] M(fA))" },
        // No closer: an empty sub-query, nothing rejected.
        { "t:'fA fB", "T(t) M(fB)" },
        { "t:fA next", "T(t) M(next)" },
        // Complex fields.
        { "fInfo{fA fB} fC", "C(fInfo M(fA) M(fB)) M(fC)" },
        { "fInfo{ fA{ fB } }", "C(fInfo C(fA M(fB)))" },
        // Arrays: bounds and element queries.
        { "fList[]", "A(fList[~,~])" },
        { "fList[3]", "A(fList[3,3])" },
        { "fList[2.5]", "A(fList[2..5])" },
        { "fList[2.]", "A(fList[2..~])" },
        { "fList[]*", "A(fList[~,~]*)" },
        { "fList[]{ fName fSize*} fNext", "A(fList[~,~] C(~ M(fName) M(fSize*))) M(fNext)" },
        { "[]{ fName}", "A(~[~,~] C(~ M(fName)))" },
        { "[1.3]sel{ row:'fName'}", "A(~[1..3] C(~ T(row M(fName))))" },
        { "{ fViewInfo{ fColumns[]{ h:'fTitle' p:'fMemberPath'}}}",
          "C(~ C(fViewInfo A(fColumns[~,~] C(~ T(h M(fTitle)) T(p M(fMemberPath))))))" },
        { "childInserted:'fInsertedAt fActiveElement*' childRemoved:'fRemovedAt' childrenCleared:'sRemoveAll'",
          "T(childInserted M(fInsertedAt) M(fActiveElement*)) T(childRemoved M(fRemovedAt)) "
          "T(childrenCleared M(sRemoveAll))" },
    };
    for (const GrammarCase& c : cases)
        EXPECT_EQ(parsed(c.text), c.tree) << "query: " << c.text;
}

TEST(OqlParse, ParsingAppendsToTheReceiver)
{
    KelOQLTagNode root(KelAtom("watch"));
    root.parseQuery(KelString("fA"));
    root.parseQuery(KelString("fB"));
    EXPECT_EQ(render(root), "T(watch M(fA) M(fB))");
}

namespace {

// A query of `levels` sub-queries, each opened by `open` and closed by
// `close`, around one member.
std::string nested(const char* open, const char* close, int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += "fA";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

std::string gDebugOutput;

void keepDebugOutput(const char* text)
{
    gDebugOutput += text;
}

} // namespace

// On the smallest thread stack: sub-queries of every kind nest up to the
// limit; a text nested deeper, a thousand levels too, is refused whole,
// leaving the receiver as it was and naming the offset of the first opener
// past the limit.
TEST(OqlParse, SubQueriesNestUpToTheLimitAndDeeperTextsAreRefusedWhole)
{
    struct Shape {
        const char* open;
        const char* close;
        int opener;  // the opener's offset inside `open`
    };
    const Shape shapes[] = { { "{ ", " }", 0 }, { "t:(", ")", 2 }, { "a[]{", "}", 3 } };
    const TwDebugOutputSink previous = twSetDebugOutputSink(&keepDebugOutput);
    objecttesting::runOnSmallestStack([&] {
        for (const Shape& shape : shapes) {
            KelOQLTagNode root(KEL_NIL_ATOM);
            EXPECT_TRUE(root.parseQuery(KelString(nested(shape.open, shape.close, kelMaxQueryNesting).c_str())))
                << shape.open;
            const std::string deepest = render(root);
            EXPECT_NE(deepest.find("M(fA)"), std::string::npos) << shape.open;

            for (int levels : { kelMaxQueryNesting + 1, 1000 }) {
                gDebugOutput.clear();
                KelOQLTagNode refused(KEL_NIL_ATOM);
                refused.parseQuery(KelString("before"));
                EXPECT_FALSE(refused.parseQuery(KelString(nested(shape.open, shape.close, levels).c_str())))
                    << shape.open << levels;
                EXPECT_EQ(render(refused), "T(~ M(before))") << shape.open << levels;
                const int offset = kelMaxQueryNesting * static_cast<int>(std::string(shape.open).size()) + shape.opener;
                EXPECT_NE(gDebugOutput.find("deeper than " + std::to_string(kelMaxQueryNesting)
                                            + " levels at offset " + std::to_string(offset)),
                          std::string::npos)
                    << shape.open << levels << ": " << gDebugOutput;
            }
        }
    });
    twSetDebugOutputSink(previous);
}

TEST(OqlParse, CopiesShareChildrenAndLeaveTheRangeFlag)
{
    KelOQLTagNode root(KEL_NIL_ATOM);
    root.parseQuery(KelString("fList[2.5]{ fA}"));
    auto* array = static_cast<KelOQLArrayNode*>((*root.getChildList())[0]);

    KelOQLArrayNode copy(*array);
    EXPECT_EQ(nameText(copy.fLowerBound), "2");
    EXPECT_EQ(nameText(copy.fUpperBound), "5");
    EXPECT_FALSE(copy.fIsRange);
    ASSERT_EQ(copy.getChildList()->length(), 1);
    EXPECT_EQ((*copy.getChildList())[0], (*array->getChildList())[0]);

    KelOQLTagNode tagCopy(KEL_NIL_ATOM);
    tagCopy = root;
    EXPECT_EQ(render(tagCopy), "T(~ A(fList[2..5] C(~ M(fA))))");
    EXPECT_EQ((*tagCopy.getChildList())[0], array);
}

TEST(OqlParse, NodesAreKnownByName)
{
    for (const char* name : { "KelOQLTagNode", "KelOQLMemberNode", "KelOQLComplexFieldNode", "KelOQLArrayNode" }) {
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom(name), nullptr);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_NE(dynamic_cast<KelOQLParseNode*>(made), nullptr) << name;
        delete made;
    }
}

TEST(OqlParse, TypeIsCalledByName)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelOQLArrayNode"), true);
    ASSERT_NE(meta, nullptr);
    long index = meta->getFunctionIndex(KelAtom("getType"));
    ASSERT_GE(index, 0);
    KelOQLArrayNode node(KelAtom("fList"));
    KelParameterList list;
    ASSERT_TRUE(kelInvokeFunctionByIndex(&node, meta, index, list));
    KelData value;
    list.getReturnValue(value);
    EXPECT_EQ(value, KelData(static_cast<int>(kelArrayNode)));
}

} // namespace
