// The object-to-function mapper: the member names of its description
// turned into field indices of the object that changed, the call, the
// stored form, the builder's checks and the class glue.
#include <mapobjfn.hpp>

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typeel.hpp>

namespace {

const KelAtom& parameterListKey()
{
    static const KelAtom key("kelParameterList");
    return key;
}
const KelAtom& returnFieldKey()
{
    static const KelAtom key("kelReturnField");
    return key;
}

bool isFunction(KelTypeElement* element)
{
    return element && element->getElementType() == kelFunctionElementType;
}

KelTypedSeq* copyOf(const KelTypedSeq* list)
{
    return list ? new KelTypedSeq(*list) : nullptr;
}

} // namespace

KelMapObjectToFunction::KelMapObjectToFunction(const KelMapObjectToFunction& other)
    : KelMapElement(other), fReturnMember(other.fReturnMember), fParameterMembers(copyOf(other.fParameterMembers)),
      fReturnsValue(other.fReturnsValue), fDescriptorCount(other.fDescriptorCount),
      fReturnMemberIndex(other.fReturnMemberIndex), fValid(other.fValid)
{
}

KelMapObjectToFunction::~KelMapObjectToFunction()
{
    disconnect(true, true);
    kelDeletePropertyObject(fPropertyObject);
    cleanUpLists();
}

KelMapObjectToFunction& KelMapObjectToFunction::operator=(const KelMapObjectToFunction& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    cleanUpLists();
    fReturnMember = other.fReturnMember;
    fParameterMembers = copyOf(other.fParameterMembers);
    fReturnsValue = other.fReturnsValue;
    fDescriptorCount = other.fDescriptorCount;
    fReturnMemberIndex = other.fReturnMemberIndex;
    fValid = other.fValid;
    return *this;
}

void KelMapObjectToFunction::cleanUpLists()
{
    delete fParameterMembers;
    fParameterMembers = nullptr;
    dropMemberIndices();
}

void KelMapObjectToFunction::dropMemberIndices()
{
    if (fParameterMemberIndices)
        fParameterMemberIndices->decrementRefCount();
    fParameterMemberIndices = nullptr;
    fReturnMemberIndex = -1;
    fValid = true;
}

KelTypeElement* KelMapObjectToFunction::getFunctionElement()
{
    KelTypeElement* left = fLeftSide;
    return isFunction(left) ? left : static_cast<KelTypeElement*>(fRightSide);
}

KelMetaObject* KelMapObjectToFunction::getObjectMetaData()
{
    KelTypeElement* function = getFunctionElement();
    KelTypeElement* other = function == static_cast<KelTypeElement*>(fLeftSide) ? fRightSide : fLeftSide;
    return other ? KelMetaObject::getMetaObject(other->getMemberType(), true) : nullptr;
}

bool KelMapObjectToFunction::numberOfFunctionParameters()
{
    auto* function = dynamic_cast<KelFunctionElement*>(getFunctionElement());
    KelFunctionDescriptor* descriptor = function ? function->getFunctionDescriptor() : nullptr;
    if (!descriptor)
        return false;
    fDescriptorCount = static_cast<int>(descriptor->getCount());
    return descriptor->getReturnType().getType() != kelNameVoid;
}

bool KelMapObjectToFunction::convertNamesToIndices(KelObject* object)
{
    const long count = fParameterMembers ? fParameterMembers->getLength() : 0;
    fParameterMemberIndices = new KelPrimitiveArray<long>();
    fParameterMemberIndices->incrementRefCount();
    for (long i = 0; i < count; ++i) {
        const KelAtom name(fParameterMembers->get(i));
        const long index = object ? object->getIndexFromFieldName(name) : -1;
        if (index < 0) {
            KelString text("Field named '");
            text += name;
            text += "' not found in the object which triggered the mapper";
            KelMessage box(nullptr, kelExclamationIcon, kelOkButtons, kelTaskModal, text,
                           KelString("Object to Function Mapper Failure: field not found"), 0);
            box.display();
            return false;
        }
        fParameterMemberIndices->add(index);
    }
    if (fReturnMember != KEL_NIL_ATOM)
        fReturnMemberIndex = object ? static_cast<int>(object->getIndexFromFieldName(fReturnMember)) : -1;
    return true;
}

void KelMapObjectToFunction::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement*)
{
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(data));
    if (!object && from)
        object = dynamic_cast<KelObject*>(from->getParentObject());
    auto* function = dynamic_cast<KelFunctionElement*>(getFunctionElement());
    if (!object || !function)
        return;
    // A failed conversion is not tried again: the mapper stays silent until
    // it is configured anew.
    if (!fParameterMemberIndices)
        fValid = convertNamesToIndices(object);
    if (!fValid)
        return;
    KelParameterList list(static_cast<int>(fParameterMemberIndices->length()) + 1);
    for (long i = 0; i < fParameterMemberIndices->length(); ++i) {
        // A member held by reference passes the object it refers to: that
        // is what a parameter of its class takes.
        KelProbeObject* member = kelFollowReference(
            object->getMemberFromIndex(static_cast<long>(fParameterMemberIndices->elementAt(i))));
        list.push(member, KelData(static_cast<const KelProbeObject*>(member)));
    }
    function->callFunction(list);
    if (fReturnMemberIndex >= 0) {
        KelData result;
        list.getReturnValue(result);
        object->setField(fReturnMemberIndex, result);
    }
}

void KelMapObjectToFunction::computeMapType()
{
    KelMapElement::computeMapType();
    fCanMapBoth = false;
    const bool leftIsFunction = isFunction(fLeftSide);
    const bool rightIsFunction = isFunction(fRightSide);
    if (!leftIsFunction && rightIsFunction) {
        fMapType = kelLeftToRight;
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithLeft;
        fCanMapLeft = false;
    } else if (leftIsFunction) {
        fMapType = kelRightToLeft;
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithRight;
        fCanMapRight = false;
    }
}

bool KelMapObjectToFunction::validate(KelTypeElement*, KelTypeElement*)
{
    return false;
}

bool KelMapObjectToFunction::hasMemberType(KelParameterDescriptor* parameter, KelMetaObject* meta)
{
    if (!parameter || !meta)
        return false;
    for (long i = 0; i < meta->getFieldCount(); ++i)
        if (KelTypeElement::matchType(meta->getFieldTypeName(i), parameter->getType()))
            return true;
    return false;
}

bool KelMapObjectToFunction::indirectionMatches(KelParameterDescriptor* parameter, KelMetaObject* meta,
                                                long fieldIndex)
{
    if (!parameter || !meta)
        return false;
    const bool indirect = parameter->getIsPointer() || parameter->getIsReference();
    return meta->fieldIsInline(fieldIndex) ? !indirect : indirect;
}

bool KelMapObjectToFunction::validFunction(KelTypeElement* function, KelTypeElement* object)
{
    if (!isFunction(function) || !object || kelIsPrimitiveType(object->getMemberType()))
        return false;
    auto* element = dynamic_cast<KelFunctionElement*>(function);
    KelFunctionDescriptor* descriptor = element ? element->getFunctionDescriptor() : nullptr;
    KelSignatureDescriptor* signature = descriptor ? descriptor->getSignature() : nullptr;
    if (!signature || signature->length() == 0)
        return signature != nullptr;
    KelParameterDescriptor& first = (*signature)[0];
    if (signature->length() == 1 && first.getType() == kelNameVoid && !first.getIsPointer())
        return true;
    KelMetaObject* meta = KelMetaObject::getMetaObject(object->getMemberType(), true);
    for (long i = 0; i < signature->length(); ++i)
        if (!hasMemberType(&(*signature)[i], meta))
            return false;
    return true;
}

KelString KelMapObjectToFunction::getPrintName()
{
    static const KelString name("Map Object data member(s) to Function parameter(s)");
    return name;
}

void KelMapObjectToFunction::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
    if (!table)
        return;
    if (fParameterMembers)
        table->set(parameterListKey(), KelData(copyOf(fParameterMembers)));
    table->setOrDefault(returnFieldKey(), KelData(fReturnMember), KelData(KEL_NIL_ATOM), false);
}

KelTable& KelMapObjectToFunction::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    if (!sheet) {
        getTableProperties(&table);
        return table;
    }
    kelDeletePropertyObject(fPropertyObject);
    fPropertyObject = nullptr;
    fReturnsValue = numberOfFunctionParameters();
    fPropertyObject = kelNewPropertyObject(this, &table);
    return table;
}

void KelMapObjectToFunction::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    if (sheet) {
        if (fPropertyObject)
            kelPropertyObjectSetProperties(fPropertyObject, table);
        return;
    }
    KelData& list = table.getIfExists(parameterListKey());
    const KelTypedSeq* read = list.getType() == kelSeqType ? static_cast<KelTypedSeq*>(list) : nullptr;
    fReturnMember = KelAtom(table.getOrDefault(returnFieldKey(), KelData(KEL_NIL_ATOM)));
    cleanUpLists();
    fParameterMembers = copyOf(read);
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelMapObjectToFunction, KelMapElement, KEL_OBJECT)
