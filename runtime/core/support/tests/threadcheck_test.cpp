// What only the application's thread may change (the meta-object registry,
// the register of libraries, the application's resource tables): the debug
// flavour reports a change made on another thread while an application runs,
// and nothing otherwise.
#include "dll.hpp"
#include "kelapp.hpp"
#include "kelclass.hpp"
#include "kelsystem.hpp"
#include "reportcapture.hpp"
#include "string.hpp"

#include <platform/afx_except.hpp>
#include <platform/afx_module.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

class PlainApp : public CWinApp { };

// Registers a class and a library, and takes both away again; then reads
// an application table from a file that is not there.
void registerAndUnregister(const char* name)
{
    static const char module = 0;
    {
        KelRTMetaObject meta(KelAtom(name), "TEST", KelMetaObject::kelMetaClass, 0, nullptr, nullptr, nullptr,
                             false);
    }
    new KelDynLinkLibrary(const_cast<char*>(&module), KelString(name));
    KelDynLinkLibrary::terminateModule(const_cast<char*>(&module));
    KelTable* slot = nullptr;
    try {
        kelGetAppResourceTable(slot, "/nonexistent/threadcheck.kpj");
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

TEST(ApplicationThread, ChangesFromAnotherThreadAreReported)
{
    if (!kDebugFlavour)
        GTEST_SKIP() << "the release flavour makes no checks";
    const std::vector<std::string> offThread = {
        "the meta-object registry changed off the application's thread",
        "the meta-object registry changed off the application's thread",
        "a library registered off the application's thread",
        "a library unregistered off the application's thread",
        "an application's resource table read off the application's thread",
    };
    struct Case {
        const char* what;
        bool application;
        bool onWorker;
        bool reported;
    };
    const Case cases[] = {
        { "on the application's thread", true, false, false },
        { "on another thread", true, true, true },
        { "without an application", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<PlainApp> app;
        if (c.application)
            app.emplace();
        EXPECT_EQ(kelIsApplicationThread(), true);
        ReportCapture reports;
        bool workerIsApplication = true;
        if (c.onWorker) {
            std::thread([&] {
                workerIsApplication = kelIsApplicationThread();
                registerAndUnregister("ThreadCheckFoo");
            }).join();
        } else {
            registerAndUnregister("ThreadCheckFoo");
        }
        EXPECT_EQ(workerIsApplication, !c.reported);
        std::vector<std::string> details;
        for (const auto& report : reports.all())
            details.push_back(report.detail);
        EXPECT_EQ(details, c.reported ? offThread : std::vector<std::string> {});
    }
}
