// KelContainerEditor, the editor of a member that holds an object shown by
// several views: it owns a child editor per view and carries object and
// index switches, confirm, cancel and the end of editing down to them.
#pragma once

#include <edit.hpp>
#include <seq.hpp>
#include <viewsglue.hpp>

class KelContainerEditor : public KelEditor {
public:
    // A change of the member switches the editor, and its children, to the
    // new object.
    KelContainerEditor();
    // The base editor's state; the copy has no children.
    KelContainerEditor(const KelContainerEditor& other);
    KelContainerEditor& operator=(const KelContainerEditor& other);
    // Ends and deletes every child still in the list.
    ~KelContainerEditor() override;

    KEL_GET_SDO(KelContainerEditor)
    KEL_SET_EQUALTO(KelContainerEditor)

    void sendToInteractor(const KelData& value) override { KelEditor::sendToInteractor(value); }
    void endEditing() override;
    // The children that keep no object of their own follow.
    void switchObject(KelProbeObject* object, bool rebind) override;
    // The children of views without an environment object follow.
    void switchIndex(long index) override;
    void confirm() override;
    void cancel() override;
    // Nothing: the children keep their own values.
    void restoreInitialValue() override { }
    void storeCurrentValue() override { }

    // --- the child list, in this order
    // Appended; its index. The container editor holds a count on it.
    virtual long insertChild(KelEditor* child);
    // Out of the list, with the list's count, which the caller now holds;
    // null when no child has the name.
    virtual KelEditor* deleteChild(const KelAtom& fieldName);
    // Null for an index outside the list.
    virtual KelEditor* deleteChild(long index);
    virtual long numChildren() { return fChildren.getLength(); }
    virtual KelEditor* child(const KelAtom& fieldName);
    virtual KelEditor* child(long index);

    // Not supported; the debug flavour says so.
    void invokeFunction(long index, KelData& value);

private:
    long childIndex(const KelAtom& fieldName);
    KelSeq fChildren { 4, 8 };
};
