// The function editor: binding to a function (or a field) of the parent's
// class, the trigger that calls the function or opens its argument dialog,
// and the argument dialog's callbacks.
#include <funced.hpp>

#include "functions/funccall.hpp"

#include <viewsregister.hpp>

#include <arglist.hpp>
#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <objnames.hpp>
#include <table.hpp>
#include <typeel.hpp>

namespace {

// startEditing resolves a name to a function or field index in the parent's class, and the later
// steps depend on that index together with fIsField. For a function, a trigger from the view
// either calls it at once, when it takes no argument, or prepares an argument object and opens a
// dialog on it. The dialog then reports back through two static callbacks that carry the editor as
// user data, and the function is called from there. fArgDialog and fObjectRef hold the dialog and
// its argument between trigger and finish, so a non-null fArgDialog means that an edit is under
// way.
const KelAtom kFieldName("Field Name");
const KelAtom kEditorName("Editor Name");
const KelAtom kEditorNameField("editorName");
const KelAtom kAtomStringType("KelAtomString");

} // namespace

KelFunctionEditor::KelFunctionEditor(const KelFunctionEditor& other) : KelEditor(other)
{
    copyFrom(other);
}

KelFunctionEditor& KelFunctionEditor::operator=(const KelFunctionEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelEditor::operator=(other);
    copyFrom(other);
    return *this;
}

// The copy constructor and the assignment share this list, so a new member of this class has to be
// added here to be copied by both; the base class copies its own part.
void KelFunctionEditor::copyFrom(const KelFunctionEditor& other)
{
    fArgType = other.fArgType;
    fArgDialog = other.fArgDialog;
    fArgField = other.fArgField;
    fArgDialogName = other.fArgDialogName;
    fInitFuncIndex = other.fInitFuncIndex;
    fValidateFuncIndex = other.fValidateFuncIndex;
    fTerminateFuncIndex = other.fTerminateFuncIndex;
    fObjectRef = other.fObjectRef;
    fIsField = other.fIsField;
}

KelFunctionEditor::~KelFunctionEditor()
{
    if (KelDialog* dialog = fArgDialog) {
        // Its callbacks would reach an editor that is gone.
        dialog->removeCallbacks();
        // The dialog closes only after its callbacks are removed, so closing cannot lead back into
        // argumentEditorFinished or validateArg.
        dialog->close(kelCloseCancel);
    }
    fArgDialog = nullptr;
    fObjectRef = nullptr;
}

// ==== binding ========================================================================================

void KelFunctionEditor::startEditing(KelEditorArgs& args)
{
    // Probes of the previous binding come off first, while parentObj and fieldIndex still describe
    // it.
    if (fProbesInserted)
        KelEditor::removeProbe(true);
    fElementIndex = args.index;
    parentObj = static_cast<KelObject*>(args.parentObj);
    fMetaObject = nullptr;
    // An index of -1 means not bound. Resetting all four here means that a missing name or a
    // failed lookup leaves nothing from the previous binding behind.
    fieldIndex = fInitFuncIndex = fValidateFuncIndex = fTerminateFuncIndex = -1;
    fIsField = false;
    fFieldInline = true;
    fArgType = fArgField = fArgDialogName = KEL_NIL_ATOM;
    if (args.fieldName != KEL_NIL_ATOM && args.className != KEL_NIL_ATOM) {
        KelObject* parent = parentObj;
        // An existing parent supplies its own meta-object; the class name is looked up only when
        // there is no parent.
        KelMetaObject* classMO = parent ? parent->kelGetMetaObject() : KelMetaObject::getMetaObject(args.className, true);
        KEL_ASSERT_MSG(classMO, "classMO");
        fMetaObject = classMO;
        if (classMO) {
            // Functions are tried before fields, so a name that belongs to both binds to the
            // function. If the function lookup gives -1 and the field lookup 2, fieldIndex becomes
            // 2 and fIsField true. fIsField is also true when both lookups fail, so it must be
            // read together with fieldIndex >= 0.
            KelFunctionDescriptor function(classMO, args.fieldName);
            fieldIndex = function.getIndex();
            if (fieldIndex >= 0) {
                auto companion = [classMO](const KelAtom& name) {
                    return name == KEL_NIL_ATOM ? -1L : classMO->getFunctionIndex(name);
                };
                fInitFuncIndex = companion(function.getInitFunctionName());
                fValidateFuncIndex = companion(function.getValidateFunctionName());
                fTerminateFuncIndex = companion(function.getTerminateFunctionName());
            } else {
                KelFieldDescriptor field(classMO, args.fieldName);
                fieldIndex = field.getIndex();
                fIsField = true;
                if (fieldIndex >= 0)
                    fFieldInline = classMO->fieldIsInline(fieldIndex);
            }
            // Debug builds report a name that is neither a function nor a field, except
            // kelMetaThis, which may stay unresolved.
            KEL_DEBUG_ONLY(if (fieldIndex < 0 && args.fieldName != kelMetaThis) {
                KelString detail;
                detail.format("ME::002 %s of %s", args.fieldName.str(), args.className.str());
                KEL_ASSERT_MSG(false, static_cast<const char*>(detail));
            })
        }
    }
    view = args.bridge;
    // This has to follow the lookup, since typeDescriptor and the argument type both read
    // fMetaObject, fieldIndex and fIsField.
    updateFromTypeDescriptor(typeDescriptor());
    KelObject* parent = parentObj;
    bool holdsObject = parent != nullptr;
    if (parent && fieldIndex >= 0) {
        if (fIsField) {
            // The base method is named explicitly because this class's own insertProbe would turn
            // the true into false.
            KelEditor::insertProbe(true);
            KelObject* held = kelfunctions::objectInField(*parent, fieldIndex);
            fEditedValue = KelData(static_cast<KelProbeObject*>(held));
            holdsObject = held != nullptr;
        } else {
            insertProbe(false);
        }
    }
    // The null state is switched off when there is no parent, or when the bound field holds no
    // object.
    if (!holdsObject)
        setNullStateEnable(false);
}

void KelFunctionEditor::switchObject(KelProbeObject* object, bool rebind)
{
    KelEditor::switchObject(object, rebind);
    // The parent is read after the base class has switched, so the field lookup below uses the
    // parent as the switch left it. Function bindings stop at the next test, as they have no held
    // object to refresh.
    KelObject* parent = parentObj;
    if (!fIsField || !object || !parent || fieldIndex < 0)
        return;
    KelObject* held = kelfunctions::objectInField(*parent, fieldIndex);
    fEditedValue = KelData(static_cast<KelProbeObject*>(held));
    if (!held)
        setNullStateEnable(false);
    else if (fNullDisabled)
        setNullStateEnable(true);
}

KelTable* KelFunctionEditor::typeDescriptor()
{
    if (!fMetaObject || fieldIndex < 0)
        return nullptr;
    return fIsField ? fMetaObject->getFieldPropertyList(fieldIndex) : fMetaObject->getFunctionPropertyList(fieldIndex);
}

void KelFunctionEditor::updateFromTypeDescriptor(KelTable* table)
{
    KelEditor::updateFromTypeDescriptor(table);
    // A field binding has no function whose parameter it could read.
    fArgType = fIsField ? KEL_NIL_ATOM : kelfunctions::firstParameterType(fMetaObject, fieldIndex);
    // For a void parameter, or without a table, the field and dialog names are left as they were;
    // startEditing has already set them to nil. A field binding has a nil type, not void, so it
    // still reads both names.
    if (fArgType == kelNameVoid || !table)
        return;
    fArgField = KelAtom(table->getOrDefault(kFieldName, KelData(KEL_NIL_ATOM)));
    fArgDialogName = KelAtom(table->getOrDefault(kEditorName, KelData(KEL_NIL_ATOM)));
}

// The argument is dropped and false passed on whatever the caller asked for.
void KelFunctionEditor::insertProbe(bool)
{
    KelEditor::insertProbe(false);
}

void KelFunctionEditor::removeProbe(bool withValueProbe)
{
    KelEditor::removeProbe(withValueProbe);
}

// ==== values =========================================================================================

KelData KelFunctionEditor::getData()
{
    return KelData(0L);
}

void KelFunctionEditor::sendToInteractor(const KelData& value)
{
    KEL_ASSERT_MSG(view, "view");
    // A view that is in the middle of sending is not sent a value back, which would loop;
    // fEditedValue also keeps its old value then.
    if (!view || view->isSending())
        return;
    fEditedValue = value;
    view->receiveFromEditor(value);
}

void KelFunctionEditor::interactorStateChanged(KelInteractorState which, bool on)
{
    if (KelDialog* dialog = fArgDialog)
        dialog->state(which, on);
}

// ==== the trigger ====================================================================================

KelAtom KelFunctionEditor::argumentDialogName(KelObject* argument)
{
    // A view that sends no name (a button's empty value) names no dialog.
    const KelData sent = view ? view->getData() : KelData();
    // Names are tried in order: the one the view sends, the argument's editorName field if it is a
    // KelAtomString, the name from the property table, then the default dialog. With an empty view
    // value and a nil editorName, a table entry "Range" gives "Range".
    KelAtom name = sent.getType() == kelAtomType || sent.getType() == kelStringType ? KelAtom(sent) : KEL_NIL_ATOM;
    KelMetaObject* meta = argument->kelGetMetaObject();
    const long index = meta && name == KEL_NIL_ATOM ? meta->getFieldIndex(kEditorNameField) : -1;
    if (index >= 0 && meta->getFieldTypeName(index) == kAtomStringType) {
        KelData value;
        argument->getField(index, value);
        name = KelAtom(value);
    }
    if (name == KEL_NIL_ATOM)
        name = fArgDialogName;
    return name == KEL_NIL_ATOM ? kelMetaUseDefaultDialog : name;
}

void KelFunctionEditor::receiveFromInteractor(KelData&)
{
    KelObject* parent = parentObj;
    KEL_ASSERT_MSG(parent, "parentObj");
    KEL_ASSERT_MSG(fieldIndex >= 0, "fieldIndex >= 0");
    // A field binding has no function to call.
    if (!parent || fieldIndex < 0 || fIsField)
        return;
    // One argument dialog is open at a time: a second trigger raises it and leaves its argument
    // untouched.
    if (KelDialog* open = fArgDialog) {
        open->bringToTop(true);
        return;
    }
    KelParameterList parameters(1);
    KelObject* argument = nullptr;
    if (fArgType != kelNameVoid) {
        // With a field name set, the dialog edits the object that the parent already holds in that
        // field; otherwise it gets a new object, which fObjectRef keeps for the life of the
        // dialog.
        if (fArgField != KEL_NIL_ATOM) {
            const long fIndex = parent->getIndexFromFieldName(fArgField);
            KEL_ASSERT_MSG(fIndex >= 0, fArgField.str());
            if (fIndex < 0)
                return;
            fObjectRef = kelfunctions::objectInField(*parent, fIndex);
        } else {
            kelfunctions::makeArgumentObject(fArgType, fObjectRef);
        }
        argument = fObjectRef;
        if (!argument)
            return;
        parameters.push(argument, KelData(static_cast<KelProbeObject*>(argument)));
    }
    // The init function sees the argument before any dialog exists and can call the whole action
    // off by answering false. A refused init call counts as false too.
    if (fInitFuncIndex >= 0 && !kelfunctions::invokeForAnswer(parent, fInitFuncIndex, parameters)) {
        fObjectRef = nullptr;
        return;
    }
    if (fArgType == kelNameVoid) {
        // The init call used the same list, so it is emptied before the single placeholder
        // argument goes in.
        parameters.removeAll();
        parameters.push(nullptr, KelData(0L));
        kelfunctions::invoke(parent, fieldIndex, parameters);
        return;
    }
    KelDialogArg arg(argumentDialogName(argument));
    arg.fCallback = &KelFunctionEditor::argumentEditorFinishedCallback;
    arg.fValidateFunc = &KelFunctionEditor::validateArgCallback;
    // The static callbacks get this pointer back as their first parameter and use it to reach the
    // editor.
    arg.fUserData = this;
    arg.fUseDefaultModality = false;
    arg.fModality = kelModalModality;
    fArgDialog = argument->createDialog(arg);
    if (KelDialog* dialog = fArgDialog) {
        dialog->bringToTop(true);
        return;
    }
    // No dialog was made, so no callback will come to release the argument.
    fObjectRef = nullptr;
}

void KelFunctionEditor::argumentEditorFinished(KelDialogReason reason)
{
    KelObject* argument = fObjectRef;
    KelParameterList parameters(1);
    parameters.push(argument, KelData(static_cast<KelProbeObject*>(argument)));
    KelObject* parent = parentObj;
    // OK calls the function and then lets go of dialog and argument. Apply calls it and keeps
    // both, so it can be applied again. Cancel lets go without calling it, and any other reason
    // changes nothing.
    if (reason == kelOKCallback || reason == kelApplyCallback)
        kelfunctions::invoke(parent, fieldIndex, parameters);
    if (reason != kelOKCallback && reason != kelCancelCallback)
        return;
    if (fTerminateFuncIndex > 0)
        kelfunctions::invoke(parent, fTerminateFuncIndex, parameters);
    fArgDialog = nullptr;
    fObjectRef = nullptr;
}

bool KelFunctionEditor::validateArg(KelDialog* dialog)
{
    if (fValidateFuncIndex < 0)
        return true;
    KelParameterList parameters(2);
    // The dialog comes last: the validate function gets (argument, dialog), or just (dialog) for a
    // void type. Without a validate function the argument is accepted, but a validate call that is
    // refused rejects it.
    if (fArgType != kelNameVoid) {
        KelObject* argument = fObjectRef;
        parameters.push(argument, KelData(static_cast<KelProbeObject*>(argument)));
    }
    parameters.push(dialog, KelData(static_cast<KelProbeObject*>(dialog)));
    return kelfunctions::invokeForAnswer(parentObj, fValidateFuncIndex, parameters);
}

void KelFunctionEditor::argumentEditorFinishedCallback(void* editor, KelObject*, KelDialogReason reason)
{
    if (editor)
        static_cast<KelFunctionEditor*>(editor)->argumentEditorFinished(reason);
}

bool KelFunctionEditor::validateArgCallback(void* editor, KelDialog* dialog, KelObject*, KelDialogReason)
{
    // Without an editor there is nobody to object, so the answer is true.
    return !editor || static_cast<KelFunctionEditor*>(editor)->validateArg(dialog);
}

KEL_GLUE_WITHOUT_MEMBERS(KelFunctionEditor, KelEditor, KEL_VIEWS)
