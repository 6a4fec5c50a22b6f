// CMenu: what an object owns, the objects of handles, and the menu calls
// through it, a window's pop-up included.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_wnd.hpp>

namespace {

class ClassLibraryMenus : public WindowTest {
protected:
    void TearDown() override
    {
        // Objects that FromHandle makes for handles without one stay in the temporary map until it
        // is unlocked, so they are dropped before the base class tears down.
        AfxUnlockTempMaps(TRUE);
        WindowTest::TearDown();
    }
};

} // namespace

TEST_F(ClassLibraryMenus, AnObjectDestroysTheMenuItHoldsUnlessDetached)
{
    HMENU kept = nullptr;
    HMENU owned = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        EXPECT_FALSE(menu.CreateMenu()) << "it holds one already";
        owned = menu.GetSafeHmenu();
        EXPECT_EQ(CMenu::FromHandle(owned), &menu);
        CMenu other;
        ASSERT_TRUE(other.CreateMenu());
        // Detach leaves other with no handle, so the end of the scope destroys the menu in owned
        // but not this one.
        kept = other.Detach();
    }
    EXPECT_FALSE(IsMenu(owned));
    EXPECT_TRUE(IsMenu(kept));

    CMenu* temporary = CMenu::FromHandle(kept);
    ASSERT_NE(temporary, nullptr);
    // Unlocking deletes the temporary object, so the pointer must not be used after this.
    AfxUnlockTempMaps(TRUE);
    EXPECT_TRUE(IsMenu(kept)) << "a temporary object owns nothing";
    CMenu none;
    EXPECT_FALSE(none.DestroyMenu());
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
}

TEST_F(ClassLibraryMenus, TheMembersAreTheMenuCalls)
{
    CMenu bar;
    CMenu popup;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 7, "&Seven"));
    // Inserted ahead of "&Seven", which puts 6 at position 0 and 7 at position 1, as the checks
    // below expect.
    ASSERT_TRUE(popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 6, "Six"));
    ASSERT_TRUE(popup.ModifyMenu(6, MF_BYCOMMAND | MF_GRAYED, 6, "Six!"));
    // The bar destroys its pop-ups with itself, so popup has to give up the handle or it would be
    // destroyed twice.
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&Numbers"));
    CMenu* sub = bar.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuItemCount(), 2u);
    EXPECT_EQ(sub->GetMenuItemID(1), 7u);
    EXPECT_EQ(sub->GetMenuState(6, MF_BYCOMMAND), MF_GRAYED);
    // Searching by command descends into pop-ups, so the bar finds item 6; the result is the state
    // before the call.
    EXPECT_EQ(bar.EnableMenuItem(6, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(bar.CheckMenuItem(7, MF_CHECKED), MF_UNCHECKED);
    CString text;
    EXPECT_EQ(sub->GetMenuString(0, text, MF_BYPOSITION), 4);
    EXPECT_EQ(text, "Six!");
    // RemoveMenu takes the item out and leaves its pop-up alive, whereas DeleteMenu below destroys
    // the pop-up too.
    ASSERT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub->GetSafeHmenu()));
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), "&Numbers"));
    ASSERT_TRUE(bar.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub->GetSafeHmenu()));
}

TEST_F(ClassLibraryMenus, AWindowsPopUpAnswersTheChoiceAndItsMenuIsTheWindows)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 41, "Cut");
    popup.AppendMenu(MF_STRING, 42, "Copy");
    twScriptMenuChoices({ 42 });
    // TPM_RETURNCMD makes the chosen id the return value, here the scripted 42.
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 10, 10, &wnd), 42);

    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(wnd.SetMenu(&bar));
    EXPECT_EQ(wnd.GetMenu(), &bar);
    // Destroying a window destroys its menu, so bar must let go first.
    HMENU handle = bar.Detach();  // the window's now
    wnd.DestroyWindow();
    EXPECT_FALSE(IsMenu(handle));
}
