// KelResourceElMgr, the owner of every resource of one kind in the open
// project: it keeps them in display order, finds them by name, adds them
// (from chosen files or under a default name) and deletes them once their
// dependents are resolved. The eight kinds derive from it. KelResources,
// the root of the open project's resources, holds one manager of each kind,
// reads them from the project's "Resources List" and writes them back; it
// names its managers in KelResourceElMgr::fProjectManagers, where the
// facade's getters and the design-time look-ups read them.
#pragma once

#include "resources/resel.hpp"

#include <hookslot.hpp>

class KelResourceElMgr : public KelResourceEl {
public:
    KelResourceElMgr();
    KelResourceElMgr(const KelResourceElMgr& other);
    ~KelResourceElMgr() override;
    KelResourceElMgr& operator=(const KelResourceElMgr& other);

    KEL_GET_SDO(KelResourceElMgr)
    KEL_SET_EQUALTO(KelResourceElMgr)

    // --- the manager's operations, in this order
    virtual void setCurrentSelect(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex);
    virtual KelResourceEl* getResource(const KelAtom& name);
    virtual KelString getFileName(const KelAtom& name);
    virtual KelAtom getValidResourceName();
    // `files` is the resource file chooser, or null for a new resource
    // under a default name.
    virtual KelResourceEl* addResource(KelObject* files, bool selectAdded, long unused);
    virtual KelResourceEl* getResourceObject(const KelAtom& name);
    virtual KelResourceEl* getResourceObject(const KelAtom& name, const KelFilePath& file, long& index);
    // False when the user keeps the resource in the dependency dialog.
    virtual bool deleteResource(KelResourceEl* resource);

    // One entry a resource, its saved table under its name; empty for the
    // property sheet.
    KelTable& getProperties(bool forBuilder) override;
    KelObjectDataArray* getView() override { return &fResources; }
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool canDelete(bool interactiveDelete) override;
    KelAtom getDefaultName(const KelString& prefix) override;
    bool resourceExists(const KelAtom& name) override;
    void computeDependencies(bool withdraw) override;
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override;

    void closeResources();
    // Records the element as a dependent of the named resource, or with
    // `remove` forgets it; a name the manager lacks changes nothing.
    void updateResourceDependency(const KelAtom& name, KelProjectElement* element, bool remove);

    KelArray<KelResourceEl> fResources;

protected:
    // Appends without telling the clients, as loading does.
    void append(KelResourceEl* resource);
    void watchSuperSelection();
    void superSelected(KelProbeObject* index);

public:

    // The open project's managers, by kind; null while there is none.
    struct ProjectManagers {
        KelResourceElMgr* bitmaps { nullptr };
        KelResourceElMgr* icons { nullptr };
        KelResourceElMgr* cursors { nullptr };
        KelResourceElMgr* fonts { nullptr };
        KelResourceElMgr* stringSeqs { nullptr };
        KelResourceElMgr* colorSeqs { nullptr };
        KelResourceElMgr* enums { nullptr };
        KelResourceElMgr* imageLists { nullptr };
    };
    static ProjectManagers fProjectManagers;

    // The project tree's flag that selects what is added; the tabs fill it.
    static KelHookSlot<void (*)(bool select)> fSelectAddedFunc;
};

// The import of an added resource file into the open gallery template,
// given the project file, the file and the resource's name; the gallery
// fills it. Until then nothing is imported.
extern KelHookSlot<void (*)(const KelFilePath& projectPath, const KelFilePath& file, const KelAtom& name)>
    kelImportResourceToTemplateFunc;

class KelBitmaps : public KelResourceElMgr {
public:
    KelBitmaps();
    KelBitmaps(const KelBitmaps& other);
    ~KelBitmaps() override;
    KelBitmaps& operator=(const KelBitmaps& other);

    KEL_GET_SDO(KelBitmaps)
    KEL_SET_EQUALTO(KelBitmaps)

    void setCurrentSelect(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex) override;
    KelAtom getValidResourceName() override;
    using KelResourceElMgr::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name, const KelFilePath& file, long& index) override;
    using KelResourceElMgr::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelString getValidDropName() override;

    // Only the bitmaps that own their file: a part of another bitmap is
    // the running application's business.
    void openResources(KelTable& bitmaps);
    // An empty rectangle for a name the manager lacks.
    KelRect& getRect(const KelAtom& name);
    // "Kel Owner" for a bitmap of the manager, else the nil atom.
    KelAtom getBitmapOwner(const KelAtom& name);

    KelRef<KelBitmapEl> fCurrentBitmapEl;
};

class KelIcons : public KelResourceElMgr {
public:
    KelIcons();
    KelIcons(const KelIcons& other);
    ~KelIcons() override;
    KelIcons& operator=(const KelIcons& other);

    KEL_GET_SDO(KelIcons)
    KEL_SET_EQUALTO(KelIcons)

    void setCurrentSelect(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex) override;
    KelAtom getValidResourceName() override;
    using KelResourceElMgr::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name, const KelFilePath& file, long& index) override;
    using KelResourceElMgr::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;

    void openResources(KelTable& icons);

    KelRef<KelIconEl> fCurrentIconEl;
};

class KelCursors : public KelResourceElMgr {
public:
    KelCursors();
    KelCursors(const KelCursors& other);
    ~KelCursors() override;
    KelCursors& operator=(const KelCursors& other);

    KEL_GET_SDO(KelCursors)
    KEL_SET_EQUALTO(KelCursors)

    void setCurrentSelect(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex) override;
    KelAtom getValidResourceName() override;
    using KelResourceElMgr::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name, const KelFilePath& file, long& index) override;
    using KelResourceElMgr::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;

    void openResources(KelTable& cursors);

    KelRef<KelCursorEl> fCurrentCursorEl;
};

class KelFonts : public KelResourceElMgr {
public:
    KelFonts();
    KelFonts(const KelFonts& other);
    ~KelFonts() override;
    KelFonts& operator=(const KelFonts& other);

    KEL_GET_SDO(KelFonts)
    KEL_SET_EQUALTO(KelFonts)

    using KelResourceElMgr::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;

    void openResources(KelTable& fonts);
    // The shared description of the named font (KelFontEl::getFontInfo);
    // null for a name the manager lacks.
    KelFontInfo* getFontInfo(const KelAtom& name);
};

// The sequences: string lists, colour lists and enumerations. Their saved
// form is the values themselves, keyed by name.
class KelResSeqs : public KelResourceElMgr {
public:
    KelResSeqs();
    KelResSeqs(const KelResSeqs& other);
    ~KelResSeqs() override;
    KelResSeqs& operator=(const KelResSeqs& other);

    KEL_GET_SDO(KelResSeqs)
    KEL_SET_EQUALTO(KelResSeqs)

    // --- the sequences' operations, after the manager's
    virtual void addObject(const KelAtom& name, const KelTypedSeq& values);
    virtual KelType getType();

    KelAtom getValidResourceName() override;
    KelTable& getProperties(bool forBuilder) override;
    using KelResourceElMgr::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;

    // Adds each sequence's values to `into` under its name and answers it.
    KelTable& getProperties(KelTable& into);
    // Only the sequences of this manager's value type.
    void openResources(KelTable& sequences);
};

class KelStringSeqs : public KelResSeqs {
public:
    KelStringSeqs();
    KelStringSeqs(const KelStringSeqs& other);
    ~KelStringSeqs() override;
    KelStringSeqs& operator=(const KelStringSeqs& other);

    KEL_GET_SDO(KelStringSeqs)
    KEL_SET_EQUALTO(KelStringSeqs)

    void addObject(const KelAtom& name, const KelTypedSeq& values) override;
    KelType getType() override { return kelStringType; }
    KelAtom getValidResourceName() override;
    using KelResSeqs::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name) override;
};

class KelColorSeqs : public KelResSeqs {
public:
    KelColorSeqs();
    KelColorSeqs(const KelColorSeqs& other);
    ~KelColorSeqs() override;
    KelColorSeqs& operator=(const KelColorSeqs& other);

    KEL_GET_SDO(KelColorSeqs)
    KEL_SET_EQUALTO(KelColorSeqs)

    void addObject(const KelAtom& name, const KelTypedSeq& values) override;
    KelType getType() override { return kelColorType; }
    KelAtom getValidResourceName() override;
    using KelResSeqs::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name) override;
};

// The enumerations live in the project's enumeration table, which follows
// every addition and every save.
class KelEnums : public KelResSeqs {
public:
    KelEnums();
    KelEnums(const KelEnums& other);
    ~KelEnums() override;
    KelEnums& operator=(const KelEnums& other);

    KEL_GET_SDO(KelEnums)
    KEL_SET_EQUALTO(KelEnums)

    KelAtom getValidResourceName() override;
    using KelResSeqs::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name) override;
    using KelResSeqs::addElement;
    void addElement(KelObjectDataArray& list, KelProjectElement* element, long index) override;

    // Every entry, whatever its value type: the table is the project's own.
    void openResources(KelTable& enumerations);
};

class KelImageLists : public KelResourceElMgr {
public:
    KelImageLists();
    KelImageLists(const KelImageLists& other);
    ~KelImageLists() override;
    KelImageLists& operator=(const KelImageLists& other);

    KEL_GET_SDO(KelImageLists)
    KEL_SET_EQUALTO(KelImageLists)

    KelAtom getValidResourceName() override;
    using KelResourceElMgr::getResourceObject;
    KelResourceEl* getResourceObject(const KelAtom& name) override;

    void openResources(KelTable& imageLists);
    // A new description the caller owns; null for a name the manager lacks.
    KelImageListData* getImageListData(const KelAtom& name);
};

class KelResources : public KelProjectElement {
public:
    // The newest root is the open project's: it names its managers in
    // KelResourceElMgr::fProjectManagers until it goes.
    KelResources();
    // A copy holds copies of the managers and names none of them.
    KelResources(const KelResources& other);
    ~KelResources() override;
    KelResources& operator=(const KelResources& other);

    KEL_GET_SDO(KelResources)
    KEL_SET_EQUALTO(KelResources)

    // Adds the project table's resources to what the managers hold; a
    // list the table lacks adds nothing of its kind.
    void openResources(KelTable& projectTable);
    void closeResources();

    // The "Resources List" entry, a new table the caller owns; the
    // enumerations go to the project's enumeration table. Empty for the
    // property sheet.
    KelTable& getProperties(bool forBuilder) override;
    KelObjectDataArray* getView() override { return &fResources; }
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void computeDependencies(bool withdraw) override;

    // The root that names its managers for the open project; null when
    // there is none.
    static KelResources* fProjectResources;

    KelArray<KelResourceEl> fResources;
    KelBitmaps fBitmaps;
    KelIcons fIcons;
    KelCursors fCursors;
    KelFonts fFonts;
    KelImageLists fImageLists;
    KelEnums fEnums;
    KelStringSeqs fStringSeqs;
    KelColorSeqs fColorSeqs;

private:
    void fillTree();
};

extern template class KelArray<KelResourceEl>;
