// KelFunctionEditor, the editor a bridge makes when the member it is bound
// to is a function. Where an ordinary editor writes a field when its view
// sends a value, this one calls the function: it runs the function's init
// companion, then calls it at once, or first opens a dialog on an argument
// object and calls it when that dialog reports OK or Apply.
#pragma once

#include <dialog.hpp>
#include <edit.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

class KelFunctionEditor : public KelEditor {
public:
    KelFunctionEditor() = default;
    // Every member; the copy shares the open dialog's handle.
    KelFunctionEditor(const KelFunctionEditor& other);
    // Every member, under a compressor.
    KelFunctionEditor& operator=(const KelFunctionEditor& other);
    // Closes an open argument dialog without calling the function.
    ~KelFunctionEditor() override;

    KEL_GET_SDO(KelFunctionEditor)
    KEL_SET_EQUALTO(KelFunctionEditor)

    // --- the editor's operations
    // The trigger: calls the function (the value itself is not passed).
    void receiveFromInteractor(KelData& value) override;
    // The long 0.
    KelData getData() override;
    void sendToInteractor(const KelData& value) override;
    void startEditing(KelEditorArgs& args) override;
    void switchObject(KelProbeObject* object, bool rebind) override;
    void interactorStateChanged(KelInteractorState which, bool on) override;
    KelTable* typeDescriptor() override;
    void updateFromTypeDescriptor(KelTable* table) override;
    void restoreInitialValue() override { }
    void storeCurrentValue() override { }
    void lookupObj() override { }
    // Never the value probe: a function has no value to watch.
    void insertProbe(bool withValueProbe) override;
    void removeProbe(bool withValueProbe) override;

    // --- its own
    virtual void argumentEditorFinished(KelDialogReason reason);
    bool validateArg(KelDialog* dialog);
    static void argumentEditorFinishedCallback(void* editor, KelObject* object, KelDialogReason reason);
    static bool validateArgCallback(void* editor, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    KelDialog* argumentDialog() const { return fArgDialog; }
    KelObject* argumentObject() const { return fObjectRef; }
    bool isFieldBinding() const { return fIsField; }

    KelAtom fArgType;
    KelRef<KelDialog> fArgDialog;
    KelAtom fArgField;
    KelAtom fArgDialogName;
    long fInitFuncIndex { -1 };
    long fValidateFuncIndex { -1 };
    long fTerminateFuncIndex { -1 };
    KelRef<KelObject> fObjectRef;
    bool fIsField { false };

private:
    void copyFrom(const KelFunctionEditor& other);
    // The dialog name for the argument object: the view's value, its class's
    // "editorName", the function's "Editor Name", else the default dialog.
    KelAtom argumentDialogName(KelObject* argument);
};
