// Java objects: the colour control copies its components, the colour well's
// setColor is reached by name and changes nothing, and the surrogate window
// is a visible child at the rectangle's corner.
#include <arglist.hpp>
#include <calladapter.hpp>
#include <javaobj.hpp>
#include <metaobj.hpp>

#include <platform/afx_wnd.hpp>

#include <gtest/gtest.h>

#include <memory>

TEST(JavaObject, ColourControlsAndTheSurrogateWindow)
{
    KelJColorControl control;
    EXPECT_EQ(static_cast<int>(control.red), 0);
    // Green is left alone; red and blue get different values, so swapped components would show up
    // in the copy.
    control.red = 12;
    control.blue = 200;
    KelJColorControl copy(control);
    EXPECT_EQ(static_cast<int>(copy.red), 12);
    EXPECT_EQ(static_cast<int>(copy.blue), 200);
    KelJColorControl assigned;
    assigned = control;
    EXPECT_EQ(static_cast<int>(assigned.blue), 200);

    KelJColorWell well;
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelJColorWell"), true);
    ASSERT_NE(meta, nullptr);
    KelParameterList arguments;
    arguments.push(nullptr, KelData(1));
    arguments.push(nullptr, KelData(2));
    arguments.push(nullptr, KelData(3));
    // The three numbers match the function's parameter count. The check is that the call by name
    // succeeds.
    EXPECT_TRUE(kelInvokeFunctionByIndex(&well, meta, meta->getFunctionIndex(KelAtom("setColor")), arguments));
    EXPECT_EQ(well.getPrettyName(), KelString(""));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    // The caller owns the returned object, hence the unique_ptr. It has no window until
    // createSurrogateWindow attaches one.
    std::unique_ptr<CWnd> surrogate(well.createSurrogateCwnd());
    ASSERT_EQ(surrogate->GetSafeHwnd(), nullptr) << "not yet created";
    CRect rect(10, 20, 60, 45);
    ASSERT_NE(well.createSurrogateWindow(nullptr, parent, rect, surrogate.get()), 0);
    const LONG style = GetWindowLong(surrogate->GetSafeHwnd(), GWL_STYLE);
    // The mask is WS_CHILD (0x40000000) plus WS_VISIBLE (0x10000000); masking lets other style
    // bits vary.
    EXPECT_EQ(static_cast<DWORD>(style) & 0x50000000u, 0x50000000u) << "a visible child";
    EXPECT_EQ(GetParent(surrogate->GetSafeHwnd()), parent.GetSafeHwnd());
    RECT placed {};
    GetWindowRect(surrogate->GetSafeHwnd(), &placed);
    POINT corner { placed.left, placed.top };
    // GetWindowRect reports screen coordinates, while the rectangle was given relative to the
    // parent, so the corner is converted before comparing.
    ScreenToClient(parent.GetSafeHwnd(), &corner);
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 20);
    // The child goes first, since destroying the parent would take its window along.
    surrogate->DestroyWindow();
    parent.DestroyWindow();
}
