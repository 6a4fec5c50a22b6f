// KelGenerateTool: the builder's Generate and Generate All commands. A run
// checks that the open project can be generated, opens the status window,
// refuses read-only target files, runs the configured generators in their
// order, records the project's module dependencies and saves the project.
// Its statics tell the generators how the run goes.
#pragma once

#include "codegen/codegenadp.hpp"

#include <dialog.hpp>
#include <hookslot.hpp>
#include <tool.hpp>

class KelTable;

class KelGenerateTool : public KelTaskTool {
public:
    KelGenerateTool();
    KelGenerateTool(const KelGenerateTool& other);
    ~KelGenerateTool() override;
    KelGenerateTool& operator=(const KelGenerateTool& other);

    KEL_GET_SDO(KelGenerateTool)
    KEL_SET_EQUALTO(KelGenerateTool)

    void generateAll();
    void generateDatabaseOnly();
    // One run; a run asked for while another pumps messages beeps instead.
    void activateAction() override;
    virtual bool someFilesAreReadOnly(KelProjectCodeGenIterator& generators);

    static void printMessage(const KelString& text);
    void outputStringChanged(const KelString& text);
    static void closeCodeGenStatus(void* userData, KelObject* object, KelDialogReason reason);
    void initGenTool();
    void statusChanged() { }

    // Whether a run is under way.
    static bool isGenerating();

    KelPrimitiveArray<KelString> fReadOnlyList;
    KelPrimitiveArray<KelString> fStatusList;
    KelString fCurrentStatus;

    static KelGenerateTool* fGenTool;
    static bool fGenerateAll;
    static bool fGenerateDatabaseOnly;
    static KelTable* fPreGenModules;
    static KelTable* fCurrentModules;

    // The project's database generation; the database side fills it.
    static KelHookSlot<void (*)()> fGenerateDatabaseFunc;
    // The modules a project class uses beyond the project's own and the
    // framework's; the class elements fill it.
    static KelHookSlot<void (*)(KelProjectElement& cls, KelTable& into)> fClassModulesFunc;

protected:
    void getModuleDependencies(KelTable& into);

private:
    void run();
    void statusProbe(KelProbeObject* changed);
    void attachStatusProbe();
};
