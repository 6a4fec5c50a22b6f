// KelNumericEditorTypeIn, the numeric editor of a member shown in a
// one-line edit control: a key filter on the control, the value sent as
// text, and the text from the control checked against the range before the
// numeric editor handles it.
#pragma once

#include <numeried.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelNumericEditorTypeIn : public KelNumericEditor {
public:
    KelNumericEditorTypeIn() = default;
    KelNumericEditorTypeIn(const KelNumericEditorTypeIn& other) : KelNumericEditor(other) { }
    KelNumericEditorTypeIn& operator=(const KelNumericEditorTypeIn& other);
    ~KelNumericEditorTypeIn() override;

    KEL_GET_SDO(KelNumericEditorTypeIn)
    KEL_SET_EQUALTO(KelNumericEditorTypeIn)

    // A checked copy goes on to the numeric editor; `value` is unchanged.
    void receiveFromInteractor(KelData& value) override;
    // The value as text.
    void sendToInteractor(const KelData& value) override;
    // The range, then the key filter on an edit control that takes input;
    // a view of any other kind gets none.
    void updateFromTypeDescriptor(KelTable* descriptor) override;

    // Digits, Backspace, '+', '-' and '.' (not for an int member); the
    // data is the editor.
    static short numericTypeInFilter(short key, short repeat, void* editor);

private:
    KelString fSentText;
};
