// Finding views for rearrangement and drag and drop: the view under a
// point (through the windows of this process), the container a drop in a
// rearranging dialog goes to, and a view's rectangle in its initiator's
// window.
#pragma once

#include <color.hpp>
#include <kelref.hpp>
#include <view.hpp>

// The view under a point of `start` (in its coordinates), through the
// windows of this process when the point is outside it; a rearranging view
// found is replaced by its drop target. The point ends in the answer's
// coordinates.
KelRef<KelView> findViewAtScreenPoint(KelRef<KelView> start, KelPoint& point, bool deep);
// The container under the point (in the view's coordinates) within the
// view's rearrange initiator; none without an initiator.
KelRef<KelView> findRearrangeDropTarget(KelRef<KelView> view, KelPoint& point);
// The view's rectangle in the client coordinates of the initiator's window.
KelRect kelRectInInitiator(KelView* view, KelContainer* initiator);

