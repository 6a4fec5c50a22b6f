// Members entering and leaving a class: adding, deleting after the
// dependency check, moving to another class, copying into one, and the
// controls that follow a change of an enumeration's tags.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <message.hpp>

#include <string>
#include <vector>

namespace {

// Fills the slot until another function is installed. Its false answer to action 1 means that no
// control uses the tag, so deleteMemberElement asks no question.
bool noEnumControl(KelProjectElement&, const KelAtom&, const KelAtom&, int, long, long)
{
    return false;
}
void noEnumTable(KelClassEl&) { }
void noConnectionLeaves(KelProjectElement&, KelClassEl&) { }

KelString messageText(unsigned int id)
{
    KelString message;
    message.loadKpjString(id);
    return message;
}

// Whether the user answered Yes to a warning question.
bool confirmed(const KelString& question, const KelString& title)
{
    KelMessage box;
    return box.display(nullptr, kelExclamationIcon, kelYesNoButtons, kelTaskModal, question, title, 0) ==
        kelResponseYes;
}

// A null element gives null, as does one that is not a class, so callers need to test only the
// result.
KelClassEl* asClass(KelProjectElement* element)
{
    return dynamic_cast<KelClassEl*>(element);
}

bool isConnectionKind(KelProjectElement::ProjectKind kind)
{
    return kind == KelProjectElement::kelConnectionKind || kind == KelProjectElement::kelObjectConnectionKind;
}

// Enumeration tags and template fields are kept in fFields beside the ordinary fields.
bool isFieldListKind(KelProjectElement::ProjectKind kind)
{
    return kind == KelProjectElement::kelFieldKind || kind == KelProjectElement::kelEnumTagKind ||
        kind == KelProjectElement::kelTemplateFieldKind;
}

// Copies the list, leaving out null entries, so that a hook which changes the dependents cannot
// disturb a loop over them.
KelArray<KelProjectElement> snapshot(KelObjectDataArray& list)
{
    KelArray<KelProjectElement> out;
    for (long i = 0; i < list.length(); ++i)
        if (KelProjectElement* element = KelProjectElement::elementAt(list, i))
            out.add(element);
    return out;
}

} // namespace

// constinit fills these slots before any dynamic initialization runs, so a hook installed by
// another file's static initializer is not overwritten by the default.
constinit KelHookSlot<bool (*)(KelProjectElement&, const KelAtom&, const KelAtom&, int, long, long)>
    KelClassEl::fEnumControlFunc { &noEnumControl };
constinit KelHookSlot<void (*)(KelClassEl&)> KelClassEl::fEnumTableFunc { &noEnumTable };
constinit KelHookSlot<void (*)(KelProjectElement&, KelClassEl&)> KelClassEl::fConnectionLeavesFunc {
    &noConnectionLeaves
};

// ==== a field whose type goes

void KelFieldEl::deleteDependency(KelProjectElement*)
{
    // The field asks its class to delete it with confirmation turned off; without a parent it does
    // nothing.
    if (KelClassEl* owner = parent())
        owner->deleteElement(this, true);
}

// ==== adding

void KelClassEl::addElement(KelProjectElement* member, bool registerDependencies)
{
    // An element that is not a member is ignored: it gets no parent, joins no list and leaves the
    // class's dirty flag alone.
    auto* asMember = dynamic_cast<KelMemberEl*>(member);
    if (!asMember)
        return;
    // The parent is set before the element joins a list or computes its dependencies, so both
    // steps already see it as belonging to this class.
    asMember->setParent(this);
    const ProjectKind kind = member->getKind();
    if (isFieldListKind(kind)) {
        addElement(fFields, member, -1);
    } else if (kind == kelFunctionKind) {
        addElement(fFunctions, member, -1);
        if (KelProject* project = KelProjectData::getProject())
            project->projectModified(true);
    } else if (isConnectionKind(kind)) {
        addElement(fConnections, member, -1);
    }
    if (registerDependencies)
        member->computeDependencies(false);
    isDirty(true);
}

// ==== deleting, moving, copying

bool KelClassEl::deleteElement(KelProjectElement* member, bool noConfirmation)
{
    auto* asMember = dynamic_cast<KelMemberEl*>(member);
    if (!asMember || !canDelete(false))
        return false;
    // Holds the member while the lists let go of it, since the steps below go on using the raw
    // pointer.
    KelRef<KelProjectElement> keep = member;
    KelClassEl* owner = asMember->parent();
    member->computeDeadList(owner, nullptr);
    // With noConfirmation set the test stops early, so resolveDependencies does not run and cannot
    // refuse the delete.
    if (!noConfirmation && !member->resolveDependencies(owner, nullptr, true))
        return false;
    member->changeDependencies(getSuperClassEl(), true);
    // An enumeration's own dead list is not applied here: it may still
    // hold what a refused delete of the enumeration listed, and a tag
    // that goes kills none of the enumeration's dependents.
    deleteMemberElement(asMember);
    return true;
}

bool KelClassEl::moveElement(KelProjectElement* member, KelProjectElement* destination)
{
    auto* asMember = dynamic_cast<KelMemberEl*>(member);
    if (!asMember || !destination)
        return false;
    // Two members of one name would make the class ambiguous.
    if (KelClassEl* target = asClass(destination); target && target->memberNameFound(member->elementName(), false))
        return false;
    KelRef<KelProjectElement> keep = member;
    member->computeDeadList(this, destination);
    if (!member->resolveDependencies(this, destination, false))
        return false;
    member->changeDependencies(destination, false);
    destination->addElement(member, true);
    // Action 4 looks up the tag's position in the destination's own list, so the tag must have
    // joined it by now. For a class that is not an enumeration the call returns at once.
    if (KelClassEl* target = asClass(destination))
        target->processEnumControlConections(asMember, 4, -1);
    deleteMemberElement(asMember);
    // Letting it go here withdrew what the destination registered.
    member->computeDependencies(false);
    member->isDirty(true);
    member->isNew(true);
    return true;
}

void KelClassEl::copyElement(KelProjectElement* member, KelProjectElement* destination)
{
    KelClassEl* target = asClass(destination);
    if (!member || !target)
        return;
    KelRef<KelProjectElement> copy = dynamic_cast<KelProjectElement*>(member->copy());
    auto* asMember = dynamic_cast<KelMemberEl*>(static_cast<KelProjectElement*>(copy));
    if (!asMember)
        return;
    const KelAtom className = member->kelGetMetaObject()->className();
    // A copied dialog keeps its name unless the target already has a connection of that name.
    // Other members get a default name that the target makes from the old one.
    const bool dialog = className == KelAtom("KelDialogEl") || className == KelAtom("KelJavaDialogEl");
    const ProjectKind kind = member->getKind();
    if (!dialog || target->getConnection(member->elementName()))
        copy->elementName(target->getDefaultName(KelString(member->elementName()), kind != kelFunctionKind));
    if (auto* function = dynamic_cast<KelFunctionEl*>(asMember))
        function->resetAssociatedMembers();
    copy->computeName();
    // The copy starts as a new, editable element even when its source is read only.
    copy->isReadOnly(false);
    copy->isNew(true);
    target->addElement(copy, true);
    copy->isDirty(true);
}

void KelClassEl::deleteMemberElement(KelMemberEl* member)
{
    if (!member)
        return;
    // The removal below may drop the list's reference, and the member is still passed to
    // processEnumControlConections after it.
    KelRef<KelMemberEl> keep = member;
    KelProject* project = KelProjectData::getProject();
    int action = 0;
    long value = -1;
    const ProjectKind kind = member->getKind();
    if (kind == kelEnumTagKind) {
        const std::string tag = member->elementName().str();
        const std::string enumeration = elementName().str();
        // The last tag is not removed on its own. The question is about the whole enumeration, and
        // Yes deletes that through action 3; either answer ends the call here.
        if (fFields.length() == 1) {
            KelString question;
            question.formatKpjMessage(10194, tag.c_str(), enumeration.c_str());
            if (confirmed(question, messageText(10195)))
                processEnumControlConections(member, 3, -1);
            return;
        }
        // Action 1 only asks whether a control depends on the tag, and the user is warned just
        // when one does.
        if (processEnumControlConections(member, 1, -1)) {
            const std::string question = "You are about to delete '" + tag + "' of the enumeration '" + enumeration +
                "'.  There are fields of this type connected to a deck control." +
                " This means that the card corresponding to '" + tag +
                "' on any deck will be deleted. Any controls on that particular card will be deleted as well.  "
                "Are you sure you want to delete this enumeration tag?";
            if (!confirmed(KelString(question.c_str()), KelString("Deleting Enumeration Tag")))
                return;
        }
        action = 2;
        // The position has to be read while the tag is still listed. Removing B from A, B, C gives
        // 1 here, and action 2 passes that 1 on when the list is already A, C.
        value = getElementIndex(fFields, member);
    }
    if (project)
        project->removeMember(member);
    // The argument true withdraws what the member registered; moveElement registers it again with
    // false after this call.
    member->computeDependencies(true);
    if (kind == kelFunctionKind) {
        removeElement(fFunctions, member, true);
        if (project)
            project->projectModified(true);
    } else if (isConnectionKind(kind)) {
        // The hook is called while the connection is still in the list.
        fConnectionLeavesFunc(*member, *this);
        removeElement(fConnections, member, true);
    } else {
        removeElement(fFields, member, true);
        // This follows the removal because it renumbers the tags that remain. For a member that is
        // not a tag, action is still 0 and nothing happens.
        if (isEnumeration())
            processEnumControlConections(member, action, value);
    }
    isDirty(true);
}

// ==== the controls of an enumeration

bool KelClassEl::processEnumControlConections(KelMemberEl* tag, int action, long value)
{
    // Action 1 asks whether a control uses the tag, 2 follows the removal of the tag at position
    // value, 3 deletes the whole enumeration, and 4 to 8 report the tag's current position. Action
    // 0 does nothing.
    if (!isEnumeration() || action == 0)
        return false;
    // Deleting the enumeration through the project may release this object, so a reference is held
    // until the method returns.
    KelRef<KelClassEl> keep = this;
    if (action == 3) {
        computeDeadList(nullptr, nullptr);
        changeDependencies(nullptr, true);
        // The name is taken before the project deletes the enumeration, because the entry is
        // removed under that name afterwards.
        const KelAtom name = elementName();
        if (KelProject* project = KelProjectData::getProject())
            project->deleteElement(this, true);
        KelProjectData::removeEnumEntry(name);
        return false;
    }
    // Action 1 is a question and must change nothing, so it skips the renumbering.
    if (action != 1) {
        reassignEnumValues();
        reassignEnumTable();
    }
    const KelAtom enumeration = elementName();
    const KelAtom tagName = tag ? tag->elementName() : KelAtom();
    bool updated = false;
    // Controls are reached in two steps: from the enumeration to the fields that depend on it,
    // then from each such field to the controls that depend on that field.
    KelArray<KelProjectElement> fields = snapshot(*getDependencies());
    for (long i = 0; i < fields.length(); ++i) {
        KelProjectElement* field = fields[i];
        if (field->getKind() != kelFieldKind || !field->getDependencies())
            continue;
        KelArray<KelProjectElement> controls = snapshot(*field->getDependencies());
        for (long k = 0; k < controls.length(); ++k) {
            KelProjectElement* control = controls[k];
            if (control->getKind() != kelControlKind)
                continue;
            long index = 0;
            if (action == 1) {
                // One control that answers true settles the question, and the others are not
                // asked.
                if (fEnumControlFunc(*control, enumeration, tagName, action, 0, value))
                    return true;
                continue;
            }
            if (action == 2)
                index = value;
            else if (action >= 4 && action <= 8)
                index = getElementIndex(fFields, tag);
            else
                continue;
            fEnumControlFunc(*control, enumeration, tagName, action, index, value);
            updated = true;
        }
    }
    return updated;
}

int KelClassEl::calculateEnumValueForTag(KelFieldEl& tag, long position)
{
    if (!isEnumeration())
        return -1;
    // An explicit value wins. Otherwise a tag follows the one before it, counting from 0: with A,
    // B = 5, C and position 2, the count is 1 after A and 6 after B, so C gets 6.
    if (tag.isEnumValueSetExplicitly())
        return tag.getEnumValue();
    int running = 0;
    // The second bound allows a position past the end of the list, which then counts on from the
    // last tag.
    for (long i = 0; i < position && i < fFields.length(); ++i) {
        KelFieldEl* field = fFields[i];
        if (field && field->isEnumValueSetExplicitly())
            running = field->getEnumValue();
        ++running;
    }
    return running;
}

// Applies the rule of calculateEnumValueForTag to the whole list in one pass, leaving explicit
// values alone. A, B = 5, C become 0, 5, 6; once B is removed, C drops to 1.
void KelClassEl::reassignEnumValues()
{
    if (!isEnumeration())
        return;
    int running = 0;
    for (long i = 0; i < fFields.length(); ++i) {
        KelFieldEl* field = fFields[i];
        if (!field)
            continue;
        if (field->isEnumValueSetExplicitly())
            running = field->getEnumValue();
        else
            field->setEnumValue(running, false);
        ++running;
    }
}
