// KelMakeFileGenAdp, the generator that keeps the developer's workspace file
// (".dsw") beside the project file: the make projects it lists and the
// dependencies between them. The workspace is held line by line and edited
// only by inserting or deleting whole lines, so what the IDE wrote survives.
// It hands itself to every configured make-project generator, which find or
// create their project in it, and writes itself back when an entry was added.
#pragma once

#include "codegen/codegenadp.hpp"
#include "codegen/makeproj.hpp"

#include <atom.hpp>
#include <filepath.hpp>
#include <hookslot.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <iosfwd>

class KelMakeProjGenAdp;

extern template class KelArray<KelMakeProject>;
extern template class KelArray<KelMakeProjGenAdp>;

class KelMakeFileGenAdp : public KelCodeGenAdp {
public:
    KelMakeFileGenAdp();
    KelMakeFileGenAdp(const KelMakeFileGenAdp& other);
    ~KelMakeFileGenAdp() override;
    KelMakeFileGenAdp& operator=(const KelMakeFileGenAdp& other);

    KEL_GET_SDO(KelMakeFileGenAdp)
    KEL_SET_EQUALTO(KelMakeFileGenAdp)

    long getDependencyNumber() const override { return 200; }
    void checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly) override;
    // Raises the file exception, with the path, when the workspace cannot
    // be written.
    void generate(KelString& status) override;

    // --- in this order
    virtual void setupWorkspaceFilename();
    virtual void makeDefaultWorkspace();
    virtual void initWorkspace();
    virtual void readWorkspaceFile(std::istream& in);
    virtual void writeWorkspaceFile(std::ostream& out);
    virtual KelMakeProject* createProject(KelMakeFileGenAdp* workspace, const KelAtom& name, const KelFilePath& path);
    virtual void addProject(KelMakeProject* project, bool insert);
    virtual void removeProject(KelMakeProject* project, bool remove);
    virtual KelMakeProject* findProject(const KelAtom& name);
    virtual long findProjectInWorkspace(const KelAtom& name);
    virtual void addDependency(const KelAtom& project, const KelAtom& dependsOn);
    virtual void removeDependency(const KelAtom& project, const KelAtom& dependsOn);
    virtual void removeAllDependenciesOn(const KelAtom& name);
    virtual KelString& getDefaultWorkspaceProjectTemplate(KelString& into);

    void needsSaving(bool on) { fNeedsSaving = on; }
    bool needsSaving() const { return fNeedsSaving; }

    // A project path of the workspace as a full path: one with a drive
    // unchanged, any other below the workspace's folder.
    KelFilePath resolveProjectPath(const KelFilePath& path) const;
    // Whether a resolved path lies in the workspace's folder or below it;
    // the generators write no project file elsewhere.
    bool isInsideWorkspace(const KelFilePath& resolved) const;

    // Published with the class; the make-project generators come from the
    // configuration, so no operation reads it.
    KelArray<KelMakeProjGenAdp> fGenerators;
    KelPrimitiveArray<KelString> fWorkspace;
    KelFilePath fFileName;
    KelArray<KelMakeProject> fProjects;

    // The configured make-project generators, in their order; the frame
    // fills it, as the configuration sits above the generators.
    static KelHookSlot<KelArray<KelAdapter>* (*)()> fMakeGeneratorsFunc;

private:
    bool fNeedsSaving { false };
};
