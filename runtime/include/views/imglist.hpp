// KelImageList, a handle on a named strip of equally wide images cut from
// one bitmap, with an optional mask. Every handle of one name shares one
// loaded copy (KelImageListData), counted and freed with its last handle,
// so views that show the same list hold its bitmaps and images once.
#pragma once

#include <viewsglue.hpp>

#include <atom.hpp>
#include <bitmap.hpp>
#include <color.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <typedarray.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/afx_coll.hpp>

// The loaded copy of one image list, shared by the handles of its name.
class KelImageListData {
public:
    KelImageListData() = default;
    KelImageListData(const KelImageListData&) = delete;
    KelImageListData& operator=(const KelImageListData&) = delete;
    // The image list goes with its member; the bitmaps are released.
    ~KelImageListData() = default;

    // The transparent colour of mask type 1.
    KelColor fMaskColor { 0, 0, 0 };
    KelRef<KelBitmap> fBitmap;
    // The monochrome mask of mask type 2.
    KelRef<KelBitmap> fMaskBitmap;
    // 0 no mask, 1 a colour mask, 2 a bitmap mask ("Mask Type Enum").
    int fMaskType { 0 };
    int fImageWidth { 1 };
    CImageList fImageList;
    // The handles that share the data.
    int fRefCount { 1 };
};

class KelImageList : public KelObject {
public:
    using ImageListMap = CMap<KelAtom, const KelAtom&, KelImageListData*, KelImageListData*>;
    // Asked for a name that no resource table holds; the data answered (its
    // count 1) is the handles' from then on, as if it had been loaded.
    using DataFunction = KelImageListData* (*)(const KelAtom& name);
    // Appends the names of every image list its owner knows.
    using NamesFunction = void (*)(KelPrimitiveArray<KelAtom>* names);

    // Holds nothing.
    KelImageList() = default;
    explicit KelImageList(const KelAtom& name);
    // Shares the other's data under its name.
    KelImageList(const KelImageList& other);
    ~KelImageList() override;

    // Lets go of its share and loads the named list.
    KelImageList& operator=(const KelAtom& name);
    // Takes the other's name and a share of its data.
    KelImageList& operator=(const KelImageList& other);

    KEL_GET_SDO(KelImageList)
    KEL_SET_EQUALTO(KelImageList)

    // The class library's list; null without data or when it could not be
    // made.
    CImageList* getImageList();
    // The size of image `index`; 0 without a list or for an index it does
    // not hold.
    long getImageWidth(int index);
    long getImageHeight(int index);
    KelAtom getName() const { return fName; }
    void changeName(const KelAtom& name) { fName = name; }
    KelImageListData* getData() const { return fData; }

    // The loaded lists by name: a name is in the map exactly while its data
    // is loaded and counted.
    static ImageListMap fImageListCollection;
    static DataFunction getImageListDataFunc;
    static NamesFunction getImageListNames;

protected:
    void loadImageList(const KelAtom& name);
    void loadProjectData();
    // Makes the data of the name's resource entry, else asks the hook.
    void getImageListData(const KelAtom& name);
    void incCount();
    // Lets go of this handle's share; the last one frees the data and takes
    // the name out of the map.
    void decCount();

private:
    static void removeFromCollection(KelImageListData* data);

    KelAtom fName;
    KelImageListData* fData { nullptr };
};
