// The multi-argument mapper's property sheet: the argument slots with their
// choices, and the property object that writes them into the sheet table
// and reads the table back into the mapper.
#include <multiargsheet.hpp>

#include <enumvalue.hpp>
#include <fielddesc.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <multiarg.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Presents a multi-argument mapper on a property sheet and carries the choices back. Each
// parameter gets a slot listing the members that can supply it, and one more slot lists the
// members that can take the return value. The property object builds the slots from the mapper,
// writes them to the sheet table, and reads that table back into the mapper's index lists and
// constants. Members are identified on the sheet by their full names and in the mapper by their
// positions, so much of the code translates between the two. The mapper's function side must be
// set before the object is made, or there are no slots.
const char kTriggerPrefix[] = "Trigger on ";
const char kConstantSuffix[] = " - Constant Value";

const KelAtom& returnSlotName()
{
    static const KelAtom name("Member Gets Return:");
    return name;
}
const KelAtom& returnKey()
{
    static const KelAtom key("Return to member");
    return key;
}
// The text must equal the key under which the mapper stores its constants, because getProperties
// removes that entry from the sheet through this one.
const KelAtom& constDataKey()
{
    static const KelAtom key("Const Data List");
    return key;
}

KelAtom fullName(KelTypeElement* element)
{
    // These names are what choices are compared by. A null element gives the nil atom, which
    // findElement does not match to a member.
    return element ? KelAtom(getFullElementName(element)) : KEL_NIL_ATOM;
}

KelTypeElement* memberAt(KelArray<KelTypeElement>& members, long index)
{
    return members[index];
}

KelAtom constantKey(const KelAtom& parameter)
{
    // A parameter named width has its constant under "width - Constant Value", next to the choice
    // list stored under "width". An atom without text counts as an empty name.
    return KelAtom((std::string(parameter.str() ? parameter.str() : "") + kConstantSuffix).c_str());
}

// The selected entry of a choice list the sheet holds; nil when there is
// none.
KelAtom selectedIn(KelTable& sheet, const KelAtom& key)
{
    KelData& entry = sheet.getIfExists(key);
    if (entry.getType() != kelSeqType)
        return KEL_NIL_ATOM;
    auto* choices = static_cast<KelTypedSeq*>(entry);
    if (!choices || choices->getLength() == 0)
        return KEL_NIL_ATOM;
    // The list carries its own selection, and -1 means nothing is selected. The index is checked
    // against the length before it is used.
    const long selected = choices->selected();
    if (selected < 0 || selected >= choices->getLength())
        return KEL_NIL_ATOM;
    return KelAtom(choices->get(selected));
}

long selectionIn(KelTable& sheet, const KelAtom& key)
{
    KelData& entry = sheet.getIfExists(key);
    auto* choices = entry.getType() == kelSeqType ? static_cast<KelTypedSeq*>(entry) : nullptr;
    // Returns the position rather than the name, so the caller can tell an entry that is missing
    // or unselected, -1, from the first choice, 0.
    return choices ? choices->selected() : -1;
}

} // namespace

// --- KelMapArgFuncElement

const KelAtom& KelMapArgFuncElement::constantValueName()
{
    static const KelAtom name("Constant Value");
    return name;
}

const KelAtom& KelMapArgFuncElement::noneName()
{
    static const KelAtom name("(None)");
    return name;
}

KelMapArgFuncElement::KelMapArgFuncElement() = default;

KelMapArgFuncElement::KelMapArgFuncElement(KelParameterDescriptor* parameter, KelArray<KelTypeElement>& members,
                                           bool acceptAll, const KelAtom& selected)
{
    if (parameter) {
        fArgName = parameter->getName();
        fArgType = parameter->getType();
    }
    // A parameter passed by reference or pointer can also be supplied by a member that matches as
    // a pointer; one passed by value needs a direct match unless acceptAll is set.
    const bool indirect = parameter && (parameter->getIsReference() || parameter->getIsPointer());
    for (long i = 0; i < members.length(); ++i) {
        KelTypeElement* member = memberAt(members, i);
        if (!member)
            continue;
        KelAtom type = fArgType;
        if (member->match(type) || (indirect && member->matchPointer(fArgType)) || acceptAll)
            fChoices.pushValue(KelData(fullName(member)));
    }
    // The constant goes to position 0 and moves the members up by one, so it has to be inserted
    // before anything is selected.
    if (kelIsPrimitiveType(fArgType))
        fChoices.insertValue(0, KelData(constantValueName()));
    selectMember(selected);
    // With one entry there is nothing to choose: the slot keeps that entry as its fixed answer,
    // and setProperties will use it without looking at the sheet.
    if (fChoices.getLength() == 1)
        fixSingleChoice(KelAtom(fChoices.get(0)));
}

KelMapArgFuncElement::KelMapArgFuncElement(KelParameterDescriptor* returnType, KelArray<KelTypeElement>& members,
                                           const KelAtom& selected)
    : fArgName(returnSlotName())
{
    if (returnType)
        fArgType = returnType->getType();
    // A void function offers no members, so its slot ends up with "(None)" alone and without a
    // choice.
    if (returnType && fArgType != kelNameVoid) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(fArgType, false);
        for (long i = 0; i < members.length(); ++i) {
            KelTypeElement* member = memberAt(members, i);
            if (!member)
                continue;
            KelAtom type = fArgType;
            bool takes = member->match(type);
            // When there is no direct match, a class type can still be stored through a pointer
            // field to the same class or a base, because a returned derived object fits there.
            if (!takes && meta) {
                if (dynamic_cast<KelFieldElement*>(member)) {
                    takes = meta->isA(member->getType()) && member->getIsPointer();
                } else if (auto* function = dynamic_cast<KelFunctionElement*>(member)) {
                    KelSignatureDescriptor* signature = function->getFunctionDescriptor()->getSignature();
                    // A function takes the result if it has exactly one parameter, and that is a
                    // reference or pointer to the returned class or one of its bases.
                    if (signature->length() == 1) {
                        KelParameterDescriptor& only = (*signature)[0];
                        takes = meta->isA(only.getType()) && (only.getIsReference() || only.getIsPointer());
                    }
                }
            }
            if (takes)
                fChoices.pushValue(KelData(fullName(member)));
        }
    }
    // "(None)" has to be at position 0: setProperties reads selection 0 as no return member and
    // anything from 1 up as a real one.
    fChoices.insertValue(0, KelData(noneName()));
    selectMember(selected);
    if (fChoices.getLength() == 1)
        fixSingleChoice(noneName());
}

KelMapArgFuncElement::KelMapArgFuncElement(const KelMapArgFuncElement& other)
    : KelObject(other), fArgName(other.fArgName), fHasChoice(other.fHasChoice),
      fSelectedMember(other.fSelectedMember), fArgType(other.fArgType), fChoices(other.fChoices)
{
}

KelMapArgFuncElement::~KelMapArgFuncElement()
{
    disconnect(true, true);
}

KelMapArgFuncElement& KelMapArgFuncElement::operator=(const KelMapArgFuncElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fArgName = other.fArgName;
    fHasChoice = static_cast<bool>(other.fHasChoice);
    fSelectedMember = other.fSelectedMember;
    fArgType = other.fArgType;
    fChoices = other.fChoices;
    return *this;
}

void KelMapArgFuncElement::fixSingleChoice(const KelAtom& only)
{
    fHasChoice = false;
    fSelectedMember = only;
}

void KelMapArgFuncElement::selectMember(const KelAtom& name)
{
    const long count = fChoices.getLength();
    if (name != KEL_NIL_ATOM) {
        // The old selection is cleared first, so a name that is no longer among the choices leaves
        // nothing selected instead of an unrelated member.
        fChoices.select(-1);
        for (long i = 0; i < count; ++i) {
            if (KelAtom(fChoices.get(i)) == name)
                fChoices.select(i);
        }
        return;
    }
    // With no name given, the first member is preferred to the constant: for "Constant Value",
    // "count" the selection is 1. With the constant alone, or where no constant is offered, it is
    // 0.
    if (count > 1 && KelAtom(fChoices.get(0)) == constantValueName())
        fChoices.select(1);
    else
        fChoices.select(0);
}

KelAtom KelMapArgFuncElement::getSelectedChoice() const
{
    const long selected = fChoices.selected();
    // The range test also covers an empty list, on which selectMember still asks for position 0.
    if (selected < 0 || selected >= fChoices.getLength())
        return KEL_NIL_ATOM;
    return KelAtom(fChoices.get(selected));
}

// --- KelMultiArgMapPropertyObject

KelMultiArgMapPropertyObject::KelMultiArgMapPropertyObject() = default;

KelMultiArgMapPropertyObject::KelMultiArgMapPropertyObject(KelMapMultiArgFunction* mapper, KelTable* sheet)
    : fSheetTable(sheet), fFunctionMapper(mapper)
{
    // The order matters: the slots are built from the mapper, then written to the sheet, then read
    // back. The last step brings the mapper's lists into line with the slots at once, so making
    // this object can already change the mapper, for instance by giving it a default trigger.
    initFunctionList();
    getProperties();
    if (fSheetTable)
        setProperties(*fSheetTable);
}

// The copy refers to the same mapper and sheet table as the other object; neither is duplicated.
KelMultiArgMapPropertyObject::KelMultiArgMapPropertyObject(const KelMultiArgMapPropertyObject& other)
    : KelPropertyObject(other), fArgSlots(other.fArgSlots), fReturnSlot(other.fReturnSlot),
      fSheetTable(other.fSheetTable), fFunctionMapper(other.fFunctionMapper)
{
}

KelMultiArgMapPropertyObject::~KelMultiArgMapPropertyObject()
{
    disconnect(true, true);
}

KelMultiArgMapPropertyObject& KelMultiArgMapPropertyObject::operator=(const KelMultiArgMapPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fArgSlots = other.fArgSlots;
    fReturnSlot = other.fReturnSlot;
    fSheetTable = other.fSheetTable;
    fFunctionMapper = other.fFunctionMapper;
    return *this;
}

void KelMultiArgMapPropertyObject::getMemberList(KelArray<KelTypeElement>& out, bool probeableOnly)
{
    if (!fFunctionMapper)
        return;
    const long count = fFunctionMapper->getArgumentCount();
    for (long i = 0; i < count; ++i) {
        KelTypeElement* member = fFunctionMapper->getArgument(i);
        // Members are left out when null or, on request, when they cannot be probed. A position in
        // the result is therefore not an argument position: if argument 0 cannot be probed, entry
        // 0 may be argument 1. findInList gives the real position.
        if (member && (!probeableOnly || member->canBeProbed()))
            out.add(member);
    }
}

KelTypeElement* KelMultiArgMapPropertyObject::findElement(const KelAtom& name, long& index)
{
    // Set before the first return, so a caller can use the index without testing the pointer. Of
    // several members with the same full name the first one is found.
    index = -1;
    if (!fFunctionMapper || name == KEL_NIL_ATOM)
        return nullptr;
    const long count = fFunctionMapper->getArgumentCount();
    for (long i = 0; i < count; ++i) {
        KelTypeElement* member = fFunctionMapper->getArgument(i);
        if (member && fullName(member) == name) {
            index = i;
            return member;
        }
    }
    return nullptr;
}

KelAtom KelMultiArgMapPropertyObject::getNameFromList(long index)
{
    // A negative index reads as the constant here. For the return slot it means no member instead,
    // so initFunctionList deals with that case before calling.
    if (index < 0)
        return KelMapArgFuncElement::constantValueName();
    return fFunctionMapper ? fullName(fFunctionMapper->getArgument(index)) : KEL_NIL_ATOM;
}

long KelMultiArgMapPropertyObject::findInList(KelTypeElement* element)
{
    KelTypeElement* args = fFunctionMapper ? fFunctionMapper->getArgsElement() : nullptr;
    auto* list = dynamic_cast<KelTypeElementList*>(args);
    // A single argument element has position 0, and it is not compared with the element asked for.
    // In a list, elements are compared by address.
    if (!list)
        return args ? 0 : -1;
    for (long i = 0; i < list->getLength(); ++i) {
        if (list->getElement(i) == element)
            return i;
    }
    return -1;
}

bool KelMultiArgMapPropertyObject::foundInList(KelTypedSeq* list, long index)
{
    if (!list)
        return false;
    for (long i = 0; i < list->getLength(); ++i) {
        if (static_cast<long>(list->get(i)) == index)
            return true;
    }
    return false;
}

long KelMultiArgMapPropertyObject::getDefaultTrigger()
{
    KelArray<KelTypeElement> probeable;
    getMemberList(probeable, true);
    // The first member that accepts a probe is the default, given as its argument position; -1
    // means there is none.
    return probeable.length() > 0 ? findInList(probeable[0]) : -1;
}

void KelMultiArgMapPropertyObject::setData(const KelAtom& key, const KelData& value)
{
    if (!fFunctionMapper)
        return;
    // The table is made when the first constant arrives, so a mapper without constants has none.
    // removeData and getData accept its absence.
    if (!fFunctionMapper->fConstData)
        fFunctionMapper->fConstData = new KelTable(4, false, false);
    fFunctionMapper->fConstData->set(key, value);
}

void KelMultiArgMapPropertyObject::removeData(long position)
{
    if (fFunctionMapper && fFunctionMapper->fConstData)
        fFunctionMapper->fConstData->delIfExists(kelArgDataKey(position));
}

KelData KelMultiArgMapPropertyObject::getData(const KelAtom& key, const KelData& defaultValue)
{
    if (!fFunctionMapper || !fFunctionMapper->fConstData)
        return defaultValue;
    return fFunctionMapper->fConstData->getOrDefault(key, defaultValue);
}

KelData KelMultiArgMapPropertyObject::emptyValueOf(const KelAtom& type)
{
    // The conversion changes its argument, so it works on a copy; the original name is still
    // needed to look up an enumeration.
    KelAtom primitive = type;
    kelConvertPrimitiveToKelPrimitive(primitive);
    KelType code = KelDataTypeInfo::typeFromAtom(primitive);
    // An enumeration, whether recognised by code or by its registered name, gets a value that
    // carries its own type, not a bare zero.
    if (code == kelEnumType || KelEnumeration::getEnumerationMO(type))
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(type), 0));
    switch (code) {
    case kelBooleanType:
        return KelData(false);
    case kelCharType:
    case kelUCharType:
    case kelShortType:
    case kelUShortType:
    case kelIntType:
    case kelUIntType:
        // The smaller integer kinds share a plain int zero, while long, floating, atom and string
        // types get a zero or empty value of their own kind. Other types get an empty KelData.
        return KelData(0);
    case kelLongType:
    case kelULongType:
        return KelData(0L);
    case kelFloatType:
    case kelDoubleType:
        return KelData(0.0);
    case kelAtomType:
        return KelData(KEL_NIL_ATOM);
    case kelStringType:
        return KelData(KelString(""));
    default:
        return KelData();
    }
}

void KelMultiArgMapPropertyObject::initFunctionList()
{
    // Old slots go first, so a mapper without a function leaves the object with no slots and no
    // return slot.
    fArgSlots.removeAll();
    fReturnSlot = nullptr;
    if (!fFunctionMapper || !fFunctionMapper->getFunctionElement())
        return;
    KelArray<KelTypeElement> members;
    getMemberList(members, false);
    // Copies: a member that is a function re-points the shared descriptor.
    KelSignatureDescriptor signature = kelNamedSignature(*fFunctionMapper->getFunctionDescriptor());

    // No return member is wanted: "(None)" is preselected.
    const long returnIndex = fFunctionMapper->fReturnIndex;
    const KelAtom returnName = returnIndex < 0 ? KEL_NIL_ATOM : getNameFromList(returnIndex);
    KelParameterDescriptor returnType(signature.getReturnType());
    fReturnSlot = new KelMapArgFuncElement(&returnType, members, returnName);

    KelTypedSeq* indexes = fFunctionMapper->fParamIndexList;
    for (long i = 0; i < signature.length(); ++i) {
        KelParameterDescriptor parameter(signature[i]);
        // A void entry takes no value, so f(void) shows no argument slots.
        if (parameter.getType() == kelNameVoid)
            continue;
        KelAtom selected = KEL_NIL_ATOM;
        // A mapper whose list is missing or shorter than the signature leaves the name nil, and
        // the slot then chooses its own default.
        if (indexes && i < indexes->getLength())
            selected = getNameFromList(static_cast<long>(indexes->get(i)));
        fArgSlots.add(new KelMapArgFuncElement(&parameter, members, false, selected));
    }
}

void KelMultiArgMapPropertyObject::getProperties()
{
    if (!fSheetTable || !fFunctionMapper)
        return;
    KelTable& sheet = *fSheetTable;
    bool anyConstant = false;
    for (long k = 0; k < fArgSlots.length(); ++k) {
        KelMapArgFuncElement* slot = fArgSlots[k];
        if (!slot)
            continue;
        if (slot->fChoices.getLength() > 0 && slot->getSelectedChoice() == KelMapArgFuncElement::constantValueName()) {
            anyConstant = true;
            // The stored constant is shown, or an empty value of the parameter's type if none was
            // stored. The key uses the slot's position, the sheet row the parameter's name.
            sheet.set(constantKey(slot->fArgName), getData(kelArgDataKey(k), emptyValueOf(slot->fArgType)));
        }
        // The table gets a copy of the choices, because it owns what it holds while the slot keeps
        // its own list.
        sheet.set(slot->fArgName, KelData(static_cast<const KelTypedSeq*>(new KelTypedSeq(slot->fChoices))));
    }
    if (!anyConstant) {
        // Once no slot uses a constant, the mapper's table is dropped and its entry taken off the
        // sheet. If even one slot does, the table stays whole.
        delete fFunctionMapper->fConstData;
        fFunctionMapper->fConstData = nullptr;
        sheet.delIfExists(constDataKey());
    }
    KelArray<KelTypeElement> probeable;
    getMemberList(probeable, true);
    // Trigger rows appear only when there are at least two candidates. With one there is nothing
    // to choose, and setProperties picks it as the default.
    if (probeable.length() >= 2) {
        for (long i = 0; i < probeable.length(); ++i) {
            KelTypeElement* member = probeable[i];
            const std::string key = std::string(kTriggerPrefix) + fullName(member).str();
            sheet.set(KelAtom(key.c_str()), KelData(foundInList(fFunctionMapper->fTriggerList, findInList(member))));
        }
    }
    KelMapArgFuncElement* returnSlot = fReturnSlot;
    // A slot fixed to "(None)" gets no row; setProperties then resets the return index without
    // reading the sheet.
    if (returnSlot && static_cast<bool>(returnSlot->fHasChoice))
        sheet.set(returnKey(), KelData(static_cast<const KelTypedSeq*>(new KelTypedSeq(returnSlot->fChoices))));
}

void KelMultiArgMapPropertyObject::setProperties(KelTable& sheet)
{
    if (!fFunctionMapper)
        return;
    KelMapMultiArgFunction& mapper = *fFunctionMapper;
    if (!mapper.fTriggerList)
        mapper.fTriggerList = kelNewIndexList();
    if (!mapper.fParamIndexList)
        mapper.fParamIndexList = kelNewIndexList();
    // The existing lists are emptied and refilled rather than replaced, so the pointers held by
    // the mapper stay the same.
    mapper.fTriggerList->setLength(0);
    mapper.fParamIndexList->setLength(0);

    for (long k = 0; k < fArgSlots.length(); ++k) {
        KelMapArgFuncElement* slot = fArgSlots[k];
        if (!slot)
            continue;
        // A slot with a choice takes the answer from the sheet, a fixed one from itself, since its
        // entry on the sheet cannot be anything else.
        const KelAtom chosen
            = static_cast<bool>(slot->fHasChoice) ? selectedIn(sheet, slot->fArgName) : slot->fSelectedMember;
        long index = -1;
        if (chosen != KelMapArgFuncElement::constantValueName()) {
            // If the name matches no member the index stays -1, the same mark as for a constant.
            // Removing the constant makes the mapper pass an empty value in that case, not one
            // left from an earlier choice.
            findElement(chosen, index);
            removeData(k);
        } else {
            // A constant that has just been chosen may have no row on the sheet yet, so it starts
            // as the empty value of its type.
            setData(kelArgDataKey(k), sheet.getOrDefault(constantKey(slot->fArgName), emptyValueOf(slot->fArgType)));
        }
        mapper.fParamIndexList->pushValue(KelData(static_cast<short>(index)));
    }

    // "(None)", or a return slot without a choice, wants no return member.
    KelMapArgFuncElement* returnSlot = fReturnSlot;
    if (returnSlot && static_cast<bool>(returnSlot->fHasChoice)) {
        const long selection = selectionIn(sheet, returnKey());
        // A selection of -1, as when the sheet holds no such list, matches neither branch and
        // leaves the return index as it was.
        if (selection >= 1) {
            long index = -1;
            findElement(selectedIn(sheet, returnKey()), index);
            mapper.fReturnIndex = index;
        } else if (selection == 0) {
            mapper.fReturnIndex = -1;
        }
    } else {
        mapper.fReturnIndex = -1;
    }

    const std::size_t prefixLength = std::strlen(kTriggerPrefix);
    // Trigger rows are found by their prefix, not by asking for each member. "Trigger on speed"
    // passes the test, and the text after the 11 characters of the prefix, "speed", is looked up
    // as a member name.
    for (long i = 0; i < sheet.getLength(); ++i) {
        const char* key = sheet.getAtomFromIndex(i).str();
        if (!key || std::strncmp(key, kTriggerPrefix, prefixLength) != 0)
            continue;
        // A row that is switched off adds nothing; as the list was emptied above, that is how a
        // trigger gets removed.
        if (!static_cast<bool>(sheet.get(i)))
            continue;
        long index = -1;
        if (findElement(KelAtom(key + prefixLength), index))
            mapper.fTriggerList->pushValue(KelData(static_cast<short>(index)));
    }
    // Without a trigger the function would not be called on changes, so the first member that can
    // be probed is used. If there is none, -1 is stored, and insertProbes places no probe for it.
    if (mapper.fTriggerList->getLength() == 0)
        mapper.fTriggerList->pushValue(KelData(static_cast<short>(getDefaultTrigger())));
}

// --- what the mapper asks of its property object

KelMultiArgMapPropertyObject* kelNewPropertyObject(KelMapMultiArgFunction* mapper, KelTable* table)
{
    return new KelMultiArgMapPropertyObject(mapper, table);
}

void kelPropertyObjectSetProperties(KelMultiArgMapPropertyObject* object, KelTable& table)
{
    // The object must not be null here; the mapper tests its pointer before calling.
    object->setProperties(table);
}

void kelDeletePropertyObject(KelMultiArgMapPropertyObject* object)
{
    // Null is allowed, since deleting a null pointer does nothing, and the mapper calls this
    // without testing.
    delete object;
}

// ==== class glue: neither publishes members

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelMapArgFuncElement, KelObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelMultiArgMapPropertyObject, KelPropertyObject, KEL_OBJECT)
