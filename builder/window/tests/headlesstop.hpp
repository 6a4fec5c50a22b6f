// A window of the test's own with a container over it, drawn headless with
// the built-in fonts and fresh styles, for the tabs' and lists' pictures:
// the container's window hands the controls' messages to the views, and
// their notifications back to them as a shell does.
#pragma once

#include <containe.hpp>
#include <style.hpp>
#include <view.hpp>

#include <kelmessages.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/window.hpp>

namespace tabtest {

class HeadlessTop {
public:
    HeadlessTop(long width, long height)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "BuilderWindowTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "BuilderWindowTest", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, width, height));
        fTop->showView();
        parentView() = fTop;
    }
    ~HeadlessTop()
    {
        parentView() = nullptr;
        // A view the test gave the focus stays counted by it: let it go,
        // and let the container forget this window object, so that nothing
        // names the window after the test.
        KelView::fCurrentFocusView = nullptr;
        fTop->setCWnd(nullptr);
        fTop->decrementRefCount();
        fWnd.Detach();
        DestroyWindow(fWindow);
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    HeadlessTop(const HeadlessTop&) = delete;
    HeadlessTop& operator=(const HeadlessTop&) = delete;

    // Shows the view as the container's only child, at the window's size.
    void show(KelView* view, long width, long height)
    {
        fTop->insertChild(view);
        view->showView();
        view->mapParent(fTop, nullptr, nullptr);
        view->setBounds(KelRect(0, 0, width, height), true, true, false);
        fShown = view;
    }
    // The shown view leaves the container before the window goes.
    void dropShown()
    {
        if (!fShown)
            return;
        fShown->unmapParent();
        KelRef<KelView> child = fTop->deleteChild(0L);
        fShown = nullptr;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };

private:
    static KelView*& parentView()
    {
        static KelView* view = nullptr;
        return view;
    }
    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            return SendMessage(header->hwndFrom, KEL_REBOUND_NOTIFY, wParam, lParam);
        }
        LRESULT result = 0;
        KelRef<KelView> view(parentView());
        if (parentView() && KelView::kelWinProc(result, window, message, wParam, lParam, view))
            return result;
        return DefWindowProc(window, message, wParam, lParam);
    }

    KelView* fShown { nullptr };
};

} // namespace tabtest
