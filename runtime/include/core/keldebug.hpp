// The debug flavour's checks. An assertion names its source file and line,
// reports the failed condition and carries on; every failure raises the
// process-wide assertion flag. The release flavour compiles the checks away.
#pragma once

namespace kel::debug {

// Reports a failed condition (file, line, the condition's text and an optional
// detail) to the debug report and raises the assertion flag.
void reportAssertion(const char* file, int line, const char* condition, const char* detail);

// The assertion flag: false until the first failed assertion of the run.
bool assertionFailed();
bool setAssertionFailed(bool failed);

// Tests watch reports through this hook instead of standard error; null
// restores the standard report.
using ReportHook = void (*)(const char* file, int line, const char* condition, const char* detail);
void setReportHook(ReportHook hook);

// Called after the standard report of an assertion that no hook watches: a
// test program sets it to fail the test that met the assertion, so that a
// test cannot pass while the debug flavour reports a fault.
void setUnwatchedReportHook(ReportHook hook);

} // namespace kel::debug

#ifdef KEL_DEBUG
#define KEL_ASSERT(cond) \
    ((cond) ? (void)0 : ::kel::debug::reportAssertion(__FILE__, __LINE__, #cond, nullptr))
#define KEL_ASSERT_MSG(cond, detail) \
    ((cond) ? (void)0 : ::kel::debug::reportAssertion(__FILE__, __LINE__, #cond, (detail)))
#define KEL_DEBUG_ONLY(...) __VA_ARGS__
#else
#define KEL_ASSERT(cond) ((void)0)
#define KEL_ASSERT_MSG(cond, detail) ((void)0)
#define KEL_DEBUG_ONLY(...)
#endif
