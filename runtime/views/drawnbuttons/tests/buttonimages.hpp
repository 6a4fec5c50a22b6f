// The picture buttons' tests: two image lists registered for one test (four
// 16 by 16 squares of distinct colours, and one 8 by 8 square), and a
// button drawn into a white memory picture of its desired size.
#pragma once

#include "images/tests/imagetables.hpp"

#include <drawcontext.hpp>
#include <pictbtn.hpp>

#include <platform/gdi.hpp>

inline const COLORREF kSquareColours[] = { RGB(220, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220), RGB(200, 200, 0) };

class ButtonImagesTest : public ImageTablesTest {
protected:
    void SetUp() override
    {
        ImageTablesTest::SetUp();
        addStrips({ { "BTNFOUR", packedStrip(64, 16, [](int x, int) { return kSquareColours[x / 16]; }) },
                    { "BTNSMALL", packedStrip(8, 8, [](int, int) { return RGB(90, 90, 90); }) } });
        addEntry("Four", { { "Bitmap", bitmapName("BTNFOUR") }, { "Bitmap Column Width", KelData(16L) } });
        addEntry("Small", { { "Bitmap", bitmapName("BTNSMALL") }, { "Bitmap Column Width", KelData(8L) } });
    }
};

// The button at its desired outer size, drawn once into white.
class ButtonPicture {
public:
    explicit ButtonPicture(KelPictureButton& button)
        : fWidth(button.desiredWidth()), fHeight(button.desiredHeight()),
          fMemory(KelPoint(fWidth, fHeight))
    {
        HDC dc = fMemory.getSystemContext();
        RECT all { 0, 0, static_cast<int>(fWidth), static_cast<int>(fHeight) };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const KelRect bounds(0, 0, fWidth, fHeight);
        button.setBoundsValue(bounds);
        button.setHDC(dc);
        button.drawView(bounds);
        button.setHDC(nullptr);
    }
    COLORREF pixel(int x, int y) { return GetPixel(fMemory.getSystemContext(), x, y); }
    HBITMAP bitmap() const { return fMemory.getBitmap(); }

private:
    long fWidth;
    long fHeight;
    KelDC fMemory;
};
