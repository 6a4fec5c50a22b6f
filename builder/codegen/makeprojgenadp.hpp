// The make-project generators. KelMakeProjGenAdp keeps one project file of
// the developer's workspace: a project not yet listed (or listed with its
// file missing) is built from the built-in template with its tokens
// replaced, and the project's generated sources and headers are appended as
// entries; an existing file stays as the IDE left it but for those entries.
// KelTarnwickMakeProjGenAdp is the generator of the builder's own projects.
#pragma once

#include "codegen/makeproj.hpp"
#include "project/projel.hpp"

#include <atom.hpp>
#include <filepath.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <platform/afx_coll.hpp>

#include <string>

class KelMakeFileGenAdp;

// Tokens hash by their characters.
inline UINT HashKey(const KelString& key)
{
    return HashKey(static_cast<LPCSTR>(static_cast<const char*>(key)));
}

using KelMakeTokenMap = CMap<KelString, const KelString&, KelString, const KelString&>;

enum KelMakeProjectTarget : int {
    kelNoMakeTarget = 0,
    kelApplicationMakeTarget = 1,
    kelDllMakeTarget = 2,
    kelStaticLibraryMakeTarget = 3,
};

class KelMakeProjGenAdp : public KelAdapter {
public:
    KelMakeProjGenAdp();
    explicit KelMakeProjGenAdp(const KelAtom& name);
    KelMakeProjGenAdp(const KelMakeProjGenAdp& other);
    ~KelMakeProjGenAdp() override;
    KelMakeProjGenAdp& operator=(const KelMakeProjGenAdp& other);

    KEL_GET_SDO(KelMakeProjGenAdp)
    KEL_SET_EQUALTO(KelMakeProjGenAdp)

    // --- in this order
    virtual void setWorkspace(KelMakeFileGenAdp* workspace);
    virtual void checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly);
    // Raises the file exception, with the path, when the project file
    // cannot be written.
    virtual void generate();
    virtual void addFiles();
    // A project file that resolves outside the workspace's folder is left
    // alone, and the status says so.
    virtual void writeProjectFile();
    virtual KelAtom getProjectName();
    virtual KelFilePath getProjectPath();
    virtual bool isTarnwickProject();
    virtual KelMakeProjectTarget getMakeProjectTargetType();
    virtual KelString& getTargetTypeString(KelString& s);
    virtual KelString& getTargetName(KelString& s);
    virtual KelString& getUseMFCFlag(KelString& s);
    virtual KelString& getProjectCppOptions(KelString& s);
    virtual KelString& getProjectCppOptions_Release(KelString& s);
    virtual KelString& getProjectCppOptions_Debug(KelString& s);
    virtual KelString& getProjectRscOptions(KelString& s);
    virtual KelString& getProjectRscOptions_Release(KelString& s);
    virtual KelString& getProjectRscOptions_Debug(KelString& s);
    virtual KelString& getLinkOptions(KelString& s);
    virtual KelString& getLinkOptions_Release(KelString& s);
    virtual KelString& getLinkOptions_Debug(KelString& s);
    virtual KelString& getLinkTargetName_Debug(KelString& s);
    virtual KelString& getLinkTargetName_Release(KelString& s);
    virtual KelString& getLinkSubSystem(KelString& s);
    virtual KelString& getPDBTargetName_Debug(KelString& s);
    virtual KelString& getIgnoreExportLib(KelString& s);
    virtual KelString& getDefaultSourceFiles(KelString& s);
    virtual KelString& getDefaultHeaderFiles(KelString& s);
    virtual KelString& getDefaultResourceFiles(KelString& s);
    virtual void getTokenMappings(KelMakeTokenMap& map);
    // Passes until nothing changes, but at most one more than there are
    // tokens, so a value that brings its own token back cannot loop.
    virtual void replaceTokens(KelMakeTokenMap& map, KelString& text);
    virtual void initializeProject();
    virtual KelString& getProjectTemplateBuffer(KelString& s);
    virtual void findOrCreateProject();
    virtual KelMakeProject* createProject();

    KelMakeFileGenAdp* getWorkspace() const { return fWorkspace; }
    KelMakeProject* getProject() const { return fProject; }
    void needsSaving(bool on) { fNeedsSaving = on; }
    bool needsSaving() const { return fNeedsSaving; }

protected:
    bool fNeedsSaving { false };
    KelMakeFileGenAdp* fWorkspace { nullptr };
    KelMakeProject* fProject { nullptr };
};

class KelTarnwickMakeProjGenAdp : public KelMakeProjGenAdp {
public:
    KelTarnwickMakeProjGenAdp();
    KelTarnwickMakeProjGenAdp(const KelTarnwickMakeProjGenAdp& other) = default;
    ~KelTarnwickMakeProjGenAdp() override;
    KelTarnwickMakeProjGenAdp& operator=(const KelTarnwickMakeProjGenAdp& other) = default;

    KEL_GET_SDO(KelTarnwickMakeProjGenAdp)
    KEL_SET_EQUALTO(KelTarnwickMakeProjGenAdp)

    void checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly) override;
    void generate() override;
    void addFiles() override;
    KelAtom getProjectName() override;
    KelFilePath getProjectPath() override;
    bool isTarnwickProject() override { return true; }
    KelMakeProjectTarget getMakeProjectTargetType() override;
    KelString& getUseMFCFlag(KelString& s) override;
    KelString& getProjectCppOptions(KelString& s) override;
    KelString& getProjectCppOptions_Release(KelString& s) override;
    KelString& getProjectCppOptions_Debug(KelString& s) override;
    KelString& getProjectRscOptions(KelString& s) override;
    KelString& getLinkOptions(KelString& s) override;
    KelString& getLinkOptions_Release(KelString& s) override;
    KelString& getLinkOptions_Debug(KelString& s) override;
    KelString& getDefaultSourceFiles(KelString& s) override;
    KelString& getDefaultHeaderFiles(KelString& s) override;
    KelString& getDefaultResourceFiles(KelString& s) override;

    // The builder's launch folder without its last directory; the include,
    // resource and lib folders of the runtime lie below it.
    static KelString installRoot();

    // The make file a user builds the project with on this system, from the
    // project file's source entries: the sources compiled, the resource
    // script through the runtime's resource compiler, the runtime found
    // under the install root.
    std::string cmakeListsText();
    // Writes "CMakeLists.txt" beside the project file when its text
    // changed; answers whether it was written. Raises the file exception,
    // with the path, when it cannot be written.
    bool writeCMakeLists();
};
