// Small helpers on a view's window: setting or clearing bits of its window,
// extended and class styles, a button's style, the window text from the
// view's title, and how a view's bounds lie against an area (rubber-band
// selection).
#pragma once

#include <color.hpp>
#include <table.hpp>
#include <platform/window.hpp>

class KelContainer;
class KelData;
class KelString;
class KelView;

void kelSetWindowStyle(HWND window, bool set, long bits);
void kelSetWindowExStyle(HWND window, bool set, long bits);
void kelSetClassStyle(HWND window, bool set, long bits);
// The message's result; 0 without a window.
LRESULT kelSetButtonStyle(KelView* view, unsigned style);
void kelSetWindowTextFromView(KelView* view);
// 1 inside the area (edges may touch), 2 overlapping it, else 0.
short kelClassifyBoundsInRect(KelView* view, KelRect area);
// Shows a bar where the shown children stick out of the container's client
// area on that axis, ranged over the overflow and placed at what lies
// before it, and hides it otherwise; each flag says what was done. The
// last scroll-bar call's result; 0 and nothing done without a window.
long updateContainerScrollBars(KelContainer* container, bool& horizontalShown, bool& horizontalHidden,
                               bool& verticalShown, bool& verticalHidden);

// The text a list shows for an element: a plain value's own text, or for an
// object the member (a field, or a function called without arguments) at
// memberIndex; notSet while no member is named, empty when the object
// cannot answer.
KelString kelElementText(const KelData& data, long memberIndex, bool memberIsFunction, const char* notSet);

// Whether a list's elements are objects: any element type but none, strings
// and atoms.
bool kelElementsAreObjects(const KelAtom& elementType);

// The member of its object elements a list shows, by name: a field, else a
// function; index -1 when the class has neither. A list of strings or atoms
// shows no member, so its member name is cleared.
void kelResolveElementMember(const KelAtom& elementType, KelAtom& memberName, long& memberIndex,
                             bool& memberIsFunction);

// Entries of a view's property table, with the value a missing entry stands
// for; an atom entry that is missing is the nil atom.
inline bool kelBoolEntry(KelTable& table, const KelAtom& key, bool fallback)
{
    return static_cast<bool>(table.getOrDefault(key, KelData(fallback)));
}

inline long kelLongEntry(KelTable& table, const KelAtom& key, long fallback)
{
    return static_cast<long>(table.getOrDefault(key, KelData(fallback)));
}

inline float kelFloatEntry(KelTable& table, const KelAtom& key, float fallback)
{
    return static_cast<float>(static_cast<double>(table.getOrDefault(key, KelData(static_cast<double>(fallback)))));
}

inline KelAtom kelAtomEntry(KelTable& table, const KelAtom& key)
{
    return table.entryExists(key) ? KelAtom(table.get(key)) : KelAtom();
}
