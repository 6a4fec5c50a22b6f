// VariantChangeType: one table of source kind and value, target kind, and
// the value or error that must come out, with the edges of every integer
// range, rounding to even, currency's four decimals, the date's day 0
// (1899-12-30) and the limits of dates, truth values and texts. Expected
// values are written out here, never taken from the conversion itself.
#include <platform/ole.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A VARIANT that owns what it holds.
class Var {
public:
    Var() { VariantInit(&fValue); }
    Var(const Var& other) : Var() { VariantCopy(&fValue, &other.fValue); }
    Var& operator=(const Var&) = delete;
    ~Var() { VariantClear(&fValue); }
    VARIANT& get() { return fValue; }
    const VARIANT& get() const { return fValue; }

private:
    VARIANT fValue;
};

template <typename Set>
Var make(VARTYPE vt, Set set)
{
    Var v;
    v.get().vt = vt;
    set(v.get());
    return v;
}

Var empty() { return Var(); }
Var i1(signed char n) { return make(VT_I1, [=](VARIANT& v) { v.cVal = static_cast<char>(n); }); }
Var ui1(unsigned char n) { return make(VT_UI1, [=](VARIANT& v) { v.bVal = n; }); }
Var i2(short n) { return make(VT_I2, [=](VARIANT& v) { v.iVal = n; }); }
Var ui2(unsigned short n) { return make(VT_UI2, [=](VARIANT& v) { v.uiVal = n; }); }
Var i4(long n) { return make(VT_I4, [=](VARIANT& v) { v.lVal = n; }); }
Var ui4(unsigned long n) { return make(VT_UI4, [=](VARIANT& v) { v.ulVal = n; }); }
Var intv(int n) { return make(VT_INT, [=](VARIANT& v) { v.intVal = n; }); }
Var uintv(unsigned n) { return make(VT_UINT, [=](VARIANT& v) { v.uintVal = n; }); }
Var r4(float x) { return make(VT_R4, [=](VARIANT& v) { v.fltVal = x; }); }
Var r8(double x) { return make(VT_R8, [=](VARIANT& v) { v.dblVal = x; }); }
// Currency in ten-thousandths: cy(25000) is 2.5.
Var cy(long long scaled) { return make(VT_CY, [=](VARIANT& v) { v.cyVal.int64 = scaled; }); }
Var date(double days) { return make(VT_DATE, [=](VARIANT& v) { v.date = days; }); }
Var boolv(bool b) { return make(VT_BOOL, [=](VARIANT& v) { v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }); }
Var text(const char* ansi)
{
    std::u16string wide = twWideFromAnsi(ansi);
    return make(VT_BSTR, [&](VARIANT& v) { v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())); });
}

// The value as this test reads it, kind first.
std::string shown(const VARIANT& v)
{
    std::string kind = std::to_string(v.vt) + ":";
    switch (v.vt) {
    case VT_EMPTY: return kind;
    case VT_I1: return kind + std::to_string(static_cast<signed char>(v.cVal));
    case VT_UI1: return kind + std::to_string(v.bVal);
    case VT_I2: return kind + std::to_string(v.iVal);
    case VT_UI2: return kind + std::to_string(v.uiVal);
    case VT_I4: return kind + std::to_string(v.lVal);
    case VT_UI4: return kind + std::to_string(v.ulVal);
    case VT_INT: return kind + std::to_string(v.intVal);
    case VT_UINT: return kind + std::to_string(v.uintVal);
    case VT_R4: {
        double x = v.fltVal;
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.9g", x);
        return kind + buffer;
    }
    case VT_R8:
    case VT_DATE: {
        double x = v.vt == VT_R8 ? v.dblVal : v.date;
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", x);
        return kind + buffer;
    }
    case VT_CY: return kind + std::to_string(v.cyVal.int64);
    case VT_BOOL: return kind + std::to_string(v.boolVal);
    case VT_BSTR: return kind + "\"" + twAnsiFromWide(std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal))) + "\"";
    default: return kind + "?";
    }
}

struct Case {
    const char* name;
    Var source;
    VARTYPE target;
    HRESULT result;
    Var expected;  // for S_OK
};

// 2000-02-29 is day 36585; 06:30 is 23400 seconds into it.
constexpr double kLeapDayMorning = 36585.0 + 23400.0 / 86400.0;

std::vector<Case> cases()
{
    const HRESULT overflow = DISP_E_OVERFLOW;
    const HRESULT mismatch = DISP_E_TYPEMISMATCH;
    return {
        // The edges of every integer range, from both sides.
        { "I4 32767 to I2", i4(32767), VT_I2, S_OK, i2(32767) },
        { "I4 32768 to I2", i4(32768), VT_I2, overflow, {} },
        { "I4 -32768 to I2", i4(-32768), VT_I2, S_OK, i2(-32768) },
        { "I4 -32769 to I2", i4(-32769), VT_I2, overflow, {} },
        { "UI2 65535 to I2", ui2(65535), VT_I2, overflow, {} },
        { "I2 -1 to UI2", i2(-1), VT_UI2, overflow, {} },
        { "I4 65535 to UI2", i4(65535), VT_UI2, S_OK, ui2(65535) },
        { "I4 127 to I1", i4(127), VT_I1, S_OK, i1(127) },
        { "I4 -129 to I1", i4(-129), VT_I1, overflow, {} },
        { "I2 -128 to I1", i2(-128), VT_I1, S_OK, i1(-128) },
        { "I4 255 to UI1", i4(255), VT_UI1, S_OK, ui1(255) },
        { "I4 256 to UI1", i4(256), VT_UI1, overflow, {} },
        { "I4 -1 to UI1", i4(-1), VT_UI1, overflow, {} },
        { "UI4 max to I4", ui4(4294967295ul), VT_I4, overflow, {} },
        { "UI4 max to UINT", ui4(4294967295ul), VT_UINT, S_OK, uintv(4294967295u) },
        { "INT min to I4", intv(std::numeric_limits<int>::min()), VT_I4, S_OK, i4(-2147483647l - 1) },
        { "I4 -1 to UI4", i4(-1), VT_UI4, overflow, {} },
        { "UI1 200 to I2", ui1(200), VT_I2, S_OK, i2(200) },
        // Reals and currency to integers: to the nearest, halves to even.
        { "R8 2.5 to I4", r8(2.5), VT_I4, S_OK, i4(2) },
        { "R8 3.5 to I4", r8(3.5), VT_I4, S_OK, i4(4) },
        { "R8 -2.5 to I4", r8(-2.5), VT_I4, S_OK, i4(-2) },
        { "R8 32767.4 to I2", r8(32767.4), VT_I2, S_OK, i2(32767) },
        { "R8 32767.5 to I2", r8(32767.5), VT_I2, overflow, {} },
        { "R4 1.5 to UI1", r4(1.5f), VT_UI1, S_OK, ui1(2) },
        { "R8 1e300 to I4", r8(1e300), VT_I4, overflow, {} },
        { "CY 2.5 to I4", cy(25000), VT_I4, S_OK, i4(2) },
        { "CY 3.5 to I4", cy(35000), VT_I4, S_OK, i4(4) },
        { "CY -0.5001 to I2", cy(-5001), VT_I2, S_OK, i2(-1) },
        { "DATE 1.5 to I4", date(1.5), VT_I4, S_OK, i4(2) },
        { "BOOL true to I2", boolv(true), VT_I2, S_OK, i2(-1) },
        { "EMPTY to I4", empty(), VT_I4, S_OK, i4(0) },
        // Currency: four decimals, halves to even, exact from text.
        { "I4 5 to CY", i4(5), VT_CY, S_OK, cy(50000) },
        { "R8 1.23456 to CY", r8(1.23456), VT_CY, S_OK, cy(12346) },
        { "R8 0.00005 to CY", r8(0.00005), VT_CY, S_OK, cy(0) },
        { "text 1234.5678 to CY", text("1234.5678"), VT_CY, S_OK, cy(12345678) },
        { "text 0.00015 to CY", text("0.00015"), VT_CY, S_OK, cy(2) },
        { "text 0.00025 to CY", text("0.00025"), VT_CY, S_OK, cy(2) },
        { "text 922337203685477.5807 to CY", text("922337203685477.5807"), VT_CY, S_OK, cy(9223372036854775807ll) },
        { "text 922337203685477.5808 to CY", text("922337203685477.5808"), VT_CY, overflow, {} },
        { "CY 1.2345 to text", cy(12345), VT_BSTR, S_OK, text("1.2345") },
        { "CY -0.5 to text", cy(-5000), VT_BSTR, S_OK, text("-0.5") },
        { "CY 7 to text", cy(70000), VT_BSTR, S_OK, text("7") },
        { "CY 2.5 to R8", cy(25000), VT_R8, S_OK, r8(2.5) },
        // Dates: day 0 is 1899-12-30; the fraction is the time of day
        // whatever the sign; years 100 to 9999.
        { "DATE 0 to text", date(0), VT_BSTR, S_OK, text("1899-12-30") },
        { "DATE 1 to text", date(1), VT_BSTR, S_OK, text("1899-12-31") },
        { "DATE 2 to text", date(2), VT_BSTR, S_OK, text("1900-01-01") },
        { "DATE 60 to text", date(60), VT_BSTR, S_OK, text("1900-02-28") },
        { "DATE 25569 to text", date(25569), VT_BSTR, S_OK, text("1970-01-01") },
        { "DATE 36526.5 to text", date(36526.5), VT_BSTR, S_OK, text("2000-01-01 12:00:00") },
        { "DATE -1.25 to text", date(-1.25), VT_BSTR, S_OK, text("1899-12-29 06:00:00") },
        { "DATE leap day to text", date(kLeapDayMorning), VT_BSTR, S_OK, text("2000-02-29 06:30:00") },
        { "DATE first day to text", date(-657434), VT_BSTR, S_OK, text("0100-01-01") },
        { "DATE past the last day to text", date(2958466), VT_BSTR, overflow, {} },
        { "text 1970-01-01 to DATE", text("1970-01-01"), VT_DATE, S_OK, date(25569) },
        { "text 1899-12-30 to DATE", text("1899-12-30"), VT_DATE, S_OK, date(0) },
        { "text leap day to DATE", text("2000-02-29 06:30"), VT_DATE, S_OK, date(kLeapDayMorning) },
        { "text 2001-02-29 to DATE", text("2001-02-29"), VT_DATE, mismatch, {} },
        { "text 0099-12-31 to DATE", text("0099-12-31"), VT_DATE, overflow, {} },
        { "text 2000-1-1 to DATE", text("2000-1-1"), VT_DATE, mismatch, {} },
        { "text time alone to DATE", text("12:00"), VT_DATE, S_OK, date(0.5) },
        { "I4 3000000 to DATE", i4(3000000), VT_DATE, overflow, {} },
        { "R8 2958465.5 to DATE", r8(2958465.5), VT_DATE, S_OK, date(2958465.5) },
        { "DATE 36526 to R8", date(36526), VT_R8, S_OK, r8(36526) },
        // Truth values.
        { "I4 2 to BOOL", i4(2), VT_BOOL, S_OK, boolv(true) },
        { "R8 0 to BOOL", r8(0), VT_BOOL, S_OK, boolv(false) },
        { "text TRUE to BOOL", text("TRUE"), VT_BOOL, S_OK, boolv(true) },
        { "text false to BOOL", text("false"), VT_BOOL, S_OK, boolv(false) },
        { "text 0 to BOOL", text("0"), VT_BOOL, S_OK, boolv(false) },
        { "text 1.5 to BOOL", text("1.5"), VT_BOOL, S_OK, boolv(true) },
        { "text yes to BOOL", text("yes"), VT_BOOL, mismatch, {} },
        { "BOOL false to text", boolv(false), VT_BSTR, S_OK, text("False") },
        // Texts and numbers both ways.
        { "text -42 to I2", text(" -42 "), VT_I2, S_OK, i2(-42) },
        { "text 40000 to I2", text("40000"), VT_I2, overflow, {} },
        { "text 2.5 to I4", text("2.5"), VT_I4, S_OK, i4(2) },
        { "text abc to I4", text("abc"), VT_I4, mismatch, {} },
        { "text 1e+20 to R8", text("1e+20"), VT_R8, S_OK, r8(1e20) },
        { "text 1e999 to R8", text("1e999"), VT_R8, overflow, {} },
        { "I4 -42 to text", i4(-42), VT_BSTR, S_OK, text("-42") },
        { "R8 0.1 to text", r8(0.1), VT_BSTR, S_OK, text("0.1") },
        { "R4 0.1 to text", r4(0.1f), VT_BSTR, S_OK, text("0.1") },
        { "R8 1e20 to text", r8(1e20), VT_BSTR, S_OK, text("1e+20") },
        { "EMPTY to text", empty(), VT_BSTR, S_OK, text("") },
        // Reals between their two sizes.
        { "R8 1e39 to R4", r8(1e39), VT_R4, overflow, {} },
        { "R8 0.5 to R4", r8(0.5), VT_R4, S_OK, r4(0.5f) },
        { "I4 16777217 to R4", i4(16777217), VT_R4, S_OK, r4(16777216.0f) },
        // Kinds that are no scalar.
        { "I4 to UNKNOWN", i4(1), VT_UNKNOWN, mismatch, {} },
    };
}

TEST(VariantChangeType, EveryPairOfKindsGivesItsValueOrItsError)
{
    for (const Case& c : cases()) {
        Var result;
        Var source = c.source;
        EXPECT_EQ(VariantChangeType(&result.get(), &source.get(), 0, c.target), c.result) << c.name;
        if (c.result == S_OK)
            EXPECT_EQ(shown(result.get()), shown(c.expected.get())) << c.name;
        else
            EXPECT_EQ(result.get().vt, VT_EMPTY) << c.name << ": a failed conversion leaves the destination";
        EXPECT_EQ(shown(source.get()), shown(c.source.get())) << c.name << ": the source is left as it was";
    }
}

TEST(VariantChangeType, EachIntegerKindHoldsItsRangeAndNoMore)
{
    // Whole reals stand for numbers no integer source holds (the unsigned
    // 32-bit maximum plus one).
    struct Range {
        VARTYPE vt;
        long long min;
        long long max;
    };
    const Range ranges[] = {
        { VT_I1, -128, 127 },
        { VT_UI1, 0, 255 },
        { VT_I2, -32768, 32767 },
        { VT_UI2, 0, 65535 },
        { VT_I4, -2147483648ll, 2147483647ll },
        { VT_UI4, 0, 4294967295ll },
        { VT_INT, -2147483648ll, 2147483647ll },
        { VT_UINT, 0, 4294967295ll },
    };
    for (const Range& r : ranges) {
        const std::pair<long long, HRESULT> edges[] = {
            { r.min - 1, DISP_E_OVERFLOW }, { r.min, S_OK }, { r.max, S_OK }, { r.max + 1, DISP_E_OVERFLOW },
        };
        for (const auto& [n, hr] : edges) {
            const std::string what = std::to_string(n) + " to " + std::to_string(r.vt);
            Var result;
            Var source = r8(static_cast<double>(n));
            EXPECT_EQ(VariantChangeType(&result.get(), &source.get(), 0, r.vt), hr) << what;
            EXPECT_EQ(shown(result.get()), hr == S_OK ? std::to_string(r.vt) + ":" + std::to_string(n) : "0:") << what;
        }
    }
}

TEST(VariantChangeType, TheDestinationMayBeTheSource)
{
    Var v = text("123");
    ASSERT_EQ(VariantChangeType(&v.get(), &v.get(), 0, VT_I2), S_OK);
    EXPECT_EQ(shown(v.get()), shown(i2(123).get()));
    const long before = twLiveBStrings();
    Var w = i4(7);
    ASSERT_EQ(VariantChangeType(&w.get(), &w.get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(twLiveBStrings(), before + 1) << "the new text only";
}

} // namespace
