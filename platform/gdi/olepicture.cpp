// The standard picture object: a bitmap, an icon or an enhanced metafile
// held by its handle (or none), which it deletes at its end when it owns it.
#include "../ole/comobject.hpp"

#include <platform/olegraphics.hpp>

namespace {

// Pixels at 96 an inch to hundredths of a millimetre, rounded.
LONG himetricOf(LONG pixels)
{
    // The product is formed in 64 bits so that large pixel counts do not overflow, and 48 is half
    // the divisor. For 32 pixels: 81280 + 48 = 81328, and dividing by 96 gives 847.
    return static_cast<LONG>((static_cast<long long>(pixels) * 2540 + 48) / 96);
}

class PictureObject final : public tw::ole::DispatchableObject<PictureObject, IPicture, IID_IPicture> {
public:
    PictureObject(SHORT type, HGDIOBJ handle, HPALETTE palette, bool own)
        : fType(type), fHandle(handle), fPalette(palette), fOwn(own)
    {
    }
    // The type picks the matching call, because icons and enhanced metafiles are not freed by
    // DeleteObject. A picture that does not own its handle leaves it to whoever made it.
    ~PictureObject()
    {
        if (!fOwn || !fHandle)
            return;
        if (fType == PICTYPE_BITMAP)
            DeleteObject(fHandle);
        else if (fType == PICTYPE_ICON)
            DestroyIcon(static_cast<HICON>(fHandle));
        else if (fType == PICTYPE_ENHMETAFILE)
            DeleteEnhMetaFile(static_cast<HENHMETAFILE>(fHandle));
    }

    // The handle is lent, not handed over: when the picture owns it, it ends with the last
    // reference to the picture.
    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* handle) override
    {
        if (!handle)
            return E_POINTER;
        *handle = static_cast<OLE_HANDLE>(reinterpret_cast<UINT_PTR>(fHandle));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* palette) override
    {
        if (!palette)
            return E_POINTER;
        *palette = static_cast<OLE_HANDLE>(reinterpret_cast<UINT_PTR>(fPalette));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override
    {
        if (!type)
            return E_POINTER;
        *type = fType;
        return S_OK;
    }
    // The width is worked out from the handle at each call and nothing is cached. A picture
    // without a bitmap to measure reports 0.
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* width) override
    {
        if (!width)
            return E_POINTER;
        *width = himetricOf(size().cx);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* height) override
    {
        if (!height)
            return E_POINTER;
        *height = himetricOf(size().cy);
        return S_OK;
    }

private:
    SIZE size() const
    {
        HBITMAP bitmap = nullptr;
        // Zeroed so that the clean-up at the end finds null masks when the picture is not an icon
        // or GetIconInfo fails.
        ICONINFO info {};
        if (fType == PICTYPE_BITMAP)
            bitmap = static_cast<HBITMAP>(fHandle);
        else if (fType == PICTYPE_ICON && GetIconInfo(static_cast<HICON>(fHandle), &info))
            bitmap = info.hbmColor;
        BITMAP description {};
        SIZE answer { 0, 0 };
        if (bitmap && GetObject(bitmap, sizeof description, &description))
            answer = { description.bmWidth, description.bmHeight };
        // GetIconInfo hands out bitmaps made for the caller, so both are deleted here, after
        // GetObject has read the size. A bitmap picture's own handle is never in info and so
        // survives.
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        return answer;
    }

    // Decides how fHandle is to be read and freed, so the two must always match.
    SHORT fType;
    HGDIOBJ fHandle;
    HPALETTE fPalette;
    bool fOwn;
};

} // namespace

HRESULT OleCreatePictureIndirect(PICTDESC* description, REFIID iid, BOOL own, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    SHORT type = PICTYPE_UNINITIALIZED;
    HGDIOBJ handle = nullptr;
    HPALETTE palette = nullptr;
    // Without a description the picture is uninitialized and has no handle. A description that
    // names that type itself falls to the default case and is refused.
    if (description) {
        if (description->cbSizeofstruct != sizeof(PICTDESC))
            return E_INVALIDARG;
        // The type comes first because it tells which member of the description's union holds the
        // handle.
        type = static_cast<SHORT>(description->picType);
        switch (type) {
        case PICTYPE_NONE:
            break;
        case PICTYPE_BITMAP:
            handle = description->bmp.hbitmap;
            palette = description->bmp.hpal;
            // Turns away handles of another kind and null ones, for which GetObjectType gives 0. A
            // refusal comes before any object exists, so the caller keeps its handle.
            if (GetObjectType(handle) != OBJ_BITMAP)
                return E_INVALIDARG;
            break;
        case PICTYPE_ICON:
            handle = description->icon.hicon;
            // GetObjectType knows GDI objects only, and an icon is not one, so just null is ruled
            // out.
            if (!handle)
                return E_INVALIDARG;
            break;
        case PICTYPE_ENHMETAFILE:
            handle = description->emf.hemf;
            if (GetObjectType(handle) != OBJ_ENHMETAFILE)
                return E_INVALIDARG;
            break;
        default:
            return E_INVALIDARG;
        }
    }
    auto* picture = new PictureObject(type, handle, palette, own != FALSE);
    HRESULT hr = picture->QueryInterface(iid, object);
    picture->Release();
    return hr;
}
