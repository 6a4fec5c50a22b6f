// The box: its layout style and orientation, its name in the builder, the
// arrow keys over its children, and the drop positions between its
// children while it is being rearranged.
#include <box.hpp>

#include <drawcontext.hpp>
#include <rrview.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <bitmap.hpp>
#include <ddrop.hpp>
#include <enumvalue.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <cstdio>

namespace {

// Read by setProperties alone, as the other key given to propertyNameChanged; getProperties writes
// the style under kelAtomLayoutStyle.
const KelAtom kOldLayoutStyle("LayoutStyle");
const KelAtom kArrowOverChildren("Arrow Over Children");

// Wraps a style as an enum of type kelAtomKelOrientation, the type setProperties asserts when it
// reads an enum back.
KelData orientationValue(long style)
{
    return KelData(KelEnum(kelAtomKelOrientation, style));
}

} // namespace

KelBox::KelBox()
{
    setInteractorName(kelAtomBox);
}

KelBox::KelBox(const KelBox& other)
    : KelProportionalBox(other), layoutStyle(other.layoutStyle), arrowOverChildren(other.arrowOverChildren)
{
}

KelBox& KelBox::operator=(const KelBox& other)
{
    if (&other == this)
        return *this;
    // Lives until the return, so the base assignment and both member copies below fall within it.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelProportionalBox::operator=(other);
    layoutStyle = other.layoutStyle;
    arrowOverChildren = other.arrowOverChildren;
    return *this;
}

KelBox::~KelBox() = default;

// ==== properties and the name ======================================================================

KelTable& KelBox::getProperties(bool forSheet)
{
    KelTable& table = KelProportionalBox::getProperties(forSheet);
    // The defaults, vertical here and false below, are the ones setProperties falls back on when
    // an entry is absent; change them on both sides together.
    table.setOrDefault(kelAtomLayoutStyle, orientationValue(layoutStyle), orientationValue(kelVertical), forSheet);
    table.setOrDefault(kArrowOverChildren, KelData(arrowOverChildren), KelData(false), forSheet);
    return table;
}

// The orientation entry wins over the layout style entries, and the style may come as an enum or
// as a plain number. Missing or invalid data leaves the box vertical.
void KelBox::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    const KelData stored = descriptor.entryExists(kelAtomOrientation)
                               ? descriptor.get(kelAtomOrientation)
                               : propertyNameChanged(kOldLayoutStyle, kelAtomLayoutStyle, descriptor,
                                                     orientationValue(kelVertical));
    long style = kelVertical;
    if (stored.getType() == kelEnumType) {
        const KelEnum value = static_cast<KelEnum>(stored);
        KEL_ASSERT_MSG(value.type() == static_cast<_KelAtomRecord*>(kelAtomKelOrientation),
                       "en.type() == (KelAtomNumber)KEL_ORIENTATION");
        style = value.value();
    } else if (stored.isDataValid()) {
        style = static_cast<long>(stored);
    }
    // A style relative to the parent is kept only for the property sheet. With forSheet false,
    // kelSameAsParent is stored as kelVertical.
    const bool relative = style == kelSameAsParent || style == kelOppositeToParent;
    layoutStyle = static_cast<KelOrientation>(forSheet || !relative ? style : long(kelVertical));
    arrowOverChildren = static_cast<bool>(descriptor.getOrDefault(kArrowOverChildren, KelData(false)));
    // The base ends with a bounds request of its own, made before calcOrientation has applied the
    // new style. That is why a second request follows below, once the orientation is settled and
    // if there is a window.
    KelProportionalBox::setProperties(descriptor, local, forSheet);
    calcOrientation(layoutStyle);
    if (getCWnd())
        requestNewBounds(this, false);
}

// A titled vertical box reads "Group (titled vertical)", an untitled one in kelHorizontalToo reads
// "Bulletin Board Group". A style outside the three tested here adds no word.
KelString KelBox::getPrettyName()
{
    const char* base = "Group";
    std::string description;
    if (titleIsShowing())
        description = "titled";
    calcOrientation(layoutStyle);
    if (layoutStyle == kelHorizontal || layoutStyle == kelVertical) {
        if (!description.empty())
            description += " ";
        description += layoutStyle == kelHorizontal ? "horizontal" : "vertical";
    } else if (layoutStyle == kelHorizontalToo) {
        base = "Bulletin Board Group";
    }
    const bool bracketed = !description.empty();
    // The longest result, "Bulletin Board Group (titled)", takes 29 characters; snprintf would cut
    // a longer one instead of writing past the end.
    char name[96];
    std::snprintf(name, sizeof name, "%s%s%s%s", base, bracketed ? " (" : "", description.c_str(),
                  bracketed ? ")" : "");
    return KelString(name, 0);
}

// With no child to take a maximum from, an empty box may still grow to 1000. This path leaves the
// base's cached maximum untouched; from the first child on, the base's answer counts.
long KelBox::maxDrawableWidth()
{
    return childListLength() == 0 ? 1000 : KelProportionalBox::maxDrawableWidth();
}

long KelBox::maxDrawableHeight()
{
    return childListLength() == 0 ? 1000 : KelProportionalBox::maxDrawableHeight();
}

// ==== orientation ==================================================================================

void KelBox::parentChanged()
{
    // A style relative to the parent can come out differently under a new one, so the orientation
    // is worked out again before the base hears of the change.
    if (calcOrientation(layoutStyle))
        requestNewBounds(this, false);
    KelProportionalBox::parentChanged();
}

void KelBox::changeOrientation(KelOrientation style)
{
    // Leaving the bulletin-board mode lays the children out again even when
    // the orientation stays: they no longer keep their own places.
    bool relayout = false;
    // This method clears the absolute mode but does not set it. A horizontal box in that mode told
    // to be horizontal gets no change from calcOrientation, yet is laid out again through this
    // flag.
    if (fAbsolutePositions && (style == kelHorizontal || style == kelVertical)) {
        fAbsolutePositions = false;
        relayout = true;
    }
    // The style is stored as given, even when the resulting orientation stays the same, because
    // parentChanged and getPrettyName work from it later.
    layoutStyle = style;
    if (calcOrientation(layoutStyle)) {
        parentChanged();
        relayout = true;
    }
    if (relayout)
        requestNewBounds(this, false);
}

// ==== arrow keys ===================================================================================

bool KelBox::key(KelKeyInfo& info)
{
    // The box takes part only on key presses and only with the option on; other messages go
    // straight to the base.
    if (info.fMessage != WM_KEYDOWN || !arrowOverChildren)
        return KelProportionalBox::key(info);
    long direction = 0;
    // Right and Down both step forward, Left and Up both step back, whichever way the box runs.
    if (info.fKey == VK_RIGHT || info.fKey == VK_DOWN)
        direction = 1;
    else if (info.fKey == VK_LEFT || info.fKey == VK_UP)
        direction = -1;
    if (direction == 0)
        return KelProportionalBox::key(info);
    const long n = childListLength();
    long i = childIndex(KelRef<KelView>(getCurrentFocusView()));
    // From outside the children every child is a candidate; from a child,
    // every other one.
    long steps = n - 1;
    // A negative index means the focus is not on a child. With four children, Left then starts at
    // 4 and visits 3, 2, 1, 0; Right from child 3 wraps and visits 0, 1, 2. An empty box, or a
    // lone child that has the focus, gives no steps and the key goes to the base.
    if (i < 0) {
        i = direction > 0 ? -1 : n;
        steps = n;
    }
    for (long step = 0; step < steps; ++step) {
        i += direction;
        if (i < 0)
            i = n - 1;
        else if (i >= n)
            i = 0;
        KelView* c = childListGet(i);
        // Slots without a view, children with a negative tabbing order and disabled ones are
        // passed over; the first that qualifies takes the focus and its answer ends the search.
        if (c && c->getTabbingOrder() >= 0 && c->state(kelSubEnableState))
            return c->handleTabIn();
    }
    return KelProportionalBox::key(info);
}

// ==== drop positions and moves =====================================================================

KelObject* KelBox::rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex, long& insertIndex,
                                                        KelObject*& parent)
{
    // The container's answer (this box, both indexes 0) stands until a
    // zone holds the point.
    KelObject* result = KelContainer::rrGetParentObjectAndIndexesFromPoint(point, hintIndex, insertIndex, parent);

    const bool vertical = isVertical();
    const KelRect drawable = getDrawableBounds();
    const long margin = getInternalMarginSize();
    const long n = childListLength();
    bool found = false;
    for (long k = 0; k < n; ++k) {
        KelView* c = childListGet(k);
        if (!c)
            continue;
        KelRect r = c->getBounds();
        // A child narrower than the drawable area has its zone widened across it, so a point
        // beside the child still counts as over it. The rectangle is a copy; the child's own
        // bounds stay.
        if (vertical && r.width() < drawable.width()) {
            r.left = drawable.left;
            r.right = drawable.right;
        } else if (!vertical && r.height() < drawable.height()) {
            r.top = drawable.top;
            r.bottom = drawable.bottom;
        }
        if (!found) {
            // The gap before a child belongs to that child's zone. The first child has no gap
            // before it.
            if (k > 0) {
                if (vertical)
                    r.top -= margin;
                else
                    r.left -= margin;
            }
            found = r.pointInRect(point);
        }
        // Once a zone holds the point, the search goes on to the first child whose middle lies at
        // or beyond it. With children at 0 to 20 and 24 to 44, a point at 15 is past the first
        // middle, 10, but before the second, 34, and yields insert 1 and hint 2.
        if (found) {
            const bool firstHalf = vertical ? point.y <= r.top + r.height() / 2 : point.x <= r.left + r.width() / 2;
            if (firstHalf) {
                insertIndex = k;
                hintIndex = k + 1;
                return result;
            }
        }
    }
    // The point lies past the middle of the last child, so the view is appended; hint n + 1 stands
    // for this place.
    if (found) {
        insertIndex = n;
        hintIndex = n + 1;
        return result;
    }
    // No zone holds the point, so the nearer half of the box decides. With three children the
    // hints are 0 for the near end, 1 to 3 for the place before a child, 4 after the last child
    // and 5 for the far end.
    const KelRect& box = getBounds();
    const bool firstHalf = vertical ? point.y <= box.top + box.height() / 2 : point.x <= box.left + box.width() / 2;
    insertIndex = firstHalf ? 0 : n;
    hintIndex = firstHalf ? 0 : n + 2;
    return result;
}

void KelBox::rrDrawDropHint(KelDragDropData& data, bool atCurrentPoint)
{
    const long n = childListLength();
    const long h = data.fDropIndex;
    if (h < 0 || h > n + 2) {
        KelProportionalBox::rrDrawDropHint(data, atCurrentPoint);
        return;
    }
    const bool vertical = isVertical();
    // Undoes the numbering of rrGetParentObjectAndIndexesFromPoint, where hint 1 is the place
    // before child 0. Hints 0, n + 1 and n + 2 find no child, and the bar is drawn on the box
    // itself.
    const long k = h - 1;
    KelView* child = k >= 0 && k < n ? childListGet(k) : nullptr;
    KelView& target = child ? *child : *this;
    // The side follows the hint, not the mouse: the data keeps no point the
    // bar was drawn at, and a point in the last child's lower half above
    // the box's middle would put the bar of an append at the near end and
    // its erasure, after a move across the middle, at the other.
    const bool farEnd = !child && h > n;
    const long width = target.getWidth();
    const long height = target.getHeight();
    // The bar is first laid out in the target's own coordinates, 8 thick along the main axis.
    KelRect r(0, 0, width, height);
    if (vertical) {
        if (farEnd)
            r.top = height - 8;
        else
            r.bottom = 8;
    } else {
        if (farEnd)
            r.left = width - 8;
        else
            r.right = 8;
    }
    if (child) {
        if (vertical) {
            const long across = getMarginWidth() + getBorderThickness();
            r.left -= across;
            r.right += across;
        } else {
            const long across = getMarginHeight() + getBorderThickness();
            r.top -= across;
            r.bottom += across;
        }
        const long internal = internalMarginIsShowing() ? getInternalMarginSize() : 0;
        // Moves the bar back into the gap before the child. With an internal margin of 6, a bar at
        // 0 to 8 goes to -6 to 2; without one it moves by 4, and before the first child by the
        // box's outer margin.
        const long back = k > 0 ? (internal > 0 ? internal : 4) : (vertical ? getMarginHeight() : getMarginWidth());
        r -= vertical ? KelPoint(0, back) : KelPoint(back, 0);
        // A box with a window of its own has its children in that window.
        const KelPoint origin = isOwnWindow() ? KelPoint(0, 0) : getBoundsOffset();
        r += child->getBoundsOffset() - origin;
    }
    KelDC dc(*this, false);
    const KelColor select = getStyle()->getSelectFilledColor();
    // Its low 28 bits inverted, within the colour's 24.
    const COLORREF line = (RGB(select.red(), select.green(), select.blue()) ^ 0x0FFFFFFF) & 0x00FFFFFF;
    dc.setFilledBitmap(kelGetRRPatternBitmap(&target, true));
    dc.setDisplayFilled(true);
    dc.setFilledOrigin(KelPoint(0, 0));
    dc.setLineThickness(1);
    dc.setLineType(kelSolidLine);
    dc.setLineColor(KelColor(line));
    // An XOR line is undone by drawing it again at the same place, so the rectangle must come out
    // the same for the same hint.
    dc.setLineMode(kelXorLine);
    dc.drawRect(r);
}

void KelBox::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect&)
{
    long hint = 0;
    long insert = 0;
    KelObject* parent = nullptr;
    rrGetParentObjectAndIndexesFromPoint(point, hint, insert, parent);
    insertChild(view, insert);
}

void KelBox::rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect&)
{
    long hint = 0;
    long insert = 0;
    KelObject* parent = nullptr;
    rrGetParentObjectAndIndexesFromPoint(point, hint, insert, parent);
    // The insert position was counted with the view still in the list, so removing it from an
    // earlier place shifts the target by one. Moving A before C in A B C D gives insert 2, lowered
    // to 1, and the result is B A C D. A view from elsewhere needs neither the shift nor the
    // removal.
    const long present = childIndex(view);
    if (present >= 0 && present < insert)
        --insert;
    // The box's own count keeps the view while it is out of the list.
    KelRef<KelView> moved(view);
    if (present >= 0)
        deleteChild(present);
    insertChild(moved, insert);
}

KEL_GLUE_WITHOUT_MEMBERS(KelBox, KelProportionalBox, KEL_VIEWS)
