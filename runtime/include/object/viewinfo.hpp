// KelArrayViewInfo: what an array keeps about the multi-column view that
// shows it, the column descriptions and a few list-view settings. It turns
// the array's elements into rows for the view: one cell per column, each a
// small positional table of display texts and an icon number.
#pragma once

#include <atomstring.hpp>
#include <colinfo.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <listvocab.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelBaseArray;
class KelTable;
class KelTypedSeq;

class KelArrayViewInfo : public KelObject {
public:
    KelArrayViewInfo() = default;
    // The columns only: the settings of a copy keep their defaults, and a
    // copy describes no array yet.
    KelArrayViewInfo(const KelArrayViewInfo& other);
    ~KelArrayViewInfo() override;
    KelArrayViewInfo& operator=(const KelArrayViewInfo& other);

    KEL_GET_SDO(KelArrayViewInfo)
    KEL_SET_EQUALTO(KelArrayViewInfo)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // --- the view description's operations, in this order
    // Nothing is stored of a view description.
    virtual void getProperties(KelTable& table);
    virtual void setProperties(KelTable& table);
    virtual void setParentArray(KelBaseArray* array);
    virtual KelBaseArray* getParentArray();
    // A value holding a new row range of the elements from first below end;
    // empty when the range is. The caller owns it.
    virtual KelData getSubArray(long first, long end, KelArrayViewDataRep dataRep);
    // New, the caller's: the cells of one row, in column order.
    virtual KelTypedSeq* getElementAt(long row, KelArrayViewDataRep dataRep);
    // New, the caller's: one cell.
    virtual KelTable* getColumnAt(long row, int column, KelArrayViewDataRep dataRep);
    // The icon member's value as it is; -1 when there is none.
    virtual int getIconIdAt(long row, int column);

    // Numbers every column with its position.
    void adjustColumnIndexes();

    // --- the published fields, in this order
    KelArray<KelColumnInfo> fColumns;
    KelNum<int> fStaticColumns;
    KelNum<int> fHideColumn;
    KelEnumT<KelListViewStyle> fLVStyle;
    KelAtomString fLargeIconListName;
    KelAtomString fSmallIconListName;
    KelAtomString fStateIconListName;

private:
    // The element object of a row of the parent array; null for a row
    // outside it.
    KelObject* elementAt(long row);
    KelTable* cellOf(KelObject* element, KelColumnInfo* column, KelArrayViewDataRep dataRep);

    // Not counted: the array holds its description, not the reverse.
    KelBaseArray* fParentArray { nullptr };
};
