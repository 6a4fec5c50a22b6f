// The class file on disk: its layout byte for byte against a golden, the
// resource block kept or replaced, saves that fail or are skipped, and the
// re-read handed from a worker thread to the main thread.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <btabin.hpp>
#include <platform/afx_app.hpp>
#include <platform/user.hpp>
#include <tool.hpp>
#include <tabledump.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace projtesting;

namespace {

// A nil atom gets a spelling of its own, so str() is not called on it and a failed comparison
// shows "(nil)" in its message.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string("(nil)") : std::string(name.str());
}

// Binary mode keeps each CR LF pair as two bytes, which the layout checks depend on. A file that
// cannot be opened reads as an empty string, the same as an empty file, so callers that need the
// file assert on that first.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement and the bytes can be read back as soon as this returns.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The path is relative to the working directory, so the tests have to be started from a directory
// three levels below the one that holds classes/tests/data.
std::string golden(const char* name)
{
    return std::string("../../../classes/tests/data/") + name;
}

class ClassFile : public ::testing::Test {
protected:
    ClassFile()
    {
        fScope.project().elementName(KelAtom("Shop"));
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fProjectPath = fScope.path("shop.kpj");
    }

    // The class is marked dirty and also put into the adapter's list, so a test can save it
    // directly or go through the project. The caller's reference and the list share the same
    // object, so a field added later is seen by both.
    KelRef<KelClassEl> stack()
    {
        KelRef<KelClassEl> cls = new KelClassEl(KelAtom("Stack<int>"), false);
        cls->setClassId(7);
        cls->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("depth"), cls, false));
        cls->isDirty(true);
        fTypes->fElements.add(cls);
        return cls;
    }

    // Characters of the class name that do not suit a file name are replaced: "Stack<int>" has "<"
    // and ">" each turned into "_", giving Stack_int_.meta in the meta directory beside the
    // project file.
    std::string classFile() const { return fScope.path("meta/Stack_int_.meta"); }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    std::string fProjectPath;
};

// The part after "#endif\r\n".
std::string afterEndif(const std::string& file)
{
    const std::size_t at = file.find("#endif\r\n");
    // The marker is 8 bytes long, 6 for "#endif" and 2 for CR LF. A missing marker and a marker
    // with nothing behind it both give an empty string.
    return at == std::string::npos ? std::string() : file.substr(at + 8);
}

// The counterpart of afterEndif: with the marker present, the two results joined give the whole
// file again. Without it, everything counts as the text part.
std::string beforeBlock(const std::string& file)
{
    const std::size_t at = file.find("#endif\r\n");
    return at == std::string::npos ? file : file.substr(0, at + 8);
}

// The binary table of a resource block's quoted "\xNN" lines.
std::string hexBytes(const std::string& block)
{
    std::string bytes;
    // Each escape takes four characters, a backslash, an "x" and two hex digits, so the search
    // resumes four further on. The text \x41\x0A gives the two bytes 0x41 and 0x0A; quotes and
    // line ends between escapes are passed over.
    for (std::size_t at = block.find("\\x"); at != std::string::npos; at = block.find("\\x", at + 4))
        bytes += static_cast<char>(std::stoi(block.substr(at + 2, 2), nullptr, 16));
    return bytes;
}

} // namespace

TEST_F(ClassFile, IsItsHiddenTableThenTheStrippedResourceBlockWithCrLfLines)
{
    KelRef<KelClassEl> cls = stack();
    // The flag is false, yet a block is still written, because there is no earlier file whose
    // block could be kept.
    cls->save(KelFilePath(fProjectPath.c_str()), false);
    const std::string file = bytesOf(classFile());
    ASSERT_FALSE(file.empty()) << "Stack<int> is saved as meta/Stack_int_.meta";
    EXPECT_EQ(kelCompareWithGolden(file, golden("stackint.meta")), "");

    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that does not scan the file.
    EXPECT_EQ(file.rfind("#if 0\r\neTab BEGIN\r\n", 0), 0u);
    for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
        ASSERT_EQ(file[at - 1], '\r') << "every line ends in CR LF, at byte " << at;
    const std::string block = afterEndif(file);
    EXPECT_EQ(block.rfind("\r\nStack<int> KEL_SHOP_RESOURCE_FORK DISCARDABLE\r\nBEGIN\r\n", 0), 0u) << block;
    EXPECT_GE(block.size(), 7u);
    EXPECT_EQ(block.substr(block.size() - 5), "END\r\n");
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('"', 0) == 0) {
            // getline removes the LF but leaves the CR, so the limit is 80 characters, two quotes
            // and one CR: 83.
            EXPECT_LE(line.size(), 83u) << "hex lines hold 80 characters between their quotes: " << line;
        }
    }

    // "Dirty" and the file names are the builder's own: in the text part
    // only.
    EXPECT_NE(beforeBlock(file).find("\"Dirty\""), std::string::npos);
    EXPECT_NE(beforeBlock(file).find("\"Implementation File\""), std::string::npos);
    // Names stand as plain characters in the binary table, so searching for them in the decoded
    // bytes is meaningful; the test of later saves finds "label" in the same way.
    const std::string image = hexBytes(block);
    EXPECT_EQ(image.find("Dirty"), std::string::npos);
    EXPECT_EQ(image.find("Implementation File"), std::string::npos);

    // The block is the stripped table form.
    const std::string imageFile = fScope.path("block.kelbin");
    writeBytes(imageFile, image);
    KelTable read(4);
    KelBinTabIn().readFromFile(read, KelFilePath(imageFile.c_str()));
    // The table returned belongs to the caller, which is why it is deleted at the end. Stripping
    // changes it in place, so it has to come before the dump that is compared.
    KelTable& form = cls->getProperties(false);
    KelClassEl::stripResourceTable(form);
    EXPECT_EQ(kelDumpTable(read), kelDumpTable(form));
    delete &form;
}

namespace {

// The bytes twrc compiles out of a script's one resource.
std::string compiledResource(const std::string& script, const std::string& source)
{
    // The single quotes keep paths with spaces in one piece for the shell. The compiler's output
    // is C++ source, so the bytes are read back out of its array text; a failed run gives an empty
    // string.
    const std::string command = std::string("'") + BUILDER_TWRC + "' -o '" + source + "' '" + script + "'";
    if (std::system(command.c_str()) != 0)
        return std::string();
    std::ifstream in(source);
    std::string bytes;
    bool inData = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("kData0[] = {") != std::string::npos) {
            inData = true;
            continue;
        }
        if (inData && line.rfind("};", 0) == 0)
            break;
        if (!inData)
            continue;
        // Each "0xNN" is four characters long, so a line with 0x41, 0x0A adds two bytes. The line
        // that opens the array is skipped, and a line starting with "};" ends the data.
        for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 4))
            bytes += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
    }
    return bytes;
}

} // namespace

TEST_F(ClassFile, TheResourceCompilerGivesBackTheStrippedTable)
{
    KelRef<KelClassEl> cls = stack();
    cls->save(KelFilePath(fProjectPath.c_str()), false);
    const std::string image = compiledResource(classFile(), fScope.path("classfile.cpp"));
    ASSERT_FALSE(image.empty()) << "twrc compiles the class file";
    // Two independent readings of the same block must agree: the resource compiler's, and the
    // direct decoding of the escapes in the class file.
    EXPECT_EQ(image, hexBytes(afterEndif(bytesOf(classFile()))));
    const std::string imageFile = fScope.path("compiled.kelbin");
    writeBytes(imageFile, image);
    KelTable read(4);
    KelBinTabIn().readFromFile(read, KelFilePath(imageFile.c_str()));
    KelTable& form = cls->getProperties(false);
    KelClassEl::stripResourceTable(form);
    EXPECT_EQ(kelDumpTable(read), kelDumpTable(form));
    EXPECT_FALSE(read.entryExists(KelAtom("Dirty")));
    delete &form;
}

TEST_F(ClassFile, ALaterSaveKeepsTheResourceBlockUnlessAskedToRewriteIt)
{
    KelRef<KelClassEl> cls = stack();
    const KelFilePath project(fProjectPath.c_str());
    cls->save(project, false);
    // A block the builder would never write, with a line far longer than
    // any buffer and no line end at the end: it must come back unchanged.
    const std::string kept = "\r\nStack<int> KEL_SHOP_RESOURCE_FORK DISCARDABLE\r\nBEGIN\r\n\"" +
                             std::string(5000, 'x') + "\"\r\nEND\r\n\r\n// trailing, no line end";
    std::string text = beforeBlock(bytesOf(classFile()));
    // The text part gets an overlong line as well, placed before its end marker, so a save has to
    // get past 5000 characters there before it reaches the block.
    text.insert(text.find("eTab END\r\n"), "\t" + std::string(5000, 'y') + "\r\n");
    writeBytes(classFile(), text + kept);

    cls->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), cls, false));
    cls->save(project, false);
    std::string file = bytesOf(classFile());
    EXPECT_EQ(afterEndif(file), kept);
    EXPECT_NE(beforeBlock(file).find("\"label\""), std::string::npos) << "the text part is the class as it is now";
    EXPECT_FALSE(std::filesystem::exists(classFile() + ".~~~"));

    // The class has not changed since the save above; only the flag differs, so a changed block
    // can only come from the request to rewrite it.
    cls->save(project, true);
    file = bytesOf(classFile());
    EXPECT_NE(afterEndif(file), kept);
    EXPECT_NE(hexBytes(afterEndif(file)).find("label"), std::string::npos) << "the block is the current table";
}

TEST_F(ClassFile, AFailedSaveLeavesTheOldFileAndIsReported)
{
    KelRef<KelClassEl> cls = stack();
    const KelFilePath project(fProjectPath.c_str());
    cls->save(project, false);
    const std::string before = bytesOf(classFile());

    // A directory where the temporary file goes: nothing can be written.
    std::filesystem::create_directory(classFile() + ".~~~");
    // A directory with something in it cannot be removed by a plain delete, so clearing the
    // temporary name first does not open the way for the save.
    writeBytes(classFile() + ".~~~/inside", "x");
    cls->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), cls, false));
    try {
        cls->save(project, false);
        ADD_FAILURE() << "a save that cannot write is not passed over";
    } catch (const KelString& reason) {
        EXPECT_NE(std::string(static_cast<const char*>(reason)).find("Stack_int_.meta"), std::string::npos);
    }
    EXPECT_EQ(bytesOf(classFile()), before) << "the old class file stays as it was";

    // Through the project's save the failure is reported, not lost.
    fTypes->fSaves = true;
    twResetMessageBoxes();
    // Unlike the direct save above, this call must not throw: an escaping exception would fail the
    // test. The outcome is read from saveFailed() instead.
    fScope.project().saveProject(project);
    EXPECT_TRUE(fScope.project().saveFailed());
    EXPECT_EQ(bytesOf(classFile()), before);
}

TEST_F(ClassFile, AReadOnlyClassIsSavedOnlyWhenItHasNoFile)
{
    KelRef<KelClassEl> cls = stack();
    const KelFilePath project(fProjectPath.c_str());
    cls->isReadOnly(true);
    cls->saveProject(project);
    EXPECT_TRUE(std::filesystem::exists(classFile())) << "a read-only class without a file is saved";
    EXPECT_FALSE(cls->isReadOnly()) << "and loses its read-only flag";

    const std::string before = bytesOf(classFile());
    // The flag has to be set again because the first save cleared it.
    cls->isReadOnly(true);
    // The new field makes the class differ from its file. Without it, a save that wrongly went
    // ahead could produce the same bytes and pass unnoticed.
    cls->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), cls, false));
    cls->saveProject(project);
    EXPECT_EQ(bytesOf(classFile()), before) << "a read-only class with a file is skipped";
}

namespace {

// A dependent of the class that logs its registrations.
class Registrar : public KelProjectElement {
public:
    void computeDependencies(bool remove) override
    {
        log().push_back(std::string(remove ? "withdraw " : "register ") + text(elementName()));
    }
};

} // namespace

TEST_F(ClassFile, AReloadFromAWorkerRunsOnTheMainThreadAndRebuildsTheClass)
{
    // The application names the main thread.
    CWinApp application;
    ASSERT_EQ(AfxGetApp(), &application);
    MSG first;
    PeekMessage(&first, nullptr, 0, 0, PM_NOREMOVE); // the main thread's queue, as a running builder has
    KelRef<KelClassEl> cls = stack();
    const KelFilePath project(fProjectPath.c_str());
    // This path is static and shared beyond this test, so the last line sets it back to an empty
    // one.
    KelSaveAsTool::fCurrentFilePath = project;
    cls->save(project, false);

    // Another program adds a field to the file.
    {
        // A second object with the same name writes to the same file, while cls in memory still
        // has one field. Passing true rewrites the block too, so both parts of the file contain
        // "label".
        KelRef<KelClassEl> edited = new KelClassEl(KelAtom("Stack<int>"), false);
        edited->fFields.add(new KelFieldEl(KelAtom("KelNum<int>"), KelAtom("depth"), edited, false));
        edited->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), edited, false));
        edited->save(project, true);
    }

    auto* projectTable = new KelTable(4);
    auto* typesList = new KelTable(4);
    // The entry starts out empty; finding a "Name" in it at the end therefore shows that the
    // re-read filled or replaced it.
    typesList->set(KelAtom("Stack<int>"), KelData(new KelTable(4)));
    projectTable->set(KelAtom("Types List"), KelData(typesList));
    fScope.project().takeTables(projectTable, nullptr, nullptr);

    KelRef<Registrar> view = named<Registrar>("view");
    Registrar* dependent = view;
    cls->getDependencies()->addData(KelData(static_cast<const KelProbeObject*>(dependent)));
    // Entries logged during the setup would otherwise be mixed with those of the reload.
    log().clear();

    std::thread worker([&] {
        cls->reload();
        log().push_back("worker done");
    });
    // Joining before any message is dispatched proves that reload() does not wait for the main
    // thread; if it did, both threads would hang here. The join also orders the worker's write to
    // the shared log before the main thread's use of it.
    worker.join();
    EXPECT_EQ(cls->fFields.length(), 1) << "the worker only hands the re-read on";

    // PeekMessage does not block, so the queue is emptied and then given 5 ms, for at most 50
    // rounds or about a quarter of a second of sleeping. The loop ends early once the second field
    // has appeared.
    for (int i = 0; i < 50 && cls->fFields.length() != 2; ++i) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            KelProbeObject::dispatchSyncData(message);
        Sleep(5);
    }
    ASSERT_EQ(cls->fFields.length(), 2) << "the main thread re-read the file";
    EXPECT_EQ(text(cls->fFields[1]->elementName()), "label");
    // The order matters: the worker finishes first, then the dependent is withdrawn before it is
    // registered again. Log entries about other elements are filtered out below.
    const std::vector<std::string> expected { "worker done", "withdraw view", "register view" };
    std::vector<std::string> seen;
    for (const std::string& entry : log())
        if (entry == "worker done" || entry.find(" view") != std::string::npos)
            seen.push_back(entry);
    EXPECT_EQ(seen, expected);

    KelTable* types = fScope.project().getProjectTable()->get(KelAtom("Types List"));
    KelTable* entry = types->get(KelAtom("Stack<int>"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(text(KelAtom(entry->get(KelAtom("Name")))), "Stack<int>") << "the entry is the table read";
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
}

TEST_F(ClassFile, FilesOfProjectsBelowTwoTenHavePlainTypeNamesConverted)
{
    const std::string file = fScope.path("Old.meta");
    // The number after each brace is the count of entries that follow: three for the class, one
    // field, and two for that field. The file ends at "#endif", so it is read from its text part
    // alone.
    writeBytes(file, "#if 0\r\neTab BEGIN\r\neTab growSize 4\r\n{ 3\r\n\t\"Name\" ea \"Old\"\r\n"
                     "\t\"Super Class\" ea \"KelObject\"\r\n\t\"Fields\" eTab growSize 4\r\n\t{ 1\r\n"
                     "\t\t\"count\" eTab growSize 4\r\n\t\t{ 2\r\n\t\t\t\"Name\" ea \"count\"\r\n"
                     "\t\t\t\"kel_type\" ea \"int\"\r\n\t\t}\r\n\t}\r\n}\r\neTab END\r\n#endif\r\n");
    struct Case {
        short minor;
        // The minor version is compared as a whole number, not as a decimal fraction: 2.5 comes
        // before 2.10 and has "int" converted to "KelNum<int>", while 2.10 itself is already
        // outside the range and keeps "int".
        const char* type;
    } cases[] = { { 5, "KelNum<int>" }, { 10, "int" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor);
        auto* version = new KelTable(4);
        version->set(KelAtom("Major"), KelData(short(2)));
        version->set(KelAtom("Minor"), KelData(c.minor));
        // The version has to be in place before the class is constructed, since the constructor
        // reads the file and the conversion has already happened when it returns.
        fScope.project().takeTables(nullptr, version, nullptr);
        KelRef<KelClassEl> cls = new KelClassEl(KelFilePath(file.c_str()), nullptr, 0);
        ASSERT_EQ(cls->fFields.length(), 1);
        EXPECT_EQ(text(cls->fFields[0]->fieldTypeName()), c.type);
    }
}
