// KelFramework: an application's main object. The main window shows it; it
// owns the standard tools, the about box and the status object, keeps the
// history of recently opened files (and stores it in the registry), and is
// where start-up, the data source, client connections and shut-down are
// hooked. One framework is current at a time (fMainFrame). Most operations
// are hooks with plain defaults that applications override by deriving
// their own framework class and naming it in their project.
#pragma once

#include <aboutbox.hpp>
#include <atomstring.hpp>
#include <client.hpp>
#include <datasource.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <object.hpp>
#include <regtab.hpp>
#include <status.hpp>
#include <string.hpp>
#include <tool.hpp>
#include <toolbar.hpp>
#include <typedarray.hpp>

#include <cstddef>

class KelHelpViewer;

// What clientConnected fills: the object the client starts on and the
// arguments of its first dialog.
struct KelClientInfo {
    KelRef<KelObject> fObject;
    KelDialogArg fDialogArg;
};

class KelFramework : public KelObject {
public:
    // Becomes the current framework; every tool works for it.
    KelFramework();
    // Everything but the data source; then as a new framework, the dialog
    // argument copied rather than centred again.
    KelFramework(const KelFramework& other);
    // Lets the views library clean up first.
    ~KelFramework() override;
    // Neither the tools nor the data source.
    KelFramework& operator=(const KelFramework& other);

    KEL_GET_SDO(KelFramework)
    KEL_SET_EQUALTO(KelFramework)

    // --- published, in this order
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual void undo();
    virtual void redo();
    virtual void clear();
    virtual void selectAll();
    virtual bool removeToolbarObject(KelRef<KelObject>& object, const KelAtomString& dockViewName);
    virtual bool removeToolbar(KelRef<KelToolbarObject>& toolbar);
    // The file dialog starts on "*.*".
    virtual bool initOpenFile(KelFileInfo& info);
    // The file becomes the current one (and, when asked, the history's
    // first); the file tools are enabled.
    virtual void openFile(KelFileInfo& info, bool addToHistory);
    virtual void saveAll();
    virtual void closeAll();
    virtual void closeFile();
    virtual void newFile();
    virtual void inspect();
    virtual KelString getCloseFileSaveStr();
    virtual void disableFileTools();
    virtual void enableFileTools();
    // Asks whether to save and tells the tool the answer; false when a
    // cancellable question was cancelled.
    virtual bool validateCloseFile(KelCloseTool* tool);
    // Warns about a file that cannot be written; true all the same.
    virtual bool validateFileOpen(KelFileInfo& info);
    // False, with a message, for a file that cannot be written.
    virtual bool validateFileSave(KelFileInfo& info, bool saveAs);
    virtual bool initSaveFile(KelFileInfo& info, bool saveAs);
    // Applications store their data here and answer whether it worked; the
    // file counts as saved only on true. This one writes nothing.
    virtual bool saveFile(KelFileInfo& info, bool addToHistory, bool saveAs);
    virtual void addToolbarObject(KelRef<KelObject>& object, const KelAtomString& dockViewName);
    virtual void addToolbar(KelRef<KelToolbarObject>& toolbar);
    virtual bool currentFileNeedsSaving();
    virtual void aboutToAssert();

    // --- the rest of the operations, in this order
    // Stores the history and the main dialog's position.
    virtual void exitApplication();
    virtual void initToolbar();
    virtual bool reportDatabaseMessage(const KelString& text, long code, const KelString& state);
    virtual bool init();
    virtual void editFramework();
    // Reopens the last file, or opens the file the command line names.
    virtual void startup();
    virtual void shutdown();
    // False when the project's database cannot be made or opened.
    virtual bool initDataSource();
    virtual void shutdownDataSource();
    virtual bool onIdle(long count);
    virtual bool canExitApplication();
    virtual KelAtom getView(KelDialogType type);
    virtual void clientInit(KelClient* client);
    virtual void clientConnected(KelClient* client, KelClientInfo* info);
    virtual bool clientValidate(KelClient* client);
    virtual void clientDisconnected(KelClient* client);
    virtual void initHelpViewer();
    virtual KelDialog* getFrameworkDialog();
    virtual void setupApplicationInfo(KelString& company, KelString& application, KelString& version);
    virtual bool windowBoundsExist(KelString& name);
    // Stores the texts as prefix0, prefix1, ... under the key; values of
    // higher numbers left from a longer list are removed.
    virtual void setRegStringList(const KelString& key, KelPrimitiveArray<KelString>& list, KelString& prefix);
    // HKEY_CURRENT_USER\Software\company\application\version, opened anew.
    virtual KelRef<KelRegistryTable> getRegistryTable();
    // Appends the texts of the values whose names begin with the prefix.
    virtual KelPrimitiveArray<KelString>& getRegStringList(const KelString& key, KelPrimitiveArray<KelString>& list,
                                                           KelString& prefix);
    // The path goes to the front of the history, once, which keeps at most
    // the history length.
    virtual void setHistoryString(KelString& path);
    // Closes the current file (asking to save it) and opens the path.
    virtual void historyListSelected(KelString& path);
    // The stored paths whose files exist, in their order; `select` reopens
    // the most recent.
    virtual void restoreRegHistoryList(bool select);
    virtual void saveRegHistoryList();

    // --- accessors and statics
    static void setArguments(int argc, char** argv)
    {
        fArgc = argc;
        fArgv = argv;
    }
    static int argc() { return fArgc; }
    static char** argv() { return fArgv; }
    KelRef<KelDataSource> getDataSource() const { return fDataSource; }
    void setDataSource(KelDataSource* source) { fDataSource = source; }
    // Help viewers are classes of the views library, above this one: the
    // viewer is kept as an object and answered as a help viewer. Being
    // templates, the conversions are made where they are called, where the
    // class is known.
    template <class Viewer = KelHelpViewer>
    Viewer* getHelpViewer() const
    {
        return static_cast<Viewer*>(static_cast<KelObject*>(fHelpViewer));
    }
    template <class Viewer = KelHelpViewer>
    void setHelpViewer(Viewer* viewer)
    {
        fHelpViewer = static_cast<KelObject*>(viewer);
    }
    void setHelpViewer(std::nullptr_t) { fHelpViewer = nullptr; }
    const KelString& getCompany() const { return fCompany; }
    const KelString& getApplication() const { return fApplication; }
    const KelString& getVersion() const { return fVersion; }

    // --- published fields, in this order
    KelNum<bool> fObjectSelected { false };
    KelNum<bool> fClipboardHasContents { false };
    KelNum<bool> fUndoBufferHasContents { false };
    KelNum<bool> fRedoBufferHasContents { false };
    KelRef<KelAboutBox> fAbout;
    // "&1 path", "&2 path", ...: the most recent first.
    KelPrimitiveArray<KelString> fHistoryList;
    KelSaveTool fSaveTool;
    KelSaveAsTool fSaveAsTool;
    KelOpenTool fOpenTool;
    KelNewTool fNewTool;
    KelCloseTool fCloseTool;
    KelExitTool fExitTool;
    KelUndoTool fUndoTool;
    KelCutTool fCutTool;
    KelCopyTool fCopyTool;
    KelRedoTool fRedoTool;
    KelPasteTool fPasteTool;
    // The current file has unsaved changes.
    static KelNum<bool> fFileNeedsSaving;
    KelInspectTool fInspectTool;
    KelToolbarTool fToolbarTool;
    KelStatusObject fStatusObject;
    KelString fCurrentFilePath;

    // --- the rest of the state
    KelDialogArg fDialogArg;
    KelRef<KelDialog> fFrameworkDialog;
    KelRef<KelObject> fHelpViewer;
    int fHistoryLength { 4 };
    KelRef<KelDataSource> fDataSource;
    KelString fCompany { "Company" };
    KelString fApplication { "Application" };
    KelString fVersion { "Version" };

    static KelRef<KelFramework> fMainFrame;
    static int fArgc;
    static char** fArgv;

    // Filled by the views library; they do nothing until then.
    static KelHookSlot<void (*)()> fCutFunc;
    static KelHookSlot<void (*)()> fCopyFunc;
    static KelHookSlot<void (*)()> fPasteFunc;
    static KelHookSlot<void (*)()> fUndoFunc;
    static KelHookSlot<void (*)()> fRedoFunc;
    static KelHookSlot<void (*)(KelFramework* framework)> fCleanUpFunc;

protected:
    // The probe on the history's current index: reopens the entry chosen.
    void historyListSelectedCallback(KelProbeObject* index);

private:
    void becomeCurrent();
};

// Saves a dialog's window position; filled by the views library.
extern KelHookSlot<void (*)(KelObject* dialog)> saveDialogWindowPosFunc;

// The main dialog's validation: closing it runs the exit tool, which asks to
// save; true unless that was cancelled. The apply reason is always let pass.
bool kelValidateAppClose(void* userData, KelDialog* dialog, KelObject* framework, KelDialogReason reason);
bool kelDefaultValidateAppClose(void* userData, KelDialog* dialog, KelObject* framework, KelDialogReason reason);
