// KelEditArgInfo: what the "Edit Popup Properties" dialog edits in the place
// of a field's popup-dialog argument: the editors the class offers (the
// selected one is the chosen editor), the caption and modality, and the
// position in the form the dialog shows it (zone, relative point, offsets,
// mouse). It converts to and from a KelDialogArg and is stored as a
// property table.
#pragma once

#include <atom.hpp>
#include <dialog.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelEditArgInfo : public KelObject {
public:
    KelEditArgInfo();
    // Every member but fDeck, which starts at its default.
    KelEditArgInfo(const KelEditArgInfo& other);
    ~KelEditArgInfo() override;
    // The object part, the editor name, the list and every field but fDeck,
    // under a compressor on this object.
    KelEditArgInfo& operator=(const KelEditArgInfo& other);

    KEL_GET_SDO(KelEditArgInfo)
    KEL_SET_EQUALTO(KelEditArgInfo)

    // The editors of the class (and, when asked, its menu editors), sorted,
    // after "Use Default Dialog"; the current editor name is selected.
    void init(const KelAtom& className, bool withMenuEditors);

    using KelObject::setProperties;
    // A new table that the caller owns; a key equal to its default is left
    // out.
    KelTable& getProperties(bool forBuilder) override;
    // Reads the first table; an older "Modality State" is read once and
    // taken out of it.
    void setProperties(KelTable& table, KelTable& other, bool forBuilder);

    // The argument starts afresh and takes these settings; answered.
    KelDialogArg& getEditArg(KelDialogArg& arg);
    // Takes the argument's settings; a flag once set stays set.
    void setEditArg(KelDialogArg& arg);

    const KelAtom& getEditorName() const { return fEditorName; }

    // The container's embedded dialog object, answered by the views
    // library; null by default.
    static KelHookSlot<KelObject* (*)()> fGetContainerEmbeddedDialog;

    KelPrimitiveArray<KelAtom> fEditorNameList;
    KelString fTitle;
    KelNum<int> fModality;
    KelNum<long> fXPosition;
    KelNum<long> fYPosition;
    KelNum<int> fPositionType;
    KelNum<int> fZonePosition { 4 };
    KelNum<int> fRelativeType { 1 };
    KelNum<int> fZonePositionType { 4 };
    KelNum<int> fMousePositionType;
    KelNum<int> fDeck;
    KelNum<bool> fUseZonePosition;
    KelNum<bool> fUseMousePosition;
    KelNum<bool> fUseDefaultModality { true };

private:
    // The selected editor, when there is one, becomes the editor name.
    void takeSelectedEditor();

    KelAtom fEditorName;
};
