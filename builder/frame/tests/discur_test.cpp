// The cursor preview: the element's cursor shows while the mouse rests on
// the enabled view, and a new element's cursor shows at once.
#include "frame/discur.hpp"

#include <cursor.hpp>
#include <inputinfo.hpp>

#include <gtest/gtest.h>

namespace {

// The element and its cursor get the same name but are separate objects, so a test can take the
// cursor away and keep the element.
KelRef<KelCursorEl> withCursor(const char* name)
{
    KelRef<KelCursorEl> element = new KelCursorEl(KelAtom(name));
    element->fCursor = new KelCursor(KelAtom(name));
    return element;
}

// Sends a notice that carries only its kind and passes on whether the view handled it.
bool notify(KelDisplayCursor& view, KelNotifyKind kind)
{
    KelNotifyInfo info;
    info.fKind = kind;
    return view.notify(info);
}

TEST(DisplayCursor, TheMouseOverTheViewShowsTheElementsCursor)
{
    const struct {
        const char* name;
        bool enabled;
        bool hasCursor;
        bool shows;
    } cases[] = {
        { "an enabled view with a cursor", true, true, true },
        { "a disabled view", false, true, false },
        { "an element without a cursor", true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KelDisplayCursor view;
        KelRef<KelCursorEl> element = withCursor("shown");
        // Held apart from the element, so the cursor stays alive and can still be compared after
        // the element gives it up.
        KelRef<KelCursor> shown = element->fCursor;
        if (!c.hasCursor)
            element->fCursor = nullptr;
        view.fCursorEl = element;
        if (!c.enabled)
            view.disableView();
        notify(view, kelMouseEntered);
        EXPECT_EQ(view.isShowing(), c.shows);
        // Checked in both directions: where nothing should show, the current cursor must not be
        // this one.
        EXPECT_EQ(KelView::getCursor() == static_cast<KelCursor*>(shown), c.shows);
        // Leaving must be handled in every case, even where entering showed nothing.
        EXPECT_TRUE(notify(view, kelMouseLeft));
        EXPECT_FALSE(view.isShowing());
    }
}

TEST(DisplayCursor, ANewElementShowsAtOnceOnlyWhileTheMouseRestsOnTheView)
{
    KelDisplayCursor view;
    ASSERT_NE(static_cast<KelCursorEl*>(view.fCursorEl), nullptr) << "a new element at construction";
    view.fCursorEl = withCursor("first");
    EXPECT_TRUE(notify(view, kelMouseEntered));
    KelRef<KelCursorEl> second = withCursor("second");
    // No notice is sent between this assignment and the check, so setting the element must itself
    // change the cursor.
    view.fCursorEl = second;
    EXPECT_EQ(KelView::getCursor(), static_cast<KelCursor*>(second->fCursor));

    notify(view, kelMouseLeft);
    KelRef<KelCursorEl> third = withCursor("third");
    view.fCursorEl = third;
    // The same assignment after the mouse has left must not touch the current cursor.
    EXPECT_NE(KelView::getCursor(), static_cast<KelCursor*>(third->fCursor)) << "the mouse has left";
}

} // namespace
