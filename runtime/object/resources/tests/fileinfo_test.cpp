// File information: the first filter and the current path, filters kept once,
// the system file dialog's answer parsed into whole paths, multiple
// selection switched off, the path parts published to callers by name, and
// what a copy keeps.
#include "tests/hookslots.hpp"

#include <client.hpp>
#include <fileinfo.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes through the string's own conversion to a char pointer and turns null into "", because
// building a std::string from null is undefined. The tests therefore see a null string and an
// empty one as the same.
std::string text(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

// Collects the paths in the iterator's order, so comparing with a vector checks the order as well
// as the content.
std::vector<std::string> files(KelFileInfo& info)
{
    std::vector<std::string> all;
    for (KelFileInfoIterator it(info); !it.isDone(); it.next())
        all.push_back(text(it.getCurrentPath()));
    return all;
}

// The whole literal, its NULs included, without its terminator.
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    // N counts the terminator the language adds, so N - 1 keeps just the written characters:
    // "\0\0" has N = 3 and gives two NULs. Building from the pointer alone would stop at the first
    // NUL and lose the names behind it.
    return std::string(literal, N - 1);
}

// Lets the test hand the dialog's answer in, as the file dialog does.
class AnsweredInfo : public KelFileInfo {
public:
    // Only the pointer is passed on and the length is dropped, so the end of the list has to be
    // found from the NULs in the buffer.
    void answer(const char* buffer, std::size_t) { getFiles(buffer); }
};

} // namespace

TEST(FileInfo, StartsWithAllFilesAndKeepsEachFilterOnce)
{
    KelFileInfo info;
    EXPECT_EQ(info.getNumFilters(), 1);
    EXPECT_EQ(info.getNumFiles(), 0) << "the first pattern is a path, not a chosen file";
    EXPECT_EQ(text(info.getFilePath(0)), "*.*");
    // The last string starts as "x" so that reading it back empty proves getFilter wrote to it.
    KelString display, pattern, unused("x");
    info.getFilter(0, display, pattern, unused);
    EXPECT_EQ(text(display), "All Files(*.*)");
    EXPECT_EQ(text(pattern), "*.*");
    EXPECT_EQ(text(unused), "");

    info.addFilter(KelString("Tables"), KelString("*.tab;*.txt"), KelString(""));
    // The same three strings again: one starting filter plus one new one makes 2, not 3.
    info.addFilter(KelString("Tables"), KelString("*.tab;*.txt"), KelString(""));
    EXPECT_EQ(info.getNumFilters(), 2);
    EXPECT_EQ(text(info.getFilePath(0)), "*.tab;*.txt") << "while no file is chosen the pattern is the path";
    // Once a path is set, adding a filter no longer replaces path 0, as the "Logs" filter shows.
    info.setFilePath(KelFilePath("\\work\\chosen.tab"), 0);
    info.addFilter(KelString("Logs"), KelString("*.log"), KelString(""));
    EXPECT_EQ(text(info.getFilePath(0)), "\\work\\chosen.tab");
    // "Logs" was third, at index 2; the filters before it keep their places. The display text is
    // the name followed by the pattern in brackets, "Tables" and "(*.tab;*.txt)".
    info.removeFilter(2);
    info.getFilter(1, display, pattern, unused);
    EXPECT_EQ(text(display), "Tables(*.tab;*.txt)");
    // Index 7 is past the two filters. The display string still holds the "Tables" text from the
    // call before, so an empty result shows that it was cleared and not just left alone.
    info.getFilter(7, display, pattern, unused);
    EXPECT_EQ(text(display), "");

    // Removing the first filter moves the rest down, so "Tables" goes from index 1 to 0.
    info.removeFilter(0);
    info.getFilter(0, display, pattern, unused);
    EXPECT_EQ(text(pattern), "*.tab;*.txt");
    // The second call removes from an empty list, which must leave the count at 0.
    info.removeAllFilters().removeFilter(0);
    EXPECT_EQ(info.getNumFilters(), 0);
}

TEST(FileInfo, TheDialogsAnswerBecomesWholePaths)
{
    struct Case {
        const char* name;
        std::string buffer;
        std::vector<std::string> paths;
    };
    // When names follow the first entry, that entry is the directory and is put before each name;
    // standing alone it is a whole path. Slashes become backslashes, and a directory that already
    // ends in one gets no second: "/data/" and "c" give "\\data\\c".
    const std::vector<Case> cases = {
        { "a directory and two names", bytes("/data/in\0a.txt\0b.txt\0\0"),
          { "\\data\\in\\a.txt", "\\data\\in\\b.txt" } },
        { "one whole path", bytes("/data/in/only.txt\0\0"), { "\\data\\in\\only.txt" } },
        { "a directory with its separator", bytes("/data/\0c\0\0"), { "\\data\\c" } },
        { "nothing chosen", bytes("\0\0"), {} },
    };
    for (const Case& c : cases) {
        // Each case gets a new object, so no files are carried over from the case before.
        AnsweredInfo info;
        info.answer(c.buffer.data(), c.buffer.size());
        EXPECT_EQ(files(info), c.paths) << c.name;
    }
}

TEST(FileInfo, PathsFollowTheFirstFileAndMultipleSelectionOff)
{
    KelFileInfo info;
    info.setFilePath(KelFilePath("\\work\\one.txt"), 0);
    EXPECT_EQ(text(info.getFilePath(5)), "\\work\\one.txt") << "past the files the current path stays";
    // Clears only the current path, which an index past the files falls back to; file 0 is stored
    // apart from it and stays.
    info.clearFilePath();
    EXPECT_EQ(text(info.getFilePath(5)), "");
    EXPECT_EQ(text(info.getFilePath(0)), "\\work\\one.txt");

    info.allowMultipleSelect = true;
    info.setFilePath(KelFilePath("\\work\\two.txt"), 1);
    info.setFilePath(KelFilePath("\\work\\three.txt"), 2);
    EXPECT_EQ(info.getNumFiles(), 3);
    // Assigning the flag acts at once on the list: three files shrink to the first, and fPath
    // follows to that same file.
    info.allowMultipleSelect = false;
    EXPECT_EQ(files(info), (std::vector<std::string> { "\\work\\one.txt" }));
    EXPECT_EQ(text(info.fPath), "\\work\\one.txt");

    KelData result;
    KelData name(KelString("renamed.txt"));
    // The parameters end with a null pointer. Only the name part is replaced, so "\\work\\one.txt"
    // becomes "\\work\\renamed.txt".
    ASSERT_TRUE(info.functionInvokeByNameWithParams(KelAtom("setFilename"), result, &name, nullptr));
    EXPECT_EQ(text(info.getFilePath(0)), "\\work\\renamed.txt");
    KelData directory(KelString("\\elsewhere\\"));
    // The reverse case: the directory changes and the name set above must survive it.
    ASSERT_TRUE(info.functionInvokeByNameWithParams(KelAtom("setDirectory"), result, &directory, nullptr));
    ASSERT_TRUE(info.functionInvokeByNameWithParams(KelAtom("getFilename"), result, nullptr));
    EXPECT_EQ(text(KelString(result)), "renamed.txt");
    EXPECT_EQ(text(info.getDirectory()), "\\elsewhere\\");

    info.removeAllFiles();
    EXPECT_EQ(info.getNumFiles(), 0);
    EXPECT_EQ(text(info.getFilePath(0)), "");
}

TEST(FileInfo, ACopyKeepsFilesAndFiltersButNotTheDialogsSettings)
{
    KelFileInfo info;
    info.allowMultipleSelect = true;
    info.setFilePath(KelFilePath("\\a"), 0);
    info.setFilePath(KelFilePath("\\b"), 1);
    info.addFilter(KelString("Text"), KelString("*.txt"), KelString(""));
    info.setSelectedFilter(1);
    // Both settings are moved away from their starting values, so a copy that took them over would
    // be noticed.
    info.fCancelled = true;
    info.fMustExist = false;

    KelFileInfo copy(info);
    EXPECT_EQ(copy.getNumFiles(), 2);
    EXPECT_EQ(copy.getNumFilters(), 2);
    EXPECT_EQ(copy.getSelectedFilter(), 1);
    EXPECT_FALSE(static_cast<bool>(copy.fCancelled));
    EXPECT_TRUE(static_cast<bool>(copy.fMustExist));
    // A copy still tied to the source's flag would leave its own two files in place, or cut the
    // source's list.
    copy.allowMultipleSelect = false;
    EXPECT_EQ(copy.getNumFiles(), 1) << "the copy watches its own flag";
    EXPECT_EQ(info.getNumFiles(), 2);

    KelFileInfo assigned;
    // The target never had multiple selection switched on here, yet assignment brings both files
    // in order.
    assigned = info;
    EXPECT_EQ(files(assigned), (std::vector<std::string> { "\\a", "\\b" }));
}

TEST(FileInfo, TheDialogIsTheViewsLibrarys)
{
    // Static because the lambda below becomes a plain function pointer and so cannot capture
    // locals.
    static KelObject* asked = nullptr;
    static KelDialog shown;
    objecttesting::SlotScope<decltype(KelFileInfo::fNativeEditFunc)> hook(
        KelFileInfo::fNativeEditFunc, [](KelObject* info, KelDialogArg&) -> KelDialog* {
            asked = info;
            return &shown;
        });
    KelFileInfo info;
    KelDialogArg arg(KelAtom("Standard Open File"));
    EXPECT_EQ(info.createDialog(arg), &shown);
    EXPECT_EQ(asked, &info);
}
