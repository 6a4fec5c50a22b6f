// Dialog arguments, their property table, and dialogs asked of objects:
// which client makes them, the local client's modal road through the
// views library's hooks (doubles here), the base dialog, and the class and
// view a dialog is built from.
#include "tests/fixtures/paths.hpp"
#include "tests/hookslots.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using objecttesting::SlotScope;

namespace {

// A null pointer from the conversion becomes "", since building a std::string from null is
// undefined. The checks that go through here therefore can't tell a null KelString from an empty
// one.
std::string text(const KelString& s)
{
    return static_cast<const char*>(s) ? static_cast<const char*>(s) : "";
}

// The "Dialog Properties" table of a property table.
KelTable* settingsOf(KelTable& table)
{
    // The pointer handed back outlives this local, so it is good only while the caller's property
    // table lives. Null means the entry is absent, which a caller has to rule out before
    // dereferencing.
    KelData stored;
    return table.get(KelAtom("Dialog Properties"), stored) ? static_cast<KelTable*>(stored) : nullptr;
}

} // namespace

TEST(DialogArg, StartsWithTheDefaultDialogAndUnspecifiedStates)
{
    KelDialogArg arg;
    EXPECT_EQ(arg.fDialogName, KelAtom("Use Default Dialog"));
    EXPECT_EQ(arg.fModality, 2);
    EXPECT_EQ(arg.fZonePosition, 4);
    EXPECT_EQ(arg.fZonePositionType, 4);
    EXPECT_EQ(arg.fZoneType, 1);
    // Neither 0 nor 1: these two settings carry a third state until someone sets them. That state
    // does not survive storing, as the round trip in the next test shows for fQuitOnExit.
    EXPECT_EQ(arg.fInitiallyHidden, -32767);
    EXPECT_EQ(arg.fQuitOnExit, -32767);
    EXPECT_TRUE(arg.fUseDefaultModality);
    EXPECT_EQ(arg.fArgumentNumber, -1);
    EXPECT_EQ(arg.fClient, nullptr);
    EXPECT_EQ(KelDialogArg(KelAtom("Editor")).fDialogName, KelAtom("Editor"));

    // The three fields are moved off their starting values first, so the checks after centerView()
    // prove a reset and not merely fields nobody touched. Both zone fields return to 4, the value
    // the constructor gave them.
    arg.fPositionType = 2;
    arg.fZonePosition = 7;
    arg.fZonePositionType = 1;
    arg.centerView();
    EXPECT_EQ(arg.fPositionType, 0);
    EXPECT_EQ(arg.fZonePosition, 4);
    EXPECT_EQ(arg.fZonePositionType, 4);
}

TEST(DialogArg, StoresOnlyWhatDiffersFromTheDefaultsUnlessAskedForAll)
{
    KelDialogArg fresh;
    KelTable stored;
    fresh.getProperties(stored, false);
    KelTable* settings = settingsOf(stored);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->getLength(), 2);
    // The integer never equals its boolean default; modality 2 is not the
    // default 1.
    EXPECT_EQ(settings->getAtomFromIndex(0), KelAtom("Use Position"));
    EXPECT_EQ(settings->get(KelAtom("Use Position")).getType(), kelIntType);
    // Two defaults are at play: a new argument has modality 2, while the property table's default
    // is 1. An untouched argument therefore still stores its modality.
    EXPECT_EQ(static_cast<int>(settings->get(KelAtom("Dialog Modality"))), 2);

    KelTable all;
    fresh.getProperties(all, true);
    // With true, settings equal to their defaults are written too, so the count goes from 2 to 15.
    // Adding or dropping a stored property moves this number.
    EXPECT_EQ(settingsOf(all)->getLength(), 15);

    // What is stored reads back.
    KelDialogArg changed(KelAtom("Editor"));
    changed.fCaption = "Pick one";
    changed.fPosition = KelPoint(12, 34);
    changed.fZoneType = 0;
    changed.fUseDefaultModality = false;
    // Modality 1 is the property default, so it reads back as 1 whether or not it was written. The
    // reading argument starts at 2, so the check still shows that setProperties assigned the
    // field.
    changed.fModality = 1;
    changed.fInitiallyHidden = 1;
    KelTable round;
    changed.getProperties(round, false);
    KelDialogArg read;
    read.setProperties(round);
    EXPECT_EQ(read.fDialogName, KelAtom("Editor"));
    EXPECT_EQ(text(read.fCaption), "Pick one");
    EXPECT_EQ(read.fPosition, KelPoint(12, 34));
    EXPECT_EQ(read.fZoneType, 0);
    EXPECT_FALSE(read.fUseDefaultModality);
    EXPECT_EQ(read.fModality, 1);
    EXPECT_EQ(read.fInitiallyHidden, 1);
    // The source still held -32767 here, so "unspecified" turns into a plain 0 on the way through
    // the table. The reader does not keep its own -32767 either.
    EXPECT_EQ(read.fQuitOnExit, 0) << "a missing three-state setting reads as 0";
}

TEST(DialogArg, ReadsTheOlderModalityAndTheTitleAndStartsAfreshWithoutSettings)
{
    // The older state wins over the modality stored beside it: 3 gives 2, 1 gives 0, and both 0
    // and the out-of-range 5 give 1.
    struct Case {
        int modalityState;
        int modality;
    };
    for (const Case c : { Case { 3, 2 }, Case { 0, 1 }, Case { 5, 1 }, Case { 1, 0 } }) {
        SCOPED_TRACE(c.modalityState);
        KelTable table;
        KelTable* settings = table.getOrCreate(KelAtom("Dialog Properties"));
        settings->set(KelAtom("Modality State"), KelData(c.modalityState));
        // 3 is none of the expected answers, so a result taken from this entry instead of the
        // older one would fail in each row.
        settings->set(KelAtom("Dialog Modality"), KelData(3));
        KelDialogArg arg;
        arg.setProperties(table);
        EXPECT_EQ(arg.fModality, c.modality);
        // Reading changes the table it reads from: the older entry is gone afterwards. A caller
        // can't count on its table staying as it was.
        EXPECT_FALSE(settings->entryExists(KelAtom("Modality State")));
    }

    KelTable titled;
    KelTable* settings = titled.getOrCreate(KelAtom("Dialog Properties"));
    // The caption is present but empty, so the fall-back to the title must depend on the text
    // being empty and not on the entry being missing.
    settings->set(KelAtom("Caption"), KelData(KelString("")));
    settings->set(KelAtom("Title"), KelData(KelString("Old title")));
    KelDialogArg arg;
    arg.setProperties(titled);
    EXPECT_EQ(text(arg.fCaption), "Old title");
    EXPECT_EQ(arg.fModality, 1) << "no modality stored: the property default";

    int userData = 0;
    arg.fUserData = &userData;
    arg.fModality = 0;
    KelTable empty;
    // Without a "Dialog Properties" entry the argument returns to its constructed state, so
    // modality becomes 2. With that entry but no modality in it, as just above, it became 1. The
    // user data is cleared as well, so it has to be set after such a read, not before.
    arg.setProperties(empty);
    EXPECT_EQ(arg.fUserData, nullptr);
    EXPECT_EQ(arg.fModality, 2);
    EXPECT_EQ(text(arg.fCaption), "");
}

TEST(DialogArg, CopiesLeaveTheSecondPointAndAssignmentsTheArgumentNumber)
{
    KelClient client(1);
    int userData = 0;
    KelDialogArg source(KelAtom("Editor"));
    // Copy construction and assignment treat two fields differently. The second point (5, 6)
    // travels with neither: a copy has (0, 0) and an assigned argument keeps its own. The argument
    // number 8 goes to a copy, but an assigned argument stays at -1.
    source.fSecondPoint = KelPoint(5, 6);
    source.fArgumentNumber = 8;
    source.fUserData = &userData;
    source.fClient = &client;
    source.fCallback = [](void*, KelObject*, KelDialogReason) {};

    KelDialogArg copy(source);
    EXPECT_EQ(copy.fSecondPoint, KelPoint(0, 0));
    EXPECT_EQ(copy.fArgumentNumber, 8);
    EXPECT_EQ(copy.fUserData, &userData);
    EXPECT_EQ(copy.fClient, &client);
    EXPECT_EQ(copy.fCallback, source.fCallback);

    KelDialogArg assigned;
    // Set to something other than (0, 0) before the assignment, so that keeping the point can be
    // told from resetting it.
    assigned.fSecondPoint = KelPoint(1, 2);
    assigned = source;
    EXPECT_EQ(assigned.fDialogName, KelAtom("Editor"));
    EXPECT_EQ(assigned.fSecondPoint, KelPoint(1, 2));
    EXPECT_EQ(assigned.fArgumentNumber, -1);
    EXPECT_EQ(assigned.fClient, &client);
}

namespace {

// The views library's local dialog and modal loop, as doubles: the hook
// makes a plain dialog of the arguments it is given and remembers them; the
// loop finishes it the way the test says.
struct ViewsDouble {
    // The hooks get static functions that carry no state of their own, so what they record and how
    // they behave sits in static members. These outlast a test, and the fixture's constructor
    // resets them.
    static inline KelClient* fAskedClient = nullptr;
    // A plain pointer that counts no reference, so it may dangle once the dialog's last holder
    // lets go. Compare it only while something else keeps the dialog alive.
    static inline KelDialog* fMade = nullptr;
    static inline bool fMakeNone = false;
    // kelCreateFailed stands for "nothing finished" here: makeDialog then returns null without
    // calling the callback.
    static inline KelDialogReason fFinishedAtOnce = kelCreateFailed;
    static inline std::function<void(KelDialog&)> fFinish;

    static KelDialog* makeDialog(KelObject* client, KelObject*, KelDialogArg& arg)
    {
        fAskedClient = dynamic_cast<KelClient*>(client);
        if (fMakeNone) {
            // A system dialog: shown and finished before the call returns.
            if (fFinishedAtOnce != kelCreateFailed && arg.fCallback)
                arg.fCallback(arg.fUserData, nullptr, fFinishedAtOnce);
            return nullptr;
        }
        fMade = new KelDialog(fAskedClient, arg);
        return fMade;
    }
    static void runLoop(KelDialog* dialog)
    {
        // An empty std::function throws when called. Returning instead leaves the dialog
        // unfinished, which is what the "never finished" case needs.
        if (fFinish)
            fFinish(*dialog);
    }
};

// What the caller's callbacks heard.
struct Heard {
    std::vector<std::string> fLog;

    static void finished(void* data, KelObject*, KelDialogReason reason)
    {
        // The cast is unchecked: fUserData must point to a Heard whenever one of these three
        // functions is installed. They share one log, so the order between different callbacks can
        // be checked as well.
        static_cast<Heard*>(data)->fLog.push_back("finish " + std::to_string(reason));
    }
    static void terminated(void* data, KelObject*, KelDialogReason reason)
    {
        static_cast<Heard*>(data)->fLog.push_back("terminate " + std::to_string(reason));
    }
    static bool validated(void* data, KelDialog*, KelObject*, KelDialogReason reason)
    {
        static_cast<Heard*>(data)->fLog.push_back("validate " + std::to_string(reason));
        // Apply is the one reason refused. OK, cancel and close go on to the finish callback.
        return reason != kelApplyCallback;
    }
};

class LocalDialogs : public ::testing::Test {
protected:
    LocalDialogs()
    {
        // Static state would otherwise leak in from the test before. Clearing fFinish also drops a
        // lambda that may hold references to locals of a test that has ended.
        ViewsDouble::fAskedClient = nullptr;
        ViewsDouble::fMade = nullptr;
        ViewsDouble::fMakeNone = false;
        ViewsDouble::fFinishedAtOnce = kelCreateFailed;
        ViewsDouble::fFinish = nullptr;
        fArg.fUserData = &fHeard;
        fArg.fCallback = &Heard::finished;
        fArg.fTerminateFunc = &Heard::terminated;
        fArg.fValidateFunc = &Heard::validated;
    }

    // Members are built in the order declared and destroyed in reverse, so the two hook scopes
    // exist before fLocal and outlive it. Keep them ahead of the client.
    SlotScope<decltype(KelLocalClient::fCreateLocalClientFunc)> fMaker { KelLocalClient::fCreateLocalClientFunc,
                                                                          &ViewsDouble::makeDialog };
    SlotScope<decltype(KelLocalClient::fDoModalLoop)> fLoop { KelLocalClient::fDoModalLoop, &ViewsDouble::runLoop };
    KelLocalClient fLocal;
    SampleRecord fObject;
    Heard fHeard;
    KelDialogArg fArg;
};

} // namespace

TEST_F(LocalDialogs, AModalWaitAnswersTheReasonTheDialogFinishedWith)
{
    struct Case {
        const char* name;
        std::function<void(KelDialog&)> finish;
        KelDialogReason answer;
        std::vector<std::string> heard;
    };
    // Plays the views library's part: ask the validation, call the finish callback only if it
    // agrees, then terminate in either case. The inner lambda copies the reason because the
    // parameter is gone by the time the loop runs it.
    const auto finishWith = [](KelDialogReason reason) {
        return [reason](KelDialog& dialog) {
            // These are the callbacks and data the wait put into its own copy of the arguments,
            // not the fixture's. Data and functions belong together, so the dialog's fUserData is
            // passed, not &fHeard.
            const KelDialogArg& args = dialog.fDialogArgs;
            if (args.fValidateFunc(args.fUserData, &dialog, dialog.getObject(), reason))
                args.fCallback(args.fUserData, dialog.getObject(), reason);
            args.fTerminateFunc(args.fUserData, dialog.getObject(), reason);
        };
    };
    // The numbers in the log are the enum values: OK 0, apply 1, cancel 2, closed 4. The wait's
    // answer moves off kelCreateFailed only when the finish callback runs, so a refused apply and
    // a loop that returns at once both give kelCreateFailed.
    const Case cases[] = {
        { "OK", finishWith(kelOKCallback), kelOKCallback, { "validate 0", "finish 0", "terminate 0" } },
        { "cancel", finishWith(kelCancelCallback), kelCancelCallback, { "validate 2", "finish 2", "terminate 2" } },
        { "closed", finishWith(kelDialogClosed), kelDialogClosed, { "validate 4", "finish 4", "terminate 4" } },
        // The caller's validation refuses to apply: the dialog never
        // finishes.
        { "apply refused", [](KelDialog& dialog) { dialog.apply(); }, kelCreateFailed, { "validate 1" } },
        { "never finished", nullptr, kelCreateFailed, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fHeard.fLog.clear();
        ViewsDouble::fFinish = c.finish;
        EXPECT_EQ(fLocal.createDialogWait(&fObject, fArg), c.answer);
        EXPECT_EQ(fHeard.fLog, c.heard) << "the caller's callbacks hear the caller's data";
        EXPECT_EQ(ViewsDouble::fAskedClient, &fLocal) << "the copy names the waiting client";
    }
    EXPECT_EQ(fArg.fUserData, &fHeard) << "the caller's argument is untouched";
    EXPECT_EQ(fArg.fClient, nullptr);
}

TEST_F(LocalDialogs, ForwardersLetAnUnsetCallbackPassAndGoWithTheWait)
{
    KelDialogArg bare;
    KelDialog* dialog = nullptr;
    ViewsDouble::fFinish = [&dialog](KelDialog& made) {
        dialog = &made;
        // An extra reference keeps the dialog past the end of the wait, so that its arguments can
        // be examined afterwards. The decrement further down gives it back.
        made.incrementRefCount();
        const KelDialogArg& args = made.fDialogArgs;
        // The bare argument has no callbacks, yet the dialog's own are set and can be called
        // without a null check. The wait's forwarders stand in for them.
        EXPECT_TRUE(args.fValidateFunc(args.fUserData, &made, nullptr, kelOKCallback)) << "no validation: go on";
        args.fCallback(args.fUserData, nullptr, kelOKCallback);
        args.fTerminateFunc(args.fUserData, nullptr, kelOKCallback);
    };
    EXPECT_EQ(fLocal.createDialogWait(&fObject, bare), kelOKCallback);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fDialogArgs.fCallback, nullptr) << "a dialog that outlives the wait cannot reach its record";
    EXPECT_EQ(dialog->fDialogArgs.fValidateFunc, nullptr);
    dialog->decrementRefCount();

    // The lambda in fFinish is still set and would dereference a missing dialog, so the wait has
    // to return before it enters the modal loop.
    ViewsDouble::fMakeNone = true;
    EXPECT_EQ(fLocal.createDialogWait(&fObject, bare), kelCreateFailed);
}

// The system's dialogs run to their end inside the creation and leave no
// dialog: the wait answers the reason they finished with.
TEST_F(LocalDialogs, ADialogFinishedInsideItsCreationAnswersItsReason)
{
    ViewsDouble::fMakeNone = true;
    for (KelDialogReason reason : { kelOKCallback, kelCancelCallback }) {
        SCOPED_TRACE(reason);
        fHeard.fLog.clear();
        ViewsDouble::fFinishedAtOnce = reason;
        EXPECT_EQ(fLocal.createDialogWait(&fObject, fArg), reason);
        // The double calls nothing but the finish callback in this mode, so neither a "validate"
        // nor a "terminate" entry is expected.
        EXPECT_EQ(fHeard.fLog, std::vector<std::string> { "finish " + std::to_string(reason) });
    }
}

TEST_F(LocalDialogs, ObjectsAskTheArgumentsClientElseTheCurrentOne)
{
    KelClient plain(2);
    KelCurrentClientSwitch current(&plain);
    EXPECT_EQ(fObject.createDialog(fArg), nullptr) << "the current client makes no dialog";
    // A base KelClient answers OK to a wait although it makes no dialog, so kelOKCallback alone
    // does not prove that anything was shown. The unset fAskedClient confirms that the hook was
    // not reached.
    EXPECT_EQ(fObject.createDialogWait(fArg), kelOKCallback);
    EXPECT_EQ(ViewsDouble::fAskedClient, nullptr);

    fArg.fClient = &fLocal;
    KelRef<KelDialog> made(fObject.createDialog(fArg));
    EXPECT_EQ(made, ViewsDouble::fMade);
    EXPECT_EQ(ViewsDouble::fAskedClient, &fLocal) << "the argument's client, though another is current";
    EXPECT_EQ(made->getParentClientPtr(), &fLocal);
    // Without a wait the caller's user data reaches the dialog directly. No forwarders come
    // between them.
    EXPECT_EQ(made->getClientData(), &fHeard);

    KelCurrentClientSwitch none(&plain);
    // Having no client differs from having one that makes no dialogs: the wait answered OK for the
    // base client above and answers kelCreateFailed here.
    KelClient::fCurrentClient = nullptr;
    KelDialogArg noClient;
    EXPECT_EQ(fObject.createDialog(noClient), nullptr);
    EXPECT_EQ(fObject.createDialogWait(noClient), kelCreateFailed) << "nobody to show it";
}

TEST(Dialog, WithoutViewsDoesNothingButApply)
{
    KelClient client(1);
    KelDialogArg arg;
    Heard heard;
    arg.fUserData = &heard;
    arg.fCallback = &Heard::finished;
    KelDialog dialog(&client, arg);
    EXPECT_EQ(dialog.getCloseType(), kelCloseAsShell);
    EXPECT_EQ(dialog.getCallbackReason(), kelNoDialogReason);
    EXPECT_EQ(dialog.getModality(), kelTopLevelModality);
    EXPECT_FALSE(dialog.state(kelShowState, true));
    dialog.show();
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(dialog.getObject(), nullptr);
    EXPECT_EQ(dialog.getNativeDialog(), nullptr);

    dialog.apply();
    EXPECT_EQ(dialog.getCallbackReason(), kelApplyCallback);
    EXPECT_EQ(heard.fLog, (std::vector<std::string> { "finish 1" })) << "no validation: the callback hears it";
    // fDialogArgs is the dialog's own set, and a change to it takes effect at the next apply().
    // The validation refuses reason 1, so the finish callback, still installed, is not called.
    dialog.fDialogArgs.fValidateFunc = &Heard::validated;
    heard.fLog.clear();
    dialog.apply();
    EXPECT_EQ(heard.fLog, (std::vector<std::string> { "validate 1" })) << "refused: no callback";

    dialog.setCloseType(kelCloseOK);
    dialog.setCallbackReason(kelCancelCallback);
    KelDialog copy(dialog);
    EXPECT_EQ(copy.getParentClientPtr(), &client);
    EXPECT_EQ(copy.getCloseType(), kelCloseOK);
    EXPECT_EQ(copy.getCallbackReason(), kelCancelCallback);
    EXPECT_EQ(copy.getClientData(), nullptr) << "the arguments are not copied";
    dialog.removeCallbacks();
    EXPECT_EQ(dialog.fDialogArgs.fCallback, nullptr);
    EXPECT_EQ(dialog.fDialogArgs.fValidateFunc, nullptr);
}

TEST(Dialog, TheCurrentDialogIsTheHooksAndBecomesANewArgumentsParent)
{
    // Static, so that the lambda can read it without a capture. A lambda that captures does not
    // convert to a plain function pointer.
    static KelDialog* current = nullptr;
    KelRef<KelDialog> shown(new KelDialog);
    current = shown;
    SlotScope<decltype(KelDialog::fGetCurrentDialog)> hook(KelDialog::fGetCurrentDialog,
                                                           [](KelClient*) { return current; });
    EXPECT_EQ(KelDialog::getCurrentDialog(), shown);
    KelDialogArg arg;
    // The parent is looked up while the argument is being constructed, so the hook must be in
    // place first. One count is held by `shown` and one by the argument, which makes the 2 checked
    // next.
    EXPECT_EQ(static_cast<KelDialog*>(arg.fParentDialog), shown);
    EXPECT_EQ(shown->getRefCount(), 2u) << "the argument counts its parent";

    KelDialog::fGetCurrentDialog = nullptr;
    EXPECT_TRUE(KelDialog::fGetCurrentDialog.isDefault()) << "null puts the default back";
    EXPECT_EQ(KelDialog::getCurrentDialog(), nullptr);
}

TEST(DialogViews, TheNearestClassWithTheViewIsFound)
{
    KelMetaObject* route = KelMetaObject::getMetaObject(KelAtom("SampleRoute"), true);
    KelMetaObject* detour = KelMetaObject::getMetaObject(KelAtom("SampleDetour"), true);
    ASSERT_NE(route, nullptr);
    ASSERT_NE(detour, nullptr);
    // The name goes in and comes out. From SampleDetour the default name is answered by
    // SampleRoute and rewritten to "Route Editor". A name that no class knows gives null and stays
    // as it was.
    struct Case {
        KelMetaObject* meta;
        const char* name;
        KelMetaObject* answer;
        const char* nameAfter;
    };
    const Case cases[] = {
        { detour, "Use Default Dialog", route, "Route Editor" },
        { route, "Use Default Dialog", route, "Route Editor" },
        { detour, "Route Editor", route, "Route Editor" },
        { detour, "No Such View", nullptr, "No Such View" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each row, since the call may write the found name into it.
        KelString name(c.name);
        EXPECT_EQ(KelLocalClient::getMOandDialogName(c.meta, name), c.answer);
        EXPECT_EQ(text(name), c.nameAfter);
    }

    // The thin client's box has a Java dialog of its own.
    struct Finder : KelClient {
        using KelClient::getMOandDefaultDialogName;
    };
    KelMetaObject* box = KelMetaObject::getMetaObject(KelAtom("KelClientMessageBox"), true);
    KelString javaName;
    EXPECT_EQ(Finder::getMOandDefaultDialogName(box, kelJavaDialogType, javaName), box);
    EXPECT_EQ(text(javaName), "Dialog");
    KelString none;
    // The search goes by dialog type: SampleDetour finds an MFC view through SampleRoute but has
    // no Java dialog to find.
    EXPECT_EQ(Finder::getMOandDefaultDialogName(detour, kelJavaDialogType, none), nullptr);

    SampleDetour object;
    EXPECT_EQ(object.getDefaultView(kelMFCDialogType), KelAtom("Route Editor"));
    KelObject plain;
    EXPECT_EQ(plain.getDefaultView(kelMFCDialogType), KelAtom("KelObject Editor"));
}
