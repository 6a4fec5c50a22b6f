// The multi-argument function mapper: validation of a function against the
// members that could supply it, the candidates, the direction, the trigger
// probes, the call, and the stored and sheet forms.
#include <multiarg.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <fieldel.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <kelvaluenames.hpp>
#include <memcand.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typedarray.hpp>
#include <typeells.hpp>

#include <string>

namespace {

// Calls a function whenever one of the chosen trigger members changes, and can put the result back
// into a member. One side holds the function, the other the argument member or a list of them; the
// index lists refer to positions on that argument side. Inserting a side places probes on the
// triggers, a probe leads to valueChanged, and that reads the arguments afresh, calls the function
// and stores the return value. In the parameter list -1 stands for a constant kept in fConstData.
// Signatures are copied before members are examined, because function descriptors share scratch
// storage.
constexpr unsigned short kMemberMask = 0x7FFF;

const KelAtom& triggerListKey()
{
    static const KelAtom key("kelTriggerList");
    return key;
}
const KelAtom& parameterListKey()
{
    static const KelAtom key("kelParameterList");
    return key;
}
const KelAtom& returnElementKey()
{
    static const KelAtom key("kelReturnElement");
    return key;
}
const KelAtom& constDataKey()
{
    static const KelAtom key("Const Data List");
    return key;
}

KelTypedSeq* copyOf(const KelTypedSeq* list)
{
    // The result is a separate object that the caller owns; a null list stays null.
    return list ? new KelTypedSeq(*list) : nullptr;
}

long indexAt(const KelTypedSeq& list, long position)
{
    return static_cast<long>(list.get(position));
}

// A stored index list, as shorts; a value no short holds becomes one that
// names nothing. Null when the entry holds no sequence.
KelTypedSeq* readIndexList(KelTable& table, const KelAtom& key)
{
    // Read through getIfExists, so a table without the key is handled by the type test like an
    // entry of another type.
    KelData& entry = table.getIfExists(key);
    if (entry.getType() != kelSeqType)
        return nullptr;
    auto* stored = static_cast<KelTypedSeq*>(entry);
    if (!stored)
        return nullptr;
    KelTypedSeq* list = kelNewIndexList();
    for (long i = 0; i < stored->getLength(); ++i) {
        const long value = static_cast<long>(stored->get(i));
        // A plain cast would wrap: 65535 would turn into -1 and be taken for a constant, and 40000
        // into -25536. Both become -2 instead, for which getArgument returns null. -1 itself is
        // let through because it has a meaning in the parameter list.
        const short index = (value < -1 || value > 0x7FFF) ? static_cast<short>(-2) : static_cast<short>(value);
        list->pushValue(KelData(index));
    }
    return list;
}

// A function candidate that owns the signature its descriptor shows: the
// descriptor's own signature would be the scratch one, which the next user
// of any descriptor overwrites.
class OwnedFunctionCandidate : public KelFunctionCandidate {
public:
    // Points the descriptor at the signature inside this same object. A copied candidate would
    // still point into the one it was copied from, which is why copying is deleted below.
    OwnedFunctionCandidate() { fDescriptor.setSignature(&fSignature); }
    OwnedFunctionCandidate(const OwnedFunctionCandidate&) = delete;
    OwnedFunctionCandidate& operator=(const OwnedFunctionCandidate&) = delete;

    KelSignatureDescriptor fSignature;
};

KelTypeElement* elementOf(KelObjectDataArray& members, long index)
{
    // Gives null both for an empty slot and for an object that is not a type element, so callers
    // have to test the result.
    return dynamic_cast<KelTypeElement*>(static_cast<KelProbeObject*>(members.elementAt(index)));
}

bool isSignalField(KelTypeElement* element)
{
    return dynamic_cast<KelFieldElement*>(element) && element->getType() == kelNameKelSignal;
}

} // namespace

KelTypedSeq* kelNewIndexList()
{
    // Holds shorts, which is why indexes are cast to short before they are pushed. The caller owns
    // the list.
    return new KelTypedSeq(kelShortType, 4, true);
}

KelSignatureDescriptor kelNamedSignature(KelFunctionDescriptor& descriptor)
{
    static const KelAtom namesKey("paramNames");
    static const KelAtom initsKey("paramInits");
    const KelData none { KelString("") };
    const KelString names(descriptor.getAttribute(namesKey, none));
    const KelString inits(descriptor.getAttribute(initsKey, none));
    // Works on a copy and returns it by value, so the names set here do not touch the descriptor's
    // own signature and the result stays valid when the shared one is re-pointed.
    KelSignatureDescriptor signature(*descriptor.getSignature());
    signature.setParameterNames(names, inits);
    return signature;
}

KelAtom kelArgDataKey(long position)
{
    // Position 2 gives "ArgData2". valueChanged reads the constants under these keys and the
    // property object writes them, so both must count positions alike, from zero.
    return KelAtom(("ArgData" + std::to_string(position)).c_str());
}

// --- construction

KelMapMultiArgFunction::KelMapMultiArgFunction() = default;

KelMapMultiArgFunction::KelMapMultiArgFunction(const KelMapMultiArgFunction& other)
    : KelMapElement(other), fReturnIndex(other.fReturnIndex), fTriggerProbeIDs(other.fTriggerProbeIDs)
{
    // The lists are cloned, so each mapper can delete its own. The probe ids are copied as plain
    // numbers, but the elements they belong to are not, so the copy cannot remove probes that the
    // other mapper placed.
    copyListsOf(other);
}

KelMapMultiArgFunction::~KelMapMultiArgFunction()
{
    // The property object goes first because it holds a pointer to this mapper. The probes are
    // removed next, while the elements that carry them can still be reached, and the lists follow
    // once nothing needs them.
    kelDeletePropertyObject(fPropertyObject);
    fPropertyObject = nullptr;
    removeProbes();
    cleanUpLists();
    disconnect(true, true);
}

KelMapMultiArgFunction& KelMapMultiArgFunction::operator=(const KelMapMultiArgFunction& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // The ids that come are the other's: this mapper's probes go first.
    removeProbes();
    KelMapElement::operator=(other);
    fReturnIndex = other.fReturnIndex;
    // copyListsOf overwrites the three pointers without deleting what they held, so the old lists
    // have to be freed before it runs.
    cleanUpLists();
    copyListsOf(other);
    fTriggerProbeIDs = other.fTriggerProbeIDs;
    return *this;
}

void KelMapMultiArgFunction::copyListsOf(const KelMapMultiArgFunction& other)
{
    fTriggerList = copyOf(other.fTriggerList);
    fParamIndexList = copyOf(other.fParamIndexList);
    // The constants are part of what the mapper passes: a copy without them
    // would call the function with empty values.
    fConstData = other.fConstData ? new KelTable(*other.fConstData) : nullptr;
}

void KelMapMultiArgFunction::cleanUpLists()
{
    delete fParamIndexList;
    // The pointers are cleared as well as deleted, since this also runs on mappers that live on
    // and test them for null.
    fParamIndexList = nullptr;
    delete fTriggerList;
    fTriggerList = nullptr;
    delete fConstData;
    fConstData = nullptr;
}

void KelMapMultiArgFunction::initParamIndexList()
{
    // Builds the straight assignment, in which parameter i takes argument i: three parameters give
    // 0, 1, 2. Without a function the list is empty. The old list is replaced after the new one is
    // complete.
    KelTypedSeq* list = kelNewIndexList();
    if (getFunctionElement()) {
        const long count = getFunctionDescriptor()->getSignature()->length();
        for (long i = 0; i < count; ++i)
            list->pushValue(KelData(static_cast<short>(i)));
    }
    delete fParamIndexList;
    fParamIndexList = list;
}

// --- the sides

KelFunctionElement* KelMapMultiArgFunction::getFunctionElement()
{
    // The left side is asked first; if it is not a function, the right one is tried, and the cast
    // yields null when that is no function either. getArgsElement makes the same test, so the two
    // give opposite sides.
    KelTypeElement* left = fLeftSide;
    if (left && left->getElementType() == kelFunctionElementType)
        return dynamic_cast<KelFunctionElement*>(left);
    return dynamic_cast<KelFunctionElement*>(static_cast<KelTypeElement*>(fRightSide));
}

KelTypeElement* KelMapMultiArgFunction::getArgsElement()
{
    KelTypeElement* left = fLeftSide;
    if (left && left->getElementType() == kelFunctionElementType)
        return fRightSide;
    return left;
}

KelFunctionDescriptor* KelMapMultiArgFunction::getFunctionDescriptor()
{
    KelFunctionElement* function = getFunctionElement();
    return function ? function->getFunctionDescriptor() : nullptr;
}

long KelMapMultiArgFunction::getArgumentCount()
{
    KelTypeElement* args = getArgsElement();
    if (!args)
        return 0;
    // A list on the argument side counts its members, while a single element counts as one
    // argument.
    if (auto* list = dynamic_cast<KelTypeElementList*>(args))
        return list->getLength();
    return 1;
}

KelTypeElement* KelMapMultiArgFunction::getArgument(long index)
{
    KelTypeElement* args = getArgsElement();
    // Negative indexes, including the -1 and -2 found in the lists, name no member and give null,
    // as does a position past the end. Callers rely on this instead of checking ranges themselves.
    if (!args || index < 0)
        return nullptr;
    if (auto* list = dynamic_cast<KelTypeElementList*>(args))
        return index < list->getLength() ? list->getElement(index) : nullptr;
    return index == 0 ? args : nullptr;
}

// --- validation and candidates

bool KelMapMultiArgFunction::validate(KelTypeElement* left, KelTypeElement* right)
{
    if (!left || !right || !access(left, right))
        return false;
    // One side has to be a field and the other a function that can be fed from it; which is left
    // and which is right does not matter.
    return (left->isField() && validFunction(right, left)) || (validFunction(left, right) && right->isField());
}

bool KelMapMultiArgFunction::validFunction(KelTypeElement* function, KelTypeElement* other)
{
    auto* element = dynamic_cast<KelFunctionElement*>(function);
    if (!element || !other)
        return false;
    // Wraps the single element in an array so that the pair and the multiple selection share the
    // rules of getValidation.
    KelArray<KelTypeElement> members;
    members.add(other);
    return getValidation(element, members);
}

bool KelMapMultiArgFunction::getValidation(KelFunctionElement* function, KelObjectDataArray& members)
{
    if (!function)
        return false;
    // A copy: examining a member that is a function re-points the shared
    // descriptor.
    KelSignatureDescriptor signature(*function->getFunctionDescriptor()->getSignature());
    const long count = signature.length();
    // A lone void passed by value is the written form of an empty parameter list. A void pointer
    // is a real parameter and does not count as one.
    const bool noParameters
        = count == 0 || (count == 1 && signature[0].getType() == kelNameVoid && signature[0].getIndirection() == kelByValue);
    if (!noParameters) {
        for (long i = 0; i < count; ++i) {
            KelParameterDescriptor& parameter = signature[i];
            // A parameter that no member can supply is still acceptable when its type is
            // primitive, because a constant can be given for it. For f(int, Shape&) and a single
            // Shape member, the int may be a constant and the Shape comes from the member.
            if (!hasMemberType(&parameter, members) && !kelIsPrimitiveType(parameter.getType()))
                return false;
        }
    }
    // At least one member must accept a probe, even for a function without parameters; otherwise
    // no change could set off the call.
    for (long i = 0; i < members.length(); ++i) {
        KelTypeElement* member = elementOf(members, i);
        if (member && member->canBeProbed())
            return true;
    }
    return false;
}

bool KelMapMultiArgFunction::hasMemberType(KelParameterDescriptor* parameter, KelObjectDataArray& members)
{
    if (!parameter)
        return false;
    KelAtom type = parameter->getType();
    const bool indirect = parameter->getIsReference() || parameter->getIsPointer();
    for (long i = 0; i < members.length(); ++i) {
        KelTypeElement* member = elementOf(members, i);
        if (!member)
            continue;
        // A member function can supply an argument through its return value, so its return type is
        // compared. If that differs, the ordinary matches below still get their turn.
        if (auto* function = dynamic_cast<KelFunctionElement*>(member)) {
            if (function->getFunctionDescriptor()->getReturnType().getType() == type)
                return true;
        }
        if (member->match(type))
            return true;
        if (indirect && member->matchPointer(type))
            return true;
    }
    return false;
}

bool KelMapMultiArgFunction::validate(KelTypeElement* element)
{
    return dynamic_cast<KelFunctionElement*>(element) || dynamic_cast<KelFieldElement*>(element);
}

bool KelMapMultiArgFunction::validate(KelObjectDataArray& left, KelObjectDataArray& right)
{
    // One side must consist of exactly one function and the other supplies the members. When the
    // right side qualifies, its verdict is final and the left is not tried as the function.
    if (right.length() == 1) {
        if (auto* function = dynamic_cast<KelFunctionElement*>(elementOf(right, 0)))
            return getValidation(function, left);
    }
    if (left.length() == 1) {
        if (auto* function = dynamic_cast<KelFunctionElement*>(elementOf(left, 0)))
            return getValidation(function, right);
    }
    return false;
}

bool KelMapMultiArgFunction::validate(KelArray<KelTypeElement>&)
{
    // A single mixed list is not accepted; the side that holds the function has to be given
    // separately. The candidate list for this form stays empty to match.
    return false;
}

void KelMapMultiArgFunction::getCandidateList(KelArray<KelTypeElement>&, KelTypedSeq&)
{
}

void KelMapMultiArgFunction::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    // For a field the candidate is a function with one parameter of the field's type, passed by
    // value if primitive and by reference otherwise.
    if (dynamic_cast<KelFieldElement*>(element)) {
        auto* candidate = new OwnedFunctionCandidate();
        const KelAtom type = element->getType();
        const KelIndirectionType passed = kelIsPrimitiveType(type) ? kelByValue : kelReference;
        KelParameterDescriptor parameter(type, passed, KelAtom("arg"), KelString(""));
        candidate->fSignature.add(&parameter);
        candidate->fType = type;
        // The cast to the base type comes before the cast to void*, since a reader can turn the
        // void* back into a KelFunctionCandidate* only if it holds that very address.
        list.pushValue(KelData(static_cast<void*>(static_cast<KelFunctionCandidate*>(candidate)), kelVoidPtrType));
        return;
    }
    auto* function = dynamic_cast<KelFunctionElement*>(element);
    if (!function)
        return;
    // The copy carries the parameter names, which become the names of the suggested fields, one
    // for each parameter.
    KelSignatureDescriptor signature = kelNamedSignature(*function->getFunctionDescriptor());
    if (signature.length() == 0) {
        // A function without parameters still gets one field to set it off: for a function named
        // reset the suggestion is reset_Field, an integer.
        const std::string name = std::string(function->fName.getAtom().str()) + "_Field";
        auto* candidate = new KelFieldCandidate(KelAtom(name.c_str()), kelNameKelNumInt);
        list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
        return;
    }
    for (long i = 0; i < signature.length(); ++i) {
        auto* candidate = new KelFieldCandidate(signature[i].getName(), signature[i].getType());
        list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
    }
}

KelString KelMapMultiArgFunction::getPrintName()
{
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1098);
        return text;
    }();
    return name;
}

// --- direction and the initial call

void KelMapMultiArgFunction::computeMapType()
{
    // The base class decides first, and its result is then narrowed: values flow towards the
    // function and not out of it. An initial transfer, if wanted, is turned to start from the
    // argument side, while kelNoInitialization is left as it is.
    KelMapElement::computeMapType();
    fCanMapBoth = false;
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    if (right && right->getElementType() == kelFunctionElementType) {
        fMapType = kelLeftToRight;
        if (static_cast<int>(fInitType) != kelNoInitialization)
            fInitType = kelInitWithLeft;
        fCanMapLeft = false;
    } else if (left && left->getElementType() == kelFunctionElementType) {
        fMapType = kelRightToLeft;
        if (static_cast<int>(fInitType) != kelNoInitialization)
            fInitType = kelInitWithRight;
        fCanMapRight = false;
    }
}

void KelMapMultiArgFunction::initProbeValues()
{
    if (static_cast<int>(fInitType) == kelNoInitialization)
        return;
    // A signal field on either side suppresses the initial call, so that setting up the mapping
    // does not run the function by itself.
    if (isSignalField(fLeftSide) || isSignalField(fRightSide))
        return;
    KelMapElement::initProbeValues();
}

// --- inserting, removing and the trigger probes

void KelMapMultiArgFunction::insertLeftHandSide(KelProbeObject* object)
{
    // The object and the element's parent are recorded even when this side does not drive the
    // mapping, since arguments and the function are reached through them later. Probes are placed
    // after that, and only on the side that maps towards the function.
    fLeftObject = object;
    if (KelTypeElement* side = fLeftSide)
        side->setParentObject(object, this);
    if (canMapRight()) {
        insertProbes(object, static_cast<KelProbeCallback>(&KelMapElement::leftHandSideCallback));
        // The zero merely marks the side as inserted; the real ids, one per trigger, are in
        // fTriggerProbeIDs. Removal sets the mark back to -1.
        fLeftProbeID = 0;
    }
}

void KelMapMultiArgFunction::insertRightHandSide(KelProbeObject* object)
{
    fRightObject = object;
    if (KelTypeElement* side = fRightSide)
        side->setParentObject(object, this);
    if (canMapLeft()) {
        insertProbes(object, static_cast<KelProbeCallback>(&KelMapElement::rightHandSideCallback));
        fRightProbeID = 0;
    }
}

void KelMapMultiArgFunction::removeLeftHandSide(KelProbeObject*)
{
    if (!canMapRight())
        return;
    fLeftProbeID = -1;
    removeProbes();
}

void KelMapMultiArgFunction::removeRightHandSide(KelProbeObject*)
{
    if (!canMapLeft())
        return;
    fRightProbeID = -1;
    removeProbes();
}

void KelMapMultiArgFunction::insertProbes(KelProbeObject*, KelProbeCallback callback)
{
    // Probes put earlier (a side inserted again) go first: their ids are
    // about to be lost.
    removeProbes();
    if (!fTriggerList)
        return;
    for (long i = 0; i < fTriggerList->getLength(); ++i) {
        // An element that stands for the parent object itself is probed only if its type is a
        // mapper primitive; otherwise its id stays -1.
        KelTypeElement* element = getArgument(indexAt(*fTriggerList, i));
        long id = -1;
        // A trigger outside the argument side names no member.
        if (element && !(element->getIsParentObject() && !kelIsMapperPrimitiveType(element->getType())))
            id = element->addMemberProbe(callback, this, kMemberMask);
        // Both vectors grow together, so entry i of one belongs to entry i of the other. A trigger
        // without a probe is recorded as -1 and null, which removeProbes skips.
        fTriggerProbeIDs.push_back(id);
        fTriggerElements.emplace_back(id != -1 ? element : nullptr);
    }
}

void KelMapMultiArgFunction::removeProbes()
{
    // Only the probes this mapper put: a copy holds ids but no elements.
    for (std::size_t i = 0; i < fTriggerElements.size() && i < fTriggerProbeIDs.size(); ++i) {
        KelTypeElement* element = fTriggerElements[i];
        if (element && fTriggerProbeIDs[i] != -1)
            element->removeMemberProbe(fTriggerProbeIDs[i]);
    }
    // Cleared after the loop, so a second call finds nothing to remove; insertion, property
    // changes and the destructor can all call this freely.
    fTriggerElements.clear();
    fTriggerProbeIDs.clear();
}

// --- the call

void KelMapMultiArgFunction::valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement*)
{
    // The changed value and its source are ignored: the change is a mere trigger, and each
    // argument is read from its member at the time of the call.
    KelFunctionElement* function = getFunctionElement();
    KelTypeElement* args = getArgsElement();
    if (!function)
        return;
    const long count = fParamIndexList ? fParamIndexList->getLength() : 0;
    // The parameter types, read once: reading a member that is a function
    // re-points the shared descriptor.
    std::vector<KelAtom> types;
    {
        KelSignatureDescriptor* signature = getFunctionDescriptor()->getSignature();
        for (long i = 0; i < signature->length(); ++i)
            types.push_back((*signature)[i].getType());
    }
    const bool isList = dynamic_cast<KelTypeElementList*>(args) != nullptr;
    KelParameterList parameters(count > 0 ? static_cast<int>(count) : 1);
    for (long i = 0; i < count; ++i) {
        // With several arguments, entry i serves parameter i. For a list of 2, -1, 0 the first
        // parameter takes member 2, the second the constant under "ArgData1" and the third member
        // 0.
        const long index = indexAt(*fParamIndexList, isList ? i : 0);
        KelData value;
        KelProbeObject* source = nullptr;
        if (index == -1) {
            const long position = isList ? i : 0;
            if (fConstData)
                value = fConstData->getOrDefault(kelArgDataKey(position), KelData());
        } else if (KelTypeElement* member = getArgument(index)) {
            member->getMemberData(value, source);
            // The source object is passed along with the value only if it is shared and the member
            // has exactly the parameter's type. Otherwise the value goes alone. Entries beyond the
            // signature have no type to compare and count as matching.
            const bool sameType = i >= static_cast<long>(types.size()) || types[static_cast<std::size_t>(i)] == member->getType();
            if (!source || !source->isShared() || !sameType)
                source = nullptr;
        }
        // An index that names no member passes an empty value.
        parameters.push(source, value);
    }
    // The return value is fetched from the same parameter list afterwards, so the list must stay
    // alive until the result has been stored.
    function->callFunction(parameters);
    if (fReturnIndex < 0)
        return;
    if (KelTypeElement* target = getArgument(fReturnIndex)) {
        KelData result;
        parameters.getReturnValue(result);
        target->setMemberData(result, nullptr);
    }
}

// --- stored and sheet forms

void KelMapMultiArgFunction::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
    if (!table)
        return;
    // The table owns what it holds: it gets copies.
    if (fTriggerList)
        table->set(triggerListKey(), KelData(static_cast<const KelTypedSeq*>(copyOf(fTriggerList))));
    if (fParamIndexList)
        table->set(parameterListKey(), KelData(static_cast<const KelTypedSeq*>(copyOf(fParamIndexList))));
    // Entries are written only when they hold something. On reading, setProperties takes a missing
    // one as no list, no constants or a return index of -1.
    if (fReturnIndex != -1)
        table->set(returnElementKey(), KelData(fReturnIndex));
    if (fConstData && fConstData->getLength() > 0)
        table->set(constDataKey(), KelData(static_cast<const KelTable*>(new KelTable(*fConstData))));
}

KelTable& KelMapMultiArgFunction::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    if (sheet) {
        kelDeletePropertyObject(fPropertyObject);
        // Cleared before the new object is made, because its constructor already works on this
        // mapper and must not find a pointer to the deleted one.
        fPropertyObject = nullptr;
        fPropertyObject = kelNewPropertyObject(this, &table);
    }
    return table;
}

void KelMapMultiArgFunction::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    // Stored properties bring a new trigger list, so the probes placed for the old one are taken
    // off first.
    if (!sheet)
        removeProbes();
    KelMapElement::setProperties(table, descriptor, sheet);
    if (sheet) {
        // A sheet is read only through the property object that made it.
        if (fPropertyObject)
            kelPropertyObjectSetProperties(fPropertyObject, table);
        return;
    }
    KelTypedSeq* parameters = readIndexList(table, parameterListKey());
    KelTypedSeq* triggers = readIndexList(table, triggerListKey());
    KelData& constants = table.getIfExists(constDataKey());
    KelTable* constTable = constants.getType() == kelTableType ? static_cast<KelTable*>(constants) : nullptr;
    fReturnIndex = static_cast<long>(table.getOrDefault(returnElementKey(), KelData(-1L)));
    // The new lists are complete before the old ones are freed. The constants are copied, since
    // the table found above belongs to the table that was passed in.
    cleanUpLists();
    fParamIndexList = parameters;
    fTriggerList = triggers;
    fConstData = constTable ? new KelTable(*constTable) : nullptr;
}

// ==== class glue: no members of its own

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelMapMultiArgFunction, KelMapElement, KEL_OBJECT)
