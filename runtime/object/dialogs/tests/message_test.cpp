// Message boxes: the message object shown through the views library's hook
// (a double) or, without views, the system's box; a client's message box
// on the local screen and on a client that shows a box object; the client
// message box's buttons; the about box.
#include "tests/hookslots.hpp"

#include <aboutbox.hpp>
#include <client.hpp>
#include <message.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::SlotScope;

namespace {

// Guards against a null conversion result, which std::string must not be built from. A null string
// and an empty one compare the same here.
std::string text(const KelString& s)
{
    return static_cast<const char*>(s) ? static_cast<const char*>(s) : "";
}

// The views library's box: remembers what it was asked and answers 6.
struct BoxDouble {
    static inline std::string fDialogName;
    static inline KelDialog* fParent = nullptr;
    static inline int fShown = 0;

    static KelDialog* show(KelObject* object, KelDialogArg& arg)
    {
        // Plays the user: the answer is written into the message object and null is returned, so
        // display() has to take its result from `response` and not from a dialog. The cast relies
        // on the hook being given a KelMessage.
        ++fShown;
        fDialogName = arg.fDialogName.str();
        fParent = arg.fParentDialog;
        static_cast<KelMessage*>(object)->response = kelResponseYes;
        return nullptr;
    }
};

class Messages : public ::testing::Test {
protected:
    // Box records and scripted answers live outside the fixture. They are reset both before and
    // after each test, so counts such as boxes.size() start at zero and nothing stays behind for a
    // later test.
    Messages()
    {
        BoxDouble::fShown = 0;
        BoxDouble::fParent = nullptr;
        twResetMessageBoxes();
    }
    ~Messages() override { twResetMessageBoxes(); }
};

} // namespace

TEST_F(Messages, AMessageStartsAsAnInformationBoxAndCopiesWhole)
{
    KelMessage fresh;
    EXPECT_EQ(static_cast<int>(fresh.type), 64);
    EXPECT_EQ(static_cast<int>(fresh.defaultButton), 1);
    EXPECT_EQ(static_cast<int>(fresh.buttons), 0);
    EXPECT_EQ(static_cast<int>(fresh.response), 0);
    EXPECT_EQ(text(fresh.message), "");
    EXPECT_EQ(text(fresh.titleName), "");

    KelRef<KelDialog> parent(new KelDialog);
    // Text and title are neighbouring parameters of the same type, so swapping them would still
    // compile. The two checks that follow pin the order.
    KelMessage full(parent, kelStopIcon, kelYesNoButtons, kelTaskModal, KelString("text"), KelString("title"), 2);
    EXPECT_EQ(text(full.message), "text") << "the text comes before the title";
    EXPECT_EQ(text(full.titleName), "title");
    EXPECT_EQ(static_cast<KelDialog*>(full.parent), parent);
    full.response = 7;
    // The response is copied along with the rest, so a copy of an answered message looks answered
    // too.
    KelMessage copy(full);
    EXPECT_EQ(static_cast<int>(copy.response), 7);
    EXPECT_EQ(static_cast<int>(copy.modality), kelTaskModal);
    KelMessage assigned;
    assigned = full;
    EXPECT_EQ(static_cast<int>(assigned.type), kelStopIcon);
    EXPECT_EQ(static_cast<KelDialog*>(assigned.parent), parent);
    // Self-assignment has to keep the text. An assignment that cleared its target before reading
    // the source would lose it.
    assigned = assigned;
    EXPECT_EQ(text(assigned.message), "text");
}

TEST_F(Messages, DisplayShowsThroughTheHookAndAnswersTheResponse)
{
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &BoxDouble::show);
    KelRef<KelDialog> parent(new KelDialog);
    KelMessage message(parent, kelStopIcon, kelYesNoButtons, kelTaskModal, KelString("m"), KelString("t"), 1);
    EXPECT_EQ(message.display(), kelResponseYes);
    EXPECT_EQ(BoxDouble::fDialogName, "Standard Message Box");
    EXPECT_EQ(BoxDouble::fParent, parent);

    // This overload rewrites the message itself. The parent is dropped, the icon goes back to 64
    // and the modality to 0, so the stop icon, task modality and parent given to the constructor
    // are lost. A later display() without arguments starts from the new values.
    EXPECT_EQ(message.display(KelString("again"), KelString("title"), kelOkCancelButtons, 2), kelResponseYes);
    EXPECT_EQ(static_cast<KelDialog*>(message.parent), nullptr);
    EXPECT_EQ(BoxDouble::fParent, nullptr);
    EXPECT_EQ(static_cast<int>(message.type), 64);
    EXPECT_EQ(static_cast<int>(message.modality), 0);
    EXPECT_EQ(static_cast<int>(message.defaultButton), 2);
    EXPECT_EQ(BoxDouble::fShown, 2);

    KelMessage::fNativeEditFunc = nullptr;
    EXPECT_TRUE(KelMessage::fNativeEditFunc.isDefault());
}

TEST_F(Messages, WithoutViewsTheSystemsBoxShowsItAndTheLocalClientUsesIt)
{
    // The answer has to be scripted before the box is asked for, because display() does not return
    // until it has one.
    twScriptMessageBoxAnswers({ IDNO });
    KelMessage message;
    EXPECT_EQ(message.display(nullptr, kelQuestionIcon, kelYesNoButtons, kelApplicationModal, KelString("Save?"),
                              KelString("Closing"), 1),
              kelResponseNo);
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Closing");
    EXPECT_EQ(boxes[0].text, "Save?");
    // The low byte of a Windows box style holds the buttons and the icon. The mask leaves out the
    // default button and modality bits, which sit above it.
    EXPECT_EQ(boxes[0].style & 0xFFu, static_cast<unsigned>(kelQuestionIcon) | static_cast<unsigned>(kelYesNoButtons));

    // The process-wide client must exist before localClient() is used, and it is taken down again
    // below so that it does not linger for other tests.
    KelClient::initLocalClient();
    twScriptMessageBoxAnswers({ IDRETRY });
    EXPECT_EQ(KelClient::localClient()->displayMessage(nullptr, kelExclamationIcon, kelRetryCancelButtons,
                                                       kelTaskModal, KelString("Disk full"), KelString("Saving"), 1),
              kelResponseRetry);
    boxes = twLastMessageBoxes();
    // Records add up over the test, so the newest box is the last element and the count grows from
    // 1 to 2 to 3.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Disk full");
    KelClient::exitLocalClient();

    // A local client of its own, not the process's, shows the system's box too.
    KelLocalClient own;
    twScriptMessageBoxAnswers({ IDOK });
    EXPECT_EQ(own.displayMessage(nullptr, kelInformationIcon, kelOkButtons, kelTaskModal, KelString("Saved"),
                                 KelString("Saving"), 1),
              kelResponseOk);
    boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "Saved");
}

namespace {

// A client that shows boxes as objects: its modal wait records the
// arguments and the box, then presses the button the test names.
class BoxClient : public KelClient {
public:
    BoxClient() : KelClient(7) { }

    // The return value is OK whatever was pressed. The button's answer travels in the box object,
    // so displayMessage has to read it from there.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fCaption = text(arg.fCaption);
        fDialogName = arg.fDialogName.str();
        fValidate = arg.fValidateFunc;
        // The counted reference keeps the box alive after displayMessage returns, so the tests can
        // read its flags and texts. Another kind of object would leave it null, and no button
        // would be pressed.
        fBox = dynamic_cast<KelClientMessageBox*>(object);
        if (fBox && fPress)
            (fBox->*fPress)();
        return kelOKCallback;
    }

    std::string fCaption;
    std::string fDialogName;
    KelDialogArg::ValidateFunction fValidate { nullptr };
    KelRef<KelClientMessageBox> fBox;
    // Null means the box is closed without a button.
    void (KelClientMessageBox::*fPress)() { nullptr };
};

// The names of the box's raised flags, shown then focused.
std::vector<std::string> raised(KelClientMessageBox& box)
{
    struct Flag {
        const char* name;
        KelNum<bool> KelClientMessageBox::*flag;
    };
    using B = KelClientMessageBox;
    // The order of this table fixes the order of the names returned, whatever the layout of the
    // box. That is why the expected lists put "Cancel" ahead of "Yes" and "No".
    static const Flag flags[] = {
        { "OK", &B::fShowOK },         { "Cancel", &B::fShowCancel },   { "Abort", &B::fShowAbort },
        { "Retry", &B::fShowRetry },   { "Ignore", &B::fShowIgnore },   { "Yes", &B::fShowYes },
        { "No", &B::fShowNo },         { "*OK", &B::fFocusOK },         { "*Cancel", &B::fFocusCancel },
        { "*Abort", &B::fFocusAbort }, { "*Retry", &B::fFocusRetry },   { "*Ignore", &B::fFocusIgnore },
        { "*Yes", &B::fFocusYes },     { "*No", &B::fFocusNo },
    };
    std::vector<std::string> names;
    for (const Flag& f : flags) {
        if (static_cast<bool>(box.*f.flag))
            names.push_back(f.name);
    }
    return names;
}

} // namespace

TEST(ClientMessages, AnotherClientGetsABoxObjectWithItsButtonsAndFocus)
{
    using Names = std::vector<std::string>;
    struct Case {
        KelMessageBoxButtons buttons;
        int defaultButton;
        Names flags;
    };
    // The default button counts from 1 in the order of the button set: 3 of yes, no, cancel
    // focuses Cancel. A number outside the set, such as 0 or 3 for yes and no, falls back to the
    // first button, Yes.
    const Case cases[] = {
        { kelOkButtons, 2, { "OK", "*OK" } },
        { kelOkCancelButtons, 1, { "OK", "Cancel", "*OK" } },
        { kelOkCancelButtons, 2, { "OK", "Cancel", "*Cancel" } },
        { kelOkCancelButtons, 3, { "OK", "Cancel", "*OK" } },
        { kelAbortRetryIgnoreButtons, 3, { "Abort", "Retry", "Ignore", "*Ignore" } },
        { kelYesNoCancelButtons, 3, { "Cancel", "Yes", "No", "*Cancel" } },
        { kelYesNoCancelButtons, 0, { "Cancel", "Yes", "No", "*Yes" } },
        { kelYesNoButtons, 3, { "Yes", "No", "*Yes" } },
        { kelRetryCancelButtons, 2, { "Cancel", "Retry", "*Cancel" } },
    };
    BoxClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " default " + std::to_string(c.defaultButton));
        client.displayMessage(nullptr, kelInformationIcon, c.buttons, kelSystemModal, KelString("text"),
                              KelString("title"), c.defaultButton);
        // A fatal check ends the test here, so the dereferences in the loop and after it don't
        // meet a null box.
        ASSERT_NE(client.fBox, nullptr);
        EXPECT_EQ(raised(*client.fBox), c.flags);
    }
    EXPECT_EQ(text(client.fBox->fMessageText), "text");
    EXPECT_EQ(client.fCaption, "title");
    EXPECT_EQ(client.fDialogName, "Dialog");
    ASSERT_NE(client.fValidate, nullptr);
    // The validation is called with null data, dialog and object, so its answer has to follow from
    // the reason alone.
    EXPECT_FALSE(client.fValidate(nullptr, nullptr, nullptr, kelCancelCallback)) << "no cancelling a remote box";
    EXPECT_TRUE(client.fValidate(nullptr, nullptr, nullptr, kelOKCallback));
}

TEST(ClientMessages, TheIconTheTitleAndThePressedButtonReachTheCaller)
{
    struct Case {
        KelMessageBoxType type;
        const char* title;
        void (KelClientMessageBox::*press)();
        const char* gif;
        const char* caption;
        KelMessageBoxResponse answer;
    };
    using B = KelClientMessageBox;
    // An empty title arrives as a single space, and kelNoIcon leaves the icon name empty. The
    // button set is the same in each row, yet abort, retry, ignore and OK still answer: a button's
    // function does not check whether its button is shown.
    const Case cases[] = {
        { kelStopIcon, "t", &B::abortFnc, "tarnwick32\\stop.gif", "t", kelResponseAbort },
        { kelQuestionIcon, "", &B::yesFnc, "tarnwick32\\question.gif", " ", kelResponseYes },
        { kelExclamationIcon, "x", &B::noFnc, "tarnwick32\\exclaim.gif", "x", kelResponseNo },
        { kelInformationIcon, "i", &B::okFnc, "tarnwick32\\inform.gif", "i", kelResponseOk },
        { kelNoIcon, "n", &B::retryFnc, "", "n", kelResponseRetry },
        { kelNoIcon, "n", &B::ignoreFnc, "", "n", kelResponseIgnore },
        { kelNoIcon, "n", &B::cancelFnc, "", "n", kelResponseCancel },
        // Closed without a button: the initial answer.
        { kelNoIcon, "n", nullptr, "", "n", kelResponseNone },
    };
    BoxClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gif);
        // Assigned in each row because the client is reused. The null in the last row must remove
        // the cancel of the row before, and the kelResponseNone expected there also shows that no
        // earlier answer carries over.
        client.fPress = c.press;
        EXPECT_EQ(client.displayMessage(nullptr, c.type, kelYesNoCancelButtons, kelSystemModal, KelString("m"),
                                        KelString(c.title), 1),
                  c.answer);
        EXPECT_EQ(text(client.fBox->fGifName), c.gif);
        EXPECT_EQ(client.fCaption, c.caption);
    }
}

namespace {

// A dialog that shows one object and ends when closed.
class BoxDialog : public KelDialog {
public:
    // The object is borrowed, not counted, so it has to outlive the dialog.
    BoxDialog(KelClient* client, KelObject* object) : KelDialog(client), fObject(object) { }
    KelObject* getObject() override { return fObject; }
    void close(KelCloseType type) override
    {
        // Recorded before the dialog leaves the client's list, since the removal may release its
        // last reference. The value is static so that it can be read after the dialog is gone, and
        // nothing touches the dialog after removeAt.
        fClosedWith = type;
        fParentClient->fDialogs.removeAt(fParentClient->findDialog(this));
    }

    KelObject* fObject;
    static inline int fClosedWith = -1;
};

} // namespace

TEST(ClientMessageBox, AButtonAnswersAndClosesTheDialogsThatShowTheBox)
{
    KelClient client(3);
    KelClientMessageBox box;
    client.addDialog(new BoxDialog(&client, &box));
    BoxDialog::fClosedWith = -1;
    // The box was told of neither client nor dialog. The dialog to close is recognised by its
    // getObject() returning this box.
    box.yesFnc();
    EXPECT_EQ(static_cast<int>(box.fResponse), 6);
    EXPECT_EQ(BoxDialog::fClosedWith, kelCloseDisconnected);
    EXPECT_EQ(client.getDialogCount(), 0);
    // Put back to -1, which the test uses for "not closed", so that a second close would be
    // noticed.
    BoxDialog::fClosedWith = -1;
    box.noFnc();
    EXPECT_EQ(static_cast<int>(box.fResponse), 7);
    EXPECT_EQ(BoxDialog::fClosedWith, -1) << "no dialog left to close";

    box.fMessageText = "text";
    box.fGifName = "tarnwick32\\stop.gif";
    box.fShowRetry = true;
    box.fFocusIgnore = true;
    KelClientMessageBox copy(box);
    EXPECT_EQ(text(copy.fMessageText), "text");
    EXPECT_EQ(text(copy.fGifName), "") << "a copy has no icon name";
    EXPECT_TRUE(static_cast<bool>(copy.fShowRetry));
    EXPECT_TRUE(static_cast<bool>(copy.fFocusIgnore));
    EXPECT_EQ(static_cast<int>(copy.fResponse), 7);
    KelClientMessageBox assigned;
    // The two kinds of copy differ here: a constructed copy has an empty icon name, while an
    // assigned box keeps the one it had. The flags are taken over in both.
    assigned.fGifName = "mine";
    assigned = box;
    EXPECT_EQ(text(assigned.fGifName), "mine");
    EXPECT_TRUE(static_cast<bool>(assigned.fShowRetry));
}

TEST(AboutBox, StartsWithTheGenericTextsAndCopiesOnlyTheObject)
{
    KelAboutBox about;
    EXPECT_EQ(text(about.fProgramName), "Generic Program");
    EXPECT_EQ(text(about.fVersion), "0.0");
    EXPECT_NE(text(about.fCopyright).find("Sample Corporation"), std::string::npos);
    ASSERT_FALSE(about.fProductIcon.isNull());
    EXPECT_EQ(about.fProductIcon->getName(), KelAtom("companyIcon"));

    KelAboutBox copy(about);
    // Empty, not "Generic Program": a copy neither takes the source's texts nor fills in the
    // generic ones, and its icon stays null.
    EXPECT_EQ(text(copy.fProgramName), "");
    EXPECT_TRUE(copy.fProductIcon.isNull());
    // Changed so that an assignment which did copy the texts would show up as "2.1" in the copy.
    about.fVersion = "2.1";
    copy = about;
    EXPECT_EQ(text(copy.fVersion), "");
}
