// KelObjectEditor, the editor of a member that holds an object: any value
// from the view asks to edit the held object, in a dialog the editor opens
// once and raises while it is open.
#pragma once

#include <dialog.hpp>
#include <edit.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

class KelDialog;

class KelObjectEditor : public KelEditor {
public:
    KelObjectEditor() = default;
    // The base editor's state; the copy has no dialog.
    KelObjectEditor(const KelObjectEditor& other) : KelEditor(other) { }
    KelObjectEditor& operator=(const KelObjectEditor& other);
    // A dialog still open no longer calls back.
    ~KelObjectEditor() override;

    KEL_GET_SDO(KelObjectEditor)
    KEL_SET_EQUALTO(KelObjectEditor)

    // Raises the open dialog, else opens one on the held object. Nothing
    // without a parent object, a field or a held object.
    void receiveFromInteractor(KelData& value) override;
    // The base editor's; the data type of the arguments is kept.
    void startEditing(KelEditorArgs& args) override;
    using KelEditor::state;
    bool state(KelInteractorState which, bool on) override;
    void interactorStateChanged(KelInteractorState which, bool on) override;
    // OK and Cancel close the dialog for the editor; Apply (and a remote
    // dialog torn down) keep it.
    virtual void objectEditorFinished(KelDialogReason reason);

    KelDialog* getDialog() const { return fDialog; }
    const KelAtom& getDataTypeAtom() const { return fDataType; }

private:
    static void dialogFinished(void* editor, KelObject* object, KelDialogReason reason);
    KelAtom viewNameFor(KelObject& held);

    KelRef<KelDialog> fDialog;
    KelAtom fDataType;
};
