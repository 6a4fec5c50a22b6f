// The shared image lists: a name's resource entry (or the builder's hook)
// made into one counted copy, cut into images by its column count or width,
// and let go with the last handle.
#include <imglist.hpp>

#include <viewsregister.hpp>

#include <kelapp.hpp>
#include <table.hpp>

#include <platform/afx_dc.hpp>
#include <platform/gdi.hpp>

namespace {

// Gives handles to image lists that are loaded once per name and shared. A handle looks its name
// up in fImageListCollection and joins the list found there; otherwise getImageListData fills a
// new KelImageListData from the resource entry or the hook, and loadProjectData cuts its bitmap
// into images. fRefCount tells how many handles hold the data, and the last one to let go takes it
// out of the map and deletes it. A handle must therefore give up its old data through decCount
// before it takes on other data.
const KelAtom kImageListList("ImageList List");
const KelAtom kBitmapKey("Bitmap");
const KelAtom kMaskBitmapKey("Mask Bitmap");
const KelAtom kMaskTypeKey("Mask Type");
const KelAtom kMaskColorKey("Mask Color");
const KelAtom kColumnsKey("Bitmap Columns");
const KelAtom kColumnWidthKey("Bitmap Column Width");

constexpr int kColorMask = 1;
constexpr int kBitmapMask = 2;

// Each list owns its bitmap objects, made from the names its entry gives.
KelRef<KelBitmap> bitmapOf(const KelTable& entry, const KelAtom& key)
{
    // A missing key still yields a bitmap object, one with the nil name, so getImageListData can
    // ask fBitmap for its width without a null test.
    KelData value;
    if (!entry.get(key, value))
        return KelRef<KelBitmap>(new KelBitmap(KEL_NIL_ATOM));
    return KelRef<KelBitmap>(new KelBitmap(value));
}

long longOf(const KelTable& entry, const KelAtom& key, long defaultValue)
{
    return static_cast<long>(entry.getOrDefault(key, KelData(defaultValue)));
}

// The image of a bitmap object as the list adds it. A part of another
// bitmap shares its parent's whole image: its own rectangle is copied out,
// so that the list is cut from the part and not from the parent.
class StripImage {
public:
    StripImage(const KelRef<KelBitmap>& bitmap, bool monochrome)
    {
        // A bitmap without a parent is used through its own handle, which this object does not
        // own. Without a handle the result stays null and nothing is copied.
        fHandle = bitmap ? static_cast<HBITMAP>(bitmap->getResourceHandle()) : nullptr;
        if (!fHandle || !bitmap->getParent())
            return;
        const KelRect rect = bitmap->getRect();
        const int width = static_cast<int>(rect.right - rect.left);
        const int height = static_cast<int>(rect.bottom - rect.top);
        CWindowDC screen(nullptr);
        // A mask needs one bit per pixel. The colour copy is made compatible with the screen and
        // not with a new memory context, which starts out monochrome and would give a monochrome
        // bitmap.
        if (monochrome)
            fOwned.CreateBitmap(width, height, 1, 1, nullptr);
        else
            fOwned.CreateCompatibleBitmap(&screen, width, height);
        CDC from;
        CDC to;
        from.CreateCompatibleDC(&screen);
        to.CreateCompatibleDC(&screen);
        from.SelectObject(static_cast<HGDIOBJ>(fHandle));
        to.SelectObject(&fOwned);
        // Moves the part to the origin of the copy: a part from x 32 to 64 and y 0 to 16 becomes a
        // 32 by 16 bitmap read from (32, 0).
        to.BitBlt(0, 0, width, height, &from, static_cast<int>(rect.left), static_cast<int>(rect.top), SRCCOPY);
        fHandle = static_cast<HBITMAP>(fOwned.GetSafeHandle());
    }
    // Not copyable, since fHandle may refer to the bitmap fOwned deletes.
    StripImage(const StripImage&) = delete;
    StripImage& operator=(const StripImage&) = delete;

    HBITMAP handle() const { return fHandle; }

private:
    HBITMAP fHandle { nullptr };
    // The copy of a part, deleted with this object.
    CBitmap fOwned;
};

} // namespace

// Holds plain pointers and no count of its own. An entry stays valid as long as some handle holds
// the data, so the data may be deleted only together with its entry.
KelImageList::ImageListMap KelImageList::fImageListCollection(10);
// Asked for a name that has no table in the resource list. What it returns is entered in the map
// and later freed with delete, so it must be a heap object handed over to the handles.
KelImageList::DataFunction KelImageList::getImageListDataFunc = nullptr;
KelImageList::NamesFunction KelImageList::getImageListNames = nullptr;

KelImageList::KelImageList(const KelAtom& name)
{
    loadImageList(name);
}

KelImageList::KelImageList(const KelImageList& other) : KelObject(other), fName(other.fName), fData(other.fData)
{
    incCount();
}

KelImageList::~KelImageList()
{
    decCount();
}

KelImageList& KelImageList::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    decCount();
    loadImageList(name);
    return *this;
}

KelImageList& KelImageList::operator=(const KelImageList& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    const KelAtom name = other.fName;
    // Handles that already share the data skip the exchange, which leaves the count unchanged.
    if (other.fData != fData) {
        decCount();
        fData = other.fData;
        incCount();
    }
    // Set after decCount, which uses the old name to find the map entry to remove.
    fName = name;
    return *this;
}

CImageList* KelImageList::getImageList()
{
    // Null both when no data was found and when the list was never created; the size methods then
    // answer 0.
    if (!fData || !fData->fImageList.GetSafeHandle())
        return nullptr;
    return &fData->fImageList;
}

long KelImageList::getImageWidth(int index)
{
    IMAGEINFO info {};
    CImageList* list = getImageList();
    if (!list || !list->GetImageInfo(index, &info))
        return 0;
    return info.rcImage.right - info.rcImage.left;
}

long KelImageList::getImageHeight(int index)
{
    IMAGEINFO info {};
    CImageList* list = getImageList();
    if (!list || !list->GetImageInfo(index, &info))
        return 0;
    return info.rcImage.bottom - info.rcImage.top;
}

void KelImageList::loadImageList(const KelAtom& name)
{
    fName = name;
    // Drops the pointer without lowering the count, so a caller that holds data must run decCount
    // first, as assignment by name does.
    fData = nullptr;
    KelImageListData* loaded = nullptr;
    if (fImageListCollection.Lookup(name, loaded) && loaded) {
        fData = loaded;
        incCount();
        return;
    }
    loadProjectData();
    // A new list is not counted here, so its fRefCount must already stand for this first handle. A
    // name that gave no data is not entered, and the next handle with that name tries again.
    if (fData)
        fImageListCollection.SetAt(name, fData);
}

void KelImageList::loadProjectData()
{
    getImageListData(fName);
    if (!fData)
        return;
    KelImageListData& data = *fData;
    // Both strips must live until the Add calls below are done, because a copied part is deleted
    // with its StripImage. The image list keeps its own copy of the pixels.
    const StripImage strip(data.fBitmap, false);
    HBITMAP bitmap = strip.handle();
    const KelRect rect = data.fBitmap ? data.fBitmap->getRect() : KelRect();
    const bool masked = data.fMaskType != 0;
    const StripImage maskStrip(masked ? data.fMaskBitmap : KelRef<KelBitmap>(), true);
    HBITMAP mask = maskStrip.handle();
    // Guards the division below. An entry with 10 columns on a bitmap 8 wide gives 8 / 10 = 0,
    // which becomes 1 here.
    if (data.fImageWidth < 1)
        data.fImageWidth = 1;
    const long width = rect.right - rect.left;
    const long initial = width / data.fImageWidth;
    // TRUE has the value of ILC_MASK, so it creates the list with a mask. The initial size is the
    // number of images that fit: 64 / 16 = 4, and at least 1 for a strip narrower than one image.
    data.fImageList.Create(data.fImageWidth, static_cast<int>(rect.bottom - rect.top), masked ? TRUE : FALSE,
                           static_cast<int>(initial < 1 ? 1 : initial), 1);
    if (!bitmap)
        return;
    CBitmap* image = CBitmap::FromHandle(bitmap);
    if (data.fMaskType == kColorMask)
        data.fImageList.Add(image, static_cast<COLORREF>(static_cast<unsigned long>(data.fMaskColor)));
    else if (data.fMaskType == kBitmapMask && mask)
        data.fImageList.Add(image, CBitmap::FromHandle(mask));
    else
        data.fImageList.Add(image, RGB(0, 0, 0));
}

void KelImageList::getImageListData(const KelAtom& name)
{
    const KelData found = KEL::getResourceListItem(kImageListList, name, KelData());
    if (found.getType() != kelTableType) {
        fData = getImageListDataFunc ? getImageListDataFunc(name) : nullptr;
        return;
    }
    const KelTable& entry = *static_cast<KelTable*>(found);
    fData = new KelImageListData;
    KelImageListData& data = *fData;
    data.fMaskColor = KelColor(static_cast<unsigned long>(entry.getOrDefault(kMaskColorKey, KelData(KelColor(0, 0, 0)))));
    data.fBitmap = bitmapOf(entry, kBitmapKey);
    data.fMaskBitmap = bitmapOf(entry, kMaskBitmapKey);
    data.fMaskType = static_cast<int>(longOf(entry, kMaskTypeKey, 0));
    // A column count of 0 or less names no columns: the width then comes
    // from "Bitmap Column Width", as when the count is absent.
    const long columns = entry.entryExists(kColumnsKey) ? longOf(entry, kColumnsKey, 0) : 0;
    if (columns > 0) {
        const long width = data.fBitmap->getWidth();
        // Integer division drops the remainder: 70 pixels in 4 columns give images 17 wide. A
        // bitmap without width gives 1.
        data.fImageWidth = static_cast<int>(width == 0 ? 1 : width / columns);
        return;
    }
    data.fImageWidth = static_cast<int>(longOf(entry, kColumnWidthKey, 1));
}

void KelImageList::incCount()
{
    if (fData)
        ++fData->fRefCount;
}

void KelImageList::decCount()
{
    if (!fData)
        return;
    // While other handles remain, this one lets go but keeps its name. The last handle goes on to
    // delete the data and clears the name too.
    if (fData->fRefCount > 1) {
        --fData->fRefCount;
        fData = nullptr;
        return;
    }
    KelImageListData* loaded = nullptr;
    // Only the map's own entry goes: a handle renamed by changeName must not
    // take another list's name with it.
    if (fImageListCollection.Lookup(fName, loaded) && loaded == fData)
        fImageListCollection.RemoveKey(fName);
    else
        removeFromCollection(fData);
    delete fData;
    fName = KEL_NIL_ATOM;
    fData = nullptr;
}

void KelImageList::removeFromCollection(KelImageListData* data)
{
    // Searches by pointer, as the handle's name no longer leads to the entry. It returns right
    // after the removal, so the walk never continues over a changed map.
    for (POSITION position = fImageListCollection.GetStartPosition(); position;) {
        KelAtom key;
        KelImageListData* value = nullptr;
        fImageListCollection.GetNextAssoc(position, key, value);
        if (value == data) {
            fImageListCollection.RemoveKey(key);
            return;
        }
    }
}

KEL_GLUE_WITHOUT_MEMBERS(KelImageList, KelObject, KEL_VIEWS)
