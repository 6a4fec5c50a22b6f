// The register of framework libraries as the core leaves it at load, and its
// removal rules; the splash of a program without splash bitmaps.
#include "dll.hpp"
#include "kelsplash.hpp"

#include <platform/kernel.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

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
    EXPECT_EQ(it.getCurrent(), nullptr);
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
