// Environment variables: the value and the size a caller needs, a missing
// variable, removal, and names that cannot be variables; the user's language
// read from the locale variables.
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

TEST(Environment, ValuesAreCopiedOnlyWhenTheyFit)
{
    ASSERT_TRUE(SetEnvironmentVariable("TW_ENVIRONMENT_TEST", "twelve chars"));
    // The value has 12 characters and needs 13 bytes with its terminator, so a size of 12 is one
    // short and 13 just fits.
    char buffer[16] = {};
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", nullptr, 0), 13u) << "the size with its terminator";
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, 12), 13u);
    EXPECT_STREQ(buffer, "") << "nothing written when it does not fit";
    // On success the count leaves out the terminator, 12 here, while a refusal gives the 13
    // needed. A caller tells them apart by comparing the result with its buffer size.
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, 13), 12u);
    EXPECT_STREQ(buffer, "twelve chars");

    // A null value removes the variable. The lookup then returns 0, and the last error says why.
    ASSERT_TRUE(SetEnvironmentVariable("TW_ENVIRONMENT_TEST", nullptr));
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariable("TW_ENVIRONMENT_TEST", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

    // A name cannot be empty or contain '=', which parts name from value in the environment.
    // Reading such a name yields 0 as well.
    for (const char* bad : { "", "A=B" }) {
        EXPECT_FALSE(SetEnvironmentVariable(bad, "x")) << bad;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(GetEnvironmentVariable(bad, buffer, sizeof buffer), 0u);
    }
}

namespace {

// The locale variables, put back afterwards.
class LocaleVariables {
public:
    LocaleVariables()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is saved as nullopt, apart from one set to an empty string, so
            // that restoring can remove it again. The entries follow the order of kNames.
            fSaved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleVariables()
    {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            SetEnvironmentVariable(kNames[i], fSaved[i] ? fSaved[i]->c_str() : nullptr);
    }
    void set(const char* all, const char* messages, const char* lang)
    {
        // All three are written for each case, null removing the variable, so nothing carries over
        // from the case before.
        SetEnvironmentVariable("LC_ALL", all);
        SetEnvironmentVariable("LC_MESSAGES", messages);
        SetEnvironmentVariable("LANG", lang);
    }
    static constexpr const char* kNames[] = { "LC_ALL", "LC_MESSAGES", "LANG" };

private:
    std::vector<std::optional<std::string>> fSaved;
};

TEST(Environment, TheUsersLanguageComesFromTheFirstLocaleVariableSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        LANGID expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty LC_ALL counts as unset, so
    // "de_DE@euro" decides its row. No locale, "C" and "POSIX" mean English, and an unknown
    // language gives the neutral one.
    const Case cases[] = {
        { nullptr, nullptr, nullptr, MAKELANGID(LANG_ENGLISH, 1) },
        { nullptr, nullptr, "C", MAKELANGID(LANG_ENGLISH, 1) },
        { nullptr, nullptr, "POSIX", MAKELANGID(LANG_ENGLISH, 1) },
        { nullptr, nullptr, "ja_JP.UTF-8", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) },
        { nullptr, "ko_KR", "en_US.UTF-8", MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT) },
        { "zh_CN.GB18030", "de_DE", "fr_FR", MAKELANGID(LANG_CHINESE, SUBLANG_DEFAULT) },
        { "", nullptr, "de_DE@euro", MAKELANGID(0x07, SUBLANG_DEFAULT) },
        { nullptr, nullptr, "xx_YY", MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) },
    };
    // Made before the loop, since the constructor must read the values before set() overwrites
    // them.
    LocaleVariables saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " + (c.lang ? c.lang : "-"));
        saved.set(c.all, c.messages, c.lang);
        const LANGID id = GetUserDefaultLangID();
        EXPECT_EQ(id, c.expected);
        // The low ten bits hold the primary language and the bits above them the sublanguage:
        // Japanese, 0x11 with sublanguage 1, is 0x0411, and the mask gives back 0x11.
        EXPECT_EQ(PRIMARYLANGID(id), c.expected & 0x3ff);
    }
}

} // namespace
