// The project as files: a file element stands for one generated file (a
// header, a source, the make file) with the classes generated into it; a
// file list holds the elements of one kind and creates, fills and drops
// them as classes record and forget their files. The generators ask a file
// element whether to write it, whether they may, what it builds, and read
// the old file line by line through its parser to keep what the user wrote.
// KelDepends orders the classes of one header so that each follows those it
// depends on.
#pragma once

#include "project/projel.hpp"
#include "window/typeview.hpp"

#include <bitarray.hpp>

#include <iosfwd>
#include <vector>

class KelClassEl;

class KelFileEl : public KelProjectElement {
public:
    KelFileEl();
    // The label is the file name with `type`; the kept path has no type.
    KelFileEl(const KelString& fileName, const char* type);
    KelFileEl(const KelFileEl& other);
    ~KelFileEl() override;
    KelFileEl& operator=(const KelFileEl& other);

    KEL_GET_SDO(KelFileEl)
    KEL_SET_EQUALTO(KelFileEl)

    using KelProjectElement::isDirty;
    using KelProjectElement::getProperties;
    using KelProjectElement::setProperty;

    KelObjectDataArray* getView() override { return &fTypes; }
    KelObjectDataArray* getDependencies() override { return &fDependents; }
    KelTable& getProperties(bool forSheet) override;
    // "Name" renames the file; any other key is accepted and ignored.
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool isDirty() override;

    // --- what the generators ask, in this order
    virtual bool needsAppObject();
    virtual KelString getBuildTargetName();
    virtual KelString getBuildCommands();
    virtual bool doBrowserTarget();
    virtual KelString getBrowserTargetName();

    KelFilePath& fileName() { return fPath; }
    // The absolute, normalised path under the project directory; empty when
    // the system cannot resolve it.
    void getFilePath(KelFilePath& out);
    bool hasComplexType();
    bool fileExists();
    // Whether the generators may write the file. A file that resolves outside
    // the project directory is writable only once the user allowed writing
    // outside the project for this generation.
    bool checkFileAccessiblity();
    // Whether the file's name climbs out of the project directory or is
    // absolute.
    bool isOutsideProject() const;
    // Set by the generate tool after the user confirmed; cleared when a
    // generation ends.
    static bool fWriteOutsideProjectAllowed;

    // The line parser. One pending line is shared by every caller, so one
    // file is parsed at a time; resetParser forgets it.
    static void resetParser();
    static void parseLookingFor(std::istream& in, std::ostream& out, const char* start, const char* stop, bool copy,
                                bool flush, bool* found);
    // Passed as `start`: every remaining line is copied.
    static const char fRestOfFile[];

    KelArray<KelClassEl> fTypes;

protected:
    KelFileListEl* ownList();
    // The label, the name atom and the kept path for a file name.
    void takeName(const KelFilePath& pathWithoutType, const char* type);

private:
    KelArray<KelProjectElement> fDependents;
    KelFilePath fPath;
    bool fRenaming { false };
};

class KelHPPEl : public KelFileEl {
public:
    KelHPPEl();
    explicit KelHPPEl(const KelString& fileName);
    KelHPPEl(const KelHPPEl& other) : KelFileEl(other) { }
    ~KelHPPEl() override;
    KelHPPEl& operator=(const KelHPPEl& other);

    KEL_GET_SDO(KelHPPEl)
    KEL_SET_EQUALTO(KelHPPEl)
};

class KelCPPEl : public KelFileEl {
public:
    KelCPPEl();
    explicit KelCPPEl(const KelString& fileName);
    KelCPPEl(const KelCPPEl& other) : KelFileEl(other) { }
    ~KelCPPEl() override;
    KelCPPEl& operator=(const KelCPPEl& other);

    KEL_GET_SDO(KelCPPEl)
    KEL_SET_EQUALTO(KelCPPEl)

    bool needsAppObject() override;
    KelString getBuildTargetName() override;
    KelString getBuildCommands() override;
    bool doBrowserTarget() override { return true; }
    KelString getBrowserTargetName() override;
};

class KelMakeFileEl : public KelFileEl {
public:
    KelMakeFileEl();
    KelMakeFileEl(const KelMakeFileEl& other) : KelFileEl(other) { }
    ~KelMakeFileEl() override;
    KelMakeFileEl& operator=(const KelMakeFileEl& other);

    KEL_GET_SDO(KelMakeFileEl)
    KEL_SET_EQUALTO(KelMakeFileEl)
};

// Two file elements with the same name atom, without regard to case.
bool compareFileNames(const KelFileEl& a, const KelFileEl& b);

class KelFileListEl : public KelProjectElement {
public:
    KelFileListEl();
    KelFileListEl(const KelFileListEl& other);
    ~KelFileListEl() override;
    KelFileListEl& operator=(const KelFileListEl& other);

    KEL_GET_SDO(KelFileListEl)
    KEL_SET_EQUALTO(KelFileListEl)

    using KelProjectElement::isReadOnly;
    using KelProjectElement::updateDependency;

    KelObjectDataArray* getView() override { return &fFiles; }
    KelAtom getDefaultName(const KelString& prefix) override;
    bool isDragSource(KelDragDropData&) override { return false; }
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool isReadOnly() override { return fIsReadOnly; }
    void isReadOnly(bool readOnly) override;

    // Empties the list without telling anyone.
    virtual void closeProject();
    // Records `element` with the file of that name, or forgets it.
    virtual void updateDependency(KelProjectElement& element, const KelString& fileName, bool remove);

    // The file element of that name, or null.
    KelFileEl* findFile(const KelString& fileName);
    bool selectAdded() const { return fSelectAdded; }
    void selectAdded(bool on) { fSelectAdded = on; }

    KelArray<KelFileEl> fFiles;

protected:
    // Whether the list holds headers; the two lists answer.
    virtual bool holdsHeaders() const { return false; }
    // The element a recorded name makes; the plain list makes none.
    virtual KelFileEl* newFile(const KelString&) { return nullptr; }
    void recordIn(KelProjectElement& element, const KelString& fileName, bool remove);

private:
    void watchSuperSelection();
    void superSelected(KelProbeObject* changed);

    bool fSelectAdded { false };
};

class KelHPPFileListEl : public KelFileListEl {
public:
    KelHPPFileListEl();
    KelHPPFileListEl(const KelHPPFileListEl& other) : KelFileListEl(other) { }
    ~KelHPPFileListEl() override;
    KelHPPFileListEl& operator=(const KelHPPFileListEl& other);

    KEL_GET_SDO(KelHPPFileListEl)
    KEL_SET_EQUALTO(KelHPPFileListEl)

    void updateDependency(KelProjectElement& element, const KelString& fileName, bool remove) override;

protected:
    bool holdsHeaders() const override { return true; }
    KelFileEl* newFile(const KelString& fileName) override { return new KelHPPEl(fileName); }
};

class KelCPPFileListEl : public KelFileListEl {
public:
    KelCPPFileListEl();
    KelCPPFileListEl(const KelCPPFileListEl& other) : KelFileListEl(other) { }
    ~KelCPPFileListEl() override;
    KelCPPFileListEl& operator=(const KelCPPFileListEl& other);

    KEL_GET_SDO(KelCPPFileListEl)
    KEL_SET_EQUALTO(KelCPPFileListEl)

    // An element of kind 11 has no source file.
    void updateDependency(KelProjectElement& element, const KelString& fileName, bool remove) override;

protected:
    KelFileEl* newFile(const KelString& fileName) override { return new KelCPPEl(fileName); }
};

// Names with a square matrix of "row depends on column", ordered so that a
// name follows every name it depends on.
class KelDepends {
public:
    explicit KelDepends(long initialSize = 8);
    KelDepends(const KelDepends&) = delete;
    KelDepends& operator=(const KelDepends&) = delete;
    ~KelDepends();

    KelAtom nameAt(long index) const;
    long indexOf(const KelAtom& name) const;
    void addName(const KelAtom& name);
    void removeName(const KelAtom& name);
    // Both names known and different; false otherwise.
    bool setDepends(const KelAtom& a, const KelAtom& b);
    // Both indices below the count of names and different.
    bool setDepends(long a, long b);
    void clearDepends(const KelAtom& a, const KelAtom& b);
    long width() const { return fMatrix->getWidth(); }
    long count() const { return static_cast<long>(fNames.size()); }
    bool depends(long a, long b) const;
    const std::vector<KelAtom>& order() const { return fOrder; }
    // The count of leading names that may enter the order.
    void leading(long count) { fLeading = count; }
    // True when every name could be ordered; false on a cycle, and the order
    // then holds the names caught in or behind it.
    bool computeOrder();

private:
    bool validIndex(long i) const { return i >= 0 && i < count(); }
    // Removes, from the first row each time, removable names; answers
    // whether one went.
    bool removeOne(std::vector<bool>& remaining);

    std::vector<KelAtom> fNames;
    std::vector<KelAtom> fOrder;
    Kel2dBitArray* fMatrix { nullptr };
    long fLeading { 0 };
};

class KelFileTreeAdp;

// The project window's file tab: Source Files and Header Files, each file
// under them with the classes generated into it. It owns the two lists the
// generators walk.
class KelFileView : public KelTypesView {
public:
    KelFileView();
    KelFileView(const KelFileView& other);
    ~KelFileView() override;
    KelFileView& operator=(const KelFileView& other);

    KEL_GET_SDO(KelFileView)
    KEL_SET_EQUALTO(KelFileView)

    using KelTypesView::createProjectElement;
    using KelTypesView::getProperties;
    using KelTypesView::isReadOnly;
    using KelTypesView::setProperty;

    KelTable& getProperties(bool forSheet) override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool isDragSource(KelDragDropData&) override { return false; }
    bool mightAcceptDrop(KelDragDropData&) override { return false; }
    bool acceptDrop(KelDragDropData&) override { return false; }
    void computeName() override;
    void isReadOnly(bool readOnly) override;
    void projectViewSelected() override;
    KelObjectDataArray* getHierarchyView() override { return &fFilesView; }
    KelObjectDataArray* getAlphabeticalView() override { return &fFilesView; }
    KelObjectDataArray* getCustomView() override { return &fUserFileView; }
    void removeProjectElement(KelProjectElement* element) override;
    void setProject(KelProject* project) override;
    void openProject() override;
    void closeProject() override;
    // A new class for a file element, or one taking `cls`'s files.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* element, KelClassEl* cls, bool select) override;
    void projectElementAdded(KelProjectElement* element) override;

    void showSuperClassChanged();

    KelCPPFileListEl fCppFiles;
    KelHPPFileListEl fHppFiles;
    KelArray<KelFileListEl> fFilesView;
    KelArray<KelProjectElement> fUserFileView;

protected:
    // Files the class under the file name, making the file element first
    // when the list has none of that name.
    void addCodeFile(bool source, const KelString& fileName, KelClassEl& cls);
};

class KelFileTreeAdp : public KelTypeTreeAdp {
public:
    KelFileTreeAdp();
    KelFileTreeAdp(const KelFileTreeAdp& other) : KelTypeTreeAdp(other) { }
    ~KelFileTreeAdp() override;
    KelFileTreeAdp& operator=(const KelFileTreeAdp& other);

    KEL_GET_SDO(KelFileTreeAdp)
    KEL_SET_EQUALTO(KelFileTreeAdp)

    using KelTypeTreeAdp::expandChildren;

    void initRoot(KelRef<KelProjViewEl>& root) override;
    bool hasFiles() override { return true; }
    void expandFileChildren(KelProjViewEl* row) override;
    void expandChildren(KelProjViewEl* row, KelFileView* view) override;
    void expandChildren(KelProjViewEl* row) override;
    void expandChildren(const KelAtom& className, KelProjViewEl* row) override;
    void expandChildren(KelProjViewEl* row, KelFileListEl* list) override;
    void expandChildren(KelProjViewEl* row, KelFileEl* file) override;
    void expandChildren(KelProjViewEl* row, KelCPPEl* file) override;
    void expandChildren(KelProjViewEl* row, KelHPPEl* file) override;

    void clearAdapterList() { fAdapters.clear(); }

private:
    // For each child of the root, the tree adapter that added it.
    std::vector<KelProjViewTreeAdp*> fAdapters;
};
