// KelArrayViewInfo as the arrays reach it: the description of how a list
// view shows an array (its columns and data representation), which formats
// rows of the array for the view. This is the small stand-in that the arrays
// need until the list mappers are built: it knows its array and formats
// nothing.
#pragma once

#include <listvocab.hpp>
#include <keldata.hpp>
#include <object.hpp>

class KelBaseArray;


class KelArrayViewInfo : public KelObject {
public:
    KelArrayViewInfo() = default;
    // Not the parent array: a copy describes no array yet.
    KelArrayViewInfo(const KelArrayViewInfo& other) : KelObject(other) { }
    ~KelArrayViewInfo() override;
    KelArrayViewInfo& operator=(const KelArrayViewInfo& other);

    KelBaseArray* getParentArray() const { return fParentArray; }
    void setParentArray(KelBaseArray* array) { fParentArray = array; }

    // The rows of the parent array's elements from begin below end, for a
    // view; nothing here.
    virtual KelData getSubArray(long begin, long end, KelEnumT<KelArrayViewDataRep> dataRep);

private:
    KelBaseArray* fParentArray { nullptr };
};
