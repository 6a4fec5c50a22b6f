// The builder's File commands: the base framework's open, save, close and
// exit drive these overrides, for which a file is the project file, read
// and written as a table and handed to the project.
#include "frame/bldframe.hpp"

#include "codegen/gentool.hpp"
#include "design/gallery.hpp"
#include "frame/fileutil.hpp"
#include "project/projdata.hpp"
#include "window/typeview.hpp"

#include <fileinfo.hpp>
#include <interact.hpp>
#include <kelapp.hpp>
#include <message.hpp>
#include <setcursr.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

KelString messageText(unsigned int id)
{
    KelString message;
    message.loadKpjString(id);
    return message;
}

// Does nothing when the types tab is absent or of another class.
void resetConnectionMode()
{
    if (auto* types = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView()))
        types->fConnectionMode = 0;
}

void showMessage(const KelString& text, const KelString& title)
{
    KelMessage box;
    box.display(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, title, 0);
}

// Answers false when no builder frame exists yet.
bool templateLoaded()
{
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    return frame && static_cast<bool>(frame->fTemplateIsLoaded);
}

void saveHistory()
{
    if (KelBuilderFramework* frame = KelProjectData::getBuilderFramework())
        frame->saveRegHistoryList();
}

// The constant exists for its initialiser: the comma expression installs both hooks while statics
// are initialised, and its value is just true.
[[maybe_unused]] const bool gOpenHooks =
    (KelProject::fTemplateLoadedFunc = &templateLoaded, KelProject::fSaveHistoryFunc = &saveHistory, true);

} // namespace

// Prepares the dialog for opening, and for saving too, since initSaveFile calls it for the filter
// and then sets its own path.
bool KelBuilderFramework::initOpenFile(KelFileInfo& info)
{
    // The flag works for one call only: initSaveFile clears it to keep the connection mode through
    // a plain save, and it is set again here so that the next open resets the mode.
    if (fResetConnectionMode)
        resetConnectionMode();
    fResetConnectionMode = true;
    // Filters move down as the first is removed, so index 0 is taken until none is left.
    while (info.getNumFilters() > 0)
        info.removeFilter(0);
    info.addFilter(messageText(10019), KelString("*.kpj"), KelString(""));
    info.setFilePath(KelFilePath("*.kpj"), 0);
    return true;
}

bool KelBuilderFramework::initSaveFile(KelFileInfo& info, bool saveAs)
{
    // Must come before initOpenFile, which reads the flag and sets it back.
    if (!saveAs)
        fResetConnectionMode = false;
    initOpenFile(info);
    KelString name = KelSaveAsTool::fCurrentFilePath;
    if (name.isEmpty()) {
        char text[32];
        // A project without a path gets a number from 0 to 999 taken from the clock: a time ending
        // in 123 gives Project123. The number is not checked against existing files.
        std::snprintf(text, sizeof text, "Project%d", static_cast<int>(std::time(nullptr) % 1000));
        name = KelString(text);
    }
    info.setFilePath(KelFilePath(name), 0);
    return true;
}

bool KelBuilderFramework::validateFileOpen(KelFileInfo&)
{
    return true;
}

bool KelBuilderFramework::validateFileSave(KelFileInfo& info, bool saveAs)
{
    // For a multi-user project the base framework's checks are skipped altogether.
    return fProject.isMultiUser() || KelFramework::validateFileSave(info, saveAs);
}

// Reads the file into a table and refuses it if unreadable or barred by the Java restriction,
// before any project state changes. Only then are the template flag, path and read-only state set
// and the table given to the project, which may still refuse it.
void KelBuilderFramework::openFile(KelFileInfo& info, bool)
{
    if (fProject.isBusy()) {
        MessageBeep(MB_OK);
        return;
    }
    const KelFilePath path = info.getFilePath(0);
    // Owned here until the project has accepted it, so each early return frees the table.
    auto table = std::make_unique<KelTable>(4);
    try {
        table->read(path);
    } catch (CException* e) {
        // The reader's own text, in a box of its own; an exception the
        // reader keeps is not freed by Delete.
        char text[512] = {};
        // When the exception has no text of its own, the box shows the path instead.
        if (!e->GetErrorMessage(text, sizeof text))
            std::snprintf(text, sizeof text, "%s", static_cast<const char*>(path));
        MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
        return;
    }
    // Stays null unless the file has a Project entry that is itself a table; presence is checked
    // before type, and type before the cast.
    KelTable* info2 = table->getIndexFromAtom(KelAtom("Project")) != -1 &&
                              table->getType(KelAtom("Project")) == kelTableType
                          ? static_cast<KelTable*>(table->get(KelAtom("Project")))
                          : nullptr;
    // Counts only as a boolean that is true. A missing Project table gives false, and then the
    // Java restriction below applies.
    const bool twb = info2 && info2->getType(KelAtom("twb")) == kelBooleanType &&
                     static_cast<bool>(info2->get(KelAtom("twb")));
    if (!KelProjectData::javaEnabled() && !twb && KelProject::tableHasJavaViews(*table)) {
        KelProject::reportJavaRestriction(2);
        return;
    }

    // What the open changes before the project takes the table, kept so
    // that a refused table leaves everything as it was.
    const KelFilePath previousPath = KelSaveAsTool::fCurrentFilePath;
    const bool previousTemplate = fTemplateIsLoaded;
    const bool previousReadOnly = fProject.isReadOnly();
    const bool wasOpen = KelProject::fProjectOpen;
    // Set before openProject, so that templateLoaded already answers for the new project if it is
    // asked during the open.
    fTemplateIsLoaded = KelGalleryTool::isTableATemplateProject(table.get());
    KelSaveAsTool::fCurrentFilePath = path;
    KelFilePath shown = path;
    KelProjectData::pathChanged(shown);
    fProject.isReadOnly(!path.fileIsWritable());
    try {
        fProject.openProject(*table);
    } catch (KelProjectOpenException* e) {
        fTemplateIsLoaded = previousTemplate;
        KelSaveAsTool::fCurrentFilePath = previousPath;
        KelFilePath back = previousPath;
        KelProjectData::pathChanged(back);
        fProject.isReadOnly(previousReadOnly);
        showMessage(e->message(), messageText(10971));
        return;
    }
    // The open succeeded and the project now has the table, so it must no longer be deleted here.
    table.release();
    (void)wasOpen;
    KelString text = path.getWholePath();
    setHistoryString(text);
    // Turns the generate tool on as well, so the template test at the end has to come after this
    // call.
    enableFileTools();
    const KelString base = path.getBaseName();
    fProject.elementName(KelAtom(base));
    // A template is edited, never generated.
    if (KelGenerateTool* generate = KelGenerateTool::fGenTool)
        generate->fEnabled = !fTemplateIsLoaded;
}

void KelBuilderFramework::doOpenFile(KelFileInfo& info, KelFilePath& path)
{
    // Lives until the function returns, and so covers the whole of openFile.
    const KelSetCursor wait { KelAtom("IDC_WAIT") };
    KelSaveAsTool::fCurrentFilePath = path;
    KelProjectData::pathChanged(path);
    openFile(info, true);
}

bool KelBuilderFramework::saveFile(KelFileInfo& info, bool addToHistory, bool)
{
    if (fProject.isBusy()) {
        MessageBeep(MB_OK);
        return false;
    }
    KelFilePath path = info.getFilePath(0);
    // The project takes the file's base name before it is written, so the save runs under the new
    // name.
    fProject.elementName(KelAtom(path.getBaseName()));
    KelProjectData::pathChanged(path);
    fProject.saveProject(path);
    if (addToHistory) {
        KelString text = path.getWholePath();
        setHistoryString(text);
    }
    // saveProject's outcome is read from the project afterwards; a busy project has already
    // answered false above.
    return !fProject.saveFailed();
}

void KelBuilderFramework::saveAll()
{
    fSaveTool.startAction();
}

// Takes the project down from the outside in: selection, connection mode and child views go first,
// while the project is still there, then the project itself, and last what still refers to it.
void KelBuilderFramework::closeFile()
{
    if (fProject.isBusy()) {
        MessageBeep(MB_OK);
        return;
    }
    if (KelProjElSelectMgr* select = KelProjectData::getSelectManager())
        select->removeAllSelect();
    resetConnectionMode();
    closeAll();
    fProject.closeProject();
    // After the close, whose listener writes the pictures to their file
    // first: dropped before it, they would be lost.
    fViewManager.removeAllProjectPictures(true);
    // The tool outlives the project, so its pointer to an element of it is cleared.
    if (fDependencyTool)
        fDependencyTool->fProjectEl = nullptr;
    // Relative paths of the next project start where the builder does.
    const KelString launch = KEL::getLaunchPath().getDrivePath();
    if (!launch.isEmpty()) {
        // A directory that cannot be entered is no reason to fail the close; the error code form
        // reports it without throwing, and the working directory then stays as it is.
        std::error_code ignored;
        std::filesystem::current_path(kelDiskName(KelFilePath(launch)), ignored);
    }
    disableFileTools();
}

void KelBuilderFramework::closeAll()
{
    // Not the base's: that runs the close tool, which closes the file and
    // so comes back here.
    for (long i = 0; i < fChildViewList.length(); ++i) {
        // Empty places in the list are skipped. Each child is disconnected before it is unmapped,
        // and the list is emptied only after the loop, so that the indexes hold.
        if (KelObject* child = fChildViewList[i]) {
            child->disconnect(true, true);
            if (auto* interactor = dynamic_cast<KelInteractor*>(child))
                interactor->unmapParent(nullptr);
        }
    }
    fChildViewList.removeAll();
}

// Also enables the generate tool without looking at the template flag; openFile corrects that for
// templates.
void KelBuilderFramework::enableFileTools()
{
    KelProject::fProjectOpen = true;
    fCustomizeTool.fEnabled = true;
    fSaveAsTool.fEnabled = true;
    fSaveTool.fEnabled = true;
    fCloseTool.fEnabled = true;
    if (KelGenerateTool* generate = KelGenerateTool::fGenTool)
        generate->fEnabled = true;
}

void KelBuilderFramework::disableFileTools()
{
    KelFramework::disableFileTools();
    KelProject::fProjectOpen = false;
    fCustomizeTool.fEnabled = false;
    fDeleteTool.fEnabled = false;
    if (KelGenerateTool* generate = KelGenerateTool::fGenTool)
        generate->fEnabled = false;
}

void KelBuilderFramework::historyListSelected(KelString& path)
{
    if (fProject.isBusy()) {
        MessageBeep(MB_OK);
        return;
    }
    KelFileInfo info;
    KelFilePath file(path);
    info.setFilePath(file, 0);
    if (!validateFileOpen(info))
        return;
    // Closes the current project through the tool, which can come back with a cancel. In that case
    // the chosen file is not opened and the current project stays.
    fCloseTool.activateAction();
    if (fCloseTool.messageResponse() == kelResponseCancel)
        return;
    doOpenFile(info, file);
}

void KelBuilderFramework::inspect()
{
    fProject.inspect();
}

void KelBuilderFramework::startup()
{
    // The first argument is the program itself, so fewer than two means that no project was named
    // on the command line.
    if (KelFramework::argc() < 2) {
        restoreRegHistoryList(true);
        return;
    }
    restoreRegHistoryList(false);
    KelFilePath path(KelFramework::argv()[1]);
    if (path.fileExists()) {
        KelFileInfo info;
        info.setFilePath(path, 0);
        if (validateFileOpen(info))
            doOpenFile(info, path);
        return;
    }
    KelString text;
    // A named file that does not exist is reported with its path, and the builder starts with no
    // project open.
    text.formatKpjMessage(10000, static_cast<const char*>(path));
    showMessage(text, messageText(10001));
}

// A busy project blocks the exit, and then neither flag is touched; fExiting is set only once the
// exit may go ahead.
bool KelBuilderFramework::canExitApplication()
{
    if (fProject.isBusy())
        return false;
    KelProjElSelectMgr::fChangePropertySheet = false;
    fExiting = true;
    return true;
}

void KelBuilderFramework::setupApplicationInfo(KelString& company, KelString& application, KelString& version)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", 3, 2);
    // Set before the base call, which therefore receives 3.2 whatever the caller passed in;
    // company and application go through unchanged.
    version = KelString(text);
    KelFramework::setupApplicationInfo(company, application, version);
}
