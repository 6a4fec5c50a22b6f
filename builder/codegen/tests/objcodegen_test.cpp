// The C++ generator's frame: the order in which it writes a project's
// resources and files, the parts that depend on the project's kind, its
// place before the workspace generator, and its creation by name.
#include "tests/fixtures/projfixtures.hpp"
#include "codegen/gentool.hpp"
#include "codegen/objcodegen.hpp"
#include "frame/adpconfig.hpp"
#include "project/projdata.hpp"

#include <metaobj.hpp>
#include <probeobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Records each writer it is asked to run and each status line it prints.
class RecordingCppGen : public KelObjectCodeGenAdp {
public:
    RecordingCppGen() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    // The line still goes to the base class. The quotes in the log tell a status line from the
    // name of a writer.
    void printMessage(const KelString& text) override
    {
        KelObjectCodeGenAdp::printMessage(text);
        log().push_back(std::string("\"") + static_cast<const char*>(text) + "\"");
    }
    // This writer and the others that only log do not call the base class, so the test sees the
    // order of the calls without any of these parts being written.
    void genRuntimeTable() override { log().push_back("genRuntimeTable"); }
    void genStringResource() override { log().push_back("genStringResource"); }
    // Unlike the other writers, this one also runs the base class. It logs first, so its name
    // comes before whatever the base class goes on to call.
    void genFiles() override
    {
        log().push_back("genFiles");
        KelObjectCodeGenAdp::genFiles();
    }
    void genSourceFiles() override { log().push_back("genSourceFiles"); }
    void genJavaFiles() override { log().push_back("genJavaFiles"); }
    void genPrecompileFile() override { log().push_back("genPrecompileFile"); }
    void genDllMainFile() override { log().push_back("genDllMainFile"); }
};

// Stands in for the workspace generator in the ordering test and leaves one mark in the log when
// it runs.
class WorkspaceGen : public KelCodeGenAdp {
public:
    WorkspaceGen() : KelCodeGenAdp(KelAtom("workspace")) { }
    // Higher than the 100 of the C++ generator, which is what places this one after it.
    long getDependencyNumber() const override { return 200; }
    void generate(KelString& status) override
    {
        KelCodeGenAdp::generate(status);
        log().push_back("workspace");
    }
};

// Puts the separator between entries only, so an empty log gives an empty string and a whole run
// can be compared as one line.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " | ") + line;
    return text;
}

// Restores what a case changes beyond its frame.
class DatabaseAndJava {
public:
    DatabaseAndJava()
    {
        // The database step is reached through a static function pointer, so a lambda without
        // captures is enough to record when it is called.
        KelGenerateTool::fGenerateDatabaseFunc = [] { log().push_back("generateDatabase"); };
    }
    // The hook, the Java switch and the list of generators are all static and would outlive the
    // test, so each is put back here. This also happens when an assertion leaves the test early.
    ~DatabaseAndJava()
    {
        KelGenerateTool::fGenerateDatabaseFunc = nullptr;
        KelProjectData::enableJava(false);
        KelAdvancedConfig::fCodeGenList.removeAll();
    }
};

// Each kind of project shares the same beginning and differs only in its tail. A DLL (type 1) adds
// the entry file at the very end. Java adds its files before the precompiled header, except when
// "twb" is true.
TEST(CppGenerator, WritesItsPartsInOrderForEachKindOfProject)
{
    const std::string head = "\"Generating Runtime Resources...\" | genRuntimeTable | genStringResource | "
                             "\"Generating Files...\" | genFiles | generateDatabase | genSourceFiles";
    struct Case {
        const char* what;
        int projectType;
        bool java;
        const char* twb;  // the project information's "twb", or null for none
        std::string tail;
    } cases[] = {
        { "executable", 0, false, nullptr, " | genPrecompileFile" },
        { "DLL", 1, false, nullptr, " | genPrecompileFile | genDllMainFile" },
        { "Java, not the builder's own", 0, true, nullptr, " | genJavaFiles | genPrecompileFile" },
        { "Java, twb false", 0, true, "false", " | genJavaFiles | genPrecompileFile" },
        { "Java, the builder's own", 0, true, "true", " | genPrecompileFile" },
        { "Java DLL", 1, true, nullptr, " | genJavaFiles | genPrecompileFile | genDllMainFile" },
    };
    // Each row gets its own frame and restorer, so the project information and the Java switch of
    // one row do not reach the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        FrameScope scope;
        DatabaseAndJava restore;
        auto* info = new KelTable(4);
        info->set(KelAtom("Project Type"), KelData(static_cast<long>(test.projectType)));
        // With a null the entry is left out altogether, so a missing "twb" and one that is false
        // are tested separately; both let the Java files be written.
        if (test.twb)
            info->set(KelAtom("twb"), KelData(std::string(test.twb) == "true"));
        scope.project().takeTables(new KelTable(4), new KelTable(4), info);
        KelProjectData::enableJava(test.java);

        KelRef<RecordingCppGen> generator = new RecordingCppGen;
        KelString status;
        // Cleared after the setup, so that the log holds only what generate() causes.
        log().clear();
        generator->generate(status);
        EXPECT_EQ(joined(log()), head + test.tail);
        // The status keeps the last line printed, not the first one or both.
        EXPECT_STREQ(static_cast<const char*>(status), "Generating Files...");
    }
}

// The list is filled in both orders and the result must be the same, which shows that the iterator
// goes by dependency number and not by position in the list.
TEST(CppGenerator, RunsBeforeTheWorkspaceGeneratorInEitherConfiguredOrder)
{
    for (bool workspaceFirst : { false, true }) {
        SCOPED_TRACE(workspaceFirst ? "workspace listed first" : "C++ listed first");
        FrameScope scope;
        DatabaseAndJava restore;
        KelRef<KelCodeGenAdp> cpp = new RecordingCppGen;
        KelRef<KelCodeGenAdp> workspace = new WorkspaceGen;
        KelAdvancedConfig::fCodeGenList.removeAll();
        KelAdvancedConfig::fCodeGenList.add(workspaceFirst ? workspace : cpp);
        KelAdvancedConfig::fCodeGenList.add(workspaceFirst ? cpp : workspace);

        KelProjectCodeGenIterator generators;
        KelString status;
        log().clear();
        // The generators share one log, so its first and last entries show which of them ran first
        // and which last.
        for (generators.reset(); !generators.isDone(); generators.next())
            generators.getCurrent()->generate(status);
        // front() and back() are undefined on an empty log, so the test stops here if nothing ran.
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().front(), "\"Generating Runtime Resources...\"");
        EXPECT_EQ(log().back(), "workspace");
    }
}

TEST(CppGenerator, IsMadeByItsClassName)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelObjectCodeGenAdp"), true);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->inheritsFrom(KelAtom("KelCodeGenAdp")));
    // Created from the name alone, as a caller would that knows no more than the class's atom.
    KelRef<KelProbeObject> made = KelProbeObject::createFromName(KelAtom("KelObjectCodeGenAdp"), nullptr);
    ASSERT_TRUE(made);
    // The cast needs a plain pointer; `made` still holds the object, so it has to stay in scope
    // while `generator` is used.
    auto* generator = dynamic_cast<KelObjectCodeGenAdp*>(static_cast<KelProbeObject*>(made));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->getDependencyNumber(), 100);
    EXPECT_EQ(generator->doGenFunctionImpl(), KelObjectCodeGenAdp::kelGenInClassSource);
    // Nothing is being written yet.
    EXPECT_EQ(generator->getClassEl(), nullptr);
    EXPECT_EQ(generator->currentFields(), nullptr);
    EXPECT_EQ(generator->currentFunctions(), nullptr);
    EXPECT_EQ(generator->currentConnections(), nullptr);
}

} // namespace
