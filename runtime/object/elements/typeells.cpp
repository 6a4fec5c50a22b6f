// The type element list: its elements owned through counts, bound and
// probed together, stored as one nested list of their tables.
#include <typeells.hpp>

#include <array.hpp>
#include <funcel.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <cstdint>
#include <string>

namespace {

// An object value of the element; a null one for no element.
KelData elementValue(KelProbeObject* element)
{
    if (element)
        return KelData(static_cast<const KelProbeObject*>(element));
    KelData none;
    none.setType(kelObjectType);
    return none;
}

} // namespace

KelTypeElementList::KelTypeElementList() : fElements(new KelTypedSeq(kelObjectType, 8, true))
{
}

KelTypeElementList::KelTypeElementList(KelObjectDataArray& elements) : KelTypeElementList()
{
    for (long i = 0; i < elements.length(); ++i) {
        KelProbeObject* held = elements.elementAt(i);
        if (auto* element = dynamic_cast<KelTypeElement*>(held))
            pushElement(element);
    }
}

KelTypeElementList::KelTypeElementList(const KelTypeElementList& other)
    : KelTypeElement(other), fElements(new KelTypedSeq(kelObjectType, 8, true))
{
    copyElementsOf(other);
}

KelTypeElementList::~KelTypeElementList()
{
    delete fElements;
}

KelTypeElementList& KelTypeElementList::operator=(const KelTypeElementList& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTypeElement::operator=(other);
    removeAllProbes();
    fElements->setLength(0);
    copyElementsOf(other);
    return *this;
}

void KelTypeElementList::copyElementsOf(const KelTypeElementList& other)
{
    for (long i = 0; i < other.getLength(); ++i) {
        KelTypeElement* element = other.getElement(i);
        KelProbeObject* made = element ? element->copy() : nullptr;
        auto* copied = dynamic_cast<KelTypeElement*>(made);
        if (made && !copied)
            KelData dropped = elementValue(made); // a copy that is no type element is not kept
        fElements->pushValue(elementValue(copied));
    }
}

// --- the element's operations

KelElementType KelTypeElementList::getElementType()
{
    return kelListElementType;
}

bool KelTypeElementList::canBeProbed()
{
    return false;
}

KelString KelTypeElementList::getInfoString()
{
    std::string text;
    for (long i = 0; i < getLength(); ++i) {
        text += ",";
        if (KelTypeElement* element = getElement(i)) {
            const KelString info = element->getInfoString();
            const char* chars = info;
            text += chars ? chars : "";
        }
    }
    return KelString(text.c_str());
}

KelString KelTypeElementList::getElementName()
{
    return KelString("Multiple Selection");
}

void KelTypeElementList::getElementList(KelObjectDataArray& out)
{
    for (long i = 0; i < getLength(); ++i) {
        if (KelTypeElement* element = getElement(i))
            out.addData(elementValue(element));
    }
}

void KelTypeElementList::setParentObject(KelProbeObject* object, KelMapElement* mapper)
{
    for (long i = 0; i < getLength(); ++i) {
        if (KelTypeElement* element = getElement(i))
            element->setParentObject(object, mapper);
    }
}

void KelTypeElementList::setPropertyTable(KelTable* table)
{
    for (long i = 0; i < getLength(); ++i) {
        if (KelTypeElement* element = getElement(i))
            element->setPropertyTable(table);
    }
}

long KelTypeElementList::addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask)
{
    for (long i = 0; i < getLength(); ++i) {
        KelTypeElement* element = getElement(i);
        fProbeIDs.pushFunc4(element ? element->addMemberProbe(callback, listener, mask) : -1);
    }
    return 0;
}

void KelTypeElementList::removeMemberProbe(long)
{
    removeAllProbes();
}

void KelTypeElementList::removeAllProbes()
{
    // The IDs belong to the elements that answered them, position by
    // position; a position without an element has nothing to take off.
    for (long i = 0; i < fProbeIDs.getLength(); ++i) {
        if (KelTypeElement* element = getElement(i))
            element->removeMemberProbe(static_cast<long>(fProbeIDs.getFunc4(i)));
    }
    fProbeIDs.setLength(0);
}

// --- one element by index

bool KelTypeElementList::canBeProbed(long index)
{
    KelTypeElement* element = getElement(index);
    return element && element->canBeProbed();
}

KelTypeElementAccessType KelTypeElementList::access(long index)
{
    KelTypeElement* element = getElement(index);
    return element ? element->access() : kelNoAccess;
}

void KelTypeElementList::getMemberData(KelData& data, long index, KelProbeObject*& source)
{
    source = nullptr;
    if (KelTypeElement* element = getElement(index))
        element->getMemberData(data, source);
}

void KelTypeElementList::setMemberData(const KelData& data, long index, KelProbeObject* source)
{
    if (KelTypeElement* element = getElement(index))
        element->setMemberData(data, source);
}

void KelTypeElementList::fireMemberProbe(long index)
{
    if (KelTypeElement* element = getElement(index))
        element->fireMemberProbe();
}

// --- the sequence

KelTypeElement* KelTypeElementList::getElement(long index) const
{
    if (index < 0 || index >= getLength())
        return nullptr;
    // The slot's payload is the element's address: read in place, loaded
    // first as a read through a copy of the value loads it, without taking
    // and dropping a count at every look-up.
    auto* element = reinterpret_cast<KelProbeObject*>(static_cast<std::uintptr_t>(fElements->getFunc4(index)));
    if (element)
        KelData::fLoadIfNecessary(element);
    // Every slot is filled through the typed setters, so a slot holds
    // a type element or nothing: no run-time cast is needed.
    return static_cast<KelTypeElement*>(element);
}

void KelTypeElementList::setElement(long index, KelTypeElement* element)
{
    if (index >= 0)
        fElements->setValue(index, elementValue(element));
}

void KelTypeElementList::setLength(long length)
{
    fElements->setLength(length);
}

void KelTypeElementList::pushElement(KelTypeElement* element)
{
    setElement(getLength(), element);
}

void KelTypeElementList::insertElement(long index, KelTypeElement* element)
{
    if (index >= 0 && index <= getLength())
        fElements->insertValue(index, elementValue(element));
}

void KelTypeElementList::deleteElement(long index)
{
    fElements->deleteValue(index);
}

// --- look-ups

long KelTypeElementList::findElement(const KelAtom& name)
{
    for (long i = 0; i < getLength(); ++i) {
        KelTypeElement* element = getElement(i);
        if (!element)
            continue;
        const KelAtom& own = element->fName.getAtom();
        if (own == name || (own == KEL_NIL_ATOM && element->fTypeName.getAtom() == name))
            return i;
    }
    return -1;
}

long KelTypeElementList::findElement(const KelAtomString& declarator, const KelObjectPath& path)
{
    const bool atoms = path.getType() == kelAtomType;
    for (long i = 0; i < getLength(); ++i) {
        KelTypeElement* element = getElement(i);
        if (!element || element->fDeclarator.getAtom() != declarator.getAtom())
            continue;
        const KelObjectPath& links = element->getObjectPath();
        if (links.getLength() == 0 || links.getLength() != path.getLength())
            continue;
        bool same = true;
        if (atoms && links.getType() == kelAtomType) {
            // A text has one atom record, and two atom values are equal
            // when their words are: compared in place, without values.
            for (long link = 0; same && link < links.getLength(); ++link)
                same = links.getFunc4(link) == path.getFunc4(link);
        } else {
            for (long link = 0; same && link < links.getLength(); ++link)
                same = links.get(link) == path.get(link);
        }
        if (same)
            return i;
    }
    return -1;
}

long KelTypeElementList::findElement(KelElementType kind)
{
    for (long i = 0; i < getLength(); ++i) {
        KelTypeElement* element = getElement(i);
        if (element && element->getElementType() == kind)
            return i;
    }
    return -1;
}

long KelTypeElementList::findElement(KelTypeElement* element, int (*compare)(const void*, const void*))
{
    return fElements->findValue(elementValue(element), compare);
}

// --- stored form

KelTable* KelTypeElementList::getProperties()
{
    KelTable* table = KelTypeElement::getProperties();
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    for (long i = 0; i < getLength(); ++i) {
        if (KelTypeElement* element = getElement(i))
            children->pushValue(KelData(element->getProperties()));
    }
    table->set(kelNameTypeElementListChildren, KelData(children));
    return table;
}

KelTypeElement* KelTypeElementList::restoreChild(KelTable& child, KelFunctionDescriptor* descriptor)
{
    if (descriptor && KelAtom(child.getOrDefault(kelNameTypeElementName, KelData(KEL_NIL_ATOM))) == KEL_NIL_ATOM)
        return new KelFunctionElement(descriptor);
    const KelAtom className(child.getOrDefault(kelNameTypeName, KelData(kelNameKelTypeElement)));
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    auto* element = dynamic_cast<KelTypeElement*>(made);
    if (!element) {
        // A stored name is outside input: an object of another class is
        // not taken for an element.
        delete made;
        element = new KelTypeElement();
    }
    element->setProperties(child, nullptr);
    return element;
}

void KelTypeElementList::setProperties(KelTable& table, KelFunctionDescriptor* descriptor)
{
    KelTypeElement::setProperties(table, descriptor);
    KelData& stored = table.getIfExists(kelNameTypeElementListChildren);
    if (stored.getType() != kelSeqType)
        return;
    const KelTypedSeq* children = stored;
    if (!children || children->getType() != kelTableType)
        return;
    for (long i = 0; i < children->getLength(); ++i) {
        KelTable* child = children->get(i);
        if (child)
            pushElement(restoreChild(*child, descriptor));
    }
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelTypeElementList)
KEL_FNOFT_T(KelTypeElementList)
KEL_FNOFT_ET(KelTypeElementList)
KEL_FNOPT_H(KelTypeElementList, KelTypeElement, 0)
KEL_FNOPT_T(KelTypeElementList)
KEL_FIOFT_H(KelTypeElementList)
KEL_FIOFT_T(KelTypeElementList)
KEL_FIOFT_ET(KelTypeElementList)
KEL_FIOPT_H(KelTypeElementList, KelTypeElement, 0)
KEL_FIOPT_T(KelTypeElementList)

KEL_CTC(KelTypeElementList, 0, KEL_OBJECT)
KEL_CREATE(KelTypeElementList)
KEL_GET_MO(KelTypeElementList)
