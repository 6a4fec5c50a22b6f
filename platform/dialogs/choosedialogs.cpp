// The colour and font dialogs: the scripted choice written into the
// caller's record, the custom colours and the LOGFONT as the dialog leaves
// them.
#include "script.hpp"

#include "../user/modal.hpp"

#include <platform/commdlg.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tw::dialogs {

namespace {

// The screen's pixels per inch, which turn points into a LOGFONT height.
constexpr int kPixelsPerInch = 96;

using ColorScript = Script<TwColorDialogAnswer, TwColorDialogRecord>;
using FontScript = Script<TwFontDialogAnswer, TwFontDialogRecord>;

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
    long pixels = height < 0 ? -height : height;
    return static_cast<int>((pixels * 720 + kPixelsPerInch / 2) / kPixelsPerInch);
}

LONG heightOf(int tenths)
{
    return -static_cast<LONG>((static_cast<long>(tenths) * kPixelsPerInch + 360) / 720);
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
    setDialogError(0);
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) {
        setDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!cc->lpCustColors) {
        setDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    TwColorDialogRecord record {};
    record.owner = cc->hwndOwner;
    record.flags = cc->Flags;
    record.initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0;
    std::copy(cc->lpCustColors, cc->lpCustColors + 16, record.customColors.begin());

    tw::user::ModalScope modal(cc->hwndOwner, false);
    modal.pumpWaiting();
    BOOL result = FALSE;
    if (std::optional<TwColorDialogAnswer> answer = colorScript().next()) {
        // The custom colours are the dialog's own: kept as edited even when
        // the choice is cancelled.
        if (answer->customColors)
            std::copy(answer->customColors->begin(), answer->customColors->end(), cc->lpCustColors);
        if (answer->ok) {
            cc->rgbResult = answer->color.value_or(record.initial) & 0x00FFFFFF;
            result = TRUE;
        }
    }
    record.result = result;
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
    if (limited && cf->nSizeMax < cf->nSizeMin) {
        setDialogError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    LOGFONT start {};
    if (cf->Flags & CF_INITTOLOGFONTSTRUCT)
        start = *cf->lpLogFont;
    TwFontDialogRecord record { cf->hwndOwner, cf->Flags, start, cf->nSizeMin, cf->nSizeMax, FALSE };

    tw::user::ModalScope modal(cf->hwndOwner, false);
    modal.pumpWaiting();
    BOOL result = FALSE;
    while (std::optional<TwFontDialogAnswer> answer = fontScript().next()) {
        if (!answer->ok)
            break;
        int tenths = answer->pointSize ? answer->pointSize : tenthsOf(start.lfHeight);
        if (limited && (tenths < cf->nSizeMin * 10 || tenths > cf->nSizeMax * 10)) {
            std::fprintf(stderr, "twplatform: the font dialog does not accept %d.%d points\n", tenths / 10,
                         tenths % 10);
            continue;
        }
        LOGFONT chosen = start;
        if (!answer->face.empty()) {
            std::memset(chosen.lfFaceName, 0, sizeof chosen.lfFaceName);
            std::memcpy(chosen.lfFaceName, answer->face.data(),
                        std::min<std::size_t>(answer->face.size(), LF_FACESIZE - 1));
        }
        chosen.lfHeight = heightOf(tenths);
        chosen.lfWidth = 0;
        if (answer->weight)
            chosen.lfWeight = answer->weight;
        else if (!chosen.lfWeight)
            chosen.lfWeight = 400;
        chosen.lfItalic = answer->italic;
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
