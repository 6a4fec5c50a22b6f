// The colour and font dialogs: the scripted choice, or the user's in the
// drawn dialog, written into the caller's record, the custom colours and the
// LOGFONT as the dialog leaves them.
#include "dialogwindow.hpp"
#include "script.hpp"

#include "../user/modal.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/window.hpp>
#include <platform/windowhooks.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tw::dialogs {

namespace {

// The screen's pixels per inch, which turn points into a LOGFONT height.
constexpr int kPixelsPerInch = 96;

using ColorScript = Script<TwColorDialogAnswer, TwColorDialogRecord>;
using FontScript = Script<TwFontDialogAnswer, TwFontDialogRecord>;

// Allocated on the first call and never deleted, so code that runs while the program exits still
// finds a live object. fontScript() does the same.
ColorScript& colorScript()
{
    static ColorScript* theScript = new ColorScript;
    return *theScript;
}

FontScript& fontScript()
{
    static FontScript* theScript = new FontScript;
    return *theScript;
}

// Tenths of a point from a LOGFONT height and back, rounded to the nearest.
int tenthsOf(LONG height)
{
    // Both signs of a height give the same size. 720 is 72 points per inch in tenths, and adding
    // half the divisor rounds: 13 pixels give (9360 + 48) / 96 = 98 tenths.
    long pixels = height < 0 ? -height : height;
    return static_cast<int>((pixels * 720 + kPixelsPerInch / 2) / kPixelsPerInch);
}

// The result is negative, which in a LOGFONT asks for a character height rather than a cell
// height. 100 tenths give (9600 + 360) / 720 = 13, so -13, and the 98 tenths that tenthsOf() makes
// of -13 come back to -13 as well.
LONG heightOf(int tenths)
{
    return -static_cast<LONG>((static_cast<long>(tenths) * kPixelsPerInch + 360) / 720);
}

// --- The drawn colour dialog ---

constexpr const char* kSwatchClass = "twColorSwatch";
constexpr int kSwatchWidth = 20;
constexpr int kSwatchHeight = 18;
// Four pixels more than the width, which is the gap between neighbours in a row.
constexpr int kSwatchStep = 24;

// A COLORREF holds blue, green and red from the high byte to the low, so 0x0000FF is red and
// 0xFF0000 is blue. The position in this table is also the offset of the swatch's control id in
// askColor().
constexpr COLORREF kBasicColors[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// A swatch shows the colour kept in its user data, framed, and tells its
// parent of a click as a button would.
LRESULT CALLBACK swatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Shrunk by one pixel on each side so that the fill leaves the black frame standing.
        area = { area.left + 1, area.top + 1, area.right - 1, area.bottom - 1 };
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLong(window, GWL_USERDATA)));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // The control id goes in the low word and BN_CLICKED in the high one, so the dialog's
        // onCommand sees the same shape of message as from a real button. SendMessage returns
        // after the dialog has handled it.
        SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(GetWindowLong(window, GWL_ID), BN_CLICKED),
                    reinterpret_cast<LPARAM>(window));
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void registerSwatchClass()
{
    WNDCLASSEX windowClass {};
    windowClass.cbSize = sizeof windowClass;
    // A second dialog finds the class already there and leaves. The structure is cleared again
    // below because this query may have written to it.
    if (GetClassInfoEx(nullptr, kSwatchClass, &windowClass))
        return;
    windowClass = WNDCLASSEX {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = swatchProcedure;
    windowClass.lpszClassName = kSwatchClass;
    twRegisterSystemClass(&windowClass);
}

void setSwatch(HWND swatch, COLORREF colour)
{
    SetWindowLong(swatch, GWL_USERDATA, static_cast<LONG>(colour));
    // No background erase is asked for, since the frame and the fill together cover the whole
    // client area.
    InvalidateRect(swatch, nullptr, FALSE);
}

// Sixteen basic and sixteen custom colours to click, the red, green and blue
// parts to type, a sample, and a button that keeps the colour among the
// custom ones.
TwColorDialogAnswer askColor(const CHOOSECOLOR& cc, COLORREF initial)
{
    using namespace tw::dialogs;
    // The swatches take consecutive ids from these bases, sixteen to a range, and onCommand
    // subtracts the base to get the index: 0x0528 is custom colour 8. The ranges must not overlap
    // each other or the ids below.
    constexpr int kBasic = 0x0500;
    constexpr int kCustom = 0x0520;
    constexpr int kRed = 0x02C2;  // green and blue follow it
    constexpr int kBlue = 0x02C4;
    constexpr int kSample = 0x02C5;
    constexpr int kAddCustom = 0x02C8;
    registerSwatchClass();
    DialogWindow dialog(cc.hwndOwner, "Color", 340, 216);
    std::array<COLORREF, 16> custom {};
    // Works on a copy of the caller's sixteen colours. The caller's array is written by
    // ChooseColor(), and then only when something was added here.
    std::copy(cc.lpCustColors, cc.lpCustColors + 16, custom.begin());
    bool customChanged = false;
    std::size_t nextCustom = 0;
    COLORREF current = initial & 0x00FFFFFF;
    dialog.add("Static", "Basic colors:", SS_LEFT, kMargin, 10, 190, 16, 0xFFFF);
    // Two rows of eight: swatch 9 has column 1 and row 1, so it lands at kMargin + 24 and 28 + 22
    // = 50.
    for (int i = 0; i < 16; ++i)
        setSwatch(dialog.add(kSwatchClass, "", 0, kMargin + (i % 8) * kSwatchStep, 28 + (i / 8) * 22, kSwatchWidth,
                             kSwatchHeight, kBasic + i),
                  kBasicColors[i]);
    dialog.add("Static", "Custom colors:", SS_LEFT, kMargin, 80, 190, 16, 0xFFFF);
    for (int i = 0; i < 16; ++i)
        setSwatch(dialog.add(kSwatchClass, "", 0, kMargin + (i % 8) * kSwatchStep, 98 + (i / 8) * 22, kSwatchWidth,
                             kSwatchHeight, kCustom + i),
                  custom[static_cast<std::size_t>(i)]);
    // The sample is a swatch too and reports clicks, but its id lies just past kBlue and outside
    // both colour ranges, so onCommand ignores them.
    HWND sample = dialog.add(kSwatchClass, "", 0, 218, 10, 112, 40, kSample);
    const char* labels[] = { "&Red:", "&Green:", "Bl&ue:" };
    HWND parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The label is added right before its edit because pressMnemonic() moves from a label to
        // the next control that takes the focus: Alt+R reaches the red box this way.
        dialog.add("Static", labels[i], SS_LEFT, 218, 62 + i * 26, 50, 16, 0xFFFF);
        parts[i] = dialog.add("Edit", "", WS_BORDER | WS_TABSTOP | ES_NUMBER, 272, 58 + i * 26, 58, kEditHeight,
                              kRed + i);
    }
    dialog.addButton("&Add to Custom Colors", kAddCustom, kMargin, 150);
    dialog.addButton("OK", IDOK, 174, 183, true);
    dialog.addButton("Cancel", IDCANCEL, 255, 183);
    // True while show() fills the three boxes. Setting an edit's text raises EN_CHANGE, and
    // without the flag typed() would rebuild the colour from boxes that are only partly filled.
    bool showing = false;
    auto show = [&](COLORREF colour) {
        current = colour & 0x00FFFFFF;
        showing = true;
        const int values[] = { GetRValue(current), GetGValue(current), GetBValue(current) };
        for (int i = 0; i < 3; ++i)
            SetWindowText(parts[i], std::to_string(values[i]).c_str());
        showing = false;
        setSwatch(sample, current);
    };
    // The way back from the boxes to the colour. An empty box counts as 0 and 300 as 255; the box
    // keeps the text as typed, since rewriting it would disturb the user's typing.
    auto typed = [&] {
        int values[3] = {};
        for (int i = 0; i < 3; ++i)
            values[i] = std::clamp(std::atoi(DialogWindow::textOf(parts[i]).c_str()), 0, 255);
        current = RGB(values[0], values[1], values[2]);
        setSwatch(sample, current);
    };
    show(current);
    TwColorDialogAnswer answer;
    // Stays false when the loop ends without a button, as it does on WM_QUIT, so that case counts
    // as cancelled.
    answer.ok = false;
    // The handler captures locals by reference, which holds because run() returns before any of
    // them goes away.
    dialog.onCommand = [&](int id, int code, HWND) {
        if (id >= kRed && id <= kBlue && code == EN_CHANGE && !showing)
            typed();
        else if (id >= kBasic && id < kBasic + 16)
            show(kBasicColors[id - kBasic]);
        else if (id >= kCustom && id < kCustom + 16)
            show(custom[static_cast<std::size_t>(id - kCustom)]);
        else if (id == kAddCustom && code == BN_CLICKED) {
            // Slots are filled in turn from the first, whichever swatch was clicked last. After
            // slot 15 the index becomes (15 + 1) % 16 = 0 and the first one is overwritten.
            custom[nextCustom] = current;
            setSwatch(GetDlgItem(dialog.window(), kCustom + static_cast<int>(nextCustom)), current);
            nextCustom = (nextCustom + 1) % custom.size();
            customChanged = true;
        } else if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) {
            answer.ok = id == IDOK;
            dialog.end(id);
        }
    };
    dialog.run(parts[0]);
    // Filled in after a cancel as well; ChooseColor() looks at ok before it uses the colour.
    answer.color = current;
    if (customChanged)
        answer.customColors = custom;
    return answer;
}

// --- The drawn font dialog ---

constexpr const char* kFaces[] = { "Arial", "Courier New", "MS Sans Serif", "System", "Times New Roman" };
// The order is a code that askFont() relies on: the index is 2 for bold plus 1 for italic, so Bold
// Italic is 3. Reordering the names means changing both the selection and chosen().
constexpr const char* kStyles[] = { "Regular", "Italic", "Bold", "Bold Italic" };
// Whole points offered in the list. The edit box beside it takes other sizes too, such as 13 or
// 9.5.
constexpr int kSizes[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };

// The faces the platform draws, their styles and sizes, the effects, and a
// sample of the choice.
TwFontDialogAnswer askFont(const CHOOSEFONT& cf, const LOGFONT& start)
{
    using namespace tw::dialogs;
    constexpr int kFaceList = 0x0470;
    constexpr int kStyleList = 0x0471;
    constexpr int kSizeList = 0x0472;
    constexpr int kSizeEdit = 0x0482;
    constexpr int kStrikeOut = 0x0410;
    constexpr int kUnderline = 0x0411;
    constexpr int kSampleText = 0x0444;
    // Without CF_EFFECTS the two check boxes are not created, their handles stay null, and
    // chosen() reports both effects as off.
    bool effects = cf.Flags & CF_EFFECTS;
    DialogWindow dialog(cf.hwndOwner, "Font", 440, 222);
    dialog.add("Static", "&Font:", SS_LEFT, kMargin, 10, 150, 16, 0xFFFF);
    HWND faces = dialog.add("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            kMargin, 28, 150, 110, kFaceList);
    dialog.add("Static", "Font st&yle:", SS_LEFT, 170, 10, 100, 16, 0xFFFF);
    HWND styles = dialog.add("ListBox", "", WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 170, 28, 100,
                             110, kStyleList);
    dialog.add("Static", "&Size:", SS_LEFT, 280, 10, 60, 16, 0xFFFF);
    HWND sizeEdit = dialog.add("Edit", "", WS_BORDER | WS_TABSTOP, 280, 28, 60, kEditHeight, kSizeEdit);
    HWND sizes = dialog.add("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            280, 52, 60, 86, kSizeList);
    HWND strikeOut = nullptr;
    HWND underline = nullptr;
    if (effects) {
        strikeOut = dialog.add("Button", "Stri&keout", WS_TABSTOP | BS_CHECKBOX, kMargin, 146, 100, 20, kStrikeOut);
        underline = dialog.add("Button", "&Underline", WS_TABSTOP | BS_CHECKBOX, 120, 146, 100, 20, kUnderline);
        SendMessage(strikeOut, BM_SETCHECK, start.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessage(underline, BM_SETCHECK, start.lfUnderline ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    HWND sample = dialog.add("Static", "AaBbYyZz", SS_CENTER | SS_NOPREFIX | WS_BORDER, kMargin, 172, 330, 40,
                             kSampleText);
    dialog.addButton("OK", IDOK, 352, 28, true);
    dialog.addButton("Cancel", IDCANCEL, 352, 57);

    for (const char* face : kFaces) {
        if (!(cf.Flags & CF_FIXEDPITCHONLY) || std::strcmp(face, "Courier New") == 0)
            SendMessage(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    }
    // A start face that is not among the listed ones is appended, so pressing OK without touching
    // the list returns it unchanged. With no match and no start name the first row is selected.
    LRESULT startFace = SendMessage(faces, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(start.lfFaceName));
    if (start.lfFaceName[0] && startFace < 0)
        startFace = SendMessage(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(start.lfFaceName));
    SendMessage(faces, LB_SETCURSEL, startFace < 0 ? 0 : startFace, 0);
    for (const char* style : kStyles)
        SendMessage(styles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    // A weight of 700 or more shows as bold and anything lighter as regular. Weight 700 with
    // italic gives 2 + 1 = 3.
    SendMessage(styles, LB_SETCURSEL, (start.lfWeight >= 700 ? 2 : 0) + (start.lfItalic ? 1 : 0), 0);
    for (int size : kSizes) {
        // The limits are whole points and both ends are included: 10 to 12 leaves 10, 11 and 12.
        if (!(cf.Flags & CF_LIMITSIZE) || (size >= cf.nSizeMin && size <= cf.nSizeMax))
            SendMessage(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
    }
    // A zero height starts from 13 pixels. These are 98 tenths, and (98 + 5) / 10 shows as 10
    // points.
    int startTenths = tenthsOf(start.lfHeight ? start.lfHeight : -13);
    SetWindowText(sizeEdit, std::to_string((startTenths + 5) / 10).c_str());

    HFONT sampleFont = nullptr;
    // Reads the whole choice back from the controls, so the sample and the final answer come from
    // the same place. The answer's ok is left for the caller to set.
    auto chosen = [&] {
        TwFontDialogAnswer answer;
        int face = static_cast<int>(SendMessage(faces, LB_GETCURSEL, 0, 0));
        if (face >= 0) {
            char name[LF_FACESIZE] = {};
            // The length excludes the terminator, so the test must be strict. A longer name leaves
            // the face empty, and ChooseFont() then keeps the face it started with.
            if (SendMessage(faces, LB_GETTEXTLEN, face, 0) < LF_FACESIZE)
                SendMessage(faces, LB_GETTEXT, face, reinterpret_cast<LPARAM>(name));
            answer.face = name;
        }
        int style = std::max(0, static_cast<int>(SendMessage(styles, LB_GETCURSEL, 0, 0)));
        answer.weight = style >= 2 ? 700 : 400;
        answer.italic = style % 2 == 1;
        // The edit box is the one source of the size. "9.5" gives 95 tenths; text that is no
        // number gives 0, which ChooseFont() takes as keeping the start size.
        answer.pointSize = static_cast<int>(std::atof(DialogWindow::textOf(sizeEdit).c_str()) * 10 + 0.5);
        answer.underline = underline && SendMessage(underline, BM_GETCHECK, 0, 0) == BST_CHECKED;
        answer.strikeOut = strikeOut && SendMessage(strikeOut, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // This dialog has no colour control, so the caller's colour is handed back as the answer.
        answer.color = cf.rgbColors;
        return answer;
    };
    auto showSample = [&] {
        TwFontDialogAnswer answer = chosen();
        LOGFONT shown = start;
        std::memset(shown.lfFaceName, 0, sizeof shown.lfFaceName);
        std::memcpy(shown.lfFaceName, answer.face.data(), std::min<std::size_t>(answer.face.size(), LF_FACESIZE - 1));
        // The sample stops growing at 36 points, which is 48 pixels, and shows 10 points while the
        // box holds no positive size. The answer itself is not capped.
        shown.lfHeight = heightOf(answer.pointSize > 0 ? std::min(answer.pointSize, 360) : 100);
        shown.lfWeight = answer.weight;
        shown.lfItalic = answer.italic;
        shown.lfUnderline = answer.underline;
        shown.lfStrikeOut = answer.strikeOut;
        HFONT made = CreateFontIndirect(&shown);
        // The control gets the new font before the old one is deleted, so it does not hold a
        // deleted handle in between.
        SendMessage(sample, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
        if (sampleFont)
            DeleteObject(sampleFont);
        sampleFont = made;
    };
    showSample();
    TwFontDialogAnswer answer;
    answer.ok = false;
    dialog.onCommand = [&](int id, int code, HWND) {
        if (id == kSizeList && code == LBN_SELCHANGE) {
            int index = static_cast<int>(SendMessage(sizes, LB_GETCURSEL, 0, 0));
            // A picked size is copied into the edit box before showSample() runs below, because
            // chosen() reads the box and not this list. The buffer holds seven characters and the
            // terminator.
            char text[8] = {};
            if (index >= 0 && SendMessage(sizes, LB_GETTEXTLEN, index, 0) < 8)
                SendMessage(sizes, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
            SetWindowText(sizeEdit, text);
        }
        if ((id == kFaceList || id == kStyleList || id == kSizeList) && code == LBN_SELCHANGE)
            showSample();
        else if ((id == kStrikeOut || id == kUnderline) && code == BN_CLICKED) {
            // Plain check boxes: the dialog keeps their state.
            HWND box = id == kStrikeOut ? strikeOut : underline;
            bool checked = SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessage(box, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
            showSample();
        } else if (id == kSizeEdit && code == EN_CHANGE)
            showSample();
        else if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) {
            // Read here, while the click is being handled; end() only marks the loop as finished.
            // Cancel fills the answer too, and ok tells the two apart.
            answer = chosen();
            answer.ok = id == IDOK;
            dialog.end(id);
        }
    };
    dialog.run(faces);
    // The sample control lives until the dialog is destroyed on return, so it lets go of the font
    // before the font is deleted.
    SendMessage(sample, WM_SETFONT, 0, FALSE);
    if (sampleFont)
        DeleteObject(sampleFont);
    return answer;
}

} // namespace

void forgetColorAnswers()
{
    colorScript().reset();
}

void forgetFontAnswers()
{
    fontScript().reset();
}

} // namespace tw::dialogs

using namespace tw::dialogs;

BOOL ChooseColor(LPCHOOSECOLOR cc)
{
    // Cleared first, so a cancelled dialog leaves 0 behind and CommDlgExtendedError() can tell it
    // from a failed call.
    setDialogError(0);
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) {
        setDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // The array is required even when the caller has no interest in custom colours, since sixteen
    // entries are read from it right below.
    if (!cc->lpCustColors) {
        setDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    TwColorDialogRecord record {};
    record.owner = cc->hwndOwner;
    record.flags = cc->Flags;
    record.initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0;
    std::copy(cc->lpCustColors, cc->lpCustColors + 16, record.customColors.begin());

    std::optional<TwColorDialogAnswer> answer;
    // A waiting scripted answer wins over the drawn dialog. Without a drawn dialog the script is
    // asked, and if it yields no answer the call returns FALSE.
    if (!colorScript().pending() && dialogsDrawn()) {
        answer = askColor(*cc, record.initial);
    } else {
        tw::user::ModalScope modal(cc->hwndOwner, false);
        modal.pumpWaiting();
        answer = colorScript().next();
    }
    BOOL result = FALSE;
    if (answer) {
        // The custom colours are the dialog's own: kept as edited even when
        // the choice is cancelled.
        if (answer->customColors)
            std::copy(answer->customColors->begin(), answer->customColors->end(), cc->lpCustColors);
        if (answer->ok) {
            // An answer that names no colour means the initial one, and the top byte is cleared in
            // either case.
            cc->rgbResult = answer->color.value_or(record.initial) & 0x00FFFFFF;
            result = TRUE;
        }
    }
    record.result = result;
    // Cancelled calls are recorded too. Calls turned away by the checks at the top return before
    // this and leave no record.
    colorScript().record(record);
    return result;
}

BOOL ChooseFont(LPCHOOSEFONT cf)
{
    setDialogError(0);
    if (!cf || cf->lStructSize != sizeof(CHOOSEFONT)) {
        setDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!cf->lpLogFont) {
        setDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    bool limited = cf->Flags & CF_LIMITSIZE;
    // The bounds matter only with CF_LIMITSIZE. Equal bounds pass and allow exactly that size.
    if (limited && cf->nSizeMax < cf->nSizeMin) {
        setDialogError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    LOGFONT start {};
    // Without this flag the caller's LOGFONT is not read and the start stays zeroed; the drawn
    // dialog then opens at 10 points, regular.
    if (cf->Flags & CF_INITTOLOGFONTSTRUCT)
        start = *cf->lpLogFont;
    // Holds the values the call began with; only the result is filled in at the end.
    TwFontDialogRecord record { cf->hwndOwner, cf->Flags, start, cf->nSizeMin, cf->nSizeMax, FALSE };

    // Decided once, before the loop. A script that runs out after a refused size therefore ends
    // the call instead of opening a drawn dialog halfway.
    bool drawn = !fontScript().pending() && dialogsDrawn();
    tw::user::ModalScope modal(cf->hwndOwner, false);
    if (!drawn)
        modal.pumpWaiting();
    auto next = [&]() -> std::optional<TwFontDialogAnswer> {
        if (drawn)
            return askFont(*cf, start);
        return fontScript().next();
    };
    BOOL result = FALSE;
    // Repeats until an answer is accepted, cancelled or missing. A refused size comes round again:
    // the drawn dialog reopens with the start values, while a script moves on to its next answer.
    while (std::optional<TwFontDialogAnswer> answer = next()) {
        if (!answer->ok)
            break;
        int tenths = answer->pointSize ? answer->pointSize : tenthsOf(start.lfHeight);
        // The limits are points and the answer is tenths, hence the factor. With a maximum of 12,
        // an answer of 124 is over 120 and is refused, while 115 passes.
        if (limited && (tenths < cf->nSizeMin * 10 || tenths > cf->nSizeMax * 10)) {
            std::fprintf(stderr, "twplatform: the font dialog does not accept %d.%d points\n", tenths / 10,
                         tenths % 10);
            if (drawn) {
                std::string why = "Size must be between " + std::to_string(cf->nSizeMin) + " and "
                                + std::to_string(cf->nSizeMax) + " points.";
                MessageBox(cf->hwndOwner, why.c_str(), "Size", MB_OK | MB_ICONEXCLAMATION);
            }
            continue;
        }
        // Starts from the initial font so that fields the dialog does not offer, such as the
        // character set, are carried over.
        LOGFONT chosen = start;
        if (!answer->face.empty()) {
            std::memset(chosen.lfFaceName, 0, sizeof chosen.lfFaceName);
            std::memcpy(chosen.lfFaceName, answer->face.data(),
                        std::min<std::size_t>(answer->face.size(), LF_FACESIZE - 1));
        }
        chosen.lfHeight = heightOf(tenths);
        // A width of 0 lets the font mapper pick one that suits the new height; a width kept from
        // the old size would stretch the letters.
        chosen.lfWidth = 0;
        // A weight of 0 in the answer means not chosen: the start weight stays, or 400 when that
        // is 0 as well.
        if (answer->weight)
            chosen.lfWeight = answer->weight;
        else if (!chosen.lfWeight)
            chosen.lfWeight = 400;
        chosen.lfItalic = answer->italic;
        // Without CF_EFFECTS the underline and strikeout of the start font stay as they were and
        // the caller's colour is not touched.
        if (cf->Flags & CF_EFFECTS) {
            chosen.lfUnderline = answer->underline;
            chosen.lfStrikeOut = answer->strikeOut;
            cf->rgbColors = answer->color & 0x00FFFFFF;
        }
        *cf->lpLogFont = chosen;
        cf->iPointSize = tenths;
        cf->nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (chosen.lfWeight >= 700 ? BOLD_FONTTYPE : REGULAR_FONTTYPE)
                                          | (chosen.lfItalic ? ITALIC_FONTTYPE : 0));
        result = TRUE;
        break;
    }
    record.result = result;
    fontScript().record(record);
    return result;
}

void twScriptColorDialogs(const std::vector<TwColorDialogAnswer>& answers)
{
    colorScript().assign(answers);
}

void twScriptFontDialogs(const std::vector<TwFontDialogAnswer>& answers)
{
    fontScript().assign(answers);
}

std::vector<TwColorDialogRecord> twLastColorDialogs()
{
    return colorScript().records();
}

std::vector<TwFontDialogRecord> twLastFontDialogs()
{
    return fontScript().records();
}
