// The register of framework libraries as the core leaves it at load, and its
// removal rules; the splash of a program without splash bitmaps.
#include "dll.hpp"
#include "kelsplash.hpp"
#include "reportcapture.hpp"

#include <platform/kernel.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<KelDynLinkLibrary*> registered()
{
    std::vector<KelDynLinkLibrary*> entries;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next())
        entries.push_back(it.getCurrentDLL());
    return entries;
}

HMODULE coreModule()
{
    return twModuleFromAddress(reinterpret_cast<const void*>(&KelDynLinkLibrary::terminateModule));
}

} // namespace

TEST(LibraryRegister, TheCoreRegistersItselfFirst)
{
    std::vector<KelDynLinkLibrary*> entries = registered();
    ASSERT_FALSE(entries.empty());
    EXPECT_STREQ(entries[0]->name(), "KEL_CORE");
    EXPECT_TRUE(entries[0]->isInstance(coreModule()));
    EXPECT_NE(coreModule(), GetModuleHandle(nullptr));
}

TEST(LibraryRegister, TerminateRemovesTheNewestEntryOfTheModule)
{
    void* module = reinterpret_cast<void*>(0x5000);
    std::size_t before = registered().size();
    auto* first = new KelDynLinkLibrary(module, KelString("FIRST"));
    auto* second = new KelDynLinkLibrary(module, KelString("SECOND"));
    std::vector<KelDynLinkLibrary*> entries = registered();
    ASSERT_EQ(entries.size(), before + 2);
    EXPECT_EQ(entries[before], first);
    EXPECT_EQ(entries[before + 1], second);

    KelDynLinkLibrary::terminateModule(module);
    entries = registered();
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries.back(), first);

    // A module without an entry changes nothing.
    KelDynLinkLibrary::terminateModule(reinterpret_cast<void*>(0x6000));
    EXPECT_EQ(registered().size(), before + 1);
    KelDynLinkLibrary::terminateModule(module);
    EXPECT_EQ(registered().size(), before);
}

TEST(LibraryRegister, TheIteratorsPlainCurrentIsRefused)
{
    KelDynLinkLibraryIterator it;
    {
        ReportCapture reports;
        EXPECT_EQ(it.getCurrent(), nullptr);
        EXPECT_EQ(reports.all().size(), debugReports(1));
    }
    EXPECT_NE(it.getCurrentDLL(), nullptr);
}

namespace {

// This process's top-level windows (others of the user are listed too).
int ownWindows()
{
    int count = 0;
    EnumWindows(
        [](HWND window, LPARAM data) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId())
                ++*reinterpret_cast<int*>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace

TEST(Splash, AProgramWithoutSplashBitmapsShowsNone)
{
    // Each test runs in a process of its own: the windows are what the core's
    // load left.
    EXPECT_EQ(ownWindows(), 0);
    kelKillSplash();
    EXPECT_FALSE(kelShowSplash(GetModuleHandle(nullptr)));
    EXPECT_EQ(ownWindows(), 0);
}

namespace {

class TestDll : public KelDll {
public:
    using KelDll::KelDll;
    using KelDll::close;
    using KelDll::module;
    using KelDll::open;
};

std::string fixtureName()
{
    std::string path = CORE_ATOM_FIXTURE_PATH;
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

TEST(LibraryByPath, OnlyAnAbsolutePathIsLoaded)
{
    {
        TestDll dll(KelFilePath(CORE_ATOM_FIXTURE_PATH));
        EXPECT_FALSE(dll.dllOpen());
        ASSERT_TRUE(dll.open());
        void* loaded = dll.module();
        EXPECT_TRUE(dll.open());
        EXPECT_EQ(dll.module(), loaded);
        dll.close();
        EXPECT_FALSE(dll.dllOpen());
        EXPECT_TRUE(dll.open());
    } // the destructor unloads it
    EXPECT_EQ(GetModuleHandle(fixtureName().c_str()), nullptr);

    // A bare name would be found beside the program; a relative path in the
    // current directory. Neither is loaded.
    const std::string relative = "./" + fixtureName();
    for (const std::string& name : { fixtureName(), relative }) {
        TestDll dll(KelFilePath(name.c_str()));
        EXPECT_FALSE(dll.open()) << name;
    }
}

namespace {

std::string fileNameOf(const char* path)
{
    const std::string whole = path;
    return whole.substr(whole.find_last_of('/') + 1);
}

bool loaded(const char* path)
{
    return GetModuleHandle(fileNameOf(path).c_str()) != nullptr;
}

const char* kFirst = CORE_ATOM_FIXTURE_PATH;
const char* kSecond = CORE_METAFIX2_PATH;

// Which of the two libraries are loaded after a step.
struct Step {
    const char* what;
    bool firstLoaded;
    bool secondLoaded;
};

void record(std::vector<Step>& steps, const char* what)
{
    steps.push_back({ what, loaded(kFirst), loaded(kSecond) });
}

} // namespace

// A wrapper is moved, never copied: the library goes with the move, the
// source is left empty and frees nothing, and a target that held a library
// frees it first. Each step is followed by which libraries are loaded; at
// the end every wrapper is gone and so is every library, each freed once
// (freed twice, a library would be gone while its new owner still lives).
TEST(LibraryByPath, MovesHandTheLibraryOverAndEachIsFreedOnce)
{
    struct Case {
        const char* name;
        void (*run)(std::optional<TestDll>& a, std::optional<TestDll>& b, std::vector<Step>& steps);
    };
    const std::vector<std::pair<Case, std::vector<Step>>> cases = {
        { { "a default wrapper",
            [](std::optional<TestDll>& a, std::optional<TestDll>&, std::vector<Step>& steps) {
                TestDll empty;
                EXPECT_FALSE(empty.dllOpen());
                EXPECT_STREQ(empty.path(), "");
                EXPECT_FALSE(empty.open()) << "no path, nothing to load";
                a.reset();
                record(steps, "first's wrapper gone");
            } },
          { { "first's wrapper gone", false, true } } },
        { { "moved into a new wrapper",
            [](std::optional<TestDll>& a, std::optional<TestDll>&, std::vector<Step>& steps) {
                void* module = a->module();
                TestDll moved(std::move(*a));
                EXPECT_EQ(moved.module(), module);
                EXPECT_STREQ(moved.path(), kFirst);
                EXPECT_FALSE(a->dllOpen());
                EXPECT_STREQ(a->path(), "");
                a.reset();
                record(steps, "source gone");
            } },
          { { "source gone", true, true } } },
        { { "moved over a wrapper that holds another",
            [](std::optional<TestDll>& a, std::optional<TestDll>& b, std::vector<Step>& steps) {
                *b = std::move(*a);
                record(steps, "moved over the second");
                EXPECT_STREQ(b->path(), kFirst);
                EXPECT_FALSE(a->dllOpen());
                a.reset();
                record(steps, "source gone");
                b.reset();
                record(steps, "target gone");
            } },
          { { "moved over the second", true, false }, { "source gone", true, false }, { "target gone", false, false } } },
        { { "moved onto itself",
            [](std::optional<TestDll>& a, std::optional<TestDll>&, std::vector<Step>& steps) {
                TestDll& same = *a;
                *a = std::move(same);
                EXPECT_TRUE(a->dllOpen());
                EXPECT_STREQ(a->path(), kFirst);
                record(steps, "after");
            } },
          { { "after", true, true } } },
    };
    for (const auto& [c, expected] : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Step> steps;
        {
            std::optional<TestDll> a(std::in_place, KelFilePath(kFirst));
            std::optional<TestDll> b(std::in_place, KelFilePath(kSecond));
            ASSERT_TRUE(a->open());
            ASSERT_TRUE(b->open());
            c.run(a, b, steps);
        }
        ASSERT_EQ(steps.size(), expected.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(expected[i].what);
            EXPECT_STREQ(steps[i].what, expected[i].what);
            EXPECT_EQ(steps[i].firstLoaded, expected[i].firstLoaded);
            EXPECT_EQ(steps[i].secondLoaded, expected[i].secondLoaded);
        }
        EXPECT_FALSE(loaded(kFirst)) << "every library is freed at the end";
        EXPECT_FALSE(loaded(kSecond));
    }
}
