// KelObjectButton, a picture button bound to an object and a function:
// pressing it hands the object to its function binding, which pops up the
// object's views, opens an argument dialog or calls the function its
// bridge's "Field Name" names. It sends no value to its editor.
#pragma once

#include <fncbuttn.hpp>
#include <pictbtn.hpp>
#include <viewsglue.hpp>

#include <dialog.hpp>
#include <kelref.hpp>

class KelObjectButton : public KelPictureButton {
public:
    KelObjectButton();
    // The picture-button part and the binding; the copy edits no object yet.
    KelObjectButton(const KelObjectButton& other);
    KelObjectButton& operator=(const KelObjectButton& other);
    ~KelObjectButton() override;

    KEL_GET_SDO(KelObjectButton)
    KEL_SET_EQUALTO(KelObjectButton)

    KelString getPrettyName() override;
    KelTable& getProperties(bool sheet) override;
    using KelPictureButton::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    // Only a button shown down runs: Enter and accelerators on an up
    // button do nothing.
    void pushButtonPressed() override;

    // --- the bridge's operations
    // The bridge's editor; the object and the binding follow it.
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;
    // The long 0.
    KelData getData() override;

    void popupFinished(KelDialogReason) { }

    KelRef<KelObject> fObject;
    KelFunctionObjectEdit fObjectEdit;
};
