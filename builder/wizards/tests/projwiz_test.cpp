// The project wizard on a real builder frame with a temporary folder: the
// project file made from a fixture gallery template, the names and folders
// the dialog takes or refuses, a write that fails, and the SQLite ODBC data
// source offered to a new project and stored as its own table.
#include "wizards/projwiz.hpp"

#include "design/tabItem.hpp"
#include "design/viewpict.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "design/tests/designfixture.hpp"
#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "tabledump.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <table.hpp>
#include <tool.hpp>
#include <viewhooks.hpp>
#include <wrapper.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace projtesting;

namespace {

namespace fs = std::filesystem;

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A path as the disk spells it: the framework writes backslashes.
std::string slashed(const KelString& path)
{
    std::string plain = text(path);
    std::replace(plain.begin(), plain.end(), '\\', '/');
    return fs::path(plain).lexically_normal().string();
}

// What the scripted dialog does before it answers: it fills the wizard as
// the user would and answers as the dialog's validation does.
std::function<bool(KelProjectWizard&)> gScript;

bool scriptedDialog(KelProjectWizard& wizard)
{
    return gScript(wizard);
}

int gOpened = 0;
KelFilePath gRealOpen;

class OpenRecorder {
public:
    OpenRecorder() : fInstalled(KelProjectWizard::fOpenProjectFunc.get())
    {
        gOpened = 0;
        KelProjectWizard::fOpenProjectFunc = &record;
    }
    ~OpenRecorder() { KelProjectWizard::fOpenProjectFunc = fInstalled; }

private:
    static void record(KelFileInfo&, KelFilePath&) { ++gOpened; }
    void (*fInstalled)(KelFileInfo&, KelFilePath&);
};

// The wizard's personalisation, callable on a table of the test's own.
class Personaliser : public KelProjectWizard {
public:
    using KelProjectWizard::personalise;
};

class ProjectWizard : public ::testing::Test {
protected:
    ProjectWizard()
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        fLaunch = KEL::getLaunchPath();
        fWorking = fs::current_path();
        fs::create_directories(fScope.path("launch"));
        KEL::setLaunchPath(KelFilePath((fScope.path("launch") + "/").c_str()));
        KelProjectWizard::fDialogFunc = &scriptedDialog;
    }
    ~ProjectWizard() override
    {
        KelProjectWizard::fDialogFunc = nullptr;
        gScript = nullptr;
        KEL::setLaunchPath(fLaunch);
        // Closing a project moves the builder to its launch folder, which
        // goes with the test's folder.
        fs::current_path(fWorking);
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }

    KelBuilderFramework& frame() { return fScope.fFrame; }
    std::string projects() const { return fScope.path("Projects"); }

    // The fixture template as the gallery holds it, with the pictures of
    // its framework class in the gallery folder.
    KelRef<KelTabItem> templateItem()
    {
        const fs::path gallery = fs::path(fScope.path("launch")) / "TEMPLATE" / "MFC";
        fs::create_directories(gallery);
        fs::copy_file(fs::path(VIEWS_TEST_DATA) / "small.kelpicfile", gallery / "shop_template.kelpicfile",
                      fs::copy_options::overwrite_existing);
        KelRef<KelTabItem> item = new KelTabItem;
        item->fTemplateFile.setFilePath(KelFilePath("TEMPLATE\\MFC\\shop_template.kpj"), 0);
        item->fTemplateTable = std::make_unique<KelTable>(4);
        item->fTemplateTable->read(KelFilePath((std::string(WIZARDS_TEST_DATA) + "/project-template.kpj").c_str()));
        return item;
    }

    // The wizard's composition for a typed name in the default folder.
    void typeName(KelProjectWizard& wizard, const char* name, bool createDir)
    {
        wizard.fCreateNameDir = createDir;
        wizard.setFolderPath(KelFilePath((projects() + "/").c_str()));
        wizard.fName = KelString(name);
    }

    FrameScope fScope;
    KelFilePath fLaunch;
    fs::path fWorking;
};

} // namespace

// The new project file is the template with the project's own names, byte
// for byte; the gallery's table stays the template's, the framework class's
// pictures follow its new name, the project opens and needs no saving, and
// the process's current directory is never moved for the dialog.
TEST_F(ProjectWizard, TheNewProjectFileIsTheTemplatePersonalised)
{
    KelRef<KelTabItem> item = templateItem();
    const fs::path before = fs::current_path();
    std::string browserStart;
    gScript = [&](KelProjectWizard& wizard) {
        EXPECT_EQ(fs::current_path(), before) << "the dialog runs in the process's own directory";
        EXPECT_EQ(slashed(wizard.fLocation), projects() + "/") << "the proposed folder is Projects beside the launch folder";
        wizard.fName = KelString("Shop");
        KelFileInfo browser;
        wizard.filesInit(browser);
        browserStart = slashed(browser.getFilePath(0));
        return KelProjectWizard::validateNewProject(nullptr, nullptr, &wizard, kelOKCallback);
    };
    KelRef<KelProjectWizard> wizard = new KelProjectWizard;
    KelRect drop;
    ASSERT_TRUE(wizard->processTemplate(item, KelRef<KelContainer>(), drop, false));
    const std::string file = projects() + "/Shop/Shop.kpj";
    EXPECT_EQ(browserStart, file) << "the directory browser starts at the proposed project file";
    ASSERT_TRUE(fs::exists(file));

    const std::string golden = std::string(WIZARDS_TEST_DATA) + "/new-project.golden";
    if (std::getenv("TW_REGENERATE_GOLDEN"))
        fs::copy_file(file, golden, fs::copy_options::overwrite_existing);
    EXPECT_EQ(readFile(file), readFile(golden));

    EXPECT_TRUE(item->fTemplateTable->getOrCreate(KelAtom("Project"))->entryExists(KelAtom("Type")))
        << "the gallery's table keeps the template as it is";
    ASSERT_NE(wizard->pictureManager(), nullptr);
    EXPECT_NE(wizard->pictureManager()->lookup(KelAtom("ShopFrame")), nullptr);
    EXPECT_EQ(wizard->pictureManager()->lookup(KelAtom("Order")), nullptr);
    EXPECT_TRUE(KelProject::fProjectOpen);
    EXPECT_EQ(frame().fProject.companyName(), KelString("Shop Company, Inc."));
    EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The typed name and the sub-folder choice make the project file's path;
// the dialog refuses names that are no identifier and folders that hold
// another project, and asks before it overwrites a project.
TEST_F(ProjectWizard, NamesAndFoldersComposeThePathOrAreRefused)
{
    struct Case {
        const char* name;
        bool createDir;
        const char* existing; // a file in Projects before the dialog
        int answer; // to the overwrite question; 0 when none is asked
        const char* path; // under Projects
        bool accepted;
        const char* caption; // of the message shown; null when none
    };
    const Case cases[] = {
        { "Shop", true, nullptr, 0, "Shop/Shop.kpj", true, nullptr },
        { "Shop", false, nullptr, 0, "Shop.kpj", true, nullptr },
        { "Shop.", true, nullptr, 0, "Shop/Shop.kpj", true, nullptr },
        { "sub\\Shop", true, nullptr, 0, "sub/Shop.kpj", true, nullptr },
        { "My Shop", true, nullptr, 0, "My Shop/My Shop.kpj", false, "New Project Error" },
        { "1Shop", true, nullptr, 0, "1Shop/1Shop.kpj", false, "New Project Error" },
        { "Shop", false, "Other.kpj", 0, "Shop.kpj", false, "Occupied Project Directory" },
        { "Shop", false, "notes.txt", 0, "Shop.kpj", true, nullptr },
        { "Shop", false, "shop.KPJ", IDYES, "Shop.kpj", true, "Project Exists!" },
        { "Shop", false, "Shop.kpj", IDYES, "Shop.kpj", true, "Project Exists!" },
        { "Shop", false, "Shop.kpj", IDNO, "Shop.kpj", false, "Project Exists!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.createDir ? " in its own folder" : " in the folder")
                     + (c.existing ? std::string(" beside ") + c.existing : ""));
        twResetMessageBoxes();
        fs::remove_all(projects());
        fs::create_directories(projects());
        if (c.existing)
            std::ofstream(projects() + "/" + c.existing) << "eTab { }\n";
        if (c.answer)
            twScriptMessageBoxAnswers({ c.answer });
        KelProjectWizard wizard;
        typeName(wizard, c.name, c.createDir);
        EXPECT_EQ(slashed(wizard.fFullPath), projects() + "/" + c.path);
        EXPECT_EQ(slashed(wizard.fLocation), projects() + "/");
        EXPECT_EQ(KelProjectWizard::validateNewProject(nullptr, nullptr, &wizard, kelOKCallback), c.accepted);
        const auto shown = twLastMessageBoxes();
        if (!c.caption) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, c.caption);
        if (std::string(c.caption) == "New Project Error") {
            EXPECT_EQ(shown[0].text, "The Project name '" + std::string(c.name)
                                         + "' is not a valid project name.\nAny C++ identifier is a valid project name.");
        }
        // A cancel is never refused.
        EXPECT_TRUE(KelProjectWizard::validateNewProject(nullptr, nullptr, &wizard, kelCancelCallback));
    }
}

// A project file that cannot be written is reported; the wizard answers
// false, opens nothing and leaves whatever lay at the path as it was.
TEST_F(ProjectWizard, AFailedWriteIsReportedAndNothingIsOpened)
{
    struct Case {
        const char* what;
        bool overwrite; // an old project lies at the path, in a folder that refuses writes
    };
    for (const Case& c : { Case { "a file stands where the folder goes", false },
                           Case { "the folder refuses the new file", true } }) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        fs::remove_all(projects());
        fs::create_directories(projects());
        const std::string old = projects() + "/Shop.kpj";
        if (c.overwrite) {
            std::ofstream(old) << "old project";
            if (!setImmutable(projects(), true)) {
                GTEST_SKIP() << "root may write any folder, and this file system cannot make one immutable";
            }
            twScriptMessageBoxAnswers({ IDYES });
        } else {
            std::ofstream(projects() + "/Shop") << "in the way";
        }
        gScript = [&](KelProjectWizard& wizard) {
            typeName(wizard, "Shop", !c.overwrite);
            return KelProjectWizard::validateNewProject(nullptr, nullptr, &wizard, kelOKCallback);
        };
        OpenRecorder opened;
        KelRef<KelProjectWizard> wizard = new KelProjectWizard;
        KelRect drop;
        const bool made = wizard->processTemplate(templateItem(), KelRef<KelContainer>(), drop, false);
        const auto listed = [&] {
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(projects()))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        }();
        if (c.overwrite) {
            setImmutable(projects(), false);
            EXPECT_EQ(readFile(old), "old project");
            EXPECT_EQ(listed, std::vector<std::string> { "Shop.kpj" }) << "no half-written file is left";
        } else {
            EXPECT_EQ(listed, std::vector<std::string> { "Shop" });
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(gOpened, 0);
        const auto shown = twLastMessageBoxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().caption, "New Project Error");
        EXPECT_NE(shown.back().text.find("could not be written"), std::string::npos) << shown.back().text;
    }
}

// A cancelled dialog, or a cancelled close of the open project, makes no
// project.
TEST_F(ProjectWizard, ACancelMakesNothing)
{
    fs::create_directories(projects());
    for (const bool closeCancelled : { false, true }) {
        SCOPED_TRACE(closeCancelled ? "the close is cancelled" : "the dialog is cancelled");
        gScript = [&](KelProjectWizard& wizard) {
            typeName(wizard, "Shop", false);
            return closeCancelled;
        };
        KelFramework::fFileNeedsSaving = closeCancelled;
        twScriptMessageBoxAnswers({ IDCANCEL });
        OpenRecorder opened;
        KelRef<KelProjectWizard> wizard = new KelProjectWizard;
        KelRect drop;
        EXPECT_FALSE(wizard->processTemplate(templateItem(), KelRef<KelContainer>(), drop, false));
        EXPECT_FALSE(fs::exists(projects() + "/Shop.kpj"));
        EXPECT_EQ(gOpened, 0);
    }
}

// The SQLite ODBC source on a DSN of a temporary odbc.ini is offered and,
// as the builder's source, preselected. "&Database" stores the source's own
// table when it validates, and nothing when it does not or is unchecked;
// the wizard adds no logon data of its own.
TEST_F(ProjectWizard, TheBuildersDataSourceIsOfferedAndStoredWhenValid)
{
    const std::string driver = "/usr/lib/i386-linux-gnu/odbc/libsqlite3odbc.so";
    if (!fs::exists(driver))
        GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    // The driver reads the DSN through the installer library, which keeps
    // what it read in its statics; unloaded with the driver at the
    // disconnect, those would count as lost for the leak checker.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    const std::string ini = fScope.path("odbc.ini");
    std::ofstream(ini) << "[TwWizardShop]\nDriver = " << driver << "\nDatabase = " << fScope.path("shop.db") << "\n";
    std::ofstream(fScope.path("odbcinst.ini")) << "";
    const char* savedIni = std::getenv("ODBCINI");
    const std::string keptIni = savedIni ? savedIni : "";
    ::setenv("ODBCINI", ini.c_str(), 1);

    // Made by name, as a project's "Database" table makes it.
    KelRef<KelDataSource> source(
        dynamic_cast<KelDataSource*>(KelProbeObject::createFromName(KelAtom("KelODBCDataSource"), nullptr)));
    ASSERT_TRUE(source);
    source->fName = KelString("TwWizardShop");
    source->fUserName = KelString("clerk");
    source->fPassword = KelString("secret");
    const bool opened = source->initDataSrc(2);
    if (!opened) {
        savedIni ? ::setenv("ODBCINI", keptIni.c_str(), 1) : ::unsetenv("ODBCINI");
        GTEST_SKIP() << "the SQLite source on the temporary DSN did not start";
    }
    frame().fProject.fCurrentDataSource = static_cast<KelDataSource*>(source);

    {
        KelDBDrivers drivers;
        ASSERT_TRUE(drivers.hasDataSources());
        EXPECT_EQ(static_cast<KelDataSource*>(drivers.fCurrentDataSource), static_cast<KelDataSource*>(source))
            << "the builder's own source is the chosen one";
        long listedAt = -1;
        for (long i = 0; i < drivers.fDataSources.length(); ++i)
            if (drivers.sourceAt(i) == static_cast<KelDataSource*>(source))
                listedAt = i;
        ASSERT_GE(listedAt, 0);
        EXPECT_EQ(static_cast<long>(drivers.fDataSources.fSelectedAt), listedAt);
    }

    struct Case {
        const char* what;
        bool database;
        bool valid;
        bool stored;
    };
    const Case cases[] = {
        { "checked, valid", true, true, true },
        { "unchecked", false, true, false },
        { "checked, not open", true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.valid)
            source->shutdownDataSrc();
        Personaliser wizard;
        ASSERT_TRUE(static_cast<bool>(wizard.fDBDriversExist));
        wizard.fDatabase = c.database;
        wizard.fDBDrivers.fIsLegacy = true;
        KelTable project(4);
        project.read(KelFilePath((std::string(WIZARDS_TEST_DATA) + "/project-template.kpj").c_str()));
        wizard.personalise(project, KelString("Shop"));
        KelTable* info = project.getOrCreate(KelAtom("Project"));
        ASSERT_EQ(info->entryExists(KelAtom("Database")), c.stored);
        EXPECT_EQ(info->entryExists(KelAtom("Using Legacy Database")), c.stored);
        if (!c.stored)
            continue;
        auto* stored = static_cast<KelTable*>(info->get(KelAtom("Database")));
        std::unique_ptr<KelTable> own(&source->getProperties());
        EXPECT_EQ(kelDumpTable(*stored), kelDumpTable(*own)) << "the source's own table, as it writes it";
        EXPECT_EQ(text(KelString(stored->get(KelAtom("Name")))), "TwWizardShop");
        EXPECT_FALSE(stored->entryExists(KelAtom("Password")));
        EXPECT_FALSE(stored->entryExists(KelAtom("User Name")));
    }

    frame().fProject.fCurrentDataSource = nullptr;
    savedIni ? ::setenv("ODBCINI", keptIni.c_str(), 1) : ::unsetenv("ODBCINI");
}

// The wizard's dialog, opened from its class's description with a typed
// name, drawn headless: the name, path and folder, the two check boxes, the
// project kinds and the buttons, every control found.
TEST_F(ProjectWizard, TheDialogShowsTheNamePathFolderAndChoices)
{
    twResetWindows();
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelProjectWizard> wizard = new KelProjectWizard;
        wizard->setFolderPath(KelFilePath("C:\\Projects\\"));
        wizard->fName = KelString("Shop");
        KelDialogArg arg(KelAtom("Project Wizard Dialog"));
        arg.fCaption = "New Project Wizard";
        KelRef<KelDialog> dialog(wizard->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "every control of the dialog is found";
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        UpdateWindow(window);
        designtest::expectDesignGolden(window, "project-wizard-dialog");
        dialogscript::close(*dialog, kelCloseCancel);
    }
    KelStyle::deleteStyleList();
    twResetWindows();
}

// The folder chosen in the directory browser becomes the folder the name is
// composed in; a name that carries a drive of another folder keeps only its
// bare name, and a drive without a separator after the colon gets one.
TEST_F(ProjectWizard, TheChosenFolderAndADriveInTheNameMakeTheFolder)
{
    KelProjectWizard wizard;
    typeName(wizard, "Shop", true);
    KelFileInfo chosen;
    chosen.setFilePath(KelFilePath((fScope.path("work") + "/").c_str()), 0);
    wizard.assignProjectFolder(chosen);
    EXPECT_EQ(slashed(wizard.fLocation), fScope.path("work") + "/");
    EXPECT_EQ(slashed(wizard.fFullPath), fScope.path("work") + "/Shop/Shop.kpj");

    wizard.fName = KelString("D:Old\\Shop");
    EXPECT_EQ(text(wizard.fLocation), "D:\\Old\\");
    EXPECT_EQ(text(wizard.fFullPath), "D:\\Old\\Shop.kpj");
    wizard.assignProjectFolder(chosen);
    EXPECT_EQ(text(wizard.fName), "Shop");
    EXPECT_EQ(slashed(wizard.fFullPath), fScope.path("work") + "/Shop/Shop.kpj");
}

// A template without a framework class keeps its classes and its default
// deployment as they are.
TEST_F(ProjectWizard, ATemplateWithoutAFrameworkClassKeepsItsTypes)
{
    KelTable project(4);
    project.read(KelFilePath((std::string(WIZARDS_TEST_DATA) + "/project-template.kpj").c_str()));
    KelTable* info = project.getOrCreate(KelAtom("Project"));
    info->delIfExists(KelAtom("KelFramework"));
    info->set(KelAtom("Default Deployment"), KelData(KelAtom("kept")));
    const std::string types = kelDumpTable(*static_cast<KelTable*>(project.get(KelAtom("Types List"))));
    Personaliser wizard;
    wizard.personalise(project, KelString("Shop"));
    EXPECT_EQ(kelDumpTable(*static_cast<KelTable*>(project.get(KelAtom("Types List")))), types);
    KelAtom deployment;
    info->get(KelAtom("Default Deployment")).getAtom(deployment);
    EXPECT_EQ(deployment, KelAtom("kept"));
    EXPECT_FALSE(info->entryExists(KelAtom("KelFramework")));
}

// The dialogs' conditions are live: "&Database" rests without data sources,
// the sources show only while it is ticked, OK needs a name, and in the
// source dialog "Clear" takes the sources away.
TEST_F(ProjectWizard, TheDialogsFollowTheirConditions)
{
    twResetWindows();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelProjectWizard> wizard = new KelProjectWizard;
        wizard->fName = KelString("Shop");
        wizard->fDBDriversExist = false;
        KelDialogArg arg(KelAtom("Project Wizard Dialog"));
        KelRef<KelDialog> dialog(wizard->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        KelView* database = boundView(shell, "fDatabase");
        KelView* sources = boundView(shell, "fDBDrivers");
        KelView* okWrapper = boundView<KelWrapper>(shell, "fName");
        ASSERT_TRUE(database && sources && okWrapper);
        KelView* legacy = boundView(sources, "fIsLegacy");
        ASSERT_TRUE(boundView(sources, "fDataSources") && legacy) << "the data sources' own dialog stands in the wizard's";
        wizard->fDBDrivers.fIsLegacy = true;
        EXPECT_TRUE(static_cast<bool>(legacy->getBridge()->getData())) << "its controls edit the wizard's data sources";

        EXPECT_FALSE(database->viewIsEnabled()) << "no data source to choose";
        wizard->fDBDriversExist = true;
        EXPECT_TRUE(database->viewIsEnabled());

        EXPECT_FALSE(sources->viewIsShowing());
        wizard->fDatabase = true;
        EXPECT_TRUE(sources->viewIsShowing());
        wizard->fDatabase = false;
        EXPECT_FALSE(sources->viewIsShowing());

        KelView* ok = okWrapper->childView(0);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->viewIsEnabled()) << "a name is typed";
        wizard->fName = KelString("");
        EXPECT_FALSE(ok->viewIsEnabled());
        wizard->fName = KelString("Shop2");
        EXPECT_TRUE(ok->viewIsEnabled());
        dialogscript::close(*dialog, kelCloseCancel);
    }
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelProjectWizard> wizard = new KelProjectWizard;
        KelDialogArg arg(KelAtom("SetDataSource View"));
        KelRef<KelDialog> dialog(wizard->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        auto* wrapper = boundView<KelWrapper>(shell, "fClearDatabase");
        ASSERT_NE(wrapper, nullptr);
        EXPECT_NE(boundView(wrapper, "fDataSources"), nullptr) << "the wrapper holds the data sources' dialog";
        EXPECT_TRUE(wrapper->viewIsEnabled());
        wizard->fClearDatabase = true;
        EXPECT_FALSE(wrapper->viewIsEnabled()) << "a cleared source offers none";
        wizard->fClearDatabase = false;
        EXPECT_TRUE(wrapper->viewIsEnabled());
        dialogscript::close(*dialog, kelCloseCancel);
    }
    twResetWindows();
}
