// KelResourceElMgr, the owner of every resource of one kind in the open
// project: it keeps them in display order, finds them by name, adds them
// (from chosen files or under a default name) and deletes them once their
// dependents are resolved. The eight kinds derive from it; the resources
// root names the open project's manager of each kind in
// KelResourceElMgr::fProjectManagers, where the facade's getters read it.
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

    KelObjectDataArray* getView() override { return &fResources; }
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

extern template class KelArray<KelResourceEl>;
