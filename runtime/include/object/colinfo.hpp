// Column descriptions of multi-column lists. A KelColumnInfo names the member
// of an element object that a column shows (a dotted member path), how the
// column is titled, sized, aligned and coloured, whether its cells may be
// edited and how it is sorted; it reaches the member, writes an edited cell
// back, gives the cell's display text and compares two rows. KelColumnSorter
// orders an array by one column. The names the column model shares with the
// list views and the list mappers are library-wide atoms.
#pragma once

#include <arraysorter.hpp>
#include <atom.hpp>
#include <colorobj.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <listvocab.hpp>
#include <object.hpp>
#include <objnames.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

class KelFieldDescriptor;
class KelTable;

#define KEL_COLUMN_NAMES(X)                                                                       \
    /* the keys of a column's property table */                                                   \
    X(kelNameIconField, "Icon Field")                                                             \
    X(kelNameIconPath, "Icon Path")                                                               \
    X(kelNameFormat, "Format")                                                                    \
    X(kelNameWidth, "Width")                                                                      \
    X(kelNameVisible, "Visible")                                                                  \
    X(kelNameEditable, "Editable")                                                                \
    X(kelNameResizeable, "Resizeable")                                                            \
    X(kelNameJustification, "Justification")                                                      \
    X(kelNameUseStandardColors, "Use Standard Colors")                                            \
    X(kelNameSizeToColumnText, "Size To Column Text")                                             \
    X(kelNameMaxWidth, "Max Width")                                                               \
    X(kelNameBGColor, "BG Color")                                                                 \
    X(kelNameFGColor, "FG Color")                                                                 \
    X(kelNameSelBGColor, "Sel BG Color")                                                          \
    X(kelNameSelFGColor, "Sel FG Color")                                                          \
    /* the column's fields as the list views name them */                                         \
    X(kelNameFMemberPath, "fMemberPath")                                                          \
    X(kelNameFCaption, "fCaption")                                                                \
    X(kelNameFDefaultWidth, "fDefaultWidth")                                                      \
    X(kelNameFVisible, "fVisible")                                                                \
    X(kelNameFEditable, "fEditable")                                                              \
    X(kelNameFResizeable, "fResizeable")                                                          \
    X(kelNameFJustification, "fJustification")                                                    \
    X(kelNameFUseStandardColors, "fUseStandardColors")                                            \
    X(kelNameFBGColor, "fBGColor")                                                                \
    X(kelNameFFGColor, "fFGColor")                                                                \
    X(kelNameFSizeToColumnText, "fSizeToColumnText")                                              \
    X(kelNameFMaxWidth, "fMaxWidth")                                                              \
    X(kelNameFIconMemberPath, "fIconMemberPath")                                                  \
    /* the list views' and mappers' keys */                                                       \
    X(kelNameLabelFieldName, "Label Field Name")                                                  \
    X(kelNameIconIDFieldName, "Icon ID Field Name")                                               \
    X(kelNameArrLabel, "@ARRLABEL")                                                               \
    X(kelNameArrIcon, "@ARRICON")                                                                 \
    X(kelNameClient, "Client")                                                                    \
    X(kelNameArray, "Array")                                                                      \
    X(kelNameKelMultiColumnListClient, "KelMultiColumnListClient")                                \
    X(kelNameKelBaseArray, "KelBaseArray")                                                        \
    X(kelNameKelColumnPropObj, "KelColumnPropObj")                                                \
    X(kelNameKelColumnInfoList, "KelColumnInfoList")                                              \
    X(kelNameStringLength, "String Length")                                                       \
    X(kelNameTrue, "True")                                                                        \
    X(kelNameFalse, "False")

#define KEL_DECLARE_COLUMN_NAME(name, text) extern const KelAtom name;
KEL_COLUMN_NAMES(KEL_DECLARE_COLUMN_NAME)
#undef KEL_DECLARE_COLUMN_NAME

// The member types a column shows as a value of its own; every other member
// type is an object whose fields are columns in turn.
inline constexpr const char* kelColumnPrimitiveTypeNames[] = {
    "KelAtomString", "KelNum<bool>",  "KelNum<char>",          "KelNum<double>",
    "KelNum<float>", "KelNum<int>",   "KelNum<long>",          "KelNum<short>",
    "KelString",     "KelNum<unsigned char>", "KelNum<unsigned int>", "KelNum<unsigned long>",
    "KelDateTime",   "KelCurrency",   "KelNum<unsigned short>", "KelFilePath",
};
bool kelIsColumnPrimitiveType(const KelAtom& typeName);

// A dotted path split into its names, and names joined into a path.
std::vector<KelAtom> kelSplitMemberPath(const KelString& path);
KelString kelJoinMemberPath(const std::vector<KelAtom>& names);

class KelColumnInfo : public KelObject {
public:
    using CompareFunction = int (*)(KelColumnInfo* column, KelProbeObject* first, KelProbeObject* second);
    using FormatFunction = bool (*)(KelColumnInfo* column, KelProbeObject* field, KelString& buffer, KelData& value);

    KelColumnInfo();
    // The published fields and the hooks; the copy is not numbered yet.
    KelColumnInfo(const KelColumnInfo& other);
    ~KelColumnInfo() override;
    // The published fields and the hooks; the column keeps its number.
    KelColumnInfo& operator=(const KelColumnInfo& other);

    KEL_GET_SDO(KelColumnInfo)
    KEL_SET_EQUALTO(KelColumnInfo)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // --- the column's operations, in this order
    // Negative, 0 or positive, as the first member sorts before, with or
    // after the second.
    virtual int compare(KelProbeObject* first, KelProbeObject* second);
    // The display text of a cell into buffer.
    virtual bool format(KelProbeObject* field, KelString& buffer, KelData& value);
    virtual void getProperties(KelTable& table);
    virtual void setProperties(KelTable& table);

    // The field that path names on object, or null; a reference on the way
    // is followed, a reference at the end is answered itself.
    KelProbeObject* getObjectField(KelObject* object, KelString path);
    // Writes an edited cell into the member the column shows.
    void setObjectField(KelObject* object, KelData& value);
    // Keeps the two widths consistent when one of them, or the sizing flag,
    // changes.
    void adjustMaxWidth(KelProbeObject* p);
    // fName: the field's type name (without the framework prefix for a
    // primitive) and the name.
    void setName(KelFieldDescriptor& field, const KelString& name);

    // --- the published fields, in this order
    KelString fCaption;
    KelString fMemberPath;
    KelString fIconMemberPath;
    KelString fFormat;
    KelString fName;
    KelNum<int> fDefaultWidth { -1 };
    KelNum<int> fMaxWidth { -1 };
    KelNum<bool> fVisible { true };
    KelNum<bool> fEditable { true };
    KelNum<bool> fResizeable { true };
    KelNum<bool> fSizeToColumnText { false };
    KelEnumT<KelColSortStates> fSortState { kelUnsortedColState };
    KelEnumT<KelColJustification> fJustification { kelLeftColJustification };
    KelNum<bool> fUseStandardColors { true };
    KelColorObject fBGColor;
    KelColorObject fFGColor;
    KelColorObject fSelBGColor;
    KelColorObject fSelFGColor;

    // Replace comparison or formatting for this one column.
    CompareFunction fCompareFunc { nullptr };
    FormatFunction fFormatFunc { nullptr };
    // The position in the view description; -1 until it numbers its columns.
    int fColumnIndex { -1 };

    // The format texts the attributes form offers; nothing fills it here.
    static KelRef<KelPrimitiveArray<KelString>> fDefaultFormats;
    static KelNum<bool> fFormatIsValid;

private:
    friend class KelColumnSorter;

    // The field at the end of the names, from object.
    static KelProbeObject* fieldAlong(KelObject* object, const std::vector<KelAtom>& names);
    void watchWidths();
    void copyFields(const KelColumnInfo& other);
};

// The default display text of a cell: "True" or "False", a date-time's or an
// amount's own text, the value's text otherwise. A missing value (nil, no
// field, a reference to nothing) shows as the one character of code 3, and
// the value becomes the empty string.
KelString& kelColumnValueText(KelString& text, KelData& value, KelProbeObject* field);

// Orders an array by one column's member; the base's order flag is true for
// ascending.
class KelColumnSorter : public KelArraySorter {
public:
    KelColumnSorter(KelBaseArray& array, KelColumnInfo* column, bool ascending);

protected:
    // a and b are element indexes, as the base hands them.
    int compare(long a, long b) override;
    bool hasOrder() const override { return fColumn != nullptr; }
    // Finds each element's field and reads its value.
    void prepare() override;

private:
    // One element's field in the column and, where the column's own
    // comparison runs, its value.
    struct Cell {
        KelProbeObject* field { nullptr };
        KelData value;
        bool hasText { false };
    };

    void takeNumbers();
    const KelString& textOf(long element);
    int compareValues(long a, long b);

    KelColumnInfo* fColumn;
    bool fComparesValues { false };
    // Each element's cell, by the element's index when the sort began.
    std::vector<Cell> fCells;
    // Each element's value as text, by its index, made at the first
    // comparison of texts (a string is an object: made for every cell, it
    // cost a sort of numbers more than its comparisons), in one block as
    // the cells are (apart, they left the caches on a long list).
    std::vector<KelString> fTexts;
};
