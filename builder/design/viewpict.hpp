// Pictures of views: a recorded metafile, a bitmap or the index of an image
// of the builder's image list, kept by class and view name, stored in
// picture files ("kelpicfile") and carried inside other tables in a table
// form.
//
// A picture file is a run of plain values (32-bit little-endian integers,
// bytes, texts ending in a 0 byte): a manager file is a class count and as
// many class records; a class record is the class name, a picture count and
// as many picture records. Every size read is checked against the rest of
// the file before anything is allocated; a damaged file is refused, and the
// lists read before the damage stay.
#pragma once

#include "glue/builderglue.hpp"

#include <atom.hpp>
#include <filepath.hpp>
#include <hookslot.hpp>
#include <object.hpp>

#include <platform/afx_file.hpp>
#include <platform/gdi.hpp>

#include <unordered_map>

class KelBitmap;
class KelFileInfo;
class KelProjectElement;
class KelTable;
template <class T>
class KelPrimitiveArray;

enum KelPictureType {
    kelNoPicture = -1,
    kelMetaFilePicture = 0,
    kelBitmapPicture = 1,
    kelSystemImagePicture = 2,
};

class KelMetaFile;

union KelPictureUnion {
    KelMetaFile* fMetaFile;
    KelBitmap* fBitmap;
    // The index of an image in the builder's image list "Control List".
    long fImageId;
};

// The pseudo classes of the gallery's templates and the palette's controls.
extern const char* const kelTemplateClassPictures;
extern const char* const kelControlClassPictures;

class KelMetaFile : public KelObject {
public:
    KelMetaFile() = default;
    // Takes the metafile over.
    KelMetaFile(HENHMETAFILE metaFile, long width, long height, const KelAtom& name);
    // Duplicates the metafile.
    KelMetaFile(const KelMetaFile& other);
    KelMetaFile& operator=(const KelMetaFile& other);
    ~KelMetaFile() override;

    KEL_GET_SDO(KelMetaFile)
    KEL_SET_EQUALTO(KelMetaFile)

    HENHMETAFILE getMetaFile() const { return fMetaFile; }
    // Takes the metafile over, deleting the one held.
    void setMetaFile(HENHMETAFILE metaFile);
    long getWidth() const { return fWidth; }
    long getHeight() const { return fHeight; }
    void setSize(long width, long height);
    KelAtom getMetaFileName() const { return fMetaFileName; }
    void setMetaFileName(const KelAtom& name) { fMetaFileName = name; }

private:
    HENHMETAFILE fMetaFile { nullptr };
    long fWidth { 0 };
    long fHeight { 0 };
    KelAtom fMetaFileName;
};

class KelViewPicture : public KelObject, public CObject {
public:
    KelViewPicture();
    explicit KelViewPicture(const KelAtom& viewName);
    // Takes the picture over.
    KelViewPicture(const KelAtom& viewName, KelPictureUnion picture, KelPictureType type);
    // A metafile is duplicated, a bitmap shared.
    KelViewPicture(const KelViewPicture& other);
    KelViewPicture& operator=(const KelViewPicture& other);
    ~KelViewPicture() override;

    KEL_GET_SDO(KelViewPicture)
    KEL_SET_EQUALTO(KelViewPicture)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelViewPicture)

    KelAtom getViewName() const { return fViewName; }
    void setViewName(const KelAtom& name) { fViewName = name; }
    KelPictureUnion getPicture() const { return fPicture; }
    KelPictureType getPictureType() const { return fPictureType; }
    // Releases the picture held and takes the new one over.
    void setPicture(KelPictureUnion picture, KelPictureType type);

    // A new table (the caller owns it) and the picture rebuilt from one.
    KelTable* getProperties();
    void setProperties(KelTable& table);

    // Throws a text (const char*) for a damaged record, or the archive's
    // exception for one cut short.
    void Serialize(CArchive& archive) override;

private:
    void release();
    void copyPicture(const KelViewPicture& other);

    KelAtom fViewName;
    KelPictureType fPictureType { kelNoPicture };
    KelPictureUnion fPicture {};
};

class KelViewPictureList : public KelObject, public CObject {
public:
    KelViewPictureList();
    explicit KelViewPictureList(const KelAtom& className);
    // Copies every picture.
    KelViewPictureList(const KelViewPictureList& other);
    KelViewPictureList& operator=(const KelViewPictureList& other);
    ~KelViewPictureList() override;

    KEL_GET_SDO(KelViewPictureList)
    KEL_SET_EQUALTO(KelViewPictureList)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelViewPictureList)

    KelViewPicture* lookup(const KelAtom& viewName) const;
    void addView(const KelAtom& viewName, KelViewPicture* picture);
    void viewNameChanged(const KelAtom& oldName, const KelAtom& newName);
    // Answers the picture taken out (null when deleted or missing).
    KelViewPicture* removeView(const KelAtom& viewName, bool remove);
    void removeAll(bool remove);
    void getStringListOfViews(KelPrimitiveArray<KelAtom>& views) const;
    void copyViewListTo(KelViewPictureList& other, bool move);
    // The class the pictures belong to. Not const: the root's const
    // getClassName names the meta class and stays as it is.
    KelAtom getClassName() { return fClassName; }
    void setClassName(const KelAtom& name) { fClassName = name; }
    bool isRuntimeClass() const { return fRuntimeClass; }
    void isRuntimeClass(bool runtime) { fRuntimeClass = runtime; }
    void setProjectClassSource(const KelAtom& expectedClass, unsigned expectedCount);
    bool readClassInFromDisk(const KelFilePath& path, const KelAtom& expectedClass, unsigned expectedCount);
    bool writeClassOutToDisk(const KelFilePath& path);
    long getCount() const { return static_cast<long>(fPictures.size()); }

    void Serialize(CArchive& archive) override;

    // The number of views of a project class, which bounds its stored
    // pictures: by default the views a class element keeps (0, no bound,
    // for a class without views or another element).
    static KelHookSlot<unsigned (*)(KelProjectElement& classElement)> fClassViewCountFunc;

private:
    struct AtomHash {
        std::size_t operator()(const KelAtom& atom) const { return HashKey(atom); }
    };
    using Map = std::unordered_map<KelAtom, KelViewPicture*, AtomHash>;

    KelAtom fClassName;
    bool fCheckedAgainstProject { true };
    KelAtom fExpectedClass;
    unsigned fExpectedCount { 0 };
    Map fPictures;
    bool fRuntimeClass { false };

    friend class KelClassViewPictureMgr;
};

class KelClassViewPictureMgr : public KelObject, public CObject {
public:
    KelClassViewPictureMgr() = default;
    // Copies every list.
    KelClassViewPictureMgr(const KelClassViewPictureMgr& other);
    KelClassViewPictureMgr& operator=(const KelClassViewPictureMgr& other);
    ~KelClassViewPictureMgr() override;

    KEL_GET_SDO(KelClassViewPictureMgr)
    KEL_SET_EQUALTO(KelClassViewPictureMgr)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelClassViewPictureMgr)

    void addClass(const KelAtom& className, KelViewPictureList* list);
    void addView(const KelAtom& className, KelViewPicture* picture);
    KelViewPictureList* removeClass(const KelAtom& className, bool remove);
    KelViewPicture* removeView(const KelAtom& className, const KelAtom& viewName, bool remove);
    void classNameChanged(const KelAtom& oldName, const KelAtom& newName);
    void viewNameChanged(const KelAtom& className, const KelAtom& oldName, const KelAtom& newName);
    KelViewPicture* lookup(const KelAtom& className, const KelAtom& viewName) const;
    KelViewPictureList* lookup(const KelAtom& className) const;
    void getStringListOfClassViews(KelPrimitiveArray<KelAtom>& views) const;
    long getRuntimeCount(bool recount);
    void removeAll(bool remove, bool includeRuntime);
    void removeAllProjectPictures(bool remove);
    void copyClassListTo(KelClassViewPictureMgr& other, bool move);
    void openProject(KelFileInfo& info);
    // A gallery template's picture file: its classes are the template's,
    // not the open project's, so they are not checked against the project.
    void openTemplate(KelFileInfo& info);
    void closeProject(KelFileInfo& info, bool removeProjectLists);
    void readInRuntimePictures();
    void removePictureFile(KelFileInfo& info);
    void changePictureFileName(KelFileInfo& info);
    void copyPictureFile(const KelFilePath& from, const KelFilePath& to);

    // Writes the manager file of the project lists through the safe
    // replacement; false after a reported failure.
    bool writeManagerFile(const KelFilePath& path);
    bool readManagerFile(const KelFilePath& path, bool runtime);
    long getCount() const { return static_cast<long>(fClasses.size()); }
    bool isQuiet() const { return fQuiet; }
    void setQuiet(bool quiet) { fQuiet = quiet; }

    void Serialize(CArchive& archive) override;

    static bool isPseudoClass(const KelAtom& className);
    // The open project's manager, which the builder's frame owns; none
    // until the frame sets it.
    static KelHookSlot<KelClassViewPictureMgr* (*)()> fProjectManagerFunc;

private:
    struct AtomHash {
        std::size_t operator()(const KelAtom& atom) const { return HashKey(atom); }
    };
    using Map = std::unordered_map<KelAtom, KelViewPictureList*, AtomHash>;

    bool fQuiet { true };
    bool fUncheckedReading { false };
    Map fClasses;
    KelFilePath fPictureFilePath;
    bool fRuntimeReading { false };
    long fRuntimeClassCount { 0 };
};

// The picture file of a project file: its path with the type "kelpicfile".
KelFilePath kelPictureFilePath(const KelFilePath& projectPath);
