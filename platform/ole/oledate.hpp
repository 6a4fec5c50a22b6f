// OLE dates inside the OLE area: the range the platform expresses, their
// breakdown into calendar parts, and their one fixed text form, shared by
// VariantChangeType and the date calls of ole.hpp.
#pragma once

#include <platform/ole.hpp>

#include <string>
#include <string_view>

namespace tw::ole {

// Dates the platform can express: 0100-01-01 to 9999-12-31 23:59:59.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958466.0;
// 1899-12-30, day 0 of DATE, counted from 1970-01-01.
constexpr long long kDateEpochDays = -25569;

constexpr bool validDate(double date)
{
    return date >= kMinDate && date < kMaxDate;
}

struct DateParts {
    long long year { 1899 };
    unsigned month { 12 };
    unsigned day { 30 };
    unsigned hour { 0 };
    unsigned minute { 0 };
    unsigned second { 0 };
    unsigned dayOfWeek { 6 };  // 0 for Sunday
};

// The date to the nearest second; false for a date outside the range.
bool splitDate(double date, DateParts& parts);
// False when a part is out of its range or the date outside the platform's.
bool joinDate(const DateParts& parts, double& date);

// The text form (see ole.hpp); VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY in
// `flags` keep only that half.
HRESULT formatDate(double date, ULONG flags, std::string& out);
HRESULT parseDate(std::string_view text, ULONG flags, double& out);

} // namespace tw::ole
