// The class library's window object: attachment by the creation hook,
// message maps through the class chain, reflection of notifications to the
// controls, subclassing, the handle maps, and tool tips.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_wnd.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Zero until MessageMapsRunFromTheClassToItsBases registers a message name. The map below names
// the variable and not a number, because the system hands out the identifier of a registered
// message at run time.
UINT gRegistered = 0;

// Records what its message map hands it.
class Recording : public CWnd {
public:
    std::vector<std::string> heard;
    bool attachedAtFirstMessage { false };
    // Limits the check in WindowProc to a single message, so that a later one, when the object is
    // attached in any case, cannot overwrite the result.
    bool sawFirstMessage { false };

    // Looks at the handle map before passing the message on: once the base has run, an attachment
    // made too late could no longer be told from one made in time.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!sawFirstMessage) {
            sawFirstMessage = true;
            attachedAtFirstMessage = FromHandlePermanent(m_hWnd) == this;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    // The name may be null in a creation structure, and a std::string must not be built from null.
    // The base's result goes back as it is, since -1 from WM_CREATE would stop the creation.
    int OnCreate(LPCREATESTRUCT create)
    {
        heard.push_back(std::string("OnCreate ") + (create->lpszName ? create->lpszName : ""));
        return CWnd::OnCreate(create);
    }
    void OnSize(UINT, int cx, int cy) { heard.push_back("OnSize " + std::to_string(cx) + "x" + std::to_string(cy)); }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        heard.push_back("OnLButtonDown " + std::to_string(point.x) + "," + std::to_string(point.y)
                        + (flags & MK_LBUTTON ? " L" : ""));
    }
    // Doubling wParam shows that the argument arrived: 21 sent must come back as 42, which a fixed
    // answer could not prove.
    LRESULT OnPrivate(WPARAM wParam, LPARAM) { return LRESULT(wParam * 2); }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 99; }
    // Records and does not delete: the objects of this class are locals of the tests, so the end
    // of the window must not free them.
    void PostNcDestroy() override { heard.push_back("PostNcDestroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recording, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_USER + 1, OnPrivate)
    ON_REGISTERED_MESSAGE(gRegistered, OnRegistered)
END_MESSAGE_MAP()

// Its own map comes first; what it does not list is its base's.
class Derived : public Recording {
protected:
    // Notes itself before calling the base, so the list shows the order of the calls. The base's
    // handler runs through this explicit call; the map search has already ended at the derived
    // entry.
    void OnSize(UINT type, int cx, int cy)
    {
        heard.push_back("Derived::OnSize");
        Recording::OnSize(type, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Recording)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Answers its base's map while `baseMap` is set: the map searched is the one
// GetMessageMap answers at the moment.
class MapChooser : public Derived {
public:
    bool baseMap { false };

protected:
    // With `baseMap` set, the derived WM_SIZE entry drops out of the search although the object is
    // still a Derived: WM_SIZE then gives "OnSize 30x40" without "Derived::OnSize" before it.
    const AFX_MSGMAP* GetMessageMap() const override
    {
        return baseMap ? Recording::GetThisMessageMap() : Derived::GetThisMessageMap();
    }
};

// Handlers that take the message's structure alone.
class StructureHandlers : public CWnd {
public:
    std::vector<std::string> heard;

protected:
    void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        // A null pointer is recorded as -1, so a handler given the wrong parameter shows up as a
        // wrong text and not as a crash when that parameter is zero.
        heard.push_back("OnGetMinMaxInfo " + std::to_string(info ? info->ptMaxSize.x : -1));
    }
    void OnWindowPosChanging(WINDOWPOS* position)
    {
        heard.push_back("OnWindowPosChanging " + std::to_string(position ? position->x : -1));
    }
    void OnWindowPosChanged(WINDOWPOS* position)
    {
        heard.push_back("OnWindowPosChanged " + std::to_string(position ? position->x : -1));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StructureHandlers, CWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

class ClassLibraryWindows : public WindowTest {
protected:
    // The thread's and module's tool-tip state outlives a single test, so it is put back here by
    // hand. Otherwise the next test would start with a tool-tip object, a last hit or a filter
    // left by this one.
    void TearDown() override
    {
        AFX_THREAD_STATE* state = AfxGetThreadState();
        delete state->m_pToolTip;
        state->m_pToolTip = nullptr;
        // The last hit is a remembered window and index. Both are reset together with the tool
        // tip, because a remembered window may belong to an object that went with the test; -1
        // stands for no hit.
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
        state->m_lastInfo = {};
        AfxGetModuleState()->m_pfnFilterToolTipMessage = nullptr;
        // The lock is taken just to be given back: the unlock that brings the count to zero,
        // called with TRUE, is what deletes the temporary objects the test left in the handle
        // maps.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
        WindowTest::TearDown();
    }
    // Passes a null class name, so each window made here gets the library's default class. The
    // identifier travels in the menu parameter, which is where CreateWindowEx expects a child's
    // identifier.
    static BOOL create(CWnd& wnd, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                       UINT id = 0)
    {
        return wnd.CreateEx(0, nullptr, title, style, x, y, width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
};

} // namespace

TEST_F(ClassLibraryWindows, TheObjectIsAttachedBeforeTheFirstMessageAndLetGoAfterTheLast)
{
    Recording wnd;
    ASSERT_TRUE(create(wnd, "first", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100));
    EXPECT_TRUE(wnd.sawFirstMessage);
    EXPECT_TRUE(wnd.attachedAtFirstMessage) << "the creation hook attaches the object before WM_GETMINMAXINFO";
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    char className[32] = {};
    GetClassName(wnd.m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, AFX_WND_CLASS) << "a window without a class gets the default one";
    EXPECT_TRUE(GetClassLong(wnd.m_hWnd, GCL_STYLE) & CS_DBLCLKS) << "views of the default class get double clicks";
    EXPECT_EQ(HCURSOR(UINT_PTR(GetClassLong(wnd.m_hWnd, GCL_HCURSOR))), LoadCursor(nullptr, IDC_ARROW));
    // The size told is that of the client area: of the 200 by 100 asked for, the frame and caption
    // take 8 of the width and 27 of the height, leaving 192x73.
    EXPECT_EQ(wnd.heard, (std::vector<std::string> { "OnCreate first", "OnSize 192x73" }));

    // Kept aside because DestroyWindow sets m_hWnd to null, and the lookup after it needs the old
    // value to show that the map entry is gone too.
    HWND handle = wnd.m_hWnd;
    wnd.heard.clear();
    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    EXPECT_EQ(wnd.heard, std::vector<std::string> { "PostNcDestroy" });
}

TEST_F(ClassLibraryWindows, MessageMapsRunFromTheClassToItsBases)
{
    // Must come before the table of cases, which copies the value of gRegistered when it is built.
    gRegistered = RegisterWindowMessage("TwClassLibraryTest");
    Derived wnd;
    ASSERT_TRUE(create(wnd, "derived", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80));
    // Drops what the creation itself recorded, such as OnCreate.
    wnd.heard.clear();
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        std::vector<std::string> heard;
    };
    // MAKELPARAM(-3, 7) puts 0xFFFD into the low word, which reads as -3 again only if the
    // handler's point is made from signed halves. The 7 answered to WM_GETTEXTLENGTH is the length
    // of the title "derived", so that message did reach the default handling.
    const std::vector<Case> cases = {
        { "the class's own entry, which calls its base's handler", WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40), 0,
          { "Derived::OnSize", "OnSize 30x40" } },
        { "an entry of the base's map", WM_USER + 1, 21, 0, 42, {} },
        { "a mouse message cracked", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 7), 0, { "OnLButtonDown -3,7 L" } },
        { "a registered message", gRegistered, 0, 0, 99, {} },
        { "a message no map lists goes to the window's procedure", WM_GETTEXTLENGTH, 0, 0, 7, {} },
    };
    for (const Case& c : cases) {
        wnd.heard.clear();
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.answer) << c.name;
        EXPECT_EQ(wnd.heard, c.heard) << c.name;
    }
}

// The handlers of a structure get the structure (lParam), whatever wParam
// holds.
TEST_F(ClassLibraryWindows, StructureHandlersGetTheStructure)
{
    StructureHandlers wnd;
    ASSERT_TRUE(create(wnd, "structures", WS_POPUP, 0, 0, 100, 80));
    MINMAXINFO limits {};
    limits.ptMaxSize.x = 321;
    WINDOWPOS position {};
    position.x = 12;
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* heard;
    };
    // The first two cases put a meaningless number in wParam, and the third puts zero there. A
    // handler given wParam in place of the structure would record -1 in the third case, not 12.
    const Case cases[] = {
        { WM_GETMINMAXINFO, 5, reinterpret_cast<LPARAM>(&limits), "OnGetMinMaxInfo 321" },
        { WM_WINDOWPOSCHANGING, 7, reinterpret_cast<LPARAM>(&position), "OnWindowPosChanging 12" },
        { WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position), "OnWindowPosChanged 12" },
    };
    for (const Case& c : cases) {
        wnd.heard.clear();
        wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(wnd.heard, std::vector<std::string> { c.heard }) << c.heard;
    }
    wnd.DestroyWindow();
}

TEST_F(ClassLibraryWindows, TheMapSearchedIsTheOneGetMessageMapAnswers)
{
    MapChooser wnd;
    ASSERT_TRUE(create(wnd, "chooser", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80));
    // Both passes use the same window and object, so a search result remembered from the first
    // pass and reused for the second would make the second fail.
    for (bool baseMap : { false, true }) {
        wnd.baseMap = baseMap;
        wnd.heard.clear();
        wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40));
        const std::vector<std::string> expected = baseMap ? std::vector<std::string> { "OnSize 30x40" }
                                                          : std::vector<std::string> { "Derived::OnSize", "OnSize 30x40" };
        EXPECT_EQ(wnd.heard, expected) << (baseMap ? "the base's map" : "its own map");
    }
}

namespace {

constexpr UINT kNotifyCode = 1000;
constexpr UINT kCommandCode = 7;
// The control is created with this identifier, and the structures and the parent's map use it too.
// The control without an object has 6, so the two command entries of the parent cannot be
// confused.
constexpr UINT kControlId = 5;

// A control that takes its parent's notifications about it.
class Control : public CWnd {
public:
    std::vector<std::string> heard;
    // What the reflected notification's handler returns: TRUE ends the notification at the
    // control, FALSE lets it go on to the parent's own map.
    BOOL takesNotify { TRUE };
    // A bare handle that this class does not own; the test's CBrush object deletes the brush.
    HBRUSH brush { nullptr };

    void DrawItem(LPDRAWITEMSTRUCT item) { heard.push_back("DrawItem " + std::to_string(item->itemID)); }
    // Writes into the structure it is given. The test reads the 17 back from its own variable,
    // which shows that the sender's structure was handed on and not a copy.
    void MeasureItem(LPMEASUREITEMSTRUCT item)
    {
        heard.push_back("MeasureItem");
        item->itemHeight = 17;
    }
    // Leaves no note in `heard`, so the answer alone proves the call. A negative value also shows
    // that the sign survives the way back through LRESULT.
    int CompareItem(LPCOMPAREITEMSTRUCT) { return -1; }
    int CharToItem(UINT key, UINT index)
    {
        heard.push_back("CharToItem " + std::to_string(key) + " " + std::to_string(index));
        return 3;
    }
    // For a child's creation the high word of `message` holds the child's identifier, so the low
    // word alone is the message: MAKEWPARAM(WM_CREATE, 5) must give WM_CREATE.
    void ParentNotify(UINT message, LPARAM) { heard.push_back("ParentNotify " + twMessageName(LOWORD(message))); }
    // The type is the distance of the message from WM_CTLCOLORMSGBOX, which makes WM_CTLCOLORBTN
    // type 3.
    HBRUSH CtlColor(CDC*, UINT type)
    {
        heard.push_back("CtlColor " + std::to_string(type));
        return brush;
    }

protected:
    // Sets the result to 12 even when it lets the notification through. The parent's handler then
    // writes 34 over it, so the final answer tells which of the two had the last word.
    BOOL OnReflectedNotify(NMHDR* header, LRESULT* result)
    {
        heard.push_back("notify " + std::to_string(header->code));
        *result = 12;
        return takesNotify;
    }
    void OnReflectedCommand() { heard.push_back("command"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Control, CWnd)
    ON_NOTIFY_REFLECT_EX(kNotifyCode, OnReflectedNotify)
    ON_CONTROL_REFLECT(kCommandCode, OnReflectedCommand)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_CHARTOITEM_REFLECT()
    ON_WM_PARENTNOTIFY_REFLECT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class Parent : public CWnd {
public:
    std::vector<std::string> heard;

protected:
    void OnNotifyFromControl(NMHDR* header, LRESULT* result)
    {
        heard.push_back("notify " + std::to_string(header->code));
        *result = 34;
    }
    void OnCommandFromControl() { heard.push_back("command " + std::to_string(kControlId)); }
    void OnCommandFromPlain() { heard.push_back("command 6"); }
    // The control has no map entry for a deleted item, so the parent's handler is where the
    // message arrives. It passes the item on to the base after making its note.
    void OnDeleteItem(int id, LPDELETEITEMSTRUCT item)
    {
        heard.push_back("OnDeleteItem");
        CWnd::OnDeleteItem(id, item);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_NOTIFY(kNotifyCode, kControlId, OnNotifyFromControl)
    ON_CONTROL(kCommandCode, kControlId, OnCommandFromControl)
    ON_CONTROL(kCommandCode, 6, OnCommandFromPlain)
    ON_WM_DELETEITEM()
END_MESSAGE_MAP()

} // namespace

TEST_F(ClassLibraryWindows, NotificationsAreReflectedToTheControlFirst)
{
    Parent parent;
    ASSERT_TRUE(create(parent, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200));
    Control control;
    ASSERT_TRUE(create(control, "control", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, parent.m_hWnd, kControlId));
    // Made through the plain window functions, so no permanent CWnd object belongs to it and there
    // is nothing to reflect its command to; the parent's map has to take it.
    HWND plain = make("plain", WS_CHILD | WS_VISIBLE, 70, 10, 50, 20, parent.m_hWnd, 0, reinterpret_cast<HMENU>(6));
    // Destroyed at once, so that `gone` keeps a handle value that was real but no longer names a
    // window.
    HWND gone = make("gone", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd);
    DestroyWindow(gone);
    // A handle of another process's table: its tag is not ours.
    HWND foreign = reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(control.m_hWnd) ^ (UINT_PTR(1) << 22));
    CBrush brush(RGB(1, 2, 3));
    // Converts to the bare handle; the CBrush stays the owner and must live as long as the control
    // can be asked for its colours.
    control.brush = brush;

    NMHDR fromControl { control.m_hWnd, kControlId, kNotifyCode };
    NMHDR fromGone { gone, kControlId, kNotifyCode };
    NMHDR fromForeign { foreign, kControlId, kNotifyCode };
    DRAWITEMSTRUCT draw { ODT_BUTTON, kControlId, 4, ODA_DRAWENTIRE, 0, control.m_hWnd, nullptr, {}, 0 };
    // Names the control as its window on purpose: the ODT_MENU type is all that sets this
    // structure apart from the one above, so the type must decide before the handle is used.
    DRAWITEMSTRUCT drawMenu { ODT_MENU, 0, 4, ODA_DRAWENTIRE, 0, control.m_hWnd, nullptr, {}, 0 };
    // This structure has no window handle, unlike the drawing one, so the control can be found
    // just by the identifier 5 among the parent's children.
    MEASUREITEMSTRUCT measure { ODT_LISTBOX, kControlId, 0, 0, 0, 0 };
    COMPAREITEMSTRUCT compare { ODT_LISTBOX, kControlId, control.m_hWnd, 0, 0, 1, 0, 0 };
    DELETEITEMSTRUCT remove { ODT_LISTBOX, kControlId, 2, control.m_hWnd, 0 };

    struct Case {
        const char* name;
        BOOL controlTakesNotify;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        std::vector<std::string> control;
        std::vector<std::string> parent;
    };
    auto address = [](const void* p) { return reinterpret_cast<LPARAM>(p); };
    // The stale and the foreign handle carry the same identifier and code as the parent's
    // ON_NOTIFY entry, yet neither side may hear them and the answer is 0. A command that was
    // handled answers 1 even though its handlers return nothing. In the press told to the parent,
    // lParam is the point 12,12 and must not be taken for a control's handle. The key case unpacks
    // into 'k', which is 107, and the index 9.
    const std::vector<Case> cases = {
        { "a notification the control takes", TRUE, WM_NOTIFY, kControlId, address(&fromControl), 12,
          { "notify 1000" }, {} },
        { "a notification the control lets through", FALSE, WM_NOTIFY, kControlId, address(&fromControl), 34,
          { "notify 1000" }, { "notify 1000" } },
        { "a notification from a window that is gone", TRUE, WM_NOTIFY, kControlId, address(&fromGone), 0, {}, {} },
        { "a notification from another process's window", TRUE, WM_NOTIFY, kControlId, address(&fromForeign), 0, {},
          {} },
        { "a command the control takes", TRUE, WM_COMMAND, MAKEWPARAM(kControlId, kCommandCode),
          LPARAM(control.m_hWnd), 1, { "command" }, {} },
        { "a command of a control without an object", TRUE, WM_COMMAND, MAKEWPARAM(6, kCommandCode), LPARAM(plain),
          1, {}, { "command 6" } },
        { "an item drawn", TRUE, WM_DRAWITEM, kControlId, address(&draw), TRUE, { "DrawItem 4" }, {} },
        { "a menu item drawn is no control's", TRUE, WM_DRAWITEM, 0, address(&drawMenu), 0, {}, {} },
        { "an item measured, the control found by its identifier", TRUE, WM_MEASUREITEM, kControlId,
          address(&measure), TRUE, { "MeasureItem" }, {} },
        { "items compared", TRUE, WM_COMPAREITEM, kControlId, address(&compare), -1, {}, {} },
        { "an item deleted, through the parent's handler", TRUE, WM_DELETEITEM, kControlId, address(&remove), TRUE, {},
          { "OnDeleteItem" } },
        { "a key for the items", TRUE, WM_CHARTOITEM, MAKEWPARAM('k', 9), LPARAM(control.m_hWnd), 3,
          { "CharToItem 107 9" }, {} },
        { "the control's creation told to its parent", TRUE, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, kControlId),
          LPARAM(control.m_hWnd), 0, { "ParentNotify WM_CREATE" }, {} },
        { "a press told to the parent is no control's", TRUE, WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(12, 12), 0,
          {}, {} },
        { "the control's colours", TRUE, WM_CTLCOLORBTN, 0, LPARAM(control.m_hWnd), LRESULT(HBRUSH(brush)),
          { "CtlColor 3" }, {} },
    };
    for (const Case& c : cases) {
        control.heard.clear();
        parent.heard.clear();
        // Set before each message, since one control object serves all the cases and would keep
        // the FALSE of the second one.
        control.takesNotify = c.controlTakesNotify;
        EXPECT_EQ(parent.SendMessage(c.message, c.wParam, c.lParam), c.answer) << c.name;
        EXPECT_EQ(control.heard, c.control) << c.name;
        EXPECT_EQ(parent.heard, c.parent) << c.name;
    }
    // Checked after the loop because the structure stands outside the table: the measuring case
    // left the control's height in it.
    EXPECT_EQ(measure.itemHeight, 17u);
    control.DestroyWindow();
}

namespace {

// Takes WM_USER + 1 itself; everything else goes to the procedure it replaced.
class Hooked : public CWnd {
protected:
    LRESULT OnOwn(WPARAM, LPARAM) { return 11; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Hooked, CWnd)
    ON_MESSAGE(WM_USER + 1, OnOwn)
END_MESSAGE_MAP()

// Keeps one procedure for all windows of its kind, as a control class does.
class SharedSlot : public Hooked {
public:
    // Starts as null and is filled by the first subclassing. Later windows find it filled and
    // leave it, so they all fall through to the procedure of the first window.
    static WNDPROC slot;
    // Hands out the address and not the value, so the library can both store the replaced
    // procedure there and read it later.
    WNDPROC* GetSuperWndProcAddr() override { return &slot; }
};
WNDPROC SharedSlot::slot = nullptr;

// Answers WM_USER + 2 with 55, a number no other procedure here gives, so a message that went to
// the second window's own procedure would be noticed.
LRESULT CALLBACK otherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_USER + 2 ? 55 : DefWindowProc(window, message, wParam, lParam);
}

} // namespace

TEST_F(ClassLibraryWindows, SubclassingPutsTheMapBeforeTheWindowsOwnProcedure)
{
    std::vector<UINT> heardByOwn;
    // Leaves system messages to the default handling, which keeps creation and subclassing out of
    // `heardByOwn`. From WM_USER on it answers 20 plus the distance, so 21 or 22 means this
    // procedure and 11 means the map of Hooked. The list is captured by reference and has to
    // outlive the windows' use of it.
    auto own = [&heardByOwn](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message < WM_USER)
            return std::nullopt;
        heardByOwn.push_back(message);
        return LRESULT(message - WM_USER + 20);
    };
    HWND window = makeWith(own, "plain", WS_POPUP, 0, 0, 50, 50);
    // The second window's own procedure is replaced, so that only the shared
    // slot can bring its messages to the first window's procedure.
    HWND second = makeWith(own, "second", WS_POPUP, 0, 0, 50, 50);
    SetWindowLong(second, GWL_WNDPROC, reinterpret_cast<LONG>(otherProcedure));
    Hooked hooked;
    Hooked another;
    SharedSlot first;
    SharedSlot other;
    struct Step {
        const char* name;
        std::function<BOOL()> act;
        BOOL acted;
        HWND window;
        UINT message;
        LRESULT answer;
        std::vector<UINT> heardByOwn;
    };
    // The steps build on each other and must keep their order. The second does nothing but send a
    // message to the window subclassed by the first. The third is refused because `hooked` still
    // holds the window, and its map goes on answering 11. The fourth frees the window, without
    // which `first` could not take it. The last needs the slot that `first` has filled: the second
    // window then answers 22, where its own procedure would have said 55.
    const std::vector<Step> steps = {
        { "subclassed: the map's entry", [&] { return hooked.SubclassWindow(window); }, TRUE, window, WM_USER + 1, 11,
          {} },
        { "subclassed: what the map lacks reaches the window's procedure", [] { return TRUE; }, TRUE, window,
          WM_USER + 2, 22, { WM_USER + 2 } },
        { "a window that has an object is refused", [&] { return another.SubclassWindow(window); }, FALSE, window,
          WM_USER + 1, 11, {} },
        { "unsubclassed: the window's procedure again", [&] { return hooked.UnsubclassWindow() == window; }, TRUE,
          window, WM_USER + 1, 21, { WM_USER + 1 } },
        { "a shared slot keeps the first procedure", [&] { return first.SubclassWindow(window); }, TRUE, window,
          WM_USER + 2, 22, { WM_USER + 2 } },
        { "another window of the kind reaches that same procedure", [&] { return other.SubclassWindow(second); },
          TRUE, second, WM_USER + 2, 22, { WM_USER + 2 } },
    };
    // The action comes before the message, so the answer shows the state the action left. Clearing
    // the list first keeps anything the previous step sent out of this one's comparison.
    for (const Step& step : steps) {
        heardByOwn.clear();
        EXPECT_EQ(step.act(), step.acted) << step.name;
        EXPECT_EQ(SendMessage(step.window, step.message, 0, 0), step.answer) << step.name;
        EXPECT_EQ(heardByOwn, step.heardByOwn) << step.name;
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(window), &first);
    // Goes through the window function and not the object's method, so the object can learn of the
    // end just from the messages that reach it.
    DestroyWindow(window);
    EXPECT_EQ(first.m_hWnd, nullptr) << "the end of the window detaches the object";
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    // The second window is still alive, so the object is taken off it before it goes out of scope.
    other.UnsubclassWindow();
}

TEST_F(ClassLibraryWindows, TemporaryObjectsOwnNothingAndGoAtIdleTime)
{
    HWND window = make("plain", WS_POPUP, 0, 0, 50, 50);
    CWnd* temporary = CWnd::FromHandle(window);
    ASSERT_NE(temporary, nullptr);
    // Holds while the temporary object exists. The forced unlock below deletes it, after which
    // `temporary` must not be used.
    EXPECT_EQ(CWnd::FromHandle(window), temporary) << "one temporary object per handle";
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    EXPECT_EQ(temporary->GetSafeHwnd(), window);
    // Locks are counted: after two of them the first unlock deletes nothing and answers FALSE, and
    // the second brings the count to zero and clears the maps.
    AfxLockTempMaps();
    AfxLockTempMaps();
    EXPECT_FALSE(AfxUnlockTempMaps(TRUE)) << "still locked once";
    EXPECT_TRUE(AfxUnlockTempMaps(TRUE));
    EXPECT_TRUE(IsWindow(window)) << "deleting a temporary object leaves its window";

    // Attached after the temporary objects are gone. From here FromHandle must find this object in
    // the permanent map and not make a new temporary one.
    Recording permanent;
    ASSERT_TRUE(permanent.Attach(window));
    EXPECT_EQ(CWnd::FromHandle(window), &permanent);
    EXPECT_FALSE(Recording().Attach(window)) << "a handle has one permanent object";
    // Gives the handle back, so the destructor of `permanent` finds no window attached and the
    // window is left alone.
    EXPECT_EQ(permanent.Detach(), window);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(memory.m_hDC), &memory);
    // The count to compare with is taken after the memory device context exists, so that what
    // belongs to the context does not disturb the sums below.
    int objects = twLiveGdiObjectCount();
    {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        EXPECT_EQ(CPen::FromHandle(pen), &pen);
        // The permanent object is a CPen and cannot be returned as a CBrush, so a second,
        // temporary object stands for the same handle. The live count rises by one for the pen
        // alone, as a temporary object creates nothing in GDI.
        CBrush* asBrush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(pen.m_hObject));
        EXPECT_NE(static_cast<void*>(asBrush), static_cast<void*>(&pen)) << "a handle asked for as another class";
        EXPECT_EQ(twLiveGdiObjectCount(), objects + 1);
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
        EXPECT_EQ(twLiveGdiObjectCount(), objects + 1) << "the temporary object did not delete the pen";
    }
    EXPECT_EQ(twLiveGdiObjectCount(), objects) << "the pen's owner deleted it";
}

namespace {

// `heard` lists the messages by the names of the tools, and `tools` is the control's memory, from
// which TTM_GETTOOLINFO decides whether a tool is known.
struct FakeToolTip {
    std::vector<std::string> heard;
    std::vector<UINT_PTR> tools;
};
// A window procedure has no place for the test's own data, so it reaches the record through this
// pointer. The tool messages use it unchecked, so it must be set before the first of them arrives.
FakeToolTip* gToolTip = nullptr;

// The tools' identifiers are window handles here, so the window's title gives a readable name for
// the lists.
std::string toolName(UINT_PTR id)
{
    char name[64] = {};
    GetWindowText(reinterpret_cast<HWND>(id), name, sizeof name);
    return name;
}

LRESULT CALLBACK fakeToolTipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for the tool messages alone. Other messages carry something else in lParam, so
    // the pointer may be read just in the branches that know it is a TOOLINFO.
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
    case TTM_ACTIVATE:
        gToolTip->heard.push_back(wParam ? "activate" : "deactivate");
        return 0;
    // Answers whether the tool was added before and leaves the structure unfilled. The answer
    // matters: on "(none)" the library adds the window itself as a tool.
    case TTM_GETTOOLINFO: {
        bool known = std::find(gToolTip->tools.begin(), gToolTip->tools.end(), info->uId) != gToolTip->tools.end();
        gToolTip->heard.push_back("get " + toolName(info->uId) + (known ? "" : " (none)"));
        return known;
    }
    case TTM_ADDTOOL:
        gToolTip->tools.push_back(info->uId);
        gToolTip->heard.push_back("add " + toolName(info->uId));
        return TRUE;
    case TTM_DELTOOL:
        std::erase(gToolTip->tools, info->uId);
        gToolTip->heard.push_back("delete " + toolName(info->uId));
        return 0;
    case TTM_WINDOWFROMPOINT:
        // Answers the topmost window at the point in screen coordinates, as the real control does,
        // so that the library can find the child under the mouse.
        return reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<POINT*>(lParam)));
    case TTM_RELAYEVENT: {
        auto* relayed = reinterpret_cast<MSG*>(lParam);
        char name[64] = {};
        GetWindowText(relayed->hwnd, name, sizeof name);
        // The position is unpacked through SHORT, so a point left of or above the window would be
        // written as a negative number and not as one near 65535.
        gToolTip->heard.push_back("relay " + twMessageName(relayed->message) + " to " + name + " at "
                                  + std::to_string(SHORT(LOWORD(relayed->lParam))) + ","
                                  + std::to_string(SHORT(HIWORD(relayed->lParam))));
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

TEST_F(ClassLibraryWindows, ToolTipsFollowTheToolUnderTheMouse)
{
    FakeToolTip tip;
    gToolTip = &tip;
    // Registers the fake under the tool-tip control's own class name, before tool tips are
    // switched on, so the library creates this window when it asks for its tool tip.
    WNDCLASS tipClass {};
    tipClass.lpfnWndProc = fakeToolTipProcedure;
    tipClass.hInstance = GetModuleHandle(nullptr);
    tipClass.lpszClassName = TOOLTIPS_CLASS;
    ASSERT_NE(RegisterClass(&tipClass), 0);

    Recording wnd;
    ASSERT_TRUE(create(wnd, "window", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200));
    SetForegroundWindow(wnd.m_hWnd);
    CWnd first;
    CWnd second;
    ASSERT_TRUE(create(first, "first", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, wnd.m_hWnd, 11));
    ASSERT_TRUE(create(second, "second", WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, wnd.m_hWnd, 12));
    // Offers each message to PreTranslateMessage of the window and its parents before dispatching
    // it, as a message loop of the library does. Messages taken there are not dispatched.
    auto pump = [] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
                DispatchMessage(&msg);
        }
    };
    // Clears the record first, so each list holds what one move caused, together with any input
    // that was still waiting when the pump ran.
    auto moveTo = [&](int x, int y) {
        tip.heard.clear();
        twInjectMouseMove(x, y);
        pump();
        return tip.heard;
    };
    EXPECT_EQ(moveTo(20, 20), std::vector<std::string> {}) << "tool tips are off";
    wnd.EnableToolTips(TRUE);
    // The first move finds an empty tool tip, so the window is added before the child. The relayed
    // point is the child's own: 20,20 less its corner at 10,10 gives 10,10.
    EXPECT_EQ(moveTo(20, 20), (std::vector<std::string> { "deactivate", "get window (none)", "add window",
                                                          "add first", "activate",
                                                          "relay WM_MOUSEMOVE to first at 10,10" }));
    EXPECT_EQ(moveTo(22, 22), (std::vector<std::string> { "get window", "relay WM_MOUSEMOVE to first at 12,12" }))
        << "the same tool again";
    // Between tools the new one is added and shown before the old one is deleted. The child at
    // 100,10 turns the point 110,20 into 10,10 again.
    EXPECT_EQ(moveTo(110, 20), (std::vector<std::string> { "get window", "add second", "activate",
                                                           "relay WM_MOUSEMOVE to second at 10,10",
                                                           "delete first" }));
    // The press is still in the queue when moveTo clears the record, so the empty list covers both
    // the press and the move.
    twInjectMouseButton(VK_LBUTTON, TRUE);
    EXPECT_EQ(moveTo(120, 20), std::vector<std::string> {}) << "nothing while a button is down";
    // The release is pumped and its record dropped, so that the next list shows what switching off
    // causes and nothing else.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    tip.heard.clear();
    wnd.EnableToolTips(FALSE);
    EXPECT_EQ(tip.heard, std::vector<std::string> { "deactivate" }) << "switched off, the tip goes";
    EXPECT_EQ(moveTo(22, 22), std::vector<std::string> {});
    // `tip` is a local, so the pointer must not outlive it. The tool-tip object itself goes later,
    // in TearDown; the messages of a window's end take the default branch, which does not use the
    // pointer.
    gToolTip = nullptr;
}

namespace {

// Tells what the thread's record of the message being handled holds, before
// and after a message sent from inside the handler.
class Nesting : public CWnd {
public:
    std::vector<std::string> seen;

protected:
    // Handles two messages itself: WM_USER sends WM_USER + 1 to its own window and compares the
    // thread's record before and after, while the nested one just notes what it sees.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER || message == WM_USER + 1) {
            auto describe = [](const MSG* msg) {
                return twMessageName(msg->message) + " " + std::to_string(msg->wParam) + " "
                       + std::to_string(msg->lParam);
            };
            seen.push_back("in " + describe(GetCurrentMessage()));
            if (message == WM_USER) {
                // Overwrites the thread's record with the values 3 and 4 for as long as the inner
                // handler runs. If they were not put back, the next note would name the inner
                // message.
                SendMessage(WM_USER + 1, 3, 4);
                seen.push_back("back " + describe(GetCurrentMessage()));
                // Default passes on the message being handled, not the nested one.
                return Default();
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Default ends here with the parameters of the recorded message. The sum 1 + 2 gives 3 for the
    // outer WM_USER; a record left at the nested message would miss this branch and not answer 3.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER)
            return LRESULT(wParam + lParam);
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(ClassLibraryWindows, TheMessageBeingHandledIsTheThreadsUntilTheHandlerReturns)
{
    Nesting wnd;
    ASSERT_TRUE(create(wnd, "nesting", WS_POPUP, 0, 0, 50, 50));
    EXPECT_EQ(wnd.SendMessage(WM_USER, 1, 2), 3) << "Default of the outer message";
    // The name function has a word for WM_USER but writes WM_USER + 1 as its number, 0x0401.
    const std::vector<std::string> expected { "in WM_USER 1 2", "in 0x0401 3 4", "back WM_USER 1 2" };
    EXPECT_EQ(wnd.seen, expected);
}

TEST_F(ClassLibraryWindows, ActivatingTheTopParentLeavesAForegroundThatHoldsTheWindow)
{
    CWnd first;
    CWnd second;
    CWnd child;
    ASSERT_TRUE(create(first, "first", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100));
    ASSERT_TRUE(create(child, "child", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, first.m_hWnd));
    ASSERT_TRUE(create(second, "second", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100));
    struct Case {
        const char* name;
        CWnd* foreground;
        CWnd* activated;
        CWnd* expected;
    };
    // The second case is the one where nothing has to change, as the foreground window already
    // holds the child. The third shows that a top-level window counts as its own top parent.
    const Case cases[] = {
        { "another window in front: the child's top-level parent comes", &second, &child, &first },
        { "the top-level parent in front stays", &first, &child, &first },
        { "a top-level window activates itself", &first, &second, &second },
    };
    for (const Case& c : cases) {
        c.foreground->SetForegroundWindow();
        // The precondition of the case: without the intended window in front, the check after the
        // activation could pass or fail for the wrong reason.
        ASSERT_EQ(GetForegroundWindow(), c.foreground->m_hWnd) << c.name;
        // Started after the foreground has been set, so the log holds the messages of
        // ActivateTopParent alone.
        startLog();
        c.activated->ActivateTopParent();
        EXPECT_EQ(GetForegroundWindow(), c.expected->m_hWnd) << c.name;
        if (c.foreground == c.expected) {
            EXPECT_EQ(log(), "") << c.name << ": nothing is sent";
        }
    }
}

TEST_F(ClassLibraryWindows, WithoutAFactoryForTheClassNoOleControlIsMade)
{
    CWnd parent;
    ASSERT_TRUE(create(parent, "parent", WS_POPUP, 0, 0, 100, 100));
    CLSID id {};
    // This is the identifier of the IDispatch interface, not of a control class: well formed, so
    // the failure below comes from the missing factory and not from the text.
    ASSERT_EQ(AfxGetClassIDFromString("{00020400-0000-0000-C000-000000000046}", &id), S_OK);
    CWnd control;
    EXPECT_FALSE(control.CreateControl(id, " ", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 7));
    EXPECT_EQ(control.m_hWnd, nullptr) << "the object stays without a window, so its owner can fall back";
}

TEST(ClassIds, TheRegistryFormGivesItsClassIdAndEveryOtherTextNone)
{
    const CLSID dispatch = IID_IDispatch;
    // The byte values are mixed so that swapped or misplaced ones would show. The fourth group of
    // the text fills the first two bytes of the array, and the fifth group the other six.
    const CLSID mixed = { 0x0123ABCD, 0xEF45, 0x6789, { 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89 } };
    struct Case {
        const char* text;
        HRESULT answer;
        CLSID id;
    };
    // Each refused text breaks one rule: a program name, no braces, no closing brace, one digit
    // too many, an underscore for a dash, a letter that is no hexadecimal digit, nothing at all,
    // and null.
    const Case cases[] = {
        { "{00020400-0000-0000-C000-000000000046}", S_OK, dispatch },
        { "{0123abcd-ef45-6789-AbCd-Ef0123456789}", S_OK, mixed },
        { "Library.Control", CO_E_CLASSSTRING, {} },
        { "00020400-0000-0000-C000-000000000046", CO_E_CLASSSTRING, {} },
        { "{00020400-0000-0000-C000-000000000046", CO_E_CLASSSTRING, {} },
        { "{00020400-0000-0000-C000-0000000000460}", CO_E_CLASSSTRING, {} },
        { "{00020400_0000-0000-C000-000000000046}", CO_E_CLASSSTRING, {} },
        { "{0002040G-0000-0000-C000-000000000046}", CO_E_CLASSSTRING, {} },
        { "", CO_E_CLASSSTRING, {} },
        { nullptr, CO_E_CLASSSTRING, {} },
    };
    for (const Case& c : cases) {
        // Starts from a value that is not zero, so a refused text passes only if the function
        // clears the result itself.
        CLSID id = mixed;
        EXPECT_EQ(AfxGetClassIDFromString(c.text, &id), c.answer) << (c.text ? c.text : "null");
        EXPECT_TRUE(IsEqualGUID(id, c.id)) << (c.text ? c.text : "null");
    }
    EXPECT_EQ(AfxGetClassIDFromString("{00020400-0000-0000-C000-000000000046}", nullptr), E_POINTER);
}

TEST(ClassLibraryData, TheUserInterfaceIsThatOfTheSystemsVersion)
{
    // The low byte of GetVersion's low word is the major version. Both sides are compared as bool,
    // so the flag may hold any non-zero value.
    EXPECT_EQ(bool(afxData.bWin4), LOBYTE(LOWORD(GetVersion())) >= 4);
}
