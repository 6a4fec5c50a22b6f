// The clients: their list under its lock (also from several threads at
// once, and when the lock cannot be taken), the local client's start and
// end, each client's dialogs, and what a plain client and the local client
// answer without any views.
#include "tests/fixtures/objects.hpp"
#include "tests/objecttesting.hpp"

#include <array.hpp>
#include <client.hpp>
#include <selection.hpp>
#include <typedarray.hpp>

#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using objecttesting::ReportCapture;

namespace {

// A client that counts its ends, and opens its protected dialog removal.
class CountingClient : public KelClient {
public:
    explicit CountingClient(long identifier) : KelClient(identifier) { }
    ~CountingClient() override { ++fEnded; }

    using KelClient::removeDialog;

    static inline std::atomic<int> fEnded { 0 };
};

std::vector<KelClient*> listedClients()
{
    KelClientSnapshot snapshot;
    std::vector<KelClient*> clients;
    for (long i = 0; i < snapshot.length(); ++i)
        clients.push_back(snapshot[i]);
    return clients;
}

bool isListed(KelClient* client)
{
    const std::vector<KelClient*> clients = listedClients();
    return std::find(clients.begin(), clients.end(), client) != clients.end();
}

// A dialog that shows one object and logs how it was closed; closing takes
// it out of its client's list, as a native dialog does.
class ShowingDialog : public KelDialog {
public:
    ShowingDialog(KelClient* client, KelObject* object, std::vector<KelCloseType>& closes)
        : KelDialog(client), fObject(object), fCloses(&closes)
    {
    }

    KelObject* getObject() override { return fObject; }
    void close(KelCloseType type) override
    {
        fCloses->push_back(type);
        if (fParentClient)
            fParentClient->fDialogs.removeAt(fParentClient->findDialog(this));
    }

    KelObject* fObject;
    std::vector<KelCloseType>* fCloses;
};

} // namespace

TEST(ClientList, ClientsEnterAsMadeAndTheListsReferenceIsTheirLast)
{
    const std::vector<KelClient*> before = listedClients();
    const int endedBefore = CountingClient::fEnded;
    auto* first = new CountingClient(1);
    auto* second = new CountingClient(2);
    std::vector<KelClient*> listed = listedClients();
    ASSERT_EQ(listed.size(), before.size() + 2);
    EXPECT_EQ(listed[listed.size() - 2], first) << "in the order they were made";
    EXPECT_EQ(listed.back(), second);
    EXPECT_TRUE(KelClient::isValid(first));
    EXPECT_FALSE(KelClient::isValid(nullptr));
    EXPECT_EQ(first->getRefCount(), 1u) << "the list counts it";

    KelRef<KelClient> held(second);
    EXPECT_TRUE(KelClient::removeClient(first));
    EXPECT_EQ(CountingClient::fEnded, endedBefore + 1) << "the list held the last reference";
    EXPECT_FALSE(KelClient::removeClient(first)) << "not listed any more";
    EXPECT_TRUE(KelClient::removeClient(second));
    EXPECT_EQ(CountingClient::fEnded, endedBefore + 1) << "held elsewhere, it lives on";
    EXPECT_FALSE(KelClient::isValid(second));
    held = nullptr;
    EXPECT_EQ(CountingClient::fEnded, endedBefore + 2);
    EXPECT_EQ(listedClients(), before);
}

TEST(ClientList, AnInlineClientLeavesTheListAsItEnds)
{
    const std::size_t before = listedClients().size();
    {
        KelClient inlineClient(5);
        EXPECT_TRUE(isListed(&inlineClient));
    }
    EXPECT_EQ(listedClients().size(), before);
    auto* deleted = new KelClient(6);
    delete deleted;
    EXPECT_EQ(listedClients().size(), before) << "nor does one deleted outright stay";
}

TEST(ClientList, ExitingTheLocalClientEmptiesTheWholeList)
{
    struct Case {
        const char* name;
        bool otherIsCurrent;
    };
    for (const Case& c : { Case { "the local client current", false }, Case { "another client current", true } }) {
        SCOPED_TRACE(c.name);
        KelClient::initLocalClient();
        KelLocalClient* local = KelClient::localClient();
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(KelClient::fCurrentClient, local);
        EXPECT_TRUE(local->isLocalClient());
        EXPECT_TRUE(KelClient::isValid(local));
        auto* remote = new CountingClient(9);
        if (c.otherIsCurrent)
            KelClient::fCurrentClient = remote;

        const int endedBefore = CountingClient::fEnded;
        {
            // As the application exits: the clients go after the framework.
            KelClientSnapshot exitCopy;
            KelClient::exitLocalClient();
            EXPECT_TRUE(listedClients().empty());
            EXPECT_FALSE(KelClient::isValid(remote));
            EXPECT_EQ(KelClient::localClient(), nullptr);
            EXPECT_EQ(CountingClient::fEnded, endedBefore) << "the copy holds them";
        }
        EXPECT_EQ(CountingClient::fEnded, endedBefore + 1) << "the list's reference was the last";
        if (c.otherIsCurrent) {
            EXPECT_EQ(KelClient::fCurrentClient, remote) << "only the local client stops being current";
            KelClient::fCurrentClient = nullptr;
        } else {
            EXPECT_EQ(KelClient::fCurrentClient, nullptr);
        }
    }
}

TEST(ClientList, ASwitchWithoutAClientMakesTheLocalClientCurrent)
{
    KelClient::initLocalClient();
    KelClient other(3);
    {
        KelCurrentClientSwitch toOther(&other);
        EXPECT_EQ(KelClient::fCurrentClient, &other);
        KelCurrentClientSwitch toLocal(nullptr);
        EXPECT_EQ(KelClient::fCurrentClient, KelClient::localClient());
    }
    EXPECT_EQ(KelClient::fCurrentClient, KelClient::localClient());
    KelClient::exitLocalClient();
}

// Connection threads make and end clients while the main thread walks the
// list; every walk sees whole clients, and every client ends once.
TEST(ClientList, StaysWholeWhileConnectionThreadsAddAndRemoveClients)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    const std::vector<KelClient*> before = listedClients();
    const int endedBefore = CountingClient::fEnded;
    std::atomic<int> running { kThreads };
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running, &failures] {
            for (int round = 0; round < kRounds; ++round) {
                auto* first = new CountingClient(t * 1000 + round);
                KelRef<KelClient> held(new CountingClient(-(t * 1000 + round)));
                if (!KelClient::isValid(first) || !KelClient::isValid(held))
                    ++failures;
                if (!KelClient::removeClient(held) || !KelClient::removeClient(first))
                    ++failures;
            }
            --running;
        });
    }
    SampleRecord shown;
    long walks = 0;
    while (running > 0 || walks == 0) {
        KelClientSnapshot snapshot;
        for (long i = 0; i < snapshot.length(); ++i) {
            // A client of the snapshot stays whole, listed or not.
            if (snapshot[i]->KelClient::getRefCount() == 0)
                ++failures;
            KelClient::isValid(snapshot[i]);
        }
        KelClient::disconnectFromAllClients(&shown);
        ++walks;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(CountingClient::fEnded, endedBefore + 2 * kThreads * kRounds);
    EXPECT_EQ(listedClients(), before);
}

// Clients end on their own threads (as connections do) while the main
// thread selects through their sets: each end waits for the selection under
// way and drops its sets after it, never in the middle (the sanitizer run
// sees a set used after it was freed). ThreadSanitizer does not build for
// this 32-bit target, so the address sanitizer's run is the check.
TEST(ClientList, AClientEndingOnItsThreadWaitsForTheSelectionsThatUseItsSets)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    KelArray<SampleRecord> array;
    for (int i = 0; i < 8; ++i)
        array.add(new SampleRecord);
    // A client the main thread took from its slot is used until the main
    // thread hands it back: the thread ends the client meanwhile (the race
    // on its sets) but lets the object go only after the hand-back, as a
    // counted reference held by the caller would.
    std::atomic<KelClient*> published[kThreads] {};
    std::atomic<KelClient*> handedBack[kThreads] {};
    std::atomic<int> running { kThreads };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &published, &handedBack, &running] {
            for (int round = 0; round < kRounds; ++round) {
                auto* client = new KelClient(t * 10000 + round);
                KelRef<KelClient> keep(client);
                published[t] = client;
                std::this_thread::yield();
                KelClient::removeClient(client);
                if (published[t].exchange(nullptr) != client) {
                    while (handedBack[t].load() != client)
                        std::this_thread::yield();
                    handedBack[t] = nullptr;
                }
            }
            --running;
        });
    }
    long list[] = { 1, 3, 5, 7 };
    long selections = 0;
    while (running > 0) {
        for (int t = 0; t < kThreads; ++t) {
            KelClient* client = published[t].exchange(nullptr);
            if (!client)
                continue;
            array.multipleSelect(true, list, 4, 0, client);
            array.isSelected(3, 0, client);
            array.selectAt(2, 0, client);
            array.expand(true, 0, client);
            array.deselectAll(0, client);
            ++selections;
            handedBack[t] = client;
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(selections, 0);
}

// A list whose mutex cannot be waited for is never read or changed as if
// it were locked.
TEST(ClientList, ALockThatCannotBeTakenIsAnErrorNotAPass)
{
    auto* listed = new CountingClient(4);
    KelRef<KelClient> keep(listed);
    SampleRecord shown;
    std::vector<KelCloseType> closes;
    listed->addDialog(new ShowingDialog(listed, &shown, closes));

    HANDLE broken = CreateMutex(nullptr, FALSE, nullptr);
    CloseHandle(broken);
    const HANDLE mutex = KelClient::fCLMutex;
    KelClient::fCLMutex = broken;
    {
        ReportCapture reports;
        EXPECT_THROW(new KelClient(5), KelString);
        EXPECT_FALSE(KelClient::isValid(listed));
        EXPECT_FALSE(KelClient::removeClient(listed));
        EXPECT_THROW(KelClientSnapshot(), KelString);
        EXPECT_THROW(KelClient::exitLocalClient(), KelString);
        KelClient::disconnectFromAllClients(&shown);
        EXPECT_TRUE(closes.empty()) << "an unlocked list is not walked";
        if (objecttesting::kDebugFlavour) {
            EXPECT_FALSE(reports.all().empty());
        }
    }
    KelClient::fCLMutex = mutex;

    EXPECT_TRUE(KelClient::isValid(listed)) << "the list is as it was";
    KelClient::disconnectFromAllClients(&shown);
    EXPECT_EQ(closes, (std::vector<KelCloseType> { kelCloseDisconnected }));
    EXPECT_TRUE(KelClient::removeClient(listed));
}

TEST(ClientDialogs, AreFoundByObjectAndClosedAsDisconnected)
{
    CountingClient client(1);
    CountingClient other(2);
    SampleRecord shown;
    SampleRecord elsewhere;
    std::vector<KelCloseType> closes;
    std::vector<KelCloseType> otherCloses;
    auto* first = new ShowingDialog(&client, &shown, closes);
    auto* unrelated = new ShowingDialog(&client, &elsewhere, closes);
    auto* second = new ShowingDialog(&client, &shown, closes);
    EXPECT_EQ(client.getFirstObject(), nullptr);
    EXPECT_EQ(client.addDialog(first), 0);
    EXPECT_EQ(client.addDialog(unrelated), 1);
    EXPECT_EQ(client.addDialog(second), 2);
    other.addDialog(new ShowingDialog(&other, &shown, otherCloses));

    EXPECT_EQ(client.getDialogCount(), 3);
    EXPECT_EQ(client.getDialog(1), unrelated);
    EXPECT_EQ(client.getDialog(&shown), first) << "the first one added";
    EXPECT_EQ(client.getDialog(static_cast<KelObject*>(&client)), nullptr);
    EXPECT_EQ(client.findDialog(second), 2);
    EXPECT_EQ(client.getFirstObject(), &shown);
    client.removeDialog(7);
    client.removeDialog(-1);
    EXPECT_EQ(client.getDialogCount(), 3) << "an index outside changes nothing";

    client.disconnectObject(&shown);
    EXPECT_EQ(closes, (std::vector<KelCloseType> { kelCloseDisconnected, kelCloseDisconnected }));
    EXPECT_EQ(client.getDialogCount(), 1) << "each closed dialog left the list";
    EXPECT_EQ(client.getDialog(0), unrelated);
    EXPECT_TRUE(otherCloses.empty());

    KelClient::disconnectFromAllClients(&elsewhere);
    EXPECT_EQ(client.getDialogCount(), 0);
    shown.closeAllDialogs();
    EXPECT_EQ(otherCloses.size(), 1u) << "every client's dialogs of the object";
}

// An object's dialogs are looked for only while some dialog lives, so a
// dialog counts among the living whichever constructor made it.
TEST(ClientDialogs, ADialogMadeAsACopyIsClosedWithItsObject)
{
    const long before = kelDialogsAlive();
    {
        CountingClient client(1);
        SampleRecord shown;
        std::vector<KelCloseType> closes;
        auto* copy = [&] {
            ShowingDialog original(&client, &shown, closes);
            return new ShowingDialog(original);
        }();
        client.addDialog(copy);
        EXPECT_EQ(kelDialogsAlive(), before + 1);
        shown.closeAllDialogs();
        EXPECT_EQ(closes, (std::vector<KelCloseType> { kelCloseDisconnected }));
    }
    EXPECT_EQ(kelDialogsAlive(), before);
}

TEST(Clients, WithoutViewsAPlainClientMakesNoDialogAndTheLocalOneAsksTheHook)
{
    KelClient plain(1);
    KelLocalClient local;
    SampleRecord object;
    KelDialogArg arg;
    EXPECT_EQ(plain.createDialog(&object, arg), nullptr);
    EXPECT_EQ(plain.createDialogWait(&object, arg), kelOKCallback);
    EXPECT_EQ(plain.getScreenWidth(), -1);
    EXPECT_EQ(plain.getScreenHeight(), -1);
    EXPECT_FALSE(plain.isLocalClient());
    EXPECT_EQ(plain.freeze(), 0);
    EXPECT_EQ(plain.thaw(), 0);

    EXPECT_EQ(local.getIdentifier(), 0);
    EXPECT_EQ(local.createDialog(&object, arg), nullptr);
    EXPECT_EQ(local.createDialogWait(&object, arg), kelCreateFailed) << "no views library: at once";
    EXPECT_EQ(local.getScreenWidth(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(local.getScreenHeight(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(local.kelGetMetaObject(), plain.kelGetMetaObject()) << "the local client has no class of its own";
}
