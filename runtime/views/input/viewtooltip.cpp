// The tool tips of views: a view with a tool-tip text turns its shell's tool
// tips on, and the filter the views install for the thread hands each
// message of a view's window to that view, which keeps the thread's
// tool-tip control told of the tool under the mouse.
#include <view.hpp>

#include <string.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>

void KelView::setToolTipText(KelString& text)
{
    KelBridge* bridge = getBridge();
    if (!bridge)
        return;
    bridge->setToolTipText(text);
    registerTool();
}

void KelView::registerTool()
{
    if (!hasToolTipText())
        return;
    if (KelContainer* shell = getShellView(false))
        shell->enableToolTips(true);
}

void KelView::enableToolTips(bool on)
{
    CWnd* window = getCWnd();
    if (!window || !window->GetSafeHwnd())
        return;
    window->EnableToolTips(on);
    if (on)
        AfxGetModuleState()->m_pfnFilterToolTipMessage = _kelHandleToolTipMessage;
}

void KelView::_kelHandleToolTipMessage(MSG* message, CWnd* window)
{
    if (!message || !window)
        return;
    if (KelView* view = getViewFromWindow(window->GetSafeHwnd())) {
        view->handleToolTipMessage(message);
        return;
    }
    window->FilterToolTipMessage(message);
}

// The class library's filtering of the view's window does what a view
// needs: the window's tool hit test, which the views' window classes
// provide, names the tool under the mouse.
void KelView::handleToolTipMessage(MSG* message)
{
    CWnd* window = getCWnd();
    if (message && window && window->GetSafeHwnd())
        window->FilterToolTipMessage(message);
}
