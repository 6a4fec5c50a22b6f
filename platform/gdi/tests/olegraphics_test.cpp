// The GDI's OLE objects: the font object's screen handle and properties, the
// picture object's ownership of its handle, and what neither takes.
#include <platform/olegraphics.hpp>

#include <gtest/gtest.h>

namespace {

// The size is in the units of a CY, ten-thousandths, so 90000 means 9 points. The caller gets the
// only reference and must release it; if creation fails the result stays null and the failure is
// reported here.
IFont* makeFont(LONGLONG tenThousandthsOfPoints, SHORT weight = FW_NORMAL)
{
    FONTDESC d { sizeof(FONTDESC), const_cast<LPOLESTR>(u"Arial"), { tenThousandthsOfPoints }, weight,
                 ANSI_CHARSET, FALSE, FALSE, FALSE };
    IFont* font = nullptr;
    EXPECT_EQ(OleCreateFontIndirect(&d, IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
    return font;
}

// Reads the font back through its GDI handle and so checks what drawing would use, not what the
// object remembers. The handle stays the font object's property, so it is not deleted here.
LOGFONTA logFontOf(IFont* font)
{
    HFONT handle = nullptr;
    EXPECT_EQ(font->get_hFont(&handle), S_OK);
    LOGFONTA lf {};
    EXPECT_EQ(GetObject(handle, sizeof lf, &lf), int(sizeof lf));
    return lf;
}

TEST(FontObject, HeightInPixelsFromPointsAndTheScreensResolution)
{
    HDC screen = GetDC(nullptr);
    // The expected heights are worked out for 96 pixels per inch; at another resolution they would
    // mean nothing, so the test stops here.
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
    // 9 points give 12 pixels, 10 give 13.33 and so 13, 7.5 give exactly 10, 8 give 10.67 and so
    // 11, and 1.5 give 2.
    struct Case {
        LONGLONG size;
        // Negative, because lfHeight then means the height of the characters and not that of the
        // whole cell.
        LONG height;
    };
    // size x 96 / 72, rounded half up.
    const Case cases[] = { { 90000, -12 }, { 100000, -13 }, { 75000, -10 }, { 80000, -11 }, { 15000, -2 } };
    for (const Case& c : cases) {
        IFont* font = makeFont(c.size);
        EXPECT_EQ(logFontOf(font).lfHeight, c.height) << c.size;
        font->Release();
    }
}

TEST(FontObject, PropertiesReachTheHandleAndItsEnd)
{
    int live = twLiveGdiObjectCount();
    IFont* font = makeFont(90000);
    LOGFONTA lf = logFontOf(font);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // One GDI object stands behind the font once its handle has been asked for.
    EXPECT_EQ(twLiveGdiObjectCount(), live + 1);

    // The setters run while a handle is out, so they also test that a change gives up the handle
    // made from the old properties. The next one is made only when logFontOf asks again, which is
    // why the count falls back to `live` in between.
    ASSERT_EQ(font->put_Bold(TRUE), S_OK);
    ASSERT_EQ(font->put_Italic(TRUE), S_OK);
    ASSERT_EQ(font->put_Strikethrough(TRUE), S_OK);
    // The name is freed straight after the call, so the font has to keep a copy of its own; the
    // face name read back further down depends on it.
    BSTR face = SysAllocString(u"Courier New");
    ASSERT_EQ(font->put_Name(face), S_OK);
    SysFreeString(face);
    CY size {};
    // The conversion scales by 10000, so 18 becomes 180000, and 18 x 96 / 72 = 24 is the height
    // expected below.
    ASSERT_EQ(VarCyFromI4(18, &size), S_OK);
    ASSERT_EQ(font->put_Size(size), S_OK);
    // The old handle went with the change.
    EXPECT_EQ(twLiveGdiObjectCount(), live);
    lf = logFontOf(font);
    // Bold has no field of its own in a LOGFONT and shows as the weight. Underline was not set,
    // and must not have changed along with the others.
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfHeight, -24);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    BOOL bold = FALSE;
    ASSERT_EQ(font->get_Bold(&bold), S_OK);
    EXPECT_TRUE(bold);

    // Reached as a control's VT_DISPATCH property, it is the same font.
    IDispatch* dispatch = nullptr;
    // Both QueryInterface calls add a reference and both are released below; the last Release of
    // the test could not answer 0 otherwise.
    ASSERT_EQ(font->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    IFont* again = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IFont, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(again, font);
    again->Release();
    dispatch->Release();

    // The copy takes over the changed size. Any handle it makes is its own and has to go with it,
    // or the final count would be too high.
    IFont* copy = nullptr;
    ASSERT_EQ(font->Clone(&copy), S_OK);
    EXPECT_EQ(logFontOf(copy).lfHeight, -24);
    copy->Release();
    // The answer is the number of references left, so 0 shows that the font itself ended here, and
    // its handle with it.
    EXPECT_EQ(font->Release(), 0u);
    EXPECT_EQ(twLiveGdiObjectCount(), live);
}

TEST(FontObject, RefusesWhatCannotBeAFont)
{
    IFont* font = makeFont(90000);
    EXPECT_EQ(font->put_Size(CY { 0 }), E_INVALIDARG);
    EXPECT_EQ(font->put_Name(nullptr), E_INVALIDARG);
    font->Release();
    // All zero: the structure's size is 0 and there is no name. A null description is another
    // matter: it asks for the default font, which is 8 points, or 80000.
    FONTDESC d {};
    void* object = nullptr;
    EXPECT_EQ(OleCreateFontIndirect(&d, IID_IFont, &object), E_INVALIDARG);
    ASSERT_EQ(OleCreateFontIndirect(nullptr, IID_IFont, &object), S_OK);
    CY size {};
    static_cast<IFont*>(object)->get_Size(&size);
    EXPECT_EQ(size.int64, 80000);
    static_cast<IFont*>(object)->Release();
}

HBITMAP makeBitmap(int width, int height)
{
    return CreateBitmap(width, height, 1, 32, nullptr);
}

TEST(PictureObject, OwnsItsHandleOnlyWhenAsked)
{
    int live = twLiveGdiObjectCount();
    // Runs the same steps with and without ownership; only the fate of the bitmap at the end may
    // differ.
    for (BOOL own : { TRUE, FALSE }) {
        HBITMAP bitmap = makeBitmap(32, 16);
        PICTDESC d { sizeof(PICTDESC), PICTYPE_BITMAP, {} };
        d.bmp.hbitmap = bitmap;
        IPicture* picture = nullptr;
        ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IPicture, own, reinterpret_cast<void**>(&picture)), S_OK);
        SHORT type = 0;
        OLE_HANDLE handle = 0;
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        ASSERT_EQ(picture->get_Type(&type), S_OK);
        ASSERT_EQ(picture->get_Handle(&handle), S_OK);
        ASSERT_EQ(picture->get_Width(&width), S_OK);
        ASSERT_EQ(picture->get_Height(&height), S_OK);
        EXPECT_EQ(type, PICTYPE_BITMAP);
        // An OLE_HANDLE has 32 bits, so it is widened to the size of a pointer before the cast to
        // a handle. The comparison holds only if the handle's value fits in 32 bits.
        EXPECT_EQ(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), bitmap);
        // Sizes are in hundredths of a millimetre at 96 pixels per inch, rounded to the nearest:
        // 32 x 2540 / 96 = 846.67 gives 847, and 16 x 2540 / 96 = 423.33 gives 423.
        EXPECT_EQ(width, 847);
        EXPECT_EQ(height, 423);

        // Carried in a VARIANT as VT_UNKNOWN, the picture goes with it.
        VARIANT carried;
        VariantInit(&carried);
        carried.vt = VT_UNKNOWN;
        // The VARIANT takes over the test's reference without adding one. VariantClear is
        // therefore the final release, and the picture must not be released or used after it.
        carried.punkVal = picture;
        ASSERT_EQ(VariantClear(&carried), S_OK);
        // With ownership the bitmap has gone with the picture. Without it the bitmap is still
        // alive and the test has to delete it, or the count at the end would be off.
        EXPECT_EQ(GetObjectType(bitmap) == OBJ_BITMAP, !own) << own;
        if (!own)
            DeleteObject(bitmap);
    }
    EXPECT_EQ(twLiveGdiObjectCount(), live);
}

TEST(PictureObject, KindsAndRefusals)
{
    IPicture* picture = nullptr;
    // A null description is allowed and makes a picture that holds nothing yet.
    ASSERT_EQ(OleCreatePictureIndirect(nullptr, IID_IPicture, FALSE, reinterpret_cast<void**>(&picture)), S_OK);
    SHORT type = 0;
    picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_UNINITIALIZED);
    picture->Release();

    // A stock icon is shared and not the test's to destroy, so the picture is made without
    // ownership.
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    PICTDESC d { sizeof(PICTDESC), PICTYPE_ICON, {} };
    d.icon.hicon = icon;
    IDispatch* dispatch = nullptr;
    // The object is asked for as IDispatch first and as IPicture second. That makes two references
    // to one picture, and both are released below.
    ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IDispatch, FALSE, reinterpret_cast<void**>(&dispatch)), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
    OLE_HANDLE handle = 0;
    picture->get_Type(&type);
    picture->get_Handle(&handle);
    EXPECT_EQ(type, PICTYPE_ICON);
    EXPECT_EQ(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)), icon);
    picture->Release();
    dispatch->Release();

    // An owned metafile goes with its picture.
    HENHMETAFILE metafile = CloseEnhMetaFile(CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr));
    PICTDESC drawing { sizeof(PICTDESC), PICTYPE_ENHMETAFILE, {} };
    drawing.emf.hemf = metafile;
    ASSERT_EQ(OleCreatePictureIndirect(&drawing, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture)), S_OK);
    picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_ENHMETAFILE);
    picture->Release();
    EXPECT_EQ(GetObjectType(metafile), 0u);

    // A brush passed off as a bitmap: the cast satisfies the compiler, so only a look at the
    // handle's real kind can refuse it. Although ownership was asked for, the refused handle stays
    // with the caller, which is why the brush is still alive and is deleted here.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    PICTDESC wrong { sizeof(PICTDESC), PICTYPE_BITMAP, {} };
    wrong.bmp.hbitmap = reinterpret_cast<HBITMAP>(brush);
    void* object = nullptr;
    EXPECT_EQ(OleCreatePictureIndirect(&wrong, IID_IPicture, TRUE, &object), E_INVALIDARG);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    DeleteObject(brush);
    wrong.cbSizeofstruct = 4;
    EXPECT_EQ(OleCreatePictureIndirect(&wrong, IID_IPicture, TRUE, &object), E_INVALIDARG);
    // 9 is not a picture kind.
    wrong = { sizeof(PICTDESC), 9, {} };
    EXPECT_EQ(OleCreatePictureIndirect(&wrong, IID_IPicture, TRUE, &object), E_INVALIDARG);
}

} // namespace
