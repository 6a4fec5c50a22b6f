// KelBitmap: whole bitmaps and parts of bitmaps, their description in the
// "Bitmap List", and the reading of .bmp files.
#include <bitmap.hpp>

#include "bmpdecode.hpp"

#include <fileinfo.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>
#include <platform/crt.hpp>
#include <platform/gdi.hpp>
#include <platform/ole.hpp>
#include <platform/olegraphics.hpp>
#include <platform/resource.hpp>

#include <new>
#include <vector>

namespace {

const KelAtom& ownerAtom()
{
    static const KelAtom atom("Kel Owner");
    return atom;
}

const KelAtom& listAtom()
{
    static const KelAtom atom("Bitmap List");
    return atom;
}

// Files larger than this are not bitmaps anyone meant to load whole.
constexpr long kMaxFileBytes = 96 << 20;

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fFd(fd) { }
    ~Descriptor()
    {
        if (fFd >= 0)
            _close(fFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fFd; }

private:
    int fFd;
};

// Regular files only: the platform's open never waits, and only a regular
// file has a length, so a FIFO or a device is refused rather than read
// without end.
bool readFile(const char* path, std::vector<unsigned char>& out)
{
    const Descriptor fd(_open(path, _O_RDONLY | _O_BINARY));
    if (fd.get() < 0)
        return false;
    const long size = _filelength(fd.get());
    if (size < 0 || size > kMaxFileBytes)
        return false;
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.size()) {
        const int got = _read(fd.get(), out.data() + done, static_cast<unsigned>(out.size() - done));
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The file's buffers could not be had: said once, the bitmap stays empty.
void reportNoMemory()
{
    KelString text;
    KelString title;
    text.loadKpjString(1012);
    title.loadKpjString(1010);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, text, title, 1);
}

long longEntry(KelTable& table, const char* key)
{
    KelData value;
    return table.get(KelAtom(key), value) ? static_cast<long>(value) : 0;
}

} // namespace

KelString (*KelBitmap::getBitmapFile)(KelAtom&) = nullptr;
KelString (*KelBitmap::getBitmapOwner)(KelAtom&) = nullptr;
KelRect& (*KelBitmap::getBitmapRect)(KelAtom&) = nullptr;

KelBitmap::KelBitmap() = default;

KelBitmap::KelBitmap(const KelAtom& name) : KelResource(name)
{
    create(name);
}

KelBitmap::KelBitmap(const KelData& value) : KelResource(value)
{
    create(fName);
}

KelBitmap& KelBitmap::operator=(const KelData& value)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(value);
    return *this;
}

void KelBitmap::setKelData(const KelData& value)
{
    *this = value;
}

KelBitmap::KelBitmap(char* bits, int width, int height, unsigned char planes, unsigned char bitCount)
{
    create(bits, width, height, planes, bitCount);
}

KelBitmap::KelBitmap(int width, int height)
{
    create(width, height);
}

KelBitmap::KelBitmap(KelFileInfo* info, const KelAtom& name, long index)
{
    create(info, name, index);
}

KelBitmap::KelBitmap(const KelBitmap& other) : KelResource(other), fRect(other.fRect), fParent(other.fParent)
{
}

KelBitmap::~KelBitmap()
{
    // A part frees nothing: its share is not counted, and dropping it here
    // keeps the base from looking at it.
    if (fParent) {
        fHandle = nullptr;
        fParent = nullptr;
    }
}

KelBitmap& KelBitmap::operator=(void* handle)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    fParent = nullptr;
    KelResource::operator=(handle);
    fullRect();
    return *this;
}

KelBitmap& KelBitmap::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(name);
    return *this;
}

KelBitmap& KelBitmap::operator=(const KelBitmap& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        // The parent first, so that the share is taken as a part's or a
        // whole bitmap's.
        KelRef<KelBitmap> parent = other.fParent;
        if (other.fHandle != fHandle)
            destroy();
        fParent = parent;
        KelResource::operator=(other);
        fRect = other.fRect;
    }
    return *this;
}

void KelBitmap::create()
{
    destroy();
}

void KelBitmap::create(const KelAtom& name)
{
    loadResource(name);
}

void KelBitmap::create(char* bits, int width, int height, unsigned char planes, unsigned char bitCount)
{
    destroy();
    fParent = nullptr;
    fRect = KelRect(0, 0, width, height);
    setResourceHandle(CreateBitmap(width, height, planes, bitCount, bits));
}

void KelBitmap::create(int width, int height)
{
    destroy();
    fParent = nullptr;
    fRect = KelRect(0, 0, width, height);
    HDC dc = GetDC(nullptr);
    setResourceHandle(CreateCompatibleBitmap(dc, width, height));
    ReleaseDC(nullptr, dc);
}

void KelBitmap::create(KelFileInfo* info, const KelAtom& name, long index)
{
    destroy();
    fParent = nullptr;
    if (!info)
        return;
    const KelFilePath path = info->getFilePath(index);
    // The builder learns the file's folder; outside it this does nothing.
    KelCoreData::getaddProjectPath()(KelFilePath(path.getDrivePath()));
    std::vector<unsigned char> file;
    KelBmpImage image;
    try {
        if (!readFile(path, file) || !kelReadBmp(file.data(), file.size(), image))
            return;
    } catch (const std::bad_alloc&) {
        reportNoMemory();
        return;
    }
    HDC dc = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(dc, &image.header(), CBM_INIT, image.bits.data(),
                                    reinterpret_cast<const BITMAPINFO*>(image.info.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (!bitmap)
        return;
    setResourceHandle(bitmap);
    fName = name;
    if (fName != KEL_NIL_ATOM) {
        const long height = image.header().biHeight < 0 ? -image.header().biHeight : image.header().biHeight;
        fRect = KelRect(0, 0, image.header().biWidth, height);
        if (KelTable* description = getDescription(listAtom(), fName)) {
            description->set(KelAtom("Left"), KelData(0L));
            description->set(KelAtom("Top"), KelData(0L));
            description->set(KelAtom("Bottom"), KelData(height));
            description->set(KelAtom("Right"), KelData(static_cast<long>(image.header().biWidth)));
        }
    }
}

KelTypedSeq& KelBitmap::getResourceList()
{
    static KelTypedSeq list(kelBitmapType, 8, true);
    return list;
}

void KelBitmap::loadResource(const KelAtom& name)
{
    KelResource::loadResource(name);
    fParent = nullptr;
    bool whole = true;
    if (name == KEL_NIL_ATOM) {
        fullRect();
        return;
    }
    const char* text = name.str();
    HINSTANCE module = AfxFindResourceHandle(text, RT_BITMAP);
    if (HBITMAP bitmap = module ? LoadBitmap(module, text) : nullptr) {
        setResourceHandle(bitmap);
    } else {
        const KelAtom file = getResourceInfo(whole);
        if (whole && file != KEL_NIL_ATOM)
            loadFromFile(KelString(file.str()));
    }
    if (whole)
        fullRect();
}

KelAtom KelBitmap::getResourceInfo(bool& whole)
{
    KelAtom file;
    if (KelTable* description = getDescription(listAtom(), fName)) {
        KelData owner;
        KelAtom ownerName;
        if (description->get(KelAtom("Bitmap"), owner))
            owner.getAtom(ownerName);
        if (ownerName == ownerAtom()) {
            KelData source;
            if (description->get(KelAtom("Source File"), source))
                file = KelAtom(static_cast<const char*>(KelString(source)));
            whole = true;
            fParent = nullptr;
        } else if (ownerName != KEL_NIL_ATOM && ownerName != fName) {
            whole = false;
            fParent = getResource(ownerName);
            if (fParent)
                shareHandle(*fParent);
            fRect = KelRect(longEntry(*description, "Left"), longEntry(*description, "Top"),
                            longEntry(*description, "Right"), longEntry(*description, "Bottom"));
        }
        return file;
    }
    if (getBitmapFile && getBitmapOwner) {
        KelAtom name = fName;
        const KelAtom owner(static_cast<const char*>(getBitmapOwner(name)));
        if (owner == ownerAtom()) {
            file = KelAtom(static_cast<const char*>(getBitmapFile(name)));
            fParent = nullptr;
        } else if (owner != KEL_NIL_ATOM && owner != fName) {
            whole = false;
            fParent = getResource(owner);
            if (fParent)
                shareHandle(*fParent);
            if (getBitmapRect)
                fRect = getBitmapRect(name);
        }
    }
    return file;
}

KelString KelBitmap::getErrorTitle()
{
    KelString text;
    text.loadKpjString(1010);
    return text;
}

KelString KelBitmap::getErrorMessage()
{
    KelString text;
    text.loadKpjString(1011);
    return text;
}

KelBitmap* KelBitmap::getResource(const KelAtom& name)
{
    KelTypedSeq& list = KelBitmap().getResourceList();
    KelRef<KelResource> found;
    if (lookupResourceByName(name, found, list))
        return dynamic_cast<KelBitmap*>(static_cast<KelResource*>(found));
    auto* bitmap = new KelBitmap(name);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(bitmap)));
    return bitmap;
}

void KelBitmap::lookUpCreate(KelFileInfo* info, const KelAtom& name)
{
    KelTypedSeq& list = getResourceList();
    KelRef<KelResource> found;
    if (lookupResourceByName(name, found, list)) {
        *this = *dynamic_cast<KelBitmap*>(static_cast<KelResource*>(found));
        return;
    }
    auto* bitmap = new KelBitmap();
    bitmap->create(info, name, 0);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(bitmap)));
    *this = *bitmap;
}

void KelBitmap::fullRect()
{
    BITMAP description {};
    if (fHandle && GetObject(static_cast<HGDIOBJ>(fHandle), sizeof description, &description))
        fRect = KelRect(0, 0, description.bmWidth, description.bmHeight);
    else
        fRect = KelRect(0, 0, 5, 5);
}

namespace {

BITMAP describe(void* handle)
{
    BITMAP description {};
    if (handle)
        GetObject(static_cast<HGDIOBJ>(handle), sizeof description, &description);
    return description;
}

} // namespace

long KelBitmap::getRowWidthBytes() const
{
    return describe(fHandle).bmWidthBytes;
}

int KelBitmap::getNumPlanes() const
{
    return describe(fHandle).bmPlanes;
}

int KelBitmap::getBitCount() const
{
    return describe(fHandle).bmBitsPixel;
}

void* KelBitmap::getBits() const
{
    return describe(fHandle).bmBits;
}

void KelBitmap::getInfo(KelBitmapInfo& info) const
{
    const BITMAP description = describe(fHandle);
    info.bits = description.bmBits;
    info.width = description.bmWidth;
    info.height = description.bmHeight;
    info.widthBytes = description.bmWidthBytes;
    info.planes = static_cast<unsigned char>(description.bmPlanes);
    info.bitCount = static_cast<unsigned char>(description.bmBitsPixel);
}

KelColor KelBitmap::getPixel(long, long) const
{
    return KelColor();
}

void KelBitmap::changePixelColor(const KelColor&, const KelColor&)
{
}

KelData& KelBitmap::getKelData(KelData& value) const
{
    value = const_cast<KelBitmap*>(this)->valueOf(kelBitmapType);
    return value;
}

void KelBitmap::getBitmapResource(KelData& value)
{
    loadValue(value, [](const KelAtom& name) -> KelResource* { return getResource(name); });
}

void KelBitmap::convertKelBitmap(const KelData& from, KelType to, KelData& into)
{
    convertValue(from, to, into);
}

void KelBitmap::bitmapToVariant(KelData& value, tagVARIANT& variant)
{
    VariantInit(&variant);
    variant.vt = VT_UNKNOWN;
    variant.punkVal = nullptr;
    auto* bitmap = dynamic_cast<KelBitmap*>(value.getBitmap());
    if (!bitmap || !bitmap->getResourceHandle())
        return;
    PICTDESC description {};
    description.cbSizeofstruct = sizeof description;
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = static_cast<HBITMAP>(bitmap->getResourceHandle());
    description.bmp.hpal = nullptr;
    void* picture = nullptr;
    // The variant holds the one reference the picture is made with.
    if (SUCCEEDED(OleCreatePictureIndirect(&description, IID_IUnknown, FALSE, &picture)))
        variant.punkVal = static_cast<IUnknown*>(picture);
}

namespace {

// Values of this kind reach their objects as soon as the library is loaded.
const bool kBitmapValueHooks = [] {
    KelResource::installValueHooks(kelBitmapType, KelData::fGetBitmapResource, KelBitmap::getBitmapResource,
                                   KelBitmap::convertKelBitmap);
    KelData::fBitmapToVariant = KelBitmap::bitmapToVariant;
    return true;
}();

} // namespace

// ==== class glue: no published members

KEL_BND()

KEL_FNOFT_H(KelBitmap)
KEL_FNOFT_T(KelBitmap)
KEL_FNOFT_ET(KelBitmap)
KEL_FNOPT_H(KelBitmap, KelResource, 0)
KEL_FNOPT_T(KelBitmap)
KEL_FIOFT_H(KelBitmap)
KEL_FIOFT_T(KelBitmap)
KEL_FIOFT_ET(KelBitmap)
KEL_FIOPT_H(KelBitmap, KelResource, 0)
KEL_FIOPT_T(KelBitmap)

KEL_CTC(KelBitmap, 0, KEL_OBJECT)
KEL_CREATE(KelBitmap)
KEL_GET_MO(KelBitmap)
