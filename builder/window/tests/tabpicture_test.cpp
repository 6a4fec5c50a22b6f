// A tab's row tree in the views library's tree control, set up as the tab's
// "MFC New Project View" describes it, drawn headless over a small project
// and compared with its golden picture; a row picked in the control reaches
// the selection manager along the tree's own path.
#include "window/projview.hpp"

#include "project/selectmgr.hpp"
#include "window/tests/headlesstop.hpp"
#include "window/tests/tabfixture.hpp"

#include <view.hpp>
#include <ctreevw.hpp>
#include <style.hpp>

#include <kelmessages.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>

void expectViewsGolden(HWND window, const std::string& name);

namespace {

using tabtest::label;
using tabtest::TabTest;

// The record gives the control a pointer to the local buffer and its size, and the control writes
// the label there. The buffer starts zeroed, so a message that writes nothing yields an empty
// string.
std::string itemText(HWND tree, HTREEITEM item)
{
    char buffer[TW_TREEVIEW_LABEL_MAX] {};
    TVITEM record {};
    record.mask = TVIF_TEXT | TVIF_HANDLE;
    record.hItem = item;
    record.pszText = buffer;
    record.cchTextMax = sizeof buffer;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
    return buffer;
}

// The code picks the relation to follow from the item. TVGN_ROOT needs no item, so find passes
// null with it; a null result means there is no such neighbour.
HTREEITEM next(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

class TabPicture : public TabTest {
public:
    // This body runs before fHeadless and the TabTest base are destroyed, so the shown control
    // goes while the window around it and the project behind its rows still exist.
    ~TabPicture() override { fHeadless.dropShown(); }

    // The tree of the tab's "MFC New Project View", bound to its root row.
    void showTree(KelProjViewEl* root)
    {
        KelTable instance;
        instance.set(KelAtom("Image List Name"), KelData(KelAtom("Tree Icons")));
        instance.set(KelAtom("Lines At Root"), KelData(true));
        instance.set(KelAtom("Enable Text Member"), KelData(KelAtom("fEnable")));
        instance.set(KelAtom("Label Editing"), KelData(true));
        instance.set(KelAtom("Label Edit Validation Member"), KelData(KelAtom("validateChangeLabel")));
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Type Index Member"), KelData(KelAtom("fType")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Selected Function"), KelData(KelAtom("nodeSelected")));
        KelTable local;
        fTree = new KelTreeCtrl;
        fTree->setProperties(instance, local, false);
        fHeadless.show(fTree, kWidth, kHeight);
        KelRef<KelObject> bound(root);
        fTree->setRoot(bound);
    }
    HWND tree() { return fTree->GetSafeHwnd(); }
    // Searches depth first: an item is compared, then its whole subtree, then its next sibling,
    // and the first match wins. It sees just the items the control holds at that moment, and null
    // means no label matched exactly.
    HTREEITEM find(const std::string& text, HTREEITEM from = nullptr)
    {
        HTREEITEM child = from ? next(tree(), from, TVGN_CHILD) : next(tree(), nullptr, TVGN_ROOT);
        for (; child; child = next(tree(), child, TVGN_NEXT)) {
            if (itemText(tree(), child) == text)
                return child;
            if (HTREEITEM deeper = find(text, child))
                return deeper;
        }
        return nullptr;
    }

    static constexpr long kWidth = 200;
    static constexpr long kHeight = 140;
    tabtest::HeadlessTop fHeadless { kWidth, kHeight };
    KelTreeCtrl* fTree { nullptr };
};

TEST_F(TabPicture, ATabsRowsAreDrawnAndAPickedRowIsSelected)
{
    KelClassEl* order = addClass("Order", { "qty", "price" });
    KelClassEl* customer = addClass("Customer", { "name" });
    customer->isReadOnly(true);
    KelRef<tabtest::RowTab> tab = openTab("TypesView");
    showTree(tab->fProjViewRoot);

    HTREEITEM orderItem = find("Order");
    ASSERT_NE(orderItem, nullptr);
    // The row is expanded through the project's own list, not by a message to the control. The
    // search for the field must come after this, because find asks the control for its items.
    rowOf(*tab->fProjViewRoot, order)->fChildren.expand(true);
    HTREEITEM qty = find("int qty");
    ASSERT_NE(qty, nullptr);
    // Selecting with TVGN_CARET makes the control notify its parent as a user's pick would, which
    // is how the choice reaches the "Selected Function" set in showTree.
    SendMessage(tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(qty));

    KelProjElSelectMgr& manager = *project().fSelectManager;
    // "qty" was the first name given to addClass, so its element is fFields[0].
    EXPECT_EQ(manager.getSelect(), static_cast<KelProjectElement*>(order->fFields[0]));
    ASSERT_EQ(manager.getClassList()->getLength(), 1) << "the class on the tree's path";
    EXPECT_EQ(static_cast<KelAtom>(manager.getClassList()->get(0)), KelAtom("Order"));
    EXPECT_EQ(tab->getParentRow(), rowOf(*tab->fProjViewRoot, order));

    // InvalidateRect just marks the window; UpdateWindow paints it at once, so the picture is
    // taken with the new selection drawn.
    InvalidateRect(tree(), nullptr, TRUE);
    UpdateWindow(tree());
    expectViewsGolden(tree(), "projecttab-types");
}

} // namespace
