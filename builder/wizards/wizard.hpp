// The gallery's wizards. KelTemplateWizard opens a dropped template's view
// pictures and relocates its resource files; KelSubprojectWizard merges a
// template that is itself a small project into the open one: it gives every
// clashing class, enumeration tag, resource and style of the template a
// free name, rewrites the template's references to it, adds the classes,
// resources and styles, and puts the template's view into the dialog under
// the drop point. The project, class, member and value wizards derive from
// these two.
#pragma once

#include <atom.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <color.hpp>
#include <filepath.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <functional>
#include <memory>

class KelClassEl;
class KelClassViewPictureMgr;
class KelContainer;
class KelFilePath;
class KelResourceElMgr;
class KelSeq;
class KelStyleEl;
class KelTabItem;
class KelTable;
class KelView;

class KelTemplateWizard : public KelObject {
public:
    KelTemplateWizard();
    // A copy gets a picture manager of its own holding copies of the
    // original's pictures, so no manager is freed by two wizards.
    KelTemplateWizard(const KelTemplateWizard& other);
    KelTemplateWizard& operator=(const KelTemplateWizard& other);
    ~KelTemplateWizard() override;

    KEL_GET_SDO(KelTemplateWizard)
    KEL_SET_EQUALTO(KelTemplateWizard)

    virtual bool processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                                 bool insertMode);
    virtual bool processTemplateResources(KelRef<KelTabItem> item);

    KelClassViewPictureMgr* pictureManager() const { return fPictureMgr.get(); }

    // The path of the item's template file; the gallery tool answers it from
    // its template folder. Until then the item's own file path.
    static KelHookSlot<KelFilePath (*)(KelTabItem& item)> fTemplatePathFunc;
    // Copies the template's resource files beside the project; the gallery
    // tool does it. Until then nothing is copied, and that is no failure.
    static KelHookSlot<bool (*)(KelTabItem& item, const KelFilePath& projectPath)> fRelocateResourcesFunc;

protected:
    virtual bool getUserInput(KelTabItem* item, KelTable* table);

    std::unique_ptr<KelClassViewPictureMgr> fPictureMgr;
};

class KelSubprojectWizard : public KelTemplateWizard {
public:
    KelSubprojectWizard() = default;
    KelSubprojectWizard(const KelSubprojectWizard& other) = default;
    KelSubprojectWizard& operator=(const KelSubprojectWizard& other) = default;
    ~KelSubprojectWizard() override = default;

    KEL_GET_SDO(KelSubprojectWizard)
    KEL_SET_EQUALTO(KelSubprojectWizard)

    bool processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                         bool insertMode) override;

    bool fWarnIfNoView { false };

    // The two names every rename walk reads: the old and the new.
    static KelAtom fRenameFrom;
    static KelAtom fRenameTo;

protected:
    bool getUserInput(KelTabItem* item, KelTable* table) override;

    virtual void insertToProject(KelRef<KelTabItem> item, KelTable* subproject);
    virtual void insertToView(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                              bool insertMode, KelTable* subproject);
    virtual void injectViewChild(KelRef<KelView> view, KelRef<KelContainer> container, KelRect& dropRect,
                                 bool insertMode);
    virtual KelRef<KelView> getViewChild(KelTable* typesList);
    virtual bool handleDependencyInjection(KelRef<KelTabItem> item, KelTable* subproject, bool skipPrimary);
    virtual KelTable* findPrimaryClass(KelTable* typesList);
    virtual void injectClass(KelTable* classTable);
    virtual void injectAllClasses(KelTable* typesList, bool skipPrimary);
    virtual void injectFieldIntoClass(KelTable* fieldTable, KelClassEl* target);
    virtual void injectFunctionIntoClass(KelTable* functionTable, KelClassEl* target);
    virtual void injectResources(KelRef<KelTabItem> item, KelTable* subproject);
    virtual void injectStyles(KelTable* subproject);
    virtual void ensureFunctionSignaturesAreUpdated(KelTable* typesList, KelAtom& newName, KelAtom& oldName);
    virtual void makeClassNamesUnique(KelTable* typesList, bool skipPrimary);
    virtual void makeResourcesNamesUnique(KelTable* kindTable, KelTable* subproject, KelResourceElMgr* manager,
                                          KelAtom kind);
    virtual void makeStylesNamesUnique(KelTable* styleTable, KelTable* subproject,
                                       KelArray<KelStyleEl> projectStyles);
    virtual void processResourceStyleNames(KelTable* subproject);
    virtual bool styleNameExists(KelArray<KelStyleEl> styles, KelAtom name);
    virtual KelAtom generateUniqueStyleName(KelArray<KelStyleEl> styles);
    virtual void changeNameInTable(KelTable* table, KelAtom oldName, KelAtom newName);

private:
    bool addElementToProject(long projectIndex, KelTable* classTable, KelString name, bool isEnumeration);
    void makeSureEnumTagsAreUnique(KelTable* classTable);
    void makeClassCHFilesNamesUnique(KelTable* classTable, KelString name, bool isEnumeration);
    bool addResourceAnyWay(KelSeq* resource, KelTable* subproject, KelAtom kind, KelResourceElMgr* manager);
    bool bitmapFileNamesAreSame(KelTable* bitmapList, long index, KelAtom name);

    // The subproject being merged, so that new names are free in it too.
    KelTable* fSubproject { nullptr };
    // The style table of the subproject while its styles are renamed.
    KelTable* fStyleTable { nullptr };
};

// The rename walk's callback for KelTable::recursiveTraverse: a key, an
// atom or text value, or a resource reference named fRenameFrom takes
// fRenameTo, each value keeping its kind. Always goes on.
bool kelRenameTableEntry(KelTable* table, long index, void*);

// The first of base1, base2, ... that `taken` refuses.
KelAtom kelFreeName(const KelString& base, const std::function<bool(const KelAtom&)>& taken);
