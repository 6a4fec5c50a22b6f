// The object view and the alternative object view over the tests'
// described records: the row views they get and give back, with their
// editors' starts and stops, as one recorded sequence; the sizes for a null
// object; the stored keys; and the alternate view's switches.
#include "reportcapture.hpp"
#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/managedsample.hpp"

#include <altobjvw.hpp>
#include <objview.hpp>
#include <style.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

const KelAtom kRecord("ViewsManagedRecord");
const KelAtom kAltRecord("ViewsAltRecord");
const KelAtom kDataType("Data Type");
const KelAtom kDialogName("Dialog Name");
const KelAtom kView("View");
const KelAtom kHandleOwnGeometry("Handle Own Geometry");
const KelAtom kAlternateView("Alternate View");
const KelAtom kUseDefaultDialog("Use Default Dialog");

using Log = std::vector<std::string>;

// A null `dialogName` leaves the "Dialog Name" key out altogether instead of storing an empty
// name, which is how the tests reach the fallbacks to "View" and to "Use Default Dialog".
KelTable stored(const KelAtom& dataType, const char* dialogName)
{
    KelTable table;
    table.set(kDataType, KelData(dataType));
    if (dialogName)
        table.set(kDialogName, KelData(KelAtom(dialogName)));
    return table;
}

// The table is taken by value, so whatever setProperties writes back lands in this copy and the
// caller's table stays as it was. A test that checks what is written back has to call
// setProperties itself with a table of its own. The last argument, false, marks the table as a
// stored description and not a sheet.
void configure(KelObjectView& view, KelTable table)
{
    KelTable local;
    view.setProperties(table, local, false);
}

// The pointer is cast to the KelProbeObject base before it is wrapped, so a null object still
// arrives as an object value that holds null, and not as a value of some other kind.
KelData value(KelObject* object)
{
    return KelData(static_cast<const KelProbeObject*>(object));
}

// Gives null both for a missing child and for a child that is some other kind of view, so callers
// assert on the result before they read fields through it.
ViewsRowView* rowAt(KelContainer& view, long index)
{
    return dynamic_cast<ViewsRowView*>(view.childView(index));
}

class ObjectView : public StyledTest {
protected:
    // The row log is shared by all the views a test makes and outlives each test. It is cleared
    // last, so that nothing recorded earlier or during the base set-up counts towards a test's
    // expected sequence.
    void SetUp() override
    {
        StyledTest::SetUp();
        viewsRowLog().clear();
    }
};

} // namespace

TEST_F(ObjectView, ObjectsArriveAsARecordedSequenceOfViewsGotAndGivenBackAndEditorsStartedAndStopped)
{
    // No container holds this view, so configuring it makes no child. The first entries in the log
    // therefore come from the first object that arrives.
    KelRef<KelObjectView> view(new KelObjectView);
    configure(*view, stored(kRecord, "Row"));
    ASSERT_EQ(view->numChildren(), 0) << "no parent: no design view";
    EXPECT_FALSE(view->canReceiveFocus());
    KelRef<ViewsManagedRecord> a(new ViewsManagedRecord("a"));
    KelRef<ViewsManagedRecord> b(new ViewsManagedRecord("b"));
    struct Step {
        const char* name;
        KelObject* object;
        Log log;
        bool hasChild;
    };
    // The steps run in order on one view, and each starts from the state the one before left.
    // "build" appears in the first step alone, because later views are copies of the prototype
    // kept from it. Reordering or dropping a step changes the logs expected of those after it.
    const Step steps[] = {
        { "a: built once, its prototype kept, its editing started", a, { "build", "copy", "start a" }, true },
        { "a again: nothing", a, {}, true },
        { "b: a's editor stopped and gone, its view given back, b's view a copy",
          b,
          { "stop", "editor gone", "unmap", "copy", "start b" },
          true },
        { "null: b's editor stopped and gone, the view given back", nullptr, { "stop", "editor gone", "unmap" }, false },
        { "a after null", a, { "copy", "start a" }, true },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared for each step, so the comparison below sees just the entries of this one call
        // and not a growing history.
        viewsRowLog().clear();
        view->receiveFromEditor(value(s.object));
        EXPECT_EQ(viewsRowLog(), s.log);
        // Fatal on a mismatch, since the lines below read child 0 and the steps that follow depend
        // on the same state.
        ASSERT_EQ(view->numChildren(), s.hasChild ? 1 : 0);
        EXPECT_EQ(view->handleOwnGeometry(), s.hasChild);
        EXPECT_EQ(view->handlesOwnChildren(), s.hasChild);
        if (s.hasChild) {
            ASSERT_NE(rowAt(*view, 0), nullptr);
            EXPECT_EQ(rowAt(*view, 0)->fEditedObject, s.object);
            // Both sides are brought to KelInteractor pointers, so the comparison is between
            // addresses of the same base part of the object.
            EXPECT_EQ(rowAt(*view, 0)->getParent(), static_cast<KelInteractor*>(view.operator->()));
        }
    }

    // Stopping gives the view back; editing that starts again on the same
    // object shows it again.
    viewsRowLog().clear();
    // After this the view no longer counts `a` as its current object. In the second step above the
    // same object gave an empty log; here sending it again gives "copy" and "start a", with no
    // "build" because the prototype is still kept.
    view->stopEditing();
    EXPECT_EQ(viewsRowLog(), Log({ "stop", "editor gone", "unmap" }));
    EXPECT_EQ(view->numChildren(), 0);
    viewsRowLog().clear();
    view->receiveFromEditor(value(a));
    EXPECT_EQ(viewsRowLog(), Log({ "copy", "start a" }));
    EXPECT_EQ(view->numChildren(), 1);
}

TEST_F(ObjectView, NullLeavesTheSizesForANullObjectInPixelsOrCharacters)
{
    KelStyle* style = KelStyle::getStyleByIndex(0);
    ASSERT_NE(style, nullptr);
    const long w = style->averageCharWidth();
    const long h = style->textHeight();
    // With a character one pixel wide or high the two cases would expect the same numbers, and a
    // flag that was ignored would go unnoticed.
    ASSERT_GT(w, 1);
    ASSERT_GT(h, 1);
    for (bool pixels : { false, true }) {
        SCOPED_TRACE(pixels ? "pixels" : "characters");
        KelRef<KelObjectView> view(new KelObjectView);
        KelTable table = stored(kRecord, "Row");
        table.set(KelAtom("Size Is In Pixels When NULL"), KelData(pixels));
        table.set(KelAtom("Min Width"), KelData(10L));
        table.set(KelAtom("Desired Width"), KelData(20L));
        table.set(KelAtom("Max Width"), KelData(30L));
        table.set(KelAtom("Min Height"), KelData(1L));
        table.set(KelAtom("Desired Height"), KelData(2L));
        table.set(KelAtom("Max Height"), KelData(3L));
        configure(*view, table);
        KelRef<ViewsManagedRecord> a(new ViewsManagedRecord("a"));
        // An object is shown first and then taken away, so the sizes are checked after a real
        // change to null and not just in a view that never had a child.
        view->receiveFromEditor(value(a));
        view->receiveFromEditor(value(nullptr));
        ASSERT_EQ(view->numChildren(), 0);
        // The expected sizes are the stored numbers times this factor. If a character were 8
        // pixels wide, "Desired Width" 20 would give 160 in characters and 20 in pixels.
        const long cw = pixels ? 1 : w;
        const long ch = pixels ? 1 : h;
        EXPECT_EQ(view->minDrawableWidth(), 10 * cw);
        EXPECT_EQ(view->desiredDrawableWidth(), 20 * cw);
        EXPECT_EQ(view->maxDrawableWidth(), 30 * cw);
        EXPECT_EQ(view->minDrawableHeight(), 1 * ch);
        EXPECT_EQ(view->desiredDrawableHeight(), 2 * ch);
        EXPECT_EQ(view->maxDrawableHeight(), 3 * ch);
        KelTable& back = view->getProperties(false);
        // The stored number comes back as 10 in both cases: the scaling by character size applies
        // to the drawable sizes and is not written into the description.
        EXPECT_EQ(static_cast<long>(back.get(KelAtom("Min Width"))), 10);
        EXPECT_EQ(back.entryExists(KelAtom("Size Is In Pixels When NULL")), !pixels) << "true is the default";
        // getProperties hands over a new table by reference, and the caller has to delete it.
        delete &back;
    }
}

TEST_F(ObjectView, TheSheetEditsTheSizesForANullObjectUnderTheKeyOfTheSizeFlag)
{
    for (bool pixels : { true, false }) {
        SCOPED_TRACE(pixels ? "pixels" : "characters");
        KelRef<KelObjectView> view(new KelObjectView);
        KelTable table = stored(kRecord, "Row");
        table.set(KelAtom("Size Is In Pixels When NULL"), KelData(pixels));
        table.set(KelAtom("Min Width"), KelData(10L));
        table.set(KelAtom("Max Width"), KelData(30L));
        configure(*view, table);
        // The sheet keeps the sizes in a table of their own, and the key of that table tells the
        // unit. Just one of the two keys may be there, which is why the other is checked for
        // absence.
        const KelAtom key(pixels ? "Size In Pixels When NULL" : "Size In Characters When NULL");
        const KelAtom other(pixels ? "Size In Characters When NULL" : "Size In Pixels When NULL");
        KelTable& sheet = view->getProperties(true);
        // The type is asserted before the value is cast to a table pointer, since the cast itself
        // checks nothing.
        ASSERT_EQ(sheet.getType(key), kelTableType);
        EXPECT_FALSE(sheet.entryExists(other));
        auto* sizes = static_cast<KelTable*>(sheet.get(key));
        EXPECT_EQ(static_cast<long>(sizes->get(KelAtom("Min Width"))), 10);
        // `sizes` points at the table held by the sheet, so this edits the sheet in place. The
        // setProperties call below must then pick up 4, while "Max Width", left alone here, must
        // still read 30.
        sizes->set(KelAtom("Min Width"), KelData(4L));
        KelTable local;
        view->setProperties(sheet, local, true);
        KelTable& back = view->getProperties(false);
        EXPECT_EQ(static_cast<long>(back.getOrDefault(KelAtom("Min Width"), KelData(0L))), 4);
        EXPECT_EQ(static_cast<long>(back.getOrDefault(KelAtom("Max Width"), KelData(0L))), 30);
        delete &back;
        // The sheet is deleted after its last use: `sizes` points into it and is of no use from
        // here on.
        delete &sheet;
    }
}

TEST_F(ObjectView, TheSheetOffersTheClassesViewsAndSelectsUseDefaultDialogForANameNotAmongThem)
{
    struct Case {
        const char* dialogName;
        const char* selected;
    };
    // "Row" can be stored as a dialog name but is not one of the names offered, so the sheet falls
    // back to its first entry. The other two are offered and must be selected as they are.
    const Case cases[] = { { "Row", "Use Default Dialog" }, { "Card", "Card" }, { "Zeta Card", "Zeta Card" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogName);
        KelRef<KelObjectView> view(new KelObjectView);
        configure(*view, stored(kRecord, c.dialogName));
        KelTable& sheet = view->getProperties(true);
        ASSERT_EQ(sheet.getType(kDialogName), kelSeqType);
        auto* names = static_cast<KelTypedSeq*>(sheet.get(kDialogName));
        // The length is fixed at three because the choice made below uses indices 1 and 2.
        ASSERT_EQ(names->getLength(), 3);
        EXPECT_EQ(KelAtom(names->get(0)), kUseDefaultDialog);
        EXPECT_EQ(KelAtom(names->get(names->selected())), KelAtom(c.selected));
        // The choice made on the sheet is the dialog name.
        names->select(names->selected() == 1 ? 2 : 1);
        // The selection has just been moved from 1 to 2, or from 0 or 2 to 1. It therefore always
        // differs from what the sheet first showed and is never entry 0, the default. An apply
        // that ignored the sheet would give back the old name and fail.
        const KelAtom chosen(names->get(names->selected()));
        KelTable local;
        view->setProperties(sheet, local, true);
        KelTable& back = view->getProperties(false);
        EXPECT_EQ(KelAtom(back.getOrDefault(kDialogName, KelData(kUseDefaultDialog))), chosen);
        delete &back;
        delete &sheet;
    }
}

TEST_F(ObjectView, TheDialogNameComesFromViewWhenAbsentAndHandleOwnGeometryIsStoredBackFalse)
{
    struct Case {
        const char* name;
        const char* view;
        const char* dialogName;
        KelAtom expected;
    };
    const Case cases[] = {
        { "older key only", "Wide Row", nullptr, KelAtom("Wide Row") },
        { "both: the current key wins", "Wide Row", "Row", KelAtom("Row") },
        { "neither", nullptr, nullptr, kUseDefaultDialog },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelObjectView> view(new KelObjectView);
        KelTable table = stored(kRecord, c.dialogName);
        if (c.view)
            table.set(kView, KelData(KelAtom(c.view)));
        // Stored as true on purpose, so that the false read back further down can come only from
        // setProperties having written to the table.
        table.set(kHandleOwnGeometry, KelData(true));
        KelTable local;
        // Called directly and not through configure(), which would take a copy of the table and
        // hide the value written back.
        view->setProperties(table, local, false);
        EXPECT_FALSE(static_cast<bool>(table.get(kHandleOwnGeometry))) << "stored back false";
        EXPECT_FALSE(view->handleOwnGeometry());
        KelTable& back = view->getProperties(false);
        EXPECT_EQ(KelAtom(back.getOrDefault(kDialogName, KelData(kUseDefaultDialog))), c.expected);
        delete &back;
        // The case with neither key is left out here, as it names no view to compare with. In the
        // other two the child must bear the expected name: "Wide Row" from the older key alone,
        // "Row" when both are present.
        if (c.view) {
            KelRef<ViewsManagedRecord> a(new ViewsManagedRecord("a"));
            view->receiveFromEditor(value(a));
            ASSERT_EQ(view->numChildren(), 1);
            EXPECT_EQ(view->childView(0)->getInteractorName(), c.expected) << "the view of that name";
        }
    }
}

TEST_F(ObjectView, AClassWithoutADefaultViewIsShownInKelObjectEditorAndADesignViewHasNoEditor)
{
    KelRef<KelContainer> parent(new KelContainer);
    KelRef<KelObjectView> view(new KelObjectView);
    // The view gets its parent before it is configured, because the design view is made during
    // setProperties only when there is a parent to show it in.
    parent->insertChild(KelRef<KelView>(view.operator->()));
    configure(*view, stored(KelAtom("ViewsPlainRecord"), nullptr));
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->childView(0)->getInteractorName(), KelAtom("KelObject Editor"));
    EXPECT_TRUE(view->handleOwnGeometry());
    EXPECT_EQ(viewsRowLog(), Log({ "build", "copy" })) << "no editor";

    // Configured again, the design view goes back before the new one comes.
    viewsRowLog().clear();
    // "unmap" comes before "copy", so the old design view is back before the new one is asked for.
    // There is no second "build", as the prototype from the first round serves again.
    configure(*view, stored(KelAtom("ViewsPlainRecord"), nullptr));
    EXPECT_EQ(view->numChildren(), 1);
    EXPECT_EQ(viewsRowLog(), Log({ "unmap", "copy" }));

    // Without a parent the view goes back and none comes: the object view
    // no longer holds the one in the cache.
    parent->deleteChild(KelRef<KelView>(view.operator->()));
    // The `view` reference keeps the object view alive after its parent has let go of it, so it
    // can be configured once more, now without a parent.
    configure(*view, stored(KelAtom("ViewsPlainRecord"), nullptr));
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_FALSE(view->handlesOwnChildren());
    EXPECT_FALSE(view->handleOwnGeometry());
}

TEST_F(ObjectView, MappedWhileRearrangingItShowsTheDataTypesViewOnceWithoutAnEditor)
{
    KelRef<KelContainer> parent(new KelContainer);
    KelRef<KelObjectView> view(new KelObjectView);
    configure(*view, stored(kRecord, "Row"));
    view->canRearrange(true);
    // Rearranging has to be allowed before it is started. The assertion below makes sure the view
    // is in that state before it is mapped, since the rest of the test depends on it.
    view->rearrangeView();
    ASSERT_TRUE(view->viewIsRearranging());
    viewsRowLog().clear();
    view->mapParent(parent, nullptr, nullptr);
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(viewsRowLog(), Log({ "build", "copy" })) << "no editor at design time";
    EXPECT_TRUE(view->childView(0)->viewIsRearranging());
    EXPECT_EQ(view->childView(0)->getInteractorName(), KelAtom("Row"));
    EXPECT_TRUE(view->canBeTabTarget()) << "while rearranged";
    // At design time a point inside the embedded child must select the object view itself. Both
    // sides are cast to KelView so that the same base pointer is compared.
    EXPECT_EQ(static_cast<KelView*>(view->selectChild(KelPoint())), static_cast<KelView*>(view.operator->()))
        << "a selection stops at the object view";
    viewsRowLog().clear();
    // A second mapping with the child already in place must leave the log empty and the count at
    // one. Otherwise each mapping would add another copy.
    view->mapParent(parent, nullptr, nullptr);
    EXPECT_EQ(view->numChildren(), 1);
    EXPECT_TRUE(viewsRowLog().empty()) << "made once";
}

TEST_F(ObjectView, AssignmentDropsTheEmbeddedViewAndTheObject)
{
    KelRef<KelObjectView> source(new KelObjectView);
    configure(*source, stored(kRecord, "Row"));
    KelRef<KelObjectView> target(new KelObjectView);
    // The target starts under a different dialog name than the source, so the "build" seen after
    // the assignment shows that the name came over with it.
    configure(*target, stored(kRecord, "Wide Row"));
    KelRef<ViewsManagedRecord> a(new ViewsManagedRecord("a"));
    target->receiveFromEditor(value(a));
    viewsRowLog().clear();
    *target = *source;
    // Compared with an ordinary stop there is no "unmap": the editing ends, but the view made
    // under the old name does not return to the cache.
    EXPECT_EQ(viewsRowLog(), Log({ "stop", "editor gone" })) << "not handed back";
    EXPECT_FALSE(target->handlesOwnChildren());
    EXPECT_EQ(target->numChildren(), 0) << "a one-shot holds one child at most";
    viewsRowLog().clear();
    target->receiveFromEditor(value(a));
    // Were `a` still remembered as the current object, sending it again would log nothing, as in
    // the sequence test. The full sequence shows that both the object and the prototype are taken
    // anew.
    EXPECT_EQ(viewsRowLog(), Log({ "build", "copy", "start a" })) << "the same object is new to it, under Row";
    EXPECT_EQ(target->numChildren(), 1);
}

namespace {

// An alternative object view over a record of the alternate sample class,
// showing its own "Row"; `alternate` names the alternate view (nothing:
// left at "Use Default Dialog").
KelRef<KelAltObjectView> altView(const char* alternate, KelObject* object)
{
    KelRef<KelAltObjectView> view(new KelAltObjectView);
    KelTable table = stored(kAltRecord, "Row");
    if (alternate)
        table.set(kAlternateView, KelData(KelAtom(alternate)));
    configure(*view, table);
    // Set before the object arrives, since the tests read the show state of the children to tell
    // which of the two is on display.
    view->state(kelShowState, true);
    view->receiveFromEditor(value(object));
    return view;
}

bool doubleClick(KelAltObjectView& view)
{
    // The reference holds the child during the call, which may take that very child out of the
    // view to put the other in its place.
    KelRef<KelView> child(view.childView(0));
    return view.childStateChanged(kelSuperSelectState, true, child, child);
}

} // namespace

using AltObjectView = ObjectView;

// The alias gives these tests a suite name of their own on the same fixture, so the row log is
// cleared before each of them too.
TEST_F(AltObjectView, DoubleClicksShowTheDefaultComponentThenTheOwnChildThenTheSameAlternate)
{
    KelRef<ViewsAltRecord> record(new ViewsAltRecord);
    KelRef<KelAltObjectView> view = altView(nullptr, record);
    // Kept as a plain pointer to compare identities: after two double clicks the child must be
    // this same view, not a new one that looks alike.
    KelView* own = view->childView(0);
    ASSERT_NE(own, nullptr);
    KelTable& back = view->getProperties(false);
    // Nothing was stored for the alternate view, yet the name read back is a concrete one: the
    // default has been resolved against the type of the record.
    EXPECT_EQ(KelAtom(back.get(kAlternateView)), KelAtom("Alt Face")) << "the type's default component";
    delete &back;

    ASSERT_TRUE(doubleClick(*view));
    ASSERT_EQ(view->numChildren(), 1);
    KelView* alternate = view->childView(0);
    EXPECT_NE(alternate, own);
    EXPECT_NE(dynamic_cast<ViewsRowView*>(alternate), nullptr) << "made by the default component's description";
    EXPECT_TRUE(alternate->state(kelShowState));
    EXPECT_FALSE(own->state(kelShowState));

    ASSERT_TRUE(doubleClick(*view));
    EXPECT_EQ(view->childView(0), own);
    EXPECT_TRUE(own->state(kelShowState));
    EXPECT_TRUE(KelView::isLiveView(alternate)) << "held for the view's whole life";
    EXPECT_FALSE(alternate->state(kelShowState));

    ASSERT_TRUE(doubleClick(*view));
    EXPECT_EQ(view->childView(0), alternate) << "the same alternate view again";
    EXPECT_FALSE(view->childStateChanged(kelSelectState, true, KelRef<KelView>(alternate), KelRef<KelView>()))
        << "another state goes to the container, which has no parent";
}

TEST_F(AltObjectView, TheAlternateIsShownWithAnEditorOnlyWhereThereIsOneAndABridgeToStartItOn)
{
    struct Case {
        const char* name;
        const char* alternate;
        bool editor;
        bool switches;
        bool edits;
    };
    // `switches` tells whether the child changes and `edits` whether the alternate receives the
    // object. The second and third rows show that these are separate: without an editor, or
    // without a bridge to start it on, the alternate still comes up but edits nothing.
    const Case cases[] = {
        { "an editor and a bridge: the alternate edits the object", "Alt Face", true, true, true },
        { "no editor on this view: shown without one", "Alt Face", false, true, false },
        { "a component without a bridge: shown all the same", "Bare Face", true, true, false },
        { "no component of that name: nothing changes", "Nowhere", true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<ViewsAltRecord> record(new ViewsAltRecord);
        KelRef<KelAltObjectView> view = altView(c.alternate, record);
        KelView* own = view->childView(0);
        KelRef<ViewsRowEditor> editor;
        if (c.editor) {
            editor = new ViewsRowEditor;
            // The editor is given its value before the view gets the editor, so the object is
            // already there when the double click asks for it.
            editor->setEditedValue(value(record));
            view->setEditor(editor);
        }
        {
            // A name the class has no component of is reported as it is
            // stripped for the message.
            ReportCapture reports;
            // True even for the unknown component name: the double click counts as handled
            // although the child stays the same.
            EXPECT_TRUE(doubleClick(*view));
            EXPECT_EQ(reports.conditions(),
                      c.switches ? std::vector<std::string> {} : debugConditions({ "!\"malformed embedded view name\"" }));
        }
        ASSERT_EQ(view->numChildren(), 1);
        EXPECT_EQ(view->childView(0) != own, c.switches);
        auto* row = dynamic_cast<ViewsRowView*>(view->childView(0));
        // `row` is null when the alternate shown is not a ViewsRowView, and there is then no
        // edited object to look at.
        if (c.switches && row) {
            EXPECT_EQ(row->fEditedObject, c.edits ? static_cast<KelObject*>(record) : nullptr);
        }
        // The view lets go of the test's editor before the log is cleared. The local reference
        // still holds that editor while the view is released, so its end does not fall into the
        // count below.
        view->setEditor(nullptr);
        // The own child's editor and the one the alternate was started
        // with both go with the view.
        viewsRowLog().clear();
        view = nullptr;
        EXPECT_EQ(std::count(viewsRowLog().begin(), viewsRowLog().end(), "editor gone"), c.edits ? 2 : 1);
    }
}

TEST_F(AltObjectView, ACopyStartsWithItsOwnChildShownAndNoAlternate)
{
    KelRef<ViewsAltRecord> record(new ViewsAltRecord);
    KelRef<KelAltObjectView> view = altView(nullptr, record);
    // The alternate is on display when the copy is made, so the checks below show that the copy
    // does not take over that state.
    ASSERT_TRUE(doubleClick(*view));
    KelView* alternate = view->childView(0);

    KelRef<KelAltObjectView> copy(dynamic_cast<KelAltObjectView*>(view->copy()));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->numChildren(), 1);
    KelView* own = copy->childView(0);
    // Pointer comparisons are enough here: the source and its alternate are still alive, so no
    // address can have been used again.
    EXPECT_NE(own, alternate);
    EXPECT_TRUE(own->state(kelShowState)) << "its own child, shown";
    ASSERT_TRUE(doubleClick(*copy));
    EXPECT_NE(copy->childView(0), own);
    EXPECT_NE(copy->childView(0), alternate) << "an alternate of its own";
}
