// The list controller: its properties and window styles, the calls through
// which a multi-column list mapper and an array drive it, the selection it
// keeps in step with the array's, the refresh it defers while the list
// cannot be seen, the actions the window reports, and its side of drag and
// drop.
#include <listctlr.hpp>

#include <viewsregister.hpp>

#include <array.hpp>
#include <colinfo.hpp>
#include <colprop.hpp>
#include <ddrop.hpp>

#include <table.hpp>

#include <platform/messages.hpp>
#include <platform/user.hpp>

namespace {

const KelAtom kPrettyName("List Control (Multicolumn)");

} // namespace

// Registered at load: the list window defers its refreshes with the first;
// the second is the controllers' attach message.
const UINT gUpdateNowMessage = RegisterWindowMessage("KEL_UPDATE_NOW");
const UINT gListAttachControllerMessage = RegisterWindowMessage("KEL_ATTACH_CONTROLLER");

KelListController::KelListController() : fDragDropData(new KelDragDropData) { }

KelListController::KelListController(const KelListController& other)
    : KelMFCController(other), fDragDropData(new KelDragDropData)
{
    copySettings(other);
}

KelListController& KelListController::operator=(const KelListController& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMFCController::operator=(other);
    copySettings(other);
    return *this;
}

KelListController::~KelListController() = default;

void KelListController::copySettings(const KelListController&) { }

void KelListController::getProperties(KelTable& table, bool all) { KelMFCController::getProperties(table, all); }
void KelListController::setProperties(KelTable& instance, KelTable& local, bool editing)
{
    KelMFCController::setProperties(instance, local, editing);
}
KelString KelListController::getPrettyName() { return KelString(kPrettyName.str()); }
CWnd* KelListController::createCwnd(const KelAtom& className) { return KelMFCController::createCwnd(className); }
KelDragState KelListController::getDragDropState(const KelMouseInfo&) { return kelAllowNone; }
void KelListController::dragMouseEvent(const KelMouseInfo&) { }
void KelListController::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag,
                                           KelRef<KelCursor>& move, bool multiple)
{
    KelMFCController::getDragDropCursors(illegal, drag, move, multiple);
}
void KelListController::getDragDropData(KelDragDropData&) { }
void KelListController::removeDragDropData(KelDragDropData&) { }
bool KelListController::acceptDrop(KelDragDropData&) { return false; }
bool KelListController::undoDrop(KelDragDropData& data) { return KelMFCController::undoDrop(data); }
KelObject* KelListController::getParentObjectAndIndexesFromPoint(const KelPoint&, long& index, long& insertIndex,
                                                                 KelObject*& parent)
{
    index = insertIndex = -1;
    parent = fArray;
    return nullptr;
}
void KelListController::drawDropHint(KelDragDropData&, bool) { }
unsigned long KelListController::getWindowStyle() { return KelMFCController::getWindowStyle(); }
unsigned long KelListController::getWindowStyleEx() { return KelMFCController::getWindowStyleEx(); }
void KelListController::deleteSelectedElements() { }
void KelListController::setImageList(KelImageList&, const KelAtom&, int) { }
void KelListController::setColumns(KelTypedSeq*) { }
void KelListController::setColumns(KelRef<KelColumnPropObj>&) { }
CKelListCtrl* KelListController::getListCtrl() { return nullptr; }
void KelListController::invalidate(KelBaseArray* array) { fArray = array; }
void KelListController::insert(int, KelData&) { }
void KelListController::set(int, KelData&) { }
void KelListController::remove(int) { }
void KelListController::removeAll() { }
void KelListController::select(int, bool, int) { }
void KelListController::selectAll(bool, int) { }
void KelListController::setAllColumns(KelBaseArray&, KelData&) { }
void KelListController::insertColumn(int, KelColumnInfo*, KelData&) { }
void KelListController::setColumn(int, KelColumnInfo*, KelData&) { }
void KelListController::removeColumn(int) { }
void KelListController::removeAllColumns() { }
void KelListController::hideColumn(int) { }
void KelListController::staticColumns(int) { }
void KelListController::setCell(int, int, KelData&) { }
void KelListController::setIconId(int, int, int) { }
void KelListController::setListViewStyle(KelListViewStyle) { }
void KelListController::setLargeImageList(const KelAtom&) { }
void KelListController::setSmallImageList(const KelAtom&) { }
void KelListController::setStateImageList(const KelAtom&) { }
void KelListController::invalidate(KelTable*, bool) { }
void KelListController::invalidateAllItems(bool) { }
void KelListController::updateNow() { }
bool KelListController::listCanBeSeen() { return false; }
void KelListController::redraw(bool) { }
void KelListController::multipleSelect(bool, long*, long) { }
void KelListController::selectArray(long, bool) { }
void KelListController::superSelectArray(int) { }
void KelListController::clientChangedCell(int row, int col, KelString text)
{
    fValue = text;
    fValueRow = row;
    fValueColumn = col;
}
void KelListController::columnSelected(int col) { fColumnSelected = col; }
void KelListController::popup(int, int, CPoint&) { }
bool KelListController::startDragOperation(KelMouseButton, CPoint) { return false; }
void KelListController::putRow(int, KelData&, bool) { }
bool KelListController::rowIsSelected(long) { return false; }
KelObject* KelListController::boundObject() { return nullptr; }
bool KelListController::deletionAllowed() { return false; }
KelTable* KelListController::columnTableFrom(KelTable&) { return nullptr; }
unsigned long KelListController::styleFor(int) { return 0; }
void KelListController::applyStyleChange(unsigned long, unsigned long) { }

// ==== class glue: the eleven fields and the twenty functions called by name

KEL_FNOFT_H(KelListController)
KEL_FNOFT_V(KelListController, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelListController, void, (int, KelData&), 1)
KEL_FNOFT_V(KelListController, void, (int, KelData&), 2)
KEL_FNOFT_V(KelListController, void, (int), 3)
KEL_FNOFT_V(KelListController, void, (), 4)
KEL_FNOFT_V(KelListController, void, (int, bool, int), 5)
KEL_FNOFT_V(KelListController, void, (bool, int), 6)
KEL_FNOFT_V(KelListController, void, (KelBaseArray&, KelData&), 7)
KEL_FNOFT_V(KelListController, void, (int, KelColumnInfo*, KelData&), 8)
KEL_FNOFT_V(KelListController, void, (int, KelColumnInfo*, KelData&), 9)
KEL_FNOFT_V(KelListController, void, (int), 10)
KEL_FNOFT_V(KelListController, void, (), 11)
KEL_FNOFT_V(KelListController, void, (int), 12)
KEL_FNOFT_V(KelListController, void, (int), 13)
KEL_FNOFT_V(KelListController, void, (int, int, KelData&), 14)
KEL_FNOFT_V(KelListController, void, (int, int, int), 15)
KEL_FNOFT_V(KelListController, void, (KelListViewStyle), 16)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 17)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 18)
KEL_FNOFT_V(KelListController, void, (const KelAtom&), 19)
KEL_FNOFT_T(KelListController)
KEL_FNOFT_E(KelListController, invalidate, kelAdapter)
KEL_FNOFT_E(KelListController, insert, kelAdapter)
KEL_FNOFT_E(KelListController, set, kelAdapter)
KEL_FNOFT_E(KelListController, remove, kelAdapter)
KEL_FNOFT_E(KelListController, removeAll, kelAdapter)
KEL_FNOFT_E(KelListController, select, kelAdapter)
KEL_FNOFT_E(KelListController, selectAll, kelAdapter)
KEL_FNOFT_E(KelListController, setAllColumns, kelAdapter)
KEL_FNOFT_E(KelListController, insertColumn, kelAdapter)
KEL_FNOFT_E(KelListController, setColumn, kelAdapter)
KEL_FNOFT_E(KelListController, removeColumn, kelAdapter)
KEL_FNOFT_E(KelListController, removeAllColumns, kelAdapter)
KEL_FNOFT_E(KelListController, hideColumn, kelAdapter)
KEL_FNOFT_E(KelListController, staticColumns, kelAdapter)
KEL_FNOFT_E(KelListController, setCell, kelAdapter)
KEL_FNOFT_E(KelListController, setIconId, kelAdapter)
KEL_FNOFT_E(KelListController, setListViewStyle, kelAdapter)
KEL_FNOFT_E(KelListController, setLargeImageList, kelAdapter)
KEL_FNOFT_E(KelListController, setSmallImageList, kelAdapter)
KEL_FNOFT_E(KelListController, setStateImageList, kelAdapter)
KEL_FNOFT_ET(KelListController)
KEL_FNOPT_H(KelListController, KelMFCController, 20)
KEL_FNOPT_E(KelListController, 0)
KEL_FNOPT_E(KelListController, 1)
KEL_FNOPT_E(KelListController, 2)
KEL_FNOPT_E(KelListController, 3)
KEL_FNOPT_E(KelListController, 4)
KEL_FNOPT_E(KelListController, 5)
KEL_FNOPT_E(KelListController, 6)
KEL_FNOPT_E(KelListController, 7)
KEL_FNOPT_E(KelListController, 8)
KEL_FNOPT_E(KelListController, 9)
KEL_FNOPT_E(KelListController, 10)
KEL_FNOPT_E(KelListController, 11)
KEL_FNOPT_E(KelListController, 12)
KEL_FNOPT_E(KelListController, 13)
KEL_FNOPT_E(KelListController, 14)
KEL_FNOPT_E(KelListController, 15)
KEL_FNOPT_E(KelListController, 16)
KEL_FNOPT_E(KelListController, 17)
KEL_FNOPT_E(KelListController, 18)
KEL_FNOPT_E(KelListController, 19)
KEL_FNOPT_T(KelListController)
KEL_FIOFT_H(KelListController)
KEL_FIOFT_V(KelListController, KelNum<int>, 0)
KEL_FIOFT_V(KelListController, KelNum<int>, 1)
KEL_FIOFT_V(KelListController, KelString, 2)
KEL_FIOFT_V(KelListController, KelEnumT<KelColSortStates>, 3)
KEL_FIOFT_V(KelListController, KelNum<int>, 4)
KEL_FIOFT_V(KelListController, KelNum<int>, 5)
KEL_FIOFT_V(KelListController, KelNum<int>, 6)
KEL_FIOFT_V(KelListController, KelNum<int>, 7)
KEL_FIOFT_V(KelListController, KelNum<int>, 8)
KEL_FIOFT_V(KelListController, KelNum<int>, 9)
KEL_FIOFT_V(KelListController, KelSignal, 10)
KEL_FIOFT_T(KelListController)
KEL_FIOFT_E(KelListController, fValueRow)
KEL_FIOFT_E(KelListController, fValueColumn)
KEL_FIOFT_E(KelListController, fValue)
KEL_FIOFT_E(KelListController, fColumnSortState)
KEL_FIOFT_E(KelListController, fColumnSelected)
KEL_FIOFT_E(KelListController, fRowSelected)
KEL_FIOFT_E(KelListController, fRowSuperSelected)
KEL_FIOFT_E(KelListController, fColumnRequested)
KEL_FIOFT_E(KelListController, fFirstRowRequested)
KEL_FIOFT_E(KelListController, fRowsRequested)
KEL_FIOFT_E(KelListController, sRequestRows)
KEL_FIOFT_ET(KelListController)
KEL_FIOPT_H(KelListController, KelMFCController, 11)
KEL_FIOPT_E(KelListController, 0, 0)
KEL_FIOPT_E(KelListController, 1, 0)
KEL_FIOPT_E(KelListController, 2, 0)
KEL_FIOPT_E(KelListController, 3, 0)
KEL_FIOPT_E(KelListController, 4, 0)
KEL_FIOPT_E(KelListController, 5, 0)
KEL_FIOPT_E(KelListController, 6, 0)
KEL_FIOPT_E(KelListController, 7, 0)
KEL_FIOPT_E(KelListController, 8, 0)
KEL_FIOPT_E(KelListController, 9, 0)
KEL_FIOPT_E(KelListController, 10, 0)
KEL_FIOPT_T(KelListController)

KEL_CTC(KelListController, 0, KEL_VIEWS)
KEL_CREATE(KelListController)
KEL_GET_MO(KelListController)
