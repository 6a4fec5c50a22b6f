// The project's resource elements: the record of each bitmap, icon and
// cursor file, font, string or colour list, enumeration and image list that
// the generated application uses, with the string and colour items of a
// list. Each resource element reaches the manager of its kind through
// getList() and hands it the list work (deletion, creation, drops); an
// element that uses a resource (an image list using a bitmap) is kept in
// that resource's dependents, so that renames and deletions reach it.
#pragma once

#include "project/projel.hpp"

#include <bitmap.hpp>
#include <color.hpp>
#include <cursor.hpp>
#include <font.hpp>
#include <hookslot.hpp>
#include <icon.hpp>
#include <seq.hpp>

#include <vector>

class KelImageListData;
class KelPropertyObject;
class KelResourceElMgr;

class KelResourceEl : public KelProjectElement {
public:
    KelResourceEl() = default;
    KelResourceEl(const KelAtom& name, const KelAtom& file);
    // The dependency lists start empty.
    KelResourceEl(const KelResourceEl& other);
    ~KelResourceEl() override;
    KelResourceEl& operator=(const KelResourceEl& other);

    KEL_GET_SDO(KelResourceEl)
    KEL_SET_EQUALTO(KelResourceEl)

    // --- the resource element's operations, in this order
    virtual KelResourceElMgr* getList();
    virtual bool nameChanged(KelData& newName);
    virtual bool validName(const KelString& name);
    virtual KelResource* getSystemResource();
    virtual KelType getResourceType();
    virtual KelAtom getFilePropertyName();
    virtual bool resourceExists(const KelAtom& name);

    // --- the project element's
    KelTable& getProperties(bool forBuilder) override;
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    KelObjectDataArray* getDependencies() override;
    KelObjectDataArray* getDeadDependencies() override;
    bool canDelete(bool interactiveDelete) override;
    bool deleteSelf(bool confirm) override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;

    KelString getFileName() const { return fFileName; }

    // The chooser of resource files is a property object of the window
    // layer: it makes one for a path, a kind (18, 19, 20) and the
    // multiple-selection flag, and answers the file list of one it made.
    static KelHookSlot<KelPropertyObject* (*)(const KelFilePath& path, int kind, bool multiple)> fFileChooserFunc;
    static KelHookSlot<KelFileInfo* (*)(KelObject* chooser)> fChosenFilesFunc;

    KelString fFileName;

protected:
    using KelProjectElement::nameChanged;
    // The first chosen file, relative to the project file once it has one.
    bool takeChosenFile(KelData& value);
    // The project changed and the file needs a save.
    static void markModified();

private:
    KelRef<KelObjectDataArray> fDependencies;
    KelRef<KelObjectDataArray> fDeadDependencies;
};

// Whether a resource file that a template project stores may be deleted
// with its resource: only a path inside the template's folder, never an
// absolute one nor one that climbs out of it.
bool kelTemplateResourceDeletable(const KelString& storedPath);

// The deletion of a resource's file from a gallery template, given the
// project file and the stored path; the gallery fills it. Nothing is
// deleted until then.
extern KelHookSlot<void (*)(const KelFilePath& projectPath, const KelFilePath& file)> kelDeleteResourceFromTemplateFunc;

class KelBitmapEl : public KelResourceEl {
public:
    KelBitmapEl();
    explicit KelBitmapEl(const KelAtom& name);
    KelBitmapEl(const KelAtom& name, KelTable& saved);
    KelBitmapEl(const KelAtom& name, const KelAtom& file);
    // No bitmap is loaded and the rectangle is empty.
    KelBitmapEl(const KelBitmapEl& other);
    ~KelBitmapEl() override;
    KelBitmapEl& operator=(const KelBitmapEl& other);

    KEL_GET_SDO(KelBitmapEl)
    KEL_SET_EQUALTO(KelBitmapEl)

    KelResourceElMgr* getList() override;
    KelResource* getSystemResource() override;
    KelType getResourceType() override { return kelBitmapType; }
    KelAtom getFilePropertyName() override;
    bool resourceExists(const KelAtom& name) override;
    KelTable& getProperties(bool forBuilder) override;
    bool deleteSelf(bool confirm) override;
    void inspect() override;
    void shellBeingClosed() override;

    void loadResource();
    KelRect& getRect() { return fRect; }
    void setRect(const KelRect& rect) { fRect = rect; }

    KelRef<KelBitmap> fBitmap;
    KelRect fRect;
};

class KelIconEl : public KelResourceEl {
public:
    KelIconEl();
    explicit KelIconEl(const KelAtom& name);
    KelIconEl(const KelAtom& name, KelTable& saved);
    KelIconEl(const KelAtom& name, const KelAtom& file);
    KelIconEl(const KelIconEl& other);
    ~KelIconEl() override;
    KelIconEl& operator=(const KelIconEl& other);

    KEL_GET_SDO(KelIconEl)
    KEL_SET_EQUALTO(KelIconEl)

    KelResourceElMgr* getList() override;
    KelResource* getSystemResource() override;
    KelType getResourceType() override { return kelIconType; }
    KelAtom getFilePropertyName() override;
    bool resourceExists(const KelAtom& name) override;
    KelTable& getProperties(bool forBuilder) override;
    bool deleteSelf(bool confirm) override;
    void inspect() override;
    void shellBeingClosed() override;

    void loadResource();

    KelRef<KelIcon> fIcon;
};

class KelCursorEl : public KelResourceEl {
public:
    KelCursorEl();
    explicit KelCursorEl(const KelAtom& name);
    KelCursorEl(const KelAtom& name, KelTable& saved);
    KelCursorEl(const KelAtom& name, const KelAtom& file);
    KelCursorEl(const KelCursorEl& other);
    ~KelCursorEl() override;
    KelCursorEl& operator=(const KelCursorEl& other);

    KEL_GET_SDO(KelCursorEl)
    KEL_SET_EQUALTO(KelCursorEl)

    KelResourceElMgr* getList() override;
    KelResource* getSystemResource() override;
    KelType getResourceType() override { return kelCursorType; }
    KelAtom getFilePropertyName() override;
    bool resourceExists(const KelAtom& name) override;
    KelTable& getProperties(bool forBuilder) override;
    bool deleteSelf(bool confirm) override;

    void loadResource();

    KelRef<KelCursor> fCursor;
};

class KelFontEl : public KelResourceEl {
public:
    KelFontEl() = default;
    explicit KelFontEl(KelFontInfo& info);
    KelFontEl(const KelAtom& name, KelTable& saved);
    // Every member but the loaded font.
    KelFontEl(const KelFontEl& other);
    ~KelFontEl() override;
    KelFontEl& operator=(const KelFontEl& other);

    KEL_GET_SDO(KelFontEl)
    KEL_SET_EQUALTO(KelFontEl)

    KelResourceElMgr* getList() override;
    KelType getResourceType() override { return kelFontType; }
    // Neither the name nor the values change through the sheet.
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelTable& getProperties(bool forBuilder) override;

    // The first run of digits in the display name; 0 without one.
    int getPointSize() const;
    void loadResource();
    // One description serves every font element: a caller that keeps it
    // copies it before the next call.
    KelFontInfo* getFontInfo();

    KelRef<KelFont> fFont;
    bool fUnderline { false };
    bool fStrikeout { false };
    int fSize { 0 };
    int fCharSet { 0 };
    int fStyle { 0 };
    int fPointSize { 0 };
    KelString fTypeName;
    bool fIsTrueType { false };
};

class KelResSeqEl : public KelResourceEl {
public:
    KelResSeqEl();
    KelResSeqEl(const KelAtom& name, const KelTypedSeq& values);
    // The items are not copied.
    KelResSeqEl(const KelResSeqEl& other);
    ~KelResSeqEl() override;
    KelResSeqEl& operator=(const KelResSeqEl& other);

    KEL_GET_SDO(KelResSeqEl)
    KEL_SET_EQUALTO(KelResSeqEl)

    // --- the sequence's operations, after the resource element's
    virtual KelAtom getValidResourceName();
    virtual KelProjectElement* getListObject(const KelData& value, KelProjectElement* source, bool makeNew);
    virtual KelData getValue(long index);

    KelTable& getProperties(bool forBuilder) override;
    KelObjectDataArray* getView() override { return &fItems; }
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override;
    KelType getResourceType() override { return kelResourceSeqType; }
    bool resourceExists(const KelAtom& name) override;

    // The values made again from the items.
    void updateList();
    void insertElement(long index, KelProjectElement* item);
    KelTypedSeq& getTypedSeq() { return fSeq; }

    KelArray<KelProjectElement> fItems;
    KelTypedSeq fSeq { kelStringType, 0, true };

    // The sequence editor is a property object of the window layer: it
    // makes the string or colour editor, by the values' type, on them.
    static KelHookSlot<KelPropertyObject* (*)(KelTypedSeq* values)> fListEditorFunc;

protected:
    // The items made again from the values; tells the tree of each.
    void rebuildItems();
    // The default-named string item of a list whose names start so.
    KelProjectElement* newStringItem(const char* base);

private:
    friend class KelStringEl;
    friend class KelColorEl;
    // An item's parent is not counted: the sequence clears it as it goes,
    // so that an item that outlives it is a prototype, not a dangling one.
    static void setParentSlot(KelResSeqEl*& slot, KelResSeqEl* parent);
    std::vector<KelResSeqEl**> fParentSlots;
};

class KelStringSeqEl : public KelResSeqEl {
public:
    KelStringSeqEl();
    explicit KelStringSeqEl(const KelAtom& name);
    KelStringSeqEl(const KelAtom& name, const KelTypedSeq& values);
    KelStringSeqEl(const KelStringSeqEl& other);
    ~KelStringSeqEl() override;
    KelStringSeqEl& operator=(const KelStringSeqEl& other);

    KEL_GET_SDO(KelStringSeqEl)
    KEL_SET_EQUALTO(KelStringSeqEl)

    KelResourceElMgr* getList() override;
    bool validName(const KelString& name) override;
    KelAtom getValidResourceName() override;
    KelProjectElement* getListObject(const KelData& value, KelProjectElement* source, bool makeNew) override;
    KelData getValue(long index) override;
    KelTable& getProperties(bool forBuilder) override;
};

class KelColorSeqEl : public KelResSeqEl {
public:
    KelColorSeqEl();
    explicit KelColorSeqEl(const KelAtom& name);
    KelColorSeqEl(const KelAtom& name, const KelTypedSeq& values);
    KelColorSeqEl(const KelColorSeqEl& other);
    ~KelColorSeqEl() override;
    KelColorSeqEl& operator=(const KelColorSeqEl& other);

    KEL_GET_SDO(KelColorSeqEl)
    KEL_SET_EQUALTO(KelColorSeqEl)

    KelResourceElMgr* getList() override;
    KelAtom getValidResourceName() override;
    KelProjectElement* getListObject(const KelData& value, KelProjectElement* source, bool makeNew) override;
    KelData getValue(long index) override;
    KelTable& getProperties(bool forBuilder) override;
};

class KelEnumEl : public KelResSeqEl {
public:
    KelEnumEl();
    explicit KelEnumEl(const KelAtom& name);
    KelEnumEl(const KelAtom& name, const KelTypedSeq& tags);
    KelEnumEl(const KelEnumEl& other);
    ~KelEnumEl() override;
    KelEnumEl& operator=(const KelEnumEl& other);

    KEL_GET_SDO(KelEnumEl)
    KEL_SET_EQUALTO(KelEnumEl)

    KelResourceElMgr* getList() override;
    KelType getResourceType() override { return kelEnumType; }
    KelAtom getValidResourceName() override;
    KelProjectElement* getListObject(const KelData& value, KelProjectElement* source, bool makeNew) override;
    KelData getValue(long index) override;
    KelTable& getProperties(bool forBuilder) override;
};

// A string of a string list or a tag of an enumeration; also the palette's
// "String", through which new items and lists are added.
class KelStringEl : public KelProjectElement {
public:
    KelStringEl();
    KelStringEl(const KelData& value, KelResSeqEl* parent);
    KelStringEl(const KelStringEl& other);
    ~KelStringEl() override;
    KelStringEl& operator=(const KelStringEl& other);

    KEL_GET_SDO(KelStringEl)
    KEL_SET_EQUALTO(KelStringEl)

    KelTable& getProperties(bool forBuilder) override;
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool canDelete(bool interactiveDelete) override;
    bool deleteSelf(bool confirm) override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;

    // The sequence that holds the item while it holds it; null for a
    // prototype and once the item has left its sequence.
    KelResSeqEl* getParent() const;

private:
    friend class KelResSeqEl;
    KelResSeqEl* fParent { nullptr };
};

class KelColorEl : public KelProjectElement {
public:
    KelColorEl() = default;
    KelColorEl(const KelData& value, KelResSeqEl* parent);
    KelColorEl(const KelColorEl& other);
    ~KelColorEl() override;
    KelColorEl& operator=(const KelColorEl& other);

    KEL_GET_SDO(KelColorEl)
    KEL_SET_EQUALTO(KelColorEl)

    KelTable& getProperties(bool forBuilder) override;
    using KelProjectElement::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    void computeName() override;
    bool deleteSelf(bool confirm) override;

    KelResSeqEl* getParent() const;
    KelColor getColor() const { return fColor; }

private:
    friend class KelResSeqEl;
    KelResSeqEl* fParent { nullptr };
    KelColor fColor;
};

class KelImageListEl : public KelResourceEl {
public:
    KelImageListEl();
    explicit KelImageListEl(const KelAtom& name);
    KelImageListEl(const KelAtom& name, KelTable& saved);
    KelImageListEl(const KelImageListEl& other);
    ~KelImageListEl() override;
    KelImageListEl& operator=(const KelImageListEl& other);

    KEL_GET_SDO(KelImageListEl)
    KEL_SET_EQUALTO(KelImageListEl)

    KelResourceElMgr* getList() override;
    bool validName(const KelString& name) override;
    KelType getResourceType() override { return kelTableType; }
    bool resourceExists(const KelAtom& name) override;
    using KelResourceEl::setProperty;
    bool setProperty(const KelAtom& key, KelData& value) override;
    KelTable& getProperties(bool forBuilder) override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;
    void computeDependencies(bool withdraw) override;
    void deleteDependency(KelProjectElement* gone) override;
    // Follows the rename of a bitmap it uses.
    void changeDependencyName(KelProjectElement* renamed, const KelAtom& oldName, const KelAtom& newName) override;

    // A new description the caller owns.
    KelImageListData* getImageListData();

    KelRef<KelBitmap> fImageBitmap;
    KelRef<KelBitmap> fMaskBitmap;
    int fColumnWidth { 1 };
    KelColor fMaskColor;
    short fMaskType { 0 };

private:
    void updateBitmapDependency(KelBitmap* replacement, KelRef<KelBitmap>& member);
};
