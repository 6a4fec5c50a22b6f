// KelDBManager is the project's database desk: it chooses or clears the
// project's data source and resolves the types of a legacy database, one
// row (KelDBTypeInfo) per type the data source knows, each offering the
// builder's primitive types sorted by name.
#pragma once

#include <arraysur.hpp>
#include <atomstring.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelProject;
class KelProjectWizard;
class KelTable;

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

    // --- published fields, in this order
    KelNum<bool> fDataSourceValid { false };
    KelArray<KelDBTypeInfo> fTypeInfoList;
    KelNum<bool> fEnableDatabase { false };
};
