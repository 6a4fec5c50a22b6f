// The original run-time's string and number helpers.
#include <platform/crt.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Converts numbers to text and compares or recases strings with plain loops. The integer functions
// all end in digitsOf, which takes an unsigned magnitude and a separate sign, so its callers must
// settle sign and width first. Comparison folds ASCII letters only, while _strupr and _strlwr
// follow the C locale. Integer text goes to the caller's buffer; _ecvt returns a buffer kept for
// each thread.
int lowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

char* digitsOf(unsigned long value, bool negative, char* buffer, int radix)
{
    if (!buffer)
        return buffer;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char reversed[33];
    int count = 0;
    // Remainders come out last digit first, hence the backward copy below: 26 in radix 16 gives
    // 'a', then '1', and is written "1a". Testing at the end lets 0 yield "0".
    do {
        reversed[count++] = "0123456789abcdefghijklmnopqrstuvwxyz"[value % static_cast<unsigned>(radix)];
        value /= static_cast<unsigned>(radix);
    } while (value != 0);
    char* out = buffer;
    if (negative)
        *out++ = '-';
    while (count > 0)
        *out++ = reversed[--count];
    *out = '\0';
    return buffer;
}

char* signedDigits(long value, char* buffer, int radix)
{
    // Subtracting from unsigned zero gives the magnitude even of the lowest long, whose signed
    // negation would overflow.
    if (radix == 10 && value < 0)
        return digitsOf(0ul - static_cast<unsigned long>(value), true, buffer, radix);
    return digitsOf(static_cast<unsigned long>(value), false, buffer, radix);
}

} // namespace

int _stricmp(const char* left, const char* right)
{
    if (!left || !right)
        return _NLSCMPERROR;
    return _strnicmp(left, right, static_cast<std::size_t>(-1));
}

int _strnicmp(const char* left, const char* right, std::size_t count)
{
    if (!left || !right)
        return _NLSCMPERROR;
    for (std::size_t i = 0; i < count; ++i) {
        int a = lowerAscii(static_cast<unsigned char>(left[i]));
        int b = lowerAscii(static_cast<unsigned char>(right[i]));
        if (a != b)
            return a - b;
        // a equals b here, so both strings have ended; reading on would pass their terminators.
        if (a == 0)
            break;
    }
    return 0;
}

char* _strupr(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

char* _strlwr(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

char* _itoa(int value, char* buffer, int radix)
{
    // Going through unsigned keeps the width of int: -1 in radix 16 is "ffffffff" even where long
    // is wider.
    if (radix != 10)
        return digitsOf(static_cast<unsigned>(value), false, buffer, radix);
    return signedDigits(value, buffer, radix);
}

char* _ltoa(long value, char* buffer, int radix)
{
    return signedDigits(value, buffer, radix);
}

char* _ultoa(unsigned long value, char* buffer, int radix)
{
    return digitsOf(value, false, buffer, radix);
}

// Lets printf round, then takes the digits and exponent apart: 123.456 with count 4 prints as
// 1.235e+02, giving "1235" and a decimal point after digit 3. The result lasts until the same
// thread's next call.
char* _ecvt(double value, int count, int* decimalPoint, int* sign)
{
    constexpr int kSignificant = 17;
    thread_local char digits[_CVTBUFSIZE + 1];

    int point = 0;
    int length = count < 0 ? 0 : count > _CVTBUFSIZE ? _CVTBUFSIZE : count;
    // signbit also reports a negative zero, which a comparison with 0 would miss.
    if (sign)
        *sign = std::signbit(value) ? 1 : 0;

    if (!std::isfinite(value)) {
        const char* text = std::isinf(value) ? "1#INF" : "1#QNAN";
        std::snprintf(digits, sizeof digits, "%s", text);
        point = 1;
    } else if (value == 0.0) {
        std::memset(digits, '0', static_cast<std::size_t>(length));
        digits[length] = '\0';
    } else {
        int shown = length < kSignificant ? length : kSignificant;
        char scientific[64];
        // "d.ddde+x": the digits, rounded, and the exponent of the first one.
        std::snprintf(scientific, sizeof scientific, "%.*e", shown > 0 ? shown - 1 : 0, std::fabs(value));
        int exponent = 0;
        const char* e = std::strchr(scientific, 'e');
        std::sscanf(e + 1, "%d", &exponent);
        point = exponent + 1;
        int written = 0;
        for (const char* p = scientific; p < e && written < shown; ++p) {
            if (*p != '.')
                digits[written++] = *p;
        }
        // Digits asked for beyond the 17th are filled with zeros.
        while (written < length)
            digits[written++] = '0';
        digits[length] = '\0';
    }
    if (decimalPoint)
        *decimalPoint = point;
    return digits;
}
