// What the property list view's editor controls decide on their own: the
// characters a text row's edit control takes, whether a typed number fits
// its row's type, and whether a press in the edit control ends a double
// click begun on the list. The controls and the view call these with the
// current row's type code and the control's text and selection.
#pragma once

#include <string.hpp>

#include <platform/types.hpp>

// Whether the edit control of a row of value type `type` (a KelType code)
// takes the character `ch` typed over the selection (start, end) of `text`:
// the clipboard and undo keys always; every character on an atom or string
// row; on a numeric row backspace, digits (not in front of a sign), a '.'
// on a float or double row and a sign on a signed row, each where the text
// can take it.
bool kelPropertyKeyAccepted(int type, const KelString& text, long start, long end, UINT ch);

// Whether `text` is refused as a value of the numeric type `type`: it is not
// a number (empty, trailing characters, not finite) or lies outside the
// type's range. Types that are not numbers are never refused.
bool kelPropertyDataOverflows(const KelString& text, int type);

// Whether a press at message time `pressTime` ends a double click whose
// first press on the list was at `firstPressTime` (message times in
// milliseconds, which wrap), given the system's double-click time.
bool kelPropertySecondClick(DWORD firstPressTime, DWORD pressTime, UINT doubleClickTime);
