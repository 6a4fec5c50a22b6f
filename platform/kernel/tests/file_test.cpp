#include "../pathname.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A fresh directory under the system's temporary directory, removed with all
// it holds at the end of the test.
class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "twkernelXXXXXX").string();
        fPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDirectory()
    {
        if (!fPath.empty())
            std::filesystem::remove_all(fPath);
    }
    const std::string& path() const { return fPath; }
    std::string operator/(const std::string& name) const { return fPath + "/" + name; }

    void write(const std::string& name, std::size_t size) const
    {
        std::ofstream(*this / name) << std::string(size, 'x');
    }

private:
    std::string fPath;
};

// The names a search finds, in the order it gives them.
std::vector<std::string> search(const std::string& pattern, DWORD* error = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE handle = FindFirstFile(pattern.c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error)
            *error = GetLastError();
        return names;
    }
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(handle, &data));
    if (error)
        *error = GetLastError();
    FindClose(handle);
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(Wildcard, MatchesTheSearchRules)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        { "*", "anything.txt", true },
        { "*", "noext", true },
        { "*.*", "file.txt", true },
        { "*.*", "noext", true },      // ".*" also means "no extension"
        { "*.txt", "FILE.TXT", true }, // letters without regard to case
        { "*.TXT", "file.txt", true },
        { "*.txt", "file.txta", false },
        { "*.txt", "file.txt.bak", false },
        { "*.bak", "file.txt.bak", true },
        { "file.*", "file", true },
        { "file.*", "file.c", true },
        { "file.*", "files", false },
        { "?", "a", true },
        { "?", "", false },
        { "?", "ab", false },
        { "a?c", "abc", true },
        { "a?c", "ac", false },
        { "???.dat", "abc.dat", true },
        { "???.dat", "ab.dat", false },
        { "*a*b*", "xxaxxbxx", true },
        { "*a*b*", "xxbxxaxx", false },
        { "*ab", "aab", true },
        { "*.", "noext", true },       // a trailing point: no extension
        { "*.", "has.ext", false },
        { "abc.", "ABC", true },
        { "abc.", "abc.d", false },
        { "name", "NAME", true },
        { "name", "name2", false },
        { "", "name", false },
        { "**", "", true },
        { "*.c", ".c", true },
        { "[ab]", "a", false },        // no character classes
    };
    for (const Case& c : cases)
        EXPECT_EQ(tw::kernel::matchesWildcard(c.pattern, c.name), c.matches)
            << "'" << c.pattern << "' against '" << c.name << "'";
}

TEST(FindFirstFile, ListsMatchesInOrderWithTheirData)
{
    TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write("b.txt", 3);
    dir.write("A.TXT", 1000);
    dir.write("c.dat", 0);
    dir.write("README", 5);
    dir.write(".hidden", 1);
    ASSERT_TRUE(CreateDirectory((dir / "Sub.dir").c_str(), nullptr));

    EXPECT_EQ(search(dir / "*"), (Names { ".", "..", ".hidden", "A.TXT", "b.txt", "c.dat", "README",
                                          "Sub.dir" }));
    EXPECT_EQ(search(dir / "*.txt"), (Names { "A.TXT", "b.txt" }));
    EXPECT_EQ(search(dir / "*."), (Names { ".", "..", "README" }));
    EXPECT_EQ(search(dir / "?.*"), (Names { ".", "..", "A.TXT", "b.txt", "c.dat" }));

    // Either separator, a drive, and a pattern with a directory of its own.
    std::string windowsForm = "C:" + dir.path() + "\\sub.DIR\\..\\*.DAT";
    for (char& c : windowsForm)
        c = c == '/' ? '\\' : c;
    EXPECT_EQ(search(windowsForm), (Names { "c.dat" }));

    WIN32_FIND_DATA data;
    HANDLE handle = FindFirstFile((dir / "a.txt").c_str(), &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "a plain name matches without regard to case";
    EXPECT_STREQ(data.cFileName, "A.TXT");
    EXPECT_EQ(data.nFileSizeLow, 1000u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_STREQ(data.cAlternateFileName, "");
    // FILETIME counts from 1601: any file of this century is past 2^32 * 10^7 * 3.
    EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0x01D00000u);
    SetLastError(0);
    EXPECT_FALSE(FindNextFile(handle, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(handle));
    EXPECT_FALSE(FindClose(handle));

    handle = FindFirstFile((dir / "Sub.dir").c_str(), &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(CloseHandle(handle)) << "a search is ended by FindClose only";
    FindClose(handle);
    handle = FindFirstFile((dir / ".hidden").c_str(), &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_HIDDEN);
    FindClose(handle);
}

TEST(FindFirstFile, TellsNoMatchFromNoDirectory)
{
    TempDirectory dir;
    dir.write("only.txt", 1);
    DWORD error = 0;
    EXPECT_TRUE(search(dir / "*.none", &error).empty());
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(search(dir / "missing/*", &error).empty());
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(search(dir / "only.txt/*", &error).empty());
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(Files, DirectoriesAttributesAndDeletion)
{
    TempDirectory dir;
    const std::string sub = dir / "Made";
    EXPECT_TRUE(CreateDirectory(sub.c_str(), nullptr));
    SetLastError(0);
    EXPECT_FALSE(CreateDirectory((dir / "made").c_str(), nullptr)) << "the name exists in another case";
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetFileAttributes((dir.path() + "\\MADE\\").c_str()), FILE_ATTRIBUTE_DIRECTORY);

    dir.write("Made/File.txt", 2);
    const std::string file = dir / "made\\file.TXT";
    EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    chmod((dir / "Made/File.txt").c_str(), 0444);
    EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_READONLY);

    SetLastError(0);
    EXPECT_EQ(GetFileAttributes((dir / "Made/none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes((dir / "none/none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    EXPECT_TRUE(DeleteFile(file.c_str()));
    SetLastError(0);
    EXPECT_FALSE(DeleteFile(file.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectory(sub.c_str()));
    EXPECT_EQ(GetFileAttributes(sub.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Files, CurrentDirectoryTakesEitherSeparator)
{
    TempDirectory dir;
    CreateDirectory((dir / "Inner").c_str(), nullptr);
    char before[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);

    std::string windowsForm = dir.path() + "\\inner";
    ASSERT_TRUE(SetCurrentDirectory(windowsForm.c_str()));
    char now[MAX_PATH];
    DWORD length = GetCurrentDirectory(sizeof now, now);
    std::error_code ignored;
    std::string expected = std::filesystem::canonical(dir / "Inner", ignored).string();
    EXPECT_EQ(std::string(now), expected);
    EXPECT_EQ(length, expected.size());

    char small[2] = "k";
    EXPECT_EQ(GetCurrentDirectory(sizeof small, small), expected.size() + 1)
        << "a short buffer gets the size needed";
    EXPECT_STREQ(small, "k");

    SetLastError(0);
    EXPECT_FALSE(SetCurrentDirectory((dir / "absent").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(SetCurrentDirectory(before));
}
