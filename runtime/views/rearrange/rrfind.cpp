// Finding the view under a point, the drop target of a rearranging
// dialog, and a view's rectangle in its initiator's window.
#include <rrfind.hpp>

#include <keldebug.hpp>

#include <platform/window.hpp>

// Translates between window coordinates to find the view under a point and, during rearrangement,
// the container a drop goes into. findViewAtScreenPoint searches from a start view and falls back
// to the windows under the point; if the view it finds is rearranging, findRearrangeDropTarget
// takes over, climbs to the initiator and searches down again from there. Both rewrite point in
// place, so a caller must read it together with the returned view. Coordinates are mapped only
// between two windows that exist and differ.
KelRect kelRectInInitiator(KelView* view, KelContainer* initiator)
{
    if (!view)
        return KelRect();
    KelRect r = view->getBounds();
    KelView* parent = view->getParentView();
    HWND from = parent ? parent->getHWND() : nullptr;
    HWND to = initiator ? initiator->getHWND() : nullptr;
    if (from && to && from != to) {
        POINT corners[2] = { { r.left, r.top }, { r.right, r.bottom } };
        MapWindowPoints(from, to, corners, 2);
        r = KelRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    return r;
}

KelRef<KelView> findRearrangeDropTarget(KelRef<KelView> view, KelPoint& point)
{
    if (!view)
        return KelRef<KelView>();
    // A container starts the climb at itself, so an initiator passed in as the view is its own
    // answer.
    KelContainer* c = view->isContainerView() ? dynamic_cast<KelContainer*>(static_cast<KelView*>(view))
                                              : view->getParentContainer();
    while (c && !c->isRearrangeInitiator())
        c = c->getParentContainer();
    KEL_ASSERT_MSG(c && c->isRearrangeInitiator(), "Initiator not found");
    if (!c)
        return KelRef<KelView>();
    // The point into the initiator's window.
    HWND from = view->getHWND();
    HWND to = c->getHWND();
    KelPoint inWindow = point;
    if (view->isOwnWindow() && !view->isTopLevelShell() && view != c) {
        // An own window's point is in its client area.
        if (from && to && from != to) {
            POINT p { inWindow.x, inWindow.y };
            MapWindowPoints(from, to, &p, 1);
            inWindow = p;
        }
    }
    // The search gets a copy, so inWindow still holds the initiator's coordinates when point is
    // written below.
    KelPoint search = inWindow;
    KelView* found = c->getViewFromPoint(search, false);
    if (!found)
        found = c;
    auto* container = dynamic_cast<KelContainer*>(found);
    // The result has to be a container: a leaf or an embedded container gives way to its parent.
    if (!container || container->isEmbeddedView(true)) {
        KelContainer* parent = found->getParentContainer();
        if (parent)
            container = parent;
    }
    if (!container)
        return KelRef<KelView>();
    // Windowless views share the initiator's coordinates.
    point = inWindow;
    if (container->isOwnWindow() && container != c) {
        HWND own = container->getHWND();
        if (own && to && own != to) {
            POINT p { point.x, point.y };
            MapWindowPoints(to, own, &p, 1);
            point = p;
        }
    }
    return KelRef<KelView>(container);
}

KelRef<KelView> findViewAtScreenPoint(KelRef<KelView> start, KelPoint& point, bool deep)
{
    if (!start)
        return KelRef<KelView>();
    KelPoint search = point;
    KelView* found = start->getViewFromPoint(search, true);
    if (found == start && deep) {
        KelPoint again = point;
        if (KelView* deeper = start->getViewFromPoint(again, deep))
            found = deeper;
    }
    if (!found) {
        // The fallback reads point as client coordinates of start's window; if start has no
        // window, the values are used as screen coordinates unchanged.
        POINT screen { point.x, point.y };
        if (HWND own = start->getHWND())
            ClientToScreen(own, &screen);
        // The continue below still takes the GetParent step, so windows without a view are climbed
        // past until a view answers or the chain ends.
        for (HWND w = WindowFromPoint(screen); w && !found; w = GetParent(w)) {
            KelView* view = KelView::getViewFromWindow(w);
            if (!view)
                continue;
            POINT client = screen;
            ScreenToClient(w, &client);
            search = client;
            found = view->getViewFromPoint(search, deep);
        }
    }
    if (!found)
        return KelRef<KelView>();
    // Windowless views share their window's coordinates: only a view with a
    // window of its own moves the point.
    if (found->isOwnWindow() && found != start)
        point = search;
    if (found->viewIsRearranging())
        return findRearrangeDropTarget(KelRef<KelView>(found), point);
    return KelRef<KelView>(found);
}
