// The type element base: its stored form, its binding, its name texts and
// the type rule; the probed path that watches the references on the way to
// the member; the element's class glue.
#include <typeel.hpp>

#include <array.hpp>
#include <client.hpp>
#include <perclient.hpp>
#include <viewinfo.hpp>
#include <fielddesc.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <string>

namespace {

KelAtom atomEntry(KelTable& table, const KelAtom& key)
{
    return KelAtom(table.getOrDefault(key, KelData(KEL_NIL_ATOM)));
}

// A change of a watched reference; references forward their referent's
// changes too, which the path ignores.
constexpr unsigned short kReferenceMask = 1024;

KelProbeCallback subMemberCallback()
{
    return static_cast<KelProbeCallback>(&KelProbedObjectPath::subMemberChanged);
}

std::string textOf(const char* text)
{
    return text ? text : "";
}

} // namespace

KelProbeObject* kelReferentOf(KelProbeObject* reference)
{
    if (!reference)
        return nullptr;
    if (!reference->isShared()) {
        KelClient* client = KelClient::fCurrentClient;
        if (auto* perClient = dynamic_cast<KelNS<KelRef<KelObject>>*>(reference))
            return perClient->valueExists(client) ? perClient->getValue(client) : nullptr;
        if (auto* perClient = dynamic_cast<KelNS<KelRef<KelArrayViewInfo>>*>(reference))
            return perClient->valueExists(client) ? perClient->getValue(client) : nullptr;
        return nullptr;
    }
    auto* plain = dynamic_cast<KelRefBase*>(reference);
    return plain ? plain->getRef() : nullptr;
}

KelProbeObject* kelFollowReference(KelProbeObject* object)
{
    return object && object->isIndirect() ? kelReferentOf(object) : object;
}

// --- KelProbedObjectPath

KelProbedObjectPath::KelProbedObjectPath() : KelProbeObject(-1)
{
}

KelProbedObjectPath::KelProbedObjectPath(KelTypeElement* owner, PathType type)
    : KelProbeObject(-1), KelObjectPath(type), fTypeElement(owner)
{
}

KelProbedObjectPath::KelProbedObjectPath(const KelProbedObjectPath& other)
    : KelProbeObject(-1), KelObjectPath(other)
{
}

KelProbedObjectPath& KelProbedObjectPath::operator=(const KelProbedObjectPath& other)
{
    if (&other == this)
        return *this;
    removeSubFieldProbes();
    KelObjectPath::operator=(other);
    return *this;
}

KelProbedObjectPath& KelProbedObjectPath::operator=(const KelTypedSeq& links)
{
    KelObjectPath::operator=(links);
    return *this;
}

KelProbedObjectPath::~KelProbedObjectPath()
{
    removeSubFieldProbes();
}

const KelAtom& KelProbedObjectPath::getClassName() const
{
    static const KelAtom name("KelProbedObjectPath");
    return name;
}

void KelProbedObjectPath::setPathType(KelTypeElement* owner, PathType type)
{
    fTypeElement = owner;
    KelObjectPath::setPathType(type);
}

void KelProbedObjectPath::removeSubFieldProbes()
{
    // Taken first: a listener woken by the removal may resolve again.
    std::vector<KelPathStruct> probes;
    probes.swap(fProbeList);
    for (const KelPathStruct& entry : probes)
        entry.fObject->removeProbe(entry.fProbeID);
}

bool KelProbedObjectPath::probeObjectFound(KelProbeObject& reference)
{
    KelProbeObject* now = kelReferentOf(&reference);
    for (const KelPathStruct& entry : fProbeList) {
        if (entry.fObject == &reference && entry.fRefObject == now)
            return true;
    }
    return false;
}

void KelProbedObjectPath::subMemberChanged(KelProbeObject* reference)
{
    if (!reference || probeObjectFound(*reference))
        return;
    if (fTypeElement)
        fTypeElement->recomputeObjectPath();
}

KelProbeObject* KelProbedObjectPath::resolveField(KelObject& start, long from)
{
    removeSubFieldProbes();
    return KelObjectPath::resolveField(start, from);
}

KelProbeObject* KelProbedObjectPath::resolveFunction(KelObject& start, long& functionIndex, long from)
{
    removeSubFieldProbes();
    return KelObjectPath::resolveFunction(start, functionIndex, from);
}

void KelProbedObjectPath::evaluateSubMember(KelProbeObject* member, long, bool flag)
{
    if (flag || !member || !member->isIndirect())
        return;
    KelPathStruct entry { member, kelReferentOf(member), -1 };
    entry.fProbeID = member->addProbe(subMemberCallback(), this, kReferenceMask);
    fProbeList.push_back(entry);
}

// --- KelTypeElement: construction and copies

KelTypeElement::KelTypeElement() : KelTypeElement(KelProbedObjectPath::kelFieldPath)
{
}

KelTypeElement::KelTypeElement(KelProbedObjectPath::PathType pathType) : fObjectPath(this, pathType)
{
}

KelTypeElement::KelTypeElement(const KelTypeElement& other)
    : KelObject(other), fName(other.fName), fTypeName(other.fTypeName), fDeclarator(other.fDeclarator),
      fParentIsPrimitive(other.fParentIsPrimitive), fObjectPath(other.fObjectPath)
{
    fObjectPath.setPathType(this, other.fObjectPath.getPathType());
}

KelTypeElement::~KelTypeElement()
{
    fObjectPath.removeSubFieldProbes();
    deleteValueObject();
    fParentObject = nullptr;
}

KelTypeElement& KelTypeElement::operator=(const KelTypeElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fName = other.fName;
    fTypeName = other.fTypeName;
    fDeclarator = other.fDeclarator;
    fParentIsPrimitive = other.fParentIsPrimitive;
    fObjectPath = other.fObjectPath;
    fParentObject = nullptr;
    fParentObjList.reset();
    fMapper = nullptr;
    fMemberType = KEL_NIL_ATOM;
    deleteValueObject();
    return *this;
}

void KelTypeElement::setValueObject(KelProbeObject* object)
{
    if (object == fValueObject)
        return;
    deleteValueObject();
    fValueObject = object;
}

void KelTypeElement::deleteValueObject()
{
    KelProbeObject* doomed = fValueObject;
    fValueObject = nullptr;
    delete doomed;
}

// --- the base answers

bool KelTypeElement::getIsPointer()
{
    return false;
}

KelElementType KelTypeElement::getElementType()
{
    return kelPlainElementType;
}

KelTypeElementAccessType KelTypeElement::access()
{
    return kelReadWriteAccess;
}

bool KelTypeElement::match(KelAtom& type)
{
    return matchType(fTypeName.getAtom(), type);
}

bool KelTypeElement::matchPointer(const KelAtom& className)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(getType(), true);
    return meta && meta->isA(className);
}

bool KelTypeElement::isField()
{
    return false;
}

void KelTypeElement::appendPath(KelAtom& link)
{
    fObjectPath.addPathElement(link);
}

KelAtom KelTypeElement::getMemberType()
{
    return fMemberType != KEL_NIL_ATOM ? fMemberType : getType();
}

KelAtom KelTypeElement::getType()
{
    return fTypeName.getAtom();
}

bool KelTypeElement::canBeProbed()
{
    return false;
}

bool KelTypeElement::getIsParentObject()
{
    return false;
}

KelString KelTypeElement::getInfoString()
{
    return KelString(textOf(fName.getAtom()).c_str());
}

void KelTypeElement::setPropertyTable(KelTable*)
{
}

KelProbeObject* KelTypeElement::getParentObject()
{
    return fParentObject;
}

// --- stored form

KelTable* KelTypeElement::getProperties()
{
    auto* table = new KelTable(4, false, false);
    const KelAtom className = getClassName();
    table->setOrDefault(kelNameTypeName, KelData(className), KelData(kelNameKelTypeElement), false);
    const KelData nil(KEL_NIL_ATOM);
    table->setOrDefault(kelNameTypeElementName, KelData(fName.getAtom()), nil, false);
    table->setOrDefault(kelNameTypeElementType, KelData(fTypeName.getAtom()), nil, false);
    table->setOrDefault(kelNameTypeElementDeclarator, KelData(fDeclarator.getAtom()), nil, false);
    // A path of one link is the member's name alone.
    if (fObjectPath.getLength() > 1)
        table->set(kelNameObjectPath, KelData(new KelTypedSeq(fObjectPath)));
    return table;
}

void KelTypeElement::setProperties(KelTable& table, KelFunctionDescriptor*)
{
    fName = atomEntry(table, kelNameTypeElementName);
    fDeclarator = atomEntry(table, kelNameTypeElementDeclarator);
    fTypeName = atomEntry(table, kelNameTypeElementType);
    KelData& path = table.getIfExists(kelNameObjectPath);
    if (path.getType() != kelSeqType)
        return;
    if (const KelTypedSeq* links = path)
        fObjectPath = *links;
}

void KelTypeElement::setFieldDescriptor(KelFieldDescriptor* descriptor)
{
    fDeclarator = descriptor->getClassDeclarator();
    fName = descriptor->getName();
    fTypeName = descriptor->getFieldTypeName();
}

void KelTypeElement::setFunctionDescriptor(KelFunctionDescriptor* descriptor)
{
    fDeclarator = descriptor->getClassDeclarator();
    fName = descriptor->getName();
    fTypeName = kelNameKelFunction;
}

// --- binding, reading, writing and probes

void KelTypeElement::setParentObject(KelProbeObject* object, KelMapElement* mapper)
{
    // A primitive holder outlives an unbinding.
    if (fParentObject && !fParentIsPrimitive && fParentObject != object)
        fParentObject = nullptr;
    if (object) {
        fParentObject = kelFollowReference(object);
        fParentIsPrimitive = fParentObject && fParentObject->isPrimitive();
    }
    fMapper = mapper;
}

void KelTypeElement::getElementList(KelObjectDataArray& out)
{
    out.addData(KelData(static_cast<const KelProbeObject*>(this)));
}

long KelTypeElement::addMemberProbe(KelProbeCallback, KelProbeObject*, unsigned short)
{
    return -1;
}

void KelTypeElement::removeMemberProbe(long)
{
    fObjectPath.removeSubFieldProbes();
}

void KelTypeElement::getMemberData(KelData&, KelProbeObject*& source)
{
    source = nullptr;
}

void KelTypeElement::setMemberData(const KelData&, KelProbeObject*)
{
}

void KelTypeElement::fireMemberProbe()
{
}

KelMetaObject* KelTypeElement::getParentMO()
{
    if (fParentObject)
        return fParentObject->kelGetMetaObject();
    const KelAtom& named = fDeclarator.getAtom() != KEL_NIL_ATOM ? fDeclarator.getAtom() : fTypeName.getAtom();
    return KelMetaObject::getMetaObject(named, true);
}

void KelTypeElement::initParentObjList()
{
    if (fParentObjList)
        fParentObjList->clear();
    else
        fParentObjList = std::make_unique<std::vector<KelPathStruct>>();
}

void KelTypeElement::addToParentObjList(KelProbeObject* holder)
{
    if (fParentObjList)
        fParentObjList->push_back(KelPathStruct { nullptr, holder, -1 });
}

bool KelTypeElement::isNumericType()
{
    return kelIsNumeric(getType());
}

bool KelTypeElement::isIntegerNumericType()
{
    return kelIsIntegerNumeric(getType());
}

// --- names

KelString getFullElementName(KelTypeElement* element)
{
    KelString name = element->getObjectPath().getInfoString();
    if (name.isEmpty())
        name = textOf(element->fName.getAtom()).c_str();
    if (name.isEmpty())
        name = textOf(element->fTypeName.getAtom()).c_str();
    return name;
}

KelString KelTypeElement::getElementName()
{
    std::string name = textOf(fObjectPath.getInfoString());
    if (name.empty())
        name = textOf(fName.getAtom() == KEL_NIL_ATOM ? fTypeName.getAtom() : fName.getAtom());
    std::string spaced;
    for (char c : name)
        spaced += c == '.' ? std::string(" . ") : std::string(1, c);
    return KelString(spaced.c_str());
}

KelString KelTypeElement::getPrettyName()
{
    const std::string name = textOf(getFullElementName(this));
    if (fDeclarator.getAtom() == KEL_NIL_ATOM)
        return KelString((name + " (Class)").c_str());
    const std::string kind = isField() ? textOf(fTypeName.getAtom()) : std::string("Function");
    return KelString((textOf(fDeclarator.getAtom()) + "::" + name + " (" + kind + ")").c_str());
}

// --- types

namespace {

const KelAtom& filePathName()
{
    static const KelAtom name("KelFilePath");
    return name;
}

KelType numericCode(const KelAtom& name)
{
    if (name == kelNameKelString || name == filePathName())
        return kelStringType;
    return kelNumericKelTypeFromName(name);
}

} // namespace

bool KelTypeElement::matchType(const KelAtom& a, KelAtom b)
{
    if (kelIsBooleanType(a) && kelIsBooleanType(b))
        return true;
    for (const KelAtom* any : { &kelNameKelData, &kelNameKelDataObject }) {
        if (a == *any || b == *any)
            return true;
    }
    kelConvertPrimitiveToKelPrimitive(b);
    if (a == b)
        return true;
    const KelType from = numericCode(a);
    const KelType to = numericCode(b);
    if (from == kelVoidType || to == kelVoidType)
        return false;
    KelData probe(from);
    if (from == kelEnumType)
        probe = KelData(KelEnum(a, 0));
    return probe.transformToType(to).getType() == to;
}

bool kelIsNumeric(const KelAtom& type)
{
    return kelNumericKelTypeFromName(type) != kelVoidType;
}

bool kelIsIntegerNumeric(const KelAtom& type)
{
    const KelType code = kelNumericKelTypeFromName(type);
    return code >= kelCharType && code <= kelULongType;
}

bool kelIsFloatNumeric(const KelAtom& type)
{
    const KelType code = kelNumericKelTypeFromName(type);
    return code == kelFloatType || code == kelDoubleType;
}

bool kelIsBooleanType(const KelAtom& type)
{
    return type == kelNameKelBoolean || type == kelNameKelNumBool || type == kelNameBool;
}

bool kelIsMapperPrimitiveType(const KelAtom& type)
{
    return kelIsPrimitiveType(type) || type == kelNameKelSignal;
}

// ==== class glue: the three names and getPrettyName

KEL_FNOFT_H(KelTypeElement)
KEL_FNOFT_V(KelTypeElement, KelString, (), 0)
KEL_FNOFT_T(KelTypeElement)
KEL_FNOFT_E(KelTypeElement, getPrettyName, kelAdapter)
KEL_FNOFT_ET(KelTypeElement)
KEL_FNOPT_H(KelTypeElement, KelObject, 1)
KEL_FNOPT_E(KelTypeElement, 0)
KEL_FNOPT_T(KelTypeElement)
KEL_FIOFT_H(KelTypeElement)
KEL_FIOFT_V(KelTypeElement, KelAtomString, 0)
KEL_FIOFT_V(KelTypeElement, KelAtomString, 1)
KEL_FIOFT_V(KelTypeElement, KelAtomString, 2)
KEL_FIOFT_T(KelTypeElement)
KEL_FIOFT_E(KelTypeElement, fName)
KEL_FIOFT_E(KelTypeElement, fTypeName)
KEL_FIOFT_E(KelTypeElement, fDeclarator)
KEL_FIOFT_ET(KelTypeElement)
KEL_FIOPT_H(KelTypeElement, KelObject, 3)
KEL_FIOPT_E(KelTypeElement, 0, 0)
KEL_FIOPT_E(KelTypeElement, 1, 0)
KEL_FIOPT_E(KelTypeElement, 2, 0)
KEL_FIOPT_T(KelTypeElement)

KEL_CTC(KelTypeElement, 0, KEL_OBJECT)
KEL_CREATE(KelTypeElement)
KEL_GET_MO(KelTypeElement)
