// The object list: one row view per array element, built and taken back by
// the view manager, measured and drawn through the owner-drawn native list
// box, and the row views' selection and size changes passed to the list.
#include <objlist.hpp>

#include <collview.hpp>
#include <propbox.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <dataobject.hpp>
#include <ddrop.hpp>
#include <edit.hpp>

#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

const KelAtom kPrettyName("Dialog ListBox");
// getProperties takes this entry out of the table that the base class has filled, so an object
// list neither offers nor stores it.
const KelAtom kSizeToHorizontalData("Size To Horizontal Data");
const KelAtom kProportionalBox("KelProportionalBox");

// Round-off cycling would move a row's children by a pixel from one paint
// to the next.
void computeCycleRoundOff(KelView* view)
{
    // The two casts are independent. A proportional box has its flag cleared here, and if it is a
    // container too, the walk still goes on to the boxes nested inside it.
    if (auto* box = dynamic_cast<KelProportionalBox*>(view))
        box->cycleRoundOff = false;
    auto* container = dynamic_cast<KelContainer*>(view);
    if (!container)
        return;
    // A null child needs no check here, because dynamic_cast on a null pointer gives null and the
    // recursive call returns at once.
    for (long i = 0; i < container->numChildren(); ++i)
        computeCycleRoundOff(container->childView(i));
}

// Switches the fill colour of every style in the row that uses `old`.
void computeFilledColor(KelView* view, const KelColor& colour, const KelColor& old, bool restore)
{
    // Matching on the old colour leaves a row's deliberate colours alone. With white as the old
    // colour and grey as the new one, a child filled in yellow is passed over.
    KelStyle* style = view->getStyle();
    if (style && style->getFilledColor() == old)
        style->changeFilledColor(colour, restore);
    auto* container = dynamic_cast<KelContainer*>(view);
    if (!container)
        return;
    for (long i = 0; i < container->numChildren(); ++i) {
        KelView* child = container->childView(i);
        // Unlike the round-off walk above, this function dereferences its view at once, so a null
        // child has to be skipped before the recursion.
        if (!child)
            continue;
        if (dynamic_cast<KelContainer*>(child)) {
            computeFilledColor(child, colour, old, restore);
            continue;
        }
        // A leaf may hand out the same style object as its container. That one has been dealt with
        // above, and comparing the pointers keeps this level from changing it a second time.
        KelStyle* own = child->getStyle();
        if (own && own != style && own->getFilledColor() == old)
            own->changeFilledColor(colour, restore);
    }
}

void kelRedrawOwnWindows(KelView* view)
{
    // The walk stops at the first view with a window of its own, since RDW_ALLCHILDREN takes in
    // the windows beneath it. RDW_UPDATENOW has them painted before the call returns.
    if (view->isOwnWindow() && view->getHWND()) {
        RedrawWindow(view->getHWND(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        return;
    }
    if (auto* container = dynamic_cast<KelContainer*>(view)) {
        for (long i = 0; i < container->numChildren(); ++i) {
            if (KelView* child = container->childView(i))
                kelRedrawOwnWindows(child);
        }
    }
}

// Parent notification held off for one scope, back on at every exit.
class QuietParent {
public:
    // The switch is static in KelView, so it is not limited to one list. The destructor passes
    // true and does not put back an earlier value, so notification is switched on after the scope
    // however it stood before.
    QuietParent() { KelView::notifyParent(false); }
    ~QuietParent() { KelView::notifyParent(true); }
    // A copy would switch notification back on at its own end, while the scope of the first object
    // was still running.
    QuietParent(const QuietParent&) = delete;
    QuietParent& operator=(const QuietParent&) = delete;
};

// Gives null for a value of another type and for an object that is not a KelObject. Callers take
// null as "no object": insert then builds no view, and removeItemFromContainer stays with the
// object in the record.
KelObject* objectOf(const KelData& value)
{
    return value.getType() == kelObjectType ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value)) : nullptr;
}

} // namespace

// ==== the record of a native item

KelListboxItem::KelListboxItem(const KelListboxItem& other)
    : KelProbeObject(-1), fType(other.fType), fName(other.fName), fObject(other.fObject), fView(other.fView)
{
}

KelListboxItem& KelListboxItem::operator=(const KelListboxItem& other)
{
    KelProbeObject::operator=(other);
    fType = other.fType;
    fName = other.fName;
    fObject = other.fObject;
    fView = other.fView;
    return *this;
}

KelListboxItem::~KelListboxItem() = default;

// ==== the object list

IMPLEMENT_DYNAMIC(KelObjectList, KelListbox)

KelObjectList::KelObjectList()
{
    fViewManager.initViewManager(this, 8, false);
    fViewClassCode = 12;
    isSystemControl(true);
}

KelObjectList::KelObjectList(const KelObjectList& other)
    : KelListbox(other), fItems(other.fItems), fViewManager(other.fViewManager),
      fElementViewName(other.fElementViewName), fObjectElementType(other.fObjectElementType)
{
    // The manager has just been copied from the other list, so it is initialised again with this
    // list as the one it works for.
    fViewManager.initViewManager(this, 8, false);
}

KelObjectList& KelObjectList::operator=(const KelObjectList& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelListbox::operator=(other);
    fElementViewName = other.fElementViewName;
    fObjectElementType = other.fObjectElementType;
    fItems = other.fItems;
    return *this;
}

KelObjectList::~KelObjectList()
{
    // The window has to go in this destructor and not later in the base class. Its end sends
    // WM_DELETEITEM, which comes through handleEvent to DeleteItem, and once this destructor has
    // finished, that override and fItems no longer exist.
    markGoing();
    // The window's end deletes its items, and with them the records.
    if (GetSafeHwnd())
        DestroyWindow();
}

void KelObjectList::setObjectElementTypeName(const KelAtom& type)
{
    // The type is kept both in the manager, which builds the views, and in the list's own field.
    // The two are set together here, as setProperties does by reading the field back from the
    // manager.
    fViewManager.setTypeName(type);
    fObjectElementType = type;
}

KelListboxItem* KelObjectList::itemAt(long index) const
{
    // Callers may pass an index unchecked: -1 or the length itself gives null, and rowView passes
    // that null on. A null from rowView can therefore mean either no such row or a row without a
    // view.
    if (index < 0 || index >= fItems.getLength())
        return nullptr;
    // fItems stores pointers to records and get returns the address of a slot, hence the pointer
    // to a pointer.
    return *static_cast<KelListboxItem**>(fItems.get(index));
}

KelView* KelObjectList::rowView(long index) const
{
    KelListboxItem* item = itemAt(index);
    return item ? item->getView() : nullptr;
}

DWORD KelObjectList::getHWNDStyle()
{
    // The native list box cannot combine several columns with rows of differing height, so the
    // multicolumn bit is cleared before the variable style is added. That style makes the control
    // ask for each row's height through WM_MEASUREITEM.
    return (KelListbox::getHWNDStyle() & ~DWORD(LBS_MULTICOLUMN)) | LBS_OWNERDRAWVARIABLE;
}

KelString KelObjectList::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== properties

void KelObjectList::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    // The manager reads the same table after the base class. The view name and the element type
    // are then copied back from the manager, so that insert and removeItemFromContainer use the
    // names it has settled on.
    KelListbox::setProperties(instance, local, sheet);
    fViewManager.setComposedViewsOnly(true);
    fViewManager.setProperties(sheet, instance);
    fElementViewName = fViewManager.getViewName();
    fObjectElementType = fViewManager.getTypeName();
}

KelTable& KelObjectList::getProperties(bool sheet)
{
    KelTable& table = KelListbox::getProperties(sheet);
    // This has to follow the base call, which fills the table. The manager then adds its entries
    // to that same table, and no second one is made.
    table.delIfExists(kSizeToHorizontalData);
    fViewManager.getProperties(sheet, table);
    return table;
}

// ==== rows

void KelObjectList::invalidate(KelBaseArray* array)
{
    {
        // All rows are built anew: the old ones go first, then the elements are inserted in
        // ascending order, so that row i shows element i.
        KelViewCompress compress(this, true, true, true);
        fArray = array;
        if (GetSafeHwnd())
            removeAll();
        // With notification on, a row selected during the fill could report back through
        // childStateChanged and change the array's selection while this loop is still reading it.
        QuietParent quiet;
        if (array) {
            const long count = array->length();
            for (long i = 0; i < count; ++i) {
                KelDataObject element(array->elementAt(i));
                insert(i, element);
                if (array->isSelected(i, fSelectionID, nullptr))
                    select(i, true);
            }
        } else if (viewIsEnabled()) {
            // Without an array the list stays empty and is disabled, unless it is disabled
            // already.
            disableView();
        }
    }
    // The repaint is asked for after the block above has closed, so it does not fall inside the
    // compressor's scope.
    invalidateView(false);
    update();
}

void KelObjectList::insert(long index, KelDataObject& data)
{
    // Without a window there is no native item to carry the row, so no view and no record are
    // made. The rows are built from the array when invalidate runs with a window.
    if (index < 0 || !GetSafeHwnd()) {
        update();
        return;
    }
    KelViewCompress compress(this, true, true, true);
    // An index past the end appends: 9 in a list of three rows becomes 3. The record and the
    // native item are then inserted at the same number, which keeps fItems and the control in
    // step.
    index = std::min(index, fItems.getLength());
    KelObject* object = objectOf(data.getValue(nullptr));
    // The row's view goes in among the children after the views of the rows
    // before it; a row without a view takes no child place.
    long childPlace = 0;
    // Example: rows 0 and 2 have views and row 1 has none, so an insertion at row 3 takes child
    // place 2.
    for (long i = 0; i < index; ++i) {
        if (rowView(i))
            ++childPlace;
    }
    KelRef<KelView> view;
    if (object)
        view = fViewManager.getView(fElementViewName, object, static_cast<KelDialogType>(0), childPlace);
    // The record is made even when there is no view. The row then still counts and keeps the
    // indexes equal to the array's, but it measures zero and is left blank.
    auto* item = new KelListboxItem;
    item->setObject(object);
    if (view) {
        computeCycleRoundOff(view);
        // The row's editor is made from the list's array and the row's index, so it addresses an
        // element of the array.
        if (KelBridge* bridge = view->getBridge()) {
            KelRef<KelObject> edited(fArray);
            bridge->makeEditor(nullptr, edited, getDataType(), index);
            KEL_ASSERT_MSG(bridge->getEditor(), "view->getBridge()->editor");
        }
        // A new row view takes over the list's enabled state and tab order, so it behaves like the
        // rows around it.
        view->state(kelEnableState, viewIsEnabled());
        view->showView();
        view->setTabbingOrder(getTabbingOrder());
        item->setView(view);
    }
    // The record must be complete by now. Inserting the native item makes the control ask for the
    // row's height at once, and MeasureItem reads it from the view in the record.
    insertItem(index, item);
    update();
}

void KelObjectList::insertItem(long index, KelListboxItem* item)
{
    addItem(index, item);
}

void KelObjectList::addItem(long index, KelListboxItem* item)
{
    item->setup();
    // The record goes into fItems before the message is sent, because the control sends
    // WM_MEASUREITEM for this index from inside LB_INSERTSTRING. In the other order the lookup
    // would find another row or none.
    fItems.insert(index, &item);
    // The control keeps no string; the record is the item's value, by
    // which its deletion finds it (a reset tells every item by its index
    // before any goes).
    send(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(item));
}

void KelObjectList::set(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    KelViewCompress compress(this, true, true, true);
    // A replacement is a removal followed by an insertion. Selecting on removal is held off in
    // between, or the neighbour would be selected in place of the row that is about to return. The
    // configured value is back before the insertion.
    const bool selectOnRemove = fSelectOnRemove;
    fSelectOnRemove = false;
    remove(index);
    fSelectOnRemove = selectOnRemove;
    insert(index, data);
    // The row's selection went with the old native item, so it is taken from the array again.
    if (fArray && fArray->isSelected(index, fSelectionID, nullptr))
        select(index, true);
    update();
}

void KelObjectList::remove(long index)
{
    if (index < 0)
        return;
    KelListbox::remove(index);
}

void KelObjectList::removeAll()
{
    {
        KelViewCompress compress(this, true, true, true);
        KelListbox::removeAll();
    }
    update();
}

void KelObjectList::DeleteItem(LPDELETEITEMSTRUCT item)
{
    if (!item)
        return;
    // Example for a reset of rows A, B and C, reported as 0, 1 and 2: once A's record is gone, B
    // stands at 0, and going by index 1 would release C. Comparing the record's address finds the
    // right row.
    long index = -1;
    for (long i = 0; i < fItems.getLength(); ++i) {
        if (reinterpret_cast<ULONG_PTR>(itemAt(i)) == item->itemData)
            index = i;
    }
    if (index < 0)
        return;
    // The view goes first, because removeItemFromContainer still reads the view and the object
    // from the record that itemRemoved deletes.
    removeItemFromContainer(index);
    itemRemoved(index);
}

void KelObjectList::removeItemFromContainer(long index)
{
    KelView* view = rowView(index);
    if (!view)
        return;
    KelViewCompress compress(this, true, true, true);
    // Keeps the view alive while its editing is stopped and until the manager has taken it back.
    KelRef<KelView> hold(view);
    KelObject* object = itemAt(index)->getObject();
    if (KelBridge* bridge = view->getBridge()) {
        if (KelEditor* editor = bridge->getEditor()) {
            // The editor may by now hold another object than the one the row was built for. The
            // manager is then given the edited object.
            if (KelObject* edited = objectOf(editor->getEditedValue()))
                object = edited;
            bridge->stopEditing();
            if (!bridge->ownsEditor()) {
                bridge->setEditor(nullptr);
                editor->viewGone(bridge);
                KelRef<KelEditor> last(editor);
            }
        }
    }
    // The child place is looked up while the view is still among the children. It can be smaller
    // than the row index, since rows without a view take no place.
    const long child = childIndex(hold);
    fViewManager.releaseView(hold, fElementViewName, object, child);
    update();
}

void KelObjectList::itemRemoved(long index)
{
    KelListboxItem* item = itemAt(index);
    if (!item)
        return;
    // The counterpart of setup in addItem. The slot leaves fItems before the record is deleted, so
    // no index leads to a freed record.
    item->shutdown();
    fItems.del(index);
    delete item;
}

long KelObjectList::computeGreatestExtent()
{
    long widest = 0;
    for (long i = 0; i < fItems.getLength(); ++i) {
        // This takes the width the view has now, not the one it would like. Rows without a view
        // add nothing, and an empty list gives 0.
        if (KelView* view = rowView(i))
            widest = std::max(widest, static_cast<long>(view->getBounds().width()));
    }
    return widest;
}

// ==== measuring and drawing

void KelObjectList::getItemSize(long index, KelPoint& size)
{
    size = KelPoint(0, 0);
    if (KelView* view = rowView(index))
        size = KelPoint(view->desiredWidth(), view->desiredHeight());
}

void KelObjectList::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item)
        return;
    KelPoint size;
    getItemSize(static_cast<long>(item->itemID), size);
    // The native fields are unsigned: without the lower bound of zero, a size of -1 would turn
    // into 4294967295.
    item->itemWidth = static_cast<UINT>(std::max(0L, static_cast<long>(size.x)));
    item->itemHeight = static_cast<UINT>(std::max(0L, static_cast<long>(size.y)));
}

void KelObjectList::DrawItem(LPDRAWITEMSTRUCT item)
{
    // For an empty list the control can ask for the focus to be drawn with an item number of -1.
    // It arrives unsigned, so it is cast before the test.
    if (!item || static_cast<int>(item->itemID) < 0)
        return;
    const long index = static_cast<long>(item->itemID);
    // A row whose view could not be built is left blank.
    KelView* view = rowView(index);
    if (!view)
        return;
    // The control's device context is good only during this message, so the view gets its former
    // one back after the drawing.
    const HDC before = view->getHDC();
    view->setHDC(item->hDC);
    KelRect rect(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    drawItem(index, rect, static_cast<ItemDrawAction>(item->itemAction), (item->itemState & ODS_SELECTED) != 0,
             (item->itemState & ODS_FOCUS) != 0);
    view->setHDC(before);
}

void KelObjectList::placeRow(KelView* view, long index)
{
    const KelRect rect = nativeItemRect(index);
    if (rect.isEmpty() || view->getBounds() == rect)
        return;
    KelViewCompress compress(this, true, true, true);
    view->setBounds(rect, true, true, false);
}

KelRect KelObjectList::nativeItemRect(long index)
{
    // The rectangle is in the list window's client coordinates and moves as the list scrolls.
    // Callers therefore ask for it again each time and do not keep it.
    RECT native {};
    if (send(LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&native)) == LB_ERR)
        return KelRect();
    return KelRect(native.left, native.top, native.right, native.bottom);
}

void KelObjectList::drawItem(long index, KelRect& rect, KelListbox::ItemDrawAction action, bool selected, bool)
{
    if (action == kelDrawFocus)
        return;
    KelView* view = rowView(index);
    if (!view)
        return;
    RECT client {};
    ::GetClientRect(GetSafeHwnd(), &client);
    // Edges that only touch count as outside: in a client area 200 high, a row from 200 to 220 is
    // not drawn.
    if (rect.right <= client.left || rect.left >= client.right || rect.bottom <= client.top || rect.top >= client.bottom)
        return;
    {
        KelViewCompress compress(this, true, true, true);
        // The view is placed anew at each drawing, which is how the row views follow the control's
        // scrolling.
        view->setBounds(rect, true, true, false);
        if (!view->viewIsShowing())
            view->showView();
        // Here the selection runs from the control to the view. Notification is off so that
        // childStateChanged does not take it for a click and change the array's selection.
        if (action == kelDrawEntire || action == kelDrawSelect) {
            KelView::notifyParent(false);
            if (selected)
                view->selectView();
            else
                view->deselectView();
        }
        KelView::notifyParent(true);
    }
    KelStyle* style = getStyle();
    if (style) {
        const KelColor colour = style->getCtrlFilledColor();
        const KelColor old = style->getFilledColor();
        computeFilledColor(view, colour, old, false);
        view->drawView(rect);
        computeFilledColor(view, getStyle()->getCtrlFilledColor(), getStyle()->getFilledColor(), true);
    } else {
        view->drawView(rect);
    }
    // This comes last so that child windows paint over the row that has just been drawn beneath
    // them.
    kelRedrawOwnWindows(view);
}

void KelObjectList::draw(KelRect area)
{
    // On the screen the native control paints the rows through WM_DRAWITEM, so this path is left
    // for drawing to a metafile.
    if (metaFileDraw())
        KelView::draw(area);
}

// ==== messages

bool KelObjectList::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    // The flag marks a message that the control sent to its parent and that has been handed back,
    // as the WM_COMMAND branch below does for the controls in the rows.
    if (flag && (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM)) {
        if (message == WM_DRAWITEM)
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        else if (message == WM_MEASUREITEM)
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        else
            DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        result = TRUE;
        return true;
    }
    if (!flag && message == WM_PAINT) {
        {
            // Hiding a view changes its show state. With the parent notified, each change would
            // reach childStateChanged in the middle of the paint.
            QuietParent quiet;
            KelViewCompress compress(this, true, true, true);
            bool last = false;
            const long top = getTopIndex();
            const long showing = getNumItemsShowing(last);
            for (long i = 0; i < fItems.getLength(); ++i) {
                KelView* view = rowView(i);
                // Example: with row 5 on top and 4 rows showing, rows 5 to 8 keep their views and
                // the others are hidden. drawItem shows a view again when the control draws its
                // row.
                if (view && (i < top || i >= top + showing) && view->viewIsShowing())
                    view->hideView();
            }
        }
        return KelListbox::handleEvent(result, window, message, wParam, lParam, flag);
    }
    if (!flag && message == WM_NCLBUTTONDOWN)
        KelCombobox::hideCurrentDropDown();
    if (!flag && message == WM_COMMAND && lParam) {
        // Controls inside the rows report to the list window as their parent. A nonzero lParam
        // names the sending control, and its own view gets the message back with the flag set.
        KelView* target = KelView::getViewFromWindow(reinterpret_cast<HWND>(lParam));
        if (target && target != this && target->isSystemControl())
            return target->handleEvent(result, reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, true);
    }
    return KelListbox::handleEvent(result, window, message, wParam, lParam, flag);
}

bool KelObjectList::childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                                      KelRef<KelView> source)
{
    long index = -1;
    for (long i = 0; i < fItems.getLength(); ++i) {
        if (rowView(i) == static_cast<KelView*>(child))
            index = i;
    }
    // A child that is no row's view is left to the base class.
    if (index < 0)
        return KelListbox::childStateChanged(which, value, child, source);
    if (which == kelSuperSelectState) {
        if (fArray)
            fArray->superSelectAt(index, 0, nullptr);
        return true;
    }
    if (which == kelShowState) {
        // A shown view may want another height than the control holds for its row. The item is
        // changed and repainted only when the two differ.
        KelPoint size;
        getItemSize(index, size);
        if (getItemHeight(index) != size.y) {
            setItemHeight(index, size.y);
            // The rectangle is read after the new height is set. A view with empty bounds has not
            // been placed yet and is left for drawItem to place.
            const KelRect rect = nativeItemRect(index);
            if (rect != child->getBounds() && !child->getBounds().isEmpty()) {
                KelViewCompress compress(this, true, true, true);
                child->setBounds(rect, true, true, false);
            }
            invalidateView(false);
            update();
        }
        return false;
    }
    if (which == kelSelectState && value) {
        const bool control = KelView::isDownKey(VK_CONTROL);
        const bool shift = KelView::isDownKey(VK_SHIFT);
        // In type 0, and in type 2 without Ctrl or Shift, a click selects this one row in the
        // array directly. Type 1, and type 2 with a key held, need the control's toggling and
        // ranges.
        if (fSelectionType == 0 || (fSelectionType == 2 && !control && !shift)) {
            if (fArray)
                fArray->singleSelectAt(index, fSelectionID, nullptr);
        } else if (HWND window = GetSafeHwnd()) {
            // The native control applies its own rules to a click at the
            // row's corner and reports them.
            const KelRect& bounds = child->getBounds();
            WPARAM keys = MK_LBUTTON | (control ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0);
            const LPARAM at = MAKELPARAM(static_cast<short>(bounds.left), static_cast<short>(bounds.top));
            WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLong(window, GWL_WNDPROC));
            // The window procedure is called directly, so neither the message queue nor the real
            // mouse position matters. The release carries the same keys without the left button.
            CallWindowProc(own, window, WM_LBUTTONDOWN, keys, at);
            CallWindowProc(own, window, WM_LBUTTONUP, keys & ~WPARAM(MK_LBUTTON), at);
        }
    }
    return false;
}

bool KelObjectList::state(KelInteractorState which, bool value)
{
    // Selecting the list itself as a view skips the list box's own handling of that state.
    if (which == kelSelectState)
        return KelView::state(which, value);
    return KelListbox::state(which, value);
}

KelView* KelObjectList::getViewFromPoint(KelPoint& point, bool deep)
{
    if (deep) {
        for (long i = 0; i < fItems.getLength(); ++i) {
            KelView* view = rowView(i);
            if (!view)
                continue;
            const KelRect rect = nativeItemRect(i);
            if (!rect.pointInRect(point))
                continue;
            // Views are placed when they are drawn, so after scrolling one may still have old
            // bounds. It is put in place before it is searched for the point.
            if (view->getBounds() != rect && !view->getBounds().isEmpty()) {
                KelViewCompress compress(this, true, true, true);
                view->setBounds(rect, true, true, false);
            }
            KelView* found = view->getViewFromPoint(point, deep);
            if (found && !found->canPreemptInput())
                return found;
            // The control's rows do not overlap, so no further row can hold the point. A hit that
            // can preempt input falls through to the general search below.
            break;
        }
    }
    return KelView::getViewFromPoint(point, deep);
}

bool KelObjectList::isChild(KelView* view)
{
    // The list counts as its own child. Otherwise the answer is true for a row view and for
    // whatever lies nested inside one.
    if (view == this)
        return true;
    for (long i = fItems.getLength() - 1; i >= 0; --i) {
        KelView* row = rowView(i);
        if (!row)
            continue;
        if (row == view || row->isChild(view))
            return true;
    }
    return false;
}

void KelObjectList::drawDropHint(KelDragDropData& data, bool show)
{
    const long target = data.fDropIndex;
    if (target < 0 || getIsSelected(target))
        return;
    HWND window = GetSafeHwnd();
    KelStyle* style = getStyle();
    if (!window || !style)
        return;
    const KelRect rect = nativeItemRect(target);
    // Hiding draws the same frame once more in the list's fill colour, so both calls have to use
    // the same rectangle.
    const KelColor colour = show ? style->getSelectFilledColor() : style->getFilledColor();
    HDC dc = ::GetDC(window);
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(static_cast<unsigned long>(colour)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush leaves the row's content inside the frame untouched.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, static_cast<int>(rect.left + 1), static_cast<int>(rect.top + 1), static_cast<int>(rect.right - 1),
              static_cast<int>(rect.bottom - 1));
    // GDI does not delete a pen that is still selected, so the old objects go back into the device
    // context first.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ::ReleaseDC(window, dc);
}

// ==== class glue: the list box's fields and functions

KEL_FNOFT_H(KelObjectList)
KEL_FNOFT_T(KelObjectList)
KEL_FNOFT_ET(KelObjectList)
KEL_FNOPT_H(KelObjectList, KelListbox, 0)
KEL_FNOPT_T(KelObjectList)
KEL_FIOFT_H(KelObjectList)
KEL_FIOFT_T(KelObjectList)
KEL_FIOFT_ET(KelObjectList)
KEL_FIOPT_H(KelObjectList, KelListbox, 0)
KEL_FIOPT_T(KelObjectList)

KEL_CTC(KelObjectList, 0, KEL_VIEWS)
KEL_CREATE(KelObjectList)
KEL_GET_MO(KelObjectList)
