// The size property object: the edits of a sheet's sizes and what reaches
// the view's limits (or, for a bulletin-board child, its bounds), the dialog
// titles, and the pointers that are written only while their view lives.
#include <sizeprop.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <bbbox.hpp>
#include <enumvalue.hpp>
#include <extend.hpp>
#include <client.hpp>
#include <fncbuttn.hpp>
#include <kelmessages.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <wrapper.hpp>
#include <collview.hpp>
#include <control.hpp>
#include <glue.hpp>
#include <metaobj.hpp>
#include <rrinfo.hpp>
#include <scrollvw.hpp>
#include <strtype.hpp>
#include <table.hpp>
#include <textview.hpp>
#include <usrview.hpp>
#include <view.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using SizeProperty = StyledTest;

// A view with six limits of its own, as the sized views keep them.
class LimitedView : public KelView {
public:
    // Leaving out an axis passes three null pointers for it, which is how the object learns that
    // the axis cannot be edited. The other pointers lead to this view's own fields, so an edit of
    // the object shows up there. The view is given the object, and callers go on using the
    // returned plain pointer while the view lives.
    KelSizePropertyObject* makeObject(bool characters, bool withWidth, bool withHeight)
    {
        auto* object = new KelSizePropertyObject(characters, this, withWidth ? &fMinW : nullptr,
                                                 withWidth ? &fDesW : nullptr, withWidth ? &fMaxW : nullptr,
                                                 withHeight ? &fMinH : nullptr, withHeight ? &fDesH : nullptr,
                                                 withHeight ? &fMaxH : nullptr);
        setSizeProperty(object);
        return object;
    }
    long fMinW { 0 }, fDesW { 0 }, fMaxW { 0 }, fMinH { 0 }, fDesH { 0 }, fMaxH { 0 };
};

struct Key {
    const char* name;
    long value;
};

// Builds a table shaped like the one a sheet hands back: one sub-table under the dialog title,
// with the sizes inside it as unsigned integers. A key that is not listed is absent, which the
// object treats as "unchanged" and not as zero.
KelTable editedTable(const KelAtom& title, std::initializer_list<Key> keys)
{
    KelTable properties;
    KelTable* sizes = properties.getOrCreate(title);
    for (const Key& key : keys)
        sizes->set(KelAtom(key.name), KelData(static_cast<unsigned int>(key.value)));
    return properties;
}

// Each case goes the whole way: the object lists the view's limits, takes an edited table, and
// writes the settled values both into its own members and through the pointers into the view.
TEST_F(SizeProperty, EditedLimitsReachTheViewThroughItsPointers)
{
    struct Case {
        const char* name;
        bool characters;
        long min, max;
        std::initializer_list<Key> keys;
        const char* title;
        long wantMin, wantMax;
    };
    // The minimum and maximum may not cross, and the one that was changed pulls the other along:
    // 100 to 200 with a minimum of 300 gives 300 and 300. If both are edited, a changed minimum
    // wins, so 40 to 500 with 60 and 30 gives 60 and 500. A minimum sent back as the same 40 does
    // not count as changed, so the maximum of 30 applies and lowers the minimum to 30. An edited
    // 40000 is first cut to 10000, which then raises the maximum of 10.
    const Case cases[] = {
        { "a minimum over the maximum raises both", false, 100, 200, { { "Min Width", 300 } }, "Size In Pixels",
          300, 300 },
        { "a maximum under the minimum lowers both", false, 80, 400, { { "Max Width", 50 } }, "Size In Pixels", 50,
          50 },
        { "a changed minimum wins over the maximum", true, 40, 500, { { "Min Width", 60 }, { "Max Width", 30 } },
          "Size In Characters", 60, 500 },
        { "an unchanged minimum lets the maximum in", false, 40, 500, { { "Min Width", 40 }, { "Max Width", 30 } },
          "Size In Pixels", 30, 30 },
        { "limits above 10000 are lowered", false, 0, 10, { { "Min Width", 40000 } }, "Size In Pixels", 10000,
          10000 },
        { "maximum above 10000 is lowered", false, 0, 10, { { "Max Width", 10001 } }, "Size In Pixels", 0, 10000 },
        { "no keys: the desired size follows the minimum", false, 7, 9, {}, "Size In Pixels", 7, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<LimitedView> view(new LimitedView);
        view->fMinW = c.min;
        // Starts one above the minimum, so the check that the desired size ends up equal to the
        // minimum cannot pass by accident, not even in the case without keys.
        view->fDesW = c.min + 1;
        view->fMaxW = c.max;
        KelSizePropertyObject* object = view->makeObject(c.characters, true, false);
        EXPECT_EQ(object->getDialogTitle(), KelAtom(c.title));
        KelTable listed;
        object->getTable(listed);
        ASSERT_TRUE(listed.entryExists(KelAtom(c.title))) << "the sizes are stored under the dialog title";
        // The sub-table still belongs to the listed table; the pointer is good as long as that
        // table lives.
        KelTable* sizes = static_cast<KelTable*>(listed.get(KelAtom(c.title)));
        EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Min Width"))), c.min);
        EXPECT_EQ(sizes->getType(KelAtom("Max Width")), kelUIntType);
        EXPECT_FALSE(sizes->entryExists(KelAtom("Min Height"))) << "no height pointers, no height keys";

        KelTable edited = editedTable(KelAtom(c.title), c.keys);
        // Goes through the view's own accessor, while the checks below read the object made above;
        // this also shows that both are the same object.
        view->getSizeProperty()->setTable(edited);
        EXPECT_EQ(static_cast<int>(object->minWidth), c.wantMin);
        EXPECT_EQ(static_cast<int>(object->maxWidth), c.wantMax);
        EXPECT_EQ(view->fMinW, c.wantMin);
        // There is no key for the desired width in these edits; it is set to whatever the minimum
        // became.
        EXPECT_EQ(view->fDesW, c.wantMin);
        EXPECT_EQ(view->fMaxW, c.wantMax);
    }
}

TEST_F(SizeProperty, AnAxisWithoutPointersIgnoresItsKeys)
{
    KelRef<LimitedView> view(new LimitedView);
    view->fMinW = 5;
    view->fMinH = 10;
    view->fMaxH = 20;
    // The width pointers are null here, the height pointers are not.
    KelSizePropertyObject* object = view->makeObject(false, false, true);
    EXPECT_FALSE(object->fHasWidth);
    EXPECT_TRUE(object->fHasHeight);
    // The range that a spin button works on starts at the view's present value, with the general
    // limit of 10000 at its upper end.
    EXPECT_EQ(static_cast<long>(object->minHeightRange.fCurrent), 10);
    EXPECT_EQ(static_cast<long>(object->maxHeightRange.fMax), 10000);
    // "Min Width" is dropped because the object has no width to write to, while the maximum height
    // of 15 lies above the minimum of 10 and is taken as it is.
    KelTable edited = editedTable(KelAtom("Size In Pixels"), { { "Min Width", 300 }, { "Max Height", 15 } });
    object->setTable(edited);
    EXPECT_EQ(view->fMinW, 5);
    EXPECT_EQ(view->fMaxH, 15);
    EXPECT_EQ(view->fMinH, 10);
    // The object counts pixels, so it looks for its sizes under the pixel title alone and passes
    // over this sub-table.
    KelTable other = editedTable(KelAtom("Size In Characters"), { { "Max Height", 1 } });
    object->setTable(other);
    EXPECT_EQ(view->fMaxH, 15) << "a sub-table under another title is not read";
}

TEST_F(SizeProperty, ABulletinBoardChildIsPlacedByPositionAndSize)
{
    KelRef<KelContainer> board(new KelContainer);
    // Free placement of the children is what turns the sheet of a child from limits to position
    // and size.
    board->childrenPlacedFreely(true);
    board->setBoundsValue(KelRect(0, 0, 500, 500));
    KelRef<LimitedView> child(new LimitedView);
    // Width and height come from the edges: 110 - 10 gives the 100 and 70 - 20 the 50 that are
    // listed below.
    child->setBoundsValue(KelRect(10, 20, 110, 70));
    board->insertChild(KelRef<KelView>(child));
    ViewsChangeCounter resized;
    resized.listenTo(KelContainer::fRRInfo.fResizedSignal);

    // The child is already in the board when its object is made. Although it is handed both sets
    // of limit pointers, the object chooses placement, reports fGeometryManaged as false and takes
    // another title.
    KelSizePropertyObject* object = child->makeObject(false, true, true);
    EXPECT_FALSE(object->fGeometryManaged);
    EXPECT_EQ(object->getDialogTitle(), KelAtom("Size And Position In Pixels"));
    const KelAtom title("Size And Position In Pixels");
    KelTable listed;
    object->getTable(listed);
    KelTable* sizes = static_cast<KelTable*>(listed.get(title));
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("X"))), 10);
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Y"))), 20);
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Width"))), 100);
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Height"))), 50);
    EXPECT_FALSE(sizes->entryExists(KelAtom("Min Width")));

    // X moves the left edge to 0 and the width of 30000 is cut to 20000, so the right edge is
    // 20000. Y and Height are absent, so top and bottom stay at 20 and 70.
    KelTable edited = editedTable(title, { { "X", 0 }, { "Width", 30000 }, { "Min Width", 5 } });
    object->setTable(edited);
    EXPECT_EQ(child->getBounds(), KelRect(0, 20, 20000, 70)) << "the width is lowered to 20000";
    EXPECT_EQ(static_cast<int>(object->width), 20000);
    EXPECT_EQ(static_cast<int>(object->height), 50) << "an absent key leaves the value";
    EXPECT_EQ(child->fMinW, 0) << "a placed view's limits are not edited";
    // Two values changed, yet the signal is sent once for the whole table.
    EXPECT_EQ(resized.fHeard, 1) << "open sheets hear of the new geometry";
    // The signal is shared by the class and outlives this test, so the counter stops listening
    // before it goes out of scope.
    resized.forget(KelContainer::fRRInfo.fResizedSignal);
}

TEST_F(SizeProperty, AChildOfABulletinBoardBoxIsEditedByPositionThroughItsSheet)
{
    KelRef<KelBBBox> board(new KelBBBox);
    KelTable stored;
    stored.set(KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelExtOrientation"), 4)));
    KelTable none;
    // The layout is set through stored properties, as a loaded box gets it, and before the child
    // goes in and its sheet is asked for.
    board->setProperties(stored, none, false);
    // A child that takes its new size as its desired one, so that the
    // request its sheet ends with keeps it.
    KelRef<KelProgressCtrl> child(new KelProgressCtrl);
    board->insertChild(KelRef<KelView>(child));
    child->setBoundsValue(KelRect(5, 6, 105, 56));

    // getProperties returns a reference to a table the caller has to delete, so the unique_ptr
    // takes it over.
    const std::unique_ptr<KelTable> sheet(&child->getProperties(true));
    const KelAtom title("Size And Position In Pixels");
    ASSERT_TRUE(sheet->entryExists(title));
    EXPECT_FALSE(sheet->entryExists(KelAtom("Size In Pixels")));
    KelTable* sizes = static_cast<KelTable*>(sheet->get(title));
    EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Width"))), 100);
    sizes->set(KelAtom("Width"), KelData(30000u));
    sizes->set(KelAtom("Y"), KelData(40u));
    KelTable local;
    child->setProperties(*sheet, local, true);
    // The left edge stays at 5, and with the width cut to 20000 the right edge is 20005. The top
    // moves to 40 and the height of 50 is kept, which puts the bottom at 90.
    EXPECT_EQ(child->getBounds(), KelRect(5, 40, 20005, 90));
    // The child leaves the board while both are still held here.
    board->deleteChild(KelRef<KelView>(child));
}

TEST_F(SizeProperty, NothingIsWrittenThroughThePointersOfAViewThatWent)
{
    // The pointers lie outside the view here, so that a write after the
    // view went is seen rather than corrupting freed memory.
    long minW = 10, desW = 10, maxW = 20;
    // Declared outside the inner block so that both objects outlive their views.
    KelRef<KelSizePropertyObject> object;
    KelRef<KelSizePropertyObject> other;
    {
        KelRef<LimitedView> view(new LimitedView);
        KelRef<LimitedView> survivor(new LimitedView);
        object = new KelSizePropertyObject(false, view, &minW, &desW, &maxW, nullptr, nullptr, nullptr);
        other = new KelSizePropertyObject(false, survivor, &survivor->fMinW, &survivor->fDesW, &survivor->fMaxW,
                                          nullptr, nullptr, nullptr);
        EXPECT_EQ(object->getView(), static_cast<KelView*>(view));
        // Drops the sole reference, so the view is destroyed here and its object has to forget it.
        view = nullptr;
        EXPECT_EQ(object->getView(), nullptr);
        EXPECT_NE(other->getView(), nullptr) << "only the objects of the view that went forget it";
        KelTable edited = editedTable(KelAtom("Size In Pixels"), { { "Min Width", 300 } });
        // The object of the surviving view must go on writing while the other one has already lost
        // its view.
        other->setTable(edited);
        EXPECT_EQ(survivor->fMinW, 300);
    }
    KelTable edited = editedTable(KelAtom("Size In Pixels"), { { "Min Width", 300 } });
    // The edit still changes the object's own members, but the three locals keep 10, 10 and 20,
    // because a write needs a living view as well as a pointer.
    object->setTable(edited);
    EXPECT_EQ(static_cast<int>(object->minWidth), 300) << "the object itself still takes the edit";
    EXPECT_EQ(minW, 10);
    EXPECT_EQ(desW, 10);
    EXPECT_EQ(maxW, 20);
    // Has no check after it: with the view gone, the call just has to return without touching one.
    object->bboardSizeChanged();
}

// A copy takes the values, ranges and axis flags but not the tie to the view. If it kept the tie,
// editing a copy would change the view behind the back of the object the view holds.
TEST_F(SizeProperty, ACopyHasTheFieldsButNoViewToWriteTo)
{
    KelRef<LimitedView> view(new LimitedView);
    view->fMinW = 3;
    view->fMaxW = 30;
    KelSizePropertyObject* object = view->makeObject(true, true, false);
    object->fTabNum = 4;
    KelRef<KelSizePropertyObject> copy(new KelSizePropertyObject(*object));
    EXPECT_EQ(copy->getView(), nullptr);
    EXPECT_EQ(static_cast<int>(copy->maxWidth), 30);
    EXPECT_EQ(static_cast<long>(copy->maxWidthRange.fCurrent), 30);
    EXPECT_EQ(static_cast<int>(copy->fTabNum), 4);
    EXPECT_TRUE(copy->fHasWidth);
    KelTable edited = editedTable(copy->getDialogTitle(), { { "Min Width", 9 } });
    // The copy reads the table under its own title, so the edit does arrive; the view's minimum
    // staying 3 shows that it goes no further than the copy.
    copy->setTable(edited);
    EXPECT_EQ(view->fMinW, 3);

    // An object made without a view still has its range limits set up, so a dialog can be opened
    // over it.
    KelSizePropertyObject fresh;
    EXPECT_EQ(static_cast<long>(fresh.minWidthRange.fMax), 10000);
    EXPECT_EQ(fresh.getViewName(), KelAtom("BBoard Size"));
    EXPECT_TRUE(fresh.getDataString().isEmpty());
    // Assignment follows the same rule as the copy constructor: the minimum of 3 comes across, the
    // view does not.
    fresh = *object;
    EXPECT_EQ(static_cast<int>(fresh.minWidth), 3);
    EXPECT_EQ(fresh.getView(), nullptr);
}

// Takes each kind of sized view through a full round trip of its sheet: list the properties,
// change one minimum, set the properties back, and read the result from the view.
TEST_F(SizeProperty, EachSizedViewsSheetEditsItsOwnSizes)
{
    struct Case {
        const char* name;
        std::function<KelView*()> make;
        const char* title;
        const char* key;
        long edited;
        // Each class keeps its sizes in its own way, so every case brings the functions that read
        // its minimum and its desired size.
        std::function<long(KelView&)> minimum;
        std::function<long(KelView&)> desired;
    };
    const Case cases[] = {
        { "a text view counts characters", [] { return new KelTextView; }, "Size In Characters", "Min Width", 30,
          [](KelView& v) { return static_cast<KelTextView&>(v).chars(0); },
          [](KelView& v) { return static_cast<KelTextView&>(v).chars(1); } },
        { "an edit control counts characters", [] { return new KelStringType; }, "Size In Characters",
          "Min Width", 40, [](KelView& v) { return static_cast<KelStringType&>(v).chars(0); },
          [](KelView& v) { return static_cast<KelStringType&>(v).chars(1); } },
        { "a combo box counts lines down", [] { return new KelCombobox; }, "Size In Characters", "Min Height", 12,
          [](KelView& v) { return static_cast<KelCombobox&>(v).lines(0); },
          [](KelView& v) { return static_cast<KelCombobox&>(v).lines(1); } },
        { "a scroll bar's length", [] { return new KelScrollView; }, "Size In Pixels", "Min Width", 90,
          [](KelView& v) { return static_cast<KelScrollView&>(v).barLength(0); },
          [](KelView& v) { return static_cast<KelScrollView&>(v).barLength(1); } },
        { "a user view's width", [] { return new KelUserView; }, "Size In Pixels", "Min Width", 70,
          [](KelView& v) { return static_cast<KelUserView&>(v).getXDimension().fMinimum; },
          [](KelView& v) { return static_cast<KelUserView&>(v).getXDimension().fDesired; } },
        { "a bulletin board's stored width", [] { return new KelBBBox; }, "Size In Pixels", "Min Width", 50,
          [](KelView& v) { return v.minDrawableWidth(); }, [](KelView& v) { return v.desiredDrawableWidth(); } },
        { "a controller view's width", [] { return new KelControllerView; }, "Size In Pixels", "Min Width", 60,
          [](KelView& v) { return v.minDrawableWidth(); }, [](KelView& v) { return v.desiredDrawableWidth(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelView> view(c.make());
        const std::unique_ptr<KelTable> sheet(&view->getProperties(true));
        // Checked after the sheet was made, because the title and the sub-table below both depend
        // on the view having its size object by then.
        ASSERT_NE(view->getSizeProperty(), nullptr);
        EXPECT_EQ(view->getSizeProperty()->getDialogTitle(), KelAtom(c.title));
        ASSERT_TRUE(sheet->entryExists(KelAtom(c.title)));
        EXPECT_FALSE(sheet->entryExists(KelAtom("Min Chars"))) << "no plain size keys in a sheet";
        KelTable* sizes = static_cast<KelTable*>(sheet->get(KelAtom(c.title)));
        // Just the minimum is edited in the sheet. The desired size is expected to be the same
        // number, since the object sets it from the minimum.
        sizes->set(KelAtom(c.key), KelData(static_cast<unsigned int>(c.edited)));
        KelTable local;
        view->setProperties(*sheet, local, true);
        EXPECT_EQ(c.minimum(*view), c.edited);
        EXPECT_EQ(c.desired(*view), c.edited);
    }
}

TEST_F(SizeProperty, ASpacerEditsOnlyItsParentsMainAxis)
{
    for (const bool vertical : { true, false }) {
        SCOPED_TRACE(vertical ? "in a vertical parent" : "in a horizontal parent");
        KelRef<KelContainer> parent(new KelContainer);
        // The parent's direction is set before the spacer goes in and its sheet is made, as the
        // sheet's editable axis depends on it.
        parent->calcOrientation(vertical ? kelVertical : kelHorizontal);
        KelRef<KelGlueView> spacer(new KelGlueView);
        parent->insertChild(KelRef<KelView>(spacer));
        const std::unique_ptr<KelTable> sheet(&spacer->getProperties(true));
        KelSizePropertyObject* object = spacer->getSizeProperty();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(static_cast<bool>(object->fHasHeight), vertical);
        EXPECT_EQ(static_cast<bool>(object->fHasWidth), !vertical);
        KelTable* sizes = static_cast<KelTable*>(sheet->get(KelAtom("Size In Pixels")));
        ASSERT_NE(sizes, nullptr);
        // Both keys are written on purpose, with different numbers. The spacer has one maximum for
        // its main axis, so it ends at 9 in a vertical parent and at 7 in a horizontal one; the
        // key of the cross axis is ignored.
        sizes->set(KelAtom("Max Height"), KelData(9u));
        sizes->set(KelAtom("Max Width"), KelData(7u));
        KelTable local;
        spacer->setProperties(*sheet, local, true);
        EXPECT_EQ(spacer->maxSize, vertical ? 9 : 7);
        // The spacer is taken out while both references still hold their views.
        parent->deleteChild(KelRef<KelView>(spacer));
    }
}

// Dialog controls are bound to these members by name, so a wrong name or a name leading to the
// wrong member would leave a control editing something else.
TEST_F(SizeProperty, TheClassTableNamesEachExposedFieldWithItsBounds)
{
    KelSizePropertyObject object;
    KelMetaObject* meta = object.kelGetMetaObject();
    ASSERT_NE(meta, nullptr);
    struct Case {
        const char* name;
        const KelProbeObject* member;
        long max; // 0: no bounds
    };
    const Case cases[] = {
        { "minWidth", &object.minWidth, 10000 },
        { "desiredWidth", &object.desiredWidth, 10000 },
        { "maxWidth", &object.maxWidth, 10000 },
        { "minHeight", &object.minHeight, 10000 },
        { "desiredHeight", &object.desiredHeight, 10000 },
        { "maxHeight", &object.maxHeight, 10000 },
        { "minWidthRange", &object.minWidthRange, 0 },
        { "desiredWidthRange", &object.desiredWidthRange, 0 },
        { "maxWidthRange", &object.maxWidthRange, 0 },
        { "minHeightRange", &object.minHeightRange, 0 },
        { "desiredHeightRange", &object.desiredHeightRange, 0 },
        { "maxHeightRange", &object.maxHeightRange, 0 },
        { "fTabNum", &object.fTabNum, 0 },
        { "fGeometryManaged", &object.fGeometryManaged, 0 },
        { "x", &object.x, 2000 },
        { "y", &object.y, 2000 },
        { "width", &object.width, 2000 },
        { "height", &object.height, 2000 },
        { "fHasWidth", &object.fHasWidth, 0 },
        { "fHasHeight", &object.fHasHeight, 0 },
    };
    // Matches the number of rows above, so a field added to the class table without a row here
    // makes the test fail.
    EXPECT_EQ(meta->getLocalFieldCount(), 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long index = meta->getFieldIndex(KelAtom(c.name));
        // An unknown name gives a negative index, which must not be used for the lookups that
        // follow.
        ASSERT_GE(index, 0);
        // Compares addresses and not values, since many of these members hold equal values in a
        // fresh object.
        EXPECT_EQ(object.getMemberFromIndex(index), c.member);
        // The 0 passed last is what comes back when a field has no "Max Value", which is why 0 in
        // the cases stands for no bounds.
        const long max = static_cast<long>(meta->getFieldPropertyByIndex(index, KelAtom("Max Value"), KelData(0L)));
        EXPECT_EQ(max, c.max);
    }
    for (const char* function : { "minWidthChanged", "maxHeightRangeChanged", "bboardSizeChanged" })
        EXPECT_GE(meta->getFunctionIndex(KelAtom(function)), 0) << function;
}

// The first view under `view` of the class `T` whose bridge is bound to `field`.
template <typename T>
T* boundTo(KelView* view, const char* field)
{
    // Lets the recursion pass over an empty child.
    if (!view)
        return nullptr;
    // The class has to match as well as the field: in the placement dialog a type-in and a spin
    // button are both bound to "x", and T tells which of them is wanted.
    auto* found = dynamic_cast<T*>(view);
    if (KelBridge* bridge = view->getBridge(); found && bridge && bridge->getFieldName() == KelAtom(field))
        return found;
    // Searches depth first and stops at the first match, so of several matching views the one
    // earliest in child order is returned.
    for (long i = 0; i < view->numChildren(); ++i) {
        if (T* inner = boundTo<T>(view->childView(i), field))
            return inner;
    }
    return nullptr;
}

// Puts the recorded message boxes into one string, empty if there were none. A failed check then
// prints what the dialog complained about.
std::string shownBoxes()
{
    std::string all;
    for (const TwMessageBoxRecord& box : twLastMessageBoxes())
        all += "[" + box.caption + ": " + box.text + "]";
    return all;
}

// The limits dialog over a view that edits its width only: every control is
// found, the height's wrapper hides its entries until the height becomes
// editable, the type-ins and spin buttons follow the limits and their
// ranges, and OK asks the shell to close.
TEST(SizeDialog, TheLimitsDialogShowsTheEditableAxesAndClosesByOK)
{
    openHeadless();
    twResetMessageBoxes();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelSizePropertyObject> object(new KelSizePropertyObject);
        // The object has no view, so the axis flag, the value and its range are set by hand before
        // the dialog is built from them.
        object->fHasWidth = true;
        object->minWidth = 12;
        object->minWidthRange.fMax = 50;
        object->minWidthRange.fCurrent = 12;
        // The name in the argument chooses between the object's dialogs; the placement test below
        // uses another one.
        KelDialogArg arg(KelAtom("Geometry Based Size"));
        KelRef<KelDialog> dialog(object->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr) << shownBoxes();
        EXPECT_EQ(shownBoxes(), "") << "every view of the dialog is found";

        auto* width = boundTo<KelWrapper>(shell, "fHasWidth");
        auto* height = boundTo<KelWrapper>(shell, "fHasHeight");
        ASSERT_TRUE(width && height);
        EXPECT_TRUE(width->viewIsShowing());
        EXPECT_FALSE(height->viewIsShowing()) << "the height is not editable";
        // Set while the dialog is open: the change of the member itself has to reach the wrapper,
        // with no call to refresh it.
        object->fHasHeight = true;
        EXPECT_TRUE(height->viewIsShowing());

        auto* typeIn = boundTo<KelStringType>(shell, "minWidth");
        ASSERT_NE(typeIn, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(typeIn->getString())), "12");
        // The type-in is bound to the value and the spin button to the range object, so the two
        // are changed and checked separately.
        object->minWidth = 30;
        EXPECT_EQ(std::string(static_cast<const char*>(typeIn->getString())), "30");
        for (const char* limit : { "maxWidth", "minHeight", "maxHeight" })
            EXPECT_NE(boundTo<KelStringType>(shell, limit), nullptr) << limit;

        auto* spin = boundTo<KelSpinButtonCtrl>(shell, "minWidthRange");
        ASSERT_NE(spin, nullptr);
        // Both numbers come from the range set up before the dialog was made, maximum 50 and
        // current value 12, and not from minWidth.
        EXPECT_EQ(spin->getMaxRange(), 50);
        EXPECT_EQ(spin->getPosition(), 12);
        object->minWidthRange.fCurrent = 20;
        EXPECT_EQ(spin->getPosition(), 20);
        for (const char* range : { "maxWidthRange", "minHeightRange", "maxHeightRange" })
            EXPECT_NE(boundTo<KelSpinButtonCtrl>(shell, range), nullptr) << range;

        auto* ok = boundTo<KelFunctionButton>(shell, "okView");
        ASSERT_NE(ok, nullptr);
        EXPECT_NE(boundTo<KelFunctionButton>(shell, "cancelView"), nullptr);
        // Pressing OK does not close the dialog on the spot; it posts a message, so the shell is
        // still there to be examined.
        ok->buttonPressed();
        EXPECT_EQ(shownBoxes(), "");
        // The shell's OK asks for its close after the current message.
        MSG posted {};
        // The filter lets through this one message number, so other messages waiting for the
        // window do not matter.
        ASSERT_TRUE(PeekMessage(&posted, shell->getHWND(), KEL_SHELL_OK, KEL_SHELL_OK, PM_REMOVE))
            << "OK runs the shell's okView";
        EXPECT_EQ(reinterpret_cast<KelShell*>(posted.lParam), shell);
        // As the application handles the message: the shell lets its
        // object go and goes with it.
        KelShell::closeShell(shell, kelCloseOK);
    }
    twResetMessageBoxes();
    // Comes after the inner block, whose end has released the dialog, the object and the client
    // while the headless setup was still up.
    closeHeadless();
}

// The placement dialog: a type-in and a spin button on each of the
// position and the size, every one found.
TEST(SizeDialog, ThePlacementDialogEditsThePositionAndTheSize)
{
    openHeadless();
    twResetMessageBoxes();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelSizePropertyObject> object(new KelSizePropertyObject);
        // Set before the dialog exists, so the type-in has to pick up the value as it is bound and
        // not through a later change.
        object->y = 7;
        KelDialogArg arg(KelAtom("BBoard Size"));
        KelRef<KelDialog> dialog(object->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr) << shownBoxes();
        EXPECT_EQ(shownBoxes(), "");
        // Each field carries two controls, bound to the same member, unlike the limits dialog,
        // where the spin buttons have range members of their own.
        for (const char* member : { "x", "y", "width", "height" }) {
            SCOPED_TRACE(member);
            EXPECT_NE(boundTo<KelStringType>(shell, member), nullptr);
            EXPECT_NE(boundTo<KelSpinButtonCtrl>(shell, member), nullptr);
        }
        auto* y = boundTo<KelStringType>(shell, "y");
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(y->getString())), "7");
        // Closes the shell directly with the Cancel type, without pressing a button or waiting for
        // a posted message.
        KelShell::closeShell(shell, kelCloseCancel);
    }
    twResetMessageBoxes();
    closeHeadless();
}

} // namespace
