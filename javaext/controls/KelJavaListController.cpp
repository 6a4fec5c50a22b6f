// The Java multi-column list's object: its fields for the applet and, at
// design time, a list controller over a "SysListView32" window.
#include <KelJavaListController.hpp>

#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// The text of this atom is lent to the controller inside each KelJavaListController, so the atom
// has to stay at namespace scope; with a local one a controller could be left holding a dangling
// pointer.
const KelAtom kWindowClass("SysListView32");
// Stands for an owner-draw name that was not given. It is written in place of an empty name and is
// also the default on reading, so a table without the key and a table with an empty value give the
// same result.
const KelAtom kUseDefault("Use Default");
const KelAtom kOwnerDrawClass("Owner Draw Class Name");
const KelAtom kOwnerDrawPackage("Owner Draw Package Name");

// The list controller's keys that the Java list does not have.
const KelAtom kRemovedKeys[] = {
    KelAtom("Scrollbars"),
    KelAtom("Accelerator"),
    KelAtom("Alignment"),
    KelAtom("Auto Arrange"),
    KelAtom("Caption"),
    KelAtom("Client Edge"),
    KelAtom("Do Label Wrap"),
    KelAtom("Help Context String"),
    KelAtom("Help Prompt"),
    KelAtom("Icon ID Field Name"),
    KelAtom("Image List"),
    KelAtom("Label Field Name"),
    KelAtom("Margin (Internal)"),
    KelAtom("Allow Scrolling"),
    KelAtom("Presentation Method"),
    KelAtom("Image List (Large Icon)"),
    KelAtom("Image List (Small Icon)"),
    KelAtom("Image List (State)"),
    KelAtom("Resize Horizontal"),
    KelAtom("Resize Vertical"),
    KelAtom("Selection Is Visible"),
    KelAtom("Single Selection"),
    KelAtom("Tool Tip Text"),
    KelAtom("Window Edge"),
    KelAtom("View"),
    KelAtom("Background Height"),
    KelAtom("Border Height"),
    KelAtom("Caption is Visible"),
    KelAtom("Caption Is Visible"),
    KelAtom("Drag Drop Properties"),
    KelAtom("Margin"),
    KelAtom("Right-Click Popup Name"),
};

// Turns a stored owner-draw value into a name, with the empty atom mapped to kUseDefault. A stored
// "MyDrawer" stays "MyDrawer", while an empty value becomes "Use Default", so after setProperties
// neither name field is empty.
KelAtom ownerDrawName(const KelData& value)
{
    KelAtom name(value);
    return name == KelAtom() ? kUseDefault : name;
}

} // namespace

KelJavaListController::KelJavaListController()
{
    // The controller keeps the text, not a copy: the atom's lives on.
    fListController.setWindowClassName(kWindowClass.str());
}

// Copies the base part and the four applet fields. fListController is not in the initialiser list,
// so the copy starts with a default-constructed controller of its own and takes nothing from the
// other's.
KelJavaListController::KelJavaListController(const KelJavaListController& other)
    : KelJavaObject(other), fInvalidate(other.fInvalidate), fRemove(other.fRemove), fRemoveAll(other.fRemoveAll),
      fSuperSelection(other.fSuperSelection)
{
    // The new controller has not been given its window class yet, so it is set here just as in the
    // default constructor.
    fListController.setWindowClassName(kWindowClass.str());
}

KelJavaListController::~KelJavaListController()
{
    // Called from the destructor's body, while the fields and fListController still exist; the
    // base destructor runs only after they are gone.
    disconnect(true, true);
}

KelJavaListController& KelJavaListController::operator=(const KelJavaListController& other)
{
    // Declared ahead of the self-assignment test and alive until the return, so the base
    // assignment and the field copies below all fall within its lifetime.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // fListController takes no part in the assignment, so a list window already made through this
    // object keeps the controller it was made with.
    KelJavaObject::operator=(other);
    fInvalidate = other.fInvalidate;
    fRemove = other.fRemove;
    fRemoveAll = other.fRemoveAll;
    fSuperSelection = other.fSuperSelection;
    return *this;
}

// Fills the table in layers: the base object's keys, the list controller's, the two owner-draw
// names, and last the removal of what a Java list does not have.
void KelJavaListController::getProperties(KelTable& table, bool full)
{
    KelJavaObject::getProperties(table, full);
    fListController.getProperties(table, full);
    // A name field can still be empty if setProperties has not run. Empty is turned into "Use
    // Default", the same value as the default passed below, so a name never set and one set to the
    // default are stored alike.
    const KelAtom className = fOwnerDrawClassName == KelAtom() ? kUseDefault : fOwnerDrawClassName;
    const KelAtom packageName = fOwnerDrawPackageName == KelAtom() ? kUseDefault : fOwnerDrawPackageName;
    table.setOrDefault(kOwnerDrawClass, KelData(className), KelData(kUseDefault), full);
    table.setOrDefault(kOwnerDrawPackage, KelData(packageName), KelData(kUseDefault), full);
    // Has to follow both getProperties calls, because a key written after this loop would stay in
    // the table. Keys that are absent are simply passed over, which lets the list hold both
    // "Caption is Visible" and "Caption Is Visible".
    for (const KelAtom& key : kRemovedKeys)
        table.delIfExists(key);
}

// Gives the same table to the base object and to the controller before reading the owner-draw
// names. The removed keys are not filtered on this side: the controller sees whatever the table
// holds under them.
void KelJavaListController::setProperties(KelTable& table, KelTable& defaults, bool full)
{
    KelJavaObject::setProperties(table, defaults, full);
    fListController.setProperties(table, defaults, full);
    // The defaults table is not consulted for the two names; when the key is missing the fallback
    // is "Use Default".
    fOwnerDrawClassName = ownerDrawName(table.getOrDefault(kOwnerDrawClass, KelData(kUseDefault)));
    fOwnerDrawPackageName = ownerDrawName(table.getOrDefault(kOwnerDrawPackage, KelData(kUseDefault)));
}

// The name shown is the embedded controller's own; the Java list adds none of its own.
KelString KelJavaListController::getPrettyName()
{
    return fListController.getPrettyName();
}

// Makes only the window object; the window itself comes from createSurrogateWindow, which takes
// such an object as its last argument.
CWnd* KelJavaListController::createSurrogateCwnd()
{
    return fListController.createCwnd(KelAtom());
}

// Creates the window for an existing window object. With a null object it creates nothing and
// returns 0, though the view has been handed to the controller by then.
int KelJavaListController::createSurrogateWindow(KelJavaControllerView* view, CWnd& parent, CRect& bounds,
                                                 CWnd* window)
{
    // Set before createWindow, since the system already sends messages while a window is being
    // created and the controller should know its view by then.
    fListController.setView(view);
    return window ? fListController.createWindow(parent, bounds, *window) : 0;
}

// This method and those down to setCell hand their arguments to the controller as they came; rows,
// columns and selection numbers are not range-checked here. A null array is passed on too, unlike
// in setAllColumns.
void KelJavaListController::invalidate(KelBaseArray* array)
{
    fListController.invalidate(array);
}

void KelJavaListController::insert(int row, KelData& rowData)
{
    fListController.insert(row, rowData);
}

void KelJavaListController::set(int row, KelData& rowData)
{
    fListController.set(row, rowData);
}

void KelJavaListController::remove(int row)
{
    fListController.remove(row);
}

void KelJavaListController::removeAll()
{
    fListController.removeAll();
}

void KelJavaListController::select(int row, bool state, int selectionID)
{
    fListController.select(row, state, selectionID);
}

void KelJavaListController::selectAll(bool state, int selectionID)
{
    fListController.selectAll(state, selectionID);
}

// The controller takes the array by reference, so a null pointer cannot be handed on. The call
// then does nothing, and the columns already there stay as they are.
void KelJavaListController::setAllColumns(KelBaseArray* cols, KelData& colTable)
{
    if (cols)
        fListController.setAllColumns(*cols, colTable);
}

void KelJavaListController::insertColumn(int index, KelColumnInfo* col, KelData& colTable)
{
    fListController.insertColumn(index, col, colTable);
}

void KelJavaListController::setColumn(int index, KelColumnInfo* col, KelData& colTable)
{
    fListController.setColumn(index, col, colTable);
}

void KelJavaListController::removeColumn(int col)
{
    fListController.removeColumn(col);
}

void KelJavaListController::removeAllColumns()
{
    fListController.removeAllColumns();
}

void KelJavaListController::hideColumn(int col)
{
    fListController.hideColumn(col);
}

void KelJavaListController::staticColumns(int count)
{
    fListController.staticColumns(count);
}

void KelJavaListController::setCell(int row, int col, KelData& cellData)
{
    fListController.setCell(row, col, cellData);
}

// The rows are tied together by number and order: signature 7, (KelBaseArray*, KelData&), belongs
// to the eighth entry, setAllColumns, and to prototype row 7. A method added or moved needs the
// same place in all three lists, and the count of 15 must follow. The field rows work the same way
// with a count of 4: type 1, KelNum<long>, belongs to fRemove.
KEL_FNOFT_H(KelJavaListController)
KEL_FNOFT_V(KelJavaListController, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelJavaListController, void, (int, KelData&), 1)
KEL_FNOFT_V(KelJavaListController, void, (int, KelData&), 2)
KEL_FNOFT_V(KelJavaListController, void, (int), 3)
KEL_FNOFT_V(KelJavaListController, void, (), 4)
KEL_FNOFT_V(KelJavaListController, void, (int, bool, int), 5)
KEL_FNOFT_V(KelJavaListController, void, (bool, int), 6)
KEL_FNOFT_V(KelJavaListController, void, (KelBaseArray*, KelData&), 7)
KEL_FNOFT_V(KelJavaListController, void, (int, KelColumnInfo*, KelData&), 8)
KEL_FNOFT_V(KelJavaListController, void, (int, KelColumnInfo*, KelData&), 9)
KEL_FNOFT_V(KelJavaListController, void, (int), 10)
KEL_FNOFT_V(KelJavaListController, void, (), 11)
KEL_FNOFT_V(KelJavaListController, void, (int), 12)
KEL_FNOFT_V(KelJavaListController, void, (int), 13)
KEL_FNOFT_V(KelJavaListController, void, (int, int, KelData&), 14)
KEL_FNOFT_T(KelJavaListController)
KEL_FNOFT_E(KelJavaListController, invalidate, kelAdapter)
KEL_FNOFT_E(KelJavaListController, insert, kelAdapter)
KEL_FNOFT_E(KelJavaListController, set, kelAdapter)
KEL_FNOFT_E(KelJavaListController, remove, kelAdapter)
KEL_FNOFT_E(KelJavaListController, removeAll, kelAdapter)
KEL_FNOFT_E(KelJavaListController, select, kelAdapter)
KEL_FNOFT_E(KelJavaListController, selectAll, kelAdapter)
KEL_FNOFT_E(KelJavaListController, setAllColumns, kelAdapter)
KEL_FNOFT_E(KelJavaListController, insertColumn, kelAdapter)
KEL_FNOFT_E(KelJavaListController, setColumn, kelAdapter)
KEL_FNOFT_E(KelJavaListController, removeColumn, kelAdapter)
KEL_FNOFT_E(KelJavaListController, removeAllColumns, kelAdapter)
KEL_FNOFT_E(KelJavaListController, hideColumn, kelAdapter)
KEL_FNOFT_E(KelJavaListController, staticColumns, kelAdapter)
KEL_FNOFT_E(KelJavaListController, setCell, kelAdapter)
KEL_FNOFT_ET(KelJavaListController)
KEL_FNOPT_H(KelJavaListController, KelJavaObject, 15)
KEL_FNOPT_E(KelJavaListController, 0)
KEL_FNOPT_E(KelJavaListController, 1)
KEL_FNOPT_E(KelJavaListController, 2)
KEL_FNOPT_E(KelJavaListController, 3)
KEL_FNOPT_E(KelJavaListController, 4)
KEL_FNOPT_E(KelJavaListController, 5)
KEL_FNOPT_E(KelJavaListController, 6)
KEL_FNOPT_E(KelJavaListController, 7)
KEL_FNOPT_E(KelJavaListController, 8)
KEL_FNOPT_E(KelJavaListController, 9)
KEL_FNOPT_E(KelJavaListController, 10)
KEL_FNOPT_E(KelJavaListController, 11)
KEL_FNOPT_E(KelJavaListController, 12)
KEL_FNOPT_E(KelJavaListController, 13)
KEL_FNOPT_E(KelJavaListController, 14)
KEL_FNOPT_T(KelJavaListController)
KEL_FIOFT_H(KelJavaListController)
KEL_FIOFT_V(KelJavaListController, KelBaseArray, 0)
KEL_FIOFT_V(KelJavaListController, KelNum<long>, 1)
KEL_FIOFT_V(KelJavaListController, KelBaseArray, 2)
KEL_FIOFT_V(KelJavaListController, KelNum<long>, 3)
KEL_FIOFT_T(KelJavaListController)
KEL_FIOFT_E(KelJavaListController, fInvalidate)
KEL_FIOFT_E(KelJavaListController, fRemove)
KEL_FIOFT_E(KelJavaListController, fRemoveAll)
KEL_FIOFT_E(KelJavaListController, fSuperSelection)
KEL_FIOFT_ET(KelJavaListController)
KEL_FIOPT_H(KelJavaListController, KelJavaObject, 4)
KEL_FIOPT_E(KelJavaListController, 0, 0)
KEL_FIOPT_E(KelJavaListController, 1, 0)
KEL_FIOPT_E(KelJavaListController, 2, 0)
KEL_FIOPT_E(KelJavaListController, 3, 0)
KEL_FIOPT_T(KelJavaListController)
KEL_CTC(KelJavaListController, 0, JAVABLD)
KEL_CREATE(KelJavaListController)
KEL_GET_MO(KelJavaListController)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaListController)
