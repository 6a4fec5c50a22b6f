// The view's side of rearrangement and of drag and drop (KelView's hit
// testing, selection drawing, drag, stretch and key commands and drops are
// defined with it), and the free helpers that give the shared selection
// pattern, name a selected view and measure directions.
#pragma once

#include <color.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>
#include <view.hpp>

class KelBitmap;
class KelFreeSeq;
class KelString;

// What a popup menu needs of the menu views, which lie above this layer:
// filling a native popup menu from a composed menu view, each entry's
// command identifier a slot of `ids` that holds the entry (a
// KelInteractor*), and telling the chosen entry its identifier. Until the
// menu views install their own, nothing is filled and no menu is shown.
extern KelHookSlot<bool (*)(KelProbeObject* menuView, HMENU menu, KelFreeSeq& ids)> kelFillPopupMenu;
extern KelHookSlot<void (*)(KelInteractor* entry, unsigned int identifier)> kelChoosePopupMenuEntry;

// The process's 8 by 8 selection checkerboard, built again only when it
// does not exist yet or `inverted` differs from the last build.
KelRef<KelBitmap> kelGetRRPatternBitmap(KelView* view, bool inverted);

// The name the property sheet shows a selected view under: the interactor
// name, with the embedded view, its member and " -> Main Shell" marked.
void kelSelectionDisplayName(KelString& name, KelView* view);

// Directions in 1/256 radian, 0 to 1607 (1608 a turn), counter-clockwise
// from the x axis with y upwards.
long kelAngle(KelPoint vector);
// Whether a's direction lies further round than b's.
bool kelAngleGreater(KelPoint a, KelPoint b);
// Whether p lies in the angle swept counter-clockwise from `from` to `to`.
bool kelPointInAngle(KelPoint p, KelPoint from, KelPoint to);
