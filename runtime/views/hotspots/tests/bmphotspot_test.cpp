// The bitmap view bound to data: a hotspot (object or function editor)
// takes exactly the click it is set to, a plain picture takes none, and a
// bitmap sent by the editor repaints in place or asks for new bounds.
#include "tests/fixtures/headless.hpp"

#include <bmphotspot.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

namespace {

class BitmapHotspot : public HeadlessTest {
protected:
    static void describe(KelBMPView& view, const char* editor, long activation)
    {
        KelTable table;
        KelTable local;
        table.set(KelAtom("Editor Name"), KelData(KelAtom(editor)));
        table.set(KelAtom("Activate On Mouse"), KelData(activation));
        table.set(KelAtom("Use Wait Cursor On Execution"), KelData(false));
        view.setProperties(table, local, false);
    }
};

KelMouseInfo click(KelMouseButton button, KelMouseEventKind kind)
{
    KelMouseInfo info;
    info.fPoint = KelPoint(3, 3);
    info.fButton = button;
    info.fKind = kind;
    return info;
}

} // namespace

TEST_F(BitmapHotspot, TakesExactlyItsClick)
{
    struct Click {
        KelMouseButton button;
        KelMouseEventKind kind;
    };
    const Click clicks[] = {
        { kelLeftButton, kelMouseDown },   { kelLeftButton, kelMouseDoubleClick },
        { kelMiddleButton, kelMouseDown }, { kelMiddleButton, kelMouseDoubleClick },
        { kelRightButton, kelMouseDown },  { kelRightButton, kelMouseDoubleClick },
        { kelLeftButton, kelMouseUp },
    };
    // For each "Activate On Mouse" value, the one click of the list above it
    // takes (-1: none).
    struct Case {
        long activation;
        int taken;
    };
    const Case cases[] = { { 0, -1 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 4 }, { 6, 5 }, { 7, -1 } };
    // The object a hotspot of a dialog is bound to; it binds no function
    // here, so a click taken calls nothing.
    KelRef<KelObject> bound(new KelObject);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activation);
        KelBMPView view;
        describe(view, "KelFunctionEditor", c.activation);
        view.fObjectEdit.parentObject(bound);
        EXPECT_STREQ(static_cast<const char*>(view.getPrettyName()), "Picture Hotspot");
        for (int i = 0; i < static_cast<int>(std::size(clicks)); ++i) {
            SCOPED_TRACE(i);
            KelMouseInfo info = click(clicks[i].button, clicks[i].kind);
            EXPECT_EQ(view.matchesActivation(info), i == c.taken);
            if (i == c.taken) {
                EXPECT_TRUE(view.mouse(info)) << "handled";
            }
        }
    }
}

TEST_F(BitmapHotspot, APlainPictureTakesNoClick)
{
    KelBMPView view;
    describe(view, "KelEditor", 1);
    EXPECT_STREQ(static_cast<const char*>(view.getPrettyName()), "Picture");
    EXPECT_EQ(view.fActivateOn, 0);
    KelMouseInfo info = click(kelLeftButton, kelMouseDown);
    EXPECT_FALSE(view.matchesActivation(info));

    KelBMPView hotspot;
    describe(hotspot, "KelObjectEditor", 6);
    EXPECT_EQ(hotspot.fActivateOn, 6);
    KelBMPView copy(hotspot);
    EXPECT_EQ(copy.fActivateOn, 6);
    EXPECT_FALSE(copy.fUseWaitCursor);
}
