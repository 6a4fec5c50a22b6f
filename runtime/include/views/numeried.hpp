// KelNumericEditor, the editor of a numeric member: a value from the view
// is converted to the member's type and kept within a range taken from the
// member's description ("Min Value", "Max Value") or from the type itself.
// A corrected value reaches the view again.
#pragma once

#include <edit.hpp>
#include <viewsglue.hpp>

class KelNumericEditor : public KelEditor {
public:
    KelNumericEditor() = default;
    // The base editor's state; the copy's range is empty.
    KelNumericEditor(const KelNumericEditor& other) : KelEditor(other) { }
    KelNumericEditor& operator=(const KelNumericEditor& other);
    ~KelNumericEditor() override;

    KEL_GET_SDO(KelNumericEditor)
    KEL_SET_EQUALTO(KelNumericEditor)

    // Converted to the working type, clamped, written back into `value`
    // and stored.
    void receiveFromInteractor(KelData& value) override;
    void sendToInteractor(const KelData& value) override { KelEditor::sendToInteractor(value); }
    // The base editor's, then the range.
    void updateFromTypeDescriptor(KelTable* descriptor) override;
    // The type of the minimum; void before the range is read.
    virtual KelType getType() { return fMin.getType(); }

    // The range of the member at `memberIndex` (the one's complement of a
    // getter function's index for a member read through a getter): the
    // description's "Min Value" and "Max Value" as stored, else the bounds
    // of the member's type.
    static void getNumericRange(KelTable* descriptor, KelMetaObject* meta, int memberIndex, KelData& min,
                                KelData& max);

    const KelData& getMin() const { return fMin; }
    const KelData& getMax() const { return fMax; }

protected:
    // The value kept within the range for the working type `type`; whether
    // it was corrected. False, and the value as it came, for a type that
    // has no range (the debug flavour reports it when `report`).
    static bool clampToRange(KelData& value, KelType type, const KelData& min, const KelData& max, bool report);
    // The view sees the corrected value.
    void letCorrectionThrough();

    KelData fMin;
    KelData fMax;
};
