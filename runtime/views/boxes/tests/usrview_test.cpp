// The user view: its sizes from an empty table and from a fixed axis, its
// stored form, its setters asking the parent for a layout, its copies, and
// the generic editor forced by its editor mark.
#include <usrview.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "reportcapture.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <edit.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using UserView = StyledTest;

// Sizes lists minimum, desired and maximum for the width, then the same three for the height. An
// empty table gives each axis the fallbacks 50, 150 and 800.
TEST_F(UserView, FromAnEmptyTableItStretchesAndAFixedAxisIsItsDesiredSize)
{
    KelRef<KelUserView> view(new KelUserView);
    EXPECT_TRUE(view->isBridge());
    EXPECT_EQ(view->getBridge(), static_cast<KelBridge*>(view));
    KelTable descriptor, local;
    view->setProperties(descriptor, local, false);
    EXPECT_TRUE(view->getXStretchable());
    EXPECT_TRUE(view->getYStretchable());
    EXPECT_EQ(sizesOf(*view), (Sizes { 50, 150, 800, 50, 150, 800 }));
    // The table returned by reference belongs to the caller here, so the unique_ptr frees it when
    // the test ends.
    const std::unique_ptr<KelTable> storedOwned(&view->getProperties(false));
    KelTable& stored = *storedOwned;
    // A value equal to its default leaves no entry in the stored form, so a view read from an
    // empty table writes none of these eight keys.
    for (const char* key : { "Stretchable In X", "Stretchable In Y", "Min Width", "Desired Width", "Max Width",
                             "Min Height", "Desired Height", "Max Height" })
        EXPECT_FALSE(stored.entryExists(KelAtom(key))) << key;

    // Neither axis has a minimum or maximum entry. Once an axis does not stretch, its desired size
    // answers for all three, so 120 and 30 each appear three times.
    KelTable fixed;
    fixed.set(KelAtom("Stretchable In X"), KelData(false));
    fixed.set(KelAtom("Desired Width"), KelData(120L));
    fixed.set(KelAtom("Stretchable in Y"), KelData(false));
    fixed.set(KelAtom("Desired Height"), KelData(30L));
    view->setProperties(fixed, local, false);
    EXPECT_EQ(sizesOf(*view), (Sizes { 120, 120, 120, 30, 30, 30 })) << "the older name is read too";
    const std::unique_ptr<KelTable> writtenOwned(&view->getProperties(false));
    KelTable& written = *writtenOwned;
    EXPECT_FALSE(static_cast<bool>(written.get(KelAtom("Stretchable In X"))));
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Desired Width"))), 120);
    // The minimum width field still holds the fallback 50, although the view reports 120. The
    // stored form is taken from the field, so the entry stays out.
    EXPECT_FALSE(written.entryExists(KelAtom("Min Width")));

    KelRef<KelUserView> copy(static_cast<KelUserView*>(view->copy()));
    EXPECT_EQ(sizesOf(*copy), sizesOf(*view));
    EXPECT_TRUE(copy->isBridge());
}

TEST_F(UserView, ASetterAsksTheParentForALayoutOnlyInAContainer)
{
    KelRef<KelUserView> alone(new KelUserView);
    // With no parent container the setter stores the dimension and asks for no layout.
    alone->setXDimension(KelGeometry(1, 3, 2));
    EXPECT_EQ(alone->getXDimension().fDesired, 2);

    KelRef<Counting> parent(new Counting);
    auto* view = new KelUserView;
    parent->insertChild(view);
    // The count is taken after the insertion, so requests made by inserting the child do not enter
    // the comparison.
    const int before = parent->fRequests;
    view->setXStretchable(true);
    view->setXDimension(KelGeometry(1, 30, 20));
    view->setBothDimensions(KelGeometry(2, 40, 25), KelGeometry(3, 50, 35));
    // Three setter calls make three requests: setBothDimensions changes two axes but asks once.
    EXPECT_EQ(parent->fRequests, before + 3);
    EXPECT_EQ(view->minDrawableWidth(), 2);
    EXPECT_EQ(view->getYDimension().fMaximum, 50);
    dismantleViewTree(parent);
}

TEST_F(UserView, AnEditorMarkForcesTheGenericEditor)
{
    KelRef<KelObject> nothing;
    KelRef<KelUserView> marked(new KelUserView(KelAtom("Marked")));
    marked->setEditorName(KelAtom("Other Editor"));
    // The editor made by name is the caller's to keep.
    KelRef<KelEditor> made(marked->makeEditor(nullptr, nothing, KEL_NIL_ATOM, -1));
    EXPECT_NE(static_cast<KelEditor*>(made), nullptr);
    // The mark makes makeEditor overwrite the name set above, and the new name stays on the view
    // after the call.
    EXPECT_EQ(marked->getEditorName(), KelAtom("KelEditor"));

    // Without the mark the name stands, and no class of that name makes an
    // editor: the debug flavour reports it.
    ReportCapture reports;
    KelRef<KelUserView> plain(new KelUserView);
    plain->setEditorName(KelAtom("Other Editor"));
    KelRef<KelEditor> none(plain->makeEditor(nullptr, nothing, KEL_NIL_ATOM, -1));
    EXPECT_EQ(static_cast<KelEditor*>(none), nullptr);
    EXPECT_EQ(plain->getEditorName(), KelAtom("Other Editor"));

    // Copying takes the sizes but not the mark, so the copy looks up the name it was given and
    // gets no editor.
    KelRef<KelUserView> copy(static_cast<KelUserView*>(marked->copy()));
    copy->setEditorName(KelAtom("Other Editor"));
    KelRef<KelEditor> fromCopy(copy->makeEditor(nullptr, nothing, KEL_NIL_ATOM, -1));
    EXPECT_EQ(static_cast<KelEditor*>(fromCopy), nullptr);
    EXPECT_EQ(copy->getEditorName(), KelAtom("Other Editor")) << "a copy starts without the mark";
    // One report comes from the plain view and one from the copy. The marked view made its editor
    // before the capture began.
    EXPECT_EQ(reports.conditions(), debugConditions({ "fEditor", "fEditor" }));
}

} // namespace
