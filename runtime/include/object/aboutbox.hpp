// Two small application objects that frameworks show through ordinary object
// dialogs: KelClientMessageBox, the message box of a client that cannot show
// the system's (a thin client gets it in a dialog of the class's stored view,
// with one function per button), and KelAboutBox, the texts and icon of an
// application's about dialog.
#pragma once

#include <icon.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>

class KelClientMessageBox : public KelObject {
public:
    KelClientMessageBox() = default;
    // All but the icon picture's name.
    KelClientMessageBox(const KelClientMessageBox& other);
    ~KelClientMessageBox() override;
    KelClientMessageBox& operator=(const KelClientMessageBox& other);

    KEL_GET_SDO(KelClientMessageBox)
    KEL_SET_EQUALTO(KelClientMessageBox)

    // Each stores its button's answer, numbered as the system's boxes
    // answer, and closes the dialogs that show the box.
    void okFnc();
    void cancelFnc();
    void abortFnc();
    void retryFnc();
    void ignoreFnc();
    void yesFnc();
    void noFnc();

    KelString fMessageText;
    // The thin client's picture of the icon kind.
    KelString fGifName;
    KelNum<bool> fShowOK;
    KelNum<bool> fShowCancel;
    KelNum<bool> fShowAbort;
    KelNum<bool> fShowRetry;
    KelNum<bool> fShowIgnore;
    KelNum<bool> fShowYes;
    KelNum<bool> fShowNo;
    KelNum<bool> fFocusOK;
    KelNum<bool> fFocusCancel;
    KelNum<bool> fFocusAbort;
    KelNum<bool> fFocusRetry;
    KelNum<bool> fFocusIgnore;
    KelNum<bool> fFocusYes;
    KelNum<bool> fFocusNo;
    // The button pressed; 0 until one is.
    KelNum<int> fResponse;

private:
    void answer(int response);
    void copyFlags(const KelClientMessageBox& other);
};

class KelAboutBox : public KelObject {
public:
    KelAboutBox();
    // Only the object part: a copy has empty texts and no icon.
    KelAboutBox(const KelAboutBox& other);
    ~KelAboutBox() override;
    KelAboutBox& operator=(const KelAboutBox& other);

    KEL_GET_SDO(KelAboutBox)
    KEL_SET_EQUALTO(KelAboutBox)

    KelString fProgramName;
    KelString fVersion;
    KelString fCopyright;
    KelRef<KelIcon> fProductIcon;
};
