// Code in the form the builder generates, against the framework's headers:
// Shop (runtime/testprojects/shop), a project library with two classes and
// an enumeration, loaded by path. Its classes are made by name, their
// fields and functions reached by number, its enumeration answers its tags,
// and its per-client fields keep one value per client.
#include <arglist.hpp>
#include <calladapter.hpp>
#include <dll.hpp>
#include <kelconst.hpp>
#include <kelenum.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <probeobj.hpp>
#include <string.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Loaded once and kept: its classes stay registered for the whole run.
void* shopLibrary()
{
    // The static runs dlopen on the first call only, so every later call gets the same handle, or
    // the same null after a failed load. RTLD_NOW resolves the functions the library needs at
    // load, so a missing one fails here and not in the middle of a test.
    static void* const handle = dlopen(VIEWS_GENERATED_SHOP_PATH, RTLD_NOW);
    return handle;
}

struct ProbeObjectDelete {
    void operator()(KelProbeObject* object) const { delete object; }
};
using Made = std::unique_ptr<KelProbeObject, ProbeObjectDelete>;

class GeneratedShop : public testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies can take the
    // library as loaded.
    void SetUp() override { ASSERT_NE(shopLibrary(), nullptr) << dlerror(); }

    static KelMetaObject* metaOf(const char* name) { return KelMetaObject::getMetaObject(KelAtom(name), true); }
    // The caller owns the result: the object is deleted at the end of its scope unless released,
    // as PerClientFields does with the customer.
    static Made make(const char* name) { return Made(KelMetaObject::createFromName(KelAtom(name), nullptr)); }

    // Turns the name into a number through the object's own meta object, then reaches the member
    // by that number. The pointer is borrowed: don't delete it or put it in a Made, and don't use
    // an instance field's after its object is gone.
    static KelProbeObject* field(KelProbeObject* object, const char* name)
    {
        KelMetaObject* meta = object->kelGetMetaObject();
        return kelGetMemberFromIndex(object, meta, meta->getFieldIndex(KelAtom(name)));
    }
};

TEST_F(GeneratedShop, RecordsItsModuleAndRegistersItsClassesUnderIt)
{
    // Counts through the whole list instead of stopping at the first match, so a module recorded
    // twice fails too.
    long records = 0;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next())
        if (std::string(static_cast<const char*>(it.getCurrentDLL()->name())) == "SHOP")
            ++records;
    EXPECT_EQ(records, 1) << "the DLL entry records the module under KEL_DLLRES_NAME";

    struct Case {
        const char* name;
        const char* super;
        bool enumeration;
    };
    const Case cases[] = {
        { "Customer", "KelObject", false },
        { "Basket", "KelObject", false },
        { "Colour", "KelEnumeration", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = metaOf(c.name);
        ASSERT_NE(meta, nullptr);
        EXPECT_STREQ(meta->moduleName(), "SHOP");
        EXPECT_EQ(meta->isEnumeration(), c.enumeration);
        ASSERT_NE(meta->getSuperClassMO(), nullptr);
        EXPECT_EQ(meta->getSuperClassMO()->className(), KelAtom(c.super));
        Made object = make(c.name);
        ASSERT_NE(object, nullptr);
        // The object must lead back to the very meta object the name found, not just to one with
        // an equal name.
        EXPECT_EQ(object->kelGetMetaObject(), meta);
    }
}

TEST_F(GeneratedShop, ReachesFieldsByNumberStaticOnesSharedByEveryObject)
{
    Made first = make("Customer");
    Made second = make("Customer");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    auto* name = dynamic_cast<KelString*>(field(first.get(), "name"));
    ASSERT_NE(name, nullptr);
    *name = "Ann";
    // Looks the field up afresh, which shows that the number leads to the same storage the first
    // lookup wrote to.
    EXPECT_STREQ(static_cast<const char*>(*dynamic_cast<KelString*>(field(first.get(), "name"))), "Ann");
    EXPECT_NE(field(second.get(), "name"), name);

    KelProbeObject* count = field(first.get(), "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(field(second.get(), "count"), count) << "a static field is one object";
    EXPECT_FALSE(count >= first.get() && count < first.get() + 1) << "not inside the object";
}

TEST_F(GeneratedShop, CallsFunctionsByNumberThroughTheirInvokers)
{
    Made customer = make("Customer");
    ASSERT_NE(customer, nullptr);
    KelMetaObject* meta = customer->kelGetMetaObject();
    // The static field is set before the call because total adds it in: with the argument 3 and
    // count 2 the result is 3 * 10 + 2 = 32. The later call of reset takes the same field back to
    // 0.
    field(customer.get(), "count")->setKelData(KelData(2));

    KelParameterList total;
    total.push(nullptr, KelData(3));
    EXPECT_TRUE(kelInvokeFunctionByIndex(customer.get(), meta, meta->getFunctionIndex(KelAtom("total")), total));
    KelData answer;
    EXPECT_EQ(static_cast<int>(total.getReturnValue(answer)), 32) << "qty * 10 + count";

    // A static function, called without an object of its own.
    KelParameterList none;
    EXPECT_TRUE(kelInvokeFunctionByIndex(customer.get(), meta, meta->getFunctionIndex(KelAtom("reset")), none));
    KelData count;
    EXPECT_EQ(static_cast<int>(field(customer.get(), "count")->getKelData(count)), 0);

    // What a client sends is checked before the member runs.
    KelParameterList empty;
    // Same object and function as the call that succeeded; just the argument is gone, so the throw
    // comes from the argument check.
    EXPECT_THROW(kelInvokeFunctionByIndex(customer.get(), meta, meta->getFunctionIndex(KelAtom("total")), empty),
                 KelString);
}

TEST_F(GeneratedShop, EnumerationAnswersTheTagsOfItsDescription)
{
    struct Case {
        int value;
        const char* tag;
        const char* prettyTag;
    };
    // The values leave a gap after 0, so a lookup that took the number for a position in the list
    // would fail at 5 and 6.
    const Case cases[] = {
        { 0, "Red", "Red colour" },
        { 5, "Green", "Green colour" },
        { 6, "Blue", "Blue colour" },
    };
    Made made = make("Colour");
    auto* colour = dynamic_cast<KelEnumeration*>(made.get());
    ASSERT_NE(colour, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        colour->setEnumValue(c.value);
        EXPECT_EQ(static_cast<int>(*colour), c.value);
        EXPECT_EQ(colour->getValueTag(), KelAtom(c.tag));
        EXPECT_EQ(colour->getValuePrettyTag(), KelAtom(c.prettyTag));
    }
    // 1 falls in the gap between 0 and 5, though a second enumerator exists. Setting it raises no
    // error; the missing tag shows up when it is asked for.
    colour->setEnumValue(1);
    EXPECT_EQ(colour->getValueTag(), kelInvalidEnumValue) << "no enumerator has the number";
}

// The current client of the test's thread, in place of the client list's.
KelClient* tClient = nullptr;
// Reads tClient at each call, so a test changes client by assigning the variable, with no need to
// install the function again.
KelClient* currentClient() { return tClient; }

class PerClientFields : public GeneratedShop {
protected:
    void SetUp() override
    {
        GeneratedShop::SetUp();
        // Held by count: the clients' buyers count it too, and the last
        // handle to let it go deletes it.
        fCustomer = dynamic_cast<KelObject*>(make("Customer").release());
        fBasket = make("Basket");
        fSaved = KelProbeObject::fGetCurrentClient;
        // This hook is static, shared by the whole process; TearDown has to put the saved one back
        // or later tests would get this fixture's clients.
        KelProbeObject::fGetCurrentClient = &currentClient;
    }
    void TearDown() override
    {
        // The basket first: a client's buyer holds the customer.
        fBasket.reset();
        fCustomer = nullptr;
        KelProbeObject::fGetCurrentClient = fSaved;
        tClient = nullptr;
    }

    // Addresses of two ints stand in for clients, as the test needs no more than two distinct
    // pointers. No KelClient lives there, so nothing may be called through them.
    KelClient* clientA() { return reinterpret_cast<KelClient*>(&fClients[0]); }
    KelClient* clientB() { return reinterpret_cast<KelClient*>(&fClients[1]); }

    KelClient* (*fSaved)() { nullptr };
    int fClients[2] {};
    KelRef<KelObject> fCustomer;
    Made fBasket;
};

TEST_F(PerClientFields, EachDeclaratorKeepsOneValuePerClient)
{
    ASSERT_NE(fBasket, nullptr);
    ASSERT_FALSE(fCustomer.isNull());
    KelObject* customer = fCustomer;
    // The address as an integer lets the object case share one comparison with the numeric ones.
    const auto customerWord = reinterpret_cast<std::intptr_t>(customer);
    struct Case {
        const char* field;
        KelData stored;
        std::intptr_t read;
        bool object;
    };
    const Case cases[] = {
        { "colour", KelData(5), 5, false },
        { "items", KelData(7), 7, false },
        { "buyer", KelData(customer), customerWord, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KelProbeObject* member = field(fBasket.get(), c.field);
        ASSERT_NE(member, nullptr);
        EXPECT_FALSE(member->isShared());
        // Reads for whichever client tClient names at the moment of the call, so the same lambda
        // serves both clients.
        auto readBack = [&] {
            KelData value;
            member->getKelData(value);
            return c.object ? reinterpret_cast<std::intptr_t>(static_cast<KelProbeObject*>(value))
                            : static_cast<std::intptr_t>(static_cast<int>(value));
        };
        tClient = clientB();
        // Client B is read before client A stores anything, which gives the default to compare
        // with afterwards.
        const std::intptr_t before = readBack();

        tClient = clientA();
        member->setKelData(c.stored);
        EXPECT_EQ(readBack(), c.read);
        tClient = clientB();
        EXPECT_EQ(readBack(), before) << "the other client keeps the default";
        // If the default equalled the stored value, a leak from A to B would go unseen; this makes
        // the check above mean something.
        EXPECT_NE(before, c.read);
    }
}

} // namespace
