/*
 * Compares module handles, file names and library loading with what the system itself reports
 * through dladdr and /proc/self/exe. The small helpers turn handles and paths into strings, with
 * an empty string for failure, and turn exports into typed function pointers. The loading tests
 * share one process and one fixture library, named by TW_KERNEL_LOADABLE_PATH. Each successful
 * load is therefore paired with a FreeLibrary, or a later check that the library is gone would
 * fail.
 */
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

// Together with programFunction this gives one data and one code address inside the program, so
// the lookup by address is tried on both kinds.
int gProgramData = 1;

int programFunction()
{
    return gProgramData;
}

std::string programPath()
{
    char path[PATH_MAX] = {};
    // readlink does not terminate its result and returns the length or -1, so the string is built
    // from the length and a failure becomes an empty string.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// A null module stands for the program itself. The returned length leaves out the terminator, so
// it can serve as the string's size.
std::string fileNameOf(HMODULE module)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileName(module, path, sizeof path);
    return length ? std::string(path, length) : std::string();
}

// Keeps the trailing slash: "/a/b.so" gives "/a/". Without a slash rfind returns npos, npos + 1
// wraps to 0, and the result is empty.
std::string directoryOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

using AnswerFunction = int (*)();
using OwnModuleFunction = HMODULE (*)();

// An export taken as the function it is.
template <typename Function>
Function exportOf(HMODULE module, const char* name)
{
    // The step through void (*)() is the form GCC's -Wcast-function-type accepts between unlike
    // function types. A null from GetProcAddress stays null, so callers can test the result before
    // calling it.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

TEST(ModuleHandle, IsTheLoadBaseOfTheProgramOrLibrary)
{
    HMODULE program = GetModuleHandle(nullptr);
    ASSERT_NE(program, nullptr);
    Dl_info info {};
    // dladdr returns 0 on failure, and only on success does dli_fbase hold the load base that the
    // handle must equal.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&programFunction), &info), 0);
    EXPECT_EQ(reinterpret_cast<void*>(program), info.dli_fbase);
    EXPECT_EQ(twModuleFromAddress(reinterpret_cast<void*>(&programFunction)), program);
    EXPECT_EQ(twModuleFromAddress(&gProgramData), program);

    // GetTickCount serves as an address inside the platform library, which has to be a module
    // apart from the program.
    HMODULE platform = twModuleFromAddress(reinterpret_cast<void*>(&GetTickCount));
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform, program);
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&GetTickCount), &info), 0);
    EXPECT_EQ(reinterpret_cast<void*>(platform), info.dli_fbase);

    // By name: without regard to case, ".so" optional, or by whole path.
    const char* names[] = { "libtwplatform.so", "LIBTWPLATFORM.SO", "libTwPlatform" };
    for (const char* name : names)
        EXPECT_EQ(GetModuleHandle(name), platform) << name;
    std::string path = fileNameOf(platform);
    EXPECT_EQ(GetModuleHandle(path.c_str()), platform);
    SetLastError(0);
    // Only the ".so" may be left out of a name; the "lib" in front may not.
    EXPECT_EQ(GetModuleHandle("twplatform"), nullptr) << "the file name is not cut down further";
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(twModuleFromAddress(nullptr), nullptr);
}

TEST(ModuleFileName, NamesTheProgramAndLibrariesWithAbsolutePaths)
{
    const std::string program = programPath();
    EXPECT_EQ(fileNameOf(nullptr), program);
    EXPECT_EQ(fileNameOf(GetModuleHandle(nullptr)), program);
    std::string platform = fileNameOf(GetModuleHandle("libtwplatform.so"));
    EXPECT_EQ(platform.front(), '/');
    EXPECT_EQ(platform.substr(platform.rfind('/')), "/libtwplatform.so");

    char small[8] = {};
    SetLastError(0);
    // Eight bytes hold seven characters and the terminator, yet the call returns 8: a result equal
    // to the buffer size is the sign of a cut. "/usr/bin/t" would leave "/usr/bi". The check
    // counts on a program path of at least eight characters.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), program.substr(0, sizeof small - 1)) << "cut and terminated";

    SetLastError(0);
    EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(0x1000), small, sizeof small), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(LoadLibrary, LoadsLooksUpAndFreesALibrary)
{
    std::string path = TW_KERNEL_LOADABLE_PATH;
    // Written in the system's other form: backslashes and another case.
    std::string otherForm = directoryOf(path) + "LIBtwkernelloadable.SO";
    for (char& c : otherForm)
        c = c == '/' ? '\\' : c;
    HMODULE library = LoadLibrary(otherForm.c_str());
    ASSERT_NE(library, nullptr) << otherForm;
    // The handle reports the file's real spelling, not the one it was asked for with.
    EXPECT_EQ(fileNameOf(library), path);
    EXPECT_EQ(GetModuleHandle("libtwkernelloadable"), library);

    auto answer = exportOf<AnswerFunction>(library, "twLoadableAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    auto ownModule = exportOf<OwnModuleFunction>(library, "twLoadableOwnModule");
    ASSERT_NE(ownModule, nullptr);
    EXPECT_EQ(ownModule(), library) << "the library finds the handle it was loaded under";
    // Data exports come through the same lookup, but as object pointers, so exportOf does not fit
    // here.
    auto* data = reinterpret_cast<int*>(GetProcAddress(library, "twLoadableData"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data, 7);

    struct Missing {
        const char* name;
    };
    // A plain dlsym on a library handle also searches its dependencies, so a symbol found there
    // has to be turned away. MAKEINTRESOURCEA(1) is a number dressed as a pointer.
    const Missing missing[] = {
        { "twLoadableAbsent" },
        { "GetTickCount" }, // the platform's, seen through the library's dependencies
        { MAKEINTRESOURCEA(1) },
    };
    for (const Missing& m : missing) {
        SetLastError(0);
        // The name is left out of the failure message because the ordinal row has no string to
        // print.
        EXPECT_EQ(GetProcAddress(library, m.name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    // Loads are counted: the library stays until the last FreeLibrary.
    HMODULE again = LoadLibrary(path.c_str());
    // The same handle with a count of two: the first FreeLibrary below brings it to one, the
    // second to zero, which unloads the library.
    EXPECT_EQ(again, library);
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_EQ(GetModuleHandle("libTwKernelLoadable.so"), library);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_EQ(GetModuleHandle("libTwKernelLoadable.so"), nullptr) << "unloaded";
    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(library));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // GetModuleHandle adds no count, so there is no load to give back.
    EXPECT_FALSE(FreeLibrary(GetModuleHandle("libtwplatform.so"))) << "not loaded by LoadLibrary";
}

// A file the loader refuses leaves the loader's own words for the caller's
// report; the next load that succeeds clears them.
TEST(LoadLibrary, ARefusedFileLeavesTheLoadersText)
{
    char pattern[] = "/tmp/twnolibraryXXXXXX.so";
    // The 3 is the length of the ".so" suffix to keep. mkstemps replaces the X's in place, so
    // pattern then holds the real file name.
    const int fd = mkstemps(pattern, 3);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "text, no library", 16), 16);
    close(fd);
    SetLastError(0);
    EXPECT_EQ(LoadLibrary(pattern), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test for the path and a colon.
    EXPECT_EQ(twLastLoaderText().rfind(std::string(pattern) + ":", 0), 0u) << twLastLoaderText();
    unlink(pattern);

    HMODULE library = LoadLibrary(TW_KERNEL_LOADABLE_PATH);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(twLastLoaderText(), "");
    EXPECT_TRUE(FreeLibrary(library));
}

TEST(LoadLibrary, BareNamesComeFromTheProgramsDirectoryOrTheLoadedModules)
{
    std::string path = TW_KERNEL_LOADABLE_PATH;
    // A bare name is looked for beside the program, so a fixture built elsewhere could not be
    // found.
    if (directoryOf(path) != directoryOf(programPath()))
        GTEST_SKIP() << "the fixture library is not beside the test program";

    HMODULE library = LoadLibrary("libtwkernelloadable"); // ".so" added
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(fileNameOf(library), path);
    EXPECT_TRUE(FreeLibrary(library));

    HMODULE platform = LoadLibrary("libtwplatform.so");
    EXPECT_EQ(platform, GetModuleHandle("libtwplatform.so")) << "an already loaded module by name";
    // Succeeds because LoadLibrary counted this load, even though the module was already there.
    EXPECT_TRUE(FreeLibrary(platform));

    // The second name ends in a file that exists, but its directory does not: a name with a
    // directory is not retried by file name alone.
    const char* refused[] = { "libtw-no-such-library.so", "no-such-dir/libTwKernelLoadable.so",
                              "/no/such/dir/lib.so", "" };
    for (const char* name : refused) {
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(name), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << name;
    }
}
