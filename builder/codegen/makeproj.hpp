// The make-project model: one project file of the developer's IDE held line
// by line, so that the builder can add entries to a file the IDE has edited
// and write it back without losing what it does not understand. Only groups
// ("# Begin Group" ... "# End Group") and source-file entries ("# Begin
// Source File" ... "# End Source File") become objects; every other line is
// kept as text in its place.
#pragma once

#include "glue/builderglue.hpp"

#include <atom.hpp>
#include <atomstring.hpp>
#include <filepath.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <iosfwd>

class KelMakeFileGenAdp;
class KelMakeProjectGroup;

// The line that stands, in a group's own lines, where its subgroups and
// entries are written back. It never reaches a file.
inline constexpr const char* kelMakeGroupLocation = "@@KEL_GROUP_LOCATION";

class KelMakeProjectFile : public KelObject {
public:
    KelMakeProjectFile() = default;
    KelMakeProjectFile(const KelMakeProjectFile& other);
    // Joins the group's entries at once when the group is given.
    KelMakeProjectFile(KelMakeProjectGroup* owner, const KelFilePath& path);
    ~KelMakeProjectFile() override;
    KelMakeProjectFile& operator=(const KelMakeProjectFile& other);

    KEL_GET_SDO(KelMakeProjectFile)
    KEL_SET_EQUALTO(KelMakeProjectFile)

    void makeDefault();
    // Compiler options for one configuration ("Debug", "Release") or, with
    // the nil atom, for all of them; removeSettings names options to drop.
    void addSettings(const KelString& settings, const KelAtom& configuration);
    void removeSettings(const KelString& settings, const KelAtom& configuration);
    // The rest of an entry whose first line the caller has stored.
    void readFileData(std::istream& in);
    void writeFileData(std::ostream& out);

    KelMakeProjectGroup* getOwner() const { return fOwner; }
    KelPrimitiveArray<KelString>& getLines() { return fLines; }

    KelFilePath fFilePath;

private:
    void changeSettings(const char* prefix, const KelString& settings, const KelAtom& configuration);

    KelPrimitiveArray<KelString> fLines;
    KelMakeProjectGroup* fOwner { nullptr };
};

extern template class KelArray<KelMakeProjectFile>;

class KelMakeProjectGroup : public KelObject {
public:
    KelMakeProjectGroup() = default;
    KelMakeProjectGroup(const KelMakeProjectGroup& other);
    // Joins the parent's subgroups at once when the parent is given.
    KelMakeProjectGroup(KelMakeProjectGroup* parent, const KelAtom& name);
    ~KelMakeProjectGroup() override;
    KelMakeProjectGroup& operator=(const KelMakeProjectGroup& other);

    KEL_GET_SDO(KelMakeProjectGroup)
    KEL_SET_EQUALTO(KelMakeProjectGroup)

    // --- in this order
    virtual void addGroup(KelMakeProjectGroup* group);
    // The flag has no effect.
    virtual void removeGroup(const KelAtom& name, bool remove);
    // Direct subgroups only.
    virtual KelMakeProjectGroup* findGroup(const KelAtom& name);
    virtual KelMakeProjectGroup* createNewGroup(KelMakeProjectGroup* parent, const KelAtom& name);
    virtual void setExtensions(const KelString& extensions);
    virtual void addFile(KelMakeProjectFile* file);
    // This group's own entries only.
    virtual void removeFile(const KelFilePath& path);
    // By file name (no directories, case kept), in this group and then in
    // each subgroup in turn.
    virtual KelMakeProjectFile* findFile(const KelFilePath& path);
    virtual KelMakeProjectFile* createNewFile(KelMakeProjectGroup* owner, const KelFilePath& path);
    virtual void makeDefault();
    // The rest of a group whose first line the caller has stored; for a
    // project, the whole file.
    virtual void readGroupData(std::istream& in);
    virtual void writeGroupData(std::ostream& out);

    KelMakeProjectGroup* getParent() const { return fParent; }
    // The group without parent above this one (this group when it has none).
    KelMakeProjectGroup* getRoot();
    KelPrimitiveArray<KelString>& getLines() { return fLines; }

    KelArray<KelMakeProjectFile> fFiles;
    KelArray<KelMakeProjectGroup> fGroups;
    KelAtomString fName;

protected:
    KelPrimitiveArray<KelString> fLines;
    KelMakeProjectGroup* fParent { nullptr };

private:
    void addLocationOnce();
};

extern template class KelArray<KelMakeProjectGroup>;

class KelMakeProject : public KelMakeProjectGroup {
public:
    KelMakeProject() = default;
    KelMakeProject(const KelMakeProject& other);
    // The last number is always 0 and has no effect.
    KelMakeProject(KelMakeFileGenAdp* workspace, const KelString& name, const KelFilePath& path, int unused);
    ~KelMakeProject() override;
    KelMakeProject& operator=(const KelMakeProject& other);

    KEL_GET_SDO(KelMakeProject)
    KEL_SET_EQUALTO(KelMakeProject)

    // --- in this order
    // A missing file leaves the project unloaded and unchanged; a file that
    // exists but cannot be read raises the file exception.
    virtual void readProjectFile(const KelFilePath& path);
    // Raises the file exception, with the path, when the file cannot be
    // opened or written to the end.
    virtual void writeProjectFile(const KelFilePath& path);

    KelMakeFileGenAdp* getWorkspace() const { return fWorkspace; }
    bool isLoaded() const { return fLoaded; }
    void setLoaded(bool loaded) { fLoaded = loaded; }

    KelFilePath fFilePath;

private:
    KelMakeFileGenAdp* fWorkspace { nullptr };
    bool fLoaded { false };
};
