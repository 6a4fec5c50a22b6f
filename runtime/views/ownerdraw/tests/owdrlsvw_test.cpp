// The owner-drawn list box and its row painter, with a painter that records
// every call: the drawing entry's dispatch, the native owner-draw messages
// and the objects they reach, the painter's input before the list box's,
// entering and leaving, the sizes from the rows' sizes, the choice of the
// painter by class name, tool tips, drop hints, the stored properties and
// the list's edits.
#include <owdrlsvw.hpp>
#include <style.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <viewsregister.hpp>

#include <array.hpp>
#include <dataobject.hpp>
#include <ddrop.hpp>
#include <edit.hpp>

#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A painter that writes each call as a line, the row's object by its label
// ("-" for none). Its rows are fixed at fFixedSize unless fFixed is false;
// variable rows are as high as their element's count and 40 wide.
class ViewsRecordingRow : public KelOwnerDrawRow {
public:
    ViewsRecordingRow() = default;
    // The recorded calls are an ordinary member, so a copy starts with the lines its source has
    // written so far.
    ViewsRecordingRow(const ViewsRecordingRow& other) = default;
    ViewsRecordingRow& operator=(const ViewsRecordingRow& other) = default;

    KEL_GET_SDO(ViewsRecordingRow)
    KEL_SET_EQUALTO(ViewsRecordingRow)

    static std::string label(KelRef<KelObject>& object)
    {
        // The cast gives null for an empty reference and for an object of another class alike, so
        // "-" covers both.
        auto* item = dynamic_cast<ViewsSampleItem*>(static_cast<KelObject*>(object));
        return item ? std::string(static_cast<const char*>(item->fLabel)) : std::string("-");
    }
    static std::string on(bool value) { return value ? "on" : "off"; }
    static std::string at(CPoint point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

    using KelOwnerDrawRow::drawRow;
    // Overriding this overload alone would hide the base's drawing entry that takes the item
    // structure; the using declaration above keeps it callable on this class.
    void drawRow(CDC*, KelRef<KelObject>& object, CRect&) override { fCalls.push_back("row " + label(object)); }
    void drawSelect(CDC*, KelRef<KelObject>& object, CRect&, bool selected) override
    {
        fCalls.push_back("select " + label(object) + " " + on(selected));
    }
    void drawFocus(CDC*, KelRef<KelObject>& object, CRect&, bool focused) override
    {
        fCalls.push_back("focus " + label(object) + " " + on(focused));
    }
    void drawDropHint(CDC* dc, KelRef<KelObject>& object, CRect& rect, bool show, bool selected) override
    {
        // The suffix appears only without a context, so an expected line such as "hint a on off"
        // also proves that a context was passed.
        fCalls.push_back("hint " + label(object) + " " + on(show) + " " + on(selected) + (dc ? "" : " nodc"));
        // Copied, because the caller's rectangle may be gone when the test compares it.
        fHintRect = rect;
    }
    void getSize(KelRef<KelObject>& object, KelPoint& size) override
    {
        fCalls.push_back("size " + label(object));
        auto* item = dynamic_cast<ViewsSampleItem*>(static_cast<KelObject*>(object));
        // With an object the size is 40 by its count, whatever fFixedSize holds. Without one, the
        // proposed size is overwritten only when fFixedSize is set, so otherwise the caller gets
        // back its own numbers.
        if (item)
            size = KelPoint(40, static_cast<long>(item->fCount));
        else if (fFixedSize.x >= 0)
            size = fFixedSize;
    }
    void setSize(KelRef<KelObject>& object, KelPoint& size) override
    {
        fCalls.push_back("set size " + label(object));
        // The added pixel shows whose size was used: a height of 20 set from outside must reach
        // the window as 21.
        size.y += 1;
    }
    // Read anew at each call, so a test may change fFixed and see the next question answered
    // differently.
    int fixedSize() override { return fFixed ? 1 : 0; }
    // Each button's press arrives here, and the answer is looked up under the left button's
    // message. A test that wants any press consumed puts WM_LBUTTONDOWN into fConsumes.
    int mouseDown(UINT flags, CPoint point) override { return input("down", flags, point, WM_LBUTTONDOWN); }
    int mouseUp(UINT flags, CPoint point) override { return input("up", flags, point, WM_LBUTTONUP); }
    int mouseDoubleClick(UINT flags, CPoint point) override { return input("double", flags, point, WM_LBUTTONDBLCLK); }
    // A move has no answer to give, so what input returns is dropped and WM_MOUSEMOVE in fConsumes
    // changes nothing.
    void mouseMove(UINT flags, CPoint point) override { input("move", flags, point, WM_MOUSEMOVE); }
    int keyDown(UINT key, UINT repeat, UINT flags) override
    {
        return keyInput("key down", key, repeat, flags, WM_KEYDOWN);
    }
    int keyUp(UINT key, UINT repeat, UINT flags) override { return keyInput("key up", key, repeat, flags, WM_KEYUP); }
    int keyChar(UINT key, UINT repeat, UINT flags) override { return keyInput("char", key, repeat, flags, WM_CHAR); }
    void invalidate() override { fCalls.push_back("invalidate"); }
    KelAtom getHelpContextString() override { return KelAtom("row help"); }
    KelString getToolTipText(KelRef<KelObject>& object) override { return KelString(("tip " + label(object)).c_str()); }
    void mouseEnter(CPoint point) override { fCalls.push_back("enter " + at(point)); }
    void mouseExit(CPoint point) override { fCalls.push_back("exit " + at(point)); }

    // Grows until a test clears it. Binding and painting write here too, so tests clear it just
    // before the step they check.
    std::vector<std::string> fCalls;
    bool fFixed { true };
    // A negative x means that no size is set, and getSize then leaves the proposed one alone.
    KelPoint fFixedSize { -1, -1 };
    // The messages whose handlers answer 1; the others answer 0 and the list box goes on with its
    // own handling.
    std::set<UINT> fConsumes;
    CRect fHintRect;

private:
    int input(const char* name, UINT flags, CPoint point, UINT message)
    {
        fCalls.push_back(std::string(name) + " " + std::to_string(flags) + " " + at(point));
        return fConsumes.count(message) ? 1 : 0;
    }
    int keyInput(const char* name, UINT key, UINT repeat, UINT flags, UINT message)
    {
        // The numbers are written in decimal, so key flags given as 0x14F are expected as 335.
        fCalls.push_back(std::string(name) + " " + std::to_string(key) + " " + std::to_string(repeat) + " " +
                         std::to_string(flags));
        return fConsumes.count(message) ? 1 : 0;
    }
};

KEL_GLUE_WITHOUT_MEMBERS(ViewsRecordingRow, KelOwnerDrawRow, VIEWS_TESTS)

namespace {

using Calls = std::vector<std::string>;

// The property under which a list box names its painter's class; the tests choose a painter
// through this name and not by handing over an object.
const KelAtom kOwnerDrawClass("Owner Draw Class");

// The window procedure is a plain function and has no fixture to ask, so the fixture leaves its
// container here. While it is null, messages go to the default procedure.
KelView* gParentView = nullptr;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    KelRef<KelView> view(gParentView);
    // True means that the view has handled the message and filled in the result; anything else
    // falls through to the default procedure.
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

// Given to the core data as a plain function pointer, so it can capture nothing; installing it is
// what turns simulation on.
bool simulating()
{
    return true;
}

class OwnerDrawList : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsOwnerDrawTest";
        // The result is not looked at, because SetUp runs for each test and a second registration
        // of the same name fails and leaves the first class in place.
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsOwnerDrawTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr,
                                 nullptr, nullptr, nullptr);
        // The wrapper only takes over a handle that exists already, and the container then uses it
        // as its own window.
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // This count belongs to the fixture and keeps the container alive through the test;
        // TearDown gives it back. The array below is counted in the same way.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 300, 400));
        fTop->showView();
        // Set after the container has its window and bounds, so messages sent while the window is
        // being created do not reach a half-prepared view.
        gParentView = fTop;
        fArray = new KelObjectDataArray;
        fArray->incrementRefCount();
    }
    void TearDown() override
    {
        // Done for each test, whether it simulated or not, so a test that ends early cannot leave
        // the next one simulating.
        KelCoreData::setisSimulating(nullptr);
        // A test may have dropped its list, in which case there is nothing to unmap. Otherwise the
        // list lets go of its parent before the tree is taken apart.
        if (fList)
            fList->unmapParent();
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        // Cleared after the window has ended, so messages sent on the way still find the
        // container, and before the count is given back, after which the container may no longer
        // exist.
        gParentView = nullptr;
        fTop->decrementRefCount();
        fArray->decrementRefCount();
        HeadlessTest::TearDown();
    }

    // A list of the recording painter (or of `rowClass`), configured by
    // `configure` before its window is made, not yet bound.
    KelOwnerDrawListbox& make(std::vector<std::pair<KelAtom, KelData>> entries = {},
                              void (*configure)(ViewsRecordingRow&) = nullptr,
                              const char* rowClass = "ViewsRecordingRow")
    {
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom("ViewsSampleItem")));
        instance.set(KelAtom("Client Edge"), KelData(false));
        instance.set(kOwnerDrawClass, KelData(KelAtom(rowClass)));
        // Set after the defaults above, so an entry with the same key wins: a test passing "Client
        // Edge" as true replaces the false.
        for (auto& [key, value] : entries)
            instance.set(key, value);
        KelTable local;
        fList = new KelOwnerDrawListbox;
        fList->setProperties(instance, local, false);
        // The fixed or variable window style depends on the painter's answer, so the painter must
        // be configured before mapParent below. painter() is null for any other row class, and
        // configure is then skipped.
        if (configure && painter())
            configure(*painter());
        fTop->insertChild(fList);
        fList->showView();
        fList->mapParent(fTop, nullptr, nullptr);
        // 200 by 200 pixels, room for 12 whole rows of 16; the tests on shown rows and columns
        // rest on this.
        fList->setBounds(KelRect(10, 10, 210, 210), true, true, false);
        return *fList;
    }
    // The list goes, so that the next make() builds another.
    void dropList()
    {
        // Lets a loop call this at the top of each pass, including the first, when no list has
        // been made.
        if (!fList)
            return;
        fList->unmapParent();
        fTop->deleteChild(KelRef<KelView>(fList));
        // Tells TearDown that there is no list left to unmap.
        fList = nullptr;
    }
    // Null when the list uses another painter class, so calls() may be used only with the
    // recording painter.
    ViewsRecordingRow* painter() { return dynamic_cast<ViewsRecordingRow*>(fList->getRow()); }
    Calls& calls() { return painter()->fCalls; }
    // The count matters for variable rows, where it is the row's height in pixels; fixed rows
    // ignore it.
    ViewsSampleItem* add(const char* label, long count = 16)
    {
        auto* item = new ViewsSampleItem(label);
        item->fCount = count;
        fArray->addData(KelData(static_cast<const KelProbeObject*>(item)));
        return item;
    }
    void fill(long count)
    {
        // The labels start again after z, so in a list of 30 rows both row 0 and row 26 are called
        // "a".
        for (long i = 0; i < count; ++i)
            add(std::string(1, static_cast<char>('a' + i % 26)).c_str());
    }
    void bind() { fList->invalidate(fArray); }
    HWND list() { return fList->GetSafeHwnd(); }
    ULONG_PTR itemData(long index)
    {
        return static_cast<ULONG_PTR>(SendMessage(list(), LB_GETITEMDATA, WPARAM(index), 0));
    }
    ULONG_PTR element(long index)
    {
        // The cast to KelProbeObject comes first because the number depends on which base the
        // pointer names. The window's item data is compared as a bare number, so both sides must
        // use the same base.
        return reinterpret_cast<ULONG_PTR>(static_cast<KelProbeObject*>(fArray->elementAt(index)));
    }
    KelRect itemRect(long index)
    {
        RECT rect {};
        SendMessage(list(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        return KelRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    // WM_DRAWITEM as the native list sends it to its parent.
    void drawItem(long id, UINT action, UINT state, ULONG_PTR data, RECT rect = RECT { 0, 0, 100, 16 })
    {
        // Zeroed first, so the fields a test does not set have a known value.
        DRAWITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        item.itemID = static_cast<UINT>(id);
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = list();
        // SendMessage returns only after the parent has handled the message, so the context stays
        // valid during the drawing and is released straight after it.
        item.hDC = GetDC(list());
        item.rcItem = rect;
        item.itemData = data;
        SendMessage(fWindow, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        ReleaseDC(list(), item.hDC);
    }
    MEASUREITEMSTRUCT measureItem(long id, ULONG_PTR data)
    {
        MEASUREITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        // A measure item carries no window handle, so the control is named by its id: here the
        // view's address, cut to the width of a UINT.
        item.CtlID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(static_cast<KelView*>(fList)));
        item.itemID = static_cast<UINT>(id);
        // Odd values on purpose: 77 by 13 coming back shows that nobody wrote a size.
        item.itemWidth = 77;
        item.itemHeight = 13;
        item.itemData = data;
        SendMessage(fWindow, WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return item;
    }
    // Asked of the list's own style, so the expected sizes hold whatever font the machine gives.
    long textHeight() { return fList->getStyle()->textHeight(); }
    long charWidth() { return fList->getStyle()->averageCharWidth(); }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelOwnerDrawListbox* fList { nullptr };
    KelObjectDataArray* fArray { nullptr };
};

void variableRows(ViewsRecordingRow& row)
{
    row.fFixed = false;
}

void rowsOf16(ViewsRecordingRow& row)
{
    // As high as drawItem's default rectangle, so row n covers the lines from 16 x n up to 16 x n
    // + 15.
    row.fFixedSize = KelPoint(30, 16);
}

} // namespace

// ==== the painter's drawing entry

TEST(OwnerDrawRow, TheDrawingEntryCallsWhatTheItemsActionAsksFor)
{
    struct Case {
        UINT action;
        UINT state;
        Calls expected;
    };
    // A whole drawing reports the selection even when it is off, but the focus only when it is on.
    // A single action reads just its own state bit: ODA_SELECT with ODS_FOCUS alone gives "select
    // - off".
    const Case cases[] = {
        { ODA_DRAWENTIRE, ODS_FOCUS | ODS_SELECTED, { "focus - on", "row -", "select - on" } },
        { ODA_DRAWENTIRE, 0, { "row -", "select - off" } },
        { ODA_SELECT, ODS_SELECTED, { "select - on" } },
        { ODA_SELECT, ODS_FOCUS, { "select - off" } },
        { ODA_FOCUS, ODS_FOCUS, { "focus - on" } },
        { ODA_FOCUS, ODS_SELECTED, { "focus - off" } },
    };
    for (const Case& c : cases) {
        // A new painter for each case, so the recorded lines are those of this one call.
        ViewsRecordingRow row;
        DRAWITEMSTRUCT item {};
        item.itemAction = c.action;
        item.itemState = c.state;
        KelRef<KelObject> none;
        CRect rect(0, 0, 10, 10);
        // The null context and the empty reference are passed straight on to the painter, which is
        // why each expected line carries "-".
        row.drawRow(nullptr, &item, none, rect);
        EXPECT_EQ(row.fCalls, c.expected) << "action " << c.action << " state " << c.state;
    }
}

TEST(OwnerDrawRow, TheBaseDrawsNothingKeepsSizesAndConsumesNoInput)
{
    KelOwnerDrawRow row;
    KelRef<KelObject> none;
    KelPoint size(7, 9);
    // Both size calls get this point by reference; it must come out of them as 7 by 9.
    row.getSize(none, size);
    row.setSize(none, size);
    EXPECT_EQ(size, KelPoint(7, 9));
    EXPECT_EQ(row.fixedSize(), 1);
    EXPECT_EQ(row.mouseDown(MK_LBUTTON, CPoint(1, 1)), 0);
    EXPECT_EQ(row.keyDown(VK_DOWN, 1, 0), 0);
    EXPECT_FALSE(row.hasToolTipText(none));
    EXPECT_STREQ(static_cast<const char*>(row.getToolTipText(none)), "");
    EXPECT_EQ(row.getHelpContextString(), KEL_NIL_ATOM);
    KelOwnerDrawListbox list;
    row.setListView(&list);
    KelOwnerDrawRow copy(row);
    // The copy names the same list box as its source, without a call of setListView on it.
    EXPECT_EQ(copy.getListView(), &list);
}

// ==== the native owner-draw messages

TEST_F(OwnerDrawList, PaintingDrawsEachShownRowWithTheArraysObjectAndItsSelection)
{
    fill(3);
    // The selection is made in the array before the list exists, so "select b on" below shows that
    // binding and painting carried it over.
    fArray->singleSelectAt(1, 0, nullptr);
    make({}, rowsOf16);
    bind();
    // Both bits are in the mask, so the comparison also fails if the window claims to hold
    // strings.
    EXPECT_EQ(GetWindowLong(list(), GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS), LBS_OWNERDRAWFIXED);
    // Binding has already asked the painter for sizes; those lines must not mix with the painting.
    calls().clear();
    InvalidateRect(list(), nullptr, TRUE);
    // Sends the paint message at once instead of leaving it in the queue, so the calls are
    // complete on the next line.
    UpdateWindow(list());
    EXPECT_EQ(calls(), (Calls { "row a", "select a off", "row b", "select b on", "row c", "select c off" }));
    // The context belongs to the message being handled, so the list must not hold on to it
    // afterwards.
    EXPECT_EQ(fList->getCurrentDC(), nullptr);
}

// The item's datum is taken only when it is the array's element at its row.
TEST_F(OwnerDrawList, ADrawnRowReachesItsObjectOnlyThroughTheArray)
{
    fill(3);
    make();
    bind();
    // The address of an int stands for item data that is no object. It may be compared with the
    // array's elements but never followed as a pointer.
    int forged = 0;
    struct Case {
        const char* name;
        long id;
        ULONG_PTR data;
        RECT rect;
        const char* drawn;
    };
    // A real object is refused as well when it sits at another row: id 1 with element 0 gives "row
    // -". Id 3 is the first index past three elements. Id -1 comes with no datum, and its
    // rectangle at the top of the list leads to row a.
    const Case cases[] = {
        { "the row's own element", 1, element(1), { 0, 16, 100, 32 }, "row b" },
        { "row 0", 0, element(0), { 0, 0, 100, 16 }, "row a" },
        { "the last row", 2, element(2), { 0, 32, 100, 48 }, "row c" },
        { "a forged datum", 1, reinterpret_cast<ULONG_PTR>(&forged), { 0, 16, 100, 32 }, "row -" },
        { "another row's element", 1, element(0), { 0, 16, 100, 32 }, "row -" },
        { "an id past the array", 3, element(2), { 0, 48, 100, 64 }, "row -" },
        { "an id far past it", 1000, element(2), { 0, 48, 100, 64 }, "row -" },
        { "the empty selection's focus frame", -1, 0, { 0, 0, 100, 16 }, "row a" },
    };
    for (const Case& c : cases) {
        calls().clear();
        drawItem(c.id, ODA_DRAWENTIRE, 0, c.data, c.rect);
        // Adding 4 skips the "row " of the expected line, so "row b" also yields "select b off".
        EXPECT_EQ(calls(), (Calls { c.drawn, std::string("select ") + (c.drawn + 4) + " off" })) << c.name;
    }
}

// What the parent's WM_DRAWITEM asks for reaches the painter for the row's
// object, and the painter's context is the message's only while it runs.
TEST_F(OwnerDrawList, TheParentsDrawItemMessageReachesThePainterInOrder)
{
    fill(3);
    make();
    bind();
    struct Case {
        UINT action;
        UINT state;
        Calls expected;
    };
    // The third case has both state bits set but asks only for the selection, so the focus bit
    // must not bring a focus call with it.
    const Case cases[] = {
        { ODA_DRAWENTIRE, ODS_FOCUS, { "focus b on", "row b", "select b off" } },
        { ODA_DRAWENTIRE, ODS_SELECTED, { "row b", "select b on" } },
        { ODA_SELECT, ODS_SELECTED | ODS_FOCUS, { "select b on" } },
        { ODA_SELECT, 0, { "select b off" } },
        { ODA_FOCUS, ODS_FOCUS, { "focus b on" } },
        { ODA_FOCUS, ODS_SELECTED, { "focus b off" } },
    };
    for (const Case& c : cases) {
        calls().clear();
        drawItem(1, c.action, c.state, element(1), RECT { 0, 16, 100, 32 });
        EXPECT_EQ(calls(), c.expected) << "action " << c.action << " state " << c.state;
        // The object drawn last stays known after the message, while the context does not; the
        // test on an empty rectangle builds on this.
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(fList->getCurrentObject()), element(1));
        EXPECT_EQ(fList->getCurrentDC(), nullptr);
    }
}

TEST_F(OwnerDrawList, AnEmptyRectangleKeepsTheObjectDrawnLast)
{
    fill(3);
    make();
    bind();
    // Makes c the object drawn last, which the next message is then measured against.
    drawItem(2, ODA_DRAWENTIRE, 0, element(2), RECT { 0, 32, 100, 48 });
    calls().clear();
    // Top and bottom are both 0, so the rectangle is empty. Although the item names row 0 with its
    // true element, no new object is taken and the painter hears c again.
    drawItem(0, ODA_SELECT, ODS_SELECTED, element(0), RECT { 0, 0, 100, 0 });
    EXPECT_EQ(calls(), (Calls { "select c on" }));
}

TEST_F(OwnerDrawList, NothingIsDrawnWithoutAnArrayOrElements)
{
    make();
    // Sent before bind(), when the list has no array; the second message below finds an array
    // without elements.
    drawItem(0, ODA_DRAWENTIRE, 0, 0);
    bind();
    drawItem(0, ODA_DRAWENTIRE, 0, 0);
    // A result of 0 from rfind means that the line begins with the word. Only rows and selections
    // are ruled out, since binding may still ask for sizes.
    for (const std::string& call : calls())
        EXPECT_TRUE(call.rfind("row", 0) != 0 && call.rfind("select", 0) != 0) << call;
}

TEST_F(OwnerDrawList, FixedRowsAreMeasuredForNoObjectAndVariableRowsForTheirElement)
{
    // The heights differ so that the two halves can be told apart: the fixed list must show 16 for
    // both rows, the variable one 12 and 30.
    add("a", 12);
    add("b", 30);
    make({}, rowsOf16);
    bind();
    EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 0, 0), 16);
    // Element 1 is passed here, yet the painter is asked about no object: one size serves all
    // fixed rows.
    MEASUREITEMSTRUCT fixed = measureItem(1, element(1));
    EXPECT_EQ(fixed.itemHeight, 16u);
    // Only the last line is looked at, as binding has written size lines of its own before it.
    EXPECT_EQ(calls().back(), "size -");

    // The kind of owner drawing is part of the window's style, so the variable rows get a list and
    // a window of their own.
    dropList();
    make({}, variableRows);
    bind();
    EXPECT_EQ(GetWindowLong(list(), GWL_STYLE) & LBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE);
    EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 0, 0), 12);
    EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 1, 0), 30);
    struct Case {
        long id;
        ULONG_PTR data;
        UINT height;
        const char* asked;
    };
    int forged = 0;
    // The last two cases have a datum that is not the array's element at that id. The painter is
    // asked about no object, it has no fixed size set, and the proposed 13 stays.
    const Case cases[] = {
        { 0, element(0), 12, "size a" },
        { 1, element(1), 30, "size b" },
        { 1, reinterpret_cast<ULONG_PTR>(&forged), 13, "size -" },
        { 2, element(1), 13, "size -" },
    };
    for (const Case& c : cases) {
        MEASUREITEMSTRUCT item = measureItem(c.id, c.data);
        EXPECT_EQ(item.itemHeight, c.height) << c.id;
        EXPECT_EQ(calls().back(), c.asked) << c.id;
    }
}

TEST_F(OwnerDrawList, TheDefaultPainterLeavesTheProposedItemSize)
{
    fill(1);
    // The default painter records nothing, so calls() must not be used in this test.
    make({}, nullptr, "KelOwnerDrawRow");
    bind();
    MEASUREITEMSTRUCT item = measureItem(0, element(0));
    EXPECT_EQ(item.itemWidth, 77u);
    EXPECT_EQ(item.itemHeight, 13u);
}

// ==== input

TEST_F(OwnerDrawList, MouseAndKeyMessagesGoToThePainterFirst)
{
    fill(3);
    make();
    bind();
    const LPARAM point = MAKELPARAM(5, 20);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* call;
    };
    // The point and the button flags must arrive unpacked. Coordinates are signed: -3 travels as
    // 0xFFFD in 16 bits and must not come out as 65533. For keys the low word is the repeat count
    // and the high word the flags, so 0xC14F is expected as 49487.
    const Case cases[] = {
        { WM_LBUTTONDOWN, MK_LBUTTON, point, "down 1 5,20" },
        { WM_RBUTTONDOWN, MK_RBUTTON, point, "down 2 5,20" },
        { WM_MBUTTONDOWN, MK_MBUTTON, point, "down 16 5,20" },
        { WM_LBUTTONUP, 0, point, "up 0 5,20" },
        { WM_RBUTTONUP, 0, point, "up 0 5,20" },
        { WM_MBUTTONUP, 0, point, "up 0 5,20" },
        { WM_LBUTTONDBLCLK, MK_LBUTTON, point, "double 1 5,20" },
        { WM_RBUTTONDBLCLK, MK_RBUTTON, point, "double 2 5,20" },
        { WM_MBUTTONDBLCLK, MK_MBUTTON, point, "double 16 5,20" },
        { WM_MOUSEMOVE, 0, MAKELPARAM(-3, -4), "move 0 -3,-4" },
        { WM_KEYDOWN, VK_END, MAKELPARAM(2, 0x14F), "key down 35 2 335" },
        { WM_KEYUP, VK_END, MAKELPARAM(1, 0xC14F), "key up 35 1 49487" },
        { WM_CHAR, 'x', MAKELPARAM(1, 0x2D), "char 120 1 45" },
    };
    for (const Case& c : cases) {
        calls().clear();
        // Consuming the message keeps most of the list box's own reaction out of the way; what is
        // checked is only that the painter hears of it.
        painter()->fConsumes = { c.message };
        SendMessage(list(), c.message, c.wParam, c.lParam);
        ASSERT_FALSE(calls().empty()) << c.call;
        // The first line must be the painter's input; calls that follow from the message may come
        // after it.
        EXPECT_EQ(calls().front(), c.call);
    }
}

TEST_F(OwnerDrawList, APainterThatConsumesTheClickKeepsTheSelection)
{
    fill(3);
    make({}, rowsOf16);
    bind();
    SendMessage(list(), LB_SETCURSEL, 0, 0);
    // With rows of 16 pixels, y = 40 lies in row 2, which covers 32 to 47.
    const LPARAM onRowTwo = MAKELPARAM(5, 40);
    // Press and release are both consumed, so the window's own handling sees neither half of the
    // click.
    painter()->fConsumes = { WM_LBUTTONDOWN, WM_LBUTTONUP };
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, onRowTwo);
    SendMessage(list(), WM_LBUTTONUP, 0, onRowTwo);
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), 0);
    // The same click, no longer consumed, must now select row 2. Without this half the test would
    // pass with a click that hits nothing.
    painter()->fConsumes.clear();
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, onRowTwo);
    SendMessage(list(), WM_LBUTTONUP, 0, onRowTwo);
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), 2);
}

TEST_F(OwnerDrawList, APainterThatConsumesTheKeyKeepsTheCaret)
{
    fill(3);
    make({}, rowsOf16);
    bind();
    SendMessage(list(), LB_SETCURSEL, 0, 0);
    painter()->fConsumes = { WM_KEYDOWN };
    SendMessage(list(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), 0);
    // The control run: the same key moves from row 0 to row 1 once the painter lets it through.
    painter()->fConsumes.clear();
    SendMessage(list(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(OwnerDrawList, EnteringAndLeavingReachThePainterWhileEnabled)
{
    make();
    KelNotifyInfo enter { kelMouseEntered, KelPoint(3, 4) };
    // The point may lie outside the view, and it must reach the painter unchanged, with its sign.
    KelNotifyInfo leave { kelMouseLeft, KelPoint(-1, 9) };
    calls().clear();
    fList->notify(enter);
    fList->notify(leave);
    EXPECT_EQ(calls(), (Calls { "enter 3,4", "exit -1,9" }));
    calls().clear();
    // The same two notices, sent to a disabled list, must leave no line at all.
    fList->disableView();
    fList->notify(enter);
    fList->notify(leave);
    EXPECT_TRUE(calls().empty());
}

// The last move is in client coordinates, outside the list; one only.
TEST_F(OwnerDrawList, LeavingTheClientAreaSendsOneLastMoveOutsideIt)
{
    make();
    RECT window {};
    GetWindowRect(list(), &window);
    // Hit-test messages carry screen coordinates, so the points are built from the window's
    // rectangle on the screen.
    const LPARAM inside = MAKELPARAM(window.left + 20, window.top + 20);
    const LPARAM outside = MAKELPARAM(window.left - 5, window.top + 7);
    // This hit test is what makes the list note that the mouse is inside; without it there would
    // be no leaving to report.
    SendMessage(list(), WM_NCHITTEST, 0, inside);
    EXPECT_TRUE(fList->mouseIsInside());
    calls().clear();
    SendMessage(list(), WM_NCHITTEST, 0, outside);
    EXPECT_FALSE(fList->mouseIsInside());
    // The same outside point, converted to the client coordinates in which the painter is expected
    // to receive it.
    POINT client { window.left - 5, window.top + 7 };
    ScreenToClient(list(), &client);
    EXPECT_EQ(calls(), (Calls { "move 0 " + std::to_string(client.x) + "," + std::to_string(client.y) }));
    EXPECT_LT(client.x, 0);
    // The mouse is outside already, so a second hit test there adds nothing; the calls are not
    // cleared, so the count must stay 1.
    SendMessage(list(), WM_NCHITTEST, 0, outside);
    EXPECT_EQ(calls().size(), 1u);
}

// ==== sizes

TEST_F(OwnerDrawList, SizesFollowTheRows)
{
    // Lines are of text height H; rows of the default painter are one
    // average character A by H.
    struct Case {
        const char* name;
        const char* rowClass;
        bool multiColumn;
        long rows;
        long minLines;
        long maxLines;
        // Expected data height and width, in rows of H (or 16) and
        // characters of A (or 30 pixels) when the row is the painter's.
        long heightRows;
        long widthUnits;
    };
    // A single column is rows x H, held between the limits: 9 rows with a maximum of 5 give 5, and
    // 2 rows with a minimum of 4 give 4. In columns of 5 the width is the row count divided by 5
    // and rounded up, so 12 rows give 3 columns and 10 give 2. No rows make a single column one
    // row high, but several columns no width.
    const Case cases[] = {
        { "default painter, 3 rows", "KelOwnerDrawRow", false, 3, 1, 100, 3, 1 },
        { "default painter, no rows: one row high", "KelOwnerDrawRow", false, 0, 0, 100, 1, 1 },
        { "default painter, 1 row", "KelOwnerDrawRow", false, 1, 0, 100, 1, 1 },
        { "default painter, more rows than the maximum", "KelOwnerDrawRow", false, 9, 1, 5, 5, 1 },
        { "default painter, fewer rows than the minimum", "KelOwnerDrawRow", false, 2, 4, 100, 4, 1 },
        { "columns of 5 rows, 12 rows: 3 columns", "KelOwnerDrawRow", true, 12, 5, 100, 5, 3 },
        { "columns of 5 rows, 10 rows: 2 columns", "KelOwnerDrawRow", true, 10, 5, 100, 5, 2 },
        { "columns of 5 rows, 1 row: 1 column", "KelOwnerDrawRow", true, 1, 5, 100, 5, 1 },
        { "columns of 5 rows, no rows: none", "KelOwnerDrawRow", true, 0, 5, 100, 5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old list goes before the array is emptied, so no bound list is left behind the
        // change.
        dropList();
        fArray->removeAll();
        fill(c.rows);
        // Both sizes follow the data here, and "Min Chars" is 0 so that a minimum width does not
        // hide the width of the rows.
        make({ { KelAtom("Size To Vertical Data"), KelData(true) },
               { KelAtom("Size To Horizontal Data"), KelData(true) },
               { KelAtom("Multi-Column"), KelData(c.multiColumn) },
               { KelAtom("Min Lines"), KelData(c.minLines) },
               { KelAtom("Max Lines"), KelData(c.maxLines) },
               { KelAtom("Min Chars"), KelData(0L) } },
             nullptr, c.rowClass);
        bind();
        const long h = textHeight();
        // With the size following the data, the minimum, desired and maximum heights are all the
        // same number.
        EXPECT_EQ(fList->minDrawableHeight(), h * c.heightRows);
        EXPECT_EQ(fList->desiredDrawableHeight(), h * c.heightRows);
        EXPECT_EQ(fList->maxDrawableHeight(), h * c.heightRows);
        EXPECT_EQ(fList->desiredDrawableWidth(), charWidth() * c.widthUnits);
        // The default painter proposes nothing, so the size of a row is what the list offered it:
        // one average character by one line of text.
        EXPECT_EQ(fList->getItemSizeInfo(), KelPoint(charWidth(), h));
    }
}

// With the edges on, e = 4 is added to the data height.
TEST_F(OwnerDrawList, ThreeRowsOf16InsideTheLimitsAreAsHighAsTheRowsAndTheEdges)
{
    const long e = kelIsWin95Interface() ? 4 : 0;
    struct Case {
        long rows;
        long minLines;
        long maxLines;
        bool clientEdge;
        long expected;
    };
    // The limits are H x lines + e; a data height past them is held at the
    // limit, to which e is added once more.
    const Case cases[] = {
        { 3, 1, 100, false, 48 },
        { 3, 1, 100, true, 48 + e },
        { 30, 1, 20, false, 0 },
        { 1, 3, 100, false, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        dropList();
        fArray->removeAll();
        fill(c.rows);
        make({ { KelAtom("Size To Vertical Data"), KelData(true) },
               { KelAtom("Client Edge"), KelData(c.clientEdge) },
               { KelAtom("Min Lines"), KelData(c.minLines) },
               { KelAtom("Max Lines"), KelData(c.maxLines) } },
             rowsOf16);
        bind();
        long expected = c.expected;
        // 0 and -1 stand for limits that need the text height H. Thirty rows are 480 pixels and
        // are held at 20 x H, which is the smaller as long as H is at most 24; one row of 16 is
        // raised to 3 x H.
        if (expected == 0)
            expected = textHeight() * c.maxLines;
        else if (expected == -1)
            expected = textHeight() * c.minLines;
        EXPECT_EQ(fList->minDrawableHeight(), expected);
        EXPECT_EQ(fList->desiredDrawableHeight(), expected);
        EXPECT_EQ(fList->maxDrawableHeight(), expected);
    }
}

// A painter answering rows of no height, and a list of no minimum height,
// divide nothing by 0.
TEST_F(OwnerDrawList, RowsOfNoHeightCountAsOnePixel)
{
    struct Case {
        bool multiColumn;
        long minLines;
        long heightRows;
        long width;
    };
    // Four rows counted as 1 pixel each are 4 high in a single column. With several columns and no
    // minimum, a column is one row high, so there are 4 columns and 120 pixels. In the last case 0
    // rows means that the minimum height applies, and 0 width that the width is not checked.
    const Case cases[] = {
        { false, 0, 4, 30 },
        { true, 0, 1, 30 * 4 },
        { true, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minLines);
        dropList();
        fArray->removeAll();
        fill(4);
        make({ { KelAtom("Size To Vertical Data"), KelData(true) },
               { KelAtom("Size To Horizontal Data"), KelData(true) },
               { KelAtom("Multi-Column"), KelData(c.multiColumn) },
               { KelAtom("Min Lines"), KelData(c.minLines) },
               { KelAtom("Max Lines"), KelData(100L) },
               { KelAtom("Min Chars"), KelData(0L) } },
             [](ViewsRecordingRow& row) { row.fFixedSize = KelPoint(30, 0); });
        bind();
        // The painter answered a height of 0; the list must keep 1, since it later divides by this
        // number.
        EXPECT_EQ(fList->getItemSizeInfo(), KelPoint(30, 1));
        const long minimum = textHeight() * c.minLines;
        const long rows = c.heightRows ? c.heightRows : minimum;
        EXPECT_EQ(fList->desiredDrawableHeight(), std::max(rows, minimum));
        if (c.width) {
            EXPECT_EQ(fList->desiredDrawableWidth(), c.width);
        }
    }
}

TEST_F(OwnerDrawList, VariableRowsSumTheirHeightsAndTakeTheWidestAndLargestRow)
{
    add("a", 12);
    add("b", 30);
    add("c", 20);
    make({ { KelAtom("Size To Vertical Data"), KelData(true) },
           { KelAtom("Min Lines"), KelData(0L) },
           { KelAtom("Max Lines"), KelData(100L) } },
         variableRows);
    bind();
    // The sum of 12, 30 and 20. The item size below is taken for each side by itself: the width 40
    // that all rows share, and the largest height, 30.
    EXPECT_EQ(fList->desiredDrawableHeight(), 62);
    EXPECT_EQ(fList->getItemSizeInfo(), KelPoint(40, 30));
}

TEST_F(OwnerDrawList, AMultiColumnListTooSmallForItsRowsAddsTheScrollBarToItsHeights)
{
    fill(40);
    make({ { KelAtom("Multi-Column"), KelData(true) } }, rowsOf16);
    bind();
    const long base = textHeight() * 10;
    // In 100 by 100 pixels a column holds 6 whole rows of 16, so 40 rows need 7 columns, which at
    // 30 pixels each are 210 wide and do not fit.
    fList->setBounds(KelRect(10, 10, 110, 110), true, true, false);
    EXPECT_EQ(fList->minDrawableHeight(), base + GetSystemMetrics(SM_CXVSCROLL));
    fArray->removeAll();
    // Two rows fit into one column, so the addition for the scroll bar must be gone after the
    // array is bound again.
    fill(2);
    bind();
    EXPECT_EQ(fList->minDrawableHeight(), base);
}

// ==== the painter's class

namespace {

// A painter class the builder alone knows: its meta-object is a project one.
KelMetaObject* gProjectRowMeta = nullptr;

class ProjectRow : public KelOwnerDrawRow {
public:
    // Answers with whatever the test has put into the global, so an object of this class has a
    // class name only while that test runs.
    KelMetaObject* kelGetMetaObject() const override { return gProjectRowMeta; }
};

// Creates on the heap and hands the object to whoever asked; the argument is not used.
KelProbeObject* makeProjectRow(KelProbeObject*)
{
    return new ProjectRow;
}

} // namespace

TEST(OwnerDrawClass, TheNamedClassGivesThePainterOrTheDefaultOne)
{
    KelRTMetaObject projectMeta(KelAtom("ViewsProjectRow"), nullptr, KelMetaObject::kelMetaClass, sizeof(ProjectRow),
                                &makeProjectRow, nullptr, nullptr, true);
    // Must be set before a list box makes the painter, because its class is asked through this
    // pointer.
    gProjectRowMeta = &projectMeta;
    struct Case {
        const char* className;
        const char* painterClass;
    };
    // The default painter stands in for three different reasons: no class has the name, the class
    // makes something that is no painter, or the class is known as a project one only.
    const Case cases[] = {
        { "ViewsRecordingRow", "ViewsRecordingRow" },
        { "KelOwnerDrawRow", "KelOwnerDrawRow" },
        { "NoSuchRowClass", "KelOwnerDrawRow" },
        // Made, but no painter: never called as one.
        { "ViewsSampleItem", "KelOwnerDrawRow" },
        { "ViewsProjectRow", "KelOwnerDrawRow" },
    };
    for (const Case& c : cases) {
        KelOwnerDrawListbox box;
        KelTable instance;
        instance.set(kOwnerDrawClass, KelData(KelAtom(c.className)));
        KelTable local;
        box.setProperties(instance, local, false);
        ASSERT_NE(box.getRow(), nullptr) << c.className;
        // The painter in use and the stored name are checked apart, since they differ whenever the
        // default painter stands in.
        EXPECT_EQ(box.getRow()->kelGetMetaObject()->className(), KelAtom(c.painterClass)) << c.className;
        EXPECT_EQ(box.getRow()->getListView(), &box) << c.className;
        // The name stays as written, so a class that comes back is found.
        EXPECT_EQ(box.getRowClassName(), KelAtom(c.className));
        // getProperties returns a reference to a table that the caller has to delete, which the
        // smart pointer does here.
        const std::unique_ptr<KelTable> stored(&box.getProperties(false));
        // An entry that is absent reads as the default class, so this holds whether or not the
        // table writes the default name down.
        EXPECT_EQ(stored->getOrDefault(kOwnerDrawClass, KelData(KelAtom("KelOwnerDrawRow"))),
                  KelData(KelAtom(c.className)))
            << c.className;
    }
    // The meta-object is a local of this test and ends with it, so the pointer must not outlast
    // it.
    gProjectRowMeta = nullptr;
}

TEST(OwnerDrawClass, TheSheetListsThePainterClassesAndSelectsTheListsOrTheFirst)
{
    struct Case {
        const char* className;
        const char* selected;
    };
    const Case cases[] = {
        { "ViewsRecordingRow", "ViewsRecordingRow" },
        { "KelOwnerDrawRow", "KelOwnerDrawRow" },
        { "GoneRowClass", "KelOwnerDrawRow" },
    };
    for (const Case& c : cases) {
        KelOwnerDrawListbox box;
        KelTable instance;
        instance.set(kOwnerDrawClass, KelData(KelAtom(c.className)));
        KelTable local;
        box.setProperties(instance, local, false);
        // With true the table is in the form for the sheet: the entry is a list of class names
        // with one selected, not a single name.
        const std::unique_ptr<KelTable> table(&box.getProperties(true));
        KelTable& sheet = *table;
        auto* names = static_cast<KelTypedSeq*>(sheet.get(kOwnerDrawClass));
        ASSERT_NE(names, nullptr);
        std::vector<std::string> listed;
        for (long i = 0; i < names->getLength(); ++i)
            listed.push_back(static_cast<const char*>(KelAtom(names->get(i))));
        // Both painter classes are expected, the default one first. The sample item's class is no
        // painter and must not be offered.
        EXPECT_EQ(listed, (std::vector<std::string> { "KelOwnerDrawRow", "ViewsRecordingRow" })) << c.className;
        // Stops the test when nothing is selected, because the selection is used as an index on
        // the next line.
        ASSERT_GE(names->selected(), 0);
        EXPECT_EQ(KelAtom(names->get(names->selected())), KelAtom(c.selected)) << c.className;
        // Read back, the sheet's choice is the painter.
        KelOwnerDrawListbox other;
        KelTable otherLocal;
        // Here a name without a class does not survive: "GoneRowClass" is not in the list, so the
        // sheet selects the first entry and reading it back gives the default painter. The stored
        // form keeps the name instead.
        other.setProperties(sheet, otherLocal, true);
        EXPECT_EQ(other.getRowClassName(), KelAtom(c.selected));
        EXPECT_EQ(other.getRow()->kelGetMetaObject()->className(), KelAtom(c.selected));
    }
}

// A sheet's list that is missing, empty or has nothing selected gives the
// default painter.
TEST(OwnerDrawClass, ASheetWithoutAChosenClassGivesTheDefaultPainter)
{
    struct Case {
        const char* name;
        int entries;
        long selected;
        const char* expected;
    };
    // An entry count of -1 leaves the property out altogether, while 0 puts in a list without
    // names. The recording painter stands first in the list of two, so selecting index 0 cannot be
    // mistaken for falling back to the default.
    const Case cases[] = {
        { "no list", -1, -1, "KelOwnerDrawRow" },
        { "an empty list", 0, -1, "KelOwnerDrawRow" },
        { "nothing selected", 2, -1, "KelOwnerDrawRow" },
        { "the first selected", 2, 0, "ViewsRecordingRow" },
        { "the last selected", 2, 1, "KelOwnerDrawRow" },
    };
    for (const Case& c : cases) {
        KelTable sheet;
        if (c.entries >= 0) {
            auto* names = new KelTypedSeq(kelAtomType, 2, true);
            if (c.entries > 0) {
                names->pushValue(KelData(KelAtom("ViewsRecordingRow")));
                names->pushValue(KelData(KelAtom("KelOwnerDrawRow")));
            }
            // The selection is set in both branches, so the case does not depend on what adding
            // the names did to it.
            if (c.selected >= 0)
                names->select(c.selected);
            else
                names->select(-1);
            sheet.set(kOwnerDrawClass, KelData(names));
        }
        KelOwnerDrawListbox box;
        KelTable local;
        box.setProperties(sheet, local, true);
        EXPECT_EQ(box.getRowClassName(), KelAtom(c.expected)) << c.name;
        EXPECT_EQ(box.getRow()->kelGetMetaObject()->className(), KelAtom(c.expected)) << c.name;
    }
}

// ==== tool tips and drop hints

TEST_F(OwnerDrawList, TheToolTipIsTheRowsTextShownAfter150Milliseconds)
{
    fill(3);
    make({}, rowsOf16);
    bind();
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&fWnd));
    AFX_THREAD_STATE* state = AfxGetThreadState();
    // Kept so that it can be put back before the local control is destroyed; the thread's state
    // must not go on pointing at it.
    CWnd* before = state->m_pToolTip;
    state->m_pToolTip = &tip;
    struct Case {
        CPoint point;
        int index;
        const char* text;
    };
    // The edges of the last row: y = 47 is still in row 2, and y = 48 is the first line below the
    // three rows.
    const Case cases[] = {
        { CPoint(5, 1), 0, "tip a" },
        { CPoint(5, 20), 1, "tip b" },
        { CPoint(5, 47), 2, "tip c" },
        { CPoint(5, 48), -1, nullptr },
        { CPoint(5, 150), -1, nullptr },
    };
    for (const Case& c : cases) {
        TOOLINFO info {};
        info.cbSize = sizeof info;
        // Set beforehand to show that the flag is kept and TTF_ALWAYSTIP is added to it.
        info.uFlags = TTF_NOTBUTTON;
        EXPECT_EQ(fList->OnToolHitTest(c.point, &info), c.index) << c.point.y;
        // A point below the rows answers -1 and must leave the text as it was, which is null
        // because the structure was zeroed.
        if (!c.text) {
            EXPECT_EQ(info.lpszText, nullptr);
            continue;
        }
        EXPECT_EQ(info.hwnd, list());
        EXPECT_EQ(info.uId, static_cast<UINT_PTR>(c.index));
        EXPECT_EQ(info.uFlags, TTF_NOTBUTTON | TTF_ALWAYSTIP);
        EXPECT_EQ(KelRect(info.rect.left, info.rect.top, info.rect.right, info.rect.bottom), itemRect(c.index));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_STREQ(info.lpszText, c.text);
        // The text comes from the C heap and belongs to the caller, so it has to be released with
        // free and not with delete.
        std::free(info.lpszText);
        EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 150);
    }
    state->m_pToolTip = before;
    tip.DestroyWindow();
}

TEST_F(OwnerDrawList, TheDropHintIsTheTargetRowsRectangle)
{
    fill(3);
    // Selects row 2 in the array, which is why its hint is the only one expected to end in "on".
    fArray->singleSelectAt(2, 0, nullptr);
    make({}, rowsOf16);
    bind();
    KelDragDropData data;
    struct Case {
        long target;
        KelView* source;
        const char* call;
    };
    // Puts the caret on row 1, the row that the case of dragging within the list depends on.
    SendMessage(list(), LB_SETCARETINDEX, 1, 0);
    // A hint is left out only when both hold: the drag started in this list and the target is the
    // caret's row. Row 1 from elsewhere and row 0 from this list each get one. A target of -1
    // names no row and draws nothing.
    const Case cases[] = {
        { 0, nullptr, "hint a on off" },
        { 1, nullptr, "hint b on off" },
        { 2, nullptr, "hint c on on" },
        { 0, fList, "hint a on off" },
        // The caret's own row, dragged from here: no hint.
        { 1, fList, nullptr },
        { -1, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        calls().clear();
        data.fDropIndex = c.target;
        data.fSourceView = c.source;
        fList->drawDropHint(data, true);
        if (!c.call) {
            EXPECT_TRUE(calls().empty()) << c.target;
            continue;
        }
        EXPECT_EQ(calls(), (Calls { c.call })) << c.target;
        const KelRect row = itemRect(c.target);
        const CRect& hint = painter()->fHintRect;
        // In a single column the hint covers the native row exactly, without the line that several
        // columns take off.
        EXPECT_EQ(KelRect(hint.left, hint.top, hint.right, hint.bottom), row) << c.target;
    }
    data.fSourceView = nullptr;
}

TEST_F(OwnerDrawList, AMultiColumnDropHintIsTheNativeRowLessItsLastLine)
{
    fill(30);
    make({ { KelAtom("Multi-Column"), KelData(true) } }, rowsOf16);
    bind();
    SendMessage(list(), LB_SETCOLUMNWIDTH, 50, 0);
    KelDragDropData data;
    // At most 12 whole rows of 16 fit into the list's 200 pixels, so row 13 lies beyond the first
    // column and its left edge is checked too.
    for (long target : { 0L, 13L }) {
        data.fDropIndex = target;
        // Taking the hint away must use the same rectangle as showing it, so the calls with false
        // record it as well.
        fList->drawDropHint(data, false);
        const KelRect row = itemRect(target);
        const CRect& hint = painter()->fHintRect;
        EXPECT_EQ(KelRect(hint.left, hint.top, hint.right, hint.bottom),
                  KelRect(row.left, row.top, row.right, row.bottom - 1))
            << target;
    }
}

// ==== properties, style and help

TEST(OwnerDrawProperties, StoredSettingsReadBackAsTheyWere)
{
    struct Case {
        bool redraw;
        bool vertical;
        bool horizontal;
    };
    // Each flag is on by itself once, so two properties stored under each other's names would be
    // noticed.
    const Case cases[] = {
        { true, false, false },
        { false, true, false },
        { false, false, true },
        { true, true, true },
    };
    for (const Case& c : cases) {
        KelOwnerDrawListbox box;
        KelTable instance;
        instance.set(KelAtom("Redraw On Size"), KelData(c.redraw));
        instance.set(KelAtom("Size To Vertical Data"), KelData(c.vertical));
        instance.set(KelAtom("Size To Horizontal Data"), KelData(c.horizontal));
        KelTable local;
        box.setProperties(instance, local, false);
        const std::unique_ptr<KelTable> table(&box.getProperties(false));
        KelTable& stored = *table;
        // A second list box reads the stored table, so the values checked can only have come
        // through it.
        KelOwnerDrawListbox back;
        KelTable backLocal;
        back.setProperties(stored, backLocal, false);
        EXPECT_EQ(back.getRedrawOnSize(), c.redraw);
        EXPECT_EQ(back.getSizeToVerticalData(), c.vertical);
        EXPECT_EQ(back.getSizeToHorizontalData(), c.horizontal);
    }
    KelOwnerDrawListbox fresh;
    // A new list box redraws on size without being told, so the false read below must come from
    // the table.
    EXPECT_TRUE(fresh.getRedrawOnSize());
    EXPECT_STREQ(static_cast<const char*>(fresh.getPrettyName()), "OwnerDraw ListBox");
    KelTable older;
    // The same property spelled with a small "on" must be understood as well.
    older.set(KelAtom("Redraw on Size"), KelData(false));
    KelTable local;
    fresh.setProperties(older, local, false);
    EXPECT_FALSE(fresh.getRedrawOnSize());
}

TEST(OwnerDrawProperties, TheWindowIsOwnerDrawnFixedOrVariableWithoutStrings)
{
    KelOwnerDrawListbox box;
    KelTable instance;
    instance.set(KelAtom("Multi-Column"), KelData(true));
    instance.set(kOwnerDrawClass, KelData(KelAtom("ViewsRecordingRow")));
    KelTable local;
    box.setProperties(instance, local, false);
    auto* row = dynamic_cast<ViewsRecordingRow*>(box.getRow());
    ASSERT_NE(row, nullptr);
    // A mask of the bits that matter. Comparing under it also proves that the ones left out of the
    // expected value are off.
    const DWORD owner = LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_MULTICOLUMN;
    EXPECT_EQ(box.getHWNDStyle() & owner, LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN);
    // Changed on the painter itself, without setting the properties again: the style is asked of
    // the painter anew each time.
    row->fFixed = false;
    // Several columns need rows of one height, so the column bit must be gone as soon as the rows
    // are variable.
    EXPECT_EQ(box.getHWNDStyle() & owner, LBS_OWNERDRAWVARIABLE);
    // The setting stays for a painter with fixed rows.
    EXPECT_TRUE(box.getMultiColumn());
}

TEST(OwnerDrawProperties, TheHelpContextIsTheListsOrThePaintersUnderThePrefix)
{
    struct Case {
        bool useOwn;
        const char* prefix;
        const char* expected;
    };
    // The slash is there only when there is a prefix: "help" and "row help" give "help/row help",
    // and an empty prefix gives the name alone.
    const Case cases[] = {
        { false, "", "row help" },
        { false, "help", "help/row help" },
        { true, "help", "help/own help" },
        { true, "", "own help" },
    };
    for (const Case& c : cases) {
        KelOwnerDrawListbox box;
        KelTable instance;
        instance.set(kOwnerDrawClass, KelData(KelAtom("ViewsRecordingRow")));
        instance.set(KelAtom("Use Help Context String"), KelData(c.useOwn));
        // Set in each case, so the first two also show that the list's own string is passed over
        // while its flag is false.
        instance.set(KelAtom("Help Context String"), KelData(KelAtom("own help")));
        instance.set(KelAtom("HTML Help Path"), KelData(KelString(c.prefix)));
        KelTable local;
        box.setProperties(instance, local, false);
        EXPECT_EQ(box.getHelpContextString(), KelAtom(c.expected)) << c.expected;
    }
}

TEST(OwnerDrawProperties, ACopyHasThePainterTheClassAndTheSizeFlags)
{
    KelOwnerDrawListbox box;
    KelTable instance;
    instance.set(kOwnerDrawClass, KelData(KelAtom("ViewsRecordingRow")));
    instance.set(KelAtom("Size To Vertical Data"), KelData(true));
    KelTable local;
    box.setProperties(instance, local, false);
    KelOwnerDrawListbox copy(box);
    // The very same object is expected, not an equal one: a copy shares its painter, so a setting
    // changed on the painter holds for both list boxes.
    EXPECT_EQ(copy.getRow(), box.getRow());
    EXPECT_EQ(copy.getRowClassName(), KelAtom("ViewsRecordingRow"));
    EXPECT_TRUE(copy.getSizeToVerticalData());
    KelOwnerDrawListbox assigned;
    assigned = box;
    // Assignment shares the painter in the same way, in place of the one the list box had before.
    EXPECT_EQ(assigned.getRow(), box.getRow());
    EXPECT_TRUE(assigned.getSizeToVerticalData());
}

// ==== the list's edits

TEST_F(OwnerDrawList, EditsKeepTheArraysObjectsAsItemData)
{
    fill(3);
    fArray->singleSelectAt(1, 0, nullptr);
    make();
    bind();
    ASSERT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 3);
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(itemData(i), element(i)) << i;
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), 1);
    // The window's selection and the list box's own record of it are checked apart, as later edits
    // must keep the record right.
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 1);

    auto* d = new ViewsSampleItem("d");
    // The array is changed first and the list told afterwards, so the new object is already the
    // array's element 0 when the row is inserted.
    fArray->insertDataAt(0, KelData(static_cast<const KelProbeObject*>(d)), 1);
    KelDataObject atZero(fArray->elementAt(0));
    fList->insert(0, atZero);
    EXPECT_EQ(itemData(0), element(0));
    // A row put in before the selected one moves it from 1 to 2; the selection stays with its
    // object.
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 2);

    KelDataObject replacement(fArray->elementAt(3));
    // An index of -1 changes nothing, as the loop below confirms for all four rows.
    fList->set(-1, replacement);
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(itemData(i), element(i)) << i;
    // The array itself is not touched here: row 1 takes the address of element 3 because the list
    // was told to, not by reading the array again.
    fList->set(1, replacement);
    EXPECT_EQ(itemData(1), element(3));
    // Also without effect: the count must still be 4, and only removing row 0 takes it to 3.
    fList->remove(-1);
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 4);
    fList->remove(0);
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 3);
    fList->removeAll();
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 0);
}

TEST_F(OwnerDrawList, WhileTheBuilderSimulatesNothingReachesTheWindow)
{
    fill(3);
    make();
    bind();
    // From here on the five edits below must leave the window alone, though the list is bound and
    // has its rows.
    KelCoreData::setisSimulating(&simulating);
    KelDataObject first(fArray->elementAt(0));
    fList->insert(0, first);
    fList->set(1, first);
    fList->remove(0);
    fList->removeAll();
    fList->invalidate(fArray);
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 3);
    // Setting row 1 to element 0 would show here, and the count above would show an insertion or a
    // removal.
    EXPECT_EQ(itemData(1), element(1));
    KelCoreData::setisSimulating(nullptr);
}

// The painter may change a size set from outside; the row's object is the
// array's element when the item holds it.
TEST_F(OwnerDrawList, ASizeSetForARowGoesThroughThePainter)
{
    fill(2);
    // Only variable rows can have heights of their own, so the window needs that style before a
    // single row is resized.
    make({}, variableRows);
    bind();
    calls().clear();
    fList->setItemSize(1, 50, 20);
    EXPECT_EQ(calls().front(), "set size b");
    // The 20 given from outside plus the pixel the painter adds; a list using the first number
    // would show 20.
    EXPECT_EQ(SendMessage(list(), LB_GETITEMHEIGHT, 1, 0), 21);
    calls().clear();
    // Row 5 is past the two rows there are, so the painter is asked about no object.
    fList->setItemSize(5, 50, 20);
    EXPECT_EQ(calls().front(), "set size -");
}

// A deleted item holds the array's object, and its message is no
// notification, whatever its control id reads as.
TEST_F(OwnerDrawList, ADeletedItemIsNoNotification)
{
    fill(3);
    fArray->singleSelectAt(0, 0, nullptr);
    make();
    bind();
    // Now the window has row 2 selected and the array row 0. If the message were taken for a
    // change of selection, the array would move to 2, which the last two checks would show.
    SendMessage(list(), LB_SETCURSEL, 2, 0);
    DELETEITEMSTRUCT gone {};
    gone.CtlType = ODT_LISTBOX;
    gone.itemID = 2;
    gone.hwndItem = list();
    gone.itemData = element(2);
    LRESULT result = 0;
    // The high word reads as LBN_SELCHANGE if it is taken for a command, so only the message
    // number tells the two apart. The message must still count as handled.
    EXPECT_TRUE(fList->handleEvent(result, fWindow, WM_DELETEITEM, MAKEWPARAM(0, LBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(&gone), true));
    EXPECT_TRUE(fArray->isSelected(0, 0, nullptr));
    EXPECT_FALSE(fArray->isSelected(2, 0, nullptr));
}

// An array assigned whole announces no insertion; its editor hands it over
// again, and the rows follow it. Handed over as the rows show it already
// (the editor's start), the list is not built again.
TEST_F(OwnerDrawList, AnArrayAssignedWholeIsShownWhenItsEditorHandsItOver)
{
    fill(1);
    make();
    bind();
    // Hands over the fixture's array itself, the same object that bind() used.
    auto handOver = [this] { fList->receiveFromEditor(KelData(static_cast<const KelProbeObject*>(fArray))); };
    calls().clear();
    handOver();
    // A rebuilt list would ask the painter for sizes again, so an empty record means that the rows
    // were left as they were.
    EXPECT_TRUE(calls().empty()) << "rows that show the array stay";
    fList->receiveFromEditor(KelData(3L));
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 1) << "a value that is no array changes nothing";

    KelRef<KelObjectDataArray> other(new KelObjectDataArray);
    for (const char* label : { "x", "y", "z" })
        other->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    *fArray = *other;
    // The assignment has replaced the elements while the array's address stayed the same.
    // Comparing the array with the one already bound is therefore not enough; the rows must be
    // compared with the elements.
    handOver();
    ASSERT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 3);
    // The item data must be the new elements' addresses, since the rows reach their objects only
    // when the two agree.
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(itemData(i), element(i)) << i;
}
