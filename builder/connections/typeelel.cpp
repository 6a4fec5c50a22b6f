/*
 * Keeps one side of a connection as an editable element that is read from a stored table and
 * written back by getProperties. Beside its names and flags it holds a runtime element and a path
 * array: the root class, then the links of the object path, or the member name if there is no
 * path. fixupMember re-targets the side through resetTemplate, which edits the fields, makes a new
 * runtime element and refreshes the path array. Dependencies and renames walk that array, so it
 * must be refreshed after a change of root or links. The list form forwards to its children and
 * refills its runtime list after fixing them.
 */
#include "connections/typeelel.hpp"

#include "connections/elemhelp.hpp"
#include "connections/mapperel.hpp"
#include "connections/mempath.hpp"
#include "glue/builderregister.hpp"

#include <fielddesc.hpp>

#include <string>

namespace {

// Made at the first call, so its use does not depend on the order in which static objects
// elsewhere are initialized.
const KelAtom& listType()
{
    static const KelAtom name("KelTypeElementList");
    return name;
}

// Nil becomes the empty text, so it can be joined into names and labels without a check at each
// place.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Gives nil for a missing key; the existence check comes first so that get is asked for present
// entries alone.
KelAtom atomEntry(const KelTable& table, const char* key)
{
    KelAtom value;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

// An absent key and a value of another type both give null, which the callers take as no path or
// no children.
const KelTypedSeq* seqEntry(const KelTable& table, const char* key)
{
    KelData& value = table.getIfExists(KelAtom(key));
    if (value.getType() != kelSeqType)
        return nullptr;
    const KelTypedSeq* seq = value;
    return seq;
}

// The runtime element of a stored kind; a kind that names no type element
// gives a plain one.
KelTypeElement* createRuntimeElement(const KelAtom& className, KelTable& table)
{
    // The created object may be of a class that is no type element. The cast then gives null, the
    // object is deleted and a plain KelTypeElement takes its place, so the caller gets an element
    // in either case. Deleting null is harmless if nothing was created.
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    auto* element = dynamic_cast<KelTypeElement*>(made);
    if (!element) {
        delete made;
        element = new KelTypeElement();
    }
    element->setProperties(table, nullptr);
    return element;
}

// Compares whole labels, so "TECustomer (Left)" and "TECustomer (Left::friend)" count as
// different.
bool hasLabel(KelPrimitiveArray<KelString>& labels, const std::string& label)
{
    for (long i = 0; i < labels.length(); ++i) {
        if (text(*static_cast<KelString*>(labels.getElementPtr(i))) == label)
            return true;
    }
    return false;
}

// Null in gives null out, so a walk along a path can go on past a type that has no meta object.
KelMetaObject* fieldTypeMeta(KelMetaObject* meta, const KelAtom& field)
{
    return meta ? KelFieldDescriptor(meta, field).getFieldTypeMetaObject() : nullptr;
}

} // namespace

// ==== KelTypeElementEl

KelTypeElementEl::KelTypeElementEl()
{
    fType = 85;
}

KelTypeElementEl::KelTypeElementEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper)
    : fIsLeftSide(isLeftSide), fParent(mapper)
{
    fType = 85;
    // The element keeps a copy of its own, which the destructor deletes; resetTemplate later
    // starts from it.
    fPropertyTable = new KelTable(table);
    fMemberName = atomEntry(*fPropertyTable, "TypeElement Name");
    fDeclarator = atomEntry(*fPropertyTable, "TypeElement Declarator");
    fElementType = atomEntry(*fPropertyTable, "Type Name");
    fIsPointer = static_cast<bool>(fPropertyTable->getOrDefault(KelAtom("Is Pointer"), KelData(false)));
    fMemberType = atomEntry(*fPropertyTable, "TypeElement Type");
    // Has to come before resetPathArray below, which reads the object path.
    setObjectPath(seqEntry(*fPropertyTable, "Object Path"));
    kelNormalizeTypeElementType(fElementType);
    // The normalized kind is written back, so the kept table and fElementType name the same kind.
    fPropertyTable->set(KelAtom("Type Name"), KelData(fElementType));
    // The list kind is left out because KelTypeElementListEl makes its runtime list after this
    // constructor has run.
    if (fElementType != listType()) {
        fTypeElement = createRuntimeElement(fElementType, table);
        resetPathArray(rootType());
    }
}

KelTypeElementEl::KelTypeElementEl(const KelTypeElementEl& other)
    : KelProjectElement(other), fDeclarator(other.fDeclarator), fMemberType(other.fMemberType),
      fMemberName(other.fMemberName), fElementType(other.fElementType), fIsPointer(other.fIsPointer),
      fPathArray(other.fPathArray), fIsLeftSide(other.fIsLeftSide), fParent(other.fParent)
{
}

KelTypeElementEl::~KelTypeElementEl()
{
    // Both were allocated by this element and belong to it; either may be null.
    delete fObjectPath;
    delete fPropertyTable;
}

KelTypeElementEl& KelTypeElementEl::operator=(const KelTypeElementEl& other)
{
    // Opened before the first field changes and closed on return, so the whole assignment lies
    // within its lifetime.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelProjectElement::operator=(other);
    fIsLeftSide = other.fIsLeftSide;
    fParent = other.fParent;
    fPathArray = other.fPathArray;
    fDeclarator = other.fDeclarator;
    fMemberType = other.fMemberType;
    fMemberName = other.fMemberName;
    fElementType = other.fElementType;
    fIsPointer = other.fIsPointer;
    return *this;
}

// Nil without a mapper, since the root type is known to the connection and not to the element.
KelAtom KelTypeElementEl::rootType() const
{
    if (!fParent)
        return KelAtom();
    return fIsLeftSide ? fParent->getLeftType() : fParent->getRightType();
}

// Takes a copy, so the caller keeps its sequence. The old path is deleted before the copy is made,
// so the argument must not be the element's own fObjectPath.
void KelTypeElementEl::setObjectPath(const KelTypedSeq* path)
{
    delete fObjectPath;
    fObjectPath = nullptr;
    if (path) {
        fObjectPath = new KelObjectPath();
        *fObjectPath = *path;
    }
}

// An index outside the array gives nil, so callers may ask for entry 0 of an empty array. The
// casts are there for the calls on the array, which is only read.
KelAtom KelTypeElementEl::pathEntry(long index) const
{
    if (index < 0 || index >= const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray).length())
        return KelAtom();
    return *static_cast<KelAtom*>(const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray).getElementPtr(index));
}

// With the links buyer, home, city and the root TEOrder the array becomes TEOrder, buyer, home,
// city. The member name is not added then, because the last link already is the member. Without a
// path and with the member name it becomes TEOrder, name.
void KelTypeElementEl::resetPathArray(const KelAtom& root)
{
    // The array is emptied before root is used, so root must not refer to an entry in it.
    // pathEntry returns a copy, which makes resetPathArray(pathEntry(0)) work.
    fPathArray.removeAll();
    if (fObjectPath) {
        for (long i = 0; i < fObjectPath->getLength(); ++i)
            fPathArray.add((*fObjectPath)[i]);
    } else {
        fPathArray.add(fMemberName);
    }
    fPathArray.insertAt(0, root, 1);
}

// Entry 0 is the root, so the name of the root class is found as well as those of the links.
bool KelTypeElementEl::isInPath(const KelAtom& name) const
{
    auto& path = const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray);
    for (long i = 0; i < path.length(); ++i) {
        if (pathEntry(i) == name)
            return true;
    }
    return false;
}

KelTable* KelTypeElementEl::getProperties()
{
    // The new table is the caller's to delete.
    auto* table = new KelTable(4, false, false);
    const KelData nil(KEL_NIL_ATOM);
    // setOrDefault leaves out a value that equals its default. The default kind is KelTypeElement,
    // so a field kind is still written.
    table->setOrDefault(KelAtom("Type Name"), KelData(fElementType), KelData(KelAtom("KelTypeElement")), false);
    table->setOrDefault(KelAtom("TypeElement Name"), KelData(fMemberName), nil, false);
    table->setOrDefault(KelAtom("TypeElement Type"), KelData(fMemberType), nil, false);
    table->setOrDefault(KelAtom("TypeElement Declarator"), KelData(fDeclarator), nil, false);
    table->setOrDefault(KelAtom("Is Pointer"), KelData(fIsPointer), KelData(false), false);
    // A single link need not be stored: after reading back, the path array is built from the
    // member name and comes out the same.
    if (fObjectPath && fObjectPath->getLength() > 1)
        table->set(KelAtom("Object Path"), KelData(new KelTypedSeq(*fObjectPath)));
    return table;
}

// Reads like "TEOrder::name - (mapper) uses member"; without a mapper the text starts at " uses ".
KelString KelTypeElementEl::getFullyQualifiedName()
{
    std::string name;
    if (fParent)
        name = text(fParent->getLeftType()) + "::" + text(fParent->getConnectionName()) + " - (" +
               text(fParent->getMapperName()) + ")";
    name += " uses ";
    if (fTypeElement)
        name += text(getFullElementName(fTypeElement));
    return KelString(name.c_str());
}

KelAtom KelTypeElementEl::ownerClassName()
{
    return fParent ? fParent->ownerClassName() : KelAtom();
}

// A plain element is its own first child, which lets getTemplateTypes treat single elements and
// lists alike.
KelRef<KelTypeElementEl> KelTypeElementEl::getFirstChild()
{
    return KelRef<KelTypeElementEl>(this);
}

// A single element has no siblings that could disagree, so its path is labelled to the end.
bool KelTypeElementEl::checkChildren(const KelAtom&, long)
{
    return true;
}

// The arguments are not treated alike: a nil name or declarator keeps the present one, while a
// null path removes the present path.
void KelTypeElementEl::resetTemplate(const KelAtom& root, const KelAtom& memberName, const KelAtom& declarator,
                                     KelTypedSeq* path)
{
    KelTable copy(fPropertyTable ? *fPropertyTable : KelTable());
    if (memberName != KEL_NIL_ATOM) {
        fMemberName = memberName;
        copy.set(KelAtom("TypeElement Name"), KelData(memberName));
    }
    if (declarator != KEL_NIL_ATOM) {
        fDeclarator = declarator;
        copy.set(KelAtom("TypeElement Declarator"), KelData(declarator));
    }
    if (path) {
        // The table gets one copy of the links and setObjectPath makes another, so path stays with
        // the caller.
        copy.set(KelAtom("Object Path"), KelData(new KelTypedSeq(*path)));
        setObjectPath(path);
    } else {
        copy.delIfExists(KelAtom("Object Path"));
        setObjectPath(nullptr);
    }
    // Made from the table after all edits, because the runtime element reads its properties once
    // on creation here. A list keeps its runtime list, which resetList refills.
    if (fElementType != listType())
        fTypeElement = createRuntimeElement(fElementType, copy);
    // The root goes into the path array alone and not into the table. This comes last because it
    // reads the member name and the links set above.
    resetPathArray(root);
}

void KelTypeElementEl::setRootClass(const KelAtom& root, const KelAtom& via)
{
    if (fObjectPath && fObjectPath->getLength() > 1) {
        // The walk starts from the old root, so the path array must not be reset before it.
        KelMetaObject* meta = KelMetaObject::getMetaObject(pathEntry(0), false);
        KelAtom previous;
        bool deleted = false;
        for (long i = 0; i < fObjectPath->getLength(); ++i) {
            // At this point previous is the link that led to the class in meta. A class can be met
            // more than once on a path; via picks the place reached through that link, and nil
            // accepts the first.
            if (meta && root == meta->className() && (via == KEL_NIL_ATOM || via == previous)) {
                for (long k = 0; k <= i; ++k)
                    fObjectPath->deleteValue(0);
                deleted = true;
                break;
            }
            previous = (*fObjectPath)[i];
            meta = fieldTypeMeta(meta, previous);
        }
        // The new root is the member's own type. The path is emptied but not removed, so
        // resetPathArray finds no links and leaves the root alone in the array.
        if (!deleted && root == fMemberType)
            fObjectPath->setLength(0);
    }
    resetPathArray(root);
}

void KelTypeElementEl::fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass,
                                   const KelObjectPath& path, bool usePath, const KelString& prefix,
                                   bool autoGenerate)
{
    KelMemberEl* target = member;
    KelClassEl* root = rootClass;
    // Without a root class there is nothing to resolve against, and the element stays as it is.
    if (!root)
        return;
    const KelAtom rootName = root->elementName();
    auto* field = dynamic_cast<KelFieldEl*>(target);
    // Only fields have a type to compare; for another kind of member, or none, it stays nil.
    const KelAtom fieldType = field ? field->fieldTypeName() : KelAtom();
    if (autoGenerate) {
        KelAtom name;
        if (target) {
            // A nameless member gets its name from prefix and member name. With no prefix, root
            // TEOrder and member name total, the wish is TEOrder_total, and getDefaultName turns
            // it into a name the class can use. It is also set on the member, so member and
            // element agree.
            if (target->elementName() == KEL_NIL_ATOM) {
                const std::string base = fMemberName == KEL_NIL_ATOM ? "autoGenMember" : text(fMemberName);
                const std::string head = prefix.length() > 0 ? text(prefix) : text(rootName);
                name = root->getDefaultName(KelString((head + "_" + base).c_str()), true);
                target->elementName(name);
            } else {
                name = target->elementName();
            }
        }
        // The member sits directly in the root class, so the root is the declarator as well and no
        // path is needed. Without a member the name is nil and the old one stays.
        resetTemplate(rootName, name, rootName, nullptr);
        return;
    }
    if (!usePath)
        return;
    KelObjectPath seq;
    if (fObjectPath && fObjectPath->getLength() >= 2) {
        seq = *fObjectPath;
    } else if (path.getLength() == 0) {
        // Example: the side used name of type KelString, and the new member is buyer of type
        // TECustomer. The types differ, so the path becomes buyer, name, and the member name and
        // declarator are kept.
        if (target && fieldType != KEL_NIL_ATOM && fieldType != fMemberType) {
            // The new member leads to the old one.
            KelObjectPath twoSteps;
            twoSteps.addPathElement(target->elementName());
            twoSteps.addPathElement(memberName());
            resetTemplate(rootName, KelAtom(), KelAtom(), &twoSteps);
        } else if (target) {
            // The types agree or the member has none, so the new member itself becomes the target.
            resetTemplate(rootName, target->elementName(), rootName, nullptr);
        } else {
            resetTemplate(rootName, KelAtom(), KelAtom(), nullptr);
        }
        return;
    }
    // Inserting at the front from last to first keeps the order: the links a, b put before c, d
    // give a, b, c, d.
    for (long i = path.getLength() - 1; i >= 0; --i)
        seq.insertValue(0, KelData(path[i]));
    // Whatever stays nil here leaves the present name or declarator untouched in resetTemplate.
    KelAtom name;
    KelAtom decl;
    if (fieldType == fMemberType && target) {
        name = target->elementName();
        decl = path.getMemberDeclarator(rootName);
    } else if (path.getLength() > 0) {
        seq.addPathElement(fMemberName);
    }
    resetTemplate(rootName, name, decl, &seq);
}

// A single element uses the first member alone; an empty array gives a null member. The name
// generation of fixupMember is switched on here.
void KelTypeElementEl::fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass,
                                 const KelObjectPath& path, bool usePath, const KelString& prefix)
{
    KelRef<KelMemberEl> first(members.length() > 0 ? members[0] : nullptr);
    fixupMember(first, rootClass, path, usePath, prefix, true);
}

void KelTypeElementEl::getTemplateTypes(KelPrimitiveArray<KelString>& labels, const KelString& side)
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    if (!first)
        return;
    const KelAtom root = first->pathEntry(0);
    KelMetaObject* meta = root == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(root, false);
    const std::string sideText = text(side);
    // A class name has no blank in it, so a root such as "Some Query" gets no label.
    if (text(root).find(' ') == std::string::npos)
        labels.add(KelString((text(root) + " (" + sideText + ")").c_str()));
    KelObjectPath* path = first->getPath();
    if (path && path->getLength() > 1) {
        // Stops one short of the end: the last link is the member, whose type is labelled below
        // from fMemberType.
        for (long i = 0; i + 1 < path->getLength(); ++i) {
            const KelAtom entry = (*path)[i];
            meta = fieldTypeMeta(meta, entry);
            // For a list this asks whether all children share the link. If not, the method returns
            // at once, without a label for the member type.
            if (!checkChildren(entry, i))
                return;
            const std::string cls = meta ? text(meta->className()) : std::string();
            std::string label = cls + " (" + sideText + ")";
            // A second way to the same class, say through friend, gets "TECustomer (Left::friend)"
            // and stays distinct from "TECustomer (Left)".
            if (hasLabel(labels, label))
                label = cls + " (" + sideText + "::" + text(entry) + ")";
            labels.add(KelString(label.c_str()));
        }
    }
    // Functions and lists have another kind and end without a label for the member type.
    if (fElementType == KelAtom("KelFieldElement") && memberName() != KEL_NIL_ATOM) {
        std::string label = text(fMemberType) + " (" + sideText + ")";
        if (hasLabel(labels, label))
            label = text(fMemberType) + " (" + sideText + "::" + text(memberName()) + ")";
        labels.add(KelString(label.c_str()));
    }
}

bool KelTypeElementEl::isConnectedTo(KelProjectElement* element, KelObjectPath* path)
{
    if (!element)
        return false;
    // A class counts as connected only if the side stands for the whole object: its type matches,
    // and there is neither path nor declarator nor member name.
    if (element->getKind() == kelClassKind)
        return fMemberType == element->elementName() && !fObjectPath && fDeclarator == KEL_NIL_ATOM &&
               fMemberName == KEL_NIL_ATOM;
    // A member is known by its name together with its declaring class, since other classes may use
    // the same name.
    if (memberName() != element->elementName() || fDeclarator != element->className())
        return false;
    // Without a path to compare, any way to the member counts; with one, length and every link
    // have to be equal.
    if (!path)
        return true;
    if (!fObjectPath || fObjectPath->getLength() != path->getLength())
        return false;
    for (long i = 0; i < path->getLength(); ++i) {
        if ((*fObjectPath)[i] != (*path)[i])
            return false;
    }
    return true;
}

// The dependencies are worked out from the present fields and path. To remove what was registered,
// call this with remove set before those values change.
void KelTypeElementEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    updateTypeDependency(fDeclarator, remove);
    updateTypeDependency(fMemberType, remove);
    updateTypeDependency(pathEntry(0), remove);
    // The kind tells the walk which members the names stand for.
    const int kind = fElementType == KelAtom("KelFunctionElement") ? kelFunctionKind : kelFieldKind;
    for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
        it.getMember()->updateDependency(*this, remove);
        // An inherited member is declared in a base class, so the class through which it was
        // reached is registered as well.
        if (it.declaringClassName() != KEL_NIL_ATOM && it.declaringClassName() != it.currentClassName())
            updateTypeDependency(it.currentClassName(), remove);
    }
}

// The element does not act on the loss itself; the mapper decides for the whole connection.
void KelTypeElementEl::deleteDependency(KelProjectElement* gone)
{
    if (fParent)
        fParent->deleteDependency(gone);
}

void KelTypeElementEl::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                            const KelAtom& newName)
{
    // One class can be declarator, member type and root at once, so the three are checked
    // independently. The runtime element is changed in place and not made again.
    if (dynamic_cast<KelClassEl*>(changed)) {
        if (fDeclarator == oldName) {
            fDeclarator = newName;
            if (fTypeElement)
                fTypeElement->fDeclarator = KelAtomString(newName);
        }
        if (fMemberType == oldName) {
            fMemberType = newName;
            if (fTypeElement)
                fTypeElement->fTypeName = KelAtomString(newName);
        }
        // The mapper holds the root type, so it has to be told; otherwise rootType would go on
        // giving the old name.
        if (pathEntry(0) == oldName) {
            *static_cast<KelAtom*>(fPathArray.getElementPtr(0)) = newName;
            if (fParent)
                fParent->setSideType(oldName, newName);
        }
    } else if (auto* member = dynamic_cast<KelMemberEl*>(changed)) {
        if (fMemberName == oldName) {
            fMemberName = newName;
            if (fTypeElement)
                fTypeElement->fName = KelAtomString(newName);
        }
        if (fObjectPath) {
            const KelAtom memberClass = member->className();
            const int kind = fElementType == KelAtom("KelFunctionElement") ? kelFunctionKind : kelFieldKind;
            for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
                // The path array has the root in front, so position 1 there is link 0 of the
                // object path.
                const long step = it.currentIndex() - 1;
                // Name and class must both match, so a member of the same name in another class on
                // the path is left alone. The walk looks members up by name, which requires that
                // the class still uses the old name during this call.
                if (it.getMember()->elementName() != oldName || it.getClassEl()->elementName() != memberClass ||
                    step < 0 || step >= fObjectPath->getLength())
                    continue;
                // Changes the object path while the iterator reads fPathArray; that array is
                // rebuilt only after the loop.
                fObjectPath->setValue(step, KelData(newName));
                // The runtime element has its own path, which may be shorter, so the step is
                // checked against that length too.
                if (fTypeElement && step < fTypeElement->getObjectPath().getLength())
                    fTypeElement->getObjectPath().setValue(step, KelData(newName));
            }
            resetPathArray(pathEntry(0));
        }
    }
    // Comes last, so the mapper computes its name after the element has changed.
    if (fParent)
        fParent->computeName();
}

// ==== KelTypeElementListEl

KelTypeElementListEl::KelTypeElementListEl()
{
    fElementType = listType();
}

KelTypeElementListEl::KelTypeElementListEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper)
    : KelTypeElementEl(table, isLeftSide, mapper)
{
    fList = new KelTypeElementList();
    // The list is also the element's runtime element, so code that knows only the base class
    // reaches the same object.
    fTypeElement = static_cast<KelTypeElement*>(fList);
    if (const KelTypedSeq* stored = seqEntry(table, "TypeElementList Children")) {
        // A sequence of anything but tables is ignored and leaves the list without children.
        if (stored->getType() == kelTableType) {
            for (long i = 0; i < stored->getLength(); ++i) {
                KelTable* childTable = stored->get(i);
                if (!childTable)
                    continue;
                auto* child = new KelTypeElementEl(*childTable, isLeftSide, mapper);
                // The child and the runtime list refer to the same runtime element. When a child
                // gets a new one, the list has to be refilled by resetList.
                fList->pushElement(child->getRealTypeElement());
                fChildren.add(child);
            }
        }
    }
}

KelTypeElementListEl::KelTypeElementListEl(const KelTypeElementListEl& other)
    : KelTypeElementEl(other), fChildren(other.fChildren)
{
}

KelTypeElementListEl::~KelTypeElementListEl() = default;

KelTypeElementListEl& KelTypeElementListEl::operator=(const KelTypeElementListEl& other)
{
    KelTypeElementEl::operator=(other);
    if (&other != this)
        fChildren = other.fChildren;
    return *this;
}

// Writes the kind and the children alone. The sequence is one of tables under the key the
// constructor reads, so the result can be read back.
KelTable* KelTypeElementListEl::getProperties()
{
    auto* table = new KelTable(4, false, false);
    table->set(KelAtom("Type Name"), KelData(listType()));
    auto* children = new KelTypedSeq(kelTableType, 8, true);
    for (long i = 0; i < fChildren.length(); ++i)
        children->pushValue(KelData(fChildren[i]->getProperties()));
    table->set(KelAtom("TypeElementList Children"), KelData(children));
    return table;
}

// The first child speaks for the list; an empty list falls back to the text of the base class.
KelString KelTypeElementListEl::getFullyQualifiedName()
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    return first ? first->getFullyQualifiedName() : KelTypeElementEl::getFullyQualifiedName();
}

// A list has no member name of its own and answers with that of its first child, or nil if it is
// empty.
KelAtom KelTypeElementListEl::memberName()
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    return first ? first->memberName() : KelAtom();
}

void KelTypeElementListEl::deleteDependency(KelProjectElement* gone)
{
    KelTypeElementEl::deleteDependency(gone);
}

void KelTypeElementListEl::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                                const KelAtom& newName)
{
    // The names live in the children, so each follows the rename and reports to its mapper.
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->changeDependencyName(changed, oldName, newName);
}

// The base version is not called, so dependencies are registered for the children and not for the
// list.
void KelTypeElementListEl::computeDependencies(bool remove)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->computeDependencies(remove);
}

KelRef<KelTypeElementEl> KelTypeElementListEl::getFirstChild()
{
    // Null for an empty list, so callers check the result before using it.
    return KelRef<KelTypeElementEl>(fChildren.length() > 0 ? fChildren[0] : nullptr);
}

void KelTypeElementListEl::setRootClass(const KelAtom& root, const KelAtom& via)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->setRootClass(root, via);
}

// A link is shared only if each child has a path that reaches index and names the same member
// there. The paths buyer, home, city and buyer, work, city agree at index 0 and part at index 1;
// an empty list agrees to everything.
bool KelTypeElementListEl::checkChildren(const KelAtom& name, long index)
{
    for (long i = 0; i < fChildren.length(); ++i) {
        KelObjectPath* path = fChildren[i]->getPath();
        if (!path || path->getLength() <= index || (*path)[index] != name)
            return false;
    }
    return true;
}

void KelTypeElementListEl::fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass,
                                       const KelObjectPath& path, bool usePath, const KelString& prefix, bool)
{
    // One member serves all children, so name generation is off whatever the caller passed. The
    // children go through the path branch, and if usePath is false they stay as they are.
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->fixupMember(member, rootClass, path, usePath, prefix, false);
    // Fixing a child can replace its runtime element, so the runtime list would otherwise keep the
    // old ones.
    resetList();
}

void KelTypeElementListEl::fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass,
                                     const KelObjectPath& path, bool usePath, const KelString& prefix)
{
    for (long i = 0; i < fChildren.length(); ++i) {
        // Children and members are paired by position. A child beyond the end of the array gets a
        // null member: it keeps its name, takes the root as declarator and loses its path.
        KelRef<KelMemberEl> member(i < members.length() ? members[i] : nullptr);
        fChildren[i]->fixupMember(member, rootClass, path, usePath, prefix, true);
    }
    resetList();
}

void KelTypeElementListEl::setParent(KelMapperEl* mapper)
{
    KelTypeElementEl::setParent(mapper);
    // Each child has its own pointer to the mapper and asks it for the root type, so all must be
    // moved together.
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->setParent(mapper);
}

void KelTypeElementListEl::addElement(KelTypeElementEl* child, bool)
{
    fChildren.add(child);
}

// Refills the whole list in the order of fChildren, so an index means the same child in both.
// Without a runtime list there is nothing to do.
void KelTypeElementListEl::resetList()
{
    if (!fList)
        return;
    fList->setLength(0);
    for (long i = 0; i < fChildren.length(); ++i)
        fList->pushElement(fChildren[i]->getRealTypeElement());
}

// The second argument is the direct base of the class and has to agree with its declaration.
KEL_GLUE_WITHOUT_MEMBERS(KelTypeElementEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementEl)
KEL_GLUE_WITHOUT_MEMBERS(KelTypeElementListEl, KelTypeElementEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementListEl)
