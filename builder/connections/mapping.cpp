/*
 * Turns stored property tables into editable mappings and back: a mapper joins a left and a right
 * side through a transformer object, which does the runtime work. Each side exists twice, as an
 * editor element with names and a path, and as the runtime element that the transformer points to,
 * so a change to one has to be carried over to the other. A side that takes several members
 * becomes a list element, whose children run parallel to the entries of its runtime list. Type and
 * member dependencies are computed from the current names and paths, so they are withdrawn before
 * a side is replaced and registered again afterwards. The prototype and candidate lists are static
 * and shared by all mappers.
 */
#include "connections/mapping.hpp"

#include "connections/conectel.hpp"
#include "connections/elemhelp.hpp"
#include "connections/elematoms.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "connections/mempath.hpp"
#include "glue/builderregister.hpp"

#include <fielddesc.hpp>
#include <kelsystem.hpp>
#include <memcand.hpp>
#include <metaobj.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The kind that separates a list side from a single one. Comparing against this atom decides which
// element class is built and whether the base class makes a runtime element itself.
const KelAtom& listType()
{
    static const KelAtom name("KelTypeElementList");
    return name;
}

// A nil atom becomes an empty string, so names can be joined into labels without testing each part
// first.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// The null test is needed because building a std::string from a null pointer is undefined.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A missing entry leaves the atom default-constructed, so callers cannot tell an absent entry from
// one stored as nil.
KelAtom atomEntry(const KelTable& table, const char* key)
{
    KelAtom value;
    if (table.entryExists(KelAtom(key)))
        table.get(KelAtom(key)).getAtom(value);
    return value;
}

// Gives null unless the entry holds a sequence; the type is tested before the conversion. The
// pointer refers to the table's data and is meant for use at once: setObjectPath copies from it,
// and the list constructor reads it through while the table is there.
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
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    auto* element = dynamic_cast<KelTypeElement*>(made);
    if (!element) {
        // Here made is either null or an object of some unrelated class. Deleting null does
        // nothing, and an unwanted object has no other holder in this function.
        delete made;
        element = new KelTypeElement();
    }
    // The properties are applied to the fallback element too, so names and path survive even when
    // the stored kind is unusable.
    element->setProperties(table, nullptr);
    return element;
}

bool hasLabel(KelPrimitiveArray<KelString>& labels, const std::string& label)
{
    for (long i = 0; i < labels.length(); ++i) {
        if (text(*static_cast<KelString*>(labels.getElementPtr(i))) == label)
            return true;
    }
    return false;
}

// A null meta object passes straight through. A walk along a path can therefore go on after an
// unknown step, and the steps behind it simply stay unknown too.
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

// Reads the fields from a private copy of the table, so the caller may delete its own one
// afterwards. The mapper must already know its owner, because the root type at the start of the
// path array is asked for through it; KelMapperEl::initialize sets the owner first for that
// reason.
KelTypeElementEl::KelTypeElementEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper)
    : fIsLeftSide(isLeftSide), fParent(mapper)
{
    fType = 85;
    fPropertyTable = new KelTable(table);
    fMemberName = atomEntry(*fPropertyTable, "TypeElement Name");
    fDeclarator = atomEntry(*fPropertyTable, "TypeElement Declarator");
    fElementType = atomEntry(*fPropertyTable, "Type Name");
    fIsPointer = static_cast<bool>(fPropertyTable->getOrDefault(kelElIsPointer, KelData(false)));
    fMemberType = atomEntry(*fPropertyTable, "TypeElement Type");
    setObjectPath(seqEntry(*fPropertyTable, "Object Path"));
    kelNormalizeTypeElementType(fElementType);
    // The normalised kind goes back into the copy, because resetTemplate later builds a new
    // runtime element from that copy.
    fPropertyTable->set(KelAtom("Type Name"), KelData(fElementType));
    // A list gets neither runtime element nor path here. KelTypeElementListEl supplies its own
    // runtime list once this constructor has finished.
    if (fElementType != listType()) {
        fTypeElement = createRuntimeElement(fElementType, table);
        resetPathArray(rootType());
    }
}

// fObjectPath and fPropertyTable are bare pointers that the destructor deletes. They are not taken
// over, since two elements holding the same pointer would both delete it.
KelTypeElementEl::KelTypeElementEl(const KelTypeElementEl& other)
    : KelProjectElement(other), fDeclarator(other.fDeclarator), fMemberType(other.fMemberType),
      fMemberName(other.fMemberName), fElementType(other.fElementType), fIsPointer(other.fIsPointer),
      fPathArray(other.fPathArray), fIsLeftSide(other.fIsLeftSide), fParent(other.fParent)
{
}

KelTypeElementEl::~KelTypeElementEl()
{
    delete fObjectPath;
    delete fPropertyTable;
}

KelTypeElementEl& KelTypeElementEl::operator=(const KelTypeElementEl& other)
{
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

// The class at which this side's path begins, as the owning connection gives it. Without a mapper
// the result is nil.
KelAtom KelTypeElementEl::rootType() const
{
    if (!fParent)
        return KelAtom();
    return fIsLeftSide ? fParent->getLeftType() : fParent->getRightType();
}

// Replaces the owned path with a copy of the given one; null clears it. The old path is deleted
// before the new one is read, so the argument must not be this element's own fObjectPath.
void KelTypeElementEl::setObjectPath(const KelTypedSeq* path)
{
    delete fObjectPath;
    fObjectPath = nullptr;
    if (path) {
        fObjectPath = new KelObjectPath();
        *fObjectPath = *path;
    }
}

// Entry 0 is the root class and the later entries are member names. An index outside the array
// gives nil, so callers can ask for entry 0 of an empty array. The atom is returned by value and
// stays usable after the array is cleared.
KelAtom KelTypeElementEl::pathEntry(long index) const
{
    if (index < 0 || index >= const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray).length())
        return KelAtom();
    return *static_cast<KelAtom*>(const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray).getElementPtr(index));
}

// Rebuilds the array as root class followed by the member steps. Root A with path {b, c} gives {A,
// b, c}; root A with no path and member x gives {A, x}. A path object that exists but is empty
// counts as a path, so the result is then {A} alone.
void KelTypeElementEl::resetPathArray(const KelAtom& root)
{
    fPathArray.removeAll();
    if (fObjectPath) {
        for (long i = 0; i < fObjectPath->getLength(); ++i)
            fPathArray.add((*fObjectPath)[i]);
    } else {
        fPathArray.add(fMemberName);
    }
    fPathArray.insertAt(0, root, 1);
}

// The root class at index 0 is compared as well, so a class name can match here and not just a
// member name.
bool KelTypeElementEl::isInPath(const KelAtom& name) const
{
    auto& path = const_cast<KelPrimitiveArray<KelAtom>&>(fPathArray);
    for (long i = 0; i < path.length(); ++i) {
        if (pathEntry(i) == name)
            return true;
    }
    return false;
}

// Writes the entries that the table constructor reads back. The table is new, and the caller has
// to take it over.
KelTable* KelTypeElementEl::getProperties()
{
    auto* table = new KelTable(4, false, false);
    const KelData nil(KEL_NIL_ATOM);
    table->setOrDefault(KelAtom("Type Name"), KelData(fElementType), KelData(kelElKelTypeElement), false);
    table->setOrDefault(KelAtom("TypeElement Name"), KelData(fMemberName), nil, false);
    table->setOrDefault(KelAtom("TypeElement Type"), KelData(fMemberType), nil, false);
    table->setOrDefault(KelAtom("TypeElement Declarator"), KelData(fDeclarator), nil, false);
    table->setOrDefault(kelElIsPointer, KelData(fIsPointer), KelData(false), false);
    // A path of one step is left out: without a stored path, resetPathArray falls back to the
    // member name. The sequence is copied so that the table does not share fObjectPath, which this
    // element deletes itself.
    if (fObjectPath && fObjectPath->getLength() > 1)
        table->set(KelAtom("Object Path"), KelData(new KelTypedSeq(*fObjectPath)));
    return table;
}

// Builds a text such as "A::conn - (M) uses x" for left type A, connection conn and mapper M. The
// left type heads the text even for an element on the right side. Without a mapper the text starts
// at " uses ".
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

// A plain element is its own first child. That lets getTemplateTypes treat single elements and
// lists alike.
KelRef<KelTypeElementEl> KelTypeElementEl::getFirstChild()
{
    return KelRef<KelTypeElementEl>(this);
}

// With no children there is nothing to disagree about a step; the list version does the real
// comparison.
bool KelTypeElementEl::checkChildren(const KelAtom&, long)
{
    return true;
}

// Gives the element a new root and, if wanted, a new member. A nil name or declarator means keep
// the present one, but a null path means remove it. The changes are also put into a copy of the
// property table, from which a fresh runtime element is made, so any list holding the old runtime
// element has to be refreshed afterwards.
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
        copy.set(KelAtom("Object Path"), KelData(new KelTypedSeq(*path)));
        setObjectPath(path);
    } else {
        copy.delIfExists(KelAtom("Object Path"));
        setObjectPath(nullptr);
    }
    // For a list fTypeElement is the runtime list itself, which must not be replaced by a single
    // element.
    if (fElementType != listType())
        fTypeElement = createRuntimeElement(fElementType, copy);
    resetPathArray(root);
}

// Moves the start of the path to another class on it. Take root A and path {b, c, d}, where b
// leads to class B and c to class C. New root B drops b and leaves {c, d}; new root C drops b and
// c and leaves {d}. A non-nil via must also equal the name of the link that reaches the root,
// which picks one link when several lead to the same class.
void KelTypeElementEl::setRootClass(const KelAtom& root, const KelAtom& via)
{
    if (fObjectPath && fObjectPath->getLength() > 1) {
        // The walk starts from the old root, so this has to be read before resetPathArray
        // overwrites entry 0.
        KelMetaObject* meta = KelMetaObject::getMetaObject(pathEntry(0), false);
        KelAtom previous;
        bool deleted = false;
        // The links up to the one that reaches the new root go; the link
        // that leaves it stays.
        for (long i = 0; i < fObjectPath->getLength(); ++i) {
            previous = (*fObjectPath)[i];
            meta = fieldTypeMeta(meta, previous);
            if (meta && root == meta->className() && (via == KEL_NIL_ATOM || via == previous)) {
                // Index 0 is deleted i + 1 times, because the remaining steps move down after each
                // deletion.
                for (long k = 0; k <= i; ++k)
                    fObjectPath->deleteValue(0);
                deleted = true;
                break;
            }
        }
        // The new root was not met on the way but is the member's own type: the object itself is
        // now mapped, so no step remains. The path object is kept with length zero, which makes
        // resetPathArray store the root alone.
        if (!deleted && root == fMemberType)
            fObjectPath->setLength(0);
    }
    resetPathArray(root);
}

// Points the element at a member of rootClass. With autoGenerate the member replaces the old one
// directly, and a nameless member gets a name first. Otherwise, and only with usePath, the old
// member is kept at the end of a longer path or replaced, depending on the field's type and the
// given path. Without a root class nothing happens.
void KelTypeElementEl::fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass,
                                   const KelObjectPath& path, bool usePath, const KelString& prefix,
                                   bool autoGenerate)
{
    KelMemberEl* target = member;
    KelClassEl* root = rootClass;
    if (!root)
        return;
    const KelAtom rootName = root->elementName();
    auto* field = dynamic_cast<KelFieldEl*>(target);
    // A target that is not a field leaves this nil, which the tests below treat as type unknown.
    const KelAtom fieldType = field ? field->fieldTypeName() : KelAtom();
    if (autoGenerate) {
        KelAtom name;
        if (target) {
            if (target->elementName() == KEL_NIL_ATOM) {
                // With member pt and root class Track the proposal is "Track_pt"; a prefix "my"
                // makes it "my_pt". The proposal goes through the class's getDefaultName, and the
                // result is written to the member, so that member and mapping carry the same name.
                const std::string base = fMemberName == KEL_NIL_ATOM ? "autoGenMember" : text(fMemberName);
                const std::string head = prefix.length() > 0 ? text(prefix) : text(rootName);
                name = root->getDefaultName(KelString((head + "_" + base).c_str()), true);
                target->elementName(name);
            } else {
                name = target->elementName();
            }
        }
        // Without a target the name is nil here, so the element keeps its member name and changes
        // just root and declarator.
        resetTemplate(rootName, name, rootName, nullptr);
        return;
    }
    if (!usePath)
        return;
    KelObjectPath seq;
    if (fObjectPath && fObjectPath->getLength() >= 2) {
        // This must be a copy: resetTemplate ends in setObjectPath, which deletes fObjectPath
        // before it reads the path it was given.
        seq = *fObjectPath;
    } else if (path.getLength() == 0) {
        // No path on either side. A field whose type differs from the mapped type is taken as a
        // link to the object that holds the old member; with the same type, or none known, it
        // takes the old member's place.
        if (target && fieldType != KEL_NIL_ATOM && fieldType != fMemberType) {
            // The new member leads to the old one.
            KelObjectPath twoSteps;
            // With new field link and old member x the path becomes {link, x}. Name and declarator
            // are passed as nil, so the element still describes x.
            twoSteps.addPathElement(target->elementName());
            twoSteps.addPathElement(memberName());
            resetTemplate(rootName, KelAtom(), KelAtom(), &twoSteps);
        } else if (target) {
            resetTemplate(rootName, target->elementName(), rootName, nullptr);
        } else {
            resetTemplate(rootName, KelAtom(), KelAtom(), nullptr);
        }
        return;
    }
    // Going backwards while inserting at the front keeps the order: path {x, y} before {c, d}
    // gives {x, y, c, d}.
    for (long i = path.getLength() - 1; i >= 0; --i)
        seq.insertValue(0, KelData(path[i]));
    KelAtom name;
    KelAtom decl;
    // A field of the mapped type becomes the mapped member itself, so its name is taken over and
    // its declarator is looked up in the path. In the other case the old member is put behind the
    // path: {x, y} with member m gives {x, y, m}.
    if (fieldType == fMemberType && target) {
        name = target->elementName();
        decl = path.getMemberDeclarator(rootName);
    } else if (path.getLength() > 0) {
        seq.addPathElement(fMemberName);
    }
    resetTemplate(rootName, name, decl, &seq);
}

// A single element can use one member, so the first one counts and the rest are ignored. An empty
// array passes a null member, which keeps the old member name.
void KelTypeElementEl::fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass,
                                 const KelObjectPath& path, bool usePath, const KelString& prefix)
{
    KelRef<KelMemberEl> first(members.length() > 0 ? members[0] : nullptr);
    fixupMember(first, rootClass, path, usePath, prefix, true);
}

// Adds one label for each class met on the way to the member, then one for the field's own type.
// With root A, path {b, c}, b of class B and c a float, the left side gives "A (Left)", "B (Left)"
// and "float (Left)". For a list, the first child stands for all as long as the children agree.
void KelTypeElementEl::getTemplateTypes(KelPrimitiveArray<KelString>& labels, const KelString& side)
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    if (!first)
        return;
    const KelAtom root = first->pathEntry(0);
    KelMetaObject* meta = root == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(root, false);
    const std::string sideText = text(side);
    // A type name with a space in it gets no label for the root, though the steps behind it are
    // still labelled.
    if (text(root).find(' ') == std::string::npos)
        labels.add(KelString((text(root) + " (" + sideText + ")").c_str()));
    KelObjectPath* path = first->getPath();
    if (path && path->getLength() > 1) {
        // The last step is the member itself and is left to the block after the loop.
        for (long i = 0; i + 1 < path->getLength(); ++i) {
            const KelAtom entry = (*path)[i];
            meta = fieldTypeMeta(meta, entry);
            // The children of a list part ways at this step. What follows no longer holds for all
            // of them, so labelling ends here.
            if (!checkChildren(entry, i))
                return;
            const std::string cls = meta ? text(meta->className()) : std::string();
            std::string label = cls + " (" + sideText + ")";
            // A class met twice would give the same label twice. The second one names the step as
            // well: if b in class A is again of class A, its label is "A (Left::b)".
            if (hasLabel(labels, label))
                label = cls + " (" + sideText + "::" + text(entry) + ")";
            labels.add(KelString(label.c_str()));
        }
    }
    if (fElementType == kelElKelFieldElement && memberName() != KEL_NIL_ATOM) {
        std::string label = text(fMemberType) + " (" + sideText + ")";
        if (hasLabel(labels, label))
            label = text(fMemberType) + " (" + sideText + "::" + text(memberName()) + ")";
        labels.add(KelString(label.c_str()));
    }
}

// Tells whether this element stands for the given class or member. A null path accepts a member
// whatever way it is reached; a given path must match in length and in every step.
bool KelTypeElementEl::isConnectedTo(KelProjectElement* element, KelObjectPath* path)
{
    if (!element)
        return false;
    // A class matches only when the whole object is mapped, with no member, declarator or path. A
    // path object of length zero still counts as a path here.
    if (element->getKind() == kelClassKind)
        return fMemberType == element->elementName() && !fObjectPath && fDeclarator == KEL_NIL_ATOM &&
               fMemberName == KEL_NIL_ATOM;
    if (memberName() != element->elementName() || fDeclarator != element->className())
        return false;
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

// Registers this element with the classes and members it relies on, or withdraws it when remove is
// true. Both work from the present names and path, so a withdrawal has to run before these change;
// afterwards it would look up the wrong elements.
void KelTypeElementEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    updateTypeDependency(fDeclarator, remove);
    updateTypeDependency(fMemberType, remove);
    updateTypeDependency(pathEntry(0), remove);
    const int kind = fElementType == kelElKelFunctionElement ? kelFunctionKind : kelFieldKind;
    for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
        it.getMember()->updateDependency(*this, remove);
        // An inherited member is declared in one class but reached through another. The second
        // class matters too, since changing its bases could cut the member off.
        if (it.declaringClassName() != KEL_NIL_ATOM && it.declaringClassName() != it.currentClassName())
            updateTypeDependency(it.currentClassName(), remove);
    }
}

// Decides whether the mapping still holds when changed is altered or moved, with newClass as the
// class to judge by. The path is walked step by step and the first step with a clear answer
// settles it; a path that raises no objection is valid. Without a changed element, or with a
// newClass that is not a class, the answer is no.
bool KelTypeElementEl::dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                                       KelProjectElement* newClass)
{
    auto* target = dynamic_cast<KelClassEl*>(newClass);
    if (!target || !changed)
        return false;
    const KelAtom changedName = changed->elementName();
    if (fDeclarator == changedName || fMemberType == changedName)
        return true;
    auto* changedClass = changed->getKind() == kelClassKind ? dynamic_cast<KelClassEl*>(changed) : nullptr;
    auto* previous = dynamic_cast<KelClassEl*>(oldClass);
    const int kind = fElementType == kelElKelFunctionElement ? kelFunctionKind : kelFieldKind;
    for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
        KelClassEl* declaring = it.getClassEl();
        KelProjectElement* member = it.getMember();
        const KelAtom declaringName = declaring->elementName();
        if (changedClass && changedClass->isSubclass(declaringName)) {
            // The step is reached through the changed class itself, so the new class has to offer
            // the member still.
            if (it.currentClassName() == changedName)
                return changedClass->memberStillValid(member->elementName(), target, member->getKind());
            if (changedClass == declaring)
                return true;
            // The old class inherited from the declaring class and the new one does not, so the
            // member is no longer there.
            if (previous && previous->isSubclass(declaringName) && !target->isSubclass(declaringName))
                return false;
        }
        // The changed element is the member itself. It can still be reached from its present class
        // only if the target class is that class or one of its bases.
        if (member == changed && !declaring->isSubclass(target->elementName()))
            return false;
    }
    return true;
}

// Removes the entries that belong to the member's old place, such as callbacks and its field name.
// It has to run before getProperties exports the member; otherwise they would travel along into
// the template.
void KelTypeElementEl::cleanMemberTemplateTable(KelMemberEl* member)
{
    KelTable* table = member ? member->getPropertyTable() : nullptr;
    if (!table)
        return;
    for (const char* key : { "Disable When", "Hide When", "terminate func", "validate func", "init func", "Field Name" })
        table->delIfExists(KelAtom(key));
}

// Adds the properties of the member at the end of the path to members, and those of its associated
// field and function to associated. A path without a resolvable member adds nothing.
void KelTypeElementEl::getMemberProperties(KelTable& members, KelTable& associated)
{
    const int kind = fElementType == kelElKelFunctionElement ? kelFunctionKind : kelFieldKind;
    KelMemberEl* last = nullptr;
    KelClassEl* lastClass = nullptr;
    // The loop does no work on the way; it runs on so that last and lastClass end up at the final
    // step.
    for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
        last = dynamic_cast<KelMemberEl*>(it.getMember());
        lastClass = it.getClassEl();
    }
    if (!last)
        return;
    cleanMemberTemplateTable(last);
    // Entries are keyed by the present table length, "0", "1" and so on. The children of a list
    // can thus append to one table in turn without overwriting each other.
    const std::string key = std::to_string(members.getLength());
    if (lastClass) {
        KelTable* own = last->getPropertyTable();
        const KelAtom field = own ? atomEntry(*own, "kelFieldAssociated") : KelAtom();
        const KelAtom function = own ? atomEntry(*own, "kelFunctionAssociated") : KelAtom();
        KelMemberEl* partners[2] = { nullptr, nullptr };
        KelAtom ownerName;
        if (field != KEL_NIL_ATOM) {
            // The partner may be declared in a base class, so its owner is looked up first and the
            // member is then taken from there.
            if (KelClassEl* owner = lastClass->getMemberOwner(field, ownerName, kelFieldKind))
                partners[0] = owner->getField(field);
        }
        if (function != KEL_NIL_ATOM) {
            if (KelClassEl* owner = lastClass->getMemberOwner(function, ownerName, kelFunctionKind))
                partners[1] = owner->getFunction(function);
        }
        for (KelMemberEl* partner : partners) {
            if (!partner)
                continue;
            cleanMemberTemplateTable(partner);
            associated.set(KelAtom(std::to_string(associated.getLength()).c_str()),
                           KelData(&partner->getProperties(false)));
        }
    }
    members.set(KelAtom(key.c_str()), KelData(&last->getProperties(false)));
}

// One lost member makes the whole mapper useless, so the mapper handles it. Its own
// deleteDependency cuts fParent, after which a further call here does nothing.
void KelTypeElementEl::deleteDependency(KelProjectElement* gone)
{
    if (fParent)
        fParent->deleteDependency(gone);
}

// Carries a renamed class or member into the editor fields and also into the runtime element, so
// that the transformer sees the same names. A class can occur as declarator, member type and root
// at once, hence three separate tests.
void KelTypeElementEl::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                            const KelAtom& newName)
{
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
        // The root type is also held by the connection, so the new name is passed on to it. When a
        // second element reports the same rename, setSideType finds no old name left and changes
        // nothing.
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
            const int kind = fElementType == kelElKelFunctionElement ? kelFunctionKind : kelFieldKind;
            for (KelMemberPathIterator it(&fPathArray, kind); !it.atEnd(); it.next()) {
                // The path array has the root in front and the object path has not: entry 1 of {A,
                // b, c} is step 0 of {b, c}.
                const long step = it.currentIndex() - 1;
                // Name and class must both fit, so a member of the same name in another class on
                // the path is left alone. The comparison uses the old name, so the project's
                // member must still carry it at this time.
                if (it.getMember()->elementName() != oldName || it.getClassEl()->elementName() != memberClass ||
                    step < 0 || step >= fObjectPath->getLength())
                    continue;
                fObjectPath->setValue(step, KelData(newName));
                if (fTypeElement && step < fTypeElement->getObjectPath().getLength())
                    fTypeElement->getObjectPath().setValue(step, KelData(newName));
            }
            // The path array is rebuilt only now, because the iterator above is still walking
            // along it during the loop.
            resetPathArray(pathEntry(0));
        }
    }
    // The mapper's display name is made from the names of its sides, so it is out of date after a
    // rename.
    if (fParent)
        fParent->computeName();
}

// ==== KelTypeElementListEl

KelTypeElementListEl::KelTypeElementListEl()
{
    fElementType = listType();
}

// The base constructor leaves out the runtime element when the stored kind is a list, and it is
// set here. fTypeElement and fList then refer to the same object. Each child is put into both
// fList and fChildren, so index i means the same member in either; removeSide relies on that.
KelTypeElementListEl::KelTypeElementListEl(KelTable& table, bool isLeftSide, KelMapperEl* mapper)
    : KelTypeElementEl(table, isLeftSide, mapper)
{
    fList = new KelTypeElementList();
    fTypeElement = static_cast<KelTypeElement*>(fList);
    if (const KelTypedSeq* stored = seqEntry(table, "TypeElementList Children")) {
        // Children are stored as tables. A sequence of anything else is ignored and leaves the
        // list empty.
        if (stored->getType() == kelTableType) {
            for (long i = 0; i < stored->getLength(); ++i) {
                KelTable* childTable = stored->get(i);
                if (!childTable)
                    continue;
                auto* child = new KelTypeElementEl(*childTable, isLeftSide, mapper);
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

// Stores just the kind and the children's tables, in the form the constructor reads back. The name
// and declarator fields of the list itself carry no information of their own.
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

// The first child speaks for the list; an empty list falls back to the general form.
KelString KelTypeElementListEl::getFullyQualifiedName()
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    return first ? first->getFullyQualifiedName() : KelTypeElementEl::getFullyQualifiedName();
}

KelAtom KelTypeElementListEl::memberName()
{
    KelRef<KelTypeElementEl> first = getFirstChild();
    return first ? first->memberName() : KelAtom();
}

void KelTypeElementListEl::deleteDependency(KelProjectElement* gone)
{
    KelTypeElementEl::deleteDependency(gone);
}

// Each child also updates the mapper, so the connection's types and the display name are brought
// up to date along the way. Doing so again for later children gives the same result.
void KelTypeElementListEl::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                                const KelAtom& newName)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->changeDependencyName(changed, oldName, newName);
}

// One broken child makes the whole list invalid, while an empty list is valid.
bool KelTypeElementListEl::dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                                           KelProjectElement* newClass)
{
    for (long i = 0; i < fChildren.length(); ++i) {
        if (!fChildren[i]->dependencyValid(changed, oldClass, newClass))
            return false;
    }
    return true;
}

// The list registers nothing for itself, since the names and paths that matter are those of its
// children.
void KelTypeElementListEl::computeDependencies(bool remove)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->computeDependencies(remove);
}

KelRef<KelTypeElementEl> KelTypeElementListEl::getFirstChild()
{
    return KelRef<KelTypeElementEl>(fChildren.length() > 0 ? fChildren[0] : nullptr);
}

void KelTypeElementListEl::getMemberProperties(KelTable& members, KelTable& associated)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->getMemberProperties(members, associated);
}

void KelTypeElementListEl::setRootClass(const KelAtom& root, const KelAtom& via)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->setRootClass(root, via);
}

// True when all children take the same step at this index. A child with no path, or with a path
// that ends earlier, counts as disagreement. For paths {b, x} and {b, y}, step 0 agrees and step 1
// does not.
bool KelTypeElementListEl::checkChildren(const KelAtom& name, long index)
{
    for (long i = 0; i < fChildren.length(); ++i) {
        KelObjectPath* path = fChildren[i]->getPath();
        if (!path || path->getLength() <= index || (*path)[index] != name)
            return false;
    }
    return true;
}

// All children share the one new member, typically as the link through which each is reached. Name
// generation is switched off whatever the caller asks, as one member cannot take a name from
// several children.
void KelTypeElementListEl::fixupMember(KelRef<KelMemberEl>& member, const KelRef<KelClassEl>& rootClass,
                                       const KelObjectPath& path, bool usePath, const KelString& prefix, bool)
{
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->fixupMember(member, rootClass, path, usePath, prefix, false);
    // The children may have made new runtime elements, and the runtime list still holds the old
    // ones until it is refilled.
    resetList();
}

// Child i gets member i. Children beyond the end of the array get a null member and keep their
// names under the new root; extra members are ignored.
void KelTypeElementListEl::fixupList(KelArray<KelMemberEl>& members, const KelRef<KelClassEl>& rootClass,
                                     const KelObjectPath& path, bool usePath, const KelString& prefix)
{
    for (long i = 0; i < fChildren.length(); ++i) {
        KelRef<KelMemberEl> member(i < members.length() ? members[i] : nullptr);
        fChildren[i]->fixupMember(member, rootClass, path, usePath, prefix, true);
    }
    resetList();
}

// Every child has its own pointer to the mapper, so clearing or changing just the one in the list
// would leave the children with the old mapper.
void KelTypeElementListEl::setParent(KelMapperEl* mapper)
{
    KelTypeElementEl::setParent(mapper);
    for (long i = 0; i < fChildren.length(); ++i)
        fChildren[i]->setParent(mapper);
}

// Adds to the editor children alone. The caller pushes the matching runtime element itself, as
// addSide does, to keep the two lists in step.
void KelTypeElementListEl::addElement(KelTypeElementEl* child, bool)
{
    fChildren.add(child);
}

// Refills the runtime list in child order. The list object stays the same, so the transformer's
// pointer to it remains good.
void KelTypeElementListEl::resetList()
{
    if (!fList)
        return;
    fList->setLength(0);
    for (long i = 0; i < fChildren.length(); ++i)
        fList->pushElement(fChildren[i]->getRealTypeElement());
}

KEL_GLUE_WITHOUT_MEMBERS(KelTypeElementEl, KelProjectElement, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementEl)
KEL_GLUE_WITHOUT_MEMBERS(KelTypeElementListEl, KelTypeElementEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTypeElementListEl)

// ==== KelMapperEl

KelObjectDataArray KelMapperEl::fMapElementList;
// Fields and functions proposed for the empty side, filled by computeCandidateList and shared by
// all mappers.
KelObjectDataArray KelMapperEl::fCandidateList;
// The default gives no table, which makes setProperty fall back to the selection manager's one.
KelHookSlot<KelTable* (*)()> KelMapperEl::fConnectWizardTableFunc { [] { return static_cast<KelTable*>(nullptr); } };
// The default does nothing, so callers need no test before calling it.
KelHookSlot<void (*)()> KelMapperEl::fTroughRedrawFunc { [] {} };

namespace {

std::string prettyName(KelTypeElementEl* side)
{
    KelTypeElement* element = side ? side->getRealTypeElement() : nullptr;
    return element ? text(element->getPrettyName()) : std::string();
}

// A side that names nothing counts as no side at all.
bool present(KelTypeElement* element)
{
    if (!element)
        return false;
    // A list counts as present by its kind alone, even with all its names nil.
    return element->fName.getAtom() != KEL_NIL_ATOM || element->fTypeName.getAtom() != KEL_NIL_ATOM ||
           element->fDeclarator.getAtom() != KEL_NIL_ATOM || element->getClassName() == listType();
}

// Compares by names and path, not by address: removeSide looks up a freshly created element among
// the stored ones, and those are never the same object. Equal names with different paths are
// different members.
bool sameElement(KelTypeElement& a, KelTypeElement& b)
{
    if (a.fName.getAtom() != b.fName.getAtom() || a.fTypeName.getAtom() != b.fTypeName.getAtom() ||
        a.fDeclarator.getAtom() != b.fDeclarator.getAtom())
        return false;
    const KelObjectPath& pa = a.getObjectPath();
    const KelObjectPath& pb = b.getObjectPath();
    if (pa.getLength() != pb.getLength())
        return false;
    for (long i = 0; i < pa.getLength(); ++i) {
        if (pa[i] != pb[i])
            return false;
    }
    return true;
}

// The side table of a stored mapper, made when missing, its kind normalised.
KelTable& storedSide(KelTable& table, const char* key)
{
    // The side's table belongs to the mapper's table, so the normalised kind is also what the
    // transformer reads from it later in initialize.
    KelTable* side = table.getOrCreate(KelAtom(key));
    KelAtom kind;
    if (side->entryExists(KelAtom("Type Name")))
        side->get(KelAtom("Type Name")).getAtom(kind);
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

KelMapperEl::KelMapperEl() : fTransformer(createTransformer(kelElKelMapFieldToField))
{
    fType = 85;
}

KelMapperEl::KelMapperEl(KelTable& table, KelObjectConnection* owner, bool swap) : fMapperTable(&table)
{
    initialize(table, owner, swap);
}

// Stores the parts as given and leaves owner and display name to the caller. The transformer may
// be null, which is why setSides creates one when needed and computeName tests for it.
KelMapperEl::KelMapperEl(KelMapElement* transformer, KelTypeElementEl* left, KelTypeElementEl* right)
    : fLeftSide(left), fRightSide(right), fTransformer(transformer)
{
    fType = 85;
    if (transformer)
        fMapperName = transformer->getClassName();
}

// Starts a mapper from a single member. The kind of transformer cannot be settled before both
// sides are known, so the invalid mapper serves as a placeholder until then. The new mapper enters
// itself in the connection's member list.
KelMapperEl::KelMapperEl(KelObjectConnection* owner, KelProjectElement* member, KelObjectPath* path, bool left)
    : fTransformer(createTransformer(kelElKelInvalidMapper)), fOwner(owner)
{
    fType = 85;
    fMapperName = fTransformer->getClassName();
    fTransformer->computeMapType();
    if (left)
        addLeftSide(member, path);
    else
        addRightSide(member, path);
    if (owner)
        owner->fMembers.add(this);
}

// The transformer is made anew from its class name, because it holds links to the sides of one
// mapper. These links are then set for the copy.
KelMapperEl::KelMapperEl(const KelMapperEl& other)
    : KelProjectElement(other), fLeftSide(other.fLeftSide), fRightSide(other.fRightSide),
      fPrettName(other.fPrettName), fTransformer(createTransformer(other.fMapperName)), fOwner(other.fOwner),
      fMapperName(other.fMapperName)
{
    fType = 85;
    fTransformer->fLeftSide = getLeftSideRealTypeElement();
    fTransformer->fRightSide = getRightSideRealTypeElement();
}

KelMapperEl::~KelMapperEl() = default;

KelMapperEl& KelMapperEl::operator=(const KelMapperEl& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    fOwner = other.fOwner;
    fMapperName = other.fMapperName;
    fLeftSide = other.fLeftSide;
    fRightSide = other.fRightSide;
    return *this;
}

// Makes a transformer from a class name and never returns null: a nil, unknown or unrelated name
// gives a plain KelMapElement. The result can thus differ from the name asked for, so callers that
// need the true name read it back from the object.
KelMapElement* KelMapperEl::createTransformer(const KelAtom& className)
{
    // A stored name is outside input: only a transformer class is taken.
    KelProbeObject* made = className == KEL_NIL_ATOM ? nullptr : KelProbeObject::createFromName(className, nullptr);
    auto* transformer = dynamic_cast<KelMapElement*>(made);
    if (!transformer) {
        delete made;
        transformer = new KelMapElement();
    }
    return transformer;
}

// Builds transformer and sides from a stored table. The owner is set first, since the sides ask
// for their root types through it while they are built. With swap the stored sides trade places,
// and the table passed in is changed to match.
void KelMapperEl::initialize(KelTable& table, KelObjectConnection* owner, bool swap)
{
    fOwner = owner;
    fIsReadOnly = owner && owner->isReadOnly();
    const char* leftKey = swap ? "RightSide" : "LeftSide";
    const char* rightKey = swap ? "LeftSide" : "RightSide";
    if (table.entryExists(KelAtom("Type Name")))
        table.get(KelAtom("Type Name")).getAtom(fMapperName);
    if (swap) {
        long mapType = intEntry(table, "kelMapType", 2);
        // Without a stored init type, one is chosen to fit the map type, before the swap. Map type
        // 1 gives init type 1, and the swap turns the pair into 0 and 2; map type 0 gives 2, which
        // becomes 1 and 1. Any other map type gives 3 and is left as it is.
        const long defaultInit = mapType == 1 ? 1 : mapType == 0 ? 2 : 3;
        long initType = intEntry(table, "kelInitType", defaultInit);
        if (mapType == 0 || mapType == 1)
            mapType = 1 - mapType;
        if (initType == 1 || initType == 2)
            initType = 3 - initType;
        table.set(kelElKelMapType, KelData(static_cast<int>(mapType)));
        table.set(KelAtom("kelInitType"), KelData(static_cast<int>(initType)));
    }
    KelTable& left = storedSide(table, leftKey);
    KelTable& right = storedSide(table, rightKey);
    fTransformer = createTransformer(fMapperName);
    // Read back from the object, so that fMapperName tells what was really made when the stored
    // name was not usable.
    fMapperName = fTransformer->getClassName();
    for (bool isLeft : { true, false }) {
        KelTable& stored = isLeft ? left : right;
        KelAtom kind;
        stored.get(KelAtom("Type Name")).getAtom(kind);
        side(isLeft) = kind == listType() ? new KelTypeElementListEl(stored, isLeft, this)
                                          : new KelTypeElementEl(stored, isLeft, this);
    }
    // The transformer reads the table first. The two assignments after it have the last word, so
    // it ends up with the runtime elements of the editor sides; after a swap the table still has
    // its sides under the stored keys.
    fTransformer->setProperties(table, nullptr, false);
    fTransformer->fLeftSide = getLeftSideRealTypeElement();
    fTransformer->fRightSide = getRightSideRealTypeElement();
    // Comes last because the name is put together from the transformer and both runtime elements.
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

// The transformer's own reference to a side, which must follow whenever the editor side is
// replaced. fTransformer must not be null here.
KelRef<KelTypeElement>& KelMapperEl::transformerSide(bool left)
{
    return left ? fTransformer->fLeftSide : fTransformer->fRightSide;
}

// Has two forms. For the property sheet it gives the transformer's table with a list of possible
// transformers added; for storage it writes kind, sides and transformer settings in the form that
// initialize reads.
KelTable& KelMapperEl::getProperties(bool forSheet)
{
    if (forSheet) {
        KelTable& table = fTransformer->getProperties(true);
        auto* choice = new KelTypedSeq(kelStringType, 8, true);
        getValidTransformerList(*choice);
        table.set(KelAtom("Transformer"), KelData(choice));
        return table;
    }
    // Allocated anew for each call although it is returned by reference, so the caller has to take
    // it over. A missing side is written as an empty table.
    auto& table = *new KelTable(4, false, false);
    table.set(KelAtom("Type Name"), KelData(fTransformer->getClassName()));
    table.set(kelElLeftSide, KelData(fLeftSide ? fLeftSide->getProperties() : new KelTable()));
    table.set(kelElRightSide, KelData(fRightSide ? fRightSide->getProperties() : new KelTable()));
    fTransformer->getTableProperties(&table);
    return table;
}

// Left x, transformer print name Copy and right y give "x (Copy) y"; a missing side leaves its
// part empty. The sides receive the same name. It has to be called again after a change of side or
// transformer.
void KelMapperEl::computeName()
{
    const std::string name = prettyName(fLeftSide) + " (" + text(fTransformer ? fTransformer->getPrintName() : KelString()) +
                             ") " + prettyName(fRightSide);
    fName = KelString(name.c_str());
    setNameAtom(KelAtom(name.c_str()));
    for (KelTypeElementEl* each : { leftSide(), rightSide() }) {
        if (each)
            each->fName = fName;
    }
}

KelAtom KelMapperEl::ownerClassName()
{
    KelClassEl* owning = fOwner ? fOwner->parent() : nullptr;
    return owning ? owning->elementName() : KelAtom();
}

KelAtom KelMapperEl::getLeftType()
{
    return fOwner ? fOwner->getLeftType() : KelAtom();
}

KelAtom KelMapperEl::getRightType()
{
    return fOwner ? fOwner->getRightType() : KelAtom();
}

KelAtom KelMapperEl::getConnectionName()
{
    return fOwner ? fOwner->elementName() : KelAtom();
}

// Both sides are tested independently, so a connection from a class to itself has both types
// renamed in one call.
void KelMapperEl::setSideType(const KelAtom& oldType, const KelAtom& newType)
{
    if (!fOwner)
        return;
    if (fOwner->getRightType() == oldType)
        fOwner->setRightType(newType);
    if (fOwner->getLeftType() == oldType)
        fOwner->setLeftType(newType);
}

// Finds the element standing for the member, which for a list is the matching child and not the
// list. Note that the flag means right here, whereas side and addSide take left.
KelTypeElementEl* KelMapperEl::getTypeElement(KelProjectElement* member, KelObjectPath* path, bool right)
{
    KelTypeElementEl* chosen = right ? rightSide() : leftSide();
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

// The new element works from its own copy of the table, so the table can go at once. The argument
// is used without a test and must not be null.
KelTypeElementEl* KelMapperEl::createTypeElementEl(KelTypeElement* element, bool left)
{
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

// Puts a member on a side. Starting empty, the first member makes a single element, the second
// turns it into a list of both, and further ones are appended. Dependencies are withdrawn with the
// old contents and registered again with the new ones.
void KelMapperEl::addSide(KelProjectElement* member, KelObjectPath* path, bool left)
{
    if (!member)
        return;
    computeDependencies(true);
    KelRef<KelTypeElementEl>& current = side(left);
    KelRef<KelTypeElement> element = member->createTypeElement(path);
    if (!element)
        return;
    // An element with no member type is the empty placeholder that removeSide leaves behind. It is
    // replaced like a missing side, not joined into a list.
    if (current && (current->memberType() != KEL_NIL_ATOM || current->elementType() == listType())) {
        // A second member on a side makes the side a list of both.
        if (auto* list = dynamic_cast<KelTypeElementListEl*>(static_cast<KelTypeElementEl*>(current))) {
            KelTypeElementEl* child = createTypeElementEl(element, left);
            // The runtime element and the editor child are appended together, so their indexes
            // stay equal.
            list->getRealTypeElementList()->pushElement(child->getRealTypeElement());
            list->addElement(child, true);
        } else {
            KelRef<KelTypeElementList> both = new KelTypeElementList();
            // The existing member goes in first, so it keeps its place in front of the new one.
            // The editor list is then built from the table of the runtime list, which gives every
            // child a fresh element.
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
    // Needed in each case, because a new single element or a new list brings its own runtime
    // object.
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

// Takes one member out of a list, or empties a single side. The member is used only for lists; a
// single side is emptied whatever was passed.
void KelMapperEl::removeSide(KelProjectElement* member, KelObjectPath* path, bool left)
{
    computeDependencies(true);
    KelRef<KelTypeElementEl>& current = side(left);
    if (auto* list = dynamic_cast<KelTypeElementListEl*>(static_cast<KelTypeElementEl*>(current))) {
        KelRef<KelTypeElement> element = member ? member->createTypeElement(path) : KelRef<KelTypeElement>();
        KelTypeElementList* real = list->getRealTypeElementList();
        for (long i = 0; element && real && i < real->getLength(); ++i) {
            KelTypeElement* entry = real->getElement(i);
            // Only the first match is removed, at the same index in the runtime list and in the
            // children. The list stays a list even when one entry or none is left.
            if (entry && sameElement(*entry, *element)) {
                real->deleteElement(i);
                list->children().removeAt(i);
                break;
            }
        }
    } else {
        // An element without names takes the place of the old one, so the side still exists but
        // present reports it as absent.
        KelTypeElement empty;
        current = createTypeElementEl(&empty, left);
        transformerSide(left) = current->getRealTypeElement();
    }
    computeDependencies(false);
    // A side left alone with nothing on the other is cleared.
    KelRef<KelTypeElementEl>& other = side(!left);
    if (!present(other ? other->getRealTypeElement() : nullptr)) {
        // The dependencies were registered again just above, so they are withdrawn once more
        // before the side is dropped.
        computeDependencies(true);
        current = nullptr;
        transformerSide(left) = nullptr;
    }
    computeName();
}

void KelMapperEl::changeLeftSide(KelProjectElement* member, KelObjectPath* path)
{
    changeSide(member, path, true);
}

void KelMapperEl::changeRightSide(KelProjectElement* member, KelObjectPath* path)
{
    changeSide(member, path, false);
}

// Replaces the side as a whole, where addSide would extend it to a list. The old element withdraws
// its dependencies before the reference is overwritten, while its names are still known.
void KelMapperEl::changeSide(KelProjectElement* member, KelObjectPath* path, bool left)
{
    KelRef<KelTypeElement> element = member ? member->createTypeElement(path) : KelRef<KelTypeElement>();
    if (!element)
        return;
    KelRef<KelTypeElementEl>& current = side(left);
    if (current)
        current->computeDependencies(true);
    current = createTypeElementEl(element, left);
    current->computeDependencies(false);
}

// Builds the editor sides from runtime elements; a null argument leaves that side as it is. The
// transformer is linked to the runtime element made inside the new editor side, not to the object
// passed in.
void KelMapperEl::setSides(KelRef<KelTypeElement>& left, KelRef<KelTypeElement>& right)
{
    if (!fTransformer) {
        fTransformer = createTransformer(kelElKelInvalidMapper);
        fMapperName = fTransformer->getClassName();
    }
    for (bool isLeft : { true, false }) {
        KelTypeElement* element = isLeft ? left : right;
        if (!element)
            continue;
        KelTable* table = element->getProperties();
        KelRef<KelTypeElementEl>& current = side(isLeft);
        if (element->getElementType() == kelListElementType)
            current = new KelTypeElementListEl(*table, isLeft, this);
        else
            current = new KelTypeElementEl(*table, isLeft, this);
        transformerSide(isLeft) = current->getRealTypeElement();
        delete table;
    }
}

// Swaps the transformer for one of another class while the sides stay. The table handed to the new
// one holds just the sides and the class name, so other settings of the old transformer are not
// carried over. With nothing on either side there is nothing to transform, and the call has no
// effect.
void KelMapperEl::changeTransformer(const KelAtom& className)
{
    KelTypeElement* left = getLeftSideRealTypeElement();
    KelTypeElement* right = getRightSideRealTypeElement();
    if (!present(left) && !present(right))
        return;
    fMapperName = className;
    KelTable table(4, false, false);
    table.set(kelElLeftSide, KelData(fLeftSide ? fLeftSide->getProperties() : new KelTable()));
    table.set(kelElRightSide, KelData(fRightSide ? fRightSide->getProperties() : new KelTable()));
    table.set(KelAtom("Type Name"), KelData(className));
    fTransformer = createTransformer(className);
    fTransformer->setProperties(table, nullptr, false);
    // The map type is reset and then computed afresh. That comes after the sides are linked, as it
    // depends on what they are.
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

// The flag means right, as in getTypeElement. The first table takes the mapped members, the second
// their associated partners.
void KelMapperEl::getMemberProperties(KelTable& out, bool right, KelTable& out2)
{
    if (KelTypeElementEl* chosen = right ? rightSide() : leftSide())
        chosen->getMemberProperties(out, out2);
}

// One side is tied to the single member and the other to the list of members; leftIsMember tells
// which is which. In this body the parameter text hides the helper function of the same name.
void KelMapperEl::fixup(KelArray<KelMemberEl>& members, bool leftIsMember, const KelRef<KelMemberEl>& member,
                        const KelRef<KelClassEl>& cls, const KelObjectPath& path, bool flag, const KelString& text)
{
    KelTypeElementEl* single = leftIsMember ? leftSide() : rightSide();
    KelTypeElementEl* list = leftIsMember ? rightSide() : leftSide();
    // A local reference is needed because fixupMember takes a non-const one and the argument is
    // const.
    KelRef<KelMemberEl> target = member;
    if (single)
        single->fixupMember(target, cls, path, flag, text, false);
    if (list)
        list->fixupList(members, cls, path, flag, text);
}

// Collects one prototype of each transformer class known to the type system. They are asked for
// names and checks but never put to work in a mapper; changeTransformer makes a new object
// instead. Clearing first keeps a second call from adding duplicates.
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
        // Classes that call themselves a base class in their print name are no choice for the
        // user.
        if (text(prototype->getPrintName()).find("base class") != std::string::npos) {
            delete prototype;
            continue;
        }
        fMapElementList.addData(KelData(static_cast<const KelProbeObject*>(prototype)));
    }
    return 1;
}

// Lists the print names of the transformers that suit the present sides. With both sides known the
// pair is checked, with one side just that one, and with none every prototype is offered.
void KelMapperEl::getValidTransformerList(KelTypedSeq& out)
{
    if (fMapElementList.length() == 0)
        buildMapElementList();
    KelTypeElement* left = getLeftSideRealTypeElement();
    KelTypeElement* right = getRightSideRealTypeElement();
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
        bool offered = true;
        if (left && right)
            offered = prototype->validateInteractive(left, right);
        else if (left || right)
            offered = prototype->validate(left ? left : right);
        if (!offered)
            continue;
        const KelString name = prototype->getPrintName();
        // The position counts in out and not in the prototype list, because rejected prototypes
        // are skipped. If the first is rejected and the second is the current one, the selection
        // is 0. A current transformer that no longer suits leaves nothing selected.
        if (text(name) == current)
            selected = out.getLength();
        out.pushValue(KelData(name));
    }
    if (selected >= 0)
        out.select(selected);
}

// Compares two print names without regard to case. The lengths are tested first, because this form
// of std::equal reads as many characters from the second string as the first one has.
bool KelMapperEl::lookupMapElementByName(const KelMapElement& wanted, const KelMapElement& candidate)
{
    const std::string sought = text(const_cast<KelMapElement&>(wanted).getPrintName());
    const std::string name = text(const_cast<KelMapElement&>(candidate).getPrintName());
    return sought.size() == name.size() &&
           std::equal(sought.begin(), sought.end(), name.begin(), [](char a, char b) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // can hold.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

namespace {

// The prototype whose print name is `name`, ignoring case.
KelMapElement* prototypeNamed(const std::string& name)
{
    // The first match wins. The prototype stays in the shared list, so the result is for looking
    // at and not for deleting.
    for (long i = 0; i < KelMapperEl::fMapElementList.length(); ++i) {
        auto* prototype =
            dynamic_cast<KelMapElement*>(static_cast<KelProbeObject*>(KelMapperEl::fMapElementList.getElementPtr(i)));
        if (!prototype)
            continue;
        const std::string candidate = text(prototype->getPrintName());
        if (candidate.size() == name.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return prototype;
    }
    return nullptr;
}

} // namespace

// Proposes members for the empty side of a half-finished mapper. It acts only when exactly one
// side is present; with both or neither it returns before touching the shared list.
void KelMapperEl::computeCandidateList()
{
    KelTypeElement* left = getLeftSideRealTypeElement();
    KelTypeElement* right = getRightSideRealTypeElement();
    if (!present(left))
        left = nullptr;
    if (!present(right))
        right = nullptr;
    if (!fTransformer || (left != nullptr) == (right != nullptr))
        return;
    KelProbeCompressor compressor(fCandidateList, kelScopeDeep, true);
    // The sequence holds bare pointers, so nothing frees the candidates for us; each is deleted at
    // the end of its turn in the loop.
    KelTypedSeq candidates(kelVoidPtrType, 8, false);
    fTransformer->getCandidateList(left ? left : right, candidates);
    fCandidateList.removeAll();
    for (long i = 0; i < candidates.getLength(); ++i) {
        auto* candidate = static_cast<KelMemberCandidate*>(candidates.get(i).getPtr());
        if (!candidate)
            continue;
        // The class name decides which cast is right. A candidate of any other kind is not offered
        // but is still deleted.
        const KelAtom kind = candidate->getClassName();
        if (kind == kelElKelFieldCandidate) {
            KelRef<KelFieldEl> field =
                new KelFieldEl(candidate->fType, KelAtom(text(candidate->fName).c_str()), nullptr, false);
            fCandidateList.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelFieldEl*>(field))));
        } else if (kind == kelElKelFunctionCandidate) {
            auto* offered = static_cast<KelFunctionCandidate*>(candidate);
            KelRef<KelFunctionEl> function = new KelFunctionEl(KelAtom(text(offered->fName).c_str()));
            if (KelSignatureDescriptor* signature = offered->fDescriptor.getSignature())
                function->signature(*signature);
            fCandidateList.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelFunctionEl*>(function))));
        }
        delete candidate;
    }
}

// Handles an edit in the property sheet. Under the key "Transformer" the value is the choice list
// made by getValidTransformerList, and its selected entry names the new class. For any other key
// the single value is not used: the transformer reads the whole sheet again.
bool KelMapperEl::setProperty(const KelAtom& key, KelData& value)
{
    if (key == KelAtom("Transformer")) {
        if (fMapElementList.length() == 0)
            buildMapElementList();
        KelMapElement* chosen = nullptr;
        if (value.getType() == kelSeqType) {
            auto* choice = static_cast<KelTypedSeq*>(value);
            if (choice && choice->selected() >= 0)
                chosen = prototypeNamed(text(KelString(choice->get(choice->selected()))));
        }
        // Choosing the present transformer again does nothing, so its settings are not lost to a
        // needless rebuild.
        if (chosen && chosen->getClassName() != fMapperName) {
            changeTransformer(chosen->getClassName());
            computeCandidateList();
            if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
                manager->setSelect(this, nullptr);
        }
    } else if (fTransformer) {
        // The wizard's table goes first; the selection manager's table serves when no wizard
        // supplies one.
        KelTable* sheet = fConnectWizardTableFunc();
        if (!sheet) {
            KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
            sheet = manager ? manager->getTable() : nullptr;
        }
        if (sheet)
            fTransformer->setProperties(*sheet, nullptr, true);
    }
    fTroughRedrawFunc();
    return true;
}

// The connection holds the mapper and so does the removal. A mapper without an owner cannot be
// deleted this way and reports false.
bool KelMapperEl::deleteSelf(bool interactiveDelete)
{
    if (!canDelete(interactiveDelete))
        return false;
    return fOwner ? fOwner->deleteElement(this, false) : false;
}

void KelMapperEl::inspect()
{
    if (fOwner)
        fOwner->invokeConnectWizard(this, true);
}

void KelMapperEl::computeDependencies(bool remove)
{
    KelProjectElement::computeDependencies(remove);
    if (fLeftSide)
        fLeftSide->computeDependencies(remove);
    if (fRightSide)
        fRightSide->computeDependencies(remove);
}

// The left side is required, so a mapper without one is invalid. A missing right side is accepted,
// and the left side's answer then stands.
bool KelMapperEl::dependencyValid(KelProjectElement* changed, KelProjectElement* oldClass,
                                  KelProjectElement* newClass)
{
    if (!fLeftSide)
        return false;
    const bool left = fLeftSide->dependencyValid(changed, oldClass, newClass);
    if (!left || !fRightSide)
        return left;
    return fRightSide->dependencyValid(changed, oldClass, newClass);
}

// Makes an empty mapper in the selected connection, or in the connection that owns the selected
// mapper, and lets the wizard complete it. The element passed in serves only as a sign of the
// wanted kind. Any other selection gives a beep and a null result.
KelRef<KelProjectElement> KelMapperEl::createProjectElement(KelProjectElement* element, bool)
{
    static const KelAtom mapperClass("KelMapperEl");
    static const KelAtom connectionClass("KelObjectConnection");
    if (!element || element->getClassName() != mapperClass)
        return KelRef<KelProjectElement>();
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    KelProjectElement* selected = manager ? manager->getSelect() : nullptr;
    const KelAtom kind = selected ? selected->getClassName() : KelAtom();
    if (kind != connectionClass && kind != mapperClass) {
        kelBeep(kelSimpleBeep);
        return KelRef<KelProjectElement>();
    }
    // The casts rest on the exact class names compared above, so a new class allowed there needs
    // its own case here.
    auto* connection = kind == connectionClass ? static_cast<KelObjectConnection*>(selected)
                                               : static_cast<KelMapperEl*>(selected)->owner();
    if (!connection)
        return KelRef<KelProjectElement>();
    KelRef<KelMapperEl> made = new KelMapperEl();
    return connection->invokeConnectWizard(made, false);
}

// Removes the mapper from its connection once something it relies on has gone. Dependencies are
// withdrawn first, while the sides still know their names, and the sides then lose their way back
// to this mapper, so their own deleteDependency stops there.
void KelMapperEl::deleteDependency(KelProjectElement*)
{
    // The connection's list may hold the last reference. This one keeps the object alive until the
    // method has returned from removeElement.
    KelRef<KelMapperEl> keep = this;
    computeDependencies(true);
    if (fLeftSide)
        fLeftSide->setParent(nullptr);
    if (fRightSide)
        fRightSide->setParent(nullptr);
    if (fOwner)
        removeElement(fOwner->fMembers, this, true);
}

// The sides and the display name are published: the connection wizard's
// summary shows the name.
KEL_FNOFT_H(KelMapperEl)
KEL_FNOFT_T(KelMapperEl)
KEL_FNOFT_ET(KelMapperEl)
KEL_FNOPT_H(KelMapperEl, KelProjectElement, 0)
KEL_FNOPT_T(KelMapperEl)
KEL_FIOFT_H(KelMapperEl)
KEL_FIOFT_V(KelMapperEl, KelRef<KelTypeElementEl>, 0)
KEL_FIOFT_V(KelMapperEl, KelRef<KelTypeElementEl>, 1)
KEL_FIOFT_V(KelMapperEl, KelString, 2)
KEL_FIOFT_T(KelMapperEl)
KEL_FIOFT_E(KelMapperEl, fLeftSide)
KEL_FIOFT_E(KelMapperEl, fRightSide)
KEL_FIOFT_E(KelMapperEl, fPrettName)
KEL_FIOFT_ET(KelMapperEl)
KEL_FIOPT_H(KelMapperEl, KelProjectElement, 3)
KEL_FIOPT_E(KelMapperEl, 0, 0)
KEL_FIOPT_E(KelMapperEl, 1, 0)
KEL_FIOPT_E(KelMapperEl, 2, 0)
KEL_FIOPT_T(KelMapperEl)
KEL_CTC(KelMapperEl, 0, KEL_BUILDER)
KEL_CREATE(KelMapperEl)
KEL_GET_MO(KelMapperEl)
KEL_BUILDER_FORCE_INSTANTIATE(KelMapperEl)
