// The parent of the range views' tests: a shell over a visible top-level
// window whose procedure is the views' own-window procedure, so that a
// scroll bar's notifications reach its view and a drawn bar paints in it.
// Each paint's asked-for area can be logged.
#pragma once

#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <shell.hpp>
#include <view.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <vector>

class RangeParentWindow {
public:
    RangeParentWindow() = default;
    RangeParentWindow(const RangeParentWindow&) = delete;
    RangeParentWindow& operator=(const RangeParentWindow&) = delete;
    // A test that stops early leaves no window behind.
    ~RangeParentWindow()
    {
        if (fTop)
            close(nullptr);
    }

    void open(long width, long height)
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = procedure;
        wc.lpszClassName = "ViewsRangeParent";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsRangeParent", "", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<int>(width),
                                 static_cast<int>(height), nullptr, nullptr, nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelShell;
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, width, height));
        fTop->showView();
        view() = fTop;
    }
    // The views are taken apart; `child` leaves its parent first.
    void close(KelView* child)
    {
        paints() = nullptr;
        if (child)
            child->unmapParent();
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        view() = nullptr;
        fTop->decrementRefCount();
        fTop = nullptr;
        fWindow = nullptr;
    }
    // The view joins the shell at `bounds`, shown, and maps.
    void insert(KelView* child, const KelRect& bounds)
    {
        fTop->insertChild(KelRef<KelView>(child));
        child->showView();
        child->setBoundsValue(bounds);
        child->mapParent(fTop, nullptr, nullptr);
    }
    static std::vector<RECT>*& paints()
    {
        static std::vector<RECT>* log = nullptr;
        return log;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelShell* fTop { nullptr };

private:
    static KelView*& view()
    {
        static KelView* parent = nullptr;
        return parent;
    }
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT && paints()) {
            RECT r {};
            if (GetUpdateRect(window, &r, FALSE))
                paints()->push_back(r);
        }
        LRESULT result = 0;
        KelRef<KelView> parent(view());
        if (view() && KelView::kelWinProc(result, window, message, wParam, lParam, parent))
            return result;
        return DefWindowProc(window, message, wParam, lParam);
    }
};
