// The function binding of an interactor: resolving it on a class, the
// press (a call at once, a popup menu, or the argument dialog), the
// argument dialog's callbacks and the binding's properties.
#include <fncbuttn.hpp>

#include "functions/funccall.hpp"

#include <shell.hpp>

#include <arglist.hpp>
#include <edit.hpp>
#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metanames.hpp>
#include <metaobj.hpp>
#include <objnames.hpp>
#include <objpath.hpp>
#include <propobj.hpp>
#include <table.hpp>
#include <typeel.hpp>

namespace {

// The flag is written under this key. The spelling below it, with a small "on", only goes into the
// lookup in setProperties, so tables that carry the older key still set the flag.
const KelAtom kCloseWindowOnExecute("Close Window On Execute");
const KelAtom kOldCloseWindowOnExecute("Close Window on Execute");
const KelAtom kFieldName("Field Name");
const KelAtom kPopup("Popup");

} // namespace

KelFunctionObjectEdit::KelFunctionObjectEdit(const KelFunctionObjectEdit& other)
{
    copyFrom(other);
}

// An argument dialog can still be open when its edit goes. Its fUserData is a bare pointer to this
// object, so the callbacks must be taken off here, or a later OK would call into a destroyed edit.
KelFunctionObjectEdit::~KelFunctionObjectEdit()
{
    if (KelDialog* dialog = fArgDialog)
        dialog->removeCallbacks();
}

KelFunctionObjectEdit& KelFunctionObjectEdit::operator=(const KelFunctionObjectEdit& other)
{
    if (&other != this)
        copyFrom(other);
    return *this;
}

void KelFunctionObjectEdit::copyFrom(const KelFunctionObjectEdit& other)
{
    fArgType = other.fArgType;
    fDialogArg = other.fDialogArg;
    // The callbacks answer to the edit that holds them.
    if (fDialogArg.fUserData == &other)
        fDialogArg.fUserData = this;
    fClassMO = other.fClassMO;
    fParentObj = other.fParentObj;
    fEditedObject = other.fEditedObject;
    fPseudoObject = other.fPseudoObject;
    fArgDialog = other.fArgDialog;
    fFuncIndex = other.fFuncIndex;
    fInitFuncIndex = other.fInitFuncIndex;
    fValidateFuncIndex = other.fValidateFuncIndex;
    fTerminateFuncIndex = other.fTerminateFuncIndex;
    fArgField = other.fArgField;
    fIncludeMenuViews = other.fIncludeMenuViews;
    fCloseWindowOnExecute = other.fCloseWindowOnExecute;
}

// ==== the binding ====================================================================================

void KelFunctionObjectEdit::init(KelObject* object, const KelAtom& functionName, const KelAtom& className,
                                 KelObjectPath* path, bool includeMenuViews)
{
    // A nil class name keeps whatever fClassName already holds, and the binding is then resolved
    // against that class.
    if (className != KEL_NIL_ATOM)
        fClassName = className;
    if (path) {
        // An indirect object gives way to what it refers to, so that members are looked up on the
        // real target. If the referent is no KelObject the cast yields null, and the class then
        // comes from the path below.
        if (object && object->isIndirect())
            object = dynamic_cast<KelObject*>(kelReferentOf(object));
        if (!object && className != KEL_NIL_ATOM)
            fClassName = path->getMemberDeclarator(className);
    }
    fIncludeMenuViews = includeMenuViews;
    // Each binding starts unresolved: nothing of an earlier one (its
    // companions, its argument field) may run on this one's class.
    fFuncIndex = fInitFuncIndex = fValidateFuncIndex = fTerminateFuncIndex = -1;
    fArgField = KEL_NIL_ATOM;
    fClassMO = nullptr;
    if (functionName != KEL_NIL_ATOM && fClassName != KEL_NIL_ATOM) {
        fParentObj = object;
        // A live object's own meta-object wins over the class name, so members of its actual class
        // can be found. The registry is asked by name only when there is no object.
        fClassMO = object ? object->kelGetMetaObject() : KelMetaObject::getMetaObject(fClassName, true);
        KEL_ASSERT_MSG(fClassMO, "fClassMO");
    }
    if (fClassMO) {
        // Fields are tried before functions, so a name that is both binds to the field. Such a
        // binding leaves fFuncIndex at -1: its dialog edits the field or the parent itself, and OK
        // has no function to call.
        const long fieldIndex = fClassMO->getFieldIndex(functionName);
        if (fieldIndex >= 0 || functionName == kelMetaThis) {
            fArgField = functionName;
            fArgType = fieldIndex >= 0 && functionName != kelMetaThis ? fClassMO->getFieldTypeName(fieldIndex)
                                                                       : fClassMO->className();
        } else {
            KelFunctionDescriptor function(fClassMO, functionName);
            fFuncIndex = function.getIndex();
            KEL_ASSERT_MSG(fFuncIndex >= 0, fClassName.str());
            if (fFuncIndex >= 0) {
                // A companion that the function does not name gets -1 without a lookup, which is
                // the value that later makes its call be skipped.
                auto companion = [this](const KelAtom& name) {
                    return name == KEL_NIL_ATOM ? -1L : fClassMO->getFunctionIndex(name);
                };
                fInitFuncIndex = companion(function.getInitFunctionName());
                fValidateFuncIndex = companion(function.getValidateFunctionName());
                fTerminateFuncIndex = companion(function.getTerminateFunctionName());
                fArgType = function.getArgumentType(0).getType();
                // A void function has no argument to find. For others, a "Field Name" property
                // names the parent's member to edit. Without one fArgField stays nil and
                // findArgument makes a fresh object of fArgType.
                KelTable* properties = fArgType != kelNameVoid ? fClassMO->getFunctionPropertyList(fFuncIndex) : nullptr;
                if (properties)
                    fArgField = KelAtom(properties->getOrDefault(kFieldName, KelData(KEL_NIL_ATOM)));
            }
        }
    }
    fDialogArg.fCallback = &KelFunctionObjectEdit::argumentEditorFinishedCallback;
    fDialogArg.fValidateFunc = &KelFunctionObjectEdit::validateArgCallback;
    fDialogArg.fUserData = this;
}

// ==== the press ======================================================================================

KelObject* KelFunctionObjectEdit::findArgument()
{
    if (fArgField == KEL_NIL_ATOM) {
        // Held here whatever made it, so that it lives while its dialog is
        // open and goes when the dialog ends.
        fEditedObject = kelfunctions::makeArgumentObject(fArgType, fPseudoObject);
        return fEditedObject;
    }
    if (fArgField == kelMetaThis) {
        fEditedObject = fParentObj;
        return fEditedObject;
    }
    // The field is looked up on the parent at press time, not in init, because activate may have
    // replaced the parent since. A missing field returns null, which ends the press before
    // anything is called.
    const long argFieldIndex = fParentObj->getIndexFromFieldName(fArgField);
    KEL_ASSERT_MSG(argFieldIndex >= 0, fArgField.str());
    if (argFieldIndex < 0)
        return nullptr;
    fEditedObject = kelfunctions::objectInField(*fParentObj, argFieldIndex);
    return fEditedObject;
}

// True means only that a popup menu was shown. Every other way out returns false, including a
// function that ran and a dialog that opened, so false must not be read as failure.
bool KelFunctionObjectEdit::activate(KelInteractor* interactor)
{
    // The editor's parent object replaces the one init stored, on each press. An interactor
    // without a bridge or an editor keeps the parent from init.
    KelBridge* bridge = interactor ? interactor->getBridge() : nullptr;
    if (KelEditor* editor = bridge ? bridge->getEditor() : nullptr)
        fParentObj = editor->getParentObject();
    // There is at most one argument dialog per binding. A second press raises it and leaves before
    // the argument is looked up or the init function runs again.
    if (fArgDialog) {
        fArgDialog->bringToTop(true);
        return false;
    }
    KEL_ASSERT_MSG(fParentObj, "fParentObj");
    if (!fParentObj || !resolved())
        return false;
    // For a void function this list is still empty when the init function gets it. Otherwise it
    // holds the argument alone.
    KelParameterList parameters(1);
    KelObject* argument = nullptr;
    if (fArgType != kelNameVoid) {
        argument = findArgument();
        if (!argument)
            return false;
        parameters.push(argument, KelData(static_cast<KelProbeObject*>(argument)));
    }
    // The popup is tried before the init function, so showing a menu calls nothing on the parent.
    // Menu interactors pass it by and go on to the dialog.
    auto* view = dynamic_cast<KelView*>(interactor);
    if (view && interactor->getInteractorType() != kelMenuInteractorType && fEditedObject) {
        const KelPoint point = kelfunctions::zonePointOnScreen(*view, fDialogArg.fZonePosition);
        // The menu's entries may let the object go; it lives through the call.
        KelRef<KelObject> held(fEditedObject);
        if (view->popup(fDialogArg.fDialogName, held, point, true)) {
            fEditedObject = nullptr;
            fPseudoObject = nullptr;
            return true;
        }
    }
    // Taken now, while the shell holding the button is the active one. closeHoldingDialog needs it
    // after the argument dialog has ended, and each way out from here that leaves no dialog open
    // clears it.
    fDialogArg.fParentDialog = KelShell::findDialogWithShell(kelActiveShell());
    if (fInitFuncIndex >= 0 && !kelfunctions::invokeForAnswer(fParentObj, fInitFuncIndex, parameters)) {
        fEditedObject = nullptr;
        fPseudoObject = nullptr;
        fDialogArg.fParentDialog = nullptr;
        return false;
    }
    if (fArgType == kelNameVoid) {
        if (fFuncIndex >= 0) {
            // The function itself gets one parameter, a null object with the value 0, in place of
            // the empty list that its init function saw.
            parameters.removeAll();
            parameters.push(nullptr, KelData(0L));
            kelfunctions::invoke(fParentObj, fFuncIndex, parameters);
            closeHoldingDialog();
        }
        fDialogArg.fParentDialog = nullptr;
        return false;
    }
    // From here the argument and the parent dialog stay set until argumentEditorFinished clears
    // them on OK or Cancel.
    fArgDialog = fEditedObject->createDialog(fDialogArg);
    if (fArgDialog) {
        fArgDialog->bringToTop(true);
        return false;
    }
    // No dialog came: nothing waits for one.
    fEditedObject = nullptr;
    fPseudoObject = nullptr;
    fDialogArg.fParentDialog = nullptr;
    return false;
}

void KelFunctionObjectEdit::closeHoldingDialog()
{
    KelDialog* parent = fDialogArg.fParentDialog;
    if (!fCloseWindowOnExecute || !parent)
        return;
    auto* shell = static_cast<KelShell*>(parent->getNativeDialog());
    if (!shell)
        return;
    // Only kelCloseOK closes through okView. All other close types, kelCloseAsShell among them, go
    // through cancelView.
    if (shell->getCloseType() == kelCloseOK)
        shell->okView();
    else
        shell->cancelView();
}

// ==== the argument dialog's callbacks ================================================================

void KelFunctionObjectEdit::argumentEditorFinished(KelDialogReason reason)
{
    KelParameterList parameters(1);
    parameters.push(fEditedObject, KelData(static_cast<KelProbeObject*>(fEditedObject)));
    // Both OK and Apply call the function, so Apply followed by OK runs it twice. Cancel does not
    // call it.
    if ((reason == kelOKCallback || reason == kelApplyCallback) && fFuncIndex >= 0)
        kelfunctions::invoke(fParentObj, fFuncIndex, parameters);
    // Apply stops here: the dialog stays open and needs its argument and parent dialog for the
    // next call.
    if (reason != kelOKCallback && reason != kelCancelCallback)
        return;
    if (fTerminateFuncIndex > 0)
        kelfunctions::invoke(fParentObj, fTerminateFuncIndex, parameters);
    // This must come before the fields are cleared, since it reads fDialogArg.fParentDialog.
    closeHoldingDialog();
    fArgDialog = nullptr;
    fEditedObject = nullptr;
    fPseudoObject = nullptr;
    fDialogArg.fParentDialog = nullptr;
}

bool KelFunctionObjectEdit::validateArg(KelDialog* dialog)
{
    // Without a validate function any argument is accepted.
    if (fValidateFuncIndex < 0)
        return true;
    KelParameterList parameters(2);
    if (fArgType != kelNameVoid)
        parameters.push(fEditedObject, KelData(static_cast<KelProbeObject*>(fEditedObject)));
    // The dialog is the last parameter: second after the argument, or the only one when the
    // function takes void.
    parameters.push(dialog, KelData(static_cast<KelProbeObject*>(dialog)));
    return kelfunctions::invokeForAnswer(fParentObj, fValidateFuncIndex, parameters);
}

void KelFunctionObjectEdit::argumentEditorFinishedCallback(void* edit, KelObject*, KelDialogReason reason)
{
    if (edit)
        static_cast<KelFunctionObjectEdit*>(edit)->argumentEditorFinished(reason);
}

bool KelFunctionObjectEdit::validateArgCallback(void* edit, KelDialog* dialog, KelObject*, KelDialogReason)
{
    return !edit || static_cast<KelFunctionObjectEdit*>(edit)->validateArg(dialog);
}

// ==== properties =====================================================================================

void KelFunctionObjectEdit::getEditProperties(KelTable& table, const KelAtom& argType, bool edit,
                                              bool includeMenuViews)
{
    // A nil, unknown or non-class argument type skips the dialog's properties, but the close flag
    // below is still handled.
    KelMetaObject* meta = argType != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(argType, true) : nullptr;
    if (meta && meta->isClass()) {
        if (edit)
            fArgType = argType;
        fIncludeMenuViews = includeMenuViews;
        getProperties(table, edit);
    }
    // The default is false, so a flag that is off leaves no entry in a written table.
    table.setOrDefault(kCloseWindowOnExecute, KelData(fCloseWindowOnExecute), KelData(false), edit);
}

KelTable& KelFunctionObjectEdit::getProperties(KelTable& table, bool edit)
{
    if (!edit) {
        fDialogArg.getProperties(table, false);
        return table;
    }
    // The sheet is given the address of this edit's own fDialogArg, not a copy of it.
    auto* sheet = new KelEditArgPropertyObject(&fDialogArg, fArgType, kelViewInteractorType, fIncludeMenuViews);
    table.set(kPopup, KelData(static_cast<KelProbeObject*>(sheet)));
    return table;
}

void KelFunctionObjectEdit::setProperties(KelTable& instance, KelTable&, bool edit)
{
    if (!edit) {
        fDialogArg.setProperties(instance);
        // Reading the table starts the argument afresh: the callbacks stay ours.
        fDialogArg.fCallback = &KelFunctionObjectEdit::argumentEditorFinishedCallback;
        fDialogArg.fValidateFunc = &KelFunctionObjectEdit::validateArgCallback;
        fDialogArg.fUserData = this;
    }
    // A table with neither spelling of the key turns the flag off, even if it was on before.
    fCloseWindowOnExecute = static_cast<bool>(
        KelView::propertyNameChanged(kOldCloseWindowOnExecute, kCloseWindowOnExecute, instance, KelData(false)));
}
