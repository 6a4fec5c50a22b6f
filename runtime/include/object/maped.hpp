// KelOVMapEditor: the editor of a view bound to an object through a whole
// object-view mapper rather than one member. It connects its own mapper
// between the edited object and the view's controller object, so that each
// mapper inside keeps one member of the object and one of the view in step;
// the parent, the edited value, the conditions, confirming and cancelling
// are the editor's.
#pragma once

#include <edit.hpp>
#include <objviewmapper.hpp>

class KelOVMapEditor : public KelEditor {
public:
    KelOVMapEditor() = default;
    // The editor, the mapper (without its probes) and the table pointer.
    KelOVMapEditor(const KelOVMapEditor& other);
    // Takes its probes off while they are in; deletes the table it copied.
    ~KelOVMapEditor() override;
    // The same as the copy, under a compressor on the editor.
    KelOVMapEditor& operator=(const KelOVMapEditor& other);

    KEL_GET_SDO(KelOVMapEditor)
    KEL_SET_EQUALTO(KelOVMapEditor)

    // The editor's start; an edited object that is none or not primitive
    // clears the field-inline flag.
    void startEditing(KelEditorArgs& args) override;
    // While the builder simulates, a copy of the table that the editor
    // owns; otherwise the caller's table itself.
    void updateFromTypeDescriptor(KelTable* table) override;
    // The editor's probes, then the mapper between the edited object (left)
    // and the view's controller object (right).
    void insertProbe(bool withValueProbe) override;
    void removeProbe(bool withValueProbe) override;
    // Restores the mapper from the map table and the instance table.
    void initGetSetPair(KelEditorArgs& args, KelFunctionDescriptor* getter, KelFunctionDescriptor* setter) override;

    KelTable* getDescriptorTable() const { return fDescriptorTable; }

    KelObjectViewMapper fObjectViewMapper;
    KelTable* fDescriptorTable { nullptr };

private:
    // The object the mapper connects: the parent with a getter or setter,
    // else the edited value's object or the member at the field index.
    KelProbeObject* editedObject();
    // The edited value's object, or the parent's member at the field index.
    KelProbeObject* memberObject();
    // Whether fDescriptorTable is the editor's own copy.
    bool fOwnsDescriptorTable { false };
};
