// Collects the debug flavour's assertion reports while a test runs, so that
// it can check which conditions a call reported; the standard report and the
// assertion flag are put back when the capture ends.
#pragma once

#include "keldebug.hpp"

#include <cstddef>
#include <string>
#include <vector>

// The release flavour makes none of the debug flavour's checks, so what a
// test expects of the reports is empty there; the behaviour it checks beside
// them holds in both flavours.
#ifdef KEL_DEBUG
inline constexpr bool kDebugFlavour = true;
#else
inline constexpr bool kDebugFlavour = false;
#endif

inline std::size_t debugReports(std::size_t n)
{
    return kDebugFlavour ? n : 0;
}

inline std::vector<std::string> debugConditions(std::vector<std::string> conditions)
{
    return kDebugFlavour ? conditions : std::vector<std::string> {};
}

class ReportCapture {
public:
    ReportCapture()
        : fWasFailed(kel::debug::assertionFailed())
    {
        reports().clear();
        kel::debug::setReportHook(&record);
    }
    ~ReportCapture()
    {
        kel::debug::setReportHook(nullptr);
        kel::debug::setAssertionFailed(fWasFailed);
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    struct Report {
        std::string condition;
        std::string detail;
    };
    const std::vector<Report>& all() const { return reports(); }
    std::vector<std::string> conditions() const
    {
        std::vector<std::string> texts;
        for (const Report& report : reports())
            texts.push_back(report.condition);
        return texts;
    }

private:
    static std::vector<Report>& reports()
    {
        static std::vector<Report> captured;
        return captured;
    }
    static void record(const char*, int, const char* condition, const char* detail)
    {
        reports().push_back({ condition, detail ? detail : "" });
    }

    bool fWasFailed;
};
