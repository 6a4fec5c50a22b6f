// The styles' refresh of views: every view of a tree is marked resizing and
// the tree's root asks once for new bounds, so one layout follows a change
// of the styles. It lies with the views, which the styles sit below.
#include <style.hpp>
#include <view.hpp>
#include <viewiter.hpp>

void KelStyle::updateView(KelView* view)
{
    if (!view)
        return;
    for (KelViewIterator views(view); !views.isDone(); views.next())
        views.getCurrent()->isResizing(true);
    view->isResizing(true);
    view->requestNewBounds(view, false);
}
