// KelDBManager is the project's database desk: it chooses or clears the
// project's data source and resolves the types of a legacy database, one
// row (KelDBTypeInfo) per type the data source knows, each offering the
// builder's primitive types sorted by name.
#pragma once

#include <arraysur.hpp>
#include <atomstring.hpp>
#include <bitmap.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelClassEl;
class KelDragDropData;
class KelProject;
class KelProjectWizard;
class KelTable;
struct KelDBColumnInfo;

// One column of a data source's table, as the form wizard lists it.
class KelDBColumn : public KelObject {
public:
    KelDBColumn() = default;
    // Name, builder type, column name and length of the described column;
    // `type` is the builder type its column code maps to.
    KelDBColumn(KelDBColumnInfo& info, const KelAtom& type);
    // Name, type and column name; the length starts at 0.
    KelDBColumn(const KelDBColumn& other);
    ~KelDBColumn() override;
    // Name, type and column name; the length stays.
    KelDBColumn& operator=(const KelDBColumn& other);

    KEL_GET_SDO(KelDBColumn)
    KEL_SET_EQUALTO(KelDBColumn)

    // --- published fields, in this order
    KelString fName;
    KelString fType;

    KelAtom fColumnName;
    long fLength { 0 };
};

// One table of the data source.
class KelDBTable : public KelObject {
public:
    KelDBTable() = default;
    KelDBTable(const KelDBTable& other);
    ~KelDBTable() override;
    KelDBTable& operator=(const KelDBTable& other);

    KEL_GET_SDO(KelDBTable)
    KEL_SET_EQUALTO(KelDBTable)

    KelArray<KelDBColumn> fColumns;
    KelString fName;
};

// The database form wizard: one table of the data source becomes a
// persistent class of the project, one field per chosen column in the
// chosen order, and for a simple form a generated view of the class.
class KelDBFormWizard : public KelObject {
public:
    KelDBFormWizard();
    KelDBFormWizard(const KelDBFormWizard& other);
    ~KelDBFormWizard() override;
    KelDBFormWizard& operator=(const KelDBFormWizard& other);

    KEL_GET_SDO(KelDBFormWizard)
    KEL_SET_EQUALTO(KelDBFormWizard)

    void reset();
    // The data source's tables, the first one selected.
    void init();

    // --- the dialog's functions, in this order
    void incrementWizard();
    void decrementWizard();
    void addToColumnList();
    void addAllToColumnList();
    void removeFromColumnList();
    void removeAllFromColumnList();
    void moveUpInList();
    void moveDownInList();
    void tableSelected();
    // The dragged columns are moved from one list to the other, not copied.
    bool isDragSource(KelDragDropData& dragData);
    void layoutTypeChanged();

    // Makes the class, its fields and for a simple form its view; the
    // class made, or null.
    KelClassEl* generate();

    // The field-name dialog, answering its end reason; tests answer for it.
    static KelHookSlot<int (*)(KelDBFormWizard& wizard)> fFieldNameDialogFunc;

    // --- published fields, in this order
    KelArray<KelDBTable> fDBTables;
    KelArray<KelDBColumn> fCurrentColumnList;
    KelArray<KelDBColumn> fUsedColumnList;
    KelNum<unsigned short> fFinishDeck;
    KelNum<unsigned short> fWizardDeck;
    KelBitmap fBitmap;
    KelNum<unsigned short> fFormType;
    KelNum<unsigned short> fLayoutType;
    KelNum<unsigned short> fLabelOrientation;
    KelNum<bool> fCanDecrement { false };
    KelNum<bool> fCanIncrement { false };
    KelNum<unsigned short> fPixelWidth;
    KelString fClassName;
    KelNum<unsigned short> fNumberOfRows;
    KelNum<bool> fRowFirst { true };
    KelString fFieldName;
    KelString fFieldError;
    KelNum<bool> fMasterDisable { false };

protected:
    void addSelectedToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to);
    void addAllToList(KelArray<KelDBColumn>& from, KelArray<KelDBColumn>& to);

private:
    // The chosen column at `from` moved to `to`.
    void moveColumn(long from, long to);
};

class KelDBTypeInfo : public KelObject {
public:
    KelDBTypeInfo() = default;
    // The type's name and the list of builder types every row shares.
    KelDBTypeInfo(const KelString& type, KelRef<KelBaseArray>& choices);
    KelDBTypeInfo(const KelDBTypeInfo& other);
    ~KelDBTypeInfo() override;
    KelDBTypeInfo& operator=(const KelDBTypeInfo& other);

    KEL_GET_SDO(KelDBTypeInfo)
    KEL_SET_EQUALTO(KelDBTypeInfo)

    // The builder type chosen: the choice at the selected index; the nil
    // atom when nothing is selected.
    KelAtom chosenType();

    // --- published fields, in this order
    KelAtomString fDBType;
    KelArraySurrogate fKelTypes;
};

class KelDBManager : public KelObject {
public:
    KelDBManager() = default;
    // The database flag; the type list starts empty and the source invalid.
    KelDBManager(const KelDBManager& other);
    ~KelDBManager() override;
    KelDBManager& operator=(const KelDBManager& other);

    KEL_GET_SDO(KelDBManager)
    KEL_SET_EQUALTO(KelDBManager)

    // --- the database commands
    void generateSchema();
    void selectDBSource();
    // The rows of the type resolution for the project's data source, with
    // the choices of `saved` (may be null) where it names a type.
    void initTypeList(KelTable* saved);
    // A new table the caller owns, each type's chosen builder type under
    // its name; null while the list is empty.
    KelTable* getTypeListTable();

    // The data source dialog, answering its end reason; tests answer for it.
    static KelHookSlot<int (*)(KelProjectWizard& wizard)> fSourceDialogFunc;

    // Runs the form wizard on the project's data source.
    void invokeFormWizard();
    // The wizard's dialog, answering its end reason; tests answer for it.
    static KelHookSlot<int (*)(KelDBFormWizard& wizard)> fWizardDialogFunc;

    // --- published fields, in this order
    KelDBFormWizard fFormWizard;
    KelNum<bool> fDataSourceValid { false };
    KelArray<KelDBTypeInfo> fTypeInfoList;
    KelNum<bool> fEnableDatabase { false };
};
