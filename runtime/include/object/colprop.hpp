// The builder's editable form of a multi-column list's columns. A
// KelColumnPropObj holds the committed column list, a working copy that the
// editing form changes, and a tree of the element class's fields from which
// columns are added; it turns the columns into and out of the mapper's
// property table and drops columns whose member path the element class no
// longer has. The tree is made of KelColumnInfoList nodes, each a column of
// an object-typed field whose children are computed on first need.
#pragma once

#include <atom.hpp>
#include <colinfo.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelColumnPropObj;
class KelTable;

class KelColumnInfoList : public KelColumnInfo {
public:
    KelColumnInfoList(const KelAtom& className, KelColumnPropObj* owner);
    explicit KelColumnInfoList(const KelAtom& className);
    KelColumnInfoList();
    // The column part and the children, not the class name.
    KelColumnInfoList(const KelColumnInfoList& other);
    ~KelColumnInfoList() override;
    KelColumnInfoList& operator=(const KelColumnInfoList& other);

    KEL_GET_SDO(KelColumnInfoList)
    KEL_SET_EQUALTO(KelColumnInfoList)

    // A node for every field of the class that a column can show (a
    // primitive or an enumeration) or that is an object; once.
    void computeChildren();
    // The tree's callbacks: a node was selected, or double-clicked.
    void selected(KelObject* selectedObject, KelObject* parentObject, KelNum<long> index);
    void superSelected(KelObject* selectedObject, KelObject* parentObject, KelNum<long> index);

    // The published field.
    KelArray<KelColumnInfo> fChildren;

    bool fChildrenComputed { false };
    KelAtom fClassName;
    // The owner that hears of selections; null for inner nodes.
    KelColumnPropObj* fPropObj { nullptr };

private:
    void watchChildren();
};

class KelColumnPropObj : public KelPropertyObject {
public:
    KelColumnPropObj();
    // Shares the source's lists and tree; the flags start false.
    KelColumnPropObj(const KelColumnPropObj& other);
    ~KelColumnPropObj() override;
    KelColumnPropObj& operator=(const KelColumnPropObj& other);

    KEL_GET_SDO(KelColumnPropObj)
    KEL_SET_EQUALTO(KelColumnPropObj)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // Commits the working list (the argument is not used).
    void setData(KelData& value) override;
    // The committed columns' captions joined by ",".
    KelString& getDataString() override;
    void saveOldData() override;
    // Drops the working list.
    void restoreOldData() override;

    // --- the column property object's operations, in this order
    // The "Columns" entry of a mapper's table, for the element class named.
    virtual void getProperties(KelTable& table, const KelAtom& elementClass);
    virtual void setProperties(KelTable& table, const KelAtom& elementClass);
    virtual KelRef<KelColumnInfo> newColumnInfo();

    // Prepares editing for the element class (the string is not used).
    void init(const KelString& unused, const KelAtom& elementClass);

    // --- the editing form's functions
    void moveUp();
    void moveDown();
    void addAllFields();
    void addField();
    void removeColumn();
    void removeAllColumns();
    void columnSuperSelected();
    void fieldSuperSelected();
    void columnSelected();
    void reset();

    void setSelectedField(KelColumnInfo* node);
    bool isLegalType(const KelAtom& typeName);
    bool inColumnList(const KelString& path);
    // Drops the committed columns whose path the class does not have.
    void cleanUpColumnList(const KelAtom& elementClass);

    // --- the published fields, in this order
    KelRef<KelColumnInfoList> fRoot;
    KelRef<KelArray<KelColumnInfo>> fColumnList;
    KelRef<KelColumnInfo> fCurrentInfo;
    KelNum<bool> fCanAddField { false };
    KelNum<bool> fCanAddAllFields { false };
    // True when the selected column can not move up; it disables "Up".
    KelNum<bool> fCanMoveUp { true };
    KelNum<bool> fCanMoveDown { true };
    KelRef<KelArray<KelColumnInfo>> fColumnInfoArray;

    KelColumnInfo* fSelectedField { nullptr };
    KelString fDataString;

private:
    // Connects the object to itself through its stored connection group.
    void watchColumnList();
};
