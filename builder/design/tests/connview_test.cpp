// The whole picture of connection mode: the project window with the class
// tree and the trough beside it, and on its right a connection's detail view
// holding the second tree. The connection maps real fields of real classes;
// its transformers fill a column and start another, and the wires run from
// the left tree's handles through the trough to the right tree's handles,
// drawn on the screen across the windows and kept as damage regions. Both
// are top-level windows drawn headless with the built-in font.
#include "connections/tests/connfixtures.hpp"
#include "connections/controlel.hpp"
#include "design/contree.hpp"
#include "design/layouttl.hpp"
#include "design/tests/designfixture.hpp"
#include "design/trough.hpp"
#include "window/projview.hpp"

#include <kelmessages.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace conntesting;
using designtest::DialogShell;
using designtest::DialogWindow;

namespace {

class CountingTrough : public KelTroughControl {
public:
    using KelTroughControl::drawWires;
    using KelTroughControl::getTransformerFromMapper;
    void requestNewBounds(KelView*, bool) override { ++fBoundsRequests; }
    int fBoundsRequests { 0 };
};

bool empty(const KelRegion& region)
{
    KelRect r;
    return !region.isLegal() || region.getRect(r) == KelRegion::kelNullRegion || r.isEmpty();
}

struct Pixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> at;
};

Pixels pixelsOf(HWND window)
{
    Pixels p;
    EXPECT_TRUE(twWindowPixels(window, &p.width, &p.height, &p.at));
    return p;
}

// The screen points of a window whose pixels differ between two pictures.
std::vector<POINT> changed(HWND window, const Pixels& before, const Pixels& after)
{
    std::vector<POINT> points;
    if (before.width != after.width || before.height != after.height) {
        ADD_FAILURE() << "the window changed its size";
        return points;
    }
    RECT frame {};
    GetWindowRect(window, &frame);
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (before.at[y * before.width + x] != after.at[y * after.width + x])
                points.push_back(POINT { frame.left + x, frame.top + y });
    return points;
}

// A top-level window handing its controls' notifications back to them, as
// the builder's shells do, so the trees ask their rows for their labels.
class ShellWindow : public DialogWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            return ::SendMessage(header->hwndFrom, KEL_REBOUND_NOTIFY, wParam, lParam);
        }
        return DialogWindow::WindowProc(message, wParam, lParam);
    }
};

// A dialog's connection: a control element per live view of the dialog.
class ViewConnection : public KelConnectionEl, public KelControlOwner {
public:
    explicit ViewConnection(KelClassEl& cls) { setParent(&cls); }
    KelArray<KelProjectElement>& controlElements() override { return fMembers; }
    KelShell* controlShell() override { return getOpenShell(); }
};

class ConnectionView : public ConnectionClasses {
protected:
    void SetUp() override
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fFormerTypesViewShown = KelTroughControl::fTypesViewShownFunc.get();
        KelTroughControl::fTypesViewShownFunc = [] { return true; };
        KelShell::fAppActive = true;
        KelConnectionTree::fConnectionMode = 1;

        ASSERT_GT(fTypes->fElements.length(), 1);
        fCustomer = dynamic_cast<KelClassEl*>(static_cast<KelProjectElement*>(fTypes->fElements[1]));
        ASSERT_TRUE(fCustomer);
        fConnectionEl = new KelObjectConnection(KelAtom("Orders"), fOrder);

        // The project window: the class tree, the trough right of it.
        fProjectShell = open(fProjectWindow, "project", KelRect(0, 0, 230, 150));
        fLeft = mountTree(fProjectShell, false, leftRows(), KelRect(0, 0, 140, 150));
        fTrough = new CountingTrough;
        fTrough->incrementRefCount();
        KelTable properties(2, false, false);
        properties.set(KelAtom("Transformer Image List"), KelData(KelAtom("Transformer List")));
        KelTable local(2, false, false);
        fTrough->setProperties(properties, local, false);
        fTrough->setBoundsValue(KelRect(150, 10, 220, 110));
        fProjectShell->insertChild(KelRef<KelView>(fTrough));
        fTrough->mapParent(fProjectShell, nullptr, nullptr);
        fTrough->setBounds(KelRect(150, 10, 220, 110), true, true, true);

        // The connection's detail view, the builder's current window.
        fDetailShell = open(fDetailWindow, "detail", KelRect(270, 0, 430, 150));
        fRight = mountTree(fDetailShell, true, rightRows(), KelRect(0, 0, 160, 150));

        KelConnectionTree::fTrough = fTrough;
        KelTroughControl::fCurrentTrough = fTrough;
        KelTroughControl::fTree = fLeft;
        KelTroughControl::fCurrentRightTree = fRight;
        KelTroughControl::fCurrentShell = fDetailShell;
        fLeft->SelectItem(fLeft->GetRootItem());
        fLeft->findCurrentClass(false);
        fRight->findCurrentClass(false);
        // Both windows shown whole, with the trees' rows.
        for (HWND window : { fProjectWindow.m_hWnd, fDetailWindow.m_hWnd })
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    void TearDown() override
    {
        fTrough->closeProject();
        fTrough->fConnectionMode = 0;
        KelConnectionTree::fConnectionMode = 0;
        KelConnectionTree::fTrough = nullptr;
        KelTroughControl::fCurrentTrough = nullptr;
        KelTroughControl::fTree = nullptr;
        KelTroughControl::fCurrentRightTree = nullptr;
        KelTroughControl::fCurrentShell = nullptr;
        KelTroughControl::fCurrentConnection = nullptr;
        KelTroughControl::fCurrentTransformer = nullptr;
        KelTroughControl::fCurrentWireTransformer = nullptr;
        KelTroughControl::fCurrentWire = nullptr;
        KelTroughControl::fItemList.removeAll();
        KelTroughControl::fSlotSize = KelRect();
        KelTroughControl::fSlotList.clear();
        KelTroughControl::fNumCols = 1;
        KelTroughControl::fTypesViewShownFunc = fFormerTypesViewShown;
        KelShell::fAppActive = true;
        fTrough->unmapParent();
        fTrough->decrementRefCount();
        fLeft->unmapParent();
        fRight->unmapParent();
        for (designtest::Label* label : fLabels)
            label->unmapParent();
        if (fDialogShell)
            close(fDialogWindow, fDialogShell);
        close(fDetailWindow, fDetailShell);
        close(fProjectWindow, fProjectShell);
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    static DialogShell* open(DialogWindow& window, const char* title, const KelRect& at)
    {
        return designtest::openTopShell(window, title, at);
    }
    static void close(DialogWindow& window, DialogShell* shell) { designtest::closeTopShell(window, shell); }

    KelProjViewEl* row(KelProjViewEl* parent, KelProjectElement* element, int icon)
    {
        auto* made = new KelProjViewEl(KelString(element->elementName().str()), icon, element, nullptr, parent, false);
        KelProjViewEl* holder = parent ? parent : fLeftRoot.operator->();
        holder->fChildren.addData(KelData(static_cast<const KelProbeObject*>(made)));
        return made;
    }
    // The class tree: the order class with its fields.
    KelProjViewEl* leftRows()
    {
        KelProjViewEl* order = row(nullptr, fOrder, 0);
        for (const char* name : { "count", "buyer", "seller" })
            row(order, fOrder->getField(KelAtom(name)), 1);
        fExpanded.push_back(order);
        return fLeftRoot;
    }
    // The detail view's tree: the customer class, shown as its root.
    KelProjViewEl* rightRows()
    {
        fRightRoot = new KelProjViewEl(KelString("TECustomer"), 0, fCustomer, nullptr, nullptr, false);
        for (const char* name : { "home", "work", "name", "friend" })
            row(fRightRoot, fCustomer->getField(KelAtom(name)), 1);
        fExpanded.push_back(fRightRoot);
        return fRightRoot;
    }
    KelConnectionTree* mountTree(KelShell* shell, bool popup, KelProjViewEl* root, const KelRect& bounds)
    {
        KelTable instance;
        instance.set(KelAtom("Label Member"), KelData(KelAtom("fName")));
        instance.set(KelAtom("Child List Member"), KelData(KelAtom("fChildren")));
        instance.set(KelAtom("Show Root"), KelData(popup));
        instance.set(KelAtom("Lines At Root"), KelData(true));
        instance.set(KelAtom("Connect Image List"), KelData(KelAtom("Handle List")));
        KelTable local;
        auto* tree = new KelConnectionTree;
        tree->fIsPopup = popup;
        tree->setProperties(instance, local, false);
        shell->insertChild(KelRef<KelView>(tree));
        tree->showView();
        tree->mapParent(shell, nullptr, nullptr);
        tree->setBounds(bounds, true, true, false);
        KelRef<KelObject> bound(root);
        tree->setRoot(bound);
        for (KelProjViewEl* parent : fExpanded)
            parent->fChildren.expand(true);
        return tree;
    }

    // A mapper between a field of the order and one of the customer.
    KelMapperEl* map(const char* left, const char* right)
    {
        auto* mapper = new KelMapperEl(fConnectionEl, fOrder->getField(KelAtom(left)), nullptr, true);
        mapper->addRightSide(fCustomer->getField(KelAtom(right)), nullptr);
        return mapper;
    }

    // Every window painted, then the trees' and the trough's posted
    // drawings handled, as the message loop would; without wires, as while
    // a native test runs, a posted wire drawing draws nothing.
    void settle(bool wires = true)
    {
        KelLayoutTool::setSimulating(!wires);
        for (HWND window : { fProjectWindow.m_hWnd, fLeft->GetSafeHwnd(), fTrough->GetSafeHwnd(),
                             fDetailWindow.m_hWnd, fRight->GetSafeHwnd(), fDialogWindow.m_hWnd })
            if (window)
                UpdateWindow(window);
        const UINT low = std::min({ KEL_CT_DRAWHANDLES, KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES });
        const UINT high = std::max({ KEL_CT_DRAWHANDLES, KEL_CT_DRAWWIRES, KEL_CT_CLEAREDWIRES });
        for (int round = 0; round < 8; ++round) {
            bool handled = false;
            MSG msg;
            for (HWND window : { fLeft->GetSafeHwnd(), fRight->GetSafeHwnd(), fTrough->GetSafeHwnd() }) {
                while (PeekMessage(&msg, window, low, high, PM_REMOVE)) {
                    DispatchMessage(&msg);
                    handled = true;
                }
            }
            if (!handled)
                break;
        }
        KelLayoutTool::setSimulating(false);
    }

    ShellWindow fDialogWindow;
    DialogShell* fDialogShell { nullptr };
    std::vector<designtest::Label*> fLabels;
    std::vector<std::unique_ptr<KelTable>> fShows;
    ShellWindow fProjectWindow;
    ShellWindow fDetailWindow;
    DialogShell* fProjectShell { nullptr };
    DialogShell* fDetailShell { nullptr };
    KelConnectionTree* fLeft { nullptr };
    KelConnectionTree* fRight { nullptr };
    CountingTrough* fTrough { nullptr };
    KelRef<KelClassEl> fCustomer;
    KelRef<KelProjViewEl> fLeftRoot { new KelProjViewEl };
    KelRef<KelProjViewEl> fRightRoot;
    std::vector<KelProjViewEl*> fExpanded;
    KelRef<KelObjectConnection> fConnectionEl;
    bool (*fFormerTypesViewShown)() { nullptr };
};

TEST_F(ConnectionView, WiresRunFromTheClassTreeThroughTheTroughToTheDetailViewsTree)
{
    // Four mappers: three fill the trough's column, the fourth starts a
    // second; count holds two, so its wires leave handles 0 and 1.
    fOrder->fConnections.add(fConnectionEl);
    const std::pair<const char*, const char*> mapped[] = {
        { "count", "name" }, { "buyer", "home" }, { "seller", "work" }, { "count", "friend" }
    };
    std::vector<KelMapperEl*> mappers;
    for (const auto& [left, right] : mapped)
        mappers.push_back(map(left, right));
    ASSERT_EQ(fConnectionEl->fMembers.length(), 4);
    KelTroughControl::fCurrentConnection = fConnectionEl;
    fTrough->fBoundsRequests = 0;
    // The windows painted once, then the mode entered.
    settle();
    fTrough->fConnectionMode = 1;
    settle();

    ASSERT_EQ(KelTroughControl::fItemList.length(), 4) << "a transformer per mapper";
    EXPECT_EQ(KelTroughControl::fNumRows, 3);
    EXPECT_EQ(KelTroughControl::fNumCols, 2) << "the full column made a new one";
    EXPECT_EQ(KelTroughControl::fItemList[3]->fSlot, 3) << "at the top of the new column";
    EXPECT_EQ(fTrough->fBoundsRequests, 1) << "new bounds asked for once";
    // count's handle k leads to its k-th mapper.
    const int handle[] = { 0, 0, 0, 1 };
    for (long i = 0; i < 4; ++i) {
        SCOPED_TRACE(std::string(mapped[i].first) + " to " + mapped[i].second);
        KelTransformerDescriptor* d = fTrough->getTransformerFromMapper(mappers[i]);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->fLeftWires.size(), 1u);
        ASSERT_EQ(d->fRightWires.size(), 1u);
        EXPECT_EQ(d->fLeftWires[0].fElement, static_cast<KelProjectElement*>(fOrder->getField(KelAtom(mapped[i].first))));
        EXPECT_EQ(d->fRightWires[0].fElement,
                  static_cast<KelProjectElement*>(fCustomer->getField(KelAtom(mapped[i].second))));
        EXPECT_EQ(d->fLeftWires[0].fHandleIndex, handle[i]);
        EXPECT_EQ(d->fRightWires[0].fHandleIndex, 0);
    }

    // The windows as they are while the builder is inactive: no wire.
    KelShell::fAppActive = false;
    settle();
    EXPECT_TRUE(empty(KelTroughControl::fLeftDamageRegion));
    EXPECT_TRUE(empty(KelTroughControl::fRightDamageRegion));
    const Pixels bareProject = pixelsOf(fProjectWindow.m_hWnd);
    const Pixels bareDetail = pixelsOf(fDetailWindow.m_hWnd);
    KelShell::fAppActive = true;
    settle(false);

    // Each side's wires alone: every pixel they changed lies in that side's
    // damage region; the right wires cross into the detail view.
    struct Side {
        const char* what;
        KelTroughDirection direction;
        const KelRegion& region;
    } sides[] = {
        { "left", kelTroughLeft, KelTroughControl::fLeftDamageRegion },
        { "right", kelTroughRight, KelTroughControl::fRightDamageRegion },
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.what);
        fTrough->drawWires(side.direction);
        ASSERT_FALSE(empty(side.region)) << "the wires were drawn";
        std::vector<POINT> drawn = changed(fProjectWindow.m_hWnd, bareProject, pixelsOf(fProjectWindow.m_hWnd));
        const std::vector<POINT> onDetail = changed(fDetailWindow.m_hWnd, bareDetail, pixelsOf(fDetailWindow.m_hWnd));
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(onDetail.empty(), side.direction == kelTroughLeft);
        drawn.insert(drawn.end(), onDetail.begin(), onDetail.end());
        long outside = 0;
        for (const POINT& p : drawn)
            outside += PtInRegion(const_cast<KelRegion&>(side.region).getHandle(), p.x, p.y) ? 0 : 1;
        EXPECT_EQ(outside, 0) << "of " << drawn.size() << " pixels drawn";
        fTrough->clearWires(side.direction, true);
        settle(false);
        EXPECT_TRUE(empty(side.region));
    }

    // Both sides, as the posted drawing draws them.
    fTrough->postDrawWires(kelTroughBoth);
    settle();
    EXPECT_FALSE(empty(KelTroughControl::fLeftDamageRegion));
    EXPECT_FALSE(empty(KelTroughControl::fRightDamageRegion));
    designtest::expectDesignGolden(fProjectWindow.m_hWnd, "connview-project");
    designtest::expectDesignGolden(fDetailWindow.m_hWnd, "connview-detail");

    // Cleared as the builder goes inactive, the regions are empty and the
    // windows are as they were before any wire.
    KelShell::fAppActive = false;
    settle();
    EXPECT_FALSE(KelTroughControl::fClearing) << "the clearing ended";
    EXPECT_TRUE(empty(KelTroughControl::fLeftDamageRegion));
    EXPECT_TRUE(empty(KelTroughControl::fRightDamageRegion));
    EXPECT_TRUE(changed(fProjectWindow.m_hWnd, bareProject, pixelsOf(fProjectWindow.m_hWnd)).empty());
    EXPECT_TRUE(changed(fDetailWindow.m_hWnd, bareDetail, pixelsOf(fDetailWindow.m_hWnd)).empty());
}

// The dialog being rearranged on the right: each control showing a field of
// the order takes a transformer, wired from the field's handle in the class
// tree and to the control's centre.
TEST_F(ConnectionView, WiresRunFromTheClassTreeThroughTheTroughToTheControlsOfTheDialogBeingRearranged)
{
    fDialogShell = open(fDialogWindow, "dialog", KelRect(270, 160, 430, 300));
    KelRef<ViewConnection> dialog(new ViewConnection(*fOrder));
    const char* shown[] = { "count", "buyer", "seller", "count" };
    for (long i = 0; i < 4; ++i) {
        auto* label = new designtest::Label(shown[i]);
        label->setBoundsValue(KelRect(60, 10 + 30 * i, 130, 30 + 30 * i));
        fDialogShell->insertChild(KelRef<KelView>(label));
        label->mapParent(fDialogShell, nullptr, nullptr);
        label->showView();
        fLabels.push_back(label);
        fShows.emplace_back(new KelTable);
        fShows.back()->set(KelAtom("Field Name"), KelData(KelAtom(shown[i])));
        // The second count is another kind of control, so a view of its own.
        fShows.back()->set(KelAtom("Interactor Name"), KelData(KelAtom(i == 3 ? "Spin" : "Type In")));
        dialog->fMembers.add(new KelControlEl(label, *fShows.back(), dialog, nullptr, i));
    }
    KelTroughControl::fCurrentRightTree = nullptr;
    KelTroughControl::fCurrentConnection = dialog;
    KelTroughControl::fRearrangerConnection = true;
    KelTroughControl::fCurrentRRView = fDialogShell;
    KelTroughControl::fCurrentShell = fDialogShell;
    fTrough->fBoundsRequests = 0;
    settle();
    fTrough->fConnectionMode = 1;
    // The dialog hands over its views.
    for (designtest::Label* label : fLabels)
        fTrough->addRightItem(label);
    settle();

    ASSERT_EQ(KelTroughControl::fItemList.length(), 4) << "a transformer per control";
    EXPECT_EQ(KelTroughControl::fNumCols, 2);
    EXPECT_EQ(fTrough->fBoundsRequests, 1);
    const int handle[] = { 0, 0, 0, 1 };
    for (long i = 0; i < 4; ++i) {
        SCOPED_TRACE(shown[i]);
        KelTransformerDescriptor* d = nullptr;
        for (long j = 0; j < KelTroughControl::fItemList.length(); ++j)
            if (KelTroughControl::fItemList[j]->fDialogView == fLabels[i])
                d = KelTroughControl::fItemList[j];
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->fLeftWires.size(), 1u);
        EXPECT_EQ(d->fLeftWires[0].fElement, static_cast<KelProjectElement*>(fOrder->getField(KelAtom(shown[i]))));
        EXPECT_EQ(d->fLeftWires[0].fHandleIndex, handle[i]);
        EXPECT_EQ(d->fRightWires.size(), 1u);
    }

    fTrough->postDrawWires(kelTroughBoth);
    settle();
    EXPECT_FALSE(empty(KelTroughControl::fLeftDamageRegion));
    EXPECT_FALSE(empty(KelTroughControl::fRightDamageRegion));
    designtest::expectDesignGolden(fProjectWindow.m_hWnd, "connview-rearranged-project");
    designtest::expectDesignGolden(fDialogWindow.m_hWnd, "connview-rearranged-dialog");

    KelShell::fAppActive = false;
    settle();
    EXPECT_TRUE(empty(KelTroughControl::fLeftDamageRegion));
    EXPECT_TRUE(empty(KelTroughControl::fRightDamageRegion));
    KelTroughControl::fRearrangerConnection = false;
    KelTroughControl::fCurrentRRView = nullptr;
    fTrough->removeAllTransformers();
}

} // namespace
