// The factory rows in the views library's owner-drawn list box: a list with
// a hot row and the add button on the selected row, drawn headless and
// compared with its golden picture; the key and mouse sequences that click
// the add button and those that do not; where a click hands the type; and
// the selected type held while the list is rebuilt under it.
#include "window/tdraw.hpp"

#include "connections/mapping.hpp"
#include "project/selectmgr.hpp"
#include "window/tests/headlesstop.hpp"
#include "window/tests/tabfixture.hpp"

#include <framewk.hpp>
#include <kelcoredata.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

void expectViewsGolden(HWND window, const std::string& name);

namespace {

using tabtest::log;
using tabtest::TabTest;

// A type that records what is added to it.
class Target : public KelProjectElement {
public:
    using KelProjectElement::createProjectElement;
    // Logs receiver and type as one entry, for example "Invoice gets KelString", and returns a
    // fresh element so that the caller sees a non-null result. The using declaration above keeps
    // the base overloads visible, which this override would otherwise hide.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* type, bool) override
    {
        log().push_back(elementName().str() + std::string(" gets ") + type->elementName().str());
        return KelRef<KelProjectElement>(new KelProjectElement);
    }
};

// The front tab, recording what is added to it.
class TargetTab : public KelProjectView {
public:
    using KelProjectView::createProjectElement;
    // The fixed word "view" sets these entries apart from those of a selected element, so a test
    // can tell from the log alone which of the two received the type.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* type, bool) override
    {
        log().push_back("view gets " + std::string(type->elementName().str()));
        return KelRef<KelProjectElement>(new KelProjectElement);
    }
};

// Handed to KelCoreData::setisSimulating as a function pointer. The destructor of FactoryRows sets
// the pointer back to null.
bool simulating()
{
    return true;
}

// The array fTypes is the one the list shows, and the constructor fixes its order: row 0 is
// KelString, 1 KelNum<int>, 2 Order and 3 Customer. The tests name rows by these indexes, so a
// change of order changes what they expect.
class FactoryRows : public TabTest {
public:
    FactoryRows()
    {
        twResetMessageBoxes();
        fTypes = new KelObjectDataArray;
        // The fixture takes a count of its own, so the array stays alive whatever the list does
        // with its reference. The destructor gives the count back.
        fTypes->incrementRefCount();
        for (const char* name : { "KelString", "KelNum<int>", "Order", "Customer" })
            addType(name);
        KelFramework::fFileNeedsSaving = false;
    }
    // The simulation callback and the saving flag are static and would carry over into the next
    // test. The list is dropped before the array's count is given back, so the window never
    // outlives the types it draws.
    ~FactoryRows() override
    {
        KelCoreData::setisSimulating(nullptr);
        fHeadless.dropShown();
        fTypes->decrementRefCount();
        KelFramework::fFileNeedsSaving = false;
        twResetMessageBoxes();
    }

    // The type is stored as a KelProbeObject pointer, which is the form that type() casts back
    // from. The returned pointer is borrowed: it is good for as long as the array keeps the entry.
    Target* addType(const char* name)
    {
        auto* type = new Target;
        type->elementName(KelAtom(name));
        fTypes->addData(KelData(static_cast<const KelProbeObject*>(type)));
        return type;
    }
    // Undoes the cast made in addType. The dynamic_cast gives null when the entry is not a project
    // element.
    KelProjectElement* type(long index)
    {
        return dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(fTypes->elementAt(index)));
    }

    // A factory list as its descriptor names it: the types' painter.
    void showList()
    {
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom("KelProjectElement")));
        instance.set(KelAtom("Client Edge"), KelData(false));
        instance.set(KelAtom("Owner Draw Class"), KelData(KelAtom("KelTypesDrawRow")));
        KelTable local;
        fList = new KelOwnerDrawListbox;
        fList->setProperties(instance, local, false);
        // The window is made first and the array handed over afterwards, so the list is filled
        // when it already has a window and a painter.
        fHeadless.show(fList, kWidth, kHeight);
        fList->invalidate(fTypes);
    }
    // Needs showList first, since the list makes its painter from "Owner Draw Class". The first
    // drawing test asserts that the painter really has this type.
    KelTypesDrawRow& row() { return *dynamic_cast<KelTypesDrawRow*>(fList->getRow()); }
    HWND list() { return fList->GetSafeHwnd(); }
    // The row selected in the list, drawn as the list draws it.
    void select(long index)
    {
        // LB_SETCURSEL sends the parent no selection notice, so the array's own selection is set
        // separately on the next line. The repaint matters too: the painter takes its selected
        // type while drawing the selected row, and getSelected would otherwise still give the
        // former one.
        SendMessage(list(), LB_SETCURSEL, WPARAM(index), 0);
        fTypes->singleSelectAt(index, 0, nullptr);
        repaint();
    }
    void repaint()
    {
        InvalidateRect(list(), nullptr, TRUE);
        UpdateWindow(list());
    }
    // The rectangle comes in the list's client coordinates, the same that the painter's mouse
    // methods take. A row from (0, 20) to (160, 30) gives (80, 25).
    CPoint middleOf(long index)
    {
        RECT rect {};
        SendMessage(list(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // Pixels lie row after row, so with a width of 160 the point (140, 25) is element 25 * 160 +
    // 140 = 4140. A failed read, or a point past the right or bottom edge, gives 0.
    std::uint32_t pixel(CPoint at)
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        if (!twWindowPixels(list(), &width, &height, &pixels) || at.x >= width || at.y >= height)
            return 0;
        return pixels[static_cast<std::size_t>(at.y) * width + at.x];
    }
    void openFrontTab() { fTab = openTab<TargetTab>("TypesView"); }
    std::string heard() { return tabtest::joined(log()); }

    static constexpr long kWidth = 160;
    static constexpr long kHeight = 80;
    tabtest::HeadlessTop fHeadless { kWidth, kHeight };
    KelOwnerDrawListbox* fList { nullptr };
    KelObjectDataArray* fTypes { nullptr };
    KelRef<TargetTab> fTab;
};

} // namespace

// ==== drawing

TEST_F(FactoryRows, TheSelectedRowCarriesTheAddButtonAndTheRowUnderTheMouseIsRaised)
{
    showList();
    ASSERT_NE(dynamic_cast<KelTypesDrawRow*>(fList->getRow()), nullptr) << "the list made the types' painter";
    EXPECT_EQ(GetWindowLong(list(), GWL_STYLE) & LBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED);
    EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 0, 0), fList->getStyle()->textHeight() + 2);
    select(1);
    HWND button = row().getButton().GetSafeHwnd();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_EQ(row().getButtonWidth(), 13) << "the button takes its bitmap's size";
    RECT place {};
    GetWindowRect(button, &place);
    RECT rowRect {};
    SendMessage(list(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rowRect));
    // GetWindowRect answers in screen coordinates and LB_GETITEMRECT in client ones, so the
    // button's place is mapped before the two are compared. A RECT counts as two points here,
    // hence the 2.
    MapWindowPoints(nullptr, list(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.right, rowRect.right);
    EXPECT_EQ(place.top, rowRect.top + 1);
    EXPECT_EQ(row().getSelected(), type(1));
    EXPECT_EQ(row().getHelpContextString(), KelAtom("KelNum<int>"));

    // Row 3 is not the selected row, so the golden picture shows the button on row 1 and the
    // raised background on row 3 separately.
    row().mouseMove(0, middleOf(3));
    EXPECT_EQ(row().getHotIndex(), 3);
    expectViewsGolden(list(), "typesrow-factory");

    // Within the same row nothing is drawn again (a mark put on the row
    // stays); another row puts the old one back first, and leaving the
    // list puts back the last.
    const CPoint spot(kWidth - 20, middleOf(3).y);
    // Row 2 is neither selected nor hot at this moment, so its colour stands for a plain row. Both
    // samples are taken at x = 160 - 20 = 140, which keeps the comparison to the same column.
    const std::uint32_t plain = pixel(CPoint(kWidth - 20, middleOf(2).y));
    EXPECT_NE(pixel(spot), plain) << "the hot row has a background of its own";
    {
        // The red square is painted straight onto the window, behind the painter's back, so any
        // later drawing of row 3 wipes it out. The inner block releases the device context before
        // the pixels are read.
        CClientDC dc(CWnd::FromHandle(list()));
        dc.FillSolidRect(spot.x - 1, spot.y - 1, 3, 3, RGB(255, 0, 0));
    }
    // The mark is read back from the window instead of being compared with RGB(255, 0, 0), so the
    // check does not depend on how pixels are laid out.
    const std::uint32_t marked = pixel(spot);
    row().mouseMove(0, middleOf(3) + CPoint(5, 0));
    EXPECT_EQ(row().getHotIndex(), 3);
    EXPECT_EQ(pixel(spot), marked) << "the same row is not drawn again";
    // Moving to row 2 must redraw row 3, and the red mark proves it: the spot shows the plain
    // colour again, not the mark.
    row().mouseMove(0, middleOf(2));
    EXPECT_EQ(row().getHotIndex(), 2);
    EXPECT_EQ(pixel(spot), plain) << "the row left is drawn plain";
    EXPECT_NE(pixel(CPoint(kWidth - 20, middleOf(2).y)), plain);
    row().mouseExit(middleOf(2));
    EXPECT_EQ(pixel(CPoint(kWidth - 20, middleOf(2).y)), plain) << "leaving the list clears the hot row";

    select(2);
    EXPECT_EQ(row().getSelected(), type(2));
    EXPECT_TRUE(IsWindowVisible(button)) << "the button follows the selection";
    // This is the painter's invalidate, not the list's. The handle in `button` is still the one
    // from the first selection, so one button window serves whichever row is selected.
    row().invalidate();
    EXPECT_FALSE(IsWindowVisible(button)) << "a list filled again hides the button";
}

// While the builder simulates, rows show no text and nothing is added.
TEST_F(FactoryRows, WhileSimulatingRowsAreBlankAndAddNothing)
{
    openFrontTab();
    showList();
    // The callback is set before select, because it is the drawing of the selected row that must
    // leave the painter without a type.
    KelCoreData::setisSimulating(&simulating);
    select(0);
    EXPECT_EQ(row().getSelected(), nullptr);
    EXPECT_EQ(row().getHelpContextString(), KelAtom());
    // With a front tab open, this click would normally log "view gets KelString". The empty log
    // therefore comes from the simulation, and the missing beep shows that the click is ignored
    // rather than refused.
    row().buttonClicked();
    EXPECT_EQ(heard(), "");
    EXPECT_TRUE(twLastBeeps().empty());
}

// ==== key and mouse sequences

TEST_F(FactoryRows, KeyAndMouseSequencesClickOnlyAsTheyShould)
{
    openFrontTab();
    showList();
    select(2);
    // Matches the four names added in the constructor and is used to find the first point below
    // the list's last row.
    const long rows = 4;
    const long height = static_cast<long>(SendMessage(list(), LB_GETITEMHEIGHT, 0, 0));
    // The steps call the painter's methods directly, except for the Button ones, which send
    // messages to the button's window. The runner below turns each step into its call and into the
    // checks that hold at that moment.
    enum Step { ReturnDown, ReturnDownIgnored, ReturnUp, SpaceDown, SpaceUp, OtherKeyDown, LeftDown, LeftUp, DoubleClickOnRow,
                DoubleClickBelow, ButtonTabUp, ButtonReturnUp, ButtonLeftDownUp, FocusLost };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool clicks;
    };
    // A key click needs Return or Space to go down and come up with nothing cancelling it between.
    // The left button blocks the click if it is down when the key comes up, but not if it was
    // pressed and released earlier, as the third and fourth cases show. A key pressed while the
    // left button is down is never taken, so its release has nothing to finish.
    const Case cases[] = {
        { "Return down then up", { ReturnDown, ReturnUp }, true },
        { "Space down then up", { SpaceDown, SpaceUp }, true },
        { "Return up with the left button down", { ReturnDown, LeftDown, ReturnUp, LeftUp }, false },
        { "the left button released while Return is held, then Return", { ReturnDown, LeftDown, LeftUp, ReturnUp },
          true },
        { "another key between", { ReturnDown, OtherKeyDown, ReturnUp }, false },
        { "the list losing the focus between", { ReturnDown, FocusLost, ReturnUp }, false },
        { "a key while the left button is down", { LeftDown, ReturnDownIgnored, LeftUp, ReturnUp }, false },
        { "a double click on a row", { DoubleClickOnRow }, true },
        { "a double click below the last row", { DoubleClickBelow }, false },
        { "Tab released on the button", { ButtonTabUp }, false },
        { "Return released on the button", { ButtonReturnUp }, true },
        { "a click on the button", { ButtonLeftDownUp }, true },
    };
    for (const Case& c : cases) {
        log().clear();
        // The down state is static, so it is cleared along with the log before each case. The
        // selection of row 2 is left alone, which is why all the clicking cases expect "Order".
        KelView::fIsDownState = 0;
        // The Tab case moves the focus to the button, so each case starts by giving it to the list
        // again.
        SetFocus(list());
        for (Step step : c.steps) {
            switch (step) {
            case ReturnDown:
                // A result of 1 means the key was taken. From then on the list captures the mouse,
                // until the release or a cancelling step frees it.
                EXPECT_EQ(row().keyDown(VK_RETURN, 1, 0), 1) << c.name;
                EXPECT_EQ(GetCapture(), list()) << c.name;
                break;
            case ReturnDownIgnored:
                // A result of 0 means the key was refused, as the left button is held at this
                // point.
                EXPECT_EQ(row().keyDown(VK_RETURN, 1, 0), 0) << c.name;
                break;
            case ReturnUp:
                row().keyUp(VK_RETURN, 1, 0);
                break;
            case SpaceDown:
                row().keyDown(VK_SPACE, 1, 0);
                break;
            case SpaceUp:
                row().keyUp(VK_SPACE, 1, 0);
                break;
            case OtherKeyDown:
                // The other key is taken as well, but it cancels the pending Return: the capture
                // is already gone here, before Return comes up.
                EXPECT_EQ(row().keyDown(VK_DOWN, 1, 0), 1) << c.name;
                EXPECT_NE(GetCapture(), list()) << c.name;
                break;
            case LeftDown:
                // The painter is called without going through the list's own mouse handling, so
                // the shared down state has to be set by hand before mouseDown and cleared before
                // mouseUp.
                KelView::fIsDownState = kelLeftDown;
                row().mouseDown(MK_LBUTTON, middleOf(2));
                break;
            case LeftUp:
                KelView::fIsDownState = 0;
                row().mouseUp(0, middleOf(2));
                break;
            case DoubleClickOnRow:
                // The point lies in row 0 while row 2 is selected, and the case still expects
                // "Order". The position only decides whether the double click counts; the type
                // comes from the selection.
                row().mouseDoubleClick(MK_LBUTTON, middleOf(0));
                break;
            case DoubleClickBelow:
                // With a row height of 15, the four rows cover y = 0 to 59 and this point is at y
                // = 62, just below the last one.
                row().mouseDoubleClick(MK_LBUTTON, CPoint(10, rows * height + 2));
                break;
            case ButtonTabUp:
                SetFocus(row().getButton().GetSafeHwnd());
                // Sent to the button's own window, so the button's key handling is tested here and
                // not the painter's keyUp.
                SendMessage(row().getButton().GetSafeHwnd(), WM_KEYUP, VK_TAB, 0);
                EXPECT_EQ(GetFocus(), list()) << "Tab gives the focus back to the list";
                break;
            case ButtonReturnUp:
                // The press comes first so that the button sees a whole key stroke. Afterwards the
                // painter must not be left believing that a key is held.
                SendMessage(row().getButton().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
                SendMessage(row().getButton().GetSafeHwnd(), WM_KEYUP, VK_RETURN, 0);
                EXPECT_FALSE(row().fKeyDown) << c.name;
                break;
            case ButtonLeftDownUp:
                // The point (3, 3) is inside the button, which the drawing test finds to be 13
                // pixels wide.
                SendMessage(row().getButton().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                SendMessage(row().getButton().GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
                break;
            case FocusLost: {
                KelRef<KelObject> none;
                CRect rect;
                CClientDC dc(CWnd::FromHandle(list()));
                // The loss of focus reaches the painter as a drawFocus call whose last argument is
                // false. It must drop the held key, or the ReturnUp that follows would add the
                // type.
                row().drawFocus(&dc, none, rect, false);
                break;
            }
            }
        }
        // The whole log is compared, so a sequence that added the type twice would fail as well as
        // one that added nothing.
        EXPECT_EQ(heard(), c.clicks ? "view gets Order" : "") << c.name;
        EXPECT_FALSE(row().fKeyDown) << c.name;
        // Checked for the cancelled sequences too: a capture left behind would keep sending mouse
        // input to the list.
        EXPECT_NE(GetCapture(), list()) << c.name << ": the mouse is free again";
    }
    KelView::fIsDownState = 0;
}

// ==== where a click goes

TEST_F(FactoryRows, AClickHandsTheTypeToTheSelectedElementElseTheViewElseBeeps)
{
    // This element receives types and is not a row of the list, so its name appears in the log
    // only before "gets".
    KelRef<Target> selected = new Target;
    selected->elementName(KelAtom("Invoice"));
    KelRef<KelMapperEl> mapper = new KelMapperEl;
    mapper->elementName(KelAtom("Mapper"));
    // The mapper becomes row 4, after the constructor's four types. It is stored through
    // KelProjectElement to KelProbeObject, the path that type() follows back.
    fTypes->addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelProjectElement*>(mapper))));
    showList();
    struct Case {
        const char* name;
        long row;
        bool withSelected;
        bool selectedReadOnly;
        bool withView;
        bool viewReadOnly;
        bool mapperReadOnly;
        std::string heard;
        bool beeps;
    };
    const std::string mapperName = mapper->elementName().str();
    // A type goes to the selected element if there is one and it is not read-only, else to the
    // view under the same condition, else there is a beep. A mapper that is not read-only is
    // stricter: without a writable view it is refused even though a writable element is selected.
    // A read-only mapper follows the ordinary rule, so it lands in "Invoice".
    const Case cases[] = {
        { "the selected element", 0, true, false, true, false, false, "Invoice gets KelString", false },
        { "a read-only selection: the view", 0, true, true, true, false, false, "view gets KelString", false },
        { "no selection: the view", 0, false, false, true, false, false, "view gets KelString", false },
        { "nothing takes it", 0, true, true, true, true, false, "", true },
        { "no view, no selection", 0, false, false, false, false, false, "", true },
        { "a mapper without a view", 4, true, false, false, false, false, "", true },
        { "a mapper with a read-only view", 4, true, false, true, true, false, "", true },
        { "a read-only mapper: like any type", 4, true, false, true, false, true, "Invoice gets " + mapperName, false },
    };
    for (const Case& c : cases) {
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        // The project's current view, its list of views and the fixture's own reference are all
        // cleared, so a case without a view does not find the tab of the case before.
        project().fCurrentProjectView = nullptr;
        project().fProjectViewList.removeAll(false);
        fTab = nullptr;
        if (c.withView) {
            openFrontTab();
            fTab->isReadOnly(c.viewReadOnly);
        }
        selected->isReadOnly(c.selectedReadOnly);
        mapper->isReadOnly(c.mapperReadOnly);
        project().fSelectManager->setSelect(c.withSelected ? static_cast<KelProjectElement*>(selected) : nullptr,
                                            nullptr);
        // Selecting again in each case repaints the row, and this is how the painter gets the type
        // that buttonClicked hands on.
        select(c.row);
        row().buttonClicked();
        EXPECT_EQ(heard(), c.heard) << c.name;
        EXPECT_EQ(!twLastBeeps().empty(), c.beeps) << c.name;
        // The file is marked for saving exactly when something received the type; a refused click
        // leaves the flag false.
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), !c.heard.empty()) << c.name;
    }
    // The selection manager belongs to the project, while `selected` is a local of this test, so
    // the manager is made to forget it first.
    project().fSelectManager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}

// ==== the held selected row

// A filter change rebuilds the list: the type drawn selected last may go
// with it. The row holds it, so nothing reads a freed type, and the add
// button adds only a type the list still shows.
TEST_F(FactoryRows, ARebuiltListLeavesTheAddButtonNoTypeThatHasGone)
{
    openFrontTab();
    showList();
    select(2);
    ASSERT_EQ(row().getSelected(), type(2));
    // The rebuilt list: the old types go, freed with the array's counts.
    fTypes->removeAll(true);
    // The new list has one row, so the old selected index 2 no longer exists. Nothing is selected
    // before the key press below, which leaves the painter with just the type it held from before.
    addType("Invoice");
    fList->invalidate(fTypes);
    EXPECT_EQ(row().getHelpContextString(), KelAtom());
    row().keyDown(VK_RETURN, 1, 0);
    row().keyUp(VK_RETURN, 1, 0);
    EXPECT_EQ(heard(), "") << "a type no longer listed is not added";
    // Silence here means that the click found no type to add. A beep would mean there was one and
    // nothing would take it.
    EXPECT_TRUE(twLastBeeps().empty());

    // Once a row of the new list is drawn selected, the same button works again and adds the new
    // type.
    select(0);
    row().buttonClicked();
    EXPECT_EQ(heard(), "view gets Invoice");
}
