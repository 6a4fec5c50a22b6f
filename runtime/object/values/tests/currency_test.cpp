// Currency objects: results of arithmetic carry the operation's status and
// the default text settings, copies carry their source's, every change is
// announced (the registered setter twice), unreadable text changes nothing
// and announces nothing, and the functions are reached by name.
#include "tests/objecttesting.hpp"

#include <arglist.hpp>
#include <calladapter.hpp>
#include <currency.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

// Goes through getCurrencyString, so the checks cover the object's own status and text settings as
// well as the number.
std::string shown(const KelCurrency& value)
{
    return std::string(static_cast<const char*>(value.getCurrencyString()));
}

// A CY counts ten-thousandths in 64 bits, so this is 922337203685477.5807, the greatest amount it
// can hold. Adding a single ten-thousandth overflows.
KelCurrency largest()
{
    CY cy;
    cy.int64 = std::numeric_limits<LONGLONG>::max();
    return KelCurrency(cy);
}

} // namespace

TEST(CurrencyObject, ResultsKeepTheStatusOfTheOperation)
{
    // The second argument is in ten-thousandths: 5000 is half a unit, which makes a 1.5.
    KelCurrency a(1, 5000);
    // Gives a settings that differ from the defaults, so that a sum copying them from its operand
    // could be told from one that starts afresh.
    a.setFormat(1, 0x409);
    const KelCurrency sum = a + KelCurrency(2, 0);
    EXPECT_EQ(shown(sum), "3.5");
    EXPECT_EQ(sum.getValue().GetStatus(), COleCurrency::valid);

    struct Case {
        const char* name;
        KelCurrency result;
    };
    // Each entry reaches the invalid status by another route. The last has no faulty step of its
    // own: it shows that an invalid operand makes the result invalid too.
    const Case invalid[] = {
        { "overflowing sum", largest() + KelCurrency(0, 1) },
        { "overflowing product", largest() * 2 },
        { "division by zero", a / 0 },
        { "invalid operand", (a / 0) - a },
    };
    for (const Case& c : invalid) {
        EXPECT_EQ(c.result.getValue().GetStatus(), COleCurrency::invalid) << c.name;
        EXPECT_EQ(shown(c.result), "Invalid Currency") << c.name;
    }

    std::vector<std::string> log;
    Listener listener("changed", log);
    KelCurrency total = largest();
    listener.listenTo(total);
    // Overflow inside an assignment operator must leave the target itself invalid, and still count
    // as one change.
    total += KelCurrency(1, 0);
    EXPECT_EQ(total.getValue().GetStatus(), COleCurrency::invalid) << "in place too";
    EXPECT_EQ(log.size(), 1u);
    // Ends the listening while both the listener and the amount are alive; total is declared later
    // and so is destroyed first.
    listener.forget();

    const KelCurrency copy(a);
    KelCurrency assigned;
    assigned = a;
    const KelCurrency negated = -a;
    EXPECT_EQ(shown(negated), "-1.5");
    EXPECT_TRUE(copy.getValue() == a.getValue());
    EXPECT_TRUE(assigned.getValue() == a.getValue());
}

TEST(CurrencyObject, ChangesAreAnnouncedButUnreadableTextIsNot)
{
    KelCurrency value;
    EXPECT_EQ(shown(value), "0");
    std::vector<std::string> log;
    Listener listener("changed", log);
    listener.listenTo(value);

    // 1 unit and 5000 ten-thousandths read back as 1.5.
    value.setCurrency(1, 5000);
    EXPECT_EQ(shown(value), "1.5");
    EXPECT_EQ(log.size(), 2u) << "the registered setter announces twice";

    log.clear();
    KelString good("-20.25");
    value.parseCurrency(good);
    EXPECT_EQ(shown(value), "-20.25");
    EXPECT_EQ(log.size(), 2u) << "announced, then the data synchronised";

    // Cleared so that the empty log below speaks for the failed parse alone.
    log.clear();
    KelString bad("twenty");
    // Differs from a date object, which turns invalid on unreadable text: here the old amount and
    // its valid status both remain.
    value.parseCurrency(bad);
    EXPECT_EQ(shown(value), "-20.25") << "the value stays";
    EXPECT_EQ(value.getValue().GetStatus(), COleCurrency::valid);
    EXPECT_TRUE(log.empty()) << "nothing changed, so nothing is announced";

    KelCurrency source(7, 0);
    source.setFormat(0, 0x809);
    value = source;
    EXPECT_EQ(log.size(), 1u) << "an assignment announces itself once";
    // The log is not cleared first, so a count still at 1 means the self-assignment added nothing.
    value = value;
    EXPECT_EQ(log.size(), 1u);
    listener.forget();
}

TEST(CurrencyObject, FunctionsAreReachedByName)
{
    KelCurrency value;
    // Looks the class up by its registered name, as a caller without its C++ type would.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelCurrency"), true);
    ASSERT_NE(meta, nullptr);
    // Arguments are pushed in the order of the setter's parameters: units first, then
    // ten-thousandths, so 2 and 2500 make 2.25.
    KelParameterList set;
    set.push(nullptr, KelData(2L));
    set.push(nullptr, KelData(2500L));
    ASSERT_TRUE(kelInvokeFunctionByIndex(&value, meta, meta->getFunctionIndex(KelAtom("setCurrency")), set));
    // The getter takes no arguments; the list is still needed because the return value comes back
    // in it.
    KelParameterList get;
    ASSERT_TRUE(kelInvokeFunctionByIndex(&value, meta, meta->getFunctionIndex(KelAtom("getCurrencyString")), get));
    KelData result;
    get.getReturnValue(result);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(result))), "2.25");
}

TEST(CurrencyObject, AutomationAmountsBecomeCurrencyObjects)
{
    CY amount {};
    amount.int64 = -1234567891234LL;  // -123456789.1234
    VARIANT byValue;
    VariantInit(&byValue);
    byValue.vt = VT_CY;
    byValue.cyVal = amount;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_CY;
    byReference.pcyVal = &amount;
    // Both variants describe the same amount, one holding it and the other pointing at it, and
    // must give equal objects.
    for (const VARIANT* v : { &byValue, &byReference }) {
        SCOPED_TRACE(v->vt);
        KelData value(*v);
        auto* currency = dynamic_cast<KelCurrency*>(static_cast<KelProbeObject*>(value));
        ASSERT_NE(currency, nullptr);
        // Takes a hold on the object before value is emptied in the next step; in the opposite
        // order the object could be gone when it is read.
        KelRef<KelCurrency> held(currency);
        value = KelData();
        // Compares the raw 64-bit count, so no rounding or text form can hide a lost digit.
        EXPECT_EQ(static_cast<CY>(currency->getValue()).int64, amount.int64);
        EXPECT_EQ(currency->getValue().GetStatus(), COleCurrency::valid);
    }

    // Values that are no text are taken as any object takes them.
    KelCurrency target(1, 0);
    KelCurrency source(4, 2500);
    // Another currency object hands over its amount, 4 units and 2500 ten-thousandths.
    target.setKelData(KelData(static_cast<const KelProbeObject*>(&source)));
    EXPECT_EQ(shown(target), "4.25");
    // A bare number is not taken as an amount: the 4.25 from the step before stays.
    target.setKelData(KelData(9L));
    EXPECT_EQ(shown(target), "4.25");
}
