// The property list view's editor controls: the character filter of text
// rows, the range check of typed numbers and the double-click test.
#include <propctrls.hpp>

#include <proplist.hpp>

#include <keldata.hpp>
#include <strtype.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z.
bool isClipboardKey(UINT ch)
{
    return ch == 1 || ch == 3 || ch == 22 || ch == 24 || ch == 26;
}

bool isUnsignedType(int type)
{
    return type == kelUCharType || type == kelUShortType || type == kelUIntType || type == kelULongType;
}

bool startsWithSign(const KelString& text)
{
    return text.length() > 0 && (text.get(0) == '-' || text.get(0) == '+');
}

struct Range {
    int fType;
    double fLow;
    double fHigh;
};

constexpr double kFloatMax = 3.4028234663852886e38;

constexpr Range kRanges[] = {
    { kelCharType, -128.0, 127.0 },
    { kelUCharType, 0.0, 255.0 },
    { kelShortType, -32768.0, 32767.0 },
    { kelUShortType, 0.0, 65535.0 },
    { kelIntType, -2147483648.0, 2147483647.0 },
    { kelLongType, -2147483648.0, 2147483647.0 },
    { kelUIntType, 0.0, 4294967295.0 },
    { kelULongType, 0.0, 4294967295.0 },
    { kelFloatType, -kFloatMax, kFloatMax },
    { kelDoubleType, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max() },
};

// The edit control's text and its selection.
KelString controlText(const CEdit& edit, long& start, long& end)
{
    std::vector<char> chars(static_cast<size_t>(edit.GetWindowTextLength()) + 1, '\0');
    edit.GetWindowText(chars.data(), static_cast<int>(chars.size()));
    int first = 0;
    int last = 0;
    edit.GetSel(first, last);
    start = first;
    end = last;
    return KelString(chars.data());
}

} // namespace

bool kelPropertyKeyAccepted(int type, const KelString& text, long start, long end, UINT ch)
{
    if (isClipboardKey(ch))
        return true;
    if (type == kelAtomType || type == kelStringType)
        return true;
    if (ch == '.')
        return type >= kelFloatType && kelNumericCharAllowed(text, start, end, '.', false);
    if (ch == '-')
        return !isUnsignedType(type) && kelNumericCharAllowed(text, start, end, '-', true);
    if (ch >= '0' && ch <= '9') {
        // A digit in front of the sign would make no number.
        return !(start == 0 && end == 0 && startsWithSign(text));
    }
    return ch == 8;
}

bool kelPropertyDataOverflows(const KelString& text, int type)
{
    const Range* range = nullptr;
    for (const Range& each : kRanges)
        if (each.fType == type)
            range = &each;
    if (!range)
        return false;
    const char* chars = text;
    if (!chars || !*chars)
        return true;
    char* rest = nullptr;
    const double value = std::strtod(chars, &rest);
    if (rest == chars)
        return true;
    while (*rest && std::isspace(static_cast<unsigned char>(*rest)))
        ++rest;
    // Trailing characters: the text is no number, and taking the number in
    // front of them would store a value the user did not type.
    if (*rest || !std::isfinite(value))
        return true;
    return value < range->fLow || value > range->fHigh;
}

bool kelPropertySecondClick(DWORD firstPressTime, DWORD pressTime, UINT doubleClickTime)
{
    // Unsigned difference: right across the wrap of the message clock.
    return static_cast<DWORD>(pressTime - firstPressTime) <= doubleClickTime;
}

// ==== the members

bool KelEditControl::useKey(UINT ch)
{
    if (!fListView || !fListView->fCurrentNode)
        return false;
    long start = 0;
    long end = 0;
    const KelString text(controlText(*this, start, end));
    return kelPropertyKeyAccepted(fListView->fCurrentNode->getType(), text, start, end, ch);
}

bool KelEditControl::canReplaceChar(char ch, bool isSign)
{
    long start = 0;
    long end = 0;
    const KelString text(controlText(*this, start, end));
    return kelNumericCharAllowed(text, start, end, ch, isSign);
}

bool KelPropertyListView::dataOverflows(KelString& text, int type)
{
    return kelPropertyDataOverflows(text, type);
}
