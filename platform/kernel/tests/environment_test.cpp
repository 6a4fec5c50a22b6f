// Environment variables: the value and the size a caller needs, a missing
// variable, removal, and names that cannot be variables.
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

TEST(Environment, ValuesAreCopiedOnlyWhenTheyFit)
{
    ASSERT_TRUE(SetEnvironmentVariable("TW_ENVIRONMENT_TEST", "twelve chars"));
    char buffer[16] = {};
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", nullptr, 0), 13u) << "the size with its terminator";
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, 12), 13u);
    EXPECT_STREQ(buffer, "") << "nothing written when it does not fit";
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, 13), 12u);
    EXPECT_STREQ(buffer, "twelve chars");

    ASSERT_TRUE(SetEnvironmentVariable("TW_ENVIRONMENT_TEST", nullptr));
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

    for (const char* bad : { "", "A=B" }) {
        EXPECT_FALSE(SetEnvironmentVariable(bad, "x")) << bad;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(GetEnvironmentVariable(bad, buffer, sizeof buffer), 0u);
    }
}
