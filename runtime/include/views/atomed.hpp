// KelAtomEditor, the editor of an atom member: the view sees the atom's
// text, and text from the view becomes an atom again.
#pragma once

#include <edit.hpp>
#include <viewsglue.hpp>

class KelAtomEditor : public KelEditor {
public:
    KelAtomEditor() = default;
    // The base editor's state only.
    KelAtomEditor(const KelAtomEditor& other) : KelEditor(other) { }
    KelAtomEditor& operator=(const KelAtomEditor& other);
    ~KelAtomEditor() override;

    KEL_GET_SDO(KelAtomEditor)
    KEL_SET_EQUALTO(KelAtomEditor)

    // The text as an atom: a text longer than 255 characters keeps its
    // first 253. The caller's value is left as it was.
    void receiveFromInteractor(KelData& value) override;
    // The nil atom.
    KelData getData() override;
    // The atom's text.
    void sendToInteractor(const KelData& value) override;
};
