// Drag and drop onto a class in the project window: what may be dragged
// from it, what may be dropped on it, and the drop itself, which makes an
// element from a prototype, reorders, moves or copies members, or
// reparents or duplicates classes.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <listbox.hpp>
#include <metaobj.hpp>
#include <view.hpp>

#include <vector>

namespace {

// Stands in the fResolveDropFunc slot until another function is put there. An item counts only if
// it already is a project element; a null item or another kind of object gives null, which
// draggedClass and resolved pass on to their callers.
KelProjectElement* itemItself(KelObject* item)
{
    return dynamic_cast<KelProjectElement*>(item);
}

KelClassEl* draggedClass(KelDragDropList& list, long index)
{
    // The value is taken back as a KelProbeObject first and then tested for KelObject, so a probe
    // object of another kind ends as null here. The resolver has the last word on which element
    // the item stands for.
    KelObject* item = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(list.getItem(index).fValue));
    return dynamic_cast<KelClassEl*>(KelClassEl::fResolveDropFunc(item));
}

// Stands in the fDropChildFunc slot until another function is put there: no row under a node leads
// to an element. isDragSource then lets the drag through without looking at a member, and a mapper
// prototype finds no connection to land on.
KelProjectElement* noChild(KelObject*, long)
{
    return nullptr;
}

bool hasItems(KelDragDropData& data)
{
    return data.fItems && data.fItems->getLength() > 0;
}

KelProjectElement* resolved(KelDragDropData& data, long index)
{
    KelObject* item = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(data.fItems->getItem(index).fValue));
    return KelClassEl::fResolveDropFunc(item);
}

// A drag that starts in a list box is taken to come from the prototype list. Its source index then
// counts prototypes, not rows under a class, so this test has to come before any use of the items.
bool fromFactory(KelDragDropData& data)
{
    return data.fSourceView && dynamic_cast<KelListbox*>(data.fSourceView);
}

// The index is checked against the factory that is current at the moment of the call. With no
// factory, or an index outside it, the result is null, and both mightAcceptDrop and acceptDrop
// answer false to that.
KelProjectElement* factoryPrototype(KelDragDropData& data)
{
    KelObjectDataArray* factory = KelProjectData::getCurrentFactory();
    if (!factory || data.fSourceIndex < 0 || data.fSourceIndex >= factory->length())
        return nullptr;
    return KelProjectElement::elementAt(*factory, data.fSourceIndex);
}

void setMove(KelDragDropData& data, bool move)
{
    // The flag lives in the drag data, not in the class, so a choice of copy or move made during
    // one step is still there when a later step asks moving().
    data.fStateFlags[kelDragMoveFlag] = move ? 1 : 0;
}

bool moving(KelDragDropData& data)
{
    return data.fStateFlags[kelDragMoveFlag] != 0;
}

// Only the first item is asked for its node, so a drag of several items is judged as coming from
// one place.
KelObject* sourceNode(KelDragDropData& data)
{
    return hasItems(data) ? static_cast<KelObject*>(data.fItems->getItem(0).fFirstSource) : nullptr;
}

KelObject* destinationNode(KelDragDropData& data)
{
    return hasItems(data) ? static_cast<KelObject*>(data.fItems->getItem(0).fFirstDestination) : nullptr;
}

bool showsHierarchy()
{
    // View type 1 is the one in which getView hands out the subclasses. There a class drop changes
    // the superclass; in the other views it can only duplicate a class.
    return static_cast<int>(KelProjectElement::fCurrentViewType) == 1;
}

// The source of a member drag: a member dragged out of another class
// comes from its own class, as a copy.
KelProjectElement* dragSource(KelDragDropData& data)
{
    // Besides finding the source this may clear the move flag, so it has to run before moving() is
    // read. Example: a member that belongs to B is dragged from a node that stands for A; the
    // source becomes B and the drop becomes a copy, which leaves B as it was.
    KelProjectElement* source = KelClassEl::fResolveDropFunc(sourceNode(data));
    if (!hasItems(data))
        return source;
    auto* member = dynamic_cast<KelMemberEl*>(resolved(data, 0));
    if (member && dynamic_cast<KelClassEl*>(source) && member->parent() && member->parent() != source) {
        source = member->parent();
        setMove(data, false);
    }
    return source;
}

bool isConnection(KelProjectElement* element)
{
    return element && KelClassEl::fAsConnectionFunc(*element);
}

} // namespace

// With constinit the slot holds its default before any constructor of a static object runs, so
// another file can install its own function during start-up whatever the order in which files are
// initialized.
constinit KelHookSlot<KelProjectElement* (*)(KelObject*)> KelClassEl::fResolveDropFunc { &itemItself };
constinit KelHookSlot<KelProjectElement* (*)(KelObject*, long)> KelClassEl::fDropChildFunc { &noChild };

// One class among the items is enough. acceptDrop then treats the whole drag as a class drop, in
// which acceptClassDrop passes over the items that are no classes.
bool KelClassEl::dropHasClass(KelDragDropList* list)
{
    if (!list)
        return false;
    for (long i = 0; i < list->getLength(); ++i)
        if (draggedClass(*list, i))
            return true;
    return false;
}

bool KelClassEl::classIsValid(KelDragDropList* list)
{
    if (!list)
        return true;
    for (long i = 0; i < list->getLength(); ++i) {
        KelClassEl* dragged = draggedClass(*list, i);
        // A class may not land on itself or on something below it, as that would close a ring. If
        // C derives from B and B from A, dragging A onto C is refused because C descends from A.
        // One such item refuses the whole list here, while acceptClassDrop leaves out just that
        // item.
        if (dragged && (dragged == this || descendsFrom(dragged)))
            return false;
    }
    return true;
}

bool KelClassEl::descendsFrom(KelClassEl* ancestor)
{
    if (!ancestor)
        return false;
    std::vector<KelClassEl*> visited;
    // The walk starts at the superclass, so a class does not count as its own descendant.
    // getSuperClassEl also answers for library classes, which takes the walk past the border of
    // the project.
    for (KelRef<KelClassEl> at = getSuperClassEl(); at; at = at->getSuperClassEl()) {
        if (static_cast<KelClassEl*>(at) == ancestor)
            return true;
        // Ends the walk at a class met before. This matters beyond rings in project data, since
        // getClassEl can answer even an empty superclass name with an element, so the loop cannot
        // count on reaching null.
        for (KelClassEl* seen : visited)
            if (seen == at)
                return false;
        visited.push_back(at);
    }
    return false;
}

// ==== dragging from the class's node

bool KelClassEl::isDragSource(KelDragDropData& data)
{
    KelTable* properties = getPropertyTable();
    if (properties && properties->entryExists(KelAtom("IDL Element")))
        return false;
    if (!destinationNode(data) || data.fSourceIndex < 0)
        return false;
    if (fromFactory(data)) {
        setMove(data, false);
        return true;
    }
    // A tab is let through before the list box test below, so it is accepted whichever view it
    // stands in.
    if (KelObject* destination = destinationNode(data); destination->getClassName() == KelAtom("KelTab"))
        return true;
    if (data.fDestinationView && dynamic_cast<KelListbox*>(data.fDestinationView))
        return false;
    KelProjectElement* source = fResolveDropFunc(sourceNode(data));
    KelProjectElement* dragged = fDropChildFunc(sourceNode(data), data.fSourceIndex);
    // With no element behind the source row there is no owner or kind to check, so the drag is
    // allowed as it stands.
    if (!dragged)
        return true;
    auto* asMember = dynamic_cast<KelMemberEl*>(dragged);
    KelClassEl* owner = asMember ? asMember->parent() : nullptr;
    KelProjectElement* destination = fResolveDropFunc(destinationNode(data));
    KelClassEl* target = dynamic_cast<KelClassEl*>(destination);
    // A field as the destination stands for the class it computes, so the rules below are applied
    // to that class and not to the one that declares the field.
    if (auto* field = dynamic_cast<KelFieldEl*>(destination))
        target = field->computeClass();
    if (!target) {
        // The node itself is no class, so the row under the pointer may be one: with a drop index
        // of 2 the third child is tried. A negative index names no row and refuses.
        if (data.fDropIndex < 0)
            return false;
        target = dynamic_cast<KelClassEl*>(fDropChildFunc(destinationNode(data), data.fDropIndex));
        if (!target)
            return false;
    }
    // A move takes the member away from its owner. That is wanted only inside one class, and not
    // when the owner is read-only, so other drags go on as copies.
    if (target != source || (owner && owner->isReadOnly()))
        setMove(data, false);
    if (isConnection(dragged)) {
        KelClassEl* sourceClass = dynamic_cast<KelClassEl*>(source);
        // A connection is bound to the class it was made in, so the target must be that class or
        // derive from it. Enumerations fall out through the kind test.
        return target->getKind() == kelClassKind && sourceClass && target->fMetaObject &&
            target->fMetaObject->isA(sourceClass->elementName());
    }
    return true;
}

// ==== may it be dropped

bool KelClassEl::mightAcceptDrop(KelDragDropData& data)
{
    if (!fMetaObject || !fMetaObject->isProjectMO() || isReadOnly())
        return false;
    if (fromFactory(data)) {
        KelProjectElement* prototype = factoryPrototype(data);
        if (!prototype)
            return false;
        if (prototype->kelGetMetaObject()->className() == KelAtom("KelMapperEl")) {
            // A mapper prototype belongs on a connection, not on the class: the row at the drop
            // index must be an object connection. acceptDrop repeats the test and hands the drop
            // to that row.
            KelProjectElement* child = fDropChildFunc(destinationNode(data), data.fDropIndex);
            return data.fDropIndex >= 0 && child && child->getKind() == kelObjectConnectionKind;
        }
        setMove(data, false);
        const bool tag = prototype->elementName() == KelAtom("Enum Tag");
        // The two must agree: an enumeration takes nothing but tags, and a tag goes nowhere else.
        // A tag over a class gives true against false and is refused, and so is a field prototype
        // over an enumeration.
        if (tag != isEnumeration())
            return false;
        if (isTemplateClass() && !isConnection(prototype))
            return false;
        return true;
    }
    if (!hasItems(data))
        return false;
    KelProjectElement* source = dragSource(data);
    KelProjectElement* destination = fResolveDropFunc(destinationNode(data));
    const long count = data.fItems->getLength();
    if (isEnumeration()) {
        for (long i = 0; i < count; ++i) {
            // The first class among the items decides: another enumeration is accepted as a move
            // at once, any other class refuses. A drag without classes goes on to the member tests
            // below.
            if (auto* cls = dynamic_cast<KelClassEl*>(resolved(data, i))) {
                if (!cls->isEnumeration())
                    return false;
                setMove(data, true);
                return true;
            }
        }
    }
    if (isTemplateClass()) {
        auto* sourceClass = dynamic_cast<KelClassEl*>(source);
        // A class of this kind takes members only from itself or from a class it derives from, and
        // of those only functions and connections.
        if (!sourceClass || (sourceClass != this && !isSubclass(sourceClass->elementName())))
            return false;
        for (long i = 0; i < count; ++i) {
            KelProjectElement* item = resolved(data, i);
            if (!item || (item->kelGetMetaObject()->className() != KelAtom("KelFunctionEl") && !isConnection(item)))
                return false;
        }
    }
    if (source && (dynamic_cast<KelView*>(source) || isConnection(source)))
        return false;
    if (auto* field = dynamic_cast<KelFieldEl*>(source)) {
        // A field that belongs to another class may only be copied from, so the flag is settled
        // before moving() is asked further down.
        if (field->parent() != this)
            setMove(data, false);
        auto* destinationClass = dynamic_cast<KelClassEl*>(destination);
        KelMetaObject* meta = destinationClass ? destinationClass->fMetaObject : fMetaObject;
        for (long i = 0; i < count; ++i)
            if (isConnection(resolved(data, i)) && (!meta || !meta->isA(field->fieldTypeName())))
                return false;
    }
    if (dropHasClass(data.fItems)) {
        if (!showsHierarchy() && moving(data))
            return false;
        // In the hierarchy view a class drag means a new superclass, so it is turned into a move.
        // In the other views no parent is shown to move to, and a move has been refused just
        // above.
        if (showsHierarchy())
            setMove(data, true);
        return classIsValid(data.fItems);
    }
    // Inside one class, or onto something that is no class, every remaining item may go. Between
    // two classes an object connection among the items refuses the whole drop.
    if (source == destination || !dynamic_cast<KelClassEl*>(destination))
        return true;
    for (long i = 0; i < count; ++i)
        if (KelProjectElement* item = resolved(data, i); item && item->getKind() == kelObjectConnectionKind)
            return false;
    return true;
}

// ==== the drop

bool KelClassEl::acceptDrop(KelDragDropData& data)
{
    // A remembered field of another type than this class is forgotten before anything is created,
    // so that it is not taken as the context of the new element.
    if (auto* context = dynamic_cast<KelFieldEl*>(fCurrentAddContextEl);
        context && context->fieldTypeName() != elementName())
        fCurrentAddContextEl = nullptr;
    // The drop changes lists that may hold this class, so a reference is kept until the call is
    // over.
    KelRef<KelClassEl> keep = this;
    if (fromFactory(data)) {
        KelProjectElement* prototype = factoryPrototype(data);
        if (data.fDropIndex >= 0 && prototype &&
            prototype->kelGetMetaObject()->className() == KelAtom("KelMapperEl")) {
            KelProjectElement* child = fDropChildFunc(destinationNode(data), data.fDropIndex);
            if (child && child->getKind() == kelObjectConnectionKind)
                return child->acceptDrop(data);
        }
        setMove(data, false);
        if (!prototype)
            return false;
        KelClassEl* maker = this;
        auto* destinationClass = dynamic_cast<KelClassEl*>(fResolveDropFunc(destinationNode(data)));
        // In the hierarchy view the rows are subclasses, so a prototype dropped on row 1 is
        // created in the second subclass. Elsewhere, or with an index outside the list, this class
        // is the maker.
        if (showsHierarchy() && destinationClass && data.fDropIndex >= 0 &&
            data.fDropIndex < destinationClass->fSubclasses.length())
            maker = destinationClass->fSubclasses[data.fDropIndex];
        maker->createProjectElement(prototype, true);
        // False does not mean that nothing happened: the element has been asked for just above,
        // and the class and member drops below end with false as well.
        return false;
    }
    if (!hasItems(data))
        return false;
    KelProjectElement* source = dragSource(data);
    KelProjectElement* destination = fResolveDropFunc(destinationNode(data));
    if (dropHasClass(data.fItems)) {
        if (destination == this && showsHierarchy() && data.fDropIndex >= 0 &&
            data.fDropIndex < fSubclasses.length()) {
            // The row is a class of its own, so the dragged classes go under that subclass and not
            // under this class. The reference keeps it while the move rearranges the list.
            KelRef<KelClassEl> sub = fSubclasses[data.fDropIndex];
            sub->acceptClassDrop(data.fItems, true);
        } else {
            acceptClassDrop(data.fItems, moving(data));
        }
        return false;
    }
    if (auto* field = dynamic_cast<KelFieldEl*>(source); field && field->parent() != this)
        setMove(data, false);
    if (data.fDropIndex >= 0) {
        KelProjectElement* child = fDropChildFunc(destinationNode(data), data.fDropIndex);
        if (child && child == source && child->getKind() != kelClassKind && child->getKind() != 9) {
            // The index counted rows of this class and means nothing inside the child, so it is
            // cleared before the child handles the drop as one on itself.
            data.fDropIndex = -1;
            child->acceptDrop(data);
            return false;
        }
    }
    acceptMemberDrop(data);
    return false;
}

void KelClassEl::acceptMemberDrop(KelDragDropData& data)
{
    if (!hasItems(data))
        return;
    KelRef<KelClassEl> keep = this;
    // A drop index is a place in this class only when the node stands for a class; otherwise the
    // insertion starts from 0 and is clamped later to the list of the member's kind.
    long insertAt = dynamic_cast<KelClassEl*>(fResolveDropFunc(destinationNode(data))) ? data.fDropIndex : 0;
    const bool copy = !moving(data);
    // Resolved first: the drop changes the lists the items stand in.
    KelArray<KelProjectElement> items;
    // Filled in step with items: an item that does not resolve enters neither, so one index serves
    // both.
    std::vector<long> oldPositions;
    for (long i = 0; i < data.fItems->getLength(); ++i) {
        if (KelProjectElement* item = resolved(data, i)) {
            items.add(item);
            oldPositions.push_back(data.fItems->getItem(i).fSourcePosition);
        }
    }
    for (long i = 0; i < items.length(); ++i) {
        KelRef<KelProjectElement> item = items[i];
        auto* member = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(item));
        KelClassEl* owner = member ? member->parent() : nullptr;
        if (!owner)
            continue;
        if (copy) {
            // Members are copied only between owners of one kind, so a tag does not end up in a
            // class nor a field in an enumeration. The owner may be this class, which then gets a
            // duplicate.
            if (owner->getKind() == getKind())
                owner->copyElement(item, this);
            continue;
        }
        if (owner == this) {
            // Rows count through fields, then functions, then connections. With 3 fields and 2
            // functions the functions stand at rows 3 and 4 and the connections begin at row 5.
            const long fieldBase = 0;
            const long functionBase = fFields.length();
            const long connectionBase = functionBase + fFunctions.length();
            const long old = oldPositions[static_cast<std::size_t>(i)];
            auto reorder = [&](KelObjectDataArray& list, long base, long last) {
                // Keeps a member within the rows of its own kind. With 3 fields and 2 functions,
                // the function at row 4 dropped on row 1 gives max(3, min(1, 4)) = 3; it leaves
                // position 1 of the function list and comes back at position 0.
                insertAt = std::max(base, std::min(insertAt, last));
                if (insertAt == old)
                    return false;
                const long from = getElementIndex(list, item);
                if (from < 0)
                    return false;
                removeElement(list, from, true);
                addElement(list, item, insertAt - base);
                return true;
            };
            if (auto* field = dynamic_cast<KelFieldEl*>(member)) {
                if (reorder(fFields, fieldBase, fieldBase + fFields.length() - 1) && isEnumeration()) {
                    // The value is worked out after the tag has reached its new place, since it
                    // depends on the position. Whether the value was set explicitly is passed on
                    // unchanged.
                    field->setEnumValue(calculateEnumValueForTag(*field, insertAt - fieldBase),
                                        field->isEnumValueSetExplicitly());
                    processEnumControlConections(field, 5, old - fieldBase);
                }
            } else if (dynamic_cast<KelFunctionEl*>(member)) {
                reorder(fFunctions, functionBase, functionBase + fFunctions.length() - 1);
            } else if (insertAt >= connectionBase) {
                // A connection moves only when dropped among or below the connections; a drop
                // higher up leaves it where it is.
                reorder(fConnections, connectionBase, connectionBase + fConnections.length() - 1);
            }
            // The next dragged item goes behind this one, so several members keep their order
            // among themselves.
            ++insertAt;
            isDirty(true);
            continue;
        }
        if (owner->getKind() != getKind())
            continue;
        auto* tag = dynamic_cast<KelFieldEl*>(member);
        // Worked out before the move, while fFields.length() is still the place the tag will get
        // at the end of the list. Once the tag has arrived, the values and the table of the
        // enumeration are worked out anew.
        if (isEnumeration() && tag)
            tag->setEnumValue(calculateEnumValueForTag(*tag, fFields.length()), tag->isEnumValueSetExplicitly());
        owner->moveElement(item, this);
        if (isEnumeration()) {
            reassignEnumValues();
            reassignEnumTable();
        }
    }
}

void KelClassEl::acceptClassDrop(KelDragDropList* list, bool move)
{
    KelProject* project = KelProjectData::getProject();
    if (!list || !project)
        return;
    KelRef<KelClassEl> keep = this;
    // The classes are collected before the first one is moved or copied, because the project may
    // change the list they were dragged from.
    KelArray<KelClassEl> classes;
    for (long i = 0; i < list->getLength(); ++i)
        if (KelClassEl* cls = draggedClass(*list, i))
            classes.add(cls);
    for (long i = 0; i < classes.length(); ++i) {
        KelRef<KelClassEl> cls = classes[i];
        // Never under itself or below itself, whoever asked.
        if (cls == this || descendsFrom(cls))
            continue;
        if (!showsHierarchy()) {
            // Outside the hierarchy view the duplicate goes beside its original, under the same
            // superclass. This class then only serves for the test above.
            KelRef<KelClassEl> above = cls->getSuperClassEl();
            project->copyElement(cls, above);
        } else if (move) {
            // A class that already stands under this one is left alone, so dropping it on its own
            // parent changes nothing.
            if (static_cast<KelClassEl*>(cls->getSuperClassEl()) != this)
                project->moveElement(cls, this);
        } else {
            project->copyElement(cls, this);
        }
    }
}
