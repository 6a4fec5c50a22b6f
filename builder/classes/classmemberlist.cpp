// The member-level services of a class: new members named after a type, the
// member names pickers list (along the superclass chain, which a damaged
// project may close into a ring), and how the dirty and read-only states of
// a class meet those of its members.
#include "classes/classel.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <seq.hpp>

#include <vector>

namespace {

// The superclasses of `cls` below "KelObject", each once, nearest first.
std::vector<KelClassEl*> chainBelowObject(KelClassEl& cls)
{
    // The class itself heads the chain, even when it is the root class, so callers cover its own
    // members with the same loop.
    std::vector<KelClassEl*> chain { &cls };
    const KelAtom root("KelObject");
    for (KelClassEl* at = &cls;;) {
        KelRef<KelClassEl> super = at->getSuperClassEl();
        KelClassEl* next = super;
        if (!next || next->elementName() == root)
            break;
        // The whole chain is searched, since a ring need not lead back to the start: if A leads to
        // B, B to C and C to B again, the result is A, B, C.
        bool seen = false;
        for (KelClassEl* visited : chain)
            seen = seen || visited == next;
        if (seen)
            break;
        chain.push_back(next);
        at = next;
    }
    return chain;
}

} // namespace

// The type name KelFunction makes a function and any other name a field of that type; isArray
// counts for fields only. The new element goes straight into its list, so none of the steps of
// addElement run for it.
KelRef<KelProjectElement> KelClassEl::addMember(KelAtom typeName, bool isArray)
{
    KelRef<KelProjectElement> made;
    if (typeName == KelAtom("KelFunction")) {
        KelRef<KelFunctionEl> function = new KelFunctionEl(getDefaultName(KelString("func"), true));
        // The field constructor below is handed the class as parent; a function has to be given it
        // before it joins the list.
        function->setParent(this);
        fFunctions.add(function);
        made = static_cast<KelFunctionEl*>(function);
    } else {
        KelRef<KelFieldEl> field = new KelFieldEl(typeName, getDefaultName(KelString("field"), true), this, false);
        fFields.add(field);
        if (isArray) {
            KelData on(true);
            field->setProperty(KelAtom("Is Array"), on);
        }
        made = static_cast<KelFieldEl*>(field);
    }
    isDirty(true);
    return made;
}

void KelClassEl::memberChanged(KelProjectElement*) { }

// Names are appended to what the array already holds, the fields of each class before its
// functions. Duplicates are kept, so a function redefined in a subclass is listed once for each
// class that has it.
void KelClassEl::getMemberList(KelPrimitiveArray<KelAtomString>& names)
{
    for (KelClassEl* cls : chainBelowObject(*this)) {
        for (long i = 0; i < cls->fFields.length(); ++i)
            names.add(KelAtomString(cls->fFields[i]->elementName()));
        for (long i = 0; i < cls->fFunctions.length(); ++i)
            names.add(KelAtomString(cls->fFunctions[i]->elementName()));
    }
}

void KelClassEl::getMatchingMembers(const KelRef<KelMemberEl>& member, KelPrimitiveArray<KelAtomString>& names)
{
    KelMemberEl* wanted = member;
    if (!wanted)
        return;
    // The selected element is kept out of the matches. Without a selection manager the pointer
    // stays null and excludes nothing.
    KelProjElSelectMgr* selection = KelProjectData::getSelectManager();
    KelProjectElement* selected = selection ? selection->getSelect() : nullptr;
    auto* wantedField = dynamic_cast<KelFieldEl*>(wanted);
    auto* wantedFunction = dynamic_cast<KelFunctionEl*>(wanted);
    // The kind picks the list and the cast has to agree with it; where the two differ, no names
    // are added.
    const bool byField = wanted->getKind() == kelFieldKind;
    for (KelClassEl* cls : chainBelowObject(*this)) {
        if (byField && wantedField) {
            for (long i = 0; i < cls->fFields.length(); ++i) {
                KelFieldEl* field = cls->fFields[i];
                if (field && field != selected && field->typeEqual(*wantedField))
                    names.add(KelAtomString(field->elementName()));
            }
        } else if (!byField && wantedFunction) {
            for (long i = 0; i < cls->fFunctions.length(); ++i) {
                KelFunctionEl* function = cls->fFunctions[i];
                if (function && function != selected && function->typeEqual(*wantedFunction))
                    names.add(KelAtomString(function->elementName()));
            }
        }
    }
}

bool KelClassEl::isDirty()
{
    // Connections keep their own state: a connection alone does not make the
    // class need saving.
    if (KelProjectElement::isDirty())
        return true;
    for (long i = 0; i < fFields.length(); ++i)
        if (fFields[i] && fFields[i]->isDirty())
            return true;
    for (long i = 0; i < fFunctions.length(); ++i)
        if (fFunctions[i] && fFunctions[i]->isDirty())
            return true;
    return false;
}

// Sets the class's own flag only. Clearing it does not reach the members, so isDirty() still
// answers true while a field or function is dirty.
void KelClassEl::isDirty(bool dirty)
{
    KelProjectElement::isDirty(dirty);
}

// Unlike the dirty flag, this state is pushed down to the members, connections included. Passing
// false therefore also clears it on a member that had been made read only on its own.
void KelClassEl::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    for (long i = 0; i < fFields.length(); ++i)
        if (fFields[i])
            fFields[i]->isReadOnly(readOnly);
    for (long i = 0; i < fFunctions.length(); ++i)
        if (fFunctions[i])
            fFunctions[i]->isReadOnly(readOnly);
    for (long i = 0; i < fConnections.length(); ++i)
        if (fConnections[i])
            fConnections[i]->isReadOnly(readOnly);
}

