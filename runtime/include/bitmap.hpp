// KelBitmap: a bitmap resource named by its name. This is the small stand-in
// that the tools need until the resource objects are built: a bitmap keeps
// its name and loads nothing.
#pragma once

#include <atom.hpp>
#include <object.hpp>

class KelBitmap : public KelObject {
public:
    KelBitmap() = default;
    explicit KelBitmap(const KelAtom& name) : fName(name) { }
    KelBitmap(const KelBitmap& other) : KelObject(other), fName(other.fName) { }
    ~KelBitmap() override;
    KelBitmap& operator=(const KelBitmap& other);

    KEL_GET_SDO(KelBitmap)
    KEL_SET_EQUALTO(KelBitmap)

    const KelAtom& getName() const { return fName; }

private:
    KelAtom fName;
};
