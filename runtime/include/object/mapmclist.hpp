// KelMultiColumnListMapper: the mapper between an array field of an object
// (its left side) and a multi-column list control (its right side), a list
// controller of the views or the remote stand-in of one. It keeps the
// array's view description and the stored column descriptions, follows the
// array's and the columns' changes, keeps one watching query per cell member,
// and tells the control of every change by calling its functions by name,
// so that a local and a remote control are served alike. Edits and sorting
// requests come back from the control's own fields.
#pragma once

#include <colinfo.hpp>
#include <colprop.hpp>
#include <kelref.hpp>
#include <mapel.hpp>
#include <qryhandler.hpp>
#include <typedarray.hpp>
#include <viewinfo.hpp>

class KelClient;
class KelDataObject;
class KelObjectViewMapper;
class KelTable;

// The names of the calls the mapper makes on its control and of the
// control's fields it reads.
#define KEL_LIST_CONTROL_NAMES(X)                                                                 \
    X(kelNameListInsert, "insert")                                                                \
    X(kelNameListSet, "set")                                                                      \
    X(kelNameListInsertColumn, "insertColumn")                                                    \
    X(kelNameListSetColumn, "setColumn")                                                          \
    X(kelNameListRemoveColumn, "removeColumn")                                                    \
    X(kelNameListRemoveAllColumns, "removeAllColumns")                                            \
    X(kelNameListSetAllColumns, "setAllColumns")                                                  \
    X(kelNameListSetCell, "setCell")                                                              \
    X(kelNameListSetIconId, "setIconId")                                                          \
    X(kelNameListMapperAddress, "mapperAddress")                                                  \
    X(kelNameFValueRow, "fValueRow")                                                              \
    X(kelNameFValue, "fValue")                                                                    \
    X(kelNameFValueColumn, "fValueColumn")                                                        \
    X(kelNameFColumnSelected, "fColumnSelected")                                                  \
    X(kelNameColChanged, "COL_CHANGED")                                                           \
    X(kelNameColumnAttributesName, "Column Attributes Name")                                      \
    X(kelNameColumnAttributes, "Column Attributes")

#define KEL_DECLARE_LIST_CONTROL_NAME(name, text) extern const KelAtom name;
KEL_LIST_CONTROL_NAMES(KEL_DECLARE_LIST_CONTROL_NAME)
#undef KEL_DECLARE_LIST_CONTROL_NAME

class KelMultiColumnListMapper : public KelMapElement {
public:
    KelMultiColumnListMapper();
    // The stored columns, the array, the names and the control's field
    // indexes, and a copy of the source's view description.
    KelMultiColumnListMapper(const KelMultiColumnListMapper& other);
    ~KelMultiColumnListMapper() override;
    KelMultiColumnListMapper& operator=(const KelMultiColumnListMapper& other);

    KEL_GET_SDO(KelMultiColumnListMapper)
    KEL_SET_EQUALTO(KelMultiColumnListMapper)

    using KelMapElement::getProperties;
    using KelMapElement::setProperties;
    using KelMapElement::validate;

    // Cell, icon and column changes that the queries watch.
    void acceptQueryResults(const KelAtom& label, const KelTable& results) override;
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    bool hasInstanceProperties() override;
    void getLocalInstanceProperties(KelTable& table) override;
    void getInstanceProperties(KelTable& table, bool sheet) override;
    void setInstanceProperties(KelTable& table, KelTable& local, bool sheet) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    bool validateType(KelAtom& t1, KelAtom& t2) override;
    bool validate(KelTypeElement* element) override;
    // An array field on the left, an object field on the right.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    KelString getPrintName() override;
    // A new array on the left: its view description is adopted or given.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    void computeMapType() override;
    void initProbeValues() override;
    void setPropertyTable(KelTable* left, KelTable* right) override;

    // --- the published functions, in this order
    void columnInserted(int column, KelDataObject* info);
    void columnSet(int column, KelDataObject* info);
    void columnRemoved(int column);
    void allColumnsRemoved();
    void columnsInvalidated(KelBaseArray* colArray);
    void arrayViewInfoInvalidated(KelArrayViewInfo* info);
    void set(long index);
    void insert(long index);
    // An edited cell into the row's member; refused for a column that may
    // not be edited.
    void setCellAt(long row, int column, KelData data);
    // Ascending, then descending, then ascending again.
    void sortOnColumn(int columnIndex);
    void deleteColumn(int columnIndex);
    void clientColumnValueChanged(int columnIndex);

    // --- helpers
    void setupQueryHandlers();
    void setupValueQuery(int position, KelString path, bool replace);
    void sendAllColumnsInfo(KelBaseArray* colArray);
    void sendColumnInfo(const KelAtom& message, int column, KelColumnInfo& info);
    void putColumnInfoIntoFieldArray(KelColumnInfo& info, KelTable* fields);
    // New, the caller's: the type of the member a path names, for an
    // editable column; null when the path does not lead to a field.
    KelTable* getColumnTypeInfo(KelString& path);
    void adjustColumnIndexes();

    // --- the published fields, in this order
    KelRef<KelArrayViewInfo> fArrayViewInfo;
    KelRef<KelColumnPropObj> fColumnPropObj;
    KelRef<KelBaseArray> fArray;

    KelAtom fPropObjClassName { kelNameKelColumnPropObj };
    KelAtom fElementType;
    long fValueRowIndex { -1 };
    long fValueIndex { -1 };
    bool fSendColumns { true };
    KelRef<KelObjectViewMapper> fClientConnection;
    KelArray<KelProbedQueryHandler> fValueQueries;
    KelRef<KelProbedQueryHandler> fColumnQuery;
    KelObject* fListControl { nullptr };
    KelClient* fClient { nullptr };

private:
    // The "Internal" group: the array's row changes, its view description,
    // and the changes of the description's column array.
    void watchArray();
    void unwatchArray();
    void watchColumns();
    void unwatchColumns();
    void arrayInserted(KelProbeObject*);
    void arraySet(KelProbeObject*);
    void viewInfoChanged(KelProbeObject*);
    void columnsInserted(KelProbeObject*);
    void columnsSet(KelProbeObject*);
    void columnsRemoved(KelProbeObject*);
    void columnsEmptied(KelProbeObject*);
    void columnsChanged(KelProbeObject*);
    // The "Client Connection" group: the control's sort and edit requests.
    void watchControl();
    void unwatchControl();
    void controlColumnSelected(KelProbeObject*);
    void controlValueColumn(KelProbeObject*);

    void send(const KelAtom& message, KelParameterList& arguments);
    // The row's cells in the message, for a row of the array.
    void sendRow(const KelAtom& message, long index);
    // The value queries of the columns from first on, made again under
    // their new labels.
    void replaceValueQueries(int first);
    KelColumnInfo* columnAt(int column);
    void setArray(KelBaseArray* array);

    KelBaseArray* fWatchedArray { nullptr };
    KelArray<KelColumnInfo>* fWatchedColumns { nullptr };
    KelProbeObject* fWatchedSelected { nullptr };
    KelProbeObject* fWatchedValueColumn { nullptr };
};
