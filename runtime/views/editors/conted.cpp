// The container editor: its child editors and the switches, confirmations
// and the end of editing it carries down to them.
#include <conted.hpp>

#include <viewsregister.hpp>

#include <keldebug.hpp>

namespace {

// The list stores pointers, so an element's address is a pointer to a pointer. The index is not
// checked here; callers pass one that is within the list.
KelEditor* editorAt(const KelSeq& list, long index)
{
    return *static_cast<KelEditor**>(list.get(index));
}

// Gives null for data of any other type, so the cast below is only made on data that holds an
// object.
KelProbeObject* objectOf(const KelData& value)
{
    if (value.getType() != kelObjectType && value.getType() != kelProbeObjectType)
        return nullptr;
    return static_cast<KelProbeObject*>(value);
}

} // namespace

KelContainerEditor::KelContainerEditor()
{
    fFieldInline = false;
}

// The children are not copied: the new editor starts with an empty list. Assignment leaves the
// list alone too, so each container keeps the children inserted into it.
KelContainerEditor::KelContainerEditor(const KelContainerEditor& other) : KelEditor(other)
{
    fFieldInline = false;
}

KelContainerEditor& KelContainerEditor::operator=(const KelContainerEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelEditor::operator=(other);
    return *this;
}

KelContainerEditor::~KelContainerEditor()
{
    // Editing ends before the count taken by insertChild is given back, since the child may not
    // outlive that.
    for (long i = 0; i < fChildren.getLength(); ++i) {
        KelEditor* child = editorAt(fChildren, i);
        child->endEditing();
        child->decrementRefCount();
    }
}

void KelContainerEditor::endEditing()
{
    KelEditor::endEditing();
    for (long i = 0; i < fChildren.getLength(); ++i)
        editorAt(fChildren, i)->endEditing();
}

void KelContainerEditor::confirm()
{
    KelEditor::confirm();
    for (long i = 0; i < fChildren.getLength(); ++i)
        editorAt(fChildren, i)->confirm();
}

void KelContainerEditor::cancel()
{
    KelEditor::cancel();
    for (long i = 0; i < fChildren.getLength(); ++i)
        editorAt(fChildren, i)->cancel();
}

void KelContainerEditor::switchObject(KelProbeObject* object, bool rebind)
{
    // The object edited so far lives until the switch is over.
    KelRef<KelProbeObject> previous(objectOf(getEditedValue()));
    KelEditor::switchObject(object, rebind);
    // Read again after the base class has switched, so the children get the object now being
    // edited, or null if the value holds none.
    KelProbeObject* edited = objectOf(getEditedValue());
    for (long i = 0; i < fChildren.getLength(); ++i) {
        KelEditor* child = editorAt(fChildren, i);
        if (!child->hasOwnObject())
            child->switchObject(edited, true);
    }
}

void KelContainerEditor::switchIndex(long index)
{
    KelEditor::switchIndex(index);
    KelProbeObject* edited = objectOf(getEditedValue());
    for (long i = 0; i < fChildren.getLength(); ++i) {
        KelEditor* child = editorAt(fChildren, i);
        KelBridge* bridge = child->getView();
        // Only children whose view has a negative id here follow the new index; a child without a
        // view is passed over.
        if (bridge && bridge->getEnvObjectId() < 0)
            child->switchObject(edited, true);
    }
}

// Returns the new child's index, or -1 for null. Duplicates are not looked for: a child inserted
// twice has two entries and two counts.
long KelContainerEditor::insertChild(KelEditor* child)
{
    if (!child)
        return -1;
    // The list's count; deleteChild hands it to the caller.
    child->incrementRefCount();
    fChildren.push(&child);
    return fChildren.getLength() - 1;
}

// The first match wins. The -1 for an unknown name can go straight into deleteChild or child,
// which answer it with null.
long KelContainerEditor::childIndex(const KelAtom& fieldName)
{
    for (long i = 0; i < fChildren.getLength(); ++i) {
        if (editorAt(fChildren, i)->getFieldName() == fieldName)
            return i;
    }
    return -1;
}

// The count is not given back here, so the caller must do that. Later children move down by one
// index.
KelEditor* KelContainerEditor::deleteChild(long index)
{
    if (index < 0 || index >= fChildren.getLength())
        return nullptr;
    KelEditor* child = editorAt(fChildren, index);
    fChildren.del(index);
    return child;
}

KelEditor* KelContainerEditor::deleteChild(const KelAtom& fieldName)
{
    return deleteChild(childIndex(fieldName));
}

KelEditor* KelContainerEditor::child(long index)
{
    if (index < 0 || index >= fChildren.getLength())
        return nullptr;
    return editorAt(fChildren, index);
}

KelEditor* KelContainerEditor::child(const KelAtom& fieldName)
{
    return child(childIndex(fieldName));
}

void KelContainerEditor::invokeFunction(long, KelData&)
{
    KEL_ASSERT_MSG(false, "NOT IMPLEMENTED");
}

KEL_GLUE_WITHOUT_MEMBERS(KelContainerEditor, KelEditor, KEL_VIEWS)
