// KelLoadDLLTool: the File menu's "Load Extension DLL...". It offers the
// libraries of the launch directory that are not loaded yet and loads the
// one chosen through the frame, as the frame loads its plug-ins at start
// (its code is the frame's start-up code).
#pragma once

#include "glue/builderdll.hpp"

#include <string.hpp>
#include <tool.hpp>
#include <typedarray.hpp>

#include <platform/afx_coll.hpp>

class KelDialog;

class KelLoadDLLTool : public KelTaskTool {
public:
    KelLoadDLLTool();
    KelLoadDLLTool(const KelLoadDLLTool& other);
    ~KelLoadDLLTool() override;
    KelLoadDLLTool& operator=(const KelLoadDLLTool& other);

    KEL_GET_SDO(KelLoadDLLTool)
    KEL_SET_EQUALTO(KelLoadDLLTool)

    // Lists the new libraries and opens the dialog over them; with none, a
    // beep and a message.
    void activateAction() override;
    // Loads the selected entry, which leaves the list whatever the result;
    // the dialog closes when the list is empty.
    void loadDLL();
    static void closeLoadDLL(void* userData, KelObject* tool, KelDialogReason reason);
    // Whether a library of exactly that path is in the list, searched from
    // the end.
    static bool found(CArray<KelBuilderDLL, KelBuilderDLL&>& list, const KelFilePath& path);

    KelString fBinPath;
    KelPrimitiveArray<KelString> fExtensionList;
    // The open dialog; null when none.
    static KelDialog* fLoadDLLDialog;

private:
    int fLoadedWhenOpened { 0 };
};
