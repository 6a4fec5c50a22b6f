/*
 * Holds one mapping as two side elements and a runtime transformer, whose own side references
 * point at the real elements inside those side elements. A mapping is read from a stored table by
 * initialize, or grows through addSide and shrinks through removeSide. Edits take dependencies off
 * before they replace a side, and they recompute the name because it is built from both sides and
 * the transformer. changeTransformer replaces the transformer and keeps the sides. The
 * transformers offered come from a static list of prototypes, shared by all mappers, which are
 * asked whether they accept the present sides.
 */
#include "connections/mapperel.hpp"

#include "connections/elemhelp.hpp"
#include "glue/builderregister.hpp"

#include <metaobj.hpp>

#include <string>

KelObjectDataArray KelMapperEl::fMapElementList;

namespace {

std::string text(const KelString& value)
{
    // The conversion may give null, and building a std::string from a null pointer is undefined.
    const char* chars = value;
    return chars ? chars : "";
}

std::string prettyName(KelTypeElementEl* side)
{
    KelTypeElement* element = side ? side->getRealTypeElement() : nullptr;
    return element ? text(element->getPrettyName()) : std::string();
}

const KelAtom& listType()
{
    static const KelAtom name("KelTypeElementList");
    return name;
}

// A side that names nothing counts as no side at all.
bool present(KelTypeElement* element)
{
    if (!element)
        return false;
    // A list counts by its class alone, even when it has no name and no entries.
    return element->fName.getAtom() != KEL_NIL_ATOM || element->fTypeName.getAtom() != KEL_NIL_ATOM ||
           element->fDeclarator.getAtom() != KEL_NIL_ATOM || element->getClassName() == listType();
}

bool sameElement(KelTypeElement& a, KelTypeElement& b)
{
    if (a.fName.getAtom() != b.fName.getAtom() || a.fTypeName.getAtom() != b.fTypeName.getAtom() ||
        a.fDeclarator.getAtom() != b.fDeclarator.getAtom())
        return false;
    const KelObjectPath& pa = a.getObjectPath();
    const KelObjectPath& pb = b.getObjectPath();
    // Lengths are compared first, so the loop can index both paths with one counter; paths of two
    // and three steps differ without a step being read.
    if (pa.getLength() != pb.getLength())
        return false;
    for (long i = 0; i < pa.getLength(); ++i) {
        if (pa[i] != pb[i])
            return false;
    }
    return true;
}

// The side table of a stored mapper, made when missing, its kind normalised.
KelTable& sideTable(KelTable& table, const char* key)
{
    KelTable* side = table.getOrCreate(KelAtom(key));
    KelAtom kind;
    if (side->entryExists(KelAtom("Type Name")))
        side->get(KelAtom("Type Name")).getAtom(kind);
    // A missing entry leaves the kind nil, which is normalised like an unknown name. Writing the
    // result back guarantees that "Type Name" exists when initialize reads it.
    kelNormalizeTypeElementType(kind);
    side->set(KelAtom("Type Name"), KelData(kind));
    return *side;
}

long intEntry(const KelTable& table, const char* key, long fallback)
{
    if (!table.entryExists(KelAtom(key)))
        return fallback;
    return static_cast<long>(table.get(KelAtom(key)));
}

} // namespace

KelMapperEl::KelMapperEl() : fTransformer(createTransformer(KelAtom("KelMapFieldToField")))
{
    fType = 85;
}

// Owner and table are kept as plain pointers, so this object does not keep them alive. The table
// is also written to: initialize adds missing side tables and normalises their kinds.
KelMapperEl::KelMapperEl(KelTable& table, KelObjectConnection* owner, bool swap)
    : fOwner(owner), fMapperTable(&table)
{
    initialize(table, swap);
}

KelMapperEl::KelMapperEl(KelMapElement* transformer, KelTypeElementEl* left, KelTypeElementEl* right)
    : fLeftSide(left), fRightSide(right), fTransformer(transformer)
{
    fType = 85;
    // Without a transformer the name keeps its default, "KelMapFieldToField".
    if (transformer)
        fMapperName = transformer->getClassName();
}

KelMapperEl::~KelMapperEl() = default;

KelMapElement* KelMapperEl::createTransformer(const KelAtom& className)
{
    // A stored name is outside input: only a transformer class is taken.
    KelProbeObject* made = className == KEL_NIL_ATOM ? nullptr : KelProbeObject::createFromName(className, nullptr);
    auto* transformer = dynamic_cast<KelMapElement*>(made);
    // Three cases end here: a nil name, a name that makes nothing, and an object of another class,
    // which is deleted first. The result is therefore never null.
    if (!transformer) {
        delete made;
        transformer = new KelMapElement();
    }
    return transformer;
}

void KelMapperEl::initialize(KelTable& table, bool swap)
{
    fIsReadOnly = false;
    // Only the reading is crossed over: with swap the left element is built from the table stored
    // under "RightSide", and both tables stay under their keys.
    const char* leftKey = swap ? "RightSide" : "LeftSide";
    const char* rightKey = swap ? "LeftSide" : "RightSide";
    if (table.entryExists(KelAtom("Type Name")))
        table.get(KelAtom("Type Name")).getAtom(fMapperName);
    if (swap) {
        long mapType = intEntry(table, "kelMapType", 2);
        // The default must come from the map type before it is turned round. A stored map type 0
        // with no init type gives init type 2, and the steps below turn the pair into 1 and 1. A
        // missing map type counts as 2 with init type 3, and neither is changed by the swap.
        const long defaultInit = mapType == 1 ? 1 : mapType == 0 ? 2 : 3;
        long initType = intEntry(table, "kelInitType", defaultInit);
        if (mapType == 0 || mapType == 1)
            mapType = 1 - mapType;
        if (initType == 1 || initType == 2)
            initType = 3 - initType;
        table.set(KelAtom("kelMapType"), KelData(static_cast<int>(mapType)));
        table.set(KelAtom("kelInitType"), KelData(static_cast<int>(initType)));
    }
    KelTable& left = sideTable(table, leftKey);
    KelTable& right = sideTable(table, rightKey);
    fTransformer = createTransformer(fMapperName);
    // Read back from the object made, so a stored name that was not usable is replaced by the
    // class really in use.
    fMapperName = fTransformer->getClassName();
    for (bool isLeft : { true, false }) {
        KelTable& stored = isLeft ? left : right;
        KelAtom kind;
        stored.get(KelAtom("Type Name")).getAtom(kind);
        side(isLeft) = kind == listType() ? new KelTypeElementListEl(stored, isLeft, this)
                                          : new KelTypeElementEl(stored, isLeft, this);
    }
    fTransformer->setProperties(table, nullptr, false);
    // Set after setProperties so that the transformer ends up with the same real elements as the
    // side elements, already in swapped order, whatever the table held.
    fTransformer->fLeftSide = getLeftSideRealTypeElement();
    fTransformer->fRightSide = getRightSideRealTypeElement();
    computeName();
    fType = 85;
}

KelTypeElement* KelMapperEl::getLeftSideRealTypeElement() const
{
    return fLeftSide ? fLeftSide->getRealTypeElement() : nullptr;
}

KelTypeElement* KelMapperEl::getRightSideRealTypeElement() const
{
    return fRightSide ? fRightSide->getRealTypeElement() : nullptr;
}

// Returns a reference so that callers can assign the side; it needs a transformer, as there is no
// null check.
KelRef<KelTypeElement>& KelMapperEl::transformerSide(bool left)
{
    return left ? fTransformer->fLeftSide : fTransformer->fRightSide;
}

KelTable& KelMapperEl::getProperties(bool forSheet)
{
    if (forSheet) {
        KelTable& table = fTransformer->getProperties(true);
        // The choice is added to the transformer's own sheet table; getValidTransformerList fills
        // it and marks the current entry.
        auto* choice = new KelTypedSeq(kelStringType, 8, true);
        getValidTransformerList(*choice);
        table.set(KelAtom("Transformer"), KelData(choice));
        return table;
    }
    auto& table = *new KelTable(4, false, false);
    table.set(KelAtom("Type Name"), KelData(fTransformer->getClassName()));
    // A missing side is stored as an empty table, so both keys are present in the saved form.
    table.set(KelAtom("LeftSide"), KelData(fLeftSide ? fLeftSide->getProperties() : new KelTable()));
    table.set(KelAtom("RightSide"), KelData(fRightSide ? fRightSide->getProperties() : new KelTable()));
    fTransformer->getTableProperties(&table);
    return table;
}

void KelMapperEl::computeName()
{
    // Sides "a" and "b" with a transformer printed as "Copy" give "a (Copy) b"; without a left
    // side the result is " (Copy) b", leading space included.
    const std::string name = prettyName(fLeftSide) + " (" + text(fTransformer ? fTransformer->getPrintName() : KelString()) +
                             ") " + prettyName(fRightSide);
    fName = KelString(name.c_str());
    setNameAtom(KelAtom(name.c_str()));
    for (KelTypeElementEl* each : { leftSide(), rightSide() }) {
        if (each)
            each->fName = fName;
    }
}

void KelMapperEl::setSideType(const KelAtom&, const KelAtom&)
{
}

KelTypeElementEl* KelMapperEl::getTypeElement(KelProjectElement* member, KelObjectPath* path, bool right)
{
    KelTypeElementEl* chosen = right ? rightSide() : leftSide();
    // For a list the children are asked in order and the first connected one is returned, never
    // the list itself.
    if (auto* list = dynamic_cast<KelTypeElementListEl*>(chosen)) {
        for (long i = 0; i < list->children().length(); ++i) {
            if (list->children()[i]->isConnectedTo(member, path))
                return list->children()[i];
        }
        return nullptr;
    }
    return chosen && chosen->isConnectedTo(member, path) ? chosen : nullptr;
}

void KelMapperEl::getTemplateTypes(KelPrimitiveArray<KelString>& out)
{
    if (fLeftSide)
        fLeftSide->getTemplateTypes(out, KelString("Left"));
    if (fRightSide)
        fRightSide->getTemplateTypes(out, KelString("Right"));
}

KelTypeElementEl* KelMapperEl::createTypeElementEl(KelTypeElement* element, bool left)
{
    // The element is rebuilt from its table form, so the result is a new object and the given
    // element may be a temporary. The table belongs to this method and is deleted once read.
    KelTable* table = element->getProperties();
    auto* made = new KelTypeElementEl(*table, left, this);
    delete table;
    return made;
}

void KelMapperEl::addLeftSide(KelProjectElement* member, KelObjectPath* path)
{
    addSide(member, path, true);
}

void KelMapperEl::addRightSide(KelProjectElement* member, KelObjectPath* path)
{
    addSide(member, path, false);
}

void KelMapperEl::addSide(KelProjectElement* member, KelObjectPath* path, bool left)
{
    if (!member)
        return;
    computeDependencies(true);
    KelRef<KelTypeElementEl>& current = side(left);
    KelRef<KelTypeElement> element = member->createTypeElement(path);
    if (!element)
        return;
    // A side that exists but has no member type and is no list counts as free: it is replaced
    // below, not grouped.
    if (current && (current->memberType() != KEL_NIL_ATOM || current->elementType() == listType())) {
        // A second member on a side makes the side a list of both.
        if (auto* list = dynamic_cast<KelTypeElementListEl*>(static_cast<KelTypeElementEl*>(current))) {
            KelTypeElementEl* child = createTypeElementEl(element, left);
            // The real list and the element list must stay in step, because removeSide deletes the
            // same index from both.
            list->getRealTypeElementList()->pushElement(child->getRealTypeElement());
            list->addElement(child, true);
        } else {
            KelRef<KelTypeElementList> both = new KelTypeElementList();
            // The transformer still holds the side's old element here, so the existing member
            // comes first in the new list and the added one second.
            both->pushElement(transformerSide(left));
            both->pushElement(element);
            KelTable* table = both->getProperties();
            current = new KelTypeElementListEl(*table, left, this);
            delete table;
        }
    } else {
        current = createTypeElementEl(element, left);
        member->updateDependency(*current, false);
    }
    // The side may have a new real element by now; without this the transformer would go on using
    // the one it replaced.
    transformerSide(left) = current->getRealTypeElement();
    computeName();
    computeDependencies(false);
}

void KelMapperEl::removeLeftSide(KelProjectElement* member, KelObjectPath* path)
{
    removeSide(member, path, true);
}

void KelMapperEl::removeRightSide(KelProjectElement* member, KelObjectPath* path)
{
    removeSide(member, path, false);
}

void KelMapperEl::removeSide(KelProjectElement* member, KelObjectPath* path, bool left)
{
    // Dependencies come off while the old elements are still in place, since computeDependencies
    // works through the current sides.
    computeDependencies(true);
    KelRef<KelTypeElementEl>& current = side(left);
    if (auto* list = dynamic_cast<KelTypeElementListEl*>(static_cast<KelTypeElementEl*>(current))) {
        KelRef<KelTypeElement> element = member ? member->createTypeElement(path) : KelRef<KelTypeElement>();
        KelTypeElementList* real = list->getRealTypeElementList();
        // A null element or list skips the loop. Only the first match is removed, so an equal
        // second entry stays.
        for (long i = 0; element && real && i < real->getLength(); ++i) {
            KelTypeElement* entry = real->getElement(i);
            if (entry && sameElement(*entry, *element)) {
                real->deleteElement(i);
                list->children().removeAt(i);
                break;
            }
        }
    } else {
        // Serves only as the source of an empty table; the side keeps the element made from it.
        // This branch does not compare the member with the side.
        KelTypeElement empty;
        current = createTypeElementEl(&empty, left);
        transformerSide(left) = current->getRealTypeElement();
    }
    computeDependencies(false);
    // A side left alone with nothing on the other is cleared.
    KelRef<KelTypeElementEl>& other = side(!left);
    // An empty element on the other side counts as nothing, but a list counts as present even
    // without entries and so prevents the clearing.
    if (!present(other ? other->getRealTypeElement() : nullptr)) {
        computeDependencies(true);
        current = nullptr;
        transformerSide(left) = nullptr;
    }
    computeName();
}

void KelMapperEl::changeTransformer(const KelAtom& className)
{
    // Taken before the transformer is replaced; the side elements are left alone, and the new
    // transformer is attached to the same real elements below.
    KelTypeElement* left = getLeftSideRealTypeElement();
    KelTypeElement* right = getRightSideRealTypeElement();
    if (!present(left) && !present(right))
        return;
    fMapperName = className;
    KelTable table(4, false, false);
    table.set(KelAtom("LeftSide"), KelData(fLeftSide ? fLeftSide->getProperties() : new KelTable()));
    table.set(KelAtom("RightSide"), KelData(fRightSide ? fRightSide->getProperties() : new KelTable()));
    table.set(KelAtom("Type Name"), KelData(className));
    fTransformer = createTransformer(className);
    fTransformer->setProperties(table, nullptr, false);
    // Starts again from no map type, and computeMapType runs only after both sides are attached.
    fTransformer->fMapType = KelMapElement::kelNoMapType;
    if (left)
        fTransformer->fLeftSide = left;
    if (right)
        fTransformer->fRightSide = right;
    fTransformer->computeMapType();
    computeName();
}

void KelMapperEl::setTypeElRootClass(const KelAtom& className, bool left, const KelAtom& name)
{
    if (KelTypeElementEl* chosen = left ? leftSide() : rightSide())
        chosen->setRootClass(className, name);
}

void KelMapperEl::fixup(KelArray<KelMemberEl>& members, bool leftIsMember, const KelRef<KelMemberEl>& member,
                        const KelRef<KelClassEl>& cls, const KelObjectPath& path, bool flag, const KelString& text)
{
    // The two roles are always on opposite sides: when leftIsMember is true, the left side gets
    // the single member and the right side the member list.
    KelTypeElementEl* single = leftIsMember ? leftSide() : rightSide();
    KelTypeElementEl* list = leftIsMember ? rightSide() : leftSide();
    // A local copy, which keeps fixupMember away from the caller's const reference.
    KelRef<KelMemberEl> target = member;
    if (single)
        single->fixupMember(target, cls, path, flag, text, false);
    if (list)
        list->fixupList(members, cls, path, flag, text);
}

long KelMapperEl::buildMapElementList()
{
    fMapElementList.removeAll();
    for (KelMetaObjectIterator it; !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        if (!meta || !meta->inheritsFrom(KelAtom("KelMapElement")))
            continue;
        KelProbeObject* made = KelProbeObject::createFromName(meta->className(), nullptr);
        auto* prototype = dynamic_cast<KelMapElement*>(made);
        if (!prototype) {
            delete made;
            continue;
        }
        // Base classes are recognised by their print name alone, so a transformer whose print name
        // contains "base class" is never offered.
        if (text(prototype->getPrintName()).find("base class") != std::string::npos) {
            delete prototype;
            continue;
        }
        fMapElementList.addData(KelData(static_cast<const KelProbeObject*>(prototype)));
    }
    return 1;
}

void KelMapperEl::getValidTransformerList(KelTypedSeq& out)
{
    // The static initialiser runs the build once, on the first call by any mapper; that is why the
    // build returns a value. Classes registered later do not appear unless the list is built
    // again.
    static const long built = buildMapElementList();
    (void)built;
    KelTypeElement* left = getLeftSideRealTypeElement();
    KelTypeElement* right = getRightSideRealTypeElement();
    // A side that names nothing is treated as missing, so an empty placeholder does not restrict
    // the choice.
    if (!present(left))
        left = nullptr;
    if (!present(right))
        right = nullptr;
    out.setLength(0);
    const std::string current = fTransformer ? text(fTransformer->getPrintName()) : std::string();
    long selected = -1;
    for (long i = 0; i < fMapElementList.length(); ++i) {
        auto* prototype = dynamic_cast<KelMapElement*>(static_cast<KelProbeObject*>(fMapElementList.getElementPtr(i)));
        if (!prototype)
            continue;
        // Two present sides are checked as a pair, a single one on its own, and with none each
        // prototype is offered.
        bool offered = true;
        if (left && right)
            offered = prototype->validateInteractive(left, right);
        else if (left || right)
            offered = prototype->validate(left ? left : right);
        if (!offered)
            continue;
        const KelString name = prototype->getPrintName();
        // The index is taken before the push and counts offered entries only: if prototype 1 of 0
        // to 3 is refused and 3 is the current one, index 2 is selected.
        if (text(name) == current)
            selected = out.getLength();
        out.pushValue(KelData(name));
    }
    // Stays -1 when the current transformer does not accept the sides, and then nothing is
    // selected.
    if (selected >= 0)
        out.select(selected);
}

void KelMapperEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    if (fLeftSide)
        fLeftSide->computeDependencies(remove);
    if (fRightSide)
        fRightSide->computeDependencies(remove);
}

bool KelMapperEl::dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                                  KelProjectElement* newClass)
{
    // The left side decides first: without one the answer is false even if a right side exists,
    // and the right side is asked only when the left is valid.
    if (!fLeftSide)
        return false;
    const bool left = fLeftSide->dependencyValid(changed, oldClass, newClass);
    if (!left || !fRightSide)
        return left;
    return fRightSide->dependencyValid(changed, oldClass, newClass);
}

void KelMapperEl::deleteDependency(KelProjectElement*)
{
    // The argument is ignored: whichever element went, all dependencies come off first, and then
    // the sides lose their parent but stay in place.
    computeDependencies(true);
    if (fLeftSide)
        fLeftSide->setParent(nullptr);
    if (fRightSide)
        fRightSide->setParent(nullptr);
}

KEL_GLUE_WITHOUT_MEMBERS(KelMapperEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMapperEl)
