// Message boxes as objects: their members, their showing through the views
// library's hook, and the default hook, the system's message box.
#include <message.hpp>

#include <objectregister.hpp>
#include <objnames.hpp>

namespace {

KelDialog* showSystemMessageBox(KelObject* object, KelDialogArg&)
{
    auto* box = dynamic_cast<KelMessage*>(object);
    if (!box)
        return nullptr;
    box->response = static_cast<int>(kelMessageBox(
        0, static_cast<KelMessageBoxType>(static_cast<int>(box->type)),
        static_cast<KelMessageBoxButtons>(static_cast<int>(box->buttons)),
        static_cast<KelMessageBoxModality>(static_cast<int>(box->modality)), box->message, box->titleName,
        box->defaultButton));
    return nullptr;
}

} // namespace

constinit KelHookSlot<KelDialog* (*)(KelObject*, KelDialogArg&)> KelMessage::fNativeEditFunc { &showSystemMessageBox };

KelMessage::KelMessage()
    : buttons(kelOkButtons), type(kelInformationIcon), defaultButton(1), modality(kelSystemModal), response(0),
      parent(KelDialog::getCurrentDialog(nullptr))
{
}

KelMessage::KelMessage(KelDialog* parentDialog, KelMessageBoxType iconType, KelMessageBoxButtons buttonSet,
                       KelMessageBoxModality boxModality, const KelString& text, const KelString& title,
                       int firstDefault)
    : buttons(buttonSet), type(iconType), defaultButton(firstDefault), modality(boxModality), response(0),
      parent(parentDialog), titleName(title), message(text)
{
}

KelMessage::KelMessage(const KelString& text, const KelString& title, KelMessageBoxButtons buttonSet, int firstDefault)
    : buttons(buttonSet), type(kelInformationIcon), defaultButton(firstDefault), modality(kelSystemModal), response(0),
      parent(KelDialog::getCurrentDialog(nullptr)), titleName(title), message(text)
{
}

KelMessage::KelMessage(const KelMessage& other)
    : KelObject(other), buttons(other.buttons), type(other.type), defaultButton(other.defaultButton),
      modality(other.modality), response(other.response), parent(other.parent), titleName(other.titleName),
      message(other.message)
{
}

KelMessage::~KelMessage() = default;

KelMessage& KelMessage::operator=(const KelMessage& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        parent = other.parent;
        type = other.type;
        buttons = other.buttons;
        modality = other.modality;
        message = other.message;
        titleName = other.titleName;
        defaultButton = other.defaultButton;
        response = other.response;
    }
    return *this;
}

KelDialog* KelMessage::createDialog(KelDialogArg& arg)
{
    return fNativeEditFunc(this, arg);
}

void KelMessage::beep(KelBeepType beepType)
{
    kelBeep(beepType);
}

KelMessageBoxResponse KelMessage::showWith(KelDialog* parentDialog)
{
    KelDialogArg arg(kelNameStandardMessageBox);
    arg.fParentDialog = parentDialog;
    // A dialog made for the box is the hook's to keep.
    createDialog(arg);
    return static_cast<KelMessageBoxResponse>(static_cast<int>(response));
}

KelMessageBoxResponse KelMessage::display()
{
    return showWith(parent);
}

KelMessageBoxResponse KelMessage::display(KelDialog* parentDialog, KelMessageBoxType iconType,
                                          KelMessageBoxButtons buttonSet, KelMessageBoxModality boxModality,
                                          const KelString& text, const KelString& title, int firstDefault)
{
    parent = parentDialog;
    type = iconType;
    buttons = buttonSet;
    modality = boxModality;
    message = text;
    titleName = title;
    defaultButton = firstDefault;
    return showWith(parentDialog);
}

KelMessageBoxResponse KelMessage::display(const KelString& text, const KelString& title, KelMessageBoxButtons buttonSet,
                                          int firstDefault)
{
    return display(nullptr, kelInformationIcon, buttonSet, kelSystemModal, text, title, firstDefault);
}

// ==== class glue: the eight fields

KEL_BND()

KEL_FNOFT_H(KelMessage)
KEL_FNOFT_T(KelMessage)
KEL_FNOFT_ET(KelMessage)
KEL_FNOPT_H(KelMessage, KelObject, 0)
KEL_FNOPT_T(KelMessage)
KEL_FIOFT_H(KelMessage)
KEL_FIOFT_V(KelMessage, KelNum<int>, 0)
KEL_FIOFT_V(KelMessage, KelNum<int>, 1)
KEL_FIOFT_V(KelMessage, KelNum<int>, 2)
KEL_FIOFT_V(KelMessage, KelNum<int>, 3)
KEL_FIOFT_V(KelMessage, KelNum<int>, 4)
KEL_FIOFT_V(KelMessage, KelRef<KelDialog>, 5)
KEL_FIOFT_V(KelMessage, KelString, 6)
KEL_FIOFT_V(KelMessage, KelString, 7)
KEL_FIOFT_T(KelMessage)
KEL_FIOFT_E(KelMessage, buttons)
KEL_FIOFT_E(KelMessage, type)
KEL_FIOFT_E(KelMessage, defaultButton)
KEL_FIOFT_E(KelMessage, modality)
KEL_FIOFT_E(KelMessage, response)
KEL_FIOFT_E(KelMessage, parent)
KEL_FIOFT_E(KelMessage, titleName)
KEL_FIOFT_E(KelMessage, message)
KEL_FIOFT_ET(KelMessage)
KEL_FIOPT_H(KelMessage, KelObject, 8)
KEL_FIOPT_E(KelMessage, 0, 0)
KEL_FIOPT_E(KelMessage, 1, 0)
KEL_FIOPT_E(KelMessage, 2, 0)
KEL_FIOPT_E(KelMessage, 3, 0)
KEL_FIOPT_E(KelMessage, 4, 0)
KEL_FIOPT_E(KelMessage, 5, 0)
KEL_FIOPT_E(KelMessage, 6, 0)
KEL_FIOPT_E(KelMessage, 7, 0)
KEL_FIOPT_T(KelMessage)

KEL_CTC(KelMessage, 0, KEL_OBJECT)
KEL_CREATE(KelMessage)
KEL_GET_MO(KelMessage)
