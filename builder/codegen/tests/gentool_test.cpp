// A generation run as one recorded sequence: the project's announcements,
// the generators' checks and runs, the dialogs and the save, beside the
// status lines; the refusals that stop a run before it generates; a
// generator that fails; and the run's statics, which no ending leaves set.
#include "tests/fixtures/projfixtures.hpp"
#include "codegen/gentool.hpp"
#include "frame/adpconfig.hpp"

#include <client.hpp>
#include <framewk.hpp>

#include <platform/afx_except.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

using Log = std::vector<std::string>;

// A generator that records its calls, reports the read-only files it is
// given, adds a module and may fail as a generator fails.
class RecordingGen : public KelCodeGenAdp {
public:
    RecordingGen(const char* name, long number) : KelCodeGenAdp(KelAtom(name)), fNumber(number) { }
    long getDependencyNumber() const override { return fNumber; }
    void checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly) override
    {
        log().push_back(std::string("check ") + getName().str());
        for (const std::string& path : fReadOnly)
            readOnly.add(KelString(path.c_str()));
    }
    void generate(KelString& status) override
    {
        KelCodeGenAdp::generate(status);
        log().push_back(std::string("generate ") + getName().str());
        printMessage(KelString((std::string(getName().str()) + " wrote").c_str()));
        if (KelGenerateTool::fCurrentModules)
            for (const char* module : fModules)
                KelGenerateTool::fCurrentModules->set(KelAtom(module), KelData(0L));
        if (fAction)
            fAction();
    }

    long fNumber;
    std::vector<std::string> fReadOnly;
    std::vector<const char*> fModules;
    std::function<void()> fAction;
};

class GenListener : public KelProjectListener {
public:
    void saveProjectBegin() override { log().push_back("project saved"); }
    void generateProjectBegin() override { log().push_back("project generate begin"); }
    void generateProjectEnd() override { log().push_back("project generate end"); }
};

// A status window that closes as the real one does: through its callback.
class StatusWindow : public KelDialog {
public:
    explicit StatusWindow(KelDialogArg& arg) : fCallback(arg.fCallback) { }
    void close(KelCloseType) override
    {
        log().push_back("status closed");
        if (fCallback)
            fCallback(nullptr, this, kelCancelCallback);
    }
    void bringToTop(bool) override { }
    KelDialogArg::Callback fCallback;
};

// Opens the status window and answers the read-only dialog, recording
// the list it shows.
class DialogClient : public KelClient {
public:
    DialogClient() : KelClient(79) { }
    KelDialog* createDialog(KelObject*, KelDialogArg& arg) override
    {
        log().push_back(std::string("open ") + static_cast<const char*>(arg.fDialogName));
        fOpened = new StatusWindow(arg);
        return fOpened;
    }
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        std::string shown = std::string("ask ") + static_cast<const char*>(arg.fDialogName) + ":";
        auto* tool = static_cast<KelGenerateTool*>(object);
        for (long i = 0; i < tool->fReadOnlyList.length(); ++i)
            shown += std::string(" ") + static_cast<const char*>(*static_cast<KelString*>(tool->fReadOnlyList.getElementPtr(i)));
        log().push_back(shown);
        KelDialogReason answer = fAnswers.empty() ? kelCancelCallback : fAnswers.front();
        if (!fAnswers.empty())
            fAnswers.erase(fAnswers.begin());
        if (fBetween)
            fBetween();
        return answer;
    }
    std::vector<KelDialogReason> fAnswers;
    std::function<void()> fBetween;
    KelRef<KelDialog> fOpened;
};

// A saved executable project with three recording generators configured
// out of order, a status window and a read-only dialog that record.
class Bench {
public:
    Bench() : fSwitch(&fClient)
    {
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelProject& project = fScope.project();
        project.elementName(KelAtom("Shop"));
        project.takeTables(new KelTable(4), new KelTable(4), new KelTable(4));
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fTypes->fElements.add(named<Stored>("KelFramework"));
        project.addProjInfoAdp(fTypes);
        project.attach(new GenListener);
        const std::string path = fScope.path("Shop.kpj");
        project.saveProject(KelFilePath(path.c_str()));
        KelSaveAsTool::fCurrentFilePath = KelFilePath(path.c_str());
        KelFramework::fFileNeedsSaving = false;

        fCpp = new RecordingGen("cpp", 100);
        fWorkspace = new RecordingGen("workspace", 200);
        fPlugin = new RecordingGen("plugin", 50);
        configure({ fWorkspace, fCpp, fPlugin });
        log().clear();
    }
    ~Bench()
    {
        KelAdvancedConfig::fCodeGenList.removeAll();
        KelGenerateTool::closeCodeGenStatus(nullptr, nullptr, kelCancelCallback);
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }

    void configure(const std::vector<RecordingGen*>& generators)
    {
        KelAdvancedConfig::fCodeGenList.removeAll();
        for (RecordingGen* generator : generators)
            KelAdvancedConfig::fCodeGenList.add(generator);
    }
    KelTable* info() { return fScope.project().getProjectInfoTable(); }
    KelTable* modules() { return static_cast<KelTable*>(info()->getIfExists(KelAtom("Module Dependencies"))); }
    std::string statusLines()
    {
        std::string lines;
        for (long i = 0; i < fTool.fStatusList.length(); ++i)
            lines += std::string(lines.empty() ? "" : "|") +
                     static_cast<const char*>(*static_cast<KelString*>(fTool.fStatusList.getElementPtr(i)));
        return lines;
    }
    std::string boxes()
    {
        std::string shown;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            shown += box.caption + ": " + box.text + ";";
        return shown;
    }

    FrameScope fScope;
    DialogClient fClient;
    KelCurrentClientSwitch fSwitch;
    KelRef<ListAdapter> fTypes;
    KelRef<RecordingGen> fCpp, fWorkspace, fPlugin;
    KelGenerateTool fTool;
};

const Log kFullRun { "open Status",  "check plugin",   "check cpp",      "check workspace",
                     "project generate begin", "generate plugin", "generate cpp", "generate workspace",
                     "project generate end", "project saved" };

TEST(GenerateRun, RunsTheGeneratorsInOrderRecordsTheModulesAndSaves)
{
    Bench bench;
    auto& fPlugin = bench.fPlugin;
    auto& fCpp = bench.fCpp;
    auto& fWorkspace = bench.fWorkspace;
    auto& fTool = bench.fTool;
    fPlugin->fModules = { "KEL_SQL" };
    fCpp->fModules = { "KEL_CHARTS", "KEL_SQL" };
    for (const auto& order : { std::vector<RecordingGen*> { fWorkspace, fCpp, fPlugin },
                               std::vector<RecordingGen*> { fPlugin, fCpp, fWorkspace } }) {
        bench.configure(order);
        log().clear();
        KelFramework::fFileNeedsSaving = true;
        twScriptMessageBoxAnswers({ IDYES });
        KelProject::fProjectModified = true;
        fTool.generateAll();
        EXPECT_FALSE(KelProject::fProjectModified) << "the changes since the last generation are cleared";
        Log expected = kFullRun;
        if (!log().empty() && log().front() != "open Status")
            expected.erase(expected.begin());  // the second run reuses the open window
        EXPECT_EQ(log(), expected);
        EXPECT_EQ(bench.statusLines(), "Checking File Accessibility...|plugin wrote|cpp wrote|workspace wrote|"
                                 "Saving Project...|Done!");
        KelTable* modules = bench.modules();
        ASSERT_NE(modules, nullptr);
        EXPECT_EQ(modules->getLength(), 2);
        EXPECT_TRUE(modules->entryExists(KelAtom("KEL_CHARTS")));
        EXPECT_TRUE(modules->entryExists(KelAtom("KEL_SQL")));
        EXPECT_FALSE(KelGenerateTool::fGenerateAll);
        EXPECT_EQ(KelGenerateTool::fCurrentModules, nullptr);
        EXPECT_EQ(KelGenerateTool::fPreGenModules, nullptr);
    }

    // A run that collects no module takes the earlier entry away.
    fPlugin->fModules.clear();
    fCpp->fModules.clear();
    fTool.startAction();
    EXPECT_EQ(bench.modules(), nullptr);
    EXPECT_EQ(bench.statusLines().substr(bench.statusLines().rfind('|') + 1), "Done!");
}

TEST(GenerateRun, GeneratorsSeeThePreviousModulesWhileTheRunLasts)
{
    Bench bench;
    auto& fCpp = bench.fCpp;
    auto& fWorkspace = bench.fWorkspace;
    auto& fTool = bench.fTool;
    fCpp->fModules = { "KEL_SQL" };
    fTool.startAction();
    std::vector<bool> seen;
    fWorkspace->fAction = [&seen] {
        seen.push_back(KelGenerateTool::fPreGenModules &&
                       KelGenerateTool::fPreGenModules->entryExists(KelAtom("KEL_SQL")));
        seen.push_back(KelGenerateTool::fCurrentModules != nullptr);
    };
    fTool.startAction();
    EXPECT_EQ(seen, (std::vector<bool> { true, true }));
}

TEST(GenerateRun, RefusalsStopBeforeAnythingIsGenerated)
{
    struct Case {
        const char* name;
        std::function<void(Bench&)> arrange;
        Log calls;
        const char* box;
    } cases[] = {
        { "no framework class",
          [](Bench& run) { run.fTypes->fElements.removeAll(); },
          {},
          "Code Generation: Can't generate an EXE for this project.  It does not have a framework \nclass assigned "
          "to the its 'Project Framework Class' property.;" },
        { "never saved",
          [](Bench&) { KelSaveAsTool::fCurrentFilePath = KelFilePath(""); },
          {},
          "Code Generation: The project must first be saved before generating;" },
        { "file gone",
          [](Bench& run) {
              std::filesystem::remove(run.fScope.path("Shop.kpj"));
          },
          {},
          "Code Generation: The project must first be saved before generating;" },
        { "no to saving",
          [](Bench&) {
              KelFramework::fFileNeedsSaving = true;
              twScriptMessageBoxAnswers({ IDNO });
          },
          {},
          "Code Generation: The project will be saved after code generation.\n\nDo you wish to continue?;" },
        { "read-only cancelled",
          [](Bench& run) {
              run.fCpp->fReadOnly = { "/p/a.cpp", "/p/B.cpp" };
              run.fWorkspace->fReadOnly = { "/p/a.cpp" };
              run.fClient.fAnswers = { kelCancelCallback };
          },
          { "open Status", "check plugin", "check cpp", "check workspace", "ask Read Only List: /p/B.cpp /p/a.cpp",
            "status closed" },
          "" },
        { "read-only dialog not shown",
          [](Bench& run) {
              run.fCpp->fReadOnly = { "/p/a.cpp" };
              run.fClient.fAnswers = { kelCreateFailed };
          },
          { "open Status", "check plugin", "check cpp", "check workspace", "ask Read Only List: /p/a.cpp",
            "status closed" },
          "" },
    };
    for (Case& test : cases) {
        SCOPED_TRACE(test.name);
        Bench bench;
        test.arrange(bench);
        log().clear();
        bench.fTool.startAction();
        EXPECT_EQ(log(), test.calls);
        EXPECT_EQ(bench.boxes(), test.box);
        EXPECT_EQ(bench.modules(), nullptr);
        EXPECT_EQ(bench.statusLines().find("Done!"), std::string::npos);
        EXPECT_EQ(bench.statusLines().find("Saving Project..."), std::string::npos);
        EXPECT_EQ(KelGenerateTool::fCurrentModules, nullptr);
        EXPECT_EQ(KelGenerateTool::fPreGenModules, nullptr);
    }
}

// OK in the read-only dialog checks the files again; the run goes on once
// none is read-only.
TEST(GenerateRun, TheReadOnlyDialogAsksUntilTheFilesAreWritable)
{
    Bench bench;
    bench.fCpp->fReadOnly = { "/p/a.cpp" };
    bench.fClient.fAnswers = { kelOKCallback, kelOKCallback };
    int asked = 0;
    bench.fClient.fBetween = [&bench, &asked] {
        if (++asked == 2)
            bench.fCpp->fReadOnly.clear();
    };
    log().clear();
    bench.fTool.startAction();
    EXPECT_EQ(log(), (Log { "open Status", "check plugin", "check cpp", "check workspace",
                            "ask Read Only List: /p/a.cpp", "check plugin", "check cpp", "check workspace",
                            "ask Read Only List: /p/a.cpp", "check plugin", "check cpp", "check workspace",
                            "project generate begin", "generate plugin", "generate cpp", "generate workspace",
                            "project generate end", "project saved" }));
    EXPECT_EQ(bench.statusLines().substr(bench.statusLines().rfind('|') + 1), "Done!");
}

TEST(GenerateRun, DatabaseOnlyChecksNothingAndSavesNothing)
{
    Bench bench;
    bench.fCpp->fModules = { "KEL_SQL" };
    bench.fTool.startAction();
    ASSERT_NE(bench.modules(), nullptr);
    int databaseRuns = 0;
    static int* runs = nullptr;
    runs = &databaseRuns;
    KelGenerateTool::fGenerateDatabaseFunc = [] { ++*runs; log().push_back("database"); };
    bench.fTypes->fElements.removeAll();  // no framework class: not asked in this mode
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
    log().clear();
    twResetMessageBoxes();

    bench.fTool.generateDatabaseOnly();
    KelGenerateTool::fGenerateDatabaseFunc = nullptr;
    EXPECT_EQ(log(), (Log { "database" }));
    EXPECT_EQ(bench.boxes(), "");
    EXPECT_EQ(bench.statusLines(), "Done!");
    ASSERT_NE(bench.modules(), nullptr) << "the module entry stays as it was";
    EXPECT_TRUE(bench.modules()->entryExists(KelAtom("KEL_SQL")));
    EXPECT_FALSE(KelGenerateTool::fGenerateDatabaseOnly);
}

TEST(GenerateRun, AFailingGeneratorEndsTheRunWithItsText)
{
    Bench bench;
    bench.fCpp->fModules = { "KEL_SQL" };
    bench.fTool.startAction();
    bench.fCpp->fModules = { "KEL_CHARTS" };
    bench.fCpp->fAction = [] { CFileException::ThrowErrno(EACCES, "/p/Order.cpp"); };
    log().clear();
    twResetMessageBoxes();

    bench.fTool.generateAll();
    EXPECT_EQ(log(), (Log { "check plugin", "check cpp", "check workspace", "project generate begin",
                            "generate plugin", "generate cpp", "project generate end" }));
    const std::vector<TwMessageBoxRecord> shown = twLastMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Code Generation Error");
    EXPECT_NE(shown[0].text.find("/p/Order.cpp"), std::string::npos) << shown[0].text;
    EXPECT_EQ(bench.statusLines().find("Saving Project..."), std::string::npos);
    EXPECT_EQ(bench.statusLines().find("Done!"), std::string::npos);
    ASSERT_NE(bench.modules(), nullptr);
    EXPECT_TRUE(bench.modules()->entryExists(KelAtom("KEL_SQL"))) << "the module entry is left as it was";
    EXPECT_FALSE(bench.modules()->entryExists(KelAtom("KEL_CHARTS")));
}

// However a run ends, no static is left set: a later run is not a
// "Generate All" and no module pointer is left on a table that is gone.
TEST(GenerateRun, NoEndingLeavesTheStaticsSet)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        bool passesOn;
    } cases[] = {
        { "file exception", [] { CFileException::ThrowErrno(ENOSPC, "/p/Shop.rc"); }, false },
        { "table reader failure", [] { KelTableException::raise(KelString("bad table")); }, false },
        { "other exception", [] { throw std::runtime_error("not the class library's"); }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Bench bench;
        bench.fCpp->fAction = test.fail;
        bool passed = false;
        try {
            bench.fTool.generateAll();
        } catch (const std::runtime_error&) {
            passed = true;
        }
        EXPECT_EQ(passed, test.passesOn);
        EXPECT_FALSE(KelGenerateTool::fGenerateAll);
        EXPECT_EQ(KelGenerateTool::fCurrentModules, nullptr);
        EXPECT_EQ(KelGenerateTool::fPreGenModules, nullptr);
        EXPECT_EQ(twLastMessageBoxes().size(), test.passesOn ? 0u : 1u);

        // The next run works normally.
        bench.fCpp->fAction = nullptr;
        twResetMessageBoxes();
        std::vector<bool> all;
        bench.fWorkspace->fAction = [&all] { all.push_back(KelGenerateTool::fGenerateAll); };
        bench.fTool.startAction();
        EXPECT_EQ(all, (std::vector<bool> { false }));
    }
}

// A Generate that arrives while a run pumps messages beeps and is not run
// inside the first.
TEST(GenerateRun, AGenerateDuringARunBeeps)
{
    Bench bench;
    KelGenerateTool* tool = &bench.fTool;
    int nested = 0;
    bench.fCpp->fAction = [tool, &nested] {
        if (nested++ > 0)
            return;  // a nested run, were one let through, stops here
        tool->startAction();
        tool->generateAll();
        tool->generateDatabaseOnly();
    };
    twResetMessageBoxes();
    log().clear();
    bench.fTool.startAction();
    EXPECT_EQ(log(), (Log { "open Status", "check plugin", "check cpp", "check workspace", "project generate begin",
                            "generate plugin", "generate cpp", "generate workspace", "project generate end",
                            "project saved" }));
    EXPECT_EQ(twLastBeeps().size(), 3u);
    EXPECT_FALSE(KelGenerateTool::fGenerateAll);
    EXPECT_FALSE(KelGenerateTool::fGenerateDatabaseOnly);
    EXPECT_FALSE(KelGenerateTool::isGenerating());
}

} // namespace
