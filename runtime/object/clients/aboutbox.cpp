// The client message box's answers and the about box's first values, with
// the class glue of both.
#include <aboutbox.hpp>

#include <kelsystem.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>

// ==== KelClientMessageBox

KelClientMessageBox::KelClientMessageBox(const KelClientMessageBox& other)
    : KelObject(other), fMessageText(other.fMessageText)
{
    // The flags and the answer are assigned in the body rather than in the initializer list, so
    // that this constructor and the assignment operator share one copying routine.
    copyFlags(other);
}

// The call comes in the destructor body, while the text, the flags and the answer still exist. The
// members and then the base are destroyed after it returns.
KelClientMessageBox::~KelClientMessageBox()
{
    disconnect(true, true);
}

KelClientMessageBox& KelClientMessageBox::operator=(const KelClientMessageBox& other)
{
    // The compressor is a named local, so it lives until the function returns and spans the writes
    // to the base, the text and the flags. It is also set up when a box is assigned to itself.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Assigning a box to itself skips the copying and just returns the box.
    if (&other != this) {
        KelObject::operator=(other);
        fMessageText = other.fMessageText;
        copyFlags(other);
    }
    return *this;
}

// Copies the fourteen show and focus flags through a table of member pointers, then the answer.
// Both the copy constructor and the assignment rely on it, so a flag added to the class has to be
// added to the table to be carried over. The message text is not handled here; both callers copy
// it themselves.
void KelClientMessageBox::copyFlags(const KelClientMessageBox& other)
{
    using Box = KelClientMessageBox;
    // The entries name members, not objects, so one constant table serves any pair of boxes. The
    // seven show flags come first, then the seven focus flags in the same button order.
    static constexpr KelNum<bool> Box::*kFlags[] = {
        &Box::fShowOK,   &Box::fShowCancel, &Box::fShowAbort,  &Box::fShowRetry,  &Box::fShowIgnore,
        &Box::fShowYes,  &Box::fShowNo,     &Box::fFocusOK,    &Box::fFocusCancel, &Box::fFocusAbort,
        &Box::fFocusRetry, &Box::fFocusIgnore, &Box::fFocusYes, &Box::fFocusNo,
    };
    // Every step applies the same member pointer to both boxes: the flag is read from the other
    // box as a plain bool and assigned to the matching field of this one. For the first entry that
    // is fShowOK to fShowOK.
    for (KelNum<bool> Box::*flag : kFlags)
        this->*flag = static_cast<bool>(other.*flag);
    // The answer travels with the flags, so a copy of a box that was already answered holds that
    // answer too.
    fResponse = static_cast<int>(other.fResponse);
}

// The common end of the seven button functions. The show flags are not consulted, so the response
// is stored whichever buttons the box was set to show. A later call overwrites an earlier
// response.
void KelClientMessageBox::answer(int response)
{
    // The response is stored before the disconnect, so that it is already in place for whatever
    // the disconnect sets off.
    fResponse = response;
    disconnect(true, true);
}

// The seven button functions differ in nothing but the response they hand to answer. The class
// glue lists them in this same order, from okFnc at 0 to noFnc at 6, and states their number, so a
// new button function needs its entries there as well.
void KelClientMessageBox::okFnc()
{
    answer(kelResponseOk);
}

void KelClientMessageBox::cancelFnc()
{
    answer(kelResponseCancel);
}

void KelClientMessageBox::abortFnc()
{
    answer(kelResponseAbort);
}

void KelClientMessageBox::retryFnc()
{
    answer(kelResponseRetry);
}

void KelClientMessageBox::ignoreFnc()
{
    answer(kelResponseIgnore);
}

void KelClientMessageBox::yesFnc()
{
    answer(kelResponseYes);
}

// The last of the button functions, at position 6 in the glue. Its name and its position there
// have to move together if the order is ever changed.
void KelClientMessageBox::noFnc()
{
    answer(kelResponseNo);
}

// ==== KelAboutBox

KelAboutBox::KelAboutBox()
    : fProgramName("Generic Program"), fVersion("0.0"),
      fCopyright("Copyright (c) Sample Corporation. All rights reserved."),
      fProductIcon(new KelIcon(kelNameCompanyIcon))
{
}

KelAboutBox::KelAboutBox(const KelAboutBox& other) : KelObject(other)
{
}

// As in the message box, the disconnect runs while the texts and the icon reference are still
// alive; they are released after this body.
KelAboutBox::~KelAboutBox()
{
    disconnect(true, true);
}

KelAboutBox& KelAboutBox::operator=(const KelAboutBox& other)
{
    // Held until the return, so the assignment of the base takes place while the compressor
    // exists.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// ==== class glue

KEL_BND()

// --- KelClientMessageBox: the text, the picture, fourteen flags and the
// answer; one function per button
KEL_FNOFT_H(KelClientMessageBox)
KEL_FNOFT_V(KelClientMessageBox, void, (), 0)
KEL_FNOFT_V(KelClientMessageBox, void, (), 1)
KEL_FNOFT_V(KelClientMessageBox, void, (), 2)
KEL_FNOFT_V(KelClientMessageBox, void, (), 3)
KEL_FNOFT_V(KelClientMessageBox, void, (), 4)
KEL_FNOFT_V(KelClientMessageBox, void, (), 5)
KEL_FNOFT_V(KelClientMessageBox, void, (), 6)
KEL_FNOFT_T(KelClientMessageBox)
KEL_FNOFT_E(KelClientMessageBox, okFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, cancelFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, abortFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, retryFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, ignoreFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, yesFnc, kelAdapter)
KEL_FNOFT_E(KelClientMessageBox, noFnc, kelAdapter)
KEL_FNOFT_ET(KelClientMessageBox)
KEL_FNOPT_H(KelClientMessageBox, KelObject, 7)
KEL_FNOPT_E(KelClientMessageBox, 0)
KEL_FNOPT_E(KelClientMessageBox, 1)
KEL_FNOPT_E(KelClientMessageBox, 2)
KEL_FNOPT_E(KelClientMessageBox, 3)
KEL_FNOPT_E(KelClientMessageBox, 4)
KEL_FNOPT_E(KelClientMessageBox, 5)
KEL_FNOPT_E(KelClientMessageBox, 6)
KEL_FNOPT_T(KelClientMessageBox)
KEL_FIOFT_H(KelClientMessageBox)
KEL_FIOFT_V(KelClientMessageBox, KelString, 0)
KEL_FIOFT_V(KelClientMessageBox, KelString, 1)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 2)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 3)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 4)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 5)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 6)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 7)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 8)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 9)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 10)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 11)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 12)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 13)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 14)
KEL_FIOFT_V(KelClientMessageBox, KelNum<bool>, 15)
KEL_FIOFT_V(KelClientMessageBox, KelNum<int>, 16)
KEL_FIOFT_T(KelClientMessageBox)
KEL_FIOFT_E(KelClientMessageBox, fMessageText)
KEL_FIOFT_E(KelClientMessageBox, fGifName)
KEL_FIOFT_E(KelClientMessageBox, fShowOK)
KEL_FIOFT_E(KelClientMessageBox, fShowCancel)
KEL_FIOFT_E(KelClientMessageBox, fShowAbort)
KEL_FIOFT_E(KelClientMessageBox, fShowRetry)
KEL_FIOFT_E(KelClientMessageBox, fShowIgnore)
KEL_FIOFT_E(KelClientMessageBox, fShowYes)
KEL_FIOFT_E(KelClientMessageBox, fShowNo)
KEL_FIOFT_E(KelClientMessageBox, fFocusOK)
KEL_FIOFT_E(KelClientMessageBox, fFocusCancel)
KEL_FIOFT_E(KelClientMessageBox, fFocusAbort)
KEL_FIOFT_E(KelClientMessageBox, fFocusRetry)
KEL_FIOFT_E(KelClientMessageBox, fFocusIgnore)
KEL_FIOFT_E(KelClientMessageBox, fFocusYes)
KEL_FIOFT_E(KelClientMessageBox, fFocusNo)
KEL_FIOFT_E(KelClientMessageBox, fResponse)
KEL_FIOFT_ET(KelClientMessageBox)
KEL_FIOPT_H(KelClientMessageBox, KelObject, 17)
KEL_FIOPT_E(KelClientMessageBox, 0, 0)
KEL_FIOPT_E(KelClientMessageBox, 1, 0)
KEL_FIOPT_E(KelClientMessageBox, 2, 0)
KEL_FIOPT_E(KelClientMessageBox, 3, 0)
KEL_FIOPT_E(KelClientMessageBox, 4, 0)
KEL_FIOPT_E(KelClientMessageBox, 5, 0)
KEL_FIOPT_E(KelClientMessageBox, 6, 0)
KEL_FIOPT_E(KelClientMessageBox, 7, 0)
KEL_FIOPT_E(KelClientMessageBox, 8, 0)
KEL_FIOPT_E(KelClientMessageBox, 9, 0)
KEL_FIOPT_E(KelClientMessageBox, 10, 0)
KEL_FIOPT_E(KelClientMessageBox, 11, 0)
KEL_FIOPT_E(KelClientMessageBox, 12, 0)
KEL_FIOPT_E(KelClientMessageBox, 13, 0)
KEL_FIOPT_E(KelClientMessageBox, 14, 0)
KEL_FIOPT_E(KelClientMessageBox, 15, 0)
KEL_FIOPT_E(KelClientMessageBox, 16, 0)
KEL_FIOPT_T(KelClientMessageBox)

KEL_CTC(KelClientMessageBox, 0, KEL_OBJECT)
KEL_CREATE(KelClientMessageBox)
KEL_GET_MO(KelClientMessageBox)

// --- KelAboutBox: three texts and the icon
KEL_FNOFT_H(KelAboutBox)
KEL_FNOFT_T(KelAboutBox)
KEL_FNOFT_ET(KelAboutBox)
KEL_FNOPT_H(KelAboutBox, KelObject, 0)
KEL_FNOPT_T(KelAboutBox)
KEL_FIOFT_H(KelAboutBox)
KEL_FIOFT_V(KelAboutBox, KelString, 0)
KEL_FIOFT_V(KelAboutBox, KelString, 1)
KEL_FIOFT_V(KelAboutBox, KelString, 2)
KEL_FIOFT_V(KelAboutBox, KelRef<KelIcon>, 3)
KEL_FIOFT_T(KelAboutBox)
KEL_FIOFT_E(KelAboutBox, fProgramName)
KEL_FIOFT_E(KelAboutBox, fVersion)
KEL_FIOFT_E(KelAboutBox, fCopyright)
KEL_FIOFT_E(KelAboutBox, fProductIcon)
KEL_FIOFT_ET(KelAboutBox)
KEL_FIOPT_H(KelAboutBox, KelObject, 4)
KEL_FIOPT_E(KelAboutBox, 0, 0)
KEL_FIOPT_E(KelAboutBox, 1, 0)
KEL_FIOPT_E(KelAboutBox, 2, 0)
KEL_FIOPT_E(KelAboutBox, 3, 0)
KEL_FIOPT_T(KelAboutBox)

KEL_CTC(KelAboutBox, 0, KEL_OBJECT)
KEL_CREATE(KelAboutBox)
KEL_GET_MO(KelAboutBox)
