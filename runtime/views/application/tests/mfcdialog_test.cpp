// The local screen's dialog over its shell, and the message view's three
// answers reached by name.
#include <messagev.hpp>
#include <mfcdialog.hpp>

#include "tests/fixtures/headless.hpp"

#include <kelclass.hpp>
#include <metaobj.hpp>
#include <arglist.hpp>

#include <gtest/gtest.h>

namespace {

using MfcDialog = HeadlessTest;

// An empty callback: the tests use only its address, as a value that is not null and can be seen
// to go away.
void done(void*, KelObject*, KelDialogReason) { }

TEST_F(MfcDialog, CloseTypesTwoAndThreeUseTheShellsOwnAndOthersDoNothing)
{
    struct Case {
        KelCloseType asked;
        KelCloseType shellsOwn;
        long reason;
    };
    // The shell's own type is set against the asked one in the first two rows: OK asked over a
    // shell set to Cancel must still give kelOKCallback. The rows that follow the shell give two
    // reasons for the same asked type. The value 7 leaves the reason at -1.
    const Case cases[] = {
        { kelCloseOK, kelCloseCancel, kelOKCallback },
        { kelCloseCancel, kelCloseOK, kelCancelCallback },
        { kelCloseAsShell, kelCloseOK, kelOKCallback },
        { kelCloseAsShell, kelCloseCancel, kelCancelCallback },
        { kelCloseDisconnected, kelCloseOK, kelOKCallback },
        { static_cast<KelCloseType>(7), kelCloseOK, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        KelRef<KelShell> shell(new KelShell);
        KelRef<KelMfcDialog> dialog(new KelMfcDialog(shell));
        shell->setCloseType(c.shellsOwn);
        dialog->close(c.asked);
        EXPECT_EQ(shell->getCallbackReason(), c.reason);
    }
}

TEST_F(MfcDialog, TheShellAnswersForTheDialogAndRemovedCallbacksAreGone)
{
    KelRef<KelShell> shell(new KelShell);
    KelRef<KelMfcDialog> dialog(new KelMfcDialog(shell));
    // The reference is turned into a KelShell pointer before the void pointer, since untyped
    // addresses match only when both come from the same type.
    EXPECT_EQ(dialog->getNativeDialog(), static_cast<void*>(static_cast<KelShell*>(shell)));
    dialog->setModality(kelModalModality);
    EXPECT_EQ(shell->getModality(), kelModalModality);
    dialog->setCloseAppOnDelete(true);
    EXPECT_TRUE(shell->getCloseAppOnDelete());
    shell->fDoneCallback = done;
    shell->fCloseCallback = done;
    // Any address that is not null would do here, because no callback runs in this test.
    shell->fCallbackData = &shell;
    dialog->removeCallbacks();
    EXPECT_EQ(shell->fDoneCallback, nullptr);
    EXPECT_EQ(shell->fCloseCallback, nullptr);
    EXPECT_EQ(shell->fCallbackData, nullptr);

    // A dialog may have no shell: the questions then answer null and false, and close must simply
    // return.
    KelMfcDialog empty(nullptr);
    EXPECT_EQ(empty.getNativeDialog(), nullptr);
    EXPECT_FALSE(empty.isShown());
    empty.close(kelCloseOK);
}

TEST(MessageView, TheThreeAnswersAreCalledByNameAndDoNothing)
{
    // The class is found by its name alone. The cast gives null for an object of another class,
    // and the assertion stops before the view is used.
    KelProbeObject* made = KelMetaObject::createFromName(KelAtom("KelMessageView"), nullptr);
    KelRef<KelMessageView> view(dynamic_cast<KelMessageView*>(made));
    ASSERT_TRUE(view);
    view->message = KelString("Replace?", 0);
    // A true result shows that the name was found and called, and the unchanged text shows that
    // the call left the message alone.
    for (const char* answer : { "yesResponse", "noResponse", "noToAll" }) {
        SCOPED_TRACE(answer);
        KelParameterList none;
        EXPECT_TRUE(view->functionInvokeByName(KelAtom(answer), none));
        EXPECT_STREQ(static_cast<const char*>(view->message), "Replace?");
    }
    KelMetaObject* meta = view->kelGetMetaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getSuperClassName(), KelAtom("KelMessage"));
}

} // namespace
