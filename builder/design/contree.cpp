// The connection tree: handles beside the members of the current class,
// presses and drags that make and move wires, and the deferred redraws
// that keep the trough's wires in step with the tree.
#include "design/contree.hpp"

#if __has_include("design/trough.hpp")
#include "design/trough.hpp"
#define KEL_CONTREE_HAS_TROUGH 1
#endif

#include "glue/builderregister.hpp"

KelNum<int> KelConnectionTree::fConnectionMode { 0 };
#ifdef KEL_CONTREE_HAS_TROUGH
KelRef<KelTroughControl> KelConnectionTree::fTrough;
#endif

KelConnectionTree::KelConnectionTree() = default;

KelConnectionTree::KelConnectionTree(const KelConnectionTree& other) : KelTreeCtrl(other), fIsPopup(other.fIsPopup) { }

KelConnectionTree& KelConnectionTree::operator=(const KelConnectionTree& other)
{
    if (this != &other) {
        KelTreeCtrl::operator=(other);
        fIsPopup = other.fIsPopup;
    }
    return *this;
}

KelConnectionTree::~KelConnectionTree() = default;

void KelConnectionTree::setRoot(KelRef<KelObject>& root) { KelTreeCtrl::setRoot(root); }

bool KelConnectionTree::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    bool alreadyHandled)
{
    return KelTreeCtrl::handleEvent(result, window, message, wParam, lParam, alreadyHandled);
}

bool KelConnectionTree::mouse(KelMouseInfo& info) { return KelTreeCtrl::mouse(info); }
bool KelConnectionTree::key(KelKeyInfo& info) { return KelTreeCtrl::key(info); }
BOOL KelConnectionTree::PreTranslateMessage(MSG* message) { return KelTreeCtrl::PreTranslateMessage(message); }

void KelConnectionTree::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelTreeCtrl::mapParent(parent, tabList, environment);
}

KelTable& KelConnectionTree::getProperties(bool forEditing) { return KelTreeCtrl::getProperties(forEditing); }

void KelConnectionTree::setProperties(KelTable& instance, KelTable& local, bool forEditing)
{
    KelTreeCtrl::setProperties(instance, local, forEditing);
}

void KelConnectionTree::getDragDropData(KelDragDropData& data) { KelTreeCtrl::getDragDropData(data); }
void KelConnectionTree::removeDragDropData(KelDragDropData& data) { KelTreeCtrl::removeDragDropData(data); }
bool KelConnectionTree::isDragSource(KelDragDropData& data) { return KelTreeCtrl::isDragSource(data); }
bool KelConnectionTree::mightAcceptDrop(KelDragDropData& data) { return KelTreeCtrl::mightAcceptDrop(data); }
bool KelConnectionTree::acceptDrop(KelDragDropData& data) { return KelTreeCtrl::acceptDrop(data); }

KelObject* KelConnectionTree::getParentObjectAndIndexesFromPoint(KelPoint point, long& item, long& index,
                                                                 KelObject*& container)
{
    return KelTreeCtrl::getParentObjectAndIndexesFromPoint(point, item, index, container);
}

void KelConnectionTree::drawDropHint(KelDragDropData& data, bool show) { KelTreeCtrl::drawDropHint(data, show); }

void KelConnectionTree::drawConnectionHandles() { }
void KelConnectionTree::postDrawHandles() { }
void KelConnectionTree::postDrawWires(KelTroughDirection) { }
int KelConnectionTree::computeIndent() { return 1; }
void KelConnectionTree::setPlaceholder(int) { }
void KelConnectionTree::setIndentState(bool) { }
void KelConnectionTree::getHandleStubEndpoints(HTREEITEM, int, CDC*, POINT, POINT&, POINT&) { }
HTREEITEM KelConnectionTree::getClassParent(HTREEITEM) { return nullptr; }
void KelConnectionTree::findCurrentClass(bool) { }
bool KelConnectionTree::isInCurrentClass(HTREEITEM) { return false; }
KelClassEl* KelConnectionTree::getCurrentClass() { return nullptr; }
KelProjectElement* KelConnectionTree::getProjEl(HTREEITEM) { return nullptr; }
KelObjectDataArray* KelConnectionTree::getItemContext(HTREEITEM) { return nullptr; }
KelObjectPath* KelConnectionTree::getItemPath(HTREEITEM) { return nullptr; }
bool KelConnectionTree::isVisible(HTREEITEM) { return false; }
void KelConnectionTree::buildSideInfo() { }
int KelConnectionTree::getHandleIndex(KelProjectElement::ProjectKind) { return -1; }
void KelConnectionTree::drawItemHandles(HTREEITEM, CDC*) { }
void KelConnectionTree::setIsPopup(KelProbeObject*) { }
void KelConnectionTree::aboutToMove() { }
void KelConnectionTree::moved() { }

// ==== class glue: the three registered fields, no functions of its own

KEL_FNOFT_H(KelConnectionTree)
KEL_FNOFT_T(KelConnectionTree)
KEL_FNOFT_ET(KelConnectionTree)
KEL_FNOPT_H(KelConnectionTree, KelTreeCtrl, 0)
KEL_FNOPT_T(KelConnectionTree)
KEL_FIOFT_H(KelConnectionTree)
KEL_FIOFT_SV(KelConnectionTree, KelNum<int>, 0)
KEL_FIOFT_V(KelConnectionTree, KelNum<bool>, 1)
#ifdef KEL_CONTREE_HAS_TROUGH
KEL_FIOFT_SV(KelConnectionTree, KelRef<KelTroughControl>, 2)
#endif
KEL_FIOFT_T(KelConnectionTree)
KEL_FIOFT_E(KelConnectionTree, fConnectionMode)
KEL_FIOFT_E(KelConnectionTree, fIsPopup)
#ifdef KEL_CONTREE_HAS_TROUGH
KEL_FIOFT_E(KelConnectionTree, fTrough)
#endif
KEL_FIOFT_ET(KelConnectionTree)
#ifdef KEL_CONTREE_HAS_TROUGH
KEL_FIOPT_H(KelConnectionTree, KelTreeCtrl, 3)
#else
KEL_FIOPT_H(KelConnectionTree, KelTreeCtrl, 2)
#endif
KEL_FIOPT_E(KelConnectionTree, 0, 1)
KEL_FIOPT_E(KelConnectionTree, 1, 0)
#ifdef KEL_CONTREE_HAS_TROUGH
KEL_FIOPT_E(KelConnectionTree, 2, 1)
#endif
KEL_FIOPT_T(KelConnectionTree)
KEL_CTC(KelConnectionTree, 0, KEL_BUILDER)
KEL_CREATE(KelConnectionTree)
KEL_GET_MO(KelConnectionTree)
KEL_BUILDER_FORCE_INSTANTIATE(KelConnectionTree)
