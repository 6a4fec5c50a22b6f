// The property element: binding to the member that carries the property,
// the look-up of member and class properties, the kept value, and its class
// glue.
#include <propel.hpp>

#include <fielddesc.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <string>

namespace {

bool isTyped(const KelData& value)
{
    return value.getType() != kelVoidType;
}

} // namespace

KelPropertyElement::KelPropertyElement() : KelTypeElement(KelProbedObjectPath::kelPropertyPath)
{
}

KelPropertyElement::KelPropertyElement(const KelPropertyElement& other)
    : KelTypeElement(other), fPropertyValue(other.fPropertyValue), fMemberIndex(other.fMemberIndex)
{
}

KelPropertyElement::~KelPropertyElement() = default;

KelPropertyElement& KelPropertyElement::operator=(const KelPropertyElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTypeElement::operator=(other);
    fPropertyValue = other.fPropertyValue;
    fMemberIndex = other.fMemberIndex;
    return *this;
}

KelElementType KelPropertyElement::getElementType()
{
    return kelPropertyElementType;
}

KelTypeElementAccessType KelPropertyElement::access()
{
    return kelReadOnlyAccess;
}

KelProbeObject* KelPropertyElement::getProbeObject()
{
    return nullptr;
}

void KelPropertyElement::setFieldDescriptor(KelFieldDescriptor* descriptor)
{
    fName = descriptor->getName();
    fTypeName = descriptor->getFieldTypeName();
}

KelString KelPropertyElement::getInfoString()
{
    const char* name = fName.getAtom().str();
    const char* type = fTypeName.getAtom().str();
    const std::string text = std::string("\"") + (name ? name : "") + "\" " + (type ? type : "");
    return KelString(text.c_str());
}

void KelPropertyElement::setParentObject(KelProbeObject* object, KelMapElement* mapper)
{
    KelProbeObject* holder = kelFollowReference(object);
    const KelAtom declarator = fDeclarator.getAtom();
    if (holder && declarator != KEL_NIL_ATOM) {
        KelObject* start = asObject(holder);
        if (fObjectPath.getLength() == 1 && start)
            fMemberIndex = start->getIndexFromFieldName(declarator);
        if (fMemberIndex < 0) {
            if (start)
                holder = fObjectPath.resolveFieldPropertyParent(*start);
            else if (fObjectPath.getLength() >= 2)
                holder = nullptr;
            KelMetaObject* meta = holder ? holder->kelGetMetaObject() : nullptr;
            if (meta && !meta->isPrimitive() && meta->fieldOrFunctionExists(declarator)
                && fName.getAtom() != KEL_NIL_ATOM) {
                KelMetaObject::MetaType kind = KelMetaObject::kelMetaNone;
                fMemberIndex = meta->getIndexFromMemberName(declarator, kind);
            }
        }
        holder = kelFollowReference(holder);
    }
    if (!holder)
        fParentObject = nullptr;
    KelTypeElement::setParentObject(holder, mapper);
}

void KelPropertyElement::getMemberData(KelData& data, KelProbeObject*& source)
{
    source = nullptr;
    if (isTyped(fPropertyValue)) {
        data = fPropertyValue;
        return;
    }
    // Looked up into a value of its own, so that what the caller passed in
    // is never kept as the property.
    KelData found;
    getProperty(found);
    if (!isTyped(found))
        return;
    fPropertyValue = found;
    data = found;
}

void KelPropertyElement::setPropertyTable(KelTable* table)
{
    if (!table || fMemberIndex >= 0)
        return;
    const KelAtom name = fName.getAtom();
    if (table->entryExists(name))
        fPropertyValue = table->get(name);
}

void KelPropertyElement::getProperty(KelData& data)
{
    KelMetaObject* meta = getParentMO();
    // Index 0 is the object itself, which carries no member property.
    if (fMemberIndex > 0 && meta) {
        const KelData& property = meta->getMemberProperty(fDeclarator.getAtom(), fName.getAtom(), KelData());
        if (isTyped(property)) {
            data = property;
            return;
        }
    }
    getClassProperty(data, meta);
    if (isTyped(data))
        return;
    KelAtom declarator = fDeclarator.getAtom();
    kelConvertPrimitiveToKelPrimitive(declarator);
    getClassProperty(data, KelMetaObject::getMetaObject(declarator, true));
}

void KelPropertyElement::getClassProperty(KelData& data, KelMetaObject* meta)
{
    const KelAtom name = fName.getAtom();
    for (KelMetaObject* current = meta; current; current = current->getSuperClassMO()) {
        const KelData& property = current->getClassProperty(name, KelData());
        if (isTyped(property)) {
            data = property;
            return;
        }
        if (current->isPrimitive())
            return;
    }
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelPropertyElement)
KEL_FNOFT_T(KelPropertyElement)
KEL_FNOFT_ET(KelPropertyElement)
KEL_FNOPT_H(KelPropertyElement, KelTypeElement, 0)
KEL_FNOPT_T(KelPropertyElement)
KEL_FIOFT_H(KelPropertyElement)
KEL_FIOFT_T(KelPropertyElement)
KEL_FIOFT_ET(KelPropertyElement)
KEL_FIOPT_H(KelPropertyElement, KelTypeElement, 0)
KEL_FIOPT_T(KelPropertyElement)

KEL_CTC(KelPropertyElement, 0, KEL_OBJECT)
KEL_CREATE(KelPropertyElement)
KEL_GET_MO(KelPropertyElement)
