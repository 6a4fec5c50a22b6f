/*
 * Walks a member path by resolving one name per step against the project's class elements. first()
 * resets the position and calls next(), so construction already leaves the iterator on its first
 * member. Each next() turns the type of the field it found into the class for the following step,
 * and a null class or member ends the walk.
 */
#include "connections/mempath.hpp"

#include "classes/classel.hpp"
#include "project/projdata.hpp"

#include <kelvaluenames.hpp>
#include <metaobj.hpp>

KelMemberPathIterator::KelMemberPathIterator(KelPrimitiveArray<KelAtom>* path, int kind) : fPath(path), fKind(kind)
{
    first();
}

KelAtom KelMemberPathIterator::entry(long index) const
{
    if (!fPath || index < 0 || index >= fPath->length())
        return KelAtom();
    return *static_cast<KelAtom*>(fPath->getElementPtr(index));
}

void KelMemberPathIterator::first()
{
    fPosition = 0;
    fClassEl = nullptr;
    fMember = nullptr;
    fNextClassName = entry(0);
    next();
}

void KelMemberPathIterator::next()
{
    fMetaObject = fNextClassName == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(fNextClassName, false);
    if (!fMetaObject) {
        fClassEl = nullptr;
        return;
    }
    fStepClassName = fNextClassName;
    fClassEl = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(fStepClassName));
    if (!fClassEl)
        return;
    // Cleared before the lookup, so a last member, a member that is no field or a primitive type
    // leaves no class to go on from.
    fNextClassName = KelAtom();
    ++fPosition;
    // With TEOrder, buyer, name the length is 3: position 1 is looked up as a field, position 2 is
    // the last and uses fKind.
    const bool last = !fPath || fPosition >= fPath->length() - 1;
    const KelAtom name = entry(fPosition);
    const auto kind = static_cast<KelProjectElement::ProjectKind>(last ? fKind : KelProjectElement::kelFieldKind);
    // A step that finds no owner ends the walk at once: the member of the
    // step before must not stand beside this step's class.
    KelClassEl* owner = name == KEL_NIL_ATOM ? nullptr : fClassEl->getMemberOwner(name, fDeclaringClassName, kind);
    if (!owner) {
        fMember = nullptr;
        return;
    }
    fClassEl = owner;
    fMember = owner->getMember(name, kind);
    if (!last && fMember && fMember->getKind() == KelProjectElement::kelFieldKind) {
        KelAtom type = static_cast<KelFieldEl*>(fMember)->fieldTypeName();
        if (!kelIsPrimitiveType(type))
            fNextClassName = type;
    }
}
