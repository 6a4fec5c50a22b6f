// A copy of a font turned by an angle (tenths of a degree), selected into a
// device context for one scope and deleted after it. Nothing is selected
// when the font has no handle or the angle is 0 and `always` is not set.
#pragma once

#include <font.hpp>
#include <kelref.hpp>

#include <platform/gdi.hpp>

class KelRotatedFont {
public:
    KelRotatedFont(HDC dc, const KelRef<KelFont>& font, short angle, bool always) : fDC(dc)
    {
        KelFont* f = font;
        LOGFONTA description {};
        HFONT handle = f ? static_cast<HFONT>(f->getResourceHandle()) : nullptr;
        if (!dc || !handle || (!angle && !always) || !GetObject(handle, sizeof description, &description))
            return;
        description.lfEscapement = angle;
        fFont = CreateFontIndirect(&description);
        if (fFont)
            fPrevious = SelectObject(dc, fFont);
    }
    ~KelRotatedFont()
    {
        if (!fFont)
            return;
        SelectObject(fDC, fPrevious);
        DeleteObject(fFont);
    }
    KelRotatedFont(const KelRotatedFont&) = delete;
    KelRotatedFont& operator=(const KelRotatedFont&) = delete;

private:
    HDC fDC;
    HFONT fFont { nullptr };
    HGDIOBJ fPrevious { nullptr };
};
