// Checks of message texts against their arguments, and printf formats
// rewritten into numbered inserts. The insert syntax read here is the one the
// platform's formatter fills ("%1!s!", "%n", "%%", "%0" ending the text).
#include "messageinserts.hpp"

#include <cstring>

namespace {

constexpr int kMaxInsert = 99;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool kelInsertsFitArguments(const char* message, const KelString::MessageArgument* arguments, int count)
{
    for (const char* p = message ? message : ""; *p; ++p) {
        if (*p != '%')
            continue;
        const char next = p[1];
        // "%0" ends the message; a lone "%" at the end is a percent sign.
        if (next == '\0' || next == '0')
            return true;
        ++p;
        if (!isDigit(next))
            continue;
        int number = next - '0';
        if (isDigit(p[1])) {
            number = number * 10 + (p[1] - '0');
            ++p;
        }
        char conversion = 's';
        if (p[1] == '!') {
            const char* close = std::strchr(p + 2, '!');
            if (!close)
                return false;
            conversion = close > p + 2 ? close[-1] : '\0';
            p = close;
        }
        if (number > count)
            return false;
        if (conversion == 's' && !arguments[number - 1].isText())
            return false;
    }
    return true;
}

bool kelInsertsFromPrintfFormat(const char* format, std::string& message)
{
    message.clear();
    int inserts = 0;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            message += *p;
            continue;
        }
        if (p[1] == '%') {
            message += "%%";
            ++p;
            continue;
        }
        const char* spec = p + 1;
        const char* letter = spec;
        while (*letter && std::strchr("-+ #0123456789.hl", *letter))
            ++letter;
        if (!isLetter(*letter) || ++inserts > kMaxInsert)
            return false;
        message += '%';
        message += std::to_string(inserts);
        message += '!';
        message.append(spec, letter + 1);
        message += '!';
        p = letter;
    }
    return true;
}
