// The file tab over a small project: the tree it shows, classes recording
// and forgetting their files, renames, the dirty rule and build rules of
// file elements, the line parser the generators read old files with, and
// the ordering of a header's classes.
#include "window/fileview.hpp"

#include "tabfixture.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <tool.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using tabtest::label;

// Writes one row per line, indented two spaces per level, so a row at depth 2 starts after four
// spaces. The probes are fired before the length is read, because the children are computed on
// demand and would otherwise be missing from the dump.
std::string dump(KelProjViewEl& row, int depth = 0)
{
    std::string out = std::string(depth * 2, ' ') + label(row.fName) + "\n";
    row.fChildren.sComputeChildren.fireProbes();
    for (long i = 0; i < row.fChildren.length(); ++i)
        if (KelProjViewEl* child = row.childAt(i))
            out += dump(*child, depth + 1);
    return out;
}

// With TW_REGENERATE_GOLDEN set, the text is stored and returned unchanged, so the comparison in
// that run cannot fail. Otherwise a golden file that cannot be opened reads as an empty string,
// and the test fails on any real output.
std::string goldenOrWrite(const std::string& name, const std::string& written)
{
    const std::string path = std::string(TW_GOLDEN_DIR) + "/" + name;
    if (std::getenv("TW_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << written;
        return written;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    return golden.str();
}

// Joins the names with single spaces, as in "First Second", and gives "?" for an entry that yields
// no project element. An empty list gives an empty string.
std::string labels(KelObjectDataArray& list)
{
    std::string out;
    for (long i = 0; i < list.length(); ++i) {
        KelProjectElement* element = KelProjectElement::elementAt(list, i);
        out += (out.empty() ? "" : " ") + (element ? label(element->fName) : std::string("?"));
    }
    return out;
}

class FileTab : public tabtest::TabTest {
protected:
    FileTab()
    {
        project().fName = "Demo";
        project().fDevEnviron = 1;
    }
    // Only the project's types receive the class here. Tests that call this do so before
    // openFiles(), since opening the view is what sorts the classes into header and source files.
    KelClassEl* addClass(const char* name, const char* header, const char* source, bool enumeration = false)
    {
        auto* cls = new KelClassEl(KelAtom(name), enumeration);
        cls->headerFile(header);
        cls->implementationFile(source);
        fTypes->fElements.add(cls);
        return cls;
    }
    KelFileView& openFiles()
    {
        // The project lists its tabs before it opens them.
        fView = new KelFileView;
        project().fProjectViewList.add(fView);
        fView->setProject(&project());
        fView->openProject();
        project().fCurrentProjectView = static_cast<KelFileView*>(fView);
        return *fView;
    }
    KelRef<KelFileView> fView;
};

TEST_F(FileTab, TheTreeShowsEachListSortedWithItsFilesAndClasses)
{
    // Zeta and Alpha name headers that differ only in case. They must end up in the one file
    // shared.hpp, which leaves three headers for four classes.
    addClass("Zeta", "shared", "zeta");
    addClass("Colour", "colour", "colour", true);
    addClass("Alpha", "Shared", "alpha");
    addClass("ABC", "ABC", "abc");
    KelFileView& view = openFiles();

    EXPECT_EQ(label(view.fName), "Demo.DSP (Microsoft)");
    EXPECT_EQ(labels(view.fHppFiles.fFiles), "ABC.hpp colour.hpp shared.hpp");
    // The search ignores case and takes the name without its extension. The label and element name
    // carry ".hpp", while fileName() gives the bare name.
    KelFileEl* abc = view.fHppFiles.findFile(KelString("abc"));
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(label(abc->fName), "ABC.hpp");
    EXPECT_EQ(abc->elementName(), KelAtom("ABC.hpp"));
    EXPECT_EQ(label(abc->fileName()), "ABC");
    EXPECT_EQ(dump(*view.fProjViewRoot), goldenOrWrite("filetree.golden", dump(*view.fProjViewRoot)));
}

TEST_F(FileTab, TheLabelNamesTheMakeFileKindOfTheEnvironment)
{
    struct Case {
        const char* project;
        int environment;
        const char* label;
    };
    // Environments 0 to 2 each add a suffix of their own and 3 adds none. An empty project name
    // gives an empty label even where the environment has a suffix.
    const Case cases[] = {
        { "Demo", 0, "Demo.IDE (Borland)" }, { "Demo", 1, "Demo.DSP (Microsoft)" },
        { "Demo", 2, "Demo.MAK (Generic)" }, { "Demo", 3, "Demo" },
        { "", 1, "" },
    };
    KelFileView& view = openFiles();
    for (const Case& c : cases) {
        project().fName = c.project;
        project().fDevEnviron = c.environment;
        view.computeName();
        EXPECT_EQ(label(view.fName), c.label) << c.project << " " << c.environment;
    }
    EXPECT_EQ(label(KelMakeFileEl().fName), "makefile.mak");
}

TEST_F(FileTab, ClassesJoinAndLeaveTheirFiles)
{
    KelFileView& view = openFiles();
    KelRef<KelClassEl> first = new KelClassEl(KelAtom("First"), false);
    KelRef<KelClassEl> second = new KelClassEl(KelAtom("Second"), false);
    KelRef<KelClassEl> colour = new KelClassEl(KelAtom("Colour"), true);

    // The first flag chooses the header over the source file, and the second takes the class out
    // instead of adding it.
    first->updateFileDependency(KelString("shared"), true, false);
    second->updateFileDependency(KelString("SHARED"), true, false);
    // Recording the same class again must not enter it twice, and the different case of the name
    // must not make a second file.
    second->updateFileDependency(KelString("SHARED"), true, false);
    colour->updateFileDependency(KelString("colour"), false, false);
    ASSERT_EQ(view.fHppFiles.fFiles.length(), 1);
    // The counted reference keeps the file usable for the checks below, even after its last class
    // leaves and the list drops it.
    KelRef<KelFileEl> shared = view.fHppFiles.fFiles[0];
    EXPECT_EQ(labels(shared->fTypes), "First Second");
    EXPECT_EQ(labels(*shared->getDependencies()), "First Second");
    EXPECT_EQ(view.fCppFiles.fFiles.length(), 0) << "an enumeration has no source file";

    // Cleared first, so that the flag found set further down must come from a class leaving the
    // file.
    shared->isDirty(false);
    first->updateFileDependency(KelString("shared"), true, true);
    EXPECT_EQ(labels(view.fHppFiles.fFiles), "shared.hpp");
    EXPECT_EQ(labels(shared->fTypes), "Second");
    // The qualified call reads the element's own flag. The file's own isDirty() also answers true
    // for a missing file or a class that needs generating, and would hide whether the flag was
    // set.
    EXPECT_TRUE(shared->KelProjectElement::isDirty());
    second->updateFileDependency(KelString("shared"), true, true);
    EXPECT_EQ(view.fHppFiles.fFiles.length(), 0);
}

TEST_F(FileTab, RenamingOntoAnotherFileMovesTheClassesThere)
{
    KelClassEl* a = addClass("A", "a", "a");
    KelClassEl* b = addClass("B", "b", "b");
    KelFileView& view = openFiles();
    // The classes are already filed; they record themselves as the class
    // elements do after opening.
    for (KelClassEl* cls : { a, b })
        cls->updateFileDependency(cls->headerFile(), true, false);
    // Held by a counted reference because the second rename moves its only class away, and the
    // file is still examined after that.
    KelRef<KelFileEl> fileA = view.fHppFiles.findFile(KelString("a"));
    ASSERT_TRUE(fileA);

    KelData fresh(KelString("c"));
    // No other header is called "c", so the file itself is renamed and its class follows with its
    // header name.
    EXPECT_TRUE(fileA->setProperty(KelAtom("Name"), fresh));
    EXPECT_EQ(label(fileA->fName), "c.hpp");
    EXPECT_EQ(label(a->headerFile()), "c");

    KelData taken(KelString("b"));
    // The call reports success here too, though the file keeps its own name: what changes is the
    // header of its classes. A joins b.hpp behind the class already there, hence "B A".
    EXPECT_TRUE(fileA->setProperty(KelAtom("Name"), taken));
    EXPECT_EQ(label(fileA->fName), "c.hpp") << "a file keeps its name when another has it";
    EXPECT_EQ(label(a->headerFile()), "b");
    KelFileEl* fileB = view.fHppFiles.findFile(KelString("b"));
    ASSERT_NE(fileB, nullptr);
    EXPECT_EQ(labels(fileB->fTypes), "B A");
}

TEST_F(FileTab, AFileIsDirtyWhenItOrItsClassesNeedGenerating)
{
    namespace fs = std::filesystem;
    // The process id in the directory name keeps runs at the same time from touching each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("tw-fileview-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "there.hpp") << "// generated\n";
    // File names are resolved against the directory of this path. It is static, so it is emptied
    // again at the end and does not reach later tests.
    KelSaveAsTool::fCurrentFilePath = (dir / "Demo.kpj").string().c_str();
    openFiles();

    struct Case {
        const char* what;
        bool own, fresh, fileThere, classDirty, classNew, enumeration;
        bool dirty;
    };
    // The first row is the clean state: no flag set and the file on disk. Each row after it gives
    // a reason that must suffice alone to make the file dirty, whether it lies in the file, on the
    // disk or in a class.
    const Case cases[] = {
        { "clean", false, false, true, false, false, false, false },
        { "own flag", true, false, true, false, false, false, true },
        { "new", false, true, true, false, false, false, true },
        { "missing file", false, false, false, false, false, false, true },
        { "missing file of an enumeration", false, false, false, false, false, true, true },
        { "dirty class", false, false, true, true, false, false, true },
        { "new class", false, false, true, false, true, false, true },
    };
    for (const Case& c : cases) {
        KelHPPEl file(KelString(c.fileThere ? "there" : "absent"));
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom("Cls"), c.enumeration);
        file.fTypes.add(cls);
        // The flags are set after the class has joined the file, so they hold exactly the row's
        // values whatever joining did to them.
        cls->isDirty(c.classDirty);
        cls->isNew(c.classNew);
        file.isDirty(c.own);
        file.isNew(c.fresh);
        EXPECT_EQ(file.isDirty(), c.dirty) << c.what;
        file.fTypes.removeAll(false);
    }
    KelHPPEl empty(KelString("absent"));
    EXPECT_TRUE(empty.fileExists()) << "a file without classes counts as there";
    KelSaveAsTool::fCurrentFilePath = "";
    fs::remove_all(dir);
}

TEST_F(FileTab, ASourceFileBuildsItsObjectAndBrowserFiles)
{
    // The directory part must not reach the targets: "sub\Shop" builds Shop.obj and Shop.sbr. A
    // header has no build target and no browser target.
    KelCPPEl source(KelString("sub\\Shop"));
    EXPECT_EQ(label(source.getBuildTargetName()), "Shop.obj");
    EXPECT_EQ(label(source.getBuildCommands()), "$(CPP) $(CPP_PROJ) $(SOURCE)");
    EXPECT_TRUE(source.doBrowserTarget());
    EXPECT_EQ(label(source.getBrowserTargetName()), "Shop.sbr");
    KelHPPEl header(KelString("Shop"));
    EXPECT_EQ(label(header.getBuildTargetName()), "");
    EXPECT_FALSE(header.doBrowserTarget());
}

TEST_F(FileTab, TheFrameworkSourceNeedsTheAppObjectUntilItExists)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tw-appobject-" + std::to_string(getpid()));
    fs::create_directories(dir);
    KelSaveAsTool::fCurrentFilePath = (dir / "Demo.kpj").string().c_str();
    KelClassEl* frame = addClass("DemoFrame", "demofrm", "demofrm");
    KelClassEl* other = addClass("Other", "other", "other");
    // The accessor returns a reference, so the name is assigned through it. It makes DemoFrame the
    // framework class, and only that class's source file may ask for the app object.
    project().getDefaultFrameworkName() = KelAtom("DemoFrame");
    KelFileView& view = openFiles();
    KelFileEl* frameSource = view.fCppFiles.findFile(KelString("demofrm"));
    KelFileEl* otherSource = view.fCppFiles.findFile(KelString("other"));
    ASSERT_TRUE(frameSource && otherSource);
    (void)frame;
    (void)other;

    EXPECT_TRUE(frameSource->needsAppObject());
    EXPECT_FALSE(otherSource->needsAppObject());
    // The view is not opened again after the file is written. The second answer differs because
    // the disk is looked at on each call.
    std::ofstream(dir / "demofrm.cpp") << "// written\n";
    EXPECT_FALSE(frameSource->needsAppObject()) << "the source exists now";
    KelSaveAsTool::fCurrentFilePath = "";
    fs::remove_all(dir);
}

TEST_F(FileTab, OnlyFilesInsideTheProjectAreWritableWithoutConsent)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tw-access-" + std::to_string(getpid()));
    fs::create_directories(dir / "sub");
    // The project lies in "sub", so "../outside" falls into the directory above it, which exists
    // but is outside the project.
    KelSaveAsTool::fCurrentFilePath = (dir / "sub" / "Demo.kpj").string().c_str();
    openFiles();
    struct Case {
        const char* name;
        bool writable;
    };
    // What counts is where the resolved path ends. "deeper/../inside" comes back into the project
    // and is writable, while "deeper/../../outside" climbs one level too far. The directory
    // "deeper" is never created, so it need not exist.
    const Case cases[] = {
        { "inside", true }, { "deeper/inside", true }, { "deeper/../inside", true },
        { "../outside", false }, { "deeper/../../outside", false }, { "/tmp/outside", false },
        { "C:\\outside", false },
    };
    for (const Case& c : cases) {
        KelHPPEl file{ KelString(c.name) };
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom("Cls"), false);
        file.fTypes.add(cls);
        EXPECT_EQ(file.checkFileAccessiblity(), c.writable) << c.name;
        // The permission is static and holds for every file. It is withdrawn in the same round, or
        // the next outside path would pass its first check.
        KelFileEl::fWriteOutsideProjectAllowed = true;
        EXPECT_TRUE(file.checkFileAccessiblity()) << c.name << " once the user allowed it";
        KelFileEl::fWriteOutsideProjectAllowed = false;
        file.fTypes.removeAll(false);
    }

    // A path far longer than any fixed buffer resolves whole.
    std::string deep;
    // 300 times "dir/" makes 1200 characters, well past the 260 of MAX_PATH.
    for (int i = 0; i < 300; ++i)
        deep += "dir/";
    KelHPPEl longFile{ KelString((deep + "name").c_str()) };
    KelFilePath resolved;
    longFile.getFilePath(resolved);
    EXPECT_EQ(label(resolved), (dir / "sub").string() + "/" + deep + "name.hpp");
    KelSaveAsTool::fCurrentFilePath = "";
    fs::remove_all(dir);
}

// ==== the line parser

struct ParseCase {
    const char* what;
    const char* input;
    const char* start;
    const char* stop;
    bool copy;
    bool found;
    const char* copied;
    const char* flushed; // what a following flushing call writes first
};

TEST(FileParser, FindsStopsAndCopiesAsAsked)
{
    // A null start stops at the first line that is not empty, whereas an empty start looks for an
    // empty one. The line stopped at is held back rather than copied: in the first row two empty
    // lines are copied and "  body" waits. Meeting the stop line first holds that line back and
    // reports not found. A last line without a line end is copied with one, and fRestOfFile copies
    // past the stop line.
    const ParseCase cases[] = {
        { "first non-empty line", "\n\n  body\nafter\n", nullptr, nullptr, true, true, "\n\n", "  body\n" },
        { "without copying", "\n\n  body\n", nullptr, nullptr, false, true, "", "  body\n" },
        { "start after white space", "a\n  // BEGIN x\nb\n", "// BEGIN", "// END", true, true, "a\n",
          "  // BEGIN x\n" },
        { "stop before start", "a\n// END\n// BEGIN\n", "// BEGIN", "// END", true, false, "a\n", "// END\n" },
        { "empty start finds an empty line", "a\n\nb\n", "", "zzz", true, true, "a\n", "\n" },
        { "end of input", "a\nb", "// BEGIN", "// END", true, false, "a\nb\n", "" },
        { "rest of file", "a\n// END\nb\n", KelFileEl::fRestOfFile, "// END", true, false, "a\n// END\nb\n", "" },
    };
    for (const ParseCase& c : cases) {
        // The line held back outlives the call and does not belong to a stream, so each row must
        // start from a reset parser.
        KelFileEl::resetParser();
        std::istringstream in(c.input);
        std::ostringstream out;
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // check.
        bool found = !c.found;
        KelFileEl::parseLookingFor(in, out, c.start, c.stop, c.copy, false, &found);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(out.str(), c.copied) << c.what;
        // The second call reads from an empty stream, so all it writes must be the line the first
        // call held back.
        std::istringstream none("");
        std::ostringstream next;
        KelFileEl::parseLookingFor(none, next, KelFileEl::fRestOfFile, nullptr, true, true, nullptr);
        EXPECT_EQ(next.str(), c.flushed) << c.what;
    }
}

TEST(FileParser, TheFoundLineIsWrittenOnlyByAFlushingCall)
{
    KelFileEl::resetParser();
    std::istringstream in("one\ntwo\n");
    std::ostringstream out;
    KelFileEl::parseLookingFor(in, out, nullptr, nullptr, true, false, nullptr);
    // "two" takes the place of "one" as the line held back. Neither is written, because both calls
    // pass false for the flush.
    KelFileEl::parseLookingFor(in, out, nullptr, nullptr, true, false, nullptr);
    EXPECT_EQ(out.str(), "") << "without flush the pending line is replaced";
    KelFileEl::resetParser();
    std::istringstream again("one\n");
    std::ostringstream flushed;
    KelFileEl::parseLookingFor(again, flushed, nullptr, nullptr, true, false, nullptr);
    KelFileEl::resetParser();
    // The stream has already given up its only line, so "one" could come only from the line held
    // back, and the reset has dropped that.
    KelFileEl::parseLookingFor(again, flushed, KelFileEl::fRestOfFile, nullptr, true, true, nullptr);
    EXPECT_EQ(flushed.str(), "") << "a reset forgets the pending line";
}

// ==== the ordering of a header's classes

TEST(FileDepends, OrdersEachNameAfterWhatItDependsOn)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> edges;
        bool ordered;
        const char* order;
    };
    // An edge { "a", "b" } says that a depends on b, so b has to come first and the chain gives "c
    // b a". When ordering fails, the order lists the names that could not be placed, in the order
    // they were added. A name behind a cycle is among them, but a free one is not: with a and b in
    // a cycle, c is left out and "a b" remains.
    const Case cases[] = {
        { "chain", { { "a", "b" }, { "b", "c" } }, true, "c b a" },
        { "independent", {}, true, "a b c" },
        { "cycle", { { "a", "b" }, { "b", "c" }, { "c", "a" } }, false, "a b c" },
        { "behind a cycle", { { "a", "b" }, { "b", "a" }, { "c", "a" } }, false, "a b c" },
        { "free name beside a cycle", { { "a", "b" }, { "b", "a" } }, false, "a b" },
    };
    for (const Case& c : cases) {
        KelDepends set(3);
        for (const char* name : { "a", "b", "c" })
            set.addName(KelAtom(name));
        set.leading(3);
        for (const auto& [from, to] : c.edges)
            EXPECT_TRUE(set.setDepends(KelAtom(from), KelAtom(to))) << c.what;
        EXPECT_EQ(set.computeOrder(), c.ordered) << c.what;
        std::string order;
        for (const KelAtom& name : set.order())
            order += std::string(order.empty() ? "" : " ") + name.str();
        EXPECT_EQ(order, c.order) << c.what;
    }
}

TEST(FileDepends, RefusesIndicesOutsideItsNames)
{
    // With two names the valid indices are 0 and 1. An index of 2 or -1, a name depending on
    // itself and an unknown name are all refused.
    KelDepends set(2);
    set.addName(KelAtom("a"));
    set.addName(KelAtom("b"));
    EXPECT_TRUE(set.setDepends(0L, 1L));
    EXPECT_FALSE(set.setDepends(0L, 2L));
    EXPECT_FALSE(set.setDepends(2L, 0L));
    EXPECT_FALSE(set.setDepends(-1L, 0L));
    EXPECT_FALSE(set.setDepends(1L, 1L));
    EXPECT_FALSE(set.setDepends(KelAtom("a"), KelAtom("zz")));
    // Removing "a" moves "b" down to index 0 and shrinks count and width together. The edge from a
    // to b must go as well, and not reappear as b depending on itself.
    set.removeName(KelAtom("a"));
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(set.width(), 1);
    EXPECT_FALSE(set.depends(0, 0));
}

} // namespace

namespace {

// A drag of `item` from `source` onto `destination`, within one tree.
struct Drag {
    // The drag owns the item list and frees it in its destructor, so a Drag must outlive each use
    // of its data. The item is passed as its KelProbeObject base.
    Drag(KelObject* item, KelObject* source, KelObject* destination)
    {
        data.fItems = new KelDragDropList;
        data.fItems->addItem(KelData(static_cast<const KelProbeObject*>(item)), 0, source, nullptr);
        data.fItems->getItem(0).fFirstDestination = destination;
    }
    ~Drag() { delete data.fItems; }
    KelDragDropData data;
};

TEST_F(FileTab, AClassDraggedOntoAnotherFileOfItsKindMovesThere)
{
    KelClassEl* a = addClass("A", "a", "a");
    addClass("B", "b", "b");
    KelFileView& view = openFiles();
    for (KelClassEl* cls : { a })
        cls->updateFileDependency(cls->headerFile(), true, false);
    // Counted references, since a.hpp leaves the view's list when its last class is moved out.
    KelRef<KelFileEl> fileA = view.fHppFiles.findFile(KelString("a"));
    KelRef<KelFileEl> fileB = view.fHppFiles.findFile(KelString("b"));
    KelRef<KelFileEl> sourceB = view.fCppFiles.findFile(KelString("b"));
    ASSERT_TRUE(fileA && fileB && sourceB);

    // The class is the same in all three drags. Here it comes from a source file, and that alone
    // makes the header refuse it.
    Drag fromSource(a, sourceB, fileB);
    EXPECT_FALSE(fileB->mightAcceptDrop(fromSource.data)) << "a source file's class does not drop on a header";
    // The drag itself would be accepted, so the refusal comes from the flag. It is cleared again
    // before the real move.
    fileB->isReadOnly(true);
    Drag readOnly(a, fileA, fileB);
    EXPECT_FALSE(fileB->mightAcceptDrop(readOnly.data));
    fileB->isReadOnly(false);

    Drag move(a, fileA, fileB);
    // Asking also marks the drag data as a move, so the flag is read only after this call.
    EXPECT_TRUE(fileB->mightAcceptDrop(move.data));
    EXPECT_EQ(move.data.fStateFlags[kelDragMoveFlag], 1);
    // The result is false even though the class does move. The success shows in the header name,
    // the class lists and the missing a.hpp checked below.
    EXPECT_FALSE(fileB->acceptDrop(move.data));
    EXPECT_EQ(label(a->headerFile()), "b");
    EXPECT_EQ(labels(fileB->fTypes), "B A");
    EXPECT_EQ(view.fHppFiles.findFile(KelString("a")), nullptr) << "the file left with its last class";
}

} // namespace
