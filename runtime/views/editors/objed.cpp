// The object editor: the dialog on the held object, opened once, raised
// while open, and let go when it finishes with OK or Cancel.
#include <objed.hpp>

#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <client.hpp>

#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <string.hpp>

namespace {

const KelAtom kAtomStringType("KelAtomString");
const KelAtom kObjectEditorView("KelObject Editor");

// Nil stands for "no name here", which makes viewNameFor go on to its next source. An empty string
// counts as no name.
KelAtom atomOf(const KelData& value)
{
    if (value.getType() == kelAtomType)
        return KelAtom(value);
    if (value.getType() == kelStringType) {
        const KelString text(value);
        if (!text.isEmpty())
            return KelAtom(static_cast<const char*>(text));
    }
    return KEL_NIL_ATOM;
}

} // namespace

KelObjectEditor& KelObjectEditor::operator=(const KelObjectEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // fDialog is not assigned in this body, so a dialog opened by one editor is not handed to the
    // other here.
    KelEditor::operator=(other);
    return *this;
}

KelObjectEditor::~KelObjectEditor()
{
    // The dialog was given this editor's address as its callback data. Without this step, a dialog
    // that outlives the editor would call dialogFinished with a dangling pointer.
    if (KelDialog* dialog = fDialog)
        dialog->removeCallbacks();
    fDialog = nullptr;
}

void KelObjectEditor::startEditing(KelEditorArgs& args)
{
    KelEditor::startEditing(args);
    // Kept because the dialog is opened later, when viewNameFor needs the type to find the default
    // class view.
    fDataType = args.dataType;
}

// Takes the first name found: the view's own data, then the held object's editor name field, then
// the default view of the data type, and last the general object editor view.
KelAtom KelObjectEditor::viewNameFor(KelObject& held)
{
    if (view) {
        const KelAtom name = atomOf(view->getData());
        if (name != KEL_NIL_ATOM)
            return name;
    }
    if (KelMetaObject* meta = held.kelGetMetaObject()) {
        const long index = meta->getFieldIndex(kelAtomEditorNameField);
        KelFieldDescriptor field(meta, index);
        // The index is tested first, so a field that was not found is never asked for its type.
        if (index >= 0 && field.getFieldTypeName() == kAtomStringType) {
            KelData value;
            held.getField(index, value);
            const KelAtom name = atomOf(value);
            if (name != KEL_NIL_ATOM)
                return name;
        }
    }
    const KelAtom name = KelMetaObject::getDefaultClassView(fDataType, static_cast<KelInteractorType>(0), true,
                                                            static_cast<KelDialogType>(0), true);
    return name != KEL_NIL_ATOM ? name : kObjectEditorView;
}

// The value sent is ignored; its arrival is the request to open the dialog. The object comes from
// getEditedValue.
void KelObjectEditor::receiveFromInteractor(KelData&)
{
    // Without these there is nothing to open a dialog on, in any build.
    KEL_ASSERT_MSG(parentObj, "parentObj");
    KEL_ASSERT_MSG(fieldIndex >= 0, "fieldIndex >= 0");
    if (!parentObj || fieldIndex < 0)
        return;
    if (KelDialog* open = fDialog) {
        // One dialog at a time for each editor: a second request raises the open one and creates
        // nothing.
        open->bringToTop(true);
        return;
    }
    const KelData& edited = getEditedValue();
    const bool isObject = edited.getType() == kelObjectType || edited.getType() == kelProbeObjectType;
    // A probe object that is not a KelObject gives null here and ends the call below.
    auto* held = isObject ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(edited)) : nullptr;
    KEL_ASSERT_MSG(held, "held object");
    if (!held)
        return;
    KelDialogArg arg(viewNameFor(*held));
    // Comes back as the first argument of dialogFinished, which is static and has no other way to
    // the editor.
    arg.fUserData = this;
    arg.fCallback = dialogFinished;
    fDialog = held->createDialog(arg);
    if (KelDialog* opened = fDialog)
        opened->bringToTop(true);
}

void KelObjectEditor::dialogFinished(void* editor, KelObject*, KelDialogReason reason)
{
    if (editor)
        static_cast<KelObjectEditor*>(editor)->objectEditorFinished(reason);
}

void KelObjectEditor::objectEditorFinished(KelDialogReason reason)
{
    // Any other reason leaves fDialog set, so the next request raises the same dialog.
    if (reason == kelOKCallback || reason == kelCancelCallback)
        fDialog = nullptr;
}

bool KelObjectEditor::state(KelInteractorState which, bool on)
{
    const bool result = KelEditor::state(which, on);
    if (KelDialog* dialog = fDialog)
        dialog->state(which, on);
    // The caller gets the editor's own result; the dialog's answer is dropped.
    return result;
}

void KelObjectEditor::interactorStateChanged(KelInteractorState which, bool on)
{
    if (KelDialog* dialog = fDialog)
        dialog->state(which, on);
}

KEL_GLUE_WITHOUT_MEMBERS(KelObjectEditor, KelEditor, KEL_VIEWS)
