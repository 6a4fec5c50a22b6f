/*
 * Runs the Windows-style file functions and the C runtime's descriptor calls on real files, and
 * the wildcard matcher on bare strings. A test that touches files sets the scene in a fresh
 * temporary directory, mostly with standard library and POSIX calls, then makes the call under
 * test and checks its result, the error code and what is left on disk. The error codes,
 * GetLastError and errno, outlive a call, so they are usually cleared just before it. Searches go
 * through one helper that runs the whole find loop, and file contents through another that also
 * reports a missing file.
 */
#include "../pathname.hpp"

#include <platform/crt.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace {

// A fresh directory under the system's temporary directory, removed with all
// it holds at the end of the test.
class TempDirectory {
public:
    TempDirectory()
    {
        fPath = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "twkernelXXXXXX").string());
    }
    ~TempDirectory()
    {
        // An empty path means there is no directory to remove; some tests assert on the path first
        // for the same reason.
        if (!fPath.empty())
            std::filesystem::remove_all(fPath);
    }
    const std::string& path() const { return fPath; }
    // Joins with a slash and leaves the name as it is, so a name may hold subdirectories,
    // wildcards or backslashes for the tested function to interpret.
    std::string operator/(const std::string& name) const { return fPath + "/" + name; }

    void write(const std::string& name, std::size_t size) const
    {
        // The content is just filler, size times 'x', for tests that look at names and sizes. An
        // existing file is truncated, and a directory within the name must exist already.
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
    // FindFirstFile has already filled data with the first match, so the name is taken before the
    // search moves on.
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(handle, &data));
    // Read before FindClose so that closing cannot change it. Here it holds the reason the loop
    // ended, and above the reason the search never began.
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
    // Some rows need the matcher to go back. For "*ab" on "aab" the star first takes nothing, 'a'
    // fits and 'b' fails on the second 'a', so the star must take one character and try again.
    // "*a*b*" fails on "xxbxxaxx" because no 'b' follows the 'a'.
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
    // The names mix upper and lower case, extensions, no extension and a leading point, so that
    // each pattern below picks a different set.
    dir.write("b.txt", 3);
    dir.write("A.TXT", 1000);
    dir.write("c.dat", 0);
    dir.write("README", 5);
    dir.write(".hidden", 1);
    ASSERT_TRUE(CreateDirectory((dir / "Sub.dir").c_str(), nullptr));

    // The order ignores case: README comes after c.dat, though by byte value 'R' is before 'b'.
    EXPECT_EQ(search(dir / "*"), (Names { ".", "..", ".hidden", "A.TXT", "b.txt", "c.dat", "README",
                                          "Sub.dir" }));
    EXPECT_EQ(search(dir / "*.txt"), (Names { "A.TXT", "b.txt" }));
    // A trailing point asks for names without an extension. The two directory entries count as
    // such, while .hidden and Sub.dir do not.
    EXPECT_EQ(search(dir / "*."), (Names { ".", "..", "README" }));
    EXPECT_EQ(search(dir / "?.*"), (Names { ".", "..", "A.TXT", "b.txt", "c.dat" }));

    // Either separator, a drive, and a pattern with a directory of its own.
    std::string windowsForm = "C:" + dir.path() + "\\sub.DIR\\..\\*.DAT";
    // Turns the remaining slashes round, so the path has a drive, only backslashes, a directory in
    // another case and a step back up before the pattern.
    for (char& c : windowsForm)
        c = c == '/' ? '\\' : c;
    EXPECT_EQ(search(windowsForm), (Names { "c.dat" }));

    WIN32_FIND_DATA data;
    HANDLE handle = FindFirstFile((dir / "a.txt").c_str(), &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "a plain name matches without regard to case";
    EXPECT_STREQ(data.cFileName, "A.TXT");
    // The size is split into two 32-bit halves; 1000 bytes leave the high one at 0.
    EXPECT_EQ(data.nFileSizeLow, 1000u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_STREQ(data.cAlternateFileName, "");
    // FILETIME counts from 1601: any file of this century is past 2^32 * 10^7 * 3.
    EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0x01D00000u);
    // A plain name gives one result, so the next step has to report the end of the search.
    SetLastError(0);
    EXPECT_FALSE(FindNextFile(handle, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(handle));
    // The first close ended the search, so the same handle is refused the second time.
    EXPECT_FALSE(FindClose(handle));

    // Without a wildcard the directory itself is found, not what it holds, and its attribute
    // stands alone, without FILE_ATTRIBUTE_NORMAL.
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

// A plain name found by its exact spelling and by the directory's entries
// must answer alike: the entry spelt so wins over others that differ only in
// case, one other spelling is found, and two others without the written one
// name nothing.
TEST(FindFirstFile, PlainNameNamesOneEntry)
{
    TempDirectory dir;
    // Both.txt and both.txt can exist side by side only where the file system tells case apart,
    // which this test relies on.
    dir.write("Both.txt", 1);
    dir.write("both.txt", 2);
    dir.write("One.TXT", 3);
    // A name without letters has no second spelling, so it is found as written or not at all.
    dir.write("123", 4);
    ASSERT_TRUE(CreateDirectory((dir / "Sub").c_str(), nullptr));
    dir.write("Sub/Deep.txt", 5);
    struct Case {
        std::string pattern;
        Names found;
    } const cases[] = {
        { "both.txt", { "both.txt" } },
        { "Both.txt", { "Both.txt" } },
        { "BOTH.TXT", {} },
        { "one.txt", { "One.TXT" } },
        { "One.TXT", { "One.TXT" } },
        { "123", { "123" } },
        { "124", {} },
        { "sub/DEEP.TXT", { "Deep.txt" } },
    };
    // BOTH.TXT fits two entries and is spelt like neither, so its search is expected to come back
    // empty rather than pick one.
    for (const Case& c : cases)
        EXPECT_EQ(search(dir / c.pattern), c.found) << c.pattern;
}

TEST(FindFirstFile, TellsNoMatchFromNoDirectory)
{
    // Three ways to find nothing: the directory is there but nothing matches, the directory is
    // missing, or a plain file stands where a directory should. The last two share an error code.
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
    // Other case, a backslash and a trailing separator together still name the directory Made.
    EXPECT_EQ(GetFileAttributes((dir.path() + "\\MADE\\").c_str()), FILE_ATTRIBUTE_DIRECTORY);

    dir.write("Made/File.txt", 2);
    const std::string file = dir / "made\\file.TXT";
    EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    // Mode 0444 takes away all write permission, which shows as read-only in place of the normal
    // attribute.
    chmod((dir / "Made/File.txt").c_str(), 0444);
    EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_READONLY);

    SetLastError(0);
    // The two errors differ by what is missing: only the last part of the path, or the directory
    // before it.
    EXPECT_EQ(GetFileAttributes((dir / "Made/none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes((dir / "none/none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // The file still has mode 0444 here. On POSIX systems removing a name needs write permission
    // on the directory, not on the file.
    EXPECT_TRUE(DeleteFile(file.c_str()));
    SetLastError(0);
    EXPECT_FALSE(DeleteFile(file.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A directory must be empty to be removed, so this comes after the file's deletion.
    EXPECT_TRUE(RemoveDirectory(sub.c_str()));
    EXPECT_EQ(GetFileAttributes(sub.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Files, CurrentDirectoryTakesEitherSeparator)
{
    TempDirectory dir;
    CreateDirectory((dir / "Inner").c_str(), nullptr);
    // The current directory belongs to the whole process. It is kept here and set back at the end,
    // before the temporary directory is removed.
    char before[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);

    std::string windowsForm = dir.path() + "\\inner";
    ASSERT_TRUE(SetCurrentDirectory(windowsForm.c_str()));
    char now[MAX_PATH];
    DWORD length = GetCurrentDirectory(sizeof now, now);
    std::error_code ignored;
    // canonical resolves links in the temporary path, as the system does for the current
    // directory, and the name is spelt as on disk, Inner, although inner was asked for.
    std::string expected = std::filesystem::canonical(dir / "Inner", ignored).string();
    EXPECT_EQ(std::string(now), expected);
    EXPECT_EQ(length, expected.size());

    // Filled with a letter and its terminator, so the check below can tell that a buffer too short
    // is left untouched. The size returned then counts the terminator, hence the + 1.
    char small[2] = "k";
    EXPECT_EQ(GetCurrentDirectory(sizeof small, small), expected.size() + 1)
        << "a short buffer gets the size needed";
    EXPECT_STREQ(small, "k");

    SetLastError(0);
    EXPECT_FALSE(SetCurrentDirectory((dir / "absent").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(SetCurrentDirectory(before));
}

// The text of a file, or "(missing)".
std::string contentsOf(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened counts as missing.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CrtFiles, OpenReadsPathsAsTheFileFunctionsDo)
{
    TempDirectory dir;
    dir.write("Table.BIN", 3);
    struct Case {
        const char* name;
        int flags;
        int error;  // 0: opens
    };
    // The rows share one directory. Only the "new.bin" row may add an entry; the others have to
    // find Table.BIN in whatever case it is written, or fail without creating anything.
    const Case cases[] = {
        { "Table.BIN", _O_RDONLY | _O_BINARY, 0 },
        { "table.bin", _O_RDONLY, 0 },                            // without regard to case
        { "C:\\TABLE.bin", _O_RDONLY, 0 },                        // drive dropped, either separator
        { "missing.bin", _O_RDONLY, ENOENT },
        { "TABLE.BIN", _O_WRONLY | _O_CREAT | _O_EXCL, EEXIST },   // exists in another case
        { "new.bin", _O_WRONLY | _O_CREAT | _O_EXCL, 0 },
        { "Table.BIN", _O_RDONLY | 0x4000, EINVAL },              // no text mode
        { "Table.BIN", _O_WRONLY | _O_RDWR, EINVAL },
    };
    for (const Case& c : cases) {
        std::string path = dir.path() + "/" + c.name;
        // Puts the real directory between the drive and the name. Adding 3 skips "C:\", so
        // "C:\TABLE.bin" becomes "C:", the directory, a backslash and "TABLE.bin".
        if (std::string(c.name).rfind("C:", 0) == 0)
            path = "C:" + dir.path() + "\\" + (c.name + 3);
        errno = 0;
        int fd = _open(path.c_str(), c.flags);
        if (c.error == 0) {
            EXPECT_GE(fd, 0) << c.name;
            EXPECT_EQ(_close(fd), 0);
        } else {
            EXPECT_EQ(fd, -1) << c.name;
            EXPECT_EQ(errno, c.error) << c.name;
        }
    }
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. Sorting by byte value puts "Table.BIN" before
    // "new.bin".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names { "Table.BIN", "new.bin" })) << "no second spelling was made";
}

TEST(CrtFiles, DescriptorsReadWriteSeekAndMeasure)
{
    TempDirectory dir;
    const std::string path = dir / "data.bin";
    int fd = _open(path.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_write(fd, "abcdef", 6), 6);
    EXPECT_EQ(_commit(fd), 0);
    EXPECT_EQ(_filelength(fd), 6);
    // Writing left the position at 6. From 2 there are 4 bytes left, "cdef", so a request for 8
    // returns 4, and the zeroed buffer supplies the terminator.
    EXPECT_EQ(_lseek(fd, 2, SEEK_SET), 2);
    char buffer[8] = {};
    EXPECT_EQ(_read(fd, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(_read(fd, buffer, sizeof buffer), 0) << "at the end";
    EXPECT_EQ(_lseek(fd, 0, SEEK_CUR), 6);
    EXPECT_EQ(_close(fd), 0);

    // A pipe stands for descriptors that are no regular files: it has neither a length nor a
    // position, and each call reports that with its own errno.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    errno = 0;
    EXPECT_EQ(_filelength(pipeEnds[0]), -1) << "a pipe has no length";
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(_lseek(pipeEnds[0], 0, SEEK_CUR), -1);
    EXPECT_EQ(errno, ESPIPE);
    _close(pipeEnds[0]);
    _close(pipeEnds[1]);

    // On Linux each write to this device fails as if the disk were full, which tests that error
    // without filling one.
    int full = _open("/dev/full", _O_WRONLY);
    ASSERT_GE(full, 0);
    errno = 0;
    EXPECT_EQ(_write(full, "x", 1), -1);
    EXPECT_EQ(errno, ENOSPC);
    _close(full);
}

TEST(MoveFileEx, ReplacesInOneStepOnlyWhenAsked)
{
    struct Case {
        const char* name;
        const char* to;
        DWORD flags;
        bool moved;
        DWORD error;
    };
    // The error is 0 where the move succeeds, as the last error is cleared first and must stay so.
    // "TARGET.TXT" has to replace Target.txt, not add a second file beside it.
    const Case cases[] = {
        { "to a new name", "fresh.txt", 0, true, 0 },
        { "over a file, asked to", "Target.txt", MOVEFILE_REPLACE_EXISTING, true, 0 },
        { "over a file written otherwise", "TARGET.TXT", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, true, 0 },
        { "over a file, not asked to", "Target.txt", 0, false, ERROR_ALREADY_EXISTS },
        { "over a directory", "Sub", MOVEFILE_REPLACE_EXISTING, false, ERROR_ACCESS_DENIED },
        { "by copying", "fresh.txt", MOVEFILE_COPY_ALLOWED, false, ERROR_NOT_SAME_DEVICE },
        { "into a missing directory", "none/fresh.txt", 0, false, ERROR_PATH_NOT_FOUND },
    };
    // A move that succeeds uses up its source, so each case starts with a directory of its own.
    for (const Case& c : cases) {
        TempDirectory dir;
        std::ofstream(dir / "source.txt") << "new";
        std::ofstream(dir / "Target.txt") << "old";
        CreateDirectory((dir / "Sub").c_str(), nullptr);
        SetLastError(0);
        EXPECT_EQ(MoveFileEx((dir / "source.txt").c_str(), (dir.path() + "\\" + c.to).c_str(), c.flags),
                  c.moved ? TRUE : FALSE)
            << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_EQ(contentsOf(dir / "source.txt"), c.moved ? "(missing)" : "new") << c.name;
        // A move to fresh.txt replaces nothing and leaves Target.txt with its old text, so only
        // the other moves are checked here.
        if (c.moved && std::string(c.to) != "fresh.txt") {
            EXPECT_EQ(contentsOf(dir / "Target.txt"), "new") << c.name << ": the file of that name was replaced";
        }
    }

    TempDirectory dir;
    SetLastError(0);
    EXPECT_FALSE(MoveFileEx((dir / "absent.txt").c_str(), (dir / "b.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(CrtFiles, OpeningAFifoNeverWaits)
{
    TempDirectory dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A plain POSIX open of a FIFO for reading blocks until a writer comes. This one must return
    // at once, or the test would hang here.
    int reading = _open(fifo.c_str(), _O_RDONLY);
    ASSERT_GE(reading, 0) << "opened without a writer";
    errno = 0;
    EXPECT_EQ(_filelength(reading), -1);
    EXPECT_EQ(errno, EINVAL);
    // The reader must be open first: a writer without one is refused with ENXIO, as the last open
    // of this test shows once both ends are closed.
    int writing = _open(fifo.c_str(), _O_WRONLY);
    ASSERT_GE(writing, 0) << "opened: a reader is there";
    EXPECT_EQ(_write(writing, "ab", 2), 2);
    char buffer[4] = {};
    EXPECT_EQ(_read(reading, buffer, 2), 2) << "reads wait as usual";
    EXPECT_STREQ(buffer, "ab");
    _close(writing);
    _close(reading);
    errno = 0;
    EXPECT_EQ(_open(fifo.c_str(), _O_WRONLY), -1) << "nothing reads it";
    EXPECT_EQ(errno, ENXIO);
}

TEST(CrtFiles, StreamsOnDescriptors)
{
    TempDirectory dir;
    dir.write("data.txt", 3);
    for (const char* mode : { "r", "rb", "r+b" }) {
        // Opened for reading and writing, the descriptor suits all three modes, including "r+b".
        int fd = _open((dir / "data.txt").c_str(), _O_RDWR);
        ASSERT_GE(fd, 0);
        std::FILE* stream = _fdopen(fd, mode);
        ASSERT_NE(stream, nullptr) << mode;
        char text[8] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, stream), 3u) << mode;
        EXPECT_EQ(std::fclose(stream), 0) << "closes the descriptor too";
    }
    // Refused are a text mode, an empty mode, an unknown letter, and a mode that does not begin
    // with the access letter.
    for (const char* mode : { "rt", "", "x", "br" }) {
        int fd = _open((dir / "data.txt").c_str(), _O_RDONLY);
        errno = 0;
        EXPECT_EQ(_fdopen(fd, mode), nullptr) << mode;
        EXPECT_EQ(errno, EINVAL) << mode;
        // After a refusal the descriptor still belongs to the caller, whereas a stream, once made,
        // closes it in fclose.
        _close(fd);
    }
}

TEST(ReplaceFile, TheReplacementTakesTheReplacedFilesPlaceAndIdentity)
{
    struct Case {
        const char* name;
        mode_t mode;      // of the replaced file
        bool throughLink; // the replaced name is a symbolic link to it
        BOOL replaced;
        DWORD error;
    };
    const Case cases[] = {
        { "private file", 0600, false, TRUE, 0 },
        { "shared file", 0664, false, TRUE, 0 },
        { "through a link", 0640, true, TRUE, 0 },
        { "read-only file", 0444, false, FALSE, ERROR_ACCESS_DENIED },
        { "read-only through a link", 0400, true, FALSE, ERROR_ACCESS_DENIED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        std::ofstream(dir / "target.txt") << "old";
        std::ofstream(dir / "new.tmp") << "new";
        // Set by chmod because the process's umask could strip bits from a mode given at creation.
        ASSERT_EQ(chmod((dir / "target.txt").c_str(), c.mode), 0);
        std::string name = dir / "target.txt";
        if (c.throughLink) {
            // The link's target is relative, so it is looked up in the link's own directory and
            // not in the current one.
            ASSERT_EQ(symlink("target.txt", (dir / "link.txt").c_str()), 0);
            name = dir / "link.txt";
        }
        SetLastError(0);
        EXPECT_EQ(ReplaceFile(name.c_str(), (dir / "new.tmp").c_str(), nullptr, REPLACEFILE_WRITE_THROUGH,
                              nullptr, nullptr),
                  c.replaced);
        EXPECT_EQ(GetLastError(), c.error);
        // Either the whole exchange happened, with new text in place and the replacement's name
        // gone, or both files are as before.
        EXPECT_EQ(contentsOf(dir / "target.txt"), c.replaced ? "new" : "old");
        EXPECT_EQ(contentsOf(dir / "new.tmp"), c.replaced ? "(missing)" : "new");
        struct stat info;
        ASSERT_EQ(stat((dir / "target.txt").c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits. They must be those of the
        // replaced file, not those new.tmp was created with.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        if (c.throughLink) {
            // lstat looks at the link itself, where stat would follow it to the target.
            ASSERT_EQ(lstat(name.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
        }
    }

    // What cannot be replaced, or replaced with.
    TempDirectory dir;
    std::ofstream(dir / "target.txt") << "old";
    std::ofstream(dir / "new.tmp") << "new";
    CreateDirectory((dir / "Sub").c_str(), nullptr);
    struct Refusal {
        const char* replaced;
        const char* replacement;
        const char* backup;
        DWORD error;
    };
    // These calls share one directory because a refusal must change nothing, which the contents
    // checked after the loop confirm. A backup name is refused even though both files are fine.
    const Refusal refusals[] = {
        { "missing.txt", "new.tmp", nullptr, ERROR_FILE_NOT_FOUND },
        { "none/target.txt", "new.tmp", nullptr, ERROR_PATH_NOT_FOUND },
        { "Sub", "new.tmp", nullptr, ERROR_ACCESS_DENIED },
        { "target.txt", "Sub", nullptr, ERROR_ACCESS_DENIED },
        { "target.txt", "absent.tmp", nullptr, ERROR_FILE_NOT_FOUND },
        { "target.txt", "new.tmp", "backup.txt", ERROR_INVALID_PARAMETER },
    };
    for (const Refusal& r : refusals) {
        SetLastError(0);
        EXPECT_FALSE(ReplaceFile((dir / r.replaced).c_str(), (dir / r.replacement).c_str(),
                                 r.backup ? (dir / r.backup).c_str() : nullptr, 0, nullptr, nullptr))
            << r.replaced;
        EXPECT_EQ(GetLastError(), r.error) << r.replaced;
    }
    EXPECT_EQ(contentsOf(dir / "target.txt"), "old");
    EXPECT_EQ(contentsOf(dir / "new.tmp"), "new");
}

TEST(ReplaceFile, OwnerAndGroupAreKeptWhereTheProcessMayGiveThem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process gives files to others";
    TempDirectory dir;
    std::ofstream(dir / "target.txt") << "old";
    std::ofstream(dir / "new.tmp") << "new";
    // Two different numbers, so that owner and group cannot be mixed up unnoticed. The new file
    // belongs to the process, so finding them afterwards means they were carried over.
    ASSERT_EQ(chown((dir / "target.txt").c_str(), 4321, 4322), 0);
    ASSERT_TRUE(ReplaceFile((dir / "target.txt").c_str(), (dir / "new.tmp").c_str(), nullptr, 0, nullptr, nullptr));
    struct stat info;
    ASSERT_EQ(stat((dir / "target.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
}

TEST(ReplaceFile, ALinkIntoAnotherFileSystemIsFollowed)
{
    TempDirectory dir;
    char pattern[] = "/dev/shm/twreplaceXXXXXX";
    struct stat here;
    struct stat there;
    // The device numbers tell whether the two directories lie on different file systems. A rename
    // cannot cross from one to another, which is the case wanted here.
    if (!mkdtemp(pattern) || stat(dir.path().c_str(), &here) != 0 || stat(pattern, &there) != 0
        || here.st_dev == there.st_dev) {
        // If the X's are gone, mkdtemp did make the directory, and it is removed before skipping.
        // It is still empty, so rmdir is enough.
        if (pattern[0] && std::string(pattern).find("XXXXXX") == std::string::npos)
            rmdir(pattern);
        GTEST_SKIP() << "no second file system to link into";
    }
    const std::string target = std::string(pattern) + "/target.txt";
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(symlink(target.c_str(), (dir / "link.txt").c_str()), 0);
    std::ofstream(dir / "new.tmp") << "new";
    EXPECT_TRUE(ReplaceFile((dir / "link.txt").c_str(), (dir / "new.tmp").c_str(), nullptr,
                            REPLACEFILE_WRITE_THROUGH, nullptr, nullptr));
    EXPECT_EQ(contentsOf(target), "new");
    // The new text had to reach the other file system, and the replacement's name must be gone as
    // after a simple rename.
    EXPECT_EQ(contentsOf(dir / "new.tmp"), "(missing)");
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // This directory lies outside the one dir cleans up, so it is removed by hand.
    std::filesystem::remove_all(pattern);
}

// A copy carries the bytes and the read-only state; an existing target is
// kept when asked, and a read-only one is never overwritten.
TEST(CopyFileTest, CopiesBytesAndReadOnlyStateAndRefusesWhatItMayNotReplace)
{
    TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    // The explicit length of 7 keeps the zero byte and what follows it; without it the string
    // would end at "one".
    std::ofstream(dir / "a", std::ios::binary) << std::string("one\0two", 7);
    ASSERT_TRUE(CopyFile((dir / "a").c_str(), (dir / "b").c_str(), TRUE));
    std::ifstream copy(dir / "b", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), std::string("one\0two", 7));

    dir.write("c", 3);
    // TRUE as the last argument means to fail when the target exists. With FALSE the same copy
    // then succeeds, and c grows from 3 bytes to 7.
    EXPECT_FALSE(CopyFile((dir / "a").c_str(), (dir / "c").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CopyFile((dir / "a").c_str(), (dir / "c").c_str(), FALSE));
    EXPECT_EQ(std::filesystem::file_size(dir / "c"), 7u);

    ASSERT_TRUE(SetFileAttributes((dir / "c").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributes((dir / "c").c_str()) & FILE_ATTRIBUTE_READONLY);
    // One byte long, so the size of c, still 7 after the refused copy, shows that nothing was
    // written to it.
    dir.write("d", 1);
    EXPECT_FALSE(CopyFile((dir / "d").c_str(), (dir / "c").c_str(), FALSE)) << "a read-only target stays";
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(std::filesystem::file_size(dir / "c"), 7u);
    ASSERT_TRUE(CopyFile((dir / "c").c_str(), (dir / "e").c_str(), TRUE));
    EXPECT_TRUE(GetFileAttributes((dir / "e").c_str()) & FILE_ATTRIBUTE_READONLY) << "the copy is read-only too";
    ASSERT_TRUE(SetFileAttributes((dir / "e").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes((dir / "e").c_str()), FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(CopyFile((dir / "missing").c_str(), (dir / "f").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(SetFileAttributes((dir / "missing").c_str(), FILE_ATTRIBUTE_NORMAL));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The list also shows that the failed copy from "missing" did not create "f".
    EXPECT_EQ(names, (std::vector<std::string> { "a", "b", "c", "d", "e" })) << "no temporary is left";
}
