// The project window's resources tab. KelResourcesView shows the project's
// resources as a tree: the managers under the tab's root, each manager's
// resources under it, a string list's strings under the list. New resources
// are made by dragging a prototype of the tab's factory list onto its
// manager. KelResourcesTreeAdp decides the rows' children; KelResourcesInfoAdp
// owns the project's resources root and ties it to the project's
// "Resources List", and KelResourcesInfoIterator walks the root's managers,
// the fonts last.
#pragma once

#include "project/projectadp.hpp"
#include "resources/resrces.hpp"
#include "window/projview.hpp"

class KelResourcesView : public KelProjectView {
public:
    KelResourcesView();
    KelResourcesView(const KelResourcesView& other);
    ~KelResourcesView() override;
    KelResourcesView& operator=(const KelResourcesView& other);

    KEL_GET_SDO(KelResourcesView)
    KEL_SET_EQUALTO(KelResourcesView)

    using KelProjectView::createProjectElement;

    // Nothing is dragged out of the tab; a drop is a factory prototype onto
    // the manager of its kind.
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    void computeName() override;
    // The prototype makes its resource itself; strings and colours make
    // none here.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;

    // Every arrangement shows the managers.
    KelObjectDataArray* getHierarchyView() override;
    KelObjectDataArray* getAlphabeticalView() override;
    KelObjectDataArray* getCustomView() override;
    void setProject(KelProject* project) override;
    void openProject() override;
    // The tab's factory list becomes the project's element factory.
    void projectViewSelected() override;
    void removeProjectElement(KelProjectElement*) override { }
    KelProjViewTreeAdp* getTreeAdapter() override { return fTreeAdapter; }

    virtual void setUpAddElements() { }

    // The tab's factory list: six prototypes, made once and kept for the
    // run, sorted by name.
    static KelArray<KelProjectElement>& addResourceList();

private:
    // The managers of the open project's root; null without one.
    static KelObjectDataArray* managers();
};

class KelResourcesTreeAdp : public KelProjViewTreeAdp {
public:
    KelResourcesTreeAdp() = default;
    KelResourcesTreeAdp(const KelResourcesTreeAdp& other) : KelProjViewTreeAdp(other) { }
    ~KelResourcesTreeAdp() override;
    KelResourcesTreeAdp& operator=(const KelResourcesTreeAdp& other);

    KEL_GET_SDO(KelResourcesTreeAdp)
    KEL_SET_EQUALTO(KelResourcesTreeAdp)

    using KelProjViewTreeAdp::expandChildren;

    void filterChanged() override { }
    // Only into an empty list: the six prototypes, by name.
    void buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list) override;
    void expandChildren(KelProjViewEl* row, KelResourcesView* element) override;
    void expandChildren(KelProjViewEl* row, KelBitmaps* element) override;
    void expandChildren(KelProjViewEl* row, KelCursors* element) override;
    void expandChildren(KelProjViewEl* row, KelIcons* element) override;
    void expandChildren(KelProjViewEl* row, KelImageLists* element) override;
    void expandChildren(KelProjViewEl* row, KelFonts* element) override;
    void expandChildren(KelProjViewEl* row, KelStringSeqs* element) override;
    void expandChildren(KelProjViewEl* row, KelColorSeqs* element) override;
    void expandChildren(KelProjViewEl* row, KelEnums* element) override;
    void expandChildren(KelProjViewEl* row, KelStringSeqEl* element) override;
    void expandChildren(KelProjViewEl* row, KelResources*) override { }
    void expandChildren(KelProjViewEl* row, KelColorEl*) override { }
    // The resource kinds, beside what the base dispatches.
    void expandChildren(const KelAtom& className, KelProjViewEl* row) override;
};

class KelResourcesInfoIterator : public KelProjInfoIterator {
public:
    // Walks whatever root the handle holds; none is walked as empty.
    explicit KelResourcesInfoIterator(KelRef<KelResources>& root) : fRoot(root) { }
    bool isDone() override { return fPosition >= countItems(); }
    void reset() override { fPosition = 0; }
    void next() override { ++fPosition; }
    // The root's managers and the fonts, which the root does not list.
    long countItems() override;
    KelProjectElement* getCurrentElement() override;

private:
    KelRef<KelResources>& fRoot;
    long fPosition { 0 };
};

class KelResourcesInfoAdp : public KelProjectInfoAdp {
public:
    KelResourcesInfoAdp();
    // Shares the other's root.
    KelResourcesInfoAdp(const KelResourcesInfoAdp& other);
    ~KelResourcesInfoAdp() override;
    KelResourcesInfoAdp& operator=(const KelResourcesInfoAdp& other);

    KEL_GET_SDO(KelResourcesInfoAdp)
    KEL_SET_EQUALTO(KelResourcesInfoAdp)

    using KelProjectInfoAdp::getProperties;

    // A new root for each project: the newest root is the one the
    // builder's look-ups read, so an adapter made only to be listed (the
    // configuration's candidates) makes none.
    void openProject(KelTable& projectTable) override;
    void closeProject() override;
    KelTable& getPropertyList(bool forDisplay) override;
    void computeDependencies(bool propagate) override;
    KelProjInfoIterator& getProjInfoIterator() override { return *fIterator; }
    bool canDoSaveProject() override { return false; }

    // Null until a project opened.
    KelResources* getResources() const { return fResources; }

private:
    KelRef<KelResources> fResources;
    KelResourcesInfoIterator* fIterator;
};
