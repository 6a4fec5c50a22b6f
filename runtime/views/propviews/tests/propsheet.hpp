// The property list view's tests' sheet: a shell window named per shell,
// a framework whose registry table the separator is stored in, and the
// fixture table object of every value type shown in a mapped view.
#pragma once

#include <proplist.hpp>
#include <shell.hpp>
#include <style.hpp>

#include "tests/fixtures/proptable.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <font.hpp>
#include <framewk.hpp>
#include <regtab.hpp>

#include <kelmessages.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/messages.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "tempfolder.hpp"

// Sets up a live window tree around one property list so that tests can drive it through window
// messages. SetUp resets the shared window and registry state, installs the global framework,
// styles and title font hook, then opens a shell window while the fixture object is still unshown.
// A test calls make first and then show; the row, selection and message helpers go through the
// list pointer that make fills. TearDown takes the view tree down before it removes the globals
// the views were built on.
class NamedShell : public KelShell {
public:
    KelString getWindowName() override { return KelString(fName.c_str(), 0); }
    std::string fName { "Sheet::One" };
};

// Routes window messages to a view before the native default. With fView null it falls back to
// whatever getCreateView answers.
class ShellWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // The reference is held until the message is done, so a handler that drops the view does
        // not free it in mid-call.
        KelRef<KelView> view(fView ? fView : KelView::getCreateView());
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    KelView* fView { nullptr };
};

// Each call makes a new table object over the same key, so stored values are shared through the
// registry and not through the object.
class RegistryFrame : public KelFramework {
public:
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Property Tests", 0), HKEY_CURRENT_USER));
    }
};

// A null node or a null name reads as "-", so no std::string is built from a null pointer.
inline std::string nameOf(KelPropertyNode* node)
{
    const char* name = node ? node->getName().str() : nullptr;
    return name ? name : "-";
}

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        twResetMessageBoxes();
        fDir = testing_support::makeTempFolder("/tmp/proprows-tests-XXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
        twResetRegistry();
        fFrame = new RegistryFrame;
        KelFramework::fMainFrame = fFrame;
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        KelFont::getFontInfoFunc = viewsTitleFontInfo;
        KelView::fCurrentView = nullptr;
        fShell = new NamedShell;
        // This count belongs to the fixture and is given back in TearDown, which still uses the
        // shell after its window has gone.
        fShell->incrementRefCount();
        fShell->isOwnWindow(true);
        fShell->setBoundsValue(KelRect(0, 0, 300, 320));
        // Set before CreateEx, because messages already arrive at WindowProc while the window is
        // being created.
        fWindow.fView = fShell;
        ASSERT_TRUE(fWindow.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "sheet", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                     320, nullptr, nullptr));
        fShell->setCWnd(&fWindow);
        fShell->showView();
        fObject = new ViewsPropertyTable;
        fObject->incrementRefCount();
    }
    void TearDown() override
    {
        if (fList)
            fList->unmapParent();
        KelView::fCurrentView = nullptr;
        if (fWindow.m_hWnd)
            fWindow.DestroyWindow();
        // Cleared before the shell is dismantled, so the window object keeps no pointer to a
        // released view.
        fWindow.fView = nullptr;
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
        // The view owned every table it took; one it never took is ours.
        if (!fTook)
            delete fObject->fShown;
        fObject->decrementRefCount();
        KelFont::getFontInfoFunc = nullptr;
        KelStyle::deleteStyleList();
        KelFramework::fMainFrame = nullptr;
        fFrame = KelRef<KelFramework>();
        ::unsetenv("TW_CONFIG_DIR");
        twResetRegistry();
        std::filesystem::remove_all(fDir);
        twResetWindows();
    }

    // Call once per test. A null helpPath leaves the key out of the table altogether, which
    // differs from storing an empty path.
    KelPropertyListView& make(long width = 260, long height = 300, const char* helpPath = nullptr)
    {
        KelTable instance;
        instance.set(KelAtom("Client Edge"), KelData(false));
        if (helpPath)
            instance.set(KelAtom("HTML Help Path"), KelData(KelString(helpPath)));
        KelTable local;
        fList = new KelPropertyListView;
        fList->setProperties(instance, local, false);
        fShell->insertChild(fList);
        fList->showView();
        fList->mapParent(fShell, nullptr, nullptr);
        fList->setBounds(KelRect(0, 0, width, height), true, true, false);
        return *fList;
    }
    void show()
    {
        fList->invalidatePropertyTable(fObject);
        fTook = true;
    }
    HWND list() { return fList->GetSafeHwnd(); }
    long rows() { return fList->getItemCount(); }
    // The names the list shows, indented by level.
    std::vector<std::string> shown()
    {
        std::vector<std::string> names;
        for (long i = 0; i < rows(); ++i) {
            KelPropertyNode* node = fList->nodeAt(i);
            names.push_back(std::string(node ? 2 * node->fLevel : 0, ' ') + nameOf(node));
        }
        return names;
    }
    // Answers the first match, so of two rows with one name the lower one is not reachable here;
    // -1 means no such row.
    long rowOf(const std::string& name)
    {
        for (long i = 0; i < rows(); ++i)
            if (nameOf(fList->nodeAt(i)) == name)
                return i;
        return -1;
    }
    // The row becomes current as the list paints it selected.
    void select(long row)
    {
        // LB_SETCURSEL sends no selection notification, so the current row is set by hand on the
        // next line.
        SendMessage(list(), LB_SETCURSEL, WPARAM(row), 0);
        fList->fCurrentSelected = row;
        fList->invalidatePropertyView(nullptr, false);
    }
    void toggle(const std::string& name)
    {
        long row = rowOf(name);
        ASSERT_GE(row, 0) << name;
        // Keeps the node alive while the tree change rebuilds rows.
        KelRef<KelPropertyNode> node(fList->nodeAt(row));
        fList->changeTreeNode(node, row, nullptr, false);
    }
    // The posted messages of the list, handled; how many there were.
    int pump()
    {
        int handled = 0;
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd == list()
                && (message.message == KEL_PROPERTYSHEET_INVALIDATE || message.message == KEL_PROPERTYSHEET_DELETE))
                ++handled;
            DispatchMessage(&message);
            // Stops at the 51st counted message, so a list that keeps posting to itself fails a
            // test instead of hanging it.
            if (handled > 50)
                break;
        }
        return handled;
    }

    std::string fDir;
    KelRef<KelFramework> fFrame;
    ShellWindow fWindow;
    NamedShell* fShell { nullptr };
    KelPropertyListView* fList { nullptr };
    ViewsPropertyTable* fObject { nullptr };
    bool fTook { false };
};
