// The size property object: the sheet's table of a view's sizes, and the
// edited table applied to the view's limits or to its bounds.
#include <sizeprop.hpp>

#include <view.hpp>

#include "glue/viewsatomlist.hpp"

#include <metaobj.hpp>
#include <probeobj.hpp>
#include <table.hpp>
#include <viewsregister.hpp>

#include <algorithm>
#include <unordered_set>

namespace {

// Keeps a view's sizes as an editable copy in one of two modes, which the constructor picks from
// the view's parent. Under a parent that places its children freely, the numbers are the view's
// position and size, and setTable sends them through bboardSizeChanged to the view's bounds.
// Otherwise they are minimum and maximum limits, which applyLimits writes through pointers into
// the view. getTable and setTable meet under the title of the current mode. The set of objects
// that hold a view is shared by all of them, and viewGoing must run before a view's memory goes,
// or their pointers would dangle.
const KelAtom kBBoardSize("BBoard Size");
const KelAtom kTitlePlaced("Size And Position In Pixels");
const KelAtom kTitleCharacters("Size In Characters");
const KelAtom kTitlePixels("Size In Pixels");

// The objects that hold a view, so that the view can take its pointers back
// as it goes. Never destroyed: objects may outlive the library's statics.
std::unordered_set<KelSizePropertyObject*>& objectsWithView()
{
    // Made at the first call, so an object built while other statics are still being set up finds
    // it ready.
    static auto* objects = new std::unordered_set<KelSizePropertyObject*>;
    return *objects;
}

// Gives the range a new current value between the ends 0 and kMaxLimit. The current value is
// stored as it comes and is not held to those ends.
void resetRange(KelRange& range, int current)
{
    KelProbeCompressor compress(range, kelScopeDeep, true);
    range.fCurrent = current;
    range.fMin = 0;
    range.fMax = KelSizePropertyObject::kMaxLimit;
}

// A table value as an int; a number beyond the int range is taken as the
// nearest end, which the callers' bounds then lower.
long tableNumber(KelTable& table, const KelAtom& key)
{
    return static_cast<long>(table.get(key));
}

// Bounds the value while it is still a long, so the narrowing to int loses nothing: 70000 between
// 0 and 1000 gives 1000. As std::clamp requires, low must not exceed high.
int clampTo(long value, int low, int high)
{
    return static_cast<int>(std::clamp<long>(value, low, high));
}

} // namespace

// The constructor below delegates here, so the six ranges are set up even when it returns early.
KelSizePropertyObject::KelSizePropertyObject()
{
    for (KelRange* range : { &minWidthRange, &desiredWidthRange, &maxWidthRange, &minHeightRange,
                             &desiredHeightRange, &maxHeightRange })
        resetRange(*range, 0);
}

KelSizePropertyObject::KelSizePropertyObject(bool sizesInCharacters, KelView* view, long* minWidthPointer,
                                             long* desiredWidthPointer, long* maxWidthPointer,
                                             long* minHeightPointer, long* desiredHeightPointer,
                                             long* maxHeightPointer)
    : KelSizePropertyObject()
{
    fSizesInCharacters = sizesInCharacters;
    fView = view;
    // Without a view the object stays out of the shared set and reads no sizes. It then only holds
    // numbers, and edits to them reach no view.
    if (!view)
        return;
    objectsWithView().insert(this);
    fMinWidthPointer = minWidthPointer;
    fDesiredWidthPointer = desiredWidthPointer;
    fMaxWidthPointer = maxWidthPointer;
    fMinHeightPointer = minHeightPointer;
    fDesiredHeightPointer = desiredHeightPointer;
    fMaxHeightPointer = maxHeightPointer;
    KelContainer* parent = view->getParentContainer();
    // With free placement the view's present position and size are copied, and the limit pointers
    // are not read. The return comes before the range resets at the end, so the ranges keep the
    // current value 0.
    if (parent && parent->childrenPlacedFreely()) {
        fGeometryManaged = false;
        const KelPoint offset = view->getBoundsOffset();
        x = static_cast<int>(offset.x);
        y = static_cast<int>(offset.y);
        width = static_cast<int>(view->getWidth());
        height = static_cast<int>(view->getHeight());
        // An axis on which the view cannot exceed its maximum is left out of the sheet: fillTable
        // writes no size for it and setTable ignores one it is given. The number itself stays and
        // still counts when bboardSizeChanged builds the bounds.
        fHasWidth = view->canBeBiggerThanMax(kelXAxis);
        fHasHeight = view->canBeBiggerThanMax(kelYAxis);
        return;
    }
    fGeometryManaged = true;
    // A triple is used only whole: one missing pointer of three would be
    // written through as null.
    if (fMinWidthPointer && fDesiredWidthPointer && fMaxWidthPointer) {
        // The flag stands for the whole width triple from here on, and fillTable and setTable test
        // it alone. Width and height are judged apart, so a view may offer limits on one axis
        // only.
        fHasWidth = true;
        minWidth = static_cast<int>(*fMinWidthPointer);
        desiredWidth = static_cast<int>(*fDesiredWidthPointer);
        maxWidth = static_cast<int>(*fMaxWidthPointer);
    }
    if (fMinHeightPointer && fDesiredHeightPointer && fMaxHeightPointer) {
        fHasHeight = true;
        minHeight = static_cast<int>(*fMinHeightPointer);
        desiredHeight = static_cast<int>(*fDesiredHeightPointer);
        maxHeight = static_cast<int>(*fMaxHeightPointer);
    }
    // Only the current values change here, to the limits just read; the ends are the same as
    // before. An axis without its pointers is reset too, to the number it already holds.
    resetRange(minWidthRange, minWidth);
    resetRange(desiredWidthRange, desiredWidth);
    resetRange(maxWidthRange, maxWidth);
    resetRange(minHeightRange, minHeight);
    resetRange(desiredHeightRange, desiredHeight);
    resetRange(maxHeightRange, maxHeight);
}

// The copy is not given the view or its limit pointers and is not entered in the shared set, so
// viewGoing has nothing to clear in it.
KelSizePropertyObject::KelSizePropertyObject(const KelSizePropertyObject& other) : KelPropertyObject(other)
{
    copyFields(other);
}

// The target keeps its own view, limit pointers and place in the shared set. The compressor spans
// the base part and the fields, so the whole assignment falls within one scope.
KelSizePropertyObject& KelSizePropertyObject::operator=(const KelSizePropertyObject& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPropertyObject::operator=(other);
    copyFields(other);
    return *this;
}

// Erasing by key does nothing for an object that is not in the set, which covers one built without
// a view and one viewGoing has already dropped. Without this step the set would keep a dead
// pointer for the next viewGoing to read.
KelSizePropertyObject::~KelSizePropertyObject()
{
    objectsWithView().erase(this);
}

// Serves both the copy constructor and the assignment, so a new property has to be added here to
// be copied at all. The casts pass on plain values, while the ranges are assigned whole.
void KelSizePropertyObject::copyFields(const KelSizePropertyObject& other)
{
    minWidth = static_cast<int>(other.minWidth);
    desiredWidth = static_cast<int>(other.desiredWidth);
    maxWidth = static_cast<int>(other.maxWidth);
    minHeight = static_cast<int>(other.minHeight);
    desiredHeight = static_cast<int>(other.desiredHeight);
    maxHeight = static_cast<int>(other.maxHeight);
    minWidthRange = other.minWidthRange;
    desiredWidthRange = other.desiredWidthRange;
    maxWidthRange = other.maxWidthRange;
    minHeightRange = other.minHeightRange;
    desiredHeightRange = other.desiredHeightRange;
    maxHeightRange = other.maxHeightRange;
    fTabNum = static_cast<int>(other.fTabNum);
    fGeometryManaged = static_cast<bool>(other.fGeometryManaged);
    x = static_cast<int>(other.x);
    y = static_cast<int>(other.y);
    width = static_cast<int>(other.width);
    height = static_cast<int>(other.height);
    fHasWidth = static_cast<bool>(other.fHasWidth);
    fHasHeight = static_cast<bool>(other.fHasHeight);
}

// Walks the whole set, since several objects may hold the same view. The view is only compared by
// address and never read, so the call also works late in the view's destruction.
void KelSizePropertyObject::viewGoing(KelView* view)
{
    if (!view)
        return;
    auto& objects = objectsWithView();
    for (auto it = objects.begin(); it != objects.end();) {
        if ((*it)->fView == view) {
            (*it)->forgetView();
            // erase hands back the next entry; the erased iterator is invalid and must not be
            // advanced.
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

// The limit pointers go together with the view because they lead into it. The numbers stay, so a
// table can still be filled from them, and later edits change the object alone.
void KelSizePropertyObject::forgetView()
{
    fView = nullptr;
    fMinWidthPointer = fDesiredWidthPointer = fMaxWidthPointer = nullptr;
    fMinHeightPointer = fDesiredHeightPointer = fMaxHeightPointer = nullptr;
}

// ==== the property object

KelString& KelSizePropertyObject::getDataString()
{
    // Emptied at each call, so text written through an earlier reference is gone. The reference is
    // to a member and lasts only as long as the object.
    fDataString = KelString();
    return fDataString;
}

// The name is the same in both modes, unlike the title.
KelAtom KelSizePropertyObject::getViewName()
{
    return kBBoardSize;
}

// The title is also the key of the sheet's table, so it has to be the same when the table is
// listed and when it is read back. The choice between characters and pixels counts only for
// limits; a freely placed view is titled in pixels.
KelAtom KelSizePropertyObject::getDialogTitle()
{
    if (!fGeometryManaged)
        return kTitlePlaced;
    return fSizesInCharacters ? kTitleCharacters : kTitlePixels;
}

// Here and in the next two there is nothing to do, because the object keeps no second copy of its
// data: setTable changes the numbers and the view at once.
void KelSizePropertyObject::clearData() { }

void KelSizePropertyObject::saveOldData() { }

void KelSizePropertyObject::restoreOldData() { }

// ==== the sheet's table

void KelSizePropertyObject::fillTable(KelTable& table)
{
    // The entry is unsigned, so a negative size is raised to 0 first: -5 is written as 0, where a
    // bare cast would make it a huge number.
    const auto number = [](const KelNum<int>& value) {
        return KelData(static_cast<unsigned int>(std::max(0, static_cast<int>(value))));
    };
    if (!fGeometryManaged) {
        // The position bypasses the helper and keeps its sign, since a view may lie left of or
        // above the origin.
        table.set(kelAtomX, KelData(x));
        table.set(kelAtomY, KelData(y));
        if (fHasWidth)
            table.set(kelAtomWidth, number(width));
        if (fHasHeight)
            table.set(kelAtomHeight, number(height));
        return;
    }
    // The desired width is not listed, because applyLimits makes it follow the minimum.
    if (fHasWidth) {
        table.set(kelAtomMinWidth, number(minWidth));
        table.set(kelAtomMaxWidth, number(maxWidth));
    }
    if (fHasHeight) {
        table.set(kelAtomMinHeight, number(minHeight));
        table.set(kelAtomMaxHeight, number(maxHeight));
    }
}

// Each call makes a new table and the object keeps no pointer to it, so it is the caller's to
// delete.
KelTable* KelSizePropertyObject::getTable()
{
    auto* table = new KelTable;
    fillTable(*table);
    return table;
}

void KelSizePropertyObject::getTable(KelTable& properties)
{
    const KelAtom title = getDialogTitle();
    // A table listed before keeps no key this object would not write.
    properties.delIfExists(title);
    fillTable(*properties.getOrCreate(title));
}

void KelSizePropertyObject::setTable(KelTable& properties)
{
    setTable(properties, getDialogTitle());
}

// A missing key, an entry of another type or a null table leaves the object and the view
// untouched. Within a table, a number that is missing keeps its present value.
void KelSizePropertyObject::setTable(KelTable& properties, const KelAtom& key)
{
    if (!properties.entryExists(key) || properties.getType(key) != kelTableType)
        return;
    KelTable* sizes = static_cast<KelTable*>(properties.get(key));
    if (!sizes)
        return;
    // A position is bounded on both sides of zero and a size from zero up: an x of -40 within the
    // bound stays, while a width of -40 becomes 0.
    if (!fGeometryManaged) {
        if (sizes->entryExists(kelAtomX))
            x = clampTo(tableNumber(*sizes, kelAtomX), -kMaxExplicitSize, kMaxExplicitSize);
        if (sizes->entryExists(kelAtomY))
            y = clampTo(tableNumber(*sizes, kelAtomY), -kMaxExplicitSize, kMaxExplicitSize);
        if (fHasWidth && sizes->entryExists(kelAtomWidth))
            width = clampTo(tableNumber(*sizes, kelAtomWidth), 0, kMaxExplicitSize);
        if (fHasHeight && sizes->entryExists(kelAtomHeight))
            height = clampTo(tableNumber(*sizes, kelAtomHeight), 0, kMaxExplicitSize);
        // Called once after all four numbers are in, so the view is never placed from a half-read
        // table. It also runs when the table held none of them.
        bboardSizeChanged();
        return;
    }
    if (fHasWidth)
        applyLimits(*sizes, kelAtomMinWidth, kelAtomMaxWidth, minWidth, maxWidth, fMinWidthPointer,
                    fDesiredWidthPointer, fMaxWidthPointer);
    if (fHasHeight)
        applyLimits(*sizes, kelAtomMinHeight, kelAtomMaxHeight, minHeight, maxHeight, fMinHeightPointer,
                    fDesiredHeightPointer, fMaxHeightPointer);
}

// Applies one axis and keeps min no greater than max by moving the limit that was not edited. With
// min 20 and max 50, an edited min of 80 gives 80 and 80; with min unchanged, an edited max of 10
// gives 10 and 10. The desired size is set to the minimum, and the view is written only after both
// numbers are settled.
void KelSizePropertyObject::applyLimits(KelTable& table, const KelAtom& minKey, const KelAtom& maxKey,
                                        KelNum<int>& min, KelNum<int>& max, long* minPointer, long* desiredPointer,
                                        long* maxPointer)
{
    const bool hasMin = table.entryExists(minKey);
    const int editedMin = hasMin ? clampTo(tableNumber(table, minKey), 0, kMaxLimit) : 0;
    // A minimum counts as edited only when it differs from the present one, as the sheet hands
    // back both limits even if one was touched. The table's maximum is read only when the minimum
    // is absent or unchanged.
    if (hasMin && editedMin != static_cast<int>(min)) {
        min = editedMin;
        if (static_cast<int>(max) < editedMin)
            max = editedMin;
    } else if (table.entryExists(maxKey)) {
        max = clampTo(tableNumber(table, maxKey), 0, kMaxLimit);
        if (static_cast<int>(max) < static_cast<int>(min))
            min = static_cast<int>(max);
    }
    // The pointers point into the view: without it they point nowhere.
    if (!fView || !minPointer || !desiredPointer || !maxPointer)
        return;
    *minPointer = static_cast<int>(min);
    *desiredPointer = static_cast<int>(min);
    *maxPointer = static_cast<int>(max);
}

// Sends the four numbers to the view and then takes back what the view made of them. It is also
// registered below by name, so it can be reached other than through setTable.
void KelSizePropertyObject::bboardSizeChanged()
{
    if (!fView)
        return;
    KelView* view = fView;
    // Position and size become corners: x 10, y 20, width 100 and height 50 give the rectangle 10,
    // 20, 110, 70.
    const KelRect bounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + static_cast<int>(width),
                         static_cast<int>(y) + static_cast<int>(height));
    // The old area has to be taken before setBounds, after which getBounds gives the new place. It
    // is widened by 10 so that a strip around the view is redrawn as well.
    if (KelView* parent = view->getParentView()) {
        KelRect old = view->getBounds();
        old.inflate(KelPoint(10, 10));
        parent->invalidateViewAbsolute(old, true);
    }
    view->setBounds(bounds, true, true, false);
    view->computeDesired();
    {
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        // The bounds are read back after computeDesired because the view may not have settled on
        // what was asked; the sheet then shows the real place.
        const KelRect& placed = view->getBounds();
        x = static_cast<int>(placed.left);
        y = static_cast<int>(placed.top);
        width = static_cast<int>(placed.width());
        height = static_cast<int>(placed.height());
    }
    view->update();
    KelContainer::runTimeGeometryChanged();
}

// ==== the view's side

void KelView::listSizeProperty(KelTable& table, KelSizePropertyObject* object)
{
    // Remembered even when null, which makes a later readSizeProperty do nothing. The object must
    // still exist when that call comes.
    fSizeProperty = object;
    if (object)
        object->getTable(table);
}

// Works only after listSizeProperty has named an object, and reads the entry that object listed
// under its title.
void KelView::readSizeProperty(KelTable& table)
{
    if (fSizeProperty)
        fSizeProperty->setTable(table);
}

// ==== registration

KEL_FNOFT_H(KelSizePropertyObject)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 0)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 1)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 2)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 3)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 4)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 5)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 6)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 7)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 8)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 9)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 10)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 11)
KEL_FNOFT_V(KelSizePropertyObject, void, (), 12)
KEL_FNOFT_T(KelSizePropertyObject)
KEL_FNOFT_E(KelSizePropertyObject, minWidthChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, minWidthRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, desiredWidthChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, desiredWidthRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, maxWidthChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, maxWidthRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, minHeightChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, minHeightRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, desiredHeightChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, desiredHeightRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, maxHeightChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, maxHeightRangeChanged, kelAdapter)
KEL_FNOFT_E(KelSizePropertyObject, bboardSizeChanged, kelAdapter)
KEL_FNOFT_ET(KelSizePropertyObject)
KEL_FNOPT_H(KelSizePropertyObject, KelPropertyObject, 13)
KEL_FNOPT_E(KelSizePropertyObject, 0)
KEL_FNOPT_E(KelSizePropertyObject, 1)
KEL_FNOPT_E(KelSizePropertyObject, 2)
KEL_FNOPT_E(KelSizePropertyObject, 3)
KEL_FNOPT_E(KelSizePropertyObject, 4)
KEL_FNOPT_E(KelSizePropertyObject, 5)
KEL_FNOPT_E(KelSizePropertyObject, 6)
KEL_FNOPT_E(KelSizePropertyObject, 7)
KEL_FNOPT_E(KelSizePropertyObject, 8)
KEL_FNOPT_E(KelSizePropertyObject, 9)
KEL_FNOPT_E(KelSizePropertyObject, 10)
KEL_FNOPT_E(KelSizePropertyObject, 11)
KEL_FNOPT_E(KelSizePropertyObject, 12)
KEL_FNOPT_T(KelSizePropertyObject)
KEL_FIOFT_H(KelSizePropertyObject)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 0)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 1)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 2)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 3)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 4)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 5)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 6)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 7)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 8)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 9)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 10)
KEL_FIOFT_V(KelSizePropertyObject, KelRange, 11)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 12)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<bool>, 13)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 14)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 15)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 16)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<int>, 17)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<bool>, 18)
KEL_FIOFT_V(KelSizePropertyObject, KelNum<bool>, 19)
KEL_FIOFT_T(KelSizePropertyObject)
KEL_FIOFT_E(KelSizePropertyObject, minWidth)
KEL_FIOFT_E(KelSizePropertyObject, desiredWidth)
KEL_FIOFT_E(KelSizePropertyObject, maxWidth)
KEL_FIOFT_E(KelSizePropertyObject, minHeight)
KEL_FIOFT_E(KelSizePropertyObject, desiredHeight)
KEL_FIOFT_E(KelSizePropertyObject, maxHeight)
KEL_FIOFT_E(KelSizePropertyObject, minWidthRange)
KEL_FIOFT_E(KelSizePropertyObject, desiredWidthRange)
KEL_FIOFT_E(KelSizePropertyObject, maxWidthRange)
KEL_FIOFT_E(KelSizePropertyObject, minHeightRange)
KEL_FIOFT_E(KelSizePropertyObject, desiredHeightRange)
KEL_FIOFT_E(KelSizePropertyObject, maxHeightRange)
KEL_FIOFT_E(KelSizePropertyObject, fTabNum)
KEL_FIOFT_E(KelSizePropertyObject, fGeometryManaged)
KEL_FIOFT_E(KelSizePropertyObject, x)
KEL_FIOFT_E(KelSizePropertyObject, y)
KEL_FIOFT_E(KelSizePropertyObject, width)
KEL_FIOFT_E(KelSizePropertyObject, height)
KEL_FIOFT_E(KelSizePropertyObject, fHasWidth)
KEL_FIOFT_E(KelSizePropertyObject, fHasHeight)
KEL_FIOFT_ET(KelSizePropertyObject)
KEL_FIOPT_H(KelSizePropertyObject, KelPropertyObject, 20)
KEL_FIOPT_E(KelSizePropertyObject, 0, 0)
KEL_FIOPT_E(KelSizePropertyObject, 1, 0)
KEL_FIOPT_E(KelSizePropertyObject, 2, 0)
KEL_FIOPT_E(KelSizePropertyObject, 3, 0)
KEL_FIOPT_E(KelSizePropertyObject, 4, 0)
KEL_FIOPT_E(KelSizePropertyObject, 5, 0)
KEL_FIOPT_E(KelSizePropertyObject, 6, 0)
KEL_FIOPT_E(KelSizePropertyObject, 7, 0)
KEL_FIOPT_E(KelSizePropertyObject, 8, 0)
KEL_FIOPT_E(KelSizePropertyObject, 9, 0)
KEL_FIOPT_E(KelSizePropertyObject, 10, 0)
KEL_FIOPT_E(KelSizePropertyObject, 11, 0)
KEL_FIOPT_E(KelSizePropertyObject, 12, 0)
KEL_FIOPT_E(KelSizePropertyObject, 13, 0)
KEL_FIOPT_E(KelSizePropertyObject, 14, 0)
KEL_FIOPT_E(KelSizePropertyObject, 15, 0)
KEL_FIOPT_E(KelSizePropertyObject, 16, 0)
KEL_FIOPT_E(KelSizePropertyObject, 17, 0)
KEL_FIOPT_E(KelSizePropertyObject, 18, 0)
KEL_FIOPT_E(KelSizePropertyObject, 19, 0)
KEL_FIOPT_T(KelSizePropertyObject)

KEL_CTC(KelSizePropertyObject, 0, KEL_VIEWS)
KEL_CREATE(KelSizePropertyObject)
KEL_GET_MO(KelSizePropertyObject)
