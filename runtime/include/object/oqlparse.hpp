// The object query language: a small text that names what to read from an
// object graph (plain members, members holding an object with a query of
// their own, arrays or ranges of them with a query per element, and tags,
// named groups whose results are delivered under the tag's name). The text
// is parsed once into a tree of nodes that the object-side evaluation walks.
#pragma once

#include <atomstring.hpp>
#include <enumt.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

// How deep sub-queries (tags, object members, element queries) may nest:
// the parser and the evaluation recurse once for each level, and must fit
// the smallest stack a thread is given (256 KiB) in every flavour.
inline constexpr int kelMaxQueryNesting = 32;

enum KelOQLParseNodeType : int {
    kelTagNode = 0,
    kelMemberNode = 1,
    kelArrayNode = 2,
    kelComplexFieldNode = 3,
};
KEL_DECLARE_ENUM_T(KelOQLParseNodeType)

class KelOQLParseNode : public KelObject {
public:
    KelOQLParseNode() = default;
    KelOQLParseNode(const KelOQLParseNode& other) : KelObject(other) { }
    ~KelOQLParseNode() override = default;
    KelOQLParseNode& operator=(const KelOQLParseNode& other);

    KEL_GET_SDO(KelOQLParseNode)
    KEL_SET_EQUALTO(KelOQLParseNode)

    virtual KelOQLParseNodeType getType();
    virtual void addChildNode(KelOQLParseNode* node);
    virtual KelArray<KelOQLParseNode>* getChildList();

    // Appends to this node the nodes the text describes. A text whose
    // sub-queries nest deeper than kelMaxQueryNesting is refused whole: it
    // appends nothing, its offset is written to the debugger output, and
    // the answer is false.
    bool parseQuery(const KelString& text);
};

class KelOQLTagNode : public KelOQLParseNode {
public:
    KelOQLTagNode() = default;
    explicit KelOQLTagNode(const KelAtom& tag) : fTag(tag) { }
    KelOQLTagNode(const KelOQLTagNode& other);
    ~KelOQLTagNode() override = default;
    KelOQLTagNode& operator=(const KelOQLTagNode& other);

    KEL_GET_SDO(KelOQLTagNode)
    KEL_SET_EQUALTO(KelOQLTagNode)

    KelOQLParseNodeType getType() override { return kelTagNode; }
    void addChildNode(KelOQLParseNode* node) override;
    KelArray<KelOQLParseNode>* getChildList() override { return &fSubNodes; }

    KelAtomString fTag;
    KelArray<KelOQLParseNode> fSubNodes;
};

class KelOQLMemberNode : public KelOQLParseNode {
public:
    KelOQLMemberNode() = default;
    explicit KelOQLMemberNode(const KelAtom& name) : fMemberName(name) { }
    KelOQLMemberNode(const KelOQLMemberNode& other);
    ~KelOQLMemberNode() override = default;
    KelOQLMemberNode& operator=(const KelOQLMemberNode& other);

    KEL_GET_SDO(KelOQLMemberNode)
    KEL_SET_EQUALTO(KelOQLMemberNode)

    KelOQLParseNodeType getType() override { return kelMemberNode; }

    KelAtomString fMemberName;
    KelNum<bool> fIsFlagged { false };
};

class KelOQLComplexFieldNode : public KelOQLMemberNode {
public:
    KelOQLComplexFieldNode() = default;
    explicit KelOQLComplexFieldNode(const KelAtom& name) : KelOQLMemberNode(name) { }
    KelOQLComplexFieldNode(const KelOQLComplexFieldNode& other);
    ~KelOQLComplexFieldNode() override = default;
    KelOQLComplexFieldNode& operator=(const KelOQLComplexFieldNode& other);

    KEL_GET_SDO(KelOQLComplexFieldNode)
    KEL_SET_EQUALTO(KelOQLComplexFieldNode)

    KelOQLParseNodeType getType() override { return kelComplexFieldNode; }
    void addChildNode(KelOQLParseNode* node) override;
    KelArray<KelOQLParseNode>* getChildList() override { return &fSubNodes; }

    KelArray<KelOQLParseNode> fSubNodes;
};

class KelOQLArrayNode : public KelOQLComplexFieldNode {
public:
    KelOQLArrayNode() = default;
    explicit KelOQLArrayNode(const KelAtom& name) : KelOQLComplexFieldNode(name) { }
    // The bounds travel with a copy; the range flag does not.
    KelOQLArrayNode(const KelOQLArrayNode& other);
    ~KelOQLArrayNode() override = default;
    KelOQLArrayNode& operator=(const KelOQLArrayNode& other);

    KEL_GET_SDO(KelOQLArrayNode)
    KEL_SET_EQUALTO(KelOQLArrayNode)

    KelOQLParseNodeType getType() override { return kelArrayNode; }

    KelAtomString fLowerBound;
    KelAtomString fUpperBound;
    bool fIsRange { false };
};
