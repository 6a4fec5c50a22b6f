// The design tools' dialog: a shell with a window of its own, in rearrange
// mode, whose top view is an embedded view that places its children
// freely, drawn headless with the built-in font. Views are named for the
// tests' tables; selecting goes through the rearranging shell, which tells
// the rearrangement record as a click does.
#pragma once

#include <embedvw.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <box.hpp>
#include <bulletin.hpp>
#include <view.hpp>
#include <viewtracker.hpp>

#include <enumvalue.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace designtest {

inline std::map<const KelView*, std::string>& names()
{
    static std::map<const KelView*, std::string> table;
    return table;
}

inline std::string nameOf(const KelView* view)
{
    auto found = names().find(view);
    return found == names().end() ? "?" : found->second;
}

inline KelData orientation(long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelOrientation")), value));
}

// A framed, captioned view whose size limits a test sets; it wants the
// size it has.
class Label : public KelView {
public:
    explicit Label(const char* text)
    {
        names()[this] = text;
        setTitle(KelString(text));
        titleIsShowing(true);
        borderIsShowing(true);
    }
    ~Label() override { names().erase(this); }
    void sizeTo(long minWidth, long maxWidth, long minHeight, long maxHeight)
    {
        fLimits = KelRect(minWidth, minHeight, maxWidth, maxHeight);
    }
    long minDrawableWidth() override { return fLimits.left; }
    long maxDrawableWidth() override { return fLimits.right; }
    long minDrawableHeight() override { return fLimits.top; }
    long maxDrawableHeight() override { return fLimits.bottom; }
    bool canBeBiggerThanMax(KelAxis) override { return fBiggerThanMax; }
    bool fBiggerThanMax { false };
    // Minimum width and height, maximum width and height.
    KelRect fLimits { 4, 4, 1000, 1000 };
};

// A window that hands its messages to the views, as a dialog's frame does.
class DialogWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        KelRef<KelView> view(fView ? fView : KelView::getCreateView());
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    KelView* fView { nullptr };
};

// A shell that counts the layouts asked of it.
class DialogShell : public KelShell {
public:
    void requestNewBounds(KelView* requester, bool fromParent) override
    {
        ++fRequests;
        KelShell::requestNewBounds(requester, fromParent);
    }
    int fRequests { 0 };
};

class DesignDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        KelView::fCurrentView = nullptr;
        KelView::fCurrentFocusView = nullptr;
        fShell = new DialogShell;
        fShell->incrementRefCount();
        names()[fShell] = "shell";
        fShell->isOwnWindow(true);
        fShell->setBoundsValue(KelRect(0, 0, kWidth, kHeight));
        fWindow.fView = fShell;
        ASSERT_TRUE(fWindow.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                     kHeight, nullptr, nullptr));
        fShell->setCWnd(&fWindow);
        fShell->showView();
    }
    void TearDown() override
    {
        KelContainer::fRRInfo.fCompressCount = 0;
        if (fShell) {
            fShell->setRearrangeMode(false);
            KelContainer::fRRInfo.noSelection();
            fShell->unmapParent();
        }
        KelView::fCurrentView = nullptr;
        KelView::fCurrentFocusView = nullptr;
        if (fWindow.m_hWnd)
            fWindow.DestroyWindow();
        fWindow.fView = nullptr;
        if (fShell) {
            names().erase(fShell);
            fShell->decrementRefCount();
        }
        KelStyle::deleteStyleList();
        twResetWindows();
        twResetMessageBoxes();
        names().clear();
    }

    // The top view: an embedded view of the given class that places its
    // children freely.
    template <class Top = KelEmbeddedView>
    Top* openTop()
    {
        auto* top = new Top;
        names()[top] = "top";
        KelTable descriptor(4, false, false);
        descriptor.set(KelAtom("Layout Style"), orientation(4));
        descriptor.set(KelAtom("BB Width"), KelData(long(kWidth)));
        descriptor.set(KelAtom("BB Height"), KelData(long(kHeight)));
        descriptor.set(KelAtom("Show Grid"), KelData(false));
        KelTable local(4, false, false);
        top->setProperties(descriptor, local, false);
        top->borderIsShowing(false);
        fShell->insertChild(KelRef<KelView>(top));
        top->setBounds(KelRect(0, 0, kWidth, kHeight), true, true, true);
        fTop = top;
        return top;
    }
    // Maps the tree, shows it and puts the shell in rearrange mode, as
    // the builder opens a dialog for editing.
    void rearrange()
    {
        fTop->mapParent(fShell, fShell->getEditorViewList(), nullptr);
        fTop->showView();
        fShell->setRearrangeMode(true);
        KelContainer::fRRInfo.selectedSetChanged(fShell, true);
    }
    template <class V>
    V* add(KelContainer* parent, V* view, const KelRect& bounds, const char* name = nullptr)
    {
        if (name)
            names()[view] = name;
        view->setBoundsValue(bounds);
        parent->insertChild(KelRef<KelView>(view));
        view->showView();
        return view;
    }
    // A bulletin board with a window of its own once mapped.
    KelBulletinBoard* addBoard(KelContainer* parent, const KelRect& bounds, const char* name)
    {
        auto* board = new KelBulletinBoard;
        names()[board] = name;
        KelTable descriptor(4, false, false);
        descriptor.set(KelAtom("Layout Style"), orientation(4));
        descriptor.set(KelAtom("BB Width"), KelData(bounds.width()));
        descriptor.set(KelAtom("BB Height"), KelData(bounds.height()));
        KelTable local(4, false, false);
        board->setProperties(descriptor, local, false);
        add(parent, board, bounds);
        return board;
    }
    // A box of the given orientation at the bounds, laid out.
    KelContainer* addBox(KelContainer* parent, long style, const KelRect& bounds, const char* name)
    {
        auto* box = new KelBox;
        names()[box] = name;
        KelTable descriptor(4, false, false);
        descriptor.set(KelAtom("Layout Style"), orientation(style));
        KelTable local(4, false, false);
        box->setProperties(descriptor, local, false);
        box->borderIsShowing(false);
        add(parent, box, bounds);
        return box;
    }
    void select(std::initializer_list<KelView*> views)
    {
        for (KelView* view : views)
            fShell->rrAddSelectedView(view, false);
    }
    // Sizes the window so that the shell's drawable area is `width` x
    // `height` and puts the top view there. The shell lays its children out
    // and clips them inside its margin, so a top view placed at the window's
    // origin would lose its first pixels under the margin.
    void fitTop(KelView* top, long width, long height)
    {
        const long windowWidth = width + fShell->getOutlineWidth();
        const long windowHeight = height + fShell->getOutlineHeight();
        SetWindowPos(fWindow.m_hWnd, nullptr, 0, 0, windowWidth, windowHeight, SWP_NOMOVE | SWP_NOZORDER);
        fShell->setBoundsValue(KelRect(0, 0, windowWidth, windowHeight));
        const KelRect area = fShell->getDrawableBounds();
        top->setBounds(KelRect(area.left, area.top, area.left + width, area.top + height), true, true, false);
    }
    void paint()
    {
        fShell->invalidateView(true);
        UpdateWindow(fWindow.m_hWnd);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    static std::string order(KelContainer* container)
    {
        std::string text;
        for (long i = 0; i < container->numChildren(); ++i)
            text += (i ? " " : "") + nameOf(container->childView(i));
        return text;
    }
    static std::string bounds(const KelView* view)
    {
        const KelRect& b = view->getBounds();
        std::ostringstream text;
        text << b.left << "," << b.top << " " << b.width() << "x" << b.height();
        return text.str();
    }
    std::string selected() const
    {
        std::string text;
        for (long i = 0; i < fShell->getNumSelect(); ++i)
            text += (i ? " " : "") + nameOf(fShell->getSelect(i));
        return text;
    }

    static constexpr long kWidth = 240;
    static constexpr long kHeight = 160;
    DialogWindow fWindow;
    DialogShell* fShell { nullptr };
    KelContainer* fTop { nullptr };
};

} // namespace designtest

namespace designtest {

// A shell opened for editing, which has no window, put into one of its own
// whose drawable area is `width` x `height`, its top view mapped and shown
// there.
inline void attachShellWindow(DialogWindow& window, KelShell& shell, long width, long height)
{
    KelView* top = shell.childView(0);
    ASSERT_NE(top, nullptr);
    const long windowWidth = width + shell.getOutlineWidth();
    const long windowHeight = height + shell.getOutlineHeight();
    shell.isOwnWindow(true);
    window.fView = &shell;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "design", WS_POPUP | WS_VISIBLE, 0, 0,
                                windowWidth, windowHeight, nullptr, nullptr));
    shell.setCWnd(&window);
    shell.setBoundsValue(KelRect(0, 0, windowWidth, windowHeight));
    top->mapParent(&shell, shell.getEditorViewList(), nullptr);
    const KelRect area = shell.getDrawableBounds();
    top->setBounds(KelRect(area.left, area.top, area.left + width, area.top + height), true, true, false);
    top->showView();
}

// A shell of its own, held counted, in a top-level window at the screen
// rectangle, for tests whose drawing crosses windows.
inline DialogShell* openTopShell(DialogWindow& window, const char* title, const KelRect& at)
{
    auto* shell = new DialogShell;
    shell->incrementRefCount();
    shell->isOwnWindow(true);
    shell->setBoundsValue(KelRect(0, 0, at.width(), at.height()));
    window.fView = shell;
    window.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), title, WS_POPUP | WS_VISIBLE, static_cast<int>(at.left),
                    static_cast<int>(at.top), static_cast<int>(at.width()), static_cast<int>(at.height()), nullptr,
                    nullptr);
    shell->setCWnd(&window);
    shell->showView();
    return shell;
}

inline void closeTopShell(DialogWindow& window, DialogShell* shell)
{
    shell->unmapParent();
    shell->setCWnd(nullptr);
    window.fView = nullptr;
    window.DestroyWindow();
    shell->decrementRefCount();
}

inline void detachShellWindow(DialogWindow& window, KelShell& shell)
{
    shell.childView(0)->unmapParent();
    shell.setCWnd(nullptr);
    window.fView = nullptr;
    window.DestroyWindow();
}

} // namespace designtest

// The views tests' comparison of golden pictures, compiled into the tests
// with their folder named as this one.
void expectViewsGolden(HWND window, const std::string& name);

namespace designtest {

// The window's pixels against builder/design/tests/data/<name>.png;
// TW_REGENERATE_GOLDEN=1 writes the picture instead (review it).
inline void expectDesignGolden(HWND window, const std::string& name)
{
    expectViewsGolden(window, name);
}

} // namespace designtest
