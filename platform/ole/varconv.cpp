// VariantChangeType: conversions between the scalar kinds of a VARIANT and
// its text. Every source scalar is first read as one of a few plain values
// (an integer, a real, a currency, a date, a truth value or a text) and that
// value is then written as the target kind, so that each pair of kinds follows
// the same rules. Texts have one fixed, locale-free form (see ole.hpp).
#include "oledate.hpp"
#include "varianttype.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace tw::ole;

namespace {

// --- The plain value a source is read as -------------------------------------------

enum class Kind { Empty, Int, Real, Cy, Date, Bool, Text };

// The default is Empty with integer 0, which lets toBool read an empty value as false without a
// case for it.
struct Value {
    Kind kind { Kind::Empty };
    long long integer { 0 };  // Int, Bool (-1 or 0), Cy (scaled by 10000)
    double real { 0 };        // Real, Date
    bool single { false };    // a Real that came from VT_R4
    // Borrowed from the source VARIANT, which must outlive this value.
    BSTR text { nullptr };    // Text, not owned
};

constexpr long long kCyScale = 10000;

// Gives nothing for the types not listed, such as VT_NULL, VT_ERROR, VT_I8, VT_DECIMAL and the
// interfaces. Those can only become VT_EMPTY or be copied as their own type, both of which convert
// settles before calling this.
std::optional<Value> readScalar(const VARIANT& v)
{
    Value value;
    auto integer = [&](long long n) {
        value.kind = Kind::Int;
        value.integer = n;
        return value;
    };
    switch (v.vt) {
    case VT_EMPTY:
        return value;
    // The cast makes the result independent of whether plain char is signed: the byte 0xFF reads
    // as -1, not 255.
    case VT_I1: return integer(static_cast<signed char>(v.cVal));
    case VT_UI1: return integer(v.bVal);
    case VT_I2: return integer(v.iVal);
    case VT_UI2: return integer(v.uiVal);
    case VT_I4: return integer(v.lVal);
    case VT_UI4: return integer(v.ulVal);
    case VT_INT: return integer(v.intVal);
    case VT_UINT: return integer(v.uintVal);
    case VT_R4:
        value.kind = Kind::Real;
        value.real = v.fltVal;
        value.single = true;
        return value;
    case VT_R8:
        value.kind = Kind::Real;
        value.real = v.dblVal;
        return value;
    case VT_DATE:
        value.kind = Kind::Date;
        value.real = v.date;
        return value;
    case VT_CY:
        value.kind = Kind::Cy;
        value.integer = v.cyVal.int64;
        return value;
    case VT_BOOL:
        value.kind = Kind::Bool;
        // Any nonzero boolVal counts as true and becomes -1, so a true value turns into the number
        // -1, not 1.
        value.integer = v.boolVal ? -1 : 0;
        return value;
    case VT_BSTR:
        value.kind = Kind::Text;
        value.text = v.bstrVal;
        return value;
    default:
        return std::nullopt;
    }
}

// --- Numbers ----------------------------------------------------------------------

double roundHalfEven(double x)
{
    // Taking the floor keeps the rest between 0 and 1 for negative numbers too. 2.5 gives 2 and
    // 3.5 gives 4; -2.5 has floor -3 and rest 0.5, and as -3 is odd it goes up to -2. NaN and the
    // infinities pass through for fitsInt64 to refuse.
    double floor = std::floor(x);
    double rest = x - floor;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0))
        floor += 1;
    return floor;
}

// The upper bound is 2^63 and excluded, because the largest long long has no exact double and
// would round up to it. NaN fails both comparisons.
bool fitsInt64(double x)
{
    return x >= -9223372036854775808.0 && x < 9223372036854775808.0;
}

// Integer / 10000 to the nearest, halves to even.
long long cyToInteger(long long cy)
{
    // Division cuts toward zero and the rest takes the sign of cy, so rounding moves away from
    // zero. 25000 gives 2, 35000 gives 4, and -15000 gives quotient -1, rest -5000 and so -2.
    long long quotient = cy / kCyScale;
    long long rest = cy % kCyScale;
    long long magnitude = rest < 0 ? -rest : rest;
    if (magnitude > kCyScale / 2 || (magnitude == kCyScale / 2 && quotient % 2 != 0))
        quotient += rest < 0 ? -1 : 1;
    return quotient;
}

// --- Texts --------------------------------------------------------------------------

// The text as ASCII without surrounding blanks; nothing when it holds other
// characters, which no number or date contains.
std::optional<std::string> asciiOf(BSTR text)
{
    std::string ascii;
    UINT length = SysStringLen(text);
    for (UINT i = 0; i < length; ++i) {
        if (text[i] == 0 || text[i] >= 0x80)
            return std::nullopt;
        ascii.push_back(static_cast<char>(text[i]));
    }
    std::size_t first = ascii.find_first_not_of(" \t");
    // A null, empty or all-blank text ends here as an empty string. The number readers refuse that
    // as a type mismatch; it does not count as zero.
    if (first == std::string::npos)
        return std::string();
    std::size_t last = ascii.find_last_not_of(" \t");
    return ascii.substr(first, last - first + 1);
}

// Folds only A to Z, so the result does not depend on the C locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as written: [sign] digits [. digits] [e [sign] digits], or
// a signed "inf", "infinity" or "nan".
struct Decimal {
    bool negative { false };
    // The views point into the scanned text and are valid only while it lives. Either may be
    // empty, but both are only for a special word.
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool hasExponent { false };
    long exponent { 0 };
    bool special { false };
    std::string_view unsignedText;  // the whole text after its sign
};

// Splits the text without computing its value: "-12.50e3" gives negative, "12", "50" and exponent
// 3. parseReal, parseInteger and parseCy all start here, so they accept the same spellings.
std::optional<Decimal> scanDecimal(std::string_view text)
{
    Decimal d;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        d.negative = text[at++] == '-';
    d.unsignedText = text.substr(at);
    for (std::string_view word : { "inf", "infinity", "nan" }) {
        if (equalsIgnoringCase(d.unsignedText, word)) {
            d.special = true;
            return d;
        }
    }
    std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    d.integerDigits = text.substr(start, at - start);
    if (at < text.size() && text[at] == '.') {
        start = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        d.fractionDigits = text.substr(start, at - start);
    }
    // One side of the point may be missing: "5." and ".5" pass, while ".", "+" and the empty text
    // do not.
    if (d.integerDigits.empty() && d.fractionDigits.empty())
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        d.hasExponent = true;
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at == text.size() || !isDigit(text[at]))
            return std::nullopt;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Stops growing after six significant digits, at 999999 at most, which fits a 32-bit
            // long. Further digits are still consumed, so a very long exponent is out of range,
            // not malformed.
            if (d.exponent < 100000)
                d.exponent = d.exponent * 10 + (text[at] - '0');
        }
        if (negativeExponent)
            d.exponent = -d.exponent;
    }
    // The whole text has to be the number: "12abc" and "1 2" are refused.
    if (at != text.size())
        return std::nullopt;
    return d;
}

// Whether a number too far from 1 to be represented is large (rather than
// tiny): the power of ten of its first significant digit.
bool isLarge(const Decimal& d)
{
    // "1e400" has order 0 and sum 400, so it is large; "0.001e-400" has order -3 and sum -403, so
    // it is tiny. A number of zeros only counts as not large.
    long order = 0;
    std::size_t lead = d.integerDigits.find_first_not_of('0');
    if (lead != std::string_view::npos) {
        order = long(d.integerDigits.size() - lead) - 1;
    } else {
        std::size_t fractionLead = d.fractionDigits.find_first_not_of('0');
        if (fractionLead == std::string_view::npos)
            return false;
        order = -long(fractionLead) - 1;
    }
    return order + d.exponent > 0;
}

// scanDecimal settles the grammar and from_chars the value. from_chars gets the text after the
// sign, because it does not accept a leading plus.
template <typename Real>
HRESULT parseReal(std::string_view text, Real& out)
{
    std::optional<Decimal> d = scanDecimal(text);
    if (!d)
        return DISP_E_TYPEMISMATCH;
    Real magnitude = 0;
    auto [end, error] = std::from_chars(d->unsignedText.data(),
                                        d->unsignedText.data() + d->unsignedText.size(), magnitude);
    // from_chars reports too large and too small with the same error. "1e400" becomes an overflow,
    // while "1e-400" is taken as zero.
    if (error == std::errc::result_out_of_range) {
        if (isLarge(*d))
            return DISP_E_OVERFLOW;
        magnitude = 0;
    } else if (error != std::errc() || end != d->unsignedText.data() + d->unsignedText.size()) {
        return DISP_E_TYPEMISMATCH;
    }
    // The sign is put back last, so "-0" gives a negative zero.
    out = d->negative ? -magnitude : magnitude;
    return S_OK;
}

// Accumulates digits into a magnitude bounded by `limit`.
bool addDigits(unsigned long long& value, std::string_view digits, unsigned long long limit)
{
    for (char c : digits) {
        unsigned digit = unsigned(c - '0');
        // Tested before multiplying, so the product cannot wrap. With limit 255 and value 25,
        // digit 5 passes because 250 / 10 is 25, and digit 6 fails because 249 / 10 is 24. The
        // limit must be at least 9 for the subtraction to hold.
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

long long signedOf(unsigned long long magnitude, bool negative)
{
    // The magnitude 2^63 has no positive long long, so one less is negated and the one taken off
    // afterwards. Callers keep the magnitude within the limit for its sign.
    if (negative)
        return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
    return static_cast<long long>(magnitude);
}

// The range is checked after rounding, since the rounded number is what gets cast. NaN and the
// infinities end as an overflow.
HRESULT realToInteger(double x, long long& out)
{
    double rounded = roundHalfEven(x);
    if (!fitsInt64(rounded))
        return DISP_E_OVERFLOW;
    out = static_cast<long long>(rounded);
    return S_OK;
}

HRESULT parseInteger(std::string_view text, long long& out)
{
    std::optional<Decimal> d = scanDecimal(text);
    if (!d)
        return DISP_E_TYPEMISMATCH;
    // A fraction or an exponent goes through a double and is rounded: "2.5" gives 2 and "1e3"
    // gives 1000. Plain digits are added up exactly, so "9007199254740993" keeps its last digit,
    // which a double would lose.
    if (d->special || d->hasExponent || !d->fractionDigits.empty()) {
        double x;
        HRESULT hr = parseReal(text, x);
        return FAILED(hr) ? hr : realToInteger(x, out);
    }
    // The negative side reaches one further than the positive, so the smallest long long can be
    // read.
    unsigned long long limit = d->negative ? 9223372036854775808ull : 9223372036854775807ull;
    unsigned long long magnitude = 0;
    if (!addDigits(magnitude, d->integerDigits, limit))
        return DISP_E_OVERFLOW;
    out = signedOf(magnitude, d->negative);
    return S_OK;
}

HRESULT realToCy(double x, long long& out)
{
    // Scaled before rounding, so that the fourth decimal is the one rounded: 1.5 becomes 15000.
    double scaled = roundHalfEven(x * kCyScale);
    if (!fitsInt64(scaled))
        return DISP_E_OVERFLOW;
    out = static_cast<long long>(scaled);
    return S_OK;
}

// Read digit by digit, so that amounts beyond a double's precision stay exact.
HRESULT parseCy(std::string_view text, long long& out)
{
    std::optional<Decimal> d = scanDecimal(text);
    if (!d)
        return DISP_E_TYPEMISMATCH;
    if (d->special || d->hasExponent) {
        double x;
        HRESULT hr = parseReal(text, x);
        return FAILED(hr) ? hr : realToCy(x, out);
    }
    unsigned long long limit = d->negative ? 9223372036854775808ull : 9223372036854775807ull;
    // Padded to exactly four digits, because appending them is what scales the amount by 10000.
    // "1.5" adds the digits 1 and 5000 to give 15000; without the padding it would be 15.
    std::string fraction(d->fractionDigits.substr(0, 4));
    fraction.resize(4, '0');
    unsigned long long magnitude = 0;
    if (!addDigits(magnitude, d->integerDigits, limit) || !addDigits(magnitude, fraction, limit))
        return DISP_E_OVERFLOW;
    if (d->fractionDigits.size() > 4) {
        std::string_view beyond = d->fractionDigits.substr(4);
        // The digits after the fourth decide the rounding, halves to even. "1.23455" has magnitude
        // 12345 and an exact half, and as 12345 is odd it becomes 12346. "1.23445" stays at 12344,
        // but "1.234451" is above the half and goes up to 12345.
        bool exactHalf = beyond[0] == '5' && beyond.find_first_not_of('0', 1) == std::string_view::npos;
        bool up = beyond[0] > '5' || (beyond[0] == '5' && (!exactHalf || magnitude % 2 != 0));
        if (up) {
            // Rounding up can pass the limit even when all the digits fitted.
            if (magnitude == limit)
                return DISP_E_OVERFLOW;
            ++magnitude;
        }
    }
    out = signedOf(magnitude, d->negative);
    return S_OK;
}

// --- Reading a plain value as each target kind -----------------------------------------

HRESULT toInteger(const Value& v, long long& out)
{
    switch (v.kind) {
    case Kind::Empty:
        out = 0;
        return S_OK;
    case Kind::Int:
    case Kind::Bool:
        out = v.integer;
        return S_OK;
    case Kind::Real:
    // A date is rounded as a plain number, halves to even, so its time of day can move it to the
    // next whole number.
    case Kind::Date:
        return realToInteger(v.real, out);
    case Kind::Cy:
        out = cyToInteger(v.integer);
        return S_OK;
    case Kind::Text: {
        std::optional<std::string> ascii = asciiOf(v.text);
        return ascii ? parseInteger(*ascii, out) : DISP_E_TYPEMISMATCH;
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT toReal(const Value& v, double& out)
{
    switch (v.kind) {
    case Kind::Empty:
        out = 0;
        return S_OK;
    case Kind::Int:
    case Kind::Bool:
        out = static_cast<double>(v.integer);
        return S_OK;
    case Kind::Real:
    case Kind::Date:
        out = v.real;
        return S_OK;
    case Kind::Cy:
        // Converted to double before dividing, so the decimals are kept: 15000 gives 1.5. Amounts
        // whose scaled value is beyond 2^53 may lose their last digits.
        out = static_cast<double>(v.integer) / kCyScale;
        return S_OK;
    case Kind::Text: {
        std::optional<std::string> ascii = asciiOf(v.text);
        return ascii ? parseReal(*ascii, out) : DISP_E_TYPEMISMATCH;
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT toSingle(const Value& v, float& out)
{
    // Parsed directly as a float; going through a double would round twice and could land on the
    // neighbouring float.
    if (v.kind == Kind::Text) {
        std::optional<std::string> ascii = asciiOf(v.text);
        return ascii ? parseReal(*ascii, out) : DISP_E_TYPEMISMATCH;
    }
    double x;
    HRESULT hr = toReal(v, x);
    if (FAILED(hr))
        return hr;
    // A finite number beyond the float range is refused before the cast. Infinities and NaN are
    // let through, since a float can hold them.
    if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max())
        return DISP_E_OVERFLOW;
    out = static_cast<float>(x);
    return S_OK;
}

HRESULT toCy(const Value& v, long long& out)
{
    switch (v.kind) {
    case Kind::Empty:
        out = 0;
        return S_OK;
    case Kind::Int:
    case Kind::Bool:
        // Compared with the divided limits, because the product itself could overflow. The largest
        // whole amount that passes is 922337203685477.
        if (v.integer > std::numeric_limits<long long>::max() / kCyScale
            || v.integer < std::numeric_limits<long long>::min() / kCyScale)
            return DISP_E_OVERFLOW;
        out = v.integer * kCyScale;
        return S_OK;
    case Kind::Real:
    case Kind::Date:
        return realToCy(v.real, out);
    case Kind::Cy:
        out = v.integer;
        return S_OK;
    case Kind::Text: {
        std::optional<std::string> ascii = asciiOf(v.text);
        return ascii ? parseCy(*ascii, out) : DISP_E_TYPEMISMATCH;
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT toDate(const Value& v, double& out)
{
    // Texts are left to parseDate; validDate is applied only to dates that come from numbers.
    if (v.kind == Kind::Text) {
        std::optional<std::string> ascii = asciiOf(v.text);
        return ascii ? parseDate(*ascii, 0, out) : DISP_E_TYPEMISMATCH;
    }
    double x;
    HRESULT hr = toReal(v, x);
    if (FAILED(hr))
        return hr;
    if (!validDate(x))
        return DISP_E_OVERFLOW;
    out = x;
    return S_OK;
}

HRESULT toBool(const Value& v, bool& out)
{
    if (v.kind == Kind::Text) {
        std::optional<std::string> ascii = asciiOf(v.text);
        if (!ascii)
            return DISP_E_TYPEMISMATCH;
        // The two words are tried first, and any other text has to be a number: "0.0" is false,
        // "-2" is true and "yes" is a type mismatch.
        if (equalsIgnoringCase(*ascii, "true") || equalsIgnoringCase(*ascii, "false")) {
            out = equalsIgnoringCase(*ascii, "true");
            return S_OK;
        }
        double x = 0;
        HRESULT hr = parseReal(*ascii, x);
        // As x starts at 0, a failed parse leaves false in out along with the error code.
        out = x != 0;
        return hr;
    }
    if (v.kind == Kind::Real || v.kind == Kind::Date) {
        out = v.real != 0;
        return S_OK;
    }
    // Covers Int, Bool, Cy and Empty. The scaled currency needs no division, because it is zero
    // exactly when the amount is.
    out = v.integer != 0;
    return S_OK;
}

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// Number. The type of the argument therefore decides the text.
template <typename Number>
std::string shortestText(Number x)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, end);
}

std::string cyText(long long cy)
{
    // Negated as an unsigned number, so the smallest long long has a magnitude too. The sign is
    // written separately, which keeps it for amounts such as -5000, written "-0.5".
    unsigned long long magnitude = cy < 0 ? 0ull - static_cast<unsigned long long>(cy)
                                          : static_cast<unsigned long long>(cy);
    std::string text = (cy < 0 ? "-" : "") + std::to_string(magnitude / kCyScale);
    unsigned fraction = static_cast<unsigned>(magnitude % kCyScale);
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%04u", fraction);
        std::string decimals(digits);
        // ".5000" becomes ".5". The fraction is not zero, so a nonzero digit is always found and
        // the point is never left alone at the end.
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += decimals;
    }
    return text;
}

HRESULT toText(const Value& v, BSTR& out)
{
    if (v.kind == Kind::Text) {
        out = SysAllocStringLen(v.text, SysStringLen(v.text));
        return out || !v.text ? S_OK : E_OUTOFMEMORY;
    }
    std::string text;
    switch (v.kind) {
    case Kind::Empty:
        break;
    case Kind::Int:
        text = std::to_string(v.integer);
        break;
    case Kind::Real:
        // A value from VT_R4 is written as a float again: 0.1 gives "0.1", where the widened
        // double would give "0.10000000149011612".
        text = v.single ? shortestText(static_cast<float>(v.real)) : shortestText(v.real);
        break;
    case Kind::Cy:
        text = cyText(v.integer);
        break;
    case Kind::Date: {
        HRESULT hr = formatDate(v.real, 0, text);
        if (FAILED(hr))
            return hr;
        break;
    }
    case Kind::Bool:
        text = v.integer ? "True" : "False";
        break;
    case Kind::Text:
        break;
    }
    std::u16string wide = twWideFromAnsi(text);
    out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return out ? S_OK : E_OUTOFMEMORY;
}

// --- Writing the target --------------------------------------------------------------

struct IntegerTarget {
    VARTYPE vt;
    long long min;
    long long max;
};

// The limits fit a long long even for the unsigned 32-bit types, so convert can test each target
// with one signed comparison.
constexpr std::array<IntegerTarget, 8> kIntegerTargets = { {
    { VT_I1, -128, 127 },
    { VT_UI1, 0, 255 },
    { VT_I2, -32768, 32767 },
    { VT_UI2, 0, 65535 },
    { VT_I4, -2147483648ll, 2147483647ll },
    { VT_UI4, 0, 4294967295ll },
    { VT_INT, -2147483648ll, 2147483647ll },
    { VT_UINT, 0, 4294967295ll },
} };

// A null result tells convert that the type is not one of the integer targets.
const IntegerTarget* integerTarget(VARTYPE vt)
{
    for (const IntegerTarget& target : kIntegerTargets) {
        if (target.vt == vt)
            return &target;
    }
    return nullptr;
}

// Expects an initialised, empty result. The type is set only after the value has been written, so
// a failed conversion leaves the result VT_EMPTY with nothing to free.
HRESULT convert(const VARIANT& source, VARTYPE vt, VARIANT& result)
{
    // Every source that gets here can become empty, even one readScalar cannot read.
    if (vt == VT_EMPTY)
        return S_OK;
    // Comes before readScalar so that types it does not know, such as VT_NULL and the interfaces,
    // can still be copied as themselves. VariantCopy duplicates a BSTR, so the result never shares
    // one with the source.
    if (source.vt == vt)
        return VariantCopy(&result, &source);
    std::optional<Value> value = readScalar(source);
    if (!value)
        return DISP_E_TYPEMISMATCH;

    if (const IntegerTarget* target = integerTarget(vt)) {
        long long n;
        HRESULT hr = toInteger(*value, n);
        if (FAILED(hr))
            return hr;
        // Out-of-range numbers are refused, not wrapped: "300" does not fit VT_UI1, and neither
        // does a true value, which is -1.
        if (n < target->min || n > target->max)
            return DISP_E_OVERFLOW;
        // Little-endian: the low bytes of the number are the target's payload.
        std::memcpy(&result.lVal, &n, payloadSize(vt));
        result.vt = vt;
        return S_OK;
    }

    HRESULT hr = DISP_E_TYPEMISMATCH;
    switch (vt) {
    case VT_R4:
        hr = toSingle(*value, result.fltVal);
        break;
    case VT_R8:
        hr = toReal(*value, result.dblVal);
        break;
    case VT_CY:
        hr = toCy(*value, result.cyVal.int64);
        break;
    case VT_DATE:
        hr = toDate(*value, result.date);
        break;
    case VT_BOOL: {
        bool truth = false;
        hr = toBool(*value, truth);
        result.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_BSTR:
        hr = toText(*value, result.bstrVal);
        break;
    default:
        break;
    }
    if (SUCCEEDED(hr))
        result.vt = vt;
    return hr;
}

// A by-reference source read as the value it points at, without taking
// ownership of anything.
HRESULT dereference(const VARIANT& source, VARIANT& scratch, const VARIANT*& value)
{
    // A value that is not by reference is used in place, and scratch then stays uninitialised.
    value = &source;
    if (!(source.vt & VT_BYREF))
        return S_OK;
    if (!source.byref)
        return E_INVALIDARG;
    VARTYPE base = static_cast<VARTYPE>(source.vt & ~VT_BYREF);
    if (base == VT_VARIANT) {
        value = source.pvarVal;
        // A reference to a VARIANT that is itself a reference to a VARIANT is refused, so the call
        // below goes one level deeper at most and a chain pointing at itself cannot loop.
        if (!isValidType(value->vt) || value->vt == (VT_BYREF | VT_VARIANT))
            return DISP_E_BADVARTYPE;
        return value->vt & VT_BYREF ? dereference(*value, scratch, value) : S_OK;
    }
    // A size of 0 means that the payload cannot be held in the scratch value, as with VT_DECIMAL.
    std::size_t size = payloadSize(base);
    if (size == 0)
        return DISP_E_TYPEMISMATCH;
    VariantInit(&scratch);
    std::memcpy(&scratch.lVal, source.byref, size);
    // From here scratch may hold the BSTR or interface pointer of the referenced variable. It must
    // not be passed to VariantClear, which would free or release what the variable still owns.
    scratch.vt = base;
    value = &scratch;
    return S_OK;
}

} // namespace

// The destination changes only after the conversion has succeeded; on every failure it keeps its
// former value.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE vt)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // The destination is checked too, because VariantClear refuses an unknown type and its old
    // content could then not be released.
    if (!isValidType(source->vt) || !isValidType(destination->vt) || !isValidType(vt))
        return DISP_E_BADVARTYPE;
    if (vt & VT_BYREF)
        return DISP_E_TYPEMISMATCH;
    // Has to live until convert returns, since value may point at it.
    VARIANT scratch;
    const VARIANT* value = nullptr;
    HRESULT hr = dereference(*source, scratch, value);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    hr = convert(*value, vt, result);
    if (FAILED(hr))
        return hr;
    // Cleared only now: the destination may be the source.
    VariantClear(destination);
    *destination = result;
    return S_OK;
}
