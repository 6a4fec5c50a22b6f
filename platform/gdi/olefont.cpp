// The standard font object: a face, a size in points and a style, with a
// handle made for the screen on demand.
#include "../ole/comobject.hpp"

#include <platform/olegraphics.hpp>

#include <algorithm>
#include <cstring>

namespace {

// CY is a fixed-point number counted in ten-thousandths, so 8 points are held as 80000.
constexpr LONGLONG kCyScale = 10000;

class FontObject final : public tw::ole::DispatchableObject<FontObject, IFont, IID_IFont> {
public:
    explicit FontObject(const FONTDESC& d)
        : fName(tw::ole::textOf(d.lpstrName)), fSize(d.cySize), fWeight(d.sWeight), fCharset(d.sCharset),
          fItalic(d.fItalic), fUnderline(d.fUnderline), fStrikethrough(d.fStrikethrough)
    {
    }
    // fHandle is not copied and starts as null in the new object, since two objects holding one
    // handle would both delete it. The copy makes its own at its first get_hFont.
    FontObject(const FontObject& other)
        : DispatchableObject(other), fName(other.fName), fSize(other.fSize), fWeight(other.fWeight),
          fCharset(other.fCharset), fItalic(other.fItalic), fUnderline(other.fUnderline),
          fStrikethrough(other.fStrikethrough)
    {
    }
    ~FontObject() { dropHandle(); }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        return tw::ole::giveText(fName, name) ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override
    {
        if (!name)
            return E_INVALIDARG;
        return change(fName, tw::ole::textOf(name, true));
    }
    HRESULT STDMETHODCALLTYPE get_Size(CY* size) override { return give(fSize, size); }
    // Sizes of zero or less are refused, as OleCreateFontIndirect does too, so the rounding in
    // makeHandle only meets positive numbers.
    HRESULT STDMETHODCALLTYPE put_Size(CY size) override
    {
        if (size.int64 <= 0)
            return E_INVALIDARG;
        dropHandle();
        fSize = size;
        return S_OK;
    }
    // Boldness has no field of its own but is read off the weight: 700 and above count as bold,
    // 600 does not.
    HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) override
    {
        if (!bold)
            return E_POINTER;
        *bold = fWeight >= FW_BOLD;
        return S_OK;
    }
    // Overwrites a finer weight: with 900 stored, TRUE leaves 700 and FALSE leaves 400. The cast
    // gives both arguments of change one type, which its template needs.
    HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) override
    {
        return change(fWeight, static_cast<SHORT>(bold ? FW_BOLD : FW_NORMAL));
    }
    HRESULT STDMETHODCALLTYPE get_Italic(BOOL* v) override { return give(fItalic, v); }
    // Any nonzero value is stored as 1. Without the BOOL conversion the comparison would be a
    // bool, and change could not deduce a single type.
    HRESULT STDMETHODCALLTYPE put_Italic(BOOL v) override { return change(fItalic, BOOL(v != 0)); }
    HRESULT STDMETHODCALLTYPE get_Underline(BOOL* v) override { return give(fUnderline, v); }
    HRESULT STDMETHODCALLTYPE put_Underline(BOOL v) override { return change(fUnderline, BOOL(v != 0)); }
    HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* v) override { return give(fStrikethrough, v); }
    HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL v) override { return change(fStrikethrough, BOOL(v != 0)); }
    HRESULT STDMETHODCALLTYPE get_Weight(SHORT* v) override { return give(fWeight, v); }
    HRESULT STDMETHODCALLTYPE put_Weight(SHORT v) override { return change(fWeight, v); }
    HRESULT STDMETHODCALLTYPE get_Charset(SHORT* v) override { return give(fCharset, v); }
    HRESULT STDMETHODCALLTYPE put_Charset(SHORT v) override { return change(fCharset, v); }

    // The handle still belongs to this object. It lasts until a property is set or the object
    // ends, so a caller must not delete it and has to ask again after a change.
    HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) override
    {
        if (!font)
            return E_POINTER;
        if (!fHandle)
            fHandle = makeHandle();
        *font = fHandle;
        return fHandle ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Clone(IFont** copy) override
    {
        if (!copy)
            return E_POINTER;
        *copy = new FontObject(*this);
        return S_OK;
    }

private:
    template <class T>
    static HRESULT give(const T& value, T* out)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    // The handle goes even when the new value equals the old one; the next get_hFont then builds a
    // font from the current fields.
    template <class T>
    HRESULT change(T& field, const T& value)
    {
        dropHandle();
        field = value;
        return S_OK;
    }
    void dropHandle()
    {
        if (fHandle)
            DeleteObject(fHandle);
        fHandle = nullptr;
    }
    HFONT makeHandle() const
    {
        HDC screen = GetDC(nullptr);
        LONGLONG perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        // Points to pixels, rounded half up: -(size x dpi / 72).
        LONGLONG scaled = fSize.int64 * perInch;
        // For 8 points at 96 dpi: 80000 x 96 = 7680000, plus half the divisor (360000) is 8040000,
        // and dividing by 720000 gives 11 pixels.
        LONGLONG pixels = (scaled + 72 * kCyScale / 2) / (72 * kCyScale);
        LOGFONTA lf {};
        // A negative height asks GDI for the height of the characters, without the internal
        // leading that a positive cell height includes.
        lf.lfHeight = -static_cast<LONG>(pixels);
        lf.lfWeight = fWeight;
        lf.lfItalic = fItalic ? 1 : 0;
        lf.lfUnderline = fUnderline ? 1 : 0;
        lf.lfStrikeOut = fStrikethrough ? 1 : 0;
        lf.lfCharSet = static_cast<BYTE>(fCharset);
        std::string face = twAnsiFromWide(fName);
        // The structure was zeroed and at most LF_FACESIZE - 1 bytes are copied, so a long name is
        // cut and still ends in a zero.
        std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        return CreateFontIndirect(&lf);
    }

    std::u16string fName;
    CY fSize;
    SHORT fWeight;
    SHORT fCharset;
    BOOL fItalic;
    BOOL fUnderline;
    BOOL fStrikethrough;
    HFONT fHandle { nullptr };
};

} // namespace

HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Used when the caller passes no description; it carries a correct structure size and a
    // positive size, so it passes the same checks below.
    FONTDESC standard { sizeof(FONTDESC), const_cast<LPOLESTR>(u"MS Sans Serif"), { 8 * kCyScale }, FW_NORMAL,
                        ANSI_CHARSET, FALSE, FALSE, FALSE };
    if (!description)
        description = &standard;
    if (description->cbSizeofstruct != sizeof(FONTDESC) || description->cySize.int64 <= 0)
        return E_INVALIDARG;
    auto* font = new FontObject(*description);
    // QueryInterface takes the caller's reference and Release gives up the creator's. If the
    // interface is refused, that Release ends the object and *object holds no font.
    HRESULT hr = font->QueryInterface(iid, object);
    font->Release();
    return hr;
}
