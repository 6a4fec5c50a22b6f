// KelCursor: a cursor resource named by its name. This is the small stand-in
// that the cursor scope needs until the resource objects are built: a cursor
// keeps its name and loads nothing.
#pragma once

#include <atom.hpp>
#include <object.hpp>

class KelCursor : public KelObject {
public:
    KelCursor() = default;
    explicit KelCursor(const KelAtom& name) : fName(name) { }
    KelCursor(const KelCursor& other) : KelObject(other), fName(other.fName) { }
    ~KelCursor() override;
    KelCursor& operator=(const KelCursor& other);

    KEL_GET_SDO(KelCursor)
    KEL_SET_EQUALTO(KelCursor)

    const KelAtom& getName() const { return fName; }

private:
    KelAtom fName;
};
