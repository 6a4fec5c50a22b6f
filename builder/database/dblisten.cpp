/*
 * Turns project events into calls on the schema manager in fSchemaMgr and drops them while that
 * pointer is null. Only persistent classes and fields whose class has a meta-object get through.
 * Nothing is taken out of the schema: the remove functions are empty, so a deleted class or field
 * sends no call. A changed property arrives as a begin and an end call, and the end call adds the
 * field again in its new shape.
 */
#include "database/dblisten.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

#include <datasource.hpp>
#include <fielddesc.hpp>
#include <schemamr.hpp>

namespace {

bool isPersistentClass(KelClassEl* cls)
{
    return cls && cls->getPersistent() && cls->getMetaObject();
}

// A null member counts as kind 0 and is refused, so callers may pass one.
bool isFieldKind(KelMemberEl* member)
{
    const int kind = member ? static_cast<int>(member->getKind()) : 0;
    return kind == 1 || kind == 2;
}

// The member as a field if it is persistent and its class has a meta-object, otherwise null.
// Callers may therefore use parent() and its meta-object unchecked.
KelFieldEl* persistentField(KelMemberEl* member)
{
    if (!isFieldKind(member))
        return nullptr;
    auto* field = dynamic_cast<KelFieldEl*>(member);
    return field && field->getPersistent() && field->parent() && field->parent()->getMetaObject() ? field : nullptr;
}

// The properties that decide a field's column.
bool shapesColumn(const KelAtom& key)
{
    // A change to any other property of a persistent field, "Persistent" aside, does not reach the
    // schema.
    return key == KelAtom("Pointer") || key == KelAtom("Is Array") || key == KelAtom("Data Type") ||
           key == KelAtom("String Length");
}

} // namespace

KelDBListener::~KelDBListener() = default;

KelDBListener& KelDBListener::operator=(const KelDBListener& other)
{
    KelProjectListener::operator=(other);
    return *this;
}

void KelDBListener::openProjectEnd()
{
    KelDataSource* source = KelProjectData::getDataSource();
    attachSchemaMgr(source ? source->getSchemaMgr() : nullptr);
}

void KelDBListener::closeProjectBegin()
{
    attachSchemaMgr(nullptr);
}

void KelDBListener::attachSchemaMgr(KelDBSchemaMgr* manager)
{
    fSchemaMgr = manager;
}

void KelDBListener::addClass(KelClassEl* cls)
{
    if (fSchemaMgr && isPersistentClass(cls))
        fSchemaMgr->addClass(cls->getMetaObject());
}

void KelDBListener::removeClass(KelClassEl*) { }

void KelDBListener::renameClass(KelClassEl* cls, KelString& oldName)
{
    if (fSchemaMgr && isPersistentClass(cls))
        fSchemaMgr->renameClass(cls->getMetaObject(), oldName);
}

void KelDBListener::reparentClass(KelClassEl*, KelClassEl*) { }

void KelDBListener::classSetPropertyBegin(KelClassEl*, const KelAtom&, KelData&) { }

// Only switching persistence on has an effect; switching it off leaves the schema alone.
void KelDBListener::classSetPropertyEnd(KelClassEl* cls, const KelAtom& key, KelData& value)
{
    if (fSchemaMgr && cls && cls->getMetaObject() && key == KelAtom("Persistent") && static_cast<bool>(value))
        fSchemaMgr->addClass(cls->getMetaObject());
}

void KelDBListener::addMember(KelMemberEl* member)
{
    KelFieldEl* field = fSchemaMgr ? persistentField(member) : nullptr;
    if (!field)
        return;
    KelMetaObject* meta = field->parent()->getMetaObject();
    // The field being persistent is not enough: its class must be as well, or there is no table to
    // add the column to.
    if (!meta->getPersistent())
        return;
    KelFieldDescriptor descriptor(meta, field->elementName());
    fSchemaMgr->addField(meta, &descriptor, field->elementName());
}

void KelDBListener::removeMember(KelMemberEl*) { }

void KelDBListener::renameMember(KelMemberEl* member, KelString& newName)
{
    KelFieldEl* field = fSchemaMgr ? persistentField(member) : nullptr;
    if (!field)
        return;
    // The descriptor is built from the element's present name, and newName is what the column is
    // to be called.
    KelMetaObject* meta = field->parent()->getMetaObject();
    KelFieldDescriptor descriptor(meta, field->elementName());
    fSchemaMgr->renameField(meta, &descriptor, KelAtom(static_cast<const char*>(newName)));
}

void KelDBListener::memberSetPropertyBegin(KelMemberEl* member, const KelAtom& key, KelData&)
{
    if (persistentField(member) && shapesColumn(key))
        removeMember(member);
}

// The kind is tested first, and not persistentField, because a field whose persistence was just
// switched off would fail that test and miss the last branch.
void KelDBListener::memberSetPropertyEnd(KelMemberEl* member, const KelAtom& key, KelData& value)
{
    if (!isFieldKind(member))
        return;
    if (persistentField(member) && shapesColumn(key)) {
        addMember(member);
    } else if (key == KelAtom("Persistent")) {
        if (static_cast<bool>(value))
            addMember(member);
        else
            removeMember(member);
    }
}

// The caller gets a new, detached listener; openProjectEnd attaches it.
KelProjectListener* kelCreateDBListener()
{
    return new KelDBListener;
}

KEL_GLUE_WITHOUT_MEMBERS(KelDBListener, KelProjectListener, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDBListener)

namespace {

// Every project attaches one from now on.
[[maybe_unused]] const bool gListensForTheDatabase = (KelProject::fCreateDBListenerFunc = &kelCreateDBListener, true);

} // namespace
