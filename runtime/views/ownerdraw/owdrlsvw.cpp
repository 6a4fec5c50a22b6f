// The owner-drawn list box: the choice of its row painter, the native items
// that hold the array's objects, the painter's drawing, measuring, input,
// tool tips and drop hints, and the sizes taken from the rows' sizes.
#include <owdrlsvw.hpp>

#include "glue/viewsatomlist.hpp"

#include <drawcontext.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <dataobject.hpp>
#include <ddrop.hpp>

#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/controls.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const KelAtom kPrettyName("OwnerDraw ListBox");
const KelAtom kRowClass("KelOwnerDrawRow");
const KelAtom kOwnerDrawClass("Owner Draw Class");
const KelAtom kRedrawOnSize("Redraw On Size");
const KelAtom kSizeToVerticalData("Size To Vertical Data");
const KelAtom kSizeToHorizontalData("Size To Horizontal Data");

// The most any of the six sizes may be.
constexpr long kSizeLimit = 25000;
// How soon a row's tool tip shows, in milliseconds.
constexpr UINT kToolTipDelay = 150;

// The type is checked before the cast, because only these two types hold a pointer that can be
// read as a KelProbeObject. Any other value gives null, and so does a probe object that is not a
// KelObject. Callers thus see "no object" for plain data such as numbers or text.
KelObject* objectOf(const KelData& value)
{
    const int type = value.getType();
    if (type != kelObjectType && type != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
}

// Division rounded up, for a positive divisor. 10 by 4 gives (10 + 3) / 4 = 3, while 8 by 4 stays
// 2. Zero and negative values give 0, so an empty list has no columns.
long long ceilDiv(long long value, long long divisor)
{
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// Only the upper end is cut: 30000 becomes 25000, and a negative value passes through. The callers
// multiply in long long and narrow here, since a product of two longs may not fit a long.
long limited(long long value)
{
    return static_cast<long>(std::min<long long>(value, kSizeLimit));
}

// A made object that is no usable painter goes as it came.
void discard(KelProbeObject* made)
{
    // A KelObject is counted by reference, so it is taken into a reference and freed when that
    // goes out of scope. Anything else has no count and is deleted directly.
    if (auto* object = dynamic_cast<KelObject*>(made)) {
        KelRef<KelObject> last(object);
        return;
    }
    delete made;
}

} // namespace

IMPLEMENT_DYNAMIC(KelOwnerDrawListbox, KelListbox)

KelOwnerDrawListbox::KelOwnerDrawListbox()
{
    // This has to agree with the default used for "Redraw On Size" in setProperties and
    // getProperties, because a stored description leaves the entry out when it equals that
    // default.
    fRedrawOnSize = true;
}

KelOwnerDrawListbox::KelOwnerDrawListbox(const KelOwnerDrawListbox& other) : KelListbox(other)
{
    copyOwnerDrawSettings(other);
}

KelOwnerDrawListbox& KelOwnerDrawListbox::operator=(const KelOwnerDrawListbox& other)
{
    if (&other == this)
        return *this;
    // Stands until the return, so it covers both the base assignment and the copying of this
    // class's own settings.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelListbox::operator=(other);
    copyOwnerDrawSettings(other);
    return *this;
}

// Shared by the copy constructor and the assignment, and run after the base part in both. A new
// setting of this class that should follow a copy belongs here.
void KelOwnerDrawListbox::copyOwnerDrawSettings(const KelOwnerDrawListbox& other)
{
    fRow = other.fRow;
    fRowClassName = other.fRowClassName;
    fCurrentObject = other.fCurrentObject;
    fSizeToVerticalData = other.fSizeToVerticalData;
    fSizeToHorizontalData = other.fSizeToHorizontalData;
    fMouseInside = other.fMouseInside;
}

KelOwnerDrawListbox::~KelOwnerDrawListbox() = default;

KelString KelOwnerDrawListbox::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== the row painter

void KelOwnerDrawListbox::chooseRow(const KelAtom& className)
{
    // Makes an object of the named class and keeps it only if it is a painter with code to run;
    // otherwise a plain KelOwnerDrawRow takes its place. After this call fRow is therefore never
    // null, whatever name was given. The name itself is not changed here: the caller keeps it in
    // fRowClassName.
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    auto* row = dynamic_cast<KelOwnerDrawRow*>(made);
    // Something that is no painter would be called as one; a class the
    // builder alone knows has no code to call.
    KelMetaObject* meta = row ? row->kelGetMetaObject() : nullptr;
    // A painter without a meta object is accepted; only one whose meta object says it belongs to a
    // project is turned down. `made` may still be null here, when no object came of the name.
    if (!row || (meta && meta->isProjectMO())) {
        if (made)
            discard(made);
        row = new KelOwnerDrawRow;
    }
    fRow = row;
    fRow->setListView(this);
}

// A list without a painter counts as fixed, which also decides its window style. A painter that
// returns 0 from fixedSize() asks for rows that are measured one by one.
bool KelOwnerDrawListbox::rowsAreFixed()
{
    return !fRow || fRow->fixedSize() != 0;
}

// The setting alone is not enough: with rows of varying height the list is laid out in a single
// column even while fMultiColumn stays true.
bool KelOwnerDrawListbox::showsColumns()
{
    return fMultiColumn && rowsAreFixed();
}

// Guards the places that change the native items: there has to be a window, and the builder must
// not be simulating. The second call runs the function that the first one returns.
bool KelOwnerDrawListbox::sendsToWindow()
{
    return GetSafeHwnd() && !KelCoreData::getisSimulating()();
}

// An index outside the array, or no array at all, gives null, so callers may pass -1 or an item
// number the array no longer has.
KelObject* KelOwnerDrawListbox::elementObject(long index) const
{
    if (!fArray || index < 0 || index >= fArray->length())
        return nullptr;
    return objectOf(fArray->elementAt(index));
}

// Trusts an element only when the native item at that index holds the same pointer. While the
// array has already changed and the window has not yet followed, the two differ and the row counts
// as having no object. A failed query returns LB_ERR, which matches no object either.
KelObject* KelOwnerDrawListbox::rowObject(long index) const
{
    KelObject* object = elementObject(index);
    HWND window = GetSafeHwnd();
    if (!object || !window)
        return nullptr;
    const LRESULT data = ::SendMessage(window, LB_GETITEMDATA, WPARAM(index), 0);
    return data == reinterpret_cast<LRESULT>(object) ? object : nullptr;
}

DWORD KelOwnerDrawListbox::getHWNDStyle()
{
    // The result depends on the painter now in fRow, so the painter has to be chosen before the
    // window is created with this style.
    const DWORD style = KelListbox::getHWNDStyle();
    if (rowsAreFixed())
        return style | LBS_OWNERDRAWFIXED;
    // Rows of their own heights cannot stand in columns; the setting itself
    // is kept for a painter with fixed rows.
    return (style & ~DWORD(LBS_MULTICOLUMN)) | LBS_OWNERDRAWVARIABLE;
}

// ==== properties

void KelOwnerDrawListbox::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // Read before the base class runs and kept in a local, as the base call further down sets the
    // same field from its own default.
    const bool redraw =
        static_cast<bool>(propertyNameChanged(kelAtomRedrawOnSize, kRedrawOnSize, instance, KelData(true)));
    // Remains the class when a sheet carries no usable choice: no sequence under the key, or a
    // selection outside its range.
    KelAtom className = kRowClass;
    if (sheet) {
        // On a sheet the entry is a sequence of class names with one selected; in a stored
        // description it is a single name.
        KelTypedSeq* names = nullptr;
        if (instance.entryExists(kOwnerDrawClass) && instance.get(kOwnerDrawClass).getType() == kelSeqType)
            names = static_cast<KelTypedSeq*>(instance.get(kOwnerDrawClass));
        if (names && names->selected() >= 0 && names->selected() < names->getLength())
            className = KelAtom(names->get(names->selected()));
    } else {
        className = KelAtom(instance.getOrDefault(kOwnerDrawClass, KelData(kRowClass)));
    }
    // The name asked for is kept even if chooseRow() falls back to the plain painter. A
    // description that names an unavailable class is thus written back with that name and not with
    // the substitute's.
    fRowClassName = className;
    // The painter is in place before the base class takes its properties, so if that asks for the
    // window style it gets the answer for the new painter and not for the one before.
    chooseRow(className);
    KelListbox::setProperties(instance, local, sheet);
    // The list box reads the same key with a default of its own; a stored
    // description leaves out this list's default, which must read back.
    fRedrawOnSize = redraw;
    fSizeToVerticalData = static_cast<bool>(instance.getOrDefault(kSizeToVerticalData, KelData(false)));
    fSizeToHorizontalData = static_cast<bool>(instance.getOrDefault(kSizeToHorizontalData, KelData(false)));
    // Last, because the sizes depend on the painter, on what the base class has just read and on
    // the two flags above.
    calculateSizeInfo();
}

KelTable& KelOwnerDrawListbox::getProperties(bool sheet)
{
    KelTable& table = KelListbox::getProperties(sheet);
    // The defaults given in these three calls must match those in setProperties. Outside a sheet
    // an entry equal to its default is left out, and a differing default would turn it into
    // another value on the next read.
    table.setOrDefault(kRedrawOnSize, KelData(fRedrawOnSize), KelData(true), sheet);
    table.setOrDefault(kSizeToVerticalData, KelData(fSizeToVerticalData), KelData(false), sheet);
    table.setOrDefault(kSizeToHorizontalData, KelData(fSizeToHorizontalData), KelData(false), sheet);
    if (!sheet) {
        table.setOrDefault(kOwnerDrawClass, KelData(fRowClassName), KelData(kRowClass), false);
        return table;
    }
    auto* names = new KelTypedSeq(kelAtomType, 4, true);
    // The iterator is owned here and freed on return. If none is supplied the loop body never
    // runs, and the list is filled by the fallback below.
    std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetAllMetaObjectIterator()());
    long chosen = -1;
    for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next()) {
        if (!meta->isA(kRowClass))
            continue;
        // Taken before the name is pushed, so the length is the index the name is about to get:
        // with two names already in the list, a match here is entry 2.
        if (meta->className() == fRowClassName)
            chosen = names->getLength();
        names->pushValue(KelData(meta->className()));
    }
    // A class that is gone shows the first one there is; the list keeps
    // its own name until the sheet is applied, so nothing is lost unseen.
    if (names->getLength() == 0)
        names->pushValue(KelData(fRowClassName));
    // Entry 0 always exists at this point, since an empty list has just been given the current
    // name.
    names->select(chosen >= 0 ? chosen : 0);
    table.set(kOwnerDrawClass, KelData(names));
    return table;
}

// ==== contents

void KelOwnerDrawListbox::invalidate(KelBaseArray* array)
{
    // Set before the rows are cleared, because removeAll() recalculates the sizes and reads the
    // new array's length while doing so.
    fArray = array;
    if (fRow)
        fRow->invalidate();
    removeAll();
    // Each native item carries the pointer of its array element, or null for an element that is no
    // object. rowObject(), DrawItem() and MeasureItem() later compare against that pointer.
    if (array && sendsToWindow()) {
        const long count = array->length();
        for (long i = 0; i < count; ++i)
            send(LB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(elementObject(i)));
        // A second pass, once all rows exist, so that selecting works on a complete list. With
        // several rows selected, fCurrentSelected ends as the last of them.
        for (long i = 0; i < count; ++i) {
            if (!array->isSelected(i, fSelectionID, nullptr))
                continue;
            // multipleSelect takes a pointer to a list of indices and a count, so a single row is
            // passed as a list of one.
            long one = i;
            multipleSelect(true, &one, 1);
            fCurrentSelected = i;
        }
    }
    // Needed again although removeAll() has done it: the rows and the selection have been put in
    // since then.
    calculateSizeInfo();
}

// Tells whether the window's rows match the array, by count and then pointer by pointer. Without a
// window, or while simulating, it says yes, as there are no native rows that could differ.
bool KelOwnerDrawListbox::rowsShow(KelBaseArray& array)
{
    // While the builder simulates, the edits send nothing to the window.
    if (!sendsToWindow())
        return true;
    const long count = array.length();
    if (send(LB_GETCOUNT, 0, 0) != count)
        return false;
    for (long i = 0; i < count; ++i) {
        if (send(LB_GETITEMDATA, WPARAM(i), 0) != reinterpret_cast<LRESULT>(objectOf(array.elementAt(i))))
            return false;
    }
    return true;
}

void KelOwnerDrawListbox::insert(long index, KelDataObject& data)
{
    // With row 3 current, inserting at 1 or at 3 moves it to 4, and inserting at 5 leaves it. A
    // current row of -1 is never at or past a valid index, so no selection stays no selection.
    if (index >= 0 && sendsToWindow()) {
        // The current row moves down with the rows after the insertion.
        if (fSelectionType == 0 && static_cast<long>(fCurrentSelected) >= index)
            fCurrentSelected = static_cast<long>(fCurrentSelected) + 1;
        send(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(objectOf(data.getValue(nullptr))));
    }
    calculateSizeInfo();
}

void KelOwnerDrawListbox::set(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    if (sendsToWindow()) {
        // Changing an item's data does not repaint it, so the row's rectangle is fetched and
        // redrawn at once. If the item has no rectangle the repaint is skipped.
        send(LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(objectOf(data.getValue(nullptr))));
        RECT row {};
        if (send(LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&row)) != LB_ERR)
            ::RedrawWindow(GetSafeHwnd(), &row, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    calculateSizeInfo();
}

void KelOwnerDrawListbox::remove(long index)
{
    // While the window receives no edits the native row stays, but the sizes are still worked out
    // again, since they come from the array.
    if (index >= 0 && sendsToWindow())
        KelListbox::remove(index);
    calculateSizeInfo();
}

void KelOwnerDrawListbox::removeAll()
{
    if (sendsToWindow())
        KelListbox::removeAll();
    calculateSizeInfo();
}

void KelOwnerDrawListbox::setItemSize(long index, int width, int height)
{
    KelPoint size(width, height);
    KelRef<KelObject> object(rowObject(index));
    // The painter may change `size` before it goes to the list box. It gets a null object when the
    // window's row and the array's element do not match. The local reference keeps the painter
    // alive during the call even if fRow is replaced meanwhile.
    if (KelRef<KelOwnerDrawRow> row = fRow)
        row->setSize(object, size);
    KelListbox::setItemSize(index, static_cast<int>(size.x), static_cast<int>(size.y));
}

long KelOwnerDrawListbox::getIndexFromPos(CPoint point) const
{
    HWND window = GetSafeHwnd();
    if (!window)
        return -1;
    // ItemFromPoint names the nearest item even for a point that lies on none, so the `outside`
    // flag decides. The count is compared as well: in an empty list every index is at or past 0,
    // and the answer is -1.
    BOOL outside = TRUE;
    const long index = static_cast<long>(ItemFromPoint(point, outside));
    const long count = static_cast<long>(::SendMessage(window, LB_GETCOUNT, 0, 0));
    return outside || index >= count ? -1 : index;
}

// ==== drawing and measuring

void KelOwnerDrawListbox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !fArray || fArray->length() == 0)
        return;
    // itemID is unsigned, and the system passes all bits set when there is no item. Going through
    // int turns that into -1, which the test below relies on.
    const long id = static_cast<long>(static_cast<int>(item->itemID));
    const RECT& area = item->rcItem;
    // -1 is the focus frame of an empty selection; an empty rectangle keeps
    // the object drawn last.
    if (id == -1)
        fCurrentObject = elementObject(0);
    else if (area.right > area.left && area.bottom > area.top)
        fCurrentObject = reinterpret_cast<ULONG_PTR>(elementObject(id)) == item->itemData ? elementObject(id) : nullptr;
    // By now fCurrentObject is settled: null when the item's data is not the array's pointer for
    // that row, so that a stale item is drawn without an object. The local reference keeps the
    // painter through its own drawing.
    KelRef<KelOwnerDrawRow> row = fRow;
    if (!row)
        return;
    fCurrentDC = CDC::FromHandle(item->hDC);
    // A copy of the message's rectangle, so the structure passed along with it keeps its original
    // values.
    CRect rect(area);
    row->drawRow(fCurrentDC, item, fCurrentObject, rect);
    // The context is the message's: it is not kept past it.
    fCurrentDC = nullptr;
}

void KelOwnerDrawListbox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item)
        return;
    // The painter starts from the size the message brings, and what it leaves alone goes back
    // unchanged.
    KelPoint size(static_cast<long>(item->itemWidth), static_cast<long>(item->itemHeight));
    KelRef<KelObject> object;
    // Fixed rows are measured once for the whole list, so the painter gets no object. Otherwise an
    // element is passed only if the item still carries its pointer.
    if (!rowsAreFixed()) {
        const long id = static_cast<long>(static_cast<int>(item->itemID));
        KelObject* element = elementObject(id);
        if (element && reinterpret_cast<ULONG_PTR>(element) == item->itemData)
            object = element;
    }
    if (KelRef<KelOwnerDrawRow> row = fRow)
        row->getSize(object, size);
    // A negative size is raised to 0 first; converted to unsigned as it is, -1 would become an
    // enormous row.
    item->itemWidth = static_cast<UINT>(std::max(0L, static_cast<long>(size.x)));
    item->itemHeight = static_cast<UINT>(std::max(0L, static_cast<long>(size.y)));
}

void KelOwnerDrawListbox::drawDropHint(KelDragDropData& data, bool show)
{
    const long target = data.fDropIndex;
    if (target < 0)
        return;
    // A row dragged within its own list gets no hint while the target is the caret row.
    if (target == getCaretIndex() && data.fSourceView == this)
        return;
    KelRef<KelOwnerDrawRow> row = fRow;
    if (!GetSafeHwnd() || !row)
        return;
    KelRef<KelObject> object(rowObject(target));
    // Declared for the whole rest of the function: fCurrentDC below is made from this context's
    // handle and is set back to null before the context ends.
    KelDC context(*this, false);
    KelRect rect;
    if (showsColumns()) {
        RECT native {};
        if (send(LB_GETITEMRECT, WPARAM(target), reinterpret_cast<LPARAM>(&native)) != LB_ERR)
            rect = KelRect(native.left, native.top, native.right, native.bottom);
    } else {
        getItemRect(target, rect);
        rect.bottom += 1;
        // The hint must not run under the scroll bar. With 200 pixels to draw in, a bar of 16 and
        // more items than fit, a row from 0 to 300 is cut at 184; if all items fit, it is cut at
        // 200.
        long limit = drawableWidth();
        if (static_cast<long>(fNumVisible) < getItemCount())
            limit -= getScrollBarWidth();
        if (rect.width() > limit)
            rect.right = rect.left + limit;
    }
    // Applies to both branches. A rectangle from getItemRect was made one longer above and returns
    // to its own height, while the native one of a column ends a pixel higher: bottom 20 becomes
    // 19.
    rect.bottom -= 1;
    CRect hint(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
               static_cast<int>(rect.bottom));
    fCurrentDC = CDC::FromHandle(context.getSystemContext());
    row->drawDropHint(fCurrentDC, object, hint, show, arrayIndexIsSelected(target));
    fCurrentDC = nullptr;
}

// ==== input and notices

LRESULT KelOwnerDrawListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With a count of zero nothing holds a reference to the list, so the painter, which may call
    // back into it, is left out and the base class handles the message alone. The same goes for a
    // list without a painter.
    if (getRefCount() == 0 || !fRow)
        return KelListbox::WindowProc(message, wParam, lParam);
    KelRef<KelOwnerDrawRow> row = fRow;
    // The halves are read as signed. While the mouse is captured it can be left of or above the
    // window, and 0xFFFB then has to mean -5 and not 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // These values are taken apart for every message but mean something only in the matching case:
    // `flags` holds the mouse key state for mouse messages and the key or character code for key
    // messages, and the other two serve key messages alone.
    const UINT flags = static_cast<UINT>(wParam);
    const UINT repeat = LOWORD(lParam);
    const UINT keyFlags = HIWORD(lParam);
    int consumed = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        consumed = row->mouseDown(flags, point);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        consumed = row->mouseUp(flags, point);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        consumed = row->mouseDoubleClick(flags, point);
        break;
    case WM_MOUSEMOVE:
        // No result is taken, so a painter can follow the mouse but cannot keep a move from the
        // list box.
        row->mouseMove(flags, point);
        break;
    case WM_KEYDOWN:
        consumed = row->keyDown(flags, repeat, keyFlags);
        break;
    case WM_KEYUP:
        consumed = row->keyUp(flags, repeat, keyFlags);
        break;
    case WM_CHAR:
        consumed = row->keyChar(flags, repeat, keyFlags);
        break;
    default:
        break;
    }
    // Nonzero means the painter has dealt with the message. The list box then never sees it, so a
    // consumed click, for instance, does not change the selection natively.
    if (consumed)
        return 0;
    return KelListbox::WindowProc(message, wParam, lParam);
}

bool KelOwnerDrawListbox::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      bool flag)
{
    // The three owner-draw messages end here and never reach the base class. Each brings a pointer
    // to its own structure in lParam, so the message decides which cast is right.
    if (flag && (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM)) {
        if (message == WM_DRAWITEM)
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        else if (message == WM_MEASUREITEM)
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        // A deleted item holds the array's object, which is not the list's
        // to free; it is no notification either.
        result = TRUE;
        return true;
    }
    if (!flag && message == WM_NCHITTEST) {
        // Moves over the scroll bar or border do not arrive as WM_MOUSEMOVE, so the hit test is
        // used to notice the mouse leaving the client area. fMouseInside makes the painter hear of
        // it once per departure, with a position outside the rows.
        if (defaultProc(message, wParam, lParam) == HTCLIENT) {
            fMouseInside = true;
        } else if (fMouseInside) {
            fMouseInside = false;
            // The hit test brings screen coordinates, which can be negative with several monitors;
            // they are read as signed and turned into client coordinates, the kind mouseMove()
            // gets from WindowProc().
            POINT at { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
            ::ScreenToClient(GetSafeHwnd(), &at);
            if (KelRef<KelOwnerDrawRow> row = fRow)
                row->mouseMove(static_cast<UINT>(wParam), CPoint(at.x, at.y));
        }
    }
    return KelListbox::handleEvent(result, window, message, wParam, lParam, flag);
}

bool KelOwnerDrawListbox::notify(KelNotifyInfo& info)
{
    KelRef<KelOwnerDrawRow> row = fRow;
    // A disabled list tells its painter nothing of the mouse coming or going, but the notice still
    // goes on to the base class below.
    if (row && viewIsEnabled()) {
        const CPoint point(static_cast<int>(info.fPoint.x), static_cast<int>(info.fPoint.y));
        if (info.fKind == kelMouseEntered)
            row->mouseEnter(point);
        else if (info.fKind == kelMouseLeft)
            row->mouseExit(point);
    }
    return KelListbox::notify(info);
}

void KelOwnerDrawListbox::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // First, because calculateSizeInfo() does nothing until there is a window.
    KelListbox::mapParent(parent, tabList, environment);
    enableToolTips(true);
    calculateSizeInfo();
}

int KelOwnerDrawListbox::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    // -1 tells the class library that there is no tip here. Otherwise the row's index is both the
    // return value and the tool's id, so moving to another row counts as another tool and brings
    // up that row's text.
    const long index = getIndexFromPos(point);
    if (index < 0 || !fArray)
        return -1;
    HWND window = GetSafeHwnd();
    // `info` may be null when only the hit matters, and a structure smaller than TOOLINFO is not
    // written to.
    if (info && info->cbSize >= sizeof(TOOLINFO)) {
        KelRef<KelObject> object(rowObject(index));
        RECT row {};
        ::SendMessage(window, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&row));
        info->hwnd = window;
        info->rect = row;
        info->uId = static_cast<UINT_PTR>(index);
        info->uFlags |= TTF_ALWAYSTIP;
        KelString text = fRow ? fRow->getToolTipText(object) : KelString();
        // A painter without text gives an empty string here, not a null pointer. Only a failed
        // allocation leaves lpszText null.
        const char* chars = static_cast<const char*>(text);
        const std::size_t length = chars ? std::strlen(chars) : 0;
        // The class library frees the text with free().
        auto* copy = static_cast<char*>(std::malloc(length + 1));
        if (copy) {
            std::memcpy(copy, chars ? chars : "", length);
            copy[length] = '\0';
        }
        info->lpszText = copy;
    }
    // The tip control belongs to the thread and may not exist yet; the cast then gives null and
    // the delay is left alone.
    if (auto* tip = dynamic_cast<CToolTipCtrl*>(AfxGetThreadState()->m_pToolTip))
        tip->SetDelayTime(kToolTipDelay);
    return static_cast<int>(index);
}

KelAtom KelOwnerDrawListbox::getHelpContextString()
{
    KelAtom found;
    // The list's own string comes first when it is switched on, then the painter's, and failing
    // both an empty one.
    if (fUseHelpContextString)
        found = KelBridge::getHelpContextString();
    else if (fRow)
        found = fRow->getHelpContextString();
    if (fHTMLHelpPath.isEmpty())
        return found;
    // The path and the string are joined with a slash: "help/list" and "rows" give
    // "help/list/rows". An empty string still gets the slash, as "help/list/".
    KelString joined(fHTMLHelpPath);
    joined += "/";
    joined += KelString(static_cast<const char*>(found));
    return KelAtom(static_cast<const char*>(joined));
}

// ==== sizes

void KelOwnerDrawListbox::requestNewBounds(KelView* requester, bool fromParent)
{
    // The sizes are brought up to date before the request goes up, so that the new bounds are
    // worked out from the current rows.
    calculateSizeInfo();
    KelView::requestNewBounds(requester, fromParent);
}

void KelOwnerDrawListbox::calculateSizeInfo()
{
    // Without a window the sizes stay as they were; mapParent() calls this again once there is
    // one.
    if (!GetSafeHwnd())
        return;
    KelStyle* style = getStyle();
    const long a = style ? style->averageCharWidth() : 0;
    const long h = style ? style->textHeight() : 0;
    // Each of the two edges adds 4 pixels to the heights, so both add 8. The widths are taken from
    // the characters alone. With 16-pixel lines, 3 lines at least and one edge, the minimum height
    // is 3 * 16 + 4 = 52.
    long e = 0;
    if (kelIsWin95Interface())
        e = (fClientEdge ? 4 : 0) + (fWindowEdge ? 4 : 0);
    long long minHeight = static_cast<long long>(h) * fMinLines + e;
    long long desiredHeight = static_cast<long long>(h) * fDesiredLines + e;
    long long maxHeight = static_cast<long long>(h) * fMaxLines + e;
    long long minWidth = static_cast<long long>(a) * fMinChars;
    long long desiredWidth = static_cast<long long>(a) * fDesiredChars;
    long long maxWidth = static_cast<long long>(a) * fMaxChars;
    const long n = fArray ? fArray->length() : 0;
    KelRef<KelOwnerDrawRow> row = fRow;
    long long dataHeight = 0;
    long long dataWidth = 0;
    if (rowsAreFixed()) {
        // One character by one line is the starting size, which stands if there is no painter or
        // if it changes nothing. Fixed rows are measured a single time, without an object.
        KelPoint size(a, h);
        KelRef<KelObject> none;
        if (row)
            row->getSize(none, size);
        // A row of no height still takes a pixel: the rows are counted by it.
        size.y = std::max(1L, static_cast<long>(size.y));
        size.x = std::max(0L, static_cast<long>(size.x));
        fItemSize = size;
        if (showsColumns()) {
            // The rows per column follow from the minimum height: 52 pixels with 16-pixel rows
            // make 4 rows. Ten elements then need 3 columns, so the data is 64 high and three item
            // widths wide.
            const long long rows = std::max(1LL, ceilDiv(minHeight, size.y));
            const long long columns = ceilDiv(n, rows);
            dataHeight = size.y * rows;
            dataWidth = size.x * columns;
        } else {
            // An empty list still counts as one row, so sizing to the data never gives it no
            // height at all.
            dataHeight = static_cast<long long>(size.y) * std::max(1L, n);
            dataWidth = size.x;
        }
    } else {
        // For rows of their own sizes fItemSize becomes that of the row with the largest area,
        // while the heights add up and the widest row sets the width. Rows of 50 by 20 and 90 by
        // 10 give an item size of 50 by 20 and data 90 wide and 30 high.
        fItemSize = KelPoint(0, 0);
        for (long i = 0; i < n; ++i) {
            KelPoint size(a, h);
            KelRef<KelObject> element(elementObject(i));
            if (row)
                row->getSize(element, size);
            const long long area = static_cast<long long>(size.x) * size.y;
            if (area > static_cast<long long>(fItemSize.x) * fItemSize.y)
                fItemSize = size;
            dataHeight += std::max(0L, static_cast<long>(size.y));
            dataWidth = std::max<long long>(dataWidth, size.x);
        }
    }
    // The six fields are limited before the data is fitted below, because the fitting reads them
    // as its bounds.
    fMinHeight = limited(minHeight);
    fDesiredHeight = limited(desiredHeight);
    fMaxHeight = limited(maxHeight);
    fMinWidth = limited(minWidth);
    fDesiredWidth = limited(desiredWidth);
    fMaxWidth = limited(maxWidth);
    if (fSizeToVerticalData) {
        const long height =
            static_cast<long>(std::max<long long>(std::min<long long>(dataHeight, fMaxHeight), fMinHeight));
        fMinHeight = fDesiredHeight = fMaxHeight = height + e;
    }
    if (fSizeToHorizontalData) {
        // The data's width is cut to the maximum first and then raised to the minimum, so the
        // minimum wins if the two conflict. Between 80 and 300, data 500 wide gives 300 and data
        // 20 wide gives 80. All three widths become that value, which leaves no room for
        // stretching.
        const long width =
            static_cast<long>(std::max<long long>(std::min<long long>(dataWidth, fMaxWidth), fMinWidth));
        fMinWidth = fDesiredWidth = fMaxWidth = width;
    }
    refreshShowing();
}

long KelOwnerDrawListbox::getExtraHeightDimension()
{
    if (!showsColumns() || !hasVerticalScroll())
        return 0;
    const long n = fArray ? fArray->length() : 0;
    // Compares areas: 200 by 100 pixels give 20000, while 30 items of 50 by 16 need 24000, so the
    // scroll bar's width is added. The products are taken as long double because three longs
    // multiplied may not fit an integer. fItemSize is the one the last calculateSizeInfo() left.
    const long double room = static_cast<long double>(drawableWidth()) * drawableHeight();
    const long double needed = static_cast<long double>(n) * fItemSize.x * fItemSize.y;
    return room < needed ? getScrollBarWidth() : 0;
}

// ==== class glue: the list box's fields and functions

KEL_GLUE_WITHOUT_MEMBERS(KelOwnerDrawListbox, KelListbox, KEL_VIEWS)
