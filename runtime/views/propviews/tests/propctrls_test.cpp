// The property list view's own decisions on typed input: the characters a
// text row's edit control takes over its selection, the numbers each
// numeric type refuses, and the double click across the list and the edit
// control, timed by message times.
#include <propctrls.hpp>

#include <keldata.hpp>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* fWhat;
    int fType;
    const char* fText;
    long fStart;
    long fEnd;
    UINT fCh;
    bool fAccepted;
};

const KeyCase kKeyCases[] = {
    { "a sign after the start of an int", kelIntType, "12", 2, 2, '-', false },
    { "a sign over all of an int", kelIntType, "12", 0, 2, '-', true },
    { "a sign at the start of an empty int", kelIntType, "", 0, 0, '-', true },
    { "a second sign in front of the first", kelIntType, "-5", 0, 0, '-', false },
    { "a sign over the sign", kelIntType, "-5", 0, 1, '-', true },
    { "a '+' on a numeric row", kelIntType, "", 0, 0, '+', false },
    { "a second point at the end of a float", kelFloatType, "1.5", 3, 3, '.', false },
    { "a point over all of a float", kelFloatType, "1.5", 0, 3, '.', true },
    { "a point in a double", kelDoubleType, "15", 1, 1, '.', true },
    { "a point in front of a sign", kelDoubleType, "-5", 0, 0, '.', false },
    { "a point in an int", kelIntType, "15", 1, 1, '.', false },
    { "a point in a long", kelLongType, "15", 2, 2, '.', false },
    { "a sign on an unsigned char", kelUCharType, "", 0, 0, '-', false },
    { "a sign over all of an unsigned short", kelUShortType, "12", 0, 2, '-', false },
    { "a sign on an unsigned int", kelUIntType, "1", 0, 1, '-', false },
    { "a sign on an unsigned long", kelULongType, "", 0, 0, '-', false },
    { "a sign on a char", kelCharType, "", 0, 0, '-', true },
    { "a digit in front of a sign", kelIntType, "-5", 0, 0, '7', false },
    { "a digit after a sign", kelIntType, "-5", 1, 1, '7', true },
    { "a digit over a selected sign", kelIntType, "-5", 0, 1, '7', true },
    { "a digit in an empty int", kelIntType, "", 0, 0, '0', true },
    { "a nine", kelShortType, "1", 1, 1, '9', true },
    { "backspace", kelIntType, "12", 2, 2, 8, true },
    { "a letter on a numeric row", kelIntType, "12", 2, 2, 'a', false },
    { "a space on a numeric row", kelDoubleType, "12", 2, 2, ' ', false },
    { "Ctrl+A on a numeric row", kelIntType, "12", 0, 0, 1, true },
    { "Ctrl+C on a numeric row", kelIntType, "12", 0, 0, 3, true },
    { "Ctrl+V on a numeric row", kelIntType, "12", 0, 0, 22, true },
    { "Ctrl+X on a numeric row", kelIntType, "12", 0, 0, 24, true },
    { "Ctrl+Z on a numeric row", kelIntType, "12", 0, 0, 26, true },
    { "Ctrl+B on a numeric row", kelIntType, "12", 0, 0, 2, false },
    { "a point on a string row", kelStringType, "1.5", 3, 3, '.', true },
    { "a letter on a string row", kelStringType, "", 0, 0, 'x', true },
    { "a sign on a string row", kelStringType, "-", 0, 0, '-', true },
    { "a point on an atom row", kelAtomType, "a.b", 1, 1, '.', true },
    { "a space on an atom row", kelAtomType, "", 0, 0, ' ', true },
};

TEST(PropertyEditFilter, TakesOnlyTheCharactersTheRowsTypeCanHoldAtTheSelection)
{
    for (const KeyCase& each : kKeyCases)
        EXPECT_EQ(kelPropertyKeyAccepted(each.fType, KelString(each.fText), each.fStart, each.fEnd, each.fCh),
                  each.fAccepted)
            << each.fWhat;
}

struct RangeCase {
    int fType;
    const char* fText;
    bool fRefused;
};

const RangeCase kRangeCases[] = {
    { kelCharType, "-128", false },
    { kelCharType, "127", false },
    { kelCharType, "-129", true },
    { kelCharType, "128", true },
    { kelUCharType, "0", false },
    { kelUCharType, "255", false },
    { kelUCharType, "256", true },
    { kelUCharType, "300", true },
    { kelUCharType, "-1", true },
    { kelShortType, "-32768", false },
    { kelShortType, "32767", false },
    { kelShortType, "-32769", true },
    { kelShortType, "32768", true },
    { kelUShortType, "0", false },
    { kelUShortType, "65535", false },
    { kelUShortType, "65536", true },
    { kelUShortType, "-1", true },
    { kelIntType, "-2147483648", false },
    { kelIntType, "2147483647", false },
    { kelIntType, "-2147483649", true },
    { kelIntType, "2147483648", true },
    { kelLongType, "-2147483648", false },
    { kelLongType, "2147483648", true },
    { kelUIntType, "0", false },
    { kelUIntType, "4294967295", false },
    { kelUIntType, "4294967296", true },
    { kelUIntType, "-1", true },
    { kelULongType, "4294967295", false },
    { kelULongType, "-1", true },
    { kelFloatType, "3.4028234663852886e38", false },
    { kelFloatType, "-3.4028234663852886e38", false },
    { kelFloatType, "3.41e38", true },
    { kelFloatType, "-3.41e38", true },
    { kelFloatType, "1e300", true },
    { kelDoubleType, "1e300", false },
    { kelDoubleType, "-1e300", false },
    { kelDoubleType, "1e400", true },
    { kelDoubleType, "-1e400", true },
    { kelDoubleType, "1e-400", false },
};

TEST(PropertyEditRange, RefusesNumbersOutsideTheirTypeAtBothEnds)
{
    for (const RangeCase& each : kRangeCases)
        EXPECT_EQ(kelPropertyDataOverflows(KelString(each.fText), each.fType), each.fRefused)
            << "type " << each.fType << " text " << each.fText;
}

TEST(PropertyEditRange, RefusesTextThatIsNoNumberOnEveryNumericRow)
{
    const int numeric[] = { kelCharType, kelUCharType, kelShortType, kelUShortType, kelIntType,
                            kelUIntType, kelLongType, kelULongType, kelFloatType, kelDoubleType };
    for (int type : numeric) {
        for (const char* text : { "", "abc", "12abc", "-", ".", "nan", "inf", "1 2" })
            EXPECT_TRUE(kelPropertyDataOverflows(KelString(text), type)) << "type " << type << " '" << text << "'";
        EXPECT_FALSE(kelPropertyDataOverflows(KelString(" 12 "), type)) << "type " << type;
    }
}

TEST(PropertyEditRange, NeverRefusesRowsThatAreNotNumbers)
{
    for (int type : { kelBooleanType, kelAtomType, kelStringType, kelEnumType, kelColorType })
        for (const char* text : { "", "abc", "1e400" })
            EXPECT_FALSE(kelPropertyDataOverflows(KelString(text), type)) << "type " << type << " '" << text << "'";
}

TEST(PropertyEditDoubleClick, IsTimedByMessageTimesInMilliseconds)
{
    EXPECT_TRUE(kelPropertySecondClick(1000, 1000, 500));
    EXPECT_TRUE(kelPropertySecondClick(1000, 1500, 500));
    EXPECT_FALSE(kelPropertySecondClick(1000, 1501, 500));
    // Half a second apart within one calendar second is no double click at
    // a 400 ms setting.
    EXPECT_FALSE(kelPropertySecondClick(10000, 10500, 400));
    // Across the wrap of the message clock.
    EXPECT_TRUE(kelPropertySecondClick(0xFFFFFF00u, 0x50u, 500));
    EXPECT_FALSE(kelPropertySecondClick(0xFFFFFF00u, 0x200u, 500));
}

} // namespace
