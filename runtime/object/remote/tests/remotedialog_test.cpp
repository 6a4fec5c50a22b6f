// Remote dialogs against the test peer over a real loopback socket: the
// messages a dialog's attach sends for its tree of proxies, an object switch
// of an embedded view, a view that does not exist, the dialog's own
// messages, and the member addressing of remote controls. The fixture
// dialog is SampleLedger's "Java Remote Ledger" (tests/fixtures/generate.cpp).
#include "tests/fixtures/objects.hpp"
#include "tests/peer/loopback.hpp"
#include "tests/peer/reader.hpp"

#include <kelport.hpp>
#include <rmtTypElInfo.hpp>
#include <rmtclnt.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>
#include <string.hpp>

#include <platform/winsock.hpp>

#include <gtest/gtest.h>

#include <poll.h>
#include <string>
#include <vector>

namespace {

using peer::Reader;
using Lines = std::vector<std::string>;

// A remote client on the application's end, and a ledger whose title,
// count and linked record the fixture dialog shows.
class RemoteDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(1, 1), &data);
        fClient = new KelRemoteClient(nullptr, fSockets.application);
        // The socket handle goes into the port's pointer argument, widened through intptr_t first
        // so that the cast starts from an integer of pointer width.
        fClient->addPort(new KelPort(fClient, reinterpret_cast<void*>(static_cast<std::intptr_t>(fSockets.application))));
        // Each object gets its own title, so an expected line shows which object a value came
        // from. The link is set before a dialog opens, so the first attach already finds it in
        // place.
        fLedger->fTitle = KelString("Ledger");
        fLedger->fCount = 5L;
        fLinked->fTitle = KelString("Linked");
        fLedger->fLink = fLinked;
    }
    void TearDown() override
    {
        // Index 0 is taken again each time because closing shrinks the list. Message boxes that a
        // test provoked count as dialogs too and are closed here, before the client they belong to
        // is removed.
        while (fClient->getDialogCount() > 0)
            fClient->closeDialog(dynamic_cast<KelRemoteDialog*>(fClient->getDialog(0)));
        KelClient::removeClient(fClient);
        // The port closed the application's end.
        fSockets.application = INVALID_SOCKET;
        WSACleanup();
    }

    // What the peer received since the last call.
    Lines received()
    {
        // Draining consumes the bytes, so a call whose result is dropped serves to forget the
        // messages of a test's set-up.
        const std::string bytes = peer::drain(fSockets.peer, 100);
        return Reader(bytes).lines();
    }

    // Creates the dialog without its contents, which wait for attachView. The view is named here
    // without the "Java " prefix that attachView and the peer's lines use. A refused view gives
    // null, and the cast keeps it null.
    KelRemoteDialog* open(const char* view = "Remote Ledger")
    {
        KelDialogArg arg { KelAtom(view) };
        arg.fCaption = KelString("Accounts");
        return dynamic_cast<KelRemoteDialog*>(fClient->createDialog(fLedger, arg));
    }

    peer::Loopback fSockets;
    KelRemoteClient* fClient { nullptr };
    KelRef<SampleLedger> fLedger { new SampleLedger };
    KelRef<SampleRecord> fLinked { new SampleRecord };
};

// The dialog's handle is the first its client's table gives; proxies are
// numbered from 0 in the order of the view's entries.
TEST_F(RemoteDialog, AttachSendsTheTreeBetweenTheDialogsBrackets)
{
    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Creation alone announces the dialog with its class, view and caption. No proxy message goes
    // out before the attach.
    EXPECT_EQ(received(), (Lines { "101 #1 SampleLedger/Java Remote Ledger \"Accounts\"" }));

    EXPECT_TRUE(fClient->attachView(dialog, KelAtom("Java Remote Ledger")));
    EXPECT_EQ(received(), (Lines {
                              "115 #1",
                              "201 #0 1/0 text=\"Ledger\"",
                              // the count, inside a group without a proxy; the OK button has none
                              "201 #1 1/0 text=5",
                              "301 #2 -1/-1 startViewInitialize()",
                              "201 #3 1/0 text=\"Linked\"",
                              "301 #2 -1/-1 setInitialized(true)",
                              "301 #2 -1/-1 endViewInitialize()",
                              "111 #1",
                          }));
    EXPECT_EQ(fLedger->fTitle, KelString("Ledger")) << "the client's empty control never wrote back";
    EXPECT_EQ(dialog->getWindowName(), KelString("Java Remote Ledger"));
    // Ids 0 to 3 cover the title, the count, the embedded view and its title. A proxy for the
    // group or the OK button would have taken an id as well and made 4 valid.
    EXPECT_EQ(fClient->getProxy(4), nullptr);
}

TEST_F(RemoteDialog, ARePointedLinkSendsTheNewVersionThenTheLinkedValues)
{
    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(fClient->attachView(dialog, KelAtom("Java Remote Ledger")));
    received();

    KelRef<SampleRecord> other(new SampleRecord);
    other->fTitle = KelString("Other");
    fLedger->fLink = other;
    // The view's new version is announced before any value that belongs to it, and the value for
    // #3 then carries that version as 2/0. Nothing is sent for #0 and #1, whose object stayed the
    // same.
    EXPECT_EQ(received(), (Lines {
                              "401 #2 v2",
                              "301 #2 -1/-1 setInitialized(true)",
                              "301 #2 -1/-1 startViewInitialize()",
                              "201 #3 2/0 text=\"Other\"",
                              "301 #2 -1/-1 endViewInitialize()",
                          }));
    EXPECT_EQ(fClient->getProxy(2)->getObjectVersion(), 2);
    EXPECT_EQ(fClient->getProxy(3)->getObjectVersion(), 2);
    EXPECT_EQ(fClient->getProxy(0)->getObjectVersion(), 1) << "the title's control did not switch";

    // A link cleared: the embedded view shows nothing, and its control is
    // emptied.
    fLedger->fLink = nullptr;
    // Clearing counts as a switch too, so the version moves on from 2 to 3. There is no
    // startViewInitialize this time, and setInitialized carries false.
    EXPECT_EQ(received(), (Lines {
                              "401 #2 v3",
                              "301 #2 -1/-1 setInitialized(false)",
                              "201 #3 3/0 text=void",
                              "301 #2 -1/-1 endViewInitialize()",
                          }));
}

// A virtual view's contents come last, from the class of the object it
// shows; another object of that class keeps them, none drops them.
TEST_F(RemoteDialog, AVirtualViewIsBuiltForTheClassOfItsObject)
{
    // Linking a SampleLedger in place of the fixture's SampleRecord makes the class differ from
    // the default link, and it is this class name that the vv line reports.
    KelRef<SampleLedger> inner(new SampleLedger);
    inner->fTitle = KelString("Inner");
    fLedger->fLink = inner;
    KelRemoteDialog* dialog = open("Remote Virtual");
    ASSERT_NE(dialog, nullptr);
    received();
    ASSERT_TRUE(fClient->attachView(dialog, KelAtom("Java Remote Virtual")));
    // The view #0 first ends its initialization with no contents. Only then come its version, the
    // class name and the control #1 built for that class, all before the closing 111.
    EXPECT_EQ(received(), (Lines {
                              "115 #1",
                              "301 #0 -1/-1 endViewInitialize()",
                              "401 #0 v1",
                              "201 #0 -1/-1 vv=\"SampleLedger\"",
                              "301 #0 -1/-1 setInitialized(true)",
                              "201 #1 1/0 text=\"Inner\"",
                              "301 #0 -1/-1 endViewInitialize()",
                              "111 #1",
                          }));

    KelRef<SampleLedger> third(new SampleLedger);
    third->fTitle = KelString("Third");
    fLedger->fLink = third;
    // No vv line appears because the class is unchanged. Control #1 keeps its id and just receives
    // the new title under version 2.
    EXPECT_EQ(received(), (Lines {
                              "401 #0 v2",
                              "301 #0 -1/-1 setInitialized(true)",
                              "301 #0 -1/-1 startViewInitialize()",
                              "201 #1 2/0 text=\"Third\"",
                              "301 #0 -1/-1 endViewInitialize()",
                          }));

    fLedger->fLink = nullptr;
    // Unlike an embedded view, which empties its control with text=void, this one sends nothing
    // for #1, since the control itself is dropped. The view's own proxy 0 stays, ready for a later
    // object.
    EXPECT_EQ(received(), (Lines { "401 #0 v3", "201 #0 -1/-1 vv=void" }));
    EXPECT_EQ(fClient->getProxy(1), nullptr) << "the contents went with their class";
    EXPECT_NE(fClient->getProxy(0), nullptr);
}

TEST_F(RemoteDialog, AViewThatDoesNotExistIsRefusedAndTheApplicationGoesOn)
{
    EXPECT_EQ(open("No Such View"), nullptr);
    // The refusal is a message box, itself a dialog of the client.
    EXPECT_EQ(received(), (Lines { "101 #1 tarnwick32.KelClientMessageBox/Java Dialog \"Unable to display a dialog\"" }));

    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(fClient->attachView(dialog, KelAtom("Java No Such View")));
    // The message box still holds handle 1, so this dialog gets 2. A failed attach sends the
    // closing 111 without the opening 115, and leaves the dialog usable for the attach that
    // follows.
    EXPECT_EQ(received(), (Lines { "101 #2 SampleLedger/Java Remote Ledger \"Accounts\"", "111 #2" }));
    EXPECT_TRUE(fClient->attachView(dialog, KelAtom("Java Remote Ledger")));
    // Eight lines are the full tree: the 115 and 111 brackets and the six messages between them,
    // so the failed attempt left nothing behind.
    EXPECT_EQ(received().size(), 8u);
}

TEST_F(RemoteDialog, ClosingSendsItsEndAndGivesTheProxyIdsAndHandleBack)
{
    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(fClient->attachView(dialog, KelAtom("Java Remote Ledger")));
    received();
    fClient->closeDialog(dialog);
    // One message ends the whole tree on the peer's side; the proxies are not taken down one by
    // one.
    EXPECT_EQ(received(), (Lines { "113 #1" }));
    EXPECT_EQ(fClient->getDialogCount(), 0);
    for (long id = 0; id < 4; ++id)
        EXPECT_EQ(fClient->getProxy(id), nullptr) << id;
    EXPECT_EQ(fClient->handles().objectFor(1), nullptr);
    EXPECT_EQ(KelRemoteView::fCurrentDialog, nullptr) << "the dialog went, and no control may still find it";

    // Nothing of the closed tree still listens to the ledger.
    fLedger->fTitle = KelString("After");
    // Firing the probes by hand makes the silence checked below independent of whether the
    // assignment already fired them.
    fLedger->fTitle.fireProbes();
    fLedger->fLink = nullptr;
    EXPECT_EQ(received(), Lines {});
}

TEST_F(RemoteDialog, OwnOperationsGoOutAsDialogMessages)
{
    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    received();
    // The select state is still sent, as "3 1", although the call answers false and isShown is
    // unaffected.
    EXPECT_FALSE(dialog->state(kelSelectState, true)) << "a state the dialog does not keep";
    EXPECT_TRUE(dialog->isShown());
    EXPECT_FALSE(dialog->state(kelShowState, false));
    EXPECT_FALSE(dialog->isShown());
    EXPECT_TRUE(dialog->state(kelEnableState, true));
    dialog->setCloseType(kelCloseOK);
    // Closing as the shell goes out as 1, the same number setCloseType sent for kelCloseOK, while
    // cancel goes out as 0. Neither call destroys the dialog here, as the later calls go on using
    // it.
    dialog->close(kelCloseAsShell);
    dialog->close(kelCloseCancel);
    dialog->setBounds(KelRect(1, 2, 30, 40), true, false, true);
    dialog->bringToTop(true);
    dialog->setFocus();
    dialog->setTitle(KelString("T"));
    dialog->setModality(kelModelessModality);
    EXPECT_EQ(received(), (Lines {
                              "106 #1 3 1",
                              "106 #1 1 0",
                              "106 #1 0 1",
                              "112 #1 1",
                              "103 #1 1",
                              "103 #1 0",
                              "109 #1 1 2 30 40 256",
                              "104 #1 1",
                              "105 #1",
                              "107 #1 \"T\"",
                              "108 #1 1",
                          }));
    EXPECT_EQ(dialog->getModality(), kelModelessModality);
    // Reading the version leaves it alone; nextObjectVersion advances it and returns the new
    // value, so 1 becomes 2 and stays 2.
    EXPECT_EQ(dialog->getObjectVersionId(), 1);
    EXPECT_EQ(dialog->nextObjectVersion(), 2);
    EXPECT_EQ(dialog->getObjectVersionId(), 2);
}

// Member proxies are addressed by position; the two states come first among
// the functions.
TEST_F(RemoteDialog, ControlMembersAreAddressedByPositionAndBlockedMembersSendNothing)
{
    KelRemoteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    received();
    KelRef<KelRemoteFieldControl> control(new KelRemoteFieldControl);
    // No view is attached, so this control, made by hand, gets proxy id 0, and the dialog only
    // serves as the one it sends through.
    control->setRemoteId(fClient->assignProxyID(control));
    KelRemoteView::fCurrentDialog = dialog;
    for (const char* name : { "a", "b" }) {
        KelTable element(4, false, false);
        element.set(KelAtom("TypeElement Name"), KelData(KelAtom(name)));
        element.set(KelAtom("TypeElement Type"), KelData(KelAtom("long")));
        // The table lives for one turn of the loop, so the control has to take what it needs from
        // it during this call.
        control->createTypeElRemote(&element);
    }
    // A table without a name still adds a member: it answers to "this" at position 2, after a and
    // b.
    KelTable unnamed(4, false, false);
    control->createTypeElRemote(&unnamed);

    struct Case {
        const char* name;
        long field;
        long function;
    };
    // A member's function index is its field index plus 2, because setDisable and setHide hold 0
    // and 1: b is field 1 and function 3. Those two are no fields, hence their -1, and an unknown
    // name gives -1 for both.
    for (const Case& c : { Case { "a", 0, 2 }, Case { "b", 1, 3 }, Case { "this", 2, 4 }, Case { "setHide", -1, 1 },
                           Case { "setDisable", -1, 0 }, Case { "c", -1, -1 } }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(control->getIndexFromFieldName(KelAtom(c.name)), c.field);
        EXPECT_EQ(control->getIndexFromFunctionName(KelAtom(c.name)), c.function);
    }
    // Here -1 stands for the control itself, whereas from the name lookups it means not found.
    // Members end at index 2, so 3 gives null.
    EXPECT_EQ(control->getMemberFromIndex(-1), control);
    EXPECT_EQ(control->getMemberFromIndex(3), nullptr);

    KelRemoteForTypeElInfo* b = control->getMemberProxy(KelAtom("b"));
    ASSERT_NE(b, nullptr);
    b->setKelData(KelData(7L));
    // Blocking one name leaves the others free: 8 for b is dropped, while 9 for a still goes out.
    control->blockFiringProbesOn(KelAtom("b"));
    b->setKelData(KelData(8L));
    control->getMemberProxy(KelAtom("a"))->setKelData(KelData(9L));
    control->blockFiringProbesOn(KelAtom("KelBlockAll"));
    control->getMemberProxy(KelAtom("a"))->setKelData(KelData(10L));
    KelParameterList none;
    EXPECT_TRUE(control->functionInvoke(3, none)) << "blocked: answered, not sent";
    // KelBlockNone lifts the block on b as well as the one on all members, so function 3, which is
    // b, is sent by the next call.
    control->blockFiringProbesOn(KelAtom("KelBlockNone"));
    EXPECT_TRUE(control->functionInvoke(3, none));
    EXPECT_FALSE(control->functionInvoke(5, none)) << "no member there";
    // The number before the slash runs 1, 2, 3 over the messages sent, so blocked calls use up no
    // version.
    EXPECT_EQ(received(), (Lines { "201 #0 1/0 b=7", "201 #0 2/0 a=9", "301 #0 3/0 b()" }));
    KelData kept;
    b->getKelData(kept);
    EXPECT_EQ(static_cast<long>(kept), 7) << "a blocked value is not stored";

    // The client's changes: a member the control has takes the value; any
    // other is reported to the client and changes nothing.
    control->dataChanged(KelAtom("b"), KelData(11L), fClient);
    b->getKelData(kept);
    EXPECT_EQ(static_cast<long>(kept), 11);
    control->dataChanged(KelAtom("zz"), KelData(12L), fClient);
    // The message box is the only line, so the value 11 taken from the client was not echoed back
    // to it.
    EXPECT_EQ(received(), (Lines { "101 #2 tarnwick32.KelClientMessageBox/Java Dialog \"Internal Error\"" }));

    // The current dialog is static and would outlive the test. The control is a local that goes
    // before TearDown runs, so its id and its entry in the client's table are given up here.
    KelRemoteView::fCurrentDialog = nullptr;
    control->setRemoteId(-1);
    fClient->removeProxy(0);
}

} // namespace
