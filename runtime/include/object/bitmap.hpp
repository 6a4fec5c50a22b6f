// KelBitmap: a named bitmap resource with the rectangle of the image it
// stands for. A whole bitmap owns its image (a module's bitmap resource or a
// .bmp file); a part of another bitmap (its parent) shares the parent's
// image and names a rectangle of it, and never frees it.
#pragma once

#include <color.hpp>
#include <kelref.hpp>
#include <resource.hpp>

struct KelBitmapInfo {
    void* bits;
    long width;
    long height;
    long widthBytes;
    unsigned char planes;
    unsigned char bitCount;
};

class KelBitmap : public KelResource {
public:
    // Empty: no handle, rect {0, 0, 5, 5}.
    KelBitmap();
    // Loaded from the application's modules or its "Bitmap List".
    explicit KelBitmap(const KelAtom& name);
    explicit KelBitmap(const KelData& value);
    KelBitmap(char* bits, int width, int height, unsigned char planes, unsigned char bitCount);
    KelBitmap(int width, int height);
    KelBitmap(KelFileInfo* info, const KelAtom& name, long index);
    // A share of the image, the rect and the parent.
    KelBitmap(const KelBitmap& other);
    ~KelBitmap() override;

    KelBitmap& operator=(void* handle);
    KelBitmap& operator=(const KelAtom& name);
    KelBitmap& operator=(const KelData& value);
    // As assignment from the value: the named resource is loaded.
    void setKelData(const KelData& value) override;
    KelBitmap& operator=(const KelBitmap& other);

    KEL_GET_SDO(KelBitmap)
    KEL_SET_EQUALTO(KelBitmap)

    // A value of this kind naming this object.
    KelData& getKelData(KelData& value) const override;
    // The hooks of this kind's values: loading caches the named resource,
    // conversion loads it (but not for a boolean).
    static void getBitmapResource(KelData& value);
    static void convertKelBitmap(const KelData& from, KelType to, KelData& into);
    // A bitmap value as an automation value: VT_UNKNOWN holding a picture of
    // the bitmap's handle (the picture does not take the handle over), or no
    // object for a value without a bitmap.
    static void bitmapToVariant(KelData& value, tagVARIANT& variant);

    void create() override;
    void create(const KelAtom& name) override;
    // Reads a .bmp file; a file it refuses leaves the bitmap empty.
    void create(KelFileInfo* info, const KelAtom& name, long index) override;
    void create(char* bits, int width, int height, unsigned char planes, unsigned char bitCount);
    void create(int width, int height);
    KelTypedSeq& getResourceList() override;
    void loadResource(const KelAtom& name) override;
    KelString getErrorTitle() override;
    KelString getErrorMessage() override;

    void lookUpCreate(KelFileInfo* info, const KelAtom& name);
    static KelBitmap* getResource(const KelAtom& name);

    long getWidth() const { return fRect.right - fRect.left; }
    long getHeight() const { return fRect.bottom - fRect.top; }
    KelRect getRect() const { return fRect; }
    void setRect(KelRect rect) { fRect = rect; }
    KelBitmap* getParent() const { return fParent; }
    long getRowWidthBytes() const;
    int getNumPlanes() const;
    int getBitCount() const;
    void* getBits() const;
    void getInfo(KelBitmapInfo& info) const;
    KelColor getPixel(long x, long y) const;
    void changePixelColor(const KelColor& from, const KelColor& to);

    // Set by the builder: the file, the owner ("Kel Owner" or the parent's
    // name) and the rectangle of a bitmap it knows.
    static KelString (*getBitmapFile)(KelAtom&);
    static KelString (*getBitmapOwner)(KelAtom&);
    static KelRect& (*getBitmapRect)(KelAtom&);

protected:
    bool freesHandle() const override { return !fParent; }
    // The description's file (nil when none); a part shares its parent.
    KelAtom getResourceInfo(bool& whole);

private:
    void fullRect();

    KelRect fRect { 0, 0, 5, 5 };
    KelRef<KelBitmap> fParent;
};
