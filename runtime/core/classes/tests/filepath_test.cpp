// File paths: splitting and assembly, part replacement, popping directories,
// relative paths, directory creation on the real file system in a temporary
// directory, and the file iterator over a prepared folder, with its copies.
#include "filepath.hpp"

#include "keldata.hpp"

#include <platform/crt.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string str(const KelString& s)
{
    return static_cast<const char*>(s);
}

// The file name begins after the last separator and the type at the last dot, so "archive.tar.gz"
// splits into "archive.tar" and ".gz". Slashes separate too, but getPath still adds a backslash
// when the directory does not end in one, giving "a/b/\\". A path without a file name, even the
// empty one, counts as a directory.
TEST(FilePathParts, Splitting)
{
    struct Case {
        const char* path;
        const char *drive, *dir, *base, *type, *name, *directoryName;
        bool isDirectory;
    } cases[] = {
        { "C:\\dir\\sub\\file.txt", "C:", "\\dir\\sub\\", "file", ".txt", "file.txt", "C:\\dir\\sub", false },
        { "C:\\dir\\", "C:", "\\dir\\", "", "", "", "C:\\dir", true },
        { "archive.tar.gz", "", "", "archive.tar", ".gz", "archive.tar.gz", "", false },
        { "a/b/noext", "", "a/b/\\", "noext", "", "noext", "a/b/", false },
        { "", "", "", "", "", "", "", true },
    };
    for (const Case& c : cases) {
        KelFilePath p(c.path);
        EXPECT_EQ(str(p.getDrive()), c.drive) << c.path;
        EXPECT_EQ(str(p.getPath()), c.dir) << c.path;
        EXPECT_EQ(str(p.getBaseName()), c.base) << c.path;
        EXPECT_EQ(str(p.getType()), c.type) << c.path;
        EXPECT_EQ(str(p.getName()), c.name) << c.path;
        EXPECT_EQ(str(p.getDirectoryName()), c.directoryName) << c.path;
        EXPECT_EQ(p.isDirectory(), c.isDirectory) << c.path;
    }
}

// Each setter replaces one part, keeps the others and supplies missing punctuation: "txt" gets its
// dot, "d" its colon and "\\q" its closing backslash. setDrivePathBase replaces everything before
// the type, so "C:\\a\\b.doc" with "base" becomes "base.doc". Popping at the root of a drive
// changes nothing.
TEST(FilePathParts, Replacing)
{
    struct Case {
        const char* path;
        KelFilePath& (*edit)(KelFilePath&);
        const char* expected;
    } cases[] = {
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setType("txt"); }, "C:\\a\\b.txt" },
        { "\\x\\y.z", [](KelFilePath& p) -> KelFilePath& { return p.setDrive("d"); }, "d:\\x\\y.z" },
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setBaseName("c"); }, "C:\\a\\c.doc" },
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setName("n.e"); }, "C:\\a\\n.e" },
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setPath("\\q"); }, "C:\\q\\b.doc" },
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setDrivePath("e:\\r\\"); }, "e:\\r\\b.doc" },
        { "C:\\a\\b.doc", [](KelFilePath& p) -> KelFilePath& { return p.setDrivePathBase("base"); }, "base.doc" },
        { "C:\\a\\f.txt", [](KelFilePath& p) -> KelFilePath& { return p.appendSubDir("sub"); }, "C:\\a\\sub\\f.txt" },
        { "C:\\a\\b\\f.txt", [](KelFilePath& p) -> KelFilePath& { return p.popSubDir(); }, "C:\\a\\f.txt" },
        { "C:\\f.txt", [](KelFilePath& p) -> KelFilePath& { return p.popSubDir(); }, "C:\\f.txt" },
        { "a\\f.txt", [](KelFilePath& p) -> KelFilePath& { return p.popSubDir(); }, "f.txt" },
        { "/a/b/f.txt", [](KelFilePath& p) -> KelFilePath& { return p.popSubDir(); }, "/a/f.txt" },
    };
    for (const Case& c : cases) {
        KelFilePath p(c.path);
        // The edits return the path itself so that calls can be chained, and it is this returned
        // reference that is compared.
        EXPECT_EQ(str(c.edit(p)), c.expected) << c.path;
    }
}

TEST(FilePathValues, PathsAreStoredAsStringValuesAndSetFromAnyText)
{
    const KelFilePath path("C:\\dir\\file.txt");
    // The value starts as a number, so the check for kelStringType shows that both type and
    // content were replaced.
    KelData value(42);
    path.getKelData(value);
    EXPECT_EQ(value.getType(), kelStringType);
    EXPECT_EQ(KelString(value), "C:\\dir\\file.txt");
    const KelData copy(path);
    EXPECT_EQ(copy.words().fWord0, value.words().fWord0) << "both share the path's node";

    struct Case {
        const char* what;
        void (*set)(KelFilePath&);
        const char* expected;
    };
    // setKelData converts what it gets, so 42 becomes the text "42". setEqualTo accepts a path or
    // a plain string, but leaves the target alone when the object is of an unrelated class.
    const Case cases[] = {
        { "a number value", [](KelFilePath& p) { p.setKelData(KelData(42)); }, "42" },
        { "a string value", [](KelFilePath& p) { p.setKelData(KelData(KelString("a\\b"))); }, "a\\b" },
        { "a path", [](KelFilePath& p) { p.setEqualTo(KelFilePath("d:\\x")); }, "d:\\x" },
        { "a string", [](KelFilePath& p) { p.setEqualTo(KelString("plain")); }, "plain" },
        { "another class", [](KelFilePath& p) { p.setEqualTo(KelProbeObject()); }, "old.txt" },
    };
    for (const Case& c : cases) {
        KelFilePath target("old.txt");
        c.set(target);
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

TEST(FilePathParts, CStringHelpersCutToTheLimitsWithoutOverflow)
{
    // Both parts exceed the fixed buffers below: the name has 600 characters and the directory 402
    // with its separators. The class itself keeps the name whole; just the C string helper cuts.
    std::string longName(600, 'n');
    std::string path = "C:\\" + std::string(400, 'd') + "\\" + longName + ".ext";
    KelFilePath p(path.c_str());
    EXPECT_EQ(str(p.getBaseName()), longName) << "paths longer than the platform limits split whole";

    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    KelFilePath::disassemblePath(path.c_str(), drive, dir, name, ext);
    EXPECT_STREQ(drive, "C:");
    // A cut part has one character less than its buffer, which leaves room for the terminating
    // zero.
    EXPECT_EQ(std::strlen(dir), _MAX_DIR - 1);
    EXPECT_EQ(std::strlen(name), _MAX_FNAME - 1);
    EXPECT_STREQ(ext, ".ext");
    // Parts passed as null are skipped, so a caller can ask for a single one. This call also
    // overwrites the long name with "x", which matters for the last assembly.
    KelFilePath::disassemblePath("x.y", nullptr, nullptr, name, nullptr);
    EXPECT_STREQ(name, "x");

    char out[_MAX_PATH];
    // The missing colon, backslash and dot are added, but no backslash goes in front of "dir", so
    // the result stays relative to the drive.
    KelFilePath::assemblePath(out, "c", "dir", "file", "txt");
    EXPECT_STREQ(out, "c:dir\\file.txt");
    // The long directory alone has to overflow here. With _MAX_DIR at 256 and _MAX_PATH at 260,
    // 255 characters plus a backslash, "x" and ".ext" make 261, two more than fit before the
    // terminating zero.
    KelFilePath::assemblePath(out, nullptr, dir, name, ext);
    EXPECT_EQ(std::strlen(out), _MAX_PATH - 1);
}

// Each test gets its own directory under two spellings: fDir with slashes for direct system calls,
// and fRoot with backslashes for the paths under test. Preparing and checking through the system
// keeps the class from confirming its own mistakes.
class FilePathDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/filepathXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDir = pattern;
        // The system's own form: backslashes.
        fRoot = fDir;
        for (char& c : fRoot)
            if (c == '/')
                c = '\\';
    }
    void TearDown() override { std::system(("rm -rf '" + fDir + "'").c_str()); }
    void touch(const std::string& relative)
    {
        std::FILE* f = std::fopen((fDir + "/" + relative).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // Asks the file system directly, with exact case, and not through the class, whose own lookups
    // ignore case. A directory created in the wrong spelling is therefore noticed.
    bool isDir(const std::string& relative)
    {
        struct stat info;
        return stat((fDir + "/" + relative).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    // Takes the relative part with backslashes, unlike touch and isDir, which expect slashes. An
    // empty part gives the test directory with a trailing separator.
    KelFilePath at(const std::string& relative) { return KelFilePath((fRoot + "\\" + relative).c_str()); }

    std::string fDir;
    std::string fRoot;
};

TEST_F(FilePathDisk, CreateDirectoryWithParents)
{
    ASSERT_EQ(mkdir((fDir + "/t").c_str(), 0755), 0);
    // The trailing backslash makes "b" a directory to create. Without one, the last part is taken
    // as a file name and left out, as with "y" further down.
    KelFilePath full = at("t\\a\\b\\");
    EXPECT_TRUE(full.createDirectory(true));
    EXPECT_TRUE(isDir("t/a/b"));
    EXPECT_FALSE(full.createDirectory(true)) << "an existing directory is no success";

    KelFilePath file = at("t\\x\\y");
    EXPECT_TRUE(file.createDirectory(true));
    EXPECT_TRUE(isDir("t/x"));
    EXPECT_FALSE(isDir("t/x/y")) << "y is the file name";

    // Without parents just the last directory may be created, so this fails while "m" is missing.
    // It must leave no "m" behind either, because the next check expects creating "m" to succeed.
    EXPECT_FALSE(at("t\\m\\n\\").createDirectory(false));
    EXPECT_TRUE(at("t\\m\\").createDirectory(false));
}

TEST_F(FilePathDisk, ExistenceWritabilityAndDeletion)
{
    touch("f.txt");
    KelFilePath file = at("f.txt");
    EXPECT_TRUE(file.fileExists());
    EXPECT_TRUE(file.fileIsWritable());
    // The question concerns the directory that contains the file, not the file itself: it is true
    // for "f.txt" and false for a file inside the missing "none".
    EXPECT_TRUE(file.directoryExists());
    EXPECT_TRUE(at("F.TXT").fileExists()) << "names compare without regard to case";
    EXPECT_TRUE(at("").fileExists()) << "the directory itself, trailing separator dropped";
    // A file that does not exist yet counts as writable when it could be created in its directory.
    EXPECT_TRUE(at("new.txt").fileIsWritable());
    EXPECT_FALSE(at("none\\f.txt").directoryExists());
    EXPECT_TRUE(file.deleteFile());
    EXPECT_FALSE(file.fileExists());
    EXPECT_FALSE(file.deleteFile());
}

TEST_F(FilePathDisk, FullyQualifyResolvesAgainstTheCurrentDirectory)
{
    ASSERT_EQ(mkdir((fDir + "/sub").c_str(), 0755), 0);
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir((fDir + "/sub").c_str()), 0);
    // Starting from "sub", the ".." leads back to the test directory and the "." is dropped. The
    // directory "x" does not exist, so the path is resolved by its text and not by looking at the
    // disk.
    KelFilePath p("..\\x\\.\\y.txt");
    p.fullyQualifyPath();
    // The current directory belongs to the whole process. It is restored before TearDown removes
    // the folder, or later tests would start in a directory that is gone.
    EXPECT_EQ(chdir(saved), 0);
    EXPECT_EQ(str(p), fRoot + "\\x\\y.txt");
    KelFilePath empty;
    EXPECT_TRUE(empty.fullyQualifyPath().isEmpty());
}

TEST_F(FilePathDisk, MakePathRelativeTo)
{
    // "a" is a prefix of "ab", so a comparison by characters would wrongly take it for a common
    // part. Going from "ab" to "a" must give "..\\a", which requires comparing whole directory
    // names.
    ASSERT_EQ(mkdir((fDir + "/ab").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((fDir + "/a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((fDir + "/ab/deep").c_str(), 0755), 0);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    struct Case {
        std::string path, base, expected;
    } cases[] = {
        { "ab\\g.txt", "ab\\f.txt", "g.txt" },
        { "a\\x.txt", "ab\\f.txt", "..\\a\\x.txt" },
        { "ab\\deep\\y.txt", "ab\\f.txt", "deep\\y.txt" },
        { "x.txt", "ab\\deep\\f.txt", "..\\..\\x.txt" },
    };
    // The base is a file, so its own name does not count as a level: from "ab\\deep\\f.txt" to the
    // test directory there are two steps up, not three.
    for (const Case& c : cases) {
        KelFilePath p = at(c.path);
        p.makePathRelativeTo(at(c.base));
        EXPECT_EQ(str(p), c.expected) << c.path;
    }
    // A base written with slashes compares the same.
    KelFilePath p = at("a\\x.txt");
    p.makePathRelativeTo(KelFilePath((fDir + "/ab/f.txt").c_str()));
    EXPECT_EQ(str(p), "..\\a\\x.txt");
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before);
}

TEST_F(FilePathDisk, ARelativePathIsTakenBesideTheBaseAndTheCurrentDirectoryNeverMoves)
{
    ASSERT_EQ(mkdir((fDir + "/ab").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((fDir + "/elsewhere").c_str(), 0755), 0);
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    // Moves to a directory other than the base's. If "g.txt" were resolved here, the result would
    // be "..\\elsewhere\\g.txt" and not "g.txt".
    ASSERT_EQ(chdir((fDir + "/elsewhere").c_str()), 0);
    const std::string here = fDir + "/elsewhere";

    // Another thread of the process watches the current directory for as long
    // as the calls run: a call that moved it, even for a moment, is seen.
    std::atomic<bool> done { false };
    std::atomic<bool> moved { false };
    std::thread watcher([&] {
        char now[4096];
        while (!done.load()) {
            if (!getcwd(now, sizeof now) || here != now)
                moved = true;
        }
    });
    KelFilePath p;
    // The watcher only samples the directory, so many rounds are needed to give it a chance of
    // seeing a brief move. The loop ends early once one has been seen.
    for (int i = 0; i < 2000 && !moved; ++i) {
        // The path is set again in each round because the call rewrites it.
        p = "g.txt";
        p.makePathRelativeTo(at("ab\\f.txt"));
    }
    done = true;
    // The watcher must have ended before the directory is restored; otherwise it would report the
    // test's own chdir as a move. Setting done first is what lets the join return.
    watcher.join();
    EXPECT_EQ(chdir(saved), 0);
    EXPECT_EQ(str(p), "g.txt");
    EXPECT_FALSE(moved);
}

TEST_F(FilePathDisk, DiskPathFindsTheSpellingOnDisk)
{
    ASSERT_EQ(mkdir((fDir + "/Mixed").c_str(), 0755), 0);
    touch("Mixed/File.Txt");
    // The lookup ignores case, but the result carries the names as they are stored on disk, with
    // slashes.
    EXPECT_EQ(kelDiskPath((fRoot + "\\mixed\\FILE.TXT").c_str()), fDir + "/Mixed/File.Txt");
    // The drive letter is dropped. The existing directory gets its spelling from the disk, while
    // "new.txt", which does not exist, keeps the one it was given; this lets a new file be created
    // in the right folder.
    EXPECT_EQ(kelDiskPath(("C:" + fRoot + "\\mixed\\new.txt").c_str()), fDir + "/Mixed/new.txt");
}

class FileIteratorFolder : public FilePathDisk {
protected:
    void SetUp() override
    {
        // The base class must run first, since it creates the directory that touch and mkdir use.
        FilePathDisk::SetUp();
        touch("b.txt");
        touch("a.txt");
        touch("c.dat");
        touch(".hidden.txt");
        // Two directories also match "*.txt". The plain one must be skipped and the one starting
        // with a dot must be kept, so a test can tell the two rules apart.
        ASSERT_EQ(mkdir((fDir + "/plain.txt").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((fDir + "/.hiddendir.txt").c_str(), 0755), 0);
    }
    // Takes the iterator by reference and runs it to its end, so the caller's iterator is done
    // afterwards and needs a reset before it is used again. Collecting starts at the current
    // entry, not at the first.
    static std::vector<std::string> names(KelFileIterator& it)
    {
        std::vector<std::string> out;
        for (; !it.isDone(); it.next())
            out.push_back(str(it.getCurrent().getName()));
        return out;
    }
};

TEST_F(FileIteratorFolder, WalksMatchingEntriesSkippingPlainDirectories)
{
    KelFileIterator it(at("*.txt"));
    // The number of matches is not known in advance, which is answered with -1; a caller has to
    // walk the entries to count them.
    EXPECT_EQ(it.countItems(), -1);
    // The constructor already stands on the first match, so getCurrent is valid before any call to
    // next, and it gives the full path and not just the name.
    EXPECT_EQ(str(it.getCurrent()), fRoot + "\\.hidden.txt");
    EXPECT_EQ(names(it), (std::vector<std::string> { ".hidden.txt", ".hiddendir.txt", "a.txt", "b.txt" }));

    KelFileIterator all(at("*.*"));
    // The skipping of plain directories takes effect in next, not at the start, which is why "."
    // can come first here although it is a directory.
    EXPECT_EQ(names(all).front(), ".") << "the first entry is handed out whatever it is";
}

TEST_F(FileIteratorFolder, NoMatchAndMissingDirectory)
{
    KelFileIterator none(at("*.none"));
    EXPECT_TRUE(none.isDone());
    // A missing directory behaves differently from a search without matches: the iterator is not
    // done at first and hands out one empty path. A loop over isDone must therefore be ready for
    // an empty current path.
    KelFileIterator missing(at("nodir\\*.txt"));
    EXPECT_FALSE(missing.isDone());
    EXPECT_TRUE(missing.getCurrent().isEmpty());
    missing.next();
    EXPECT_TRUE(missing.isDone());
}

TEST_F(FileIteratorFolder, CopiesRunSearchesOfTheirOwn)
{
    KelFileIterator it(at("*.txt"));
    it.next();
    // The copy takes over the position, here the second entry, but each of the two then steps
    // through a search of its own, so moving one leaves the other where it was.
    KelFileIterator copy(it);
    EXPECT_EQ(str(copy.getCurrent().getName()), ".hiddendir.txt");
    EXPECT_EQ(copy.currentIndex(), it.currentIndex());
    copy.next();
    EXPECT_EQ(str(copy.getCurrent().getName()), "a.txt");
    EXPECT_EQ(str(it.getCurrent().getName()), ".hiddendir.txt") << "the original did not move";
    it.next();
    EXPECT_EQ(str(it.getCurrent().getName()), "a.txt");

    KelFileIterator assigned(at("*.dat"));
    // The target's search for "*.dat" is replaced by the copy's pattern and position, so it
    // continues at "a.txt".
    assigned = copy;
    EXPECT_EQ(names(assigned), (std::vector<std::string> { "a.txt", "b.txt" }));
    // Running the assigned iterator to its end has not moved the copy, which still yields the same
    // two names.
    EXPECT_EQ(names(copy), (std::vector<std::string> { "a.txt", "b.txt" }));

    for (int i = 0; i < 3; ++i)
        it.reset();
    // After the resets the walk starts at the first entry again and gives the full four names,
    // although this iterator had already reached the third.
    EXPECT_EQ(names(it).size(), 4u);
}

} // namespace
