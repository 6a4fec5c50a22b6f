// KelIcon: an icon resource named by its name. This is the small stand-in
// that the about box needs until the resource objects are built: an icon
// keeps its name and loads nothing.
#pragma once

#include <atom.hpp>
#include <object.hpp>

class KelIcon : public KelObject {
public:
    KelIcon() = default;
    explicit KelIcon(const KelAtom& name) : fName(name) { }
    KelIcon(const KelIcon& other) : KelObject(other), fName(other.fName) { }
    ~KelIcon() override;
    KelIcon& operator=(const KelIcon& other);

    KEL_GET_SDO(KelIcon)
    KEL_SET_EQUALTO(KelIcon)

    const KelAtom& getName() const { return fName; }

private:
    KelAtom fName;
};
