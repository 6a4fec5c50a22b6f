// The road from a press to a function of an application object.
// KelFunctionObjectEdit binds an interactor to one member of an object: a
// function to call (first filling an argument object in a dialog when the
// function takes one), or a field or the object itself whose dialog opens.
// It runs the function's init, validate and terminate companions and can
// close the dialog that holds the interactor afterwards. It is a plain
// member of the interactors that call functions; KelFunctionButton, a
// native push button that is also a bridge, is the first of them.
#pragma once

#include <button.hpp>
#include <dialog.hpp>
#include <interact.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

class KelMetaObject;
class KelObjectPath;
class KelTable;

class KelFunctionObjectEdit {
public:
    KelFunctionObjectEdit() = default;
    // Every member but the class name, which the copy starts without.
    KelFunctionObjectEdit(const KelFunctionObjectEdit& other);
    // Every member but the class name, which stays as it was.
    KelFunctionObjectEdit& operator=(const KelFunctionObjectEdit& other);
    // An argument dialog still open forgets its callbacks: they would reach
    // an edit that is gone.
    virtual ~KelFunctionObjectEdit();

    // Resolves the binding of `functionName` on `object` (or, without one,
    // on the class named). A name that is neither a field nor a function,
    // or a class without meta-object, leaves the binding unresolved.
    void init(KelObject* object, const KelAtom& functionName, const KelAtom& className, KelObjectPath* path,
              bool includeMenuViews);
    // The press. True only when a popup menu was shown instead of a dialog.
    bool activate(KelInteractor* interactor);
    // The argument dialog's callbacks.
    void argumentEditorFinished(KelDialogReason reason);
    bool validateArg(KelDialog* dialog);
    static void argumentEditorFinishedCallback(void* edit, KelObject* object, KelDialogReason reason);
    static bool validateArgCallback(void* edit, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    // --- properties
    void getEditProperties(KelTable& table, const KelAtom& argType, bool edit, bool includeMenuViews);
    KelTable& getProperties(KelTable& table, bool edit);
    void setProperties(KelTable& instance, KelTable& local, bool edit);

    // --- accessors
    void includeMenuViews(bool on) { fIncludeMenuViews = on; }
    bool includeMenuViews() const { return fIncludeMenuViews; }
    void parentObject(KelObject* object) { fParentObj = object; }
    KelObject* parentObject() const { return fParentObj; }
    void editedObject(KelObject* object) { fEditedObject = object; }
    KelObject* editedObject() const { return fEditedObject; }
    void editArgType(const KelAtom& type) { fArgType = type; }
    const KelAtom& editArgType() const { return fArgType; }

    KelAtom fClassName;
    KelAtom fArgType;
    KelDialogArg fDialogArg;
    KelMetaObject* fClassMO { nullptr };
    KelObject* fParentObj { nullptr };
    KelObject* fEditedObject { nullptr };
    KelRef<KelObject> fPseudoObject;
    KelRef<KelDialog> fArgDialog;
    long fFuncIndex { -1 };
    long fInitFuncIndex { -1 };
    long fValidateFuncIndex { -1 };
    long fTerminateFuncIndex { -1 };
    KelAtom fArgField;
    bool fIncludeMenuViews { false };
    bool fCloseWindowOnExecute { false };

private:
    void copyFrom(const KelFunctionObjectEdit& other);
    // The argument object of a press; null when none can be found or made.
    KelObject* findArgument();
    // Closes the dialog that holds the interactor as its shell's close type
    // says, when asked to.
    void closeHoldingDialog();
    // The binding can be used for a press.
    bool resolved() const { return fClassMO && (fFuncIndex >= 0 || fArgField != KEL_NIL_ATOM); }
};

class KelFunctionButton : public KelButtonView, public KelBridge {
public:
    KelFunctionButton();
    KelFunctionButton(const KelFunctionButton& other);
    // Under a compressor, so that probes fire once.
    KelFunctionButton& operator=(const KelFunctionButton& other);
    ~KelFunctionButton() override;

    KEL_GET_SDO(KelFunctionButton)
    KEL_SET_EQUALTO(KelFunctionButton)

    // --- the view's operations
    using KelButtonView::getProperties;
    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelView::state;
    bool state(KelInteractorState which, bool on) override;
    using KelButtonView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // What the builder calls it: the dialog buttons bound to the shell's
    // functions by their role, any other "Button".
    KelString getPrettyName() override;
    void buttonPressed() override;
    // An empty value: a press sends nothing.
    KelData getData() override;
    // The value is ignored; the binding is made again on the editor's object.
    void receiveFromEditor(const KelData& value) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;

    KelFunctionObjectEdit& functionEdit() { return fFunctionEdit; }
    bool usesWaitCursor() const { return fUseWaitCursor; }

    KelFunctionObjectEdit fFunctionEdit;
    bool fUseWaitCursor { true };
};
