// Window classes, the window tree and z-order, window longs, texts,
// properties and subclassing, the creation hook, and what handles guarantee:
// a destroyed window's handle stays invalid, another process's handle is
// never taken for a window of this one.
#include "wintest.hpp"

#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Makes a module handle out of a number. The tests need handles that differ from each other, not
// loaded modules.
HINSTANCE module(std::uintptr_t value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

// Answers WM_USER with its own letter, so one SendMessage tells which class a window was made
// from. procB does the same with another letter.
LRESULT CALLBACK procA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return 'A';
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK procB(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return 'B';
    return DefWindowProc(window, message, wParam, lParam);
}

ATOM registerClass(const char* name, WNDPROC proc, HINSTANCE instance, int classExtra = 0, int windowExtra = 0)
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name;
    windowClass.cbClsExtra = classExtra;
    windowClass.cbWndExtra = windowExtra;
    return RegisterClass(&windowClass);
}

HWND plain(const char* className, HINSTANCE instance, DWORD style = WS_POPUP, HWND parent = nullptr)
{
    return CreateWindowEx(0, className, "", style, 0, 0, 10, 10, parent, nullptr, instance, nullptr);
}

// The handle's top ten bits name the process that made it.
HWND withOtherProcess(HWND window)
{
    auto bits = reinterpret_cast<std::uintptr_t>(window);
    std::uintptr_t tag = bits >> 22;
    // Gives another tag for each tag, within 1 to 1022: 5 becomes 6, and 1022 wraps to 1. The
    // result is never 0 and never the tag that went in.
    std::uintptr_t other = tag % 1022 + 1;
    // The lower 22 bits stay as they are, so code that ignored the tag would arrive at this
    // process's own window.
    return reinterpret_cast<HWND>((bits & 0x003FFFFF) | other << 22);
}

// Lists the children from the top of the z-order to the bottom, so tests can compare the order as
// well as the members.
std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

std::vector<HWND> ownTopLevel()
{
    std::vector<HWND> found;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        found.push_back(window);
    return found;
}

} // namespace

using Windows = WindowTest;

TEST_F(Windows, ClassesAreFoundByModuleThenByNameThenAmongTheSystemsOwn)
{
    ASSERT_NE(registerClass("Shared", procA, module(0x1000)), 0);
    ASSERT_NE(registerClass("shared", procB, module(0x2000)), 0) << "another module may use the name";
    SetLastError(0);
    // Within one module names are compared without case, so this clashes with "Shared". The same
    // letters under module 0x2000 did not.
    EXPECT_EQ(registerClass("SHARED", procB, module(0x1000)), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    struct Case {
        HINSTANCE instance;
        LRESULT answer;
    };
    // Module 0x3000 registered nothing. Its window gets the class from module 0x1000, the first
    // one registered under that name, and not 0x2000's.
    const Case cases[] = { { module(0x1000), 'A' }, { module(0x2000), 'B' }, { module(0x3000), 'A' } };
    for (const Case& c : cases) {
        HWND window = plain("Shared", c.instance);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), c.answer) << c.instance;
        DestroyWindow(window);
    }

    char name[32];
    HWND button = plain("bUtToN", nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetClassName(button, name, sizeof name), 6);
    EXPECT_STREQ(name, "Button") << "the name as registered";
    // A buffer of 4 takes three characters and the terminator, and the return value counts the
    // characters alone.
    EXPECT_EQ(GetClassName(button, name, 4), 3);
    EXPECT_STREQ(name, "But");
}

TEST_F(Windows, ASystemClassCanBeSuperclassed)
{
    WNDCLASS listBox {};
    // The class data is taken over as a whole, procedure included; then just the style, name and
    // module are changed. Registered again, it makes a class that behaves as a list box under a
    // name of its own.
    ASSERT_TRUE(GetClassInfo(nullptr, "Listbox", &listBox));
    EXPECT_TRUE(listBox.style & CS_DBLCLKS);
    EXPECT_EQ(listBox.hInstance, nullptr);
    listBox.style |= CS_HREDRAW;
    listBox.lpszClassName = "KEL Redraw LB";
    listBox.hInstance = module(0x1000);
    ASSERT_NE(RegisterClass(&listBox), 0);
    HWND window = plain("KEL Redraw LB", module(0x1000));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetClassLong(window, GCL_STYLE), listBox.style);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetClassLong(window, GCL_WNDPROC)), listBox.lpfnWndProc);
    SetLastError(0);
    EXPECT_FALSE(UnregisterClass("ListBox", nullptr)) << "the system's classes stay";
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(Windows, RegistrationAndUnregistrationRefuseWhatTheyCannotDo)
{
    WNDCLASS base {};
    base.lpfnWndProc = procA;
    base.lpszClassName = "Bad";
    struct Case {
        const char* what;
        void (*spoil)(WNDCLASS&);
    };
    // Each case spoils one field of a copy of a class that is otherwise acceptable, so the error
    // can be put down to that field.
    const Case cases[] = {
        { "no name", [](WNDCLASS& c) { c.lpszClassName = nullptr; } },
        { "an empty name", [](WNDCLASS& c) { c.lpszClassName = ""; } },
        { "class bytes not a multiple of 4", [](WNDCLASS& c) { c.cbClsExtra = 3; } },
        { "window bytes beyond 40", [](WNDCLASS& c) { c.cbWndExtra = 44; } },
        { "negative bytes", [](WNDCLASS& c) { c.cbWndExtra = -4; } },
    };
    for (const Case& c : cases) {
        WNDCLASS spoiled = base;
        c.spoil(spoiled);
        SetLastError(0);
        EXPECT_EQ(RegisterClass(&spoiled), 0) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
    }
    WNDCLASSEX wrongSize {};
    // The size of the older, shorter structure. The second call differs in cbSize alone and
    // succeeds, and it also leaves the class "Bad" registered for the steps below.
    wrongSize.cbSize = sizeof(WNDCLASS);
    wrongSize.lpfnWndProc = procA;
    wrongSize.lpszClassName = "Bad";
    EXPECT_EQ(RegisterClassEx(&wrongSize), 0);
    wrongSize.cbSize = sizeof(WNDCLASSEX);
    EXPECT_NE(RegisterClassEx(&wrongSize), 0);

    // The class cannot go while a window uses it. Once the window is destroyed the module still
    // has to match, while the case of the name does not; after that, creation no longer finds the
    // class.
    HWND window = plain("Bad", nullptr);
    SetLastError(0);
    EXPECT_FALSE(UnregisterClass("Bad", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(window);
    EXPECT_FALSE(UnregisterClass("Bad", module(0x1000))) << "another module's name";
    EXPECT_TRUE(UnregisterClass("bad", nullptr));
    EXPECT_EQ(plain("Bad", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Windows, ClassLongsAndClassBytes)
{
    // Eight class bytes hold two longs, at offsets 0 and 4.
    ATOM atom = registerClass("WithBytes", procA, nullptr, 8);
    ASSERT_NE(atom, 0);
    HWND window = plain(MAKEINTATOM(atom), nullptr);
    ASSERT_NE(window, nullptr) << "an atom names the class";
    EXPECT_EQ(GetClassLong(window, GCW_ATOM), atom);
    // SetClassLong returns the previous value, so 0 here and below means that nothing was stored
    // before, not that the call failed.
    EXPECT_EQ(SetClassLong(window, GCL_STYLE, CS_DBLCLKS), 0u);
    EXPECT_EQ(GetClassLong(window, GCL_STYLE), DWORD(CS_DBLCLKS));
    HICON icon = reinterpret_cast<HICON>(0x5000);
    EXPECT_EQ(SetClassLong(window, GCL_HICON, reinterpret_cast<LONG>(icon)), 0u);
    EXPECT_EQ(SetClassLong(window, GCL_HICONSM, reinterpret_cast<LONG>(icon)), 0u);
    EXPECT_EQ(GetClassLong(window, GCL_HICON), reinterpret_cast<DWORD>(icon));
    EXPECT_EQ(GetClassLong(window, GCL_HICONSM), reinterpret_cast<DWORD>(icon));
    EXPECT_EQ(SetClassLong(window, 4, 77), 0u);
    EXPECT_EQ(GetClassLong(window, 4), 77u);
    HWND sibling = plain("WithBytes", nullptr);
    EXPECT_EQ(GetClassLong(sibling, 4), 77u) << "class bytes belong to the class";
    // Offset 8 starts past the end, a long at 5 would reach byte 9 of 8, and -99 is no known
    // index.
    for (int index : { 8, 5, -99 }) {
        SetLastError(0);
        EXPECT_EQ(GetClassLong(window, index), 0u) << index;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX) << index;
    }
    SetLastError(0);
    // The atom could be read above but cannot be changed: it identifies the class.
    EXPECT_EQ(SetClassLong(window, GCW_ATOM, 1), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(Windows, WindowLongsAndWindowBytes)
{
    HWND owner = make("owner", WS_POPUP, 0, 0, 10, 10);
    HWND window = make("window", WS_POPUP, 0, 0, 10, 10);
    // For a child the menu argument carries its identifier, which is why 42 comes back from GWL_ID
    // and GetDlgItem finds the window by it.
    HWND child = make("child", WS_CHILD, 0, 0, 10, 10, window, 0, reinterpret_cast<HMENU>(42));
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 42);
    EXPECT_EQ(GetDlgItem(window, 42), child);
    EXPECT_EQ(GetWindowLong(window, GWL_USERDATA), 0);
    EXPECT_EQ(SetWindowLong(window, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLong(window, GWL_USERDATA), 1234);
    EXPECT_EQ(SetWindowLong(window, 4, -5), 0);
    EXPECT_EQ(GetWindowLong(window, 4), -5);
    // Writing the long at offset 4 leaves the one at offset 0 alone.
    EXPECT_EQ(GetWindowLong(window, 0), 0);
    SetLastError(0);
    EXPECT_EQ(GetWindowLong(window, 8), 0) << "the class gives eight bytes";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    // On a pop-up GWL_HWNDPARENT sets the owner and returns the former one, here none. On a child
    // the same index reads the parent.
    EXPECT_EQ(SetWindowLong(window, GWL_HWNDPARENT, reinterpret_cast<LONG>(owner)), 0);
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
    EXPECT_EQ(GetParent(window), owner) << "a pop-up's parent is its owner";
    EXPECT_EQ(GetWindowLong(child, GWL_HWNDPARENT), reinterpret_cast<LONG>(window));
}

TEST_F(Windows, SubclassingThroughTheWindowProcedure)
{
    // Static, because a lambda that captures cannot become a window procedure.
    static WNDPROC previous = nullptr;
    static std::vector<UINT> seen;
    // The vector outlives the test, so a repeated run in the same process would otherwise begin
    // with old messages.
    seen.clear();
    HWND window = make("window", WS_POPUP, 0, 0, 10, 10);
    auto sub = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        seen.push_back(message);
        if (message == WM_GETTEXT) {
            std::snprintf(reinterpret_cast<LPSTR>(lParam), wParam, "%s", "own text");
            // The answer to WM_GETTEXT is the length without the terminator: "own text" has 8
            // characters.
            return 8;
        }
        return CallWindowProc(previous, hwnd, message, wParam, lParam);
    };
    // The plus sign turns the lambda into a plain function pointer. The old procedure that comes
    // back must be kept, as the new one passes on to it what it does not answer.
    previous = reinterpret_cast<WNDPROC>(SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(+sub)));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLong(window, GWL_WNDPROC)), +sub);
    EXPECT_TRUE(SetWindowText(window, "stored"));
    char buffer[32];
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "own text") << "GetWindowText asks the window";
    EXPECT_EQ(seen, (std::vector<UINT> { WM_SETTEXT, WM_GETTEXT }));

    // With the first procedure back, the text is "stored": WM_SETTEXT had reached it through
    // CallWindowProc while the window was subclassed.
    SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(previous));
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "stored") << "the first procedure kept the text";
    EXPECT_EQ(GetWindowTextLength(window), 6);
    EXPECT_EQ(GetWindowText(window, buffer, 4), 3);
    EXPECT_STREQ(buffer, "sto");
}

TEST_F(Windows, PropertiesByNameAndByAtomGoWithTheWindow)
{
    HWND window = make("window", WS_POPUP, 0, 0, 10, 10);
    HANDLE one = reinterpret_cast<HANDLE>(1);
    HANDLE two = reinterpret_cast<HANDLE>(2);
    EXPECT_TRUE(SetProp(window, "KelPrevWndProc", one));
    EXPECT_TRUE(SetProp(window, MAKEINTATOM(0xC123), two));
    EXPECT_EQ(GetProp(window, "kelprevwndproc"), one);
    EXPECT_EQ(GetProp(window, MAKEINTATOM(0xC123)), two);
    EXPECT_EQ(GetProp(window, "KelControllerView"), nullptr);
    // Setting a name that exists, in whatever case, replaces its value and adds no second entry:
    // removal returns the new value, and after it nothing is found.
    EXPECT_TRUE(SetProp(window, "KELPREVWNDPROC", two));
    EXPECT_EQ(RemoveProp(window, "KelPrevWndProc"), two);
    EXPECT_EQ(GetProp(window, "KelPrevWndProc"), nullptr);
    // The property set by atom was not removed before, so the next check shows that it went with
    // the window. A destroyed window takes no new ones either.
    DestroyWindow(window);
    EXPECT_EQ(GetProp(window, MAKEINTATOM(0xC123)), nullptr);
    EXPECT_FALSE(SetProp(window, "Late", one));
}

TEST_F(Windows, ChildrenAndTopLevelWindowsKeepTheirZOrder)
{
    HWND parent = make("parent", WS_POPUP, 0, 0, 100, 100);
    HWND a = make("a", WS_CHILD, 0, 0, 10, 10, parent);
    HWND b = make("b", WS_CHILD, 0, 0, 10, 10, parent);
    HWND c = make("c", WS_CHILD, 0, 0, 10, 10, parent);
    EXPECT_EQ(children(parent), (std::vector<HWND> { a, b, c })) << "a new child goes to the bottom";
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(children(parent), (std::vector<HWND> { c, a, b }));
    // The second argument names the window that goes directly above the moved one, so c lands
    // under b.
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(children(parent), (std::vector<HWND> { a, b, c }));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(children(parent), (std::vector<HWND> { b, c, a }));
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), b);

    HWND owner = make("owner", WS_POPUP, 0, 0, 10, 10);
    HWND owned = make("owned", WS_POPUP, 0, 0, 10, 10, owner);
    HWND topmost = make("topmost", WS_POPUP, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
    HWND other = make("other", WS_POPUP, 0, 0, 10, 10);
    // Unlike children, new top-level windows go to the top, yet other stays below the topmost
    // window made before it. Read from the right, the list shows the rest in the order of their
    // creation.
    EXPECT_EQ(ownTopLevel(), (std::vector<HWND> { topmost, other, owned, owner, parent }));
    // Raising the owner takes its owned window along. Both pass other, and owned keeps its place
    // directly above owner.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ownTopLevel(), (std::vector<HWND> { topmost, owned, owner, other, parent }))
        << "an owned window stays above its owner; topmost ones above all";
    // Losing the topmost state puts a window at the top of the ordinary ones, here above owned.
    // The style bit in GWL_EXSTYLE has to follow both changes.
    SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(ownTopLevel(), (std::vector<HWND> { other, topmost, owned, owner, parent }));
    EXPECT_TRUE(GetWindowLong(other, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLong(topmost, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Windows, SetParentMovesAWindowAndRefusesCycles)
{
    HWND first = make("first", WS_POPUP, 0, 0, 100, 100);
    HWND second = make("second", WS_POPUP, 200, 0, 100, 100);
    HWND child = make("child", WS_CHILD, 5, 5, 10, 10, first);
    HWND inner = make("inner", WS_CHILD, 1, 1, 2, 2, child);
    // Already there before the move, so the order of the two children shows where SetParent
    // inserts.
    HWND existing = make("existing", WS_CHILD, 0, 0, 10, 10, second);
    EXPECT_EQ(SetParent(child, second), first);
    EXPECT_EQ(children(second), (std::vector<HWND> { child, existing })) << "at the top of its new siblings";
    EXPECT_TRUE(IsChild(second, inner));
    EXPECT_FALSE(IsChild(first, inner));
    // The position 5,5 relative to the parent is kept, and second starts at 200,0, which gives
    // 205,5.
    EXPECT_EQ(text(rectOf(child)), "205,5-215,15") << "the same place in the new parent";
    // Neither the window itself nor one of its descendants may become its parent, as the tree
    // would then contain a loop.
    for (HWND cycle : { child, inner }) {
        SetLastError(0);
        EXPECT_EQ(SetParent(child, cycle), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // A null parent makes it a top-level window and puts it at the top of those. The return value
    // is again the former parent.
    EXPECT_EQ(SetParent(child, nullptr), second);
    EXPECT_EQ(GetTopWindow(nullptr), child);
    EXPECT_EQ(GetParent(child), nullptr);
}

TEST_F(Windows, EnumChildWindowsWalksDescendantsInZOrder)
{
    HWND root = make("root", WS_POPUP, 0, 0, 100, 100);
    HWND a = make("a", WS_CHILD, 0, 0, 10, 10, root);
    HWND a1 = make("a1", WS_CHILD, 0, 0, 10, 10, a);
    HWND b = make("b", WS_CHILD, 0, 0, 10, 10, root);
    HWND b1 = make("b1", WS_CHILD, 0, 0, 10, 10, b);
    struct Walk {
        std::vector<HWND> seen;
        HWND stopAt;
    };
    auto visit = [](HWND window, LPARAM data) -> BOOL {
        auto* walk = reinterpret_cast<Walk*>(data);
        walk->seen.push_back(window);
        // Returning FALSE ends the walk, and EnumChildWindows passes that result on. A null stopAt
        // matches no window, so the first walk runs to its end.
        return window != walk->stopAt;
    };
    Walk all { {}, nullptr };
    EXPECT_TRUE(EnumChildWindows(root, visit, reinterpret_cast<LPARAM>(&all)));
    // Each child's own descendants come before its next sibling.
    EXPECT_EQ(all.seen, (std::vector<HWND> { a, a1, b, b1 }));
    Walk stopped { {}, a1 };
    EXPECT_FALSE(EnumChildWindows(root, visit, reinterpret_cast<LPARAM>(&stopped)));
    EXPECT_EQ(stopped.seen, (std::vector<HWND> { a, a1 }));

    auto destroyB = [](HWND window, LPARAM data) -> BOOL {
        auto* seen = reinterpret_cast<std::vector<HWND>*>(data);
        seen->push_back(window);
        // On the first visit, to a, its next sibling b is destroyed, and b1 goes with it. The walk
        // has to notice that both are gone before it calls back for them.
        if (seen->size() == 1)
            DestroyWindow(GetWindow(window, GW_HWNDNEXT));
        return TRUE;
    };
    std::vector<HWND> seen;
    EnumChildWindows(root, destroyB, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND> { a, a1 })) << "windows that went during the walk are skipped";
}

TEST_F(Windows, CreationRefusesWhatItCannotMake)
{
    // Gives the last case a parent handle that was valid once and no longer is.
    HWND gone = make("gone", WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);
    struct Case {
        const char* className;
        DWORD style;
        HWND parent;
        DWORD error;
    };
    // The last two cases use the registered test class, so the lookup of the class succeeds and
    // the error concerns the parent.
    const Case cases[] = {
        { "NoSuchClass", WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS },
        { nullptr, WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS },
        { kTestClass, WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD },
        { kTestClass, WS_CHILD, gone, ERROR_INVALID_WINDOW_HANDLE },
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CreateWindowEx(0, c.className, "", c.style, 0, 0, 1, 1, c.parent, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), c.error) << (c.className ? c.className : "(null)");
    }
    HWND first = make("first", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    HWND second = make("second", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    // On a screen of 1024 by 768 the size is 768 by 576, so from 16,16 it ends at 784,592. The
    // second window keeps the size and starts 20 further right and down.
    EXPECT_EQ(text(rectOf(first)), "16,16-784,592") << "three quarters of the screen";
    EXPECT_EQ(text(rectOf(second)), "36,36-804,612") << "on a cascade";
    // CW_USEDEFAULT has no such meaning for a child, whose client area comes out empty.
    HWND child = make("child", WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, first);
    RECT client {};
    GetClientRect(child, &client);
    EXPECT_EQ(text(client), "0,0-0,0");
}

TEST_F(Windows, TheCreationHookSeesTheWindowBeforeAnyMessage)
{
    struct Seen {
        HWND hooked { nullptr };
        std::vector<UINT> messages;
    };
    // Static because the two lambdas below must stay free of captures to serve as plain functions.
    // It is reset for the case that the test runs again.
    static Seen seen;
    seen = Seen {};
    static WNDPROC classProc = nullptr;
    auto attached = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        seen.messages.push_back(message);
        return CallWindowProc(classProc, window, message, wParam, lParam);
    };
    // Runs inside CreateWindowEx, when the handle already counts as a window but no message has
    // been sent. Replacing the procedure here is what lets it see the creation messages from the
    // first one on.
    auto hook = [](HWND window, CREATESTRUCT* create, void* data) {
        seen.hooked = window;
        EXPECT_TRUE(IsWindow(window));
        EXPECT_STREQ(create->lpszName, "hooked");
        // The data pointer carries the procedure to attach. The one it replaces must be stored at
        // once, because the creation messages that follow are passed on to it.
        classProc = reinterpret_cast<WNDPROC>(
            SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(reinterpret_cast<WNDPROC>(data))));
    };
    twSetCreateHook(TwCreateHookSlot { hook, reinterpret_cast<void*>(+attached) });
    HWND window = CreateWindowEx(0, kTestClass, "hooked", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    // Empties the slot, so that windows created later are not given this test's procedure.
    twSetCreateHook(TwCreateHookSlot { nullptr, nullptr });
    EXPECT_EQ(seen.hooked, window);
    ASSERT_GE(seen.messages.size(), 4u);
    // WM_GETMINMAXINFO comes before WM_NCCREATE, so a procedure that sets up its state in
    // WM_NCCREATE has to cope with a message before that.
    EXPECT_EQ(seen.messages[0], WM_GETMINMAXINFO);
    EXPECT_EQ(seen.messages[1], WM_NCCREATE);
    EXPECT_EQ(seen.messages[2], WM_NCCALCSIZE);
    EXPECT_EQ(seen.messages[3], WM_CREATE);
}

TEST_F(Windows, ADestroyedWindowsHandleStaysInvalid)
{
    HWND first = make("first", WS_POPUP, 0, 0, 10, 10);
    // Leaves a message waiting in the queue, so that the PeekMessage below can show whether
    // destruction removed it.
    ASSERT_TRUE(PostMessage(first, WM_USER, 0, 0));
    ASSERT_TRUE(DestroyWindow(first));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "its messages went with it";
    // Far more windows than the table has slots come and go; none of them
    // may get the old handle. (Children: the quickest windows to make.)
    HWND parent = make("parent", WS_POPUP, 0, 0, 10, 10);
    for (int i = 0; i < 20000; ++i) {
        // WS_EX_NOPARENTNOTIFY spares the parent a message for each child that comes or goes.
        HWND window = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kTestClass, "", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(window, first) << i;
        DestroyWindow(window);
    }
    // Checked again after the many creations, since a slot that is in use again must not bring the
    // old handle back to life.
    EXPECT_FALSE(IsWindow(first));
    SetLastError(0);
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // Sending to the dead handle gives 0, although the window would have answered with the length
    // of its text.
    EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(first));
}

TEST_F(Windows, AnotherProcesssHandleIsNeverTakenForOneOfOurs)
{
    HWND window = make("window", WS_POPUP, 0, 0, 10, 10);
    HWND foreign = withOtherProcess(window);
    ASSERT_NE(foreign, window);
    EXPECT_FALSE(IsWindow(foreign));
    struct Call {
        const char* what;
        bool (*call)(HWND);
    };
    // Some of these calls may return 0 or null when they succeed: SetWindowLong returns the old
    // value, ShowWindow the former visibility. Each entry therefore also counts as successful when
    // no error was set, and just a failure that reports an error passes.
    const Call calls[] = {
        { "SetWindowText", [](HWND w) { return SetWindowText(w, "changed") != FALSE; } },
        { "SetWindowLong", [](HWND w) { return SetWindowLong(w, GWL_USERDATA, 9) != 0 || GetLastError() == 0; } },
        { "DestroyWindow", [](HWND w) { return DestroyWindow(w) != FALSE; } },
        { "ShowWindow", [](HWND w) { return ShowWindow(w, SW_SHOW) != FALSE || GetLastError() == 0; } },
        { "SetParent", [](HWND w) { return SetParent(w, nullptr) != nullptr || GetLastError() == 0; } },
    };
    for (const Call& c : calls) {
        SetLastError(0);
        EXPECT_FALSE(c.call(foreign)) << c.what;
        // A foreign handle gives ERROR_ACCESS_DENIED, which tells it apart from a stale handle of
        // this process with its ERROR_INVALID_WINDOW_HANDLE.
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << c.what;
    }
    EXPECT_EQ(SendMessage(foreign, WM_USER, 0, 0), 0);
    char buffer[16];
    // The foreign handle shares its lower bits with this window, so a call that disregarded the
    // process tag would show here as a changed text, a changed user value or a destroyed window.
    GetWindowText(window, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "window") << "the window of this process is untouched";
    EXPECT_EQ(GetWindowLong(window, GWL_USERDATA), 0);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Windows, AThreadsWindowsGoWithTheThread)
{
    HWND parent = make("parent", WS_POPUP, 0, 0, 100, 100);
    HWND fromThread = nullptr;
    HWND childFromThread = nullptr;
    // Joining at once means that the thread has ended, and its windows with it, before the handles
    // are looked at.
    std::thread([&] {
        fromThread = make("thread", WS_POPUP, 0, 0, 10, 10);
        // Owned by the thread although its parent belongs to the test's own. The parent's thread
        // sits in join, so a notification sent to it would wait for an answer that cannot come;
        // WS_EX_NOPARENTNOTIFY avoids that.
        childFromThread = make("thread.child", WS_CHILD, 0, 0, 10, 10, parent, WS_EX_NOPARENTNOTIFY);
        SetLastError(0);
        EXPECT_FALSE(DestroyWindow(parent)) << "only its own thread destroys a window";
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }).join();
    EXPECT_FALSE(IsWindow(fromThread));
    EXPECT_FALSE(IsWindow(childFromThread));
    // The parent must not keep a link to the vanished child, and it survives itself because it
    // belongs to another thread.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    EXPECT_TRUE(IsWindow(parent));
}
