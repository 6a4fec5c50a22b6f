// Controller views made by name from descriptions: the controller of the
// named class (the default one for any name that gives no controller), the
// window of the named classes, named " " with the view's address as its
// identifier; the window and every window below it subclassed while mapped
// and clean again when unmapped; notifications reflected only to the child
// windows below the control's window; clicks of inner windows left to them
// except while rearranging; an ActiveX control hosted by its program id;
// and a Java controller view, which has no controller.
//
// The test panel's window class makes two inner windows, one with an inner
// window of its own, and gives the other a permanent window object that
// logs the notifications reflected to it.
#include <extend.hpp>
#include <style.hpp>

#include "glue/viewsatomlist.hpp"
#include "ranges/tests/parentwindow.hpp"

#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "tempfolder.hpp"

namespace {

// The identifiers are passed as the menu argument of the child windows and found again with
// GetDlgItem, so they have to differ among siblings.
constexpr int kInner = 11;
constexpr int kLogged = 12;
constexpr int kInnermost = 13;
// The answer given by LoggingWnd alone; seeing it as a result proves that a message went through
// the logging object and was not answered by a window procedure.
constexpr LRESULT kReflectedAnswer = 77;

// What a window looked like when its own procedure received WM_DESTROY. It has to be recorded
// then, because the handle can no longer be asked afterwards.
struct Destroyed {
    HWND window;
    bool marked;
    bool subclassed;
};

// The window procedures have no access to the fixture, so they report through these globals. SetUp
// empties the three before each test.
std::vector<std::pair<HWND, UINT>> gLog;
std::vector<Destroyed> gDestroyed;
std::vector<UINT> gNotified;

bool isSubclassed(HWND window)
{
    // True only while the view's procedure is the outermost one. With another procedure put on top
    // of it, this answers false although the view's is still in the chain.
    return GetWindowLong(window, GWL_WNDPROC) == reinterpret_cast<LONG>(&KelControllerView::subclassWndProc);
}

// Either property alone counts as a mark, so a clean window is one from which both have been
// removed.
bool isMarked(HWND window)
{
    return GetProp(window, "KelControllerView") || GetProp(window, "KelPrevWndProc");
}

LRESULT noteMessage(HWND window, UINT message)
{
    gLog.emplace_back(window, message);
    // The marks are read from inside the destroy message, so the view must have undone its
    // subclassing before the window starts to go, not after.
    if (message == WM_DESTROY)
        gDestroyed.push_back({ window, isMarked(window), isSubclassed(window) });
    return 0;
}

// Takes every notification reflected to it.
class LoggingWnd : public CWnd {
public:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT* result) override
    {
        gNotified.push_back(message);
        // The result pointer may be null, and the answer is then dropped; the notification still
        // counts as handled.
        if (result)
            *result = kReflectedAnswer;
        return TRUE;
    }
};

// Made by the panel while it handles WM_CREATE and deleted by TearDown.
LoggingWnd* gLogging = nullptr;

LRESULT CALLBACK innerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    noteMessage(window, message);
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    noteMessage(window, message);
    // The inner windows are made during WM_CREATE, so they already exist when the creation of the
    // panel returns and the view can find them for subclassing.
    if (message == WM_CREATE) {
        HWND inner = CreateWindowEx(0, "CtlTestInner", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, window,
                                    reinterpret_cast<HMENU>(kInner), nullptr, nullptr);
        // The parent is the first inner window, not the panel, which gives the tree a second level
        // and shows that the subclassing goes down beyond direct children.
        CreateWindowEx(0, "CtlTestInner", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, inner,
                       reinterpret_cast<HMENU>(kInnermost), nullptr, nullptr);
        HWND logged = CreateWindowEx(0, "CtlTestInner", "", WS_CHILD | WS_VISIBLE, 30, 5, 20, 10, window,
                                     reinterpret_cast<HMENU>(kLogged), nullptr, nullptr);
        gLogging = new LoggingWnd;
        // SubclassWindow puts the object in the permanent map, which is what allows a notification
        // to be reflected to it. The inner window with identifier 11 gets no object and serves as
        // the opposite case.
        gLogging->SubclassWindow(logged);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The entries are taken by value so that a braced list can be written at the call. If a key is
// listed twice, each is set in turn.
KelTable table(std::vector<std::pair<const char*, KelData>> entries)
{
    KelTable made;
    for (auto& [key, value] : entries)
        made.set(KelAtom(key), value);
    return made;
}

KelData atom(const char* text)
{
    return KelData(KelAtom(text));
}

// A registry store of the test's own, naming the OLE tests' dial by a
// program id and its server by path.
class DialStore {
public:
    DialStore()
    {
        if (const char* old = std::getenv("TW_CONFIG_DIR"))
            fSaved = old;
        fDirectory = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "twctlviewsXXXXXX").string());
        setenv("TW_CONFIG_DIR", fDirectory.c_str(), 1);
        // The registry is reset after the variable changes and before the two keys are written, so
        // that they go to this store's own folder.
        twResetRegistry();
        setText("TwTests.Dial\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
        // Hosting needs both steps: the program id leads to a class id, and the class id leads to
        // the path of the server to load.
        setText("CLSID\\{5A1E5E01-0001-4000-8000-000000000031}\\InprocServer32", TW_OLE_SERVER_PATH);
    }
    ~DialStore()
    {
        twResetRegistry();
        if (fSaved.empty())
            unsetenv("TW_CONFIG_DIR");
        else
            setenv("TW_CONFIG_DIR", fSaved.c_str(), 1);
        // The folder goes last, after the registry has been reset and the variable restored. The
        // test for an empty name covers a folder that could not be made.
        if (!fDirectory.empty())
            std::filesystem::remove_all(fDirectory);
    }
    DialStore(const DialStore&) = delete;
    DialStore& operator=(const DialStore&) = delete;

private:
    static void setText(const std::string& key, const std::string& text)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1));
        RegCloseKey(handle);
    }

    std::string fSaved;
    std::string fDirectory;
};

// The reflection, asked directly.
struct OpenControllerView : KelControllerView {
    using KelControllerView::reflectMsg;
};

// A test makes a view, maps it into fParent and either unmaps it itself or leaves it in fMapped
// for TearDown to close.
class ControllerViews : public ::testing::Test {
public:
    void SetUp() override
    {
        // The windows are reset before the classes are registered and the styles rebuilt, so each
        // test starts from the same state. The parent window is opened last, since it needs both.
        twResetWindows();
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        WNDCLASS panel {};
        panel.lpfnWndProc = panelProc;
        panel.lpszClassName = "CtlTestPanel";
        RegisterClass(&panel);
        WNDCLASS inner {};
        inner.lpfnWndProc = innerProc;
        inner.lpszClassName = "CtlTestInner";
        RegisterClass(&inner);
        gLog.clear();
        gDestroyed.clear();
        gNotified.clear();
        fParent.open(300, 200);
    }
    void TearDown() override
    {
        // fMapped is null when the test has already unmapped its view; otherwise the view still in
        // the window is handed over to be closed.
        fParent.close(fMapped);
        fMapped = nullptr;
        // The logging object is deleted only after the parent has been closed, so that its window
        // does not outlive the object that handles its messages. Deleting null, when no panel was
        // made, does nothing.
        delete gLogging;
        gLogging = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    // Made by name and configured as from a stored description.
    static KelControllerView* make(KelTable instance, KelTable local, const char* className = "KelControllerView")
    {
        KelProbeObject* made = KelMetaObject::createFromName(KelAtom(className), nullptr);
        // A name that makes some other kind of object gives null here, and the caller sees null
        // instead of a wrongly typed view.
        auto* view = dynamic_cast<KelControllerView*>(made);
        if (!view)
            return nullptr;
        // The tables are this function's own copies, so callers may pass temporaries where
        // setProperties needs something it can refer to.
        view->setProperties(instance, local, false);
        return view;
    }
    // The view joins the parent's shell, which holds it, and maps.
    void map(KelControllerView* view)
    {
        fMapped = view;
        // The rectangle is given by its corners: 110 - 10 makes a width of 100 and 60 - 20 a
        // height of 40, the numbers that the size checks rely on.
        fParent.insert(view, KelRect(10, 20, 110, 60));
    }
    // The view leaves its window; the tree is taken apart at the end.
    void unmap()
    {
        fMapped->unmapParent();
        // Cleared so that TearDown does not treat the view as still mapped.
        fMapped = nullptr;
    }
    static HWND windowOf(KelView* view)
    {
        CWnd* window = view->getCWnd();
        // Null has two causes that look alike to the caller: the view has no window object, or it
        // has one without a window.
        return window ? window->GetSafeHwnd() : nullptr;
    }

    RangeParentWindow fParent;
    KelControllerView* fMapped { nullptr };
};

TEST_F(ControllerViews, TheControllerIsMadeByClassNameAndOnlyAControllerClassGivesOne)
{
#ifdef TW_MFC_EXTENSION_PATH
    // Loaded before any view is made, because a class of the extension can be found by name only
    // while the library is in the chain.
    HMODULE extension = LoadLibrary(TW_MFC_EXTENSION_PATH);
    ASSERT_NE(extension, nullptr);
#endif
    struct Case {
        const char* controllerClass;
        const char* mfcClass;
        const char* controller;
        const char* window;
    };
    // Each row pairs the names in the description with the classes expected. A name that is
    // unknown, or known but of the wrong kind, ends at the same default as no name at all.
    const Case cases[] = {
        { nullptr, nullptr, "KelMFCController", "CWnd" },
        { "KelOcxController", nullptr, "KelOcxController", "CWnd" },
        { "KelMFCController", "TwExtensionWindow", "KelMFCController", "TwExtensionWindow" },
        { "NoSuchController", nullptr, "KelMFCController", "CWnd" },
        { "KelRearrangePopup", nullptr, "KelMFCController", "CWnd" },  // registered, but no controller
        { "KelControllerView", nullptr, "KelMFCController", "CWnd" },
        { nullptr, "TwExtensionRecord", "KelMFCController", "CWnd" },   // made by name, but no window
        { nullptr, "NoSuchWindow", "KelMFCController", "CWnd" },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.controllerClass ? c.controllerClass : "nil") + " / " +
                                  (c.mfcClass ? c.mfcClass : "nil");
        // An absent name leaves the key out of the table altogether, which is a different input
        // from a key holding an unknown name.
        KelTable local;
        if (c.controllerClass)
            local.set(KelAtom("Controller Class"), atom(c.controllerClass));
        if (c.mfcClass)
            local.set(KelAtom("MFC CWnd"), atom(c.mfcClass));
        // The reference ends with the loop body, and the view's window object with it, so none
        // from the extension is left when the library is freed.
        KelRef<KelControllerView> view(make(KelTable(), local));
        ASSERT_TRUE(view) << label;
        KelController* controller = view->getController();
        ASSERT_NE(controller, nullptr) << label;
        EXPECT_STREQ(controller->getClassName().str(), c.controller) << label;
        EXPECT_EQ(controller->getView(), view.operator->()) << label;
        EXPECT_EQ(view->getControllerObject(), controller) << label;
        ASSERT_NE(view->getCWnd(), nullptr) << label;
        EXPECT_EQ(view->getCWnd(), controller->getCWnd()) << label;
        EXPECT_STREQ(view->getCWnd()->GetRuntimeClass()->m_lpszClassName, c.window) << label;
    }
    // The root controller of the family makes no window object.
    KelRef<KelControllerView> root(make(KelTable(), table({ { "Controller Class", atom("KelController") } })));
    EXPECT_STREQ(root->getController()->getClassName().str(), "KelController");
    EXPECT_EQ(root->getCWnd(), nullptr);
#ifdef TW_MFC_EXTENSION_PATH
    // The view in root is still alive here, but it has no window object and so needs nothing from
    // the extension.
    FreeLibrary(extension);
#endif
}

TEST_F(ControllerViews, TheWindowIsOfTheNamedClassAndEveryWindowBelowIsSubclassedUntilUnmapped)
{
    KelControllerView* view = make(KelTable(), table({ { "Window Class", atom("CtlTestPanel") } }));
    ASSERT_NE(view, nullptr);
    map(view);
    HWND panel = windowOf(view);
    ASSERT_NE(panel, nullptr);
    char className[32] {};
    GetClassName(panel, className, sizeof className);
    EXPECT_STREQ(className, "CtlTestPanel");
    char text[8] {};
    GetWindowText(panel, text, sizeof text);
    EXPECT_STREQ(text, " ");
    // The identifier is the address as a KelView, so the cast must come before the conversion to a
    // number; a conversion from the derived pointer need not give the same address.
    EXPECT_EQ(GetWindowLong(panel, GWL_ID), reinterpret_cast<LONG>(static_cast<KelView*>(view)));
    EXPECT_EQ(GetParent(panel), fParent.fWindow);
    const LONG style = GetWindowLong(panel, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE | WS_BORDER)
        << "no \"Border\" in the description: a border";
    RECT place {};
    GetWindowRect(panel, &place);
    EXPECT_EQ(place.right - place.left, 100);
    EXPECT_EQ(place.bottom - place.top, 40);

    HWND inner = GetDlgItem(panel, kInner);
    // GetDlgItem looks only at direct children, so the innermost window has to be asked for from
    // its own parent. The four entries are the whole tree: the panel, its two children and one
    // grandchild.
    const HWND below[] = { panel, inner, GetDlgItem(inner, kInnermost), GetDlgItem(panel, kLogged) };
    for (HWND w : below) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isSubclassed(w));
        EXPECT_EQ(GetProp(w, "KelControllerView"), static_cast<KelView*>(view));
        EXPECT_NE(GetProp(w, "KelPrevWndProc"), nullptr);
    }
    EXPECT_FALSE(isMarked(fParent.fWindow)) << "the parent's window is not the control's";

    unmap();
    // Four is the panel plus its three inner windows. A smaller number would mean that some
    // window's own procedure never got its WM_DESTROY.
    ASSERT_EQ(gDestroyed.size(), 4u);
    for (const Destroyed& d : gDestroyed) {
        EXPECT_FALSE(d.marked) << "no window keeps the view's properties";
        EXPECT_FALSE(d.subclassed) << "each window has its own procedure back";
    }
}

#ifdef TW_MFC_EXTENSION_PATH
TEST_F(ControllerViews, TheWindowObjectOfTheNamedClassRunsTheWindowsMessages)
{
    // Stays loaded: the view's window object lives in it until the end.
    ASSERT_NE(LoadLibrary(TW_MFC_EXTENSION_PATH), nullptr);
    KelControllerView* view = make(KelTable(), table({ { "MFC CWnd", atom("TwExtensionWindow") },
                                                       { "Window Class", atom("CtlTestPanel") } }));
    map(view);
    HWND panel = windowOf(view);
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(view->getCWnd()->GetRuntimeClass()->m_lpszClassName, "TwExtensionWindow");
    // The permanent map holds only objects attached to their window on purpose, so this tells the
    // view's object from a temporary wrapper made for the handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(panel), view->getCWnd());
    EXPECT_EQ(SendMessage(panel, WM_USER + 7, 0, 0), 4711) << "through the subclass, the class's own message map";
}
#endif

// The procedure that onTopProc passes each message on to. It has to be the one replaced, or the
// chain below would be cut off.
WNDPROC gBelowOnTop = nullptr;
long gOnTopDestroys = 0;

LRESULT CALLBACK onTopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The comparison adds 1 for a destroy message and 0 for any other.
    gOnTopDestroys += message == WM_DESTROY;
    return CallWindowProc(gBelowOnTop, window, message, wParam, lParam);
}

TEST_F(ControllerViews, AProcedurePutOnTopLaterKeepsItsPlaceWhenTheViewUnmaps)
{
    KelControllerView* view = make(KelTable(), table({ { "Window Class", atom("CtlTestPanel") } }));
    map(view);
    HWND inner = GetDlgItem(windowOf(view), kInner);
    ASSERT_NE(inner, nullptr);
    gOnTopDestroys = 0;
    gBelowOnTop = reinterpret_cast<WNDPROC>(
        SetWindowLong(inner, GWL_WNDPROC, reinterpret_cast<LONG>(&onTopProc)));
    // Checks the starting position: the new procedure sits directly on the view's, so the view is
    // no longer the outermost when it unmaps.
    ASSERT_EQ(reinterpret_cast<LONG>(gBelowOnTop), reinterpret_cast<LONG>(&KelControllerView::subclassWndProc));
    // Putting the window's original procedure back at this point would drop onTopProc from the
    // chain. The view has to leave the outer procedure in place.
    unmap();
    EXPECT_EQ(gOnTopDestroys, 1) << "the procedure on top was not thrown out of the chain";
    long innerDestroys = 0;
    for (const Destroyed& d : gDestroyed)
        innerDestroys += d.window == inner;
    // The entries come from innerProc at the bottom of the chain. Exactly one means the message
    // was neither lost nor delivered twice on its way down.
    EXPECT_EQ(innerDestroys, 1) << "and the window's own procedure still has its messages";
}

TEST_F(ControllerViews, AJavaControllerViewSubclassesItsSurrogateWindowWhileMapped)
{
    KelControllerView* view = make(KelTable(), KelTable(), "KelJavaControllerView");
    ASSERT_NE(view, nullptr);
    map(view);
    HWND surrogate = windowOf(view);
    ASSERT_NE(surrogate, nullptr);
    EXPECT_EQ(GetParent(surrogate), fParent.fWindow);
    EXPECT_TRUE(isSubclassed(surrogate));
    EXPECT_EQ(GetProp(surrogate, "KelControllerView"), static_cast<KelView*>(view));
    // Unmapping destroys the surrogate window itself, so the handle is no longer valid afterwards.
    view->unmapParent();
    EXPECT_FALSE(IsWindow(surrogate));
    // The view has been unmapped directly and not through unmap(), so the fixture's pointer has to
    // be cleared by hand.
    fMapped = nullptr;
}

TEST_F(ControllerViews, TheBorderAndTheEdgesFollowTheDescription)
{
    // Neither view is mapped: the styles and size limits are answered from the description,
    // without a window.
    KelRef<KelControllerView> plain(
        make(table({ { "Border", KelData(false) }, { "Client Edge", KelData(false) },
                     { "Window Edge", KelData(true) }, { "Min Width", KelData(40L) }, { "Max Height", KelData(90L) } }),
             KelTable()));
    EXPECT_EQ(plain->getWindowStyle(), static_cast<unsigned long>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(plain->getWindowStyleEx(), kelIsWin95Interface() ? 0x101ul : 0ul);
    // An empty description turns the border on, so a border is something to switch off, not to ask
    // for.
    KelRef<KelControllerView> framed(make(KelTable(), KelTable()));
    EXPECT_EQ(framed->getWindowStyle(), static_cast<unsigned long>(WS_CHILD | WS_VISIBLE | WS_BORDER));
    EXPECT_EQ(framed->getWindowStyleEx(), kelIsWin95Interface() ? 0x200ul : 0ul);

    EXPECT_EQ(plain->minDrawableWidth(), 40);
    // With only a minimum of 40 given, the desired width equals that minimum.
    EXPECT_EQ(plain->desiredDrawableWidth(), 40);
    EXPECT_EQ(plain->maxDrawableWidth(), 10000) << "the controller's default";
    EXPECT_EQ(plain->minDrawableHeight(), 10);
    EXPECT_EQ(plain->maxDrawableHeight(), 90);
    // The stored form leaves out what equals its default.
    KelTable& stored = plain->getProperties(false);
    EXPECT_EQ(static_cast<long>(stored.get(kelAtomMinWidth)), 40);
    EXPECT_EQ(static_cast<long>(stored.get(kelAtomMaxHeight)), 90);
    // The missing keys are those the description never set; their limits, 10000 and 10 above, come
    // from the controller and are not written out.
    EXPECT_FALSE(stored.entryExists(kelAtomMaxWidth));
    EXPECT_FALSE(stored.entryExists(kelAtomMinHeight));
    // False is written out because the default is true. Leaving it out would bring the border back
    // when the description is read again.
    EXPECT_FALSE(static_cast<bool>(stored.get(kelAtomBorder)));
    EXPECT_FALSE(static_cast<bool>(stored.get(kelAtomClientEdge)));
    EXPECT_TRUE(static_cast<bool>(stored.get(kelAtomWindowEdge)));
    delete &stored;
    KelTable& defaults = framed->getProperties(false);
    EXPECT_FALSE(defaults.entryExists(kelAtomBorder));
    EXPECT_FALSE(defaults.entryExists(kelAtomClientEdge));
    EXPECT_FALSE(defaults.entryExists(kelAtomWindowEdge));
    delete &defaults;
}

TEST_F(ControllerViews, ConfiguringAgainKeepsTheControllerAndTheSheetReframesTheWindow)
{
    // An unknown class gives the default controller; configuring with the
    // same description again must not make a new one, whose old window
    // would go.
    KelTable none;
    KelTable local = table({ { "Controller Class", atom("NoSuchController") }, { "Window Class", atom("CtlTestPanel") } });
    KelControllerView* view = make(KelTable(), local);
    map(view);
    KelController* controller = view->getController();
    HWND panel = windowOf(view);
    ASSERT_NE(panel, nullptr);
    // The name in the table, NoSuchController, never equals the class name of the controller
    // actually made, so a plain comparison of the two would replace the controller on every call.
    view->setProperties(none, local, false);
    EXPECT_EQ(view->getController(), controller);
    // The same handle as before, so the mapped window was not made again behind an unchanged
    // controller.
    EXPECT_EQ(windowOf(view), panel);
    EXPECT_TRUE(IsWindow(panel));

    KelTable sheet = table({ { "Border", KelData(false) }, { "Client Edge", KelData(true) },
                             { "Window Edge", KelData(true) } });
    view->setProperties(sheet, local, true);
    // Read from the window itself without mapping again, so the new style must have been applied
    // to the existing window.
    EXPECT_EQ(GetWindowLong(panel, GWL_STYLE) & WS_BORDER, 0) << "the sheet's border at once";
    if (kelIsWin95Interface()) {
        EXPECT_EQ(GetWindowLong(panel, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | 0x101), WS_EX_CLIENTEDGE | 0x101);
    }
    KelTable framed = table({ { "Border", KelData(true) }, { "Client Edge", KelData(false) },
                              { "Window Edge", KelData(false) } });
    view->setProperties(framed, local, true);
    EXPECT_EQ(GetWindowLong(panel, GWL_STYLE) & WS_BORDER, WS_BORDER);
    // Needs no check of the interface: with both edges off these bits are clear in either case.
    EXPECT_EQ(GetWindowLong(panel, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | 0x101), 0);
}

TEST_F(ControllerViews, NotificationsReachOnlyAChildBelowTheControlsWindow)
{
    // Built directly and not by name, since reflectMsg can be reached only through the derived
    // type.
    auto* view = new OpenControllerView;
    KelTable none;
    KelTable local = table({ { "Window Class", atom("CtlTestPanel") } });
    view->setProperties(none, local, false);
    map(view);
    HWND panel = windowOf(view);
    ASSERT_NE(panel, nullptr);
    HWND logged = GetDlgItem(panel, kLogged);
    HWND inner = GetDlgItem(panel, kInner);
    // A window of this process with a window object of its own, outside the
    // control.
    LoggingWnd outside;
    // This object would take any notification sent to it, so nothing but its place outside the
    // control can be the reason for a refusal.
    ASSERT_TRUE(outside.CreateEx(0, nullptr, "outside", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    DRAWITEMSTRUCT draw {};
    draw.hwndItem = logged;
    DRAWITEMSTRUCT drawOwn {};
    drawOwn.hwndItem = panel;
    // Only the identifier is filled in, since this structure carries no window handle. The child
    // has to be looked up as number 12 below the panel.
    MEASUREITEMSTRUCT measure {};
    measure.CtlID = kLogged;
    NMHDR header {};
    header.hwndFrom = logged;
    NMHDR outsideHeader {};
    outsideHeader.hwndFrom = outside.GetSafeHwnd();
    const auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELONG(x, y)); };
    const auto window = [](HWND w) { return reinterpret_cast<LPARAM>(w); };
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool reflected;
    };
    // How the child is found depends on the message: from lParam as a handle, from a structure it
    // points to, from an identifier, or from a point. For presses, (35, 8) lies in the logged
    // child, which covers 30 to 50 by 5 to 15, while (80, 30) lies in neither child.
    const Case cases[] = {
        { "a command of the logged child", WM_COMMAND, 0, window(logged), true },
        { "a command of a child without object", WM_COMMAND, 0, window(inner), false },
        { "a command naming a window outside", WM_COMMAND, 0, window(outside.GetSafeHwnd()), false },
        { "a command naming the control itself", WM_COMMAND, 0, window(panel), false },
        { "a notice from the logged child", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), true },
        { "a notice from outside", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&outsideHeader), false },
        { "a notice without header", WM_NOTIFY, 0, 0, false },
        { "drawing the logged child", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), true },
        { "drawing the control itself", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&drawOwn), false },
        { "measuring by identifier", WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), true },
        { "a colour first of the range", WM_CTLCOLORMSGBOX, 0, window(logged), true },
        { "a colour last of the range", WM_CTLCOLORSTATIC, 0, window(logged), true },
        { "a scroll", WM_VSCROLL, 0, window(logged), true },
        { "a child made", WM_PARENTNOTIFY, WM_CREATE, window(logged), true },
        { "a press on the logged child", WM_PARENTNOTIFY, WM_LBUTTONDOWN, at(35, 8), true },
        { "a right press on the background", WM_PARENTNOTIFY, WM_RBUTTONDOWN, at(80, 30), false },
        { "another parent notice", WM_PARENTNOTIFY, WM_MOUSEMOVE, window(logged), false },
        { "a message that is no notice", WM_SETTEXT, 0, window(logged), false },
    };
    for (const Case& c : cases) {
        gNotified.clear();
        // Starts at zero so that an untouched result can be told from the answer 77; a message
        // that is not reflected must leave it alone.
        long result = 0;
        EXPECT_EQ(view->reflectMsg(result, panel, c.message, c.wParam, c.lParam), c.reflected) << c.what;
        EXPECT_EQ(result, c.reflected ? kReflectedAnswer : 0) << c.what;
        EXPECT_EQ(gNotified.size(), c.reflected ? 1u : 0u) << c.what;
    }
    // Sent as a child sends it, the notice reaches the child's object
    // through the subclassed window.
    gNotified.clear();
    // Enters through the window procedure instead of calling reflectMsg, and so covers the
    // subclassing as well.
    EXPECT_EQ(SendMessage(panel, WM_COMMAND, 0, window(logged)), kReflectedAnswer);
    EXPECT_EQ(gNotified, std::vector<UINT>({ WM_COMMAND }));
    // The view's own message hook reflects only the colours.
    LRESULT answer = 0;
    EXPECT_TRUE(view->handleEvent(answer, panel, WM_CTLCOLORBTN, 0, window(logged), false));
    EXPECT_EQ(answer, kReflectedAnswer);
    // The command is turned down here although the same message was answered above when sent, so
    // the two ways in must not be treated as one.
    EXPECT_FALSE(view->handleEvent(answer, panel, WM_COMMAND, 0, window(logged), false));
}

TEST_F(ControllerViews, AClickInAnInnerWindowGoesStraightToItExceptWhileRearranging)
{
    KelControllerView* view = make(KelTable(), table({ { "Window Class", atom("CtlTestPanel") } }));
    map(view);
    HWND panel = windowOf(view);
    ASSERT_NE(panel, nullptr);
    HWND inner = GetDlgItem(panel, kInner);
    // The current view is shared by all views and may be left from earlier input; cleared, it
    // shows whether this click reaches the views.
    KelView::fCurrentView = nullptr;
    // Counts button presses noted by the inner window's own procedure, not those that were merely
    // sent to it.
    const auto clicks = [&] {
        long n = 0;
        for (const auto& [w, m] : gLog)
            n += w == inner && m == WM_LBUTTONDOWN;
        return n;
    };
    gLog.clear();
    SendMessage(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 2));
    SendMessage(inner, WM_LBUTTONUP, 0, MAKELONG(2, 2));
    EXPECT_EQ(clicks(), 1) << "the inner window's own procedure has the click";
    EXPECT_EQ(KelView::currentView(), nullptr) << "and the views' input never saw it";
    long result = 0;
    // KEL_GET_VIEW asks a window which view it belongs to. The result is the view's address as a
    // KelView, the same form as the window's identifier.
    EXPECT_TRUE(view->preHandleEvent(result, panel, KEL_GET_VIEW, 0, 0));
    EXPECT_EQ(result, reinterpret_cast<long>(static_cast<KelView*>(view)));

    // The mode is set on the top view first and then the view itself is put into rearranging; the
    // assertion makes sure that both took effect before clicks are sent.
    fParent.fTop->setRearrangeMode(true);
    view->rearrangeView();
    ASSERT_TRUE(view->viewIsRearranging());
    gLog.clear();
    SendMessage(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 2));
    SendMessage(inner, WM_LBUTTONUP, 0, MAKELONG(2, 2));
    EXPECT_EQ(clicks(), 0) << "while rearranging the view takes the click";
    // The controller stretches as a view does: not without one selected view.
    fParent.fTop->rrRemoveAllSelectedViews(false);
    twResetMessageBoxes();
    // With the selection emptied there is nothing to stretch, so the command is refused with one
    // beep even though rearranging is on.
    EXPECT_FALSE(view->initiateStretchCommand(KelMouseInfo(), kelRectBottomRight));
    EXPECT_EQ(twLastBeeps().size(), 1u);
    // Undone in the reverse order, the view first and then the mode, so that TearDown closes an
    // ordinary view.
    view->noRearrangeView();
    fParent.fTop->setRearrangeMode(false);
}

#ifdef TW_OLE_SERVER_PATH
TEST_F(ControllerViews, AnActiveXControllerHostsTheControlItsProgramIdNames)
{
    // Must exist before the view maps, because the program id is looked up when the control is
    // created.
    DialStore store;
    KelControllerView* view = make(KelTable(), table({ { "Controller Class", atom("KelOcxController") },
                                                       { "Window Class", atom("TwTests.Dial") } }));
    ASSERT_NE(view, nullptr);
    map(view);
    HWND control = windowOf(view);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(view->getCWnd()->GetControlUnknown(), nullptr) << "the dial is hosted";
    EXPECT_EQ(GetParent(control), fParent.fWindow);
    EXPECT_EQ(GetWindowLong(control, GWL_ID), reinterpret_cast<LONG>(static_cast<KelView*>(view)));
    const unsigned long extended = view->getWindowStyleEx();
    // Masked with the wanted bits before comparing, so the window may carry further extended
    // styles as long as none of the wanted ones is missing.
    EXPECT_EQ(static_cast<unsigned long>(GetWindowLong(control, GWL_EXSTYLE)) & extended, extended);
    EXPECT_TRUE(isSubclassed(control));
    unmap();

    // The store holds no entry for this name. The view is still made and can be mapped, but it
    // stays without a window.
    KelControllerView* unknown = make(KelTable(), table({ { "Controller Class", atom("KelOcxController") },
                                                          { "Window Class", atom("TwTests.NoDial") } }));
    map(unknown);
    EXPECT_EQ(windowOf(unknown), nullptr) << "no class id: no control and no window";
    // The first control's window went when its view unmapped, so an empty child list covers both
    // views.
    EXPECT_EQ(GetWindow(fParent.fWindow, GW_CHILD), nullptr);
}
#endif

TEST_F(ControllerViews, ACopyHasAControllerAndWindowObjectOfItsOwn)
{
    // The dial named here is never created: the view is not mapped, so no registry store is needed
    // and only names and objects are compared.
    KelRef<KelControllerView> original(make(
        table({ { "Min Width", KelData(33L) } }),
        table({ { "Controller Class", atom("KelOcxController") }, { "Window Class", atom("TwTests.Dial") } })));
    KelRef<KelControllerView> copy(new KelControllerView(*original));
    ASSERT_NE(copy->getController(), nullptr);
    EXPECT_NE(copy->getController(), original->getController());
    EXPECT_STREQ(copy->getController()->getClassName().str(), "KelOcxController");
    // The new controller has to point back to the copy. A pointer carried over from the original
    // would send its work to the wrong view.
    EXPECT_EQ(copy->getController()->getView(), copy.operator->());
    EXPECT_NE(copy->getCWnd(), original->getCWnd());
    EXPECT_EQ(copy->getCWnd(), copy->getController()->getCWnd());
    // Compares the text, not the address, so it holds whether or not the two controllers share the
    // string.
    EXPECT_STREQ(copy->getController()->getWindowClassName(), "TwTests.Dial");
    EXPECT_EQ(copy->minDrawableWidth(), 33);
    EXPECT_EQ(original->getController()->getView(), original.operator->()) << "the original keeps its own";
}

TEST_F(ControllerViews, AJavaControllerViewWithoutControllerAnswersTheViewsOwnDefaults)
{
    // A controller class is named on purpose, to show that this kind of view ignores it and does
    // not merely default to none.
    KelRef<KelControllerView> view(make(table({ { "Java Class Name", atom("Dial") } }),
                                        table({ { "Controller Class", atom("KelOcxController") } }),
                                        "KelJavaControllerView"));
    ASSERT_TRUE(view);
    auto* java = dynamic_cast<KelJavaControllerView*>(view.operator->());
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(view->getController(), nullptr) << "a Java controller view makes no controller";
    ASSERT_NE(java->getJavaObject(), nullptr);
    // With no controller, the Java object takes its place as the object that answers for the view.
    EXPECT_EQ(view->getControllerObject(), java->getJavaObject());
    EXPECT_EQ(view->getPrettyName(), KelString(view->getInteractorName().str()));

    KelMouseInfo mouse;
    KelKeyInfo key;
    KelDragDropData data;
    KelRef<KelCursor> illegal;
    KelRef<KelCursor> drag;
    KelRef<KelCursor> move;
    EXPECT_EQ(view->getDragDropState(mouse), kelAllowNone);
    EXPECT_FALSE(view->initiateKeyCommand(key));
    EXPECT_FALSE(view->initiateStretchCommand(mouse, kelRectTopLeft));
    EXPECT_FALSE(view->isDragSource(data));
    EXPECT_FALSE(view->mightAcceptDrop(data));
    EXPECT_FALSE(view->acceptDrop(data));
    // The one drop operation that answers true: undoing succeeds although nothing was accepted.
    EXPECT_TRUE(view->undoDrop(data));
    view->getDragDropCursors(illegal, drag, move, false);
    EXPECT_TRUE(illegal) << "the style's cursors";
    long row = 0;
    long column = 0;
    // Starts as a valid object and row 0, so that the null result and the row of -1 are answers
    // and not leftovers.
    KelObject* object = view.operator->();
    EXPECT_EQ(view->getParentObjectAndIndexesFromPoint(KelPoint(1, 1), row, column, object), nullptr);
    EXPECT_EQ(row, -1);
    // These four calls give back nothing to compare. They show that the operations can be called
    // on a view whose controller pointer is null.
    view->getDragDropData(data);
    view->removeDragDropData(data);
    view->dragMouseEvent(mouse);
    view->drawDropHint(data, false);

    KelTable& stored = view->getProperties(false);
    EXPECT_EQ(KelAtom(stored.get(kelAtomJavaClassName)), KelAtom("Dial"));
    delete &stored;
}

} // namespace
