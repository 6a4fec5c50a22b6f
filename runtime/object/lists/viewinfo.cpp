// The array view description: its columns and settings, and the rows and
// cells it makes of the parent array's elements for a multi-column view.
#include <viewinfo.hpp>

#include <array.hpp>
#include <objectregister.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <algorithm>

namespace {

// The icon number a cell shows: -1 for none.
int iconNumber(const KelData& icon)
{
    // Both ways of having no icon are sorted out before the conversion to a number: a value that
    // was never filled, and an object value whose address is null.
    const KelType type = icon.getType();
    if (type == kelVoidType || (type == kelProbeObjectType && !icon.realObjectAddress()))
        return -1;
    const int number = static_cast<int>(icon);
    // Negative numbers all become -1, so a view has one value to test for. An icon number of -5 is
    // shown as -1.
    return number < 0 ? -1 : number;
}

} // namespace

// Only the base part and the columns are copied. The styles, the icon list names and the parent
// array start with their defaults, so a copy makes no rows until an array is set.
KelArrayViewInfo::KelArrayViewInfo(const KelArrayViewInfo& other) : KelObject(other), fColumns(other.fColumns)
{
}

KelArrayViewInfo::~KelArrayViewInfo()
{
    disconnect(true, true);
}

KelArrayViewInfo& KelArrayViewInfo::operator=(const KelArrayViewInfo& other)
{
    // The test comes before the compressor is made, so assigning a description to itself does
    // nothing at all.
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    // The parent array and the other settings of this description stay as they are.
    fColumns = other.fColumns;
    return *this;
}

void KelArrayViewInfo::getProperties(KelTable&)
{
}

void KelArrayViewInfo::setProperties(KelTable&)
{
}

void KelArrayViewInfo::setParentArray(KelBaseArray* array)
{
    // Null is allowed: elementAt and getSubArray test the pointer before they use it.
    fParentArray = array;
}

KelBaseArray* KelArrayViewInfo::getParentArray()
{
    return fParentArray;
}

// The number is stored in the column and does not follow later changes, so this must run again
// after columns are inserted, removed or moved. A null column is skipped but still takes up a
// place.
void KelArrayViewInfo::adjustColumnIndexes()
{
    for (long i = 0; i < fColumns.length(); ++i) {
        if (KelColumnInfo* column = fColumns[i])
            column->fColumnIndex = static_cast<int>(i);
    }
}

// Gives null without a parent array, for a row outside it, or for an element that is not a
// KelObject. The callers pass that null on to the columns instead of stopping.
KelObject* KelArrayViewInfo::elementAt(long row)
{
    // The array's element pointer is not checked against its length.
    if (!fParentArray || row < 0 || row >= fParentArray->length())
        return nullptr;
    // The array hands out an untyped pointer, and dynamic_cast needs a class to start from. The
    // elements must therefore really be KelProbeObject objects, or the first cast is invalid.
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(fParentArray->getElementPtr(row)));
}

// Makes a new table, which the caller must free. A null column still gives a cell, with the text
// for a missing value and no icon.
KelTable* KelArrayViewInfo::cellOf(KelObject* element, KelColumnInfo* column, KelArrayViewDataRep dataRep)
{
    KelData value;
    KelData icon;
    KelProbeObject* field = nullptr;
    if (column) {
        field = column->getObjectField(element, column->fMemberPath);
        // When the path does not resolve, value stays empty and field stays null, and both are
        // passed on to the text functions below.
        if (field)
            field->getKelData(value);
        if (KelProbeObject* iconField = column->getObjectField(element, column->fIconMemberPath))
            iconField->getKelData(icon);
    }

    auto* cell = new KelTable(3);
    // The slots are filled from the front by next: raw text, formatted text, icon. Both texts need
    // three slots. With kelIgnoreArrayViewInfo no text is written, so the icon goes to slot 0 and
    // slot 1 is left unset.
    cell->setLength(dataRep == kelBothDataRepresentation ? 3 : 2);
    long next = 0;
    KelString raw;
    kelColumnValueText(raw, value, field);
    if (dataRep == kelRawDataRepresentation || dataRep == kelBothDataRepresentation)
        cell->set(next++, KelData(raw));
    if (dataRep == kelFormatedDataRepresentation || dataRep == kelBothDataRepresentation) {
        KelString formatted;
        // Formatting belongs to the column, so without one the formatted text is the same plain
        // text as the raw one.
        if (column)
            column->format(field, formatted, value);
        else
            kelColumnValueText(formatted, value, field);
        cell->set(next++, KelData(formatted));
    }
    // Here next is just behind the last text: 1 after one text, 2 after two.
    cell->set(next, KelData(iconNumber(icon)));
    return cell;
}

KelTable* KelArrayViewInfo::getColumnAt(long row, int column, KelArrayViewDataRep dataRep)
{
    return cellOf(elementAt(row), fColumns[column], dataRep);
}

KelTypedSeq* KelArrayViewInfo::getElementAt(long row, KelArrayViewDataRep dataRep)
{
    // The element is looked up once and shared by all cells. If it is null, the row still has one
    // cell per column, so its length does not depend on the element.
    KelObject* element = elementAt(row);
    const long count = fColumns.length();
    // Room for at least one cell is asked for even without columns. The length of the sequence is
    // still 0 then.
    auto* cells = new KelTypedSeq(kelTableType, std::max(count, 1L), true);
    for (long i = 0; i < count; ++i)
        cells->pushValue(KelData(cellOf(element, fColumns[i], dataRep)));
    return cells;
}

int KelArrayViewInfo::getIconIdAt(long row, int column)
{
    // The value -1 stands unless the icon member is found, so a path that does not resolve reports
    // no icon.
    KelData icon(-1);
    KelColumnInfo* info = fColumns[column];
    if (!info)
        return -1;
    if (KelProbeObject* field = info->getObjectField(elementAt(row), info->fIconMemberPath))
        field->getKelData(icon);
    return static_cast<int>(icon);
}

KelData KelArrayViewInfo::getSubArray(long first, long end, KelArrayViewDataRep dataRep)
{
    // Rows outside the parent array are not read.
    const long length = fParentArray ? fParentArray->length() : 0;
    // Cutting both ends keeps the loop inside the array. With three rows, -2 to 10 becomes 0 to 3
    // and gives three rows, while 5 to 5 becomes 5 to 3, whose count of -2 is raised to 0.
    first = std::max(first, 0L);
    end = std::min(end, length);
    const long count = std::max(end - first, 0L);
    auto* rows = new KelTypedSeq(kelSeqType, std::max(count, 1L), true);
    for (long i = 0; i < count; ++i)
        rows->pushValue(KelData(getElementAt(first + i, dataRep)));
    // The result carries a pointer to the new sequence, and whoever receives it has to free the
    // sequence.
    return KelData(rows);
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelArrayViewInfo)
KEL_FNOFT_T(KelArrayViewInfo)
KEL_FNOFT_ET(KelArrayViewInfo)
KEL_FNOPT_H(KelArrayViewInfo, KelObject, 0)
KEL_FNOPT_T(KelArrayViewInfo)

KEL_FIOFT_H(KelArrayViewInfo)
KEL_FIOFT_V(KelArrayViewInfo, KelArray<KelColumnInfo>, 0)
KEL_FIOFT_V(KelArrayViewInfo, KelNum<int>, 1)
KEL_FIOFT_V(KelArrayViewInfo, KelNum<int>, 2)
KEL_FIOFT_V(KelArrayViewInfo, KelEnumT<KelListViewStyle>, 3)
KEL_FIOFT_V(KelArrayViewInfo, KelAtomString, 4)
KEL_FIOFT_V(KelArrayViewInfo, KelAtomString, 5)
KEL_FIOFT_V(KelArrayViewInfo, KelAtomString, 6)
KEL_FIOFT_T(KelArrayViewInfo)
KEL_FIOFT_E(KelArrayViewInfo, fColumns)
KEL_FIOFT_E(KelArrayViewInfo, fStaticColumns)
KEL_FIOFT_E(KelArrayViewInfo, fHideColumn)
KEL_FIOFT_E(KelArrayViewInfo, fLVStyle)
KEL_FIOFT_E(KelArrayViewInfo, fLargeIconListName)
KEL_FIOFT_E(KelArrayViewInfo, fSmallIconListName)
KEL_FIOFT_E(KelArrayViewInfo, fStateIconListName)
KEL_FIOFT_ET(KelArrayViewInfo)
KEL_FIOPT_H(KelArrayViewInfo, KelObject, 7)
KEL_FIOPT_E(KelArrayViewInfo, 0, 0)
KEL_FIOPT_E(KelArrayViewInfo, 1, 0)
KEL_FIOPT_E(KelArrayViewInfo, 2, 0)
KEL_FIOPT_E(KelArrayViewInfo, 3, 0)
KEL_FIOPT_E(KelArrayViewInfo, 4, 0)
KEL_FIOPT_E(KelArrayViewInfo, 5, 0)
KEL_FIOPT_E(KelArrayViewInfo, 6, 0)
KEL_FIOPT_T(KelArrayViewInfo)

KEL_CTC(KelArrayViewInfo, 0, KEL_OBJECT)
KEL_CREATE(KelArrayViewInfo)
KEL_GET_MO(KelArrayViewInfo)
