// The user's language, from the locale variables of the environment.
#include <platform/kernel.hpp>

#include <cstring>
#include <string>

namespace {

struct Language {
    const char* code;
    WORD primary;
};

// ISO 639-1 codes and their primary language numbers.
constexpr Language kLanguages[] = {
    { "ar", 0x01 }, { "bg", 0x02 }, { "ca", 0x03 }, { "zh", LANG_CHINESE }, { "cs", 0x05 }, { "da", 0x06 },
    { "de", 0x07 }, { "el", 0x08 }, { "en", LANG_ENGLISH }, { "es", 0x0a }, { "fi", 0x0b }, { "fr", 0x0c },
    { "he", 0x0d }, { "hu", 0x0e }, { "is", 0x0f }, { "it", 0x10 }, { "ja", LANG_JAPANESE }, { "ko", LANG_KOREAN },
    { "nl", 0x13 }, { "nb", 0x14 }, { "no", 0x14 }, { "pl", 0x15 }, { "pt", 0x16 }, { "ro", 0x18 },
    { "ru", 0x19 }, { "hr", 0x1a }, { "sk", 0x1b }, { "sq", 0x1c }, { "sv", 0x1d }, { "th", 0x1e },
    { "tr", 0x1f }, { "id", 0x21 }, { "uk", 0x22 }, { "sl", 0x24 }, { "et", 0x25 }, { "lv", 0x26 },
    { "lt", 0x27 }, { "vi", 0x2a },
};

constexpr WORD kSublangEnglishUS = 0x01;

std::string localeValue()
{
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, so the first usable value decides and
    // the order must stay.
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        char buffer[128];
        const DWORD length = GetEnvironmentVariable(name, buffer, sizeof buffer);
        // A length of 0, or of 128 and more, moves on to the next variable, so the longest value
        // taken has 127 characters.
        if (length > 0 && length < sizeof buffer)
            return buffer;
    }
    return {};
}

} // namespace

LANGID GetUserDefaultLangID()
{
    const std::string value = localeValue();
    // "de_DE.UTF-8" gives "de" and "C.UTF-8" gives "C"; without a separator, substr gets npos and
    // keeps the whole value.
    const std::string code = value.substr(0, value.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX")
        return MAKELANGID(LANG_ENGLISH, kSublangEnglishUS);
    // The comparison is exact, so "DE" matches no entry.
    for (const Language& language : kLanguages) {
        if (code == language.code)
            return MAKELANGID(language.primary, SUBLANG_DEFAULT);
    }
    // A locale that is set but not listed gives the neutral language, while an unset one has
    // already given US English.
    return MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
}
