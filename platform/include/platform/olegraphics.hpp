// The standard font and picture objects (IFont, IPicture): the GDI's fonts,
// bitmaps, icons and enhanced metafiles as OLE objects. They sit with the
// GDI, which they are made of, above the OLE services they answer through.
#pragma once

#include <platform/gdi.hpp>
#include <platform/ole.hpp>

// --- Fonts -----------------------------------------------------------------------------

inline constexpr IID IID_IFont = { 0xBEF6E002, 0xA874, 0x101A, { 0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

// A font described by face, size in points (as currency) and style. Its
// handle (get_hFont) is made for the screen: the height in pixels is the
// size times LOGPIXELSY / 72, rounded; the object owns it, and it changes
// when a property does.
struct IFont : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(CY* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Size(CY size) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Italic(BOOL* italic) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Italic(BOOL italic) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Underline(BOOL* underline) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Underline(BOOL underline) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* strikethrough) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL strikethrough) = 0;
    // The weight (FW_NORMAL, FW_BOLD, ...); bold is a weight of FW_BOLD or more.
    virtual HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IFont** copy) = 0;

protected:
    ~IFont() = default;
};

struct FONTDESC {
    UINT cbSizeofstruct;
    LPOLESTR lpstrName;
    CY cySize;
    SHORT sWeight;
    SHORT sCharset;
    BOOL fItalic;
    BOOL fUnderline;
    BOOL fStrikethrough;
};

// A new font object (which also answers IDispatch, so that it can be a
// control's VT_DISPATCH property; its members are reached through IFont).
// A null description is 8-point "MS Sans Serif".
HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** object);

// --- Pictures --------------------------------------------------------------------------

inline constexpr IID IID_IPicture = { 0x7BF80980, 0xBF32, 0x101A, { 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

typedef UINT OLE_HANDLE;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;

inline constexpr SHORT PICTYPE_UNINITIALIZED = -1;
inline constexpr SHORT PICTYPE_NONE = 0;
inline constexpr SHORT PICTYPE_BITMAP = 1;
inline constexpr SHORT PICTYPE_METAFILE = 2;
inline constexpr SHORT PICTYPE_ICON = 3;
inline constexpr SHORT PICTYPE_ENHMETAFILE = 4;

// A picture: a bitmap, an icon or an enhanced metafile held by its handle,
// or none. Its size is in hundredths of a millimetre at 96 pixels an inch.
struct IPicture : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* palette) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* height) = 0;

protected:
    ~IPicture() = default;
};

struct PICTDESC {
    UINT cbSizeofstruct;
    UINT picType;
    union {
        struct {
            HBITMAP hbitmap;
            HPALETTE hpal;
        } bmp;
        struct {
            HICON hicon;
        } icon;
        struct {
            HENHMETAFILE hemf;
        } emf;
    };
};

// A new picture object of the description (null: an uninitialised picture,
// type PICTYPE_UNINITIALIZED), which also answers IDispatch. With `own` the
// picture deletes its handle when its last reference goes; otherwise the
// caller keeps the handle alive as long as the picture. A description of
// another size or type, or a handle of the wrong kind, answers E_INVALIDARG.
HRESULT OleCreatePictureIndirect(PICTDESC* description, REFIID iid, BOOL own, void** object);
