// KelMessage: a message box as an object. Its text, title, icon kind,
// buttons, default button, modality and, once shown, the user's answer are
// its fields, so that a message is shown on whichever client a call works
// for and the builder treats it like any other object. The box itself is
// shown through a hook that the views library fills; until then the
// system's message box shows it.
#pragma once

#include <dialog.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelsystem.hpp>
#include <string.hpp>

class KelMessage : public KelObject {
public:
    // An information box with OK, no text and the current dialog as parent.
    KelMessage();
    KelMessage(KelDialog* parent, KelMessageBoxType type, KelMessageBoxButtons buttons, KelMessageBoxModality modality,
               const KelString& message, const KelString& title, int defaultButton);
    KelMessage(const KelString& message, const KelString& title, KelMessageBoxButtons buttons, int defaultButton);
    KelMessage(const KelMessage& other);
    ~KelMessage() override;
    KelMessage& operator=(const KelMessage& other);

    KEL_GET_SDO(KelMessage)
    KEL_SET_EQUALTO(KelMessage)

    using KelObject::createDialog;
    // The hook's dialog; the hook stores the user's choice in `response`.
    KelDialog* createDialog(KelDialogArg& arg) override;
    virtual void beep(KelBeepType type);

    // Shows the box (as often as wanted) and answers `response`, which
    // keeps its value when nothing was shown.
    KelMessageBoxResponse display();
    KelMessageBoxResponse display(KelDialog* parent, KelMessageBoxType type, KelMessageBoxButtons buttons,
                                  KelMessageBoxModality modality, const KelString& message, const KelString& title,
                                  int defaultButton);
    // Without a parent: an information box, system modal.
    KelMessageBoxResponse display(const KelString& message, const KelString& title, KelMessageBoxButtons buttons,
                                  int defaultButton);

    KelNum<int> buttons;
    KelNum<int> type;
    KelNum<int> defaultButton;
    KelNum<int> modality;
    KelNum<int> response;
    KelRef<KelDialog> parent;
    KelString titleName;
    KelString message;

    // The views library's box; the default shows the system's message box.
    static KelHookSlot<KelDialog* (*)(KelObject* message, KelDialogArg& arg)> fNativeEditFunc;

private:
    KelMessageBoxResponse showWith(KelDialog* parentDialog);
};
