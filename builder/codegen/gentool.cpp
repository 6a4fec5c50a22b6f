// The generate tool's run: its refusals, the status window, the read-only
// check, the generators in order, the module dependencies and the save.
#include "codegen/gentool.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <client.hpp>
#include <datasource.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <platform/afx_except.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned short kInternalProbe = 1024;

// Key of the module record in the project's info table: run reads the previous record under it
// before generating and replaces it once the generators have finished.
const KelAtom kModuleDependencies("Module Dependencies");

// The open status window; null while none is open.
KelRef<KelDialog> gStatusWindow;

// Set for the whole of one startAction, so that a command that arrives
// while the run pumps messages is refused, not run inside it.
bool gRunning = false;

// Default for fGenerateDatabaseFunc, so that run can call the hook without testing whether it was
// filled.
void noDatabaseGeneration() { }

void noClassModules(KelProjectElement&, KelTable&) { }

KelString builderText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

KelMessageBoxResponse showBox(const KelString& text, const KelString& title, KelMessageBoxButtons buttons)
{
    KelMessage box;
    return box.display(nullptr, kelInformationIcon, buttons, kelApplicationModal, text, title, 0);
}

// Copies the text out, so the result stays valid after the list is cleared, which
// someFilesAreReadOnly relies on.
std::string textOf(KelPrimitiveArray<KelString>& list, long index)
{
    return static_cast<const char*>(*static_cast<KelString*>(list.getElementPtr(index)));
}

// Clears a flag however the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : fFlag(flag) { fFlag = true; }
    // Sets the flag to false and does not restore an earlier value, so two scopes on one flag must
    // not nest. Callers test gRunning before they make one.
    ~FlagScope() { fFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
};

// The module tables point into this run only; no pointer outlives it,
// whichever way it ends.
class ModuleScope {
public:
    ModuleScope() = default;
    // Covers the early returns of run, such as a cancelled read-only list, where the table behind
    // fCurrentModules is a local that has just gone.
    ~ModuleScope()
    {
        KelGenerateTool::fCurrentModules = nullptr;
        KelGenerateTool::fPreGenModules = nullptr;
    }
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;
};

} // namespace

KelGenerateTool* KelGenerateTool::fGenTool = nullptr;
bool KelGenerateTool::fGenerateAll = false;
bool KelGenerateTool::fGenerateDatabaseOnly = false;
KelTable* KelGenerateTool::fPreGenModules = nullptr;
KelTable* KelGenerateTool::fCurrentModules = nullptr;
KelHookSlot<void (*)()> KelGenerateTool::fGenerateDatabaseFunc(noDatabaseGeneration);
KelHookSlot<void (*)(KelProjectElement&, KelTable&)> KelGenerateTool::fClassModulesFunc(noClassModules);

KelGenerateTool::KelGenerateTool()
{
    attachStatusProbe();
}

// The probe is bound to one object, so a copy attaches its own. Only the base part is copied; the
// lists and the status text are not taken over.
KelGenerateTool::KelGenerateTool(const KelGenerateTool& other) : KelTaskTool(other)
{
    attachStatusProbe();
}

// The removal names the same callback and object as attachStatusProbe. Clearing fGenTool keeps the
// static printMessage and closeCodeGenStatus from reaching a destroyed tool.
KelGenerateTool::~KelGenerateTool()
{
    fCurrentStatus.removeProbe(static_cast<KelProbeCallback>(&KelGenerateTool::statusProbe), this);
    if (fGenTool == this)
        fGenTool = nullptr;
}

KelGenerateTool& KelGenerateTool::operator=(const KelGenerateTool& other)
{
    KelTaskTool::operator=(other);
    return *this;
}

// This links the generators to the status window: run hands fCurrentStatus to generate, a
// generator's printMessage assigns to it, and the probe passes the new text through statusProbe to
// the static printMessage, which adds a line.
void KelGenerateTool::attachStatusProbe()
{
    fCurrentStatus.addProbe(static_cast<KelProbeCallback>(&KelGenerateTool::statusProbe), this, kInternalProbe);
}

bool KelGenerateTool::isGenerating()
{
    return gRunning;
}

void KelGenerateTool::initGenTool()
{
    fGenTool = this;
}

void KelGenerateTool::generateAll()
{
    // The test must come before the FlagScope. A refused second call would otherwise clear
    // fGenerateAll on its way out, and the run under way would go on as a plain Generate.
    if (gRunning) {
        kelBeep(kelSimpleBeep);
        return;
    }
    FlagScope all(fGenerateAll);
    startAction();
}

void KelGenerateTool::generateDatabaseOnly()
{
    if (gRunning) {
        kelBeep(kelSimpleBeep);
        return;
    }
    FlagScope databaseOnly(fGenerateDatabaseOnly);
    startAction();
}

void KelGenerateTool::activateAction()
{
    // Nor does a run start in the middle of an open or a save.
    KelProject* project = KelProjectData::getProject();
    if (gRunning || (project && project->isBusy())) {
        kelBeep(kelSimpleBeep);
        return;
    }
    // Locals are destroyed in reverse order, so the module pointers are null before gRunning drops
    // and another run can start.
    FlagScope running(gRunning);
    ModuleScope modules;
    run();
}

void KelGenerateTool::run()
{
    fGenTool = this;
    const KelString title = builderText(10074);
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;

    // A database-only run skips these checks, the module tables, the read-only check and the save;
    // it needs only an open project.
    if (!fGenerateDatabaseOnly) {
        // A project that is not a DLL must name a default framework that is also among its own
        // types; a negative index means it was not found.
        if (!KelProjectData::isDLLProject()) {
            const KelAtom framework = project->getDefaultFrameworkName();
            KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
            if (framework == KEL_NIL_ATOM || !types || KelProjectElement::getElementNameIndex(*types, framework) < 0) {
                showBox(builderText(10073), title, kelOkButtons);
                return;
            }
        }
        if (KelSaveAsTool::fCurrentFilePath.isEmpty() || !KelSaveAsTool::fCurrentFilePath.fileExists()) {
            showBox(builderText(10075), title, kelOkButtons);
            return;
        }
        if (KelFramework::fFileNeedsSaving && showBox(builderText(10076), title, kelYesNoButtons) == kelResponseNo)
            return;
    }

    fStatusList.removeAll();
    // A window left open by an earlier run is reused. closeCodeGenStatus resets gStatusWindow, so
    // after a close the next run creates a new one.
    if (!gStatusWindow) {
        KelDialogArg arg(KelAtom("Status"));
        arg.fCallback = &KelGenerateTool::closeCodeGenStatus;
        gStatusWindow = createDialog(arg);
    } else {
        gStatusWindow->bringToTop();
    }

    // One sorted list serves both the read-only check and the generation, and each pass must reset
    // it first.
    KelProjectCodeGenIterator generators;
    KelTable modules;
    KelDialogReason answer = kelOKCallback;

    if (!fGenerateDatabaseOnly) {
        KelTable* info = project->getProjectInfoTable();
        fPreGenModules = info ? static_cast<KelTable*>(info->getIfExists(kModuleDependencies)) : nullptr;
        fCurrentModules = &modules;
        getModuleDependencies(modules);
        printMessage(builderText(10079));
        // Every OK checks the files again. With two read-only files of which the user frees one,
        // the next pass lists the other and asks once more; the loop ends when none is left or on
        // Cancel.
        while (someFilesAreReadOnly(generators)) {
            KelDialogArg arg(KelAtom("Read Only List"));
            answer = createDialogWait(arg);
            // A dialog that could not be shown gets no answer: asking again
            // would never end, so it ends the run as Cancel does.
            if (answer == kelCreateFailed || answer == kelDialogClosed)
                answer = kelCancelCallback;
            if (answer == kelCancelCallback) {
                if (KelDialog* window = gStatusWindow)
                    window->close(kelCloseCancel);
                break;
            }
        }
    }
    if (KelDialog* window = gStatusWindow)
        window->bringToTop();
    // The answer starts as OK, so a run that never had to ask passes here.
    if (answer != kelOKCallback)
        return;

    try {
        if (fGenerateDatabaseOnly) {
            fGenerateDatabaseFunc();
        } else {
            project->generateProjectBegin();
            for (generators.reset(); !generators.isDone(); generators.next())
                generators.getCurrent()->generate(fCurrentStatus);
            if (KelTable* info = project->getProjectInfoTable()) {
                // The old record goes first because combine adds to what is there, and modules no
                // longer used would stay. This happens after the last generator, so one that
                // throws leaves the old record alone; an empty table leaves no entry.
                info->delIfExists(kModuleDependencies);
                if (modules.getLength() > 0)
                    info->getOrCreate(kModuleDependencies)->combine(&modules);
            }
            fCurrentModules = nullptr;
            fPreGenModules = nullptr;
            project->generateProjectEnd();
        }
    } catch (CException* exception) {
        fCurrentModules = nullptr;
        fPreGenModules = nullptr;
        // Balances generateProjectBegin on the failing path too, with the module pointers already
        // cleared as on the normal one.
        if (!fGenerateDatabaseOnly)
            project->generateProjectEnd();
        // The text is copied before Delete frees the exception. KelGenerationRefusal cuts its
        // message to 511 characters plus the terminator here.
        char text[512] = {};
        exception->GetErrorMessage(text, sizeof text);
        exception->Delete();
        showBox(KelString(text), builderText(10082), kelOkButtons);
        return;
    }

    // Reached only when no file exception or refusal was caught, so a failed generation is not
    // saved here.
    if (!fGenerateDatabaseOnly) {
        project->projectModified(false);
        printMessage(builderText(10083));
        KelProjectData::saveProject();
    }
    printMessage(builderText(10084));
}

bool KelGenerateTool::someFilesAreReadOnly(KelProjectCodeGenIterator& generators)
{
    fReadOnlyList.removeAll();
    for (generators.reset(); !generators.isDone(); generators.next())
        generators.getCurrent()->checkFileAccessiblities(fReadOnlyList);

    std::vector<std::string> paths;
    for (long i = 0; i < fReadOnlyList.length(); ++i)
        paths.push_back(textOf(fReadOnlyList, i));
    // unique drops only neighbouring duplicates, hence the sort: b.h, a.h, b.h becomes a.h, b.h,
    // and a file named by two generators is listed once. The comparison is by bytes, so B.h comes
    // before a.h.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    fReadOnlyList.removeAll();
    for (const std::string& path : paths)
        fReadOnlyList.add(KelString(path.c_str()));
    return fReadOnlyList.length() > 0;
}

// Writes to the tool in fGenTool and selects the newest line. The message pumping at the end is
// where another command can arrive during a run, which gRunning then refuses.
void KelGenerateTool::printMessage(const KelString& text)
{
    if (!fGenTool)
        return;
    KelPrimitiveArray<KelString>& lines = fGenTool->fStatusList;
    lines.add(text);
    lines.singleSelectAt(lines.length() - 1);
    if (KEL* application = KEL::KELp())
        application->eatMessages(10);
}

void KelGenerateTool::outputStringChanged(const KelString& text)
{
    printMessage(text);
}

void KelGenerateTool::statusProbe(KelProbeObject*)
{
    outputStringChanged(fCurrentStatus);
}

void KelGenerateTool::closeCodeGenStatus(void*, KelObject*, KelDialogReason)
{
    if (fGenTool) {
        fGenTool->fStatusList.removeAll();
        fGenTool->fReadOnlyList.removeAll();
    }
    gStatusWindow = nullptr;
}

// Adds to the table what each project type and then the data source report; empty slots in the
// type list are skipped.
void KelGenerateTool::getModuleDependencies(KelTable& into)
{
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            if (KelProjectElement* cls = (*types)[i])
                fClassModulesFunc(*cls, into);
        }
    }
    if (KelDataSource* source = KelProjectData::getDataSource())
        source->getModuleDependencies(into);
}

// The entries are matched by position: generateAll is 0 and statusChanged 1, and the fields run
// from fReadOnlyList at 0 to fCurrentStatus at 2. A new member needs its type line, its name line,
// its index line and a higher count, in the same order.
KEL_FNOFT_H(KelGenerateTool)
KEL_FNOFT_V(KelGenerateTool, void, (), 0)
KEL_FNOFT_V(KelGenerateTool, void, (), 1)
KEL_FNOFT_T(KelGenerateTool)
KEL_FNOFT_E(KelGenerateTool, generateAll, kelAdapter)
KEL_FNOFT_E(KelGenerateTool, statusChanged, kelAdapter)
KEL_FNOFT_ET(KelGenerateTool)
KEL_FNOPT_H(KelGenerateTool, KelTaskTool, 2)
KEL_FNOPT_E(KelGenerateTool, 0)
KEL_FNOPT_E(KelGenerateTool, 1)
KEL_FNOPT_T(KelGenerateTool)
KEL_FIOFT_H(KelGenerateTool)
KEL_FIOFT_V(KelGenerateTool, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_V(KelGenerateTool, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_V(KelGenerateTool, KelString, 2)
KEL_FIOFT_T(KelGenerateTool)
KEL_FIOFT_E(KelGenerateTool, fReadOnlyList)
KEL_FIOFT_E(KelGenerateTool, fStatusList)
KEL_FIOFT_E(KelGenerateTool, fCurrentStatus)
KEL_FIOFT_ET(KelGenerateTool)
KEL_FIOPT_H(KelGenerateTool, KelTaskTool, 3)
KEL_FIOPT_E(KelGenerateTool, 0, 0)
KEL_FIOPT_E(KelGenerateTool, 1, 0)
KEL_FIOPT_E(KelGenerateTool, 2, 0)
KEL_FIOPT_T(KelGenerateTool)
KEL_CTC(KelGenerateTool, 0, KEL_BUILDER)
KEL_CREATE(KelGenerateTool)
KEL_GET_MO(KelGenerateTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelGenerateTool)
