// Per-client values: one value for each client behind one object, listeners
// of a client's value against listeners of the object, and the removal of
// values when a client ends and when an object dies. The object library's
// client list is stood in for by a small double behind the same hooks.
#include "perclient.hpp"

#include "kelclass.hpp"
#include "kelenum.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// The client list of the object library, as the hooks see it: the current
// client of the calling thread, and the removal of an object's values for
// every live client (never for the null client).
class ClientList {
public:
    // The hooks are static function pointers shared by the whole program. A second ClientList
    // alive at the same time would share the clients of the first and, on ending, take the hooks
    // away from it.
    ClientList()
    {
        KelProbeObject::fGetCurrentClient = &currentClient;
        KelProbeObject::fNSRemoveAll = &removeAllNSObj;
    }
    // Puts the core defaults back and empties the static client list, whose pointers lead into
    // fStorage and would dangle in the next test.
    ~ClientList()
    {
        KelProbeObject::fGetCurrentClient = &kelDefaultGetCurrentClient;
        KelProbeObject::fNSRemoveAll = &kelDefaultNSRemoveAll;
        std::lock_guard lock(sMutex);
        sClients.clear();
    }

    KelClient* add()
    {
        // emplace_back on a deque leaves the existing elements where they are, so clients handed
        // out earlier keep their addresses. The pointer serves here as an identity and a key; it
        // is not dereferenced as a KelClient.
        fStorage.emplace_back();
        auto* client = reinterpret_cast<KelClient*>(&fStorage.back());
        std::lock_guard lock(sMutex);
        sClients.push_back(client);
        return client;
    }
    // As a client's destructor does: out of the list, then out of every
    // per-client list.
    void end(KelClient* client)
    {
        {
            // The block ends the lock before the per-client lists are gone through. sMutex is not
            // recursive, so a removal that led back to removeAllNSObj while it was held would
            // deadlock.
            std::lock_guard lock(sMutex);
            std::erase(sClients, client);
        }
        KelProbeObject::removeAllClientNSObj(client);
    }

    static thread_local KelClient* tCurrent;

private:
    static KelClient* currentClient() { return tCurrent; }
    static void removeAllNSObj(KelNSListBase* list, void* object)
    {
        std::lock_guard lock(sMutex);
        for (KelClient* client : sClients) {
            KelNSKey key(object, client);
            list->removeKey(key);
        }
    }

    struct Client {
        char byte;
    };
    std::deque<Client> fStorage;
    static inline std::mutex sMutex;
    static inline std::vector<KelClient*> sClients;
};

thread_local KelClient* ClientList::tCurrent = nullptr;

// The calls of one scope run on behalf of the client.
class AsClient {
public:
    // Saves the client that was current and the destructor puts it back, so scopes can be nested;
    // it acts on the calling thread alone.
    explicit AsClient(KelClient* client) : fSaved(ClientList::tCurrent) { ClientList::tCurrent = client; }
    ~AsClient() { ClientList::tCurrent = fSaved; }

private:
    KelClient* fSaved;
};

using Int = KelNSPrim<KelNum<int>>;
using Text = KelNSPrim<KelString>;

class Counter : public KelProbeObject {
public:
    void onChange(KelProbeObject* changed)
    {
        ++fCount;
        fLast = changed;
    }
    std::atomic<int> fCount { 0 };
    std::atomic<KelProbeObject*> fLast { nullptr };
};

KelProbeCallback counted()
{
    // The cast turns a member of Counter into the general callback type, so the result may be
    // called only on a Counter; each use here passes one as the listener.
    return static_cast<KelProbeCallback>(&Counter::onChange);
}

// A probe on the current client's value, as an editor puts one.
void listenToClientValue(KelProbeObject& object, Counter& counter)
{
    // The flag counts while addProbe runs: when set, the probe goes on the current client's value,
    // otherwise on the object itself. The caller must therefore have an AsClient in force.
    KelProbeClientActiveGuard active(true);
    object.addProbe(counted(), &counter, 1024);
}

class PerClient : public ::testing::Test {
protected:
    // Must stand before fA and fB, whose initialisers call add on it.
    ClientList fClients;
    KelClient* fA { fClients.add() };
    KelClient* fB { fClients.add() };
};

int valueFor(const Int& number, KelClient* client)
{
    // The conversion to int runs before the guard is destroyed, so it still reads this client's
    // value. A first read also creates the value from the default and fires the object.
    AsClient as(client);
    return number;
}

TEST_F(PerClient, ClientsOnTwoThreadsKeepTheirOwnValuesAndListeners)
{
    constexpr int kRounds = 200;
    Int shared(KelNum<int>(5));
    std::vector<std::unique_ptr<Int>> many;
    for (int i = 0; i < 32; ++i)
        many.push_back(std::make_unique<Int>(KelNum<int>(-1)));

    Counter onA, onB, onObject;
    {
        AsClient as(fA);
        listenToClientValue(shared, onA);
    }
    {
        AsClient as(fB);
        listenToClientValue(shared, onB);
    }
    // Put on last: the client listeners above need both clients' values to exist, so their
    // creation is over and not counted here. The total stays exactly 2 * 200 = 400.
    shared.addProbe(counted(), &onObject, 1024);

    auto work = [&](KelClient* client, int base, bool& ok) {
        AsClient as(client);
        ok = true;
        for (int round = 1; round <= kRounds; ++round) {
            shared = base + round;
            for (std::size_t k = 0; k < many.size(); ++k) {
                *many[k] = base + round + static_cast<int>(k);
                ok = ok && *many[k] == base + round + static_cast<int>(k);
            }
            ok = ok && shared == base + round;
        }
    };
    bool okA = false, okB = false;
    std::thread a(work, fA, 1000, std::ref(okA));
    std::thread b(work, fB, 2000, std::ref(okB));
    a.join();
    b.join();

    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    EXPECT_EQ(valueFor(shared, fA), 1000 + kRounds);
    EXPECT_EQ(valueFor(shared, fB), 2000 + kRounds);
    EXPECT_EQ(*many[3], -1) << "no current client: the null client's value is still the default";
    EXPECT_EQ(onA.fCount, kRounds);
    EXPECT_EQ(onB.fCount, kRounds);
    EXPECT_EQ(onObject.fCount, 2 * kRounds);
    AsClient as(fA);
    EXPECT_EQ(onA.fLast.load(), &*shared) << "A's listener is told by A's value";
}

TEST_F(PerClient, FirstReadGivesTheDefaultAndFiresTheObjectOnce)
{
    Int number(KelNum<int>(5));
    Counter onObject;
    number.addProbe(counted(), &onObject, 1024);

    EXPECT_FALSE(number.valueExists(fA));
    EXPECT_FALSE(number.valueExists(fA)) << "asking creates nothing";
    EXPECT_EQ(valueFor(number, fA), 5);
    EXPECT_EQ(onObject.fCount, 1);
    EXPECT_EQ(valueFor(number, fA), 5);
    EXPECT_EQ(onObject.fCount, 1) << "a second read fires nothing";
    EXPECT_TRUE(number.valueExists(fA));

    {
        AsClient as(fA);
        number = 7;
    }
    // Counted before fB is read below, because that first read would fire the object once more.
    EXPECT_EQ(onObject.fCount, 2);
    EXPECT_EQ(valueFor(number, fA), 7);
    EXPECT_EQ(valueFor(number, fB), 5);
    EXPECT_EQ(number.getDefaultValue(), 5);

    // A firing before the client's value exists makes it, which fires once.
    Int fresh(KelNum<int>(1));
    Counter onFresh;
    fresh.addProbe(counted(), &onFresh, 1024);
    // Creation and firing must not add up: the first round gives 1, not 2, and the second gives 2.
    for (int firing = 1; firing <= 2; ++firing) {
        {
            AsClient as(fA);
            fresh.fireProbes();
        }
        EXPECT_EQ(onFresh.fCount, firing);
        EXPECT_TRUE(fresh.valueExists(fA));
        EXPECT_FALSE(fresh.valueExists(fB));
    }
}

TEST_F(PerClient, CopiesTakeTheDefaultNotTheCurrentClientsValue)
{
    AsClient as(fA);
    Int number(KelNum<int>(5));
    number = 7;
    // A holds 7 in number, but the copy is built from the default and has no value for A yet, so
    // its first read gives 5.
    Int copy(number);
    EXPECT_EQ(copy, 5);
    EXPECT_EQ(copy.getDefaultValue(), 5);
    Int fromNumber(static_cast<const KelNum<int>&>(number));
    EXPECT_EQ(fromNumber, 5) << "taken as a plain number, a per-client one gives its default";

    Text text(KelString("default text"));
    EXPECT_EQ(static_cast<const char*>(text), std::string("default text"));
    text = KelString("A's text");
    EXPECT_EQ(text.length(), 8);
    Text textCopy(text);
    EXPECT_EQ(static_cast<const char*>(textCopy), std::string("default text"));
    EXPECT_EQ(static_cast<const char*>(text.getDefaultValue()), std::string("default text"));
}

TEST_F(PerClient, OperatorsReachOnlyTheCurrentClientsValue)
{
    Int target(KelNum<int>(1)), source(KelNum<int>(0));
    {
        // The assignment reads A's 3 from source, not its default 0; then ++ gives 4 and += 10
        // gives 14. B gets its own 4 in source, but target stays at the default 1 for it.
        AsClient as(fA);
        source = 3;
        target = source;
        ++target;
        target += 10;
    }
    {
        AsClient as(fB);
        source = 4;
        EXPECT_EQ(target, 1);
    }
    EXPECT_EQ(valueFor(target, fA), 14);
    EXPECT_EQ(valueFor(target, fB), 1);

    KelNSPrim<KelNum<bool>> flag;
    AsClient as(fA);
    EXPECT_TRUE(flag = true) << "the assignment answers the value read back";
    EXPECT_TRUE(flag);
    flag.setDefaultValue(false);
    EXPECT_FALSE(flag.getDefaultValue());
    EXPECT_TRUE(flag) << "a new default leaves a client's value alone";
}

TEST_F(PerClient, ClientValueListenersHearOnlyTheirClient)
{
    Int number(KelNum<int>(0));
    Counter onA, onObject;
    {
        AsClient as(fA);
        listenToClientValue(number, onA);
        // A's probe sits on A's value, so with the flag off the object's own list has nothing at
        // index 0 and the answer is -1. Under the guard the list of the client's value is asked
        // instead.
        EXPECT_EQ(number.getProbeID(0), -1) << "outside an editor the object's own list answers";
        KelProbeClientActiveGuard active(true);
        EXPECT_NE(number.getProbeID(0), -1);
    }
    EXPECT_FALSE(KelProbeObject::fProbeClientIsActive);
    // B's value exists before: its first use would fire the object too.
    valueFor(number, fB);
    number.addProbe(counted(), &onObject, 1024);

    {
        AsClient as(fB);
        number = 4;
    }
    EXPECT_EQ(onA.fCount, 0);
    EXPECT_EQ(onObject.fCount, 1);

    AsClient as(fA);
    // Assigning through number reaches the listeners of A's value and of the object, giving 1 and
    // 2. The write through *number below goes to the value alone, so just onA rises, to 2.
    number = 5;
    EXPECT_EQ(onA.fCount, 1);
    EXPECT_EQ(onObject.fCount, 2);
    *number = 6;
    EXPECT_EQ(onA.fCount, 2) << "the client's value object itself";
    EXPECT_EQ(onObject.fCount, 2) << "is not the per-client object";
    number.fireProbes();
    EXPECT_EQ(onA.fCount, 3);
    EXPECT_EQ(onObject.fCount, 3);
}

TEST_F(PerClient, AnEndingClientLosesItsValuesInEveryList)
{
    Int number(KelNum<int>(5));
    Text text(KelString("none"));
    for (KelClient* client : { fA, fB }) {
        AsClient as(client);
        number = client == fA ? 1 : 2;
        text = client == fA ? "a" : "b";
    }
    EXPECT_EQ(valueFor(number, fA), 1);
    fClients.end(fA);

    EXPECT_FALSE(number.valueExists(fA));
    EXPECT_FALSE(text.valueExists(fA));
    // Read just before the client ended, its value is not found again.
    EXPECT_EQ(valueFor(number, fA), 5);
    EXPECT_EQ(valueFor(number, fB), 2);
    AsClient as(fB);
    EXPECT_EQ(text, "b");
}

// Destroys the object and builds another in its place: the newcomer must
// start from its own default for every client, also the null client.
TEST_F(PerClient, ADestroyedObjectLeavesNoValueForItsSuccessor)
{
    for (bool withClientList : { true, false }) {
        SCOPED_TRACE(withClientList ? "object library hooks" : "core default hooks");
        // The second pass runs with the core hooks, which cannot see tCurrent, so AsClient has no
        // effect there. The order of the passes matters, because the switch is not undone inside
        // the loop; the fixture's end sets the same defaults again.
        if (!withClientList) {
            KelProbeObject::fGetCurrentClient = &kelDefaultGetCurrentClient;
            KelProbeObject::fNSRemoveAll = &kelDefaultNSRemoveAll;
        }
        // Both objects are built at this one address. Values are keyed by object address and
        // client, so one left behind by the first would be taken for the second's.
        alignas(Int) unsigned char place[sizeof(Int)];
        Int* first = ::new (static_cast<void*>(place)) Int(KelNum<int>(1));
        for (KelClient* client : { fA, fB, static_cast<KelClient*>(nullptr) }) {
            AsClient as(client);
            *first = 42;
        }
        first->~Int();

        Int* second = ::new (static_cast<void*>(place)) Int(KelNum<int>(9));
        // All existence checks come before the first read, because reading creates a value. With
        // the core hooks the three rounds ask for the same client, so a read in round one would
        // make the check of round two fail.
        for (KelClient* client : { fA, fB, static_cast<KelClient*>(nullptr) }) {
            AsClient as(client);
            EXPECT_FALSE(second->valueExists(nullptr));
        }
        for (KelClient* client : { fA, fB, static_cast<KelClient*>(nullptr) }) {
            AsClient as(client);
            EXPECT_EQ(*second, 9);
        }
        second->~Int();
    }
}

// A per-client handle of the kind other libraries derive, with its list.
class Counted : public KelProbeObject {
public:
    // The two overrides just count and never delete at zero, so the unique_ptr in the test stays
    // the owner and fCount can still be read after the last release.
    unsigned long incrementRefCount() override { return ++fCount; }
    unsigned long decrementRefCount() override { return --fCount; }
    unsigned long fCount { 0 };
};

class Handle : public KelNS<KelRef<KelProbeObject>> {
public:
    using KelNS::operator=;
    // Has to happen in this class: once the base destructor runs, a virtual call to getStorage no
    // longer reaches the override here.
    ~Handle() override { sList.removeObject(this); }

protected:
    List& getStorage() const override { return sList; }

private:
    static inline List sList;
};

TEST_F(PerClient, EachClientHoldsItsOwnCountedHandle)
{
    // Handles count heap objects only.
    std::unique_ptr<Counted> heapP(new Counted), heapQ(new Counted);
    Counted& p = *heapP;
    Counted& q = *heapQ;
    {
        // Lives in an inner block so that its destruction, and with it the release of q, can be
        // checked; p and q are owned outside the block and outlive it.
        Handle handle;
        {
            AsClient as(fA);
            handle = &p;
            EXPECT_EQ(static_cast<KelProbeObject*>(handle), &p);
        }
        {
            AsClient as(fB);
            handle = &q;
        }
        EXPECT_EQ(p.fCount, 1u);
        EXPECT_EQ(q.fCount, 1u);
        fClients.end(fA);
        EXPECT_EQ(p.fCount, 0u) << "A's handle went with A";
        EXPECT_EQ(q.fCount, 1u);
    }
    EXPECT_EQ(q.fCount, 0u) << "B's handle went with the object";
}

// A typed enumeration as the other libraries make them: it holds its number
// and registers a create function that copies it.
class Level : public KelEnumeration {
public:
    explicit Level(int number) : fNumber(number) { }
    Level(const Level& other) : KelEnumeration(other), fNumber(other.fNumber) { }

    KelMetaObject* kelGetMetaObject() const override;
    operator int() const override { return fNumber; }
    void setEnumValue(int number) override { fNumber = number; }
    // The cast relies, without checking, on being given an object of this class. The copy takes
    // the number along, which is why B's value starts at the owner's 2.
    static KelProbeObject* create(KelProbeObject* source) { return new Level(*static_cast<Level*>(source)); }

    int fNumber;
};

KelRTMetaObject gLevelMeta { KelAtom("TestNSLevel"), "KEL_TEST", KelMetaObject::kelMetaEnumeration,
                             sizeof(Level), &Level::create, nullptr, nullptr, false };

KelMetaObject* Level::kelGetMetaObject() const
{
    return &gLevelMeta;
}

TEST_F(PerClient, EnumerationValuesAreKeptPerClientInOneRegisteredList)
{
    auto* list = static_cast<KelEnumerationNSList*>(KelEnumeration::getNSStorage());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(KelEnumeration::getNSStorage(), list);

    Level level(2);
    KelEnumeration* a = nullptr;
    {
        AsClient as(fA);
        // A null client means the current one, here A; the calls with fA and fB further down name
        // their client and need no AsClient.
        a = list->valueFor(&level, nullptr);
        ASSERT_NE(dynamic_cast<Level*>(a), nullptr) << "the value is of the owner's own class";
        a->setEnumValue(5);
        EXPECT_EQ(list->valueFor(&level, nullptr), a);
    }
    EXPECT_EQ(static_cast<int>(*list->valueFor(&level, fB)), 2) << "B starts from the owner";
    EXPECT_EQ(static_cast<int>(*list->valueFor(&level, fA)), 5);
    EXPECT_EQ(static_cast<int>(level), 2);

    // The call names no list, so A's value can go only because this list is registered with the
    // other per-client lists.
    fClients.end(fA);
    EXPECT_FALSE(list->hasValue(&level, fA));
    EXPECT_TRUE(list->hasValue(&level, fB));
    list->removeObject(&level);
    EXPECT_FALSE(list->hasValue(&level, fB));

    KelEnumeration plain;
    EXPECT_EQ(static_cast<int>(*list->valueFor(&plain, fB)), 0);
    list->removeObject(&plain);
}

// Two threads, each putting probes on for its own client: an editor's flag
// on one thread must not send the other thread's probe to a client value.
TEST_F(PerClient, EachThreadHasItsOwnProbeClientFlag)
{
    Counter onA, onObject;
    Int number(KelNum<int>(0));
    // Creates both values first so that their creation does not fire onObject later, which would
    // spoil the counts of 1 and 2 at the end.
    valueFor(number, fA);
    valueFor(number, fB);

    // The two threads meet twice. Before the first meeting the editor turns its flag on. Between
    // the meetings the other thread must find its own flag off, puts its probe on the object and
    // ends a guard of its own. After the second meeting the editor's flag must still be on, so its
    // probe goes to A's value.
    std::barrier sync(2);
    std::thread editor([&] {
        AsClient as(fA);
        KelProbeClientActiveGuard active(true);
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        EXPECT_TRUE(KelProbeObject::fProbeClientIsActive);
        number.addProbe(counted(), &onA, 1024);
    });
    std::thread other([&] {
        AsClient as(fB);
        sync.arrive_and_wait();
        EXPECT_FALSE(KelProbeObject::fProbeClientIsActive);
        number.addProbe(counted(), &onObject, 1024);
        { KelProbeClientActiveGuard own(false); }
        sync.arrive_and_wait();
    });
    editor.join();
    other.join();
    EXPECT_FALSE(KelProbeObject::fProbeClientIsActive);

    {
        AsClient as(fB);
        number = 1;
    }
    EXPECT_EQ(onA.fCount, 0);
    EXPECT_EQ(onObject.fCount, 1);
    {
        AsClient as(fA);
        number = 2;
    }
    EXPECT_EQ(onA.fCount, 1);
    EXPECT_EQ(onObject.fCount, 2);
}

} // namespace
