// The container of child views (declared with the view, which it derives
// from and which the lower layers reach it through) and the helpers of its
// unit: a rectangle seen from a child, and moving or scrolling the views
// that share a container's window.
#pragma once

#include <view.hpp>

// The part of `rect` (in the container's coordinates) inside the child's
// bounds, relative to the child's origin.
void kelChildRelativeRect(KelView* child, const KelRect& rect, KelRect& result);
// Moves every view of the container's tree drawn in the container's window
// by `delta`; with `moveWindows` their windows follow.
void kelOffsetViewsInWindow(KelContainer* container, const KelPoint& delta, bool moveWindows);
// Moves the children by `delta` and scrolls the container's window with
// them.
void kelScrollContainer(KelContainer* container, const KelPoint& delta);
