/*
 * Takes paths apart, joins them and completes them, with slash and backslash both accepted as
 * separators. Tables cover the ordinary forms, and direct calls then try null arguments and
 * buffers that are too small. Splitting keeps the separators and the dot inside the parts, which
 * lets _makepath rebuild the same string. _fullpath instead rewrites its input into an absolute
 * path with forward slashes and no drive.
 */
#include <platform/crt.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

// The four parts joined in order give the path again. The extension starts at the last dot after
// the last separator: "archive.tar.gz" gives "archive.tar" and ".gz", while "dir.d\file" has none.
// A name that begins with its only dot, such as ".profile", is all extension.
TEST(SplitPath, SplitsOnEitherSeparator)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    const Case cases[] = {
        { "C:\\dir\\sub\\file.txt", "C:", "\\dir\\sub\\", "file", ".txt" },
        { "c:/dir/sub/file.txt", "c:", "/dir/sub/", "file", ".txt" },
        { "D:\\mixed/seps\\name.ext", "D:", "\\mixed/seps\\", "name", ".ext" },
        { "dir.d\\file", "", "dir.d\\", "file", "" },
        { "a.b/c.d/name", "", "a.b/c.d/", "name", "" },
        { "archive.tar.gz", "", "", "archive.tar", ".gz" },
        { "C:file.x", "C:", "", "file", ".x" },
        { "C:", "C:", "", "", "" },
        { "\\dir\\", "", "\\dir\\", "", "" },
        { "name.", "", "", "name", "." },
        { ".profile", "", "", "", ".profile" },
        { "/", "", "/", "", "" },
        { "", "", "", "", "" },
        { "x:\\..\\up.dll", "x:", "\\..\\", "up", ".dll" },
    };
    for (const Case& c : cases) {
        char drive[_MAX_DRIVE];
        char dir[_MAX_DIR];
        char fname[_MAX_FNAME];
        char ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
    char fname[_MAX_FNAME];
    _splitpath("C:\\only\\the.name", nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ(fname, "the") << "null outputs are skipped";
}

TEST(SplitPath, CutsLongPartsAndTheCheckedFormReportsThem)
{
    std::string longName(400, 'n');
    std::string path = "C:\\d\\" + longName + ".e";
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(path.c_str(), nullptr, nullptr, fname, ext);
    // The unchecked form cuts silently, leaving room for the terminator, and still finds the
    // extension behind the part it cut.
    EXPECT_EQ(std::string(fname), longName.substr(0, _MAX_FNAME - 1));
    EXPECT_STREQ(ext, ".e");

    char drive[3];
    char dir[4];
    char name[8];
    // Room for two characters, while ".txt" needs five bytes. The drive, dir and name buffers are
    // large enough for their parts, so this one alone causes the ERANGE.
    char small[3];
    EXPECT_EQ(_splitpath_s("C:\\d\\file.txt", drive, sizeof drive, dir, sizeof dir, name,
                           sizeof name, small, sizeof small),
              ERANGE);
    EXPECT_STREQ(drive, "") << "all outputs are emptied when one part does not fit";
    EXPECT_STREQ(name, "");
    // The same small buffers for the other parts now succeed: "C:" and "\d\" fill theirs exactly,
    // terminator included.
    EXPECT_EQ(_splitpath_s("C:\\d\\file.tx", drive, sizeof drive, dir, sizeof dir, name,
                           sizeof name, ext, sizeof ext),
              0);
    EXPECT_STREQ(dir, "\\d\\");
    EXPECT_STREQ(name, "file");
    EXPECT_EQ(_splitpath_s(nullptr, drive, sizeof drive, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
    // A real buffer with size 0 counts as a bad argument, EINVAL, and not as a part that does not
    // fit.
    EXPECT_EQ(_splitpath_s("x", drive, 0, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
}

// A colon, separator or dot is added only where the part lacks it, and a null or empty part adds
// nothing. The added separator is a backslash even after forward slashes: "dir/sub" and "file"
// give "dir/sub\file".
TEST(MakePath, JoinsPartsWithTheMissingPunctuation)
{
    struct Case {
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        { "C", "\\dir", "file", "txt", "C:\\dir\\file.txt" },
        { "C:", "\\dir\\", "file", ".txt", "C:\\dir\\file.txt" },
        { nullptr, "dir/sub/", "file", "txt", "dir/sub/file.txt" },
        { nullptr, "dir/sub", "file", nullptr, "dir/sub\\file" },
        { "", "", "file", "", "file" },
        { nullptr, nullptr, nullptr, "ext", ".ext" },
        { "d", nullptr, "name.with.dots", "x", "d:name.with.dots.x" },
        { nullptr, "a.b\\c.d", "n", nullptr, "a.b\\c.d\\n" },
    };
    for (const Case& c : cases) {
        char path[_MAX_PATH];
        _makepath(path, c.drive, c.dir, c.fname, c.ext);
        EXPECT_STREQ(path, c.expected) << c.expected;
    }

    // What _splitpath takes apart, _makepath puts back together.
    const char* wholes[] = { "C:\\dir\\sub\\file.txt", "rel/dir/name", "x:n.e" };
    for (const char* whole : wholes) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT], path[_MAX_PATH];
        _splitpath(whole, drive, dir, fname, ext);
        _makepath(path, drive, dir, fname, ext);
        EXPECT_STREQ(path, whole);
    }

    char small[8] = "keep";
    // "C:\dir\file.txt" takes 16 bytes with its terminator. The old "keep" must go too, so a
    // failed call leaves no stale path behind.
    EXPECT_EQ(_makepath_s(small, sizeof small, "C", "\\dir", "file", "txt"), ERANGE);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(_makepath_s(small, sizeof small, nullptr, nullptr, "file", "t"), 0);
    EXPECT_STREQ(small, "file.t");
}

TEST(FullPath, CompletesFromTheCurrentDirectory)
{
    char cwd[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(sizeof cwd, cwd), 0u);
    const std::string here(cwd);
    // For a directory directly under the root, such as "/work", this is empty, and "..\x" is then
    // expected as "/x".
    const std::string parent = here.substr(0, here.rfind('/'));

    struct Case {
        const char* relative;
        std::string expected;
    };
    // A drive is dropped, repeated separators become one, and ".." at the root stays there. A
    // trailing separator is kept, while an empty path means the current directory.
    const Case cases[] = {
        { "file.txt", here + "/file.txt" },
        { "sub\\dir\\file", here + "/sub/dir/file" },
        { ".\\a\\.\\b", here + "/a/b" },
        { "..\\x", (parent.empty() ? std::string() : parent) + "/x" },
        { "a/b/../../c", here + "/c" },
        { "C:\\abs\\path", "/abs/path" },
        { "/abs//double/", "/abs/double/" },
        { "/..", "/" },
        { "sub/", here + "/sub/" },
        { ".", here },
        { "", here },
    };
    for (const Case& c : cases) {
        // Given a null buffer, _fullpath allocates the result and the caller must free it, which
        // the unique_ptr does even when an assertion leaves the loop early.
        std::unique_ptr<char, decltype(&std::free)> made(_fullpath(nullptr, c.relative, 0), &std::free);
        ASSERT_NE(made, nullptr) << c.relative;
        EXPECT_EQ(std::string(made.get()), c.expected) << c.relative;
    }

    char small[4];
    // Cleared first so that the ERANGE can only come from this call: "/abcd" needs six bytes and
    // has four.
    errno = 0;
    EXPECT_EQ(_fullpath(small, "/abcd", sizeof small), nullptr);
    EXPECT_EQ(errno, ERANGE);
    char fits[16];
    // On success the return value is the caller's own buffer, so nothing is to be freed.
    EXPECT_EQ(_fullpath(fits, "\\ab\\c", sizeof fits), fits);
    EXPECT_STREQ(fits, "/ab/c");
}
