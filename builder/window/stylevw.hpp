// The styles tab of the project window and the project's "Style Table".
// KelStylesInfoAdp reads the table when a project opens, keeps the project
// style list ("System", "Same As Parent", then the stored styles) and writes
// the styles back parents first, in the order KelStylesInfoIterator walks
// them. KelStylesView shows the list alphabetically or as the inheritance
// tree, makes new styles from the "Style" prototype and re-parents them by
// dragging in the tree; KelStylesTreeAdp gives its rows their children.
#pragma once

#include "project/projectadp.hpp"
#include "window/projview.hpp"
#include "window/styleel.hpp"

#include <hookslot.hpp>

#include <vector>

class KelStylesView : public KelProjectView {
public:
    KelStylesView();
    // The tab part only: the lists start empty.
    KelStylesView(const KelStylesView& other);
    ~KelStylesView() override;
    KelStylesView& operator=(const KelStylesView& other);

    KEL_GET_SDO(KelStylesView)
    KEL_SET_EQUALTO(KelStylesView)

    using KelProjectView::createProjectElement;

    // --- the tab's operations, in this order
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    // A new style derived from the source ("System" for the prototype),
    // named "Style<n>" with the first free number.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* source, bool select) override;
    void inspect() override { }
    KelObjectDataArray* getHierarchyView() override { return &fHierarchicalView; }
    // The project style list itself.
    KelObjectDataArray* getAlphabeticalView() override;
    KelObjectDataArray* getCustomView() override { return &fUserView; }
    void setProject(KelProject* project) override;
    void openProject() override;
    // Unregisters the runtime styles the project made.
    void closeProject() override;
    void projectViewSelected() override;
    void removeProjectElement(KelProjectElement*) override { }
    KelProjViewTreeAdp* getTreeAdapter() override { return fTreeAdapter; }

    // --- the tab's own
    // The top-level styles, in list order: those under "System" and those
    // that cannot stand under their parent.
    void buildHierarchicalView();
    // At the end of the top level or of its parent's sub-styles.
    void addToHierarchy(KelStyleEl* style);
    void setUpAddElements() { }
    bool hierarchyBuilt() const { return fHierarchyBuilt; }
    bool showsHierarchy() const { return static_cast<int>(fViewType) == 1; }

    // The tab's factory list: the "Style" prototype.
    static KelArray<KelProjectElement>& addStyleList();

    KelArray<KelStyleEl> fAlphabeticalView;
    KelArray<KelStyleEl> fHierarchicalView;
    KelArray<KelProjectElement> fUserView;

private:
    // The style the drop lands on: the parent's sub-style at the drop index
    // when the parent is a style, else the shown view's entry there.
    KelStyleEl* dropTarget(KelProjectElement* parent, long index);

    bool fHierarchyBuilt { false };
};

class KelStylesTreeAdp : public KelProjViewTreeAdp {
public:
    KelStylesTreeAdp() = default;
    KelStylesTreeAdp(const KelStylesTreeAdp& other) : KelProjViewTreeAdp(other) { }
    ~KelStylesTreeAdp() override;
    KelStylesTreeAdp& operator=(const KelStylesTreeAdp& other);

    KEL_GET_SDO(KelStylesTreeAdp)
    KEL_SET_EQUALTO(KelStylesTreeAdp)

    using KelProjViewTreeAdp::expandChildren;

    void filterChanged() override;
    // Once, while a project is open: the "Style" prototype.
    void buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& list) override;
    void expandChildren(KelProjViewEl* row, KelStyleEl* style) override;
    void expandChildren(KelProjViewEl* row, KelStylesView* tab) override;
    void expandChildren(const KelAtom& className, KelProjViewEl* row) override;
};

class KelStylesInfoAdp;

class KelStylesInfoIterator : public KelProjInfoIterator {
public:
    KelStylesInfoIterator() = default;
    // The iterator of `adapter`; its list stays empty until the first reset.
    explicit KelStylesInfoIterator(KelStylesInfoAdp& adapter) : fAdapter(&adapter) { }
    KelStylesInfoIterator(const KelStylesInfoIterator&) = default;
    KelStylesInfoIterator& operator=(const KelStylesInfoIterator&) = default;
    bool isDone() override { return fPosition >= static_cast<long>(fStyles.size()); }
    // The styles again, parents first.
    void reset() override;
    void next() override { ++fPosition; }
    long countItems() override { return static_cast<long>(fStyles.size()); }
    KelProjectElement* getCurrentElement() override;

    // Every user style of the list, depth first from the top level; a style
    // the walk did not reach comes after it, so that none is lost.
    void buildStyleList(KelArray<KelStyleEl>& list);
    // The style, unless listed already, then its sub-styles.
    void addStyleToList(KelStyleEl* style);

protected:
    KelStylesInfoAdp* fAdapter { nullptr };

private:
    std::vector<KelRef<KelStyleEl>> fStyles;
};

class KelStylesInfoAdp : public KelProjectInfoAdp {
public:
    KelStylesInfoAdp();
    KelStylesInfoAdp(const KelStylesInfoAdp& other);
    ~KelStylesInfoAdp() override;
    KelStylesInfoAdp& operator=(const KelStylesInfoAdp& other);

    KEL_GET_SDO(KelStylesInfoAdp)
    KEL_SET_EQUALTO(KelStylesInfoAdp)

    // Told as the adapter's style list goes, so that the style toolbars
    // bound to it let go first; the toolbar fills it.
    static KelHookSlot<void (*)(const KelObjectDataArray* list)> fStyleListGoingFunc;

    using KelProjectElement::getProperties;

    KelObjectDataArray* getView() override { return &fStyles; }
    void openProject(KelTable& projectTable) override;
    void closeProject() override;
    void getProperties(KelTable& projectTable, bool forDisplay, bool multiUser) override;
    KelProjInfoIterator& getProjInfoIterator() override { return fIterator; }
    bool canDoSaveProject() override { return false; }

    // The project style list.
    KelArray<KelStyleEl> fStyles;

private:
    void superSelected(KelProbeObject*);

    // Each adapter, a copy too, keeps an iterator of its own.
    KelStylesInfoIterator fIterator { *this };
};
