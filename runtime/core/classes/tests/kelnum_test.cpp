// Observable numbers: every operator stores through setValue once (one change,
// one firing) and reads back through getValue, the arithmetic of each kind
// with its promotions and wrap-around, and the conversions to and from values.
#include "tests/primitivetesting.hpp"

#include <primitive.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace primitivetesting;

namespace {

// Counts the calls of its listener and of the two virtual accessors.
template <class T>
struct Watched {
    // The number holds a bare pointer to the listener. The destructor's body takes the probe off
    // while both members are still alive.
    KelNum<T> number;
    Listener listener;

    // The probe is added after the number has taken its start value, so the count begins at zero
    // for each case.
    explicit Watched(T v) : number(v) { number.addProbe(Listener::callback(), &listener, 1024); }
    ~Watched() { number.removeProbe(Listener::callback(), &listener); }
};

TEST(KelNum, ConstructingFiresNothingAndEveryAssignmentFiresOnce)
{
    Watched<int> w(5);
    EXPECT_EQ(w.listener.fCalls, 0);
    EXPECT_FALSE(w.number.objectHasChanged(kelScopeObject));

    EXPECT_EQ(w.number += 3, 8);
    EXPECT_EQ(w.listener.fCalls, 1);
    EXPECT_TRUE(w.number.objectHasChanged(kelScopeObject));
    // Storing the value that is already there still counts as a store and fires: the number does
    // not compare before it fires.
    EXPECT_EQ(w.number = 8, 8);
    EXPECT_EQ(w.listener.fCalls, 2);
}

// One row of an operator table. The answer and the stored value are separate because they differ
// for the postfix forms: n++ on 7 answers 7 and stores 8.
template <class T>
struct Case {
    const char* name;
    T start;
    // Returns T by value, so whatever the operator returns is converted to T before the
    // comparison.
    std::function<T(KelNum<T>&)> apply;
    T result;
    T stored;
};

// Each case's answer, the value it stored and its one firing; the failure
// names every case that differs and how.
template <class T>
::testing::AssertionResult casesHold(const std::vector<Case<T>>& cases)
{
    // Failures are gathered as text instead of being reported at once, so a single run shows each
    // failing row of a table by its name.
    std::ostringstream failures;
    for (const Case<T>& c : cases) {
        // Each row gets a new number and listener, so neither value nor count carries over.
        Watched<T> w(c.start);
        const T answered = c.apply(w.number);
        // Read after the operator has run, and by a separate conversion, so an operator that
        // answers correctly but stores wrongly is caught.
        const T stored = static_cast<T>(w.number);
        // Unary plus prints the small kinds as numbers, not characters.
        if (!(answered == c.result))
            failures << "\n" << c.name << ": answered " << +answered << ", not " << +c.result;
        if (!(stored == c.stored))
            failures << "\n" << c.name << ": stored " << +stored << ", not " << +c.stored;
        // Reading the number above must not fire, so exactly one call is left for the operator
        // itself. Rows that leave the value as it was, such as "/= 0", need their one firing too.
        if (w.listener.fCalls != 1)
            failures << "\n" << c.name << ": fired " << w.listener.fCalls << " times, not once";
    }
    if (failures.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures.str();
}

TEST(KelNum, IntegerOperatorsFollowThePromotionRules)
{
    // Overflow wraps in two's complement: INT_MAX times 2 gives -2 and 0x40000000 shifted left
    // gives INT_MIN. Two divisions that plain C++ leaves undefined have fixed answers here: by
    // zero the value is kept, and INT_MIN by -1 stays INT_MIN. The remainder takes the sign of the
    // dividend, so -7 by 3 leaves -1.
    EXPECT_TRUE(casesHold<int>({
        { "postfix ++ answers the old value", 7, [](auto& n) { return n++; }, 7, 8 },
        { "prefix -- answers the new value", 7, [](auto& n) { return --n; }, 6, 6 },
        { "%=", -7, [](auto& n) { return n %= 3; }, -1, -1 },
        { "<<= wraps", 0x40000000, [](auto& n) { return n <<= 1; }, INT_MIN, INT_MIN },
        { "*= wraps", INT_MAX, [](auto& n) { return n *= 2; }, -2, -2 },
        { "+= wraps", INT_MAX, [](auto& n) { return n += 1; }, INT_MIN, INT_MIN },
        { "most negative /= -1 wraps", INT_MIN, [](auto& n) { return n /= -1; }, INT_MIN, INT_MIN },
        { "/= 0 keeps the value", 9, [](auto& n) { return n /= 0; }, 9, 9 },
        { "^=", 6, [](auto& n) { return n ^= 3; }, 5, 5 },
        { "|=", 4, [](auto& n) { return n |= 1; }, 5, 5 },
        { "&=", 6, [](auto& n) { return n &= 3; }, 2, 2 },
    }));
    // The sum 260 is formed as an int and cut to 8 bits when stored: 260 - 256 = 4.
    EXPECT_TRUE(casesHold<unsigned char>({
        { "+= wraps at 8 bits", 250, [](auto& n) { return n += 10; }, 4, 4 },
    }));
    // The sign is kept in the shift, so this kind is expected to be signed.
    EXPECT_TRUE(casesHold<char>({
        { ">>= is arithmetic", -8, [](auto& n) { return n >>= 1; }, -4, -4 },
    }));
    // Both rows have the top bit set, where signed arithmetic would differ: 0xFFFFFFFE read as -2
    // would give -1 when halved.
    EXPECT_TRUE(casesHold<unsigned int>({
        { ">>= is logical", 2147483648u, [](auto& n) { return n >>= 1; }, 1073741824u, 1073741824u },
        { "/= is unsigned", 0xFFFFFFFEu, [](auto& n) { return n /= 2u; }, 0x7FFFFFFFu, 0x7FFFFFFFu },
    }));
    // Both operands would be promoted to int, where 65535 * 65535 = 4294836225 does not fit. The
    // product is 0xFFFE0001, whose low 16 bits are 1.
    EXPECT_TRUE(casesHold<unsigned short>({
        { "*= computes wider than int", 65535, [](auto& n) { return n *= 65535; }, 1, 1 },
    }));
    EXPECT_TRUE(casesHold<long>({
        { "-= wraps", LONG_MIN, [](auto& n) { return n -= 1; }, LONG_MAX, LONG_MAX },
    }));
}

TEST(KelNum, BooleanArithmeticStoresWhetherTheIntResultIsNotZero)
{
    // The arithmetic runs on 0 and 1 as ints and then asks whether the result is zero. Thus -- of
    // false gives 0 - 1 = -1, stored as true, and ++ of true gives 2, which is true as well.
    EXPECT_TRUE(casesHold<bool>({
        { "++ of false", false, [](auto& n) { return ++n; }, true, true },
        { "++ of true", true, [](auto& n) { return ++n; }, true, true },
        { "-- of true", true, [](auto& n) { return --n; }, false, false },
        { "-- of false", false, [](auto& n) { return --n; }, true, true },
        { "+= is or", false, [](auto& n) { return n += false; }, false, false },
        { "*= is and", true, [](auto& n) { return n *= false; }, false, false },
        { "-= is exclusive or", true, [](auto& n) { return n -= true; }, false, false },
        { "-= of false and true", false, [](auto& n) { return n -= true; }, true, true },
    }));
}

TEST(KelNum, FloatingPointFollowsIeee)
{
    // Division by zero follows the hardware number here and stores infinity, unlike the integer
    // kinds, which keep their old value.
    EXPECT_TRUE(casesHold<double>({
        { "/= 0 gives infinity", 1.0, [](auto& n) { return n /= 0.0; }, INFINITY, INFINITY },
        { "*=", 1.5, [](auto& n) { return n *= 2.0; }, 3.0, 3.0 },
    }));
    EXPECT_TRUE(casesHold<float>({
        { "postfix --", 0.5f, [](auto& n) { return n--; }, 0.5f, -0.5f },
    }));
}

TEST(KelNum, ReadingOperatorsStoreNothing)
{
    Watched<int> w(0);
    EXPECT_TRUE(!w.number);
    EXPECT_EQ(~w.number, -1);
    w.number = 5;
    EXPECT_FALSE(!w.number);
    // The single firing belongs to the assignment; ! and ~ added none.
    EXPECT_EQ(w.listener.fCalls, 1);
}

// Keeps its value somewhere else, as the per-client numbers do.
class Elsewhere : public KelNum<int> {
public:
    const int& getValue(KelClient*) const override { return fOther; }
    // The real value goes to fOther, while the base is given -1. Any code that reads the base's
    // field instead of calling getValue therefore shows itself by answering -1. The base call also
    // keeps the usual change handling.
    void setValue(const int& v, KelClient* client) override
    {
        ++fStores;
        fOther = v;
        KelNum<int>::setValue(-1, client);
    }
    int fOther { 100 };
    int fStores { 0 };
};

TEST(KelNum, OperatorsGoThroughTheVirtualAccessors)
{
    Elsewhere n;
    // The operator reads 100 through getValue and stores 105 through setValue. The postfix step
    // then answers 105 and leaves 106, which makes two stores in all.
    EXPECT_EQ(n += 5, 105);
    EXPECT_EQ(n++, 105);
    EXPECT_EQ(static_cast<int>(n), 106);
    EXPECT_EQ(n.fStores, 2);

    // Reading into a value goes through getValue too, hence 106 and not -1.
    KelData value;
    n.getKelData(value);
    EXPECT_EQ(static_cast<int>(value), 106);

    // The copy takes the stored field, not what getValue answers.
    KelNum<int> copy(n);
    EXPECT_EQ(static_cast<int>(copy), -1);
}

TEST(KelNum, ValuesCarryTheTypeCodeOfT)
{
    // One value is used throughout, so each call has to replace the type code left by the call
    // before. getKelData returns the value it filled, which allows the chained getType.
    KelData value;
    EXPECT_EQ(KelNum<bool>(true).getKelData(value).getType(), kelBooleanType);
    EXPECT_EQ(KelNum<char>('a').getKelData(value).getType(), kelCharType);
    EXPECT_EQ(KelNum<unsigned char>(1).getKelData(value).getType(), kelUCharType);
    EXPECT_EQ(KelNum<short>(1).getKelData(value).getType(), kelShortType);
    EXPECT_EQ(KelNum<unsigned short>(1).getKelData(value).getType(), kelUShortType);
    EXPECT_EQ(KelNum<int>(1).getKelData(value).getType(), kelIntType);
    EXPECT_EQ(KelNum<unsigned int>(1).getKelData(value).getType(), kelUIntType);
    EXPECT_EQ(KelNum<long>(1).getKelData(value).getType(), kelLongType);
    EXPECT_EQ(KelNum<unsigned long>(1).getKelData(value).getType(), kelULongType);
    EXPECT_EQ(KelNum<float>(1).getKelData(value).getType(), kelFloatType);
    EXPECT_EQ(KelNum<double>(1).getKelData(value).getType(), kelDoubleType);
}

TEST(KelNum, SetKelDataConvertsByTheValueModelAndFiresOnce)
{
    Watched<unsigned short> w(0);
    w.number.setKelData(KelData(70000));
    // 70000 does not fit 16 bits. The expected number is taken from the value class's own
    // conversion, so the test asks for agreement between the two and not for a particular rule.
    EXPECT_EQ(static_cast<unsigned short>(w.number), static_cast<unsigned short>(KelData(70000)));
    EXPECT_EQ(w.listener.fCalls, 1);

    Watched<int> fromText(0);
    KelString text("42");
    fromText.number.setKelData(KelData(text));
    EXPECT_EQ(static_cast<int>(fromText.number), static_cast<int>(KelData(text)));
}

TEST(KelNum, SetEqualToIgnoresANumberOfAnotherKind)
{
    Watched<int> w(1);
    // A long is refused although 7 would fit an int: the kinds must be the same. A refused number
    // neither stores nor fires.
    w.number.setEqualTo(KelNum<long>(7));
    EXPECT_EQ(static_cast<int>(w.number), 1);
    EXPECT_EQ(w.listener.fCalls, 0);

    w.number.setEqualTo(KelNum<int>(7));
    EXPECT_EQ(static_cast<int>(w.number), 7);
    EXPECT_EQ(w.listener.fCalls, 1);
}

// With null the create function makes a number of value 0, with an object it makes a copy. The
// caller owns either one.
TEST(KelNum, CreateFunctionCopiesTheStoredFieldWithoutProbes)
{
    // Watched has put a probe on the source, which is what gives the missing probes of the copy
    // their meaning.
    Watched<int> w(9);
    std::unique_ptr<KelProbeObject> blank(KelNum<int>::_kelCreateObject(nullptr));
    std::unique_ptr<KelProbeObject> copy(KelNum<int>::_kelCreateObject(&w.number));
    EXPECT_EQ(static_cast<int>(dynamic_cast<KelNum<int>&>(*blank)), 0);
    EXPECT_EQ(static_cast<int>(dynamic_cast<KelNum<int>&>(*copy)), 9);
    EXPECT_FALSE(copy->hasProbes());
    // The copy comes from the heap, so it must not count as inline; handles count only referents
    // that are not inline.
    EXPECT_FALSE(copy->isInline());
}

} // namespace
