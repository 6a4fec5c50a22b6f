// Tools: application commands held as objects. A tool carries its enable
// state, bitmap and tool tip, and one entry point, startAction, that toolbar
// buttons and menu items call by name. The standard tools (new, open, save,
// save as, close, exit, the edit tools, inspect and the toolbar tool) do
// little themselves: they sequence the framework's file and edit
// operations, which applications override. Every framework owns one of each.
#pragma once

#include <bitmap.hpp>
#include <filepath.hpp>
#include <kelnum.hpp>
#include <kelsystem.hpp>
#include <object.hpp>
#include <string.hpp>
#include <toolbar.hpp>
#include <typedarray.hpp>

class KelFramework;

class KelTool : public KelObject {
public:
    KelTool() = default;
    KelTool(const KelTool& other);
    ~KelTool() override;
    KelTool& operator=(const KelTool& other);

    KEL_GET_SDO(KelTool)
    KEL_SET_EQUALTO(KelTool)

    void setToolFramework(KelFramework* framework) { fFramework = framework; }
    KelFramework* getToolFramework() const { return fFramework; }

    KelNum<bool> fAlwaysAvailable { true };
    KelBitmap fBitmap;
    KelString fToolTipText;
    // Views of the tool follow it.
    KelNum<bool> fEnabled { false };

protected:
    // Not counted: the framework owns its tools.
    KelFramework* fFramework { nullptr };
};

class KelTaskTool : public KelTool {
public:
    KelTaskTool() = default;
    KelTaskTool(const KelTaskTool& other) : KelTool(other) { }
    ~KelTaskTool() override;
    KelTaskTool& operator=(const KelTaskTool& other);

    KEL_GET_SDO(KelTaskTool)
    KEL_SET_EQUALTO(KelTaskTool)

    // The published entry point: activateAction, whatever fEnabled says.
    virtual void startAction();
    // Nothing here; each standard tool has its own.
    virtual void activateAction();
};

class KelSaveAsTool : public KelTaskTool {
public:
    KelSaveAsTool() = default;
    KelSaveAsTool(const KelSaveAsTool& other);
    ~KelSaveAsTool() override;
    KelSaveAsTool& operator=(const KelSaveAsTool& other);

    KEL_GET_SDO(KelSaveAsTool)
    KEL_SET_EQUALTO(KelSaveAsTool)

    // Asks for the file's name and saves, unless saveAs() is false and the
    // current file exists, which is then saved under its own name. The file
    // counts as saved only when the framework's saveFile succeeded.
    void activateAction() override;
    // Whether the save always asks for a name.
    virtual bool saveAs();

    // The last save or open completed.
    bool fSucceeded { false };
    // The file the application has open; empty when none.
    static KelFilePath fCurrentFilePath;
};

class KelSaveTool : public KelSaveAsTool {
public:
    KelSaveTool() = default;
    KelSaveTool(const KelSaveTool& other) : KelSaveAsTool(other) { }
    ~KelSaveTool() override;
    KelSaveTool& operator=(const KelSaveTool& other);

    KEL_GET_SDO(KelSaveTool)
    KEL_SET_EQUALTO(KelSaveTool)

    bool saveAs() override;
};

class KelCloseTool : public KelSaveTool {
public:
    KelCloseTool();
    KelCloseTool(const KelCloseTool& other);
    ~KelCloseTool() override;
    KelCloseTool& operator=(const KelCloseTool& other);

    KEL_GET_SDO(KelCloseTool)
    KEL_SET_EQUALTO(KelCloseTool)

    // Asks whether to save a file that needs it, saves when told to, and
    // closes unless the question or the save was cancelled (the response is
    // then cancel).
    void activateAction() override;

    KelMessageBoxResponse messageResponse() const { return fMessageResponse; }
    void messageResponse(KelMessageBoxResponse response) { fMessageResponse = response; }

    // The save question offers cancel, which refuses the close.
    bool fCanCancel { true };
    // The close action ends by closing.
    bool fCloseAfter { true };
    KelString fTitle;
    KelMessageBoxResponse fMessageResponse { kelResponseYes };

protected:
    // The framework's closeFile; no current file, nothing to save.
    virtual void close();
    // The close action.
    void closeAction();
};

class KelOpenTool : public KelCloseTool {
public:
    KelOpenTool();
    KelOpenTool(const KelOpenTool& other);
    ~KelOpenTool() override;
    KelOpenTool& operator=(const KelOpenTool& other);

    KEL_GET_SDO(KelOpenTool)
    KEL_SET_EQUALTO(KelOpenTool)

    // The current file is closed only once the new one is chosen.
    void activateAction() override;
};

class KelNewTool : public KelCloseTool {
public:
    KelNewTool();
    KelNewTool(const KelNewTool& other);
    ~KelNewTool() override;
    KelNewTool& operator=(const KelNewTool& other);

    KEL_GET_SDO(KelNewTool)
    KEL_SET_EQUALTO(KelNewTool)

    void activateAction() override;
};

class KelExitTool : public KelCloseTool {
public:
    KelExitTool();
    KelExitTool(const KelExitTool& other);
    ~KelExitTool() override;
    KelExitTool& operator=(const KelExitTool& other);

    KEL_GET_SDO(KelExitTool)
    KEL_SET_EQUALTO(KelExitTool)

    // A second request while the application leaves does nothing.
    void activateAction() override;
    bool isExiting() const { return fExiting; }

    bool fExiting { false };

protected:
    // Only the framework's closeFile: the application is leaving.
    void close() override;
};

// The edit tools and inspect: each calls the framework operation of its
// name.
#define KEL_DECLARE_EDIT_TOOL(C)                                                                                      \
    class C : public KelTaskTool {                                                                                    \
    public:                                                                                                           \
        C() = default;                                                                                                \
        C(const C& other) : KelTaskTool(other) { }                                                                    \
        ~C() override;                                                                                                \
        C& operator=(const C& other);                                                                                 \
                                                                                                                      \
        KEL_GET_SDO(C)                                                                                                \
        KEL_SET_EQUALTO(C)                                                                                            \
                                                                                                                      \
        void activateAction() override;                                                                               \
    };

KEL_DECLARE_EDIT_TOOL(KelInspectTool)
KEL_DECLARE_EDIT_TOOL(KelCutTool)
KEL_DECLARE_EDIT_TOOL(KelCopyTool)
KEL_DECLARE_EDIT_TOOL(KelPasteTool)
KEL_DECLARE_EDIT_TOOL(KelUndoTool)
KEL_DECLARE_EDIT_TOOL(KelRedoTool)

#undef KEL_DECLARE_EDIT_TOOL

class KelToolbarTool : public KelTool {
public:
    KelToolbarTool();
    KelToolbarTool(const KelToolbarTool& other);
    ~KelToolbarTool() override;
    KelToolbarTool& operator=(const KelToolbarTool& other);

    KEL_GET_SDO(KelToolbarTool)
    KEL_SET_EQUALTO(KelToolbarTool)

    // A toolbar that is to be shown is selected in the list.
    void addToolbar(KelToolbarObject* toolbar);
    // The first entry that is the toolbar, or by name one that shows the
    // same object under the same dock view name; false when none.
    bool removeToolbar(KelToolbarObject* toolbar, bool byName);

    KelArray<KelToolbarObject> fToolbarList;
    bool fAdding { false };

protected:
    bool removeFromList(KelArray<KelToolbarObject>& list, KelToolbarObject* toolbar, bool byName);
    // The list's selection shows and hides its toolbars.
    void selectChanged(KelProbeObject* index);

private:
    void watchSelection();
};
