// The project window's tabs and their trees. KelProjectView is the base of
// every tab: the project it shows, the root of its classic tree, the chosen
// arrangement, the tab's tree adapter and root row, the factory lists of
// element types, and what the tab last had selected, so that it selects it
// again when it comes to front. KelProjViewEl is one row of a tab's tree:
// it listens to its element and mirrors its label, image and read-only
// state; KelProjElList is an invisible row that listens to further elements
// for a visible one. KelProjViewTreeAdp decides which children a row has,
// expands rows lazily and keeps them in step with the elements.
#pragma once

#include "glue/bldenums.hpp"
#include "project/projel.hpp"

#include <enumt.hpp>

#include <vector>

class KelBitmaps;
class KelClassEl;
class KelColorEl;
class KelColorSeqs;
class KelControlConnection;
class KelCPPEl;
class KelCursors;
class KelDialogEl;
class KelEnums;
class KelFieldEl;
class KelFileEl;
class KelFileListEl;
class KelFileView;
class KelFonts;
class KelFunctionEl;
class KelHPPEl;
class KelIcons;
class KelImageLists;
class KelJavaControlConnection;
class KelJavaDialogEl;
class KelMapperEl;
class KelMenuEl;
class KelMFCControlConnection;
class KelObjectConnection;
class KelProject;
class KelProjElSelectMgr;
class KelProjViewEl;
class KelProjViewTreeAdp;
class KelResources;
class KelResourcesView;
class KelStringSeqEl;
class KelStringSeqs;
class KelStyleEl;
class KelStylesView;
class KelTypesView;

class KelProjectView : public KelAdapter {
public:
    KelProjectView();
    // The element part only: the tab's own members start empty.
    KelProjectView(const KelProjectView& other);
    // Lets go of the row tree first, then disconnects.
    ~KelProjectView() override;
    KelProjectView& operator=(const KelProjectView& other);

    KEL_GET_SDO(KelProjectView)
    KEL_SET_EQUALTO(KelProjectView)

    using KelProjectElement::createProjectElement;
    using KelProjectElement::isReadOnly;

    // --- the element's operations
    // The rows of the arrangement `fViewType` names; null outside 0..2.
    KelObjectDataArray* getView() override;
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;
    void isReadOnly(bool readOnly) override;
    bool isReadOnly() override;

    // --- the tab's own, in this order
    virtual KelObjectDataArray* getHierarchyView();
    virtual KelObjectDataArray* getAlphabeticalView();
    virtual KelObjectDataArray* getCustomView();
    virtual KelObject* getRoot();
    // The classic tree's selection.
    virtual void setCurrentSelect(KelObject* current, KelProjectElement* parent, long index);
    virtual void setProject(KelProject* project);
    virtual void openProject();
    virtual void closeProject();
    // The tab came to front: it selects again what it had selected.
    virtual void projectViewSelected();
    virtual KelRef<KelProjectElement> createProjectElement(KelProjectElement* element, KelClassEl* owner, bool select);
    virtual void projectElementAdded(KelProjectElement* element);
    virtual void removeProjectElement(KelProjectElement* element);
    virtual void setSelectedSet(KelProjectElement* element);
    // Forgets the selected element when it, or the class that owns it,
    // goes.
    virtual void elementRemoved(KelProjectElement* element);
    virtual KelProjViewTreeAdp* getTreeAdapter();

    // --- the rest
    // The arrangement buttons: every view of fRoot is built again.
    void viewChanged(int viewType);
    bool hasBeenSelected() const { return fHasBeenSelected; }
    bool projectIsOpen() const { return fProjectOpen; }
    // What the tree last reported as selected; null after a rebuild drops
    // those rows.
    KelObject* getSelectedRow() const;
    KelObject* getParentRow() const;
    void setSelectedRows(KelObject* row, KelObject* parent);
    KelProjectElement* getSelectedElement() const { return fSelectedElement; }

    // The five factory lists, made with the first tab and pointed at by
    // the project; the frame lets them go when the builder exits.
    static void makeFactoryLists();
    static void releaseFactoryLists();
    // A row goes: no tab keeps it as its selected or parent row.
    static void rowGoing(KelObject* row);

    // --- published fields, in this order; the inherited fType, the root
    // row's image, is published again after fViewType
    KelRef<KelProject> fProject;
    KelRef<KelObject> fRoot;
    KelNum<int> fViewType;
    static KelRef<KelArray<KelProjectElement>> fProjElFactory;
    static KelNum<int> fFactoryType;
    static KelNum<bool> fShowSuperClass;
    static KelRef<KelArray<KelProjectElement>> fProjects;
    static KelRef<KelArray<KelProjectElement>> fRuntimes;
    static KelRef<KelArray<KelProjectElement>> fExtensions;
    static KelRef<KelArray<KelProjectElement>> fCandidates;
    KelNum<bool> fShowPrimitives { true };
    KelNum<bool> fShowProject { true };
    KelNum<bool> fShowRuntime { false };
    KelNum<bool> fShowExtensions { false };
    KelNum<bool> fShowCandidates { false };
    KelRef<KelProjViewEl> fProjViewRoot;
    KelRef<KelProjViewTreeAdp> fTreeAdapter;

private:
    KelProjElSelectMgr* selectManager() const;

    bool fProjectOpen { false };
    bool fHasBeenSelected { false };
    // Rows are not held: a row that goes while recorded is forgotten
    // (rowGoing). The selected element is held, so that an element that
    // goes unannounced is never reached through a stale pointer.
    KelObject* fSelectedRow { nullptr };
    KelObject* fParentRow { nullptr };
    KelRef<KelProjectElement> fSelectedElement;
};

class KelProjViewEl : public KelProjElClient {
public:
    // A row without element, adapter or parent.
    KelProjViewEl();
    KelProjViewEl(const KelString& label, long type, KelProjectElement* element, KelProjViewTreeAdp* adapter,
                  KelProjViewEl* parent, bool leaf);
    // Shares element, adapter and parent; no probes, no alternate row.
    KelProjViewEl(const KelProjViewEl& other);
    // Unregisters from the element and tells the adapter.
    ~KelProjViewEl() override;
    KelProjViewEl& operator=(const KelProjViewEl& other);

    KEL_GET_SDO(KelProjViewEl)
    KEL_SET_EQUALTO(KelProjViewEl)

    // --- what the element tells
    void nameChanged(KelProjectElement* element) override;
    void typeChanged(KelProjectElement* element) override;
    void enableChanged(KelProjectElement* element) override;
    void childrenChanged(KelProjectElement* element, KelObjectDataArray& array, ChildState state) override;

    // --- the row's own, in this order
    virtual KelObjectDataArray& getChildList() { return fChildren; }
    virtual bool validateChangeLabel(KelString& newLabel);
    virtual bool validateDrag(KelDragDropData& data);
    // Registers the row with a non-null element, then shows it.
    virtual void setProjectElement(KelProjectElement* element);

    // --- the tree's callbacks
    void nodeSelected(KelObject* current, KelObject* parent, long index);
    bool isDragSource(KelDragDropData& data);
    bool mightAcceptDrop(KelDragDropData& data);
    bool acceptDrop(KelDragDropData& data);
    void computeChildren(KelSignal& signal);
    void superSelected(KelNum<long>& index);

    // --- the rest
    KelProjectElement* getProjectElement() const { return fProjEl; }
    KelProjViewEl* getParent() const { return fParent; }
    void setParent(KelProjViewEl* parent) { fParent = parent; }
    KelProjViewTreeAdp* getTreeAdapter() const { return fAdapter; }
    void setIsLeafNode(bool) { }
    bool childrenComputed() const { return fChildrenComputed; }
    void childrenComputed(bool computed) { fChildrenComputed = computed; }
    // Takes the row over; the one held before is deleted.
    void setAltProjViewEl(KelProjViewEl* row);
    void removeAltProjViewEl();
    KelProjViewEl* getAltProjViewEl() const { return fAltRow; }
    // From the root down to this row.
    void getPath(KelArray<KelProjViewEl>& path);
    // The child row at `index`; null past the end.
    KelProjViewEl* childAt(long index);

    // --- published fields, in this order
    KelString fName;
    KelNum<long> fType;
    KelObjectDataArray fChildren;
    KelNum<bool> fEnable { true };
    KelRef<KelProjectElement> fProjEl;

protected:
    void installProbes();
    void removeProbes();

private:
    void computeProbe(KelProbeObject*);
    void superSelectProbe(KelProbeObject*);

    bool fChildrenComputed { false };
    KelProjViewTreeAdp* fAdapter { nullptr };
    KelProjViewEl* fAltRow { nullptr };
    long fComputeProbe { -1 };
    long fSuperSelectProbe { -1 };
    KelProjViewEl* fParent { nullptr };
};

// Listens to elements that its parent row does not show, and has the parent
// row rebuilt when their children change, without expanding or selecting.
class KelProjElList : public KelProjViewEl {
public:
    KelProjElList() = default;
    explicit KelProjElList(KelProjViewEl* parent);
    KelProjElList(const KelProjElList& other) : KelProjViewEl(other) { }
    ~KelProjElList() override;
    KelProjElList& operator=(const KelProjElList& other);

    KEL_GET_SDO(KelProjElList)
    KEL_SET_EQUALTO(KelProjElList)

    void childrenChanged(KelProjectElement* element, KelObjectDataArray& array, ChildState state) override;

    void addProjectElement(KelProjectElement* element);
    void removeProjectElement(KelProjectElement* element);
    void removeAllProjectElements();
    long elementCount() const { return static_cast<long>(fElements.size()); }

private:
    std::vector<KelProjectElement*> fElements;
};

class KelProjViewTreeAdp : public KelAdapter {
public:
    KelProjViewTreeAdp();
    // The element part only.
    KelProjViewTreeAdp(const KelProjViewTreeAdp& other);
    ~KelProjViewTreeAdp() override;
    KelProjViewTreeAdp& operator=(const KelProjViewTreeAdp& other);

    KEL_GET_SDO(KelProjViewTreeAdp)
    KEL_SET_EQUALTO(KelProjViewTreeAdp)

    // --- the adapter's own, in this order
    virtual void filterChanged();
    virtual void init(KelProject* project, KelProjectView* view);
    // A row "Project" for the view itself, whose first level is computed.
    virtual void initRoot(KelRef<KelProjViewEl>& root);
    virtual void buildFactoryPrimitiveTypes(KelArray<KelProjectElement>& factory);
    virtual KelArray<KelProjectElement>* buildFactoryProjectTypes();
    virtual void expandChildren(KelProjViewEl* row, KelControlConnection* element);
    virtual void expandChildren(KelProjViewEl* row, KelMFCControlConnection* element);
    virtual void expandChildren(KelProjViewEl* row, KelJavaControlConnection* element);
    virtual void expandChildren(KelProjViewEl* row, KelJavaDialogEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelObjectConnection* element);
    virtual void expandChildren(KelProjViewEl* row, KelMenuEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelDialogEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelStyleEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelResources* element);
    virtual void expandChildren(KelProjViewEl* row, KelStringSeqEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelStringSeqs* element);
    virtual void expandChildren(KelProjViewEl* row, KelEnums* element);
    virtual void expandChildren(KelProjViewEl* row, KelColorSeqs* element);
    virtual void expandChildren(KelProjViewEl* row, KelImageLists* element);
    virtual void expandChildren(KelProjViewEl* row, KelIcons* element);
    virtual void expandChildren(KelProjViewEl* row, KelFonts* element);
    virtual void expandChildren(KelProjViewEl* row, KelCursors* element);
    virtual void expandChildren(KelProjViewEl* row, KelBitmaps* element);
    virtual void expandChildren(KelProjViewEl* row, KelStylesView* element);
    virtual void expandChildren(KelProjViewEl* row, KelFileView* element);
    virtual void expandChildren(KelProjViewEl* row, KelResourcesView* element);
    virtual void expandChildren(KelProjViewEl* row, KelTypesView* element);
    virtual void expandChildren(KelProjViewEl* row, KelFunctionEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelFieldEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelMapperEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelFileListEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelHPPEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelCPPEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelFileEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelColorEl* element);
    virtual void expandChildren(KelProjViewEl* row, KelClassEl* element);
    // Dispatches on the element's exact class name.
    virtual void expandChildren(const KelAtom& className, KelProjViewEl* row);
    // Once: nothing when the row's children are computed.
    virtual void expandChildren(KelProjViewEl* row);
    virtual bool hasFiles();
    virtual void expandFileChildren(KelProjViewEl* row);
    virtual void childrenChanged(KelProjViewEl* row, KelProjectElement* element, KelObjectDataArray& array,
                                 KelProjElClient::ChildState state);
    virtual void processNewProjViewEl(KelProjViewEl* row, KelProjectElement* element);
    virtual void processRemovedProjViewEl(KelProjViewEl* row, KelProjectElement* element);
    // True when the adapter labels the row itself.
    virtual bool nameChanged(KelProjViewEl* row, KelProjectElement* element);
    virtual bool typeChanged(KelProjViewEl* row, KelProjectElement* element);
    // Appends for an index outside the children, else inserts there.
    virtual KelProjViewEl* addChild(KelProjViewEl* parent, KelProjectElement* element, bool leaf, long index);

    // --- the rest
    void addChildren(KelProjViewEl* parent, KelObjectDataArray& elements, bool leaf);
    // Empties and computes again the children of a row that had them,
    // telling the tree once.
    void pingProjViewEl(KelProjViewEl* row);
    // The first row whose element is `element`; -1 when none.
    static long getProjElIndex(KelObjectDataArray& rows, KelProjectElement* element);
    void resetFilter();
    KelProject* getProject() const { return fProject; }
    KelProjectView* getProjectView() const { return fView; }

    // --- published fields, in this order
    KelEnumT<KelTypeFilter> fFilterType;
    KelEnumT<KelFunctionFilter> fFunctionFilter;
    KelEnumT<KelDataFilter> fDataFilter;
    KelEnumT<KelDialogFilter> fDialogFilter;
    KelNum<bool> fShowSuperclass { false };
    KelNum<bool> fEditable { false };
    KelNum<bool> fEnable { false };

    // Cleared by code that adds elements in a batch, and set back after.
    static bool fExpandAddedElements;
    static bool fSelectAddedElements;

protected:
    // The filter as it was at the last resetFilter.
    struct FilterState {
        int filterType { 0 };
        int functionFilter { 0 };
        int dataFilter { 0 };
        int dialogFilter { 0 };
        bool showSuperclass { false };
        bool editable { false };
    };
    FilterState fLastFilter;

private:
    KelProject* fProject { nullptr };
    KelProjectView* fView { nullptr };
};

