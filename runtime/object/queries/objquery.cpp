// The object side of queries: walking a parsed query over an object and
// handing every step to a query handler, answering a query once, watching
// one, and taking watched results back as a call of one of the object's
// functions.
#include <object.hpp>

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <oqlparse.hpp>
#include <qryhandler.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typeel.hpp>

#include <platform/kernel.hpp>

#include "queries/querysteps.hpp"

#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// The function property through which a class lets queries call a function:
// as a member item (parameterless) or as the acceptor of a tag's results.
// Any other function a query names is refused.
constexpr const char* kQueryFunctionProperty = "kelQueryFunction";

bool isPublishedForQueries(KelFunctionDescriptor& function)
{
    const KelData published = function.getProperty(KelAtom(kQueryFunctionProperty), KelData(false));
    return published.getType() != kelVoidType && published.transformToLong() != 0;
}

bool holdsObject(const KelData& value)
{
    return value.getType() == kelObjectType || value.getType() == kelProbeObjectType;
}

KelProbeObject* objectOf(const KelData& value)
{
    return holdsObject(value) ? static_cast<KelProbeObject*>(value) : nullptr;
}

// The values a plain member passes through the leaf holder.
bool isPlainValue(KelType type)
{
    return (type >= kelBooleanType && type <= kelDoubleType) || type == kelAtomType || type == kelEnumType
        || type == kelStringType;
}

KelAtom nameOf(const KelAtomString& name)
{
    return name.getValue();
}

// Every value that is not itself a table, nested tables walked where they
// stand, so the values keep the order in which the query visited them.
void flatten(const KelTable& table, KelParameterList& list)
{
    for (long i = 0; i < table.getLength(); ++i) {
        const KelData& value = table.get(i);
        if (value.getType() == kelTableType) {
            if (const KelTable* nested = value)
                flatten(*nested, list);
            continue;
        }
        list.push(nullptr, value);
    }
}

long countValues(const KelTable& table)
{
    long count = 0;
    for (long i = 0; i < table.getLength(); ++i) {
        const KelData& value = table.get(i);
        const KelTable* nested = value.getType() == kelTableType ? static_cast<const KelTable*>(value) : nullptr;
        count += nested ? countValues(*nested) : 1;
    }
    return count;
}

void reportTooDeep()
{
    char message[160];
    std::snprintf(message, sizeof message,
                  "KelObject::evaluateQuery: the query nests deeper than %d levels; what lies deeper is not "
                  "evaluated.\n",
                  kelMaxQueryNesting);
    OutputDebugString(message);
}

// An array bound written in digits, or -1 when it is not one. A bound of
// more digits than a long holds is out of range: read on, it would wrap
// to another element's index.
constexpr long kNotDigits = -2;

long digitsBound(const char* chars)
{
    if (!chars || !std::isdigit(static_cast<unsigned char>(chars[0])))
        return kNotDigits;
    long number = 0;
    for (const char* c = chars; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        const int digit = *c - '0';
        if (number > (std::numeric_limits<long>::max() - digit) / 10)
            return -1;
        number = number * 10 + digit;
    }
    return number;
}

} // namespace

namespace {

// Where a member name leads in one class, as getMemberData reads it: a
// field's member (inline or held), a parameterless function published for
// queries, or nothing.
struct MemberRoute {
    enum Kind { kNone, kInlineField, kField, kFunction };
    Kind fKind { kNone };
    long fIndex { -1 };
};

MemberRoute routeOf(KelMetaObject* meta, const KelAtom& name, bool preferField)
{
    MemberRoute route;
    if (!meta || name == KEL_NIL_ATOM)
        return route;
    KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
    long index = meta->getIndexFromMemberName(name, kind);
    if (index < 0)
        return route;
    if (kind == KelMetaObject::kelMetaFunction) {
        KelFunctionDescriptor function(meta, index);
        if (function.getSignature()->length() != 0)
            return route;
        // A getter that is not published for queries is read through its
        // field: that calls nothing.
        const bool published = isPublishedForQueries(function);
        if (function.isGet() && (preferField || !published)) {
            index = meta->getFieldIndex(function.getAssociatedFieldName());
            if (index < 0)
                return route;
            kind = KelMetaObject::kelMetaField;
        } else {
            if (!published)
                return route;
            route.fKind = MemberRoute::kFunction;
            route.fIndex = index;
            return route;
        }
    }
    if (kind != KelMetaObject::kelMetaField)
        return route;
    route.fKind = meta->fieldIsInline(index) ? MemberRoute::kInlineField : MemberRoute::kField;
    route.fIndex = index;
    return route;
}

// The routes found during the outermost evaluation under way on this
// thread: a query over a list reads the same few names in objects of the
// same class again and again, and finding a name in a class's description
// costs more than reading the member. Emptied as each outermost evaluation
// begins, so a class described anew later is looked at afresh.
class RouteCache {
public:
    void clear() { fCount = 0; }
    MemberRoute find(KelMetaObject* meta, const KelAtom& name, bool preferField)
    {
        const _KelAtomRecord* record = name;
        for (int i = 0; i < fCount; ++i) {
            const Entry& entry = fEntries[i];
            if (entry.fMeta == meta && entry.fName == record && entry.fPreferField == preferField)
                return entry.fRoute;
        }
        const MemberRoute route = routeOf(meta, name, preferField);
        Entry& slot = fEntries[fCount < kEntries ? fCount++ : (fNext++ % kEntries)];
        slot = Entry { meta, record, preferField, route };
        return route;
    }

private:
    struct Entry {
        KelMetaObject* fMeta;
        const _KelAtomRecord* fName;
        bool fPreferField;
        MemberRoute fRoute;
    };
    static constexpr int kEntries = 16;
    Entry fEntries[kEntries] {};
    int fCount { 0 };
    unsigned fNext { 0 };
};

// What an evaluation keeps on its thread, in one place so that a step
// reaches it with one look-up: its depth (sub-queries are walked by
// recursion, through the handlers too, and a tree of nodes need not come
// from the parser, which bounds what it builds), the routes found and the
// classes of parse nodes met.
struct Evaluation {
    int fDepth { 0 };
    RouteCache fRoutes;
    KelCastByTable<KelOQLParseNode> fNodes;
};

thread_local Evaluation tEvaluation;

class EvaluationDepth {
public:
    explicit EvaluationDepth(Evaluation& evaluation) : fEvaluation(evaluation)
    {
        if (fEvaluation.fDepth++ == 0) {
            fEvaluation.fRoutes.clear();
            fEvaluation.fNodes.clear();
        }
    }
    ~EvaluationDepth() { --fEvaluation.fDepth; }
    EvaluationDepth(const EvaluationDepth&) = delete;
    EvaluationDepth& operator=(const EvaluationDepth&) = delete;

    bool tooDeep() const { return fEvaluation.fDepth > kelMaxQueryNesting + 1; }

private:
    Evaluation& fEvaluation;
};

} // namespace

namespace {

// Reads the member a name leads to, as getMemberData does, but answers an
// inline field's object itself instead of a value that holds it: a query's
// member item hands the object on, and wrapping it counts and releases it
// for every element of a list.
KelProbeObject* readMember(Evaluation& evaluation, KelObject& object, const KelAtom& name, KelData& value,
                           bool preferField, bool& fromFunction, KelProbeObject** member)
{
    if (member)
        *member = nullptr;
    fromFunction = false;
    KelMetaObject* meta = object.kelGetMetaObject();
    if (!meta || name == KEL_NIL_ATOM)
        return nullptr;
    // Inside an evaluation the route is remembered; any other caller finds
    // it afresh.
    const MemberRoute route = evaluation.fDepth > 0 ? evaluation.fRoutes.find(meta, name, preferField)
                                                    : routeOf(meta, name, preferField);
    switch (route.fKind) {
    case MemberRoute::kNone:
        return nullptr;
    case MemberRoute::kFunction: {
        KelParameterList parameters;
        fromFunction = true;
        object.functionInvoke(route.fIndex, parameters);
        parameters.getReturnValue(value);
        return nullptr;
    }
    case MemberRoute::kInlineField:
        return object.getMemberFromIndex(route.fIndex);
    case MemberRoute::kField:
        break;
    }
    KelProbeObject* held = object.getField(route.fIndex, value);
    if (member)
        *member = held;
    return nullptr;
}

} // namespace

KelData& KelObject::getMemberData(const KelAtom& name, KelData& value, bool preferField, bool& fromFunction,
                                  KelProbeObject** member)
{
    if (KelProbeObject* object = readMember(tEvaluation, *this, name, value, preferField, fromFunction, member))
        value = KelData(static_cast<void*>(object), kelProbeObjectType);
    return value;
}

long KelObject::getOrdinalValue(const KelString& text)
{
    const char* chars = text;
    const long digits = digitsBound(chars);
    if (digits != kNotDigits)
        return digits;
    if (!chars || !chars[0])
        return -1;
    KelData value;
    bool fromFunction = false;
    getMemberData(KelAtom(text), value, true, fromFunction, nullptr);
    KelProbeObject* object = kelFollowReference(objectOf(value));
    if (object) {
        KelData held;
        object->getKelData(held);
        return held.isPrimitiveType() ? held.transformToLong() : -1;
    }
    // A number a function answered.
    return value.isPrimitiveType() ? value.transformToLong() : -1;
}

void KelObject::evaluateQuery(KelOQLParseNode* node, KelQueryHandler* handler)
{
    KelArray<KelOQLParseNode>* children = node && handler ? node->getChildList() : nullptr;
    if (!children)
        return;
    Evaluation& evaluation = tEvaluation;
    const EvaluationDepth depth(evaluation);
    if (depth.tooDeep()) {
        reportTooDeep();
        return;
    }
    // Made only when a plain value or an array child needs it: most steps
    // hand over members, and the holder is an object to build and destroy.
    std::optional<KelQueryLeafValue> heldLeaf;
    auto holder = [&heldLeaf]() -> KelQueryLeafValue& {
        if (!heldLeaf)
            heldLeaf.emplace();
        return *heldLeaf;
    };
    const bool probing = handler->implementsProbing();
    for (long i = 0; i < children->length(); ++i) {
        KelOQLParseNode* child =
            evaluation.fNodes.cast(static_cast<KelProbeObject*>(children->KelObjectDataArray::getElementPtr(i)));
        if (!child)
            continue;
        switch (child->getType()) {
        case kelTagNode: {
            auto* tag = static_cast<KelOQLTagNode*>(child);
            const KelStepHandler<KelQueryHandler> sub(handler->enterHandlerTag(nameOf(tag->fTag), this, child));
            if (sub)
                evaluateQuery(child, sub.get());
            break;
        }
        case kelMemberNode: {
            auto* item = static_cast<KelOQLMemberNode*>(child);
            KelData value;
            bool fromFunction = false;
            KelProbeObject* member = nullptr;
            KelProbeObject* leaf =
                readMember(evaluation, *this, nameOf(item->fMemberName), value, probing, fromFunction, &member);
            if (!leaf)
                leaf = member;
            if (!leaf && isPlainValue(value.getType())) {
                holder().fValue = value;
                leaf = &holder();
            } else if (!leaf) {
                leaf = objectOf(value);
            }
            handler->handleLeafData(leaf, static_cast<bool>(item->fIsFlagged), fromFunction);
            break;
        }
        case kelComplexFieldNode: {
            auto* field = static_cast<KelOQLComplexFieldNode*>(child);
            KelData value;
            bool fromFunction = false;
            KelProbeObject* reference = nullptr;
            // Without a name the sub-query is over this object itself, as
            // for an array child.
            if (nameOf(field->fMemberName) == KEL_NIL_ATOM)
                value = KelData(static_cast<void*>(static_cast<KelProbeObject*>(this)), kelProbeObjectType);
            else
                getMemberData(nameOf(field->fMemberName), value, false, fromFunction, &reference);
            KelProbeObject* held = objectOf(value);
            // A member that is a reference handle stands for its referent,
            // and is the reference to watch.
            if (held && held->isIndirect()) {
                if (!reference)
                    reference = held;
                held = kelReferentOf(held);
            }
            auto* object = dynamic_cast<KelObject*>(held);
            const KelStepHandler<KelQueryHandler> sub(
                handler->enterComplexField(object, child, reference, KelNum<int>(-1)));
            if (object && sub)
                object->evaluateQuery(child, sub.get());
            break;
        }
        case kelArrayNode: {
            auto* arrayNode = static_cast<KelOQLArrayNode*>(child);
            KelBaseArray* array = nullptr;
            const KelAtom name = nameOf(arrayNode->fMemberName);
            if (name == KEL_NIL_ATOM) {
                array = dynamic_cast<KelBaseArray*>(this);
            } else {
                KelData value;
                bool fromFunction = false;
                getMemberData(name, value, probing, fromFunction, nullptr);
                array = dynamic_cast<KelBaseArray*>(kelFollowReference(objectOf(value)));
            }
            // An absent lower bound is 0 and an absent upper bound the last
            // element; a single bound reads one element.
            long lower = 0;
            long upper = -1;
            if (nameOf(arrayNode->fLowerBound) != KEL_NIL_ATOM)
                lower = getOrdinalValue(KelString(nameOf(arrayNode->fLowerBound)));
            if (nameOf(arrayNode->fUpperBound) != KEL_NIL_ATOM)
                upper = getOrdinalValue(KelString(nameOf(arrayNode->fUpperBound)));
            else if (nameOf(arrayNode->fLowerBound) != KEL_NIL_ATOM && !arrayNode->fIsRange)
                upper = lower;
            // A bound out of range reads nothing, as an array the object
            // lacks: the absent upper bound's -1 must not stand in for it.
            if (digitsBound(nameOf(arrayNode->fLowerBound).str()) == -1
                || digitsBound(nameOf(arrayNode->fUpperBound).str()) == -1)
                array = nullptr;
            const KelStepHandler<KelQueryHandler> sub(
                handler->enterArray(array, child, static_cast<int>(lower), static_cast<int>(upper)));
            if (array && upper == -1)
                upper = array->length() - 1;
            if (array && sub)
                kelQueryArrayElements(*array, *child, *sub.get(), lower, upper, holder());
            break;
        }
        }
    }
}

KelTable& KelObject::queryData(const KelString& query, KelTable& results)
{
    results.setLength(0);
    KelRef<KelDataQueryHandler> handler(new KelDataQueryHandler(&results, true));
    KelRef<KelOQLTagNode> node(new KelOQLTagNode(KEL_NIL_ATOM));
    node->parseQuery(query);
    evaluateQuery(node, handler);
    return *handler->getStorage();
}

KelRef<KelProbedQueryHandler> KelObject::probeQuery(const KelAtom& tag, const KelString& query, KelObject* acceptor)
{
    KelRef<KelOQLTagNode> node(new KelOQLTagNode(tag));
    node->parseQuery(query);
    KelRef<KelProbedQueryHandler> handler(new KelProbedQueryHandler(tag, this, node, acceptor));
    evaluateQuery(node, handler);
    return handler;
}

void KelObject::acceptQueryResults(const KelAtom& tag, const KelTable& results)
{
    KelMetaObject* meta = kelGetMetaObject();
    const long index = meta && tag != KEL_NIL_ATOM ? meta->getFunctionIndex(tag) : -1;
    if (index < 0)
        return;
    KelFunctionDescriptor function(meta, index);
    if (!isPublishedForQueries(function))
        return;
    KelParameterList parameters(static_cast<int>(countValues(results)) + 1);
    flatten(results, parameters);
    functionInvoke(index, parameters);
}
