// Shared sections: one name is one section for the user's processes, it goes
// with its creator's last handle while views stay readable, a view never
// reaches past its section, and a name that others could read is refused.
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id in front keeps runs that go on at the same time from sharing a section.
std::string uniqueName(const char* what)
{
    return std::to_string(getpid()) + " " + what;
}

// Builds the shared memory object's name behind a section name: user 1000 and "42 WFILE" give
// "/tw-1000-42 WFILE". It has to match the platform's own naming, or the refusal test would
// prepare an object that nobody looks up.
std::string objectOf(const std::string& name)
{
    return "/tw-" + std::to_string(geteuid()) + "-" + name;
}

TEST(Sections, ANameIsOneSectionUntilItsCreatorClosesIt)
{
    const std::string name = uniqueName("RFILE");
    HANDLE made = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    // A length of 0 maps the whole section.
    auto* view = static_cast<char*>(MapViewOfFile(made, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], 0) << "a new section is zero";
    std::strcpy(view, "from the creator");

    // Another process of the user finds the bytes under the name.
    const pid_t child = fork();
    if (child == 0) {
        HANDLE opened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
        auto* seen = opened ? static_cast<char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 4096)) : nullptr;
        // Compared before the write below, which replaces the text and shows the creator that
        // sharing works both ways.
        const bool same = seen && std::strcmp(seen, "from the creator") == 0;
        if (seen)
            std::strcpy(seen, "from the other");
        // The child leaves by _exit, so it does not run the test program's exit handlers or flush
        // its copied output buffers. A failed expectation in the child would be lost to the
        // parent, so the answer travels as the exit status.
        _exit(same ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_STREQ(view, "from the other");

    // Asking for 8192 bytes does not enlarge an existing section. The call still gives a handle,
    // reports ERROR_ALREADY_EXISTS, and the size stays 4096, so the view of 8192 fails.
    HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, name.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(MapViewOfFile(again, FILE_MAP_ALL_ACCESS, 0, 0, 8192), nullptr) << "past the section's 4096 bytes";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(CloseHandle(again));

    // The other handle is already closed, so this is the last one here and the name must go with
    // it.
    EXPECT_TRUE(CloseHandle(made));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr) << "the name went with it";
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(view, "from the other") << "the view stays";
    // The size asked for counts this time, because the name is free; the view of 8192 bytes below
    // now succeeds.
    HANDLE fresh = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, name.c_str());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetLastError(), 0u) << "a new section takes the name";
    auto* larger = static_cast<char*>(MapViewOfFile(fresh, FILE_MAP_ALL_ACCESS, 0, 0, 8192));
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger[0], 0) << "and shares nothing with the old one";
    EXPECT_TRUE(UnmapViewOfFile(larger));
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view)) << "a view is unmapped once";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_TRUE(CloseHandle(fresh));
}

TEST(Sections, ANameOthersCouldReadIsRefused)
{
    const std::string name = uniqueName("WFILE");
    const std::string object = objectOf(name);
    // O_EXCL makes the call fail if the object exists, so the mode tested is the one set here.
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    // The umask may have taken read permission for group and others out of the mode given to
    // shm_open; fchmod is not subject to it.
    ASSERT_EQ(fchmod(fd, 0644), 0);
    // The size equals the one requested below, so the permissions are what sets this object apart,
    // not its length.
    ASSERT_EQ(ftruncate(fd, 65536), 0);
    EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    close(fd);
    // The object was made directly and not through a section handle, so the test removes it
    // itself.
    shm_unlink(object.c_str());
}

TEST(Sections, RequestsOutsideWhatExistsFail)
{
    struct Case {
        const char* what;
        HANDLE file;
        DWORD protect;
        DWORD high;
        DWORD low;
    };
    // The null file differs from INVALID_HANDLE_VALUE, which asks for a section backed by memory.
    // A high word of 1 with a low word of 0 means 4294967296 bytes, one more than 32 bits can
    // hold.
    const Case cases[] = {
        { "a file's section", nullptr, PAGE_READWRITE, 0, 16 },
        { "an unknown protection", INVALID_HANDLE_VALUE, 0x40, 0, 16 },
        { "no size", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 0 },
        { "beyond 32 bits", INVALID_HANDLE_VALUE, PAGE_READWRITE, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each round, so that the previous case's error cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(CreateFileMapping(c.file, nullptr, c.protect, c.high, c.low, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    HANDLE unnamed = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(MapViewOfFile(unnamed, FILE_MAP_ALL_ACCESS, 0, 1, 0), nullptr) << "an offset";
    void* whole = MapViewOfFile(unnamed, FILE_MAP_ALL_ACCESS, 0, 0, 16);
    EXPECT_NE(whole, nullptr) << "exactly the section";
    EXPECT_TRUE(UnmapViewOfFile(whole));
    // The limit is the 16 bytes asked for, not the whole page that memory is mapped in: 16
    // succeeds above and 17 fails.
    EXPECT_EQ(MapViewOfFile(unnamed, FILE_MAP_ALL_ACCESS, 0, 0, 17), nullptr) << "one byte past it";
    EXPECT_TRUE(CloseHandle(unnamed));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, ""), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
